/*
 * Writes a window's UTF-8 title property directly, through Xlib functions looked up at run time.
 * False means that no request was made; true does not wait for the server's verdict.
 */
#include "platform/window_title.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <dlfcn.h>

namespace vx {

bool SetX11WindowTitle(void* display, uint64_t window, std::string_view utf8) {
  if (!display || window == 0) return false;
  // The library the process already uses (SDL's X11 driver loads it).
  void* lib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
  if (!lib) return false;
  auto internAtom = reinterpret_cast<Atom (*)(Display*, const char*, Bool)>(dlsym(lib, "XInternAtom"));
  auto changeProperty = reinterpret_cast<int (*)(Display*, Window, Atom, Atom, int, int, const unsigned char*, int)>(
      dlsym(lib, "XChangeProperty"));
  auto flush = reinterpret_cast<int (*)(Display*)>(dlsym(lib, "XFlush"));
  bool written = false;
  if (internAtom && changeProperty && flush) {
    Display* d = static_cast<Display*>(display);
    const Atom name = internAtom(d, "_NET_WM_NAME", False), type = internAtom(d, "UTF8_STRING", False);
    // With format 8 the length counts bytes, not characters: "Grüße" passes 7. No terminating zero
    // is needed.
    changeProperty(d, static_cast<Window>(window), name, type, 8, PropModeReplace,
                   reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()));
    flush(d);
    written = true;
  }
  // This gives back only the reference taken by dlopen above; the process's own keeps the library
  // loaded.
  dlclose(lib);
  return written;
}

}  // namespace vx
