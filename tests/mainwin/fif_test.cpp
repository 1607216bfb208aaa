// Find in files through the real main window: the files searched and their
// order, the Search tab's rows, the match limit, bad patterns, and going to
// a listed match.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "base/text.h"
#include "core/project/project.h"
#include "documents/documents.h"
#include "mainwin/buffer_save.h"
#include "mainwin/buffers.h"
#include "mainwin/find_in_files.h"
#include "mainwin/findbar.h"
#include "mainwin/layout.h"
#include "mainwin/picker.h"
#include "mainwin/projects.h"
#include "mainwin/settings_apply.h"
#include "core/commands/commands.h"
#include "mainwin/commands.h"
#include "panels/find_bar.h"
#include "panels/output_pane.h"
#include "tests/mainwin/mw_fixture.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxListTree/vxListTree.h"

namespace fif_test {

using namespace vx;

class FindInFilesTest : public mwtest::MainWindowTest {
 protected:
  int32_t Search(const std::u16string& text, bool regex = false, bool inSelection = false) {
    SetFindText(window.FindBar.get(), text);
    SearchOptions o;
    o.Regex = regex;
    o.InSelection = inSelection;
    SetFindOptions(window.FindBar.get(), o);
    return FindInFiles(window);
  }
  std::vector<std::u16string> Rows() {
    std::vector<std::u16string> rows;
    VX_WIDGET* list = window.OutputPane->SearchList;
    for (int64_t i = 0; i < vxListTree_GetCount(list); ++i) rows.push_back(vxListTree_GetItemText(list, i));
    return rows;
  }
};

TEST_F(FindInFilesTest, TheSummaryTellsOneFromMany) {
  Create();
  ASSERT_TRUE(OpenDocument(window, U16(WriteFile("a.txt", "foo bar\n   foo x  \n"))));
  ASSERT_TRUE(OpenDocument(window, U16(WriteFile("b.txt", "foo tab\n"))));
  EXPECT_EQ(Search(u"tab"), 1);
  EXPECT_EQ(window.StatusMessage, u"1 match in 1 file");
  EXPECT_EQ(Search(u"o+ (b|x)", true), 2);
  EXPECT_EQ(window.StatusMessage, u"2 matches in 1 file");
  EXPECT_EQ(Search(u"foo"), 3);
  EXPECT_EQ(window.StatusMessage, u"3 matches in 2 files");
}

TEST_F(FindInFilesTest, SearchesOpenBuffersInTheirEditedTextActiveFirst) {
  Create();
  const std::u16string a = U16(WriteFile("a.txt", "foo bar\n   foo x  \n"));
  const std::u16string b = U16(WriteFile("b.txt", "nothing\n"));
  ASSERT_TRUE(OpenDocument(window, a));
  ASSERT_TRUE(OpenDocument(window, b));
  CodeView_ReplaceAllText(&GetActiveBuffer(window)->View, u"\tfoo tab\n");  // unsaved, b is active

  EXPECT_EQ(Search(u"foo", false, true), 3) << "the in-selection switch has no effect";
  ASSERT_EQ(window.Find.SearchHits.size(), 3u);
  EXPECT_EQ(window.Find.SearchHits[0].Path, b);
  EXPECT_EQ(window.Find.SearchHits[1].Path, a);
  const std::vector<std::u16string> expected = {u"b.txt  (1)", u"1: \tfoo tab", u"a.txt  (2)", u"1: foo bar",
                                                u"2: foo x"};
  EXPECT_EQ(Rows(), expected);
  EXPECT_EQ(vxListTree_GetItemData(window.OutputPane->SearchList, 0), ~uint64_t(0));
  EXPECT_EQ(vxListTree_GetItemData(window.OutputPane->SearchList, 4), 2u);
  EXPECT_EQ(window.StatusMessage, u"3 matches in 2 files");
  EXPECT_TRUE(window.Panes.OutputShown);
  EXPECT_FALSE(window.FindBar->Visible);

  // Going to the match in a line indented with spaces selects it exactly.
  GoToSearchHit(window, 2);
  EditBuffer* shown = GetActiveBuffer(window);
  EXPECT_EQ(shown->Path, a);
  EXPECT_EQ(CodeView_GetSelectedText(&shown->View), u"foo");
  EXPECT_EQ(CodeView_GetCaretLine(&shown->View), 2);
  GoToSearchHit(window, ~uint64_t(0));  // a file row
  EXPECT_EQ(GetActiveBuffer(window), shown);
}

// Back takes the caret from a match gone to, by the search itself or by a
// click on its row, to where it was before; Forward to the match again.
TEST_F(FindInFilesTest, BackLeavesAMatchGoneTo) {
  Create();
  const std::u16string a = U16(WriteFile("a.txt", "x\nfoo\n"));
  const std::u16string b = U16(WriteFile("b.txt", "one\ntwo\nthree\n"));
  ASSERT_TRUE(OpenDocument(window, a));
  ASSERT_TRUE(OpenDocument(window, b));
  Ctrl(SDLK_END);
  ASSERT_EQ(Search(u"foo"), 1);
  ASSERT_EQ(GetActivePath(window), a);
  ASSERT_EQ(CodeView_GetCaretLine(GetActiveEditor(window)), 2);
  Press(SDLK_LEFT, SDL_KMOD_LALT);
  EXPECT_EQ(GetActivePath(window), b);
  EXPECT_EQ(CodeView_GetCaretLine(GetActiveEditor(window)), 4) << "where the caret was";
  Press(SDLK_RIGHT, SDL_KMOD_LALT);
  EXPECT_EQ(GetActivePath(window), a);
  EXPECT_EQ(CodeView_GetCaretLine(GetActiveEditor(window)), 2);

  Ctrl(SDLK_HOME);
  ClickRow(window.OutputPane->SearchList, 1);
  EXPECT_EQ(CodeView_GetCaretLine(GetActiveEditor(window)), 2) << "the row's match";
  EXPECT_EQ(CodeView_GetSelectedText(GetActiveEditor(window)), u"foo");
  Press(SDLK_LEFT, SDL_KMOD_LALT);
  EXPECT_EQ(CodeView_GetCaretLine(GetActiveEditor(window)), 1) << "where the caret was before the click";
}

// The search counts characters and the editor UTF-16 units: after emoji
// (two units each) on the line, or in the match itself, a listed match
// still selects exactly what was found.
TEST_F(FindInFilesTest, AMatchAfterAnEmojiIsSelectedExactly) {
  Create();
  const std::u16string a =
      U16(WriteFile("a.vexa", "print \"\xC3\xA9\xF0\x9F\x98\x80 zone\": print zone\nprint \"\xF0\x9F\x98\x80\xF0\x9F\x98\x80!\"\n"));
  ASSERT_TRUE(OpenDocument(window, a));
  struct Case {
    const char16_t* pattern;
    bool regex;
    size_t hit;
    std::u16string selected;
    int64_t caretLine;
  };
  const Case cases[] = {
      {u"zone", false, 0, u"zone", 1},
      {u"zone", false, 1, u"zone", 1},
      {u"\U0001F600\U0001F600!", false, 0, u"\U0001F600\U0001F600!", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.pattern));
    ASSERT_GE(Search(c.pattern, c.regex), static_cast<int32_t>(c.hit) + 1);
    GoToSearchHit(window, c.hit);
    EditBuffer* shown = GetActiveBuffer(window);
    ASSERT_EQ(shown->Path, a);
    EXPECT_EQ(CodeView_GetSelectedText(&shown->View), c.selected);
    EXPECT_EQ(CodeView_GetCaretLine(&shown->View), c.caretLine);
  }
}

