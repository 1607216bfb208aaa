// The IDE closed and started again on the same configuration folder, with
// real keys in between: what comes back is what was left, whatever other
// programs did to the files meanwhile.
#include <chrono>
#include <filesystem>
#include <string>

#include "base/text.h"
#include "core/recent/recent.h"
#include "documents/documents.h"
#include "mainwin/buffer_save.h"
#include "mainwin/buffers.h"
#include "mainwin/commands.h"
#include "mainwin/projects.h"
#include "mainwin/session.h"
#include "panels/output_pane.h"
#include "platform/fs.h"
#include "tests/mainwin/mw_fixture.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"

namespace session_journey_test {

using namespace vx;

class SessionJourney : public mwtest::MainWindowTest {
 protected:
  // A file whose first block (lines 1-202) the user folded with Shift+F8,
  // then went to line 300: the view's top is a line far below its place
  // among the lines shown. Returns the top line of the file shown.
  int64_t FoldTheBlockAboveAndGoDown(const std::string& path) {
    std::string text = "Sub Main()\n";
    for (int i = 0; i < 200; ++i) text += "  Print " + std::to_string(i) + "\n";
    text += "End Sub\n";
    for (int i = 0; i < 150; ++i) text += "Print " + std::to_string(1000 + i) + "\n";
    EXPECT_TRUE(WriteAtomic(path, text).Ok());
    EXPECT_TRUE(OpenFile(window, U16(path)));
    Press(SDLK_F8, SDL_KMOD_LSHIFT);
    Ctrl(SDLK_G);
    Type("300");
    Press(SDLK_RETURN);
    CodeView* v = GetActiveEditor(window);
    EXPECT_LT(CodeView_GetFirstVisibleLine(v), CodeView_GetTopDocLine(v)) << "the block is folded";
    return CodeView_GetTopDocLine(v);
  }
  // The view of the active tab shows line LINE (1-based).
  bool ShowsLine(int64_t line) {
    CodeView* v = GetActiveEditor(window);
    const int64_t top = CodeView_GetTopDocLine(v);
    return top <= line - 1 && line - 1 < top + CodeView_LinesOnScreen(v);
  }
  void Restart() {
    Destroy();
    InitMainWindowRecord(window);
    Create();
    RestoreWindowSession(window, true);
    Pump();
  }

