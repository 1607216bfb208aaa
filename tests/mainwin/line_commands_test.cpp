// The editor's line and block commands driven by keys and the mouse in the
// real main window: each command's text and selection, its undo as one step
// and its redo, and folded blocks that keep no line hidden where nothing
// can open it.

#include <gtest/gtest.h>

#include <vector>

#include "Scintilla.h"
#include "base/text.h"
#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/settings_apply.h"
#include "tests/mainwin/mw_fixture.h"
#include "vxControls/vxCodeEdit/vxCodeEdit.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"

namespace line_commands_test {

using namespace vx;

constexpr SDL_Keymod kCtrlShift = SDL_Keymod(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT);
constexpr SDL_Keymod kAltShift = SDL_Keymod(SDL_KMOD_LALT | SDL_KMOD_LSHIFT);

class LineCommands : public mwtest::MainWindowTest {
 protected:
  // A file opened in the editor with LF line ends, the editor focused.
  CodeView* Open(const std::string& name, const std::string& bytes) {
    EXPECT_TRUE(OpenDocument(window, U16(WriteFile(name, bytes))));
    EditBuffer* b = GetActiveBuffer(window);
    if (!b) return nullptr;
    CodeView_SetEOLMode(&b->View, 2, false);
    CodeView_Focus(&b->View);
    Pump();
    return &b->View;
  }
  // A file opened as it is on disk (its line ends, a byte-order mark), the
  // editor focused.
  CodeView* OpenAsIs(const std::string& name, const std::string& bytes) {
    EXPECT_TRUE(OpenDocument(window, U16(WriteFile(name, bytes))));
    EditBuffer* b = GetActiveBuffer(window);
    if (!b) return nullptr;
    CodeView_Focus(&b->View);
    Pump();
    return &b->View;
  }
  static int64_t Pos(CodeView* v, int64_t line, int64_t column) {
    return CodeView_GetLineStartPosition(v, line) + column;
  }
  static std::string Text(CodeView* v) { return U8(CodeView_GetText(v)); }
  // The anchor and caret as line and column pairs.
  static std::vector<int64_t> Selection(CodeView* v) {
    const int64_t anchor = vxCodeEdit_Send(CodeView_GetEditor(v), SCI_GETANCHOR, 0, 0);
    const int64_t caret = CodeView_GetCaretPos(v);
    std::vector<int64_t> out;
    for (int64_t p : {anchor, caret}) {
      const int64_t line = CodeView_LineFromPosition(v, p);
      out.push_back(line);
      out.push_back(p - CodeView_GetLineStartPosition(v, line));
    }
    return out;
  }
  void Undo() { Ctrl(SDLK_Z); }
  void Redo() { Press(SDLK_Z, kCtrlShift); }
  // Lines hidden with no closed fold above them to open them again: what a
  // fold left behind when its header went.
  static std::vector<int64_t> LinesLostFromView(CodeView* v) {
    VX_WIDGET* ed = CodeView_GetEditor(v);
    vxCodeEdit_Send(ed, SCI_COLOURISE, 0, -1);  // fold levels for the whole text
    std::vector<int64_t> lost;
    for (int64_t line = 0; line < CodeView_GetLineCount(v); ++line) {
      if (vxCodeEdit_Send(ed, SCI_GETLINEVISIBLE, static_cast<uint64_t>(line), 0)) continue;
      const int64_t parent = vxCodeEdit_Send(ed, SCI_GETFOLDPARENT, static_cast<uint64_t>(line), 0);
      if (parent < 0 || vxCodeEdit_Send(ed, SCI_GETFOLDEXPANDED, static_cast<uint64_t>(parent), 0)) lost.push_back(line);
    }
    return lost;
  }
};

// A selection from the middle of one line to the middle of another, over a
// blank line and a line already commented: Comment marks every touched line
// after its indentation and keeps the selection on those lines, so
// Uncomment follows without selecting again; Tab and Shift+Tab move the
// lines by the indentation the settings give, the blank line left empty.
// Each is undone in one step and redone.
TEST_F(LineCommands, BlockCommandsKeepTheSelectionAndUndoInOneStep) {
  const std::string start = "Sub Main()\n    x = 1\n\n    ' note\n    y = 2\nEnd Sub\n";
  struct Case {
    const char* name;
    bool useTabs;
    SDL_Keycode key;
    SDL_Keymod mod;
    std::string after;
    std::vector<int64_t> selection;  // anchor line, column, caret line, column
  } cases[] = {
      {"comment", false, SDLK_SLASH, SDL_KMOD_LCTRL,
       "Sub Main()\n    '' x = 1\n'' \n    '' ' note\n    '' y = 2\nEnd Sub\n", {1, 9, 4, 9}},
      {"indent with spaces", false, SDLK_TAB, SDL_KMOD_NONE,
       "Sub Main()\n        x = 1\n\n        ' note\n        y = 2\nEnd Sub\n", {1, 0, 5, 0}},
      {"indent with tabs", true, SDLK_TAB, SDL_KMOD_NONE,
       "Sub Main()\n\t\tx = 1\n\n\t\t' note\n\t\ty = 2\nEnd Sub\n", {1, 0, 5, 0}},
      {"outdent", false, SDLK_TAB, SDL_KMOD_LSHIFT, "Sub Main()\nx = 1\n\n' note\ny = 2\nEnd Sub\n", {1, 0, 5, 0}},
  };
  Create();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile("config/settings.toml", std::string("[editor]\nuse_tabs = ") + (c.useTabs ? "true" : "false") + "\n");
    ReloadSettings(window);
    CodeView* v = Open("b" + std::to_string(n++) + ".vexa", start);
    ASSERT_NE(v, nullptr);
    CodeView_SetSelection(v, Pos(v, 1, 6), Pos(v, 4, 6));
    Press(c.key, c.mod);
    EXPECT_EQ(Text(v), c.after);
    EXPECT_EQ(Selection(v), c.selection);
    Undo();
    EXPECT_EQ(Text(v), start);
    Redo();
    EXPECT_EQ(Text(v), c.after);
  }
}

