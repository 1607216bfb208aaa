// Typing at full speed while the completion list and call tips come and go:
// every character reaches the buffer. This needs what only a real X server
// gives: popups that are windows of their own and take SDL's keyboard focus
// when shown, and text input that SDL delivers only to a window that asked
// for it. So the suite starts an X server of its own (Xvfb, with openbox as
// the window manager) and types through it with xdotool, as a user's
// keyboard does; it is skipped where those programs are not installed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include "base/text.h"
#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/intel_window.h"
#include "platform/process.h"
#include "tests/mainwin/mw_fixture.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxCodeEdit/vxCompletionPopup.h"

namespace {

using namespace vx;

vx::ChildProcess g_server, g_windowManager;
std::string g_skip;

class IntelTyping : public mwtest::MainWindowTest {
 protected:
  static void SetUpTestSuite() {
    for (const char* tool : {"/usr/bin/Xvfb", "/usr/bin/xdotool"})
      if (access(tool, X_OK) != 0) g_skip = std::string(tool) + " is not installed";
    if (!g_skip.empty()) return;
    const std::string display = ":" + std::to_string(300 + getpid() % 600);
    ASSERT_TRUE(vx::StartChild({"/usr/bin/Xvfb", display, "-nolisten", "tcp", "-screen", "0", "1280x900x24"},
                               vx::ChildOutput::Discard, g_server));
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
    if (access("/usr/bin/openbox", X_OK) == 0)
      (void)vx::StartChild({"/usr/bin/openbox"}, vx::ChildOutput::Discard, g_windowManager);
    usleep(300000);
    MainWindowTest::SetUpTestSuite();
  }
  static void TearDownTestSuite() {
    for (vx::ChildProcess* p : {&g_windowManager, &g_server})
      if (p->pid > 0) {
        kill(p->pid, SIGTERM);
        vx::WaitChild(*p);
      }
  }
  void SetUp() override {
    if (!g_skip.empty()) GTEST_SKIP() << g_skip;
    MainWindowTest::SetUp();
  }
  EditBuffer* OpenEmptySource() {
    Create();
    EXPECT_TRUE(StartCodeIntelligence(window));
    EXPECT_TRUE(OpenFile(window, U16(WriteFile("main.vexa", ""))));
    SDL_RaiseWindow(Host()->window);
    vx::RunChild({"/usr/bin/xdotool", "mousemove", "1270", "890"}, vx::ChildOutput::Discard);
    PumpFor(300);
    return GetActiveBuffer(window);
  }
  // Types the lines through the X server in one run of keys with no delay
  // between them (Return after each line), the event loop running
  // meanwhile; then lets the last events arrive.
  void TypeFast(const std::vector<std::string>& lines, bool returnAfterEach) {
    std::vector<std::string> command{"/usr/bin/xdotool", "key", "--delay", "0"};
    for (const std::string& line : lines) {
      for (char c : line) command.push_back(KeyName(c));
      if (returnAfterEach) command.push_back("Return");
    }
    RunWhilePumping(command);
    PumpFor(300);
  }
  // The X key name that types `c`.
  static std::string KeyName(char c) {
    switch (c) {
      case ' ': return "space";
      case '"': return "quotedbl";
      case '(': return "parenleft";
      case ')': return "parenright";
      case '+': return "plus";
      case '=': return "equal";
      case '.': return "period";
      default: return std::string(1, c);
    }
  }
  void PressKey(const char* name) {
    RunWhilePumping({"/usr/bin/xdotool", "key", name});
    PumpFor(200);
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
};

TEST_F(IntelTyping, AWholeProgramTypedAtFullSpeedArrivesIntact) {
  EditBuffer* b = OpenEmptySource();
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(window.Config.Settings.codetips);
  // "dim", "tot", "pri" open the word list by themselves, "as " the type
  // list, "Len(" a call tip; every later letter, digit and mark must still
  // reach the text, and a space, a quote or ")" closes what is open.
  const std::vector<std::string> lines{"dim total as integer = 3", "print \"hello\"", "print Len(\"abc\") + total + 1"};
  TypeFast(lines, true);
  std::string program;
  for (const std::string& line : lines) program += line + "\n";
  EXPECT_EQ(U8(CodeView_GetText(&b->View)), program);
  EXPECT_FALSE(CompletionPopup_IsVisible(&window.Completion));
  Shot("typing_at_full_speed");
}

// Enter accepts the highlighted row; letters typed meanwhile narrow the list.
TEST_F(IntelTyping, LettersNarrowTheListAndEnterAcceptsTheRow) {
  EditBuffer* b = OpenEmptySource();
  ASSERT_NE(b, nullptr);
  TypeFast({"dim n as inte"}, false);
  ASSERT_TRUE(CompletionPopup_IsVisible(&window.Completion));
  EXPECT_EQ(CompletionPopup_GetSelectedText(&window.Completion), u"integer");
  Shot("typing_type_list_narrowed");
  PressKey("Return");
  EXPECT_EQ(U8(CodeView_GetText(&b->View)), "dim n as integer");
  EXPECT_FALSE(CompletionPopup_IsVisible(&window.Completion));
}

}  // namespace
