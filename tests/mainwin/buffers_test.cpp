// Buffers through the real main window in the offscreen driver: opening,
// typing, undoing and saving with the bytes on disk checked, the close
// question, split panes, renaming, duplicating, encodings and files that
// other programs change. The window's hooks answer every question.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "base/text.h"
#include "core/docio/docio.h"
#include "documents/documents.h"
#include "documents/preload.h"
#include "mainwin/buffer_save.h"
#include "mainwin/buffers.h"
#include "mainwin/build_cmds.h"
#include "mainwin/commands.h"
#include "mainwin/entry.h"
#include "mainwin/layout.h"
#include "panels/debug_panel.h"
#include "panels/explorer.h"
#include "panels/output_pane.h"
#include "mainwin/status.h"
#include "platform/fs.h"
#include "platform/path.h"
#include "tests/mainwin/mw_fixture.h"
#include "tests/support/as_user.h"
#include "tests/support/fifo_rescuer.h"
#include "tests/support/test_mount.h"
#include "vxControls/vxTabBar/vxTabBar.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"

namespace buffers_test {

namespace fs = std::filesystem;
using namespace vx;

class Buffers : public mwtest::MainWindowTest {
 protected:
  std::u16string File(const std::string& name, const std::string& bytes) { return U16(WriteFile(name, bytes)); }
  EditBuffer* Active() { return GetActiveBuffer(window); }
  std::u16string Text(EditBuffer* b) { return GetBufferText(*b); }
  // Another program writes the file: new bytes and a later time.
  void Rewrite(const std::u16string& path, const std::string& bytes) {
    const auto before = fs::last_write_time(U8(path));
    std::ofstream(U8(path), std::ios::binary | std::ios::trunc) << bytes;
    fs::last_write_time(U8(path), before + std::chrono::seconds(3));
  }
  // Writes the file and puts its time back: two writes of one size within
  // a coarse file system's time step (a second on some) leave it so.
  void RewriteKeepingStamp(const std::u16string& path, const std::string& bytes) {
    const auto before = fs::last_write_time(U8(path));
    std::ofstream(U8(path), std::ios::binary | std::ios::trunc) << bytes;
    fs::last_write_time(U8(path), before);
  }
  // XDG_CACHE_HOME set to `dir` until the end of the test.
  struct CacheHome {
    explicit CacheHome(const std::string& dir) {
      if (const char* was = std::getenv("XDG_CACHE_HOME")) had = true, value = was;
      setenv("XDG_CACHE_HOME", dir.c_str(), 1);
    }
    ~CacheHome() { had ? (void)setenv("XDG_CACHE_HOME", value.c_str(), 1) : (void)unsetenv("XDG_CACHE_HOME"); }
    bool had = false;
    std::string value;
  };
};

TEST_F(Buffers, OpenTypeUndoAndSaveKeepEncodingAndLineEnds) {
  Create();
  ASSERT_EQ(window.Docs.Buffers.size(), 1u);
  ASSERT_EQ(window.Docs.BlankStartBuffer, window.Docs.Pane1Buffer);
  const std::u16string path = File("a.vexa", "\xEF\xBB\xBFsub main\r\nend sub\r\n");
  ASSERT_TRUE(OpenDocument(window, path));
  ASSERT_EQ(window.Docs.Buffers.size(), 1u) << "the untouched start buffer gives way";
  EXPECT_EQ(window.Docs.BlankStartBuffer, nullptr);
  EditBuffer* b = Active();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->Path, path);
  EXPECT_EQ(b->Encoding, 2);
  EXPECT_EQ(b->LineEnding, 0);
  EXPECT_EQ(window.Docs.RecentFiles.paths.front(), path);

  Type("x");
  EXPECT_EQ(Text(b), u"xsub main\r\nend sub\r\n");
  EXPECT_TRUE(IsBufferModified(*b));
  RunCommand(window, kCmdUndo);
  EXPECT_EQ(Text(b), u"sub main\r\nend sub\r\n");
  EXPECT_FALSE(IsBufferModified(*b));
  Type("y");
  ASSERT_TRUE(SaveBuffer(window, b, false));
  EXPECT_EQ(ReadFile(U8(path)), "\xEF\xBB\xBFysub main\r\nend sub\r\n");
  EXPECT_FALSE(IsBufferModified(*b));
  EXPECT_TRUE(fileDialogs.empty());

  // The same file under another spelling of its path is the open buffer.
  const std::u16string other = U16(Root() + "/./sub/../a.vexa");
  fs::create_directories(Root() + "/sub");
  ASSERT_TRUE(OpenDocument(window, other));
  EXPECT_EQ(window.Docs.Buffers.size(), 1u);
}

TEST_F(Buffers, PathsDifferingInLetterCaseAreDifferentFiles) {
  Create();
  const std::u16string lower = File("a.vexa", "lower");
  const std::u16string upper = File("A.vexa", "upper");
  ASSERT_TRUE(OpenDocument(window, lower));
  ASSERT_TRUE(OpenDocument(window, upper));
  ASSERT_EQ(window.Docs.Buffers.size(), 2u);
  EXPECT_EQ(FindOpenBuffer(window, lower), window.Docs.Buffers[0]);
  EXPECT_EQ(FindOpenBuffer(window, upper), window.Docs.Buffers[1]);
  EXPECT_EQ(Text(window.Docs.Buffers[1]), u"upper");
}

// A name on Linux is bytes, and an old archive's Latin-1 name is no UTF-8:
// such a file opens from the command line and from the Explorer, and a save
// writes it under its own name, not a second file under a mangled one.
TEST_F(Buffers, AFileWhoseNameIsNotUtf8OpensAndSavesUnderItsOwnName) {
  Create();
  const std::string name = "caf\xE9.vexa";
  const std::string onDisk = WriteFile("latin/" + name, "print 1\n");
  std::vector<std::u16string> skipped;
  const std::vector<std::u16string> files = CommandLineFiles({"vxedit", name}, Root() + "/latin", &skipped);
  EXPECT_TRUE(skipped.empty());
  ASSERT_EQ(files.size(), 1u);
  ASSERT_TRUE(OpenDocument(window, files[0]));
  EditBuffer* b = Active();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(Text(b), u"print 1\n");
  Type("x");
  ASSERT_TRUE(SaveBuffer(window, b, false));
  EXPECT_EQ(ReadFile(onDisk), "xprint 1\n");
  EXPECT_FALSE(IsBufferModified(*b));
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(Root() + "/latin")) names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{name});

  // The Explorer lists it under a path that is the open buffer's.
  std::vector<ExplorerEntry> entries;
  ScanProjectFolder(U16(Root() + "/latin"), 0, true, entries);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(U8(entries[0].Path), onDisk);
  EXPECT_EQ(FindOpenBuffer(window, entries[0].Path), b);
}

// A UTF-16 file whose length is odd ends in half a character that the
// text cannot hold. Ctrl+S of it, opened from the command line's preload
// or later, asks before that byte goes; Cancel (Escape's answer) leaves
// the file as it was, OK writes the text, and the next save asks no more.
TEST_F(Buffers, SavingAUtf16FileOfAnOddLengthAsksBeforeItsLastByteGoes) {
  const std::string odd("\xFF\xFE" "a\0b", 5);
  const std::u16string early = File("early.txt", odd);
  const std::u16string later = File("later.txt", odd);
  DocumentPreload preload;
  StartPreload(preload, {early});
  Create();
  window.Docs.Preload = &preload;
  ASSERT_TRUE(OpenFile(window, early));
  window.Docs.Preload = nullptr;
  FinishPreload(preload);
  ASSERT_TRUE(OpenFile(window, later));
  for (const std::u16string& path : {early, later}) {
    SCOPED_TRACE(U8(path));
    EditBuffer* b = FindOpenBuffer(window, path);
    ASSERT_NE(b, nullptr);
    ShowBuffer(window, b);
    EXPECT_EQ(Text(b), u"a");
    EXPECT_EQ(b->Encoding, kEncodingUtf16Bom);
    Type("z");
    asks.clear();
    Ctrl(SDLK_S);
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_EQ(asks[0].text, FileNameOf(path) + u" ends in half a UTF-16 character; saving it leaves that last byte "
                                                u"out. Save anyway?");
    EXPECT_EQ(ReadFile(U8(path)), odd) << "Cancel writes nothing";
    EXPECT_TRUE(IsBufferModified(*b));
    askAnswers.push_back(kIdOk);
    Ctrl(SDLK_S);
    EXPECT_EQ(asks.size(), 2u);
    EXPECT_EQ(ReadFile(U8(path)), std::string("\xFF\xFE" "z\0a\0", 6));
    EXPECT_FALSE(IsBufferModified(*b));
    Type("y");
    Ctrl(SDLK_S);
    EXPECT_EQ(asks.size(), 2u) << "the file holds no stray byte now";
    EXPECT_EQ(ReadFile(U8(path)), std::string("\xFF\xFE" "z\0y\0a\0", 8));
  }
}

// A marked UTF-8 file with a byte another program wrote in ANSI, and a
// UTF-16 file holding half a surrogate pair, show U+FFFD there, which a
// save writes over the file's own bytes. Ctrl+S asks first, whether the
// file was read at the start or opened later; Cancel leaves the file as it
// was, OK writes the text, and the next save asks no more.
TEST_F(Buffers, SavingAFileWhoseBytesWereReadAsReplacementsAsksFirst) {
  struct {
    std::string name;
    std::string bytes;
    std::u16string text;
    std::u16string question;
    std::string saved;  // after "z" is typed at the start
  } cases[] = {
      {"mark.vexa", "\xEF\xBB\xBFprint \"caf\xE9\"\n", u"print \"caf\uFFFD\"\n",
       u"mark.vexa holds bytes that are not UTF-8 (BOM) text; saving it writes U+FFFD in their place. Save anyway?",
       "\xEF\xBB\xBFzprint \"caf\xEF\xBF\xBD\"\n"},
      {"half.txt", std::string("\xFF\xFE" "a\0\x3D\xD8" "b\0", 8), u"a\uFFFDb",
       u"half.txt holds bytes that are not UTF-16 (BOM) text; saving it writes U+FFFD in their place. Save anyway?",
       std::string("\xFF\xFE" "z\0a\0\xFD\xFF" "b\0", 10)},
  };
  std::vector<std::u16string> early;
  for (const auto& c : cases) early.push_back(File("early-" + c.name, c.bytes));
  DocumentPreload preload;
  StartPreload(preload, early);
  Create();
  window.Docs.Preload = &preload;
  for (const std::u16string& path : early) ASSERT_TRUE(OpenFile(window, path));
  window.Docs.Preload = nullptr;
  FinishPreload(preload);
  for (const auto& c : cases) {
    for (const std::string prefix : {"early-", "later-"}) {
      SCOPED_TRACE(prefix + c.name);
      const std::u16string path = prefix == "early-" ? U16(Root() + "/early-" + c.name) : File("later-" + c.name, c.bytes);
      if (prefix == "later-") {
        ASSERT_TRUE(OpenFile(window, path));
      }
      EditBuffer* b = FindOpenBuffer(window, path);
      ASSERT_NE(b, nullptr);
      ShowBuffer(window, b);
      EXPECT_EQ(Text(b), c.text);
      CodeView_GotoPos(&b->View, 0);
      Type("z");
      asks.clear();
      Ctrl(SDLK_S);
      ASSERT_EQ(asks.size(), 1u);
      EXPECT_EQ(asks[0].text, U16(prefix) + c.question);
      EXPECT_EQ(ReadFile(U8(path)), c.bytes) << "Cancel writes nothing";
      EXPECT_TRUE(IsBufferModified(*b));
      askAnswers.push_back(kIdOk);
      Ctrl(SDLK_S);
      EXPECT_EQ(asks.size(), 2u);
      EXPECT_EQ(ReadFile(U8(path)), c.saved);
      EXPECT_FALSE(IsBufferModified(*b));
      Type("y");
      Ctrl(SDLK_S);
      EXPECT_EQ(asks.size(), 2u) << "the file holds what the text says now";
    }
  }
}

