// The window's key hook with real key events: a bound chord in the editor
// runs its command, Tab stays with the editor, a message is cleared by the
// next key unless it is sticky, and the Edit keys stay with text boxes.
#include "mw_fixture.h"

#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/commands.h"
#include "mainwin/layout.h"
#include "mainwin/status.h"
#include "panels/find_bar.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"

namespace mwtest {
namespace core_keys_test {

class KeyHook : public MainWindowTest {
 protected:
  CodeView* DocumentWithText(const std::u16string& text) {
    Create();
    vx::NewFile(window);
    CodeView* view = vx::GetActiveEditor(window);
    CodeView_LoadText(view, text);
    CodeView_Focus(view);
    Pump();
    return view;
  }
};

TEST_F(KeyHook, BoundChordsRunTheirCommandInTheEditor) {
  CodeView* view = DocumentWithText(u"alpha\nbeta\n");
  CodeView_GotoPos(view, 0);
  Ctrl(SDLK_D);  // DuplicateLine
  EXPECT_EQ(CodeView_GetText(view), u"alpha\nalpha\nbeta\n");
  Ctrl(SDLK_Z);  // Undo
  EXPECT_EQ(CodeView_GetText(view), u"alpha\nbeta\n");
}

TEST_F(KeyHook, TabIsLeftToTheEditorEvenWhenBound) {
  CodeView* view = DocumentWithText(u"x\n");
  CodeView_GotoPos(view, 0);
  Press(SDLK_TAB);
  EXPECT_NE(CodeView_GetText(view), u"x\n");  // the editor indented or inserted a tab itself
  EXPECT_EQ(CodeView_GetText(view).back(), u'\n');
}

TEST_F(KeyHook, NextKeyClearsAPlainMessageButNotAStickyOne) {
  DocumentWithText(u"x\n");
  vx::SetStatusMessage(window, u"saved");
  Press(SDLK_RIGHT);
  EXPECT_EQ(window.StatusMessage, u"");
  vx::SetStickyStatusMessage(window, u"build failed");
  Press(SDLK_RIGHT);
  EXPECT_EQ(window.StatusMessage, u"build failed");
  EXPECT_EQ(vx::GetStatusText(window, vx::kCellMessage), u"build failed");
}

TEST_F(KeyHook, EditKeysStayWithTheFindBarsTextBox) {
  CodeView* view = DocumentWithText(u"keep\n");
  CodeView_ReplaceAllText(view, u"changed\n");
  vx::RunCommand(window, vx::kCmdFind);
  ASSERT_TRUE(window.FindBar->Visible);
  vxHost_SetFocus(Host(), window.FindBar->FindBox);
  Pump();
  Type("abc");
  Ctrl(SDLK_A);  // Select All and Undo belong to the text box here
  Ctrl(SDLK_Z);
  EXPECT_EQ(CodeView_GetText(view), u"changed\n");
  // A command outside the Edit menu still runs from the text box.
  const bool shown = window.Panes.OutputShown;
  Ctrl(SDLK_F9);
  EXPECT_NE(window.Panes.OutputShown, shown);
}

}  // namespace core_keys_test
}  // namespace mwtest
