// One user's way through the window with real input: open a file named on
// the command line, type, undo, save (the file keeps its mark and its line
// ends), split, try to close with unsaved changes and cancel, and find the
// files again in the next window's restored session.
#include "mw_fixture.h"

#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/commands.h"
#include "mainwin/layout.h"
#include "mainwin/session.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"

namespace mwtest {
namespace core_journey_test {

class Journey : public MainWindowTest {};

TEST_F(Journey, TypeUndoSaveSplitCloseAndComeBack) {
  const std::string path = WriteFile("prog.vexa", std::string("\xEF\xBB\xBF") + "print 1\r\nprint 2\r\n");
  Create();
  ASSERT_TRUE(vx::OpenFile(window, vx::U16(path)));
  CodeView* view = vx::GetActiveEditor(window);
  ASSERT_NE(view, nullptr);
  CodeView_Focus(view);
  CodeView_GotoPos(view, 0);
  Pump();
  Type("x");
  EXPECT_EQ(CodeView_GetText(view), u"xprint 1\r\nprint 2\r\n");
  Ctrl(SDLK_Z);
  EXPECT_EQ(CodeView_GetText(view), u"print 1\r\nprint 2\r\n");
  Type("' hello");
  Press(SDLK_RETURN);
  Ctrl(SDLK_S);
  EXPECT_EQ(ReadFile(path), "\xEF\xBB\xBF' hello\r\nprint 1\r\nprint 2\r\n");
  EXPECT_FALSE(vx::IsBufferModified(*vx::GetActiveBuffer(window)));

  // Split, change again and ask to close: cancel keeps everything open.
  ASSERT_TRUE(vx::RunCommand(window, vx::kCmdSplitLeftRight));
  ASSERT_TRUE(vx::IsSplit(window));
  vx::EditBuffer* prog = vx::FindOpenBuffer(window, vx::U16(path));
  ASSERT_NE(prog, nullptr);
  CodeView_Focus(&prog->View);
  Pump();
  Type("y");
  askAnswers = {vx::kIdCancel};
  EXPECT_FALSE(vx::OnMainWindowClose(window.MainForm));
  ASSERT_EQ(asks.size(), 1u);
  EXPECT_NE(asks[0].text.find(u"prog.vexa"), std::u16string::npos);
  EXPECT_TRUE(vx::IsBufferModified(*prog));

  // Discard on the next try; the session written on close brings the file back.
  askAnswers = {vx::kIdDontSave};
  EXPECT_TRUE(vx::OnMainWindowClose(window.MainForm));
  Destroy();
  vx::InitMainWindowRecord(window);
  Create();
  vx::RestoreWindowSession(window, true);
  vx::EditBuffer* back = vx::FindOpenBuffer(window, vx::U16(path));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(CodeView_GetText(&back->View), u"' hello\r\nprint 1\r\nprint 2\r\n");
}

}  // namespace core_journey_test
}  // namespace mwtest
