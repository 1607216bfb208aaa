// Building and running from the window as people do, with this build's
// compiler: F5 on a file never saved and then on its unsaved edit, an error
// typed with capitals gone to from its row and fixed, a program that asks
// for input in its terminal, one that prints a flood of lines, and programs
// that end with a code or a runtime error.
#include "mw_fixture.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "base/text.h"
#include "core/commands/commands.h"
#include "mainwin/buffers.h"
#include "mainwin/build_cmds.h"
#include "mainwin/hooks.h"
#include "panels/output_pane.h"
#include "platform/fs.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxListTree/vxListTree.h"

namespace mwtest {
namespace build_habits_test {

class BuildHabits : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    if (!vx::IsRegularFile(VEXA_EXE)) GTEST_SKIP() << "the compiler is not built";
    setenv("XDG_CACHE_HOME", (Root() + "/cache").c_str(), 1);
    UseTerminal("/tests/mainwin/fake_terminal.sh");
    terminalOut = Root() + "/terminal.out";
    setenv("FAKE_TERMINAL_OUT", terminalOut.c_str(), 1);
    setenv("FAKE_TERMINAL_LOG", terminalOut.c_str(), 1);
    // The window's own start: a console program in the stand-in terminal,
    // a GUI program with its output in the Log.
    window.SpawnHook = vx::DefaultSpawn;
  }
  void TearDown() override {
    unsetenv("FAKE_TERMINAL_ANSWERS");
    MainWindowTest::TearDown();
  }
  static void UseTerminal(const std::string& stand_in) {
    setenv("TERMINAL", (std::string(VX_SOURCE_DIR) + stand_in).c_str(), 1);
  }
  void Start() {
    Create();
    window.Config.Settings.vexa = vx::U16(VEXA_EXE);
  }
  vx::EditBuffer* Open(const std::string& name, const std::string& text) {
    const std::string source = WriteFile(name, text);
    EXPECT_TRUE(vx::OpenDocument(window, vx::U16(source)));
    Pump();
    return vx::GetActiveBuffer(window);
  }
  // F5 (with MOD), to the end of the build; its success.
  bool F5AndWait(SDL_Keymod mod = SDL_KMOD_NONE) {
    (void)vx::RemoveFile(terminalOut);
    Press(SDLK_F5, mod);
    EXPECT_TRUE(PumpUntil([&] { return !vx::IsBuildRunning(window); }, 120000));
    return window.Build.LastBuildOK;
  }
  // What the terminal showed, once the program in it has ended.
  std::string TerminalText() {
    EXPECT_TRUE(PumpUntil([&] { return vx::PathExists(terminalOut); }, 30000));
    return ReadFile(terminalOut);
  }
  // The Log once it tells that the program NAME ended.
  std::string LogOnceEnded(const std::string& name) {
    const auto log = [&] { return vx::U8(vx::GetLogText(window.OutputPane.get())); };
    EXPECT_TRUE(PumpUntil([&] { return log().find(name + " ended (exit code") != std::string::npos; }, 60000)) << log();
    return log();
  }
  std::vector<std::string> ResultRows() {
    std::vector<std::string> rows;
    VX_WIDGET* results = window.OutputPane->ResultsList;
    for (int64_t i = 0; i < vxListTree_GetCount(results); ++i) rows.push_back(vx::U8(vxListTree_GetItemText(results, i)));
    return rows;
  }
  // Lines typed as a person types them: the text, then Enter.
  void TypeLines(std::initializer_list<const char*> lines) {
    for (const char* line : lines) {
      if (*line) Type(line);
      Press(SDLK_RETURN);
    }
  }
  // File > New..., its first row: an empty vexa file.
  vx::EditBuffer* NewFile() {
    Ctrl(SDLK_N);
    Press(SDLK_RETURN);
    return vx::GetActiveBuffer(window);
  }
  std::string terminalOut;
};