TEST_F(FindInFilesTest, ProjectFilesAreSearchedOnceAfterTheOpenBuffers) {
  Create();
  const std::string project = WriteFile("proj/project.toml", U8(NewProjectToml(u"proj", u"app", u"main.vexa")));
  WriteFile("proj/main.vexa", "print \"needle\"\n");
  const std::u16string helper = U16(WriteFile("proj/helper.vexa", "' needle on disk\n"));
  WriteFile("elsewhere.vexa", "needle outside\n");
  ASSERT_TRUE(OpenProject(window, project));
  ASSERT_TRUE(OpenDocument(window, helper));
  CodeView_ReplaceAllText(&GetActiveBuffer(window)->View, u"needle\nneedle edited\n");
  EXPECT_EQ(Search(u"needle"), 3);
  ASSERT_EQ(window.Find.SearchHits.size(), 3u);
  EXPECT_EQ(window.Find.SearchHits[0].Path, helper) << "the active buffer first, in its edited text";
  EXPECT_EQ(window.Find.SearchHits[1].Path, helper);
  EXPECT_NE(window.Find.SearchHits[2].Path.find(u"main.vexa"), std::u16string::npos);
  EXPECT_EQ(window.StatusMessage, u"3 matches in 2 files");
}

// A link in the project that leads back to its own folder does not list
// its files again under longer paths.
TEST_F(FindInFilesTest, AFolderLinkedBackIntoTheProjectIsSearchedOnce) {
  Create();
  const std::string project = WriteFile("proj/project.toml", U8(NewProjectToml(u"proj", u"app", u"main.vexa")));
  WriteFile("proj/main.vexa", "print \"needle\"\n");
  const std::string helper = WriteFile("proj/lib/helper.vexa", "' needle below\n");
  const std::string dir = project.substr(0, project.rfind('/'));
  ASSERT_EQ(symlink(dir.c_str(), (dir + "/lib/back").c_str()), 0);
  ASSERT_TRUE(OpenProject(window, project));
  EXPECT_EQ(Search(u"needle"), 2);
  EXPECT_EQ(window.StatusMessage, u"2 matches in 2 files");
  EXPECT_EQ(Rows().size(), 4u);
}

