// Chart painting: background, grid and axis lines, the data of the cartesian
// kinds, axis and category labels, legend, titles, and the paint hook.
#include <algorithm>
#include <cmath>
#include <vector>

#include "vxControls/vxChart/vxChartInternal.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxPaint/vxPaintShapes.h"

namespace {

// Same formula as the slot centre in CategoryLayout, so vertical grid lines and category labels
// line up with the laid out points. A change to one has to be made in both.
int32_t Cx(const VXCHART_STATE* s, int32_t i) { return s->PlotRect.left + vxChart_Near((i + 0.5) * s->SlotSize); }

int32_t Sign(int32_t v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// Shape 1 is an ellipse, 2 a square, 3 a diamond and 4 a triangle pointing up; other values, 0
// among them, draw nothing. The extra pixel on the right and bottom centres the box on the point:
// size 7 gives a = 3 and a box 7 wide.
void Marker(VX_PAINT* p, int32_t shape, int32_t x, int32_t y, int32_t size, uint32_t colour) {
  const int32_t a = std::max(1, size / 2);
  const VXRECT r{x - a, y - a, x + a + 1, y + a + 1};
  vxPaint_SetFillColor(p, colour);
  if (shape == 1) {
    vxPaint_FillEllipse(p, &r, 0);
  } else if (shape == 2) {
    vxPaint_FillRect(p, &r);
  } else if (shape == 3) {
    const VXPOINT d[4] = {{x, y - a}, {x + a, y}, {x, y + a}, {x - a, y}};
    vxPaint_FillPolygon(p, d, 4, 0);
  } else if (shape == 4) {
    const VXPOINT t[3] = {{x, y - a}, {x + a, y + a}, {x - a, y + a}};
    vxPaint_FillPolygon(p, t, 3, 0);
  }
}

// Keeps count and order, so entry i is point i. vxChart_FillBetween pairs two curves by index and
// depends on that.
std::vector<VXPOINT> Anchors(const VXCHART_SERIES& se) {
  std::vector<VXPOINT> pts;
  pts.reserve(se.Points.size());
  for (const VXCHART_POINT& p : se.Points) pts.push_back({p.AnchorX, p.AnchorY});
  return pts;
}

// Walks the series' own points rather than a thinned line, so a dense series still gets a marker
// for each point, in that point's colour.
void Markers(VXCHART_STATE* s, VX_PAINT* p, int32_t i, int32_t shape) {
  const VXCHART_SERIES& se = s->Series[static_cast<size_t>(i)];
  for (size_t j = 0; j < se.Points.size(); ++j)
    Marker(p, shape, se.Points[j].AnchorX, se.Points[j].AnchorY, se.MarkerSize,
           vxChart_PointColor(s, i, static_cast<int32_t>(j)));
}

// A series far denser than the plot's pixel columns draws the same line from
// at most four points per column: where it enters, its lowest and highest
// points and where it leaves, in their order. Everything else lies on the
// vertical stroke between them, and the stroke costs per point.
std::vector<VXPOINT> ThinColumns(const std::vector<VXPOINT>& pts) {
  std::vector<VXPOINT> out;
  out.reserve(pts.size());
  for (size_t i = 0; i < pts.size();) {
    // The run i to j shares one pixel column. The strict comparisons keep the first of several
    // equal extremes.
    size_t j = i, lo = i, hi = i;
    while (j + 1 < pts.size() && pts[j + 1].x == pts[i].x) {
      ++j;
      if (pts[j].y < pts[lo].y) lo = j;
      if (pts[j].y > pts[hi].y) hi = j;
    }
    // The four indexes are in ascending order, so a repeat is always next to its twin and one
    // comparison drops it. Heights 5, 9, 2, 7 keep all four points; heights 5, 6, 7 give 0, 0, 2,
    // 2 and keep the first and last.
    size_t keep[4] = {i, std::min(lo, hi), std::max(lo, hi), j};
    for (size_t k = 0; k < 4; ++k)
      if (k == 0 || keep[k] != keep[k - 1]) {
        const VXPOINT& q = pts[keep[k]];
        // Different points can fall on the same pixel, and this leaves out a point equal to the
        // one before it. A column whose points all share one height shrinks to a single point.
        if (out.empty() || out.back().x != q.x || out.back().y != q.y) out.push_back(q);
      }
    i = j + 1;
  }
  return out;
}

void Line(VXCHART_STATE* s, VX_PAINT* p, int32_t i) {
  const VXCHART_SERIES& se = s->Series[static_cast<size_t>(i)];
  if (se.Points.empty()) return;
  const std::vector<VXPOINT> all = Anchors(se);
  // Smooth curves pass through every point; only straight lines are thinned.
  const std::vector<VXPOINT> pts = se.Smooth ? all : ThinColumns(all);
  vxPaint_SetLineColor(p, vxChart_SeriesColor(s, i));
  // A dash style outside 1 to 3 is drawn solid.
  vxPaint_SetDash(p, se.DashStyle >= 1 && se.DashStyle <= 3 ? se.DashStyle : 0);
  const int32_t n = static_cast<int32_t>(pts.size());
  if (se.Smooth) {
    vxPaint_SmoothPolyline(p, pts.data(), n, se.LineWidth, 0.5f);
  } else if (pts.size() < all.size() && se.LineWidth > 0) {
    // A thinned line has its points a pixel or less apart: a disc at every
    // joint would add nothing to see and cost more than the line itself.
    std::vector<VXPOINTF> f(pts.size());
    // Half a pixel moves each whole coordinate to the centre of its pixel for the stroke in
    // floating point.
    for (size_t k = 0; k < pts.size(); ++k) f[k] = {pts[k].x + 0.5f, pts[k].y + 0.5f};
    vxPaint_StrokePolylineF(p, f.data(), n, static_cast<float>(se.LineWidth), false, false);
  } else {
    vxPaint_Polyline(p, pts.data(), n, se.LineWidth);
  }
  // The dash is painter state that outlives this call, so it is put back to solid before the next
  // strokes.
  vxPaint_SetDash(p, 0);
  if (se.MarkerShape != 0) Markers(s, p, i, se.MarkerShape);
}

// Bounds without width or height are passed over, so a column whose value lies on the baseline
// leaves no mark.
void Rects(VXCHART_STATE* s, VX_PAINT* p, int32_t i) {
  const VXCHART_SERIES& se = s->Series[static_cast<size_t>(i)];
  for (size_t j = 0; j < se.Points.size(); ++j) {
    const VXRECT& b = se.Points[j].Bounds;
    if (b.top >= b.bottom || b.left >= b.right) continue;
    vxPaint_SetFillColor(p, vxChart_PointColor(s, i, static_cast<int32_t>(j)));
    vxPaint_FillRect(p, &b);
  }
}

// Fills between the anchors and the base points that the layout stored for area series. One point
// encloses no area, so at least two are needed. Without Filled the series colour is used at alpha
// 140.
void AreaFill(VXCHART_STATE* s, VX_PAINT* p, int32_t i) {
  const VXCHART_SERIES& se = s->Series[static_cast<size_t>(i)];
  if (se.Points.size() < 2) return;
  std::vector<VXPOINT> lower;
  for (const VXCHART_POINT& pt : se.Points) lower.push_back({pt.BaseX, pt.BaseY});
  const std::vector<VXPOINT> upper = Anchors(se);
  vxPaint_SetFillColor(p, se.Filled ? vxColor_WithAlpha(se.FillColor, static_cast<uint32_t>(std::clamp(se.FillAlpha, 0, 255)))
                                    : vxColor_WithAlpha(vxChart_SeriesColor(s, i), 140));
  vxChart_FillBetween(p, upper.data(), static_cast<int32_t>(upper.size()), lower.data(), static_cast<int32_t>(lower.size()),
                      nullptr);
}

// Kept apart from AreaFill so that the callers can fill every area before the first outline; a
// translucent fill would otherwise tint the lines of earlier series. A line width of 0 drops the
// line but not the markers.
void AreaOutline(VXCHART_STATE* s, VX_PAINT* p, int32_t i) {
  const VXCHART_SERIES& se = s->Series[static_cast<size_t>(i)];
  if (se.Points.empty()) return;
  if (se.LineWidth > 0) {
    const std::vector<VXPOINT> pts = Anchors(se);
    vxPaint_SetLineColor(p, vxChart_SeriesColor(s, i));
    vxPaint_SetDash(p, se.DashStyle >= 1 && se.DashStyle <= 3 ? se.DashStyle : 0);
    vxPaint_Polyline(p, pts.data(), static_cast<int32_t>(pts.size()), se.LineWidth);
    vxPaint_SetDash(p, 0);
  }
  if (se.MarkerShape != 0) Markers(s, p, i, se.MarkerShape);
}

void Prices(VXCHART_STATE* s, VX_PAINT* p, int32_t i, bool candles) {
  const VXCHART_SERIES& se = s->Series[static_cast<size_t>(i)];
  const uint32_t S = vxChart_SeriesColor(s, i);
  // Half the candle body, from the same gap rule the layout uses for columns: a gap of 20 on slots
  // of 30 gives 0.8 * 30 * 0.5 = 12, and a body of 25 pixels with the centre one.
  int32_t half = vxChart_Near((1 - std::clamp(s->GroupGapPercent, 0, 90) / 100.0) * s->SlotSize * 0.5);
  if (half <= 1) half = 1;
  const int32_t t = s->HlocTickWidth < 2 ? 1 : s->HlocTickWidth;
  for (const VXCHART_POINT& pt : se.Points) {
    // A close equal to the open counts as up. The point's own colour comes first, then the up and
    // down colours for candles or when HlocUpDownColors is set, and the series colour last.
    const bool up = pt.Close >= pt.Open;
    uint32_t c = S;
    if (pt.HasColor) c = pt.Color;
    else if (candles || s->HlocUpDownColors) c = up ? s->Colors.UpColor : s->Colors.DownColor;
    const int32_t x = pt.AnchorX;
    const int32_t yh = vxChart_ValueToY(s, pt.High), yl = vxChart_ValueToY(s, pt.Low);
    // The stem is at least one pixel long, the same rule the layout applies to the point's Bounds,
    // so a period with equal High and Low still shows.
    const int32_t top = std::min(yh, yl), bottom = std::max(std::max(yh, yl), top + 1);
    vxPaint_SetLineColor(p, c);
    vxPaint_Line(p, 1, x, top, x, bottom);
    const int32_t yo = vxChart_ValueToY(s, pt.Open), yc = vxChart_ValueToY(s, pt.Close);
    if (!candles) {
      // The open tick points left and the close tick right. Both run across the stem's own column,
      // so they join it without a gap.
      vxPaint_Line(p, 1, x - t, yo, x + 1, yo);
      vxPaint_Line(p, 1, x, yc, x + t + 1, yc);
    } else {
      const int32_t bt = std::min(yo, yc);
      // Equal open and close would give a body of no height; the lower limit turns it into a line
      // one pixel high.
      const VXRECT body{x - half, bt, x + half + 1, std::max(std::max(yo, yc), bt + 1)};
      vxPaint_SetFillColor(p, c);
      vxPaint_FillRect(p, &body);
    }
  }
}

// Uses the Radius that ScatterLayout worked out. A point with its own colour ignores the series
// fill and is painted in that colour at alpha 170; the outline takes the point colour at full
// strength either way.
void Bubbles(VXCHART_STATE* s, VX_PAINT* p, int32_t i) {
  const VXCHART_SERIES& se = s->Series[static_cast<size_t>(i)];
  for (size_t j = 0; j < se.Points.size(); ++j) {
    const VXCHART_POINT& pt = se.Points[j];
    const int32_t r = pt.Radius;
    const VXRECT rc{pt.AnchorX - r, pt.AnchorY - r, pt.AnchorX + r + 1, pt.AnchorY + r + 1};
    const uint32_t c = vxChart_PointColor(s, i, static_cast<int32_t>(j));
    vxPaint_SetFillColor(p, se.Filled && !pt.HasColor
                                ? vxColor_WithAlpha(se.FillColor, static_cast<uint32_t>(std::clamp(se.FillAlpha, 0, 255)))
                                : vxColor_WithAlpha(c, 170));
    vxPaint_SetLineColor(p, c);
    vxPaint_FillEllipse(p, &rc, 1);
  }
}

// Paints the bands first and then the fills down to the baseline. vxChart_PaintSeries calls it
// before any line, so the lines stay on top.
void LineExtras(VXCHART_STATE* s, VX_PAINT* p) {
  const int32_t n = static_cast<int32_t>(s->Series.size());
  // A band names its two series by index. One that is out of range, hidden or shorter than two
  // points makes the band disappear instead of reading past the list.
  auto usable = [&](int32_t k) {
    return k >= 0 && k < n && s->Series[static_cast<size_t>(k)].Visible && s->Series[static_cast<size_t>(k)].Points.size() > 1;
  };
  for (const VXCHART_BAND& b : s->Bands) {
    if (!usable(b.SeriesA) || !usable(b.SeriesB)) continue;
    const std::vector<VXPOINT> a = Anchors(s->Series[static_cast<size_t>(b.SeriesB)]);
    const std::vector<VXPOINT> c = Anchors(s->Series[static_cast<size_t>(b.SeriesA)]);
    vxPaint_SetFillColor(p, vxColor_WithAlpha(b.Color, static_cast<uint32_t>(std::clamp(b.Alpha, 0, 255))));
    vxChart_FillBetween(p, a.data(), static_cast<int32_t>(a.size()), c.data(), static_cast<int32_t>(c.size()), nullptr);
  }
  for (int32_t i = 0; i < n; ++i) {
    const VXCHART_SERIES& se = s->Series[static_cast<size_t>(i)];
    if (!se.Visible || !se.Filled || se.Points.size() < 2) continue;
    const std::vector<VXPOINT> up = Anchors(se);
    std::vector<VXPOINT> base;
    // The layout sets no base points for line charts, so the lower edge is built here from each
    // anchor's x and the baseline.
    for (const VXCHART_POINT& pt : se.Points) base.push_back({pt.AnchorX, s->BaselineY});
    vxPaint_SetFillColor(p, vxColor_WithAlpha(se.FillColor, static_cast<uint32_t>(std::clamp(se.FillAlpha, 0, 255))));
    vxChart_FillBetween(p, up.data(), static_cast<int32_t>(up.size()), base.data(), static_cast<int32_t>(base.size()), nullptr);
  }
}

// The box is the text width plus a pixel on each side. For w = 31 at x = 100 it runs from 84 to
// 117, which leaves 33 pixels for 31 of text, so rounding cannot squeeze the label.
void DrawCentred(VXCHART_STATE* s, VX_PAINT* p, TTF_Font* f, const std::u16string& t, int32_t x) {
  const int32_t w = f && !t.empty() ? vxFont_UTextWidth(f, t) : 0;
  const VXRECT box{x - w / 2 - 1, s->XLabelRect.top + s->LabelGap, x - w / 2 + w + 1,
                   s->XLabelRect.top + s->LabelGap + s->LineHeight};
  vxPaint_DrawText(p, t, &box, VX_TEXT_CENTER | VX_TEXT_NOCLIP);
}

void Legend(VXCHART_STATE* s, VX_PAINT* p, TTF_Font* f) {
  if (!s->LegendVisible || vxRect_IsEmpty(&s->LegendRect) || s->Series.empty()) return;
  // Holds a pointer to the label or name inside the series, not a copy, so the series must not
  // change while the items are in use.
  struct Item {
    const std::u16string* text;
    uint32_t colour;
  };
  std::vector<Item> items;
  if (vxChart_IsPie(s->ChartType)) {
    const auto& pts = s->Series[0].Points;
    for (size_t i = 0; i < pts.size(); ++i) items.push_back({&pts[i].Label, vxChart_PointColor(s, 0, static_cast<int32_t>(i))});
  } else {
    for (size_t i = 0; i < s->Series.size(); ++i)
      if (s->Series[i].Visible) items.push_back({&s->Series[i].Name, vxChart_SeriesColor(s, static_cast<int32_t>(i))});
  }
  const VXRECT& L = s->LegendRect;
  const bool row = s->LegendPosition == CHT_LEGEND_BOTTOM || s->LegendPosition == CHT_LEGEND_TOP;
  int32_t x = L.left, y = L.top;
  const int32_t lh = s->LineHeight;
  vxPaint_SetFont(p, f);
  vxPaint_SetTextColor(p, s->Colors.LegendTextColor);
  for (const Item& it : items) {
    const int32_t tw = f && !it.text->empty() ? vxFont_UTextWidth(f, *it.text) : 0;
    // One gap lies between swatch and text and two follow the text: line height 16, text 50 and
    // gap 6 make 84.
    const int32_t itemWidth = lh + tw + 3 * s->ItemGap;
    // A row ends at the first item that does not fit, and later ones are left out even if they are
    // shorter. The test on x lets the first item through however wide it is.
    if (row && x > L.left && x + itemWidth > L.right) break;
    const VXRECT sw{x, y, x + lh, y + lh};
    vxPaint_SetFillColor(p, it.colour);
    vxPaint_FillRect(p, &sw);
    const VXRECT tr{sw.right + s->ItemGap, y, sw.right + s->ItemGap + tw, y + lh};
    vxPaint_DrawText(p, *it.text, &tr, VX_TEXT_LEFT | VX_TEXT_NOCLIP);
    if (row) {
      x += itemWidth;
    } else {
      y += lh + s->ItemGap;
      // In a column an item is drawn as long as its top lies above the bottom edge, so the last
      // one may reach past it.
      if (y >= L.bottom) break;
    }
  }
}

// Falls back to the label font just as vxChart_Layout does when it measures the strips, so text
// and strip height agree. Text too wide for its strip ends in an ellipsis.
void Titles(VXCHART_STATE* s, VX_PAINT* p, TTF_Font* f) {
  if (!s->Title.empty()) {
    vxPaint_SetFont(p, s->TitleFont ? s->TitleFont : f);
    vxPaint_SetTextColor(p, s->Colors.TitleColor);
    vxPaint_DrawText(p, s->Title, &s->TitleRect, VX_TEXT_LEFT | VX_TEXT_ELLIPSIS);
  }
  if (!s->Subtitle.empty()) {
    vxPaint_SetFont(p, s->SubtitleFont ? s->SubtitleFont : f);
    vxPaint_SetTextColor(p, s->Colors.SubtitleColor);
    vxPaint_DrawText(p, s->Subtitle, &s->SubtitleRect, VX_TEXT_LEFT | VX_TEXT_ELLIPSIS);
  }
}

void Grid(VXCHART_STATE* s, VX_PAINT* p) {
  const VXRECT& r = s->PlotRect;
  const int32_t type = s->ChartType;
  // GridHorz governs the lines of the value axis and GridVert those of the categories. In a bar
  // chart the value lines therefore run vertically although GridHorz switches them. A step of 0 or
  // less gives no ticks here.
  const std::vector<double> ticks =
      s->GridHorz && s->AxisStep > 0 ? vxChart_Ticks(s->AxisMin, s->AxisMax, s->AxisStep) : std::vector<double>{};
  if (type == VXCHART_TYPE_BAR) {
    vxPaint_SetLineColor(p, s->Colors.GridColor);
    for (double v : ticks) {
      const int32_t x = vxChart_ValueToX(s, v);
      vxPaint_Line(p, s->GridLineWidth, x, r.top, x, r.bottom);
    }
    if (s->GridVert)
      for (int32_t k = 0; k < s->MaxPoints; ++k) {
        const int32_t y = r.top + vxChart_Near((k + 0.5) * s->SlotSize);
        vxPaint_Line(p, s->GridLineWidth, r.left, y, r.right, y);
      }
    // Axis lines follow the grid so that they cover it where both meet. The zero line is added
    // only strictly inside the plot; a baseline clamped to the left edge would repeat the axis
    // line.
    vxPaint_SetLineColor(p, s->Colors.AxisColor);
    vxPaint_Line(p, s->AxisLineWidth, r.left, r.top, r.left, r.bottom);
    if (r.left < s->BaselineX && s->BaselineX < r.right)
      vxPaint_Line(p, s->AxisLineWidth, s->BaselineX, r.top, s->BaselineX, r.bottom);
    return;
  }
  vxPaint_SetLineColor(p, s->Colors.GridColor);
  for (double v : ticks) {
    const int32_t y = vxChart_ValueToY(s, v);
    vxPaint_Line(p, s->GridLineWidth, r.left, y, r.right, y);
  }
  if (s->GridVert) {
    if (!vxChart_IsXY(type)) {
      // Category charts have no x ticks, so the lines go through the slot centres; scatter and
      // bubble charts use the ticks of the x axis instead.
      for (int32_t k = 0; k < s->MaxPoints; ++k) vxPaint_Line(p, s->GridLineWidth, Cx(s, k), r.top, Cx(s, k), r.bottom);
    } else if (s->XStep > 0) {
      for (double v : vxChart_Ticks(s->XMin, s->XMax, s->XStep)) {
        const int32_t x = vxChart_ValueToX(s, v);
        vxPaint_Line(p, s->GridLineWidth, x, r.top, x, r.bottom);
      }
    }
  }
  vxPaint_SetLineColor(p, s->Colors.AxisColor);
  vxPaint_Line(p, s->AxisLineWidth, r.left, r.bottom, r.right, r.bottom);
  if (r.top < s->BaselineY && s->BaselineY < r.bottom)
    vxPaint_Line(p, s->AxisLineWidth, r.left, s->BaselineY, r.right, s->BaselineY);
  if (vxChart_IsXY(type) && r.left < s->BaselineX && s->BaselineX < r.right)
    vxPaint_Line(p, s->AxisLineWidth, s->BaselineX, r.top, s->BaselineX, r.bottom);
}

// Writes into the strips the layout cut and expects LabelSkipUsed to be set already. The value
// labels go left for every kind except bars, which have their categories there.
void Labels(VXCHART_STATE* s, VX_PAINT* p, TTF_Font* f) {
  const int32_t type = s->ChartType;
  const int32_t lh = s->LineHeight;
  vxPaint_SetFont(p, f);
  vxPaint_SetTextColor(p, s->Colors.LabelColor);
  if (type != VXCHART_TYPE_BAR)
    for (double v : vxChart_Ticks(s->AxisMin, s->AxisMax, s->AxisStep)) {
      const int32_t y = vxChart_ValueToY(s, v);
      // Subtracting lh / 2 and then adding lh keeps the full line height when it is odd: 15 gives
      // y - 7 to y + 8.
      const VXRECT box{s->YLabelRect.left, y - lh / 2, s->YLabelRect.right - s->LabelGap, y - lh / 2 + lh};
      vxPaint_DrawText(p, vxChart_FormatValue(s, v, CHT_CTX_AXIS, s->AxisDecimals), &box, VX_TEXT_RIGHT | VX_TEXT_NOCLIP);
    }
  const int32_t skip = std::max(1, s->LabelSkipUsed);
  if (type != VXCHART_TYPE_BAR && !vxChart_IsXY(type) && s->MaxPoints > 0 && !s->Series.empty()) {
    const int32_t slot = std::max(1, vxChart_Near(s->SlotSize));
    // A label may spread over the slots of the labels left out after it: skip 3 on slots of 40
    // gives 60 to each side. The product is taken in 64 bits and capped, since a large
    // AxisLabelSkip could overflow 32 bits.
    const int32_t half = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(skip) * slot, 1000000000) / 2);
    const auto& pts = s->Series[0].Points;
    for (size_t k = 0; k < pts.size(); k += static_cast<size_t>(skip)) {
      const int32_t x = Cx(s, static_cast<int32_t>(k));
      const VXRECT box{x - half, s->XLabelRect.top + s->LabelGap, x + half, s->XLabelRect.top + s->LabelGap + lh};
      vxPaint_DrawText(p, pts[k].Label, &box, VX_TEXT_CENTER);
    }
  }
  if (type == VXCHART_TYPE_BAR) {
    for (double v : vxChart_Ticks(s->AxisMin, s->AxisMax, s->AxisStep))
      DrawCentred(s, p, f, vxChart_FormatValue(s, v, CHT_CTX_AXIS, s->AxisDecimals), vxChart_ValueToX(s, v));
    if (s->MaxPoints >= 1 && !s->Series.empty()) {
      const auto& pts = s->Series[0].Points;
      for (size_t i = 0; i < pts.size(); i += static_cast<size_t>(skip)) {
        // The row centre follows the formula in BarLayout, which keeps each label level with its
        // bars.
        const int32_t y = s->PlotRect.top + vxChart_Near((i + 0.5) * s->SlotSize) - lh / 2;
        const VXRECT box{s->YLabelRect.left, y, s->YLabelRect.right - s->LabelGap, y + lh};
        vxPaint_DrawText(p, pts[i].Label, &box, VX_TEXT_RIGHT | VX_TEXT_NOCLIP);
      }
    }
  } else if (vxChart_IsXY(type)) {
    for (double v : vxChart_Ticks(s->XMin, s->XMax, s->XStep))
      DrawCentred(s, p, f, vxChart_FormatValue(s, v, CHT_CTX_XAXIS, s->XDecimals), vxChart_ValueToX(s, v));
  } else if (s->HasSecondary && s->Y2Step > 0) {
    // Mirror image of the primary labels: the gap is on the left and the text is aligned left, so
    // it starts beside the plot.
    for (double v : vxChart_Ticks(s->Y2Min, s->Y2Max, s->Y2Step)) {
      const int32_t y = vxChart_ValueToY2(s, v);
      const VXRECT box{s->Y2LabelRect.left + s->LabelGap, y - lh / 2, s->Y2LabelRect.right, y - lh / 2 + lh};
      vxPaint_DrawText(p, vxChart_FormatValue(s, v, CHT_CTX_Y2AXIS, s->Y2Decimals), &box, VX_TEXT_LEFT | VX_TEXT_NOCLIP);
    }
  }
}

}  // namespace

