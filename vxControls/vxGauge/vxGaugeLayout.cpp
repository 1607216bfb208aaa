// Gauge geometry: ticks and their labels, the dial or the linear track, and
// the boxes of the value text and the caption. Recomputed for every paint.
#include <algorithm>
#include <cmath>

#include "vxControls/vxGauge/vxGauge.h"
#include "vxControls/vxPaint/vxPaint.h"

namespace {

// Turns a gauge spec and a rectangle into pixel geometry for the painting code. vxGauge_Layout
// clears the result and hands it to Radial or Linear. Both begin with Common, which fills the
// ticks, the label texts and the value text, and then fit the dial or the track into the room that
// is left. Label boxes follow, and vxGauge_ThinLabels decides from them which labels show.
// vxGauge_ValueAngle and vxGauge_ValuePos map a value to an angle or a position; the second reads
// MinPos and MaxPos, so these must be set before it is called.
constexpr double kPi = 3.14159265358979323846;
// Caps the tick loop in Common, so a tiny MajorStep over a wide range cannot grow the tick and
// label vectors without limit.
constexpr int32_t kMaxTicks = 200;

float Rnd(double x) { return static_cast<float>(std::nearbyint(x)); }

// The clamp comes before the cast because converting a double outside the int32_t range is
// undefined. The limit of 1e9 also leaves headroom for the box sizes that callers add to the
// result.
int32_t RoundPx(double x) {
  if (std::isnan(x)) return 0;
  return static_cast<int32_t>(std::nearbyint(std::clamp(x, -1e9, 1e9)));
}

double Rad(double deg) { return deg * kPi / 180.0; }

// A sweep of more than one turn draws nothing more, and a hostile text must
// not make the tessellation allocate for it.
double ClampSweep(double sweep) {
  // NaN compares false with both limits, so a clamp alone would let it through into the angles.
  if (std::isnan(sweep)) return 0;
  return std::clamp(sweep, -360.0, 360.0);
}

// Distance between major ticks. A positive, finite MajorStep wins; otherwise the range is divided
// by TickHint and rounded up to 1, 2, 5 or 10 times a power of ten. For 0 to 100 with a hint of 8,
// raw is 12.5, p is 10 and f is 1.25, so the step is 20.
double Step(const VXGAUGE_SPEC* s) {
  if (s->MajorStep > 0 && std::isfinite(s->MajorStep)) return s->MajorStep;
  const double range = std::fabs(s->Max - s->Min);
  // Written as a negated comparison so that a NaN range also ends here. A step of 1 keeps later
  // divisions by the step valid.
  if (!(range >= 1e-12) || !std::isfinite(range)) return 1;
  const double raw = range / (s->TickHint < 2 ? 1 : s->TickHint);
  const double p = std::pow(10.0, std::floor(std::log10(raw)));
  const double f = raw / p;
  // The extra 0.0001 absorbs rounding in log10 and pow; without it a raw step of exactly 2 could
  // come out as 5.
  if (f <= 1.0001) return p;
  if (f <= 2.0001) return 2 * p;
  if (f <= 5.0001) return 5 * p;
  return 10 * p;
}

// Fewest decimals that show the step exactly, unless the spec fixes them. A step of 0.25 fails as
// 0.25 and as 2.5 but passes as 25, giving 2. If 0 to 5 places do not suffice, the answer is 6.
int32_t LabelDecimals(const VXGAUGE_SPEC* s, double step) {
  if (s->Decimals >= 0) return s->Decimals;
  double p = 1;
  for (int32_t k = 0; k <= 5; ++k, p *= 10) {
    const double v = step * p;
    if (std::fabs(v - std::nearbyint(v)) <= p * 0.000001) return k;
  }
  return 6;
}

bool Overlap(const VXRECT& a, const VXRECT& b) {
  VXRECT r{};
  vxRect_Intersect(&r, &a, &b);
  return !vxRect_IsEmpty(&r);
}

struct TextSize {
  float W = 0, H = 0;
};

// A missing font or an empty text gives a zero size, which the layout code reads as "not there":
// no room is reserved and no box is made.
TextSize Measure(TTF_Font* f, const std::u16string& t) {
  if (!f || t.empty()) return {};
  return {static_cast<float>(vxFont_UTextWidth(f, t)), static_cast<float>(vxFont_Height(f))};
}

std::u16string NumberText(const VXGAUGE_SPEC* s, double v) {
  return s->Prefix + vxGauge_FormatNumber(v, s->Decimals) + s->Suffix;
}

// Work shared by both shapes, done before any geometry because the room for labels and texts
// limits the dial or track. It appends to Ticks and Labels, so it relies on the cleared layout it
// gets from vxGauge_Layout.
void Common(const VXGAUGE_SPEC* s, VXGAUGE_LAYOUT* L, int32_t* valuePos, TextSize* value, TextSize* caption,
            float* labelExtent) {
  L->Step = Step(s);
  L->LabelDecimals = LabelDecimals(s, L->Step);
  if (s->ScalePlacement != VXGAUGE_SCALE_NONE && s->Max - s->Min > 1e-12 && std::isfinite(s->Max - s->Min)) {
    const double step = L->Step;
    // First multiple of the step at or above Min, with a millionth of a step as tolerance. Min 5
    // and step 20 give floor(1.249999) = 1, so the first tick is 20; Min 0 gives 0.
    double v = std::floor(s->Min / step + 0.999999) * step;
    while (v <= s->Max + step * 0.000001 && static_cast<int32_t>(L->Ticks.size()) < kMaxTicks) {
      L->Ticks.push_back(v);
      v += step;
    }
    // On a full turn Min and Max share one angle. When both have a tick, the last is dropped so
    // that two labels do not land on the same spot.
    if (std::fabs(s->Sweep) >= 359.9 && L->Ticks.size() >= 2 && std::fabs(L->Ticks.back() - s->Max) <= step * 0.000001 &&
        std::fabs(L->Ticks.front() - s->Min) <= step * 0.000001)
      L->Ticks.pop_back();
  }
  L->TickCount = static_cast<int32_t>(L->Ticks.size());
  *labelExtent = 0;
  const float fh = s->Font ? static_cast<float>(vxFont_Height(s->Font)) : 0;
  for (double t : L->Ticks) {
    L->Labels.push_back(vxGauge_FormatNumber(t, L->LabelDecimals));
    if (s->Font) *labelExtent = std::max(*labelExtent, static_cast<float>(vxFont_UTextWidth(s->Font, L->Labels.back())));
  }
  // The extent is the larger of the widest label and the font height, so it covers a label at
  // whichever angle it sits.
  if (!L->Ticks.empty()) *labelExtent = std::max(*labelExtent, fh);
  L->LabelBoxes.assign(L->Ticks.size(), VXRECT{0, 0, 0, 0});
  L->Shown.assign(L->Ticks.size(), false);
  L->ShownCount = 0;
  int32_t pos = s->ValueTextPos;
  // Reduces the requested position to what the shape supports: a linear gauge puts the text at its
  // end, a dial below or in the centre. AUTO picks below for a sweep under 300 degrees, where the
  // gap in the dial is wide.
  if (pos != VXGAUGE_VALUE_NONE) {
    if (s->Shape == VXGAUGE_LINEAR) pos = VXGAUGE_VALUE_END;
    else if (pos == VXGAUGE_VALUE_AUTO) pos = std::fabs(s->Sweep) < 300 ? VXGAUGE_VALUE_BELOW : VXGAUGE_VALUE_CENTER;
    else if (pos == VXGAUGE_VALUE_END) pos = VXGAUGE_VALUE_BELOW;
  }
  *valuePos = pos;
  L->ValueText = s->ValueText;
  // Without a text of its own the gauge shows the first pointer's value, whatever that pointer's
  // kind or visibility.
  if (L->ValueText.empty() && s->Pointers && s->PointerCount > 0) L->ValueText = NumberText(s, s->Pointers[0].Value);
  *value = pos == VXGAUGE_VALUE_NONE ? TextSize{} : Measure(s->ValueFont ? s->ValueFont : s->Font, L->ValueText);
  *caption = s->Font ? Measure(s->Font, s->Caption) : TextSize{};
}

// Despite the name the result stays in value units, between the smaller and the larger of Min and
// Max. Sorting them first lets a reversed scale work, since std::clamp needs its low bound first.
// NaN becomes the low end.
double Clamp01(const VXGAUGE_SPEC* s, double t) {
  const double lo = std::min(s->Min, s->Max), hi = std::max(s->Min, s->Max);
  if (std::isnan(t)) return lo;
  return std::clamp(t, lo, hi);
}

// Fits the largest dial whose arc, hub, outside labels and text stay in the rectangle. It works on
// a circle of radius 1 first, takes the arc's extents, and scales them to the room available.
void Radial(const VXGAUGE_SPEC* s, const VXRECT* r, float u, VXGAUGE_LAYOUT* L) {
  int32_t pos = 0;
  TextSize value, caption;
  float labelExtent = 0;
  Common(s, L, &pos, &value, &caption, &labelExtent);
  const float textBlock = value.H + caption.H + (value.H > 0 && caption.H > 0 ? 4 * u : 0);
  double m = s->Inset * u + (s->ShowFace ? 2 * u : 0);
  // The 14u are the 3u gap and 8u major tick that the painting draws, plus 3u before the label.
  if (s->ScalePlacement == VXGAUGE_SCALE_OUTSIDE) m += 14 * u + labelExtent;
  const double sweep = ClampSweep(s->Sweep);
  const double lo = std::min<double>(s->Start, s->Start + sweep), hi = std::max<double>(s->Start, s->Start + sweep);
  // Extents of the unit arc start from its two ends. The 0.06 floor keeps room for the hub, whose
  // radius is at least 0.06 of the dial's, and keeps the divisors below away from zero.
  double right = std::max({std::cos(Rad(lo)), std::cos(Rad(hi)), 0.06});
  double bottom = std::max({std::sin(Rad(lo)), std::sin(Rad(hi)), 0.06});
  double left = std::min({std::cos(Rad(lo)), std::cos(Rad(hi)), -0.06});
  double top = std::min({std::sin(Rad(lo)), std::sin(Rad(hi)), -0.06});
  // An arc reaches its full extent where it crosses an axis. With Start 135 and sweep 270 it runs
  // to 405 and crosses 180, 270 and 360, so left, top and right become full while bottom stays at
  // 0.707. Y grows downwards, so 90 degrees is the bottom.
  for (int32_t k = -8; k <= 8; ++k) {
    const double a = k * 90.0;
    if (!(a > lo && a < hi)) continue;
    switch (((k % 4) + 4) % 4) {
      case 0: right = 1; break;
      case 1: bottom = 1; break;
      case 2: left = -1; break;
      default: top = -1; break;
    }
  }
  const double w = r->right - r->left, h = r->bottom - r->top;
  double rad = std::min((w - 2 * m) / (right - left), (h - 2 * m) / (bottom - top));
  const bool below = pos == VXGAUGE_VALUE_BELOW || pos == VXGAUGE_VALUE_NONE;
  if (below && textBlock > 0) {
    // Text below the centre starts 4u under the hub. The hub radius is the larger of 0.06 of the
    // dial and 4.8u, so each case gives its own limit on the radius and the smaller one holds.
    const double g = 4 * u + textBlock, avail = h - 2 * m - g;
    rad = std::min({rad, avail / (0.06 - top), (avail - 4.8 * u) / (-top)});
  }
  if (std::isnan(rad)) rad = 1;
  L->Radius = static_cast<float>(std::max(1.0, rad));
  L->Thickness = std::max(1.0f, s->TrackWidth * L->Radius);
  L->InnerRadius = L->Radius - L->Thickness;
  L->HubRadius = std::max(0.06f * L->Radius, 4.8f * u);
  L->NeedleBase = 3 * u;
  double down = bottom * L->Radius;
  if (below && textBlock > 0) down = std::max<double>(down, L->HubRadius + 4 * u + textBlock);
  // Centres the bounding box of the drawing, not the circle: half of the spare width, then the
  // distance from the box's left edge to the centre. Subtracting left adds, as left is negative.
  // The next line does the same vertically.
  L->CentreX = static_cast<float>(r->left + (w - (right - left) * L->Radius) / 2 - left * L->Radius);
  L->CentreY = static_cast<float>(r->top + (h - (down - top * L->Radius)) / 2 - top * L->Radius);
  if (s->Font) {
    const float fh = static_cast<float>(vxFont_Height(s->Font));
    const bool range = std::fabs(s->Max - s->Min) >= 1e-12;
    for (size_t i = 0; i < L->Ticks.size(); ++i) {
      const double a =
          Rad(range ? s->Start + sweep * (Clamp01(s, L->Ticks[i]) - s->Min) / (s->Max - s->Min) : s->Start);
      const double lw = vxFont_UTextWidth(s->Font, L->Labels[i]);
      // Half the label box measured along the spoke: half its width at 0 degrees, half its height
      // at 90. Adding it to the distance keeps the gap between tick and label even around the
      // dial.
      const double half = std::fabs(std::sin(a)) * fh / 2 + std::fabs(std::cos(a)) * lw / 2;
      const double dist = s->ScalePlacement == VXGAUGE_SCALE_OUTSIDE ? L->Radius + 14 * u + half
                                                                       : L->InnerRadius - 14 * u - half;
      const int32_t bl = RoundPx(L->CentreX + std::cos(a) * dist - lw / 2);
      const int32_t bt = RoundPx(L->CentreY + std::sin(a) * dist - fh / 2);
      L->LabelBoxes[i] = VXRECT{bl, bt, bl + static_cast<int32_t>(lw), bt + static_cast<int32_t>(fh)};
    }
    // Thinning runs before the hub test, so labels lost to the hub do not change the spacing of
    // the rest. The hub loop must lower ShownCount along with Shown.
    vxGauge_ThinLabels(L);
    if (s->ScalePlacement != VXGAUGE_SCALE_OUTSIDE) {
      const VXRECT hub{RoundPx(L->CentreX - L->HubRadius), RoundPx(L->CentreY - L->HubRadius),
                       RoundPx(L->CentreX + L->HubRadius), RoundPx(L->CentreY + L->HubRadius)};
      for (size_t i = 0; i < L->Shown.size(); ++i)
        if (L->Shown[i] && Overlap(L->LabelBoxes[i], hub)) {
          L->Shown[i] = false;
          --L->ShownCount;
        }
    }
  }
  if (textBlock > 0) {
    // The hub and the needle's foot sit on the centre: a centred text block
    // goes into the dial below them, halfway to the track where it fits.
    double y = L->CentreY + L->HubRadius + 4 * u;
    // Centres the block between the hub and the inner edge of the track. With hub 6, inner radius
    // 80 and a block of 20 it starts 33 below the centre, leaving 27 on both sides. A block too
    // tall for that stays just under the hub.
    if (pos == VXGAUGE_VALUE_CENTER)
      y = std::max<double>(y, L->CentreY + (L->HubRadius + L->InnerRadius - textBlock) / 2);
    if (value.H > 0) {
      const int32_t l = RoundPx(L->CentreX - value.W / 2), t = RoundPx(y);
      L->ValueBox = VXRECT{l, t, l + RoundPx(value.W), t + RoundPx(value.H)};
      y += value.H + (caption.H > 0 ? 4 * u : 0);
    }
    if (caption.H > 0) {
      const int32_t l = RoundPx(L->CentreX - caption.W / 2), t = RoundPx(y);
      L->CaptionBox = VXRECT{l, t, l + RoundPx(caption.W), t + RoundPx(caption.H)};
    }
  }
}

// Splits the rectangle across the axis into near room, track and far room, then along it into
// caption, axis and value text. Near is the bottom of a horizontal gauge and the left of a
// vertical one.
void Linear(const VXGAUGE_SPEC* s, const VXRECT* r, float u, VXGAUGE_LAYOUT* L) {
  int32_t pos = 0;
  TextSize value, caption;
  float labelExtent = 0;
  Common(s, L, &pos, &value, &caption, &labelExtent);
  const bool vertical = s->Orientation == VXGAUGE_VERTICAL;
  L->Vertical = vertical;
  // Outward direction on the near side: down is positive for a horizontal gauge, left is negative
  // for a vertical one.
  L->NearSign = vertical ? -1 : 1;
  const int32_t inset = RoundPx(s->Inset * u);
  L->Face = *r;
  vxRect_Inflate(&L->Face, -inset, -inset);
  const float q = s->Inset * u + (s->ShowFace ? 2 * u : 0);
  const bool ticks = !L->Ticks.empty();
  L->NearTicks = ticks && (s->ScalePlacement == VXGAUGE_SCALE_INSIDE || s->ScalePlacement == VXGAUGE_SCALE_BOTH);
  L->FarTicks = ticks && (s->ScalePlacement == VXGAUGE_SCALE_OUTSIDE || s->ScalePlacement == VXGAUGE_SCALE_BOTH);
  const bool labels = ticks && s->Font;
  float labelAlong = 0, labelAcross = 0;
  const float fh = s->Font ? static_cast<float>(vxFont_Height(s->Font)) : 0;
  if (labels) {
    float maxW = 0;
    for (const auto& t : L->Labels) maxW = std::max(maxW, static_cast<float>(vxFont_UTextWidth(s->Font, t)));
    labelAlong = (vertical ? fh : maxW) / 2;
    labelAcross = vertical ? maxW : fh;
  }
  float needleSize = 0;
  // Room is reserved for the largest visible needle; smaller ones fit within it.
  for (int32_t i = 0; s->Pointers && i < s->PointerCount; ++i)
    if (s->Pointers[i].Visible && s->Pointers[i].Kind == VXGAUGE_PTR_NEEDLE)
      needleSize = std::max(needleSize, s->Pointers[i].Size);
  L->NeedleLength = 9 * u * needleSize;
  L->NeedleHalfWidth = 4.5f * u * needleSize;
  const float tickRoom = 11 * u;
  float nearRoom = 0, farRoom = 0;
  L->NearNeedle = L->FarNeedle = 0;
  // Needles go on the side opposite the labels. With ticks on both sides the far ticks start
  // beyond the needle, so farRoom holds both. At most one of NearNeedle and FarNeedle is above
  // zero, and the painting picks the side by that.
  if (L->NearTicks) {
    nearRoom = (labels ? labelAcross + 3 * u : 0) + tickRoom;
    farRoom = L->NeedleLength + (L->FarTicks ? tickRoom : 0);
    L->FarNeedle = L->NeedleLength;
  } else if (L->FarTicks) {
    nearRoom = L->NearNeedle = L->NeedleLength;
    farRoom = tickRoom + (labels ? labelAcross + 3 * u : 0);
  } else {
    farRoom = L->FarNeedle = L->NeedleLength;
  }
  if (!vertical) {
    L->TrackStart = Rnd(r->top + q + farRoom);
    L->TrackEnd = Rnd(r->bottom - q - nearRoom);
  } else {
    L->TrackStart = Rnd(r->left + q + nearRoom);
    L->TrackEnd = Rnd(r->right - q - farRoom);
  }
  // A rectangle too small for its contents still gets a track one pixel thick, never a negative
  // one.
  L->TrackEnd = std::max(L->TrackEnd, L->TrackStart + 1);
  L->Thickness = L->TrackEnd - L->TrackStart;
  const double a = (vertical ? r->top : r->left) + q, b = (vertical ? r->bottom : r->right) - q;
  // Labels and needles are centred on their value, so half of the larger one must fit beyond each
  // end of the axis.
  const double e = std::max(L->NeedleHalfWidth, labelAlong);
  const double capSize = vertical ? caption.H : caption.W;
  double valSize = 0;
  const bool hasValue = pos != VXGAUGE_VALUE_NONE && !L->ValueText.empty() && value.H > 0;
  if (hasValue) {
    TTF_Font* vf = s->ValueFont ? s->ValueFont : s->Font;
    // Reserving room for the Min and Max texts as well keeps the axis from changing length while
    // the value moves, as long as no text is wider than those.
    valSize = vertical ? value.H
                       : std::max({static_cast<double>(value.W), static_cast<double>(Measure(vf, NumberText(s, s->Min)).W),
                                   static_cast<double>(Measure(vf, NumberText(s, s->Max)).W)});
  }
  double start = a + e, end = b - e;
  if (capSize > 0) start = std::max(start, a + capSize + 4 * u);
  if (hasValue) end = std::min(end, b - (4 * u + valSize));
  const float axisStart = Rnd(start);
  const float axisEnd = std::max(Rnd(end), axisStart + 1);
  // A vertical scale grows upwards, so its minimum sits at the larger coordinate. Reverse swaps
  // the two ends. This must precede the label loop, where vxGauge_ValuePos reads both.
  L->MinPos = vertical ? axisEnd : axisStart;
  L->MaxPos = vertical ? axisStart : axisEnd;
  if (s->Reverse) std::swap(L->MinPos, L->MaxPos);
  const float centre = (L->TrackStart + L->TrackEnd) / 2;
  if (labels) {
    const bool nearSide = L->NearTicks;
    for (size_t i = 0; i < L->Ticks.size(); ++i) {
      const float p = vxGauge_ValuePos(s, L, L->Ticks[i]);
      const float lw = static_cast<float>(vxFont_UTextWidth(s->Font, L->Labels[i]));
      const float along = vertical ? fh : lw, across = vertical ? lw : fh;
      const float a0 = p - along / 2;
      float c0 = 0;
      if (!vertical) c0 = nearSide ? L->TrackEnd + L->NearNeedle + 14 * u : L->TrackStart - L->FarNeedle - 14 * u - across;
      else c0 = nearSide ? L->TrackStart - L->NearNeedle - 14 * u - across : L->TrackEnd + L->FarNeedle + 14 * u;
      const int32_t al = RoundPx(a0), cl = RoundPx(c0);
      L->LabelBoxes[i] = vertical ? VXRECT{cl, al, cl + static_cast<int32_t>(lw), al + static_cast<int32_t>(fh)}
                                  : VXRECT{al, cl, al + static_cast<int32_t>(lw), cl + static_cast<int32_t>(fh)};
    }
    vxGauge_ThinLabels(L);
  }
  if (caption.H > 0) {
    if (!vertical) {
      const int32_t l = RoundPx(r->left + q), t = RoundPx(centre - caption.H / 2);
      L->CaptionBox = VXRECT{l, t, l + RoundPx(caption.W), t + RoundPx(caption.H)};
    } else {
      int32_t l = RoundPx(centre - caption.W / 2);
      // Keeps the text inside the rectangle; if it is wider than the rectangle, the left edge
      // wins.
      l = std::max(r->left, std::min(l, r->right - RoundPx(caption.W)));
      const int32_t t = RoundPx(r->top + q);
      L->CaptionBox = VXRECT{l, t, l + RoundPx(caption.W), t + RoundPx(caption.H)};
    }
  }
  if (hasValue) {
    if (!vertical) {
      const int32_t l = RoundPx(axisEnd + 4 * u), t = RoundPx(centre - value.H / 2);
      L->ValueBox = VXRECT{l, t, l + RoundPx(value.W), t + RoundPx(value.H)};
    } else {
      int32_t l = RoundPx(centre - value.W / 2);
      l = std::max(r->left, std::min(l, r->right - RoundPx(value.W)));
      const int32_t t = RoundPx(axisEnd + 4 * u);
      L->ValueBox = VXRECT{l, t, l + RoundPx(value.W), t + RoundPx(value.H)};
    }
  }
}

}  // namespace

