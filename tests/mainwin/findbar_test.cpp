// The main window's find bar through the real window: the seed text and
// count hint on opening, in-selection ranges that follow replacements, go to
// line with its number forms and its refusal, run arguments, replace all,
// close, and typing in the box, with the editor's text and caret checked.
#include "mainwin/findbar.h"

#include <gtest/gtest.h>

#include <chrono>


#include "base/text.h"
#include "core/i18n/i18n.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "tests/support/contrast.h"
#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/layout.h"
#include "mainwin/projects.h"
#include "panels/find_bar.h"
#include "platform/fs.h"
#include "panels/output_pane.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "tests/mainwin/mw_fixture.h"
#include "Scintilla.h"
#include "vxControls/vxCodeEdit/vxCodeEdit.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxTabBar/vxTabBar.h"
#include "vxControls/vxToolbar/vxToolbar.h"

namespace findbar_test {

using namespace vx;

std::u16string TrimTyped(std::u16string t) {
  while (!t.empty() && t.front() == u' ') t.erase(t.begin());
  while (!t.empty() && t.back() == u' ') t.pop_back();
  return t;
}

class FindBarGlue : public mwtest::MainWindowTest {
 protected:
  CodeView* Open(const std::string& bytes, const std::string& name = "f.vexa") {
    EXPECT_TRUE(OpenDocument(window, U16(WriteFile(name, bytes))));
    return GetActiveEditor(window);
  }
  FindBar* Bar() { return window.FindBar.get(); }
  std::u16string Hint() { return Bar()->StatusText; }
  void Enter() {
    vxHost_SetFocus(Host(), Bar()->FindBox);
    Press(SDLK_RETURN);
  }
  void ClickTool(VX_WIDGET* toolbar, int32_t id) {
    VXRECT r{}, at{};
    ASSERT_TRUE(vxToolbar_GetButtonRect(toolbar, vxToolbar_IndexOf(toolbar, id), &r));
    vxWidget_WindowRect(toolbar, &at);
    Click(static_cast<float>(at.left + (r.left + r.right) / 2), static_cast<float>(at.top + (r.top + r.bottom) / 2));
  }
  std::u16string Selected(CodeView* v) { return CodeView_GetSelectedText(v); }
  // Ctrl+Shift+F5 opens the strip for the run arguments; TEXT typed over
  // what it offers, then Enter.
  void EnterArguments(const char* text) {
    Press(SDLK_F5, SDL_Keymod(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT));
    ASSERT_TRUE(Bar()->Visible);
    ASSERT_EQ(Bar()->Mode, kFindModeArguments);
    Press(SDLK_A, SDL_KMOD_LCTRL);
    Type(text);
    Press(SDLK_RETURN);
  }
  // Types the pattern and the replacement into the shown bar's boxes, then
  // presses Enter in the replacement box PRESSES times: the texts after each.
  std::vector<std::u16string> ReplaceByEnter(CodeView* v, const char* pattern, const char* replacement,
                                             size_t presses) {
    vxHost_SetFocus(Host(), Bar()->FindBox);
    Ctrl(SDLK_A);
    Type(pattern);
    vxHost_SetFocus(Host(), Bar()->ReplaceBox);
    Ctrl(SDLK_A);
    Type(replacement);
    std::vector<std::u16string> seen;
    for (size_t i = 0; i < presses; ++i) {
      Press(SDLK_RETURN);
      seen.push_back(CodeView_GetText(v));
    }
    return seen;
  }
};

using sdltest::Contrast;

// In the dark theme the current match, selected while the find box has the
// focus, must stand out from the background (3:1), not only its letters.
TEST_F(FindBarGlue, TheCurrentMatchStandsOutInTheDarkTheme) {
  ASSERT_TRUE(WriteAtomic(ConfigDir() + "/settings.toml", "[ui]\ntheme_mode = 'dark'\n").Ok());
  Create();
  CodeView* v = Open("abc x abc y abc\n");
  CodeView_SetSelection(v, 6, 9);
  ShowFindBar(window, kFindModeFind);
  ASSERT_EQ(Hint(), u"2 of 3");
  Pump();
  Shot("mainwin_find_bar_dark");
  VXRECT editor{};
  vxWidget_WindowRect(CodeView_GetEditor(v), &editor);
  int32_t x0 = 0, x1 = 0, y = 0;
  CodeView_PointFromPosition(v, 6, &x0, &y);
  CodeView_PointFromPosition(v, 9, &x1, &y);
  const int32_t h = CodeView_GetTextHeight(v);
  const uint32_t back = PixelAt(editor.left + x1 + 200, editor.top + y + h / 2);  // the line's own background
  SDL_Surface* shot = vxScreenshot_Capture(Host());
  int32_t standing = 0, all = 0;
  for (int32_t py = editor.top + y + 2; py < editor.top + y + h - 2; ++py)
    for (int32_t px = editor.left + x0 + 1; px < editor.left + x1 - 1; ++px, ++all)
      if (Contrast(vxScreenshot_Pixel(shot, px, py), back) >= 3.0) ++standing;
  SDL_DestroySurface(shot);
  EXPECT_GT(standing * 10, all * 8) << standing << " of " << all << " pixels stand out";
}

TEST_F(FindBarGlue, AOneLineSelectionIsSearchedAndCounted) {
  Create();
  CodeView* v = Open("abc x abc y abc\n");
  CodeView_SetSelection(v, 6, 9);  // the second "abc"
  ShowFindBar(window, kFindModeFind);
  EXPECT_TRUE(Bar()->Visible);
  EXPECT_EQ(GetFindText(Bar()), u"abc");
  EXPECT_EQ(Hint(), u"2 of 3");
  Shot("mainwin_find_bar");
  FindBarAction(window, kFindActionNext);
  EXPECT_EQ(CodeView_GetSelectionStart(v), 12);
  EXPECT_EQ(Hint(), u"3 of 3");
  FindBarAction(window, kFindActionPrevious);
  EXPECT_EQ(CodeView_GetSelectionStart(v), 6);
  SetFindText(Bar(), u"zzz");
  FindBarAction(window, kFindActionTextChanged);
  EXPECT_EQ(Hint(), u"No matches");
  SetFindText(Bar(), u"");
  FindBarAction(window, kFindActionTextChanged);
  EXPECT_EQ(Hint(), u"");
}

TEST_F(FindBarGlue, AMultiLineSelectionLimitsSearchesAndFollowsReplacements) {
  Create();
  CodeView* v = Open("a a\na a\na a\n");
  ShowFindBar(window, kFindModeFind);
  SetFindText(Bar(), u"a");
  CodeView_SetSelection(v, 4, 11);  // lines 2 and 3 up to the last "a"
  ShowFindBar(window, kFindModeReplace);
  EXPECT_EQ(GetFindText(Bar()), u"a");
  EXPECT_TRUE(GetFindOptions(Bar()).InSelection);
  EXPECT_EQ(window.Find.FindRangeStart, 4);
  EXPECT_EQ(window.Find.FindRangeEnd, 11);
  EXPECT_EQ(Hint().substr(Hint().find(u" of ")), u" of 4");
  SetReplaceText(Bar(), u"abc");
  FindBarAction(window, kFindActionReplaceAll);
  EXPECT_EQ(Hint(), u"4 replaced");
  EXPECT_EQ(GetBufferText(*GetActiveBuffer(window)), u"a a\nabc abc\nabc abc\n");
  EXPECT_EQ(window.Find.FindRangeEnd, 11 + 4 * 2);
}

TEST_F(FindBarGlue, ReplaceAllWithoutMatchesSaysZero) {
  Create();
  Open("nothing here\n");
  ShowFindBar(window, kFindModeReplace);
  SetFindText(Bar(), u"qq");
  SetReplaceText(Bar(), u"x");
  FindBarAction(window, kFindActionReplaceAll);
  EXPECT_EQ(Hint(), u"0 replaced");
}

TEST_F(FindBarGlue, GoToLineAcceptsNumbersAndRefusesTheRest) {
  Create();
  std::string text;
  for (int i = 1; i <= 20; ++i) text += "line " + std::to_string(i) + "\n";
  CodeView* v = Open(text);
  const int64_t lines = CodeView_GetLineCount(v);
  struct Case {
    const char16_t* typed;
    int32_t line, column;  // 1-based; 0 = refused
  } cases[] = {
      {u"  7  ", 7, 1}, {u"5:1", 5, 1}, {u"5", 5, 1}, {u"12:5", 12, 5}, {u"&H0A", 10, 1},
      {u"0", 0, 0},     {u"-3", 0, 0},  {u"abc", 0, 0}, {u"999", 0, 0},
  };
  for (const Case& c : cases) {
    ShowFindBar(window, kFindModeGoToLine);
    EXPECT_EQ(Hint(), u"1 - " + U16(std::to_string(lines)));
    EXPECT_EQ(GetFindText(Bar()), u"");
    SetFindText(Bar(), c.typed);
    FindBarAction(window, kFindActionGoToLine);
    if (c.line == 0) {
      EXPECT_TRUE(Bar()->Visible) << U8(c.typed);
      EXPECT_EQ(Hint(), u"1 - " + U16(std::to_string(lines)) + u": no line '" + TrimTyped(c.typed) + u"'");
    } else {
      EXPECT_FALSE(Bar()->Visible) << U8(c.typed);
      EXPECT_EQ(CodeView_GetCaretLine(v), c.line) << U8(c.typed);
      EXPECT_EQ(CodeView_GetCaretColumn(v), c.column) << U8(c.typed);
    }
  }
}

TEST_F(FindBarGlue, LineNumbersReadLikeTheLanguagesLiterals) {
  struct Case {
    const char16_t* text;
    int32_t value;
  } cases[] = {{u"42", 42}, {u"  42abc", 42}, {u"&b101", 5}, {u"&O17", 15}, {u"&h1f", 31},
               {u"&17", 15}, {u"&", 0},        {u"x1", 0},    {u"4294967297", 1}};
  for (const Case& c : cases) EXPECT_EQ(ParseLineNumber(c.text), c.value) << U8(c.text);
}

TEST_F(FindBarGlue, RunArgumentsAreStoredAndClearedWithAStatusMessage) {
  Create();
  Open("print 1\n");
  ShowFindBar(window, kFindModeArguments);
  EXPECT_EQ(Hint(), u"Enter sets the arguments of this file; empty clears them");
  SetFindText(Bar(), u"  --fast 3 ");
  FindBarAction(window, kFindActionArguments);
  EXPECT_FALSE(Bar()->Visible);
  EXPECT_EQ(window.StatusMessage, u"arguments: --fast 3");
  EXPECT_EQ(window.Config.Settings.command_line, u"--fast 3");
  ShowFindBar(window, kFindModeArguments);
  EXPECT_EQ(GetFindText(Bar()), u"--fast 3");  // the current arguments are the seed
  SetFindText(Bar(), u"");
  FindBarAction(window, kFindActionArguments);
  EXPECT_EQ(window.StatusMessage, u"arguments cleared");
  EXPECT_EQ(window.Config.Settings.command_line, u"");
}

// Run arguments go into project.toml; under a tab of it with unsaved edits
// the write and the tab would part. Enter in the strip stores nothing,
// brings the tab forward with the keys in it and says why, instead of
// reporting arguments that were not kept; once saved, the next Enter writes.
TEST_F(FindBarGlue, RunArgumentsWaitForAnUnsavedProjectTabToBeSaved) {
  WriteFile("p/main.vexa", "print 1\n");
  const std::string project =
      WriteFile("p/project.toml", "[package]\nname = 'demo'\n\n[target.app]\nmain = 'main.vexa'\n\n[run]\ncommand_line = '-q'\n");
  Create();
  ASSERT_TRUE(OpenProject(window, project));
  ASSERT_TRUE(OpenDocument(window, U16(project)));
  EditBuffer* tab = FindOpenBuffer(window, U16(project));
  ASSERT_NE(tab, nullptr);
  Type("# x");
  Press(SDLK_RETURN);
  ASSERT_TRUE(IsBufferModified(*tab));
  const std::string onDisk = ReadFile(project);
  const std::u16string main = U16(Root() + "/p/main.vexa");
  ASSERT_TRUE(OpenDocument(window, main));
  Pump();
  ASSERT_EQ(GetActivePath(window), main);

  EnterArguments("-v");
  EXPECT_FALSE(Bar()->Visible);
  EXPECT_EQ(window.StatusMessage, u"project.toml has unsaved changes: save it first");
  EXPECT_EQ(GetActivePath(window), U16(project));
  EXPECT_EQ(window.CurrentProject.command_line, u"-q");
  EXPECT_EQ(ReadFile(project), onDisk);
  // The keys are the tab's: typed text lands there, not in main.vexa.
  Type("# y");
  Press(SDLK_RETURN);
  EXPECT_EQ(GetBufferText(*tab).substr(0, 8), u"# x\n# y\n");
  EXPECT_FALSE(IsBufferModified(*FindOpenBuffer(window, main)));

  Press(SDLK_S, SDL_KMOD_LCTRL);
  ASSERT_FALSE(IsBufferModified(*tab));
  EnterArguments("-v");
  EXPECT_EQ(window.StatusMessage, u"arguments: -v");
  EXPECT_EQ(window.CurrentProject.command_line, u"-v");
  const std::string written = ReadFile(project);
  EXPECT_EQ(written.find("# x\n# y\n"), 0u) << written;
  EXPECT_NE(written.find("command_line = '-v'"), std::string::npos) << written;
  EXPECT_EQ(GetBufferText(*tab), U16(written));
  EXPECT_FALSE(IsBufferModified(*tab));
}

// Run arguments typed for a project.toml written by hand. One saved with a
// byte-order mark and [run] as its first table takes them in that table;
// one whose [run] is spelt with quotes, which the line edit cannot follow,
// is left as it was and the status line says so, instead of getting a
// second [run] that no build can read and "arguments: -v" as if all went well.
TEST_F(FindBarGlue, RunArgumentsInAHandWrittenProjectFile) {
  struct Case {
    const char* what;
    std::string file;
    std::string expected;  // the file afterwards
    std::u16string status;
    std::u16string inForce;  // the project's command line afterwards
  } cases[] = {
      {"a byte-order mark before [run]",
       "\xEF\xBB\xBF[run]\ncommand_line = '-q'   # mine\n\n[target.app]\nmain = 'main.vexa'\n",
       "\xEF\xBB\xBF[run]\ncommand_line = '-v'   # mine\n\n[target.app]\nmain = 'main.vexa'\n", u"arguments: -v", u"-v"},
      {"a quoted [run]", "[target.app]\nmain = 'main.vexa'\n\n[ \"run\" ]\ncommand_line = '-q'\n",
       "[target.app]\nmain = 'main.vexa'\n\n[ \"run\" ]\ncommand_line = '-q'\n",
       u"the changes would leave project.toml unreadable: nothing written", u"-q"},
  };
  WriteFile("p/main.vexa", "print 1\n");
  Create();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string project = WriteFile("p/project.toml", c.file);
    ASSERT_TRUE(OpenProject(window, project));
    ASSERT_EQ(window.CurrentProject.command_line, u"-q");
    EnterArguments("-v");
    EXPECT_FALSE(Bar()->Visible);
    EXPECT_EQ(window.StatusMessage, c.status);
    EXPECT_EQ(ReadFile(project), c.expected);
    EXPECT_EQ(window.CurrentProject.command_line, c.inForce);
  }
}

