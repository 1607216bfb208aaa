// TimePicker through real SDL events: the model's clamps, segment typing
// with the time-out, steps, AM/PM letters, clipboard, keys that go on to the
// host, clicks on segments, the spin buttons with auto-repeat, the wheel,
// the drop-down panel with Now and OK, and screenshots in both themes.
#include <string>
#include <vector>

#include "../vxControl/control_fixture.h"
#include "vxControls/vxHost/vxImage.h"
#include "vxControls/vxHost/vxVirtual.h"
#include "vxControls/vxTimePicker/vxTimePicker.h"

namespace ctltest {
namespace timepicker_test {

// Reports of time changes and of the drop-down opening or closing go into one log, so a test can
// check their order and also that nothing was reported. Most tests give the picker focus, set a
// time from code, which is not reported, and then send keys or mouse events through the host.
// Positions of segments and buttons come from the picker's own layout and its fixed width of 170.
// The log is shared by the whole file and emptied in SetUp.
std::vector<std::string> g_log;

std::string Hms(const VXTIME& t) {
  if (t.Hour < 0) return "empty";
  char buf[24];
  SDL_snprintf(buf, sizeof buf, "%02d:%02d:%02d.%03d", t.Hour, t.Minute, t.Second, t.Millisecond);
  return buf;
}
void OnChanged(VX_WIDGET*, const VXTIME* t, bool) { g_log.push_back("time " + Hms(*t)); }
void OnDrop(VX_WIDGET*, bool open) { g_log.push_back(open ? "open" : "close"); }

class TimePickers : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    g_log.clear();
    // Kept because the result decides whether DropDownPanel can run: it clicks on the popup
    // through the host's own window.
    popups_ = UseInWindowPopups();
    vxVirtual_InitModule();
  }
  // The click positions further down are worked out from this width of 170 and height of 30, so a
  // change here has to be carried over to them.
  VX_WIDGET* Make(VX_HOST* h, const char16_t* format, int32_t x = 20, int32_t y = 20) {
    VX_WIDGET* tp = vxTimePicker_Create(vxHost_Root(h), 6);
    vxTimePicker_SetFormat(tp, format);
    vxWidget_SetBounds(tp, x, y, 170, 30);
    vxTimePicker_SetTimeChangedCallback(tp, OnChanged);
    vxTimePicker_SetDropDownCallback(tp, OnDrop);
    return tp;
  }
  static VXTIMEPICKER_STATE* S(VX_WIDGET* tp) { return static_cast<VXTIMEPICKER_STATE*>(tp->state); }
  static std::string Time(VX_WIDGET* tp) { return Hms(vxTimePicker_GetTimeValue(tp)); }
  // SDL key codes of digits and lower-case letters equal their ASCII codes, which makes the cast
  // valid. Capitals and shifted signs would not work.
  void Type(VX_HOST* h, const char* keys) {
    for (const char* k = keys; *k; ++k) Press(h, static_cast<SDL_Keycode>(*k));
  }
  bool popups_ = false;
};

