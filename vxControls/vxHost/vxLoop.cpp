// The event loops (the non-blocking pump and the modal loop), deferred freeing
// of closed hosts, the host event watch, the repaint of dirty hosts and the
// widget timers, whose ticks reach the UI thread as SDL user events.
#include <SDL3/SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <vector>

#include "vxControls/vxHost/vxCovered.h"
#include "vxControls/vxHost/vxHostInternal.h"
#include "vxControls/vxPaint/vxPaint.h"

namespace {

// One widget-timer slot. The generation is written on the UI thread when a
// timer stops and read by SDL's timer thread, hence atomic. A tick carries the
// generation its timer started with; ticks of stopped or reused slots fail
// the comparison on delivery and are dropped.
struct TimerSlot {
  VX_WIDGET* node = nullptr;
  int32_t id = 0;
  SDL_TimerID sdlId = 0;
  std::atomic<int32_t> generation{0};
  uint8_t active = 0;
};

TimerSlot g_slots[kWidgetTimerSlots];
std::atomic<uint32_t> g_timerType{0};
bool g_watchInstalled = false;
std::vector<VX_HOST*> g_modalHosts;  // hosts whose modal loop is running
// Beside each of them: whether the host was freed while its loop ran (a
// handler or a timer destroyed its form, or the program quit), when the
// loop may no longer read it.
std::vector<uint8_t> g_modalFreed;
vxhost::AddTimerFn g_addTimer = nullptr;  // null: SDL_AddTimer

// The timer's user data packs the slot index with the generation at start, so
// the timer thread needs nothing from the slot but its current generation.
void* PackTimer(uint32_t index, int32_t generation) {
  return reinterpret_cast<void*>((static_cast<uintptr_t>(static_cast<uint32_t>(generation)) << 8) |
                                 index);
}

Uint32 WidgetTimerTick(void* data, SDL_TimerID, Uint32 interval) {
  const uintptr_t packed = reinterpret_cast<uintptr_t>(data);
  const uint32_t index = static_cast<uint32_t>(packed & 0xFF);
  const int32_t generation = static_cast<int32_t>(static_cast<uint32_t>(packed >> 8));
  TimerSlot& slot = g_slots[index];
  // A timer already stopped has nothing to say; skip filling the queue.
  if (slot.generation.load(std::memory_order_acquire) != generation) return 0;
  SDL_Event e{};
  e.type = g_timerType.load(std::memory_order_relaxed);
  e.user.code = generation;
  e.user.data1 = &slot;
  SDL_PushEvent(&e);
  return interval;
}

void StopSlot(TimerSlot& s, bool* removed) {
  const bool ok = s.sdlId != 0 && SDL_RemoveTimer(s.sdlId);
  if (removed && ok) *removed = true;
  s.active = 0;
  s.sdlId = 0;
  s.node = nullptr;
  s.generation.fetch_add(1, std::memory_order_release);
}

bool RunningModally(VX_HOST* h) {
  return std::find(g_modalHosts.begin(), g_modalHosts.end(), h) != g_modalHosts.end();
}

}  // namespace

void vxhost::NoteHostFreed(VX_HOST* h) {
  for (size_t i = 0; i < g_modalHosts.size(); ++i)
    if (g_modalHosts[i] == h) g_modalFreed[i] = 1;
}

namespace {

void SetDrawColor(SDL_Renderer* r, uint32_t argb) {
  SDL_SetRenderDrawColor(r, static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8),
                         static_cast<Uint8>(argb), static_cast<Uint8>(argb >> 24));
}

