// A debugger stop while the keyboard is with the program's terminal: the
// IDE's window takes it back, so F10 and F11 step rather than go into the
// terminal. Needs a real X server with a window manager that keeps an
// application from taking the keyboard after the user typed elsewhere.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <csignal>
#include <string>

#include "debugger/session.h"
#include "platform/process.h"
#include "tests/mainwin/x11_fixture.h"

namespace vx {
// (mainwin/build_cmds.h brings a second process header that the fixture's
// own cannot stand beside.)
void PollDebugger(MainWindow& window);
}  // namespace vx

namespace {

using namespace vx;

class DebugFocus : public mwtest::X11WindowTest {
 protected:
  // What xdotool prints for the arguments, without the line end.
  static std::string Xdotool(const std::string& args) {
    std::string out;
    if (FILE* p = popen(("/usr/bin/xdotool " + args + " 2>/dev/null").c_str(), "r")) {
      char buf[256];
      while (fgets(buf, sizeof buf, p)) out += buf;
      pclose(p);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
  }
};

TEST_F(DebugFocus, AStopTakesTheKeyboardBackFromTheProgramsTerminal) {
  if (access("/usr/bin/xterm", X_OK) != 0) VX_SKIP_FOR_TOOL("/usr/bin/xterm is not installed");
  if (access("/usr/bin/openbox", X_OK) != 0) VX_SKIP_FOR_TOOL("/usr/bin/openbox is not installed");
  Create();
  PumpFor(300);
  const std::string ide = std::to_string(
      SDL_GetNumberProperty(SDL_GetWindowProperties(Host()->window), SDL_PROP_WINDOW_X11_WINDOW_NUMBER, 0));
  ASSERT_NE(ide, "0");
  // The program's terminal, where the user typed last.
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
  // The session reports a stop.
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

}  // namespace
