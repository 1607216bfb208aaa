// The main window's resource commands: the Resource Center from the Design
// menu and as the designer's picker, what saving its changes writes (the
// resources file, references in forms and themes, main.vexa, the files of
// removed resources), the Windows icon files and the project file's entry,
// the host's registrations, the copies beside a built program, and the
// failures that must stop a save or stay inside the project.
#include "mw_fixture.h"

#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/dialogs/dialog_fixture.h"
#include "tests/support/as_user.h"
#include "base/text.h"
#include "core/commands/commands.h"
#include "design/formgen/source_hash.h"
#include "design/reportdesigner/reportsurface.h"
#include "design/resources/resources.h"
#include "design/surface/surface.h"
#include "design/theme/theme.h"
#include "design/theme/themegen.h"
#include "dialogs/app_icon.h"
#include "dialogs/resource_center.h"
#include "dialogs/theme_center.h"
#include "documents/documents.h"
#include "mainwin/buffer_save.h"
#include "mainwin/buffers.h"
#include "mainwin/build_cmds.h"
#include "mainwin/commands.h"
#include "mainwin/designer_code.h"
#include "mainwin/designer_files.h"
#include "mainwin/designer_resources.h"
#include "mainwin/designer_themes.h"
#include "mainwin/projects.h"
#include "platform/fs.h"
#include "platform/path.h"
#include "vxControls/vxCheckBox/vxCheckBox.h"
#include "vxControls/vxFormUtils/vxFormUtils.h"
#include "vxControls/vxHost/vxResource.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxMenuBar/vxMenuBar.h"
#include "vxControls/vxTabContainer/vxTabContainer.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"
#include "vxControls/vxReportDef/vxReportDef.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace mwtest {
namespace designer_resources_test {

constexpr const char* kRes =
    "format = 1\n"
    "\n[[resource]]\nname = \"red\"\nkind = \"image\"\nfile = \"red.bmp\"\n"
    "\n[[resource]]\nname = \"sans\"\nkind = \"font\"\nfile = \"sans.ttf\"\n"
    "\n[[resource]]\nname = \"blue\"\nkind = \"image\"\nfile = \"blue.png\"\nembed = false\n";

// main.vexa as projects had it before they had resources.
constexpr const char* kOldMain =
    "' app: starts the program and shows its first form.\n"
    "#import \"vendor/vxControls/vxApp\"\n"
    "#import \"./appTheme\"\n"
    "#import \"./frmA\"\n"
    "using vxApp\n"
    "\n"
    "dim as VXAPP_OPTIONS options\n"
    "appTheme.ApplyOptions( options )\n"
    "if vxApp_Init( options ) = false then end 1\n"
    "appTheme.Install( )\n"
    "dim as frmA.Form mainForm\n"
    "mainForm.Build( )\n"
    "end vxApp_Run( mainForm.Handle )\n";

// The same with the resources registered.
constexpr const char* kPatchedMain =
    "' app: starts the program and shows its first form.\n"
    "#import \"vendor/vxControls/vxApp\"\n"
    "#import \"./appResources\"\n"
    "#import \"./appTheme\"\n"
    "#import \"./frmA\"\n"
    "using vxApp\n"
    "\n"
    "dim as VXAPP_OPTIONS options\n"
    "appResources.Register( )\n"
    "appTheme.ApplyOptions( options )\n"
    "if vxApp_Init( options ) = false then end 1\n"
    "appTheme.Install( )\n"
    "dim as frmA.Form mainForm\n"
    "mainForm.Build( )\n"
    "end vxApp_Run( mainForm.Handle )\n";

// The text with `end` in place of each line feed.
std::string WithLineEnds(const char* text, const char* end) {
  std::string out;
  for (const char* c = text; *c; ++c) {
    if (*c == '\n') out += end;
    else out += *c;
  }
  return out;
}

std::string FormText(const std::string& icon, const std::string& left, const std::string& right) {
  return "format = 1\n\n[form]\ncaption = \"A\"\nicon = \"" + icon +
         "\"\nwidth = 300\nheight = 200\n\n"
         "[[control]]\nname = \"Button1\"\ntype = \"Button\"\nx = 10\ny = 10\nw = 80\nh = 24\n\n"
         "[control.props]\nImageLeft = \"" + left + "\"\n\n"
         "[[control]]\nname = \"Button2\"\ntype = \"Button\"\nx = 10\ny = 40\nw = 80\nh = 24\n\n"
         "[control.props]\nImageRight = \"" + right + "\"\n";
}

using dlgtest::DialogTest;

class DesignerResources : public MainWindowTest {
 protected:
  using Step = std::function<void(ResourceCenter&)>;

  void TearDown() override {
    if (timer_) vxApp_KillTimer(timer_);
    timer_ = 0;
    MainWindowTest::TearDown();
  }

  std::string P(const std::string& name) const { return Root() + "/app/" + name; }
  std::string Read(const std::string& name) const { return ReadFile(P(name)); }
  bool Exists(const std::string& name) const { return vx::IsRegularFile(P(name)); }

