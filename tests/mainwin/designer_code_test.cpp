// F5 brings the generated halves of open design files up to date with what
// the tabs show, saved or not, before the compiler starts.
#include "mw_fixture.h"

#include <cstdlib>

#include "base/text.h"
#include "core/project/project.h"
#include "design/formtree/formtree.h"
#include "design/reportdesigner/reportsurface.h"
#include "design/surface/surface.h"
#include "documents/documents.h"
#include "mainwin/build_cmds.h"
#include "mainwin/buffer_save.h"
#include "mainwin/buffers.h"
#include "mainwin/designer_code.h"
#include "mainwin/projects.h"
#include "mainwin/status.h"
#include "platform/fs.h"
#include "vxControls/vxReportDef/vxReportDef.h"
#include "vxControls/vxTabBar/vxTabBar.h"

namespace mwtest {
namespace designer_code_test {

constexpr const char* kForm = "format = 1\n\n[form]\ncaption = \"On Disk\"\nwidth = 200\nheight = 120\n";
constexpr const char* kEdited = "format = 1\n\n[form]\ncaption = \"Edited In The Tab\"\nwidth = 200\nheight = 120\n";

class DesignerCode : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    setenv("FAKE_VEXA_LOG", (Root() + "/args.log").c_str(), 1);
    setenv("FAKE_VEXA_MODE", "ok", 1);
    setenv("FAKE_VEXA_OUT", (Root() + "/App/app").c_str(), 1);
  }
  // A project whose main program shows frmMain; the form is open in a tab
  // with `text` typed over what is on disk.
  void OpenProjectWithForm(bool saveBeforeBuild, const char* text) {
    WriteFile("App/main.vexa", "#import \"./frmMain\"\nprint \"main\"\n");
    WriteFile("App/frmMain/frmMain.vexa", "#module \"frmMain\"\n");
    formPath = WriteFile("App/frmMain/frmMain.vxform", kForm);
    const std::string project = WriteFile("App/project.toml", vx::U8(vx::NewProjectToml(u"App", u"app", u"main.vexa")));
    Create();
    window.Config.Settings.vexa = vx::U16(std::string(VX_SOURCE_DIR) + "/tests/core/buildrun/fake_vexa.sh");
    window.Config.Settings.save_before_build = saveBeforeBuild;
    ASSERT_TRUE(vx::OpenProject(window, project));
    ASSERT_TRUE(vx::OpenDocument(window, vx::U16(formPath)));
    Pump();
    vx::EditBuffer* form = vx::FindOpenBuffer(window, vx::U16(formPath));
    ASSERT_NE(form, nullptr);
    vx::ReplaceBufferText(*form, vx::U16(text));
    ASSERT_TRUE(vx::IsBufferModified(*form));
  }
  std::string Generated() const { return vx::GeneratedFilePath(formPath); }
  // The generated module the form file's text gives, made without the IDE.
  std::string ExpectedFrom(const char* text) {
    const std::string copy = WriteFile("expected/frmMain/frmMain.vxform", text);
    const vx::DesignOutput out = vx::GenerateFromDesignFile(copy);
    EXPECT_TRUE(out.ok);
    return vx::U8(out.text);
  }
  bool CompilerRan() const { return vx::IsRegularFile(Root() + "/args.log"); }
  std::string formPath;
};

TEST_F(DesignerCode, F5WritesTheGeneratedHalfFromTheUnsavedFormAndBuilds) {
  OpenProjectWithForm(false, kEdited);
  Press(SDLK_F5);
  ASSERT_TRUE(PumpUntil([&] { return !vx::IsBuildRunning(window); }, 5000));
  EXPECT_TRUE(CompilerRan()) << vx::U8(window.StickyStatusMessage);
  const std::string generated = ReadFile(Generated());
  EXPECT_NE(generated.find("Edited In The Tab"), std::string::npos) << generated;
  EXPECT_EQ(generated.find("On Disk"), std::string::npos) << generated;
  EXPECT_EQ(generated, ExpectedFrom(kEdited));
  // Not saved first: the form file keeps what it had on disk.
  EXPECT_EQ(ReadFile(formPath), kForm);
}

