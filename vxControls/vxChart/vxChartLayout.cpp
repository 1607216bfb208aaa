// Chart layout: the rectangles of title, subtitle, legend, label strips, plot
// and pie, and the pixel geometry of every data point. Painting and hit
// testing only read what this placed.
#include <algorithm>
#include <cmath>

#include "vxControls/vxChart/vxChartInternal.h"
#include "vxControls/vxPaint/vxPaint.h"

namespace {

// A null font and a height below 1 both give the fallback. vxChart_Layout passes LineHeight, which
// it has already found to be at least 1, so a title strip never collapses.
int32_t FontHeightOr(TTF_Font* f, int32_t fallback) {
  const int32_t h = f ? vxFont_Height(f) : 0;
  return h < 1 ? fallback : h;
}

// Category text comes from the first series alone, the same labels that Labels paints. The result
// is 0 without a font, without a series or when no label has text.
int32_t WidestLabel(const VXCHART_STATE* s, TTF_Font* f) {
  int32_t w = 0;
  if (s->Series.empty() || !f) return 0;
  for (const VXCHART_POINT& p : s->Series[0].Points)
    if (!p.Label.empty()) w = std::max(w, vxFont_UTextWidth(f, p.Label));
  return w;
}

// The pie kinds draw the first series whether or not it is visible.
void ClearHidden(VXCHART_STATE* s) {
  // The layout loops pass over hidden series, so without this step their points would keep the
  // bounds and anchors of the last layout that showed them.
  const bool pie = vxChart_IsPie(s->ChartType);
  for (size_t i = 0; i < s->Series.size(); ++i) {
    VXCHART_SERIES& se = s->Series[i];
    if (se.Visible || (pie && i == 0)) continue;
    for (VXCHART_POINT& p : se.Points) {
      vxRect_Clear(&p.Bounds);
      p.AnchorX = p.AnchorY = p.BaseX = p.BaseY = p.Radius = 0;
    }
  }
}

// A half size below 2 becomes 1, so a marker radius of 0 still leaves something to hit: at (50,
// 30) it gives {49, 29, 51, 31}.
VXRECT HitSquare(int32_t x, int32_t y, int32_t half) {
  const int32_t h = half < 2 ? 1 : half;
  return VXRECT{x - h, y - h, x + h, y + h};
}

// Share of a slot left once the gap between groups is taken off. The clamp keeps at least a tenth:
// a gap of 20 gives 0.8, while 120 counts as 90 and gives 0.1.
double GroupFraction(const VXCHART_STATE* s) { return 1 - std::clamp(s->GroupGapPercent, 0, 90) / 100.0; }

int32_t VisibleCount(const VXCHART_STATE* s, int32_t kind) {
  int32_t n = 0;
  for (const VXCHART_SERIES& se : s->Series)
    if (se.Visible && (kind < 0 || se.Kind == kind)) ++n;
  return n;
}

// k with k * slot >= need, from the nearest whole ratio; at least 1.
int32_t Skip(double need, double slot) {
  // Need 45 on slots of 20 is 2.25, rounds to 2, covers only 40 and is raised to 3; need 50 is 2.5
  // and rounds to 3 at once. The slot must be above zero, which both callers check.
  int32_t k = vxChart_Near(need / slot);
  if (k * slot < need) ++k;
  return std::max(1, k);
}

// A pie has no slots, so all the remaining space becomes PlotRect. On an early return PieRect
// stays as vxChart_Layout cleared it, so a pie that does not fit has an empty rectangle.
void PieLayout(VXCHART_STATE* s, const VXRECT& r, TTF_Font* f) {
  s->PlotRect = r;
  s->SlotSize = 0;
  s->LabelSkipUsed = 1;
  s->BaselineY = r.bottom;
  const int32_t w = r.right - r.left, h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return;
  int32_t margin = 0;
  if (!s->Series.empty())
    for (const VXCHART_POINT& p : s->Series[0].Points) margin = std::max(margin, p.Explode);
  // Labels not kept inside the pie need room on each side. With an Explode of 10, a text width of
  // 96 and a gap of 6 the margin is 10 + 48 + 12 = 70, and a side of 300 leaves a diameter of 160.
  if (s->PieLabelMode != CHT_PIELABEL_NONE && s->PieLabelPlacement != CHT_PIEPLACE_INSIDE)
    margin += (f ? vxFont_UTextWidth(f, u"MMMMMMMM") : 0) / 2 + 2 * s->ItemGap;
  const int32_t side = std::min(w, h);
  int32_t d = side - 2 * margin;
  // Margins that would squeeze the diameter under 20 are dropped altogether: side 100 with margin
  // 45 would leave 10, so the pie takes the full 100.
  if (d < 20) {
    if (side < 8) return;
    d = side;
  }
  const int32_t left = r.left + (w - d) / 2, top = r.top + (h - d) / 2;
  s->PieRect = VXRECT{left, top, left + d, top + d};
  vxChart_PieGeometry(s);
}

// Places column d of the group centred on cx. The left edge uses the exact width b, so rounding
// does not add up across the group, while the columns share the whole width c. With group 39, gap
// 2 and three columns, b is 11.67 and c is 12; around cx 100 the left edges fall at 81, 94 and
// 108. A value on the baseline gives zero height, which Rects leaves out.
void ColumnGeometry(VXCHART_STATE* s, VXCHART_POINT& p, int32_t d, int32_t c, double b, double group, int32_t cx,
                    int32_t y, int32_t baseline) {
  const int32_t left = vxChart_Near((s->BarGap + b) * d + (cx - group / 2));
  const int32_t right = c > 0 ? left + c : left + 1;
  p.Bounds = VXRECT{left, std::min(baseline, y), right, std::max(baseline, y)};
  p.AnchorX = (left + right) / 2;
  p.AnchorY = y;
}

// Cuts the label strips off the rectangle and keeps what remains as the plot. PlotRect must be
// stored before the first vxChart_ValueToY call, which is handed no rectangle and has to take the
// pixel range from the state.
void CategoryLayout(VXCHART_STATE* s, VXRECT r, TTF_Font* f) {
  int32_t yw = vxChart_MaxLabelWidth(s, s->AxisMin, s->AxisMax, s->AxisStep, CHT_CTX_AXIS);
  if (yw > 0) yw += s->LabelGap;
  s->YLabelRect = VXRECT{r.left, r.top, r.left + yw, r.bottom};
  r.left += yw;
  if (s->HasSecondary) {
    int32_t y2w = vxChart_MaxLabelWidth(s, s->Y2Min, s->Y2Max, s->Y2Step, CHT_CTX_Y2AXIS);
    if (y2w > 0) y2w += s->LabelGap;
    s->Y2LabelRect = VXRECT{r.right - y2w, r.top, r.right, r.bottom};
    r.right -= y2w;
  }
  s->XLabelRect = VXRECT{r.left, r.bottom - s->LineHeight - s->LabelGap, r.right, r.bottom};
  r.bottom -= s->LineHeight + s->LabelGap;
  s->PlotRect = r;
  if (r.bottom - r.top < 4) {
    s->NeedsLayout = true;
    return;
  }
  // The side strips were cut before the category strip came off the bottom, so they are now
  // shortened to the plot's height.
  s->YLabelRect.top = s->Y2LabelRect.top = r.top;
  s->YLabelRect.bottom = s->Y2LabelRect.bottom = r.bottom;
  if (!s->HasSecondary) vxRect_Clear(&s->Y2LabelRect);
  // When zero lies outside the axis range, the clamp holds the baseline at a plot edge, so columns
  // still start within the plot.
  s->BaselineY = std::clamp(vxChart_ValueToY(s, 0), r.top, r.bottom);
  s->Y2BaselineY = s->HasSecondary ? std::clamp(vxChart_ValueToY2(s, 0), r.top, r.bottom) : s->BaselineY;
  // The slot stays fractional so that centres do not drift: 500 pixels over 12 points is 41.67
  // each, which puts the last centre at 479.
  s->SlotSize = s->MaxPoints > 0 ? static_cast<float>(r.right - r.left) / s->MaxPoints : 0.0f;
  const float slot = s->SlotSize;
  auto cx = [&](int32_t i) { return r.left + vxChart_Near((i + 0.5) * slot); };
  s->LabelSkipUsed = 1;
  if (s->AxisLabelSkip >= 1) {
    s->LabelSkipUsed = s->AxisLabelSkip;
  } else if (s->MaxPoints >= 2 && !s->Series.empty()) {
    const int32_t W = WidestLabel(s, f);
    // A widest label of 60 plus a gap of 8 on slots of 20 shows one label in four.
    if (W >= 1 && slot > 0) s->LabelSkipUsed = Skip(W + vxHost_Scale(s->Widget->host, 8), slot);
  }
  const int32_t type = s->ChartType;
  // The branches below read StackTop and StackBase, so stacking has to come first.
  if (vxChart_IsStackable(type)) vxChart_Stack(s);
  const int32_t V = VisibleCount(s, -1);
  const double group = GroupFraction(s) * slot;
  if (type == VXCHART_TYPE_COLUMN && s->ColumnMode != CHT_COL_GROUPED) {
    for (int32_t i = 0; i < s->MaxPoints; ++i) {
      const float half = static_cast<float>(slot * GroupFraction(s)) * 0.5f;
      const double centre = static_cast<float>(cx(i));
      const int32_t left = vxChart_Near(centre - half);
      int32_t right = vxChart_Near(centre + half);
      if (right <= left) right = left + 1;
      for (VXCHART_SERIES& se : s->Series) {
        if (!se.Visible || i >= static_cast<int32_t>(se.Points.size())) continue;
        VXCHART_POINT& p = se.Points[static_cast<size_t>(i)];
        const int32_t yt = vxChart_ValueToY(s, p.StackTop), yb = vxChart_ValueToY(s, p.StackBase);
        p.Bounds = VXRECT{left, std::min(yt, yb), right, std::max(yt, yb)};
        p.AnchorX = (left + right) / 2;
        p.AnchorY = yt;
      }
    }
  } else if (type == VXCHART_TYPE_COMBO) {
    const int32_t C = VisibleCount(s, CHT_SERIES_COLUMN);
    // Only visible column series share the group. The floor of 1 keeps crowded columns visible,
    // even if they then outgrow the group: 8 columns in 10 pixels with a gap of 2 would come to
    // -0.5 each.
    const double b = C > 0 ? std::max(1.0, (group - (C - 1) * s->BarGap) / C) : 0;
    const int32_t c = vxChart_Near(b);
    int32_t d = 0;
    for (VXCHART_SERIES& se : s->Series) {
      if (!se.Visible) continue;
      const bool y2 = se.Axis == 1 && s->HasSecondary;
      const int32_t baseline = y2 ? s->Y2BaselineY : s->BaselineY;
      for (size_t j = 0; j < se.Points.size(); ++j) {
        VXCHART_POINT& p = se.Points[j];
        const int32_t x = cx(static_cast<int32_t>(j));
        const int32_t y = y2 ? vxChart_ValueToY2(s, p.Value) : vxChart_ValueToY(s, p.Value);
        if (se.Kind == CHT_SERIES_COLUMN) {
          ColumnGeometry(s, p, d, c, b, group, x, y, baseline);
        } else {
          p.AnchorX = p.BaseX = x;
          p.AnchorY = y;
          p.BaseY = baseline;
          p.Bounds = HitSquare(x, y, s->MarkerRadius);
        }
      }
      // Lines and areas sit on the slot centre and take no place in the group.
      if (se.Kind == CHT_SERIES_COLUMN) ++d;
    }
  } else {
    const double b = V > 0 ? std::max(1.0, (group - (V - 1) * s->BarGap) / V) : 0;
    const int32_t c = vxChart_Near(b);
    const int32_t half = std::max(1, vxChart_Near(slot * 0.5));
    int32_t d = 0;
    for (VXCHART_SERIES& se : s->Series) {
      if (!se.Visible) continue;
      for (size_t j = 0; j < se.Points.size(); ++j) {
        VXCHART_POINT& p = se.Points[j];
        const int32_t x = cx(static_cast<int32_t>(j));
        if (type == VXCHART_TYPE_COLUMN) {
          ColumnGeometry(s, p, d, c, b, group, x, vxChart_ValueToY(s, p.Value), s->BaselineY);
        } else if (type == VXCHART_TYPE_HLOC || type == VXCHART_TYPE_CANDLESTICK) {
          const int32_t yh = vxChart_ValueToY(s, p.High), yl = vxChart_ValueToY(s, p.Low);
          const int32_t top = std::min(yh, yl);
          // The hit area of a price bar spans the whole slot, group gap included, and stays one
          // pixel high when High and Low meet.
          p.Bounds = VXRECT{x - half, top, x + half, std::max(std::max(yh, yl), top + 1)};
          p.AnchorX = x;
          p.AnchorY = vxChart_ValueToY(s, p.Close);
        } else if (type == VXCHART_TYPE_AREA) {
          const int32_t y = vxChart_ValueToY(s, p.StackTop);
          p.AnchorX = p.BaseX = x;
          p.AnchorY = y;
          p.BaseY = s->ColumnMode != CHT_COL_GROUPED ? vxChart_ValueToY(s, p.StackBase) : s->BaselineY;
          p.Bounds = HitSquare(x, y, s->MarkerRadius);
        } else {
          p.AnchorX = x;
          p.AnchorY = vxChart_ValueToY(s, p.Value);
          p.Bounds = HitSquare(x, p.AnchorY, s->MarkerRadius);
        }
      }
      ++d;
    }
  }
}

// The axes swap here: YLabelRect holds the categories and XLabelRect the values. Half a value
// label stays free on the right, because DrawCentred centres text on its tick and a tick at the
// plot's edge reaches that far beyond it.
void BarLayout(VXCHART_STATE* s, VXRECT r, TTF_Font* f) {
  int32_t cw = WidestLabel(s, f);
  cw = cw >= 1 ? cw + s->LabelGap : 0;
  const int32_t vw = vxChart_MaxLabelWidth(s, s->AxisMin, s->AxisMax, s->AxisStep, CHT_CTX_AXIS);
  s->YLabelRect = VXRECT{r.left, r.top, r.left + cw, r.bottom};
  r.left += cw;
  r.right -= vw / 2;
  s->XLabelRect = VXRECT{r.left, r.bottom - s->LineHeight - s->LabelGap, r.right, r.bottom};
  r.bottom -= s->LineHeight + s->LabelGap;
  s->PlotRect = r;
  if (r.bottom - r.top <= 3 || r.right - r.left <= 3) {
    s->NeedsLayout = true;
    return;
  }
  s->YLabelRect.top = r.top;
  s->YLabelRect.bottom = r.bottom;
  s->BaselineY = r.bottom;
  s->BaselineX = std::clamp(vxChart_ValueToX(s, 0), r.left, r.right);
  s->SlotSize = s->MaxPoints > 0 ? static_cast<float>(r.bottom - r.top) / s->MaxPoints : 0.0f;
  const float slot = s->SlotSize;
  s->LabelSkipUsed = s->AxisLabelSkip > 0 ? s->AxisLabelSkip
                     : s->MaxPoints > 1 && slot > 0 ? Skip(s->LineHeight, slot)
                                                     : 1;
  // Grouped bars take their end from StackTop too, so stacking is needed whatever the mode.
  vxChart_Stack(s);
  const int32_t V = VisibleCount(s, -1);
  const double band = GroupFraction(s) * slot;
  const double t = s->ColumnMode != CHT_COL_GROUPED || V < 1 ? band : (band - (V - 1) * s->BarGap) / V;
  const double A = std::max(1.0, t);
  const int32_t B = vxChart_Near(A);
  const bool noWidth = r.right - r.left <= 0;
  int32_t c = 0;
  for (VXCHART_SERIES& se : s->Series) {
    if (!se.Visible) continue;
    for (size_t j = 0; j < se.Points.size(); ++j) {
      VXCHART_POINT& p = se.Points[j];
      // Slot centre less half the band: from top 100, with slots of 30 and a band of 24, the first
      // two bands start at 103 and 133.
      const double bandTop = (r.top + vxChart_Near((j + 0.5) * slot)) - band / 2;
      int32_t top = 0, bottom = 0, e0 = 0, e1 = 0;
      if (s->ColumnMode != CHT_COL_GROUPED) {
        top = vxChart_Near(bandTop);
        bottom = vxChart_Near(bandTop + band);
        if (bottom <= top) bottom = top + 1;
        e0 = noWidth ? r.left : vxChart_ValueToX(s, p.StackBase);
        e1 = noWidth ? r.left : vxChart_ValueToX(s, p.StackTop);
      } else {
        top = vxChart_Near((s->BarGap + A) * c + bandTop);
        bottom = top + B;
        e0 = s->BaselineX;
        e1 = noWidth ? r.left : vxChart_ValueToX(s, p.StackTop);
      }
      p.Bounds = VXRECT{std::min(e0, e1), top, std::max(e0, e1), bottom};
      p.AnchorX = vxChart_ValueToX(s, p.StackTop);
      p.AnchorY = (top + bottom) / 2;
    }
    ++c;
  }
}

void ScatterLayout(VXCHART_STATE* s, VXRECT r) {
  int32_t yw = vxChart_MaxLabelWidth(s, s->AxisMin, s->AxisMax, s->AxisStep, CHT_CTX_AXIS);
  if (yw > 0) yw += s->LabelGap;
  const int32_t xw = vxChart_MaxLabelWidth(s, s->XMin, s->XMax, s->XStep, CHT_CTX_XAXIS);
  s->YLabelRect = VXRECT{r.left, r.top, r.left + yw, r.bottom};
  r.left += yw;
  r.right -= xw / 2;
  s->XLabelRect = VXRECT{r.left, r.bottom - s->LineHeight - s->LabelGap, r.right, r.bottom};
  r.bottom -= s->LineHeight + s->LabelGap;
  s->PlotRect = r;
  if (r.bottom - r.top <= 3 || r.right - r.left <= 3) {
    s->NeedsLayout = true;
    return;
  }
  s->YLabelRect.top = r.top;
  s->YLabelRect.bottom = r.bottom;
  s->BaselineY = std::clamp(vxChart_ValueToY(s, 0), r.top, r.bottom);
  s->BaselineX = std::clamp(vxChart_ValueToX(s, 0), r.left, r.right);
  s->SlotSize = 0;
  s->LabelSkipUsed = 1;
  // Hidden series do not count towards the largest size, so hiding one can rescale the remaining
  // bubbles.
  double maxSize = 0;
  for (const VXCHART_SERIES& se : s->Series)
    if (se.Visible)
      for (const VXCHART_POINT& p : se.Points)
        if (std::isfinite(p.Size)) maxSize = std::max(maxSize, std::fabs(p.Size));
  const int32_t minRadius = vxHost_Scale(s->Widget->host, 3);
  for (VXCHART_SERIES& se : s->Series) {
    if (!se.Visible) continue;
    for (VXCHART_POINT& p : se.Points) {
      p.AnchorX = vxChart_ValueToX(s, p.X);
      p.AnchorY = vxChart_ValueToY(s, p.Value);
      int32_t half = s->MarkerRadius;
      if (s->ChartType == VXCHART_TYPE_BUBBLE) {
        // The square root makes a bubble's area, not its radius, follow the size: with a
        // BubbleMaxSize of 40, sizes 100 and 25 give radii 40 and 20. A NaN size becomes 0 in
        // vxChart_Near and ends at minRadius.
        p.Radius = maxSize > 0 ? std::max(minRadius, vxChart_Near(s->BubbleMaxSize * std::sqrt(std::fabs(p.Size) / maxSize)))
                               : minRadius;
        half = p.Radius;
      }
      p.Bounds = HitSquare(p.AnchorX, p.AnchorY, half);
    }
  }
}

}  // namespace

