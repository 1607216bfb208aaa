// Lowering and verification of a generated 200,000-line program of
// procedures with locals, loops, conditions, arithmetic, string variables,
// concatenation and PRINT. Prints lines per second of lowering alone, of
// verification, and of the whole front end plus lowering, each from its
// fastest iteration (the machine is shared; the best run is the one least
// disturbed). Goals: 1,000,000 lines/s for lowering, 400,000 lines/s for
// the front end with lowering. The peer is clang-19 taking the same program
// written in C, block for block and line for line, through its front end
// and LLVM IR generation (-O0 -S -emit-llvm), timed in the same run.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "src/run/context.h"
#include "src/base/diagnostics.h"
#include "src/base/source.h"
#include "src/mir/lower.h"
#include "src/mir/mir.h"
#include "symbols/typing/typing.h"
#include "symbols/tables/udt_layout.h"
#include "src/driver/unit_front.h"
#include "bench/verdict.h"

namespace {

// One folder per process: two runs at once (the machine is shared) must not
// read each other's program.
const std::string kDir = "/tmp/vexa-bench-lower-mir-" + std::to_string(getpid());

struct Program {
  std::string path;
  std::string peerPath;  // the same program in C
  int64_t lines = 0;
  int64_t peerLines = 0;
};

int64_t LinesOf(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

// Blocks of 20 lines: a function with a loop and a condition, a SUB with
// string work, and the module-level statements that call them. The C peer
// writes each block in as many lines, its strings through declared helpers.
Program WriteProgram(int64_t wanted) {
  std::string text;
  std::string peer =
      "typedef struct {\n char* p;\n long long n;\n} Str;\nStr Concat(Str a, Str b);\nStr Lit(const char* t);\n"
      "long long Len(Str s);\nvoid PrintStr(Str s);\nvoid PrintInt(long long v);\nvoid PrintEol(void);\n";
  int64_t lines = 0;
  for (int64_t i = 0; lines < wanted; ++i) {
    const std::string n = std::to_string(i);
    text += "function F" + n + "(a as integer, b as long) as integer\n"
            " dim s as integer = a\n"
            " dim k as long\n"
            " for k = 1 to b\n"
            "  s += k * 2 - a \\ 3\n"
            " next\n"
            " if s > 100 then\n"
            "  s = s mod 7\n"
            " else\n"
            "  s = -s\n"
            " end if\n"
            " return s\n"
            "end function\n";
    text += "sub S" + n + "(byref t as string)\n"
            " dim u as string = t & \"x\"\n"
            " while len(u) < 10\n"
            "  u = u & t\n"
            " wend\n"
            " print u; F" + n + "(" + n + ", 3)\n"
            "end sub\n";
    peer += "int F" + n + "(int a, long long b) {\n"
            " int s = a;\n"
            " long long k;\n"
            " for (k = 1; k <= b; k++) {\n"
            "  s += k * 2 - a / 3;\n"
            " }\n"
            " if (s > 100) {\n"
            "  s = s % 7;\n"
            " } else {\n"
            "  s = -s;\n"
            " }\n"
            " return s;\n"
            "}\n";
    peer += "void S" + n + "(Str* t) {\n"
            " Str u = Concat(*t, Lit(\"x\"));\n"
            " while (Len(u) < 10) {\n"
            "  u = Concat(u, *t);\n"
            " }\n"
            " PrintStr(u); PrintInt(F" + n + "(" + n + ", 3)); PrintEol();\n"
            "}\n";
    lines += 20;
  }
  // A shared string cannot have an initialiser: it is assigned.
  text += "dim shared g as string\n";
  text += "g = \"go\"\n";
  text += "S0 g\n";
  lines += 3;
  peer += "Str g;\nint main(void) {\n g = Lit(\"go\");\n S0(&g);\n return 0;\n}\n";
  mkdir(kDir.c_str(), 0755);
  Program p;
  p.path = kDir + "/main.vx";
  p.peerPath = kDir + "/main.c";
  std::ofstream(p.path, std::ios::binary) << text;
  std::ofstream(p.peerPath, std::ios::binary) << peer;
  std::atexit([] {
    std::remove((kDir + "/main.vx").c_str());
    std::remove((kDir + "/main.c").c_str());
    rmdir(kDir.c_str());
  });
  p.lines = lines;
  p.peerLines = LinesOf(peer);
  return p;
}

// VEXA_BENCH_LINES asks for another length (a small one suits callgrind).
const Program& TheProgram() {
  static const Program prog = [] {
    const char* wanted = std::getenv("VEXA_BENCH_LINES");
    return WriteProgram(wanted && std::atoll(wanted) > 0 ? std::atoll(wanted) : 200000);
  }();
  return prog;
}

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_LowerMir(benchmark::State& state) {
  const Program& prog = TheProgram();
  double bestFront = 0, bestLower = 0, bestVerify = 0;
  std::string summary;
  for (auto _ : state) {
    vexa::CompilerContext c;
    vexa::InitCompilerContext(c);
    c.diagnostics.holdOutput = true;
    std::string why;
    const int32_t file = vexa::LoadSourceFile(c.sources, prog.path, why);
    auto u = std::make_unique<vexa::UnitFront>();
    const double at = ThreadSeconds();
    vexa::BuildUnitFront(c, file, 1, *u);
    vexa::TypingCounters counters;
    vexa::TypeUnitFront(c, *u, counters);
    vexa::UdtLayoutTable layouts;
    vexa::LayoutUdts(u->symbols, u->types, layouts, &c.interner);
    const double mark = ThreadSeconds();
    const double front = mark - at;
    // A unit with errors would time a lowering of something else.
    if (vexa::HasErrors(c.diagnostics)) {
      state.SkipWithError("the generated program has errors");
      break;
    }
    vexa::MirModule m;
    vexa::InitMirModule(m);
    vexa::LoweringStats stats;
    vexa::LowerInput in = vexa::LowerInputOfUnit(c, *u);
    in.udtLayouts = &layouts;
    vexa::LowerUnit(in, m, stats);
    const double lowered = ThreadSeconds();
    const double lower = lowered - mark;
    const vexa::MirVerifyResult v = vexa::VerifyMir(m, c.interner, false);
    const double verify = ThreadSeconds() - lowered;
    if (bestFront == 0 || front < bestFront) bestFront = front;
    if (bestLower == 0 || lower < bestLower) bestLower = lower;
    if (bestVerify == 0 || verify < bestVerify) bestVerify = verify;
    summary = vexa::LoweringSummaryLine(stats) + (v.faultCount ? ", VERIFY FAILED" : ", verify ok");
    vexa::FreeMirModule(m);
    u.reset();
    vexa::FreeCompilerContext(c);
  }
  const double lines = static_cast<double>(prog.lines);
  state.counters["lower lines/s"] = lines / bestLower;
  state.counters["verify lines/s"] = lines / bestVerify;
  state.counters["front+lower lines/s"] = lines / (bestFront + bestLower);
  state.SetLabel(summary);
  std::printf("lowering: %.0f lines/s (goal 1000000); verification: %.0f lines/s; front end + lowering: %.0f lines/s "
              "(goal 400000)\n%s\n",
              lines / bestLower, lines / bestVerify, lines / (bestFront + bestLower), summary.c_str());
  benchverdict::AtLeast("lowering", lines / bestLower, 1000000, "lines/s");
  benchverdict::AtLeast("front end and lowering", lines / (bestFront + bestLower), 400000, "lines/s");
}
BENCHMARK(BM_LowerMir)->Unit(benchmark::kMillisecond)->Iterations(3);

// The peer: clang-19's front end and IR generation over the C form of the
// program, in lines per second of wall time of its fastest run.
void BM_PeerClangEmitLlvm(benchmark::State& state) {
  const Program& prog = TheProgram();
  const std::string command = "clang-19 -O0 -S -emit-llvm -o /dev/null " + prog.peerPath;
  double best = 0;
  for (auto _ : state) {
    const auto at = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("clang-19 failed; no peer figure");
      return;
    }
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - at).count();
    if (best == 0 || took < best) best = took;
  }
  const double rate = static_cast<double>(prog.peerLines) / best;
  state.counters["lines/s"] = rate;
  state.SetLabel("peer: clang-19 -O0 -S -emit-llvm, the same program in C");
  std::printf("peer: clang-19 -O0 -S -emit-llvm over the same program in C: %.0f lines/s\n", rate);
}
BENCHMARK(BM_PeerClangEmitLlvm)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

VX_BENCHMARK_MAIN();