// A file closed and opened again in the same run keeps its breakpoints,
// in the editor and in the debugger's list; one that is shorter now keeps
// those on the lines it still has.
TEST_F(Buffers, BreakpointsOfAClosedFileComeBackWhenItIsOpenedAgain) {
  Create();
  const std::u16string path = File("bp.vexa", "dim a as long\na = 1\nprint a\n");
  ASSERT_TRUE(OpenDocument(window, path));
  ToggleBreakpoint(window, Active(), 1);
  ToggleBreakpoint(window, Active(), 2);
  ASSERT_EQ(CodeView_GetBreakpointLines(&Active()->View), (std::vector<int32_t>{1, 2}));
  ASSERT_TRUE(CloseBuffer(window, Active()));
  EXPECT_EQ(FindOpenBuffer(window, path), nullptr);
  EXPECT_TRUE(window.OutputPane->Debug.Breakpoints.empty());
  ASSERT_TRUE(OpenDocument(window, path));
  EXPECT_EQ(CodeView_GetBreakpointLines(&Active()->View), (std::vector<int32_t>{1, 2}));
  ASSERT_EQ(window.OutputPane->Debug.Breakpoints.size(), 2u);
  EXPECT_EQ(window.OutputPane->Debug.Breakpoints[1].Text, u"print a");
  // Closed again, shortened by another program, opened again.
  ASSERT_TRUE(CloseBuffer(window, Active()));
  Rewrite(path, "dim a as long\na = 1");
  ASSERT_TRUE(OpenDocument(window, path));
  EXPECT_EQ(CodeView_GetBreakpointLines(&Active()->View), (std::vector<int32_t>{1}));
}

// Delete All Breakpoints (Ctrl+Shift+F9) deletes those of a file closed
// earlier too: opened again, it has none, where they once came back.
TEST_F(Buffers, DeleteAllBreakpointsAlsoDeletesThoseOfAClosedFile) {
  Create();
  const std::u16string closed = File("gone.vexa", "dim a as long\na = 1\n");
  const std::u16string open = File("kept.vexa", "dim b as long\nb = 2\n");
  ASSERT_TRUE(OpenDocument(window, closed));
  ToggleBreakpoint(window, Active(), 1);
  ASSERT_TRUE(CloseBuffer(window, Active()));
  ASSERT_TRUE(OpenDocument(window, open));
  ToggleBreakpoint(window, Active(), 1);
  Press(SDLK_F9, static_cast<SDL_Keymod>(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT));
  ASSERT_TRUE(CodeView_GetBreakpointLines(&Active()->View).empty()) << "the open file's went";
  ASSERT_TRUE(OpenDocument(window, closed));
  EXPECT_TRUE(CodeView_GetBreakpointLines(&Active()->View).empty());
  EXPECT_TRUE(window.OutputPane->Debug.Breakpoints.empty());
}

// F9 as the user presses it: a breakpoint in a vexa source, none in a file
// no program runs (a text or settings file), where it could never be
// reached; the Del key in the Breakpoints list takes the chosen one away,
// from the list and from the editor's margin.
TEST_F(Buffers, F9MarksOnlySourcesAndDelInTheListRemovesTheChosenBreakpoint) {
  Create();
  const std::u16string notes = File("notes.txt", "first\nsecond\n");
  const std::u16string settings = File("app.toml", "[a]\nb = 1\n");
  for (const std::u16string& path : {notes, settings}) {
    ASSERT_TRUE(OpenDocument(window, path));
    CodeView_GotoLine(&Active()->View, 1, 0, 0);
    Press(SDLK_F9);
    EXPECT_TRUE(CodeView_GetBreakpointLines(&Active()->View).empty()) << U8(path);
    EXPECT_EQ(window.StatusMessage, FileNameOf(path) + u": breakpoints go only in vexa source files");
  }
  const std::u16string source = File("bp.vexa", "dim a as long\na = 1\nprint a\n");
  ASSERT_TRUE(OpenDocument(window, source));
  EditBuffer* b = Active();
  for (int64_t line : {1, 2}) {
    CodeView_GotoLine(&b->View, line, 0, 0);
    Press(SDLK_F9);
  }
  ASSERT_EQ(CodeView_GetBreakpointLines(&b->View), (std::vector<int32_t>{1, 2}));
  ShowDebugTab(window);
  DebugPanel* panel = &window.OutputPane->Debug;
  SelectDebugRightTab(panel, 4);
  Pump();
  VX_WIDGET* list = panel->Lists[kDebugListBreakpoints];
  ASSERT_EQ(vxListTree_GetCount(list), 2);
  vxHost_SetFocus(Host(), vxListTree_GetRowsWidget(list));
  Press(SDLK_HOME);  // the first row
  Press(SDLK_DOWN);  // the second: "print a"
  ASSERT_EQ(vxListTree_GetCurSel(list), 1);
  Press(SDLK_DELETE, SDL_KMOD_LCTRL);  // not the plain key: nothing
  EXPECT_EQ(CodeView_GetBreakpointLines(&b->View), (std::vector<int32_t>{1, 2}));
  Press(SDLK_DELETE);
  EXPECT_EQ(CodeView_GetBreakpointLines(&b->View), (std::vector<int32_t>{1}));
  ASSERT_EQ(panel->Breakpoints.size(), 1u);
  EXPECT_EQ(panel->Breakpoints[0].Text, u"a = 1");
  EXPECT_EQ(vxListTree_GetCount(list), 1);
  Press(SDLK_DELETE);  // the last row became current
  EXPECT_TRUE(CodeView_GetBreakpointLines(&b->View).empty());
  EXPECT_EQ(vxListTree_GetCount(list), 0);
  Press(SDLK_DELETE);  // an empty list: nothing to remove
  EXPECT_EQ(vxListTree_GetCount(list), 0);
}

TEST_F(Buffers, AFileThatCannotBeReadOpensNothing) {
  Create();
  EXPECT_FALSE(OpenDocument(window, U16(Root() + "/missing.vexa")));
  EXPECT_EQ(window.Docs.Buffers.size(), 1u);
  EXPECT_EQ(window.StatusMessage, u"missing.vexa: no such file or directory");
  NewFile(window);
  EXPECT_EQ(GetBufferName(*Active()), u"untitled1") << "the blank buffer is taken over";
  NewFile(window);
  EXPECT_EQ(GetBufferName(*Active()), u"untitled2") << "a failed open used up no number";
}

// Names that are no file to edit: a folder, and a FIFO that no program
// writes. Opened with Ctrl+O or named at start, each is refused at once with
// the reason, and nothing opens; the FIFO is never waited on. A watcher
// plays the writer: it comes only to rescue a reader still waiting.
TEST_F(Buffers, AFolderOrAFifoIsRefusedWithoutWaiting) {
  struct Case {
    const char* name;
    bool fifo;
    const char16_t* status;
  };
  const Case cases[] = {{"d.vexa", false, u"d.vexa: is a directory"},
                        {"pipe.vexa", true, u"pipe.vexa: not a regular file"},
                        {"project.toml", true, u"project.toml: not a regular file"}};
  Create();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Root() + "/" + c.name;
    if (c.fifo) ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    else ASSERT_TRUE(CreateDirAll(path).Ok());
    testsupport::FifoRescuer writer(c.fifo ? path : std::string());
    fileAnswers = {U16(path)};
    Ctrl(SDLK_O);
    EXPECT_EQ(fileDialogs.size(), 1u);
    EXPECT_EQ(window.StatusMessage, c.status);
    EXPECT_EQ(window.Docs.Buffers.size(), 1u);
    EXPECT_EQ(FindOpenBuffer(window, U16(path)), nullptr);

    DocumentPreload preload;
    StartPreload(preload, {U16(path)});
    window.Docs.Preload = &preload;
    EXPECT_FALSE(OpenFile(window, U16(path)));
    window.Docs.Preload = nullptr;
    FinishPreload(preload);
    EXPECT_EQ(window.StatusMessage, c.status);
    EXPECT_EQ(window.Docs.Buffers.size(), 1u);
    EXPECT_FALSE(writer.Stop()) << "the FIFO was opened to be read";
    fileDialogs.clear();
  }
}

// The files named at start are read while the window is built and opened
// from what was read: each arrives whole in its own tab with its encoding
// and line ends, on the recent list, unmodified with nothing to undo, and
// the first typed key is one undo step. A named file that went away before
// it could be read reports as it does when opened later, and one named
// twice opens once.
TEST_F(Buffers, FilesReadAtStartOpenWholeWithEncodingAndEmptyHistory) {
  std::string big = "\xEF\xBB\xBF";
  for (int i = 0; i < 20000; ++i) big += "dim v" + std::to_string(i) + " as integer\r\n";
  const std::u16string first = File("big.vexa", big);
  const std::u16string second = File("notes.txt", "caf\xE9\n");
  const std::u16string gone = File("gone.vexa", "x\n");
  fs::remove(U8(gone));
  DocumentPreload preload;
  StartPreload(preload, {first, second, gone, first});
  Create();
  window.Docs.Preload = &preload;
  ASSERT_TRUE(OpenFile(window, first));
  ASSERT_TRUE(OpenFile(window, second));
  EXPECT_TRUE(OpenFile(window, first));
  EXPECT_FALSE(OpenFile(window, gone));
  window.Docs.Preload = nullptr;
  FinishPreload(preload);

  EXPECT_EQ(window.StatusMessage, u"gone.vexa: no such file or directory");
  ASSERT_EQ(window.Docs.Buffers.size(), 2u) << "the untouched start buffer gave way";
  EditBuffer* b = window.Docs.Buffers[0];
  EXPECT_EQ(b->Path, first);
  EXPECT_EQ(U8(Text(b)), big.substr(3));
  EXPECT_EQ(CodeView_GetLineCount(&b->View), 20001);
  EXPECT_EQ(b->Encoding, kEncodingUtf8Bom);
  EXPECT_EQ(b->LineEnding, kEolCrLf);
  EXPECT_FALSE(IsBufferModified(*b));
  EXPECT_FALSE(CodeView_CanUndo(&b->View));
  EditBuffer* t = window.Docs.Buffers[1];
  EXPECT_EQ(Text(t), u"caf\u00E9\n");
  EXPECT_EQ(t->Encoding, kEncodingAnsi);
  EXPECT_EQ(window.Docs.RecentFiles.paths.front(), second);
  EXPECT_EQ(window.Docs.RecentFiles.paths[1], first);

  ShowBuffer(window, b);
  Type("x");
  EXPECT_TRUE(IsBufferModified(*b));
  RunCommand(window, kCmdUndo);
  EXPECT_EQ(U8(Text(b)), big.substr(3));
  EXPECT_FALSE(IsBufferModified(*b));
  EXPECT_FALSE(CodeView_CanUndo(&b->View));
}