  // A project "app": its project file, main.vexa, and (unless `res` is
  // null) its resources file with three files, the image a real bitmap.
  void MakeProject(const char* res = kRes, const char* main = kOldMain) {
    WriteFile("app/project.toml", vx::U8(vx::NewGuiProjectToml(u"app")));
    if (main) WriteFile("app/main.vexa", main);
    if (!res) return;
    WriteFile("app/appResources/appResources.vxres", res);
    WriteFile("app/appResources/files/sans.ttf", "font bytes");
    WriteFile("app/appResources/files/blue.png", "png bytes");
    SDL_Surface* s = SDL_CreateSurface(20, 10, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_FillSurfaceRect(s, nullptr, SDL_MapSurfaceRGBA(s, 220, 30, 30, 255));
    ASSERT_TRUE(SDL_SaveBMP(s, P("appResources/files/red.bmp").c_str()));
    SDL_DestroySurface(s);
  }
  // Creates the window and opens the project (which shows main.vexa).
  void OpenIt() {
    Create();
    ASSERT_TRUE(vx::OpenProject(window, P("project.toml"))) << vx::U8(window.StatusMessage);
  }
  void CloseMain() {
    if (vx::EditBuffer* b = vx::FindOpenBuffer(window, vx::U16(P("main.vexa")))) {
      ASSERT_TRUE(vx::CloseBuffer(window, b));
    }
  }

  // The steps run while the Resource Center shows, one per timer tick (the
  // events a step queued are handled before the next tick); a dialog still
  // open long after the last step is closed, so a test never hangs.
  void WhileOpen(std::vector<Step> steps) {
    steps_ = std::move(steps);
    next_ = 0;
    ticks_ = 0;
    if (!timer_) timer_ = vxApp_SetTimer(25, Tick, this);
  }
  static void Tick(int32_t, void* data) {
    auto* t = static_cast<DesignerResources*>(data);
    ResourceCenter* rc = t->window.ResourceCenterDialog;
    if (!rc || !rc->form) return;
    // The input a step queued is handled before the next step looks.
    if (SDL_HasEvents(SDL_EVENT_KEY_DOWN, SDL_EVENT_MOUSE_REMOVED)) return;
    if (t->next_ < t->steps_.size()) {
      const Step step = t->steps_[t->next_++];
      step(*rc);
    } else if (++t->ticks_ > 80) {
      ADD_FAILURE() << "the Resource Center was still open";
      CloseResourceCenter(*rc, false);
    }
  }
  bool Center(const std::u16string& kind = u"", const std::u16string& current = u"") {
    picked = u"unset";
    return vx::OpenResourceCenter(window, kind, current, picked, nullptr);
  }

  // Real input to the dialog.
  static void QueueKey(VX_HOST* h, SDL_Keycode key) {
    for (bool down : {true, false}) {
      SDL_Event e = sdltest::KeyEvent(h->windowId, down, key);
      e.key.scancode = SDL_GetScancodeFromKey(key, nullptr);
      sdltest::Push(e);
    }
  }
  static Step Rename(const char* name) {
    return [name](ResourceCenter& rc) {
      vxTextBox_SetText(rc.nameBox, u"");
      vxHost_SetFocus(rc.nameBox->host, rc.nameBox);
      sdltest::Push(sdltest::TextEvent(rc.form->Host->windowId, SDL_strdup(name)));
      QueueKey(rc.form->Host, SDLK_RETURN);
    };
  }
  // The n-th row of the list (Home, then Down n times).
  static Step Row(int n) {
    return [n](ResourceCenter& rc) {
      vxHost_SetFocus(rc.list->host, rc.list);
      QueueKey(rc.form->Host, SDLK_HOME);
      for (int i = 0; i < n; ++i) QueueKey(rc.form->Host, SDLK_DOWN);
    };
  }
  static Step Hit(VX_WIDGET* ResourceCenter::*button) {
    return [button](ResourceCenter& rc) { DialogTest::QueueClick(rc.*button); };
  }
  static Step CloseIt() { return Hit(&ResourceCenter::closeButton); }

  std::u16string picked;

 private:
  std::vector<Step> steps_;
  size_t next_ = 0;
  int ticks_ = 0;
  int32_t timer_ = 0;
};

// ---- Opening ------------------------------------------------------------------------

TEST_F(DesignerResources, TheCommandIsRefusedWithoutAProjectOrAResourcesFolder) {
  Create();
  EXPECT_FALSE(vx::IsCommandEnabled(window, vx::kCmdFormResources));
  EXPECT_FALSE(Center());
  EXPECT_EQ(window.StatusMessage, u"Resources belong to a project: open or make one first");
  EXPECT_EQ(picked, u"");

  // A file where the resources folder belongs.
  MakeProject(nullptr);
  WriteFile("app/appResources", "not a folder");
  ASSERT_TRUE(vx::OpenProject(window, P("project.toml")));
  EXPECT_TRUE(vx::IsCommandEnabled(window, vx::kCmdFormResources));
  EXPECT_FALSE(Center());
  EXPECT_EQ(window.StatusMessage, u"appResources: can't be created");
  EXPECT_EQ(window.ResourceCenterDialog, nullptr);
}

TEST_F(DesignerResources, TheMenuCommandMakesTheFileFirstAndAnUnchangedCloseWritesNothing) {
  MakeProject(nullptr);
  OpenIt();
  window.StatusMessage = u"before";
  bool filesBefore = false, secondRefused = false;
  WhileOpen({[&](ResourceCenter& rc) {
               filesBefore = Exists("appResources/appResources.vxres") &&
                             Exists("appResources/appResources.design.vexa");
               // Another picker while the dialog is open is refused quietly.
               std::u16string out = u"x";
               secondRefused = !vx::OpenResourceCenter(window, u"image", u"", out, nullptr) && out.empty() &&
                               window.ResourceCenterDialog == &rc;
               vxHost_Render(rc.form->Host, false);
               sdltest::SaveShot(rc.form->Host, "rescmds_center_empty");
             },
             CloseIt()});
  // The Design menu lists the command; its row runs it as below (popup
  // windows need a real display, so the row is not clicked here).
  VX_WIDGET* bar = window.Menus.MenuBar;
  ASSERT_NE(bar, nullptr);
  int32_t design = -1;
  for (int32_t i = 0; i < vxMenuBar_GetCount(bar); ++i)
    if (vxMenuBar_GetItemText(bar, i) == u"Design") design = i;
  ASSERT_GE(design, 0);
  VX_MENU* menu = vxMenuBar_GetItemMenu(bar, design);
  ASSERT_NE(menu, nullptr);
  EXPECT_GE(vxPopupMenu_IndexOf(menu, vx::kCmdFormResources), 0);
  EXPECT_TRUE(vx::IsCommandEnabled(window, vx::kCmdFormResources));
  EXPECT_TRUE(vx::RunCommand(window, vx::kCmdFormResources));
  EXPECT_TRUE(filesBefore);
  EXPECT_EQ(window.ResourceCenterDialog, nullptr);
  EXPECT_TRUE(secondRefused);
  EXPECT_EQ(Read("appResources/appResources.vxres"), "format = 1\n");
  // Nothing was saved: the earlier message stands and main.vexa is as it was.
  EXPECT_EQ(window.StatusMessage, u"before");
  EXPECT_EQ(Read("main.vexa"), kOldMain);
}

// ---- Saving -------------------------------------------------------------------------

TEST_F(DesignerResources, ARenameFollowsEveryReferenceAndMainVexaRegistersTheResources) {
  MakeProject();
  WriteFile("app/frmA/frmA.vxform", FormText("res:red", "res:red", "res:sans"));
  WriteFile("app/frmB/frmB.vxform", FormText("", "RES:Red", ""));
  WriteFile("app/appTheme/appTheme.vxtheme", "format = 1\nname = \"T\"\n# the logo: \"res:red\"\n");
  // Not searched: generated output and the resources' own files.
  WriteFile("app/out/frmC.vxform", FormText("", "res:red", ""));
  OpenIt();
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(P("frmA/frmA.vxform"))));
  vx::EditBuffer* formA = vx::FindOpenBuffer(window, vx::U16(P("frmA/frmA.vxform")));
  ASSERT_TRUE(formA && formA->FormDesigner);
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(P("appTheme/appTheme.vxtheme"))));
  vx::EditBuffer* theme = vx::FindOpenBuffer(window, vx::U16(P("appTheme/appTheme.vxtheme")));
  ASSERT_TRUE(theme && !theme->FormDesigner);
  EXPECT_TRUE(vxHost_HasResource("res:red"));

  // red becomes b, then b becomes Brand: one chain.
  WhileOpen({Rename("b"), Rename("Brand"), CloseIt()});
  EXPECT_FALSE(Center());
  EXPECT_EQ(window.StatusMessage, u"Resources saved; 4 references renamed");
  EXPECT_NE(Read("appResources/appResources.vxres").find("name = \"Brand\""), std::string::npos);
  // The designer's form, not its file.
  const vx::FormDoc& a = formA->FormDesigner->Form;
  EXPECT_EQ(a.icon, u"res:Brand");
  EXPECT_EQ(ValueList_Get(a.controls[0].props, u"ImageLeft", u""), u"res:Brand");
  EXPECT_EQ(ValueList_Get(a.controls[1].props, u"ImageRight", u""), u"res:sans");
  EXPECT_TRUE(vx::IsBufferModified(*formA));
  // The closed form on disk, whatever letter case it wrote.
  EXPECT_EQ(Read("frmB/frmB.vxform"), FormText("", "res:Brand", ""));
  EXPECT_EQ(Read("out/frmC.vxform"), FormText("", "res:red", ""));
  // The theme open as text: its tab changes, not its file.
  EXPECT_EQ(vx::U8(vx::GetBufferText(*theme)), "format = 1\nname = \"T\"\n# the logo: \"res:Brand\"\n");
  EXPECT_TRUE(vx::IsBufferModified(*theme));
  EXPECT_EQ(Read("appTheme/appTheme.vxtheme"), "format = 1\nname = \"T\"\n# the logo: \"res:red\"\n");
  // main.vexa shown in a tab gets the registration there.
  vx::EditBuffer* main = vx::FindOpenBuffer(window, vx::U16(P("main.vexa")));
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(vx::U8(vx::GetBufferText(*main)), kPatchedMain);
  EXPECT_EQ(Read("main.vexa"), kOldMain);
  // The host knows the new name only.
  EXPECT_TRUE(vxHost_HasResource("res:Brand"));
  EXPECT_FALSE(vxHost_HasResource("res:red"));
  EXPECT_TRUE(Exists("appResources/appResources.design.vexa"));
}

// The picture of red, already in files/, added once more as a resource of
// its own (say, to ship one copy beside the program): the new resource is
// named red2 and has no references, while red's rename must still reach
// the forms that show red.
TEST_F(DesignerResources, ARenameFollowsTheReferencesWhenTheFileWasAddedAgain) {
  MakeProject();
  WriteFile("app/frmB/frmB.vxform", FormText("", "res:red", ""));
  OpenIt();
  fileAnswers.push_back(vx::U16(P("appResources/files/red.bmp")));
  WhileOpen({Hit(&ResourceCenter::addButton),
             [](ResourceCenter& rc) {
               ASSERT_EQ(rc.doc.entries.size(), 4u);
               EXPECT_EQ(vx::U8(rc.doc.entries[3].name), "red2");
               EXPECT_EQ(vx::U8(rc.doc.entries[3].file), "red.bmp");
             },
             Row(0), Rename("brand"), CloseIt()});
  EXPECT_FALSE(Center());
  EXPECT_EQ(window.StatusMessage, u"Resources saved; 1 references renamed");
  EXPECT_EQ(Read("frmB/frmB.vxform"), FormText("", "res:brand", ""));
  EXPECT_TRUE(Exists("appResources/files/red.bmp"));
}

// Closed reports another editor saved in Windows-1252, or in UTF-8 with a
// mark, are read in their encoding for where-used and renamed in it: their
// accents and their mark stay, only the reference changes.
TEST_F(DesignerResources, ARenameInAClosedReportKeepsItsEncoding) {
  const auto report = [](const std::string& title, const std::string& ref) {
    return "format = 1\n\n[report]\ntitle = \"" + title + "\"\n\n[[band]]\nid = \"head\"\n"
           "kind = \"report_header\"\n\n[[item]]\nid = \"pic\"\nband = \"head\"\nkind = \"image\"\n"
           "rect = [10, 0, 40, 20]\ntext = \"" + ref + "\"\n";
  };
  const std::string ansi = "Caf\xE9 cr\xE8me \x80", marked = "\xEF\xBB\xBF";
  MakeProject();
  WriteFile("app/rptA/rptA.vxreport", report(ansi, "res:red"));
  WriteFile("app/rptB/rptB.vxreport", marked + report("Caf\xC3\xA9", "res:red"));
  OpenIt();
  const std::u16string used = vx::ResourceWhereUsed(window, u"red");
  EXPECT_TRUE(used == u"rptA.vxreport: pic, rptB.vxreport: pic" || used == u"rptB.vxreport: pic, rptA.vxreport: pic")
      << vx::U8(used);
  WhileOpen({Rename("logo"), CloseIt()});
  EXPECT_FALSE(Center());
  EXPECT_EQ(window.StatusMessage, u"Resources saved; 2 references renamed");
  EXPECT_EQ(Read("rptA/rptA.vxreport"), report(ansi, "res:logo")) << "still Windows-1252";
  EXPECT_EQ(Read("rptB/rptB.vxreport"), marked + report("Caf\xC3\xA9", "res:logo")) << "its mark kept";
}

