/*
 * Moves its own node along one axis inside a range, by mouse or by call, and reports drags through
 * a callback. It does not touch neighbouring nodes; laying them out is left to whoever receives
 * the callback. Outside a drag the node's actual coordinate is the truth and the stored position
 * is refreshed from it, while during a drag the stored position leads. A press takes the capture
 * and records the grab offset, moves are clamped and applied, and release, capture loss, disabling
 * or hiding all finish through EndDrag.
 */
#include "vxControls/vxSplitter/vxSplitter.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "vxControls/vxPaint/vxPaint.h"

namespace {

// Slots views VXSPLITTER_COLORS as an array, so these roles must keep the order of its fields.
constexpr uint8_t kRoles[kSplitterColorSlots] = {VXROLE_Divider, VXROLE_TextDisabled};
bool g_init = false;

VXSPLITTER_STATE* State(VX_WIDGET* node) { return vxWidget_StateOf<VXSPLITTER_STATE>(node, vxSplitter_Handler); }
uint32_t* Slots(VXSPLITTER_STATE* s) { return reinterpret_cast<uint32_t*>(&s->colors); }

// With a reversed range the minimum wins: 100 to 50 pins the position at 100.
int32_t Clamp(const VXSPLITTER_STATE* s, int32_t p) {
  p = std::max(p, s->minimum);
  return std::min(p, std::max(s->minimum, s->maximum));
}
int32_t NodeCoord(const VXSPLITTER_STATE* s) { return s->movesAlongY ? s->node->y : s->node->x; }
int32_t Along(const VXSPLITTER_STATE* s, const VX_EVENT* e) {
  return static_cast<int32_t>(std::lround(s->movesAlongY ? e->y : e->x));
}

void MoveNode(VXSPLITTER_STATE* s, int32_t p) {
  VX_WIDGET* n = s->node;
  if (s->movesAlongY)
    vxWidget_SetBounds(n, n->x, p, n->width, n->height);
  else
    vxWidget_SetBounds(n, p, n->y, n->width, n->height);
}

bool Message(VXSPLITTER_STATE* s, const VX_EVENT* e) {
  if (!s->basics.onMessage) return false;
  VXSPLITTER_MESSAGEINFO info{s->node, e->kind, e->x, e->y, e->clicks};
  return s->basics.onMessage(&info);
}

// Ends a drag once: the flag is cleared before anything else, so a second call, for instance from
// a capture-lost event, returns at once and the end is not reported twice.
void EndDrag(VXSPLITTER_STATE* s) {
  if (!s->dragging) return;
  s->dragging = false;
  s->hot = false;
  VX_HOST* h = s->node->host;
  if (h && vxWidget_IsVisible(s->node)) {
    VXRECT r{};
    vxWidget_WindowRect(s->node, &r);
    // A captured pointer may be released away from the bar, so the hover state is worked out
    // afresh in window coordinates. Right and bottom edges are exclusive.
    s->hot = h->pointerX >= static_cast<float>(r.left) && h->pointerX < static_cast<float>(r.right) &&
             h->pointerY >= static_cast<float>(r.top) && h->pointerY < static_cast<float>(r.bottom);
  }
  vxWidget_Invalidate(s->node);
  // Code 2 marks the end of a drag, 0 its start and 1 each move. It is sent last, when the state
  // is settled and the callback may query the splitter.
  if (s->onPosChanged) s->onPosChanged(s->node, s->position, 2);
}

}  // namespace

VXSPLITTER_COLORS vxSplitter_ThemeColors(const VXTHEME_COLORS* theme) {
  VXSPLITTER_COLORS c{};
  vxControl_FillColors(theme, kRoles, kSplitterColorSlots, reinterpret_cast<uint32_t*>(&c));
  return c;
}

VX_WIDGET* vxSplitter_Create(VX_WIDGET* parent, int32_t id, int32_t orientation) {
  if (!parent) return nullptr;
  vxSplitter_InitModule();
  auto* s = new VXSPLITTER_STATE{};
  // The orientation names the bar, not its travel: a horizontal bar moves up and down.
  s->movesAlongY = orientation == VXSPLITTER_HORIZONTAL;
  // INT32_MAX stands for no upper limit, and the scale event relies on that exact value.
  s->maximum = INT32_MAX;
  s->colors = {0xFF353B45, 0xFF5A6270};
  VX_WIDGET* node = vxWidget_Create(parent, id, vxSplitter_Handler, s);
  if (!node) {
    delete s;
    return nullptr;
  }
  s->node = node;
  vxWidget_SetCursor(node, s->movesAlongY ? VX_CURSOR_SIZENS : VX_CURSOR_SIZEWE);
  vxControl_CreateColors(node, kRoles, kSplitterColorSlots, Slots(s), "Splitter");
  return node;
}

