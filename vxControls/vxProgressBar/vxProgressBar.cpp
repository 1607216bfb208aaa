/*
 * Draws a progress bar widget and keeps its state: a track, a bar sized from the position or moved
 * by a timer, and optional text. The public functions find the state through the widget node,
 * store normalised values, then either mark the layout stale and repaint, or only repaint when no
 * rectangle depends on the change. Rectangles are worked out lazily by Layout, on the next paint
 * or when they are asked for. The handler receives the widget's events and frees the state on the
 * destroy event. One timer advances a tick count in indeterminate mode, and the bar's place is
 * derived from that count at layout time.
 */
#include "vxControls/vxProgressBar/vxProgressBar.h"

#include <algorithm>
#include <string>

#include "vxControls/vxInput/vxInput.h"
#include "vxControls/vxPaint/vxPaint.h"

// GradientLine tests the DIAGONAL and ANTIDIAGONAL names only, so a mode given under the other
// pair of names works only while the values agree. The casts let enumerators of different enums be
// compared.
static_assert(int32_t{VX_GRADIENT_FDIAGONAL} == int32_t{VX_GRADIENT_DIAGONAL} &&
              int32_t{VX_GRADIENT_BDIAGONAL} == int32_t{VX_GRADIENT_ANTIDIAGONAL});

