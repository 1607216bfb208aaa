// The slider's geometry (track, thumbs, fill, ticks and labels with their
// thinning) and its default drawing.
#include <algorithm>
#include <cmath>

#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxSlider/vxSliderInternal.h"

namespace vxsl {

namespace {

bool Vertical(const VXSLIDER_STATE* s) { return s->orientation == VXSL_VERTICAL; }

// A rectangle from along and across extents.
VXRECT Make(const VXSLIDER_STATE* s, int32_t a0, int32_t a1, int32_t c0, int32_t c1) {
  // Layout works in along (a) and across (c) coordinates; this is where they become x and y,
  // swapped for a vertical slider.
  return Vertical(s) ? VXRECT{c0, a0, c1, a1} : VXRECT{a0, c0, a1, c1};
}

// Sizes the per-tick arrays to the tick count, so one index means the same tick in all of them,
// and measures the label texts. The extent is the room labels need across the slider: the widest
// text when vertical, the font height when horizontal.
void MeasureLabels(VXSLIDER_STATE* s, int32_t* extent) {
  RebuildTicks(s);
  const size_t n = s->ticks.size();
  s->tickPos.assign(n, 0);
  s->tickDrawn.assign(n, 0);
  s->labelShown.assign(n, 0);
  s->labelRects.assign(n, VXRECT{0, 0, 0, 0});
  s->labelTexts.assign(n, std::u16string());
  *extent = 0;
  TTF_Font* font = Font(s);
  if (!s->showTickLabels || n == 0 || !font) return;
  const int32_t h = vxFont_Height(font);
  int32_t widest = 0;
  for (size_t i = 0; i < n; ++i) {
    // Every labelEvery-th tick gets a text, and the last one as well: with 8 ticks and labelEvery
    // 3 these are 0, 3, 6 and 7. An empty text marks a tick without a label for PlaceLabels.
    // labelEvery must not be 0 here.
    if (i % static_cast<size_t>(s->labelEvery) != 0 && i + 1 != n) continue;
    s->labelTexts[i] = vxSlider_FormatValue(s->widget, s->ticks[i], 0);
    const int32_t w = vxFont_UTextWidth(font, s->labelTexts[i]);
    s->labelRects[i] = VXRECT{0, 0, w, h};
    widest = std::max(widest, w);
  }
  *extent = Vertical(s) ? widest : h;
}

// Keeps a tick only when it is at least the gap away from the last one kept, then makes room for
// the final tick. With a gap of 2 and positions 0, 3, 6, 7 the first pass keeps 0, 3 and 6; then 6
// is dropped and 7 drawn. Distances are absolute because positions fall on a flipped scale.
void ThinTicks(VXSLIDER_STATE* s) {
  const int32_t n = static_cast<int32_t>(s->ticks.size());
  if (s->tickPlacement == VXSL_TICKS_NONE || n == 0) return;
  const int32_t g = Px(s, 2);
  int32_t last = 0;
  s->tickDrawn[0] = 1;
  for (int32_t i = 1; i < n; ++i)
    if (std::abs(s->tickPos[i] - s->tickPos[last]) >= g) {
      s->tickDrawn[i] = 1;
      last = i;
    }
  if (s->tickDrawn[n - 1]) return;
  if (n >= 3)
    for (int32_t i = n - 2; i >= 1; --i)
      if (s->tickDrawn[i] && std::abs(s->tickPos[n - 1] - s->tickPos[i]) < g) s->tickDrawn[i] = 0;
  // The first tick is never given up: if the whole scale is narrower than the gap, it is the only
  // one drawn.
  if (std::abs(s->tickPos[n - 1] - s->tickPos[0]) >= g) s->tickDrawn[n - 1] = 1;
}

// Along-axis extent of a label rectangle.
void Along(const VXSLIDER_STATE* s, const VXRECT& r, int32_t* a0, int32_t* a1) {
  *a0 = Vertical(s) ? r.top : r.left;
  *a1 = Vertical(s) ? r.bottom : r.right;
}

// True when the two labels overlap or lie closer than the gap along the axis. Exactly the gap is
// enough: 0 to 20 and 26 to 40 are not near at a gap of 6.
bool Near(const VXSLIDER_STATE* s, const VXRECT& a, const VXRECT& b, int32_t gap) {
  int32_t a0, a1, b0, b1;
  Along(s, a, &a0, &a1);
  Along(s, b, &b0, &b1);
  return !(a1 + gap <= b0 || b1 + gap <= a0);
}

void PlaceLabels(VXSLIDER_STATE* s, bool before, const VXRECT& band) {
  const int32_t n = static_cast<int32_t>(s->ticks.size());
  const int32_t u = s->focusThickness + s->focusGap;
  VX_WIDGET* w = s->widget;
  for (int32_t i = 0; i < n; ++i) {
    if (s->labelTexts[i].empty()) continue;
    const int32_t lw = vxRect_Width(&s->labelRects[i]), lh = vxRect_Height(&s->labelRects[i]);
    const int32_t p = s->tickPos[i];
    int32_t left, top;
    if (!Vertical(s)) {
      // Centres the label on its tick, then pulls it inside the focus margin. With width 200,
      // margin 4, label width 30 and a tick at 196, 181 becomes 166. The lower bound is applied
      // last, so a label wider than the slider keeps its start visible.
      left = std::max(std::min(p - lw / 2, (w->width - u) - lw), u);
      top = band.top;
    } else {
      top = std::max(std::min(p - lh / 2, (w->height - u) - lh), u);
      left = before ? band.right - lw : band.left;
    }
    s->labelRects[i] = VXRECT{left, top, left + lw, top + lh};
  }
  const int32_t gap = Px(s, 6);
  int32_t first = -1, lastShown = -1, lastLabel = -1;
  for (int32_t i = 0; i < n; ++i) {
    if (s->labelTexts[i].empty()) continue;
    lastLabel = i;
    // Compares with the last label shown, not the previous one measured, so a hidden label does
    // not hide its successor.
    if (first < 0 || !Near(s, s->labelRects[i], s->labelRects[lastShown], gap)) {
      s->labelShown[i] = 1;
      if (first < 0) first = i;
      lastShown = i;
    }
  }
  if (lastLabel < 0 || s->labelShown[lastLabel]) return;
  // The last label takes precedence over those between it and the first; the first stays, and the
  // last is shown only if it clears that one too.
  for (int32_t i = lastLabel - 1; i > first; --i)
    if (s->labelShown[i] && Near(s, s->labelRects[i], s->labelRects[lastLabel], gap)) s->labelShown[i] = 0;
  if (!Near(s, s->labelRects[lastLabel], s->labelRects[first], gap)) s->labelShown[lastLabel] = 1;
}

VXRECT HitRect(VXSLIDER_STATE* s, const VXRECT& thumb) {
  VXRECT r = thumb;
  // Small thumbs get a larger area to grab, while thumbs beyond the target size are not shrunk.
  // The extra 1 makes up for the halving: with a scaled size of 24 and a thumb of 16, (25 - 16) /
  // 2 = 4 on each side gives 24.
  const int32_t target = Px(s, 24) + 1;
  const int32_t ga = (target - s->thumbAlong) / 2, gc = (target - s->thumbAcross) / 2;
  if (Vertical(s)) vxRect_Inflate(&r, gc >= 1 ? gc : 0, ga >= 1 ? ga : 0);
  else vxRect_Inflate(&r, ga >= 1 ? ga : 0, gc >= 1 ? gc : 0);
  return r;
}

}  // namespace

void Layout(VXSLIDER_STATE* s) {
  // Cleared before the labels are measured, because that may run the format callback, and a layout
  // query from there would otherwise start another layout inside this one.
  s->layoutDirty = false;
  for (VXRECT& r : s->rects) vxRect_Clear(&r);
  s->trackStart = s->trackEnd = 0;
  int32_t m = 0;
  MeasureLabels(s, &m);
  VX_WIDGET* w = s->widget;
  if (w->width < 1 || w->height < 1) {
    // Without a size the layout stays stale, so the next EnsureLayout tries again; the per-tick
    // arrays already match the ticks by then.
    s->layoutDirty = true;
    return;
  }
  const bool vertical = Vertical(s);
  const int32_t L = vertical ? w->height : w->width, C = vertical ? w->width : w->height;
  const int32_t u = s->focusThickness + s->focusGap;
  const int32_t A = s->thumbAlong, X = s->thumbAcross, T = s->trackSize, a2 = A / 2, t2 = T / 2;
  const bool labels = s->showTickLabels && !s->ticks.empty() && Font(s);
  const bool labelsBefore = labels && s->tickPlacement == VXSL_TICKS_TOPLEFT;
  const bool ticksBefore = s->tickPlacement == VXSL_TICKS_TOPLEFT || s->tickPlacement == VXSL_TICKS_BOTH;
  const bool ticksAfter = s->tickPlacement == VXSL_TICKS_BOTTOMRIGHT || s->tickPlacement == VXSL_TICKS_BOTH;
  int32_t before = ticksBefore ? s->tickLength + s->tickGap : 0;
  int32_t after = ticksAfter ? s->tickLength + s->tickGap : 0;
  if (labels) (labelsBefore ? before : after) += m + s->labelGap;
  s->trackStart = u + a2;
  const int32_t f = L - u;
  // trackStart and trackEnd are the pixels of the thumb's middle at both ends, so the thumb itself
  // stays inside the margins. With length 200, margin 4 and thumb 15 they are 11 and 188, and the
  // thumb at the end covers 181 to 196. The maximum stops the track from getting a negative
  // length.
  s->trackEnd = std::max(s->trackStart, f + a2 - A);
  // E is the thumb's first edge across the slider, with thumb, ticks and labels centred as one
  // block. With 40 pixels, margin 4, thumb 20 and 8 pixels after it, 4 pixels are spare and E is 4
  // + 2 = 6.
  const int32_t E = u + before + ((C - u) - (after + before + X) - u) / 2;
  const int32_t J = E + X;
  const int32_t Fa = E + (X - T) / 2, Ga = Fa + T;
  s->rects[SL_R_TRACK] = Make(s, s->trackStart - t2, s->trackEnd + (T - t2), Fa, Ga);
  const int32_t p0 = PositionOf(s, s->value);
  s->rects[SL_R_THUMB0] = Make(s, p0 - a2, p0 - a2 + A, E, J);
  s->rects[SL_R_HIT0] = HitRect(s, s->rects[SL_R_THUMB0]);
  if (s->mode == VXSL_MODE_RANGE) {
    const int32_t p1 = PositionOf(s, s->upper);
    s->rects[SL_R_THUMB1] = Make(s, p1 - a2, p1 - a2 + A, E, J);
    s->rects[SL_R_HIT1] = HitRect(s, s->rects[SL_R_THUMB1]);
    // Thumbs on the same pixel leave fill and band empty, so there is no band to grab and a press
    // goes to the thumbs.
    if (p0 != p1) {
      const int32_t a = std::min(p0, p1), b = std::max(p0, p1);
      s->rects[SL_R_FILL] = Make(s, a, b, Fa, Ga);
      s->rects[SL_R_BAND] = Make(s, a, b, E, J);
    }
  } else if (s->fillMode != VXSL_FILL_NONE) {
    int32_t n = 0;
    if (s->fillMode == VXSL_FILL_MIN) {
      // The fill begins at the outer edge of the track, including its half-thickness overhang, at
      // whichever end holds the minimum.
      n = Flipped(s) ? s->trackEnd + (T - t2) : s->trackStart - t2;
    } else {
      const double o = std::clamp(std::isnan(s->fillOrigin) ? s->minimum : s->fillOrigin, s->minimum, s->maximum);
      double sp = 0;
      // An empty range would divide by zero, so the origin then stays at the start. Otherwise its
      // offset is rounded with halves away from zero: for a track from 11 to 188 and an origin
      // halfway, 88.5 becomes 89, giving pixel 100, or 99 when flipped.
      if (s->minimum < s->maximum) {
        const double v = (s->trackEnd - s->trackStart) * (o - s->minimum) / (s->maximum - s->minimum);
        sp = v >= 0 ? std::floor(v + 0.5) : -std::floor(0.5 - v);
      }
      n = Flipped(s) ? s->trackEnd - static_cast<int32_t>(sp) : s->trackStart + static_cast<int32_t>(sp);
    }
    if (p0 != n) s->rects[SL_R_FILL] = Make(s, std::min(p0, n), std::max(p0, n), Fa, Ga);
  }
  if (ticksBefore) s->rects[SL_R_TICKS_BEFORE] = Make(s, u, f, E - (s->tickGap + s->tickLength), E - s->tickGap);
  if (ticksAfter) s->rects[SL_R_TICKS_AFTER] = Make(s, u, f, J + s->tickGap, J + s->tickGap + s->tickLength);
  if (labels) {
    if (labelsBefore) {
      const int32_t top = E - (s->tickLength + s->tickGap) - s->labelGap;
      s->rects[SL_R_LABELS] = Make(s, u, f, top - m, top);
    } else {
      const int32_t j = J + s->labelGap + (ticksAfter ? s->tickLength + s->tickGap : 0);
      s->rects[SL_R_LABELS] = Make(s, u, f, j, j + m);
    }
  }
  // Tick positions depend on the track ends set above, and both the thinning and the label
  // placement read them, so this order matters.
  for (size_t i = 0; i < s->ticks.size(); ++i) s->tickPos[i] = PositionOf(s, s->ticks[i]);
  ThinTicks(s);
  if (labels) PlaceLabels(s, labelsBefore, s->rects[SL_R_LABELS]);
}

void EnsureLayout(VXSLIDER_STATE* s) {
  if (s->layoutDirty) Layout(s);
}

void Paint(VXSLIDER_STATE* s, VX_PAINT* p) {
  EnsureLayout(s);
  VX_WIDGET* w = s->widget;
  const VXRECT all{0, 0, w->width, w->height};
  vxPaint_SetFillColor(p, s->colors.BackColor);
  vxPaint_FillRect(p, &all);
  const bool range = s->mode == VXSL_MODE_RANGE;
  const int32_t kb = range ? s->keyboardThumb : 0;
  VXRECT focus = s->rects[kb == 1 && range ? SL_R_THUMB1 : SL_R_THUMB0];
  vxRect_Inflate(&focus, s->focusThickness + s->focusGap, s->focusThickness + s->focusGap);
  int32_t pressed = -1;
  if (s->repeating) pressed = s->repeatThumb;
  else if (s->dragging) pressed = s->dragKind == -2 ? s->keyboardThumb : s->dragKind;
  VXSLIDER_PAINTINFO info{w,
                          p,
                          all,
                          s->rects[SL_R_TRACK],
                          s->rects[SL_R_FILL],
                          s->rects[SL_R_THUMB0],
                          focus,
                          s->hotThumb,
                          pressed,
                          s->enabled,
                          s->focused,
                          s->readOnly,
                          s->orientation,
                          s->reversed,
                          s->thumbShape,
                          s->value,
                          range ? 2 : 1,
                          range ? s->rects[SL_R_THUMB1] : VXRECT{0, 0, 0, 0},
                          s->upper,
                          kb};
  // A paint callback replaces all default drawing except the background, which is already filled
  // at this point.
  if (s->basics.onPaint) {
    s->basics.onPaint(&info);
    return;
  }
  if (vxRect_IsEmpty(&info.TrackRect)) return;
  const VXSLIDER_COLORS& c = s->colors;
  const bool on = s->enabled;
  const uint32_t track = on ? c.TrackColor : c.TrackColorDisabled;
  const uint32_t tick = on ? c.TickColor : c.TickColorDisabled;
  const uint32_t label = on ? c.LabelColor : c.LabelColorDisabled;
  const uint32_t fill = !on ? c.FillColorDisabled : (pressed >= 0 || s->hotThumb >= 0) ? c.FillColorHot : c.FillColor;
  auto thumbColors = [&](int32_t t, uint32_t* back, uint32_t* border) {
    if (!on) {
      *back = c.ThumbColorDisabled;
      *border = c.ThumbBorderColorDisabled;
    } else if (pressed == t || pressed == 2) {
      *back = c.ThumbColorPressed;
      *border = c.ThumbBorderColorHot;
    } else if (s->hotThumb == t) {
      *back = c.ThumbColorHot;
      *border = c.ThumbBorderColorHot;
    } else {
      *back = c.ThumbColor;
      *border = c.ThumbBorderColor;
    }
  };
  const bool vertical = Vertical(s);
  auto across = [&](const VXRECT& r) { return vertical ? vxRect_Width(&r) : vxRect_Height(&r); };
  vxPaint_SetFillColor(p, track);
  vxPaint_FillRoundRect(p, &info.TrackRect, across(info.TrackRect));
  if (!vxRect_IsEmpty(&info.FillRect)) {
    vxPaint_SetFillColor(p, fill);
    vxPaint_FillRoundRect(p, &info.FillRect, across(info.FillRect));
  }
  const int32_t s1 = Px(s, 1);
  const int32_t tw = s1 >= 2 ? s1 : 1;
  vxPaint_SetFillColor(p, tick);
  for (size_t i = 0; i < s->ticks.size(); ++i) {
    if (!s->tickDrawn[i]) continue;
    const int32_t a0 = s->tickPos[i] - tw / 2;
    for (int32_t band : {SL_R_TICKS_BEFORE, SL_R_TICKS_AFTER}) {
      const VXRECT& b = s->rects[band];
      if (vxRect_IsEmpty(&b)) continue;
      const VXRECT r = vertical ? VXRECT{b.left, a0, b.right, a0 + tw} : VXRECT{a0, b.top, a0 + tw, b.bottom};
      vxPaint_FillRect(p, &r);
    }
  }
  TTF_Font* font = Font(s);
  if (font && !vxRect_IsEmpty(&s->rects[SL_R_LABELS])) {
    vxPaint_SetFont(p, font);
    vxPaint_SetColors(p, label, c.BackColor);
    for (size_t i = 0; i < s->ticks.size(); ++i)
      if (s->labelShown[i]) vxPaint_DrawText(p, s->labelTexts[i], &s->labelRects[i], VX_TEXT_NOCLIP);
  }
  const int32_t r = Px(s, 3);
  auto drawThumb = [&](int32_t t) {
    const VXRECT& rect = s->rects[t == 1 ? SL_R_THUMB1 : SL_R_THUMB0];
    uint32_t back = 0, border = 0;
    thumbColors(t, &back, &border);
    vxPaint_SetFillColor(p, back);
    vxPaint_SetLineColor(p, border);
    if (s->thumbShape == VXSL_THUMB_ROUND) vxPaint_FillEllipse(p, &rect, s->borderThickness);
    else if (s->borderThickness > 0) vxPaint_FillRoundRectFrame(p, &rect, 2 * r, s->borderThickness);
    else vxPaint_FillRoundRect(p, &rect, 2 * r);
  };
  if (range) {
    // The keyboard thumb is drawn last, so it lies on top where the two overlap and the focus ring
    // surrounds a fully visible thumb.
    drawThumb(1 - kb);
    drawThumb(kb);
  } else {
    drawThumb(0);
  }
  if (s->focused && s->focusThickness >= 1) {
    vxPaint_SetLineColor(p, c.FocusRingColor);
    // The ring lies outside the thumb by its gap and thickness, so a rectangular thumb's corner
    // radius grows by the same amount to keep the curves parallel.
    const int32_t curve = s->thumbShape == VXSL_THUMB_RECT ? 2 * (r + s->focusThickness + s->focusGap) : across(focus);
    vxPaint_FrameRoundRect(p, &focus, curve, s->focusThickness);
  }
}

}  // namespace vxsl