TEST_F(TimePickers, ModelClamps) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* tp = Make(h, u"HH:mm");
  vxTimePicker_SetAllowEmpty(tp, false);
  vxTimePicker_SetTimeParts(tp, 25, 0, 0);
  // An invalid time leaves the picker empty even though AllowEmpty is off: the setting does not
  // make up a value.
  EXPECT_EQ(Time(tp), "empty");
  vxTimePicker_SetMinTime(tp, 10, 0, 0);
  vxTimePicker_SetMaxTime(tp, 8, 0, 0);
  vxTimePicker_SetTimeParts(tp, 12, 0, 0);
  // With the bounds crossed, 12:00 ends at 10:00, so MinTime wins. The bounds are not exchanged as
  // in the panel.
  EXPECT_EQ(Time(tp), "10:00:00.000");
  vxTimePicker_SetMinTime(tp, -1, 0, 0);
  // Hour 99 takes the upper bound away. The 10:30:45 below could not stand with MaxTime still at
  // 08:00.
  vxTimePicker_SetMaxTime(tp, 99, 0, 0);
  vxTimePicker_SetTimeParts(tp, 10, 30, 45);
  EXPECT_EQ(Time(tp), "10:30:45.000");  // the pattern's precision is not applied
  vxTimePicker_SetStep(tp, 0);
  EXPECT_EQ(vxTimePicker_GetStep(tp), 1);
  vxTimePicker_SetStep(tp, 7200);
  EXPECT_EQ(vxTimePicker_GetStep(tp), 3600);
  vxTimePicker_SetVisibleRows(tp, 0);
  EXPECT_EQ(vxTimePicker_GetVisibleRows(tp), 1);
  vxTimePicker_SetVisibleRows(tp, 40);
  EXPECT_EQ(vxTimePicker_GetVisibleRows(tp), 24);
  vxTimePicker_SetButtonStyle(tp, 5);
  EXPECT_EQ(vxTimePicker_GetButtonStyle(tp), VXTP_BUTTON_DROPDOWN);
  vxTimePicker_SetFormat(tp, u"");
  EXPECT_EQ(vxTimePicker_GetFormat(tp), u"HH:mm");
  vxTimePicker_SetAmText(tp, u"");
  EXPECT_EQ(vxTimePicker_GetAmText(tp), u"AM");
  vxTimePicker_SetCornerRadius(tp, 2);
  const VXTHEME_COLORS light = vxTheme_Light();
  vxTheme_SetCurrent(&light);
  // A radius set by the program outlives the theme change, while the field colour, never set,
  // follows the new theme.
  EXPECT_EQ(vxTimePicker_GetCornerRadius(tp), 2);
  VXTIMEPICKER_COLORS c{};
  vxTimePicker_GetColors(tp, &c);
  EXPECT_EQ(c.FieldBackColor, light.Surface);
  // The calls above changed the time several times. Changes made from code must not reach the
  // callback.
  EXPECT_TRUE(g_log.empty());
  EXPECT_EQ(vxTimePicker_GetStep(nullptr), 60);
}

TEST_F(TimePickers, TypingSegments) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* tp = Make(h, u"HH:mm");
  vxHost_SetFocus(h, tp);
  Type(h, "7");
  EXPECT_EQ(Time(tp), "07:00:00.000");
  // No hour starts with 7, so the digit is committed at once and focus moves on. The minutes are
  // segment 2 because the colon counts as segment 1.
  EXPECT_EQ(vxTimePicker_GetFocusedSegment(tp), 2);
  Type(h, "15");
  EXPECT_EQ(Time(tp), "07:15:00.000");
  // The minutes are the last segment, so focus stays there after the second digit.
  EXPECT_EQ(vxTimePicker_GetFocusedSegment(tp), 2);
  Press(h, SDLK_HOME);
  Type(h, "19");
  EXPECT_EQ(Time(tp), "19:15:00.000");
  Press(h, SDLK_HOME);
  // 27 is no hour. The 2 is dropped and 7 starts again, while the minutes keep their 15.
  Type(h, "27");
  EXPECT_EQ(Time(tp), "07:15:00.000");
  // 12-hour pattern at 15:00: 0 9 keeps the afternoon, a and p switch.
  vxTimePicker_SetFormat(tp, u"hh:mm tt");
  vxTimePicker_SetTimeParts(tp, 15, 0, 0);
  Press(h, SDLK_HOME);
  // The time is in the afternoon, so 09 becomes 9 + 12 = 21.
  Type(h, "09");
  EXPECT_EQ(Time(tp), "21:00:00.000");
  Type(h, "a");
  EXPECT_EQ(Time(tp), "09:00:00.000");
  Type(h, "p");
  EXPECT_EQ(Time(tp), "21:00:00.000");
  vxTimePicker_SetAmText(tp, u"vm");
  // The letter follows the text set for AM: with "vm" it is v.
  Type(h, "v");
  EXPECT_EQ(Time(tp), "09:00:00.000");
  // A fraction digit waits, then the time-out commits it.
  vxTimePicker_SetFormat(tp, u"HH:mm:ss.ff");
  vxTimePicker_SetTimeParts(tp, 9, 0, 0);
  Press(h, SDLK_END);
  Type(h, "4");
  EXPECT_EQ(Time(tp), "09:00:00.000");
  // A lone 4 is taken as the first decimal, 40 hundredths or 400 ms. The limit of 2500 ms leaves
  // room for the time-out to pass.
  EXPECT_TRUE(PumpUntil(h, [&] { return Time(tp) == "09:00:00.400"; }, 2500));
}

