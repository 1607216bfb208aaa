// The debug session against the scripted stand-in adapter.
#include "debugger/session.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "debugger/dap.h"
#include "platform/os.h"
#include "tests/debugger/stand_in_terminal.h"
#include "tests/support/process_end.h"

namespace vx {
namespace debugger_session_test {

namespace fs = std::filesystem;
const std::string kFakeAdapter = std::string(VX_SOURCE_DIR) + "/tests/debugger/fake_adapter.py";

// The next status message within a few seconds; kind 0 when none came.
std::pair<int32_t, int32_t> NextStatus(int timeoutMs = 8000) {
  int32_t kind = 0, value = 0;
  const int64_t start = MonotonicMs();
  while (!DapPollStatus(kind, value)) {
    if (MonotonicMs() - start > timeoutMs) return {0, 0};
    SleepMs(5);
  }
  return {kind, value};
}

struct FakeSession : ::testing::Test {
  fs::path dir = fs::temp_directory_path() / ("vx-session-" + std::to_string(ProcessId()));
  std::string source, log;
  void SetUp() override {
    fs::create_directories(dir);
    source = (dir / "main.vx").string();
    log = (dir / "requests.log").string();
    std::ofstream(source) << "x\n";
    fs::remove(log);
    setenv("FAKE_DAP_SOURCE", source.c_str(), 1);
    setenv("FAKE_DAP_LOG", log.c_str(), 1);
    TheDebugSession().AdapterSetting = kFakeAdapter;
    fs::create_directories(dir / "pkg" / "std");
    std::ofstream(dir / "pkg" / "std" / "LIB.vx") << "x";
    TheDebugSession().LibraryFolder = (dir / "pkg").string();
    setenv("FAKE_DAP_LIBRARY", TheDebugSession().LibraryFolder.c_str(), 1);
    DapClearBreakpoints();
  }
  void TearDown() override {
    DapDisconnect();
    JoinDebugSession();
    unsetenv("FAKE_DAP_EXIT_ON_CONTINUE");
    unsetenv("FAKE_DAP_REFUSE");
    unsetenv("FAKE_DAP_SLOW_DISCONNECT");
    unsetenv("FAKE_DAP_SLOW_EXIT");
    unsetenv("FAKE_DAP_DEBUGGEE");
    unsetenv("FAKE_DAP_RUNS");
    unsetenv("FAKE_DAP_DROP_PAUSES");
    unsetenv("FAKE_DAP_DIES");
    TheDapConnection().Trace = nullptr;
    TheDebugSession().ConsoleProgram = false;
    fs::remove_all(dir);
  }
  std::string Requests() {
    std::ifstream in(log);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(FakeSession, BreakpointsStackVariablesAndControl) {
  const int32_t file = DapSourceIndex(source);
  EXPECT_EQ(DapSourceIndex(source), file);
  EXPECT_EQ(DapAddBreakpoint(file, 3), 0);
  EXPECT_EQ(DapAddBreakpoint(file, 3), 0);
  EXPECT_EQ(DapAddBreakpoint(file, 0), -1);
  EXPECT_EQ(DapAddBreakpoint(99, 1), -1);
  EXPECT_EQ(DapRemoveBreakpoint(file, 8), -9);

  ASSERT_EQ(StartDebugSession("/bin/my prog", {u"a b", u"q\"uote"}, "", {u"VX_TEST_VAR=1", u"=bad"}), 0);
  EXPECT_EQ(StartDebugSession("/bin/true", {}, "", {}), -6);
  // With a breakpoint there is no stop at main: the first stop is the breakpoint's.
  EXPECT_EQ(NextStatus(), (std::pair<int32_t, int32_t>{kStatusStopped, kStopBreakpoint}));
  DebugSession& s = TheDebugSession();
  EXPECT_FALSE(s.StoppedAtEntry);
  {
    std::lock_guard lock(s.Tables);
    ASSERT_EQ(s.Frames.size(), 3u);
    EXPECT_EQ(s.Frames[0].Line, 3);
    EXPECT_EQ(s.Frames[0].Address, 0x401000u);
    EXPECT_EQ(s.Frames[1].Path, "");  // a source that does not exist
    EXPECT_EQ(s.Frames[1].Line, 0);
    EXPECT_EQ(s.Frames[1].Name, "start");
    // Code without a symbol has no name, only its address.
    EXPECT_EQ(s.Frames[2].Name, "");
    EXPECT_EQ(s.Frames[2].Address, 0x7ff00a0u);
    // Each frame's module is the loaded one it lies in.
    EXPECT_EQ(s.Frames[0].Module, "app");
    EXPECT_EQ(s.Frames[1].Module, "") << "a frame without an address lies in no module";
    EXPECT_EQ(s.Frames[2].Module, "libvxcontrols.so.1");
  }
  const std::string requests = Requests();
  EXPECT_NE(requests.find(R"("program":"/bin/my prog","args":["a b","q\"uote"],"cwd":"/bin/")"), std::string::npos)
      << requests;
  EXPECT_NE(requests.find(R"("VX_TEST_VAR=1")"), std::string::npos);
  EXPECT_EQ(requests.find(R"("=bad")"), std::string::npos);
  // Without a terminal the program's input is empty, not a terminal of LLDB's.
  EXPECT_NE(requests.find(R"("preRunCommands":["settings set target.input-path /dev/null"])"), std::string::npos)
      << requests;
  EXPECT_NE(requests.find(R"("source":{"path":")" + source + R"("},"breakpoints":[{"line":3}])"), std::string::npos);
  // No stop at main, only the one on an error that ends the program.
  EXPECT_NE(requests.find(R"("command":"setFunctionBreakpoints","arguments":{"breakpoints":[{"name":"vxh_ErrorReported"}]})"),
            std::string::npos)
      << requests;

  // Locals, classified in the language's terms.
  ASSERT_EQ(LocalCount(0), 7);
  auto local = [](int i) { return RowAt(LocalRow(0, i)); };
  EXPECT_EQ(local(0).Value, "42");
  EXPECT_EQ(local(1).Value, "{...}");
  EXPECT_EQ(local(2).DisplayType, "zstring ptr");
  EXPECT_FALSE(RowHasChildren(LocalRow(0, 2)));
  EXPECT_EQ(local(3).Kind, 1);
  EXPECT_EQ(local(3).Value, "(1 to 3)");
  const int32_t fixed0 = ChildRow(LocalRow(0, 3), 0);
  EXPECT_EQ(RowAt(fixed0).Name, "fixed(1)");
  EXPECT_EQ(RowAt(fixed0).Value, "elem:fixed[0]");
  EXPECT_EQ(local(4).Kind, 2);
  EXPECT_EQ(local(4).DisplayType, "double()");
  EXPECT_EQ(local(4).Value, "(0 to 2, 1 to 3)");
  EXPECT_EQ(ChildCount(LocalRow(0, 4)), 9);
  const int32_t dyn4 = ChildRow(LocalRow(0, 4), 4);
  EXPECT_EQ(RowAt(dyn4).Name, "dyn(1, 2)");
  EXPECT_EQ(RowAt(dyn4).EvaluateName, "dyn.data[5]");
  EXPECT_EQ(local(5).Value, "\"\"");
  EXPECT_EQ(local(6).Value, "7");
  EXPECT_EQ(local(6).Type, "long");
  // The globals scope, then the further globals of the program's own files:
  // not the package folder's, not another module's, not an unreadable one.
  ASSERT_EQ(GlobalCount(), 2);
  EXPECT_EQ(RowAt(GlobalRow(0)).Name, "g");
  EXPECT_EQ(RowAt(GlobalRow(1)).Name, "counter");
  EXPECT_EQ(RowAt(GlobalRow(1)).Value, "5");
  EXPECT_EQ(RowAt(GlobalRow(1)).EvaluateName, "::counter");

  const int32_t watch = ResolveWatch("rec.items(2)", 0);
  ASSERT_GE(watch, 0);
  EXPECT_EQ(RowAt(watch).Name, "rec.items(2)");
  EXPECT_EQ(RowAt(watch).Value, "elem:rec.items[2]");
  // An index may be a variable that holds a number in the bounds.
  for (const char* bad : {"rec.items(9)", "rec.items(1, 2)", "n(1)", "rec.nothing", "nobody", ".n", "rec.items(1",
                          "fixed(rec.count)", "fixed(nobody)", "fixed(s)", "fixed()", "fixed(fixed(1)",
                          "fixed(18446744073709551617)", "fixed(-18446744073709551614)", "fixed(1 2)"})
    EXPECT_EQ(ResolveWatch(bad, 0), -1) << bad;
  // A member of an array is none of its elements: none is read to find that
  // out (a large array would take an evaluation per element).
  const size_t asked = Requests().size();
  for (const char* bad : {"rec.items.count", "fixed.x", "DYN.data"}) EXPECT_EQ(ResolveWatch(bad, 0), -1) << bad;
  EXPECT_EQ(Requests().substr(asked).find("\"evaluate\""), std::string::npos) << Requests().substr(asked);

  bool ok = false;
  EXPECT_EQ(EvaluateInteger("dyn.dimtb[1].ubound", 1, ok), 3);
  EXPECT_TRUE(ok);
  EXPECT_EQ(EvaluateInteger("whatever", 1, ok), 0);
  EXPECT_FALSE(ok);

  EXPECT_EQ(DapStep(5), -1);
  EXPECT_EQ(DapStep(1), 0);
  // The step ends on the breakpoint's line: reported as a breakpoint stop.
  EXPECT_EQ(NextStatus(), (std::pair<int32_t, int32_t>{kStatusStopped, kStopBreakpoint}));
  EXPECT_EQ(LocalRow(0, 99), -1);

  EXPECT_EQ(SetRunToCursor(static_cast<int32_t>(s.SourceFiles.size()), 5), -1);
  EXPECT_EQ(SetRunToCursor(-1, 5), -1);
  EXPECT_EQ(SetRunToCursor(file, 5), 0);
  EXPECT_EQ(DapStep(4), 0);
  EXPECT_EQ(NextStatus().first, kStatusStopped);
  EXPECT_FALSE(s.CursorBreakpointSet);
  const std::string after = Requests();
  EXPECT_NE(after.find(R"("breakpoints":[{"line":3},{"line":5}])"), std::string::npos);
  // The temporary breakpoint is gone again after the stop.
  EXPECT_GT(after.rfind(R"("breakpoints":[{"line":3}]})"), after.find(R"({"line":5})"));

  // Markers an edit moved: the file's breakpoints become theirs, sent once.
  EXPECT_EQ(DapReplaceFileBreakpoints(file, {4, 2, 4}), 0);
  EXPECT_TRUE(HasUserBreakpoint(file, 2));
  EXPECT_TRUE(HasUserBreakpoint(file, 4));
  EXPECT_FALSE(HasUserBreakpoint(file, 3));
  const std::string moved = Requests();
  EXPECT_NE(moved.find(R"("breakpoints":[{"line":2},{"line":4}]})"), std::string::npos) << moved;
  EXPECT_EQ(DapReplaceFileBreakpoints(file, {2, 4}), 0);
  EXPECT_EQ(Requests(), moved) << "the same lines again send nothing";
  EXPECT_EQ(DapReplaceFileBreakpoints(file, {0}), -1);
  EXPECT_EQ(DapReplaceFileBreakpoints(99, {1}), -1);
  EXPECT_TRUE(HasUserBreakpoint(file, 2)) << "a refused change keeps the table";

  DapDisconnect();
  // The user ended it: a clean exit is reported as 1.
  EXPECT_EQ(NextStatus(), (std::pair<int32_t, int32_t>{kStatusEnded, 1}));
  JoinDebugSession();
  EXPECT_FALSE(s.Active);
  EXPECT_EQ(DapStep(0), -7);
}

TEST_F(FakeSession, EntryStopThenExit) {
  setenv("FAKE_DAP_EXIT_ON_CONTINUE", "1", 1);
  ASSERT_EQ(StartDebugSession("/bin/true", {}, "/tmp", {}), 0);
  EXPECT_EQ(NextStatus(), (std::pair<int32_t, int32_t>{kStatusStopped, kStopOther}));
  EXPECT_TRUE(TheDebugSession().StoppedAtEntry);
  EXPECT_NE(Requests().find(R"("command":"setFunctionBreakpoints","arguments":{"breakpoints":[{"name":"main"},)"
                            R"({"name":"vxh_ErrorReported"}]})"),
            std::string::npos);
  EXPECT_EQ(DapStep(3), 0);
  EXPECT_EQ(NextStatus(), (std::pair<int32_t, int32_t>{kStatusEnded, 3}));
  JoinDebugSession();
  EXPECT_EQ(NextStatus(500).first, 0);  // "terminated" after "exited" posts nothing more
}

using testsupport::EndsSoon;
using testsupport::ProcessEnded;

// The debugged program is the adapter's child, reaped by the adapter: Stop
// Debugging ends it while it runs, and once it has ended and been reaped
// leaves its id alone, which may be another's by then (here a process of
// the test's own is put in its place).
TEST_F(FakeSession, StopDebuggingEndsTheProgramAndNoProcessThatTookItsId) {
  setenv("FAKE_DAP_DEBUGGEE", "runs", 1);
  ASSERT_EQ(StartDebugSession("/bin/true", {}, "/tmp", {}), 0);
  ASSERT_EQ(NextStatus(), (std::pair<int32_t, int32_t>{kStatusStopped, kStopOther}));
  const int32_t program = TheDebugSession().Debuggee.ProcessId;
  ASSERT_GT(program, 0);
  DapDisconnect();
  EXPECT_TRUE(EndsSoon(program)) << "the program runs on";
  EXPECT_EQ(NextStatus().first, kStatusEnded);
  JoinDebugSession();
  if (!ProcessEnded(program)) ::kill(program, SIGKILL);

  setenv("FAKE_DAP_DEBUGGEE", "ends", 1);
  ASSERT_EQ(StartDebugSession("/bin/true", {}, "/tmp", {}), 0);
  ASSERT_EQ(NextStatus(), (std::pair<int32_t, int32_t>{kStatusStopped, kStopOther}));
  const int32_t ended = TheDebugSession().Debuggee.ProcessId;
  ASSERT_GT(ended, 0);
  EXPECT_EQ(DapStep(3), 0);
  // The adapter kills and then reaps it: the zombie between the two is no
  // sign of a fault, only an entry still there long after would be.
  ASSERT_TRUE(testsupport::ReapedSoon(ended)) << "reaped by the adapter";
  const pid_t other = fork();
  ASSERT_GE(other, 0);
  if (other == 0) {
    pause();
    _exit(0);
  }
  TheDebugSession().Debuggee.ProcessId = other;  // the id, given to another
  DapDisconnect();
  EXPECT_EQ(NextStatus().first, kStatusEnded);
  JoinDebugSession();
  ::kill(other, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(other, &status, 0), other);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "Stop Debugging ended a stranger";
}

// The process may end (exit(), as Xlib ends it when the display goes) in
// the middle of a session, its threads still waiting on the connection:
// it ends instead of hanging in the connection's teardown.
TEST_F(FakeSession, TheProcessEndsWhileASessionRuns) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (StartDebugSession("/bin/true", {}, "/tmp", {}) != 0) _exit(3);
    if (NextStatus().first != kStatusStopped) _exit(4);
    std::exit(0);
  }
  int status = 0;
  pid_t done = 0;
  for (const int64_t start = MonotonicMs(); done == 0 && MonotonicMs() - start < 15000;) {
    done = waitpid(child, &status, WNOHANG);
    if (done == 0) SleepMs(20);
  }
  if (done == 0) {
    kill(child, SIGKILL);
    (void)waitpid(child, &status, 0);
    FAIL() << "the process did not end";
  }
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Stop Debugging is asked from the window: it does not wait for an adapter
// that is slow to answer, and the session still ends as the user asked.
// Its end is complete (no more events are read) well before the thread has
// shut a slow adapter down, so the window can show it without waiting.
TEST_F(FakeSession, AStopWaitsForNoSlowAdapter) {
  setenv("FAKE_DAP_SLOW_DISCONNECT", "1", 1);
  setenv("FAKE_DAP_SLOW_EXIT", "1", 1);
  ASSERT_EQ(StartDebugSession("/bin/true", {}, "/tmp", {}), 0);
  ASSERT_EQ(NextStatus(), (std::pair<int32_t, int32_t>{kStatusStopped, kStopOther}));
  const int64_t start = MonotonicMs();
  DapDisconnect();
  EXPECT_LT(MonotonicMs() - start, 500);
  EXPECT_TRUE(TheDebugSession().DisconnectRequested);
  EXPECT_EQ(NextStatus(), (std::pair<int32_t, int32_t>{kStatusEnded, 1}));
  const int64_t ended = MonotonicMs();
  while (!TheDebugSession().EventsOver && MonotonicMs() - ended < 1000) SleepMs(5);
  EXPECT_TRUE(TheDebugSession().EventsOver);
  EXPECT_FALSE(TheDebugSession().SessionThreadDone) << "the adapter is still being shut down";
  JoinDebugSession();
  EXPECT_TRUE(TheDebugSession().SessionThreadDone);
  EXPECT_FALSE(TheDebugSession().Active);
  EXPECT_NE(Requests().find(R"("command":"disconnect","arguments":{"terminateDebuggee":true})"), std::string::npos);
}

// The requests that reached the adapter, in order, by command.
std::vector<std::string> Commands(const std::string& log) {
  std::vector<std::string> commands;
  for (size_t at = log.find("\"command\":\""); at != std::string::npos; at = log.find("\"command\":\"", at + 1)) {
    const size_t start = at + 11;
    commands.push_back(log.substr(start, log.find('"', start) - start));
  }
  return commands;
}

std::atomic<bool> configurationDoneSent{false};
void NoteConfigurationDone(char direction, std::string_view message) {
  if (direction == '>' && message.find(R"("command":"configurationDone")") != std::string_view::npos)
    configurationDoneSent = true;
}

// Break is usable once the program runs, and reaches it: the session counts
// it as running only once the adapter has been told to let it go (a pause
// before that finds it held at its start and is dropped). A pause the
// adapter drops all the same leaves Break usable: pressed again, it asks
// again.
TEST_F(FakeSession, BreakReachesTheProgramOnceItRunsAndAPressAgainAsksAgain) {
  setenv("FAKE_DAP_RUNS", "1", 1);
  setenv("FAKE_DAP_DROP_PAUSES", "1", 1);
  ASSERT_EQ(DapAddBreakpoint(DapSourceIndex(source), 3), 0);
  configurationDoneSent = false;
  TheDapConnection().Trace = NoteConfigurationDone;
  DebugSession& s = TheDebugSession();
  ASSERT_EQ(StartDebugSession("/bin/true", {}, "/tmp", {}), 0);
  for (const int64_t start = MonotonicMs(); !s.Running && s.Active && MonotonicMs() - start < 8000;)
    std::this_thread::yield();
  ASSERT_TRUE(s.Running) << s.ErrorText;
  EXPECT_TRUE(configurationDoneSent) << "Break was usable before the program was let go";
  TheDapConnection().Trace = nullptr;

  DapPause();  // answered, and dropped
  int32_t kind = 0, value = 0;
  EXPECT_FALSE(DapPollStatus(kind, value)) << "a dropped pause stopped nothing";
  EXPECT_TRUE(s.Running);
  DapPause();
  EXPECT_EQ(NextStatus(), (std::pair<int32_t, int32_t>{kStatusStopped, kStopPause}));
  EXPECT_FALSE(s.Running);
  const std::vector<std::string> commands = Commands(Requests());
  const auto done = std::find(commands.begin(), commands.end(), "configurationDone");
  ASSERT_NE(done, commands.end());
  EXPECT_EQ(std::count(commands.begin(), done, "pause"), 0) << "a pause went out before the program ran";
  EXPECT_EQ(std::count(done, commands.end(), "pause"), 2);
}

// The adapter's own end, as the session reports it. lldb-dap aborts as it
// shuts down, after it has reported the end: that end stands as reported,
// by the program's exit code or as the user's stop. An adapter that ends
// while the program runs leaves it undebugged: the program is ended too,
// and the end says the adapter went, with no exit code of the program's.
TEST_F(FakeSession, TheAdaptersEndLeavesTheProgramsEndAsItWas) {
  struct Case {
    const char* name;
    const char* dies;
    bool userStops;        // Stop Debugging at the stop at main, else Continue
    bool exitOnContinue;   // the program ends with exit code 3 once continued
    int32_t code;
    bool adapterLost;
  };
  const Case cases[] = {
      {"aborts at the disconnect after the program's end", "disconnect", false, true, 3, false},
      {"aborts at the disconnect of Stop Debugging", "disconnect", true, false, 1, false},
      {"ends while the program runs", "running", false, false, 1, true},
  };
  DebugSession& s = TheDebugSession();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setenv("FAKE_DAP_DIES", c.dies, 1);
    setenv("FAKE_DAP_DEBUGGEE", "runs", 1);
    if (c.exitOnContinue) setenv("FAKE_DAP_EXIT_ON_CONTINUE", "1", 1);
    else unsetenv("FAKE_DAP_EXIT_ON_CONTINUE");
    if (c.adapterLost) setenv("FAKE_DAP_RUNS", "1", 1);
    else unsetenv("FAKE_DAP_RUNS");
    ASSERT_EQ(StartDebugSession("/bin/true", {}, "/tmp", {}), 0);
    if (!c.adapterLost) {
      ASSERT_EQ(NextStatus(), (std::pair<int32_t, int32_t>{kStatusStopped, kStopOther}));
      if (c.userStops) DapDisconnect();
      else EXPECT_EQ(DapStep(3), 0);
    }
    EXPECT_EQ(NextStatus(), (std::pair<int32_t, int32_t>{kStatusEnded, c.code}));
    const int32_t program = s.Debuggee.ProcessId;
    JoinDebugSession();
    EXPECT_EQ(s.AdapterLost, c.adapterLost);
    EXPECT_FALSE(s.Active);
    EXPECT_FALSE(s.Running);
    EXPECT_EQ(NextStatus(300).first, 0) << "the session's end is posted once";
    ASSERT_GT(program, 0);
    if (c.adapterLost) {
      EXPECT_TRUE(EndsSoon(program)) << "the program runs on undebugged";
    }
    if (!ProcessEnded(program)) ::kill(program, SIGKILL);
  }
}

TEST_F(FakeSession, RefusedLaunchIsAFailure) {
  setenv("FAKE_DAP_REFUSE", "1", 1);
  ASSERT_EQ(StartDebugSession("/bin/true", {}, "", {}), 0);
  EXPECT_EQ(NextStatus(), (std::pair<int32_t, int32_t>{kStatusFailed, 0}));
  EXPECT_EQ(TheDebugSession().ErrorText, "lldb-dap did not attach to it: no such program");
  JoinDebugSession();
  TheDebugSession().AdapterSetting = "/no/such/adapter";
}

// A console program: the session's own terminal is its standard input,
// output and error, with the terminal's TERM; the terminal closes when the
// session ends, after a run as when the program never started, asking
// nothing.
TEST_F(FakeSession, AConsoleProgramRunsOnTheSessionsTerminal) {
  DebugSession& s = TheDebugSession();
  s.ConsoleProgram = true;
  s.RunFolder = (dir / "run").string();
  {
    StandInTerminal terminal(dir.string(), kAnswerEnter);
    setenv("FAKE_DAP_EXIT_ON_CONTINUE", "1", 1);
    ASSERT_EQ(StartDebugSession("/bin/true", {}, "/tmp", {u"VX_TEST_VAR=1"}), 0);
    EXPECT_EQ(NextStatus(), (std::pair<int32_t, int32_t>{kStatusStopped, kStopOther})) << s.ErrorText;
    EXPECT_EQ(DapStep(3), 0);
    EXPECT_EQ(NextStatus(), (std::pair<int32_t, int32_t>{kStatusEnded, 3}));
    JoinDebugSession();
    const std::string log = terminal.Await(5000);
    ASSERT_NE(log, "") << "the terminal stayed after the session";
    EXPECT_EQ(log.find("Press Enter"), std::string::npos) << log;
    EXPECT_EQ(StandInTerminal::Field(log, "status"), "0");
    const std::string device = StandInTerminal::Field(log, "device");
    ASSERT_EQ(device.find("/dev/"), 0u) << log;
    const std::string requests = Requests();
    EXPECT_NE(requests.find(R"("preRunCommands":["settings set target.input-path )" + device +
                            R"(","settings set target.output-path )" + device +
                            R"(","settings set target.error-path )" + device + R"("])"),
              std::string::npos)
        << requests;
    EXPECT_NE(requests.find(R"("TERM=vx-test-term")"), std::string::npos) << requests;
    EXPECT_NE(requests.find(R"("VX_TEST_VAR=1")"), std::string::npos);
    EXPECT_EQ(requests.find("runInTerminal"), std::string::npos);
  }
  {
    StandInTerminal terminal(dir.string(), kAnswerEnter);
    setenv("FAKE_DAP_REFUSE", "1", 1);
    const int64_t start = MonotonicMs();
    ASSERT_EQ(StartDebugSession("/bin/true", {}, "", {}), 0);
    EXPECT_EQ(NextStatus(), (std::pair<int32_t, int32_t>{kStatusFailed, 0}));
    EXPECT_EQ(s.ErrorText, "lldb-dap did not attach to it: no such program");
    JoinDebugSession();
    const std::string log = terminal.Await();
    ASSERT_NE(log, "") << "the terminal did not end";
    EXPECT_EQ(log.find("Press Enter"), std::string::npos) << log;
    EXPECT_LT(MonotonicMs() - start, 5000);
  }
  EXPECT_FALSE(fs::exists(dir / "run") && !fs::is_empty(dir / "run"));
}

