#include "platform/window_errors.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace vx {
namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);
using SetErrorHandlerProc = ErrorHandler (*)(ErrorHandler);

std::atomic<int64_t> g_errors{0};

int AbsorbError(Display*, XErrorEvent* e) {
  const int64_t n = ++g_errors;
  // The first few are worth a line; a storm of them is not worth a flood.
  // The line names the program it happened in: the toolkit runs in the
  // IDE and in every program built with it.
  if (e && n <= 20)
    std::fprintf(stderr, "%s: X error %d (request %d.%d) on resource 0x%lx ignored\n", program_invocation_short_name,
                 e->error_code, e->request_code, e->minor_code, static_cast<unsigned long>(e->resourceid));
  return 0;
}

}  // namespace

bool GuardWindowSystemErrors(bool load) {
  void* lib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL | (load ? 0 : RTLD_NOLOAD));
  if (!lib) return false;
  auto set = reinterpret_cast<SetErrorHandlerProc>(dlsym(lib, "XSetErrorHandler"));
  if (!set) return false;
  set(AbsorbError);
  // The handle stays open: the handler lives as long as the library does.
  return true;
}

int64_t WindowSystemErrorCount() { return g_errors.load(); }

}  // namespace vx