TEST_F(FindBarGlue, InFilesModeHintsAndLeavesInSelectionOff) {
  Create();
  CodeView* v = Open("a\nb\n");
  CodeView_SetSelection(v, 0, 3);
  ShowFindBar(window, kFindModeInFiles);
  EXPECT_EQ(Hint(), u"Enter searches the open buffers");
  EXPECT_FALSE(GetFindOptions(Bar()).InSelection);
}

TEST_F(FindBarGlue, FindInFilesListsTheMatchesInTheSearchTab) {
  Create();
  Open("abc\nxyz abc\n");
  ShowFindBar(window, kFindModeInFiles);
  SetFindText(Bar(), u"abc");
  FindBarAction(window, kFindActionInFiles);
  ASSERT_NE(window.OutputPane, nullptr);
  EXPECT_GE(vxListTree_GetCount(window.OutputPane->SearchList), 2);
  EXPECT_EQ(window.Find.SearchHits.size(), 2u);
}

TEST_F(FindBarGlue, EnterAndEscapeInTheBoxReachTheWindow) {
  Create();
  CodeView* v = Open("x y x\n");
  ShowFindBar(window, kFindModeFind);
  Type("x");
  EXPECT_EQ(GetFindText(Bar()), u"x");
  EXPECT_EQ(CodeView_GetSelectionStart(v), 0);  // searched as it was typed
  EXPECT_EQ(Hint(), u"1 of 2");
  Enter();
  EXPECT_EQ(CodeView_GetSelectionStart(v), 4);
  vxHost_SetFocus(Host(), Bar()->FindBox);
  Press(SDLK_ESCAPE);
  EXPECT_FALSE(Bar()->Visible);
  EXPECT_EQ(FindBarHeight(Bar()), 0);
}

