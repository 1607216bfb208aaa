// Tests that need a program skip where it is not installed. Every program
// the tests use is one the bootstrap installs, so in a run that set the
// machine up first (scripts/test.sh says so with VXEDIT_TOOLS_INSTALLED=1) a
// missing one is a broken set-up, and the test fails instead of passing as
// skipped.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace vxtest {

inline bool ToolsInstalled() {
  const char* value = std::getenv("VXEDIT_TOOLS_INSTALLED");
  return value && *value && std::strcmp(value, "0") != 0;
}

}  // namespace vxtest

// Ends the running test for want of a program: skipped, or failed after the
// bootstrap. WHY says which program is missing.
#define VX_SKIP_FOR_TOOL(why)                                                 \
  do {                                                                        \
    if (::vxtest::ToolsInstalled()) {                                         \
      FAIL() << why << ", though the bootstrap installs it";                  \
    } else {                                                                  \
      GTEST_SKIP() << why;                                                    \
    }                                                                         \
  } while (0)
