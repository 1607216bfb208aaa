// TimePanel through real SDL events: columns built from the pattern, the
// list mode, clamps of the model, selection rules and disabled items, keys,
// typing with its time-out, clicks with Accept, the wheel, and pixels and
// screenshots in both themes.
#include <string>
#include <vector>

#include "../vxControl/control_fixture.h"
#include "vxControls/vxTimePanel/vxTimePanel.h"

namespace ctltest {
namespace timepanel_test {

// The callbacks write each report as text into shared logs, and the tests compare whole vectors,
// so the order of the reports counts as much as their content. A test makes a host and a sized
// panel, sets a time, acts, and reads back time, state and log. Some steps go through the host
// with Press, Click or Send and need focus or a correct window point. Others call the panel's
// functions on its state and see the return value as well. The logs are globals that outlive a
// test, so SetUp empties them.
std::vector<std::string> g_log;

// A negative hour is the empty time. Milliseconds are part of the text, so a fraction left behind
// by a change fails the comparison.
std::string Hms(const VXTIME& t) {
  if (t.Hour < 0) return "empty";
  char buf[24];
  SDL_snprintf(buf, sizeof buf, "%02d:%02d:%02d.%03d", t.Hour, t.Minute, t.Second, t.Millisecond);
  return buf;
}
void OnSel(VX_WIDGET*, const VXTIME* t) { g_log.push_back("sel " + Hms(*t)); }
void OnAccept(VX_WIDGET*, const VXTIME* t) { g_log.push_back("accept " + Hms(*t)); }
void OnDismiss(VX_WIDGET*) { g_log.push_back("dismiss"); }
std::vector<std::string> g_asked;
// Answers false so that no item becomes disabled, and only notes the question: kind 1 with value
// 15 is logged as "1:15".
bool AskDisabled(VX_WIDGET*, int32_t kind, int32_t value) {
  g_asked.push_back(std::to_string(kind) + ":" + std::to_string(value));
  return false;
}

class TimePanels : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    g_log.clear();
    g_asked.clear();
  }
  // Format and step come before GetIdealSize because the width depends on the columns they
  // produce. The callbacks are attached last, so nothing done here can reach the log. A test that
  // changes the format later keeps these bounds.
  VX_WIDGET* Make(VX_HOST* h, const char16_t* format, int32_t step = 60) {
    VX_WIDGET* p = vxTimePanel_Create(vxHost_Root(h), 4);
    vxTimePanel_SetFormat(p, format);
    vxTimePanel_SetStep(p, step);
    int32_t w = 0, hh = 0;
    vxTimePanel_GetIdealSize(p, &w, &hh);
    vxWidget_SetBounds(p, 10, 10, w, hh);
    vxTimePanel_SetSelChangeCallback(p, OnSel);
    vxTimePanel_SetAcceptCallback(p, OnAccept);
    vxTimePanel_SetDismissCallback(p, OnDismiss);
    return p;
  }
  static VXTIMEPANEL_STATE* S(VX_WIDGET* p) { return vxTimePanel_State(p); }
  static std::string Time(VX_WIDGET* p) {
    VXTIME t{};
    vxTimePanel_GetTime(p, &t);
    return Hms(t);
  }
  // Window point of an item's middle.
  static void ItemPoint(VX_WIDGET* p, int32_t col, int32_t item, float* x, float* y) {
    VXTIMEPANEL_STATE* s = S(p);
    // Columns, Top and RowHeight are read right below, so the layout must be current. They are
    // relative to the panel, hence p->x and p->y. Scroll is subtracted: with 18 rows scrolled
    // away, item 20 lies in the third visible row.
    vxTimePanel_Layout(s);
    const VXTIMEPANEL_COLUMN& c = s->Columns[col];
    *x = static_cast<float>(p->x + c.X + c.Width / 2);
    *y = static_cast<float>(p->y + s->Top + item * s->RowHeight + s->RowHeight / 2) - c.Scroll;
  }
  // Writes kind and item count of each column, then the precision: "1x24 3x60 p2" is 24 hours, 60
  // minutes, precision 2. Without columns the text starts with the blank before p, which is why
  // the literal-only case expects " p1".
  static std::string Kinds(VX_WIDGET* p) {
    std::string out;
    for (int32_t i = 0; i < vxTimePanel_GetColumnCount(p); ++i) {
      if (!out.empty()) out += " ";
      out += std::to_string(vxTimePanel_GetColumnKind(p, i)) + "x" + std::to_string(S(p)->Columns[i].Count);
    }
    return out + " p" + std::to_string(S(p)->Precision);
  }
};

