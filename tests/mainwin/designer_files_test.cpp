// New Form and New GUI Application: the files they write, the names they
// refuse, and what they open afterwards.
#include "mw_fixture.h"

#include <string>

#include "base/text.h"
#include "design/codebehind/codebehind.h"
#include "documents/documents.h"
#include "core/commands/commands.h"
#include "mainwin/buffers.h"
#include "mainwin/commands.h"
#include "mainwin/designer_files.h"
#include "mainwin/layout.h"
#include "mainwin/projects.h"
#include "core/project/project.h"
#include "platform/fs.h"
#include "platform/path.h"

namespace mwtest {
namespace designer_files_test {

// The tests call the functions that create forms, projects and themes on a scratch folder, then
// compare the files on disk, the active tab and the status message with what is expected. Names
// given to the helpers are relative to the test's root. Files that must exist beforehand are
// written first, and Create makes the window before anything that needs one. File dialogs are
// recorded in fileDialogs and take their answers from fileAnswers.
class DesignerFiles : public MainWindowTest {
 protected:
  bool Exists(const std::string& name) const { return vx::IsRegularFile(Root() + "/" + name); }
  std::string Read(const std::string& name) const { return ReadFile(Root() + "/" + name); }
  std::u16string At(const std::string& name) const { return vx::U16(Root() + "/" + name); }
};

TEST_F(DesignerFiles, NewFormWritesThreeFilesInAFolderOfItsNameAndOpensTheForm) {
  Create();
  // The path asked for lies directly in D, but the form gets a folder of its own: D/frmOne.vxform
  // becomes D/frmOne/frmOne.vxform.
  ASSERT_TRUE(vx::NewForm(window, At("D/frmOne.vxform")));
  for (const char* f : {"D/frmOne/frmOne.vxform", "D/frmOne/frmOne.vexa", "D/frmOne/frmOne.design.vexa"})
    EXPECT_TRUE(Exists(f)) << f;
  const std::string form = Read("D/frmOne/frmOne.vxform");
  EXPECT_NE(form.find("caption = \"frmOne\""), std::string::npos) << form;
  EXPECT_NE(form.find("width = 480"), std::string::npos) << form;
  EXPECT_NE(form.find("height = 320"), std::string::npos) << form;
  EXPECT_EQ(Read("D/frmOne/frmOne.vexa"),
            "' The half of the form you write. The rest is frmOne.design.vexa, generated from\n"
            "' frmOne.vxform: don't edit that one.\n"
            "#module \"frmOne\"\n");
  const std::string generated = Read("D/frmOne/frmOne.design.vexa");
  EXPECT_NE(generated.find("frmOne.vxform"), std::string::npos);
  vx::EditBuffer* shown = vx::GetActiveBuffer(window);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->Path, vx::CanonicalPath(At("D/frmOne/frmOne.vxform")));

