// The widget tree: structure, geometry, flags, hit testing, tab order and
// broadcasts. Every operation that removes, hides, disables or moves part of a
// tree clears the host's interaction references into it, so hover, focus,
// capture and last press never name a node outside their host's tree.
#include <SDL3/SDL.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "vxControls/vxHost/vxHostInternal.h"

namespace {

// Runs as the last step of vxWidget_SetVisible, after the node's own event, and only when the flag
// really changed.
VX_VISIBILITY_HOOK g_visibilityHook = nullptr;
// When set, this hook takes over freeing both theme records of a node. Without it they go to
// std::free, so they must then come from malloc.
VX_THEME_FREE_HOOK g_themeFreeHook = nullptr;

// Nodes waiting for vxWidget_DestroyWhenIdle to destroy them. A node
// destroyed meanwhile (with its window, say) leaves the list as it goes.
std::vector<VX_WIDGET*>& WaitingToGo() {
  static std::vector<VX_WIDGET*> nodes;
  return nodes;
}

// Takes the node out of its parent's child list. A node without a parent is left alone. The host
// field keeps its old value, so a caller that moves the node to another host must set it, as
// vxWidget_SetParent does.
void Unlink(VX_WIDGET* n) {
  VX_WIDGET* p = n->parent;
  if (!p) return;
  if (n->prev) n->prev->next = n->next;
  else p->firstChild = n->next;
  if (n->next) n->next->prev = n->prev;
  else p->lastChild = n->prev;
  n->prev = n->next = nullptr;
  n->parent = nullptr;
}

// The first child is the front of the stack, since Search tries children from firstChild on. The
// node must already be unlinked, because its old neighbours are not repaired here.
void InsertFirst(VX_WIDGET* p, VX_WIDGET* n) {
  n->parent = p;
  n->prev = nullptr;
  n->next = p->firstChild;
  if (p->firstChild) p->firstChild->prev = n;
  else p->lastChild = n;
  p->firstChild = n;
}

void InsertLast(VX_WIDGET* p, VX_WIDGET* n) {
  n->parent = p;
  n->next = nullptr;
  n->prev = p->lastChild;
  if (p->lastChild) p->lastChild->next = n;
  else p->firstChild = n;
  p->lastChild = n;
}

// Directly behind `s` (one step toward the last child).
void InsertAfter(VX_WIDGET* p, VX_WIDGET* s, VX_WIDGET* n) {
  n->parent = p;
  n->prev = s;
  n->next = s->next;
  if (s->next) s->next->prev = n;
  else p->lastChild = n;
  s->next = n;
}

// Each node carries its own host pointer, so a move between hosts has to rewrite the whole
// subtree.
void SetHostOfSubtree(VX_WIDGET* n, VX_HOST* host) {
  n->host = host;
  for (VX_WIDGET* c = n->lastChild; c; c = c->prev) SetHostOfSubtree(c, host);
}

// The nearest node at or above `n` that carries a theme override.
VX_WIDGET* NearestOverride(VX_WIDGET* n) {
  for (; n; n = n->parent)
    if (n->themeOverride) return n;
  return nullptr;
}

// Both pointers are cleared after the free, so a second call on the same node does nothing.
void FreeThemeRecords(VX_WIDGET* n) {
  if (!n->themeOverride && !n->typeRecipe) return;
  if (g_themeFreeHook) {
    g_themeFreeHook(n);
  } else {
    std::free(n->themeOverride);
    std::free(n->typeRecipe);
  }
  n->themeOverride = nullptr;
  n->typeRecipe = nullptr;
}

// Finds the deepest node under the point, where (ox, oy) is the window position of `w`. The front
// child wins and `w` itself is never returned. Disabled nodes are still found, while hidden nodes
// and overlays are skipped with everything below them. Right and bottom edges are exclusive: a
// child at 5 with width 10 takes x from 5 up to, but not including, 15.
VX_WIDGET* Search(VX_WIDGET* w, float ox, float oy, float x, float y) {
  for (VX_WIDGET* c = w->firstChild; c; c = c->next) {
    if (!c->visible || c->overlay) continue;
    const float left = ox + static_cast<float>(c->x);
    const float top = oy + static_cast<float>(c->y);
    const bool inside = left <= x && x < left + static_cast<float>(c->width) && top <= y &&
                        y < top + static_cast<float>(c->height);
    if (inside) {
      VX_WIDGET* deeper = Search(c, left, top, x, y);
      return deeper ? deeper : c;
    }
    // A child that does not clip can have descendants outside its own rectangle, so they are tried
    // even though the child itself was missed.
    if (!c->clipChildren) {
      if (VX_WIDGET* found = Search(c, left, top, x, y)) return found;
    }
  }
  return nullptr;
}

// Indexes below 1 count as not set and sort behind every positive index: 1, 2, 0, -3 gives keys 1,
// 2, and twice INT64_MAX. The 64-bit key leaves even the largest 32-bit index ahead of those.
int64_t TabKey(const VX_WIDGET* c) { return c->tabIndex < 1 ? INT64_MAX : c->tabIndex; }

// The tab stops under `w` in Tab order. When the walk meets `mark`, `*markAt`
// becomes the number of stops listed before it: where it stands in the order.
void CollectTabStops(VX_WIDGET* w, VX_WIDGET** list, int& count, const VX_WIDGET* mark = nullptr,
                     int* markAt = nullptr) {
  std::vector<VX_WIDGET*> children;
  // New nodes are inserted at the front, so walking from the last child gives creation order. The
  // stable sort keeps that order among equal keys, which is why restacking siblings also changes
  // their Tab order.
  for (VX_WIDGET* c = w->lastChild; c; c = c->prev) children.push_back(c);
  std::stable_sort(children.begin(), children.end(),
                   [](const VX_WIDGET* a, const VX_WIDGET* b) { return TabKey(a) < TabKey(b); });
  for (VX_WIDGET* c : children) {
    // A hidden, disabled or overlay node takes its whole subtree out of the Tab order, and a mark
    // inside it is then never met.
    if (!c->visible || !c->enabled || c->overlay) continue;
    // Recorded before the node is listed, so list[*markAt] is the mark itself when it is a tab
    // stop and was listed. Once the list is full the walk goes on without adding, so the mark can
    // also stand at the very end.
    if (c == mark && markAt) *markAt = count;
    if (c->tabStop && count < kMaxTabStops) list[count++] = c;
    CollectTabStops(c, list, count, mark, markAt);
  }
}

void ClearMenuRefs(VX_WIDGET* w, VX_WIDGET* menu) {
  if (w->contextMenu == menu) w->contextMenu = nullptr;
  for (VX_WIDGET* c = w->lastChild; c; c = c->prev) ClearMenuRefs(c, menu);
}

}  // namespace