TEST_F(TimePickers, StepsAndClipboard) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* tp = Make(h, u"HH:mm");
  vxTimePicker_SetStep(tp, 900);
  vxHost_SetFocus(h, tp);
  // Steps go to multiples of 15 minutes, not by 15 from the present value: 10:07 goes up to 10:15
  // and down to 10:00. Past either end the minutes wrap and the hour stays, so 10:45 goes up to
  // 10:00.
  struct Case {
    int32_t h, m;
    SDL_Keycode key;
    const char* result;
  } cases[] = {{10, 7, SDLK_UP, "10:15:00.000"},
               {10, 45, SDLK_UP, "10:00:00.000"},
               {10, 0, SDLK_DOWN, "10:45:00.000"},
               {10, 7, SDLK_DOWN, "10:00:00.000"}};
  for (const Case& c : cases) {
    vxTimePicker_SetTimeParts(tp, c.h, c.m, 0);
    Press(h, SDLK_END);
    Press(h, c.key);
    EXPECT_EQ(Time(tp), c.result);
  }
  vxTimePicker_SetFormat(tp, u"HH:mm:ss");
  vxTimePicker_SetStep(tp, 30);
  vxTimePicker_SetTimeParts(tp, 10, 0, 50);
  Press(h, SDLK_END);
  Press(h, SDLK_UP);
  // From 50 the next multiple of 30 is 60, which wraps to 00 without a carry into the minutes.
  EXPECT_EQ(Time(tp), "10:00:00.000");
  // MinTime 08:00: Up on an empty picker gives 08:00; Down from 08:30 on the hour stays at 08:00.
  vxTimePicker_SetFormat(tp, u"HH:mm");
  vxTimePicker_SetMinTime(tp, 8, 0, 0);
  vxTimePicker_SetTime(tp, nullptr);
  Press(h, SDLK_UP);
  EXPECT_EQ(Time(tp), "08:00:00.000");
  vxTimePicker_SetTimeParts(tp, 8, 30, 0);
  Press(h, SDLK_HOME);
  Press(h, SDLK_DOWN);
  EXPECT_EQ(Time(tp), "08:00:00.000");
  // Clipboard: copy, paste of junk, paste, cut with and without AllowEmpty.
  vxTimePicker_SetMinTime(tp, -1, 0, 0);
  vxTimePicker_SetTimeParts(tp, 14, 5, 0);
  Press(h, SDLK_C, SDL_KMOD_LCTRL);
  EXPECT_EQ(vxClipboard_GetText(), u"14:05");
  g_log.clear();
  vxClipboard_SetText(u"not a time");
  Press(h, SDLK_V, SDL_KMOD_LCTRL);
  EXPECT_EQ(Time(tp), "14:05:00.000");
  // Pasted text need not have the form of the pattern: a 12-hour text is read into a 24-hour
  // picker.
  vxClipboard_SetText(u"9:30 pm");
  Press(h, SDLK_V, SDL_KMOD_LCTRL);
  EXPECT_EQ(Time(tp), "21:30:00.000");
  vxTimePicker_SetAllowEmpty(tp, false);
  // Cutting would leave the picker empty, so with AllowEmpty off the time stays.
  Press(h, SDLK_X, SDL_KMOD_LCTRL);
  EXPECT_EQ(Time(tp), "21:30:00.000");
  vxTimePicker_SetAllowEmpty(tp, true);
  Press(h, SDLK_X, SDL_KMOD_LCTRL);
  EXPECT_EQ(Time(tp), "empty");
  // The junk paste and the refused cut changed nothing and so left no entry.
  EXPECT_EQ(g_log, (std::vector<std::string>{"time 21:30:00.000", "time empty"}));
}

TEST_F(TimePickers, KeysThatGoOn) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* tp = Make(h, u"HH:mm");
  vxTimePicker_SetButtonStyle(tp, VXTP_BUTTON_SPIN);
  // The event goes straight to the handler, because its return value is what is tested: false
  // means the key is left for the host. With spin buttons there is no drop-down, so Alt+Down and
  // F4 are left as well.
  VX_EVENT e{};
  e.kind = VX_EV_KEYDOWN;
  auto key = [&](SDL_Keycode k, SDL_Keymod m = SDL_KMOD_NONE) {
    e.key = static_cast<int32_t>(k);
    e.modifiers = m;
    return vxTimePicker_Handler(tp, &e);
  };
  EXPECT_FALSE(key(SDLK_TAB));
  EXPECT_FALSE(key(SDLK_RETURN));
  EXPECT_FALSE(key(SDLK_A, SDL_KMOD_LCTRL));
  EXPECT_TRUE(key(SDLK_C, SDL_KMOD_LCTRL));
  EXPECT_FALSE(key(SDLK_DOWN, SDL_KMOD_LALT));
  EXPECT_FALSE(key(SDLK_F4));
  vxTimePicker_SetTabMovesSegments(tp, true);
  // The first Tab goes from hours to minutes. The second finds no further segment and is passed
  // on, so focus can still leave the picker.
  EXPECT_TRUE(key(SDLK_TAB));
  EXPECT_FALSE(key(SDLK_TAB));
  EXPECT_TRUE(key(SDLK_2));
  // Return was passed on above, but now a 2 is waiting for a second digit, and Return is used up
  // in committing it.
  EXPECT_TRUE(key(SDLK_RETURN));
}

