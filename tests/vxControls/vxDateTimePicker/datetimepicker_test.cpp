// DateTimePicker through real SDL events: the model's clamps and swaps,
// typing years, months, days and month names, steps without carry, the
// drop-down with its pending choice, the time range of the bound days, and
// screenshots of the field and the drop-down in both themes.
#include <string>
#include <vector>

#include "../vxControl/control_fixture.h"
#include "vxControls/vxDateTimePicker/vxDateTimePicker.h"
#include "vxControls/vxHost/vxVirtual.h"

namespace ctltest {
namespace datetimepicker_test {

std::vector<std::string> g_log;

std::string Show(const VXDATETIME& d) {
  if (!vxDateTime_IsValid(d)) return "empty";
  char buf[40];
  SDL_snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", d.Year, d.Month, d.Day, d.Hour, d.Minute, d.Second);
  return buf;
}
void OnChanged(VX_WIDGET*, const VXDATETIME* d, bool) { g_log.push_back("dt " + Show(*d)); }
void OnDrop(VX_WIDGET*, bool open) { g_log.push_back(open ? "open" : "close"); }

class DateTimePickers : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    g_log.clear();
    popups_ = UseInWindowPopups();
    vxVirtual_InitModule();
  }
  VX_WIDGET* Make(VX_HOST* h, const char16_t* format = u"yyyy-MM-dd HH:mm", int32_t x = 20, int32_t y = 20) {
    VX_WIDGET* d = vxDateTimePicker_Create(vxHost_Root(h), 8);
    vxDateTimePicker_SetFormat(d, format);
    vxWidget_SetBounds(d, x, y, 200, 30);
    vxDateTimePicker_SetFixedNow(d, vxDateTime_Make(2026, 5, 20, 13, 47, 31, 250));
    vxDateTimePicker_SetDateTimeChangedCallback(d, OnChanged);
    vxDateTimePicker_SetDropDownCallback(d, OnDrop);
    return d;
  }
  static VXDATETIMEPICKER_STATE* S(VX_WIDGET* d) { return static_cast<VXDATETIMEPICKER_STATE*>(d->state); }
  static std::string Value(VX_WIDGET* d) { return Show(vxDateTimePicker_GetDateTimeValue(d)); }
  void Type(VX_HOST* h, const char* keys) {
    for (const char* k = keys; *k; ++k) Press(h, static_cast<SDL_Keycode>(*k));
  }
  bool popups_ = false;
};

TEST_F(DateTimePickers, ModelClampsAndSwaps) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* d = Make(h);
  vxDateTimePicker_SetFormat(d, u"");
  EXPECT_EQ(vxDateTimePicker_GetFormat(d), u"yyyy-MM-dd HH:mm");
  vxDateTimePicker_SetStep(d, 0);
  EXPECT_EQ(vxDateTimePicker_GetStep(d), 1);
  vxDateTimePicker_SetStep(d, 5000);
  EXPECT_EQ(vxDateTimePicker_GetStep(d), 3600);
  vxDateTimePicker_SetVisibleRows(d, 99);
  EXPECT_EQ(vxDateTimePicker_GetVisibleRows(d), 24);
  vxDateTimePicker_SetButtonStyle(d, 7);
  EXPECT_EQ(vxDateTimePicker_GetButtonStyle(d), VXDTM_BUTTON_DROPDOWN);
  vxDateTimePicker_SetWeekStart(d, 5);
  EXPECT_EQ(vxDateTimePicker_GetWeekStart(d), VXDTM_SUNDAY);
  vxDateTimePicker_SetDateTimeParts(d, 2023, 3, 3, 0, 0, 0);
  vxDateTimePicker_SetMinDateTime(d, 2024, 6, 1, 0, 0, 0);
  EXPECT_EQ(Value(d), "2024-06-01 00:00:00");
  vxDateTimePicker_SetMaxDateTime(d, 2024, 1, 1, 0, 0, 0);
  EXPECT_EQ(Show(S(d)->Field.minValue), "2024-01-01 00:00:00");
  EXPECT_EQ(Show(S(d)->Field.maxValue), "2024-06-01 00:00:00");
  EXPECT_EQ(Value(d), "2024-06-01 00:00:00");
  vxDateTimePicker_SetAllowEmpty(d, false);
  vxDateTimePicker_SetDateTimeParts(d, 2024, 2, 30, 10, 0, 0);
  EXPECT_EQ(Value(d), "empty");
  vxDateTimePicker_SetDateTimeParts(d, 2024, 2, 29, 10, 30, 45);
  EXPECT_EQ(Value(d), "2024-02-29 10:30:45");
  EXPECT_TRUE(g_log.empty());
  vxDateTimePicker_SetCornerRadius(d, 0);
  const VXTHEME_COLORS light = vxTheme_Light();
  vxTheme_SetCurrent(&light);
  EXPECT_EQ(vxDateTimePicker_GetCornerRadius(d), 0);
}

