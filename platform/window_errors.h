// The window system's asynchronous errors. Xlib's own handler ends the
// process on any protocol error, and SDL leaves it in place; a request that
// raced with the destruction of its window (SDL wakes a waiting event loop
// by sending an event to one of the program's windows, from whichever thread
// pushed an event) would then take every unsaved buffer with it. The guard
// reports such an error on stderr and lets the program carry on.
#pragma once

#include <cstdint>

namespace vx {

// Installs the guard in the X library the process already uses (loaded by
// SDL's X11 driver); does nothing without one, as under the offscreen or
// Wayland drivers. With `load` the library is loaded when it is not yet.
// True when the guard is in place.
bool GuardWindowSystemErrors(bool load = false);
// Errors the guard has absorbed since the process started.
int64_t WindowSystemErrorCount();

}  // namespace vx
