// Parsing a generated 1,000,000-line program (preprocessor, parser and the
// prelude, as --parse-only runs them): procedures with declarations,
// assignments, IF blocks, loops and calls. Prints lines per second and nodes
// per second, and in the same run times `clang-19 -fsyntax-only` over a C
// program of the same size and shape, so the ratio holds on a noisy machine.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "src/lexer/keywords.h"
#include "src/lexer/services.h"
#include "src/parse/parser.h"
#include "src/pp/preprocessor.h"

namespace {

constexpr int kLines = 1000000;
const std::string kDir = "/tmp/vexa-bench-parse";

// One procedure of 20 lines in both languages, repeated; shapes match line
// for line.
int64_t Generate(bool vexa) {
  std::string s;
  s.reserve(40u * kLines);
  char buf[512];
  int64_t lines = 0;
  for (int i = 0; lines + 20 <= kLines; ++i, lines += 20) {
    if (vexa)
      std::snprintf(buf, sizeof buf,
                    "function f%d(byval a as integer, byval b as integer) as integer\n"
                    "  dim x as integer = a * 2 + b\n"
                    "  dim y as double = x / 3.5\n"
                    "  dim s as string = \"value\"\n"
                    "  if x > 10 andalso b < 4 then\n"
                    "    x = x - (a + 1) * 3\n"
                    "  elseif x = 0 then\n"
                    "    x += 7\n"
                    "  else\n"
                    "    y = y * 2\n"
                    "  end if\n"
                    "  for i as integer = 1 to 10\n"
                    "    x = x + i mod 3\n"
                    "  next\n"
                    "  while x > 100\n"
                    "    x = x shr 1\n"
                    "  wend\n"
                    "  x = x + g(a, b, x)\n"
                    "  return x + cint(y)\n"
                    "end function\n",
                    i);
    else
      std::snprintf(buf, sizeof buf,
                    "int f%d(int a, int b) {\n"
                    "  int x = a * 2 + b;\n"
                    "  double y = x / 3.5;\n"
                    "  const char* s = \"value\";\n"
                    "  if (x > 10 && b < 4) {\n"
                    "    x = x - (a + 1) * 3;\n"
                    "  } else if (x == 0) {\n"
                    "    x += 7;\n"
                    "  } else {\n"
                    "    y = y * 2;\n"
                    "  }\n"
                    "  for (int i = 1; i <= 10; i++) {\n"
                    "    x = x + i %% 3;\n"
                    "  }\n"
                    "  while (x > 100) {\n"
                    "    x = x >> 1;\n"
                    "  }\n"
                    "  x = x + g(a, b, x);\n"
                    "  return x + (int)y; (void)s;\n"
                    "}\n",
                    i);
    s += buf;
  }
  std::string path = kDir + (vexa ? "/main.vx" : "/main.c");
  std::string text = vexa ? s : "int g(int, int, int);\n" + s;
  std::ofstream(path, std::ios::binary) << text;
  return lines;
}

int64_t Lines() {
  static int64_t lines = [] {
    mkdir(kDir.c_str(), 0755);
    Generate(false);
    return Generate(true);
  }();
  return lines;
}

double gSeconds = 0;
int64_t gNodes = 0;

void BM_Parse(benchmark::State& state) {
  using namespace vexa;
  const int64_t lines = Lines();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    StringInterner interner;
    InitStringInterner(interner);
    KeywordTable keywords;
    BuildKeywordTable(interner, keywords);
    SourceTable sources;
    InitSourceTable(sources);
    SetSourceTableInterner(sources, &interner);
    DiagnosticSink diags;
    InitDiagnosticSink(diags);
    SetDiagSourceTable(diags, &sources);
    diags.holdOutput = true;
    std::string why;
    const int32_t file = LoadSourceFile(sources, kDir + "/main.vx", why);
    std::vector<TokenPayload> payloads;
    PpConfig config;
    config.targetOs = 1;
    config.msvcLayout = 0;
    config.maxTokens = 0x7fffffff;
    config.sharedPayloads = &payloads;
    PpOutput out;
    InitPreprocessor(out);
    PpFeed feed;
    PpBegin(feed, sources, file, interner, keywords, diags, config, out);
    SyntaxTree tree;
    InitSyntaxTree(tree);
    Parser parser;
    InitParser(parser);
    parser.tree = &tree;
    parser.sources = &sources;
    parser.interner = &interner;
    parser.sink = &diags;
    parser.keywords = &keywords;
    parser.defaultConvention = 1;
    parser.tokenSource = &feed;
    parser.tokens = &out.tokens;
    parser.payloads = &payloads;
    benchmark::DoNotOptimize(ParseFile(parser));
    PpEnd(feed);
    gNodes = NodeCount(tree);
    gSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!diags.pending.empty()) state.SkipWithError("the generated program reported diagnostics");
    FreeParser(parser);
    FreeSyntaxTree(tree);
    FreePreprocessor(out);
    FreeSourceTable(sources);
    FreeStringInterner(interner);
  }
  state.counters["lines/s"] = benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["nodes"] = static_cast<double>(gNodes);
}
BENCHMARK(BM_Parse)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  const int64_t lines = Lines();
  std::printf("vexa pp+parse: %lld lines, %lld nodes: %.3f s, %.0f lines/s, %.0f nodes/s\n",
              static_cast<long long>(lines), static_cast<long long>(gNodes), gSeconds, lines / gSeconds,
              gNodes / gSeconds);
  const std::string cmd = "cd " + kDir + " && clang-19 -fsyntax-only -w main.c";
  double best = 0;
  for (int i = 0; i < 3; ++i) {
    const auto start = std::chrono::steady_clock::now();
    if (std::system(cmd.c_str()) != 0) {
      std::printf("clang-19 -fsyntax-only failed; no peer figure\n");
      return 0;
    }
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (best == 0 || s < best) best = s;
  }
  std::printf("clang-19 -fsyntax-only: %.3f s, %.0f lines/s; vexa/clang speed ratio %.2f\n", best, lines / best,
              best / gSeconds);
  return 0;
}
