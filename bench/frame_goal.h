// The keystroke-to-frame goal of the code editor's benches, told beside the
// benchmark's own figure: the mean wall-clock time of the iterations against
// the goal.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>

#include "bench/verdict.h"

namespace benchgoal {

inline constexpr double kKeystrokeGoalMs = 3.0;

class FrameTimer {
 public:
  void Start() { start_ = std::chrono::steady_clock::now(); }
  void Stop() {
    totalMs_ += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
    ++count_;
  }
  double MeanMs() const { return count_ ? totalMs_ / count_ : 0; }
  // "mean 1.23 ms, goal <= 3 ms: holds" (or "misses"); the figure is also
  // told as the verdict of `what`.
  std::string Verdict(const std::string& what, double goalMs = kKeystrokeGoalMs) const {
    const double mean = MeanMs();
    benchverdict::AtMost(what, mean, goalMs, "ms");
    char text[96];
    std::snprintf(text, sizeof text, "mean %.2f ms, goal <= %g ms: %s", mean, goalMs, mean <= goalMs ? "holds" : "misses");
    return text;
  }

 private:
  std::chrono::steady_clock::time_point start_;
  double totalMs_ = 0;
  long count_ = 0;
};

}  // namespace benchgoal
