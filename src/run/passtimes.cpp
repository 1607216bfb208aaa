/*
 * Adds up wall time, runs and peak memory for the phases of a compile and lays the sums out as
 * aligned text. A caller takes a NowSeconds reading before a phase and passes it to AddPassTime
 * afterwards; TimePassesReport then formats the filled table without changing it.
 */
#include "src/run/passtimes.h"

#include <cstdio>

#include "platform/host.h"

namespace vexa {

double NowSeconds() { return vx::WallSeconds(); }
uint64_t PeakMemory() { return vx::PeakMemoryBytes(); }
void AddPassTime(PassTimes& t, int phase, double startSeconds) {
  // The phase indexes fixed arrays, so a number outside 0 to 14 is dropped without a trace.
  if (phase < 0 || phase >= kPhaseCount) return;
  t.seconds[phase] += NowSeconds() - startSeconds;
  t.runs[phase] += 1;
  uint64_t peak = PeakMemory();
  // The reading is the whole process's peak, so a phase also shows memory that earlier phases
  // needed.
  if (peak > t.peakBytes[phase]) t.peakBytes[phase] = peak;
}

std::string FixedField(double value, int width, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  std::string s(buf);
  // 12345.678 in width 7 takes nine characters and comes out as %12345.678; leaving here also
  // keeps the subtraction below from wrapping.
  if (static_cast<int>(s.size()) > width) return "%" + s;
  return std::string(static_cast<size_t>(width) - s.size(), ' ') + s;
}

static std::string NameField(const char* name) {
  std::string s(name);
  if (s.size() > 13) s.resize(13);
  s.append(13 - s.size(), ' ');
  return s;
}

std::string TimePassesReport(const PassTimes& t, double total, double moduleBuildSeconds, double clangSeconds,
                             int32_t objectsCompiled, int32_t objectsInProcess, double inProcessSeconds) {
  auto share = [&](double s) { return total > 0 ? s * 100.0 / total : 0.0; };
  std::string out = "time-passes: total " + FixedField(total, 7, 3) + " s\n";
  double sum = 0;
  for (int p = 0; p < kPhaseCount; ++p) {
    sum += t.seconds[p];
    if (t.runs[p] <= 0) continue;
    out += "  " + NameField(kPhaseNames[p]) + " " + FixedField(t.seconds[p], 7, 3) + " s  " +
           FixedField(share(t.seconds[p]), 5, 1) + "%  " + FixedField(t.runs[p], 5, 0) + "x  peak " +
           FixedField(static_cast<double>(t.peakBytes[p]) / 1048576.0, 7, 1) + " MB\n";
  }
  // Time no phase claimed; overlapping phases can make it negative, as total 2 with sum 2.5 gives
  // -0.500.
  double other = total - sum;
  out += "  " + NameField("other") + " " + FixedField(other, 7, 3) + " s  " + FixedField(share(other), 5, 1) + "%\n";
  if (moduleBuildSeconds > 0) out += "  of which the module build " + FixedField(moduleBuildSeconds, 7, 3) + " s\n";
  if (objectsCompiled > 0)
    out += "  clang ran " + FixedField(objectsCompiled, 5, 0) + "x, " + FixedField(clangSeconds, 7, 3) +
           " s of process time\n";
  if (objectsInProcess > 0)
    out += "  in process  " + FixedField(objectsInProcess, 5, 0) + " objects, " + FixedField(inProcessSeconds, 7, 3) +
           " s of code generation\n";
  return out;
}

}  // namespace vexa
