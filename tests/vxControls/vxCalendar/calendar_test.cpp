// Calendar through real SDL events: the model's clamps and swaps, layout
// sizes and titles, hit testing and cell dates, paging with its limits,
// zooming, keys, wheel, hover, tooltips, and pixels and screenshots in both
// themes.
#include <string>
#include <vector>

#include "../vxControl/control_fixture.h"
#include "base/text.h"
#include "vxControls/vxCalendar/vxCalendar.h"
#include "vxControls/vxCalendar/vxCalendarInternal.h"

namespace ctltest {
namespace calendar_test {

std::vector<std::string> g_log;

std::string Ymd(const VXDATE& d) {
  char buf[24];
  SDL_snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.Year, d.Month, d.Day);
  return buf;
}

void OnSel(VX_WIDGET*, const VXDATE* d, bool) { g_log.push_back("sel " + Ymd(*d)); }
void OnActivate(VX_WIDGET*, const VXDATE* d) { g_log.push_back("act " + Ymd(*d)); }
void OnView(VX_WIDGET*, int32_t v, const VXDATE* a) { g_log.push_back("view " + std::to_string(v) + " " + Ymd(*a)); }
bool OnTip(VXCALENDAR_TOOLTIPINFO* t) {
  t->Text = u"day " + vx::Utf16FromUtf8(Ymd(t->Date));
  g_log.push_back("tip " + Ymd(t->Date));
  return true;
}

class Calendars : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    g_log.clear();
  }
  VX_WIDGET* Make(VX_HOST* h, int32_t year, int32_t month) {
    VX_WIDGET* cal = vxCalendar_Create(vxHost_Root(h), 3);
    vxCalendar_SetAnchorMonth(cal, year, month);
    const VXDATE today = vxDate_Make(2024, 3, 15);
    vxCalendar_SetToday(cal, &today);
    vxCalendar_SetBorderThickness(cal, 1);
    int32_t w = 0, hh = 0;
    vxCalendar_GetPreferredSize(cal, &w, &hh);
    vxWidget_SetBounds(cal, 10, 10, w, hh);
    vxCalendar_SetSelChangeCallback(cal, OnSel);
    vxCalendar_SetDateActivatedCallback(cal, OnActivate);
    return cal;
  }
  static VXCALENDAR_STATE* S(VX_WIDGET* c) { return static_cast<VXCALENDAR_STATE*>(c->state); }
  // Window point of the middle of a day cell.
  static void CellPoint(VX_WIDGET* cal, int32_t panel, int32_t cell, float* x, float* y) {
    vxCalendar_GetPreferredSize(cal, nullptr, nullptr);
    const VXRECT& r = S(cal)->panels[panel].dayCells[cell];
    *x = static_cast<float>(cal->x + (r.left + r.right) / 2);
    *y = static_cast<float>(cal->y + (r.top + r.bottom) / 2);
  }
  static std::string Sel(VX_WIDGET* cal) {
    VXDATE d{};
    return vxCalendar_GetSelDate(cal, &d) ? Ymd(d) : "none";
  }
};