// NeedsLayout is lowered first and raised again wherever the layout cannot finish, so a caller
// tests it afterwards. Title, subtitle and legend each cut their strip off r, and the layout of
// the chart kind divides what is left.
void vxChart_Layout(VXCHART_STATE* s) {
  s->NeedsLayout = false;
  VX_WIDGET* node = s->Widget;
  s->ClientRect = VXRECT{0, 0, node->width, node->height};
  if (node->width < 1 || node->height < 1) {
    s->NeedsLayout = true;
    return;
  }
  vxChart_Scale(s);
  s->MaxPoints = vxChart_MaxVisiblePoints(s);
  TTF_Font* f = vxChart_LabelFont(s);
  s->LineHeight = f ? vxFont_Height(f) : 0;
  if (s->LineHeight < 1) {
    s->NeedsLayout = true;
    return;
  }
  VXRECT r = s->ClientRect;
  vxRect_Inflate(&r, -s->Padding, -s->Padding);
  // Optional parts set their rectangle only when present, so an empty one means absent. Legend
  // relies on this.
  for (VXRECT* rc : {&s->PlotRect, &s->TitleRect, &s->SubtitleRect, &s->LegendRect, &s->XLabelRect, &s->YLabelRect,
                     &s->PieRect, &s->Y2LabelRect})
    vxRect_Clear(rc);
  if (!s->Title.empty()) {
    const int32_t h = FontHeightOr(s->TitleFont ? s->TitleFont : f, s->LineHeight);
    s->TitleRect = VXRECT{r.left, r.top, r.right, r.top + h};
    r.top += h + s->ItemGap;
  }
  if (!s->Subtitle.empty()) {
    const int32_t h = FontHeightOr(s->SubtitleFont ? s->SubtitleFont : f, s->LineHeight);
    s->SubtitleRect = VXRECT{r.left, r.top, r.right, r.top + h};
    r.top += h + s->ItemGap;
  }
  const bool pie = vxChart_IsPie(s->ChartType);
  if (s->LegendVisible && !s->Series.empty()) {
    int32_t items = 0, W = 0;
    if (pie) {
      for (const VXCHART_POINT& p : s->Series[0].Points) {
        ++items;
        if (!p.Label.empty()) W = std::max(W, vxFont_UTextWidth(f, p.Label));
      }
    } else {
      for (const VXCHART_SERIES& se : s->Series) {
        if (!se.Visible) continue;
        ++items;
        if (!se.Name.empty()) W = std::max(W, vxFont_UTextWidth(f, se.Name));
      }
    }
    if (items > 0) {
      const int32_t lh = s->LineHeight;
      if (s->LegendPosition == CHT_LEGEND_LEFT || s->LegendPosition == CHT_LEGEND_RIGHT) {
        // Room for swatch, gap and widest text, but never more than half the width: 16 + 80 + 6 is
        // 102, cut to 75 when 150 pixels remain.
        const int32_t width = std::min((r.right - r.left) / 2, lh + W + s->ItemGap);
        if (s->LegendPosition == CHT_LEGEND_LEFT) {
          s->LegendRect = VXRECT{r.left, r.top, r.left + width, r.bottom};
          r.left = s->LegendRect.right + s->ItemGap;
        } else {
          s->LegendRect = VXRECT{r.right - width, r.top, r.right, r.bottom};
          r.right = s->LegendRect.left - s->ItemGap;
        }
      } else if (s->LegendPosition == CHT_LEGEND_TOP) {
        s->LegendRect = VXRECT{r.left, r.top, r.right, r.top + lh};
        r.top = s->LegendRect.bottom + s->ItemGap;
      } else {
        s->LegendRect = VXRECT{r.left, r.bottom - lh, r.right, r.bottom};
        r.bottom = s->LegendRect.top - s->ItemGap;
      }
    }
  }
  if (pie) PieLayout(s, r, f);
  else if (s->ChartType == VXCHART_TYPE_BAR) BarLayout(s, r, f);
  else if (vxChart_IsXY(s->ChartType)) ScatterLayout(s, r);
  else CategoryLayout(s, r, f);
  ClearHidden(s);
}
