// Shared set-up of the panel tests: the toolkit started with its embedded
// fonts in the offscreen driver, one shown form to build a panel in, and
// helpers that feed real SDL events through the queue and read pixels.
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
#include "vxControls/vxTheme/vxTheme.h"

namespace paneltest {

class PanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAssets();
    VXAPP_OPTIONS o;
    o.FontDir = u"mem:";
    o.FontMonoFile = u"JetBrainsMono-Regular.ttf";
    o.GlyphFontFile = u"QmIcons.ttf";
    o.ThemeMode = VXAPP_THEME_OWN;
    ASSERT_TRUE(vxApp_Init(o)) << SDL_GetError();
    const VXTHEME_COLORS dark = vxTheme_Dark();
    vxTheme_SetCurrent(&dark);
    form_ = vxForm_Create(u"panel test", 640, 400, nullptr, 1.0f);
    ASSERT_NE(form_, nullptr);
    vxForm_Show(form_);
    Pump();
  }
  void TearDown() override {
    for (int32_t i = vxHost_Count() - 1; i >= 0; --i)
      if (VX_HOST* h = vxHost_At(i); h && !vxForm_FromHost(h)) vxHost_Close(h);
    vxHost_DestroyClosed();
    vxApp_Quit();
  }

  // Popups are in-window hosts: the offscreen driver makes no popup windows.
  // The mode is read once per process; ctest runs each case in its own.
  static bool UseInWindowPopups() {
    SDL_SetEnvironmentVariable(SDL_GetEnvironment(), "VX_VIRTUAL", "1", true);
    return vxHost_IsVirtual();
  }

  VX_HOST* Host() const { return vxForm_Host(form_); }
  VX_WIDGET* Client() const { return vxForm_Widget(form_); }
  void Pump() const { vxHost_PumpEvents(Host()); }

  static void Push(SDL_Event e) { sdltest::Push(e); }
  static SDL_Event Motion(VX_HOST* h, float x, float y) { return sdltest::MotionEvent(vxHost_WindowId(h), x, y); }
  static SDL_Event Button(VX_HOST* h, bool down, float x, float y, uint8_t clicks = 1) {
    return sdltest::ButtonEvent(vxHost_WindowId(h), down, SDL_BUTTON_LEFT, x, y, clicks);
  }
  static SDL_Event Key(VX_HOST* h, bool down, SDL_Keycode key, SDL_Keymod mod) {
    return sdltest::KeyEvent(vxHost_WindowId(h), down, key, mod);
  }
  static void Send(VX_HOST* h, SDL_Event e) {
    Push(e);
    vxHost_PumpEvents(h);
  }
  static void MoveTo(VX_HOST* h, float x, float y) { Send(h, Motion(h, x, y)); }
  static void Down(VX_HOST* h, float x, float y, uint8_t clicks = 1) {
    Send(h, Motion(h, x, y));
    Send(h, Button(h, true, x, y, clicks));
  }
  static void Up(VX_HOST* h, float x, float y, uint8_t clicks = 1) {
    Send(h, Motion(h, x, y));
    Send(h, Button(h, false, x, y, clicks));
  }
  static void Click(VX_HOST* h, float x, float y) {
    Down(h, x, y);
    Up(h, x, y);
  }
  static void DoubleClick(VX_HOST* h, float x, float y) {
    Click(h, x, y);
    Down(h, x, y, 2);
    Up(h, x, y, 2);
  }
  static void Press(VX_HOST* h, SDL_Keycode key, SDL_Keymod mod = SDL_KMOD_NONE) {
    SDL_SetModState(mod);
    Push(Key(h, true, key, mod));
    Push(Key(h, false, key, mod));
    vxHost_PumpEvents(h);
    SDL_SetModState(SDL_KMOD_NONE);
  }
  static void Type(VX_HOST* h, const std::string& utf8) {
    for (char c : utf8) {
      const std::string one(1, c);
      Push(sdltest::TextEvent(vxHost_WindowId(h), one.c_str()));  // read while the queue is pumped below
      vxHost_PumpEvents(h);
    }
  }
  // The node's top-left in its window's pixels.
  static VXPOINT Origin(VX_WIDGET* node) {
    VXRECT r{};
    vxWidget_WindowRect(node, &r);
    return VXPOINT{r.left, r.top};
  }
  static uint32_t PixelAt(VX_HOST* h, int32_t x, int32_t y) {
    vxHost_Render(h, false);
    return sdltest::PixelAt(h, x, y);
  }
  // Pixels of `argb` (alpha ignored) inside a window rectangle.
  static int32_t CountColor(VX_HOST* h, const VXRECT& r, uint32_t argb) {
    vxHost_Render(h, false);
    return sdltest::CountColor(h, r, argb);
  }
  static void Shot(VX_HOST* h, const std::string& name) {
    vxHost_Render(h, false);
    sdltest::SaveShot(h, name);
  }

  VX_FORM* form_ = nullptr;
};

}  // namespace paneltest