TEST_F(FakeSession, AConsoleProgramWithoutAUsableTerminalIsAFailure) {
  DebugSession& s = TheDebugSession();
  s.ConsoleProgram = true;
  s.RunFolder = (dir / "run").string();
  const bool hadTerminal = std::getenv("TERMINAL") != nullptr;
  const std::string savedTerminal = GetEnvVar("TERMINAL"), savedPath = GetEnvVar("PATH");
  unsetenv("TERMINAL");
  setenv("PATH", dir.c_str(), 1);
  ASSERT_EQ(StartDebugSession("/bin/true", {}, "", {}), 0);
  EXPECT_EQ(NextStatus(), (std::pair<int32_t, int32_t>{kStatusFailed, 0}));
  JoinDebugSession();
  setenv("PATH", savedPath.c_str(), 1);
  EXPECT_EQ(s.ErrorText, "no terminal program was found to run it in: set $TERMINAL");

  // A terminal whose script has no terminal device to report (standard input is /dev/null).
  setenv("TERMINAL", (std::string(VX_SOURCE_DIR) + "/tests/mainwin/fake_terminal.sh").c_str(), 1);
  setenv("FAKE_TERMINAL_OUT", (dir / "terminal.out").c_str(), 1);
  ASSERT_EQ(StartDebugSession("/bin/true", {}, "", {}), 0);
  EXPECT_EQ(NextStatus(), (std::pair<int32_t, int32_t>{kStatusFailed, 0}));
  JoinDebugSession();
  EXPECT_EQ(s.ErrorText, "the terminal did not report a device to run it on (it said \"not a tty\")");
  EXPECT_EQ(Requests().find("\"launch\""), std::string::npos) << Requests();
  for (int i = 0; i < 500 && !fs::exists(dir / "terminal.out"); ++i) SleepMs(10);  // the script's end
  EXPECT_TRUE(fs::exists(dir / "terminal.out"));
  SetEnv("TERMINAL", savedTerminal, !hadTerminal);
  unsetenv("FAKE_TERMINAL_OUT");
}

