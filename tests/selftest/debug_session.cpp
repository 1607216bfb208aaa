// The debug self-test: a real session through lldb-dap. F6 builds the
// program with debug information and starts it; the session stops at a
// breakpoint, the panel shows the stack, the locals and the watches, F10
// steps over and the values follow, Shift+F6 ends it.
#include <SDL3/SDL.h>

#include "base/text.h"
#include "debugger/session.h"
#include "debugger/target_check.h"
#include "mainwin/buffers.h"
#include "mainwin/build_cmds.h"
#include "mainwin/commands.h"
#include "mainwin/layout.h"
#include "panels/output_pane.h"
#include "platform/fs.h"
#include "platform/path.h"
#include "tests/selftest/selftest.h"
#include "tests/selftest/test_input.h"
#include "tests/selftest/tests.h"
#include "tests/selftest/waits.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxListTree/vxListTree.h"

namespace vx::selftest {
namespace {

// Command numbers for IsCommandEnabled and, at the end, RunCommand. The step and the normal stop
// are sent as keys through PressDebugKey, so the key bindings are tested along with the commands.
constexpr int32_t kCmdBreak = 116, kCmdStopDebugging = 117, kCmdStepOver = 119;

// The last row of a list whose lower-cased text is `name`, or -1.
int64_t LastRowNamed(VX_WIDGET* list, std::u16string_view name) {
  // The scan goes on after a match, so a later row of the same name wins: rows total, i, Total
  // give 2. Just the row's text is lower-cased, so `name` must already be in lower case. A null
  // list counts as empty and gives -1.
  int64_t found = -1;
  const int64_t n = list ? vxListTree_GetCount(list) : 0;
  for (int64_t i = 0; i < n; ++i)
    if (Lower(vxListTree_GetItemText(list, i)) == name) found = i;
  return found;
}

}  // namespace

void TestDebug(SelfTestCounters& c, float scale) {
  auto check = [&](bool ok, std::string_view text) { return SelfTestCheck(c, scale, ok, text); };
  const std::string compiler = FindTestCompiler();
  if (compiler.empty()) return;
  TheDebugSession().AdapterSetting.clear();  // a fresh configuration names no adapter
  if (FindDebugAdapter().empty()) {
    SelfTestNote("debug: no lldb-dap: the session checks are skipped");
    return;
  }
  const std::string configDir = MakeTestConfigDir(true);
  const std::string dir = JoinPath(MakeTestFilesDir(), "dbg");
  (void)CreateDirAll(dir);
  const std::string source = JoinPath(dir, "dbg.vexa");
  WriteTestFile(source, "dim as long total = 0\nfor i as long = 1 to 3\n    total += i\nnext\nprint total\n");
  InstallFakeTerminal(configDir);

  TestWindow tw;
  if (!OpenTestWindow(tw, c, scale, "debug: main window created", configDir, true, 100)) return;
  MainWindow& w = tw.record;
  VX_HOST* host = tw.host;
  w.Config.Settings.vexa = Utf16FromUtf8(compiler);
  OpenFile(w, Utf16FromUtf8(source));
  // Editor lines count from 0, so 2 is the third line; the status text and the call stack count
  // from 1 and show it as 3.
  if (CodeView* v = GetActiveEditor(w)) CodeView_ToggleBreakpoint(v, 2);
  // The active editor is fetched anew at each call instead of being kept, and -1 means there is no
  // editor to ask.
  auto debugLine = [&]() -> int64_t {
    CodeView* v = GetActiveEditor(w);
    return v ? CodeView_GetDebugLine(v) : -1;
  };
  auto status = [&] { return Utf8FromUtf16(w.Debug.DebugStatus); };
  DebugPanel* panel = w.OutputPane ? &w.OutputPane->Debug : nullptr;
  VX_WIDGET* locals = panel ? panel->Lists[kDebugListLocals] : nullptr;
  VX_WIDGET* watch = panel ? panel->Lists[kDebugListWatch] : nullptr;
  VX_WIDGET* stack = panel ? panel->Lists[kDebugListStack] : nullptr;

  PressDebugKey(host, SDLK_F6, 0, SDL_SCANCODE_F6);
  // The wait tells only that the build ended, not how. LastBuildOK is therefore checked too, so a
  // build that fails quickly is not taken for a good one.
  const bool built = PollUntil([&] { return !IsBuildRunning(w); }, kBuildWaitMs);
  check(built && w.Build.LastBuildOK,
        Waited("debug: F6 built the program (-g)", built, "the build to end", kBuildWaitMs));
  const std::string line = Utf8FromUtf16(w.Build.BuildOptions);
  // The blanks added at both ends let -g match as a whole word even as the first or last option,
  // while a longer option such as -gx does not match.
  check((" " + line + " ").find(" -g ") != std::string::npos, "debug: with -g: " + line);

  // The wait also ends when the session is gone, so a program that exits early fails at once
  // instead of using up kSessionWaitMs. The check below then asks for the stop itself.
  const bool settled = PollUntil([&] { return IsDebuggerStopped(w) || !IsDebugging(w); }, kSessionWaitMs);
  if (check(IsDebuggerStopped(w), Waited("debug: the session stopped: " + status(), settled,
                                         "the session to stop or end", kSessionWaitMs))) {
    const std::string s = status();
    check(s.find("breakpoint") != std::string::npos && s.find("dbg.vexa:3") != std::string::npos,
          "debug: at the breakpoint, the entry stop skipped: " + s);
    check(debugLine() == 2, "debug: the stop line marked (" + N(debugLine()) + ")");
    check(IsCommandEnabled(w, kCmdStepOver) && !IsCommandEnabled(w, kCmdBreak) && IsCommandEnabled(w, kCmdStopDebugging),
          "debug: stopped: Step works, Break greyed");
    check(w.Panes.OutputShown && w.OutputPane && w.OutputPane->CurrentTab == 3, "debug: the Debug tab shows itself");
    const int64_t frames = stack ? vxListTree_GetCount(stack) : 0;
    // The count is tested first, so row 0 is not read from a null or empty stack.
    check(frames >= 1 && Lower(vxListTree_GetItemText(stack, 0)) == u"main" && ListCell(stack, 0, 1) == "3",
          "debug: the call stack: main, line 3 (" + N(frames) + ")");
    {
      const int64_t row = LastRowNamed(locals, u"total");
      check(row >= 0 && ListCell(locals, row, 1) == "0" && ListCell(locals, row, 2) == "long", "debug: Locals: total = 0, long");
    }
    if (panel) {
      // The order fixes the row numbers used below: the expression is row 0 and the plain name row
      // 1.
      AddWatch(panel, u"TOTAL + 0");
      AddWatch(panel, u"Total");
    }
    check(watch && vxListTree_GetCount(watch) == 2 && ListCell(watch, 1, 1) == "0" && ListCell(watch, 0, 1) == "<not in scope>",
          "debug: Watch: 'Total' is total (case-blind) = 0; an expression lldb's path cannot be is not in scope (" +
              ListCell(watch, 1, 1) + ")");

    PressDebugKey(host, SDLK_F10, 0, SDL_SCANCODE_F10);
    const bool inTime = PollUntil([&] { return IsDebuggerStopped(w) || !IsDebugging(w); }, kSessionWaitMs);
    const bool stopped = inTime && IsDebuggerStopped(w);
    const int64_t at = debugLine();
    check(stopped && (at == 1 || at == 3),
          Waited("debug: F10 stepped over, to line " + N(at + 1), inTime, "the next stop", kSessionWaitMs));
    {
      // The row is looked up again rather than reused from before the step, and a row of -1 leaves
      // `record` null, which fails the check without reading a cell.
      const int64_t row = LastRowNamed(locals, u"total");
      const DebugViewRow* record = row >= 0 && panel ? ViewRowOf(panel, kDebugListLocals, row) : nullptr;
      check(record && ListCell(locals, row, 1) == "1" && record->Changed, "debug: after the step total = 1, marked changed");
    }
    check(ListCell(watch, 1, 1) == "1", "debug: and the watch follows");

    // Taken before the key, so that a failure message shows the state the session was in when it
    // was told to end.
    const std::string before = status();
    PressDebugKey(host, SDLK_F6, SDL_KMOD_SHIFT, SDL_SCANCODE_F6);
    const bool ended = PollUntil([&] { return !IsDebugging(w); }, kSessionWaitMs);
    check(ended, Waited("debug: Shift+F6 ended the session: " + before, ended, "the session to end", kSessionWaitMs));
    check(debugLine() == -1, "debug: and the stop line is gone");
    check(stack && locals && watch && vxListTree_GetCount(stack) == 0 && vxListTree_GetCount(locals) == 0 &&
              vxListTree_GetCount(watch) == 2,
          "debug: the session over: no stack, no locals, the watches stay");
  }
  // Still true when the first stop never came but the program runs on, or when Shift+F6 timed out.
  // The session is ended here before the window goes, and a check is added only if that fails as
  // well.
  if (IsDebugging(w)) {
    RunCommand(w, kCmdStopDebugging);
    if (!PollUntil([&] { return !IsDebugging(w); }, kSessionWaitMs))
      check(false, "debug: Stop Debugging at the end: timed out waiting for the session to end");
  }
  MarkAllSaved(w);
  EndTestWindow(tw);
}

}  // namespace vx::selftest