TEST_F(Buffers, NewFilesTakeTheirEncodingAndLineEndsFromTheSettings) {
  Create();
  window.Config.Settings.new_eol = 1;  // CRLF
  window.Config.Settings.new_encoding = 3;
  NewBufferWithText(window, u"sub main\nend sub\n");
  EditBuffer* b = Active();
  EXPECT_EQ(window.Docs.BlankStartBuffer, nullptr) << "the start page gives way";
  // The blank start buffer was made before the settings changed: LF.
  EXPECT_EQ(Text(b), u"sub main\nend sub\n");
  EXPECT_EQ(b->LineEnding, 2);
  NewBufferWithText(window, u"x\ny");
  EditBuffer* fresh = Active();
  ASSERT_NE(fresh, b);
  EXPECT_EQ(fresh->Encoding, 3);
  EXPECT_EQ(fresh->LineEnding, 0);
  EXPECT_EQ(Text(fresh), u"x\r\ny");
  EXPECT_EQ(GetBufferName(*fresh), u"untitled2");
  window.Config.Settings.new_eol = 0;  // native: LF here
  NewFile(window);
  EXPECT_EQ(Active()->LineEnding, 2);
}

TEST_F(Buffers, SavingAnUntitledBufferAsksForAPath) {
  Create();
  NewFile(window);
  Type("hello");
  EditBuffer* b = Active();
  const std::u16string target = U16(Root() + "/d.vexa");
  fileAnswers.push_back(target);
  ASSERT_TRUE(SaveBuffer(window, b, false));
  ASSERT_EQ(fileDialogs.size(), 1u);
  EXPECT_EQ(fileDialogs[0].kind, kFileDialogSave);
  EXPECT_EQ(fileDialogs[0].initialPath, u"untitled1");
  EXPECT_EQ(ReadFile(U8(target)), "hello");
  EXPECT_EQ(GetBufferName(*b), u"d.vexa");
  EXPECT_EQ(window.Docs.RecentFiles.paths.front(), target);

  Type("!");
  EXPECT_FALSE(SaveBuffer(window, b, true)) << "a cancelled save-as dialog";
  EXPECT_TRUE(IsBufferModified(*b));
  EXPECT_EQ(ReadFile(U8(target)), "hello");
}

// The name typed in the save dialog, and where the text lands.
TEST_F(Buffers, AnUntitledBufferSavedUnderABareNameIsAVexaSource) {
  Create();
  WriteFile("kept", "old");
  struct Case {
    const char* typed;
    const char* written;
  };
  const Case cases[] = {
      {"grades", "grades.vexa"},  // the name as a user types it
      {"notes.txt", "notes.txt"},
      {"kept", "kept"},  // a file of that name is there: the user chose it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    NewFile(window);
    Type("print 1");
    EditBuffer* b = Active();
    fileAnswers.push_back(U16(Root() + "/" + c.typed));
    ASSERT_TRUE(SaveBuffer(window, b, false));
    EXPECT_EQ(b->Path, U16(Root() + "/" + c.written));
    EXPECT_EQ(ReadFile(Root() + "/" + c.written), "print 1");
  }
  EXPECT_FALSE(PathExists(Root() + "/grades"));

  // A file that has a name keeps whatever name Save As is given.
  EditBuffer* named = Active();
  fileAnswers.push_back(U16(Root() + "/bare"));
  ASSERT_TRUE(SaveBuffer(window, named, true));
  EXPECT_EQ(named->Path, U16(Root() + "/bare"));
}

TEST_F(Buffers, ClosingAModifiedBufferAsks) {
  struct Case {
    const char* name;
    std::vector<int32_t> answers;
    bool untitled;
    bool closed;
    std::string onDisk;
  } cases[] = {
      {"cancel keeps it", {kIdCancel}, false, false, "old"},
      {"don't save closes it and leaves the file", {kIdDontSave}, false, true, "old"},
      {"save writes and closes", {kIdSave}, false, true, "newold"},
      {"save on an untitled buffer with the dialog cancelled keeps it", {kIdSave}, true, false, ""},
  };
  Create();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::u16string path = File("c" + std::to_string(n++) + ".txt", "old");
    if (c.untitled) NewFile(window);
    else ASSERT_TRUE(OpenDocument(window, path));
    EditBuffer* b = Active();
    Type("new");
    asks.clear();
    for (int32_t a : c.answers) askAnswers.push_back(a);
    const size_t before = window.Docs.Buffers.size();
    EXPECT_EQ(CloseBuffer(window, b), c.closed);
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_EQ(asks[0].buttons, kAskSaveDontSaveCancel);
    EXPECT_NE(asks[0].text.find(u": save the changes?"), std::u16string::npos);
    EXPECT_EQ(BufferIndex(window, b) >= 0, !c.closed);
    if (!c.closed) {
      EXPECT_EQ(window.Docs.Buffers.size(), before);
    }
    if (!c.untitled) {
      EXPECT_EQ(ReadFile(U8(path)), c.onDisk);
    }
    if (!c.closed) {
      askAnswers.push_back(kIdDontSave);
      ASSERT_TRUE(CloseBuffer(window, b));
    }
  }
  // Closing the last buffer brings back a blank start buffer.
  ASSERT_EQ(window.Docs.Buffers.size(), 1u);
  EXPECT_EQ(window.Docs.BlankStartBuffer, window.Docs.Pane1Buffer);
  EXPECT_TRUE(CloseAllBuffers(window));
  EXPECT_EQ(window.Docs.Buffers.size(), 1u);
}

TEST_F(Buffers, CloseAllAsksAboutBuffersBehindTheBlankStartBuffer) {
  Create();
  // A buffer opened quietly stands after the blank start buffer in the list.
  EditBuffer* quiet = NewUntitledBuffer(window);
  ASSERT_NE(quiet, nullptr);
  CodeView_ReplaceAllText(&quiet->View, u"unsaved");
  std::swap(window.Docs.Buffers[0], window.Docs.Buffers[1]);  // and also before it
  askAnswers.push_back(kIdCancel);
  EXPECT_FALSE(CloseAllBuffers(window));
  EXPECT_EQ(asks.size(), 1u);
  EXPECT_GE(BufferIndex(window, quiet), 0);
  askAnswers.push_back(kIdDontSave);
  EXPECT_TRUE(CloseAllBuffers(window));
  EXPECT_LT(BufferIndex(window, quiet), 0);
}

TEST_F(Buffers, QuittingShowsEachModifiedBufferWhileAskingAboutIt) {
  // What the window shows at each question, as SIGTERM's quit event asks them.
  std::vector<std::u16string> shown;
  window.AskHook = [&](VX_FORM*, const std::u16string& text, int32_t) {
    asks.push_back({text, 0});
    shown.push_back(GetBufferName(*Active()));
    return int32_t(shown.size() < 3 ? kIdDontSave : kIdCancel);  // the window stays for the checks
  };
  Create();
  const std::u16string a = File("a.vexa", "a\n"), b = File("b.vexa", "b\n"), c = File("c.vexa", "c\n");
  for (const auto& p : {a, b, c}) ASSERT_TRUE(OpenDocument(window, p));
  for (EditBuffer* buf : window.Docs.Buffers) CodeView_ReplaceAllText(&buf->View, u"edited\n");
  ShowBuffer(window, window.Docs.Buffers[1]);  // b in front; a and c behind it
  SDL_Event quit{};
  quit.type = SDL_EVENT_QUIT;
  Push(quit);
  Pump();
  ASSERT_EQ(asks.size(), 3u);
  EXPECT_EQ(shown, (std::vector<std::u16string>{u"c.vexa", u"b.vexa", u"a.vexa"}));
  for (size_t i = 0; i < asks.size(); ++i)
    EXPECT_EQ(asks[i].text, shown[i] + u": save the changes?");
}

// A file's name is shown as it is, braces and all: "{1}" in it is not the
// slot of the reason.
TEST_F(Buffers, ANameWithBracesIsShownAsItIsInAFailedSavesQuestion) {
  Create();
  ASSERT_TRUE(OpenDocument(window, File("keep.vexa", "old\n")));
  EditBuffer* b = Active();
  CodeView_ReplaceAllText(&b->View, u"new\n");
  fileAnswers = {U16(Root() + "/keep.vexa/draft {1}.vexa")};
  askAnswers = {kIdNo};
  EXPECT_FALSE(SaveBuffer(window, b, true));
  ASSERT_EQ(asks.size(), 1u);
  const std::u16string& text = asks[0].text;
  EXPECT_EQ(text.rfind(u"draft {1}.vexa could not be saved: ", 0), 0u) << U8(text);
  EXPECT_NE(text.find(u". Save it under another name?"), std::u16string::npos) << U8(text);
}

TEST_F(Buffers, AFailedSaveSaysWhyInABoxAndOffersAnotherName) {
  Create();
  const std::u16string path = File("keep.vexa", "old\n");
  ASSERT_TRUE(OpenDocument(window, path));
  EditBuffer* b = Active();
  CodeView_ReplaceAllText(&b->View, u"new\n");
  // A file below a file cannot be written, whoever runs the test.
  const std::u16string bad = U16(Root() + "/keep.vexa/under.vexa");
  const std::u16string good = U16(Root() + "/elsewhere.vexa");
  fileAnswers = {bad, good};
  askAnswers = {kIdYes};
  EXPECT_TRUE(SaveBuffer(window, b, true));
  ASSERT_EQ(asks.size(), 1u);
  EXPECT_EQ(asks[0].buttons, kAskYesNo);
  EXPECT_EQ(asks[0].text.rfind(u"under.vexa could not be saved: ", 0), 0u) << U8(asks[0].text);
  EXPECT_EQ(fileDialogs.size(), 2u) << "Yes asks for another name";
  EXPECT_EQ(ReadFile(U8(good)), "new\n");
  EXPECT_EQ(ReadFile(U8(path)), "old\n");
  // Declined, the buffer stays modified under its old path.
  CodeView_ReplaceAllText(&b->View, u"newer\n");
  fileAnswers = {bad};
  askAnswers = {kIdNo};
  EXPECT_FALSE(SaveBuffer(window, b, true));
  EXPECT_EQ(b->Path, good);
  EXPECT_TRUE(IsBufferModified(*b));
  EXPECT_EQ(window.StatusMessage.rfind(u"under.vexa: ", 0), 0u);
}