// A report's image item names its picture by the same reference: a rename
// follows it in a closed report's file and in a report on its canvas, whose
// next edit keeps the new name; where-used names the item.
TEST_F(DesignerResources, ARenameFollowsTheImagesOfReports) {
  MakeProject();
  const auto report = [](const std::string& ref) {
    return "format = 1\n\n[report]\ntitle = \"A\"\n\n[[band]]\nid = \"head\"\nkind = \"report_header\"\n\n"
           "# the brand's picture\n[[item]]\nid = \"pic\"\nband = \"head\"\nkind = \"image\"\n"
           "rect = [10, 0, 40, 20]\ntext = \"" + ref + "\"  # kept square\n";
  };
  WriteFile("app/rptA/rptA.vxreport", report("res:red"));
  WriteFile("app/rptB/rptB.vxreport", report("RES:Red"));
  OpenIt();
  // The listing order decides which report comes first.
  const auto bothPictures = [](const std::u16string& used) {
    return used == u"rptA.vxreport: pic, rptB.vxreport: pic" || used == u"rptB.vxreport: pic, rptA.vxreport: pic";
  };
  EXPECT_TRUE(bothPictures(vx::ResourceWhereUsed(window, u"red"))) << vx::U8(vx::ResourceWhereUsed(window, u"red"));
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(P("rptB/rptB.vxreport"))));
  vx::EditBuffer* b = vx::FindOpenBuffer(window, vx::U16(P("rptB/rptB.vxreport")));
  ASSERT_TRUE(b && b->ReportDesigner);

  WhileOpen({Rename("logo"), CloseIt()});
  EXPECT_FALSE(Center());
  EXPECT_EQ(window.StatusMessage, u"Resources saved; 2 references renamed");
  EXPECT_EQ(Read("rptA/rptA.vxreport"), report("res:logo"));
  EXPECT_EQ(vx::U8(vx::GetBufferText(*b)), report("res:logo"));
  EXPECT_TRUE(vx::IsBufferModified(*b));
  ReportSurface* s = b->ReportDesigner;
  ASSERT_EQ(s->def->items.size(), 1u);
  EXPECT_EQ(s->def->items[0].text, u"res:logo");
  // A move of the picture on the canvas keeps the new name and the comments.
  ReportSurface_SelectItem(s, u"pic");
  vxHost_SetFocus(s->canvas->host, s->canvas);
  Press(SDLK_RIGHT, SDL_KMOD_LCTRL);
  EXPECT_EQ(vx::U8(vx::GetBufferText(*b)), Replaced(report("res:logo"), "[10, 0,", "[10.1, 0,"));
  EXPECT_TRUE(bothPictures(vx::ResourceWhereUsed(window, u"logo")));
  EXPECT_EQ(vx::ResourceWhereUsed(window, u"red"), u"");
}

// The user's comments in the resources file stay through a rename made in
// the Resource Center, by the resources they were written beside, and the
// module is made from the file as written.
TEST_F(DesignerResources, ARenameKeepsTheCommentsOfTheResourcesFile) {
  const std::string res =
      "# Pictures from the brand kit, 2026\nformat = 1\n"
      "\n[[resource]]\nname = \"red\"\nkind = \"image\"\nfile = \"red.bmp\"  # the old logo\n"
      "\n# the headings' font\n[[resource]]\nname = \"sans\"\nkind = \"font\"\nfile = \"sans.ttf\"\n"
      "\n[[resource]]\nname = \"blue\"\nkind = \"image\"\nfile = \"blue.png\"\nembed = false\n";
  MakeProject(res.c_str());
  OpenIt();
  WhileOpen({Row(0), Rename("Logo"), CloseIt()});
  EXPECT_FALSE(Center());
  EXPECT_EQ(window.StatusMessage, u"Resources saved");
  std::string expected = res;
  expected.replace(expected.find("name = \"red\""), 12, "name = \"Logo\"");
  EXPECT_EQ(Read("appResources/appResources.vxres"), expected);
  const std::string module = Read("appResources/appResources.design.vexa");
  EXPECT_NE(module.find("\"res:Logo\""), std::string::npos) << module;
  // Generated again from the file on disk, the module is the same.
  ASSERT_TRUE(vx::RegenerateResourcesCode(window, vx::U16(P("appResources/appResources.vxres")),
                                          vx::U16(expected)));
  EXPECT_EQ(Read("appResources/appResources.design.vexa"), module);

  // A removal takes the removed resource's comments with it; the others
  // stay by their own resources, not by whichever took their place.
  WhileOpen({Row(0), Hit(&ResourceCenter::removeButton), CloseIt()});
  EXPECT_FALSE(Center());
  EXPECT_EQ(Read("appResources/appResources.vxres"),
            "# Pictures from the brand kit, 2026\nformat = 1\n"
            "\n# the headings' font\n[[resource]]\nname = \"sans\"\nkind = \"font\"\nfile = \"sans.ttf\"\n"
            "\n[[resource]]\nname = \"blue\"\nkind = \"image\"\nfile = \"blue.png\"\nembed = false\n");
}

// red and blue trade names through a third (red to tmp, blue to red, tmp to
// blue): every reference follows its own resource, in the form a designer
// shows and in a closed one, instead of all ending on one name.
TEST_F(DesignerResources, ResourcesThatTradeNamesKeepTheirReferencesApart) {
  MakeProject();
  WriteFile("app/frmA/frmA.vxform", FormText("res:blue", "res:red", "res:blue"));
  WriteFile("app/frmB/frmB.vxform", FormText("res:blue", "res:red", "res:blue"));
  OpenIt();
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(P("frmA/frmA.vxform"))));
  vx::EditBuffer* formA = vx::FindOpenBuffer(window, vx::U16(P("frmA/frmA.vxform")));
  ASSERT_TRUE(formA && formA->FormDesigner);
  WhileOpen({Row(0), Rename("tmp"), Row(2), Rename("red"), Row(0), Rename("blue"), CloseIt()});
  EXPECT_FALSE(Center());
  EXPECT_EQ(window.StatusMessage, u"Resources saved; 6 references renamed");
  const std::string res = Read("appResources/appResources.vxres");
  EXPECT_NE(res.find("name = \"blue\"\nkind = \"image\"\nfile = \"red.bmp\""), std::string::npos) << res;
  EXPECT_NE(res.find("name = \"red\"\nkind = \"image\"\nfile = \"blue.png\""), std::string::npos) << res;
  const vx::FormDoc& a = formA->FormDesigner->Form;
  EXPECT_EQ(a.icon, u"res:red");
  EXPECT_EQ(ValueList_Get(a.controls[0].props, u"ImageLeft", u""), u"res:blue");
  EXPECT_EQ(ValueList_Get(a.controls[1].props, u"ImageRight", u""), u"res:red");
  EXPECT_EQ(Read("frmB/frmB.vxform"), FormText("res:red", "res:blue", "res:red"));
}

TEST_F(DesignerResources, RemovingAUsedResourceAsksAndItsFileGoesWithTheSave) {
  MakeProject();
  WriteFile("app/frmB/frmB.vxform", FormText("", "res:red", ""));
  OpenIt();
  CloseMain();
  askAnswers = {vx::kIdNo, vx::kIdYes};
  size_t countAfterNo = 0;
  WhileOpen({Row(0), Hit(&ResourceCenter::removeButton),
             [&](ResourceCenter& rc) {
               countAfterNo = rc.doc.entries.size();
               DialogTest::QueueClick(rc.removeButton);
             },
             CloseIt()});
  EXPECT_FALSE(Center());
  ASSERT_EQ(asks.size(), 2u);
  EXPECT_EQ(asks[0].text, u"res:red is used by frmB.vxform: Button1.ImageLeft. Remove it anyway?");
  EXPECT_EQ(asks[0].buttons, vx::kAskYesNo);
  EXPECT_EQ(countAfterNo, 3u);
  EXPECT_EQ(Read("appResources/appResources.vxres").find("red"), std::string::npos);
  EXPECT_FALSE(Exists("appResources/files/red.bmp"));
  EXPECT_TRUE(Exists("appResources/files/sans.ttf"));
  EXPECT_FALSE(vxHost_HasResource("res:red"));
  EXPECT_EQ(window.StatusMessage, u"Resources saved");
  EXPECT_EQ(Read("main.vexa"), kPatchedMain);
  // The form keeps its reference: it is only told about.
  EXPECT_EQ(Read("frmB/frmB.vxform"), FormText("", "res:red", ""));
}

// The picture of an older resource picked again from files/ makes a second
// resource of the same file. Both removed, in either order, and the dialog
// closed: the file goes with the save, as a removed resource's file does,
// rather than staying behind in files/ with nothing naming it.
TEST_F(DesignerResources, AFilePickedTwiceGoesWhenBothItsResourcesGo) {
  Create();
  for (const int first : {3, 2}) {  // the new resource blue2 first, or blue first
    SCOPED_TRACE(first);
    MakeProject();
    ASSERT_TRUE(vx::OpenProject(window, P("project.toml")));
    CloseMain();
    fileAnswers = {vx::U16(P("appResources/files/blue.png"))};
    askAnswers = {vx::kIdYes, vx::kIdYes};
    std::vector<std::string> names;
    WhileOpen({Hit(&ResourceCenter::addButton),
               [&](ResourceCenter& rc) {
                 for (const vx::ResourceEntry& e : rc.doc.entries) names.push_back(vx::U8(e.name + u"=" + e.file));
               },
               Row(first), Hit(&ResourceCenter::removeButton), Row(2), Hit(&ResourceCenter::removeButton),
               CloseIt()});
    EXPECT_FALSE(Center());
    EXPECT_EQ(names, (std::vector<std::string>{"red=red.bmp", "sans=sans.ttf", "blue=blue.png", "blue2=blue.png"}));
    const std::string res = Read("appResources/appResources.vxres");
    EXPECT_EQ(res.find("blue"), std::string::npos) << res;
    EXPECT_FALSE(Exists("appResources/files/blue.png"));
    EXPECT_TRUE(Exists("appResources/files/red.bmp"));
    EXPECT_EQ(window.StatusMessage, u"Resources saved");
  }
}

// A resource renamed and then removed in one session is removed as any
// other: the forms keep the name they had, the file lists neither name, and
// the status line claims no rename. When its old name went to another
// resource meanwhile, its references take the new name all the same, so
// they do not end up on that other resource.
TEST_F(DesignerResources, ARenamedResourceThatIsRemovedLeavesItsReferencesAlone) {
  MakeProject();
  WriteFile("app/frmB/frmB.vxform", FormText("res:blue", "res:red", ""));
  OpenIt();
  CloseMain();
  askAnswers = {vx::kIdYes};
  WhileOpen({Row(0), Rename("brand"), Hit(&ResourceCenter::removeButton), CloseIt()});
  EXPECT_FALSE(Center());
  EXPECT_EQ(asks.size(), 1u);
  const std::string res = Read("appResources/appResources.vxres");
  EXPECT_EQ(res.find("red\""), std::string::npos) << res;
  EXPECT_EQ(res.find("brand"), std::string::npos) << res;
  EXPECT_FALSE(Exists("appResources/files/red.bmp"));
  EXPECT_EQ(Read("frmB/frmB.vxform"), FormText("res:blue", "res:red", ""));
  EXPECT_EQ(window.StatusMessage, u"Resources saved");

  // red to brand, blue to red, brand removed: the old red's references
  // must not turn into the new red's.
  WriteFile("app/appResources/appResources.vxres", kRes);
  WriteFile("app/appResources/files/red.bmp", "bmp bytes");
  askAnswers = {vx::kIdYes};
  WhileOpen({Row(0), Rename("brand"), Row(2), Rename("red"), Row(0), Hit(&ResourceCenter::removeButton),
             CloseIt()});
  EXPECT_FALSE(Center());
  EXPECT_EQ(Read("frmB/frmB.vxform"), FormText("res:red", "res:brand", ""));
}

