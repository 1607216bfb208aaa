// The time panel's model, accessors, selection rules, keys, typing, mouse
// and event handler; columns and painting are in vxTimePanelView.cpp.
#include "vxControls/vxTimePanel/vxTimePanel.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>

#include "vxControls/vxTimePanel/vxTimePanelInternal.h"

namespace vxtp {

namespace {

// Shared by every panel; InitModule passes its address to vxControl_BeginInit and does nothing
// more when that call returns false.
bool g_init = false;

// The order must match the fields of VXTIMEPANEL_COLORS, because Slots and vxTimePanel_ThemeColors
// view that struct as an array of uint32_t. A new colour needs a field, a role at the same
// position here and a higher kTimePanelColorSlots.
constexpr uint8_t kRoles[kTimePanelColorSlots] = {
    VXROLE_Window,    VXROLE_Border,  VXROLE_FocusRing, VXROLE_Text,         VXROLE_TextDisabled,
    VXROLE_SurfaceHot, VXROLE_TextHot, VXROLE_Selected,  VXROLE_SelectedText, VXROLE_Divider,
};

uint32_t* Slots(VXTIMEPANEL_STATE* s) { return reinterpret_cast<uint32_t*>(&s->Colors); }

// Works in milliseconds of the day. Each bound counts only while its flag is set, and both ends
// are allowed values: with a minimum of 08:00, 07:00 becomes 08:00 and 08:00 stays.
int32_t Clamp(const VXTIMEPANEL_STATE* s, int32_t ms) {
  if (s->HasMin && ms < vxTime_ToMs(s->MinTime)) ms = vxTime_ToMs(s->MinTime);
  if (s->HasMax && ms > vxTime_ToMs(s->MaxTime)) ms = vxTime_ToMs(s->MaxTime);
  return ms;
}

// Used by setters that change which columns or items exist. FormatDirty has to be set first, since
// ScrollToSelection runs the layout and then needs the new columns to find the current items.
void Relayout(VXTIMEPANEL_STATE* s) {
  s->FormatDirty = true;
  vxTimePanel_ScrollToSelection(s->widget);
  vxWidget_Invalidate(s->widget);
}

// Gives the span of milliseconds an item stands for, both ends included, so that an item is ruled
// out only when its whole span misses the range. With a minimum of 09:30, hour 9 spans 09:00 to
// 09:59:59.999 and stays available. Minutes and seconds are placed inside the current hour and
// minute, or inside hour 0 and minute 0 when the panel is empty.
void ItemRange(const VXTIMEPANEL_STATE* s, int32_t kind, int32_t v, int64_t* first, int64_t* last) {
  const bool valid = vxTime_IsValid(s->Time);
  const int64_t H = valid ? s->Time.Hour : 0, M = valid ? s->Time.Minute : 0;
  switch (kind) {
    case VXTP_COL_HOUR12:
      // A 12-hour item means the half of the day that the current time is in, so item 3 covers
      // 15:00 onwards when the time is 14:20. The fall-through then treats it as a 24-hour value.
      if (valid && s->Time.Hour >= 12) v += 12;
      [[fallthrough]];
    case VXTP_COL_HOUR24: *first = v * 3600000LL; *last = *first + 3599999; break;
    case VXTP_COL_MINUTE: *first = (H * 60 + v) * 60000; *last = *first + 59999; break;
    case VXTP_COL_SECOND: *first = ((H * 60 + M) * 60 + v) * 1000; *last = *first + 999; break;
    case VXTP_COL_AMPM: *first = v * 43200000LL; *last = *first + 43199999; break;
    // List values are seconds of the day and stand for a single instant, so both ends are equal.
    default: *first = *last = v * 1000LL; break;
  }
}

// Passes a copy, so the callback's pointer stays good even if the callback changes the panel's
// time or destroys the panel.
void Notify(VXTIMEPANEL_STATE* s) {
  if (!s->onSelChange) return;
  const VXTIME copy = s->Time;
  s->onSelChange(s->widget, &copy);
}

void ScrollAfterChoice(VXTIMEPANEL_STATE* s, int32_t column, int32_t item);

// Scrolls by the least amount that brings the row fully into view. With rows of 20, a viewport of
// 140 and Scroll 0, item 9 ends at 200, so Scroll becomes 60.
void EnsureVisible(VXTIMEPANEL_STATE* s, int32_t column, int32_t item) {
  VXTIMEPANEL_COLUMN& c = s->Columns[column];
  const float top = static_cast<float>(item * s->RowHeight);
  const float bottom = top + static_cast<float>(s->RowHeight);
  if (top < c.Scroll) c.Scroll = top;
  if (bottom > c.Scroll + static_cast<float>(s->ViewportHeight)) c.Scroll = bottom - static_cast<float>(s->ViewportHeight);
  c.Scroll = std::clamp(c.Scroll, 0.0f, MaxScroll(s, c));
}

// The list moves only as far as needed, so a clicked row does not jump. In columns mode one choice
// can alter other columns, for example through the range clamp, so all of them are brought to
// their current items.
void ScrollAfterChoice(VXTIMEPANEL_STATE* s, int32_t column, int32_t item) {
  if (s->Columns[column].Kind == VXTP_COL_LIST) EnsureVisible(s, column, item);
  else vxTimePanel_ScrollToSelection(s->widget);
}

// Choose, scroll, and tell; the shared tail of moves, typing and clicks.
bool ChooseAndTell(VXTIMEPANEL_STATE* s, int32_t column, int32_t item) {
  // The scroll happens even when the time did not change. Notify comes last because its callback
  // may destroy the panel; callers that go on afterwards must look the state up again.
  const bool changed = vxTimePanel_SelectItem(s, column, item);
  ScrollAfterChoice(s, column, item);
  if (changed) Notify(s);
  return changed;
}

// Walks from the given item in steps of dir, which must be 1 or -1, since 0 would stay on a
// disabled item forever. A start outside the column gives -1 at once. If item 10 is disabled and
// 11 is not, starting at 10 with dir 1 gives 11.
int32_t FirstEnabled(VXTIMEPANEL_STATE* s, int32_t col, int32_t from, int32_t dir) {
  for (int32_t j = from; j >= 0 && j < s->Columns[col].Count; j += dir)
    if (!vxTimePanel_IsItemDisabled(s, col, j)) return j;
  return -1;
}

// Offers the event to the application's hook; a true result means the hook has dealt with it, and
// the handler acts on that only for button down, wheel and key down. Fields that do not apply to
// the event are sent as zero: a key has no position, and modifiers go only with keys and the
// wheel.
bool Message(VXTIMEPANEL_STATE* s, const VX_EVENT* e) {
  if (!s->basics.onMessage) return false;
  const bool key = e->kind == VX_EV_KEYDOWN, wheel = e->kind == VX_EV_WHEEL;
  VXTIMEPANEL_MESSAGEINFO m{s->widget, static_cast<uint32_t>(e->kind), key ? 0.0f : e->x, key ? 0.0f : e->y,
                            key ? e->key : 0, key || wheel ? e->modifiers : 0, wheel ? e->wheelX : 0.0f,
                            wheel ? e->wheelY : 0.0f};
  return s->basics.onMessage(&m);
}

void SetHover(VXTIMEPANEL_STATE* s, int32_t column, int32_t item) {
  // Mouse moves within one item end here, so they cause no repaint.
  if (column == s->HoverColumn && item == s->HoverItem) return;
  s->HoverColumn = column;
  s->HoverItem = item;
  vxWidget_Invalidate(s->widget);
}

void MouseDown(VXTIMEPANEL_STATE* s, const VX_EVENT* e) {
  int32_t col = -1, item = -1;
  vxTimePanel_HitTest(s, static_cast<int32_t>(std::lround(e->x)), static_cast<int32_t>(std::lround(e->y)), &col,
                      &item);
  if (col < 0) return;
  if (col != s->FocusColumn) {
    s->FocusColumn = col;
    // Digits typed for one column must not carry over into another.
    s->TypeBuffer.clear();
    vxWidget_Invalidate(s->widget);
  }
  // A click on empty space below the items, or on a disabled item, still moves the column focus
  // but chooses nothing.
  if (item < 0 || vxTimePanel_IsItemDisabled(s, col, item)) return;
  VX_WIDGET* node = s->widget;
  ChooseAndTell(s, col, item);
  // The change callback may have destroyed the panel. The node was saved beforehand, and the state
  // is compared again before s is used.
  if (vxTimePanel_State(node) != s) return;
  // Only a choice in the last column accepts, so with hour and minute columns a click on an hour
  // leaves the user free to pick the minute. In list mode the single column is also the last, so
  // one click accepts, even on the item already chosen.
  if (col == s->ColumnCount - 1 && s->onAccept) {
    const VXTIME copy = s->Time;
    s->onAccept(node, &copy);
  }
}

}  // namespace

// A negative width in the shape counts as not set and gives a border of 1.
int32_t ShapeBorder(VX_WIDGET* node) {
  const int32_t b = vxWidget_Shape(node).BorderWidth;
  return b >= 0 ? b : 1;
}

// Refreshes only what the application has not set itself: a border given through
// SetBorderThickness and colours marked as its own survive a theme change.
void ApplyTheme(VXTIMEPANEL_STATE* s) {
  if (!s->ExplicitBorder) {
    s->BorderThickness = ShapeBorder(s->widget);
    s->MetricsDirty = true;
  }
  if (!s->ownColors) {
    const VXTHEME_COLORS theme = vxWidget_Theme(s->widget);
    vxControl_ThemeColors(s->widget, &theme, kRoles, kTimePanelColorSlots, Slots(s), "TimePanel");
  }
  vxWidget_Invalidate(s->widget);
}

}  // namespace vxtp