// A file the user may not write opens read-only and its tab and status
// line say so, so keys that change nothing are no mystery. Root may write
// any file: the window is driven by a child that has become another user.
TEST_F(Buffers, AFileTheUserMayNotWriteIsMarkedReadOnly) {
  Create();
  ASSERT_EQ(chmod(Root().c_str(), 0755), 0);
  const std::u16string theirs = File("theirs.vexa", "Sub Main\nEnd Sub\n");
  ASSERT_EQ(chmod(U8(theirs).c_str(), 0644), 0);
  const int outcome = testsupport::RunAsOtherUser([&] {
    int bits = 0;
    if (!OpenDocument(window, theirs)) return 50;
    EditBuffer* b = Active();
    Type("x");
    if (Text(b) == u"Sub Main\nEnd Sub\n") bits |= 1;
    if (vxTabBar_GetTabText(window.TabStrip, BufferIndex(window, b)) == u"theirs.vexa (read-only)") bits |= 2;
    if (GetStatusText(window, kCellName) == u"theirs.vexa (read-only)") bits |= 4;
    return bits;
  });
  EXPECT_EQ(outcome, 7) << "1 typing changed nothing, 2 the tab and 4 the status line say read-only";
  // A file the user may write has no such mark.
  ASSERT_TRUE(OpenDocument(window, File("mine.vexa", "x\n")));
  EXPECT_EQ(GetStatusText(window, kCellName), u"mine.vexa");
}

// A file of another user's (root edits a user's file, or a shared file of
// a group) keeps its owner, group and permissions through Ctrl+S: a save
// that put a new file in its place would make it the saver's, and its owner
// might no longer write it.
TEST_F(Buffers, SavingAnotherUsersFileKeepsItsOwnerGroupAndMode) {
  struct Case {
    uid_t owner;
    gid_t group;
    mode_t mode;
  };
  const Case cases[] = {{testsupport::kOtherUser, testsupport::kOtherUser, 0640},
                        {geteuid(), testsupport::kOtherUser, 0664}};
  Create();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.owner) + ":" + std::to_string(c.group));
    const std::u16string path = File("theirs.vexa", "Sub Main\nEnd Sub\n");
    ASSERT_EQ(chown(U8(path).c_str(), c.owner, c.group), 0);
    ASSERT_EQ(chmod(U8(path).c_str(), c.mode), 0);
    ASSERT_TRUE(OpenDocument(window, path));
    EditBuffer* b = Active();
    Type("' note");
    Press(SDLK_RETURN);
    Ctrl(SDLK_S);
    EXPECT_FALSE(IsBufferModified(*b)) << U8(window.StatusMessage);
    EXPECT_EQ(ReadFile(U8(path)), "' note\nSub Main\nEnd Sub\n");
    struct stat st {};
    ASSERT_EQ(stat(U8(path).c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, c.owner);
    EXPECT_EQ(st.st_gid, c.group);
    EXPECT_EQ(st.st_mode & 07777, c.mode);
    ASSERT_TRUE(CloseBuffer(window, b));
  }
}

// The usual way out of a file the user may not write: Save As to a folder
// of their own. The copy is the user's file, so it can be edited at once
// and the tab no longer says read-only.
TEST_F(Buffers, AReadOnlyFileSavedAsTheUsersOwnCanBeEdited) {
  Create();
  ASSERT_EQ(chmod(Root().c_str(), 0755), 0);
  const std::u16string theirs = File("theirs.vexa", "Sub Main\nEnd Sub\n");
  ASSERT_EQ(chmod(U8(theirs).c_str(), 0644), 0);
  const std::string mine = Root() + "/mine";
  ASSERT_TRUE(CreateDirAll(mine).Ok());
  ASSERT_EQ(chown(mine.c_str(), testsupport::kOtherUser, testsupport::kOtherUser), 0);
  const std::u16string copy = U16(mine + "/copy.vexa");
  const int outcome = testsupport::RunAsOtherUser([&] {
    int bits = 0;
    if (!OpenDocument(window, theirs)) return 50;
    EditBuffer* b = Active();
    fileAnswers = {copy};
    Press(SDLK_S, SDL_KMOD_LCTRL | SDL_KMOD_LALT);
    if (b->Path != copy || ReadFile(U8(copy)) != "Sub Main\nEnd Sub\n") return 51;
    Type("x");
    if (Text(b) == u"xSub Main\nEnd Sub\n") bits |= 1;
    if (vxTabBar_GetTabText(window.TabStrip, BufferIndex(window, b)) == u"copy.vexa *") bits |= 2;
    Ctrl(SDLK_S);
    if (ReadFile(U8(copy)) == "xSub Main\nEnd Sub\n") bits |= 4;
    return bits;
  });
  EXPECT_EQ(outcome, 7) << "1 typing edits the copy, 2 its tab has no read-only mark, 4 Ctrl+S writes it";
  EXPECT_EQ(ReadFile(U8(theirs)), "Sub Main\nEnd Sub\n");
}