TEST_F(DesignerCode, WithSaveBeforeBuildTheFormIsSavedAndItsHalfWritten) {
  OpenProjectWithForm(true, kEdited);
  Press(SDLK_F5);
  ASSERT_TRUE(PumpUntil([&] { return !vx::IsBuildRunning(window); }, 5000));
  EXPECT_TRUE(CompilerRan()) << vx::U8(window.StickyStatusMessage);
  EXPECT_EQ(ReadFile(formPath), kEdited);
  EXPECT_EQ(ReadFile(Generated()), ExpectedFrom(kEdited));
  EXPECT_FALSE(vx::IsBufferModified(*vx::FindOpenBuffer(window, vx::U16(formPath))));
}

TEST_F(DesignerCode, AFormThatDoesNotReadStopsTheBuildAndNamesTheFile) {
  OpenProjectWithForm(false, "format = 1\n\n[form\ncaption = \"broken\"\n");
  Press(SDLK_F5);
  Pump();
  EXPECT_FALSE(vx::IsBuildRunning(window));
  EXPECT_FALSE(CompilerRan());
  EXPECT_EQ(vx::U8(window.StickyStatusMessage).rfind("frmMain.vxform: ", 0), 0u) << vx::U8(window.StickyStatusMessage);
  EXPECT_FALSE(vx::IsRegularFile(Generated()));
  EXPECT_EQ(ReadFile(formPath), kForm);
}

TEST_F(DesignerCode, NothingOpenWritesNothing) {
  Create();
  EXPECT_TRUE(vx::RegenerateDesignerCode(window));
}

// The project's resources and language list, closed, are generated from
// what is on disk before a build; a resource the build could not embed
// stops it, naming the file and the resource.
TEST_F(DesignerCode, TheResourcesAndLanguagesOnDiskAreGeneratedBeforeABuild) {
  WriteFile("App/appResources/appResources.vxres", "format = 1\n");
  WriteFile("App/appLanguages/appLanguages.vxlang", "format = 1\n");
  OpenProjectWithForm(false, kEdited);
  EXPECT_TRUE(vx::RegenerateDesignerCode(window)) << vx::U8(window.StickyStatusMessage);
  for (const char* module : {"App/appResources/appResources.design.vexa", "App/appLanguages/appLanguages.design.vexa"})
    EXPECT_EQ(ReadFile(Root() + "/" + module).rfind("' GENERATED", 0), 0u) << module;
  EXPECT_EQ(ReadFile(Generated()), ExpectedFrom(kEdited));
}

TEST_F(DesignerCode, AResourceThatIsNotThereStopsTheBuild) {
  WriteFile("App/appResources/appResources.vxres",
            "format = 1\n\n[[resource]]\nname = \"logo\"\nkind = \"image\"\nfile = \"logo.png\"\n");
  OpenProjectWithForm(false, kEdited);
  EXPECT_FALSE(vx::RegenerateDesignerCode(window));
  EXPECT_EQ(vx::U8(window.StickyStatusMessage), "appResources.vxres: resource 'logo': files/logo.png is not there");
  // The form before it was still brought up to date.
  EXPECT_EQ(ReadFile(Generated()), ExpectedFrom(kEdited));
}

TEST_F(DesignerCode, SavingAFormWritesItsGeneratedHalf) {
  OpenProjectWithForm(false, kEdited);
  ASSERT_TRUE(vx::SaveBuffer(window, vx::FindOpenBuffer(window, vx::U16(formPath)), false));
  EXPECT_EQ(ReadFile(formPath), kEdited);
  EXPECT_EQ(ReadFile(Generated()), ExpectedFrom(kEdited));
}

// The form is saved as typed; its generated half stays as it was, and the
// status bar says why.
TEST_F(DesignerCode, SavingAFormThatDoesNotReadKeepsTheOldGeneratedHalf) {
  const std::string old = "' generated before\n";
  WriteFile("App/frmMain/frmMain.design.vexa", old);
  const char* broken = "format = 1\n\n[form\ncaption = \"broken\"\n";
  OpenProjectWithForm(false, broken);
  ASSERT_TRUE(vx::SaveBuffer(window, vx::FindOpenBuffer(window, vx::U16(formPath)), false));
  EXPECT_EQ(ReadFile(formPath), broken);
  EXPECT_EQ(ReadFile(Generated()), old);
  EXPECT_EQ(vx::U8(window.StickyStatusMessage).rfind("frmMain.vxform: ", 0), 0u) << vx::U8(window.StickyStatusMessage);
}