namespace vxhost {

bool SendKind(VX_WIDGET* node, int32_t kind) {
  VX_EVENT ev = MakeEvent(kind);
  return vxWidget_Send(node, &ev);
}

// Sends the event to everything below the node, but not to the node itself. Each receiver gets a
// fresh copy, because a handler may write to its event. A theme change stops at a node with its
// own override, since neither it nor its subtree takes colors from above.
void BroadcastDown(VX_WIDGET* node, const VX_EVENT& ev) {
  for (VX_WIDGET* c = node->lastChild; c;) {
    // Read before the handler runs, so a handler that restacks `c` does not change where the walk
    // continues.
    VX_WIDGET* next = c->prev;
    if (!(ev.kind == VX_EV_THEME && c->themeOverride)) {
      VX_EVENT copy = ev;
      vxWidget_Send(c, &copy);
      BroadcastDown(c, ev);
    }
    c = next;
  }
}

// Ends the capture if it lies in the subtree; a null subtree means whoever holds it. The field is
// cleared before VX_EV_CAPTURELOST goes out, so the handler already sees a host without that
// capture.
void DropCapture(VX_HOST* host, VX_WIDGET* subtree) {
  if (!host || !host->capture) return;
  if (subtree && !vxWidget_Contains(subtree, host->capture)) return;
  VX_WIDGET* old = host->capture;
  host->capture = nullptr;
  if (host->systemCapture) {
    SDL_CaptureMouse(false);
    host->systemCapture = 0;
  }
  SendKind(old, VX_EV_CAPTURELOST);
}

// Used when a subtree is hidden, disabled or made an overlay. The focus is cleared before
// VX_EV_FOCUSOUT is sent, and text input is updated after it, when the host's focus is settled.
void DropInteraction(VX_HOST* host, VX_WIDGET* subtree) {
  if (!host) return;
  DropCapture(host, subtree);
  if (host->focus && vxWidget_Contains(subtree, host->focus)) {
    VX_WIDGET* old = host->focus;
    host->focus = nullptr;
    SendKind(old, VX_EV_FOCUSOUT);
    vxHost_UpdateTextInput(host);
  }
  if (host->hover && vxWidget_Contains(subtree, host->hover)) host->hover = nullptr;
}

}  // namespace vxhost

