// The session driving the real lldb-dap over a C program built with -g.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "debugger/dap.h"
#include "debugger/json.h"
#include "debugger/session.h"
#include "debugger/target_check.h"
#include "platform/os.h"
#include "platform/platform.h"
#include "tests/debugger/stand_in_terminal.h"
#include "tests/support/tools.h"

namespace vx {
namespace lldb_dap_test {

namespace fs = std::filesystem;

constexpr const char* kProgram = R"(#include <stdio.h>
struct Rec { int count; double weight; };
int g_total = 5;
int square(int v) {
  int r = v * v; /* IN */
  return r;
}
int main(int argc, char** argv) {
  int n = 7;
  double d = 2.5;
  const char* s = "hello";
  struct Rec rec = {3, 1.5};
  int arr[4] = {1, 2, 3, 4};
  int q = square(n); /* BREAK */
  printf("q=%d %d %s %g %d %d\n", q, argc, s, d, rec.count, arr[1]); /* AFTER */
  return q == 49 ? 3 : 1;
}
)";

int LineOf(const char* marker) {
  int line = 1;
  for (const char* p = kProgram; *p; ++p) {
    if (std::string_view(p).starts_with(marker)) return line;
    if (*p == '\n') ++line;
  }
  return 0;
}

std::pair<int32_t, int32_t> NextStatus(int timeoutMs = 20000) {
  int32_t kind = 0, value = 0;
  const int64_t start = MonotonicMs();
  while (!DapPollStatus(kind, value)) {
    if (MonotonicMs() - start > timeoutMs) return {0, 0};
    SleepMs(5);
  }
  return {kind, value};
}

std::string Lower(std::string t) {
  for (auto& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return t;
}

// A local of the top frame by its name in any letter case (vexa's names may reach the debugger upper-cased).
std::string LocalValue(const std::string& name, std::string* type = nullptr, int32_t* row = nullptr) {
  for (int32_t i = 0, n = LocalCount(0); i < n; ++i) {
    const VariableRow r = RowAt(LocalRow(0, i));
    if (Lower(r.Name) == Lower(name)) {
      if (type) *type = r.DisplayType;
      if (row) *row = LocalRow(0, i);
      return r.Value;
    }
  }
  return "<missing>";
}

int64_t TopLine() {
  DebugSession& s = TheDebugSession();
  std::lock_guard lock(s.Tables);
  return s.Frames.empty() ? -1 : s.Frames[0].Line;
}

std::string TopName() {
  DebugSession& s = TheDebugSession();
  std::lock_guard lock(s.Tables);
  return s.Frames.empty() ? "" : s.Frames[0].Name;
}

TEST(RealLldbDap, BreakpointStepsStackAndVariables) {
  const std::string adapter = FindLldbDap("");
  const std::string clang = FindOnPath("clang-19");
  if (adapter.empty() || clang.empty()) VX_SKIP_FOR_TOOL("lldb-dap or clang-19 is not installed");
  const fs::path dir = fs::temp_directory_path() / ("vx-lldb-" + std::to_string(ProcessId()));
  fs::create_directories(dir);
  const std::string source = (dir / "prog.c").string(), program = (dir / "prog").string();
  std::ofstream(source) << kProgram;
  ASSERT_EQ(std::system((clang + " -g -O0 -o '" + program + "' '" + source + "'").c_str()), 0);
  std::string message;
  EXPECT_EQ(CheckDebugInfo(program, message), 0) << message;

  DebugSession& s = TheDebugSession();
  s.AdapterSetting = "";
  DapClearBreakpoints();
  const int32_t file = DapSourceIndex(source);
  ASSERT_EQ(DapAddBreakpoint(file, LineOf("  int q = square")), 0);
  ASSERT_EQ(StartDebugSession(program, {u"two words"}, "", {}), 0);

  // With a breakpoint, the entry stop at main is passed at once.
  auto status = NextStatus();
  if (status.first == kStatusStopped && s.StoppedAtEntry) {
    EXPECT_EQ(DapStep(3), 0);
    status = NextStatus();
  }
  ASSERT_EQ(status, (std::pair<int32_t, int32_t>{kStatusStopped, kStopBreakpoint})) << s.ErrorText;
  EXPECT_EQ(TopLine(), LineOf("  int q = square"));
  EXPECT_EQ(TopName().find("main"), 0u) << TopName();

  std::string type;
  EXPECT_EQ(LocalValue("n"), "7");
  EXPECT_EQ(LocalValue("d"), "2.5");
  EXPECT_EQ(LocalValue("argc"), "2");
  EXPECT_NE(LocalValue("s", &type).find("hello"), std::string::npos);
  EXPECT_EQ(type, "zstring ptr");
  int32_t rec = -1, arr = -1;
  EXPECT_EQ(LocalValue("rec", &type, &rec), "{...}");
  ASSERT_GE(rec, 0);
  EXPECT_EQ(ChildCount(rec), 2);
  EXPECT_EQ(RowAt(FindChildByName(rec, "COUNT")).Value, "3");
  LocalValue("arr", &type, &arr);
  ASSERT_GE(arr, 0);
  EXPECT_EQ(ChildCount(arr), 4);
  EXPECT_EQ(RowAt(ChildRow(arr, 1)).Value, "2");
  ASSERT_GE(GlobalCount(), 0);
  const int32_t watch = ResolveWatch("rec.weight", 0);
  ASSERT_GE(watch, 0);
  EXPECT_EQ(RowAt(watch).Value, "1.5");

  // Step in, out and over.
  EXPECT_EQ(DapStep(0), 0);
  ASSERT_EQ(NextStatus().first, kStatusStopped);
  EXPECT_EQ(TopName().find("square"), 0u) << TopName();
  EXPECT_EQ(TopLine(), LineOf("  int r = v"));
  {
    std::lock_guard lock(s.Tables);
    EXPECT_GE(s.Frames.size(), 2u);
  }
  EXPECT_EQ(LocalValue("v"), "7");
  EXPECT_EQ(DapStep(2), 0);
  ASSERT_EQ(NextStatus().first, kStatusStopped);
  EXPECT_EQ(TopName().find("main"), 0u);
  EXPECT_EQ(DapStep(1), 0);
  ASSERT_EQ(NextStatus().first, kStatusStopped);
  EXPECT_EQ(TopLine(), LineOf("  printf"));
  EXPECT_EQ(LocalValue("q"), "49");

  // Continue to the end: the program's own exit code.
  EXPECT_EQ(DapStep(3), 0);
  EXPECT_EQ(NextStatus(), (std::pair<int32_t, int32_t>{kStatusEnded, 3}));
  JoinDebugSession();
  EXPECT_FALSE(s.Active);
  fs::remove_all(dir);
}

// Ends a session a failed assertion left running, so its thread is joined.
struct SessionGuard {
  ~SessionGuard() {
    if (TheDebugSession().Active) DapDisconnect();
    JoinDebugSession();
  }
};

std::string TopPath() {
  DebugSession& s = TheDebugSession();
  std::lock_guard lock(s.Tables);
  return s.Frames.empty() ? "" : s.Frames[0].Path;
}

// A folder of its own for a vexa program under the real adapter, with
// prog.vexa holding `text`; left empty, the test skipped, when the adapter,
// clang or the compiler is missing.
void VexaProgramFolder(const std::string& tag, const char* text, fs::path& dir) {
  if (FindLldbDap("").empty() || FindOnPath("clang-19").empty()) VX_SKIP_FOR_TOOL("lldb-dap or clang-19 is not installed");
  if (!fs::exists(VEXA_EXE)) GTEST_SKIP() << "the compiler is not built";
  dir = fs::temp_directory_path() / ("vx-lldb-" + tag + "-" + std::to_string(ProcessId()));
  fs::create_directories(dir);
  std::ofstream(dir / "prog.vexa") << text;
}

// The first stop of a session with breakpoints, past the stop at main's
// entry when the adapter makes one.
std::pair<int32_t, int32_t> StopPastEntry() {
  auto status = NextStatus();
  if (status.first == kStatusStopped && TheDebugSession().StoppedAtEntry) {
    EXPECT_EQ(DapStep(3), 0);
    status = NextStatus();
  }
  return status;
}

// A vexa program compiled by this build's compiler with -g, under the real lldb-dap.
TEST(RealLldbDap, AVexaProgramBuiltWithDebugInformation) {
  fs::path dir;
  VexaProgramFolder("vexa",
                    "function twice(byval v as integer) as integer\n"
                    "  dim r as integer = v * 2\n"
                    "  return r\n"
                    "end function\n"
                    "dim count as integer = 21\n"
                    "print twice(count)\n"
                    "end 3\n",
                    dir);
  if (dir.empty()) return;
  const std::string source = (dir / "prog.vexa").string(), program = (dir / "prog").string();
  const std::string cache = (dir / "cache").string();
  ASSERT_EQ(std::system(("cd '" + dir.string() + "' && XDG_CACHE_HOME='" + cache + "' '" + std::string(VEXA_EXE) + "' -g prog.vexa").c_str()),
            0);
  std::string message;
  ASSERT_EQ(CheckDebugInfo(program, message), 0) << message;

  // Without breakpoints the program stops where main begins, steps by line and ends with its code.
  DebugSession& s = TheDebugSession();
  s.AdapterSetting = "";
  DapClearBreakpoints();
  std::string entryPath;
  {
    SessionGuard guard;
    ASSERT_EQ(StartDebugSession(program, {}, dir.string(), {}), 0);
    ASSERT_EQ(NextStatus().first, kStatusStopped) << s.ErrorText;
    EXPECT_TRUE(s.StoppedAtEntry);
    entryPath = TopPath();
    EXPECT_EQ(Lower(TopName()).find("main"), 0u) << TopName();
    const int64_t first = TopLine();
    EXPECT_EQ(DapStep(1), 0);
    ASSERT_EQ(NextStatus().first, kStatusStopped);
    EXPECT_EQ(Lower(TopName()).find("main"), 0u) << TopName();
    if (!entryPath.empty()) {  // (a frame without a usable source has no line)
      EXPECT_GT(TopLine(), first);
    }
    EXPECT_EQ(DapStep(3), 0);
    EXPECT_EQ(NextStatus(), (std::pair<int32_t, int32_t>{kStatusEnded, 3}));
  }
  // A breakpoint by file and line needs the source's name in the line table.
  if (fs::path(entryPath).filename() != "prog.vexa")
    GTEST_SKIP() << "the program's line table names its source \"" << entryPath << "\", not prog.vexa";
  {
    SessionGuard guard;
    ASSERT_EQ(DapAddBreakpoint(DapSourceIndex(source), 2), 0);  // dim r as integer = v * 2
    ASSERT_EQ(StartDebugSession(program, {}, dir.string(), {}), 0);
    ASSERT_EQ(StopPastEntry(), (std::pair<int32_t, int32_t>{kStatusStopped, kStopBreakpoint})) << s.ErrorText;
    EXPECT_EQ(TopLine(), 2);
    EXPECT_NE(Lower(TopName()).find("twice"), std::string::npos) << TopName();
    EXPECT_EQ(LocalValue("v"), "21");
    EXPECT_EQ(DapStep(1), 0);
    ASSERT_EQ(NextStatus().first, kStatusStopped);
    EXPECT_EQ(LocalValue("r"), "42");
    EXPECT_EQ(DapStep(3), 0);
    EXPECT_EQ(NextStatus(), (std::pair<int32_t, int32_t>{kStatusEnded, 3}));
  }
  fs::remove_all(dir);
}

// Step Into a procedure stops on its first statement with its parameters
// stored, for each set of options the IDE builds with: with -exx the
// procedure's error frame is set up first, and that set-up belongs to no
// line, so the stop is neither on END SUB nor before the parameters.
TEST(RealLldbDap, StepIntoStopsOnTheFirstStatementWithTheParametersStored) {
  fs::path dir;
  VexaProgramFolder("stepin",
                    "Sub Greet(ByVal n As Integer, ByVal m As Integer)\n"
                    "  Dim t As String = \"n=\" & Str(n + m)\n"
                    "  Print t\n"
                    "End Sub\n"
                    "Dim k As Integer = 5\n"
                    "Greet k, 7\n"
                    "End 3\n",
                    dir);
  if (dir.empty()) return;
  const std::string source = (dir / "prog.vexa").string(), program = (dir / "prog").string();
  const std::string cache = (dir / "cache").string();
  DebugSession& s = TheDebugSession();
  s.AdapterSetting = "";
  for (const char* options : {"-g", "-g -exx", "-g -O2"}) {
    SCOPED_TRACE(options);
    ASSERT_EQ(std::system(("cd '" + dir.string() + "' && XDG_CACHE_HOME='" + cache + "' '" + std::string(VEXA_EXE) + "' " + options +
                           " prog.vexa")
                              .c_str()),
              0);
    SessionGuard guard;
    DapClearBreakpoints();
    ASSERT_EQ(DapAddBreakpoint(DapSourceIndex(source), 6), 0);  // Greet k, 7
    ASSERT_EQ(StartDebugSession(program, {}, dir.string(), {}), 0);
    ASSERT_EQ(StopPastEntry(), (std::pair<int32_t, int32_t>{kStatusStopped, kStopBreakpoint})) << s.ErrorText;
    EXPECT_EQ(TopLine(), 6);
    EXPECT_EQ(DapStep(0), 0);
    ASSERT_EQ(NextStatus().first, kStatusStopped);
    EXPECT_NE(Lower(TopName()).find("greet"), std::string::npos) << TopName();
    EXPECT_EQ(TopLine(), 2);
    EXPECT_EQ(LocalValue("n"), "5");
    EXPECT_EQ(LocalValue("m"), "7");
    EXPECT_EQ(DapStep(3), 0);
    EXPECT_EQ(NextStatus(), (std::pair<int32_t, int32_t>{kStatusEnded, 3}));
  }
  fs::remove_all(dir);
}

// LLDB's own command through the adapter's console; its output.
std::string LldbCommand(const std::string& command) {
  JsonDocument doc;
  if (!DapRequest("evaluate", "{\"expression\":" + JsonQuote("`" + command) + ",\"context\":\"repl\"}", doc, 10000))
    return "<no answer>";
  return JsonMemberText(doc, JsonMember(doc, 0, "body"), "result");
}

std::string Hex(uint64_t v) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(v));
  return text;
}