TEST_F(Calendars, ModelClampsAndSwaps) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* cal = Make(h, 2024, 3);
  vxCalendar_SetPanelGrid(cal, 4, 4);
  int32_t c = 0, r = 0;
  vxCalendar_GetPanelGrid(cal, &c, &r);
  EXPECT_EQ(c * 10 + r, 11);
  vxCalendar_SetPanelGrid(cal, 0, 5);
  vxCalendar_SetPanelGrid(cal, 3, 4);
  vxCalendar_GetPanelGrid(cal, &c, &r);
  EXPECT_EQ(c * 10 + r, 34);
  vxCalendar_SetPanelGrid(cal, 1, 1);
  vxCalendar_SetMinDate(cal, 2024, 2, 31);
  EXPECT_EQ(Ymd(S(cal)->minDate), "2024-02-29");
  vxCalendar_SetMinDate(cal, 0, 0, 0);
  EXPECT_FALSE(S(cal)->hasMin);
  vxCalendar_SetMinDate(cal, 2024, 6, 1);
  vxCalendar_SetMaxDate(cal, 2024, 1, 1);
  EXPECT_EQ(Ymd(S(cal)->minDate), "2024-01-01");
  EXPECT_EQ(Ymd(S(cal)->maxDate), "2024-06-01");
  vxCalendar_SetSelDateParts(cal, 2024, 3, 10);
  EXPECT_EQ(Sel(cal), "2024-03-10");
  vxCalendar_SetSelDateParts(cal, 2024, 13, 1);
  EXPECT_EQ(Sel(cal), "2024-03-10");
  vxCalendar_SetMinDate(cal, 2024, 3, 11);
  EXPECT_EQ(Sel(cal), "none");
  EXPECT_TRUE(g_log.empty());
  vxCalendar_SetMonthAbbrevsText(cal, u"  Jnr ,  Fbr  ");
  EXPECT_EQ(vxCalendar_MonthAbbrev(cal, 1), u"Jnr");
  EXPECT_EQ(vxCalendar_MonthAbbrev(cal, 2), u"Fbr");
  EXPECT_EQ(vxCalendar_MonthAbbrev(cal, 3), u"Mar");
  vxCalendar_SetMonthNamesText(cal, u"Enero,,Marzo");
  EXPECT_EQ(vxCalendar_MonthName(cal, 1), u"Enero");
  EXPECT_EQ(vxCalendar_MonthName(cal, 2), u"February");
  EXPECT_EQ(vxCalendar_MonthName(cal, 3), u"Marzo");
  vxCalendar_SetWeekdayAbbrevsText(cal, u"S0,M1,T2,W3,T4,F5,S6");
  vxCalendar_SetWeekStart(cal, CAL_MONDAY);
  EXPECT_EQ(vxCalendar_WeekdayHeader(cal, 0), u"M1");
  EXPECT_EQ(vxCalendar_WeekdayHeader(cal, 6), u"S0");
  EXPECT_EQ(vxCalendar_WeekdayHeader(cal, 7), u"");
  // The program's colours and border survive a theme change.
  VXCALENDAR_COLORS colors{};
  vxCalendar_GetColors(cal, &colors);
  colors.BackColor = 0xFF102030;
  vxCalendar_SetColors(cal, &colors);
  vxCalendar_SetBorderThickness(cal, 0);
  const VXTHEME_COLORS light = vxTheme_Light();
  vxTheme_SetCurrent(&light);
  vxCalendar_GetColors(cal, &colors);
  EXPECT_EQ(colors.BackColor, 0xFF102030u);
  EXPECT_EQ(vxCalendar_GetBorderThickness(cal), 0);
  // A handle of another kind is not read as a calendar.
  EXPECT_EQ(vxCalendar_GetView(vxHost_Root(h)), 0);
  EXPECT_EQ(vxCalendar_HitTest(nullptr, 0, 0).Panel, -1);
}

