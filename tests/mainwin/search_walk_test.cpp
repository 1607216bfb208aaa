// Searching, going to a line, bookmarks and moving between tabs the way a
// user does it: every step is a real key press or click sent to the main
// window, and each one's own effect on the editor (selection, caret line
// and column, text, hint) is checked before the next.
#include <gtest/gtest.h>

#include "base/text.h"
#include "core/project/project.h"
#include "documents/documents.h"
#include "mainwin/projects.h"
#include "mainwin/buffers.h"
#include "mainwin/find_in_files.h"
#include "mainwin/findbar.h"
#include "panels/find_bar.h"
#include "panels/output_pane.h"
#include "tests/mainwin/mw_fixture.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxTabBar/vxTabBar.h"

namespace search_walk_test {

using namespace vx;

std::u16string TrimTyped(std::u16string t) {
  while (!t.empty() && t.front() == u' ') t.erase(t.begin());
  while (!t.empty() && t.back() == u' ') t.pop_back();
  return t;
}

using Place = std::pair<int64_t, int64_t>;
Place At(int64_t line, int64_t column) { return {line, column}; }

class SearchWalk : public mwtest::MainWindowTest {
 protected:
  CodeView* Open(const std::string& name, const std::string& bytes) {
    EXPECT_TRUE(OpenDocument(window, U16(WriteFile(name, bytes))));
    return GetActiveEditor(window);
  }
  FindBar* Bar() { return window.FindBar.get(); }
  std::string Hint() { return U8(Bar()->StatusText); }
  std::string Selected(CodeView* v) { return U8(CodeView_GetSelectedText(v)); }
  // The selection as (line, column in characters) of its start.
  std::pair<int64_t, int64_t> SelAt(CodeView* v) {
    const int64_t s = CodeView_GetSelectionStart(v);
    const int64_t line = CodeView_LineFromPosition(v, s);
    const std::u16string before = CodeView_GetTextRange(v, CodeView_GetLineStartPosition(v, line), s);
    return {line, static_cast<int64_t>(before.size())};
  }
  void Shift(SDL_Keycode k) { Press(k, SDL_KMOD_LSHIFT); }
};

// Ctrl+F, a word typed in other capitals than the file has it, Enter,
// Enter, Shift+Enter, then F3 from the editor past the last match, and
// Escape: each step selects the next or previous occurrence and the hint
// numbers it; the walk wraps round at either end.
TEST_F(SearchWalk, FindWalksEveryMatchAndWrapsRound) {
  Create();
  CodeView* v = Open("w.vexa", "Dim Total As Integer\nTotal = 1\nPrint TOTAL\n");
  Ctrl(SDLK_F);
  ASSERT_TRUE(Bar()->Visible);
  Type("total");
  EXPECT_EQ(SelAt(v), At(0, 4));
  EXPECT_EQ(Hint(), "1 of 3");
  Press(SDLK_RETURN);
  EXPECT_EQ(SelAt(v), At(1, 0));
  EXPECT_EQ(Hint(), "2 of 3");
  Press(SDLK_RETURN);
  EXPECT_EQ(SelAt(v), At(2, 6));
  EXPECT_EQ(Selected(v), "TOTAL");
  EXPECT_EQ(Hint(), "3 of 3");
  Shift(SDLK_RETURN);
  EXPECT_EQ(SelAt(v), At(1, 0));
  EXPECT_EQ(Hint(), "2 of 3");
  Shift(SDLK_RETURN);
  Shift(SDLK_RETURN);
  EXPECT_EQ(SelAt(v), At(2, 6)) << "backward from the first wraps to the last";
  EXPECT_EQ(Hint(), "3 of 3");
  Press(SDLK_RETURN);
  EXPECT_EQ(SelAt(v), At(0, 4)) << "forward from the last wraps to the first";
  EXPECT_EQ(Hint(), "1 of 3");
  Press(SDLK_ESCAPE);
  EXPECT_FALSE(Bar()->Visible);
  EXPECT_EQ(Selected(v), "Total");
  // F3 in the editor goes on with the selected word, wrapping too.
  Press(SDLK_F3);
  EXPECT_EQ(SelAt(v), At(1, 0));
  Press(SDLK_F3);
  Press(SDLK_F3);
  EXPECT_EQ(SelAt(v), At(0, 4));
  Shift(SDLK_F3);
  EXPECT_EQ(SelAt(v), At(2, 6));
  EXPECT_EQ(CodeView_GetText(v), u"Dim Total As Integer\nTotal = 1\nPrint TOTAL\n") << "nothing typed into the file";
}

// A search text with letters outside ASCII is found in either capitals;
// one with a tab, which the box cannot take from the Tab key, comes from
// the selection or the clipboard and is found where it is.
TEST_F(SearchWalk, TabsAndNonAsciiAreSearchedAsTyped) {
  Create();
  CodeView* v = Open("u.vexa", "x = 1\t' caf\xC3\xA9\nPrint \"CAF\xC3\x89\t\xE2\x82\xAC\"\n");
  const struct Case {
    const char* typed;
    std::pair<int64_t, int64_t> at;
    const char* selected;
    const char* hint;
  } cases[] = {
      {"caf\xC3\xA9", {0, 8}, "caf\xC3\xA9", "1 of 2"},
      {"\xC3\x89\t\xE2\x82\xAC", {1, 10}, "\xC3\x89\t\xE2\x82\xAC", "1 of 1"},
      {"\xC3\xA9\t\xE2\x82\xAC", {1, 10}, "\xC3\x89\t\xE2\x82\xAC", "1 of 1"},
      {"1\t'", {0, 4}, "1\t'", "1 of 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    CodeView_GotoPos(v, 0);
    Ctrl(SDLK_F);
    ASSERT_TRUE(Bar()->Visible);
    ASSERT_TRUE(SDL_SetClipboardText(c.typed));
    Ctrl(SDLK_A);
    Ctrl(SDLK_V);
    EXPECT_EQ(U8(GetFindText(Bar())), c.typed);
    EXPECT_EQ(SelAt(v), c.at);
    EXPECT_EQ(Selected(v), c.selected);
    EXPECT_EQ(Hint(), c.hint);
    Press(SDLK_ESCAPE);
  }
  // The selection with its tab is the search text Ctrl+F starts with.
  CodeView_SetSelection(v, 4, 7);
  Ctrl(SDLK_F);
  EXPECT_EQ(GetFindText(Bar()), u"1\t'");
  EXPECT_EQ(Hint(), "1 of 1");
  Press(SDLK_RETURN);
  EXPECT_EQ(SelAt(v), At(0, 4)) << "the only match again, by the wrap";
  Press(SDLK_ESCAPE);
}

// Ctrl+H, Replace All with Ctrl+Alt+Enter, then one Ctrl+Z in the editor
// takes every replacement back; a regular expression's replacement may use
// its groups and a line break.
TEST_F(SearchWalk, ReplaceAllIsOneUndoStepAndUsesGroups) {
  Create();
  const std::u16string original = u"a = b\nc = d\ne = f\n";
  CodeView* v = Open("r.vexa", U8(original));
  const struct Case {
    const char* pattern;
    bool regex;
    const char* replacement;
    const char16_t* after;
    const char* hint;
  } cases[] = {
      {"=", false, ":=", u"a := b\nc := d\ne := f\n", "3 replaced"},
      {"(\\w) = (\\w)", true, "\\2 = \\1", u"b = a\nd = c\nf = e\n", "3 replaced"},
      {" = ", true, "\\n", u"a\nb\nc\nd\ne\nf\n", "3 replaced"},
      {"zz", false, "y", u"a = b\nc = d\ne = f\n", "0 replaced"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    Ctrl(SDLK_H);
    ASSERT_TRUE(Bar()->Visible);
    ASSERT_EQ(Bar()->Mode, kFindModeReplace);
    SearchOptions o;
    o.Regex = c.regex;
    SetFindOptions(Bar(), o);
    Ctrl(SDLK_A);
    Type(c.pattern);
    vxHost_SetFocus(Host(), Bar()->ReplaceBox);
    Ctrl(SDLK_A);
    Type(c.replacement);
    Press(SDLK_RETURN, SDL_Keymod(SDL_KMOD_LCTRL | SDL_KMOD_LALT));
    EXPECT_EQ(CodeView_GetText(v), c.after);
    EXPECT_EQ(Hint(), c.hint);
    Press(SDLK_ESCAPE);
    EXPECT_FALSE(Bar()->Visible);
    Ctrl(SDLK_Z);
    EXPECT_EQ(CodeView_GetText(v), original) << "one Ctrl+Z takes all back";
  }
}

// Ctrl+G with the texts people type: a line out of range or no number
// keeps the bar open and says which lines there are; a good one goes there
// and closes the bar; a column after ":" counts characters, tabs as one.
TEST_F(SearchWalk, GoToLineTakesWhatIsTyped) {
  Create();
  std::string text;
  for (int i = 1; i <= 20; ++i) text += (i == 12 ? "\tx\xC3\xA9yz = " : "Print ") + std::to_string(i) + "\n";
  CodeView* v = Open("g.vexa", text);
  const struct Case {
    const char* typed;
    bool goes;
    int64_t line, column;  // 0-based, columns in characters
  } cases[] = {
      {"0", false, 0, 0},     {"-3", false, 0, 0},  {"99999", false, 0, 0}, {"abc", false, 0, 0},
      {" 12 ", true, 11, 0},  {"12:5", true, 11, 4}, {"12:1", true, 11, 0}, {"21", true, 20, 0},
      {"3:99", true, 2, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    CodeView_GotoPos(v, 0);
    Ctrl(SDLK_G);
    ASSERT_TRUE(Bar()->Visible);
    ASSERT_EQ(Bar()->Mode, kFindModeGoToLine);
    EXPECT_EQ(Hint(), "1 - 21");
    Type(c.typed);
    Press(SDLK_RETURN);
    EXPECT_EQ(Bar()->Visible, !c.goes);
    if (!c.goes) {
      EXPECT_EQ(Hint(), std::string("1 - 21: no line '") + U8(TrimTyped(U16(c.typed))) + "'");
      EXPECT_EQ(CodeView_GetCaretPos(v), 0) << "nothing moves";
      Press(SDLK_ESCAPE);
      EXPECT_FALSE(Bar()->Visible);
      EXPECT_EQ(CodeView_GetCaretPos(v), 0);
      continue;
    }
    const int64_t caret = CodeView_GetCaretPos(v);
    EXPECT_EQ(CodeView_LineFromPosition(v, caret), c.line);
    EXPECT_EQ(CodeView_GetTextRange(v, CodeView_GetLineStartPosition(v, c.line), caret).size(),
              static_cast<size_t>(c.column));
    // The editor has the keys again: what is typed lands at the caret.
    Type("#");
    EXPECT_EQ(CodeView_GetTextRange(v, caret, caret + 1), u"#");
    Ctrl(SDLK_Z);
  }
}

}  // namespace search_walk_test

namespace search_walk_test {

// Ctrl+F2 on two lines, then F2 and Shift+F2 walk them round from either
// end, each landing at the start of the bookmarked line; Ctrl+F2 again
// takes one off; Ctrl+Shift+F2 takes all off and F2 then moves nothing.
TEST_F(SearchWalk, BookmarksAreToggledAndWalkedRound) {
  Create();
  std::string text;
  for (int i = 0; i < 10; ++i) text += "Print " + std::to_string(i) + "\n";
  CodeView* v = Open("b.vexa", text);
  auto putCaret = [&](int64_t line, int64_t column) {
    CodeView_GotoPos(v, CodeView_GetLineStartPosition(v, line) + column);
  };
  putCaret(2, 3);
  Ctrl(SDLK_F2);
  putCaret(7, 5);
  Ctrl(SDLK_F2);
  EXPECT_EQ(CodeView_GetBookmarkLines(v), (std::vector<int32_t>{2, 7}));
  putCaret(0, 0);
  const struct Step {
    SDL_Keycode key;
    SDL_Keymod mod;
    int64_t line;
  } walk[] = {
      {SDLK_F2, SDL_KMOD_NONE, 2},   {SDLK_F2, SDL_KMOD_NONE, 7},   {SDLK_F2, SDL_KMOD_NONE, 2},
      {SDLK_F2, SDL_KMOD_LSHIFT, 7}, {SDLK_F2, SDL_KMOD_LSHIFT, 2}, {SDLK_F2, SDL_KMOD_LSHIFT, 7},
  };
  for (const Step& s : walk) {
    Press(s.key, s.mod);
    EXPECT_EQ(CodeView_GetCaretPos(v), CodeView_GetLineStartPosition(v, s.line));
  }
  Ctrl(SDLK_F2);  // on line 7
  EXPECT_EQ(CodeView_GetBookmarkLines(v), (std::vector<int32_t>{2}));
  putCaret(2, 4);
  Press(SDLK_F2);
  EXPECT_EQ(CodeView_GetCaretPos(v), CodeView_GetLineStartPosition(v, 2)) << "a lone mark is found by the wrap";
  Press(SDLK_F2, SDL_Keymod(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT));
  EXPECT_TRUE(CodeView_GetBookmarkLines(v).empty());
  putCaret(5, 2);
  Press(SDLK_F2);
  Press(SDLK_F2, SDL_KMOD_LSHIFT);
  EXPECT_EQ(CodeView_GetCaretPos(v), CodeView_GetLineStartPosition(v, 5) + 2);
  EXPECT_EQ(CodeView_GetText(v), U16(text));
}

// Ctrl+Tab and Ctrl+Shift+Tab go through the tabs in their order, round
// from either end, and the caret of each tab is where it was left.
TEST_F(SearchWalk, CtrlTabGoesRoundTheTabs) {
  Create();
  Open("a.vexa", "Print 1\n");
  Open("b.vexa", "Print 2\n");
  CodeView* c = Open("c.vexa", "Print 3\n");
  CodeView_GotoPos(c, 4);
  auto shown = [&] {
    const std::string p = U8(GetActiveBuffer(window)->Path);
    return p.substr(p.rfind('/') + 1);
  };
  const struct Step {
    SDL_Keymod mod;
    const char* name;
  } walk[] = {
      {SDL_KMOD_LCTRL, "a.vexa"}, {SDL_KMOD_LCTRL, "b.vexa"},
      {SDL_KMOD_LCTRL, "c.vexa"}, {SDL_Keymod(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT), "b.vexa"},
      {SDL_Keymod(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT), "a.vexa"},
      {SDL_Keymod(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT), "c.vexa"},
  };
  for (const Step& s : walk) {
    Press(SDLK_TAB, s.mod);
    EXPECT_EQ(shown(), s.name);
  }
  EXPECT_EQ(CodeView_GetCaretPos(GetActiveEditor(window)), 4);
  Type("x");
  EXPECT_EQ(CodeView_GetText(GetActiveEditor(window)), u"Prinxt 3\n") << "the keys go to the tab shown";

  // c.vexa dragged with the mouse to the front: Ctrl+Tab follows the tabs'
  // new order.
  VXRECT first{}, last{}, strip{};
  ASSERT_TRUE(vxTabBar_GetTabRect(window.TabStrip, 0, &first));
  ASSERT_TRUE(vxTabBar_GetTabRect(window.TabStrip, 2, &last));
  vxWidget_WindowRect(window.TabStrip, &strip);
  const float y = static_cast<float>(strip.top + (last.top + last.bottom) / 2);
  const float from = static_cast<float>(strip.left + (last.left + last.right) / 2);
  const float to = static_cast<float>(strip.left + first.left + 4);
  MouseMove(from, y);
  Push(sdltest::ButtonEvent(WindowId(), true, SDL_BUTTON_LEFT, from, y));
  Pump();
  for (int i = 1; i <= 10; ++i) MouseMove(from + (to - from) * static_cast<float>(i) / 10.0f, y);
  Push(sdltest::ButtonEvent(WindowId(), false, SDL_BUTTON_LEFT, to, y));
  Pump();
  ASSERT_EQ(U8(vxTabBar_GetTabText(window.TabStrip, 0)).substr(0, 6), "c.vexa") << "the drag moved the tab";
  EXPECT_EQ(shown(), "c.vexa");
  for (const char* name : {"a.vexa", "b.vexa", "c.vexa"}) {
    Press(SDLK_TAB, SDL_KMOD_LCTRL);
    EXPECT_EQ(shown(), name);
  }
  Press(SDLK_TAB, SDL_Keymod(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT));
  EXPECT_EQ(shown(), "b.vexa");
}

// Find in Files from the Search menu with the mouse, then Enter on a
// match row in the Search tab: the file comes forward with the match
// selected, also when tabs and letters outside ASCII stand before it on
// its line.
TEST_F(SearchWalk, EnterOnASearchRowGoesToTheMatch) {
  Create();
  Open("p.vexa", "Print 1\n\tx = \"\xC3\xA9\xE2\x82\xAC\" ' needle\n");
  Open("q.vexa", "needle\n");
  VX_MENU* menu = OpenMenuWithTheMouse(u"Search");
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(QueueMenuRowClick(menu, 42));
  Pump(6);
  ASSERT_TRUE(Bar()->Visible);
  ASSERT_EQ(Bar()->Mode, kFindModeInFiles);
  Type("NEEDLE");
  Press(SDLK_RETURN);
  ASSERT_FALSE(Bar()->Visible);
  VX_WIDGET* list = window.OutputPane->SearchList;
  std::vector<std::string> rows;
  for (int64_t i = 0; i < vxListTree_GetCount(list); ++i) rows.push_back(U8(vxListTree_GetItemText(list, i)));
  ASSERT_EQ(rows.size(), 4u) << "a group row and a match row per file";
  // The match of p.vexa: its group row follows q.vexa's (the active file first).
  int64_t row = -1;
  for (int64_t i = 0; i < static_cast<int64_t>(rows.size()); ++i)
    if (rows[i].find("x = ") != std::string::npos) row = i;
  ASSERT_GE(row, 0);
  vxHost_SetFocus(Host(), list);
  vxListTree_SetCurSel(list, row);
  Press(SDLK_RETURN);
  Pump();
  const std::string path = U8(GetActiveBuffer(window)->Path);
  EXPECT_EQ(path.substr(path.rfind('/') + 1), "p.vexa");
  CodeView* v = GetActiveEditor(window);
  EXPECT_EQ(Selected(v), "needle");
  EXPECT_EQ(SelAt(v), At(1, 12));
}

}  // namespace search_walk_test

namespace search_walk_test {

// Find in Files over a project folder that holds, beside its program, a
// file of a hundred thousand lines, a binary file, a file in the ANSI code
// page, one in UTF-16, one in UTF-8 with a byte-order mark and files with
// CR LF and CR line ends: each match is listed under its file with its
// line number, and Enter on its row, reached with the arrow keys, shows
// the file with the match selected at its line and column.
TEST_F(SearchWalk, FindInFilesOverAMixedProjectFolder) {
  Create();
  const std::string project = WriteFile("proj/project.toml", U8(NewProjectToml(u"proj", u"app", u"main.vexa")));
  WriteFile("proj/main.vexa", "Print 1\n");
  std::string big;
  for (int i = 0; i < 100000; ++i) big += "Print 2\n";
  big += "\t\xC3\xA9 = 1 ' Needle\n";
  WriteFile("proj/big.vexa", big);
  WriteFile("proj/bin.vexa", std::string("\x01\xFF\xFE" "needle\x02\n", 11));
  WriteFile("proj/ansi.vexa", "' caf\xE9 needle\n");
  WriteFile("proj/wide.vexa", std::string("\xFF\xFE" "n\0e\0e\0d\0l\0e\0\n\0", 16));
  WriteFile("proj/marked.vexa", "\xEF\xBB\xBF' caf\xC3\xA9 needle\n");
  WriteFile("proj/crlf.vexa", "' one\r\n  ' needle two  \r\n");
  WriteFile("proj/cr.vexa", "' one\r' two\r\tneedle\r");
  ASSERT_TRUE(OpenProject(window, project));
  Press(SDLK_F, SDL_Keymod(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT));
  ASSERT_TRUE(Bar()->Visible);
  Type("needle");
  Press(SDLK_RETURN);
  ASSERT_FALSE(Bar()->Visible);
  EXPECT_EQ(U8(window.StatusMessage), "7 matches in 7 files");
  const struct Case {
    const char* file;
    const char* row;  // the match row below the file's row
    int64_t line, column;
    const char* selected;
  } cases[] = {
      {"big.vexa", "100001: \t\xC3\xA9 = 1 ' Needle", 100000, 9, "Needle"},
      {"bin.vexa", "1: \xE2\x90\x81\xC3\xBF\xC3\xBEneedle\xE2\x90\x82", 0, 3, "needle"},
      {"ansi.vexa", "1: ' caf\xC3\xA9 needle", 0, 7, "needle"},
      {"wide.vexa", "1: needle", 0, 0, "needle"},
      {"marked.vexa", "1: ' caf\xC3\xA9 needle", 0, 7, "needle"},
      {"crlf.vexa", "2: ' needle two", 1, 4, "needle"},
      {"cr.vexa", "3: \tneedle", 2, 1, "needle"},
  };
  VX_WIDGET* list = window.OutputPane->SearchList;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    int64_t group = -1;
    for (int64_t i = 0; i < vxListTree_GetCount(list); ++i)
      if (U8(vxListTree_GetItemText(list, i)) == std::string(c.file) + "  (1)") group = i;
    ASSERT_GE(group, 0);
    ASSERT_LT(group + 1, vxListTree_GetCount(list));
    EXPECT_EQ(U8(vxListTree_GetItemText(list, group + 1)), c.row);
    vxHost_SetFocus(Host(), vxListTree_GetRowsWidget(list));
    Press(SDLK_HOME);
    for (int64_t i = 0; i < group + 1; ++i) Press(SDLK_DOWN);
    ASSERT_EQ(vxListTree_GetCurSel(list), group + 1);
    Press(SDLK_RETURN);
    const std::string path = U8(GetActiveBuffer(window)->Path);
    EXPECT_EQ(path.substr(path.rfind('/') + 1), c.file);
    CodeView* v = GetActiveEditor(window);
    EXPECT_EQ(Selected(v), c.selected);
    EXPECT_EQ(SelAt(v), At(c.line, c.column));
  }
}

}  // namespace search_walk_test
