// The Settings dialog: values in, edited through real events, values out;
// Cancel and the close box change nothing; the builds list's checks keep the
// dialog open on the Builds page; removal asks; values no item shows are
// kept; the browse hook gets each path row's kind.
#include "dialogs/settings_dialog.h"

#include <fstream>
#include <sstream>
#include <vector>

#include <SDL3_ttf/SDL_ttf.h>

#include "dialog_fixture.h"
#include "base/text.h"
#include "core/i18n/i18n.h"
#include "tests/support/fake_clock.h"
#include "vxControls/vxCheckBox/vxCheckBox.h"
#include "vxControls/vxComboBox/vxComboBox.h"
#include "vxControls/vxNumericUpDown/vxNumericUpDown.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxTextBox/vxTextBox.h"
#include "vxControls/vxTooltip/vxTooltip.h"

namespace dlgtest {
namespace settings_dialog_test {

std::vector<std::u16string> g_questions;
bool g_answerYes = false;
bool Ask(VX_FORM*, const std::u16string& question) {
  g_questions.push_back(question);
  return g_answerYes;
}

std::vector<int32_t> g_browseKinds;
std::u16string Browse(VX_FORM*, int32_t kind, const std::u16string&) {
  g_browseKinds.push_back(kind);
  return kind == 1 ? u"/usr/share/fonts/Mono.ttf" : u"";
}

// The build page stand-in: renames the row to the text below.
std::u16string g_pageName, g_pageOptions;
std::vector<std::u16string> g_pageOthers;
int32_t g_pageRow = -2;
bool EditBuild(SettingsDialog&, VX_FORM*, int32_t row, const std::u16string&, const std::u16string&,
               const std::vector<std::u16string>& others, std::u16string& name, std::u16string& options) {
  g_pageRow = row;
  g_pageOthers = others;
  name = g_pageName;
  options = g_pageOptions;
  return !g_pageName.empty();
}

class SettingsDialogTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    g_questions.clear();
    g_browseKinds.clear();
    g_answerYes = false;
    given = vx::DefaultSettings();
    given.env = {{u"PATH", u"/opt/bin"}, {u"LANG", u"C"}};
    given.command_line = u"--fast input.txt";
    given.vexa = u"/opt/vexa/bin/vexa";
  }
  void TearDown() override {
    if (dialog) {
      DestroySettingsDialog(*dialog);
      delete dialog;
    }
    DialogTest::TearDown();
  }
  SettingsDialog& Open(const vx::Settings& s, int32_t firstPage = 0) {
    dialog = new SettingsDialog{};
    dialog->browseHook = Browse;
    dialog->askHook = Ask;
    dialog->themeNames = {u"Default", u"Solarized Dark", u"High Contrast"};
    dialog->languageNames = {u"English", u"Deutsch", u"Fran\u00E7ais"};
    dialog->languageCodes = {u"en", u"de", u"fr"};
    dialog->compilerInForce = u"/opt/vexa/bin/vexa";
    dialog->adapterInForce = u"";
    dialog->firstPage = firstPage;
    ShowSettingsDialog(*dialog, owner, s);
    EXPECT_NE(dialog->form, nullptr);
    Pump();
    return *dialog;
  }
  ListEditor& Builds() { return dialog->pages.listEditors[dialog->builds]; }
  std::u16string Hint() { return vxLabel_GetText(dialog->hintLabel); }

  vx::Settings given;
  SettingsDialog* dialog = nullptr;
};

TEST_F(SettingsDialogTest, OkWithoutChangesGivesBackTheSameRecord) {
  SettingsDialog& d = Open(given);
  EXPECT_EQ(d.currentPage, 0);
  EXPECT_EQ(Hint(), u"settings.toml: [editor]");
  EXPECT_EQ(vxLabel_GetText(d.compilerInfo), u"/opt/vexa/bin/vexa");
  EXPECT_EQ(ComboText(d.defaultBuild), u"Debug");
  QueueClick(d.okButton);
  EXPECT_EQ(RunSettingsDialog(d), kSettingsOk);
  EXPECT_FALSE(d.modal);
  EXPECT_EQ(d.settings, given);
}

