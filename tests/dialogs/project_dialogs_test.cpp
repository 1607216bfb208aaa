// Project Options and New Project as dialogs: values in, edited through real
// events, values out; the checks of New Project; the project file found in
// the folder; the close box as Cancel; screenshots in both themes.
#include <filesystem>
#include <vector>

#include "base/text.h"
#include "dialogs/dialog_pages.h"
#include "dialog_fixture.h"
#include "vxControls/vxToggle/vxToggle.h"
#include "dialogs/new_project_dialog.h"
#include "dialogs/project_options_dialog.h"
#include "platform/fs.h"
#include "platform/os.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace dlgtest {
namespace dialogs_project_dialogs_test {

// Carries what passes between a test and the Browse hook, which has no other way to reach the
// fixture. A test sets g_answer before it clicks a browse button, Browse notes the kind it was
// asked for and hands the answer back as the chosen path, and the test then checks g_kinds. Both
// outlive a single test, so SetUp empties them.
std::vector<int32_t> g_kinds;
std::u16string g_answer;
std::u16string Browse(VX_FORM*, int32_t kind, const std::u16string&) {
  g_kinds.push_back(kind);
  return g_answer;
}

class ProjectDialogsTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    g_kinds.clear();
    g_answer.clear();
    // The process id keeps test processes that run at the same time out of each other's folder.
    // Leftovers of an earlier run that had the same id are removed before the folder is made.
    folder = std::filesystem::temp_directory_path() / ("vxedit-projdlg-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // These values have no blanks at their ends, so a dialog answered without edits can be
    // compared with the target as a whole.
    target.name = u"app";
    target.output = u"bin/app.exe";
    target.options = u"-mt";
    target.copyTo = u"dist;.";
    target.commandLine = u"-v";
  }
  void TearDown() override {
    // Only a dialog the test left open is destroyed here. Tests that destroy one themselves must
    // set the pointer to nullptr, or it would be freed twice. The dialogs go before the base
    // fixture's TearDown, as they were opened on its owner.
    if (options) {
      DestroyProjectOptions(*options);
      delete options;
    }
    if (newProject) {
      DestroyNewProject(*newProject);
      delete newProject;
    }
    std::filesystem::remove_all(folder);
    DialogTest::TearDown();
  }
  // Opens the dialog on the current target, so a test changes target before calling this. The
  // pointer is overwritten without a check: destroy an open dialog before opening another.
  ProjectOptionsDialog& OpenOptions() {
    options = new ProjectOptionsDialog{};
    options->browseHook = Browse;
    ShowProjectOptionsDialog(*options, owner, u"text", target, u"Project Options - project.toml");
    EXPECT_NE(options->form, nullptr);
    Pump();
    return *options;
  }
  NewProjectDialog& OpenNew(const std::u16string& dir, const std::u16string& name, const std::u16string& main) {
    newProject = new NewProjectDialog{};
    newProject->browseHook = Browse;
    ShowNewProjectDialog(*newProject, owner, dir, name, main);
    EXPECT_NE(newProject->form, nullptr);
    Pump();
    return *newProject;
  }
  // With the default argument the result ends in a separator, because joining an empty path adds
  // one: Dir() is ".../vxedit-projdlg-123/" for process 123, while Dir("sub") has none at its end.
  std::u16string Dir(const char* sub = "") { return vx::U16((folder / sub).string()); }
  // The content is a bare "x", so the tests that find a project rest on the file being there and
  // not on what it says. A failed ASSERT leaves only this helper, not the test that called it.
  void Touch(const char* name) { ASSERT_TRUE(vx::WriteAtomic((folder / name).string(), "x").Ok()); }
  std::u16string NewMessage() { return vxLabel_GetText(newProject->message); }

  std::filesystem::path folder;
  vx::build::ProjectTarget target;
  ProjectOptionsDialog* options = nullptr;
  NewProjectDialog* newProject = nullptr;
};

