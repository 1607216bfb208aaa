// The debug-tab self-test: the Debug tab of the output pane while no session
// runs. Its place among the pane's tabs, the debug panel's layout, the main
// toolbar's states and key texts (which follow keybindings.toml), tab strips
// without tooltips, the Breakpoints list following the editor, the Watch
// list's buttons, and the pane's resizing kept in session.toml.
#include <SDL3/SDL.h>

#include <cctype>

#include "base/text.h"
#include "documents/documents.h"
#include "mainwin/build_cmds.h"
#include "mainwin/buffers.h"
#include "mainwin/keys.h"
#include "mainwin/layout.h"
#include "mainwin/session.h"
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
#include "vxControls/vxTabBar/vxTabBar.h"
#include "vxControls/vxToolbar/vxToolbar.h"

namespace vx::selftest {
namespace {

// A file that cannot be read gives the same "" as an empty one; the searches made in the text
// afterwards then fail their checks.
std::string ReadTextOrEmpty(const std::string& path) {
  auto bytes = ReadFileBytes(path);
  return bytes.Ok() ? bytes.Value() : std::string();
}

// The search resumes after the inserted text, so a `to` that contains `from` is not replaced
// again: a to aa turns "aba" into "aabaa". `from` must not be empty, because an empty text is
// found at every position and the loop would not end.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// The button's tooltip as UTF-8, for comparing and for messages; a null toolbar gives "".
std::string Item(VX_WIDGET* toolbar, int32_t index) {
  return toolbar ? Utf8FromUtf16(vxToolbar_GetButtonTooltip(toolbar, index)) : std::string();
}

}  // namespace

// No program is built or run here, so neither compiler nor adapter is needed. The steps build on
// each other: the breakpoints set with F9 are the ones later moved and removed, and each list is
// brought to the front before its buttons are used.
void TestDebugTab(SelfTestCounters& c, float scale) {
  auto check = [&](bool ok, std::string_view text) { return SelfTestCheck(c, scale, ok, text); };
  const std::string configDir = MakeTestConfigDir(true);
  const std::string dir = JoinPath(MakeTestFilesDir(), "dbgtab");
  (void)CreateDirAll(dir);
  const std::string source = JoinPath(dir, "a.vexa");
  // The third line is indented so that the Breakpoints list can be seen to show its text without
  // the leading blanks.
  WriteTestFile(source, "dim as long n\nn = 1\n    n += 2\nprint n\n");

  TestWindow tw;
  if (!OpenTestWindow(tw, c, scale, "debug tab: main window created", configDir, true, 100)) return;
  MainWindow& w = tw.record;
  VX_HOST* host = tw.host;
  auto S = [&](int32_t v) { return vxHost_Scale(host, v); };
  OpenFile(w, Utf16FromUtf8(source));
  ShowDebugTab(w);
  PumpEventsFor(host, 60);

  OutputPane* pane = w.OutputPane.get();
  // The pointers are tested once here so that the checks below can read positions and sizes
  // directly. This early way out has to end the window as well.
  if (!(pane && pane->Debug.Toolbar && pane->Debug.Lists[0] && pane->Debug.Lists[4] && pane->Debug.LeftTabs &&
                 pane->Debug.RightTabs && pane->Debug.Splitter && pane->Debug.WatchToolbar &&
                 pane->Debug.BreakpointToolbar)) {
    check(false, "debug tab: the output pane and its debug panel exist");
    EndTestWindow(tw);
    return;
  }
  DebugPanel& d = pane->Debug;
  VX_WIDGET* locals = d.Lists[kDebugListLocals];
  VX_WIDGET* stack = d.Lists[kDebugListStack];
  VX_WIDGET* bpList = d.Lists[kDebugListBreakpoints];
  VX_WIDGET* watchList = d.Lists[kDebugListWatch];

  // The tab and the panel's layout.
  check(w.Panes.OutputShown && pane->CurrentTab == 3 && vxWidget_IsVisible(d.Node) && vxTabBar_GetCount(pane->Tabs) == 4 &&
            vxTabBar_GetTabText(pane->Tabs, 3) == u"Debug",
        "debug tab: the output pane's fourth tab, shown");
  // The list starts at exactly the toolbar's height, which leaves no room for a status line
  // between them.
  check(d.Toolbar->y == 0 && d.Toolbar->height == S(30) && locals->y == S(30) && locals->x == 0,
        "debug tab: buttons on top, the lists right under them, no status line (" + N(locals->x) + ", " + N(locals->y) +
            ")");
  {
    VX_WIDGET* l = d.LeftTabs;
    VX_WIDGET* r = d.RightTabs;
    // The list's bottom edge is the strip's top edge, and the strip ends at the panel's bottom, so
    // nothing is left uncovered or overlapped.
    check(l->y == locals->y + locals->height && l->y + l->height == d.Node->height && l->height == S(24) && r->y == l->y,
          "debug tab: both tab strips along the bottom (" + N(l->y) + ", h " + N(l->height) + ")");
  }
  {
    VX_WIDGET* s = d.Splitter;
    // The left list starts at x 0, so its width is also its right edge. From there splitter and
    // right list follow without a gap up to the panel's width.
    check(s->x == locals->width && s->x + s->width == stack->x && stack->x + stack->width == d.Node->width &&
              stack->y == locals->y && stack->height == locals->height,
          "debug tab: the splitter between, at x " + N(s->x));
  }
  check(vxTabBar_GetTabText(d.LeftTabs, 0) == u"Locals" && vxTabBar_GetTabText(d.LeftTabs, 2) == u"Watch" &&
            vxTabBar_GetTabText(d.RightTabs, 0) == u"Call Stack" && vxTabBar_GetTabText(d.RightTabs, 1) == u"Breakpoints",
        "debug tab: Locals | Globals | Watch, Call Stack | Breakpoints");

  // The main toolbar: states and key texts.
  VX_WIDGET* tb = d.Toolbar;
  check(vxToolbar_GetCount(tb) == 9 && vxToolbar_GetButtonText(tb, 0) == u"Continue" && vxToolbar_IsButtonEnabled(tb, 0) &&
            !vxToolbar_IsButtonEnabled(tb, 4),
        "debug tab: seven buttons; no session: Continue (starts) works, Step greyed");
  {
    // The expected key is asked for instead of written down, so the check holds whatever key is
    // bound. It must not be empty, since two missing texts would also be equal.
    const std::u16string runTo = GetShortcutText(w, 121);
    check(Item(tb, 0) == "F6" && Item(tb, 4) == "F11" && !runTo.empty() && vxToolbar_GetButtonTooltip(tb, 8) == runTo,
          "debug tab: each button's tooltip is its key: " + Item(tb, 0) + ", " + Item(tb, 8));
  }
  const std::string keysPath = KeyBindingsFilePath(w);
  // Kept whole, both as the source of the changed file and to put the file back afterwards.
  const std::string keysText = ReadTextOrEmpty(keysPath);
  // Makes sure the replacement below has something to replace; otherwise the file would stay the
  // same and the tooltip check would fail for a misleading reason.
  check(keysText.find("StepInto = 'F11'") != std::string::npos, "debug tab: keybindings.toml binds StepInto");
  (void)WriteAtomic(keysPath, ReplaceAll(keysText, "StepInto = 'F11'", "StepInto = 'Primary+Alt+F11'"));
  ReloadKeyBindings(w);
  {
    // Two conditions are needed: the key differs from F11, which shows the file was read again,
    // and the tooltip equals it, which shows the toolbar took it over.
    const std::u16string stepInto = GetShortcutText(w, 118);
    check(stepInto != u"F11" && vxToolbar_GetButtonTooltip(tb, 4) == stepInto,
          "debug tab: a key moved in keybindings.toml moves the tooltip: " + Item(tb, 4));
  }
  (void)WriteAtomic(keysPath, keysText);
  // The file has its first text again by now, so the rest of the test runs with the original keys.
  ReloadKeyBindings(w);

  // Tab strips without tooltips; the Watch and Breakpoints tabs.
  check(!TabShowsTooltip(host, pane->Tabs, 3) && !TabShowsTooltip(host, d.LeftTabs, 1) &&
            !TabShowsTooltip(host, d.RightTabs, 1),
        "debug tab: no tooltip on the Output pane's tabs, nor on the Debug tab's");
  float x = 0, y = 0;
  // TabCenter fills x and y; without a centre no click is sent, and the visibility check below
  // reports the failure.
  if (TabCenter(d.LeftTabs, 2, &x, &y)) SimClick(host, x, y, 1, 1);
  PumpEventsFor(host, 30);
  check(d.LeftTab == 2 && vxWidget_IsVisible(watchList) && !vxWidget_IsVisible(locals) &&
            vxWidget_IsVisible(d.WatchToolbar),
        "debug tab: a click on Watch shows it, with its + and delete");
  if (TabCenter(d.RightTabs, 1, &x, &y)) SimClick(host, x, y, 1, 1);
  PumpEventsFor(host, 30);
  // RightTab numbers the lists across both strips, not the tabs of its own: three tabs on the left
  // plus position 1 on the right give 4.
  check(d.RightTab == 4 && vxWidget_IsVisible(bpList) && vxWidget_IsVisible(d.BreakpointToolbar) &&
            !vxWidget_IsVisible(stack),
        "debug tab: a click on Breakpoints shows it");

  // Breakpoints set with F9 on lines 2 and 3.
  CodeView* view = GetActiveEditor(w);
  for (int64_t line : {1, 2}) {
    if (view) CodeView_GotoLine(view, line, 0, 0);
    SimKey(host, SDLK_F9, 0, true, SDL_SCANCODE_F9);
    // Handling the key press may close the window, so the host is asked before the release is sent
    // to it.
    if (vxHost_IsOpen(host)) {
      SimKey(host, SDLK_F9, 0, false, SDL_SCANCODE_F9);
      PumpEventsFor(host, 30);
    }
  }
  const int64_t rows = vxListTree_GetCount(bpList);
  // Unlike the editor, the list's records count lines from 1. The sizes are tested first, so the
  // two records exist when they are read.
  check(d.Breakpoints.size() == 2 && rows == 2 && d.Breakpoints[0].Line == 2 && d.Breakpoints[1].Text == u"n += 2" &&
            vxListTree_GetItemText(bpList, 0) == u"a.vexa",
        "breakpoints tab: two rows, a.vexa 2 and 3 (" + N(rows) + ")");
  check(ListShowsContent(host, bpList), "breakpoints tab: drawn");
  if (view) {
    CodeView_GotoLine(view, 0, 0, 0);
    // An empty range at position 0 makes this a pure insertion, with the editor's own line ending.
    // It pushes the marked lines from 2 and 3 to 3 and 4.
    CodeView_ReplaceRange(view, 0, 0, u"' a new line" + CodeView_GetEOLText(view));
  }
  {
    // No events are pumped between the edit and this check, so the edit itself has to update the
    // list. The -1 values keep the message printable when there are not two records.
    const bool two = d.Breakpoints.size() == 2;
    const int32_t l0 = two ? d.Breakpoints[0].Line : -1, l1 = two ? d.Breakpoints[1].Line : -1;
    check(two && l0 == 3 && l1 == 4,
          "breakpoints tab: a line inserted above, they follow (" + N(l0) + ", " + N(l1) + ")");
  }
  vxListTree_SetCurSel(bpList, 0);
  // The row was selected by code, so the toolbar is refreshed by hand before its button is
  // clicked.
  RefreshDebugToolbar(&d);
  bool taken = vxToolbar_ClickButton(d.BreakpointToolbar, 0);
  check(taken && d.Breakpoints.size() == 1 && view && !CodeView_HasBreakpoint(view, 2) && CodeView_HasBreakpoint(view, 3),
        "breakpoints tab: remove takes the selected one, from the editor too");
  taken = vxToolbar_ClickButton(d.BreakpointToolbar, 1);
  check(taken && d.Breakpoints.empty() && view && CodeView_GetBreakpointLines(view).empty(),
        "breakpoints tab: remove all");
  check(!vxToolbar_IsButtonEnabled(d.BreakpointToolbar, 1), "breakpoints tab: nothing left: remove all greyed");

  // The Watch list's buttons.
  (void)vxToolbar_ClickButton(d.WatchToolbar, 0);
  check(d.Watches.size() == 1 && vxListTree_IsEditing(watchList), "watch: + adds one, being typed in");
  vxListTree_EndLabelEdit(watchList, false);
  // The expression is stored directly instead of being typed, and RefreshWatchList builds the row
  // from it. Should no entry be left once editing has ended, nothing is stored and the next check
  // fails.
  if (!d.Watches.empty()) {
    d.Watches[0] = u"n";
    RefreshWatchList(&d);
  }
  check(vxListTree_GetCount(watchList) == 1 && vxListTree_GetItemText(watchList, 0) == u"n",
        "watch: the expression's row");
  vxListTree_SetCurSel(watchList, 0);
  RefreshDebugToolbar(&d);
  taken = vxToolbar_ClickButton(d.WatchToolbar, 1);
  check(taken && d.Watches.empty() && vxListTree_GetCount(watchList) == 0, "watch: delete takes it");

  // The pane's top edge dragged up, and its height in session.toml.
  VX_WIDGET* pn = w.OutputPaneWidget;
  // Position and height before the drag, to measure the change against.
  const int32_t y0 = pn ? pn->y : 0, h0 = pn ? pn->height : 0;
  if (VX_WIDGET* bar = w.Panes.OutputSplitter) {
    const float bx = WidgetCenterX(bar), by = WidgetCenterY(bar);
    // A whole drag: press on the splitter's centre, two moves of 60 pixels, and the release where
    // the last move ended. Y grows downwards, so moving up subtracts.
    SimMouseButton(host, true, bx, by, 1, 1);
    SimMouseMove(host, bx, by - 60);
    SimMouseMove(host, bx, by - 120);
    SimMouseButton(host, false, bx, by - 120, 1, 1);
  }
  PumpEventsFor(host, 30);
  {
    const int32_t y1 = pn ? pn->y : 0, h1 = pn ? pn->height : 0;
    // The limit of 100 leaves some play in a drag of 120: from height 200 at y 500 the pane must
    // end above 300 high and above y 400. The last condition shows that the debug panel was laid
    // out again to reach the pane's new bottom edge.
    check(pn && h1 > h0 + 100 && y1 < y0 - 100 && h1 - d.Node->y == d.Node->height,
          "output pane: its top edge dragged up 120: " + N(h0) + " -> " + N(h1));
  }
  // Has to follow the drag, since the file is read right after this call and must hold the new
  // height.
  SaveWindowSession(w);
  {
    const std::string session = ReadTextOrEmpty(SessionFilePath(w));
    const std::string want = "output_height = " + N(w.Panes.OutputPaneHeight);
    const size_t at = session.find(want);
    // The number must end where the expected text ends, or a height of 32 would be found in
    // "output_height = 320". The end of the file counts as an end too. The cast is needed because
    // isdigit is undefined for negative char values.
    const bool whole = at != std::string::npos &&
                       (at + want.size() == session.size() || !std::isdigit(static_cast<unsigned char>(session[at + want.size()])));
    check(whole, "output pane: session.toml keeps output_height = " + N(w.Panes.OutputPaneHeight));
  }

  // The editor still holds the line inserted above, which was never written to disk, so the
  // buffers are marked saved before the window is closed.
  MarkAllSaved(w);
  EndTestWindow(tw);
}

}  // namespace vx::selftest