namespace {

bool g_init = false;

// One role per colour, in the field order of VXPROGRESSBAR_COLORS, because the struct is filled as
// a plain array of slots. A colour added to the struct needs its role at the same index here.
constexpr uint8_t kRoles[kProgressBarColorSlots] = {
    VXROLE_Window,  VXROLE_Track,   VXROLE_Border,       VXROLE_Accent,       VXROLE_Accent,
    VXROLE_Warning, VXROLE_Warning, VXROLE_Error,        VXROLE_Error,        VXROLE_TextDisabled,
    VXROLE_TextDisabled, VXROLE_Text, VXROLE_SelectedText, VXROLE_TextDisabled,
};

// The handler is passed along as the mark of a progress bar's node. Callers have to be ready for
// null.
VXPROGRESSBAR_STATE* State(VX_WIDGET* node) {
  return vxWidget_StateOf<VXPROGRESSBAR_STATE>(node, vxProgressBar_Handler);
}

// Views the colour struct as an array, which relies on it holding nothing but uint32_t colours,
// kProgressBarColorSlots of them.
uint32_t* Slots(VXPROGRESSBAR_STATE* s) { return reinterpret_cast<uint32_t*>(&s->colors); }

// For changes that move or resize a rectangle. Changes of colour, text or block pattern only
// invalidate, since Layout's results stay valid.
void Refresh(VXPROGRESSBAR_STATE* s) {
  s->layoutStale = true;
  vxWidget_Invalidate(s->widget);
}

bool Vertical(const VXPROGRESSBAR_STATE* s) { return s->orientation == PRG_VERTICAL; }

// Starts or stops the marquee timer so that it runs exactly while the bar is indeterminate,
// enabled and not hidden. It has to be called after a change to any of these three; timerRunning
// makes repeated calls harmless. A running timer keeps its old interval, so a new one needs a stop
// first.
void TimerRule(VXPROGRESSBAR_STATE* s) {
  const bool run = s->mode == PRG_MODE_INDETERMINATE && s->enabled && !s->hidden;
  if (run && !s->timerRunning) {
    vxWidget_SetTimer(s->widget, kProgressBarTimerId, s->marqueeInterval < 2 ? 1 : s->marqueeInterval);
    s->timerRunning = true;
  } else if (!run && s->timerRunning) {
    vxWidget_KillTimer(s->widget, kProgressBarTimerId);
    s->timerRunning = false;
  }
}

// Computes trackRect, innerRect and barRect from the widget's size and the settings. The bar is
// described by an extent e and an offset o along the main axis, and only the end maps them to
// edges, so orientation and direction are handled in one place.
void Layout(VXPROGRESSBAR_STATE* s) {
  s->layoutStale = false;
  VX_WIDGET* node = s->widget;
  const int32_t w = node->width, h = node->height;
  if (w <= 0 || h <= 0) {
    // Without a usable size the earlier rectangles stay as they are, and the flag is raised again
    // so that the next request retries.
    s->layoutStale = true;
    return;
  }
  if (!Vertical(s)) {
    // A thickness of 0, or one that reaches the widget's height, fills the whole height. Otherwise
    // the track is centred: height 20 and thickness 6 give top 7 and bottom 13.
    const int32_t th = s->thickness > 0 && s->thickness < h ? s->thickness : h;
    const int32_t top = (h - th) / 2;
    s->trackRect = VXRECT{0, top, w, top + th};
  } else {
    const int32_t tw = s->thickness > 0 && s->thickness < w ? s->thickness : w;
    const int32_t left = (w - tw) / 2;
    s->trackRect = VXRECT{left, 0, left + tw, h};
  }
  s->innerRect = s->trackRect;
  if (s->barInset > 0) {
    vxRect_Inflate(&s->innerRect, -s->barInset, -s->barInset);
    // An inset larger than half the track would turn the rectangle inside out. Pulling the far
    // edge back to the near one makes it empty instead, so later lengths are never negative.
    s->innerRect.right = std::max(s->innerRect.right, s->innerRect.left);
    s->innerRect.bottom = std::max(s->innerRect.bottom, s->innerRect.top);
  }
  const VXRECT& in = s->innerRect;
  const int32_t L = Vertical(s) ? in.bottom - in.top : in.right - in.left;
  const int32_t lp = std::max(L, 0);
  int64_t e = 0, o = 0;
  if (s->mode == PRG_MODE_INDETERMINATE) {
    // The moving chunk is at least one pixel long, even when the percentage rounds down to 0.
    e = std::clamp<int64_t>(static_cast<int64_t>(lp) * s->marqueeChunkPercent / 100, 1, std::max(lp, 1));
    if (L > 0) {
      const int64_t step = s->marqueeStep >= 2 ? s->marqueeStep : 1;
      // The offset follows from the tick count rather than from a stored position, so a resize or
      // a new step takes effect without any state to correct.
      const int64_t g = step * s->marqueeTicks;
      if (s->marqueeStyle == PRG_MARQUEE_WRAP) {
        // Wrapping starts one chunk before the track and ends when the chunk has left it. With
        // length 100 and chunk 25 the offset runs from -25 to 99; at offset 95 the bar covers 95
        // to 120 and is clipped to 100 below.
        o = g % (lp + e) - e;
      } else {
        const int64_t span = lp - e;
        if (span > 0) {
          // Bouncing is a triangle wave with a period of twice the free span. With length 100 and
          // chunk 25 the span is 75, so a travel of 60 gives offset 60, while 100 lies on the way
          // back and gives 150 - 100 = 50. A chunk as long as the track has no span and stays at
          // 0, which also avoids a modulo by zero.
          const int64_t m = g % (2 * span);
          o = m <= span ? m : 2 * span - m;
        }
      }
    }
  } else if (L > 0 && s->maximum > s->minimum) {
    // The 64-bit arithmetic matters because maximum - minimum can exceed an int32_t. Division
    // truncates: length 200 with position 37 in 0 to 100 gives 74. An empty range skips this
    // branch and leaves the extent at 0.
    e = static_cast<int64_t>(lp) * (static_cast<int64_t>(s->position) - s->minimum) /
        (static_cast<int64_t>(s->maximum) - s->minimum);
    e = std::clamp<int64_t>(e, 0, L);
  }
  const int32_t ei = static_cast<int32_t>(e), oi = static_cast<int32_t>(o);
  VXRECT b = in;
  if (!Vertical(s)) {
    if (!s->reverse) {
      b.left = in.left + oi;
      b.right = b.left + ei;
    } else {
      b.right = in.right - oi;
      b.left = b.right - ei;
    }
  } else if (!s->reverse) {
    // A vertical bar grows upwards from the bottom unless reversed, so the offset is subtracted
    // from the bottom edge.
    b.bottom = in.bottom - oi;
    b.top = b.bottom - ei;
  } else {
    b.top = in.top + oi;
    b.bottom = b.top + ei;
  }
  // Clips the bar to the inner rectangle. The near edges are fixed first, so that the far edges
  // can then be held at or beyond them; a chunk wholly outside becomes an empty rectangle, not an
  // inverted one.
  b.left = std::max(b.left, in.left);
  b.top = std::max(b.top, in.top);
  b.right = std::max(std::min(b.right, in.right), b.left);
  b.bottom = std::max(std::min(b.bottom, in.bottom), b.top);
  s->barRect = b;
}

// Whole percent, rounded down: position 2 in 0 to 3 gives 66, and 100 appears only at the maximum.
// An empty range gives 0 instead of dividing by zero.
int32_t Percent(const VXPROGRESSBAR_STATE* s) {
  if (s->maximum <= s->minimum) return 0;
  const int64_t p = std::clamp(s->position, s->minimum, s->maximum);
  return static_cast<int32_t>((p - s->minimum) * 100 / (static_cast<int64_t>(s->maximum) - s->minimum));
}

// Builds the caption for the current text mode. In callback mode each call runs the user's
// function, so Paint calls this once and reuses the result.
std::u16string Text(VXPROGRESSBAR_STATE* s) {
  auto decimal = [](int64_t v) {
    std::u16string out;
    for (char c : std::to_string(v)) out += static_cast<char16_t>(c);
    return out;
  };
  switch (s->textMode) {
    case PRG_TEXT_PERCENT:
      return decimal(Percent(s)) + u"%";
    case PRG_TEXT_VALUE:
      return decimal(s->position);
    case PRG_TEXT_CALLBACK:
      return s->onText ? s->onText(s->widget, s->position, s->minimum, s->maximum) : std::u16string();
    default:
      return std::u16string();
  }
}

// A negative curvature means fully rounded ends: the track's thickness across the main axis is
// used as the curve. Callers still cap it by the shorter side of the rectangle they draw.
int32_t Radius(const VXPROGRESSBAR_STATE* s) {
  if (s->curvature >= 0) return s->curvature;
  return std::max(0, Vertical(s) ? vxRect_Width(&s->trackRect) : vxRect_Height(&s->trackRect));
}

int32_t Shorter(const VXRECT& r) { return std::min(vxRect_Width(&r), vxRect_Height(&r)); }

// The gradient line of a rectangle for a gradient mode.
void GradientLine(const VXRECT& r, int32_t mode, float* x0, float* y0, float* x1, float* y1) {
  *x0 = static_cast<float>(r.left);
  *y0 = static_cast<float>(r.top);
  *x1 = static_cast<float>(r.right);
  *y1 = static_cast<float>(r.top);
  // Without a match the line runs left to right along the top edge, which is the horizontal
  // gradient.
  if (mode == VX_GRADIENT_VERTICAL) *x1 = *x0, *y1 = static_cast<float>(r.bottom);
  else if (mode == VX_GRADIENT_DIAGONAL) *y1 = static_cast<float>(r.bottom);
  else if (mode == VX_GRADIENT_ANTIDIAGONAL) *x0 = static_cast<float>(r.right), *x1 = static_cast<float>(r.left), *y1 = static_cast<float>(r.bottom);
}

// Projects a point onto the gradient line and returns its fraction of the way, 0 at the start and
// 1 at the end. A line of no length returns 0 to avoid dividing by zero.
float Along(float px, float py, float x0, float y0, float x1, float y1) {
  const float dx = x1 - x0, dy = y1 - y0, len = dx * dx + dy * dy;
  return len == 0 ? 0.0f : ((px - x0) * dx + (py - y0) * dy) / len;
}

// Fills the bar either in one piece or as blocks. The caller has already chosen the colours c and
// d for the state and checked that the bar isn't empty.
void DrawBar(VXPROGRESSBAR_STATE* s, VX_PAINT* p, uint32_t c, uint32_t d) {
  const VXRECT& bar = s->barRect;
  const int32_t radius = Radius(s);
  const bool gradient = s->fillStyle == PRG_FILL_GRADIENT;
  auto fill = [&](const VXRECT& r, uint32_t c0, uint32_t c1) {
    // Capped for each rectangle, as a block can be much smaller than the track the radius was
    // taken from.
    const int32_t curve = std::min(radius, Shorter(r));
    if (gradient) {
      vxPaint_FillGradient(p, &r, c0, c1, s->gradientMode, curve);
    } else {
      vxPaint_SetFillColor(p, c0);
      vxPaint_FillRoundRect(p, &r, curve);
    }
  };
  if (!s->segmented) {
    fill(bar, c, d);
    return;
  }
  const int32_t len = Vertical(s) ? vxRect_Height(&bar) : vxRect_Width(&bar);
  // A bar shorter than one block draws nothing, so low positions may show an empty track.
  if (s->blockLen <= 0 || len < s->blockLen) return;
  const int32_t gap = std::max(s->blockGap, 0);
  // The last block needs no gap after it, hence the added gap. For length 100, blocks of 10 and
  // gaps of 3 this gives 103 / 13 = 7 blocks, which cover 88 pixels; the remaining 12 stay
  // unfilled.
  const int32_t n = (len + gap) / (s->blockLen + gap);
  float px0, py0, px1, py1;
  GradientLine(bar, s->gradientMode, &px0, &py0, &px1, &py1);
  for (int32_t i = 0; i < n; ++i) {
    const int32_t start = i * (s->blockLen + gap);
    if (start + s->blockLen > len) break;
    VXRECT r = bar;
    // Blocks are laid from the end where the bar starts, so the ones already shown stay in place
    // as the bar grows.
    if (!Vertical(s)) {
      if (!s->reverse) r.left = bar.left + start, r.right = r.left + s->blockLen;
      else r.right = bar.right - start, r.left = r.right - s->blockLen;
    } else if (!s->reverse) {
      r.bottom = bar.bottom - start, r.top = r.bottom - s->blockLen;
    } else {
      r.top = bar.top + start, r.bottom = r.top + s->blockLen;
    }
    if (!gradient) {
      fill(r, c, c);
      continue;
    }
    float qx0, qy0, qx1, qy1;
    GradientLine(r, s->gradientMode, &qx0, &qy0, &qx1, &qy1);
    // Each block gets the colours that the whole bar's gradient has at the block's own ends, so
    // the blocks together show one continuous gradient. In a horizontal bar from 0 to 100, a block
    // from 26 to 36 runs from 26% to 36% of the blend.
    fill(r, vxColor_Blend(c, d, Along(qx0, qy0, px0, py0, px1, py1)),
         vxColor_Blend(c, d, Along(qx1, qy1, px0, py0, px1, py1)));
  }
}

// Draws the text in two colours, split at the bar's edges. Every pass lays the text out in the
// same track rectangle and differs only in clip and colour, so the glyphs line up where the
// colours meet.
void DrawText(VXPROGRESSBAR_STATE* s, VX_PAINT* p, const std::u16string& text) {
  if (text.empty() || vxRect_IsEmpty(&s->trackRect)) return;
  if (TTF_Font* font = vxControl_Font(s->widget, s->font)) vxPaint_SetFont(p, font);
  const VXRECT& t = s->trackRect;
  const VXRECT& b = s->barRect;
  auto once = [&](uint32_t color, const VXRECT* clip) {
    if (clip) vxPaint_PushClip(p, clip);
    vxPaint_SetTextColor(p, color);
    vxPaint_DrawText(p, text, &t, VX_TEXT_CENTER | VX_TEXT_NOCLIP);
    if (clip) vxPaint_PopClip(p);
  };
  if (!s->enabled) {
    once(s->colors.TextColorDisabled, nullptr);
    return;
  }
  if (vxRect_IsEmpty(&b)) {
    once(s->colors.TextColor, nullptr);
    return;
  }
  once(s->colors.TextColorOnBar, &b);
  // The track minus the bar as four strips that don't overlap: above, below, left and right.
  // Overlap would draw antialiased glyph edges twice. For a bar without inset that fills the left
  // 74 of 200 pixels, only the right strip has any area.
  const VXRECT parts[4] = {{t.left, t.top, t.right, b.top},
                           {t.left, b.bottom, t.right, t.bottom},
                           {t.left, b.top, b.left, b.bottom},
                           {b.right, b.top, t.right, b.bottom}};
  for (const VXRECT& r : parts)
    if (!vxRect_IsEmpty(&r)) once(s->colors.TextColor, &r);
}

void Paint(VXPROGRESSBAR_STATE* s, VX_PAINT* p) {
  if (s->layoutStale) Layout(s);
  VX_WIDGET* w = s->widget;
  const VXRECT all{0, 0, w->width, w->height};
  vxPaint_SetFillColor(p, s->colors.BackColor);
  vxPaint_FillRect(p, &all);
  // Gathered before the paint callback is consulted, since both the callback and the default
  // drawing need the text.
  VXPROGRESSBAR_PAINTINFO info{w,          p,           all,          s->trackRect, s->innerRect, s->barRect,
                               s->position, s->minimum, s->maximum,   Percent(s),
                               s->mode == PRG_MODE_INDETERMINATE, s->enabled, s->reverse, s->segmented,
                               s->orientation, s->state, s->fillStyle, Radius(s), s->blockLen, s->blockGap,
                               Text(s)};
  // A paint callback replaces all drawing except the background, which is already filled.
  if (s->basics.onPaint) {
    s->basics.onPaint(&info);
    return;
  }
  if (!vxRect_IsEmpty(&s->trackRect)) {
    const int32_t r = std::max(0, std::min(Radius(s), Shorter(s->trackRect)));
    vxPaint_SetFillColor(p, s->colors.TrackColor);
    if (s->borderThickness <= 0) {
      vxPaint_FillRoundRect(p, &s->trackRect, r);
    } else {
      vxPaint_SetLineColor(p, s->colors.TrackBorderColor);
      vxPaint_FillRoundRectFrame(p, &s->trackRect, r, s->borderThickness);
    }
  }
  const VXPROGRESSBAR_COLORS& k = s->colors;
  uint32_t c = k.BarColor, d = k.BarColorEnd;
  // Disabled takes precedence over the error state, and error over paused.
  if (!s->enabled) c = k.BarColorDisabled, d = k.BarColorDisabledEnd;
  else if (s->state == PRG_STATE_ERROR) c = k.BarColorError, d = k.BarColorErrorEnd;
  else if (s->state == PRG_STATE_PAUSED) c = k.BarColorPaused, d = k.BarColorPausedEnd;
  if (!vxRect_IsEmpty(&s->barRect)) DrawBar(s, p, c, d);
  DrawText(s, p, info.Text);
}

// Takes the corner rounding from the theme until SetCurvature has been called. The theme's radius
// is doubled before scaling, so a radius of 4 becomes a curvature of 8 at scale 1; a negative
// radius becomes -1, the fully rounded form.
void SyncShape(VXPROGRESSBAR_STATE* s) {
  if (s->curvatureSet) return;
  const VXTHEME_SHAPE shape = vxWidget_Shape(s->widget);
  const int32_t c = shape.CornerRadius < 0 ? -1 : vxControl_Scale(s->widget, 2 * shape.CornerRadius);
  if (c != s->curvature) {
    s->curvature = c;
    vxWidget_Invalidate(s->widget);
  }
}

}  // namespace

