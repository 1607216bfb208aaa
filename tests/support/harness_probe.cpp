// A test program for the tests of the test programs' own main
// (tests/harness): a suite whose set-up fails when VX_PROBE_SETUP_FAILS is
// set, and a test that needs a program that is never installed.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/tools.h"

namespace harness_probe {

class FailingSetUp : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(std::getenv("VX_PROBE_SETUP_FAILS"), nullptr) << "set-up failed"; }
};

TEST_F(FailingSetUp, Runs) { SUCCEED(); }

TEST(MissingTool, SkipsForIt) {
  VX_SKIP_FOR_TOOL("/nonexistent/tool is not installed");
  SUCCEED();
}

}  // namespace harness_probe
