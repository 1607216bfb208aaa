// DatePicker through real SDL events: value, limits and text, the text
// commit with and without a Parse callback, the field's layout and icon,
// the popup calendar (opening, picking, limits, Escape, the closing press,
// a second picker, the footer), and screenshots of the field and the popup
// in both themes.
#include <string>
#include <vector>

#include "../vxControl/control_fixture.h"
#include "base/text.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxDatePicker/vxDatePicker.h"
#include "vxControls/vxHost/vxVirtual.h"
#include "vxControls/vxTextBox/vxTextBox.h"
#include "vxControls/vxTimePanel/vxTime.h"

namespace ctltest {
namespace datepicker_test {

std::vector<std::string> g_log;

std::string Ymd(const VXDATE& d) {
  char buf[24];
  SDL_snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.Year, d.Month, d.Day);
  return buf;
}
void OnChanged(VX_WIDGET*, const VXDATE* d, bool has) { g_log.push_back(has ? "date " + Ymd(*d) : "cleared"); }
void OnDrop(VX_WIDGET*, bool open) { g_log.push_back(open ? "open" : "close"); }
bool ParseMay5(VX_WIDGET*, const std::u16string&, VXDATE* d) {
  *d = VXDATE{2024, 5, 0, 5};
  return true;
}
bool ParseIso(VX_WIDGET*, const std::u16string& text, VXDATE* d) {
  int32_t y = 0, m = 0, dd = 0;
  if (!vxDateTime_ParseIsoDate(vxTime_Trim(text), &y, &m, &dd)) return false;
  *d = vxDate_Make(y, m, dd);
  return true;
}
bool ParseNoSuchDay(VX_WIDGET*, const std::u16string&, VXDATE* d) {
  *d = VXDATE{2024, 13, 0, 45};
  return true;
}
bool SwallowKeys(VXDATEPICKER_MESSAGEINFO* m) { return m->Kind == VX_EV_KEYDOWN; }

class DatePickers : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    g_log.clear();
    popups_ = UseInWindowPopups();
    vxVirtual_InitModule();
  }
  VX_WIDGET* Make(VX_HOST* h, int32_t x = 20, int32_t y = 20) {
    VX_WIDGET* dp = vxDatePicker_Create(vxHost_Root(h), 5);
    vxWidget_SetBounds(dp, x, y, 160, 30);
    vxDatePicker_SetDateChangedCallback(dp, OnChanged);
    vxDatePicker_SetDropDownCallback(dp, OnDrop);
    return dp;
  }
  static VXDATEPICKER_STATE* S(VX_WIDGET* dp) { return static_cast<VXDATEPICKER_STATE*>(dp->state); }
  static std::u16string Text(VX_WIDGET* dp) { return vxTextBox_GetText(vxDatePicker_GetTextBox(dp)); }
  void TypeAndEnter(VX_HOST* h, VX_WIDGET* dp, const char* text) {
    vxHost_SetFocus(h, vxDatePicker_GetTextBox(dp));
    vxTextBox_SetText(vxDatePicker_GetTextBox(dp), vx::Utf16FromUtf8(text));
    Press(h, SDLK_RETURN);
  }
  static void ButtonPoint(VX_WIDGET* dp, float* x, float* y) {
    *x = static_cast<float>(dp->x + dp->width - 10);
    *y = static_cast<float>(dp->y + dp->height / 2);
  }
  // Window point of the middle of a day cell of the open popup's calendar.
  static void DayPoint(VX_WIDGET* dp, int32_t cell, float* x, float* y) {
    VX_WIDGET* cal = vxDatePicker_GetPopupCalendar(dp);
    const VXRECT& r = static_cast<VXCALENDAR_STATE*>(cal->state)->panels[0].dayCells[cell];
    VXRECT win{};
    vxWidget_WindowRect(cal, &win);
    *x = static_cast<float>(cal->host->x + win.left + (r.left + r.right) / 2);
    *y = static_cast<float>(cal->host->y + win.top + (r.top + r.bottom) / 2);
  }
  bool popups_ = false;
};