VXPROGRESSBAR_COLORS vxProgressBar_ThemeColors(const VXTHEME_COLORS* theme) {
  VXPROGRESSBAR_COLORS c{};
  vxControl_FillColors(theme, kRoles, kProgressBarColorSlots, reinterpret_cast<uint32_t*>(&c));
  return c;
}

// Returns null without a parent or when the node can't be created, and in the latter case frees
// the state. After success the state belongs to the node and is deleted by the handler's destroy
// event.
VX_WIDGET* vxProgressBar_Create(VX_WIDGET* parent, int32_t id, int32_t orientation) {
  if (!parent) return nullptr;
  vxProgressBar_InitModule();
  auto* s = new VXPROGRESSBAR_STATE{};
  vxBasics_Init(s);
  auto px = [&](int32_t dp) { return vxControl_Scale(parent, dp); };
  s->id = id;
  s->maximum = 100;
  s->stepSize = 10;
  s->enabled = true;
  s->orientation = orientation == PRG_VERTICAL ? PRG_VERTICAL : PRG_HORIZONTAL;
  s->gradientMode = VX_GRADIENT_VERTICAL;
  s->marqueeInterval = 30;
  // Scaling down could round the step to 0, which is why it is held at 1 or more.
  s->marqueeStep = std::max(1, px(2));
  s->marqueeChunkPercent = 25;
  s->blockLen = px(10);
  s->blockGap = px(3);
  s->curvature = -1;
  s->layoutStale = true;
  VX_WIDGET* node = vxWidget_Create(parent, id, vxProgressBar_Handler, s);
  if (!node) {
    delete s;
    return nullptr;
  }
  s->widget = node;
  node->tabStop = 0;
  vxControl_CreateColors(node, kRoles, kProgressBarColorSlots, Slots(s), "ProgressBar");
  vxTooltip_Attach(&s->basics.tooltip, node, vxBasics_TooltipProc<VXPROGRESSBAR_STATE, State>);
  // Needs s->widget, so it can only run once the node exists; until then the curvature is -1.
  SyncShape(s);
  return node;
}