TEST_F(DateTimePickers, TypingDatesAndMonthNames) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* d = Make(h);
  vxHost_SetFocus(h, d);
  Type(h, "2024");
  EXPECT_EQ(Value(d), "2024-05-20 00:00:00");
  EXPECT_EQ(vxDateTimePicker_GetFocusedSegment(d), 2);
  Type(h, "7");
  EXPECT_EQ(Value(d), "2024-07-20 00:00:00");
  EXPECT_EQ(vxDateTimePicker_GetFocusedSegment(d), 4);
  Type(h, "35");
  EXPECT_EQ(Value(d), "2024-07-05 00:00:00");
  Press(h, SDLK_LEFT);
  Press(h, SDLK_LEFT);
  Type(h, "13");
  EXPECT_EQ(Value(d), "2024-03-05 00:00:00");
  // Year 202 and 2024 by commit.
  Press(h, SDLK_HOME);
  Type(h, "202");
  Press(h, SDLK_RETURN);
  EXPECT_EQ(Value(d), "0202-03-05 00:00:00");
  // Month names: j u gives June, l within a second July; later l alone is nothing.
  vxDateTimePicker_SetFormat(d, u"dd MMM yyyy");
  vxDateTimePicker_SetDateTimeParts(d, 2024, 1, 31, 0, 0, 0);
  Press(h, SDLK_RIGHT);
  ASSERT_EQ(vxDateTimePicker_GetFocusedSegment(d), 2);
  Type(h, "ju");
  EXPECT_EQ(Value(d), "2024-06-30 00:00:00");
  Type(h, "l");
  EXPECT_EQ(Value(d), "2024-07-30 00:00:00");
  S(d)->Field.lastLetterTicks -= 1500;
  Type(h, "l");
  EXPECT_EQ(Value(d), "2024-07-30 00:00:00");
  // 12-hour hours and the AM/PM letter from any segment.
  vxDateTimePicker_SetFormat(d, u"hh:mm tt");
  vxDateTimePicker_SetDateTimeParts(d, 2024, 1, 1, 15, 0, 0);
  Press(h, SDLK_HOME);
  Type(h, "9");
  EXPECT_EQ(Value(d), "2024-01-01 21:00:00");
  Type(h, "a");
  EXPECT_EQ(Value(d), "2024-01-01 09:00:00");
  // Backspace with nothing typed and AllowEmpty off keeps the value.
  vxDateTimePicker_SetAllowEmpty(d, false);
  Press(h, SDLK_BACKSPACE);
  EXPECT_EQ(Value(d), "2024-01-01 09:00:00");
}

