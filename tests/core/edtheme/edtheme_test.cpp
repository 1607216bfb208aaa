/*
 * Feeds theme text, colour strings and theme names to the parser, and compares what comes back
 * with DefaultEditorTheme, the baseline that keys left out or refused fall back to. Inline texts
 * go through Parse or straight to ParseEditorTheme; the later tests look for theme files in
 * folders and read those under VX_SOURCE_DIR, skipping that part when the tree doesn't hold them.
 * A bad key costs a message and nothing more, while a bad format or layout fails the whole file.
 */
#include <gtest/gtest.h>


#include "base/text.h"
#include "tests/support/contrast.h"
#include "core/datafiles/datafiles.h"
#include "core/edtheme/edtheme.h"
#include "platform/fs.h"

namespace vx {
namespace edtheme_test {

// A failed parse is recorded without ending the test, and an empty theme comes back, so the checks
// that follow may fail as well; the first failure holds the parser's reason.
EditorTheme Parse(const char16_t* text, bool dark = true) {
  auto r = ParseEditorTheme(text, u"T", dark);
  EXPECT_TRUE(r.Ok()) << (r.Ok() ? "" : U8(r.Failure()));
  return r.Ok() ? r.Value() : EditorTheme();
}

// Compares six members; a test that cares about another one, such as selection or brace, has to
// check it itself.
bool SameColours(const EditorTheme& a, const EditorTheme& b) {
  return a.bg == b.bg && a.fg == b.fg && a.exec_line_bg == b.exec_line_bg && a.comment == b.comment &&
         a.identifier == b.identifier && a.keyword == b.keyword;
}

TEST(EditorThemes, EmptyOrMissingVariantGivesTheDefaults) {
  // One text has an empty [dark] table, the other no variant table at all.
  for (const char16_t* text : {u"format = 1\nname = 'x'\n[dark]\n", u"format = 1\n"}) {
    EditorTheme t = Parse(text);
    EXPECT_TRUE(t.Messages.empty());
    EXPECT_TRUE(SameColours(t, DefaultEditorTheme(true)));
    // The name is the caller's u"T", not the 'x' written in the file.
    EXPECT_EQ(t.Name, u"T");
  }
  EditorTheme light = DefaultEditorTheme(false);
  EXPECT_EQ(light.bg, 0xffffff);
  EXPECT_EQ(light.comment, (SyntaxStyle{0x008000, -1, false, true}));
  EXPECT_EQ(DefaultEditorTheme(true).exec_line_bg, 0x4b4b18);
}

TEST(EditorThemes, BadValuesKeepDefaultsWithAMessage) {
  // The misspelt key under [light.editor] gives no message below, since the dark variant is the
  // one being read.
  EditorTheme t = Parse(
      u"format = 1\n[dark.editor]\nbg = '#12345'\ncaret = 7\nfg = '#ABCDEF'\nsel = '#000000'\n"
      u"[dark.syntax]\ncomment = { italic = true }\nkeyword = { fg = '#010203', bold = 1, shape = 2 }\n"
      u"number = 5\nstring = '#zzzzzz'\nnumbers = '#000000'\n"
      u"[light.editor]\nmisspelt = '#000000'\n");
  EXPECT_EQ(t.bg, DefaultEditorTheme(true).bg);
  EXPECT_EQ(t.fg, 0xABCDEF);
  // A table that sets italic alone keeps the default foreground.
  EXPECT_EQ(t.comment, (SyntaxStyle{0x6a9955, -1, false, true}));
  // bold = 1 is no boolean: it leaves bold off, and like the unknown shape it adds no message.
  EXPECT_EQ(t.keyword, (SyntaxStyle{0x010203, -1, false, false}));
  // The whole list is compared, so order counts too: within each section the bad values come
  // before the unknown keys.
  EXPECT_EQ(t.Messages, (std::vector<std::u16string>{
                            u"dark.editor.bg: not a \"#rrggbb\" colour; ignored",
                            u"dark.editor.caret: not a \"#rrggbb\" colour; ignored",
                            u"dark.editor.sel: unknown key; ignored",
                            u"syntax.number: a colour or { fg, bg, bold, italic }; ignored",
                            u"syntax.string: not a \"#rrggbb\" colour; ignored",
                            u"dark.syntax.numbers: unknown key; ignored",
                        }));
}

TEST(EditorThemes, OldOrUnversionedFilesAreRefused) {
  // The last text has the right format number but a top-level [editor] table, which belongs under
  // dark or light.
  for (const char16_t* text : {u"format = 2\n", u"name = 'x'\n", u"format = '1'\n", u"format = 1\n[editor]\n"}) {
    auto r = ParseEditorTheme(text, u"x", true);
    ASSERT_TRUE(r.IsFailed());
    EXPECT_EQ(r.Failure(), u"not a .vxtheme theme (format = 1)");
  }
  EXPECT_TRUE(ParseEditorTheme(u"format = = 1", u"x", true).IsFailed());
}

TEST(EditorThemes, HexColoursAndNames) {
  EXPECT_EQ(ParseHexColour(u"#abcdef"), 0xABCDEF);
  EXPECT_EQ(ParseHexColour(u"#ABCDEF"), 0xABCDEF);
  // -1 lies outside 0 to 0xFFFFFF, so it can't be mistaken for a colour.
  EXPECT_EQ(ParseHexColour(u"abcdef"), -1);
  EXPECT_EQ(ParseHexColour(u"#abcdef0"), -1);
  std::u16string variant = u"system";
  // "Dark" names a variant of the Default theme, so the call also overwrites "system"; "Ocean"
  // then leaves the variant as it stands.
  EXPECT_EQ(ResolveThemeName(u"Dark", variant), u"Default");
  EXPECT_EQ(variant, u"dark");
  EXPECT_EQ(ResolveThemeName(u"Ocean", variant), u"Ocean");
  EXPECT_EQ(variant, u"dark");
}

TEST(EditorThemes, FoundInFoldersThenBuiltIn) {
  static constexpr char kTheme[] = "format = 1\n";
  // The size leaves out the literal's closing NUL, which is not part of the file.
  RegisterDataFile("themes/TestBuiltIn.vxtheme", kTheme, sizeof kTheme - 1);
  EXPECT_EQ(FindThemeFile(u"TestBuiltIn", "", ""), "bundled:themes/TestBuiltIn.vxtheme");
  EXPECT_EQ(FindThemeFile(u"NoSuchTheme", "/nonexistent", ""), "");
  const std::string src = std::string(VX_SOURCE_DIR) + "/core/datafiles/data";
  if (!IsDirectory(src + "/themes")) GTEST_SKIP() << "no theme files in the tree";
  EXPECT_EQ(FindThemeFile(u"Default", "", src), src + "/themes/Default.vxtheme");
}

// The theme files the program carries agree with the built-in defaults.
TEST(EditorThemes, CarriedThemesReadCleanly) {
  const std::string dir = std::string(VX_SOURCE_DIR) + "/core/datafiles/data/themes/";
  if (!IsRegularFile(dir + "Default.vxtheme")) GTEST_SKIP() << "no theme files in the tree";
  for (bool dark : {true, false}) {
    for (const char* name : {"Default", "Classic"}) {
      // The guard above looks for Default.vxtheme alone; Classic must lie beside it, as Value() is
      // taken unchecked.
      auto t = ParseEditorTheme(U16(ReadFileBytes(dir + name + ".vxtheme").Value()), U16(name), dark);
      ASSERT_TRUE(t.Ok()) << name;
      EXPECT_TRUE(t.Value().Messages.empty()) << name;
      EXPECT_TRUE(SameColours(t.Value(), DefaultEditorTheme(dark))) << name;
    }
  }
  auto hc = ParseEditorTheme(U16(ReadFileBytes(dir + "HighContrast.vxtheme").Value()), u"High Contrast", true);
  ASSERT_TRUE(hc.Ok());
  EXPECT_EQ(hc.Value().bg, 0x000000);
  EXPECT_EQ(hc.Value().brace, 0x4a4a00);
  EXPECT_EQ(hc.Value().keyword.fg, 0x1aebff);
}

using sdltest::Contrast;

// The selection (which also marks the current find match) must be seen
// against the background: at least 3:1 in every carried dark theme.
TEST(EditorThemes, TheDarkSelectionStandsOutFromTheBackground) {
  // Stands before the skip, so the built-in colours are checked even without theme files.
  EXPECT_GE(Contrast(DefaultEditorTheme(true).selection, DefaultEditorTheme(true).bg), 3.0);
  const std::string dir = std::string(VX_SOURCE_DIR) + "/core/datafiles/data/themes/";
  if (!IsRegularFile(dir + "Default.vxtheme")) GTEST_SKIP() << "no theme files in the tree";
  for (const char* name : {"Default", "Classic", "HighContrast"}) {
    auto t = ParseEditorTheme(U16(ReadFileBytes(dir + name + ".vxtheme").Value()), U16(name), true);
    ASSERT_TRUE(t.Ok()) << name;
    EXPECT_GE(Contrast(t.Value().selection, t.Value().bg), 3.0) << name;
  }
}

}  // namespace edtheme_test
}  // namespace vx