// A project opened through a link to its folder lists its files under the
// link's path; one of them open in a tab by the folder's own path is still
// one file: searched once, listed once.
TEST_F(FindInFilesTest, AFileOfAProjectOpenedThroughALinkIsSearchedOnce) {
  Create();
  WriteFile("proj/project.toml", U8(NewProjectToml(u"proj", u"app", u"main.vexa")));
  WriteFile("proj/main.vexa", "print 1\n");
  const std::u16string helper = U16(WriteFile("proj/helper.vexa", "' needle\n"));
  ASSERT_EQ(symlink((Root() + "/proj").c_str(), (Root() + "/link").c_str()), 0);
  ASSERT_TRUE(OpenProject(window, Root() + "/link/project.toml"));
  ASSERT_TRUE(OpenDocument(window, helper));
  EXPECT_EQ(Search(u"needle"), 1);
  EXPECT_EQ(window.StatusMessage, u"1 match in 1 file");
  EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"helper.vexa  (1)", u"1: ' needle"}));
}

// Several matches on one line, on a line long enough to be data pasted in
// one piece: each row shows its own match (a long line the stretch around
// it, cut with an ellipsis), and each goes to its match exactly.
TEST_F(FindInFilesTest, EachMatchOfALineIsListedAndFoundLongLinesCut) {
  const std::u16string xs(100000, u'x'), ys(1000, u'y');
  const struct {
    std::u16string line;
    std::vector<std::u16string> rows;  // after the file's own row
    std::vector<int32_t> columns;
  } cases[] = {
      {u"  \U0001F600needle \U0001F600\U0001F600needle",
       {u"1: \U0001F600needle \U0001F600\U0001F600needle", u"1: \U0001F600needle \U0001F600\U0001F600needle"},
       {4, 15}},
      {u"needle" + xs + u"needle" + ys,
       {u"1: needle" + xs.substr(0, 394) + u"\u2026", u"1: \u2026" + xs.substr(0, 100) + u"needle" + ys.substr(0, 294) + u"\u2026"},
       {0, 100006}},
  };
  Create();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.columns[1]);
    const std::u16string path = U16(WriteFile("line.txt", U8(c.line + u"\n")));
    ASSERT_TRUE(OpenDocument(window, path));
    ASSERT_EQ(Search(u"needle"), 2);
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(std::vector<std::u16string>(rows.begin() + 1, rows.end()), c.rows);
    for (size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(window.Find.SearchHits[i].Column, c.columns[i]);
      GoToSearchHit(window, i);
      CodeView* v = &GetActiveBuffer(window)->View;
      EXPECT_EQ(CodeView_GetSelectedText(v), u"needle") << i;
    }
    ASSERT_TRUE(CloseBuffer(window, FindOpenBuffer(window, path)));
  }
}