// A program that hands the field the keyboard gets the typing in its text.
TEST_F(DatePickers, FocusGivenToTheFieldGoesToItsText) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* dp = Make(h);
  vxDatePicker_SetParseCallback(dp, ParseIso);
  vxHost_SetFocus(h, dp);
  EXPECT_EQ(vxHost_Focus(h), vxDatePicker_GetTextBox(dp));
  EXPECT_TRUE(S(dp)->focused);
  Send(h, sdltest::TextEvent(h->windowId, "2027-01-02"));
  Press(h, SDLK_RETURN);
  EXPECT_EQ(Text(dp), u"2027-01-02");
  EXPECT_EQ(g_log, (std::vector<std::string>{"date 2027-01-02"}));
}

TEST_F(DatePickers, ValueLimitsAndText) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* dp = Make(h);
  vxDatePicker_SetDateParts(dp, 2024, 1, 1);
  EXPECT_EQ(Text(dp), u"2024-01-01");
  vxDatePicker_SetDateParts(dp, 987, 7, 9);
  EXPECT_EQ(Text(dp), u"0987-07-09");
  vxDatePicker_SetMinDate(dp, 2024, 3, 1);
  EXPECT_EQ(Ymd(vxDatePicker_GetDateValue(dp)), "2024-03-01");
  vxDatePicker_SetDateParts(dp, 2024, 2, 30);
  EXPECT_EQ(Ymd(vxDatePicker_GetDateValue(dp)), "2024-03-01");
  vxDatePicker_SetDateValue(dp, VXDATE{});
  EXPECT_FALSE(vxDatePicker_HasDate(dp));
  EXPECT_EQ(Text(dp), u"");
  vxDatePicker_SetMonthCount(dp, 5);
  EXPECT_EQ(vxDatePicker_GetMonthCount(dp), 2);
  vxDatePicker_SetMinDate(dp, 2024, 6, 1);
  vxDatePicker_SetMaxDate(dp, 2024, 1, 1);
  EXPECT_EQ(Ymd(S(dp)->minDate), "2024-01-01");
  EXPECT_EQ(Ymd(S(dp)->maxDate), "2024-06-01");
  EXPECT_TRUE(g_log.empty());
  EXPECT_TRUE(vxDatePicker_GetAllowEmpty(nullptr));
  EXPECT_EQ(vxDatePicker_GetMonthCount(vxHost_Root(h)), 1);
}

TEST_F(DatePickers, TextCommit) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* dp = Make(h);
  vxDatePicker_SetDateParts(dp, 2024, 4, 2);
  // Without a Parse callback typed text is never taken.
  TypeAndEnter(h, dp, "2024-04-09");
  EXPECT_EQ(Text(dp), u"2024-04-02");
  EXPECT_TRUE(g_log.empty());
  // An accepted parse is clamped into the limits.
  vxDatePicker_SetParseCallback(dp, ParseMay5);
  vxDatePicker_SetMaxDate(dp, 2024, 5, 1);
  TypeAndEnter(h, dp, "anything");
  EXPECT_EQ(Text(dp), u"2024-05-01");
  EXPECT_EQ(g_log, (std::vector<std::string>{"date 2024-05-01"}));
  // Clearing with AllowEmpty fires once; again fires nothing.
  g_log.clear();
  TypeAndEnter(h, dp, "   ");
  TypeAndEnter(h, dp, "");
  EXPECT_EQ(g_log, (std::vector<std::string>{"cleared"}));
  vxDatePicker_SetParseCallback(dp, ParseIso);
  TypeAndEnter(h, dp, "2024-04-20");
  vxDatePicker_SetAllowEmpty(dp, false);
  TypeAndEnter(h, dp, "");
  EXPECT_EQ(Text(dp), u"2024-04-20");
  // A parse that accepts a day that does not exist is refused.
  g_log.clear();
  vxDatePicker_SetParseCallback(dp, ParseNoSuchDay);
  TypeAndEnter(h, dp, "2024-13-45");
  EXPECT_EQ(Text(dp), u"2024-04-20");
  EXPECT_TRUE(g_log.empty());
  // The program's out-of-month date counts on into the next month.
  const VXDATE feb30{2024, 2, 0, 30};
  vxDatePicker_SetDate(dp, &feb30);
  EXPECT_EQ(Text(dp), u"2024-03-01");
}

