// The main of every test program: GoogleTest's own, with one listener more.
//
// When a suite's SetUpTestSuite (or a global environment's SetUp) fails,
// GoogleTest does not run the suite's tests but reports each as skipped, and
// CTest counts a skipped test as not failed. A set-up that failed is a
// failure, so each of those tests gets one: it then fails in CTest as in the
// summary. A test is skipped only when it says so itself (GTEST_SKIP).
#include <gtest/gtest.h>

namespace {

class SetUpFailureFailsTests : public ::testing::EmptyTestEventListener {
  // Failures may be raised here (not in OnTestPartResult): GoogleTest holds
  // the test as current while its listeners hear that it starts.
  void OnTestStart(const ::testing::TestInfo& test) override {
    const ::testing::UnitTest* unit = ::testing::UnitTest::GetInstance();
    if (unit->ad_hoc_test_result().Failed())
      ADD_FAILURE() << "the test program's set-up failed, so " << test.name() << " did not run";
    else if (const ::testing::TestSuite* suite = unit->current_test_suite();
             suite && suite->ad_hoc_test_result().Failed())
      ADD_FAILURE() << "the set-up of " << suite->name() << " failed, so " << test.name() << " did not run";
  }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // After the result printer, which then shows the failure with the test.
  ::testing::UnitTest::GetInstance()->listeners().Append(new SetUpFailureFailsTests);
  return RUN_ALL_TESTS();
}
