// The calendar's paging, zooming, selection, keys, wheel, hover and day
// tooltips, all inside the MinDate..MaxDate limits.
#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>

#include "vxControls/vxCalendar/vxCalendarInternal.h"

namespace vxcal {

namespace {

// Input works on a small shared state: anchor (the month of the first panel), view, focusCell for
// the month and year grids, and the selected day. Click and Hover find their target with HitTest,
// while Key picks a handler by view; a change then calls Stale where the layout depends on it and
// invalidates the node. The header arrows and the wheel ask PrevDisabled or NextDisabled before
// they call Page. Keys in the day view move the selection instead, and ScrollIntoView pulls the
// anchor along. Months are counted as year * 12 + month - 1, so a step across a year end needs no
// special case.
int64_t MonthIndex(const VXDATE& d) { return static_cast<int64_t>(d.Year) * 12 + d.Month - 1; }

// Inverse of MonthIndex, giving the 1st of the month: 24299 splits into year 2024 and remainder
// 11, so December 2024. The clamp comes before the split, so paging beyond either end stops at the
// last real month.
VXDATE FromMonthIndex(int64_t k) {
  k = std::clamp<int64_t>(k, kFirstMonthIndex, kLastMonthIndex);
  return vxDate_Make(static_cast<int32_t>(k / 12), static_cast<int32_t>(k % 12) + 1, 1);
}

bool Before(const VXDATE& a, const VXDATE& b) { return vxDate_Number(a) < vxDate_Number(b); }

// Computes where a page would land without moving. PrevDisabled and NextDisabled rely on this: a
// target equal to the anchor means the calendar's end is reached.
VXDATE PageTarget(const VXCALENDAR_STATE* s, int32_t dir) {
  const VXDATE& a = s->anchor;
  if (s->view == CAL_VIEW_DAYS) {
    // A navStep below 1 means a full page: three panels anchored at January go on to April.
    const int32_t step = s->navStep >= 1 ? s->navStep : PanelCount(s);
    return FromMonthIndex(MonthIndex(a) + static_cast<int64_t>(dir) * step);
  }
  // The month is kept while the year moves by 1 or 10. Going back from year 5 in the Years view
  // stops at year 1.
  const int32_t by = s->view == CAL_VIEW_MONTHS ? 1 : 10;
  return vxDate_Make(std::clamp(a.Year + dir * by, 1, 9999), a.Month, 1);
}

void Page(VXCALENDAR_STATE* s, int32_t dir) {
  s->anchor = PageTarget(s, dir);
  Stale(s);
  vxWidget_Invalidate(s->node);
}

void UserSelect(VXCALENDAR_STATE* s, const VXDATE& d) {
  // Has to be worked out before selDate is overwritten. Choosing the same day again still scrolls
  // and repaints but raises no event.
  const bool changed = !(s->hasSel && vxDate_SameDay(d, s->selDate));
  s->selDate = vxDate_Make(d.Year, d.Month, d.Day);
  s->hasSel = true;
  ScrollIntoView(s, s->selDate);
  Stale(s);
  vxWidget_Invalidate(s->node);
  // The handler runs last, when selection and anchor already agree.
  if (changed && s->onSelChange) s->onSelChange(s->node, &s->selDate, true);
}

void Activate(VXCALENDAR_STATE* s) {
  if (s->onDateActivated) s->onDateActivated(s->node, &s->selDate);
}

void ZoomOut(VXCALENDAR_STATE* s) {
  if (s->view == CAL_VIEW_DAYS) {
    s->view = CAL_VIEW_MONTHS;
    s->focusCell = s->anchor.Month - 1;
  } else if (s->view == CAL_VIEW_MONTHS) {
    s->view = CAL_VIEW_YEARS;
    // Cell i of the Years view stands for decade + i - 1, so 2024 gets cell 5 (2020 + 5 - 1).
    s->focusCell = s->anchor.Year % 10 + 1;
  } else {
    return;
  }
  Stale(s);
  vxWidget_Invalidate(s->node);
}

// Goes one level down, from years to months or from months to days. Callers test a year cell with
// YearCellReal first.
void PickCell(VXCALENDAR_STATE* s, int32_t i) {
  if (s->view == CAL_VIEW_MONTHS) {
    s->anchor = vxDate_Make(s->anchor.Year, i + 1, 1);
    s->view = CAL_VIEW_DAYS;
  } else {
    const int32_t decade = s->anchor.Year - s->anchor.Year % 10;
    // Keeps the anchor's month in the chosen year: from March 2024, cell 11 gives March 2030, in
    // the next decade.
    s->anchor = FromMonthIndex(static_cast<int64_t>(decade + i - 1) * 12 + s->anchor.Month - 1);
    s->view = CAL_VIEW_MONTHS;
    s->focusCell = s->anchor.Month - 1;
  }
  Stale(s);
  vxWidget_Invalidate(s->node);
}

// The date that keys start from. A selection counts even when it is scrolled out of view; the
// key's result is then scrolled in by UserSelect.
VXDATE FocusDate(VXCALENDAR_STATE* s) {
  if (s->hasSel) return s->selDate;
  for (int32_t i = 0; i < PanelCount(s); ++i) {
    const VXDATE first = vxDate_AddMonths(s->anchor, i);
    if (first.Year == s->today.Year && first.Month == s->today.Month) return s->today;
  }
  return s->anchor;
}

// A key that would pass a limit lands on it: with MinDate on the 10th, Up from the 12th asks for
// the 5th and selects the 10th.
void KeySelect(VXCALENDAR_STATE* s, int64_t day) {
  day = std::clamp(day, kFirstDayNumber, kLastDayNumber);
  if (s->hasMin && day < vxDate_Number(s->minDate)) day = vxDate_Number(s->minDate);
  if (s->hasMax && day > vxDate_Number(s->maxDate)) day = vxDate_Number(s->maxDate);
  UserSelect(s, vxDate_FromDayNumber(day));
}

bool DaysKey(VXCALENDAR_STATE* s, int32_t key, bool ctrl) {
  const VXDATE f = FocusDate(s);
  const int64_t n = vxDate_Number(f);
  switch (key) {
    case SDLK_RETURN:
    case SDLK_SPACE:
    case SDLK_KP_ENTER:
      // The day taken is kept inside the limits, as a key's target is:
      // neither a selection nor an activation ever lies outside them.
      if (!s->hasSel) KeySelect(s, n);
      Activate(s);
      return true;
    case SDLK_HOME:
      KeySelect(s, ctrl ? vxDate_Number(s->today) : vxDate_DayNumber(f.Year, f.Month, 1));
      return true;
    case SDLK_END:
      KeySelect(s, vxDate_DayNumber(f.Year, f.Month, vxDate_DaysInMonth(f.Year, f.Month)));
      return true;
    case SDLK_PAGEUP:
    case SDLK_PAGEDOWN: {
      // Ctrl turns the one-month step into twelve months.
      const int32_t by = (key == SDLK_PAGEUP ? -1 : 1) * (ctrl ? 12 : 1);
      const VXDATE t = vxDate_AddMonths(f, by);
      // Months before 0001 or after 9999 stop at the ends.
      KeySelect(s, t.Year < 1 ? kFirstDayNumber : t.Year > 9999 ? kLastDayNumber : vxDate_Number(t));
      return true;
    }
    case SDLK_LEFT: KeySelect(s, n - 1); return true;
    case SDLK_RIGHT: KeySelect(s, n + 1); return true;
    case SDLK_UP: KeySelect(s, n - 7); return true;
    case SDLK_DOWN: KeySelect(s, n + 7); return true;
    default: return false;
  }
}

bool CellsKey(VXCALENDAR_STATE* s, int32_t key) {
  int32_t c = s->focusCell;
  switch (key) {
    case SDLK_RETURN:
    case SDLK_SPACE:
    case SDLK_KP_ENTER:
      // Enter on a cell without a real year does nothing, yet still counts as handled.
      if (s->view == CAL_VIEW_MONTHS || YearCellReal(s, std::clamp(c, 0, 11))) PickCell(s, std::clamp(c, 0, 11));
      return true;
    // Steps back one level without touching the anchor, unlike PickCell.
    case SDLK_ESCAPE:
      if (s->view == CAL_VIEW_YEARS) {
        s->view = CAL_VIEW_MONTHS;
        s->focusCell = s->anchor.Month - 1;
      } else {
        s->view = CAL_VIEW_DAYS;
      }
      Stale(s);
      vxWidget_Invalidate(s->node);
      return true;
    case SDLK_HOME: c = 0; break;
    case SDLK_END: c = 11; break;
    case SDLK_LEFT: c -= 1; break;
    case SDLK_RIGHT: c += 1; break;
    case SDLK_UP: c -= 3; break;
    case SDLK_DOWN: c += 3; break;
    case SDLK_PAGEUP: Page(s, -1); return true;
    case SDLK_PAGEDOWN: Page(s, 1); return true;
    default: return false;
  }
  // Moves stop at the ends instead of wrapping or paging: Up from cell 1 gives -2 and lands on 0.
  c = std::clamp(c, 0, 11);
  if (c != s->focusCell) {
    s->focusCell = c;
    vxWidget_Invalidate(s->node);
  }
  return true;
}

void UpdateTooltip(VXCALENDAR_STATE* s) {
  if (!s->basics.onTooltip || s->hotPart != CAL_HIT_DAY) {
    HideTooltip(s);
    return;
  }
  const VXDATE d = CellDate(s, s->hotPanel, s->hotIndex);
  const int64_t day = vxDate_Number(d);
  // While a day's tooltip is up, moving inside its cell doesn't ask the handler again.
  if (s->tooltipShown && day == s->tooltipDay) return;
  VXCALENDAR_TOOLTIPINFO t{s->node, d, true, std::u16string()};
  // A handler declines by returning false or by leaving the text empty.
  if (!s->basics.onTooltip(&t) || t.Text.empty()) {
    HideTooltip(s);
    return;
  }
  // Attached only when there is a first text to show; if attaching reports failure, the next text
  // tries again.
  if (!s->tooltipAttached) {
    vxTooltip_SetDelay(&s->basics.tooltip, 1, 0);
    s->tooltipAttached = vxTooltip_Attach(&s->basics.tooltip, s->node, nullptr);
  }
  vxTooltip_ShowText(&s->basics.tooltip, &s->panels[s->hotPanel].dayCells[s->hotIndex], t.Text, 1);
  s->tooltipDay = day;
  s->tooltipShown = true;
}

}  // namespace

// Both limits are inclusive, and only whole days are compared.
bool InRange(const VXCALENDAR_STATE* s, const VXDATE& d) {
  const int64_t n = vxDate_Number(d);
  // Cells before 0001-01-01 or after 9999-12-31 show no real date.
  if (n < kFirstDayNumber || n > kLastDayNumber) return false;
  if (s->hasMin && n < vxDate_Number(s->minDate)) return false;
  if (s->hasMax && n > vxDate_Number(s->maxDate)) return false;
  return true;
}

// With the anchor in year 5 the decade starts at 0, so cells 0 and 1 give -1 and 0 and are
// refused, while cell 2 is year 1.
bool YearCellReal(const VXCALENDAR_STATE* s, int32_t i) {
  const int32_t year = s->anchor.Year - s->anchor.Year % 10 + i - 1;
  return year >= 1 && year <= 9999;
}

// Off when a page back would not move, or when the latest day it would newly show is before
// MinDate.
bool PrevDisabled(const VXCALENDAR_STATE* s) {
  if (vxDate_SameDay(PageTarget(s, -1), s->anchor)) return true;
  if (!s->hasMin) return false;
  const VXDATE& a = s->anchor;
  VXDATE last{};
  if (s->view == CAL_VIEW_DAYS) {
    // Finds the last month a page back brings in. With navStep 6 and two panels the new page shows
    // the months 6 and 5 before the anchor, so back is 5. A step smaller than the panel count
    // gives 1, the month just before the anchor.
    const int32_t back = s->navStep >= 1 ? std::max(1, s->navStep - PanelCount(s) + 1) : 1;
    const VXDATE m = vxDate_AddMonths(a, -back);
    last = vxDate_Make(m.Year, m.Month, vxDate_DaysInMonth(m.Year, m.Month));
  } else {
    const int32_t y = s->view == CAL_VIEW_MONTHS ? a.Year - 1 : a.Year - a.Year % 10 - 1;
    last = vxDate_Make(y, 12, 31);
  }
  return Before(last, s->minDate);
}

bool NextDisabled(const VXCALENDAR_STATE* s) {
  if (vxDate_SameDay(PageTarget(s, 1), s->anchor)) return true;
  if (!s->hasMax) return false;
  const VXDATE& a = s->anchor;
  const int32_t n = PanelCount(s);
  VXDATE first{};
  if (s->view == CAL_VIEW_DAYS) {
    // The first month not yet on show: two panels from January with navStep 1 already show
    // February, so March is tested; with navStep 6 it is July.
    first = vxDate_AddMonths(a, s->navStep <= 0 || s->navStep < n ? n : s->navStep);
  } else {
    const int32_t y = s->view == CAL_VIEW_MONTHS ? a.Year + 1 : a.Year - a.Year % 10 + 10;
    first = vxDate_Make(y, 1, 1);
  }
  return Before(s->maxDate, first);
}

void SetAnchorIndex(VXCALENDAR_STATE* s, int64_t k) { s->anchor = FromMonthIndex(k); }

// Moves the anchor as little as possible. With three panels from January, a day in May makes March
// the first month; an earlier day's month becomes the first itself. Only a panel's own month
// counts as shown, so clicking a neighbouring month's day scrolls to it. Repainting is left to the
// caller.
void ScrollIntoView(VXCALENDAR_STATE* s, const VXDATE& d) {
  const int32_t n = PanelCount(s);
  const int64_t k = MonthIndex(d), first = MonthIndex(s->anchor);
  if (k >= first && k < first + n) return;
  SetAnchorIndex(s, k < first ? k : k - (n - 1));
  Stale(s);
}

void Click(VXCALENDAR_STATE* s, float x, float y, bool dbl) {
  const VXCALENDAR_HITINFO h = HitTest(s, x, y);
  switch (h.Part) {
    case CAL_HIT_PREV:
      if (!PrevDisabled(s)) Page(s, -1);
      break;
    case CAL_HIT_NEXT:
      if (!NextDisabled(s)) Page(s, 1);
      break;
    case CAL_HIT_TITLE:
      ZoomOut(s);
      break;
    case CAL_HIT_DAY: {
      const VXDATE d = CellDate(s, h.Panel, h.Index);
      if (!InRange(s, d)) break;
      VX_WIDGET* node = s->node;
      UserSelect(s, d);
      // The selection handler may have removed the calendar, so s is used again only if it is
      // still the state of the node saved beforehand.
      if (dbl && State(node) == s) Activate(s);
      break;
    }
    case CAL_HIT_YEAR:
      if (!YearCellReal(s, h.Index)) break;
      PickCell(s, h.Index);
      break;
    case CAL_HIT_MONTH:
      PickCell(s, h.Index);
      break;
    default:
      break;
  }
}

// Fractions add up across calls: three turns of 0.4 make 1.2, which pages once and keeps 0.2.
// Positive values page back.
void Wheel(VXCALENDAR_STATE* s, float dy) {
  s->wheelAccum += dy;
  const int32_t steps = static_cast<int32_t>(std::trunc(s->wheelAccum));
  if (steps == 0) return;
  s->wheelAccum -= static_cast<float>(steps);
  for (int32_t i = 0; i < std::abs(steps); ++i) {
    if (steps > 0) {
      // Tested before each step because every page moves the anchor. Steps left over at a limit
      // are dropped, as they are already taken off wheelAccum.
      if (PrevDisabled(s)) break;
      Page(s, -1);
    } else {
      if (NextDisabled(s)) break;
      Page(s, 1);
    }
  }
}

bool Key(VXCALENDAR_STATE* s, int32_t key, bool ctrl) {
  EnsureLayout(s);
  return s->view == CAL_VIEW_DAYS ? DaysKey(s, key, ctrl) : CellsKey(s, key);
}

void Hover(VXCALENDAR_STATE* s, float x, float y) {
  VXCALENDAR_HITINFO h{0, -1, -1};
  if (s->enabled) {
    h = HitTest(s, x, y);
    // Targets that a click would ignore count as no hit, so they get neither the hot look nor a
    // tooltip.
    if ((h.Part == CAL_HIT_PREV && PrevDisabled(s)) || (h.Part == CAL_HIT_NEXT && NextDisabled(s)))
      h = VXCALENDAR_HITINFO{0, -1, -1};
    if (h.Part == CAL_HIT_DAY && !InRange(s, CellDate(s, h.Panel, h.Index))) h = VXCALENDAR_HITINFO{0, -1, -1};
    if (h.Part == CAL_HIT_YEAR && !YearCellReal(s, h.Index)) h = VXCALENDAR_HITINFO{0, -1, -1};
  }
  if (h.Part != s->hotPart || h.Panel != s->hotPanel || h.Index != s->hotIndex) {
    s->hotPart = h.Part;
    s->hotPanel = h.Panel;
    s->hotIndex = h.Index;
    vxWidget_Invalidate(s->node);
  }
  // Reads the hot fields, so it has to follow their update.
  UpdateTooltip(s);
}

// Clearing tooltipShown also makes UpdateTooltip ask the handler again when the pointer returns to
// the same day.
void HideTooltip(VXCALENDAR_STATE* s) {
  if (!s->tooltipShown) return;
  vxTooltip_Hide(&s->basics.tooltip);
  if (VX_TOOLTIP* t = vxTooltip_GetPopup(&s->basics.tooltip)) vxTooltip_SetText(t, u"");
  s->tooltipShown = false;
}

}  // namespace vxcal
