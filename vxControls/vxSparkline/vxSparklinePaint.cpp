// Sparkline layout and painting, and the ways to reach them: the widget, any
// painter (data-grid cells) and a page of a print document.
#include <algorithm>
#include <cmath>
#include <vector>

#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxPaint/vxPaintShapes.h"
#include "vxControls/vxPrint/vxPage.h"
#include "vxControls/vxSparkline/vxSparkline.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Pixel positions from doubles, kept inside the int32 range (NaN gives 0).
int32_t Px(double x) {
  // Converting NaN or a double outside the int32 range to an integer is undefined in C++, so both
  // are dealt with before the cast.
  if (std::isnan(x)) return 0;
  return static_cast<int32_t>(std::clamp(x, -1e9, 1e9));
}
// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int32_t RoundPx(double x) { return Px(std::nearbyint(std::isnan(x) ? 0 : std::clamp(x, -1e9, 1e9))); }
int32_t FloorPx(double x) { return Px(std::floor(std::isnan(x) ? 0 : std::clamp(x, -1e9, 1e9))); }

// A missing point counts as a value only in zero mode; in connect mode it has none, though the
// line passes over it.
bool HasValue(const VXSPARK_SPEC* s, int32_t i) {
  return s->Present[i] || s->EmptyMode == VXSPARK_EMPTY_ZERO;
}
double ValueAt(const VXSPARK_SPEC* s, int32_t i) { return s->Present[i] ? s->Values[i] : 0.0; }

// Maps a value to a y that grows downwards. For a plot from 0 to 20 and a scale of 0 to 10, the
// value 2.5 gives 20 - 20 * 0.25 = 15. High has to differ from Low, which the layout arranges.
float Y(const VXSPARK_LAYOUT* L, double v) {
  return static_cast<float>(L->PlotBottom - (L->PlotBottom - L->PlotTop) * (v - L->Low) / (L->High - L->Low));
}

float XLine(const VXSPARK_SPEC* s, const VXSPARK_LAYOUT* L, int32_t i) {
  // A lone point sits in the middle, which also avoids dividing by Count - 1 = 0. Otherwise the
  // first and last points lie on the plot edges: five points over 100 pixels are 25 apart.
  if (s->Count <= 1) return (L->PlotLeft + L->PlotRight) / 2;
  return L->PlotLeft + i * (L->PlotRight - L->PlotLeft) / (s->Count - 1);
}

// Approximates the circle with a polygon of 16 corners.
void Disc(VX_PAINT* p, float cx, float cy, float r, uint32_t colour) {
  VXPOINTF pts[16];
  for (int32_t k = 0; k < 16; ++k)
    pts[k] = {static_cast<float>(cx + r * std::cos(2 * kPi * k / 16)), static_cast<float>(cy + r * std::sin(2 * kPi * k / 16))};
  vxPaint_SetFillColor(p, colour);
  vxPaint_FillPolygonF(p, pts, 16, 0);
}

void FillRect(VX_PAINT* p, int32_t l, int32_t t, int32_t r, int32_t b, uint32_t colour) {
  const VXRECT rc{l, t, r, b};
  vxPaint_SetFillColor(p, colour);
  vxPaint_FillRect(p, &rc);
}

// Chooses between normal and disabled colours. Band, axis and reference line read c directly and
// so look the same in both states.
struct Colours {
  VXSPARK_COLORS c;
  bool enabled;
  uint32_t Fg(uint32_t own) const { return enabled ? own : c.ForeColorDisabled; }
  uint32_t Fill() const {
    // Takes only the alpha byte from FillColor, so a disabled area stays as translucent as an
    // enabled one.
    return enabled ? c.FillColor : vxColor_WithAlpha(c.ForeColorDisabled, c.FillColor >> 24);
  }
};