TEST_F(DatePickers, FieldLayoutAndIcon) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* dp = Make(h);
  VX_WIDGET* tb = vxDatePicker_GetTextBox(dp);
  vxHost_Render(h, false);
  EXPECT_TRUE(tb->visible);
  EXPECT_EQ(tb->x, S(dp)->cornerRadius);
  EXPECT_EQ(tb->x + tb->width, 160 - 28 - 1);
  vxWidget_SetSize(dp, 20, 30);
  EXPECT_FALSE(tb->visible);
  vxWidget_SetSize(dp, 160, 30);
  EXPECT_TRUE(tb->visible);
  vxDatePicker_SetBorderThickness(dp, 0);
  EXPECT_EQ(tb->height, 30);
  // The drawn calendar icon: 15 pixels square for a 28-pixel button.
  vxHost_Render(h, false);
  VXDATEPICKER_COLORS c{};
  vxDatePicker_GetColors(dp, &c);
  const int32_t l = dp->x + 132 + (28 - 15) / 2, t = dp->y + (30 - 15) / 2;
  EXPECT_EQ(PixelAt(h, l + 7, t + 1) & 0xFFFFFF, c.IconGlyphColor & 0xFFFFFF);
  EXPECT_NE(PixelAt(h, l + 7, t + 8) & 0xFFFFFF, c.IconGlyphColor & 0xFFFFFF);
}

