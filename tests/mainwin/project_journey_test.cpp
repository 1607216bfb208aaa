// A user who makes projects with vxEdit, by keys in the real window and
// with this build's compiler: New Project of every kind, Project Options,
// then F5 and the program that runs.
#include "mw_fixture.h"

#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <vector>

#include "base/text.h"
#include "core/buildrun/target.h"
#include "core/project/project.h"
#include "core/tomledit/tomledit.h"
#include "dialogs/new_project_dialog.h"
#include "dialogs/project_options_dialog.h"
#include "documents/documents.h"
#include "mainwin/build_cmds.h"
#include "mainwin/buffers.h"
#include "mainwin/commands.h"
#include "mainwin/hooks.h"
#include "mainwin/projects.h"
#include "mainwin/status.h"
#include "platform/fs.h"
#include "platform/path.h"
#include "vxControls/vxComboBox/vxComboBox.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxStatusBar/vxStatusBar.h"
#include "vxControls/vxTextBox/vxTextBox.h"
#include "vxControls/vxToggle/vxToggle.h"

namespace mwtest {
namespace project_journey_test {

class ProjectJourney : public MainWindowTest {
 protected:
  using Step = std::function<void(VX_HOST*)>;

  void SetUp() override {
    MainWindowTest::SetUp();
    if (!vx::IsRegularFile(VEXA_EXE)) GTEST_SKIP() << "the compiler is not built";
    setenv("XDG_CACHE_HOME", (Root() + "/cache").c_str(), 1);
    setenv("TERMINAL", (std::string(VX_SOURCE_DIR) + "/tests/mainwin/fake_terminal.sh").c_str(), 1);
    terminalOut = Root() + "/terminal.out";
    setenv("FAKE_TERMINAL_OUT", terminalOut.c_str(), 1);
    window.SpawnHook = vx::DefaultSpawn;
  }
  void TearDown() override {
    if (timer_) vxApp_KillTimer(timer_);
    timer_ = 0;
    MainWindowTest::TearDown();
  }
  void Start() {
    Create();
    window.Config.Settings.vexa = vx::U16(VEXA_EXE);
  }