  // Three statements in DIR/NAME.vexa, in UTF-16 when asked, and a project
  // around it; a folder of its own for each, as a project keeps a session
  // of its own.
  struct ThreeLines {
    std::string path, project;
  };
  ThreeLines WriteThreeLines(const std::string& dir, const std::string& name, bool utf16) {
    const std::string text = "Dim n As Integer = 1\nn = n + 1\nPrint n\n";
    std::string wide = "\xFF\xFE";
    for (char ch : text) wide += std::string{ch, '\0'};
    return {WriteFile(dir + "/" + name + ".vexa", utf16 ? wide : text),
            WriteFile(dir + "/project.toml",
                      "[package]\nname = 'P'\n\n[target.t]\nmain = '" + name + ".vexa'\n")};
  }
  // A window started afresh, the project opened when asked, and the file
  // opened with the caret on its third line, "Print n".
  void StartOnTheThirdLine(const ThreeLines& file, bool inProject) {
    if (window.MainForm) {
      Destroy();
      InitMainWindowRecord(window);
    }
    Create();
    if (inProject) {
      ASSERT_TRUE(OpenProject(window, file.project));
    }
    ASSERT_TRUE(OpenFile(window, U16(file.path)));
    Ctrl(SDLK_G);
    Type("3");
    Press(SDLK_RETURN);
  }
  // Two comment lines typed above the first; the caret stays at the start
  // of what was the first line.
  void TypeTwoLinesAtTheTop() {
    Ctrl(SDLK_HOME);
    Type("' one");
    Press(SDLK_RETURN);
    Type("' two");
    Press(SDLK_RETURN);
  }
  enum Leave { kCloseTheTab, kCloseTheIde, kCloseTheProject };
  enum CaretMove { kStay, kToTheNextLinesEnd, kTypeAtTheNextLinesEnd };
  // The file left, Don't Save answered for its edits, and then shown again:
  // its tab closed and the file opened again, or the IDE closed and started
  // again, or the project closed by Close All, the IDE closed and started
  // again and the project opened.
  void LeaveAndComeBack(Leave leave, const ThreeLines& file) {
    askAnswers = {kIdDontSave};
    switch (leave) {
      case kCloseTheTab:
        Ctrl(SDLK_W);
        ASSERT_EQ(FindOpenBuffer(window, U16(file.path)), nullptr);
        ASSERT_TRUE(OpenFile(window, U16(file.path)));
        break;
      case kCloseTheIde:
        RequestClose();
        Restart();
        break;
      case kCloseTheProject:
        RunCommand(window, kCmdFileCloseAll);
        ASSERT_FALSE(window.ProjectOpen);
        RequestClose();
        Restart();
        ASSERT_TRUE(OpenProject(window, file.project));
        break;
    }
    ASSERT_EQ(GetActivePath(window), U16(file.path));
  }
};

// The session keeps each tab's caret as a place in the file's bytes. A file
// changed by another program before the next start can put that place
// inside a character or between the CR and the LF of a line end; the caret
// was put there as it was, and what the user typed split the character
// (saved as broken bytes) or the line end.
TEST_F(SessionJourney, ACaretKeptInAFileChangedMeanwhileLandsOnACharacterBoundary) {
  const std::string notes = WriteFile("Notes.vexa", "Print \"Caf\xC3\xA9\"\r\nPrint 2\r\n");
  const std::string other = WriteFile("Other.vexa", "A\r\nB\r\n");
  Create();
  ASSERT_TRUE(OpenFile(window, U16(notes)));
  Press(SDLK_END);  // after the closing quote: byte 13
  ASSERT_TRUE(OpenFile(window, U16(other)));
  Press(SDLK_DOWN);
  Press(SDLK_END);  // after B: byte 4
  ASSERT_EQ(CodeView_GetCaretPos(GetActiveEditor(window)), 4);
  Press(SDLK_TAB, SDL_KMOD_LCTRL);
  ASSERT_EQ(GetActivePath(window), U16(notes));
  ASSERT_EQ(CodeView_GetCaretPos(GetActiveEditor(window)), 13);
  RequestClose();

  // Byte 13 is now inside the second é, byte 4 between CR and LF.
  WriteFile("Notes.vexa", "Print \"Caf\xC3\xA9\xC3\xA9\"\r\n");
  WriteFile("Other.vexa", "ABC\r\nD\r\n");
  Restart();
  ASSERT_EQ(window.Docs.Buffers.size(), 2u);
  ASSERT_EQ(GetActivePath(window), U16(notes));
  Type("!");
  Ctrl(SDLK_S);
  EXPECT_EQ(ReadFile(notes), "Print \"Caf\xC3\xA9\xC3\xA9!\"\r\n");
  Press(SDLK_TAB, SDL_KMOD_LCTRL);
  ASSERT_EQ(GetActivePath(window), U16(other));
  Type("!");
  Ctrl(SDLK_S);
  EXPECT_EQ(ReadFile(other), "ABC\r\n!D\r\n");
}

// Several tabs, a split, carets in each, an untitled tab and an edited file
// whose changes the user lets go at the close: the next start has each
// file once in tab order with its caret, the split with pane 1's file in
// front, the edited file as it is on disk and no untitled tab.
TEST_F(SessionJourney, TabsSplitAndCaretsComeBackOnceEachWithoutWhatWasLetGo) {
  const std::string a = WriteFile("Alpha.vexa", "Sub Main()\n  Print 1\nEnd Sub\n");
  const std::string b = WriteFile("Beta.vexa", "Print 2\nPrint 3\n");
  const std::string c = WriteFile("Gamma.vexa", "Print 4\n");
  Create();
  Ctrl(SDLK_N);  // the New picker; Enter takes its empty file
  Press(SDLK_RETURN);
  Type("' a note");
  for (const std::string* f : {&a, &b, &c}) ASSERT_TRUE(OpenFile(window, U16(*f)));
  ASSERT_EQ(window.Docs.Buffers.size(), 4u) << "the untitled tab with text stays";
  Type("zz");
  const SDL_Keymod ctrlShift = SDL_Keymod(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT);
  Press(SDLK_TAB, ctrlShift);
  ASSERT_EQ(GetActivePath(window), U16(b));
  Press(SDLK_TAB, ctrlShift);
  ASSERT_EQ(GetActivePath(window), U16(a));
  Press(SDLK_DOWN);
  Press(SDLK_END);  // Alpha: line 2, after "  Print 1"
  Press(SDLK_BACKSLASH, ctrlShift);  // top and bottom; Beta, shown last before, in pane 2
  ASSERT_EQ(window.Docs.SplitMode, PaneSplit::TopBottom);
  ASSERT_EQ(window.Docs.Pane2Buffer, FindOpenBuffer(window, U16(b)));
  ASSERT_EQ(GetActivePath(window), U16(b));
  Press(SDLK_DOWN);  // Beta: line 2
  askAnswers = {kIdDontSave, kIdDontSave};
  RequestClose();
  ASSERT_EQ(asks.size(), 2u) << "Gamma.vexa and the untitled tab";

  Restart();
  ASSERT_EQ(window.Docs.Buffers.size(), 3u);
  EXPECT_EQ(window.Docs.Buffers[0]->Path, U16(a));
  EXPECT_EQ(window.Docs.Buffers[1]->Path, U16(b));
  EXPECT_EQ(window.Docs.Buffers[2]->Path, U16(c));
  EXPECT_EQ(window.Docs.SplitMode, PaneSplit::TopBottom);
  ASSERT_NE(window.Docs.Pane1Buffer, nullptr);
  EXPECT_EQ(window.Docs.Pane1Buffer->Path, U16(a));
  ASSERT_NE(window.Docs.Pane2Buffer, nullptr);
  EXPECT_EQ(window.Docs.Pane2Buffer->Path, U16(b));
  EXPECT_EQ(GetActivePath(window), U16(a)) << "pane 1 has the focus";
  EXPECT_EQ(CodeView_GetCaretLine(&window.Docs.Buffers[0]->View), 2);
  EXPECT_EQ(CodeView_GetCaretColumn(&window.Docs.Buffers[0]->View), 10);
  EXPECT_EQ(CodeView_GetCaretLine(&window.Docs.Buffers[1]->View), 2);
  EXPECT_EQ(CodeView_GetText(&window.Docs.Buffers[2]->View), u"Print 4\n");
  EXPECT_FALSE(IsBufferModified(*window.Docs.Buffers[2]));
  Type("' x");
  EXPECT_EQ(CodeView_GetLineText(&window.Docs.Buffers[0]->View, 1), u"  Print 1' x") << "the keys go to pane 1";
}

// The session and a reload from disk keep the view's top line as a row of
// the screen, counted among the lines shown: with a block folded above it
// (the folds are not kept) the next start or the reload showed a part of
// the file 200 lines higher, the caret out of sight.
TEST_F(SessionJourney, TheTopLineOfAViewIsALineOfTheFileThroughFolds) {
  WriteFile("config/settings.toml", "[editor]\nfold_margin = true\n");
  const std::string path = Root() + "/Long.vexa";
  Create();
  const int64_t top = FoldTheBlockAboveAndGoDown(path);
  ASSERT_TRUE(ShowsLine(300));
  RequestClose();
  Restart();
  ASSERT_EQ(GetActivePath(window), U16(path));
  EXPECT_EQ(CodeView_GetTopDocLine(GetActiveEditor(window)), top);
  EXPECT_EQ(CodeView_GetCaretLine(GetActiveEditor(window)), 300);
  EXPECT_TRUE(ShowsLine(300));

  // Folded again, then another program adds a line at the end.
  Ctrl(SDLK_W);
  const int64_t again = FoldTheBlockAboveAndGoDown(path);
  const auto stamp = std::filesystem::last_write_time(path);
  const std::string text = ReadFile(path);
  ASSERT_TRUE(WriteAtomic(path, text + "Print 9999\n").Ok());
  std::filesystem::last_write_time(path, stamp + std::chrono::seconds(3));
  CheckFilesOnDisk(window);
  Pump();
  ASSERT_EQ(CodeView_GetLength(GetActiveEditor(window)), static_cast<int64_t>(text.size()) + 11) << "reloaded";
  EXPECT_EQ(CodeView_GetTopDocLine(GetActiveEditor(window)), again);
  EXPECT_TRUE(ShowsLine(300));
}

// A file name on Linux need not be UTF-8 (a Latin-1 name from an old
// archive). The session kept such a name with U+FFFD in place of its
// bytes, so the next start found no such file and opened nothing, and the
// recent-files list named a file that is not there.
TEST_F(SessionJourney, AFileWhoseNameIsNotUtf8ComesBackAtTheNextStart) {
  const std::string plain = WriteFile("Plain.vexa", "Print 1\n");
  const std::string latin = WriteFile("caf\xe9.vexa", "Print \"latin\"\n");
  Create();
  ASSERT_TRUE(OpenFile(window, PathFromNative(plain)));
  ASSERT_TRUE(OpenFile(window, PathFromNative(latin)));
  Press(SDLK_END);
  RequestClose();
  EXPECT_TRUE(IsValidUtf8(ReadFile(ConfigDir() + "/session.toml")));

  Restart();
  ASSERT_EQ(window.Docs.Buffers.size(), 2u);
  EXPECT_EQ(U8(GetActivePath(window)), latin);
  EXPECT_EQ(CodeView_GetText(&GetActiveBuffer(window)->View), u"Print \"latin\"\n");
  EXPECT_EQ(CodeView_GetCaretColumn(&GetActiveBuffer(window)->View), 14);
  ASSERT_GE(RecentCount(window.Docs.RecentFiles), 2);
  EXPECT_EQ(U8(RecentItem(window.Docs.RecentFiles, 0)), latin);
  EXPECT_EQ(U8(RecentItem(window.Docs.RecentFiles, 1)), plain);
  // The keys go to that very file, saved under its own name.
  Type("' x");
  Ctrl(SDLK_S);
  EXPECT_EQ(ReadFile(latin), "Print \"latin\"' x\n");
}

// The same for a project in a folder whose name is not UTF-8: the window's
// session names the project, the project's own session its open files
// (relative to its folder), and the recent-files list the project file.
TEST_F(SessionJourney, AProjectInAFolderWhoseNameIsNotUtf8ReopensWithItsFiles) {
  WriteFile("\xe9t\xe9/main.vexa", "Print 1\n");
  const std::string latin = WriteFile("\xe9t\xe9/caf\xe9.vexa", "Print 2\n");
  const std::string project =
      WriteFile("\xe9t\xe9/project.toml", "[package]\nname = 'p'\n\n[target.app]\nmain = 'main.vexa'\n");
  Create();
  ASSERT_TRUE(OpenProject(window, project));
  ASSERT_TRUE(OpenFile(window, PathFromNative(latin)));
  RequestClose();

  Restart();
  ASSERT_TRUE(window.ProjectOpen);
  EXPECT_EQ(window.CurrentProject.path, project);
  EditBuffer* b = FindOpenBuffer(window, PathFromNative(latin));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(CodeView_GetText(&b->View), u"Print 2\n");
  EXPECT_EQ(GetActiveBuffer(window), b);
  // The file was opened after the project, so it is the newer entry.
  ASSERT_GE(RecentCount(window.Docs.RecentFiles), 2);
  EXPECT_EQ(U8(RecentItem(window.Docs.RecentFiles, 0)), latin);
  EXPECT_EQ(U8(RecentItem(window.Docs.RecentFiles, 1)), project);

  // Closed, the project opens again from the recent-files list.
  ASSERT_TRUE(CloseProject(window));
  ASSERT_FALSE(window.ProjectOpen);
  ASSERT_TRUE(OpenFile(window, RecentItem(window.Docs.RecentFiles, 1)));
  EXPECT_TRUE(window.ProjectOpen);
  EXPECT_NE(FindOpenBuffer(window, PathFromNative(latin)), nullptr);
}

}  // namespace session_journey_test

