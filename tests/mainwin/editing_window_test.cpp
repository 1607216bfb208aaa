// Margin clicks and new lines in the real main window's editor.

#include <gtest/gtest.h>

#include "base/text.h"
#include "documents/documents.h"
#include "mainwin/buffer_save.h"
#include "mainwin/buffers.h"
#include "mainwin/commands.h"
#include "mainwin/editing.h"
#include "mainwin/layout.h"
#include "mainwin/status.h"
#include "tests/mainwin/mw_fixture.h"
#include "vxControls/vxCodeEdit/vxCodeEdit.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxCodeEdit/vxCompletionPopup.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"
#include "vxControls/vxStatusBar/vxStatusBar.h"

namespace editing_window_test {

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
  // Types as a keyboard does: one text event per character, the Enter key
  // for a line feed; at a "|" the user pauses while the window's timers run
  // (the second timer, the relayout, the posted work of a frame).
  void Keys(const std::string& typed) {
    for (char c : typed) {
      if (c == '\n') Press(SDLK_RETURN);
      else if (c == '|') PumpFor(1100);
      else Type(std::string(1, c));
    }
  }
  // An empty LF source file, the caret in it.
  EditBuffer* Blank(const std::string& name) {
    EditBuffer* b = Open(name, "");
    if (b) CodeView_SetEOLMode(&b->View, 2, false);
    return b;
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

// A click beside a later line of a statement continued with "_" sets the
// breakpoint on the statement's first line, as F9 there does; a click
// beside that first line takes it away again.
TEST_F(EditingWindow, AMarginClickOnAContinuedLineMarksItsStatement) {
  Create();
  EditBuffer* b = Open("c.vexa", "x = 1 + _\n    2\nprint x\n");
  VX_WIDGET* ed = CodeView_GetEditor(&b->View);
  window.Config.Settings.margin_click = 1;
  OnEditorMarginClick(window, ed, kMarkerMargin, CodeView_GetLineStartPosition(&b->View, 1) + 2);
  EXPECT_EQ(CodeView_GetBreakpointLines(&b->View), std::vector<int32_t>{0});
  OnEditorMarginClick(window, ed, kMarkerMargin, CodeView_GetLineStartPosition(&b->View, 2));
  EXPECT_EQ(CodeView_GetBreakpointLines(&b->View), (std::vector<int32_t>{0, 2})) << "a line of its own";
  OnEditorMarginClick(window, ed, kMarkerMargin, 0);
  EXPECT_EQ(CodeView_GetBreakpointLines(&b->View), std::vector<int32_t>{2});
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

// What a block comment ("/' ... '/", over several lines) holds is prose:
// Enter after a line of code written in one opens no block, and a closer
// written in one closes none. Code before or after a comment on its line
// still does.
TEST_F(EditingWindow, EnterInsideABlockCommentOpensNoBlock) {
  struct Case {
    const char* name;
    std::string file;  // the caret at its end, or before a "|"
    std::string typed;
    std::u16string after;
  } cases[] = {
      {"an If in an open comment", "", "/' Example:\nIf x Then\n", u"/' Example:\nIf x Then\n"},
      {"a For in a closed comment", "|\n'/\n", "/'\n  For i = 1 To 3\n", u"/'\n  For i = 1 To 3\n  \n'/\n"},
      {"a Sub in capitals", "", "/' old\nSUB F()\n", u"/' old\nSUB F()\n"},
      {"code after a comment", "", "/' note '/ If x Then\n", u"/' note '/ If x Then\n    \nend if"},
      {"code before one", "", "Sub f() /' first '/\n", u"Sub f() /' first '/\n    \nend sub"},
      {"a comment's closer below", "|\n/'\nEnd If\n'/\n", "If x Then\n",
       u"If x Then\n    \nend if\n/'\nEnd If\n'/\n"},
      {"a quoted mark", "", "s = \"/'\"\nIf a Then\n", u"s = \"/'\"\nIf a Then\n    \nend if"},
      {"letters beyond ASCII in the comment", "/' Größe € \xF0\x9F\x98\x80 '/ If x Then", "\n",
       u"/' Größe € \U0001F600 '/ If x Then\n    \nend if"},
      {"and in code after one", "/'\n'/ Do While s <> \"€\"", "\n", u"/'\n'/ Do While s <> \"€\"\n    \nloop"},
  };
  Create();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t caret = c.file.find('|');
    std::string file = c.file;
    if (caret != std::string::npos) file.erase(caret, 1);
    EditBuffer* b = Open("bc" + std::to_string(n++) + ".vexa", file);
    ASSERT_NE(b, nullptr);
    CodeView_SetEOLMode(&b->View, 2, false);
    CodeView_GotoPos(&b->View, caret == std::string::npos ? CodeView_GetLength(&b->View) : static_cast<int64_t>(caret));
    Keys(c.typed);
    EXPECT_EQ(CodeView_GetText(&b->View), c.after);
  }
}

// Enter at the start of an indented line, or inside its indentation, opens
// a line above and leaves the line as it was indented; Enter before its
// first word still lines it up with the blanks before the caret.
TEST_F(EditingWindow, EnterBeforeALinesTextKeepsItsIndentation) {
  struct Case {
    const char* name;
    int32_t column;  // where Enter is pressed on line 1
    std::u16string after;
  } cases[] = {
      {"at the line's start", 0, u"sub f()\n\n    x = 1\nend sub\n"},
      {"inside the blanks", 2, u"sub f()\n  \n    x = 1\nend sub\n"},
      {"before the first word", 4, u"sub f()\n    \n    x = 1\nend sub\n"},
      {"inside the text", 6, u"sub f()\n    x \n    = 1\nend sub\n"},
  };
  Create();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditBuffer* b = Open("k" + std::to_string(n++) + ".vexa", "sub f()\n    x = 1\nend sub\n");
    CodeView_SetEOLMode(&b->View, 2, false);
    CodeView_GotoLine(&b->View, 1, c.column, 0);
    Press(SDLK_RETURN);
    EXPECT_EQ(CodeView_GetText(&b->View), c.after);
    EXPECT_EQ(CodeView_GetCaretLine(&b->View), 3);
  }
}

// A closer typed by habit takes the place of the one Enter put below the
// block, wherever that stands, once its word is complete, also when the
// user paused on the way; closers and the middle words line up with their
// opener, so the text is indented by depth.
TEST_F(EditingWindow, TypedClosersReplaceTheInsertedOnesAndLineUpWithTheirOpeners) {
  struct Case {
    const char* name;
    std::string typed;
    std::string after;
  } cases[] = {
      {"end if, then next", "For i = 1 To 3\nIf i > 1 Then\nPrint i\nEnd If\nNext\n",
       "For i = 1 To 3\n    If i > 1 Then\n        Print i\n    End If\nNext\n"},
      {"next, then end sub", "Sub Work()\nFor i = 1 To 2\nNext\nEnd Sub\n",
       "Sub Work()\n    For i = 1 To 2\n    Next\nEnd Sub\n"},
      {"a space completes the word", "For i = 1 To 2\nNext i\n", "For i = 1 To 2\nNext i\n"},
      {"a next naming two counters ends both loops", "For i = 1 To 3\nFor j = 1 To 3\nPrint i\nNext j, i\nPrint 0\n",
       "For i = 1 To 3\n    For j = 1 To 3\n        Print i\nNext j, i\nPrint 0\n"},
      {"loop until", "Do\nx = x + 1\nLoop Until x > 2\n", "Do\n    x = x + 1\nLoop Until x > 2\n"},
      {"wend", "While x < 3\nx = x + 1\nWend\n", "While x < 3\n    x = x + 1\nWend\n"},
      {"end while", "While x < 3\nx = x + 1\nEnd While\n", "While x < 3\n    x = x + 1\nEnd While\n"},
      {"end function", "Function F() As Integer\nReturn 1\nEnd Function\n",
       "Function F() As Integer\n    Return 1\nEnd Function\n"},
      {"end type", "Type P\nx As Integer\nEnd Type\n", "Type P\n    x As Integer\nEnd Type\n"},
      {"case lines up with select",
       "Select Case x\nCase 1\nPrint 1\nCase Else\nPrint 2\nEnd Select\n",
       "Select Case x\nCase 1\n    Print 1\nCase Else\n    Print 2\nEnd Select\n"},
      {"elseif and else line up with if",
       "If x Then\nPrint 1\nElseIf y Then\nPrint 2\nElse\nPrint 3\nEnd If\n",
       "If x Then\n    Print 1\nElseIf y Then\n    Print 2\nElse\n    Print 3\nEnd If\n"},
      {"lower case", "for i = 1 to 3\nif i > 1 then\nprint i\nelse\nprint 0\nend if\nnext\n",
       "for i = 1 to 3\n    if i > 1 then\n        print i\n    else\n        print 0\n    end if\nnext\n"},
      // The procedures of an interface are declarations: nothing closes them.
      {"methods of an interface", "Interface IShape\nSub Area()\nFunction Perimeter() As Double\nEnd Interface\n",
       "Interface IShape\n    Sub Area()\n    Function Perimeter() As Double\nEnd Interface\n"},
      // Another block's closer leaves the inserted one where it is.
      {"another block's closer", "While more\nLoop\n", "While more\n    Loop\n    \nwend"},
      // After a pause before, inside or after the closing word: one closer.
      {"pause before end if", "If x > 1 Then\nPrint 1\n|End If\n", "If x > 1 Then\n    Print 1\nEnd If\n"},
      {"pause inside end if", "if x > 1 then\nprint 1\nend| if\n", "if x > 1 then\n    print 1\nend if\n"},
      {"pause after next", "For i = 1 To 3\nPrint i\nNext|\n", "For i = 1 To 3\n    Print i\nNext\n"},
      {"pause before loop until", "do\nx = x + 1\n|loop until x > 2\n", "do\n    x = x + 1\nloop until x > 2\n"},
      {"pause inside wend", "While x < 3\nx = x + 1\nWe|nd\n", "While x < 3\n    x = x + 1\nWend\n"},
      {"pause after end select", "select case x\ncase 1\nprint 1\nend select|\n",
       "select case x\ncase 1\n    print 1\nend select\n"},
      {"pause before end sub", "Sub Work()\nPrint 1\n|End Sub\n", "Sub Work()\n    Print 1\nEnd Sub\n"},
      {"pause inside end function", "function f() as integer\nreturn 1\nend fun|ction\n",
       "function f() as integer\n    return 1\nend function\n"},
      {"pause after end type", "Type P\nx As Integer\nEnd Type|\n", "Type P\n    x As Integer\nEnd Type\n"},
  };
  Create();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditBuffer* b = Blank("t" + std::to_string(n++) + ".vexa");
    ASSERT_NE(b, nullptr);
    Keys(c.typed);
    EXPECT_EQ(U8(CodeView_GetText(&b->View)), c.after);
  }
}

