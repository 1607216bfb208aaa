// A debugger stop while the keyboard is with the program's terminal: the
// IDE's window takes it back, so F10 and F11 step rather than go into the
// terminal. Needs a real X server: once with openbox, once with a window
// manager of the test's own that honours only an activation the user asked
// for (a pager's or task bar's request), never one an application makes
// for itself, as managers that prevent focus stealing do.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <csignal>
#include <string>
#include <thread>

#include "debugger/session.h"
#include "platform/process.h"
#include "tests/mainwin/x11_fixture.h"

// Last: Xlib's macros (None, Status, Bool ...) would change the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace vx {
// (mainwin/build_cmds.h brings a second process header that the fixture's
// own cannot stand beside.)
void PollDebugger(MainWindow& window);
}  // namespace vx

namespace debug_focus_x11_test {

using namespace vx;

class DebugFocus : public mwtest::X11WindowTest {
 protected:
  // What xdotool prints for the arguments, without the line end.
  static std::string Xdotool(const std::string& args) { return mwtest::PrivateDisplay::Xdotool(args); }
  // The program's terminal takes the keyboard, the way the user gives it;
  // then the session reports a stop, and the IDE's window must have it.
  void StopWhileTheTerminalHasTheKeyboard() {
    if (access("/usr/bin/xterm", X_OK) != 0) VX_SKIP_FOR_TOOL("/usr/bin/xterm is not installed");
    Create();
    PumpFor(300);
    const std::string ide = std::to_string(
        SDL_GetNumberProperty(SDL_GetWindowProperties(Host()->window), SDL_PROP_WINDOW_X11_WINDOW_NUMBER, 0));
    ASSERT_NE(ide, "0");
    vx::ChildProcess terminal;
    ASSERT_TRUE(vx::StartChild({"/usr/bin/xterm", "-title", "debuggee-terminal"}, vx::ChildOutput::Discard, terminal));
    std::string term;
    PumpUntil([&] { return !(term = Xdotool("search --name debuggee-terminal")).empty(); }, 10000);
    ASSERT_FALSE(term.empty()) << "the terminal never showed";
    term = term.substr(0, term.find('\n'));
    Xdotool("windowactivate --sync " + term);
    RunWhilePumping({"/usr/bin/xdotool", "key", "--window", term, "a"});
    RunWhilePumping({"/usr/bin/xdotool", "key", "a"});
    ASSERT_TRUE(PumpUntil([&] { return Xdotool("getactivewindow") == term; }, 5000));
    DebugSession& s = TheDebugSession();
    if (!s.StatusChannel) s.StatusChannel = new Channel<int64_t>(256);
    s.StatusChannel->TrySend((static_cast<int64_t>(kStatusStopped) << 32) | static_cast<uint32_t>(kStopOther));
    window.Debug.DebugActive = true;
    PollDebugger(window);
    EXPECT_TRUE(window.Debug.DebugStopped);
    EXPECT_TRUE(PumpUntil([&] { return Xdotool("getactivewindow") == ide; }, 5000)) << Xdotool("getactivewindow");
    EXPECT_TRUE(PumpUntil([&] { return (SDL_GetWindowFlags(Host()->window) & SDL_WINDOW_INPUT_FOCUS) != 0; }, 3000));
    window.Debug.DebugActive = false;
    window.Debug.DebugStopped = false;
    kill(terminal.pid, SIGTERM);
    vx::WaitChild(terminal);
  }
};

TEST_F(DebugFocus, AStopTakesTheKeyboardBackFromTheProgramsTerminal) {
  if (access("/usr/bin/openbox", X_OK) != 0) VX_SKIP_FOR_TOOL("/usr/bin/openbox is not installed");
  StopWhileTheTerminalHasTheKeyboard();
}

// Maps and places every window that asks, and makes a window active only
// when a request says its source is a pager (2) or names none (0), as the
// user's own; an application's request for itself (source 1) is refused.
class StrictWindowManager {
 public:
  // False when it cannot take the screen.
  bool Start() {
    display_ = XOpenDisplay(nullptr);
    if (!display_) return false;
    root_ = DefaultRootWindow(display_);
    active_ = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
    XSetErrorHandler(IgnoreErrors);
    XSelectInput(display_, root_, SubstructureRedirectMask | SubstructureNotifyMask);
    const Atom supported = XInternAtom(display_, "_NET_SUPPORTED", False);
    XChangeProperty(display_, root_, supported, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&active_), 1);
    XSync(display_, False);
    thread_ = std::thread([this] { Loop(); });
    return true;
  }
  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (display_) XCloseDisplay(display_);
    display_ = nullptr;
  }

 private:
  static int IgnoreErrors(Display*, XErrorEvent*) { return 0; }
  void Loop() {
    while (!stop_) {
      while (XPending(display_)) {
        XEvent e;
        XNextEvent(display_, &e);
        Handle(e);
      }
      usleep(5000);
    }
  }
  void Handle(const XEvent& e) {
    if (e.type == MapRequest) {
      XMapWindow(display_, e.xmaprequest.window);
    } else if (e.type == ConfigureRequest) {
      const XConfigureRequestEvent& r = e.xconfigurerequest;
      XWindowChanges c{r.x, r.y, r.width, r.height, r.border_width, r.above, r.detail};
      XConfigureWindow(display_, r.window, static_cast<unsigned>(r.value_mask), &c);
    } else if (e.type == ClientMessage && e.xclient.message_type == active_) {
      const long source = e.xclient.data.l[0];
      if (source == 1) return;
      const Window w = e.xclient.window;
      XRaiseWindow(display_, w);
      XSetInputFocus(display_, w, RevertToPointerRoot, CurrentTime);
      XChangeProperty(display_, root_, active_, XA_WINDOW, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(&w), 1);
    }
    XFlush(display_);
  }

  Display* display_ = nullptr;
  Window root_ = 0;
  Atom active_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

class StrictDebugFocus : public DebugFocus {
 protected:
  static void SetUpTestSuite() {
    StartDisplay("1280x900x24", true, false);
    if (!mwtest::PrivateDisplay::Missing().empty()) return;
    ASSERT_TRUE(Manager().Start()) << "the window manager could not take the screen";
  }
  static void TearDownTestSuite() {
    Manager().Stop();
    DebugFocus::TearDownTestSuite();
  }
  static StrictWindowManager& Manager() {
    static StrictWindowManager m;
    return m;
  }
};

TEST_F(StrictDebugFocus, AStopTakesTheKeyboardBackWhereOnlyTheUsersActivationCounts) {
  StopWhileTheTerminalHasTheKeyboard();
}

}  // namespace debug_focus_x11_test
