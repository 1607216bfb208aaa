// The date-time picker's drop-down: a Calendar beside a TimePanel above an
// "OK" (and optional "Now") footer. The choice is pending until accepted;
// the popup's close callback is the one place that tears the drop-down down.
#include <SDL3/SDL.h>

#include <algorithm>
#include <vector>

#include "vxControls/vxDateTimePicker/vxDateTimePickerInternal.h"
#include "vxControls/vxPaint/vxPaint.h"

namespace vxdtm {

namespace {

// The one picker whose drop-down is open, program-wide.
VXDATETIMEPICKER_STATE* g_open = nullptr;

// Calendar and time panel callbacks carry just a widget, so the picker is found by comparing the
// widget's host with the open popup. The result is null for a foreign widget, once PopupClosed has
// cleared Popup, and while OpenDropDown is still building, since g_open is set near its end.
// Callers must test for it.
VXDATETIMEPICKER_STATE* OwnerOf(VX_WIDGET* w) {
  VXDATETIMEPICKER_STATE* s = g_open;
  return s && w && s->Popup && w->host == s->Popup ? s : nullptr;
}

VXDATE DateOf(const VXDATETIME& d) { return vxDate_Make(d.Year, d.Month, d.Day); }

// Runs twice per opening, on a hidden probe that is measured and then on the real calendar; both
// need the same settings or the measured size would not fit. Pending must be set beforehand,
// because the selection and the anchor come from it.
void ConfigureCalendar(VXDATETIMEPICKER_STATE* s, VX_WIDGET* cal) {
  const VX_PICKERFIELD* f = &s->Field;
  const VXDATETIMEPICKER_COLORS& k = s->Colors;
  vxCalendar_SetFont(cal, vxControl_Font(s->Widget, f->font));
  vxCalendar_SetPanelGrid(cal, 1, 1);
  vxCalendar_SetNavStep(cal, 1);
  vxCalendar_SetWeekStart(cal, s->WeekStart);
  vxCalendar_SetShowTodayRing(cal, true);
  const VXDATE today = DateOf(Now(s));
  vxCalendar_SetToday(cal, &today);
  const std::vector<std::u16string> months(f->names.Names, f->names.Names + 12);
  vxCalendar_SetMonthNames(cal, &months);
  // The calendar is given whole days: a minimum of 10 March 14:30 is passed as 10 March, and
  // SyncTimeRange deals with the 14:30. An absent limit is passed as an empty date with its flag
  // off.
  const VXDATE lo = f->hasMin ? DateOf(f->minValue) : VXDATE{}, hi = f->hasMax ? DateOf(f->maxValue) : VXDATE{};
  vxCalendar_SetRange(cal, &lo, &hi, f->hasMin, f->hasMax);
  const VXDATE pending = DateOf(s->Pending);
  vxCalendar_SetSelDate(cal, &pending);
  vxCalendar_SetAnchor(cal, &pending);
  vxCalendar_SetView(cal, CAL_VIEW_DAYS);
  vxCalendar_SetBorderThickness(cal, 0);
  // Values match the members of VXCALENDAR_COLORS by position, so a member added or moved there
  // can shift the colours here without an error.
  const VXCALENDAR_COLORS c{k.PanelBackColor,    k.PanelBorderColor,     k.FocusBorderColor,  k.TitleColor,
                            k.TitleColorHot,     k.TitleColor,           k.NavGlyphColor,     k.NavGlyphColorHot,
                            k.NavGlyphColorDisabled, k.WeekdayColor,     k.DayColor,          k.DayColorWeekend,
                            k.DayColorAdjacent,  k.DayColorDisabled,     k.DayBackColorHot,   k.DayForeColorHot,
                            k.DayBackColorSelected, k.DayForeColorSelected, k.TodayRingColor};
  vxCalendar_SetColors(cal, &c);
}

// A limit's time of day counts just on the limit's own day. With a minimum of 10 March 14:30 and
// 10 March pending, the range starts at 14:30; with 11 March pending it starts at 00:00 and useLo
// stays false. Must run again whenever the pending date changes.
void SyncTimeRange(VXDATETIMEPICKER_STATE* s, VX_WIDGET* panel) {
  const VX_PICKERFIELD* f = &s->Field;
  VXTIME lo = vxTime_Make(0, 0, 0, 0), hi = vxTime_Make(23, 59, 59, 999);
  bool useLo = false, useHi = false;
  const VXDATE day = DateOf(s->Pending);
  if (f->hasMin && vxDate_SameDay(DateOf(f->minValue), day)) {
    lo = vxDateTime_TimePart(f->minValue);
    useLo = true;
  }
  if (f->hasMax && vxDate_SameDay(DateOf(f->maxValue), day)) {
    hi = vxDateTime_TimePart(f->maxValue);
    useHi = true;
  }
  vxTimePanel_SetRange(panel, lo, hi, useLo, useHi);
}

void ConfigureTimePanel(VXDATETIMEPICKER_STATE* s, VX_WIDGET* p) {
  const VX_PICKERFIELD* f = &s->Field;
  const VXDATETIMEPICKER_COLORS& k = s->Colors;
  vxTimePanel_SetFont(p, vxControl_Font(s->Widget, f->font));
  vxTimePanel_SetFormat(p, f->format);
  vxTimePanel_SetAmPmText(p, f->amText, f->pmText);
  vxTimePanel_SetStep(p, f->step);
  vxTimePanel_SetMode(p, VXTP_PANEL_COLUMNS);
  vxTimePanel_SetVisibleRows(p, s->VisibleRows);
  vxTimePanel_SetBorderThickness(p, 0);
  const VXTIMEPANEL_COLORS c{k.PanelBackColor,   k.PanelBorderColor,      k.FocusBorderColor,
                             k.ItemColor,        k.ItemColorDisabled,     k.ItemBackColorHot,
                             k.ItemForeColorHot, k.ItemBackColorSelected, k.ItemForeColorSelected,
                             k.ColumnDividerColor};
  vxTimePanel_SetColors(p, &c);
  // Limits go in before the time, so the panel receives the pending time with that day's range
  // already in place.
  SyncTimeRange(s, p);
  vxTimePanel_SetTime(p, vxDateTime_TimePart(s->Pending));
  // The drop-down opened from the minutes goes on with the minutes.
  vxPickerField_FocusPanelColumn(f, p);
}

// Common end of OK, Now, Enter and date activation. dt may refer to s->Pending itself, so closing
// must not alter Pending; PopupClosed leaves it alone. Now passes a raw clock value, hence the
// normalising here. An invalid dt still closes the popup and clears typed input, but changes
// nothing and reports nothing.
void Accept(VXDATETIMEPICKER_STATE* s, const VXDATETIME& dt) {
  CloseDropDown(s);
  VX_PICKERFIELD* f = &s->Field;
  vxPickerField_ClearTyped(f);
  if (vxDateTime_IsValid(dt) && vxPickerField_Apply(f, vxPickerField_Normalize(f, dt))) FireChanged(s);
}

// Replaces the date and keeps the pending time. The pair can break a limit: with a minimum of 10
// March 14:30, going from 11 March 09:00 to 10 March gives 10 March 09:00. So it is normalised
// before the time panel gets its new range and time.
void CalendarSelChange(VX_WIDGET* cal, const VXDATE* d, bool has) {
  VXDATETIMEPICKER_STATE* s = OwnerOf(cal);
  if (!s || !d || !has) return;
  s->Pending.Year = d->Year;
  s->Pending.Month = d->Month;
  s->Pending.Day = d->Day;
  s->Pending = vxPickerField_Normalize(&s->Field, s->Pending);
  if (s->DropTimePanel) {
    SyncTimeRange(s, s->DropTimePanel);
    vxTimePanel_SetTime(s->DropTimePanel, vxDateTime_TimePart(s->Pending));
  }
}

// Stores the date first, so Accept sees it even if no selection change came before.
void CalendarActivated(VX_WIDGET* cal, const VXDATE* d) {
  VXDATETIMEPICKER_STATE* s = OwnerOf(cal);
  if (!s) return;
  CalendarSelChange(cal, d, true);
  Accept(s, s->Pending);
}

// F4, and Alt with Up or Down, close without Accept, so the pending choice is dropped.
bool CalendarMessage(VXCALENDAR_MESSAGEINFO* m) {
  VXDATETIMEPICKER_STATE* s = OwnerOf(m->hCtrl);
  if (!s || m->Kind != VX_EV_KEYDOWN) return false;
  const bool alt = (m->Modifiers & SDL_KMOD_ALT) != 0;
  const uint32_t k = static_cast<uint32_t>(m->Key);
  if (k == SDLK_F4 || (alt && (k == SDLK_UP || k == SDLK_DOWN))) {
    CloseDropDown(s);
    return true;
  }
  return false;
}

// Nothing is normalised here; Pending may disagree with the limits until Accept or the next date
// change.
void TimeSelChange(VX_WIDGET* panel, const VXTIME* t) {
  VXDATETIMEPICKER_STATE* s = OwnerOf(panel);
  if (!s || !t) return;
  s->Pending.Hour = t->Hour;
  s->Pending.Minute = t->Minute;
  s->Pending.Second = t->Second;
  s->Pending.Millisecond = t->Millisecond;
}

void TimeDismiss(VX_WIDGET* panel) {
  if (VXDATETIMEPICKER_STATE* s = OwnerOf(panel)) CloseDropDown(s);
}

bool TimeItemDisabled(VX_WIDGET* panel, int32_t kind, int32_t value) {
  VXDATETIMEPICKER_STATE* s = OwnerOf(panel);
  return s && s->onItemDisabled && s->onItemDisabled(s->Widget, kind, value);
}

// Undoes what OpenDropDown set up. Clearing userData and comparing Popup turn a repeated call, or
// one for an older popup, into a no-op.
int32_t PopupClosed(VX_HOST* popup) {
  auto* s = static_cast<VXDATETIMEPICKER_STATE*>(popup->userData);
  if (!s || s->Popup != popup) return 0;
  popup->userData = nullptr;
  // Callbacks are detached, and the root's and footer's state nulled below, so that widgets
  // outliving this call cannot reach the picker; both handlers return early on a null state.
  if (s->DropTimePanel) {
    vxTimePanel_SetSelChangeCallback(s->DropTimePanel, nullptr);
    vxTimePanel_SetDismissCallback(s->DropTimePanel, nullptr);
    vxTimePanel_SetItemDisabledCallback(s->DropTimePanel, nullptr);
  }
  if (s->DropCalendar) {
    vxCalendar_SetSelChangeCallback(s->DropCalendar, nullptr);
    vxCalendar_SetDateActivatedCallback(s->DropCalendar, nullptr);
    vxCalendar_SetMessageCallback(s->DropCalendar, nullptr);
  }
  if (s->PopupRoot) s->PopupRoot->state = nullptr;
  if (s->Footer) s->Footer->state = nullptr;
  s->DropCalendar = s->DropTimePanel = s->PopupRoot = s->Footer = nullptr;
  s->Popup = nullptr;
  s->FooterHot = -1;
  s->ClosedPressSerial = vxHost_PressSerial();
  // Read before the flag is cleared, because the notice is due just for a drop-down that had fully
  // opened. The callback runs last, when the fields already describe a closed drop-down.
  const bool was = s->DroppedDown;
  s->DroppedDown = false;
  if (g_open == s) g_open = nullptr;
  vxWidget_Invalidate(s->Widget);
  if (was && !s->ClosingForDestroy && s->onDropDown) s->onDropDown(s->Widget, false);
  return 0;
}

bool PopupHandler(VX_WIDGET* node, VX_EVENT* e) {
  auto* s = static_cast<VXDATETIMEPICKER_STATE*>(node->state);
  if (!s || !e) return false;
  if (e->kind == VX_EV_KEYDOWN) {
    const uint32_t k = static_cast<uint32_t>(e->key);
    if (k != SDLK_RETURN && k != SDLK_KP_ENTER) return false;
    Accept(s, s->Pending);
    return true;
  }
  if (e->kind != VX_EV_PAINT || !e->painter) return false;
  VX_PAINT* p = e->painter;
  vxPickerField_PaintDropFrame(node, p, s->Colors.PanelBackColor, s->Colors.PanelBorderColor);
  // Fills the one-pixel gap that OpenDropDown leaves between calendar and time panel.
  if (s->DropCalendar && s->DropTimePanel) {
    const VX_WIDGET* t = s->DropTimePanel;
    const VXRECT line{t->x - 1, t->y, t->x, t->y + t->height};
    vxPaint_SetFillColor(p, s->Colors.ColumnDividerColor);
    vxPaint_FillRect(p, &line);
  }
  return true;
}

// OK is always there; Now only with ShowNow.
VX_DROPFOOTER FooterOf(const VXDATETIMEPICKER_STATE* s) {
  // Borrows the addresses of the picker's texts, so the result must not outlive the picker.
  // Painting, hovering and hit testing all build it here, which keeps them working from the same
  // layout data.
  return VX_DROPFOOTER{s->ShowNow,  true, &s->NowText, &s->OkText, vxControl_Font(s->Widget, s->Field.font),
                       s->Colors.PanelBackColor, s->Colors.ColumnDividerColor, s->Colors.FooterColor,
                       s->Colors.FooterColorHot};
}

bool FooterHandler(VX_WIDGET* node, VX_EVENT* e) {
  auto* s = static_cast<VXDATETIMEPICKER_STATE*>(node->state);
  if (!s || !e) return false;
  switch (e->kind) {
    case VX_EV_PAINT:
      if (e->painter) vxPickerField_PaintFooter(node, e->painter, FooterOf(s), s->FooterHot);
      return true;
    case VX_EV_MOUSEMOVE:
    case VX_EV_LEAVE:
      vxPickerField_FooterHover(node, FooterOf(s), e, &s->FooterHot);
      return true;
    case VX_EV_LBUTTONDOWN: {
      const int32_t b = vxPickerField_FooterButton(node, FooterOf(s), e->x, e->y);
      // Now takes the clock at the moment of the press and ignores Pending.
      if (b == kFooterNow) Accept(s, Now(s));
      else if (b == kFooterOK) Accept(s, s->Pending);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

void OpenDropDown(VXDATETIMEPICKER_STATE* s) {
  VX_WIDGET* node = s->Widget;
  VX_HOST* host = node->host;
  // The application's callback may destroy the picker. The node is looked up in the host's tree
  // before State reads it, and s is not touched until both tests pass.
  if (s->onDropDown) {
    s->onDropDown(node, true);
    if (!vxControl_InTree(host, node) || State(node) != s) return;
  }
  s->Pending = vxPickerField_CurrentOrBase(&s->Field);
  // The popup needs its size at creation, so hidden, fully configured probes under the picker's
  // own node are measured and destroyed first.
  VX_WIDGET* probe = vxCalendar_Create(node, 0);
  vxWidget_SetVisible(probe, false);
  ConfigureCalendar(s, probe);
  int32_t calW = 0, calH = 0;
  vxCalendar_GetPreferredSize(probe, &calW, &calH);
  vxWidget_Destroy(probe);
  probe = vxTimePanel_Create(node, 0);
  vxWidget_SetVisible(probe, false);
  ConfigureTimePanel(s, probe);
  int32_t panelW = 0, panelH = 0;
  vxTimePanel_GetIdealSize(probe, &panelW, &panelH);
  vxWidget_Destroy(probe);
  // The 3 is two border pixels and the divider, the 2 the top and bottom border. With calW 200 and
  // panelW 120 the width is 323: calendar at 1 to 200, divider at 201, panel at 202 to 321,
  // borders at 0 and 322.
  const int32_t width = calW + panelW + 3, height = calH + s->FooterHeight + 2;
  VX_HOST* popup = vxPickerField_CreateDropPopup(node, width, height, s->Colors.PanelBackColor, s, PopupClosed);
  // Balances the opening notice already sent, so the application does not believe the drop-down is
  // open.
  if (!popup) {
    if (s->onDropDown) s->onDropDown(node, false);
    return;
  }
  s->Popup = popup;
  s->PopupRoot = vxHost_CreateWidget(popup, s->Id, PopupHandler, s);
  vxWidget_SetBounds(s->PopupRoot, 0, 0, width, height);
  s->DropCalendar = vxCalendar_Create(s->PopupRoot, s->Id);
  vxWidget_SetBounds(s->DropCalendar, 1, 1, calW, calH);
  ConfigureCalendar(s, s->DropCalendar);
  vxCalendar_SetSelChangeCallback(s->DropCalendar, CalendarSelChange);
  vxCalendar_SetDateActivatedCallback(s->DropCalendar, CalendarActivated);
  vxCalendar_SetMessageCallback(s->DropCalendar, CalendarMessage);
  s->DropTimePanel = vxTimePanel_Create(s->PopupRoot, s->Id);
  vxWidget_SetBounds(s->DropTimePanel, calW + 2, 1, panelW, calH);
  ConfigureTimePanel(s, s->DropTimePanel);
  vxTimePanel_SetSelChangeCallback(s->DropTimePanel, TimeSelChange);
  vxTimePanel_SetDismissCallback(s->DropTimePanel, TimeDismiss);
  if (s->onItemDisabled) vxTimePanel_SetItemDisabledCallback(s->DropTimePanel, TimeItemDisabled);
  s->Footer = vxWidget_Create(s->PopupRoot, s->Id, FooterHandler, s);
  vxWidget_SetBounds(s->Footer, 1, calH + 1, calW + panelW + 1, s->FooterHeight);
  // Set once the children are complete but before the popup shows, so events raised by showing it
  // find their picker through OwnerOf.
  s->DroppedDown = true;
  g_open = s;
  vxHost_Show(popup);
  const VX_PICKERFIELD* f = &s->Field;
  // The editable test must come first, as it guards the index into segments. The comparison relies
  // on time kinds being numbered up to VXTF_AMPM and date kinds after it.
  const bool timeSegment = vxPickerField_IsEditable(f, f->focusedSegment) &&
                           f->segments[static_cast<size_t>(f->focusedSegment)].Kind <= VXTF_AMPM;
  vxHost_SetFocus(popup, timeSegment ? s->DropTimePanel : s->DropCalendar);
  vxWidget_Invalidate(node);
}

// Does nothing without a popup. Fields are not reset here; that is left to PopupClosed.
void CloseDropDown(VXDATETIMEPICKER_STATE* s) {
  if (s->Popup) vxHost_Close(s->Popup);
}

}  // namespace vxdtm

using namespace vxdtm;

// A picker already dropped down is left as it is, and another picker's drop-down is closed first,
// since g_open can hold just one.
void vxDateTimePicker_TryOpenDropDown(VX_WIDGET* node) {
  VXDATETIMEPICKER_STATE* s = State(node);
  if (!s || !s->Field.enabled || s->DroppedDown || s->Field.buttonStyle != VXDTM_BUTTON_DROPDOWN) return;
  if (g_open && g_open != s) CloseDropDown(g_open);
  OpenDropDown(s);
}