// A statement is judged whole: a word in its quoted text is no keyword, a
// block closed after a ":" on its own line needs no closer, and a statement
// continued with " _" opens its block where it ends, at the depth of its
// first line, and its typed closer takes the place of the inserted one. A
// closer Enter inserted below another block does not close a nested block
// of the same kind.
TEST_F(EditingWindow, EnterJudgesTheWholeStatement) {
  struct Case {
    const char* name;
    std::string typed;
    std::string after;
  } cases[] = {
      {"then in the text of a single-line if", "If x Then Print \"go then\"\nPrint 2\n",
       "If x Then Print \"go then\"\nPrint 2\n"},
      {"a continued if", "Sub Main()\nIf a And _\nb Then\nPrint 1\nEnd If\n",
       "Sub Main()\n    If a And _\n    b Then\n        Print 1\n    End If\n    \nend sub"},
      {"a block closed on its own line", "Sub Main()\nFor i = 1 To 3 : Print i : Next\nPrint 1\n",
       "Sub Main()\n    For i = 1 To 3 : Print i : Next\n    Print 1\n    \nend sub"},
      {"nested loops typed one after another", "For i = 1 To 3\nFor j = 1 To 3\nPrint j\n",
       "For i = 1 To 3\n    For j = 1 To 3\n        Print j\n        \n    next\nnext"},
      {"nested ifs closed by hand", "If a Then\nIf b Then\nx = 1\nEnd If\nEnd If\n",
       "If a Then\n    If b Then\n        x = 1\n    End If\nEnd If\n"},
      {"a continued header", "Sub f(a As Long, _\nb As Long)\nPrint a\nEnd Sub\n",
       "Sub f(a As Long, _\n    b As Long)\n    Print a\nEnd Sub\n"},
  };
  Create();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditBuffer* b = Blank("w" + std::to_string(n++) + ".vexa");
    ASSERT_NE(b, nullptr);
    Keys(c.typed);
    EXPECT_EQ(U8(CodeView_GetText(&b->View)), c.after);
  }
  // Enter once more at the end of an opener whose closer Enter inserted
  // adds no second closer.
  EditBuffer* b = Blank("again.vexa");
  ASSERT_NE(b, nullptr);
  Keys("Sub Main()\n");
  Press(SDLK_UP);
  Press(SDLK_END);
  Press(SDLK_RETURN);
  EXPECT_EQ(U8(CodeView_GetText(&b->View)), "Sub Main()\n    \n\nend sub");
}