TEST_F(TimePanels, ColumnsFromThePattern) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* p = Make(h, u"HH:mm");
  // The step is in seconds and thins out minutes or seconds, never the hours in these cases: 300
  // leaves 60 / 5 = 12 minutes, 20 leaves 3 seconds beside all 60 minutes, and 3700 is cut to
  // 3600, which leaves one minute item. Columns follow the order of the pattern, a second hour
  // field adds none, and a fraction raises the precision to 4 without a column.
  struct Case {
    const char16_t* format;
    int32_t step;
    const char* kinds;
  } cases[] = {
      {u"HH:mm", 60, "1x24 3x60 p2"},
      {u"h:mm:ss tt", 15, "2x12 3x60 4x4 6x2 p3"},
      {u"mm:ss HH", 60, "3x60 4x60 1x24 p3"},
      {u"HH:mm hh", 60, "1x24 3x60 p2"},
      {u"HH:mm:ss.fff tt", 60, "1x24 3x60 4x60 6x2 p4"},
      {u"HH:mm", 300, "1x24 3x12 p2"},
      {u"HH:mm", 3700, "1x24 3x1 p2"},
      {u"HH:mm:ss", 20, "1x24 3x60 4x3 p3"},
      {u"'only text'", 60, " p1"},
  };
  // One panel goes through all cases, so columns left over from the previous pattern would show up
  // in the next one.
  for (const Case& c : cases) {
    vxTimePanel_SetFormat(p, c.format);
    vxTimePanel_SetStep(p, c.step);
    EXPECT_EQ(Kinds(p), c.kinds) << c.step;
  }
  vxTimePanel_SetFormat(p, u"h:mm tt");
  vxTimePanel_SetStep(p, 60);
  // The 12-hour column starts with 12, so item 0 is twelve and item 3 is three o'clock. The tests
  // below count on this.
  EXPECT_EQ(vxTimePanel_ItemText(S(p), 0, 0), u"12");
  EXPECT_EQ(vxTimePanel_ItemText(S(p), 2, 1), u"PM");
  // Literals only: no columns, width is the insets, height still rows.
  vxTimePanel_SetFormat(p, u"'x'");
  int32_t w = 0, hh = 0;
  vxTimePanel_GetIdealSize(p, &w, &hh);
  EXPECT_EQ(w, 2 * (1 + 4));
  // Seven is the row count of a panel whose visible rows were not set. Border 1 and padding 4
  // count on both sides, which makes 10.
  EXPECT_EQ(hh, S(p)->RowHeight * 7 + 2 * (1 + 4));
  EXPECT_GE(S(p)->RowHeight, 28);
  // List mode.
  vxTimePanel_SetFormat(p, u"HH:mm");
  vxTimePanel_SetMode(p, VXTP_PANEL_LIST);
  // Both ends belong to the list: nine hours in half-hour steps are 18 steps and so 19 items.
  vxTimePanel_SetListRange(p, vxTime_Make(8, 0, 0, 0), vxTime_Make(17, 0, 0, 0), 1800);
  EXPECT_EQ(Kinds(p), "100x19 p2");
  EXPECT_EQ(vxTimePanel_ItemText(S(p), 0, 1), u"08:30");
  // A first time after the last gives an empty list. The ends are not exchanged here, unlike those
  // of SetRange.
  vxTimePanel_SetListRange(p, vxTime_Make(17, 0, 0, 0), vxTime_Make(8, 0, 0, 0), 1800);
  EXPECT_EQ(Kinds(p), "100x0 p2");
  // The list keeps seconds of the day: 9 * 3600 + 30 = 32430. An empty end time becomes 23:59,
  // which is 86340, and a step of 45 is raised to a whole minute.
  vxTimePanel_SetListRange(p, vxTime_Make(9, 0, 30, 0), VXTIME{-1, 0, 0, 0}, 45);
  EXPECT_EQ(S(p)->ListFirst, 32430);
  EXPECT_EQ(S(p)->ListLast, 86340);
  EXPECT_EQ(S(p)->ListStep, 60);
}

