/*
 * Draws and drives a scroll bar, vertical or horizontal, whose position runs from 0 to total minus
 * page. Dragging, paging on the track and the wheel reach the handler and end in Changed, which
 * tells the owner through the scroll callback; SetRange and SetPos move the bar without that
 * callback. The thumb rectangle is derived from the range and the widget's size, so it is worked
 * out again before painting and before a press or hover is tested against it. The state is
 * allocated on creation, hangs on the widget node and is freed by the destroy event. The vertical
 * and horizontal wrappers at the end forward to the shared functions.
 */
#include "vxControls/vxScrollBar/vxScrollBar.h"

#include <algorithm>
#include <cmath>

#include "vxControls/vxPaint/vxPaint.h"

namespace {

// One flag per init function, so the shared bar and the two wrappers each register their finaliser
// separately.
bool g_init = false, g_initV = false, g_initH = false;

// The public functions check the result for null and then do nothing or return 0, false or an
// empty rectangle.
VXSCROLLBAR_STATE* State(VX_WIDGET* node) { return vxWidget_StateOf<VXSCROLLBAR_STATE>(node, vxScrollBar_Handler); }

// NaN and infinity give 0, as casting them to an integer is undefined. Halves go to the even
// neighbour in the default rounding mode: 2.5 gives 2, 3.5 gives 4.
int64_t Round(double v) { return std::isfinite(v) ? static_cast<int64_t>(std::nearbyint(v)) : 0; }
// Floored at 0, so a page larger than the total still leaves a valid upper bound for the clamps
// that use it.
int64_t MaxPos(const VXSCROLLBAR_STATE* s) { return std::max<int64_t>(s->total - s->page, 0); }
int64_t Track(const VXSCROLLBAR_STATE* s) { return s->vertical ? s->node->height : s->node->width; }
bool Scrollable(const VXSCROLLBAR_STATE* s) { return s->total > 0 && s->page > 0 && s->page < s->total; }
int64_t Along(const VXSCROLLBAR_STATE* s, float x, float y) { return Round(s->vertical ? y : x); }

// Derives the thumb from range and size. With a track of 200, total 400, page 100 and position
// 150, the length is 200 * 100 / 400 = 50, leaving 150 free; the offset is 150 * 150 / 300 = 75,
// so the thumb covers 75 to 125. A bar that can't scroll gets an empty rectangle and length 0.
void Thumb(VXSCROLLBAR_STATE* s) {
  s->thumb = {0, 0, 0, 0};
  s->thumbLength = 0;
  const int64_t track = Track(s);
  if (!Scrollable(s) || track <= 0) return;
  const int64_t minLen = vxControl_Scale(s->node, 20);
  int64_t len = Round(static_cast<double>(track) * static_cast<double>(s->page) / static_cast<double>(s->total));
  // The minimum keeps the thumb large enough to grab in a long range; the track length is applied
  // last, so on a very short bar it wins over the minimum.
  len = std::min(std::max(len, minLen), track);
  const int64_t free = track - len;
  const int64_t range = s->total - s->page;
  int64_t off = range > 0 ? Round(static_cast<double>(free) * static_cast<double>(s->position) / static_cast<double>(range)) : 0;
  off = std::clamp<int64_t>(off, 0, free);
  s->thumbLength = len;
  if (s->vertical)
    s->thumb = {0, static_cast<int32_t>(off), s->node->width, static_cast<int32_t>(off + len)};
  else
    s->thumb = {static_cast<int32_t>(off), 0, static_cast<int32_t>(off + len), s->node->height};
}

// Right and bottom edges are excluded, so the empty thumb of a bar that can't scroll contains no
// point.
bool Inside(const VXRECT& r, float x, float y) {
  return x >= static_cast<float>(r.left) && x < static_cast<float>(r.right) && y >= static_cast<float>(r.top) &&
         y < static_cast<float>(r.bottom);
}

// Common end of every move made by the user. Position and thumb are updated before the callback,
// so an owner that reads them there gets the new values.
void Changed(VXSCROLLBAR_STATE* s, int64_t pos) {
  s->position = pos;
  Thumb(s);
  vxWidget_Invalidate(s->node);
  if (s->onScroll) s->onScroll(s->node, pos);
}

// Returns false when clamping leaves the position as it was; the repeat timer takes that as the
// end of the range and stops.
bool ScrollBy(VXSCROLLBAR_STATE* s, int64_t delta) {
  const int64_t pos = std::clamp<int64_t>(s->position + delta, 0, MaxPos(s));
  if (pos == s->position) return false;
  Changed(s, pos);
  return true;
}

void StopPaging(VXSCROLLBAR_STATE* s) {
  if (s->repeating || vxWidget_HasTimer(s->node, kScrollBarRepeatTimerId))
    vxWidget_KillTimer(s->node, kScrollBarRepeatTimerId);
  s->repeating = false;
  s->direction = 0;
}

// Once the owner has set colors of its own, theme changes no longer touch this bar.
void ThemeRule(VXSCROLLBAR_STATE* s, const VXTHEME_COLORS* t) {
  if (s->ownColors) return;
  s->Back = t->Window;
  s->Fore = t->Border;
  s->ForeHot = t->TextDisabled;
  if (s->vertical) s->dividerColor = t->Divider;
  vxWidget_Invalidate(s->node);
}

// An owner's paint callback replaces the whole drawing, background included.
void Paint(VXSCROLLBAR_STATE* s, VX_PAINT* p) {
  Thumb(s);
  VXVSCROLLBAR_PAINTINFO info{p, {0, 0, s->node->width, s->node->height}, s->thumb, s->hot, s->dragging, s->node};
  if (s->onPaint) {
    s->onPaint(&info);
    return;
  }
  // The background is passed with the painter's origin added, while the thumb and divider
  // rectangles are passed relative to the widget.
  vxPaint_FillRectF(p, static_cast<float>(p->OriginX), static_cast<float>(p->OriginY),
                    static_cast<float>(s->node->width), static_cast<float>(s->node->height), s->Back);
  if (s->thumb.right > s->thumb.left && s->thumb.bottom > s->thumb.top) {
    vxPaint_SetFillColor(p, (s->hot || s->dragging) ? s->ForeHot : s->Fore);
    vxPaint_FillRect(p, &s->thumb);
  }
  if (s->vertical && s->dividerShown) {
    VXRECT line{0, 0, 1, s->node->height};
    vxPaint_SetFillColor(p, s->dividerColor);
    vxPaint_FillRect(p, &line);
  }
}

}  // namespace

