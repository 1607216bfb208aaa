// The calendar's model, accessors and event dispatch; layout and painting
// are in vxCalendarView.cpp, navigation and input in vxCalendarInput.cpp.
#include "vxControls/vxCalendar/vxCalendar.h"

#include <SDL3/SDL.h>

#include <algorithm>

#include "vxControls/vxCalendar/vxCalendarInternal.h"

namespace vxcal {

namespace {

// Passed by address to vxControl_BeginInit, which decides whether the set-up in
// vxCalendar_InitModule still has to run. Every Create goes through that check.
bool g_init = false;

// One theme role for each colour slot, in the field order of VXCALENDAR_COLORS: entry 0 fills
// BackColor, entry 11 (VXROLE_AccentHot) fills DayColorWeekend, entry 18 fills TodayRingColor.
// Adding or moving a colour field means changing this table and kCalendarColorSlots in step.
constexpr uint8_t kRoles[kCalendarColorSlots] = {
    VXROLE_Window,    VXROLE_Border,       VXROLE_FocusRing,   VXROLE_TextHot,    VXROLE_TextStrong,
    VXROLE_Text,      VXROLE_Text,         VXROLE_TextHot,     VXROLE_TextDisabled, VXROLE_TextDim,
    VXROLE_Text,      VXROLE_AccentHot,    VXROLE_TextDim,     VXROLE_TextDisabled, VXROLE_SurfaceHot,
    VXROLE_TextHot,   VXROLE_Selected,     VXROLE_SelectedText, VXROLE_Accent,
};

// Views the colour struct as a flat array so that the shared colour helpers can fill it by index.
// This holds only while the struct consists of nothing but kCalendarColorSlots uint32_t fields.
uint32_t* Slots(VXCALENDAR_STATE* s) { return reinterpret_cast<uint32_t*>(&s->colors); }

// The border width of the node's shape, with a negative width counted as no border.
int32_t ShapeBorder(VX_WIDGET* node) {
  const int32_t b = vxWidget_Shape(node).BorderWidth;
  return b < 0 ? 0 : b;
}

void Repaint(VXCALENDAR_STATE* s) { vxWidget_Invalidate(s->node); }

// Checks the day only from below. A day past the end of the month passes here and is cut back by
// Clamped, so 31 April is accepted and becomes 30 April.
bool ValidTriple(int32_t y, int32_t m, int32_t d) { return y > 0 && m >= 1 && m <= 12 && d > 0; }

// Needs a month already checked by ValidTriple, since the month's length is looked up from it.
VXDATE Clamped(int32_t y, int32_t m, int32_t d) { return vxDate_Make(y, m, std::min(d, vxDate_DaysInMonth(y, m))); }

// Offers the event to the program's callback and returns its answer, false when there is none. The
// info struct lives on the stack, so the callback must not keep its address.
bool Message(VXCALENDAR_STATE* s, const VX_EVENT* e) {
  if (!s->basics.onMessage) return false;
  VXCALENDAR_MESSAGEINFO m{s->node, e->kind, e->x, e->y, e->key, e->modifiers, e->clicks};
  return s->basics.onMessage(&m);
}

// Splits at commas into at most count names, trimming spaces only. An empty entry still uses up
// its position: "Jan, ,Mar" writes names[0] and names[2] and leaves names[1] as it was. Entries
// beyond count are ignored.
void SplitNames(std::u16string_view text, std::u16string* names, int32_t count) {
  size_t start = 0;
  for (int32_t i = 0; i < count && start <= text.size(); ++i) {
    const size_t comma = text.find(u',', start);
    const size_t end = comma == std::u16string_view::npos ? text.size() : comma;
    size_t a = start, b = end;
    while (a < b && text[a] == u' ') ++a;
    while (b > a && text[b - 1] == u' ') --b;
    if (b > a) names[i] = std::u16string(text.substr(a, b - a));
    if (comma == std::u16string_view::npos) break;
    start = comma + 1;
  }
}

// What the view looked like before a user action, kept by value so that it can be compared once
// the action has changed the state.
struct ViewNote {
  int32_t view;
  VXDATE anchor;
};

ViewNote Note(const VXCALENDAR_STATE* s) { return ViewNote{s->view, s->anchor}; }

// Reports a user action's change of view or anchor with one call, however many steps the action
// took. The callback comes last here, and the handler does not touch the state after this returns,
// so the callback may destroy the calendar.
void ViewChangeCheck(VXCALENDAR_STATE* s, const ViewNote& before) {
  if (!s->onViewChange) return;
  if (before.view != s->view || !vxDate_SameDay(before.anchor, s->anchor))
    s->onViewChange(s->node, s->view, &s->anchor);
}

// Takes over the theme's border and colours, each only while the program has not set its own. The
// two are independent: a program with its own colours still gets a new border width.
void ThemeChanged(VXCALENDAR_STATE* s) {
  if (!s->borderSet) {
    const int32_t b = ShapeBorder(s->node);
    // Only a changed border moves the layout; new colours need no more than the repaint below.
    if (b != s->borderThickness) {
      s->borderThickness = b;
      Stale(s);
    }
  }
  if (!s->ownColors) {
    const VXTHEME_COLORS theme = vxWidget_Theme(s->node);
    vxControl_ThemeColors(s->node, &theme, kRoles, kCalendarColorSlots, Slots(s), "Calendar");
  }
  Repaint(s);
}

}  // namespace

// Looks the state up afresh from the node. Because DESTROY clears node->state, the handler can
// compare this result with its earlier pointer to learn whether a callback destroyed the calendar.
VXCALENDAR_STATE* State(VX_WIDGET* node) { return vxWidget_StateOf<VXCALENDAR_STATE>(node, vxCalendar_Handler); }

int32_t PanelCount(const VXCALENDAR_STATE* s) { return std::min(s->cols * s->rows, kCalendarMaxPanels); }

// Only marks the cached rectangles as out of date. Code that reads them calls EnsureLayout first,
// so several setters in a row cost no layout of their own.
void Stale(VXCALENDAR_STATE* s) { s->stale = true; }

// Widening char by char is enough because std::to_string yields only ASCII digits and perhaps a
// minus sign.
std::u16string Num(int64_t v) {
  std::u16string out;
  for (char c : std::to_string(v)) out += static_cast<char16_t>(c);
  return out;
}

}  // namespace vxcal

