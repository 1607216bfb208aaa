// Every bench's verdict: each figure is told beside its goal as one line
//   verdict: <what> | <figure> <unit> | goal <= <goal> <unit> | holds
// (or "misses"), which scripts/bench.sh gathers into one table, and the
// bench exits with 1 when any figure missed its goal, so a miss is never
// silent. VX_BENCHMARK_MAIN takes the place of BENCHMARK_MAIN.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace benchverdict {

inline int& Misses() {
  static int misses = 0;
  return misses;
}

inline int& Checked() {
  static int checked = 0;
  return checked;
}

// Prints the verdict line of a figure against its goal; true when it holds.
inline bool Tell(const std::string& what, double figure, const char* relation, double goal, const char* unit,
                 bool holds) {
  ++Checked();
  if (!holds) ++Misses();
  std::printf("verdict: %s | %.3g %s | goal %s %.3g %s | %s\n", what.c_str(), figure, unit, relation, goal, unit,
              holds ? "holds" : "misses");
  std::fflush(stdout);
  return holds;
}

// The figure must not exceed the goal (a time, a ratio to a peer, a size).
inline bool AtMost(const std::string& what, double figure, double goal, const char* unit) {
  return Tell(what, figure, "<=", goal, unit, figure <= goal);
}

// The figure must reach the goal (a speed, a count).
inline bool AtLeast(const std::string& what, double figure, double goal, const char* unit) {
  return Tell(what, figure, ">=", goal, unit, figure >= goal);
}

// The exit code: 1 when a figure missed its goal or none was checked (a
// bench that skipped every case has shown nothing).
inline int Finish() {
  if (Checked() == 0) std::printf("verdict: (no figure was checked) | - | - | misses\n");
  return Misses() > 0 || Checked() == 0 ? 1 : 0;
}

}  // namespace benchverdict

#define VX_BENCHMARK_MAIN()                                                     \
  int main(int argc, char** argv) {                                             \
    benchmark::Initialize(&argc, argv);                                         \
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;           \
    benchmark::RunSpecifiedBenchmarks();                                        \
    benchmark::Shutdown();                                                      \
    return benchverdict::Finish();                                              \
  }                                                                             \
  static_assert(true, "")