using namespace vxhost;

// The new node goes in front of its siblings and has no size until vxWidget_SetBounds. No event is
// sent here, so the caller can finish setting up `state` afterwards. Destroying the node does not
// free `state`; the handler has to do that on VX_EV_DESTROY.
VX_WIDGET* vxWidget_Create(VX_WIDGET* parent, int32_t id, VX_HANDLER handler, void* state) {
  if (!parent) return nullptr;
  VX_WIDGET* n = new VX_WIDGET{};
  n->host = parent->host;
  n->id = id;
  n->handler = handler;
  n->state = state;
  n->enabled = 1;
  n->visible = 1;
  n->clipChildren = 1;
  InsertFirst(parent, n);
  return n;
}

VX_WIDGET* vxHost_CreateWidget(VX_HOST* host, int32_t id, VX_HANDLER handler, void* state) {
  if (!host || !host->root) return nullptr;
  return vxWidget_Create(host->root, id, handler, state);
}

namespace {

// The nodes that have a handler in front of their own, with their own. The
// C interface puts one in front of every widget it hands out, so a program
// may have thousands: looked up by node, as every checked state read does.
std::unordered_map<const VX_WIDGET*, VX_HANDLER>& KindHandlers() {
  static std::unordered_map<const VX_WIDGET*, VX_HANDLER> table;
  return table;
}

}  // namespace

// Returns the handler that was in place, so that the new one can pass events on. With own handler
// A, putting B in front returns A and then putting C in front returns B, while the table keeps A
// throughout.
VX_HANDLER vxWidget_PutHandlerInFront(VX_WIDGET* node, VX_HANDLER front) {
  if (!node || !front) return nullptr;
  const VX_HANDLER old = node->handler;
  KindHandlers().emplace(node, old);  // the first one stays the kind's own
  node->handler = front;
  return old;
}

// Lets a state check recognise the kind of a node even when other handlers sit in front. A node
// missing from the table still has its own handler in place.
VX_HANDLER vxWidget_KindHandler(const VX_WIDGET* node) {
  if (!node) return nullptr;
  const auto& kinds = KindHandlers();
  const auto it = kinds.find(node);
  return it == kinds.end() ? node->handler : it->second;
}

// Children go first, so VX_EV_DESTROY travels from the leaves upward. Each recursive call unlinks
// its node, which is what ends the loop.
void vxWidget_Destroy(VX_WIDGET* node) {
  // A root goes with its host, never this way.
  if (!node || !node->parent) return;
  while (node->firstChild) vxWidget_Destroy(node->firstChild);
  // Must happen here, or DestroyWaitingWidgets would later destroy a node that is already deleted.
  auto& waiting = WaitingToGo();
  if (!waiting.empty()) waiting.erase(std::remove(waiting.begin(), waiting.end(), node), waiting.end());
  KillAllTimers(node);
  if (VX_HOST* h = node->host) {
    // The capture holder is told of its loss while it is still complete, unlike the focused node
    // below.
    if (h->capture == node) DropCapture(h, node);
    if (h->focus == node) {
      h->focus = nullptr;  // no focus-out: the node is going away
      vxHost_UpdateTextInput(h);
    }
    if (h->hover == node) h->hover = nullptr;
    if (h->lastPress == node) h->lastPress = nullptr;
    if (h->defaultButton == node) h->defaultButton = nullptr;
    if (h->cancelButton == node) h->cancelButton = nullptr;
    vxHost_Invalidate(h);
  }
  // Sent while the node is still linked and has its host and theme records, so the handler can use
  // them for its cleanup.
  SendKind(node, VX_EV_DESTROY);
  Unlink(node);
  FreeThemeRecords(node);
  // The table is keyed by address. An entry left behind would give a wrong kind handler to a later
  // node allocated at the same place.
  KindHandlers().erase(node);
  delete node;
}