using namespace vxcal;

// Builds the whole state before the node exists, then hands it to the node, whose DESTROY event
// frees it. Value initialisation leaves all fields not set here at zero: no selection, no limits,
// no callbacks, a navStep of 0.
VX_WIDGET* vxCalendar_Create(VX_WIDGET* parent, int32_t id) {
  if (!parent) return nullptr;
  vxCalendar_InitModule();
  auto* s = new VXCALENDAR_STATE{};
  vxBasics_Init(s);
  // Scales by the parent, since the calendar has no node of its own yet.
  auto px = [&](int32_t dp) { return vxControl_Scale(parent, dp); };
  s->id = id;
  s->enabled = true;
  s->view = CAL_VIEW_DAYS;
  s->weekStart = CAL_SUNDAY;
  s->cols = s->rows = 1;
  s->showTodayRing = true;
  s->chevronThickness = 2;
  // 0 is a valid panel and a valid cell, so -1 stands for nothing hot.
  s->hotPanel = s->hotIndex = -1;
  s->padding = px(8);
  s->headerHeight = px(34);
  s->headerGap = px(4);
  s->navButtonWidth = px(28);
  s->gutterX = px(12);
  s->gutterY = px(10);
  s->panelCaptionHeight = px(24);
  s->weekdayRowHeight = px(22);
  s->cellMinW = px(34);
  s->cellMinH = px(30);
  s->today = vxDate_Today();
  // The anchor stands on the first day of the month shown, here the month of today.
  s->anchor = vxDate_Make(s->today.Year, s->today.Month, 1);
  s->stale = true;
  VX_WIDGET* node = vxWidget_Create(parent, id, vxCalendar_Handler, s);
  if (!node) {
    // No node took the state over, so no DESTROY event will come to free it.
    delete s;
    return nullptr;
  }
  s->node = node;
  node->tabStop = 1;
  // Colours and border are read through the node, so they have to wait until it has been created.
  vxControl_CreateColors(node, kRoles, kCalendarColorSlots, Slots(s), "Calendar");
  // Leaves borderSet false, so the border goes on following the theme until the program sets one.
  s->borderThickness = ShapeBorder(node);
  return node;
}

