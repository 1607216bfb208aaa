/*
 * Maps an unmapped X window with a background colour already set, through Xlib functions looked up
 * at run time. The ARGB colour is converted to a pixel by scaling each component into the visual's
 * channel masks.
 */
#include "platform/window_map.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>

namespace vx {

namespace {

// The 8-bit component `value` scaled into the bits of `mask`.
unsigned long Component(uint32_t value, unsigned long mask) {
  // Without this return, the search for the lowest set bit would never end.
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1) == 0) ++shift;
  // Adding 127 rounds to the nearest step. With mask 0xF800, shift is 11 and top 31: value 128
  // gives 4095 / 255 = 16, so 0x8000.
  const unsigned long top = mask >> shift;
  return ((value * top + 127) / 255) << shift;
}

}  // namespace

bool MapX11WindowNow(void* display, uint64_t window, uint32_t argb) {
  if (!display || window == 0) return false;
  // The library the process already uses (SDL's X11 driver loads it).
  void* lib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
  if (!lib) return false;
  auto attributes = reinterpret_cast<Status (*)(Display*, Window, XWindowAttributes*)>(
      dlsym(lib, "XGetWindowAttributes"));
  auto background = reinterpret_cast<int (*)(Display*, Window, unsigned long)>(dlsym(lib, "XSetWindowBackground"));
  auto mapRaised = reinterpret_cast<int (*)(Display*, Window)>(dlsym(lib, "XMapRaised"));
  auto flush = reinterpret_cast<int (*)(Display*)>(dlsym(lib, "XFlush"));
  bool mapped = false;
  XWindowAttributes a{};
  Display* d = static_cast<Display*>(display);
  const Window w = static_cast<Window>(window);
  if (attributes && background && mapRaised && flush && attributes(d, w, &a) && a.visual &&
      (a.visual->c_class == TrueColor || a.visual->c_class == DirectColor) && a.map_state == IsUnmapped) {
    const Visual& v = *a.visual;
    // The background is set before the map request, so the server already has it when the window
    // appears.
    background(d, w, Component((argb >> 16) & 0xFF, v.red_mask) | Component((argb >> 8) & 0xFF, v.green_mask) |
                         Component(argb & 0xFF, v.blue_mask));
    mapRaised(d, w);
    flush(d);
    mapped = true;
  }
  dlclose(lib);
  return mapped;
}

}  // namespace vx