// Fills the area between two curves as separate polygons, split wherever the curves cross or
// touch, so that no polygon folds over itself there. Points are paired by index. With out given,
// the polygons are collected there and nothing is painted. A null curve or one with fewer than two
// points gives no polygon.
void vxChart_FillBetween(VX_PAINT* p, const VXPOINT* A, int32_t n, const VXPOINT* B, int32_t m,
                         std::vector<std::vector<VXPOINT>>* out) {
  if (!A || !B || n < 2 || m < 2) return;
  const int32_t k = std::min(n, m);
  // State of the open piece: s is the first index it takes from both curves, and while hasP is set
  // it begins at the crossing P just before s.
  int32_t s = 0;
  bool hasP = false;
  VXPOINT P{};
  auto fill = [&](std::vector<VXPOINT>& poly) {
    if (out) out->push_back(poly);
    else vxPaint_FillPolygon(p, poly.data(), static_cast<int32_t>(poly.size()), 0);
  };
  // Builds one closed outline: P if there is one, A forwards from a0 to e, the closing crossing x
  // if given, then B backwards from f to a0. It reads P and hasP, so it must run before they are
  // changed for the next piece.
  auto piece = [&](int32_t a0, int32_t e, int32_t f, const VXPOINT* x) {
    std::vector<VXPOINT> poly;
    poly.reserve(static_cast<size_t>(n + m + 1));
    if (hasP) poly.push_back(P);
    for (int32_t i = a0; i <= e; ++i) poly.push_back(A[i]);
    if (x) poly.push_back(*x);
    for (int32_t i = f; i >= a0; --i) poly.push_back(B[i]);
    fill(poly);
  };
  for (int32_t i = 0; i < k; ++i) {
    const int32_t d = A[i].y - B[i].y;
    const bool touch = A[i].x == B[i].x && A[i].y == B[i].y;
    if (i > 0 && !touch) {
      const int32_t dp = A[i - 1].y - B[i - 1].y;
      // A change of sign in the vertical distance means the curves crossed since the last pair. A
      // distance of 0 at the last pair is left out, as there is no crossing between the two to
      // look for.
      if (dp != 0 && Sign(dp) != Sign(d)) {
        // Share of the step at which the distance reaches zero. With A going from (100, 50) to
        // (140, 90) and B level at 60, dp is -10 and d is 30, so t is 0.25 and the crossing is
        // (110, 60).
        const float t = static_cast<float>(dp) / static_cast<float>(dp - d);
        const VXPOINT X{vxChart_Near(A[i - 1].x + (A[i].x - A[i - 1].x) * static_cast<double>(t)),
                        vxChart_Near(A[i - 1].y + (A[i].y - A[i - 1].y) * static_cast<double>(t))};
        if (s < i || hasP) piece(s, i - 1, i - 1, &X);
        // The next piece starts at the crossing and takes its first curve points from index i.
        s = i;
        P = X;
        hasP = true;
        continue;
      }
    }
    if (touch || i == k - 1) {
      if (s < i || hasP) {
        // The last piece runs to the end of both curves, so the tail of the longer one joins it:
        // with 5 and 3 points, A goes on to index 4 while B turns back at index 2.
        if (i == k - 1) piece(s, n - 1, m - 1, nullptr);
        else piece(s, i, i, nullptr);
      }
      // The shared point belongs to both pieces: it closed the last one and opens the next as
      // index s, so no separate start point is needed.
      if (touch) {
        s = i;
        hasP = false;
      }
    }
  }
  if (hasP && s == k - 1) {
    // Reached only when the last index was a crossing.
    piece(s, n - 1, m - 1, nullptr);
  }
}