// A font resource renamed in the Resource Center that the Theme Center
// opened to pick a font: the theme being edited follows the new name in
// every font box, not only in the file on disk, so its Save does not put
// the old name back.
TEST_F(DesignerResources, AFontRenamedWhilePickingForTheThemeFollowsInTheThemeCenter) {
  MakeProject();
  WriteFile("app/appTheme/appTheme.vxtheme",
            "format = 1\nname = \"T\"\n\n[dark]\n\n[light]\n\n[fonts]\nui = { file = \"res:sans\", bold = \"RES:Sans\" }\n");
  OpenIt();
  vx::EditProjectTheme(window);
  ThemeCenter* tc = window.ThemeEditor;
  ASSERT_TRUE(tc && tc->form);
  vxTabControl_SetCurSel(tc->tabs, 2);
  DialogTest::Pump();
  WhileOpen({Rename("body"), CloseIt()});
  DialogTest::Click(tc->fontBrowse[0]);
  EXPECT_EQ(window.StatusMessage, u"Resources saved; 2 references renamed");
  EXPECT_EQ(tc->doc.uiFontFile, u"res:body");
  EXPECT_EQ(tc->doc.uiBoldFile, u"res:body");
  EXPECT_EQ(vxTextBox_GetText(tc->fontBoxes[0]), u"res:body");
  EXPECT_EQ(vxTextBox_GetText(tc->fontBoxes[1]), u"res:body");
  DialogTest::Click(tc->saveButton);
  EXPECT_EQ(window.ThemeEditor, nullptr);
  EXPECT_NE(Read("appTheme/appTheme.vxtheme").find("ui = { file = \"res:body\", bold = \"res:body\" }"),
            std::string::npos)
      << Read("appTheme/appTheme.vxtheme");
}

TEST_F(DesignerResources, WhatAPickerGetsBack) {
  struct Case {
    const char* name;
    std::u16string current;
    std::vector<Step> steps;
    bool result;
    std::u16string picked;
  };
  const Case cases[] = {
      {"unchanged close", u"res:red", {CloseIt()}, false, u""},
      {"a reference to nothing is cleared", u"res:gone", {CloseIt()}, true, u""},
      {"a removed resource is cleared", u"res:RED", {Hit(&ResourceCenter::removeButton), CloseIt()}, true, u""},
      {"a renamed resource is rewritten by the save", u"res:red", {Rename("crimson"), CloseIt()}, false, u""},
      {"select on (none)", u"res:red", {Row(0), Hit(&ResourceCenter::selectButton)}, true, u""},
      {"select a resource", u"", {Row(2), Hit(&ResourceCenter::selectButton)}, true, u"res:blue"},
  };
  MakeProject();
  OpenIt();
  for (const Case& c : cases) {
    WriteFile("app/appResources/appResources.vxres", kRes);
    WhileOpen(c.steps);
    EXPECT_EQ(Center(u"image", c.current), c.result) << c.name;
    EXPECT_EQ(picked, c.picked) << c.name;
  }
}

// Picking a resource changes no resource: the hand-written file keeps its
// comments and line ends, and the program still gets its registration.
TEST_F(DesignerResources, APickThatChangesNothingLeavesTheFileAsWritten) {
  const std::string res = WithLineEnds(
      "format = 1\n# the brand's colours, from the style guide\n"
      "\n[[resource]]\nname = \"red\"  # the logo's red\nkind = \"image\"\nfile = \"red.bmp\"\n"
      "\n[[resource]]\nname = \"sans\"\nkind = \"font\"\nfile = \"sans.ttf\"\n"
      "\n[[resource]]\nname = \"blue\"\nkind = \"image\"\nfile = \"blue.png\"\nembed = false\n",
      "\r\n");
  MakeProject(res.c_str());
  OpenIt();
  CloseMain();
  WhileOpen({Row(2), Hit(&ResourceCenter::selectButton)});
  EXPECT_TRUE(Center(u"image", u"res:red"));
  EXPECT_EQ(picked, u"res:blue");
  EXPECT_EQ(Read("appResources/appResources.vxres"), res);
  EXPECT_EQ(Read("main.vexa"), kPatchedMain);
  EXPECT_NE(Read("appResources/appResources.design.vexa").find("vxHost_AddResourceFile( \"res:blue\""),
            std::string::npos);
}

// A resources file that does not read opens as an empty list: it is never
// saved over, and a picker's value is not taken for a resource that is gone.
TEST_F(DesignerResources, AResourcesFileThatDoesNotReadIsNeitherSavedNorClearsAPicker) {
  const char* broken = "format = 1\n[[resource]\nname = \"red\"\n";
  MakeProject(broken);
  OpenIt();
  WhileOpen({CloseIt()});
  EXPECT_FALSE(Center(u"image", u"res:red"));
  WhileOpen({Row(0), Hit(&ResourceCenter::selectButton)});
  EXPECT_TRUE(Center(u"image", u"res:red"));
  EXPECT_EQ(picked, u"");
  EXPECT_EQ(Read("appResources/appResources.vxres"), broken);
  vx::EditBuffer* main = vx::FindOpenBuffer(window, vx::U16(P("main.vexa")));
  ASSERT_NE(main, nullptr);
  EXPECT_FALSE(vx::IsBufferModified(*main));
}

// The resources file open in a tab with an entry typed and not saved: the
// Resource Center lists that entry, and its save keeps it. A tab whose
// text does not read (an edit half done) is neither listed nor saved over.
TEST_F(DesignerResources, TheResourceCenterWorksOnTheTabsUnsavedText) {
  MakeProject();
  WriteFile("app/appResources/files/green.png", "png bytes");
  OpenIt();
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(P("appResources/appResources.vxres"))));
  vx::EditBuffer* tab = vx::FindOpenBuffer(window, vx::U16(P("appResources/appResources.vxres")));
  ASSERT_NE(tab, nullptr);
  vx::ReplaceBufferText(*tab, vx::GetBufferText(*tab) +
                                  u"\n[[resource]]\nname = \"green\"\nkind = \"image\"\nfile = \"green.png\"\n");
  size_t listed = 0;
  WhileOpen({[&](ResourceCenter& rc) { listed = static_cast<size_t>(vxListTree_GetCount(rc.list)); },
             Row(0), Rename("crimson"), CloseIt()});
  EXPECT_FALSE(Center());
  EXPECT_EQ(listed, 4u);
  const std::string saved = Read("appResources/appResources.vxres");
  EXPECT_NE(saved.find("name = \"green\""), std::string::npos) << saved;
  EXPECT_NE(saved.find("name = \"crimson\""), std::string::npos) << saved;
  EXPECT_FALSE(vx::IsBufferModified(*tab));
  EXPECT_EQ(vx::U8(vx::GetBufferText(*tab)), saved);

  const std::u16string halfDone = vx::GetBufferText(*tab) + u"\n[[resource]\n";
  vx::ReplaceBufferText(*tab, halfDone);
  WhileOpen({[&](ResourceCenter& rc) { listed = static_cast<size_t>(vxListTree_GetCount(rc.list)); }, CloseIt()});
  EXPECT_FALSE(Center());
  EXPECT_EQ(listed, 0u);
  EXPECT_EQ(Read("appResources/appResources.vxres"), saved);
  EXPECT_EQ(vx::GetBufferText(*tab), halfDone);
}

// The resources file written with CR LF and open in a tab: the Resource
// Center's save goes through the tab and every line keeps its CR LF.
TEST_F(DesignerResources, ASaveThroughACrLfTabKeepsItsLineEnds) {
  MakeProject();
  OpenIt();
  std::string text = Read("appResources/appResources.vxres");
  ASSERT_FALSE(text.empty());
  for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2)) text.insert(at, "\r");
  WriteFile("app/appResources/appResources.vxres", text);
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(P("appResources/appResources.vxres"))));
  WhileOpen({Row(0), Rename("crimson"), CloseIt()});
  EXPECT_FALSE(Center());
  const std::string saved = Read("appResources/appResources.vxres");
  EXPECT_NE(saved.find("name = \"crimson\"\r\n"), std::string::npos) << saved;
  for (size_t at = saved.find('\n'); at != std::string::npos; at = saved.find('\n', at + 1))
    ASSERT_TRUE(at > 0 && saved[at - 1] == '\r') << "a bare line feed at " << at << " in " << saved;
}

