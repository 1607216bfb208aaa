// settings.toml edited in place: one changed value touches one line, keys
// are completed with their comments, and a file that does not parse is
// never written.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "base/text.h"
#include "base/toml/tomlget.h"
#include "core/keybind/keybind.h"
#include "core/session/session.h"
#include "mainwin/keys.h"
#include "mainwin/settings_apply.h"
#include "platform/fs.h"
#include "platform/path.h"

namespace vx {
namespace state_settings_file_test {

class SettingsFileEdits : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vx-state-settings-XXXXXX";
    dir_ = mkdtemp(tmpl);
    path_ = JoinPath(dir_, "settings.toml");
  }
  void TearDown() override { (void)system(("rm -rf '" + dir_ + "'").c_str()); }
  void Write(const std::string& text) { ASSERT_TRUE(WriteAtomic(path_, text)); }
  std::string Read() { return ReadFileBytes(path_).Value(); }
  Settings ReadBack() { return SettingsFromToml(ParseToml(Read()).Value()); }

  std::string dir_, path_;
};

// A hand-written file with comments, an unknown key and odd spacing.
constexpr const char* kHandFile =
    "# my settings\n"
    "version = 1\n"
    "\n"
    "[editor]\n"
    "tab_size   =   8   # I like wide tabs\n"
    "my_own_key = 'kept'\n"
    "\n"
    "[ui]\n"
    "# the theme I use\n"
    "theme = 'Ocean'\n"
    "explorer = true\n";

