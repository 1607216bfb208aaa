// Main-window tests that need what only a real X server gives (popups and
// dialogs that are windows of their own, placed by a window manager, keys
// that come from a keyboard): the suite starts an X server of its own
// (Xvfb, with openbox as the window manager when installed), points SDL's
// X11 driver at it, and drives it with xdotool. Skipped where Xvfb or
// xdotool is not installed.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include "platform/process.h"
#include "tests/mainwin/mw_fixture.h"

namespace mwtest {

class X11WindowTest : public MainWindowTest {
 protected:
  static void SetUpTestSuite() {
    for (const char* tool : {"/usr/bin/Xvfb", "/usr/bin/xdotool"})
      if (access(tool, X_OK) != 0) Skip() = std::string(tool) + " is not installed";
    if (!Skip().empty()) return;
    // A display number no other server holds: test programs of several
    // build folders run at once, and a test that reached another's server
    // would type into its windows (or lose the server when that one ends).
    std::string display;
    for (int n = 300 + getpid() % 600, tries = 0; tries < 600 && display.empty(); ++tries, n = 300 + (n - 299) % 600)
      if (access(("/tmp/.X" + std::to_string(n) + "-lock").c_str(), F_OK) != 0 &&
          access(("/tmp/.X11-unix/X" + std::to_string(n)).c_str(), F_OK) != 0)
        display = ":" + std::to_string(n);
    ASSERT_FALSE(display.empty()) << "no free X display number";
    ASSERT_TRUE(vx::StartChild({"/usr/bin/Xvfb", display, "-nolisten", "tcp", "-screen", "0", "1280x900x24"},
                               vx::ChildOutput::Discard, Server()));
    SDL_setenv_unsafe("DISPLAY", display.c_str(), 1);
    SDL_setenv_unsafe("SDL_VIDEO_DRIVER", "x11", 1);
    SDL_unsetenv_unsafe("VX_VIRTUAL");
    // The server takes a moment to listen.
    bool up = false;
    for (int i = 0; i < 100 && !up; ++i) {
      up = vx::RunChild({"/usr/bin/xdotool", "getmouselocation"}, vx::ChildOutput::Discard) == 0;
      if (!up) usleep(30000);
    }
    ASSERT_TRUE(up) << "Xvfb did not come up on " << display;
    // A server that lost the race for the number has ended by now; the one
    // that answered is another's.
    int status = 0;
    ASSERT_EQ(waitpid(Server().pid, &status, WNOHANG), 0) << "another X server took " << display;
    if (access("/usr/bin/openbox", X_OK) == 0 &&
        vx::StartChild({"/usr/bin/openbox"}, vx::ChildOutput::Discard, WindowManager())) {
      // A window shown while the window manager is still taking over the
      // screen may never be mapped (SDL then waits for it for ever): wait
      // until it answers for the desktops it manages, at most 10 s.
      bool managed = false;
      for (int i = 0; i < 200 && !managed; ++i) {
        managed = vx::RunChild({"/usr/bin/xdotool", "get_desktop"}, vx::ChildOutput::Discard) == 0;
        if (!managed) usleep(50000);
      }
      ASSERT_TRUE(managed) << "the window manager did not come up on " << display;
    }
    usleep(100000);
    MainWindowTest::SetUpTestSuite();
  }
  static void TearDownTestSuite() {
    for (vx::ChildProcess* p : {&WindowManager(), &Server()})
      if (p->pid > 0) {
        kill(p->pid, SIGTERM);
        vx::WaitChild(*p);
      }
  }
  void SetUp() override {
    if (!Skip().empty()) GTEST_SKIP() << Skip();
    MainWindowTest::SetUp();
  }
  // Runs a program to its end (at most 20 s) while the event loop runs.
  void RunWhilePumping(const std::vector<std::string>& command) {
    vx::ChildProcess child;
    ASSERT_TRUE(vx::StartChild(command, vx::ChildOutput::Discard, child));
    std::atomic<bool> done{false};
    std::thread waiter([&] {
      bool timedOut = false;
      vx::WaitChildFor(child, 20000, timedOut);
      done = true;
    });
    PumpUntil([&] { return done.load(); }, 25000);
    waiter.join();
  }

 private:
  static std::string& Skip() {
    static std::string text;
    return text;
  }
  static vx::ChildProcess& Server() {
    static vx::ChildProcess p;
    return p;
  }
  static vx::ChildProcess& WindowManager() {
    static vx::ChildProcess p;
    return p;
  }
};

}  // namespace mwtest
