// The tab menu self-test: a right click on a tab opens its menu and makes the
// tab active; its rows, the greyed direction rows, the three Close groups,
// Rename (the file moves, the tab follows, unsaved edits stay, .txt loses its
// colouring, a name open elsewhere is refused), Duplicate with the next free
// number, both greyed for an untitled buffer, and a menu command that pumps
// events while its click is still being handled.
#include <SDL3/SDL.h>

#include "base/text.h"
#include "documents/documents.h"
#include "mainwin/buffer_save.h"
#include "mainwin/buffers.h"
#include "mainwin/commands.h"
#include "mainwin/layout.h"
#include "platform/fs.h"
#include "platform/path.h"
#include "tests/selftest/menu_rows.h"
#include "tests/selftest/selftest.h"
#include "tests/selftest/test_input.h"
#include "tests/selftest/tests.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"
#include "vxControls/vxTabBar/vxTabBar.h"

namespace vx::selftest {
namespace {

// Command ids, as RunCommand and IsCommandEnabled take them. They are not row positions: Rename
// has id 9 but is clicked as row 5.
constexpr int32_t kCmdRename = 9, kCmdDuplicate = 10;
// Item ids for asking whether a row is enabled. Clicks go by position instead, so Close Tabs on
// the Right is id 9003 here and row 11 below.
constexpr int32_t kCloseOthers = 9001, kCloseLeft = 9002, kCloseRight = 9003, kCloseAll = 9004;

// What the "Pump" popup's callback needs: it receives only the menu and the id.
struct NestedPumpState {
  // Set before the click, because the callback has no other way to learn which host to pump.
  VX_HOST* host = nullptr;
  uint32_t windowId = 0;
  bool windowAlive = false;
};
NestedPumpState gNested;

// Runs as the popup's command and re-enters the event loop from inside the click. The pushed user
// event makes sure the nested pump has something to take. The window is then looked up by id,
// since SDL returns null for an id whose window is gone, where a kept pointer could dangle.
void NestedPumpCommand(VX_MENU*, int32_t) {
  SDL_Event e;
  SDL_zero(e);
  e.type = SDL_EVENT_USER;
  SDL_PushEvent(&e);
  vxHost_PumpEvents(gNested.host);
  gNested.windowAlive = SDL_GetWindowFromID(gNested.windowId) != nullptr;
}

// The row is a zero-based position that counts separators too, so a menu of 12 items ends at row
// 11. The pump runs only if the click could be made.
void ClickTabMenuRow(MainWindow& w, int32_t row) {
  if (ClickMenuRowOnce(w.Menus.TabMenu, row)) PumpEventsFor(vxForm_Host(w.MainForm), 60);
}

// Aims at the middle of the tab's text, away from its close button. The part rectangles are
// relative to the strip, so its position is added: text from 10 to 50 in a strip at x 0 is clicked
// at 30. Button 3 is the right button in SDL.
void RightClickTab(MainWindow& w, int32_t tab) {
  VX_HOST* host = vxForm_Host(w.MainForm);
  VXRECT inner{0, 0, 0, 0}, text{0, 0, 0, 0}, icon{0, 0, 0, 0}, close{0, 0, 0, 0};
  if (w.TabStrip && vxTabBar_GetTabParts(w.TabStrip, tab, &inner, &text, &icon, &close))
    SimClick(host, float((text.left + text.right) / 2 + w.TabStrip->x), float((text.top + text.bottom) / 2 + w.TabStrip->y),
             3, 1);
  PumpEventsFor(host, 60);
}

// Puts a comma after each caption, the last one included, so one comparison covers the number,
// order and wording of the tabs. A missing strip gives an empty string.
std::string TabCaptionList(const MainWindow& w) {
  std::string list;
  const int32_t count = w.TabStrip ? vxTabBar_GetCount(w.TabStrip) : 0;
  for (int32_t i = 0; i < count; ++i) list += Utf8FromUtf16(vxTabBar_GetTabText(w.TabStrip, i)) + ",";
  return list;
}

}  // namespace

// The steps share one window and build on each other: each close, rename or duplicate starts from
// the tabs the step before it left, so moving a step changes the expected names and indexes.
void TestTabMenu(SelfTestCounters& c, float scale) {
  auto check = [&](bool ok, std::string_view text) { return SelfTestCheck(c, scale, ok, text); };
  AskQueue = {};
  TestWindow tw;
  if (!OpenTestWindow(tw, c, scale, "tab menu: main window created", MakeTestConfigDir(true), true, 150)) return;
  MainWindow& w = tw.record;
  VX_HOST* host = tw.host;
  AskQueue = {};
  VX_MENU* menu = w.Menus.TabMenu;
  auto activeName = [&] {
    EditBuffer* b = GetActiveBuffer(w);
    return b ? Utf8FromUtf16(GetBufferName(*b)) : std::string();
  };
  // A missing menu also reads as not enabled, so a check for a greyed row needs a second condition
  // that proves the menu exists.
  auto enabled = [&](int32_t id) { return menu && vxPopupMenu_IsItemEnabled(menu, id); };

  const std::string F = MakeTestFilesDir();
  auto file = [&](const char* name) { return JoinPath(F, name); };
  for (const char* name : {"a.vexa", "b.vexa", "c.vexa", "d.vexa", "e.vexa"}) {
    WriteTestFile(file(name), "dim v as long\n");
    OpenFile(w, Utf16FromUtf8(file(name)));
  }
  PumpEventsFor(host, 60);

  RightClickTab(w, 0);
  check(menu && vxPopupMenu_IsOpen(menu) && activeName() == "a.vexa",
        "tab menu: a right click opens it, and that tab is active");
  // The count includes the separators, and -1 marks a missing menu.
  const int32_t items = menu ? vxPopupMenu_GetCount(menu) : -1;
  check(items == 12, "tab menu: nine rows, three separators (" + N(items) + ")");
  check(!enabled(kCloseLeft) && enabled(kCloseRight), "tab menu: on the first tab, Left greyed, Right not");
  // Closed without choosing a row, so all five tabs are still there for the next step.
  if (menu) vxPopupMenu_Close(menu);
  PumpEventsFor(host, 60);

  // Tab 3 is d.vexa, so only e.vexa lies to its right and goes.
  RightClickTab(w, 3);
  ClickTabMenuRow(w, 11);
  check(TabCaptionList(w) == "a.vexa,b.vexa,c.vexa,d.vexa," && activeName() == "d.vexa",
        "tab menu: Close Tabs on the Right: " + TabCaptionList(w));
  // Tab 1 is b.vexa; a.vexa is the one tab on its left.
  RightClickTab(w, 1);
  ClickTabMenuRow(w, 10);
  check(TabCaptionList(w) == "b.vexa,c.vexa,d.vexa,", "tab menu: Close Tabs on the Left: " + TabCaptionList(w));
  // The indexes have shifted: with b, c and d left, tab 1 is now c.vexa.
  RightClickTab(w, 1);
  ClickTabMenuRow(w, 9);
  check(TabCaptionList(w) == "c.vexa,", "tab menu: Close Others: " + TabCaptionList(w));
  // This menu is left open, because the Rename row clicked further down belongs to it.
  RightClickTab(w, 0);
  check(menu && vxPopupMenu_IsOpen(menu) && !enabled(kCloseAll) && !enabled(kCloseRight),
        "tab menu: one tab: Close All and Right greyed");
  (void)kCloseOthers;

  // Rename through the menu's own row.
  QueuedPath = Utf16FromUtf8(file("renamed.vexa"));
  // The new path has to be in QueuedPath before the command runs, and is cleared afterwards so
  // that no later command picks it up.
  ClickTabMenuRow(w, 5);
  QueuedPath.clear();
  check(activeName() == "renamed.vexa" && IsRegularFile(file("renamed.vexa")) && !IsRegularFile(file("c.vexa")) &&
            TabCaptionList(w) == "renamed.vexa,",
        "rename: the file moved, the tab says so: " + TabCaptionList(w));
  // Runs the disk check by hand, so that a rename mistaken for an outside change would show in the
  // next check.
  CheckFilesOnDisk(w);
  {
    EditBuffer* b = GetActiveBuffer(w);
    check(b && !HasChangedOnDisk(*b), "rename: not taken for a change on disk");
  }
  // Makes the buffer differ from its file, which still holds "dim v", so the next rename can be
  // tested with unsaved edits.
  if (CodeView* v = GetActiveEditor(w)) CodeView_ReplaceAllText(v, u"dim edited as long\n");
  QueuedPath = Utf16FromUtf8(file("again.txt"));
  {
    const bool ran = RunCommand(w, kCmdRename);
    QueuedPath.clear();
    EditBuffer* b = GetActiveBuffer(w);
    CodeView* v = GetActiveEditor(w);
    check(ran && b && IsBufferModified(*b) && v && HasText(Utf8FromUtf16(CodeView_GetText(v)), "edited") &&
              HasText(ReadTestFile(file("again.txt")), "dim v"),
          "rename: edits stay in the buffer, unsaved; the disk keeps the old text");
    check(v && !CodeView_HasLexer(v), "rename: .txt is no longer coloured");
  }

  // Duplicate.
  check(RunCommand(w, kCmdDuplicate) && activeName() == "again-1.txt" &&
            HasText(ReadTestFile(file("again-1.txt")), "edited"),
        "duplicate: again-1.txt has the unsaved text, and is active");
  // The source was the only buffer before the duplicate, so it is still at index 0.
  EditBuffer* source = At(w.Docs.Buffers, 0);
  check(source && IsBufferModified(*source) && GetBufferName(*source) == u"again.txt",
        "duplicate: the source is as it was");
  // Duplicate works on the active buffer, which is now the copy, so the source is shown first.
  // With again-1.txt taken, the next number is 2.
  if (source) ShowBuffer(w, source);
  check(source && RunCommand(w, kCmdDuplicate) && activeName() == "again-2.txt", "duplicate: the next free number");
  // again-1.txt is still open in its own buffer. The command's result is ignored; the unchanged
  // name and file tell whether the rename was refused.
  QueuedPath = Utf16FromUtf8(file("again-1.txt"));
  (void)RunCommand(w, kCmdRename);
  QueuedPath.clear();
  check(activeName() == "again-2.txt" && IsRegularFile(file("again-2.txt")),
        "rename: onto a file open elsewhere is refused");
  NewFile(w);
  check(!IsCommandEnabled(w, kCmdRename) && !IsCommandEnabled(w, kCmdDuplicate),
        "rename, duplicate: greyed for an untitled buffer");

  // A command whose callback pumps events while its click is handled.
  gNested = {};
  gNested.host = host;
  VX_MENU* pump = vxPopupMenu_Create(host, 0);
  if (pump) {
    vxPopupMenu_AddItem(pump, 1, u"Pump", u"", false, false);
    vxPopupMenu_SetCommandCallback(pump, NestedPumpCommand);
    vxPopupMenu_ShowAt(pump, 40, 40);
  }
  PumpEventsFor(host, 60);
  // The popup's id is read while it is still open, because its host can't be relied on after the
  // click.
  VX_HOST* popup = pump ? vxPopupMenu_GetWindow(pump) : nullptr;
  if (popup) gNested.windowId = vxHost_WindowId(popup);
  if (pump && ClickMenuRowOnce(pump, 0)) PumpEventsFor(host, 60);
  // The flag starts as false, so this also fails if the callback never ran.
  check(gNested.windowAlive, "menu: a command's nested pump does not free the menu's surface");
  // Without the test for a nonzero id, a popup that never opened would pass as one that had
  // closed.
  check(gNested.windowId != 0 && !SDL_GetWindowFromID(gNested.windowId),
        "menu: the surface goes once the click is over");
  if (pump) vxPopupMenu_Destroy(pump);

  // Marks the remaining buffers as saved, so closing the window finds no modified text to ask
  // about.
  for (EditBuffer* buf : w.Docs.Buffers)
    if (buf) CodeView_SetSavePoint(&buf->View);
  EndTestWindow(tw);
}

}  // namespace vx::selftest