TEST(DebugGlobals, TargetVariableListing) {
  const auto g = ParseTargetVariables(
      "prog`a.vx:3: (long) n = 5\r\nPROG`b.vx:7: (long (*)(long)) f = 0x1\nlib`c.vx:1: (long) x = 1\n"
      "prog`d.vx: (long) bad\nprog`e.vx:2: (long unclosed\n",
      "prog");
  ASSERT_EQ(g.size(), 2u);
  EXPECT_EQ(g[0].name, "n");
  EXPECT_EQ(g[0].file, "a.vx");
  EXPECT_EQ(g[1].name, "f");
  EXPECT_EQ(g[1].file, "b.vx");
  std::string files = "|";
  ListLibraryFiles("/no/such/folder", files);
  EXPECT_EQ(files, "|");
}

TEST(DebugEnvironment, MergedWithCaseAndNoNamelessEntries) {
  const std::vector<std::string> current{"PATH=/bin", "Path=/x", "HOME=/h"};
  EXPECT_EQ(MergeEnvironment(current, {u"path=/p", u"PATH=/usr/bin", u"=x", u"NOEQ", u"NEW=1"}),
            (std::vector<std::string>{"PATH=/usr/bin", "Path=/x", "HOME=/h", "path=/p", "NEW=1"}));
  EXPECT_EQ(HexAddressValue("0xFF"), 255u);
  EXPECT_EQ(HexAddressValue("at 0xff here"), 255u);
  EXPECT_EQ(HexAddressValue("0x"), 0u);
  EXPECT_EQ(HexAddressValue("12345"), 0u);
  EXPECT_EQ(ParseLanguageInteger("  42"), 42);
  EXPECT_EQ(ParseLanguageInteger("&HfF"), 255);
  EXPECT_EQ(ParseLanguageInteger("&B101"), 5);
  EXPECT_EQ(ParseLanguageInteger("&O17"), 15);
  EXPECT_EQ(ParseLanguageInteger("x"), 0);
  EXPECT_EQ(DisplayTypeOf("const wchar_t **"), "wstring ptr ptr");
  EXPECT_EQ(DisplayTypeOf("char32_t *"), "wstring ptr");
  EXPECT_EQ(DisplayTypeOf("void *"), "any ptr");
  EXPECT_EQ(DisplayTypeOf("REC *"), "REC ptr");
  EXPECT_EQ(DisplayTypeOf("VXARRAY(double)"), "double()");
  EXPECT_EQ(DisplayTypeOf("long &"), "long");
  EXPECT_EQ(DisplayTypeOf("int (*)(int)"), "int (*)(int)");
}