TEST_F(FindBarGlue, TypingInGoToLineModeDoesNotSearch) {
  Create();
  CodeView* v = Open("1 2 3\n");
  CodeView_SetSelection(v, 0, 0);
  ShowFindBar(window, kFindModeGoToLine);
  Type("3");
  EXPECT_EQ(GetFindText(Bar()), u"3");
  EXPECT_EQ(CodeView_GetSelectionStart(v), 0);
  EXPECT_EQ(CodeView_GetSelectionEnd(v), 0);
}

// A switch clicked while a count is shown counts again: Aa narrows the
// matches to the letter case typed, and clicking it off widens them again.
TEST_F(FindBarGlue, ClickingASwitchCountsAndMarksAgain) {
  Create();
  CodeView* v = Open("Alpha alpha ALPHA alpha\n");
  ShowFindBar(window, kFindModeFind);
  Type("alpha");
  EXPECT_EQ(Hint(), u"1 of 4");
  ClickTool(Bar()->OptionsBar, kFindToolMatchCase);
  EXPECT_TRUE(GetFindOptions(Bar()).MatchCase);
  EXPECT_EQ(Hint(), u"1 of 2");
  EXPECT_EQ(CodeView_GetSelectionStart(v), 6);
  ClickTool(Bar()->OptionsBar, kFindToolWholeWord);
  EXPECT_EQ(Hint(), u"1 of 2");
  ClickTool(Bar()->OptionsBar, kFindToolMatchCase);
  EXPECT_EQ(Hint(), u"2 of 4");  // the selection stays on the same word
  // Enter still goes to the next match: the box keeps the keys.
  Press(SDLK_RETURN);
  EXPECT_EQ(CodeView_GetSelectionStart(v), 12);
  EXPECT_EQ(GetFindText(Bar()), u"alpha");
}

// F3 from the editor after a regular-expression search goes on with the
// expression: the matched text it leaves selected does not replace it.
TEST_F(FindBarGlue, FindNextAfterARegularExpressionKeepsTheExpression) {
  Create();
  CodeView* v = Open("Dim x1 = 1\nDim x22 = 2\nx(1) = 3\n");
  Ctrl(SDLK_F);
  ASSERT_TRUE(Bar()->Visible);
  ClickTool(Bar()->OptionsBar, kFindToolRegex);
  vxHost_SetFocus(Host(), Bar()->FindBox);
  Type("x\\d+");
  EXPECT_EQ(Selected(v), u"x1");
  EXPECT_EQ(Hint(), u"1 of 2");
  Press(SDLK_ESCAPE);
  EXPECT_FALSE(Bar()->Visible);
  EXPECT_EQ(Selected(v), u"x1");  // the editor has the keys, the match still selected
  Press(SDLK_F3);
  EXPECT_EQ(GetFindText(Bar()), u"x\\d+");
  EXPECT_EQ(Selected(v), u"x22");
  Press(SDLK_F3, SDL_KMOD_LSHIFT);
  EXPECT_EQ(Selected(v), u"x1");
  // A selection that is no match of the search is still taken as the text.
  CodeView_SetSelection(v, 23, 27);  // "x(1)"
  Press(SDLK_F3);
  EXPECT_EQ(GetFindText(Bar()), u"x(1)");
}

// project.toml changed outside since the project was opened (a merge that
// left its markers, a comment saved in Latin-1) no longer reads. Enter in
// the arguments strip writes nothing into it and keeps the arguments in
// force, and the status line says where the file stopped reading instead of
// reporting arguments that no build would take.
TEST_F(FindBarGlue, RunArgumentsLeaveAProjectFileThatNoLongerReadsAlone) {
  struct Case {
    const char* what;
    std::string damaged;
  } cases[] = {
      {"merge markers", "[package]\nname = 'demo'\n<<<<<<< HEAD\n[target.app]\nmain = 'main.vexa'\n"},
      {"a comment that is not UTF-8", "[package]\nname = 'demo'\n# caf\xe9\n[target.app]\nmain = 'main.vexa'\n"},
  };
  WriteFile("p/main.vexa", "print 1\n");
  const std::string good = "[package]\nname = 'demo'\n\n[target.app]\nmain = 'main.vexa'\n\n[run]\ncommand_line = '-q'\n";
  const std::string project = WriteFile("p/project.toml", good);
  Create();
  ASSERT_TRUE(OpenProject(window, project));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile("p/project.toml", c.damaged);
    ShowFindBar(window, kFindModeArguments);
    SetFindText(Bar(), u"-v");
    FindBarAction(window, kFindActionArguments);
    EXPECT_FALSE(Bar()->Visible);
    EXPECT_EQ(window.StatusMessage.rfind(u"project.toml: line 3, ", 0), 0u) << U8(window.StatusMessage);
    EXPECT_EQ(ReadFile(project), c.damaged);
    EXPECT_EQ(window.CurrentProject.command_line, u"-q");
  }
}

// F3 after a jump to a line or after setting the run arguments has no
// search text: it opens the find bar empty instead of searching for the
// line number or the arguments; a selected word is searched as usual.
TEST_F(FindBarGlue, FindNextAfterGoToLineOrArgumentsSearchesNoNumber) {
  Create();
  CodeView* v = Open("Total = 1\nTotal = 2\nprint 2 apples\n");
  for (int64_t mode : {kFindModeGoToLine, kFindModeArguments}) {
    SCOPED_TRACE(mode);
    CodeView_SetSelection(v, 0, 0);
    Ctrl(mode == kFindModeGoToLine ? SDLK_G : SDLK_F);
    if (mode == kFindModeArguments) {
      Press(SDLK_ESCAPE);
      ShowFindBar(window, kFindModeArguments);
    }
    ASSERT_EQ(Bar()->Mode, mode);
    Type("2");
    Press(SDLK_RETURN);
    ASSERT_FALSE(Bar()->Visible);
    const int64_t caret = CodeView_GetCaretPos(v);
    Press(SDLK_F3);
    EXPECT_TRUE(Bar()->Visible);
    EXPECT_EQ(Bar()->Mode, kFindModeFind);
    EXPECT_EQ(GetFindText(Bar()), u"");
    EXPECT_EQ(CodeView_GetCaretPos(v), caret) << "nothing was searched";
    Press(SDLK_ESCAPE);
  }
  Ctrl(SDLK_G);
  Type("3");
  Press(SDLK_RETURN);
  CodeView_SetSelection(v, 28, 34);  // "apples"
  Press(SDLK_F3);
  EXPECT_EQ(GetFindText(Bar()), u"apples");
  EXPECT_EQ(Selected(v), u"apples");
  EXPECT_FALSE(Bar()->Visible);
}

