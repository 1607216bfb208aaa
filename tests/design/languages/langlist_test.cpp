// The language list of a project (.vxlang): reading with its failures and
// notes, the fixed text the writer gives, and the checks before generating.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "base/text.h"
#include "design/languages/languages.h"
#include "platform/fs.h"
#include "platform/path.h"

namespace vx {
namespace langlist_test {

// The check is EXPECT_TRUE because gtest's ASSERT macros only work in functions that return void.
// After a failed read the caller still gets the table and goes on, so its own checks may fail too;
// the first message, with the failure text, is the one to look at.
LangTable Read(std::u16string_view text) {
  LangTable table;
  std::u16string failure;
  EXPECT_TRUE(ReadLangToml(text, table, failure)) << U8(failure);
  return table;
}

// Starts from an empty list, so the result is just what CheckLangTable appended. With the default
// empty folder no message about a missing table file comes, which lets the tests without files
// compare whole lists.
std::vector<std::u16string> Check(const LangTable& table, const std::string& folder = "") {
  std::vector<std::u16string> out;
  CheckLangTable(table, folder, out);
  return out;
}

TEST(LangList, FailsOnlyOnBadTomlAndTheFormat) {
  struct Case {
    std::u16string text;
    std::u16string failure;
  };
  // All four texts are valid TOML and fail on the format alone. A missing key, the float 1.0 and
  // the string "1" are all reported as format 0; only a real integer such as 2 shows up as itself.
  const Case cases[] = {
      {u"", u"format 0 is not one this version reads (expected 1)"},
      {u"format = 2\n", u"format 2 is not one this version reads (expected 1)"},
      {u"format = 1.0\n", u"format 0 is not one this version reads (expected 1)"},
      {u"format = \"1\"\n", u"format 0 is not one this version reads (expected 1)"},
  };
  for (const Case& c : cases) {
    LangTable table;
    std::u16string failure;
    EXPECT_FALSE(ReadLangToml(c.text, table, failure)) << U8(c.text);
    EXPECT_EQ(failure, c.failure);
  }
  LangTable table;
  std::u16string failure;
  // Here the TOML itself is broken. Only the line number is pinned down, so the rest of the
  // wording may change without breaking the test.
  EXPECT_FALSE(ReadLangToml(u"format = = 1\n", table, failure));
  EXPECT_NE(failure.find(u"line 1"), std::u16string::npos) << U8(failure);
}

TEST(LangList, OnlyTheFormatGivesTheDefaultsAndTheDefaultText) {
  const LangTable table = Read(u"format = 1\n");
  EXPECT_EQ(table.base, u"en");
  EXPECT_EQ(table.base_name, u"English");
  EXPECT_TRUE(table.languages.empty());
  EXPECT_TRUE(table.notes.empty());
  // The writer puts out base and base_name even when they hold the defaults and the text read had
  // neither.
  const std::u16string three = u"format = 1\nbase = \"en\"\nbase_name = \"English\"\n";
  EXPECT_EQ(WriteLangToml(table), three);
  EXPECT_EQ(DefaultLangToml(), three);
}

TEST(LangList, LanguagesRoundTripAndEmbedFalseSurvives) {
  // The text is already in the writer's own form: a blank line before each [[language]], and an
  // embed line only where it is false. That is why the round trip can be compared exactly. The
  // second name holds the TOML escapes for a quote, a backslash and a tab.
  const std::u16string text =
      u"format = 1\nbase = \"de\"\nbase_name = \"Deutsch\"\n"
      u"\n[[language]]\ncode = \"fr\"\nname = \"Français\"\n"
      u"\n[[language]]\ncode = \"pt_BR\"\nname = \"Q \\\" B \\\\ T \\t\"\nembed = false\n";
  const LangTable table = Read(text);
  ASSERT_EQ(table.languages.size(), 2u);
  EXPECT_TRUE(table.languages[0].embed);
  EXPECT_FALSE(table.languages[1].embed);
  EXPECT_EQ(table.languages[1].name, u"Q \" B \\ T \t");
  EXPECT_EQ(WriteLangToml(table), text);
  EXPECT_EQ(WriteLangToml(Read(WriteLangToml(table))), text);
}

TEST(LangList, UnknownKeysAndOddValuesBecomeNotesOrEmptyTexts) {
  const LangTable table = Read(
      u"format = 1\nbase = 5\nextra = 1\nlanguage = [\"fr\", { code = \"es\", name = \"Español\", embed = 1, "
      u"size = 2 }]\n[stray]\nx = 1\n");
  // Notes on the file's keys come before those on a language's. Languages count from 1, and the
  // bare string "fr" takes up number 1, so the table after it is language 2. The wrong types of
  // base and embed add no note.
  EXPECT_EQ(table.notes, (std::vector<std::u16string>{u"file: unknown key 'extra'", u"file: unknown key 'stray'",
                                                      u"language 2: unknown key 'size'"}));
  // A base of the wrong type becomes empty and does not fall back to "en", so the check below can
  // report it.
  EXPECT_EQ(table.base, u"");
  ASSERT_EQ(table.languages.size(), 2u);
  EXPECT_EQ(table.languages[0].code, u"");
  EXPECT_EQ(table.languages[1].code, u"es");
  EXPECT_TRUE(table.languages[1].embed);  // a non-boolean embed leaves true
  EXPECT_TRUE(Read(u"format = 1\nlanguage = 5\n").languages.empty());
  // The check repeats the reader's notes first, then goes through the base and the languages in
  // order.
  EXPECT_EQ(Check(table),
            (std::vector<std::u16string>{u"file: unknown key 'extra'", u"file: unknown key 'stray'",
                                         u"language 2: unknown key 'size'",
                                         u"base '': a code is a letter, then letters, digits, _ and -",
                                         u"language '': a code is a letter, then letters, digits, _ and -"}));
}

TEST(LangList, Codes) {
  // The last good code has 20 characters, the longest allowed; the same code with a k added has 21
  // and is refused.
  for (std::u16string_view good : {u"fr", u"pt_BR", u"zh-Hans", u"x", u"abcdefghijabcdefghij"})
    EXPECT_TRUE(IsLangCode(good)) << U8(good);
  for (std::u16string_view bad : {u"", u"1fr", u"fr.x", u"fré", u"abcdefghijabcdefghijk", u"../x", u"a/b", u"a\\b"})
    EXPECT_FALSE(IsLangCode(bad)) << U8(bad);
}

TEST(LangList, ChecksTwiceTheBaseAndBadCodes) {
  LangTable table;
  // Codes are compared without regard to letter case: FR repeats fr, and EN is the default base
  // en. A malformed code gets its own message each time and is not also called listed twice.
  table.languages = {{u"fr", u"F", true}, {u"FR", u"F", true}, {u"EN", u"E", true},
                     {u"1x", u"", true},  {u"1x", u"", true}};
  EXPECT_EQ(Check(table), (std::vector<std::u16string>{
                              u"language 'FR': listed twice",
                              u"language 'EN': is the forms' own language",
                              u"language '1x': a code is a letter, then letters, digits, _ and -",
                              u"language '1x': a code is a letter, then letters, digits, _ and -",
                          }));
  // Both fr and FR match, and the first index wins.
  EXPECT_EQ(FindLanguage(table, u"Fr"), 0);
  EXPECT_EQ(FindLanguage(table, u"de"), -1);
}

TEST(LangList, WithAFolderATableThatIsNotThereIsReported) {
  // The random number keeps test runs at the same time out of each other's folder.
  const std::string folder = ::testing::TempDir() + "langlist_" + std::to_string(std::random_device{}());
  ASSERT_TRUE(static_cast<bool>(CreateDirAll(JoinPath(folder, "lang"))));
  ASSERT_TRUE(static_cast<bool>(WriteAtomic(JoinPath(folder, "lang/fr.toml"), "format = 1\n")));
  LangTable table;
  // The language de is not embedded, yet its table file must still be there.
  table.languages = {{u"fr", u"Français", true}, {u"de", u"Deutsch", false}};
  EXPECT_EQ(Check(table, folder), (std::vector<std::u16string>{u"language 'de': lang/de.toml is not there"}));
  EXPECT_TRUE(Check(table).empty());
  std::error_code ignored;
  // The overload with an error code does not throw, so a failed clean-up does not fail the test.
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace langlist_test
}  // namespace vx
