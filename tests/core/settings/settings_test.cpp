/*
 * Checks the settings file from both sides: the exact text written for given settings, and the
 * settings obtained from complete, partial, odd or broken text. Each fixture test works in its own
 * temporary folder, where Load writes a text to disk and reads it back through LoadSettings. Wrong
 * values are corrected without a message, whereas wrong syntax fails with a line number. A save
 * has three outcomes, written, unchanged and failed, and the tests keep them apart.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "base/text.h"
#include "core/settings/settings.h"
#include "platform/fs.h"
#include "platform/os.h"

namespace vx {
namespace settings_test {

// The file written for the default settings, byte for byte.
constexpr const char* kDefaultSettingsFile = R"(# vxEdit settings. Saving this file in vxEdit applies it at once.
# Saved in:  Windows  %APPDATA%\vxEdit\settings.toml
#            Linux    $XDG_CONFIG_HOME/vxEdit/settings.toml  (default ~/.config/vxEdit/settings.toml)
#            macOS    ~/Library/Application Support/vxEdit/settings.toml

version = 1

[editor]
font = ''                # '' = the bundled JetBrains Mono; else a .ttf path
font_size = 11
extra_line_spacing = 2   # pixels added above and below each line, 0 .. 20
tab_size = 4
use_tabs = false
line_numbers = true
whitespace = false
wrap = false
caret_line = true
indent_guides = true
fold_margin = false
auto_indent = true
auto_end = true          # Enter after 'sub f()' inserts 'end sub'
codetips = true          # completion and calltips
double_comment = true    # Comment Block inserts two comment marks (vexa style), false = one
margin_click = 'bookmark' # a click beside a line toggles: bookmark | breakpoint

[ui]
theme = 'Default'        # themes/<name>.vxtheme: this folder's, or one vxEdit carries
theme_mode = 'system'    # system | dark | light: which of the theme's variants
font_size = 10
language = 'en'          # en | es | fr | de | zh: lang/<code>.toml beside the program, or in this folder
show_menu = true         # the menu bar along the top
tab_strip = true         # a tab per open buffer above the editor
single_instance = true   # a second launch hands its files to the open window
explorer = true          # a side panel: the open buffers, or the project's files
explorer_side = 'left'   # left | right: which side it sits on
explorer_hide_generated = true # the designers' generated *.design.vexa files left out of it

[statusbar]
show_project = true      # the Project panel
show_settings = true     # the Settings panel
show_keys = true         # the Keys panel

[files]
new_eol = 'native'       # native | crlf | lf
new_encoding = 'utf8'    # utf8 | utf8bom | utf16 | ansi
save_before_build = true
trim_trailing = false

[compiler]
vexa = ''                # '' = vexa on PATH, else a toolchain beside vxEdit
run_in_terminal = true   # console programs run in a terminal that waits for a key

[build]
# a file built WITHOUT a project; with one, the project file says all of this
default = 'Debug'        # the build in force: a [[builds]] name below
includes = []            # -i
libs = []                # -l
libpaths = []            # -p
defines = {}             # -d NAME=value, e.g. { LOG_LEVEL = '2' }
subsystem = ''           # '' = vexa's default | console | gui (Windows)
command_line = ''        # the program's arguments (Run, Start Debugging)
working_dir = ''         # '' = the program's folder; relative = to the source file's
env = {}                 # added to the program's environment, e.g. { APP_MODE = 'test' }

[debug]
adapter = ''             # '' = lldb-dap from LLVM (PATH, then its usual places)

[[builds]]
name = 'Debug'
options = '-g -exx'

[[builds]]
name = 'Release'
options = '-O2'

[[builds]]
name = 'MinSizeRel'
options = '-Os'
)";

// Redirects XDG_CONFIG_HOME to a temporary folder, so that DefaultSettingsPath leads into it, and
// puts the earlier value back afterwards.
class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vxset.XXXXXX";
    dir_ = mkdtemp(tmpl);
    // Remembers whether the variable existed at all, which its text cannot show when it is empty.
    hadXdg_ = std::getenv("XDG_CONFIG_HOME") != nullptr;
    xdg_ = GetEnvVar("XDG_CONFIG_HOME");
    SetEnv("XDG_CONFIG_HOME", dir_);
  }
  void TearDown() override {
    SetEnv("XDG_CONFIG_HOME", xdg_, !hadXdg_);
    (void)std::system(("rm -rf '" + dir_ + "'").c_str());
  }
  // For text that must load: a failure is reported with the loader's message. Tests of broken
  // files call LoadSettings themselves.
  Settings Load(const std::string& text) {
    const std::string p = dir_ + "/in.toml";
    EXPECT_TRUE(WriteAtomic(p, text).Ok());
    auto l = LoadSettings(p);
    EXPECT_TRUE(l.ok) << U8(l.message);
    return l.settings;
  }
  std::string dir_, xdg_;
  bool hadXdg_ = false;
};

TEST_F(SettingsFile, DefaultFileIsWrittenOnceAndByteExact) {
  const std::string path = DefaultSettingsPath().Value();
  EXPECT_EQ(path, dir_ + "/vxEdit/settings.toml");
  auto first = SaveSettings(path, DefaultSettings());
  EXPECT_EQ(first.outcome, SettingsSave::Written);
  EXPECT_EQ(ReadFileBytes(path).Value(), kDefaultSettingsFile);
  int lines = 0;
  // Each comparison adds 0 or 1, so this counts line breaks; a line added to the default file
  // changes the number below.
  for (char c : std::string(kDefaultSettingsFile)) lines += c == '\n';
  EXPECT_EQ(lines, 78);
  struct stat before, after;
  ASSERT_EQ(stat(path.c_str(), &before), 0);
  auto second = SaveSettings(path, DefaultSettings());
  EXPECT_EQ(second.outcome, SettingsSave::Unchanged);
  EXPECT_FALSE(second.WasWritten());
  ASSERT_EQ(stat(path.c_str(), &after), 0);
  // Equal bytes would also follow from writing the same text again. The same inode shows that no
  // new file took the old one's place.
  EXPECT_EQ(before.st_ino, after.st_ino);
  EXPECT_EQ(ReadFileBytes(path).Value(), kDefaultSettingsFile);
  auto loaded = LoadSettings(path);
  ASSERT_TRUE(loaded.ok);
  EXPECT_EQ(loaded.settings, DefaultSettings());
}

TEST_F(SettingsFile, FailedWriteIsReportedNotMistakenForUnchanged) {
  ASSERT_TRUE(WriteAtomic(dir_ + "/file", "x").Ok());
  // The parent in this path is a regular file, so nothing can be created under it.
  auto r = SaveSettings(dir_ + "/file/settings.toml", DefaultSettings());
  EXPECT_EQ(r.outcome, SettingsSave::Failed);
  EXPECT_FALSE(r.failure.empty());
  // Root is not held back by permission bits, so the denied write can only be provoked as another
  // user. Mode 0500 allows listing and entering the folder but not creating a file in it.
  if (geteuid() != 0) {
    ASSERT_TRUE(CreateDirAll(dir_ + "/ro").Ok());
    ASSERT_EQ(chmod((dir_ + "/ro").c_str(), 0500), 0);
    auto ro = SaveSettings(dir_ + "/ro/settings.toml", DefaultSettings());
    EXPECT_EQ(ro.outcome, SettingsSave::Failed);
    EXPECT_EQ(ro.failure, u"settings.toml: access denied");
    // Gives write permission back, so that TearDown can remove the folder and whatever it holds.
    chmod((dir_ + "/ro").c_str(), 0700);
  }
}

TEST_F(SettingsFile, MissingFileGivesDefaultsAndBrokenFileFails) {
  auto missing = LoadSettings(dir_ + "/none.toml");
  EXPECT_TRUE(missing.ok);
  EXPECT_EQ(missing.settings.builds.size(), 3u);
  ASSERT_TRUE(WriteAtomic(dir_ + "/bad.toml", "[editor]\nfont_size = = 3\n").Ok());
  auto bad = LoadSettings(dir_ + "/bad.toml");
  EXPECT_FALSE(bad.ok);
  // Lines count from 1: the doubled equals sign is on the second.
  EXPECT_EQ(bad.line, 2);
  EXPECT_FALSE(bad.message.empty());
  // Unlike a missing file, a broken one brings no default builds, so ok has to be looked at before
  // the settings are used.
  EXPECT_TRUE(bad.settings.builds.empty());
}

TEST_F(SettingsFile, ReadingClampsAndNormalisesSilently) {
  // Numbers move to the nearest limit: 100 becomes 72, 0 becomes 1 and -3 becomes 0. The word is
  // matched after trimming and without regard to case.
  Settings s = Load("[editor]\nfont_size = 100\ntab_size = 0\nextra_line_spacing = -3\nmargin_click = ' Breakpoint '\n");
  EXPECT_EQ(s.font_size, 72);
  EXPECT_EQ(s.tab_size, 1);
  EXPECT_EQ(s.extra_line_spacing, 0);
  EXPECT_EQ(s.margin_click, 1);
  EXPECT_EQ(s.builds, DefaultBuilds());
  EXPECT_EQ(Load("[editor]\nfont_size = 3\n").font_size, 6);
  // A value of the wrong type is not converted: the text '12' and the float 12.0 both leave the
  // default 11.
  EXPECT_EQ(Load("[editor]\nfont_size = '12'\n").font_size, 11);
  EXPECT_EQ(Load("[editor]\nfont_size = 12.0\n").font_size, 11);
  EXPECT_EQ(Load("[editor]\nfont_size = 5000000000\n").font_size, 72);
  EXPECT_EQ(Load("[ui]\ntheme_mode = ' Dark '\n").theme_mode, u"dark");
  EXPECT_EQ(Load("[ui]\ntheme_mode = 'sepia'\n").theme_mode, u"system");
  EXPECT_EQ(Load("[ui]\nlanguage = '  '\n").language, u"en");
  EXPECT_EQ(Load("[ui]\nexplorer_side = 'RIGHT'\n").explorer_side, true);
  EXPECT_EQ(Load("[files]\nnew_eol = 'CRLF'\n").new_eol, 1);
  // No trimming for this key, unlike theme_mode above: the leading space keeps ' lf' from
  // matching, and the result is 0.
  EXPECT_EQ(Load("[files]\nnew_eol = ' lf'\n").new_eol, 0);
  EXPECT_EQ(Load("[files]\nnew_encoding = 'UTF16'\n").new_encoding, 3);
  EXPECT_EQ(Load("[files]\nnew_encoding = 'latin1'\n").new_encoding, 1);
  EXPECT_EQ(Load("[build]\nsubsystem = 'GUI'\n").subsystem, u"gui");
  EXPECT_EQ(Load("[build]\nsubsystem = 'windows'\n").subsystem, u"");
  // The list is also accepted under [compiler], but a key in [build] takes precedence even when
  // its value is unusable, as the next check shows with 3.
  EXPECT_EQ(Load("[compiler]\nincludes = ['a']\n").includes, (std::vector<std::u16string>{u"a"}));
  EXPECT_TRUE(Load("[compiler]\nincludes = ['a']\n[build]\nincludes = 3\n").includes.empty());
  // Pairs keep the order of the file, B before A, and N is left out because its value is not a
  // string.
  EXPECT_EQ(Load("[build]\ndefines = { B = '1', A = '2', N = 3 }\n").defines,
            (std::vector<StringPair>{{u"B", u"1"}, {u"A", u"2"}}));
}

TEST_F(SettingsFile, BuildProfiles) {
  // A build without a name, or with an empty one, is skipped; when none remains the defaults step
  // in.
  EXPECT_EQ(Load("[[builds]]\noptions = 'x'\n[[builds]]\nname = ''\n").builds, DefaultBuilds());
  // The [build] key outranks a flag on a profile: ' B ' is trimmed and takes the default from A.
  // The nameless profile between them is dropped, leaving two.
  auto s = Load("[[builds]]\nname = 'A'\ndefault = true\n[[builds]]\noptions = '-x'\n[[builds]]\nname = 'B'\n"
                "[build]\ndefault = ' B '\n");
  ASSERT_EQ(s.builds.size(), 2u);
  EXPECT_FALSE(s.builds[0].isDefault);
  EXPECT_TRUE(s.builds[1].isDefault);
  // No build is called C, so the flag on B decides.
  s = Load("[[builds]]\nname = 'A'\n[[builds]]\nname = 'B'\ndefault = true\n[build]\ndefault = 'C'\n");
  EXPECT_EQ(ActiveBuildName(s), u"B");

  Settings none = DefaultSettings();
  none.builds.clear();
  EXPECT_EQ(ActiveBuildName(none), u"");
  const std::u16string text = SettingsToText(none);
  EXPECT_NE(text.find(u"\ndefault = ''        "), std::u16string::npos);
  // The line break in the search text matters, because the comment beside the default key mentions
  // [[builds]] as well.
  EXPECT_EQ(text.find(u"\n[[builds]]"), std::u16string::npos);
  // An empty list does not survive a round trip: text without profiles reads as the default ones.
  EXPECT_EQ(Load(U8(text)).builds, DefaultBuilds());

  Settings unflagged = DefaultSettings();
  for (auto& b : unflagged.builds) b.isDefault = false;
  ASSERT_TRUE(SaveSettings(dir_ + "/u.toml", unflagged).WasWritten());
  auto back = LoadSettings(dir_ + "/u.toml").settings;
  // With no profile flagged, the first one becomes the default after loading.
  EXPECT_TRUE(back.builds[0].isDefault);
  EXPECT_FALSE(back.builds[1].isDefault);
}

TEST_F(SettingsFile, ValuesRoundTrip) {
  // Values that are awkward to quote: apostrophes, backslashes, and a variable name with a space,
  // which cannot be a bare TOML key.
  Settings s = DefaultSettings();
  s.font = u"/home/o'neil/fonts/a b.ttf";
  s.vexa = u"C:\\tools\\vexa.exe";
  s.env = {{u"APP MODE", u"it's"}, {u"X", u"1"}};
  s.includes = {u"inc", u"it's"};
  s.margin_click = 1;
  s.new_eol = 2;
  s.new_encoding = 3;
  s.explorer_side = true;
  const std::u16string text = SettingsToText(s);
  EXPECT_NE(text.find(u"font = \"/home/o'neil/fonts/a b.ttf\" # "), std::u16string::npos);
  EXPECT_EQ(Load(U8(text)), s);
}

TEST(SettingsLines, PadToTwentyFourUnitsBeforeTheComment) {
  // The key and value take 9 units here, so 15 spaces fill them up to 24 and one more stands
  // before the mark. The 30 units of the last case get only that one space, and a line without a
  // comment is not padded.
  EXPECT_EQ(KeyValueLine(u"font", u"''", u"c"), u"font = ''                # c\n");
  EXPECT_EQ(KeyValueLine(u"version", u"1", u""), u"version = 1\n");
  EXPECT_EQ(KeyValueLine(u"explorer_hide_generated", u"true", u"c"), u"explorer_hide_generated = true # c\n");
}

}  // namespace settings_test
}  // namespace vx