namespace session_journey_test {

// A project open when the IDE closed, its project.toml then left broken by
// hand (a merge's markers): the next start does not open it, and the status
// line and the Log say why, where the window came up without the project
// and without a word. Mended, the project opens from the recent files.
TEST_F(SessionJourney, AProjectFileBrokenSinceTheLastRunIsNamedAtTheStart) {
  WriteFile("p/main.vexa", "Print 1\n");
  const std::string good = "[package]\nname = 'p'\n\n[target.app]\nmain = 'main.vexa'\n";
  const std::string project = WriteFile("p/project.toml", good);
  Create();
  ASSERT_TRUE(OpenProject(window, project));
  RequestClose();

  WriteFile("p/project.toml", good + "<<<<<<< HEAD\n");
  Restart();
  EXPECT_FALSE(window.ProjectOpen);
  const std::u16string status = window.StatusMessage;
  EXPECT_EQ(status.substr(0, 14), u"project.toml: ") << U8(status);
  EXPECT_NE(status.find(u"line 6"), std::u16string::npos) << "the line of the markers: " << U8(status);
  EXPECT_NE(GetLogText(window.OutputPane.get()).find(status), std::u16string::npos);

  WriteFile("p/project.toml", good);
  ASSERT_GE(RecentCount(window.Docs.RecentFiles), 1);
  EXPECT_EQ(RecentItem(window.Docs.RecentFiles, 0), U16(project));
  ASSERT_TRUE(OpenFile(window, RecentItem(window.Docs.RecentFiles, 0)));
  EXPECT_TRUE(window.ProjectOpen);
}

// A breakpoint set with F9, two lines typed above it, and the file left:
// by the IDE's close, by closing its tab or its project. Saved, the breakpoint comes
// back on its statement where the file now has it; with the typing let go,
// on that statement where the file still has it, not two lines below.
TEST_F(SessionJourney, ABreakpointComesBackOnItsStatementWhetherTheLinesAboveWereSavedOrLetGo) {
  const struct {
    const char* how;
    bool save;
    Leave leave;
    bool project;  // the file is opened in a project, whose own session keeps it
    bool utf16;    // the file is saved in UTF-16
    int32_t line;  // 0-based, where the breakpoint comes back
  } cases[] = {
      {"saved, then the IDE closed", true, kCloseTheIde, false, false, 4},
      {"let go at the IDE's close", false, kCloseTheIde, false, false, 2},
      {"let go at the tab's close", false, kCloseTheTab, false, false, 2},
      {"let go at the IDE's close, in a project", false, kCloseTheIde, true, false, 2},
      {"let go as the project closes", false, kCloseTheProject, true, false, 2},
      {"let go at the tab's close, a file in UTF-16", false, kCloseTheTab, false, true, 2},
  };
  int folder = 0;  // a folder of its own for each case: a project keeps a session of its own
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    const ThreeLines file = WriteThreeLines("P" + std::to_string(++folder), "Bp", c.utf16);
    ASSERT_NO_FATAL_FAILURE(StartOnTheThirdLine(file, c.project));
    Press(SDLK_F9);
    TypeTwoLinesAtTheTop();
    ASSERT_EQ(CodeView_GetBreakpointLines(GetActiveEditor(window)), (std::vector<int32_t>{4}));
    if (c.save) Ctrl(SDLK_S);
    ASSERT_NO_FATAL_FAILURE(LeaveAndComeBack(c.leave, file));
    EXPECT_EQ(window.ProjectOpen, c.project);
    CodeView* v = GetActiveEditor(window);
    EXPECT_EQ(CodeView_GetBreakpointLines(v), (std::vector<int32_t>{c.line}));
    EXPECT_EQ(CodeView_GetLineText(v, c.line), u"Print n");
    const std::vector<BreakpointRow>& rows = window.OutputPane->Debug.Breakpoints;
    EXPECT_EQ(rows.size(), 1u);
    if (!rows.empty()) {
      EXPECT_EQ(rows[0].Text, u"Print n");
    }
  }
}