// Dates and times typed the way people write them, separators included;
// today is 2026-05-20 13:47 and Enter ends the typing.
TEST_F(DateTimePickers, TypedWithSeparatorsAsWritten) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* d = Make(h);
  vxHost_SetFocus(h, d);
  struct Case {
    const char16_t* format;
    const char* keys;
    const char* result;
  } cases[] = {
      {u"yyyy-MM-dd", "2027-01-02", "2027-01-02 00:00:00"},
      {u"yyyy-MM-dd", "2027-1-2", "2027-01-02 00:00:00"},
      {u"yyyy-MM-dd HH:mm", "2027-01-02 14:30", "2027-01-02 14:30:00"},
      {u"dd.MM.yyyy", "31.12.2026", "2026-12-31 00:00:00"},
      {u"dd.MM.yyyy", "1.2.2027", "2027-02-01 00:00:00"},
      {u"dd.MM.yy", "31.12.26", "2026-12-31 00:00:00"},
      {u"M/d/yyyy", "12/31/2026", "2026-12-31 00:00:00"},
      {u"M/d/yyyy", "1/2/2027", "2027-01-02 00:00:00"},
      {u"HH:mm:ss", "14:30:05", "2026-05-20 14:30:05"},
      // A leap day typed before its month and year, in a year without one.
      {u"dd.MM.yyyy", "29.02.2028", "2028-02-29 00:00:00"},
      {u"M/d/yyyy", "2/29/2028", "2028-02-29 00:00:00"},
      {u"dd.MM.yyyy", "31.04.2027", "2027-04-30 00:00:00"},
      {u"dd.MM.yyyy", "29.02.2027", "2027-02-28 00:00:00"},
  };
  for (const Case& c : cases) {
    vxDateTimePicker_SetFormat(d, c.format);
    vxDateTimePicker_SetDateTimeValue(d, VXDATETIME{});
    Press(h, SDLK_HOME);
    Type(h, c.keys);
    Press(h, SDLK_RETURN);
    EXPECT_EQ(Value(d), c.result) << c.keys;
  }
  // Any other change forgets the day typed: a step of the day, then a month.
  vxDateTimePicker_SetFormat(d, u"dd.MM.yyyy");
  vxDateTimePicker_SetDateTimeParts(d, 2026, 5, 20, 0, 0, 0);
  Press(h, SDLK_HOME);
  Type(h, "31");
  Press(h, SDLK_LEFT);
  Press(h, SDLK_DOWN);
  EXPECT_EQ(Value(d), "2026-05-30 00:00:00");
  Press(h, SDLK_RIGHT);
  Type(h, "07");
  EXPECT_EQ(Value(d), "2026-07-30 00:00:00");
  // A separator pressed with nothing typed still moves on a segment.
  vxDateTimePicker_SetFormat(d, u"dd.MM.yyyy");
  vxDateTimePicker_SetDateTimeParts(d, 2026, 5, 20, 0, 0, 0);
  Press(h, SDLK_HOME);
  Type(h, ".");
  EXPECT_EQ(vxDateTimePicker_GetFocusedSegment(d), 2);
  Type(h, "7.");
  EXPECT_EQ(vxDateTimePicker_GetFocusedSegment(d), 4);
  EXPECT_EQ(Value(d), "2026-07-20 00:00:00");
}

TEST_F(DateTimePickers, StepsWithoutCarry) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* d = Make(h);
  vxHost_SetFocus(h, d);
  // Up on an empty control fills in today at 00:00 without a step.
  Press(h, SDLK_UP);
  EXPECT_EQ(Value(d), "2026-05-20 00:00:00");
  struct Case {
    int32_t seg;
    VXDATETIME from;
    SDL_Keycode key;
    const char* result;
  } cases[] = {
      {0, vxDateTime_Make(9995, 1, 1, 0, 0, 0, 0), SDLK_PAGEUP, "9999-01-01 00:00:00"},
      {2, vxDateTime_Make(2024, 12, 5, 0, 0, 0, 0), SDLK_UP, "2024-01-05 00:00:00"},
      {2, vxDateTime_Make(2024, 1, 31, 0, 0, 0, 0), SDLK_UP, "2024-02-29 00:00:00"},
      {4, vxDateTime_Make(2024, 4, 30, 0, 0, 0, 0), SDLK_UP, "2024-04-01 00:00:00"},
      {8, vxDateTime_Make(2024, 4, 30, 10, 50, 0, 0), SDLK_UP, "2024-04-30 10:00:00"},
  };
  vxDateTimePicker_SetStep(d, 900);
  for (const Case& c : cases) {
    vxDateTimePicker_SetDateTime(d, c.from);
    S(d)->Field.focusedSegment = c.seg;
    Press(h, c.key);
    EXPECT_EQ(Value(d), c.result) << c.seg;
  }
}