// A save written in place (the file has a second name) that was killed
// before it cut the file leaves the new text followed by the old one's tail;
// opening the file offers the text that save replaced, as an unsaved edit.
TEST_F(Buffers, OpeningAFileWhoseSaveWasCutOffOffersItsPreviousText) {
  const std::string cache = Root() + "/cache";
  const CacheHome home(cache);
  const std::string oldText = "Sub Main\n  Print \"kept\"\n  Print \"twice\"\nEnd Sub\n";
  const std::u16string path = File("torn.vexa", oldText);
  ASSERT_EQ(link(U8(path).c_str(), (Root() + "/other.vexa").c_str()), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SetInPlaceSaveProbe([](const char* step) {
      if (std::strcmp(step, "truncate") == 0) raise(SIGKILL);
    });
    (void)WriteDocumentBytes(U8(path), "Sub Main\nEnd Sub\n");
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_NE(ReadFile(U8(path)), oldText) << "the file is torn";

  Create();
  askAnswers = {kIdYes};
  ASSERT_TRUE(OpenDocument(window, path));
  ASSERT_EQ(asks.size(), 1u);
  EXPECT_EQ(asks[0].buttons, kAskYesNo);
  EXPECT_EQ(asks[0].text.rfind(u"The last save of torn.vexa did not end", 0), 0u) << U8(asks[0].text);
  EditBuffer* b = Active();
  EXPECT_EQ(U8(Text(b)), oldText);
  EXPECT_TRUE(IsBufferModified(*b)) << "taking the old text back is an edit to save";
  ASSERT_TRUE(SaveBuffer(window, b, false));
  EXPECT_EQ(ReadFile(Root() + "/other.vexa"), oldText);
  EXPECT_EQ(ListDirectory(cache + "/vxEdit/backup").ValueOr({}).size(), 0u) << "the save takes the backup away";
  // Opened again, the whole file asks nothing.
  ASSERT_TRUE(CloseBuffer(window, b));
  ASSERT_TRUE(OpenDocument(window, path));
  EXPECT_EQ(asks.size(), 1u);
}

// That backup is named by the file's identity, which the file system gives
// to a new file once the first is deleted (a checkout, a clean and rebuild):
// a file made after the backup was written is another file (where the file
// system keeps no birth time: one holding neither the old text nor the one
// that save was writing), so opening it asks nothing, shows its own text and
// takes the stale backup away.
TEST_F(Buffers, ABackupLeftForADeletedFileIsNotOfferedForANewOne) {
  const std::string cache = Root() + "/cache";
  const CacheHome home(cache);
  const std::string text = "Sub Main\n  Print \"new\"\nEnd Sub\n";
  const std::u16string path = File("fresh.vexa", text);
  const std::string folder = cache + "/vxEdit/backup";
  ASSERT_TRUE(CreateDirAll(cache + "/vxEdit").Ok());
  ASSERT_TRUE(EnsurePrivateDir(folder).Ok());
  const std::string backup = SaveBackupPath(U8(path), folder);
  ASSERT_FALSE(backup.empty());
  ASSERT_TRUE(WritePrivateFile(folder, LastName(backup) + ".new", "Rem someone else's new text\n").Ok());
  ASSERT_TRUE(WritePrivateFile(folder, LastName(backup), "Print \"someone else's\"\n").Ok());
  // Written an hour before this file was made, as by a save of the file
  // that had the identity before.
  struct stat made {};
  ASSERT_EQ(stat(U8(path).c_str(), &made), 0);
  const timespec before[2] = {{made.st_mtime - 3600, 0}, {made.st_mtime - 3600, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, backup.c_str(), before, AT_SYMLINK_NOFOLLOW), 0);

  Create();
  askAnswers = {kIdYes};
  ASSERT_TRUE(OpenDocument(window, path));
  EXPECT_TRUE(asks.empty()) << U8(asks.empty() ? u"" : asks[0].text);
  EditBuffer* b = Active();
  EXPECT_EQ(U8(Text(b)), text);
  EXPECT_FALSE(IsBufferModified(*b));
  EXPECT_FALSE(PathExists(backup));
  EXPECT_FALSE(PathExists(backup + ".new"));
}

// A save written in place (the file has a second name) that runs out of
// room part-way, here through a limit on the size of files, fails as any
// save does: the box says why, the tab stays modified, and the file under
// both its names still holds its old text, not the start of the new one.
TEST_F(Buffers, ASaveInPlaceThatRunsOutOfRoomLeavesTheFileAsItWas) {
  const CacheHome home(Root() + "/cache");
  const std::string oldText = "Sub Main\n  Print \"kept\"\nEnd Sub\n";
  const std::u16string path = File("linked.vexa", oldText);
  ASSERT_EQ(link(U8(path).c_str(), (Root() + "/other.vexa").c_str()), 0);
  Create();
  ASSERT_TRUE(OpenDocument(window, path));
  const int outcome = testsupport::RunInChild([&] {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 50;
    EditBuffer* b = Active();
    CodeView_ReplaceAllText(&b->View, U16(std::string(20000, '\'') + "\n"));
    askAnswers = {kIdNo};
    Ctrl(SDLK_S);
    int bits = 0;
    if (asks.size() == 1 && asks[0].text == u"linked.vexa could not be saved: too large. Save it under another name?")
      bits |= 1;
    if (IsBufferModified(*b)) bits |= 2;
    return bits;
  });
  EXPECT_EQ(outcome, 3) << "1 the box says why, 2 the tab stays modified";
  EXPECT_EQ(ReadFile(U8(path)), oldText);
  EXPECT_EQ(ReadFile(Root() + "/other.vexa"), oldText);
  EXPECT_EQ(ListDirectory(Root() + "/cache/vxEdit/backup").ValueOr({}).size(), 0u)
      << "the file is whole again: nothing is left to offer at the next open";
}

// The backup of a save written in place sits in the user's cache. A cache
// that can't be used (XDG_CACHE_HOME names a file) does not stop Ctrl+S:
// the file is saved, under both its names.
TEST_F(Buffers, ASaveInPlaceDoesNotWaitForAnUnusableCache) {
  const CacheHome home(WriteFile("not-a-folder", "x"));
  const std::u16string path = File("linked.vexa", "Sub Main\nEnd Sub\n");
  ASSERT_EQ(link(U8(path).c_str(), (Root() + "/other.vexa").c_str()), 0);
  Create();
  ASSERT_TRUE(OpenDocument(window, path));
  Pump();
  Type("' note");
  EditBuffer* b = Active();
  ASSERT_TRUE(IsBufferModified(*b));
  Ctrl(SDLK_S);
  EXPECT_FALSE(IsBufferModified(*b)) << U8(window.StatusMessage);
  EXPECT_EQ(ReadFile(Root() + "/other.vexa"), "' noteSub Main\nEnd Sub\n");
  EXPECT_EQ(ReadFile(Root() + "/not-a-folder"), "x");
}

// A file on a medium mounted read-only (a CD image, a locked card, a
// share) cannot be written by anyone: Ctrl+S says "read-only", not that the
// user lacks the right, and the file keeps its bytes. The medium is a small
// memory file system, which only a user allowed to mount one can make.
TEST_F(Buffers, SavingAFileOnAReadOnlyMediumSaysReadOnly) {
  const CacheHome home(Root() + "/cache");
  const std::string disk = Root() + "/disk";
  ASSERT_TRUE(CreateDirAll(disk).Ok());
  testsupport::TestMount medium;
  VX_MOUNT_OR_SKIP(medium.Memory(disk));
  const std::string text = "Sub Main\nEnd Sub\n";
  const std::u16string path = File("disk/locked.vexa", text);
  ASSERT_TRUE(medium.MakeReadOnly()) << std::strerror(errno);
  Create();
  ASSERT_TRUE(OpenDocument(window, path));
  EditBuffer* b = Active();
  EXPECT_EQ(GetStatusText(window, kCellName), u"locked.vexa (read-only)");
  askAnswers = {kIdNo};
  Ctrl(SDLK_S);
  ASSERT_EQ(asks.size(), 1u);
  EXPECT_EQ(asks[0].text, u"locked.vexa could not be saved: read-only. Save it under another name?");
  EXPECT_EQ(window.StatusMessage, u"locked.vexa: read-only");
  EXPECT_EQ(ReadFile(U8(path)), text);
  EXPECT_EQ(BufferIndex(window, b), 0);
}

TEST_F(Buffers, DoubleClickOnTheDividerRemovesTheSplit) {
  Create();
  ASSERT_TRUE(OpenDocument(window, File("a.txt", "a")));
  SetSplitMode(window, vx::PaneSplit::LeftRight);
  Pump();
  ASSERT_NE(window.SplitBar, nullptr);
  VXRECT r{};
  vxWidget_WindowRect(window.SplitBar, &r);
  const float x = (r.left + r.right) / 2.0f, y = (r.top + r.bottom) / 2.0f;
  Click(x, y);
  EXPECT_EQ(window.Docs.SplitMode, vx::PaneSplit::LeftRight) << "a single click keeps the split";
  Click(x, y, SDL_BUTTON_LEFT, 2);
  EXPECT_TRUE(PumpUntil([&] { return window.Docs.SplitMode == PaneSplit::None; }));
  EXPECT_EQ(window.SplitBar, nullptr);
  EXPECT_FALSE(window.SplitBarClickPending);
}

TEST_F(Buffers, SplitPanesCycleAndClose) {
  Create();
  ASSERT_TRUE(OpenDocument(window, File("a.txt", "a")));
  EditBuffer* a = Active();
  SetSplitMode(window, vx::PaneSplit::LeftRight);
  ASSERT_NE(window.Docs.Pane2Buffer, nullptr);
  EXPECT_TRUE(window.Docs.SecondPaneFocused);
  EXPECT_NE(window.SplitBar, nullptr);
  EXPECT_NE(window.StatusSplitBar, nullptr);
  EditBuffer* fresh = window.Docs.Pane2Buffer;
  EXPECT_TRUE(IsUntitled(*fresh));
  SetSplitMode(window, vx::PaneSplit::TopBottom);
  EXPECT_EQ(window.Docs.Pane2Buffer, fresh) << "the other split keeps the panes";
  EXPECT_EQ(window.StatusSplitBar, nullptr);
  SetSplitMode(window, vx::PaneSplit::TopBottom);
  EXPECT_EQ(window.Docs.SplitMode, vx::PaneSplit::None);
  EXPECT_EQ(window.Docs.Pane1Buffer, fresh) << "pane 2 had the focus";
  EXPECT_EQ(window.SplitBar, nullptr);
  ASSERT_TRUE(CloseBuffer(window, fresh));

  ASSERT_TRUE(OpenDocument(window, File("b.txt", "b")));
  EditBuffer* b = Active();
  ShowBuffer(window, a);
  SetSplitMode(window, vx::PaneSplit::LeftRight);
  EXPECT_EQ(window.Docs.Pane1Buffer, a);
  EXPECT_EQ(window.Docs.Pane2Buffer, b);
  // Showing pane 1's buffer from pane 2 moves the focus only.
  ShowBuffer(window, a);
  EXPECT_FALSE(window.Docs.SecondPaneFocused);
  EXPECT_EQ(window.Docs.Pane2Buffer, b);

  ASSERT_TRUE(OpenDocument(window, File("c.txt", "c")));
  EditBuffer* c = Active();
  EXPECT_EQ(window.Docs.Pane1Buffer, c);
  ShowBuffer(window, a);
  // Buffers a, b, c with b in the other pane: forward from a passes over b.
  CycleBuffer(window, true);
  EXPECT_EQ(Active(), c);
  CycleBuffer(window, true);
  EXPECT_EQ(Active(), a);
  CycleBuffer(window, false);
  EXPECT_EQ(Active(), c);

  // Closing c puts a, the most recent buffer not in the other pane, into its pane.
  ASSERT_TRUE(CloseBuffer(window, c));
  EXPECT_EQ(window.Docs.Pane1Buffer, a);
  EXPECT_EQ(window.Docs.Pane2Buffer, b);
  // With no other buffer left, closing a unsplits with b in pane 1.
  ASSERT_TRUE(CloseBuffer(window, a));
  EXPECT_EQ(window.Docs.SplitMode, vx::PaneSplit::None);
  EXPECT_EQ(window.Docs.Pane1Buffer, b);
  EXPECT_EQ(window.Docs.Pane2Buffer, nullptr);
  EXPECT_EQ(window.SplitBar, nullptr);
}

TEST_F(Buffers, CloseOthersGoesInTabOrderAndStopsAtTheFirstKept) {
  Create();
  for (const char* n : {"a.txt", "b.txt", "c.txt", "d.txt"}) ASSERT_TRUE(OpenDocument(window, File(n, n)));
  for (EditBuffer* x : window.Docs.Buffers) CodeView_ReplaceAllText(&x->View, u"edit");
  ShowBuffer(window, window.Docs.Buffers[1]);
  askAnswers = {kIdDontSave, kIdCancel};
  CloseOtherBuffers(window, kMenuCloseOthers);
  ASSERT_EQ(asks.size(), 2u);
  EXPECT_EQ(asks[0].text.substr(0, 5), u"a.txt");
  EXPECT_EQ(asks[1].text.substr(0, 5), u"c.txt");
  ASSERT_EQ(window.Docs.Buffers.size(), 3u);
  EXPECT_EQ(GetBufferName(*window.Docs.Buffers[0]), u"b.txt");
  EXPECT_EQ(GetBufferName(*window.Docs.Buffers[2]), u"d.txt");
}

TEST_F(Buffers, TabMenuRowsFollowTheTabAndItsBuffer) {
  Create();
  ASSERT_NE(window.Menus.TabMenu, nullptr);
  ASSERT_TRUE(OpenDocument(window, File("only.txt", "x")));
  EnableTabMenuRows(window, 0);
  for (int32_t id : {kMenuCloseAll, kMenuCloseOthers, kMenuCloseLeft, kMenuCloseRight})
    EXPECT_FALSE(vxPopupMenu_IsItemEnabled(window.Menus.TabMenu, id)) << id;
  EXPECT_TRUE(vxPopupMenu_IsItemEnabled(window.Menus.TabMenu, kCmdFileRename));
  EXPECT_TRUE(vxPopupMenu_IsItemEnabled(window.Menus.TabMenu, kCmdFileDuplicate));
  for (const char* n : {"b.txt", "c.txt", "d.txt"}) ASSERT_TRUE(OpenDocument(window, File(n, n)));
  ShowBuffer(window, window.Docs.Buffers[0]);
  EnableTabMenuRows(window, 0);
  EXPECT_FALSE(vxPopupMenu_IsItemEnabled(window.Menus.TabMenu, kMenuCloseLeft));
  EXPECT_TRUE(vxPopupMenu_IsItemEnabled(window.Menus.TabMenu, kMenuCloseRight));
  EXPECT_TRUE(vxPopupMenu_IsItemEnabled(window.Menus.TabMenu, kMenuCloseOthers));
  NewFile(window);
  EnableTabMenuRows(window, 4);
  EXPECT_FALSE(vxPopupMenu_IsItemEnabled(window.Menus.TabMenu, kMenuCloseRight));
  EXPECT_FALSE(vxPopupMenu_IsItemEnabled(window.Menus.TabMenu, kCmdFileRename)) << "an untitled buffer";
  EXPECT_FALSE(vxPopupMenu_IsItemEnabled(window.Menus.TabMenu, kCmdFileDuplicate));
}

TEST_F(Buffers, RenameKeepsEditsAndAsksBeforeReplacingAnotherFile) {
  Create();
  const std::u16string again = File("again.txt", "disk");
  ASSERT_TRUE(OpenDocument(window, again));
  EditBuffer* b = Active();
  CodeView_ReplaceAllText(&b->View, u"edited");
  EXPECT_TRUE(b->View.HighlightingOff);

  const std::u16string other = U16(Root() + "/other.vexa");
  fileAnswers.push_back(other);
  RenameBuffer(window);
  EXPECT_EQ(b->Path, other);
  EXPECT_FALSE(fs::exists(U8(again)));
  EXPECT_EQ(ReadFile(U8(other)), "disk");
  EXPECT_EQ(Text(b), u"edited");
  EXPECT_TRUE(IsBufferModified(*b));
  EXPECT_FALSE(b->View.HighlightingOff);
  EXPECT_EQ(window.Docs.RecentFiles.paths.front(), other);
  CheckFilesOnDisk(window);
  EXPECT_EQ(Text(b), u"edited") << "the move is no change on disk";
  EXPECT_TRUE(asks.empty());

  // Onto a file open in another buffer: refused.
  const std::u16string open = File("open.txt", "open");
  ASSERT_TRUE(OpenDocument(window, open));
  ShowBuffer(window, b);
  fileAnswers.push_back(open);
  RenameBuffer(window);
  EXPECT_EQ(b->Path, other);
  EXPECT_EQ(window.StatusMessage, u"open.txt is open: close it first");

  // Onto an existing file nobody has open: asked, and Cancel moves nothing.
  const std::u16string taken = File("taken.vexa", "keep me");
  fileAnswers.push_back(taken);
  askAnswers.push_back(kIdCancel);
  RenameBuffer(window);
  ASSERT_EQ(asks.size(), 1u);
  EXPECT_EQ(asks[0].buttons, kAskOkCancel);
  EXPECT_EQ(b->Path, other);
  EXPECT_EQ(ReadFile(U8(taken)), "keep me");
  fileAnswers.push_back(taken);
  askAnswers.push_back(kIdOk);
  RenameBuffer(window);
  EXPECT_EQ(b->Path, taken);
  EXPECT_EQ(ReadFile(U8(taken)), "disk");
  EXPECT_FALSE(fs::exists(U8(other)));
}

// Rename... from the File menu with the mouse, first into a folder that
// does not exist, then to a good name: the refusal of the first try is not
// left on the status line after the second one moved the file.
TEST_F(Buffers, ARenameThatWorksClearsTheRefusalOfTheTryBefore) {
  Create();
  const std::u16string first = File("first.vexa", "Print 1\n");
  ASSERT_TRUE(OpenDocument(window, first));
  EditBuffer* b = Active();
  const std::u16string renamed = U16(Root() + "/Second.vexa");
  fileAnswers = {U16(Root() + "/no such folder/second.vexa"), renamed};
  for (const char16_t* status : {u"could not rename first.vexa", u""}) {
    SCOPED_TRACE(U8(status));
    VX_MENU* menu = OpenMenuWithTheMouse(u"File");
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(QueueMenuRowClick(menu, kCmdFileRename));
    PumpFor(100);
    EXPECT_EQ(window.StatusMessage, status);
  }
  EXPECT_EQ(b->Path, renamed);
  EXPECT_EQ(ReadFile(U8(renamed)), "Print 1\n");
  EXPECT_FALSE(fs::exists(U8(first)));
}

// Rename... onto another disk (here a small memory file system mounted in
// the test's folder, which only a user allowed to mount one can make): the
// file moves there as it does within one disk, with the unsaved edits still
// only in the buffer, and Ctrl+S then writes them under the new name.
TEST_F(Buffers, RenameMovesTheFileOntoAnotherDisk) {
  const std::string disk = Root() + "/disk";
  ASSERT_TRUE(CreateDirAll(disk).Ok());
  testsupport::TestMount other;
  VX_MOUNT_OR_SKIP(other.Memory(disk));
  Create();
  const std::u16string first = File("first.vexa", "Print 1\n");
  ASSERT_TRUE(OpenDocument(window, first));
  EditBuffer* b = Active();
  Type("' moved ");
  const std::u16string moved = U16(disk + "/moved.vexa");
  fileAnswers = {moved};
  VX_MENU* menu = OpenMenuWithTheMouse(u"File");
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(QueueMenuRowClick(menu, kCmdFileRename));
  PumpFor(100);
  EXPECT_EQ(window.StatusMessage, u"");
  EXPECT_EQ(b->Path, moved);
  EXPECT_EQ(ReadFile(U8(moved)), "Print 1\n") << "the file on disk moves as it was";
  EXPECT_FALSE(fs::exists(U8(first)));
  EXPECT_TRUE(IsBufferModified(*b));
  PumpFor(1200);
  EXPECT_EQ(GetBufferText(*b), u"' moved Print 1\n") << "the move is no change on disk to take in";
  Ctrl(SDLK_S);
  EXPECT_EQ(ReadFile(U8(moved)), "' moved Print 1\n");
  EXPECT_FALSE(IsBufferModified(*b));
}

// The same folder mounted a second time (a bind mount) is another file
// system to a rename: renaming a file onto its own name seen there is
// refused, and the file keeps its text.
TEST_F(Buffers, RenameOntoTheSameFileThroughASecondMountKeepsIt) {
  const std::string twin = Root() + "/twin";
  ASSERT_TRUE(CreateDirAll(twin).Ok());
  const std::u16string first = File("first.vexa", "Print 1\n");
  testsupport::TestMount second;
  VX_MOUNT_OR_SKIP(second.Bind(Root(), twin));
  Create();
  ASSERT_TRUE(OpenDocument(window, first));
  EditBuffer* b = Active();
  fileAnswers = {U16(twin + "/first.vexa")};
  askAnswers = {kIdOk};
  RunCommand(window, kCmdFileRename);
  EXPECT_EQ(window.StatusMessage, u"could not rename first.vexa");
  EXPECT_EQ(b->Path, first);
  EXPECT_EQ(ReadFile(U8(first)), "Print 1\n");
}

// Renaming onto a name that reaches the same file. A file opened through a
// symbolic link and renamed to the name the link points at would have the
// link moved into the file's place, and the text gone (the link would then
// name itself): that is refused and both stay. A real file renamed onto a
// link to it, or named through a linked folder, moves as any rename does.
TEST_F(Buffers, RenamingALinkOntoItsOwnFileKeepsTheFile) {
  struct Case {
    const char* opened;
    const char* renamedTo;
    bool moves;
    const char* fileAfter;  // the name that holds the text afterwards
  };
  const Case cases[] = {
      {"link.vexa", "real/a.vexa", false, "real/a.vexa"},
      {"real/a.vexa", "link.vexa", true, "link.vexa"},
      {"dir/a.vexa", "real/a.vexa", true, "real/a.vexa"},
  };
  Create();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.opened);
    std::error_code ignored;
    fs::remove_all(Root() + "/real", ignored);
    fs::remove(Root() + "/link.vexa", ignored);
    fs::remove(Root() + "/dir", ignored);
    File("real/a.vexa", "Print 1\n");
    fs::create_symlink("real/a.vexa", Root() + "/link.vexa");
    fs::create_directory_symlink("real", Root() + "/dir");
    const std::u16string opened = U16(Root() + "/" + c.opened), renamed = U16(Root() + "/" + c.renamedTo);
    ASSERT_TRUE(OpenDocument(window, opened));
    EditBuffer* b = Active();
    window.StatusMessage.clear();
    fileAnswers = {renamed};
    askAnswers = {kIdOk};
    RunCommand(window, kCmdFileRename);
    EXPECT_EQ(b->Path, c.moves ? renamed : opened);
    EXPECT_EQ(window.StatusMessage, c.moves ? u"" : u"could not rename " + FileNameOf(opened));
    EXPECT_EQ(ReadFile(Root() + "/" + c.fileAfter), "Print 1\n");
    EXPECT_EQ(Text(b), u"Print 1\n");
    EXPECT_FALSE(IsBufferModified(*b));
    if (!c.moves) {
      EXPECT_TRUE(fs::is_symlink(U8(opened)));
      EXPECT_FALSE(fs::is_symlink(U8(renamed)));
    }
    ASSERT_TRUE(CloseBuffer(window, b));
  }
}