TEST_F(TimePanels, ModelClampsAndReportedKinds) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* p = Make(h, u"h:mm tt");
  VXTIME t{};
  // Without a time GetTime returns false and still writes the empty value, so the zeroed t does
  // not pass for midnight.
  EXPECT_FALSE(vxTimePanel_GetTime(p, &t));
  EXPECT_EQ(t.Hour, -1);
  // Bounds given the wrong way round are put in order, so 07:45 below is raised to 09:00.
  vxTimePanel_SetRange(p, vxTime_Make(18, 0, 0, 0), vxTime_Make(9, 0, 0, 0), true, true);
  EXPECT_EQ(Hms(S(p)->MinTime), "09:00:00.000");
  EXPECT_EQ(Hms(S(p)->MaxTime), "18:00:00.000");
  vxTimePanel_SetTime(p, vxTime_Make(7, 45, 0, 0));
  EXPECT_EQ(Time(p), "09:00:00.000");
  // Hour 25 is no time at all: it empties the panel and is not clamped to MaxTime.
  vxTimePanel_SetTime(p, VXTIME{25, 0, 0, 0});
  EXPECT_EQ(Time(p), "empty");
  // With both flags false the bounds are gone and the zero times passed along do not count. The
  // 02:00 and 14:10 region is then open for the questions below.
  vxTimePanel_SetRange(p, VXTIME{}, VXTIME{}, false, false);
  vxTimePanel_SetStep(p, 0);
  EXPECT_EQ(vxTimePanel_GetStep(p), 1);
  vxTimePanel_SetStep(p, 7200);
  EXPECT_EQ(vxTimePanel_GetStep(p), 3600);
  vxTimePanel_SetVisibleRows(p, 30);
  EXPECT_EQ(vxTimePanel_GetVisibleRows(p), 24);
  vxTimePanel_SetMode(p, 2);
  EXPECT_EQ(vxTimePanel_GetMode(p), VXTP_PANEL_COLUMNS);
  // The list has a single column, so a focus column of 1 would point past it. The change of mode
  // has to bring it back to 0.
  vxTimePanel_SetFocusColumn(p, 1);
  vxTimePanel_SetMode(p, 1);
  EXPECT_EQ(S(p)->FocusColumn, 0);
  vxTimePanel_SetMode(p, 0);
  // The 12-hour item 03 asked about at 14:10 is hour 15; with no time, hour 3.
  vxTimePanel_SetStep(p, 60);
  vxTimePanel_SetItemDisabledCallback(p, AskDisabled);
  vxTimePanel_SetTime(p, vxTime_Make(14, 10, 0, 0));
  vxTimePanel_IsItemDisabled(S(p), 0, 3);
  vxTimePanel_SetTime(p, VXTIME{-1, 0, 0, 0});
  vxTimePanel_IsItemDisabled(S(p), 0, 3);
  // The column is of kind 2, but the callback is asked with kind 1 and the hour of the day, so a
  // program needs no AM/PM arithmetic.
  EXPECT_EQ(g_asked, (std::vector<std::string>{"1:15", "1:3"}));
  // Colours and border the program set survive a theme change.
  VXTIMEPANEL_COLORS c{};
  vxTimePanel_GetColors(p, &c);
  c.BackColor = 0xFF123456;
  vxTimePanel_SetColors(p, &c);
  vxTimePanel_SetBorderThickness(p, 3);
  const VXTHEME_COLORS light = vxTheme_Light();
  vxTheme_SetCurrent(&light);
  vxTimePanel_GetColors(p, &c);
  EXPECT_EQ(c.BackColor, 0xFF123456u);
  EXPECT_EQ(vxTimePanel_GetBorderThickness(p), 3);
  // On null, or on a widget that is no time panel, the getters return fixed values: 60 for the
  // step and -1 for the kind.
  EXPECT_EQ(vxTimePanel_GetStep(nullptr), 60);
  EXPECT_EQ(vxTimePanel_GetColumnKind(vxHost_Root(h), 0), -1);
}

