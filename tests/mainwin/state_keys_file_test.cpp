// keybindings.toml edited in place, and the notes a reload reports.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "core/datafiles/datafiles.h"
#include "core/i18n/i18n.h"
#include "mainwin/keys.h"
#include "platform/fs.h"
#include "platform/path.h"

namespace vx {
namespace state_keys_file_test {

// Edits a keybindings.toml in a temporary directory and compares the file's text, the reported
// outcome and the bindings read back from it. Saving takes a KeyBindings and changes the lines
// that differ; completing takes only the path and adds what the file lacks. The KeyNotes tests
// need no file of their own: they check the notes on shared shortcuts and how a list of notes
// becomes one status line, in English and through a translation table.
class KeyFileEdits : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vx-state-keys-XXXXXX";
    dir_ = mkdtemp(tmpl);
    path_ = JoinPath(dir_, "keybindings.toml");
  }
  void TearDown() override { (void)system(("rm -rf '" + dir_ + "'").c_str()); }
  void Write(const std::string& text) { ASSERT_TRUE(WriteAtomic(path_, text)); }
  std::string Read() { return ReadFileBytes(path_).Value(); }
  static KeyBindings Fresh() {
    KeyBindings kb;
    InitKeyBindings(kb);
    return kb;
  }
  std::string dir_, path_;
};

// Holds what a plain rewrite would lose: comments, the spaces before one of them, and an empty
// shortcut. Commands such as FileSave are absent, so completing has something to add.
constexpr const char* kHandKeys =
    "# my shortcuts\n"
    "format = 1\n"
    "[bindings]\n"
    "FileOpen = 'Primary+O'   # as everywhere\n"
    "# I never use this one\n"
    "FileNew = ''\n";

TEST_F(KeyFileEdits, ChangingOneShortcutKeepsTheUsersLines) {
  Write(kHandKeys);
  KeyBindings target = Fresh();
  // The target starts from the file's own bindings; starting from the defaults alone would also
  // bring FileNew's shortcut back.
  ASSERT_TRUE(ReadKeyBindingsText(target, U16(kHandKeys)));
  // Id 2 is FileOpen, so its line is the one expected to change.
  ASSERT_TRUE(SetUserShortcut(target, 2, u"Primary+Alt+O"));
  const ConfigFileEdit edit = SaveKeyBindingsInPlace(path_, target);
  EXPECT_EQ(edit.outcome, ConfigFileEdit::Written);
  const std::string got = Read();
  // Found at 0 means the user's lines still open the file, in their order; anything added has to
  // come after them.
  EXPECT_EQ(got.find("# my shortcuts\nformat = 1\n[bindings]\nFileOpen = 'Primary+Alt+O'   # as everywhere\n"
                     "# I never use this one\nFileNew = ''\n"),
            0u)
      << got;
  KeyBindings back = Fresh();
  ASSERT_TRUE(ReadKeyBindingsText(back, U16(got)));
  // Compares the shortcut in force for each command, so commands the file did not name at first
  // are covered too.
  for (size_t i = 0; i < back.bindings.size(); ++i)
    EXPECT_EQ(EffectiveShortcut(back.bindings[i]), EffectiveShortcut(target.bindings[i])) << U8(back.bindings[i].name);
}

TEST_F(KeyFileEdits, CompletingWritesAMissingFileInFullAndLeavesAReadableOneAloneOnceComplete) {
  ASSERT_EQ(CompleteKeyBindingsText(path_).outcome, ConfigFileEdit::Written);
  // With no file to preserve, the result is exactly the text written for the default bindings.
  EXPECT_EQ(Read(), U8(WriteKeyBindingsText(Fresh())));
  EXPECT_EQ(CompleteKeyBindingsText(path_).outcome, ConfigFileEdit::Unchanged);

  Write(kHandKeys);
  ASSERT_EQ(CompleteKeyBindingsText(path_).outcome, ConfigFileEdit::Written);
  const std::string once = Read();
  EXPECT_EQ(once.find(kHandKeys), 0u);  // the user's lines first, untouched
  EXPECT_NE(once.find("FileSave = 'Primary+S'"), std::string::npos);
  EXPECT_EQ(CompleteKeyBindingsText(path_).outcome, ConfigFileEdit::Unchanged);
  EXPECT_EQ(Read(), once);
}

