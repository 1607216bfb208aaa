// Parsing and checking a generated 1,000,000-line program: procedures with
// declarations, assignments, IF blocks, loops and calls. Three figures, each
// against `clang-19 -fsyntax-only` over a C program of the same size and
// shape in the same run:
// - the preprocessor, parser and prelude as --parse-only runs them, in
//   process (goal: at most 0.1 times clang's time), with lines and nodes
//   per second;
// - the whole `vexa --check` as a user starts it (goal: at most 0.2);
// - `vexa --frontend-only`, the route of the `vexa check` command, which
//   goes on through lowering, the ABI pass and MIR verification to report
//   every diagnostic a build would (printed beside the others, no goal).
// Every side is timed in processor time, five rounds whose order rotates,
// and the medians are compared. The files are written in a folder of this
// run's own under /tmp and removed at the end.
//
// Run: ./bench_parse_front [path of vexa]   (default toolchain/bin/vexa)
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/front_run.h"
#include "src/parse/parser.h"
#include "src/pp/preprocessor.h"
#include "bench/verdict.h"

namespace {

constexpr int kLines = 1000000;
std::string gDir;  // this run's folder

// One procedure of 20 lines in both languages, repeated after a declaration
// of the procedure they call; shapes match line for line.
int64_t Generate(bool vexa) {
  std::string s = vexa ? "declare function g(byval a as integer, byval b as integer, byval c as integer) as integer\n"
                       : "int g(int, int, int);\n";
  s.reserve(40u * kLines);
  char buf[512];
  int64_t lines = 1;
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
  // The called procedure's body comes last, as a program's own would.
  s += vexa ? "function g(byval a as integer, byval b as integer, byval c as integer) as integer\n"
              "  return a + b + c\n"
              "end function\n"
            : "int g(int a, int b, int c) {\n"
              "  return a + b + c;\n"
              "}\n";
  lines += 3;
  std::ofstream(gDir + (vexa ? "/main.vx" : "/main.c"), std::ios::binary) << s;
  return lines;
}

struct Run {
  double seconds = -1;  // < 0: the side failed
  double system = 0;
  long faults = 0;
  int64_t nodes = 0;
};

// One preprocess and parse from a fresh start, as --parse-only makes one;
// tearing it down is not timed.
Run RunParse() {
  using namespace vexa;
  Run run;
  const benchfront::Usage u0 = benchfront::UsageOf(RUSAGE_THREAD);
  const double t0 = benchfront::ThreadSeconds();
  benchfront::Tables t;
  benchfront::InitTables(t);
  std::string why;
  const int32_t file = LoadSourceFile(t.sources, gDir + "/main.vx", why);
  std::vector<TokenPayload> payloads;
  PpConfig config;
  config.targetOs = 1;
  config.msvcLayout = 0;
  config.maxTokens = 0x7fffffff;
  config.sharedPayloads = &payloads;
  PpOutput out;
  InitPreprocessor(out);
  PpFeed feed;
  PpBegin(feed, t.sources, file, t.interner, t.keywords, t.diags, config, out);
  SyntaxTree tree;
  InitSyntaxTree(tree);
  Parser parser;
  InitParser(parser);
  parser.tree = &tree;
  parser.sources = &t.sources;
  parser.interner = &t.interner;
  parser.sink = &t.diags;
  parser.keywords = &t.keywords;
  parser.defaultConvention = 1;
  parser.tokenSource = &feed;
  parser.tokens = &out.tokens;
  parser.payloads = &payloads;
  ParseFile(parser);
  PpEnd(feed);
  run.seconds = benchfront::ThreadSeconds() - t0;
  const benchfront::Usage u1 = benchfront::UsageOf(RUSAGE_THREAD);
  run.system = u1.system - u0.system;
  run.faults = u1.faults - u0.faults;
  run.nodes = NodeCount(tree);
  if (!t.diags.pending.empty()) run.seconds = -1;
  FreeParser(parser);
  FreeSyntaxTree(tree);
  FreePreprocessor(out);
  benchfront::FreeTables(t);
  return run;
}

// A command through the shell, its output discarded, timed in the
// processor time of the children waited for.
Run RunCommand(const std::string& command) {
  Run run;
  const benchfront::Usage before = benchfront::UsageOf(RUSAGE_CHILDREN);
  if (std::system(("cd " + gDir + " && " + command + " >/dev/null").c_str()) != 0) return run;
  const benchfront::Usage after = benchfront::UsageOf(RUSAGE_CHILDREN);
  run.seconds = after.seconds - before.seconds;
  run.system = after.system - before.system;
  run.faults = after.faults - before.faults;
  return run;
}

struct Side {
  const char* name = "";
  std::vector<double> seconds, system;
  std::vector<long> faults;
};

void Print(const char* what, const Side& s) {
  std::printf("%s: %.3f s (system %.3f s, %ld minor faults)\n", what, benchfront::Median(s.seconds),
              benchfront::Median(s.system), benchfront::Median(s.faults));
}

// A goal of 0: the figure is shown beside the others, with no goal.
void PrintRatio(const char* what, const Side& ours, const Side& peer, double goal) {
  const double r = benchfront::Median(ours.seconds) / benchfront::Median(peer.seconds);
  if (goal <= 0) {
    std::printf("%s/clang processor time, medians of 5 rounds: %.2f (no goal)\n", what, r);
    return;
  }
  std::printf("%s/clang processor time, medians of 5 rounds: %.2f (goal %.2g): %s\n", what, r, goal,
              r <= goal ? "holds" : "misses");
  benchverdict::AtMost(std::string(what) + " / clang -fsyntax-only, processor time", r, goal, "x");
}

}  // namespace