// The order of the loops is the order of overlap: later series cover earlier ones. Kinds without a
// case draw nothing here; vxChart_Paint sends the pie kinds to vxChart_PaintPie.
void vxChart_PaintSeries(VXCHART_STATE* s, VX_PAINT* p) {
  const int32_t n = static_cast<int32_t>(s->Series.size());
  auto visible = [&](int32_t i) { return s->Series[static_cast<size_t>(i)].Visible; };
  const int32_t type = s->ChartType;
  switch (type) {
    case VXCHART_TYPE_LINE:
      LineExtras(s, p);
      for (int32_t i = 0; i < n; ++i)
        if (visible(i)) Line(s, p, i);
      break;
    case VXCHART_TYPE_COLUMN:
    case VXCHART_TYPE_BAR:
      for (int32_t i = 0; i < n; ++i)
        if (visible(i)) Rects(s, p, i);
      break;
    case VXCHART_TYPE_AREA:
      for (int32_t i = 0; i < n; ++i)
        if (visible(i)) AreaFill(s, p, i);
      for (int32_t i = 0; i < n; ++i)
        if (visible(i)) AreaOutline(s, p, i);
      break;
    case VXCHART_TYPE_HLOC:
    case VXCHART_TYPE_CANDLESTICK:
      for (int32_t i = 0; i < n; ++i)
        if (visible(i)) Prices(s, p, i, type == VXCHART_TYPE_CANDLESTICK);
      break;
    case VXCHART_TYPE_SCATTER:
      for (int32_t i = 0; i < n; ++i)
        if (visible(i)) {
          const int32_t shape = s->Series[static_cast<size_t>(i)].MarkerShape;
          // Shape 0 means no marker on a line, but a scatter series has nothing else to show, so
          // it falls back to the ellipse.
          Markers(s, p, i, shape == 0 ? 1 : shape);
        }
      break;
    case VXCHART_TYPE_BUBBLE:
      for (int32_t i = 0; i < n; ++i)
        if (visible(i)) Bubbles(s, p, i);
      break;
    case VXCHART_TYPE_COMBO:
      // Areas go first, then columns, then lines, whatever the order of the series, so a column
      // cannot hide a line.
      for (int32_t i = 0; i < n; ++i)
        if (visible(i) && s->Series[static_cast<size_t>(i)].Kind == CHT_SERIES_AREA) AreaFill(s, p, i);
      for (int32_t i = 0; i < n; ++i)
        if (visible(i) && s->Series[static_cast<size_t>(i)].Kind == CHT_SERIES_AREA) AreaOutline(s, p, i);
      for (int32_t i = 0; i < n; ++i)
        if (visible(i) && s->Series[static_cast<size_t>(i)].Kind == CHT_SERIES_COLUMN) Rects(s, p, i);
      for (int32_t i = 0; i < n; ++i)
        if (visible(i) && s->Series[static_cast<size_t>(i)].Kind == CHT_SERIES_LINE) Line(s, p, i);
      break;
    default:
      break;
  }
}

