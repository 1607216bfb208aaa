// The IDE's dialogs show every button caption whole in each language of the
// interface, on every page they have: About, Settings, Keyboard Shortcuts
// with Assign Shortcut, a build configuration with its Paths and Defines,
// New Project, Project Options, the glyph picker, the Resource Center, the
// Theme Center and the Languages dialog.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/text.h"
#include "core/datafiles/datafiles.h"
#include "core/i18n/i18n.h"
#include "core/keybind/keybind.h"
#include "core/settings/settings.h"
#include "dialog_fixture.h"
#include "dialogs/about_dialog.h"
#include "dialogs/build_dialog.h"
#include "dialogs/glyph_picker.h"
#include "dialogs/languages_dialog.h"
#include "dialogs/new_project_dialog.h"
#include "dialogs/paths_dialog.h"
#include "dialogs/project_options_dialog.h"
#include "dialogs/resource_center.h"
#include "dialogs/settings_dialog.h"
#include "dialogs/theme_center.h"
#include "keysdlg/keys_dialog.h"
#include "tests/support/buttons_fit.h"
#include "vxControls/vxTabContainer/vxTabContainer.h"

namespace dlgtest {
namespace dialog_captions_test {

// The parameter is a language code. Each language runs as a test of its own, with a fresh fixture
// and a freshly applied language.
class DialogCaptions : public DialogTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    vx::RegisterBuiltInDataFiles();
    const vx::AppliedLanguage applied = vx::ApplyLanguage(vx::U16(GetParam()), "");
    // A notice means the language didn't apply as asked. Stopping here keeps the test body from
    // checking captions of some other language and passing.
    ASSERT_TRUE(applied.notice.empty()) << vx::U8(applied.notice);
    folder = std::filesystem::temp_directory_path() / ("vxedit-captions-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "files");
  }
  void TearDown() override {
    std::filesystem::remove_all(folder);
    // The applied language outlives the fixture, so it is reset to an empty table before the next
    // test.
    vx::SetLanguage({});
    DialogTest::TearDown();
  }
  // The ASSERT leaves only this helper, so after a form failed to open the caller goes on to the
  // next dialog, and its clean-up must cope with a null form.
  void ExpectWhole(VX_FORM* form, const std::string& name) {
    ASSERT_NE(form, nullptr) << name;
    // Events still waiting are handled first, so that the captions are measured on the form as it
    // finally stands.
    Pump();
    sdltest::ExpectCaptionsWhole(vxForm_Widget(form), name);
    Shot(form->Host, sdltest::CaptionShotName(GetParam(), name));
  }
  std::filesystem::path folder;
};

// Takes the place of the file chooser and answers with an empty path, so no system dialog can open
// and hold up the test.
std::u16string NoBrowse(VX_FORM*, int32_t, const std::u16string&) { return u""; }

TEST_P(DialogCaptions, EveryButtonShowsItsCaptionWhole) {
  {
    AboutDialog about;
    ShowAboutDialog(about, owner);
    ExpectWhole(about.Form, "About");
    DestroyAboutDialog(about);
  }
  {
    auto* settings = new SettingsDialog{};
    // The hook goes in before the dialog is shown, so it is there from the start.
    settings->browseHook = NoBrowse;
    ShowSettingsDialog(*settings, owner, vx::DefaultSettings());
    // Every page is selected before it is measured, and its number goes into the name so that
    // failures and screenshots can be told apart.
    for (int32_t page = 0; page < kSettingsPageCount; ++page) {
      SelectSettingsPage(*settings, page);
      ExpectWhole(settings->form, "Settings page " + std::to_string(page));
    }
    DestroySettingsDialog(*settings);
    delete settings;
  }
  {
    // There are two sets of bindings: this one is handed to the dialog as the live set, the other
    // belongs to the dialog record. Both are filled before the dialog opens.
    vx::KeyBindings live;
    vx::InitKeyBindings(live);
    auto* keys = new KeysDialog{};
    vx::InitKeyBindings(keys->Bindings);
    ShowKeysDialog(*keys, owner, live);
    ExpectWhole(keys->Form, "Keyboard Shortcuts");
    auto* assign = new AssignShortcut{};
    // Assign Shortcut is given the open Keyboard Shortcuts dialog, so it is closed and deleted
    // first, and the dialog it refers to goes last.
    ShowAssignShortcutDialog(*assign, *keys, 0);
    ExpectWhole(assign->Form, "Assign Shortcut");
    if (assign->Form) vxForm_Destroy(assign->Form);
    delete assign;
    DestroyKeysDialog(*keys);
    delete keys;
  }
  {
    auto* build = new BuildDialog{};
    CreateBuildPage(*build, owner, 0, u"Debug", u"-g", {u"Release"});
    ExpectWhole(build->form, "build configuration");
    // The windows go first, then the page record, and only then the object that holds them both.
    FreeBuildDialogWindows(*build);
    FreeBuildPageRecord(*build);
    delete build;
    auto* paths = new PathsDialog{};
    ShowPathsDialog(*paths, owner, vx::BuildSwitches{});
    ExpectWhole(paths->form, "Paths and Defines");
    DestroyPathsDialog(*paths);
    delete paths;
  }
  {
    auto* project = new NewProjectDialog{};
    project->browseHook = NoBrowse;
    // The project folder is the test's temporary one, which TearDown removes with all it holds.
    ShowNewProjectDialog(*project, owner, vx::U16(folder.string()), u"app", u"main.vexa");
    ExpectWhole(project->form, "New Project");
    DestroyNewProject(*project);
    delete project;
    auto* options = new ProjectOptionsDialog{};
    options->browseHook = NoBrowse;
    vx::build::ProjectTarget target;
    target.name = u"app";
    ShowProjectOptionsDialog(*options, owner, u"", target, u"Project Options");
    ExpectWhole(options->form, "Project Options");
    DestroyProjectOptions(*options);
    delete options;
  }
  {
    GlyphPicker glyphs;
    glyphs.Fonts = {{u"Icons", u"icons", vxApp_ResolveFontFile(u"QmIcons.ttf")}};
    OpenGlyphPicker(glyphs, owner, u"");
    ExpectWhole(glyphs.Form, "glyph picker");
    DestroyGlyphPicker(glyphs);
  }
  // The center is built once with an empty kind and once for images. The kind is part of the name,
  // so the second screenshot doesn't replace the first.
  for (const char16_t* kind : {u"", u"image"}) {
    ResourceCenter rc;
    BuildResourceCenter(rc, owner, folder.string(), kind, u"");
    ExpectWhole(rc.form, "Resource Center " + vx::U8(kind));
    DestroyResourceCenter(rc);
  }
  {
    ThemeCenter theme;
    // The theme file is named but never created by the test, so the Theme Center has to open
    // without one.
    OpenThemeCenter(theme, owner, vx::U16((folder / "appTheme.vxtheme").string()), vx::U16(folder.string()), u"");
    for (int32_t page = 0; page < 4; ++page) {
      // The guard only avoids a null pointer; a form that didn't open is still reported by
      // ExpectWhole below, once for each page.
      if (theme.form && theme.tabs) vxTabControl_SetCurSel(theme.tabs, page);
      ExpectWhole(theme.form, "Theme Center page " + std::to_string(page));
    }
    CloseThemeCenterForm(theme);
  }
  {
    LanguagesDialog languages;
    // Empty tables and lists are enough here, as only the buttons are checked and not the
    // languages listed.
    OpenLanguagesDialog(languages, owner, vx::LangTable{}, {}, {}, u"");
    ExpectWhole(languages.form, "Languages");
    DestroyLanguagesDialog(languages);
  }
}

// These codes reach the fixture through GetParam, both for applying the language and for naming
// the screenshots. A language added here gets all the dialogs checked without further code.
INSTANTIATE_TEST_SUITE_P(Languages, DialogCaptions, ::testing::Values("en", "de", "fr", "es", "zh"));

}  // namespace dialog_captions_test
}  // namespace dlgtest
