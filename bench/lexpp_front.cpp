// Lexing and preprocessing a generated 1,000,000-line program: a main file
// that includes twenty headers of macros and uses them on nearly every line.
// Prints lines per second and MB per second, and in the same run times
// `clang-19 -E` over a C program of the same size and shape, so the ratio
// holds on a noisy machine. Files are generated once under /tmp.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "src/lexer/keywords.h"
#include "src/lexer/services.h"
#include "src/pp/preprocessor.h"

namespace {

constexpr int kLines = 1000000;
constexpr int kHeaders = 20;
constexpr int kHeaderLines = 200;
const std::string kDir = "/tmp/vexa-bench-lexpp";

struct Program {
  int64_t bytes = 0;
  int64_t lines = 0;
};

void Write(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// One program in both languages; the shapes match line for line.
Program Generate(bool vexa) {
  const std::string ext = vexa ? ".vx" : ".h";
  Program p;
  char buf[256];
  for (int h = 0; h < kHeaders; ++h) {
    std::string s;
    for (int i = 0; i < kHeaderLines; ++i) {
      if (vexa) std::snprintf(buf, sizeof buf, "#define ADD%d_%d(a, b) ((a) + (b) * %d)\n", h, i, i);
      else std::snprintf(buf, sizeof buf, "#define ADD%d_%d(a, b) ((a) + (b) * %d)\n", h, i, i);
      s += buf;
    }
    s += vexa ? "#define SCALE 3\n#define ONE 1\n" : "#define SCALE 3\n#define ONE 1\n";
    p.bytes += static_cast<int64_t>(s.size());
    p.lines += kHeaderLines + 2;
    Write(kDir + "/h" + std::to_string(h) + ext, s);
  }
  std::string m;
  for (int h = 0; h < kHeaders; ++h) {
    m += "#include \"h" + std::to_string(h) + ext + "\"\n";
  }
  int64_t lines = p.lines + kHeaders;
  for (int i = 0; lines < kLines; ++i, ++lines) {
    const int h = i % kHeaders, k = i % kHeaderLines;
    switch (i % 4) {
      case 0:
        std::snprintf(buf, sizeof buf, vexa ? "dim shared v%d as integer = ADD%d_%d(%d, SCALE)\n"
                                            : "int v%d = ADD%d_%d(%d, SCALE);\n", i, h, k, i);
        break;
      case 1:
        std::snprintf(buf, sizeof buf, vexa ? "dim shared w%d as double = v%d * 2.5 + ONE\n"
                                            : "double w%d = v%d * 2.5 + ONE;\n", i, i - 1);
        break;
      case 2:
        std::snprintf(buf, sizeof buf, vexa ? "' step %d of the computation\n" : "// step %d of the computation\n", i);
        break;
      default:
        std::snprintf(buf, sizeof buf, vexa ? "dim shared s%d as string = \"text %d\"\n"
                                            : "const char* s%d = \"text %d\";\n", i, i);
        break;
    }
    m += buf;
  }
  p.bytes += static_cast<int64_t>(m.size());
  p.lines = lines;
  Write(kDir + "/main" + (vexa ? std::string(".vx") : std::string(".c")), m);
  return p;
}

const Program& VexaProgram() {
  static Program p = [] {
    mkdir(kDir.c_str(), 0755);
    Generate(false);
    return Generate(true);
  }();
  return p;
}

double gVexaSeconds = 0;

void BM_LexPreprocess(benchmark::State& state) {
  using namespace vexa;
  const Program& prog = VexaProgram();
  int64_t tokens = 0;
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
    PpConfig config;
    config.targetOs = 1;
    config.msvcLayout = 0;
    config.maxTokens = 0x7fffffff;
    PpOutput out;
    InitPreprocessor(out);
    PpDrain(sources, file, interner, keywords, diags, config, out);
    tokens = static_cast<int64_t>(out.tokens.size());
    benchmark::DoNotOptimize(out.tokens.data());
    gVexaSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!diags.pending.empty()) state.SkipWithError("the generated program reported diagnostics");
    FreePreprocessor(out);
    FreeSourceTable(sources);
    FreeStringInterner(interner);
  }
  // Each iteration reads the whole program: the counts are per iteration.
  state.counters["lines/s"] = benchmark::Counter(static_cast<double>(prog.lines), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["MB/s"] = benchmark::Counter(static_cast<double>(prog.bytes) / 1e6, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["tokens"] = static_cast<double>(tokens);
}
BENCHMARK(BM_LexPreprocess)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  const Program& prog = VexaProgram();
  std::printf("vexa lex+preprocess: %lld lines, %.1f MB: %.3f s, %.0f lines/s, %.1f MB/s\n",
              static_cast<long long>(prog.lines), prog.bytes / 1e6, gVexaSeconds, prog.lines / gVexaSeconds,
              prog.bytes / 1e6 / gVexaSeconds);
  const std::string cmd = "cd " + kDir + " && clang-19 -E -P main.c -o /dev/null";
  double best = 0;
  for (int i = 0; i < 3; ++i) {
    const auto start = std::chrono::steady_clock::now();
    if (std::system(cmd.c_str()) != 0) {
      std::printf("clang-19 -E failed; no peer figure\n");
      return 0;
    }
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (best == 0 || s < best) best = s;
  }
  std::printf("clang-19 -E over the same shape: %.3f s, %.0f lines/s; vexa/clang time ratio %.2f\n", best,
              prog.lines / best, gVexaSeconds / best);
  return 0;
}
