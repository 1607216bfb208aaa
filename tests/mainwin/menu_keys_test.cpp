// Menus used as a keyboard user does: a menu of the menu bar opened with
// the mouse, then walked with the arrow keys (into a submenu with Right) and
// a row chosen with Enter; the code's context menu opened from the keyboard;
// each checked by where the next keys go.
#include <gtest/gtest.h>

#include <string>

#include "Scintilla.h"
#include "base/text.h"
#include "core/commands/commands.h"
#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/layout.h"
#include "panels/find_bar.h"
#include "tests/mainwin/mw_fixture.h"
#include "vxControls/vxCodeEdit/vxCodeEdit.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"

namespace mwtest {
namespace menu_keys_test {

using vx::U16;
using vx::U8;

class MenuKeys : public MainWindowTest {
 protected:
  // A key typed while the menu is open: it goes to the menu's own window.
  void KeyIn(VX_MENU* menu, SDL_Keycode key) {
    VX_HOST* popup = vxPopupMenu_GetWindow(menu);
    ASSERT_NE(popup, nullptr);
    for (bool down : {true, false}) Push(sdltest::KeyEvent(popup->windowId, down, key, SDL_KMOD_NONE));
    PumpFor(30);
  }
  // Down until the row at INDEX of MENU is highlighted.
  void DownTo(VX_MENU* root, VX_MENU* menu, int32_t index) {
    for (int i = 0; i < 60 && vxPopupMenu_GetHotItem(menu) != index; ++i) KeyIn(root, SDLK_DOWN);
    ASSERT_EQ(vxPopupMenu_GetHotItem(menu), index);
  }
  // Opens the menu titled CAPTION with a click, walks to command ID with
  // Down (and Right into the submenu that holds it) and presses Enter.
  void ChooseWithKeys(const std::u16string& caption, int32_t id) {
    VX_MENU* menu = OpenMenuWithTheMouse(caption);
    ASSERT_NE(menu, nullptr);
    VX_MENU* owner = nullptr;
    const int32_t at = vxPopupMenu_FindItem(menu, id, &owner);
    ASSERT_GE(at, 0) << "no row for command " << id;
    if (owner != menu) {
      int32_t row = -1;
      for (int32_t i = 0; i < menu->count; ++i)
        if (menu->items[static_cast<size_t>(i)].submenu == owner) row = i;
      ASSERT_GE(row, 0) << "the row is not one submenu deep";
      DownTo(menu, menu, row);
      KeyIn(menu, SDLK_RIGHT);
      ASSERT_TRUE(vxPopupMenu_IsOpen(owner));
    }
    DownTo(menu, owner, at);
    KeyIn(menu, SDLK_RETURN);
    EXPECT_FALSE(vxPopupMenu_IsOpen(menu));
    Pump();
  }
};

// A row that opens the find bar, chosen while the bar's field already has
// the keys (a search typed, then Go to Line from the menu): the field keeps
// them, so the number or word typed next goes there, never into the code.
TEST_F(MenuKeys, ARowThatOpensTheFindBarKeepsTheKeysInItsField) {
  const std::string code = "Dim total As Integer\nPrint total\nPrint 3\nPrint 4\n";
  Create();
  ASSERT_TRUE(vx::OpenDocument(window, U16(WriteFile("main.vexa", code))));
  CodeView* view = vx::GetActiveEditor(window);
  vx::FindBar* bar = window.FindBar.get();
  struct Case {
    int32_t command;
    int64_t mode;
  } cases[] = {
      {vx::kCmdFind, vx::kFindModeFind},
      {vx::kCmdReplace, vx::kFindModeReplace},
      {vx::kCmdGoToLine, vx::kFindModeGoToLine},
      {vx::kCmdFindInProject, vx::kFindModeInFiles},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    Ctrl(SDLK_F);
    Type("total");
    ASSERT_EQ(vxHost_Focus(Host()), bar->FindBox);
    ChooseWithKeys(u"Search", c.command);
    EXPECT_TRUE(bar->Visible);
    EXPECT_EQ(bar->Mode, c.mode);
    EXPECT_EQ(vxHost_Focus(Host()), bar->FindBox) << "the keys left the field";
    Type("3");
    EXPECT_EQ(vx::GetFindText(bar), u"3") << "what was typed replaces the field's text";
    EXPECT_EQ(U8(CodeView_GetText(view)), code) << "the keys went into the code";
    Press(SDLK_ESCAPE);
    EXPECT_FALSE(bar->Visible);
  }
  // Go to Line chosen with the keys from the code ends where the number says.
  ChooseWithKeys(u"Search", vx::kCmdGoToLine);
  Type("3");
  Press(SDLK_RETURN);
  EXPECT_FALSE(bar->Visible);
  EXPECT_EQ(CodeView_GetCaretLine(view), 3);
  EXPECT_EQ(vxHost_Focus(Host()), view->Editor);
}

// The menu key and Shift+F10 in the code open its context menu under the
// caret, as a right click does under the pointer; walked with the arrows,
// Enter runs the row on that code, and Escape leaves the keys in it.
TEST_F(MenuKeys, TheMenuKeyAndShiftF10OpenTheCodesMenuAtTheCaret) {
  const std::string code = "Print 1\nPrint 22\n";
  Create();
  ASSERT_TRUE(vx::OpenDocument(window, U16(WriteFile("main.vexa", code))));
  CodeView* view = vx::GetActiveEditor(window);
  VX_MENU* menu = window.Menus.EditorMenu;
  ASSERT_NE(menu, nullptr);
  struct Case {
    const char* name;
    SDL_Keycode key;
    SDL_Keymod mod;
  } cases[] = {{"menu key", SDLK_APPLICATION, SDL_KMOD_NONE}, {"Shift+F10", SDLK_F10, SDL_KMOD_LSHIFT}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CodeView_Focus(view);
    CodeView_GotoLine(view, 1, 6, 0);  // line 2, before "22"
    Pump();
    Press(c.key, c.mod);
    ASSERT_TRUE(PumpUntil([&] { return vxPopupMenu_IsOpen(menu); }, 2000)) << "no menu opened";
    VXRECT editor{};
    vxWidget_WindowRect(view->Editor, &editor);
    int32_t cx = 0, cy = 0;
    CodeView_PointFromPosition(view, CodeView_GetCaretPos(view), &cx, &cy);
    VX_HOST* popup = vxPopupMenu_GetWindow(menu);
    ASSERT_NE(popup, nullptr);
    EXPECT_GE(popup->y, editor.top + cy) << "the menu stands below the caret's line";
    EXPECT_LE(popup->y, editor.top + cy + 3 * CodeView_GetTextHeight(view));
    EXPECT_NEAR(popup->x, editor.left + cx, 2.0);
    // Escape closes it; the next key is the code's.
    KeyIn(menu, SDLK_ESCAPE);
    EXPECT_FALSE(vxPopupMenu_IsOpen(menu));
    Type("3");
    EXPECT_EQ(U8(CodeView_GetLineText(view, 1)), "Print 322");
    CodeView_Undo(view);
    ASSERT_EQ(U8(CodeView_GetText(view)), code);
    // Up from nothing highlighted is the last row, Select All.
    Press(c.key, c.mod);
    ASSERT_TRUE(PumpUntil([&] { return vxPopupMenu_IsOpen(menu); }, 2000));
    KeyIn(menu, SDLK_UP);
    EXPECT_EQ(vxPopupMenu_GetHotItem(menu), vxPopupMenu_IndexOf(menu, vx::kCmdSelectAll));
    KeyIn(menu, SDLK_RETURN);
    EXPECT_FALSE(vxPopupMenu_IsOpen(menu));
    EXPECT_EQ(CodeView_GetSelectionStart(view), 0);
    EXPECT_EQ(CodeView_GetSelectionEnd(view), static_cast<int64_t>(code.size()));
    EXPECT_EQ(vxHost_Focus(Host()), view->Editor);
  }
}

// The Edit menu's line, block and case rows, chosen with the keys in a menu
// the mouse opened, act on the lines of the selection the editor had and
// leave a selection on the same text; Undo chosen the same way takes each
// back in one step and gives the selection back.
TEST_F(MenuKeys, EditRowsChosenWithTheKeysUndoWithTheSelection) {
  const std::string code = "Sub Main()\r\n    x = 1\r\n    y = 2\r\nEnd Sub\r\n";
  struct Case {
    int32_t command;
    int64_t anchor, caret;  // positions in the code
    std::string after;
    int64_t anchorAfter, caretAfter;
  } cases[] = {
      // Lines 1 and 2 from within their text: the marks go after the indentation.
      {vx::kCmdCommentBlock, 18, 27, "Sub Main()\r\n    '' x = 1\r\n    '' y = 2\r\nEnd Sub\r\n", 21, 30},
      // The whole text of line 1: the line moves, not replaced by spaces.
      {vx::kCmdIndentBlock, 16, 21, "Sub Main()\r\n        x = 1\r\n    y = 2\r\nEnd Sub\r\n", 20, 25},
      {vx::kCmdUnindentBlock, 16, 21, "Sub Main()\r\nx = 1\r\n    y = 2\r\nEnd Sub\r\n", 12, 17},
      {vx::kCmdToUpperCase, 16, 17, "Sub Main()\r\n    X = 1\r\n    y = 2\r\nEnd Sub\r\n", 16, 17},
      // The caret in line 1 stays in its text on the line it moved to.
      {vx::kCmdMoveLineDown, 17, 17, "Sub Main()\r\n    y = 2\r\n    x = 1\r\nEnd Sub\r\n", 28, 28},
      {vx::kCmdDuplicateLine, 17, 17, "Sub Main()\r\n    x = 1\r\n    x = 1\r\n    y = 2\r\nEnd Sub\r\n", 17, 17},
  };
  Create();
  ASSERT_TRUE(vx::OpenDocument(window, U16(WriteFile("main.vexa", code))));
  CodeView* view = vx::GetActiveEditor(window);
  VX_WIDGET* ed = CodeView_GetEditor(view);
  const auto anchor = [&] { return vxCodeEdit_Send(ed, SCI_GETANCHOR, 0, 0); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    CodeView_SetSelection(view, c.anchor, c.caret);
    ChooseWithKeys(u"Edit", c.command);
    EXPECT_EQ(U8(CodeView_GetText(view)), c.after);
    EXPECT_EQ(anchor(), c.anchorAfter);
    EXPECT_EQ(CodeView_GetCaretPos(view), c.caretAfter);
    ChooseWithKeys(u"Edit", vx::kCmdUndo);
    EXPECT_EQ(U8(CodeView_GetText(view)), code) << "one undo";
    EXPECT_EQ(anchor(), c.anchor);
    EXPECT_EQ(CodeView_GetCaretPos(view), c.caret);
    EXPECT_EQ(vxHost_Focus(Host()), ed) << "the keys are back in the code";
  }
}

}  // namespace menu_keys_test
}  // namespace mwtest
