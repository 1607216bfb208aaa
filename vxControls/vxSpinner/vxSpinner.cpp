/*
 * Animates a busy indicator by stepping a phase on timer events and drawing a style from that
 * phase. The public functions find the state through the node, change a field and, where the look
 * depends on it, invalidate. The handler turns widget events into phase steps, paints and timer
 * changes. Whether the timer runs depends on the running, enabled and hidden flags together, so
 * code that changes one of them must call TimerRule afterwards. Painting computes the square and
 * thickness first, then hands them to the paint callback or to the built-in drawing.
 */
#include "vxControls/vxSpinner/vxSpinner.h"

#include <algorithm>
#include <cmath>

#include "vxControls/vxPaint/vxPaint.h"

namespace {

// The order must match the fields of VXSPINNER_COLORS, because Slots treats that struct as a plain
// array of kSpinnerColorSlots colours.
constexpr uint8_t kRoles[kSpinnerColorSlots] = {VXROLE_Window, VXROLE_Accent, VXROLE_Track, VXROLE_TextDisabled};
constexpr float kPi = 3.14159265358979f;
bool g_init = false;

VXSPINNER_STATE* State(VX_WIDGET* node) { return vxWidget_StateOf<VXSPINNER_STATE>(node, vxSpinner_Handler); }
uint32_t* Slots(VXSPINNER_STATE* s) { return reinterpret_cast<uint32_t*>(&s->colors); }
// Floor rather than truncation makes negative values wrap too: -0.3 gives 0.7. The bounce style
// relies on this for its lagging dots.
float Frac(float v) { return v - std::floor(v); }
// Replaces the top byte outright, so alpha already in the colour is lost and not multiplied.
uint32_t WithAlpha(uint32_t c, int32_t a) { return (c & 0x00FFFFFFu) | (static_cast<uint32_t>(std::clamp(a, 0, 255)) << 24); }

// Brings the timer in line with the flags. When it should run, SetTimer is issued again even if it
// is already on, which is how a new frame interval takes effect.
void TimerRule(VXSPINNER_STATE* s) {
  const bool want = s->running && s->node->enabled && !s->hidden;
  if (want) {
    vxWidget_SetTimer(s->node, kSpinnerTimerId, std::max(s->frameMs, 1));
  } else if (s->timerOn) {
    vxWidget_KillTimer(s->node, kSpinnerTimerId);
  }
  s->timerOn = want;
}

// Centres the largest square and picks the stroke. A 101 x 40 node gives a 40 square from x = 30
// to 70 and, with automatic thickness, a stroke of 40 / 10 = 4.
void Geometry(VXSPINNER_STATE* s, VXRECT* sq, int32_t* th) {
  const int32_t w = s->node->width, h = s->node->height;
  int32_t c = std::min(w, h);
  if (c < 1) c = 0;
  const int32_t left = (w - c) / 2, top = (h - c) / 2;
  *sq = {left, top, left + c, top + c};
  const float scale = s->node->host ? s->node->host->scale : 1.0f;
  // An explicit thickness is in design units and is scaled by the host; the automatic tenth comes
  // from the node's actual size and must not be scaled again.
  int32_t t = s->thickness >= 1 ? static_cast<int32_t>(std::lround(static_cast<float>(s->thickness) * scale)) : c / 10;
  if (t < 3) t = 2;
  // The stroke may not exceed a third of the square, but never falls below 1. A square of 5 first
  // gets 2, then 5 / 3 = 1 cuts it to 1.
  if (c / 3 < t) t = c / 3 < 2 ? 1 : c / 3;
  *th = t;
}

void Dot(VX_PAINT* p, float x, float y, float r, uint32_t color) {
  // Skips dots too small to show, such as the pulse disc at phase 0 with radius 0.
  if (r < 0.5f) return;
  const VXRECT rc{static_cast<int32_t>(std::lround(x - r)), static_cast<int32_t>(std::lround(y - r)),
                  static_cast<int32_t>(std::lround(x + r)), static_cast<int32_t>(std::lround(y + r))};
  vxPaint_SetFillColor(p, color);
  vxPaint_FillEllipse(p, &rc, 0);
}

// An arc of the ring [R - t, R] with round caps.
void Arc(VX_PAINT* p, const VXRECT& sq, float R, int32_t t, float start, float sweep, uint32_t color) {
  const float cx = (sq.left + sq.right) / 2.0f, cy = (sq.top + sq.bottom) / 2.0f;
  vxPaint_SetFillColor(p, color);
  vxPaint_FillRing(p, &sq, (R - static_cast<float>(t)) / R, start, sweep, 0);
  // The caps are centred on the middle of the band with half its width as radius. With R = 20 and
  // t = 4 that is radius 2 at distance 18, so they meet both edges of the ring.
  const float mid = R - static_cast<float>(t) / 2.0f;
  for (float a : {start, start + sweep}) {
    const float rad = a * kPi / 180.0f;
    Dot(p, cx + mid * std::cos(rad), cy + mid * std::sin(rad), static_cast<float>(t) / 2.0f, color);
  }
}

void DefaultDraw(VXSPINNER_STATE* s, VX_PAINT* p, const VXRECT& sq, int32_t t, uint32_t fore) {
  const float d = static_cast<float>(sq.right - sq.left);
  // Besides skipping invisible sizes, this keeps R at 1 or more, and Arc divides by R.
  if (d < 2) return;
  const float cx = (sq.left + sq.right) / 2.0f, cy = (sq.top + sq.bottom) / 2.0f, R = d / 2.0f, ph = s->phase;
  const int32_t n = s->count < 3 ? 2 : s->count;
  // Fades element k by how long ago the head passed it. Adding 2n keeps the fmod operand positive.
  // With n = 8 and phase 0.5, k = 4 has age 0 and alpha 255, k = 3 has age 1 and alpha 228, and k
  // = 5, next to be reached, has age 7 and alpha 67.
  auto trailAlpha = [&](int32_t k) {
    const float age = std::fmod(ph * static_cast<float>(n) - static_cast<float>(k) + static_cast<float>(n) * 2, static_cast<float>(n));
    return 255 - static_cast<int32_t>(std::lround(age * 215.0f / static_cast<float>(n)));
  };
  switch (s->style) {
    case SPN_STYLE_ARC: {
      const float sn = std::sin(kPi * ph);
      // The sweep grows from 20 degrees at phase 0 to 270 at 0.5 and shrinks back, so the phase
      // wrap shows no jump.
      const float sweep = 20.0f + 250.0f * sn * sn;
      // The arc's middle makes two full turns per cycle, a whole number, so it also meets itself
      // at the wrap. Subtracting half the sweep lets both ends grow evenly, and -90 starts it at
      // the top.
      Arc(p, sq, R, t, ph * 720.0f - 90.0f - sweep / 2.0f, sweep, fore);
      break;
    }
    case SPN_STYLE_DOTS: {
      const float r = std::max(0.09f * d, 1.5f);
      for (int32_t k = 0; k < n; ++k) {
        const float a = (static_cast<float>(k) * 360.0f / static_cast<float>(n) - 90.0f) * kPi / 180.0f;
        // The orbit is R - r so that the dots' outer edges stay inside the square.
        Dot(p, cx + (R - r) * std::cos(a), cy + (R - r) * std::sin(a), r, WithAlpha(fore, trailAlpha(k)));
      }
      break;
    }
    case SPN_STYLE_SPOKES: {
      const int32_t w = std::max(1, static_cast<int32_t>(std::lround(std::min(static_cast<float>(t), R / 3.0f))));
      for (int32_t k = 0; k < n; ++k) {
        const float a = (static_cast<float>(k) * 360.0f / static_cast<float>(n) - 90.0f) * kPi / 180.0f;
        vxPaint_SetLineColor(p, WithAlpha(fore, trailAlpha(k)));
        const int32_t x0 = static_cast<int32_t>(std::lround(cx + 0.45f * R * std::cos(a)));
        vxPaint_Line(p, w, x0, static_cast<int32_t>(std::lround(cy + 0.45f * R * std::sin(a))),
                     static_cast<int32_t>(std::lround(cx + (R - 1) * std::cos(a))),
                     static_cast<int32_t>(std::lround(cy + (R - 1) * std::sin(a))));
      }
      break;
    }
    case SPN_STYLE_PULSE:
      // Two discs run half a cycle apart, so one is growing while the other fades. At phase 0.25
      // their radii are 0.25 R and 0.75 R, with alpha 191 and 64.
      for (float q : {ph, ph + 0.5f}) {
        const float f = Frac(q);
        Dot(p, cx, cy, f * R, WithAlpha(fore, static_cast<int32_t>(std::lround(255.0f - 255.0f * f))));
      }
      break;
    case SPN_STYLE_BOUNCE: {
      const float r = std::max(0.11f * d, 1.5f), h = 0.22f * d, y0 = cy + h / 2.0f;
      const float xs[3] = {cx - 3 * r, cx, cx + 3 * r}, ps[3] = {ph, ph - 0.15f, ph - 0.3f};
      for (int i = 0; i < 3; ++i) {
        const float f = Frac(ps[i]);
        // Each dot hops during the first half of its own cycle and rests in the second. At f =
        // 0.25 it is at full height with alpha 255; at rest its alpha is 120.
        const float L = f < 0.5f ? std::max(0.0f, std::sin(2 * kPi * f)) : 0.0f;
        Dot(p, xs[i], y0 - L * h, r, WithAlpha(fore, std::min(255, 120 + static_cast<int32_t>(std::lround(135 * L)))));
      }
      break;
    }
    default:
      // Geometry limits the stroke, so this fails only for a square of 2, where R and t are both 1
      // and the track would have no hole.
      if (static_cast<float>(t) < R) {
        vxPaint_SetFillColor(p, s->colors.TrackColor);
        vxPaint_FillRing(p, &sq, (R - static_cast<float>(t)) / R, 0.0f, 360.0f, 0);
      }
      Arc(p, sq, R, t, ph * 360.0f - 90.0f, 90.0f, fore);
      break;
  }
}

void Paint(VXSPINNER_STATE* s, VX_PAINT* p) {
  if (!s->transparent) {
    const VXRECT r{0, 0, s->node->width, s->node->height};
    vxPaint_SetFillColor(p, s->colors.BackColor);
    vxPaint_FillRect(p, &r);
  }
  // This comes after the background fill, so a stopped, opaque spinner still covers its rectangle.
  if (!s->running && s->hideWhenStopped) return;
  VXRECT sq{};
  int32_t t = 0;
  Geometry(s, &sq, &t);
  const bool enabled = vxWidget_IsEnabled(s->node);
  const uint32_t fore = enabled ? s->colors.ForeColor : s->colors.ForeColorDisabled;
  // The callback replaces the built-in drawing entirely, but on an opaque spinner it draws over
  // the background already filled. foreColor is already chosen for the enabled or disabled state.
  if (s->basics.onPaint) {
    VXSPINNER_PAINTINFO info{s->node, p, {0, 0, s->node->width, s->node->height}, sq, s->style, s->phase, s->count, t,
                             fore, s->colors.TrackColor, s->running, enabled};
    s->basics.onPaint(&info, t);
    return;
  }
  DefaultDraw(s, p, sq, t, fore);
}

}  // namespace