// Uncomment right after Comment on the kept selection gives the lines back,
// the one commented before keeping its own mark.
TEST_F(LineCommands, UncommentOnTheKeptSelectionGivesTheLinesBack) {
  Create();
  const std::string start = "Sub Main()\n    x = 1\n\n    ' note\nEnd Sub\n";
  CodeView* v = Open("u.vexa", start);
  ASSERT_NE(v, nullptr);
  CodeView_SetSelection(v, Pos(v, 1, 2), Pos(v, 3, 8));
  Ctrl(SDLK_SLASH);
  ASSERT_EQ(Text(v), "Sub Main()\n    '' x = 1\n'' \n    '' ' note\nEnd Sub\n");
  Press(SDLK_SLASH, kCtrlShift);
  EXPECT_EQ(Text(v), start);
  EXPECT_EQ(Selection(v), (std::vector<int64_t>{1, 2, 3, 8}));
  Undo();
  EXPECT_EQ(Text(v), "Sub Main()\n    '' x = 1\n'' \n    '' ' note\nEnd Sub\n");
}

// Duplicate, Delete Line and Move Line Up and Down, by their keys, at the
// file's ends too: no line lost or doubled, each undone in one step.
TEST_F(LineCommands, LineCommandsByKeysLoseNoLine) {
  const std::string start = "a = 1\nb = 2\nc = 3";  // the last line has no line end
  struct Case {
    const char* name;
    int64_t anchorLine, anchorColumn, caretLine, caretColumn;
    SDL_Keycode key;
    SDL_Keymod mod;
    std::string after;
  } cases[] = {
      {"duplicate the caret's line", 1, 2, 1, 2, SDLK_D, SDL_KMOD_LCTRL, "a = 1\nb = 2\nb = 2\nc = 3"},
      {"duplicate a selection of two lines", 0, 3, 1, 1, SDLK_D, SDL_KMOD_LCTRL, "a = 1\nb = 2\na = 1\nb = 2\nc = 3"},
      {"duplicate the last line", 2, 0, 2, 0, SDLK_D, SDL_KMOD_LCTRL, "a = 1\nb = 2\nc = 3\nc = 3"},
      {"delete the caret's line", 1, 3, 1, 3, SDLK_Y, SDL_KMOD_LCTRL, "a = 1\nc = 3"},
      {"delete the last line", 2, 1, 2, 1, SDLK_Y, SDL_KMOD_LCTRL, "a = 1\nb = 2\n"},
      {"move the first line up", 0, 1, 0, 1, SDLK_UP, kCtrlShift, start},
      {"move the last line down", 2, 1, 2, 1, SDLK_DOWN, kCtrlShift, start},
      {"move the last line up", 2, 1, 2, 1, SDLK_UP, kCtrlShift, "a = 1\nc = 3\nb = 2"},
      {"move the first line down", 0, 1, 0, 1, SDLK_DOWN, kCtrlShift, "b = 2\na = 1\nc = 3"},
      {"move two lines down", 0, 2, 1, 2, SDLK_DOWN, kCtrlShift, "c = 3\na = 1\nb = 2"},
  };
  Create();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CodeView* v = Open("l" + std::to_string(n++) + ".vexa", start);
    ASSERT_NE(v, nullptr);
    CodeView_SetSelection(v, Pos(v, c.anchorLine, c.anchorColumn), Pos(v, c.caretLine, c.caretColumn));
    Press(c.key, c.mod);
    EXPECT_EQ(Text(v), c.after);
    if (c.after == start) continue;
    Undo();
    EXPECT_EQ(Text(v), start);
    Redo();
    EXPECT_EQ(Text(v), c.after);
  }
}