// For handlers that want to remove a node, perhaps their own, while an event is still being
// dispatched. With no dispatch running the node is gone on return, so the caller must not touch it
// afterwards.
void vxWidget_DestroyWhenIdle(VX_WIDGET* node) {
  if (!node || !node->parent) return;
  if (vxHost_DispatchDepth() <= 0) {
    vxWidget_Destroy(node);
    return;
  }
  auto& waiting = WaitingToGo();
  if (std::find(waiting.begin(), waiting.end(), node) != waiting.end()) return;
  // Queued before it is hidden, so a handler that reacts to the hiding by asking again is stopped
  // by the search above.
  waiting.push_back(node);
  vxWidget_SetVisible(node, false);
}

namespace vxhost {

void DestroyWaitingWidgets() {
  auto& waiting = WaitingToGo();
  // The list is read anew on each round, because destroying one node also takes its waiting
  // descendants off the list.
  while (!waiting.empty()) {
    VX_WIDGET* node = waiting.back();
    waiting.pop_back();
    vxWidget_Destroy(node);
  }
}

}  // namespace vxhost

VX_WIDGET* vxWidget_Parent(VX_WIDGET* node) { return node ? node->parent : nullptr; }

void vxWidget_SetParent(VX_WIDGET* node, VX_WIDGET* parent) {
  if (!node || !parent || !node->parent) return;
  // Refuses the node itself or one of its descendants as the new parent, which would close the
  // tree into a loop.
  if (vxWidget_Contains(node, parent)) return;
  VX_HOST* oldHost = node->host;
  // Done before the move, so handlers told of a lost capture or focus still find the node in its
  // old host. Within one host these references stay valid and are kept.
  if (oldHost != parent->host && oldHost) {
    DropCapture(oldHost, node);
    if (oldHost->focus && vxWidget_Contains(node, oldHost->focus)) {
      VX_WIDGET* old = oldHost->focus;
      oldHost->focus = nullptr;
      SendKind(old, VX_EV_FOCUSOUT);
      vxHost_UpdateTextInput(oldHost);
    }
    if (oldHost->hover && vxWidget_Contains(node, oldHost->hover)) oldHost->hover = nullptr;
    if (oldHost->lastPress && vxWidget_Contains(node, oldHost->lastPress)) oldHost->lastPress = nullptr;
    if (oldHost->defaultButton && vxWidget_Contains(node, oldHost->defaultButton)) oldHost->defaultButton = nullptr;
    if (oldHost->cancelButton && vxWidget_Contains(node, oldHost->cancelButton)) oldHost->cancelButton = nullptr;
    vxHost_Invalidate(oldHost);
  }
  // Has to be read before Unlink, which cuts the way up to the old ancestors.
  VX_WIDGET* oldTheme = NearestOverride(node->parent);
  Unlink(node);
  InsertFirst(parent, node);
  SetHostOfSubtree(node, parent->host);
  vxHost_Invalidate(parent->host);
  // The theme event is sent only when a different override, or none instead of one, now governs
  // the node. With no override on either side both results are null and nothing is sent.
  if (!node->themeOverride && NearestOverride(parent) != oldTheme) {
    vxWidget_Broadcast(node, VX_EV_THEME);
  }
}