// The generated half can't be written (a folder stands at its name): the
// form itself is saved, but not whole, so its tab keeps its "*" and the
// reason stays in the status line past the next key, until a save that
// writes both.
TEST_F(DesignerCode, AFormWhoseGeneratedHalfIsRefusedStaysModifiedAndSaysWhy) {
  OpenProjectWithForm(false, kEdited);
  ASSERT_TRUE(vx::CreateDirAll(Generated()).Ok());
  vx::EditBuffer* form = vx::FindOpenBuffer(window, vx::U16(formPath));
  EXPECT_FALSE(vx::SaveBuffer(window, form, false));
  EXPECT_EQ(ReadFile(formPath), kEdited);
  EXPECT_TRUE(vx::IsBufferModified(*form)) << "not saved whole";
  EXPECT_EQ(vxTabBar_GetTabText(window.TabStrip, vx::BufferIndex(window, form)), u"frmMain.vxform *");
  const std::string message = vx::U8(window.StatusMessage);
  EXPECT_EQ(message.rfind("frmMain.design.vexa: ", 0), 0u) << message;
  Press(SDLK_LSHIFT);
  EXPECT_EQ(vx::U8(vx::GetStatusText(window, vx::kCellMessage)), message) << "the message stays after a key";
  ASSERT_TRUE(vx::RemoveTree(Generated()).Ok());
  EXPECT_TRUE(vx::SaveBuffer(window, form, false));
  EXPECT_FALSE(vx::IsBufferModified(*form));
  EXPECT_EQ(vxTabBar_GetTabText(window.TabStrip, vx::BufferIndex(window, form)), u"frmMain.vxform");
  EXPECT_EQ(ReadFile(Generated()), ExpectedFrom(kEdited));
}

// Saving before the build writes a broken form as typed; its generated half
// can't be made, so the build must not start, and a later tab saved without
// trouble must not wipe the reason from the status bar.
TEST_F(DesignerCode, ABrokenFormSavedBeforeTheBuildStopsItAndKeepsTheReason) {
  const char* broken = "format = 1\n\n[form\ncaption = \"broken\"\n";
  OpenProjectWithForm(true, broken);
  const std::string notes = WriteFile("App/notes.vexa", "print 1\n");
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(notes)));
  const std::string other = WriteFile("App/frmOther/frmOther.vxform", kForm);
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(other)));
  vx::ReplaceBufferText(*vx::FindOpenBuffer(window, vx::U16(other)), vx::U16(kEdited));
  Press(SDLK_F5);
  Pump();
  EXPECT_FALSE(CompilerRan());
  EXPECT_EQ(ReadFile(formPath), broken);
  EXPECT_EQ(vx::U8(window.StatusMessage).rfind("frmMain.vxform: ", 0), 0u) << vx::U8(window.StatusMessage);
  EXPECT_EQ(vx::U8(vx::GetStatusText(window, vx::kCellMessage)).rfind("frmMain.vxform: ", 0), 0u);
}


// The user deleted the sub of a bound handler: the build unbinds the event
// rather than fail on a missing sub, and says so.
TEST_F(DesignerCode, AnEventWhoseSubWasDeletedIsUnboundAndTheBuildGoesOn) {
  const char* bound = "format = 1\n\n[form]\ncaption = \"Bound\"\nwidth = 200\nheight = 120\n\n"
                      "[[control]]\nname = \"btnGo\"\ntype = \"Button\"\nx = 10\ny = 10\nw = 80\nh = 24\n"
                      "[control.events]\nClick = \"btnGo_Click\"\n";
  OpenProjectWithForm(false, bound);
  vx::EditBuffer* form = vx::FindOpenBuffer(window, vx::U16(formPath));
  ASSERT_NE(form->FormDesigner, nullptr);
  ASSERT_TRUE(LoadFormText(form->FormDesigner, vx::U16(bound)));  // the designer shows what the tab holds
  EXPECT_TRUE(vx::RegenerateDesignerCode(window));
  EXPECT_EQ(window.StatusMessage, u"no code for btnGo_Click: unbound");
  EXPECT_EQ(vx::GetBufferText(*form).find(u"btnGo_Click"), std::u16string::npos);
  EXPECT_EQ(ReadFile(Generated()).find("btnGo_Click"), std::string::npos);
  Press(SDLK_F5);
  ASSERT_TRUE(PumpUntil([&] { return !vx::IsBuildRunning(window); }, 5000));
  EXPECT_TRUE(CompilerRan());
}