TEST_F(KeyFileEdits, AFileThatDoesNotReadIsLeftAloneByCompletingAndByTheDialog) {
  const std::string broken = "[bindings]\nFileOpen = = 'x'\n";
  Write(broken);
  EXPECT_EQ(CompleteKeyBindingsText(path_).outcome, ConfigFileEdit::NotParsed);
  EXPECT_EQ(Read(), broken);
  const ConfigFileEdit saved = SaveKeyBindingsInPlace(path_, Fresh());
  EXPECT_EQ(saved.outcome, ConfigFileEdit::NotParsed);
  EXPECT_EQ(saved.message.substr(0, 17), u"line 2, column 12") << U8(saved.message);
  EXPECT_EQ(Read(), broken);
}

TEST(KeyNotes, SharedShortcutsGiveOneNoteAtTheLargerId) {
  struct Case {
    const char* what;
    std::vector<std::pair<int64_t, const char16_t*>> user;
    std::vector<int64_t> removed;
    std::vector<std::u16string> notes;
  };
  // Id 1 is FileNew, with Primary+N by default. Giving that chord to id 2 yields one note for the
  // pair, not one for each command; removing id 1 frees the chord and the note goes away.
  const Case cases[] = {
      {"defaults share nothing", {}, {}, {}},
      {"FileOpen takes FileNew's chord", {{2, u"Primary+N"}}, {}, {u"FileNew and FileOpen share Primary+N"}},
      {"a removed default shares nothing", {{2, u"Primary+N"}}, {1}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KeyBindings kb;
    InitKeyBindings(kb);
    for (const auto& [id, text] : c.user) ASSERT_TRUE(SetUserShortcut(kb, id, text));
    for (int64_t id : c.removed) SetRemoved(kb, id, true);
    EXPECT_EQ(SharedShortcutNotes(kb), c.notes);
  }
}

TEST(KeyNotes, StatusLineNamesTheFileAndCountsFurtherNotes) {
  EXPECT_EQ(KeyNotesStatus({}), u"");
  EXPECT_EQ(KeyNotesStatus({u"a"}), u"keybindings.toml: a");
  EXPECT_EQ(KeyNotesStatus({u"a", u"b", u"c"}), u"keybindings.toml: a (+2 more)");
  // A note that starts with a line number is joined to the file name without a space, giving the
  // file:line: form; other notes get a space after the colon.
  EXPECT_EQ(KeyNotesStatus({u"12: Undo: x"}), u"keybindings.toml:12: Undo: x");
  EXPECT_EQ(KeyNoteLine(u"Undo and Redo share F1"), u"keybindings.toml: Undo and Redo share F1");
}

// A translation written under the documented key gets the file, the first
// note's text and the count apart; the bundled ones are read the same way.
TEST(KeyNotes, SeveralNotesWearTheTranslationOfTheirDocumentedKey) {
  struct Case {
    const char* what;
    std::u16string table;
    std::vector<std::u16string> notes;
    std::u16string status;
  };
  // Slot {0} takes the file with its line if there is one, {1} the first note without that line
  // number, {2} how many notes follow. In the first case "3: Undo: unknown key" splits into
  // keybindings.toml:3 and "Undo: unknown key", and b makes the count 1.
  const std::vector<Case> cases = {
      {"a hand-written table",
       u"[message]\nnotes_more = \"{2} weitere nach {0} – {1}\"\n",
       {u"3: Undo: unknown key", u"b"},
       u"1 weitere nach keybindings.toml:3 – Undo: unknown key"},
      {"without a line", u"[message]\nnotes_more = \"{0}: {1} [{2}]\"\n", {u"a", u"b", u"c"},
       u"keybindings.toml: a [2]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto table = ParseLanguageText(c.table, u"de");
    ASSERT_TRUE(table) << Utf8FromUtf16(table.Failure());
    SetLanguage(table.Value());
    EXPECT_EQ(KeyNotesStatus(c.notes), c.status);
    // The language outlives the loop pass, so an empty table is put back before the next case or
    // test.
    SetLanguage(LanguageTable{});
  }
  RegisterBuiltInDataFiles();
  for (const char* code : {"de", "es", "fr", "zh"}) {
    SCOPED_TRACE(code);
    auto table = LoadLanguageFile(std::string("bundled:lang/") + code + ".toml", U16(code));
    ASSERT_TRUE(table) << Utf8FromUtf16(table.Failure());
    const auto it = table.Value().texts.find(u"message.notes_more");
    ASSERT_NE(it, table.Value().texts.end());
    // Only the presence of the slots is checked, which leaves each translation free to choose its
    // wording and their order.
    for (const char16_t* slot : {u"{0}", u"{1}", u"{2}"}) EXPECT_NE(it->second.find(slot), std::u16string::npos);
  }
}

}  // namespace state_keys_file_test
}  // namespace vx
