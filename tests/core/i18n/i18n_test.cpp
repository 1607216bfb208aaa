/*
 * Checks how a language code leads to a table of texts and how texts are then taken from it.
 * ApplyLanguage prefers a table in the user's folder to the registered built-in one and makes the
 * result the current language, which Translate and CurrentLanguage read. That language is shared
 * by the whole process, so the fixture resets it after each of its tests. The last two tests call
 * the parser, the loader and FormatText directly and need no fixture.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/text.h"
#include "core/datafiles/datafiles.h"
#include "core/i18n/i18n.h"
#include "platform/fs.h"

namespace vx {
namespace i18n_test {

constexpr char kDe[] =
    "# Sprache\nformat = 1\nname = \"Deutsch\"\n\n[status]\nposition = \"Z {0}, Sp {1}\"\nmore = \"(+{} weitere)\"\n"
    "empty = \"\"\n";

class Languages : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without the minus one, the literal's closing NUL would count as part of the table.
    RegisterDataFile("lang/de.toml", kDe, sizeof kDe - 1);
    // mkdtemp writes the final name into its argument, so this must be a writable array.
    char tmpl[] = "/tmp/vxlang.XXXXXX";
    dir_ = mkdtemp(tmpl);
  }
  void TearDown() override {
    SetLanguage(LanguageTable());
    (void)std::system(("rm -rf '" + dir_ + "'").c_str());
  }
  std::string dir_;
};

TEST_F(Languages, EnglishNeedsNoTable) {
  auto a = ApplyLanguage(u"en", dir_);
  EXPECT_EQ(a.notice, u"");
  EXPECT_EQ(Translate(u"status.position", u"Ln {0}, Col {1}"), u"Ln {0}, Col {1}");
  EXPECT_EQ(CurrentLanguage(), u"en");
}

TEST_F(Languages, BuiltInTableTranslatesAndFallsBackToEnglish) {
  auto a = ApplyLanguage(u"DE", "");
  EXPECT_EQ(a.path, "bundled:lang/de.toml");
  EXPECT_EQ(a.notice, u"");
  // The code keeps the spelling it was asked with, although the lookup used lower case: DE found
  // lang/de.toml.
  EXPECT_EQ(CurrentLanguage(), u"DE");
  EXPECT_EQ(Translate(u"status.position", u"Ln {0}, Col {1}"), u"Z {0}, Sp {1}");
  // The table has no find section, so the English text passed in comes back.
  EXPECT_EQ(Translate(u"find.no_matches", u"No matches"), u"No matches");
  EXPECT_EQ(Translate(u"status.empty", u"English"), u"");
}

TEST_F(Languages, UserTableReplacesTheBuiltInOneWhole) {
  ASSERT_TRUE(CreateDirAll(dir_ + "/lang").Ok());
  ASSERT_TRUE(WriteAtomic(dir_ + "/lang/de.toml", "[status]\nposition = 'L{0}:{1}'\n").Ok());
  auto a = ApplyLanguage(u"de", dir_);
  EXPECT_EQ(a.path, dir_ + "/lang/de.toml");
  EXPECT_EQ(Translate(u"status.position", u"x"), u"L{0}:{1}");
  // The built-in table does have status.more. Getting English here shows that the two tables are
  // not merged.
  EXPECT_EQ(Translate(u"status.more", u"(+{} more)"), u"(+{} more)");
  ASSERT_TRUE(CreateDirAll(dir_ + "/prog/lang").Ok());
  ASSERT_TRUE(WriteAtomic(dir_ + "/prog/lang/fr.toml", "").Ok());
  // The user's folder has no fr table, so the search goes on to the program's folder. For de the
  // user's folder answers.
  EXPECT_EQ(FindLanguageFile(u"FR", dir_, dir_ + "/prog"), dir_ + "/prog/lang/fr.toml");
  EXPECT_EQ(FindLanguageFile(u"de", dir_, dir_ + "/prog"), dir_ + "/lang/de.toml");
}

// A table saved by hand under its code in other letters is the user's table
// all the same; the file of exactly the lower-cased name comes first, and a
// folder of that name is no table.
TEST_F(Languages, AUserTableNamedInOtherLettersIsFound) {
  struct Case {
    std::vector<std::string> files, folders;  // below <user>/lang
    const char16_t* code;
    std::string found;  // "" for the user's folder itself
  };
  // The letters of the extension do not matter either (pt-BR.TOML). The last row guards against
  // loose matches: Den.toml only begins with the code, and de.txt has another extension.
  const Case cases[] = {
      {{"De.toml"}, {}, u"de", "/lang/De.toml"},
      {{"DE.toml"}, {}, u"De", "/lang/DE.toml"},
      {{"pt-BR.TOML"}, {}, u"pt-br", "/lang/pt-BR.TOML"},
      {{"de.toml", "De.toml"}, {}, u"DE", "/lang/de.toml"},
      {{}, {"De.toml"}, u"de", "bundled:lang/de.toml"},
      {{"Den.toml", "de.txt"}, {}, u"de", "bundled:lang/de.toml"},
  };
  // The lang folder is wiped in each round, or a De.toml from one row could answer for a later
  // one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.found);
    (void)std::system(("rm -rf '" + dir_ + "/lang'").c_str());
    ASSERT_TRUE(CreateDirAll(dir_ + "/lang").Ok());
    for (const std::string& f : c.files) ASSERT_TRUE(WriteAtomic(dir_ + "/lang/" + f, "[status]\nposition = 'mine'\n").Ok());
    for (const std::string& f : c.folders) ASSERT_TRUE(CreateDirAll(dir_ + "/lang/" + f).Ok());
    const std::string want = c.found.rfind("bundled:", 0) == 0 ? c.found : dir_ + c.found;
    EXPECT_EQ(FindLanguageFile(c.code, dir_), want);
    EXPECT_EQ(ApplyLanguage(c.code, dir_).path, want);
    EXPECT_EQ(Translate(u"status.position", u"x"), want.rfind("bundled:", 0) == 0 ? u"Z {0}, Sp {1}" : u"mine");
  }
}

TEST_F(Languages, ProblemsLeaveEnglishAndSayWhy) {
  EXPECT_EQ(ApplyLanguage(u"kl", dir_).notice, u"settings.toml: no lang/kl.toml; English");
  ASSERT_TRUE(CreateDirAll(dir_ + "/lang").Ok());
  // Two things are wrong in this table, the format and the number under Undo, but the notice tells
  // just the first. Redo still works, so neither problem rejects the table.
  ASSERT_TRUE(WriteAtomic(dir_ + "/lang/xx.toml", "format = 2\n[menu]\nUndo = 3\nRedo = 'R'\n").Ok());
  auto a = ApplyLanguage(u"xx", dir_);
  EXPECT_EQ(a.notice, u"xx.toml: format: not 1; read anyway");
  EXPECT_EQ(Translate(u"menu.Redo", u"Redo"), u"R");
  ASSERT_TRUE(WriteAtomic(dir_ + "/lang/yy.toml", "[menu\n").Ok());
  a = ApplyLanguage(u"yy", dir_);
  // 19 is the length of "/lang/yy.toml: line" (13 + 6), and the 9 below is that of "; English".
  // What stands between them, the parser's own message, is left open.
  EXPECT_EQ(a.notice.substr(0, dir_.size() + 19), U16(dir_ + "/lang/yy.toml: line"));
  EXPECT_EQ(a.notice.substr(a.notice.size() - 9), u"; English");
  // The xx table was in use until now. A table that fails to parse brings English back instead of
  // leaving the previous language on.
  EXPECT_EQ(CurrentLanguage(), u"en");
  // A table that is there but cannot be read is named too.
  ASSERT_TRUE(CreateDirAll(dir_ + "/lang/zz.toml").Ok());
  a = ApplyLanguage(u"zz", dir_);
  EXPECT_EQ(a.notice.rfind(U16(dir_ + "/lang/zz.toml: "), 0), 0u) << U8(a.notice);
  EXPECT_EQ(a.notice.substr(a.notice.size() - 9), u"; English");
  EXPECT_EQ(CurrentLanguage(), u"en");
}

TEST(LanguageText, WarningsForEntriesThatAreNotTexts) {
  // The one text that survives is menu.Cut. The x under menu.sub goes with its table, and the
  // number given as name brings no warning.
  auto t = ParseLanguageText(u"name = 5\ntitle = 'x'\n[menu]\nUndo = 1\nCut = 'Aus'\n[menu.sub]\nx = 'y'\n", u"de");
  ASSERT_TRUE(t.Ok());
  EXPECT_EQ(t.Value().warnings, (std::vector<std::u16string>{u"title: not a table; ignored",
                                                            u"menu.Undo: not a string; ignored",
                                                            u"menu.sub: not a string; ignored"}));
  EXPECT_EQ(t.Value().name, u"");
  EXPECT_EQ(t.Value().texts.size(), 1u);
  EXPECT_TRUE(t.Value().path.empty());
  EXPECT_EQ(LoadLanguageFile("/nonexistent/de.toml", u"de").Failure(), u"/nonexistent/de.toml: no such file or directory");
}

TEST(Formatting, AutomaticAndNumberedFields) {
  EXPECT_EQ(FormatText(u"{0} of {1}", {u"3", u"9"}), u"3 of 9");
  EXPECT_EQ(FormatText(u"{1} / {0}", {u"a", u"b"}), u"b / a");
  EXPECT_EQ(FormatText(u"(+{} more)", {u"4"}), u"(+4 more)");
  EXPECT_EQ(FormatText(u"{{}} {}", {u"x"}), u"{} x");
  // Fields that cannot be filled stay as written: {2} is past the single argument, {x} is no
  // number and the last brace is never closed. The {2} does not move the automatic count, so {}
  // still takes argument 0.
  EXPECT_EQ(FormatText(u"{2} {} {x} {", {u"a"}), u"{2} a {x} {");
}

}  // namespace i18n_test
}  // namespace vx
