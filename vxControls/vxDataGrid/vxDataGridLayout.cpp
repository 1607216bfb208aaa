// Geometry: the bands of the body, column widths with fill weights, the
// scroll bars and scrolling, hit testing, cell rectangles and best fit.
#include <algorithm>
#include <cmath>

#include "vxControls/vxDataGrid/vxDataGridInternal.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxScrollBar/vxScrollBar.h"

namespace vxdg {

// Sizes are worked out afresh from the state at each call, so a result goes stale once a row
// count, a layout setting or the body's bounds change. A hidden band gets height or width 0, which
// lets the callers add up the bands without testing the show flags.
Metrics GetMetrics(const DataGridState* s) {
  Metrics m{};
  // The minimum of 1 matters because RowAtY, LastVisibleRow and FirstScrolledRow divide by this
  // height.
  m.RH = std::max<int64_t>(1, Scale(s, s->layout.rowHeight));
  m.HH = s->layout.showHeader ? std::max<int64_t>(1, Scale(s, s->layout.headerHeight)) : 0;
  m.FH = s->layout.showFilterRow ? m.RH : 0;
  m.FO = s->layout.showFooter ? m.RH : 0;
  m.RW = s->layout.showRowHeaders ? std::max<int64_t>(1, Scale(s, s->layout.rowHeaderWidth)) : 0;
  m.SB = std::max<int64_t>(1, Scale(s, s->layout.scrollBarWidth));
  m.B = s->look.borderWidth;
  m.N = ShownRowCount(s);
  // Capped at the row count so that N - F can't go negative: 5 frozen rows over 3 shown ones give
  // F = 3 and nothing left to scroll.
  m.F = std::min(s->layout.frozenRows, m.N);
  m.W = s->nodes.bodyNode ? s->nodes.bodyNode->width : 0;
  m.H = s->nodes.bodyNode ? s->nodes.bodyNode->height : 0;
  return m;
}

// Takes a display row, not a model row. A scrolled row may start above its band: with RH 20 and
// scrollY 50, row F + 2 lies 10 pixels above ScrolledRowsTop, so painters must clip.
int64_t RowTop(const DataGridState* s, const Metrics& m, int64_t d) {
  if (d < m.F) return m.HH + m.FH + d * m.RH;
  return m.ScrolledRowsTop() + (d - m.F) * m.RH - s->layout.scrollY;
}

// Inverse of RowTop. It gives -1 outside the row area but doesn't check the far end, so on a body
// taller than its rows the result can reach N or more and the caller has to compare.
int64_t RowAtY(const DataGridState* s, const Metrics& m, int64_t y) {
  if (y < m.HH + m.FH || y >= m.FooterTop()) return -1;
  if (y < m.ScrolledRowsTop()) return (y - m.HH - m.FH) / m.RH;
  // With scrollY 50 and RH 20, a point 5 pixels into the scrolled band gives F + 55 / 20 = F + 2.
  return m.F + (y + s->layout.scrollY - m.ScrolledRowsTop()) / m.RH;
}

namespace {
bool IsFrozenPos(const DataGridState* s, int64_t pos) { return pos >= 0 && pos < s->layout.frozenColumns; }
}  // namespace

// Relies on the x and displayIndex that Arrange stored. x counts from the first column in display
// order, frozen ones included, and scrollX is taken off for scrolled columns only.
int64_t ColumnLeft(const DataGridState* s, const Metrics& m, int64_t col) {
  const DataGridColumn& c = s->data.columns[size_t(col)];
  return IsFrozenPos(s, c.displayIndex) ? m.RW + c.x : m.RW + c.x - s->layout.scrollX;
}

int64_t ColumnLeftAtPos(const DataGridState* s, const Metrics& m, int64_t pos) {
  if (pos >= 0 && pos < Count(s)) {
    const int64_t col = ColumnAtPos(s, pos);
    int64_t left = ColumnLeft(s, m, col);
    // A scrolled column partly covered by the frozen ones reports the edge of the frozen band, so
    // a mark drawn here doesn't land on a frozen column.
    if (!IsFrozenPos(s, pos)) left = std::max(left, m.RW + s->layout.frozenWidth);
    return left;
  }
  int64_t right = m.RW;
  // A position past the last column means the right end of the content. The loop runs in model
  // order, hence the maximum; with no shown column the result stays at RW.
  for (int64_t c = 0; c < Count(s); ++c) {
    const DataGridColumn& col = s->data.columns[size_t(c)];
    if (col.pixelWidth > 0) right = std::max(right, ColumnLeft(s, m, c) + col.pixelWidth);
  }
  return right;
}

int64_t ColumnAtX(const DataGridState* s, const Metrics& m, int64_t x) {
  if (x < m.RW) return -1;
  // Scrolled columns slide under the frozen ones, so their ranges can overlap in x. Choosing the
  // part first makes the frozen column, which is the one painted on top, win.
  const bool frozenArea = x < m.RW + s->layout.frozenWidth;
  for (size_t p = 0; p < s->data.displayOrder.size(); ++p) {
    if (IsFrozenPos(s, int64_t(p)) != frozenArea) continue;
    const int64_t col = s->data.displayOrder[p];
    const DataGridColumn& c = s->data.columns[size_t(col)];
    if (c.pixelWidth <= 0) continue;
    const int64_t left = ColumnLeft(s, m, col);
    if (x >= left && x < left + c.pixelWidth) return col;
  }
  return -1;
}

int64_t LastVisibleRow(const DataGridState* s, const Metrics& m) {
  const int64_t a = m.H - m.ScrolledRowsTop() - m.FO;
  // The -1 keeps a row that only touches the lower edge out: with a = 100, RH 20 and no scrolling,
  // 99 / 20 gives F + 4, five rows. With no room at all the result is one less than
  // FirstScrolledRow, so loops from first to last don't run.
  int64_t last = a <= 0 ? m.F + s->layout.scrollY / m.RH - 1 : m.F + (a + s->layout.scrollY - 1) / m.RH;
  return std::min(last, m.N - 1);
}

// A row cut off at the top still counts: scrollY 50 with RH 20 gives F + 2, of which the lower 10
// pixels show.
int64_t FirstScrolledRow(const DataGridState* s, const Metrics& m) { return m.F + s->layout.scrollY / m.RH; }

int32_t EffectiveAlign(const DataGridColumn& c) {
  // An explicit 0, 1 or 2 (left, centre, right) wins; other values leave the choice to the column
  // kind, and for text columns to the value type.
  if (c.align >= 0 && c.align <= 2) return c.align;
  switch (c.kind) {
    case VXDG_COL_CHECK:
    case VXDG_COL_BUTTON:
    case VXDG_COL_PROGRESS:
    case VXDG_COL_SPARKLINE:
      return 1;
    case VXDG_COL_NUMBER:
      return 2;
    case VXDG_COL_TEXT:
      return (c.valueType == kKindWhole || c.valueType == kKindNumber) ? 2 : 0;
    default:
      return 0;
  }
}

// Tests run from the most specific part to the least, so a grip beats the header under it. Rows
// are returned as model rows, converted from the display row under the point.
HitResult HitTest(DataGridState* s, int64_t x, int64_t y) {
  const Metrics m = GetMetrics(s);
  HitResult h;
  if (x < 0 || y < 0 || x >= m.W || y >= m.H) return h;
  if (y < m.HH) {
    if (s->layout.showRowHeaders && x < m.RW) return {kPartCorner, -1, -1};
    if (s->pointer.allowColumnResize) {
      // A grip reaches 3 scaled pixels to both sides of a column's right edge. If two edges are
      // that close, the first in display order wins.
      const int64_t grip = Scale(s, 3);
      for (size_t p = 0; p < s->data.displayOrder.size(); ++p) {
        const int64_t col = s->data.displayOrder[p];
        const DataGridColumn& c = s->data.columns[size_t(col)];
        if (c.pixelWidth <= 0 || !c.resizable) continue;
        const int64_t right = ColumnLeft(s, m, col) + c.pixelWidth;
        if (std::llabs(right - x) > grip) continue;
        // The right edge of a scrolled column hidden under the frozen band must not offer a grip
        // there.
        if (IsFrozenPos(s, int64_t(p)) || right > m.RW + s->layout.frozenWidth) return {kPartGrip, -1, col};
      }
    }
    const int64_t col = ColumnAtX(s, m, x);
    return col >= 0 ? HitResult{kPartHeader, -1, col} : HitResult{kPartEmpty, -1, -1};
  }
  const bool rowArea = y >= m.HH + m.FH && y < m.FooterTop();
  if (s->layout.showRowHeaders && x < m.RW) {
    // Beside the filter row and the footer, the row header strip counts as corner.
    if (!rowArea) return {kPartCorner, -1, -1};
    const int64_t d = RowAtY(s, m, y);
    if (d >= 0 && d < m.N) return {kPartRowHeader, ViewToModel(s, d), -1};
    return {kPartEmpty, -1, -1};
  }
  const int64_t col = ColumnAtX(s, m, x);
  if (y < m.HH + m.FH) return col >= 0 ? HitResult{kPartFilter, -1, col} : HitResult{kPartEmpty, -1, -1};
  if (y >= m.FooterTop()) return col >= 0 ? HitResult{kPartFooter, -1, col} : HitResult{kPartEmpty, -1, -1};
  const int64_t d = RowAtY(s, m, y);
  const int64_t row = (d >= 0 && d < m.N) ? ViewToModel(s, d) : -1;
  if (row >= 0 && col >= 0) return {kPartCell, row, col};
  return {kPartEmpty, -1, -1};
}

// The inner max keeps the upper bound from falling below 0, which std::clamp requires. 1000 pixels
// of scrolled rows on a page of 300 allow scrollY up to 700.
void ClampScroll(DataGridState* s) {
  const Metrics m = GetMetrics(s);
  const int64_t scrolled = (m.N - m.F) * m.RH;
  const int64_t page = std::max<int64_t>(0, m.H - m.ScrolledRowsTop() - m.FO);
  s->layout.scrollY = std::clamp<int64_t>(s->layout.scrollY, 0, std::max<int64_t>(0, scrolled - page));
  s->layout.scrollX =
      std::clamp<int64_t>(s->layout.scrollX, 0, std::max<int64_t>(0, s->layout.contentWidth + m.RW - m.W));
}

void UpdateScrollBars(DataGridState* s) {
  const Metrics m = GetMetrics(s);
  const int64_t scrolled = (m.N - m.F) * m.RH;
  vxVScrollBar_SetRange(s->nodes.vScrollBar, scrolled, std::max<int64_t>(0, m.H - m.ScrolledRowsTop() - m.FO),
                        s->layout.scrollY);
  vxVScrollBar_SetWheelStep(s->nodes.vScrollBar, 3 * m.RH);
  // The frozen width is taken off both the content and the page, so their difference is still
  // contentWidth + RW - W, the limit ClampScroll uses.
  vxHScrollBar_SetRange(s->nodes.hScrollBar, s->layout.contentWidth - s->layout.frozenWidth,
                        std::max<int64_t>(0, m.W - s->layout.frozenWidth - m.RW), s->layout.scrollX);
}

void Arrange(DataGridState* s) {
  if (!s->nodes.gridNode || !s->nodes.bodyNode) return;
  ++s->layout.layoutCount;
  bool vNeed = false, hNeed = false;
  // Taken once, before the body is resized, so its W and H are the old ones; the passes below work
  // with their own W and H.
  Metrics m = GetMetrics(s);
  const int64_t nodeW = s->nodes.gridNode->width, nodeH = s->nodes.gridNode->height;
  int64_t W = 0, H = 0;
  // A bar takes room from the other direction and can make the second bar necessary. Each pass
  // lays out with the bars the previous one asked for and stops when the answer no longer changes;
  // three passes bound the loop.
  for (int pass = 0; pass < 3; ++pass) {
    W = std::max<int64_t>(0, std::max<int64_t>(0, nodeW - 2 * m.B) - (vNeed ? m.SB : 0));
    H = std::max<int64_t>(0, std::max<int64_t>(0, nodeH - 2 * m.B) - (hNeed ? m.SB : 0));
    const int64_t C = W - m.RW;
    int64_t total = 0, weights = 0;
    for (auto& c : s->data.columns) {
      if (!c.visible) {
        c.pixelWidth = 0;
        continue;
      }
      int64_t w = std::max(Scale(s, c.width), Scale(s, c.minWidth));
      // Applied after the minimum, so the maximum wins when the two conflict.
      if (c.maxWidth > 0) w = std::min<int64_t>(w, Scale(s, c.maxWidth));
      c.pixelWidth = w;
      total += w;
      if (c.fillWeight > 0) weights += c.fillWeight;
    }
    if (weights > 0 && total < C) {
      const int64_t spare = C - total;
      int64_t left = spare, weightLeft = weights;
      for (int64_t col : s->data.displayOrder) {
        DataGridColumn& c = s->data.columns[size_t(col)];
        if (!c.visible || c.fillWeight <= 0) continue;
        // The last weighted column takes whatever is left, so rounding loses no pixel: a spare of
        // 100 over weights 1, 1, 1 is dealt out as 33, 33 and 34.
        int64_t share = weightLeft == c.fillWeight ? left : c.fillWeight * spare / weights;
        weightLeft -= c.fillWeight;
        left -= share;
        // The cut comes after the share was taken off what is left, so pixels a capped column
        // can't use aren't handed to the others.
        if (c.maxWidth > 0) share = std::min<int64_t>(share, std::max<int64_t>(0, Scale(s, c.maxWidth) - c.pixelWidth));
        c.pixelWidth += share;
      }
    }
    int64_t x = 0;
    s->layout.frozenWidth = 0;
    for (size_t p = 0; p < s->data.displayOrder.size(); ++p) {
      DataGridColumn& c = s->data.columns[size_t(s->data.displayOrder[p])];
      // Hidden columns get an x and a displayIndex too, with width 0, and they count toward
      // frozenColumns.
      c.x = x;
      c.displayIndex = int64_t(p);
      x += c.pixelWidth;
      if (int64_t(p) < s->layout.frozenColumns) s->layout.frozenWidth += c.pixelWidth;
    }
    s->layout.contentWidth = x;
    const int64_t scrolledHeight = (m.N - m.F) * m.RH;
    const bool v = H - m.ScrolledRowsTop() - m.FO < scrolledHeight;
    const bool h = C < s->layout.contentWidth;
    if (v == vNeed && h == hNeed) break;
    vNeed = v;
    hNeed = h;
  }
  s->layout.vBarShown = vNeed;
  s->layout.hBarShown = hNeed;
  // Must come before ClampScroll and UpdateScrollBars, which read the body's size through
  // GetMetrics.
  vxWidget_SetBounds(s->nodes.bodyNode, int32_t(m.B), int32_t(m.B), int32_t(W), int32_t(H));
  if (vNeed) vxWidget_SetBounds(s->nodes.vScrollBar, int32_t(m.B + W), int32_t(m.B + m.HH), int32_t(m.SB),
                                int32_t(std::max<int64_t>(0, H - m.HH)));
  vxWidget_SetVisible(s->nodes.vScrollBar, vNeed);
  if (hNeed) {
    // The horizontal bar starts after the row headers and frozen columns, since only the part
    // right of them scrolls.
    const int64_t x0 = m.B + std::min(m.RW + s->layout.frozenWidth, W);
    vxWidget_SetBounds(s->nodes.hScrollBar, int32_t(x0), int32_t(m.B + H), int32_t(std::max<int64_t>(0, m.B + W - x0)),
                       int32_t(m.SB));
  }
  vxWidget_SetVisible(s->nodes.hScrollBar, hNeed);
  ClampScroll(s);
  UpdateScrollBars(s);
  vxWidget_Invalidate(s->nodes.gridNode);
  PlaceEditor(s);
  PlaceFilterEditor(s);
}

// Accepts out-of-range offsets and clamps them. The bars and editors are updated afterwards so
// that they work from the final offsets.
void SetScroll(DataGridState* s, int64_t x, int64_t y) {
  s->layout.scrollX = x;
  s->layout.scrollY = y;
  ClampScroll(s);
  UpdateScrollBars(s);
  RepaintBody(s);
  PlaceEditor(s);
  PlaceFilterEditor(s);
}

// Both tests of each direction run, the far edge's last: a cell larger than
// the area it scrolls in always settles with its far edge in view, instead of
// flipping between its two edges at every call (the move to a cell and the
// editor opening on it each make one).
void EnsureVisible(DataGridState* s, int64_t row, int64_t col) {
  const Metrics m = GetMetrics(s);
  int64_t sx = s->layout.scrollX, sy = s->layout.scrollY;
  const int64_t d = row >= 0 ? ModelToView(s, row) : -1;
  // Frozen rows and a row of -1 leave the vertical offset alone.
  if (d >= m.F) {
    const int64_t top = (d - m.F) * m.RH;
    const int64_t a = std::max<int64_t>(0, m.H - m.ScrolledRowsTop() - m.FO);
    if (top < sy) sy = top;
    // With RH 20, a = 100 and sy 0, a row whose top is at 200 moves sy to 120, just enough to show
    // it at the lower edge.
    if (sy + a < top + m.RH) sy = top + m.RH - a;
  }
  if (ValidColumn(s, col)) {
    const DataGridColumn& c = s->data.columns[size_t(col)];
    if (c.visible && c.pixelWidth > 0 && !IsFrozenPos(s, c.displayIndex)) {
      // x includes the frozen columns, while scrollX counts from the first scrolled one.
      const int64_t l = c.x - s->layout.frozenWidth;
      if (l < sx) sx = l;
      if (sx + m.W - s->layout.frozenWidth - m.RW < l + c.pixelWidth)
        sx = l + c.pixelWidth + s->layout.frozenWidth + m.RW - m.W;
    }
  }
  SetScroll(s, sx, sy);
}

// Measures in pixels but returns unscaled units, the measure of width, minWidth and maxWidth. The
// column index must be valid.
int64_t BestFitWidth(DataGridState* s, int64_t col, int64_t rowLimit) {
  DataGridColumn& c = s->data.columns[size_t(col)];
  TTF_Font* hfont = vxColumnHeader_GetFont(s->nodes.headerControl);
  if (!hfont) hfont = vxControl_Font(s->nodes.gridNode, nullptr);
  int64_t need =
      vxFont_UTextWidth(hfont, c.header) + 2 * vxColumnHeader_GetPadding(s->nodes.headerControl) + Scale(s, 12);
  if (c.kind == VXDG_COL_CHECK) {
    need = std::max<int64_t>(need, 2 * Scale(s, 6) + Scale(s, 14));
  } else if (c.kind == VXDG_COL_PROGRESS || c.kind == VXDG_COL_SPARKLINE) {
    // Bars and sparklines stretch to their cell and have no width of their own, so the current
    // width is the least that is kept.
    need = std::max(need, c.pixelWidth);
  } else {
    TTF_Font* font = GridFont(s);
    // Six scaled pixels of padding on both sides, as the cell painter uses, plus one for the
    // vertical grid line inside the cell.
    const int64_t extra = 2 * Scale(s, 6) + 1 + (c.kind == VXDG_COL_BUTTON ? Scale(s, 12) : 0);
    auto measure = [&](int64_t row) {
      need = std::max<int64_t>(need, vxFont_UTextWidth(font, DataGrid_DisplayText(s, row, col)) + extra);
    };
    const int64_t limit = std::min(rowLimit, s->data.rowCount);
    for (int64_t r = 0; r < limit; ++r) measure(r);
    const Metrics m = GetMetrics(s);
    const int64_t last = LastVisibleRow(s, m);
    // Adds on-screen rows from display index limit onwards, which keeps the cost bounded on large
    // grids. IsDataRow leaves out the row for new entries.
    for (int64_t d = std::max(FirstScrolledRow(s, m), limit); d <= last; ++d) {
      const int64_t r = ViewToModel(s, d);
      if (IsDataRow(s, r)) measure(r);
    }
  }
  float scale = s->nodes.gridNode->host ? s->nodes.gridNode->host->scale : 1.0f;
  if (scale <= 0) scale = 1;
  // Rounds up so the text still fits after scaling: 101 pixels at scale 1.5 give 68. The tiny
  // subtraction stops floating-point noise from adding a unit to an exact quotient.
  int64_t units = int64_t(std::ceil(double(need) / double(scale) - 1e-9));
  units = std::max(units, c.minWidth);
  if (c.maxWidth > 0) units = std::min(units, c.maxWidth);
  return units;
}

}  // namespace vxdg