// A folded block's header moved, deleted, duplicated, commented or joined
// to the line above: the block's lines are either under a fold that is
// still closed or shown again, never hidden under a line that shows no
// fold to open; the same after the undo and the redo.
TEST_F(LineCommands, AFoldedBlockLosesNoLineWhenItsHeaderChanges) {
  const std::string start = "x = 1\nSub A()\n    y = 2\n    w = 4\nEnd Sub\nz = 3\n";
  struct Case {
    const char* name;
    int64_t line;  // where the caret is, at column 0
    SDL_Keycode key;
    SDL_Keymod mod;
    std::string after;
  } cases[] = {
      {"header moved up", 1, SDLK_UP, kCtrlShift, "Sub A()\nx = 1\n    y = 2\n    w = 4\nEnd Sub\nz = 3\n"},
      {"header moved down", 1, SDLK_DOWN, kCtrlShift, "x = 1\n    y = 2\nSub A()\n    w = 4\nEnd Sub\nz = 3\n"},
      {"line above moved down", 0, SDLK_DOWN, kCtrlShift, "Sub A()\nx = 1\n    y = 2\n    w = 4\nEnd Sub\nz = 3\n"},
      {"header deleted", 1, SDLK_Y, SDL_KMOD_LCTRL, "x = 1\n    y = 2\n    w = 4\nEnd Sub\nz = 3\n"},
      {"header duplicated", 1, SDLK_D, SDL_KMOD_LCTRL,
       "x = 1\nSub A()\nSub A()\n    y = 2\n    w = 4\nEnd Sub\nz = 3\n"},
      {"header commented", 1, SDLK_SLASH, SDL_KMOD_LCTRL, "x = 1\n'' Sub A()\n    y = 2\n    w = 4\nEnd Sub\nz = 3\n"},
      {"header joined to the line above", 1, SDLK_BACKSPACE, SDL_KMOD_NONE,
       "x = 1Sub A()\n    y = 2\n    w = 4\nEnd Sub\nz = 3\n"},
  };
  WriteFile("config/settings.toml", "[editor]\nfold_margin = true\n");
  Create();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CodeView* v = Open("f" + std::to_string(n++) + ".vexa", start);
    ASSERT_NE(v, nullptr);
    CodeView_FoldAll(v, true);
    Pump();
    ASSERT_EQ(CodeView_GetDisplayLineCount(v), CodeView_GetLineCount(v) - 2) << "the block is folded";
    CodeView_SetSelection(v, Pos(v, c.line, 0), Pos(v, c.line, 0));
    Press(c.key, c.mod);
    EXPECT_EQ(Text(v), c.after);
    EXPECT_EQ(LinesLostFromView(v), std::vector<int64_t>{});
    Undo();
    EXPECT_EQ(Text(v), start);
    EXPECT_EQ(LinesLostFromView(v), std::vector<int64_t>{});
    Redo();
    EXPECT_EQ(Text(v), c.after);
    EXPECT_EQ(LinesLostFromView(v), std::vector<int64_t>{});
  }
}

// Folding turned off in the settings while a block is folded shows the
// block's lines again: without the fold margin nothing could open them.
TEST_F(LineCommands, TurningFoldingOffShowsTheFoldedLines) {
  WriteFile("config/settings.toml", "[editor]\nfold_margin = true\n");
  Create();
  CodeView* v = Open("o.vexa", "x = 1\nSub A()\n    y = 2\nEnd Sub\n");
  ASSERT_NE(v, nullptr);
  CodeView_FoldAll(v, true);
  Pump();
  ASSERT_EQ(CodeView_GetDisplayLineCount(v), CodeView_GetLineCount(v) - 1) << "folded";
  WriteFile("config/settings.toml", "[editor]\nfold_margin = false\n");
  ReloadSettings(window);
  Pump();
  EXPECT_EQ(CodeView_GetMarginWidth(v, 2), 0);
  EXPECT_EQ(CodeView_GetDisplayLineCount(v), CodeView_GetLineCount(v));
}