// The generated half of a report embeds the report file and loads its
// layout from it, so the half a build uses is made from that same file:
// from the file as saved when the edits are left unsaved, from the edited
// report when it is saved first. Its parameter fields then always match
// the definition the program loads.
constexpr const char* kSalesReport =
    "format = 1\n[report]\ntitle = \"Sales\"\n"
    "[[source]]\nname = \"Rows\"\nkind = \"host\"\n[[source.field]]\nname = \"Customer\"\n"
    "[[band]]\nid = \"detail\"\nkind = \"detail\"\nsource = \"Rows\"\nheight = 16\n";

class DesignerCodeReport : public DesignerCode {
 protected:
  // The report open in its designer with a parameter added there, unsaved.
  void OpenEditedReport(bool saveBeforeBuild) {
    OpenProjectWithForm(saveBeforeBuild, kEdited);
    reportPath = WriteFile("App/rptSales/rptSales.vxreport", kSalesReport);
    ASSERT_TRUE(vx::OpenDocument(window, vx::U16(reportPath)));
    Pump();
    vx::EditBuffer* b = vx::FindOpenBuffer(window, vx::U16(reportPath));
    ASSERT_NE(b, nullptr);
    ASSERT_NE(b->ReportDesigner, nullptr);
    VXREPORTDEF_PARAM p;
    p.name = u"MinAmt";
    p.type = kKindWhole;
    p.defaultText = u"5";
    vxReportDef_AddParam(b->ReportDesigner->def, p);
    ReportSurface_NotifyChanged(b->ReportDesigner);
    ASSERT_TRUE(vx::IsBufferModified(*b));
    ASSERT_NE(vx::GetBufferText(*b).find(u"MinAmt"), std::u16string::npos);
  }
  std::string ExpectedHalf(const std::string& reportText) {
    const std::string copy = WriteFile("expected/rptSales/rptSales.vxreport", reportText);
    const vx::DesignOutput out = vx::GenerateFromDesignFile(copy);
    EXPECT_TRUE(out.ok);
    return vx::U8(out.text);
  }
  std::string Half() const { return ReadFile(vx::GeneratedFilePath(reportPath)); }
  std::string reportPath;
};

TEST_F(DesignerCodeReport, UnsavedReportEditsAreNotBuiltIntoItsHalf) {
  OpenEditedReport(false);
  Press(SDLK_F5);
  ASSERT_TRUE(PumpUntil([&] { return !vx::IsBuildRunning(window); }, 5000));
  EXPECT_TRUE(CompilerRan()) << vx::U8(window.StickyStatusMessage);
  EXPECT_EQ(ReadFile(reportPath), kSalesReport) << "not saved";
  const std::string half = Half();
  EXPECT_EQ(half, ExpectedHalf(kSalesReport));
  EXPECT_EQ(half.find("MinAmt"), std::string::npos) << half;
  EXPECT_TRUE(vx::IsBufferModified(*vx::FindOpenBuffer(window, vx::U16(reportPath))));
}

TEST_F(DesignerCodeReport, AReportSavedBeforeTheBuildGivesTheHalfOfTheEdits) {
  OpenEditedReport(true);
  Press(SDLK_F5);
  ASSERT_TRUE(PumpUntil([&] { return !vx::IsBuildRunning(window); }, 5000));
  EXPECT_TRUE(CompilerRan()) << vx::U8(window.StickyStatusMessage);
  const std::string saved = ReadFile(reportPath);
  EXPECT_NE(saved.find("MinAmt"), std::string::npos) << saved;
  const std::string half = Half();
  EXPECT_EQ(half, ExpectedHalf(saved));
  EXPECT_NE(half.find("    MinAmt as int64\n"), std::string::npos) << half;
}

}  // namespace designer_code_test
}  // namespace mwtest
