// Pie and doughnut: slice geometry with exploded slices and label boxes,
// painting with leader lines and the doughnut's centre text, and the slice
// under the pointer.
#include <algorithm>
#include <cmath>

#include "vxControls/vxChart/vxChartInternal.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxPaint/vxPaintShapes.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

double Rad(double deg) { return deg * kPi / 180.0; }

// The share is rounded half up to a whole percent: 1 of 3 becomes 33.33 + 0.5, floored to 33, so
// three equal slices each read 33%. A zero total gives 0%, and the clamp keeps the cast to int64
// within range.
std::u16string PercentText(const VXCHART_STATE* s, double v) {
  const double total = vxChart_PieTotal(s);
  const int64_t q = total > 0 ? static_cast<int64_t>(std::floor(std::clamp(std::fabs(v) / total * 100 + 0.5, 0.0, 1e9))) : 0;
  std::u16string t;
  // Digits are plain ASCII, so widening them one by one gives valid UTF-16.
  for (char c : std::to_string(q)) t += static_cast<char16_t>(c);
  return t + u'%';
}

}  // namespace

// Values count by magnitude, so -30 and 70 add up to 100, and non-finite points are left out. Just
// the first series takes part in a pie.
double vxChart_PieTotal(const VXCHART_STATE* s) {
  double total = 0;
  if (s->Series.empty()) return 0;
  for (const VXCHART_POINT& p : s->Series[0].Points)
    if (std::isfinite(p.Value)) total += std::fabs(p.Value);
  return total;
}

// PieGeometry measures this text and PaintPie fetches it again to draw it, so the two calls must
// yield the same string for the label box to fit. An empty result means the slice gets no box at
// all.
std::u16string vxChart_SliceLabel(VXCHART_STATE* s, int32_t i) {
  if (s->Series.empty() || i < 0 || i >= static_cast<int32_t>(s->Series[0].Points.size())) return {};
  const VXCHART_POINT& p = s->Series[0].Points[static_cast<size_t>(i)];
  switch (s->PieLabelMode) {
    case CHT_PIELABEL_NONE:
      return {};
    case CHT_PIELABEL_PERCENT:
      return PercentText(s, p.Value);
    case CHT_PIELABEL_NAME:
      return p.Label;
    case CHT_PIELABEL_NAME_PERCENT:
      return p.Label.empty() ? PercentText(s, p.Value) : p.Label + u" " + PercentText(s, p.Value);
    default:
      // AxisDecimals is set for pies by vxChart_Scale, which therefore has to run before the
      // labels are measured.
      return vxChart_FormatValue(s, p.Value, CHT_CTX_SLICE, s->AxisDecimals);
  }
}