VXRECT Union(const VXRECT& a, const VXRECT& b) {
  return VXRECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

int64_t Area(const VXRECT& r) { return static_cast<int64_t>(r.right - r.left) * (r.bottom - r.top); }

int64_t Overlap(const VXRECT& a, const VXRECT& b) {
  VXRECT o;
  vxRect_Intersect(&o, &a, &b);
  return Area(o);
}

void PaintNode(VX_HOST* h, VX_WIDGET* n, int32_t ox, int32_t oy, const VXRECT& clip) {
  VX_PAINT p;
  vxPaint_Init(&p, h->renderer, h->textEngine, h->scale, h->defaultFont);
  p.Widths = vxTextWidths_Shared();
  vxPaint_Begin(&p, ox, oy, n->width, n->height, &clip);
  if (vxRect_IsEmpty(&p.Bounds)) return;  // wholly clipped away, children too
  VX_EVENT ev{};
  ev.kind = VX_EV_PAINT;
  ev.painter = &p;
  vxWidget_Send(n, &ev);
  if (n->firstChild) {
    const VXRECT childClip = n->clipChildren ? p.Bounds : clip;
    vxhost::PaintChildren(h, n, ox, oy, childClip);
  }
}

VXRECT CarriedBox(const VX_HOST* i) { return VXRECT{i->x, i->y, i->x + i->width, i->y + i->height}; }

// Paints an in-window host inside its carrier: whole, or only where it
// meets `part` (the carrier's pixels). A part leaves the host dirty, as
// what it did not paint may still be due.
void PaintInWindow(VX_HOST* i, const VXRECT* part = nullptr) {
  VX_HOST* real = i->realHost;
  if (!real || !i->renderer || !i->root) return;
  VXRECT clip{0, 0, i->width, i->height};
  if (part) {
    const VXRECT box = CarriedBox(i);
    vxRect_Intersect(&clip, part, &box);
    if (vxRect_IsEmpty(&clip)) return;
    vxRect_Offset(&clip, -i->x, -i->y);
  }
  const SDL_Rect vp{i->x + real->safeInsetX, i->y + real->safeInsetY, i->width, i->height};
  SDL_SetRenderViewport(i->renderer, &vp);
  const SDL_Rect sdlClip{clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top};
  SDL_SetRenderClipRect(i->renderer, part ? &sdlClip : nullptr);
  i->root->width = i->width;
  i->root->height = i->height;
  if (!i->coversAll) {
    SetDrawColor(i->renderer, i->background);
    const SDL_FRect all{0, 0, static_cast<float>(i->width), static_cast<float>(i->height)};
    // An opaque background is copied: blending it would read every pixel
    // under it for nothing.
    const bool opaque = (i->background >> 24) == 0xFF;
    if (opaque) SDL_SetRenderDrawBlendMode(i->renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(i->renderer, &all);
    if (opaque) SDL_SetRenderDrawBlendMode(i->renderer, SDL_BLENDMODE_BLEND);
  }
  VX_PAINT p;
  vxPaint_Init(&p, i->renderer, i->textEngine, i->scale, i->defaultFont);
  p.Widths = vxTextWidths_Shared();
  vxPaint_Begin(&p, 0, 0, i->width, i->height, part ? &clip : nullptr);
  if (i->onPaint) i->onPaint(i, &p);
  vxhost::PaintChildren(i, i->root, 0, 0, clip);
  SDL_SetRenderClipRect(i->renderer, nullptr);
  if (!part) i->dirty = 0;
}

// Whether an opaque in-window host covers all of `area`: its own painting
// then hides whatever the carrier's tree would paint there.
bool CoveredByCarried(VX_HOST* h, const VXRECT& area) {
  for (VX_HOST* i : vxhost::Hosts()) {
    if (!vxhost::Carried(i, h) || (i->background >> 24) != 0xFF) continue;
    const VXRECT box = CarriedBox(i);
    if (box.left <= area.left && box.top <= area.top && area.right <= box.right && area.bottom <= box.bottom)
      return true;
  }
  return false;
}

// Paints the host's tree where it meets `area` (window pixels), over what
// is there: callers fill the background first.
void PaintArea(VX_HOST* h, const VXRECT& area, int32_t cw, int32_t ch) {
  VX_PAINT p;
  vxPaint_Init(&p, h->renderer, h->textEngine, h->scale, h->defaultFont);
  p.Widths = vxTextWidths_Shared();
  vxPaint_Begin(&p, 0, 0, cw, ch, &area);
  if (h->onPaint) h->onPaint(h, &p);
  vxhost::PaintChildren(h, h->root, 0, 0, area);
  SDL_SetRenderClipRect(h->renderer, nullptr);
}

// A frame is on the screen; after the first, what the host left for then.
void CountPresent(VX_HOST* h) {
  if (++h->framesPresented != 1 || !h->onFirstFrame) return;
  const VX_HOST_CALLBACK first = h->onFirstFrame;
  h->onFirstFrame = nullptr;
  first(h);
}

// The software renderer draws into the window's own surface, which keeps the
// last frame until the window's size changes; other renderers draw into a
// buffer whose pixels a present leaves undefined.
bool KeepsFrames(VX_HOST* h) {
  const char* name = SDL_GetRendererName(h->renderer);
  return name && SDL_strcmp(name, SDL_SOFTWARE_RENDERER) == 0;
}

// Whether the next frame may repaint only the damage: the surface holds the
// last frame at this size, and nothing is drawn beside the tree (safe-area
// insets) or over it but in-window popups (the virtual mode's windows and
// dialogs repaint whole).
bool PaintsPartly(VX_HOST* h, int32_t cw, int32_t ch) {
  if (cw != h->keptWidth || ch != h->keptHeight || !KeepsFrames(h)) return false;
  return !vxHost_IsVirtual() && h->safeInsetX == 0 && h->safeInsetY == 0;
}

// Extra rounds for what a frame's own painting invalidates (a control that
// painted more than it was asked to): shown in the same frame, not left on
// the surface until some later event brings another.
constexpr int kLateRounds = 2;

// A frame of only the damaged rectangles over the kept one: each is filled
// with the background and painted, and only they are sent to the screen, so
// a keystroke costs its line and not the window.
void RenderDamage(VX_HOST* h, int32_t cw, int32_t ch) {
  std::vector<SDL_Rect> sent;
  for (int round = 0; round <= kLateRounds; ++round) {
    VXRECT areas[kDamageRects];
    const int count = h->damageCount;
    std::copy(h->damage, h->damage + count, areas);
    h->dirty = 0;
    h->damageCount = 0;
    for (int i = 0; i < count; ++i) {
      VXRECT area = areas[i];
      const VXRECT client{0, 0, cw, ch};
      vxRect_Intersect(&area, &area, &client);
      if (vxRect_IsEmpty(&area)) continue;
      const SDL_Rect r{area.left, area.top, area.right - area.left, area.bottom - area.top};
      if (!CoveredByCarried(h, area)) {
        SDL_SetRenderClipRect(h->renderer, &r);
        // A copy, as the clear of a whole frame is: no blending with what was there.
        SetDrawColor(h->renderer, h->background);
        SDL_SetRenderDrawBlendMode(h->renderer, SDL_BLENDMODE_NONE);
        const SDL_FRect fill{static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
                             static_cast<float>(r.h)};
        SDL_RenderFillRect(h->renderer, &fill);
        SDL_SetRenderDrawBlendMode(h->renderer, SDL_BLENDMODE_BLEND);
        PaintArea(h, area, cw, ch);
      }
      // A popup drawn in the window lies over the tree, in the frame's order.
      const std::vector<VX_HOST*> hosts = vxhost::Hosts();
      for (VX_HOST* i : hosts)
        if (vxhost::Carried(i, h)) PaintInWindow(i, &area);
      SDL_SetRenderViewport(h->renderer, nullptr);
      sent.push_back(r);
    }
    // Painting invalidated more: parts are painted in this frame, the whole
    // host (or what is still left after the last round) in the next.
    if (!h->dirty || !h->damagePartial) break;
  }
  if (sent.empty() && !h->resendFrame) return;
  SDL_FlushRenderer(h->renderer);
  if (h->resendFrame)
    SDL_UpdateWindowSurface(h->window);
  else
    SDL_UpdateWindowSurfaceRects(h->window, sent.data(), static_cast<int>(sent.size()));
  h->resendFrame = 0;
  CountPresent(h);
}

// Steps shared by the pump and the modal loop: in-window hosts pass their
// dirt to their real host, then dirty native hosts are rendered.
void RepaintDirty() {
  std::vector<VX_HOST*> hosts = vxhost::Hosts();
  for (VX_HOST* h : hosts) {
    if (!h->inWindow || !h->dirty) continue;
    h->dirty = 0;
    // One not shown has no pixels on its carrier; showing it repaints that.
    if (h->closed || !h->shown || !h->realHost) continue;
    if (h->kind == VX_HOST_POPUP || h->kind == VX_HOST_TOOLTIP)
      vxhost::InvalidateArea(h->realHost, CarriedBox(h));
    else
      vxHost_Invalidate(h->realHost);
  }
  for (VX_HOST* h : hosts) {
    if (h->inWindow || !h->dirty || h->closed) continue;
    vxHost_Render(h, true);
  }
}

bool HostEventWatch(void*, SDL_Event* e) {
  if (e->type >= SDL_EVENT_DISPLAY_FIRST && e->type <= SDL_EVENT_DISPLAY_LAST) vxhost::DisplaysChanged();
  if (!SDL_IsMainThread()) return true;
  if (e->type == SDL_EVENT_DID_ENTER_FOREGROUND) {
    for (VX_HOST* h : vxhost::Hosts())
      if (!h->inWindow && !h->closed) {
        vxHost_Invalidate(h);
        h->repaintAgain = 1;
      }
  } else if (e->type == SDL_EVENT_WINDOW_EXPOSED && e->window.data1 == 1) {
    // The system's live-resize loop holds the thread: paint from here.
    if (VX_HOST* h = vxHost_FromWindowId(e->window.windowID)) {
      vxHost_UpdateLayout(h);
      vxhost::NotifyResized(h);
      vxHost_Invalidate(h);
      vxHost_Render(h, true);
    }
  }
  return true;
}

}  // namespace

namespace vxhost {

uint32_t EnsureTimerEventType() {
  uint32_t t = g_timerType.load();
  if (t == 0) {
    t = SDL_RegisterEvents(1);
    g_timerType.store(t);
  }
  return t;
}

void InstallEventWatch() {
  if (g_watchInstalled) return;
  g_watchInstalled = SDL_AddEventWatch(HostEventWatch, nullptr);
}

void SetAddTimerForTests(AddTimerFn fn) { g_addTimer = fn; }

AddTimerFn AddTimerForTests() { return g_addTimer; }

void KillAllTimers(VX_WIDGET* node) {
  if (!node) return;
  for (TimerSlot& s : g_slots)
    if (s.active && s.node == node) StopSlot(s, nullptr);
}

void DeliverWidgetTimer(const SDL_Event& e) {
  TimerSlot* slot = static_cast<TimerSlot*>(e.user.data1);
  if (slot < g_slots || slot >= g_slots + kWidgetTimerSlots) return;
  if (!slot->active || e.user.code != slot->generation.load()) return;
  VX_WIDGET* node = slot->node;
  const int32_t id = slot->id;
  if (id == kTextInputTimerId) {
    vxWidget_KillTimer(node, id);  // fires once
    VX_HOST* h = node ? node->host : nullptr;
    if (h && h->textInputOn && h->focus && h->focus->acceptsText) StartTextInput(h, h->focus->inputKind);
    return;
  }
  VX_EVENT ev{};
  ev.kind = VX_EV_TIMER;
  ev.timerId = id;
  ++DepthRef();
  vxWidget_Send(node, &ev);
  --DepthRef();
}

void PaintChildren(VX_HOST* h, VX_WIDGET* w, int32_t ox, int32_t oy, const VXRECT& clip) {
  for (VX_WIDGET* q = w->lastChild; q; q = q->prev) {
    if (q->overlay || !q->visible || q->width <= 0 || q->height <= 0) continue;
    PaintNode(h, q, ox + q->x, oy + q->y, clip);
    for (VX_WIDGET* r = q->lastChild; r; r = r->prev) {
      if (!r->overlay || !r->visible) continue;
      // The badge positions itself; that must not cause another repaint.
      const uint8_t dirty = h->dirty, partial = h->damagePartial, count = h->damageCount;
      VXRECT damage[kDamageRects];
      std::copy(h->damage, h->damage + kDamageRects, damage);
      SendKind(r, VX_EV_OVERLAY);
      h->dirty = dirty;
      h->damagePartial = partial;
      h->damageCount = count;
      std::copy(damage, damage + kDamageRects, h->damage);
      if (r->width > 0 && r->height > 0) PaintNode(h, r, ox + q->x + r->x, oy + q->y + r->y, clip);
    }
  }
}

// Rectangles become one where that paints nothing more than the two (one
// inside the other, or side by side along a whole edge): two thin strips
// meeting at a corner stay apart. With all slots taken, the new one joins
// the rectangle it grows least.
void AddDamage(VX_HOST* h, const VXRECT& rect) {
  VXRECT r = rect;
  for (int i = 0; i < h->damageCount;) {
    const VXRECT& d = h->damage[i];
    if (Area(Union(r, d)) <= Area(r) + Area(d) - Overlap(r, d)) {
      r = Union(r, d);
      h->damage[i] = h->damage[--h->damageCount];
      i = 0;  // the grown rectangle may now meet one already passed
    } else {
      ++i;
    }
  }
  if (h->damageCount < kDamageRects) {
    h->damage[h->damageCount++] = r;
    return;
  }
  int best = 0;
  int64_t growth = INT64_MAX;
  for (int i = 0; i < h->damageCount; ++i) {
    const int64_t g = Area(Union(h->damage[i], r)) - Area(h->damage[i]);
    if (g < growth) {
      growth = g;
      best = i;
    }
  }
  h->damage[best] = Union(h->damage[best], r);
}

bool Carried(const VX_HOST* i, const VX_HOST* real) {
  return i->inWindow && i->realHost == real && i->shown && !i->closed;
}

void ClearCarriedHover(VX_HOST* real) {
  for (VX_HOST* i : std::vector<VX_HOST*>(Hosts()))
    if (Carried(i, real) && !i->capture) vxHost_SetHover(i, nullptr);
}

bool DrawsInWindowHosts(VX_HOST* h) {
  if (vxHost_PopupsInWindow()) return true;
  for (VX_HOST* i : Hosts())
    if (Carried(i, h)) return true;
  return false;
}

void Exposed(VX_HOST* h) {
  int32_t cw = 0, ch = 0;
  vxHost_ClientSize(h, &cw, &ch);
  if (h->inWindow || !h->renderer || !PaintsPartly(h, cw, ch)) {
    vxHost_Invalidate(h);
    return;
  }
  h->resendFrame = 1;
  if (!h->dirty) {
    h->dirty = 1;
    h->damagePartial = 1;
    h->damageCount = 0;
  }
}

}  // namespace vxhost

using namespace vxhost;

namespace {

// The innermost dialog whose modal loop is running, or null.
VX_HOST* InnermostModal() {
  for (size_t i = g_modalHosts.size(); i-- > 0;)
    if (!g_modalFreed[i]) return g_modalHosts[i];
  return nullptr;
}

// Whether a loop running while the dialog h is modal hands the event on:
// the input of the windows h blocks is dropped, though they still paint.
// The dialog's own loop and a pump called from inside it (a handler that
// lets pending events through) decide alike, so that the owner takes no
// click, key or close request meanwhile.
bool ModalPasses(VX_HOST* h, SDL_Event* e) {
  const uint32_t winId = vxHost_EventWindowId(e);
  if (!winId) return true;
  VX_HOST* t = vxHost_FromWindowId(winId);
  if (t && !t->inWindow && vxhost::DrawsInWindowHosts(t) && InWindowHooks().translate) {
    SDL_Event copy;
    t = InWindowHooks().translate(t, e, &copy);
  }
  if (e->type == SDL_EVENT_KEY_DOWN || e->type == SDL_EVENT_KEY_UP || e->type == SDL_EVENT_TEXT_INPUT ||
      e->type == SDL_EVENT_TEXT_EDITING)
    t = KeyboardHostOf(t, winId);
  if (t) {
    if (t == h) return true;
    for (VX_HOST* o = t->owner; o; o = o->owner)
      if (o == h) return true;
  }
  if (e->type == SDL_EVENT_WINDOW_EXPOSED || e->type == SDL_EVENT_WINDOW_PIXEL_SIZE_CHANGED) {
    // Blocked windows still paint and follow size changes.
    if (VX_HOST* blocked = vxHost_FromWindowId(winId)) vxHost_RouteEvent(blocked, e);
  } else if (e->type == SDL_EVENT_WINDOW_FOCUS_GAINED && !h->inWindow && h->window) {
    // The user came back to a window this dialog blocks (Alt+Tab, the
    // task bar): its keys would be dropped, so the dialog takes the
    // keyboard; else it stays deaf until clicked.
    SDL_RaiseWindow(h->window);
  }
  return false;
}

}  // namespace

bool vxHost_DispatchUnblocked(VX_HOST* host, SDL_Event* event) {
  if (!event) return false;
  VX_HOST* modal = InnermostModal();
  if (modal && !ModalPasses(modal, event)) return false;
  vxHost_DispatchEvent(host, event);
  return true;
}

namespace {

// Dispatches every pending event without waiting, then repaints. With
// stopAtQuit a quit is not dispatched: it goes back on the queue and the
// pump ends there, true returned.
bool Pump(VX_HOST* host, bool stopAtQuit) {
  SDL_Event e;
  int retries = 0;
  bool quit = false;
  for (;;) {
    if (SDL_PollEvent(&e)) {
      if (stopAtQuit && e.type == SDL_EVENT_QUIT) {
        SDL_PushEvent(&e);
        quit = true;
        break;
      }
      vxHost_DispatchUnblocked(host, &e);
      if (DepthRef() <= 0 && !Hosts().empty()) vxHost_DestroyClosed();
      continue;
    }
    if (retries < 64 && SDL_HasEvents(0, 0xFFFF)) {
      ++retries;
      continue;
    }
    break;
  }
  if (vxHost_PopupsInWindow() && DepthRef() <= 0) vxHost_DestroyClosed();
  // A node a handler gave up goes once its event is done, also when no
  // event follows it.
  if (DepthRef() <= 0) DestroyWaitingWidgets();
  RepaintDirty();
  return quit;
}

}  // namespace

void vxHost_PumpEvents(VX_HOST* host) { Pump(host, false); }

bool vxHost_PumpEventsUntilQuit(VX_HOST* host) { return Pump(host, true); }

bool vxHost_IsBlockedByModal(const VX_HOST* h) {
  if (!h) return false;
  for (size_t i = g_modalHosts.size(); i-- > 0;) {
    if (g_modalFreed[i]) continue;
    for (const VX_HOST* t = h; t; t = t->owner)
      if (t == g_modalHosts[i]) return false;
    return true;
  }
  return false;
}

int32_t vxHost_RunModal(VX_HOST* h) {
  if (!h) return 0;
  if (h->owner && !h->inWindow && h->window) {
    // SDL shows a window's child only with the window: a dialog over an
    // owner not shown yet (a question a program asks before its main window
    // first shows) would wait hidden for an answer nobody can give. It runs
    // on its own instead; the end of the run gives it its owner back.
    SDL_Window* ownerWindow = h->owner->inWindow ? nullptr : h->owner->window;
    if (ownerWindow && (SDL_GetWindowFlags(ownerWindow) & SDL_WINDOW_HIDDEN))
      SDL_SetWindowParent(h->window, nullptr);
    else
      SDL_SetWindowModal(h->window, true);
  }
  for (VX_HOST* o = h->owner; o; o = o->owner) vxHost_NotifyCovered(o);
  vxHost_Show(h);
  if (!h->focus) vxHost_FocusNext(h, false);
  h->endModal = 0;
  h->modalResult = 0;  // a run that ends by quitting has no result, not the last run's
  // Modal runs nest: this one's place in the list stays until it ends.
  const size_t run = g_modalHosts.size();
  g_modalHosts.push_back(h);
  g_modalFreed.push_back(0);
  const auto freed = [run] { return g_modalFreed[run] != 0; };
  RepaintDirty();
  while (!freed() && !h->endModal) {
    SDL_Event e;
    if (!SDL_WaitEvent(&e)) {
      // The program quit SDL from a handler: no event will come again.
      if (!SDL_WasInit(SDL_INIT_EVENTS)) break;
      continue;
    }
    do {
      if (e.type == SDL_EVENT_QUIT && CloseRequestAsking()) {
        // A quit asks every window to close, and a close is already asking
        // (this loop may be its question): ending the question would cancel
        // that close and the quit would ask again. The answer decides.
        continue;
      }
      if (e.type == SDL_EVENT_QUIT) {
        h->endModal = 1;
        SDL_PushEvent(&e);  // the enclosing loop must see it too
        break;
      }
      if (ModalPasses(h, &e)) vxHost_DispatchEvent(h, &e);
      if (DepthRef() <= 0) vxHost_DestroyClosed();
      if (freed() || h->endModal) break;
    } while (SDL_PollEvent(&e));
    if (!freed()) RepaintDirty();
  }
  const bool gone = freed();
  g_modalHosts.resize(run);
  g_modalFreed.resize(run);
  // A dialog destroyed while it ran has no result to give.
  if (gone) return 0;
  if (h->owner) {
    if (!h->inWindow && h->window) {
      SDL_SetWindowModal(h->window, false);
      // Under X11 leaving the modal state also takes the window's owner off
      // it (WM_TRANSIENT_FOR), and SDL, which still counts the owner as its
      // parent, would not put it back: the next run would show a window the
      // window manager no longer keeps with its owner. The parent is set
      // anew.
      if (h->owner->window && !h->owner->inWindow) {
        SDL_SetWindowParent(h->window, nullptr);
        SDL_SetWindowParent(h->window, h->owner->window);
      }
      if (h->owner->window && !(SDL_GetWindowFlags(h->owner->window) & SDL_WINDOW_HIDDEN))
        SDL_RaiseWindow(h->owner->window);
    }
    vxHost_Invalidate(h->owner);
  }
  return h->modalResult;
}

void vxHost_EndModal(VX_HOST* host, int32_t result) {
  if (!host) return;
  host->modalResult = result;
  host->endModal = 1;
}

int32_t vxHost_DestroyClosed() {
  if (DepthRef() <= 0) {
    DestroyWaitingWidgets();
    for (;;) {
      VX_HOST* closed = nullptr;
      for (VX_HOST* h : Hosts())
        // A host whose modal loop is still running is freed once the loop returns.
        if (h->closed && !RunningModally(h)) {
          closed = h;
          break;
        }
      if (!closed) break;
      FreeHost(closed);
    }
  }
  return vxHost_Count();
}

void vxHost_Render(VX_HOST* h, bool present) {
  if (!h || h->closed) return;
  const bool inWindowMode = vxHost_PopupsInWindow();
  if (h->inWindow) {
    VX_HOST* real = h->realHost;
    vxHost_Render(real, present);
    if (!present && real && h->renderer) {
      if (!h->shown) PaintInWindow(h);
      const SDL_Rect vp{h->x + real->safeInsetX, h->y + real->safeInsetY, h->width, h->height};
      SDL_SetRenderViewport(h->renderer, &vp);
    }
    h->dirty = 0;
    return;
  }
  h->dirty = 0;
  const bool damagedPartly = h->damagePartial;
  h->damagePartial = 0;
  if (!h->renderer || !h->root) return;
  SDL_SetRenderViewport(h->renderer, nullptr);
  int32_t cw = 0, ch = 0;
  vxHost_ClientSize(h, &cw, &ch);
  h->root->width = cw;
  h->root->height = ch;
  if (present && damagedPartly && PaintsPartly(h, cw, ch)) {
    RenderDamage(h, cw, ch);
    return;
  }
  SDL_SetRenderClipRect(h->renderer, nullptr);
  SetDrawColor(h->renderer, h->background);
  SDL_RenderClear(h->renderer);
  if (inWindowMode && (h->safeInsetX != 0 || h->safeInsetY != 0)) {
    const SDL_Rect vp{h->safeInsetX, h->safeInsetY, cw, ch};
    SDL_SetRenderViewport(h->renderer, &vp);
  }
  PaintArea(h, VXRECT{0, 0, cw, ch}, cw, ch);
  // In-window hosts: every one in the in-window mode, popups drawn inside
  // their window in any.
  std::vector<VX_HOST*> hosts = Hosts();
  for (VX_HOST* i : hosts)
    if (Carried(i, h)) PaintInWindow(i);
  SDL_SetRenderViewport(h->renderer, nullptr);
  // A frame not presented leaves the surface ahead of the screen.
  h->keptWidth = present ? cw : -1;
  h->keptHeight = present ? ch : -1;
  if (present) {
    h->resendFrame = 0;
    SDL_RenderPresent(h->renderer);
    CountPresent(h);
    if (h->repaintAgain) {
      h->repaintAgain = 0;
      vxHost_Render(h, true);
    }
  }
}

namespace {
// The time tests set, or -1 for SDL's clock. Read on the UI thread only.
int64_t g_testClock = -1;
}  // namespace

uint64_t vxHost_Ticks() {
  const uint64_t t = g_testClock >= 0 ? static_cast<uint64_t>(g_testClock) : SDL_GetTicks();
  return t ? t : 1;  // 0 stands for "never" in the records that keep times
}

void vxHost_SetClockForTests(int64_t ms) { g_testClock = ms < 0 ? -1 : ms; }

uint32_t vxWidget_SetTimer(VX_WIDGET* node, int32_t id, int32_t intervalMs) {
  if (!node) return 0;
  vxWidget_KillTimer(node, id);
  if (EnsureTimerEventType() == 0) return 0;
  for (uint32_t i = 0; i < kWidgetTimerSlots; ++i) {
    TimerSlot& s = g_slots[i];
    if (s.active) continue;
    s.node = node;
    s.id = id;
    s.active = 1;
    const Uint32 interval = intervalMs < 2 ? 1u : static_cast<Uint32>(intervalMs);
    void* data = PackTimer(i, s.generation.load());
    s.sdlId = g_addTimer ? g_addTimer(interval, WidgetTimerTick, data)
                         : SDL_AddTimer(interval, WidgetTimerTick, data);
    if (s.sdlId == 0) {
      // SDL refused: the slot must not stay taken by a timer that never ticks.
      StopSlot(s, nullptr);
      return 0;
    }
    return s.sdlId;
  }
  return 0;
}

bool vxWidget_KillTimer(VX_WIDGET* node, int32_t id) {
  if (!node) return false;
  bool removed = false;
  for (TimerSlot& s : g_slots)
    if (s.active && s.node == node && s.id == id) StopSlot(s, &removed);
  return removed;
}

bool vxWidget_HasTimer(VX_WIDGET* node, int32_t id) {
  if (!node) return false;
  for (const TimerSlot& s : g_slots)
    if (s.active && s.node == node && s.id == id) return true;
  return false;
}

uint32_t vxHost_TimerEventType() { return g_timerType.load(); }