TEST_F(DateTimePickers, DropDownPendingAndAccept) {
  if (!popups_) GTEST_SKIP() << "needs a process of its own (in-window popups)";
  VX_HOST* h = MakeHost(600, 420);
  VX_WIDGET* d = Make(h);
  const float bx = static_cast<float>(d->x + 200 - 10), by = static_cast<float>(d->y + 15);
  // Empty: today is selected, 00:00 in the panel; Escape leaves it empty.
  Click(h, bx, by);
  ASSERT_TRUE(vxDateTimePicker_IsDroppedDown(d));
  EXPECT_EQ(Show(vxDateTimePicker_GetPending(d)), "2026-05-20 00:00:00");
  VXDATETIMEPICKER_STATE* s = S(d);
  int32_t cw = 0, ch = 0, pw = 0, ph = 0;
  vxCalendar_GetPreferredSize(s->DropCalendar, &cw, &ch);
  vxTimePanel_GetIdealSize(s->DropTimePanel, &pw, &ph);
  EXPECT_EQ(s->Popup->width, cw + pw + 3);
  EXPECT_EQ(s->Popup->height, ch + s->FooterHeight + 2);
  EXPECT_EQ(s->DropTimePanel->height, ch);
  vxHost_Render(h, false);
  Shot(h, "datetimepicker_open_dark");
  Press(h, SDLK_ESCAPE);
  EXPECT_FALSE(vxDateTimePicker_IsDroppedDown(d));
  EXPECT_EQ(Value(d), "empty");
  // Keys in the calendar move Pending; OK takes it (DropDown(false) first).
  g_log.clear();
  vxDateTimePicker_TryOpenDropDown(d);
  Press(h, SDLK_RIGHT);
  EXPECT_EQ(Show(vxDateTimePicker_GetPending(d)), "2026-05-21 00:00:00");
  VXRECT fr{};
  vxWidget_WindowRect(s->Footer, &fr);
  vxRect_Offset(&fr, s->Popup->x, s->Popup->y);
  Click(h, static_cast<float>(fr.right - 20), static_cast<float>(fr.top + 8));
  EXPECT_EQ(Value(d), "2026-05-21 00:00:00");
  EXPECT_EQ(g_log, (std::vector<std::string>{"open", "close", "dt 2026-05-21 00:00:00"}));
  // The bound day narrows the panel's times; another day restores them.
  vxDateTimePicker_SetMinDateTime(d, 2024, 5, 10, 14, 30, 0);
  vxDateTimePicker_SetDateTimeParts(d, 2024, 5, 11, 9, 0, 0);
  vxDateTimePicker_TryOpenDropDown(d);
  Press(h, SDLK_LEFT);
  EXPECT_EQ(Show(vxDateTimePicker_GetPending(d)), "2024-05-10 14:30:00");
  VXTIMEPANEL_STATE* tp = vxTimePanel_State(s->DropTimePanel);
  EXPECT_TRUE(tp->HasMin);
  Press(h, SDLK_RIGHT);
  EXPECT_FALSE(tp->HasMin);
  // Now (with ShowNow) gives the clock with the seconds cut.
  vxDateTimePicker_CloseDropDown(d);
  vxDateTimePicker_SetShowNow(d, true);
  vxDateTimePicker_TryOpenDropDown(d);
  vxWidget_WindowRect(s->Footer, &fr);
  vxRect_Offset(&fr, s->Popup->x, s->Popup->y);
  Click(h, static_cast<float>(fr.left + 20), static_cast<float>(fr.top + 8));
  EXPECT_EQ(Value(d), "2026-05-20 13:47:00");
  // A second picker's drop-down closes the first; the button does not reopen.
  VX_WIDGET* other = Make(h, u"yyyy-MM-dd HH:mm", 300, 20);
  vxDateTimePicker_TryOpenDropDown(d);
  g_log.clear();
  vxDateTimePicker_TryOpenDropDown(other);
  EXPECT_EQ(g_log, (std::vector<std::string>{"close", "open"}));
  const float ox = static_cast<float>(other->x + 200 - 10);
  Click(h, ox, by);
  EXPECT_FALSE(vxDateTimePicker_IsDroppedDown(other));
}

