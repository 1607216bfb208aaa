// The date picker's drop-down: a popup host with a framed Calendar and an
// optional "Today: ..." footer. The popup's close callback is the one place
// that tears the drop-down down, whatever closed it.
#include <SDL3/SDL.h>

#include <cmath>

#include "vxControls/vxDatePicker/vxDatePickerInternal.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxPickerField/vxPickerField.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace vxdtp {

namespace {

// The one date picker whose popup is open, program-wide.
VXDATEPICKER_STATE* g_open = nullptr;

// Declared ahead because OpenPopup hands both handlers to the widgets it builds. Each reads the
// picker from node->state and reports the event unhandled when that is null, which is how
// PopupClosed silences them.
bool RootHandler(VX_WIDGET* node, VX_EVENT* e);
bool FooterHandler(VX_WIDGET* node, VX_EVENT* e);

// The picker whose popup holds this calendar, while its state is attached.
VXDATEPICKER_STATE* OwnerOfCalendar(VX_WIDGET* cal) {
  // The calendar callbacks receive only the calendar, so the owner is found through g_open. Before
  // OpenPopup sets g_open, or after PopupClosed clears it, the lookup yields null and the
  // callbacks do nothing.
  VXDATEPICKER_STATE* s = g_open;
  return s && s->popupCalendar == cal ? s : nullptr;
}

// Runs twice per opening, on the measuring probe and on the real calendar. Both need the same
// font, month count and week start, or the popup would be sized for a different calendar than the
// one it shows.
void Configure(VXDATEPICKER_STATE* s, VX_WIDGET* cal) {
  vxCalendar_SetFont(cal, vxControl_Font(s->node, s->font));
  vxCalendar_SetPanelGrid(cal, s->monthCount, 1);
  vxCalendar_SetNavStep(cal, 1);
  vxCalendar_SetWeekStart(cal, s->weekStart);
  vxCalendar_SetShowTodayRing(cal, s->showToday);
  const VXDATE today = vxDate_Today();
  vxCalendar_SetToday(cal, &today);
  vxCalendar_SetRange(cal, &s->minDate, &s->maxDate, s->hasMin, s->hasMax);
  if (s->hasDate) vxCalendar_SetSelDate(cal, &s->date);
  else vxCalendar_ClearSelDate(cal);
  // Without a date the calendar opens on the current month and has no selected day.
  const VXDATE anchor = s->hasDate ? s->date : today;
  vxCalendar_SetAnchorMonth(cal, anchor.Year, anchor.Month);
  vxCalendar_SetView(cal, CAL_VIEW_DAYS);
  // RootHandler paints the border around the calendar, so the calendar draws none itself.
  vxCalendar_SetBorderThickness(cal, 0);
  const VXCALENDAR_COLORS c = CalendarColors(s);
  vxCalendar_SetColors(cal, &c);
}

void Commit(VXDATEPICKER_STATE* s, const VXDATE& picked) {
  // Takes its own copy before closing, since picked may point into data of the calendar that is
  // about to go.
  const VXDATE d = Clamp(s, picked);
  VX_WIDGET* node = s->node;
  ClosePopup(s);
  // Closing runs the program's onDropDown, which may destroy this picker. Only node is used to
  // find that out; s must not be read before this test.
  if (State(node) != s) return;
  // Picking the day already held still rewrites the text but does not call onDateChanged.
  const bool same = s->hasDate && vxDate_SameDay(s->date, d);
  s->date = d;
  s->hasDate = true;
  WriteText(s);
  if (!same && s->onDateChanged) s->onDateChanged(node, &s->date, true);
}

bool CalendarMessage(VXCALENDAR_MESSAGEINFO* m) {
  VXDATEPICKER_STATE* s = OwnerOfCalendar(m->hCtrl);
  if (!s) return false;
  if (m->Kind == VX_EV_KEYDOWN) {
    const bool alt = (m->Modifiers & SDL_KMOD_ALT) != 0;
    // F4 and Alt+Up or Alt+Down close the list without committing; the date stays as it was.
    if (m->Key == static_cast<int32_t>(SDLK_F4) ||
        (alt && (m->Key == static_cast<int32_t>(SDLK_UP) || m->Key == static_cast<int32_t>(SDLK_DOWN)))) {
      ClosePopup(s);
      return true;
    }
    return false;
  }
  if (m->Kind != VX_EV_LBUTTONDOWN) return false;
  const VXCALENDAR_HITINFO h = vxCalendar_HitTest(m->hCtrl, std::round(m->X), std::round(m->Y));
  // Clicks on other parts, such as the title or the navigation glyphs, are reported unhandled. A
  // click on a day cell is always consumed here, even when the day can't be chosen, and then the
  // popup stays open.
  if (h.Part != CAL_HIT_DAY) return false;
  VXDATE d{};
  if (!vxCalendar_GetCellDate(m->hCtrl, h.Panel, h.Index, &d)) return true;
  // Cells before 0001-01-01 or after 9999-12-31 show no real day.
  const int64_t n = vxDate_Number(d);
  if (n < kFirstDayNumber || n > kLastDayNumber || !InLimits(s, d)) return true;
  Commit(s, d);
  return true;
}

// The calendar's own activation, such as Enter on a day, joins the mouse path in Commit. A null or
// out-of-limits date leaves the popup open.
void CalendarActivated(VX_WIDGET* cal, const VXDATE* d) {
  VXDATEPICKER_STATE* s = OwnerOfCalendar(cal);
  if (s && d && InLimits(s, *d)) Commit(s, *d);
}

void DayPaintBridge(VXCALENDAR_DAYPAINTINFO* d) {
  VXDATEPICKER_STATE* s = OwnerOfCalendar(d->hCtrl);
  if (!s || !s->onDayPaint) return;
  // Filled by position, so the order must follow the fields of VXDATEPICKER_DAYPAINTINFO. The
  // record lives on the stack and is good only during the callback.
  VXDATEPICKER_DAYPAINTINFO p{s->node,     d->Painter,  d->CellRect, d->Date,     d->DayOfMonth,
                              d->Panel,    d->Adjacent, d->Weekend,  d->Today,    d->Selected,
                              d->Hot,      d->Disabled, d->Enabled};
  s->onDayPaint(&p);
}

bool TooltipBridge(VXCALENDAR_TOOLTIPINFO* t) {
  VXDATEPICKER_STATE* s = OwnerOfCalendar(t->hCtrl);
  if (!s || !s->basics.onTooltip) return false;
  VXDATEPICKER_TOOLTIPINFO p{s->node, t->Date, t->Always, std::u16string()};
  const bool show = s->basics.onTooltip(&p);
  // The text is copied back whatever the callback returned; show alone reports whether it wants a
  // tooltip.
  t->Text = p.Text;
  return show;
}

int32_t PopupClosed(VX_HOST* popup) {
  auto* s = static_cast<VXDATEPICKER_STATE*>(popup->userData);
  // Clearing userData below makes a second call for the same popup return here. The other test
  // ignores a popup that is no longer this picker's current one.
  if (!s || s->popupHost != popup) return 0;
  popup->userData = nullptr;
  if (VX_WIDGET* cal = s->popupCalendar) {
    vxCalendar_SetMessageCallback(cal, nullptr);
    vxCalendar_SetDayPaintCallback(cal, nullptr);
    vxCalendar_SetTooltipCallback(cal, nullptr);
    vxCalendar_SetDateActivatedCallback(cal, nullptr);
  }
  // With a null state the two handlers ignore whatever events still reach these widgets.
  if (s->popupRoot) s->popupRoot->state = nullptr;
  if (s->footer) s->footer->state = nullptr;
  s->popupHost = nullptr;
  s->popupRoot = s->popupCalendar = s->footer = nullptr;
  s->footerHot = false;
  // Remembers which press was current at closing, so that the press that dismissed the popup can
  // be told from a later one.
  s->closePressSerial = vxHost_PressSerial();
  const bool wasOpen = s->open;
  s->open = false;
  if (g_open == s) g_open = nullptr;
  vxWidget_Invalidate(s->node);
  // Comes last because the callback may reopen the popup or destroy the picker, so every field
  // must already be settled. It is skipped if the popup never finished opening or the picker is
  // being destroyed.
  if (wasOpen && !s->closingForDestroy && s->onDropDown) s->onDropDown(s->node, false);
  return 0;
}

// Reads the clock on each call, so a footer left open past midnight paints, highlights and commits
// the new day.
bool TodayInRange(VXDATEPICKER_STATE* s) { return InLimits(s, vxDate_Today()); }

bool RootHandler(VX_WIDGET* node, VX_EVENT* e) {
  auto* s = static_cast<VXDATEPICKER_STATE*>(node->state);
  if (!s || !e || e->kind != VX_EV_PAINT || !e->painter) return false;
  vxPickerField_PaintDropFrame(node, e->painter, s->colors.CalBackColor, s->colors.CalBorderColor);
  return true;
}

bool FooterHandler(VX_WIDGET* node, VX_EVENT* e) {
  auto* s = static_cast<VXDATEPICKER_STATE*>(node->state);
  if (!s || !e) return false;
  switch (e->kind) {
    case VX_EV_PAINT: {
      if (!e->painter) return true;
      VX_PAINT* p = e->painter;
      const VXRECT all{0, 0, node->width, node->height};
      vxPaint_SetFillColor(p, s->colors.CalBackColor);
      vxPaint_FillRect(p, &all);
      if (TTF_Font* f = vxControl_Font(s->node, s->font)) vxPaint_SetFont(p, f);
      const bool in = TodayInRange(s);
      // Disabled wins over hot: a footer that was highlighted loses that look once today falls
      // outside the limits.
      vxPaint_SetTextColor(p, !in ? s->colors.TodayFooterColorDisabled
                              : s->footerHot ? s->colors.TodayFooterColorHot : s->colors.TodayFooterColor);
      vxPaint_DrawText(p, u"Today: " + DateText(s, vxDate_Today()), &all, VX_TEXT_CENTER | VX_TEXT_VCENTER);
      return true;
    }
    case VX_EV_MOUSEMOVE:
    case VX_EV_LEAVE: {
      // A leave event always gives false, and so does a move while today can't be chosen.
      // Repainting only on a change keeps plain mouse moves cheap.
      const bool hot = e->kind == VX_EV_MOUSEMOVE && TodayInRange(s);
      if (hot != s->footerHot) {
        s->footerHot = hot;
        vxWidget_Invalidate(node);
      }
      return true;
    }
    case VX_EV_LBUTTONDOWN:
      // Commit closes the popup and may end the picker, so neither s nor node is touched
      // afterwards.
      if (TodayInRange(s)) Commit(s, vxDate_Today());
      return true;
    default:
      return false;
  }
}

}  // namespace