void vxWidget_BringToFront(VX_WIDGET* node) {
  if (!node || !node->parent) return;
  VX_WIDGET* p = node->parent;
  Unlink(node);
  InsertFirst(p, node);
  vxHost_Invalidate(node->host);
}

void vxWidget_SendToBack(VX_WIDGET* node) {
  if (!node || !node->parent) return;
  VX_WIDGET* p = node->parent;
  Unlink(node);
  InsertLast(p, node);
  vxHost_Invalidate(node->host);
}

// A null sibling means the front. With A, B, C from front to back, placing A after B gives B, A,
// C. A sibling under another parent is refused before anything is unlinked.
void vxWidget_PlaceAfter(VX_WIDGET* node, VX_WIDGET* sibling) {
  if (!node || !node->parent || node == sibling) return;
  VX_WIDGET* p = node->parent;
  if (sibling && sibling->parent != p) return;
  Unlink(node);
  if (sibling) InsertAfter(p, sibling, node);
  else InsertFirst(p, node);
  vxHost_Invalidate(node->host);
}

void vxWidget_SetBounds(VX_WIDGET* node, int32_t x, int32_t y, int32_t width, int32_t height) {
  if (!node) return;
  // Compared before the fields are overwritten. A pure move sends no VX_EV_RESIZED, but still
  // repaints the host because the old place has to be painted too.
  const bool resized = node->width != width || node->height != height;
  node->x = x;
  node->y = y;
  node->width = width;
  node->height = height;
  if (resized) SendKind(node, VX_EV_RESIZED);
  vxHost_Invalidate(node->host);
}

void vxWidget_SetSize(VX_WIDGET* node, int32_t width, int32_t height) {
  if (!node) return;
  vxWidget_SetBounds(node, node->x, node->y, width, height);
}

// Adds up the offsets to the top of the tree. A 30 by 20 node at (10, 5) in a parent at (100, 50)
// under a root at (0, 0) gives 110, 55, 140, 75.
void vxWidget_WindowRect(VX_WIDGET* node, VXRECT* out) {
  if (!out) return;
  if (!node) {
    vxRect_Clear(out);
    return;
  }
  int32_t left = 0, top = 0;
  for (VX_WIDGET* n = node; n; n = n->parent) {
    left += n->x;
    top += n->y;
  }
  vxRect_Set(out, left, top, left + node->width, top + node->height);
}

void vxWidget_SetEnabled(VX_WIDGET* node, bool enabled) {
  if (!node || (node->enabled != 0) == enabled) return;
  node->enabled = enabled ? 1 : 0;
  // The flag is already off at this point, so handlers that hear of a lost capture or focus see
  // the node as disabled. Children keep their own flags and get no VX_EV_ENABLED from here.
  if (!enabled) DropInteraction(node->host, node);
  VX_EVENT ev = MakeEvent(VX_EV_ENABLED);
  ev.flag = node->enabled;
  vxWidget_Send(node, &ev);
  vxHost_Invalidate(node->host);
}

// A node counts as enabled only if all its ancestors are too, so this can be false while the
// node's own flag is set.
bool vxWidget_IsEnabled(VX_WIDGET* node) {
  if (!node) return false;
  for (; node; node = node->parent)
    if (!node->enabled) return false;
  return true;
}

void vxWidget_SetVisible(VX_WIDGET* node, bool visible) {
  if (!node || (node->visible != 0) == visible) return;
  node->visible = visible ? 1 : 0;
  if (!visible) DropInteraction(node->host, node);
  VX_EVENT ev = MakeEvent(VX_EV_VISIBLE);
  ev.flag = node->visible;
  vxWidget_Send(node, &ev);
  vxHost_Invalidate(node->host);
  if (g_visibilityHook) g_visibilityHook(node, visible);
}

bool vxWidget_IsVisible(VX_WIDGET* node) {
  if (!node) return false;
  for (; node; node = node->parent)
    if (!node->visible) return false;
  return true;
}