void vxCalendar_InitModule() {
  if (!vxControl_BeginInit(&g_init)) return;
  vxTooltip_InitModule();
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}

// Works from the theme alone, without a calendar, so the result holds neither a program's own
// colours nor anything tied to a node.
VXCALENDAR_COLORS vxCalendar_ThemeColors(const VXTHEME_COLORS* theme) {
  VXCALENDAR_COLORS c{};
  vxControl_FillColors(theme, kRoles, kCalendarColorSlots, reinterpret_cast<uint32_t*>(&c));
  return c;
}

// Opens an accessor: declares s from a parameter that must be called node, and returns the given
// value when there is no calendar. An empty argument gives the plain return of a void function. It
// expands to two statements, so it belongs at the top of a function body, once.
#define CAL_STATE_OR(value)            \
  VXCALENDAR_STATE* s = State(node);   \
  if (!s) return value

void vxCalendar_GetColors(VX_WIDGET* node, VXCALENDAR_COLORS* out) { vxBasics_GetColors(State(node), out); }

void vxCalendar_SetColors(VX_WIDGET* node, const VXCALENDAR_COLORS* in) {
  VXCALENDAR_STATE* s = State(node);
  // Repaint reads s without a check, so it relies on StoreColors answering true only for a real
  // state.
  if (vxBasics_StoreColors(s, in)) Repaint(s);
}

int32_t vxCalendar_GetView(VX_WIDGET* node) {
  CAL_STATE_OR(0);
  return s->view;
}

// Switches the view without calling ViewChange and puts the keyboard cell on the anchor's month or
// year. The Days view leaves focusCell as it is.
void vxCalendar_SetView(VX_WIDGET* node, int32_t view) {
  CAL_STATE_OR();
  if (view < 0 || view > 2) return;
  s->view = view;
  if (view == CAL_VIEW_MONTHS) s->focusCell = s->anchor.Month - 1;
  // Places the year within its decade, one cell in: 2020 gives 1, 2024 gives 5, 2029 gives 10.
  // Cells 0 and 11 of the twelve are thus never the starting cell.
  if (view == CAL_VIEW_YEARS) s->focusCell = s->anchor.Year % 10 + 1;
  Stale(s);
  Repaint(s);
}

int32_t vxCalendar_GetWeekStart(VX_WIDGET* node) {
  CAL_STATE_OR(0);
  return s->weekStart;
}

void vxCalendar_SetWeekStart(VX_WIDGET* node, int32_t weekStart) {
  CAL_STATE_OR();
  // Any value other than 1 means Sunday.
  const int32_t v = weekStart == 1 ? CAL_MONDAY : CAL_SUNDAY;
  if (v == s->weekStart) return;
  s->weekStart = v;
  Stale(s);
  Repaint(s);
}

void vxCalendar_SetPanelGrid(VX_WIDGET* node, int32_t cols, int32_t rows) {
  CAL_STATE_OR();
  if (cols <= 0 || rows <= 0 || cols * rows > kCalendarMaxPanels) return;
  if (cols == s->cols && rows == s->rows) return;
  s->cols = cols;
  s->rows = rows;
  Stale(s);
  Repaint(s);
}

void vxCalendar_GetPanelGrid(VX_WIDGET* node, int32_t* cols, int32_t* rows) {
  VXCALENDAR_STATE* s = State(node);
  if (cols) *cols = s ? s->cols : 0;
  if (rows) *rows = s ? s->rows : 0;
}

int32_t vxCalendar_GetNavStep(VX_WIDGET* node) {
  CAL_STATE_OR(0);
  return s->navStep;
}