VX_WIDGET* vxScrollBar_Create(VX_WIDGET* parent, int32_t id, bool vertical) {
  if (!parent) return nullptr;
  vxScrollBar_InitModule();
  auto* s = new VXSCROLLBAR_STATE{};
  s->vertical = vertical;
  s->Back = 0xFF21252B;
  s->Fore = 0xFF353B45;
  s->ForeHot = 0xFF5A6270;
  VX_WIDGET* node = vxWidget_Create(parent, id, vxScrollBar_Handler, s);
  // Without a node no destroy event will come to free the state, so it is freed here.
  if (!node) {
    delete s;
    return nullptr;
  }
  // Must be stored before ThemeRule runs, which invalidates through s->node.
  s->node = node;
  const VXTHEME_COLORS t = vxWidget_Theme(node);
  ThemeRule(s, &t);
  return node;
}

VXSCROLLBAR_STATE* vxScrollBar_State(VX_WIDGET* node) { return State(node); }

// Negative totals and pages count as 0, and the position is pulled into range: total 400, page 100
// and position 350 give 300. The scroll callback isn't called, so an owner may call this from its
// own update code without being notified back.
void vxScrollBar_SetRange(VX_WIDGET* node, int64_t total, int64_t page, int64_t position) {
  VXSCROLLBAR_STATE* s = State(node);
  if (!s) return;
  const int64_t was[3] = {s->total, s->page, s->position};
  // The thumb is compared as well as the range, because a changed widget size can move it while
  // the three numbers stay the same.
  const VXRECT wasThumb = s->thumb;
  s->total = std::max<int64_t>(total, 0);
  s->page = std::max<int64_t>(page, 0);
  s->position = std::clamp<int64_t>(position, 0, MaxPos(s));
  Thumb(s);
  // Owners set the range after every edit; the same bar needs no paint.
  if (was[0] == s->total && was[1] == s->page && was[2] == s->position && wasThumb.left == s->thumb.left &&
      wasThumb.top == s->thumb.top && wasThumb.right == s->thumb.right && wasThumb.bottom == s->thumb.bottom)
    return;
  vxWidget_Invalidate(node);
}

