// Shared set-up of the dialog tests: the toolkit started offscreen with the
// embedded fonts, an owner form for the dialogs, and helpers that feed real
// SDL events to a widget of any window (clicks at its centre, keys, typed
// text, the close box) and save screenshots under the build folder.
#pragma once

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "vxControls/vxApp/vxApp.h"
#include "vxControls/vxAssets/vxAssets.h"
#include "vxControls/vxForms/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxHost/vxScreenshot.h"
#include "vxControls/vxTheme/vxTheme.h"

namespace dlgtest {

class DialogTest : public ::testing::Test {
 public:
  void SetUp() override {
    static bool registered = false;
    if (!registered) {
      RegisterAssets();
      registered = true;
    }
    VXAPP_OPTIONS o;
    o.FontDir = u"mem:";
    o.FontMonoFile = u"JetBrainsMono-Regular.ttf";
    o.GlyphFontFile = u"QmIcons.ttf";
    o.ThemeMode = VXAPP_THEME_OWN;
    // Tests of other groups in the same process leave the toolkit running
    // with their own options.
    if (vxApp_IsStarted()) vxApp_Quit();
    ASSERT_TRUE(vxApp_Init(o)) << SDL_GetError();
    const VXTHEME_COLORS dark = vxTheme_Dark();
    vxApp_SetTheme(dark);
    owner = vxForm_Create(u"owner", 1000, 700, nullptr, 1.0f);
    ASSERT_NE(owner, nullptr);
    vxForm_Show(owner);
    Drain();
  }
  void TearDown() override {
    if (owner) vxForm_Destroy(owner);
    owner = nullptr;
    Drain();
    vxApp_Quit();
  }

  static void Drain() {
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_EVENT_FIRST, SDL_EVENT_LAST);
  }

  // Dispatches what is queued (every window).
  static void Pump() { vxApp_DoEvents(); }

  static void Push(SDL_Event e) { ASSERT_TRUE(SDL_PushEvent(&e)) << SDL_GetError(); }

  // The events of a click at the widget's centre, queued but not dispatched.
  static void QueueClick(VX_WIDGET* w, int clicks = 1) {
    ASSERT_NE(w, nullptr);
    VXRECT r{};
    vxWidget_WindowRect(w, &r);
    uint32_t win = 0;
    float x = 0, y = 0;
    vxHost_ToWindowPoint(w->host, (r.left + r.right) / 2.0f, (r.top + r.bottom) / 2.0f, &win, &x, &y);
    SDL_Event m{};
    m.type = SDL_EVENT_MOUSE_MOTION;
    m.motion.windowID = win;
    m.motion.x = x;
    m.motion.y = y;
    Push(m);
    for (bool down : {true, false}) {
      SDL_Event e{};
      e.type = down ? SDL_EVENT_MOUSE_BUTTON_DOWN : SDL_EVENT_MOUSE_BUTTON_UP;
      e.button.windowID = win;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.down = down;
      e.button.clicks = static_cast<Uint8>(clicks);
      e.button.x = x;
      e.button.y = y;
      Push(e);
    }
  }
  static void Click(VX_WIDGET* w) {
    QueueClick(w);
    Pump();
  }
  static void QueueKey(VX_HOST* h, SDL_Keycode key, SDL_Keymod mod = SDL_KMOD_NONE) {
    for (bool down : {true, false}) {
      SDL_Event e{};
      e.type = down ? SDL_EVENT_KEY_DOWN : SDL_EVENT_KEY_UP;
      e.key.windowID = h->windowId;
      e.key.key = key;
      e.key.mod = mod;
      e.key.down = down;
      Push(e);
    }
  }
  static void Key(VX_HOST* h, SDL_Keycode key, SDL_Keymod mod = SDL_KMOD_NONE) {
    QueueKey(h, key, mod);
    Pump();
  }
  // Typed text goes to the focused widget of the window. The text must
  // outlive the dispatch: pass literals.
  static void Type(VX_HOST* h, const char* text) {
    SDL_Event e{};
    e.type = SDL_EVENT_TEXT_INPUT;
    e.text.windowID = h->windowId;
    e.text.text = text;
    Push(e);
    Pump();
  }
  static void QueueClose(VX_HOST* h) {
    SDL_Event e{};
    e.type = SDL_EVENT_WINDOW_CLOSE_REQUESTED;
    e.window.windowID = h->windowId;
    Push(e);
  }
  static void Focus(VX_WIDGET* w) { vxHost_SetFocus(w->host, w); }

  static void Shot(VX_HOST* h, const std::string& name) {
    vxHost_Render(h, false);
    const std::string dir = std::string(VX_BINARY_DIR) + "/screenshots";
    SDL_CreateDirectory(dir.c_str());
    vxScreenshot_SaveHost(h, dir + "/" + name + ".png");
  }

  VX_FORM* owner = nullptr;
};

}  // namespace dlgtest
