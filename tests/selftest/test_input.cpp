/*
 * Turns simulated user actions into SDL events and reads back what the host drew. A basic action
 * takes its window id or point first, fills a zeroed event and hands it to PushAndPump, which
 * queues it and lets the host handle it at once. Because handling may close the host, pointers go
 * through Live before the toolkit uses them. PumpEventsFor runs the event loop for a time, and the
 * pixel readers share ReadArgb.
 */
#include "tests/selftest/test_input.h"

#include <SDL3/SDL.h>

#include <array>
#include <cstring>
#include <vector>

#include "base/text.h"
#include "vxControls/vxHost/vxHost.h"

namespace vx::selftest {
namespace {

// SDL keeps only the pointers of text and drop events, so their texts must
// outlive the call; each call overwrites them. Every procedure pumps before
// it returns, so no queued event still points at an overwritten text.
std::string SimTextHold;
// SimDrop queues its items before one pump, so each needs a slot of its own until then.
std::array<std::string, 16> SimDropHold;

// Holds no host pointer, so it stays usable after the host has closed.
struct WindowPoint {
  uint32_t id = 0;
  float x = 0, y = 0;
};

WindowPoint ToWindow(VX_HOST* host, float x, float y) {
  WindowPoint p;
  vxHost_ToWindowPoint(host, x, y, &p.id, &p.x, &p.y);
  return p;
}

// SDL_Event is a union: memset clears the whole of it, so fields a caller leaves out are zero.
SDL_Event Blank(uint32_t type) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = type;
  return e;
}

// A host that an earlier event closed (and the pump freed) is never handed
// on: the events then go by window id alone.
VX_HOST* Live(VX_HOST* host) { return vxHost_IsOpen(host) ? host : nullptr; }

// SDL copies the event, so a caller's local will do. The host is looked up after the push, because
// an earlier event of a sequence may have closed it.
void PushAndPump(VX_HOST* host, SDL_Event& e) {
  SDL_PushEvent(&e);
  vxHost_PumpEvents(Live(host));
}

}  // namespace

void SimMouseMove(VX_HOST* host, float x, float y) {
  const WindowPoint p = ToWindow(Live(host), x, y);
  SDL_Event e = Blank(SDL_EVENT_MOUSE_MOTION);
  e.motion.windowID = p.id;
  e.motion.x = p.x;
  e.motion.y = p.y;
  PushAndPump(host, e);
}

// Takes a converted point so that SimClick can still send a release when the press has closed the
// host.
void PushButton(VX_HOST* host, const WindowPoint& p, bool down, uint8_t button, uint8_t clicks) {
  SDL_Event e = Blank(down ? SDL_EVENT_MOUSE_BUTTON_DOWN : SDL_EVENT_MOUSE_BUTTON_UP);
  e.button.windowID = p.id;
  e.button.button = button;
  e.button.down = down;
  e.button.clicks = clicks;
  e.button.x = p.x;
  e.button.y = p.y;
  PushAndPump(host, e);
}

void SimMouseButton(VX_HOST* host, bool down, float x, float y, uint8_t button, uint8_t clicks) {
  PushButton(host, ToWindow(Live(host), x, y), down, button, clicks);
}

void SimClick(VX_HOST* host, float x, float y, uint8_t button, uint8_t clicks) {
  // The press may close the host (a menu row, a dialog's button): the release
  // goes to the same window point, taken while the host was still there.
  const WindowPoint p = ToWindow(Live(host), x, y);
  PushButton(host, p, true, button, clicks);
  PushButton(host, p, false, button, clicks);
}

// Positive dy rolls away from the user: dy = -1 is one step towards them.
void SimWheel(VX_HOST* host, float x, float y, float dx, float dy) {
  const WindowPoint p = ToWindow(Live(host), x, y);
  SDL_Event e = Blank(SDL_EVENT_MOUSE_WHEEL);
  e.wheel.windowID = p.id;
  e.wheel.x = dx;
  e.wheel.y = dy;
  e.wheel.mouse_x = p.x;
  e.wheel.mouse_y = p.y;
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  PushAndPump(host, e);
}