int64_t vxScrollBar_GetPos(VX_WIDGET* node) {
  VXSCROLLBAR_STATE* s = State(node);
  return s ? s->position : 0;
}
int64_t vxScrollBar_GetTotal(VX_WIDGET* node) {
  VXSCROLLBAR_STATE* s = State(node);
  return s ? s->total : 0;
}
int64_t vxScrollBar_GetPage(VX_WIDGET* node) {
  VXSCROLLBAR_STATE* s = State(node);
  return s ? s->page : 0;
}

// Moves the bar without calling the scroll callback, unlike a move by the user.
void vxScrollBar_SetPos(VX_WIDGET* node, int64_t position) {
  VXSCROLLBAR_STATE* s = State(node);
  if (!s) return;
  const int64_t pos = std::clamp<int64_t>(position, 0, MaxPos(s));
  if (pos == s->position) return;
  s->position = pos;
  Thumb(s);
  vxWidget_Invalidate(node);
}

bool vxScrollBar_IsScrollable(VX_WIDGET* node) {
  VXSCROLLBAR_STATE* s = State(node);
  return s && Scrollable(s);
}

// True while the thumb is dragged or a press on the track is repeating.
bool vxScrollBar_IsTracking(VX_WIDGET* node) {
  VXSCROLLBAR_STATE* s = State(node);
  return s && (s->dragging || s->repeating);
}

VXRECT vxScrollBar_GetThumbRect(VX_WIDGET* node) {
  VXSCROLLBAR_STATE* s = State(node);
  if (!s) return {0, 0, 0, 0};
  Thumb(s);
  return s->thumb;
}

void vxScrollBar_SetColors(VX_WIDGET* node, uint32_t back, uint32_t fore, uint32_t foreHot) {
  VXSCROLLBAR_STATE* s = State(node);
  if (!s) return;
  s->Back = back;
  s->Fore = fore;
  s->ForeHot = foreHot;
  s->ownColors = true;
  vxWidget_Invalidate(node);
}

// Sets ownColors too, so choosing a divider color also keeps the theme from changing the other
// colors afterwards.
void vxScrollBar_SetDividerColor(VX_WIDGET* node, uint32_t color, bool show) {
  VXSCROLLBAR_STATE* s = State(node);
  if (!s) return;
  s->dividerColor = color;
  s->dividerShown = show;
  s->ownColors = true;
  vxWidget_Invalidate(node);
}

void vxScrollBar_ApplyTheme(VX_WIDGET* node, const VXTHEME_COLORS* theme) {
  VXSCROLLBAR_STATE* s = State(node);
  if (s && theme) ThemeRule(s, theme);
}

void vxScrollBar_SetScrollCallback(VX_WIDGET* node, VScrollCallbackSub callback) {
  if (VXSCROLLBAR_STATE* s = State(node)) s->onScroll = callback;
}
void vxScrollBar_SetPaintCallback(VX_WIDGET* node, VScrollPaintCallbackSub callback) {
  if (VXSCROLLBAR_STATE* s = State(node)) s->onPaint = callback;
}

