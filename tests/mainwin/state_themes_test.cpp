// Choosing the editor theme with its fall-backs, and the Settings dialog's
// theme and language choices.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <string>

#include "base/text.h"
#include "core/datafiles/datafiles.h"
#include "mainwin/themes.h"
#include "platform/fs.h"
#include "platform/path.h"
#include "vxControls/vxAssets/vxAssets.h"

namespace vx {
namespace state_themes_test {

// Gives each test an empty temporary folder in the role of the user's configuration folder, so
// ChooseTheme and ThemeNames see the built-in themes plus just what the test writes. No window is
// needed.
class ThemeChoices : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterAssets();
    RegisterBuiltInDataFiles();
  }
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so the template has to be a writable array.
    char tmpl[] = "/tmp/vx-state-themes-XXXXXX";
    dir_ = mkdtemp(tmpl);
  }
  void TearDown() override { (void)system(("rm -rf '" + dir_ + "'").c_str()); }
  void UserTheme(const std::string& name, const std::string& text) {
    ASSERT_TRUE(CreateDirAll(JoinPath(dir_, "themes")));
    ASSERT_TRUE(WriteAtomic(JoinPath(JoinPath(dir_, "themes"), name), text));
  }
  std::string dir_;
};

TEST_F(ThemeChoices, SettingsPickThemeVariantAndFallBacks) {
  // Format 7 makes this file unreadable, though it is found; the Nowhere case below has no file at
  // all. The two fall back to Default with different messages.
  UserTheme("Broken.vxtheme", "format = 7\n");
  struct Case {
    const char16_t* theme;
    const char16_t* mode;
    bool systemDark;
    const char16_t* name;
    bool dark;
    // In these cases 0 goes with the system mode, 1 with light and 2 with dark. Under system the
    // value stays 0 whether systemDark is true or false; only the dark flag follows it.
    int32_t toolkitMode;
    const char16_t* message;
    const char16_t* accent;  // of the interface part that came with the theme
  };
  const Case cases[] = {
      {u"Default", u"dark", false, u"Default", true, 2, u"", u""},
      {u"Default", u"light", true, u"Default", false, 1, u"", u""},
      {u"Default", u"system", true, u"Default", true, 0, u"", u""},
      {u"Default", u"system", false, u"Default", false, 0, u"", u""},
      // The old way of writing the variant as the theme's name wins over the mode.
      {u"DARK", u"light", false, u"Default", true, 2, u"", u""},
      {u"Ocean", u"light", true, u"Ocean", false, 1, u"", u"#0277BD"},
      {u"Nowhere", u"dark", false, u"Default", true, 2, u"theme 'Nowhere' not found; using Default", u""},
      {u"Broken", u"dark", false, u"Default", true, 2, u"Broken.vxtheme: not a .vxtheme theme; using Default",
       u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(U8(c.theme) + "/" + U8(c.mode));
    Settings s = DefaultSettings();
    s.theme = c.theme;
    s.theme_mode = c.mode;
    const ThemeChoice got = ChooseTheme(s, dir_, c.systemDark);
    EXPECT_EQ(got.theme.Name, c.name);
    EXPECT_EQ(got.theme.IsDark, c.dark);
    EXPECT_EQ(got.dark, c.dark);
    EXPECT_EQ(got.toolkitMode, c.toolkitMode);
    EXPECT_EQ(got.message, c.message);
    EXPECT_EQ(got.doc.accent, c.accent);
    // Even a theme reached by falling back must say where it came from.
    EXPECT_FALSE(got.theme.Path.empty());
  }
}

TEST_F(ThemeChoices, UserCopyOfABuiltInThemeIsFoundFirst) {
  std::string_view bytes;
  ASSERT_TRUE(FindDataFile("themes/Ocean.vxtheme", &bytes));
  // The copy has the same bytes as the built-in theme, so only Path can tell which of them was
  // chosen.
  UserTheme("Ocean.vxtheme", std::string(bytes));
  Settings s = DefaultSettings();
  s.theme = u"Ocean";
  EXPECT_EQ(ChooseTheme(s, dir_, true).theme.Path, JoinPath(JoinPath(dir_, "themes"), "Ocean.vxtheme"));
}

TEST_F(ThemeChoices, ThemeNamesListEachNameOnceWhateverItsCase) {
  // Differs from the built-in Ocean in case alone, so it must add no entry, and the built-in
  // spelling is the one listed.
  UserTheme("ocean.vxtheme", "format = 1\n");
  UserTheme("Mine.VXTHEME", "format = 1\n");
  UserTheme("notes.txt", "");
  const auto names = ThemeNames(dir_);
  const auto builtIn = ListDataFiles("themes");
  // Of the three user files only Mine adds a name: ocean is a duplicate and notes.txt has another
  // extension.
  ASSERT_EQ(names.size(), builtIn.size() + 1);
  // Built-in names come first, in the order of ListDataFiles; Ocean, for example, must match
  // themes/Ocean.vxtheme.
  for (size_t i = 0; i < builtIn.size(); ++i) EXPECT_EQ("themes/" + U8(names[i]) + ".vxtheme", builtIn[i]);
  EXPECT_EQ(std::count(names.begin(), names.end(), u"Ocean"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), u"ocean"), 0);
  EXPECT_EQ(names.back(), u"Mine");
  EXPECT_EQ(std::count(names.begin(), names.end(), u"notes"), 0);
}

