// The language tables (lang/<code>.toml): reading with notes, the written
// text, lookups and updates, translation states, key renames, and the table
// files a removed language leaves, which must never lie outside lang/.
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
namespace langcatalog_test {

// EXPECT rather than ASSERT, as a gtest ASSERT cannot be used in a function that returns a value.
// A failed read is recorded and the caller goes on with whatever the catalog then holds, so texts
// that should fail go to ReadLangCatalog directly.
LangCatalog Read(std::u16string_view text) {
  LangCatalog catalog;
  std::u16string failure;
  EXPECT_TRUE(ReadLangCatalog(text, catalog, failure)) << U8(failure);
  return catalog;
}

// Keeps the order of the entries, so comparing the result checks the sorting as well as which keys
// are there.
std::vector<std::u16string> Keys(const LangCatalog& c) {
  std::vector<std::u16string> keys;
  for (const CatalogEntry& e : c.entries) keys.push_back(e.key);
  return keys;
}

TEST(LangCatalog, TheFrenchTableOfOneButton) {
  LangCatalog catalog;
  catalog.name = u"Français";
  ASSERT_TRUE(SetTranslation(catalog, u"frmMain.Button1.Text", u"Bonjour", u"Hello"));
  // The key is split at its first dot: frmMain names the section and "Button1.Text" stays one
  // quoted key, since unquoted it would be a nested table in TOML. The source text goes under the
  // same key in a parallel section.
  const std::u16string text =
      u"format = 1\nname = \"Français\"\n"
      u"\n[frmMain]\n\"Button1.Text\" = \"Bonjour\"\n"
      u"\n[_source.frmMain]\n\"Button1.Text\" = \"Hello\"\n";
  EXPECT_EQ(WriteLangCatalog(catalog), text);
  const LangCatalog back = Read(text);
  EXPECT_EQ(back.name, u"Français");
  ASSERT_EQ(back.entries.size(), 1u);
  EXPECT_EQ(back.entries[0].key, u"frmMain.Button1.Text");
  EXPECT_EQ(back.entries[0].text, u"Bonjour");
  EXPECT_EQ(back.entries[0].source, u"Hello");
}

TEST(LangCatalog, ReadingFlattensSortsAndNotes) {
  // The forms and the keys of frmA stand out of order here, to show that the order comes from
  // reading and not from the file.
  const LangCatalog c = Read(
      u"format = 1\nlooks = \"x\"\n"
      u"[frmB]\nLabel1.Text = \"dotted\"\n\"Label2.Text\" = \"quoted\"\nCount = 3\n"
      u"[frmA]\n\"Z.Text\" = \"z\"\n\"A.Text\" = \"a\"\n"
      u"[_notes]\nn = 1\n"
      u"[_source]\nstray = \"not a table\"\n"
      u"[_source.frmA]\n\"A.Text\" = \"Apple\"\n\"Gone.Text\" = \"no translation\"\n");
  EXPECT_EQ(c.name, u"");
  EXPECT_EQ(Keys(c), (std::vector<std::u16string>{u"frmA.A.Text", u"frmA.Z.Text", u"frmB.Label1.Text",
                                                  u"frmB.Label2.Text"}));
  // Only the unknown top-level key and the number are noted. The underscore section, the stray
  // text in _source and the source without a translation are passed over silently.
  EXPECT_EQ(c.notes, (std::vector<std::u16string>{u"'looks' is not a form's table", u"'frmB.Count' is not text"}));
  EXPECT_EQ(c.entries[0].source, u"Apple");
  EXPECT_EQ(c.entries[1].source, u"");
  // Written back in key order; the source without a translation is gone and
  // a form without sources has no [_source.<form>] section.
  EXPECT_EQ(WriteLangCatalog(c),
            u"format = 1\nname = \"\"\n"
            u"\n[frmA]\n\"A.Text\" = \"a\"\n\"Z.Text\" = \"z\"\n"
            u"\n[frmB]\n\"Label1.Text\" = \"dotted\"\n\"Label2.Text\" = \"quoted\"\n"
            u"\n[_source.frmA]\n\"A.Text\" = \"Apple\"\n");
}

TEST(LangCatalog, FailsOnlyOnBadTomlAndTheFormat) {
  LangCatalog c;
  std::u16string failure;
  EXPECT_FALSE(ReadLangCatalog(u"format = 2\n", c, failure));
  EXPECT_EQ(failure, u"format 2 is not one this version reads (expected 1)");
  EXPECT_FALSE(ReadLangCatalog(u"[x\n", c, failure));
  // A missing name is no failure: it reads as empty.
  const LangCatalog empty = Read(u"format = 1\n");
  EXPECT_TRUE(empty.entries.empty());
  EXPECT_EQ(empty.name, u"");
}

// A dotted key and the same key quoted are one path: the file written from
// both would hold one key twice, which no TOML reader accepts.
TEST(LangCatalog, ThePathWrittenTwiceKeepsTheFirstAndWritesValidToml) {
  // Valid TOML: the first line makes a table B holding Text, the second a single key with a dot in
  // it. They meet only when flattened, both as frmA.B.Text.
  const LangCatalog c = Read(u"format = 1\n[frmA]\nB.Text = \"one\"\n\"B.Text\" = \"two\"\n");
  ASSERT_EQ(c.entries.size(), 1u);
  EXPECT_EQ(c.entries[0].text, u"one");
  EXPECT_EQ(c.notes, (std::vector<std::u16string>{u"'frmA.B.Text' is there twice"}));
  EXPECT_EQ(Read(WriteLangCatalog(c)).entries.size(), 1u);
}

TEST(LangCatalog, TextsWithQuotesControlsAndOddKeysRoundTrip) {
  LangCatalog c;
  c.name = u"N \"q\" \\";
  // Each of these characters needs an escape in a TOML basic string. The \x01 stands last because
  // a C++ hex escape takes in every hex digit that follows it.
  ASSERT_TRUE(SetTranslation(c, u"frm-x.Lab el.Text", u"a\tb\nc \"d\" \\e\x01", u"src\r"));
  ASSERT_TRUE(SetTranslation(c, u"frm-x.Plain", u"p", u""));
  // The é is no bare-key letter in TOML 1.0, so here the form name in the section header needs
  // quotes too.
  ASSERT_TRUE(SetTranslation(c, u"frmé.X.Text", u"é", u"e"));
  const std::u16string text = WriteLangCatalog(c);
  const LangCatalog back = Read(text);
  EXPECT_EQ(back.name, c.name);
  ASSERT_EQ(back.entries.size(), c.entries.size());
  for (size_t i = 0; i < c.entries.size(); ++i) {
    EXPECT_EQ(back.entries[i].key, c.entries[i].key);
    EXPECT_EQ(back.entries[i].text, c.entries[i].text);
    EXPECT_EQ(back.entries[i].source, c.entries[i].source);
  }
  EXPECT_EQ(WriteLangCatalog(back), text);
}

TEST(LangCatalog, SetFindAndStates) {
  LangCatalog c;
  // Set out of order on purpose: an update must leave the entries sorted, and the index checks
  // below count on it.
  SetTranslation(c, u"f.b", u"B", u"b");
  SetTranslation(c, u"f.a", u"A", u"");
  SetTranslation(c, u"f.c", u"C", u"c");
  EXPECT_EQ(Keys(c), (std::vector<std::u16string>{u"f.a", u"f.b", u"f.c"}));
  EXPECT_EQ(FindCatalogEntry(c, u"f.b"), 1);
  EXPECT_EQ(FindCatalogEntry(c, u"f.B"), -1);
  EXPECT_EQ(KeyStateOf(c, u"f.a", u"anything"), KEY_CURRENT);  // no source recorded
  EXPECT_EQ(KeyStateOf(c, u"f.b", u"b"), KEY_CURRENT);
  EXPECT_EQ(KeyStateOf(c, u"f.b", u"B"), KEY_CHANGED);  // case counts
  EXPECT_EQ(KeyStateOf(c, u"f.z", u"z"), KEY_MISSING);
  SetTranslation(c, u"f.b", u"BB", u"bb");
  EXPECT_EQ(c.entries[1].text, u"BB");
  // An empty text removes the entry, so the key counts as missing again, whatever source is asked
  // about.
  SetTranslation(c, u"f.b", u"", u"");
  EXPECT_EQ(KeyStateOf(c, u"f.b", u"bb"), KEY_MISSING);
  // Clearing a key that is not there adds no empty entry.
  SetTranslation(c, u"f.none", u"", u"");
  EXPECT_EQ(Keys(c), (std::vector<std::u16string>{u"f.a", u"f.c"}));
  EXPECT_EQ(FormOfKey(u"frmMain.Button1.Text"), u"frmMain");
  EXPECT_EQ(FormOfKey(u"solo"), u"solo");
  EXPECT_EQ(LangCatalogPath(u"fr"), u"lang/fr.toml");
}

// A form named _Form would be written as [_Form], a section the reader
// passes over; one named "name" or "format" would clash with the table's
// own keys. Such a form's texts are refused, not lost on the next reading.
TEST(LangCatalog, FormsTheTableCannotHoldAreRefused) {
  LangCatalog c;
  for (std::u16string_view key : {u"_Form.Button1.Text", u"_source.X", u"name.Button1.Text", u"format.L.Text"}) {
    EXPECT_FALSE(SetTranslation(c, key, u"x", u"y")) << U8(key);
  }
  EXPECT_TRUE(c.entries.empty());
  EXPECT_TRUE(IsTranslatableFormName(u"frmMain"));
  EXPECT_FALSE(IsTranslatableFormName(u"_Form"));
}

TEST(LangCatalog, RenamingAControlMovesItsKeysOnly) {
  LangCatalog c;
  SetTranslation(c, u"frmMain.Button1.Text", u"Bonjour", u"Hello");
  SetTranslation(c, u"frmMain.Button1.ToolTip", u"Astuce", u"");
  // Shares the letters "Button1" with the renamed control. The dot that ends the prefix is what
  // keeps this key from moving.
  SetTranslation(c, u"frmMain.Button10.Text", u"Dix", u"Ten");
  SetTranslation(c, u"frmMain.btnHello.ToolTip", u"Déjà", u"");
  // Counts only moved keys. Text moves; ToolTip finds its new key taken, so its old entry is
  // dropped and not counted.
  EXPECT_EQ(RenameCatalogKeys(c, u"frmMain.Button1.", u"frmMain.btnHello."), 1);
  // Capital B sorts before small b, which puts Button10 first.
  EXPECT_EQ(Keys(c), (std::vector<std::u16string>{u"frmMain.Button10.Text", u"frmMain.btnHello.Text",
                                                  u"frmMain.btnHello.ToolTip"}));
  const CatalogEntry& moved = c.entries[static_cast<size_t>(FindCatalogEntry(c, u"frmMain.btnHello.Text"))];
  EXPECT_EQ(moved.text, u"Bonjour");
  EXPECT_EQ(moved.source, u"Hello");
  EXPECT_EQ(c.entries[2].text, u"Déjà");  // the taken key keeps its entry
}

// Each test gets its own random folder with one table, fr.toml, and a project.toml two levels
// above lang/. That file is the bait: from lang/, the code "../../project" would reach it.
class LangFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = ::testing::TempDir() + "langfiles_" + std::to_string(std::random_device{}());
    list_ = JoinPath(root_, "appLanguages");
    ASSERT_TRUE(static_cast<bool>(CreateDirAll(JoinPath(list_, "lang"))));
    ASSERT_TRUE(static_cast<bool>(WriteAtomic(JoinPath(root_, "project.toml"), "x")));
    ASSERT_TRUE(static_cast<bool>(WriteAtomic(JoinPath(list_, "lang/fr.toml"), "format = 1\n")));
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  std::string root_, list_;
};