// Steps below 1 are stored as 0, which vxScrollBar_Wheel reads as 3; the getter still reports 0.
// The remainder is dropped on a change because it was gathered against the old step.
void vxScrollBar_SetWheelStep(VX_WIDGET* node, int64_t step) {
  VXSCROLLBAR_STATE* s = State(node);
  if (!s) return;
  step = std::max<int64_t>(step, 0);
  if (step == s->wheelStep) return;
  s->wheelStep = step;
  s->wheelRemainder = 0;
}

int64_t vxScrollBar_GetWheelStep(VX_WIDGET* node) {
  VXSCROLLBAR_STATE* s = State(node);
  return s ? s->wheelStep : 0;
}

// Takes wheel movement in 120ths of a notch and keeps what doesn't make a whole line. With step 3,
// an amount of 30 gives 90, below 120, and is kept; another 30 makes 60 * 3 / 120 = 1 line, which
// uses 40 and leaves 20. Returns true only if the position changed.
bool vxScrollBar_Wheel(VX_WIDGET* node, int64_t amount) {
  VXSCROLLBAR_STATE* s = State(node);
  if (!s || amount == 0) return false;
  s->wheelRemainder += amount;
  const int64_t step = s->wheelStep < 1 ? 3 : s->wheelStep;
  if (std::llabs(s->wheelRemainder * step) < 120) return false;
  const int64_t lines = s->wheelRemainder * step / 120;
  s->wheelRemainder -= lines * 120 / step;
  // A positive amount moves a vertical bar towards 0 but a horizontal one away from it.
  const int64_t pos = std::clamp<int64_t>(s->vertical ? s->position - lines : s->position + lines, 0, MaxPos(s));
  if (pos == s->position) return false;
  Changed(s, pos);
  return true;
}