// A negative step is stored as 0, which is also the value a new calendar starts with.
void vxCalendar_SetNavStep(VX_WIDGET* node, int32_t months) {
  CAL_STATE_OR();
  s->navStep = std::max(0, months);
  Repaint(s);
}

bool vxCalendar_GetShowTodayRing(VX_WIDGET* node) {
  CAL_STATE_OR(false);
  return s->showTodayRing;
}

void vxCalendar_SetShowTodayRing(VX_WIDGET* node, bool on) {
  CAL_STATE_OR();
  s->showTodayRing = on;
  Repaint(s);
}

TTF_Font* vxCalendar_GetFont(VX_WIDGET* node) {
  CAL_STATE_OR(nullptr);
  return s->font;
}

// Drops the title and weekday fonts, so a program that wants its own must set them after this
// call, not before.
void vxCalendar_SetFont(VX_WIDGET* node, TTF_Font* font) {
  VXCALENDAR_STATE* s = State(node);
  if (!vxBasics_StoreFont(s, font)) return;
  s->titleFont = nullptr;
  s->weekdayFont = nullptr;
  Repaint(s);
}

TTF_Font* vxCalendar_GetTitleFont(VX_WIDGET* node) {
  CAL_STATE_OR(nullptr);
  return s->titleFont;
}

void vxCalendar_SetTitleFont(VX_WIDGET* node, TTF_Font* font) {
  CAL_STATE_OR();
  s->titleFont = font;
  Repaint(s);
}

TTF_Font* vxCalendar_GetWeekdayFont(VX_WIDGET* node) {
  CAL_STATE_OR(nullptr);
  return s->weekdayFont;
}

void vxCalendar_SetWeekdayFont(VX_WIDGET* node, TTF_Font* font) {
  CAL_STATE_OR();
  s->weekdayFont = font;
  Repaint(s);
}

int32_t vxCalendar_GetBorderThickness(VX_WIDGET* node) {
  CAL_STATE_OR(0);
  return s->borderThickness;
}

void vxCalendar_SetBorderThickness(VX_WIDGET* node, int32_t pixels) {
  CAL_STATE_OR();
  // Set before the comparison, so that even asking for the present thickness fixes it against
  // later theme changes.
  s->borderSet = true;
  const int32_t v = std::max(0, pixels);
  if (v == s->borderThickness) return;
  s->borderThickness = v;
  Stale(s);
  Repaint(s);
}

int32_t vxCalendar_GetChevronThickness(VX_WIDGET* node) {
  CAL_STATE_OR(0);
  return s->chevronThickness;
}

void vxCalendar_SetChevronThickness(VX_WIDGET* node, int32_t thickness) {
  CAL_STATE_OR();
  s->chevronThickness = thickness < 2 ? 1 : thickness;
  Repaint(s);
}

int32_t vxCalendar_GetPadding(VX_WIDGET* node) {
  CAL_STATE_OR(0);
  return s->padding;
}

// Takes the pixels as given, without the scaling that Create applies to its defaults; a later
// scale change does rescale the stored value.
void vxCalendar_SetPadding(VX_WIDGET* node, int32_t pixels) {
  CAL_STATE_OR();
  s->padding = std::max(0, pixels);
  Stale(s);
  Repaint(s);
}

void vxCalendar_SetGutters(VX_WIDGET* node, int32_t gutterX, int32_t gutterY) {
  CAL_STATE_OR();
  s->gutterX = std::max(0, gutterX);
  s->gutterY = std::max(0, gutterY);
  Stale(s);
  Repaint(s);
}
void vxCalendar_GetGutters(VX_WIDGET* node, int32_t* gutterX, int32_t* gutterY) {
  const auto* s = State(node);
  if (gutterX) *gutterX = s ? s->gutterX : 0;
  if (gutterY) *gutterY = s ? s->gutterY : 0;
}

