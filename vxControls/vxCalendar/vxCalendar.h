// Calendar: a month calendar of one to twelve month panels in a grid, with a
// header of two paging chevrons and a title that zooms out to a twelve-month
// and a twelve-year view. The user picks one date with the mouse, the keys or
// the wheel; dates outside an optional MinDate..MaxDate are greyed and cannot
// be chosen; today is ringed. Only user actions call SelChange, DateActivated
// and ViewChange; setters never do. The date picker and the date-time picker
// drive a Calendar in their drop-downs. Type name for styles: "Calendar".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vxControls/vxCalendar/vxDate.h"
#include "vxControls/vxControl/vxBasics.h"
#include "vxControls/vxControl/vxControl.h"
#include "vxControls/vxTooltip/vxTooltip.h"

struct VX_PAINT;

enum : int32_t { CAL_VIEW_DAYS = 0, CAL_VIEW_MONTHS = 1, CAL_VIEW_YEARS = 2 };
enum : int32_t { CAL_SUNDAY = 0, CAL_MONDAY = 1 };
// Hit parts.
enum : int32_t {
  CAL_HIT_NONE = 0,
  CAL_HIT_PREV = 1,
  CAL_HIT_NEXT = 2,
  CAL_HIT_TITLE = 3,
  CAL_HIT_DAY = 4,
  CAL_HIT_MONTH = 5,
  CAL_HIT_YEAR = 6,
};
inline constexpr int32_t kCalendarMaxPanels = 12;

struct VXCALENDAR_COLORS {
  uint32_t BackColor, BorderColor, FocusRingColor, TitleColor, TitleColorHot, CaptionColor, NavGlyphColor,
      NavGlyphColorHot, NavGlyphColorDisabled, WeekdayColor, DayColor, DayColorWeekend, DayColorAdjacent,
      DayColorDisabled, DayBackColorHot, DayForeColorHot, DayBackColorSelected, DayForeColorSelected,
      TodayRingColor;
};
inline constexpr int32_t kCalendarColorSlots = 19;

struct VXCALENDAR_HITINFO {
  int32_t Part, Panel, Index;
};

struct VXCALENDAR_MESSAGEINFO {
  VX_WIDGET* hCtrl;
  int32_t Kind;
  float X, Y;
  int32_t Key, Modifiers, Clicks;
};

struct VXCALENDAR_PAINTINFO {
  VX_WIDGET* hCtrl;
  VX_PAINT* Painter;
  VXRECT Client, Inner, Header, PrevButton, Title, NextButton, Body;
  int32_t View, Cols, Rows, PanelCount;
  bool Enabled, Focused, PrevDisabled, NextDisabled;
  int32_t HotPart, HotPanel, HotIndex;
};

struct VXCALENDAR_DAYPAINTINFO {
  VX_WIDGET* hCtrl;
  VX_PAINT* Painter;
  VXRECT CellRect;
  VXDATE Date;
  int32_t DayOfMonth, Panel, Cell;
  bool Adjacent, Weekend, Today, Selected, Hot, Focused, Disabled, Enabled;
};

struct VXCALENDAR_MYPAINTINFO {
  VX_WIDGET* hCtrl;
  VX_PAINT* Painter;
  VXRECT CellRect;
  int32_t View, Index, Value;
  std::u16string Text;
  bool Selected, Hot, Focused, Outside, Enabled;
};

struct VXCALENDAR_TOOLTIPINFO {
  VX_WIDGET* hCtrl;
  VXDATE Date;
  bool Always;
  std::u16string Text;
};

using CAL_SelChangeCallbackSub = void (*)(VX_WIDGET* hCtrl, const VXDATE* pDate, bool bHasDate);
using CAL_DateActivatedCallbackSub = void (*)(VX_WIDGET* hCtrl, const VXDATE* pDate);
using CAL_ViewChangeCallbackSub = void (*)(VX_WIDGET* hCtrl, int32_t eView, const VXDATE* pAnchor);
using CAL_PaintCallbackSub = void (*)(VXCALENDAR_PAINTINFO* p);
using CAL_DayPaintCallbackSub = void (*)(VXCALENDAR_DAYPAINTINFO* d);
using CAL_MonthYearPaintCallbackSub = void (*)(VXCALENDAR_MYPAINTINFO* c);
using CAL_MessageCallbackFunc = bool (*)(VXCALENDAR_MESSAGEINFO* m);
using CAL_TooltipCallbackFunc = bool (*)(VXCALENDAR_TOOLTIPINFO* t);