// A column selection made with Alt+Shift and the arrows, or by dragging with
// Alt held, takes what is typed on each of its lines; the typing is undone
// in one step.
TEST_F(LineCommands, AColumnSelectionTakesTypingOnEveryLine) {
  const std::string start = "abcdef\nabcdef\nabcdef\n";
  Create();
  CodeView* v = Open("c.vexa", start);
  ASSERT_NE(v, nullptr);
  VX_WIDGET* ed = CodeView_GetEditor(v);
  CodeView_SetSelection(v, 1, 1);
  for (SDL_Keycode key : {SDLK_DOWN, SDLK_DOWN, SDLK_RIGHT, SDLK_RIGHT}) Press(key, kAltShift);
  EXPECT_EQ(vxCodeEdit_Send(ed, SCI_GETSELECTIONS, 0, 0), 3);
  Type("X");
  EXPECT_EQ(Text(v), "aXdef\naXdef\naXdef\n");
  Undo();
  EXPECT_EQ(Text(v), start);

  // From before "c" on the first line to before "e" on the last.
  VXRECT r{};
  vxWidget_WindowRect(ed, &r);
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  CodeView_PointFromPosition(v, Pos(v, 0, 2), &x1, &y1);
  CodeView_PointFromPosition(v, Pos(v, 2, 4), &x2, &y2);
  const float ax = r.left + x1 + 1.0f, ay = r.top + y1 + 4.0f, bx = r.left + x2 + 1.0f, by = r.top + y2 + 4.0f;
  SDL_SetModState(SDL_KMOD_LALT);
  MouseMove(ax, ay);
  Push(sdltest::ButtonEvent(WindowId(), true, SDL_BUTTON_LEFT, ax, ay));
  Pump();
  MouseMove((ax + bx) / 2, (ay + by) / 2);
  MouseMove(bx, by);
  Push(sdltest::ButtonEvent(WindowId(), false, SDL_BUTTON_LEFT, bx, by));
  Pump();
  SDL_SetModState(SDL_KMOD_NONE);
  EXPECT_EQ(vxCodeEdit_Send(ed, SCI_GETSELECTIONS, 0, 0), 3);
  Type("Z");
  EXPECT_EQ(Text(v), "abZef\nabZef\nabZef\n");
  Undo();
  EXPECT_EQ(Text(v), start);
  Redo();
  EXPECT_EQ(Text(v), "abZef\nabZef\nabZef\n");
}

// Enter in a column selection breaks the line of its main caret, as the
// editor does, and that new line takes the indentation of the line above
// it; undone in one step.
TEST_F(LineCommands, EnterInAColumnSelectionIndentsTheNewLine) {
  const std::string start = "x = 1\n    abcdef\n    abcdef\n    abcdef\ny = 2\n";
  Create();
  CodeView* v = Open("e.vexa", start);
  ASSERT_NE(v, nullptr);
  CodeView_SetSelection(v, Pos(v, 1, 6), Pos(v, 1, 6));
  for (SDL_Keycode key : {SDLK_DOWN, SDLK_DOWN, SDLK_RIGHT}) Press(key, kAltShift);
  ASSERT_EQ(vxCodeEdit_Send(CodeView_GetEditor(v), SCI_GETSELECTIONS, 0, 0), 3);
  Press(SDLK_RETURN);
  EXPECT_EQ(Text(v), "x = 1\n    abcdef\n    abcdef\n    ab\n    def\ny = 2\n");
  EXPECT_EQ(Selection(v), (std::vector<int64_t>{4, 4, 4, 4}));
  Undo();
  EXPECT_EQ(Text(v), start);
}