int32_t vxSplitter_GetPos(VX_WIDGET* node) {
  VXSPLITTER_STATE* s = State(node);
  if (!s) return 0;
  // The node may have been moved by other code since the last call, so its coordinate is read
  // again unless a drag is in progress.
  if (!s->dragging) s->position = NodeCoord(s);
  return s->position;
}

void vxSplitter_SetPos(VX_WIDGET* node, int32_t position) {
  VXSPLITTER_STATE* s = State(node);
  if (!s) return;
  const int32_t p = Clamp(s, position);
  // Both values are compared because the stored position can be stale after an outside move. No
  // position callback is made here; that is kept for drags.
  if (p == NodeCoord(s) && p == s->position) return;
  s->position = p;
  MoveNode(s, p);
  vxWidget_Invalidate(node);
}

void vxSplitter_SetRange(VX_WIDGET* node, int32_t minimum, int32_t maximum) {
  VXSPLITTER_STATE* s = State(node);
  if (!s) return;
  s->minimum = minimum;
  s->maximum = maximum;
  // The current position is clamped into the new range at once, moving the node if needed, also in
  // the middle of a drag and without a callback.
  const int32_t cur = s->dragging ? s->position : NodeCoord(s);
  const int32_t p = Clamp(s, cur);
  s->position = p;
  if (p != cur) MoveNode(s, p);
  vxWidget_Invalidate(node);
}
// Either pointer may be null, and a node without splitter state reports 0 for both.
void vxSplitter_GetRange(VX_WIDGET* node, int32_t* min, int32_t* max) {
  const auto* s = State(node);
  if (min) *min = s ? s->minimum : 0;
  if (max) *max = s ? s->maximum : 0;
}

bool vxSplitter_IsDragging(VX_WIDGET* node) {
  VXSPLITTER_STATE* s = State(node);
  return s && s->dragging;
}
bool vxSplitter_IsHot(VX_WIDGET* node) {
  VXSPLITTER_STATE* s = State(node);
  return s && s->hot;
}

void vxSplitter_SetColors(VX_WIDGET* node, uint32_t backColor, uint32_t hotColor) {
  const VXSPLITTER_COLORS colors{backColor, hotColor};
  vxBasics_SetColors(node, State(node), &colors);
}

void vxSplitter_GetColors(VX_WIDGET* node, VXSPLITTER_COLORS* out) { vxBasics_GetColors(State(node), out); }

void vxSplitter_ApplyTheme(VX_WIDGET* node, const VXTHEME_COLORS* theme) {
  VXSPLITTER_STATE* s = State(node);
  // Colours marked as the node's own survive a theme change.
  if (!s || !theme || s->ownColors) return;
  vxControl_ThemeColors(node, theme, kRoles, kSplitterColorSlots, Slots(s), "Splitter");
  vxWidget_Invalidate(node);
}

void vxSplitter_SetPosChangedCallback(VX_WIDGET* node, SPL_PosChangedCallbackSub cb) {
  if (VXSPLITTER_STATE* s = State(node)) s->onPosChanged = cb;
}
void vxSplitter_SetMessageCallback(VX_WIDGET* node, SPL_MessageCallbackFunc cb) { vxBasics_SetMessageCallback(State(node), cb); }
void vxSplitter_SetPaintCallback(VX_WIDGET* node, SPL_PaintCallbackSub cb) { vxBasics_SetPaintCallback(State(node), cb); }