TEST_F(SettingsDialogTest, ValuesEditedThroughEventsComeOutOnOk) {
  SettingsDialog& d = Open(given);
  VX_HOST* h = d.form->Host;
  Click(d.useTabs);
  Focus(vxNumericUpDown_GetValueBox(d.fontSize));
  Key(h, SDLK_UP);
  Focus(d.marginClick);
  Key(h, SDLK_DOWN);
  // The page list turns the pages.
  Focus(d.pageList);
  Key(h, SDLK_DOWN);
  EXPECT_EQ(d.currentPage, 1);
  EXPECT_EQ(Hint(), u"settings.toml: [ui], [statusbar]");
  EXPECT_TRUE(d.pages.pages[1]->visible);
  EXPECT_FALSE(d.pages.pages[0]->visible);
  Focus(d.themeMode);
  Key(h, SDLK_END);
  Click(d.explorer);
  Focus(d.language);
  Key(h, SDLK_DOWN);
  SelectSettingsPage(d, 4);
  Focus(d.commandLine);
  Key(h, SDLK_END);  // focused, the box selects its value
  Type(h, " -v");
  ListEditor& env = d.pages.listEditors[d.env];
  Click(env.addButton);  // a new entry after PATH, the name box focused
  Type(h, "HOME");
  Focus(env.valueBox);
  Type(h, "/root");
  QueueClick(d.okButton);
  EXPECT_EQ(RunSettingsDialog(d), kSettingsOk);

  vx::Settings want = given;
  want.use_tabs = true;
  want.font_size = 12;
  want.margin_click = 1;
  want.theme_mode = u"light";
  want.explorer = false;
  want.language = u"de";
  want.command_line = u"--fast input.txt -v";
  want.env = {{u"PATH", u"/opt/bin"}, {u"HOME", u"/root"}, {u"LANG", u"C"}};
  EXPECT_EQ(d.settings, want);
}

TEST_F(SettingsDialogTest, CancelAndTheCloseBoxChangeNothing) {
  for (int way : {0, 1, 2}) {
    SCOPED_TRACE(way);
    SettingsDialog& d = Open(given);
    Click(d.useTabs);
    if (way == 0) QueueClick(d.cancelButton);
    else if (way == 1) QueueClose(d.form->Host);
    else QueueKey(d.form->Host, SDLK_ESCAPE);
    EXPECT_EQ(RunSettingsDialog(d), kSettingsCancel);
    EXPECT_EQ(d.settings, given);
    DestroySettingsDialog(d);
    EXPECT_EQ(d.form, nullptr);
    delete dialog;
    dialog = nullptr;
  }
}

// Enter (or keypad Enter) typed in a field that has no use for it answers
// OK with what was typed there, as a person finishing a form expects.
TEST_F(SettingsDialogTest, EnterInAFieldAnswersOkWithWhatWasTyped) {
  struct Case {
    const char* name;
    SDL_Keycode enter;
  };
  for (const Case& c : {Case{"font size", SDLK_RETURN}, Case{"command line", SDLK_KP_ENTER},
                        Case{"page list", SDLK_RETURN}}) {
    SCOPED_TRACE(c.name);
    SettingsDialog& d = Open(given);
    VX_HOST* h = d.form->Host;
    vx::Settings want = given;
    const std::string name = c.name;
    if (name == "font size") {
      VX_WIDGET* box = vxNumericUpDown_GetValueBox(d.fontSize);
      Focus(box);
      Key(h, SDLK_A, SDL_KMOD_CTRL);
      Type(h, "14");
      EXPECT_EQ(vxTextBox_GetText(box), u"14");
      want.font_size = 14;
    } else if (name == "command line") {
      SelectSettingsPage(d, 4);
      Focus(d.commandLine);
      Key(h, SDLK_END);
      Type(h, " -v");
      EXPECT_EQ(vxTextBox_GetText(d.commandLine), u"--fast input.txt -v");
      want.command_line = u"--fast input.txt -v";
    } else {
      Focus(d.pageList);
      Key(h, SDLK_DOWN);
      EXPECT_EQ(d.currentPage, 1);
    }
    QueueKey(h, c.enter);
    QueueKey(h, SDLK_ESCAPE);  // ends the loop should Enter be ignored
    EXPECT_EQ(RunSettingsDialog(d), kSettingsOk);
    EXPECT_EQ(d.settings, want);
    DestroySettingsDialog(d);
    delete dialog;
    dialog = nullptr;
  }
}

