// Gauge painting from a spec and its layout, and the three ways to reach it:
// the widget, any painter, and a page of a print document.
#include <algorithm>
#include <cmath>
#include <vector>

#include "vxControls/vxGauge/vxGauge.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxPaint/vxPaintShapes.h"
#include "vxControls/vxPrint/vxPage.h"

namespace {

// Draws a gauge with the painter's polylines, polygons and texts, following a layout computed
// beforehand. vxGauge_PrintSpec opens a painter on the page and calls vxGauge_DrawSpec, which
// computes the layout and calls vxGauge_PaintSpec; a caller that already has a layout can call the
// last one directly. That one settles the colours and goes to PaintRadial or PaintLinear. Both
// paint back to front: face, track, ranges, ticks and labels, pointers, texts. The layout must
// come from the same spec, because positions are read from one and styles from the other.
constexpr double kPi = 3.14159265358979323846;
// Far above what any screen or page needs; keeps a huge radius cheap.
constexpr int32_t kMaxArcSegments = 4096;

double Rad(double deg) { return deg * kPi / 180.0; }

struct Pen {
  VX_PAINT* p;
  float px;  // stroke widths are given in pixels; the painter multiplies by its scale
};

// At a painter scale of 2, a width of 6 pixels is passed on as 3. The negated test also turns away
// a NaN width.
void StrokeLine(const Pen& pen, float x0, float y0, float x1, float y1, float width, uint32_t colour) {
  if (!(width > 0)) return;
  const VXPOINTF pts[2] = {{x0, y0}, {x1, y1}};
  vxPaint_SetLineColor(pen.p, colour);
  vxPaint_StrokePolylineF(pen.p, pts, 2, width / pen.px, false, false);
}

}  // namespace

// The arc and circle helpers are shared by the radial painting only.
static void vxGauge_StrokeArc(const Pen& pen, float cx, float cy, double start, double sweep, double radius,
                              double width, uint32_t colour) {
  // Drops arcs too short to see, such as a bar whose value sits at its origin, and radii that
  // would break the segment count below.
  if (std::fabs(sweep) < 0.01 || !(width > 0) || !(radius > 0) || !std::isfinite(radius)) return;
  sweep = std::clamp(sweep, -360.0, 360.0);
  // Segments grow with radius and sweep. Radius 100 over 270 degrees gives 132 * 0.75 = 99, so div
  // is 101 and 102 points are made.
  const int32_t s = static_cast<int32_t>(
      std::min<double>(kMaxArcSegments, std::nearbyint((1.2 * radius + 12) * std::fabs(sweep) / 360)));
  std::vector<VXPOINTF> pts;
  const bool full = std::fabs(sweep) >= 359.9;
  // An open arc needs one point more than it has steps, so that the last lands on its end. A full
  // turn stops one step short, as the next point would repeat the first.
  const int32_t n = full ? s + 2 : s + 3;
  const int32_t div = s + 2;
  pts.reserve(static_cast<size_t>(n));
  for (int32_t k = 0; k < n; ++k) {
    const double a = Rad(start + sweep * k / div);
    pts.push_back(VXPOINTF{static_cast<float>(cx + radius * std::cos(a)), static_cast<float>(cy + radius * std::sin(a))});
  }
  vxPaint_SetLineColor(pen.p, colour);
  vxPaint_StrokePolylineF(pen.p, pts.data(), static_cast<int32_t>(pts.size()), static_cast<float>(width) / pen.px, full,
                          false);
}

static void vxGauge_FillCircle(VX_PAINT* p, float cx, float cy, double radius, uint32_t colour) {
  if (!(radius > 0) || !std::isfinite(radius)) return;
  // Five points per pixel of radius, within limits: radius 10 gives 50 points, while radius 3
  // gives 15 and is raised to 24 so that small hubs still look round.
  const int32_t n = static_cast<int32_t>(std::clamp(std::nearbyint(5 * radius), 24.0, 256.0));
  std::vector<VXPOINTF> pts(static_cast<size_t>(n));
  for (int32_t k = 0; k < n; ++k) {
    const double a = 2 * kPi * k / n;
    pts[static_cast<size_t>(k)] = {static_cast<float>(cx + radius * std::cos(a)), static_cast<float>(cy + radius * std::sin(a))};
  }
  vxPaint_SetFillColor(p, colour);
  vxPaint_FillPolygonF(p, pts.data(), n, 0);
}

