// The --check listing over a generated 200,000-line program with many
// types, constructors and overloaded procedures: preprocessing, parsing,
// declaration, name resolution and typing, in lines per second.

#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "src/driver/context.h"
#include "src/driver/source.h"
#include "symbols/typing_listing.h"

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

void BM_CheckTyping(benchmark::State& state) {
  static const Program prog = WriteProgram(200000);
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

}  // namespace

BENCHMARK_MAIN();