// A minimum below 1 is raised to 1, so a cell's minimum size is never zero or negative.
void vxCalendar_SetCellMinSize(VX_WIDGET* node, int32_t w, int32_t h) {
  CAL_STATE_OR();
  s->cellMinW = w < 2 ? 1 : w;
  s->cellMinH = h < 2 ? 1 : h;
  Stale(s);
  Repaint(s);
}
void vxCalendar_GetCellMinSize(VX_WIDGET* node, int32_t* w, int32_t* h) {
  const auto* s = State(node);
  if (w) *w = s ? s->cellMinW : 0;
  if (h) *h = s ? s->cellMinH : 0;
}

// Changes one limit by passing the other through unchanged. An invalid triple hands on ok as
// false, which removes the limit. Going through SetRange also brings its swap and its check of the
// selection.
void vxCalendar_SetMinDate(VX_WIDGET* node, int32_t year, int32_t month, int32_t day) {
  CAL_STATE_OR();
  const bool ok = ValidTriple(year, month, day);
  const VXDATE d = ok ? Clamped(year, month, day) : VXDATE{};
  vxCalendar_SetRange(node, &d, &s->maxDate, ok, s->hasMax);
}

void vxCalendar_SetMaxDate(VX_WIDGET* node, int32_t year, int32_t month, int32_t day) {
  CAL_STATE_OR();
  const bool ok = ValidTriple(year, month, day);
  const VXDATE d = ok ? Clamped(year, month, day) : VXDATE{};
  const VXDATE min = s->minDate;
  vxCalendar_SetRange(node, &min, &d, s->hasMin, ok);
}

void vxCalendar_SetAnchorMonth(VX_WIDGET* node, int32_t year, int32_t month) {
  CAL_STATE_OR();
  if (month < 1 || month > 12 || year <= 0) return;
  const VXDATE d = vxDate_Make(year, month, 1);
  vxCalendar_SetAnchor(node, &d);
}

// After the clamp the date still has to pass SetSelDate's test against the limits, so a valid
// triple can leave the selection unchanged.
void vxCalendar_SetSelDateParts(VX_WIDGET* node, int32_t year, int32_t month, int32_t day) {
  CAL_STATE_OR();
  if (!ValidTriple(year, month, day)) return;
  const VXDATE d = Clamped(year, month, day);
  vxCalendar_SetSelDate(node, &d);
}

void vxCalendar_SetMonthNamesText(VX_WIDGET* node, std::u16string_view text) {
  CAL_STATE_OR();
  SplitNames(text, s->monthNames, 12);
  Repaint(s);
}

void vxCalendar_SetMonthAbbrevsText(VX_WIDGET* node, std::u16string_view text) {
  CAL_STATE_OR();
  SplitNames(text, s->monthAbbrevs, 12);
  Repaint(s);
}

void vxCalendar_SetWeekdayAbbrevsText(VX_WIDGET* node, std::u16string_view text) {
  CAL_STATE_OR();
  SplitNames(text, s->weekdayAbbrevs, 7);
  Repaint(s);
}

// Unlike the text version this stores empty strings too, and an empty entry brings back the
// built-in English name in vxCalendar_MonthName. A short list leaves the remaining months alone.
void vxCalendar_SetMonthNames(VX_WIDGET* node, const std::vector<std::u16string>* names) {
  CAL_STATE_OR();
  if (!names) return;
  for (size_t i = 0; i < names->size() && i < 12; ++i) s->monthNames[i] = (*names)[i];
  Repaint(s);
}

void vxCalendar_SetSelDate(VX_WIDGET* node, const VXDATE* date) {
  CAL_STATE_OR();
  // Together with the check in SetRange this keeps a selection within the limits.
  if (!date || !InRange(s, *date)) return;
  s->selDate = vxDate_Make(date->Year, date->Month, date->Day);
  s->hasSel = true;
  ScrollIntoView(s, s->selDate);
  Stale(s);
  Repaint(s);
}

// Without a selection out receives the empty date rather than a stale one; without a calendar it
// is not written at all.
bool vxCalendar_GetSelDate(VX_WIDGET* node, VXDATE* out) {
  CAL_STATE_OR(false);
  if (out) *out = s->hasSel ? s->selDate : VXDATE{};
  return s->hasSel;
}

VXDATE vxCalendar_GetSelDateValue(VX_WIDGET* node) {
  VXDATE d{};
  vxCalendar_GetSelDate(node, &d);
  return d;
}