  // The same form again is refused and the files stay as they are.
  const std::string before = Read("D/frmOne/frmOne.vxform");
  // No file exists at the path passed here. The refusal has to come from the form in its own
  // folder, where the first call put it.
  EXPECT_FALSE(vx::NewForm(window, At("D/frmOne.vxform")));
  EXPECT_EQ(window.StatusMessage, u"frmOne already exists");
  EXPECT_EQ(Read("D/frmOne/frmOne.vxform"), before);
}

TEST_F(DesignerFiles, APathInsideTheFormsOwnFolderIsNotNested) {
  Create();
  // The parent folder already bears the form's name, so it is used as the form's folder instead of
  // getting another frmTwo inside it.
  ASSERT_TRUE(vx::NewForm(window, At("D/frmTwo/frmTwo.vxform")));
  EXPECT_TRUE(Exists("D/frmTwo/frmTwo.vxform"));
  EXPECT_FALSE(Exists("D/frmTwo/frmTwo/frmTwo.vxform"));
  // The folder keeps its own letter case; no second folder spelt as the form is.
  ASSERT_TRUE(vx::NewForm(window, At("D/Three/three.vxform")));
  EXPECT_TRUE(Exists("D/Three/three.vxform"));
  EXPECT_TRUE(Exists("D/Three/three.design.vexa"));
  // This check needs a file system that tells letter case apart. On one that doesn't, D/three
  // would be found as D/Three.
  EXPECT_FALSE(vx::PathExists(Root() + "/D/three"));
}

TEST_F(DesignerFiles, NamesThatAreNoIdentifierAreRefusedWithoutAFile) {
  Create();
  // In turn: a statement's name, the word form in two letter cases, a leading digit, a space, and
  // a letter outside ASCII given as its two UTF-8 bytes.
  for (const char* name : {"print", "form", "Form", "1st", "my form", "fr\xc3\xa9m"}) {
    window.StatusMessage.clear();
    EXPECT_FALSE(vx::NewForm(window, At(std::string("N/") + name + ".vxform"))) << name;
    EXPECT_EQ(window.StatusMessage, vx::U16(name) + u": a form's name has to be an identifier") << name;
  }
  // The name is checked before the folder is made, so a refused name leaves no empty N behind.
  EXPECT_FALSE(vx::PathExists(Root() + "/N"));
}

TEST_F(DesignerFiles, TheDialogProposesFrmNewAndItsAnswerNamesTheForm) {
  Create();
  // Cancelled: nothing, not even a message.
  EXPECT_FALSE(vx::NewForm(window, u""));
  // No answer was queued, so the dialog counts as cancelled. It was still recorded, which lets its
  // kind and proposal be checked.
  ASSERT_EQ(fileDialogs.size(), 1u);
  EXPECT_EQ(fileDialogs[0].kind, vx::kFileDialogSave);
  EXPECT_EQ(fileDialogs[0].initialPath, u"frmNew.vxform");
  EXPECT_EQ(window.StatusMessage, u"");
  // An answer without an extension still names the form.
  fileAnswers.push_back(At("P/frmX"));
  ASSERT_TRUE(vx::NewForm(window, u""));
  EXPECT_TRUE(Exists("P/frmX/frmX.vxform"));
  // With a file in the pane, the proposal lies beside it.
  EXPECT_FALSE(vx::NewForm(window, u""));
  // The active file is now P/frmX/frmX.vxform, so the proposal is frmNew.vxform in P/frmX. The new
  // form's own folder is only made once the name is known.
  EXPECT_EQ(fileDialogs.back().initialPath, vx::U16(vx::ParentDir(vx::U8(vx::GetActiveBuffer(window)->Path))) +
                                                u"/frmNew.vxform");
}

// With a project open, New Form (Ctrl+N, its Form row) and New Report
// propose the project's folder, whatever file is in front: one outside the
// project, or another form in a folder of its own.
TEST_F(DesignerFiles, WithAProjectOpenNewDesignsAreProposedInItsFolder) {
  const std::string project = WriteFile("App/project.toml", vx::U8(vx::NewProjectToml(u"App", u"main", u"main.vexa")));
  WriteFile("App/main.vexa", "Print 1\n");
  const std::string outside = WriteFile("Elsewhere/notes.vexa", "Print 2\n");
  Create();
  ASSERT_TRUE(vx::OpenProject(window, project));
  ASSERT_TRUE(vx::NewForm(window, At("App/frmMain.vxform")));
  const std::u16string expected = vx::U16(vx::ProjectDir(project));
  // The second file is the form just created. Going by the file in front would propose App/frmMain
  // here and Elsewhere for the first, while both rounds must give App.
  for (const std::string& front : {outside, Root() + "/App/frmMain/frmMain.vxform"}) {
    SCOPED_TRACE(front);
    ASSERT_TRUE(vx::OpenDocument(window, vx::U16(front)));
    Pump();
    // Each round counts its dialogs from zero: entry 0 is New Form's and entry 1 is New Report's.
    // Neither gets an answer, so both are cancelled and no design is written.
    fileDialogs.clear();
    Ctrl(SDLK_N);  // File > New...: the Form row, then Enter
    // Four steps down reach the Form row from where the list starts. A row added or moved above it
    // changes this count.
    for (int i = 0; i < 4; ++i) Press(SDLK_DOWN);
    Press(SDLK_RETURN);
    ASSERT_EQ(fileDialogs.size(), 1u) << "New Form did not ask for its file";
    EXPECT_EQ(fileDialogs[0].initialPath, expected + u"/frmNew.vxform");
    vx::RunCommand(window, vx::kCmdFormNewReport);
    ASSERT_EQ(fileDialogs.size(), 2u) << "New Report did not ask for its file";
    EXPECT_EQ(fileDialogs[1].initialPath, expected + u"/rptNew.vxreport");
  }
}

TEST_F(DesignerFiles, AUserHalfAlreadyThereIsKept) {
  const std::string mine = "#module \"frmKeep\"\nsub Form.Mine( )\nend sub\n";
  WriteFile("K/frmKeep/frmKeep.vexa", mine);
  // CreateFormFiles needs no window. It takes the folder and the form's name and gives the path of
  // the form file, or an empty string when it fails.
  EXPECT_EQ(vx::CreateFormFiles(At("K"), u"frmKeep"), At("K/frmKeep/frmKeep.vxform"));
  EXPECT_EQ(Read("K/frmKeep/frmKeep.vexa"), mine);
  EXPECT_TRUE(Exists("K/frmKeep/frmKeep.design.vexa"));
}

TEST_F(DesignerFiles, AFormThatCannotBeWrittenSaysSo) {
  // A plain file holds the name R/frmBad, so no directory can be made there and the form's files
  // have nowhere to go.
  WriteFile("R/frmBad", "a file where the form's folder would go");
  Create();
  EXPECT_EQ(vx::CreateFormFiles(At("R"), u"frmBad"), u"");
  EXPECT_FALSE(vx::NewForm(window, At("R/frmBad.vxform")));
  EXPECT_EQ(window.StatusMessage, u"frmBad: can't be created");
}

TEST_F(DesignerFiles, TheGuiProjectFileSwitchesTheSubsystemOn) {
  const std::u16string text = vx::NewGuiProjectToml(u"hello");
  EXPECT_NE(text.find(u"name = 'hello'"), std::u16string::npos) << vx::U8(text);
  // The lines are searched for as one string, so the subsystem line has to stand in the target's
  // section right after main.
  EXPECT_NE(text.find(u"[target.hello]\nmain = 'main.vexa'\n"
                      u"subsystem = 'gui'                        # 'console' or 'gui' (Windows)\n"),
            std::u16string::npos)
      << vx::U8(text);
  // The setting must be switched on in place, not added beside a line that is still commented out.
  EXPECT_EQ(text.find(u"# subsystem"), std::u16string::npos);
}

TEST_F(DesignerFiles, NewGuiProjectWritesTheProjectOpensItAndShowsFrmMain) {
  Create();
  ASSERT_TRUE(vx::NewGuiProject(window, At("hello"))) << vx::U8(window.StatusMessage);
  // The whole text is compared because the order matters: resources are registered and the theme
  // fills the options before vxApp_Init receives them, and the theme is installed only after that
  // call succeeds.
  EXPECT_EQ(Read("hello/main.vexa"),
            "' hello: starts the program and shows its first form.\n"
            "#import \"vendor/vxControls/vxApp\"\n"
            "#import \"./appResources\"\n"
            "#import \"./appTheme\"\n"
            "#import \"./frmMain\"\n"
            "using vxApp\n"
            "\n"
            "dim as VXAPP_OPTIONS options\n"
            "appResources.Register( )\n"
            "appTheme.ApplyOptions( options )\n"
            "if vxApp_Init( options ) = false then end 1\n"
            "appTheme.Install( )\n"
            "dim as frmMain.Form mainForm\n"
            "mainForm.Build( )\n"
            "end vxApp_Run( mainForm.Handle )\n");
  EXPECT_EQ(Read("hello/project.toml"), vx::U8(vx::NewGuiProjectToml(u"hello")));
  EXPECT_EQ(Read("hello/appResources/appResources.vxres"), "format = 1\n");
  for (const char* f : {"hello/appTheme/appTheme.vxtheme", "hello/appTheme/appTheme.design.vexa",
                        "hello/appResources/appResources.design.vexa",
                        "hello/frmMain/frmMain.vxform", "hello/frmMain/frmMain.vexa",
                        "hello/frmMain/frmMain.design.vexa"})
    EXPECT_TRUE(Exists(f)) << f;
  EXPECT_TRUE(window.ProjectOpen);
  ASSERT_NE(vx::GetActiveBuffer(window), nullptr);
  EXPECT_EQ(vx::GetActiveBuffer(window)->Path, vx::CanonicalPath(At("hello/frmMain/frmMain.vxform")));
}

TEST_F(DesignerFiles, AFolderWithAProjectFileIsRefusedWithItsPath) {
  // This project file is called vexa.toml, not project.toml as in new projects. It blocks a new
  // project all the same.
  WriteFile("old/vexa.toml", "[package]\nname = 'old'\n");
  Create();
  EXPECT_FALSE(vx::NewGuiProject(window, At("old")));
  EXPECT_EQ(window.StatusMessage, At("old/vexa.toml") + u" already exists");
  EXPECT_FALSE(Exists("old/main.vexa"));
  // A cancelled folder question does nothing.
  window.StatusMessage.clear();
  EXPECT_FALSE(vx::NewGuiProject(window, u""));
  EXPECT_EQ(fileDialogs.back().initialPath, u"myapp");
  EXPECT_EQ(window.StatusMessage, u"");
}

TEST_F(DesignerFiles, AnExistingThemeIsLeftAsItIs) {
  WriteFile("t/appTheme/appTheme.vxtheme", "format = 1\nname = 'Mine'\n");
  // An existing theme counts as success, but nothing is generated from it either, as the missing
  // design half shows.
  EXPECT_TRUE(vx::CreateProjectTheme(At("t")));
  EXPECT_EQ(Read("t/appTheme/appTheme.vxtheme"), "format = 1\nname = 'Mine'\n");
  EXPECT_FALSE(Exists("t/appTheme/appTheme.design.vexa"));
}


TEST_F(DesignerFiles, SaveAsProjectMakesAProjectAroundAFormInAFolderOfItsOwn) {
  const std::string form = WriteFile("my-app/frmX/frmX.vxform", "format = 1\n\n[form]\ncaption = \"X\"\n");
  WriteFile("my-app/frmX/frmX.vexa", "#module \"frmX\"\n");
  Create();
  // The code half is opened, not the form. CurrentFormFile has to find the design that lies beside
  // it.
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(Root() + "/my-app/frmX/frmX.vexa")));
  EXPECT_EQ(vx::CurrentFormFile(window), vx::U16(form));
  vx::RunCommand(window, vx::kCmdProjectSaveAs);
  ASSERT_TRUE(window.ProjectOpen) << vx::U8(window.StatusMessage);
  EXPECT_EQ(window.CurrentProject.path, Root() + "/my-app/project.toml");
  // The project goes into the folder above the form's own. Its name comes from that folder, with
  // the dash turned into an underscore: my-app gives my_app, while the folder keeps its spelling.
  EXPECT_EQ(Read("my-app/project.toml"), vx::U8(vx::NewGuiProjectToml(u"my_app")));
  EXPECT_EQ(Read("my-app/main.vexa"), vx::U8(vx::MainProgramText(u"my_app", u"frmX")));
  EXPECT_NE(Read("my-app/main.vexa").find("#import \"./frmX\"\n"), std::string::npos);
  EXPECT_TRUE(Exists("my-app/appTheme/appTheme.vxtheme"));
  EXPECT_TRUE(Exists("my-app/appResources/appResources.vxres"));
  // With the design deleted no form stands behind the code file.
  ASSERT_TRUE(vx::RemoveFile(form).Ok());
  // The code file's tab is still open, so the answer has to follow what is on disk now and not
  // what was found earlier.
  EXPECT_EQ(vx::CurrentFormFile(window), u"");
}

