// The --check listing over a generated 200,000-line program with many
// types, constructors and overloaded procedures: preprocessing, parsing,
// declaration, name resolution and typing, in lines per second. A second
// run takes the same unit through the steps one at a time and prints the
// rate of each; "typing" is all that runs after parsing (declaration,
// resolution and typing), the figure the goal of 500,000 lines/s is for;
// "check" is the checking pass alone, whose goal is 1,000,000 lines/s.
// The peer is clang++-19 -fsyntax-only over the same program written in
// C++, block for block and line for line, timed in the same run.

#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "src/run/context.h"
#include "src/base/source.h"
#include "symbols/typing/typing.h"
#include "src/driver/typing_listing.h"
#include "src/driver/unit_front.h"
#include "bench/verdict.h"

namespace {

// One folder per process: two runs at once (the machine is shared) must not
// read each other's program.
const std::string kDir = "/tmp/vexa-bench-check-typing-" + std::to_string(getpid());

struct Program {
  std::string path;
  std::string peerPath;  // the same program in C++
  int64_t lines = 0;
};

int64_t LinesOf(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

// Blocks of 21 lines: a type with two constructors, two overloads taking
// it or an integer, and statements that call, index and combine them.
// The C++ peer writes each block in as many lines.
Program WriteProgram(int64_t wanted) {
  std::string text;
  std::string peer =
      "struct Str {\n const char* p = \"\";\n Str() {}\n Str(const char* t) : p(t) {}\n"
      " char operator[](long long i) const { return p[i]; }\n};\nlong long Len(Str s);\nvoid Print(double v);\n";
  int64_t lines = 0;
  for (int64_t i = 0; lines < wanted; ++i) {
    const std::string n = std::to_string(i);
    std::string block;
    block += "type T" + n + "\n x as integer\n s as string\n declare constructor(a as integer)\n"
             " declare constructor(a as string)\nend type\n";
    block += "constructor T" + n + "(a as integer)\n x = a\nend constructor\n";
    block += "constructor T" + n + "(a as string)\n s = a\nend constructor\n";
    block += "function F" + n + " overload(v as T" + n + ") as integer\n return v.x * 2 + 1\nend function\n";
    block += "function F" + n + " overload(v as integer) as double\n return v / 3.5\nend function\n";
    block += "dim v" + n + " as T" + n + " = T" + n + "(" + n + ")\n";
    block += "print F" + n + "(v" + n + ") + F" + n + "(" + n + ") - v" + n + ".x\n";
    block += "print T" + n + "(\"k\").s[0] + len(v" + n + ".s)\n";
    lines += LinesOf(block);
    text += block;
    peer += "struct T" + n + " {\n long long x;\n Str s;\n T" + n + "(long long a);\n T" + n + "(Str a);\n};\n";
    peer += "T" + n + "::T" + n + "(long long a) {\n x = a;\n}\n";
    peer += "T" + n + "::T" + n + "(Str a) {\n s = a;\n}\n";
    peer += "long long F" + n + "(T" + n + " v) {\n return v.x * 2 + 1;\n}\n";
    peer += "double F" + n + "(long long v) {\n return v / 3.5;\n}\n";
    peer += "T" + n + " v" + n + " = T" + n + "(" + n + ");\n";
    peer += "void P" + n + "() { Print(F" + n + "(v" + n + ") + F" + n + "(" + n + ") - v" + n + ".x); }\n";
    peer += "void Q" + n + "() { Print(T" + n + "(Str(\"k\")).s[0] + Len(v" + n + ".s)); }\n";
  }
  mkdir(kDir.c_str(), 0755);
  Program p;
  p.path = kDir + "/main.vx";
  p.peerPath = kDir + "/main.cpp";
  std::ofstream(p.path, std::ios::binary) << text;
  std::ofstream(p.peerPath, std::ios::binary) << peer;
  std::atexit([] {
    std::remove((kDir + "/main.vx").c_str());
    std::remove((kDir + "/main.cpp").c_str());
    rmdir(kDir.c_str());
  });
  p.lines = lines;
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

void BM_CheckTyping(benchmark::State& state) {
  const Program& prog = TheProgram();
  std::string summary;
  for (auto _ : state) {
    vexa::CompilerContext c;
    vexa::InitCompilerContext(c);
    c.options.dumps.typeCheckOnly = true;
    c.diagnostics.holdOutput = true;
    std::string why;
    vexa::LoadSourceFile(c.sources, prog.path, why);
    std::string out;
    vexa::RunTypingListing(c, out);
    size_t at = out.rfind("checked: ");
    summary = at == std::string::npos ? out : out.substr(at);
    benchmark::DoNotOptimize(out.data());
    vexa::FreeCompilerContext(c);
  }
  state.counters["lines/s"] = benchmark::Counter(static_cast<double>(prog.lines * state.iterations()), benchmark::Counter::kIsRate);
  state.SetLabel(summary.substr(0, summary.find('\n')));
}
BENCHMARK(BM_CheckTyping)->Unit(benchmark::kMillisecond)->Iterations(3);

// The steps of the --check listing timed one by one, as lines per second of
// each step in its fastest iteration (the machine is shared: the best run is
// the one least disturbed); the summary line must match the whole listing's.
void BM_CheckTypingSteps(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const Program& prog = TheProgram();
  enum { kSetup, kParse, kDeclare, kResolve, kType, kCheck, kListing, kFree, kSteps };
  double best[kSteps] = {};
  std::string summary;
  for (auto _ : state) {
    auto at = Clock::now();
    auto lap = [&](int step) {
      const auto now = Clock::now();
      const double s = std::chrono::duration<double>(now - at).count();
      if (best[step] == 0 || s < best[step]) best[step] = s;
      at = now;
    };
    vexa::CompilerContext c;
    vexa::InitCompilerContext(c);
    c.options.dumps.typeCheckOnly = true;
    c.diagnostics.holdOutput = true;
    std::string why;
    const int32_t file = vexa::LoadSourceFile(c.sources, prog.path, why);
    auto u = std::make_unique<vexa::UnitFront>();
    lap(kSetup);
    vexa::ParseUnitFront(c, file, 1, *u);
    lap(kParse);
    vexa::DeclareUnitFront(c, file, *u);
    lap(kDeclare);
    vexa::ResolveUnitFront(c, *u);
    lap(kResolve);
    vexa::TypingCounters counters;
    vexa::RunUnitTyping(c, *u, counters);
    lap(kType);
    vexa::RunUnitChecks(c, *u);
    lap(kCheck);
    std::string out =
        vexa::TypingStats(u->tree, c.sources, u->types, c.interner, u->info, counters, u->layout.pointerBits);
    lap(kListing);
    size_t from = out.rfind("checked: ");
    summary = from == std::string::npos ? out : out.substr(from);
    benchmark::DoNotOptimize(out.data());
    u.reset();
    vexa::FreeCompilerContext(c);
    lap(kFree);
  }
  const double lines = static_cast<double>(prog.lines);
  auto rate = [&](double s) { return s > 0 ? lines / s : 0.0; };
  state.counters["setup"] = rate(best[kSetup]);
  state.counters["parse"] = rate(best[kParse]);
  state.counters["declare"] = rate(best[kDeclare]);
  state.counters["resolve"] = rate(best[kResolve]);
  state.counters["type"] = rate(best[kType]);
  state.counters["typing"] = rate(best[kDeclare] + best[kResolve] + best[kType]);
  state.counters["check"] = rate(best[kCheck]);
  state.counters["listing"] = rate(best[kListing]);
  state.counters["free"] = rate(best[kFree]);
  double all = 0;
  for (double s : best) all += s;
  state.counters["all"] = rate(all);
  state.SetLabel(summary.substr(0, summary.find('\n')));
  benchverdict::AtLeast("typing (declare, resolve, type) of 200,000 lines", rate(best[kDeclare] + best[kResolve] + best[kType]),
                        500000, "lines/s");
  benchverdict::AtLeast("the checking pass of 200,000 lines", rate(best[kCheck]), 1000000, "lines/s");
}
BENCHMARK(BM_CheckTypingSteps)->Unit(benchmark::kMillisecond)->Iterations(5);

// The peer: clang++-19 parsing and checking the C++ form of the program,
// in lines per second of wall time.
void BM_PeerClangSyntaxOnly(benchmark::State& state) {
  const Program& prog = TheProgram();
  const std::string command = "clang++-19 -fsyntax-only -std=c++17 " + prog.peerPath;
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("clang++-19 failed; no peer figure");
      return;
    }
  }
  state.counters["lines/s"] = benchmark::Counter(static_cast<double>(prog.lines * state.iterations()), benchmark::Counter::kIsRate);
  state.SetLabel("peer: clang++-19 -fsyntax-only, the same program in C++");
}
BENCHMARK(BM_PeerClangSyntaxOnly)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

VX_BENCHMARK_MAIN();