// An expression that matches the empty text (^, $, x*) has one match per
// place: not a second one between the CR and LF of a line end or inside a
// letter of two bytes, and one on the empty last line, so the count agrees
// with the places Enter visits and every visited match has its number.
TEST_F(FindBarGlue, EmptyMatchesAreCountedOncePerPlace) {
  struct Case {
    const char* text;
    const char* pattern;
    std::vector<std::u16string> hints;  // after typing, then after each Enter
  };
  const Case cases[] = {
      {"one\r\ntwo\r\nthree\r\n", "$", {u"1 of 4", u"2 of 4", u"3 of 4", u"4 of 4", u"1 of 4"}},
      // The caret stands on the first line start: typing finds it there,
      // and Enter goes on from it.
      {"one\r\ntwo\r\nthree\r\n", "^", {u"1 of 4", u"2 of 4", u"3 of 4", u"4 of 4", u"1 of 4"}},
      {"\xC3\xA9t\xC3\xA9\n\xC3\xA0\n", "x*",
       {u"1 of 7", u"2 of 7", u"3 of 7", u"4 of 7", u"5 of 7", u"6 of 7", u"7 of 7", u"1 of 7"}},
  };
  Create();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    Open(c.text, "e" + std::to_string(++n) + ".vexa");
    Ctrl(SDLK_F);
    ASSERT_TRUE(Bar()->Visible);
    if (!GetFindOptions(Bar()).Regex) ClickTool(Bar()->OptionsBar, kFindToolRegex);
    vxHost_SetFocus(Host(), Bar()->FindBox);
    Ctrl(SDLK_A);
    Type(c.pattern);
    std::vector<std::u16string> seen{Hint()};
    while (seen.size() < c.hints.size()) {
      Press(SDLK_RETURN);
      seen.push_back(Hint());
    }
    EXPECT_EQ(seen, c.hints);
    Press(SDLK_ESCAPE);
  }
}

// Lines selected whole end where the next line starts; Replace All of an
// expression that matches there changes the selected lines only, and the
// count says as many.
TEST_F(FindBarGlue, ReplaceAllInSelectedLinesLeavesTheNextLine) {
  struct Case {
    const char* pattern;
    const char* replacement;
    std::u16string count;
    std::u16string text;
  };
  const Case cases[] = {
      {"^", "' ", u" of 2", u"a = 1\r\n' b = 2\r\n' c = 3\r\nd = 4\r\n"},
      {"$", ";", u" of 2", u"a = 1\r\nb = 2;\r\nc = 3;\r\nd = 4\r\n"},
      {"^\\s*", "  ", u" of 2", u"a = 1\r\n  b = 2\r\n  c = 3\r\nd = 4\r\n"},
  };
  Create();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    CodeView* v = Open("a = 1\r\nb = 2\r\nc = 3\r\nd = 4\r\n", "s" + std::to_string(++n) + ".vexa");
    CodeView_SetSelection(v, 7, 21);  // lines 2 and 3, up to the start of line 4
    Ctrl(SDLK_H);
    ASSERT_TRUE(Bar()->Visible);
    ASSERT_TRUE(GetFindOptions(Bar()).InSelection);
    if (!GetFindOptions(Bar()).Regex) ClickTool(Bar()->OptionsBar, kFindToolRegex);
    vxHost_SetFocus(Host(), Bar()->FindBox);
    Ctrl(SDLK_A);
    Type(c.pattern);
    ASSERT_NE(Hint().find(u" of "), std::u16string::npos) << U8(Hint());
    EXPECT_EQ(Hint().substr(Hint().find(u" of ")), c.count);
    vxHost_SetFocus(Host(), Bar()->ReplaceBox);
    Ctrl(SDLK_A);
    Type(c.replacement);
    Press(SDLK_RETURN, static_cast<SDL_Keymod>(SDL_KMOD_LCTRL | SDL_KMOD_LALT));
    EXPECT_EQ(Hint(), u"2 replaced");
    EXPECT_EQ(CodeView_GetText(v), c.text);
    Press(SDLK_ESCAPE);
    Ctrl(SDLK_Z);
    EXPECT_EQ(CodeView_GetText(v), u"a = 1\r\nb = 2\r\nc = 3\r\nd = 4\r\n");
  }
}

// Enter in the replacement box replaces the selected match of an
// expression that looks at the text after it, one match per Enter, as it
// does any other match; the one skipped by its look-ahead stays.
TEST_F(FindBarGlue, ReplaceTakesAMatchThatLooksPastItself) {
  struct Case {
    const char* text;
    const char* pattern;
    const char* replacement;
    std::vector<std::u16string> texts;  // after each Enter in the replacement box
  };
  const Case cases[] = {
      {"x1 x2 x1\n", "x(?=1)", "y", {u"y1 x2 x1\n", u"y1 x2 y1\n"}},
      {"Dim a = 1\nDim bb As Long\n", "(\\w+)(?= =)", "[\\1]", {u"Dim [a] = 1\nDim bb As Long\n"}},
      {"sum = Sum + SUM(x)\n", "sum(?!\\()", "total", {u"total = Sum + SUM(x)\n", u"total = total + SUM(x)\n"}},
  };
  Create();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    CodeView* v = Open(c.text, "r" + std::to_string(++n) + ".vexa");
    Ctrl(SDLK_H);
    ASSERT_TRUE(Bar()->Visible);
    if (!GetFindOptions(Bar()).Regex) ClickTool(Bar()->OptionsBar, kFindToolRegex);
    EXPECT_EQ(ReplaceByEnter(v, c.pattern, c.replacement, c.texts.size()), c.texts);
    Press(SDLK_RETURN);  // nothing left to replace
    EXPECT_EQ(CodeView_GetText(v), c.texts.back());
    EXPECT_EQ(Hint(), u"No matches");
    Press(SDLK_ESCAPE);
  }
}

// An expression typed key by key is searched from where the caret stands:
// the empty match there (a line's start) is the one found, so the next key
// narrows the search from that line, not from the line after it; a click
// on the .* switch searches from there as well.
TEST_F(FindBarGlue, AnExpressionTypedKeyByKeyStartsAtTheCaret) {
  struct Case {
    const char* text;
    int64_t caret;
    const char* keys;                   // typed one at a time, each searched
    std::vector<std::u16string> hints;  // after each key
    int64_t selStart, selEnd;           // after the last key
  };
  const Case cases[] = {
      {"dim a\nx = 1\ndim b\n", 0, "^dim", {u"1 of 4", u"1 of 2", u"1 of 2", u"1 of 2"}, 0, 3},
      {"a = 1\n\nb = 2\n", 6, "^$", {u"2 of 4", u"1 of 2"}, 6, 6},
  };
  Create();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    CodeView* v = Open(c.text, "typed" + std::to_string(++n) + ".vexa");
    CodeView_GotoPos(v, c.caret);
    Ctrl(SDLK_F);
    ASSERT_TRUE(Bar()->Visible);
    if (!GetFindOptions(Bar()).Regex) ClickTool(Bar()->OptionsBar, kFindToolRegex);
    Ctrl(SDLK_A);
    Press(SDLK_BACKSPACE);
    CodeView_GotoPos(v, c.caret);  // the empty box searched nothing: the caret stays
    std::vector<std::u16string> hints;
    for (const char* k = c.keys; *k; ++k) {
      Type(std::string(1, *k));
      hints.push_back(Hint());
    }
    EXPECT_EQ(hints, c.hints);
    EXPECT_EQ(CodeView_GetSelectionStart(v), c.selStart);
    EXPECT_EQ(CodeView_GetSelectionEnd(v), c.selEnd);
    Press(SDLK_ESCAPE);
  }
  // A line's start typed as plain text, then the switch clicked.
  CodeView* v = Open("dim a\nx = 1\ndim b\n", "typed-switch.vexa");
  Ctrl(SDLK_F);
  ClickTool(Bar()->OptionsBar, kFindToolRegex);
  ASSERT_FALSE(GetFindOptions(Bar()).Regex);
  vxHost_SetFocus(Host(), Bar()->FindBox);
  Ctrl(SDLK_A);
  Type("^");
  EXPECT_EQ(Hint(), u"No matches");
  ClickTool(Bar()->OptionsBar, kFindToolRegex);
  EXPECT_EQ(Hint(), u"1 of 4");
  EXPECT_EQ(CodeView_GetSelectionStart(v), 0);
  EXPECT_EQ(CodeView_GetSelectionEnd(v), 0);
}