// The command line and the path rows reached with Tab or Shift+Tab hold
// their value selected, so what is typed replaces it and Enter answers OK
// with it; a click into a box still places the caret.
TEST_F(SettingsDialogTest, AValueTypedIntoABoxReachedWithTabReplacesTheOneShown) {
  given.working_dir = u"/srv/old";
  const struct {
    const char* name;
    int32_t page;
    VX_WIDGET* (*box)(SettingsDialog&);
    bool back;
    const char* typed;
    std::u16string vx::Settings::* field;
  } cases[] = {
      {"command line", 4, [](SettingsDialog& d) { return d.commandLine; }, false, "--Slow Data.txt",
       &vx::Settings::command_line},
      {"working folder", 4, [](SettingsDialog& d) { return d.pages.pathFields[d.workingDir].textBox; }, true,
       "/Work/Run", &vx::Settings::working_dir},
      {"vexa", 5, [](SettingsDialog& d) { return d.pages.pathFields[d.vexa].textBox; }, false, "/Opt/Vexa/vexa",
       &vx::Settings::vexa},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SettingsDialog& d = Open(given);
    SelectSettingsPage(d, c.page);
    VX_WIDGET* box = c.box(d);
    ASSERT_FALSE(vxTextBox_GetText(box).empty());
    ExpectClickPlacesTheCaret(box);
    TabInto(box, c.back);
    Type(d.form->Host, c.typed);
    QueueKey(d.form->Host, SDLK_RETURN);
    QueueKey(d.form->Host, SDLK_ESCAPE);  // ends the loop should Enter be ignored
    EXPECT_EQ(RunSettingsDialog(d), kSettingsOk);
    vx::Settings want = given;
    want.*c.field = vx::U16(c.typed);
    EXPECT_EQ(d.settings, want);
    DestroySettingsDialog(d);
    delete dialog;
    dialog = nullptr;
  }
}

// A focused closed choice box takes Enter, keypad Enter, Space, F4 and
// Alt+Down to open its list, so none of them answers the dialog: the
// default button only gets the Enter that no focused control takes.
TEST_F(SettingsDialogTest, KeysThatOpenAChoiceListLeaveTheDialogOpen) {
  struct Case {
    const char* name;
    SDL_Keycode key;
    SDL_Keymod mod;
  } cases[] = {{"Enter", SDLK_RETURN, SDL_KMOD_NONE},   {"keypad Enter", SDLK_KP_ENTER, SDL_KMOD_NONE},
               {"Space", SDLK_SPACE, SDL_KMOD_NONE},    {"F4", SDLK_F4, SDL_KMOD_NONE},
               {"Alt+Down", SDLK_DOWN, SDL_KMOD_LALT}};
  SettingsDialog& d = Open(given, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Focus(d.theme);
    ASSERT_FALSE(vxComboBox_IsOpen(d.theme));
    Key(d.form->Host, c.key, c.mod);
    EXPECT_TRUE(vxComboBox_IsOpen(d.theme));
    EXPECT_EQ(d.result, kSettingsCancel);  // OK's answer would have been kept here
    vxComboBox_CloseDropDown(d.theme);
    Pump();
  }
  EXPECT_EQ(ComboText(d.theme), u"Default");
}