// One month panel of the Days view, as the last layout placed it.
struct VXCALENDAR_PANEL {
  VXRECT panel, caption, weekdayRow, grid;
  VXRECT weekdayCells[7];
  VXRECT dayCells[42];
  int32_t year, month, lead, cellW, cellH;
};

struct VXCALENDAR_STATE {
  VX_WIDGET* node;
  bool ownColors, borderSet;
  int32_t id;
  bool enabled, focused;
  int32_t view;
  VXDATE anchor;
  VXDATE selDate;
  bool hasSel;
  VXDATE today;
  VXDATE minDate, maxDate;
  bool hasMin, hasMax;
  int32_t weekStart;
  int32_t cols, rows;
  int32_t navStep;
  bool showTodayRing;
  int32_t hotPart, hotPanel, hotIndex;
  int32_t focusCell;
  float wheelAccum;
  bool tooltipAttached;
  // The day whose tooltip shows; meaningful only while tooltipShown, since
  // every int64 is a real day number (-1 is 31 December 1969).
  int64_t tooltipDay;
  bool tooltipShown;
  VXCALENDAR_COLORS colors;
  TTF_Font *font, *titleFont, *weekdayFont;
  std::u16string monthNames[12], monthAbbrevs[12], weekdayAbbrevs[7];
  int32_t padding, headerHeight, headerGap, navButtonWidth, gutterX, gutterY, panelCaptionHeight,
      weekdayRowHeight, cellMinW, cellMinH;
  int32_t borderThickness, chevronThickness;
  // Layout cache.
  bool stale;
  VXRECT client, inner, header, prev, title, next, body;
  VXCALENDAR_PANEL panels[kCalendarMaxPanels];
  VXRECT myGrid, myCells[12];
  int32_t prefW, prefH;
  CAL_SelChangeCallbackSub onSelChange;
  CAL_DateActivatedCallbackSub onDateActivated;
  VXCONTROL_BASICS<CAL_PaintCallbackSub, CAL_MessageCallbackFunc, CAL_TooltipCallbackFunc> basics;
  CAL_DayPaintCallbackSub onDayPaint;
  CAL_MonthYearPaintCallbackSub onMonthYearPaint;
  CAL_ViewChangeCallbackSub onViewChange;
};

VX_WIDGET* vxCalendar_Create(VX_WIDGET* parent, int32_t id);
void vxCalendar_InitModule();
bool vxCalendar_Handler(VX_WIDGET* node, VX_EVENT* event);

VXCALENDAR_COLORS vxCalendar_ThemeColors(const VXTHEME_COLORS* theme);
void vxCalendar_GetColors(VX_WIDGET* node, VXCALENDAR_COLORS* out);
// The program's colours: theme changes leave them alone from now on.
void vxCalendar_SetColors(VX_WIDGET* node, const VXCALENDAR_COLORS* in);