static void vxGauge_DrawLabel(VX_PAINT* p, TTF_Font* font, const std::u16string& text, const VXRECT& box,
                              uint32_t colour) {
  // The layout fills ValueText even when the value text is turned off, and then sets no box for
  // it, so the test on the box is what stops the drawing here.
  if (!font || text.empty() || vxRect_IsEmpty(&box)) return;
  TTF_Font* oldFont = p->Font;
  const uint32_t oldColour = p->TextColor;
  vxPaint_SetFont(p, font);
  vxPaint_SetTextColor(p, colour);
  vxPaint_DrawText(p, text, &box, VX_TEXT_CENTER | VX_TEXT_NOCLIP);
  // The caller's font and text colour are put back, so drawing a gauge does not change the texts
  // painted after it.
  p->Font = oldFont;
  p->TextColor = oldColour;
}

namespace {

// Picks the colours for the enabled and the disabled state. When disabled, texts, ticks, hub and
// pointers share ForeColorDisabled, while ranges are blended with the track colour so that they
// remain distinguishable.
struct Colours {
  VXGAUGE_COLORS c;
  bool enabled;
  uint32_t Part(uint32_t own) const { return enabled ? own : c.ForeColorDisabled; }
  uint32_t Pointer(const VXGAUGE_POINTER& ptr) const {
    if (!enabled) return c.ForeColorDisabled;
    // Zero means the pointer has no colour of its own and takes the one for its kind.
    if (ptr.Color != 0) return ptr.Color;
    return ptr.Kind == VXGAUGE_PTR_BAR ? c.BarColor : ptr.Kind == VXGAUGE_PTR_MARKER ? c.MarkerColor : c.NeedleColor;
  }
  uint32_t Range(uint32_t colour) const { return enabled ? colour : vxColor_Blend(colour, c.TrackColor, 0.7f); }
};

// Places MinorCount ticks between neighbouring major ones. With a step of 20 and a count of 3, the
// tick at 40 is followed by 45, 50 and 55. The last major tick gets minors too, up to the end of
// the scale; the 1e-9 allows for rounding there.
void Minors(const VXGAUGE_SPEC* s, const VXGAUGE_LAYOUT* L, std::vector<double>* out) {
  const double top = std::max(s->Min, s->Max) + 1e-9;
  for (double t : L->Ticks)
    for (int32_t k = 1; k <= s->MinorCount; ++k) {
      const double v = t + k * L->Step / (s->MinorCount + 1);
      if (v > top) break;
      out->push_back(v);
    }
}

void Texts(VX_PAINT* p, const VXGAUGE_SPEC* s, const VXGAUGE_LAYOUT* L, const Colours& col) {
  vxGauge_DrawLabel(p, s->ValueFont ? s->ValueFont : s->Font, L->ValueText, L->ValueBox, col.Part(col.c.ValueTextColor));
  vxGauge_DrawLabel(p, s->Font, s->Caption, L->CaptionBox, col.Part(col.c.CaptionColor));
}

void Labels(VX_PAINT* p, const VXGAUGE_SPEC* s, const VXGAUGE_LAYOUT* L, const Colours& col) {
  // Shown and LabelBoxes run parallel to Labels, so one index serves all three.
  for (size_t i = 0; i < L->Labels.size(); ++i)
    if (L->Shown[i]) vxGauge_DrawLabel(p, s->Font, L->Labels[i], L->LabelBoxes[i], col.Part(col.c.LabelColor));
}

void PaintRadial(const Pen& pen, const VXGAUGE_SPEC* s, const VXGAUGE_LAYOUT* L, const Colours& col) {
  VX_PAINT* p = pen.p;
  const float u = L->Scale, cx = L->CentreX, cy = L->CentreY, R = L->Radius, T = L->Thickness;
  // Clamps the sweep as the layout does, so the track ends where vxGauge_ValueAngle puts the end
  // of the scale.
  const double sweep = std::clamp(std::isnan(s->Sweep) ? 0.0 : static_cast<double>(s->Sweep), -360.0, 360.0);
  if (s->ShowFace) vxGauge_FillCircle(p, cx, cy, R + 2 * u, col.c.FaceColor);
  // R is the outer edge of the track. A stroke spreads evenly about its path, so the path runs
  // half a thickness further in.
  vxGauge_StrokeArc(pen, cx, cy, s->Start, sweep, R - T / 2, T, col.c.TrackColor);
  for (int32_t i = 0; s->Ranges && i < s->RangeCount; ++i) {
    const VXGAUGE_RANGE& r = s->Ranges[i];
    const double a0 = vxGauge_ValueAngle(s, r.From), a1 = vxGauge_ValueAngle(s, r.To);
    if (std::fabs(a1 - a0) < 0.01) continue;
    const uint32_t colour = col.Range(r.Color);
    // A range of even thickness is a plain stroke flush with the outer edge. With R 100, T 20 and
    // a thickness of 0.5, the path is at 95 and 10 wide, covering 90 to 100.
    if (std::fabs(r.StartThickness - r.EndThickness) < 0.001f) {
      const double f = r.StartThickness;
      vxGauge_StrokeArc(pen, cx, cy, a0, a1 - a0, R - f * T / 2, f * T, colour);
    } else {
      // A tapering range needs a polygon: along the outer edge from a0 to a1, then back along the
      // inner edge, whose depth shifts evenly from StartThickness to EndThickness. The 2 added
      // here keep n from being zero in the divisions.
      const int32_t n = static_cast<int32_t>(
          std::min<double>(kMaxArcSegments, std::nearbyint((1.2 * R + 12) * std::fabs(a1 - a0) / 360))) + 2;
      std::vector<VXPOINTF> pts;
      for (int32_t k = 0; k <= n; ++k) {
        const double a = Rad(a0 + (a1 - a0) * k / n);
        pts.push_back({static_cast<float>(cx + R * std::cos(a)), static_cast<float>(cy + R * std::sin(a))});
      }
      // Running backwards joins the inner edge to the end of the outer one; running forwards would
      // make the outline cross itself.
      for (int32_t k = n; k >= 0; --k) {
        const double a = Rad(a0 + (a1 - a0) * k / n);
        const double rr = R - T * (r.StartThickness + (r.EndThickness - r.StartThickness) * static_cast<double>(k) / n);
        pts.push_back({static_cast<float>(cx + rr * std::cos(a)), static_cast<float>(cy + rr * std::sin(a))});
      }
      vxPaint_SetFillColor(p, colour);
      vxPaint_FillPolygonF(p, pts.data(), static_cast<int32_t>(pts.size()), 0);
    }
  }
  if (s->ScalePlacement != VXGAUGE_SCALE_NONE && !L->Ticks.empty()) {
    const bool outside = s->ScalePlacement == VXGAUGE_SCALE_OUTSIDE;
    // Ticks start 3u from the track and point away from it, outwards or towards the centre. This
    // gap and the 8u of a major tick are part of the 14u that the layout keeps before a label.
    const float g = outside ? R + 3 * u : L->InnerRadius - 3 * u;
    const float dir = outside ? 1.0f : -1.0f;
    const uint32_t tc = col.Part(col.c.TickColor);
    auto radial = [&](double v, float len, float width) {
      const double a = Rad(vxGauge_ValueAngle(s, v));
      const float c = static_cast<float>(std::cos(a)), sn = static_cast<float>(std::sin(a));
      StrokeLine(pen, cx + c * g, cy + sn * g, cx + c * (g + dir * len), cy + sn * (g + dir * len), width, tc);
    };
    std::vector<double> minors;
    Minors(s, L, &minors);
    for (double v : minors) radial(v, 4 * u, u);
    for (double v : L->Ticks) radial(v, 8 * u, 2 * u);
    Labels(p, s, L, col);
  }
  bool needle = false;
  // One pass per kind puts bars under markers and markers under needles, whatever their order in
  // the array. Within a kind, later pointers cover earlier ones.
  for (int32_t pass = 0; pass < 3; ++pass) {
    const int32_t kind = pass == 0 ? VXGAUGE_PTR_BAR : pass == 1 ? VXGAUGE_PTR_MARKER : VXGAUGE_PTR_NEEDLE;
    for (int32_t i = 0; s->Pointers && i < s->PointerCount; ++i) {
      const VXGAUGE_POINTER& ptr = s->Pointers[i];
      if (!ptr.Visible || ptr.Kind != kind) continue;
      const uint32_t colour = col.Pointer(ptr);
      const double a = vxGauge_ValueAngle(s, ptr.Value);
      if (kind == VXGAUGE_PTR_BAR) {
        // A bar runs from the origin, or from Min without one. With an origin of 0 on a scale of
        // -50 to 50, a value of -20 gives a negative sweep, which the arc helper draws the other
        // way round.
        const double o = vxGauge_ValueAngle(s, s->HasOrigin ? s->Origin : s->Min);
        vxGauge_StrokeArc(pen, cx, cy, o, a - o, R - T / 2, ptr.Size * T, colour);
      } else if (kind == VXGAUGE_PTR_MARKER) {
        const float c = static_cast<float>(std::cos(Rad(a))), sn = static_cast<float>(std::sin(Rad(a)));
        // A marker crosses the whole track and sticks out 2u on both sides, so it can be seen over
        // a bar of the same colour.
        const float r0 = L->InnerRadius - 2 * u, r1 = R + 2 * u;
        StrokeLine(pen, cx + c * r0, cy + sn * r0, cx + c * r1, cy + sn * r1, 3 * u * ptr.Size, colour);
      } else {
        needle = true;
        const float dx = static_cast<float>(std::cos(Rad(a))), dy = static_cast<float>(std::sin(Rad(a)));
        // The direction turned by a quarter, used to step sideways from the needle's axis.
        const float nx = -dy, ny = dx;
        // w is half the width at the centre and f half the width at the tip, which is kept at 0.75
        // pixels or more so that a thin needle does not vanish at its point.
        const float w = ptr.Size * 3 * u, f = std::max(0.15f * w, 0.75f);
        const float tipX = cx + dx * (R - 0.3f * T), tipY = cy + dy * (R - 0.3f * T);
        const float tailX = cx - dx * 0.12f * R, tailY = cy - dy * 0.12f * R;
        // Outline from the tip down one side to the tail and back up the other, widest at the
        // centre. With R 100 and T 20 the tip is at 94 and the tail 12 behind the centre.
        const VXPOINTF poly[6] = {{tipX + f * nx, tipY + f * ny},         {cx + w * nx, cy + w * ny},
                                  {tailX + 0.6f * w * nx, tailY + 0.6f * w * ny}, {tailX - 0.6f * w * nx, tailY - 0.6f * w * ny},
                                  {cx - w * nx, cy - w * ny},             {tipX - f * nx, tipY - f * ny}};
        vxPaint_SetFillColor(p, colour);
        vxPaint_FillPolygonF(p, poly, 6, 0);
      }
    }
  }
  // Drawn once after all needles so that it covers the place where they cross. Without a visible
  // needle there is no hub.
  if (needle) vxGauge_FillCircle(p, cx, cy, L->HubRadius, col.Part(col.c.HubColor));
  Texts(p, s, L, col);
}

// Works in coordinates along and across the axis, so one body serves both orientations; pt swaps
// them for a vertical gauge. Near and far mean the same sides as in the layout.
void PaintLinear(const Pen& pen, const VXGAUGE_SPEC* s, const VXGAUGE_LAYOUT* L, const Colours& col) {
  VX_PAINT* p = pen.p;
  const float u = L->Scale;
  const bool vert = L->Vertical;
  // (along, across) to widget pixels.
  auto pt = [&](float along, float across) { return vert ? VXPOINTF{across, along} : VXPOINTF{along, across}; };
  auto quad = [&](float a0, float a1, float c0, float c1, float d0, float d1, uint32_t colour) {
    // From a0 to a1 along; across c0..d0 at a0 and c1..d1 at a1.
    const VXPOINTF q[4] = {pt(a0, c0), pt(a1, c1), pt(a1, d1), pt(a0, d0)};
    vxPaint_SetFillColor(p, colour);
    vxPaint_FillPolygonF(p, q, 4, 0);
  };
  auto line = [&](float along, float c0, float c1, float width, uint32_t colour) {
    const VXPOINTF a = pt(along, c0), b = pt(along, c1);
    StrokeLine(pen, a.x, a.y, b.x, b.y, width, colour);
  };
  if (s->ShowFace) {
    vxPaint_SetFillColor(p, col.c.FaceColor);
    vxPaint_FillRect(p, &L->Face);
  }
  const float T = L->Thickness;
  if (std::fabs(L->MaxPos - L->MinPos) >= 0.01f)
    quad(L->MinPos, L->MaxPos, L->TrackStart, L->TrackStart, L->TrackEnd, L->TrackEnd, col.c.TrackColor);
  // Edges and their outward directions across the track.
  const float nearEdge = vert ? L->TrackStart : L->TrackEnd, farEdge = vert ? L->TrackEnd : L->TrackStart;
  const float nearOut = static_cast<float>(L->NearSign), farOut = -nearOut;
  const bool outsideBand = s->ScalePlacement == VXGAUGE_SCALE_OUTSIDE;
  // Ranges start at the track edge on the labelled side and grow into the track, so bandIn is the
  // opposite of that edge's outward direction. On a horizontal gauge with ticks inside, they rise
  // from the bottom edge.
  const float bandEdge = outsideBand ? farEdge : nearEdge, bandIn = outsideBand ? -farOut : -nearOut;
  for (int32_t i = 0; s->Ranges && i < s->RangeCount; ++i) {
    const VXGAUGE_RANGE& r = s->Ranges[i];
    const float p0 = vxGauge_ValuePos(s, L, r.From), p1 = vxGauge_ValuePos(s, L, r.To);
    if (std::fabs(p1 - p0) < 0.01f) continue;
    quad(p0, p1, bandEdge, bandEdge, bandEdge + bandIn * r.StartThickness * T, bandEdge + bandIn * r.EndThickness * T,
         col.Range(r.Color));
  }
  if (!L->Ticks.empty()) {
    const uint32_t tc = col.Part(col.c.TickColor);
    std::vector<double> minors;
    Minors(s, L, &minors);
    for (int32_t side = 0; side < 2; ++side) {
      if (side == 0 ? !L->NearTicks : !L->FarTicks) continue;
      const float out = side == 0 ? nearOut : farOut;
      // The ticks begin 3u off the edge, or 3u beyond the needles where those share the side; the
      // layout reserved room in the same order.
      const float base = (side == 0 ? nearEdge : farEdge) + out * ((side == 0 ? L->NearNeedle : L->FarNeedle) + 3 * u);
      for (double v : minors) {
        // Moves the tick so that its stroke starts on a whole pixel and looks sharp. With u 1 and
        // a position of 40.3, ps is 40.5 and the line covers 40 to 41. The major ticks do the same
        // for a width of 2u.
        const float ps = std::floor(vxGauge_ValuePos(s, L, v) - u / 2 + 0.5f) + u / 2;
        line(ps, base, base + out * 4 * u, u, tc);
      }
      for (double v : L->Ticks) {
        const float ps = std::floor(vxGauge_ValuePos(s, L, v) - u + 0.5f) + u;
        line(ps, base, base + out * 8 * u, 2 * u, tc);
      }
    }
    Labels(p, s, L, col);
  }
  const float centre = (L->TrackStart + L->TrackEnd) / 2;
  for (int32_t pass = 0; pass < 3; ++pass) {
    const int32_t kind = pass == 0 ? VXGAUGE_PTR_BAR : pass == 1 ? VXGAUGE_PTR_MARKER : VXGAUGE_PTR_NEEDLE;
    for (int32_t i = 0; s->Pointers && i < s->PointerCount; ++i) {
      const VXGAUGE_POINTER& ptr = s->Pointers[i];
      if (!ptr.Visible || ptr.Kind != kind) continue;
      const uint32_t colour = col.Pointer(ptr);
      const float pv = vxGauge_ValuePos(s, L, ptr.Value);
      if (kind == VXGAUGE_PTR_BAR) {
        const float po = vxGauge_ValuePos(s, L, s->HasOrigin ? s->Origin : s->Min);
        if (std::fabs(pv - po) < 0.01f) continue;
        // Half the bar's thickness on either side of the middle, so a Size of 1 fills the track.
        const float h = ptr.Size * T / 2;
        quad(po, pv, centre - h, centre - h, centre + h, centre + h, colour);
      } else if (kind == VXGAUGE_PTR_MARKER) {
        const float r = 3 * u * ptr.Size;
        // Same snapping as for ticks, with the marker's own width: at 40.3 and a width of 3 it is
        // centred on 40.5 and covers 39 to 42.
        const float ps = std::floor(pv - r / 2 + 0.5f) + r / 2;
        // The marker reaches a third of the track to either side of the middle, but at least 1.5u
        // so that it shows on a very thin track.
        const float e = std::max(T / 3, 1.5f * u);
        line(ps, centre - e, centre + e, r, colour);
      } else {
        // The layout sets NearNeedle above zero just when the ticks are on the far side alone;
        // otherwise the needle belongs on the far side.
        const bool nearSide = L->NearNeedle > 0;
        const float edge = nearSide ? nearEdge : farEdge, out = nearSide ? nearOut : farOut;
        const float len = 9 * u * ptr.Size, half = 4.5f * u * ptr.Size;
        // The triangle's tip touches the track at the value and its base faces outwards. Its
        // length uses this pointer's own Size, while the layout reserved room for the largest.
        const VXPOINTF tri[3] = {pt(pv, edge), pt(pv + half, edge + out * len), pt(pv - half, edge + out * len)};
        vxPaint_SetFillColor(p, colour);
        vxPaint_FillPolygonF(p, tri, 3, 0);
      }
    }
  }
  Texts(p, s, L, col);
}

}  // namespace