TEST_F(ProjectDialogsTest, OptionsShowTheTargetAndOkWithoutChangesKeepsIt) {
  ProjectOptionsDialog& d = OpenOptions();
  EXPECT_EQ(GetPathFieldText(d.outputField), u"bin/app.exe");
  EXPECT_EQ(vxTextBox_GetText(d.switchesBox), u"-mt");
  EXPECT_EQ(vxTextBox_GetText(d.copyBox), u"dist;.");
  EXPECT_EQ(vxTextBox_GetText(d.commandLineBox), u"-v");
  EXPECT_FALSE(vxToggle_GetChecked(d.resourceToggle));
  EXPECT_EQ(vxHost_Focus(d.form->Host), d.outputField.textBox);
  EXPECT_EQ(d.commandLineBox->id, 3);
  EXPECT_EQ(d.okButton->id, 7);
  EXPECT_EQ(d.cancelButton->id, 8);
  // Queued, not dispatched at once: the click has to wait until RunProjectOptions runs its loop,
  // which it then ends.
  QueueClick(d.okButton);
  EXPECT_TRUE(RunProjectOptions(d));
  EXPECT_FALSE(d.modal);
  EXPECT_EQ(d.edited, d.read);
  EXPECT_EQ(d.projectText, u"text");
}

// An empty output field shows where `vexa build` puts the program then:
// out/ and the target's name in the project folder.
TEST_F(ProjectDialogsTest, TheOutputCueNamesWhereTheBuildWritesTheProgram) {
  target.output.clear();
  ProjectOptionsDialog& d = OpenOptions();
  EXPECT_EQ(GetPathFieldText(d.outputField), u"");
  EXPECT_EQ(vxTextBox_GetCueBannerText(d.outputField.textBox), u"out/app");
}

TEST_F(ProjectDialogsTest, OptionsEditedThroughEventsAreTrimmed) {
  ProjectOptionsDialog& d = OpenOptions();
  VX_HOST* h = d.form->Host;
  // Emptied first, so that only the typed text is left to trim. The copy box keeps its value
  // instead and is added to: "dist;." and ";out " give "dist;.;out " and, trimmed, "dist;.;out".
  vxTextBox_SetText(d.switchesBox, u"");
  Focus(d.switchesBox);
  Type(h, "  -w all  ");
  Focus(d.copyBox);
  Key(h, SDLK_END);  // focused, the box selects its value
  Type(h, ";out ");
  Click(d.resourceToggle);
  g_answer = u"bin/other";
  Click(d.outputField.button);
  // The output field's button asks once, with kind 3; the folder button of New Project asks with
  // kind 2.
  EXPECT_EQ(g_kinds, std::vector<int32_t>{3});
  QueueClick(d.okButton);
  EXPECT_TRUE(RunProjectOptions(d));
  // Only the ends are trimmed; the blank inside "-w all" stays.
  EXPECT_EQ(d.edited.options, u"-w all");
  EXPECT_EQ(d.edited.copyTo, u"dist;.;out");
  EXPECT_EQ(d.edited.output, u"bin/other");
  EXPECT_TRUE(d.edited.hasResourceFile);
  EXPECT_EQ(d.edited.name, u"app");
  // The edits land in edited alone, and read still holds the values the dialog was opened with.
  EXPECT_EQ(d.read, target);
}

TEST_F(ProjectDialogsTest, OptionsCancelAndCloseBoxGiveFalse) {
  for (bool closeBox : {false, true}) {
    ProjectOptionsDialog& d = OpenOptions();
    // Makes a change for Cancel to drop; without one, edited would equal target whatever the
    // dialog did.
    Click(d.resourceToggle);
    if (closeBox) QueueClose(d.form->Host);
    else QueueClick(d.cancelButton);
    EXPECT_FALSE(RunProjectOptions(d));
    EXPECT_EQ(d.edited, target);
    DestroyProjectOptions(d);
    delete options;
    options = nullptr;
  }
}