TEST_F(SettingsDialogTest, BuildsListChecksKeepTheDialogOpenOnTheBuildsPage) {
  struct Case {
    const char* name;
    std::vector<vx::StringPair> builds;
    std::u16string message;
  } cases[] = {
      {"two names differing in case", {{u"Fast", u"-O2"}, {u"fast", u"-O3"}}, u"two builds are named fast"},
      {"a name of spaces only", {{u"Debug", u"-g"}, {u"   ", u"-O2"}}, u"a build needs a name"},
      {"no build at all", {}, u"there must be one build at least"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SettingsDialog& d = Open(given);
    SetListPairs(Builds(), c.builds);
    for (VX_WIDGET* button : {d.okButton, d.editTextButton}) {
      SelectSettingsPage(d, 0);
      Click(button);
      EXPECT_EQ(d.result, kSettingsCancel);
      EXPECT_EQ(d.currentPage, 3);
      EXPECT_TRUE(d.pages.pages[3]->visible);
      EXPECT_EQ(vxListTree_GetCurSel(d.pageList), 3);
      EXPECT_EQ(Hint(), c.message);
      EXPECT_EQ(d.settings, given);  // the working copy is untouched
    }
    DestroySettingsDialog(d);
    delete dialog;
    dialog = nullptr;
  }
}

// "APP_MODE=test" typed into the name column, as a shell would take it,
// would reach the program as APP_MODE holding "test=". OK and Enter keep the
// dialog open on the Run page with the reason and the keyboard in the list;
// a value holding "=" is fine, and the mended name is then taken.
TEST_F(SettingsDialogTest, AnEnvironmentNameHoldingAnEqualsSignIsRefusedOnTheRunPage) {
  SettingsDialog& d = Open(given);
  VX_HOST* h = d.form->Host;
  ListEditor& env = d.pages.listEditors[d.env];
  SelectSettingsPage(d, 4);
  Click(env.addButton);
  ASSERT_EQ(vxHost_Focus(h), env.nameBox);
  Type(h, "APP_MODE=test");
  const std::u16string refused = u"APP_MODE=test: a variable's name cannot hold =";
  // By the button from another page, then by Enter in a field of that page.
  SelectSettingsPage(d, 0);
  Click(d.okButton);
  EXPECT_EQ(d.result, kSettingsCancel);
  EXPECT_EQ(d.currentPage, 4);
  EXPECT_TRUE(d.pages.pages[4]->visible);
  EXPECT_EQ(vxListTree_GetCurSel(d.pageList), 4);
  EXPECT_EQ(Hint(), refused);
  EXPECT_EQ(d.settings, given);
  SelectSettingsPage(d, 0);
  Focus(vxNumericUpDown_GetValueBox(d.tabSize));
  Key(h, SDLK_RETURN);
  EXPECT_EQ(d.result, kSettingsCancel);
  EXPECT_EQ(d.currentPage, 4);
  EXPECT_EQ(Hint(), refused);
  ASSERT_TRUE(vxWidget_Contains(env.list, vxHost_Focus(h))) << "the keyboard went nowhere";
  // Mended by keys: the name alone, the value after it with Tab.
  Focus(env.nameBox);
  Key(h, SDLK_A, SDL_KMOD_CTRL);
  Type(h, "APP_MODE");
  Key(h, SDLK_TAB);
  ASSERT_EQ(vxHost_Focus(h), env.valueBox);
  Type(h, "test=a=b");
  QueueKey(h, SDLK_RETURN);
  QueueKey(h, SDLK_ESCAPE);  // ends the loop should Enter be ignored
  ASSERT_EQ(RunSettingsDialog(d), kSettingsOk) << vx::U8(Hint());
  vx::Settings want = given;
  want.env = {{u"PATH", u"/opt/bin"}, {u"APP_MODE", u"test=a=b"}, {u"LANG", u"C"}};  // Add went below PATH
  EXPECT_EQ(d.settings, want);
}

// Enter in a field of the Editor page while the builds list cannot be
// taken: the dialog turns to the Builds page with the reason, keeps what
// was typed, and the keyboard is in the builds list (the field it was in is
// on the page now hidden), so Tab goes on to the list's buttons.
TEST_F(SettingsDialogTest, EnterThatTheBuildsListRefusesLeavesTheKeysInThatList) {
  SettingsDialog& d = Open(given);
  SetListPairs(Builds(), {});
  VX_HOST* h = d.form->Host;
  VX_WIDGET* tab = vxNumericUpDown_GetValueBox(d.tabSize);
  Focus(tab);
  Key(h, SDLK_A, SDL_KMOD_CTRL);
  Type(h, "8");
  Key(h, SDLK_RETURN);
  EXPECT_EQ(d.result, kSettingsCancel);
  EXPECT_EQ(d.currentPage, 3);
  EXPECT_EQ(Hint(), u"there must be one build at least");
  EXPECT_EQ(vxTextBox_GetText(tab), u"8");
  ASSERT_TRUE(vxWidget_Contains(Builds().list, vxHost_Focus(h))) << "the keyboard went nowhere";
  Key(h, SDLK_TAB);
  EXPECT_EQ(vxHost_Focus(h), Builds().addButton);
  // Escape still cancels: nothing of what was typed is taken.
  QueueKey(h, SDLK_ESCAPE);
  EXPECT_EQ(RunSettingsDialog(d), kSettingsCancel);
  EXPECT_EQ(d.settings, given);
}

TEST_F(SettingsDialogTest, EditAsTextTakesTheValuesOver) {
  SettingsDialog& d = Open(given);
  Click(d.wrap);
  QueueClick(d.editTextButton);
  EXPECT_EQ(RunSettingsDialog(d), kSettingsEditText);
  EXPECT_TRUE(d.settings.wrap);
}

TEST_F(SettingsDialogTest, RemovingABuildAsksAndTheDefaultChoiceFollows) {
  given.builds = {{u"Debug", u"-g -exx", false}, {u"Fast", u"-O2", true}, {u"Small", u"-Os", false}};
  SettingsDialog& d = Open(given, 3);
  EXPECT_EQ(d.currentPage, 3);
  EXPECT_EQ(ComboText(d.defaultBuild), u"Fast");
  ListEditor& builds = Builds();
  SelectListRow(builds, 1);
  g_answerYes = false;
  Click(builds.removeButton);
  EXPECT_EQ(g_questions, std::vector<std::u16string>{u"Remove the build Fast?"});
  EXPECT_EQ(builds.names.size(), 3u);
  g_answerYes = true;
  Click(builds.removeButton);
  EXPECT_EQ(builds.names, (std::vector<std::u16string>{u"Debug", u"Small"}));
  EXPECT_EQ(ComboText(d.defaultBuild), u"Debug");
  EXPECT_EQ(vxComboBox_GetCount(d.defaultBuild), 2);
  std::u16string message;
  ASSERT_TRUE(ReadSettingsDialog(d, message));
  EXPECT_EQ(d.settings.builds,
            (std::vector<vx::BuildProfile>{{u"Debug", u"-g -exx", true}, {u"Small", u"-Os", false}}));
}

TEST_F(SettingsDialogTest, BuildPageResultsGoIntoTheList) {
  given.builds = {{u"Debug", u"-g", false}, {u"Fast", u"-O2", true}};
  SettingsDialog& d = Open(given, 3);
  ListEditor& builds = Builds();
  // Without a build page Add and Modify leave the list alone.
  Click(builds.addButton);
  EXPECT_EQ(builds.names.size(), 2u);
  d.buildPage = EditBuild;
  // Renaming the default build makes the choice fall back to the first name.
  SelectListRow(builds, 1);
  g_pageName = u"Quick";
  g_pageOptions = u"-O1";
  Click(builds.modifyButton);
  EXPECT_EQ(g_pageRow, 1);
  EXPECT_EQ(g_pageOthers, std::vector<std::u16string>{u"Debug"});
  EXPECT_EQ(builds.names, (std::vector<std::u16string>{u"Debug", u"Quick"}));
  EXPECT_EQ(ComboText(d.defaultBuild), u"Debug");
  // A new build goes after the selected one.
  SelectListRow(builds, 0);
  g_pageName = u"Size";
  g_pageOptions = u"-Os";
  Click(builds.addButton);
  EXPECT_EQ(g_pageRow, -1);
  EXPECT_EQ(g_pageOthers, (std::vector<std::u16string>{u"Debug", u"Quick"}));
  EXPECT_EQ(builds.names, (std::vector<std::u16string>{u"Debug", u"Size", u"Quick"}));
  // A cancelled page changes nothing.
  g_pageName.clear();
  Click(builds.modifyButton);
  EXPECT_EQ(builds.names.size(), 3u);
  EXPECT_TRUE(vxWidget_Contains(builds.list, vxHost_Focus(d.form->Host)));
}

TEST_F(SettingsDialogTest, LanguagesAreListedByNameAndWrittenAsCodes) {
  given.language = u"FR";
  SettingsDialog& d = Open(given);
  EXPECT_EQ(ComboText(d.language), u"Fran\u00E7ais");
  vxComboBox_SetCurSel(d.language, 1);
  QueueClick(d.okButton);
  EXPECT_EQ(RunSettingsDialog(d), kSettingsOk);
  EXPECT_EQ(d.settings.language, u"de");
}

TEST_F(SettingsDialogTest, ValuesNoItemShowsAreAddedAndWrittenBack) {
  given.language = u"pt";
  given.theme = u"Monokai";
  given.new_encoding = 0;  // ANSI
  given.new_eol = 2;
  given.theme_mode = u"dark";
  given.explorer_side = true;
  SettingsDialog& d = Open(given);
  EXPECT_EQ(ComboText(d.language), u"pt");
  EXPECT_EQ(vxComboBox_GetCurSel(d.language), 3);
  EXPECT_EQ(ComboText(d.theme), u"Monokai");
  EXPECT_EQ(ComboText(d.newEncoding), u"ANSI");
  EXPECT_EQ(vxComboBox_GetCurSel(d.newEncoding), 3);
  EXPECT_EQ(vxComboBox_GetCurSel(d.newEol), 2);
  EXPECT_EQ(vxComboBox_GetCurSel(d.themeMode), 1);
  EXPECT_EQ(vxComboBox_GetCurSel(d.explorerSide), 1);
  std::u16string message;
  ASSERT_TRUE(ReadSettingsDialog(d, message));
  EXPECT_EQ(d.settings, given);
  struct Case {
    int32_t item;
    int64_t encoding;
  } cases[] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}};
  for (const Case& c : cases) {
    vxComboBox_SetCurSel(d.newEncoding, c.item);
    ASSERT_TRUE(ReadSettingsDialog(d, message));
    EXPECT_EQ(d.settings.new_encoding, c.encoding) << c.item;
  }
}