TEST_F(DatePickers, PopupPicksAndCloses) {
  if (!popups_) GTEST_SKIP() << "needs a process of its own (in-window popups)";
  VX_HOST* h = MakeHost(500, 420);
  VX_WIDGET* dp = Make(h);
  vxDatePicker_SetDateParts(dp, 2024, 3, 10);
  vxDatePicker_SetMinDate(dp, 2024, 3, 5);
  float bx = 0, by = 0;
  ButtonPoint(dp, &bx, &by);
  Click(h, bx, by);
  ASSERT_TRUE(vxDatePicker_IsDropDownOpen(dp));
  VX_WIDGET* cal = vxDatePicker_GetPopupCalendar(dp);
  ASSERT_NE(cal, nullptr);
  int32_t w = 0, hh = 0;
  vxCalendar_GetPreferredSize(cal, &w, &hh);
  EXPECT_EQ(S(dp)->popupHost->width, w + 2);
  vxHost_Render(h, false);
  Shot(h, "datepicker_open_dark");
  // A day outside the limits neither picks nor closes.
  auto dayPoint = [&](int32_t cell, float* x, float* y) { DayPoint(dp, cell, x, y); };
  float x = 0, y = 0;
  dayPoint(5 + 2, &x, &y);  // 3 March
  Click(h, x, y);
  EXPECT_TRUE(vxDatePicker_IsDropDownOpen(dp));
  // A single click on an adjacent April day picks it: DropDown(false) first.
  dayPoint(5 + 33, &x, &y);  // 3 April
  Click(h, x, y);
  EXPECT_FALSE(vxDatePicker_IsDropDownOpen(dp));
  EXPECT_EQ(g_log, (std::vector<std::string>{"open", "close", "date 2024-04-03"}));
  // Escape closes without a change; the button toggles without reopening.
  g_log.clear();
  Click(h, bx, by);
  ASSERT_TRUE(vxDatePicker_IsDropDownOpen(dp));
  Press(h, SDLK_ESCAPE);
  EXPECT_FALSE(vxDatePicker_IsDropDownOpen(dp));
  Click(h, bx, by);
  Click(h, bx, by);
  EXPECT_FALSE(vxDatePicker_IsDropDownOpen(dp));
  EXPECT_EQ(g_log, (std::vector<std::string>{"open", "close", "open", "close"}));
  EXPECT_EQ(Ymd(vxDatePicker_GetDateValue(dp)), "2024-04-03");
  // Down in the text opens; a Message callback that takes keys stops it.
  g_log.clear();
  vxHost_SetFocus(h, vxDatePicker_GetTextBox(dp));
  Press(h, SDLK_DOWN);
  EXPECT_TRUE(vxDatePicker_IsDropDownOpen(dp));
  Press(h, SDLK_F4);
  EXPECT_FALSE(vxDatePicker_IsDropDownOpen(dp));
  vxDatePicker_SetMessageCallback(dp, SwallowKeys);
  vxHost_SetFocus(h, vxDatePicker_GetTextBox(dp));
  Press(h, SDLK_F4);
  EXPECT_FALSE(vxDatePicker_IsDropDownOpen(dp));
  vxDatePicker_SetMessageCallback(dp, nullptr);
  // A second picker's popup closes the first one's; disabling closes too.
  VX_WIDGET* other = Make(h, 250, 20);
  vxDatePicker_OpenDropDown(dp);
  g_log.clear();
  vxDatePicker_OpenDropDown(other);
  EXPECT_FALSE(vxDatePicker_IsDropDownOpen(dp));
  EXPECT_TRUE(vxDatePicker_IsDropDownOpen(other));
  EXPECT_EQ(g_log, (std::vector<std::string>{"close", "open"}));
  vxWidget_SetEnabled(other, false);
  EXPECT_FALSE(vxDatePicker_IsDropDownOpen(other));
  // Destroying with an open popup does not call DropDown.
  vxDatePicker_OpenDropDown(dp);
  g_log.clear();
  vxWidget_Destroy(dp);
  vxHost_PumpEvents(h);
  EXPECT_TRUE(g_log.empty());
}

// A date typed and then looked at in the calendar (Down, F4 or the button)
// is the one the calendar opens on and the one Enter there keeps; a text
// that cannot be taken goes back first, as when the field is left.
TEST_F(DatePickers, TypedDateIsWhereTheCalendarOpens) {
  if (!popups_) GTEST_SKIP() << "needs a process of its own (in-window popups)";
  VX_HOST* h = MakeHost(500, 420);
  VX_WIDGET* dp = Make(h);
  vxDatePicker_SetParseCallback(dp, ParseIso);
  vxDatePicker_SetDateParts(dp, 2024, 1, 31);
  auto selected = [&] {
    VXDATE d{};
    EXPECT_TRUE(vxCalendar_GetSelDate(vxDatePicker_GetPopupCalendar(dp), &d));
    return Ymd(d);
  };
  vxHost_SetFocus(h, vxDatePicker_GetTextBox(dp));
  TypeFast(h, "2024-05-10");
  Press(h, SDLK_DOWN);
  ASSERT_TRUE(vxDatePicker_IsDropDownOpen(dp));
  EXPECT_EQ(selected(), "2024-05-10");
  EXPECT_EQ(vxCalendar_GetAnchor(vxDatePicker_GetPopupCalendar(dp)).Month, 5);
  Press(h, SDLK_RETURN);
  EXPECT_FALSE(vxDatePicker_IsDropDownOpen(dp));
  EXPECT_EQ(Text(dp), u"2024-05-10");
  EXPECT_EQ(g_log, (std::vector<std::string>{"date 2024-05-10", "open", "close"}));
  // The button, with the text typed over a selection of part of it.
  g_log.clear();
  VX_WIDGET* tb = vxDatePicker_GetTextBox(dp);
  vxTextBox_SetSel(tb, 5, 10);
  TypeFast(h, "06-01");
  EXPECT_EQ(Text(dp), u"2024-06-01");
  float bx = 0, by = 0;
  ButtonPoint(dp, &bx, &by);
  Click(h, bx, by);
  ASSERT_TRUE(vxDatePicker_IsDropDownOpen(dp));
  EXPECT_EQ(selected(), "2024-06-01");
  Press(h, SDLK_ESCAPE);
  EXPECT_EQ(Ymd(vxDatePicker_GetDateValue(dp)), "2024-06-01");
  EXPECT_EQ(g_log, (std::vector<std::string>{"date 2024-06-01", "open", "close"}));
  // Text that is no date: back to the last one, and the calendar on it.
  g_log.clear();
  vxHost_SetFocus(h, tb);
  vxTextBox_SetSel(tb, 0, -1);
  TypeFast(h, "2024-13-01");
  Press(h, SDLK_F4);
  ASSERT_TRUE(vxDatePicker_IsDropDownOpen(dp));
  EXPECT_EQ(Text(dp), u"2024-06-01");
  EXPECT_EQ(selected(), "2024-06-01");
  Press(h, SDLK_F4);
  // Opening with the text as it was fires nothing but DropDown.
  Press(h, SDLK_F4);
  Press(h, SDLK_ESCAPE);
  EXPECT_EQ(g_log, (std::vector<std::string>{"open", "close", "open", "close"}));
}