TEST_F(TimePanels, ChoosingItemsAndTheRange) {
  VX_HOST* h = MakeHost(400, 400);
  VX_WIDGET* p = Make(h, u"HH:mm");
  float x = 0, y = 0;
  // Empty time: minute 30 gives 00:30; the last column accepts after SelChange.
  ItemPoint(p, 1, 30, &x, &y);
  vxTimePanel_ScrollToSelection(p);
  S(p)->Columns[1].Scroll = 0;
  vxTimePanel_SelectItem(S(p), 1, 30);
  EXPECT_EQ(Time(p), "00:30:00.000");
  vxTimePanel_SetTime(p, vxTime_Make(9, 15, 42, 0));
  // Item 20 is far below the seven visible rows. Scrolled by 18 rows it is in view, and the scroll
  // must be set before ItemPoint, which uses it for the click position.
  S(p)->Columns[1].Scroll = static_cast<float>(18 * S(p)->RowHeight);
  ItemPoint(p, 1, 20, &x, &y);
  Click(h, x, y);
  // The pattern ends at minutes, so choosing an item also drops the 42 seconds.
  EXPECT_EQ(Time(p), "09:20:00.000");
  // The earlier SelectItem and SetTime calls changed the time without a report, so the log holds
  // just what the click caused.
  EXPECT_EQ(g_log, (std::vector<std::string>{"sel 09:20:00.000", "accept 09:20:00.000"}));
  // 12-hour pattern: AM, the hour 03 and the letters.
  vxTimePanel_SetFormat(p, u"h:mm tt");
  vxTimePanel_SetTime(p, vxTime_Make(14, 30, 0, 0));
  // AM takes twelve hours off: 14:30 becomes 02:30. The hour item 3 below keeps the afternoon
  // instead, 3 + 12 = 15.
  EXPECT_TRUE(vxTimePanel_SelectItem(S(p), 2, 0));
  EXPECT_EQ(Time(p), "02:30:00.000");
  vxTimePanel_SetTime(p, vxTime_Make(14, 30, 0, 0));
  EXPECT_TRUE(vxTimePanel_SelectItem(S(p), 0, 3));
  EXPECT_EQ(Time(p), "15:30:00.000");
  vxTimePanel_SetTime(p, vxTime_Make(14, 30, 0, 0));
  vxHost_SetFocus(h, p);
  g_log.clear();
  // The time is already PM, so P changes nothing and must not report a selection.
  Press(h, SDLK_P);
  EXPECT_TRUE(g_log.empty());
  Press(h, SDLK_A);
  EXPECT_EQ(Time(p), "02:30:00.000");
  // MinTime 09:00: early hours are disabled, and with no time every minute too.
  vxTimePanel_SetFormat(p, u"HH:mm");
  vxTimePanel_SetRange(p, vxTime_Make(9, 0, 0, 0), VXTIME{}, true, false);
  EXPECT_TRUE(vxTimePanel_IsItemDisabled(S(p), 0, 8));
  EXPECT_FALSE(vxTimePanel_IsItemDisabled(S(p), 0, 9));
  vxTimePanel_SetTime(p, VXTIME{-1, 0, 0, 0});
  // With no time the hour counts as 0, so even the last minute, 00:59, is before 09:00.
  EXPECT_TRUE(vxTimePanel_IsItemDisabled(S(p), 1, 59));
  EXPECT_FALSE(vxTimePanel_SelectItem(S(p), 0, 3));
}