// Sends no characters; text goes through SimTextInput. The modifiers travel in the event alone:
// SDL's own modifier state stays as it was.
void SimKey(VX_HOST* host, uint32_t key, uint16_t mod, bool down, uint32_t scancode) {
  SDL_Event e = Blank(down ? SDL_EVENT_KEY_DOWN : SDL_EVENT_KEY_UP);
  e.key.windowID = vxHost_WindowId(Live(host));
  e.key.scancode = static_cast<SDL_Scancode>(scancode);
  e.key.key = key;
  e.key.mod = mod;
  e.key.down = down;
  PushAndPump(host, e);
}

void SimTextInput(VX_HOST* host, std::u16string_view text) {
  SimTextHold = Utf8FromUtf16(std::u16string(text));
  SDL_Event e = Blank(SDL_EVENT_TEXT_INPUT);
  e.text.windowID = vxHost_WindowId(Live(host));
  e.text.text = SimTextHold.c_str();
  PushAndPump(host, e);
}

void SimDrop(VX_HOST* host, std::string_view text, float x, float y, bool isText) {
  const WindowPoint p = ToWindow(Live(host), x, y);
  SDL_Event begin = Blank(SDL_EVENT_DROP_BEGIN);
  begin.drop.windowID = p.id;
  SDL_PushEvent(&begin);
  std::string_view rest = text;
  // For "a", line feed, "b", line feed the loop sends "a" and "b"; two line feeds in a row send an
  // empty item. Empty text sends no item, only begin and complete.
  for (size_t n = 0; n < SimDropHold.size() && !rest.empty(); ++n) {
    // Only a line feed separates items: a carriage return stays in its item.
    const size_t lf = isText ? std::string_view::npos : rest.find('\n');
    SimDropHold[n] = std::string(rest.substr(0, lf));
    rest = lf == std::string_view::npos ? std::string_view() : rest.substr(lf + 1);
    SDL_Event item = Blank(isText ? SDL_EVENT_DROP_TEXT : SDL_EVENT_DROP_FILE);
    item.drop.windowID = p.id;
    item.drop.x = p.x;
    item.drop.y = p.y;
    item.drop.data = SimDropHold[n].c_str();
    SDL_PushEvent(&item);
  }
  SDL_Event complete = Blank(SDL_EVENT_DROP_COMPLETE);
  complete.drop.windowID = p.id;
  complete.drop.x = p.x;
  complete.drop.y = p.y;
  PushAndPump(host, complete);
}

// The event's data fields stay zero, so a resize sent this way would carry a size of 0 by 0.
void SimWindowEvent(VX_HOST* host, uint32_t type) {
  SDL_Event e = Blank(type);
  e.window.windowID = vxHost_WindowId(Live(host));
  PushAndPump(host, e);
}

void PressKey(VX_HOST* host, uint32_t key, uint16_t mod, uint32_t scancode) {
  SimKey(host, key, mod, true, scancode);
  if (!vxHost_IsOpen(host)) return;
  SimKey(host, key, mod, false, scancode);
  PumpEventsFor(host, 30);
}

void SimReplaceText(VX_HOST* host, VX_WIDGET* control, std::u16string_view text) {
  if (!control) return;  // like the click helpers: never a click at the corner
  SimMouseMove(host, WidgetCenterX(control), WidgetCenterY(control));
  PumpEventsFor(host, 15);
  // The centre again: the move may have scrolled or laid out the window.
  SimClick(host, WidgetCenterX(control), WidgetCenterY(control), SDL_BUTTON_LEFT, 1);
  PumpEventsFor(host, 30);
  PressKey(host, SDLK_A, SDL_KMOD_CTRL, SDL_SCANCODE_A);
  // Ctrl+A has selected the old text, so typing replaces it; an empty text has nothing to type, so
  // Delete removes the selection.
  if (!text.empty()) SimTextInput(host, text);
  else PressKey(host, SDLK_DELETE, 0, SDL_SCANCODE_DELETE);
  PumpEventsFor(host, 40);
}

