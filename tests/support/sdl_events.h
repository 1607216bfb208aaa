// What GUI tests share: real SDL events made for a window and pushed through
// the queue, pixel reads of a host and screenshots saved for a look by eye.
// The fixtures of each test folder wrap these in their own short names.
#pragma once

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxHost/vxScreenshot.h"

namespace sdltest {

inline void Push(SDL_Event e) { ASSERT_TRUE(SDL_PushEvent(&e)) << SDL_GetError(); }

inline SDL_Event MotionEvent(uint32_t windowId, float x, float y) {
  SDL_Event e{};
  e.type = SDL_EVENT_MOUSE_MOTION;
  e.motion.windowID = windowId;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

inline SDL_Event ButtonEvent(uint32_t windowId, bool down, uint8_t button, float x, float y, uint8_t clicks = 1) {
  SDL_Event e{};
  e.type = down ? SDL_EVENT_MOUSE_BUTTON_DOWN : SDL_EVENT_MOUSE_BUTTON_UP;
  e.button.windowID = windowId;
  e.button.button = button;
  e.button.down = down;
  e.button.clicks = clicks;
  e.button.x = x;
  e.button.y = y;
  return e;
}

inline SDL_Event KeyEvent(uint32_t windowId, bool down, SDL_Keycode key, SDL_Keymod mod = SDL_KMOD_NONE,
                          bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_EVENT_KEY_DOWN : SDL_EVENT_KEY_UP;
  e.key.windowID = windowId;
  e.key.key = key;
  e.key.mod = mod;
  e.key.down = down;
  e.key.repeat = repeat;
  return e;
}

// Typed text; `text` must outlive the dispatch of the event.
inline SDL_Event TextEvent(uint32_t windowId, const char* text) {
  SDL_Event e{};
  e.type = SDL_EVENT_TEXT_INPUT;
  e.text.windowID = windowId;
  e.text.text = text;
  return e;
}

// One pixel of the host's client area (0xAARRGGBB).
inline uint32_t PixelAt(VX_HOST* h, int32_t x, int32_t y) {
  SDL_Surface* s = vxScreenshot_Capture(h);
  const uint32_t p = vxScreenshot_Pixel(s, x, y);
  SDL_DestroySurface(s);
  return p;
}

// Number of pixels in the rectangle whose colour is `argb` (alpha ignored).
inline int32_t CountColor(VX_HOST* h, const VXRECT& r, uint32_t argb) {
  SDL_Surface* s = vxScreenshot_Capture(h);
  int32_t n = 0;
  for (int32_t y = r.top; y < r.bottom; ++y)
    for (int32_t x = r.left; x < r.right; ++x)
      if ((vxScreenshot_Pixel(s, x, y) & 0xFFFFFF) == (argb & 0xFFFFFF)) ++n;
  SDL_DestroySurface(s);
  return n;
}

// Saves the host's picture as <build>/screenshots/<name>.png.
inline void SaveShot(VX_HOST* h, const std::string& name) {
  const std::string dir = std::string(VX_BINARY_DIR) + "/screenshots";
  SDL_CreateDirectory(dir.c_str());
  vxScreenshot_SaveHost(h, dir + "/" + name + ".png");
}

}  // namespace sdltest
