// The build configuration dialog and its Paths and Defines dialog: options
// shown as controls and written back through the switches model, the name
// checks, the lists edited through real events, Cancel and the close box
// leaving everything as it was; screenshots in both themes.
#include "dialogs/build_dialog.h"

#include <vector>

#include "base/text.h"
#include "dialog_fixture.h"
#include "vxControls/vxComboBox/vxComboBox.h"
#include "dialogs/paths_dialog.h"
#include "dialogs/settings_dialog.h"
#include "vxControls/vxCheckBox/vxCheckBox.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace dlgtest {
namespace build_dialog_test {

class BuildDialogTest : public DialogTest {
 protected:
  void TearDown() override {
    if (paths) {
      DestroyPathsDialog(*paths);
      delete paths;
    }
    if (build) {
      FreeBuildDialogWindows(*build);
      FreeBuildPageRecord(*build);
      delete build;
    }
    DialogTest::TearDown();
  }
  BuildDialog& OpenBuild(const std::u16string& name, const std::u16string& options,
                         const std::vector<std::u16string>& others = {}, int32_t row = 0) {
    build = new BuildDialog{};
    InitDialogPagesRecord(build->pages);
    CreateBuildPage(*build, owner, row, name, options, others);
    EXPECT_NE(build->form, nullptr);
    Pump();
    return *build;
  }
  PathsDialog& OpenPaths(const vx::BuildSwitches& s) {
    paths = new PathsDialog{};
    InitDialogPagesRecord(paths->pages);
    ShowPathsDialog(*paths, owner, s);
    EXPECT_NE(paths->form, nullptr);
    Pump();
    return *paths;
  }
  std::u16string Message() { return vxLabel_GetText(build->message); }

