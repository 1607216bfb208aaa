// NumericUpDown filled in from the keyboard at full speed: typed decimals as
// the start of a step, the arrow and page keys stopping at the limits, and
// values beyond the limits committed by Enter and by leaving the field.
#include <string>
#include <vector>

#include "../vxControl/control_fixture.h"
#include "base/text.h"
#include "vxControls/vxNumericUpDown/vxNumericUpDown.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace ctltest {
namespace numericupdown_journey_test {

std::vector<double> g_changes;
void OnChanged(VX_WIDGET*, double v) { g_changes.push_back(v); }

class NumericUpDownJourney : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    g_changes.clear();
    h = MakeHost(300, 120);
    ud = vxNumericUpDown_Create(vxHost_Root(h), 1);
    vxWidget_SetBounds(ud, 10, 10, 120, 28);
    other = vxTextBox_Create(vxHost_Root(h), 2, false);
    vxWidget_SetBounds(other, 10, 80, 100, 28);
    vxNumericUpDown_SetValueChangedCallback(ud, OnChanged);
    box = vxNumericUpDown_GetValueBox(ud);
    vxNumericUpDown_SetRange(ud, -5, 20);
    vxNumericUpDown_SetDecimalPlaces(ud, 2);
    vxNumericUpDown_SetValue(ud, 1.5);
    vxHost_Render(h, false);
    vxHost_SetFocus(h, ud);
  }
  std::string Text() { return vx::U8(vxTextBox_GetText(box)); }
  // Ctrl+A, then the text at full speed.
  void Retype(const std::string& text) {
    SDL_SetModState(SDL_KMOD_LCTRL);
    Press(h, SDLK_A, SDL_KMOD_LCTRL);
    SDL_SetModState(SDL_KMOD_NONE);
    TypeFast(h, text);
  }
  VX_HOST* h = nullptr;
  VX_WIDGET* ud = nullptr;
  VX_WIDGET* box = nullptr;
  VX_WIDGET* other = nullptr;
};

using Changes = std::vector<double>;

TEST_F(NumericUpDownJourney, KeysStepFromTheTypedValueAndStopAtTheLimits) {
  ASSERT_EQ(vxHost_Focus(h), box);
  Retype("12.34");
  EXPECT_EQ(vxNumericUpDown_GetValue(ud), 1.5);  // typed, not yet committed
  EXPECT_TRUE(g_changes.empty());
  struct Step {
    SDL_Keycode key;
    double value;
    const char* text;
  } steps[] = {{SDLK_UP, 13.34, "13.34"},     {SDLK_PAGEUP, 20, "20.00"},  {SDLK_PAGEUP, 20, "20.00"},
               {SDLK_DOWN, 19, "19.00"},      {SDLK_PAGEDOWN, 9, "9.00"},  {SDLK_PAGEDOWN, -1, "-1.00"},
               {SDLK_PAGEDOWN, -5, "-5.00"},  {SDLK_DOWN, -5, "-5.00"}};
  for (const Step& st : steps) {
    Press(h, st.key);
    EXPECT_DOUBLE_EQ(vxNumericUpDown_GetValue(ud), st.value) << SDL_GetKeyName(st.key);
    EXPECT_EQ(Text(), st.text) << SDL_GetKeyName(st.key);
  }
  // One change per step that moved, none at a limit.
  EXPECT_EQ(g_changes, (Changes{13.34, 20, 19, 9, -1, -5}));
  // A typed decimal without its leading zero is the start of the next step.
  g_changes.clear();
  Retype(".75");
  Press(h, SDLK_DOWN);
  EXPECT_DOUBLE_EQ(vxNumericUpDown_GetValue(ud), -0.25);
  EXPECT_EQ(g_changes, (Changes{-0.25}));
}

TEST_F(NumericUpDownJourney, ValuesBeyondTheLimitsCommitAsTheLimit) {
  Retype("99\n");
  EXPECT_DOUBLE_EQ(vxNumericUpDown_GetValue(ud), 20);
  EXPECT_EQ(Text(), "20.00");
  EXPECT_EQ(g_changes, (Changes{20}));
  // Typed below the minimum and left for another field.
  Retype("-8.5");
  vxHost_SetFocus(h, other);
  EXPECT_DOUBLE_EQ(vxNumericUpDown_GetValue(ud), -5);
  EXPECT_EQ(Text(), "-5.00");
  EXPECT_EQ(g_changes, (Changes{20, -5}));
  // The same limit again changes nothing.
  vxHost_SetFocus(h, ud);
  Retype("-70\n");
  EXPECT_EQ(g_changes, (Changes{20, -5}));
}

}  // namespace numericupdown_journey_test
}  // namespace ctltest
