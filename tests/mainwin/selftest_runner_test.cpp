// The runner of "--selftest": its FAIL lines, each test's line, the summary
// line and exit code, and that a run which checked nothing never reads as success.
#include <gtest/gtest.h>

#include <sstream>

#include "mainwin/selftest_runner.h"

namespace selftest_runner_test {

using vx::SelfTestCounters;
using vx::SelfTestEntry;

// Two passing checks per call, so the passed count shows how many scales the runner called it at:
// 4 for an entry run at two scales, 2 for one.
void TwoPasses(SelfTestCounters& c, float scale) {
  vx::SelfTestCheck(c, scale, true, "one");
  vx::SelfTestCheck(c, scale, true, "two");
}
// The colon inside the second text must come through unchanged after the runner's own "FAIL [1] "
// prefix.
void ThreeFailures(SelfTestCounters& c, float scale) {
  for (const char* text : {"a", "b: the value", "c"}) vx::SelfTestCheck(c, scale, false, text);
}
void ThreeHundredFailures(SelfTestCounters& c, float scale) {
  for (int i = 0; i < 300; ++i) vx::SelfTestCheck(c, scale, false, "x");
}
// Leaves both counters untouched; the runner has to notice that and count a failure of its own.
void NoCheck(SelfTestCounters&, float) {}
// The note is printed as a bare line, with no label, and counts neither as passed nor failed: the
// totals show just the one check.
void SkipLine(SelfTestCounters& c, float scale) {
  vx::SelfTestNote("debug: no lldb-dap: the session checks are skipped");
  vx::SelfTestCheck(c, scale, true, "kept");
}

// The span doesn't own its entries, so the arrays it views must outlive the case; the tests
// declare them first in the same scope.
struct SuiteCase {
  std::span<const SelfTestEntry> suite;
  std::string out;
  int code;
};

struct SuiteRun {
  std::string out;
  int code;
};

// Suite and summary write to one stream, so the text compared also proves their order; the exit
// code comes from the same counters.
SuiteRun RunSuite(std::span<const SelfTestEntry> suite) {
  std::ostringstream out;
  const SelfTestCounters c = vx::RunSelfTestSuite(suite, out);
  const int code = vx::PrintSelfTestSummary(c, out);
  return {out.str(), code};
}

TEST(SelfTestRunner, PrintsFailLinesThenTheSummaryAndExitsWithTheCount) {
  // The flag true runs a test at scales 1 and 1.75, false at 1 alone: here 2 checks at 2 scales
  // give 4 passed.
  const SelfTestEntry passing[] = {{"TestA", true, TwoPasses}};
  const SelfTestEntry three[] = {{"TestA", false, TwoPasses}, {"TestB", false, ThreeFailures}};
  const SelfTestEntry many[] = {{"TestC", false, ThreeHundredFailures}};
  const SelfTestEntry skip[] = {{"TestD", false, SkipLine}};
  const SuiteCase cases[] = {
      {passing, "TestA: 4 passed, 0 failed\nvxEdit [linux] selftest: 4 passed, 0 failed\n", 0},
      {three,
       "TestA: 2 passed, 0 failed\nFAIL [1] a\nFAIL [1] b: the value\nFAIL [1] c\nTestB: 0 passed, 3 failed\n"
       "vxEdit [linux] selftest: 2 passed, 3 failed\n",
       3},
      {skip,
       "debug: no lldb-dap: the session checks are skipped\nTestD: 1 passed, 0 failed\n"
       "vxEdit [linux] selftest: 1 passed, 0 failed\n",
       0},
  };
  for (const SuiteCase& c : cases) {
    const SuiteRun r = RunSuite(c.suite);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.code, c.code);
  }
  // 300 failures would read as 44 (300 mod 256); 256 as success.
  const SuiteRun r = RunSuite(many);
  // Only the exit code is capped; the printed counts still say 300.
  EXPECT_EQ(r.code, 255);
  EXPECT_NE(r.out.find("\nTestC: 0 passed, 300 failed\nvxEdit [linux] selftest: 0 passed, 300 failed\n"), std::string::npos);
}

TEST(SelfTestRunner, AMissingTestATestWithoutChecksAndAnEmptySuiteFail) {
  // A null function stands for a test that isn't built in: it fails once per scale, so with the
  // flag true it adds 2 to the exit code.
  const SelfTestEntry missing[] = {{"TestA", false, TwoPasses}, {"TestTabs", true, nullptr}};
  const SelfTestEntry silent[] = {{"TestQuiet", true, NoCheck}};
  const SuiteCase cases[] = {
      {missing,
       "TestA: 2 passed, 0 failed\n"
       "FAIL [1] TestTabs: not in this build\nFAIL [1.75] TestTabs: not in this build\nTestTabs: 0 passed, 2 failed\n"
       "vxEdit [linux] selftest: 2 passed, 2 failed\n",
       2},
      {silent,
       "FAIL [1] TestQuiet: made no check\nFAIL [1.75] TestQuiet: made no check\nTestQuiet: 0 passed, 2 failed\n"
       "vxEdit [linux] selftest: 0 passed, 2 failed\n",
       2},
      {{}, "FAIL [1] selftest: this build has no tests\nvxEdit [linux] selftest: 0 passed, 1 failed\n", 1},
  };
  // The empty suite has no test to print a line for, so its single failure goes straight to the
  // summary and gives code 1.
  for (const SuiteCase& c : cases) {
    const SuiteRun r = RunSuite(c.suite);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.code, c.code);
  }
}

TEST(SelfTestRunner, LabelsCarryTheScaleInItsShortestForm) {
  EXPECT_EQ(vx::ScaleLabel(1.0f, "tabs: main window created"), "[1] tabs: main window created");
  EXPECT_EQ(vx::ScaleLabel(1.75f, "x"), "[1.75] x");
  EXPECT_EQ(vx::ScaleText(1.5f), "1.5");
}

}  // namespace selftest_runner_test