// Names that differ only in letter case are two files here: each is
// searched and listed, and its row opens that file, not the other.
TEST_F(FindInFilesTest, FilesWhoseNamesDifferInCaseAreSearchedApart) {
  Create();
  const std::string project = WriteFile("proj/project.toml", U8(NewProjectToml(u"proj", u"app", u"main.vexa")));
  WriteFile("proj/main.vexa", "print 1\n");
  const std::u16string upper = U16(WriteFile("proj/Util.vexa", "' needle upper\n"));
  const std::u16string lower = U16(WriteFile("proj/util.vexa", "' needle lower\n"));
  ASSERT_TRUE(OpenProject(window, project));
  ASSERT_TRUE(OpenDocument(window, upper));
  EXPECT_EQ(Search(u"needle"), 2);
  ASSERT_EQ(window.Find.SearchHits.size(), 2u);
  EXPECT_EQ(window.Find.SearchHits[0].Path, upper);
  EXPECT_EQ(window.Find.SearchHits[1].Path, lower);
  EXPECT_EQ(window.StatusMessage, u"2 matches in 2 files");
  GoToSearchHit(window, 1);
  ASSERT_NE(GetActiveBuffer(window), nullptr);
  EXPECT_EQ(GetActiveBuffer(window)->Path, lower);
  EXPECT_EQ(CodeView_GetSelectedText(&GetActiveBuffer(window)->View), u"needle");
  EXPECT_NE(FindOpenBuffer(window, upper), FindOpenBuffer(window, lower));
}

TEST_F(FindInFilesTest, BadPatternsNoMatchesAndEmptyMatches) {
  Create();
  ASSERT_TRUE(OpenDocument(window, U16(WriteFile("p.txt", "call *( here\nxqqqx\n"))));
  EXPECT_EQ(Search(u"*(", true), 0);
  EXPECT_EQ(window.FindBar->StatusText, u"not a valid regular expression");
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(Search(u"*("), 1) << "literal without the regular-expression switch";
  EXPECT_EQ(Search(u"q*", true), 1) << "empty matches are skipped";
  EXPECT_EQ(window.Find.SearchHits[0].Length, 3);
  window.StatusMessage = u"kept";
  EXPECT_EQ(Search(u"absent"), 0);
  EXPECT_EQ(window.FindBar->StatusText, u"No matches");
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(window.StatusMessage, u"kept");
  EXPECT_EQ(Search(u""), 0);
}

// An expression that backtracks without end on a long line of one file
// ends the whole search as a bad one does: the bar stays open and says why,
// and no rows of the files searched before it are left to mislead.
TEST_F(FindInFilesTest, ARunawayExpressionEndsTheSearch) {
  std::string runaway;
  for (int i = 0; i < 10000; ++i) runaway += "ab";
  Create();
  ASSERT_TRUE(OpenDocument(window, U16(WriteFile("long.txt", "abc\n" + runaway + "\n"))));
  ASSERT_TRUE(OpenDocument(window, U16(WriteFile("short.txt", "abc\n"))));
  ShowFindBar(window, kFindModeInFiles);
  EXPECT_EQ(Search(u"(a|b)*c", true), 0);
  EXPECT_EQ(window.FindBar->StatusText, u"search called off: the expression takes too long");
  EXPECT_TRUE(window.FindBar->Visible);
  EXPECT_TRUE(Rows().empty());
  EXPECT_TRUE(window.Find.SearchHits.empty());
  EXPECT_EQ(Search(u"a?bc", true), 2) << "the next search is not called off";
}