float WidgetCenterX(VX_WIDGET* widget) {
  VXRECT r{0, 0, 0, 0};
  if (widget) vxWidget_WindowRect(widget, &r);
  // Summing in 64 bits can't overflow, and the half is kept: 10 and 21 give 15.5. A null widget
  // gives 0.
  return static_cast<float>((int64_t(r.left) + int64_t(r.right)) * 0.5);
}

float WidgetCenterY(VX_WIDGET* widget) {
  VXRECT r{0, 0, 0, 0};
  if (widget) vxWidget_WindowRect(widget, &r);
  return static_cast<float>((int64_t(r.top) + int64_t(r.bottom)) * 0.5);
}

double PumpEventsFor(VX_HOST* host, int32_t ms) {
  const uint64_t start = SDL_GetTicksNS();
  double elapsed = 0.0;
  while (double(ms) > elapsed) {
    SDL_Event e;
    // The event is taken off the queue here, so it must be dispatched by hand. The 10 ms limit
    // lets the loop recheck the time when nothing arrives; an `ms` of 0 or less returns 0 without
    // pumping.
    if (SDL_WaitEventTimeout(&e, 10)) {
      vxHost_DispatchEvent(Live(host), &e);
      vxHost_DestroyClosed();
    }
    vxHost_PumpEvents(Live(host));
    elapsed = double(SDL_GetTicksNS() - start) / 1e6;
  }
  return elapsed;
}

namespace {

SDL_Surface* ReadArgb(VX_HOST* host, int32_t x, int32_t y, int32_t w, int32_t h) {
  const VXRECT r{x, y, x + w, y + h};
  SDL_Surface* read = vxHost_ReadPixels(Live(host), &r);
  if (!read) return nullptr;
  // A fixed 32-bit layout lets the readers take each pixel as 0xAARRGGBB. The caller destroys the
  // result.
  SDL_Surface* argb = SDL_ConvertSurface(read, SDL_PIXELFORMAT_ARGB8888);
  SDL_DestroySurface(read);
  return argb;
}

}  // namespace

int32_t CountColorsInRect(VX_HOST* host, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t* first) {
  if (w <= 0 || h <= 0) return 0;
  SDL_Surface* s = ReadArgb(host, x, y, w, h);
  if (!s) return 0;
  std::vector<uint32_t> colours;
  for (int32_t row = 0; row < s->h; ++row) {
    // The pitch counts bytes and may exceed the row's pixels, so rows are stepped by bytes.
    const auto* line = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + row * s->pitch);
    for (int32_t col = 0; col < s->w; ++col) {
      const uint32_t c = line[col] & 0xFFFFFFu;
      bool seen = false;
      for (uint32_t k : colours) seen = seen || k == c;
      // A result of 64 therefore means 64 or more.
      if (!seen && colours.size() < 64) colours.push_back(c);
    }
  }
  if (!colours.empty() && first) *first = colours.front();
  SDL_DestroySurface(s);
  return static_cast<int32_t>(colours.size());
}

uint32_t ReadPixelAt(VX_HOST* host, int32_t x, int32_t y) {
  SDL_Surface* s = ReadArgb(host, x, y, 1, 1);
  if (!s) return 0;
  uint32_t pixel = 0;
  // Full alpha keeps a black pixel, 0xFF000000, apart from the 0 of a failed read.
  if (s->w >= 1 && s->h >= 1) pixel = *static_cast<const uint32_t*>(s->pixels) | 0xFF000000u;
  SDL_DestroySurface(s);
  return pixel;
}

}  // namespace vx::selftest