// The area under one run down (or up) to the baseline, cut where a segment
// crosses it so that no polygon intersects itself.
void FillRunArea(VX_PAINT* p, const std::vector<VXPOINTF>& run, float yb, uint32_t colour) {
  vxPaint_SetFillColor(p, colour);
  // The run must not be empty. Each polygon starts on the baseline at yb, follows the points and
  // returns to the baseline.
  std::vector<VXPOINTF> poly{{run[0].x, yb}};
  auto flush = [&]() {
    if (poly.size() >= 3) vxPaint_FillPolygonF(p, poly.data(), static_cast<int32_t>(poly.size()), 0);
  };
  for (size_t i = 0; i < run.size(); ++i) {
    if (i > 0) {
      const float d0 = run[i - 1].y - yb, d1 = run[i].y - yb;
      // Strict signs on both sides: a point exactly on the baseline needs no cut, since the
      // outline touches there without crossing.
      if ((d0 < 0 && d1 > 0) || (d0 > 0 && d1 < 0)) {
        // Share of the segment that lies before the crossing. With d0 = -10 and d1 = 30, t is -10
        // / -40 = 0.25, so the cut is a quarter of the way along.
        const float t = d0 / (d0 - d1);
        const VXPOINTF x{run[i - 1].x + (run[i].x - run[i - 1].x) * t, yb};
        poly.push_back(x);
        flush();
        // The crossing closes one polygon and opens the next, so the two parts meet without a gap.
        poly.assign(1, x);
      }
    }
    poly.push_back(run[i]);
  }
  poly.push_back({run.back().x, yb});
  flush();
}

}  // namespace

void vxSparkline_Layout(const VXSPARK_SPEC* s, const VXRECT* r, float scale, VXSPARK_LAYOUT* L) {
  if (!s || !r || !L) return;
  *L = VXSPARK_LAYOUT{};
  const float u = scale > 0 ? scale : 1.0f;
  L->Scale = u;
  L->HighIndex = L->LowIndex = L->FirstIndex = L->LastIndex = -1;
  const bool data = s->Values && s->Present && s->Count > 0;
  if (s->AutoRange) {
    bool any = false;
    double lo = 0, hi = 1;
    for (int32_t i = 0; data && i < s->Count; ++i) {
      // In zero mode a missing point takes part in the scale as 0. Infinite and NaN values are
      // left out below, and with no usable value the scale stays 0 to 1.
      if (!s->Present[i] && s->EmptyMode != VXSPARK_EMPTY_ZERO) continue;
      const double v = ValueAt(s, i);
      if (!std::isfinite(v)) continue;
      if (!any) lo = hi = v, any = true;
      else lo = std::min(lo, v), hi = std::max(hi, v);
    }
    L->Low = lo, L->High = hi;
  } else {
    L->Low = std::min(s->RangeMin, s->RangeMax);
    L->High = std::max(s->RangeMin, s->RangeMax);
  }
  // A flat range is widened by a tenth of its value on each side: all points at 50 give 45 to 55.
  // Around zero that tenth is too small, so 1 is used and the scale becomes -1 to 1.
  if (!(L->High - L->Low >= 1e-12)) {
    double e = std::fabs(L->Low) * 0.1;
    if (!(e >= 1e-12)) e = 1;
    L->Low -= e;
    L->High += e;
  }
  // Zero if the scale contains it, otherwise the end nearest to zero: -5 to 10 gives 0, 20 to 50
  // gives 20, and -9 to -3 gives -3.
  L->Baseline = L->Low <= 0 && 0 <= L->High ? 0 : L->Low > 0 ? L->Low : L->High;
  for (int32_t i = 0; data && i < s->Count; ++i) {
    if (!s->Present[i]) continue;
    const double v = s->Values[i];
    if (L->FirstIndex < 0) L->FirstIndex = i;
    L->LastIndex = i;
    // Strict comparisons let the first of several equal extremes keep the marker.
    if (L->HighIndex < 0 || v > s->Values[L->HighIndex]) L->HighIndex = i;
    if (L->LowIndex < 0 || v < s->Values[L->LowIndex]) L->LowIndex = i;
    ++L->PresentCount;
  }
  const float inset = s->Inset * u;
  L->PlotLeft = r->left + inset;
  L->PlotTop = r->top + inset;
  L->PlotRight = r->right - inset;
  L->PlotBottom = r->bottom - inset;
  if (s->ShowLastValue && s->Font && L->LastIndex >= 0) {
    L->LastText = !s->LastValueText.empty() ? s->LastValueText
                                            : vxSparkline_FormatNumber(s->Values[L->LastIndex], s->Decimals);
    const int32_t w = vxFont_UTextWidth(s->Font, L->LastText);
    const int32_t right = RoundPx(L->PlotRight);
    // Placed against the right edge before the plot is narrowed on the next line. At scale 2, a
    // text 30 pixels wide takes 30 + 4 * 2 = 38 pixels from the plot.
    L->LastBox = VXRECT{right - w, r->top, right, r->bottom};
    L->PlotRight -= w + 4 * u;
  }
  if (s->Kind == VXSPARK_LINE || s->Kind == VXSPARK_AREA) {
    // Half a marker plus one pixel, the radius of the hover disc, or half the line if that is
    // more. The defaults at scale 1 give max(3.5, 0.75) = 3.5.
    L->LineInset = std::max(s->MarkerSize * u / 2 + 1, s->LineWidth * u / 2);
    L->PlotLeft += L->LineInset;
    L->PlotTop += L->LineInset;
    L->PlotRight -= L->LineInset;
    L->PlotBottom -= L->LineInset;
  }
  // In a very small rectangle the insets can pass each other; the plot then shrinks to zero size
  // instead of turning inside out.
  L->PlotRight = std::max(L->PlotRight, L->PlotLeft);
  L->PlotBottom = std::max(L->PlotBottom, L->PlotTop);
  // Comes last because it needs the final plot width.
  L->Step = data ? (L->PlotRight - L->PlotLeft) / s->Count : 0;
}

