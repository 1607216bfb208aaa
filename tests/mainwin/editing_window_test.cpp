// Margin clicks and new lines in the real main window's editor.

#include <gtest/gtest.h>

#include "base/text.h"
#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/editing.h"
#include "mainwin/layout.h"
#include "tests/mainwin/mw_fixture.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"

namespace {

using namespace vx;

class EditingWindow : public mwtest::MainWindowTest {
 protected:
  EditBuffer* Open(const std::string& name, const std::string& bytes) {
    EXPECT_TRUE(OpenDocument(window, U16(WriteFile(name, bytes))));
    return GetActiveBuffer(window);
  }
  void EndOfLine(EditBuffer* b, int64_t line) {
    CodeView_GotoLine(&b->View, line, static_cast<int32_t>(CodeView_GetLineText(&b->View, line).size()), 0);
  }
};

TEST_F(EditingWindow, MarginClicksToggleBookmarksOrBreakpointsAndFolds) {
  Create();
  EditBuffer* b = Open("m.vexa", "sub f()\n  x = 1\nend sub\n");
  VX_WIDGET* ed = CodeView_GetEditor(&b->View);
  const int64_t line1 = 8;  // a position on line 1
  OnEditorMarginClick(window, ed, kMarkerMargin, line1);
  EXPECT_TRUE(CodeView_HasBookmark(&b->View, 1));
  EXPECT_FALSE(CodeView_HasBreakpoint(&b->View, 1));
  window.Config.Settings.margin_click = 1;
  OnEditorMarginClick(window, ed, kMarkerMargin, line1);
  EXPECT_TRUE(CodeView_HasBreakpoint(&b->View, 1));
  EXPECT_TRUE(CodeView_HasBookmark(&b->View, 1));
  OnEditorMarginClick(window, ed, kMarkerMargin, line1);
  EXPECT_FALSE(CodeView_HasBreakpoint(&b->View, 1));
  // The fold margin beside a line that heads no fold changes nothing.
  OnEditorMarginClick(window, ed, kFoldMargin, line1);
  EXPECT_EQ(CodeView_GetText(&b->View), u"sub f()\n  x = 1\nend sub\n");
  // A widget no buffer owns is ignored.
  OnEditorMarginClick(window, nullptr, kMarkerMargin, 0);
}

TEST_F(EditingWindow, EnterIndentsAndClosesTheBlock) {
  struct Case {
    const char* name;
    std::string file;
    bool autoIndent, autoEnd, useTabs;
    std::u16string after;
  } cases[] = {
      {"both on", "sub f()", true, true, false, u"sub f()\n    \nend sub"},
      {"tabs", "  if a then", true, true, true, u"  if a then\n  \t\n  end if"},
      {"both off", "sub f()", false, false, false, u"sub f()\n"},
      {"end only", "sub f()", false, true, false, u"sub f()\n\nend sub"},
      {"cr line ends react to the carriage return", "x\rsub f()", true, true, false,
       u"x\rsub f()\r    \rend sub"},
      {"crlf runs once per enter", "x\r\nsub f()", true, true, false, u"x\r\nsub f()\r\n    \r\nend sub"},
  };
  Create();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window.Config.Settings.auto_indent = c.autoIndent;
    window.Config.Settings.auto_end = c.autoEnd;
    window.Config.Settings.use_tabs = c.useTabs;
    EditBuffer* b = Open("e" + std::to_string(n++) + ".vexa", c.file);
    EndOfLine(b, CodeView_GetLineCount(&b->View) - 1);
    Press(SDLK_RETURN);
    EXPECT_EQ(CodeView_GetText(&b->View), c.after);
  }
}

}  // namespace