VXSPINNER_COLORS vxSpinner_ThemeColors(const VXTHEME_COLORS* theme) {
  VXSPINNER_COLORS c{};
  vxControl_FillColors(theme, kRoles, kSpinnerColorSlots, reinterpret_cast<uint32_t*>(&c));
  return c;
}

VX_WIDGET* vxSpinner_Create(VX_WIDGET* parent, int32_t id, int32_t style) {
  if (!parent) return nullptr;
  vxSpinner_InitModule();
  auto* s = new VXSPINNER_STATE{};
  s->style = (style >= 0 && style <= 5) ? style : 0;
  s->period = 1000;
  s->frameMs = 16;
  s->count = 8;
  s->transparent = true;
  // The state belongs to this function until the node exists, hence the delete on failure.
  // Afterwards the destroy event frees it.
  VX_WIDGET* node = vxWidget_Create(parent, id, vxSpinner_Handler, s);
  if (!node) {
    delete s;
    return nullptr;
  }
  s->node = node;
  node->tabStop = 0;
  vxControl_CreateColors(node, kRoles, kSpinnerColorSlots, Slots(s), "Spinner");
  return node;
}

// Declares s in the calling function and returns early when the node has no spinner state. Void
// functions pass an empty argument.
#define SPN_STATE_OR(value) \
  VXSPINNER_STATE* s = State(node); \
  if (!s) return value