// A theme name written by hand in another case than the list's shows as
// that entry; OK without touching it writes the name back as it was, and
// choosing another entry writes that entry's name.
TEST_F(SettingsDialogTest, AThemeNameWrittenByHandIsKeptUntilAnotherIsChosen) {
  given.theme = u"solarized DARK";
  SettingsDialog& d = Open(given);
  EXPECT_EQ(ComboText(d.theme), u"Solarized Dark");
  EXPECT_EQ(vxComboBox_GetCount(d.theme), 3);
  QueueClick(d.okButton);
  EXPECT_EQ(RunSettingsDialog(d), kSettingsOk);
  EXPECT_EQ(d.settings.theme, u"solarized DARK");
  EXPECT_EQ(d.settings, given);
  DestroySettingsDialog(*dialog);
  delete dialog;
  dialog = nullptr;

  SettingsDialog& again = Open(given);
  SelectSettingsPage(again, 1);
  Focus(again.theme);
  Key(again.form->Host, SDLK_DOWN);
  ASSERT_EQ(ComboText(again.theme), u"High Contrast");
  QueueClick(again.okButton);
  EXPECT_EQ(RunSettingsDialog(again), kSettingsOk);
  EXPECT_EQ(again.settings.theme, u"High Contrast");
}

TEST_F(SettingsDialogTest, FirstPageOutsideTheRangeOpensOnEditor) {
  struct Case {
    int32_t first, shown;
  } cases[] = {{3, 3}, {6, 6}, {7, 0}, {-1, 0}};
  for (const Case& c : cases) {
    SettingsDialog& d = Open(given, c.first);
    EXPECT_EQ(d.currentPage, c.shown) << c.first;
    EXPECT_EQ(Hint(), SettingsPageHint(c.shown));
    DestroySettingsDialog(d);
    delete dialog;
    dialog = nullptr;
  }
  EXPECT_EQ(SettingsPageHint(3), u"settings.toml: [[builds]], [build] default -- used when no project is open");
  EXPECT_EQ(SettingsPageName(6), u"Debugger");
  EXPECT_EQ(SettingsPageName(7), u"");
}