  // The host of the modal project dialog that shows, or none.
  VX_HOST* DialogHost() {
    if (window.NewProjectDialog && window.NewProjectDialog->modal && window.NewProjectDialog->form)
      return window.NewProjectDialog->form->Host;
    if (window.ProjectOptionsDialog && window.ProjectOptionsDialog->modal && window.ProjectOptionsDialog->form)
      return window.ProjectOptionsDialog->form->Host;
    return nullptr;
  }
  // The steps run while a project dialog shows, one per tick, each after
  // the input the one before queued has been handled.
  void WhileOpen(std::vector<Step> steps) {
    steps_ = std::move(steps);
    next_ = 0;
    ticks_ = 0;
    if (!timer_) timer_ = vxApp_SetTimer(25, Tick, this);
  }
  static void Tick(int32_t, void* data) {
    auto* t = static_cast<ProjectJourney*>(data);
    VX_HOST* h = t->DialogHost();
    if (!h) return;
    if (SDL_HasEvents(SDL_EVENT_KEY_DOWN, SDL_EVENT_MOUSE_REMOVED)) return;
    if (t->next_ < t->steps_.size()) {
      const Step step = t->steps_[t->next_++];
      step(h);
    } else if (++t->ticks_ > 80) {
      ADD_FAILURE() << "a project dialog was still open";
      QueueKey(h, SDLK_ESCAPE);
    }
  }
  static void QueueKey(VX_HOST* h, SDL_Keycode key, SDL_Keymod mod = SDL_KMOD_NONE) {
    for (bool down : {true, false}) {
      SDL_Event e = sdltest::KeyEvent(h->windowId, down, key, mod);
      e.key.scancode = SDL_GetScancodeFromKey(key, nullptr);
      sdltest::Push(e);
    }
  }
  static Step Key(SDL_Keycode key, SDL_Keymod mod = SDL_KMOD_NONE) {
    return [key, mod](VX_HOST* h) { QueueKey(h, key, mod); };
  }
  // Selects the focused field's text and types over it.
  static Step Retype(const std::string& text) {
    return [text](VX_HOST* h) {
      QueueKey(h, SDLK_A, SDL_KMOD_LCTRL);
      if (text.empty()) QueueKey(h, SDLK_DELETE);
      else sdltest::Push(sdltest::TextEvent(h->windowId, SDL_strdup(text.c_str())));
    };
  }
  static Step Check(std::function<void()> check) {
    return [check](VX_HOST*) { check(); };
  }
  // A click on the Project cell of the status bar.
  void ClickProjectCell() {
    VXRECT bar{}, cell{};
    vxWidget_WindowRect(window.StatusBar1, &bar);
    ASSERT_TRUE(vxStatusBar_GetPanelRect(window.StatusBar1, vx::kCellProject, &cell));
    Click(bar.left + (cell.left + cell.right) / 2.0f, bar.top + (cell.top + cell.bottom) / 2.0f);
  }
  // F5, and what the program printed in the terminal.
  std::string BuildAndRun() {
    (void)vx::RemoveFile(terminalOut);
    Press(SDLK_F5);
    EXPECT_TRUE(PumpUntil([&] { return !vx::IsBuildRunning(window); }, 120000));
    EXPECT_TRUE(window.Build.LastBuildOK) << vx::U8(window.StickyStatusMessage) << "\n" << vx::U8(window.Build.BuildLog);
    if (!window.Build.LastBuildOK) return "";
    PumpUntil([&] { return !ReadFile(terminalOut).empty(); }, 15000);
    return ReadFile(terminalOut);
  }
  std::string terminalOut;