// Stores angles, leader anchors and label boxes in the points, where PaintPie and PieHitTest read
// them back. It needs PieRect in place, and has to run again whenever the values, the rectangle or
// the label settings change.
void vxChart_PieGeometry(VXCHART_STATE* s) {
  if (s->Series.empty() || vxRect_IsEmpty(&s->PieRect)) return;
  const double total = vxChart_PieTotal(s);
  const VXRECT& pr = s->PieRect;
  const int32_t cx = (pr.left + pr.right) / 2, cy = (pr.top + pr.bottom) / 2;
  // The radius comes from the width alone, which takes PieRect to be a square. Inside labels are
  // centred at 65% of that radius.
  const double R = (pr.right - pr.left) * 0.5, g = 0.65 * R;
  TTF_Font* f = vxChart_LabelFont(s);
  double a = s->PieStartAngle;
  auto& points = s->Series[0].Points;
  for (size_t i = 0; i < points.size(); ++i) {
    VXCHART_POINT& p = points[i];
    p.StartAngle = static_cast<float>(a);
    // 25 out of a total of 100 gives 90 degrees. A sweep of zero marks a slice that painting,
    // labelling and hit testing all pass over.
    p.SweepAngle = total > 0 && std::isfinite(p.Value) ? static_cast<float>(std::fabs(p.Value) / total * 360) : 0.0f;
    p.LabelOutside = p.LabelHidden = false;
    vxRect_Clear(&p.Bounds);
    if (p.SweepAngle > 0) {
      // Sines are added to y, which grows downwards, so angles run clockwise: a slice from 0 to 90
      // degrees has its middle at 45, to the lower right.
      const double mid = Rad(p.StartAngle + p.SweepAngle / 2.0);
      const double c = std::cos(mid), sn = std::sin(mid);
      // An exploded slice moves out along its middle angle, and its anchor and label are worked
      // out from this moved centre.
      const double ox = cx + p.Explode * c, oy = cy + p.Explode * sn;
      p.AnchorX = vxChart_Near(ox + R * c);
      p.AnchorY = vxChart_Near(oy + R * sn);
      const std::u16string text = vxChart_SliceLabel(s, static_cast<int32_t>(i));
      const int32_t H = f ? vxFont_Height(f) : 0;
      const int32_t W = f && !text.empty() ? vxFont_UTextWidth(f, text) : 0;
      if (!text.empty() && W > 0 && H > 0) {
        // The width allowed is the slice's chord at the label radius. With R = 100, g is 65 and a
        // 90 degree slice has room for 2 * 65 * 0.707, about 91 pixels.
        const bool fits = g >= H && W <= 2 * g * std::sin(Rad(p.SweepAngle / 2.0));
        bool inside = false, outside = false;
        if (s->PieLabelPlacement == CHT_PIEPLACE_INSIDE) {
          if (fits) inside = true;
          else p.LabelHidden = true;
        } else if (s->PieLabelPlacement == CHT_PIEPLACE_OUTSIDE) {
          outside = true;
        } else if (fits) {
          inside = true;
        } else {
          // Automatic placement: a label that doesn't fit in its slice goes outside instead of
          // being hidden.
          outside = true;
        }
        if (inside) {
          const int32_t left = vxChart_Near(ox + g * c) - W / 2, top = vxChart_Near(oy + g * sn) - H / 2;
          p.Bounds = VXRECT{left, top, left + W, top + H};
        } else if (outside) {
          p.LabelOutside = true;
          // Outside labels start two item gaps beyond the rim and grow away from the pie: on the
          // right half L is the box's left edge, on the left half its right edge.
          const double ro = R + 2 * s->ItemGap;
          const int32_t top = vxChart_Near(oy + ro * sn) - H / 2;
          const double L = ox + ro * c;
          if (c >= 0) p.Bounds = VXRECT{vxChart_Near(L), top, vxChart_Near(L) + W, top + H};
          else p.Bounds = VXRECT{vxChart_Near(L) - W, top, vxChart_Near(L), top + H};
        }
      }
    }
    // Adding the stored float sweep, not a fresh double, makes the next slice start where this one
    // ends. The angle is not folded back at 360; the hit test does that.
    a += p.SweepAngle;
  }
}