TEST_F(FindInFilesTest, StopsAtTheLimit) {
  Create();
  std::string many;
  for (int i = 0; i < 3000; ++i) many += "word\n";
  ASSERT_TRUE(OpenDocument(window, U16(WriteFile("one.txt", many))));
  ASSERT_TRUE(OpenDocument(window, U16(WriteFile("two.txt", many))));
  EXPECT_EQ(Search(u"word"), kFindInFilesLimit);
  EXPECT_EQ(window.Find.SearchHits.size(), 5000u);
  const auto rows = Rows();
  EXPECT_EQ(rows[0], u"two.txt  (3000)");
  EXPECT_EQ(rows[3001], u"one.txt  (2000)") << "the file where the cap fell shows what was listed";
  EXPECT_EQ(window.StatusMessage, u"5000 matches in 2 files (stopped at the limit)");
}

}  // namespace fif_test

namespace fif_test {

// The results show where the user keeps the Output pane: while it floats,
// hidden since or floating as the last session left it, the search opens
// its floating window with the Search tab; the next Output command then
// hides what was shown.
TEST_F(FindInFilesTest, AFloatingOutputPaneShowsTheResultsInItsWindow) {
  const struct {
    const char* name;
    bool floatedHere;  // else floating as a restored session leaves it, no window yet
  } cases[] = {{"floated, then hidden", true}, {"floating from the last session", false}};
  const std::u16string a = U16(WriteFile("a.vexa", "print \"here\"\n"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Create();
    ASSERT_TRUE(OpenDocument(window, a));
    if (c.floatedHere) {
      RunCommand(window, kCmdOutputFloat);
      Pump();
      ASSERT_NE(window.Panes.OutputFloatWindow, nullptr);
      Ctrl(SDLK_F9);
      ASSERT_FALSE(window.Panes.OutputShown);
    } else {
      window.Panes.OutputFloating = true;
      ApplyOutputFloatingFlag(window);
    }
    Press(SDLK_F, static_cast<SDL_Keymod>(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT));
    ASSERT_TRUE(window.FindBar->Visible);
    Type("here");
    Press(SDLK_RETURN);
    EXPECT_EQ(window.StatusMessage, u"1 match in 1 file");
    EXPECT_TRUE(window.Panes.OutputShown);
    ASSERT_NE(window.Panes.OutputFloatWindow, nullptr);
    VX_HOST* floating = vxForm_Host(window.Panes.OutputFloatWindow);
    EXPECT_EQ(window.OutputPane->Node->host, floating);
    EXPECT_FALSE(SDL_GetWindowFlags(floating->window) & SDL_WINDOW_HIDDEN);
    EXPECT_EQ(Rows().size(), 2u);
    Ctrl(SDLK_F9);
    EXPECT_FALSE(window.Panes.OutputShown);
    EXPECT_TRUE(SDL_GetWindowFlags(floating->window) & SDL_WINDOW_HIDDEN);
    Destroy();
    InitMainWindowRecord(window);
  }
}

// Enter pressed again before the search is done (the key held down, or a
// second search asked for) was for the bar: it does not reach the editor,
// where the first match is selected, and put a line break in its place.
TEST_F(FindInFilesTest, EnterPressedAgainDuringTheSearchLeavesTheMatch) {
  Create();
  ASSERT_TRUE(OpenDocument(window, U16(WriteFile("a.vexa", "one needle\ntwo needle\n"))));
  ASSERT_TRUE(OpenDocument(window, U16(WriteFile("b.vexa", "three needle\n"))));
  Press(SDLK_F, SDL_Keymod(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT));
  ASSERT_TRUE(window.FindBar->Visible);
  Type("needle");
  for (int press = 0; press < 3; ++press)
    for (bool down : {true, false}) {
      SDL_Event e = sdltest::KeyEvent(WindowId(), down, SDLK_RETURN, SDL_KMOD_NONE);
      e.key.scancode = SDL_SCANCODE_RETURN;
      Push(e);
    }
  Pump(6);
  EXPECT_FALSE(window.FindBar->Visible);
  EXPECT_EQ(window.StatusMessage, u"3 matches in 2 files");
  CodeView* v = GetActiveEditor(window);
  EXPECT_EQ(CodeView_GetText(v), u"three needle\n");
  EXPECT_EQ(CodeView_GetSelectedText(v), u"needle");
  EXPECT_EQ(Rows().size(), 5u);
  // An Enter pressed once the match is shown is the user's, in the code.
  Press(SDLK_END);
  Press(SDLK_RETURN);
  EXPECT_EQ(CodeView_GetText(v), u"three needle\n\n");
}

}  // namespace fif_test

namespace fif_test {

// A match in a file with binary bytes: its row shows the whole line, the
// control characters by their pictures (a row's text used to end at the
// first NUL, before the match), and the row still selects the match.
TEST_F(FindInFilesTest, AMatchAmongBinaryBytesShowsItsWholeLine) {
  Create();
  const std::string project = WriteFile("proj/project.toml", U8(NewProjectToml(u"proj", u"app", u"main.vexa")));
  WriteFile("proj/main.vexa", "print 1\n");
  static const char kData[] = "\x01\x02\0\0needle\0\x7f" "end\n\tneedle\x1b\n";
  WriteFile("proj/data.vexa", std::string(kData, sizeof kData - 1));
  ASSERT_TRUE(OpenProject(window, project));
  ASSERT_EQ(Search(u"needle"), 2);
  EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"data.vexa  (2)", u"1: \u2401\u2402\u2400\u2400needle\u2400\u2421end",
                                                 u"2: \tneedle\u241b"}));
  for (uint64_t hit : {1u, 0u}) {
    SCOPED_TRACE(hit);
    GoToSearchHit(window, hit);
    CodeView* v = GetActiveEditor(window);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(CodeView_GetSelectedText(v), u"needle");
    EXPECT_EQ(CodeView_GetCaretLine(v), static_cast<int64_t>(hit) + 1);
  }
}

}  // namespace fif_test

