// NumericUpDown through real SDL events: range and rounding, the buttons
// with their auto-repeat, the wheel remainder, typed values as the starting
// point of a step and their commit, keys (also after typing at full speed),
// read-only and disabled controls, a decimal step repeated until it adds
// up, negative ranges with typed values out of range or without a number,
// the layout's edge cases and screenshots in both themes.
#include <string>
#include <vector>

#include "../vxControl/control_fixture.h"
#include "base/text.h"
#include "vxControls/vxNumericUpDown/vxNumericUpDown.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace ctltest {
namespace numericupdown_test {

std::vector<double> g_changes;
void OnChanged(VX_WIDGET*, double v) { g_changes.push_back(v); }

class NumericUpDowns : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    g_changes.clear();
    h = MakeHost(300, 120);
    other = vxTextBox_Create(vxHost_Root(h), 2, false);
    vxWidget_SetBounds(other, 10, 80, 100, 28);
    ud = vxNumericUpDown_Create(vxHost_Root(h), 1);
    vxWidget_SetBounds(ud, 10, 10, 100, 28);
    vxNumericUpDown_SetValueChangedCallback(ud, OnChanged);
    box = vxNumericUpDown_GetValueBox(ud);
    vxHost_Render(h, false);
  }
  NumericUpDownState* St() { return static_cast<NumericUpDownState*>(ud->state); }
  std::string Text() { return vx::U8(vxTextBox_GetText(box)); }
  // Ctrl+A, then the text at full speed.
  void Retype(const std::string& text) {
    Press(h, SDLK_A, SDL_KMOD_CTRL);
    TypeFast(h, text);
  }
  void Type(const char* text) { Send(h, sdltest::TextEvent(h->windowId, text)); }
  void Wheel(float dy) {
    SDL_Event e{};
    e.type = SDL_EVENT_MOUSE_WHEEL;
    e.wheel.windowID = h->windowId;
    e.wheel.y = dy;
    e.wheel.mouse_x = 60;
    e.wheel.mouse_y = 24;
    Send(h, e);
  }
  // The buttons in window coordinates.
  static constexpr float kDownX = 24, kUpX = 96, kY = 24;
  VX_HOST* h = nullptr;
  VX_WIDGET* ud = nullptr;
  VX_WIDGET* box = nullptr;
  VX_WIDGET* other = nullptr;
};

TEST_F(NumericUpDowns, RangeAndRoundingHalfAwayFromZero) {
  vxNumericUpDown_SetRange(ud, 10, 2);
  EXPECT_EQ(St()->Min, 2);
  EXPECT_EQ(St()->Max, 10);
  EXPECT_EQ(vxNumericUpDown_GetValue(ud), 2);
  EXPECT_EQ(Text(), "2");
  vxNumericUpDown_SetRange(ud, -100, 100);
  vxNumericUpDown_SetDecimalPlaces(ud, 2);
  const struct {
    double in, out;
    const char* shown;
  } cases[] = {{0.125, 0.13, "0.13"}, {-0.125, -0.13, "-0.13"}, {1.005, 1.0, "1.00"}, {250, 100, "100.00"}};
  for (const auto& c : cases) {
    vxNumericUpDown_SetValue(ud, c.in);
    EXPECT_DOUBLE_EQ(vxNumericUpDown_GetValue(ud), c.out) << c.in;
    EXPECT_EQ(Text(), c.shown) << c.in;
  }
  vxNumericUpDown_SetValue(ud, 2.5);
  vxNumericUpDown_SetDecimalPlaces(ud, -3);
  EXPECT_EQ(vxNumericUpDown_GetDecimalPlaces(ud), 0);
  EXPECT_EQ(vxNumericUpDown_GetValue(ud), 3);
  vxNumericUpDown_SetIncrement(ud, -4);
  EXPECT_EQ(vxNumericUpDown_GetIncrement(ud), 4);
  EXPECT_TRUE(g_changes.empty());  // programmatic changes never report
}

TEST_F(NumericUpDowns, ButtonsStepAndStopAtTheEnds) {
  vxNumericUpDown_SetRange(ud, 0, 2);
  Click(h, kUpX, kY);
  Click(h, kUpX, kY);
  EXPECT_EQ(vxNumericUpDown_GetValue(ud), 2);
  EXPECT_EQ(g_changes, (std::vector<double>{1, 2}));
  // At Max a press changes nothing and starts no repeat.
  Down(h, kUpX, kY);
  EXPECT_FALSE(vxWidget_HasTimer(ud, kNumericUpDownRepeatTimerId));
  Up(h, kUpX, kY);
  EXPECT_EQ(g_changes.size(), 2u);
  Click(h, kDownX, kY);
  EXPECT_EQ(vxNumericUpDown_GetValue(ud), 1);
  EXPECT_EQ(vxHost_Focus(h), box);
}

