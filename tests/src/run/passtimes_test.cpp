/*
 * Pins the exact text of the pass time report and the way times are added up. The report cases
 * fill a `PassTimes` by hand, so their numbers are fixed, while the last case uses the real clock
 * and checks just counts and bounds.
 */
#include "src/run/passtimes.h"

#include <gtest/gtest.h>

namespace vexa {
namespace passtimes_test {

TEST(PassTimesTest, ReportLayout) {
  PassTimes t;
  t.seconds[0] = 0.0123;
  t.runs[0] = 1;
  t.peakBytes[0] = 3 * 1048576;
  t.seconds[1] = 1.5;
  t.runs[1] = 2;
  std::string r = TimePassesReport(t, 2.0, 0, 0, 0);
  // The first row's share is 0.0123 / 2.0, or 0.6%. `other` is the rest, 2.0 - 1.5123 = 0.4877 s,
  // and phases that never ran get no row.
  EXPECT_EQ(r,
            "time-passes: total   2.000 s\n"
            "  load            0.012 s    0.6%      1x  peak     3.0 MB\n"
            "  pp+lex+parse    1.500 s   75.0%      2x  peak     0.0 MB\n"
            "  other           0.488 s   24.4%\n");
  std::string withExtras = TimePassesReport(t, 2.0, 0.25, 1.0, 3);
  EXPECT_NE(withExtras.find("  of which the module build   0.250 s\n"), std::string::npos);
  EXPECT_NE(withExtras.find("  clang ran     3x,   1.000 s of process time\n"), std::string::npos);
  EXPECT_EQ(withExtras.find("in process"), std::string::npos);
  std::string inProcess = TimePassesReport(t, 2.0, 0, 0, 0, 4, 0.5);
  EXPECT_EQ(inProcess.find("clang ran"), std::string::npos);
  EXPECT_NE(inProcess.find("  in process      4 objects,   0.500 s of code generation\n"), std::string::npos);
}

TEST(PassTimesTest, WideNumbersAndZeroTotals) {
  PassTimes t;
  // 1500.000 needs eight characters in a field of seven, so it is printed in full behind a `%`
  // instead of being cut.
  EXPECT_EQ(TimePassesReport(t, 1500.0, 0, 0, 0).substr(0, 31), "time-passes: total %1500.000 s\n");
  // A total of zero must give 0.0%, not a division by zero.
  EXPECT_EQ(TimePassesReport(t, 0.0, 0, 0, 0), "time-passes: total   0.000 s\n  other           0.000 s    0.0%\n");
  EXPECT_EQ(FixedField(3.14159, 7, 3), "  3.142");
  EXPECT_EQ(FixedField(12345678.0, 7, 0), "%12345678");
}

TEST(PassTimesTest, AddPassTimeCountsRuns) {
  PassTimes t;
  double start = NowSeconds();
  AddPassTime(t, 13, start);
  AddPassTime(t, 13, start);
  AddPassTime(t, kPhaseCount, start);  // no such phase: ignored
  EXPECT_EQ(t.runs[13], 2);
  EXPECT_GE(t.seconds[13], 0.0);
  EXPECT_GT(t.peakBytes[13], 0u);
}

}  // namespace passtimes_test
}  // namespace vexa