void vxCalendar_ClearSelDate(VX_WIDGET* node) {
  CAL_STATE_OR();
  // The old date stays in selDate, so readers must test hasSel first.
  s->hasSel = false;
  Stale(s);
  Repaint(s);
}

void vxCalendar_SetRange(VX_WIDGET* node, const VXDATE* minDate, const VXDATE* maxDate, bool hasMin, bool hasMax) {
  CAL_STATE_OR();
  // Both dates are copied before the state is written, because SetMinDate passes a pointer to the
  // state's own maxDate.
  VXDATE lo = minDate ? *minDate : VXDATE{};
  VXDATE hi = maxDate ? *maxDate : VXDATE{};
  // With both limits set, a minimum of 10 June and a maximum of 5 January of the same year become
  // 5 January to 10 June. The flags need no swap, as both are true here.
  if (hasMin && hasMax && vxDate_Number(hi) < vxDate_Number(lo)) std::swap(lo, hi);
  s->minDate = lo;
  s->maxDate = hi;
  s->hasMin = hasMin;
  s->hasMax = hasMax;
  // Has to follow the assignments above, since InRange tests against the limits in the state.
  if (s->hasSel && !InRange(s, s->selDate)) s->hasSel = false;
  Stale(s);
  Repaint(s);
}

void vxCalendar_SetToday(VX_WIDGET* node, const VXDATE* today) {
  CAL_STATE_OR();
  if (!today) return;
  s->today = vxDate_Make(today->Year, today->Month, today->Day);
  Stale(s);
  Repaint(s);
}

void vxCalendar_SetAnchor(VX_WIDGET* node, const VXDATE* anchor) {
  CAL_STATE_OR();
  if (!anchor) return;
  // Turns the month into a running number, so that March 2024 becomes 2024 * 12 + 3 - 1 = 24290;
  // the day plays no part. The year is widened first to keep the product from overflowing 32 bits.
  SetAnchorIndex(s, static_cast<int64_t>(anchor->Year) * 12 + anchor->Month - 1);
  Stale(s);
  Repaint(s);
}

VXDATE vxCalendar_GetAnchor(VX_WIDGET* node) {
  CAL_STATE_OR(VXDATE{});
  return s->anchor;
}

void vxCalendar_GetPreferredSize(VX_WIDGET* node, int32_t* width, int32_t* height) {
  VXCALENDAR_STATE* s = State(node);
  // The preferred size is a product of the layout, which may be out of date after a setter.
  if (s) EnsureLayout(s);
  if (width) *width = s ? s->prefW : 0;
  if (height) *height = s ? s->prefH : 0;
}

VXCALENDAR_HITINFO vxCalendar_HitTest(VX_WIDGET* node, float x, float y) {
  // The extra parentheses keep the commas inside the braces from splitting the macro's argument.
  CAL_STATE_OR((VXCALENDAR_HITINFO{0, -1, -1}));
  return HitTest(s, x, y);
}

bool vxCalendar_GetCellDate(VX_WIDGET* node, int32_t panel, int32_t cell, VXDATE* out) {
  CAL_STATE_OR(false);
  EnsureLayout(s);
  // A panel has 42 cells, six weeks of seven days, so the last valid cell is 41.
  if (panel < 0 || panel >= PanelCount(s) || cell < 0 || cell > 41) return false;
  if (out) *out = CellDate(s, panel, cell);
  return true;
}

std::u16string vxCalendar_GetTitle(VX_WIDGET* node) {
  CAL_STATE_OR(std::u16string());
  return Title(s);
}

// The program's name comes first, then the English one. A null state skips only the first, so the
// names are available without a calendar.
std::u16string vxCalendar_MonthName(VX_WIDGET* node, int32_t month) {
  static constexpr const char16_t* kNames[12] = {u"January", u"February", u"March",     u"April",
                                                 u"May",     u"June",     u"July",      u"August",
                                                 u"September", u"October", u"November", u"December"};
  if (month < 1 || month > 12) return std::u16string();
  VXCALENDAR_STATE* s = State(node);
  if (s && !s->monthNames[month - 1].empty()) return s->monthNames[month - 1];
  return kNames[month - 1];
}