// Finds the smallest stride at which neighbouring kept labels no longer overlap, then shows every
// label on that stride, starting with the first. If six labels collide at stride 1 but not at 2,
// labels 0, 2 and 4 show. If no stride works, it ends at n and the first label alone remains.
void vxGauge_ThinLabels(VXGAUGE_LAYOUT* L) {
  const int32_t n = static_cast<int32_t>(L->LabelBoxes.size());
  L->Shown.assign(static_cast<size_t>(n), false);
  L->ShownCount = 0;
  if (n == 0) return;
  int32_t stride = 1;
  for (; stride < n; ++stride) {
    bool overlap = false;
    for (int32_t j = stride; j < n && !overlap; j += stride)
      overlap = Overlap(L->LabelBoxes[static_cast<size_t>(j - stride)], L->LabelBoxes[static_cast<size_t>(j)]);
    if (!overlap) break;
  }
  for (int32_t j = 0; j < n; j += stride) {
    L->Shown[static_cast<size_t>(j)] = true;
    ++L->ShownCount;
  }
}

// Angle in degrees for a value, clamped to the scale. With Start 135, sweep 270 and a scale of 0
// to 100, the value 25 gives 202.5. A reversed scale works because both differences change sign.
// An empty or non-finite range gives Start.
float vxGauge_ValueAngle(const VXGAUGE_SPEC* s, double v) {
  const double sweep = ClampSweep(s->Sweep);
  if (!(std::fabs(s->Max - s->Min) >= 1e-12) || !std::isfinite(s->Max - s->Min)) return s->Start;
  return static_cast<float>(s->Start + sweep * (Clamp01(s, v) - s->Min) / (s->Max - s->Min));
}

// Linear counterpart of vxGauge_ValueAngle. MinPos may be greater than MaxPos, as on a vertical
// gauge; the signed difference then makes values run the other way.
float vxGauge_ValuePos(const VXGAUGE_SPEC* s, const VXGAUGE_LAYOUT* L, double v) {
  if (!(std::fabs(s->Max - s->Min) >= 1e-12) || !std::isfinite(s->Max - s->Min)) return L->MinPos;
  return static_cast<float>(L->MinPos + (L->MaxPos - L->MinPos) * (Clamp01(s, v) - s->Min) / (s->Max - s->Min));
}

// With a null argument it returns and leaves out untouched. A scale that is zero, negative or NaN
// counts as 1.
void vxGauge_Layout(const VXGAUGE_SPEC* spec, const VXRECT* rect, float scale, VXGAUGE_LAYOUT* out) {
  if (!spec || !rect || !out) return;
  *out = VXGAUGE_LAYOUT{};
  const float u = scale > 0 ? scale : 1.0f;
  out->Scale = u;
  out->Linear = spec->Shape == VXGAUGE_LINEAR;
  if (out->Linear) Linear(spec, rect, u, out);
  else Radial(spec, rect, u, out);
}