TEST_F(Calendars, PreferredSizesTitlesAndCells) {
  VX_HOST* h = MakeHost(800, 400);
  VX_WIDGET* cal = Make(h, 2024, 1);
  int32_t w = 0, hh = 0;
  vxCalendar_GetPreferredSize(cal, &w, &hh);
  EXPECT_EQ(w, 256);
  EXPECT_EQ(hh, 258);
  EXPECT_EQ(vxCalendar_GetTitle(cal), u"January 2024");
  vxCalendar_SetPanelGrid(cal, 3, 1);
  vxCalendar_GetPreferredSize(cal, &w, &hh);
  EXPECT_EQ(w, 756);
  EXPECT_EQ(hh, 282);
  vxCalendar_SetPanelGrid(cal, 2, 1);
  EXPECT_EQ(vxCalendar_GetTitle(cal), u"Jan - Feb 2024");
  vxCalendar_SetAnchorMonth(cal, 2023, 12);
  EXPECT_EQ(vxCalendar_GetTitle(cal), u"Dec 2023 - Jan 2024");
  vxCalendar_SetAnchorMonth(cal, 2024, 1);
  vxCalendar_SetView(cal, CAL_VIEW_YEARS);
  EXPECT_EQ(vxCalendar_GetTitle(cal), u"2020 - 2029");
  vxCalendar_SetView(cal, CAL_VIEW_MONTHS);
  EXPECT_EQ(vxCalendar_GetTitle(cal), u"2024");
  vxCalendar_SetView(cal, CAL_VIEW_DAYS);
  // September 2024 starts on a Sunday: with Monday first it sits in column 6.
  vxCalendar_SetPanelGrid(cal, 1, 1);
  vxCalendar_SetAnchorMonth(cal, 2024, 9);
  vxCalendar_SetWeekStart(cal, CAL_MONDAY);
  VXDATE d{};
  ASSERT_TRUE(vxCalendar_GetCellDate(cal, 0, 6, &d));
  EXPECT_EQ(Ymd(d), "2024-09-01");
  ASSERT_TRUE(vxCalendar_GetCellDate(cal, 0, 0, &d));
  EXPECT_EQ(Ymd(d), "2024-08-26");
  EXPECT_FALSE(vxCalendar_GetCellDate(cal, 1, 0, &d));
  EXPECT_FALSE(vxCalendar_GetCellDate(cal, 0, 42, &d));
  // Hit parts: buttons, title, a day, and the strip right of the seventh column.
  vxWidget_SetSize(cal, 256 + 5, 258);
  VXCALENDAR_HITINFO hit = vxCalendar_HitTest(cal, 12, 20);
  EXPECT_EQ(hit.Part, CAL_HIT_PREV);
  hit = vxCalendar_HitTest(cal, 250, 20);
  EXPECT_EQ(hit.Part, CAL_HIT_NEXT);
  hit = vxCalendar_HitTest(cal, 128, 20);
  EXPECT_EQ(hit.Part, CAL_HIT_TITLE);
  hit = vxCalendar_HitTest(cal, 9 + 34 * 6 + 3, 9 + 34 + 4 + 22 + 2);
  EXPECT_EQ(hit.Part, CAL_HIT_DAY);
  EXPECT_EQ(hit.Index, 6);
  hit = vxCalendar_HitTest(cal, 9 + 34 * 7 + 1, 9 + 34 + 4 + 22 + 2);
  EXPECT_EQ(hit.Part, CAL_HIT_NONE);
  // No size: the layout waits, the preferred size is still known.
  vxWidget_SetSize(cal, 0, 0);
  EXPECT_EQ(vxCalendar_HitTest(cal, 20, 20).Part, CAL_HIT_NONE);
  vxCalendar_GetPreferredSize(cal, &w, &hh);
  EXPECT_EQ(w, 256);
}