void vxSparkline_PaintSpec(VX_PAINT* p, const VXSPARK_SPEC* s, const VXSPARK_LAYOUT* L) {
  if (!p || !s || !L) return;
  const VXTHEME_COLORS theme = vxTheme_Current();
  const Colours col{s->Colors ? *s->Colors : vxSparkline_ThemeColors(&theme), s->Enabled};
  const float u = L->Scale, li = L->LineInset;
  // The stroke width is divided by the painter's scale before it is passed on, while disc radii
  // are not: with layout and painter both at scale 2, a width of 1.5 is passed as 1.5.
  const float pxScale = p->Scale > 0 ? p->Scale : 1.0f;
  // Widened by LineInset so that markers and thick strokes on the plot edge aren't cut off.
  const VXRECT clip{FloorPx(L->PlotLeft - li), FloorPx(L->PlotTop - li), RoundPx(L->PlotRight + li + 0.5),
                    RoundPx(L->PlotBottom + li + 0.5)};
  vxPaint_PushClip(p, &clip);
  const int32_t x0 = FloorPx(L->PlotLeft - li), x1 = RoundPx(L->PlotRight + li);
  // Band, axis and reference line are painted first so that the data lies on top of them.
  if (s->HasBand) {
    int32_t a = RoundPx(Y(L, s->BandLow)), b = RoundPx(Y(L, s->BandHigh));
    // The lower value has the larger y, so the two are normally swapped here. The band is kept at
    // least one pixel high, even when both bounds are equal.
    if (a > b) std::swap(a, b);
    FillRect(p, x0, a, x1, std::max(b, a + 1), col.c.BandColor);
  }
  if (s->ShowAxis && L->Low <= 0 && 0 <= L->High && s->Kind != VXSPARK_WINLOSS) {
    const int32_t y = FloorPx(Y(L, 0));
    FillRect(p, x0, y, x1, y + 1, col.c.AxisColor);
  }
  if (s->HasReference) {
    const int32_t y = FloorPx(Y(L, s->Reference));
    FillRect(p, x0, y, x1, y + 1, col.c.ReferenceColor);
  }
  const bool data = s->Values && s->Present && s->Count > 0;
  if (data && (s->Kind == VXSPARK_LINE || s->Kind == VXSPARK_AREA)) {
    const uint32_t line = col.Fg(col.c.LineColor);
    // Round is requested only for a fully opaque line and at most 200 points.
    const bool round = (line >> 24) == 0xFF && s->Count <= 200;
    const float yb = Y(L, L->Baseline);
    std::vector<VXPOINTF> run;
    // Draws the points collected so far and empties the run. A single point has no segment to
    // stroke, so it becomes a small disc.
    auto finish = [&]() {
      if (run.empty()) return;
      if (s->Kind == VXSPARK_AREA && run.size() >= 2) FillRunArea(p, run, yb, col.Fill());
      if (run.size() >= 2) {
        vxPaint_SetLineColor(p, line);
        vxPaint_StrokePolylineF(p, run.data(), static_cast<int32_t>(run.size()), s->LineWidth * u / pxScale, false, round);
      } else {
        Disc(p, run[0].x, run[0].y, s->LineWidth * u / 2 + 0.5f, line);
      }
      run.clear();
    };
    for (int32_t i = 0; i < s->Count; ++i) {
      if (!s->Present[i]) {
        // Skipping without ending the run is what joins the neighbours: in 5, missing, 7 the
        // stroke goes straight from point 0 to point 2. In zero mode the code falls through and
        // adds a point at value 0.
        if (s->EmptyMode == VXSPARK_EMPTY_CONNECT) continue;
        if (s->EmptyMode == VXSPARK_EMPTY_GAP) {
          finish();
          continue;
        }
      }
      run.push_back({XLine(s, L, i), Y(L, ValueAt(s, i))});
    }
    // The last run has no gap after it to trigger its drawing.
    finish();
    const float r = s->MarkerSize * u / 2;
    for (int32_t i = 0; r > 0 && i < s->Count; ++i) {
      uint32_t c = 0;
      bool mark = true;
      const bool present = s->Present[i] != 0;
      // The first match wins, so each point gets one disc at most, and a point that is both
      // highest and last takes the high colour.
      if ((s->Markers & VXSPARK_MARK_HIGH) && i == L->HighIndex) c = col.c.HighColor;
      else if ((s->Markers & VXSPARK_MARK_LOW) && i == L->LowIndex) c = col.c.LowColor;
      else if ((s->Markers & VXSPARK_MARK_LAST) && i == L->LastIndex) c = col.c.LastColor;
      else if ((s->Markers & VXSPARK_MARK_FIRST) && i == L->FirstIndex) c = col.c.FirstColor;
      else if ((s->Markers & VXSPARK_MARK_NEGATIVE) && present && s->Values[i] < 0) c = col.c.NegativeColor;
      else if ((s->Markers & VXSPARK_MARK_ALL) && present) c = col.c.LineColor;
      else mark = false;
      if (mark) Disc(p, XLine(s, L, i), Y(L, ValueAt(s, i)), r, col.Fg(c));
    }
    // Drawn after the markers and one pixel larger in radius, so it covers a marker on the same
    // point.
    if (s->Enabled && s->HotIndex >= 0 && s->HotIndex < s->Count && HasValue(s, s->HotIndex))
      Disc(p, XLine(s, L, s->HotIndex), Y(L, ValueAt(s, s->HotIndex)), r + 1, col.Fg(col.c.HotColor));
  } else if (data) {
    const int32_t gap = RoundPx(s->ColumnGap * u);
    const int32_t mid = RoundPx((L->PlotTop + L->PlotBottom) / 2);
    const int32_t h = u > 1 ? RoundPx(u) : 1;
    for (int32_t i = 0; i < s->Count; ++i) {
      if (!HasValue(s, i)) continue;
      const double v = ValueAt(s, i);
      // Both edges are computed from the index rather than by adding up widths, so rounding errors
      // don't accumulate. With a step of 10 and a gap of 1, column 2 runs from 20 to 29; a column
      // is never narrower than one pixel.
      const int32_t l = RoundPx(L->PlotLeft + i * static_cast<double>(L->Step));
      const int32_t rr = std::max(RoundPx(L->PlotLeft + (i + 1) * static_cast<double>(L->Step)) - gap, l + 1);
      const uint32_t c = s->Enabled && i == s->HotIndex ? col.c.HotColor : v < 0 ? col.c.NegativeColor : col.c.LineColor;
      if (s->Kind == VXSPARK_COLUMN) {
        const int32_t yb = RoundPx(Y(L, L->Baseline));
        int32_t yv = RoundPx(Y(L, v));
        // A value that rounds onto the baseline still gets a sliver one pixel high, upwards if it
        // is at or above the baseline and downwards otherwise.
        if (yv == yb) yv += v >= L->Baseline ? -1 : 1;
        FillRect(p, l, std::min(yb, yv), rr, std::max(yb, yv), col.Fg(c));
      } else if (v > 0) {
        FillRect(p, l, RoundPx(L->PlotTop), rr, mid - h, col.Fg(c));
      } else if (v < 0) {
        FillRect(p, l, mid + h, rr, RoundPx(L->PlotBottom), col.Fg(c));
      }
    }
  }
  // The clip has to go before the text is drawn, because LastBox lies to the right of the plot.
  vxPaint_PopClip(p);
  if (!vxRect_IsEmpty(&L->LastBox) && s->Font) {
    // The painter may belong to a caller that goes on drawing, such as a grid with further cells,
    // so its font and text colour are put back afterwards.
    TTF_Font* oldFont = p->Font;
    const uint32_t oldColour = p->TextColor;
    vxPaint_SetFont(p, s->Font);
    vxPaint_SetTextColor(p, col.Fg(col.c.TextColor));
    vxPaint_DrawText(p, L->LastText, &L->LastBox, VX_TEXT_LEFT | VX_TEXT_NOCLIP);
    p->Font = oldFont;
    p->TextColor = oldColour;
  }
}