TEST_F(DesignerResources, WhereUsedListsPropertiesIconsAndOtherMentions) {
  MakeProject();
  WriteFile("app/frmA/frmA.vxform",
            FormText("res:red", "res:RED", "res:red") + "\n[[control]]\nname = \"mnu\"\ntype = \"MenuBar\"\n"
                                                        "x = 0\ny = 0\nw = 10\nh = 10\n\n"
                                                        "[[control.items]]\ntext = \"File\"\nglyph = \"res:red\"\n");
  WriteFile("app/appTheme/appTheme.vxtheme", "format = 1\nname = \"T\"\n# \"res:red\"\n");
  WriteFile("app/z/frmZ.vxform", FormText("", "res:reddish", ""));
  Create();
  EXPECT_EQ(vx::ResourceWhereUsed(window, u"red"), u"");  // no project
  ASSERT_TRUE(vx::OpenProject(window, P("project.toml")));
  std::u16string used = vx::ResourceWhereUsed(window, u"red");
  // The listing order decides which file comes first.
  const std::u16string form = u"frmA.vxform: Icon, frmA.vxform: Button1.ImageLeft, frmA.vxform: Button2.ImageRight, "
                              u"frmA.vxform";
  EXPECT_NE(used.find(form), std::u16string::npos) << vx::U8(used);
  EXPECT_NE(used.find(u"appTheme.vxtheme"), std::u16string::npos) << vx::U8(used);
  EXPECT_EQ(used.size(), form.size() + 2 + std::u16string(u"appTheme.vxtheme").size()) << vx::U8(used);
  EXPECT_EQ(vx::ResourceWhereUsed(window, u"blue"), u"");

  // The designer's picker open for Button1's ImageLeft: that value is no use.
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(P("frmA/frmA.vxform"))));
  vx::EditBuffer* b = vx::FindOpenBuffer(window, vx::U16(P("frmA/frmA.vxform")));
  ASSERT_TRUE(b && b->FormDesigner);
  DesignSurface* s = b->FormDesigner;
  EXPECT_EQ(s->PickResourceHook, &vx::PickDesignerResource);
  SelectOnly(s, u"Button1");
  std::u16string duringPick, duringIcon;
  WhileOpen({[&](ResourceCenter&) {
               duringPick = vx::ResourceWhereUsed(window, u"red");
               window.PickedProperty = u"@Icon";
               duringIcon = vx::ResourceWhereUsed(window, u"red");
               window.PickedProperty = u"ImageLeft";
             },
             CloseIt()});
  std::u16string out;
  EXPECT_FALSE(s->PickResourceHook(s->HookData, s, u"image", u"res:red", u"ImageLeft", out));
  EXPECT_EQ(duringPick.find(u"Button1.ImageLeft"), std::u16string::npos) << vx::U8(duringPick);
  EXPECT_NE(duringPick.find(u"frmA.vxform: Icon"), std::u16string::npos) << vx::U8(duringPick);
  // The icon counts as picked only with no control selected.
  EXPECT_NE(duringIcon.find(u"frmA.vxform: Icon"), std::u16string::npos) << vx::U8(duringIcon);
  EXPECT_EQ(window.AskingDesigner, nullptr);
  EXPECT_EQ(window.PickedProperty, u"");
}

// A failed write of the resources file stops the save: nothing that depends
// on the new names may change while the file still has the old ones.
// An empty picture added to be built in: the file is saved, but the checks
// keep the module from being made, and the status line says why instead of
// "Resources saved". So it does when the icon ticked is no picture.
TEST_F(DesignerResources, AProblemTheSaveMeetsStaysOnTheStatusLine) {
  MakeProject();
  WriteFile("pick/blank.png", "");
  OpenIt();
  const std::string module = Read("appResources/appResources.design.vexa");
  fileAnswers.push_back(vx::U16(Root() + "/pick/blank.png"));
  WhileOpen({Hit(&ResourceCenter::addButton), CloseIt()});
  EXPECT_FALSE(Center());
  EXPECT_NE(Read("appResources/appResources.vxres").find("name = \"blank\""), std::string::npos);
  EXPECT_EQ(window.StatusMessage, u"appResources.vxres: resource 'blank': blank.png is empty");
  EXPECT_EQ(Read("appResources/appResources.design.vexa"), module);

  WriteFile("app/appResources/appResources.vxres", kRes);
  WhileOpen({Row(2), Hit(&ResourceCenter::iconCheck), CloseIt()});  // blue.png holds no picture
  EXPECT_FALSE(Center());
  EXPECT_NE(Read("appResources/appResources.vxres").find("app_icon = \"blue\""), std::string::npos);
  EXPECT_EQ(window.StatusMessage.rfind(u"Application icon (Windows): ", 0), 0u) << vx::U8(window.StatusMessage);
  EXPECT_FALSE(Exists("appResources/app.ico"));
}

TEST_F(DesignerResources, AResourcesFileThatCannotBeWrittenStopsTheSave) {
  MakeProject();
  OpenIt();
  CloseMain();
  for (bool inTab : {false, true}) {
    SCOPED_TRACE(inTab ? "in a tab" : "on disk");
    WriteFile("app/appResources/appResources.vxres", kRes);
    WriteFile("app/frmB/frmB.vxform", FormText("", "res:red", ""));
    if (inTab) {
      ASSERT_TRUE(vx::OpenDocument(window, vx::U16(P("appResources/appResources.vxres"))));
    }
    window.StatusMessage.clear();
    WhileOpen({Rename("brand"), Row(2), Hit(&ResourceCenter::removeButton),
               [&](ResourceCenter& rc) {
                 // The file's place is taken by a folder that holds a file.
                 ASSERT_TRUE(vx::RemoveFile(P("appResources/appResources.vxres")).Ok());
                 WriteFile("app/appResources/appResources.vxres/keep", "x");
                 DialogTest::QueueClick(rc.closeButton);
               }});
    EXPECT_FALSE(Center());
    EXPECT_EQ(window.StatusMessage, u"appResources.vxres: can't be created");
    EXPECT_EQ(Read("frmB/frmB.vxform"), FormText("", "res:red", ""));
    EXPECT_TRUE(Exists("appResources/files/blue.png"));
    EXPECT_EQ(Read("main.vexa"), kOldMain);
    ASSERT_TRUE(vx::RemoveTree(P("appResources/appResources.vxres")).Ok());
    if (vx::EditBuffer* b = vx::FindOpenBuffer(window, vx::U16(P("appResources/appResources.vxres")))) {
      vx::ReplaceBufferText(*b, u"format = 1\n");
      ASSERT_TRUE(vx::SaveBuffer(window, b, false));
      ASSERT_TRUE(vx::CloseBuffer(window, b));
    }
  }
}

TEST_F(DesignerResources, TheMainFileIsPatchedOnceOrLeftToTheUser) {
  struct Case {
    const char* name;
    const char* main;  // null: no main.vexa
    const char* after;
    std::u16string message;
  };
  const std::string registered = kPatchedMain;
  // A file written with CR LF (or CR alone) keeps them on every line.
  const std::string oldCrLf = WithLineEnds(kOldMain, "\r\n"), patchedCrLf = WithLineEnds(kPatchedMain, "\r\n");
  const std::string oldCr = WithLineEnds(kOldMain, "\r"), patchedCr = WithLineEnds(kPatchedMain, "\r");
  const Case cases[] = {
      {"no main.vexa", nullptr, nullptr, u"Resources saved"},
      {"already registered", kPatchedMain, kPatchedMain, u"Resources saved"},
      {"no start line", "print 1\n", "print 1\n", u"main.vexa: add appResources.Register( ) before vxApp_Init"},
      {"patched on disk", kOldMain, kPatchedMain, u"Resources saved"},
      {"patched on disk, CR LF", oldCrLf.c_str(), patchedCrLf.c_str(), u"Resources saved"},
      {"patched on disk, CR", oldCr.c_str(), patchedCr.c_str(), u"Resources saved"},
  };
  MakeProject(kRes, nullptr);
  Create();
  for (const Case& c : cases) {
    (void)vx::RemoveFile(P("main.vexa"));
    if (c.main) WriteFile("app/main.vexa", c.main);
    ASSERT_TRUE(vx::OpenProject(window, P("project.toml")));
    CloseMain();
    WhileOpen({Rename("red2"), CloseIt()});
    EXPECT_FALSE(Center()) << c.name;
    EXPECT_EQ(window.StatusMessage, c.message) << c.name;
    if (c.after) {
      EXPECT_EQ(Read("main.vexa"), c.after) << c.name;
    } else {
      EXPECT_FALSE(Exists("main.vexa")) << c.name;
    }
    WriteFile("app/appResources/appResources.vxres", kRes);
  }
}

// main.vexa in a project folder the user may not write: the registration
// can't be added, and the status line says so rather than "Resources saved";
// the file is left as it was. Root may write anything, so the save runs with
// the file system seeing another user, who may write only the resources
// folder.
TEST_F(DesignerResources, AMainFileThatCannotBeWrittenIsReportedAndLeftAsItWas) {
  MakeProject();
  OpenIt();
  CloseMain();
  for (const std::string& folder : {Root(), P("")}) ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
  for (const char* folder : {"appResources", "appResources/files"}) ASSERT_EQ(chmod(P(folder).c_str(), 0777), 0);
  testsupport::FilesAsOtherUser asOther;
  WhileOpen({Rename("red2"), [&](ResourceCenter& rc) {
               asOther.Begin();
               DialogTest::QueueClick(rc.closeButton);
             }});
  EXPECT_FALSE(Center());
  asOther.End();
  ASSERT_TRUE(asOther.active());
  EXPECT_EQ(window.StatusMessage, u"main.vexa: can't be created");
  EXPECT_EQ(Read("main.vexa"), kOldMain);
  // The rest of the save went through.
  EXPECT_NE(Read("appResources/appResources.vxres").find("name = \"red2\""), std::string::npos);

  // Once the folder may be written, the next save adds the registration.
  ASSERT_EQ(chmod(P("").c_str(), 0777), 0);
  WhileOpen({Rename("red3"), [&](ResourceCenter& rc) {
               asOther.Begin();
               DialogTest::QueueClick(rc.closeButton);
             }});
  EXPECT_FALSE(Center());
  asOther.End();
  EXPECT_EQ(window.StatusMessage, u"Resources saved");
  EXPECT_EQ(Read("main.vexa"), kPatchedMain);
}

// main.vexa open in a tab with CR LF line ends gets the registration there
// with CR LF too, and is not saved.
TEST_F(DesignerResources, AMainFileOpenWithCrLfKeepsItsLineEnds) {
  const std::string oldCrLf = WithLineEnds(kOldMain, "\r\n");
  MakeProject(kRes, oldCrLf.c_str());
  OpenIt();
  vx::EditBuffer* main = vx::FindOpenBuffer(window, vx::U16(P("main.vexa")));
  ASSERT_NE(main, nullptr);
  WhileOpen({Rename("red2"), CloseIt()});
  EXPECT_FALSE(Center());
  EXPECT_EQ(window.StatusMessage, u"Resources saved");
  EXPECT_EQ(vx::U8(vx::GetBufferText(*main)), WithLineEnds(kPatchedMain, "\r\n"));
  EXPECT_EQ(Read("main.vexa"), oldCrLf);
}