void vxProgressBar_InitModule() {
  if (!vxControl_BeginInit(&g_init)) return;
  vxTooltip_InitModule();
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}

// Declares s from a parameter that must be named pb and leaves the function when there is no
// state. An empty argument yields a plain return for void functions. It expands to two statements,
// so it belongs at the start of a function body, not under an unbraced if.
#define PB_STATE_OR(value)           \
  VXPROGRESSBAR_STATE* s = State(pb); \
  if (!s) return value

// The bounds may come in either order. The position is pulled into the new range: 80 becomes 50
// when the range shrinks to 0 to 50.
void vxProgressBar_SetRange(VX_WIDGET* pb, int32_t lo, int32_t hi) {
  PB_STATE_OR();
  s->minimum = std::min(lo, hi);
  s->maximum = std::max(lo, hi);
  s->position = std::clamp(s->position, s->minimum, s->maximum);
  Refresh(s);
}
void vxProgressBar_GetRange(VX_WIDGET* pb, int32_t* min, int32_t* max) {
  const auto* s = State(pb);
  if (min) *min = s ? s->minimum : 0;
  if (max) *max = s ? s->maximum : 0;
}

int32_t vxProgressBar_GetMin(VX_WIDGET* pb) {
  PB_STATE_OR(0);
  return s->minimum;
}