// Replace pressed again and again walks through the matches: in selected
// lines the match just before the selection's end is still found after the
// ones before it grew, not skipped for one inside a replacement.
TEST_F(FindBarGlue, ReplaceAgainAndAgainReplacesEachMatchOnce) {
  struct Case {
    const char* text;
    std::vector<SDL_Keycode> select;  // pressed with Shift from the start of the text
    bool regex;
    const char* pattern;
    const char* replacement;
    std::vector<std::u16string> texts;  // after each Enter in the replacement box (typing
                                        // the pattern has selected the first match)
    std::u16string hint;                // after the last one
  };
  const Case cases[] = {
      {"say = 1\nsay = say & say\nsay\n", {SDLK_DOWN, SDLK_END}, true, "\\bsay\\b", "tell",
       {u"tell = 1\nsay = say & say\nsay\n", u"tell = 1\ntell = say & say\nsay\n",
        u"tell = 1\ntell = tell & say\nsay\n", u"tell = 1\ntell = tell & tell\nsay\n"},
       u"No matches"},
      {"total = total + 1\nsubtotal = 2\nprint total\n", {SDLK_DOWN, SDLK_DOWN}, false, "total", "grand_total",
       {u"grand_total = total + 1\nsubtotal = 2\nprint total\n",
        u"grand_total = grand_total + 1\nsubtotal = 2\nprint total\n",
        u"grand_total = grand_total + 1\nsubgrand_total = 2\nprint total\n"},
       u"1 of 3"},  // round to the "total" of the first grand_total, line 3 never reached
  };
  Create();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    CodeView* v = Open(c.text, "again" + std::to_string(++n) + ".vexa");
    for (SDL_Keycode key : c.select) Press(key, SDL_KMOD_LSHIFT);
    Ctrl(SDLK_H);
    ASSERT_TRUE(Bar()->Visible);
    ASSERT_TRUE(GetFindOptions(Bar()).InSelection);
    if (GetFindOptions(Bar()).Regex != c.regex) ClickTool(Bar()->OptionsBar, kFindToolRegex);
    EXPECT_EQ(ReplaceByEnter(v, c.pattern, c.replacement, c.texts.size()), c.texts);
    EXPECT_EQ(Hint(), c.hint);
    Press(SDLK_ESCAPE);
  }
}

// A very long line (data pasted in one piece) searched with everyday
// expressions: the search finds and counts, Replace All replaces, and the
// IDE does not go down with the unsaved text.
TEST_F(FindBarGlue, ExpressionsSearchAVeryLongLine) {
  struct Case {
    const char* pattern;
    std::u16string typed, entered;  // the hint after typing and after one Enter
  };
  const Case cases[] = {
      {"\\w+", u"1 of 5", u"2 of 5"},    // x, 1, the long line, y, 2
      {"(a|b)+", u"1 of 1", u"1 of 1"},  // the long line alone
      {"=.*", u"1 of 2", u"2 of 2"},
  };
  const std::string longLine(150000, 'a');
  Create();
  CodeView* v = Open("x = 1\n" + longLine + "\ny = 2\n");
  ASSERT_NE(v, nullptr);
  Ctrl(SDLK_H);
  ClickTool(Bar()->OptionsBar, kFindToolRegex);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    CodeView_GotoPos(v, 0);
    vxHost_SetFocus(Host(), Bar()->FindBox);
    Ctrl(SDLK_A);
    Type(c.pattern);
    EXPECT_EQ(Hint(), c.typed);
    Press(SDLK_RETURN);
    EXPECT_EQ(Hint(), c.entered);
  }
  vxHost_SetFocus(Host(), Bar()->FindBox);
  Ctrl(SDLK_A);
  Type("a+");
  vxHost_SetFocus(Host(), Bar()->ReplaceBox);
  Type("<data>");
  ClickTool(Bar()->ReplaceBar, kFindToolReplaceAll);
  EXPECT_EQ(Hint(), u"1 replaced");
  EXPECT_EQ(CodeView_GetText(v), u"x = 1\n<data>\ny = 2\n");
}

// The lines a search was limited to are lines of the file they were
// selected in. In another file F3 goes through all of its matches, and
// typing there leaves the first file's lines where they were; back in the
// first file, F3 again keeps to them.
TEST_F(FindBarGlue, TheSelectedLinesBelongToTheirFile) {
  Create();
  CodeView* a = Open("x 1\nx 2\nx 3\nx 4\n", "a.vexa");
  CodeView_SetSelection(a, 4, 12);  // lines 2 and 3
  Ctrl(SDLK_H);
  ASSERT_TRUE(GetFindOptions(Bar()).InSelection);
  Type("x");
  Press(SDLK_ESCAPE);
  CodeView* b = Open("x a\nx b\nx c\n", "b.vexa");
  ASSERT_NE(a, b);
  CodeView_GotoPos(b, 0);
  Type("zz");
  std::vector<int64_t> seen;
  for (int i = 0; i < 4; ++i) {
    Press(SDLK_F3);
    seen.push_back(CodeView_GetSelectionStart(b));
  }
  EXPECT_EQ(seen, (std::vector<int64_t>{2, 6, 10, 2}));
  ShowBuffer(window, FindOpenBuffer(window, U16(Root() + "/a.vexa")));
  ASSERT_EQ(GetActiveEditor(window), a);
  seen.clear();
  for (int i = 0; i < 3; ++i) {
    Press(SDLK_F3);
    seen.push_back(CodeView_GetSelectionStart(a));
  }
  EXPECT_EQ(seen, (std::vector<int64_t>{8, 4, 8}));
}

// The bytes of the editor's text that carry a match mark.
int64_t MarkedBytes(CodeView* v) {
  int64_t n = 0;
  for (int64_t p = 0; p < CodeView_GetLength(v); ++p)
    n += vxCodeEdit_Send(v->Editor, SCI_INDICATORVALUEAT, kIndicatorFind, p) ? 1 : 0;
  return n;
}