TEST_F(NumericUpDowns, HeldButtonRepeatsAndPausesOffTheButton) {
  vxNumericUpDown_SetAutoRepeat(ud, 100, 20);
  Down(h, kUpX, kY);
  EXPECT_EQ(vxNumericUpDown_GetValue(ud), 1);
  EXPECT_TRUE(vxWidget_HasTimer(ud, kNumericUpDownRepeatTimerId));
  ASSERT_TRUE(PumpUntil(h, [&] { return vxNumericUpDown_GetValue(ud) >= 4; }));
  MoveTo(h, 60, kY);  // off the button: the repeat pauses
  EXPECT_FALSE(vxWidget_HasTimer(ud, kNumericUpDownRepeatTimerId));
  const double paused = vxNumericUpDown_GetValue(ud);
  PumpFor(h, 150);
  EXPECT_EQ(vxNumericUpDown_GetValue(ud), paused);
  MoveTo(h, kUpX, kY);
  ASSERT_TRUE(PumpUntil(h, [&] { return vxNumericUpDown_GetValue(ud) > paused; }));
  Up(h, kUpX, kY);
  EXPECT_FALSE(vxWidget_HasTimer(ud, kNumericUpDownRepeatTimerId));
  // Without a delay a held button steps once.
  vxNumericUpDown_SetAutoRepeat(ud, 0, 60);
  const double before = vxNumericUpDown_GetValue(ud);
  Down(h, kUpX, kY);
  PumpFor(h, 150);
  Up(h, kUpX, kY);
  EXPECT_EQ(vxNumericUpDown_GetValue(ud), before + 1);
}

TEST_F(NumericUpDowns, WheelKeepsItsRemainder) {
  Wheel(0.5f);
  EXPECT_EQ(vxNumericUpDown_GetValue(ud), 0);
  Wheel(0.5f);
  EXPECT_EQ(vxNumericUpDown_GetValue(ud), 1);
  Wheel(-0.3f);
  EXPECT_EQ(vxNumericUpDown_GetValue(ud), 1);
  Wheel(-2.0f);
  EXPECT_EQ(vxNumericUpDown_GetValue(ud), -1);
}

TEST_F(NumericUpDowns, TypedValuesStepAndCommit) {
  vxNumericUpDown_SetValue(ud, 10);
  vxNumericUpDown_SetRange(ud, 0, 100);
  vxHost_SetFocus(h, ud);
  EXPECT_EQ(vxHost_Focus(h), box);
  vxTextBox_SelectAll(box);
  Type("50");
  Click(h, kUpX, kY);
  EXPECT_EQ(vxNumericUpDown_GetValue(ud), 51);
  EXPECT_EQ(g_changes, (std::vector<double>{51}));
  vxTextBox_SelectAll(box);
  Type("40");
  vxHost_SetFocus(h, other);
  EXPECT_EQ(g_changes, (std::vector<double>{51, 40}));
  vxHost_SetFocus(h, box);
  vxTextBox_SelectAll(box);
  Type("999");
  Press(h, SDLK_RETURN);
  EXPECT_EQ(vxNumericUpDown_GetValue(ud), 100);
  EXPECT_EQ(Text(), "100");
}

TEST_F(NumericUpDowns, KeysStepAndOthersReachTheBox) {
  vxHost_SetFocus(h, box);
  const struct {
    SDL_Keycode key;
    double value;
  } keys[] = {{SDLK_UP, 1}, {SDLK_PAGEUP, 11}, {SDLK_DOWN, 10}, {SDLK_PAGEDOWN, 0}};
  for (const auto& k : keys) {
    Press(h, k.key);
    EXPECT_EQ(vxNumericUpDown_GetValue(ud), k.value) << k.key;
  }
  vxNumericUpDown_SetValue(ud, 123);
  vxTextBox_SetSel(box, 1, 1);
  Press(h, SDLK_HOME);
  EXPECT_EQ(vxTextBox_GetCaretPos(box), 0);
  Press(h, SDLK_END);
  EXPECT_EQ(vxTextBox_GetCaretPos(box), 3);
  // Read-only stops typing, not stepping.
  vxNumericUpDown_SetReadOnly(ud, true);
  Type("9");
  EXPECT_EQ(Text(), "123");
  Press(h, SDLK_UP);
  EXPECT_EQ(vxNumericUpDown_GetValue(ud), 124);
  Click(h, kUpX, kY);
  EXPECT_EQ(vxNumericUpDown_GetValue(ud), 125);
}

