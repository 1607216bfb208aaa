// Main-window tests whose popups (lists, call tips, tooltips) must show:
// the offscreen driver makes no popup windows, so they live inside the main
// window. The mode is read once per process; ctest runs every case in a
// process of its own.
#pragma once

#include "tests/mainwin/mw_fixture.h"

namespace mwtest {

class InWindowPopupsTest : public MainWindowTest {
 protected:
  static void SetUpTestSuite() {
    SDL_SetEnvironmentVariable(SDL_GetEnvironment(), "VX_VIRTUAL", "1", true);
    MainWindowTest::SetUpTestSuite();
  }
  void SetUp() override {
    if (!vxHost_IsVirtual()) GTEST_SKIP() << "needs a process of its own (in-window popups)";
    MainWindowTest::SetUp();
  }
};

}  // namespace mwtest
