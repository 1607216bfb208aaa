// The --check listing over a generated 200,000-line program with many
// types, constructors and overloaded procedures: preprocessing, parsing,
// declaration, name resolution and typing, in lines per second. A second
// run takes the same unit through the steps one at a time and prints the
// rate of each; "typing" is all that runs after parsing (declaration,
// resolution and typing), the figure the goal of 500,000 lines/s is for;
// "check" is the checking pass alone, whose goal is 1,000,000 lines/s.

#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "src/driver/context.h"
#include "src/base/source.h"
#include "symbols/typing.h"
#include "src/driver/typing_listing.h"
#include "src/driver/unit_front.h"

namespace {

const std::string kDir = "/tmp/vexa-bench-check-typing";

struct Program {
  std::string path;
  int64_t lines = 0;
};

// Blocks of 25 lines: a type with two constructors, two overloads taking
// it or an integer, and statements that call, index and combine them.
Program WriteProgram(int64_t wanted) {
  std::string text;
  int64_t lines = 0;
  for (int64_t i = 0; lines < wanted; ++i) {
    const std::string n = std::to_string(i);
    text += "type T" + n + "\n x as integer\n s as string\n declare constructor(a as integer)\n"
            " declare constructor(a as string)\nend type\n";
    text += "constructor T" + n + "(a as integer)\n x = a\nend constructor\n";
    text += "constructor T" + n + "(a as string)\n s = a\nend constructor\n";
    text += "function F" + n + " overload(v as T" + n + ") as integer\n return v.x * 2 + 1\nend function\n";
    text += "function F" + n + " overload(v as integer) as double\n return v / 3.5\nend function\n";
    text += "dim v" + n + " as T" + n + " = T" + n + "(" + n + ")\n";
    text += "print F" + n + "(v" + n + ") + F" + n + "(" + n + ") - v" + n + ".x\n";
    text += "print T" + n + "(\"k\").s[0] + len(v" + n + ".s)\n";
    lines += 25;
  }
  mkdir(kDir.c_str(), 0755);
  Program p;
  p.path = kDir + "/main.vx";
  std::ofstream(p.path, std::ios::binary) << text;
  p.lines = lines;
  return p;
}

const Program& TheProgram() {
  static const Program prog = WriteProgram(200000);
  return prog;
}

void BM_CheckTyping(benchmark::State& state) {
  const Program& prog = TheProgram();
  std::string summary;
  for (auto _ : state) {
    vexa::CompilerContext c;
    vexa::InitCompilerContext(c);
    c.options.typeCheckOnly = true;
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
    c.options.typeCheckOnly = true;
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
}
BENCHMARK(BM_CheckTypingSteps)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
