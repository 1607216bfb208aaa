// Shared helpers of the mask tests: compile a mask, run a script of edits.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vxControls/vxMask/vxMask.h"

namespace masktest {

inline VXMASK Compiled(int32_t kind, std::u16string_view pattern) {
  VXMASK m;
  EXPECT_TRUE(vxMask_Compile(&m, kind, pattern));
  return m;
}

inline constexpr int32_t kAtCaret = -1;  // selection collapsed at the caret of the step before

struct Step {
  int32_t start;  // kAtCaret: the current caret
  int32_t end;    // kAtCaret: same as start
  const char* text;
  int32_t kind;
  bool accepted;
  const char* display;  // after the step (unchanged when refused)
  int32_t caret;        // -1: not checked
  int32_t reason;
};

// Runs the steps from `display`, checking each; returns the final display.
inline std::string RunSteps(const VXMASK& mask, std::string display, int32_t caret, const std::vector<Step>& steps,
                            const std::string& what) {
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    int32_t a = s.start == kAtCaret ? caret : s.start;
    int32_t b = s.end == kAtCaret ? a : s.end;
    std::string next = display;
    int32_t nextCaret = caret, reason = -7;
    bool ok = vxMask_Edit(mask, display, a, b, s.text, s.kind, &next, &nextCaret, &reason);
    SCOPED_TRACE(what + " step " + std::to_string(i) + " text '" + s.text + "'");
    EXPECT_EQ(ok, s.accepted);
    EXPECT_EQ(next, s.display);
    if (s.caret >= 0) {
      EXPECT_EQ(nextCaret, s.caret);
    }
    EXPECT_EQ(reason, s.reason);
    if (!ok) {
      EXPECT_EQ(next, display) << "a refused edit leaves the display";
      EXPECT_EQ(nextCaret, caret) << "a refused edit leaves the caret";
    }
    display = next;
    caret = nextCaret;
  }
  return display;
}

}  // namespace masktest