namespace fif_test {

// \b in an expression holds where the search goes on after a match inside
// a word: \b\w lists the first letter of each word, not every letter.
TEST_F(FindInFilesTest, WordBoundariesHoldAfterAMatchInsideAWord) {
  Create();
  ASSERT_TRUE(OpenDocument(window, U16(WriteFile("w.txt", "ab cd\n"))));
  EXPECT_EQ(Search(u"\\b\\w", true), 2);
  ASSERT_EQ(window.Find.SearchHits.size(), 2u);
  EXPECT_EQ(window.Find.SearchHits[0].Column, 0);
  EXPECT_EQ(window.Find.SearchHits[1].Column, 3);
}

}  // namespace fif_test

namespace fif_test {

// Whole words are made of the characters the editor takes for word
// characters (~ and \ among them): Find in Files finds the same whole words
// as the editor's own search, not also those the editor joins to the next.
TEST_F(FindInFilesTest, WholeWordsAreTheEditorsWords) {
  Create();
  ASSERT_TRUE(OpenDocument(window, U16(WriteFile("w.vexa", "x~y x\\y x\n"))));
  SearchOptions o;
  o.WholeWord = 1;
  EXPECT_EQ(CodeView_CountMatches(GetActiveEditor(window), u"x", o), 1);
  SetFindText(window.FindBar.get(), u"x");
  SetFindOptions(window.FindBar.get(), o);
  EXPECT_EQ(FindInFiles(window), 1);
  ASSERT_EQ(window.Find.SearchHits.size(), 1u);
  EXPECT_EQ(window.Find.SearchHits[0].Column, 8);
}

}  // namespace fif_test