// Translates the picker's palette into the calendar's. A calendar colour not assigned here stays
// 0, so a new one needs its own line.
VXCALENDAR_COLORS CalendarColors(const VXDATEPICKER_STATE* s) {
  const VXDATEPICKER_COLORS& d = s->colors;
  VXCALENDAR_COLORS c{};
  c.BackColor = d.CalBackColor;
  c.BorderColor = d.CalBorderColor;
  c.FocusRingColor = d.FocusBorderColor;
  c.TitleColor = c.CaptionColor = d.TitleColor;
  c.TitleColorHot = d.TitleColorHot;
  c.NavGlyphColor = d.NavGlyphColor;
  c.NavGlyphColorHot = d.NavGlyphColorHot;
  c.NavGlyphColorDisabled = d.NavGlyphColorDisabled;
  c.WeekdayColor = d.WeekdayColor;
  c.DayColor = d.DayColor;
  c.DayColorWeekend = d.DayColorWeekend;
  c.DayColorAdjacent = d.DayColorAdjacent;
  c.DayColorDisabled = d.DayColorDisabled;
  c.DayBackColorHot = d.DayBackColorHot;
  c.DayForeColorHot = d.DayForeColorHot;
  c.DayBackColorSelected = d.DayBackColorSelected;
  c.DayForeColorSelected = d.DayForeColorSelected;
  c.TodayRingColor = d.TodayRingColor;
  return c;
}