TEST_F(NumericUpDowns, DisabledIgnoresButtonsAndWheel) {
  vxWidget_SetEnabled(ud, false);
  vxHost_Render(h, false);
  Click(h, kUpX, kY);
  Wheel(3);
  EXPECT_EQ(vxNumericUpDown_GetValue(ud), 0);
  EXPECT_EQ(PixelAt(h, 10 + 50, 10 + 3), St()->Colors.ValueBackColorDisabled | 0xFF000000u);
  EXPECT_EQ(PixelAt(h, 10 + 14, 10 + 14), St()->Colors.GlyphColorDisabled | 0xFF000000u);
}

TEST_F(NumericUpDowns, LayoutEdgesAndThemeShape) {
  vxWidget_SetBounds(ud, 10, 10, 50, 28);
  vxHost_Render(h, false);
  EXPECT_FALSE(box->visible);  // two buttons leave no value area
  vxWidget_SetBounds(ud, 10, 10, 100, 28);
  vxHost_Render(h, false);
  EXPECT_TRUE(box->visible);
  EXPECT_EQ(box->x, 29);
  EXPECT_EQ(box->width, 42);
  vxNumericUpDown_SetCornerRadius(ud, 0);
  const VXTHEME_COLORS light = vxTheme_Light();
  vxTheme_SetCurrent(&light);
  EXPECT_EQ(vxNumericUpDown_GetCornerRadius(ud), 0);
}

TEST_F(NumericUpDowns, ScreenshotsInBothThemes) {
  vxNumericUpDown_SetDecimalPlaces(ud, 2);
  vxNumericUpDown_SetValue(ud, 12.5);
  VX_WIDGET* low = vxNumericUpDown_Create(vxHost_Root(h), 3);
  vxWidget_SetBounds(low, 130, 10, 120, 32);
  vxNumericUpDown_SetRange(low, 0, 10);
  MoveTo(h, 130 + 110, 26);  // hot increment button; decrement at Min
  vxHost_Render(h, false);
  Shot(h, "numericupdown_dark");
  const VXTHEME_COLORS light = vxTheme_Light();
  vxTheme_SetCurrent(&light);
  vxHost_Render(h, false);
  VXNUMERICUPDOWN_COLORS c{};
  vxNumericUpDown_GetColors(ud, &c);
  EXPECT_EQ(c.ValueBackColor, light.Surface);
  EXPECT_EQ(PixelAt(h, 10 + 50, 10 + 3), light.Surface | 0xFF000000u);
  Shot(h, "numericupdown_light");
}

// From the keyboard at full speed, between -5 and 20 with two places: a typed
// decimal is the start of each step, the keys stop at the limits, and values
// beyond them commit as the limit on Enter and on leaving the field.
TEST_F(NumericUpDowns, KeysStepFromTheTypedValueAndStopAtTheLimits) {
  vxNumericUpDown_SetRange(ud, -5, 20);
  vxNumericUpDown_SetDecimalPlaces(ud, 2);
  vxNumericUpDown_SetValue(ud, 1.5);
  vxHost_SetFocus(h, ud);
  ASSERT_EQ(vxHost_Focus(h), box);
  Retype("12.34");
  EXPECT_EQ(vxNumericUpDown_GetValue(ud), 1.5);  // typed, not yet committed
  EXPECT_TRUE(g_changes.empty());
  struct Step {
    SDL_Keycode key;
    double value;
    const char* text;
  } steps[] = {{SDLK_UP, 13.34, "13.34"},    {SDLK_PAGEUP, 20, "20.00"}, {SDLK_PAGEUP, 20, "20.00"},
               {SDLK_DOWN, 19, "19.00"},     {SDLK_PAGEDOWN, 9, "9.00"}, {SDLK_PAGEDOWN, -1, "-1.00"},
               {SDLK_PAGEDOWN, -5, "-5.00"}, {SDLK_DOWN, -5, "-5.00"}};
  for (const Step& st : steps) {
    Press(h, st.key);
    EXPECT_DOUBLE_EQ(vxNumericUpDown_GetValue(ud), st.value) << SDL_GetKeyName(st.key);
    EXPECT_EQ(Text(), st.text) << SDL_GetKeyName(st.key);
  }
  // One change per step that moved, none at a limit.
  EXPECT_EQ(g_changes, (std::vector<double>{13.34, 20, 19, 9, -1, -5}));
  g_changes.clear();
  Retype(".75");
  Press(h, SDLK_DOWN);
  EXPECT_DOUBLE_EQ(vxNumericUpDown_GetValue(ud), -0.25);
  Retype("99\n");
  EXPECT_DOUBLE_EQ(vxNumericUpDown_GetValue(ud), 20);
  EXPECT_EQ(Text(), "20.00");
  Retype("-8.5");
  vxHost_SetFocus(h, other);
  EXPECT_DOUBLE_EQ(vxNumericUpDown_GetValue(ud), -5);
  EXPECT_EQ(Text(), "-5.00");
  // The same limit again changes nothing.
  vxHost_SetFocus(h, ud);
  Retype("-70\n");
  EXPECT_EQ(g_changes, (std::vector<double>{-0.25, 20, -5}));
}

