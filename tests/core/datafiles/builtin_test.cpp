// The registry filled from the program's own embedded assets.
#include <gtest/gtest.h>

#include "core/datafiles/datafiles.h"
#include "core/edtheme/edtheme.h"
#include "core/i18n/i18n.h"

namespace vx {
namespace datafiles_builtin_test {

TEST(BuiltInDataFiles, LanguageTablesAndThemesAreFoundAndRead) {
  // Fills the registry that the calls below read from, so it has to come first.
  RegisterBuiltInDataFiles();
  EXPECT_EQ(ListDataFiles("lang"), (std::vector<std::string>{"lang/de.toml", "lang/es.toml", "lang/fr.toml",
                                                             "lang/zh.toml"}));
  for (const char16_t* code : {u"de", u"es", u"fr", u"zh"}) {
    auto applied = ApplyLanguage(code, "");
    EXPECT_EQ(applied.notice, u"") << applied.path;
    // The fallback is a character no translation would use, so getting it back means that the
    // language has no entry for this key.
    EXPECT_NE(Translate(u"status.position", u"\x01"), u"\x01") << applied.path;
  }
  ApplyLanguage(u"de", "");
  EXPECT_EQ(Translate(u"status.position", u"Ln {0}, Col {1}"), u"Z {0}, Sp {1}");
  // Puts an empty table back, so German texts do not leak into later tests of the same process.
  SetLanguage(LanguageTable());
  for (const auto& name : ListDataFiles("themes")) {
    auto text = ReadAllText("bundled:" + name);
    ASSERT_TRUE(text.Ok()) << name;
    // Each theme has to parse without any message for both settings of dark.
    for (bool dark : {true, false}) {
      auto theme = ParseEditorTheme(text.Value(), u"x", dark);
      ASSERT_TRUE(theme.Ok()) << name;
      EXPECT_TRUE(theme.Value().Messages.empty()) << name;
    }
  }
  EXPECT_EQ(FindThemeFile(u"Default", "", ""), "bundled:themes/Default.vxtheme");
}

}  // namespace datafiles_builtin_test
}  // namespace vx