// settings.toml written by hand spells a theme in any letter case, as the
// Settings dialog's list matches it: the file is found when only the case
// differs, and a file spelt exactly as written still comes first.
TEST_F(ThemeChoices, AThemeIsFoundWhateverTheLetterCaseOfItsName) {
  std::string_view ocean;
  ASSERT_TRUE(FindDataFile("themes/Ocean.vxtheme", &ocean));
  // Each user file is a copy of Ocean, so one accent value serves all the cases and Path shows
  // which file was taken.
  UserTheme("Sunset.vxtheme", std::string(ocean));
  UserTheme("Mine.VXTHEME", std::string(ocean));
  // Twin and twin are two files only where the file system tells case apart. Each exact spelling
  // must reach its own file, not the first match that ignores case.
  UserTheme("Twin.vxtheme", std::string(ocean));
  UserTheme("twin.vxtheme", std::string(ocean));
  const std::string themes = JoinPath(dir_, "themes");
  struct Case {
    const char16_t* theme;
    std::string path;
  };
  const Case cases[] = {
      {u"ocean", "bundled:themes/Ocean.vxtheme"},
      {u"OCEAN", "bundled:themes/Ocean.vxtheme"},
      {u"sunset", JoinPath(themes, "Sunset.vxtheme")},
      {u"SunSet", JoinPath(themes, "Sunset.vxtheme")},
      // A name the dialog lists from a file with an upper-case extension.
      {u"Mine", JoinPath(themes, "Mine.VXTHEME")},
      {u"twin", JoinPath(themes, "twin.vxtheme")},
      {u"Twin", JoinPath(themes, "Twin.vxtheme")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(U8(c.theme));
    Settings s = DefaultSettings();
    s.theme = c.theme;
    s.theme_mode = u"light";
    const ThemeChoice got = ChooseTheme(s, dir_, true);
    EXPECT_EQ(got.theme.Path, c.path);
    EXPECT_EQ(got.message, u"");
    // The accent shows that the file was read as well as located.
    EXPECT_EQ(got.doc.accent, u"#0277BD");
  }
}

TEST(LanguageChoices, EnglishFirstThenTheBuiltInTables) {
  // This test does not use the fixture, so it registers the data itself and can run alone.
  RegisterAssets();
  RegisterBuiltInDataFiles();
  // English leads although de sorts before it; the rest follow in order of their codes.
  EXPECT_EQ(LanguageCodes(), (std::vector<std::u16string>{u"en", u"de", u"es", u"fr", u"zh"}));
}

}  // namespace state_themes_test
}  // namespace vx