 private:
  std::vector<Step> steps_;
  size_t next_ = 0;
  int ticks_ = 0;
  int32_t timer_ = 0;
};

// New Project by keys for a console program, in a folder whose name has a
// blank, capitals and an accent; Escape leaves Project Options; F5 builds
// and runs it.
TEST_F(ProjectJourney, NewConsoleProjectByKeysBuildsAndRuns) {
  Start();
  const std::string folder = Root() + "/My Proj\xC3\xA9";
  WhileOpen({Retype(folder), Key(SDLK_TAB), Key(SDLK_TAB), Retype("Mon Projet \xC3\xA9t\xC3\xA9"), Key(SDLK_TAB),
             Retype("Mon Programme.vexa"), Key(SDLK_RETURN),
             Check([&] { EXPECT_NE(window.ProjectOptionsDialog, nullptr); }), Key(SDLK_ESCAPE)});
  ClickProjectCell();
  ASSERT_TRUE(window.ProjectOpen) << vx::U8(window.StatusMessage);
  EXPECT_EQ(window.CurrentProject.path, folder + "/project.toml");
  EXPECT_TRUE(vx::IsRegularFile(folder + "/Mon Programme.vexa")) << ReadFile(folder + "/project.toml");
  EXPECT_EQ(BuildAndRun().rfind("Hello from vexa\n", 0), 0u);
  // An edit typed into the main file, not saved: F5 saves it, builds again
  // and runs the new program.
  ASSERT_EQ(vx::GetActivePath(window), vx::U16(folder + "/Mon Programme.vexa"));
  Ctrl(SDLK_END);
  Type("print \"and again\"\n");
  EXPECT_EQ(BuildAndRun().rfind("Hello from vexa\nand again\n", 0), 0u);
  EXPECT_NE(ReadFile(folder + "/Mon Programme.vexa").find("and again"), std::string::npos);
}

// New Project by keys: Escape leaves no folder and no project behind;
// typed again and taken with Enter, and Enter on the Project Options that
// follow, the project opens on its main file and F5 at once builds and
// runs it.
TEST_F(ProjectJourney, EscapeMakesNothingAndEnterMakesAProjectThatBuildsAtOnce) {
  Start();
  const std::string folder = Root() + "/Nouveau Proj \xC3\xA9";
  WhileOpen({Retype(folder), Key(SDLK_TAB), Key(SDLK_TAB), Retype("Nouveau"), Key(SDLK_ESCAPE)});
  ClickProjectCell();
  EXPECT_EQ(window.NewProjectDialog, nullptr);
  EXPECT_FALSE(window.ProjectOpen);
  EXPECT_FALSE(vx::PathExists(folder));
  EXPECT_EQ(window.ProjectOptionsDialog, nullptr) << "Escape does not go on to Project Options";

  bool optionsShown = false;
  WhileOpen({Retype(folder), Key(SDLK_TAB), Key(SDLK_TAB), Retype("Nouveau"), Key(SDLK_RETURN),
             Check([&] { optionsShown = window.ProjectOptionsDialog != nullptr; }), Key(SDLK_RETURN)});
  ClickProjectCell();
  EXPECT_TRUE(optionsShown);
  ASSERT_TRUE(window.ProjectOpen) << vx::U8(window.StatusMessage);
  EXPECT_EQ(window.ProjectOptionsDialog, nullptr);
  EXPECT_EQ(vx::U8(window.StatusMessage), "project Nouveau Proj \xC3\xA9");
  EXPECT_EQ(vx::U8(vx::GetActivePath(window)), folder + "/main.vexa");
  EXPECT_NE(ReadFile(folder + "/project.toml").find("name = 'Nouveau'\n"), std::string::npos);
  EXPECT_EQ(BuildAndRun().rfind("Hello from vexa\n", 0), 0u);
  EXPECT_EQ(vx::U8(window.Build.LastProgram), folder + "/out/main");
}

// Every kind the dialog offers, chosen by keys: the project file names it
// and F5 builds it; a program runs, a library is built and not started.
TEST_F(ProjectJourney, EveryKindByKeys) {
  Start();
  for (int kind = 0; kind < 4; ++kind) {
    SCOPED_TRACE(kind);
    const std::string folder = Root() + "/Kind" + std::to_string(kind);
    std::vector<Step> steps = {Retype(folder), Key(SDLK_TAB), Key(SDLK_TAB), Retype("k"), Key(SDLK_TAB),
                               Retype("App.vexa"), Key(SDLK_TAB)};
    for (int i = 0; i < kind; ++i) steps.push_back(Key(SDLK_DOWN));
    steps.push_back(Check([&, kind] {
      ASSERT_NE(window.NewProjectDialog, nullptr);
      EXPECT_EQ(vxComboBox_GetCurSel(window.NewProjectDialog->kindChoice), kind);
    }));
    steps.push_back(Key(SDLK_TAB));  // to Create: Enter on the choice opens its list
    steps.push_back(Key(SDLK_RETURN));
    // Project Options of the new project: the output field's hint.
    std::string cue;
    steps.push_back(Check([&] {
      ASSERT_NE(window.ProjectOptionsDialog, nullptr);
      cue = vx::U8(vxTextBox_GetCueBannerText(window.ProjectOptionsDialog->outputField.textBox));
    }));
    steps.push_back(Key(SDLK_ESCAPE));
    WhileOpen(steps);
    ClickProjectCell();
    ASSERT_TRUE(window.ProjectOpen) << vx::U8(window.StatusMessage);
    const std::string toml = ReadFile(folder + "/project.toml");
    const char* key[] = {"", "subsystem = 'gui'", "kind = 'dll'", "kind = 'lib'"};
    if (kind > 0) {
      EXPECT_NE(toml.find(key[kind]), std::string::npos) << toml;
    }
    (void)vx::RemoveFile(terminalOut);
    Press(SDLK_F5);
    ASSERT_TRUE(PumpUntil([&] { return !vx::IsBuildRunning(window); }, 120000));
    ASSERT_TRUE(window.Build.LastBuildOK) << vx::U8(window.StickyStatusMessage) << "\n" << vx::U8(window.Build.BuildLog);
    const std::string built = vx::U8(window.Build.LastProgram);
    const char* file[] = {"out/app", "out/app", "out/libapp.so", "out/libapp.a"};
    EXPECT_EQ(built, folder + "/" + file[kind]);
    EXPECT_TRUE(vx::IsRegularFile(built)) << built;
    // Where the file goes when no output is named, as the project file and
    // the dialog say it: the file the build wrote.
    EXPECT_EQ(cue, file[kind]);
    EXPECT_NE(toml.find(std::string("# Output file name; else ") + file[kind] + "\n"), std::string::npos) << toml;
    if (kind == 0) {
      ASSERT_TRUE(PumpUntil([&] { return !ReadFile(terminalOut).empty(); }, 15000));
      EXPECT_EQ(ReadFile(terminalOut).rfind("Hello from vexa\n", 0), 0u) << ReadFile(terminalOut);
    } else if (kind == 1) {
      // A GUI program has no terminal: its print output is in the Log.
      ASSERT_TRUE(PumpUntil([&] { return vx::U8(window.Build.BuildLog).find("app ended") != std::string::npos; }, 15000));
      EXPECT_NE(vx::U8(window.Build.BuildLog).find("\nHello from vexa\napp ended (exit code 0)\n"), std::string::npos)
          << vx::U8(window.Build.BuildLog);
    } else {
      // A library is built, and nothing is started: not by F5, nor by
      // Run, nor by F6.
      const std::string said = vx::LastName(built) + " is a library: a program that uses it is what runs";
      EXPECT_NE(vx::U8(window.StickyStatusMessage).find("Build OK"), std::string::npos);
      EXPECT_NE(vx::U8(window.StickyStatusMessage).find(said), std::string::npos) << vx::U8(window.StickyStatusMessage);
      vx::RunCommand(window, vx::kCmdRunExe);
      EXPECT_EQ(vx::U8(window.StatusMessage), said);
      Press(SDLK_F6);
      ASSERT_TRUE(PumpUntil([&] { return !vx::IsBuildRunning(window); }, 120000));
      EXPECT_FALSE(window.Debug.DebugActive);
      EXPECT_NE(vx::U8(window.StickyStatusMessage).find(said), std::string::npos) << vx::U8(window.StickyStatusMessage);
      PumpFor(500);
      EXPECT_FALSE(vx::PathExists(terminalOut)) << ReadFile(terminalOut);
    }
    ASSERT_TRUE(vx::CloseProject(window));
  }
}

// Project Options by keys on the project New Project wrote: the output
// file, the command line, switches that optimise and define, a folder to
// copy to; Enter. The project file keeps its comments and gets the keys,
// and F5 builds the program with each of them: it is where the output says,
// sees the define, gets the arguments, and is copied.
TEST_F(ProjectJourney, ProjectOptionsByKeysReachTheBuiltProgram) {
  const std::string folder = Root() + "/Opts";
  WriteFile("Opts/main.vexa",
            "#ifdef GREETING\nprint GREETING\n#else\nprint \"no define\"\n#endif\n"
            "for i as integer = 1 to __VX_ARGC__ - 1\n  print \"arg \"; command(i)\nnext\n");
  const std::string project = WriteFile("Opts/project.toml", vx::U8(vx::NewProjectToml(u"Opts", u"main", u"main.vexa")));
  Start();
  ASSERT_TRUE(vx::OpenProject(window, project));
  EXPECT_EQ(BuildAndRun().rfind("no define\n", 0), 0u);
  // The focus starts in the output field; Tab goes past its browse button.
  WhileOpen({Retype("bin/My App"), Key(SDLK_TAB), Key(SDLK_TAB), Retype("one \"two words\""), Key(SDLK_TAB),
             Retype("  -O2 -d \"GREETING=\\\"hi there\\\"\"  "), Key(SDLK_TAB), Retype("dist"), Key(SDLK_RETURN)});
  ClickProjectCell();
  EXPECT_EQ(window.ProjectOptionsDialog, nullptr);
  const std::string toml = ReadFile(project);
  for (const char* line : {"output = 'bin/My App'", "options = ['-O2', '-d', 'GREETING=\"hi there\"']",
                           "copy_to = ['dist']", "command_line = 'one \"two words\"'",
                           "# another package's folder; its modules are then #import-ed by its name:"})
    EXPECT_NE(toml.find(line), std::string::npos) << line << "\n" << toml;
  const std::string out = BuildAndRun();
  EXPECT_EQ(out.rfind("hi there\narg one\narg two words\n", 0), 0u) << out;
  EXPECT_EQ(vx::U8(window.Build.LastProgram), folder + "/dist/My App");
  EXPECT_TRUE(vx::IsRegularFile(folder + "/bin/My App"));
  EXPECT_TRUE(vx::IsRegularFile(folder + "/dist/My App"));
  // A second time, Escape: nothing changes.
  WhileOpen({Retype("elsewhere"), Key(SDLK_ESCAPE)});
  ClickProjectCell();
  EXPECT_EQ(ReadFile(project), toml);
}

// Switches typed in Project Options with their values after "=", a folder
// with a blank and accented letters, a define whose value has blanks: each
// stays one argument in the project file and on its way to the compiler,
// and F5 runs the program they make. Typed again with a blank after the
// switch, they make the same program.
TEST_F(ProjectJourney, SwitchValuesTypedWithBlanksStayOneArgument) {
  WriteFile("Eq Opts/my incs/\xC3\xBCn\xC3\xAF/word.bi", "Const WORD = \"from the folder\"\n");
  WriteFile("Eq Opts/main.vexa", "#Include \"word.bi\"\nPrint WORD\nPrint N\n");
  const std::string project =
      WriteFile("Eq Opts/project.toml", vx::U8(vx::NewProjectToml(u"Eq Opts", u"main", u"main.vexa")));
  Start();
  ASSERT_TRUE(vx::OpenProject(window, project));
  for (const std::string typed : {"-i=\"my incs/\xC3\xBCn\xC3\xAF\" -d=\"N=1 + 2\"",
                                  "-i \"my incs/\xC3\xBCn\xC3\xAF\" -d \"N=1 + 2\""}) {
    SCOPED_TRACE(typed);
    WhileOpen({Key(SDLK_TAB), Key(SDLK_TAB), Key(SDLK_TAB), Retype(typed), Key(SDLK_RETURN)});
    ClickProjectCell();
    EXPECT_EQ(window.ProjectOptionsDialog, nullptr);
    const std::string items = typed[2] == '='
                                  ? "options = ['-i=my incs/\xC3\xBCn\xC3\xAF', '-d=N=1 + 2']\n"
                                  : "options = ['-i', 'my incs/\xC3\xBCn\xC3\xAF', '-d', 'N=1 + 2']\n";
    EXPECT_NE(ReadFile(project).find(items), std::string::npos) << ReadFile(project);
    EXPECT_EQ(BuildAndRun().rfind("from the folder\n 3\n", 0), 0u) << vx::U8(window.Build.BuildLog);
  }
}

// The project file broken by hand, as another editor saves it: a target's
// block copied and not renamed, a key given twice, a string left open. F5
// fails with the compiler's words naming the line in the Log; a click on
// the Project cell names the file and the line and opens it; neither
// writes the file. Mended, F5 builds the program again.
TEST_F(ProjectJourney, AHandBrokenProjectFileIsNamedByLineAndLeftAsItIs) {
  WriteFile("Kaputt/a.vexa", "Print \"from a\"\n");
  WriteFile("Kaputt/b.vexa", "Print \"from b\"\n");
  const std::string good = "[package]\nname = 'Kaputt'\n\n[target.app]\nmain = 'a.vexa'\n";
  const std::string project = WriteFile("Kaputt/project.toml", good);
  Start();
  ASSERT_TRUE(vx::OpenProject(window, project));
  EXPECT_EQ(BuildAndRun().rfind("from a\n", 0), 0u);
  const struct {
    std::string text, compilerSays, readerLine;
  } cases[] = {
      {good + "\n[target.app]\nmain = 'b.vexa'\n", "project.toml(7): [target.app] is given a second time (first on line 4)",
       "project.toml: line 7"},
      {good + "main = 'b.vexa'\n", "project.toml(6): 'main' in [target.app] is given a second time (first on line 5)",
       "project.toml: line 6"},
      {good + "output = 'bin/app\n", "project.toml(6): unterminated string", "project.toml: line 6"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    WriteFile("Kaputt/project.toml", c.text);
    Press(SDLK_F5);
    ASSERT_TRUE(PumpUntil([&] { return !vx::IsBuildRunning(window); }, 120000));
    EXPECT_FALSE(window.Build.LastBuildOK);
    EXPECT_NE(vx::U8(window.Build.BuildLog).find(c.compilerSays), std::string::npos) << vx::U8(window.Build.BuildLog);
    EXPECT_EQ(vx::U8(window.StickyStatusMessage).rfind("Build failed", 0), 0u) << vx::U8(window.StickyStatusMessage);
    ClickProjectCell();
    EXPECT_EQ(window.ProjectOptionsDialog, nullptr);
    EXPECT_EQ(vx::U8(window.StatusMessage).rfind(c.readerLine, 0), 0u) << vx::U8(window.StatusMessage);
    vx::EditBuffer* shown = vx::GetActiveBuffer(window);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(vx::U8(shown->Path), project);
    EXPECT_EQ(ReadFile(project), c.text);
  }
  WriteFile("Kaputt/project.toml", good);
  EXPECT_EQ(BuildAndRun().rfind("from a\n", 0), 0u);
}

// A define of the build configuration, then the same define typed into
// the target's switches in Project Options: F5 runs the program with the
// target's value, the project file's own comment saying its switches come
// after the configuration's.
TEST_F(ProjectJourney, TheTargetsSwitchesOverrideTheConfigurations) {
  WriteFile("Wer/main.vexa", "Print WHO\n");
  const std::string project = WriteFile("Wer/project.toml", vx::U8(vx::NewProjectToml(u"Wer", u"main", u"main.vexa")));
  EXPECT_NE(ReadFile(project).find("# Compiler switches, after the build configuration's"), std::string::npos);
  Start();
  window.Config.Settings.builds = {{u"Debug", u"-g -d \"WHO=\\\"the configuration\\\"\"", true}};
  ASSERT_TRUE(vx::OpenProject(window, project));
  EXPECT_EQ(BuildAndRun().rfind("the configuration\n", 0), 0u);
  WhileOpen({Key(SDLK_TAB), Key(SDLK_TAB), Key(SDLK_TAB), Retype("-d \"WHO=\\\"this target\\\"\""), Key(SDLK_RETURN)});
  ClickProjectCell();
  EXPECT_EQ(window.ProjectOptionsDialog, nullptr);
  EXPECT_NE(ReadFile(project).find("options = ['-d', 'WHO=\"this target\"']\n"), std::string::npos) << ReadFile(project);
  EXPECT_EQ(BuildAndRun().rfind("this target\n", 0), 0u);
}

// New Project by the mouse in a folder that exists already with the
// user's own main file, then Project Options by keys: an output name with a
// capital, an argument, a define, the resource switch by Space; Tab to OK,
// Enter. F5 runs the program where the output says, with the define and the
// argument. Reopened, the dialog shows what was saved; edits then Escape
// change nothing; and `vexa build` from a shell in the folder writes the
// same program.
TEST_F(ProjectJourney, OptionsSavedShowAgainAndTheShellBuildsTheSameProgram) {
  const std::string folder = Root() + "/Shell Check";
  const std::string mainText = "#ifdef WHO\nprint \"who is defined\"\n#endif\n"
                               "for i as integer = 1 to __VX_ARGC__ - 1\n  print \"arg \"; command(i)\nnext\n";
  WriteFile("Shell Check/Hello World.vexa", mainText);
  Start();
  WhileOpen({Retype(folder), Key(SDLK_TAB), Key(SDLK_TAB), Retype("Shell Check"), Key(SDLK_TAB),
             Retype("Hello World.vexa"), Key(SDLK_RETURN),
             // Project Options of the new project follows.
             Retype("bin/Greeter"), Key(SDLK_TAB), Key(SDLK_TAB), Retype("alpha"), Key(SDLK_TAB), Retype("-d WHO=7"),
             Key(SDLK_TAB), Key(SDLK_TAB), Key(SDLK_SPACE),
             Check([&] {
               ASSERT_NE(window.ProjectOptionsDialog, nullptr);
               EXPECT_TRUE(vxToggle_GetChecked(window.ProjectOptionsDialog->resourceToggle));
             }),
             Key(SDLK_TAB), Key(SDLK_RETURN)});
  ClickProjectCell();
  ASSERT_TRUE(window.ProjectOpen) << vx::U8(window.StatusMessage);
  EXPECT_EQ(window.ProjectOptionsDialog, nullptr);
  EXPECT_EQ(ReadFile(folder + "/Hello World.vexa"), mainText);
  const std::string project = folder + "/project.toml";
  const std::string toml = ReadFile(project);
  for (const char* line : {"name = 'Shell Check'\n", "[target.Hello_World]\n", "main = 'Hello World.vexa'\n",
                           "output = 'bin/Greeter'\n", "options = ['-d', 'WHO=7']\n", "command_line = 'alpha'\n",
                           "resources = [\"resource.rc\"]\n"})
    EXPECT_NE(toml.find(line), std::string::npos) << line << "\n" << toml;
  EXPECT_TRUE(vx::IsRegularFile(folder + "/resource.rc"));
  EXPECT_TRUE(vx::IsRegularFile(folder + "/manifest.xml"));
  EXPECT_EQ(BuildAndRun().rfind("who is defined\narg alpha\n", 0), 0u);
  EXPECT_EQ(vx::U8(window.Build.LastProgram), folder + "/bin/Greeter");

  // Reopened: the saved values; edits in every field, then Escape.
  WhileOpen({Check([&] {
               ASSERT_NE(window.ProjectOptionsDialog, nullptr);
               const ProjectOptionsDialog& d = *window.ProjectOptionsDialog;
               EXPECT_EQ(vx::U8(GetPathFieldText(d.outputField)), "bin/Greeter");
               EXPECT_EQ(vx::U8(vxTextBox_GetText(d.commandLineBox)), "alpha");
               EXPECT_EQ(vx::U8(vxTextBox_GetText(d.switchesBox)), "-d WHO=7");
               EXPECT_EQ(vx::U8(vxTextBox_GetText(d.copyBox)), "");
               EXPECT_TRUE(vxToggle_GetChecked(d.resourceToggle));
             }),
             Retype("elsewhere"), Key(SDLK_TAB), Key(SDLK_TAB), Retype("beta"), Key(SDLK_TAB), Retype("-d WHO=8"),
             Key(SDLK_TAB), Retype("dist"), Key(SDLK_TAB), Key(SDLK_SPACE), Key(SDLK_ESCAPE)});
  ClickProjectCell();
  EXPECT_EQ(window.ProjectOptionsDialog, nullptr);
  EXPECT_EQ(ReadFile(project), toml);
  EXPECT_FALSE(vx::PathExists(folder + "/dist"));

  // From a shell: the same program, in the same place.
  ASSERT_TRUE(vx::RemoveFile(folder + "/bin/Greeter"));
  const std::string shell = "cd '" + folder + "' && '" + std::string(VEXA_EXE) + "' build >/dev/null 2>&1 && " +
                            "'./bin/Greeter' shell 2>&1";
  std::string out;
  FILE* p = popen(shell.c_str(), "r");
  ASSERT_NE(p, nullptr);
  char buf[4096];
  for (size_t got; (got = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, got);
  EXPECT_EQ(pclose(p), 0) << out;
  EXPECT_EQ(out, "who is defined\narg shell\n");
}

// Run (Shift+F5) with nothing built since the project opened, as after a
// restart: the project's program where its build put it runs, for the
// place the compiler chooses and for an output named in the project file
// (with a backslash too, as the compiler reads it);
// a library is named as one. An old executable beside the main file (a
// build of that file alone, before it had a project) is not started.
TEST_F(ProjectJourney, RunBeforeABuildRunsWhatTheProjectBuilt) {
  struct Case {
    const char* folder;
    const char16_t* key;    // set in the target's table, or none
    const char16_t* value;
    const char* built;      // below the folder
  };
  const Case cases[] = {
      {"Mon Projet \xC3\xA9", nullptr, nullptr, "out/mon_projet__"},
      {"Sortie \xC3\xA9", u"output", u"'bin/Mon Prog \u00e9'", "bin/Mon Prog \xC3\xA9"},
      {"Habitude", u"output", u"'bin\\Prog'", "bin/Prog"},  // written with a Windows habit
      {"Biblioth\xC3\xA8que", u"kind", u"'lib'", "out/libbiblioth_que.a"},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    const std::string folder = Root() + "/" + c.folder;
    const std::u16string name = vx::U16(c.folder);
    std::u16string toml = vx::NewProjectToml(name, name, u"main.vexa");
    if (c.key) toml = vx::SetTomlValue(toml, u"target." + vx::build::ReadProjectTarget(toml).Value().name, c.key, c.value);
    const std::string project = WriteFile(std::string(c.folder) + "/project.toml", vx::U8(toml));
    WriteFile(std::string(c.folder) + "/main.vexa", vx::U8(vx::NewFileTemplate(c.key && c.key[0] == u'k' ? 4 : 1)));
    const std::string stale = WriteFile(std::string(c.folder) + "/main", "#!/bin/sh\necho stale program\n");
    ASSERT_EQ(chmod(stale.c_str(), 0755), 0);
    ASSERT_TRUE(vx::OpenProject(window, project));
    Ctrl(SDLK_F5);  // Compile
    ASSERT_TRUE(PumpUntil([&] { return !vx::IsBuildRunning(window); }, 120000));
    ASSERT_TRUE(window.Build.LastBuildOK) << vx::U8(window.Build.BuildLog);
    ASSERT_TRUE(vx::IsRegularFile(folder + "/" + c.built)) << vx::U8(window.Build.BuildLog);
    ASSERT_TRUE(vx::CloseProject(window));
    ASSERT_TRUE(vx::OpenProject(window, project));
    (void)vx::RemoveFile(terminalOut);
    Press(SDLK_F5, SDL_KMOD_LSHIFT);  // Run
    EXPECT_EQ(vx::U8(window.Build.LastProgram), folder + "/" + c.built);
    if (c.key && c.key[0] == u'k') {
      EXPECT_EQ(vx::U8(window.StatusMessage),
                vx::LastName(c.built) + " is a library: a program that uses it is what runs");
    } else {
      ASSERT_TRUE(PumpUntil([&] { return !ReadFile(terminalOut).empty(); }, 15000)) << vx::U8(window.StatusMessage);
      EXPECT_EQ(ReadFile(terminalOut).rfind("Hello from vexa\n", 0), 0u) << ReadFile(terminalOut);
    }
    ASSERT_TRUE(vx::CloseProject(window));
  }
}

}  // namespace project_journey_test
}  // namespace mwtest