// Marks are shown with the bar that counts them. A file left for another
// while the bar shows loses its marks when the other file is searched or
// when the bar is closed, so no file keeps marks once the bar has gone.
TEST_F(FindBarGlue, NoFileKeepsMarksAfterTheBarCloses) {
  Create();
  CodeView* a = Open("x 1\nx 2\nx 3\n", "a.vexa");
  Ctrl(SDLK_F);
  Type("x");
  EXPECT_EQ(MarkedBytes(a), 2);  // the first x is the selected match, unmarked
  CodeView* b = Open("x a\nx b\n", "b.vexa");
  ASSERT_TRUE(Bar()->Visible);
  vxHost_SetFocus(Host(), Bar()->FindBox);
  Press(SDLK_RETURN);  // the search goes on in the file in front
  EXPECT_EQ(Hint(), u"1 of 2");
  EXPECT_EQ(MarkedBytes(b), 1);
  EXPECT_EQ(MarkedBytes(a), 0);
  ShowBuffer(window, FindOpenBuffer(window, U16(Root() + "/a.vexa")));
  ASSERT_EQ(GetActiveEditor(window), a);
  ShowBuffer(window, FindOpenBuffer(window, U16(Root() + "/b.vexa")));
  vxHost_SetFocus(Host(), Bar()->FindBox);
  Press(SDLK_ESCAPE);
  EXPECT_FALSE(Bar()->Visible);
  EXPECT_EQ(MarkedBytes(b), 0);
  EXPECT_EQ(MarkedBytes(a), 0);
  // Closed from the other file straight away, too.
  ShowBuffer(window, FindOpenBuffer(window, U16(Root() + "/a.vexa")));
  Ctrl(SDLK_F);
  Press(SDLK_RETURN);
  EXPECT_GT(MarkedBytes(a), 0);
  ShowBuffer(window, FindOpenBuffer(window, U16(Root() + "/b.vexa")));
  vxHost_SetFocus(Host(), Bar()->FindBox);
  Press(SDLK_ESCAPE);
  EXPECT_EQ(MarkedBytes(a), 0);
}

// The hint counts in the file in front: another file brought forward with
// Ctrl+Tab or a click on its tab while the bar shows is counted and marked
// at once, not left with the count of the file it replaced; in go to line
// mode the hint gives the new file's lines.
TEST_F(FindBarGlue, TheCountFollowsTheFileBroughtForward) {
  Create();
  CodeView* a = Open("x 1\nx 2\nx 3\n", "a.vexa");
  CodeView* b = Open("x a\ny b\nx c\ny d\nx e\nx f\n", "b.vexa");
  ASSERT_NE(a, b);
  Press(SDLK_TAB, SDL_KMOD_LCTRL);
  ASSERT_EQ(GetActiveEditor(window), a);
  Ctrl(SDLK_F);
  Type("x");
  ASSERT_EQ(Hint(), u"1 of 3");
  Press(SDLK_TAB, SDL_KMOD_LCTRL);  // from the find box, as people do
  ASSERT_EQ(GetActiveEditor(window), b);
  EXPECT_EQ(Hint(), u"0 of 4");  // the caret at the start selects no match
  EXPECT_EQ(MarkedBytes(b), 4);
  EXPECT_EQ(MarkedBytes(a), 0);
  VXRECT tab{}, strip{};
  ASSERT_TRUE(vxTabBar_GetTabRect(window.TabStrip, BufferIndex(window, FindOpenBuffer(window, U16(Root() + "/a.vexa"))),
                                  &tab));
  vxWidget_WindowRect(window.TabStrip, &strip);
  Click(static_cast<float>(strip.left + (tab.left + tab.right) / 2),
        static_cast<float>(strip.top + (tab.top + tab.bottom) / 2));
  ASSERT_EQ(GetActiveEditor(window), a);
  EXPECT_EQ(Hint(), u"1 of 3");  // its first x is still the selection
  EXPECT_EQ(MarkedBytes(a), 2);
  EXPECT_EQ(MarkedBytes(b), 0);
  // Go to line offers the lines of the file in front.
  Ctrl(SDLK_G);
  ASSERT_EQ(Hint(), u"1 - 4");
  Press(SDLK_TAB, SDL_KMOD_LCTRL);
  ASSERT_EQ(GetActiveEditor(window), b);
  EXPECT_EQ(Hint(), u"1 - 7");
}

// A generated file opens read-only: Replace All changes nothing in it and
// says that it replaced nothing.
TEST_F(FindBarGlue, ReplaceAllInAReadOnlyFileReplacesNone) {
  Create();
  CodeView* v = Open("a a a\n", "Form1.design.vexa");
  ASSERT_NE(v, nullptr);
  Ctrl(SDLK_H);
  Type("a");
  EXPECT_EQ(Hint(), u"1 of 3");
  vxHost_SetFocus(Host(), Bar()->ReplaceBox);
  Type("b");
  ClickTool(Bar()->ReplaceBar, kFindToolReplaceAll);
  EXPECT_EQ(Hint(), u"0 replaced");
  EXPECT_EQ(CodeView_GetText(v), u"a a a\n");
}

// Replace all with groups of the expression, then one Ctrl+Z in the editor
// takes every replacement back.
TEST_F(FindBarGlue, ReplaceAllWithGroupsIsUndoneInOneStep) {
  Create();
  const std::u16string original = u"Dim a As Integer\nDim b As Long\n";
  CodeView* v = Open(U8(original));
  Ctrl(SDLK_H);
  ASSERT_TRUE(Bar()->Visible);
  ASSERT_EQ(Bar()->Mode, kFindModeReplace);
  ClickTool(Bar()->OptionsBar, kFindToolRegex);
  vxHost_SetFocus(Host(), Bar()->FindBox);
  Type("Dim (\\w+) As (\\w+)");
  EXPECT_EQ(Hint(), u"1 of 2");
  vxHost_SetFocus(Host(), Bar()->ReplaceBox);
  Type("Var \\1: \\2");
  ClickTool(Bar()->ReplaceBar, kFindToolReplaceAll);
  EXPECT_EQ(Hint(), u"2 replaced");
  EXPECT_EQ(CodeView_GetText(v), u"Var a: Integer\nVar b: Long\n");
  vxHost_SetFocus(Host(), Bar()->FindBox);
  Press(SDLK_ESCAPE);
  Ctrl(SDLK_Z);
  EXPECT_EQ(CodeView_GetText(v), original);
}

// The hint after the boxes is shown whole in German too, the longest
// language of the four, at both scales, in a window of the default width.
TEST_F(FindBarGlue, TheGermanHintsAreShownWhole) {
  ASSERT_TRUE(WriteAtomic(ConfigDir() + "/settings.toml", "[ui]\nlanguage = 'de'\n").Ok());
  for (float scale : {1.0f, 1.75f}) {
    SCOPED_TRACE(scale);
    Create(scale);
    Open("print 1\n");
    ASSERT_EQ(Translate(u"find.label_find", u""), u"Suchen:");
    // The switches' texts follow the language the window started in.
    EXPECT_EQ(vxToolbar_GetButtonText(Bar()->OptionsBar, vxToolbar_IndexOf(Bar()->OptionsBar, kFindToolInSelection)),
              Translate(u"find.tool_sel", u""));
    for (int64_t mode : {kFindModeInFiles, kFindModeArguments, kFindModeGoToLine}) {
      SCOPED_TRACE(mode);
      ShowFindBar(window, mode);
      Pump();
      ASSERT_FALSE(Hint().empty());
      VX_WIDGET* node = Bar()->Node;
      TTF_Font* font = vxForm_Font(vxForm_FromWidget(node), VXFONT_UI);
      const int32_t room = node->width - FindBarStatusLeft(Bar());
      EXPECT_LE(vxFont_UTextWidth(font, Hint()), room) << U8(Hint());
      // Nothing else is drawn over it: it starts after the last box or toolbar.
      for (VX_WIDGET* c : {Bar()->FindBox, Bar()->OptionsBar})
        if (vxWidget_IsVisible(c)) {
          EXPECT_GE(FindBarStatusLeft(Bar()), c->x + c->width);
        }
      Shot("find_bar_de_" + std::to_string(mode) + (scale > 1 ? "_175" : ""));
    }
    Destroy();
  }
}

}  // namespace findbar_test