using namespace vxtp;

// Nearly every public function starts here. The handler passed along identifies the widget type,
// so the handler address must be the same one given to vxWidget_Create.
VXTIMEPANEL_STATE* vxTimePanel_State(VX_WIDGET* node) {
  return vxWidget_StateOf<VXTIMEPANEL_STATE>(node, vxTimePanel_Handler);
}

VX_WIDGET* vxTimePanel_Create(VX_WIDGET* parent, int32_t id) {
  if (!parent) return nullptr;
  vxTimePanel_InitModule();
  // The braces zero every field, so only the defaults that are not zero are set below; mode, flags
  // and callbacks rely on this.
  auto* s = new VXTIMEPANEL_STATE{};
  s->id = id;
  s->Enabled = true;
  s->Colors = VXTIMEPANEL_COLORS{0xFF21252B, 0xFF3C424D, 0xFF569CD6, 0xFFD7DAE0, 0xFF5A606A,
                                 0xFF343A44, 0xFFFFFFFF, 0xFF0078D7, 0xFFFFFFFF, 0xFF3C424D};
  vxTime_Empty(&s->Time);
  vxTime_Empty(&s->MinTime);
  vxTime_Empty(&s->MaxTime);
  s->Step = 60;
  s->Format = u"HH:mm";
  s->AmText = u"AM";
  s->PmText = u"PM";
  // Seconds of the day: 86340 is 23:59, and the step of 1800 gives a list at half-hour intervals.
  s->ListLast = 86340;
  s->ListStep = 1800;
  s->VisibleRows = 7;
  s->BorderThickness = 1;
  s->FormatDirty = s->MetricsDirty = true;
  // Zero is a real item, so the list position and hover fields need -1 to say that there is none.
  s->ListIndex = -1;
  s->HoverColumn = s->HoverItem = -1;
  VX_WIDGET* node = vxWidget_Create(parent, id, vxTimePanel_Handler, s);
  if (!node) {
    // Until the node exists nothing else owns the state; afterwards it is freed by the destroy
    // event.
    delete s;
    return nullptr;
  }
  s->widget = node;
  node->tabStop = 1;
  vxControl_CreateColors(node, kRoles, kTimePanelColorSlots, Slots(s), "TimePanel");
  // The shape can be read only once the node exists, so this replaces the provisional 1 set above.
  // ExplicitBorder stays false and later theme changes can still adjust it.
  s->BorderThickness = ShapeBorder(node);
  s->MetricsDirty = true;
  vxWidget_Invalidate(node);
  return node;
}