std::u16string vxCalendar_MonthAbbrev(VX_WIDGET* node, int32_t month) {
  static constexpr const char16_t* kNames[12] = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                                 u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
  if (month < 1 || month > 12) return std::u16string();
  VXCALENDAR_STATE* s = State(node);
  if (s && !s->monthAbbrevs[month - 1].empty()) return s->monthAbbrevs[month - 1];
  return kNames[month - 1];
}

std::u16string vxCalendar_WeekdayHeader(VX_WIDGET* node, int32_t column) {
  static constexpr const char16_t* kNames[7] = {u"Su", u"Mo", u"Tu", u"We", u"Th", u"Fr", u"Sa"};
  if (column < 0 || column > 6) return std::u16string();
  VXCALENDAR_STATE* s = State(node);
  // Turns a column into a weekday counted from Sunday. With a Monday start, column 0 gives 1 (Mo)
  // and column 6 gives 7 % 7 = 0 (Su). Stored abbreviations are therefore always listed from
  // Sunday, whatever the week start.
  const int32_t w = s && s->weekStart == CAL_MONDAY ? (column + 1) % 7 : column;
  if (s && !s->weekdayAbbrevs[w].empty()) return s->weekdayAbbrevs[w];
  return kNames[w];
}

void vxCalendar_SetSelChangeCallback(VX_WIDGET* node, CAL_SelChangeCallbackSub cb) {
  CAL_STATE_OR();
  s->onSelChange = cb;
}

void vxCalendar_SetDateActivatedCallback(VX_WIDGET* node, CAL_DateActivatedCallbackSub cb) {
  CAL_STATE_OR();
  s->onDateActivated = cb;
}

void vxCalendar_SetViewChangeCallback(VX_WIDGET* node, CAL_ViewChangeCallbackSub cb) {
  CAL_STATE_OR();
  s->onViewChange = cb;
}

void vxCalendar_SetPaintCallback(VX_WIDGET* node, CAL_PaintCallbackSub cb) {
  CAL_STATE_OR();
  vxBasics_SetPaintCallback(s, cb);
  Repaint(s);
}

void vxCalendar_SetDayPaintCallback(VX_WIDGET* node, CAL_DayPaintCallbackSub cb) {
  CAL_STATE_OR();
  s->onDayPaint = cb;
  Repaint(s);
}

void vxCalendar_SetMonthYearPaintCallback(VX_WIDGET* node, CAL_MonthYearPaintCallbackSub cb) {
  CAL_STATE_OR();
  s->onMonthYearPaint = cb;
  Repaint(s);
}

void vxCalendar_SetMessageCallback(VX_WIDGET* node, CAL_MessageCallbackFunc cb) { vxBasics_SetMessageCallback(State(node), cb); }

void vxCalendar_SetTooltipCallback(VX_WIDGET* node, CAL_TooltipCallbackFunc cb) {
  CAL_STATE_OR();
  vxBasics_SetTooltipCallback(s, cb);
  // A tooltip still on show would have lost the callback that supplied it.
  if (!cb) HideTooltip(s);
}