TEST_F(SettingsFileEdits, OneValueChangesOnlyItsOwnLine) {
  struct Case {
    const char* what;
    std::function<void(Settings&)> change;
    const char* oldLine;
    const char* newLine;
  };
  const Case cases[] = {
      {"theme", [](Settings& s) { s.theme = u"Classic"; }, "theme = 'Ocean'\n", "theme = 'Classic'\n"},
      {"explorer", [](Settings& s) { s.explorer = false; }, "explorer = true\n", "explorer = false\n"},
      {"tab size keeps its comment", [](Settings& s) { s.tab_size = 2; }, "tab_size   =   8   # I like wide tabs\n",
       "tab_size = 2   # I like wide tabs\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Write(kHandFile);
    const ConfigFileEdit r = EditSettingsFile(path_, c.change);
    EXPECT_EQ(r.outcome, ConfigFileEdit::Written);
    // Keys the file lacks are added after the user's lines; the user's own lines stay.
    const std::string got = Read();
    for (const char* kept : {"# my settings\n", "my_own_key = 'kept'\n", "# the theme I use\n"})
      EXPECT_NE(got.find(kept), std::string::npos) << kept;
    EXPECT_NE(got.find(c.newLine), std::string::npos);
    EXPECT_EQ(got.find(c.oldLine), std::string::npos);
  }
}

TEST_F(SettingsFileEdits, HandEditsTheWindowNeverReadSurvive) {
  Write(kHandFile);
  ASSERT_TRUE(EditSettingsFile(path_, [](Settings& s) { s.explorer = false; }).WasWritten());
  const Settings back = ReadBack();
  EXPECT_EQ(back.tab_size, 8);
  EXPECT_EQ(back.theme, u"Ocean");
  EXPECT_FALSE(back.explorer);
}

TEST_F(SettingsFileEdits, CompletingAddsMissingKeysOnceAndThenLeavesTheFileAlone) {
  Write(kHandFile);
  ASSERT_EQ(CompleteSettingsText(path_).outcome, ConfigFileEdit::Written);
  const std::string once = Read();
  // The writer's header goes on top; the user's lines follow as they were.
  EXPECT_EQ(once.substr(0, 17), "# vxEdit settings");
  EXPECT_NE(once.find("\n\n# my settings\nversion = 1\n\n[editor]\ntab_size   =   8   # I like wide tabs\n"),
            std::string::npos);
  // A missing key arrives with the comment the writer gives it.
  EXPECT_NE(once.find("single_instance = true   # a second launch hands its files to the open window"),
            std::string::npos);
  EXPECT_NE(once.find("[[builds]]"), std::string::npos);
  EXPECT_EQ(ReadBack(), [] {
    Settings s = DefaultSettings();
    s.tab_size = 8;
    s.theme = u"Ocean";
    return s;
  }());
  EXPECT_EQ(CompleteSettingsText(path_).outcome, ConfigFileEdit::Unchanged);
  EXPECT_EQ(Read(), once);
}

// A short file the user wrote (as the first start leaves one) is completed
// to the full commented form: the header on top, every key at its value, the
// build profiles; the user's own lines stay.
TEST_F(SettingsFileEdits, CompletingAShortFileGivesTheFullCommentedForm) {
  for (const char* text : {"version = 1\n[ui]\ntheme = 'light'\n", "version = 1\n[ui]\nexplorer = false\n",
                           "# mine\n[ui]\ntheme = 'light'\n"}) {
    SCOPED_TRACE(text);
    Write(text);
    ASSERT_TRUE(CompleteSettingsText(path_).WasWritten());
    const std::string got = Read();
    EXPECT_EQ(got.substr(0, 17), "# vxEdit settings");
    EXPECT_NE(got.find("\ntab_size = 4\n"), std::string::npos) << got;
    EXPECT_NE(got.find("\n[[builds]]\n"), std::string::npos) << got;
    EXPECT_EQ(got.find("# tab_size"), std::string::npos) << got;
    // A table the file lacked arrives with the line that says what it is for.
    EXPECT_NE(got.find("\n[build]\n# a file built WITHOUT a project; with one, the project file says all of "
                       "this\ndefault = 'Debug' "),
              std::string::npos)
        << got;
    const std::string firstUserLine = std::string(text).substr(0, std::string(text).find('\n') + 1);
    EXPECT_NE(got.find(firstUserLine), std::string::npos);
    EXPECT_EQ(CompleteSettingsText(path_).outcome, ConfigFileEdit::Unchanged);
  }
}

TEST_F(SettingsFileEdits, MissingFileIsWrittenInFullWithTheChange) {
  ASSERT_TRUE(EditSettingsFile(path_, [](Settings& s) { s.vexa = u"/opt/vexa/bin/vexa"; }).WasWritten());
  Settings expected = DefaultSettings();
  expected.vexa = u"/opt/vexa/bin/vexa";
  EXPECT_EQ(Read(), U8(SettingsToText(expected)));
}

TEST_F(SettingsFileEdits, FileThatDoesNotParseIsNeverWritten) {
  const std::string broken = "[ui]\ntheme = 'Ocean'\n\n\n\n\nexplorer = = true\n";
  Write(broken);
  for (const auto& edit : {EditSettingsFile(path_, [](Settings& s) { s.show_menu = false; }),
                           CompleteSettingsText(path_), SaveSettingsInPlace(path_, DefaultSettings())}) {
    EXPECT_EQ(edit.outcome, ConfigFileEdit::NotParsed);
    EXPECT_EQ(edit.line, 7);
    EXPECT_EQ(SettingsParseMessage(edit).substr(0, 16), u"settings.toml:7:");
  }
  EXPECT_EQ(Read(), broken);
}

TEST_F(SettingsFileEdits, DefaultBuildIsTheBuildTablesDefault) {
  Write(kHandFile);
  ASSERT_TRUE(CompleteSettingsText(path_).WasWritten());
  ASSERT_TRUE(EditSettingsFile(path_, [](Settings& s) {
                for (auto& b : s.builds) b.isDefault = b.name == u"Release";
              }).WasWritten());
  EXPECT_EQ(ActiveBuildName(ReadBack()), u"Release");
  EXPECT_NE(Read().find("my_own_key = 'kept'"), std::string::npos);
}

TEST_F(SettingsFileEdits, ChangedProfilesReplaceOnlyTheBuildTables) {
  Write(std::string(kHandFile) + "\n[[builds]]\nname = 'Fast'\noptions = '-O3'\n");
  ASSERT_TRUE(EditSettingsFile(path_, [](Settings& s) {
                s.builds.push_back({u"Small", u"-Os", false});
              }).WasWritten());
  const Settings back = ReadBack();
  ASSERT_EQ(back.builds.size(), 2u);
  EXPECT_EQ(back.builds[0].name, u"Fast");
  EXPECT_EQ(back.builds[1].name, u"Small");
  EXPECT_NE(Read().find("# I like wide tabs"), std::string::npos);
}

// Build profiles written by hand, with comments and a key of the user's in
// them: a profile renamed or given other options changes that one line;
// the rest of the profiles' lines, and their place in the file, stay.
TEST_F(SettingsFileEdits, AChangedProfileChangesItsOwnLines) {
  const std::string profiles =
      "# mine\n"
      "[[builds]]\n"
      "name = 'Debug'   # the one I use\n"
      "options = '-g'\n"
      "note = 'for the debugger'\n"
      "\n"
      "[[builds]]\n"
      "# fast enough\n"
      "name = 'Fast'\n"
      "options = '-O3'   # all of it\n"
      "\n"
      "[debug]\n"
      "adapter = '/opt/dap'\n";
  struct Case {
    const char* what;
    std::function<void(Settings&)> change;
    std::string from, to;
  };
  const Case cases[] = {
      {"other options", [](Settings& s) { s.builds[1].options = u"-O2"; }, "options = '-O3'   # all of it\n",
       "options = '-O2'   # all of it\n"},
      {"a new name", [](Settings& s) { s.builds[0].name = u"Check"; }, "name = 'Debug'   # the one I use\n",
       "name = 'Check'   # the one I use\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write(profiles);
    ASSERT_TRUE(EditSettingsFile(path_, c.change).WasWritten());
    const std::string got = Read();
    std::string expected = profiles;
    expected.replace(expected.find(c.from), c.from.size(), c.to);
    EXPECT_NE(got.find(expected.substr(0, expected.find("[debug]"))), std::string::npos) << got;
    // The names and options read back are those asked for (the file now
    // names the first profile in force, as the complete form does).
    Settings asked = SettingsFromToml(ParseToml(profiles).Value());
    c.change(asked);
    const Settings back = ReadBack();
    ASSERT_EQ(back.builds.size(), asked.builds.size());
    for (size_t i = 0; i < asked.builds.size(); ++i) {
      EXPECT_EQ(back.builds[i].name, asked.builds[i].name);
      EXPECT_EQ(back.builds[i].options, asked.builds[i].options);
    }
  }
}

// A table the user wrote after the build profiles, with a comment above
// it: a changed profile rewrites the profiles, and the comment stays with
// its table instead of going with the profiles' lines.
TEST_F(SettingsFileEdits, TheCommentAboveATableAfterTheProfilesStaysWithIt) {
  Write(
      "[[builds]]\nname = 'Fast'\noptions = '-O3'\n\n"
      "# the adapter I built myself\n[debug]\nadapter = '/opt/dap'\n");
  ASSERT_TRUE(EditSettingsFile(path_, [](Settings& s) { s.builds[0].options = u"-O2"; }).WasWritten());
  const std::string got = Read();
  EXPECT_NE(got.find("\n# the adapter I built myself\n[debug]\nadapter = '/opt/dap'"), std::string::npos) << got;
  const Settings back = ReadBack();
  ASSERT_EQ(back.builds.size(), 1u);
  EXPECT_EQ(back.builds[0].options, u"-O2");
  EXPECT_EQ(back.adapter, u"/opt/dap");
}

TEST_F(SettingsFileEdits, KeepsLineEndsByteOrderMarkAndOtherSpellings) {
  struct Case {
    const char* what;
    std::string file;
  };
  const Case cases[] = {
      {"CRLF", "version = 1\r\n[ui]\r\ntheme = 'Ocean'\r\n"},
      {"byte-order mark", "\xEF\xBB\xBFversion = 1\n[ui]\ntheme = 'Ocean'\n"},
      {"dotted keys", "version = 1\nui.theme = 'Ocean'\n"},
      {"inline table", "version = 1\nui = { theme = 'Ocean', explorer = true }\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Write(c.file);
    ASSERT_TRUE(EditSettingsFile(path_, [](Settings& s) { s.theme = u"Classic"; }).WasWritten());
    const std::string got = Read();
    Settings expected = DefaultSettings();
    expected.theme = u"Classic";
    const bool bom = got.substr(0, 3) == "\xEF\xBB\xBF";
    EXPECT_EQ(bom, c.file.substr(0, 3) == "\xEF\xBB\xBF");
    EXPECT_EQ(SettingsFromToml(ParseToml(bom ? got.substr(3) : got).Value()), expected);
    if (c.file.find("\r\n") != std::string::npos) {
      EXPECT_NE(got.find("\r\nversion = 1\r\n[ui]\r\ntheme = 'Classic'\r\n"), std::string::npos);
      EXPECT_EQ(got.find("\n"), got.find("\r\n") + 1) << "the header follows the file's line ends";
    }
  }
}

// The program's environment written by hand as a table of its own, under
// [build.env] or as dotted keys. A changed variable, one added and one
// removed change those lines where they are: the rest of the file (its
// comments, an unknown key, a variable that is no text) stays as the user
// wrote it, where the whole file used to be written anew without them.
TEST_F(SettingsFileEdits, AnEnvironmentTableOfItsOwnIsEditedWhereItStands) {
  struct Case {
    const char* what;
    std::string file;
    std::string expected;
  };
  const std::string top = "# mine\n[editor]\ntab_size = 3   # narrow\nmy_own_key = 'kept'\n\n";
  const Case cases[] = {
      {"a header of its own", top + "[build.env]\nAPP = 'one'   # the mode\nOLD = 'x'\nCOUNT = 2\n",
       "[build.env]\nAPP = 'two'   # the mode\nCOUNT = 2\nNEW = 'y'\n"},
      {"dotted keys", top + "[build]\nenv.APP = 'one'   # the mode\nenv.OLD = 'x'\n",
       "[build]\nenv.APP = 'two'   # the mode\nenv.NEW = 'y'\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Write(c.file);
    ASSERT_EQ(ReadBack().env, (std::vector<StringPair>{{u"APP", u"one"}, {u"OLD", u"x"}}));
    ASSERT_TRUE(EditSettingsFile(path_, [](Settings& s) {
                  s.env = {{u"APP", u"two"}, {u"NEW", u"y"}};
                }).WasWritten());
    const std::string got = Read();
    for (const std::string& kept : {std::string("# mine\n[editor]\ntab_size = 3   # narrow\nmy_own_key = 'kept'\n"),
                                    c.expected})
      EXPECT_NE(got.find(kept), std::string::npos) << kept << "\n" << got;
    EXPECT_EQ(ReadBack().env, (std::vector<StringPair>{{u"APP", u"two"}, {u"NEW", u"y"}}));
    EXPECT_EQ(ReadBack().tab_size, 3);
  }
}

// The build in force written by hand in a way the reader only half takes:
// a name in other letters (no profile is chosen, so the first is in force),
// two profiles flagged (the first flagged is in force). Another value
// changed in place leaves the user's lines and the build in force as they were.
TEST_F(SettingsFileEdits, HandWrittenBuildChoicesSurviveAChangeOfAnotherValue) {
  struct Case {
    const char* what;
    std::string builds;
    const char16_t* inForce;
  };
  const std::string profiles = "[[builds]]\nname = 'Debug'\noptions = '-g'\n\n[[builds]]\nname = 'Release'\noptions = '-O2'\n";
  const Case cases[] = {
      {"the default in other letters", "[build]\ndefault = 'release'\n\n" + profiles, u"Debug"},
      {"two profiles flagged",
       "[[builds]]\nname = 'Debug'\noptions = '-g'\n\n[[builds]]\nname = 'Fast'\noptions = '-O3'\ndefault = true\n\n"
       "[[builds]]\nname = 'Small'\noptions = '-Os'\ndefault = true\n",
       u"Fast"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Write(std::string(kHandFile) + "\n" + c.builds);
    ASSERT_EQ(ActiveBuildName(ReadBack()), c.inForce);
    ASSERT_TRUE(EditSettingsFile(path_, [](Settings& s) { s.explorer = false; }).WasWritten());
    const std::string got = Read();
    for (const char* kept : {"# my settings\n", "tab_size   =   8   # I like wide tabs\n", "my_own_key = 'kept'\n",
                             "# the theme I use\n"})
      EXPECT_NE(got.find(kept), std::string::npos) << kept << "\n" << got;
    // The user's build lines stay; the keys a table lacked may join it.
    for (const std::string& part : {c.builds.substr(0, c.builds.find("\n\n") + 1),
                                    c.builds.substr(c.builds.find("[[builds]]"))})
      EXPECT_NE(got.find(part), std::string::npos) << part << "\n" << got;
    EXPECT_FALSE(ReadBack().explorer);
    EXPECT_EQ(ActiveBuildName(ReadBack()), c.inForce);
  }
}

// A settings or key bindings file the user made read-only is theirs to
// keep as it is: completing it at start, a changed setting and a changed
// shortcut all leave it untouched and say why, as saving it from its tab
// does. A file of the same user that may be written is still edited.
TEST_F(SettingsFileEdits, AFileMadeReadOnlyIsNeverReplaced) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to become another user";
  constexpr uid_t kUser = 65534;
  ASSERT_EQ(chmod(dir_.c_str(), 0777), 0);
  const std::string keys = JoinPath(dir_, "keybindings.toml"), own = JoinPath(dir_, "own.toml");
  const std::string settingsText = "[editor]\ntab_size = 8\n", keysText = "format = 1\n[bindings]\nUndo = 'Ctrl+J'\n";
  Write(settingsText);
  ASSERT_TRUE(WriteAtomic(keys, keysText));
  ASSERT_TRUE(WriteAtomic(own, settingsText));
  for (const std::string& p : {path_, keys, own}) ASSERT_EQ(chown(p.c_str(), kUser, kUser), 0);
  for (const std::string& p : {path_, keys}) ASSERT_EQ(chmod(p.c_str(), 0444), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (setgid(kUser) != 0 || setuid(kUser) != 0) _exit(100);
    int outcome = 0;
    if (CompleteSettingsText(path_).outcome == ConfigFileEdit::Failed) outcome |= 1;
    const ConfigFileEdit edit = EditSettingsFile(path_, [](Settings& s) { s.tab_size = 3; });
    if (edit.outcome == ConfigFileEdit::Failed && !edit.message.empty()) outcome |= 2;
    KeyBindings bindings;
    InitKeyBindings(bindings);
    if (CompleteKeyBindingsText(keys).outcome == ConfigFileEdit::Failed) outcome |= 4;
    if (SaveKeyBindingsInPlace(keys, bindings).outcome == ConfigFileEdit::Failed) outcome |= 8;
    if (EditSettingsFile(own, [](Settings& s) { s.tab_size = 3; }).outcome == ConfigFileEdit::Written) outcome |= 16;
    _exit(outcome);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 31)
      << "1 completing refused, 2 an edit refused and said why, 4 keys completing refused, 8 keys edit refused, "
         "16 a writable file edited";
  EXPECT_EQ(Read(), settingsText);
  EXPECT_EQ(ReadFileBytes(keys).Value(), keysText);
  EXPECT_EQ(QueryFile(path_).mode & 0777, 0444u);
  EXPECT_EQ(ReadBack().tab_size, 8);
  auto edited = ParseToml(ReadFileBytes(own).Value());
  ASSERT_TRUE(edited);
  EXPECT_EQ(SettingsFromToml(edited.Value()).tab_size, 3);
}

// session.toml is the user's as well: one they made read-only (to start
// with the same files every time) is not replaced by the session of the
// window that closes; the save fails and says so. One that may be written
// still takes the session.
TEST_F(SettingsFileEdits, ASessionFileMadeReadOnlyIsKept) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to become another user";
  constexpr uid_t kUser = 65534;
  ASSERT_EQ(chmod(dir_.c_str(), 0777), 0);
  const std::string kept = JoinPath(dir_, "session.toml"), own = JoinPath(dir_, "own.session.toml");
  const std::string keptText = "active = 'chosen.vexa'\n";
  ASSERT_TRUE(WriteAtomic(kept, keptText));
  ASSERT_TRUE(WriteAtomic(own, keptText));
  for (const std::string& p : {kept, own}) ASSERT_EQ(chown(p.c_str(), kUser, kUser), 0);
  ASSERT_EQ(chmod(kept.c_str(), 0444), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (setgid(kUser) != 0 || setuid(kUser) != 0) _exit(100);
    Session s;
    s.active = u"other.vexa";
    int outcome = 0;
    auto saved = SaveSession(kept, s);
    if (!saved && saved.Failure().rfind(u"session.toml: ", 0) == 0) outcome |= 1;
    if (SaveSession(own, s)) outcome |= 2;
    _exit(outcome);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3) << "1 the read-only file refused and said why, 2 a writable file saved";
  EXPECT_EQ(ReadFileBytes(kept).Value(), keptText);
  EXPECT_EQ(QueryFile(kept).mode & 0777, 0444u);
  auto other = LoadSession(own);
  ASSERT_TRUE(other);
  EXPECT_EQ(other.Value().active, u"other.vexa");
}

}  // namespace state_settings_file_test
}  // namespace vx
