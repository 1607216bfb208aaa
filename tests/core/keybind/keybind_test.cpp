/*
 * Checks the key binding store along its whole path: the built-in defaults written as file text,
 * file text read back into bindings, shortcut text brought to its stored form, and bindings turned
 * into a key map. The fixture fills one KeyBindings with defaults and points XDG_CONFIG_HOME at a
 * temporary folder, so the file saved at the default place lands there. The constant below is the
 * expected output for the file on disk and for the text writer alike, so a new command, a moved
 * one or another default chord has to be entered there too. Expected paths and the Ctrl in
 * displayed shortcuts are those of Linux.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "base/text.h"
#include "core/keybind/keybind.h"
#include "platform/fs.h"
#include "platform/os.h"
#include "platform/platform.h"
#include "vxControls/vxKeys/vxKeys.h"

namespace vx {
namespace keybind_test {

// keybindings.toml with the default bindings, byte for byte.
constexpr const char* kDefaultFile =
    "# vxEdit keyboard shortcuts: every command at its chord. Change one to rebind it; Command = ''\n"
    "# removes it. Primary is Ctrl (Cmd on macOS). Saving this file in vxEdit applies it at once.\n"
    "# Saved in:  Windows  %APPDATA%\\vxEdit\\keybindings.toml\n"
    "#            Linux    $XDG_CONFIG_HOME/vxEdit/keybindings.toml  (default ~/.config/vxEdit/keybindings.toml)\n"
    "#            macOS    ~/Library/Application Support/vxEdit/keybindings.toml\n"
    "\n"
    "format = 1\n"
    "\n"
    "[bindings]\n"
    R"(
# ---- File
FileNew = 'Primary+N'
FileOpen = 'Primary+O'
FileRecent = 'Primary+Shift+O'
FileClose = 'Primary+W'
FileCloseAll = 'Primary+Shift+W'
FileSave = 'Primary+S'
FileSaveAs = 'Primary+Alt+S'
FileSaveAll = 'Primary+Shift+S'
ProjectSaveAs = 'Primary+Alt+N'
FileRename = ''
FileDuplicate = ''
Settings = 'Primary+Comma'
SettingsFile = ''
KeyboardShortcuts = 'Primary+K'
ThemeFile = 'Primary+Shift+T'
AppExit = 'Alt+F4'

# ---- Edit
Undo = 'Primary+Z'
Redo = 'Primary+Shift+Z'
Cut = 'Primary+X'
Copy = 'Primary+C'
Paste = 'Primary+V'
SelectAll = 'Primary+A'
SelectLine = 'Primary+L'
DeleteLine = 'Primary+Y'
DuplicateLine = 'Primary+D'
MoveLineUp = 'Primary+Shift+Up'
MoveLineDown = 'Primary+Shift+Down'
NewLineBelowCurrent = 'Primary+Enter'
CommentBlock = 'Primary+/'
UncommentBlock = 'Primary+Shift+/'
IndentBlock = 'Tab'
UnindentBlock = 'Shift+Tab'
ToUpperCase = 'Primary+Shift+U'
ToLowerCase = 'Primary+Shift+L'
ToMixedCase = 'Primary+Shift+X'
CompleteWord = 'Primary+Spacebar'

# ---- Search
SearchSymbol = 'Primary+P'
Find = 'Primary+F'
Replace = 'Primary+H'
FindNext = 'F3'
FindPrev = 'Shift+F3'
ReplaceOne = 'Primary+R'
FindInProject = 'Primary+Shift+F'
GoToLine = 'Primary+G'
GoToDefinition = 'F12'
GoBack = 'Alt+Left'
GoForward = 'Alt+Right'
GoToNextFunction = 'Primary+PgDn'
GoToPrevFunction = 'Primary+PgUp'
BookmarkToggle = 'Primary+F2'
BookmarkNext = 'F2'
BookmarkPrev = 'Shift+F2'
BookmarkClearAll = 'Primary+Shift+F2'
BookmarksList = 'Shift+F4'

# ---- View
ShowMenu = 'Primary+Shift+M'
ShowExplorer = 'Primary+B'
OutputPane = 'Primary+F9'
OutputFloat = ''
FunctionList = 'Primary+Shift+P'
BufferList = 'Primary+E'
BufferNext = 'Primary+Tab'
BufferPrev = 'Primary+Shift+Tab'
SplitLeftRight = 'Primary+\'
SplitTopBottom = 'Primary+Shift+\'
CycleFocus = 'Primary+Tilde'
ZoomIn = 'Primary+Plus'
ZoomOut = 'Primary+Minus'
ZoomReset = 'Primary+0'
FormToggleView = 'Shift+F7'
FoldToggle = 'F8'
FoldBelow = 'Primary+F8'
FoldAll = 'Shift+F8'
UnfoldAll = 'Primary+Shift+F8'

# ---- Design
FormNewForm = ''
FormNewReport = ''
FormTheme = ''
FormResources = ''
FormLanguages = ''
FormPreviewVariant = ''
FormTest = 'Alt+F5'
FormAlignLefts = ''
FormAlignCenters = ''
FormAlignRights = ''
FormAlignTops = ''
FormAlignMiddles = ''
FormAlignBottoms = ''
FormSameWidth = ''
FormSameHeight = ''
FormSameSize = ''
FormHSpaceEqual = ''
FormHSpaceIncrease = ''
FormHSpaceDecrease = ''
FormHSpaceRemove = ''
FormVSpaceEqual = ''
FormVSpaceIncrease = ''
FormVSpaceDecrease = ''
FormVSpaceRemove = ''
FormCenterHorz = ''
FormCenterVert = ''
FormBringToFront = ''
FormSendToBack = ''
FormLockControls = ''
FormTabOrder = ''
FormSnapToGrid = ''
FormFloatToolbox = ''
FormFloatProperties = ''

# ---- Build
BuildExecute = 'F5'
Compile = 'Primary+F5'
RebuildAll = 'Primary+Alt+F5'
RunExe = 'Shift+F5'
RunArguments = 'Primary+Shift+F5'
BuildConfig = 'F7'
ProjectFile = ''
NextDiagnostic = 'Alt+PgDn'
PrevDiagnostic = 'Alt+PgUp'

# ---- Debug
StartDebugging = 'F6'
DebugBreak = 'Primary+F6'
StopDebugging = 'Shift+F6'
StepInto = 'F11'
StepOver = 'F10'
StepOut = 'Shift+F11'
RunToCursor = 'Primary+F10'
ToggleBreakpoint = 'F9'
DeleteAllBreakpoints = 'Primary+Shift+F9'

# ---- Help
HelpKeyword = 'F1'
HelpWebsite = ''
HelpWiki = ''
HelpAbout = ''
)";

// gtest builds a new fixture object for each test, so changes to kb_ do not carry over. The
// environment variable belongs to the whole process and has to be put back by hand.
class Bindings : public ::testing::Test {
 protected:
  void SetUp() override {
    InitKeyBindings(kb_);
    // mkdtemp writes the chosen name over the six X's, so the template has to be a writable array
    // and not a pointer to a literal.
    char tmpl[] = "/tmp/vxkeys.XXXXXX";
    dir_ = mkdtemp(tmpl);
    // Whether the variable existed is kept apart from its value, because an empty string alone
    // could not tell a variable set to nothing from an absent one.
    hadXdg_ = std::getenv("XDG_CONFIG_HOME") != nullptr;
    xdg_ = GetEnvVar("XDG_CONFIG_HOME");
    // Set after the old value was read and before a test asks for the config folder; the other way
    // round, TearDown would restore the temporary path.
    SetEnv("XDG_CONFIG_HOME", dir_);
  }
  void TearDown() override {
    // The last argument is true when the variable was absent before SetUp.
    SetEnv("XDG_CONFIG_HOME", xdg_, !hadXdg_);
    (void)std::system(("rm -rf '" + dir_ + "'").c_str());
  }
  // Gives the warnings of a read that should succeed. A failed read is recorded as a test failure
  // and yields an empty list, so a test expecting no warnings cannot pass by it.
  std::vector<std::u16string> Read(const char16_t* text) {
    auto r = ReadKeyBindingsText(kb_, text);
    EXPECT_TRUE(r.Ok()) << (r.Ok() ? "" : U8(r.Failure()));
    return r.Ok() ? r.Value() : std::vector<std::u16string>();
  }
  // For names known to be in the catalogue: the lookup result is unwrapped without a check.
  int64_t Id(const char16_t* name) { return CommandByName(kb_.catalogue, name).Value(); }
  KeyBindings kb_;
  std::string dir_, xdg_;
  bool hadXdg_ = false;
};

TEST_F(Bindings, DefaultFileIsByteExactAndStable) {
  const std::string path = AppConfigDir().Value() + "/keybindings.toml";
  auto saved = SaveKeyBindings(kb_, path);
  ASSERT_TRUE(saved.Ok());
  EXPECT_EQ(ReadFileBytes(path).Value(), kDefaultFile);
  EXPECT_EQ(RefreshKeyBindingsFile(path).Value(), false);  // loads cleanly and already matches
  // The false above is just the function's word that it wrote nothing; the bytes confirm it.
  EXPECT_EQ(ReadFileBytes(path).Value(), kDefaultFile);
  auto warnings = LoadKeyBindings(kb_, path);
  ASSERT_TRUE(warnings.Ok());
  EXPECT_TRUE(warnings.Value().empty());
  // The writer yields the same text without a file in between, in UTF-16, hence the conversion.
  EXPECT_EQ(WriteKeyBindingsText(kb_), U16(kDefaultFile));
}

// Refresh answers true when it wrote the file, be it absent or different from what its own
// bindings would produce. A file that cannot be read as bindings gives false and stays as it is,
// so the user's text is not replaced by defaults.
TEST_F(Bindings, RefreshRewritesAnOutdatedFileButNotABrokenOne) {
  const std::string path = dir_ + "/vxEdit/keybindings.toml";
  EXPECT_EQ(RefreshKeyBindingsFile(path).Value(), true);  // missing: written
  // To TOML these are two distinct keys, but command names match without regard to case, so both
  // mean FileNew. The first holds no valid shortcut, since Ctrl is not an accepted modifier; the
  // second gives Alt+J, and the rewrite spells name and chord in their standard form.
  ASSERT_TRUE(WriteAtomic(path, "format = 1\n[bindings]\nFileNew = 'ctrl+q'\nfilenew = 'alt+j'\n").Ok());
  EXPECT_EQ(RefreshKeyBindingsFile(path).Value(), true);
  const std::string text = ReadFileBytes(path).Value();
  EXPECT_NE(text.find("\nFileNew = 'Alt+J'\n"), std::string::npos);
  // Commands the file did not mention are added, even those whose default is no shortcut.
  EXPECT_NE(text.find("\nHelpAbout = ''\n"), std::string::npos);
  ASSERT_TRUE(WriteAtomic(path, "format = 2\n").Ok());
  EXPECT_EQ(RefreshKeyBindingsFile(path).Value(), false);
  EXPECT_EQ(ReadFileBytes(path).Value(), "format = 2\n");
}

TEST_F(Bindings, ShortcutTextParsesIntoStoredForm) {
  // Modifiers come out as Primary, Alt, Shift in whatever order they were typed, and a repeated
  // one counts once: shift+alt+primary+pgup becomes Primary+Alt+Shift+PgUp. In "Primary++" the
  // first plus separates and the second is the key. Characters such as ` and ? are other names for
  // the keys Tilde and /.
  struct {
    const char16_t* in;
    const char16_t* out;
  } ok[] = {
      {u"Primary+N", u"Primary+N"},      {u"primary+n", u"Primary+N"},
      {u"shift+alt+primary+pgup", u"Primary+Alt+Shift+PgUp"},
      {u"Primary++", u"Primary+Plus"},   {u"+", u"Plus"},
      {u"Primary+Numpad+", u"Primary+Numpad+"}, {u"Alt+`", u"Alt+Tilde"},
      {u"Primary+Shift+?", u"Primary+Shift+/"}, {u"shift+shift+del", u"Shift+DEL"},
  };
  for (const auto& c : ok) EXPECT_EQ(NormaliseShortcut(kb_.keyNames, c.in).Value(), c.out) << U8(c.in);
  // A failure quotes the offending part and then the whole input. Blanks are not trimmed, so
  // "Primary + N" fails on a modifier with a blank at its end. Empty text is refused here, while
  // SetUserShortcut accepts it.
  struct {
    const char16_t* in;
    const char16_t* failure;
  } bad[] = {
      {u"", u"no key"},
      {u"Primary+", u"unknown key \"Primary+\" in \"Primary+\""},
      {u"Primary+Foo", u"unknown key \"Foo\" in \"Primary+Foo\""},
      {u"Ctrl+N", u"unknown modifier \"Ctrl\" in \"Ctrl+N\""},
      {u"+N", u"an empty part in \"+N\""},
      {u"Primary + N", u"unknown modifier \"Primary \" in \"Primary + N\""},
  };
  for (const auto& c : bad) EXPECT_EQ(NormaliseShortcut(kb_.keyNames, c.in).Failure(), c.failure) << U8(c.in);
  // The two ends pin the order of the list.
  EXPECT_EQ(KeyNameList(kb_.keyNames).front(), u"Backspace");
  EXPECT_EQ(KeyNameList(kb_.keyNames).back(), u"]");
  // Other names resolve to the name used in stored text, here pipe to the backslash key.
  EXPECT_EQ(LookupKeyName(kb_.keyNames, u"pipe").Value(), u"\\");
  EXPECT_FALSE(LookupKeyName(kb_.keyNames, u"").HasValue());
  EXPECT_EQ(DisplayShortcutText(kb_.keyNames, u"Primary+Alt+F5"), u"Ctrl+Alt+F5");
}

TEST_F(Bindings, UserShortcutsRemovalAndConflicts) {
  const int64_t fileNew = Id(u"FileNew"), fileOpen = Id(u"FileOpen");
  // The id passed in is the command being edited, and its own shortcut is no conflict. The same
  // chord asked for FileOpen reports FileNew.
  EXPECT_FALSE(FindConflict(kb_, u"Primary+N", fileNew).HasValue());
  EXPECT_EQ(FindConflict(kb_, u"primary+n", fileOpen).Value(), fileNew);
  // Text that does not parse conflicts with nothing, even though Primary+N is displayed as Ctrl+N
  // here.
  EXPECT_FALSE(FindConflict(kb_, u"Ctrl+N", 0).HasValue());
  SetRemoved(kb_, fileNew, true);
  EXPECT_EQ(ShortcutOf(kb_, fileNew), u"");
  EXPECT_EQ(SetUserShortcut(kb_, fileNew, u"alt+j").Value(), u"Alt+J");
  EXPECT_EQ(ShortcutOf(kb_, fileNew), u"Alt+J");
  // The flag stays set beside the new shortcut. A user shortcut takes precedence over it, so
  // removed alone does not tell whether a command has a chord; ask ShortcutOf.
  EXPECT_TRUE(kb_.bindings[0].removed);
  EXPECT_EQ(SetUserShortcut(kb_, fileNew, u"").Value(), u"");
  EXPECT_TRUE(kb_.bindings[0].removed);
  EXPECT_TRUE(SetUserShortcut(kb_, fileNew, u"Primary+Foo").IsFailed());
  // Reset undoes the removal as well as the user's shortcut, otherwise the next line would read
  // empty.
  ResetBinding(kb_, fileNew);
  EXPECT_EQ(ShortcutOf(kb_, fileNew), u"Primary+N");
  EXPECT_EQ(SetUserShortcut(kb_, 999, u"F1").Failure(), u"FileNew has no shortcut");
  // An unknown id reads as empty, the same answer as for a command without a shortcut.
  EXPECT_EQ(ShortcutOf(kb_, 999), u"");
  EXPECT_EQ(BindingCount(kb_), 128u);
}

TEST_F(Bindings, ReadingTheFileWarnsAndKeepsDefaults) {
  const int64_t fileNew = Id(u"FileNew");
  auto w = Read(u"format = 1\nextra = 2\n[bindings]\nFileNew = ''\nfilenew = 'Primary+Alt+J'\nFormNewProject = 'x'\n"
                u"FileNewer = 'F1'\nFileOpen = 3\nFileSave = 'Primary+Foo'\nFind = 'f3'\n");
  EXPECT_EQ(w, (std::vector<std::u16string>{
                   u"2: unknown key \"extra\" ignored",
                   u"7: FileNewer: no such command; ignored",
                   u"8: FileOpen: the value is not a string; ignored",
                   u"9: FileSave: unknown key \"Foo\" in \"Primary+Foo\"; ignored",
               }));
  EXPECT_EQ(ShortcutOf(kb_, fileNew), u"Primary+Alt+J");
  EXPECT_FALSE(kb_.bindings[0].removed);
  // A refused value costs just its own entry; the command keeps its default.
  EXPECT_EQ(ShortcutOf(kb_, Id(u"FileOpen")), u"Primary+O");
  EXPECT_EQ(ShortcutOf(kb_, Id(u"Find")), u"F3");
  EXPECT_TRUE(Read(u"[bindings]\nFileNew = ''\n").empty());  // no format is accepted
  EXPECT_EQ(ShortcutOf(kb_, fileNew), u"");
  // FileNew is without a shortcut when the first of these is read. A refused text does not keep
  // that state but leaves the defaults, and the F1 of the second text is not applied. A quoted '1'
  // is a string and does not count as the number 1.
  for (const char16_t* text : {u"format = 2\n", u"format = '1'\n[bindings]\nFileNew = 'F1'\n"}) {
    auto r = ReadKeyBindingsText(kb_, text);
    ASSERT_TRUE(r.IsFailed());
    EXPECT_EQ(r.Failure(), u"format is not 1");
    EXPECT_EQ(ShortcutOf(kb_, fileNew), u"Primary+N");
  }
  // A value of the wrong type is a warning, whereas text that is not valid TOML, as further below,
  // fails the whole read.
  EXPECT_EQ(Read(u"bindings = 3\n"), (std::vector<std::u16string>{u"1: bindings is not a table; ignored"}));
  // The line is found past comments, blank lines and a table written with
  // blanks inside its brackets.
  EXPECT_EQ(Read(u"# mine\n\n[ bindings ]\n\tFileNewer = 'F1'\r\n"),
            (std::vector<std::u16string>{u"4: FileNewer: no such command; ignored"}));
  EXPECT_TRUE(ReadKeyBindingsText(kb_, u"[bindings\n").IsFailed());
  // Writing and reading back keeps every effective shortcut.
  SetUserShortcut(kb_, fileNew, u"F2").Value();
  SetRemoved(kb_, Id(u"FileOpen"), true);
  // Starts from the defaults, so the two sets can agree on the rebound FileNew and the removed
  // FileOpen just by what the written text carries.
  KeyBindings other;
  InitKeyBindings(other);
  ASSERT_TRUE(ReadKeyBindingsText(other, WriteKeyBindingsText(kb_)).Ok());
  // Effective shortcuts are compared, not the fields behind them, because the file holds one
  // string per command.
  for (size_t i = 0; i < BindingCount(kb_); ++i)
    EXPECT_EQ(EffectiveShortcut(BindingAt(other, i)), EffectiveShortcut(BindingAt(kb_, i)));
}

TEST_F(Bindings, LoadingFiles) {
  // An absent file is no error: a user who changed nothing may have none.
  EXPECT_TRUE(LoadKeyBindings(kb_, dir_ + "/missing.toml").Value().empty());
  // The byte E9 opens a three-byte sequence in UTF-8, and a quote cannot continue it.
  ASSERT_TRUE(WriteAtomic(dir_ + "/latin1.toml", "[bindings]\nFileNew = '\xE9'\n").Ok());
  EXPECT_EQ(LoadKeyBindings(kb_, dir_ + "/latin1.toml").Failure(), U16(dir_ + "/latin1.toml: not UTF-8"));
  // A plain file standing where a folder is needed makes the save fail whatever rights the test
  // runs with.
  ASSERT_TRUE(WriteAtomic(dir_ + "/file", "x").Ok());
  EXPECT_TRUE(SaveKeyBindings(kb_, dir_ + "/file/sub/keybindings.toml").IsFailed());
}

TEST_F(Bindings, KeyMapTakesEveryDefaultAndTheEarlierCommandWins) {
  VX_KEYMAP* map = vxKeys_MapCreate();
  FillKeyMap(kb_, map);
  int mapped = 0;
  for (const auto& b : kb_.bindings) {
    VX_CHORD chord;
    const std::u16string text = EffectiveShortcut(b);
    if (text.empty()) continue;
    ASSERT_TRUE(vxKeys_Parse(text, &chord)) << U8(text);
    // This also proves that no two defaults share a chord: the earlier command would hold it, and
    // the later one would read back a foreign id.
    EXPECT_EQ(vxKeys_MapGet(map, chord), b.commandId) << U8(text);
    ++mapped;
  }
  // 128 commands less the 40 whose default is empty.
  EXPECT_EQ(mapped, 88);
  // Two commands now claim one chord; FileNew stands first in the bindings and keeps it.
  SetUserShortcut(kb_, Id(u"FileOpen"), u"Primary+N").Value();
  FillKeyMap(kb_, map);
  VX_CHORD ctrlN;
  // vxKeys takes Ctrl+N and Primary+N for the same chord here, where NormaliseShortcut refuses
  // Ctrl.
  ASSERT_TRUE(vxKeys_Parse(u"Ctrl+N", &ctrlN));
  EXPECT_EQ(vxKeys_MapGet(map, ctrlN), Id(u"FileNew"));
  vxKeys_MapFree(map);
}

}  // namespace keybind_test
}  // namespace vx