// Break in a busy loop often lands on code of no line: the jump back to the
// loop's head, or the registers reloaded where a block begins, just before
// a statement's own code. The frame is still in the program's procedure,
// so it names the line about to run rather than only an address.
TEST(RealLldbDap, AStopInCodeOfNoLineNamesTheNearestLine) {
  fs::path dir;
  VexaProgramFolder("noline",
                    "Dim As Integer i, n\n"        // 1
                    "Do\n"                         // 2
                    "  i += 1\n"                   // 3
                    "  If i > 1000000 Then\n"      // 4
                    "    i = 0\n"                  // 5
                    "    n += 1\n"                 // 6
                    "    If n = 3 Then Exit Do\n"  // 7
                    "  End If\n"                   // 8
                    "Loop\n"                       // 9
                    "End 3\n",                     // 10
                    dir);
  if (dir.empty()) return;
  const std::string source = (dir / "prog.vexa").string(), program = (dir / "prog").string();
  const std::string cache = (dir / "cache").string();
  // The IDE's Debug options: each statement's place is stored first, so the
  // code of no line before it is that of the registers the store needs.
  ASSERT_EQ(std::system(("cd '" + dir.string() + "' && XDG_CACHE_HOME='" + cache + "' '" + std::string(VEXA_EXE) +
                         "' -g -exx prog.vexa")
                            .c_str()),
            0);
  DebugSession& s = TheDebugSession();
  s.AdapterSetting = "";
  for (const int line : {3, 5}) {  // the loop's first statement, the first one inside the IF
    SCOPED_TRACE(line);
    SessionGuard guard;
    DapClearBreakpoints();
    ASSERT_EQ(DapAddBreakpoint(DapSourceIndex(source), line), 0);
    ASSERT_EQ(StartDebugSession(program, {}, dir.string(), {}), 0);
    ASSERT_EQ(StopPastEntry(), (std::pair<int32_t, int32_t>{kStatusStopped, kStopBreakpoint})) << s.ErrorText;
    ASSERT_EQ(TopLine(), line);
    uint64_t at = 0;
    {
      std::lock_guard lock(s.Tables);
      at = s.Frames[0].Address;
    }
    // Just before the statement's first instruction: the adapter itself
    // gives that frame no source.
    const std::string thread = std::to_string(s.CurrentThread);
    LldbCommand("register write pc " + Hex(at - 1));
    JsonDocument raw;
    ASSERT_TRUE(DapRequest("stackTrace", "{\"threadId\":" + thread + ",\"levels\":1}", raw, 10000));
    const int32_t top = JsonItem(raw, JsonMember(raw, JsonMember(raw, 0, "body"), "stackFrames"), 0);
    ASSERT_EQ(JsonMemberText(raw, JsonMember(raw, top, "source"), "path"), "") << "the code before has a line";
    DapStackTrace(s.CurrentThread);
    EXPECT_EQ(TopPath(), source);
    EXPECT_EQ(TopLine(), line);
    EXPECT_EQ(Lower(TopName()).find("main"), 0u) << TopName();
    // Back where it stopped, the program runs on to its end.
    LldbCommand("register write pc " + Hex(at));
    DapClearBreakpoints();
    EXPECT_EQ(DapStep(3), 0);
    EXPECT_EQ(NextStatus(30000), (std::pair<int32_t, int32_t>{kStatusEnded, 3}));
  }
  fs::remove_all(dir);
}

