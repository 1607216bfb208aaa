// F5 in the real window: the stand-in compiler builds, the program runs in
// the stand-in terminal, and errors are listed and marked.
#include "mw_fixture.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

#include "base/text.h"
#include "documents/documents.h"
#include "mainwin/breakpoints.h"
#include "mainwin/buffer_save.h"
#include "mainwin/build_cmds.h"
#include "mainwin/buffers.h"
#include "mainwin/commands.h"
#include "mainwin/command_calls.h"
#include "vxControls/vxToolbar/vxToolbar.h"
#include "mainwin/hooks.h"
#include "mainwin/intel_window.h"
#include "mainwin/layout.h"
#include "mainwin/picker.h"
#include "mainwin/projects.h"
#include "mainwin/settings_apply.h"
#include "mainwin/status.h"
#include "core/buildrun/cmdline.h"
#include "core/project/project.h"
#include "core/tomledit/tomledit.h"
#include "debugger/session.h"
#include "panels/debug_panel.h"
#include "panels/output_pane.h"
#include "platform/platform.h"
#include "platform/fs.h"
#include "tests/support/as_user.h"
#include "tests/support/process_end.h"
#include "vxControls/vxCodeEdit/vxCodeEdit.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxHost/vxImage.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxTextBox/vxTextBox.h"
#include "tests/support/tools.h"

namespace mwtest {
namespace mainwin_build_run_test {

class BuildRun : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    setenv("FAKE_VEXA_LOG", (Root() + "/args.log").c_str(), 1);
    setenv("TERMINAL", (std::string(VX_SOURCE_DIR) + "/tests/mainwin/fake_terminal.sh").c_str(), 1);
    terminalOut = Root() + "/terminal.out";
    setenv("FAKE_TERMINAL_OUT", terminalOut.c_str(), 1);
    // The program really starts, through the stand-in terminal.
    window.SpawnHook = [this](const std::vector<std::u16string>& args, const std::u16string& dir,
                              const std::vector<std::u16string>& env) {
      spawns.push_back({args, dir, env});
      return vx::DefaultSpawn(args, dir, env);
    };
  }
  // Programs are not started: the spawns are only recorded.
  void RecordSpawnsOnly() {
    window.SpawnHook = [this](const std::vector<std::u16string>& args, const std::u16string& dir,
                              const std::vector<std::u16string>& env) {
      spawns.push_back({args, dir, env});
      return true;
    };
  }
  // The project Hello (target main, Hello/main.vexa printing 1) that the
  // stand-in compiler builds to Hello/out/main; its project file.
  std::string WriteHelloProject() {
    setenv("FAKE_VEXA_MODE", "ok", 1);
    WriteFile("Hello/out/.keep", "");
    setenv("FAKE_VEXA_OUT", (Root() + "/Hello/out/main").c_str(), 1);
    WriteFile("Hello/main.vexa", "print 1\n");
    return WriteFile("Hello/project.toml", vx::U8(vx::NewProjectToml(u"Hello", u"main", u"main.vexa")));
  }
  // The window with the stand-in compiler, spawns only recorded, and the
  // Hello project open.
  void OpenHelloProject() {
    const std::string project = WriteHelloProject();
    Create();
    UseFakeCompiler();
    RecordSpawnsOnly();
    ASSERT_TRUE(vx::OpenProject(window, project));
  }
  // The stand-in compiler, set once the window has read its settings.
  void UseFakeCompiler() { window.Config.Settings.vexa = vx::U16(std::string(VX_SOURCE_DIR) + "/tests/core/buildrun/fake_vexa.sh"); }
  // The stand-in compiler building `out` in the test's folder, each build
  // held until the file "built" is written there; until the guard goes.
  struct CompilerWait {
    ~CompilerWait() { unsetenv("FAKE_VEXA_WAIT_FOR"); }
  };
  [[nodiscard]] std::unique_ptr<CompilerWait> UseFakeCompilerThatWaits(const std::string& out) {
    UseFakeCompiler();
    setenv("FAKE_VEXA_MODE", "ok", 1);
    setenv("FAKE_VEXA_OUT", (Root() + "/" + out).c_str(), 1);
    setenv("FAKE_VEXA_WAIT_FOR", (Root() + "/built").c_str(), 1);
    return std::make_unique<CompilerWait>();
  }
  // The debugger runs a console program on its terminal's device: a stand-in
  // with a pseudo-terminal, which answers the closing prompt and logs what
  // it showed into terminalOut.
  void UseTerminalWithDevice() {
    setenv("TERMINAL", (std::string(VX_SOURCE_DIR) + "/tests/debugger/pty_terminal.py").c_str(), 1);
    setenv("FAKE_TERMINAL_LOG", terminalOut.c_str(), 1);
    setenv("FAKE_TERMINAL_ANSWERS", "Press Enter to close this window...\t\\n", 1);
  }
  std::string terminalOut;
};

TEST_F(BuildRun, F5BuildsAndRunsTheProgramInTheTerminal) {
  setenv("FAKE_VEXA_MODE", "program", 1);
  const std::string source = WriteFile("hello.vexa", "hello from vexa\n");
  Create();
  UseFakeCompiler();
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(source)));
  Pump();
  Press(SDLK_F5);
  ASSERT_TRUE(PumpUntil([&] { return !vx::IsBuildRunning(window); }, 5000));
  EXPECT_TRUE(window.Build.LastBuildOK) << vx::U8(window.Build.BuildLog);
  EXPECT_EQ(vx::U8(window.Build.LastProgram), Root() + "/hello");
  EXPECT_EQ(vx::U8(window.StickyStatusMessage).rfind("Build OK  0 errors, 0 warnings [hello (", 0), 0u)
      << vx::U8(window.StickyStatusMessage);
  ASSERT_EQ(spawns.size(), 1u);
  EXPECT_EQ(vx::U8(spawns[0].arguments[0]), std::string(VX_SOURCE_DIR) + "/tests/mainwin/fake_terminal.sh");
  ASSERT_TRUE(PumpUntil([&] { return !ReadFile(terminalOut).empty(); }, 5000));
  EXPECT_EQ(ReadFile(terminalOut).rfind("hello from vexa\n", 0), 0u) << ReadFile(terminalOut);
  const std::string log = vx::U8(window.Build.BuildLog);
  EXPECT_EQ(log.rfind("Successful Compile (Errors 0 Warnings 0)\n\nPrimary Source: " + source, 0), 0u) << log;
  Shot("build_run_ok");
}

TEST_F(BuildRun, AnErrorIsListedAndMarked) {
  setenv("FAKE_VEXA_MODE", "error", 1);
  const std::string source = WriteFile("bad.vexa", "a\nb\nc\nd\nprint nothing\nf\n");
  setenv("FAKE_VEXA_SRC", source.c_str(), 1);
  Create();
  UseFakeCompiler();
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(source)));
  Pump();
  Ctrl(SDLK_F5);  // Compile
  ASSERT_TRUE(PumpUntil([&] { return !vx::IsBuildRunning(window); }, 5000));
  EXPECT_FALSE(window.Build.LastBuildOK);
  EXPECT_TRUE(spawns.empty());
  EXPECT_TRUE(window.Panes.OutputShown);
  VX_WIDGET* results = window.OutputPane->ResultsList;
  for (int64_t i = 0; i < vxListTree_GetCount(results); ++i) SCOPED_TRACE(vx::U8(vxListTree_GetItemText(results, i)));
  ASSERT_EQ(vxListTree_GetCount(results), 3) << vx::U8(vxListTree_GetItemText(results, 3));
  EXPECT_EQ(vx::U8(vxListTree_GetItemText(results, 2)), "(5,1)  error VXA0001: no such name");
  EXPECT_EQ(window.OutputPane->CurrentTab, vx::kOutputTabResults);
  vx::EditBuffer* b = vx::GetActiveBuffer(window);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(CodeView_GetCaretLine(&b->View), 5);
  EXPECT_EQ(CodeView_DiagnosticAt(&b->View, CodeView_GetSelectionStart(&b->View)), 1) << "marked as an error";
  EXPECT_EQ(vx::U8(window.StickyStatusMessage), "error VXA0001: no such name");
  // The diagnostics file was read and is gone from the configuration folder.
  for (const auto& entry : std::filesystem::directory_iterator(ConfigDir()))
    EXPECT_NE(entry.path().extension(), ".diagnostics") << entry.path();
  Shot("build_error_marked");

  // Alt+PgDn steps round the errors and warnings.
  vx::GoToNextDiagnostic(window, true);
  EXPECT_EQ(window.Build.CurrentDiagnostic, 0);
  EXPECT_EQ(CodeView_GetCaretLine(&b->View), 2);
}

// Lines typed or taken away while the build runs move its warning and
// error with the text: each is marked, and the first error gone to, on the
// line that the compiler read as its line, not on what stands at its
// number now.
TEST_F(BuildRun, LinesEditedWhileTheBuildRunsKeepItsDiagnosticsOnTheirLines) {
  setenv("FAKE_VEXA_MODE", "error", 1);
  const std::string go = Root() + "/go";
  setenv("FAKE_VEXA_WAIT_FOR", go.c_str(), 1);
  const struct {
    const char* how;
    std::function<void()> edit;
    int64_t warning, error;  // their lines after the edit
  } cases[] = {
      {"a line typed at the top",
       [this] {
         Ctrl(SDLK_HOME);
         Type("' top");
         Press(SDLK_RETURN);
       },
       3, 6},
      {"the first line taken away",
       [this] {
         Ctrl(SDLK_HOME);
         Press(SDLK_DOWN, SDL_KMOD_LSHIFT);
         Press(SDLK_DELETE);
       },
       1, 4},
      {"two lines typed between them",
       [this] {
         Ctrl(SDLK_HOME);
         Press(SDLK_DOWN);
         Press(SDLK_DOWN);
         Press(SDLK_END);
         Press(SDLK_RETURN);
         Type("x = 1");
         Press(SDLK_RETURN);
         Type("y = 2");
       },
       2, 7},
  };
  Create();
  UseFakeCompiler();
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    const std::string source = WriteFile("bad" + std::to_string(++n) + ".vexa", "a\nbbb\nc\nd\nprint nothing\nf\n");
    setenv("FAKE_VEXA_SRC", source.c_str(), 1);
    (void)vx::RemoveFile(go);
    ASSERT_TRUE(vx::OpenDocument(window, vx::U16(source)));
    Pump();
    CodeView* view = vx::GetActiveEditor(window);
    ASSERT_NE(view, nullptr);
    Ctrl(SDLK_F5);  // Compile
    ASSERT_TRUE(vx::IsBuildRunning(window));
    c.edit();
    ASSERT_TRUE(vx::IsBuildRunning(window));
    ASSERT_TRUE(vx::WriteAtomic(go, "").Ok());
    ASSERT_TRUE(PumpUntil([&] { return !vx::IsBuildRunning(window); }, 60000));
    ASSERT_EQ(window.Build.Diagnostics.size(), 2u);
    for (int64_t line = 1; line <= CodeView_GetLineCount(view); ++line) {
      const int32_t expected = line == c.error ? 1 : line == c.warning ? 2 : 0;
      EXPECT_EQ(CodeView_DiagnosticAt(view, CodeView_GetLineStartPosition(view, line - 1)), expected)
          << "line " << line << ": " << vx::U8(CodeView_GetLineText(view, line - 1));
    }
    EXPECT_EQ(CodeView_GetCaretLine(view), c.error);
    EXPECT_EQ(vx::U8(CodeView_GetSelectedText(view)), "print no");
    Press(SDLK_PAGEDOWN, SDL_KMOD_LALT);
    EXPECT_EQ(CodeView_GetCaretLine(view), c.warning) << "Alt+PgDn: the warning";
  }
  unsetenv("FAKE_VEXA_WAIT_FOR");
}

// A diagnostic in a file that is not open: the build opens it at its first
// error, and a later open of it, from its Results row or from the menu,
// shows the same squiggles as a file open while the build ended.
TEST_F(BuildRun, AFileOpenedAfterTheBuildShowsItsSquiggles) {
  setenv("FAKE_VEXA_MODE", "error", 1);
  const std::string source = WriteFile("main.vexa", "print 1\n");
  const std::string other = WriteFile("other.vexa", "a\nbb\nc\nd\nprint nothing\nf\n");
  setenv("FAKE_VEXA_SRC", other.c_str(), 1);
  Create();
  UseFakeCompiler();
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(source)));
  Pump();
  ASSERT_EQ(vx::FindOpenBuffer(window, vx::U16(other)), nullptr);
  Ctrl(SDLK_F5);  // Compile
  ASSERT_TRUE(PumpUntil([&] { return !vx::IsBuildRunning(window); }, 5000));
  VX_WIDGET* results = window.OutputPane->ResultsList;
  ASSERT_EQ(vxListTree_GetCount(results), 3);
  ASSERT_EQ(vx::U8(vxListTree_GetItemText(results, 2)), "(5,1)  error VXA0001: no such name");
  // The error at (5,1) and the warning over "bb" at (2,1)-(2,4).
  auto expectMarks = [&](const char* how) {
    SCOPED_TRACE(how);
    vx::EditBuffer* b = vx::FindOpenBuffer(window, vx::U16(other));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(vx::GetActiveBuffer(window), b);
    EXPECT_EQ(CodeView_DiagnosticAt(&b->View, CodeView_GetLineStartPosition(&b->View, 4)), 1);
    EXPECT_EQ(CodeView_DiagnosticAt(&b->View, CodeView_GetLineStartPosition(&b->View, 1)), 2);
    EXPECT_EQ(CodeView_DiagnosticAt(&b->View, CodeView_GetLineStartPosition(&b->View, 2)), 0);
  };
  expectMarks("opened by the build at its first error");

  auto closeOther = [&] {
    ASSERT_TRUE(vx::CloseBuffer(window, vx::FindOpenBuffer(window, vx::U16(other))));
    Pump();
    ASSERT_EQ(vx::FindOpenBuffer(window, vx::U16(other)), nullptr);
  };
  closeOther();
  ClickWidget(results);
  vxListTree_SetCurSel(results, 2);
  Press(SDLK_RETURN);
  Pump();
  expectMarks("opened by Enter on its Results row");
  EXPECT_EQ(CodeView_GetCaretLine(&vx::FindOpenBuffer(window, vx::U16(other))->View), 5);

  closeOther();
  ASSERT_TRUE(vx::OpenFile(window, vx::U16(other)));
  Pump();
  expectMarks("opened again as any file is");
}

// Results come in line order whatever order the compiler wrote them in,
// and a fault at the end of a line is marked on its last character.
TEST_F(BuildRun, ResultsGoByLineAndAnEndOfLineFaultIsMarked) {
  setenv("FAKE_VEXA_MODE", "unordered", 1);
  const std::string source = WriteFile("eol.vexa", "a\nb\nprint(\nd\nprint nothing\n");
  setenv("FAKE_VEXA_SRC", source.c_str(), 1);
  Create();
  UseFakeCompiler();
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(source)));
  Pump();
  Ctrl(SDLK_F5);
  ASSERT_TRUE(PumpUntil([&] { return !vx::IsBuildRunning(window); }, 5000));
  ASSERT_EQ(window.Build.Diagnostics.size(), 2u);
  EXPECT_EQ(window.Build.Diagnostics[0].line, 3);
  EXPECT_EQ(window.Build.Diagnostics[1].line, 5);
  VX_WIDGET* results = window.OutputPane->ResultsList;
  std::vector<std::string> rows;
  for (int64_t i = 0; i < vxListTree_GetCount(results); ++i) rows.push_back(vx::U8(vxListTree_GetItemText(results, i)));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1], "(3,7)  error VXA0100: expected an expression");
  EXPECT_EQ(rows[2], "(5,1)  error VXA0001: no such name");
  vx::EditBuffer* b = vx::GetActiveBuffer(window);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(CodeView_GetCaretLine(&b->View), 3) << "the first error by place";
  const int64_t paren = vxCodeEdit_Send(CodeView_GetEditor(&b->View), 2167, 2) + 5;  // the "(" of line 3
  EXPECT_EQ(CodeView_DiagnosticAt(&b->View, paren), 1);
  Shot("build_error_end_of_line");
}

// With a project open F5 builds its first target and says so; a vexa file
// in front that is not in the project is not built, and the status bar and
// the Log say how to build it alone.
TEST_F(BuildRun, AProjectBuildNamesItsTargetAndAFileOutsideIt) {
  const std::string inside = Root() + "/Hello/main.vexa";
  const std::string outside = WriteFile("elsewhere/other.vexa", "print 2\n");
  ASSERT_NO_FATAL_FAILURE(OpenHelloProject());
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(inside)));
  Pump();
  Ctrl(SDLK_F5);  // Compile
  EXPECT_EQ(vx::U8(window.StickyStatusMessage), "building target main of Hello");
  ASSERT_TRUE(PumpUntil([&] { return !vx::IsBuildRunning(window); }, 5000));
  EXPECT_TRUE(window.Build.LastBuildOK) << vx::U8(window.Build.BuildLog);
  EXPECT_EQ(vx::U8(window.Build.BuildLog).find("is not in the project"), std::string::npos);

  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(outside)));
  Pump();
  Ctrl(SDLK_F5);
  const std::string note =
      "other.vexa is not in the project: close the project (File > Close All and the Project) to build it alone";
  EXPECT_EQ(vx::U8(window.StickyStatusMessage), "building target main of Hello; " + note);
  ASSERT_TRUE(PumpUntil([&] { return !vx::IsBuildRunning(window); }, 5000));
  EXPECT_TRUE(window.Build.LastBuildOK);
  EXPECT_EQ(vx::U8(window.Build.BuildMainSource), inside) << "the project's target is what was built";
  const std::string log = vx::U8(window.Build.BuildLog);
  EXPECT_NE(log.find("\n" + note + "\n"), std::string::npos) << log;
  // A build over before anyone read the status keeps the note beside its summary.
  const std::string status = vx::U8(window.StickyStatusMessage);
  EXPECT_EQ(status.rfind("Build OK  0 errors, 0 warnings [main (", 0), 0u) << status;
  EXPECT_EQ(status.size() > note.size() ? status.substr(status.size() - note.size() - 2) : "", "; " + note) << status;
  EXPECT_EQ(vx::U8(window.StickyStatusMessage).rfind("Build OK", 0), 0u) << vx::U8(window.StickyStatusMessage);
}

// The note that says to close the project to build a file alone goes when
// the project is closed (File > Close All and the Project).
TEST_F(BuildRun, ClosingTheProjectTakesItsNoteAway) {
  const std::string outside = WriteFile("elsewhere/other.vexa", "print 2\n");
  ASSERT_NO_FATAL_FAILURE(OpenHelloProject());
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(outside)));
  Pump();
  Ctrl(SDLK_F5);  // Compile
  ASSERT_TRUE(PumpUntil([&] { return !vx::IsBuildRunning(window); }, 5000));
  ASSERT_NE(vx::U8(window.StickyStatusMessage).find("close the project"), std::string::npos)
      << vx::U8(window.StickyStatusMessage);
  Press(SDLK_W, static_cast<SDL_Keymod>(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT));  // Close All and the Project
  ASSERT_FALSE(window.ProjectOpen);
  Pump();
  EXPECT_EQ(vx::U8(window.StickyStatusMessage).find("close the project"), std::string::npos)
      << vx::U8(window.StickyStatusMessage);
  EXPECT_EQ(vx::U8(vx::GetStatusText(window, vx::kCellMessage)).find("close the project"), std::string::npos)
      << vx::U8(vx::GetStatusText(window, vx::kCellMessage));
}

// Closed while the build that gave the note still runs: the build's summary
// does not bring the note back.
TEST_F(BuildRun, ClosingTheProjectDuringTheBuildKeepsItsNoteAway) {
  const std::string outside = WriteFile("elsewhere/other.vexa", "Print 2\n");
  ASSERT_NO_FATAL_FAILURE(OpenHelloProject());
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(outside)));
  Pump();
  setenv("FAKE_VEXA_DELAY", "1", 1);
  Ctrl(SDLK_F5);  // Compile
  unsetenv("FAKE_VEXA_DELAY");
  ASSERT_TRUE(vx::IsBuildRunning(window));
  ASSERT_NE(vx::U8(window.StatusMessage).find("close the project"), std::string::npos) << vx::U8(window.StatusMessage);
  Press(SDLK_W, static_cast<SDL_Keymod>(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT));  // Close All and the Project
  ASSERT_FALSE(window.ProjectOpen);
  ASSERT_TRUE(PumpUntil([&] { return !vx::IsBuildRunning(window); }, 10000));
  Pump();
  EXPECT_EQ(vx::U8(window.StickyStatusMessage).find("close the project"), std::string::npos)
      << vx::U8(window.StickyStatusMessage);
  EXPECT_EQ(vx::U8(vx::GetStatusText(window, vx::kCellMessage)).find("close the project"), std::string::npos)
      << vx::U8(vx::GetStatusText(window, vx::kCellMessage));
}

// The Results of a project's build name its files: closing the project
// (Close All, or opening another) leaves no row behind.
TEST_F(BuildRun, ClosingTheProjectEmptiesItsResults) {
  ASSERT_NO_FATAL_FAILURE(OpenHelloProject());
  const std::string main = Root() + "/Hello/main.vexa";
  setenv("FAKE_VEXA_MODE", "error", 1);
  setenv("FAKE_VEXA_SRC", main.c_str(), 1);
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(main)));
  Pump();
  Ctrl(SDLK_F5);  // Compile
  ASSERT_TRUE(PumpUntil([&] { return !vx::IsBuildRunning(window); }, 5000));
  VX_WIDGET* results = window.OutputPane->ResultsList;
  ASSERT_EQ(vxListTree_GetCount(results), 3) << "the file's row, a warning and an error";
  Press(SDLK_W, static_cast<SDL_Keymod>(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT));  // Close All and the Project
  ASSERT_FALSE(window.ProjectOpen);
  EXPECT_EQ(vxListTree_GetCount(results), 0);
  EXPECT_TRUE(window.Build.Diagnostics.empty());
}

// Another program (a checkout) renames the target in project.toml while the
// project is open: the build asks for the target the file now holds, and the
// run takes the file's new command line.
TEST_F(BuildRun, ABuildTakesTheProjectFileAsItIsOnDisk) {
  ASSERT_NO_FATAL_FAILURE(OpenHelloProject());
  WriteFile("Hello/project.toml",
            "[package]\nname = 'Hello'\n\n[target.app]\nmain = 'main.vexa'\n\n[run]\ncommand_line = 'one two'\n");
  std::filesystem::remove(Root() + "/args.log");
  Press(SDLK_F5);  // Build and Run
  EXPECT_EQ(vx::U8(window.StickyStatusMessage), "building target app of Hello");
  ASSERT_TRUE(PumpUntil([&] { return !vx::IsBuildRunning(window); }, 5000));
  EXPECT_EQ(ReadFile(Root() + "/args.log").rfind("build\napp\n", 0), 0u) << ReadFile(Root() + "/args.log");
  EXPECT_EQ(vx::U8(vx::ProgramArguments(window)), "one two");
}

// A modified source that cannot be saved before a build (its folder became a
// file) stops the build: the old text on disk is not built and reported as
// built. Answered No, or Yes with the path dialog cancelled, alike.
TEST_F(BuildRun, ASourceThatCannotBeSavedIsNotBuilt) {
  struct Case {
    const char* name;
    std::vector<int32_t> answers;
  };
  const Case cases[] = {{"another name: No", {vx::kIdNo}}, {"another name: Yes, then Cancel", {vx::kIdYes}}};
  ASSERT_NO_FATAL_FAILURE(OpenHelloProject());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string part = WriteFile("Hello/lib/part.vexa", "print 2\n");
    ASSERT_TRUE(vx::OpenDocument(window, vx::U16(part)));
    Pump();
    Type("Print 3\n");
    vx::EditBuffer* b = vx::GetActiveBuffer(window);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(vx::IsBufferModified(*b));
    const std::u16string edited = vx::GetBufferText(*b);
    std::filesystem::remove_all(Root() + "/Hello/lib");
    WriteFile("Hello/lib", "a file where the folder was\n");
    std::filesystem::remove(Root() + "/args.log");
    asks.clear();
    askAnswers.assign(c.answers.begin(), c.answers.end());
    window.Build.LastBuildOK = false;
    Ctrl(SDLK_F5);  // Compile
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_NE(vx::U8(asks[0].text).find("part.vexa could not be saved"), std::string::npos) << vx::U8(asks[0].text);
    EXPECT_FALSE(vx::IsBuildRunning(window));
    PumpFor(300);
    EXPECT_EQ(ReadFile(Root() + "/args.log"), "") << "the compiler was not started";
    EXPECT_FALSE(window.Build.LastBuildOK);
    EXPECT_EQ(vx::U8(window.StickyStatusMessage), "part.vexa could not be saved: nothing was built");
    EXPECT_EQ(vx::GetBufferText(*b), edited) << "the edit is kept";
    EXPECT_TRUE(vx::IsBufferModified(*b));
    // Closed unsaved, for the next case.
    askAnswers.assign({vx::kIdNo});
    ASSERT_TRUE(vx::CloseBuffer(window, b));
    std::filesystem::remove(Root() + "/Hello/lib");
  }
}

// An untitled buffer is in no project: F5 with one in front still builds the
// project's target, and says that the buffer is not what it builds.
TEST_F(BuildRun, F5OnAnUntitledBufferNamesItAsOutsideTheProject) {
  const std::string inside = Root() + "/Hello/main.vexa";
  ASSERT_NO_FATAL_FAILURE(OpenHelloProject());
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(inside)));
  Pump();
  Ctrl(SDLK_N);  // File > New..., its first row: an empty vexa file
  Press(SDLK_RETURN);
  vx::EditBuffer* untitled = vx::GetActiveBuffer(window);
  ASSERT_NE(untitled, nullptr);
  ASSERT_TRUE(untitled->Path.empty());
  Type("Print \"Hi\"");
  Press(SDLK_ESCAPE);  // whatever list the typing opened
  ASSERT_GT(CodeView_GetLength(&untitled->View), 0);
  Press(SDLK_F5);
  const std::string note = vx::U8(untitled->UntitledName) +
                           " is not in the project: close the project (File > Close All and the Project) to build it alone";
  EXPECT_EQ(vx::U8(untitled->UntitledName).rfind("untitled", 0), 0u);
  EXPECT_EQ(vx::U8(window.StickyStatusMessage), "building target main of Hello; " + note);
  ASSERT_TRUE(PumpUntil([&] { return !vx::IsBuildRunning(window); }, 5000));
  EXPECT_EQ(vx::U8(window.Build.BuildMainSource), inside) << "the project's target is what was built";
  const std::string log = vx::U8(window.Build.BuildLog);
  EXPECT_NE(log.find("\n" + note + "\n"), std::string::npos) << log;
  const std::string status = vx::U8(window.StickyStatusMessage);
  EXPECT_EQ(status.size() > note.size() ? status.substr(status.size() - note.size() - 2) : "", "; " + note) << status;
}

// Run after a build: a console program runs in a terminal, a GUI program
// (the project's target says subsystem = 'gui') starts by itself.
TEST_F(BuildRun, OnlyAConsoleProgramGetsATerminal) {
  setenv("FAKE_VEXA_MODE", "ok", 1);
  Create();
  UseFakeCompiler();
  RecordSpawnsOnly();
  for (const char* subsystem : {"gui", "console"}) {
    SCOPED_TRACE(subsystem);
    const std::string folder = std::string("App_") + subsystem;
    WriteFile(folder + "/out/.keep", "");
    const std::string program = Root() + "/" + folder + "/out/app";
    setenv("FAKE_VEXA_OUT", program.c_str(), 1);
    WriteFile(folder + "/main.vexa", "print 1\n");
    const std::string project = WriteFile(folder + "/project.toml",
                                          "[package]\nname = 'App'\n\n[target.app]\nmain = 'main.vexa'\nsubsystem = '" +
                                              std::string(subsystem) + "'\n");
    spawns.clear();
    ASSERT_TRUE(vx::OpenProject(window, project));
    Pump();
    Press(SDLK_F5);
    ASSERT_TRUE(PumpUntil([&] { return !vx::IsBuildRunning(window); }, 5000));
    ASSERT_TRUE(window.Build.LastBuildOK) << vx::U8(window.Build.BuildLog);
    ASSERT_EQ(vx::U8(window.Build.LastProgram), program);
    ASSERT_EQ(spawns.size(), 1u) << vx::U8(window.StickyStatusMessage);
    ASSERT_FALSE(spawns[0].arguments.empty());
    if (std::string(subsystem) == "gui") {
      EXPECT_EQ(spawns[0].arguments, std::vector<std::u16string>{vx::U16(program)});
    } else {
      EXPECT_EQ(vx::U8(spawns[0].arguments[0]), std::string(VX_SOURCE_DIR) + "/tests/mainwin/fake_terminal.sh");
    }
  }
}

TEST_F(BuildRun, RefusalsAreStatusMessages) {
  Create();
  // A compiler is known (beside this program): the start-up check asks nothing.
  EXPECT_TRUE(vx::EnsureCompiler(window));
  EXPECT_TRUE(asks.empty());
  EXPECT_FALSE(vx::StartBuild(window, 0, false));
  EXPECT_EQ(vx::U8(window.StickyStatusMessage), "nothing to build: no source file is open");
  vx::NewFile(window);
  window.Build.BuildTimer = 99;  // a build's poll timer is armed
  EXPECT_FALSE(vx::StartBuild(window, 1, false));
  EXPECT_EQ(vx::U8(window.StickyStatusMessage), "a build is running");
  window.Build.BuildTimer = 0;
  vx::RunProgram(window, u"/no/program");
  EXPECT_EQ(vx::U8(window.StickyStatusMessage), "nothing to run: build it first (/no/program)");
}

// [compiler] vexa written by hand with "~/" names a file below the home
// folder. One that is not there gives way to a compiler on the PATH without
// a word; with none anywhere, the messages name the missing file instead of
// saying that none is set.
TEST_F(BuildRun, TheConfiguredCompilerIsReadBelowHomeAndNamedWhenMissing) {
  const std::string home = Root() + "/home";
  const std::string mine = WriteFile("home/tools/vexa", "#!/bin/sh\n");
  ASSERT_EQ(chmod(mine.c_str(), 0755), 0);
  const std::string onPath = WriteFile("bin/vexa", "#!/bin/sh\n");
  ASSERT_EQ(chmod(onPath.c_str(), 0755), 0);
  WriteFile("nobin/.keep", "");
  WriteFile("ide/.keep", "");
  const std::string source = WriteFile("one.vexa", "print 1\n");
  const std::string keepHome = getenv("HOME") ? getenv("HOME") : "";
  const std::string keepPath = getenv("PATH") ? getenv("PATH") : "";
  setenv("HOME", home.c_str(), 1);
  setenv("PATH", (Root() + "/nobin").c_str(), 1);
  const std::string settings = ConfigDir() + "/settings.toml";
  ASSERT_TRUE(vx::WriteAtomic(settings, "[compiler]\nvexa = '~/tools/vexa'\n").Ok());
  Create();
  window.ProgramFolder = Root() + "/ide";  // no toolchain beside the program
  EXPECT_EQ(vx::CompilerPath(window), mine);
  EXPECT_TRUE(vx::EnsureCompiler(window));
  EXPECT_TRUE(asks.empty());

  ASSERT_TRUE(vx::WriteAtomic(settings, "[compiler]\nvexa = '~/tools/gone/vexa'\n").Ok());
  vx::ReloadSettings(window);
  const std::string gone = home + "/tools/gone/vexa";
  setenv("PATH", (Root() + "/bin").c_str(), 1);
  EXPECT_EQ(vx::CompilerPath(window), onPath);
  EXPECT_TRUE(vx::EnsureCompiler(window));
  EXPECT_TRUE(asks.empty());

  setenv("PATH", (Root() + "/nobin").c_str(), 1);
  window.StatusMessage.clear();
  EXPECT_FALSE(vx::EnsureCompiler(window));  // the file dialog is cancelled
  ASSERT_EQ(asks.size(), 1u);
  EXPECT_EQ(vx::U8(asks[0].text),
            "No vexa compiler was found: " + gone +
                ", set in settings.toml, is not there, there is none on the PATH and no toolchain beside vxEdit.\n\n"
                "Choose the compiler (vexa) next. vxEdit keeps it in settings.toml.");
  EXPECT_EQ(vx::U8(window.StatusMessage), "no vexa compiler: " + gone + ", set in settings.toml, is not there");

  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(source)));
  Pump();
  window.StickyStatusMessage.clear();
  Press(SDLK_F5);
  EXPECT_FALSE(vx::IsBuildRunning(window));
  EXPECT_EQ(vx::U8(window.StickyStatusMessage), "vexa not found: " + gone + ", set in settings.toml, is not there");
  setenv("HOME", keepHome.c_str(), 1);
  setenv("PATH", keepPath.c_str(), 1);
}

// The compiler chosen when none was found is used at once; when
// settings.toml cannot keep it (it does not parse, or its folder may not be
// written), the status line says so rather than naming the compiler as if
// it were kept for next time.
TEST_F(BuildRun, ACompilerChosenButNotKeptSaysSo) {
  const std::string chosen = WriteFile("tools/vexa", "#!/bin/sh\n");
  ASSERT_EQ(chmod(chosen.c_str(), 0755), 0);
  WriteFile("nobin/.keep", "");
  WriteFile("ide/.keep", "");
  const std::string settings = ConfigDir() + "/settings.toml";
  struct Case {
    const char* what;
    std::string file;
    bool readOnly;
    std::string status;
  };
  const Case cases[] = {
      {"does not parse", "[ui]\ntheme = \n", false, "settings.toml does not parse: the compiler is used but not saved"},
      {"read-only folder", "[ui]\n", true, "settings.toml: access denied"},
  };
  const std::string keepPath = getenv("PATH") ? getenv("PATH") : "";
  setenv("PATH", (Root() + "/nobin").c_str(), 1);
  Create();
  window.ProgramFolder = Root() + "/ide";  // no toolchain beside the program
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(chmod(ConfigDir().c_str(), 0700), 0);
    ASSERT_TRUE(vx::WriteAtomic(settings, c.file).Ok());
    vx::ReloadSettings(window);
    window.Config.Settings.vexa.clear();
    ASSERT_TRUE(vx::CompilerPath(window).empty());
    testsupport::FilesAsOtherUser asOther;
    if (c.readOnly) {
      for (const std::string& folder : {Root(), Root() + "/tools"}) ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
      ASSERT_EQ(chmod(settings.c_str(), 0644), 0);
      ASSERT_EQ(chmod(ConfigDir().c_str(), 0555), 0);
      asOther.Begin();
      ASSERT_TRUE(asOther.active());
    }
    fileAnswers = {vx::U16(chosen)};
    EXPECT_TRUE(vx::EnsureCompiler(window));
    asOther.End();
    EXPECT_EQ(vx::CompilerPath(window), chosen);
    EXPECT_EQ(vx::U8(window.StatusMessage), c.status);
    EXPECT_EQ(ReadFile(settings), c.file);
  }
  ASSERT_EQ(chmod(ConfigDir().c_str(), 0700), 0);
  setenv("PATH", keepPath.c_str(), 1);
}

TEST_F(BuildRun, TheNoTerminalMessageGoesWhenTheNextRunStarts) {
  const std::string program = WriteFile("hello", "#!/bin/sh\necho hi\n");
  Create();
  // No terminal anywhere: $TERMINAL unset and a PATH without one.
  unsetenv("TERMINAL");
  const std::string keepPath = getenv("PATH") ? getenv("PATH") : "";
  setenv("PATH", Root().c_str(), 1);
  Press(SDLK_F5, SDL_KMOD_LSHIFT);  // no build yet: nothing to run
  window.Build.LastProgram = vx::U16(program);
  Press(SDLK_F5, SDL_KMOD_LSHIFT);
  EXPECT_EQ(vx::U8(window.StatusMessage), "no terminal program was found to run it in: set $TERMINAL");
  EXPECT_TRUE(spawns.empty());
  // With a terminal the next Run starts, and the old complaint is gone at once.
  setenv("PATH", keepPath.c_str(), 1);
  setenv("TERMINAL", (std::string(VX_SOURCE_DIR) + "/tests/mainwin/fake_terminal.sh").c_str(), 1);
  Press(SDLK_F5, SDL_KMOD_LSHIFT);
  EXPECT_EQ(spawns.size(), 1u);
  EXPECT_EQ(vx::U8(window.StatusMessage), "");
  EXPECT_EQ(vx::U8(window.StickyStatusMessage), "");
  Shot("run_after_no_terminal");
}

// A GUI program the window starts itself prints into the Log tab, as much
// and as long as it likes: the window stays responsive, the Log keeps the
// latest lines, and closing the window ends the program.
TEST_F(BuildRun, AGuiProgramThatPrintsALotAndNeverEndsKeepsTheWindowResponsive) {
  const std::string pidFile = Root() + "/program.pid";
  const std::string program = WriteFile("chatty", "#!/bin/sh\necho $$ > '" + pidFile +
                                                      "'\ni=0\nwhile [ $i -lt 40000 ]; do\n"
                                                      "  echo \"line $i of the chatty program\"; i=$((i+1))\n"
                                                      "done\necho last line\nexec sleep 600\n");
  ASSERT_EQ(chmod(program.c_str(), 0755), 0);
  window.SpawnHook = vx::DefaultSpawn;
  Create();
  window.Build.BuildOptions = u"-g -s gui";
  vx::RunProgram(window, vx::U16(program));
  EXPECT_EQ(vx::U8(window.StatusMessage), "");
  ASSERT_TRUE(PumpUntil([&] { return vx::U8(window.Build.BuildLog).find("last line\n") != std::string::npos; }, 30000))
      << vx::U8(window.Build.BuildLog).substr(0, 200);
  const std::string log = vx::U8(window.Build.BuildLog);
  EXPECT_LE(log.size(), 300u * 1024u);
  EXPECT_NE(log.find("line 39999 of the chatty program\nlast line\n"), std::string::npos);
  EXPECT_EQ(log.find("line 0 of the chatty program\n"), std::string::npos) << "the oldest lines went first";
  EXPECT_EQ(vx::U8(vx::GetLogText(window.OutputPane.get())), log);
  EXPECT_TRUE(window.Panes.OutputShown);
  EXPECT_EQ(window.OutputPane->CurrentTab, vx::kOutputTabLog);
  const int pid = std::atoi(ReadFile(pidFile).c_str());
  ASSERT_GT(pid, 0);
  EXPECT_EQ(kill(pid, 0), 0) << "it still runs";
  Destroy();
  EXPECT_NE(kill(pid, 0), 0) << "closing the window ended it, and it was reaped";
}

}  // namespace mainwin_build_run_test
}  // namespace mwtest

namespace mwtest {
namespace mainwin_build_run_test {

// Stop Debugging at a breakpoint ends the program: the status says it was
// stopped, not the exit code of the kill.
TEST_F(BuildRun, StopDebuggingSaysTheProgramWasStopped) {
  if (vx::FindOnPath("clang-19").empty() || vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no clang-19 or lldb-dap");
  UseTerminalWithDevice();
  setenv("FAKE_VEXA_MODE", "cprogram", 1);
  const std::string source = WriteFile("stop.vexa",
                                       "int puts(const char*); int main(void) {\n"
                                       "  puts(\"before\");\n"
                                       "  return 5;\n"
                                       "}\n");
  Create();
  UseFakeCompiler();
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(source)));
  Pump();
  vx::EditBuffer* b = vx::GetActiveBuffer(window);
  ASSERT_NE(b, nullptr);
  vx::ToggleBreakpoint(window, b, 1);
  Press(SDLK_F6);
  ASSERT_TRUE(PumpUntil([&] { return window.Debug.DebugActive && window.Debug.DebugStopped; }, 20000))
      << vx::U8(window.StickyStatusMessage);
  vx::RunCommand(window, vx::kCmdStopDebugging);
  ASSERT_TRUE(PumpUntil([&] { return !window.Debug.DebugActive; }, 10000));
  EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Debug target stopped");
  EXPECT_EQ(vx::U8(window.StickyStatusMessage), "Debug target stopped");
}

// Escape while a watch is typed in the Debug tab gives the row back what it
// held: the typing is dropped and the output pane stays. Escape once no
// edit is open hides the pane, as anywhere else.
TEST_F(BuildRun, EscapeInATypedWatchCancelsItAndKeepsThePane) {
  Create();
  vx::ShowDebugTab(window);
  Pump();
  vx::DebugPanel* panel = &window.OutputPane->Debug;
  VX_WIDGET* watch = panel->Lists[vx::kDebugListWatch];
  vx::AddWatch(panel, u"count");
  vx::SelectDebugLeftTab(panel, 2);
  Pump();
  ASSERT_EQ(vxListTree_GetCount(watch), 1);

  // Enter on the row opens it for editing; what is typed then is dropped.
  vxListTree_SetCurSel(watch, 0);
  vxHost_SetFocus(Host(), vxListTree_GetRowsWidget(watch));
  Press(SDLK_RETURN);
  ASSERT_TRUE(vxListTree_IsEditing(watch));
  Press(SDLK_END);
  Type("Total");
  Press(SDLK_ESCAPE);
  Pump();
  EXPECT_FALSE(vxListTree_IsEditing(watch));
  EXPECT_TRUE(window.Panes.OutputShown) << "Escape closed the edit, not the pane";
  EXPECT_EQ(panel->Watches, std::vector<std::u16string>{u"count"});
  EXPECT_EQ(vxListTree_GetItemText(watch, 0), u"count");

  // Add Watch, a name typed, Escape: no watch of that name.
  VXRECT button{}, bar{};
  ASSERT_TRUE(vxToolbar_GetButtonRect(panel->WatchToolbar, 0, &button));
  vxWidget_WindowRect(panel->WatchToolbar, &bar);
  Click(bar.left + (button.left + button.right) / 2.0f, bar.top + (button.top + button.bottom) / 2.0f);
  ASSERT_TRUE(vxListTree_IsEditing(watch));
  Type("Sum");
  Press(SDLK_ESCAPE);
  Pump();
  EXPECT_FALSE(vxListTree_IsEditing(watch));
  EXPECT_TRUE(window.Panes.OutputShown);
  for (const std::u16string& w : panel->Watches) EXPECT_NE(w, u"Sum");

  // Enter keeps what is typed, and nothing is left open for Escape.
  vxListTree_SetCurSel(watch, 0);
  vxHost_SetFocus(Host(), vxListTree_GetRowsWidget(watch));
  Press(SDLK_RETURN);
  Press(SDLK_END);
  Type("er");
  Press(SDLK_RETURN);
  Pump();
  EXPECT_EQ(panel->Watches.front(), u"counter");
  Press(SDLK_ESCAPE);
  EXPECT_FALSE(window.Panes.OutputShown) << "Escape outside an edit hides the pane";
}

// F6 in the real window: build, start under lldb-dap, stop at a breakpoint,
// show the stop in the status bar and the Debug tab, continue to the end.
TEST_F(BuildRun, F6DebugsToABreakpointAndToTheEnd) {
  if (vx::FindOnPath("clang-19").empty() || vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no clang-19 or lldb-dap");
  UseTerminalWithDevice();
  setenv("FAKE_VEXA_MODE", "cprogram", 1);
  const std::string source = WriteFile("dbg.vexa",
                                       "int twice(int v) { return v * 2; }\n"
                                       "int puts(const char*); int main(void) {\n"
                                       "  struct { int a, b; } pair = {1, 2}; int count = 21;\n"
                                       "  int result = twice(count);\n"
                                       "  puts(\"debugged\"); return result == 42 ? 3 : 1;\n"
                                       "}\n");
  Create();
  UseFakeCompiler();
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(source)));
  Pump();
  vx::EditBuffer* b = vx::GetActiveBuffer(window);
  ASSERT_NE(b, nullptr);
  vx::ToggleBreakpoint(window, b, 3);  // "int result = twice(count);"
  vx::DebugPanel* panel = &window.OutputPane->Debug;
  ASSERT_EQ(panel->Breakpoints.size(), 1u);
  EXPECT_EQ(panel->Breakpoints[0].Text, u"int result = twice(count);");
  Press(SDLK_F6);
  ASSERT_TRUE(PumpUntil([&] { return window.Debug.DebugActive && window.Debug.DebugStopped; }, 20000))
      << vx::U8(window.StickyStatusMessage);
  EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped - breakpoint  dbg.vexa:4  in main");
  EXPECT_EQ(window.OutputPane->CurrentTab, vx::kOutputTabDebug);
  EXPECT_EQ(CodeView_GetDebugLine(&b->View), 3);
  VX_WIDGET* stack = panel->Lists[vx::kDebugListStack];
  ASSERT_GE(vxListTree_GetCount(stack), 1);
  EXPECT_EQ(vx::U8(vxListTree_GetItemText(stack, 0)).rfind("main", 0), 0u);
  VX_WIDGET* locals = panel->Lists[vx::kDebugListLocals];
  bool sawCount = false;
  for (int64_t i = 0; i < vxListTree_GetCount(locals); ++i)
    if (vxListTree_GetItemText(locals, i) == u"count") sawCount = vxListTree_GetCellText(locals, i, 1) == u"21";
  EXPECT_TRUE(sawCount);
  // A structure's members are read when its row is first expanded.
  int64_t pairRow = -1;
  for (int64_t i = 0; i < vxListTree_GetCount(locals); ++i)
    if (vxListTree_GetItemText(locals, i) == u"pair") pairRow = i;
  ASSERT_GE(pairRow, 0);
  EXPECT_EQ(vxListTree_GetChildCount(locals, pairRow), 1);  // the placeholder
  // The Right key on the row expands it, as the user would.
  vxListTree_SetCurSel(locals, pairRow);
  vxHost_SetFocus(Host(), vxListTree_GetRowsWidget(locals));
  Press(SDLK_RIGHT);
  ASSERT_EQ(vxListTree_GetChildCount(locals, pairRow), 2);
  EXPECT_EQ(vxListTree_GetItemText(locals, pairRow + 2), u"b");
  EXPECT_EQ(vxListTree_GetCellText(locals, pairRow + 2, 1), u"2");
  // The pointer rests on count: its value as a tip; moving away hides it.
  const int64_t at = vxCodeEdit_Send(CodeView_GetEditor(&b->View), 2167, 3) + 21;  // "count" in line 4
  vx::ShowValueTip(window, b, at, true);
  EXPECT_EQ(vx::U8(window.Debug.ValueTip), "count = 21   (int)");
  EXPECT_TRUE(CodeView_IsCallTipActive(&b->View));
  Pump();
  Shot("debug_value_tip");
  vx::ShowValueTip(window, b, at, false);
  EXPECT_TRUE(window.Debug.ValueTip.empty());
  EXPECT_FALSE(CodeView_IsCallTipActive(&b->View));
  vx::ShowValueTip(window, b, at - 15, true);  // on "result": the declared name is a local too
  EXPECT_EQ(vx::U8(window.Debug.ValueTip).rfind("result = ", 0), 0u) << vx::U8(window.Debug.ValueTip);
  vx::ShowValueTip(window, b, at - 15, false);
  vx::ShowValueTip(window, b, at - 19, true);  // on "int": no variable
  EXPECT_TRUE(window.Debug.ValueTip.empty());
  // A watch shows its value at once, resolved over the frame's variables.
  vx::AddWatch(panel, u"count");
  VX_WIDGET* watch = panel->Lists[vx::kDebugListWatch];
  ASSERT_EQ(vxListTree_GetCount(watch), 1);
  EXPECT_EQ(vxListTree_GetCellText(watch, 0, 1), u"21");
  Pump();
  Shot("debug_watch");
  vx::SelectDebugLeftTab(panel, 0);
  Pump();
  Shot("debug_stopped_at_breakpoint");

  Press(SDLK_F10);  // step over
  ASSERT_TRUE(PumpUntil([&] { return window.Debug.DebugStopped; }, 10000));
  EXPECT_EQ(CodeView_GetDebugLine(&b->View), 4);
  Press(SDLK_F6);  // continue to the end
  ASSERT_TRUE(PumpUntil([&] { return !window.Debug.DebugActive; }, 10000));
  EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Debug target ended (exit code 3)");
  EXPECT_EQ(CodeView_GetDebugLine(&b->View), -1);
  // A console program runs in the terminal the session opened.
  ASSERT_TRUE(PumpUntil([&] { return !ReadFile(terminalOut).empty(); }, 5000));
  EXPECT_NE(ReadFile(terminalOut).find("debugged\n"), std::string::npos) << ReadFile(terminalOut);
}

}  // namespace mainwin_build_run_test
}  // namespace mwtest

namespace mwtest {
namespace mainwin_build_run_test {

// The same paths with this build's compiler in place of the stand-in.
class RealBuild : public BuildRun {
 protected:
  void SetUp() override {
    if (!vx::IsRegularFile(VEXA_EXE)) GTEST_SKIP() << "the compiler is not built";
    BuildRun::SetUp();
    setenv("XDG_CACHE_HOME", (Root() + "/cache").c_str(), 1);
  }
  void UseRealCompiler() { window.Config.Settings.vexa = vx::U16(VEXA_EXE); }
  // A window with the real compiler on the source NAME, written with TEXT;
  // the source's buffer.
  vx::EditBuffer* OpenSourceToBuild(const std::string& name, const std::string& text) {
    const std::string source = WriteFile(name, text);
    Create();
    UseRealCompiler();
    EXPECT_TRUE(vx::OpenDocument(window, vx::U16(source)));
    Pump();
    return vx::GetActiveBuffer(window);
  }
  // The files of a GUI project App whose form frmMain has a button btnGo and
  // a label lblOut (the formprograms fixture), with `handler` as the form's
  // code half.
  struct FormProject {
    std::string project, form, half;
  };
  FormProject WriteFormProject(const std::string& handler) {
    const std::string fixture = std::string(VX_SOURCE_DIR) + "/tests/formprograms/button_label";
    WriteFile("App/main.vexa", ReadFile(fixture + "/main.vexa"));
    FormProject p;
    p.half = WriteFile("App/frmMain/frmMain.vexa", handler);
    p.form = WriteFile("App/frmMain/frmMain.vxform", ReadFile(fixture + "/frmMain/frmMain.vxform"));
    p.project = WriteFile("App/project.toml",
                          "[package]\nname = 'App'\n\n[target.app]\nmain = 'main.vexa'\nsubsystem = 'gui'\n");
    return p;
  }
  // Waits for the session's next stop or its end; false when neither came.
  bool NextStop() { return PumpUntil([&] { return window.Debug.DebugStopped || !window.Debug.DebugActive; }, 30000); }
  bool SessionEnds() { return PumpUntil([&] { return !window.Debug.DebugActive; }, 30000); }
  // The next stop, whose status starts with `start`; the end of the
  // session, whose status is `ended`.
  void StopsWithStatus(const std::string& start) {
    ASSERT_TRUE(NextStop());
    EXPECT_EQ(vx::U8(window.Debug.DebugStatus).rfind(start, 0), 0u) << vx::U8(window.Debug.DebugStatus);
  }
  void EndsWithStatus(const std::string& ended) {
    ASSERT_TRUE(SessionEnds());
    EXPECT_EQ(vx::U8(window.Debug.DebugStatus), ended);
  }
  // Waits for the program to run on after a continue or a step.
  bool GoesOn() { return PumpUntil([&] { return window.Debug.DebugActive && !window.Debug.DebugStopped; }, 10000); }
  bool LogShows(const std::string& text) {
    return PumpUntil([&] { return vx::U8(vx::GetLogText(window.OutputPane.get())).find(text) != std::string::npos; }, 20000);
  }
  // A window with the real compiler on the form project, its form and its
  // code half open, the code half in front.
  void OpenFormProject(const std::string& project, const std::string& form, const std::string& half) {
    Create();
    UseRealCompiler();
    ASSERT_TRUE(vx::OpenProject(window, project));
    ASSERT_TRUE(vx::OpenDocument(window, vx::U16(form)));
    ASSERT_TRUE(vx::OpenDocument(window, vx::U16(half)));
    Pump();
  }
  // The main file of that project: it shows frmMain and runs its loop on
  // line 27, printing "waiting" first. Once the file `go` of the test's
  // folder exists it presses btnGo, and with `closes` it closes the window
  // on its next tick, which ends the run: "run ended", exit code 4.
  void WriteClickingMain(bool closes) {
    WriteFile("App/main.vexa",
              std::string("#import \"vendor/vxControls/vxApp\"\n"
                          "#import \"vendor/vxControls/vxForms\"\n"
                          "#import \"./frmMain\"\n"
                          "using vxApp\nusing vxHost\nusing vxForms\n"
                          "declare function FileAccess cdecl alias \"access\"( byval path as zstring ptr, byval mode as long ) as long\n"
                          "dim shared as frmMain.Form f\n"
                          "dim shared as boolean clicked\n"
                          "sub Tick( byval id as int32, byval u as any ptr )\n"
                          "    if clicked then\n"
                          "        vxApp_KillTimer( id )\n"
                          "        if ") +
                  (closes ? "true" : "false") +
                  " then vxForm_Close( f.Handle )\n"
                  "        exit sub\n"
                  "    end if\n"
                  "    if FileAccess( \"" + Root() + "/go\", 0 ) <> 0 then exit sub\n"
                  "    clicked = true\n"
                  "    dim as VXRECT r\n"
                  "    vxWidget_WindowRect( f.btnGo.Handle, r )\n"
                  "    vxHost_SimClick( vxForm_Host( f.Handle ), ( r.left + r.right ) / 2, ( r.top + r.bottom ) / 2, 1, 1 )\n"
                  "end sub\n"
                  "dim as VXAPP_OPTIONS o\n"
                  "if vxApp_Init( o ) = false then end 98\n"
                  "f.Build( )\n"
                  "print \"waiting\"\n"
                  "vxApp_SetTimer( 20, @Tick, 0 )\n"
                  "dim as int32 ended = vxApp_Run( f.Handle )\n"
                  "print \"run ended\"\n"
                  "end 4\n");
  }
  // Writes the source, opens it in a window with the real compiler and
  // compiles it (Ctrl+F5), which must fail with one error listed.
  void CompileWithOneError(const std::string& name, const std::string& text) {
    const std::string source = WriteFile(name, text);
    Create();
    UseRealCompiler();
    ASSERT_TRUE(vx::OpenDocument(window, vx::U16(source)));
    Pump();
    Ctrl(SDLK_F5);  // Compile
    ASSERT_TRUE(PumpUntil([&] { return !vx::IsBuildRunning(window); }, 60000));
    ASSERT_FALSE(window.Build.LastBuildOK);
    ASSERT_EQ(vxListTree_GetCount(window.OutputPane->ResultsList), 2);
  }
  // Opens the source in a window with the real compiler and debugs it to its
  // first stop; false (with the failure reported) when it never stops.
  bool DebugToFirstStop(const std::string& source) {
    Create();
    UseRealCompiler();
    EXPECT_TRUE(vx::OpenDocument(window, vx::U16(source)));
    Pump();
    return DebugOn();
  }
  // Opens the source in a window with the real compiler, with a breakpoint
  // on each of the 0-based lines; the source's buffer.
  vx::EditBuffer* OpenWithBreakpoints(const std::string& source, std::initializer_list<int64_t> lines) {
    Create();
    UseRealCompiler();
    EXPECT_TRUE(vx::OpenDocument(window, vx::U16(source)));
    Pump();
    vx::EditBuffer* b = vx::GetActiveBuffer(window);
    if (b)
      for (int64_t line : lines) vx::ToggleBreakpoint(window, b, line);
    return b;
  }
  // From a stop, on to the program's end, whose status is `ended`.
  void ContinueToTheEnd(const std::string& ended) {
    Press(SDLK_F6);
    ASSERT_TRUE(PumpUntil([&] { return !window.Debug.DebugActive; }, 20000));
    EXPECT_EQ(vx::U8(window.Debug.DebugStatus), ended);
  }
  bool DebugOn() {
    UseTerminalWithDevice();
    Press(SDLK_F6);
    const bool stopped = PumpUntil([&] { return window.Debug.DebugActive && window.Debug.DebugStopped; }, 60000);
    EXPECT_TRUE(stopped) << vx::U8(window.StickyStatusMessage) << "\n" << vx::U8(window.Build.BuildLog);
    return stopped;
  }
  void StopDebugging() {
    vx::RunCommand(window, vx::kCmdStopDebugging);
    PumpUntil([&] { return !window.Debug.DebugActive; }, 10000);
  }
  // A window on `name` (a three-line program) whose debugger is the stand-in
  // adapter, made to stay deaf for two seconds after a session ends; the
  // slowness lasts until the test ends.
  void OpenWithSlowEndingAdapter(const char* name) {
    const std::string source = WriteFile(name, "Dim t As Integer = 1\nPrint t\nEnd 0\n");
    Create();
    UseRealCompiler();
    ASSERT_TRUE(vx::OpenDocument(window, vx::U16(source)));
    Pump();
    window.Config.Settings.adapter = vx::U16(std::string(VX_SOURCE_DIR) + "/tests/debugger/fake_adapter.py");
    setenv("FAKE_DAP_SOURCE", source.c_str(), 1);
    setenv("FAKE_DAP_SLOW_EXIT", "1", 1);
  }
  void TearDown() override {
    unsetenv("FAKE_DAP_SLOW_EXIT");
    unsetenv("FAKE_DAP_RUNS");
    unsetenv("FAKE_DAP_DIES");
    BuildRun::TearDown();
  }
  // From the stop where main begins, when the session made one, on to the
  // breakpoint at `where` ("file.vexa:5").
  void ContinueToBreakpoint(const std::u16string& where) {
    if (window.Debug.DebugStatus.find(where) != std::u16string::npos) return;
    Press(SDLK_F6);
    ASSERT_TRUE(PumpUntil([&] { return window.Debug.DebugStopped || !window.Debug.DebugActive; }, 30000));
    ASSERT_NE(window.Debug.DebugStatus.find(where), std::u16string::npos) << vx::U8(window.Debug.DebugStatus);
  }
  // From a stop before the program's Sleep: Continue into it, then Break
  // once it has waited `ms`; the stop's status is the caller's to check.
  void BreakWhileItSleeps(int ms) {
    Press(SDLK_F6);
    ASSERT_TRUE(PumpUntil([&] { return window.Debug.DebugActive && !window.Debug.DebugStopped; }, 10000));
    PumpFor(ms);
    Press(SDLK_F6, SDL_KMOD_CTRL);  // Break
    ASSERT_TRUE(PumpUntil([&] { return window.Debug.DebugStopped || !window.Debug.DebugActive; }, 10000));
  }
  // The top-level rows of a debugger list (Locals, Globals): name to value.
  std::map<std::string, std::string> TopRows(int32_t listIndex) {
    VX_WIDGET* list = window.OutputPane->Debug.Lists[listIndex];
    std::map<std::string, std::string> shown;
    for (int64_t i = 0; i < vxListTree_GetCount(list); ++i)
      if (vxListTree_GetItemLevel(list, i) == 0)
        shown[vx::U8(vxListTree_GetItemText(list, i))] = vx::U8(vxListTree_GetCellText(list, i, 1));
    return shown;
  }
};

TEST_F(RealBuild, F5BuildsAndRunsAVexaFile) {
  const std::string source = WriteFile("hello.vexa", "dim n as integer = 6\nprint \"hello from vexa\"; n * 7\n");
  Create();
  UseRealCompiler();
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(source)));
  Pump();
  Press(SDLK_F5);
  ASSERT_TRUE(PumpUntil([&] { return !vx::IsBuildRunning(window); }, 60000));
  ASSERT_TRUE(window.Build.LastBuildOK) << vx::U8(window.Build.BuildLog);
  EXPECT_EQ(vx::U8(window.Build.LastProgram), Root() + "/hello");
  EXPECT_EQ(vx::U8(window.StickyStatusMessage).rfind("Build OK  0 errors, 0 warnings [hello (", 0), 0u)
      << vx::U8(window.StickyStatusMessage);
  ASSERT_TRUE(PumpUntil([&] { return !ReadFile(terminalOut).empty(); }, 10000));
  EXPECT_EQ(ReadFile(terminalOut).rfind("hello from vexa 42\n", 0), 0u) << ReadFile(terminalOut);
}

// A program F5 started in its terminal may outlive the window: the test
// waits for it before it removes its folder, so the terminal's last write
// lands there whole instead of after (or during) the clean-up.
TEST_F(RealBuild, TheTestWaitsForAProgramThatOutlivesTheWindow) {
  ASSERT_NE(OpenSourceToBuild("late.vexa", "sleep 1000, 1\nprint \"done late\"\n"), nullptr);
  Press(SDLK_F5);
  ASSERT_TRUE(PumpUntil([&] { return !vx::IsBuildRunning(window); }, 60000));
  ASSERT_TRUE(window.Build.LastBuildOK) << vx::U8(window.Build.BuildLog);
  ASSERT_EQ(spawns.size(), 1u);
  Destroy();
  WaitForChildren();
  EXPECT_EQ(ReadFile(terminalOut).rfind("done late\n", 0), 0u) << ReadFile(terminalOut);
}

// The window closed while F5 compiles: the compiler is stopped with the
// clang it runs, and the next start's F5 builds the edit and runs it,
// with nothing of the stopped build left beside the program.
TEST_F(RealBuild, ClosingTheWindowMidBuildLeavesTheNextF5Right) {
  // A clang that begins its object and goes on until it is killed (it
  // takes no interrupt), so the close comes while it writes.
  const std::string clang = WriteFile("stubborn-clang",
                                      "#!/bin/bash\nout=\nwhile [ $# -gt 0 ]; do [ \"$1\" = -o ] && out=$2; shift; done\n"
                                      "printf x > \"${out%.o}-0123abcd.o.tmp\"\ntrap '' INT TERM\n"
                                      "exec -a vexa-stubborn-clang sleep 60\n");
  ASSERT_EQ(chmod(clang.c_str(), 0755), 0);
  setenv("VEXA_CLANG", clang.c_str(), 1);
  ASSERT_NE(OpenSourceToBuild("midway.vexa", "print \"first\"\n"), nullptr);
  auto listing = [&] {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(Root()))
      if (e.path().filename().string().rfind("midway", 0) == 0) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    std::string text;
    for (const std::string& n : names) text += n + "\n";
    return text;
  };
  auto clangRuns = [] {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/proc", ec))
      if (ReadFile(e.path().string() + "/cmdline").rfind("vexa-stubborn-clang", 0) == 0) return true;
    return false;
  };
  Press(SDLK_F5);
  ASSERT_TRUE(PumpUntil([&] { return listing().find("-0123abcd.o.tmp") != std::string::npos; }, 60000)) << listing();
  RequestClose();
  // Asked nothing, the close goes through; the program's loop then takes
  // the window down, as vxApp_Run does.
  ASSERT_TRUE(Host() && Host()->closeRequested);
  Destroy();
  unsetenv("VEXA_CLANG");
  EXPECT_TRUE(PumpUntil([&] { return !clangRuns(); }, 5000)) << "the clang of the stopped build still runs";

  WriteFile("midway.vexa", "print \"second\"\n");
  vx::InitMainWindowRecord(window);
  window.SpawnHook = [this](const std::vector<std::u16string>& args, const std::u16string& dir,
                            const std::vector<std::u16string>& env) {
    spawns.push_back({args, dir, env});
    return vx::DefaultSpawn(args, dir, env);
  };
  ASSERT_NE(OpenSourceToBuild("midway.vexa", "print \"second\"\n"), nullptr);
  Press(SDLK_F5);
  ASSERT_TRUE(PumpUntil([&] { return !vx::IsBuildRunning(window); }, 60000));
  ASSERT_TRUE(window.Build.LastBuildOK) << vx::U8(window.Build.BuildLog);
  ASSERT_TRUE(PumpUntil([&] { return !ReadFile(terminalOut).empty(); }, 10000));
  EXPECT_EQ(ReadFile(terminalOut).rfind("second\n", 0), 0u) << ReadFile(terminalOut);
  EXPECT_EQ(listing(), "midway\nmidway.vexa\n");
}

// F5 of a GUI program (subsystem gui): no terminal; what it prints shows in
// the Log tab, and then that it ended with its exit code.
TEST_F(RealBuild, F5OfAGuiProgramShowsItsOutputInTheLog) {
  const std::string source =
      WriteFile("windowed.vexa", "print \"hello from a gui program\"\nprint \"second line\"\nend 3\n");
  window.SpawnHook = vx::DefaultSpawn;  // the window's own start, not a recorder
  Create();
  UseRealCompiler();
  window.Config.Settings.subsystem = u"gui";
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(source)));
  Pump();
  Press(SDLK_F5);
  ASSERT_TRUE(PumpUntil([&] { return !vx::IsBuildRunning(window); }, 60000));
  ASSERT_TRUE(window.Build.LastBuildOK) << vx::U8(window.Build.BuildLog);
  ASSERT_TRUE(PumpUntil([&] { return vx::U8(window.Build.BuildLog).find("windowed ended") != std::string::npos; }, 20000))
      << vx::U8(window.Build.BuildLog);
  const std::string log = vx::U8(window.Build.BuildLog);
  EXPECT_NE(log.find("\nhello from a gui program\nsecond line\nwindowed ended (exit code 3)\n"), std::string::npos)
      << log;
  EXPECT_EQ(vx::U8(vx::GetLogText(window.OutputPane.get())), log);
  EXPECT_TRUE(window.Panes.OutputShown);
  EXPECT_EQ(window.OutputPane->CurrentTab, vx::kOutputTabLog);
  EXPECT_EQ(ReadFile(terminalOut), "") << "a GUI program gets no terminal";
  EXPECT_EQ(vx::U8(window.StatusMessage).rfind("Build OK", 0), 0u) << vx::U8(window.StatusMessage);
  Shot("gui_program_output");
}

TEST_F(RealBuild, AnErrorOfTheCompilerIsListedAndMarked) {
  ASSERT_NO_FATAL_FAILURE(CompileWithOneError("bad.vexa", "dim a as integer = 1\nprint nosuch\n"));
  EXPECT_EQ(vx::U8(window.StickyStatusMessage).find("error VXA"), 0u) << vx::U8(window.StickyStatusMessage);
  VX_WIDGET* results = window.OutputPane->ResultsList;
  EXPECT_EQ(vx::U8(vxListTree_GetItemText(results, 1)).rfind("(2,7)  error VXA", 0), 0u)
      << vx::U8(vxListTree_GetItemText(results, 1));
  vx::EditBuffer* b = vx::GetActiveBuffer(window);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(CodeView_GetCaretLine(&b->View), 2);
  EXPECT_EQ(CodeView_DiagnosticAt(&b->View, CodeView_GetSelectionStart(&b->View)), 1) << "marked as an error";
  Shot("real_build_error");
}

// The compiler gives an undeclared name as a point (one character); the
// squiggle covers the whole name, and so does the selection, whichever way
// the user reaches the error: the build itself, Alt+PgDn, or Enter on its
// row in the Results list.
TEST_F(RealBuild, AnErrorAtAPointSelectsTheNameItsSquiggleCovers) {
  ASSERT_NO_FATAL_FAILURE(
      CompileWithOneError("point.vexa", "Dim total As Integer = 0\nPrint \"Sum: \"; Totl + 1\n"));
  VX_WIDGET* results = window.OutputPane->ResultsList;
  EXPECT_EQ(vx::U8(vxListTree_GetItemText(results, 1)).rfind("(2,16)  error VXA", 0), 0u)
      << vx::U8(vxListTree_GetItemText(results, 1));
  vx::EditBuffer* b = vx::GetActiveBuffer(window);
  ASSERT_NE(b, nullptr);
  CodeView* view = &b->View;
  const int64_t name = CodeView_GetLineStartPosition(view, 1) + 15;
  const auto expectTheName = [&](const char* how) {
    SCOPED_TRACE(how);
    EXPECT_EQ(vx::U8(CodeView_GetSelectedText(view)), "Totl");
    EXPECT_EQ(CodeView_GetSelectionStart(view), name);
    EXPECT_EQ(CodeView_GetSelectionEnd(view), name + 4);
    for (int64_t p = name; p < name + 4; ++p) EXPECT_EQ(CodeView_DiagnosticAt(view, p), 1) << p;
    EXPECT_EQ(CodeView_DiagnosticAt(view, name - 1), 0) << "the blank before the name";
    EXPECT_EQ(CodeView_DiagnosticAt(view, name + 4), 0) << "the blank after it";
  };
  expectTheName("after the build");
  Ctrl(SDLK_HOME);
  ASSERT_EQ(CodeView_GetSelectionLength(view), 0);
  Press(SDLK_PAGEDOWN, SDL_KMOD_LALT);
  expectTheName("Alt+PgDn");
  Ctrl(SDLK_HOME);
  ClickWidget(results);
  vxListTree_SetCurSel(results, 1);
  Press(SDLK_RETURN);
  expectTheName("Enter on the row");
}

// The compiler counts columns in characters and the editor in UTF-16
// units: after an emoji (two units) on the line, the caret and the mark
// still land on the undeclared name, not on the blank before it.
TEST_F(RealBuild, AnErrorAfterAnEmojiIsMarkedOnItsName) {
  ASSERT_NO_FATAL_FAILURE(
      CompileWithOneError("wide.vexa", "dim a as integer = 1\nprint \"\xC3\xA9\xF0\x9F\x98\x80\": print nosuch\n"));
  VX_WIDGET* results = window.OutputPane->ResultsList;
  // p-r-i-n-t, blank, quote, e-acute, emoji, quote, colon, blank, "print", blank: the name is character 19.
  EXPECT_EQ(vx::U8(vxListTree_GetItemText(results, 1)).rfind("(2,19)  error VXA", 0), 0u)
      << vx::U8(vxListTree_GetItemText(results, 1));
  vx::EditBuffer* b = vx::GetActiveBuffer(window);
  ASSERT_NE(b, nullptr);
  CodeView* view = &b->View;
  const int64_t name = CodeView_GetLineStartPosition(view, 1) + std::string("print \"\xC3\xA9\xF0\x9F\x98\x80\": print ").size();
  EXPECT_EQ(CodeView_GetCaretLine(view), 2);
  EXPECT_EQ(CodeView_GetSelectionStart(view), name);
  EXPECT_EQ(vx::U8(CodeView_GetSelectedText(view)).substr(0, 1), "n");
  EXPECT_EQ(CodeView_DiagnosticAt(view, name), 1) << "marked as an error";
  EXPECT_EQ(CodeView_DiagnosticAt(view, name - 1), 0) << "the blank before the name is not marked";

  // Going to it again from the Results list lands on the same place.
  CodeView_GotoLine(view, 0, 0, 0);
  vx::GoToDiagnostic(window, 0);
  EXPECT_EQ(CodeView_GetSelectionStart(view), name);
}

// F5 on the project the New Project command writes: the compiler builds its
// main file as the program, and the program runs.
TEST_F(RealBuild, F5BuildsAndRunsTheProjectNewProjectWrites) {
  WriteFile("Hello/main.vexa", "print \"hello from the project\"\n");
  const std::string project = WriteFile("Hello/project.toml", vx::U8(vx::NewProjectToml(u"Hello", u"main", u"main.vexa")));
  Create();
  UseRealCompiler();
  ASSERT_TRUE(vx::OpenProject(window, project));
  Pump();
  Press(SDLK_F5);
  ASSERT_TRUE(PumpUntil([&] { return !vx::IsBuildRunning(window); }, 60000));
  ASSERT_TRUE(window.Build.LastBuildOK) << vx::U8(window.Build.BuildLog);
  ASSERT_TRUE(PumpUntil([&] { return !ReadFile(terminalOut).empty(); }, 10000));
  EXPECT_EQ(ReadFile(terminalOut).rfind("hello from the project\n", 0), 0u) << ReadFile(terminalOut);
}

// The library kinds of New Project: the main file and project.toml as the
// dialog writes them build into the library (Ctrl+F5, Compile).
TEST_F(RealBuild, TheLibraryProjectsNewProjectWritesBuild) {
  const struct {
    const char16_t* kind;
    const char* output;
  } cases[] = {{u"'dll'", "out/libmain.so"}, {u"'lib'", "out/libmain.a"}};
  Create();
  UseRealCompiler();
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(vx::U8(c.kind));
    const std::string dir = "Lib" + std::to_string(n++);
    WriteFile(dir + "/main.vexa", vx::U8(vx::NewFileTemplate(4)));
    const std::u16string toml =
        vx::SetTomlValue(vx::NewProjectToml(u"mylib", u"main", u"main.vexa"), u"target.main", u"kind", c.kind);
    const std::string project = WriteFile(dir + "/project.toml", vx::U8(toml));
    ASSERT_TRUE(vx::OpenProject(window, project));
    Pump();
    Ctrl(SDLK_F5);
    ASSERT_TRUE(PumpUntil([&] { return !vx::IsBuildRunning(window); }, 60000));
    EXPECT_TRUE(window.Build.LastBuildOK) << vx::U8(window.Build.BuildLog);
    EXPECT_TRUE(vx::IsRegularFile(Root() + "/" + dir + "/" + c.output)) << vx::U8(window.Build.BuildLog);
    ASSERT_TRUE(vx::CloseProject(window));
  }
}

// A form edited in its tab and not saved: F5 writes the form's generated
// half from the tab, and the real compiler builds the program with it.
TEST_F(RealBuild, F5BuildsAFormProjectFromTheFormAsEdited) {
  const std::string fixture = std::string(VX_SOURCE_DIR) + "/tests/formprograms/empty";
  WriteFile("App/main.vexa", ReadFile(fixture + "/main.vexa"));
  WriteFile("App/frmEmpty/frmEmpty.vexa", ReadFile(fixture + "/frmEmpty/frmEmpty.vexa"));
  const std::string form = WriteFile("App/frmEmpty/frmEmpty.vxform", "format = 1\n\n[form]\ncaption = \"Empty\"\n");
  const std::string project = WriteFile("App/project.toml", vx::U8(vx::NewProjectToml(u"App", u"app", u"main.vexa")));
  Create();
  UseRealCompiler();
  window.Config.Settings.save_before_build = false;
  ASSERT_TRUE(vx::OpenProject(window, project));
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(form)));
  Pump();
  const std::string edited = "format = 1\n\n[form]\ncaption = \"Edited Form\"\nwidth = 200\nheight = 120\n";
  vx::ReplaceBufferText(*vx::FindOpenBuffer(window, vx::U16(form)), vx::U16(edited));
  Press(SDLK_F5);
  ASSERT_TRUE(PumpUntil([&] { return !vx::IsBuildRunning(window); }, 120000));
  ASSERT_TRUE(window.Build.LastBuildOK) << vx::U8(window.StickyStatusMessage) << "\n" << vx::U8(window.Build.BuildLog);
  const std::string generated = ReadFile(Root() + "/App/frmEmpty/frmEmpty.design.vexa");
  EXPECT_NE(generated.find("Edited Form"), std::string::npos) << generated;
  EXPECT_EQ(ReadFile(form), "format = 1\n\n[form]\ncaption = \"Empty\"\n");
  ASSERT_TRUE(PumpUntil([&] { return !ReadFile(terminalOut).empty(); }, 20000));
  EXPECT_EQ(ReadFile(terminalOut).rfind("built -1\nshown\n", 0), 0u) << ReadFile(terminalOut);
}

// F6 on a vexa file: built with -g and run under the real lldb-dap, it stops
// where main begins (no breakpoints), steps, and ends with its exit code.
// Step Into walks the program's own lines: it steps over the runtime's
// procedures (print, string work) instead of entering their C sources.
TEST_F(RealBuild, StepIntoStaysInTheProgramsOwnLines) {
  if (vx::FindOnPath("clang-19").empty() || vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no clang-19 or lldb-dap");
  const std::string source = WriteFile("steps.vexa",
                                       "dim greeting as string = \"hello\"\n"
                                       "print greeting\n"
                                       "greeting = greeting + \" world\"\n"
                                       "print len(greeting)\n"
                                       "end 0\n");
  ASSERT_TRUE(DebugToFirstStop(source));
  for (int step = 0; step < 6 && window.Debug.DebugActive; ++step) {
    SCOPED_TRACE(step);
    Press(SDLK_F11);  // step into
    ASSERT_TRUE(PumpUntil([&] { return window.Debug.DebugStopped || !window.Debug.DebugActive; }, 20000));
    if (!window.Debug.DebugActive) break;
    const std::string status = vx::U8(window.Debug.DebugStatus);
    EXPECT_NE(status.find("steps.vexa:"), std::string::npos) << status;
    for (vx::EditBuffer* b : window.Docs.Buffers)
      EXPECT_EQ(vx::U8(b->Path).find(".c"), std::string::npos) << vx::U8(b->Path);
  }
  StopDebugging();
}

// A step that a breakpoint stops before it ends is over: Continue runs on to
// the next breakpoint instead of stopping where the step would have ended
// (back in the caller, one line after the call).
TEST_F(RealBuild, ContinueAfterABreakpointCutAStepShortRunsToTheNextBreakpoint) {
  if (vx::FindOnPath("clang-19").empty() || vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no clang-19 or lldb-dap");
  const std::string source = WriteFile("cut.vexa",
                                       "Function Twice(ByVal v As Integer) As Integer\n"
                                       "    Dim r As Integer\n"
                                       "    r = v * 2\n"
                                       "    Return r\n"
                                       "End Function\n"
                                       "Dim a As Integer = 1\n"
                                       "a = Twice(a)\n"
                                       "a = a + 5\n"
                                       "a = Twice(a)\n"
                                       "Print a\n"
                                       "End 0\n");
  struct Case {
    const char* name;
    std::vector<int> breakpoints;  // 1-based lines
    std::u16string firstStop;
    SDL_Keycode key;
    SDL_Keymod mod;
    std::u16string cutShort;  // where the breakpoint stopped the step
  };
  const Case cases[] = {
      // Step Over the first call: the breakpoint inside it stops the step.
      {"step over", {7, 3}, u"cut.vexa:7", SDLK_F10, SDL_KMOD_NONE, u"cut.vexa:3  in Twice"},
      // Step Out of the first call: a breakpoint further down stops it.
      {"step out", {3, 4}, u"cut.vexa:3", SDLK_F11, SDL_KMOD_SHIFT, u"cut.vexa:4  in Twice"},
  };
  Create();
  UseRealCompiler();
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(source)));
  Pump();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vx::DeleteAllBreakpoints(window);
    for (int line : c.breakpoints) vx::ToggleBreakpoint(window, vx::GetActiveBuffer(window), line - 1);
    ASSERT_TRUE(DebugOn());
    ASSERT_NO_FATAL_FAILURE(ContinueToBreakpoint(c.firstStop));
    Press(c.key, c.mod);
    ASSERT_TRUE(PumpUntil([&] { return window.Debug.DebugStopped || !window.Debug.DebugActive; }, 20000));
    ASSERT_NE(window.Debug.DebugStatus.find(c.cutShort), std::u16string::npos) << vx::U8(window.Debug.DebugStatus);
    Press(SDLK_F6);  // continue: the second call, Twice(2 + 5), reaches line 3
    ASSERT_TRUE(PumpUntil([&] { return window.Debug.DebugStopped || !window.Debug.DebugActive; }, 20000));
    EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped - breakpoint  cut.vexa:3  in Twice");
    vx::SelectDebugLeftTab(&window.OutputPane->Debug, 0);
    Pump();
    EXPECT_EQ(TopRows(vx::kDebugListLocals)["v"], "7");
    StopDebugging();
    ASSERT_FALSE(window.Debug.DebugActive);
  }
}

// Break while the program waits in the runtime (Sleep): the stop shows the
// program's own line that waits, not the runtime's C source, which the
// machine may hold too.
TEST_F(RealBuild, BreakDuringSleepShowsTheProgramsLine) {
  if (vx::FindOnPath("clang-19").empty() || vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no clang-19 or lldb-dap");
  const std::string source = WriteFile("nap.vexa",
                                       "Dim t As Integer = 1\n"
                                       "Sleep 30000\n"
                                       "t = t + 1\n"
                                       "End 0\n");
  ASSERT_TRUE(DebugToFirstStop(source));
  ASSERT_NO_FATAL_FAILURE(BreakWhileItSleeps(1000));
  EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped - break  nap.vexa:2  in main");
  vx::EditBuffer* active = vx::GetActiveBuffer(window);
  ASSERT_NE(active, nullptr);
  EXPECT_EQ(vx::U8(active->Path), source);
  EXPECT_EQ(CodeView_GetDebugLine(&active->View), 1);
  for (vx::EditBuffer* b : window.Docs.Buffers) EXPECT_EQ(vx::U8(b->Path).find(".c"), std::string::npos) << vx::U8(b->Path);
  VX_WIDGET* stack = window.OutputPane->Debug.Lists[vx::kDebugListStack];
  ASSERT_GE(vxListTree_GetCount(stack), 1);
  EXPECT_EQ(vx::U8(vxListTree_GetItemText(stack, 0)), "main");
  StopDebugging();
  EXPECT_FALSE(window.Debug.DebugActive);
}

// Break in a busy loop stops wherever the loop is, often in code of no line
// (a jump back, registers reloaded where a block begins): the status names
// a line of the loop every time, never a bare address.
TEST_F(RealBuild, BreakInABusyLoopShowsALineOfTheLoop) {
  if (vx::FindOnPath("clang-19").empty() || vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no clang-19 or lldb-dap");
  ASSERT_TRUE(DebugToFirstStop(WriteFile("busy.vexa",
                                         "Dim As Integer i, n\n"    // 1
                                         "Do\n"                     // 2
                                         "  i += 1\n"               // 3
                                         "  If i > 1000 Then\n"     // 4
                                         "    i = 0\n"              // 5
                                         "    n += 1\n"             // 6
                                         "  End If\n"               // 7
                                         "Loop\n")));               // 8
  std::set<std::string> inTheLoop;
  for (int line = 2; line <= 8; ++line)
    inTheLoop.insert("Stopped - break  busy.vexa:" + std::to_string(line) + "  in main");
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    ASSERT_NO_FATAL_FAILURE(BreakWhileItSleeps(150));
    EXPECT_EQ(inTheLoop.count(vx::U8(window.Debug.DebugStatus)), 1u) << vx::U8(window.Debug.DebugStatus);
  }
  StopDebugging();
  EXPECT_FALSE(window.Debug.DebugActive);
}

// Break is usable once the program runs, not while the session still
// launches it (there is nothing to pause then); the panel's button follows
// without a stop to refresh it.
TEST_F(RealBuild, BreakWaitsForTheProgramToRun) {
  if (vx::FindOnPath("clang-19").empty() || vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no clang-19 or lldb-dap");
  vx::EditBuffer* b = OpenWithBreakpoints(WriteFile("wait.vexa",
                                                    "Dim t As Integer = 1\n"
                                                    "Sleep 30000\n"
                                                    "t = t + 1\n"
                                                    "End 0\n"),
                                          {2});  // after the Sleep: the program runs into it
  ASSERT_NE(b, nullptr);
  UseTerminalWithDevice();
  const vx::DebugSession& s = vx::TheDebugSession();
  VX_WIDGET* toolbar = window.OutputPane->Debug.Toolbar;
  constexpr int32_t kBreakButton = 1;
  Press(SDLK_F6);
  ASSERT_TRUE(PumpUntil([&] { return window.Debug.DebugActive; }, 60000)) << vx::U8(window.Build.BuildLog);
  ASSERT_FALSE(s.Running) << "the adapter is still being started";
  EXPECT_FALSE(vx::IsCommandEnabled(window, vx::kCmdDebugBreak));
  EXPECT_FALSE(vxToolbar_IsButtonEnabled(toolbar, kBreakButton));
  Press(SDLK_F6, SDL_KMOD_CTRL);
  EXPECT_FALSE(s.PauseRequested) << "no pause is asked while launching";

  ASSERT_TRUE(PumpUntil([&] { return s.Running || !window.Debug.DebugActive; }, 20000));
  PumpFor(100);  // a poll of the session
  ASSERT_TRUE(window.Debug.DebugActive) << vx::U8(window.Debug.DebugStatus);
  EXPECT_TRUE(vx::IsCommandEnabled(window, vx::kCmdDebugBreak));
  EXPECT_TRUE(vxToolbar_IsButtonEnabled(toolbar, kBreakButton));
  PumpFor(700);
  Press(SDLK_F6, SDL_KMOD_CTRL);
  ASSERT_TRUE(PumpUntil([&] { return window.Debug.DebugStopped || !window.Debug.DebugActive; }, 10000));
  EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped - break  wait.vexa:2  in main");
  EXPECT_FALSE(vxToolbar_IsButtonEnabled(toolbar, kBreakButton)) << "nothing to pause while stopped";
  StopDebugging();
  EXPECT_FALSE(window.Debug.DebugActive);
}

// Shift+F6 ends the session without holding the window while the adapter
// shuts down: each round of the window's loop stays short until the end,
// which says what it always said; a new session starts right after.
TEST_F(RealBuild, StopDebuggingKeepsTheWindowAnswering) {
  if (vx::FindOnPath("clang-19").empty() || vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no clang-19 or lldb-dap");
  ASSERT_TRUE(DebugToFirstStop(WriteFile("halt.vexa", "Dim t As Integer = 1\nPrint t\nEnd 0\n")));
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    Uint64 before = SDL_GetTicks();
    Press(SDLK_F6, SDL_KMOD_SHIFT);
    Uint64 longest = SDL_GetTicks() - before;
    const Uint64 deadline = SDL_GetTicks() + 15000;
    while (window.Debug.DebugActive && SDL_GetTicks() < deadline) {
      before = SDL_GetTicks();
      vxApp_DoEvents();
      longest = std::max(longest, SDL_GetTicks() - before);
      SDL_Delay(2);
    }
    ASSERT_FALSE(window.Debug.DebugActive);
    EXPECT_LT(longest, 500u) << "the window waited for the adapter";
    EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Debug target stopped");
    EXPECT_EQ(vx::U8(window.StickyStatusMessage), "Debug target stopped");
    EXPECT_EQ(vxListTree_GetCount(window.OutputPane->Debug.Lists[vx::kDebugListStack]), 0);
    if (run == 0) {
      ASSERT_TRUE(DebugOn()) << "a new session starts as soon as it is asked for";
      EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped  halt.vexa:1  in main");
    }
  }
}

// Debugging again while the last session's adapter still shuts down (the
// stand-in adapter stays deaf for two seconds after the end): past a
// moment the start says it waits for that session, the window answers
// again, and the new session starts once the old one has gone.
TEST_F(RealBuild, DebuggingAgainWhileTheLastSessionEndsStartsOnceItHasGone) {
  if (vx::FindOnPath("python3").empty()) VX_SKIP_FOR_TOOL("no python3");
  ASSERT_NO_FATAL_FAILURE(OpenWithSlowEndingAdapter("slowend.vexa"));
  ASSERT_TRUE(DebugOn());
  ASSERT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped  slowend.vexa:3  in main");
  StopDebugging();
  ASSERT_FALSE(window.Debug.DebugActive);
  ASSERT_FALSE(vx::TheDebugSession().SessionThreadDone) << "the adapter still shuts down";

  const Uint64 before = SDL_GetTicks();
  vx::StartDebugging(window, window.Build.LastProgram);  // as a finished build does
  EXPECT_LT(SDL_GetTicks() - before, 1500u) << "the window waited for the adapter";
  EXPECT_EQ(vx::U8(window.StickyStatusMessage), "Waiting for the last debug session to end...");
  EXPECT_FALSE(window.Debug.DebugActive);
  ASSERT_TRUE(PumpUntil([&] { return window.Debug.DebugActive && window.Debug.DebugStopped; }, 15000))
      << vx::U8(window.StickyStatusMessage);
  EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped  slowend.vexa:3  in main");
  StopDebugging();
  EXPECT_FALSE(window.Debug.DebugActive);
}

// A start that waits for the last session to end is called off by Stop
// Debugging (Shift+F6, or the panel's Stop button, both usable while it
// waits): the program is not started once the old session has gone. The
// same holds for F6 pressed while the stopped session still winds down.
TEST_F(RealBuild, StopDebuggingCallsOffAStartThatWaitsForTheLastSession) {
  if (vx::FindOnPath("python3").empty()) VX_SKIP_FOR_TOOL("no python3");
  ASSERT_NO_FATAL_FAILURE(OpenWithSlowEndingAdapter("calloff.vexa"));
  constexpr int32_t kStopButton = 2;
  VX_WIDGET* toolbar = window.OutputPane->Debug.Toolbar;

  // Shift+F6 while the start waits.
  ASSERT_TRUE(DebugOn());
  StopDebugging();
  ASSERT_FALSE(window.Debug.DebugActive);
  ASSERT_FALSE(vx::TheDebugSession().SessionThreadDone) << "the adapter still shuts down";
  vx::StartDebugging(window, window.Build.LastProgram);  // as a finished build does
  ASSERT_EQ(vx::U8(window.StickyStatusMessage), "Waiting for the last debug session to end...");
  EXPECT_TRUE(vx::IsCommandEnabled(window, vx::kCmdStopDebugging));
  EXPECT_TRUE(vxToolbar_IsButtonEnabled(toolbar, kStopButton));
  Press(SDLK_F6, SDL_KMOD_SHIFT);
  EXPECT_EQ(vx::U8(window.StickyStatusMessage), "Debug target stopped");
  EXPECT_FALSE(vx::IsCommandEnabled(window, vx::kCmdStopDebugging));
  EXPECT_FALSE(vxToolbar_IsButtonEnabled(toolbar, kStopButton));
  ASSERT_TRUE(PumpUntil([&] { return vx::TheDebugSession().SessionThreadDone.load(); }, 15000));
  PumpFor(300);
  EXPECT_FALSE(window.Debug.DebugActive) << "the called-off start went ahead";
  EXPECT_EQ(vx::U8(window.StickyStatusMessage), "Debug target stopped");

  // F6 then Shift+F6 while the stopped session winds down.
  ASSERT_TRUE(DebugOn());
  vx::RunCommand(window, vx::kCmdStopDebugging);
  ASSERT_TRUE(window.Debug.DebugActive) << "the end has not been taken yet";
  Press(SDLK_F6);
  Press(SDLK_F6, SDL_KMOD_SHIFT);
  ASSERT_TRUE(PumpUntil([&] { return !window.Debug.DebugActive; }, 10000));
  PumpFor(300);
  EXPECT_FALSE(vx::IsBuildRunning(window)) << "no build for the called-off start";
  ASSERT_TRUE(PumpUntil([&] { return vx::TheDebugSession().SessionThreadDone.load(); }, 15000));
  PumpFor(300);
  EXPECT_FALSE(window.Debug.DebugActive) << "the called-off start went ahead";
}

// The stand-in adapter ends while the program runs: the window does not
// say the program exited normally (it did not end by itself, and was ended
// with the adapter), leaves debugging, and F6 debugs again.
TEST_F(RealBuild, AnAdapterThatEndsUnderARunningProgramSaysSoAndF6DebugsAgain) {
  if (vx::FindOnPath("python3").empty()) VX_SKIP_FOR_TOOL("no python3");
  ASSERT_NO_FATAL_FAILURE(OpenWithSlowEndingAdapter("lost.vexa"));
  unsetenv("FAKE_DAP_SLOW_EXIT");
  setenv("FAKE_DAP_RUNS", "1", 1);
  setenv("FAKE_DAP_DIES", "running", 1);
  UseTerminalWithDevice();
  Press(SDLK_F6);
  ASSERT_TRUE(PumpUntil([&] { return window.Debug.DebugActive; }, 60000)) << vx::U8(window.StickyStatusMessage);
  EndsWithStatus("lldb-dap ended without reporting the program's end: the program was ended with it");
  EXPECT_EQ(vx::U8(window.StickyStatusMessage), vx::U8(window.Debug.DebugStatus));
  EXPECT_FALSE(window.Debug.DebugStopped);
  EXPECT_FALSE(vx::IsCommandEnabled(window, vx::kCmdDebugBreak));
  EXPECT_FALSE(vx::IsCommandEnabled(window, vx::kCmdStopDebugging));

  unsetenv("FAKE_DAP_RUNS");
  unsetenv("FAKE_DAP_DIES");
  ASSERT_TRUE(DebugOn());
  EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped  lost.vexa:3  in main");
  StopDebugging();
  EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Debug target stopped");
}

// Stop Debugging pressed as a breakpoint is hit (the stop is on its way
// to the window): the session ends without showing that stop. Neither the
// editor nor the Debug tab goes to a place the program is no longer at.
TEST_F(RealBuild, StopDebuggingAsABreakpointIsHitShowsNoStop) {
  if (vx::FindOnPath("python3").empty()) VX_SKIP_FOR_TOOL("no python3");
  ASSERT_NO_FATAL_FAILURE(OpenWithSlowEndingAdapter("late.vexa"));
  unsetenv("FAKE_DAP_SLOW_EXIT");
  vx::EditBuffer* b = vx::GetActiveBuffer(window);
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(DebugOn());
  ASSERT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped  late.vexa:3  in main");
  CodeView_GotoLine(&b->View, 0, 0, 0);
  // Continue runs into a breakpoint at once; Stop comes once the session
  // has reported that stop, before the window has taken it.
  const vx::DebugSession& s = vx::TheDebugSession();
  ASSERT_TRUE(vx::RunCommand(window, vx::kCmdStartDebugging));
  for (const Uint64 until = SDL_GetTicks() + 10000; s.Running && SDL_GetTicks() < until;) std::this_thread::yield();
  ASSERT_FALSE(s.Running) << "the program never stopped";
  ASSERT_TRUE(vx::RunCommand(window, vx::kCmdStopDebugging));
  bool shown = false;
  ASSERT_TRUE(PumpUntil([&] {
    shown = shown || window.Debug.DebugStopped || vx::U8(window.Debug.DebugStatus).rfind("Stopped", 0) == 0;
    return !window.Debug.DebugActive;
  }, 10000));
  EXPECT_FALSE(shown) << "the stop after Stop Debugging was shown";
  EXPECT_EQ(CodeView_GetCaretLine(&b->View), 1) << "the editor went to the stop's line";
  EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Debug target stopped");
  EXPECT_EQ(vxListTree_GetCount(window.OutputPane->Debug.Lists[vx::kDebugListStack]), 0);
}

// A step from the line a Break showed (the program waits in Sleep) finishes
// that line and stops on the next one, instead of stepping through the
// runtime and the C library the Break stopped in.
TEST_F(RealBuild, AStepAfterABreakInTheRuntimeGoesToTheNextLine) {
  if (vx::FindOnPath("clang-19").empty() || vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no clang-19 or lldb-dap");
  const std::string source = WriteFile("doze.vexa",
                                       "Dim t As Integer = 1\n"
                                       "Sleep 2500\n"
                                       "t = t + 1\n"
                                       "End 0\n");
  struct Case {
    const char* name;
    SDL_Keycode key;
  };
  const Case cases[] = {{"step over", SDLK_F10}, {"step", SDLK_F11}};
  Create();
  UseRealCompiler();
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(source)));
  Pump();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(DebugOn());
    ASSERT_NO_FATAL_FAILURE(BreakWhileItSleeps(700));
    ASSERT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped - break  doze.vexa:2  in main");
    Press(c.key);
    ASSERT_TRUE(PumpUntil([&] { return window.Debug.DebugStopped || !window.Debug.DebugActive; }, 20000));
    EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped  doze.vexa:3  in main");
    for (vx::EditBuffer* b : window.Docs.Buffers)
      EXPECT_EQ(vx::U8(b->Path).find(".c"), std::string::npos) << vx::U8(b->Path);
    vx::SelectDebugLeftTab(&window.OutputPane->Debug, 0);
    Pump();
    EXPECT_EQ(TopRows(vx::kDebugListLocals)["t"], "1");
    StopDebugging();
    ASSERT_FALSE(window.Debug.DebugActive);
  }
}

// The Globals view lists the program's own shared variables, named as the
// source spells them, and none of the runtime library's statics; a DIM
// without SHARED is the main program's own and shows among its Locals.
TEST_F(RealBuild, TheGlobalsViewShowsTheProgramsOwnVariablesAsWritten) {
  if (vx::FindOnPath("clang-19").empty() || vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no clang-19 or lldb-dap");
  const std::string source = WriteFile("globs.vexa",
                                       "dim shared Total as integer = 5\n"
                                       "dim shared greet as string\n"
                                       "greet = \"hi\"\n"
                                       "dim Mine as integer = 3\n"
                                       "print greet; Total; Mine\n"
                                       "end 0\n");
  Create();
  UseRealCompiler();
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(source)));
  Pump();
  vx::ToggleBreakpoint(window, vx::GetActiveBuffer(window), 4);  // the print
  ASSERT_TRUE(DebugOn());
  ASSERT_NO_FATAL_FAILURE(ContinueToBreakpoint(u"globs.vexa:5"));
  vx::SelectDebugLeftTab(&window.OutputPane->Debug, 1);
  Pump();
  EXPECT_EQ(TopRows(vx::kDebugListGlobals), (std::map<std::string, std::string>{{"Total", "5"}, {"greet", "\"hi\""}}));
  VX_WIDGET* locals = window.OutputPane->Debug.Lists[vx::kDebugListLocals];
  std::string mine;
  for (int64_t i = 0; i < vxListTree_GetCount(locals); ++i)
    if (vxListTree_GetItemLevel(locals, i) == 0 && vxListTree_GetItemText(locals, i) == u"Mine")
      mine = vx::U8(vxListTree_GetCellText(locals, i, 1));
  EXPECT_EQ(mine, "3");
  Shot("real_debug_globals");
  StopDebugging();
}

// F6 of a project whose target says subsystem = 'gui': the program runs
// under the debugger without a terminal, and what it prints is in the Log
// as for F5.
TEST_F(RealBuild, F6OfAGuiTargetOpensNoTerminalAndItsOutputIsInTheLog) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  const std::string source =
      WriteFile("Gui/main.vexa", "Dim n As Integer = 6\nPrint \"debugged gui\"; n * 7\nEnd 2\n");
  const std::string project = WriteFile(
      "Gui/project.toml", "[package]\nname = 'Gui'\n\n[target.app]\nmain = 'main.vexa'\nsubsystem = 'gui'\n");
  Create();
  UseRealCompiler();
  ASSERT_TRUE(vx::OpenProject(window, project));
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(source)));
  Pump();
  ASSERT_TRUE(DebugOn());
  Press(SDLK_F6);  // continue to the end
  ASSERT_TRUE(PumpUntil([&] { return !window.Debug.DebugActive; }, 20000));
  EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Debug target ended (exit code 2)");
  const std::string log = vx::U8(window.Build.BuildLog);
  EXPECT_NE(log.find("debugged gui 42\n"), std::string::npos) << log;
  EXPECT_EQ(vx::U8(vx::GetLogText(window.OutputPane.get())), log);
  PumpFor(500);
  EXPECT_EQ(ReadFile(terminalOut), "") << "a GUI program gets no terminal";
}

// A GUI program reporting its progress on one line, each step after a
// carriage return, shows the same in the Log whether it runs (F5) or is
// debugged (F6): each step apart from the next, as the program wrote them,
// and the line end of the last one. Under the debugger every carriage
// return was dropped, and the steps ran together as "10%50%100%".
TEST_F(RealBuild, AProgressLineShowsItsStepsApartWhenRunOrDebugged) {
  const std::string source = WriteFile(
      "Steps/main.vexa", "Print \"Copying 10%\"; Chr(13);\nPrint \"Copying 50%\"; Chr(13);\nPrint \"Copying 100%\"\n"
                         "Print \"done\"\nEnd 4\n");
  const std::string project = WriteFile(
      "Steps/project.toml", "[package]\nname = 'Steps'\n\n[target.app]\nmain = 'main.vexa'\nsubsystem = 'gui'\n");
  const std::string printed = "Copying 10%\rCopying 50%\rCopying 100%\ndone\n";
  window.SpawnHook = vx::DefaultSpawn;  // the window's own start, its output into the Log
  Create();
  UseRealCompiler();
  ASSERT_TRUE(vx::OpenProject(window, project));
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(source)));
  Pump();
  const auto log = [&] { return vx::U8(window.Build.BuildLog); };

  Press(SDLK_F5);
  ASSERT_TRUE(PumpUntil([&] { return log().find("ended (exit code 4)") != std::string::npos; }, 60000)) << log();
  EXPECT_NE(log().find("\n" + printed + "app ended (exit code 4)\n"), std::string::npos) << log();

  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  ASSERT_TRUE(DebugOn());
  Press(SDLK_F6);  // on to the end
  ASSERT_TRUE(PumpUntil([&] { return !window.Debug.DebugActive; }, 20000));
  EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Debug target ended (exit code 4)");
  EXPECT_NE(log().find("\n" + printed), std::string::npos) << log();
  EXPECT_EQ(log().find("\r\n"), std::string::npos) << log();
  EXPECT_EQ(vx::U8(vx::GetLogText(window.OutputPane.get())).find("Copying 10%Copying"), std::string::npos);
  Shot("progress_steps_debugged");
}

// A console program's terminal closes when the debug session ends.
TEST_F(RealBuild, F6OfAConsoleProgramClosesItsTerminalWithTheSession) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  ASSERT_TRUE(DebugToFirstStop(WriteFile("con.vexa", "Print \"on the terminal\"\nEnd 0\n")));
  Press(SDLK_F6);
  ASSERT_TRUE(PumpUntil([&] { return !window.Debug.DebugActive; }, 20000));
  ASSERT_TRUE(PumpUntil([&] { return !ReadFile(terminalOut).empty(); }, 5000)) << "the terminal stayed open";
  const std::string shown = ReadFile(terminalOut);
  EXPECT_NE(shown.find("on the terminal\n"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("Press Enter"), std::string::npos) << shown;
}

// F10 on the main program's last line steps off its end: the program ends,
// and the first line is not shown as the current line again.
TEST_F(RealBuild, StepOverTheLastLineEndsTheProgram) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  ASSERT_TRUE(DebugToFirstStop(WriteFile("last.vexa", "Dim n As Integer = 2\nPrint n\n")));
  EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped  last.vexa:1  in main");
  Press(SDLK_F10);
  ASSERT_TRUE(PumpUntil([&] { return window.Debug.DebugStopped || !window.Debug.DebugActive; }, 20000));
  EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped  last.vexa:2  in main");
  Press(SDLK_F10);
  ASSERT_TRUE(PumpUntil([&] { return window.Debug.DebugStopped || !window.Debug.DebugActive; }, 20000));
  EXPECT_FALSE(window.Debug.DebugActive) << vx::U8(window.Debug.DebugStatus);
  EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Debug target exited normally");
}

// F10 past the end of a thread's Sub leaves it for the runtime that
// started the thread: the program runs on to its next breakpoint rather
// than stopping in the runtime's C lines, which are not the program's.
TEST_F(RealBuild, StepOverTheEndOfAThreadsSubRunsOn) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  OpenWithBreakpoints(WriteFile("worker.vexa",
                                "Dim Shared Count As Long\n"
                                "Sub Work(ByVal p As Any Ptr)\n"
                                "    Count += 5\n"
                                "End Sub\n"
                                "Dim t As Any Ptr = ThreadCreate(@Work, 0)\n"
                                "ThreadWait t\n"
                                "Print Count\n"
                                "End Count\n"),
                      {2, 6});  // Count += 5, Print Count
  ASSERT_TRUE(DebugOn());
  ASSERT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped - breakpoint  worker.vexa:3  in Work");
  const char* const stops[] = {"Stopped  worker.vexa:4  in Work", "Stopped - breakpoint  worker.vexa:7  in main"};
  for (const char* stop : stops) {
    Press(SDLK_F10);
    ASSERT_TRUE(PumpUntil([&] { return window.Debug.DebugStopped || !window.Debug.DebugActive; }, 20000));
    EXPECT_EQ(vx::U8(window.Debug.DebugStatus), stop);
  }
  for (vx::EditBuffer* b : window.Docs.Buffers) EXPECT_FALSE(vx::U8(b->Path).ends_with(".c")) << vx::U8(b->Path);
  ContinueToTheEnd("Debug target ended (exit code 5)");
}

// F10 through loops stops on each line that does something: a FOR's step
// on its NEXT line and the test of LOOP WHILE on the LOOP line, so every
// pass shows the loop's closing line before the body's first again. The DO
// line is met once, on the way in, as the FOR line is.
TEST_F(RealBuild, StepOverThroughLoopsStopsOnNextAndLoop) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  ASSERT_TRUE(DebugToFirstStop(WriteFile("loops.vexa",
                                         "Dim s As Integer = 0\n"        // 1
                                         "For i As Integer = 1 To 2\n"   // 2
                                         "  s = s + i\n"                 // 3
                                         "Next i\n"                      // 4
                                         "Do\n"                          // 5
                                         "  s = s - 1\n"                 // 6
                                         "Loop While s > 1\n"            // 7
                                         "Print s\n")));                 // 8
  EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped  loops.vexa:1  in main");
  // s is 3 after the FOR; the DO's body runs twice, to 1.
  for (const int line : {2, 3, 4, 3, 4, 5, 6, 7, 6, 7, 8}) {
    SCOPED_TRACE(line);
    Press(SDLK_F10);
    ASSERT_TRUE(PumpUntil([&] { return window.Debug.DebugStopped || !window.Debug.DebugActive; }, 20000));
    EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped  loops.vexa:" + std::to_string(line) + "  in main");
  }
  StopDebugging();
}

// A DO ... LOOP without a test writes only its jump back on the LOOP line:
// F10 stops there on every pass, as on NEXT, and a breakpoint put on LOOP
// stops there too instead of moving on to the body's first line.
TEST_F(RealBuild, ALoopWithoutATestStopsOnItsLoopLine) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  const std::string source = WriteFile("plain.vexa",
                                       "Dim s As Integer = 0\n"        // 1
                                       "Do\n"                          // 2
                                       "  s = s + 1\n"                 // 3
                                       "  If s > 1 Then Exit Do\n"     // 4
                                       "Loop\n"                        // 5
                                       "Print s\n");                   // 6
  ASSERT_TRUE(DebugToFirstStop(source));
  EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped  plain.vexa:1  in main");
  // DO is met once, on the way in; the second pass leaves by EXIT DO, past
  // LOOP.
  for (const int line : {2, 3, 4, 5, 3, 4, 6}) {
    SCOPED_TRACE(line);
    Press(SDLK_F10);
    ASSERT_TRUE(PumpUntil([&] { return window.Debug.DebugStopped || !window.Debug.DebugActive; }, 20000));
    EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped  plain.vexa:" + std::to_string(line) + "  in main");
  }
  StopDebugging();
  vx::ToggleBreakpoint(window, vx::GetActiveBuffer(window), 4);  // LOOP
  ASSERT_TRUE(DebugOn());
  ASSERT_NO_FATAL_FAILURE(ContinueToBreakpoint(u"plain.vexa:5"));
  EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped - breakpoint  plain.vexa:5  in main");
  StopDebugging();
}

// A console program that a runtime error ends under the debugger (built
// with -exx): it stops first at the failing line, the runtime's report (or
// the fault the runtime raised for the line) in the status and its
// variables in Locals, as the user needs them to see why. Going on ends it; its terminal closes with it, so the report is
// shown in the IDE, after the end's status text and in the Log.
TEST_F(RealBuild, ARuntimeErrorStopsAtItsLineThenEndsTheProgram) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  const struct {
    const char* name;
    const char* source;
    const char* stop;    // the stop's status after "in main  ", its start
    const char* report;  // the report after the file name
    const char* code;    // the exit code
    const char* local;   // a local and its value at the stop
    const char* value;
  } cases[] = {
      {"bounds.vexa", "Dim a(1 To 3) As Integer\nDim k As Integer = 5\nPrint a(k)\n",
       "runtime error 6 (out of bounds array access), A index 5 not in 1 to 3 in /",
       ":3: runtime error 6 (out of bounds array access), A index 5 not in 1 to 3", "6", "k", "5"},
      {"nullp.vexa", "Dim p As Integer Ptr\nDim n As Integer = 1\nn = *p\nPrint n\n",
       "runtime error 7 (null pointer access) in /", ":3: runtime error 7 (null pointer access)", "7", "n", "1"},
      {"divide.vexa", "Dim d As Integer = 0\nDim n As Integer = 7\nn = n \\ d\nPrint n\n", "signal SIGFPE",
       ":3: runtime error 11 (floating point error signal)", "11", "n", "7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string source = WriteFile(c.name, c.source);
    if (!window.MainForm) {
      ASSERT_TRUE(DebugToFirstStop(source));
    } else {
      ASSERT_TRUE(vx::OpenDocument(window, vx::U16(source)));
      Pump();
      ASSERT_TRUE(DebugOn());
    }
    Press(SDLK_F6);  // on into the error
    ASSERT_TRUE(PumpUntil([&] { return window.Debug.DebugStopped || !window.Debug.DebugActive; }, 20000));
    ASSERT_TRUE(window.Debug.DebugStopped) << vx::U8(window.Debug.DebugStatus);
    // The runtime's report without the place, which is the stop's.
    const std::string stop = vx::U8(window.Debug.DebugStatus);
    EXPECT_EQ(stop.rfind("Stopped - exception  " + std::string(c.name) + ":3  in main  " + c.stop, 0), 0u) << stop;
    EXPECT_EQ(stop.find(std::string(c.name) + ":3: "), std::string::npos) << stop;
    EXPECT_EQ(CodeView_GetDebugLine(&vx::GetActiveBuffer(window)->View), 2);
    EXPECT_EQ(TopRows(vx::kDebugListLocals)[c.local], c.value);
    Press(SDLK_F6);  // on: the program ends
    ASSERT_TRUE(PumpUntil([&] { return !window.Debug.DebugActive; }, 20000));
    const std::string status = vx::U8(window.Debug.DebugStatus);
    EXPECT_EQ(status.rfind("Debug target ended (exit code " + std::string(c.code) + "): ", 0), 0u) << status;
    EXPECT_NE(status.find(std::string(c.name) + c.report), std::string::npos) << status;
    EXPECT_EQ(vx::U8(window.StickyStatusMessage), status);
    const std::string log = vx::U8(vx::GetLogText(window.OutputPane.get()));
    EXPECT_NE(log.find(std::string(c.name) + c.report), std::string::npos) << log;
  }
}

// An edit while the program is stopped: going on would run the code as
// it was built. The first Continue or step asks whether to build again and
// restart; No goes on with the old program and is not asked again in that
// session; Yes ends the session, builds the edited source and debugs it.
TEST_F(RealBuild, GoingOnAfterAnEditAsksToBuildAgainAndRestart) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  ASSERT_TRUE(DebugToFirstStop(WriteFile("chg.vexa", "Dim n As Integer = 1\nPrint n\nEnd n\n")));
  vx::EditBuffer* b = vx::GetActiveBuffer(window);
  ASSERT_NE(b, nullptr);
  auto editFirstLine = [&](const char* digit) {
    vxHost_SetFocus(Host(), CodeView_GetEditor(&b->View));
    CodeView_GotoLine(&b->View, 0, 0, 0);
    Press(SDLK_END);
    Press(SDLK_BACKSPACE);
    Type(digit);
  };
  const std::u16string question =
      u"chg.vexa has changed since the program was built. Build it again and restart debugging?";
  // Untouched: a step asks nothing.
  Press(SDLK_F10);
  ASSERT_TRUE(PumpUntil([&] { return window.Debug.DebugStopped; }, 20000));
  EXPECT_TRUE(asks.empty());
  editFirstLine("4");
  askAnswers.push_back(vx::kIdNo);
  Press(SDLK_F10);
  ASSERT_EQ(asks.size(), 1u);
  EXPECT_EQ(asks[0].text, question);
  ASSERT_TRUE(PumpUntil([&] { return window.Debug.DebugStopped || !window.Debug.DebugActive; }, 20000));
  EXPECT_TRUE(window.Debug.DebugActive) << "No goes on with the program as built";
  Press(SDLK_F10);
  ASSERT_TRUE(PumpUntil([&] { return window.Debug.DebugStopped || !window.Debug.DebugActive; }, 20000));
  EXPECT_EQ(asks.size(), 1u) << "asked once a session";
  StopDebugging();
  ASSERT_FALSE(window.Debug.DebugActive);

  // A new start builds the edit; an edit in that session answered Yes
  // restarts with the next one.
  ASSERT_TRUE(DebugOn());
  editFirstLine("6");
  askAnswers.push_back(vx::kIdYes);
  Press(SDLK_F6);
  ASSERT_EQ(asks.size(), 2u);
  EXPECT_EQ(asks[1].text, question);
  ASSERT_TRUE(PumpUntil([&] { return !window.Debug.DebugActive; }, 20000));
  ASSERT_TRUE(PumpUntil([&] { return window.Debug.DebugActive && window.Debug.DebugStopped; }, 60000))
      << vx::U8(window.StickyStatusMessage) << "\n" << vx::U8(window.Build.BuildLog);
  EXPECT_FALSE(vx::IsBufferModified(*b)) << "the build saved the edit";
  Press(SDLK_F6);  // continue to the end
  ASSERT_TRUE(PumpUntil([&] { return !window.Debug.DebugActive; }, 20000));
  EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Debug target ended (exit code 6)") << "the edited program ran";
  EXPECT_EQ(asks.size(), 2u);
}

// An edit saved while the program is stopped, so soon after the build that
// the file keeps the size and time it had then (within the file system's
// time step, a second on some): going on still asks to build again.
TEST_F(RealBuild, AnEditSavedWithinTheBuildsTimeStepStillAsksToBuildAgain) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  const std::string source = WriteFile("soon.vexa", "Dim n As Integer = 1\nPrint n\nEnd n\n");
  ASSERT_TRUE(DebugToFirstStop(source));
  vx::EditBuffer* b = vx::GetActiveBuffer(window);
  ASSERT_NE(b, nullptr);
  struct stat built {};
  ASSERT_EQ(stat(source.c_str(), &built), 0);
  vxHost_SetFocus(Host(), CodeView_GetEditor(&b->View));
  CodeView_GotoLine(&b->View, 0, 0, 0);
  Press(SDLK_END);
  Press(SDLK_BACKSPACE);
  Type("4");
  Ctrl(SDLK_S);
  Pump();
  ASSERT_FALSE(vx::IsBufferModified(*b));
  ASSERT_EQ(ReadFile(source), "Dim n As Integer = 4\nPrint n\nEnd n\n");
  const timespec times[2] = {built.st_atim, built.st_mtim};
  ASSERT_EQ(utimensat(AT_FDCWD, source.c_str(), times, 0), 0);
  vx::CheckFilesOnDisk(window);  // the tab takes in the file's stamp as it now reads
  ASSERT_EQ(b->DiskLoaded, vx::StatFile(vx::U16(source)));
  askAnswers.push_back(vx::kIdNo);
  Press(SDLK_F10);
  ASSERT_EQ(asks.size(), 1u);
  EXPECT_EQ(asks[0].text, u"soon.vexa has changed since the program was built. Build it again and restart debugging?");
  StopDebugging();
}

// An edit at a stop asks to build again only when it is to a source of the
// program: its main file, a file it includes for declarations, for a Sub
// or for statements alone, or a file of a module it imports, one that the
// module does not export from among them; not a file open beside it that
// it never reads.
// An edit of such a file once asked, and a No to that kept the question
// from an edit of the program itself later in the session.
TEST_F(RealBuild, OnlyAnEditOfTheProgramsOwnSourcesAsksToBuildAgain) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  const std::string decl = WriteFile("shapes.vexa", "Type Box\n    Side As Integer\nEnd Type\nConst Sides = 4\n");
  const std::string code = WriteFile("greet.vexa", "Sub Greet()\n    Print \"hello\"\nEnd Sub\n");
  const std::string steps = WriteFile("steps.vexa", "Print \"a step of the program\"\n");
  WriteFile("geo/geo.vexa", "#module \"geo\"\nPublic Function Most() As Integer\n    Return Limit\nEnd Function\n");
  const std::string limits = WriteFile("geo/limits.vexa", "#module \"geo\"\nConst Limit = 9\n");
  const std::string other = WriteFile("notes/other.vexa", "Print \"another program\"\n");
  const std::string main = WriteFile("boxes.vexa",
                                     "#import \"./geo\"\n"
                                     "#include \"shapes.vexa\"\n"
                                     "#include \"greet.vexa\"\n"
                                     "Dim b As Box\n"
                                     "#include \"steps.vexa\"\n"
                                     "b.Side = Sides\n"
                                     "Greet()\n"
                                     "Print b.Side; geo.Most()\n"
                                     "End b.Side\n");
  Create();
  UseRealCompiler();
  ASSERT_TRUE(vx::StartCodeIntelligence(window));
  for (const std::string& path : {other, decl, code, steps, limits, main}) ASSERT_TRUE(vx::OpenDocument(window, vx::U16(path)));
  ASSERT_TRUE(PumpUntil([&] { return window.Intel.ScansCompleted >= 6; }, 20000));
  vx::EditBuffer* program = vx::GetActiveBuffer(window);
  ASSERT_EQ(program, vx::FindOpenBuffer(window, vx::U16(main)));
  vx::ToggleBreakpoint(window, program, 5);  // b.Side = Sides
  // An end of line typed into the file's first line, as at a stop.
  auto editFirstLine = [&](const std::string& path) {
    vx::EditBuffer* b = vx::FindOpenBuffer(window, vx::U16(path));
    ASSERT_NE(b, nullptr);
    vx::ShowBuffer(window, b);
    vxHost_SetFocus(Host(), CodeView_GetEditor(&b->View));
    CodeView_GotoLine(&b->View, 0, 0, 0);
    Press(SDLK_END);
    Type(" ' edited");
    Pump();
  };
  auto question = [](const char* name) {
    return vx::U16(name) + u" has changed since the program was built. Build it again and restart debugging?";
  };
  auto stepAsks = [&](size_t asked, const char* status) {
    askAnswers.push_back(vx::kIdNo);
    Press(SDLK_F10);
    ASSERT_EQ(asks.size(), asked);
    ASSERT_TRUE(NextStop());
    EXPECT_EQ(vx::U8(window.Debug.DebugStatus), status);
  };
  ASSERT_TRUE(DebugOn());
  ASSERT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped - breakpoint  boxes.vexa:6  in main");
  editFirstLine(other);
  ASSERT_NO_FATAL_FAILURE(stepAsks(0, "Stopped  boxes.vexa:7  in main"));
  editFirstLine(main);
  ASSERT_NO_FATAL_FAILURE(stepAsks(1, "Stopped  boxes.vexa:8  in main"));
  EXPECT_EQ(asks[0].text, question("boxes.vexa"));
  StopDebugging();

  const struct {
    const std::string& path;
    const char* name;
  } included[] = {{decl, "shapes.vexa"}, {code, "greet.vexa"}, {steps, "steps.vexa"}, {limits, "limits.vexa"}};
  for (const auto& c : included) {
    SCOPED_TRACE(c.name);
    asks.clear();
    ASSERT_TRUE(DebugOn());
    ASSERT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped - breakpoint  boxes.vexa:6  in main");
    editFirstLine(c.path);
    ASSERT_NO_FATAL_FAILURE(stepAsks(1, "Stopped  boxes.vexa:7  in main"));
    EXPECT_EQ(asks[0].text, question(c.name));
    StopDebugging();
  }
}

// The lines of an edited source paired with the lines the program was
// built from: -1 for a line the program does not have.
TEST(BuiltLines, EditedLinesPairWithTheProgramsLines) {
  const struct {
    const char* name;
    const char *built, *now;
    std::vector<int32_t> match;
  } cases[] = {
      {"unchanged", "a\nb\nc", "a\nb\nc", {0, 1, 2}},
      {"a line added on top", "a\nb\nc", "x\na\nb\nc", {-1, 0, 1, 2}},
      {"typed at a line's start, then Enter", "a\nb\nc", "a\nx\nb\nc", {0, -1, 1, 2}},
      {"a line removed", "a\nb\nc", "a\nc", {0, 2}},
      {"a line edited in place", "a\nb\nc", "a\nB\nc", {0, 1, 2}},
      {"two edits far apart", "a\nb\nc\nd\ne", "x\na\nb\nc\nd\ny\ne", {-1, 0, 1, 2, 3, -1, 4}},
      {"a blank line among blanks", "\nx\n", "\n\nx\n", {0, -1, 1, 2}},
      {"one line became two", "a\nb\nc", "a\nb1\nb2\nc", {0, -1, -1, 2}},
      {"lines swapped", "a\nb\nc\nd", "a\nc\nb\nd", {0, 2, -1, 3}},
      {"CR LF line ends", "a\r\nb\r\nc\r\n", "x\r\na\r\nb\r\nc\r\n", {-1, 0, 1, 2, 3}},
      {"CR line ends, as the editor splits them", "a\rb\rc", "a\rx\rb\rc", {0, -1, 1, 2}},
      {"the same line with another line end", "a\r\nb\nc", "a\nb\r\nc", {0, 1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(vx::MatchBuiltLines(vx::LinesOfText(c.built), vx::LinesOfText(c.now)), c.match);
  }
}

// A large source with a line added and one removed pairs as a small one
// does, every other line with its own: the edits near each other, and far
// apart, with tens of thousands of lines between them.
TEST(BuiltLines, ALargeSourcePairsAsASmallOne) {
  const struct {
    const char* name;
    int32_t added, removed;  // before which line a note is added; the line removed
  } cases[] = {{"near each other", 50000, 50005}, {"far apart", 20000, 70000}, {"a removal first", 70000, 20000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string built, now;
    constexpr int32_t kLines = 100000;
    std::vector<int32_t> expected;
    for (int32_t i = 0; i < kLines; ++i) {
      const std::string line = "    n = n + " + std::to_string(i) + "\n";
      built += line;
      if (i == c.added) {
        now += "    ' a note\n";
        expected.push_back(-1);
      }
      if (i == c.removed) continue;
      now += line;
      expected.push_back(i);
    }
    expected.push_back(kLines);  // the empty line after the last line end
    EXPECT_EQ(vx::MatchBuiltLines(vx::LinesOfText(built), vx::LinesOfText(now)), expected);
  }
}

// Past the edits a long source pairs quickly, the stretch between them
// paired positionally as edited lines when they are too many: a whole
// block replaced keeps its count of lines.
TEST(BuiltLines, ManyEditsFarApartPairTheStretchLineByLine) {
  std::string built, now;
  constexpr int32_t kLines = 3000;
  for (int32_t i = 0; i < kLines; ++i) {
    built += "a" + std::to_string(i) + "\n";
    now += (i == 0 || i == kLines - 1 ? "a" : "b") + std::to_string(i) + "\n";
  }
  std::vector<int32_t> expected(kLines + 1);
  for (int32_t i = 0; i <= kLines; ++i) expected[static_cast<size_t>(i)] = i;
  EXPECT_EQ(vx::MatchBuiltLines(vx::LinesOfText(built), vx::LinesOfText(now)), expected);
}

// An edit answered No goes on with the program as built, and its markers
// stand where the edit moved them: the debugger's breakpoints follow them
// to the statements they mark, by those statements' lines in the program,
// so the program stops where a marker is, the stop is shown at that
// marker, F9 on a moved marker takes its breakpoint away for good, and one
// set after the edit stops at its own statement too.
TEST_F(RealBuild, AfterAnEditAnsweredNoTheBreakpointsFollowTheirMarkers) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  vx::EditBuffer* b = OpenWithBreakpoints(WriteFile("follow.vexa",
                                                    "Dim n As Integer = 0\n"
                                                    "For i As Integer = 1 To 3\n"
                                                    "    n = n + i\n"
                                                    "    n = n * 1\n"
                                                    "Next\n"
                                                    "End n\n"),
                                          {2});  // n = n + i
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(DebugOn());
  ContinueToBreakpoint(u"follow.vexa:3");
  vxHost_SetFocus(Host(), CodeView_GetEditor(&b->View));
  Ctrl(SDLK_HOME);
  Type("' a note");
  Press(SDLK_RETURN);
  ASSERT_EQ(CodeView_GetBreakpointLines(&b->View), (std::vector<int32_t>{3})) << "the marker moved with its line";
  askAnswers.push_back(vx::kIdNo);
  Press(SDLK_F6);
  ASSERT_EQ(asks.size(), 1u);
  VX_WIDGET* stack = window.OutputPane->Debug.Lists[vx::kDebugListStack];
  auto stoppedAt = [&](const std::string& place, int64_t shownLine, const char* i, const char* n) {
    ASSERT_TRUE(PumpUntil([&] { return window.Debug.DebugStopped || !window.Debug.DebugActive; }, 20000));
    EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped - breakpoint  " + place + "  in main");
    EXPECT_EQ(CodeView_GetDebugLine(&b->View), shownLine) << "shown at the marker";
    ASSERT_GE(vxListTree_GetCount(stack), 1);
    EXPECT_EQ(vx::U8(vxListTree_GetCellText(stack, 0, 1)), std::to_string(shownLine + 1)) << "the marker's line";
    vx::SelectDebugLeftTab(&window.OutputPane->Debug, 0);
    Pump();
    const auto locals = TopRows(vx::kDebugListLocals);
    EXPECT_EQ(locals.count("i") ? locals.at("i") : "", i);
    EXPECT_EQ(locals.count("n") ? locals.at("n") : "", n);
  };
  // n = n + i, the next time round.
  ASSERT_NO_FATAL_FAILURE(stoppedAt("follow.vexa:4", 3, "2", "1"));
  vxHost_SetFocus(Host(), CodeView_GetEditor(&b->View));
  CodeView_GotoLine(&b->View, 3, 0, 0);
  Press(SDLK_F9);
  EXPECT_TRUE(CodeView_GetBreakpointLines(&b->View).empty());
  CodeView_GotoLine(&b->View, 4, 0, 0);  // n = n * 1
  Press(SDLK_F9);
  Press(SDLK_F6);
  ASSERT_NO_FATAL_FAILURE(stoppedAt("follow.vexa:5", 4, "2", "3"));
  Press(SDLK_F9);
  EXPECT_TRUE(CodeView_GetBreakpointLines(&b->View).empty());
  ContinueToTheEnd("Debug target ended (exit code 6)");
}

// Lines typed above a stop during the session: the call stack gives each
// frame's line where the editor now has its statement, at that stop and at
// the next, and a frame chosen there shows that line, as the arrow does.
TEST_F(RealBuild, TheCallStackGivesTheLinesOfTheTextAsEdited) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  vx::EditBuffer* b = OpenWithBreakpoints(WriteFile("calls.vexa",
                                                    "Function Twice(ByVal V As Integer) As Integer\n"
                                                    "    Return V * 2\n"
                                                    "End Function\n"
                                                    "Dim n As Integer = 0\n"
                                                    "For i As Integer = 1 To 2\n"
                                                    "    n = n + Twice(i)\n"
                                                    "Next\n"
                                                    "End n\n"),
                                          {1});  // Return V * 2
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(DebugOn());
  ASSERT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped - breakpoint  calls.vexa:2  in Twice");
  vx::DebugPanel* panel = &window.OutputPane->Debug;
  VX_WIDGET* stack = panel->Lists[vx::kDebugListStack];
  auto lines = [&] {
    std::vector<std::string> shown;
    for (int64_t row = 0; row < std::min<int64_t>(vxListTree_GetCount(stack), 2); ++row)
      shown.push_back(vx::U8(vxListTree_GetItemText(stack, row)) + ":" + vx::U8(vxListTree_GetCellText(stack, row, 1)));
    return shown;
  };
  using Rows = std::vector<std::string>;
  EXPECT_EQ(lines(), (Rows{"Twice:2", "main:6"}));
  vxHost_SetFocus(Host(), CodeView_GetEditor(&b->View));
  Ctrl(SDLK_HOME);
  Type("' doubles a number");
  Press(SDLK_RETURN);
  Press(SDLK_RETURN);
  EXPECT_TRUE(PumpUntil([&] { return lines() == Rows{"Twice:4", "main:8"}; }, 2000))
      << "after the edit: " << ::testing::PrintToString(lines());
  EXPECT_EQ(CodeView_GetDebugLine(&b->View), 3) << "the arrow went down with its line";

  askAnswers.push_back(vx::kIdNo);  // go on with the program as built
  Press(SDLK_F6);
  ASSERT_EQ(asks.size(), 1u);
  ASSERT_TRUE(PumpUntil([&] { return window.Debug.DebugStopped || !window.Debug.DebugActive; }, 20000));
  EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped - breakpoint  calls.vexa:4  in Twice");
  EXPECT_EQ(CodeView_GetDebugLine(&b->View), 3);
  EXPECT_EQ(lines(), (Rows{"Twice:4", "main:8"})) << "the next stop";
  VXRECT r{};
  vxWidget_WindowRect(vxListTree_GetRowsWidget(stack), &r);
  const int64_t h = vxListTree_GetRowHeightPx(stack);
  Click(static_cast<float>(r.left + 30), static_cast<float>(r.top + h + h / 2));  // the main row
  EXPECT_EQ(panel->CurrentFrame, 1);
  EXPECT_EQ(CodeView_GetCaretLine(&b->View), 8) << "main's line as the editor has it";
  Press(SDLK_UP);
  Press(SDLK_RETURN);  // Twice's frame, into the editor
  EXPECT_EQ(panel->CurrentFrame, 0);
  EXPECT_EQ(CodeView_GetCaretLine(&b->View), 4);
  ContinueToTheEnd("Debug target ended (exit code 6)");
}

// A source the session opens at a step into it is as one open from the
// start: lines typed into it move its statements, and a breakpoint set on
// one afterwards stops at that statement, shown where the editor has it.
TEST_F(RealBuild, ASourceOpenedByAStepFollowsItsEditsAsOneOpenFromTheStart) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  const std::string helper = WriteFile("twice.vh",
                                       "Function Twice(ByVal V As Integer) As Integer\n"
                                       "    Dim d As Integer = V\n"
                                       "    d = d * 2\n"
                                       "    Return d\n"
                                       "End Function\n");
  vx::EditBuffer* main = OpenWithBreakpoints(WriteFile("steps.vexa",
                                                       "#include \"twice.vh\"\n"
                                                       "Dim n As Integer = 0\n"
                                                       "For i As Integer = 1 To 2\n"
                                                       "    n = n + Twice(i)\n"
                                                       "Next\n"
                                                       "End n\n"),
                                             {3});  // n = n + Twice(i)
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(DebugOn());
  ASSERT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped - breakpoint  steps.vexa:4  in main");
  Press(SDLK_F11);
  ASSERT_TRUE(PumpUntil([&] { return window.Debug.DebugStopped || !window.Debug.DebugActive; }, 20000));
  vx::EditBuffer* b = vx::FindOpenBuffer(window, vx::U16(helper));
  ASSERT_NE(b, nullptr) << "the step opened it: " << vx::U8(window.Debug.DebugStatus);
  vxHost_SetFocus(Host(), CodeView_GetEditor(&b->View));
  Ctrl(SDLK_HOME);
  Type("' doubles a number");
  Press(SDLK_RETURN);
  CodeView_GotoLine(&b->View, 3, 0, 0);  // d = d * 2
  Press(SDLK_F9);
  ASSERT_EQ(CodeView_GetBreakpointLines(&b->View), (std::vector<int32_t>{3}));
  askAnswers.push_back(vx::kIdNo);  // go on with the program as built
  Press(SDLK_F6);
  EXPECT_EQ(asks.size(), 1u) << "an edit of it asks as one of a source open from the start";
  ASSERT_TRUE(PumpUntil([&] { return window.Debug.DebugStopped || !window.Debug.DebugActive; }, 20000));
  EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped - breakpoint  twice.vh:4  in Twice");
  EXPECT_EQ(CodeView_GetDebugLine(&b->View), 3);
  vx::SelectDebugLeftTab(&window.OutputPane->Debug, 0);
  Pump();
  EXPECT_EQ(TopRows(vx::kDebugListLocals)["d"], "1") << "stopped before the statement doubled it";
  StopDebugging();
  EXPECT_FALSE(window.Debug.DebugActive);
}

// A second run after an edit, as the user makes it: a line typed above a
// breakpoint carries its marker down, and the next F6 builds the edited
// source and stops at the breakpoint's new line, in the new code (its new
// variable is there), with nothing left of the first run's stop.
TEST_F(RealBuild, ASecondRunAfterAnEditStopsWhereTheBreakpointMoved) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  vx::EditBuffer* b =
      OpenWithBreakpoints(WriteFile("again.vexa", "Dim n As Integer = 1\nn = n * 3\nPrint n\nEnd n\n"), {2});  // Print n
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(DebugOn());
  EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped - breakpoint  again.vexa:3  in main");
  EXPECT_EQ(TopRows(vx::kDebugListLocals)["n"], "3");
  StopDebugging();
  ASSERT_FALSE(window.Debug.DebugActive);

  vxHost_SetFocus(Host(), CodeView_GetEditor(&b->View));
  Ctrl(SDLK_HOME);
  Type("Dim k As Integer = 4");
  Press(SDLK_RETURN);
  EXPECT_EQ(CodeView_GetBreakpointLines(&b->View), (std::vector<int32_t>{3})) << "the marker moved with its line";
  ASSERT_TRUE(DebugOn());
  EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped - breakpoint  again.vexa:4  in main");
  EXPECT_EQ(CodeView_GetDebugLine(&b->View), 3);
  const auto locals = TopRows(vx::kDebugListLocals);
  EXPECT_EQ(locals.count("k"), 1u) << "the edited program runs";
  EXPECT_EQ(locals.count("k") ? locals.at("k") : "", "4");
  VX_WIDGET* stack = window.OutputPane->Debug.Lists[vx::kDebugListStack];
  ASSERT_GE(vxListTree_GetCount(stack), 1);
  EXPECT_EQ(vxListTree_GetCellText(stack, 0, 1), u"4");
  ContinueToTheEnd("Debug target ended (exit code 3)");
}

// Lines typed while the build for F6 runs: the program is the text as the
// build read it, and it stops at the breakpoint's statement, shown where
// that line now stands; going on asks to build again for the edit.
TEST_F(RealBuild, LinesTypedWhileF6BuildsLeaveTheBreakpointOnItsStatement) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  vx::EditBuffer* b =
      OpenWithBreakpoints(WriteFile("typed.vexa", "Dim n As Integer = 1\nn = n * 3\nn = n + 10\nEnd n\n"), {2});  // n + 10
  ASSERT_NE(b, nullptr);
  // The compiler starts once the lines are typed.
  const std::string go = Root() + "/go";
  const std::string held = WriteFile("held_vexa.sh", "#!/bin/sh\nn=0\nwhile [ ! -e '" + go +
                                                         "' ] && [ $n -lt 1200 ]; do sleep 0.05; n=$((n + 1)); done\n"
                                                         "exec '" + std::string(VEXA_EXE) + "' \"$@\"\n");
  ASSERT_EQ(chmod(held.c_str(), 0755), 0);
  window.Config.Settings.vexa = vx::U16(held);
  UseTerminalWithDevice();
  Press(SDLK_F6);
  ASSERT_TRUE(vx::IsBuildRunning(window));
  vxHost_SetFocus(Host(), CodeView_GetEditor(&b->View));
  Ctrl(SDLK_HOME);
  Type("Dim k As Integer = 4");
  Press(SDLK_RETURN);
  ASSERT_EQ(CodeView_GetBreakpointLines(&b->View), (std::vector<int32_t>{3})) << "the marker moved with its line";
  ASSERT_TRUE(vx::IsBuildRunning(window));
  ASSERT_TRUE(vx::WriteAtomic(go, "").Ok());
  ASSERT_TRUE(PumpUntil([&] { return window.Debug.DebugActive && window.Debug.DebugStopped; }, 60000))
      << vx::U8(window.StickyStatusMessage) << "\n" << vx::U8(window.Build.BuildLog);
  EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped - breakpoint  typed.vexa:4  in main");
  EXPECT_EQ(CodeView_GetDebugLine(&b->View), 3);
  EXPECT_EQ(TopRows(vx::kDebugListLocals)["n"], "3") << "stopped before n = n + 10";
  EXPECT_EQ(TopRows(vx::kDebugListLocals).count("k"), 0u) << "the program is the text as built";
  askAnswers.push_back(vx::kIdNo);  // go on with the program as built
  Press(SDLK_F6);
  EXPECT_EQ(asks.size(), 1u) << "the edit since the build was seen";
  ASSERT_TRUE(PumpUntil([&] { return !window.Debug.DebugActive; }, 20000));
  EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Debug target ended (exit code 13)");
}

// Breakpoints that can never be reached (below the last line of code: the
// debugger moves one on a line without code only down to the next that
// has some) are as none: the program stops where main begins instead of
// running to its end unseen.
TEST_F(RealBuild, BreakpointsWithNoPlaceInTheProgramStopWhereMainBegins) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  // The blank line and the closing comment.
  OpenWithBreakpoints(WriteFile("noplace.vexa", "Dim n As Integer = 4\nPrint n\nEnd n\n\n' the end\n"), {3, 4});
  ASSERT_TRUE(DebugOn());
  const std::string status = vx::U8(window.Debug.DebugStatus);
  EXPECT_EQ(status.rfind("Stopped  noplace.vexa:", 0), 0u) << status;
  EXPECT_NE(status.find("  in main"), std::string::npos) << status;
  ContinueToTheEnd("Debug target ended (exit code 4)");
}

// A watch whose index is a variable, typed as the user writes it, in a
// loop: each stop shows the element the index now names.
TEST_F(RealBuild, AWatchIndexedByAVariableFollowsIt) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  const std::string source = WriteFile("watchix.vexa",
                                       "Dim names(1 To 3) As String\n"
                                       "names(1) = \"one\"\n"
                                       "names(2) = \"two\"\n"
                                       "names(3) = \"three\"\n"
                                       "For j As Integer = 1 To 3\n"
                                       "    Print names(j)\n"
                                       "Next\n");
  OpenWithBreakpoints(source, {5});  // Print names(j)
  ASSERT_TRUE(DebugOn());
  ASSERT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped - breakpoint  watchix.vexa:6  in main");
  vx::DebugPanel* panel = &window.OutputPane->Debug;
  vx::AddWatch(panel, u"names(J)");
  vx::AddWatch(panel, u"names(j).nothing");
  VX_WIDGET* watch = panel->Lists[vx::kDebugListWatch];
  ASSERT_EQ(vxListTree_GetCount(watch), 2);
  EXPECT_EQ(vx::U8(vxListTree_GetCellText(watch, 0, 1)), "\"one\"");
  EXPECT_EQ(vx::U8(vxListTree_GetCellText(watch, 1, 1)), "<not in scope>");
  Press(SDLK_F6);
  ASSERT_TRUE(PumpUntil([&] { return window.Debug.DebugStopped || !window.Debug.DebugActive; }, 20000));
  EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped - breakpoint  watchix.vexa:6  in main");
  EXPECT_EQ(vx::U8(vxListTree_GetCellText(watch, 0, 1)), "\"two\"");
  StopDebugging();
}

// A watch typed while the program runs is still being typed when a
// breakpoint stops it: what follows goes into the watch, not into the
// source the stop shows, and Escape still drops a watch never finished.
// F10 while typing takes the watch as typed.
TEST_F(RealBuild, TypingAWatchGoesOnAcrossAStop) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  const std::string text = "Dim Count As Long = 4\n"
                           "For k As Long = 1 To 2\n"
                           "    Sleep 1200\n"
                           "    Count += 1\n"
                           "Next\n"
                           "Print Count\n";
  const std::string source = WriteFile("typing.vexa", text);
  vx::EditBuffer* b = OpenWithBreakpoints(source, {3});  // Count += 1
  ASSERT_NE(b, nullptr);
  UseTerminalWithDevice();
  vx::DebugPanel* panel = &window.OutputPane->Debug;
  VX_WIDGET* watch = panel->Lists[vx::kDebugListWatch];
  // Add Watch clicked, a few letters typed while the program sleeps.
  auto startTypingWhileItRuns = [&](const std::string& typed) {
    ASSERT_TRUE(PumpUntil([&] { return window.Debug.DebugActive && vx::TheDebugSession().Running; }, 60000));
    vx::SelectDebugLeftTab(panel, 2);
    Pump();
    VXRECT button{}, bar{};
    ASSERT_TRUE(vxToolbar_GetButtonRect(panel->WatchToolbar, 0, &button));
    vxWidget_WindowRect(panel->WatchToolbar, &bar);
    Click(bar.left + (button.left + button.right) / 2.0f, bar.top + (button.top + button.bottom) / 2.0f);
    ASSERT_TRUE(vxListTree_IsEditing(watch));
    Type(typed);
    ASSERT_TRUE(PumpUntil([&] { return window.Debug.DebugStopped || !window.Debug.DebugActive; }, 20000));
    ASSERT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped - breakpoint  typing.vexa:4  in main");
    EXPECT_TRUE(vxListTree_IsEditing(watch)) << "the stop left the watch open";
    EXPECT_EQ(vx::U8(vxTextBox_GetText(vxListTree_GetEditBox(watch))), typed);
  };
  Press(SDLK_F6);
  startTypingWhileItRuns("Cou");
  Type("nt");
  Press(SDLK_RETURN);
  Pump();
  EXPECT_EQ(vx::U8(CodeView_GetText(&b->View)), text) << "nothing typed went into the source";
  EXPECT_FALSE(vx::IsBufferModified(*b));
  ASSERT_EQ(panel->Watches, std::vector<std::u16string>{u"Count"});
  ASSERT_EQ(vxListTree_GetCount(watch), 1);
  EXPECT_EQ(vx::U8(vxListTree_GetCellText(watch, 0, 1)), "4");

  Press(SDLK_F6);  // the second pass, a watch begun and given up
  startTypingWhileItRuns("k");
  Press(SDLK_ESCAPE);
  Pump();
  EXPECT_FALSE(vxListTree_IsEditing(watch));
  EXPECT_EQ(panel->Watches, std::vector<std::u16string>{u"Count"});
  EXPECT_TRUE(window.Panes.OutputShown);

  vx::AddWatch(panel, u"");
  Type("K");
  Press(SDLK_F10);
  ASSERT_TRUE(PumpUntil([&] { return window.Debug.DebugStopped || !window.Debug.DebugActive; }, 20000));
  Pump();
  EXPECT_FALSE(vxListTree_IsEditing(watch));
  ASSERT_EQ(panel->Watches, (std::vector<std::u16string>{u"Count", u"K"}));
  ASSERT_EQ(vxListTree_GetCount(watch), 2);
  EXPECT_EQ(vx::U8(vxListTree_GetCellText(watch, 0, 1)), "6");
  EXPECT_EQ(vx::U8(vxListTree_GetCellText(watch, 1, 1)), "2");
  EXPECT_FALSE(vx::IsBufferModified(*b));
  ContinueToTheEnd("Debug target exited normally");
}

// Stop Debugging and then Start Debugging at once, before the last session
// has wound down, starts a new one when it has: the second key once went to
// the session being stopped and was lost. From a stop and from a run.
TEST_F(RealBuild, StopThenStartAtOnceDebugsAgain) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  const std::string source = WriteFile("again.vexa",
                                       "Dim Count As Long = 0\n"
                                       "Count = Count + 1\n"
                                       "Sleep 3000\n"
                                       "Print Count\n");
  OpenWithBreakpoints(source, {1});  // Count = Count + 1
  ASSERT_TRUE(DebugOn());
  ASSERT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped - breakpoint  again.vexa:2  in main");
  for (bool running : {false, true}) {
    SCOPED_TRACE(running ? "stopped while it runs" : "stopped at the breakpoint");
    if (running) {
      Press(SDLK_F6);
      ASSERT_TRUE(PumpUntil([&] { return vx::TheDebugSession().Running.load(); }, 10000));
      PumpFor(300);
    }
    Press(SDLK_F6, SDL_KMOD_LSHIFT);
    Press(SDLK_F6);
    ASSERT_TRUE(PumpUntil([&] { return !window.Debug.DebugActive; }, 20000));
    EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Debug target stopped");
    ASSERT_TRUE(PumpUntil([&] { return window.Debug.DebugActive && window.Debug.DebugStopped; }, 60000))
        << vx::U8(window.StickyStatusMessage);
    EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped - breakpoint  again.vexa:2  in main");
  }
  StopDebugging();
  EXPECT_FALSE(window.Debug.DebugActive);
}

TEST_F(RealBuild, F6DebugsAVexaProgram) {
  if (vx::FindOnPath("clang-19").empty() || vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no clang-19 or lldb-dap");
  UseTerminalWithDevice();
  const std::string source = WriteFile("dbg.vexa",
                                       "function twice(byval v as integer) as integer\n"
                                       "  dim r as integer = v * 2\n"
                                       "  return r\n"
                                       "end function\n"
                                       "dim count as integer = 21\n"
                                       "print \"twice: \"; twice(count)\n"
                                       "end 3\n");
  Create();
  UseRealCompiler();
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(source)));
  Pump();
  Press(SDLK_F6);
  ASSERT_TRUE(PumpUntil([&] { return window.Debug.DebugActive && window.Debug.DebugStopped; }, 60000))
      << vx::U8(window.StickyStatusMessage) << "\n" << vx::U8(window.Build.BuildLog);
  EXPECT_NE(vx::U8(window.Build.BuildOptions).find("-g"), std::string::npos);
  const std::string status = vx::U8(window.Debug.DebugStatus);
  EXPECT_EQ(status.rfind("Stopped  ", 0), 0u) << status;
  EXPECT_NE(status.find("  in main"), std::string::npos) << status;
  EXPECT_EQ(window.OutputPane->CurrentTab, vx::kOutputTabDebug);
  VX_WIDGET* stack = window.OutputPane->Debug.Lists[vx::kDebugListStack];
  ASSERT_GE(vxListTree_GetCount(stack), 1);
  EXPECT_EQ(vx::U8(vxListTree_GetItemText(stack, 0)).rfind("main", 0), 0u);
  Pump();
  Shot("real_debug_vexa_entry");
  Press(SDLK_F10);  // step over
  ASSERT_TRUE(PumpUntil([&] { return window.Debug.DebugStopped; }, 20000));
  EXPECT_EQ(vx::U8(window.Debug.DebugStatus).rfind("Stopped  ", 0), 0u);
  Press(SDLK_F6);  // continue to the end
  ASSERT_TRUE(PumpUntil([&] { return !window.Debug.DebugActive; }, 20000));
  EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Debug target ended (exit code 3)");
  EXPECT_EQ(vxListTree_GetCount(stack), 0);
  ASSERT_TRUE(PumpUntil([&] { return !ReadFile(terminalOut).empty(); }, 5000));
  EXPECT_NE(ReadFile(terminalOut).find("twice:  42\n"), std::string::npos) << ReadFile(terminalOut);
}

// Without breakpoints the program stops before its first line of code; a
// USING line ahead of it has none and is passed by. Each step then goes on
// by one line of the program.
TEST_F(RealBuild, TheFirstStopIsOnTheFirstLineWithCodeNotOnUsing) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  ASSERT_TRUE(DebugToFirstStop(WriteFile("using.vexa",
                                         "Namespace Shapes\n"
                                         "    Const Sides = 4\n"
                                         "End Namespace\n"
                                         "Using Shapes\n"
                                         "Dim n As Integer\n"
                                         "n = Sides * 2\n"
                                         "End n\n")));
  EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped  using.vexa:5  in main");
  const struct {
    const char* status;
    const char* n;
  } steps[] = {{"Stopped  using.vexa:6  in main", "0"}, {"Stopped  using.vexa:7  in main", "8"}};
  for (const auto& step : steps) {
    Press(SDLK_F10);
    ASSERT_TRUE(PumpUntil([&] { return window.Debug.DebugStopped || !window.Debug.DebugActive; }, 20000));
    EXPECT_EQ(vx::U8(window.Debug.DebugStatus), step.status);
    EXPECT_EQ(TopRows(vx::kDebugListLocals)["n"], step.n);
  }
  ContinueToTheEnd("Debug target ended (exit code 8)");
}

// Stopped in a function called from an expression: a click on the caller's
// frame shows its line and locals, and Enter goes there with the keys in
// the editor. The click once put the keys into the editor already, so the
// Enter that followed split the line the caret stood on.
TEST_F(RealBuild, EnterOnACallersFrameGoesToItsLineWithoutEditing) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  const std::string text = "Function Square( ByVal x As Integer ) As Integer\n"
                           "    Return x * x\n"
                           "End Function\n"
                           "Dim Total As Integer = 2\n"
                           "Total = Total + Square(3) + 1\n"
                           "End Total\n";
  vx::EditBuffer* b = OpenWithBreakpoints(WriteFile("frames.vexa", text), {1});  // Return x * x
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(DebugOn());
  ASSERT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped - breakpoint  frames.vexa:2  in Square");
  vx::DebugPanel* panel = &window.OutputPane->Debug;
  VX_WIDGET* stack = panel->Lists[vx::kDebugListStack];
  ASSERT_GE(vxListTree_GetCount(stack), 2);
  ASSERT_EQ(vx::U8(vxListTree_GetItemText(stack, 1)), "main");
  VXRECT r{};
  vxWidget_WindowRect(vxListTree_GetRowsWidget(stack), &r);
  const int64_t h = vxListTree_GetRowHeightPx(stack);
  Click(static_cast<float>(r.left + 30), static_cast<float>(r.top + h + h / 2));  // the main row
  EXPECT_EQ(panel->CurrentFrame, 1);
  EXPECT_EQ(TopRows(vx::kDebugListLocals)["Total"], "2");
  EXPECT_EQ(CodeView_GetCaretLine(&b->View), 5);
  Press(SDLK_UP);  // back to Square's frame, by the keys
  EXPECT_EQ(panel->CurrentFrame, 0);
  EXPECT_EQ(TopRows(vx::kDebugListLocals)["x"], "3");
  Press(SDLK_DOWN);
  Press(SDLK_RETURN);
  EXPECT_EQ(panel->CurrentFrame, 1);
  EXPECT_EQ(vx::U8(CodeView_GetText(&b->View)), text) << "the keys walked the stack, not the text";
  EXPECT_EQ(CodeView_GetCaretLine(&b->View), 5);
  EXPECT_EQ(vxHost_Focus(Host()), CodeView_GetEditor(&b->View)) << "Enter hands the keys to the editor";
  StopDebugging();
  EXPECT_FALSE(window.Debug.DebugActive);
}

// Stopped inside a Sub, its Locals show each parameter as declared: a
// BYREF one with the caller's value and type, a record as a record whose
// members a watch reaches, an array parameter with the caller's bounds.
TEST_F(RealBuild, ASubsLocalsShowItsByRefParametersAsTheirValues) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  const std::string source = WriteFile("byref.vexa",
                                       "Type Point\n"
                                       "    X As Integer\n"
                                       "    Y As Integer\n"
                                       "End Type\n"
                                       "Sub Bump(ByRef Count As Integer, ByRef P As Point, Items() As Integer)\n"
                                       "    Count = Count + P.X + Items(2)\n"
                                       "End Sub\n"
                                       "Dim n As Integer = 5\n"
                                       "Dim pt As Point\n"
                                       "pt.X = 3\n"
                                       "Dim nums() As Integer\n"
                                       "ReDim nums(1 To 3)\n"
                                       "nums(2) = 7\n"
                                       "Bump(n, pt, nums())\n"
                                       "End n\n");
  OpenWithBreakpoints(source, {5});  // Count = ...
  ASSERT_TRUE(DebugOn());
  ASSERT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped - breakpoint  byref.vexa:6  in Bump");
  vx::DebugPanel* panel = &window.OutputPane->Debug;
  vx::SelectDebugLeftTab(panel, 0);
  Pump();
  VX_WIDGET* locals = panel->Lists[vx::kDebugListLocals];
  std::map<std::string, std::pair<std::string, std::string>> shown;
  for (int64_t i = 0; i < vxListTree_GetCount(locals); ++i)
    if (vxListTree_GetItemLevel(locals, i) == 0)
      shown[vx::U8(vxListTree_GetItemText(locals, i))] = {vx::U8(vxListTree_GetCellText(locals, i, 1)),
                                                          vx::U8(vxListTree_GetCellText(locals, i, 2))};
  EXPECT_EQ(shown["Count"], std::make_pair(std::string("5"), std::string("integer")));
  EXPECT_EQ(shown["P"], std::make_pair(std::string("{...}"), std::string("Point")));
  EXPECT_EQ(shown["Items"].first, "(1 to 3)");
  vx::AddWatch(panel, u"p.x");
  vx::AddWatch(panel, u"Items(2)");
  VX_WIDGET* watch = panel->Lists[vx::kDebugListWatch];
  ASSERT_EQ(vxListTree_GetCount(watch), 2);
  EXPECT_EQ(vx::U8(vxListTree_GetCellText(watch, 0, 1)), "3");
  EXPECT_EQ(vx::U8(vxListTree_GetCellText(watch, 1, 1)), "7");
  Press(SDLK_F10);
  ASSERT_TRUE(PumpUntil([&] { return window.Debug.DebugStopped || !window.Debug.DebugActive; }, 20000));
  vx::SelectDebugLeftTab(panel, 0);
  Pump();
  EXPECT_EQ(TopRows(vx::kDebugListLocals)["Count"], "15") << "the caller's variable, as the Sub changed it";
  ContinueToTheEnd("Debug target ended (exit code 15)");
}

// F9 on a function's header, as written at the top of a file or below a
// comment, stops when the function runs, at its first statement with its
// parameter in place, and not where the main program begins.
TEST_F(RealBuild, F9OnAFunctionsHeaderStopsWhenItRuns) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  const std::string body = "Function Twice(ByVal V As Integer) As Integer\n"
                           "    Return V * 2\n"
                           "End Function\n"
                           "Dim k As Integer = 4\n"
                           "k = Twice(k)\n"
                           "End k\n";
  const struct {
    const char* name;
    std::string text;
    int64_t header;  // 0-based
  } cases[] = {{"top.vexa", body, 0}, {"below.vexa", "' doubles a number\n\n" + body, 2}};
  Create();
  UseRealCompiler();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(vx::OpenDocument(window, vx::U16(WriteFile(c.name, c.text))));
    Pump();
    vx::EditBuffer* b = vx::GetActiveBuffer(window);
    ASSERT_NE(b, nullptr);
    vxHost_SetFocus(Host(), CodeView_GetEditor(&b->View));
    CodeView_GotoLine(&b->View, c.header, 0, 0);
    Press(SDLK_F9);
    ASSERT_EQ(CodeView_GetBreakpointLines(&b->View), std::vector<int32_t>{static_cast<int32_t>(c.header)});
    ASSERT_TRUE(DebugOn());
    EXPECT_EQ(vx::U8(window.Debug.DebugStatus),
              "Stopped - breakpoint  " + std::string(c.name) + ":" + std::to_string(c.header + 2) + "  in Twice");
    vx::SelectDebugLeftTab(&window.OutputPane->Debug, 0);
    Pump();
    EXPECT_EQ(TopRows(vx::kDebugListLocals)["V"], "4");
    ContinueToTheEnd("Debug target ended (exit code 8)");
    vx::DeleteAllBreakpoints(window);
  }
}

// Run to Cursor goes to the caret of a vexa source only: with another file
// in front (the settings, a text file) it is disabled and does nothing,
// where it once let the program run on to its end. From the source's
// caret it stops there.
TEST_F(RealBuild, RunToCursorRunsOnlyToALineOfTheProgram) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  const std::string source = WriteFile("cursor.vexa",
                                       "Dim n As Integer = 1\n"
                                       "n = n + 1\n"
                                       "n = n * 10\n"
                                       "End n\n");
  const std::string notes = WriteFile("notes.txt", "one\ntwo\nthree\nfour\n");
  ASSERT_TRUE(DebugToFirstStop(source));
  ASSERT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped  cursor.vexa:1  in main");
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(notes)));
  Pump();
  vx::EditBuffer* text = vx::GetActiveBuffer(window);
  ASSERT_NE(text, nullptr);
  CodeView_GotoLine(&text->View, 3, 0, 0);
  EXPECT_FALSE(vx::CallIsCommandEnabled(window, vx::kCmdRunToCursor));
  Ctrl(SDLK_F10);
  PumpFor(300);
  EXPECT_TRUE(window.Debug.DebugActive && window.Debug.DebugStopped) << vx::U8(window.Debug.DebugStatus);
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(source)));
  Pump();
  vx::EditBuffer* b = vx::GetActiveBuffer(window);
  ASSERT_NE(b, nullptr);
  vxHost_SetFocus(Host(), CodeView_GetEditor(&b->View));
  CodeView_GotoLine(&b->View, 2, 0, 0);
  EXPECT_TRUE(vx::CallIsCommandEnabled(window, vx::kCmdRunToCursor));
  Ctrl(SDLK_F10);
  ASSERT_TRUE(PumpUntil([&] { return window.Debug.DebugStopped || !window.Debug.DebugActive; }, 20000));
  EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped - run to cursor  cursor.vexa:3  in main");
  ContinueToTheEnd("Debug target ended (exit code 20)");
}

// The pointer resting on a name while stopped shows its value wherever it
// rests on the name: the right half of its last letter too (a one-letter
// name is half that letter), which once showed nothing. Off the names, on
// a blank or past the end of the line, no value shows.
TEST_F(RealBuild, APointerRestingAnywhereOnANameShowsItsValue) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  vx::EditBuffer* b = OpenWithBreakpoints(WriteFile("rest.vexa",
                                                    "Dim n As Integer = 7\n"
                                                    "Dim total As Integer = n * 3\n"
                                                    "Print n; total\n"
                                                    "End 0\n"),
                                          {2});  // Print n; total
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(DebugOn());
  ASSERT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped - breakpoint  rest.vexa:3  in main");
  VX_WIDGET* editor = CodeView_GetEditor(&b->View);
  VXRECT area{};
  vxWidget_WindowRect(editor, &area);
  constexpr uint32_t kPointX = 2164, kPointY = 2165, kLineStart = 2167, kTextHeight = 2279;
  const int64_t line = vxCodeEdit_Send(editor, kLineStart, 2);
  const float rowMiddle = static_cast<float>(area.top + vxCodeEdit_Send(editor, kPointY, 0, line) +
                                             vxCodeEdit_Send(editor, kTextHeight, 2) / 2);
  const struct {
    int64_t column;  // of "Print n; total"
    float across;    // where on the character, 0 its left edge, 1 its right
    const char* tip;
  } cases[] = {
      {6, 0.25f, "n = 7   (integer)"},       {6, 0.8f, "n = 7   (integer)"},
      {9, 0.3f, "total = 21   (integer)"},   {13, 0.85f, "total = 21   (integer)"},
      {8, 0.5f, ""},                         {30, 0.5f, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "column " << c.column << " at " << c.across);
    MouseMove(static_cast<float>(area.left + 5), static_cast<float>(area.bottom - 5));  // away: the tip goes
    PumpFor(100);
    ASSERT_TRUE(window.Debug.ValueTip.empty());
    const int64_t left = vxCodeEdit_Send(editor, kPointX, 0, line + std::min<int64_t>(c.column, 14));
    const int64_t width = vxCodeEdit_Send(editor, kPointX, 0, line + 1) - vxCodeEdit_Send(editor, kPointX, 0, line);
    const int64_t x = left + (c.column > 14 ? (c.column - 14) * width : 0);
    MouseMove(static_cast<float>(area.left + x) + width * c.across, rowMiddle);
    PumpFor(800);  // the editor's dwell time is 500 ms
    EXPECT_EQ(vx::U8(window.Debug.ValueTip), c.tip);
  }
  StopDebugging();
}

// The pointer resting on a field of an array's element shows that
// element's field, not a variable that shares the field's name, and so
// does a With block's member; a name after an emoji on its line shows
// its value too.
// A module's variable is written after the import's alias; resting on it
// shows its value, and so does a watch written so. A name the program also
// declares for itself shows nothing rather than the program's own variable.
TEST_F(RealBuild, APointerOnAModulesVariableAfterItsAliasShowsItsValue) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  WriteFile("store/store.vexa", "#Module \"store\"\n\nPublic Dim Shared total As Integer\n"
                                "Public Dim Shared level As Integer\n");
  const std::string source = WriteFile("shop.vexa",
                                       "#Import \"./store\"\n"
                                       "Dim Shared level As Integer = 2\n"
                                       "store.total = 21 : store.level = 9\n"
                                       "Print store.total; store.level; level\n"
                                       "End 0\n");
  Create();
  ASSERT_TRUE(vx::StartCodeIntelligence(window));
  UseRealCompiler();
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(source)));
  vx::EditBuffer* b = vx::GetActiveBuffer(window);
  ASSERT_TRUE(PumpUntil([&] { return window.Intel.ScansCompleted >= 1; }, 20000)) << vx::U8(window.Intel.LastScanError);
  vx::ToggleBreakpoint(window, b, 3);  // the Print
  ASSERT_TRUE(DebugOn());
  ASSERT_NO_FATAL_FAILURE(ContinueToBreakpoint(u"shop.vexa:4"));
  const int64_t line = CodeView_GetLineStartPosition(&b->View, 3);
  const struct {
    int64_t column;  // of "Print store.total; store.level; level"
    const char* tip;
  } cases[] = {
      {14, "store.total = 21   (integer)"},
      {26, ""},
      {33, "level = 2   (integer)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "column " << c.column);
    vx::ShowValueTip(window, b, line + c.column, true);
    EXPECT_EQ(vx::U8(window.Debug.ValueTip), c.tip);
    vx::ShowValueTip(window, b, line + c.column, false);
  }
  vx::DebugPanel* panel = &window.OutputPane->Debug;
  for (const char16_t* expression : {u"store.total", u"store.level", u"level"}) vx::AddWatch(panel, expression);
  VX_WIDGET* watch = panel->Lists[vx::kDebugListWatch];
  std::map<std::string, std::string> shown;
  for (int64_t i = 0; i < vxListTree_GetCount(watch); ++i)
    if (vxListTree_GetItemLevel(watch, i) == 0)
      shown[vx::U8(vxListTree_GetItemText(watch, i))] = vx::U8(vxListTree_GetCellText(watch, i, 1));
  EXPECT_EQ(shown, (std::map<std::string, std::string>{
                       {"store.total", "21"}, {"store.level", "<not in scope>"}, {"level", "2"}}));
  StopDebugging();
}

// A module may keep a global of the same name as one of the main
// program's. Stopped in the module, its own shows in its frame; in main's
// frame, chosen in the call stack, a watch shows main's, and the pointer
// over main's file reads main's names, its global and its locals, not the
// module frame's.
TEST_F(RealBuild, AWatchInACallersFrameReadsThatFilesGlobalOfASharedName) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  const std::string kit = WriteFile("kit/kit.vexa",
                                    "#Module \"kit\"\n"
                                    "\n"
                                    "Dim Shared Hits As Integer\n"
                                    "Dim Shared Calls As Integer\n"
                                    "Public Sub Hit(ByVal K As Integer)\n"
                                    "    Hits += K : Calls += 1\n"
                                    "    Print Hits\n"
                                    "End Sub\n");
  const std::string source = WriteFile("tally.vexa",
                                       "#Import \"./kit\"\n"
                                       "Dim Shared Hits As Integer = 100\n"
                                       "Dim K As Integer = 7\n"
                                       "kit.Hit(2)\n"
                                       "End Hits + K\n");
  Create();
  UseRealCompiler();
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(kit)));
  vx::EditBuffer* module = vx::GetActiveBuffer(window);
  vx::ToggleBreakpoint(window, module, 6);  // Print Hits
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(source)));
  vx::EditBuffer* main = vx::GetActiveBuffer(window);
  vx::ToggleBreakpoint(window, main, 4);  // End Hits + K
  Pump();
  ASSERT_TRUE(DebugOn());
  ASSERT_NO_FATAL_FAILURE(ContinueToBreakpoint(u"kit.vexa:7"));
  vx::DebugPanel* panel = &window.OutputPane->Debug;
  vx::AddWatch(panel, u"HITS");
  vx::AddWatch(panel, u"k");
  VX_WIDGET* watch = panel->Lists[vx::kDebugListWatch];
  auto watched = [&] {
    return std::make_pair(vx::U8(vxListTree_GetCellText(watch, 0, 1)), vx::U8(vxListTree_GetCellText(watch, 1, 1)));
  };
  EXPECT_EQ(watched(), std::make_pair(std::string("2"), std::string("2"))) << "the module's own, in its frame";
  auto tipOver = [&](vx::EditBuffer* b, int64_t line, int64_t column) {
    vx::ShowValueTip(window, b, CodeView_GetLineStartPosition(&b->View, line) + column, true);
    const std::string tip = vx::U8(window.Debug.ValueTip);
    vx::ShowValueTip(window, b, CodeView_GetLineStartPosition(&b->View, line) + column, false);
    return tip;
  };
  EXPECT_EQ(tipOver(main, 1, 12), "Hits = 100   (integer)") << "Dim Shared Hits, in main's file";
  EXPECT_EQ(tipOver(main, 2, 4), "K = 7   (integer)") << "main's K, not the module's";
  EXPECT_EQ(tipOver(module, 5, 5), "Hits = 2   (integer)");

  VX_WIDGET* stack = panel->Lists[vx::kDebugListStack];
  ASSERT_GE(vxListTree_GetCount(stack), 2);
  ASSERT_EQ(vx::U8(vxListTree_GetItemText(stack, 1)), "main");
  vxListTree_SetCurSel(stack, 0);
  vxHost_SetFocus(Host(), vxListTree_GetRowsWidget(stack));
  Press(SDLK_DOWN);
  ASSERT_EQ(panel->CurrentFrame, 1);
  EXPECT_EQ(watched(), std::make_pair(std::string("100"), std::string("7"))) << "main's, in main's frame";
  EXPECT_EQ(tipOver(module, 5, 5), "Hits = 2   (integer)") << "the module's file still reads its own";

  // Back in main, no frame stands in the module's file: neither its
  // parameter nor its global of main's name shows main's variable; a
  // global no other file names is still its own.
  ASSERT_NO_FATAL_FAILURE(ContinueToBreakpoint(u"tally.vexa:5"));
  EXPECT_EQ(tipOver(module, 5, 12), "") << "the module's K, over main's K";
  EXPECT_EQ(tipOver(module, 5, 5), "") << "the module's Hits, over main's";
  EXPECT_EQ(tipOver(module, 5, 18), "Calls = 1   (integer)");
  EXPECT_EQ(tipOver(main, 4, 5), "Hits = 100   (integer)");
  ContinueToTheEnd("Debug target ended (exit code 107)");
}

TEST_F(RealBuild, APointerOnAnElementsFieldShowsThatField) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  vx::EditBuffer* b = OpenWithBreakpoints(WriteFile("element.vexa",
                                                    "Type Point\n"
                                                    "    X As Integer\n"
                                                    "    Y As Integer\n"
                                                    "End Type\n"
                                                    "Dim Y As Integer = 99\n"
                                                    "Dim pts(1 To 3) As Point\n"
                                                    "pts(2).Y = 42\n"
                                                    "Print pts(2).Y; Y\n"
                                                    "Print \"\xF0\x9F\x98\x80\"; Y\n"
                                                    "With pts(2)\n"
                                                    "    Print .Y; Y\n"
                                                    "End With\n"
                                                    "End 0\n"),
                                          {7});  // Print pts(2).Y; Y
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(DebugOn());
  ASSERT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped - breakpoint  element.vexa:8  in main");
  const struct {
    int64_t line, offset;  // the editor's byte offset in the line
    const char* tip;
  } cases[] = {
      {7, 13, "pts(2).Y = 42   (integer)"},
      {7, 16, "Y = 99   (integer)"},
      {8, 14, "Y = 99   (integer)"},  // after a character of two UTF-16 units
      {10, 11, "pts(2).Y = 42   (integer)"},  // .Y in the With block
      {10, 14, "Y = 99   (integer)"},
  };
  for (const auto& c : cases) {
    const int64_t at = vxCodeEdit_Send(CodeView_GetEditor(&b->View), 2167, c.line) + c.offset;
    vx::ShowValueTip(window, b, at, true);
    EXPECT_EQ(vx::U8(window.Debug.ValueTip), c.tip) << c.line << ":" << c.offset;
    vx::ShowValueTip(window, b, at, false);
  }
  ContinueToTheEnd("Debug target exited normally");
}

// A dynamic array of records, passed to a Sub: the field of its second
// element that is itself a dynamic array shows that element's field, in
// Locals and in a watch, not the field of some other element.
TEST_F(RealBuild, AFieldOfADynamicArraysElementIsThatElementsField) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  OpenWithBreakpoints(WriteFile("fields.vexa",
                                "Type Item\n"
                                "    Label As String\n"
                                "    Tags(any) As String\n"
                                "End Type\n"
                                "Sub Show(Items() As Item)\n"
                                "    Print Items(2).Label; UBound(Items(2).Tags)\n"
                                "End Sub\n"
                                "Dim list(1 To 2) As Item\n"
                                "list(1).Label = \"first\"\n"
                                "Dim one As Item\n"
                                "one.Label = \"Cr\xC3\xA8me\"\n"
                                "ReDim one.Tags(0 To 1)\n"
                                "one.Tags(1) = \"s\xC3\xBC\xC3\x9F\"\n"
                                "list(2) = one\n"
                                "Show(list())\n"
                                "End 0\n"),
                      {5});  // Print Items(2).Label; ...
  ASSERT_TRUE(DebugOn());
  ASSERT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped - breakpoint  fields.vexa:6  in Show");
  vx::DebugPanel* panel = &window.OutputPane->Debug;
  vx::SelectDebugLeftTab(panel, 0);
  Pump();
  VX_WIDGET* locals = panel->Lists[vx::kDebugListLocals];
  // Opens the row below `from` at `level` named `name`; its index, -1 when none.
  const auto open = [&](int64_t from, int64_t level, const std::string& name) -> int64_t {
    for (int64_t i = from + 1; i < vxListTree_GetCount(locals) && vxListTree_GetItemLevel(locals, i) >= level; ++i)
      if (vxListTree_GetItemLevel(locals, i) == level && vx::U8(vxListTree_GetItemText(locals, i)) == name) {
        vx::ExpandVariableRow(panel, vx::kDebugListLocals, i);
        vxListTree_ToggleCollapsed(locals, i);
        Pump();
        return i;
      }
    return -1;
  };
  const int64_t items = open(-1, 0, "Items");
  ASSERT_GE(items, 0);
  const struct {
    const char* element;
    const char* label;
    const char* tags;
  } elements[] = {{"Items(2)", "\"Cr\xC3\xA8me\"", "(0 to 1)"}, {"Items(1)", "\"first\"", "<not allocated>"}};
  for (const auto& e : elements) {
    SCOPED_TRACE(e.element);
    const int64_t element = open(items, 1, e.element);
    ASSERT_GE(element, 0);
    const std::map<std::string, int64_t> fields = [&] {
      std::map<std::string, int64_t> m;
      for (int64_t i = element + 1; i < vxListTree_GetCount(locals) && vxListTree_GetItemLevel(locals, i) == 2; ++i)
        m[vx::U8(vxListTree_GetItemText(locals, i))] = i;
      return m;
    }();
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(vx::U8(vxListTree_GetCellText(locals, fields.at("Label"), 1)), e.label);
    EXPECT_EQ(vx::U8(vxListTree_GetCellText(locals, fields.at("Tags"), 1)), e.tags);
  }
  vx::AddWatch(panel, u"items(2).TAGS(1)");
  vx::AddWatch(panel, u"ITEMS(2).Tags");
  vx::AddWatch(panel, u"Items(1).tags");
  VX_WIDGET* watch = panel->Lists[vx::kDebugListWatch];
  ASSERT_EQ(vxListTree_GetCount(watch), 3 + 1) << "the array watch has a row to open it by";
  EXPECT_EQ(vx::U8(vxListTree_GetCellText(watch, 0, 1)), "\"s\xC3\xBC\xC3\x9F\"");
  EXPECT_EQ(vx::U8(vxListTree_GetCellText(watch, 1, 1)), "(0 to 1)");
  EXPECT_EQ(vx::U8(vxListTree_GetCellText(watch, 3, 1)), "<not allocated>");
  ContinueToTheEnd("Debug target exited normally");
}

// A ZString Ptr shows under its own type with the text it points to, in
// Locals and as a watch, as the string it was taken from shows its text.
// A text longer than the debugger shows is cut short, and the cut may
// fall inside a character of three bytes: the value ends on the last
// whole character, not on an escape of the bytes that were kept of it.
TEST_F(RealBuild, ALongTextCutShortEndsOnAWholeCharacter) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  OpenWithBreakpoints(WriteFile("euros.vexa",
                                "Dim Prices As String\n"
                                "For I As Integer = 1 To 400\n"
                                "    Prices = Prices + \"\xE2\x82\xAC\"\n"
                                "Next\n"
                                "Print Len(Prices)\n"),
                      {4});  // Print Len(Prices)
  ASSERT_TRUE(DebugOn());
  vx::DebugPanel* panel = &window.OutputPane->Debug;
  vx::AddWatch(panel, u"PRICES");
  const std::string value = vx::U8(vxListTree_GetCellText(panel->Lists[vx::kDebugListWatch], 0, 1));
  EXPECT_TRUE(value.ends_with("\xE2\x82\xAC\xE2\x82\xAC\"...")) << value;
  EXPECT_EQ(value.find("\\x"), std::string::npos) << value;
  StopDebugging();
}

TEST_F(RealBuild, AZStringPtrShowsTheTextItPointsTo) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  OpenWithBreakpoints(WriteFile("zptr.vexa",
                                "Dim s As String = \"d\xC3\xA9j\xC3\xA0\"\n"
                                "Dim Text As ZString Ptr = StrPtr(s)\n"
                                "Print *Text\n"),
                      {2});  // Print *Text
  ASSERT_TRUE(DebugOn());
  ASSERT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped - breakpoint  zptr.vexa:3  in main");
  vx::DebugPanel* panel = &window.OutputPane->Debug;
  vx::SelectDebugLeftTab(panel, 0);
  Pump();
  vx::AddWatch(panel, u"TEXT");
  for (int32_t list : {vx::kDebugListLocals, vx::kDebugListWatch}) {
    SCOPED_TRACE(list);
    VX_WIDGET* rows = panel->Lists[list];
    int64_t row = -1;
    for (int64_t i = 0; i < vxListTree_GetCount(rows); ++i)
      if (vx::U8(vxListTree_GetItemText(rows, i)) == (list == vx::kDebugListWatch ? "TEXT" : "Text")) row = i;
    ASSERT_GE(row, 0);
    const std::string value = vx::U8(vxListTree_GetCellText(rows, row, 1));
    EXPECT_EQ(value.rfind("0x", 0), 0u) << value;
    EXPECT_TRUE(value.ends_with(" \"d\xC3\xA9j\xC3\xA0\"")) << value;
    EXPECT_EQ(vx::U8(vxListTree_GetCellText(rows, row, 2)), "zstring ptr");
  }
  ContinueToTheEnd("Debug target exited normally");
}

// A method names its object's fields bare, its base type's among them: a
// watch or the pointer on such a name shows the field, and outside the
// method the object's inherited field is reached through the object.
TEST_F(RealBuild, AMethodsFieldsAreWatchedByTheirBareNames) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  vx::EditBuffer* b = OpenWithBreakpoints(WriteFile("dog.vexa",
                                                    "Type Animal Extends Object\n"
                                                    "    Legs As Integer\n"
                                                    "End Type\n"
                                                    "Type Dog Extends Animal\n"
                                                    "    Nick As String\n"
                                                    "    Declare Sub Speak()\n"
                                                    "End Type\n"
                                                    "Sub Dog.Speak()\n"
                                                    "    Print Nick; Legs\n"
                                                    "End Sub\n"
                                                    "Dim d As Dog\n"
                                                    "d.Legs = 4\n"
                                                    "d.Nick = \"R\xC3\xA9x\"\n"
                                                    "d.Speak()\n"
                                                    "End 0\n"),
                                          {8});  // Print Nick; Legs
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(DebugOn());
  ASSERT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped - breakpoint  dog.vexa:9  in Speak");
  vx::DebugPanel* panel = &window.OutputPane->Debug;
  VX_WIDGET* watch = panel->Lists[vx::kDebugListWatch];
  for (const char16_t* w : {u"Nick", u"LEGS", u"this.legs", u"d.Legs"}) vx::AddWatch(panel, w);
  ASSERT_EQ(vxListTree_GetCount(watch), 4);
  const char* const inMethod[] = {"\"R\xC3\xA9x\"", "4", "4", "<not in scope>"};
  for (int64_t row = 0; row < 4; ++row) EXPECT_EQ(vx::U8(vxListTree_GetCellText(watch, row, 1)), inMethod[row]) << row;
  const int64_t legs = vxCodeEdit_Send(CodeView_GetEditor(&b->View), 2167, 8) + 17;  // on "Legs"
  vx::ShowValueTip(window, b, legs, true);
  EXPECT_EQ(vx::U8(window.Debug.ValueTip), "Legs = 4   (integer)");
  vx::ShowValueTip(window, b, legs, false);
  vx::SelectStackFrame(panel, 1);  // main, where d is
  Pump();
  const char* const inMain[] = {"<not in scope>", "<not in scope>", "<not in scope>", "4"};
  for (int64_t row = 0; row < 4; ++row) EXPECT_EQ(vx::U8(vxListTree_GetCellText(watch, row, 1)), inMain[row]) << row;
  ContinueToTheEnd("Debug target exited normally");
}

// Shift+F6 pressed while the session is still starting (the adapter not
// ready, the program not launched or held before its first line) ends it:
// the program does not go on to stop at main, the session does not hang
// at "Running...", and no failure to start is reported. F6 then starts
// afresh.
TEST_F(RealBuild, StopDebuggingWhileTheSessionStartsEndsIt) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  const std::string source = WriteFile("early.vexa", "Dim n As Integer = 1\nSleep 3000\nEnd n\n");
  Create();
  UseRealCompiler();
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(source)));
  Pump();
  UseTerminalWithDevice();
  for (int wait : {0, 50, 150}) {
    SCOPED_TRACE(testing::Message() << wait << " ms after the start");
    Press(SDLK_F6);
    ASSERT_TRUE(PumpUntil([&] { return window.Debug.DebugActive; }, 60000)) << vx::U8(window.StickyStatusMessage);
    PumpFor(wait);
    // (On a quick machine the session may be at main already: then only
    // its end is checked.)
    const bool upAlready = window.Debug.DebugStopped;
    Press(SDLK_F6, SDL_KMOD_SHIFT);
    bool stoppedOnTheWay = false;
    EXPECT_TRUE(PumpUntil([&] {
      stoppedOnTheWay = stoppedOnTheWay || window.Debug.DebugStopped;
      return !window.Debug.DebugActive;
    }, 10000));
    if (!upAlready) {
      EXPECT_FALSE(stoppedOnTheWay);
    }
    EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Debug target stopped");
  }
  ASSERT_TRUE(DebugOn());
  EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped  early.vexa:1  in main");
  StopDebugging();
  EXPECT_FALSE(window.Debug.DebugActive);
}

// A breakpoint in a form's handler, reached when the program clicks its own
// button: the handler's Locals are its DIMs beside the form it runs on.
TEST_F(RealBuild, AFormHandlersLocalsShowItsDims) {
  if (vx::FindOnPath("clang-19").empty() || vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no clang-19 or lldb-dap");
  const auto [project, form, half] = WriteFormProject(
      "#module \"frmMain\"\n"
      "\n"
      "Sub Form.btnGo_Click( )\n"
      "    Dim n As Long = 5\n"
      "    lblOut.Text = \"clicked \" & n\n"
      "    Print lblOut.Text\n"
      "End Sub\n");
  Create();
  UseRealCompiler();
  ASSERT_TRUE(vx::OpenProject(window, project));
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(form)));
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(half)));
  Pump();
  vx::ToggleBreakpoint(window, vx::GetActiveBuffer(window), 4);  // lblOut.Text = ...
  ASSERT_TRUE(DebugOn());
  ASSERT_NO_FATAL_FAILURE(ContinueToBreakpoint(u"frmMain.vexa:5"));
  vx::SelectDebugLeftTab(&window.OutputPane->Debug, 0);
  Pump();
  std::map<std::string, std::string> shown = TopRows(vx::kDebugListLocals);
  EXPECT_EQ(shown.count("this"), 1u);
  EXPECT_EQ(shown["n"], "5") << shown.size() << " locals";
  Shot("real_debug_form_handler_locals");
  StopDebugging();
}

// A form's design edited in the designer at a stop: the program going on
// would show the form as built, so going on asks to build again and
// restart, as an edit of its code does; the restarted program shows the
// edit. A design left unsaved when the build took it is what the program
// has: it asks nothing.
TEST_F(RealBuild, AFormEditedAtAStopAsksToBuildAgainAndRestart) {
  if (vx::FindOnPath("clang-19").empty() || vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no clang-19 or lldb-dap");
  const auto [project, form, half] = WriteFormProject(
      "#module \"frmMain\"\n"
      "\n"
      "Sub Form.btnGo_Click( )\n"
      "    Print \"label: \"; lblOut.Text\n"
      "End Sub\n");
  Create();
  UseRealCompiler();
  window.Config.Settings.save_before_build = false;
  ASSERT_TRUE(vx::OpenProject(window, project));
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(form)));
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(half)));
  Pump();
  vx::EditBuffer* design = vx::FindOpenBuffer(window, vx::U16(form));
  ASSERT_NE(design, nullptr);
  const auto setLabel = [&](const std::string& from, const std::string& to) {
    std::string text = vx::U8(vx::GetBufferText(*design));
    const size_t at = text.find("Text = \"" + from + "\"");
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at + 8, from.size(), to);
    vx::ReplaceBufferText(*design, vx::U16(text));
  };
  ASSERT_NO_FATAL_FAILURE(setLabel("waiting", "unsaved"));  // built as it stands, unsaved
  vx::ToggleBreakpoint(window, vx::GetActiveBuffer(window), 3);  // Print ...
  ASSERT_TRUE(DebugOn());
  ASSERT_NO_FATAL_FAILURE(ContinueToBreakpoint(u"frmMain.vexa:4"));
  ASSERT_TRUE(vx::IsBufferModified(*design));
  Press(SDLK_F10);
  ASSERT_TRUE(PumpUntil([&] { return window.Debug.DebugStopped || !window.Debug.DebugActive; }, 20000));
  EXPECT_TRUE(asks.empty()) << vx::U8(asks[0].text);
  EXPECT_TRUE(window.Debug.DebugActive);

  ASSERT_NO_FATAL_FAILURE(setLabel("unsaved", "edited"));
  askAnswers.push_back(vx::kIdYes);
  Press(SDLK_F6);
  ASSERT_EQ(asks.size(), 1u);
  EXPECT_EQ(vx::U8(asks[0].text),
            "frmMain.vxform has changed since the program was built. Build it again and restart debugging?");
  ASSERT_TRUE(PumpUntil([&] { return !window.Debug.DebugActive; }, 20000));
  ASSERT_TRUE(PumpUntil([&] { return window.Debug.DebugActive && window.Debug.DebugStopped; }, 60000))
      << vx::U8(window.StickyStatusMessage) << "\n" << vx::U8(window.Build.BuildLog);
  ASSERT_NO_FATAL_FAILURE(ContinueToBreakpoint(u"frmMain.vexa:4"));
  ContinueToTheEnd("Debug target exited normally");
  const std::string log = vx::U8(vx::GetLogText(window.OutputPane.get()));
  EXPECT_NE(log.find("label: edited\n"), std::string::npos) << log;
  EXPECT_EQ(asks.size(), 1u);
}

// The whole cache removed while the IDE runs, between two builds: the next
// build makes it again and runs the program as now edited, never the one the
// lost cache held; a third build with the cache gone again, after no edit,
// still runs.
TEST_F(RealBuild, ACacheClearedWhileTheIdeRunsIsMadeAgainWithNoStaleProgram) {
  const std::string source = WriteFile("twice.vexa", "print \"first\"\n");
  Create();
  UseRealCompiler();
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(source)));
  Pump();
  const std::string cache = Root() + "/cache";
  const auto buildAndRun = [&](const char* expected) {
    (void)vx::RemoveFile(terminalOut);
    Press(SDLK_F5);
    ASSERT_TRUE(PumpUntil([&] { return !vx::IsBuildRunning(window); }, 60000));
    ASSERT_TRUE(window.Build.LastBuildOK) << vx::U8(window.Build.BuildLog);
    ASSERT_TRUE(PumpUntil([&] { return !ReadFile(terminalOut).empty(); }, 10000));
    EXPECT_EQ(ReadFile(terminalOut).rfind(expected, 0), 0u) << ReadFile(terminalOut);
  };
  buildAndRun("first\n");
  ASSERT_TRUE(vx::IsDirectory(cache));
  std::error_code ignored;
  std::filesystem::remove_all(cache, ignored);
  CodeView* view = vx::GetActiveEditor(window);
  ASSERT_NE(view, nullptr);
  CodeView_ReplaceAllText(view, u"print \"second\"\n");
  buildAndRun("second\n");
  EXPECT_EQ(ReadFile(source), "print \"second\"\n");
  EXPECT_TRUE(vx::IsDirectory(cache)) << "made again";
  std::filesystem::remove_all(cache, ignored);
  buildAndRun("second\n");
}

// A program with a module of its own: the module edited and saved in the
// IDE, with the cache cleared and without, is built into the next run every
// time, never a copy the cache kept of it.
TEST_F(RealBuild, AnEditedModuleIsBuiltAfreshWithTheCacheClearedOrNot) {
  const std::string source = WriteFile("prog.vexa", "#import \"./kit\"\nprint kit.Word()\n");
  const std::string module = WriteFile("kit/kit.vexa",
                                       "#module \"kit\"\npublic function Word() as string\n  return \"one\"\nend function\n");
  Create();
  UseRealCompiler();
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(module)));
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(source)));
  Pump();
  const std::string cache = Root() + "/cache";
  vx::EditBuffer* kit = vx::FindOpenBuffer(window, vx::U16(module));
  vx::EditBuffer* prog = vx::FindOpenBuffer(window, vx::U16(source));
  ASSERT_TRUE(kit && prog);
  const auto buildAndRun = [&](const char* expected) {
    vx::ShowBuffer(window, prog);
    (void)vx::RemoveFile(terminalOut);
    Press(SDLK_F5);
    ASSERT_TRUE(PumpUntil([&] { return !vx::IsBuildRunning(window); }, 60000));
    ASSERT_TRUE(window.Build.LastBuildOK) << vx::U8(window.Build.BuildLog);
    ASSERT_TRUE(PumpUntil([&] { return !ReadFile(terminalOut).empty(); }, 10000));
    EXPECT_EQ(ReadFile(terminalOut).rfind(expected, 0), 0u) << ReadFile(terminalOut);
  };
  const auto editKit = [&](const char16_t* word) {
    vx::ShowBuffer(window, kit);
    vx::ReplaceBufferText(*kit, u"#module \"kit\"\npublic function Word() as string\n  return \"" + std::u16string(word) +
                                    u"\"\nend function\n");
    Ctrl(SDLK_S);
  };
  buildAndRun("one\n");
  std::error_code ignored;
  std::filesystem::remove_all(cache, ignored);
  editKit(u"two");
  buildAndRun("two\n");
  editKit(u"three");
  buildAndRun("three\n");
}

// A source whose file name is not UTF-8 (Latin-1 bytes) has its errors
// marked in its editor, and builds and runs with F5: the compiler's events, which are JSON, cannot name the program
// built, and the one its switches name is run. F6 cannot hand such a path
// to the debugger and says so; a breakpoint in such a file, open while
// another program is debugged, does not end the adapter.
TEST_F(RealBuild, ASourceWhoseNameIsNotUtf8RunsAndSaysWhyItIsNotDebugged) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  const std::string latin = WriteFile("caf\xE9.vexa", "Dim K As Integer = 1\nPrint \"k\"; K\nEnd 4\n");
  const std::string plain = WriteFile("plain.vexa", "Dim N As Integer = 2\nPrint N\nEnd 0\n");
  Create();
  UseRealCompiler();
  ASSERT_TRUE(vx::OpenDocument(window, vx::PathFromNative(latin)));
  Pump();
  vx::EditBuffer* b = vx::GetActiveBuffer(window);
  ASSERT_NE(b, nullptr);
  // An error in it marks its own editor.
  vx::ReplaceBufferText(*b, u"Dim K As Integer = 1\nPrint NoSuch\nEnd 4\n");
  Ctrl(SDLK_F5);  // Compile
  ASSERT_TRUE(PumpUntil([&] { return !vx::IsBuildRunning(window); }, 60000));
  ASSERT_FALSE(window.Build.LastBuildOK);
  ASSERT_EQ(vxListTree_GetCount(window.OutputPane->ResultsList), 2);
  EXPECT_EQ(vx::GetActiveBuffer(window), b);
  EXPECT_EQ(CodeView_GetCaretLine(&b->View), 2);
  EXPECT_EQ(CodeView_DiagnosticAt(&b->View, CodeView_GetSelectionStart(&b->View)), 1) << "marked as an error";
  vx::ReplaceBufferText(*b, u"Dim K As Integer = 1\nPrint \"k\"; K\nEnd 4\n");
  vx::ToggleBreakpoint(window, b, 1);
  Press(SDLK_F5);
  ASSERT_TRUE(PumpUntil([&] { return !vx::IsBuildRunning(window); }, 60000));
  ASSERT_TRUE(window.Build.LastBuildOK) << vx::U8(window.Build.BuildLog);
  EXPECT_EQ(vx::U8(window.Build.LastProgram), Root() + "/caf\xE9");
  ASSERT_TRUE(PumpUntil([&] { return !ReadFile(terminalOut).empty(); }, 10000)) << vx::U8(window.StickyStatusMessage);
  EXPECT_EQ(ReadFile(terminalOut).rfind("k 1\n", 0), 0u) << ReadFile(terminalOut);

  Press(SDLK_F6);
  ASSERT_TRUE(PumpUntil([&] { return !vx::IsBuildRunning(window); }, 60000));
  PumpFor(100);
  EXPECT_FALSE(window.Debug.DebugActive);
  EXPECT_EQ(window.StickyStatusMessage, vx::PathFromNative("caf\xE9") +
                                            u" cannot be debugged: the debugger takes only paths in UTF-8");

  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(plain)));
  Pump();
  vx::ToggleBreakpoint(window, vx::GetActiveBuffer(window), 1);
  ASSERT_TRUE(DebugOn());
  ContinueToBreakpoint(u"plain.vexa:2");
  EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped - breakpoint  plain.vexa:2  in main");
  ContinueToTheEnd("Debug target exited normally");
}


// A variable declared by a FOR, or by a DIM inside an IF, lives in that
// block only: Locals lists it on the block's lines and no more after them,
// and a second loop's own variable of the same name is listed once, with
// its own value. A SCOPE's variable that hides the procedure's of the same
// name is listed beside it, the two told apart by their own lines.
TEST_F(RealBuild, ABlocksOwnVariableIsInLocalsOnlyInsideTheBlock) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  const std::string source = WriteFile("loops.vexa",
                                       "Sub Work()\n"
                                       "  Dim total As Integer = 0\n"
                                       "  For i As Integer = 1 To 3\n"
                                       "    total = total + i\n"
                                       "  Next\n"
                                       "  If total > 2 Then\n"
                                       "    Dim t As Integer = total * 2\n"
                                       "    Print t\n"
                                       "  End If\n"
                                       "  For i As Integer = 5 To 6\n"
                                       "    total = total + i\n"
                                       "  Next\n"
                                       "  Scope\n"
                                       "    Dim total As Integer = -1\n"
                                       "    Print total\n"
                                       "  End Scope\n"
                                       "  Print total\n"
                                       "End Sub\n"
                                       "Work\n"
                                       "End 0\n");
  vx::EditBuffer* b = OpenWithBreakpoints(source, {3, 7, 10, 14, 16});
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(DebugOn());
  const struct {
    const char16_t* stop;
    int64_t line;  // 0-based, its breakpoint taken away after the stop
    std::map<std::string, std::string> locals;
  } stops[] = {
      {u"loops.vexa:4", 3, {{"i", "1"}, {"total", "0"}}},
      {u"loops.vexa:8", 7, {{"t", "12"}, {"total", "6"}}},
      {u"loops.vexa:11", 10, {{"i", "5"}, {"total", "6"}}},
      {u"loops.vexa:15", 14, {{"total @ loops.vexa:2", "17"}, {"total @ loops.vexa:14", "-1"}}},
      {u"loops.vexa:17", 16, {{"total", "17"}}},
  };
  for (const auto& s : stops) {
    SCOPED_TRACE(vx::U8(s.stop));
    ASSERT_NO_FATAL_FAILURE(ContinueToBreakpoint(s.stop));
    EXPECT_EQ(vxListTree_GetCount(window.OutputPane->Debug.Lists[vx::kDebugListLocals]),
              static_cast<int64_t>(s.locals.size()));
    EXPECT_EQ(TopRows(vx::kDebugListLocals), s.locals);
    vx::ToggleBreakpoint(window, b, s.line);
  }
  StopDebugging();
}



// A session driven from the keyboard through a Sub written in capitals:
// F9 in the editor, F6 to the breakpoint and on, F11 into the Sub, F10
// through its SELECT CASE to the case that matches, Shift+F11 back to the
// caller, and Run to Cursor to another case. Each stop shows its line, the
// Sub's or main's locals, a watch typed in other capitals and the call
// stack as they are at that stop.
TEST_F(RealBuild, StepsThroughASubsSelectCaseFromTheKeyboard) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  const std::string source = WriteFile("journey.vexa",
                                       "SUB Describe(BYVAL N AS INTEGER)\n"  // 1
                                       "    DIM Label AS STRING\n"           // 2
                                       "    SELECT CASE N\n"                 // 3
                                       "        CASE 1\n"                    // 4
                                       "            Label = \"one\"\n"       // 5
                                       "        CASE 2, 3\n"                 // 6
                                       "            Label = \"few\"\n"       // 7
                                       "        CASE ELSE\n"                 // 8
                                       "            Label = \"many\"\n"      // 9
                                       "    END SELECT\n"                    // 10
                                       "    PRINT N; \" \"; Label\n"         // 11
                                       "END SUB\n"                           // 12
                                       "DIM Total AS INTEGER = 0\n"          // 13
                                       "FOR I AS INTEGER = 1 TO 4\n"         // 14
                                       "    Total = Total + I\n"             // 15
                                       "    Describe I\n"                    // 16
                                       "NEXT I\n"                            // 17
                                       "END 0\n");                           // 18
  Create();
  UseRealCompiler();
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(source)));
  Pump();
  vx::EditBuffer* b = vx::GetActiveBuffer(window);
  ASSERT_NE(b, nullptr);
  auto f9On = [&](int64_t line) {  // 1-based
    vxHost_SetFocus(Host(), CodeView_GetEditor(&b->View));
    CodeView_GotoLine(&b->View, line - 1, 0, 0);
    Press(SDLK_F9);
    Pump();
  };
  f9On(16);
  ASSERT_EQ(CodeView_GetBreakpointLines(&b->View), (std::vector<int32_t>{15}));
  ASSERT_TRUE(DebugOn());
  vx::DebugPanel* panel = &window.OutputPane->Debug;
  vx::AddWatch(panel, u"LABEL");
  VX_WIDGET* watch = panel->Lists[vx::kDebugListWatch];
  VX_WIDGET* stack = panel->Lists[vx::kDebugListStack];
  const struct {
    const char* action;
    SDL_Keycode key;
    SDL_Keymod mod;
    std::string status;
    std::map<std::string, std::string> locals;
    const char* watched;  // LABEL
    const char* innermost;  // the call stack's first frame
  } steps[] = {
      {"the breakpoint", SDLK_UNKNOWN, SDL_KMOD_NONE, "Stopped - breakpoint  journey.vexa:16  in main",
       {{"I", "1"}, {"Total", "1"}}, "<not in scope>", "main"},
      {"continue", SDLK_F6, SDL_KMOD_NONE, "Stopped - breakpoint  journey.vexa:16  in main",
       {{"I", "2"}, {"Total", "3"}}, "<not in scope>", "main"},
      {"step into", SDLK_F11, SDL_KMOD_NONE, "Stopped  journey.vexa:2  in Describe", {{"N", "2"}, {"Label", "\"\""}},
       "\"\"", "Describe"},
      {"step over", SDLK_F10, SDL_KMOD_NONE, "Stopped  journey.vexa:3  in Describe", {{"N", "2"}, {"Label", "\"\""}},
       "\"\"", "Describe"},
      {"into the case", SDLK_F10, SDL_KMOD_NONE, "Stopped  journey.vexa:7  in Describe",
       {{"N", "2"}, {"Label", "\"\""}}, "\"\"", "Describe"},
      {"past END SELECT", SDLK_F10, SDL_KMOD_NONE, "Stopped  journey.vexa:11  in Describe",
       {{"N", "2"}, {"Label", "\"few\""}}, "\"few\"", "Describe"},
      // The call was all of line 16: what runs next is NEXT I.
      {"step out", SDLK_F11, SDL_KMOD_SHIFT, "Stopped  journey.vexa:17  in main", {{"I", "2"}, {"Total", "3"}},
       "<not in scope>", "main"},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.action);
    if (s.key != SDLK_UNKNOWN) {
      Press(s.key, s.mod);
      ASSERT_TRUE(PumpUntil([&] { return window.Debug.DebugStopped || !window.Debug.DebugActive; }, 20000));
    }
    Pump();
    ASSERT_EQ(vx::U8(window.Debug.DebugStatus), s.status);
    vx::SelectDebugLeftTab(panel, vx::kDebugListLocals);
    EXPECT_EQ(TopRows(vx::kDebugListLocals), s.locals);
    vx::SelectDebugLeftTab(panel, vx::kDebugListWatch);
    ASSERT_EQ(vxListTree_GetCount(watch), 1);
    EXPECT_EQ(vx::U8(vxListTree_GetCellText(watch, 0, 1)), s.watched);
    ASSERT_GE(vxListTree_GetCount(stack), 1);
    EXPECT_EQ(vx::U8(vxListTree_GetItemText(stack, 0)), s.innermost);
  }
  // The breakpoint off, Run to Cursor on the last case: the first call
  // that reaches it is Describe 4.
  f9On(16);
  EXPECT_TRUE(CodeView_GetBreakpointLines(&b->View).empty());
  CodeView_GotoLine(&b->View, 8, 0, 0);
  Ctrl(SDLK_F10);
  ASSERT_TRUE(PumpUntil([&] { return window.Debug.DebugStopped || !window.Debug.DebugActive; }, 20000));
  EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped - run to cursor  journey.vexa:9  in Describe");
  EXPECT_EQ(TopRows(vx::kDebugListLocals), (std::map<std::string, std::string>{{"N", "4"}, {"Label", "\"\""}}));
  EXPECT_EQ(vxListTree_GetCellText(stack, 1, 1), u"16") << "called from main's line";
  ContinueToTheEnd("Debug target exited normally");
  ASSERT_TRUE(PumpUntil([&] { return !ReadFile(terminalOut).empty(); }, 5000));
  EXPECT_NE(ReadFile(terminalOut).find(" 1 one\n 2 few\n 3 few\n 4 many\n"), std::string::npos) << ReadFile(terminalOut);
}

// A program that reads its input while debugged: F10 over LINE INPUT and
// INPUT waits for what is typed in its terminal, then stops on the next
// line with the answer in Locals.
TEST_F(RealBuild, StepOverInputStopsWithTheAnswerTyped) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  vx::EditBuffer* b = OpenWithBreakpoints(WriteFile("ask.vexa",
                                                    "DIM Answer AS STRING\n"
                                                    "DIM Age AS INTEGER\n"
                                                    "LINE INPUT \"Name: \", Answer\n"
                                                    "INPUT \"Age\"; Age\n"
                                                    "PRINT \"Hi \"; Answer; Age\n"
                                                    "END Age\n"),
                                          {2});  // LINE INPUT
  ASSERT_NE(b, nullptr);
  UseTerminalWithDevice();
  setenv("FAKE_TERMINAL_ANSWERS", "Name: \tAda Lovelace\\n\nAge? \t36\\n\nPress Enter to close this window...\t\\n", 1);
  Press(SDLK_F6);
  ASSERT_TRUE(PumpUntil([&] { return window.Debug.DebugActive && window.Debug.DebugStopped; }, 60000))
      << vx::U8(window.StickyStatusMessage) << "\n" << vx::U8(window.Build.BuildLog);
  const struct {
    int line;
    std::map<std::string, std::string> locals;
  } stops[] = {
      {3, {{"Answer", "\"\""}, {"Age", "0"}}},
      {4, {{"Answer", "\"Ada Lovelace\""}, {"Age", "0"}}},
      {5, {{"Answer", "\"Ada Lovelace\""}, {"Age", "36"}}},
  };
  for (const auto& s : stops) {
    SCOPED_TRACE(s.line);
    if (s.line > 3) {
      Press(SDLK_F10);
      ASSERT_TRUE(PumpUntil([&] { return window.Debug.DebugStopped || !window.Debug.DebugActive; }, 20000));
    }
    EXPECT_EQ(vx::U8(window.Debug.DebugStatus),
              std::string(s.line == 3 ? "Stopped - breakpoint" : "Stopped") + "  ask.vexa:" + std::to_string(s.line) +
                  "  in main");
    EXPECT_EQ(TopRows(vx::kDebugListLocals), s.locals);
  }
  ContinueToTheEnd("Debug target ended (exit code 36)");
  ASSERT_TRUE(PumpUntil([&] { return !ReadFile(terminalOut).empty(); }, 5000));
  EXPECT_NE(ReadFile(terminalOut).find("Name: Ada Lovelace\nAge? 36\nHi Ada Lovelace 36\n"), std::string::npos)
      << ReadFile(terminalOut);
}




// A watch written as the program writes its names, with a type sigil
// (Nm$, Cnt%), names the same variable as the bare name the debugger
// lists: in any letter case, as an index, after a module's alias, and
// as a field of a record (Pt.X%), reached directly, through an element or
// through a pointer.
TEST_F(RealBuild, AWatchWithATypeSigilNamesTheVariable) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  WriteFile("store/store.vexa", "#Module \"store\"\n\nPublic Dim Shared total As Integer\n");
  const std::string source = WriteFile("sigils.vexa",
                                       "#IMPORT \"./store\"\n"
                                       "TYPE Point : X AS INTEGER : END TYPE\n"
                                       "DIM Pts(1 TO 2) AS Point\n"
                                       "DIM Pp AS Point PTR = @Pts(2)\n"
                                       "Pts(2).X = 5\n"
                                       "DIM Nm$ = \"abc\"\n"
                                       "DIM Cnt% = 2\n"
                                       "DIM Items(1 TO 2) AS STRING\n"
                                       "Items(Cnt%) = Nm$\n"
                                       "store.total = 21\n"
                                       "PRINT Nm$; Cnt%; Items(2); store.total\n"
                                       "END 0\n");
  Create();
  ASSERT_TRUE(vx::StartCodeIntelligence(window));
  UseRealCompiler();
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(source)));
  ASSERT_TRUE(PumpUntil([&] { return window.Intel.ScansCompleted >= 1; }, 20000)) << vx::U8(window.Intel.LastScanError);
  vx::ToggleBreakpoint(window, vx::GetActiveBuffer(window), 10);  // the PRINT
  ASSERT_TRUE(DebugOn());
  ASSERT_NO_FATAL_FAILURE(ContinueToBreakpoint(u"sigils.vexa:11"));
  const std::map<std::string, std::string> expected = {
      {"Nm$", "\"abc\""},       {"NM$", "\"abc\""}, {"cnt%", "2"},           {"Cnt&", "2"},
      {"Items(Cnt%)", "\"abc\""}, {"Items$(2)", "\"abc\""}, {"store.total%", "21"}, {"Nm$$", "<not in scope>"},
      {"Pts(2).X%", "5"},         {"pts(2).x&", "5"},   {"Pp->X%", "5"},         {"Pts(2).X%%", "<not in scope>"},
      {"STORE.TOTAL", "21"},      {"PP->x", "5"},       {"ITEMS(CNT%)", "\"abc\""},
  };
  vx::DebugPanel* panel = &window.OutputPane->Debug;
  for (const auto& [watch, value] : expected) vx::AddWatch(panel, vx::U16(watch));
  EXPECT_EQ(TopRows(vx::kDebugListWatch), expected);
  StopDebugging();
}
}  // namespace mainwin_build_run_test
}  // namespace mwtest

namespace mwtest {
namespace mainwin_build_run_test {

// Build and run the way people do: F5, an error fixed and F5 again, the
// build configuration switched, arguments typed into the strip.
class RunAsUsers : public RealBuild {
 protected:
  // A window with `text` saved as `name` and open, which builds it with the
  // real compiler as a GUI program and starts that itself, its output into
  // the Log.
  void OpenGuiProgram(const std::string& name, const std::string& text) {
    const std::string source = WriteFile(name, text);
    window.SpawnHook = vx::DefaultSpawn;
    Create();
    UseRealCompiler();
    window.Config.Settings.subsystem = u"gui";
    ASSERT_TRUE(vx::OpenDocument(window, vx::U16(source)));
    Pump();
  }
  // F5 with the real compiler, to the end of the build; its success.
  bool F5AndWait() {
    std::remove(terminalOut.c_str());
    Press(SDLK_F5);
    EXPECT_TRUE(PumpUntil([&] { return !vx::IsBuildRunning(window); }, 60000));
    return window.Build.LastBuildOK;
  }
  // What the program showed in the terminal, once it has ended.
  std::string TerminalText() {
    EXPECT_TRUE(PumpUntil([&] { return !ReadFile(terminalOut).empty(); }, 10000));
    return ReadFile(terminalOut);
  }
  // The build configuration below the one in force, picked on the status
  // bar's picker with Down and Enter.
  void PickNextConfiguration() {
    vx::RunCommand(window, vx::kCmdBuildConfig);
    ASSERT_TRUE(vx::WindowPicker(window).Popup);
    KeyToPicker(SDLK_DOWN);
    KeyToPicker(SDLK_RETURN);
  }
  // A key to the open picker's own window.
  void KeyToPicker(SDL_Keycode key) {
    for (bool down : {true, false}) {
      SDL_Event e{};
      e.type = down ? SDL_EVENT_KEY_DOWN : SDL_EVENT_KEY_UP;
      e.key.windowID = vxHost_WindowId(vx::WindowPicker(window).Popup);
      e.key.key = key;
      e.key.down = down;
      Push(e);
    }
    Pump();
  }
};

// The error's row is gone to after the text above it, or before it on its
// line, was edited: the caret lands on the undeclared name where it stands
// now, not on what took its old line and column. Typed over, the name is
// fixed, and F5 builds and runs the program as edited.
TEST_F(RunAsUsers, AnErrorGoneToAfterEditsFindsItsNameWhereItStandsNow) {
  const struct {
    const char* how;
    std::function<void()> edit;
    int64_t line;  // where the name stands after the edit
  } cases[] = {
      {"two lines typed at the top",
       [this] {
         Ctrl(SDLK_HOME);
         Type("' Sums");
         Press(SDLK_RETURN);
         Type("' by hand");
         Press(SDLK_RETURN);
       },
       5},
      {"the first line deleted",
       [this] {
         Ctrl(SDLK_HOME);
         Press(SDLK_END, SDL_KMOD_LSHIFT);
         Press(SDLK_RIGHT, SDL_KMOD_LSHIFT);
         Press(SDLK_DELETE);
       },
       2},
      {"text typed before it on its line",
       [this] {
         Ctrl(SDLK_HOME);
         Press(SDLK_DOWN);
         Press(SDLK_DOWN);
         Press(SDLK_HOME);
         Type("Print \"x\": ");
       },
       3},
  };
  Create();
  UseRealCompiler();
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    const std::string source = WriteFile("sums" + std::to_string(++n) + ".vexa",
                                         "' Sums\nDim total As Integer = 40\nPrint \"Sum:\"; Totl + 2\n");
    ASSERT_TRUE(vx::OpenDocument(window, vx::U16(source)));
    Pump();
    ASSERT_FALSE(F5AndWait());
    VX_WIDGET* results = window.OutputPane->ResultsList;
    ASSERT_EQ(vxListTree_GetCount(results), 2);
    vx::EditBuffer* b = vx::GetActiveBuffer(window);
    ASSERT_NE(b, nullptr);
    CodeView* view = &b->View;
    c.edit();
    const auto expectTheName = [&](const char* way) {
      SCOPED_TRACE(way);
      EXPECT_EQ(CodeView_GetCaretLine(view), c.line);
      EXPECT_EQ(vx::U8(CodeView_GetSelectedText(view)), "Totl");
    };
    ClickWidget(results);
    vxListTree_SetCurSel(results, 1);
    Press(SDLK_RETURN);
    expectTheName("Enter on the row");
    Ctrl(SDLK_HOME);
    Press(SDLK_PAGEDOWN, SDL_KMOD_LALT);
    expectTheName("Alt+PgDn");
    Type("total");
    ASSERT_TRUE(IsBufferModified(*b));
    ASSERT_TRUE(F5AndWait()) << vx::U8(window.Build.BuildLog);
    const std::string shown = TerminalText();
    EXPECT_NE(shown.find("Sum: 42\n"), std::string::npos) << shown;
  }
}

// A compile chosen from the Build menu with the mouse fails on two names;
// each error is gone to by a row of Results (a click and Enter, a double
// click) and by Alt+PgDn and Alt+PgUp, which go round; Alt+Left takes the
// caret back to where it was before the first jump, Alt+Right to the error
// again. Both fixed by typing over what the jump selected, the next compile
// empties the list and takes the squiggles away.
TEST_F(RunAsUsers, EachErrorIsGoneToAndLeftAndTheFixedBuildClearsThem) {
  vx::EditBuffer* b = OpenSourceToBuild("two.vexa", "Dim a As Integer = 1\nPrint b\nPrint a\nPrint c + 1\nPrint a\n");
  ASSERT_NE(b, nullptr);
  CodeView* view = &b->View;
  Ctrl(SDLK_END);
  ASSERT_EQ(CodeView_GetCaretLine(view), 6);
  VX_MENU* menu = OpenMenuWithTheMouse(u"Build");
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(QueueMenuRowClick(menu, vx::kCmdCompile));
  Pump();
  ASSERT_TRUE(PumpUntil([&] { return !vxPopupMenu_IsOpen(menu); }, 3000));
  ASSERT_TRUE(PumpUntil([&] { return !vx::IsBuildRunning(window); }, 60000));
  ASSERT_FALSE(window.Build.LastBuildOK);
  VX_WIDGET* results = window.OutputPane->ResultsList;
  std::vector<std::string> rows;
  for (int64_t i = 0; i < vxListTree_GetCount(results); ++i) rows.push_back(vx::U8(vxListTree_GetItemText(results, i)));
  ASSERT_EQ(rows, (std::vector<std::string>{"two.vexa", "(2,7)  error VXA0743: 'b' is not declared",
                                            "(4,7)  error VXA0743: 'c' is not declared"}));
  const auto expectAt = [&](int64_t line, const char* name, const char* how) {
    SCOPED_TRACE(how);
    EXPECT_EQ(CodeView_GetCaretLine(view), line);
    EXPECT_EQ(vx::U8(CodeView_GetSelectedText(view)), name);
    EXPECT_EQ(vxHost_Focus(Host()), view->Editor) << "the keys are in the code";
  };
  expectAt(2, "b", "the first error, at the build's end");
  EXPECT_EQ(vx::U8(window.StickyStatusMessage), "error VXA0743: 'b' is not declared");
  Press(SDLK_LEFT, SDL_KMOD_LALT);
  EXPECT_EQ(CodeView_GetCaretLine(view), 6) << "Back: where the caret was before the build";
  Press(SDLK_RIGHT, SDL_KMOD_LALT);
  EXPECT_EQ(CodeView_GetCaretLine(view), 2) << "Forward: the error again";

  ClickRow(results, 2);
  Press(SDLK_RETURN);
  expectAt(4, "c", "Enter on the second error's row");
  ClickRow(results, 1, 1);
  ClickRow(results, 1, 2);
  expectAt(2, "b", "a double click on the first error's row");
  Press(SDLK_PAGEDOWN, SDL_KMOD_LALT);
  expectAt(4, "c", "Alt+PgDn");
  Press(SDLK_PAGEDOWN, SDL_KMOD_LALT);
  expectAt(2, "b", "Alt+PgDn past the last error");
  Press(SDLK_PAGEUP, SDL_KMOD_LALT);
  expectAt(4, "c", "Alt+PgUp before the first error");
  Press(SDLK_LEFT, SDL_KMOD_LALT);
  EXPECT_EQ(CodeView_GetCaretLine(view), 2) << "Back: the error gone to before";

  // The steps go on from the error gone to last, wherever Back left the caret.
  Press(SDLK_PAGEUP, SDL_KMOD_LALT);
  expectAt(2, "b", "Alt+PgUp to fix it");
  Type("a");
  Press(SDLK_PAGEDOWN, SDL_KMOD_LALT);
  expectAt(4, "c", "Alt+PgDn to fix it");
  Type("a");
  ASSERT_EQ(vx::U8(CodeView_GetText(view)), "Dim a As Integer = 1\nPrint a\nPrint a\nPrint a + 1\nPrint a\n");
  Ctrl(SDLK_F5);
  ASSERT_TRUE(PumpUntil([&] { return !vx::IsBuildRunning(window); }, 60000));
  EXPECT_TRUE(window.Build.LastBuildOK) << vx::U8(window.Build.BuildLog);
  EXPECT_EQ(vx::U8(window.StickyStatusMessage).rfind("Build OK  0 errors, 0 warnings [two (", 0), 0u)
      << vx::U8(window.StickyStatusMessage);
  EXPECT_EQ(vxListTree_GetCount(results), 0);
  for (int64_t line = 0; line < CodeView_GetLineCount(view); ++line)
    EXPECT_EQ(CodeView_DiagnosticAt(view, CodeView_GetLineStartPosition(view, line) + 6), 0) << "line " << line + 1;
  Press(SDLK_PAGEDOWN, SDL_KMOD_LALT);
  EXPECT_EQ(vx::U8(window.StickyStatusMessage), "no diagnostics");
}

// An error whose line was deleted after the build is still gone to, by
// Alt+PgDn and by Enter on its row, but to its old place with nothing
// selected: the name that moved up into that place is not the error's, and
// typing would have replaced it. The other error keeps its name selected.
TEST_F(RunAsUsers, AnErrorWhoseLineWasDeletedSelectsNothingAtItsOldPlace) {
  vx::EditBuffer* b = OpenSourceToBuild("gone.vexa", "Dim a As Integer = 1\nPrint b\nPrint a\nPrint c + 1\nPrint a\n");
  ASSERT_NE(b, nullptr);
  ASSERT_FALSE(F5AndWait());
  CodeView* view = &b->View;
  ASSERT_EQ(CodeView_GetCaretLine(view), 2);
  Press(SDLK_HOME);
  Press(SDLK_DOWN, SDL_KMOD_LSHIFT);
  Press(SDLK_DELETE);
  ASSERT_EQ(vx::U8(CodeView_GetText(view)), "Dim a As Integer = 1\nPrint a\nPrint c + 1\nPrint a\n");
  const auto expectAt = [&](int64_t line, int64_t column, const char* selected, const char* how) {
    SCOPED_TRACE(how);
    EXPECT_EQ(CodeView_GetCaretLine(view), line);
    EXPECT_EQ(CodeView_GetCaretColumn(view), column);
    EXPECT_EQ(vx::U8(CodeView_GetSelectedText(view)), selected);
  };
  Press(SDLK_PAGEDOWN, SDL_KMOD_LALT);
  expectAt(3, 8, "c", "Alt+PgDn: the error that stays, on its name");
  Press(SDLK_PAGEDOWN, SDL_KMOD_LALT);
  expectAt(2, 7, "", "Alt+PgDn: the error whose line is gone");
  EXPECT_EQ(vx::U8(window.StickyStatusMessage), "error VXA0743: 'b' is not declared");
  VX_WIDGET* results = window.OutputPane->ResultsList;
  ClickRow(results, 1);
  Press(SDLK_RETURN);
  expectAt(2, 7, "", "Enter on its row");
  Type("x");
  EXPECT_EQ(vx::U8(CodeView_GetText(view)), "Dim a As Integer = 1\nPrint xa\nPrint c + 1\nPrint a\n");
}

// The configuration picked on the status bar is the one the next F5 builds
// with: the Debug build checks array bounds and stops the program at the
// bad index; the Release build has no such checks and the program runs on.
// The project's first target is what is built and run, not the second.
TEST_F(RunAsUsers, F5BuildsWithTheConfigurationJustPicked) {
  WriteFile("Two/first.vexa", "Dim a(3) As Integer\nDim i As Integer = 7\na(i) = 5\nPrint \"first done\"\n");
  WriteFile("Two/second.vexa", "Print \"second\"\n");
  const std::string project = WriteFile(
      "Two/project.toml",
      "[package]\nname = 'Two'\n\n[target.first]\nmain = 'first.vexa'\n\n[target.second]\nmain = 'second.vexa'\n");
  Create();
  UseRealCompiler();
  ASSERT_TRUE(vx::OpenProject(window, project));
  Pump();
  ASSERT_EQ(vx::GetStatusText(window, vx::kCellBuild), u"Debug");
  ASSERT_TRUE(F5AndWait()) << vx::U8(window.Build.BuildLog);
  EXPECT_EQ(vx::U8(window.Build.LastProgram), Root() + "/Two/out/first");
  std::string shown = TerminalText();
  EXPECT_NE(shown.find("out of bounds"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("first done"), std::string::npos) << shown;

  ASSERT_NO_FATAL_FAILURE(PickNextConfiguration());
  ASSERT_EQ(vx::GetStatusText(window, vx::kCellBuild), u"Release");
  ASSERT_TRUE(F5AndWait()) << vx::U8(window.Build.BuildLog);
  shown = TerminalText();
  EXPECT_EQ(shown.rfind("first done\n", 0), 0u) << shown;
  EXPECT_EQ(shown.find("second"), std::string::npos) << shown;
}

// Each configuration's Paths and Defines, as that dialog hands them to the
// build dialog, reach the project's program when F5 builds with it: string
// defines with blanks, a comma and "=", an include folder with a blank and
// letters beyond ASCII. The configuration picked stays with the project
// when it is closed and opened again.
TEST_F(RunAsUsers, EachConfigurationsDefinesAndFoldersReachTheProjectsProgram) {
  const std::string folder = Root() + "/Zwei Ziele \xC3\xBC";
  const std::string inc = folder + "/my incs/\xC3\xBCn\xC3\xAF";
  WriteFile("Zwei Ziele \xC3\xBC/my incs/\xC3\xBCn\xC3\xAF/greet.bi", "Const FOLDER = \"the folder's\"\n");
  WriteFile("Zwei Ziele \xC3\xBC/app.vexa", "#Include \"greet.bi\"\nPrint MODE\nPrint EQ\nPrint FOLDER\n");
  WriteFile("Zwei Ziele \xC3\xBC/tool.vexa", "Print \"the tool\"\n");
  const std::string project = WriteFile("Zwei Ziele \xC3\xBC/project.toml",
                                        "[package]\nname = 'Zwei'\n\n[target.app]\nmain = 'app.vexa'\n\n"
                                        "[target.tool]\nmain = 'tool.vexa'\n");
  auto options = [&](bool debug, const std::u16string& mode) {
    vx::BuildSwitches s;
    s.debugInfo = debug;
    s.optimisation = debug ? u"" : u"2";
    s.includePaths = {vx::U16(inc)};
    s.defines = {{u"MODE", mode}, {u"EQ", u"\"a=b\""}};
    return vx::FormatBuildSwitches(s);
  };
  Create();
  UseRealCompiler();
  window.Config.Settings.builds = {{u"Debug", options(true, u"\"debug build\""), true},
                                   {u"Release", options(false, u"\"release, fast\""), false}};
  ASSERT_TRUE(vx::OpenProject(window, project));
  Pump();
  ASSERT_TRUE(F5AndWait()) << vx::U8(window.Build.BuildLog);
  EXPECT_EQ(TerminalText().rfind("debug build\na=b\nthe folder's\n", 0), 0u) << ReadFile(terminalOut);
  EXPECT_EQ(vx::U8(window.StickyStatusMessage).rfind("Build OK  0 errors, 0 warnings [app (", 0), 0u)
      << vx::U8(window.StickyStatusMessage);

  ASSERT_NO_FATAL_FAILURE(PickNextConfiguration());
  ASSERT_EQ(vx::GetStatusText(window, vx::kCellBuild), u"Release");
  ASSERT_TRUE(F5AndWait()) << vx::U8(window.Build.BuildLog);
  EXPECT_EQ(TerminalText().rfind("release, fast\na=b\nthe folder's\n", 0), 0u) << ReadFile(terminalOut);

  ASSERT_TRUE(vx::CloseProject(window));
  ASSERT_TRUE(vx::OpenProject(window, project));
  Pump();
  EXPECT_EQ(vx::GetStatusText(window, vx::kCellBuild), u"Release");
  ASSERT_TRUE(F5AndWait()) << vx::U8(window.Build.BuildLog);
  EXPECT_EQ(TerminalText().rfind("release, fast\n", 0), 0u) << ReadFile(terminalOut);
}

// Without a project, the settings' include folders and defines (the
// Settings dialog's Paths and Defines) reach the file's build whole: a
// folder with a blank and accented letters, string defines with blanks, a
// comma, "=" and a double quote inside.
TEST_F(RunAsUsers, TheSettingsFoldersAndDefinesReachASingleFilesBuild) {
  const std::string inc = Root() + "/Eigene Dateien \xC3\xA9/inc";
  WriteFile("Eigene Dateien \xC3\xA9/inc/word.bi", "Const WORD = \"from the folder\"\n");
  ASSERT_NE(OpenSourceToBuild("solo/solo.vexa", "#Include \"word.bi\"\nPrint WORD\nPrint MSG\nPrint EQ\n"), nullptr);
  window.Config.Settings.includes = {vx::U16(inc)};
  window.Config.Settings.defines = {{u"MSG", u"\"hello, \"\"you\"\"\""}, {u"EQ", u"\"a=b\""}};
  ASSERT_TRUE(F5AndWait()) << vx::U8(window.Build.BuildLog);
  EXPECT_EQ(TerminalText().rfind("from the folder\nhello, \"you\"\na=b\n", 0), 0u) << ReadFile(terminalOut);
}

// A project of two programs, one of which imports a module of the project:
// F5 builds and runs the first target and the summary names it; an edit of
// the module typed in its tab is in the next run. The project file edited
// elsewhere to put the other target first, then to rename it, makes that
// one the program F5 builds and runs, also after the project is opened
// again; with its targets gone, F5 says so and starts nothing.
TEST_F(RunAsUsers, TheFirstTargetAsTheProjectFileNowHasItIsBuiltAndRun) {
  const std::string folder = Root() + "/Drei Ziele";
  WriteFile("Drei Ziele/mathmod/mathmod.vexa",
            "#Module \"mathmod\"\nPublic Function Twice(ByVal n As Integer) As Integer\n  Return n * 2\nEnd Function\n");
  WriteFile("Drei Ziele/app.vexa", "#Import \"./mathmod\"\nPrint \"app\"; mathmod.Twice(21)\n");
  WriteFile("Drei Ziele/tool.vexa", "Print \"the tool\"\n");
  const std::string head = "[package]\nname = 'Drei'\n\n";
  const std::string app = "[target.app]\nmain = 'app.vexa'\n\n", tool = "[target.tool]\nmain = 'tool.vexa'\n\n";
  const std::string project = WriteFile("Drei Ziele/project.toml", head + app + tool);
  Create();
  UseRealCompiler();
  ASSERT_TRUE(vx::OpenProject(window, project));
  Pump();
  auto builtAndRan = [&](const std::string& name, const std::string& printed) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(F5AndWait()) << vx::U8(window.StickyStatusMessage) << "\n" << vx::U8(window.Build.BuildLog);
    EXPECT_EQ(vx::U8(window.Build.LastProgram), folder + "/out/" + name);
    EXPECT_EQ(vx::U8(window.StickyStatusMessage).rfind("Build OK  0 errors, 0 warnings [" + name + " (", 0), 0u)
        << vx::U8(window.StickyStatusMessage);
    EXPECT_EQ(TerminalText().rfind(printed, 0), 0u) << ReadFile(terminalOut);
  };
  builtAndRan("app", "app 42\n");

  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(folder + "/mathmod/mathmod.vexa")));
  Pump();
  Ctrl(SDLK_HOME);
  Press(SDLK_DOWN);
  Press(SDLK_DOWN);
  Press(SDLK_END);
  Press(SDLK_BACKSPACE);
  Type("3");
  builtAndRan("app", "app 63\n");
  EXPECT_NE(ReadFile(folder + "/mathmod/mathmod.vexa").find("Return n * 3\n"), std::string::npos);

  WriteFile("Drei Ziele/project.toml", head + tool + app);
  builtAndRan("tool", "the tool\n");
  WriteFile("Drei Ziele/project.toml", head + "[target.helper]\nmain = 'tool.vexa'\n\n" + app);
  builtAndRan("helper", "the tool\n");

  ASSERT_TRUE(vx::CloseProject(window));
  ASSERT_TRUE(vx::OpenProject(window, project));
  Pump();
  EXPECT_EQ(window.Build.LastProgram, u"");
  builtAndRan("helper", "the tool\n");

  WriteFile("Drei Ziele/project.toml", head);
  Press(SDLK_F5);
  EXPECT_FALSE(vx::IsBuildRunning(window));
  EXPECT_EQ(vx::U8(window.StickyStatusMessage), "project.toml has no [target.*] to build");
}

// Arguments typed into the strip (Ctrl+Shift+F5, Enter) reach the program
// each as one, by the quoting rules of a command line: blanks inside double
// quotes, a double quote after a backslash, an apostrophe as it is.
TEST_F(RunAsUsers, ArgumentsWithBlanksAndQuotesReachTheProgramWhole) {
  ASSERT_NE(OpenSourceToBuild("args.vexa", "For i As Integer = 1 To 4\n  Print \"[\"; Command(i); \"]\"\nNext\n"), nullptr);
  Press(SDLK_F5, SDL_Keymod(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT));
  Press(SDLK_A, SDL_KMOD_LCTRL);
  Type(R"("two words" say\"hi\" it's "a \"q\" b")");
  Press(SDLK_RETURN);
  ASSERT_EQ(vx::U8(window.Config.Settings.command_line), R"("two words" say\"hi\" it's "a \"q\" b")");
  ASSERT_TRUE(F5AndWait()) << vx::U8(window.Build.BuildLog);
  EXPECT_EQ(TerminalText().rfind("[two words]\n[say\"hi\"]\n[it's]\n[a \"q\" b]\n", 0), 0u) << ReadFile(terminalOut);
}

}  // namespace mainwin_build_run_test
}  // namespace mwtest

namespace mwtest {
namespace mainwin_build_run_test {

// Ends a program's process group should the window stop answering, so that
// a test fails on its own bounded waits instead of hanging with it.
class ProgramWatchdog {
 public:
  ProgramWatchdog(int group, int seconds)
      : group_(group), thread_([this, seconds] {
          std::unique_lock lock(mutex_);
          if (!ended_.wait_for(lock, std::chrono::seconds(seconds), [this] { return done_; }) && group_ > 0)
            kill(-group_, SIGKILL);
        }) {}
  ~ProgramWatchdog() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    ended_.notify_all();
    thread_.join();
  }

 private:
  int group_;
  std::mutex mutex_;
  std::condition_variable ended_;
  bool done_ = false;
  std::thread thread_;
};

// The number that the Log's last whole line ends with (-1 when none).
long LastNumberInLog(const std::u16string& log) {
  const std::string text = vx::U8(log);
  const size_t end = text.rfind('\n');
  if (end == std::string::npos || end == 0) return -1;
  const size_t start = text.rfind('\n', end - 1);
  const std::string line = text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1));
  const size_t digits = line.find_last_not_of("0123456789");
  return digits + 1 < line.size() ? std::atol(line.c_str() + digits + 1) : -1;
}

// A shell script started as a GUI program by the window itself, its output
// into the Log; the watchdog ends it should the window stop answering.
class LogOfAProgram : public BuildRun {
 protected:
  void RunScript(const std::string& name, const std::string& script) {
    const std::string program = WriteFile(name, "#!/bin/sh\n" + script);
    ASSERT_EQ(chmod(program.c_str(), 0755), 0);
    window.SpawnHook = vx::DefaultSpawn;
    Create();
    window.Build.BuildOptions = u"-g -s gui";
    vx::RunProgram(window, vx::U16(program));
    ASSERT_TRUE(window.Build.BuildProcess && window.Build.BuildProcess->runs.size() == 1u) << vx::U8(window.StatusMessage);
    watchdog = std::make_unique<ProgramWatchdog>(window.Build.BuildProcess->runs[0]->process.Child.group, 120);
  }
  std::unique_ptr<ProgramWatchdog> watchdog;
};

// A GUI program that prints without end, run with F5: its lines keep coming
// into the Log, which keeps the latest of them, and the IDE answers the
// person all the while. A key typed into the source lands there, a menu
// opens with the mouse and closes with Escape, and closing the IDE ends the
// program. Each answer is awaited with a bound far above what it takes.
TEST_F(RunAsUsers, AProgramPrintingWithoutEndLeavesTheIdeAnswering) {
  ASSERT_NO_FATAL_FAILURE(OpenGuiProgram("flood.vexa", "Dim i As Long\nDo\n  Print \"line number\"; i\n  i += 1\nLoop\n"));
  ASSERT_TRUE(F5AndWait()) << vx::U8(window.Build.BuildLog);
  ASSERT_TRUE(window.Build.BuildProcess && window.Build.BuildProcess->runs.size() == 1u) << vx::U8(window.StatusMessage);
  const int group = window.Build.BuildProcess->runs[0]->process.Child.group;
  const int pid = window.Build.BuildProcess->runs[0]->process.Child.pid;
  ASSERT_GT(pid, 0);
  ProgramWatchdog watchdog(group, 120);

  // On past the length the Log keeps: the build's summary at its top is cut away.
  const auto cut = [&] { return vx::U8(window.Build.BuildLog).find("Successful Compile") == std::string::npos; };
  ASSERT_TRUE(PumpUntil(cut, 60000)) << window.Build.BuildLog.size();
  EXPECT_TRUE(window.Panes.OutputShown);
  EXPECT_EQ(window.OutputPane->CurrentTab, vx::kOutputTabLog);
  const long first = LastNumberInLog(vx::GetLogText(window.OutputPane.get()));
  EXPECT_GT(first, 1000);

  // A key typed into the source.
  vx::EditBuffer* b = vx::GetActiveBuffer(window);
  ASSERT_NE(b, nullptr);
  Ctrl(SDLK_END);
  Push(sdltest::TextEvent(WindowId(), SDL_strdup("' typed while it prints")));
  EXPECT_TRUE(PumpUntil([&] { return vx::U8(vx::GetBufferText(*b)).find("' typed while it prints") != std::string::npos; },
                        10000));

  // A menu opened with the mouse, closed with Escape.
  VX_MENU* menu = OpenMenuWithTheMouse(u"File");
  ASSERT_NE(menu, nullptr);
  Press(SDLK_ESCAPE);
  EXPECT_TRUE(PumpUntil([&] { return !vxPopupMenu_IsOpen(menu); }, 10000));

  // The Log goes on showing the latest lines, cut many times over, and the
  // last of them at its bottom.
  EXPECT_TRUE(PumpUntil([&] { return LastNumberInLog(vx::GetLogText(window.OutputPane.get())) > first + 50000; }, 60000));
  EXPECT_EQ(vx::GetLogText(window.OutputPane.get()), window.Build.BuildLog);
  EXPECT_LE(window.Build.BuildLog.size(), 256u * 1024u);
  int32_t total = 0, page = 0, top = 0;
  vxTextBox_GetScrollState(window.OutputPane->LogBox, &total, &page, &top);
  EXPECT_GT(page, 0);
  EXPECT_EQ(top, total - page);
  EXPECT_EQ(vx::U8(window.Build.BuildLog).find("ended (exit code"), std::string::npos) << "it still runs";
  Shot("log_of_a_program_printing_without_end");

  // Closing the IDE ends the program.
  Destroy();
  EXPECT_NE(kill(pid, 0), 0) << "closing the window ended it, and it was reaped";
}

// The memory the IDE holds, in kilobytes.
long ResidentKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

// A GUI program run with F5 while the output pane floats shows its output
// in the floating window's Log; docked again with the window's own Dock
// button, the pane's Log holds it still, and a second run with Shift+F5
// goes on under it there.
TEST_F(RunAsUsers, RunsOneAfterAnotherPrintIntoTheLogFloatingThenDocked) {
  ASSERT_NO_FATAL_FAILURE(OpenGuiProgram("twice.vexa", "Print \"hello from twice\"\nEnd 5\n"));
  Ctrl(SDLK_F9);
  ASSERT_TRUE(window.Panes.OutputShown);
  ClickWidget(window.OutputPane->Toolbar);  // Float
  Pump();
  ASSERT_NE(window.Panes.OutputFloatWindow, nullptr);
  VX_HOST* floating = vxForm_Host(window.Panes.OutputFloatWindow);
  ASSERT_EQ(window.OutputPane->Node->host, floating);

  const std::string once = "\nhello from twice\ntwice ended (exit code 5)\n";
  const auto log = [&] { return vx::U8(vx::GetLogText(window.OutputPane.get())); };
  ASSERT_TRUE(F5AndWait()) << vx::U8(window.Build.BuildLog);
  ASSERT_TRUE(PumpUntil([&] { return log().find(once) != std::string::npos; }, 20000)) << log();
  EXPECT_EQ(window.OutputPane->CurrentTab, vx::kOutputTabLog);
  EXPECT_EQ(window.OutputPane->Node->host, floating) << "the output showed where the pane is";
  Shot("twice_floating");

  // The Dock button, clicked in the floating window.
  VXRECT r{};
  vxWidget_WindowRect(window.OutputPane->Toolbar, &r);
  const float x = (r.left + r.right) / 2.0f, y = (r.top + r.bottom) / 2.0f;
  Push(sdltest::MotionEvent(floating->windowId, x, y));
  for (bool down : {true, false}) Push(sdltest::ButtonEvent(floating->windowId, down, SDL_BUTTON_LEFT, x, y));
  Pump();
  ASSERT_EQ(window.Panes.OutputFloatWindow, nullptr);
  EXPECT_EQ(window.OutputPane->Node->host, Host());
  const std::string first = log();
  EXPECT_NE(first.find(once), std::string::npos) << first;

  Press(SDLK_F5, SDL_KMOD_LSHIFT);  // Run, without a build
  EXPECT_TRUE(PumpUntil([&] { return log() == first + once.substr(1); }, 20000)) << "the second run under the first:\n"
                                                                               << log();
  EXPECT_EQ(log(), vx::U8(window.Build.BuildLog));
  EXPECT_TRUE(window.OutputPane->Node->visible);
  EXPECT_EQ(window.OutputPane->CurrentTab, vx::kOutputTabLog);
  Shot("twice_docked");
}

// A GUI program printing lines of a megabyte each without pause: the Log
// keeps its latest text, and what waits to be shown is held back in the
// program (its pipe full) rather than in the IDE, which stays small. Half a
// gigabyte of waiting lines piled up here before.
TEST_F(RunAsUsers, AProgramPrintingLongLinesWithoutEndKeepsTheIdeSmall) {
  ASSERT_NO_FATAL_FAILURE(OpenGuiProgram("wide.vexa",
                                         "Dim s As String = \"x\"\nDim i As Long\nFor i = 1 To 20\n  s = s & s\nNext\n"
                                         "i = 0\nDo\n  i += 1\n  Print s; i\nLoop\n"));
  const long before = ResidentKb();
  ASSERT_TRUE(F5AndWait()) << vx::U8(window.Build.BuildLog);
  ASSERT_TRUE(window.Build.BuildProcess && window.Build.BuildProcess->runs.size() == 1u) << vx::U8(window.StatusMessage);
  const int pid = window.Build.BuildProcess->runs[0]->process.Child.pid;
  ProgramWatchdog watchdog(window.Build.BuildProcess->runs[0]->process.Child.group, 120);

  // Three of its lines have come whole through the Log: the program has
  // printed far more than that by now, as fast as it was let.
  const auto last = [&] { return LastNumberInLog(vx::GetLogText(window.OutputPane.get())); };
  ASSERT_TRUE(PumpUntil([&] { return last() >= 3; }, 90000)) << window.Build.BuildLog.size();
  const std::u16string log = vx::GetLogText(window.OutputPane.get());
  EXPECT_LE(log.size(), 256u * 1024u);
  // Its last whole line there: x's up to the line's number (after the
  // blank that a positive number may print with).
  std::string line = vx::U8(log);
  line.erase(line.rfind('\n'));
  line.erase(line.find_last_not_of("0123456789") + 1);
  if (line.back() == ' ') line.pop_back();
  line.erase(0, line.rfind('\n') + 1);
  EXPECT_GT(line.size(), 1000u);
  EXPECT_EQ(line.find_first_not_of('x'), std::string::npos) << line.substr(0, 200);
  EXPECT_LT(ResidentKb() - before, 150 * 1024) << "kilobytes taken since the build";
  EXPECT_EQ(vx::U8(log).find("ended (exit code"), std::string::npos) << "it still runs";

  Destroy();
  EXPECT_NE(kill(pid, 0), 0) << "closing the window ended it";
}

// Lines selected in the Log while a program goes on printing into it stay
// selected and in view, and Ctrl+C copies them; Ctrl+End goes back to the
// end, which the Log then follows again.
TEST_F(LogOfAProgram, LinesSelectedInTheLogWhileAProgramPrintsAreCopied) {
  ASSERT_NO_FATAL_FAILURE(RunScript("ticker", "i=0\nwhile :; do\n  echo \"tick $i\"; i=$((i+1)); sleep 0.02\ndone\n"));
  VX_WIDGET* logBox = window.OutputPane->LogBox;
  const auto last = [&] { return LastNumberInLog(vx::GetLogText(window.OutputPane.get())); };
  ASSERT_TRUE(PumpUntil([&] { return last() >= 20; }, 30000));

  // A click in the Log, two lines taken up with Shift+Up.
  ClickWidget(logBox);
  ASSERT_TRUE(vxTextBox_HasFocus(logBox));
  Press(SDLK_END);
  Press(SDLK_UP, SDL_KMOD_LSHIFT);
  Press(SDLK_UP, SDL_KMOD_LSHIFT);
  const auto selection = [&] {
    int32_t a = 0, b = 0;
    vxTextBox_GetSel(logBox, &a, &b);
    return vx::U8(vx::GetLogText(window.OutputPane.get())).substr(static_cast<size_t>(a), static_cast<size_t>(b - a));
  };
  const std::string selected = selection();
  ASSERT_NE(selected.find("tick "), std::string::npos) << selected;
  const int32_t top = vxTextBox_GetTopLine(logBox);
  const long then = last();
  ASSERT_TRUE(PumpUntil([&] { return last() >= then + 5; }, 30000));
  EXPECT_EQ(selection(), selected) << "the selection stays on its lines";
  EXPECT_EQ(vxTextBox_GetTopLine(logBox), top) << "the view stays where it was";
  vxClipboard_SetText(u"");
  Ctrl(SDLK_C);
  EXPECT_EQ(vx::U8(vxClipboard_GetText()), selected);

  // Back at the end, the Log follows it again.
  Ctrl(SDLK_END);
  const long back = last();
  ASSERT_TRUE(PumpUntil([&] { return last() >= back + 5; }, 30000));
  EXPECT_EQ(vxTextBox_GetCaretPos(logBox), vxTextBox_GetTextLength(logBox));
  int32_t total = 0, page = 0, shown = 0;
  vxTextBox_GetScrollState(logBox, &total, &page, &shown);
  EXPECT_EQ(shown, std::max(0, total - page));
  Shot("log_selection_while_a_program_prints");
}

// What a program prints without a line end, a prompt, shows in the Log
// while the program waits, and its answer goes on on the same line; a line
// longer than the reader holds at once comes as the one line it is.
TEST_F(LogOfAProgram, APromptWithoutItsLineEndShowsInTheLogWhileTheProgramWaits) {
  ASSERT_NO_FATAL_FAILURE(RunScript("asks", "printf 'Your name? '\nwhile [ ! -e '" + Root() +
                                                "/go' ]; do sleep 0.02; done\necho Ann\n"
                                                "head -c 150000 /dev/zero | tr '\\0' x\necho\necho done\n"));
  const auto log = [&] { return vx::U8(vx::GetLogText(window.OutputPane.get())); };
  EXPECT_TRUE(PumpUntil([&] { return log() == "Your name? "; }, 10000)) << log();
  EXPECT_TRUE(window.Panes.OutputShown);
  WriteFile("go", "");
  ASSERT_TRUE(PumpUntil([&] { return log().find("ended (exit code 0)") != std::string::npos; }, 30000)) << log().size();
  EXPECT_EQ(log(), "Your name? Ann\n" + std::string(150000, 'x') + "\ndone\nasks ended (exit code 0)\n");
}

// A debugger stop and a frame gone to from the Call Stack are jumps like
// any other: Alt+Left goes back to where the user was before, Alt+Right
// forward again. Neither was recorded, so Back did nothing after them.
TEST_F(RealBuild, BackReturnsFromADebuggerStopAndFromAFrameGoneTo) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  vx::EditBuffer* b = OpenSourceToBuild("back.vexa",
                                        "Function Twice(ByVal V As Integer) As Integer\n"
                                        "    Dim r As Integer = V * 2\n"
                                        "    Return r\n"
                                        "End Function\n"
                                        "Dim Count As Integer = 1\n"
                                        "Count = Twice(Count + 1)\n"
                                        "Print Count\n"
                                        "End Count\n");
  ASSERT_NE(b, nullptr);
  vxHost_SetFocus(Host(), CodeView_GetEditor(&b->View));
  Press(SDLK_DOWN);
  Press(SDLK_F9);  // on Dim r
  ASSERT_EQ(CodeView_GetBreakpointLines(&b->View), std::vector<int32_t>{1});
  Press(SDLK_END, SDL_KMOD_CTRL);
  ASSERT_EQ(CodeView_GetCaretLine(&b->View), 9) << "the empty line after the last";
  ASSERT_TRUE(DebugOn());
  ASSERT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped - breakpoint  back.vexa:2  in Twice");
  ASSERT_EQ(CodeView_GetCaretLine(&b->View), 2);
  vxHost_SetFocus(Host(), CodeView_GetEditor(&b->View));
  Press(SDLK_LEFT, SDL_KMOD_ALT);
  EXPECT_EQ(CodeView_GetCaretLine(&b->View), 9) << "Back: where the caret was before the stop";
  Press(SDLK_RIGHT, SDL_KMOD_ALT);
  EXPECT_EQ(CodeView_GetCaretLine(&b->View), 2) << "Forward: the stop's line again";

  vx::DebugPanel* panel = &window.OutputPane->Debug;
  VX_WIDGET* stack = panel->Lists[vx::kDebugListStack];
  ASSERT_GE(vxListTree_GetCount(stack), 2);
  ASSERT_EQ(vx::U8(vxListTree_GetItemText(stack, 1)), "main");
  vxHost_SetFocus(Host(), vxListTree_GetRowsWidget(stack));
  Press(SDLK_DOWN);
  EXPECT_EQ(panel->CurrentFrame, 1);
  Press(SDLK_RETURN);
  EXPECT_EQ(CodeView_GetCaretLine(&b->View), 6) << "main's line, where Twice was called";
  ASSERT_EQ(vxHost_Focus(Host()), CodeView_GetEditor(&b->View));
  Press(SDLK_LEFT, SDL_KMOD_ALT);
  EXPECT_EQ(CodeView_GetCaretLine(&b->View), 2) << "Back: Twice's line, where the stack was gone into";
  ContinueToTheEnd("Debug target ended (exit code 4)");
  EXPECT_TRUE(PumpUntil([&] { return !ReadFile(terminalOut).empty(); }, 10000));
}

// The debugger panel by the keys alone, from a stop: Next Pane, then Tab to
// the left side's tab strip, whose arrows show the Watch list; Ins there
// opens a new watch to type, which names the variable whatever its case;
// Right expands a record in Locals; the Breakpoints list is reached the
// same way and Del takes the breakpoint away. The tab strips took no keys,
// so the Watch and Breakpoints lists and Add Watch were the mouse's only.
TEST_F(RealBuild, ThePanelsTabsAndAddWatchAreReachedByTheKeys) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  vx::EditBuffer* b = OpenWithBreakpoints(WriteFile("panelkeys.vexa",
                                                    "Type Point\n"
                                                    "    X As Integer\n"
                                                    "    Y As Integer\n"
                                                    "End Type\n"
                                                    "Dim count As Integer = 3\n"
                                                    "Dim pt As Point\n"
                                                    "pt.X = 7\n"
                                                    "count = count + pt.X\n"
                                                    "End count\n"),
                                          {7});
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(DebugOn());
  ASSERT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped - breakpoint  panelkeys.vexa:8  in main");
  vx::DebugPanel* panel = &window.OutputPane->Debug;
  auto rows = [&](int32_t list) { return vxListTree_GetRowsWidget(panel->Lists[list]); };
  vxHost_SetFocus(Host(), CodeView_GetEditor(&b->View));
  Press(SDLK_GRAVE, SDL_KMOD_CTRL);  // Next Pane
  ASSERT_EQ(vxHost_Focus(Host()), rows(vx::kDebugListLocals));
  Press(SDLK_TAB);
  ASSERT_EQ(vxHost_Focus(Host()), panel->LeftTabs) << "Tab: from the list to its tab strip";
  Press(SDLK_RIGHT);
  EXPECT_EQ(panel->LeftTab, vx::kDebugListGlobals);
  Press(SDLK_RIGHT);
  ASSERT_EQ(panel->LeftTab, vx::kDebugListWatch);
  Shot("debug_watch_tab_by_keys");
  Press(SDLK_TAB, SDL_KMOD_SHIFT);
  ASSERT_EQ(vxHost_Focus(Host()), rows(vx::kDebugListWatch)) << "Shift+Tab: back into the list shown";

  VX_WIDGET* watch = panel->Lists[vx::kDebugListWatch];
  Press(SDLK_INSERT);
  ASSERT_TRUE(vxListTree_IsEditing(watch)) << "Ins: a new watch to type";
  Type("COUNT");
  Press(SDLK_RETURN);
  ASSERT_EQ(panel->Watches, std::vector<std::u16string>{u"COUNT"});
  ASSERT_EQ(vxListTree_GetCount(watch), 1);
  EXPECT_EQ(vx::U8(vxListTree_GetCellText(watch, 0, 1)), "3") << "COUNT is count";

  Press(SDLK_TAB);
  Press(SDLK_LEFT);
  Press(SDLK_LEFT);
  ASSERT_EQ(panel->LeftTab, vx::kDebugListLocals);
  Press(SDLK_TAB, SDL_KMOD_SHIFT);
  VX_WIDGET* locals = panel->Lists[vx::kDebugListLocals];
  ASSERT_EQ(vxHost_Focus(Host()), rows(vx::kDebugListLocals));
  Press(SDLK_HOME);
  for (int i = 0; i < 5 && vx::U8(vxListTree_GetItemText(locals, vxListTree_GetCurSel(locals))) != "pt"; ++i)
    Press(SDLK_DOWN);
  const int64_t pt = vxListTree_GetCurSel(locals);
  ASSERT_EQ(vx::U8(vxListTree_GetItemText(locals, pt)), "pt");
  Press(SDLK_RIGHT);
  ASSERT_GT(vxListTree_GetCount(locals), pt + 2) << "Right: the record's fields";
  EXPECT_EQ(vx::U8(vxListTree_GetItemText(locals, pt + 1)) + "=" + vx::U8(vxListTree_GetCellText(locals, pt + 1, 1)),
            "X=7");
  EXPECT_EQ(vx::U8(vxListTree_GetItemText(locals, pt + 2)) + "=" + vx::U8(vxListTree_GetCellText(locals, pt + 2, 1)),
            "Y=0");

  Press(SDLK_TAB);
  Press(SDLK_TAB);
  ASSERT_EQ(vxHost_Focus(Host()), rows(vx::kDebugListStack)) << "Tab: on to the right side";
  Press(SDLK_TAB);
  ASSERT_EQ(vxHost_Focus(Host()), panel->RightTabs);
  Press(SDLK_RIGHT);
  ASSERT_EQ(panel->RightTab, vx::kDebugListBreakpoints);
  Press(SDLK_TAB, SDL_KMOD_SHIFT);
  ASSERT_EQ(vxHost_Focus(Host()), rows(vx::kDebugListBreakpoints));
  VX_WIDGET* breakpoints = panel->Lists[vx::kDebugListBreakpoints];
  ASSERT_EQ(vxListTree_GetCount(breakpoints), 1);
  Press(SDLK_HOME);
  Press(SDLK_DELETE);
  EXPECT_TRUE(CodeView_GetBreakpointLines(&b->View).empty());
  EXPECT_EQ(vxListTree_GetCount(breakpoints), 0);

  Press(SDLK_F10);
  ASSERT_TRUE(PumpUntil([&] { return window.Debug.DebugStopped || !window.Debug.DebugActive; }, 20000));
  EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped  panelkeys.vexa:9  in main");
  EXPECT_EQ(vx::U8(vxListTree_GetCellText(watch, 0, 1)), "10") << "the watch follows the step";
  ContinueToTheEnd("Debug target ended (exit code 10)");
  EXPECT_TRUE(PumpUntil([&] { return !ReadFile(terminalOut).empty(); }, 10000));
}

// F9 on a later line of a statement continued with "_" sets the
// breakpoint on the statement's first line, where its code starts: the
// debugger once moved it on to the next statement, so the program ran the
// marked statement and stopped only after it. F9 there again takes it away.
TEST_F(RealBuild, F9OnAContinuedLineStopsBeforeItsStatement) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  vx::EditBuffer* b = OpenSourceToBuild("cont.vexa",
                                        "Dim n As Integer = 1\n"
                                        "n = n + _\n"
                                        "    2\n"
                                        "If n > 2 And _\n"
                                        "   n < 9 Then\n"
                                        "    n = n * 5\n"
                                        "End If\n"
                                        "End n\n");
  ASSERT_NE(b, nullptr);
  auto f9At = [&](int64_t line) {
    vxHost_SetFocus(Host(), CodeView_GetEditor(&b->View));
    CodeView_GotoLine(&b->View, line, 0, 0);
    Press(SDLK_END);
    Press(SDLK_F9);
  };
  f9At(2);  // the "2" of n = n + 2
  ASSERT_EQ(CodeView_GetBreakpointLines(&b->View), std::vector<int32_t>{1});
  ASSERT_TRUE(DebugOn());
  EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped - breakpoint  cont.vexa:2  in main");
  EXPECT_EQ(TopRows(vx::kDebugListLocals)["n"], "1") << "before the statement";

  f9At(4);  // the Then line of the If, while the program is stopped
  ASSERT_EQ(CodeView_GetBreakpointLines(&b->View), (std::vector<int32_t>{1, 3}));
  f9At(2);
  ASSERT_EQ(CodeView_GetBreakpointLines(&b->View), std::vector<int32_t>{3}) << "F9 again: gone";
  Press(SDLK_F6);
  ASSERT_TRUE(PumpUntil([&] { return window.Debug.DebugStopped || !window.Debug.DebugActive; }, 20000));
  EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped - breakpoint  cont.vexa:4  in main");
  EXPECT_EQ(TopRows(vx::kDebugListLocals)["n"], "3");
  ContinueToTheEnd("Debug target ended (exit code 15)");
  EXPECT_TRUE(PumpUntil([&] { return !ReadFile(terminalOut).empty(); }, 10000));
}

// A row picked in Locals, and a watch picked in Watch, stay the current
// rows through the steps that refill the lists, so the keys go on from
// them: each step once left no row current. After a watch is typed or
// deleted its row, or the one that takes its place, is current, so Del
// goes on deleting.
TEST_F(RealBuild, TheVariableListsKeepTheirCurrentRowAcrossStepsAndWatchEdits) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  vx::EditBuffer* b = OpenWithBreakpoints(WriteFile("keeprow.vexa",
                                                    "Type Inner\n"
                                                    "    Depth As Integer\n"
                                                    "    Label As String\n"
                                                    "End Type\n"
                                                    "Type Outer\n"
                                                    "    Id As Long\n"
                                                    "    Sub1 As Inner\n"
                                                    "End Type\n"
                                                    "Dim Fixed(1 To 3) As Integer\n"
                                                    "Fixed(2) = 20\n"
                                                    "Dim O As Outer\n"
                                                    "O.Sub1.Depth = 5\n"
                                                    "Dim Count As Integer = 1\n"
                                                    "Count += 1\n"
                                                    "Count += 1\n"
                                                    "Fixed(2) = 21\n"
                                                    "End Count\n"),
                                          {13});
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(DebugOn());
  ASSERT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped - breakpoint  keeprow.vexa:14  in main");
  vx::DebugPanel* panel = &window.OutputPane->Debug;
  VX_WIDGET* locals = panel->Lists[vx::kDebugListLocals];
  VX_WIDGET* watch = panel->Lists[vx::kDebugListWatch];
  auto rows = [&](int32_t list) { return vxListTree_GetRowsWidget(panel->Lists[list]); };
  auto current = [&](VX_WIDGET* list) {
    const int64_t row = vxListTree_GetCurSel(list);
    return row < 0 ? std::string("(none)")
                   : vx::U8(vxListTree_GetItemText(list, row)) + "=" + vx::U8(vxListTree_GetCellText(list, row, 1));
  };
  auto stepOver = [&](const std::string& status) {
    Press(SDLK_F10);
    ASSERT_TRUE(PumpUntil([&] { return window.Debug.DebugStopped || !window.Debug.DebugActive; }, 20000));
    ASSERT_EQ(vx::U8(window.Debug.DebugStatus), status);
  };
  auto backToThePanel = [&](int32_t list) {
    vxHost_SetFocus(Host(), CodeView_GetEditor(&b->View));
    Press(SDLK_GRAVE, SDL_KMOD_CTRL);  // Next Pane
    ASSERT_EQ(vxHost_Focus(Host()), rows(list));
  };

  backToThePanel(vx::kDebugListLocals);
  Press(SDLK_HOME);
  ASSERT_EQ(current(locals), "Fixed=(1 to 3)");
  Press(SDLK_RIGHT);
  Press(SDLK_DOWN);
  Press(SDLK_DOWN);
  ASSERT_EQ(current(locals), "Fixed(2)=20");
  stepOver("Stopped  keeprow.vexa:15  in main");
  EXPECT_EQ(current(locals), "Fixed(2)=20") << "the step kept the row picked";
  stepOver("Stopped  keeprow.vexa:16  in main");
  stepOver("Stopped  keeprow.vexa:17  in main");
  EXPECT_EQ(current(locals), "Fixed(2)=21") << "the row picked shows its new value";
  Shot("debug_locals_row_kept_after_steps");
  backToThePanel(vx::kDebugListLocals);
  Press(SDLK_DOWN);
  EXPECT_EQ(current(locals), "Fixed(3)=0") << "the keys go on from the row kept";

  // Three watches typed, the last one not valid; Del then deletes from the
  // last one typed upwards.
  Press(SDLK_TAB);  // to the tab strip
  Press(SDLK_RIGHT);
  Press(SDLK_RIGHT);
  ASSERT_EQ(panel->LeftTab, vx::kDebugListWatch);
  Press(SDLK_TAB, SDL_KMOD_SHIFT);
  ASSERT_EQ(vxHost_Focus(Host()), rows(vx::kDebugListWatch));
  for (const char* typed : {"COUNT", "o.SUB1.Depth", "Fixed(9)"}) {
    Press(SDLK_INSERT);
    ASSERT_TRUE(vxListTree_IsEditing(watch));
    Type(typed);
    Press(SDLK_RETURN);
    Pump();
    EXPECT_EQ(vx::U8(vxListTree_GetItemText(watch, vxListTree_GetCurSel(watch))), typed) << "the watch typed is current";
  }
  ASSERT_EQ(panel->Watches, (std::vector<std::u16string>{u"COUNT", u"o.SUB1.Depth", u"Fixed(9)"}));
  EXPECT_EQ(current(watch), "Fixed(9)=<not in scope>");
  Press(SDLK_DELETE);
  ASSERT_EQ(panel->Watches, (std::vector<std::u16string>{u"COUNT", u"o.SUB1.Depth"}));
  EXPECT_EQ(current(watch), "o.SUB1.Depth=5") << "the watch before the deleted last one";
  Press(SDLK_UP);
  Press(SDLK_RETURN);  // the first watch typed again
  ASSERT_TRUE(vxListTree_IsEditing(watch));
  Press(SDLK_END);
  Type(" ");
  Press(SDLK_RETURN);
  Pump();
  EXPECT_EQ(current(watch), "COUNT=3") << "the watch edited stays current";
  Press(SDLK_DELETE);
  ASSERT_EQ(panel->Watches, std::vector<std::u16string>{u"o.SUB1.Depth"});
  EXPECT_EQ(current(watch), "o.SUB1.Depth=5") << "the next watch takes the deleted one's place";
  ContinueToTheEnd("Debug target ended (exit code 3)");
  EXPECT_EQ(current(watch), "o.SUB1.Depth=") << "the session's end keeps the watch current, without its value";
}

// F11 into a SUB and a FUNCTION, the call stack followed and the caller's
// frame picked by the keys, Shift+F11 back out: the caller's Locals come
// back with their values (the expansions are those of the stop before,
// the SUB's, so the caller's records come back collapsed), and the value
// the FUNCTION gave is marked as changed.
TEST_F(RealBuild, StepsIntoASubAndAFunctionAndOutFollowTheCallStack) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  OpenWithBreakpoints(WriteFile("nest.vexa",
                                "Type Inner\n"
                                "    Depth As Integer\n"
                                "End Type\n"
                                "Type Outer\n"
                                "    Id As Long\n"
                                "    Sub1 As Inner\n"
                                "End Type\n"
                                "Sub Shout(ByVal Times As Integer)\n"
                                "    Dim K As Integer = Times * 2\n"
                                "    Print K\n"
                                "End Sub\n"
                                "Function Twice(ByVal X As Double) As Double\n"
                                "    Dim R As Double = X * 2\n"
                                "    Return R\n"
                                "End Function\n"
                                "Dim O As Outer\n"
                                "O.Sub1.Depth = 5\n"
                                "Dim Ratio As Double = 1.25\n"
                                "Shout(3)\n"
                                "Ratio = Twice(Ratio)\n"
                                "Print Ratio; O.Sub1.Depth\n"),
                      {18});
  ASSERT_TRUE(DebugOn());
  ASSERT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped - breakpoint  nest.vexa:19  in main");
  vx::DebugPanel* panel = &window.OutputPane->Debug;
  VX_WIDGET* locals = panel->Lists[vx::kDebugListLocals];
  VX_WIDGET* stack = panel->Lists[vx::kDebugListStack];
  // Every row of a list as "name=value", children indented, "+" after a
  // row that can be expanded but is not.
  auto shown = [&](VX_WIDGET* list) {
    std::vector<std::string> rows;
    for (int64_t i = 0; i < vxListTree_GetCount(list); ++i) {
      if (vx::U8(vxListTree_GetItemText(list, i)).empty()) continue;  // a placeholder
      std::string row = std::string(2 * static_cast<size_t>(vxListTree_GetItemLevel(list, i)), ' ') +
                        vx::U8(vxListTree_GetItemText(list, i));
      if (list != stack) row += "=" + vx::U8(vxListTree_GetCellText(list, i, 1));
      else row += ":" + vx::U8(vxListTree_GetCellText(list, i, 1));
      if (vxListTree_HasChildren(list, i) && vxListTree_IsCollapsed(list, i)) row += " +";
      rows.push_back(row);
    }
    return rows;
  };
  auto step = [&](SDL_Keycode key, SDL_Keymod mod, const std::string& status) {
    Press(key, mod);
    ASSERT_TRUE(PumpUntil([&] { return window.Debug.DebugStopped || !window.Debug.DebugActive; }, 20000));
    ASSERT_EQ(vx::U8(window.Debug.DebugStatus), status);
  };
  using Rows = std::vector<std::string>;
  vx::SelectDebugLeftTab(panel, vx::kDebugListLocals);
  vxHost_SetFocus(Host(), vxListTree_GetRowsWidget(locals));
  Press(SDLK_HOME);
  Press(SDLK_RIGHT);  // O
  Press(SDLK_DOWN);
  Press(SDLK_DOWN);
  Press(SDLK_RIGHT);  // O.Sub1
  const Rows caller{"O={...}", "  Id=0", "  Sub1={...}", "    Depth=5", "Ratio=1.25"};
  ASSERT_EQ(shown(locals), caller);

  step(SDLK_F11, SDL_KMOD_NONE, "Stopped  nest.vexa:9  in Shout");
  EXPECT_EQ(shown(stack).at(0), "Shout:9");
  EXPECT_EQ(shown(stack).at(1), "main:19");
  EXPECT_EQ(shown(locals).at(0), "Times=3");
  vxHost_SetFocus(Host(), vxListTree_GetRowsWidget(stack));
  Press(SDLK_DOWN);  // the caller's frame
  EXPECT_EQ(panel->CurrentFrame, 1);
  EXPECT_EQ(shown(locals), (Rows{"O={...} +", "Ratio=1.25"})) << "main's locals, in a frame of their own";
  step(SDLK_F10, SDL_KMOD_NONE, "Stopped  nest.vexa:10  in Shout");
  EXPECT_EQ(panel->CurrentFrame, 0) << "a stop shows its own frame";
  EXPECT_EQ(shown(locals), (Rows{"Times=3", "K=6"}));
  step(SDLK_F11, SDL_KMOD_SHIFT, "Stopped - breakpoint  nest.vexa:19  in main");
  EXPECT_EQ(shown(stack).at(0), "main:19");
  EXPECT_EQ(shown(locals), (Rows{"O={...} +", "Ratio=1.25"})) << "main's locals, collapsed";

  step(SDLK_F10, SDL_KMOD_NONE, "Stopped  nest.vexa:20  in main");
  step(SDLK_F11, SDL_KMOD_NONE, "Stopped  nest.vexa:13  in Twice");
  EXPECT_EQ(shown(stack).at(0), "Twice:13");
  EXPECT_EQ(shown(locals).at(0), "X=1.25");
  step(SDLK_F11, SDL_KMOD_SHIFT, "Stopped  nest.vexa:20  in main");
  step(SDLK_F10, SDL_KMOD_NONE, "Stopped  nest.vexa:21  in main");
  EXPECT_EQ(shown(locals), (Rows{"O={...} +", "Ratio=2.5"}));
  const int64_t ratio = vxListTree_GetCount(locals) - 1;
  ASSERT_EQ(vx::U8(vxListTree_GetItemText(locals, ratio)), "Ratio");
  EXPECT_TRUE(vx::ViewRowOf(panel, vx::kDebugListLocals, ratio)->Changed);
  EXPECT_FALSE(vx::ViewRowOf(panel, vx::kDebugListLocals, 0)->Changed);
  ContinueToTheEnd("Debug target exited normally");
}

}  // namespace mainwin_build_run_test
}  // namespace mwtest

namespace mwtest {
namespace mainwin_build_run_test {

// The lines of a text, without their line ends.
std::vector<std::string> LinesOf(const std::u16string& text) {
  std::vector<std::string> lines;
  for (const std::u16string& line : vx::SplitLines(text)) lines.push_back(vx::U8(line));
  return lines;
}

// The line of a build's Log that holds the compiler's command line (it
// starts with the quoted compiler), or the count of lines when none does.
size_t CommandLineIndex(const std::vector<std::string>& lines) {
  size_t command = 0;
  while (command < lines.size() && lines[command].rfind("\"", 0) != 0) ++command;
  return command;
}

// A program printing "tick N" every 20 ms until it is ended.
constexpr const char* kTicker = "Dim i As Long\nDo\n  Print \"tick\"; i\n  i += 1\n  Sleep 20\nLoop\n";

// The number of a line "tick N", -1 for any other line.
long TickOf(const std::string& line) {
  if (line.rfind("tick ", 0) != 0 || line.size() == 5 || line.find_first_not_of("0123456789", 5) != std::string::npos)
    return -1;
  return std::atol(line.c_str() + 5);
}

// Fails unless lines [from, to) are ticks that count up by one, the first
// of them `first` when that is not -1.
void ExpectCountingTicks(const std::vector<std::string>& lines, size_t from, size_t to, long first, const char* what) {
  SCOPED_TRACE(what);
  ASSERT_LT(from, to) << "no ticks";
  if (first >= 0) {
    EXPECT_EQ(TickOf(lines[from]), first);
  }
  for (size_t i = from; i < to; ++i) {
    ASSERT_GE(TickOf(lines[i]), 0) << "line " << i << ": " << lines[i];
    if (i > from) {
      ASSERT_EQ(TickOf(lines[i]), TickOf(lines[i - 1]) + 1) << "line " << i;
    }
  }
}

// The Log of a GUI program "tick" started again while it ran: the ticks of
// the copy then running up to its end, its end by the kill, the line that
// says why, and the new copy's ticks from 0.
void ExpectTheCopyEndedThenTheNewOne(const std::u16string& log) {
  const std::vector<std::string> lines = LinesOf(log);
  size_t again = lines.size();
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == "tick starts again: the copy still running was ended first") again = i;
  ASSERT_LT(again + 1, lines.size()) << vx::U8(log);
  ASSERT_GE(again, 3u) << vx::U8(log);
  EXPECT_EQ(lines[again - 2].rfind("ended by signal 9", 0), 0u) << lines[again - 2];
  EXPECT_EQ(lines[again - 1], "tick ended (exit code 137)");
  size_t before = again - 2;
  while (before > 0 && TickOf(lines[before - 1]) >= 0) --before;
  ExpectCountingTicks(lines, before, again - 2, -1, "the first copy's lines, up to its end");
  ExpectCountingTicks(lines, again + 1, lines.size(), 0, "the new copy's lines, from its first");
}

// A compile started while a GUI program prints into the Log: the program
// runs on, and what it printed while the compiler ran comes after the
// build's messages, none of its lines among them and none lost.
TEST_F(LogOfAProgram, WhatAProgramPrintsDuringACompileComesAfterTheBuildsMessages) {
  const std::string count = Root() + "/count";
  ASSERT_NO_FATAL_FAILURE(RunScript("ticker", "i=0\nwhile :; do\n  echo \"tick $i\"; echo $i > '" + count + ".part'; mv '" +
                                                  count + ".part' '" + count + "'; i=$((i+1)); sleep 0.02\ndone\n"));
  const int pid = window.Build.BuildProcess->runs[0]->process.Child.pid;
  const std::string source = WriteFile("main.vexa", "print 1\n");
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(source)));
  Pump();
  const auto waits = UseFakeCompilerThatWaits("main");
  const auto log = [&] { return vx::GetLogText(window.OutputPane.get()); };
  ASSERT_TRUE(PumpUntil([&] { return LastNumberInLog(log()) >= 3; }, 30000));

  Ctrl(SDLK_F5);
  ASSERT_TRUE(vx::IsBuildRunning(window)) << vx::U8(window.StatusMessage);
  const auto printed = [&] { return std::atol(ReadFile(count).c_str()); };
  const long atStart = printed();
  ASSERT_TRUE(PumpUntil([&] { return printed() >= atStart + 10; }, 30000)) << "it prints while the compiler runs";
  WriteFile("built", "");
  ASSERT_TRUE(PumpUntil([&] { return !vx::IsBuildRunning(window); }, 30000));
  EXPECT_TRUE(window.Build.LastBuildOK) << vx::U8(window.Build.BuildLog);
  const long atEnd = printed();
  ASSERT_TRUE(PumpUntil([&] { return LastNumberInLog(log()) >= atEnd + 3; }, 30000)) << vx::U8(log());

  const std::vector<std::string> lines = LinesOf(log());
  ASSERT_GE(lines.size(), 8u);
  EXPECT_EQ(lines[0], "Successful Compile (Errors 0 Warnings 0)");
  const size_t command = CommandLineIndex(lines);
  ASSERT_LT(command + 2, lines.size()) << vx::U8(log());
  EXPECT_NE(lines[command].find(" build " + source), std::string::npos) << lines[command];
  EXPECT_EQ(lines[command + 1], "compiling") << "the compiler's line right after its command line";
  ExpectCountingTicks(lines, command + 2, lines.size(), -1, "the program's lines after the build's");
  // The count file trails the echo by one tick while the script's mv runs,
  // so the tick the Log read last before the build may be one past it.
  EXPECT_LE(TickOf(lines[command + 2]), atStart + 2) << "what it printed from the build's start on is there";
  ASSERT_EQ(window.Build.BuildProcess->runs.size(), 1u);
  EXPECT_EQ(window.Build.BuildProcess->runs[0]->process.Child.pid, pid) << "the program runs on";
}

// A GUI program started again while it still runs, with F5 (pressed twice:
// the second press comes while the build runs) or with Shift+F5: the copy
// still running is ended first. The Log shows what it printed up to its
// end, its end, a line saying why it came, and then the new copy's lines
// from its first; the two copies' lines never interleave.
TEST_F(RunAsUsers, AProgramStartedAgainWhileItRunsEndsTheCopyStillRunning) {
  const struct {
    const char* how;
    std::function<void()> start;
  } cases[] = {
      {"F5 twice",
       [this] {
         Press(SDLK_F5);
         EXPECT_TRUE(vx::IsBuildRunning(window));
         Press(SDLK_F5);
         EXPECT_EQ(vx::U8(window.StatusMessage), "a build is running");
         ASSERT_TRUE(PumpUntil([&] { return !vx::IsBuildRunning(window); }, 60000));
         EXPECT_TRUE(window.Build.LastBuildOK) << vx::U8(window.Build.BuildLog);
       }},
      {"Shift+F5", [this] { Press(SDLK_F5, SDL_KMOD_LSHIFT); }},
  };
  window.SpawnHook = vx::DefaultSpawn;  // the window's own start, its output into the Log
  ASSERT_NE(OpenSourceToBuild("tick.vexa", kTicker), nullptr);
  window.Config.Settings.subsystem = u"gui";
  ASSERT_TRUE(F5AndWait()) << vx::U8(window.Build.BuildLog);
  const auto run = [&]() -> vx::ProgramRun* {
    auto& runs = window.Build.BuildProcess->runs;
    return runs.size() == 1 ? runs[0].get() : nullptr;
  };
  ASSERT_NE(run(), nullptr);
  ProgramWatchdog first(run()->process.Child.group, 120);
  const auto log = [&] { return vx::GetLogText(window.OutputPane.get()); };
  const std::string ended = "tick ended (exit code 137)";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    ASSERT_TRUE(PumpUntil([&] { return LastNumberInLog(log()) >= 3; }, 30000)) << vx::U8(log());
    const int pid = run()->process.Child.pid;
    c.start();
    ASSERT_TRUE(PumpUntil(
        [&] {
          const std::string text = vx::U8(log());
          const size_t end = text.rfind(ended + "\n");
          return end != std::string::npos && text.find("\ntick 3\n", end) != std::string::npos;
        },
        30000))
        << vx::U8(log());
    ASSERT_NE(run(), nullptr) << "one copy runs";
    ProgramWatchdog second(run()->process.Child.group, 120);
    EXPECT_NE(run()->process.Child.pid, pid);
    EXPECT_NE(kill(pid, 0), 0) << "the copy started first has ended and was reaped";

    ExpectTheCopyEndedThenTheNewOne(log());
  }
}

// F6 while the GUI program started with F5 still runs: that copy is ended
// as the session starts, and what the debugged copy prints follows its end.
TEST_F(RunAsUsers, DebuggingAProgramWhileItRunsEndsTheCopyStillRunning) {
  window.SpawnHook = vx::DefaultSpawn;
  ASSERT_NE(OpenSourceToBuild("tick.vexa", kTicker), nullptr);
  window.Config.Settings.subsystem = u"gui";
  ASSERT_TRUE(F5AndWait()) << vx::U8(window.Build.BuildLog);
  auto& runs = window.Build.BuildProcess->runs;
  ASSERT_EQ(runs.size(), 1u);
  const int pid = runs[0]->process.Child.pid;
  ProgramWatchdog watchdog(runs[0]->process.Child.group, 120);
  const auto log = [&] { return vx::GetLogText(window.OutputPane.get()); };
  ASSERT_TRUE(PumpUntil([&] { return LastNumberInLog(log()) >= 3; }, 30000)) << vx::U8(log());
  ASSERT_TRUE(DebugOn());
  EXPECT_TRUE(runs.empty());
  EXPECT_NE(kill(pid, 0), 0) << "the copy started with F5 has ended and was reaped";
  Press(SDLK_F6);
  ASSERT_TRUE(PumpUntil([&] { return vx::U8(log()).find("\ntick 3\n", vx::U8(log()).rfind("(exit code 137)")) != std::string::npos; },
                        30000))
      << vx::U8(log());
  ExpectTheCopyEndedThenTheNewOne(log());
  StopDebugging();
}

// A compile started while a GUI program runs under the debugger: what the
// program prints meanwhile comes after the build's messages, not among
// them, and none of it is lost.
TEST_F(RunAsUsers, WhatAProgramUnderTheDebuggerPrintsDuringACompileComesAfterTheBuildsMessages) {
  window.SpawnHook = vx::DefaultSpawn;
  ASSERT_NE(OpenSourceToBuild("tick.vexa", kTicker), nullptr);
  window.Config.Settings.subsystem = u"gui";
  ASSERT_TRUE(DebugOn());
  Press(SDLK_F6);
  ASSERT_TRUE(PumpUntil([&] { return window.Debug.DebugActive && !window.Debug.DebugStopped; }, 20000));
  const auto log = [&] { return vx::GetLogText(window.OutputPane.get()); };
  ASSERT_TRUE(PumpUntil([&] { return LastNumberInLog(log()) >= 3; }, 30000)) << vx::U8(log());

  const auto waits = UseFakeCompilerThatWaits("other");
  Ctrl(SDLK_F5);
  ASSERT_TRUE(vx::IsBuildRunning(window)) << vx::U8(window.StatusMessage);
  const auto waiting = [] {
    vx::DebugSession& s = vx::TheDebugSession();
    std::lock_guard lock(s.Tables);
    return s.ProgramOutput.size();
  };
  const long shown = LastNumberInLog(log());
  ASSERT_TRUE(PumpUntil([&] { return waiting() >= 10 || LastNumberInLog(log()) >= shown + 10; }, 30000))
      << "it prints while the compiler runs";
  WriteFile("built", "");
  ASSERT_TRUE(PumpUntil([&] { return !vx::IsBuildRunning(window); }, 30000));
  const std::vector<std::string> lines = LinesOf(log());
  const size_t command = CommandLineIndex(lines);
  ASSERT_LT(command + 11, lines.size()) << vx::U8(log());
  EXPECT_EQ(lines[0], "Successful Compile (Errors 0 Warnings 0)");
  EXPECT_EQ(lines[command + 1], "compiling") << "the compiler's line right after its command line";
  ExpectCountingTicks(lines, command + 2, lines.size(), -1, "the program's lines after the build's");
  StopDebugging();
}


// A form's code half whose button's Click handler sets the label and prints it.
constexpr const char* kClickedHandler =
    "#module \"frmMain\"\n"
    "\n"
    "Sub Form.btnGo_Click( )\n"
    "    lblOut.Text = \"clicked\"\n"
    "    Print lblOut.Text\n"
    "End Sub\n";
// A module tally with a function whose second line adds, and an included
// file with a function whose second line doubles.
constexpr const char* kTally =
    "#module \"tally\"\n"
    "\n"
    "Public Function Plus(ByVal a As Integer, ByVal b As Integer) As Integer\n"
    "    Dim s As Integer = a + b\n"
    "    Return s\n"
    "End Function\n";
constexpr const char* kDoubled =
    "Function Doubled(ByVal v As Integer) As Integer\n"
    "    Dim r As Integer = v * 2\n"
    "    Return r\n"
    "End Function\n";

// Breakpoints in a file the program #includes and in a procedure of a
// module it imports: each stops on its own line, shown in its own file.
TEST_F(RealBuild, BreakpointsInAnIncludedFileAndAModuleStopThere) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  const std::string main = WriteFile("Two/main.vexa",
                                     "#import \"./tally\"\n"
                                     "#include \"helpers.vh\"\n"
                                     "Dim n As Integer = Doubled(4)\n"
                                     "n = tally.Plus(n, 1)\n"
                                     "Print n\n"
                                     "End n\n");
  const std::string included = WriteFile("Two/helpers.vh", kDoubled);
  const std::string module = WriteFile("Two/tally/tally.vexa", kTally);
  Create();
  UseRealCompiler();
  for (const std::string& file : {included, module, main}) ASSERT_TRUE(vx::OpenDocument(window, vx::U16(file)));
  Pump();
  const struct {
    std::string file;
    int64_t line;  // 0-based
  } marks[] = {{included, 1}, {module, 3}};
  for (const auto& m : marks) {
    vx::EditBuffer* b = vx::FindOpenBuffer(window, vx::U16(m.file));
    ASSERT_NE(b, nullptr) << m.file;
    vx::ToggleBreakpoint(window, b, m.line);
  }
  ASSERT_TRUE(DebugOn());
  EXPECT_EQ(vx::U8(window.Debug.DebugStatus).rfind("Stopped - breakpoint  helpers.vh:2  in ", 0), 0u)
      << vx::U8(window.Debug.DebugStatus);
  EXPECT_EQ(TopRows(vx::kDebugListLocals)["v"], "4");
  EXPECT_EQ(CodeView_GetDebugLine(&vx::FindOpenBuffer(window, vx::U16(included))->View), 1);
  Press(SDLK_F6);
  ASSERT_NO_FATAL_FAILURE(StopsWithStatus("Stopped - breakpoint  tally.vexa:4  in "));
  EXPECT_EQ(TopRows(vx::kDebugListLocals)["a"], "8");
  EXPECT_EQ(CodeView_GetDebugLine(&vx::FindOpenBuffer(window, vx::U16(module))->View), 3);
  EXPECT_EQ(CodeView_GetDebugLine(&vx::FindOpenBuffer(window, vx::U16(included))->View), -1);
  // The caller's frame, in the main file, and back by the keys.
  vx::DebugPanel* panel = &window.OutputPane->Debug;
  VX_WIDGET* stack = panel->Lists[vx::kDebugListStack];
  ASSERT_GE(vxListTree_GetCount(stack), 2);
  VXRECT r{};
  vxWidget_WindowRect(vxListTree_GetRowsWidget(stack), &r);
  const int64_t h = vxListTree_GetRowHeightPx(stack);
  Click(static_cast<float>(r.left + 30), static_cast<float>(r.top + h + h / 2));
  EXPECT_EQ(panel->CurrentFrame, 1);
  EXPECT_EQ(vx::GetActiveBuffer(window), vx::FindOpenBuffer(window, vx::U16(main)));
  EXPECT_EQ(CodeView_GetCaretLine(&vx::FindOpenBuffer(window, vx::U16(main))->View), 4);
  EXPECT_EQ(TopRows(vx::kDebugListLocals)["n"], "8");
  Press(SDLK_UP);
  EXPECT_EQ(panel->CurrentFrame, 0);
  EXPECT_EQ(vx::GetActiveBuffer(window), vx::FindOpenBuffer(window, vx::U16(module)));
  EXPECT_EQ(TopRows(vx::kDebugListLocals)["b"], "1");
  ContinueToTheEnd("Debug target ended (exit code 9)");
}

// A breakpoint on a line without code of its own (a comment, a Dim
// without an initialiser, End If) stops at the next line that has code.
TEST_F(RealBuild, ABreakpointOnALineWithoutCodeStopsAtTheNextStatement) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  const std::string text =
      "Dim n As Integer = 3\n"         // 1
      "' a comment\n"                  // 2
      "n = n + 1\n"                    // 3
      "Dim k As Integer\n"             // 4
      "k = n * 2\n"                    // 5
      "If k > 4 Then\n"                // 6
      "    k = k + 1\n"                // 7
      "End If\n"                       // 8
      "Print k\n"                      // 9
      "End k\n";                       // 10
  const struct {
    int64_t line;  // 0-based line of the breakpoint
    const char* stop;
    const char* local;
    const char* value;
  } cases[] = {
      {1, "nocode.vexa:3", "n", "3"},
      {3, "nocode.vexa:4", "n", "4"},  // the Dim sets k to 0
      {7, "nocode.vexa:9", "k", "9"},
  };
  const std::string source = WriteFile("nocode.vexa", text);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stop);
    if (!window.MainForm) {
      OpenWithBreakpoints(source, {c.line});
    } else {
      vx::DeleteAllBreakpoints(window);
      vx::ToggleBreakpoint(window, vx::GetActiveBuffer(window), c.line);
    }
    ASSERT_TRUE(DebugOn());
    EXPECT_EQ(vx::U8(window.Debug.DebugStatus), std::string("Stopped - breakpoint  ") + c.stop + "  in main");
    EXPECT_EQ(TopRows(vx::kDebugListLocals)[c.local], c.value);
    ContinueToTheEnd("Debug target ended (exit code 9)");
  }
}

// The debugged program waits in a read of its standard input.
bool ReadsItsInput() {
#if defined(__x86_64__)
  constexpr const char* kRead = "0 0x0 ";  // read, on descriptor 0
#elif defined(__aarch64__)
  constexpr const char* kRead = "63 0x0 ";
#else
  constexpr const char* kRead = "";
#endif
  const int32_t pid = vx::TheDebugSession().Debuggee.ProcessId;
  std::ifstream in("/proc/" + std::to_string(pid) + "/syscall");
  std::string call;
  std::getline(in, call);
  return pid > 0 && *kRead && call.rfind(kRead, 0) == 0;
}

// A console program waiting for its input: Break shows the line that
// reads, and Stop Debugging ends it there.
TEST_F(RealBuild, StopDebuggingWhileTheProgramWaitsForInputEndsIt) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  for (const char* reading : {"LINE INPUT \"Name: \", Answer\n", "INPUT \"Name\"; Answer\n"}) {
    SCOPED_TRACE(reading);
    const std::string source = WriteFile("wait.vexa", std::string("DIM Answer AS STRING\nPRINT \"asking\"\n") + reading +
                                                          "PRINT \"Hi \"; Answer\nEND 2\n");
    if (!window.MainForm) {
      OpenWithBreakpoints(source, {1});
    } else {
      ASSERT_TRUE(vx::OpenDocument(window, vx::U16(source)));
      Pump();
    }
    ASSERT_TRUE(DebugOn());
    Press(SDLK_F6);
    ASSERT_TRUE(GoesOn());
    ASSERT_TRUE(PumpUntil(ReadsItsInput, 20000));
    Press(SDLK_F6, SDL_KMOD_CTRL);  // Break
    ASSERT_TRUE(NextStop());
    EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped - break  wait.vexa:3  in main");
    Press(SDLK_F6);
    ASSERT_TRUE(GoesOn());
    ASSERT_TRUE(PumpUntil(ReadsItsInput, 20000));
    Press(SDLK_F6, SDL_KMOD_SHIFT);  // Stop Debugging
    ASSERT_TRUE(SessionEnds());
    EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Debug target stopped");
    ASSERT_TRUE(PumpUntil([&] { return !ReadFile(terminalOut).empty(); }, 20000)) << "the terminal closes";
    const std::string shown = ReadFile(terminalOut);
    EXPECT_NE(shown.find("asking\nName"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("Hi "), std::string::npos) << shown;
    std::remove(terminalOut.c_str());
  }
}

// Break pressed the moment the program goes on from a stop, before the
// debugger counts it as running, still stops it; and so on each round.
TEST_F(RealBuild, BreakRightAfterContinueStopsTheProgram) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  ASSERT_TRUE(DebugToFirstStop(WriteFile("spins.vexa", "Dim n As Long\nDo\n    n += 1\nLoop\n")));
  for (int round = 1; round <= 6; ++round) {
    SCOPED_TRACE(round);
    Press(SDLK_F6);
    Press(SDLK_F6, SDL_KMOD_CTRL);  // Break, at once
    ASSERT_TRUE(NextStop());
    ASSERT_TRUE(window.Debug.DebugStopped) << vx::U8(window.Debug.DebugStatus);
    // (The line may be unknown: a Break can land on the loop's jump, which
    // has none.)
    EXPECT_EQ(vx::U8(window.Debug.DebugStatus).rfind("Stopped - break  ", 0), 0u) << vx::U8(window.Debug.DebugStatus);
  }
  StopDebugging();
}

// A program with a window: a breakpoint in its button's Click handler
// stops when the button is pressed; Step Out leaves the handler for the
// toolkit's loop, which runs on; the program ends when its window closes,
// and Stop Debugging ends it while it waits in the loop.
TEST_F(RealBuild, AButtonsHandlerStopsAtItsBreakpointAndTheWindowRunsOn) {
  if (vx::FindOnPath("clang-19").empty() || vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no clang-19 or lldb-dap");
  const auto [project, form, half] = WriteFormProject(kClickedHandler);
  for (const bool closes : {true, false}) {
    SCOPED_TRACE(closes ? "the window closes" : "Stop Debugging");
    WriteClickingMain(closes);
    WriteFile("go", "");
    if (!window.MainForm) {
      ASSERT_NO_FATAL_FAILURE(OpenFormProject(project, form, half));
      vx::ToggleBreakpoint(window, vx::GetActiveBuffer(window), 3);  // lblOut.Text = ...
    }
    ASSERT_TRUE(DebugOn());
    ASSERT_NO_FATAL_FAILURE(ContinueToBreakpoint(u"frmMain.vexa:4"));
    EXPECT_EQ(vx::U8(window.Debug.DebugStatus).rfind("Stopped - breakpoint  frmMain.vexa:4  in ", 0), 0u)
        << vx::U8(window.Debug.DebugStatus);
    Press(SDLK_F11, SDL_KMOD_SHIFT);  // Step Out
    ASSERT_TRUE(NextStop());
    // Out in the generated code that called the handler, or running on.
    const std::string out = vx::U8(window.Debug.DebugStatus);
    if (window.Debug.DebugStopped) {
      EXPECT_EQ(out.rfind("Stopped  ", 0), 0u) << out;
      EXPECT_EQ(out.find("frmMain.vexa:"), std::string::npos) << out;
      Press(SDLK_F6);
    }
    if (closes) {
      ASSERT_TRUE(SessionEnds());
      EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Debug target ended (exit code 4)");
      const std::string log = vx::U8(vx::GetLogText(window.OutputPane.get()));
      EXPECT_NE(log.find("clicked\nrun ended\n"), std::string::npos) << log;
    } else {
      ASSERT_TRUE(GoesOn());
      ASSERT_TRUE(PumpUntil(
          [&] { return vx::U8(vx::GetLogText(window.OutputPane.get())).find("clicked\n") != std::string::npos; }, 20000));
      Press(SDLK_F6, SDL_KMOD_SHIFT);  // Stop Debugging
      ASSERT_TRUE(SessionEnds());
      EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Debug target stopped");
    }
  }
}


// A run-time error in a procedure of an imported module or an included
// file stops on the failing line in that file, then ends the program.
TEST_F(RealBuild, ARuntimeErrorInAModuleOrAnIncludedFileStopsOnItsLine) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  WriteFile("Err/helpers.vh",
            "Function Pick(ByVal k As Integer) As Integer\n"
            "    Dim a(1 To 3) As Integer\n"
            "    Return a(k)\n"
            "End Function\n");
  WriteFile("Err/tally/tally.vexa",
            "#module \"tally\"\n"
            "\n"
            "Public Function Share(ByVal a As Integer, ByVal b As Integer) As Integer\n"
            "    Dim s As Integer = a \\ b\n"
            "    Return s\n"
            "End Function\n");
  const struct {
    const char* call;
    const char* stop;  // the status's start
    const char* code;
    const char* report;  // in the status at the end
  } cases[] = {
      {"Print Pick(5)\n", "Stopped - exception  helpers.vh:3  in Pick  runtime error 6 (out of bounds array access)", "6",
       "helpers.vh:3: runtime error 6 (out of bounds array access)"},
      {"Print tally.Share(7, 0)\n", "Stopped - exception  tally.vexa:4  in Share  ", "11",
       "tally.vexa:4: runtime error 11 (floating point error signal)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    const std::string main =
        WriteFile("Err/main.vexa", std::string("#import \"./tally\"\n#include \"helpers.vh\"\n") + c.call + "End 0\n");
    if (!window.MainForm) {
      ASSERT_TRUE(DebugToFirstStop(main));
    } else {
      vx::ShowBuffer(window, vx::FindOpenBuffer(window, vx::U16(main)));  // the stop showed the other file
      ASSERT_TRUE(DebugOn());
    }
    Press(SDLK_F6);  // on into the error
    ASSERT_TRUE(NextStop());
    ASSERT_TRUE(window.Debug.DebugStopped) << vx::U8(window.Debug.DebugStatus);
    EXPECT_EQ(vx::U8(window.Debug.DebugStatus).rfind(c.stop, 0), 0u) << vx::U8(window.Debug.DebugStatus);
    Press(SDLK_F6);  // on: the program ends
    ASSERT_TRUE(SessionEnds());
    EXPECT_EQ(vx::U8(window.Debug.DebugStatus).rfind(std::string("Debug target ended (exit code ") + c.code + "): ", 0), 0u)
        << vx::U8(window.Debug.DebugStatus);
    EXPECT_NE(vx::U8(window.Debug.DebugStatus).find(c.report), std::string::npos) << vx::U8(window.Debug.DebugStatus);
  }
}

// The runtime ends the program the moment the error stop is left, while
// its other threads are still running: the end shows the error's code all
// the same, each time (LLDB loses it when the program is gone before every
// thread has been resumed).
TEST_F(RealBuild, AnErrorWhileOtherThreadsRunEndsWithTheErrorsCode) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  const std::string source = WriteFile("spin.vexa",
                                       "Sub Spin(ByVal p As Any Ptr)\n"
                                       "    Do\n"
                                       "        Sleep 1\n"
                                       "    Loop\n"
                                       "End Sub\n"
                                       "Dim a(1 To 2) As Integer\n"
                                       "Dim k As Integer = 3\n"
                                       "For i As Integer = 1 To 4\n"
                                       "    Dim t As Any Ptr = ThreadCreate(@Spin, 0)\n"
                                       "Next\n"
                                       "Sleep 20\n"
                                       "Print a(k)\n"
                                       "End 0\n");
  for (int run = 1; run <= 3; ++run) {
    SCOPED_TRACE(run);
    if (!window.MainForm) {
      ASSERT_TRUE(DebugToFirstStop(source));
    } else {
      ASSERT_TRUE(DebugOn());
    }
    Press(SDLK_F6);  // on into the error
    ASSERT_NO_FATAL_FAILURE(StopsWithStatus("Stopped - exception  spin.vexa:12  in main  runtime error 6 "));
    Press(SDLK_F6);  // on: the runtime ends the program
    ASSERT_TRUE(SessionEnds());
    const std::string ended = vx::U8(window.Debug.DebugStatus);
    EXPECT_EQ(ended.rfind("Debug target ended (exit code 6): ", 0), 0u) << ended;
    EXPECT_NE(ended.find("spin.vexa:12: runtime error 6 (out of bounds array access)"), std::string::npos) << ended;
  }
}

// A breakpoint set with F9 while a program with a window waits in its
// event loop stops when the button is then pressed.
TEST_F(RealBuild, F9WhileTheWindowWaitsStopsWhenTheButtonIsPressed) {
  if (vx::FindOnPath("clang-19").empty() || vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no clang-19 or lldb-dap");
  const auto [project, form, half] = WriteFormProject(kClickedHandler);
  WriteClickingMain(true);
  ASSERT_NO_FATAL_FAILURE(OpenFormProject(project, form, half));
  vx::EditBuffer* b = vx::GetActiveBuffer(window);
  ASSERT_TRUE(DebugOn());  // at main's start
  Press(SDLK_F6);
  ASSERT_TRUE(GoesOn());
  ASSERT_TRUE(LogShows("waiting\n"));
  vx::ShowBuffer(window, b);
  vxHost_SetFocus(Host(), CodeView_GetEditor(&b->View));
  CodeView_GotoLine(&b->View, 3, 0, 0);
  Press(SDLK_F9);
  EXPECT_EQ(CodeView_GetBreakpointLines(&b->View), (std::vector<int32_t>{3}));
  WriteFile("go", "");
  ASSERT_NO_FATAL_FAILURE(StopsWithStatus("Stopped - breakpoint  frmMain.vexa:4  in "));
  Press(SDLK_F6);
  ASSERT_NO_FATAL_FAILURE(EndsWithStatus("Debug target ended (exit code 4)"));
  const std::string log = vx::U8(vx::GetLogText(window.OutputPane.get()));
  EXPECT_NE(log.find("waiting\nclicked\nrun ended\n"), std::string::npos) << log;
}

// Files reached through ".." from the program's folder: the stop shows the
// file's open buffer, not a second one for the same file.
TEST_F(RealBuild, AFileReachedThroughDotDotStopsInItsOpenBuffer) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  const std::string included = WriteFile("Up/common/helpers.vh", kDoubled);
  const std::string module = WriteFile("Up/app/tally/tally.vexa", kTally);
  const std::string main = WriteFile("Up/app/main.vexa",
                                     "#import \"./tally\"\n"
                                     "#include \"../common/helpers.vh\"\n"
                                     "Dim n As Integer = Doubled(4)\n"
                                     "n = tally.Plus(n, 1)\n"
                                     "End n\n");
  Create();
  UseRealCompiler();
  for (const std::string& file : {included, module, main}) ASSERT_TRUE(vx::OpenDocument(window, vx::U16(file)));
  Pump();
  vx::ToggleBreakpoint(window, vx::FindOpenBuffer(window, vx::U16(included)), 1);
  vx::ToggleBreakpoint(window, vx::FindOpenBuffer(window, vx::U16(module)), 3);
  const size_t buffers = window.Docs.Buffers.size();
  ASSERT_TRUE(DebugOn());
  EXPECT_EQ(vx::U8(window.Debug.DebugStatus).rfind("Stopped - breakpoint  helpers.vh:2  in ", 0), 0u)
      << vx::U8(window.Debug.DebugStatus);
  EXPECT_EQ(window.Docs.Buffers.size(), buffers);
  EXPECT_EQ(vx::GetActiveBuffer(window), vx::FindOpenBuffer(window, vx::U16(included)));
  EXPECT_EQ(CodeView_GetDebugLine(&vx::FindOpenBuffer(window, vx::U16(included))->View), 1);
  Press(SDLK_F6);
  ASSERT_NO_FATAL_FAILURE(StopsWithStatus("Stopped - breakpoint  tally.vexa:4  in "));
  EXPECT_EQ(window.Docs.Buffers.size(), buffers);
  EXPECT_EQ(CodeView_GetDebugLine(&vx::FindOpenBuffer(window, vx::U16(module))->View), 3);
  ContinueToTheEnd("Debug target ended (exit code 9)");
}


// A run-time error in a button's handler stops on its line in the form's
// code; going on ends the program with the error's code. A second session
// left waiting in the window's loop ends with the IDE's window.
TEST_F(RealBuild, AnErrorInAButtonsHandlerStopsOnItsLineAndClosingTheIdeEndsTheProgram) {
  if (vx::FindOnPath("clang-19").empty() || vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no clang-19 or lldb-dap");
  const auto [project, form, half] = WriteFormProject(
      "#module \"frmMain\"\n"
      "\n"
      "Sub Form.btnGo_Click( )\n"
      "    Dim a(1 To 2) As Integer\n"
      "    Dim k As Integer = 3\n"
      "    lblOut.Text = \"clicked \" & a(k)\n"
      "End Sub\n");
  WriteClickingMain(false);
  WriteFile("go", "");
  ASSERT_NO_FATAL_FAILURE(OpenFormProject(project, form, half));
  ASSERT_TRUE(DebugOn());  // at main's start
  Press(SDLK_F6);
  ASSERT_NO_FATAL_FAILURE(StopsWithStatus("Stopped - exception  frmMain.vexa:6  in "));
  Press(SDLK_F6);
  ASSERT_NO_FATAL_FAILURE(EndsWithStatus("Debug target ended (exit code 6)"));
  const std::string log = vx::U8(vx::GetLogText(window.OutputPane.get()));
  EXPECT_NE(log.find("frmMain.vexa:6: runtime error 6 (out of bounds array access)"), std::string::npos) << log;

  std::remove((Root() + "/go").c_str());  // no press this time
  ASSERT_TRUE(DebugOn());
  Press(SDLK_F6);
  ASSERT_TRUE(GoesOn());
  ASSERT_TRUE(LogShows("waiting\n"));
  const int32_t pid = vx::TheDebugSession().Debuggee.ProcessId;
  ASSERT_GT(pid, 0);
  ASSERT_EQ(kill(pid, 0), 0);
  Destroy();
  EXPECT_TRUE(PumpUntil([&] { return kill(pid, 0) != 0; }, 20000)) << "the program ended with the IDE";
}


// Run to Cursor on a comment line in an imported module's procedure
// stops at the next line with code, as run to cursor; a breakpoint put on
// that comment at the stop stops the next call there.
TEST_F(RealBuild, RunToCursorAndABreakpointOnACommentOfAModule) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  const std::string module = WriteFile("Rc/tally/tally.vexa",
                                       "#module \"tally\"\n"
                                       "\n"
                                       "Public Function Plus(ByVal a As Integer, ByVal b As Integer) As Integer\n"
                                       "    ' add them\n"
                                       "    Dim s As Integer = a + b\n"
                                       "    Return s\n"
                                       "End Function\n");
  const std::string main = WriteFile("Rc/main.vexa",
                                     "#import \"./tally\"\n"
                                     "Dim n As Integer = 2\n"
                                     "n = tally.Plus(n, 1)\n"
                                     "n = tally.Plus(n, 1)\n"
                                     "End n\n");
  ASSERT_TRUE(DebugToFirstStop(main));
  ASSERT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped  main.vexa:2  in main");
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(module)));
  Pump();
  vx::EditBuffer* b = vx::GetActiveBuffer(window);
  vxHost_SetFocus(Host(), CodeView_GetEditor(&b->View));
  CodeView_GotoLine(&b->View, 3, 0, 0);  // ' add them
  Ctrl(SDLK_F10);
  ASSERT_TRUE(NextStop());
  EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped - run to cursor  tally.vexa:5  in Plus");
  EXPECT_EQ(TopRows(vx::kDebugListLocals)["a"], "2");
  // A breakpoint on the comment; out to main, then a step into the second call.
  vx::ToggleBreakpoint(window, b, 3);
  Press(SDLK_F11, SDL_KMOD_SHIFT);
  ASSERT_TRUE(NextStop());
  EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped  main.vexa:3  in main");
  Press(SDLK_F11);
  ASSERT_TRUE(NextStop());
  EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped  main.vexa:4  in main") << "the rest of the line, then the next";
  Press(SDLK_F6);
  ASSERT_TRUE(NextStop());
  EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped - breakpoint  tally.vexa:5  in Plus");
  EXPECT_EQ(TopRows(vx::kDebugListLocals)["a"], "3");
  StopDebugging();
}


// Breakpoints taken away at a stop are gone for the rest of the run: F9 on
// the module's line, then Delete All Breakpoints for the others.
TEST_F(RealBuild, BreakpointsRemovedAtAStopNoLongerStop) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  const std::string module = WriteFile("Rm/tally/tally.vexa", kTally);
  const std::string main = WriteFile("Rm/main.vexa",
                                     "#import \"./tally\"\n"
                                     "Dim n As Integer = 2\n"
                                     "For i As Integer = 1 To 3\n"
                                     "    n = tally.Plus(n, 1)\n"
                                     "    n = n + 10\n"
                                     "Next\n"
                                     "End n\n");
  Create();
  UseRealCompiler();
  for (const std::string& file : {module, main}) ASSERT_TRUE(vx::OpenDocument(window, vx::U16(file)));
  Pump();
  vx::EditBuffer* m = vx::FindOpenBuffer(window, vx::U16(module));
  vx::EditBuffer* b = vx::FindOpenBuffer(window, vx::U16(main));
  vx::ToggleBreakpoint(window, m, 3);
  vx::ToggleBreakpoint(window, b, 4);
  ASSERT_TRUE(DebugOn());
  ASSERT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped - breakpoint  tally.vexa:4  in Plus");
  vxHost_SetFocus(Host(), CodeView_GetEditor(&m->View));
  CodeView_GotoLine(&m->View, 3, 0, 0);
  Press(SDLK_F9);
  EXPECT_TRUE(CodeView_GetBreakpointLines(&m->View).empty());
  Press(SDLK_F6);
  ASSERT_TRUE(NextStop());
  EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped - breakpoint  main.vexa:5  in main");
  EXPECT_EQ(TopRows(vx::kDebugListLocals)["n"], "3");
  Press(SDLK_F6);
  ASSERT_TRUE(NextStop());
  EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped - breakpoint  main.vexa:5  in main");
  EXPECT_EQ(TopRows(vx::kDebugListLocals)["n"], "14");
  Press(SDLK_F9, SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT);  // Delete All Breakpoints
  EXPECT_TRUE(CodeView_GetBreakpointLines(&b->View).empty());
  EXPECT_TRUE(window.OutputPane->Debug.Breakpoints.empty());
  ContinueToTheEnd("Debug target ended (exit code 35)");
}


// Break while a program with a window waits in its loop shows the line
// that runs the loop; a step from there runs on, and the button pressed
// then stops at its handler's breakpoint.
TEST_F(RealBuild, BreakInAWindowsLoopThenAStepRunsOnToTheHandler) {
  if (vx::FindOnPath("clang-19").empty() || vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no clang-19 or lldb-dap");
  const auto [project, form, half] = WriteFormProject(kClickedHandler);
  WriteClickingMain(true);
  ASSERT_NO_FATAL_FAILURE(OpenFormProject(project, form, half));
  vx::EditBuffer* b = vx::GetActiveBuffer(window);
  vx::ToggleBreakpoint(window, b, 3);
  UseTerminalWithDevice();
  Press(SDLK_F6);
  ASSERT_TRUE(LogShows("waiting\n"));
  EXPECT_TRUE(window.Debug.DebugActive && !window.Debug.DebugStopped);
  Press(SDLK_F6, SDL_KMOD_CTRL);  // Break
  ASSERT_TRUE(NextStop());
  EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped - break  main.vexa:27  in main");
  Press(SDLK_F10);  // the run of the window's loop is that line: it goes on
  ASSERT_TRUE(GoesOn());
  WriteFile("go", "");
  ASSERT_TRUE(NextStop());
  EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped - breakpoint  frmMain.vexa:4  in btnGo_Click");
  Press(SDLK_F10);
  ASSERT_TRUE(NextStop());
  EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped  frmMain.vexa:5  in btnGo_Click");
  Press(SDLK_F6, SDL_KMOD_SHIFT);
  ASSERT_NO_FATAL_FAILURE(EndsWithStatus("Debug target stopped"));
}


// Two threads that reach one breakpoint together: LLDB reports the stop
// once for each. Each is shown as a stop of its own, one after the other
// Continue (or Run to Cursor), before the program runs on. Each thread
// stores into a slot of its own: resumed together, two threads adding to
// one sum could lose an addition, whatever the debugger does.
TEST_F(RealBuild, TwoThreadsAtOneBreakpointEachStopThere) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  const std::string source = WriteFile("pair.vexa",
                                       "DIM SHARED Go AS LONG\n"
                                       "DIM SHARED Hits AS LONG\n"
                                       "DIM SHARED Vals(1 TO 2) AS LONG = {1, 10}\n"
                                       "SUB Work(BYVAL p AS ANY PTR)\n"
                                       "    DIM Mine AS LONG = *CPTR(LONG PTR, p)\n"
                                       "    DO WHILE Go = 0\n"
                                       "    LOOP\n"
                                       "    *CPTR(LONG PTR, p) = -Mine\n"
                                       "END SUB\n"
                                       "DIM t1 AS ANY PTR = THREADCREATE(@Work, @Vals(1))\n"
                                       "DIM t2 AS ANY PTR = THREADCREATE(@Work, @Vals(2))\n"
                                       "SLEEP 200\n"
                                       "Go = 1\n"
                                       "THREADWAIT t1\n"
                                       "THREADWAIT t2 : Hits = -(Vals(1) + Vals(2))\n"
                                       "PRINT Hits\n"
                                       "END Hits\n");
  // Under load LLDB at times reports only one of the two (the other was
  // halted at the breakpoint's address before it ran the trap), and on the
  // resume that other one runs past the breakpoint: its stop never reaches
  // the front end, which cannot show it. A run that lost a thread's stop so
  // (one thread seen, then the program ran on) is made again, a few times.
  constexpr int kRuns = 4;
  for (const bool toCursor : {false, true}) {
    SCOPED_TRACE(toCursor ? "Run to Cursor on the PRINT" : "Continue");
    for (int run = 1; run <= kRuns; ++run) {
      vx::EditBuffer* b = window.MainForm ? vx::GetActiveBuffer(window) : OpenWithBreakpoints(source, {7});  // each thread's store
      ASSERT_NE(b, nullptr);
      auto goOn = [&] {
        if (!toCursor) return Press(SDLK_F6);
        vxHost_SetFocus(Host(), CodeView_GetEditor(&b->View));
        CodeView_GotoLine(&b->View, 15, 0, 0);
        Ctrl(SDLK_F10);
      };
      ASSERT_TRUE(DebugOn());
      std::set<std::string> seen;
      int stops = 0;
      for (; stops < 2 && window.Debug.DebugStopped &&
             vx::U8(window.Debug.DebugStatus) == "Stopped - breakpoint  pair.vexa:8  in Work";
           ++stops) {
        const std::string mine = TopRows(vx::kDebugListLocals)["Mine"];
        EXPECT_TRUE(mine == "1" || mine == "10") << mine;
        seen.insert(mine);
        goOn();
        ASSERT_TRUE(NextStop());
      }
      if (stops == 1 && run < kRuns) {
        // The stop LLDB did not report: on to the end, and again.
        if (window.Debug.DebugStopped) Press(SDLK_F6);
        ASSERT_TRUE(SessionEnds());
        continue;
      }
      EXPECT_EQ(stops, 2) << vx::U8(window.Debug.DebugStatus);
      EXPECT_EQ(seen, (std::set<std::string>{"1", "10"})) << "each thread stopped once";
      if (toCursor) {
        EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped - run to cursor  pair.vexa:16  in main");
        EXPECT_EQ(TopRows(vx::kDebugListGlobals)["Hits"], "11");
        Press(SDLK_F6);
        ASSERT_TRUE(SessionEnds());
      }
      EXPECT_FALSE(window.Debug.DebugActive) << vx::U8(window.Debug.DebugStatus);
      EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Debug target ended (exit code 11)");
      break;
    }
  }
}

// A form's code half closed with its breakpoint before the session and
// opened again from its form (View Code) while the program waits in its
// window: the breakpoint comes back and stops the program when the button
// is pressed, and an edit to the code half then asks to build again.
TEST_F(RealBuild, ACodeHalfOpenedFromItsFormWhileDebuggingKeepsItsBreakpoint) {
  if (vx::FindOnPath("clang-19").empty() || vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no clang-19 or lldb-dap");
  const auto [project, form, half] = WriteFormProject(
      "#module \"frmMain\"\n"
      "\n"
      "Sub Form.btnGo_Click( )\n"
      "    Dim Count As Integer = 3\n"
      "    lblOut.Text = \"clicked\"\n"
      "    Count += 1\n"
      "    Print lblOut.Text; Count\n"
      "End Sub\n");
  WriteClickingMain(true);
  ASSERT_NO_FATAL_FAILURE(OpenFormProject(project, form, half));
  vx::EditBuffer* code = vx::GetActiveBuffer(window);
  vx::ToggleBreakpoint(window, code, 5);  // Count += 1
  vxHost_SetFocus(Host(), CodeView_GetEditor(&code->View));
  Ctrl(SDLK_W);
  ASSERT_EQ(vx::FindOpenBuffer(window, vx::U16(half)), nullptr);
  ASSERT_TRUE(DebugOn());  // no breakpoint open: at main's start
  Press(SDLK_F6);
  ASSERT_TRUE(GoesOn());
  ASSERT_TRUE(LogShows("waiting\n"));
  vx::ShowBuffer(window, vx::FindOpenBuffer(window, vx::U16(form)));
  ASSERT_TRUE(vx::RunCommand(window, vx::kCmdFormToggleView));
  code = vx::GetActiveBuffer(window);
  ASSERT_EQ(code, vx::FindOpenBuffer(window, vx::U16(half)));
  EXPECT_EQ(CodeView_GetBreakpointLines(&code->View), (std::vector<int32_t>{5}));
  WriteFile("go", "");
  ASSERT_TRUE(NextStop());
  EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped - breakpoint  frmMain.vexa:6  in btnGo_Click");
  EXPECT_EQ(TopRows(vx::kDebugListLocals)["Count"], "3");
  vxHost_SetFocus(Host(), CodeView_GetEditor(&code->View));
  CodeView_GotoLine(&code->View, 3, 0, 0);
  Press(SDLK_END);
  Press(SDLK_RETURN);
  Type("Count = Count * 10");
  askAnswers.push_back(vx::kIdNo);
  Press(SDLK_F6);
  ASSERT_EQ(asks.size(), 1u);
  EXPECT_EQ(asks[0].text,
            u"frmMain.vexa has changed since the program was built. Build it again and restart debugging?");
  ASSERT_NO_FATAL_FAILURE(EndsWithStatus("Debug target ended (exit code 4)"));
  EXPECT_NE(vx::U8(vx::GetLogText(window.OutputPane.get())).find("clicked 4\n"), std::string::npos)
      << "the program as built";
}

// A program without a terminal (a GUI target) reads an empty input under
// the debugger, as it does when it runs: its LINE INPUT does not wait.
TEST_F(RealBuild, AProgramWithoutATerminalReadsAnEmptyInputUnderTheDebugger) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  const std::string source = WriteFile(
      "Gui/main.vexa", "Dim a As String = \"x\"\nPrint \"asking\"\nLine Input a\nPrint \"got [\"; a; \"]\"\nEnd 2\n");
  const std::string project = WriteFile(
      "Gui/project.toml", "[package]\nname = 'Gui'\n\n[target.app]\nmain = 'main.vexa'\nsubsystem = 'gui'\n");
  Create();
  UseRealCompiler();
  ASSERT_TRUE(vx::OpenProject(window, project));
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(source)));
  Pump();
  ASSERT_TRUE(DebugOn());
  Press(SDLK_F6);
  ASSERT_NO_FATAL_FAILURE(EndsWithStatus("Debug target ended (exit code 2)"));
  const std::string log = vx::U8(vx::GetLogText(window.OutputPane.get()));
  EXPECT_NE(log.find("asking\ngot []\n"), std::string::npos) << log;
}

// Lines typed above a breakpoint of an included file between two runs: the
// second run stops where the breakpoint's statement now stands.
TEST_F(RealBuild, ASecondRunAfterAnEditOfAnIncludedFileStopsWhereItsBreakpointMoved) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  const std::string included = WriteFile("Ed/helpers.vh", kDoubled);
  const std::string main =
      WriteFile("Ed/main.vexa", "#include \"helpers.vh\"\nDim n As Integer = Doubled(4)\nPrint n\nEnd n\n");
  Create();
  UseRealCompiler();
  for (const std::string& file : {included, main}) ASSERT_TRUE(vx::OpenDocument(window, vx::U16(file)));
  Pump();
  vx::EditBuffer* inc = vx::FindOpenBuffer(window, vx::U16(included));
  vx::ToggleBreakpoint(window, inc, 1);  // Dim r As Integer = v * 2
  ASSERT_TRUE(DebugOn());
  EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped - breakpoint  helpers.vh:2  in Doubled");
  StopDebugging();
  ASSERT_FALSE(window.Debug.DebugActive);

  vx::ShowBuffer(window, inc);
  vxHost_SetFocus(Host(), CodeView_GetEditor(&inc->View));
  CodeView_GotoLine(&inc->View, 0, 0, 0);
  Press(SDLK_END);  // after the Function line, two lines
  Press(SDLK_RETURN);
  Type("Dim t As Integer = v + 1");
  Press(SDLK_RETURN);
  Type("t = t * 3");
  EXPECT_EQ(CodeView_GetBreakpointLines(&inc->View), (std::vector<int32_t>{3})) << "the marker moved with its line";
  vx::ShowBuffer(window, vx::FindOpenBuffer(window, vx::U16(main)));
  ASSERT_TRUE(DebugOn());
  EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped - breakpoint  helpers.vh:4  in Doubled");
  EXPECT_EQ(TopRows(vx::kDebugListLocals)["t"], "15") << "the edited file was built";
  EXPECT_EQ(CodeView_GetDebugLine(&inc->View), 3);
  ContinueToTheEnd("Debug target ended (exit code 8)");
}

// How many rows of the call stack are calls of `name` (the frames below
// main, of the runtime's start, are listed too).
int64_t FrameRowsOf(vx::MainWindow& w, std::u16string_view name) {
  VX_WIDGET* stack = w.OutputPane->Debug.Lists[vx::kDebugListStack];
  int64_t n = 0;
  for (int64_t i = 0; i < vxListTree_GetCount(stack); ++i) n += vxListTree_GetItemText(stack, i) == name;
  return n;
}

// A recursion five calls deep stopped in its innermost call: each Step Out
// leaves one call for the caller, on the line that called, with that
// call's own argument, until main; the program then ends with its result.
TEST_F(RealBuild, StepOutLeavesARecursionOneCallAtATime) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  OpenWithBreakpoints(WriteFile("rec.vexa",
                                "Function Fact(ByVal n As Integer) As Integer\n"   // 1
                                "    If n <= 1 Then\n"                            // 2
                                "        Return 1\n"                              // 3
                                "    End If\n"                                    // 4
                                "    Dim r As Integer = n * Fact(n - 1)\n"        // 5
                                "    Return r\n"                                  // 6
                                "End Function\n"                                  // 7
                                "Dim total As Integer = Fact(5)\n"                // 8
                                "Print total\n"                                   // 9
                                "End total\n"),                                   // 10
                      {2});
  ASSERT_TRUE(DebugOn());
  ASSERT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped - breakpoint  rec.vexa:3  in Fact");
  EXPECT_EQ(TopRows(vx::kDebugListLocals)["n"], "1");
  EXPECT_EQ(FrameRowsOf(window, u"Fact"), 5);
  EXPECT_EQ(FrameRowsOf(window, u"main"), 1);
  // A caller's frame picked with the mouse: its own n, in Locals and in a
  // watch typed in capitals, and its line in the editor; Step Out still
  // leaves the innermost call.
  vx::DebugPanel* panel = &window.OutputPane->Debug;
  vx::AddWatch(panel, u"N");
  ClickRow(panel->Lists[vx::kDebugListStack], 2);
  EXPECT_EQ(panel->CurrentFrame, 2);
  EXPECT_EQ(TopRows(vx::kDebugListLocals)["n"], "3");
  EXPECT_EQ(TopRows(vx::kDebugListWatch)["N"], "3");
  EXPECT_EQ(CodeView_GetCaretLine(&vx::GetActiveBuffer(window)->View), 5);  // 1-based
  Pump();
  Shot("debug_recursion_caller_frame");
  for (int n = 2; n <= 5; ++n) {
    SCOPED_TRACE(n);
    Press(SDLK_F11, SDL_KMOD_SHIFT);
    ASSERT_TRUE(NextStop());
    EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped  rec.vexa:5  in Fact");
    EXPECT_EQ(TopRows(vx::kDebugListLocals)["n"], std::to_string(n));
    EXPECT_EQ(FrameRowsOf(window, u"Fact"), 6 - n);
    EXPECT_EQ(TopRows(vx::kDebugListWatch)["N"], std::to_string(n));
  }
  Press(SDLK_F11, SDL_KMOD_SHIFT);
  ASSERT_TRUE(NextStop());
  EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped  rec.vexa:8  in main");
  EXPECT_EQ(FrameRowsOf(window, u"Fact"), 0);
  Press(SDLK_F10);
  ASSERT_TRUE(NextStop());
  EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped  rec.vexa:9  in main");
  EXPECT_EQ(TopRows(vx::kDebugListLocals)["total"], "120");
  ContinueToTheEnd("Debug target ended (exit code 120)");
}

// Step Into on a call of an imported module's procedure goes into the
// module's file, on the procedure's first statement; Step Out comes back
// to the calling line, whose breakpoint names the stop.
TEST_F(RealBuild, StepIntoAnImportedModulesProcedureShowsItsFile) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  const std::string module = WriteFile("Si/tally/tally.vexa", kTally);
  const std::string main = WriteFile("Si/main.vexa",
                                     "#import \"./tally\"\n"
                                     "Dim n As Integer = 2\n"
                                     "n = tally.Plus(n, 5)\n"
                                     "End n\n");
  OpenWithBreakpoints(main, {2});
  ASSERT_TRUE(DebugOn());
  ASSERT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped - breakpoint  main.vexa:3  in main");
  Press(SDLK_F11);
  ASSERT_TRUE(NextStop());
  EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped  tally.vexa:4  in Plus");
  vx::EditBuffer* shown = vx::GetActiveBuffer(window);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->Path, vx::U16(module));
  EXPECT_EQ(CodeView_GetDebugLine(&shown->View), 3);
  EXPECT_EQ(TopRows(vx::kDebugListLocals)["b"], "5");
  Press(SDLK_F11, SDL_KMOD_SHIFT);
  ASSERT_TRUE(NextStop());
  EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped - breakpoint  main.vexa:3  in main");
  EXPECT_EQ(vx::GetActiveBuffer(window)->Path, vx::U16(main));
  ContinueToTheEnd("Debug target ended (exit code 7)");
}

// Watches typed in any letter case on a record's fields, array elements and
// strings holding quotes, a line end and letters beyond ASCII; names and
// places the program does not have are not in scope.
TEST_F(RealBuild, WatchesOfFieldsElementsAndStringsInAnyCase) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  OpenWithBreakpoints(WriteFile("w.vexa",
                                "Type Person\n"
                                "    Name As String\n"
                                "    Age As Integer\n"
                                "End Type\n"
                                "Dim p As Person\n"
                                "p.Name = \"Zo\xC3\xAB \"\"Z\"\"\"\n"
                                "p.Age = 41\n"
                                "Dim words(1 To 3) As String\n"
                                "words(2) = \"two\" & Chr(10) & \"lines\"\n"
                                "Dim ages(0 To 2) As Integer\n"
                                "ages(1) = 7\n"
                                "Print p.Name; words(2); ages(1)\n"
                                "End 0\n"),
                      {11});
  ASSERT_TRUE(DebugOn());
  ASSERT_NO_FATAL_FAILURE(ContinueToBreakpoint(u"w.vexa:12"));
  vx::DebugPanel* panel = &window.OutputPane->Debug;
  for (const char* w : {"P.NAME", "p.age", "WORDS(2)", "Words(1)", "AGES(1)", "ages(3)", "nosuch", "p.nosuch", "P"})
    vx::AddWatch(panel, vx::U16(w));
  // Texts are written as the language writes them, a quote doubled; a line
  // end, which a row cannot show, as \n.
  const std::map<std::string, std::string> expected = {
      {"P.NAME", "\"Zo\xC3\xAB \"\"Z\"\"\""}, {"p.age", "41"},  {"WORDS(2)", "\"two\\nlines\""},
      {"Words(1)", "\"\""},                      {"AGES(1)", "7"}, {"ages(3)", "<not in scope>"},
      {"nosuch", "<not in scope>"},              {"p.nosuch", "<not in scope>"}, {"P", "{...}"},
  };
  EXPECT_EQ(TopRows(vx::kDebugListWatch), expected);
  ContinueToTheEnd("Debug target exited normally");
}

// F5 (Build and Run) while the debugger holds the program, at a stop or
// running, builds and runs a copy of its own: the session is left as it
// was, Break still stops it in its Sleep, and Stop Debugging ends it.
TEST_F(RealBuild, BuildAndRunWhileDebuggingLeavesTheSessionAsItWas) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  OpenWithBreakpoints(WriteFile("f5.vexa", "Dim n As Integer = 3\nPrint n\nSleep 60000 * n\nEnd n\n"), {1});
  ASSERT_TRUE(DebugOn());
  ASSERT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped - breakpoint  f5.vexa:2  in main");
  const int32_t pid = vx::TheDebugSession().Debuggee.ProcessId;
  RecordSpawnsOnly();  // the copies F5 runs are only counted
  const auto buildAndRun = [&] {
    const size_t runs = spawns.size();
    Press(SDLK_F5);
    ASSERT_TRUE(PumpUntil([&] { return !vx::IsBuildRunning(window) && spawns.size() > runs; }, 60000));
    EXPECT_TRUE(window.Build.LastBuildOK);
    EXPECT_TRUE(window.Debug.DebugActive);
    EXPECT_EQ(vx::TheDebugSession().Debuggee.ProcessId, pid);
  };
  ASSERT_NO_FATAL_FAILURE(buildAndRun());
  EXPECT_TRUE(window.Debug.DebugStopped);
  Press(SDLK_F6);
  ASSERT_TRUE(GoesOn());
  ASSERT_TRUE(PumpUntil([pid] {  // in Sleep's poll of its input
    std::ifstream in("/proc/" + std::to_string(pid) + "/wchan");
    std::string wait;
    std::getline(in, wait);
    return wait == "do_sys_poll";
  }, 20000));
  ASSERT_NO_FATAL_FAILURE(buildAndRun());
  EXPECT_FALSE(window.Debug.DebugStopped);
  Press(SDLK_F6, SDL_KMOD_CTRL);  // Break
  ASSERT_TRUE(NextStop());
  EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped - break  f5.vexa:3  in main");
  Press(SDLK_F6, SDL_KMOD_SHIFT);
  EndsWithStatus("Debug target stopped");
}

// The children of the test's process whose command name holds `comm`.
std::vector<int> ChildrenNamed(const std::string& comm) {
  std::vector<int> out;
  const std::string me = std::to_string(getpid());
  for (const auto& e : std::filesystem::directory_iterator("/proc")) {
    std::ifstream in(e.path() / "stat");
    std::string stat;
    if (!std::getline(in, stat)) continue;
    const size_t open = stat.find('('), close = stat.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close + 2 > stat.size()) continue;
    std::istringstream rest(stat.substr(close + 2));
    std::string state, ppid;
    rest >> state >> ppid;
    if (ppid == me && stat.substr(open + 1, close - open - 1).find(comm) != std::string::npos) out.push_back(std::stoi(stat));
  }
  return out;
}

// Stop Debugging while the program sleeps ends it and the adapter with it,
// nothing left running; a step over a SUB that ends the program reports
// the program's end with its code.
TEST_F(RealBuild, StopDuringASleepAndAStepThatEndsTheProgramLeaveNothingRunning) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  vx::EditBuffer* sleeps = OpenWithBreakpoints(WriteFile("sl.vexa", "Print \"a\"\nSleep 30000\nPrint \"b\"\nEnd 4\n"), {0});
  ASSERT_TRUE(DebugOn());
  const int pid = vx::TheDebugSession().Debuggee.ProcessId;
  Press(SDLK_F6);
  ASSERT_TRUE(GoesOn());
  // Sleep waits in a poll of its input (a key ends it early).
  const auto sleeping = [pid] {
    std::ifstream in("/proc/" + std::to_string(pid) + "/wchan");
    std::string wait;
    std::getline(in, wait);
    return wait == "do_sys_poll";
  };
  ASSERT_TRUE(PumpUntil(sleeping, 20000));
  ASSERT_FALSE(ChildrenNamed("lldb").empty()) << "the adapter is the IDE's child";
  Press(SDLK_F6, SDL_KMOD_SHIFT);
  ASSERT_TRUE(SessionEnds());
  EXPECT_EQ(vx::U8(window.Debug.DebugStatus), "Debug target stopped");
  EXPECT_TRUE(testsupport::ReapedSoon(pid));
  EXPECT_TRUE(PumpUntil([] { return ChildrenNamed("lldb").empty(); }, 20000));

  vx::ToggleBreakpoint(window, sleeps, 0);
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(WriteFile("ex.vexa", "Sub Quit()\n    End 5\nEnd Sub\nPrint \"x\"\nQuit\nPrint \"y\"\n"))));
  Pump();
  vx::ToggleBreakpoint(window, vx::GetActiveBuffer(window), 4);
  ASSERT_TRUE(DebugOn());
  ASSERT_EQ(vx::U8(window.Debug.DebugStatus), "Stopped - breakpoint  ex.vexa:5  in main");
  const int second = vx::TheDebugSession().Debuggee.ProcessId;
  Press(SDLK_F10);
  EndsWithStatus("Debug target ended (exit code 5)");
  EXPECT_TRUE(testsupport::ReapedSoon(second));
  EXPECT_TRUE(PumpUntil([] { return ChildrenNamed("lldb").empty(); }, 20000));
}


// Pointers to bytes and to texts, as a program that fills a buffer or
// walks a text has them: each shows its address in hexadecimal like any
// other pointer, a text after it is written as the language writes it
// (a quote doubled, a backslash as itself), and a pointer to a byte opens
// on the byte it points to, a number.
TEST_F(RealBuild, PointersToBytesAndTextsShowTheirAddressAndOpen) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  OpenWithBreakpoints(WriteFile("bytes.vexa",
                                "Dim Buf(0 To 3) As UByte\n"
                                "Buf(0) = 200\n"
                                "Dim Signed(0 To 1) As Byte\n"
                                "Signed(0) = -2\n"
                                "Dim BP As UByte Ptr = @Buf(0)\n"
                                "Dim SP As Byte Ptr = @Signed(0)\n"
                                "Dim Said As String = \"say \"\"hi\"\" C:\\x\"\n"
                                "Dim PS As String Ptr = @Said\n"
                                "Dim ZP As ZString Ptr = StrPtr(Said)\n"
                                "Dim WP As WString Ptr = StrPtr(WStr(\"w\xC3\xA9\"))\n"
                                "Print BP[0]; SP[0]; *ZP\n"
                                "End 0\n"),
                      {10});
  ASSERT_TRUE(DebugOn());
  ASSERT_NO_FATAL_FAILURE(ContinueToBreakpoint(u"bytes.vexa:11"));
  vx::DebugPanel* panel = &window.OutputPane->Debug;
  vx::SelectDebugLeftTab(panel, vx::kDebugListLocals);
  Pump();
  VX_WIDGET* locals = panel->Lists[vx::kDebugListLocals];
  const auto rowOf = [&](const std::string& name) -> int64_t {
    for (int64_t i = 0; i < vxListTree_GetCount(locals); ++i)
      if (vxListTree_GetItemLevel(locals, i) == 0 && vx::U8(vxListTree_GetItemText(locals, i)) == name) return i;
    return -1;
  };
  const std::regex address("0x[0-9a-f]{16}");
  const struct {
    const char* name;
    const char* text;   // what follows the address; not looked at when null
    const char* first;  // the first row it opens on, name=value; "" for none looked at
  } cases[] = {
      {"BP", nullptr, "*BP=200"},
      {"SP", nullptr, "*SP=-2"},
      {"PS", " \"say \"\"hi\"\" C:\\x\"", ""},
      {"ZP", " \"say \"\"hi\"\" C:\\x\"", ""},
      {"WP", " \"w\xC3\xA9\"", ""},
  };
  // Each case on its own, so that one that fails leaves the others looked at.
  const auto check = [&](const auto& c) {
    const int64_t row = rowOf(c.name);
    ASSERT_GE(row, 0);
    const std::string value = vx::U8(vxListTree_GetCellText(locals, row, 1));
    ASSERT_GE(value.size(), 18u) << value;
    EXPECT_TRUE(std::regex_match(value.substr(0, 18), address)) << value;
    if (c.text) {
      EXPECT_EQ(value.substr(18), c.text);
    }
    ASSERT_TRUE(vxListTree_HasChildren(locals, row)) << "a pointer that is not null opens";
    if (!*c.first) return;
    vxHost_SetFocus(Host(), vxListTree_GetRowsWidget(locals));
    vxListTree_SetCurSel(locals, row);
    Press(SDLK_RIGHT);
    ASSERT_FALSE(vxListTree_IsCollapsed(locals, row));
    ASSERT_EQ(vxListTree_GetItemLevel(locals, row + 1), 1);
    EXPECT_EQ(vx::U8(vxListTree_GetItemText(locals, row + 1)) + "=" + vx::U8(vxListTree_GetCellText(locals, row + 1, 1)),
              c.first);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    check(c);
  }
  Shot("debug_byte_and_text_pointers");
  ContinueToTheEnd("Debug target exited normally");
}









// A text the program holds that has the word "summary" in it, in any
// case, shows as it is, in Locals and as a watch, a variable's or an
// element's; only a text with nothing in it yet shows as empty.
TEST_F(RealBuild, ATextWithTheWordSummaryInItShowsAsItIs) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  OpenWithBreakpoints(WriteFile("report.vexa",
                                "Dim Title As String = \"Summary of the day\"\n"
                                "Dim Note As UString = \"no SUMMARY yet\"\n"
                                "Dim Never As String\n"
                                "Dim Emptied As String = \"x\"\n"
                                "Emptied = \"\"\n"
                                "Dim Heads(1 To 2) As String\n"
                                "Heads(2) = \"summary\"\n"
                                "Print Title; Note; Never; Emptied; Heads(2)\n"
                                "End 0\n"),
                      {7});
  ASSERT_TRUE(DebugOn());
  ASSERT_NO_FATAL_FAILURE(ContinueToBreakpoint(u"report.vexa:8"));
  const std::map<std::string, std::string> texts = {
      {"Title", "\"Summary of the day\""}, {"Note", "\"no SUMMARY yet\""}, {"Never", "\"\""},
      {"Emptied", "\"\""},
  };
  std::map<std::string, std::string> locals = TopRows(vx::kDebugListLocals);
  locals.erase("Heads");
  EXPECT_EQ(locals, texts);
  vx::DebugPanel* panel = &window.OutputPane->Debug;
  for (const char* w : {"TITLE", "note", "Heads(2)", "heads(1)"}) vx::AddWatch(panel, vx::U16(w));
  EXPECT_EQ(TopRows(vx::kDebugListWatch), (std::map<std::string, std::string>{{"TITLE", "\"Summary of the day\""},
                                                                               {"note", "\"no SUMMARY yet\""},
                                                                               {"Heads(2)", "\"summary\""},
                                                                               {"heads(1)", "\"\""}}));
  ContinueToTheEnd("Debug target exited normally");
}

// Two files whose names differ only in letter case are two files here,
// each with breakpoints of its own: each stops on its own line, and the
// stop shows the file it is in.
TEST_F(RealBuild, FilesNamedAlikeButForLetterCaseKeepTheirOwnBreakpoints) {
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  const std::string loud = WriteFile("Case/Shout.vh", "Function Loud(ByVal v As Integer) As Integer\n    Return v * 10\nEnd Function\n");
  const std::string quiet =
      WriteFile("Case/shout.vh", "Function Quiet(ByVal v As Integer) As Integer\n    Dim r As Integer = v + 1\n    Return r\nEnd Function\n");
  const std::string main = WriteFile("Case/main.vexa",
                                     "#include \"Shout.vh\"\n"
                                     "#include \"shout.vh\"\n"
                                     "Dim n As Integer = Loud(2)\n"
                                     "n = n + Quiet(3)\n"
                                     "End n\n");
  Create();
  UseRealCompiler();
  for (const std::string& file : {loud, quiet, main}) ASSERT_TRUE(vx::OpenDocument(window, vx::U16(file)));
  Pump();
  vx::EditBuffer* upper = vx::FindOpenBuffer(window, vx::U16(loud));
  vx::EditBuffer* lower = vx::FindOpenBuffer(window, vx::U16(quiet));
  ASSERT_TRUE(upper && lower && upper != lower);
  vx::ToggleBreakpoint(window, upper, 1);
  vx::ToggleBreakpoint(window, lower, 2);
  ASSERT_TRUE(DebugOn());
  EXPECT_EQ(vx::U8(window.Debug.DebugStatus).rfind("Stopped - breakpoint  Shout.vh:2  in ", 0), 0u)
      << vx::U8(window.Debug.DebugStatus);
  EXPECT_EQ(CodeView_GetDebugLine(&upper->View), 1);
  EXPECT_EQ(CodeView_GetDebugLine(&lower->View), -1);
  Press(SDLK_F6);
  ASSERT_NO_FATAL_FAILURE(StopsWithStatus("Stopped - breakpoint  shout.vh:3  in "));
  EXPECT_EQ(TopRows(vx::kDebugListLocals)["r"], "4");
  EXPECT_EQ(CodeView_GetDebugLine(&lower->View), 2);
  EXPECT_EQ(CodeView_GetDebugLine(&upper->View), -1);
  ContinueToTheEnd("Debug target ended (exit code 24)");
}

}  // namespace mainwin_build_run_test
}  // namespace mwtest