// Enter at the end of a line: between an IF and the END IF typed in
// capitals below it, the new line is indented and no second closer comes;
// a block keyword inside a comment or a quoted text opens nothing; a line
// continued with " _" carries its indentation. Each Enter is undone in one
// step and redone.
TEST_F(LineCommands, EnterAtTheEndOfALineIndentsAndClosesAsItsCodeSays) {
  struct Case {
    const char* name;
    std::string start;
    std::string after;
  } cases[] = {
      {"between an if and its closer", "Sub Main()\n    If x Then\n    End If\nEnd Sub\n",
       "Sub Main()\n    If x Then\n        \n    End If\nEnd Sub\n"},
      {"an if without its closer", "Sub Main()\n    If x Then\nEnd Sub\n",
       "Sub Main()\n    If x Then\n        \n    end if\nEnd Sub\n"},
      {"an if in a comment", "Sub Main()\n    ' If x Then\nEnd Sub\n", "Sub Main()\n    ' If x Then\n    \nEnd Sub\n"},
      {"an if in a quoted text", "Sub Main()\n    Print \"If x Then\"\nEnd Sub\n",
       "Sub Main()\n    Print \"If x Then\"\n    \nEnd Sub\n"},
      {"a continued line", "Sub Main()\n    x = 1 + _\nEnd Sub\n", "Sub Main()\n    x = 1 + _\n    \nEnd Sub\n"},
  };
  Create();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CodeView* v = Open("n" + std::to_string(n++) + ".vexa", c.start);
    ASSERT_NE(v, nullptr);
    CodeView_SetSelection(v, Pos(v, 1, 2), Pos(v, 1, 2));
    Press(SDLK_END);
    Press(SDLK_RETURN);
    EXPECT_EQ(Text(v), c.after);
    EXPECT_EQ(CodeView_GetCaretLine(v), 3);
    EXPECT_EQ(CodeView_GetCaretPos(v), CodeView_GetLineEndPosition(v, 2)) << "the caret after the indentation";
    Undo();
    EXPECT_EQ(Text(v), c.start);
    Redo();
    EXPECT_EQ(Text(v), c.after);
  }
}

// A click in the line-number margin selects the line beside it, line end
// included, so Delete takes the whole line; a click in the fold margin
// beside a block's header folds it and a second one opens it again.
TEST_F(LineCommands, MarginClicksSelectALineAndFoldABlock) {
  const std::string start = "x = 1\nSub A()\n    y = 2\nEnd Sub\n";
  WriteFile("config/settings.toml", "[editor]\nline_numbers = true\nfold_margin = true\n");
  Create();
  CodeView* v = Open("m.vexa", start);
  ASSERT_NE(v, nullptr);
  VXRECT r{};
  vxWidget_WindowRect(CodeView_GetEditor(v), &r);
  int32_t px = 0, py = 0;
  CodeView_PointFromPosition(v, Pos(v, 1, 0), &px, &py);
  const float y = static_cast<float>(r.top + py + 4);
  const int32_t numbers = CodeView_GetMarginWidth(v, 0), markers = CodeView_GetMarginWidth(v, 1);
  Click(static_cast<float>(r.left + numbers / 2), y);
  EXPECT_EQ(Selection(v), (std::vector<int64_t>{1, 0, 2, 0}));
  Press(SDLK_DELETE);
  EXPECT_EQ(Text(v), "x = 1\n    y = 2\nEnd Sub\n");
  Undo();
  EXPECT_EQ(Text(v), start);
  Redo();
  EXPECT_EQ(Text(v), "x = 1\n    y = 2\nEnd Sub\n");
  Undo();
  ASSERT_EQ(Text(v), start);
  Pump();
  const float foldX = static_cast<float>(r.left + numbers + markers + CodeView_GetMarginWidth(v, 2) / 2);
  Click(foldX, y);
  EXPECT_EQ(CodeView_GetDisplayLineCount(v), CodeView_GetLineCount(v) - 1) << "folded";
  Click(foldX, y);
  EXPECT_EQ(CodeView_GetDisplayLineCount(v), CodeView_GetLineCount(v)) << "open again";
  EXPECT_EQ(Text(v), start);
}

// Home goes to the first word of an indented line and, pressed again, to
// the line's start; End goes to the end of the line, wrapped or not.
TEST_F(LineCommands, HomeAlternatesBetweenTheFirstWordAndTheLineStart) {
  WriteFile("config/settings.toml", "[editor]\nwrap = true\n");
  Create();
  std::string line = "    x = ";
  for (int i = 0; i < 60; ++i) line += "abc + ";
  line += "1";
  CodeView* v = Open("h.vexa", "Sub Main()\n" + line + "\nEnd Sub\n");
  ASSERT_NE(v, nullptr);
  ASSERT_GT(CodeView_GetDisplayLineCount(v), CodeView_GetLineCount(v)) << "the long line wraps";
  const auto column = [&] { return CodeView_GetCaretPos(v) - Pos(v, 1, 0); };
  CodeView_SetSelection(v, Pos(v, 1, 200), Pos(v, 1, 200));
  Press(SDLK_HOME);
  EXPECT_EQ(column(), 4);
  Press(SDLK_HOME);
  EXPECT_EQ(column(), 0);
  Press(SDLK_HOME);
  EXPECT_EQ(column(), 4);
  Press(SDLK_END);
  EXPECT_EQ(column(), static_cast<int64_t>(line.size()));
  Press(SDLK_HOME, SDL_KMOD_LSHIFT);
  EXPECT_EQ(Selection(v), (std::vector<int64_t>{1, static_cast<int64_t>(line.size()), 1, 4}));
}

