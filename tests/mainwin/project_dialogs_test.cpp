// The main window's side of Project Options and New Project: which bytes of
// project.toml change (and that nothing is written for no change, or over a
// file changed meanwhile), the resource files, the refusals with their
// messages, the new project's files, the guard against replacing a project
// file unasked, and the project-relative browse hook.
#include <filesystem>
#include <string>

#include "core/project/project.h"
#include "core/tomledit/tomledit.h"
#include "vxControls/vxComboBox/vxComboBox.h"
#include "vxControls/vxToggle/vxToggle.h"
#include "dialogs/new_project_dialog.h"
#include "dialogs/project_options_dialog.h"
#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/hooks.h"
#include "mainwin/project_dialogs.h"
#include "mainwin/projects.h"
#include "mw_fixture.h"
#include "platform/os.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace mainwin_project_dialogs_test {

using mwtest::MainWindowTest;
using vx::U16;
using vx::U8;

constexpr char kProject[] =
    "# my project\n"
    "[package]\n"
    "name = 'demo'\n"
    "\n"
    "[target.app]\n"
    "main = 'main.vexa'   # the entry\n"
    "output = 'bin/app.exe'\n"
    "options = ['-mt']\n"
    "copy_to = ['dist', '.']\n"
    "\n"
    "[run]\n"
    "command_line = '-v'\n";

class ProjectDialogsWindow : public MainWindowTest {
 protected:
  void OpenDemo(const std::string& text = kProject) {
    WriteFile("p/main.vexa", "print 1\n");
    project = WriteFile("p/project.toml", text);
    Create();
    ASSERT_TRUE(vx::OpenProject(window, project));
  }
  ProjectOptionsDialog& Options() {
    vx::OpenProjectOptions(window);
    EXPECT_NE(window.ProjectOptionsDialog, nullptr);
    return *window.ProjectOptionsDialog;
  }
  // Sets the boxes, then OK as the dialog's button gives it.
  void Finish(ProjectOptionsDialog& d) {
    CloseProjectOptions(d, true);
    vx::FinishProjectOptions(window, true);
  }
  std::string Dir() const { return Root() + "/p"; }
  std::string project;
};

TEST_F(ProjectDialogsWindow, OkWithoutChangesWritesNoByte) {
  OpenDemo();
  ProjectOptionsDialog& d = Options();
  EXPECT_EQ(vxTextBox_GetText(d.copyBox), u"dist;.");
  EXPECT_EQ(vxTextBox_GetText(d.commandLineBox), u"-v");
  const auto stamp = std::filesystem::last_write_time(project);
  // OK through the keyboard: Space on the focused button.
  vxHost_SetFocus(d.form->Host, d.okButton);
  for (bool down : {true, false}) sdltest::Push(sdltest::KeyEvent(d.form->Host->windowId, down, SDLK_SPACE, SDL_KMOD_NONE));
  const bool ok = RunProjectOptions(d);
  EXPECT_TRUE(ok);
  vx::FinishProjectOptions(window, ok);
  EXPECT_EQ(window.ProjectOptionsDialog, nullptr);
  EXPECT_EQ(ReadFile(project), kProject);
  EXPECT_EQ(std::filesystem::last_write_time(project), stamp);
  EXPECT_FALSE(std::filesystem::exists(Dir() + "/resource.rc"));
}