// A day double-clicked, as many people pick one, is picked by the first
// click; the second click does not press the button the calendar covered.
// A click after a single pick is a click of its own.
int32_t g_buttonClicks = 0;
void CountClick(VX_WIDGET*, int32_t) { ++g_buttonClicks; }

TEST_F(DatePickers, DoubleClickedDayPressesNothingUnderTheCalendar) {
  if (!popups_) GTEST_SKIP() << "needs a process of its own (in-window popups)";
  VX_HOST* h = MakeHost(500, 420);
  VX_WIDGET* dp = Make(h);
  VX_WIDGET* button = vxButton_Create(vxHost_Root(h), 9);
  vxWidget_SetBounds(button, 10, 60, 400, 300);
  vxButton_SetClickCallback(button, CountClick);
  g_buttonClicks = 0;
  vxDatePicker_SetDateParts(dp, 2024, 3, 10);
  auto dayPoint = [&](int32_t cell, float* x, float* y) {
    vxDatePicker_OpenDropDown(dp);
    ASSERT_TRUE(vxDatePicker_IsDropDownOpen(dp));
    vxHost_Render(h, false);
    DayPoint(dp, cell, x, y);
  };
  float x = 0, y = 0;
  dayPoint(5 + 15, &x, &y);  // 16 March
  DoubleClick(h, x, y);
  EXPECT_FALSE(vxDatePicker_IsDropDownOpen(dp));
  EXPECT_EQ(Ymd(vxDatePicker_GetDateValue(dp)), "2024-03-16");
  EXPECT_EQ(g_buttonClicks, 0);
  // One click picks; a click on the button away from that day clicks it.
  dayPoint(5 + 16, &x, &y);  // 17 March
  Click(h, x, y);
  EXPECT_EQ(Ymd(vxDatePicker_GetDateValue(dp)), "2024-03-17");
  Click(h, x, y + 80);
  EXPECT_EQ(g_buttonClicks, 1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"open", "close", "date 2024-03-16", "open", "close", "date 2024-03-17"}));
}

