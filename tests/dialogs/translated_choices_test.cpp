// A hand-made language table in the configuration folder whose choice lists
// have an item too few, one left empty or one too many: the Settings, build
// and New Project dialogs show the English item where the translation has
// none, and taken with OK they hand back the values they were given, so a
// user who only opens a dialog and presses Enter loses no setting.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/text.h"
#include "core/i18n/i18n.h"
#include "core/settings/settings.h"
#include "dialog_fixture.h"
#include "dialogs/build_dialog.h"
#include "dialogs/new_project_dialog.h"
#include "dialogs/settings_dialog.h"
#include "vxControls/vxComboBox/vxComboBox.h"

namespace dlgtest {
namespace translated_choices_test {

class TranslatedChoices : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    folder = std::filesystem::temp_directory_path() / ("vxedit-choices-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "lang");
    std::ofstream(folder / "lang" / "xx.toml") << "format = 1\nname = \"Mine\"\n\n[prefs]\n"
                                                  "theme_mode_items = \"System|Dunkel\"\n"
                                                  "margin_items = \"Lesezeichen|\"\n"
                                                  "side_items = \"Links\"\n"
                                                  "eol_items = \"System|CRLF|LF|Extra\"\n\n[proj]\n"
                                                  "opt_items = \"Eigene|Keine|1|2\"\n"
                                                  "errors_items = \"Eigene|Keine|Basis\"\n"
                                                  "new_kinds = \"Konsole||DLL\"\n";
    const vx::AppliedLanguage applied = vx::ApplyLanguage(u"xx", folder.string());
    ASSERT_TRUE(applied.notice.empty()) << vx::U8(applied.notice);
  }
  void TearDown() override {
    vx::SetLanguage({});
    std::filesystem::remove_all(folder);
    DialogTest::TearDown();
  }
  static std::u16string Item(VX_WIDGET* combo, int32_t i) { return vxComboBox_GetItemText(combo, i); }
  std::filesystem::path folder;
};

TEST_F(TranslatedChoices, SettingsKeepTheirValuesAndAnOpenListTakesEnter) {
  vx::Settings given = vx::DefaultSettings();
  given.theme_mode = u"light";
  given.margin_click = 1;
  given.explorer_side = true;
  given.new_eol = 2;
  SettingsDialog d{};
  d.themeNames = {u"Default"};
  d.languageNames = {u"English"};
  d.languageCodes = {u"en"};
  ShowSettingsDialog(d, owner, given);
  ASSERT_NE(d.form, nullptr);
  Pump();
  EXPECT_EQ(vxComboBox_GetCount(d.themeMode), 3);
  EXPECT_EQ(Item(d.themeMode, 1), u"Dunkel");
  EXPECT_EQ(Item(d.themeMode, 2), u"Light");
  EXPECT_EQ(Item(d.marginClick, 1), u"Breakpoint");
  EXPECT_EQ(vxComboBox_GetCount(d.newEol), 3);
  EXPECT_EQ(ComboText(d.themeMode), u"Light");
  EXPECT_EQ(ComboText(d.explorerSide), u"Right");

  // The side chosen in its open list with Up and Enter: the list takes the
  // Enter, the dialog stays open.
  VX_HOST* h = d.form->Host;
  SelectSettingsPage(d, 1);
  Focus(d.explorerSide);
  Key(h, SDLK_DOWN, SDL_KMOD_LALT);
  ASSERT_TRUE(vxComboBox_IsOpen(d.explorerSide));
  Key(h, SDLK_UP);
  Key(h, SDLK_RETURN);
  EXPECT_FALSE(vxComboBox_IsOpen(d.explorerSide));
  EXPECT_EQ(ComboText(d.explorerSide), u"Links");
  EXPECT_EQ(d.result, kSettingsCancel);

  // Enter on the closed box would open its list again: from the page list it answers OK.
  Focus(d.pageList);
  QueueKey(h, SDLK_RETURN);
  QueueKey(h, SDLK_ESCAPE);  // ends the loop should Enter be ignored
  EXPECT_EQ(RunSettingsDialog(d), kSettingsOk);
  EXPECT_EQ(d.settings.theme_mode, u"light");
  EXPECT_EQ(d.settings.margin_click, 1);
  EXPECT_EQ(d.settings.new_eol, 2);
  vx::Settings want = given;
  want.explorer_side = false;
  EXPECT_EQ(d.settings, want);
  DestroySettingsDialog(d);
}

TEST_F(TranslatedChoices, ABuildKeepsItsSwitches) {
  BuildDialog d{};
  InitDialogPagesRecord(d.pages);
  CreateBuildPage(d, owner, 0, u"Fast", u"-O3 -exx -s gui", {});
  ASSERT_NE(d.form, nullptr);
  Pump();
  EXPECT_EQ(Item(d.optimisation, 0), u"Keine");
  EXPECT_EQ(ComboText(d.optimisation), u"3");
  EXPECT_EQ(ComboText(d.runtimeChecks), u"All") << "no suffixes on a list of another length";
  EXPECT_EQ(Item(d.runtimeChecks, 1), u"Basis");
  EXPECT_EQ(ComboText(d.subsystem), u"GUI");
  Focus(d.nameBox);
  QueueKey(d.form->Host, SDLK_RETURN);
  QueueKey(d.form->Host, SDLK_ESCAPE);
  EXPECT_TRUE(RunBuildDialog(d));
  EXPECT_EQ(d.options, u"-O3 -exx -s gui");
  FreeBuildDialogWindows(d);
  FreeBuildPageRecord(d);
}

TEST_F(TranslatedChoices, NewProjectOffersEveryKind) {
  NewProjectDialog d{};
  ShowNewProjectDialog(d, owner, vx::U16((folder / "app").string()), u"app", u"main.vexa");
  ASSERT_NE(d.form, nullptr);
  Pump();
  EXPECT_EQ(vxComboBox_GetCount(d.kindChoice), 4);
  EXPECT_EQ(Item(d.kindChoice, 0), u"Konsole");
  EXPECT_EQ(Item(d.kindChoice, 1), u"GUI program");
  Focus(d.kindChoice);
  Key(d.form->Host, SDLK_END);
  EXPECT_EQ(ComboText(d.kindChoice), u"Library");
  Focus(d.nameBox);
  QueueKey(d.form->Host, SDLK_RETURN);
  QueueKey(d.form->Host, SDLK_ESCAPE);
  EXPECT_TRUE(RunNewProject(d));
  EXPECT_EQ(d.kind, kNewLibrary);
  DestroyNewProject(d);
}

}  // namespace translated_choices_test
}  // namespace dlgtest
