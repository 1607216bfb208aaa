// Main-window tests that need what only a real X server gives (popups and
// dialogs that are windows of their own, placed by a window manager, keys
// that come from a keyboard, a built program's own window): the suite starts
// an X server of its own (Xvfb, with openbox as the window manager when
// installed) and drives it with xdotool; X11WindowTest also points SDL's X11
// driver at it. Skipped where Xvfb or xdotool is not installed.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "mainwin/layout.h"
#include "tests/mainwin/mw_fixture.h"
#include "tests/support/tools.h"
#include "vxControls/vxMenuBar/vxMenuBar.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"

namespace mwtest {

// The X server and window manager of one test program.
class PrivateDisplay {
 public:
  // Starts both on a screen of SCREEN ("1280x900x24") and sets DISPLAY to
  // the server (without WINDOW_MANAGER only the server, for a suite that
  // brings a window manager of its own). Returns "" when they answer, else
  // what went wrong; Missing() tells a tool that is not installed from a
  // server that failed.
  static std::string Start(const std::string& screen, bool windowManager = true);
  static void Stop();
  static const std::string& Name();
  static const std::string& Missing();
  // Calls DONE every 50 ms until it returns true, for at most MS
  // milliseconds of wall-clock time.
  static bool PollFor(int64_t ms, const std::function<bool()>& done);
  // Starts COMMAND and has PUMP run the event loop until the flag it gets
  // is set, when the program has ended (or was killed after 20 s).
  static bool RunProgram(const std::vector<std::string>& command,
                         const std::function<void(const std::atomic<bool>& ended)>& pump);
  // What xdotool prints for ARGS, without the line end.
  static std::string Xdotool(const std::string& args);
  // What the shell COMMAND prints on standard output, without the last
  // line end ("" when it cannot be started).
  static std::string Output(const std::string& command);
};

// A suite whose tests start programs that show their windows on the
// private display, while the IDE stays in the offscreen driver.
class X11ProgramTest : public MainWindowTest {
 protected:
  static void SetUpTestSuite() { StartDisplay("1280x900x24", false); }
  // IDE_WINDOWS: the IDE's own windows go to the display too.
  static void StartDisplay(const std::string& screen, bool ideWindows, bool windowManager = true) {
    const std::string failed = PrivateDisplay::Start(screen, windowManager);
    if (!PrivateDisplay::Missing().empty()) return;
    ASSERT_EQ(failed, "");
    if (ideWindows) {
      SDL_setenv_unsafe("DISPLAY", PrivateDisplay::Name().c_str(), 1);
      SDL_setenv_unsafe("SDL_VIDEO_DRIVER", "x11", 1);
      SDL_unsetenv_unsafe("VX_VIRTUAL");
    }
    MainWindowTest::SetUpTestSuite();
  }
  static void TearDownTestSuite() { PrivateDisplay::Stop(); }
  void SetUp() override {
    if (!PrivateDisplay::Missing().empty()) VX_SKIP_FOR_TOOL(PrivateDisplay::Missing());
    MainWindowTest::SetUp();
  }
};

// A suite whose IDE windows are on the private display.
class X11WindowTest : public X11ProgramTest {
 protected:
  static void SetUpTestSuite() { StartDisplay("1280x900x24", true); }
  // Runs a program to its end (at most 20 s) while the event loop runs.
  void RunWhilePumping(const std::vector<std::string>& command) {
    ASSERT_TRUE(PrivateDisplay::RunProgram(
        command, [&](const std::atomic<bool>& ended) { PumpUntil([&] { return ended.load(); }, 25000); }));
  }
};

}  // namespace mwtest