TEST_F(Buffers, DuplicateWritesTheEditedTextBesideAndOpensIt) {
  Create();
  const std::u16string again = File("again.txt", "disk");
  ASSERT_TRUE(OpenDocument(window, again));
  EditBuffer* source = Active();
  CodeView_ReplaceAllText(&source->View, u"unsaved");
  DuplicateBuffer(window);
  EditBuffer* copy = Active();
  ASSERT_NE(copy, source);
  EXPECT_EQ(copy->Path, U16(Root() + "/again-1.txt"));
  EXPECT_EQ(Text(copy), u"unsaved");
  EXPECT_FALSE(IsBufferModified(*copy));
  EXPECT_TRUE(IsBufferModified(*source));
  EXPECT_EQ(source->Path, again);
  ShowBuffer(window, source);
  DuplicateBuffer(window);
  EXPECT_EQ(Active()->Path, U16(Root() + "/again-2.txt"));
  EXPECT_EQ(DuplicatePath(u"/p/.bashrc"), u"/p/.bashrc-1");
}

TEST_F(Buffers, AChangeToAnsiThatLosesCharactersIsAskedTwice) {
  Create();
  ASSERT_TRUE(OpenDocument(window, File("u.txt", "\xCE\xA9")));  // omega in UTF-8
  EditBuffer* b = Active();
  SetBufferEncoding(window, 0);
  ASSERT_EQ(asks.size(), 1u);
  EXPECT_EQ(asks[0].text, u"u.txt: some characters cannot be written as ANSI. Change anyway?");
  EXPECT_EQ(b->Encoding, 1) << "Cancel changes nothing";
  askAnswers = {kIdOk, kIdOk};
  SetBufferEncoding(window, 0);
  EXPECT_EQ(b->Encoding, 0);
  EXPECT_FALSE(IsBufferModified(*b));
  ASSERT_TRUE(SaveBuffer(window, b, false));
  ASSERT_EQ(asks.size(), 3u);
  EXPECT_EQ(asks[2].text, u"u.txt: some characters cannot be written as ANSI and will be replaced. Save anyway?");
  EXPECT_EQ(ReadFile(U8(b->Path)), "?");

  SetBufferLineEnding(window, 0);
  CodeView_ReplaceAllText(&b->View, u"a\nb");
  SetBufferLineEnding(window, 0);
  EXPECT_EQ(Text(b), u"a\r\nb");
}