// Each line and block command by its key on files of every shape: CRLF line
// ends, a byte-order mark, a last line without a line end, two lines and
// one. The command keeps or moves the selection with its text; one Undo
// takes it back and puts back the selection it found, Redo does it again
// with the selection it left; the saved file keeps its line ends and mark.
TEST_F(LineCommands, CommandsOnFilesOfEveryShapeUndoWithTheirSelection) {
  const std::string bom = "\xEF\xBB\xBF";
  const std::string crlf = "a = 1\r\nb = 2\r\nc = 3\r\n";
  struct Case {
    const char* name;
    std::string file;                // on disk
    std::vector<int64_t> selection;  // anchor line, column, caret line, column
    SDL_Keycode key;
    SDL_Keymod mod;
    std::string after;               // the text, without the byte-order mark
    std::vector<int64_t> selectionAfter;
  } cases[] = {
      {"comment up to the start of a line", crlf, {0, 0, 2, 0}, SDLK_SLASH, SDL_KMOD_LCTRL,
       "'' a = 1\r\n'' b = 2\r\nc = 3\r\n", {0, 0, 2, 0}},
      {"uncomment one or two marks, REM left", "'' a\r\nREM b\r\n'c\r\n", {0, 0, 3, 0}, SDLK_SLASH, kCtrlShift,
       "a\r\nREM b\r\nc\r\n", {0, 0, 3, 0}},
      {"duplicate the caret's line", crlf, {1, 2, 1, 2}, SDLK_D, SDL_KMOD_LCTRL, "a = 1\r\nb = 2\r\nb = 2\r\nc = 3\r\n",
       {1, 2, 1, 2}},
      {"delete the caret's line", crlf, {1, 3, 1, 3}, SDLK_Y, SDL_KMOD_LCTRL, "a = 1\r\nc = 3\r\n", {1, 0, 1, 0}},
      {"move the caret's line down", crlf, {0, 1, 0, 1}, SDLK_DOWN, kCtrlShift, "b = 2\r\na = 1\r\nc = 3\r\n",
       {1, 1, 1, 1}},
      {"move a selection in the last line up", crlf, {2, 1, 2, 3}, SDLK_UP, kCtrlShift,
       "a = 1\r\nc = 3\r\nb = 2\r\n", {1, 1, 1, 3}},
      {"move lines up to the start of a line down", crlf, {0, 0, 2, 0}, SDLK_DOWN, kCtrlShift,
       "c = 3\r\na = 1\r\nb = 2\r\n", {1, 0, 3, 0}},
      {"tab up to the start of a line", crlf, {0, 0, 2, 0}, SDLK_TAB, SDL_KMOD_NONE,
       "    a = 1\r\n    b = 2\r\nc = 3\r\n", {0, 0, 2, 0}},
      {"tab over two lines", crlf, {0, 2, 1, 2}, SDLK_TAB, SDL_KMOD_NONE, "    a = 1\r\n    b = 2\r\nc = 3\r\n",
       {0, 0, 2, 0}},
      {"shift+tab on a line's whole text", "    a = 1\r\nb\r\n", {0, 4, 0, 9}, SDLK_TAB, SDL_KMOD_LSHIFT,
       "a = 1\r\nb\r\n", {0, 0, 0, 5}},
      {"lower case", "PRINT X\r\n", {0, 0, 0, 5}, SDLK_L, kCtrlShift, "print X\r\n", {0, 0, 0, 5}},
      {"comment the first line after the mark", bom + "a = 1\nb = 2\n", {0, 0, 0, 0}, SDLK_SLASH, SDL_KMOD_LCTRL,
       "'' a = 1\nb = 2\n", {0, 3, 0, 3}},
      {"upper case after the mark", bom + "a = 1\nb = 2\n", {1, 0, 1, 5}, SDLK_U, kCtrlShift, "a = 1\nB = 2\n",
       {1, 0, 1, 5}},
      {"tab over all of two lines", "a = 1\nb = 2", {0, 0, 1, 5}, SDLK_TAB, SDL_KMOD_NONE, "    a = 1\n    b = 2",
       {0, 0, 1, 9}},
      {"a new line below the caret's", "a = 1\nb = 2", {0, 1, 0, 1}, SDLK_RETURN, SDL_KMOD_LCTRL, "a = 1\n\nb = 2",
       {1, 0, 1, 0}},
      {"move the last line up", "a = 1\nb = 2", {1, 0, 1, 0}, SDLK_UP, kCtrlShift, "b = 2\na = 1", {0, 0, 0, 0}},
      {"duplicate the last line", "a = 1\nb = 2", {1, 1, 1, 3}, SDLK_D, SDL_KMOD_LCTRL, "a = 1\nb = 2\nb = 2",
       {1, 1, 1, 3}},
      {"tab on the one line selected whole", "x = 1", {0, 0, 0, 5}, SDLK_TAB, SDL_KMOD_NONE, "    x = 1",
       {0, 0, 0, 9}},
      {"comment the one line", "x = 1", {0, 0, 0, 5}, SDLK_SLASH, SDL_KMOD_LCTRL, "'' x = 1", {0, 0, 0, 8}},
      {"mixed case of the one line", "hello world", {0, 11, 0, 0}, SDLK_X, kCtrlShift, "Hello World",
       {0, 0, 0, 11}},
  };
  Create();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Root() + "/s" + std::to_string(n) + ".vexa";
    CodeView* v = OpenAsIs("s" + std::to_string(n++) + ".vexa", c.file);
    ASSERT_NE(v, nullptr);
    const bool marked = c.file.rfind(bom, 0) == 0;
    const std::string start = marked ? c.file.substr(bom.size()) : c.file;
    ASSERT_EQ(Text(v), start);
    const std::vector<int64_t>& s = c.selection;
    CodeView_SetSelection(v, Pos(v, s[0], s[1]), Pos(v, s[2], s[3]));
    Press(c.key, c.mod);
    EXPECT_EQ(Text(v), c.after);
    EXPECT_EQ(Selection(v), c.selectionAfter);
    Undo();
    EXPECT_EQ(Text(v), start) << "one undo";
    EXPECT_EQ(Selection(v), c.selection) << "the selection the command found";
    Redo();
    EXPECT_EQ(Text(v), c.after);
    EXPECT_EQ(Selection(v), c.selectionAfter) << "the selection the command left";
    Ctrl(SDLK_S);
    EXPECT_EQ(ReadFile(path), (marked ? bom : std::string()) + c.after);
  }
}