// A file typed into File > New and never saved: F5 asks once where to save
// it (a folder with blanks and accents), builds it there and runs it. An
// edit typed after that is saved by the next F5 without asking, and the
// program that runs is the new one.
TEST_F(BuildHabits, AFileNeverSavedIsSavedWhereTheUserSaysAndItsEditByTheNextF5) {
  Start();
  vx::EditBuffer* b = NewFile();
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(b->Path.empty());
  TypeLines({"Dim Greeting As String = \"Bonjour\"", "Print Greeting; \" from a file never saved\""});
  const std::string folder = Root() + "/Mes Programmes \xC3\xA9t\xC3\xA9";
  ASSERT_TRUE(vx::CreateDirAll(folder).Ok());
  const std::string path = folder + "/premier essai.vexa";
  fileAnswers.push_back(vx::U16(path));
  ASSERT_TRUE(F5AndWait()) << vx::U8(window.StickyStatusMessage) << "\n" << vx::U8(window.Build.BuildLog);
  ASSERT_EQ(fileDialogs.size(), 1u);
  EXPECT_EQ(fileDialogs[0].kind, vx::kFileDialogSave);
  EXPECT_EQ(ReadFile(path), "Dim Greeting As String = \"Bonjour\"\nPrint Greeting; \" from a file never saved\"\n");
  EXPECT_EQ(vx::U8(window.Build.LastProgram), folder + "/premier essai");
  EXPECT_EQ(vx::U8(window.StickyStatusMessage).rfind("Build OK  0 errors, 0 warnings [premier essai (", 0), 0u)
      << vx::U8(window.StickyStatusMessage);
  EXPECT_EQ(TerminalText().rfind("Bonjour from a file never saved\n", 0), 0u) << ReadFile(terminalOut);

  Ctrl(SDLK_END);
  TypeLines({"Print \"and its edit\""});
  ASSERT_TRUE(vx::IsBufferModified(*b));
  ASSERT_TRUE(F5AndWait()) << vx::U8(window.Build.BuildLog);
  EXPECT_EQ(fileDialogs.size(), 1u) << "a file with a name is saved without asking";
  EXPECT_FALSE(vx::IsBufferModified(*b));
  EXPECT_NE(ReadFile(path).find("Print \"and its edit\"\n"), std::string::npos) << ReadFile(path);
  EXPECT_EQ(TerminalText().rfind("Bonjour from a file never saved\nand its edit\n", 0), 0u) << ReadFile(terminalOut);
}

// An If typed with capitals at full speed, its condition's parenthesis left
// open: the block's end comes by itself, F5 fails on the Results tab at the
// error, and Enter or a double click on its row comes back to it from
// elsewhere. The parenthesis deleted, F5 builds and runs the fixed program.
TEST_F(BuildHabits, ATypoInAnIfTypedWithCapitalsIsGoneToFromItsRowAndTheFixRuns) {
  Start();
  vx::EditBuffer* b = Open("Mon Dossier \xC3\xA9/typo.vexa", "");
  ASSERT_NE(b, nullptr);
  CodeView* view = &b->View;
  TypeLines({"Dim Total As Integer = 5", "If (Total > 1 Then", "Print \"big\""});
  // The closing line is inserted in lower case, whatever the case typed.
  ASSERT_EQ(vx::U8(CodeView_GetText(view)),
            "Dim Total As Integer = 5\nIf (Total > 1 Then\n    Print \"big\"\n    \nend if");
  ASSERT_FALSE(F5AndWait());
  EXPECT_EQ(ResultRows(), (std::vector<std::string>{"typo.vexa", "(2,15)  error VXA0401: expected ')'"}));
  EXPECT_TRUE(window.Panes.OutputShown);
  EXPECT_EQ(window.OutputPane->CurrentTab, vx::kOutputTabResults);
  EXPECT_EQ(vx::U8(window.StickyStatusMessage), "error VXA0401: expected ')'");
  const int64_t then = CodeView_GetLineStartPosition(view, 1) + 14;
  const auto expectAtTheError = [&](const char* how) {
    SCOPED_TRACE(how);
    EXPECT_EQ(CodeView_GetCaretLine(view), 2);
    EXPECT_EQ(CodeView_GetSelectionStart(view), then);
    EXPECT_EQ(vx::U8(CodeView_GetSelectedText(view)), "Then");
    EXPECT_EQ(vxHost_Focus(Host()), view->Editor) << "the keys are in the code";
  };
  expectAtTheError("at the build's end");
  Ctrl(SDLK_HOME);
  ClickRow(window.OutputPane->ResultsList, 1);
  Press(SDLK_RETURN);
  expectAtTheError("Enter on the error's row");
  Ctrl(SDLK_HOME);
  ClickRow(window.OutputPane->ResultsList, 1, 1);
  ClickRow(window.OutputPane->ResultsList, 1, 2);
  expectAtTheError("a double click on the error's row");

  Press(SDLK_HOME);
  for (int i = 0; i < 3; ++i) Press(SDLK_RIGHT);
  Press(SDLK_DELETE);
  ASSERT_EQ(vx::U8(CodeView_GetLineText(view, 1)), "If Total > 1 Then");
  ASSERT_TRUE(F5AndWait()) << vx::U8(window.Build.BuildLog);
  EXPECT_EQ(ResultRows(), std::vector<std::string>{});
  EXPECT_EQ(CodeView_DiagnosticAt(view, CodeView_GetLineStartPosition(view, 1) + 13), 0) << "the mark has gone";
  EXPECT_EQ(TerminalText().rfind("big\n", 0), 0u) << ReadFile(terminalOut);
}