// Ten steps of 0.1 from 0 reach 1 exactly and show "1.0"; ten down come
// back to 0, shown "0.0", not a tiny negative.
TEST_F(NumericUpDowns, DecimalStepsAddUpExactly) {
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
TEST_F(NumericUpDowns, NegativeRangeAndTypedValues) {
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

// A step of half the last place: each press moves on, as the decimals of
// the sum read (0.3 + 0.05 is 0.35, rounded to 0.4), never sticking where
// the binary sum lies a hair below the half.
TEST_F(NumericUpDowns, HalfPlaceStepsNeverStick) {
  vxNumericUpDown_SetRange(ud, -1, 1);
  struct Case {
    int32_t places;
    double increment;
    SDL_Keycode key;
    std::vector<double> reported;
  } cases[] = {
      {1, 0.05, SDLK_UP, {0.1, 0.2, 0.3, 0.4, 0.5, 0.6}},
      {1, 0.05, SDLK_DOWN, {-0.1, -0.2, -0.3, -0.4, -0.5, -0.6}},
      {2, 0.005, SDLK_UP, {0.01, 0.02, 0.03, 0.04, 0.05, 0.06}},
  };
  vxHost_SetFocus(h, box);
  for (const Case& c : cases) {
    vxNumericUpDown_SetDecimalPlaces(ud, c.places);
    vxNumericUpDown_SetIncrement(ud, c.increment);
    vxNumericUpDown_SetValue(ud, 0);
    g_changes.clear();
    for (size_t i = 0; i < c.reported.size(); ++i) Press(h, c.key);
    ASSERT_EQ(g_changes.size(), c.reported.size()) << c.increment;
    for (size_t i = 0; i < g_changes.size(); ++i) EXPECT_DOUBLE_EQ(g_changes[i], c.reported[i]) << c.increment << " " << i;
  }
}

// Tabbing into the control selects its number, so typing replaces it; a
// click into the number places the caret there instead, so typing goes in
// at the click.
TEST_F(NumericUpDowns, TabSelectsTheNumberAClickPlacesTheCaret) {
  vxNumericUpDown_SetValue(ud, 123);
  vxHost_SetFocus(h, other);
  Press(h, SDLK_TAB);
  ASSERT_EQ(vxHost_Focus(h), box);
  int32_t a = 0, b = 0;
  vxTextBox_GetSel(box, &a, &b);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 3);
  TypeFast(h, "7");
  EXPECT_EQ(Text(), "7");
  Press(h, SDLK_RETURN);
  EXPECT_EQ(vxNumericUpDown_GetValue(ud), 7);
  vxNumericUpDown_SetValue(ud, 123);
  vxHost_SetFocus(h, other);
  Click(h, 60, kY);  // the middle of the centred number
  ASSERT_EQ(vxHost_Focus(h), box);
  vxTextBox_GetSel(box, &a, &b);
  EXPECT_EQ(a, b);
  EXPECT_GT(a, 0);
  EXPECT_LT(a, 3);
  TypeFast(h, "0");
  EXPECT_EQ(Text().size(), 4u);
  EXPECT_EQ(g_changes, (std::vector<double>{7}));
}

}  // namespace numericupdown_test
}  // namespace ctltest