bool vxScrollBar_Handler(VX_WIDGET* node, VX_EVENT* e) {
  VXSCROLLBAR_STATE* s = State(node);
  if (!s || !e) return false;
  switch (e->kind) {
    case VX_EV_PAINT:
      if (e->painter) Paint(s, e->painter);
      return true;
    case VX_EV_RESIZED:
    case VX_EV_SCALE:
      Thumb(s);
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_MOUSEMOVE: {
      // The pointer is remembered because the repeat timer's event is tested against this place,
      // not one of its own.
      s->lastX = e->x;
      s->lastY = e->y;
      if (s->dragging) {
        // Reverses the mapping in Thumb. With 150 free, a highest position of 300 and the thumb
        // grabbed 15 from its start, a pointer at 120 gives 105, so the position is 300 * 105 /
        // 150 = 210. If the thumb fills the track there is nothing to divide by and the position
        // is 0.
        const int64_t free = Track(s) - s->thumbLength;
        int64_t pos = 0;
        if (free >= 1) {
          const int64_t rel = std::clamp<int64_t>(Along(s, e->x, e->y) - s->dragOffset, 0, free);
          pos = std::clamp<int64_t>(Round(static_cast<double>(MaxPos(s)) * static_cast<double>(rel) / static_cast<double>(free)), 0, MaxPos(s));
        }
        if (pos != s->position) Changed(s, pos);
        return true;
      }
      Thumb(s);
      const bool hot = Scrollable(s) && Inside(s->thumb, e->x, e->y);
      if (hot != s->hot) {
        s->hot = hot;
        vxWidget_Invalidate(node);
      }
      return true;
    }
    case VX_EV_LEAVE:
      if (s->hot) {
        s->hot = false;
        vxWidget_Invalidate(node);
      }
      return true;
    case VX_EV_LBUTTONDOWN: {
      if (!Scrollable(s)) return true;
      Thumb(s);
      s->lastX = e->x;
      s->lastY = e->y;
      const int64_t at = Along(s, e->x, e->y);
      if (Inside(s->thumb, e->x, e->y)) {
        s->dragging = true;
        // Remembers where in the thumb the press landed, so the thumb doesn't jump to put its
        // start under the pointer.
        s->dragOffset = at - (s->vertical ? s->thumb.top : s->thumb.left);
        vxWidget_SetCapture(node);
        vxWidget_Invalidate(node);
        return true;
      }
      // A press beside the thumb moves one page towards the pointer at once; the direction then
      // stays fixed while the button is held.
      s->direction = at < (s->vertical ? s->thumb.top : s->thumb.left) ? -1 : 1;
      ScrollBy(s, s->direction * s->page);
      vxWidget_SetCapture(node);
      // A longer first wait of 400 lets a short click move a single page; the timer event then
      // goes on at 80.
      vxWidget_SetTimer(node, kScrollBarRepeatTimerId, 400);
      s->repeating = true;
      return true;
    }
    case VX_EV_LBUTTONUP:
      // Drag and paging are ended before the capture is released, and the release is skipped when
      // another widget holds it.
      s->dragging = false;
      StopPaging(s);
      if (node->host && vxHost_Capture(node->host) == node) vxHost_ReleaseCapture(node->host);
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_CAPTURELOST:
      s->dragging = false;
      StopPaging(s);
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_WHEEL: {
      const float amount = s->vertical ? e->wheelY : e->wheelX;
      // Movement along the other axis is reported as unhandled. Movement along this one counts as
      // handled even when the bar is at its end or the amount is still too small for a line.
      if (amount == 0.0f) return false;
      vxScrollBar_Wheel(node, Round(static_cast<double>(amount) * 120.0));
      return true;
    }
    case VX_EV_VISIBLE:
      // Hiding ends any drag or paging, so the bar doesn't come back hot or still moving.
      if (!e->flag) {
        StopPaging(s);
        s->dragging = false;
        s->hot = false;
      }
      return true;
    case VX_EV_TIMER: {
      if (e->timerId != kScrollBarRepeatTimerId) return false;
      // Set again before the test below, since StopPaging has to be able to kill it; the other way
      // round the timer would outlive the paging.
      vxWidget_SetTimer(node, kScrollBarRepeatTimerId, 80);
      Thumb(s);
      // Paging ends when the thumb arrives under the last known pointer place or the range runs
      // out.
      if (Inside(s->thumb, s->lastX, s->lastY) || !ScrollBy(s, s->direction * s->page)) StopPaging(s);
      return true;
    }
    case VX_EV_THEME: {
      const VXTHEME_COLORS t = vxWidget_Theme(node);
      ThemeRule(s, &t);
      return true;
    }
    case VX_EV_DESTROY:
      if (vxWidget_HasTimer(node, kScrollBarRepeatTimerId)) vxWidget_KillTimer(node, kScrollBarRepeatTimerId);
      // Cleared before the delete so the node doesn't keep a pointer to freed state.
      node->state = nullptr;
      delete s;
      return true;
    default:
      return false;
  }
}

// The early return lets the creators and both wrapper init functions call this each time.
void vxScrollBar_InitModule() {
  if (!vxControl_BeginInit(&g_init)) return;
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}

// ---- Wrappers ----------------------------------------------------------------