TEST_F(TimePickers, ClicksSpinAndWheel) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* tp = Make(h, u"HH:mm:ss");
  vxTimePicker_SetButtonStyle(tp, VXTP_BUTTON_SPIN);
  vxTimePicker_SetTimeParts(tp, 10, 20, 30);
  VX_PICKERFIELD* f = &S(tp)->field;
  // segX and segW are read below without any drawing before, so the layout must be made here. Even
  // indexes are the fields, odd ones the colons.
  vxPickerField_Layout(f);
  // Right of the last segment focuses the last one; on the colon, the nearer.
  Click(h, static_cast<float>(tp->x + f->segX[4] + f->segW[4] + 8), static_cast<float>(tp->y + 15));
  EXPECT_EQ(vxTimePicker_GetFocusedSegment(tp), 4);
  // This is the left edge of the first colon, which is nearer to the hours than to the minutes.
  Click(h, static_cast<float>(tp->x + f->segX[1]), static_cast<float>(tp->y + 15));
  EXPECT_EQ(vxTimePicker_GetFocusedSegment(tp), 0);
  // Spin up steps at once; holding repeats; release stops.
  g_log.clear();
  // Close to the right edge and in the upper half of the 30 high picker, where the up button is.
  const float ux = static_cast<float>(tp->x + 170 - 6), uy = static_cast<float>(tp->y + 5);
  MoveTo(h, ux, uy);
  Down(h, ux, uy);
  EXPECT_EQ(Time(tp), "11:20:30.000");
  // A single press gives one entry, so three can only come from the repeat.
  EXPECT_TRUE(PumpUntil(h, [&] { return g_log.size() >= 3; }, 2000));
  Up(h, ux, uy);
  // Counted after the release, so that any repeat still running would raise the number during the
  // next 200 ms.
  const size_t n = g_log.size();
  PumpFor(h, 200);
  EXPECT_EQ(g_log.size(), n);
  // The wheel steps only while focused: two of 0.6 give one step.
  auto wheel = [&](float dy) {
    SDL_Event e{};
    e.type = SDL_EVENT_MOUSE_WHEEL;
    e.wheel.windowID = h->windowId;
    e.wheel.mouse_x = static_cast<float>(tp->x + f->segX[2] + 2);
    e.wheel.mouse_y = static_cast<float>(tp->y + 15);
    e.wheel.y = dy;
    Send(h, e);
  };
  vxTimePicker_SetTimeParts(tp, 10, 20, 30);
  wheel(0.6f);
  EXPECT_EQ(Time(tp), "10:20:30.000");
  // The two turns add up to 1.2, one whole step. The step goes to the segment under the pointer,
  // the minutes, which also takes the focus from the hours.
  wheel(0.6f);
  EXPECT_EQ(Time(tp), "10:21:30.000");
  EXPECT_EQ(vxTimePicker_GetFocusedSegment(tp), 2);
  vxHost_SetFocus(h, nullptr);
  wheel(1);
  EXPECT_EQ(Time(tp), "10:21:30.000");
}