// A program that asks for a name and an age, built and run with F5 from a
// folder with a blank and an accent: what is typed in its terminal is what
// it reads, and its answer shows there.
TEST_F(BuildHabits, WhatIsTypedInTheTerminalIsWhatTheProgramReads) {
  UseTerminal("/tests/debugger/pty_terminal.py");
  setenv("FAKE_TERMINAL_ANSWERS", "Name: \tAda Lovelace\\n\nAge? \t36\\n\nPress Enter to close this window...\t\\n", 1);
  Start();
  ASSERT_NE(Open("Mon Dossier \xC3\xA9/ask me.vexa",
                 "Dim Answer As String\nDim Age As Integer\nLine Input \"Name: \", Answer\nInput \"Age\"; Age\n"
                 "Print \"Hi \"; Answer; Age\n"),
            nullptr);
  ASSERT_TRUE(F5AndWait()) << vx::U8(window.Build.BuildLog);
  const std::string shown = TerminalText();
  EXPECT_NE(shown.find("\nName: Ada Lovelace\nAge? 36\nHi Ada Lovelace 36\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("status=0\n"), std::string::npos) << "the terminal closed on Enter: " << shown;
}

// A program that prints 100,000 lines as fast as it can: in its terminal
// every line arrives, in order; as a GUI program its Log ends with its
// last lines, in order, and then its end with its exit code.
TEST_F(BuildHabits, AFloodOfLinesArrivesToItsLastLine) {
  const std::string flood = "For i As Long = 1 To 100000\n  Print \"line\"; i\nNext\nPrint \"the end\"\nEnd 3\n";
  std::string all;
  for (int i = 1; i <= 100000; ++i) all += "line " + std::to_string(i) + "\n";
  all += "the end\n";
  Start();

  ASSERT_NE(Open("console/flood.vexa", flood), nullptr);
  ASSERT_TRUE(F5AndWait()) << vx::U8(window.Build.BuildLog);
  const std::string shown = TerminalText();
  EXPECT_TRUE(shown.rfind(all, 0) == 0) << shown.size() << " bytes, ending " << shown.substr(shown.size() - 100);

  window.Config.Settings.subsystem = u"gui";
  ASSERT_NE(Open("gui/flood.vexa", flood), nullptr);
  ASSERT_TRUE(F5AndWait()) << vx::U8(window.Build.BuildLog);
  const std::string log = LogOnceEnded("flood");
  const std::string end = "the end\nflood ended (exit code 3)\n";
  ASSERT_GE(log.size(), end.size());
  EXPECT_EQ(log.substr(log.size() - end.size()), end);
  // From the first whole line the Log still holds on, every line is there.
  const size_t first = log.find("\nline ") + 1;
  ASSERT_NE(first, 0u);
  const std::string kept = log.substr(first, log.size() - first - end.size() + std::string("the end\n").size());
  EXPECT_TRUE(all.size() >= kept.size() && all.compare(all.size() - kept.size(), kept.size(), kept) == 0)
      << kept.substr(0, 200);
  EXPECT_GT(kept.size(), 100000u);
  EXPECT_TRUE(window.Panes.OutputShown);
  EXPECT_EQ(window.OutputPane->CurrentTab, vx::kOutputTabLog);
}

// A program's own failures are told: the runtime's report of an error (in
// the terminal of a console program, in the Log of a GUI one) and the exit
// code a GUI program ends with.
TEST_F(BuildHabits, AnExitCodeAndARuntimeErrorAreTold) {
  const struct {
    const char* name;
    const char* text;
    bool gui;
    const char* told;  // in the terminal or the Log, the folder cut away
  } cases[] = {
      {"bye", "Print \"bye\"\nEnd 7\n", true, "bye\nbye ended (exit code 7)\n"},
      {"bounds", "Dim a(1 To 3) As Integer\nDim i As Integer = 5\nPrint \"before\"\na(i) = 1\nPrint \"after\"\n", true,
       "before\n/bounds.vexa:4: runtime error 6 (out of bounds array access), A index 5 not in 1 to 3 in /bounds.vexa\n"
       "bounds ended (exit code 6)\n"},
      {"null", "Dim p As Integer Ptr = 0\nPrint \"before\"\n*p = 3\nPrint \"after\"\n", false,
       "before\n/null.vexa:3: runtime error 7 (null pointer access) in /null.vexa\n"},
  };
  Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    window.Config.Settings.subsystem = c.gui ? u"gui" : u"";
    ASSERT_NE(Open(std::string(c.name) + ".vexa", c.text), nullptr);
    ASSERT_TRUE(F5AndWait()) << vx::U8(window.Build.BuildLog);
    std::string shown = c.gui ? LogOnceEnded(c.name) : TerminalText();
    for (size_t at; (at = shown.find(Root())) != std::string::npos;) shown.erase(at, Root().size());
    EXPECT_NE(shown.find(c.told), std::string::npos) << shown;
    EXPECT_EQ(shown.find("after"), std::string::npos) << shown;
  }
}

}  // namespace build_habits_test
}  // namespace mwtest
