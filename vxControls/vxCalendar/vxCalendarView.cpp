// The calendar's layout, hit testing, title and default painting.
#include <algorithm>
#include <cmath>

#include "vxControls/vxCalendar/vxCalendarInternal.h"
#include "vxControls/vxPaint/vxPaint.h"

namespace vxcal {

namespace {

// Layout is stored as rectangles in the state, and both hit testing and painting read those, so
// what is drawn and what is clicked agree. HitTest and Paint call EnsureLayout first; it rebuilds
// the rectangles only while stale is set and the node has a size. If stale is still set
// afterwards, HitTest reports nothing and Paint stops after the background. CellDate and CellOf
// convert between dates and the 42 cells of a panel, both counting from Lead. Paint handlers,
// where set, take over the whole content, a single day cell, or a single month or year cell.
bool In(const VXRECT& r, float x, float y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

VXDATE PanelFirst(const VXCALENDAR_STATE* s, int32_t i) { return vxDate_AddMonths(s->anchor, i); }

// Number of cells before the 1st, from 0 to 6. Weekday 0 is Sunday, so with weeks starting on
// Monday a Sunday gives (0 + 6) % 7 = 6 and a Monday gives 0.
int32_t Lead(const VXCALENDAR_STATE* s, const VXDATE& first) {
  return s->weekStart == CAL_MONDAY ? (first.Weekday + 6) % 7 : first.Weekday;
}

TTF_Font* DayFont(VXCALENDAR_STATE* s) { return vxControl_Font(s->node, s->font); }
// Title and weekday fonts fall back to the day font, which itself comes from vxControl_Font.
TTF_Font* TitleFont(VXCALENDAR_STATE* s) { return s->titleFont ? s->titleFont : DayFont(s); }
TTF_Font* WeekdayFont(VXCALENDAR_STATE* s) { return s->weekdayFont ? s->weekdayFont : DayFont(s); }

// Works on a copy, so the stored cell rectangle stays whole for hit testing.
VXRECT Shrunk(const VXRECT& r, int32_t by) {
  VXRECT out = r;
  vxRect_Inflate(&out, -by, -by);
  return out;
}

// With no font given, the painter keeps the one it has.
void Text(VX_PAINT* p, TTF_Font* font, uint32_t color, std::u16string_view text, const VXRECT& r) {
  if (font) vxPaint_SetFont(p, font);
  vxPaint_SetTextColor(p, color);
  vxPaint_DrawText(p, text, &r, VX_TEXT_CENTER | VX_TEXT_VCENTER);
}

// Two strokes meet at the tip (cx + d, cy); a negative d mirrors the shape to point left.
void Chevron(VXCALENDAR_STATE* s, VX_PAINT* p, const VXRECT& r, bool right, uint32_t color) {
  int32_t sz = vxRect_Height(&r) / 6;
  if (sz < 4) sz = 3;
  const int32_t cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  // The thickness follows the painter's scale but never drops below one pixel.
  const int32_t w = std::max(1, static_cast<int32_t>(std::lround(std::max(1, s->chevronThickness) * p->Scale)));
  const int32_t d = right ? sz : -sz;
  vxPaint_SetLineColor(p, color);
  vxPaint_Line(p, w, cx - d, cy - sz, cx + d, cy);
  vxPaint_Line(p, w, cx + d, cy, cx - d, cy + sz);
}

// The cell the keyboard works on: the selection, else today, else the 1st
// of the first panel's month, wherever it is shown.
bool FocusCell(const VXCALENDAR_STATE* s, int32_t* panel, int32_t* cell) {
  // A selection scrolled out of view makes CellOf fail, and the next candidate is tried.
  if (s->hasSel && CellOf(s, s->selDate, panel, cell)) return true;
  if (CellOf(s, s->today, panel, cell)) return true;
  return CellOf(s, PanelFirst(s, 0), panel, cell);
}

void PaintDay(VXCALENDAR_STATE* s, VXCALENDAR_DAYPAINTINFO& d) {
  VX_PAINT* p = d.Painter;
  const int32_t ch = vxRect_Height(&d.CellRect);
  // A cell 32 high is inset by 4, leaving a shape 24 high with corners of 8. The focus ring in
  // PaintDays repeats this sum, so the two have to change together.
  const VXRECT r = Shrunk(d.CellRect, std::max(1, ch / 8));
  const int32_t corner = vxRect_Height(&r) < 6 ? 2 : vxRect_Height(&r) / 3;
  if (d.Selected) {
    vxPaint_SetFillColor(p, s->colors.DayBackColorSelected);
    vxPaint_FillRoundRect(p, &r, corner);
  } else if (d.Hot && !d.Disabled) {
    vxPaint_SetFillColor(p, s->colors.DayBackColorHot);
    vxPaint_FillRoundRect(p, &r, corner);
  }
  if (s->showTodayRing && d.Today && !d.Selected) {
    vxPaint_SetLineColor(p, s->colors.TodayRingColor);
    vxPaint_FrameRoundRect(p, &r, corner, 1);
  }
  // The first match wins: a disabled day keeps its disabled colour even when selected, and a
  // weekend day of a neighbouring month uses the adjacent colour.
  const uint32_t color = d.Disabled ? s->colors.DayColorDisabled
                         : d.Selected ? s->colors.DayForeColorSelected
                         : d.Hot ? s->colors.DayForeColorHot
                         : d.Adjacent ? s->colors.DayColorAdjacent
                         : d.Weekend ? s->colors.DayColorWeekend
                                     : s->colors.DayColor;
  vxPaint_SetTextColor(p, color);
  vxPaint_DrawText(p, Num(d.DayOfMonth), &d.CellRect, VX_TEXT_CENTER | VX_TEXT_VCENTER);
}

void PaintDays(VXCALENDAR_STATE* s, VX_PAINT* p) {
  const int32_t n = PanelCount(s);
  int32_t selPanel = -1, selCell = -1, focPanel = -1, focCell = -1;
  // Selection, focus and today are each resolved to one cell up front. A date visible in two
  // panels, such as 31 January in the January panel and among February's leading cells, is thus
  // marked only once.
  if (s->hasSel) CellOf(s, s->selDate, &selPanel, &selCell);
  if (s->focused) FocusCell(s, &focPanel, &focCell);
  int32_t todayPanel = -1, todayCell = -1;
  CellOf(s, s->today, &todayPanel, &todayCell);
  for (int32_t i = 0; i < n; ++i) {
    VXCALENDAR_PANEL& pn = s->panels[i];
    // A single panel has no caption rectangle; its month stands in the title.
    if (n >= 2) Text(p, TitleFont(s), s->colors.CaptionColor, vxCalendar_MonthName(s->node, pn.month), pn.caption);
    for (int32_t k = 0; k < 7; ++k)
      Text(p, WeekdayFont(s), s->colors.WeekdayColor, vxCalendar_WeekdayHeader(s->node, k), pn.weekdayCells[k]);
    // Set again for each panel because the caption and weekday texts may have changed the font,
    // and PaintDay sets none itself.
    if (TTF_Font* f = DayFont(s)) vxPaint_SetFont(p, f);
    for (int32_t c = 0; c < 42; ++c) {
      VXCALENDAR_DAYPAINTINFO d{};
      d.hCtrl = s->node;
      d.Painter = p;
      d.CellRect = pn.dayCells[c];
      d.Date = CellDate(s, i, c);
      d.DayOfMonth = d.Date.Day;
      d.Panel = i;
      d.Cell = c;
      d.Adjacent = d.Date.Month != pn.month || d.Date.Year != pn.year;
      d.Weekend = d.Date.Weekday == 0 || d.Date.Weekday == 6;
      d.Today = i == todayPanel && c == todayCell;
      d.Selected = i == selPanel && c == selCell;
      d.Hot = s->hotPart == CAL_HIT_DAY && s->hotPanel == i && s->hotIndex == c;
      d.Focused = i == focPanel && c == focCell;
      d.Disabled = !InRange(s, d.Date);
      d.Enabled = s->enabled;
      if (s->onDayPaint) s->onDayPaint(&d);
      else PaintDay(s, d);
    }
  }
  // Drawn after all the cells so that none paints over it, and also when a handler painted them.
  // Without focus focPanel stays -1.
  if (focPanel >= 0) {
    const VXRECT& cell = s->panels[focPanel].dayCells[focCell];
    VXRECT r = Shrunk(cell, std::max(1, vxRect_Height(&cell) / 8));
    const int32_t h = vxRect_Height(&r);
    // Same shape as the day's fill, then one pixel larger on each side, so the ring runs around
    // it: a cell 32 high gives corners of 24 / 3 + 1 = 9.
    vxRect_Inflate(&r, 1, 1);
    vxPaint_SetLineColor(p, s->colors.FocusRingColor);
    vxPaint_FrameRoundRect(p, &r, h < 6 ? 3 : h / 3 + 1, 1);
  }
}

void PaintMonthsYears(VXCALENDAR_STATE* s, VX_PAINT* p) {
  const bool months = s->view == CAL_VIEW_MONTHS;
  const int32_t decade = s->anchor.Year - s->anchor.Year % 10;
  if (TTF_Font* f = DayFont(s)) vxPaint_SetFont(p, f);
  for (int32_t i = 0; i < 12; ++i) {
    VXCALENDAR_MYPAINTINFO c{};
    c.hCtrl = s->node;
    c.Painter = p;
    c.CellRect = s->myCells[i];
    c.View = s->view;
    c.Index = i;
    // The decade sits in cells 1 to 10 with one neighbour on each side: for 2024, cell 0 is 2019
    // and cell 11 is 2030.
    c.Value = months ? i + 1 : decade + i - 1;
    c.Text = months ? vxCalendar_MonthAbbrev(s->node, i + 1) : Num(c.Value);
    // In the Months view the year has to match too, or the selected month would be marked in every
    // year paged to.
    c.Selected = s->hasSel && (months ? s->selDate.Year == s->anchor.Year && s->selDate.Month == i + 1
                                      : s->selDate.Year == c.Value);
    c.Hot = (s->hotPart == CAL_HIT_MONTH || s->hotPart == CAL_HIT_YEAR) && s->hotIndex == i;
    c.Focused = s->focused && i == s->focusCell;
    c.Outside = !months && (i == 0 || i == 11);
    c.Enabled = s->enabled;
    // The handler comes before the year test below, so it also receives cells whose Value is not a
    // year of the calendar.
    if (s->onMonthYearPaint) {
      s->onMonthYearPaint(&c);
      continue;
    }
    // No year before 1 or after 9999 is shown.
    if (!months && !YearCellReal(s, i)) continue;
    const VXRECT r = Shrunk(c.CellRect, std::max(2, vxRect_Height(&c.CellRect) / 6));
    const int32_t corner = std::max(2, vxRect_Height(&r) / 3);
    if (c.Selected || c.Hot) {
      vxPaint_SetFillColor(p, c.Selected ? s->colors.DayBackColorSelected : s->colors.DayBackColorHot);
      vxPaint_FillRoundRect(p, &r, corner);
    }
    const uint32_t color = c.Outside ? s->colors.DayColorAdjacent
                           : c.Selected ? s->colors.DayForeColorSelected
                           : c.Hot ? s->colors.DayForeColorHot
                                   : s->colors.DayColor;
    vxPaint_SetTextColor(p, color);
    vxPaint_DrawText(p, c.Text, &c.CellRect, VX_TEXT_CENTER | VX_TEXT_VCENTER);
  }
  // focusCell indexes myCells, so its range is checked first.
  if (s->focused && s->focusCell >= 0 && s->focusCell <= 11) {
    const VXRECT& cell = s->myCells[s->focusCell];
    // One pixel less inset than the cell's fill, which puts the ring just outside it.
    const VXRECT r = Shrunk(cell, std::max(2, vxRect_Height(&cell) / 6) - 1);
    vxPaint_SetLineColor(p, s->colors.FocusRingColor);
    vxPaint_FrameRoundRect(p, &r, std::max(2, vxRect_Height(&r) / 3), 1);
  }
}

}  // namespace

// Cells before the 1st get a negative offset and run into the previous month: with a lead of 3,
// cell 0 is three days before the 1st. The panel is clamped, so -1 reads as panel 0.
VXDATE CellDate(const VXCALENDAR_STATE* s, int32_t panel, int32_t cell) {
  const VXDATE first = PanelFirst(s, std::clamp(panel, 0, kCalendarMaxPanels - 1));
  return vxDate_AddDays(first, cell - Lead(s, first));
}

bool CellOf(const VXCALENDAR_STATE* s, const VXDATE& d, int32_t* panel, int32_t* cell) {
  const int32_t n = PanelCount(s);
  const int64_t day = vxDate_Number(d);
  // The first pass accepts only the panel of the date's own month, the second only the others.
  // With February 2024 as the sole panel and weeks starting on Sunday, 31 January is found in the
  // second pass: -1 + 4 gives cell 3.
  for (int pass = 0; pass < 2; ++pass)
    for (int32_t i = 0; i < n; ++i) {
      const VXDATE first = PanelFirst(s, i);
      const int64_t off = day - vxDate_Number(first) + Lead(s, first);
      const bool own = first.Year == d.Year && first.Month == d.Month;
      if ((pass == 0) != own) continue;
      if (off < 0 || off > 41) continue;
      *panel = i;
      *cell = static_cast<int32_t>(off);
      return true;
    }
  *panel = *cell = -1;
  return false;
}

// The preferred size and each panel's year, month and lead are refreshed on every call; only the
// rectangles depend on stale.
void EnsureLayout(VXCALENDAR_STATE* s) {
  const int32_t n = PanelCount(s);
  const int32_t e = s->borderThickness + s->padding;
  const int32_t captionH = n >= 2 ? s->panelCaptionHeight : 0;
  // Two columns of cells 30 wide, a gutter of 10 and an edge of 5 make 10 + 420 + 10 = 440.
  s->prefW = 2 * e + s->cols * 7 * s->cellMinW + (s->cols - 1) * s->gutterX;
  s->prefH = 2 * e + s->rows * (captionH + s->weekdayRowHeight + 6 * s->cellMinH) + s->headerHeight + s->headerGap +
             (s->rows - 1) * s->gutterY;
  for (int32_t i = 0; i < kCalendarMaxPanels; ++i) {
    const VXDATE first = PanelFirst(s, i);
    s->panels[i].year = first.Year;
    s->panels[i].month = first.Month;
    s->panels[i].lead = Lead(s, first);
  }
  if (!s->stale) return;
  const int32_t w = s->node->width, h = s->node->height;
  // Without a size stale stays set, so a later call tries again and callers can tell that there
  // are no rectangles yet.
  if (w <= 0 || h <= 0) return;
  s->stale = false;
  vxRect_Set(&s->client, 0, 0, w, h);
  vxRect_Set(&s->inner, e, e, w - e, h - e);
  vxRect_Set(&s->header, s->inner.left, s->inner.top, s->inner.right, s->inner.top + s->headerHeight);
  vxRect_Set(&s->prev, s->header.left, s->header.top, s->header.left + s->navButtonWidth, s->header.bottom);
  vxRect_Set(&s->next, s->header.right - s->navButtonWidth, s->header.top, s->header.right, s->header.bottom);
  vxRect_Set(&s->title, s->header.left + s->navButtonWidth, s->header.top, s->header.right - s->navButtonWidth,
             s->header.bottom);
  vxRect_Set(&s->body, s->inner.left, s->header.bottom + s->headerGap, s->inner.right, s->inner.bottom);
  // Resets every panel, also those no longer shown, so that no rectangle of an earlier layout
  // survives. The month data computed above is carried over.
  for (VXCALENDAR_PANEL& pn : s->panels) {
    const int32_t y = pn.year, m = pn.month, lead = pn.lead;
    pn = VXCALENDAR_PANEL{};
    pn.year = y;
    pn.month = m;
    pn.lead = lead;
  }
  vxRect_Clear(&s->myGrid);
  for (VXRECT& r : s->myCells) vxRect_Clear(&r);
  const VXRECT& b = s->body;
  if (s->view != CAL_VIEW_DAYS) {
    s->myGrid = b;
    // Whole-pixel cells can leave a strip at the right and bottom: a width of 200 gives cells of
    // 66 and 2 pixels over, which HitTest rejects.
    const int32_t cw = vxRect_Width(&b) / 3, ch = vxRect_Height(&b) / 4;
    for (int32_t j = 0; j < 12; ++j) {
      const int32_t col = j % 3, row = j / 3;
      vxRect_Set(&s->myCells[j], b.left + col * cw, b.top + row * ch, b.left + (col + 1) * cw, b.top + row * ch + ch);
    }
    return;
  }
  // Gutters wider than the body would make this negative, hence the floor of 0. cols and rows must
  // not be 0 here.
  const int32_t pw = std::max(0, (vxRect_Width(&b) - (s->cols - 1) * s->gutterX) / s->cols);
  const int32_t ph = std::max(0, (vxRect_Height(&b) - (s->rows - 1) * s->gutterY) / s->rows);
  for (int32_t j = 0; j < n; ++j) {
    VXCALENDAR_PANEL& pn = s->panels[j];
    // Panels fill row by row: with three columns, panel 4 goes to column 1 of row 1.
    const int32_t x = b.left + (j % s->cols) * (pw + s->gutterX);
    const int32_t y = b.top + (j / s->cols) * (ph + s->gutterY);
    vxRect_Set(&pn.panel, x, y, x + pw, y + ph);
    int32_t wy = y;
    if (n >= 2) {
      vxRect_Set(&pn.caption, x, y, x + pw, y + s->panelCaptionHeight);
      wy = pn.caption.bottom;
    }
    vxRect_Set(&pn.weekdayRow, x, wy, x + pw, wy + s->weekdayRowHeight);
    vxRect_Set(&pn.grid, x, pn.weekdayRow.bottom, x + pw, pn.panel.bottom);
    pn.cellW = pw / 7;
    pn.cellH = std::max(0, vxRect_Height(&pn.grid) / 6);
    for (int32_t k = 0; k < 7; ++k)
      vxRect_Set(&pn.weekdayCells[k], x + k * pn.cellW, pn.weekdayRow.top, x + (k + 1) * pn.cellW,
                 pn.weekdayRow.bottom);
    for (int32_t c = 0; c < 42; ++c) {
      const int32_t cx = x + (c % 7) * pn.cellW, cy = pn.grid.top + (c / 7) * pn.cellH;
      vxRect_Set(&pn.dayCells[c], cx, cy, cx + pn.cellW, cy + pn.cellH);
    }
  }
}

VXCALENDAR_HITINFO HitTest(VXCALENDAR_STATE* s, float x, float y) {
  EnsureLayout(s);
  // Still stale after EnsureLayout means the node has no size, so there is nothing to hit.
  if (s->stale) return VXCALENDAR_HITINFO{0, -1, -1};
  if (In(s->prev, x, y)) return VXCALENDAR_HITINFO{CAL_HIT_PREV, -1, -1};
  if (In(s->next, x, y)) return VXCALENDAR_HITINFO{CAL_HIT_NEXT, -1, -1};
  if (In(s->title, x, y)) return VXCALENDAR_HITINFO{CAL_HIT_TITLE, -1, -1};
  if (s->view == CAL_VIEW_DAYS) {
    for (int32_t i = 0; i < PanelCount(s); ++i) {
      const VXCALENDAR_PANEL& pn = s->panels[i];
      // The size tests keep the divisions below from dividing by zero in a very small panel.
      if (!In(pn.grid, x, y) || pn.cellW <= 0 || pn.cellH <= 0) continue;
      const int32_t col = static_cast<int32_t>(x - pn.grid.left) / pn.cellW;
      const int32_t row = static_cast<int32_t>(y - pn.grid.top) / pn.cellH;
      // A panel 220 wide has cells of 31, so a pointer 218 in gives column 7, the leftover strip,
      // and hits no day.
      if (col >= 7 || row > 5) continue;
      return VXCALENDAR_HITINFO{CAL_HIT_DAY, i, col + 7 * row};
    }
    return VXCALENDAR_HITINFO{0, -1, -1};
  }
  const VXRECT& g = s->myGrid;
  // A width of at least 3 and a height of at least 4 keep both divisors at 1 or more.
  if (In(g, x, y) && vxRect_Width(&g) > 2 && vxRect_Height(&g) > 3) {
    const int32_t col = static_cast<int32_t>(x - g.left) / (vxRect_Width(&g) / 3);
    const int32_t row = static_cast<int32_t>(y - g.top) / (vxRect_Height(&g) / 4);
    if (col <= 2 && row <= 3)
      return VXCALENDAR_HITINFO{s->view == CAL_VIEW_MONTHS ? CAL_HIT_MONTH : CAL_HIT_YEAR, -1, col + 3 * row};
  }
  return VXCALENDAR_HITINFO{0, -1, -1};
}

// The decade reads like "2020 - 2029". Several panels give a span with short month names, and the
// first year appears only when it differs from the last: "Jan - Mar 2024", but "Nov 2024 - Jan
// 2025" with English names.
std::u16string Title(VXCALENDAR_STATE* s) {
  if (s->view == CAL_VIEW_MONTHS) return Num(s->anchor.Year);
  if (s->view == CAL_VIEW_YEARS) {
    const int32_t d = s->anchor.Year - s->anchor.Year % 10;
    return Num(d) + u" - " + Num(d + 9);
  }
  const int32_t n = PanelCount(s);
  const VXDATE first = PanelFirst(s, 0);
  if (n < 2) return vxCalendar_MonthName(s->node, first.Month) + u" " + Num(first.Year);
  const VXDATE last = PanelFirst(s, n - 1);
  std::u16string t = vxCalendar_MonthAbbrev(s->node, first.Month);
  if (last.Year != first.Year) t += u" " + Num(first.Year);
  return t + u" - " + vxCalendar_MonthAbbrev(s->node, last.Month) + u" " + Num(last.Year);
}

void Paint(VXCALENDAR_STATE* s, VX_PAINT* p) {
  EnsureLayout(s);
  VX_WIDGET* w = s->node;
  const VXRECT all{0, 0, w->width, w->height};
  vxPaint_SetFillColor(p, s->colors.BackColor);
  vxPaint_FillRect(p, &all);
  // The background is already filled, so a calendar without a layout still clears its area.
  if (s->stale) return;
  const bool prevOff = PrevDisabled(s), nextOff = NextDisabled(s);
  // The handler replaces title, arrows and cells alike, so onDayPaint and onMonthYearPaint are not
  // called from here when it is set.
  if (s->basics.onPaint) {
    VXCALENDAR_PAINTINFO info{w,         p,          s->client, s->inner, s->header, s->prev,
                              s->title,  s->next,    s->body,   s->view,  s->cols,   s->rows,
                              PanelCount(s), s->enabled, s->focused, prevOff, nextOff, s->hotPart,
                              s->hotPanel, s->hotIndex};
    s->basics.onPaint(&info);
  } else {
    Text(p, TitleFont(s), s->hotPart == CAL_HIT_TITLE ? s->colors.TitleColorHot : s->colors.TitleColor, Title(s),
         s->title);
    // Disabled goes before hot, so an arrow that can't page doesn't light up.
    auto glyph = [&](bool off, int32_t part) {
      return off ? s->colors.NavGlyphColorDisabled
                 : s->hotPart == part ? s->colors.NavGlyphColorHot : s->colors.NavGlyphColor;
    };
    Chevron(s, p, s->prev, false, glyph(prevOff, CAL_HIT_PREV));
    Chevron(s, p, s->next, true, glyph(nextOff, CAL_HIT_NEXT));
    if (s->view == CAL_VIEW_DAYS) PaintDays(s, p);
    else PaintMonthsYears(s, p);
  }
  // Drawn last, over the content, whether a handler or the default code painted it.
  if (s->borderThickness >= 1) {
    vxPaint_SetLineColor(p, s->colors.BorderColor);
    vxPaint_FrameRoundRect(p, &s->client, 0, s->borderThickness);
  }
}

}  // namespace vxcal