// Enter in a text field answers the dialog as its OK (Create) button does,
// with the text just typed; Escape in a field cancels.
TEST_F(ProjectDialogsTest, EnterInAFieldAnswersOkAndEscapeCancels) {
  for (SDL_Keycode key : {SDLK_RETURN, SDLK_KP_ENTER, SDLK_ESCAPE}) {
    SCOPED_TRACE(key);
    const bool ok = key != SDLK_ESCAPE;
    ProjectOptionsDialog& d = OpenOptions();
    VX_HOST* h = d.form->Host;
    Focus(d.commandLineBox);
    // Focus selects the whole value, so without End the typed " -x" would replace "-v" instead of
    // following it.
    Key(h, SDLK_END);
    Type(h, " -x");
    EXPECT_EQ(vxTextBox_GetText(d.commandLineBox), u"-v -x");
    QueueKey(h, key);
    QueueKey(h, SDLK_ESCAPE);  // ends the loop should Enter be ignored
    EXPECT_EQ(RunProjectOptions(d), ok);
    EXPECT_EQ(d.edited.commandLine, ok ? u"-v -x" : u"-v");
    DestroyProjectOptions(d);
    delete options;
    options = nullptr;

    // The name starts empty and is typed below, so Enter can only succeed if the dialog reads the
    // text just typed. On Escape the name stays the empty one passed in.
    NewProjectDialog& n = OpenNew(Dir("fresh"), u"", u"main.vexa");
    h = n.form->Host;
    Focus(n.nameBox);
    Type(h, "fresh");
    EXPECT_EQ(vxTextBox_GetText(n.nameBox), u"fresh");
    QueueKey(h, key);
    QueueKey(h, SDLK_ESCAPE);
    EXPECT_EQ(RunNewProject(n), ok);
    EXPECT_EQ(n.name, ok ? u"fresh" : u"");
    DestroyNewProject(n);
    delete newProject;
    newProject = nullptr;
  }
}

// Each box of Project Options and New Project reached with Tab or Shift+Tab
// holds its value selected, so what is typed there replaces it, and Enter
// answers OK with that value alone changed; a click into the box still
// places the caret.
TEST_F(ProjectDialogsTest, AValueTypedIntoABoxReachedWithTabReplacesTheOneShown) {
  using Target = vx::build::ProjectTarget;
  // Each row picks its box through a function, since the widgets exist only once a dialog is open,
  // and names the target member that box edits. back chooses Shift+Tab over Tab as the way in.
  const struct {
    const char* name;
    VX_WIDGET* (*box)(ProjectOptionsDialog&);
    bool back;
    const char* typed;
    std::u16string Target::* field;
  } optionBoxes[] = {
      {"output", [](ProjectOptionsDialog& d) { return d.outputField.textBox; }, false, "Bin/Tool", &Target::output},
      {"command line", [](ProjectOptionsDialog& d) { return d.commandLineBox; }, true, "--Verbose",
       &Target::commandLine},
      {"switches", [](ProjectOptionsDialog& d) { return d.switchesBox; }, false, "-O2 -Wall", &Target::options},
      {"copy to", [](ProjectOptionsDialog& d) { return d.copyBox; }, true, "Dist;Web", &Target::copyTo},
  };
  for (const auto& c : optionBoxes) {
    SCOPED_TRACE(c.name);
    ProjectOptionsDialog& d = OpenOptions();
    VX_WIDGET* box = c.box(d);
    // The click comes first because it leaves a caret and no selection; TabInto must then select
    // the value again, or the typed text would be inserted into the old one.
    ExpectClickPlacesTheCaret(box);
    TabInto(box, c.back);
    Type(d.form->Host, c.typed);
    EXPECT_EQ(vx::U8(vxTextBox_GetText(box)), c.typed);
    QueueKey(d.form->Host, SDLK_RETURN);
    QueueKey(d.form->Host, SDLK_ESCAPE);  // ends the loop should Enter be ignored
    EXPECT_TRUE(RunProjectOptions(d));
    // Compares the whole target with one member replaced, so a value that lands in the wrong field
    // fails as well. The member access binds first: want.*c.field means want.*(c.field).
    Target want = target;
    want.*c.field = vx::U16(c.typed);
    EXPECT_EQ(d.edited, want);
    DestroyProjectOptions(d);
    delete options;
    options = nullptr;
  }

  const struct {
    const char* name;
    VX_WIDGET* (*box)(NewProjectDialog&);
    bool back;
    const char* typed;
    // Each row changes one of the two answers and expects the other as it was passed to OpenNew.
    std::u16string wantName, wantMain;
  } newBoxes[] = {
      {"name", [](NewProjectDialog& d) { return d.nameBox; }, false, "MyTool", u"MyTool", u"main.vexa"},
      {"main file", [](NewProjectDialog& d) { return d.mainBox; }, true, "Tool.vexa", u"fresh", u"Tool.vexa"},
  };
  for (const auto& c : newBoxes) {
    SCOPED_TRACE(c.name);
    NewProjectDialog& n = OpenNew(Dir("fresh"), u"fresh", u"main.vexa");
    VX_WIDGET* box = c.box(n);
    ExpectClickPlacesTheCaret(box);
    TabInto(box, c.back);
    Type(n.form->Host, c.typed);
    QueueKey(n.form->Host, SDLK_RETURN);
    QueueKey(n.form->Host, SDLK_ESCAPE);
    EXPECT_TRUE(RunNewProject(n));
    EXPECT_EQ(n.folder, Dir("fresh"));
    EXPECT_EQ(n.name, c.wantName);
    EXPECT_EQ(n.mainFile, c.wantMain);
    DestroyNewProject(n);
    delete newProject;
    newProject = nullptr;
  }
}