int32_t vxSparkline_HitTest(const VXSPARK_SPEC* s, const VXSPARK_LAYOUT* L, float x) {
  if (!s || !L || !s->Values || !s->Present || s->Count <= 0) return -1;
  double i = 0;
  if (s->Kind == VXSPARK_COLUMN || s->Kind == VXSPARK_WINLOSS) {
    if (!(L->Step > 0)) return -1;
    // A slot includes the gap to its right, so hovering there still selects the column before it.
    i = std::floor((x - L->PlotLeft) / L->Step);
  } else if (s->Count > 1 && L->PlotRight > L->PlotLeft) {
    // Picks the nearest point: with five points over 100 pixels, x = 60 gives 0.6 * 4 = 2.4 and so
    // point 2.
    i = std::nearbyint(static_cast<double>(x - L->PlotLeft) / (L->PlotRight - L->PlotLeft) * (s->Count - 1));
  }
  if (std::isnan(i)) i = 0;
  // Positions beyond either end select the first or last point. Clamping before the cast also
  // keeps the index valid for Present.
  const int32_t k = static_cast<int32_t>(std::clamp(i, 0.0, static_cast<double>(s->Count - 1)));
  if (!s->Present[k]) return s->EmptyMode == VXSPARK_EMPTY_ZERO ? k : -1;
  return k;
}