// A console program on the session's terminal: all three standard streams
// are the terminal's device, TERM is the terminal's, a typed line is read,
// both output streams show in the window, and the window closes when the
// session ends.
TEST(RealLldbDap, AConsoleProgramRunsOnItsTerminal) {
  const std::string clang = FindOnPath("clang-19");
  if (FindLldbDap("").empty() || clang.empty()) VX_SKIP_FOR_TOOL("lldb-dap or clang-19 is not installed");
  const fs::path dir = fs::temp_directory_path() / ("vx-lldb-console " + std::to_string(ProcessId()));
  fs::create_directories(dir);
  const std::string source = (dir / "echo.c").string(), program = (dir / "echo prog").string();
  std::ofstream(source) << R"(#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
int main(void) {
  char line[100] = "";
  printf("in=%s out=%s err=%s term=%s\n", ttyname(0), ttyname(1), ttyname(2), getenv("TERM"));
  printf("name? ");
  fflush(stdout);
  if (!fgets(line, sizeof line, stdin)) return 1;
  line[strcspn(line, "\n")] = 0;
  printf("hello %s\n", line);
  fflush(stdout);
  fprintf(stderr, "to stderr %s\n", line);
  return 4;
}
)";
  ASSERT_EQ(std::system((clang + " -g -O0 -o '" + program + "' '" + source + "'").c_str()), 0);

  DebugSession& s = TheDebugSession();
  s.AdapterSetting = "";
  s.ConsoleProgram = true;
  s.RunFolder = (dir / "run").string();
  DapClearBreakpoints();
  StandInTerminal terminal(dir.string(), std::string("name? \tAda\\n\n") + kAnswerEnter);
  {
    SessionGuard guard;
    ASSERT_EQ(StartDebugSession(program, {}, dir.string(), {}), 0);
    auto status = NextStatus();
    ASSERT_EQ(status.first, kStatusStopped) << s.ErrorText;
    EXPECT_EQ(DapStep(3), 0);
    EXPECT_EQ(NextStatus(), (std::pair<int32_t, int32_t>{kStatusEnded, 4})) << s.ErrorText;
  }
  s.ConsoleProgram = false;
  const std::string log = terminal.Await();
  ASSERT_NE(log, "") << "the terminal did not end";
  const std::string device = StandInTerminal::Field(log, "device");
  EXPECT_NE(log.find("in=" + device + " out=" + device + " err=" + device + " term=vx-test-term\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("name? Ada\nhello Ada\nto stderr Ada\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("Press Enter"), std::string::npos) << "the terminal closes with the session: " << log;
  EXPECT_EQ(StandInTerminal::Field(log, "status"), "0");
  fs::remove_all(dir);
}