// Lays out on demand, so a change to the chart only has to raise NeedsLayout. The background is
// painted even when the layout fails, which clears what was drawn before.
void vxChart_Paint(VXCHART_STATE* s, VX_PAINT* p) {
  if (s->NeedsLayout) vxChart_Layout(s);
  vxPaint_SetFillColor(p, s->Colors.BackColor);
  vxPaint_FillRect(p, &s->ClientRect);
  // Without a size or a font nothing was laid out; what the rectangles still
  // hold belongs to an earlier size.
  if (s->NeedsLayout) return;
  // A paint hook replaces everything after the background, titles and legend included. It gets the
  // finished layout, so it can draw in the same places.
  if (s->basics.onPaint) {
    VXCHART_PAINTINFO info{};
    info.hChart = s->Widget;
    info.Painter = p;
    info.Bounds = s->ClientRect;
    info.PlotRect = s->PlotRect;
    info.TitleRect = s->TitleRect;
    info.SubtitleRect = s->SubtitleRect;
    info.LegendRect = s->LegendRect;
    info.XLabelRect = s->XLabelRect;
    info.YLabelRect = s->YLabelRect;
    info.PieRect = s->PieRect;
    info.ChartType = s->ChartType;
    info.AxisMin = s->AxisMin, info.AxisMax = s->AxisMax, info.AxisStep = s->AxisStep;
    info.AxisDecimals = s->AxisDecimals, info.BaselineY = s->BaselineY;
    info.PointCount = s->MaxPoints, info.LabelSkip = s->LabelSkipUsed;
    info.HotSeries = s->HotSeries, info.HotPoint = s->HotPoint;
    info.Enabled = s->Enabled;
    info.Title = s->Title, info.Subtitle = s->Subtitle;
    info.Y2LabelRect = s->Y2LabelRect;
    info.Y2Min = s->Y2Min, info.Y2Max = s->Y2Max, info.Y2Step = s->Y2Step, info.Y2BaselineY = s->Y2BaselineY;
    info.XMin = s->XMin, info.XMax = s->XMax, info.XStep = s->XStep, info.BaselineX = s->BaselineX;
    // The info structure lives on this stack frame, so the hook must not keep the pointer after it
    // returns.
    s->basics.onPaint(&info);
    return;
  }
  if (!vxRect_IsEmpty(&s->PlotRect) && s->Colors.PlotBackColor != s->Colors.BackColor) {
    vxPaint_SetFillColor(p, s->Colors.PlotBackColor);
    vxPaint_FillRect(p, &s->PlotRect);
  }
  TTF_Font* f = vxChart_LabelFont(s);
  if (vxChart_IsPie(s->ChartType)) {
    vxChart_PaintPie(s, p);
  } else if (!vxRect_IsEmpty(&s->PlotRect)) {
    Grid(s, p);
    // The clip keeps strokes, markers and values beyond the axis range inside the plot. It has to
    // be popped before Labels, whose strips lie outside the plot.
    vxPaint_PushClip(p, &s->PlotRect);
    vxChart_PaintSeries(s, p);
    vxPaint_PopClip(p);
    Labels(s, p, f);
  }
  // Legend and titles are shared by all kinds and do not depend on the plot having any size.
  Legend(s, p, f);
  Titles(s, p, f);
}