int32_t vxProgressBar_GetMax(VX_WIDGET* pb) {
  PB_STATE_OR(0);
  return s->maximum;
}

int32_t vxProgressBar_GetPos(VX_WIDGET* pb) {
  PB_STATE_OR(0);
  return s->position;
}

// Values outside the range are clamped, and a position that ends up unchanged causes no repaint.
void vxProgressBar_SetPos(VX_WIDGET* pb, int32_t position) {
  PB_STATE_OR();
  const int32_t v = std::clamp(position, s->minimum, s->maximum);
  if (v == s->position) return;
  s->position = v;
  Refresh(s);
}

int32_t vxProgressBar_GetStep(VX_WIDGET* pb) {
  PB_STATE_OR(0);
  return s->stepSize;
}

void vxProgressBar_SetStep(VX_WIDGET* pb, int32_t step) {
  PB_STATE_OR();
  s->stepSize = step;
}

int32_t vxProgressBar_GetMode(VX_WIDGET* pb) {
  PB_STATE_OR(0);
  return s->mode;
}

// Any value other than indeterminate selects the determinate mode. The tick count is cleared so
// that the marquee starts from its beginning, and the mode must be stored before TimerRule reads
// it.
void vxProgressBar_SetMode(VX_WIDGET* pb, int32_t mode) {
  PB_STATE_OR();
  const int32_t m = mode == PRG_MODE_INDETERMINATE ? PRG_MODE_INDETERMINATE : PRG_MODE_DETERMINATE;
  if (m == s->mode) return;
  s->mode = m;
  s->marqueeTicks = 0;
  TimerRule(s);
  Refresh(s);
}

