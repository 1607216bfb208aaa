/*
 * Turns finger input into mouse presses, wheel steps and right clicks, and routes the events of
 * one real window to the hosts drawn inside it. The functions are handed over as a hook table. The
 * touch filter holds back the mouse events SDL makes from touches and queues its own, while
 * one-shot timers post a private event back to the same filter, so gesture state changes only
 * while the filter runs. Translation picks a target host and shifts positions into its
 * coordinates; the text input area makes the reverse trip. Searches for a target run from the end
 * of the host list, so later hosts win.
 */
#include "vxControls/vxHost/vxVirtual.h"

#include <SDL3/SDL.h>

#include <cmath>
#include <cstdlib>

#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxHost/vxHostInternal.h"

namespace {

constexpr int32_t kLongPress = 1, kFlingStep = 2, kDeferredPress = 3;
constexpr float kFarAway = -100000.0f;

// State of the one finger being followed; other fingers are ignored until phase is back to 0.
// pendingPress holds a left press SDL made from the touch, and pressSent says it was passed on, so
// a release is owed. Positions are in window units, velocities in window units per millisecond.
struct Touch {
  int32_t phase = 0;  // 0 idle, 1 pressed, 2 scrolling, 3 long-pressed
  SDL_FingerID finger = 0;
  SDL_WindowID window = 0;
  float startX = 0, startY = 0, lastX = 0, lastY = 0;
  float velocityX = 0, velocityY = 0;
  uint64_t lastTime = 0;
  float flingX = 0, flingY = 0;
  int32_t serial = 0;
  bool pendingPress = false;
  SDL_WindowID pressWindow = 0;
  float pressX = 0, pressY = 0;
  bool pressSent = false;
};

Touch g_touch;
uint32_t g_touchEvent = 0;
VX_HOST* g_pointerHost = nullptr;

int32_t RoundEven(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

// Looks h up by address before reading it, so a host that has left the list gives false without
// being dereferenced.
bool Open(VX_HOST* h) {
  for (VX_HOST* x : vxhost::Hosts())
    if (x == h) return !h->closed;
  return false;
}

SDL_Window* WindowOf(VX_HOST* h) {
  if (!h) return nullptr;
  return h->inWindow ? (h->realHost ? h->realHost->window : nullptr) : h->window;
}

// SDL calls this on its timer thread, so it leaves the gesture state alone and just queues an
// event for TouchFilter.
uint32_t TouchTimer(void* data, SDL_TimerID, Uint32) {
  SDL_Event e{};
  e.type = g_touchEvent;
  const intptr_t packed = reinterpret_cast<intptr_t>(data);
  e.user.code = static_cast<Sint32>(packed >> 16);
  e.user.data1 = reinterpret_cast<void*>(packed & 0xFFFF);
  SDL_PushEvent(&e);
  return 0;  // one-shot
}

void StartTimer(uint32_t ms, int32_t action) {
  // Action 3 with serial 5 packs to 0x30005, which TouchTimer splits into code 3 and data1 5.
  const intptr_t packed = (static_cast<intptr_t>(action) << 16) | (g_touch.serial & 0xFFFF);
  SDL_AddTimer(ms, TouchTimer, reinterpret_cast<void*>(packed));
}

void PushButton(SDL_EventType type, uint8_t button, SDL_WindowID window, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.button.windowID = window;
  e.button.which = 0;
  e.button.button = button;
  e.button.down = type == SDL_EVENT_MOUSE_BUTTON_DOWN;
  e.button.clicks = 1;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

void PushWheel(float dx, float dy) {
  SDL_Event e{};
  e.type = SDL_EVENT_MOUSE_WHEEL;
  e.wheel.windowID = g_touch.window;
  e.wheel.which = 0;
  e.wheel.x = dx;
  e.wheel.y = dy;
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  e.wheel.mouse_x = g_touch.startX;
  e.wheel.mouse_y = g_touch.startY;
  SDL_PushEvent(&e);
}

void SendPendingPress() {
  if (!g_touch.pendingPress || g_touch.pressSent) return;
  g_touch.pressSent = true;
  PushButton(SDL_EVENT_MOUSE_BUTTON_DOWN, SDL_BUTTON_LEFT, g_touch.pressWindow, g_touch.pressX, g_touch.pressY);
}

// Ends a press that became a scroll or long press: the release lands far outside the pressed
// widget, not on it.
void CancelSentPress() { PushButton(SDL_EVENT_MOUSE_BUTTON_UP, SDL_BUTTON_LEFT, g_touch.window, kFarAway, kFarAway); }

// Design units in window units for the host of the touch window.
float UnitsOfTouchWindow(float units) {
  // With scale 3 and density 2, 8 design units become 12 window units. Without a usable host the
  // value is returned unchanged.
  VX_HOST* h = vxHost_FromWindowId(g_touch.window);
  if (!h || h->density <= 0) return units;
  return h->scale / h->density * units;
}

bool FingerPosition(const SDL_TouchFingerEvent& f, float* x, float* y) {
  SDL_Window* w = SDL_GetWindowFromID(f.windowID);
  if (!w) return false;
  int ww = 0, wh = 0;
  SDL_GetWindowSize(w, &ww, &wh);
  *x = static_cast<float>(ww) * f.x;
  *y = static_cast<float>(wh) * f.y;
  return true;
}

bool TouchFilter(SDL_Event* e) {
  if (g_touchEvent == 0) g_touchEvent = SDL_RegisterEvents(1);
  Touch& t = g_touch;
  switch (e->type) {
    case SDL_EVENT_MOUSE_BUTTON_DOWN:
      // Events queued by PushButton carry which 0, so they pass here and are not held back a
      // second time.
      if (e->button.which != SDL_TOUCH_MOUSEID) return false;
      t.pendingPress = true;
      t.pressSent = false;
      t.pressWindow = e->button.windowID;
      t.pressX = e->button.x;
      t.pressY = e->button.y;
      return true;
    case SDL_EVENT_MOUSE_BUTTON_UP:
      if (e->button.which != SDL_TOUCH_MOUSEID) return false;
      if (t.phase == 2 || t.phase == 3) return true;
      if (t.pressSent) return false;
      if (!t.pendingPress) return true;
      // A tap shorter than the 120 ms delay: the press has not gone out yet, so press and release
      // are queued together, in that order. This needs the release to come before FINGER_UP, which
      // clears pendingPress.
      SendPendingPress();
      PushButton(SDL_EVENT_MOUSE_BUTTON_UP, SDL_BUTTON_LEFT, e->button.windowID, e->button.x, e->button.y);
      return true;
    case SDL_EVENT_MOUSE_MOTION:
      if (e->motion.which != SDL_TOUCH_MOUSEID) return false;
      return !(t.pressSent && (t.phase == 0 || t.phase == 1));
    case SDL_EVENT_FINGER_DOWN: {
      float x, y;
      if (t.phase != 0 || !FingerPosition(e->tfinger, &x, &y)) return true;
      t.finger = e->tfinger.fingerID;
      t.window = e->tfinger.windowID;
      t.startX = t.lastX = x;
      t.startY = t.lastY = y;
      t.velocityX = t.velocityY = 0;
      t.lastTime = SDL_GetTicks();
      t.flingX = t.flingY = 0;
      t.phase = 1;
      // Makes timers of earlier touches stale, which also stops a running fling. It must come
      // before StartTimer, which packs the current serial.
      ++t.serial;
      StartTimer(120, kDeferredPress);
      StartTimer(500, kLongPress);
      return true;
    }
    case SDL_EVENT_FINGER_MOTION: {
      float x, y;
      if (e->tfinger.fingerID != t.finger || t.phase < 1 || t.phase > 3 || !FingerPosition(e->tfinger, &x, &y)) {
        return true;
      }
      if (t.phase == 1) {
        const float threshold = UnitsOfTouchWindow(8);
        if (std::fabs(x - t.startX) > threshold || std::fabs(y - t.startY) > threshold) {
          t.phase = 2;
          if (t.pressSent) CancelSentPress();
        }
      }
      if (t.phase == 2) {
        const float step = UnitsOfTouchWindow(60);
        const float dx = x - t.lastX, dy = y - t.lastY;
        // A finger moving 30 units down with a step of 60 gives a wheel y of 0.5. lastX and lastY
        // also follow the finger in phase 1, so crossing the threshold causes no jump.
        if (dx != 0 || dy != 0) PushWheel(-dx / step, dy / step);
        const uint64_t now = SDL_GetTicks();
        // At least 1 ms, so two motions within one tick do not divide by zero.
        const float dt = now > t.lastTime ? static_cast<float>(now - t.lastTime) : 1.0f;
        t.velocityX = 0.6f * t.velocityX + 0.4f * (dx / dt);
        t.velocityY = 0.6f * t.velocityY + 0.4f * (dy / dt);
        t.lastTime = now;
      }
      t.lastX = x;
      t.lastY = y;
      return true;
    }
    case SDL_EVENT_FINGER_UP:
    case SDL_EVENT_FINGER_CANCELED: {
      if (e->tfinger.fingerID != t.finger || t.phase < 1 || t.phase > 3) return true;
      // A finger that rested for 100 ms or more before lifting starts no fling, however fast it
      // moved earlier.
      if (t.phase == 2 && std::fabs(t.velocityX) + std::fabs(t.velocityY) > 0.3f &&
          SDL_GetTicks() - t.lastTime <= 99) {
        t.flingX = t.velocityX;
        t.flingY = t.velocityY;
        ++t.serial;
        StartTimer(16, kFlingStep);
      }
      t.phase = 0;
      t.pendingPress = false;
      t.pressSent = false;
      SDL_Event leave{};
      leave.type = SDL_EVENT_WINDOW_MOUSE_LEAVE;
      leave.window.windowID = t.window;
      SDL_PushEvent(&leave);
      return true;
    }
    default:
      break;
  }
  if (g_touchEvent == 0 || e->type != g_touchEvent) return false;
  // Both sides are cut to 16 bits, so the comparison still holds once serial exceeds 65535.
  if (reinterpret_cast<intptr_t>(e->user.data1) != (t.serial & 0xFFFF)) return true;  // stale
  switch (e->user.code) {
    case kLongPress:
      // Lifting without a fling leaves serial as it was, so this timer can still arrive; the phase
      // check drops it.
      if (t.phase != 1) break;
      t.phase = 3;
      if (t.pressSent) CancelSentPress();
      PushButton(SDL_EVENT_MOUSE_BUTTON_DOWN, SDL_BUTTON_RIGHT, t.window, t.lastX, t.lastY);
      PushButton(SDL_EVENT_MOUSE_BUTTON_UP, SDL_BUTTON_RIGHT, t.window, t.lastX, t.lastY);
      break;
    case kFlingStep: {
      t.flingX *= 0.95f;
      t.flingY *= 0.95f;
      const float step = UnitsOfTouchWindow(60);
      // A fling of 1.0 drops to 0.95 and moves 15.2 units in this 16 ms step. The chain ends by
      // not starting another timer once a step would move 0.5 units or less.
      if ((std::fabs(t.flingX) + std::fabs(t.flingY)) * 16 > 0.5f) {
        PushWheel(-t.flingX * 16 / step, t.flingY * 16 / step);
        StartTimer(16, kFlingStep);
      }
      break;
    }
    case kDeferredPress:
      if (t.phase == 1) SendPendingPress();
      break;
    default:
      break;
  }
  return true;
}

bool IsWindowKind(const VX_HOST* h) { return h->kind == VX_HOST_MAIN || h->kind == VX_HOST_DIALOG; }

bool KeyFirst(VX_HOST* target, SDL_Event* e) {
  if (e->type != SDL_EVENT_KEY_DOWN && e->type != SDL_EVENT_KEY_UP) return false;
  if (e->key.key != SDLK_AC_BACK) return false;
  if (e->type == SDL_EVENT_KEY_UP) return true;
  // While the screen keyboard is up, the back key closes no host, but it still counts as handled.
  if (!e->key.repeat && !SDL_ScreenKeyboardShown(WindowOf(target))) vxHost_CloseTop(target);
  return true;
}

void AfterRoute(VX_HOST* target, SDL_Event* e) {
  if (e->type == SDL_EVENT_WINDOW_FOCUS_GAINED ||
      (e->type == SDL_EVENT_MOUSE_BUTTON_UP && e->button.button == SDL_BUTTON_LEFT)) {
    vxHost_ShowScreenKeyboard(target);
  }
  // An in-window host has no window of its own, so the layout and hover work below is for real
  // hosts.
  if (target->inWindow) return;
  switch (e->type) {
    case SDL_EVENT_WINDOW_RESIZED:
    case SDL_EVENT_WINDOW_PIXEL_SIZE_CHANGED:
      vxHost_LayoutInWindowHosts(target);
      break;
    case SDL_EVENT_WINDOW_SAFE_AREA_CHANGED:
      vxHost_UpdateLayout(target);
      if (target->onResize) target->onResize(target);
      vxHost_Invalidate(target);
      vxHost_LayoutInWindowHosts(target);
      break;
    case SDL_EVENT_WINDOW_MOUSE_LEAVE:
      vxhost::ClearCarriedHover(target);
      break;
    default:
      break;
  }
}

void HostFreed(VX_HOST* h) {
  if (g_pointerHost == h) g_pointerHost = nullptr;
}

VX_HOST* Translate(VX_HOST* real, const SDL_Event* e, SDL_Event* copy) { return vxHost_TranslateEvent(real, e, copy); }

// The position fields of a pointer event, or null for other events.
bool PointerFields(SDL_Event* e, float** x, float** y) {
  switch (e->type) {
    case SDL_EVENT_MOUSE_MOTION:
      *x = &e->motion.x;
      *y = &e->motion.y;
      return true;
    case SDL_EVENT_MOUSE_BUTTON_DOWN:
    case SDL_EVENT_MOUSE_BUTTON_UP:
      *x = &e->button.x;
      *y = &e->button.y;
      return true;
    case SDL_EVENT_DROP_COMPLETE:
      *x = &e->drop.x;
      *y = &e->drop.y;
      return true;
    case SDL_EVENT_MOUSE_WHEEL:
      *x = &e->wheel.mouse_x;
      *y = &e->wheel.mouse_y;
      return true;
    default:
      return false;
  }
}

}  // namespace

void vxVirtual_InitModule() {
  static bool done = false;
  if (done) return;
  done = true;
  // Static, so the table stays valid after this call returns.
  static const VX_INWINDOW_HOOKS hooks = {TouchFilter, Translate, KeyFirst, AfterRoute, HostFreed,
                                          vxHost_SetTextInputArea};
  vxHost_SetInWindowHooks(&hooks);
}

VX_HOST* vxHost_TranslateEvent(VX_HOST* real, const SDL_Event* event, SDL_Event* copy) {
  if (!event || !copy) return real;
  *copy = *event;
  if (!real) return nullptr;
  auto& hosts = vxhost::Hosts();
  const uint32_t t = copy->type;
  if (t == SDL_EVENT_KEY_DOWN || t == SDL_EVENT_KEY_UP || t == SDL_EVENT_TEXT_INPUT || t == SDL_EVENT_TEXT_EDITING) {
    // Keys ignore the pointer position: they go to the last carried main or dialog host, and
    // popups are passed over.
    for (size_t i = hosts.size(); i-- > 0;) {
      VX_HOST* h = hosts[i];
      if (vxhost::Carried(h, real) && IsWindowKind(h)) return h;
    }
    return real;
  }
  float *fx = nullptr, *fy = nullptr;
  if (!PointerFields(copy, &fx, &fy)) return real;
  const float density = real->density > 0 ? real->density : 1.0f;
  // Window units become client pixels: x 100 at density 2 with an inset of 20 gives 180.
  const float px = *fx * density - static_cast<float>(real->safeInsetX);
  const float py = *fy * density - static_cast<float>(real->safeInsetY);
  VX_HOST* target = nullptr;
  // Capture beats position, and the real host's capture beats that of a carried one, so a drag
  // stays with its host when the pointer leaves it.
  if (real->capture) target = real;
  if (!target) {
    for (size_t i = hosts.size(); i-- > 0 && !target;) {
      VX_HOST* h = hosts[i];
      if (vxhost::Carried(h, real) && h->capture) target = h;
    }
  }
  if (!target) {
    for (size_t i = hosts.size(); i-- > 0 && !target;) {
      VX_HOST* h = hosts[i];
      if (!h->inWindow || h->realHost != real || !h->shown || h->closed || h->kind == VX_HOST_TOOLTIP) continue;
      const bool inside = static_cast<float>(h->x) <= px && px < static_cast<float>(h->x + h->width) &&
                          static_cast<float>(h->y) <= py && py < static_cast<float>(h->y + h->height);
      // A main or dialog host takes the pointer even outside its rectangle, which keeps input from
      // the hosts below it. A popup takes it only inside.
      if (inside || IsWindowKind(h)) target = h;
    }
  }
  if (!target) target = real;
  // The offset is in window units, like the event. Continuing the example, a target at x 50 gives
  // 10 + 25 = 35, so 100 becomes 65, which is pixel 130 in the target.
  float ox = static_cast<float>(real->safeInsetX) / density, oy = static_cast<float>(real->safeInsetY) / density;
  if (target->inWindow) {
    ox += static_cast<float>(target->x) / density;
    oy += static_cast<float>(target->y) / density;
  }
  if (ox != 0 || oy != 0) {
    *fx -= ox;
    *fy -= oy;
  }
  // The host the pointer left may get no further motion event, so its hover is cleared here. A
  // host with capture keeps it.
  if (g_pointerHost && g_pointerHost != target && Open(g_pointerHost) && !g_pointerHost->capture) {
    vxHost_SetHover(g_pointerHost, nullptr);
  }
  g_pointerHost = target;
  return target;
}

void vxHost_CloseTop(VX_HOST* host) {
  auto& hosts = vxhost::Hosts();
  for (size_t i = hosts.size(); i-- > 0;) {
    VX_HOST* h = hosts[i];
    // Popups go first, one per call, and are closed directly; windows below get a close request as
    // an event instead.
    if (h->kind == VX_HOST_POPUP && !h->closed && !h->hidden) {
      vxHost_Close(h);
      return;
    }
  }
  VX_HOST* win = nullptr;
  for (size_t i = hosts.size(); i-- > 0 && !win;) {
    VX_HOST* h = hosts[i];
    if (h->inWindow && h->shown && !h->closed && IsWindowKind(h)) win = h;
  }
  if (!win) win = host;
  if (!win) return;
  SDL_Event e{};
  e.type = SDL_EVENT_WINDOW_CLOSE_REQUESTED;
  e.window.windowID = vxHost_WindowId(win);
  ++vxhost::DepthRef();
  vxHost_RouteEvent(win, &e);
  --vxhost::DepthRef();
}

void vxHost_ShowScreenKeyboard(VX_HOST* host) {
  if (!host || !host->textInputOn) return;
  VX_WIDGET* f = host->focus;
  SDL_Window* w = WindowOf(host);
  if (!f || !f->acceptsText || !w || !SDL_HasScreenKeyboardSupport() || SDL_ScreenKeyboardShown(w)) return;
  vxHost_SetTextInputArea(host, f, 0);
  // Text input is already on while the keyboard is hidden, so it is stopped and started again to
  // bring the keyboard back.
  SDL_StopTextInput(w);
  vxhost::StartTextInput(host, f->inputKind);
}

void vxHost_SetTextInputArea(VX_HOST* host, VX_WIDGET* node, int32_t cursorOffset) {
  if (!host || !node) return;
  SDL_Window* w = WindowOf(host);
  if (!w) return;
  VXRECT r;
  vxWidget_WindowRect(node, &r);
  int32_t ox = host->safeInsetX, oy = host->safeInsetY;
  if (host->inWindow && host->realHost) {
    ox = host->realHost->safeInsetX + host->x;
    oy = host->realHost->safeInsetY + host->y;
  }
  // Undoes the shift made in vxHost_TranslateEvent: left 130 in a host at x 50 with inset 20 and
  // density 2 gives 200 / 2 = 100 window units.
  const double d = host->density > 0 ? host->density : 1.0;
  SDL_Rect area{RoundEven((r.left + ox) / d), RoundEven((r.top + oy) / d), RoundEven((r.right - r.left) / d),
                RoundEven((r.bottom - r.top) / d)};
  SDL_SetTextInputArea(w, &area, RoundEven(cursorOffset / d));
}