  BuildDialog* build = nullptr;
  PathsDialog* paths = nullptr;
};

TEST_F(BuildDialogTest, ChoiceTextsSplitAfterTheFirstItem) {
  EXPECT_EQ(ChoicesAfterFirst(u"a|b|c"), (std::vector<std::u16string>{u"b", u"c"}));
  EXPECT_TRUE(ChoicesAfterFirst(u"single").empty());
  EXPECT_EQ(ChoiceAt(u"|1|2|3|s", 4), u"s");
  EXPECT_EQ(ChoiceAt(u"|1|2|3|s", 9), u"");
  EXPECT_EQ(ChoiceAt(u"x|gui", -1), u"x");
}

TEST_F(BuildDialogTest, OptionsShowAsControlsAndComeBackUnchanged) {
  BuildDialog& d = OpenBuild(u"Debug", u"-g -exx");
  EXPECT_EQ(vxTextBox_GetText(d.nameBox), u"Debug");
  EXPECT_TRUE(vxCheckBox_GetChecked(d.debugInfo));
  EXPECT_EQ(ComboText(d.runtimeChecks), u"All (-exx)");
  EXPECT_EQ(vxComboBox_GetCurSel(d.runtimeChecks), 3);
  EXPECT_EQ(ComboText(d.optimisation), u"None");
  EXPECT_EQ(ComboText(d.subsystem), u"Console");
  EXPECT_EQ(vxTextBox_GetText(d.moreOptions), u"");
  EXPECT_EQ(vxHost_Focus(d.form->Host), d.nameBox);
  QueueClick(d.okButton);
  EXPECT_TRUE(RunBuildDialog(d));
  EXPECT_FALSE(d.running);
  EXPECT_EQ(d.name, u"Debug");
  EXPECT_EQ(d.options, u"-g -exx");
}

TEST_F(BuildDialogTest, SwitchesWithoutControlsAndUnlistedValues) {
  struct Case {
    std::u16string options, shownOpt, shownSub, more, written;
  } cases[] = {
      // Level 0 has no item: shown as None, written without -O.
      {u"-O0 -mt", u"None", u"Console", u"", u"-mt"},
      // An explicit console subsystem is vexa's default: written without -s.
      {u"-s console -O2", u"2", u"Console", u"", u"-O2"},
      {u"-Os -s gui -x \"a b\" -i inc", u"Size", u"GUI", u"-x \"a b\"", u"-Os -x \"a b\" -s gui -i inc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(vx::U8(c.options));
    BuildDialog& d = OpenBuild(u"B", c.options);
    EXPECT_EQ(ComboText(d.optimisation), c.shownOpt);
    EXPECT_EQ(ComboText(d.subsystem), c.shownSub);
    EXPECT_EQ(vxTextBox_GetText(d.moreOptions), c.more);
    AcceptBuildDialog(d, true);
    EXPECT_TRUE(d.result);
    EXPECT_EQ(vx::U8(d.options), vx::U8(c.written));
    FreeBuildDialogWindows(d);
    FreeBuildPageRecord(d);
    delete build;
    build = nullptr;
  }
}

TEST_F(BuildDialogTest, ControlsEditedThroughEventsMakeTheOptions) {
  BuildDialog& d = OpenBuild(u"", u"", {}, -1);
  VX_HOST* h = d.form->Host;
  Type(h, "  Fast ");
  Focus(d.optimisation);
  Key(h, SDLK_END);  // Size
  Focus(d.subsystem);
  Key(h, SDLK_DOWN);  // GUI
  Focus(d.runtimeChecks);
  Key(h, SDLK_DOWN);  // Basic
  Click(d.multithreaded);
  Click(d.warningsAsErrors);
  Focus(d.moreOptions);
  Type(h, " -v ");
  QueueClick(d.okButton);
  EXPECT_TRUE(RunBuildDialog(d));
  EXPECT_EQ(d.name, u"Fast");
  EXPECT_EQ(vx::U8(d.options), "-Os -e -mt -Werror -v -s gui");
}

TEST_F(BuildDialogTest, NewBuildAtFirstChoicesHasEmptyOptions) {
  BuildDialog& d = OpenBuild(u"New", u"", {}, -1);
  AcceptBuildDialog(d, true);
  EXPECT_TRUE(d.result);
  EXPECT_EQ(d.options, u"");
}

TEST_F(BuildDialogTest, NameChecksKeepTheDialogOpen) {
  struct Case {
    std::u16string name, message;
  } cases[] = {
      {u"   ", u"a build needs a name"},
      {u" release ", u"two builds are named release"},
      {u"DEBUG", u"two builds are named DEBUG"},
  };
  BuildDialog& d = OpenBuild(u"", u"-O2", {u"Debug", u"Release"}, -1);
  for (const Case& c : cases) {
    vxTextBox_SetText(d.nameBox, c.name);
    AcceptBuildDialog(d, true);
    EXPECT_FALSE(d.result);
    EXPECT_EQ(Message(), c.message);
    EXPECT_EQ(d.options, u"");
  }
  // Through the modal loop: OK is refused, Cancel then ends it.
  vxTextBox_SetText(d.nameBox, u"release");
  QueueClick(d.okButton);
  QueueClick(d.cancelButton);
  EXPECT_FALSE(RunBuildDialog(d));
  EXPECT_EQ(Message(), u"two builds are named release");
  EXPECT_EQ(d.name, u"");
}

// Enter in a text field answers OK with what was typed there; a refused
// name keeps the dialog open just as the OK button does.
TEST_F(BuildDialogTest, EnterInAFieldAnswersOk) {
  BuildDialog& d = OpenBuild(u"", u"-O2", {u"Debug"}, -1);
  VX_HOST* h = d.form->Host;
  EXPECT_EQ(vxHost_Focus(h), d.nameBox);
  Type(h, "debug");
  QueueKey(h, SDLK_RETURN);
  Pump();
  EXPECT_EQ(Message(), u"two builds are named debug");
  Key(h, SDLK_BACKSPACE);
  Key(h, SDLK_BACKSPACE);
  Type(h, "ep");
  EXPECT_EQ(vxTextBox_GetText(d.nameBox), u"debep");
  QueueKey(h, SDLK_KP_ENTER);
  QueueKey(h, SDLK_ESCAPE);  // ends the loop should Enter be ignored
  EXPECT_TRUE(RunBuildDialog(d));
  EXPECT_EQ(d.name, u"debep");

  vx::BuildSwitches s;
  PathsDialog& p = OpenPaths(s);
  ListEditor& libs = p.pages.listEditors[p.libraries];
  Focus(libs.nameBox);
  Type(h = p.form->Host, "m");
  QueueKey(h, SDLK_RETURN);
  QueueKey(h, SDLK_ESCAPE);
  EXPECT_TRUE(RunPathsDialog(p));
  ReadPathsDialog(p, s);
  EXPECT_EQ(s.libraries, std::vector<std::u16string>{u"m"});
}

// The build's name and its more options, and an entry of a Paths and
// Defines list, reached with Tab or Shift+Tab hold their text selected, so
// what is typed replaces it and Enter answers OK with it; a click into a
// box still places the caret.
TEST_F(BuildDialogTest, AValueTypedIntoABoxReachedWithTabReplacesTheOneShown) {
  const struct {
    const char* name;
    bool more, back;
    const char* typed;
    std::u16string wantName, wantOptions;
  } cases[] = {
      {"name", false, false, "Release", u"Release", u"-mt -x Old"},
      {"more options", true, true, "-x New", u"Debug", u"-mt -x New"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BuildDialog& d = OpenBuild(u"Debug", u"-mt -x Old");
    VX_WIDGET* box = c.more ? d.moreOptions : d.nameBox;
    ASSERT_EQ(vxTextBox_GetText(d.moreOptions), u"-x Old");
    ExpectClickPlacesTheCaret(box);
    TabInto(box, c.back);
    Type(d.form->Host, c.typed);
    QueueKey(d.form->Host, SDLK_RETURN);
    QueueKey(d.form->Host, SDLK_ESCAPE);  // ends the loop should Enter be ignored
    EXPECT_TRUE(RunBuildDialog(d));
    EXPECT_EQ(d.name, c.wantName);
    EXPECT_EQ(vx::U8(d.options), vx::U8(c.wantOptions));
    FreeBuildDialogWindows(d);
    FreeBuildPageRecord(d);
    delete build;
    build = nullptr;
  }

  vx::BuildSwitches s;
  s.libraries = {u"m", u"z"};
  PathsDialog& p = OpenPaths(s);
  VX_HOST* h = p.form->Host;
  ListEditor& libs = p.pages.listEditors[p.libraries];
  Focus(libs.list);
  Key(h, SDLK_HOME);
  ASSERT_EQ(vxTextBox_GetText(libs.nameBox), u"m");
  ExpectClickPlacesTheCaret(libs.nameBox);
  TabInto(libs.nameBox);
  Type(h, "Pthread");
  EXPECT_EQ(vxTextBox_GetText(libs.nameBox), u"Pthread");
  QueueKey(h, SDLK_RETURN);
  QueueKey(h, SDLK_ESCAPE);
  EXPECT_TRUE(RunPathsDialog(p));
  ReadPathsDialog(p, s);
  EXPECT_EQ(s.libraries, (std::vector<std::u16string>{u"Pthread", u"z"}));
}

// Defines typed in Paths and Defines with a blank, double quotes or an "="
// in the value: the build's options, opened again and taken with OK, hold
// the same defines and nothing spills into More compiler options.
TEST_F(BuildDialogTest, TypedDefinesSurviveTheOptionsText) {
  vx::BuildSwitches s;
  PathsDialog& p = OpenPaths(s);
  ListEditor& defs = p.pages.listEditors[p.defines];
  VX_HOST* h = p.form->Host;
  const std::vector<vx::StringPair> typed{{u"GREETING", u"Hello World"}, {u"QUOTE", u"say \"hi\""},
                                          {u"EXPR", u"a=b"}};
  for (const vx::StringPair& d : typed) {
    Click(defs.addButton);
    Type(h, vx::U8(d.key).c_str());
    Focus(defs.valueBox);
    Type(h, vx::U8(d.text).c_str());
  }
  QueueKey(h, SDLK_RETURN);
  QueueKey(h, SDLK_ESCAPE);  // ends the loop should Enter be ignored
  EXPECT_TRUE(RunPathsDialog(p));
  ReadPathsDialog(p, s);
  ASSERT_EQ(s.defines, typed);
  const std::u16string options = vx::FormatBuildSwitches(s);
  BuildDialog& d = OpenBuild(u"Debug", options);
  EXPECT_EQ(vxTextBox_GetText(d.moreOptions), u"");
  EXPECT_EQ(d.switches.defines, typed);
  QueueKey(d.form->Host, SDLK_RETURN);
  QueueKey(d.form->Host, SDLK_ESCAPE);
  EXPECT_TRUE(RunBuildDialog(d));
  EXPECT_EQ(d.options, options);
  EXPECT_EQ(vx::ParseBuildSwitches(d.options).defines, typed);
}

TEST_F(BuildDialogTest, CloseBoxCountsAsCancel) {
  BuildDialog& d = OpenBuild(u"Debug", u"-g");
  Click(d.debugInfo);
  QueueClose(d.form->Host);
  EXPECT_FALSE(RunBuildDialog(d));
  EXPECT_EQ(d.options, u"");
}

TEST_F(BuildDialogTest, PathsDialogListsStandTwoByTwoAndReadBackTrimmed) {
  vx::BuildSwitches s;
  s.includePaths = {u"inc"};
  s.defines = {{u"A", u"1"}};
  s.optimisation = u"2";
  PathsDialog& p = OpenPaths(s);
  const ListEditor& inc = p.pages.listEditors[p.includes];
  const ListEditor& libs = p.pages.listEditors[p.libraries];
  const ListEditor& dirs = p.pages.listEditors[p.libraryFolders];
  const ListEditor& defs = p.pages.listEditors[p.defines];
  EXPECT_EQ(inc.container->y, libs.container->y);
  EXPECT_LT(inc.container->x, libs.container->x);
  EXPECT_EQ(dirs.container->y, defs.container->y);
  EXPECT_GT(dirs.container->y, inc.container->y);
  EXPECT_EQ(dirs.container->x, inc.container->x);
  EXPECT_TRUE(defs.twoColumns);
  EXPECT_FALSE(inc.twoColumns);
  EXPECT_TRUE(vxWidget_Contains(inc.list, vxHost_Focus(p.form->Host)));
  VX_HOST* h = p.form->Host;
  Click(inc.addButton);
  Type(h, "  /my inc  ");
  Focus(libs.nameBox);
  Type(h, "m");
  Click(defs.addButton);  // after A
  Type(h, "NOVALUE");
  Click(defs.addButton);
  Focus(defs.valueBox);
  Type(h, "only a value");
  QueueClick(p.okButton);
  EXPECT_TRUE(RunPathsDialog(p));
  EXPECT_FALSE(p.running);
  ReadPathsDialog(p, s);
  EXPECT_EQ(s.includePaths, (std::vector<std::u16string>{u"inc", u"/my inc"}));
  EXPECT_EQ(s.libraries, (std::vector<std::u16string>{u"m"}));
  EXPECT_TRUE(s.libraryPaths.empty());
  EXPECT_EQ(s.defines, (std::vector<vx::StringPair>{{u"A", u"1"}, {u"NOVALUE", u""}}));
  EXPECT_EQ(s.optimisation, u"2");  // the other fields are left alone
}

TEST_F(BuildDialogTest, PathsDialogCloseBoxChangesNothing) {
  vx::BuildSwitches s;
  s.libraries = {u"m"};
  PathsDialog& p = OpenPaths(s);
  SelectListRow(p.pages.listEditors[p.libraries], 0);
  Click(p.pages.listEditors[p.libraries].removeButton);
  QueueClose(p.form->Host);
  EXPECT_FALSE(RunPathsDialog(p));
  EXPECT_EQ(s.libraries, std::vector<std::u16string>{u"m"});
}

// The paths button runs the Paths and Defines dialog inside the build
// dialog's loop; its OK changes the switches, which reach the options only
// when the build dialog is accepted.
TEST_F(BuildDialogTest, PathsButtonEditsTheSwitchesUntilCancel) {
  BuildDialog& d = OpenBuild(u"Debug", u"-g -i old");
  // The edit is posted behind the click, so it runs inside the nested
  // dialog's own loop.
  struct Step {
    static void Run(BuildDialog* b) {
      PathsDialog* p = b->pathsDialog;
      ASSERT_NE(p, nullptr);
      ListEditor& libs = p->pages.listEditors[p->libraries];
      SetListItems(libs, {u"  z  "});
      ClosePathsDialog(*p, true);
    }
  };
  static BuildDialog* current = nullptr;
  current = &d;
  QueueClick(d.pathsButton);
  vxApp_Post([](void*) { Step::Run(current); }, nullptr);
  Pump();
  EXPECT_EQ(d.pathsDialog, nullptr);
  EXPECT_EQ(d.switches.libraries, std::vector<std::u16string>{u"z"});
  EXPECT_EQ(vxHost_Focus(d.form->Host), d.pathsButton);
  AcceptBuildDialog(d, true);
  EXPECT_EQ(vx::U8(d.options), "-g -i old -l z");
  // Cancelled afterwards, the same edit would never reach the options.
  BuildDialog* again = build;
  FreeBuildDialogWindows(*again);
  FreeBuildPageRecord(*again);
  delete again;
  build = nullptr;
  BuildDialog& e = OpenBuild(u"Debug", u"-g");
  current = &e;
  QueueClick(e.pathsButton);
  vxApp_Post([](void*) { Step::Run(current); }, nullptr);
  Pump();
  QueueClick(e.cancelButton);
  EXPECT_FALSE(RunBuildDialog(e));
  EXPECT_EQ(e.options, u"");
}

// The Settings dialog's build page: one whole dialog life, its result
// handed back only after OK.
TEST_F(BuildDialogTest, BuildPageHandsBackTheEditedBuild) {
  static bool accept = false;
  struct Step {
    static void Run(void*) {
      // The only form with a record here besides the owner (whose Tag is none).
      for (int32_t i = vxHost_Count() - 1; i >= 0; --i) {
        VX_HOST* h = vxHost_At(i);
        VX_FORM* f = h ? vxForm_FromWidget(vxHost_Root(h)) : nullptr;
        auto* d = f ? static_cast<BuildDialog*>(f->Tag) : nullptr;
        if (!d || !d->running || d->form != f) continue;
        vxTextBox_SetText(d->nameBox, u"Small");
        vxComboBox_SetCurSel(d->optimisation, 4);
        AcceptBuildDialog(*d, accept);
        return;
      }
      vxApp_Post(Run, nullptr);
    }
  };
  SettingsDialog settings;  // the page does not read it
  for (bool ok : {true, false}) {
    SCOPED_TRACE(ok);
    accept = ok;
    std::u16string name = u"untouched", options = u"untouched";
    vxApp_Post(Step::Run, nullptr);
    EXPECT_EQ(RunBuildPage(settings, owner, 1, u"Debug", u"-g", {u"Release"}, name, options), ok);
    EXPECT_EQ(name, ok ? u"Small" : u"untouched");
    EXPECT_EQ(options, ok ? u"-Os -g" : u"untouched");
  }
}

TEST_F(BuildDialogTest, TranslationWithOtherCountShowsNoSuffixes) {
  // The English list has four items after the first; the suffixes follow
  // them. A list of another length gets none (checked on the helper's input).
  EXPECT_EQ(ChoicesAfterFirst(u"x|Aucun|Oui").size(), 2u);
  BuildDialog& d = OpenBuild(u"B", u"-e");
  EXPECT_EQ(vxComboBox_GetItemText(d.runtimeChecks, 0), u"None");
  EXPECT_EQ(vxComboBox_GetItemText(d.runtimeChecks, 1), u"Basic (-e)");
  EXPECT_EQ(vxComboBox_GetItemText(d.runtimeChecks, 2), u"More (-ex)");
  EXPECT_EQ(vxComboBox_GetCurSel(d.runtimeChecks), 1);
}

TEST_F(BuildDialogTest, ScreenshotsInBothThemes) {
  for (bool light : {false, true}) {
    vxApp_SetTheme(light ? vxTheme_Light() : vxTheme_Dark());
    const std::string variant = light ? "_light" : "";
    BuildDialog& d = OpenBuild(u"Debug", u"-g -exx -mt -x");
    vxLabel_SetText(d.message, u"two builds are named Debug");
    Shot(d.form->Host, "build_dialog" + variant);
    vx::BuildSwitches s = d.switches;
    s.includePaths = {u"/usr/include/sdl", u"inc"};
    s.libraries = {u"m"};
    s.defines = {{u"DEBUG", u"1"}, {u"NAME", u"a b"}};
    PathsDialog& p = OpenPaths(s);
    Shot(p.form->Host, "paths_dialog" + variant);
    DestroyPathsDialog(p);
    delete paths;
    paths = nullptr;
    FreeBuildDialogWindows(d);
    FreeBuildPageRecord(d);
    delete build;
    build = nullptr;
  }
}

}  // namespace build_dialog_test
}  // namespace dlgtest