// ---- The application icon -------------------------------------------------------------

TEST_F(DesignerResources, TheIconBoxWritesTheIconFilesAndTheProjectEntry) {
  MakeProject();
  OpenIt();
  CloseMain();
  const std::string projectBefore = Read("project.toml");
  WhileOpen({Row(0), Hit(&ResourceCenter::iconCheck),
             [](ResourceCenter& rc) {
               vxHost_Render(rc.form->Host, false);
               sdltest::SaveShot(rc.form->Host, "rescmds_center_icon");
               DialogTest::QueueClick(rc.closeButton);
             }});
  EXPECT_FALSE(Center());
  EXPECT_EQ(window.StatusMessage, u"Resources saved");
  EXPECT_NE(Read("appResources/appResources.vxres").find("app_icon = \"red\"\n"), std::string::npos);
  const std::string ico = Read("appResources/app.ico");
  ASSERT_GE(ico.size(), 6u);
  EXPECT_EQ(ico.substr(0, 6), std::string("\0\0\1\0\6\0", 6));  // an icon of six images
  EXPECT_EQ(Read("appResources/app.rc"),
            "/* The program's icon, written by vxEdit from the Resource Center's Application icon.\n"
            "   Its name sorts first, so Windows takes it for the exe and SDL for the windows. */\n"
            "IMAGE_AAA_MAINICON ICON \"app.ico\"\n");
  const std::string project = Read("project.toml");
  EXPECT_NE(project.find("[target.app.windows]\nresources = [\"appResources/app.rc\"]"), std::string::npos) << project;

  // Saving again with the icon kept leaves the project file alone.
  ASSERT_TRUE(vx::SetFileMode(P("project.toml"), 0644).Ok());
  WhileOpen({Rename("red"), Row(1), Rename("sans2"), CloseIt()});
  EXPECT_FALSE(Center());
  EXPECT_EQ(Read("project.toml"), project);
  EXPECT_TRUE(Exists("appResources/app.ico"));

  // Unticked: both files and the entry go, the key with it.
  WhileOpen({Row(0), Hit(&ResourceCenter::iconCheck), CloseIt()});
  EXPECT_FALSE(Center());
  EXPECT_FALSE(Exists("appResources/app.ico"));
  EXPECT_FALSE(Exists("appResources/app.rc"));
  EXPECT_EQ(Read("project.toml").find("appResources/app.rc"), std::string::npos);
  EXPECT_EQ(Read("project.toml").find("\nresources ="), std::string::npos);
  (void)projectBefore;
}

// Project files the icon entry cannot be written into without harm: a
// target whose name is written in quotes ("my app", "my.app"), whose windows table
// line by line would get a header no build reads, and a file saved in a
// code page by another editor, whose letters would come back replaced. The
// project file stays byte for byte and the status line says why, instead
// of "Resources saved".
TEST_F(DesignerResources, TheIconEntryLeavesAProjectFileItWouldHarm) {
  struct Case {
    const char* what;
    std::string file;
    std::u16string status;  // the start of the status line
  } cases[] = {
      {"a quoted target", "[package]\nname = 'app'\n\n[target.\"my app\"]\nmain = 'main.vexa'\n",
       u"the changes would leave project.toml unreadable: nothing written"},
      // Read line by line as target.my.app, its windows table would make a
      // new target "my" that parses, and the build would never see the icon.
      {"a quoted target with a dot", "[package]\nname = 'app'\n\n[target.\"my.app\"]\nmain = 'main.vexa'\n",
       u"the changes would leave project.toml unreadable: nothing written"},
      {"a comment in Latin-1", "# caf\xE9 au lait\n[package]\nname = 'app'\n\n[target.app]\nmain = 'main.vexa'\n",
       u"project.toml: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeProject("format = 1\napp_icon = \"red\"\n\n[[resource]]\nname = \"red\"\nkind = \"image\"\nfile = \"red.bmp\"\n");
    WriteFile("app/project.toml", c.file);
    if (window.MainForm) {
      Destroy();
      vx::InitMainWindowRecord(window);
    }
    OpenIt();
    CloseMain();
    WhileOpen({Rename("red2"), CloseIt()});
    EXPECT_FALSE(Center());
    EXPECT_EQ(Read("project.toml"), c.file);
    EXPECT_EQ(window.StatusMessage.substr(0, c.status.size()), c.status) << vx::U8(window.StatusMessage);
  }
}

TEST_F(DesignerResources, TheIconEntryGoesToTheBuildTargetOrTheFirstAndIntoAnOpenTab) {
  MakeProject("format = 1\napp_icon = \"red\"\n\n[[resource]]\nname = \"red\"\nkind = \"image\"\nfile = \"red.bmp\"\n");
  WriteFile("app/project.toml",
            "[package]\nname = 'app'\n\n[target.one]\nmain = 'main.vexa'\n\n[target.two]\nmain = 'main.vexa'\n");
  OpenIt();
  // A chosen build target that exists.
  window.ProjectTarget = u"two";
  WhileOpen({Rename("red2"), CloseIt()});
  EXPECT_FALSE(Center());
  EXPECT_NE(Read("project.toml").find("[target.two.windows]\nresources = [\"appResources/app.rc\"]"),
            std::string::npos)
      << Read("project.toml");
  EXPECT_EQ(Read("project.toml").find("[target.one.windows]"), std::string::npos);

  // One that is gone falls back to the first; the project file's tab keeps
  // its unsaved edit and is saved with the entry.
  window.ProjectTarget = u"gone";
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(P("project.toml"))));
  vx::EditBuffer* tab = vx::FindOpenBuffer(window, vx::U16(P("project.toml")));
  ASSERT_NE(tab, nullptr);
  vx::ReplaceBufferText(*tab, vx::GetBufferText(*tab) + u"# mine\n");
  WhileOpen({Rename("red3"), CloseIt()});
  EXPECT_FALSE(Center());
  const std::string project = Read("project.toml");
  EXPECT_NE(project.find("[target.one.windows]\nresources = [\"appResources/app.rc\"]"), std::string::npos)
      << project;
  EXPECT_NE(project.find("# mine\n"), std::string::npos) << project;
  EXPECT_FALSE(vx::IsBufferModified(*tab));

  // The tab can't be saved (a folder the user may not write): the failure
  // stays on the status line instead of "Resources saved", and the tab keeps
  // the entry's removal, unsaved. Root may write anything, so the save runs
  // with the file system seeing another user, who may write the resources
  // folder only.
  for (const std::string& folder : {Root(), P("")}) ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
  for (const char* folder : {"appResources", "appResources/files"}) ASSERT_EQ(chmod(P(folder).c_str(), 0777), 0);
  testsupport::FilesAsOtherUser asOther;
  askAnswers = {vx::kIdNo};  // "Save it under another name?"
  WhileOpen({Row(0), Hit(&ResourceCenter::iconCheck), [&](ResourceCenter& rc) {
               asOther.Begin();
               DialogTest::QueueClick(rc.closeButton);
             }});
  EXPECT_FALSE(Center());
  asOther.End();
  ASSERT_TRUE(asOther.active());
  EXPECT_EQ(window.StatusMessage.rfind(u"project.toml: ", 0), 0u) << vx::U8(window.StatusMessage);
  EXPECT_TRUE(vx::IsBufferModified(*tab));
  EXPECT_EQ(vx::U8(vx::GetBufferText(*tab)).find("[target.one.windows]\nresources"), std::string::npos)
      << vx::U8(vx::GetBufferText(*tab));
  EXPECT_EQ(Read("project.toml"), project);
}

// ---- Paths from the project's files ----------------------------------------------------

// A resource's file is a name in files/; one that climbs out (or is
// absolute) is never read, copied, registered or made the icon.
TEST_F(DesignerResources, AResourceFileOutsideFilesIsNeverUsed) {
  WriteFile("outside.png", "secret");
  WriteFile("outside.ico", std::string("\0\0\1\0\1\0", 6));
  const std::string abs = Root() + "/outside.png";
  const std::string res = "format = 1\napp_icon = \"esc\"\n"
                          "\n[[resource]]\nname = \"esc\"\nkind = \"image\"\nfile = \"../../../outside.ico\"\n"
                          "\n[[resource]]\nname = \"up\"\nkind = \"image\"\nfile = \"../../../outside.png\"\n"
                          "embed = false\n"
                          "\n[[resource]]\nname = \"abs\"\nkind = \"image\"\nfile = \"" + abs + "\"\nembed = false\n"
                          "\n[[resource]]\nname = \"blue\"\nkind = \"image\"\nfile = \"blue.png\"\nembed = false\n";
  MakeProject(res.c_str());
  OpenIt();
  EXPECT_FALSE(vxHost_HasResource("res:up"));
  EXPECT_FALSE(vxHost_HasResource("res:abs"));
  EXPECT_TRUE(vxHost_HasResource("res:blue"));

  // A program in bin/x/: "resources/../../../outside.png" would land in the test's folder.
  const std::string program = Root() + "/app/bin/x/app";
  vx::CopyBuildResources(window, vx::U16(program));
  EXPECT_EQ(ReadFile(Root() + "/app/bin/x/resources/blue.png"), "png bytes");
  EXPECT_FALSE(vx::PathExists(Root() + "/app/bin/x/resources/outside.png"));
  EXPECT_FALSE(vx::PathExists(Root() + "/app/outside.png"));
  EXPECT_EQ(ReadFile(Root() + "/outside.png"), "secret");

  // The icon names a file outside: no app.ico is made from it.
  CloseMain();
  WhileOpen({Rename("esc2"), CloseIt()});
  EXPECT_FALSE(Center());
  EXPECT_FALSE(Exists("appResources/app.ico"));
  EXPECT_EQ(Read("project.toml").find("appResources/app.rc"), std::string::npos);
}