// Without the Enter after it, a closer's word completes when the caret
// leaves its line or the file is saved.
TEST_F(EditingWindow, ACloserIsFinishedWhenTheCaretLeavesItsLineOrTheFileIsSaved) {
  Create();
  EditBuffer* b = Blank("moved.vexa");
  ASSERT_NE(b, nullptr);
  Keys("For i = 1 To 2\nPrint i\nNext");
  // The keyword list that "Next" opened goes first, then the caret moves.
  Press(SDLK_ESCAPE);
  ASSERT_FALSE(CompletionPopup_IsVisible(&window.Completion));
  Press(SDLK_DOWN);
  Pump();
  EXPECT_EQ(U8(CodeView_GetText(&b->View)), "For i = 1 To 2\n    Print i\nNext");
  b = Blank("saved.vexa");
  ASSERT_NE(b, nullptr);
  Keys("If ok Then\nPrint 1\nEnd If");
  ASSERT_TRUE(SaveBuffer(window, b, false));
  EXPECT_EQ(ReadFile(Root() + "/saved.vexa"), "If ok Then\n    Print 1\nEnd If");
  EXPECT_EQ(U8(CodeView_GetText(&b->View)), "If ok Then\n    Print 1\nEnd If");
}

// One undo takes back the Enter or the space together with what they made
// auto-END do: the closer's move and the removal of its twin.
TEST_F(EditingWindow, OneUndoTakesBackAFinishedCloser) {
  Create();
  EditBuffer* b = Blank("undo.vexa");
  ASSERT_NE(b, nullptr);
  Keys("For i = 1 To 3\nPrint i\nNext\n");
  ASSERT_EQ(U8(CodeView_GetText(&b->View)), "For i = 1 To 3\n    Print i\nNext\n");
  Ctrl(SDLK_Z);
  EXPECT_EQ(U8(CodeView_GetText(&b->View)), "For i = 1 To 3\n    Print i\n    Next\nnext");
  b = Blank("undo2.vexa");
  ASSERT_NE(b, nullptr);
  Keys("Do\nLoop ");
  ASSERT_EQ(U8(CodeView_GetText(&b->View)), "Do\nLoop ");
  Ctrl(SDLK_Z);
  EXPECT_EQ(U8(CodeView_GetText(&b->View)), "Do\n    Loop\nloop");
}

