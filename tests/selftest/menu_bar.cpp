// The menu bar self-test: its setting, place and eight titles; every
// drop-down holding exactly the catalogue's rows, separators and submenus;
// the heights of the drop-downs; the mouse on the bar (File on the start
// panel, File > New, Save with a buffer, Debug without a session); F9, the
// margin click and Ctrl+Shift+F9; the tabs and the editor under the bar;
// View > Output and View > Split; Ctrl+Shift+M and the show_menu setting;
// and the titles in German.
#include <SDL3/SDL.h>

#include "base/text.h"
#include "core/commands/commands.h"
#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/commands.h"
#include "mainwin/construct.h"
#include "mainwin/editing.h"
#include "mainwin/keys.h"
#include "mainwin/layout.h"
#include "mainwin/menus.h"
#include "mainwin/settings_apply.h"
#include "mainwin/startpage.h"
#include "panels/output_pane.h"
#include "panels/picker_popup.h"
#include "panels/start_page.h"
#include "platform/fs.h"
#include "tests/selftest/menu_rows.h"
#include "tests/selftest/selftest.h"
#include "tests/selftest/test_input.h"
#include "tests/selftest/tests.h"
#include "vxControls/vxCodeEdit/vxCodeEdit.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxMenuBar/vxMenuBar.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"

