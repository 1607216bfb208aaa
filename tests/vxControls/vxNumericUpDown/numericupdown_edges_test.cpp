// NumericUpDown at its edges, through real SDL events: a decimal step
// repeated until it adds up (0.1 ten times shows 1.0), negative ranges,
// typed values out of range or without a number, and the ValueChanged
// report once per change.
#include <string>
#include <vector>

#include "../vxControl/control_fixture.h"
#include "base/text.h"
#include "vxControls/vxNumericUpDown/vxNumericUpDown.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace ctltest {
namespace numericupdown_edges_test {

std::vector<double> g_changes;
void OnChanged(VX_WIDGET*, double v) { g_changes.push_back(v); }

class NumericUpDownEdges : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    g_changes.clear();
    h = MakeHost(300, 120);
    other = vxTextBox_Create(vxHost_Root(h), 2, false);
    vxWidget_SetBounds(other, 10, 80, 100, 28);
    ud = vxNumericUpDown_Create(vxHost_Root(h), 1);
    vxWidget_SetBounds(ud, 10, 10, 120, 28);
    vxNumericUpDown_SetValueChangedCallback(ud, OnChanged);
    box = vxNumericUpDown_GetValueBox(ud);
    vxHost_Render(h, false);
  }
  std::string Text() { return vx::U8(vxTextBox_GetText(box)); }
  VX_HOST* h = nullptr;
  VX_WIDGET* ud = nullptr;
  VX_WIDGET* box = nullptr;
  VX_WIDGET* other = nullptr;
};

// Ten steps of 0.1 from 0 reach 1 exactly and show "1.0"; ten down come
// back to 0, shown "0.0", not a tiny negative.
TEST_F(NumericUpDownEdges, DecimalStepsAddUpExactly) {
  vxNumericUpDown_SetDecimalPlaces(ud, 1);
  vxNumericUpDown_SetIncrement(ud, 0.1);
  vxNumericUpDown_SetValue(ud, 0);
  vxHost_SetFocus(h, box);
  for (int i = 0; i < 10; ++i) Press(h, SDLK_UP);
  EXPECT_EQ(vxNumericUpDown_GetValue(ud), 1.0);
  EXPECT_EQ(Text(), "1.0");
  ASSERT_EQ(g_changes.size(), 10u);
  for (size_t i = 0; i < g_changes.size(); ++i) EXPECT_EQ(g_changes[i], static_cast<double>(i + 1) / 10) << i;
  for (int i = 0; i < 10; ++i) Press(h, SDLK_DOWN);
  EXPECT_EQ(vxNumericUpDown_GetValue(ud), 0.0);
  EXPECT_EQ(Text(), "0.0");
  // Two places: 0.01 a hundred times is 1.00.
  vxNumericUpDown_SetDecimalPlaces(ud, 2);
  vxNumericUpDown_SetIncrement(ud, 0.01);
  for (int i = 0; i < 100; ++i) Press(h, SDLK_UP);
  EXPECT_EQ(vxNumericUpDown_GetValue(ud), 1.0);
  EXPECT_EQ(Text(), "1.00");
}

// A range below zero: steps stop at the minimum, a typed value is read,
// rounded and clamped when the box is left or Enter is pressed.
TEST_F(NumericUpDownEdges, NegativeRangeAndTypedValues) {
  vxNumericUpDown_SetRange(ud, -5, -1);
  vxNumericUpDown_SetIncrement(ud, 2);
  EXPECT_EQ(vxNumericUpDown_GetValue(ud), -1);  // 0 moved into the range
  EXPECT_EQ(Text(), "-1");
  vxHost_SetFocus(h, box);
  g_changes.clear();
  Press(h, SDLK_DOWN);
  Press(h, SDLK_DOWN);
  Press(h, SDLK_DOWN);
  EXPECT_EQ(g_changes, (std::vector<double>{-3, -5}));
  EXPECT_EQ(Text(), "-5");
  struct Case {
    const char* typed;
    const char* shown;
    double value;
  } cases[] = {
      {"-3", "-3", -3},   // in range
      {"-99", "-5", -5},  // below the minimum
      {"7", "-1", -1},    // above the maximum
      {"-", "-1", -1},    // a lone minus reads as 0, clamped to the maximum
      {"", "-1", -1},     // an empty box reads as 0 as well
      {"-2.6", "-5", -5}, // no decimal places: the point is refused, -26 is clamped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    vxNumericUpDown_SetValue(ud, -4);
    vxHost_SetFocus(h, box);
    Press(h, SDLK_A, SDL_KMOD_LCTRL);
    Press(h, SDLK_DELETE);
    TypeFast(h, c.typed);
    g_changes.clear();
    Press(h, SDLK_RETURN);
    EXPECT_EQ(vxNumericUpDown_GetValue(ud), c.value);
    EXPECT_EQ(Text(), c.shown);
    if (c.value == -4)
      EXPECT_TRUE(g_changes.empty());
    else
      EXPECT_EQ(g_changes, (std::vector<double>{c.value}));
    // Leaving the box after Enter reports nothing more.
    vxHost_SetFocus(h, other);
    EXPECT_EQ(g_changes.size(), c.value == -4 ? 0u : 1u);
  }
}

}  // namespace numericupdown_edges_test
}  // namespace ctltest