TEST_F(ProjectDialogsWindow, EditedValuesChangeOnlyTheirLines) {
  struct Case {
    const char* name;
    std::u16string output, options, copy, command;
    std::string from, to;
  } cases[] = {
      {"output", u"out/x.exe", u"-mt", u"dist;.", u"-v", "output = 'bin/app.exe'\n", "output = 'out/x.exe'\n"},
      {"output cleared", u"", u"-mt", u"dist;.", u"-v", "output = 'bin/app.exe'\n", ""},
      {"switches", u"bin/app.exe", u"-g -d NAME=\"a b\"", u"dist;.", u"-v", "options = ['-mt']\n",
       "options = ['-g', '-d', 'NAME=a b']\n"},
      {"copy", u"bin/app.exe", u"-mt", u"dist; ;out", u"-v", "copy_to = ['dist', '.']\n", "copy_to = ['dist', 'out']\n"},
      {"command", u"bin/app.exe", u"-mt", u"dist;.", u"", "command_line = '-v'\n", ""},
  };
  OpenDemo();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(vx::WriteAtomic(project, kProject).Ok());
    ProjectOptionsDialog& d = Options();
    SetPathFieldText(d.outputField, c.output);
    vxTextBox_SetText(d.switchesBox, c.options);
    vxTextBox_SetText(d.copyBox, c.copy);
    vxTextBox_SetText(d.commandLineBox, c.command);
    Finish(d);
    std::string want = kProject;
    want.replace(want.find(c.from), c.from.size(), c.to);
    EXPECT_EQ(ReadFile(project), want);
  }
}

TEST_F(ProjectDialogsWindow, ResourceSwitchWritesTheFilesAndTheListEntry) {
  OpenDemo();
  WriteFile("p/resource.rc", "mine\n");
  ProjectOptionsDialog& d = Options();
  vxToggle_SetChecked(d.resourceToggle, true);
  Finish(d);
  EXPECT_EQ(ReadFile(Dir() + "/resource.rc"), "mine\n");  // kept
  EXPECT_EQ(ReadFile(Dir() + "/manifest.xml"), U8(vx::build::ManifestText(u"demo")));
  const std::string on = ReadFile(project);
  EXPECT_NE(on.find("[target.app.windows]\nresources = [\"resource.rc\"]\n"), std::string::npos) << on;
  ProjectOptionsDialog& e = Options();
  EXPECT_TRUE(vxToggle_GetChecked(e.resourceToggle));
  vxToggle_SetChecked(e.resourceToggle, false);
  Finish(e);
  const std::string off = ReadFile(project);
  EXPECT_EQ(off.find("resources"), std::string::npos) << off;
  EXPECT_TRUE(std::filesystem::exists(Dir() + "/manifest.xml"));
  EXPECT_TRUE(std::filesystem::exists(Dir() + "/resource.rc"));
}

TEST_F(ProjectDialogsWindow, NewResourceFileGetsItsText) {
  OpenDemo();
  ProjectOptionsDialog& d = Options();
  vxToggle_SetChecked(d.resourceToggle, true);
  Finish(d);
  EXPECT_EQ(ReadFile(Dir() + "/resource.rc"), U8(vx::build::ResourceFileText()));
}

TEST_F(ProjectDialogsWindow, FileChangedWhileOpenIsNotOverwritten) {
  OpenDemo();
  ProjectOptionsDialog& d = Options();
  SetPathFieldText(d.outputField, u"other.exe");
  const std::string theirs = std::string(kProject) + "# edited elsewhere\n";
  ASSERT_TRUE(vx::WriteAtomic(project, theirs).Ok());
  Finish(d);
  EXPECT_EQ(ReadFile(project), theirs);
  EXPECT_EQ(window.StatusMessage, u"project.toml changed on disk while the dialog was open: nothing written");
}

// A target table named in quotes by hand is one the line edits cannot
// follow: the file they would give no longer parses, so the project file
// stays as it was, with no resource files beside it.
TEST_F(ProjectDialogsWindow, ChangesThatWouldBreakTheFileAreNotWritten) {
  // A blank in the quoted name would make the edits' table header
  // unreadable; a dot in it would send them into a new table target.my.app
  // that parses, while the target itself kept its old values.
  for (const char* name : {"my app", "my.app"}) {
    SCOPED_TRACE(name);
    const std::string quoted = std::string("[package]\n"
                                           "name = 'demo'\n"
                                           "\n"
                                           "[target.\"") + name + "\"]\n"
                                                                 "main = 'main.vexa'\n";
    OpenDemo(quoted);
    ProjectOptionsDialog& d = Options();
    SetPathFieldText(d.outputField, u"bin/app");
    vxToggle_SetChecked(d.resourceToggle, true);
    Finish(d);
    EXPECT_EQ(ReadFile(project), quoted);
    EXPECT_EQ(window.StatusMessage, u"the changes would leave project.toml unreadable: nothing written");
    EXPECT_FALSE(std::filesystem::exists(Dir() + "/resource.rc"));
    EXPECT_FALSE(std::filesystem::exists(Dir() + "/manifest.xml"));
    ASSERT_TRUE(vx::CloseProject(window));
    Destroy();
    vx::InitMainWindowRecord(window);
  }
}

