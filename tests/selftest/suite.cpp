/*
 * Holds the fixed table of self-tests and hands it out as a read-only span. Each row ties a
 * printable name and a flag to the procedure that runs the test, all of them declared in tests.h.
 * The table is a compile-time constant in an unnamed namespace, so other code reaches it through
 * the one accessor at the end and can't change it.
 */
#include "tests/selftest/selftest.h"
#include "tests/selftest/tests.h"

namespace vx::selftest {
namespace {

// The whole suite in running order; a test this build lacks has no
// procedure and fails the run instead of passing unseen.
constexpr SelfTestEntry kSuite[] = {
    {"TestMainWindow", true, TestMainWindow},
    {"TestConfig", false, TestConfig},
    {"TestBuffers", false, TestBuffers},
    {"TestTabs", true, TestTabs},
    {"TestMenu", true, TestMenu},
    {"TestHelp", true, TestHelp},
    {"TestSession", false, TestSession},
    {"TestFind", true, TestFind},
    {"TestBuild", false, TestBuild},
    {"TestDebugTab", true, TestDebugTab},
    {"TestDebug", false, TestDebug},
    {"TestDebugVars", false, TestDebugVars},
    {"TestDebugFail", false, TestDebugFail},
    {"TestIntel", false, TestIntel},
    {"TestPolish", false, TestPolish},
    {"TestInbox", false, TestInbox},
    {"TestScroll", true, TestScroll},
    {"TestStart", true, TestStart},
    {"TestTabMenu", true, TestTabMenu},
    {"TestExplorer", true, TestExplorer},
    {"TestDesigner", true, TestDesigner},
    {"TestPanels", true, TestPanels},
    {"TestReport", true, TestReport},
    {"TestReportPanels", true, TestReportPanels},
    {"TestReportDialogs", false, TestReportDialogs},
    {"TestReportWizard", false, TestReportWizard},
    {"TestWiring", false, TestWiring},
    {"TestItems", true, TestItems},
    {"TestPencil", false, TestPencil},
    {"TestLinks", false, TestLinks},
    {"TestFinish", false, TestFinish},
    {"TestTheme", true, TestTheme},
    {"TestColours", false, TestColours},
    {"TestResources", false, TestResources},
    {"TestLanguages", false, TestLanguages},
    {"TestBinding", true, TestBinding},
    {"TestKeys", false, TestKeys},
    {"TestParts", false, TestParts},
    {"TestSettings", true, TestSettings},
    {"TestProjectDialog", true, TestProjectDialog},
    {"TestOutputFloat", true, TestOutputFloat},
};
// Adding or dropping a row without changing this number stops the build, so a test can't vanish
// from the table by accident.
static_assert(std::size(kSuite) == 41);

}  // namespace

// The span points straight at the static table, so it stays valid for the life of the program and
// the caller owns nothing.
std::span<const SelfTestEntry> SelfTestSuite() { return kSuite; }

}  // namespace vx::selftest