TEST_F(TimePickers, DropDownPanel) {
  if (!popups_) GTEST_SKIP() << "needs a process of its own (in-window popups)";
  VX_HOST* h = MakeHost(400, 400);
  VX_WIDGET* tp = Make(h, u"HH:mm");
  vxTimePicker_SetShowNow(tp, true);
  vxTimePicker_SetShowOK(tp, true);
  vxTimePicker_SetTimeParts(tp, 9, 30, 0);
  const float bx = static_cast<float>(tp->x + 170 - 10), by = static_cast<float>(tp->y + 15);
  Click(h, bx, by);
  ASSERT_TRUE(vxTimePicker_IsDroppedDown(tp));
  VXTIMEPICKER_STATE* s = S(tp);
  EXPECT_GE(s->popup->width, 170);
  vxHost_Render(h, false);
  Shot(h, "timepicker_open_dark");
  // Enter in the panel accepts its time; the same time calls no TimeChanged.
  Press(h, SDLK_RETURN);
  EXPECT_FALSE(vxTimePicker_IsDroppedDown(tp));
  // Enter accepted 09:30, the time already there, so there is no time entry between open and
  // close.
  EXPECT_EQ(g_log, (std::vector<std::string>{"open", "close"}));
  // Down in the hour column, then OK.
  Click(h, bx, by);
  ASSERT_TRUE(vxTimePicker_IsDroppedDown(tp));
  // Left puts the focus on the hours. Without it Down could move the minutes.
  Press(h, SDLK_LEFT);
  Press(h, SDLK_DOWN);
  VXRECT fr{};
  vxWidget_WindowRect(s->footer, &fr);
  // The footer's rectangle is relative to the popup, while Click takes points of the host's
  // window, so the popup's position is added. OK is at the right end of the footer and Now at the
  // left.
  vxRect_Offset(&fr, s->popup->x, s->popup->y);
  Click(h, static_cast<float>(fr.right - 10), static_cast<float>(fr.top + 8));
  EXPECT_FALSE(vxTimePicker_IsDroppedDown(tp));
  EXPECT_EQ(Time(tp), "10:30:00.000");
  // The button closes an open drop-down and does not reopen it.
  g_log.clear();
  Click(h, bx, by);
  Click(h, bx, by);
  EXPECT_FALSE(vxTimePicker_IsDroppedDown(tp));
  // If the second click reopened the panel after closing it, a further open would follow here.
  EXPECT_EQ(g_log, (std::vector<std::string>{"open", "close"}));
  // Now stores the current time, seconds cut by the pattern.
  vxTimePicker_ShowDropDown(tp);
  // The popup has been opened anew, so the old rectangle is not relied on.
  vxWidget_WindowRect(s->footer, &fr);
  vxRect_Offset(&fr, s->popup->x, s->popup->y);
  Click(h, static_cast<float>(fr.left + 10), static_cast<float>(fr.top + 8));
  // The current time differs from run to run. Only the seconds, cut to 0 by HH:mm, can be
  // compared.
  EXPECT_EQ(vxTimePicker_GetTimeValue(tp).Second, 0);
  // Spin style closes an open drop-down; destroy with one open calls no DropDown.
  vxTimePicker_ShowDropDown(tp);
  vxTimePicker_SetButtonStyle(tp, VXTP_BUTTON_SPIN);
  EXPECT_FALSE(vxTimePicker_IsDroppedDown(tp));
  vxTimePicker_SetButtonStyle(tp, VXTP_BUTTON_DROPDOWN);
  vxTimePicker_ShowDropDown(tp);
  // Emptied after the opening, so that only a report made by the destroy could appear.
  g_log.clear();
  vxWidget_Destroy(tp);
  EXPECT_TRUE(g_log.empty());
}

TEST_F(TimePickers, PaintsInBothThemes) {
  VX_HOST* h = MakeHost(420, 100);
  VX_WIDGET* a = Make(h, u"hh:mm tt");
  vxTimePicker_SetTimeParts(a, 14, 5, 0);
  VX_WIDGET* b = Make(h, u"HH:mm:ss", 210, 20);
  vxTimePicker_SetButtonStyle(b, VXTP_BUTTON_SPIN);
  // This picker gets no time, so it is the one that shows the placeholder in the screenshots.
  VX_WIDGET* c = Make(h, u"HH:mm", 20, 60);
  vxTimePicker_SetPlaceholderText(c, u"No time");
  vxHost_SetFocus(h, a);
  vxHost_Render(h, false);
  VXTIMEPICKER_COLORS colors{};
  vxTimePicker_GetColors(a, &colors);
  // Only the first picker has the focus, and only the focused segment is filled with this colour.
  // The area ends at 100, well before the button.
  EXPECT_GT(CountColor(h, VXRECT{a->x, a->y, a->x + 100, a->y + 30}, colors.SegmentBackColorFocused), 40);
  Shot(h, "timepicker_dark");
  const VXTHEME_COLORS light = vxTheme_Light();
  vxTheme_SetCurrent(&light);
  vxHost_Render(h, false);
  Shot(h, "timepicker_light");
}

}  // namespace timepicker_test
}  // namespace ctltest