TEST_F(ProjectDialogsTest, OptionsLayoutPutsRowsBelowEachOther) {
  ProjectOptionsDialog& d = OpenOptions();
  EXPECT_EQ(d.headings[0]->y, 16);
  // The label sits at y 50, the base for the next row: the command line box is 36 below it, at 86.
  EXPECT_EQ(d.outputLabel->y, 16 + 8 + 26);
  EXPECT_EQ(d.outputField.container->x, 16 + 190);
  EXPECT_EQ(d.commandLineBox->y, 50 + 36);
  EXPECT_LT(d.switchesBox->y, d.copyBox->y);
  EXPECT_EQ(d.resourceToggle->width, 44);
  EXPECT_EQ(d.cancelButton->x + d.cancelButton->width, vxForm_Widget(d.form)->width - 16);
  EXPECT_EQ(d.cancelButton->x - (d.okButton->x + d.okButton->width), 8);
}

TEST_F(ProjectDialogsTest, NewProjectCaptionFollowsTheFolder) {
  // Opened without a folder, so there is no project to find and the button starts as Create.
  NewProjectDialog& d = OpenNew(u"", u"", u"main.vexa");
  EXPECT_EQ(vxButton_GetText(d.createButton), u"Create");
  EXPECT_EQ(NewMessage(), u"");
  Touch("vexa.toml");
  VX_HOST* h = d.form->Host;
  Focus(d.folderField.textBox);
  const std::string typed = vx::U8(Dir());
  Type(h, typed.c_str());  // dispatched before it goes
  EXPECT_EQ(d.existingProject, Dir("vexa.toml"));
  EXPECT_EQ(vxButton_GetText(d.createButton), u"Open");
  EXPECT_EQ(NewMessage(), u"this folder has a project already: Open opens it");
  // Both files: project.toml wins.
  Touch("project.toml");
  // A file that appears on disk sends the dialog no event, so the search has to be repeated by
  // hand.
  RefreshNewProject(d);
  EXPECT_EQ(d.existingProject, Dir("project.toml"));
  // Open needs neither name nor main file.
  vxTextBox_SetText(d.mainBox, u"");
  // The name was never filled in and the main file is now empty, which Create would refuse.
  QueueClick(d.createButton);
  EXPECT_TRUE(RunNewProject(d));
  EXPECT_EQ(d.folder, Dir());
}

// A folder typed from the home folder the way a shell user writes it,
// "~/...", is looked for and answered under the home folder.
TEST_F(ProjectDialogsTest, NewProjectFolderTypedWithATildeIsUnderTheHomeFolder) {
  const std::string savedHome = vx::GetEnvVar("HOME");
  // Points the home folder at the test's own folder, so "~/old" means Dir("old") and the user's
  // real home is not involved. The old value is put back at the end, as the environment belongs to
  // the whole process.
  vx::SetEnv("HOME", folder.string());
  std::filesystem::create_directories(folder / "old");
  Touch("old/project.toml");
  NewProjectDialog& d = OpenNew(u"", u"demo", u"main.vexa");
  VX_HOST* h = d.form->Host;
  Focus(d.folderField.textBox);
  Type(h, "~/old");
  EXPECT_EQ(d.existingProject, Dir("old/project.toml"));
  EXPECT_EQ(vxButton_GetText(d.createButton), u"Open");
  // Selects the field's text so that the next path replaces "~/old". The new one has blanks around
  // it, which the answer drops, and one inside, which it keeps.
  Key(h, SDLK_A, SDL_KMOD_CTRL);
  Type(h, " ~/new demo ");
  EXPECT_EQ(vxButton_GetText(d.createButton), u"Create");
  QueueKey(h, SDLK_RETURN);
  QueueKey(h, SDLK_ESCAPE);  // ends the loop should Enter be ignored
  EXPECT_TRUE(RunNewProject(d));
  EXPECT_EQ(d.folder, Dir("new demo"));
  EXPECT_EQ(GetPathFieldText(d.folderField), u" ~/new demo ");  // the field keeps what was typed
  vx::SetEnv("HOME", savedHome);
}