void vxSparkline_DrawSpec(VX_PAINT* p, const VXRECT* rect, const VXSPARK_SPEC* spec) {
  if (!p || !rect || !spec) return;
  // Works on a copy so that the caller's spec isn't changed. The colours are declared in this
  // scope because the copy points to them until painting is done.
  VXSPARK_SPEC copy = *spec;
  VXSPARK_COLORS colours{};
  if (!copy.Colors) {
    const VXTHEME_COLORS theme = vxTheme_Current();
    colours = vxSparkline_ThemeColors(&theme);
    copy.Colors = &colours;
  }
  // The spec's own scale wins over the painter's. Layout and painting then share the chosen value.
  copy.Scale = spec->Scale > 0 ? spec->Scale : p->Scale > 0 ? p->Scale : 1.0f;
  VXSPARK_LAYOUT layout;
  vxSparkline_Layout(&copy, rect, copy.Scale, &layout);
  vxSparkline_PaintSpec(p, &copy, &layout);
}

bool vxSparkline_PrintSpec(VX_PRINTDOC* doc, float x0, float y0, float x1, float y1, const VXSPARK_SPEC* spec) {
  if (!doc || !spec) return false;
  int32_t w = 0, h = 0;
  const VXRECTF rect{x0, y0, x1, y1};
  if (!vxPage_PaintSize(&rect, &w, &h)) return false;
  VX_PAGE* page = &doc->Page;
  TTF_Font* font = spec->Font ? spec->Font : vxPage_DefaultFont(page);
  VX_PAINT painter;
  // From here on vxPage_EndPaint has to be reached, so there is no early return below.
  if (!vxPage_BeginPaint(page, &rect, w, h, 7.5f, &painter)) return false;
  VXSPARK_SPEC copy = *spec;
  // Has to match the scale passed to vxPage_BeginPaint; being positive, it is the one
  // vxSparkline_DrawSpec uses.
  copy.Scale = 7.5f;
  // A hovered point makes no sense on paper.
  copy.HotIndex = -1;
  copy.Font = font;
  VXSPARK_COLORS colours{};
  // Filled in before the draw call, which would otherwise take the theme in use on screen,
  // possibly a dark one.
  if (!copy.Colors) {
    const VXTHEME_COLORS light = vxTheme_Light();
    colours = vxSparkline_ThemeColors(&light);
    copy.Colors = &colours;
  }
  const VXRECT r{0, 0, w, h};
  vxSparkline_DrawSpec(&painter, &r, &copy);
  vxPage_EndPaint(page);
  return true;
}