void vxSpinner_SetRunning(VX_WIDGET* node, bool on) {
  SPN_STATE_OR();
  // Starting again does not reset the phase, so the animation resumes where it stopped.
  if (s->running == on) return;
  s->running = on;
  TimerRule(s);
  vxWidget_Invalidate(node);
}
bool vxSpinner_IsRunning(VX_WIDGET* node) { SPN_STATE_OR(false); return s->running; }
void vxSpinner_SetPeriod(VX_WIDGET* node, int32_t ms) { SPN_STATE_OR(); s->period = std::max(ms, 50); }
int32_t vxSpinner_GetPeriod(VX_WIDGET* node) { SPN_STATE_OR(0); return s->period; }
void vxSpinner_SetFrameMs(VX_WIDGET* node, int32_t ms) {
  SPN_STATE_OR();
  s->frameMs = std::clamp(ms, 10, 1000);
  // An idle timer must not be touched here; TimerRule reads the new interval when it next starts.
  if (s->timerOn) TimerRule(s);
}
int32_t vxSpinner_GetFrameMs(VX_WIDGET* node) { SPN_STATE_OR(0); return s->frameMs; }
void vxSpinner_SetCount(VX_WIDGET* node, int32_t n) { SPN_STATE_OR(); s->count = std::clamp(n, 3, 24); vxWidget_Invalidate(node); }
int32_t vxSpinner_GetCount(VX_WIDGET* node) { SPN_STATE_OR(0); return s->count; }
// Zero, also the result of a negative value, returns to the automatic thickness.
void vxSpinner_SetThickness(VX_WIDGET* node, int32_t t) { SPN_STATE_OR(); s->thickness = std::max(t, 0); vxWidget_Invalidate(node); }
int32_t vxSpinner_GetThickness(VX_WIDGET* node) { SPN_STATE_OR(0); return s->thickness; }
void vxSpinner_SetHideWhenStopped(VX_WIDGET* node, bool on) { SPN_STATE_OR(); s->hideWhenStopped = on; vxWidget_Invalidate(node); }
bool vxSpinner_GetHideWhenStopped(VX_WIDGET* node) { SPN_STATE_OR(false); return s->hideWhenStopped; }
void vxSpinner_SetTransparent(VX_WIDGET* node, bool on) { SPN_STATE_OR(); s->transparent = on; vxWidget_Invalidate(node); }
bool vxSpinner_GetTransparent(VX_WIDGET* node) { SPN_STATE_OR(true); return s->transparent; }
float vxSpinner_GetPhase(VX_WIDGET* node) { SPN_STATE_OR(0.0f); return s->phase; }
void vxSpinner_GetColors(VX_WIDGET* node, VXSPINNER_COLORS* out) { vxBasics_GetColors(State(node), out); }
void vxSpinner_SetPaintCallback(VX_WIDGET* node, SPN_PaintCallbackSub cb) { vxBasics_SetPaintCallback(State(node), cb); }
void vxSpinner_SetMessageCallback(VX_WIDGET* node, SPN_MessageCallbackFunc cb) { vxBasics_SetMessageCallback(State(node), cb); }
void vxSpinner_Geometry(VX_WIDGET* node, VXRECT* square, int32_t* thickness) {
  SPN_STATE_OR();
  VXRECT sq{};
  int32_t t = 0;
  Geometry(s, &sq, &t);
  if (square) *square = sq;
  if (thickness) *thickness = t;
}