// Bookmarks set with Ctrl+F2 on a statement and on a line typed above it,
// and the file left. Saved, both come back where the file now has those
// lines; with the typing let go, the statement's comes back on that
// statement where the file still has it, and the typed line's is gone (not
// left on a line below, or past the end of the file). A closed tab takes its
// bookmarks with it: the file opened again in the same run has none.
TEST_F(SessionJourney, BookmarksComeBackOnTheirLinesWhetherTheLinesAboveWereSavedOrLetGo) {
  const struct {
    const char* how;
    bool save;
    Leave leave;
    bool project;  // the file is opened in a project, whose own session keeps it
    bool utf16;    // the file is saved in UTF-16
    std::vector<int32_t> lines;      // 0-based, the bookmarks that come back
    std::vector<std::u16string> texts;  // what those lines read
    CaretMove move;                     // where the caret goes once the bookmarks are set
    int64_t caretLine, caretColumn;     // 1-based, where the caret comes back
  } cases[] = {
      {"saved, then the IDE closed", true, kCloseTheIde, false, false, {1, 4}, {u"' two", u"Print n"}, kStay, 2, 1},
      {"let go at the IDE's close", false, kCloseTheIde, false, false, {2}, {u"Print n"}, kStay, 1, 1},
      {"let go at the IDE's close, in a project", false, kCloseTheIde, true, false, {2}, {u"Print n"}, kStay, 1, 1},
      {"let go as the project closes", false, kCloseTheProject, true, false, {2}, {u"Print n"}, kStay, 1, 1},
      {"let go at the IDE's close, a file in UTF-16", false, kCloseTheIde, false, true, {2}, {u"Print n"}, kStay, 1, 1},
      {"let go at the tab's close, the file opened again", false, kCloseTheTab, false, false, {}, {}, kStay, 1, 1},
      // The caret's column stays on a line that reads as the file has it,
      // and goes to the start of one typed over.
      {"let go at the IDE's close, the caret at a line's end", false, kCloseTheIde, false, false, {2}, {u"Print n"},
       kToTheNextLinesEnd, 1, 21},
      {"let go as the project closes, the caret at a line's end, in UTF-16", false, kCloseTheProject, true, true, {2},
       {u"Print n"}, kToTheNextLinesEnd, 1, 21},
      {"let go at the IDE's close, the caret on a line typed over", false, kCloseTheIde, false, false, {2},
       {u"Print n"}, kTypeAtTheNextLinesEnd, 1, 1},
  };
  int folder = 0;  // a folder of its own for each case: a project keeps a session of its own
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    const ThreeLines file = WriteThreeLines("B" + std::to_string(++folder), "Marks", c.utf16);
    ASSERT_NO_FATAL_FAILURE(StartOnTheThirdLine(file, c.project));
    Ctrl(SDLK_F2);
    TypeTwoLinesAtTheTop();
    Press(SDLK_UP);
    Ctrl(SDLK_F2);
    ASSERT_EQ(CodeView_GetBookmarkLines(GetActiveEditor(window)), (std::vector<int32_t>{1, 4}));
    if (c.move != kStay) {
      Press(SDLK_DOWN);
      Press(SDLK_END);  // after "Dim n As Integer = 1"
      if (c.move == kTypeAtTheNextLinesEnd) Type("0");
    }
    if (c.save) Ctrl(SDLK_S);
    ASSERT_NO_FATAL_FAILURE(LeaveAndComeBack(c.leave, file));
    EXPECT_EQ(window.ProjectOpen, c.project);
    CodeView* v = GetActiveEditor(window);
    EXPECT_EQ(CodeView_GetLineCount(v), c.save ? 6 : 4) << "the file as saved";
    EXPECT_EQ(CodeView_GetCaretLine(v), c.caretLine);
    EXPECT_EQ(CodeView_GetCaretColumn(v), c.caretColumn);
    EXPECT_EQ(CodeView_GetBookmarkLines(v), c.lines);
    for (size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(CodeView_GetLineText(v, c.lines[i]), c.texts[i]);
    // F2 from the top goes to each in turn and round to the first again.
    Ctrl(SDLK_HOME);
    for (size_t i = 0; i <= c.lines.size() && !c.lines.empty(); ++i) {
      Press(SDLK_F2);
      EXPECT_EQ(CodeView_GetCaretLine(v) - 1, c.lines[i % c.lines.size()]);
    }
  }
}