// Slices come first, then leader lines, then label texts, so that a neighbouring slice can't cover
// a label.
void vxChart_PaintPie(VXCHART_STATE* s, VX_PAINT* p) {
  if (s->Series.empty()) return;
  auto& points = s->Series[0].Points;
  if (!vxRect_IsEmpty(&s->PieRect)) {
    for (size_t i = 0; i < points.size(); ++i) {
      const VXCHART_POINT& pt = points[i];
      if (!(pt.SweepAngle > 0)) continue;
      VXRECT r = s->PieRect;
      if (pt.Explode != 0) {
        // The shift uses the same middle angle as PieGeometry, which keeps the slice in line with
        // its anchor and label.
        const double mid = Rad(pt.StartAngle + pt.SweepAngle / 2.0);
        vxRect_Offset(&r, vxChart_Near(std::cos(mid) * pt.Explode), vxChart_Near(std::sin(mid) * pt.Explode));
      }
      vxPaint_SetFillColor(p, vxChart_PointColor(s, 0, static_cast<int32_t>(i)));
      vxPaint_SetLineColor(p, s->Colors.SliceGapColor);
      if (s->DoughnutRatio > 0) vxPaint_FillRingSlice(p, &r, s->DoughnutRatio, pt.StartAngle, pt.SweepAngle, s->PieSliceGap);
      else vxPaint_FillPie(p, &r, pt.StartAngle, pt.SweepAngle, s->PieSliceGap);
    }
  }
  if (s->PieLabelMode != CHT_PIELABEL_NONE) {
    if (s->PieLabelPlacement != CHT_PIEPLACE_INSIDE) {
      vxPaint_SetLineColor(p, s->Colors.LeaderColor);
      for (const VXCHART_POINT& pt : points) {
        if (!pt.LabelOutside || vxRect_IsEmpty(&pt.Bounds)) continue;
        // Picks the label edge that faces the pie: with the anchor at 150 a box from 170 to 210
        // gives 170, and with the anchor at 90 a box from 20 to 60 gives 60.
        const int32_t nearX = pt.Bounds.left < pt.AnchorX ? pt.Bounds.right : pt.Bounds.left;
        const int32_t my = (pt.Bounds.top + pt.Bounds.bottom) / 2;
        vxPaint_Line(p, 1, pt.AnchorX, pt.AnchorY, nearX, my);
        vxPaint_Line(p, 1, std::min(nearX, pt.AnchorX), my, std::max(nearX, pt.AnchorX), my);
      }
    }
    TTF_Font* f = vxChart_LabelFont(s);
    vxPaint_SetFont(p, f);
    for (size_t i = 0; i < points.size(); ++i) {
      const VXCHART_POINT& pt = points[i];
      if (pt.LabelHidden || vxRect_IsEmpty(&pt.Bounds)) continue;
      vxPaint_SetTextColor(p, pt.LabelOutside ? s->Colors.SliceLabelOutColor : s->Colors.SliceLabelColor);
      vxPaint_DrawText(p, vxChart_SliceLabel(s, static_cast<int32_t>(i)), &pt.Bounds, VX_TEXT_CENTER | VX_TEXT_NOCLIP);
    }
  }
  if (s->ChartType == VXCHART_TYPE_DONUT && !vxRect_IsEmpty(&s->PieRect) && s->DoughnutRatio > 0) {
    std::u16string text = s->CenterText;
    if (text.empty() && s->CenterTotal)
      text = vxChart_FormatValue(s, vxChart_PieTotal(s), CHT_CTX_SLICE, s->AxisDecimals);
    // Half the side of the largest square inside the hole: R = 100 and a ratio of 0.6 give 60 *
    // 0.7071, rounded to 42.
    const int32_t c = vxChart_Near((s->PieRect.right - s->PieRect.left) * 0.5 * s->DoughnutRatio * 0.7071);
    if (!text.empty() && c > 0) {
      const int32_t cx = (s->PieRect.left + s->PieRect.right) / 2, cy = (s->PieRect.top + s->PieRect.bottom) / 2;
      const VXRECT box{cx - c, cy - c, cx + c, cy + c};
      TTF_Font* tf = s->TitleFont ? s->TitleFont : vxChart_LabelFont(s);
      vxPaint_SetFont(p, tf);
      vxPaint_SetTextColor(p, s->Colors.TitleColor);
      vxPaint_DrawText(p, text, &box, VX_TEXT_CENTER | VX_TEXT_ELLIPSIS);
    }
  }
}

// Both results stay -1 on a miss. Slices are tried in order and the first match wins, which
// settles a point on a shared edge.
void vxChart_PieHitTest(VXCHART_STATE* s, int32_t x, int32_t y, int32_t* series, int32_t* point) {
  *series = *point = -1;
  if (s->Series.empty() || vxRect_IsEmpty(&s->PieRect)) return;
  const double R = (s->PieRect.right - s->PieRect.left) * 0.5;
  if (!(R > 0)) return;
  const int32_t cx = (s->PieRect.left + s->PieRect.right) / 2, cy = (s->PieRect.top + s->PieRect.bottom) / 2;
  const auto& points = s->Series[0].Points;
  for (size_t i = 0; i < points.size(); ++i) {
    const VXCHART_POINT& p = points[i];
    if (!(p.SweepAngle > 0)) continue;
    const double mid = Rad(p.StartAngle + p.SweepAngle / 2.0);
    // Distance and angle are taken from the slice's own moved centre, so an exploded slice is hit
    // where it is drawn.
    const double ox = cx + p.Explode * std::cos(mid), oy = cy + p.Explode * std::sin(mid);
    const double vx = x - ox, vy = y - oy, dist = std::hypot(vx, vy);
    // Beyond the rim or within the doughnut's hole; a ratio of 0 leaves no hole.
    if (dist > R || dist < s->DoughnutRatio * R) continue;
    double ang = std::atan2(vy, vx) * 180 / kPi;
    while (ang < 0) ang += 360;
    // The running start angle can lie past 360 or below 0, so it is folded into the range of the
    // pointer's angle.
    double st = std::fmod(static_cast<double>(p.StartAngle), 360.0);
    if (std::isnan(st)) continue;
    if (st < 0) st += 360;
    double delta = ang - st;
    // Handles slices that cross 0 degrees: with start 350, sweep 30 and the pointer at 10, delta
    // is -340, then 20, which is a hit.
    if (delta < 0) delta += 360;
    if (p.SweepAngle >= delta) {
      *series = 0;
      *point = static_cast<int32_t>(i);
      return;
    }
  }
}
