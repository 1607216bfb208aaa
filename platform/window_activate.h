// Handing the keyboard to one of the program's windows on an X server.
#pragma once

#include <cstdint>

namespace vx {

// Asks the window manager to make X window `window` of the connection
// `display` (an Xlib Display*) the active one, as a pager or a task bar
// does at the user's request. A window manager that prevents focus
// stealing refuses the request an application makes for itself after the
// user last typed into another program (a debuggee's terminal, say); this
// one it honours. Does nothing without the X library in the process. True
// when the request went out.
bool ActivateX11Window(void* display, uint64_t window);

}  // namespace vx