TEST_F(ProjectDialogsTest, NewProjectChecksKeepItOpen) {
  // Each case breaks one rule: a folder of blanks, a name of blanks, then an empty main file. The
  // first has a good name and main file, so its message can only come from the folder.
  struct Case {
    std::u16string folder, name, main, message;
  } cases[] = {
      {u"   ", u"n", u"m.vexa", u"choose a folder for the project"},
      {u"/nowhere/new", u" ", u"m.vexa", u"a project needs a name and a main file"},
      {u"/nowhere/new", u"n", u"", u"a project needs a name and a main file"},
  };
  NewProjectDialog& d = OpenNew(u"", u"", u"");
  for (const Case& c : cases) {
    SetPathFieldText(d.folderField, c.folder);
    vxTextBox_SetText(d.nameBox, c.name);
    vxTextBox_SetText(d.mainBox, c.main);
    // Called directly with true, the accepting answer, so no event loop is needed. A refusal
    // leaves result false, and the same dialog serves the next case, which sets all three fields
    // again.
    CloseNewProject(d, true);
    EXPECT_FALSE(d.result);
    EXPECT_EQ(NewMessage(), c.message);
  }
}

TEST_F(ProjectDialogsTest, NewProjectReadsBackTrimmedAnswersAndKind) {
  NewProjectDialog& d = OpenNew(Dir("sub"), u"sub", u"main.vexa");
  EXPECT_EQ(GetPathFieldText(d.folderField), Dir("sub"));
  EXPECT_EQ(ComboText(d.kindChoice), u"Console program");
  VX_HOST* h = d.form->Host;
  Focus(d.nameBox);
  // End keeps the name, so the box holds "sub  " and the answer must come back as "sub".
  Key(h, SDLK_END);  // focused, the box selects its name
  Type(h, "  ");
  Focus(d.kindChoice);
  Key(h, SDLK_END);
  EXPECT_EQ(ComboText(d.kindChoice), u"Library");
  g_answer = Dir("other");
  Click(d.folderField.button);
  EXPECT_EQ(g_kinds, std::vector<int32_t>{2});
  QueueClick(d.createButton);
  EXPECT_TRUE(RunNewProject(d));
  EXPECT_EQ(d.folder, Dir("other"));
  // Choosing another folder changes the folder only; the name does not follow it to "other".
  EXPECT_EQ(d.name, u"sub");
  EXPECT_EQ(d.mainFile, u"main.vexa");
  EXPECT_EQ(d.kind, kNewLibrary);
  EXPECT_EQ(d.existingProject, u"");
}

TEST_F(ProjectDialogsTest, NewProjectCloseBoxIsCancel) {
  // All fields are filled in, so the false result comes from the close box and not from a failed
  // check.
  NewProjectDialog& d = OpenNew(Dir(), u"p", u"main.vexa");
  QueueClose(d.form->Host);
  EXPECT_FALSE(RunNewProject(d));
}

TEST_F(ProjectDialogsTest, ScreenshotsInBothThemes) {
  for (bool light : {false, true}) {
    // Set before the dialogs are opened, so both are built under the theme being pictured.
    vxApp_SetTheme(light ? vxTheme_Light() : vxTheme_Dark());
    const std::string variant = light ? "_light" : "";
    target.hasResourceFile = true;
    ProjectOptionsDialog& d = OpenOptions();
    Shot(d.form->Host, "project_options" + variant);
    // Opened before the project file exists, so the refresh below is what brings up the Open
    // caption and its message for the picture. It can be open beside Project Options because the
    // fixture keeps a pointer for each.
    NewProjectDialog& n = OpenNew(Dir(), u"demo", u"main.vexa");
    Touch("project.toml");
    RefreshNewProject(n);
    Shot(n.form->Host, "new_project" + variant);
    // Removed so that the second pass also opens New Project on a folder without a project.
    std::filesystem::remove(folder / "project.toml");
    DestroyNewProject(n);
    delete newProject;
    newProject = nullptr;
    DestroyProjectOptions(d);
    delete options;
    options = nullptr;
  }
}

}  // namespace dialogs_project_dialogs_test
}  // namespace dlgtest