TEST(RealLldbDap, DebugInfoCheck) {
  const std::string clang = FindOnPath("clang-19");
  if (clang.empty()) VX_SKIP_FOR_TOOL("clang-19 is not installed");
  const fs::path dir = fs::temp_directory_path() / ("vx-dwarf-" + std::to_string(ProcessId()));
  fs::create_directories(dir);
  const std::string source = (dir / "p.c").string();
  std::ofstream(source) << "int main(void) { return 0; }\n";
  ASSERT_EQ(std::system((clang + " -o '" + (dir / "plain").string() + "' '" + source + "'").c_str()), 0);
  std::string message;
  EXPECT_EQ(CheckDebugInfo((dir / "plain").string(), message), -3);
  EXPECT_EQ(message, "no debug information. Build with -g.");
  EXPECT_EQ(CheckDebugInfo(source, message), -4);
  EXPECT_EQ(message, "not a program this debugger reads (PE, ELF or Mach-O)");
  EXPECT_EQ(CheckDebugInfo((dir / "missing").string(), message), -5);
  EXPECT_EQ(message, "cannot open " + (dir / "missing").string());
  fs::create_directories(dir / "mach.dSYM");
  std::ofstream(dir / "mach", std::ios::binary) << std::string("\xCF\xFA\xED\xFE", 4) << std::string(60, '\0');
  std::ofstream(dir / "mach2", std::ios::binary) << std::string("\xCF\xFA\xED\xFE", 4) << std::string(60, '\0');
  std::ofstream(dir / "mach2.dSYM") << "a file does not count";
  EXPECT_EQ(CheckDebugInfo((dir / "mach").string(), message), 0);
  EXPECT_EQ(CheckDebugInfo((dir / "mach2").string(), message), -3);
  EXPECT_EQ(AdapterPythonDll((dir / "lldb-dap.exe").string()), "");
  fs::remove_all(dir);
}

}  // namespace lldb_dap_test
}  // namespace vx