TEST_F(DatePickers, FooterAndTwoMonths) {
  if (!popups_) GTEST_SKIP() << "needs a process of its own (in-window popups)";
  VX_HOST* h = MakeHost(640, 440);
  VX_WIDGET* dp = Make(h);
  vxDatePicker_SetMonthCount(dp, 2);
  vxDatePicker_SetShowTodayFooter(dp, true);
  vxDatePicker_OpenDropDown(dp);
  ASSERT_TRUE(vxDatePicker_IsDropDownOpen(dp));
  VXDATEPICKER_STATE* s = S(dp);
  ASSERT_NE(s->footer, nullptr);
  int32_t w = 0, hh = 0;
  vxCalendar_GetPreferredSize(s->popupCalendar, &w, &hh);
  EXPECT_EQ(w, 2 * 7 * 34 + 12 + 2 * 8);  // the popup calendar has no border of its own
  EXPECT_EQ(s->popupHost->height, hh + s->footerHeight + 2);
  vxHost_Render(h, false);
  Shot(h, "datepicker_two_months_footer_dark");
  vxDatePicker_SetShowTodayFooter(dp, false);
  EXPECT_EQ(s->footer, nullptr);
  EXPECT_EQ(s->popupHost->height, hh + 2);
  // Today outside the limits: the footer does nothing.
  vxDatePicker_SetShowTodayFooter(dp, true);
  vxDatePicker_SetMaxDate(dp, 2000, 1, 1);
  VXRECT fr{};
  vxWidget_WindowRect(s->footer, &fr);
  g_log.clear();
  vxRect_Offset(&fr, s->popupHost->x, s->popupHost->y);
  Click(h, static_cast<float>(fr.left + 20), static_cast<float>(fr.top + 5));
  EXPECT_TRUE(vxDatePicker_IsDropDownOpen(dp));
  vxDatePicker_SetMaxDate(dp, 0, 0, 0);
  Click(h, static_cast<float>(fr.left + 20), static_cast<float>(fr.top + 5));
  EXPECT_FALSE(vxDatePicker_IsDropDownOpen(dp));
  EXPECT_EQ(Ymd(vxDatePicker_GetDateValue(dp)), Ymd(vxDate_Today()));
}

TEST_F(DatePickers, FieldInBothThemes) {
  VX_HOST* h = MakeHost(240, 80);
  VX_WIDGET* dp = Make(h);
  vxDatePicker_SetDateParts(dp, 2024, 3, 5);
  vxHost_Render(h, false);
  VXDATEPICKER_COLORS c{};
  vxDatePicker_GetColors(dp, &c);
  EXPECT_EQ(PixelAt(h, dp->x + 60, dp->y + 3) & 0xFFFFFF, c.FieldBackColor & 0xFFFFFF);
  Shot(h, "datepicker_closed_dark");
  const VXTHEME_COLORS light = vxTheme_Light();
  vxTheme_SetCurrent(&light);
  vxHost_Render(h, false);
  vxDatePicker_GetColors(dp, &c);
  EXPECT_EQ(c.FieldBackColor, light.Surface);
  Shot(h, "datepicker_closed_light");
}