TEST_F(SettingsDialogTest, PathRowsBrowseWithTheirKinds) {
  SettingsDialog& d = Open(given);
  Click(d.pages.pathFields[d.font].button);
  SelectSettingsPage(d, 4);
  Click(d.pages.pathFields[d.workingDir].button);
  SelectSettingsPage(d, 5);
  Click(d.pages.pathFields[d.vexa].button);
  SelectSettingsPage(d, 6);
  Click(d.pages.pathFields[d.adapter].button);
  EXPECT_EQ(g_browseKinds, (std::vector<int32_t>{1, 2, 3, 3}));
  std::u16string message;
  ASSERT_TRUE(ReadSettingsDialog(d, message));
  EXPECT_EQ(d.settings.font, u"/usr/share/fonts/Mono.ttf");
  EXPECT_EQ(d.settings.vexa, given.vexa);  // an empty answer keeps the text
}

// The number and choice rows are the toolkit's controls: the font size typed
// into its box and a theme mode chosen with the keys come out on OK.
TEST_F(SettingsDialogTest, NumberAndChoiceRowsAreTheToolkitControls) {
  SettingsDialog& d = Open(given);
  VX_HOST* h = d.form->Host;
  for (VX_WIDGET* w : {d.fontSize, d.lineSpacing, d.tabSize}) EXPECT_EQ(w->handler, vxNumericUpDown_Handler);
  for (VX_WIDGET* w : {d.marginClick, d.theme, d.themeMode, d.language, d.explorerSide, d.newEol, d.newEncoding,
                       d.defaultBuild})
    EXPECT_EQ(w->handler, vxComboBox_Handler);
  VX_WIDGET* box = vxNumericUpDown_GetValueBox(d.fontSize);
  ASSERT_NE(box, nullptr);
  Click(box);
  vxTextBox_SelectAll(box);
  Type(h, "15");
  SelectSettingsPage(d, 1);
  Focus(d.themeMode);
  Key(h, SDLK_DOWN);
  QueueClick(d.okButton);
  EXPECT_EQ(RunSettingsDialog(d), kSettingsOk);
  vx::Settings want = given;
  want.font_size = 15;
  want.theme_mode = u"dark";
  EXPECT_EQ(d.settings, want);
}