TEST_F(Calendars, PagingLimitsAndWheel) {
  VX_HOST* h = MakeHost(800, 400);
  VX_WIDGET* cal = Make(h, 2024, 1);
  vxCalendar_SetPanelGrid(cal, 3, 1);
  int32_t w = 0, hh = 0;
  vxCalendar_GetPreferredSize(cal, &w, &hh);
  vxWidget_SetSize(cal, w, hh);
  vxCalendar_SetViewChangeCallback(cal, OnView);
  // Next with NavStep 0 moves by the three panels; with 1 by one month.
  Click(h, static_cast<float>(cal->x + w - 15), static_cast<float>(cal->y + 20));
  EXPECT_EQ(Ymd(vxCalendar_GetAnchor(cal)), "2024-04-01");
  EXPECT_EQ(g_log, (std::vector<std::string>{"view 0 2024-04-01"}));
  vxCalendar_SetNavStep(cal, 1);
  vxCalendar_SetAnchorMonth(cal, 2024, 1);
  Click(h, static_cast<float>(cal->x + w - 15), static_cast<float>(cal->y + 20));
  EXPECT_EQ(Ymd(vxCalendar_GetAnchor(cal)), "2024-02-01");
  // MaxDate 15 March with January..March shown and NavStep 0: next is disabled.
  vxCalendar_SetNavStep(cal, 0);
  vxCalendar_SetAnchorMonth(cal, 2024, 1);
  vxCalendar_SetMaxDate(cal, 2024, 3, 15);
  Click(h, static_cast<float>(cal->x + w - 15), static_cast<float>(cal->y + 20));
  EXPECT_EQ(Ymd(vxCalendar_GetAnchor(cal)), "2024-01-01");
  EXPECT_EQ(S(cal)->hotPart, CAL_HIT_NONE);  // a disabled button is not hot
  vxHost_Render(h, false);
  VXCALENDAR_COLORS colors{};
  vxCalendar_GetColors(cal, &colors);
  EXPECT_GT(CountColor(h, VXRECT{cal->x + w - 37, cal->y + 9, cal->x + w - 9, cal->y + 43}, colors.NavGlyphColorDisabled),
            4);
  // The wheel: turned toward the user pages on, blocked here by MaxDate;
  // away from the user pages back; fractions accumulate.
  auto wheel = [&](float dy) {
    SDL_Event e{};
    e.type = SDL_EVENT_MOUSE_WHEEL;
    e.wheel.windowID = h->windowId;
    e.wheel.mouse_x = static_cast<float>(cal->x + 100);
    e.wheel.mouse_y = static_cast<float>(cal->y + 100);
    e.wheel.y = dy;
    Send(h, e);
  };
  wheel(-1);
  EXPECT_EQ(Ymd(vxCalendar_GetAnchor(cal)), "2024-01-01");
  wheel(0.6f);
  EXPECT_EQ(Ymd(vxCalendar_GetAnchor(cal)), "2024-01-01");
  wheel(0.6f);
  EXPECT_EQ(Ymd(vxCalendar_GetAnchor(cal)), "2023-10-01");
  EXPECT_NEAR(S(cal)->wheelAccum, 0.2f, 1e-4);
  // January 0001 cannot page back, even without a MinDate.
  vxCalendar_SetAnchorMonth(cal, 1, 1);
  Click(h, static_cast<float>(cal->x + 15), static_cast<float>(cal->y + 20));
  EXPECT_EQ(Ymd(vxCalendar_GetAnchor(cal)), "0001-01-01");
}

TEST_F(Calendars, ClicksSelectZoomAndActivate) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* cal = Make(h, 2024, 3);
  vxCalendar_SetMinDate(cal, 2024, 3, 5);
  float x = 0, y = 0;
  // 1 March 2024 is a Friday: cell 5. Cell 8 is 4 March, outside the limits.
  CellPoint(cal, 0, 8, &x, &y);
  Click(h, x, y);
  EXPECT_EQ(Sel(cal), "none");
  CellPoint(cal, 0, 15, &x, &y);
  Click(h, x, y);
  EXPECT_EQ(Sel(cal), "2024-03-11");
  Push(sdltest::ButtonEvent(h->windowId, true, SDL_BUTTON_LEFT, x, y, 2));
  Push(sdltest::ButtonEvent(h->windowId, false, SDL_BUTTON_LEFT, x, y, 2));
  vxHost_PumpEvents(h);
  EXPECT_EQ(g_log, (std::vector<std::string>{"sel 2024-03-11", "act 2024-03-11"}));
  // An adjacent day of April picks April and scrolls to it.
  CellPoint(cal, 0, 40, &x, &y);
  Click(h, x, y);
  EXPECT_EQ(Sel(cal), "2024-04-05");
  EXPECT_EQ(Ymd(vxCalendar_GetAnchor(cal)), "2024-04-01");
  // Title: Days -> Months -> Years; a year cell and a month cell zoom back.
  const float tx = static_cast<float>(cal->x + 128), ty = static_cast<float>(cal->y + 25);
  Click(h, tx, ty);
  EXPECT_EQ(vxCalendar_GetView(cal), CAL_VIEW_MONTHS);
  Click(h, tx, ty);
  EXPECT_EQ(vxCalendar_GetView(cal), CAL_VIEW_YEARS);
  vxHost_Render(h, false);
  Shot(h, "calendar_years_dark");
  const VXRECT& first = S(cal)->myCells[0];
  Click(h, static_cast<float>(cal->x + (first.left + first.right) / 2), static_cast<float>(cal->y + first.top + 5));
  EXPECT_EQ(vxCalendar_GetView(cal), CAL_VIEW_MONTHS);
  EXPECT_EQ(vxCalendar_GetAnchor(cal).Year, 2019);
  const VXRECT& june = S(cal)->myCells[5];
  Click(h, static_cast<float>(cal->x + (june.left + june.right) / 2), static_cast<float>(cal->y + june.top + 5));
  EXPECT_EQ(vxCalendar_GetView(cal), CAL_VIEW_DAYS);
  EXPECT_EQ(Ymd(vxCalendar_GetAnchor(cal)), "2019-06-01");
}