int32_t vxProgressBar_GetState(VX_WIDGET* pb) {
  PB_STATE_OR(0);
  return s->state;
}

void vxProgressBar_SetState(VX_WIDGET* pb, int32_t state) {
  PB_STATE_OR();
  const int32_t v = state >= 0 && state <= 2 ? state : PRG_STATE_NORMAL;
  if (v == s->state) return;
  s->state = v;
  // The state only selects colours, so the layout stays valid.
  vxWidget_Invalidate(pb);
}

int32_t vxProgressBar_GetMarqueeStyle(VX_WIDGET* pb) {
  PB_STATE_OR(0);
  return s->marqueeStyle;
}

void vxProgressBar_SetMarqueeStyle(VX_WIDGET* pb, int32_t style) {
  PB_STATE_OR();
  const int32_t v = style == PRG_MARQUEE_WRAP ? PRG_MARQUEE_WRAP : PRG_MARQUEE_BOUNCE;
  if (v == s->marqueeStyle) return;
  s->marqueeStyle = v;
  s->marqueeTicks = 0;
  Refresh(s);
}

// An interval or step of 0 or less leaves the current one unchanged.
void vxProgressBar_SetMarqueeSpeed(VX_WIDGET* pb, int32_t intervalMs, int32_t stepPx) {
  PB_STATE_OR();
  if (intervalMs > 0) s->marqueeInterval = intervalMs;
  if (stepPx > 0) s->marqueeStep = stepPx;
  // TimerRule doesn't touch a timer that is already running, so it is stopped here to be started
  // again with the new interval.
  if (s->timerRunning) {
    vxWidget_KillTimer(pb, kProgressBarTimerId);
    s->timerRunning = false;
  }
  TimerRule(s);
  Refresh(s);
}

int32_t vxProgressBar_GetMarqueeChunkPercent(VX_WIDGET* pb) {
  PB_STATE_OR(0);
  return s->marqueeChunkPercent;
}

void vxProgressBar_SetMarqueeChunkPercent(VX_WIDGET* pb, int32_t percent) {
  PB_STATE_OR();
  s->marqueeChunkPercent = std::clamp(percent, 1, 100);
  Refresh(s);
}

int32_t vxProgressBar_GetFillStyle(VX_WIDGET* pb) {
  PB_STATE_OR(0);
  return s->fillStyle;
}

void vxProgressBar_SetFillStyle(VX_WIDGET* pb, int32_t style) {
  PB_STATE_OR();
  const int32_t v = style == PRG_FILL_GRADIENT ? PRG_FILL_GRADIENT : PRG_FILL_SOLID;
  if (v == s->fillStyle) return;
  s->fillStyle = v;
  vxWidget_Invalidate(pb);
}

int32_t vxProgressBar_GetGradientMode(VX_WIDGET* pb) {
  PB_STATE_OR(VX_GRADIENT_VERTICAL);
  return s->gradientMode;
}

void vxProgressBar_SetGradientMode(VX_WIDGET* pb, int32_t mode) {
  PB_STATE_OR();
  s->gradientMode = mode >= 0 && mode <= 3 ? mode : VX_GRADIENT_VERTICAL;
  vxWidget_Invalidate(pb);
}

bool vxProgressBar_GetSegmented(VX_WIDGET* pb) {
  PB_STATE_OR(false);
  return s->segmented;
}

void vxProgressBar_SetSegmented(VX_WIDGET* pb, bool on) {
  PB_STATE_OR();
  if (s->segmented == on) return;
  s->segmented = on;
  vxWidget_Invalidate(pb);
}