// Blanks auto-indent put on a line nothing was typed on are not saved: the
// line Enter leaves, the line the caret leaves, and the caret's line at a
// save, where the caret keeps its column and typing indents again.
TEST_F(EditingWindow, ALineLeftBlankByAutoIndentIsSavedWithoutBlanks) {
  Create();
  EditBuffer* b = Blank("blank.vexa");
  ASSERT_NE(b, nullptr);
  Keys("Sub Main()\nPrint 1\n\nPrint 2\n");
  ASSERT_TRUE(SaveBuffer(window, b, false));
  EXPECT_EQ(ReadFile(Root() + "/blank.vexa"), "Sub Main()\n    Print 1\n\n    Print 2\n\nend sub");
  Shot("caret_keeps_its_column_after_a_save");
  Pump();
  EXPECT_EQ(vxStatusBar_GetPanelText(window.StatusBar1, kCellPosition), u"Ln 5, Col 5") << "the column the caret is drawn in";
  Keys("Print 3\n");
  EXPECT_EQ(U8(CodeView_GetText(&b->View)), "Sub Main()\n    Print 1\n\n    Print 2\n    Print 3\n    \nend sub");
  // Enter there, after another save, still carries the depth to the next line.
  ASSERT_TRUE(SaveBuffer(window, b, false));
  Keys("\nPrint 4");
  EXPECT_EQ(U8(CodeView_GetText(&b->View)),
            "Sub Main()\n    Print 1\n\n    Print 2\n    Print 3\n\n    Print 4\nend sub");
  b = Blank("left.vexa");
  ASSERT_NE(b, nullptr);
  Keys("If x Then\n");
  Press(SDLK_UP);
  Pump();
  EXPECT_EQ(U8(CodeView_GetText(&b->View)), "If x Then\n\nend if");
}