namespace vx::selftest {
namespace {

// Both Ctrl and both Shift bits of SDL's modifier mask: 0x00C0 for Ctrl plus 0x0003 for Shift.
constexpr uint16_t kCtrlShift = 0x00C3;

// The item rectangle is relative to the bar, so bar->x and bar->y are added before the click goes
// to the host. With no bar, or no item at this index, nothing is clicked but the events are still
// pumped; the caller's next check then reports the failure.
void ClickTitle(MainWindow& w, int32_t index) {
  VX_HOST* host = vxForm_Host(w.MainForm);
  VX_WIDGET* bar = w.Menus.MenuBar;
  VXRECT r{0, 0, 0, 0};
  if (bar && vxMenuBar_GetItemRect(bar, index, &r))
    SimClick(host, float((r.left + r.right) / 2 + bar->x), float((r.top + r.bottom) / 2 + bar->y), 1, 1);
  PumpEventsFor(host, 60);
}

// The leading newline pins the match to the start of a line, so "show_menu = true" isn't found
// inside a longer key or behind a comment sign. The end stays open: text after the value doesn't
// stop a match.
bool SettingsSay(const MainWindow& w, std::string_view text) {
  return HasText(ReadTestFile(SettingsFilePath(w)), "\n" + std::string(text));
}

// Replaces the whole file instead of editing it, so a key given in one call is gone after the next
// unless it is passed again. The last two steps of TestMenu build on that.
void WriteSettings(MainWindow& w, std::string_view lines) {
  WriteTestFile(SettingsFilePath(w), "version = 1\n[ui]\n" + std::string(lines) + "\n");
  ReloadSettings(w);
  PumpEventsFor(vxForm_Host(w.MainForm), 60);
}

}  // namespace

// The steps run in one window and lean on each other: Enter in the picker makes the buffer that
// the Save, breakpoint, tab and split checks use, and each step puts back what would disturb the
// next (menu closed, output pane hidden, split undone). Moving a step means moving what it leaves
// behind too.
void TestMenu(SelfTestCounters& c, float scale) {
  auto check = [&](bool ok, std::string_view text) { return SelfTestCheck(c, scale, ok, text); };
  AskQueue = {};
  TestWindow tw;
  if (!OpenTestWindow(tw, c, scale, "menu: main window created", MakeTestConfigDir(true), true, 150)) return;
  MainWindow& w = tw.record;
  VX_HOST* host = tw.host;
  VX_WIDGET* root = host->root;
  const int32_t rootW = root ? root->width : 0, rootH = root ? root->height : 0;
  const int32_t statusH = StatusBarHeight(w);
  auto S = [&](int32_t n) { return vxForm_Scale(w.MainForm, n); };
  // The expected bar height in scaled pixels; every position under the bar is measured from it.
  const int32_t m = S(26);
  // Read once and used to the end, also after the bar is hidden, shown and given other titles, so
  // those changes have to keep the same widget.
  VX_WIDGET* bar = w.Menus.MenuBar;
  auto shown = [](VX_WIDGET* x) { return x && vxWidget_IsVisible(x); };
  auto title = [&](int32_t i) { return bar ? Utf8FromUtf16(vxMenuBar_GetItemText(bar, i)) : std::string(); };
  auto dropDown = [&](int32_t i) { return bar ? vxMenuBar_GetItemMenu(bar, i) : nullptr; };
  // A null menu counts as disabled, so a !enabled check only means something beside a positive
  // check on the same menu.
  auto enabled = [](VX_MENU* menu, int32_t id) { return menu && vxPopupMenu_IsItemEnabled(menu, id); };
  // Looked up anew at each call, because the active view can change between steps. Null when there
  // is no active editor.
  auto editor = [&] {
    CodeView* v = GetActiveEditor(w);
    return v ? CodeView_GetEditor(v) : nullptr;
  };

  check(SettingsSay(w, "show_menu = true"), "menu: a new settings.toml says show_menu = true");
  check(shown(bar) && bar->x == 0 && bar->y == 0 && bar->width == rootW && bar->height == m && MenuBarHeight(w) == m,
        "menu: the bar at " + N(bar ? bar->x : -1) + "," + N(bar ? bar->y : -1) + " " + N(bar ? bar->width : -1) +
            "x" + N(bar ? bar->height : -1) + ", want 0,0 " + N(rootW) + "x" + N(m));
  {
    const int32_t count = bar ? vxMenuBar_GetCount(bar) : -1;
    check(count == 8 && title(0) == "File" && title(4) == "Build" && title(5) == "Debug" && title(7) == "Help",
          "menu: eight menus, File .. Debug, Design, Help (" + N(count) + ")");
  }

  // Every drop-down and submenu holds the catalogue's rows.
  {
    CommandCatalogue catalogue;
    BuildCommandCatalogue(catalogue);
    bool ok = true;
    for (int32_t i = 0; i < 8; ++i) {
      VX_MENU* D = dropDown(i);
      int32_t row = -1, sub = -1, n = 0;
      // No command has the id -1, so only the expected row count n is of use here.
      CommandMenuRows(i, -1, row, sub, n);
      if (!D || vxPopupMenu_GetCount(D) != n) {
        ok = false;
        continue;
      }
      const std::vector<int64_t> ids = MenuCommandIds(catalogue, i);
      for (size_t j = 0; j < ids.size(); ++j) {
        const int32_t id = static_cast<int32_t>(ids[j]);
        const int32_t g = CommandSubmenu(id);
        if (g == 0) continue;
        // Waits for the last command of a run that shares one submenu. That command has the
        // submenu's last row, so its row + 1 is the expected count: last row 6 means 7 rows,
        // separators included.
        if (j + 1 < ids.size() && CommandSubmenu(static_cast<int32_t>(ids[j + 1])) == g) continue;
        CommandMenuRows(i, id, row, sub, n);
        // The submenu's own row is found by item id, kSubmenuIdBase plus the group number, so this
        // lookup doesn't depend on the row computed above.
        VX_MENU* Sm = vxPopupMenu_GetItemSubMenu(D, kSubmenuIdBase + g);
        if (!Sm || vxPopupMenu_GetCount(Sm) != row + 1) ok = false;
      }
    }
    check(ok, "menu: every command a row of its group's menu or submenu, the separators between");
  }
  {
    VX_MENU* design = dropDown(6);
    // The result of EnableItem serves as a probe for whether the row exists: false is expected for
    // 91, 83 and 84, true for 82. It is a request to enable as well, so it isn't a pure query.
    const bool a = design && vxPopupMenu_EnableItem(design, 91, true);
    const bool b = design && vxPopupMenu_EnableItem(design, 83, true);
    const bool d = design && vxPopupMenu_EnableItem(design, 84, true);
    const bool snap = design && vxPopupMenu_EnableItem(design, 82, true);
    check(design && !a && !b && !d && snap,
          "menu: Design has no Preview Light / Dark, Float Toolbox, Float Properties rows; Snap to Grid stays");
  }
  {
    std::string list;
    int32_t tallest = 0;
    for (int32_t i = 0; i < 8; ++i) {
      int32_t width = 0, height = 0;
      VX_MENU* D = dropDown(i);
      // A drop-down that is missing or can't be measured is listed with height 0. The lower bound
      // of 1 in the check below then catches the case where none could be measured.
      if (!D || !vxPopupMenu_GetSize(D, &width, &height)) height = 0;
      list += (i ? " " : "") + title(i) + "=" + N(height);
      if (i != 6 && height > tallest) tallest = height;
    }
    check(tallest >= 1 && tallest <= S(390),
          "menu: no dropdown but Design taller than 14 rows + 6 separators (" + N(S(390)) + ": " + list + ")");
  }
  {
    VX_MENU* edit = dropDown(1);
    // A submenu is reached through any command in it, here 23. Its row 2 follows from the counting
    // rule: Select Line has row 0, the separator row 1.
    VX_MENU* line = edit ? vxPopupMenu_GetItemSubMenu(edit, kSubmenuIdBase + CommandSubmenu(23)) : nullptr;
    check(line && vxPopupMenu_GetCount(line) == 7 && CommandMenuRow(23) == 2 && enabled(edit, 25),
          "menu: Edit > Line holds Select Line, a separator, Delete .. New Line Below");
    VX_MENU* design = dropDown(6);
    VX_MENU* align = design ? vxPopupMenu_GetItemSubMenu(design, kSubmenuIdBase + CommandSubmenu(71)) : nullptr;
    check(title(6) == "Design" && align && vxPopupMenu_GetCount(align) == 7,
          "menu: Design > Align holds Lefts .. Bottoms, a separator between");
    VX_MENU* spacing = design ? vxPopupMenu_GetItemSubMenu(design, kSubmenuIdBase + CommandSubmenu(92)) : nullptr;
    VX_MENU* centre = design ? vxPopupMenu_GetItemSubMenu(design, kSubmenuIdBase + CommandSubmenu(100)) : nullptr;
    check(spacing && vxPopupMenu_GetCount(spacing) == 4 && centre && vxPopupMenu_GetCount(centre) == 2 &&
              enabled(design, 102),
          "menu: Design > Horizontal Spacing (4 rows), Center in Form (2), Lock Controls");
  }
  {
    VX_WIDGET* start = w.StartPage ? w.StartPage->Node : nullptr;
    check(start && start->y == m, "menu: the start panel under it (" + N(start ? start->y : -1) + ")");
  }

  // The mouse on the bar.
  ClickTitle(w, 0);
  VX_MENU* F = dropDown(0);
  check(bar && vxMenuBar_IsMenuOpen(bar) && F && vxPopupMenu_IsOpen(F), "menu: a click on File opened it");
  // The positive checks on 1 and 2 also show that F is there, without which the two greyed ones
  // would pass on their own.
  check(enabled(F, 1) && enabled(F, 2) && !enabled(F, 6) && !enabled(F, 4),
        "menu: start panel: New and Open work, Save and Close greyed");
  ClickCommandPath(w, F, 1);
  check(F && !vxPopupMenu_IsOpen(F) && w.Picker && IsPickerOpen(w.Picker.get()) && w.OpenPickerKind == 9,
        "menu: File > New closed the menu and opened its picker");
  // 13 is Return, which takes the picker's current entry. The buffer it makes is needed by every
  // later step that works on an editor.
  PressKey(host, 13, 0, 40);
  check(!(w.Picker && IsPickerOpen(w.Picker.get())) && !IsStartPageShown(w),
        "menu: Enter: Blank File, the start panel gave way");
  // File is opened a second time before its state is read: at the first opening there was no
  // buffer, and Save was greyed.
  ClickTitle(w, 0);
  check(enabled(F, 6), "menu: with a buffer, Save works");
  if (bar) vxMenuBar_CloseMenu(bar);
  PumpEventsFor(host, 60);
  ClickTitle(w, 5);
  {
    VX_MENU* G = dropDown(5);
    check(enabled(G, 115) && enabled(G, 122) && enabled(G, 123) && !enabled(G, 119) && !enabled(G, 116) &&
              !enabled(G, 117) && !enabled(G, 121),
          "menu: Debug, no session: Start and breakpoints work, Step/Break/Stop/Run to Cursor greyed");
    // IndexOf is asked only when there is a menu, so -1 also stands for a missing one. The range
    // test has to come before G->items is touched.
    const int32_t at = G ? vxPopupMenu_IndexOf(G, 115) : -1;
    check(at >= 0 && at < static_cast<int32_t>(G->items.size()) && G->items[static_cast<size_t>(at)].shortcut == u"F6",
          "menu: Debug: Start Debugging shows F6 once the menu has opened");
  }
  if (bar) vxMenuBar_CloseMenu(bar);
  PumpEventsFor(host, 60);

  // Breakpoints and bookmarks.
  if (CodeView* v = GetActiveEditor(w)) {
    CodeView_LoadText(v, u"dim as long a\na = 1\na += 2\nprint a\n");
    CodeView_GotoLine(v, 1, 0, 0);
  }
  PressKey(host, SDLK_F9, 0, 66);
  {
    CodeView* v = GetActiveEditor(w);
    check(v && CodeView_HasBreakpoint(v, 1) && CodeView_GetBookmarkLines(v).empty(),
          "breakpoint: F9 set one, no bookmark");
  }
  {
    VX_WIDGET* e = editor();
    const int64_t p = e ? vxCodeEdit_Send(e, 2167, 3, 0) : 0;
    if (e) OnEditorMarginClick(w, e, 1, p);
    CodeView* v = GetActiveEditor(w);
    check(v && CodeView_HasBookmark(v, 3) && !CodeView_HasBreakpoint(v, 3),
          "breakpoint: margin_click = bookmark (the default): a bookmark");
    // Changes the setting in memory only; settings.toml keeps its value. It goes back to 0 once
    // the breakpoints are done.
    w.Config.Settings.margin_click = 1;
    if (e) OnEditorMarginClick(w, e, 1, p);
    check(v && CodeView_HasBreakpoint(v, 3) && CodeView_HasBookmark(v, 3),
          "breakpoint: margin_click = breakpoint: a breakpoint");
    const std::vector<int32_t> lines = v ? CodeView_GetBreakpointLines(v) : std::vector<int32_t>{};
    check(lines.size() == 2 && lines[0] == 1 && lines[1] == 3,
          "breakpoint: lines 1 and 3 (" + N(static_cast<int64_t>(lines.size())) + ")");
  }
  PressKey(host, SDLK_F9, kCtrlShift, 66);
  {
    CodeView* v = GetActiveEditor(w);
    check(v && CodeView_GetBreakpointLines(v).empty(), "breakpoint: Ctrl+Shift+F9 deleted them all");
    if (v) CodeView_ClearBookmarks(v);
  }
  w.Config.Settings.margin_click = 0;
  {
    VX_WIDGET* E = editor();
    const int32_t t = TabStripHeight(w);
    // The editor starts below bar and tabs and ends S(12) above the status bar. This holds only
    // while the output pane is hidden and the window keeps the height read at the start.
    check(w.TabStrip && w.TabStrip->y == m && E && E->y == t + m && rootH - statusH - (t + m) == E->height + S(12),
          "menu: the tabs at " + N(w.TabStrip ? w.TabStrip->y : -1) + ", the editor at " + N(E ? E->y : -1) + " h " +
              N(E ? E->height + S(12) : -1));
  }

  // View > Output and View > Split.
  ClickTitle(w, 3);
  ClickCommandPath(w, dropDown(3), 60);
  check(w.Panes.OutputShown, "menu: View > Output showed the output pane");
  // Hidden again so that the split starts from the plain layout.
  ShowOutputPane(w, false);
  ClickTitle(w, 3);
  // Command 62 sits in a submenu, so this takes two clicks: the Split row, then the command's own
  // row.
  ClickCommandPath(w, dropDown(3), 62);
  check(w.Docs.Pane2Buffer && bar && !vxMenuBar_IsMenuOpen(bar),
        "menu: View > Split > Left/Right split the editor and closed the menu");
  // Run again only if the split took, to go back to one editor.
  if (w.Docs.Pane2Buffer) RunCommand(w, 62);

  // The Menu Bar command and the setting.
  {
    const std::u16string chord = GetShortcutText(w, 54);
    check(!chord.empty(), "menu: Menu Bar has a chord (" + Utf8FromUtf16(chord) + ")");
  }
  // 109 is the key code of "m". The chord goes from the window to the file: the bar goes, the tabs
  // move up to 0, and settings.toml must follow.
  PressKey(host, 109, kCtrlShift, 16);
  {
    VX_WIDGET* E2 = editor();
    check(!shown(bar) && MenuBarHeight(w) == 0 && w.TabStrip && w.TabStrip->y == 0 && E2 &&
              E2->y == TabStripHeight(w),
          "menu: Ctrl+Shift+M hid it: tabs at " + N(w.TabStrip ? w.TabStrip->y : -1) + ", editor at " +
              N(E2 ? E2->y : -1));
  }
  check(SettingsSay(w, "show_menu = false"), "menu: and settings.toml says show_menu = false");
  PressKey(host, 109, kCtrlShift, 16);
  check(shown(bar) && w.TabStrip && w.TabStrip->y == m && SettingsSay(w, "show_menu = true"),
        "menu: again: back, and settings.toml says true");
  // The other direction, from the file to the window.
  WriteSettings(w, "show_menu = false");
  check(!shown(bar) && w.TabStrip && w.TabStrip->y == 0, "menu: show_menu = false in settings.toml hides it");
  // This file has no show_menu line, so the bar has to come back by the default, in the same
  // reload that changes the language.
  WriteSettings(w, "language = 'de'");
  check(shown(bar) && title(0) == "Datei" && title(3) == "Ansicht", "menu: de: " + title(0) + " .. " + title(3));

  // Marks every buffer as unmodified, so that closing the window finds no unsaved text.
  for (EditBuffer* buf : w.Docs.Buffers)
    if (buf) CodeView_SetSavePoint(&buf->View);
  EndTestWindow(tw);
}

}  // namespace vx::selftest