bool vxSplitter_Handler(VX_WIDGET* node, VX_EVENT* e) {
  VXSPLITTER_STATE* s = State(node);
  if (!s || !e) return false;
  switch (e->kind) {
    case VX_EV_PAINT: {
      if (!e->painter) return true;
      if (s->basics.onPaint) {
        VXSPLITTER_PAINTINFO info{node, e->painter, {0, 0, node->width, node->height},
                                  s->movesAlongY ? 1 : 0, s->hot, s->dragging};
        s->basics.onPaint(&info);
      } else {
        // The built-in fill adds the painter's origin itself, whereas the callback gets bounds
        // that start at 0, 0.
        vxPaint_FillRectF(e->painter, static_cast<float>(e->painter->OriginX),
                          static_cast<float>(e->painter->OriginY), static_cast<float>(node->width),
                          static_cast<float>(node->height),
                          (s->hot || s->dragging) ? s->colors.HotColor : s->colors.BackColor);
      }
      return true;
    }
    case VX_EV_RESIZED:
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_LBUTTONDOWN:
      // Capture is taken before the callback is asked, so it is held even when the callback
      // consumes the press and no drag starts. The button-up branch releases it in both cases.
      vxWidget_SetCapture(node);
      if (Message(s, e)) return true;
      s->position = NodeCoord(s);
      s->hot = true;
      s->dragging = true;
      // The position was just set to the node's coordinate, so this comes down to the pointer's
      // distance from the bar's edge: a press 3 units in gives 3.
      s->dragOffset = NodeCoord(s) + Along(s, e) - s->position;
      vxWidget_Invalidate(node);
      if (s->onPosChanged) s->onPosChanged(node, s->position, 0);
      return true;
    case VX_EV_MOUSEMOVE: {
      if (Message(s, e)) return true;
      if (s->dragging) {
        // Event coordinates are relative to the node, which itself moves. With the node at 200 and
        // offset 3, a pointer at 13 gives 200 - 3 + 13 = 210. After the move the same pointer
        // reads 3 and gives 210 again, so the bar does not creep.
        const int32_t p = Clamp(s, NodeCoord(s) - s->dragOffset + Along(s, e));
        // Pushing on past a limit gives the same clamped value, so it causes no move and no
        // callback.
        if (p != s->position) {
          s->position = p;
          MoveNode(s, p);
          if (s->onPosChanged) s->onPosChanged(node, p, 1);
        }
        return true;
      }
      const bool hot = vxControl_Inside(node, e->x, e->y);
      if (hot != s->hot) {
        s->hot = hot;
        vxWidget_Invalidate(node);
      }
      return true;
    }
    case VX_EV_LEAVE:
      if (!s->dragging && s->hot) {
        s->hot = false;
        vxWidget_Invalidate(node);
      }
      return true;
    case VX_EV_LBUTTONUP:
      // The result is ignored on purpose of order: the callback sees the release but cannot keep
      // the drag or the capture alive.
      Message(s, e);
      if (node->host && vxHost_Capture(node->host) == node) {
        // Release first: the capture-lost event it sends must not end the drag
        // before the release position is known.
        const bool was = s->dragging;
        s->dragging = false;
        vxHost_ReleaseCapture(node->host);
        // Restored so that the EndDrag below sees the drag as it was and reports its end.
        s->dragging = was;
      }
      EndDrag(s);
      return true;
    case VX_EV_CAPTURELOST:
      // The bar stays at its last position; losing the capture does not undo the drag.
      EndDrag(s);
      return true;
    case VX_EV_ENABLED:
    case VX_EV_VISIBLE:
      if (!e->flag) {
        EndDrag(s);
        // EndDrag can set hot again when the pointer is still over a visible bar, so a disabled
        // node needs it cleared afterwards.
        if (s->hot) {
          s->hot = false;
          vxWidget_Invalidate(node);
        }
      }
      return true;
    case VX_EV_SCALE: {
      if (!vxControl_ScaleUsable(e) || e->oldScale == e->newScale) return true;
      const double f = static_cast<double>(e->newScale) / e->oldScale;
      // Halves round to the even neighbour in the default rounding mode: at factor 1.5, 201
      // becomes 302 and 203 becomes 304.
      auto sc = [&](int32_t v) { return static_cast<int32_t>(std::nearbyint(v * f)); };
      const int32_t cur = s->dragging ? s->position : NodeCoord(s);
      s->minimum = sc(s->minimum);
      // The no-limit value must stay exact; multiplied by a factor above 1 it would not fit in 32
      // bits.
      if (s->maximum != INT32_MAX) s->maximum = sc(s->maximum);
      // The grab offset is scaled as well, so a drag in progress keeps the same point of the bar
      // under the pointer.
      s->dragOffset = sc(s->dragOffset);
      // Clamping has to follow the scaling of both limits, or the new position would be held to
      // the old range.
      s->position = Clamp(s, sc(cur));
      MoveNode(s, s->position);
      vxWidget_Invalidate(node);
      return true;
    }
    case VX_EV_THEME: {
      const VXTHEME_COLORS t = vxWidget_Theme(node);
      vxSplitter_ApplyTheme(node, &t);
      return true;
    }
    case VX_EV_DESTROY:
      node->state = nullptr;
      delete s;
      return true;
    default:
      return false;
  }
}

void vxSplitter_InitModule() {
  if (!vxControl_BeginInit(&g_init)) return;
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}