void OpenPopup(VXDATEPICKER_STATE* s) {
  if (!s->enabled || s->open) return;
  VX_WIDGET* node = s->node;
  VX_HOST* host = node->host;
  // A date typed but not yet committed is what the calendar opens on, so
  // that Enter in it keeps the typed date instead of the one before.
  if (s->textBox && vxTextBox_GetText(s->textBox) != s->lastText) {
    CommitText(s);
    if (!vxControl_InTree(host, node) || State(node) != s || !s->enabled || s->open) return;
  }
  // The program-wide rule of one open popup is enforced here, before anything of the new one
  // exists.
  if (g_open && g_open != s) ClosePopup(g_open);
  if (s->onDropDown) {
    // Announced before the calendar is configured, so limits or colours changed in the callback
    // take effect in this opening. The callback may also destroy the picker, hence the test after
    // it.
    s->onDropDown(node, true);
    if (!vxControl_InTree(host, node) || State(node) != s) return;
  }
  // The popup needs its size at creation, so a hidden calendar is set up just to be measured and
  // then destroyed.
  VX_WIDGET* probe = vxCalendar_Create(node, 0);
  vxWidget_SetVisible(probe, false);
  Configure(s, probe);
  int32_t w = 0, h = 0;
  vxCalendar_GetPreferredSize(probe, &w, &h);
  vxWidget_Destroy(probe);
  const int32_t f = s->showTodayFooter ? s->footerHeight : 0;
  // The extra 2 leave a one-pixel frame on every side. A 200 by 180 calendar with a 28 pixel
  // footer gives a popup of 202 by 210, with the calendar at 1,1 and the footer at y 181.
  VX_HOST* popup = vxPickerField_CreateDropPopup(node, w + 2, h + f + 2, s->colors.CalBackColor, s, PopupClosed);
  if (!popup) {
    // Balances the opening announcement made above, since PopupClosed will not run for a popup
    // that was not created.
    if (s->onDropDown) s->onDropDown(node, false);
    return;
  }
  s->popupHost = popup;
  s->popupRoot = vxHost_CreateWidget(popup, s->id, RootHandler, s);
  vxWidget_SetBounds(s->popupRoot, 0, 0, w + 2, h + f + 2);
  s->popupCalendar = vxCalendar_Create(s->popupRoot, s->id);
  Configure(s, s->popupCalendar);
  vxCalendar_SetMessageCallback(s->popupCalendar, CalendarMessage);
  vxCalendar_SetDateActivatedCallback(s->popupCalendar, CalendarActivated);
  if (s->onDayPaint) vxCalendar_SetDayPaintCallback(s->popupCalendar, DayPaintBridge);
  if (s->basics.onTooltip) vxCalendar_SetTooltipCallback(s->popupCalendar, TooltipBridge);
  vxWidget_SetBounds(s->popupCalendar, 1, 1, w, h);
  if (s->showTodayFooter) {
    s->footer = vxWidget_Create(s->popupRoot, s->id, FooterHandler, s);
    vxWidget_SetBounds(s->footer, 1, h + 1, w, f);
  }
  // Both are set before the popup is shown, because painting and focus can already call the
  // bridges, which find the picker through g_open.
  s->open = true;
  g_open = s;
  vxHost_Show(popup);
  vxHost_SetFocus(popup, s->popupCalendar);
  vxWidget_Invalidate(node);
}