TEST_F(TimePanels, KeysMoveWithinColumns) {
  VX_HOST* h = MakeHost(400, 400);
  VX_WIDGET* p = Make(h, u"HH:mm", 300);
  vxHost_SetFocus(h, p);
  // 10:07 has no current five-minute item: Down gives 00, Up gives 55.
  vxTimePanel_SetTime(p, vxTime_Make(10, 7, 0, 0));
  vxTimePanel_SetFocusColumn(p, 1);
  Press(h, SDLK_DOWN);
  EXPECT_EQ(Time(p), "10:00:00.000");
  vxTimePanel_SetTime(p, vxTime_Make(10, 7, 0, 0));
  Press(h, SDLK_UP);
  EXPECT_EQ(Time(p), "10:55:00.000");
  // The column does not wrap: Down on its last item, 55, stays there.
  Press(h, SDLK_DOWN);
  EXPECT_EQ(Time(p), "10:55:00.000");
  // Page Up past the start lands on the first item; the last disabled item
  // turns the search back.
  Press(h, SDLK_PAGEUP);
  Press(h, SDLK_PAGEUP);
  EXPECT_EQ(Time(p), "10:00:00.000");
  vxTimePanel_SetRange(p, VXTIME{}, vxTime_Make(10, 50, 0, 0), false, true);
  // End aims at 10:55, which is above MaxTime, and the search goes back one item to 10:50.
  Press(h, SDLK_END);
  EXPECT_EQ(Time(p), "10:50:00.000");
  VXTIMEPANEL_STATE* s = S(p);
  // The last column has the focus. Tab returns false there so that focus can leave the panel,
  // whereas Right is taken although it has nowhere to go.
  EXPECT_FALSE(vxTimePanel_KeyDown(s, SDLK_TAB, 0, 0));
  EXPECT_TRUE(vxTimePanel_KeyDown(s, SDLK_RIGHT, 0, 0));
  EXPECT_EQ(s->FocusColumn, 1);
  EXPECT_TRUE(vxTimePanel_KeyDown(s, SDLK_TAB, SDL_KMOD_LSHIFT, 0));
  EXPECT_EQ(s->FocusColumn, 0);
  g_log.clear();
  EXPECT_TRUE(vxTimePanel_KeyDown(s, SDLK_RETURN, 0, 0));
  EXPECT_TRUE(vxTimePanel_KeyDown(s, SDLK_DOWN, SDL_KMOD_LALT, 0));
  EXPECT_FALSE(vxTimePanel_KeyDown(s, SDLK_5, SDL_KMOD_LCTRL, 0));
  EXPECT_EQ(g_log, (std::vector<std::string>{"accept 10:50:00.000", "dismiss"}));
  // Without a time Return has nothing to accept and is left to others, as is P in a pattern
  // without AM/PM.
  vxTimePanel_SetTime(p, VXTIME{-1, 0, 0, 0});
  EXPECT_FALSE(vxTimePanel_KeyDown(s, SDLK_RETURN, 0, 0));
  EXPECT_FALSE(vxTimePanel_KeyDown(s, SDLK_P, 0, 0));
}

TEST_F(TimePanels, TypingDigitsWithTheTimeOut) {
  VX_HOST* h = MakeHost(400, 400);
  VX_WIDGET* p = Make(h, u"HH:mm");
  VXTIMEPANEL_STATE* s = S(p);
  vxTimePanel_SetFocusColumn(p, 0);
  vxTimePanel_TypeAhead(s, SDLK_2, 0);
  vxTimePanel_TypeAhead(s, SDLK_3, 0);
  EXPECT_EQ(Time(p), "23:00:00.000");
  vxTimePanel_TypeAhead(s, SDLK_2, 0);
  // Moving the stored time of the last key back stands for the pause, so the test need not wait.
  // The 3 then starts a new number and does not make 23.
  s->LastKeyTicks -= 1200;  // a pause of 1.2 s
  vxTimePanel_TypeAhead(s, SDLK_3, 0);
  EXPECT_EQ(Time(p), "03:00:00.000");
  vxTimePanel_TypeAhead(s, SDLK_9, 0);
  // 99 is no hour, so the second 9 starts again and gives 09.
  vxTimePanel_TypeAhead(s, SDLK_9, 0);
  EXPECT_EQ(Time(p), "09:00:00.000");
  // The list: 8 then 3 within a second give 08:30; 1 alone gives 10:00.
  vxTimePanel_SetMode(p, VXTP_PANEL_LIST);
  vxTimePanel_SetListRange(p, vxTime_Make(8, 0, 0, 0), vxTime_Make(17, 0, 0, 0), 1800);
  // The 9 typed above is still in the buffer and would be joined with the 8.
  s->TypeBuffer.clear();
  vxTimePanel_TypeAhead(s, SDLK_8, 0);
  EXPECT_EQ(Time(p), "08:00:00.000");
  vxTimePanel_TypeAhead(s, SDLK_3, 0);
  EXPECT_EQ(Time(p), "08:30:00.000");
  s->TypeBuffer.clear();
  vxTimePanel_TypeAhead(s, SDLK_1, 0);
  EXPECT_EQ(Time(p), "10:00:00.000");
}

