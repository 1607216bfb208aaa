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

}  // namespace session_journey_test
