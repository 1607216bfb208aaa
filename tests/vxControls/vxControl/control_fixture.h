// Shared set-up of the control tests: SDL in the offscreen driver with the
// embedded fonts registered, a shown window with the interface font, helpers
// that feed real SDL events through the queue, pixel reads and screenshots.
#pragma once

#include <SDL3/SDL.h>
#include <SDL3_ttf/SDL_ttf.h>
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "tests/support/sdl_events.h"
#include "vxControls/vxAssets/vxAssets.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxHost/vxResource.h"
#include "vxControls/vxHost/vxScreenshot.h"
#include "vxControls/vxTheme/vxTheme.h"

namespace ctltest {

class ControlTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(SDL_Init(SDL_INIT_VIDEO)) << SDL_GetError();
    ASSERT_TRUE(TTF_WasInit() || TTF_Init()) << SDL_GetError();
    static bool registered = false;
    if (!registered) {
      RegisterAssets();
      registered = true;
    }
  }
  void SetUp() override {
    Drain();
    const VXTHEME_COLORS dark = vxTheme_Dark();
    vxTheme_SetCurrent(&dark);
  }
  void TearDown() override {
    while (vxHost_Count() > 0) vxHost_Destroy(vxHost_At(vxHost_Count() - 1));
    Drain();
  }

  // Popups are in-window hosts here: the offscreen driver makes no popup
  // windows. The mode is read once per process, and ctest runs every case in
  // a process of its own; a whole-binary run that started in the other mode
  // skips these cases.
  static bool UseInWindowPopups() {
    SDL_SetEnvironmentVariable(SDL_GetEnvironment(), "VX_VIRTUAL", "1", true);
    return vxHost_IsVirtual();
  }

  static void Drain() {
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_EVENT_FIRST, SDL_EVENT_LAST);
  }

  VX_HOST* MakeHost(int32_t w = 400, int32_t h = 300) {
    VX_HOST* host = vxHost_Create(u"test", w, h, u"mem:Inter-Regular.ttf", 1.0f);
    EXPECT_NE(host, nullptr) << SDL_GetError();
    if (!host) return nullptr;
    EXPECT_NE(host->defaultFont, nullptr);
    vxHost_Show(host);
    vxHost_PumpEvents(host);
    return host;
  }

  static void Push(SDL_Event e) { sdltest::Push(e); }

  static SDL_Event Motion(VX_HOST* h, float x, float y) { return sdltest::MotionEvent(h->windowId, x, y); }
  static SDL_Event Button(VX_HOST* h, bool down, uint8_t button, float x, float y) {
    return sdltest::ButtonEvent(h->windowId, down, button, x, y);
  }
  static SDL_Event Key(VX_HOST* h, bool down, SDL_Keycode key, bool repeat = false,
                       SDL_Keymod mod = SDL_KMOD_NONE) {
    return sdltest::KeyEvent(h->windowId, down, key, mod, repeat);
  }
  // Pushes one event and dispatches the queue.
  static void Send(VX_HOST* h, SDL_Event e) {
    Push(e);
    vxHost_PumpEvents(h);
  }
  static void MoveTo(VX_HOST* h, float x, float y) { Send(h, Motion(h, x, y)); }
  static void Down(VX_HOST* h, float x, float y, uint8_t b = SDL_BUTTON_LEFT) {
    Send(h, Button(h, true, b, x, y));
  }
  static void Up(VX_HOST* h, float x, float y, uint8_t b = SDL_BUTTON_LEFT) {
    Send(h, Button(h, false, b, x, y));
  }
  static void Click(VX_HOST* h, float x, float y, uint8_t b = SDL_BUTTON_LEFT) {
    Send(h, Motion(h, x, y));
    Push(Button(h, true, b, x, y));
    Push(Button(h, false, b, x, y));
    vxHost_PumpEvents(h);
  }
  // Two clicks in a row at one point, the second counted as a double click.
  static void DoubleClick(VX_HOST* h, float x, float y) {
    Send(h, Motion(h, x, y));
    for (uint8_t clicks : {1, 2}) {
      Push(sdltest::ButtonEvent(h->windowId, true, SDL_BUTTON_LEFT, x, y, clicks));
      Push(sdltest::ButtonEvent(h->windowId, false, SDL_BUTTON_LEFT, x, y, clicks));
    }
    vxHost_PumpEvents(h);
  }
  static void Press(VX_HOST* h, SDL_Keycode key, SDL_Keymod mod = SDL_KMOD_NONE) {
    Push(Key(h, true, key, false, mod));
    Push(Key(h, false, key, false, mod));
    vxHost_PumpEvents(h);
  }
  // Keys pressed one after another, written as text: a digit or a
  // lower-case letter is its own key; '>' Right, '<' Left, '^' Up, 'v'
  // Down, '[' PageUp, ']' PageDown, 'H' Home, 'E' End, '\n' Return; any
  // other character is the key of that code (".", ":", " ").
  static void PressKeys(VX_HOST* h, const char* keys) {
    for (const char* k = keys; *k; ++k) {
      SDL_Keycode key = static_cast<SDL_Keycode>(static_cast<unsigned char>(*k));
      switch (*k) {
        case '>': key = SDLK_RIGHT; break;
        case '<': key = SDLK_LEFT; break;
        case '^': key = SDLK_UP; break;
        case 'v': key = SDLK_DOWN; break;
        case '[': key = SDLK_PAGEUP; break;
        case ']': key = SDLK_PAGEDOWN; break;
        case 'H': key = SDLK_HOME; break;
        case 'E': key = SDLK_END; break;
        case '\n': key = SDLK_RETURN; break;
        default: break;
      }
      Press(h, key);
    }
  }
  // Every character's key-down, text and key-up queued at once, as a quick
  // typist's keys arrive, then one dispatch. Capitals come with Shift; a
  // newline is the Return key, a tab the Tab key and a backspace the
  // Backspace key, which type no text.
  void TypeFast(VX_HOST* h, const std::string& text) {
    for (char c : text) {
      const SDL_Keycode control = c == '\n' ? SDLK_RETURN : c == '\t' ? SDLK_TAB : c == '\b' ? SDLK_BACKSPACE : 0;
      if (control) {
        Push(Key(h, true, control));
        Push(Key(h, false, control));
        continue;
      }
      typed_.push_back(std::string(1, c));
      const bool upper = c >= 'A' && c <= 'Z';
      const SDL_Keycode key = SDL_Keycode(upper ? c - 'A' + 'a' : static_cast<unsigned char>(c));
      const SDL_Keymod mod = upper ? SDL_KMOD_LSHIFT : SDL_KMOD_NONE;
      Push(Key(h, true, key, false, mod));
      Push(sdltest::TextEvent(h->windowId, typed_.back().c_str()));
      Push(Key(h, false, key, false, mod));
    }
    vxHost_PumpEvents(h);
  }
  template <class F>
  static bool PumpUntil(VX_HOST* h, F done, int ms = 3000) {
    const Uint64 end = SDL_GetTicks() + static_cast<Uint64>(ms);
    while (!done()) {
      if (SDL_GetTicks() > end) return false;
      vxHost_PumpEvents(h);
      SDL_Delay(2);
    }
    return true;
  }
  // Pumps for a while, whatever happens.
  static void PumpFor(VX_HOST* h, int ms) {
    const Uint64 end = SDL_GetTicks() + static_cast<Uint64>(ms);
    while (SDL_GetTicks() < end) {
      vxHost_PumpEvents(h);
      SDL_Delay(2);
    }
  }

  // The host's client pixels (the caller frees the surface).
  static SDL_Surface* Capture(VX_HOST* h) { return vxScreenshot_Capture(h); }
  static uint32_t PixelAt(VX_HOST* h, int32_t x, int32_t y) { return sdltest::PixelAt(h, x, y); }
  // Number of pixels in the rectangle whose colour is `argb` (alpha ignored).
  static int32_t CountColor(VX_HOST* h, const VXRECT& r, uint32_t argb) { return sdltest::CountColor(h, r, argb); }
  // Saves a screenshot under the build folder for a look by eye.
  static void Shot(VX_HOST* h, const std::string& name) { sdltest::SaveShot(h, name); }

 private:
  // The texts queued text events point at: a deque never moves them.
  std::deque<std::string> typed_;
};

}  // namespace ctltest
