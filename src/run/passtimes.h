// Pass timing of --time-passes and the host queries behind it.
#pragma once

#include <cstdint>
#include <string>

namespace vexa {

inline constexpr int kPhaseCount = 15;
// The last is the wait for objects made in the compiler's own process.
inline constexpr const char* kPhaseNames[kPhaseCount] = {
    "load",   "pp+lex+parse", "collect", "resolve",   "check",       "layout+rules", "lower",
    "abi",    "verify",       "emit llvm", "write .ll", "start clang", "clang -c",   "link",
    "llvm codegen",
};

struct PassTimes {
  double seconds[kPhaseCount] = {};
  int32_t runs[kPhaseCount] = {};
  uint64_t peakBytes[kPhaseCount] = {};
};

// The wall clock that phase start readings are taken from.
double NowSeconds();
void AddPassTime(PassTimes& times, int phase, double startSeconds);
// The report text; the driver writes it to standard error.
// `objectsCompiled` counts clang's objects, `objectsInProcess` those LLVM
// made inside the compiler (`inProcessSeconds` summed over them, each from
// queued to finished).
std::string TimePassesReport(const PassTimes& times, double totalSeconds, double moduleBuildSeconds,
                             double clangSeconds, int32_t objectsCompiled, int32_t objectsInProcess = 0,
                             double inProcessSeconds = 0);
// Peak memory of the process in bytes, 0 when unknown.
uint64_t PeakMemory();
// Terminals here take escape sequences as they are; nothing to switch on.
inline void EnableConsoleColours() {}

// A number right-aligned in `width` characters with `decimals` decimals;
// wider numbers are written whole with "%" before them.
std::string FixedField(double value, int width, int decimals);

}  // namespace vexa