// Overlays are left out of hit testing and Tab order, so a node that becomes one gives up its
// capture, focus and hover.
void vxWidget_SetOverlay(VX_WIDGET* node, bool overlay) {
  if (!node || (node->overlay != 0) == overlay) return;
  node->overlay = overlay ? 1 : 0;
  if (overlay) DropInteraction(node->host, node);
  vxHost_Invalidate(node->host);
}

bool vxWidget_IsOverlay(VX_WIDGET* node) { return node && node->overlay; }

// A node contains itself. A null on either side gives false.
bool vxWidget_Contains(VX_WIDGET* container, VX_WIDGET* node) {
  if (!container) return false;
  for (; node; node = node->parent)
    if (node == container) return true;
  return false;
}

void vxWidget_SetTabIndex(VX_WIDGET* node, int32_t index) {
  if (node) node->tabIndex = index;
}

void vxWidget_SetMouseMoveCallback(VX_WIDGET* node, VX_MOUSEMOVE_CALLBACK callback) {
  if (node) node->mouseMove = callback;
}

void vxWidget_SetCursor(VX_WIDGET* node, int32_t kind) {
  if (node) node->cursorKind = kind;
}

void vxWidget_SetInputKind(VX_WIDGET* node, int32_t kind) {
  if (!node || node->inputKind == kind) return;
  node->inputKind = kind;
  // Only the focused node affects the text input, so other nodes just store the kind for later.
  if (node->host && node->host->focus == node) vxHost_UpdateTextInput(node->host);
}

bool vxWidget_Send(VX_WIDGET* node, VX_EVENT* event) {
  if (!node || !event || !node->handler) return false;
  return node->handler(node, event);
}

namespace {

// The window rectangle that covers what painting `area` of the node again
// can change; false when that is not known and the whole host must be
// painted: a node outside its host's tree, one whose subtree may paint
// outside it (overlays, children it does not clip), or an in-window host's.
bool DamageOf(VX_WIDGET* node, const VXRECT* area, VXRECT* out) {
  VX_HOST* h = node->host;
  if (h->inWindow) return false;
  // Without an area the whole node repaints, so unclipped children or a direct overlay child could
  // reach outside its rectangle. A caller that passes an area vouches for its extent instead.
  if (!area) {
    if (node->firstChild && !node->clipChildren) return false;
    for (VX_WIDGET* c = node->firstChild; c; c = c->next)
      if (c->overlay) return false;
  }
  int32_t left = 0, top = 0;
  VX_WIDGET* n = node;
  for (; n && n != h->root; n = n->parent) {
    if (n->overlay) return false;
    left += n->x;
    top += n->y;
  }
  // The walk ran off the top without meeting the root, so the node is not in its host's tree.
  if (!n) return false;
  VXRECT r{0, 0, node->width, node->height};
  // Clips the area to the node before moving it to window units. For a 40 by 20 node at (100, 50),
  // the area 30, 5, 60, 15 becomes 30, 5, 40, 15 and then 130, 55, 140, 65.
  if (area) vxRect_Intersect(&r, area, &r);
  vxRect_Offset(&r, left, top);
  *out = r;
  return true;
}

}  // namespace

namespace vxhost {

void InvalidateArea(VX_HOST* h, const VXRECT& rect) {
  if (h->dirty && !h->damagePartial) return;  // a whole frame is due anyway
  if (vxRect_IsEmpty(&rect)) return;
  // The host is either clean, partly damaged (both flags set) or due for a whole frame (only
  // `dirty` set). The first rectangle after a clean state starts a new damage list, and later ones
  // add to it.
  if (!h->dirty) {
    h->dirty = 1;
    h->damagePartial = 1;
    h->damageCount = 0;
  }
  AddDamage(h, rect);
}

}  // namespace vxhost

void vxWidget_Invalidate(VX_WIDGET* node) { vxWidget_InvalidateRect(node, nullptr); }

void vxWidget_InvalidateRect(VX_WIDGET* node, const VXRECT* area) {
  VX_HOST* h = node ? node->host : nullptr;
  if (!h || (h->dirty && !h->damagePartial)) return;  // a whole frame is due anyway
  VXRECT r;
  if (!DamageOf(node, area, &r)) {
    vxHost_Invalidate(h);
    return;
  }
  InvalidateArea(h, r);
}