// Routes each event to layout, painting or input. Where Message comes first, the program's
// callback can answer true and suppress the calendar's own handling; where it comes after the
// state change, its answer is ignored, because size, focus and enabled state must stay in step
// with the node.
bool vxCalendar_Handler(VX_WIDGET* node, VX_EVENT* e) {
  VXCALENDAR_STATE* s = State(node);
  if (!s || !e) return false;
  switch (e->kind) {
    case VX_EV_PAINT:
      // A callback that answers true replaces the whole drawing.
      if (Message(s, e)) return true;
      if (e->painter) Paint(s, e->painter);
      return true;
    case VX_EV_RESIZED:
      Stale(s);
      Repaint(s);
      Message(s, e);
      return true;
    case VX_EV_MOUSEMOVE:
      if (Message(s, e)) return true;
      Hover(s, e->x, e->y);
      return true;
    case VX_EV_LEAVE:
      // Repaints only if something was highlighted.
      if (s->hotPart != 0 || s->hotPanel != -1 || s->hotIndex != -1) {
        s->hotPart = 0;
        s->hotPanel = s->hotIndex = -1;
        Repaint(s);
      }
      HideTooltip(s);
      Message(s, e);
      return true;
    case VX_EV_LBUTTONDOWN: {
      if (Message(s, e)) return true;
      if (!s->enabled) return true;
      // Noted after Message, so a view that the program sets in its callback is not reported as
      // the user's change.
      const ViewNote before = Note(s);
      HideTooltip(s);
      vxHost_SetFocus(node->host, node);
      Click(s, e->x, e->y, e->clicks >= 2);
      // Click can run program callbacks, and one of them may destroy the calendar. From then on s
      // is freed memory and must not be touched.
      if (State(node) != s) return true;
      // The click may have put another month or view under the resting mouse, so the hot cell is
      // worked out again. This precedes ViewChangeCheck, whose callback may destroy the calendar.
      Hover(s, e->x, e->y);
      ViewChangeCheck(s, before);
      return true;
    }
    case VX_EV_LBUTTONUP:
    case VX_EV_RBUTTONDOWN:
    case VX_EV_RBUTTONUP:
      Message(s, e);
      return true;
    case VX_EV_WHEEL: {
      if (Message(s, e)) return true;
      if (!s->enabled) return true;
      const ViewNote before = Note(s);
      Wheel(s, e->wheelY);
      ViewChangeCheck(s, before);
      return true;
    }
    case VX_EV_FOCUSIN:
    case VX_EV_FOCUSOUT: {
      const bool f = e->kind == VX_EV_FOCUSIN;
      if (f != s->focused) {
        s->focused = f;
        Repaint(s);
      }
      Message(s, e);
      return true;
    }
    case VX_EV_KEYDOWN: {
      // A disabled calendar leaves the key unused and does not show it to the callback, whereas a
      // mouse press is passed to Message and then swallowed.
      if (!s->enabled) return false;
      if (Message(s, e)) return true;
      const ViewNote before = Note(s);
      const bool used = Key(s, e->key, (e->modifiers & SDL_KMOD_CTRL) != 0);
      // Only the local result is needed after Key, so a calendar destroyed by its callback merely
      // skips the check.
      if (State(node) == s) ViewChangeCheck(s, before);
      return used;
    }
    case VX_EV_ENABLED:
      s->enabled = e->flag != 0;
      // Drops the highlight, so that a disabled calendar is not drawn with a hot part left over.
      if (!s->enabled) {
        s->hotPart = 0;
        s->hotPanel = s->hotIndex = -1;
      }
      Repaint(s);
      Message(s, e);
      return true;
    case VX_EV_SCALE:
      if (vxControl_ScaleUsable(e)) {
        // The lengths that follow the display scale. A new scaled metric in Create needs an entry
        // here too.
        int32_t* m[] = {&s->padding,    &s->headerHeight,       &s->headerGap,        &s->navButtonWidth,
                        &s->gutterX,    &s->gutterY,            &s->panelCaptionHeight, &s->weekdayRowHeight,
                        &s->cellMinW,   &s->cellMinH};
        for (int32_t* v : m) *v = vxControl_Rescale(*v, e->oldScale, e->newScale);
        // Scaling down could round a small cell to 0, so the lower bound of SetCellMinSize is
        // applied again.
        s->cellMinW = std::max(1, s->cellMinW);
        s->cellMinH = std::max(1, s->cellMinH);
        Stale(s);
        Repaint(s);
      }
      return true;
    case VX_EV_THEME:
      ThemeChanged(s);
      return true;
    case VX_EV_DESTROY:
      // The order matters: the callback runs while the state is still whole, the tooltip is
      // detached because its data lies inside the state, and the node's pointer is cleared so that
      // State cannot return freed memory.
      Message(s, e);
      vxTooltip_Detach(&s->basics.tooltip);
      node->state = nullptr;
      delete s;
      return true;
    default:
      return false;
  }
}