// The popup calendar driven by keys alone, as a keyboard user picks a date:
// F4 opens it on the field's date, PageUp/PageDown (with Ctrl by years),
// Home/End, the arrows across month and year ends and leap days, Enter to
// take the day, Escape to leave the value alone; the limits hold and
// DateChanged comes once per change.
TEST_F(DatePickers, KeysPickAcrossMonthsYearsAndLeapDays) {
  if (!popups_) GTEST_SKIP() << "needs a process of its own (in-window popups)";
  struct Key {
    SDL_Keycode key;
    SDL_Keymod mod;
  };
  const Key pgup{SDLK_PAGEUP, SDL_KMOD_NONE}, pgdn{SDLK_PAGEDOWN, SDL_KMOD_NONE};
  const Key ctrlPgup{SDLK_PAGEUP, SDL_KMOD_LCTRL}, ctrlPgdn{SDLK_PAGEDOWN, SDL_KMOD_LCTRL};
  const Key home{SDLK_HOME, SDL_KMOD_NONE}, end{SDLK_END, SDL_KMOD_NONE};
  const Key left{SDLK_LEFT, SDL_KMOD_NONE}, right{SDLK_RIGHT, SDL_KMOD_NONE};
  const Key up{SDLK_UP, SDL_KMOD_NONE}, down{SDLK_DOWN, SDL_KMOD_NONE};
  const Key enter{SDLK_RETURN, SDL_KMOD_NONE}, escape{SDLK_ESCAPE, SDL_KMOD_NONE};
  struct Case {
    const char* name;
    int32_t y, m, d;
    int32_t maxY, maxM, maxD;  // 0: no MaxDate
    std::vector<Key> keys;     // after F4 opened the popup
    const char* value;
    bool changed;
  } cases[] = {
      {"31 January, a month on, is 29 February 2024", 2024, 1, 31, 0, 0, 0, {pgdn, enter}, "2024-02-29", true},
      {"31 March, a month back, is 28 February 2023", 2023, 3, 31, 0, 0, 0, {pgup, enter}, "2023-02-28", true},
      {"29 February 2024, a year on, is 28 February 2025", 2024, 2, 29, 0, 0, 0, {ctrlPgdn, enter}, "2025-02-28", true},
      {"29 February 2000, a year back, is 28 February 1999", 2000, 2, 29, 0, 0, 0, {ctrlPgup, enter}, "1999-02-28", true},
      {"28 February 1900 and a day is 1 March", 1900, 2, 28, 0, 0, 0, {right, enter}, "1900-03-01", true},
      {"28 February 2100 and a day is 1 March", 2100, 2, 28, 0, 0, 0, {right, enter}, "2100-03-01", true},
      {"1 March 2024 less a day is 29 February", 2024, 3, 1, 0, 0, 0, {left, enter}, "2024-02-29", true},
      {"End in February 2024 is the 29th", 2024, 2, 10, 0, 0, 0, {end, enter}, "2024-02-29", true},
      {"Home then up a week crosses into January", 2024, 2, 10, 0, 0, 0, {home, up, enter}, "2024-01-25", true},
      {"31 December and a day is 1 January", 2023, 12, 31, 0, 0, 0, {right, enter}, "2024-01-01", true},
      {"the first day of all stays put", 1, 1, 1, 0, 0, 0, {left, pgup, ctrlPgup, enter}, "0001-01-01", false},
      {"the last day of all stays put", 9999, 12, 31, 0, 0, 0, {right, down, pgdn, ctrlPgdn, enter}, "9999-12-31", false},
      {"a month on past MaxDate is MaxDate", 2024, 3, 1, 2024, 3, 20, {pgdn, enter}, "2024-03-20", true},
      {"Escape leaves the value", 2024, 5, 15, 0, 0, 0, {pgdn, right, escape}, "2024-05-15", false},
  };
  VX_HOST* h = MakeHost(500, 420);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VX_WIDGET* dp = Make(h);
    if (c.maxY) vxDatePicker_SetMaxDate(dp, c.maxY, c.maxM, c.maxD);
    vxDatePicker_SetDateParts(dp, c.y, c.m, c.d);
    vxHost_SetFocus(h, vxDatePicker_GetTextBox(dp));
    g_log.clear();
    Press(h, SDLK_F4);
    ASSERT_TRUE(vxDatePicker_IsDropDownOpen(dp));
    for (const Key& k : c.keys) Press(h, k.key, k.mod);
    EXPECT_FALSE(vxDatePicker_IsDropDownOpen(dp));
    EXPECT_EQ(Ymd(vxDatePicker_GetDateValue(dp)), c.value);
    EXPECT_EQ(vx::Utf8FromUtf16(vxTextBox_GetText(vxDatePicker_GetTextBox(dp))), c.value);
    std::vector<std::string> expected{"open", "close"};
    if (c.changed) expected.push_back(std::string("date ") + c.value);
    EXPECT_EQ(g_log, expected);
    vxWidget_Destroy(dp);
  }
}

}  // namespace datepicker_test
}  // namespace ctltest