// A command that changes nothing (Uncomment on lines without a mark) adds
// no undo step: the next Undo takes back what was typed before it. After a
// command, typing goes on where its selection put the caret and is undone
// on its own.
TEST_F(LineCommands, UndoPassesOverACommandThatChangedNothing) {
  Create();
  CodeView* v = Open("t.vexa", "x = 1\ny = 2\n");
  ASSERT_NE(v, nullptr);
  CodeView_SetSelection(v, Pos(v, 0, 5), Pos(v, 0, 5));
  Type("0");
  ASSERT_EQ(Text(v), "x = 10\ny = 2\n");
  CodeView_SetSelection(v, Pos(v, 0, 0), Pos(v, 1, 5));
  Press(SDLK_SLASH, kCtrlShift);
  EXPECT_EQ(Text(v), "x = 10\ny = 2\n");
  Undo();
  EXPECT_EQ(Text(v), "x = 1\ny = 2\n") << "the typing, not a step of nothing";

  CodeView_SetSelection(v, Pos(v, 1, 0), Pos(v, 1, 0));
  Ctrl(SDLK_SLASH);
  ASSERT_EQ(Text(v), "x = 1\n'' y = 2\n");
  Type("z");
  EXPECT_EQ(Text(v), "x = 1\n'' zy = 2\n") << "typed after the marks";
  Undo();
  EXPECT_EQ(Text(v), "x = 1\n'' y = 2\n");
  EXPECT_EQ(Selection(v), (std::vector<int64_t>{1, 3, 1, 3}));
  Undo();
  EXPECT_EQ(Text(v), "x = 1\ny = 2\n");
  EXPECT_EQ(Selection(v), (std::vector<int64_t>{1, 0, 1, 0}));
}