TEST_F(Calendars, KeysMoveTheSelection) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* cal = Make(h, 2024, 3);
  vxHost_SetFocus(h, cal);
  // Enter without a selection and today not shown: the 1st of the month.
  vxCalendar_SetAnchorMonth(cal, 2024, 5);
  Press(h, SDLK_RETURN);
  EXPECT_EQ(g_log, (std::vector<std::string>{"sel 2024-05-01", "act 2024-05-01"}));
  g_log.clear();
  struct Step {
    SDL_Keycode key;
    SDL_Keymod mod;
    const char* sel;
  } steps[] = {
      {SDLK_RIGHT, SDL_KMOD_NONE, "2024-05-02"}, {SDLK_DOWN, SDL_KMOD_NONE, "2024-05-09"},
      {SDLK_END, SDL_KMOD_NONE, "2024-05-31"},   {SDLK_HOME, SDL_KMOD_NONE, "2024-05-01"},
      {SDLK_UP, SDL_KMOD_NONE, "2024-04-24"},    {SDLK_PAGEDOWN, SDL_KMOD_CTRL, "2025-04-24"},
      {SDLK_HOME, SDL_KMOD_CTRL, "2024-03-15"},
  };
  for (const Step& s : steps) {
    Press(h, s.key, s.mod);
    EXPECT_EQ(Sel(cal), s.sel) << SDL_GetKeyName(s.key);
  }
  // Page Down from 31 January selects 29 February.
  vxCalendar_SetSelDateParts(cal, 2024, 1, 31);
  Press(h, SDLK_PAGEDOWN);
  EXPECT_EQ(Sel(cal), "2024-02-29");
  // Down from 28 March with MaxDate 1 April selects 1 April, once.
  vxCalendar_SetSelDateParts(cal, 2024, 3, 28);
  vxCalendar_SetMaxDate(cal, 2024, 4, 1);
  g_log.clear();
  Press(h, SDLK_DOWN);
  Press(h, SDLK_DOWN);
  EXPECT_EQ(g_log, (std::vector<std::string>{"sel 2024-04-01"}));
  // The last day of the calendar stays put.
  vxCalendar_SetMaxDate(cal, 0, 0, 0);
  vxCalendar_SetSelDateParts(cal, 9999, 12, 31);
  g_log.clear();
  Press(h, SDLK_RIGHT);
  Press(h, SDLK_PAGEDOWN);
  EXPECT_EQ(Sel(cal), "9999-12-31");
  EXPECT_TRUE(g_log.empty());
  // Escape is not used by the Days view; it zooms back from Months.
  VX_EVENT esc{};
  esc.kind = VX_EV_KEYDOWN;
  esc.key = SDLK_ESCAPE;
  EXPECT_FALSE(vxCalendar_Handler(cal, &esc));
  vxCalendar_SetView(cal, CAL_VIEW_MONTHS);
  Press(h, SDLK_RIGHT);
  EXPECT_EQ(S(cal)->focusCell, 11);  // December is the last cell: Right stays there
  EXPECT_TRUE(vxCalendar_Handler(cal, &esc));
  EXPECT_EQ(vxCalendar_GetView(cal), CAL_VIEW_DAYS);
}