TEST_F(DesignerFiles, AFormOutsideAFolderOfItsNameIsNotMadeAProject) {
  const std::string form = WriteFile("my-app/frmX.vxform", "format = 1\n");
  Create();
  // The form lies directly in my-app, which is not a folder named frmX. Taking the folder above as
  // the project's would put main.vexa in the test's root, hence the last check.
  EXPECT_FALSE(vx::MakeProjectForForm(window, vx::U16(form)));
  EXPECT_EQ(window.StatusMessage, u"frmX: can't be created");
  EXPECT_FALSE(Exists("my-app/project.toml"));
  EXPECT_FALSE(Exists("main.vexa"));
}

TEST_F(DesignerFiles, AProjectAboveTheFormIsOpenedAndNothingIsWritten) {
  const std::string project = WriteFile("app/project.toml", vx::U8(vx::NewGuiProjectToml(u"app")));
  const std::string form = WriteFile("app/frmX/frmX.vxform", "format = 1\n\n[form]\ncaption = \"X\"\n");
  Create();
  // The search upwards finds app/project.toml, so the call succeeds by opening that project. The
  // main program and theme it lacks are not filled in.
  ASSERT_TRUE(vx::MakeProjectForForm(window, vx::U16(form)));
  EXPECT_EQ(window.CurrentProject.path, project);
  EXPECT_FALSE(Exists("app/main.vexa"));
  EXPECT_FALSE(Exists("app/appTheme/appTheme.vxtheme"));
  // A main program already there, without a project file, is not overwritten.
  WriteFile("b/main.vexa", "print 1\n");
  // Folder b has no project file, so a new project would be made there, and its main.vexa would
  // replace the one already present.
  const std::string other = WriteFile("b/frmY/frmY.vxform", "format = 1\n");
  EXPECT_FALSE(vx::MakeProjectForForm(window, vx::U16(other)));
  EXPECT_EQ(window.StatusMessage, At("b/main.vexa") + u" already exists");
  EXPECT_EQ(Read("b/main.vexa"), "print 1\n");
}

}  // namespace designer_files_test
}  // namespace mwtest