int main(int argc, char** argv) {
  std::string vexa = argc > 1 ? argv[1] : "toolchain/bin/vexa";
  if (vexa[0] != '/') vexa = std::string(std::getenv("PWD") ? std::getenv("PWD") : ".") + "/" + vexa;
  char dir[] = "/tmp/vexa-bench-parse-XXXXXX";
  if (!mkdtemp(dir)) {
    std::perror("mkdtemp");
    return 1;
  }
  gDir = dir;
  Generate(false);
  const int64_t lines = Generate(true);
  constexpr int kSides = 4;
  constexpr int kClang = 2;
  Side sides[kSides];
  sides[0].name = "vexa pp+parse";
  sides[1].name = "vexa --check";
  sides[kClang].name = "clang-19 -fsyntax-only";
  sides[3].name = "vexa --frontend-only";
  int64_t nodes = 0;
  const char* failed = nullptr;
  for (int round = 0; round < 5 && !failed; ++round) {
    for (int k = 0; k < kSides && !failed; ++k) {
      const int side = (round + k) % kSides;
      const Run r = side == 0        ? RunParse()
                    : side == 1      ? RunCommand("exec " + vexa + " --check main.vx")
                    : side == kClang ? RunCommand("exec clang-19 -fsyntax-only -w main.c")
                                     : RunCommand("exec " + vexa + " --frontend-only main.vx");
      if (r.seconds < 0) {
        failed = sides[side].name;
        break;
      }
      if (side == 0) nodes = r.nodes;
      sides[side].seconds.push_back(r.seconds);
      sides[side].system.push_back(r.system);
      sides[side].faults.push_back(r.faults);
    }
  }
  std::remove((gDir + "/main.vx").c_str());
  std::remove((gDir + "/main.c").c_str());
  rmdir(dir);
  if (failed) {
    std::printf("%s failed on the generated program; no figures\n", failed);
    return 1;
  }
  const double parse = benchfront::Median(sides[0].seconds);
  std::printf("%lld lines, %lld nodes; vexa pp+parse %.0f lines/s, %.0f nodes/s\n", static_cast<long long>(lines),
              static_cast<long long>(nodes), lines / parse, nodes / parse);
  for (const Side& s : sides) Print(s.name, s);
  PrintRatio("pp+parse", sides[0], sides[kClang], 0.1);
  PrintRatio("--check", sides[1], sides[kClang], 0.2);
  PrintRatio("--frontend-only", sides[3], sides[kClang], 0);
  return benchverdict::Finish();
}