// A short project.toml saved with a byte-order mark, its target's table on
// the first line: the switches go into that table, the mark stays, and the
// edit is not refused as one that would leave the file unreadable.
TEST_F(ProjectDialogsWindow, AFileWithAByteOrderMarkTakesTheChanges) {
  OpenDemo("\xEF\xBB\xBF[target.app]\nmain = 'main.vexa'\n");
  ProjectOptionsDialog& d = Options();
  vxTextBox_SetText(d.switchesBox, u"-O2");
  Finish(d);
  EXPECT_EQ(window.StatusMessage.find(u"nothing written"), std::u16string::npos) << U8(window.StatusMessage);
  EXPECT_EQ(ReadFile(project), "\xEF\xBB\xBF[target.app]\nmain = 'main.vexa'\noptions = ['-O2']\n");
}

// A project.toml saved in a code page by another editor (a comment with
// an accented letter in Latin-1): OK would have written it back with the
// letter replaced. The dialog does not open; the file opens in the editor
// with the reader's reason, and stays byte for byte.
TEST_F(ProjectDialogsWindow, AFileThatIsNotUtf8IsOpenedInsteadOfEdited) {
  const std::string latin1 = "# caf\xE9 au lait\n[target.app]\nmain = 'main.vexa'\n";
  OpenDemo(latin1);
  vx::OpenProjectOptions(window);
  EXPECT_EQ(window.ProjectOptionsDialog, nullptr);
  EXPECT_EQ(vx::GetActivePath(window), U16(project));
  EXPECT_EQ(window.StatusMessage.substr(0, 14), u"project.toml: ") << U8(window.StatusMessage);
  EXPECT_EQ(ReadFile(project), latin1);
}

TEST_F(ProjectDialogsWindow, RefusalsShowTheirMessages) {
  OpenDemo("[package]\nname = 'demo'\n");
  vx::OpenProjectOptions(window);
  EXPECT_EQ(window.ProjectOptionsDialog, nullptr);
  EXPECT_EQ(window.StatusMessage, u"project.toml: no [target.<name>]: no program to build");
  vx::EditBuffer* b = vx::FindOpenBuffer(window, U16(project));
  ASSERT_NE(b, nullptr);  // opened for the user to mend
  Type("# x\n");
  ASSERT_TRUE(vx::IsBufferModified(*b));
  window.StatusMessage.clear();
  vx::OpenProjectOptions(window);
  EXPECT_EQ(window.ProjectOptionsDialog, nullptr);
  EXPECT_EQ(window.StatusMessage, u"project.toml has unsaved changes: save it first");
}

// The project folder removed outside vxEdit while the project is open:
// Project Options says the file is gone, not that it names no program.
TEST_F(ProjectDialogsWindow, AProjectFileGoneSinceOpeningIsReportedAsGone) {
  OpenDemo();
  std::filesystem::remove_all(Dir());
  vx::OpenProjectOptions(window);
  EXPECT_EQ(window.ProjectOptionsDialog, nullptr);
  EXPECT_EQ(window.StatusMessage, u"project.toml: no such file or directory");
  EXPECT_EQ(vx::FindOpenBuffer(window, U16(project)), nullptr);
  EXPECT_FALSE(std::filesystem::exists(Dir()));
}