namespace findbar_test {

// An expression that backtracks without end on a long line ((a|b)*c over
// twenty thousand letters a and b would take minutes) is called off: each
// action of the bar comes back in moments and says so, the match before
// that line is still replaced, and the text after it is left as it was.
TEST_F(FindBarGlue, ARunawayExpressionIsCalledOff) {
  const std::u16string calledOff = u"search called off: the expression takes too long";
  std::string runaway;
  for (int i = 0; i < 10000; ++i) runaway += "ab";
  Create();
  CodeView* v = Open("abc\n" + runaway + "\nabc\n");
  ASSERT_NE(v, nullptr);
  Ctrl(SDLK_H);
  ClickTool(Bar()->OptionsBar, kFindToolRegex);
  vxHost_SetFocus(Host(), Bar()->FindBox);
  const auto started = std::chrono::steady_clock::now();
  Type("(a|b)*c");
  EXPECT_EQ(Hint(), calledOff);
  Press(SDLK_RETURN);
  EXPECT_EQ(Hint(), calledOff);
  Press(SDLK_RETURN, SDL_KMOD_LSHIFT);
  EXPECT_EQ(Hint(), calledOff);
  vxHost_SetFocus(Host(), Bar()->ReplaceBox);
  Type("X");
  ClickTool(Bar()->ReplaceBar, kFindToolReplaceAll);
  EXPECT_EQ(Hint(), u"1 replaced, then the search was called off: the expression takes too long");
  EXPECT_EQ(CodeView_GetText(v), U16("X\n" + runaway + "\nabc\n"));
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started).count();
  EXPECT_LT(seconds, 60) << "each search must give up in moments, not minutes";
  // A sound expression on the same text is searched as ever.
  vxHost_SetFocus(Host(), Bar()->FindBox);
  Ctrl(SDLK_A);
  Type("(ab)+$");
  EXPECT_EQ(Hint(), u"1 of 1");
  // F3 from the editor with the bar closed tells on the status line.
  Ctrl(SDLK_A);
  Type("(a|b)*c");
  Press(SDLK_ESCAPE);
  EXPECT_FALSE(Bar()->Visible);
  CodeView_SetSelection(v, 0, 0);
  window.StatusMessage.clear();
  Press(SDLK_F3);
  EXPECT_EQ(window.StatusMessage, calledOff);
}

}  // namespace findbar_test

namespace findbar_test {

// An expression that is slow on every line of a long file (.*f over
// three hundred lines of two thousand letters takes some two minutes)
// stays within the steps a line may take: the Escape typed after it calls
// it off in moments and the bar says why; the next Escape closes the bar.
TEST_F(FindBarGlue, EscapeCallsOffASlowSearch) {
  std::string text;
  for (int i = 0; i < 300; ++i) text += std::string(2000, 'x') + "\n";
  Create();
  CodeView* v = Open(text);
  ASSERT_NE(v, nullptr);
  Ctrl(SDLK_F);
  ClickTool(Bar()->OptionsBar, kFindToolRegex);
  vxHost_SetFocus(Host(), Bar()->FindBox);
  Type(".*");  // quick: each line matches at its start
  const auto started = std::chrono::steady_clock::now();
  // Typed at full speed: the key and the Escape wait in the queue together.
  Push(sdltest::TextEvent(WindowId(), SDL_strdup("f")));
  Press(SDLK_ESCAPE);
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started).count();
  EXPECT_LT(seconds, 20);
  EXPECT_TRUE(Bar()->Visible);
  EXPECT_EQ(Hint(), u"search called off: the expression takes too long");
  EXPECT_EQ(CodeView_GetText(v), U16(text));
  // The next search is not called off by the Escape already answered.
  Ctrl(SDLK_A);
  Type("x+$");
  EXPECT_EQ(Hint().substr(Hint().find(u" of ")), u" of 300");
  Press(SDLK_ESCAPE);
  EXPECT_FALSE(Bar()->Visible);
}

// W keeps to whole words with .* on as with it off: a match counts only
// where it starts and ends a word, for counting, Enter, F3 backwards,
// Replace All and find in files alike.
TEST_F(FindBarGlue, WholeWordHoldsForExpressions) {
  const struct {
    const char* pattern;
    std::u16string counted;  // with W on
    int64_t selected;        // where Enter goes from the first match
  } cases[] = {
      {"c.t", u"1 of 2", 21},    // the two cats, not concat's, cats' or scat's
      {"\\w+at", u"1 of 4", 4},  // cat, concat, scat, cat: not the cat in cats
      {"at", u"No matches", 0},
      {"s?cat", u"1 of 3", 16},  // scat is a word of its own
  };
  Create();
  CodeView* v = Open("cat concat cats scat cat\n");
  ASSERT_NE(v, nullptr);
  Ctrl(SDLK_H);
  ClickTool(Bar()->OptionsBar, kFindToolRegex);
  ClickTool(Bar()->OptionsBar, kFindToolWholeWord);
  ASSERT_TRUE(GetFindOptions(Bar()).WholeWord);
  ASSERT_TRUE(GetFindOptions(Bar()).Regex);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    CodeView_GotoPos(v, 0);
    vxHost_SetFocus(Host(), Bar()->FindBox);
    Ctrl(SDLK_A);
    Type(c.pattern);
    EXPECT_EQ(Hint(), c.counted);
    if (c.selected == 0) continue;
    Press(SDLK_RETURN);
    EXPECT_EQ(CodeView_GetSelectionStart(v), c.selected);
  }
  CodeView_GotoPos(v, 0);
  vxHost_SetFocus(Host(), Bar()->FindBox);
  Ctrl(SDLK_A);
  Type("c.t");
  ASSERT_EQ(CodeView_GetSelectionStart(v), 0);
  Press(SDLK_RETURN, SDL_KMOD_LSHIFT);
  EXPECT_EQ(CodeView_GetSelectionStart(v), 21) << "backwards from the first match wraps to the last";
  vxHost_SetFocus(Host(), Bar()->ReplaceBox);
  Type("dog");
  ClickTool(Bar()->ReplaceBar, kFindToolReplaceAll);
  EXPECT_EQ(Hint(), u"2 replaced");
  EXPECT_EQ(CodeView_GetText(v), u"dog concat cats scat dog\n");
  ShowFindBar(window, kFindModeInFiles);
  vxHost_SetFocus(Host(), Bar()->FindBox);
  Ctrl(SDLK_A);
  Type("\\w+at");
  Press(SDLK_RETURN);
  EXPECT_EQ(window.StatusMessage, u"2 matches in 1 file");  // concat and scat
}

}  // namespace findbar_test

namespace findbar_test {

// With Aa off, letters beyond ASCII match in either case, with .* off and
// on alike; with Aa on, only as typed.
TEST_F(FindBarGlue, LettersOfEveryScriptMatchInEitherCase) {
  const struct {
    const char* typed;
    bool regex, matchCase;
    std::u16string hint;
  } cases[] = {
      {"zoë", false, false, u"1 of 3"},
      {"ZOË", true, false, u"1 of 3"},
      {"Zo[ëx]", true, false, u"1 of 3"},
      {"привет", false, false, u"1 of 2"},
      {"ПРИВЕТ", true, false, u"1 of 2"},
      {"zoë", false, true, u"1 of 1"},
      {"ZOË", true, true, u"1 of 1"},
  };
  Create();
  CodeView* v = Open("Zoë and ZOË and zoë\nПривет, привет\n");
  ASSERT_NE(v, nullptr);
  Ctrl(SDLK_F);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    SearchOptions o = GetFindOptions(Bar());
    if (static_cast<bool>(o.Regex) != c.regex) ClickTool(Bar()->OptionsBar, kFindToolRegex);
    if (static_cast<bool>(o.MatchCase) != c.matchCase) ClickTool(Bar()->OptionsBar, kFindToolMatchCase);
    CodeView_GotoPos(v, 0);
    vxHost_SetFocus(Host(), Bar()->FindBox);
    Ctrl(SDLK_A);
    Type(c.typed);
    EXPECT_EQ(Hint(), c.hint);
  }
}

}  // namespace findbar_test