// Twelve-hour columns typed with real keys: 1 then 2 is twelve o'clock of
// the half the time is in, a digit alone keeps the half, a and p switch it;
// Home and End reach the first and last hour, Down past 11 stays at 11.
TEST_F(TimePanels, TwelveHourColumnTypedAndMoved) {
  VX_HOST* h = MakeHost(400, 400);
  VX_WIDGET* p = Make(h, u"hh:mm tt");
  vxHost_SetFocus(h, p);
  vxTimePanel_SetTime(p, vxTime_Make(15, 20, 0, 0));
  vxTimePanel_SetFocusColumn(p, 0);
  // Each step goes on from the time the one before it left. From 15:20, 12 gives 12:20, and 7
  // gives 7 + 12 = 19. After a the half is AM, so the same 12 now gives 00:20.
  struct Step {
    const char* keys;
    const char* time;
  } steps[] = {
      {"12", "12:20:00.000"}, {"7", "19:20:00.000"}, {"a", "07:20:00.000"}, {"12", "00:20:00.000"},
      {"p", "12:20:00.000"},  {"E", "23:20:00.000"}, {"v", "23:20:00.000"}, {"H", "12:20:00.000"},
  };
  for (const Step& st : steps) {
    // Without the pause the 7 would be added to the 12 of the step before.
    S(p)->LastKeyTicks -= 2000;  // each step typed after a pause
    PressKeys(h, st.keys);
    EXPECT_EQ(Time(p), st.time) << st.keys;
  }
}

TEST_F(TimePanels, WheelScrollsOnlyWhatOverflows) {
  VX_HOST* h = MakeHost(400, 400);
  VX_WIDGET* p = Make(h, u"HH:mm tt");
  float x = 0, y = 0;
  auto wheel = [&](float wx, float wy, float dy) {
    SDL_Event e{};
    e.type = SDL_EVENT_MOUSE_WHEEL;
    e.wheel.windowID = h->windowId;
    e.wheel.mouse_x = wx;
    e.wheel.mouse_y = wy;
    e.wheel.y = dy;
    Send(h, e);
  };
  ItemPoint(p, 0, 1, &x, &y);
  wheel(x, y, -1);
  // One notch moves two rows, and the 24 hours are more than the rows in view.
  EXPECT_EQ(S(p)->Columns[0].Scroll, static_cast<float>(2 * S(p)->RowHeight));
  // AM and PM both fit, so the column has nothing to scroll and the wheel is not taken. This
  // function gets a point relative to the panel, not to the window.
  EXPECT_FALSE(vxTimePanel_Wheel(S(p), static_cast<float>(S(p)->Columns[2].X + 3), 20, -1));
  EXPECT_EQ(Time(p), "empty");
}

TEST_F(TimePanels, PaintsInBothThemes) {
  VX_HOST* h = MakeHost(400, 320);
  VX_WIDGET* p = Make(h, u"hh:mm tt", 300);
  vxTimePanel_SetTime(p, vxTime_Make(14, 25, 0, 0));
  vxHost_SetFocus(h, p);
  vxHost_Render(h, false);
  VXTIMEPANEL_COLORS c{};
  vxTimePanel_GetColors(p, &c);
  const VXTIMEPANEL_COLUMN& col = S(p)->Columns[0];
  // The strip stays inside the first visible row, as a row is at least 28 high. The selected hour
  // 02 is item 2, so the colour is found here only if the panel has scrolled it to the top.
  const VXRECT top{p->x + col.X + 4, p->y + S(p)->Top + 2, p->x + col.X + col.Width - 4, p->y + S(p)->Top + 20};
  EXPECT_GT(CountColor(h, top, c.ItemBackColorSelected), 50);
  Shot(h, "timepanel_dark");
  const VXTHEME_COLORS light = vxTheme_Light();
  vxTheme_SetCurrent(&light);
  vxHost_Render(h, false);
  vxTimePanel_GetColors(p, &c);
  // No colour was set by the program here, so the panel takes the new theme's.
  EXPECT_EQ(c.BackColor, light.Window);
  Shot(h, "timepanel_light");
  vxWidget_SetEnabled(p, false);
  vxHost_Render(h, false);
  // The colours were read again after the theme change, so the count looks for the light selection
  // colour, which a disabled panel does not paint.
  EXPECT_EQ(CountColor(h, top, c.ItemBackColorSelected), 0);
}

}  // namespace timepanel_test
}  // namespace ctltest