VX_WIDGET* vxVScrollBar_Create(VX_WIDGET* parent, int32_t id) {
  vxVScrollBar_InitModule();
  return vxScrollBar_Create(parent, id, true);
}
void vxVScrollBar_SetRange(VX_WIDGET* n, int64_t t, int64_t p, int64_t pos) { vxScrollBar_SetRange(n, t, p, pos); }
// Each output may be null if the caller doesn't need it; a node without scroll bar state yields
// zeros.
void vxVScrollBar_GetRange(VX_WIDGET* n, int64_t* t, int64_t* p, int64_t* pos) {
  if (t) *t = vxScrollBar_GetTotal(n);
  if (p) *p = vxScrollBar_GetPage(n);
  if (pos) *pos = vxScrollBar_GetPos(n);
}
int64_t vxVScrollBar_GetPos(VX_WIDGET* n) { return vxScrollBar_GetPos(n); }
void vxVScrollBar_SetPos(VX_WIDGET* n, int64_t pos) { vxScrollBar_SetPos(n, pos); }
int64_t vxVScrollBar_GetWheelStep(VX_WIDGET* n) { return vxScrollBar_GetWheelStep(n); }
void vxVScrollBar_SetWheelStep(VX_WIDGET* n, int64_t step) { vxScrollBar_SetWheelStep(n, step); }
void vxVScrollBar_SetColors(VX_WIDGET* n, uint32_t b, uint32_t f, uint32_t h) { vxScrollBar_SetColors(n, b, f, h); }
void vxVScrollBar_SetDividerColor(VX_WIDGET* n, uint32_t c, bool show) { vxScrollBar_SetDividerColor(n, c, show); }
void vxVScrollBar_SetScrollCallback(VX_WIDGET* n, VScrollCallbackSub cb) { vxScrollBar_SetScrollCallback(n, cb); }
void vxVScrollBar_SetPaintCallback(VX_WIDGET* n, VScrollPaintCallbackSub cb) { vxScrollBar_SetPaintCallback(n, cb); }
bool vxVScrollBar_Wheel(VX_WIDGET* n, int64_t amount) { return vxScrollBar_Wheel(n, amount); }
bool vxVScrollBar_IsScrollable(VX_WIDGET* n) { return vxScrollBar_IsScrollable(n); }
// Brings up the shared module as well, after its own flag has been passed.
void vxVScrollBar_InitModule() {
  if (!vxControl_BeginInit(&g_initV)) return;
  vxScrollBar_InitModule();
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}

VX_WIDGET* vxHScrollBar_Create(VX_WIDGET* parent, int32_t id) {
  vxHScrollBar_InitModule();
  return vxScrollBar_Create(parent, id, false);
}
// The horizontal wrappers share state and handler with the vertical ones; the flag given on
// creation decides which axis is used.
void vxHScrollBar_SetRange(VX_WIDGET* n, int64_t t, int64_t p, int64_t pos) { vxScrollBar_SetRange(n, t, p, pos); }
void vxHScrollBar_GetRange(VX_WIDGET* n, int64_t* t, int64_t* p, int64_t* pos) {
  if (t) *t = vxScrollBar_GetTotal(n);
  if (p) *p = vxScrollBar_GetPage(n);
  if (pos) *pos = vxScrollBar_GetPos(n);
}
int64_t vxHScrollBar_GetPos(VX_WIDGET* n) { return vxScrollBar_GetPos(n); }
void vxHScrollBar_SetPos(VX_WIDGET* n, int64_t pos) { vxScrollBar_SetPos(n, pos); }
int64_t vxHScrollBar_GetWheelStep(VX_WIDGET* n) { return vxScrollBar_GetWheelStep(n); }
void vxHScrollBar_SetWheelStep(VX_WIDGET* n, int64_t step) { vxScrollBar_SetWheelStep(n, step); }
void vxHScrollBar_SetColors(VX_WIDGET* n, uint32_t b, uint32_t f, uint32_t h) { vxScrollBar_SetColors(n, b, f, h); }
void vxHScrollBar_SetScrollCallback(VX_WIDGET* n, HScrollCallbackSub cb) { vxScrollBar_SetScrollCallback(n, cb); }
void vxHScrollBar_SetPaintCallback(VX_WIDGET* n, HScrollPaintCallbackSub cb) { vxScrollBar_SetPaintCallback(n, cb); }
void vxHScrollBar_InitModule() {
  if (!vxControl_BeginInit(&g_initH)) return;
  vxScrollBar_InitModule();
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}