// ---- The file, its module and the host -------------------------------------------------

TEST_F(DesignerResources, TheProjectFileAndItsModuleAreMadeOnceAndKept) {
  EXPECT_TRUE(vx::CreateProjectResources(vx::U16(Root() + "/n")));
  EXPECT_EQ(ReadFile(Root() + "/n/appResources/appResources.vxres"), "format = 1\n");
  const std::string module = ReadFile(Root() + "/n/appResources/appResources.design.vexa");
  EXPECT_NE(module.find("#module \"appResources\""), std::string::npos) << module;
  EXPECT_NE(module.find("public sub Register( )"), std::string::npos) << module;
  // An existing file stays, and a missing module is not made here.
  WriteFile("k/appResources/appResources.vxres", kRes);
  EXPECT_TRUE(vx::CreateProjectResources(vx::U16(Root() + "/k")));
  EXPECT_EQ(ReadFile(Root() + "/k/appResources/appResources.vxres"), kRes);
  EXPECT_FALSE(vx::PathExists(Root() + "/k/appResources/appResources.design.vexa"));
  // A new GUI application gets both.
  Create();
  ASSERT_TRUE(vx::NewGuiProject(window, vx::U16(Root() + "/g")));
  EXPECT_EQ(ReadFile(Root() + "/g/appResources/appResources.vxres"), "format = 1\n");
  EXPECT_TRUE(vx::IsRegularFile(Root() + "/g/appResources/appResources.design.vexa"));
  EXPECT_NE(ReadFile(Root() + "/g/main.vexa").find("#import \"./appResources\"\n"), std::string::npos);
  EXPECT_NE(ReadFile(Root() + "/g/main.vexa").find("\nappResources.Register( )\n"), std::string::npos);
}

TEST_F(DesignerResources, TheModuleIsRegeneratedOnlyFromASoundChangedFile) {
  MakeProject();
  OpenIt();
  const std::u16string path = vx::ProjectResourcesPath(window);
  EXPECT_EQ(path, vx::U16(P("appResources/appResources.vxres")));
  const std::string module = P("appResources/appResources.design.vexa");
  ASSERT_TRUE(vx::RegenerateResourcesCode(window, path, vx::U16(kRes)));
  const std::string text = ReadFile(module);
  ASSERT_NE(text.find("res:blue"), std::string::npos);
  // Carriage returns alone do not make it stale: the file is not rewritten.
  std::string crlf;
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  ASSERT_TRUE(vx::WriteAtomic(module, crlf).Ok());
  EXPECT_TRUE(vx::RegenerateResourcesCode(window, path, vx::U16(kRes)));
  EXPECT_EQ(ReadFile(module), crlf);
  // An unknown key blocks it, and the status bar says why.
  EXPECT_FALSE(vx::RegenerateResourcesCode(window, path, u"format = 1\ncolour = 1\n"));
  EXPECT_EQ(window.StatusMessage, u"appResources.vxres: file: unknown key 'colour'");
  EXPECT_EQ(ReadFile(module), crlf);
}

// The resources file written by hand with one [resource] table instead of
// [[resource]]: saving its tab says why no module is made instead of making
// one without the resource, and the Resource Center neither lists nor saves
// over it.
TEST_F(DesignerResources, AResourceTableWrittenAsOneTableIsReportedAndKept) {
  const std::string text = "format = 1\n\n[resource]\nname = \"red\"\nkind = \"image\"\nfile = \"red.bmp\"\n";
  MakeProject(text.c_str());
  OpenIt();
  const std::string module = P("appResources/appResources.design.vexa");
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(P("appResources/appResources.vxres"))));
  vx::EditBuffer* tab = vx::FindOpenBuffer(window, vx::U16(P("appResources/appResources.vxres")));
  ASSERT_NE(tab, nullptr);
  vx::ReplaceBufferText(*tab, vx::U16(text + "\n"));
  (void)vx::SaveBuffer(window, tab, false);
  EXPECT_EQ(window.StatusMessage, u"appResources.vxres: file: resource is not a list of [[resource]] tables");
  EXPECT_FALSE(vx::IsRegularFile(module));
  ASSERT_TRUE(vx::CloseBuffer(window, tab));
  WhileOpen({[](ResourceCenter& rc) {
               EXPECT_EQ(vxListTree_GetCount(rc.list), 0);
               EXPECT_NE(vxLabel_GetText(rc.message).find(u"nothing is saved over it"), std::u16string::npos);
               CloseResourceCenter(rc, false);
             }});
  EXPECT_FALSE(Center());
  EXPECT_EQ(Read("appResources/appResources.vxres"), text + "\n");
}

TEST_F(DesignerResources, OpeningAndClosingTheProjectRegistersAndForgets) {
  MakeProject();
  Create();
  EXPECT_EQ(vx::ProjectResourcesPath(window), u"");
  ASSERT_TRUE(vx::OpenProject(window, P("project.toml")));
  for (const char* name : {"res:red", "res:sans", "res:blue"}) EXPECT_TRUE(vxHost_HasResource(name)) << name;
  EXPECT_EQ(window.ProjectResources.size(), 3u);
  ASSERT_TRUE(vx::CloseProject(window));
  for (const char* name : {"res:red", "res:sans", "res:blue"}) EXPECT_FALSE(vxHost_HasResource(name)) << name;
  EXPECT_TRUE(window.ProjectResources.empty());
}

// A resource renamed by hand in the resources file's tab: once saved, the
// IDE knows it by its new name, so the form open in a designer, which
// refers to "res:crimson", can preview it.
TEST_F(DesignerResources, SavingTheResourcesTabRegistersItsNames) {
  MakeProject();
  WriteFile("app/frmA/frmA.vxform", FormText("", "res:crimson", ""));
  OpenIt();
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(P("frmA/frmA.vxform"))));
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(P("appResources/appResources.vxres"))));
  vx::EditBuffer* tab = vx::FindOpenBuffer(window, vx::U16(P("appResources/appResources.vxres")));
  ASSERT_NE(tab, nullptr);
  std::u16string text = vx::GetBufferText(*tab);
  text.replace(text.find(u"\"red\""), 5, u"\"crimson\"");
  vx::ReplaceBufferText(*tab, text);
  EXPECT_TRUE(vxHost_HasResource("res:red"));
  ASSERT_TRUE(vx::SaveBuffer(window, tab, false));
  EXPECT_TRUE(vxHost_HasResource("res:crimson"));
  EXPECT_FALSE(vxHost_HasResource("res:red"));
  EXPECT_NE(ReadFile(P("appResources/appResources.design.vexa")).find("\"res:crimson\""), std::string::npos);
}

TEST_F(DesignerResources, ABuildCopiesOnlyTheFilesNotBuiltIn) {
  MakeProject("format = 1\n\n[[resource]]\nname = \"red\"\nkind = \"image\"\nfile = \"red.bmp\"\n");
  OpenIt();
  const std::u16string program = vx::U16(Root() + "/app/bin/app");
  vx::CopyBuildResources(window, program);
  EXPECT_FALSE(vx::PathExists(Root() + "/app/bin/resources"));  // nothing to copy: no folder
  WriteFile("app/appResources/appResources.vxres", kRes);
  vx::CopyBuildResources(window, program);
  EXPECT_EQ(ReadFile(Root() + "/app/bin/resources/blue.png"), "png bytes");
  EXPECT_FALSE(vx::PathExists(Root() + "/app/bin/resources/red.bmp"));
  EXPECT_FALSE(vx::PathExists(Root() + "/app/bin/resources/sans.ttf"));
  // A second build overwrites the copy.
  WriteFile("app/appResources/files/blue.png", "new png");
  vx::CopyBuildResources(window, program);
  EXPECT_EQ(ReadFile(Root() + "/app/bin/resources/blue.png"), "new png");
}

TEST_F(DesignerResources, DesignFilesAreFoundWhereTheyCanBe) {
  WriteFile("d/frmA/frmA.VXFORM", "");
  WriteFile("d/appTheme/appTheme.vxtheme", "");
  WriteFile("d/main.vexa", "");
  WriteFile("d/r/x.vxreport", "");
  for (const char* skipped : {"d/out/a.vxform", "d/OUT/b.vxform", "d/Files/c.vxform", "d/.git/d.vxform"})
    WriteFile(skipped, "");
  // Eight levels below the top are searched, the ninth is not.
  WriteFile("d/1/2/3/4/5/6/7/8/deep.vxform", "");
  WriteFile("d/1/2/3/4/5/6/7/8/9/deeper.vxform", "");
  std::vector<std::string> found;
  vx::ListDesignFiles(Root() + "/d", found, 0);
  std::vector<std::string> names;
  for (const std::string& f : found) names.push_back(f.substr(Root().size() + 3));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"1/2/3/4/5/6/7/8/deep.vxform", "appTheme/appTheme.vxtheme",
                                             "frmA/frmA.VXFORM"}));
}

// ---- With this build's compiler -------------------------------------------------------