// A gap of 0 is accepted and makes the blocks touch, while a length has to be positive. Blocks are
// computed while drawing, so no new layout is needed.
void vxProgressBar_SetBlockMetrics(VX_WIDGET* pb, int32_t blockLen, int32_t blockGap) {
  PB_STATE_OR();
  if (blockLen > 0) s->blockLen = blockLen;
  if (blockGap >= 0) s->blockGap = blockGap;
  vxWidget_Invalidate(pb);
}

int32_t vxProgressBar_GetThickness(VX_WIDGET* pb) {
  PB_STATE_OR(0);
  return s->thickness;
}

void vxProgressBar_SetThickness(VX_WIDGET* pb, int32_t px) {
  PB_STATE_OR();
  s->thickness = std::max(0, px);
  Refresh(s);
}

int32_t vxProgressBar_GetBarInset(VX_WIDGET* pb) {
  PB_STATE_OR(0);
  return s->barInset;
}

void vxProgressBar_SetBarInset(VX_WIDGET* pb, int32_t px) {
  PB_STATE_OR();
  s->barInset = std::max(0, px);
  Refresh(s);
}

int32_t vxProgressBar_GetBorderThickness(VX_WIDGET* pb) {
  PB_STATE_OR(0);
  return s->borderThickness;
}

// The border is drawn on the track rectangle and takes no room from the bar, so the layout is
// unaffected; keeping the bar clear of it is the inset's job.
void vxProgressBar_SetBorderThickness(VX_WIDGET* pb, int32_t px) {
  PB_STATE_OR();
  s->borderThickness = std::max(0, px);
  vxWidget_Invalidate(pb);
}

int32_t vxProgressBar_GetCurvature(VX_WIDGET* pb) {
  PB_STATE_OR(0);
  return s->curvature;
}

// Any call, even with a negative value, ends the theme's control over the rounding. A negative
// value asks for fully rounded ends.
void vxProgressBar_SetCurvature(VX_WIDGET* pb, int32_t px) {
  PB_STATE_OR();
  s->curvature = px < 0 ? -1 : px;
  s->curvatureSet = true;
  vxWidget_Invalidate(pb);
}

bool vxProgressBar_GetReverse(VX_WIDGET* pb) {
  PB_STATE_OR(false);
  return s->reverse;
}

void vxProgressBar_SetReverse(VX_WIDGET* pb, bool on) {
  PB_STATE_OR();
  if (s->reverse == on) return;
  s->reverse = on;
  Refresh(s);
}

int32_t vxProgressBar_GetTextMode(VX_WIDGET* pb) {
  PB_STATE_OR(0);
  return s->textMode;
}

void vxProgressBar_SetTextMode(VX_WIDGET* pb, int32_t mode) {
  PB_STATE_OR();
  const int32_t v = mode >= 0 && mode <= 3 ? mode : PRG_TEXT_NONE;
  if (v == s->textMode) return;
  s->textMode = v;
  vxWidget_Invalidate(pb);
}

TTF_Font* vxProgressBar_GetFont(VX_WIDGET* pb) {
  PB_STATE_OR(nullptr);
  return s->font;
}

void vxProgressBar_SetFont(VX_WIDGET* pb, TTF_Font* font) {
  VXPROGRESSBAR_STATE* s = State(pb);
  if (vxBasics_StoreFont(s, font)) vxWidget_Invalidate(pb);
}

void vxProgressBar_GetColors(VX_WIDGET* pb, VXPROGRESSBAR_COLORS* out) { vxBasics_GetColors(State(pb), out); }

std::u16string vxProgressBar_GetTooltipText(VX_WIDGET* pb) { return vxBasics_GetTooltipText(State(pb)); }

void vxProgressBar_SetTooltipText(VX_WIDGET* pb, std::u16string_view text) { vxBasics_SetTooltipText(State(pb), text); }