TEST_F(Buffers, FilesChangedOnDiskAreReloadedAndUnsavedEditsAreAskedAbout) {
  Create();
  const std::u16string path = File("w.txt", "one");
  ASSERT_TRUE(OpenDocument(window, path));
  EditBuffer* b = Active();

  Rewrite(path, "two");
  CheckFilesOnDisk(window);
  EXPECT_EQ(Text(b), u"two") << "no edits: reloaded without a question";
  EXPECT_TRUE(asks.empty());

  CodeView_ReplaceAllText(&b->View, u"mine");
  Rewrite(path, "three");
  askAnswers.push_back(kIdNo);
  CheckFilesOnDisk(window);
  ASSERT_EQ(asks.size(), 1u);
  EXPECT_EQ(asks[0].buttons, kAskYesNoDefaultNo) << "Enter keeps the edits";
  EXPECT_EQ(Text(b), u"mine") << "the edits stay unless the user chooses to reload";
  EXPECT_TRUE(IsBufferModified(*b));
  RunCommand(window, kCmdUndo);
  EXPECT_EQ(Text(b), u"two") << "back at the save point of the old file";
  EXPECT_TRUE(IsBufferModified(*b)) << "the text still differs from the file on disk";
  RunCommand(window, kCmdRedo);
  CheckFilesOnDisk(window);
  EXPECT_EQ(asks.size(), 1u) << "the same change is asked about once";

  Rewrite(path, "four");
  askAnswers.push_back(kIdYes);
  CheckFilesOnDisk(window);
  EXPECT_EQ(asks.size(), 2u);
  EXPECT_EQ(Text(b), u"four");
  EXPECT_FALSE(IsBufferModified(*b));

  fs::remove(U8(path));
  CheckFilesOnDisk(window);
  EXPECT_EQ(Text(b), u"four");
  EXPECT_EQ(b->DiskSeen, DiskStamp{});
  EXPECT_EQ(window.StatusMessage, u"w.txt: the file was deleted by another program");
  EXPECT_TRUE(IsBufferModified(*b)) << "the buffer holds the only copy of the text";
  window.StatusMessage.clear();
  CheckFilesOnDisk(window);
  EXPECT_FALSE(HasChangedOnDisk(*b)) << "a deleted file is reported once";
  EXPECT_EQ(window.StatusMessage, u"");
  EXPECT_EQ(asks.size(), 2u);
  ASSERT_TRUE(SaveBuffer(window, b, false));
  EXPECT_EQ(ReadFile(U8(path)), "four");
  EXPECT_FALSE(IsBufferModified(*b));
}

// Another program writes the file just before Ctrl+S, before the periodic
// check has looked: the save must not go over that change without a word.
TEST_F(Buffers, SavingAFileChangedOnDiskMeanwhileAsksOrTakesTheChangeIn) {
  struct Case {
    const char* name;
    bool edited;
    std::vector<int32_t> answers;  // to the reload question
    bool theirsStays;              // else the buffer and the file hold "mine old"
  } cases[] = {
      {"edits kept: the save writes them", true, {kIdNo}, false},
      {"reload chosen: nothing of theirs is lost", true, {kIdYes}, true},
      {"no edits: the change is taken in without a question", false, {}, true},
  };
  Create();
  int n = 0;
  // The other program's write changes the file's size and time, or keeps
  // both, as one within the file system's time step of the last save does.
  for (const bool sameStamp : {false, true}) {
    const std::string theirs = sameStamp ? "new\n" : "theirs\n";
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (sameStamp ? ", size and time kept" : ""));
      const std::u16string path = File("s" + std::to_string(n++) + ".vexa", "old\n");
      ASSERT_TRUE(OpenDocument(window, path));
      EditBuffer* b = Active();
      Pump();
      if (c.edited) Type("mine ");
      if (sameStamp) RewriteKeepingStamp(path, theirs);
      else Rewrite(path, theirs);
      const std::string mine = c.edited ? "mine old\n" : "old\n";
      asks.clear();
      askAnswers.assign(c.answers.begin(), c.answers.end());
      Ctrl(SDLK_S);
      Pump();
      ASSERT_EQ(asks.size(), c.answers.size());
      if (!asks.empty()) {
        EXPECT_EQ(asks[0].text, FileNameOf(path) + u": the file was changed by another program. Reload it and lose "
                                                   u"your unsaved changes?");
        EXPECT_EQ(asks[0].buttons, kAskYesNoDefaultNo);
      }
      const std::string expected = c.theirsStays ? theirs : mine;
      EXPECT_EQ(U8(Text(b)), expected);
      EXPECT_EQ(ReadFile(U8(path)), expected);
      EXPECT_FALSE(IsBufferModified(*b));
      // Once settled, neither the check nor another save asks again.
      CheckFilesOnDisk(window);
      Ctrl(SDLK_S);
      Pump();
      EXPECT_EQ(asks.size(), c.answers.size());
      EXPECT_EQ(ReadFile(U8(path)), expected);
    }
  }
}

// A file deleted by another program leaves its text only in the buffer: a
// close must ask, and Cancel keeps the buffer; Save writes the file again.
TEST_F(Buffers, ClosingABufferWhoseFileWasDeletedAsksFirst) {
  struct Case {
    int32_t answer;
    bool stays;
    bool written;
  };
  const Case cases[] = {{kIdCancel, true, false}, {kIdSave, false, true}, {kIdDontSave, false, false}};
  Create();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    const std::u16string path = File("gone.vexa", "Print 1\n");
    ASSERT_TRUE(OpenDocument(window, path));
    EditBuffer* b = Active();
    ASSERT_FALSE(IsBufferModified(*b));
    fs::remove(U8(path));
    CheckFilesOnDisk(window);
    asks.clear();
    askAnswers = {c.answer};
    CloseBuffer(window, b);
    ASSERT_EQ(asks.size(), 1u) << "closing asks about the only copy of the text";
    EXPECT_EQ(asks[0].text, u"gone.vexa: save the changes?");
    EXPECT_EQ(BufferIndex(window, b) >= 0, c.stays);
    EXPECT_EQ(fs::exists(U8(path)), c.written);
    if (c.written) {
      EXPECT_EQ(ReadFile(U8(path)), "Print 1\n");
    }
    if (c.stays) {
      askAnswers = {kIdDontSave};
      CloseBuffer(window, b);
    }
  }
}

// A file deleted and written anew (a checkout does that) is a change on
// disk: taken in without a question unless the buffer was edited meanwhile.
TEST_F(Buffers, AFileThatComesBackIsReloadedUnlessEditedMeanwhile) {
  struct Case {
    bool editedWhileGone;
    size_t questions;
    const char16_t* text;
  };
  const Case cases[] = {{false, 0, u"back"}, {true, 1, u"mine"}};
  Create();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.editedWhileGone);
    const std::u16string path = File("co.vexa", "first");
    ASSERT_TRUE(OpenDocument(window, path));
    EditBuffer* b = Active();
    fs::remove(U8(path));
    CheckFilesOnDisk(window);
    ASSERT_TRUE(IsBufferModified(*b));
    if (c.editedWhileGone) CodeView_ReplaceAllText(&b->View, u"mine");
    File("co.vexa", "back");
    asks.clear();
    askAnswers = {kIdNo};
    CheckFilesOnDisk(window);
    EXPECT_EQ(asks.size(), c.questions);
    EXPECT_EQ(Text(b), c.text);
    EXPECT_EQ(IsBufferModified(*b), c.editedWhileGone);
    askAnswers = {kIdDontSave};
    CloseBuffer(window, b);
  }
}

// A file that another program replaced with something that cannot be read
// (here a folder of its name): the text stays, the user is told once, and a
// buffer with edits is not asked about it again at every tick.
TEST_F(Buffers, AFileThatCannotBeReadAgainKeepsItsTextAndIsReportedOnce) {
  struct Case {
    bool edited;
    std::vector<int32_t> answers;
    size_t questions;
  };
  const Case cases[] = {{false, {}, 0}, {true, {kIdYes}, 1}};
  Create();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edited);
    const std::u16string path = File("gone.vexa", "Print 1\n");
    ASSERT_TRUE(OpenDocument(window, path));
    EditBuffer* b = Active();
    if (c.edited) CodeView_ReplaceAllText(&b->View, u"Print 2\n");
    const std::u16string text = Text(b);
    fs::remove(U8(path));
    fs::create_directory(U8(path));
    asks.clear();
    askAnswers.assign(c.answers.begin(), c.answers.end());
    window.StatusMessage.clear();
    CheckFilesOnDisk(window);
    EXPECT_EQ(asks.size(), c.questions);
    EXPECT_EQ(Text(b), text);
    EXPECT_TRUE(IsBufferModified(*b)) << "the text is not what the disk holds";
    EXPECT_EQ(U8(window.StatusMessage).rfind("gone.vexa: the file changed on disk and could not be read again: ", 0), 0u)
        << U8(window.StatusMessage);
    window.StatusMessage.clear();
    askAnswers = {kIdYes};
    CheckFilesOnDisk(window);
    CheckFilesOnDisk(window);
    EXPECT_EQ(asks.size(), c.questions) << "not asked again";
    EXPECT_EQ(window.StatusMessage, u"") << "told once";
    EXPECT_EQ(Text(b), text);
    askAnswers = {kIdDontSave};
    ASSERT_TRUE(CloseBuffer(window, b));
    fs::remove(U8(path));
  }
}

// A folder renamed away and back by another program: its file, back as it
// was loaded, makes the buffer unmodified again unless it was edited while
// the file was gone.
TEST_F(Buffers, AFileMovedAwayAndBackAsItWasCountsAsSavedAgain) {
  struct Case {
    bool editedWhileGone;
  };
  const Case cases[] = {{false}, {true}};
  Create();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.editedWhileGone);
    const std::u16string path = File("away/kept.vexa", "Print 1\n");
    const std::string folder = U8(path.substr(0, path.rfind(u'/')));
    ASSERT_TRUE(OpenDocument(window, path));
    EditBuffer* b = Active();
    fs::rename(folder, folder + "-moved");
    CheckFilesOnDisk(window);
    ASSERT_TRUE(IsBufferModified(*b)) << "the only copy while the file is gone";
    if (c.editedWhileGone) CodeView_ReplaceAllText(&b->View, u"Print 2\n");
    fs::rename(folder + "-moved", folder);
    asks.clear();
    CheckFilesOnDisk(window);
    EXPECT_TRUE(asks.empty());
    EXPECT_EQ(IsBufferModified(*b), c.editedWhileGone);
    EXPECT_EQ(Text(b), c.editedWhileGone ? u"Print 2\n" : u"Print 1\n");
    askAnswers = {kIdDontSave};
    ASSERT_TRUE(CloseBuffer(window, b));
    EXPECT_EQ(ReadFile(U8(path)), "Print 1\n");
    fs::remove_all(folder);
  }
}

TEST_F(Buffers, TheOneSecondTimerReloadsAChangedFile) {
  Create();
  const std::u16string path = File("t.txt", "before");
  ASSERT_TRUE(OpenDocument(window, path));
  Rewrite(path, "after");
  EXPECT_TRUE(PumpUntil([&] { return Text(Active()) == u"after"; }, 2500));
}