// Enter with nothing selected picks the day the keys start from; when that
// day lies outside the limits the nearest day inside them is picked, as the
// arrow keys would, never a day the calendar refuses to a click.
TEST_F(Calendars, EnterWithoutASelectionStaysInsideTheLimits) {
  VX_HOST* h = MakeHost();
  struct Case {
    int32_t month;  // shown; today is 2024-03-15
    int32_t minDay, maxDay;  // in that month, 0 for none
    const char* picked;
  } cases[] = {{5, 15, 0, "2024-05-15"}, {3, 20, 0, "2024-03-20"}, {3, 0, 10, "2024-03-10"},
               {5, 0, 0, "2024-05-01"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picked);
    VX_WIDGET* cal = Make(h, 2024, c.month);
    if (c.minDay) vxCalendar_SetMinDate(cal, 2024, c.month, c.minDay);
    if (c.maxDay) vxCalendar_SetMaxDate(cal, 2024, c.month, c.maxDay);
    vxHost_SetFocus(h, cal);
    g_log.clear();
    Press(h, SDLK_RETURN);
    EXPECT_EQ(Sel(cal), c.picked);
    EXPECT_EQ(g_log, (std::vector<std::string>{std::string("sel ") + c.picked, std::string("act ") + c.picked}));
    vxWidget_Destroy(cal);
  }
}

TEST_F(Calendars, EdgeCellsShowNoRealDate) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* cal = Make(h, 1, 1);
  // 1 January 0001 is a Monday: cell 0 would be 31 December of year 0.
  float x = 0, y = 0;
  CellPoint(cal, 0, 0, &x, &y);
  Click(h, x, y);
  EXPECT_EQ(Sel(cal), "none");
  MoveTo(h, x, y);
  EXPECT_EQ(S(cal)->hotPart, CAL_HIT_NONE);
  CellPoint(cal, 0, 1, &x, &y);
  Click(h, x, y);
  EXPECT_EQ(Sel(cal), "0001-01-01");
  vxCalendar_SetAnchorMonth(cal, 9999, 12);
  CellPoint(cal, 0, 41, &x, &y);
  Click(h, x, y);
  EXPECT_EQ(Sel(cal), "0001-01-01");
}

// The Years view of the first and the last decade: the cells beside them
// would be years 0, -1 and 10000; they show nothing, light up for no
// pointer, and neither a click nor Enter takes them. The years 1 and 9999
// beside them are picked as any other.
TEST_F(Calendars, YearsViewShowsNoYearOutsideTheCalendar) {
  VX_HOST* h = MakeHost();
  struct Case {
    int32_t anchorYear;
    int32_t cell;
    int32_t pickedYear;  // 0: the view stays in years
  } cases[] = {{5, 0, 0}, {5, 1, 0}, {5, 2, 1}, {9995, 11, 0}, {9995, 10, 9999}, {2024, 0, 2019}, {2024, 11, 2030}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.anchorYear) + " cell " + std::to_string(c.cell));
    for (const bool byKey : {false, true}) {
      VX_WIDGET* cal = Make(h, c.anchorYear, 6);
      vxCalendar_SetView(cal, CAL_VIEW_YEARS);
      vxHost_Render(h, false);
      const VXRECT r = S(cal)->myCells[c.cell];
      const float x = static_cast<float>(cal->x + (r.left + r.right) / 2);
      const float y = static_cast<float>(cal->y + (r.top + r.bottom) / 2);
      VXCALENDAR_COLORS colors{};
      vxCalendar_GetColors(cal, &colors);
      const VXRECT shown{cal->x + r.left, cal->y + r.top, cal->x + r.right, cal->y + r.bottom};
      const int32_t inked = (r.right - r.left) * (r.bottom - r.top) - CountColor(h, shown, colors.BackColor);
      if (c.pickedYear == 0) EXPECT_EQ(inked, 0);
      else EXPECT_GT(inked, 0);
      MoveTo(h, x, y);
      EXPECT_EQ(S(cal)->hotPart, c.pickedYear ? CAL_HIT_YEAR : CAL_HIT_NONE);
      if (byKey) {
        vxHost_SetFocus(h, cal);
        S(cal)->focusCell = c.cell;
        Press(h, SDLK_RETURN);
      } else {
        Click(h, x, y);
      }
      EXPECT_EQ(vxCalendar_GetView(cal), c.pickedYear ? CAL_VIEW_MONTHS : CAL_VIEW_YEARS);
      EXPECT_EQ(vxCalendar_GetAnchor(cal).Year, c.pickedYear ? c.pickedYear : c.anchorYear);
      vxWidget_Destroy(cal);
    }
  }
}