// Only asks the host to close; the fields are cleared by PopupClosed. Without a popup it does
// nothing, so callers need not check.
void ClosePopup(VXDATEPICKER_STATE* s) {
  if (s->popupHost) vxHost_Close(s->popupHost);
}

// Brings an open drop-down in line with changed colours and limits; the selected day and the month
// shown are left alone.
void SyncPopup(VXDATEPICKER_STATE* s) {
  if (!s->popupCalendar) return;
  const VXCALENDAR_COLORS c = CalendarColors(s);
  vxCalendar_SetColors(s->popupCalendar, &c);
  vxCalendar_SetRange(s->popupCalendar, &s->minDate, &s->maxDate, s->hasMin, s->hasMax);
  if (s->popupHost) s->popupHost->background = s->colors.CalBackColor;
  if (s->popupRoot) vxWidget_Invalidate(s->popupRoot);
}

void SyncFooter(VXDATEPICKER_STATE* s) {
  if (!s->popupCalendar || !s->popupRoot) return;
  const int32_t cw = s->popupCalendar->width, ch = s->popupCalendar->height;
  if (s->showTodayFooter && !s->footer) {
    s->footer = vxWidget_Create(s->popupRoot, s->id, FooterHandler, s);
    vxWidget_SetBounds(s->footer, 1, ch + 1, cw, s->footerHeight);
  } else if (!s->showTodayFooter && s->footer) {
    // Cut off first, so that events raised during destruction find no picker.
    s->footer->state = nullptr;
    vxWidget_Destroy(s->footer);
    s->footer = nullptr;
    s->footerHot = false;
  } else if (s->footer) {
    // The footer neither came nor went, so a repaint is enough and the popup keeps its size.
    vxWidget_Invalidate(s->footer);
    return;
  }
  // Uses the same sums as OpenPopup. Removing a 28 pixel footer below a 200 by 180 calendar
  // shrinks the popup from 202 by 210 to 202 by 182.
  const int32_t height = ch + (s->footer ? s->footerHeight : 0);
  vxWidget_SetBounds(s->popupRoot, 0, 0, cw + 2, height + 2);
  vxHost_SetClientSize(s->popupHost, cw + 2, height + 2);
  vxWidget_Invalidate(s->popupRoot);
}

}  // namespace vxdtp
