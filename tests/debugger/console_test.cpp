// The debugger's console: the terminal's report, and the script's life in a
// stand-in terminal, in a folder whose name holds a space and a quote.
#include "debugger/console.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/os.h"
#include "tests/debugger/stand_in_terminal.h"

namespace vx {
namespace console_test {

namespace fs = std::filesystem;

TEST(DebugConsoleReport, OnlyAPlainDevicePathIsTaken) {
  struct Case {
    const char* report;
    const char* device;  // nullptr: refused
    const char* term;
  } cases[] = {
      {"/dev/pts/3\nxterm-256color\n", "/dev/pts/3", "xterm-256color"},
      {"/dev/pts/12\r\nvt100\r\n", "/dev/pts/12", "vt100"},
      {"/dev/tty1\n", "/dev/tty1", ""},
      {"/dev/pts/3\n\n", "/dev/pts/3", ""},
      {"/dev/pts/3\nxterm; rm -rf ~\n", "/dev/pts/3", ""},  // a TERM not fit to pass on is dropped
      {"/dev/pts/3\nxterm\"\n", "/dev/pts/3", ""},
      {"not a tty\nxterm\n", nullptr, ""},
      {"", nullptr, ""},
      {"\n", nullptr, ""},
      {"/dev/\n", nullptr, ""},
      {"/dev/pts/\n", nullptr, ""},
      {"/dev/../etc/passwd\n", nullptr, ""},
      {"/dev/pts/..\n", nullptr, ""},
      {"/tmp/pts/3\n", nullptr, ""},
      {"dev/pts/3\n", nullptr, ""},
      {" /dev/pts/3\n", nullptr, ""},
      {"/dev/pts/3 -o x\n", nullptr, ""},
      {"/dev/pts/3'\n", nullptr, ""},
      {"/dev/pts/3\"\n", nullptr, ""},
      {"/dev/pts/3;ls\n", nullptr, ""},
      {"/dev/pts/$(id)\n", nullptr, ""},
      {"/dev/pts/3\tx\n", nullptr, ""},
      {"/dev/pts/3\rx\n", nullptr, ""},
  };
  for (const auto& c : cases) {
    std::string device = "unset", term = "unset";
    const auto parsed = ParseConsoleReport(c.report, device, term);
    if (c.device) {
      EXPECT_TRUE(parsed.Ok()) << c.report;
      EXPECT_EQ(device, c.device) << c.report;
      EXPECT_EQ(term, c.term) << c.report;
    } else {
      ASSERT_FALSE(parsed.Ok()) << c.report;
      EXPECT_EQ(parsed.Failure().find("the terminal did not report a device to run it on"), 0u) << parsed.Failure();
      EXPECT_EQ(device, "unset") << c.report;
    }
  }
  std::string device, term;
  const auto refused = ParseConsoleReport("not a tty\n", device, term);
  ASSERT_FALSE(refused.Ok());
  EXPECT_EQ(refused.Failure(), "the terminal did not report a device to run it on (it said \"not a tty\")");
  const auto controls = ParseConsoleReport("\x1b[2J\n", device, term);
  ASSERT_FALSE(controls.Ok());
  EXPECT_EQ(controls.Failure(), "the terminal did not report a device to run it on (it said \"?[2J\")");
}

struct ConsoleFolder : ::testing::Test {
  fs::path dir = fs::temp_directory_path() / ("vx console 'q' " + std::to_string(ProcessId()));
  std::string run = (dir / "run").string();
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }
  size_t FoldersLeft() const {
    size_t n = 0;
    if (fs::exists(run))
      for ([[maybe_unused]] const auto& e : fs::directory_iterator(run)) ++n;
    return n;
  }
};

// The script reports the stand-in's own device and TERM, then closes with
// the session, asking nothing, and takes its folder with it.
TEST_F(ConsoleFolder, ReportsTheTerminalThenClosesWhenTheSessionEnds) {
  StandInTerminal terminal(dir.string(), kAnswerEnter);
  DebugConsole console;
  ASSERT_TRUE(OpenDebugConsole(console, run).Ok());
  const auto ready = AwaitConsoleDevice(console, kConsoleReportMs);
  ASSERT_TRUE(ready.Ok()) << ready.Failure();
  EXPECT_EQ(console.Term, "vx-test-term");
  CloseDebugConsole(console);
  const std::string log = terminal.Await(5000);
  ASSERT_NE(log, "") << "the terminal did not close";
  EXPECT_EQ(StandInTerminal::Field(log, "device"), console.Device);
  EXPECT_EQ(StandInTerminal::Field(log, "status"), "0");
  EXPECT_EQ(log.find("Press Enter"), std::string::npos) << log;
  EXPECT_EQ(FoldersLeft(), 0u);
}

TEST_F(ConsoleFolder, FailsClearlyWithoutATerminalOrItsReport) {
  const std::string savedPath = GetEnvVar("PATH");
  const bool hadTerminal = std::getenv("TERMINAL") != nullptr;
  const std::string savedTerminal = GetEnvVar("TERMINAL");
  DebugConsole console;
  unsetenv("TERMINAL");
  setenv("PATH", dir.c_str(), 1);
  auto opened = OpenDebugConsole(console, run);
  setenv("PATH", savedPath.c_str(), 1);
  ASSERT_FALSE(opened.Ok());
  EXPECT_EQ(opened.Failure(), "no terminal program was found to run it in: set $TERMINAL");

  // A terminal that never runs the script: the wait ends, and so does the folder.
  setenv("TERMINAL", "/bin/true", 1);
  ASSERT_TRUE(OpenDebugConsole(console, run).Ok());
  auto ready = AwaitConsoleDevice(console, 300);
  ASSERT_FALSE(ready.Ok());
  EXPECT_EQ(ready.Failure(), "the terminal /bin/true did not run the console within 1 s");
  CloseDebugConsole(console);
  EXPECT_EQ(FoldersLeft(), 0u);
  CloseDebugConsole(console);  // a second time does nothing

  // A stop asked for while waiting ends the wait at once.
  ASSERT_TRUE(OpenDebugConsole(console, run).Ok());
  const std::atomic<bool> stop{true};
  const int64_t start = MonotonicMs();
  EXPECT_FALSE(AwaitConsoleDevice(console, kConsoleReportMs, &stop).Ok());
  EXPECT_LT(MonotonicMs() - start, 1000);
  CloseDebugConsole(console);
  SetEnv("TERMINAL", savedTerminal, !hadTerminal);
}

}  // namespace console_test
}  // namespace vx