// A long file scrolled down with two lines typed at its top, and the file
// left with the typing let go: the view comes back showing the same
// statements, and the caret on the same statement at the same column, as
// the file has them, not two lines further down.
TEST_F(SessionJourney, TheViewAndTheCaretComeBackOnTheSameStatementsWhenTheTypingIsLetGo) {
  const struct {
    const char* how;
    Leave leave;
    bool project;
  } cases[] = {
      {"at the IDE's close", kCloseTheIde, false},
      {"at the IDE's close, in a project", kCloseTheIde, true},
      {"as the project closes", kCloseTheProject, true},
  };
  int folder = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    std::string text;
    for (int i = 1; i <= 150; ++i) text += "Print " + std::to_string(i) + "\n";
    const std::string dir = "V" + std::to_string(++folder);
    const ThreeLines file{WriteFile(dir + "/Long.vexa", text),
                          WriteFile(dir + "/project.toml", "[package]\nname = 'P'\n\n[target.t]\nmain = 'Long.vexa'\n")};
    ASSERT_NO_FATAL_FAILURE(StartOnTheThirdLine(file, c.project));
    TypeTwoLinesAtTheTop();
    Ctrl(SDLK_G);
    Type("100");
    Press(SDLK_RETURN);
    Press(SDLK_END);  // after "Print 98"
    CodeView* before = GetActiveEditor(window);
    ASSERT_EQ(CodeView_GetLineText(before, 99), u"Print 98");
    const int64_t top = CodeView_GetTopDocLine(before);
    ASSERT_GT(top, 2) << "the view is scrolled";
    const std::u16string topText = CodeView_GetLineText(before, top);
    ASSERT_NO_FATAL_FAILURE(LeaveAndComeBack(c.leave, file));
    CodeView* v = GetActiveEditor(window);
    EXPECT_EQ(CodeView_GetTopDocLine(v), top - 2);
    EXPECT_EQ(CodeView_GetLineText(v, CodeView_GetTopDocLine(v)), topText);
    EXPECT_EQ(CodeView_GetCaretLine(v), 98);
    EXPECT_EQ(CodeView_GetCaretColumn(v), 9);
  }
}

}  // namespace session_journey_test