// The page names stand whole in the list: resting the pointer on one gives
// no tooltip text repeating it. (The offscreen driver cannot open the tip's
// window, so the text the tip would show is what is checked.)
TEST_F(SettingsDialogTest, ThePageListShowsNoTooltips) {
  sdltest::FakeClock clock;
  SettingsDialog& d = Open(given);
  auto* list = static_cast<VXLISTTREE_STATE*>(d.pageList->state);
  VX_TOOLTIP* tip = vxTooltip_GetPopup(&list->basics.tooltip);
  ASSERT_NE(tip, nullptr);
  VXRECT r{};
  vxWidget_WindowRect(vxListTree_GetRowsWidget(d.pageList), &r);
  uint32_t win = 0;
  float x = 0, y = 0;
  const float rowHeight = static_cast<float>(vxListTree_GetRowHeightPx(d.pageList));
  vxHost_ToWindowPoint(d.form->Host, r.left + 30.0f, r.top + rowHeight * 1.5f, &win, &x, &y);
  Push(sdltest::MotionEvent(win, x, y));
  Pump();
  clock.Advance(d.form->Host, 1000);
  ASSERT_EQ(tip->item, 1);  // the pointer rests on the second page's row
  ASSERT_NE(tip->textProc, nullptr);
  EXPECT_EQ(tip->textProc(tip, tip->owner, tip->item), u"");
  EXPECT_FALSE(vxTooltip_IsShown(tip));
}