TEST_F(ProjectDialogsWindow, BrowseAnswersInsideTheProjectComeBackRelative) {
  OpenDemo();
  Options();  // the hook answers for the window that opened a dialog
  vx::FinishProjectOptions(window, false);
  fileAnswers = {U16(Dir() + "/bin/app.exe"), U16("/elsewhere/x.exe"), U16(Dir() + "/new"), U16(Dir() + "bin/x"),
                 U16(Root() + "/P/bin/y.exe")};
  EXPECT_EQ(vx::ProjectRelativeBrowse(nullptr, 3, u"bin/app.exe"), u"bin/app.exe");
  ASSERT_EQ(fileDialogs.size(), 1u);
  EXPECT_EQ(fileDialogs[0].kind, vx::kFileDialogSave);
  EXPECT_EQ(fileDialogs[0].initialPath, U16(Dir() + "/bin/app.exe"));
  EXPECT_EQ(vx::ProjectRelativeBrowse(nullptr, 1, u"/abs"), u"/elsewhere/x.exe");
  EXPECT_EQ(fileDialogs[1].kind, vx::kFileDialogOpen);
  EXPECT_EQ(fileDialogs[1].initialPath, u"/abs");
  EXPECT_EQ(vx::ProjectRelativeBrowse(nullptr, 2, u"x"), U16(Dir() + "/new"));  // a folder: as answered
  EXPECT_EQ(fileDialogs[2].initialPath, u"x");
  const std::string savedHome = vx::GetEnvVar("HOME");
  vx::SetEnv("HOME", Root());
  fileAnswers.push_front(U16(Root() + "/mine"));
  EXPECT_EQ(vx::ProjectRelativeBrowse(nullptr, 2, u"~/mine"), U16(Root() + "/mine"));
  vx::SetEnv("HOME", savedHome);
  EXPECT_EQ(fileDialogs.back().initialPath, U16(Root() + "/mine"));  // the chooser starts in the home folder's
  fileDialogs.pop_back();
  EXPECT_EQ(vx::ProjectRelativeBrowse(nullptr, 3, u""), U16(Dir() + "bin/x"));  // no separator after the folder
  // The folder is compared ignoring letter case.
  EXPECT_EQ(vx::ProjectRelativeBrowse(nullptr, 0, u""), u"bin/y.exe");
}

// New Project from the Project cell: the folder, a library main file and
// project.toml with kind 'dll' are made, the project opens, and Project
// Options follows for it.
TEST_F(ProjectDialogsWindow, NewDllProjectThenProjectOptions) {
  Create();
  static vx::MainWindow* win = nullptr;
  win = &window;
  static std::string folder;
  folder = Root() + "/fresh/lib";
  struct Steps {
    static void FillNew(void*) {
      NewProjectDialog* d = win->NewProjectDialog;
      ASSERT_NE(d, nullptr);
      SetPathFieldText(d->folderField, U16(folder));
      vxTextBox_SetText(d->nameBox, u"mylib");
      EXPECT_EQ(vxTextBox_GetText(d->mainBox), u"main.vexa");
      vxComboBox_SetCurSel(d->kindChoice, kNewDll);
      CloseNewProject(*d, true);
      vxApp_Post(CancelOptions, nullptr);
    }
    static void CancelOptions(void*) {
      ProjectOptionsDialog* d = win->ProjectOptionsDialog;
      if (!d || !d->modal) {
        vxApp_Post(CancelOptions, nullptr);
        return;
      }
      CloseProjectOptions(*d, false);
    }
  };
  vxApp_Post(Steps::FillNew, nullptr);
  vx::ProjectOptionsCommand(window);
  EXPECT_EQ(window.NewProjectDialog, nullptr);
  EXPECT_EQ(window.ProjectOptionsDialog, nullptr);
  ASSERT_TRUE(window.ProjectOpen);
  EXPECT_EQ(window.CurrentProject.path, folder + "/project.toml");
  EXPECT_EQ(ReadFile(folder + "/main.vexa"), U8(vx::NewFileTemplate(4)));
  std::u16string want = vx::NewProjectToml(u"mylib", u"main", u"main.vexa", u"dll");
  want = vx::SetTomlValue(want, u"target.main", u"kind", u"'dll'");
  EXPECT_EQ(ReadFile(folder + "/project.toml"), U8(want));
  EXPECT_NE(want.find(u"kind = 'dll'"), std::u16string::npos);
}

