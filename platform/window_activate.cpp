#include "platform/window_activate.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

namespace vx {

bool ActivateX11Window(void* display, uint64_t window) {
  if (!display || window == 0) return false;
  // The library the process already uses (SDL's X11 driver loads it).
  void* lib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
  if (!lib) return false;
  auto internAtom = reinterpret_cast<Atom (*)(Display*, const char*, Bool)>(dlsym(lib, "XInternAtom"));
  auto rootWindow = reinterpret_cast<Window (*)(Display*)>(dlsym(lib, "XDefaultRootWindow"));
  auto sendEvent = reinterpret_cast<Status (*)(Display*, Window, Bool, long, XEvent*)>(dlsym(lib, "XSendEvent"));
  auto flush = reinterpret_cast<int (*)(Display*)>(dlsym(lib, "XFlush"));
  bool sent = false;
  if (internAtom && rootWindow && sendEvent && flush) {
    Display* d = static_cast<Display*>(display);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = static_cast<Window>(window);
    e.xclient.message_type = internAtom(d, "_NET_ACTIVE_WINDOW", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = 2;            // the source: a pager, that is the user's own request
    e.xclient.data.l[1] = CurrentTime;  // no event of this program caused it
    e.xclient.data.l[2] = 0;            // no window of the program is active now
    sent = sendEvent(d, rootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e) != 0;
    flush(d);
  }
  dlclose(lib);
  return sent;
}

}  // namespace vx
