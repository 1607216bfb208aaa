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
    {"TestMenu", true, nullptr},
    {"TestHelp", true, nullptr},
    {"TestSession", false, TestSession},
    {"TestFind", true, nullptr},
    {"TestBuild", false, TestBuild},
    {"TestDebugTab", true, TestDebugTab},
    {"TestDebug", false, TestDebug},
    {"TestDebugVars", false, TestDebugVars},
    {"TestDebugFail", false, TestDebugFail},
    {"TestIntel", false, TestIntel},
    {"TestPolish", false, TestPolish},
    {"TestInbox", false, nullptr},
    {"TestScroll", true, nullptr},
    {"TestStart", true, nullptr},
    {"TestTabMenu", true, nullptr},
    {"TestExplorer", true, nullptr},
    {"TestDesigner", true, nullptr},
    {"TestPanels", true, nullptr},
    {"TestReport", true, nullptr},
    {"TestReportPanels", true, nullptr},
    {"TestReportDialogs", false, nullptr},
    {"TestReportWizard", false, nullptr},
    {"TestWiring", false, nullptr},
    {"TestItems", true, nullptr},
    {"TestPencil", false, nullptr},
    {"TestLinks", false, nullptr},
    {"TestFinish", false, nullptr},
    {"TestTheme", true, nullptr},
    {"TestColours", false, nullptr},
    {"TestResources", false, nullptr},
    {"TestLanguages", false, nullptr},
    {"TestBinding", true, nullptr},
    {"TestKeys", false, TestKeys},
    {"TestParts", false, nullptr},
    {"TestSettings", true, nullptr},
    {"TestProjectDialog", true, nullptr},
    {"TestOutputFloat", true, TestOutputFloat},
};
static_assert(std::size(kSuite) == 41);

}  // namespace

std::span<const SelfTestEntry> SelfTestSuite() { return kSuite; }

}  // namespace vx::selftest