// The node itself gets the event even when it has its own theme override, unlike the nodes below
// it. That is how a node can be told that its own override changed.
void vxWidget_Broadcast(VX_WIDGET* node, int32_t kind) {
  if (!node) return;
  VX_HOST* host = node->host;
  VX_EVENT ev = MakeEvent(kind);
  VX_EVENT first = ev;
  vxWidget_Send(node, &first);
  BroadcastDown(node, ev);
  vxHost_Invalidate(host);
}

void vxHost_BroadcastAll(int32_t kind, uint32_t background) {
  // Copy: a handler may open or close windows.
  std::vector<VX_HOST*> hosts = Hosts();
  for (VX_HOST* h : hosts) {
    if (h->closed || !h->root) continue;
    if (kind == VX_EV_THEME && h->root->themeOverride) continue;
    // A background of 0 leaves the hosts' colors as they are.
    if (background != 0 && (h->kind == VX_HOST_MAIN || h->kind == VX_HOST_DIALOG))
      h->background = background;
    BroadcastDown(h->root, MakeEvent(kind));
    vxHost_Invalidate(h);
  }
}

void vxWidget_ClearContextMenuRefs(VX_WIDGET* menu) {
  if (!menu || !menu->host || !menu->host->root) return;
  ClearMenuRefs(menu->host->root, menu);
}

// Takes window units and gives null over bare root, since the root is never a hit.
VX_WIDGET* vxHost_HitTest(VX_HOST* host, float x, float y) {
  if (!host || !host->root) return nullptr;
  return Search(host->root, 0.0f, 0.0f, x, y);
}

void vxHost_FocusNext(VX_HOST* host, bool backwards) {
  if (!host || !host->root) return;
  VX_WIDGET* list[kMaxTabStops];
  int n = 0;
  CollectTabStops(host->root, list, n);
  if (n == 0) return;
  // Used when the focus is on none of the stops: forwards starts at the first, backwards at the
  // last. Otherwise the step wraps, so with 4 stops going back from 0 gives (0 - 1 + 4) % 4 = 3.
  int target = backwards ? n - 1 : 0;
  for (int i = 0; i < n; ++i) {
    if (list[i] == host->focus) {
      target = backwards ? (i - 1 + n) % n : (i + 1) % n;
      break;
    }
  }
  vxHost_SetFocus(host, list[target]);
}

// `from` need not be a tab stop. With stops A, B, C and a label between A and B, `at` is 1:
// forwards gives B and backwards A. From B itself `at` is also 1, but forwards steps past it to C.
VX_WIDGET* vxHost_TabStopFrom(VX_HOST* host, VX_WIDGET* from, bool backwards) {
  if (!host || !host->root) return nullptr;
  VX_WIDGET* list[kMaxTabStops];
  int n = 0, at = -1;
  CollectTabStops(host->root, list, n, from, &at);
  if (n == 0) return nullptr;
  // `from` was null, outside the tree, or inside a hidden, disabled or overlay part.
  if (at < 0) return backwards ? list[n - 1] : list[0];
  if (backwards) return list[(at - 1 + n) % n];
  // `at` equals n when `from` comes after the last stop. The bound check avoids reading past the
  // list, and the modulo wraps to the first stop.
  return list[(at < n && list[at] == from ? at + 1 : at) % n];
}

// Looks below the container only, so the container itself is never the answer.
VX_WIDGET* vxWidget_FirstTabStop(VX_WIDGET* container) {
  if (!container) return nullptr;
  VX_WIDGET* list[kMaxTabStops];
  int n = 0;
  CollectTabStops(container, list, n);
  return n > 0 ? list[0] : nullptr;
}

void vxHost_SetVisibilityHook(VX_VISIBILITY_HOOK hook) { g_visibilityHook = hook; }

void vxHost_SetThemeFreeHook(VX_THEME_FREE_HOOK hook) { g_themeFreeHook = hook; }