void vxTimePanel_InitModule() {
  if (!vxControl_BeginInit(&g_init)) return;
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}

// Declares s in the calling function and returns the given value when the node has no panel state.
// It expands to two statements, so it must stand at the top level of a function body, never as the
// body of an if. An empty argument suits functions that return nothing.
#define TP_STATE_OR(value)                       \
  VXTIMEPANEL_STATE* s = vxTimePanel_State(node); \
  if (!s) return value

bool vxTimePanel_GetTime(VX_WIDGET* node, VXTIME* out) {
  vxTime_Empty(out);
  TP_STATE_OR(false);
  if (out) *out = s->Time;
  return vxTime_IsValid(s->Time);
}

void vxTimePanel_SetTime(VX_WIDGET* node, VXTIME time) {
  TP_STATE_OR();
  // Brings a valid time into the range before storing it, so 07:00 with a minimum of 08:00 is
  // stored as 08:00. ListIndex is not set here; the scroll below works it out for times that are
  // not in the list.
  if (vxTime_IsValid(time)) s->Time = vxTime_FromMs(Clamp(s, vxTime_ToMs(time)));
  else vxTime_Empty(&s->Time);
  vxTimePanel_ScrollToSelection(node);
  vxWidget_Invalidate(node);
}

void vxTimePanel_SetRange(VX_WIDGET* node, VXTIME minTime, VXTIME maxTime, bool hasMin, bool hasMax) {
  TP_STATE_OR();
  // A bound counts only if its flag is set and its time is valid; otherwise it is emptied.
  s->HasMin = hasMin && vxTime_IsValid(minTime);
  s->HasMax = hasMax && vxTime_IsValid(maxTime);
  if (s->HasMin) s->MinTime = minTime;
  else vxTime_Empty(&s->MinTime);
  if (s->HasMax) s->MaxTime = maxTime;
  else vxTime_Empty(&s->MaxTime);
  // Bounds given in reverse are swapped, since Clamp needs the minimum not to exceed the maximum.
  // This has to come before the current time is clamped.
  if (s->HasMin && s->HasMax && vxTime_Compare(s->MinTime, s->MaxTime) > 0) std::swap(s->MinTime, s->MaxTime);
  if (vxTime_IsValid(s->Time)) s->Time = vxTime_FromMs(Clamp(s, vxTime_ToMs(s->Time)));
  vxTimePanel_ScrollToSelection(node);
  vxWidget_Invalidate(node);
}

int32_t vxTimePanel_GetStep(VX_WIDGET* node) {
  TP_STATE_OR(60);
  return s->Step;
}

void vxTimePanel_SetStep(VX_WIDGET* node, int32_t seconds) {
  TP_STATE_OR();
  s->Step = std::clamp(seconds, 1, 3600);
  Relayout(s);
}

std::u16string vxTimePanel_GetFormat(VX_WIDGET* node) {
  TP_STATE_OR(std::u16string());
  return s->Format;
}

void vxTimePanel_SetFormat(VX_WIDGET* node, std::u16string_view format) {
  TP_STATE_OR();
  s->Format = format.empty() ? std::u16string(u"HH:mm") : std::u16string(format);
  Relayout(s);
}

void vxTimePanel_SetAmPmText(VX_WIDGET* node, std::u16string_view am, std::u16string_view pm) {
  TP_STATE_OR();
  s->AmText = am.empty() ? std::u16string(u"AM") : std::u16string(am);
  s->PmText = pm.empty() ? std::u16string(u"PM") : std::u16string(pm);
  s->MetricsDirty = true;
  vxWidget_Invalidate(node);
}