// A column selection over three lines: Comment marks each of its lines,
// Duplicate copies them all, Upper and Mixed Case change the column on each
// and nothing between, every command undone in one step.
TEST_F(LineCommands, CommandsOverAColumnSelectionUndoInOneStep) {
  const std::string start = "abc\nabc\nabc\n";
  struct Case {
    const char* name;
    SDL_Keycode key;
    SDL_Keymod mod;
    std::string after;
  } cases[] = {
      {"comment", SDLK_SLASH, SDL_KMOD_LCTRL, "'' abc\n'' abc\n'' abc\n"},
      {"duplicate", SDLK_D, SDL_KMOD_LCTRL, "abc\nabc\nabc\nabc\nabc\nabc\n"},
      {"upper case", SDLK_U, kCtrlShift, "aBC\naBC\naBC\n"},
      {"mixed case, the column alone", SDLK_X, kCtrlShift, "aBc\naBc\naBc\n"},
  };
  Create();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CodeView* v = Open("k" + std::to_string(n++) + ".vexa", start);
    ASSERT_NE(v, nullptr);
    CodeView_SetSelection(v, Pos(v, 0, 1), Pos(v, 0, 1));
    for (SDL_Keycode key : {SDLK_DOWN, SDLK_DOWN, SDLK_RIGHT, SDLK_RIGHT}) Press(key, kAltShift);
    ASSERT_EQ(CodeView_GetCaretCount(v), 3);
    Press(c.key, c.mod);
    EXPECT_EQ(Text(v), c.after);
    Undo();
    EXPECT_EQ(Text(v), start);
    Redo();
    EXPECT_EQ(Text(v), c.after);
  }
}

// Carets put on two lines with Ctrl+click: Comment marks both lines and
// Duplicate copies both, each caret kept in its own line's text; one Undo
// takes it back with both carets where they were, and Redo again.
TEST_F(LineCommands, CaretsOnSeveralLinesEachTakeTheirLine) {
  const std::string start = "    a = 1\n    b = 2\n    c = 3\n    d = 4\n";
  struct Case {
    const char* name;
    SDL_Keycode key;
    SDL_Keymod mod;
    std::string after;
    std::vector<int64_t> carets;  // line and column of each caret after
  } cases[] = {
      {"comment", SDLK_SLASH, SDL_KMOD_LCTRL, "    '' a = 1\n    b = 2\n    c = 3\n    '' d = 4\n", {0, 8, 3, 8}},
      {"uncomment nothing", SDLK_SLASH, kCtrlShift, start, {0, 5, 3, 5}},
      {"duplicate", SDLK_D, SDL_KMOD_LCTRL, "    a = 1\n    a = 1\n    b = 2\n    c = 3\n    d = 4\n    d = 4\n",
       {0, 5, 4, 5}},
  };
  Create();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CodeView* v = Open("m" + std::to_string(n++) + ".vexa", start);
    ASSERT_NE(v, nullptr);
    VX_WIDGET* ed = CodeView_GetEditor(v);
    VXRECT r{};
    vxWidget_WindowRect(ed, &r);
    const auto clickAt = [&](int64_t line, SDL_Keymod mod) {
      int32_t x = 0, y = 0;
      CodeView_PointFromPosition(v, Pos(v, line, 5), &x, &y);
      SDL_SetModState(mod);
      Click(r.left + x + 1.0f, r.top + y + 4.0f);
      SDL_SetModState(SDL_KMOD_NONE);
    };
    clickAt(0, SDL_KMOD_NONE);
    clickAt(3, SDL_KMOD_LCTRL);
    const auto carets = [&] {
      std::vector<int64_t> out;
      for (int32_t i = 0; i < CodeView_GetCaretCount(v); ++i) {
        const int64_t p = CodeView_GetCaretPosOf(v, i), line = CodeView_LineFromPosition(v, p);
        out.push_back(line);
        out.push_back(p - CodeView_GetLineStartPosition(v, line));
      }
      return out;
    };
    ASSERT_EQ(carets(), (std::vector<int64_t>{0, 5, 3, 5}));
    Press(c.key, c.mod);
    EXPECT_EQ(Text(v), c.after);
    EXPECT_EQ(carets(), c.carets);
    if (c.after == start) continue;
    Undo();
    EXPECT_EQ(Text(v), start);
    EXPECT_EQ(carets(), (std::vector<int64_t>{0, 5, 3, 5}));
    Redo();
    EXPECT_EQ(Text(v), c.after);
    EXPECT_EQ(carets(), c.carets);
  }
}

}  // namespace line_commands_test