TEST_F(Calendars, HoverAndDayTooltips) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* cal = Make(h, 1970, 1);
  vxCalendar_SetTooltipCallback(cal, OnTip);
  float x = 0, y = 0;
  // 31 December 1969 (day number -1) is shown before January 1970 and gets its tooltip.
  CellPoint(cal, 0, 3, &x, &y);
  MoveTo(h, x, y);
  EXPECT_EQ(S(cal)->hotPart, CAL_HIT_DAY);
  EXPECT_EQ(g_log, (std::vector<std::string>{"tip 1969-12-31"}));
  MoveTo(h, x + 1, y);
  EXPECT_EQ(g_log.size(), 1u);
  CellPoint(cal, 0, 4, &x, &y);
  MoveTo(h, x, y);
  EXPECT_EQ(g_log.back(), "tip 1970-01-01");
  vxCalendar_SetTooltipCallback(cal, nullptr);
  EXPECT_FALSE(S(cal)->tooltipShown);
}

TEST_F(Calendars, PaintsInBothThemes) {
  VX_HOST* h = MakeHost(560, 300);
  VX_WIDGET* cal = Make(h, 2024, 3);
  vxCalendar_SetPanelGrid(cal, 2, 1);
  int32_t w = 0, hh = 0;
  vxCalendar_GetPreferredSize(cal, &w, &hh);
  vxWidget_SetSize(cal, w, hh);
  vxCalendar_SetSelDateParts(cal, 2024, 3, 20);
  vxHost_SetFocus(h, cal);
  vxHost_Render(h, false);
  VXCALENDAR_COLORS c{};
  vxCalendar_GetColors(cal, &c);
  float x = 0, y = 0;
  int32_t panel = -1, cell = -1;
  ASSERT_TRUE(vxcal::CellOf(S(cal), vxDate_Make(2024, 3, 20), &panel, &cell));
  CellPoint(cal, panel, cell, &x, &y);
  EXPECT_GT(CountColor(h, VXRECT{static_cast<int>(x) - 12, static_cast<int>(y) - 10, static_cast<int>(x) + 12,
                                 static_cast<int>(y) + 10},
                       c.DayBackColorSelected),
            100);
  Shot(h, "calendar_two_months_dark");
  const VXTHEME_COLORS light = vxTheme_Light();
  vxTheme_SetCurrent(&light);
  vxHost_Render(h, false);
  vxCalendar_GetColors(cal, &c);
  EXPECT_EQ(c.BackColor, light.Window);
  EXPECT_EQ(PixelAt(h, cal->x + 3, cal->y + 3) & 0xFFFFFF, light.Window & 0xFFFFFF);
  Shot(h, "calendar_two_months_light");
}

}  // namespace calendar_test
}  // namespace ctltest