TEST_F(LangFolder, AGivenUpCodeDeletesOnlyItsTable) {
  EXPECT_EQ(LangCatalogFile(list_, u"fr"), JoinPath(list_, "lang/fr.toml"));
  EXPECT_TRUE(DeleteLangCatalogFile(list_, u"fr"));
  EXPECT_FALSE(PathExists(JoinPath(list_, "lang/fr.toml")));
  // True means that no table is left, not that a file was removed.
  EXPECT_TRUE(DeleteLangCatalogFile(list_, u"de"));  // none there: nothing to do
}

TEST_F(LangFolder, ACodeThatIsAPathDeletesNothing) {
  // Both relative climbs would end at project.toml once ".toml" is added; the empty code would
  // name a file called just ".toml".
  for (std::u16string_view code : {u"../../project", u"/etc/passwd", u"..", u"a/../../../project", u""}) {
    EXPECT_EQ(LangCatalogFile(list_, code), "") << U8(code);
    EXPECT_FALSE(DeleteLangCatalogFile(list_, code)) << U8(code);
  }
  EXPECT_TRUE(IsRegularFile(JoinPath(root_, "project.toml")));
}

TEST_F(LangFolder, ALinkedLangFolderIsNotDeletedThrough) {
  // Beside root_ and not in it, so TearDown does not remove it and the test does so itself.
  const std::string outside = root_ + "_outside";
  ASSERT_TRUE(static_cast<bool>(CreateDirAll(outside)));
  ASSERT_TRUE(static_cast<bool>(WriteAtomic(JoinPath(outside, "de.toml"), "keep")));
  // The real folder has to go first: a link cannot be created where something already exists.
  std::filesystem::remove_all(JoinPath(list_, "lang"));
  std::filesystem::create_directory_symlink(outside, JoinPath(list_, "lang"));
  // The code "de" is accepted in the test above, so the refusal here comes from the linked folder
  // and not from the code.
  EXPECT_FALSE(DeleteLangCatalogFile(list_, u"de"));
  EXPECT_TRUE(IsRegularFile(JoinPath(outside, "de.toml")));
  std::error_code ignored;
  std::filesystem::remove_all(outside, ignored);
}

}  // namespace langcatalog_test
}  // namespace vx
