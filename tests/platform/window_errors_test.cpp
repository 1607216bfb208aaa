// The guard against the window system's asynchronous errors, on a real X
// server of its own (Xvfb, skipped where it is not installed): a request
// that names a window which no longer exists must not end the process, as
// Xlib's default handler would.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include <string>

#include "platform/process.h"
#include "platform/window_errors.h"
#include "tests/support/tools.h"

namespace window_errors_test {

struct X11 {
  void* lib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
  template <class F>
  F Get(const char* name) {
    return lib ? reinterpret_cast<F>(dlsym(lib, name)) : nullptr;
  }
};

TEST(WindowSystemErrors, ARequestToAWindowThatIsGoneIsReportedNotFatal) {
  if (access("/usr/bin/Xvfb", X_OK) != 0) VX_SKIP_FOR_TOOL("Xvfb is not installed");
  X11 x;
  ASSERT_NE(x.lib, nullptr);
  auto open = x.Get<Display* (*)(const char*)>("XOpenDisplay");
  auto createWindow = x.Get<Window (*)(Display*, Window, int, int, unsigned, unsigned, unsigned, unsigned long,
                                       unsigned long)>("XCreateSimpleWindow");
  auto destroyWindow = x.Get<int (*)(Display*, Window)>("XDestroyWindow");
  auto sendEvent = x.Get<Status (*)(Display*, Window, Bool, long, XEvent*)>("XSendEvent");
  auto sync = x.Get<int (*)(Display*, Bool)>("XSync");
  auto close = x.Get<int (*)(Display*)>("XCloseDisplay");
  auto rootOf = x.Get<Window (*)(Display*)>("XDefaultRootWindow");
  ASSERT_TRUE(open && createWindow && destroyWindow && sendEvent && sync && close && rootOf);
  // A loaded machine can take many seconds to bring the server up, and a
  // display number another run holds makes it end at once: the next number
  // is then tried.
  vx::ChildProcess server;
  Display* d = nullptr;
  std::string display;
  for (int attempt = 0; attempt < 5 && !d; ++attempt) {
    display = ":" + std::to_string(400 + (getpid() + attempt * 97) % 500);
    ASSERT_TRUE(vx::StartChild({"/usr/bin/Xvfb", display, "-nolisten", "tcp"}, vx::ChildOutput::Discard, server));
    for (int i = 0; i < 3000 && !d; ++i) {
      int status = 0;
      if (waitpid(server.pid, &status, WNOHANG) == server.pid) {
        server.pid = -1;
        break;
      }
      d = open(display.c_str());
      if (!d) usleep(20000);
    }
    if (!d && server.pid > 0) {  // up but never answering: a minute is enough
      kill(server.pid, SIGTERM);
      vx::WaitChild(server);
      break;
    }
  }
  ASSERT_NE(d, nullptr) << "Xvfb did not come up on " << display;

  ASSERT_TRUE(vx::GuardWindowSystemErrors(true));
  const int64_t before = vx::WindowSystemErrorCount();
  // What a late wake-up event does: it is sent to a window just destroyed.
  const Window w = createWindow(d, rootOf(d), 0, 0, 10, 10, 0, 0, 0);
  destroyWindow(d, w);
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.format = 8;
  ::testing::internal::CaptureStderr();
  sendEvent(d, w, False, NoEventMask, &e);
  sync(d, False);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(vx::WindowSystemErrorCount(), before + 1) << "the error reached the guard and the process lives";
  // The line names this program, not the IDE: the guard runs in programs built with the toolkit too.
  EXPECT_EQ(said.rfind(std::string(program_invocation_short_name) + ": X error 3 (request 25.0) on resource 0x", 0), 0u)
      << said;
  close(d);
  kill(server.pid, SIGTERM);
  vx::WaitChild(server);
}

}  // namespace window_errors_test