int32_t vxTimePanel_GetMode(VX_WIDGET* node) {
  TP_STATE_OR(0);
  return s->Mode;
}

void vxTimePanel_SetMode(VX_WIDGET* node, int32_t mode) {
  TP_STATE_OR();
  s->Mode = mode == 1 ? VXTP_PANEL_LIST : VXTP_PANEL_COLUMNS;
  // The new mode may have fewer columns, and column 0 is the one index that suits both.
  s->FocusColumn = 0;
  Relayout(s);
}

void vxTimePanel_SetListRange(VX_WIDGET* node, VXTIME first, VXTIME last, int32_t stepSeconds) {
  TP_STATE_OR();
  // Held in whole seconds, so milliseconds are dropped. An invalid first time means midnight and
  // an invalid last time means 23:59.
  s->ListFirst = vxTime_IsValid(first) ? vxTime_ToMs(first) / 1000 : 0;
  s->ListLast = vxTime_IsValid(last) ? vxTime_ToMs(last) / 1000 : 86340;
  // The list step is at least one minute, which also rules out zero and negative steps.
  s->ListStep = stepSeconds <= 60 ? 60 : stepSeconds;
  Relayout(s);
}

int32_t vxTimePanel_GetVisibleRows(VX_WIDGET* node) {
  TP_STATE_OR(7);
  return s->VisibleRows;
}

void vxTimePanel_SetVisibleRows(VX_WIDGET* node, int32_t rows) {
  TP_STATE_OR();
  s->VisibleRows = std::clamp(rows, 1, 24);
}

TTF_Font* vxTimePanel_GetFont(VX_WIDGET* node) {
  TP_STATE_OR(nullptr);
  return s->Font;
}

void vxTimePanel_SetFont(VX_WIDGET* node, TTF_Font* font) {
  VXTIMEPANEL_STATE* s = vxTimePanel_State(node);
  if (!vxBasics_StoreFont(s, font)) return;
  s->MetricsDirty = true;
  vxWidget_Invalidate(node);
}

int32_t vxTimePanel_GetBorderThickness(VX_WIDGET* node) {
  TP_STATE_OR(0);
  return s->BorderThickness;
}

void vxTimePanel_SetBorderThickness(VX_WIDGET* node, int32_t pixels) {
  TP_STATE_OR();
  s->BorderThickness = std::max(0, pixels);
  // From now on ApplyTheme leaves the border alone.
  s->ExplicitBorder = true;
  s->MetricsDirty = true;
  vxWidget_Invalidate(node);
}

int32_t vxTimePanel_GetColumnCount(VX_WIDGET* node) {
  TP_STATE_OR(0);
  // Columns are rebuilt lazily, so a layout is needed before they can be counted; otherwise a
  // format set just before would not show.
  vxTimePanel_Layout(s);
  return s->ColumnCount;
}

int32_t vxTimePanel_GetColumnKind(VX_WIDGET* node, int32_t index) {
  TP_STATE_OR(-1);
  vxTimePanel_Layout(s);
  return index >= 0 && index < s->ColumnCount ? s->Columns[index].Kind : -1;
}

void vxTimePanel_SetFocusColumn(VX_WIDGET* node, int32_t index) {
  TP_STATE_OR();
  vxTimePanel_Layout(s);
  if (index < 0 || index >= s->ColumnCount) return;
  s->FocusColumn = index;
  vxWidget_Invalidate(node);
}

void vxTimePanel_GetColors(VX_WIDGET* node, VXTIMEPANEL_COLORS* out) { vxBasics_GetColors(vxTimePanel_State(node), out); }

void vxTimePanel_SetColors(VX_WIDGET* node, const VXTIMEPANEL_COLORS* in) {
  vxBasics_SetColors(node, vxTimePanel_State(node), in);
}

VXTIMEPANEL_COLORS vxTimePanel_ThemeColors(const VXTHEME_COLORS* theme) {
  VXTIMEPANEL_COLORS c{};
  vxControl_FillColors(theme, kRoles, kTimePanelColorSlots, reinterpret_cast<uint32_t*>(&c));
  return c;
}

// Puts the current item at the top of each column, as far as the column's end allows. A column
// without a current item keeps its scroll position, merely clamped. The list has a fallback for
// times that fall between its entries.
void vxTimePanel_ScrollToSelection(VX_WIDGET* node) {
  TP_STATE_OR();
  vxTimePanel_Layout(s);
  for (int32_t i = 0; i < s->ColumnCount; ++i) {
    VXTIMEPANEL_COLUMN& c = s->Columns[i];
    int32_t cur = vxTimePanel_CurrentIndex(s, i);
    if (c.Kind == VXTP_COL_LIST && cur < 0) {
      s->ListIndex = -1;
      if (vxTime_IsValid(s->Time)) {
        const int32_t sec = vxTime_ToMs(s->Time) / 1000;
        // Takes the last entry not later than the time, relying on ascending values: in a
        // half-hour list 10:10 goes to 10:00. This sets the scroll position and the starting point
        // for the arrow keys, but the entry does not count as current. If every entry is later,
        // ListIndex stays -1.
        for (int32_t j = 0; j < c.Count; ++j)
          if (c.Values[static_cast<size_t>(j)] <= sec) s->ListIndex = j;
      }
      cur = s->ListIndex;
    }
    if (cur >= 0) c.Scroll = static_cast<float>(cur * s->RowHeight);
    c.Scroll = std::clamp(c.Scroll, 0.0f, MaxScroll(s, c));
  }
}