// Enter pressed with Shift still held from typing a line in capitals, the
// keypad's Enter and New Line Below (Ctrl+Enter, from anywhere in the line)
// break the line as Enter does, and one undo takes back the line break
// with its indentation and the closer below it.
TEST_F(EditingWindow, EveryEnterIsUndoneInOneStepWithWhatAutoEndDid) {
  struct Case {
    const char* name;
    SDL_Keycode key;
    SDL_Keymod mod;
    bool fromLineStart;
  } cases[] = {
      {"enter", SDLK_RETURN, SDL_KMOD_NONE, false},
      {"shift enter", SDLK_RETURN, SDL_KMOD_LSHIFT, false},
      {"keypad enter", SDLK_KP_ENTER, SDL_KMOD_NONE, false},
      {"shift keypad enter", SDLK_KP_ENTER, SDL_KMOD_RSHIFT, false},
      {"new line below", SDLK_RETURN, SDL_KMOD_LCTRL, true},
  };
  Create();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditBuffer* b = Blank("s" + std::to_string(n++) + ".vexa");
    ASSERT_NE(b, nullptr);
    Keys("SUB MAIN()\nIF X THEN");
    if (c.fromLineStart) Press(SDLK_HOME);
    Press(c.key, c.mod);
    EXPECT_EQ(U8(CodeView_GetText(&b->View)), "SUB MAIN()\n    IF X THEN\n        \n    end if\nend sub");
    Ctrl(SDLK_Z);
    EXPECT_EQ(U8(CodeView_GetText(&b->View)), "SUB MAIN()\n    IF X THEN\nend sub");
  }
}

// Comment (Ctrl+/) with the caret at a line's indentation, on the blank
// line auto-indent made or after Home, puts the caret after the marks: the
// comment's text is typed behind them, and the status bar shows the column.
TEST_F(EditingWindow, CommentLeavesTheCaretAtTheIndentationAfterTheMarks) {
  Create();
  EditBuffer* b = Blank("c.vexa");
  ASSERT_NE(b, nullptr);
  Keys("Sub Main()\nIf a Then\n");
  Ctrl(SDLK_SLASH);
  EXPECT_EQ(vxStatusBar_GetPanelText(window.StatusBar1, kCellPosition), u"Ln 3, Col 12");
  Keys("check a");
  EXPECT_EQ(U8(CodeView_GetText(&b->View)), "Sub Main()\n    If a Then\n        '' check a\n    end if\nend sub");
  // After Home the caret stays in front of the code, behind the new marks.
  Press(SDLK_DOWN);
  Press(SDLK_HOME);
  Ctrl(SDLK_SLASH);
  EXPECT_EQ(CodeView_GetLineText(&b->View, 3), u"    '' end if");
  EXPECT_EQ(vxStatusBar_GetPanelText(window.StatusBar1, kCellPosition), u"Ln 4, Col 8");
  Ctrl(SDLK_Z);
  EXPECT_EQ(CodeView_GetLineText(&b->View, 3), u"    end if");
  EXPECT_EQ(vxStatusBar_GetPanelText(window.StatusBar1, kCellPosition), u"Ln 4, Col 5");
}