TEST_F(ProjectDialogsWindow, NewProjectKeepsAnExistingMainFileAndSetsTheKind) {
  struct Case {
    int32_t kind;
    const char16_t* key;
    const char16_t* value;
    int32_t templateKind;
  } cases[] = {{kNewConsoleProgram, nullptr, nullptr, 1},
               {kNewGuiProgram, u"subsystem", u"'gui'", 1},
               {kNewLibrary, u"kind", u"'lib'", 4}};
  Create();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const std::string dir = Root() + "/k" + std::to_string(n++);
    vx::OpenNewProjectDialog(window);
    NewProjectDialog* d = window.NewProjectDialog;
    ASSERT_NE(d, nullptr);
    SetPathFieldText(d->folderField, U16(dir));
    vxTextBox_SetText(d->nameBox, u"k");
    vxTextBox_SetText(d->mainBox, u"src/app.vexa");
    vxComboBox_SetCurSel(d->kindChoice, c.kind);
    CloseNewProject(*d, true);
    ASSERT_TRUE(vx::FinishNewProjectDialog(window, true));
    EXPECT_EQ(ReadFile(dir + "/src/app.vexa"), U8(vx::NewFileTemplate(c.templateKind)));
    std::u16string want = vx::NewProjectToml(u"k", u"app", u"src/app.vexa", c.kind == kNewLibrary ? u"lib" : u"");
    if (c.key) want = vx::SetTomlValue(want, u"target.app", c.key, c.value);
    EXPECT_EQ(ReadFile(dir + "/project.toml"), U8(want));
    ASSERT_TRUE(vx::CloseProject(window));
  }
  // A main file that exists is never overwritten.
  const std::string kept = WriteFile("old/main.vexa", "mine\n");
  vx::OpenNewProjectDialog(window);
  NewProjectDialog* d = window.NewProjectDialog;
  SetPathFieldText(d->folderField, U16(Root() + "/old"));
  vxTextBox_SetText(d->nameBox, u"old");
  CloseNewProject(*d, true);
  ASSERT_TRUE(vx::FinishNewProjectDialog(window, true));
  EXPECT_EQ(ReadFile(kept), "mine\n");
}