void vxTimePanel_SetSelChangeCallback(VX_WIDGET* node, TP_SelChangeCallbackSub cb) {
  TP_STATE_OR();
  s->onSelChange = cb;
}
void vxTimePanel_SetAcceptCallback(VX_WIDGET* node, TP_AcceptCallbackSub cb) {
  TP_STATE_OR();
  s->onAccept = cb;
}
void vxTimePanel_SetDismissCallback(VX_WIDGET* node, TP_DismissCallbackSub cb) {
  TP_STATE_OR();
  s->onDismiss = cb;
}
void vxTimePanel_SetItemDisabledCallback(VX_WIDGET* node, TP_ItemDisabledCallbackFunc cb) {
  TP_STATE_OR();
  s->onItemDisabled = cb;
  vxWidget_Invalidate(node);
}
void vxTimePanel_SetItemPaintCallback(VX_WIDGET* node, TP_ItemPaintCallbackSub cb) {
  TP_STATE_OR();
  s->onItemPaint = cb;
  vxWidget_Invalidate(node);
}
void vxTimePanel_SetMessageCallback(VX_WIDGET* node, TP_MessageCallbackFunc cb) { vxBasics_SetMessageCallback(vxTimePanel_State(node), cb); }
void vxTimePanel_SetItemTextCallback(VX_WIDGET* node, TP_ItemTextCallbackSub cb) {
  TP_STATE_OR();
  s->onItemText = cb;
  s->MetricsDirty = true;
  vxWidget_Invalidate(node);
}

// Finds the item whose value equals the matching part of the time, or -1 when the panel is empty
// or no item fits, such as minute 7 in a column with steps of five.
int32_t vxTimePanel_CurrentIndex(VXTIMEPANEL_STATE* s, int32_t column) {
  if (!s || column < 0 || column >= s->ColumnCount || !vxTime_IsValid(s->Time)) return -1;
  const VXTIMEPANEL_COLUMN& c = s->Columns[column];
  const VXTIME& t = s->Time;
  int32_t v = -1;
  switch (c.Kind) {
    case VXTP_COL_HOUR24: v = t.Hour; break;
    // Hours in this column run from 0 to 11, with 0 standing for twelve o'clock, so both 00:30 and
    // 12:30 give 0.
    case VXTP_COL_HOUR12: v = t.Hour >= 12 ? t.Hour - 12 : t.Hour; break;
    case VXTP_COL_MINUTE: v = t.Minute; break;
    case VXTP_COL_SECOND: v = t.Second; break;
    case VXTP_COL_AMPM: v = t.Hour >= 12 ? 1 : 0; break;
    case VXTP_COL_LIST:
      // List entries are whole seconds, so a time with milliseconds equals none of them.
      if (t.Millisecond != 0) return -1;
      v = vxTime_ToMs(t) / 1000;
      break;
    default: return -1;
  }
  for (int32_t j = 0; j < c.Count; ++j)
    if (c.Values[static_cast<size_t>(j)] == v) return j;
  return -1;
}

// Invalid columns and items count as disabled, so callers need no bounds checks of their own. The
// range is tested first, and the callback is asked only about items the range allows.
bool vxTimePanel_IsItemDisabled(VXTIMEPANEL_STATE* s, int32_t column, int32_t item) {
  if (!s || column < 0 || column >= s->ColumnCount) return true;
  const VXTIMEPANEL_COLUMN& c = s->Columns[column];
  if (item < 0 || item >= c.Count) return true;
  const int32_t v = c.Values[static_cast<size_t>(item)];
  int64_t first = 0, last = 0;
  ItemRange(s, c.Kind, v, &first, &last);
  if (s->HasMin && last < vxTime_ToMs(s->MinTime)) return true;
  if (s->HasMax && first > vxTime_ToMs(s->MaxTime)) return true;
  if (!s->onItemDisabled) return false;
  int32_t kind = 0, value = 0;
  Reported(s, c.Kind, v, &kind, &value);
  return s->onItemDisabled(s->widget, kind, value);
}

