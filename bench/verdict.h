// Every bench's verdict: after the runs each figure is told beside its goal
// as one line
//   verdict: <what> | <figure> <unit> | goal <= <goal> <unit> | holds
// (or "misses"), which scripts/bench.sh gathers into one table, and the
// bench exits with 1 when any figure missed its goal, so a miss is never
// silent. VX_BENCHMARK_MAIN takes the place of BENCHMARK_MAIN; a bench with
// a main of its own returns benchverdict::Finish().
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace benchverdict {

struct Row {
  std::string what;
  std::string line;
  bool holds = false;
};

// The verdicts told so far, in the order first told. Google Benchmark may
// run a case several times while it settles its iteration count: the last
// figure of a name is the one that stands.
inline std::vector<Row>& Rows() {
  static std::vector<Row> rows;
  return rows;
}

// Records the verdict of a figure against its goal; true when it holds.
inline bool Tell(const std::string& what, double figure, const char* relation, double goal, const char* unit,
                 bool holds) {
  char text[512];
  std::snprintf(text, sizeof text, "verdict: %s | %.3g %s | goal %s %.3g %s | %s", what.c_str(), figure, unit, relation,
                goal, unit, holds ? "holds" : "misses");
  for (Row& row : Rows())
    if (row.what == what) {
      row.line = text;
      row.holds = holds;
      return holds;
    }
  Rows().push_back({what, text, holds});
  return holds;
}

// A run the figures depend on failed (a command that exited with an error):
// the figures it gave are no measurement, so the bench misses whatever
// its other verdicts say.
inline void RunFailed(const std::string& what) {
  for (const Row& row : Rows())
    if (row.what == what) return;
  Rows().push_back({what, "verdict: " + what + " | failed | - | misses", false});
}

// Wall-clock time from its making, for the mean of a benchmark's loop.
class Stopwatch {
 public:
  double Ms() const { return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count(); }
  // The mean milliseconds of each of `count` iterations.
  double MeanMs(int64_t count) const { return count > 0 ? Ms() / static_cast<double>(count) : 0; }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// The figure must not exceed the goal (a time, a ratio to a peer, a size).
inline bool AtMost(const std::string& what, double figure, double goal, const char* unit) {
  return Tell(what, figure, "<=", goal, unit, figure <= goal);
}

// The figure must reach the goal (a speed, a count).
inline bool AtLeast(const std::string& what, double figure, double goal, const char* unit) {
  return Tell(what, figure, ">=", goal, unit, figure >= goal);
}

// A goal for the mean wall-clock time an iteration of a benchmark takes,
// for every benchmark whose name begins with `prefix`; the verdict of each
// is told under its name. For a bench whose figure is Google Benchmark's
// own time: BENCHVERDICT_GOAL_MS(BM_ComboOpen, 16);
struct TimeGoal {
  std::string prefix;
  double ms;
};
inline std::vector<TimeGoal>& TimeGoals() {
  static std::vector<TimeGoal> goals;
  return goals;
}
inline bool GoalMs(const std::string& prefix, double ms) {
  TimeGoals().push_back({prefix, ms});
  return true;
}
#define BENCHVERDICT_GOAL_MS(name, ms) \
  [[maybe_unused]] const bool name##_goal = benchverdict::GoalMs(#name, ms)

// The console's report, and the verdict of each run that has a time goal.
class Reporter : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal, so that a log's lines begin with their text.
  Reporter() : benchmark::ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    benchmark::ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      const std::string name = run.benchmark_name();
      for (const TimeGoal& goal : TimeGoals())
        if (name.compare(0, goal.prefix.size(), goal.prefix) == 0) {
          const double ms = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1000.0;
          AtMost(name, ms, goal.ms, "ms");
          break;
        }
    }
  }
};

// Prints the verdicts; the exit code is 1 when a figure missed its goal or
// none was checked (a bench that skipped every case has shown nothing).
inline int Finish() {
  int misses = 0;
  for (const Row& row : Rows()) {
    std::printf("%s\n", row.line.c_str());
    if (!row.holds) ++misses;
  }
  if (Rows().empty()) std::printf("verdict: (no figure was checked) | - | - | misses\n");
  std::fflush(stdout);
  return misses > 0 || Rows().empty() ? 1 : 0;
}

}  // namespace benchverdict

#define VX_BENCHMARK_MAIN()                                                     \
  int main(int argc, char** argv) {                                             \
    benchmark::Initialize(&argc, argv);                                         \
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;           \
    benchverdict::Reporter reporter;                                            \
    benchmark::RunSpecifiedBenchmarks(&reporter);                               \
    benchmark::Shutdown();                                                      \
    return benchverdict::Finish();                                              \
  }                                                                             \
  static_assert(true, "")
