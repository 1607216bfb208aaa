// The test programs' own main and their registration in CTest, which counts
// a test whose output says "[  SKIPPED ]" as skipped, whatever its exit
// code: a suite whose set-up failed must fail its tests, and a skip for want
// of a program the bootstrap installs must fail once the bootstrap ran.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace harness_test {

struct ProbeRun {
  int code = -1;
  std::string out;
};

ProbeRun Probe(const std::string& env, const std::string& filter) {
  ProbeRun r;
  const std::string command = "env " + env + " '" + std::string(HARNESS_PROBE) + "' --gtest_filter=" + filter + " 2>&1";
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return r;
}

constexpr const char* kSkipMark = "[  SKIPPED ]";

bool SaysSkipped(const ProbeRun& r) { return r.out.find(kSkipMark) != std::string::npos; }

// The probe's output for a failure message, without the mark: CTest would
// count this test itself as skipped when its output has it.
std::string Shown(const ProbeRun& r) {
  std::string text = r.out;
  for (size_t at = 0; (at = text.find(kSkipMark, at)) != std::string::npos;) text.replace(at, 12, "[ (skipped) ]");
  return text;
}

TEST(TestMain, ASuiteWhoseSetUpFailedFailsItsTests) {
  const ProbeRun failed = Probe("VX_PROBE_SETUP_FAILS=1", "FailingSetUp.Runs");
  EXPECT_NE(failed.code, 0) << Shown(failed);
  EXPECT_FALSE(SaysSkipped(failed)) << Shown(failed);
  EXPECT_NE(failed.out.find("set-up failed"), std::string::npos) << Shown(failed);
  EXPECT_NE(failed.out.find("[  FAILED  ] FailingSetUp.Runs"), std::string::npos) << Shown(failed);
  const ProbeRun passed = Probe("-u VX_PROBE_SETUP_FAILS", "FailingSetUp.Runs");
  EXPECT_EQ(passed.code, 0) << Shown(passed);
  EXPECT_NE(passed.out.find("[       OK ] FailingSetUp.Runs"), std::string::npos) << Shown(passed);
}

TEST(TestMain, AMissingToolSkipsUnlessTheBootstrapRan) {
  const ProbeRun skipped = Probe("-u VXEDIT_TOOLS_INSTALLED", "MissingTool.SkipsForIt");
  EXPECT_EQ(skipped.code, 0) << Shown(skipped);
  EXPECT_TRUE(SaysSkipped(skipped)) << Shown(skipped);
  const ProbeRun failed = Probe("VXEDIT_TOOLS_INSTALLED=1", "MissingTool.SkipsForIt");
  EXPECT_NE(failed.code, 0) << Shown(failed);
  EXPECT_FALSE(SaysSkipped(failed)) << Shown(failed);
  EXPECT_NE(failed.out.find("/nonexistent/tool is not installed, though the bootstrap installs it"), std::string::npos)
      << Shown(failed);
}

}  // namespace harness_test