// Save As onto a file another tab shows: the question, then that tab goes;
// Cancel leaves both buffers and the file alone.
TEST_F(Buffers, SaveAsOntoAFileAnotherTabShowsAsksAndClosesThatTab) {
  struct Case {
    bool otherModified;
    int32_t answer;
    const char16_t* question;
  };
  const Case cases[] = {
      {false, kIdOk, u"b.vexa is open in another tab. Save over it and close that tab?"},
      {false, kIdCancel, u"b.vexa is open in another tab. Save over it and close that tab?"},
      {true, kIdOk, u"b.vexa is open in another tab with unsaved changes. Save over it and discard those changes?"},
      {true, kIdCancel,
       u"b.vexa is open in another tab with unsaved changes. Save over it and discard those changes?"},
  };
  Create();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.otherModified) + "/" + std::to_string(c.answer));
    const std::u16string a = File("a.vexa", "sub a\n"), b = File("b.vexa", "sub b\n");
    ASSERT_TRUE(OpenDocument(window, b));
    EditBuffer* other = Active();
    if (c.otherModified) Type("x");
    ASSERT_TRUE(OpenDocument(window, a));
    EditBuffer* mine = Active();
    ASSERT_NE(mine, other);
    asks.clear();
    askAnswers = {c.answer};
    fileAnswers = {b};
    const bool saved = SaveBuffer(window, mine, true);
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_EQ(asks[0].text, c.question);
    EXPECT_EQ(asks[0].buttons, kAskOkCancel);
    if (c.answer == kIdOk) {
      EXPECT_TRUE(saved);
      EXPECT_EQ(BufferIndex(window, other), -1);
      EXPECT_EQ(FindOpenBuffer(window, b), mine);
      EXPECT_EQ(ReadFile(U8(b)), "sub a\n");
      EXPECT_EQ(GetActiveBuffer(window), mine);
    } else {
      EXPECT_FALSE(saved);
      EXPECT_EQ(FindOpenBuffer(window, b), other);
      EXPECT_EQ(mine->Path, a);
      EXPECT_EQ(IsBufferModified(*other), c.otherModified);
      EXPECT_EQ(ReadFile(U8(b)), "sub b\n");
    }
    askAnswers = std::deque<int32_t>(4, kIdDontSave);
    ASSERT_TRUE(CloseAllBuffers(window));
  }
}

// Saving a buffer under its own path, or an untitled one under a new path,
// asks nothing about other tabs.
TEST_F(Buffers, SaveAsOntoItsOwnFileAsksNothing) {
  Create();
  const std::u16string a = File("a.vexa", "sub a\n");
  ASSERT_TRUE(OpenDocument(window, a));
  Type("y");
  fileAnswers = {a};
  EXPECT_TRUE(SaveBuffer(window, Active(), true));
  EXPECT_TRUE(asks.empty());
  EXPECT_EQ(ReadFile(U8(a)), "ysub a\n");
  EXPECT_EQ(window.Docs.Buffers.size(), 1u);
}

// Many tabs, the strip scrolled by the wheel away from the active tab, and
// tabs closed one after another with the middle button where the pointer
// rests: each close takes the tab under the pointer, and the strip stays
// where the user scrolled it.
TEST_F(Buffers, MiddleClicksAfterAWheelScrollCloseTheTabsUnderThePointer) {
  Create();
  const int kFiles = 16;
  for (int i = 0; i < kFiles; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "a-rather-long-file-name-%02d.vexa", i);
    ASSERT_TRUE(OpenDocument(window, File(name, "print 1\n")));
  }
  Pump();
  VX_WIDGET* strip = window.TabStrip;
  ASSERT_NE(strip, nullptr);
  ShowBuffer(window, window.Docs.Buffers[0]);
  Pump();
  ASSERT_EQ(vxTabBar_GetCurSel(strip), 0);
  ASSERT_TRUE(vxTabBar_CanScroll(strip, 1)) << "the tabs must overflow the strip";
  auto centre = [&](int32_t tab, float& x, float& y) {
    VXRECT s{}, t{};
    vxWidget_WindowRect(strip, &s);
    ASSERT_TRUE(vxTabBar_GetTabRect(strip, tab, &t));
    x = s.left + (t.left + t.right) / 2.0f;
    y = s.top + (t.top + t.bottom) / 2.0f;
  };
  auto tabAt = [&](float x, float y) {
    VXRECT s{};
    vxWidget_WindowRect(strip, &s);
    return vxTabBar_HitTest(strip, static_cast<int32_t>(x) - s.left, static_cast<int32_t>(y) - s.top);
  };
  auto wheel = [&](float x, float y, float dy) {
    SDL_Event e{};
    e.type = SDL_EVENT_MOUSE_WHEEL;
    e.wheel.windowID = WindowId();
    e.wheel.y = dy;
    e.wheel.mouse_x = x;
    e.wheel.mouse_y = y;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    Push(e);
    Pump();
  };
  float x = 0, y = 0;
  centre(0, x, y);
  MouseMove(x, y);
  // A wheel step down scrolls the tabs by one towards the end.
  for (int32_t step = 1; step <= 4; ++step) {
    wheel(x, y, -1.0f);
    ASSERT_EQ(vxTabBar_GetFirstVisible(strip), step);
  }
  EXPECT_EQ(vxTabBar_GetCurSel(strip), 0) << "the active tab stays selected, out of sight";
  // The pointer rests on the second visible tab.
  centre(5, x, y);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    const int32_t under = tabAt(x, y);
    ASSERT_GE(under, 0);
    EditBuffer* target = window.Docs.Buffers[static_cast<size_t>(under)];
    EditBuffer* next = window.Docs.Buffers[static_cast<size_t>(under) + 1];
    const size_t before = window.Docs.Buffers.size();
    Click(x, y, SDL_BUTTON_MIDDLE);
    EXPECT_LT(BufferIndex(window, target), 0) << "the tab under the pointer is closed";
    EXPECT_EQ(vxTabBar_GetTabData(strip, tabAt(x, y)), reinterpret_cast<uint64_t>(next))
        << "the tab that followed it is now under the pointer";
    EXPECT_EQ(window.Docs.Buffers.size(), before - 1);
    EXPECT_EQ(Active(), window.Docs.Buffers[0]) << "the active buffer is not the one closed";
    EXPECT_EQ(vxTabBar_GetFirstVisible(strip), 4) << "the strip stays scrolled where it was";
  }
  // A wheel step up scrolls back by one; a click then shows the tab under the pointer.
  wheel(x, y, 1.0f);
  EXPECT_EQ(vxTabBar_GetFirstVisible(strip), 3);
  const int32_t chosen = tabAt(x, y);
  ASSERT_GE(chosen, 0);
  EditBuffer* picked = window.Docs.Buffers[static_cast<size_t>(chosen)];
  Click(x, y);
  EXPECT_EQ(Active(), picked);
  EXPECT_EQ(vxTabBar_GetCurSel(strip), chosen);
  EXPECT_EQ(vxTabBar_GetFirstVisible(strip), 3) << "a tab in view is chosen where it stands";
}

// The tab menu opened with a right click on a tab that is not the current
// one acts on that tab's buffer; its rows are chosen with the mouse or the
// keys, and a modified buffer is asked about before it goes.
TEST_F(Buffers, TheTabMenuOfAnotherTabActsOnThatTab) {
  Create();
  std::vector<std::u16string> paths;
  for (const char* n : {"a.vexa", "b.vexa", "c.vexa", "d.vexa"}) {
    paths.push_back(File(n, "print 1\n"));
    ASSERT_TRUE(OpenDocument(window, paths.back()));
  }
  EditBuffer* b = window.Docs.Buffers[1];
  CodeView_ReplaceAllText(&b->View, u"print 2\n");
  Pump();
  ASSERT_EQ(GetBufferName(*Active()), u"d.vexa");
  VX_WIDGET* strip = window.TabStrip;
  VX_MENU* menu = window.Menus.TabMenu;
  ASSERT_NE(strip, nullptr);
  ASSERT_NE(menu, nullptr);
  auto rightClickTab = [&](EditBuffer* buffer) {
    const int32_t tab = BufferIndex(window, buffer);
    VXRECT s{}, t{};
    vxWidget_WindowRect(strip, &s);
    ASSERT_TRUE(vxTabBar_GetTabRect(strip, tab, &t));
    Click(s.left + (t.left + t.right) / 2.0f, s.top + (t.top + t.bottom) / 2.0f, SDL_BUTTON_RIGHT);
    ASSERT_TRUE(PumpUntil([&] { return vxPopupMenu_IsOpen(menu); }));
    EXPECT_EQ(Active(), buffer) << "the tab under the pointer is shown";
  };
  auto keyInMenu = [&](SDL_Keycode key) {
    VX_HOST* popup = vxPopupMenu_GetWindow(menu);
    ASSERT_NE(popup, nullptr);
    for (bool down : {true, false}) Push(sdltest::KeyEvent(popup->windowId, down, key, SDL_KMOD_NONE));
    Pump();
  };
  struct Step {
    const char* what;
    int32_t row;          // chosen with the mouse; 0: Close File by Down and Enter
    std::vector<int32_t> answers;
    size_t asked;
    std::vector<std::u16string> left;  // the tabs afterwards
    std::string bOnDisk;
  } steps[] = {
      {"Close File, Cancel keeps it", 0, {kIdCancel}, 1, {u"a.vexa", u"b.vexa *", u"c.vexa", u"d.vexa"}, "print 1\n"},
      {"Save writes it", kCmdFileSave, {}, 0, {u"a.vexa", u"b.vexa", u"c.vexa", u"d.vexa"}, "print 2\n"},
      {"Close Tabs on the Left", kMenuCloseLeft, {}, 0, {u"b.vexa", u"c.vexa", u"d.vexa"}, "print 2\n"},
      {"Close Others", kMenuCloseOthers, {}, 0, {u"b.vexa"}, "print 2\n"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    rightClickTab(b);
    asks.clear();
    askAnswers.assign(step.answers.begin(), step.answers.end());
    if (step.row == 0) {
      keyInMenu(SDLK_DOWN);
      keyInMenu(SDLK_RETURN);
    } else {
      ASSERT_TRUE(QueueMenuRowClick(menu, step.row));
      Pump();
    }
    EXPECT_TRUE(PumpUntil([&] { return !vxPopupMenu_IsOpen(menu); }));
    EXPECT_EQ(asks.size(), step.asked);
    std::vector<std::u16string> tabs;
    for (int32_t i = 0; i < vxTabBar_GetCount(strip); ++i) tabs.push_back(vxTabBar_GetTabText(strip, i));
    EXPECT_EQ(tabs, step.left);
    EXPECT_EQ(Active(), b);
    EXPECT_EQ(vxHost_Focus(Host()), CodeView_GetEditor(&b->View)) << "the keys go to the editor again";
    EXPECT_EQ(ReadFile(U8(paths[1])), step.bOnDisk);
  }
}

}  // namespace buffers_test