// A main file that names a folder, one that exists or one typed with a
// trailing slash, cannot be written or built: the status line says so and
// nothing is made, neither project.toml nor a folder of the file's name.
TEST_F(ProjectDialogsWindow, NewProjectRefusesAMainFileThatNamesAFolder) {
  Create();
  struct Case {
    const char* what;
    const char16_t* main;
    const char* path;  // the main file's path below the project folder
  } cases[] = {{"an existing folder", u"src", "/src"}, {"a trailing slash", u"app.vexa/", "/app.vexa/"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string dir = Root() + "/new " + c.what;
    ASSERT_TRUE(vx::CreateDirAll(dir + "/src").Ok());
    vx::OpenNewProjectDialog(window);
    NewProjectDialog* d = window.NewProjectDialog;
    ASSERT_NE(d, nullptr);
    SetPathFieldText(d->folderField, U16(dir));
    vxTextBox_SetText(d->nameBox, u"app");
    vxTextBox_SetText(d->mainBox, c.main);
    CloseNewProject(*d, true);
    EXPECT_FALSE(vx::FinishNewProjectDialog(window, true));
    EXPECT_EQ(window.StatusMessage, u"could not write " + U16(dir + c.path));
    EXPECT_FALSE(std::filesystem::exists(dir + "/project.toml"));
    EXPECT_FALSE(std::filesystem::exists(dir + "/app.vexa"));
    EXPECT_FALSE(window.ProjectOpen);
  }
}

// "~/..." typed as the folder makes the project under the home folder, not
// a folder named "~" in whatever folder vxEdit was started from.
TEST_F(ProjectDialogsWindow, NewProjectFolderTypedFromTheHomeFolder) {
  const std::string savedHome = vx::GetEnvVar("HOME");
  vx::SetEnv("HOME", Root());
  Create();
  vx::OpenNewProjectDialog(window);
  NewProjectDialog* d = window.NewProjectDialog;
  ASSERT_NE(d, nullptr);
  SetPathFieldText(d->folderField, u"~/My Demo \u00E9");
  vxTextBox_SetText(d->nameBox, u"My Demo");
  vxTextBox_SetText(d->mainBox, u"Main.VEXA");
  CloseNewProject(*d, true);
  const bool opened = vx::FinishNewProjectDialog(window, true);
  vx::SetEnv("HOME", savedHome);
  ASSERT_TRUE(opened) << U8(window.StatusMessage);
  const std::string folder = Root() + "/My Demo \xC3\xA9";
  EXPECT_EQ(window.CurrentProject.path, folder + "/project.toml");
  EXPECT_EQ(ReadFile(folder + "/Main.VEXA"), U8(vx::NewFileTemplate(1)));
  EXPECT_EQ(ReadFile(folder + "/project.toml"), U8(vx::NewProjectToml(u"My Demo", u"Main", u"Main.VEXA")));
  EXPECT_FALSE(std::filesystem::exists("~"));
}

TEST_F(ProjectDialogsWindow, NewProjectDefaultsComeFromTheActiveFile) {
  const std::string file = WriteFile("here/tool.vexa", "print 1\n");
  Create();
  ASSERT_TRUE(vx::OpenDocument(window, U16(file)));
  vx::OpenNewProjectDialog(window);
  NewProjectDialog* d = window.NewProjectDialog;
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(GetPathFieldText(d->folderField), U16(Root() + "/here"));
  EXPECT_EQ(vxTextBox_GetText(d->nameBox), u"here");
  EXPECT_EQ(vxTextBox_GetText(d->mainBox), u"tool.vexa");
  EXPECT_FALSE(vx::FinishNewProjectDialog(window, false));
  EXPECT_EQ(window.NewProjectDialog, nullptr);
  EXPECT_FALSE(window.ProjectOpen);
}

// New Project proposes a main file only from a vexa source: a text or a
// settings file open in front (or a form's generated half) would make a
// project whose build compiles it. The source used last gives the
// defaults then; with none the defaults are empty and main.vexa.
TEST_F(ProjectDialogsWindow, NewProjectProposesOnlyASourceAsTheMainFile) {
  struct Case {
    const char* opened;  // opened now, in this order (the last one in front)
    const char* folder;  // expected below Root(), "" for none
    const char16_t* name;
    const char16_t* main;
  };
  const Case cases[] = {
      {"texte/notes.txt", "", u"", u"main.vexa"},
      {"prog \xC3\xA9/outil.vexa|prog \xC3\xA9/lisez-moi.txt", "prog \xC3\xA9", u"prog \u00e9", u"outil.vexa"},
      {"deux/app.vexa|deux/frmA.design.vexa", "deux", u"deux", u"app.vexa"},
      {"reglages/notes.toml", "deux", u"deux", u"app.vexa"},
  };
  Create();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opened);
    std::string list = c.opened;
    for (size_t at = 0; at <= list.size();) {
      const size_t bar = std::min(list.find('|', at), list.size());
      ASSERT_TRUE(vx::OpenDocument(window, U16(WriteFile(list.substr(at, bar - at), "print 1\n"))));
      at = bar + 1;
    }
    vx::OpenNewProjectDialog(window);
    NewProjectDialog* d = window.NewProjectDialog;
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(GetPathFieldText(d->folderField), *c.folder ? U16(Root() + "/" + c.folder) : u"");
    EXPECT_EQ(vxTextBox_GetText(d->nameBox), c.name);
    EXPECT_EQ(vxTextBox_GetText(d->mainBox), c.main);
    EXPECT_FALSE(vx::FinishNewProjectDialog(window, false));
  }
}