// Works out the new time from the item, clamps it and stores it. Returns true only if the stored
// time changed; telling the application is left to the caller.
bool vxTimePanel_SelectItem(VXTIMEPANEL_STATE* s, int32_t column, int32_t item) {
  if (!s || vxTimePanel_IsItemDisabled(s, column, item)) return false;
  const VXTIMEPANEL_COLUMN& c = s->Columns[column];
  const int32_t v = c.Values[static_cast<size_t>(item)];
  const bool valid = vxTime_IsValid(s->Time);
  int32_t t = 0;
  if (c.Kind == VXTP_COL_LIST) {
    t = v * 1000;
    s->ListIndex = item;
  } else {
    // An empty panel starts from midnight, so picking minute 30 first gives 00:30.
    VXTIME n = valid ? s->Time : VXTIME{0, 0, 0, 0};
    switch (c.Kind) {
      case VXTP_COL_HOUR24: n.Hour = v; break;
      // Keeps the half of the day: with 15:10, item 4 gives 16:10.
      case VXTP_COL_HOUR12: n.Hour = valid && s->Time.Hour >= 12 ? v + 12 : v; break;
      case VXTP_COL_MINUTE: n.Minute = v; break;
      case VXTP_COL_SECOND: n.Second = v; break;
      // Reduces the hour to 0 to 11 before adding the chosen half: 09:20 with PM gives 21:20, and
      // 21:20 with AM gives 09:20.
      case VXTP_COL_AMPM: n.Hour = (n.Hour >= 12 ? n.Hour - 12 : n.Hour) + 12 * v; break;
      default: break;
    }
    // Parts finer than the format shows are zeroed, so the user does not keep hidden seconds or
    // milliseconds. The tests build on each other: a precision of 1 clears all three.
    if (s->Precision <= 1) n.Minute = 0;
    if (s->Precision <= 2) n.Second = 0;
    if (s->Precision <= 3) n.Millisecond = 0;
    t = vxTime_ToMs(n);
  }
  const VXTIME next = vxTime_FromMs(Clamp(s, t));
  vxWidget_Invalidate(s->widget);
  // An empty panel always counts as changed, even if the result is midnight.
  if (valid && vxTime_Equal(s->Time, next)) return false;
  s->Time = next;
  return true;
}

// Returns true when the key was used, even if the selection could not move; false only means a bad
// column.
bool vxTimePanel_MoveSelection(VXTIMEPANEL_STATE* s, int32_t column, int32_t delta, bool toEnd) {
  if (!s || column < 0 || column >= s->ColumnCount) return false;
  const VXTIMEPANEL_COLUMN& c = s->Columns[column];
  if (c.Count == 0) return true;
  int32_t cur = vxTimePanel_CurrentIndex(s, column);
  // Lets the arrow keys start from the nearest earlier entry when the time lies between two list
  // entries.
  if (cur < 0 && c.Kind == VXTP_COL_LIST) cur = s->ListIndex;
  int32_t target = -1;
  if (toEnd) {
    // For a jump to an end only the sign of delta counts: negative looks for the first enabled
    // item, otherwise the last.
    target = delta < 0 ? FirstEnabled(s, column, 0, 1) : FirstEnabled(s, column, c.Count - 1, -1);
  } else if (cur < 0) {
    // With nothing selected, moving down enters the column at the top and moving up enters it at
    // the bottom.
    target = delta > 0 ? FirstEnabled(s, column, 0, 1) : FirstEnabled(s, column, c.Count - 1, -1);
  } else {
    const int32_t t = std::clamp(cur + delta, 0, c.Count - 1);
    const int32_t dir = delta > 0 ? 1 : delta < 0 ? -1 : 0;
    if (dir != 0) {
      target = FirstEnabled(s, column, t, dir);
      // When everything from the target onwards is disabled, this searches back towards the
      // current item, so a page move still gets as far as it can. From item 20 of 24 a step of 7
      // is cut to 23; if 23 is disabled, 22 and then 21 are tried.
      if (target < 0)
        for (int32_t j = t - dir; j != cur && j >= 0 && j < c.Count; j -= dir)
          if (!vxTimePanel_IsItemDisabled(s, column, j)) {
            target = j;
            break;
          }
    } else if (!vxTimePanel_IsItemDisabled(s, column, t)) {
      target = t;
    }
  }
  if (target < 0 || target == cur) return true;
  ChooseAndTell(s, column, target);
  return true;
}

bool vxTimePanel_KeyDown(VXTIMEPANEL_STATE* s, int32_t key, int32_t modifiers, int32_t scancode) {
  if (!s) return false;
  vxTimePanel_Layout(s);
  const int32_t c = s->FocusColumn;
  const bool shift = (modifiers & SDL_KMOD_SHIFT) != 0, alt = (modifiers & SDL_KMOD_ALT) != 0;
  const bool chord = (modifiers & (SDL_KMOD_CTRL | SDL_KMOD_ALT | SDL_KMOD_GUI)) != 0;
  auto focusTo = [&](int32_t to) {
    if (to < 0 || to >= s->ColumnCount) return false;
    s->FocusColumn = to;
    s->TypeBuffer.clear();
    vxWidget_Invalidate(s->widget);
    return true;
  };
  // Full rows in view, used as the page step, and at least 1. With a viewport of 140 and rows of
  // 20 it is 7.
  const int32_t rows = std::max(1, s->ViewportHeight / std::max(1, s->RowHeight < 2 ? 1 : s->RowHeight));
  switch (static_cast<uint32_t>(key)) {
    // Tab returns false at the first or last column, so the key is left unused and focus can leave
    // the panel. Left and Right are used up even at the edges.
    case SDLK_TAB: return focusTo(shift ? c - 1 : c + 1);
    case SDLK_RIGHT: focusTo(c + 1); return true;
    case SDLK_LEFT: focusTo(c - 1); return true;
    case SDLK_DOWN:
    case SDLK_UP:
      // With Alt held, the arrows leave the switch and reach the dismiss code below.
      if (alt) break;
      return vxTimePanel_MoveSelection(s, c, key == static_cast<int32_t>(SDLK_DOWN) ? 1 : -1, false);
    case SDLK_PAGEDOWN: return vxTimePanel_MoveSelection(s, c, rows, false);
    case SDLK_PAGEUP: return vxTimePanel_MoveSelection(s, c, -rows, false);
    case SDLK_HOME: return vxTimePanel_MoveSelection(s, c, -1, true);
    case SDLK_END: return vxTimePanel_MoveSelection(s, c, 1, true);
    case SDLK_RETURN:
    case SDLK_KP_ENTER: {
      if (!s->onAccept || !vxTime_IsValid(s->Time)) return false;
      const VXTIME copy = s->Time;
      s->onAccept(s->widget, &copy);
      return true;
    }
    case SDLK_ESCAPE:
    case SDLK_F4:
      break;
    default:
      // Chords are left to others; Shift is not one of them, so shifted keys still reach
      // type-ahead.
      if (chord) return false;
      return vxTimePanel_TypeAhead(s, key, scancode);
  }
  // Escape, F4, Alt+Up and Alt+Down dismiss.
  if (!s->onDismiss) return false;
  s->onDismiss(s->widget);
  return true;
}