namespace fif_test {

// A jump to a file that another program deleted after it was listed (a
// match in the Search tab, a file in the symbols picker, a frame of the
// Call Stack in a source not on this machine) opens nothing and is no jump
// for Back to undo: Back and Forward still go where they went before it.
TEST_F(FindInFilesTest, AJumpToAFileGoneSinceItWasListedLeavesBackAndForward) {
  const std::string project = WriteFile("proj/project.toml", U8(NewProjectToml(u"proj", u"app", u"main.vexa")));
  const std::u16string main = U16(WriteFile("proj/main.vexa", "print 1\nprint 2\nprint 3\n"));
  const std::u16string another = U16(WriteFile("proj/another.vexa", "' one\n' two\n' mark\n"));
  const std::string vanished = Root() + "/proj/vanished.vexa";
  Create();
  ASSERT_TRUE(OpenProject(window, project));
  ASSERT_TRUE(OpenDocument(window, another));
  ASSERT_TRUE(OpenDocument(window, main));
  const auto removeFile = [&] { ASSERT_EQ(std::remove(vanished.c_str()), 0); };
  const struct {
    const char* route;
    std::function<void()> jump;  // the file removed as the user would meet it
  } routes[] = {
      {"a Search row",
       [&] {
         removeFile();
         ClickRow(window.OutputPane->SearchList, 3);
       }},
      {"the symbols picker, the file removed while it is open",
       [&] {
         Ctrl(SDLK_P);
         ASSERT_EQ(window.OpenPickerKind, kPickerSymbols);
         ASSERT_TRUE(IsPickerOpen(&WindowPicker(window)));
         Type("vanished");
         removeFile();
         Press(SDLK_RETURN);
       }},
      {"a Call Stack frame",
       [&] {
         removeFile();
         window.OutputPane->Debug.OnGoToLine(&window, U16(vanished), 1);
       }},
  };
  for (const auto& r : routes) {
    SCOPED_TRACE(r.route);
    WriteFile("proj/vanished.vexa", "' mark\n");
    ShowBuffer(window, FindOpenBuffer(window, main));
    Ctrl(SDLK_HOME);
    Press(SDLK_DOWN);
    // The search goes to its first match, another.vexa's line 3; Back from
    // there to main.vexa's line 2, with Forward to the match again.
    Press(SDLK_F, SDL_Keymod(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT));
    Type("mark");
    Press(SDLK_RETURN);
    ASSERT_EQ(Rows(), (std::vector<std::u16string>{u"another.vexa  (1)", u"3: ' mark", u"vanished.vexa  (1)",
                                                    u"1: ' mark"}));
    ASSERT_EQ(GetActivePath(window), another);
    Press(SDLK_LEFT, SDL_KMOD_LALT);
    ASSERT_EQ(GetActivePath(window), main);
    ASSERT_EQ(CodeView_GetCaretLine(GetActiveEditor(window)), 2);

    r.jump();
    EXPECT_EQ(FindOpenBuffer(window, U16(vanished)), nullptr);
    EXPECT_EQ(window.StatusMessage, u"vanished.vexa: no such file or directory");
    EXPECT_EQ(GetActivePath(window), main);
    EXPECT_EQ(CodeView_GetCaretLine(GetActiveEditor(window)), 2);
    Press(SDLK_RIGHT, SDL_KMOD_LALT);
    EXPECT_EQ(GetActivePath(window), another) << "Forward still goes to the match";
    EXPECT_EQ(CodeView_GetCaretLine(GetActiveEditor(window)), 3);
    Press(SDLK_LEFT, SDL_KMOD_LALT);
    EXPECT_EQ(GetActivePath(window), main);
    EXPECT_EQ(CodeView_GetCaretLine(GetActiveEditor(window)), 2);
  }
}

}  // namespace fif_test
