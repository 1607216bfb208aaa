// The debug-vars self-test: how the debug panel shows variables through
// real lldb-dap sessions. Locals in declaration order, a record and a large
// array opened (in slices of 100), the data tip, changed values after a
// step, sorting by name, a breakpoint on the first statement, a procedure's
// locals and globals, and the globals of two modules without std's.
#include <SDL3/SDL.h>

#include "base/text.h"
#include "debugger/session.h"
#include "debugger/target_check.h"
#include "mainwin/buffers.h"
#include "mainwin/build_cmds.h"
#include "mainwin/commands.h"
#include "mainwin/layout.h"
#include "mainwin/projects.h"
#include "panels/output_pane.h"
#include "platform/fs.h"
#include "platform/path.h"
#include "tests/selftest/selftest.h"
#include "tests/selftest/test_input.h"
#include "tests/selftest/tests.h"
#include "tests/selftest/waits.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxColumnHeader/vxColumnHeader.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxListTree/vxListTree.h"

namespace vx::selftest {
namespace {

// Sessions are started and stopped by command number here; stepping is tried both with F10 and
// with its command.
constexpr int32_t kCmdStartDebugging = 115, kCmdStopDebugging = 117, kCmdStepOver = 119;

// The first row of that name at exactly this depth: 0 for variables, 1 for what is directly inside
// an opened one. Both names are lower-cased, so case does not matter. With several variables open,
// a level 1 match belongs to the uppermost one that has it. A null list gives -1.
int64_t FindTreeRow(VX_WIDGET* list, std::u16string_view name, int64_t level) {
  const int64_t n = list ? vxListTree_GetCount(list) : 0;
  const std::u16string want = Lower(std::u16string(name));
  for (int64_t i = 0; i < n; ++i)
    if (vxListTree_GetItemLevel(list, i) == level && Lower(vxListTree_GetItemText(list, i)) == want) return i;
  return -1;
}

// Opens the row as a user would, with the Right key. The key goes to whatever has the focus, so
// the row is selected and the list focused first. Callers make sure that the row exists.
void ExpandTreeRow(VX_HOST* host, VX_WIDGET* list, int64_t row) {
  if (!list) return;
  vxListTree_SetCurSel(list, row);
  vxHost_SetFocus(host, list);
  PressDebugKey(host, SDLK_RIGHT, 0, SDL_SCANCODE_RIGHT);
}

// Rows inside opened variables are skipped, so the result, such as "pt big i", does not depend on
// what is open.
std::string TopLevelNames(VX_WIDGET* list) {
  std::string names;
  const int64_t n = list ? vxListTree_GetCount(list) : 0;
  for (int64_t i = 0; i < n; ++i) {
    if (vxListTree_GetItemLevel(list, i) != 0) continue;
    if (!names.empty()) names += ' ';
    names += Utf8FromUtf16(Lower(vxListTree_GetItemText(list, i)));
  }
  return names;
}

// Row numbers are often computed from another row, so one outside the list gives "" instead of
// being read.
std::string Text(VX_WIDGET* list, int64_t row) {
  if (!list || row < 0 || row >= vxListTree_GetCount(list)) return "";
  return Utf8FromUtf16(vxListTree_GetItemText(list, row));
}

}  // namespace

// Four sessions run one after another in the same window. Breakpoints outlive a session, so each
// new phase first toggles off those of the phase before, and each phase ends its session before
// the next start.
void TestDebugVars(SelfTestCounters& c, float scale) {
  auto check = [&](bool ok, std::string_view text) { return SelfTestCheck(c, scale, ok, text); };
  const std::string compiler = FindTestCompiler();
  if (compiler.empty()) return;
  TheDebugSession().AdapterSetting.clear();
  if (FindDebugAdapter().empty()) return;
  const std::string configDir = MakeTestConfigDir(true);
  const std::string dir = JoinPath(MakeTestFilesDir(), "dbgvars");
  (void)CreateDirAll(dir);
  const std::string vars = JoinPath(dir, "vars.vexa");
  WriteTestFile(vars,
                "type Point\n    x as long\n    y as long\nend type\ndim as Point pt\ndim as long big(0 to 249)\n"
                "dim as long zeta = 1, alpha = 2\nfor i as long = 0 to 2\n    pt.x += 1\n    big(i) = i + 5\nnext\n"
                "print pt.x\n");
  InstallFakeTerminal(configDir);

  TestWindow tw;
  if (!OpenTestWindow(tw, c, scale, "debug vars: main window created", configDir, true, 100)) return;
  MainWindow& w = tw.record;
  VX_HOST* host = tw.host;
  w.Config.Settings.vexa = Utf16FromUtf8(compiler);
  OpenFile(w, Utf16FromUtf8(vars));
  DebugPanel* panel = w.OutputPane ? &w.OutputPane->Debug : nullptr;
  VX_WIDGET* locals = panel ? panel->Lists[kDebugListLocals] : nullptr;
  VX_WIDGET* globals = panel ? panel->Lists[kDebugListGlobals] : nullptr;
  // Acts on the active editor and counts lines from 0. A second call for the same line takes the
  // breakpoint away again, provided the same file is still active.
  auto toggle = [&](int64_t line) {
    if (CodeView* v = GetActiveEditor(w)) CodeView_ToggleBreakpoint(v, line);
  };
  auto debugLine = [&]() -> int64_t {
    CodeView* v = GetActiveEditor(w);
    return v ? CodeView_GetDebugLine(v) : -1;
  };
  auto status = [&] { return Utf8FromUtf16(w.Debug.DebugStatus); };
  // The end of the session counts as well, so a program that runs through does not hold up the
  // test until the time limit.
  auto stoppedOrEnded = [&] { return IsDebuggerStopped(w) || !IsDebugging(w); };
  // What the last start waited for in vain; "" when its waits ended in time.
  std::string startWait;
  // Waits for the build first and for the session after it, and returns true only for a stopped
  // session. A failed build, or a session that ends by itself, returns false with startWait empty,
  // because no wait ran out.
  auto start = [&] {
    RunCommand(w, kCmdStartDebugging);
    startWait.clear();
    if (!PollUntil([&] { return !IsBuildRunning(w); }, kBuildWaitMs)) {
      startWait = "the build to end";
      return false;
    }
    if (!PollUntil(stoppedOrEnded, kSessionWaitMs)) startWait = "the session to stop";
    return IsDebuggerStopped(w);
  };
  // Chooses the time limit that belongs to the wait that failed. It describes the latest start(),
  // so it must be called after it.
  auto startLabel = [&](const std::string& label) {
    return Waited(label, startWait.empty(), startWait, startWait == "the build to end" ? kBuildWaitMs : kSessionWaitMs);
  };
  // Does nothing without a session, so it can follow a phase whatever its outcome; a check is
  // recorded only when the stop times out.
  auto endPhase = [&] {
    if (!IsDebugging(w)) return;
    RunCommand(w, kCmdStopDebugging);
    if (!PollUntil([&] { return !IsDebugging(w); }, kSessionWaitMs))
      check(false, "debug vars: Stop Debugging: timed out waiting for the session to end");
  };
  // Meant for Locals and Globals only: a list other than `locals` is looked up as Globals. A row
  // outside the list gives null.
  auto record = [&](VX_WIDGET* list, int64_t row) -> const DebugViewRow* {
    if (!panel || !list || row < 0 || row >= vxListTree_GetCount(list)) return nullptr;
    return ViewRowOf(panel, list == locals ? kDebugListLocals : kDebugListGlobals, row);
  };

  // Phase 1: a breakpoint inside the loop.
  toggle(8);
  // Run as a statement of its own, because C++ does not fix the order in which arguments are
  // evaluated: inside check() the label could be built before the wait had set startWait.
  const bool stopped1 = start();
  if (check(stopped1, startLabel("debug vars: stopped at the breakpoint: " + status()))) {
    if (panel) SelectDebugLeftTab(panel, 0);
    PumpEventsFor(host, 30);
    check(TopLevelNames(locals) == "pt big zeta alpha i",
          "debug vars: Locals in declaration order: " + TopLevelNames(locals));
    {
      // Opening pt puts its members right below it: pt in row 0, x in 1, y in 2. Both values are
      // still 0, as the stop comes before the first addition.
      const int64_t pt = FindTreeRow(locals, u"pt", 0);
      if (pt >= 0) ExpandTreeRow(host, locals, pt);
      const int64_t x = FindTreeRow(locals, u"x", 1), y = FindTreeRow(locals, u"y", 1);
      check(pt >= 0 && x == pt + 1 && y == x + 1 && ListCell(locals, x, 1) == "0", "debug vars: pt opened: x = 0, y");
    }
    // Searched for after pt was opened, since its two members have moved big from row 1 to row 3.
    const int64_t big = FindTreeRow(locals, u"big", 0);
    if (big >= 0) ExpandTreeRow(host, locals, big);
    const int64_t s1 = FindTreeRow(locals, u"[0 .. 99]", 1);
    check(big >= 0 && s1 == big + 1 && FindTreeRow(locals, u"[100 .. 199]", 1) > s1 &&
              FindTreeRow(locals, u"[200 .. 249]", 1) > s1,
          "debug vars: big opened: [0 .. 99] [100 .. 199] [200 .. 249]");
    if (s1 >= 0) ExpandTreeRow(host, locals, s1);
    // The hundred elements go between the first slice and the second: with the slice in row 4,
    // big(0) is row 5, big(99) row 104 and the next slice row 105.
    check(s1 >= 0 && Text(locals, s1 + 1) == "big(0)" && Text(locals, s1 + 100) == "big(99)" &&
              Text(locals, s1 + 101) == "[100 .. 199]" && ListCell(locals, s1 + 1, 1) == "0",
          "debug vars: [0 .. 99] opened: big(0) = 0 .. big(99)");
    EditBuffer* buffer = GetActiveBuffer(w);
    CodeView* view = GetActiveEditor(w);
    int64_t at = -1;
    if (view) {
      CodeView_GotoLine(view, 8, 0, 0);
      // Four blanks, then "pt." fill positions 0 to 6 of the line, so 7 is the x of pt.x. Without
      // a view the position stays -1.
      at = CodeView_GetCaretPos(view) + 7;
    }
    // Called directly with a text position, so the tip does not depend on where the mouse is.
    ShowValueTip(w, buffer, at, true);
    check(w.Debug.ValueTip == u"pt.x = 0   (long)" && view && CodeView_IsCallTipActive(view),
          "debug vars: a data tip on pt.x: " + Utf8FromUtf16(w.Debug.ValueTip));
    ShowValueTip(w, buffer, -1, false);
    check(w.Debug.ValueTip.empty() && view && !CodeView_IsCallTipActive(view),
          "debug vars: and it goes when the mouse moves on");
    PressDebugKey(host, SDLK_F10, 0, SDL_SCANCODE_F10);
    const bool inTime = PollUntil(stoppedOrEnded, kSessionWaitMs);
    check(inTime && IsDebuggerStopped(w), Waited("debug vars: F10 stepped", inTime, "the next stop", kSessionWaitMs));
    {
      // The rows are searched for again after the stop. With pt still open, x is one row below it
      // and y two; only x was written by the step, so only x may be marked.
      const int64_t p = FindTreeRow(locals, u"pt", 0);
      const int64_t x = FindTreeRow(locals, u"x", 1);
      const DebugViewRow* xr = record(locals, x);
      const DebugViewRow* yr = p >= 0 ? record(locals, p + 2) : nullptr;
      check(p >= 0 && x == p + 1 && xr && ListCell(locals, x, 1) == "1" && xr->Changed && yr && !yr->Changed,
            "debug vars: after the step pt is still open, x = 1 marked changed, y not");
      // Row b + 1 is the first slice and b + 2 its first element. It is still 0, because the line
      // that sets big(0) to 0 + 5 has not run yet.
      const int64_t b = FindTreeRow(locals, u"big", 0);
      check(b > 0 && Text(locals, b + 2) == "big(0)" && ListCell(locals, b + 2, 1) == "0",
            "debug vars: and big's [0 .. 99] still open");
    }
    VX_WIDGET* header = locals ? vxListTree_GetHeader(locals) : nullptr;
    VXRECT col{0, 0, 0, 0}, hr{0, 0, 0, 0};
    const bool haveColumn = header && vxColumnHeader_GetColumnRect(header, 0, &col);
    if (header) vxWidget_WindowRect(header, &hr);
    // The column's rectangle is relative to the header, so the header's place in the window is
    // added to get the point to click.
    const float cx = static_cast<float>(hr.left) + (col.left + col.right) * 0.5f;
    const float cy = static_cast<float>(hr.top) + (col.top + col.bottom) * 0.5f;
    if (haveColumn) SimClick(host, cx, cy, 1, 1);
    PumpEventsFor(host, 30);
    // Only variables are compared; the opened members of pt and big are left out of the names.
    check(TopLevelNames(locals) == "alpha big i pt zeta", "debug vars: a click on Name sorts: " + TopLevelNames(locals));
    check(locals && vxListTree_GetColumnText(locals, 0).find(u'\u2191') != std::u16string::npos,
          "debug vars: the header marks it");
    if (haveColumn) SimClick(host, cx, cy, 1, 1);
    PumpEventsFor(host, 30);
    check(TopLevelNames(locals) == "zeta pt i big alpha",
          "debug vars: again: the other way: " + TopLevelNames(locals));
    // The session normally ends here, which leaves the endPhase() below with nothing to do. That
    // call matters when the first stop never came or this wait ran out.
    RunCommand(w, kCmdStopDebugging);
    if (!PollUntil([&] { return !IsDebugging(w); }, kSessionWaitMs))
      check(false, "debug vars: Stop Debugging after phase 1: timed out waiting for the session to end");
  }
  endPhase();

  // Phase 2: a breakpoint on the first statement.
  toggle(8);
  toggle(4);
  if (start()) {
    const std::string s = status();
    check(debugLine() == 4 && s.find("breakpoint") != std::string::npos,
          "debug vars: a breakpoint on the first statement stops: " + s);
    RunCommand(w, kCmdStepOver);
    const bool inTime = PollUntil(stoppedOrEnded, kSessionWaitMs);
    const int64_t at = debugLine();
    // The next stop may be on any later line, so only its being past index 4 is asked for.
    check(inTime && IsDebuggerStopped(w) && at >= 5,
          Waited("debug vars: and a step from it is shown, line " + N(at + 1), inTime, "the next stop", kSessionWaitMs));
  } else {
    check(false, startLabel("debug vars: a breakpoint on the first statement stops: " + status()));
  }
  endPhase();

  // Phase 3: a procedure.
  toggle(4);
  const std::string proc = JoinPath(dir, "proc.vexa");
  // By the time work() is called, counter is 7 + 9 = 16. The variable outer belongs to the module
  // but is not shared, so it may appear neither in the procedure's Locals nor in Globals.
  WriteTestFile(proc,
                "sub work()\n    dim as long inner = 3\n    print inner\nend sub\ndim shared as long counter = 7\n"
                "dim as long outer = 9\ncounter += outer\nwork()\n");
  // Makes proc.vexa the active editor. The breakpoint in vars.vexa therefore had to be taken away
  // before this call, and toggle(2) has to follow it.
  OpenFile(w, Utf16FromUtf8(proc));
  toggle(2);
  const bool stopped3 = start();
  if (check(stopped3 && debugLine() == 2, startLabel("debug vars: stopped inside the procedure: " + status()))) {
    PumpEventsFor(host, 30);
    check(TopLevelNames(locals) == "inner", "debug vars: Locals, the procedure's own: " + TopLevelNames(locals));
    check(TopLevelNames(globals) == "counter", "debug vars: Globals, dim shared only: " + TopLevelNames(globals));
    const int64_t row = FindTreeRow(globals, u"counter", 0);
    check(row >= 0 && ListCell(globals, row, 1) == "16", "debug vars: and its value");
  }
  endPhase();

  // Phase 4: a program of two modules.
  toggle(2);
  const std::string multi = JoinPath(dir, "multi");
  (void)CreateDirAll(JoinPath(multi, "helper"));
  WriteTestFile(JoinPath(multi, "project.toml"),
                "[package]\nname = \"app\"\nversion = \"0.1.0\"\n\n[target.main]\nmain = \"main.vexa\"\n");
  WriteTestFile(JoinPath(JoinPath(multi, "helper"), "helper.vexa"),
                "#module \"helper\"\ndim shared as long gHelp = 41\npublic sub Touch()\n    gHelp += 1\nend sub\n");
  const std::string multiMain = JoinPath(multi, "main.vexa");
  // The program uses two std modules so that there is something to leave out of Globals. The stop
  // at index 6, the last line, comes after Touch() has raised gHelp from 41 to 42.
  WriteTestFile(multiMain,
                "#import \"app/helper\"\n#import \"std/fs\"\n#import \"std/strings\"\ndim shared as long gMain = 1\n"
                "helper.Touch()\nprint gMain; fs.IsFile( \"x\" ); strings.Format( \"{}\", 1 )\nprint \"end\"\n");
  check(OpenProject(w, JoinPath(multi, "project.toml")), "debug vars: the two-module project opened");
  // The main file is opened after the project so that it is the active editor when its breakpoint
  // is set.
  OpenFile(w, Utf16FromUtf8(multiMain));
  toggle(6);
  const bool stopped4 = start();
  if (check(stopped4, startLabel("debug vars: the two-module program stopped: " + status()))) {
    PumpEventsFor(host, 30);
    // Both the names and their order are checked: the main module's variable first, then the
    // helper's.
    check(TopLevelNames(globals) == "gmain ghelp",
          "debug vars: Globals of both modules, std's left out: " + TopLevelNames(globals));
    const int64_t row = FindTreeRow(globals, u"ghelp", 0);
    check(row >= 0 && ListCell(globals, row, 1) == "42", "debug vars: and the other module's value");
  }
  endPhase();

  MarkAllSaved(w);
  EndTestWindow(tw);
}

}  // namespace vx::selftest
