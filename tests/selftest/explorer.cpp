// The explorer self-test: its settings, its place on the left and on the
// right with its bar, the buffers it lists without a project (open order,
// selection, a click, the modified mark), beside a split, dragging its bar
// and the width kept in session.toml; with a project the folder's tree
// (what is left out, the generated halves, levels, the header, clicks on
// files and folders, a rescan), closing the project, and Ctrl+B.
#include <SDL3/SDL.h>

#include "base/text.h"
#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/commands.h"
#include "mainwin/layout.h"
#include "mainwin/projects.h"
#include "mainwin/session.h"
#include "mainwin/settings_apply.h"
#include "panels/explorer.h"
#include "panels/start_page.h"
#include "platform/fs.h"
#include "platform/path.h"
#include "tests/selftest/selftest.h"
#include "tests/selftest/test_input.h"
#include "tests/selftest/tests.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxListTree/vxListTree.h"

namespace vx::selftest {
namespace {

// SDL's modifier bits for the left and the right Ctrl key together, 0x40 and 0x80.
constexpr uint16_t kCtrl = 0x00C0;
// The command works as a toggle: the test runs it once to split and again to join the panes.
constexpr int32_t kCmdSplitLeftRight = 62;

// Replaces settings.toml by a [ui] table of the given lines and applies it.
void ApplyUiSettings(MainWindow& w, std::string_view lines) {
  // The whole file is replaced, so a key that a call leaves out falls back to its default. That is
  // how a later call with only "explorer = true" brings the panel back to the left.
  WriteTestFile(SettingsFilePath(w), "version = 1\n[ui]\n" + std::string(lines) + "\n");
  ReloadSettings(w);
  PumpEventsFor(vxForm_Host(w.MainForm), 60);
}

// Presses at the bar's centre and releases d pixels to the right, or to the left for a negative d,
// on the same height. The bar is expected to move by d, since it is held at one point throughout.
void Drag(VX_HOST* host, VX_WIDGET* bar, int32_t d) {
  if (!bar) return;
  const float cx = float(bar->x + bar->width / 2), cy = float(bar->y + bar->height / 2);
  SimMouseMove(host, cx, cy);
  SimMouseButton(host, true, cx, cy, 1, 1);
  SimMouseMove(host, cx + float(d), cy);
  SimMouseButton(host, false, cx + float(d), cy, 1, 1);
  PumpEventsFor(host, 60);
}

// Allows one pixel of rounding, as scaled sizes and halved widths are whole numbers: 59 or 61 pass
// for 60, 62 does not.
bool Near(int64_t a, int64_t b) { return a - b >= -1 && a - b <= 1; }

}  // namespace

void TestExplorer(SelfTestCounters& c, float scale) {
  // A failed check only records its result and the test goes on, which is why the steps below test
  // their pointers themselves.
  auto check = [&](bool ok, std::string_view text) { return SelfTestCheck(c, scale, ok, text); };
  // The queue lives outside this test, so it is emptied to keep leftovers of an earlier test from
  // being used here.
  AskQueue = {};
  TestWindow tw;
  if (!OpenTestWindow(tw, c, scale, "explorer: main window created", MakeTestConfigDir(false), true, 150)) return;
  MainWindow& w = tw.record;
  VX_HOST* host = tw.host;
  VX_WIDGET* root = host->root;
  const int32_t rootW = root ? root->width : 0, rootH = root ? root->height : 0;
  const int32_t menuH = MenuBarHeight(w), statusH = StatusBarHeight(w);
  auto S = [&](int32_t n) { return vxForm_Scale(w.MainForm, n); };
  const int32_t s5 = S(5);
  // The panel and its tree are fetched once and used to the end, so hiding, moving and project
  // changes must keep the same widgets. The bar and the active editor are looked up again at each
  // use.
  ExplorerPanel* ex = w.ExplorerPanel.get();
  VX_WIDGET* panel = ex ? ex->Panel : nullptr;
  VX_WIDGET* list = ex ? ex->Tree : nullptr;
  auto bar = [&] { return w.Panes.ExplorerSplitter; };
  auto shown = [](VX_WIDGET* x) { return x && vxWidget_IsVisible(x); };
  // Without a list the count is -1, so the later check for zero rows cannot pass just because the
  // list is missing.
  auto rows = [&] { return list ? vxListTree_GetCount(list) : int64_t(-1); };
  auto row = [&](int64_t n) { return list ? Utf8FromUtf16(vxListTree_GetItemText(list, n)) : std::string(); };
  auto current = [&] { return list ? vxListTree_GetCurSel(list) : int64_t(-1); };
  auto collapsed = [&](int64_t n) { return list && vxListTree_IsCollapsed(list, n); };
  auto editorNode = [&] {
    CodeView* v = GetActiveEditor(w);
    return v ? CodeView_GetEditor(v) : nullptr;
  };
  auto rowList = [&] {
    std::string text;
    for (int64_t i = 0; i < rows(); ++i) text += row(i) + ",";
    return text;
  };
  // k counts rows on screen from the top of an unscrolled list. With rows 20 pixels high, k = 3
  // clicks 70 pixels below the list's top, the middle of the fourth row. Below a folded folder k
  // no longer matches the index that row() takes.
  auto clickRow = [&](int64_t k) {
    if (!list) return;
    VXRECT r{0, 0, 0, 0};
    vxWidget_WindowRect(list, &r);
    const int64_t h = vxListTree_GetRowHeightPx(list);
    SimClick(host, float((r.left + r.right) / 2), float(r.top + k * h + h / 2), 1, 1);
    PumpEventsFor(host, 60);
  };
  VX_WIDGET* start = w.StartPage ? w.StartPage->Node : nullptr;

  const std::string F = MakeTestFilesDir();
  WriteTestFile(JoinPath(F, "a.vexa"), "dim a as long\n");
  WriteTestFile(JoinPath(F, "b.vexa"), "dim b as long\n");
  OpenFile(w, Utf16FromUtf8(JoinPath(F, "a.vexa")));
  OpenFile(w, Utf16FromUtf8(JoinPath(F, "b.vexa")));
  {
    // Read before the first ApplyUiSettings, which overwrites the file. The leading line break
    // ties each match to the start of a line.
    const std::string s = ReadTestFile(SettingsFilePath(w));
    check(HasText(s, "\nexplorer = true") && HasText(s, "\nexplorer_side = 'left'"),
          "explorer: a new settings.toml has it on, on the left");
  }
  ApplyUiSettings(w, "explorer = false");
  check(!shown(panel) && !shown(bar()) && w.TabStrip && w.TabStrip->x == 0 && w.TabStrip->width == rootW,
        "explorer: off, the panel and its bar are gone");
  ApplyUiSettings(w, "explorer = true");
  // W is the yardstick for the checks that follow: 220 unscaled, so 330 pixels at a scale of 1.5.
  // The later steps that change the width put 220 back before they compare with W again.
  const int32_t W = ComputeExplorerWidth(w);
  VX_WIDGET* E = editorNode();
  // The tab strip is not subtracted, because the panel starts right under the menu bar, beside the
  // tabs and not below them.
  const int32_t paneH = rootH - (menuH + statusH);
  check(shown(panel) && panel->x == 0 && panel->y == menuH && panel->width == W && panel->height == paneH &&
            W == S(220),
        "explorer: left, at " + N(panel ? panel->x : -1) + "," + N(panel ? panel->y : -1) + " " +
            N(panel ? panel->width : -1) + "x" + N(panel ? panel->height : -1));
  {
    VX_WIDGET* b = bar();
    check(shown(b) && b->x == W && b->width == s5 && b->y == menuH && b->height == paneH,
          "explorer: the vertical bar at " + N(b ? b->x : -1) + " " + N(b ? b->width : -1) + "x" +
              N(b ? b->height : -1));
  }
  {
    VX_WIDGET* st = w.StatusBar1;
    VX_WIDGET* mb = w.Menus.MenuBar;
    check(w.TabStrip && w.TabStrip->x == W + s5 && w.TabStrip->width == rootW - (W + s5) && E && E->x == W + s5 && st &&
              st->x == 0 && st->width == rootW && st->y == rootH - statusH && mb && mb->x == 0 && mb->width == rootW,
          "explorer: tabs and editor beside it, the menu bar and status line across the window");
  }
  // b.vexa was opened last and is the active buffer, so the second row, index 1, is the selected
  // one.
  check(rows() == 2 && row(0) == "a.vexa" && row(1) == "b.vexa" && current() == 1,
        "explorer: the two buffers in open order, b selected (" + N(rows()) + " rows)");
  check(ex && ex->Caption == u"Explorer" && ex->Label.empty(), "explorer: the header says Explorer, no project name");
  check(ListShowsContent(host, list), "explorer: and draws the rows");
  {
    // Rendered first, so that the colours counted belong to the present state. A header without
    // text would be nearly flat; the edges of drawn letters bring in more tones.
    vxHost_Render(host, false);
    const int32_t tones = panel && list ? CountColorsInRect(host, panel->x, panel->y, W, list->y, nullptr) : 0;
    check(tones >= 3, "explorer: and the header's text (" + N(tones) + " tones)");
  }
  clickRow(0);
  {
    // The click lands on the list, yet the focus must end up in the editor, so that typing can go
    // on at once.
    EditBuffer* b = GetActiveBuffer(w);
    check(b && GetBufferName(*b) == u"a.vexa" && current() == 0 && editorNode() && vxHost_Focus(host) == editorNode(),
          "explorer: one click shows that buffer, and the editor has the focus");
  }
  if (CodeView* v = GetActiveEditor(w)) CodeView_ReplaceAllText(v, u"dim a2 as long\n");
  PumpEventsFor(host, 60);
  check(row(0) == "a.vexa *", "explorer: a modified buffer's row says so");
  // Undone so that the next steps start from the text as it was loaded.
  if (CodeView* v = GetActiveEditor(w)) CodeView_Undo(v);
  PumpEventsFor(host, 60);

  // Beside a split; the bars dragged.
  RunCommand(w, kCmdSplitLeftRight);
  PumpEventsFor(host, 60);
  {
    // Without a split bar P is -1, which makes the comparisons below fail and not pass by chance.
    const int32_t P = w.SplitBar ? w.SplitBar->x : -1;
    VX_WIDGET* e1 = w.Docs.Pane1Buffer ? CodeView_GetEditor(&w.Docs.Pane1Buffer->View) : nullptr;
    VX_WIDGET* e2 = w.Docs.Pane2Buffer ? CodeView_GetEditor(&w.Docs.Pane2Buffer->View) : nullptr;
    VX_WIDGET* s2 = w.StatusBar2;
    VX_WIDGET* st = w.StatusBar1;
    // The left status line starts at 0, under the explorer, and ends at the split bar, while the
    // left editor starts beside the explorer. The right status line takes the rest of the window's
    // width.
    check(e1 && e1->x == W + s5 && W + s5 < P && e2 && e2->x == P + s5 && s2 && s2->x == P + s5 && st && st->x == 0 &&
              st->width == P && s2->x + s2->width == rootW,
          "explorer: a left/right split stays beside it, its status lines fill the row");
    Drag(host, w.SplitBar, S(40));
    const int32_t P2 = w.SplitBar ? w.SplitBar->x : -1;
    // Both positions are in window pixels, so the explorer's width cancels out. The message takes
    // it off to show the left pane's own width.
    check(w.SplitBar && P >= 0 && Near(P2 - P, S(40)),
          "explorer: the split's bar lands where it is dragged (" + N(P2 - (W + s5)) + " from " + N(P - (W + s5)) + ")");
  }
  // Since the command toggles, running it with no split open would create one, hence the test of
  // the mode.
  if (w.Docs.SplitMode == PaneSplit::LeftRight) RunCommand(w, kCmdSplitLeftRight);
  PumpEventsFor(host, 60);
  Drag(host, bar(), S(60));
  {
    const int32_t now = ComputeExplorerWidth(w);
    check(Near(now - W, S(60)) && w.TabStrip && w.TabStrip->x == now + s5,
          "explorer: dragging the bar: " + N(now) + " wide, was " + N(W));
  }
  // Saved by hand, so that the file can be read while the window is still open.
  SaveWindowSession(w);
  // The width is kept unscaled: 220 in the field gives a panel of S(220) pixels, and the same
  // number goes into the file at any scale.
  check(HasText(ReadTestFile(SessionFilePath(w)), "explorer_width = " + N(w.Panes.ExplorerWidth)),
        "explorer: session.toml keeps explorer_width = " + N(w.Panes.ExplorerWidth));

  // On the right.
  w.Panes.ExplorerWidth = 220;
  // Assigning the field moves nothing, so the window is laid out again to bring the panel back to
  // W.
  LayoutMainWindow(w);
  ApplyUiSettings(w, "explorer = true\nexplorer_side = 'right'");
  {
    VX_WIDGET* b = bar();
    VX_WIDGET* e = editorNode();
    VX_WIDGET* st = w.StatusBar1;
    // The left layout mirrored: in a window 1000 wide, with W = 220 and a bar of 5, the panel is
    // at 780, the bar at 775, and the tabs fill 0 to 775.
    check(panel && panel->x == rootW - W && panel->width == W && b && b->x == rootW - W - s5 && w.TabStrip &&
              w.TabStrip->x == 0 && w.TabStrip->width == rootW - W - s5 && e && e->x == 0 && st && st->x == 0 &&
              st->width == rootW,
          "explorer: right, at " + N(panel ? panel->x : -1) + " and the bar at " + N(b ? b->x : -1));
  }
  // The panel now lies to the right of its bar, so a move to the left, a negative distance, has to
  // widen it.
  Drag(host, bar(), -S(60));
  check(Near(ComputeExplorerWidth(w) - W, S(60)),
        "explorer: right, dragging its bar left widens it: " + N(ComputeExplorerWidth(w)));
  w.Panes.ExplorerWidth = 220;
  ApplyUiSettings(w, "explorer = true");

  // A project.
  const std::string D = JoinPath(F, "demo");
  // The folders are made before the files, which are written straight into them.
  for (const char* sub : {"src", "out", ".hidden"}) (void)CreateDirAll(JoinPath(D, sub));
  WriteTestFile(JoinPath(D, "main.vexa"), "print 1\n");
  WriteTestFile(JoinPath(D, "notes.txt"), "notes\n");
  WriteTestFile(JoinPath(D, "main.design.vexa"), "' generated\n");
  // The length is given because the text holds a zero byte; without it the view would end after
  // "MZ". The file is absent from both lists expected below.
  WriteTestFile(JoinPath(D, "blob.dll"), std::string_view("MZ\0x", 4));
  WriteTestFile(JoinPath(D, "vexa.toml"), "[package]\nname = \"demo\"\n[target.demo]\nmain = \"main.vexa\"\n");
  WriteTestFile(JoinPath(D, "src/lib.vexa"), "dim x as long\n");
  WriteTestFile(JoinPath(D, "out/skip.vexa"), "dim y as long\n");
  WriteTestFile(JoinPath(D, ".hidden/skip.vexa"), "dim z as long\n");
  check(OpenProject(w, JoinPath(D, "vexa.toml")), "explorer: the project opens");
  PumpEventsFor(host, 60);
  {
    // Folders come before files, and each level is in name order. Comparing the whole string, last
    // comma included, also catches a row too many.
    const std::string R = rowList();
    check(R == "src,lib.vexa,main.vexa,notes.txt,vexa.toml,",
          "explorer: the project's files, no out/, dot-folders or *.design.vexa: " + R);
  }
  ApplyUiSettings(w, "explorer = true\nexplorer_hide_generated = false");
  {
    // Only the generated half is added, ahead of main.vexa by name. The reload alone must rebuild
    // the tree, as nothing here asks for a rescan.
    const std::string R = rowList();
    check(R == "src,lib.vexa,main.design.vexa,main.vexa,notes.txt,vexa.toml,",
          "explorer: explorer_hide_generated = false lists it: " + R);
  }
  ApplyUiSettings(w, "explorer = true");
  check(list && vxListTree_GetItemLevel(list, 1) == 1 && vxListTree_GetItemLevel(list, 2) == 0,
        "explorer: lib.vexa under src");
  {
    // Label holds the bare project name; the brackets are added when the header's text is made.
    const std::u16string label = ex ? GetExplorerLabelText(ex) : u"";
    check(ex && ex->Label == u"demo" && label == u"[demo]",
          "explorer: the header names the project, in brackets: " + Utf8FromUtf16(label));
  }
  // The rows are src 0, lib.vexa 1 and main.vexa 2, the file that vexa.toml names as main.
  check(current() == 2, "explorer: main.vexa, the active buffer, selected (" + N(current()) + ")");
  clickRow(3);
  {
    const std::u16string path = GetActivePath(w);
    check(FileNameOf(path) == u"notes.txt", "explorer: one click opens a file that is not source: " + Utf8FromUtf16(path));
  }
  check(current() == 3, "explorer: and its row follows");
  clickRow(0);
  {
    // Five rows less the one under src leaves four in view.
    const int64_t visible = list ? vxListTree_GetVisibleCount(list) : -1;
    check(collapsed(0) && visible == 4, "explorer: a click folds a folder (" + N(visible) + " rows)");
  }
  WriteTestFile(JoinPath(D, "added.vexa"), "dim q as long\n");
  // The file was written behind the panel's back, so the rescan is asked for directly.
  RefreshExplorer(ex);
  // Indexes go on counting rows hidden by a fold: src is 0, lib.vexa 1, and the new file 2,
  // although it is the second row on screen.
  check(row(2) == "added.vexa" && collapsed(0), "explorer: a rescan adds a new file, the folder still folded");
  clickRow(0);
  check(list && !collapsed(0), "explorer: a second click opens it");

  // Without a project; off; Ctrl+B.
  CloseProject(w);
  PumpEventsFor(host, 60);
  // The project's buffers must close with it; any left open would be listed here, as they are when
  // there is no project.
  check(ex && ex->Label.empty() && rows() == 0, "explorer: project closed: no name, no buffers (" + N(rows()) + " rows)");
  // The start panel takes the editor's place, so it begins at the same left edge.
  check(start && start->x == W + s5, "explorer: the start panel sits beside it");
  ApplyUiSettings(w, "explorer = false");
  check(!shown(panel) && start && start->x == 0 && start->width == rootW, "explorer: off again: the window is whole");
  // The key goes in as SDL's key code and scancode, here 0x62 and 5 for B.
  PressKey(host, 0x62, kCtrl, 5);
  // The shortcut must change both the window and the file, which still says false from the step
  // before.
  check(shown(panel) && start && start->x == W + s5 && HasText(ReadTestFile(SettingsFilePath(w)), "\nexplorer = true"),
        "explorer: Ctrl+B shows it, and settings.toml says true");
  PressKey(host, 0x62, kCtrl, 5);
  check(!shown(panel) && start && start->x == 0 && HasText(ReadTestFile(SettingsFilePath(w)), "\nexplorer = false"),
        "explorer: Ctrl+B again hides it, and settings.toml says false");

  // Each buffer is marked as saved, so that none counts as modified when the window is closed.
  for (EditBuffer* buf : w.Docs.Buffers)
    if (buf) CodeView_SetSavePoint(&buf->View);
  EndTestWindow(tw);
}

}  // namespace vx::selftest
