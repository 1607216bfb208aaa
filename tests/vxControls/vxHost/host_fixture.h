// Shared set-up of the host tests: SDL in the offscreen driver, hosts made
// and freed per test, a recording handler and helpers that feed real SDL
// events through the queue.
#pragma once

#include <SDL3/SDL.h>
#include <SDL3_ttf/SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/sdl_events.h"
#include "vxControls/vxHost/vxHost.h"

namespace hosttest {

// What a recording node saw, in order.
struct Seen {
  VX_WIDGET* node;
  int32_t kind;
  float x, y;
  int32_t clicks;
  int32_t key;
  uint8_t flag;
  VX_WIDGET* other;
  std::string text;
  int32_t number;
  int32_t timerId;
};

// Every recording node logs here; a node's state may hold a "handled" mask.
inline std::vector<Seen>& Log() {
  static std::vector<Seen> log;
  return log;
}

// Node state: kinds the node reports as handled (bit per kind).
struct Rec {
  uint64_t handles = 0;
  bool (*extra)(VX_WIDGET*, VX_EVENT*) = nullptr;  // called after logging
};

// Paint events are logged only while this is set.
inline bool& LogPaint() {
  static bool on = false;
  return on;
}

// Set while a test's hosts are freed: the Rec records on the test's stack are gone.
inline bool& TearingDown() {
  static bool on = false;
  return on;
}

inline bool Record(VX_WIDGET* n, VX_EVENT* e) {
  if (TearingDown()) return false;
  if (e->kind == VX_EV_PAINT && !LogPaint()) return false;
  Seen s{n, e->kind, e->x, e->y, e->clicks, e->key, e->flag, e->other, e->text ? e->text : "", e->number,
         e->timerId};
  Log().push_back(s);
  Rec* r = static_cast<Rec*>(n->state);
  bool handled = r && (r->handles >> e->kind & 1u);
  if (r && r->extra) handled = r->extra(n, e) || handled;
  return handled;
}

inline uint64_t Bit(int32_t kind) { return uint64_t{1} << kind; }

// Kinds received by a node, in order (optionally only some kinds).
inline std::vector<int32_t> KindsOf(VX_WIDGET* n, std::vector<int32_t> only = {}) {
  std::vector<int32_t> out;
  for (const Seen& s : Log())
    if (s.node == n && (only.empty() || std::find(only.begin(), only.end(), s.kind) != only.end()))
      out.push_back(s.kind);
  return out;
}

// The nodes that received one kind, in order.
inline std::vector<VX_WIDGET*> NodesOf(int32_t kind) {
  std::vector<VX_WIDGET*> out;
  for (const Seen& s : Log())
    if (s.kind == kind) out.push_back(s.node);
  return out;
}

class HostTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(SDL_Init(SDL_INIT_VIDEO)) << SDL_GetError();
    ASSERT_TRUE(TTF_Init()) << SDL_GetError();
  }
  void SetUp() override {
    Log().clear();
    LogPaint() = false;
    Drain();
  }
  void TearDown() override {
    TearingDown() = true;
    while (vxHost_Count() > 0) vxHost_Destroy(vxHost_At(vxHost_Count() - 1));
    Drain();
    Log().clear();
    TearingDown() = false;
  }

  // Drops whatever is queued (window events of earlier tests).
  static void Drain() {
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_EVENT_FIRST, SDL_EVENT_LAST);
  }

  // A shown main window with a client area of w x h pixels at scale 1.
  VX_HOST* MakeHost(int32_t w = 400, int32_t h = 300) {
    VX_HOST* host = vxHost_Create(u"test", w, h, u"", 1.0f);
    EXPECT_NE(host, nullptr) << SDL_GetError();
    vxHost_Show(host);
    vxHost_PumpEvents(host);
    return host;
  }

  // A popup-kind host owned by `owner`. The offscreen driver makes no popup
  // windows, so this is a dialog window given the popup kind, which is all
  // the routing looks at.
  VX_HOST* MakePopup(VX_HOST* owner, int32_t kind = VX_HOST_POPUP) {
    VX_HOST* p = vxHost_CreateDialog(owner, u"popup", 100, 80, true);
    EXPECT_NE(p, nullptr) << SDL_GetError();
    p->kind = kind;
    vxHost_Show(p);
    vxHost_PumpEvents(owner);
    return p;
  }

  // A recording node with bounds in its parent.
  VX_WIDGET* Node(VX_WIDGET* parent, int32_t x, int32_t y, int32_t w, int32_t h, Rec* rec = nullptr,
                  int32_t id = 0) {
    VX_WIDGET* n = vxWidget_Create(parent, id, Record, rec);
    vxWidget_SetBounds(n, x, y, w, h);
    return n;
  }

  static void Push(SDL_Event e) { sdltest::Push(e); }

  static SDL_Event Motion(VX_HOST* h, float x, float y) { return sdltest::MotionEvent(h->windowId, x, y); }
  static SDL_Event Button(VX_HOST* h, bool down, uint8_t button, float x, float y, uint8_t clicks = 1) {
    return sdltest::ButtonEvent(h->windowId, down, button, x, y, clicks);
  }
  static SDL_Event Key(VX_HOST* h, bool down, SDL_Keycode key, SDL_Keymod mod = SDL_KMOD_NONE) {
    return sdltest::KeyEvent(h->windowId, down, key, mod);
  }
  static SDL_Event Wheel(VX_HOST* h, float x, float y, float dy) {
    SDL_Event e{};
    e.type = SDL_EVENT_MOUSE_WHEEL;
    e.wheel.windowID = h->windowId;
    e.wheel.mouse_x = x;
    e.wheel.mouse_y = y;
    e.wheel.y = dy;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    return e;
  }
  static SDL_Event Window(VX_HOST* h, SDL_EventType type) {
    SDL_Event e{};
    e.type = type;
    e.window.windowID = h->windowId;
    return e;
  }

  // Pushes one event and dispatches the queue.
  static void Send(VX_HOST* h, SDL_Event e) {
    Push(e);
    vxHost_PumpEvents(h);
  }
  static void Click(VX_HOST* h, float x, float y, uint8_t button = SDL_BUTTON_LEFT) {
    Push(Button(h, true, button, x, y));
    Push(Button(h, false, button, x, y));
    vxHost_PumpEvents(h);
  }
  static void Press(VX_HOST* h, SDL_Keycode key, SDL_Keymod mod = SDL_KMOD_NONE) {
    Push(Key(h, true, key, mod));
    Push(Key(h, false, key, mod));
    vxHost_PumpEvents(h);
  }
  // Pumps until the predicate holds or the time runs out.
  template <class F>
  static bool PumpUntil(VX_HOST* h, F done, int ms = 2000) {
    const Uint64 end = SDL_GetTicks() + static_cast<Uint64>(ms);
    while (!done()) {
      if (SDL_GetTicks() > end) return false;
      vxHost_PumpEvents(h);
      SDL_Delay(1);
    }
    return true;
  }
};

}  // namespace hosttest