// Digits search the focused column; letters a to z choose AM or PM in whichever column holds them.
// Returns true once the key is used, even if nothing matched.
bool vxTimePanel_TypeAhead(VXTIMEPANEL_STATE* s, int32_t key, int32_t scancode) {
  if (!s) return false;
  const int32_t digit = vxKey_DigitValue(key, scancode);
  if (digit < 0) {
    if (key < 'a' || key > 'z') return false;
    const char16_t k = static_cast<char16_t>(key);
    auto first = [](const std::u16string& t) -> char16_t {
      if (t.empty()) return 0;
      const char16_t c = t[0];
      return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
    };
    int32_t pick = -1;
    // The first letters of the custom texts win over plain a and p. If both texts start with the
    // same letter, it picks AM.
    if (k == first(s->AmText)) pick = 0;
    else if (k == first(s->PmText)) pick = 1;
    else if (k == u'a') pick = 0;
    else if (k == u'p') pick = 1;
    if (pick < 0) return false;
    for (int32_t i = 0; i < s->ColumnCount; ++i)
      if (s->Columns[i].Kind == VXTP_COL_AMPM) {
        if (vxTimePanel_SelectItem(s, i, pick)) {
          vxTimePanel_ScrollToSelection(s->widget);
          Notify(s);
        }
        return true;
      }
    return false;
  }
  const uint64_t now = SDL_GetTicks();
  // A pause of more than a second starts a new number.
  if (s->TypeBuffer.empty() || now - s->LastKeyTicks >= 1001) s->TypeBuffer.clear();
  s->LastKeyTicks = now;
  s->TypeBuffer += static_cast<char>('0' + digit);
  const int32_t c = s->FocusColumn;
  if (c < 0 || c >= s->ColumnCount) return true;
  const VXTIMEPANEL_COLUMN& col = s->Columns[c];
  auto search = [&]() -> int32_t {
    for (int32_t j = 0; j < col.Count; ++j) {
      if (vxTimePanel_IsItemDisabled(s, c, j)) continue;
      if (col.Kind == VXTP_COL_LIST) {
        std::string digits;
        // Compares only the digits of the displayed text, without leading zeros, so 09:30 becomes
        // 930 and is found by typing 9, then 3.
        for (char16_t ch : vxTimePanel_ItemText(s, c, j))
          if (ch >= u'0' && ch <= u'9') digits += static_cast<char>(ch);
        while (digits.size() > 1 && digits[0] == '0') digits.erase(0, 1);
        if (digits.compare(0, s->TypeBuffer.size(), s->TypeBuffer) == 0) return j;
      } else if (col.Kind != VXTP_COL_AMPM) {
        int32_t v = col.Values[static_cast<size_t>(j)];
        // The 12-hour column holds twelve o'clock as 0, but the user types 12.
        if (col.Kind == VXTP_COL_HOUR12 && v == 0) v = 12;
        // The whole number must match, not a prefix: typing 4 in a minute column picks 4, and a
        // following 5 makes it 45.
        if (v == std::stoi(s->TypeBuffer)) return j;
      }
    }
    return -1;
  };
  int32_t match = search();
  if (match < 0 && s->TypeBuffer.size() >= 2) {
    // If the longer number fits nothing, the last digit starts again alone: 7 then 5 in a minute
    // column gives 75, which is no minute, so 5 is searched.
    s->TypeBuffer = s->TypeBuffer.substr(s->TypeBuffer.size() - 1);
    match = search();
  }
  // Two digits complete an hour, minute or second, so the next digit starts afresh. List times
  // have up to four digits or more and keep collecting.
  if (s->TypeBuffer.size() >= 2 && col.Kind != VXTP_COL_LIST) s->TypeBuffer.clear();
  if (match >= 0) ChooseAndTell(s, c, match);
  return true;
}