void vxProgressBar_SetHoverTime(VX_WIDGET* pb, int32_t ms) { vxBasics_SetTooltipTime(State(pb), VX_TIPTIME_HOVER, ms); }
int32_t vxProgressBar_GetHoverTime(VX_WIDGET* pb) { return vxBasics_GetTooltipTime(State(pb), VX_TIPTIME_HOVER); }
void vxProgressBar_SetAutoPopTime(VX_WIDGET* pb, int32_t ms) { vxBasics_SetTooltipTime(State(pb), VX_TIPTIME_AUTOPOP, ms); }
int32_t vxProgressBar_GetAutoPopTime(VX_WIDGET* pb) { return vxBasics_GetTooltipTime(State(pb), VX_TIPTIME_AUTOPOP); }
void vxProgressBar_SetReshowTime(VX_WIDGET* pb, int32_t ms) { vxBasics_SetTooltipTime(State(pb), VX_TIPTIME_RESHOW, ms); }
int32_t vxProgressBar_GetReshowTime(VX_WIDGET* pb) { return vxBasics_GetTooltipTime(State(pb), VX_TIPTIME_RESHOW); }
void vxProgressBar_SetPaintCallback(VX_WIDGET* pb, PRG_PaintCallbackSub cb) { vxBasics_SetPaintCallback(State(pb), cb); }
void vxProgressBar_SetMessageCallback(VX_WIDGET* pb, PRG_MessageCallbackFunc cb) { vxBasics_SetMessageCallback(State(pb), cb); }
void vxProgressBar_SetTooltipCallback(VX_WIDGET* pb, PRG_TooltipCallbackFunc cb) { vxBasics_SetTooltipCallback(State(pb), cb); }
void vxProgressBar_SetTextCallback(VX_WIDGET* pb, PRG_TextCallbackFunc cb) {
  PB_STATE_OR();
  s->onText = cb;
  vxWidget_Invalidate(pb);
}

// Brings a stale layout up to date first, so the rectangles reflect setters called since the last
// paint. Each output may be null.
void vxProgressBar_GetRects(VX_WIDGET* pb, VXRECT* track, VXRECT* inner, VXRECT* bar) {
  PB_STATE_OR();
  if (s->layoutStale) Layout(s);
  if (track) *track = s->trackRect;
  if (inner) *inner = s->innerRect;
  if (bar) *bar = s->barRect;
}

std::u16string vxProgressBar_GetText(VX_WIDGET* pb) {
  PB_STATE_OR(std::u16string());
  return Text(s);
}

// Returns true for events that were dealt with here or by the message callback, and false for the
// rest.
bool vxProgressBar_Handler(VX_WIDGET* node, VX_EVENT* e) {
  VXPROGRESSBAR_STATE* s = State(node);
  if (!s || !e) return false;
  // Handled ahead of the message callback, so that a callback returning true can't prevent the
  // cleanup. The timer and the tooltip, which is part of the state, are released before the state
  // is deleted.
  if (e->kind == VX_EV_DESTROY) {
    if (s->timerRunning) vxWidget_KillTimer(node, kProgressBarTimerId);
    vxTooltip_Detach(&s->basics.tooltip);
    node->state = nullptr;
    delete s;
    return true;
  }
  if (s->basics.onMessage) {
    VXPROGRESSBAR_MESSAGEINFO m{node, e->kind, e->x, e->y, e->key, e->timerId, static_cast<uint8_t>(e->flag ? 1 : 0)};
    // True from the callback suppresses the default handling, including painting, layout updates
    // and marquee ticks.
    if (s->basics.onMessage(&m)) return true;
  }
  switch (e->kind) {
    case VX_EV_PAINT:
      if (e->painter) Paint(s, e->painter);
      return true;
    case VX_EV_RESIZED:
      Refresh(s);
      return true;
    case VX_EV_ENABLED:
      s->enabled = e->flag != 0;
      if (!s->enabled) vxTooltip_Hide(&s->basics.tooltip);
      // Disabling halts the marquee but keeps its tick count, so it goes on from the same place
      // when enabled again.
      TimerRule(s);
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_VISIBLE:
      s->hidden = !e->flag;
      TimerRule(s);
      return true;
    case VX_EV_TIMER:
      if (e->timerId != kProgressBarTimerId) return false;
      // The tick only advances the count; the new bar rectangle is worked out at the next paint.
      ++s->marqueeTicks;
      Refresh(s);
      return true;
    case VX_EV_SCALE:
      if (vxControl_ScaleUsable(e) && e->oldScale != e->newScale) {
        // These lengths are stored in pixels and have to follow the display scale. Block length
        // and marquee step are then kept at 1 or more, since rounding to 0 would stop the blocks
        // from being drawn.
        int32_t* metrics[] = {&s->thickness, &s->barInset, &s->blockLen, &s->blockGap, &s->marqueeStep};
        for (int32_t* v : metrics) *v = vxControl_Rescale(*v, e->oldScale, e->newScale);
        s->blockLen = std::max(1, s->blockLen);
        s->marqueeStep = std::max(1, s->marqueeStep);
        Refresh(s);
      }
      return true;
    case VX_EV_THEME: {
      // A new theme can bring a different corner radius as well as different colours.
      SyncShape(s);
      const VXTHEME_COLORS theme = vxWidget_Theme(node);
      vxControl_ThemeColors(node, &theme, kRoles, kProgressBarColorSlots, Slots(s), "ProgressBar");
      vxWidget_Invalidate(node);
      return true;
    }
    default:
      return false;
  }
}
