// Shared set-up of the dialog tests: the toolkit started offscreen with the
// embedded fonts, an owner form for the dialogs, and helpers that feed real
// SDL events to a widget of any window (clicks at its centre, keys, typed
// text, the close box) and save screenshots under the build folder.
#pragma once

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/support/sdl_events.h"
#include "vxControls/vxApp/vxApp.h"
#include "vxControls/vxAssets/vxAssets.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxHost/vxScreenshot.h"
#include "vxControls/vxTextBox/vxTextBox.h"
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

  static void Push(SDL_Event e) { sdltest::Push(e); }

  // The events of a click at the widget's centre, queued but not dispatched.
  static void QueueClick(VX_WIDGET* w, int clicks = 1) {
    ASSERT_NE(w, nullptr);
    VXRECT r{};
    vxWidget_WindowRect(w, &r);
    uint32_t win = 0;
    float x = 0, y = 0;
    vxHost_ToWindowPoint(w->host, (r.left + r.right) / 2.0f, (r.top + r.bottom) / 2.0f, &win, &x, &y);
    Push(sdltest::MotionEvent(win, x, y));
    for (bool down : {true, false})
      Push(sdltest::ButtonEvent(win, down, SDL_BUTTON_LEFT, x, y, static_cast<uint8_t>(clicks)));
  }
  static void Click(VX_WIDGET* w) {
    QueueClick(w);
    Pump();
  }
  static void QueueKey(VX_HOST* h, SDL_Keycode key, SDL_Keymod mod = SDL_KMOD_NONE) {
    for (bool down : {true, false}) Push(sdltest::KeyEvent(h->windowId, down, key, mod));
  }
  static void Key(VX_HOST* h, SDL_Keycode key, SDL_Keymod mod = SDL_KMOD_NONE) {
    QueueKey(h, key, mod);
    Pump();
  }
  // Typed text goes to the focused widget of the window. The text must
  // outlive the dispatch: pass literals.
  static void Type(VX_HOST* h, const char* text) {
    Push(sdltest::TextEvent(h->windowId, text));
    Pump();
  }
  static void QueueClose(VX_HOST* h) {
    SDL_Event e{};
    e.type = SDL_EVENT_WINDOW_CLOSE_REQUESTED;
    e.window.windowID = h->windowId;
    Push(e);
  }
  static void Focus(VX_WIDGET* w) { vxHost_SetFocus(w->host, w); }
  // The focus brought back into a box the way a keyboard user does: the
  // caret left at the end of its text, the focus moved to the neighbour and
  // back with Tab (with Shift+Tab when `back`), so only the arrival decides
  // what the next typed text does.
  static void TabInto(VX_WIDGET* box, bool back = false) {
    VX_HOST* h = box->host;
    Focus(box);
    Key(h, SDLK_END);
    Key(h, SDLK_TAB, back ? SDL_KMOD_NONE : SDL_KMOD_LSHIFT);
    ASSERT_NE(vxHost_Focus(h), box);
    Key(h, SDLK_TAB, back ? SDL_KMOD_LSHIFT : SDL_KMOD_NONE);
    ASSERT_EQ(vxHost_Focus(h), box);
  }
  // A click into a box places the caret and selects nothing.
  static void ExpectClickPlacesTheCaret(VX_WIDGET* box) {
    Click(box);
    ASSERT_EQ(vxHost_Focus(box->host), box);
    int32_t start = -1, end = -2;
    vxTextBox_GetSel(box, &start, &end);
    EXPECT_EQ(start, end) << "a click selected text";
  }

  static void Shot(VX_HOST* h, const std::string& name) {
    vxHost_Render(h, false);
    sdltest::SaveShot(h, name);
  }

  VX_FORM* owner = nullptr;
};

}  // namespace dlgtest