TEST_F(ProjectDialogsWindow, ExistingProjectIsOpenedNotReplaced) {
  const std::string existing = WriteFile("has/vexa.toml", U8(vx::NewProjectToml(u"has", u"main", u"main.vexa")));
  Create();
  vx::OpenNewProjectDialog(window);
  NewProjectDialog* d = window.NewProjectDialog;
  SetPathFieldText(d->folderField, U16(Root() + "/has"));
  RefreshNewProject(*d);
  CloseNewProject(*d, true);
  ASSERT_TRUE(vx::FinishNewProjectDialog(window, true));
  EXPECT_EQ(window.CurrentProject.path, existing);
  EXPECT_FALSE(std::filesystem::exists(Root() + "/has/project.toml"));
}

// A project file that appears after the dialog looked (or anything else of
// that name) is replaced only when the user says so.
TEST_F(ProjectDialogsWindow, ProjectFileThatAppearedIsReplacedOnlyAfterAsking) {
  Create();
  for (int32_t answer : {vx::kIdNo, vx::kIdYes}) {
    SCOPED_TRACE(answer);
    std::filesystem::remove(Root() + "/late/project.toml");
    vx::OpenNewProjectDialog(window);
    NewProjectDialog* d = window.NewProjectDialog;
    SetPathFieldText(d->folderField, U16(Root() + "/late"));
    vxTextBox_SetText(d->nameBox, u"late");
    CloseNewProject(*d, true);
    const std::string theirs = WriteFile("late/project.toml", "# theirs\n");
    askAnswers = {answer};
    asks.clear();
    const bool opened = vx::FinishNewProjectDialog(window, true);
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_NE(asks[0].text.find(u"exists already"), std::u16string::npos);
    EXPECT_EQ(opened, answer == vx::kIdYes);
    EXPECT_EQ(ReadFile(theirs) == "# theirs\n", answer == vx::kIdNo);
    if (opened) {
      ASSERT_TRUE(vx::CloseProject(window));
    }
  }
}

// A main file typed the Windows way, "src\app.vexa", names a file in the
// subfolder src: that file is made, the target is named after it, and the
// project's main file is the file that exists.
TEST_F(ProjectDialogsWindow, NewProjectMainFileTypedWithBackslashes) {
  Create();
  const std::string dir = Root() + "/Hello App";
  vx::OpenNewProjectDialog(window);
  NewProjectDialog* d = window.NewProjectDialog;
  ASSERT_NE(d, nullptr);
  const uint32_t id = d->form->Host->windowId;
  auto type = [&](VX_WIDGET* box, const char* text) {
    vxHost_SetFocus(box->host, box);
    vxTextBox_SetText(box, u"");
    Push(sdltest::TextEvent(id, SDL_strdup(text)));
    Pump();
  };
  type(d->folderField.textBox, dir.c_str());
  type(d->nameBox, "Hello App");
  type(d->mainBox, "src\\app.vexa");
  for (bool down : {true, false}) Push(sdltest::KeyEvent(id, down, SDLK_RETURN));
  Pump();
  ASSERT_TRUE(d->result) << U8(vxLabel_GetText(d->message));
  ASSERT_TRUE(vx::FinishNewProjectDialog(window, true)) << U8(window.StatusMessage);
  EXPECT_EQ(ReadFile(dir + "/src/app.vexa"), U8(vx::NewFileTemplate(1)));
  EXPECT_FALSE(std::filesystem::exists(dir + "/src\\app.vexa"));
  EXPECT_EQ(ReadFile(dir + "/project.toml"), U8(vx::NewProjectToml(u"Hello App", u"app", u"src/app.vexa")));
  EXPECT_EQ(vx::TargetMainFile(window.CurrentProject, u"app"), dir + "/src/app.vexa");
}

}  // namespace mainwin_project_dialogs_test