int32_t vxCalendar_GetView(VX_WIDGET* node);
void vxCalendar_SetView(VX_WIDGET* node, int32_t view);
int32_t vxCalendar_GetWeekStart(VX_WIDGET* node);
void vxCalendar_SetWeekStart(VX_WIDGET* node, int32_t weekStart);
// Ignored unless both are positive and cols x rows is at most 12.
void vxCalendar_SetPanelGrid(VX_WIDGET* node, int32_t cols, int32_t rows);
void vxCalendar_GetPanelGrid(VX_WIDGET* node, int32_t* cols, int32_t* rows);
int32_t vxCalendar_GetNavStep(VX_WIDGET* node);
void vxCalendar_SetNavStep(VX_WIDGET* node, int32_t months);
bool vxCalendar_GetShowTodayRing(VX_WIDGET* node);
void vxCalendar_SetShowTodayRing(VX_WIDGET* node, bool on);
TTF_Font* vxCalendar_GetFont(VX_WIDGET* node);
// Also clears the title and weekday fonts.
void vxCalendar_SetFont(VX_WIDGET* node, TTF_Font* font);
TTF_Font* vxCalendar_GetTitleFont(VX_WIDGET* node);
void vxCalendar_SetTitleFont(VX_WIDGET* node, TTF_Font* font);
TTF_Font* vxCalendar_GetWeekdayFont(VX_WIDGET* node);
void vxCalendar_SetWeekdayFont(VX_WIDGET* node, TTF_Font* font);
int32_t vxCalendar_GetBorderThickness(VX_WIDGET* node);
void vxCalendar_SetBorderThickness(VX_WIDGET* node, int32_t pixels);
int32_t vxCalendar_GetChevronThickness(VX_WIDGET* node);
void vxCalendar_SetChevronThickness(VX_WIDGET* node, int32_t thickness);
int32_t vxCalendar_GetPadding(VX_WIDGET* node);
void vxCalendar_SetPadding(VX_WIDGET* node, int32_t pixels);
void vxCalendar_SetGutters(VX_WIDGET* node, int32_t gutterX, int32_t gutterY);
void vxCalendar_GetGutters(VX_WIDGET* node, int32_t* gutterX, int32_t* gutterY);
void vxCalendar_SetCellMinSize(VX_WIDGET* node, int32_t w, int32_t h);
void vxCalendar_GetCellMinSize(VX_WIDGET* node, int32_t* w, int32_t* h);
// A valid triple (day clamped to the month) sets the limit; anything else clears it.
void vxCalendar_SetMinDate(VX_WIDGET* node, int32_t year, int32_t month, int32_t day);
void vxCalendar_SetMaxDate(VX_WIDGET* node, int32_t year, int32_t month, int32_t day);
void vxCalendar_SetAnchorMonth(VX_WIDGET* node, int32_t year, int32_t month);
void vxCalendar_SetSelDateParts(VX_WIDGET* node, int32_t year, int32_t month, int32_t day);
// Comma-separated lists; a missing or empty entry keeps the stored name.
void vxCalendar_SetMonthNamesText(VX_WIDGET* node, std::u16string_view text);
void vxCalendar_SetMonthAbbrevsText(VX_WIDGET* node, std::u16string_view text);
void vxCalendar_SetWeekdayAbbrevsText(VX_WIDGET* node, std::u16string_view text);
void vxCalendar_SetMonthNames(VX_WIDGET* node, const std::vector<std::u16string>* names);

// What the date pickers drive.
// Ignored outside the limits; scrolls the date into view; no SelChange.
void vxCalendar_SetSelDate(VX_WIDGET* node, const VXDATE* date);
bool vxCalendar_GetSelDate(VX_WIDGET* node, VXDATE* out);
// The selected date, the empty date (Year 0) when none is selected.
VXDATE vxCalendar_GetSelDateValue(VX_WIDGET* node);
void vxCalendar_ClearSelDate(VX_WIDGET* node);
// Swaps a max before min; drops a selection that falls outside.
void vxCalendar_SetRange(VX_WIDGET* node, const VXDATE* minDate, const VXDATE* maxDate, bool hasMin, bool hasMax);
void vxCalendar_SetToday(VX_WIDGET* node, const VXDATE* today);
void vxCalendar_SetAnchor(VX_WIDGET* node, const VXDATE* anchor);
VXDATE vxCalendar_GetAnchor(VX_WIDGET* node);
void vxCalendar_GetPreferredSize(VX_WIDGET* node, int32_t* width, int32_t* height);
VXCALENDAR_HITINFO vxCalendar_HitTest(VX_WIDGET* node, float x, float y);
bool vxCalendar_GetCellDate(VX_WIDGET* node, int32_t panel, int32_t cell, VXDATE* out);
// The header title as it is drawn now.
std::u16string vxCalendar_GetTitle(VX_WIDGET* node);

// Names as drawn: month 1..12, weekday header column 0..6 (empty outside).
std::u16string vxCalendar_MonthName(VX_WIDGET* node, int32_t month);
std::u16string vxCalendar_MonthAbbrev(VX_WIDGET* node, int32_t month);
std::u16string vxCalendar_WeekdayHeader(VX_WIDGET* node, int32_t column);

void vxCalendar_SetSelChangeCallback(VX_WIDGET* node, CAL_SelChangeCallbackSub cb);
void vxCalendar_SetDateActivatedCallback(VX_WIDGET* node, CAL_DateActivatedCallbackSub cb);
void vxCalendar_SetViewChangeCallback(VX_WIDGET* node, CAL_ViewChangeCallbackSub cb);
void vxCalendar_SetPaintCallback(VX_WIDGET* node, CAL_PaintCallbackSub cb);
void vxCalendar_SetDayPaintCallback(VX_WIDGET* node, CAL_DayPaintCallbackSub cb);
void vxCalendar_SetMonthYearPaintCallback(VX_WIDGET* node, CAL_MonthYearPaintCallbackSub cb);
void vxCalendar_SetMessageCallback(VX_WIDGET* node, CAL_MessageCallbackFunc cb);
void vxCalendar_SetTooltipCallback(VX_WIDGET* node, CAL_TooltipCallbackFunc cb);