// A column can be hit without an item when the point is below its last row; both results stay -1
// outside the viewport or between columns.
void vxTimePanel_HitTest(VXTIMEPANEL_STATE* s, int32_t x, int32_t y, int32_t* column, int32_t* item) {
  *column = *item = -1;
  if (!s) return;
  vxTimePanel_Layout(s);
  if (y < s->Top || y >= s->Top + s->ViewportHeight) return;
  for (int32_t i = 0; i < s->ColumnCount; ++i) {
    const VXTIMEPANEL_COLUMN& c = s->Columns[i];
    if (x < c.X || x >= c.X + c.Width) continue;
    *column = i;
    // Adds the scroll offset to the distance from the top before dividing by the row height: 10
    // pixels down with Scroll 48 and rows of 24 gives 58 / 24, item 2.
    const int32_t j =
        static_cast<int32_t>(std::floor((static_cast<float>(y - s->Top) + c.Scroll) / std::max(1, s->RowHeight)));
    if (j >= 0 && j < c.Count) *item = j;
    return;
  }
}

// Scrolls the column under the pointer by two rows for each wheel unit, without changing the
// selection. Returns false when there is no column there or it has nothing to scroll, so the wheel
// can serve something else.
bool vxTimePanel_Wheel(VXTIMEPANEL_STATE* s, float x, float y, float wheelY) {
  int32_t col = -1, item = -1;
  vxTimePanel_HitTest(s, static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(y)), &col, &item);
  if (col < 0) return false;
  VXTIMEPANEL_COLUMN& c = s->Columns[col];
  const float max = MaxScroll(s, c);
  if (max <= 0) return false;
  const float before = c.Scroll;
  c.Scroll = std::clamp(c.Scroll - wheelY * static_cast<float>(s->RowHeight) * 2.0f, 0.0f, max);
  if (c.Scroll != before) vxWidget_Invalidate(s->widget);
  return true;
}

// Entry point for all widget events. Where the hook can take over an event, it runs before the
// panel's own action; for moves, leaving, button releases and focus changes its result is ignored.
bool vxTimePanel_Handler(VX_WIDGET* node, VX_EVENT* e) {
  VXTIMEPANEL_STATE* s = vxTimePanel_State(node);
  if (!s || !e) return false;
  switch (e->kind) {
    case VX_EV_PAINT:
      if (e->painter) Paint(s, e->painter);
      return true;
    case VX_EV_RESIZED:
      // The layout has to run before ClampScroll, because the scroll limits depend on the new
      // viewport height.
      s->MetricsDirty = true;
      vxTimePanel_Layout(s);
      ClampScroll(s);
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_MOUSEMOVE:
      if (!s->Enabled) return true;
      {
        int32_t col = -1, item = -1;
        vxTimePanel_HitTest(s, static_cast<int32_t>(std::lround(e->x)), static_cast<int32_t>(std::lround(e->y)),
                            &col, &item);
        if (item >= 0) SetHover(s, col, item);
        else SetHover(s, -1, -1);
      }
      Message(s, e);
      return true;
    case VX_EV_LEAVE:
      SetHover(s, -1, -1);
      Message(s, e);
      return true;
    case VX_EV_LBUTTONDOWN:
      if (!s->Enabled) return true;
      // Focus is taken before the hook is asked, so a click focuses the panel even if the hook
      // uses it up.
      vxHost_SetFocus(node->host, node);
      if (Message(s, e)) return true;
      MouseDown(s, e);
      return true;
    case VX_EV_LBUTTONUP:
    case VX_EV_RBUTTONDOWN:
    case VX_EV_RBUTTONUP:
      Message(s, e);
      return true;
    case VX_EV_WHEEL:
      if (!s->Enabled) return false;
      if (Message(s, e)) return true;
      return vxTimePanel_Wheel(s, e->x, e->y, e->wheelY);
    case VX_EV_FOCUSIN:
    case VX_EV_FOCUSOUT: {
      const bool f = e->kind == VX_EV_FOCUSIN;
      if (f != s->Focused) {
        s->Focused = f;
        vxWidget_Invalidate(node);
      }
      s->TypeBuffer.clear();
      Message(s, e);
      return true;
    }
    case VX_EV_KEYDOWN:
      if (!s->Enabled) return false;
      if (Message(s, e)) return true;
      return vxTimePanel_KeyDown(s, e->key, e->modifiers, e->scancode);
    case VX_EV_ENABLED:
      s->Enabled = e->flag != 0;
      // A disabled panel ignores mouse moves, so a highlight left in place would not be cleared by
      // them.
      if (!s->Enabled) s->HoverColumn = s->HoverItem = -1;
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_VISIBLE:
      if (!e->flag) s->HoverColumn = s->HoverItem = -1;
      return true;
    case VX_EV_SCALE:
      if (e->oldScale > 0 && e->newScale > 0 && e->oldScale != e->newScale) {
        // Scroll offsets are in pixels, so they are scaled with the rows to keep the same items in
        // view: 48 at scale 1 becomes 72 at 1.5.
        for (VXTIMEPANEL_COLUMN& c : s->Columns) c.Scroll = c.Scroll * e->newScale / e->oldScale;
        s->MetricsDirty = true;
        vxWidget_Invalidate(node);
      }
      return true;
    case VX_EV_THEME:
      ApplyTheme(s);
      return true;
    case VX_EV_DESTROY:
      // Cleared before the delete so that the node never points at freed state.
      node->state = nullptr;
      delete s;
      return true;
    default:
      return false;
  }
}
