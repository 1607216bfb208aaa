// Showing a window on an X server without waiting for the window manager.
#pragma once

#include <cstdint>

namespace vx {

// Asks the X server to map window `window` of the connection `display` (an
// Xlib Display*) and returns at once: the window manager frames and shows
// it while the program goes on. Until the program draws, the server fills
// the window with `argb` (its alpha ignored) instead of leaving whatever
// was on the screen there. Does nothing, and returns false, without the X
// library in the process, for a window that is gone or shown already, and
// for a visual whose pixels are not the colour's bits under its masks (a
// direct-colour one is taken as SDL fills its colour map: a straight ramp).
bool MapX11WindowNow(void* display, uint64_t window, uint32_t argb);

}  // namespace vx