// The drop-down opened from a time segment goes on with that part of the
// time: digits typed and arrows in its panel change the minutes when the
// minutes were being edited, the hours from the hours.
TEST_F(DateTimePickers, DropDownGoesOnWithTheSegmentItOpenedFrom) {
  if (!popups_) GTEST_SKIP() << "needs a process of its own (in-window popups)";
  VX_HOST* h = MakeHost(600, 420);
  VX_WIDGET* d = Make(h);
  vxDateTimePicker_SetDateTimeParts(d, 2024, 12, 31, 10, 15, 0);
  vxHost_SetFocus(h, d);
  struct Case {
    SDL_Keycode segmentKey;  // Home, then this key (0: none) picks the segment
    int32_t segment;
    SDL_Keycode open;
    SDL_Keymod mod;
    SDL_Keycode keys[2];
    const char* pending;
  } cases[] = {
      {SDLK_END, 8, SDLK_DOWN, SDL_KMOD_LALT, {SDLK_3, SDLK_0}, "2024-12-31 10:30:00"},
      {SDLK_END, 8, SDLK_F4, SDL_KMOD_NONE, {SDLK_DOWN, SDLK_DOWN}, "2024-12-31 10:17:00"},
      {SDLK_LEFT, 6, SDLK_F4, SDL_KMOD_NONE, {SDLK_0, SDLK_9}, "2024-12-31 09:15:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.segment);
    vxDateTimePicker_SetDateTimeParts(d, 2024, 12, 31, 10, 15, 0);
    Press(h, SDLK_END);
    if (c.segmentKey != SDLK_END) Press(h, c.segmentKey);
    ASSERT_EQ(vxDateTimePicker_GetFocusedSegment(d), c.segment);
    Press(h, c.open, c.mod);
    ASSERT_TRUE(vxDateTimePicker_IsDroppedDown(d));
    EXPECT_EQ(vxHost_Focus(S(d)->Popup), S(d)->DropTimePanel);
    for (SDL_Keycode k : c.keys) Press(h, k);
    EXPECT_EQ(Show(vxDateTimePicker_GetPending(d)), c.pending);
    Press(h, SDLK_RETURN);
    EXPECT_FALSE(vxDateTimePicker_IsDroppedDown(d));
    EXPECT_EQ(Value(d), c.pending);
  }
}

TEST_F(DateTimePickers, LayoutPartsAndTooltipKeys) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* d = Make(h);
  vxWidget_SetSize(d, 170, 28);
  VX_PICKERFIELD* f = &S(d)->Field;
  vxPickerField_Layout(f);
  EXPECT_EQ(f->button.right - f->button.left, 28);
  EXPECT_EQ(f->segX[0], f->cornerRadius + 6);
  // Keys of the tooltip items: outside, field, segment 0, the button.
  struct Case {
    int32_t x, y, key;
  } cases[] = {{-5, 5, 0}, {f->segX[0] + 1, 14, 101}, {f->segX[1] + 1, 14, 100}, {160, 14, 200}};
  for (const Case& c : cases) {
    f->mouseX = c.x;
    f->mouseY = c.y;
    EXPECT_EQ(vxPickerField_HotItemKey(f), c.key) << c.x;
  }
  vxDateTimePicker_SetButtonStyle(d, VXDTM_BUTTON_SPIN);
  f->mouseX = 160;
  f->mouseY = 3;
  EXPECT_EQ(vxPickerField_HotItemKey(f), 300);
  f->mouseY = 25;
  EXPECT_EQ(vxPickerField_HotItemKey(f), 400);
  // No button: the text reaches the border.
  vxDateTimePicker_SetButtonStyle(d, VXDTM_BUTTON_NONE);
  vxPickerField_Layout(f);
  EXPECT_EQ(f->text.right, 170 - f->borderThickness);
  // IconWidth 0: the button area is empty and a press cannot open; F4 can.
  vxDateTimePicker_SetButtonStyle(d, VXDTM_BUTTON_DROPDOWN);
  vxDateTimePicker_SetIconWidth(d, 0);
  EXPECT_EQ(vxPickerField_HitTestPart(f, 169, 14), VXPF_PART_FIELD);
}

TEST_F(DateTimePickers, PaintsInBothThemes) {
  VX_HOST* h = MakeHost(460, 110);
  VX_WIDGET* a = Make(h);
  vxDateTimePicker_SetDateTimeParts(a, 2024, 3, 7, 9, 5, 0);
  VX_WIDGET* b = Make(h, u"ddd, d MMM yyyy HH:mm", 230, 20);
  vxDateTimePicker_SetButtonStyle(b, VXDTM_BUTTON_SPIN);
  vxDateTimePicker_SetDateTimeParts(b, 2024, 3, 7, 9, 5, 0);
  VX_WIDGET* c = Make(h, u"yyyy-MM-dd HH:mm", 20, 65);
  vxDateTimePicker_SetPlaceholderText(c, u"No date");
  vxHost_SetFocus(h, a);
  vxHost_Render(h, false);
  VXDATETIMEPICKER_COLORS colors{};
  vxDateTimePicker_GetColors(a, &colors);
  EXPECT_GT(CountColor(h, VXRECT{a->x, a->y, a->x + 80, a->y + 30}, colors.SegmentBackColorFocused), 40);
  Shot(h, "datetimepicker_dark");
  const VXTHEME_COLORS light = vxTheme_Light();
  vxTheme_SetCurrent(&light);
  vxHost_Render(h, false);
  Shot(h, "datetimepicker_light");
}

}  // namespace datetimepicker_test
}  // namespace ctltest