// Paints with a finished layout and does not change it. The branch follows layout->Linear, not the
// spec's shape, so the drawing always matches the fields that the layout filled in.
void vxGauge_PaintSpec(VX_PAINT* p, const VXGAUGE_SPEC* spec, const VXGAUGE_LAYOUT* layout) {
  if (!p || !spec || !layout) return;
  const VXTHEME_COLORS theme = vxTheme_Current();
  Colours col{spec->Colors ? *spec->Colors : vxGauge_ThemeColors(&theme), spec->Enabled};
  const Pen pen{p, p->Scale > 0 ? p->Scale : 1.0f};
  if (layout->Linear) PaintLinear(pen, spec, layout, col);
  else PaintRadial(pen, spec, layout, col);
}

void vxGauge_DrawSpec(VX_PAINT* p, const VXRECT* rect, const VXGAUGE_SPEC* spec) {
  if (!p || !rect || !spec) return;
  // Scale and colours are filled in on a copy, so the caller's spec stays as it was. Colors may
  // then point to the local colours, which must outlive the paint call below.
  VXGAUGE_SPEC copy = *spec;
  VXGAUGE_COLORS colours{};
  if (!copy.Colors) {
    const VXTHEME_COLORS theme = vxTheme_Current();
    colours = vxGauge_ThemeColors(&theme);
    copy.Colors = &colours;
  }
  // The spec's own scale comes first, then the painter's, then 1.
  copy.Scale = spec->Scale > 0 ? spec->Scale : p->Scale > 0 ? p->Scale : 1.0f;
  VXGAUGE_LAYOUT layout;
  vxGauge_Layout(&copy, rect, copy.Scale, &layout);
  vxGauge_PaintSpec(p, &copy, &layout);
}

