// The DatePicker's popup calendar driven by keys alone, as a keyboard user
// picks a date: F4 or Down opens it on the field's date, PageUp/PageDown
// (with Ctrl by years), Home/End, the arrows across month and year ends and
// leap days, Enter to take the day, Escape to leave the value alone; the
// limits hold and DateChanged comes once per change.
#include <string>
#include <vector>

#include "../vxControl/control_fixture.h"
#include "base/text.h"
#include "vxControls/vxDatePicker/vxDatePicker.h"
#include "vxControls/vxHost/vxVirtual.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace ctltest {
namespace datepicker_popup_keys_test {

// Filled by OnChanged, a plain function with no fixture to write to. It outlives each test and
// each table row, so it has to be cleared before every stretch that is checked.
std::vector<std::string> g_log;

// Pads the year to four digits, so year 1 gives "0001-01-01" and matches the strings in the table.
std::string Ymd(const VXDATE& d) {
  char buf[24];
  SDL_snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.Year, d.Month, d.Day);
  return buf;
}
// The date is read only when has is true; a cleared value is logged without touching the pointer.
void OnChanged(VX_WIDGET*, const VXDATE* d, bool has) { g_log.push_back(has ? "date " + Ymd(*d) : "cleared"); }

class DatePickerPopupKeys : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    g_log.clear();
    popups_ = UseInWindowPopups();
    vxVirtual_InitModule();
  }
  // What UseInWindowPopups returned in SetUp; when false the test skips itself.
  bool popups_ = false;
};

// Each row gets a new picker with its own start date, opens the popup with F4, plays the keys and
// then compares the value, the field's text and the log.
TEST_F(DatePickerPopupKeys, KeysPickAcrossMonthsYearsAndLeapDays) {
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
  // One start date, the keys pressed and the result. For example, Home takes 10 February 2024 to
  // the 1st, Up goes back seven days to 25 January, and Enter takes that day. In the Escape row
  // the calendar has moved on to 16 June, but the value stays 15 May.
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
  // One host serves all rows, so each picker is destroyed at the end of its round before the next
  // takes the same place.
  VX_HOST* h = MakeHost(500, 420);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VX_WIDGET* dp = vxDatePicker_Create(vxHost_Root(h), 5);
    vxWidget_SetBounds(dp, 20, 20, 160, 30);
    vxDatePicker_SetDateChangedCallback(dp, OnChanged);
    if (c.maxY) vxDatePicker_SetMaxDate(dp, c.maxY, c.maxM, c.maxD);
    vxDatePicker_SetDateParts(dp, c.y, c.m, c.d);
    vxHost_SetFocus(h, vxDatePicker_GetTextBox(dp));
    // Drops anything logged while the row was being set up, so that the log holds only what the
    // keys cause.
    g_log.clear();
    Press(h, SDLK_F4);
    // Stops the whole test, not just this row: with no popup open, the keys below would not be
    // driving a calendar.
    ASSERT_TRUE(vxDatePicker_IsDropDownOpen(dp));
    for (const Key& k : c.keys) Press(h, k.key, k.mod);
    // Every row ends in Enter or Escape, so the popup must be closed whether or not a day was
    // taken.
    EXPECT_FALSE(vxDatePicker_IsDropDownOpen(dp));
    EXPECT_EQ(Ymd(vxDatePicker_GetDateValue(dp)), c.value);
    EXPECT_EQ(vx::Utf8FromUtf16(vxTextBox_GetText(vxDatePicker_GetTextBox(dp))), c.value);
    // The whole log is compared, so a report for each day passed on the way would fail: Home, Up,
    // Enter may log only "date 2024-01-25". Rows held at the first or last day expect nothing,
    // although they too end in Enter.
    EXPECT_EQ(g_log, c.changed ? std::vector<std::string>{std::string("date ") + c.value} : std::vector<std::string>{});
    vxWidget_Destroy(dp);
  }
}

}  // namespace datepicker_popup_keys_test
}  // namespace ctltest
