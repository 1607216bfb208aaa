// Painting: the outer node's border and free squares, and the body's cells
// (four passes over frozen and scrolled parts), row headers, footer, filter
// row, header and the frozen and drop lines.
#include <algorithm>
#include <cmath>
#include <string>

#include "base/text.h"
#include "vxControls/vxDataGrid/vxDataGridInternal.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxPaint/vxPaint.h"

namespace vxdg {

namespace {

// Right and bottom are exclusive: callers pass x and x + 1 for a line one pixel wide.
void Fill(VX_PAINT* p, uint32_t color, int64_t l, int64_t t, int64_t r, int64_t b) {
  const VXRECT rc{int32_t(l), int32_t(t), int32_t(r), int32_t(b)};
  vxPaint_SetFillColor(p, color);
  vxPaint_FillRect(p, &rc);
}

// Each call needs a matching vxPaint_PopClip, so functions that use it do their early returns
// before pushing.
void PushClip(VX_PAINT* p, int64_t l, int64_t t, int64_t r, int64_t b) {
  const VXRECT rc{int32_t(l), int32_t(t), int32_t(r), int32_t(b)};
  vxPaint_PushClip(p, &rc);
}

// Calls `cell(col, column, left)` for every shown column that reaches into the
// band from `top` to `bottom`: the scrolled columns first, then the frozen
// ones over them, each part clipped to itself.
template <class CellFn>
void ForEachBandColumn(DataGridState* s, VX_PAINT* p, const Metrics& m, int64_t top, int64_t bottom, CellFn&& cell) {
  for (int part = 0; part < 2; ++part) {
    const bool frozen = part == 1;
    const int64_t l = frozen ? m.RW : m.RW + s->layout.frozenWidth, r = frozen ? m.RW + s->layout.frozenWidth : m.W;
    // An empty part is skipped before its clip is pushed, which keeps pushes and pops in balance.
    if (r <= l) continue;
    PushClip(p, l, top, r, bottom);
    for (size_t pos = 0; pos < s->data.displayOrder.size(); ++pos) {
      if ((int64_t(pos) < s->layout.frozenColumns) != frozen) continue;
      const int64_t col = s->data.displayOrder[pos];
      const DataGridColumn& c = s->data.columns[size_t(col)];
      if (c.pixelWidth <= 0) continue;
      const int64_t left = ColumnLeft(s, m, col);
      // Left edges don't decrease in display order within one part, so the columns after this one
      // lie beyond the right edge too.
      if (left >= r) break;
      if (left + c.pixelWidth <= l) continue;
      cell(col, c, left);
    }
    vxPaint_PopClip(p);
  }
}

// One column's text in the filter row or the footer, with its grid line.
void PaintBandCell(DataGridState* s, VX_PAINT* p, const DataGridColumn& c, int64_t left, int64_t top, int64_t bottom,
                   std::u16string_view text, uint32_t color, int32_t align) {
  if (!text.empty()) {
    const VXRECT tr{int32_t(left + Scale(s, 6)), int32_t(top), int32_t(left + c.pixelWidth - Scale(s, 6)),
                    int32_t(bottom)};
    vxPaint_SetFont(p, GridFont(s));
    vxPaint_SetTextColor(p, color);
    vxPaint_DrawText(p, text, &tr, align | VX_TEXT_VCENTER | VX_TEXT_ELLIPSIS);
  }
  // The line takes the column's own last pixel, the same one PaintCells uses, so the lines of the
  // bands and the body meet. It is drawn for a cell without text as well.
  if (s->look.gridLines & VXDG_GRID_VERT)
    Fill(p, s->colors.GridLineColor, left + c.pixelWidth - 1, top, left + c.pixelWidth, bottom);
}

// An alignment above 2, which a formatting callback could set, falls back to left. The parameter
// is unsigned, so a negative number turns into a large one and falls back too.
int32_t TextFlags(uint32_t align) { return int32_t(align > 2 ? 0 : align) | VX_TEXT_ELLIPSIS | VX_TEXT_VCENTER; }

// With `bodyFilled` the body under the cell holds BackColor and nothing
// else: a cell of that colour needs no fill of its own (fills dominate
// software rendering).
void DefaultCellPaintImpl(DataGridState* s, VXDATAGRID_CELLPAINTINFO* info, bool bodyFilled) {
  // Paints from the info record rather than from the grid's state where it can, so colours, text
  // and alignment changed by the callbacks take effect.
  VX_PAINT* p = info->painter;
  const VXRECT R{info->left, info->top, info->right, info->bottom};
  const int32_t six = Scale(s, 6);
  // The text rectangle is inset at the sides only; vertical centring is left to the draw flags.
  VXRECT T{R.left + six, R.top, R.right - six, R.bottom};
  if (!bodyFilled || info->backColor != s->colors.BackColor) {
    vxPaint_SetFillColor(p, info->backColor);
    vxPaint_FillRect(p, &R);
  }
  vxPaint_SetFont(p, GridFont(s));
  const DataGridColumn& c = s->data.columns[size_t(info->col)];
  switch (info->kind) {
    case VXDG_COL_CHECK: {
      // Works on a copy because ConvertValue changes its argument, and info->value has to keep the
      // cell's original value. A missing or inconvertible value shows as unchecked.
      VXDG_VALUE v = info->value ? *info->value : VXDG_VALUE{};
      const bool checked = ConvertValue(v, kKindBool) && v.kind == kKindBool && v.b;
      // The box is 14 scaled pixels but shrinks with the row, keeping 3 free above and below: at
      // scale 1 a row of 16 gives a box of 10. Under 4 pixels no box is drawn.
      const int32_t side = std::min<int32_t>(R.bottom - R.top - 2 * Scale(s, 3), Scale(s, 14));
      if (side < 4) break;
      int32_t cx = (R.left + R.right) / 2;
      if (info->alignment == 0) cx = R.left + six + side / 2;
      else if (info->alignment == 2) cx = R.right - six - side / 2;
      const int32_t cy = (R.top + R.bottom) / 2;
      // The far edges are the near ones plus side, not the centre plus half, so an odd size
      // survives the integer division: 13 runs from cx - 6 to cx + 7.
      const VXRECT box{cx - side / 2, cy - side / 2, cx - side / 2 + side, cy - side / 2 + side};
      if (checked) {
        vxPaint_SetFillColor(p, s->colors.AccentColor);
        vxPaint_FillRoundRect(p, &box, Scale(s, 5));
        // The tick's corners are percentages of the box, so it grows with it. For a side of 14
        // they are (3, 7), (5, 10) and (10, 4) from the box's top left.
        const VXPOINT pts[3] = {{box.left + side * 22 / 100, box.top + side * 52 / 100},
                                {box.left + side * 42 / 100, box.top + side * 72 / 100},
                                {box.left + side * 78 / 100, box.top + side * 30 / 100}};
        vxPaint_SetLineColor(p, 0xFFFFFFFF);
        vxPaint_Polyline(p, pts, 3, Scale(s, 2));
      } else {
        vxPaint_SetLineColor(p, info->foreColor);
        vxPaint_FrameRoundRect(p, &box, Scale(s, 5), Scale(s, 1));
      }
      break;
    }
    case VXDG_COL_BUTTON: {
      VXRECT b = R;
      // A negative amount shrinks the rectangle, leaving the cell's background visible around the
      // button.
      vxRect_Inflate(&b, -Scale(s, 3), -Scale(s, 3));
      vxPaint_SetFillColor(p, s->colors.ButtonBackColor);
      vxPaint_FillRoundRect(p, &b, Scale(s, 6));
      vxPaint_SetTextColor(p, s->colors.ButtonForeColor);
      vxPaint_DrawText(p, info->text, &T, VX_TEXT_CENTER | VX_TEXT_ELLIPSIS | VX_TEXT_VCENTER);
      break;
    }
    case VXDG_COL_LINK: {
      // On a focused selection the link colour gives way to the foreground colour, which
      // PaintCells has by then set to the selection's own text colour.
      const uint32_t color = (info->selected && info->gridFocused) ? info->foreColor : s->colors.LinkColor;
      vxPaint_SetTextColor(p, color);
      vxPaint_DrawText(p, info->text, &T, TextFlags(info->alignment));
      TTF_Font* f = GridFont(s);
      if (f && !info->text.empty()) {
        // The underline is drawn by hand and has to follow the text: it is capped at the cell's
        // inner width for text cut off with an ellipsis, and its start follows the same alignment.
        const int32_t w = std::min<int32_t>(vxFont_UTextWidth(f, info->text), T.right - T.left);
        int32_t x = T.left;
        if (info->alignment == 1) x = T.left + (T.right - T.left - w) / 2;
        else if (info->alignment == 2) x = T.right - w;
        // Half the font's height below the cell's middle, which is the lower edge of vertically
        // centred text.
        const int32_t y = (R.top + R.bottom) / 2 + vxFont_Height(f) / 2;
        Fill(p, color, x, y, x + w, y + Scale(s, 1));
      }
      break;
    }
    case VXDG_COL_PROGRESS: {
      VXDG_VALUE v = info->value ? *info->value : VXDG_VALUE{};
      double x = 0;
      // The comparison of v.f with itself fails only for NaN, which would pass through std::clamp
      // unchanged. NaN and values that don't convert leave x at 0, so just the empty track is
      // painted.
      if (ConvertValue(v, kKindNumber) && v.kind == kKindNumber && v.f == v.f) x = std::clamp(v.f, 0.0, 100.0);
      const int32_t h = Scale(s, 6);
      const int32_t top = (R.top + R.bottom) / 2 - h / 2;
      const VXRECT track{R.left + six, top, R.right - six, top + h};
      if (track.right <= track.left) break;
      vxPaint_SetFillColor(p, s->colors.GridLineColor);
      vxPaint_FillRoundRect(p, &track, h);
      // On a track of 88 pixels a value of 50 gives a bar of 44. A value so small that it rounds
      // to 0 pixels draws no bar.
      const int32_t w = int32_t(std::lround(double(track.right - track.left) * x / 100.0));
      if (w > 0) {
        const VXRECT bar{track.left, track.top, track.left + w, track.bottom};
        vxPaint_SetFillColor(p, s->colors.AccentColor);
        vxPaint_FillRoundRect(p, &bar, h);
      }
      break;
    }
    case VXDG_COL_SPARKLINE: {
      const std::u16string data = info->value ? ValueText(*info->value) : std::u16string();
      std::vector<double> values;
      std::vector<uint8_t> present;
      // A cell with no usable numbers keeps just its background.
      if (vxSparkline_ParseData(data, &values, &present) <= 0) break;
      const VXTHEME_COLORS theme = vxWidget_ControlTheme(s->nodes.gridNode);
      VXSPARK_COLORS colors = vxSparkline_ThemeColors(&theme);
      colors.BackColor = info->backColor;
      // Line and text take the cell's foreground colour so that they stay readable on the
      // selection colour.
      if (info->selected) colors.LineColor = colors.TextColor = info->foreColor;
      // A copy, because the pointers set below refer to local vectors and colours that end with
      // this case; they must not be left behind in the column's own settings.
      VXSPARK_SPEC spec = c.spark;
      spec.Values = values.data();
      spec.Present = present.data();
      spec.Count = int32_t(values.size());
      spec.Colors = &colors;
      spec.Scale = s->nodes.gridNode->host ? s->nodes.gridNode->host->scale : 1.0f;
      if (!spec.Font) spec.Font = GridFont(s);
      vxSparkline_DrawSpec(p, &T, &spec);
      break;
    }
    default:
      vxPaint_SetTextColor(p, info->foreColor);
      vxPaint_DrawText(p, info->text, &T, TextFlags(info->alignment));
      break;
  }
}

// One of the four parts the body is split into by the frozen rows and columns. The row range
// includes both ends and is empty when firstRow is greater than lastRow; the clip keeps
// half-scrolled cells from spilling into a neighbouring part.
struct Pass {
  int64_t firstRow, lastRow;   // display rows
  int64_t clipL, clipT, clipR, clipB;
  bool frozenCols;
};

// Paints in layers: cell contents, then horizontal and vertical grid lines, then the frame of the
// current cell. The order matters, because cell fills cover their whole rectangle and would wipe
// out lines drawn earlier.
void PaintCells(DataGridState* s, VX_PAINT* p, const Metrics& m, const Pass& pass, bool focused) {
  if (pass.firstRow > pass.lastRow || pass.clipR <= pass.clipL || pass.clipB <= pass.clipT) return;
  PushClip(p, pass.clipL, pass.clipT, pass.clipR, pass.clipB);
  vxPaint_SetFont(p, GridFont(s));
  // Grows to the right edge of the last column painted, so the horizontal lines end with the
  // columns and don't run on into the empty space beside them.
  int64_t lastRight = pass.clipL;
  const int64_t newRowModel = s->data.rowCount;
  const bool newRow = NewRowAvailable(s);
  for (int64_t d = pass.firstRow; d <= pass.lastRow; ++d) {
    const int64_t row = ViewToModel(s, d);
    const int64_t top = RowTop(s, m, d);
    uint32_t rowColor = s->colors.BackColor;
    // The row >= 0 test keeps a negative index from matching a negative hotRow.
    const bool hot = row >= 0 && row == s->pointer.hotRow;
    // Striping goes by display index, so it stays regular after sorting or filtering. The hot
    // colour takes precedence over it.
    if (hot) rowColor = s->colors.HotBackColor;
    else if (s->look.alternateRows && (d % 2) == 1) rowColor = s->colors.AltBackColor;
    for (size_t pos = 0; pos < s->data.displayOrder.size(); ++pos) {
      if ((int64_t(pos) < s->layout.frozenColumns) != pass.frozenCols) continue;
      const int64_t col = s->data.displayOrder[pos];
      DataGridColumn& c = s->data.columns[size_t(col)];
      if (c.pixelWidth <= 0) continue;
      const int64_t left = ColumnLeft(s, m, col);
      if (left >= pass.clipR) break;
      if (left + c.pixelWidth <= pass.clipL) continue;
      lastRight = std::max(lastRight, left + c.pixelWidth);
      const bool selected = IsCellSelected(s, row, col);
      const uint32_t selBack = focused ? s->colors.SelBackColor : s->colors.SelBackInactive;
      // The row for new entries has index rowCount and no data behind it. It gets a plain fill and
      // must skip the value lookup and the callbacks below.
      if (newRow && row == newRowModel) {
        Fill(p, selected ? selBack : rowColor, left, top, left + c.pixelWidth, top + m.RH);
        continue;
      }
      VXDG_VALUE value = GetCellValue(s, row, col);
      // Holds the defaults a formatting callback starts from: the row's colour, the normal text
      // colour and the column's effective alignment.
      VXDATAGRID_FORMATINFO fi{s->nodes.gridNode, row, col, &value, {}, s->colors.ForeColor, rowColor,
                               uint32_t(EffectiveAlign(c))};
      VXDG_VALUE shown = value;
      fi.text = DisplayTextOfValue(s, row, col, shown, false);
      // Has to run before the paint record is filled, since the text, colours and alignment are
      // copied over from fi afterwards.
      if (s->events.onCellFormatting) s->events.onCellFormatting(&fi);
      VXDATAGRID_CELLPAINTINFO ci{};
      ci.hGrid = s->nodes.gridNode;
      ci.row = row;
      ci.col = col;
      ci.kind = uint32_t(c.kind);
      ci.painter = p;
      ci.left = int32_t(left);
      ci.top = int32_t(top);
      ci.right = int32_t(left + c.pixelWidth);
      ci.bottom = int32_t(top + m.RH);
      // Points to a local variable, so a paint callback may use it only during the call.
      ci.value = &value;
      ci.text = fi.text;
      ci.foreColor = fi.foreColor;
      ci.backColor = fi.backColor;
      ci.alignment = fi.alignment;
      ci.alternateRow = s->look.alternateRows && (d % 2) == 1;
      ci.hotRow = hot;
      ci.selected = selected;
      ci.currentCell = row == s->sel.currentRow && col == s->sel.currentColumn;
      ci.gridFocused = focused;
      // Applied after formatting, so the selection's background replaces one set by the callback.
      // Without focus the callback's text colour is kept.
      if (selected) {
        ci.backColor = selBack;
        if (focused) ci.foreColor = s->colors.SelForeColor;
      }
      // With no paint callback the body still holds the fill made by PaintBody, and a matching
      // background can be skipped. Once a callback has run it may have drawn something even if it
      // returns false, so the default painting then fills the cell in full.
      if (!s->events.onCellPaint) DefaultCellPaintImpl(s, &ci, true);
      else if (!s->events.onCellPaint(&ci)) DefaultCellPaintImpl(s, &ci, false);
    }
  }
  // The vertical lines end at the last row of the pass, leaving the space below the rows without
  // lines.
  const int64_t passBottom = RowTop(s, m, pass.lastRow) + m.RH;
  if (s->look.gridLines & VXDG_GRID_HORZ)
    for (int64_t d = pass.firstRow; d <= pass.lastRow; ++d) {
      // A row's line takes its own last pixel, so it adds nothing to the row height.
      const int64_t y = RowTop(s, m, d) + m.RH - 1;
      Fill(p, s->colors.GridLineColor, pass.clipL, y, lastRight, y + 1);
    }
  if (s->look.gridLines & VXDG_GRID_VERT)
    for (size_t pos = 0; pos < s->data.displayOrder.size(); ++pos) {
      if ((int64_t(pos) < s->layout.frozenColumns) != pass.frozenCols) continue;
      const int64_t col = s->data.displayOrder[pos];
      const DataGridColumn& c = s->data.columns[size_t(col)];
      if (c.pixelWidth <= 0) continue;
      const int64_t x = ColumnLeft(s, m, col) + c.pixelWidth - 1;
      if (x >= pass.clipR) break;
      Fill(p, s->colors.GridLineColor, x, pass.clipT, x + 1, passBottom);
    }
  // Each of the four passes makes this check, but the row range and the frozen test let only the
  // one that holds the current cell draw its frame. It comes last so that the grid lines don't cut
  // through it.
  if (focused && IsDataRow(s, s->sel.currentRow) && ValidColumn(s, s->sel.currentColumn)) {
    const DataGridColumn& c = s->data.columns[size_t(s->sel.currentColumn)];
    const int64_t d = ModelToView(s, s->sel.currentRow);
    if (d >= pass.firstRow && d <= pass.lastRow && c.visible && c.pixelWidth > 0 &&
        (c.displayIndex < s->layout.frozenColumns) == pass.frozenCols) {
      const int64_t left = ColumnLeft(s, m, s->sel.currentColumn), top = RowTop(s, m, d);
      const VXRECT r{int32_t(left), int32_t(top), int32_t(left + c.pixelWidth), int32_t(top + m.RH)};
      vxPaint_SetLineColor(p, s->colors.CurrentBorder);
      vxPaint_FrameRoundRect(p, &r, 0, Scale(s, 2));
    }
  }
  vxPaint_PopClip(p);
}

// Runs once for the scrolled rows and once for the frozen ones, with a and b as the upper and
// lower edge of the band. The clip stops a half-scrolled row from covering the frozen rows or the
// footer.
void PaintRowHeaders(DataGridState* s, VX_PAINT* p, const Metrics& m, int64_t first, int64_t last, int64_t a,
                     int64_t b, bool focused) {
  if (first > last || b <= a) return;
  PushClip(p, 0, a, m.RW, b);
  Fill(p, s->colors.RowHeaderBackColor, 0, a, m.RW, b);
  for (int64_t d = first; d <= last; ++d) {
    const int64_t row = ViewToModel(s, d);
    const int64_t top = RowTop(s, m, d);
    // The strip is highlighted only when everything or the whole row is selected; single selected
    // cells don't change it.
    bool inRange = s->sel.selection.all != 0;
    for (const RowRange& r : s->sel.selection.rowRanges)
      if (row >= r.first && row <= r.last) inRange = true;
    if (inRange) Fill(p, focused ? s->colors.SelBackColor : s->colors.SelBackInactive, 0, top, m.RW, top + m.RH);
    const int32_t cx = int32_t(m.RW / 2), cy = int32_t(top + m.RH / 2);
    // A row shows at most one mark. A row with a pending edit comes first, then the row for new
    // entries, then the current row, so a current row being edited shows the pencil and not the
    // arrow.
    if (row == s->edit.pendingRow && row >= 0) {
      const int32_t f = Scale(s, 5);
      vxPaint_SetLineColor(p, s->colors.RowHeaderForeColor);
      // A rising diagonal stroke; the small square below fills its lower left end to form the
      // pencil's tip.
      vxPaint_Line(p, Scale(s, 2), cx - f, cy + f, cx + f, cy - f);
      Fill(p, s->colors.RowHeaderForeColor, cx - f - 1, cy + f - 1, cx - f + Scale(s, 2), cy + f + 1);
    } else if (NewRowAvailable(s) && row == s->data.rowCount) {
      const VXRECT r{0, int32_t(top), int32_t(m.RW), int32_t(top + m.RH)};
      vxPaint_SetFont(p, GridFont(s));
      vxPaint_SetTextColor(p, s->colors.RowHeaderForeColor);
      vxPaint_DrawText(p, u"*", &r, VX_TEXT_CENTER | VX_TEXT_VCENTER);
    } else if (row == s->sel.currentRow && row >= 0) {
      const int32_t q = Scale(s, 4);
      // A triangle pointing right: two corners lie q above and below the middle, the third q to
      // the right of it.
      const VXPOINT pts[3] = {{cx - q / 2, cy - q}, {cx - q / 2, cy + q}, {cx + q, cy}};
      vxPaint_SetFillColor(p, s->colors.RowHeaderForeColor);
      vxPaint_FillPolygon(p, pts, 3, 0);
    }
    // Drawn whatever the grid line setting is, as is the edge on the right of the strip.
    Fill(p, s->colors.GridLineColor, 0, top + m.RH - 1, m.RW, top + m.RH);
  }
  Fill(p, s->colors.GridLineColor, m.RW - 1, a, m.RW, b);
  vxPaint_PopClip(p);
}

void PaintFilterRow(DataGridState* s, VX_PAINT* p, const Metrics& m) {
  // Runs first because the filter texts and invalid flags are indexed by column below without a
  // bounds check.
  SizeFilters(s);
  const int64_t top = m.HH, bottom = m.HH + m.FH;
  Fill(p, s->colors.FilterBackColor, 0, top, m.W, bottom);
  ForEachBandColumn(s, p, m, top, bottom, [&](int64_t col, const DataGridColumn& c, int64_t left) {
    // The stored text of filterColumn is left out, so it can't show through behind an editor
    // placed there; the cell's grid line is still drawn.
    const bool shown = col != s->view.filterColumn;
    PaintBandCell(s, p, c, left, top, bottom, shown ? std::u16string_view(s->view.filterTexts[size_t(col)]) : u"",
                  s->view.filterInvalid[size_t(col)] ? s->colors.ErrorColor : s->colors.ForeColor, VX_TEXT_LEFT);
  });
  Fill(p, s->colors.GridLineColor, 0, bottom - 1, m.W, bottom);
}

void PaintFooter(DataGridState* s, VX_PAINT* p, const Metrics& m) {
  // Runs before the texts are read, so the footer shows the summaries as of this paint.
  ComputeSummaries(s);
  const int64_t top = m.FooterTop(), bottom = m.H;
  Fill(p, s->colors.FooterBackColor, 0, top, m.W, bottom);
  ForEachBandColumn(s, p, m, top, bottom, [&](int64_t col, const DataGridColumn& c, int64_t left) {
    // A column without a summary, or one beyond the end of summaryTexts, gets an empty cell that
    // still has its grid line.
    const bool shown =
        c.summary >= VXDG_SUM_SUM && c.summary <= VXDG_SUM_MAX && size_t(col) < s->view.summaryTexts.size();
    // Uses the alignment of the column's cells, so a total lines up with the numbers above it.
    PaintBandCell(s, p, c, left, top, bottom, shown ? std::u16string_view(s->view.summaryTexts[size_t(col)]) : u"",
                  s->colors.FooterForeColor, EffectiveAlign(c));
  });
  Fill(p, s->colors.GridLineColor, 0, top, m.W, top + 1);
}

// Returns 0 for an unsorted column, 1 for ascending and 2 for descending. The priority is the
// key's place counted from 1: a column that is the second sort key gets 2, an unsorted one 0.
int32_t SortStateOf(const DataGridState* s, int64_t col, int64_t* priority) {
  for (size_t k = 0; k < s->view.sortKeys.size(); ++k)
    if (s->view.sortKeys[k].column == col) {
      *priority = int64_t(k) + 1;
      return s->view.sortKeys[k].descending ? 2 : 1;
    }
  *priority = 0;
  return 0;
}

void PaintHeader(DataGridState* s, VX_PAINT* p, const Metrics& m) {
  VXCOLUMNHEADER_COLORS hc{};
  vxColumnHeader_GetColors(s->nodes.headerControl, &hc);
  Fill(p, hc.BackColor, 0, 0, m.W, m.HH);
  // This font serves the priority numbers; without a font of its own the header uses the one of
  // the grid.
  TTF_Font* hfont = vxColumnHeader_GetFont(s->nodes.headerControl);
  if (!hfont) hfont = vxControl_Font(s->nodes.gridNode, nullptr);
  // While a drag is under way no header or divider is shown as hot, so the pointer passing over
  // other columns doesn't light them up.
  const bool gesture = s->pointer.dragState != kDragNone;
  ForEachBandColumn(s, p, m, 0, m.HH, [&](int64_t col, const DataGridColumn& c, int64_t left) {
    int64_t priority = 0;
    VXCOLUMNHEADER_PAINTINFO info{};
    info.hHeader = s->nodes.headerControl;
    info.Index = col;
    info.Painter = p;
    info.Rect = {int32_t(left), 0, int32_t(left + c.pixelWidth), int32_t(m.HH)};
    info.Text = c.header;
    info.SortMark = SortStateOf(s, col, &priority);
    info.Hot = !gesture && s->pointer.hotHeaderColumn == col;
    // The column stays pressed from the moment the button goes down on it through the whole move.
    info.Pressed =
        (s->pointer.dragState == kDragHeader || s->pointer.dragState == kDragMove) && s->pointer.dragColumn == col;
    info.DividerHot = !gesture && s->pointer.hotGripColumn == col;
    info.Resizing = s->pointer.dragState == kDragResize && s->pointer.dragColumn == col;
    // A callback replaces the default painting completely; the priority number below is added on
    // top in both cases.
    if (s->events.onHeaderPaint) s->events.onHeaderPaint(&info);
    else vxColumnHeader_PaintColumnDefault(&info);
    // With a single sort key the number would say nothing, so it appears from two keys on.
    if (info.SortMark && s->view.sortKeys.size() >= 2) {
      VXRECT nr = info.Rect;
      // Moves the right edge in to keep the number clear of the sort mark: at scale 1 with a
      // padding of 8 it ends 20 pixels before the column's right edge.
      nr.right -= int32_t(3 * Scale(s, 4) + vxColumnHeader_GetPadding(s->nodes.headerControl));
      vxPaint_SetFont(p, hfont);
      vxPaint_SetTextColor(p, hc.SortMarkColor);
      vxPaint_DrawText(p, vx::U16(std::to_string(priority)), &nr, VX_TEXT_RIGHT | VX_TEXT_VCENTER);
    }
  });
  // Drawn after the columns, which would otherwise paint over the last pixel row of the header.
  Fill(p, hc.DividerColor, 0, m.HH - 1, m.W, m.HH);
  if (s->layout.showRowHeaders) Fill(p, hc.DividerColor, m.RW - 1, 0, m.RW, m.HH);
}

}  // namespace

// Works in the outer node's coordinates, where the body starts at (b, b), hence the added border
// width. It covers just the places neither the body nor a scroll bar fills. The bar width uses the
// same expression as GetMetrics, so the squares match the bounds set by Arrange.
void PaintGrid(DataGridState* s, VX_PAINT* p) {
  const int64_t b = s->look.borderWidth, w = std::max<int64_t>(1, Scale(s, s->layout.scrollBarWidth));
  const Metrics m = GetMetrics(s);
  // Arrange starts the vertical bar below the header, so the header's colour is continued over the
  // gap above the bar.
  if (s->layout.vBarShown && s->layout.showHeader) {
    VXCOLUMNHEADER_COLORS hc{};
    vxColumnHeader_GetColors(s->nodes.headerControl, &hc);
    Fill(p, hc.BackColor, m.W + b, b, m.W + b + w, b + m.HH);
  }
  // The horizontal bar starts after the frozen columns; this fills the strip to its left, up to
  // the same limit that Arrange uses.
  if (s->layout.hBarShown)
    Fill(p, s->colors.BackColor, b, m.H + b, b + std::min(m.RW + s->layout.frozenWidth, m.W), m.H + b + w);
  // With both bars shown, the square where they would meet belongs to neither.
  if (s->layout.vBarShown && s->layout.hBarShown)
    Fill(p, s->colors.BackColor, m.W + b, m.H + b, m.W + b + w, m.H + b + w);
  if (b >= 1) {
    const VXRECT r{0, 0, s->nodes.gridNode->width, s->nodes.gridNode->height};
    vxPaint_SetLineColor(p, s->colors.BorderColor);
    vxPaint_FrameRoundRect(p, &r, 0, int32_t(b));
  }
}

// Paints from back to front: cells, row headers, footer, filter row, header, and finally the lines
// that cross all of them. It changes no scroll offset or column width, so the layout must be
// current beforehand.
void PaintBody(DataGridState* s, VX_PAINT* p) {
  const Metrics m = GetMetrics(s);
  const bool focused = FocusWithin(s->nodes.gridNode);
  // More than a backdrop: DefaultCellPaintImpl skips the fill of cells in this colour on the
  // strength of it.
  Fill(p, s->colors.BackColor, 0, 0, m.W, m.H);
  const int64_t scrolledTop = m.ScrolledRowsTop(), footerTop = m.FooterTop();
  const int64_t firstScrolled = FirstScrolledRow(s, m), lastVisible = LastVisibleRow(s, m);
  const int64_t frozenRight = m.RW + s->layout.frozenWidth;
  // In a low body the frozen rows may reach past the footer's top, so they are cut off there.
  const int64_t frozenRowsBottom = std::min(scrolledTop, footerTop);
  // The clips of the four parts don't overlap, and a part without rows or room returns at once
  // from PaintCells. The row ranges include both ends: with no frozen rows the last two run from 0
  // to -1.
  const Pass passes[4] = {
      {firstScrolled, lastVisible, frozenRight, scrolledTop, m.W, footerTop, false},
      {firstScrolled, lastVisible, m.RW, scrolledTop, std::min(frozenRight, m.W), footerTop, true},
      {0, m.F - 1, frozenRight, m.HH + m.FH, m.W, frozenRowsBottom, false},
      {0, m.F - 1, m.RW, m.HH + m.FH, std::min(frozenRight, m.W), frozenRowsBottom, true},
  };
  for (const Pass& pass : passes) PaintCells(s, p, m, pass, focused);
  if (s->layout.showRowHeaders) {
    PaintRowHeaders(s, p, m, firstScrolled, lastVisible, scrolledTop, footerTop, focused);
    PaintRowHeaders(s, p, m, 0, m.F - 1, m.HH + m.FH, frozenRowsBottom, focused);
  }
  if (s->layout.showFooter) PaintFooter(s, p, m);
  if (s->layout.showFilterRow) PaintFilterRow(s, p, m);
  if (s->layout.showHeader) PaintHeader(s, p, m);
  const int32_t two = Scale(s, 2);
  // No line is drawn when the frozen columns are all hidden or fill the whole width, as there is
  // nothing to separate then.
  if (s->layout.frozenColumns > 0 && s->layout.frozenWidth > 0 && frozenRight < m.W)
    Fill(p, s->colors.FrozenLineColor, frozenRight - two / 2, 0, frozenRight - two / 2 + two, m.H);
  // The line straddles the boundary: at a width of 2 it covers one pixel on both sides.
  if (m.F > 0 && scrolledTop < footerTop)
    Fill(p, s->colors.FrozenLineColor, 0, scrolledTop - two / 2, m.W, scrolledTop - two / 2 + two);
  // Shown only during a column move with a valid target. ColumnLeftAtPos also handles the position
  // after the last column, so the mark can stand at the right end.
  if (s->pointer.dragState == kDragMove && s->pointer.dropPosition >= 0) {
    const int64_t x = ColumnLeftAtPos(s, m, s->pointer.dropPosition);
    Fill(p, s->colors.DropMarkColor, x - two / 2, 0, x - two / 2 + two, m.H);
  }
}

}  // namespace vxdg
