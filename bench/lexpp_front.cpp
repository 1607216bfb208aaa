// Lexing and preprocessing a generated 1,000,000-line program: a main file
// that includes twenty headers of macros and uses them on nearly every line.
// In the same run `clang-19 -E` reads a C program of the same size and shape
// (goal: vexa in at most 0.5 times its time). Both are single-threaded, so
// each side is timed in processor time (this thread's for vexa, the child's
// user and system time for clang), in five rounds whose order alternates, and
// the medians are compared: a loaded machine then slows both alike instead
// of whichever ran while the load was high. Each vexa round runs in a fresh
// process, as each clang round does: rounds in one process inherit each
// other's allocator and page state (the heap a round freed, pages the
// kernel has to fault in again after a child was started), which no
// compile starts from. Prints lines and MB per second too. The files are
// generated in a folder of this run's own under /tmp and removed at the
// end, so two runs at once do not rewrite each other's input. Run with
// "vexa" as its argument it times vexa's side alone, for a profiler.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/front_run.h"
#include "src/pp/preprocessor.h"
#include "bench/verdict.h"

namespace {

constexpr int kLines = 1000000;
constexpr int kHeaders = 20;
constexpr int kHeaderLines = 200;
std::string gDir;  // this run's folder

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
    Write(gDir + "/h" + std::to_string(h) + ext, s);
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
  Write(gDir + "/main" + (vexa ? std::string(".vx") : std::string(".c")), m);
  return p;
}

using benchfront::Median;
using benchfront::ThreadSeconds;
using benchfront::Usage;
using benchfront::UsageOf;

struct Run {
  double seconds = -1;
  double system = 0;
  long faults = 0;
  int64_t tokens = 0;
};

// One whole lex and preprocess from a fresh start, as the driver makes one;
// tearing it down is not timed. Seconds < 0 when it reported diagnostics.
Run RunVexa() {
  using namespace vexa;
  Run run;
  const Usage u0 = UsageOf(RUSAGE_THREAD);
  const double t0 = ThreadSeconds();
  benchfront::Tables t;
  benchfront::InitTables(t);
  std::string why;
  const int32_t file = LoadSourceFile(t.sources, gDir + "/main.vx", why);
  PpConfig config;
  config.targetOs = 1;
  config.msvcLayout = 0;
  config.maxTokens = 0x7fffffff;
  PpOutput out;
  InitPreprocessor(out);
  PpDrain(t.sources, file, t.interner, t.keywords, t.diags, config, out);
  run.seconds = ThreadSeconds() - t0;
  const Usage u1 = UsageOf(RUSAGE_THREAD);
  run.system = u1.system - u0.system;
  run.faults = u1.faults - u0.faults;
  run.tokens = static_cast<int64_t>(out.tokens.size());
  if (!t.diags.pending.empty()) run.seconds = -1;
  FreePreprocessor(out);
  benchfront::FreeTables(t);
  return run;
}

// clang writes its output to /dev/null: vexa's stays in memory, and neither
// should pay for a pipe or a file.
Run RunClang() {
  Run run;
  const std::string cmd = "cd " + gDir + " && clang-19 -E -P main.c -o /dev/null";
  const Usage before = UsageOf(RUSAGE_CHILDREN);
  if (std::system(cmd.c_str()) != 0) return run;
  const Usage after = UsageOf(RUSAGE_CHILDREN);
  run.seconds = after.seconds - before.seconds;
  run.system = after.system - before.system;
  run.faults = after.faults - before.faults;
  return run;
}

std::string gSelf;  // this program, which runs a vexa round when started as "<self> round <dir>"

// One vexa round in a process of its own; its figures come back on the
// child's standard output.
Run RunVexaApart() {
  Run run;
  const std::string cmd = "'" + gSelf + "' round '" + gDir + "'";
  FILE* child = popen(cmd.c_str(), "r");
  if (child == nullptr) return run;
  long long tokens = 0;
  if (std::fscanf(child, "%lf %lf %ld %lld", &run.seconds, &run.system, &run.faults, &tokens) != 4) run.seconds = -1;
  run.tokens = tokens;
  if (pclose(child) != 0) run.seconds = -1;
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::string(argv[1]) == "round") {
    gDir = argv[2];
    const Run r = RunVexa();
    std::printf("%.6f %.6f %ld %lld\n", r.seconds, r.system, r.faults, static_cast<long long>(r.tokens));
    return r.seconds < 0 ? 1 : 0;
  }
  gSelf = argv[0];
  const bool vexaOnly = argc > 1 && std::string(argv[1]) == "vexa";
  char dir[] = "/tmp/vexa-bench-lexpp-XXXXXX";
  if (!mkdtemp(dir)) {
    std::perror("mkdtemp");
    return 1;
  }
  gDir = dir;
  Generate(false);
  const Program prog = Generate(true);
  std::vector<double> vexaRuns, clangRuns, vexaSystem, clangSystem;
  std::vector<long> vexaFaults, clangFaults;
  int64_t tokens = 0;
  bool failed = false;
  for (int round = 0; round < 5 && !failed; ++round) {
    for (int side = 0; side < 2; ++side) {
      const bool vexa = (round + side) % 2 == 0;
      if (vexaOnly && !vexa) continue;
      const Run r = vexa ? (vexaOnly ? RunVexa() : RunVexaApart()) : RunClang();
      if (r.seconds < 0) {
        std::printf(vexa ? "vexa reported diagnostics on the generated program\n"
                         : "clang-19 -E failed; no peer figure\n");
        failed = true;
        break;
      }
      (vexa ? vexaRuns : clangRuns).push_back(r.seconds);
      (vexa ? vexaSystem : clangSystem).push_back(r.system);
      (vexa ? vexaFaults : clangFaults).push_back(r.faults);
      if (vexa) tokens = r.tokens;
    }
  }
  for (const char* ext : {".vx", ".h"})
    for (int h = 0; h < kHeaders; ++h) std::remove((gDir + "/h" + std::to_string(h) + ext).c_str());
  std::remove((gDir + "/main.vx").c_str());
  std::remove((gDir + "/main.c").c_str());
  rmdir(dir);
  if (failed) return 1;
  if (vexaOnly) {
    std::printf("vexa lex+preprocess: %.3f s (system %.3f s), median of 5\n", Median(vexaRuns), Median(vexaSystem));
    return 0;
  }
  const double v = Median(vexaRuns), c = Median(clangRuns);
  std::printf("vexa lex+preprocess: %lld lines, %.1f MB, %lld tokens: %.3f s, %.0f lines/s, %.1f MB/s "
              "(system %.3f s, %ld minor faults)\n",
              static_cast<long long>(prog.lines), prog.bytes / 1e6, static_cast<long long>(tokens), v, prog.lines / v,
              prog.bytes / 1e6 / v, Median(vexaSystem), Median(vexaFaults));
  std::printf("clang-19 -E over the same shape: %.3f s, %.0f lines/s (system %.3f s, %ld minor faults)\n", c,
              prog.lines / c, Median(clangSystem), Median(clangFaults));
  std::printf("vexa/clang processor time, medians of 5 alternating runs: %.2f (goal 0.5): %s\n", v / c,
              v <= 0.5 * c ? "holds" : "misses");
  benchverdict::AtMost("lex and preprocess / clang-19 -E, processor time", v / c, 0.5, "x");
  return benchverdict::Finish();
}