// A new GUI application given two images in the Resource Center, one not
// built in, compiles; the build leaves that one beside the program.
TEST_F(DesignerResources, ANewApplicationWithResourcesBuildsAndShipsTheOneNotBuiltIn) {
  if (!vx::IsRegularFile(VEXA_EXE)) GTEST_SKIP() << "the compiler is not built";
  setenv("XDG_CACHE_HOME", (Root() + "/cache").c_str(), 1);
  WriteFile("pick/logo.png", "not really a png, shipped as it is");
  WriteFile("pick/mark.bmp", "BM and some bytes");
  Create();
  window.Config.Settings.vexa = vx::U16(VEXA_EXE);
  ASSERT_TRUE(vx::NewGuiProject(window, vx::U16(Root() + "/hello")));
  fileAnswers.push_back(vx::U16(Root() + "/pick/logo.png\n" + Root() + "/pick/mark.bmp"));
  WhileOpen({Hit(&ResourceCenter::addButton), Row(0), Hit(&ResourceCenter::embedCheck), CloseIt()});
  picked = u"unset";
  EXPECT_FALSE(vx::OpenResourceCenter(window, u"", u"", picked, nullptr));
  ASSERT_EQ(fileDialogs.size(), 1u);
  EXPECT_EQ(fileDialogs[0].kind, vx::kFileDialogOpenResources);
  EXPECT_EQ(window.StatusMessage, u"Resources saved");
  const std::string res = ReadFile(Root() + "/hello/appResources/appResources.vxres");
  EXPECT_EQ(res, "format = 1\n"
                 "\n[[resource]]\nname = \"logo\"\nkind = \"image\"\nfile = \"logo.png\"\nembed = false\n"
                 "\n[[resource]]\nname = \"mark\"\nkind = \"image\"\nfile = \"mark.bmp\"\n");
  ASSERT_TRUE(vx::RunCommand(window, vx::kCmdCompile));
  ASSERT_TRUE(PumpUntil([&] { return !vx::IsBuildRunning(window); }, 180000));
  ASSERT_TRUE(window.Build.LastBuildOK) << vx::U8(window.StickyStatusMessage) << "\n" << vx::U8(window.Build.BuildLog);
  const std::string beside = vx::ParentDir(vx::U8(window.Build.LastProgram)) + "/resources/";
  EXPECT_EQ(ReadFile(beside + "logo.png"), "not really a png, shipped as it is");
  EXPECT_FALSE(vx::PathExists(beside + "mark.bmp"));
}

// A new application's resources made in the Resource Center with the keys:
// a picture whose file name has accents, an apostrophe and a blank, added
// with a text file that is refused; names typed with a blank, in capitals
// and already taken; a second picture added, renamed and removed again. The
// program built from the project finds the picture by its new name.
TEST_F(DesignerResources, APictureAddedAndRenamedIsFoundByTheProgram) {
  if (!vx::IsRegularFile(VEXA_EXE)) GTEST_SKIP() << "the compiler is not built";
  setenv("XDG_CACHE_HOME", (Root() + "/cache").c_str(), 1);
  // A 1 x 1 BMP of 24 bits: one red pixel.
  const std::string bmp = std::string("BM:\0\0\0\0\0\0\0" "6\0\0\0" "(\0\0\0" "\1\0\0\0" "\1\0\0\0" "\1\0" "\x18\0"
                                      "\0\0\0\0" "\4\0\0\0" "\x13\x0b\0\0" "\x13\x0b\0\0" "\0\0\0\0" "\0\0\0\0"
                                      "\0\0\xff\0",
                                      58);
  const std::string picture = "café d'été.bmp";
  WriteFile("pick/" + picture, bmp);
  WriteFile("other/my logo.bmp", bmp);
  WriteFile("pick/notes.txt", "text");
  Create();
  window.Config.Settings.vexa = vx::U16(VEXA_EXE);
  const std::string folder = Root() + "/hello";
  ASSERT_TRUE(vx::NewGuiProject(window, vx::U16(folder)));
  fileAnswers.push_back(vx::U16(Root() + "/pick/" + picture + "\n" + Root() + "/pick/notes.txt"));
  fileAnswers.push_back(vx::U16(Root() + "/other/my logo.bmp"));
  const std::string files = folder + "/appResources/files/";
  // What the dialog shows: its message, the name box and the entries.
  auto shows = [](const char* message, const char* box, std::vector<const char*> names) {
    return [=](ResourceCenter& rc) {
      EXPECT_EQ(vx::U8(vxLabel_GetText(rc.message)), message) << box;
      EXPECT_EQ(vx::U8(vxTextBox_GetText(rc.nameBox)), box);
      std::vector<std::string> have;
      for (const vx::ResourceEntry& e : rc.doc.entries) have.push_back(vx::U8(e.name));
      EXPECT_EQ(have, std::vector<std::string>(names.begin(), names.end())) << box;
    };
  };
  WhileOpen({Hit(&ResourceCenter::addButton),
             shows("notes.txt: not an image or a font", "caf__d__t_", {"caf__d__t_"}),
             Rename("Brand Logo"),
             shows("Letters, digits and underscores only", "Brand Logo", {"caf__d__t_"}),
             Rename("Brand"),
             shows("res:Brand", "Brand", {"Brand"}),
             Hit(&ResourceCenter::addButton),
             shows("res:my_logo", "my_logo", {"Brand", "my_logo"}),
             [&](ResourceCenter&) { EXPECT_EQ(ReadFile(files + "my logo.bmp"), bmp); },
             Rename("brand"),
             shows("brand is taken", "brand", {"Brand", "my_logo"}),
             Rename("Second"),
             shows("res:Second", "Second", {"Brand", "Second"}),
             Hit(&ResourceCenter::removeButton),
             shows("res:Brand", "Brand", {"Brand"}),
             [&](ResourceCenter&) { EXPECT_FALSE(vx::PathExists(files + "my logo.bmp")); },
             CloseIt()});
  EXPECT_FALSE(vx::OpenResourceCenter(window, u"", u"", picked, nullptr));
  EXPECT_EQ(window.StatusMessage, u"Resources saved");
  EXPECT_EQ(ReadFile(folder + "/appResources/appResources.vxres"),
            "format = 1\n\n[[resource]]\nname = \"Brand\"\nkind = \"image\"\nfile = \"" + picture + "\"\n");
  EXPECT_EQ(ReadFile(files + picture), bmp);

  const std::string program = WriteFile("hello/probe.vexa",
                                        "#import \"vendor/vxControls/vxApp\"\n"
                                        "#import \"./appResources\"\n"
                                        "#import \"vendor/vxControls/vxForms\"\n"
                                        "#import \"vendor/vxControls/vxPicture\"\n"
                                        "using vxApp\n"
                                        "using vxHost\n"
                                        "using vxForms\n"
                                        "using vxPicture\n"
                                        "dim as VXAPP_OPTIONS options\n"
                                        "appResources.Register( )\n"
                                        "if vxApp_Init( options ) = false then end 98\n"
                                        "dim as VX_FORM ptr f = vxForm_Create( \"x\", 100, 100, 0 )\n"
                                        "dim as VX_WIDGET ptr p = vxPicture_Create( vxForm_Widget( f ), 1 )\n"
                                        "print vxPicture_SetFile( p, \"res:Brand\" ); \" \"; vxPicture_GetFile( p )\n"
                                        "print vxPicture_SetFile( p, \"res:Second\" )\n"
                                        "vxApp_Quit( )\n");
  std::string printed;
  ASSERT_EQ(RunVexaProgram(program, printed), 0) << printed;
  EXPECT_EQ(printed, "true res:Brand\nfalse\n");
}

// The program is built from the generated modules, and a build makes again
// only those of open files: a closed form or theme that a rename rewrites
// gets its module made again with it, or the program would ask for the old
// name, which is no longer registered.
TEST_F(DesignerResources, ARenameInAClosedFileReachesItsGeneratedModule) {
  MakeProject();
  WriteFile("app/frmB/frmB.vxform", FormText("", "res:red", ""));
  const char* theme = "format = 1\nname = \"T\"\n\n[fonts]\nui = { file = \"res:sans\" }\n";
  WriteFile("app/appTheme/appTheme.vxtheme", theme);
  OpenIt();
  for (const char* file : {"frmB/frmB.vxform", "appTheme/appTheme.vxtheme"})
    ASSERT_TRUE(vx::OpenDocument(window, vx::U16(P(file)))) << file;
  ASSERT_TRUE(vx::RegenerateDesignerCode(window)) << vx::U8(window.StickyStatusMessage);
  for (const char* file : {"frmB/frmB.vxform", "appTheme/appTheme.vxtheme"})
    ASSERT_TRUE(vx::CloseBuffer(window, vx::FindOpenBuffer(window, vx::U16(P(file))))) << file;
  const std::string formHalf = Read("frmB/frmB.design.vexa");
  ASSERT_NE(formHalf.find("\"res:red\""), std::string::npos) << formHalf;
  ASSERT_NE(Read("appTheme/appTheme.design.vexa").find("o.FontUIFile = \"res:sans\"\n"), std::string::npos);

  WhileOpen({Row(0), Rename("Brand"), Row(1), Rename("Body"), CloseIt()});
  EXPECT_FALSE(Center());
  EXPECT_EQ(window.StatusMessage, u"Resources saved; 2 references renamed");
  EXPECT_EQ(Read("frmB/frmB.vxform"), FormText("", "res:Brand", ""));
  const std::string newForm = Read("frmB/frmB.design.vexa");
  EXPECT_EQ(newForm.find("\"res:red\""), std::string::npos) << newForm;
  EXPECT_NE(newForm.find("\"res:Brand\""), std::string::npos) << newForm;
  // Only the reference changed in it.
  std::string expected = formHalf;
  expected.replace(expected.find("\"res:red\""), 9, "\"res:Brand\"");
  const size_t hash = expected.find("' source-hash: ");
  ASSERT_NE(hash, std::string::npos);
  expected.replace(hash + 15, 16, vx::U8(vx::SourceHash(vx::U16(Read("frmB/frmB.vxform")))));
  EXPECT_EQ(newForm, expected);
  const std::string newTheme = Read("appTheme/appTheme.vxtheme");
  EXPECT_EQ(newTheme, "format = 1\nname = \"T\"\n\n[fonts]\nui = { file = \"res:Body\" }\n");
  vx::ThemeDoc doc;
  std::u16string failure;
  ASSERT_TRUE(vx::ReadThemeToml(vx::U16(newTheme), doc, failure));
  EXPECT_EQ(Read("appTheme/appTheme.design.vexa"),
            vx::U8(vx::GenerateAppTheme(doc, u"appTheme", u"appTheme.vxtheme", vx::U16(newTheme))));
}

}  // namespace designer_resources_test
}  // namespace mwtest