// Texts in Locals and Watch are written as the language writes a literal:
// a quote inside is doubled, a backslash is itself, and the C prefix of a
// wide text goes.
TEST(DebugTextValues, WrittenAsTheLanguagesLiterals) {
  const struct {
    const char* lldb;
    const char* shown;
  } cases[] = {
      {R"("say \"hi\"")", R"("say ""hi""")"},
      {R"("C:\\dir\\a.txt")", R"("C:\dir\a.txt")"},
      {R"(U"wide")", R"("wide")"},
      {R"(u"cd")", R"("cd")"},
      {R"(L"w")", R"("w")"},
      {R"(u8"x")", R"("x")"},
      {R"("")", R"("")"},
      {R"("tab\there")", R"("tab\there")"},  // no escape of the language's own: left as lldb wrote it
      {R"("\"")", R"("""")"},
      {"<unreadable>", "<unreadable>"},
      {"0x0000000000001234", "0x0000000000001234"},
      {R"(")", R"(")"},
      // A long text lldb cut short keeps its "..." after the quote, and is
      // written the same way up to it.
      {R"("say \"hi\" and C:\\x"...)", R"("say ""hi"" and C:\x"...)"},
      {R"(u"cd\""...)", R"("cd"""...)"},
      {R"("..."...)", R"("...")" "..."},
      {R"(x"...)", R"(x"...)"},
      // The cut may fall inside a character, whose bytes kept lldb writes
      // as escapes: they go, and the text ends on its last whole character.
      {"\"\xe2\x82\xac\\xe2\"...", "\"\xe2\x82\xac\"..."},
      {"\"ab\\xe2\\x82\"...", "\"ab\"..."},
      {"\"ab\\xf0\\x9f\\x98\"...", "\"ab\"..."},
      {"\"ab\\xc3\"...", "\"ab\"..."},
      // Not so: a byte that begins no character, one that needs no more,
      // an escaped backslash before "x", or a whole text.
      {"\"ab\\x82\"...", "\"ab\\x82\"..."},
      {"\"ab\\x41\"...", "\"ab\\x41\"..."},
      {R"("C:\\xe2"...)", R"("C:\xe2"...)"},
      {"\"ab\\xe2\"", "\"ab\\xe2\""},
  };
  for (const auto& c : cases) EXPECT_EQ(LanguageTextValue(c.lldb), c.shown) << c.lldb;
}

}  // namespace debugger_session_test
}  // namespace vx
