// The find bar used as people use it, through real keys, text and clicks:
// counts and marks that follow edits made while the bar is open, Tab that
// stays in the bar's boxes, keys typed at full speed, and Replace in a file
// the editor will not change.
#include <gtest/gtest.h>

#include <string>

#include "Scintilla.h"
#include "base/text.h"
#include "core/commands/commands.h"
#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/findbar.h"
#include "mainwin/layout.h"
#include "panels/find_bar.h"
#include "tests/mainwin/mw_fixture.h"
#include "vxControls/vxCodeEdit/vxCodeEdit.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"
#include "vxControls/vxToolbar/vxToolbar.h"

namespace find_habits_test {

using namespace vx;

class FindHabits : public mwtest::MainWindowTest {
 protected:
  CodeView* Open(const std::string& bytes, const std::string& name = "f.vexa") {
    EXPECT_TRUE(OpenDocument(window, U16(WriteFile(name, bytes))));
    return GetActiveEditor(window);
  }
  FindBar* Bar() { return window.FindBar.get(); }
  std::u16string Hint() { return Bar()->StatusText; }
  VX_WIDGET* Focus() { return vxHost_Focus(Host()); }
  // Bytes of the editor under the find marks.
  static int64_t MarkedBytes(CodeView* v) {
    int64_t n = 0;
    for (int64_t p = 0; p < CodeView_GetLength(v); ++p)
      n += vxCodeEdit_Send(v->Editor, SCI_INDICATORVALUEAT, kIndicatorFind, p) ? 1 : 0;
    return n;
  }
  // A click in the editor just after the position `at`.
  void ClickInto(CodeView* v, int64_t at) {
    VXRECT r{};
    vxWidget_WindowRect(CodeView_GetEditor(v), &r);
    int32_t x = 0, y = 0;
    CodeView_PointFromPosition(v, at, &x, &y);
    Click(static_cast<float>(r.left + x + 1), static_cast<float>(r.top + y + CodeView_GetTextHeight(v) / 2));
  }
  // A command's row of a menu-bar drop-down chosen with the mouse.
  void ChooseFromMenu(const std::u16string& menu, int32_t id) {
    VX_MENU* m = OpenMenuWithTheMouse(menu);
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(QueueMenuRowClick(m, id));
    ASSERT_TRUE(PumpUntil([&] { return !vxPopupMenu_IsOpen(m) && Bar()->Visible; }));
    Pump();
  }
  void ClickTool(VX_WIDGET* toolbar, int32_t id) {
    VXRECT r{}, at{};
    ASSERT_TRUE(vxToolbar_GetButtonRect(toolbar, vxToolbar_IndexOf(toolbar, id), &r));
    vxWidget_WindowRect(toolbar, &at);
    Click(static_cast<float>(at.left + (r.left + r.right) / 2), static_cast<float>(at.top + (r.top + r.bottom) / 2));
  }
};

// Typing in the code while the bar shows: a match typed, one broken by
// Backspace, and one brought back by Ctrl+Z are counted and marked as the
// text now is; Enter in the box then goes to a match of the text as edited.
TEST_F(FindHabits, TheCountAndMarksFollowEditsMadeWhileTheBarIsOpen) {
  Create();
  CodeView* v = Open("abc x abc\n");
  Ctrl(SDLK_F);
  Type("abc");
  ASSERT_EQ(Hint(), u"1 of 2");
  ASSERT_EQ(MarkedBytes(v), 3);  // the selected match is shown by the selection
  ClickInto(v, 9);
  ASSERT_EQ(Focus(), CodeView_GetEditor(v));
  ASSERT_EQ(CodeView_GetCaretPos(v), 9);
  Type(" ");
  Type("a");
  Type("b");
  Type("c");
  ASSERT_EQ(CodeView_GetText(v), u"abc x abc abc\n");
  EXPECT_EQ(Hint(), u"0 of 3");  // the caret is on no match
  EXPECT_EQ(MarkedBytes(v), 9);
  Press(SDLK_BACKSPACE);
  ASSERT_EQ(CodeView_GetText(v), u"abc x abc ab\n");
  EXPECT_EQ(Hint(), u"0 of 2");
  EXPECT_EQ(MarkedBytes(v), 6);
  Ctrl(SDLK_Z);
  ASSERT_EQ(CodeView_GetText(v), u"abc x abc abc\n");
  EXPECT_EQ(Hint(), u"0 of 3");
  // A second search after the edit: Enter in the box finds the new match.
  CodeView_GotoPos(v, 7);
  vxHost_SetFocus(Host(), Bar()->FindBox);
  Press(SDLK_RETURN);
  EXPECT_EQ(CodeView_GetSelectionStart(v), 10);
  EXPECT_EQ(Hint(), u"3 of 3");
  // Closed, the bar counts nothing: an edit leaves the code unmarked.
  Press(SDLK_ESCAPE);
  ASSERT_FALSE(Bar()->Visible);
  ASSERT_EQ(Focus(), CodeView_GetEditor(v));
  Type(" abc");
  EXPECT_EQ(MarkedBytes(v), 0);
}

// Tab goes round the bar's boxes, the way Shift+Tab comes back: never into
// the code, where the next keys typed for the bar would edit the file.
TEST_F(FindHabits, TabStaysInTheBarsBoxes) {
  Create();
  CodeView* v = Open("total = 1\n");
  Ctrl(SDLK_F);
  ASSERT_EQ(Focus(), Bar()->FindBox);
  for (SDL_Keymod mod : {SDL_KMOD_NONE, SDL_KMOD_LSHIFT}) {
    Press(SDLK_TAB, mod);
    EXPECT_EQ(Focus(), Bar()->FindBox) << "find mode has one box";
  }
  Type("tot");
  EXPECT_EQ(GetFindText(Bar()), u"tot");
  EXPECT_EQ(CodeView_GetText(v), u"total = 1\n");
  Press(SDLK_ESCAPE);

  Ctrl(SDLK_H);
  ASSERT_EQ(Focus(), Bar()->FindBox);
  Press(SDLK_TAB);
  EXPECT_EQ(Focus(), Bar()->ReplaceBox);
  Type("sum");
  Press(SDLK_TAB);
  EXPECT_EQ(Focus(), Bar()->FindBox);
  Press(SDLK_TAB, SDL_KMOD_LSHIFT);
  EXPECT_EQ(Focus(), Bar()->ReplaceBox);
  Press(SDLK_TAB, SDL_KMOD_LSHIFT);
  EXPECT_EQ(Focus(), Bar()->FindBox);
  EXPECT_EQ(GetReplaceText(Bar()), u"sum");
  EXPECT_EQ(CodeView_GetText(v), u"total = 1\n");
}

// A search text typed at full speed, its keys queued together with Enter:
// the box takes every key, and Enter goes on from the match of the text
// typed before it, as it would from keys typed one by one.
TEST_F(FindHabits, KeysTypedAtFullSpeedAreSearchedAsTyped) {
  Create();
  CodeView* v = Open("Dim ab\nab a\nab\n");
  Ctrl(SDLK_F);
  for (const char* key : {"a", "b"}) Push(sdltest::TextEvent(WindowId(), SDL_strdup(key)));
  Pump();
  EXPECT_EQ(GetFindText(Bar()), u"ab");
  EXPECT_EQ(CodeView_GetSelectionStart(v), 4);
  EXPECT_EQ(Hint(), u"1 of 3");
  // "a", Enter, "b": Enter moves from the first "a" to the second, and "b"
  // makes the search "ab" from there.
  Ctrl(SDLK_A);
  Press(SDLK_DELETE);
  CodeView_GotoPos(v, 0);
  Push(sdltest::TextEvent(WindowId(), SDL_strdup("a")));
  for (bool down : {true, false}) {
    SDL_Event e = sdltest::KeyEvent(WindowId(), down, SDLK_RETURN);
    e.key.scancode = SDL_SCANCODE_RETURN;
    Push(e);
  }
  Push(sdltest::TextEvent(WindowId(), SDL_strdup("b")));
  Pump();
  EXPECT_EQ(GetFindText(Bar()), u"ab");
  EXPECT_EQ(CodeView_GetSelectionStart(v), 7);
  EXPECT_EQ(Hint(), u"2 of 3");
}

// In a file the editor will not change, Replace and Replace All, from the
// keyboard and from the bar's buttons, change nothing, stay on the match
// and say why in the words the tab uses for such a file.
TEST_F(FindHabits, ReplaceInAReadOnlyFileSaysWhy) {
  Create();
  CodeView* v = Open("a a a\n", "Form1.design.vexa");
  ChooseFromMenu(u"Search", kCmdReplace);
  ASSERT_EQ(Bar()->Mode, kFindModeReplace);
  ASSERT_EQ(Focus(), Bar()->FindBox);
  Type("a");
  ASSERT_EQ(Hint(), u"1 of 3");
  Press(SDLK_TAB);
  Type("b");
  const std::u16string why = u"Form1.design.vexa (read-only)";
  Press(SDLK_RETURN);  // Replace from the replacement box
  EXPECT_EQ(Hint(), why);
  EXPECT_EQ(CodeView_GetSelectionStart(v), 0) << "nothing moved on as if replaced";
  ClickTool(Bar()->ReplaceBar, kFindToolReplace);
  EXPECT_EQ(Hint(), why);
  ClickTool(Bar()->ReplaceBar, kFindToolReplaceAll);
  EXPECT_EQ(Hint(), why);
  Press(SDLK_RETURN, SDL_Keymod(SDL_KMOD_LCTRL | SDL_KMOD_LALT));
  EXPECT_EQ(Hint(), why);
  EXPECT_EQ(CodeView_GetText(v), u"a a a\n");
  EXPECT_FALSE(IsBufferModified(*GetActiveBuffer(window)));
  // Searching goes on as in any file.
  vxHost_SetFocus(Host(), Bar()->FindBox);
  Press(SDLK_RETURN);
  EXPECT_EQ(Hint(), u"2 of 3");
}

}  // namespace find_habits_test
