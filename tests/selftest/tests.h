// The self-tests of "--selftest", each a procedure of the counters and the
// UI scale; the suite (suite.cpp) lists them in running order.
#pragma once

#include "mainwin/selftest_runner.h"

namespace vx::selftest {

// The tests share this signature and return nothing: a test reports by way of `counters`, taken by
// reference so that the totals can carry on from one test to the next. `scale` is the UI scale to
// run at, so a size that a test expects must be worked out from it rather than written as a fixed
// pixel count. A declaration here runs nothing by itself; the test also needs its place in the
// suite's list.
void TestMainWindow(SelfTestCounters& counters, float scale);
void TestConfig(SelfTestCounters& counters, float scale);
void TestBuffers(SelfTestCounters& counters, float scale);
void TestTabs(SelfTestCounters& counters, float scale);
void TestSession(SelfTestCounters& counters, float scale);
void TestOutputFloat(SelfTestCounters& counters, float scale);
void TestKeys(SelfTestCounters& counters, float scale);
void TestTabMenu(SelfTestCounters& counters, float scale);
void TestStart(SelfTestCounters& counters, float scale);
void TestMenu(SelfTestCounters& counters, float scale);
void TestHelp(SelfTestCounters& counters, float scale);
void TestScroll(SelfTestCounters& counters, float scale);
void TestInbox(SelfTestCounters& counters, float scale);
void TestExplorer(SelfTestCounters& counters, float scale);
void TestFind(SelfTestCounters& counters, float scale);
void TestSettings(SelfTestCounters& counters, float scale);
void TestProjectDialog(SelfTestCounters& counters, float scale);
void TestDebugTab(SelfTestCounters& counters, float scale);
void TestDebug(SelfTestCounters& counters, float scale);
void TestDebugFail(SelfTestCounters& counters, float scale);
void TestBuild(SelfTestCounters& counters, float scale);
void TestPolish(SelfTestCounters& counters, float scale);
void TestDebugVars(SelfTestCounters& counters, float scale);
void TestIntel(SelfTestCounters& counters, float scale);
void TestPencil(SelfTestCounters& counters, float scale);
void TestLinks(SelfTestCounters& counters, float scale);
void TestBinding(SelfTestCounters& counters, float scale);
void TestParts(SelfTestCounters& counters, float scale);
void TestColours(SelfTestCounters& counters, float scale);
void TestItems(SelfTestCounters& counters, float scale);
void TestFinish(SelfTestCounters& counters, float scale);
void TestLanguages(SelfTestCounters& counters, float scale);
void TestDesigner(SelfTestCounters& counters, float scale);
void TestPanels(SelfTestCounters& counters, float scale);
void TestReport(SelfTestCounters& counters, float scale);
void TestReportPanels(SelfTestCounters& counters, float scale);
void TestReportDialogs(SelfTestCounters& counters, float scale);
void TestReportWizard(SelfTestCounters& counters, float scale);
void TestWiring(SelfTestCounters& counters, float scale);
// Needs a vexa compiler: without one it records a failed check and returns before it opens the
// designer test. Its project folder is named after the scale and cleared first, so leftovers of an
// earlier run don't count. When the dialog fails to open, or to open again, the remaining steps
// are left out.
void TestTheme(SelfTestCounters& counters, float scale);
void TestResources(SelfTestCounters& counters, float scale);

}  // namespace vx::selftest