// Returns false with nothing drawn when an argument is null, when the rectangle gives no usable
// paint size or when the page cannot start painting. Once vxPage_BeginPaint has succeeded, the
// code runs straight through to vxPage_EndPaint.
bool vxGauge_PrintSpec(VX_PRINTDOC* doc, float x0, float y0, float x1, float y1, const VXGAUGE_SPEC* spec) {
  if (!doc || !spec) return false;
  int32_t w = 0, h = 0;
  const VXRECTF rect{x0, y0, x1, y1};
  if (!vxPage_PaintSize(&rect, &w, &h)) return false;
  VX_PAGE* page = &doc->Page;
  TTF_Font* font = spec->Font ? spec->Font : vxPage_DefaultFont(page);
  VX_PAINT painter;
  if (!vxPage_BeginPaint(page, &rect, w, h, 7.5f, &painter)) return false;
  VXGAUGE_SPEC copy = *spec;
  // Same scale as handed to vxPage_BeginPaint. The spec's scale sizes the geometry and the
  // painter's sizes the strokes, so the two have to agree.
  copy.Scale = 7.5f;
  copy.Font = font;
  VXGAUGE_COLORS colours{};
  if (!copy.Colors) {
    // Without colours of its own a printed gauge uses the light theme, so the page does not depend
    // on the theme in use on screen.
    const VXTHEME_COLORS light = vxTheme_Light();
    colours = vxGauge_ThemeColors(&light);
    copy.Colors = &colours;
  }
  // The painter has its own pixel space starting at zero, so the gauge fills 0 to w and 0 to h and
  // not the page coordinates.
  const VXRECT r{0, 0, w, h};
  vxGauge_DrawSpec(&painter, &r, &copy);
  vxPage_EndPaint(page);
  return true;
}