using namespace vxdg;

// The rectangle is in body coordinates and isn't clipped, so a partly covered cell returns its
// full bounds, possibly with a negative left. On failure a non-null out holds an empty rectangle.
bool vxDataGrid_GetCellRect(VX_WIDGET* grid, int64_t row, int64_t col, VXRECT* out) {
  if (out) *out = {0, 0, 0, 0};
  DataGridState* s = State(grid);
  if (!s || !out || !ValidColumn(s, col)) return false;
  const DataGridColumn& c = s->data.columns[size_t(col)];
  const int64_t d = ModelToView(s, row);
  if (d < 0 || !c.visible || c.pixelWidth <= 0) return false;
  const Metrics m = GetMetrics(s);
  const int64_t left = ColumnLeft(s, m, col), top = RowTop(s, m, d);
  const bool frozenCol = c.displayIndex < s->layout.frozenColumns;
  const int64_t areaLeft = frozenCol ? m.RW : m.RW + s->layout.frozenWidth;
  const int64_t areaTop = d < m.F ? m.HH + m.FH : m.ScrolledRowsTop();
  // Refuses a cell that lies wholly under the frozen part or outside its band; one visible pixel
  // is enough to pass.
  if (left + c.pixelWidth <= areaLeft || left >= m.W || top + m.RH <= areaTop || top >= m.FooterTop()) return false;
  *out = {int32_t(left), int32_t(top), int32_t(left + c.pixelWidth), int32_t(top + m.RH)};
  return true;
}