TEST_F(SettingsDialogTest, PaintsInTheCurrentThemeDarkAndLight) {
  for (bool light : {false, true}) {
    SCOPED_TRACE(light);
    const VXTHEME_COLORS theme = light ? vxTheme_Light() : vxTheme_Dark();
    vxApp_SetTheme(theme);
    SettingsDialog& d = Open(given);
    const std::string variant = light ? "_light" : "";
    Shot(d.form->Host, "settings_editor" + variant);
    SDL_Surface* s = vxScreenshot_Capture(d.form->Host);
    // Between the page list and the pages, under the rows: the window colour.
    EXPECT_EQ(vxScreenshot_Pixel(s, 16 + 170 + 8, 470) & 0xFFFFFF, theme.Window & 0xFFFFFF);
    SDL_DestroySurface(s);
    for (int32_t page : {1, 3, 4}) {
      SelectSettingsPage(d, page);
      Shot(d.form->Host, "settings_page" + std::to_string(page) + variant);
    }
    DestroySettingsDialog(d);
    delete dialog;
    dialog = nullptr;
  }
}

// In every shipped language the longer labels still fit their column: no
// caption is wider than the space the row gives it, and no choice is
// narrower than its longest item ("Wie das System" stays whole), and no
// check box than its caption.
class SettingsLanguages : public SettingsDialogTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SettingsLanguages, LabelsFitTheirColumn) {
  const std::string code = GetParam();
  std::ifstream in(std::string(VX_SOURCE_DIR) + "/core/datafiles/data/lang/" + code + ".toml", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  auto table = vx::ParseLanguageText(vx::Utf16FromUtf8(text.str()), vx::Utf16FromUtf8(code));
  ASSERT_TRUE(table);
  vx::SetLanguage(table.Value());
  SettingsDialog& d = Open(given);
  for (int32_t page = 0; page < kSettingsPageCount; ++page) {
    SelectSettingsPage(d, page);
    Pump();
    Shot(d.form->Host, "settings_" + code + "_page" + std::to_string(page));
    for (const DialogRow& row : d.pages.rows) {
      if (row.page != page || !row.label) continue;
      int32_t w = 0, h = 0;
      TTF_Font* font = vxLabel_GetFont(row.label) ? vxLabel_GetFont(row.label) : row.label->host->defaultFont;
      const std::string caption = vx::Utf8FromUtf16(vxLabel_GetText(row.label));
      TTF_GetStringSize(font, caption.c_str(), 0, &w, &h);
      EXPECT_LE(w, row.label->width) << caption;
    }
    // Choices and check boxes show their texts whole, inside the page.
    for (const DialogRow& row : d.pages.rows) {
      if (row.page != page || !row.editor || row.fit == 0) continue;
      int32_t ideal = 0;
      if (row.fit == 1) vxComboBox_GetIdealSize(row.editor, &ideal, nullptr);
      else vxCheckBox_GetIdealSize(row.editor, &ideal, nullptr);
      EXPECT_GE(row.editor->width, ideal) << page << ": " << row.editor->id;
      EXPECT_LE(row.editor->x + row.editor->width, d.pages.pages[page]->width) << page;
    }
  }
  vx::SetLanguage(vx::LanguageTable{});
}

INSTANTIATE_TEST_SUITE_P(Shipped, SettingsLanguages, ::testing::Values("de", "es", "fr", "zh"));

}  // namespace settings_dialog_test
}  // namespace dlgtest