bool vxSpinner_Handler(VX_WIDGET* node, VX_EVENT* e) {
  VXSPINNER_STATE* s = State(node);
  if (!s || !e) return false;
  // A callback that returns true suppresses the built-in handling, including paints, phase steps
  // and timer updates. Destroy is never offered to it, so the state is freed whatever the callback
  // does.
  if (e->kind != VX_EV_DESTROY && s->basics.onMessage) {
    VXSPINNER_MESSAGEINFO m{node, e->kind, e->x, e->y, e->kind == VX_EV_TIMER ? e->timerId : e->number, e->flag != 0};
    if (s->basics.onMessage(&m, e, node)) return true;
  }
  switch (e->kind) {
    case VX_EV_PAINT:
      if (e->painter) Paint(s, e->painter);
      return true;
    case VX_EV_ENABLED:
      TimerRule(s);
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_VISIBLE:
      s->hidden = !e->flag;
      TimerRule(s);
      return true;
    case VX_EV_RESIZED:
    case VX_EV_SCALE:
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_TIMER:
      if (e->timerId != kSpinnerTimerId) return false;
      // The step uses the nominal interval, not measured time: 16 / 1000 moves the phase by 0.016,
      // about 62 ticks a cycle. Late timer events therefore slow the animation instead of making
      // it jump.
      s->phase = Frac(s->phase + static_cast<float>(s->frameMs) / static_cast<float>(s->period <= 0 ? 1 : s->period));
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_THEME:
      if (!s->ownColors) {
        const VXTHEME_COLORS t = vxWidget_Theme(node);
        vxControl_ThemeColors(node, &t, kRoles, kSpinnerColorSlots, Slots(s), "Spinner");
      }
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_DESTROY:
      // The timer goes first, while the node still has its state; the pointer is cleared before
      // the delete so the node never holds a freed one.
      if (s->timerOn) vxWidget_KillTimer(node, kSpinnerTimerId);
      node->state = nullptr;
      delete s;
      return true;
    default:
      return false;
  }
}

void vxSpinner_InitModule() {
  if (!vxControl_BeginInit(&g_init)) return;
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}