// Zooming in with Ctrl+= widens the line-number margin with the numbers, so
// a four-digit number keeps its first digit (and a character's room beside
// it); Ctrl+0 brings the first width back.
TEST_F(EditingWindow, ZoomWidensTheLineNumberMarginWithTheNumbers) {
  WriteFile("config/settings.toml", "[editor]\nline_numbers = true\n");
  Create();
  std::string text;
  for (int i = 1; i <= 1200; ++i) text += "Print " + std::to_string(i) + "\n";
  EditBuffer* b = Open("n.vexa", text);
  VX_WIDGET* ed = CodeView_GetEditor(&b->View);
  constexpr uint32_t kTextWidth = 2276, kMarginWidth = 2243, kLineNumberStyle = 33;
  const auto numberWidth = [&] { return vxCodeEdit_Send(ed, kTextWidth, kLineNumberStyle, reinterpret_cast<int64_t>("_1201")); };
  const int64_t first = CodeView_GetMarginWidth(&b->View, 0);
  ASSERT_GE(first, numberWidth());
  for (int step = 1; step <= 6; ++step) {
    SCOPED_TRACE(step);
    Press(SDLK_EQUALS, SDL_KMOD_LCTRL);
    ASSERT_EQ(vxCodeEdit_GetZoom(ed), step);
    EXPECT_GE(vxCodeEdit_Send(ed, kMarginWidth, 0, 0), numberWidth());
  }
  Ctrl(SDLK_0);
  EXPECT_EQ(vxCodeEdit_GetZoom(ed), 0);
  EXPECT_EQ(CodeView_GetMarginWidth(&b->View, 0), first);
}

// A right click outside the selection puts the caret where it was, so the
// editor menu's command acts there; inside the selection the command acts
// on the selected lines.
TEST_F(EditingWindow, TheEditorMenuActsWhereTheRightClickWas) {
  Create();
  EditBuffer* b = Open("r.vexa", "Sub Main()\n    x = 1\n    y = 2\nEnd Sub\n");
  CodeView* v = &b->View;
  const auto rightClickAt = [&](int64_t position) {
    int32_t px = 0, py = 0;
    CodeView_PointFromPosition(v, position, &px, &py);
    VXRECT r{};
    vxWidget_WindowRect(CodeView_GetEditor(v), &r);
    const float x = static_cast<float>(r.left + px) + 1.0f, y = static_cast<float>(r.top + py) + 4.0f;
    MouseMove(x, y);
    for (bool down : {true, false}) Push(sdltest::ButtonEvent(WindowId(), down, SDL_BUTTON_RIGHT, x, y));
    Pump();
    return vxPopupMenu_IsOpen(window.Menus.EditorMenu);
  };
  const auto choose = [&](int32_t id) {
    ASSERT_TRUE(QueueMenuRowClick(window.Menus.EditorMenu, id));
    PumpFor(150);
  };
  CodeView_SetSelection(v, 0, 3);  // "Sub"
  ASSERT_TRUE(rightClickAt(35));  // in "End Sub", before "Sub"
  choose(kCmdIndentBlock);
  EXPECT_EQ(CodeView_GetText(v), u"Sub Main()\n    x = 1\n    y = 2\nEnd     Sub\n");
  SDL_SetClipboardText("z");
  ASSERT_TRUE(rightClickAt(17));  // in "x = 1", before "= 1"
  choose(kCmdPaste);
  EXPECT_EQ(CodeView_GetText(v), u"Sub Main()\n    x z= 1\n    y = 2\nEnd     Sub\n");
  CodeView_SetSelection(v, 11, 31);  // the two middle lines
  ASSERT_TRUE(rightClickAt(28));  // in "y = 2"
  choose(kCmdCommentBlock);
  EXPECT_EQ(CodeView_GetText(v), u"Sub Main()\n    '' x z= 1\n    '' y = 2\nEnd     Sub\n");
}

}  // namespace editing_window_test