namespace findbar_test {

// The bar used as people use it, through real keys, text and clicks:
// counts and marks that follow edits made while the bar is open, Tab that
// stays in the bar's boxes, and keys typed at full speed.
class FindBarHabits : public FindBarGlue {
 protected:
  VX_WIDGET* Focus() { return vxHost_Focus(Host()); }
  // A click in the editor just after the position `at`.
  void ClickInto(CodeView* v, int64_t at) {
    VXRECT r{};
    vxWidget_WindowRect(CodeView_GetEditor(v), &r);
    int32_t x = 0, y = 0;
    CodeView_PointFromPosition(v, at, &x, &y);
    Click(static_cast<float>(r.left + x + 1), static_cast<float>(r.top + y + CodeView_GetTextHeight(v) / 2));
  }
};

// Typing in the code while the bar shows: a match typed, one broken by
// Backspace, and one brought back by Ctrl+Z are counted and marked as the
// text now is; Enter in the box then goes to a match of the text as edited.
TEST_F(FindBarHabits, TheCountAndMarksFollowEditsMadeWhileTheBarIsOpen) {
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
TEST_F(FindBarHabits, TabStaysInTheBarsBoxes) {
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
TEST_F(FindBarHabits, KeysTypedAtFullSpeedAreSearchedAsTyped) {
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

// A match chosen by hand above the selected lines is replaced when it is
// selected; the search that goes on stays in the selected lines, which the
// longer text above has moved down.
TEST_F(FindBarHabits, ReplacingAMatchAboveTheSelectedLinesKeepsToThem) {
  Create();
  CodeView* v = Open("say say\nsay = 1\nsay = 2\nsay = 3\n");
  ClickInto(v, 8);  // the start of line 2
  Press(SDLK_DOWN, SDL_KMOD_LSHIFT);
  Press(SDLK_DOWN, SDL_KMOD_LSHIFT);
  Ctrl(SDLK_H);
  ASSERT_TRUE(GetFindOptions(Bar()).InSelection);
  Type("say");
  ASSERT_EQ(CodeView_GetSelectionStart(v), 8);  // the first match in the selected lines
  vxHost_SetFocus(Host(), Bar()->ReplaceBox);
  Type("a_long_name");
  CodeView_SetSelection(v, 0, 3);  // the first word of line 1, picked by hand
  Press(SDLK_RETURN);
  EXPECT_EQ(CodeView_GetText(v), u"a_long_name say\nsay = 1\nsay = 2\nsay = 3\n");
  EXPECT_EQ(CodeView_GetSelectionStart(v), 16) << "the say of line 2, not the one left on line 1";
  EXPECT_EQ(CodeView_GetSelectedText(v), u"say");
  Press(SDLK_RETURN);
  EXPECT_EQ(CodeView_GetText(v), u"a_long_name say\na_long_name = 1\nsay = 2\nsay = 3\n");
  EXPECT_EQ(CodeView_GetSelectionStart(v), 32);
}

}  // namespace findbar_test

namespace findbar_test {

// Lines selected in a file of each kind of line end, then Ctrl+H: the
// selected lines are the searched range (Sel on, the search text of before
// kept), and Replace All changes those lines only. A file whose lines end
// in a carriage return alone took its selection for a one-line search text.
TEST_F(FindBarHabits, LinesSelectedInAFileOfAnyLineEndAreTheSearchedRange) {
  const struct {
    const char* name;
    const char* eol;
  } cases[] = {{"LF", "\n"}, {"CRLF", "\r\n"}, {"CR", "\r"}};
  Create();
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string e = c.eol;
    CodeView* v = Open("x = 1" + e + "x = 2" + e + "x = 3" + e + "x = 4" + e, "f" + std::to_string(n++) + ".vexa");
    ASSERT_EQ(CodeView_GetLineCount(v), 5);
    Ctrl(SDLK_F);
    Ctrl(SDLK_A);
    Type("x =");
    Press(SDLK_ESCAPE);
    ASSERT_FALSE(Bar()->Visible);
    // Lines 2 and 3, selected from the start of line 2 to the start of line 4.
    CodeView_SetSelection(v, CodeView_GetLineStartPosition(v, 1), CodeView_GetLineStartPosition(v, 3));
    Ctrl(SDLK_H);
    ASSERT_TRUE(Bar()->Visible);
    EXPECT_TRUE(GetFindOptions(Bar()).InSelection);
    EXPECT_EQ(GetFindText(Bar()), u"x =");
    EXPECT_EQ(Hint(), u"0 of 2");
    Press(SDLK_TAB);
    ASSERT_EQ(Focus(), Bar()->ReplaceBox);
    Ctrl(SDLK_A);
    Type("y =");
    Press(SDLK_RETURN, SDL_Keymod(SDL_KMOD_LCTRL | SDL_KMOD_LALT));
    EXPECT_EQ(U8(CodeView_GetText(v)), "x = 1" + e + "y = 2" + e + "y = 3" + e + "x = 4" + e);
    EXPECT_EQ(Hint(), u"2 replaced");
    Press(SDLK_ESCAPE);
  }
}

}  // namespace findbar_test

namespace findbar_test {

// Word boundaries in an expression hold where a search goes on inside a
// line: after a match, after a replacement, and from the caret between
// two letters. \b\w used to take each letter after the first for a word's
// start, so Replace All replaced every letter of every word.
TEST_F(FindBarHabits, WordBoundariesHoldWhereTheSearchGoesOnInALine) {
  const std::string start = "ab cd\nxab ab\n";
  const struct {
    const char* pattern;
    const char* replacement;
    const char16_t* count;
    const char* replaced;
    const char16_t* replacedHint;
  } cases[] = {
      {"\\b\\w", "X", u"1 of 4", "Xb Xd\nXab Xb\n", u"4 replaced"},
      {"\\B\\w", "_", u"1 of 5", "a_ c_\nx__ a_\n", u"5 replaced"},
      {"^\\w", "Z", u"1 of 2", "Zb cd\nZab ab\n", u"2 replaced"},  // ^ still at a line's start only
  };
  Create();
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    CodeView* v = Open(start, "w" + std::to_string(n++) + ".vexa");
    Ctrl(SDLK_H);
    if (!GetFindOptions(Bar()).Regex) ClickTool(Bar()->OptionsBar, kFindToolRegex);
    vxHost_SetFocus(Host(), Bar()->FindBox);
    Ctrl(SDLK_A);
    Type(c.pattern);
    EXPECT_EQ(Hint(), c.count);
    vxHost_SetFocus(Host(), Bar()->ReplaceBox);
    Ctrl(SDLK_A);
    Type(c.replacement);
    Press(SDLK_RETURN, SDL_Keymod(SDL_KMOD_LCTRL | SDL_KMOD_LALT));
    EXPECT_EQ(U8(CodeView_GetText(v)), c.replaced);
    EXPECT_EQ(Hint(), c.replacedHint);
    Press(SDLK_ESCAPE);
  }
  // F3 from the caret between the x and the a of "xab": the ab that starts
  // a word is the next one.
  CodeView* v = Open(start, "f3.vexa");
  Ctrl(SDLK_F);
  Ctrl(SDLK_A);
  Type("\\bab");
  Press(SDLK_ESCAPE);
  CodeView_GotoPos(v, 7);
  Press(SDLK_F3);
  EXPECT_EQ(CodeView_GetSelectionStart(v), 10);
  EXPECT_EQ(CodeView_GetSelectedText(v), u"ab");
}

}  // namespace findbar_test
