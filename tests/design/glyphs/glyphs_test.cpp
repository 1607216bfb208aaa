// Glyph-font documents: the .vxglyphs text, font keys, adding and finding
// font files, numbering the used glyphs, and the appGlyphs module.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "base/text.h"
#include "design/formgen/source_hash.h"
#include "design/glyphs/glyphs.h"
#include "platform/fs.h"
#include "platform/path.h"

namespace vx {
namespace glyphs_test {

class GlyphFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    root_ = ::testing::TempDir() + "glyphs_" + std::to_string(random());
    ASSERT_TRUE(static_cast<bool>(CreateDirAll(root_)));
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  std::string Put(const std::string& relative, std::string_view bytes) {
    const std::string path = JoinPath(root_, relative);
    EXPECT_TRUE(static_cast<bool>(CreateDirAll(ParentDir(path))));
    EXPECT_TRUE(static_cast<bool>(WriteAtomic(path, bytes)));
    return path;
  }
  std::string root_;
};

TEST(GlyphsToml, TheStockFontsAreWrittenWithoutCodes) {
  GlyphFontsDoc doc;
  DefaultGlyphFonts(doc.fonts);
  EXPECT_EQ(WriteGlyphsToml(doc),
            u"format = 1\n"
            u"\n"
            u"[fonts]\n"
            u"Fluent = { bundled = \"FluentSystemIcons-Regular.ttf\" }\n"
            u"Material = { bundled = \"MaterialIcons-Regular.ttf\" }\n"
            u"Phosphor = { bundled = \"Phosphor.ttf\" }\n"
            u"Lucide = { bundled = \"lucide.ttf\" }\n"
            u"Tabler = { bundled = \"tabler-icons.ttf\" }\n");
}

TEST(GlyphsToml, ReadsWhatItWritesAndKeepsFaultyEntriesWithMessages) {
  const std::u16string text =
      u"format = 1\n\n[fonts]\nFluent = { bundled = \"FluentSystemIcons-Regular.ttf\" }\n"
      u"My = { file = \"fonts/a\\tb\\\"c.ttf\" }\n\n[codes]\n\"Fluent:E824\" = \"E000\"\n";
  GlyphFontsDoc doc;
  std::u16string failure;
  ASSERT_TRUE(ReadGlyphsToml(text, doc, failure)) << U8(failure);
  ASSERT_EQ(doc.fonts.size(), 2u);
  EXPECT_EQ(doc.fonts[1].file, u"fonts/a\tb\"c.ttf");
  EXPECT_EQ(WriteGlyphsToml(doc),
            u"format = 1\n\n[fonts]\nFluent = { bundled = \"FluentSystemIcons-Regular.ttf\" }\n"
            u"My = { file = \"fonts/a\\u0009b\\\"c.ttf\" }\n\n[codes]\n\"Fluent:E824\" = \"E000\"\n");
  EXPECT_TRUE(doc.messages.empty());

  GlyphFontsDoc faulty;
  ASSERT_TRUE(ReadGlyphsToml(u"format = 1\n[fonts]\n1st = { bundled = \"x.ttf\" }\nBoth = { bundled = \"x.ttf\", file = "
                             u"\"fonts/y.ttf\" }\n",
                             faulty, failure));
  EXPECT_EQ(faulty.fonts.size(), 2u);
  EXPECT_EQ(faulty.messages, (std::vector<std::u16string>{u"fonts.1st: a key is a letter, then letters and digits",
                                                          u"fonts.Both: bundled or file, one of them"}));

  GlyphFontsDoc empty;
  EXPECT_FALSE(ReadGlyphsToml(u"", empty, failure));
  EXPECT_EQ(failure, u"format 0 is not one this version reads (expected 1)");
}

// A key that is not a sound font key is still read (with a message), and a
// save after numbering writes the whole document: it must read again with
// the same fonts and codes.
TEST(GlyphsToml, KeysThatNeedQuotesAreWrittenQuoted) {
  GlyphFontsDoc doc;
  std::u16string failure;
  ASSERT_TRUE(ReadGlyphsToml(u"format = 1\n[fonts]\n\"My Icons\" = { file = \"fonts/my.ttf\" }\n\"\" = { bundled = "
                             u"\"x.ttf\" }\nmy-2 = { bundled = \"y.ttf\" }\n[codes]\n\"My Icons:E001\" = \"E000\"\n",
                             doc, failure))
      << U8(failure);
  ASSERT_EQ(doc.fonts.size(), 3u);
  const std::u16string written = WriteGlyphsToml(doc);
  EXPECT_EQ(written,
            u"format = 1\n\n[fonts]\n\"My Icons\" = { file = \"fonts/my.ttf\" }\n\"\" = { bundled = \"x.ttf\" }\n"
            u"my-2 = { bundled = \"y.ttf\" }\n\n[codes]\n\"My Icons:E001\" = \"E000\"\n");
  GlyphFontsDoc again;
  ASSERT_TRUE(ReadGlyphsToml(written, again, failure)) << U8(failure);
  ASSERT_EQ(again.fonts.size(), 3u);
  EXPECT_EQ(again.fonts[0].key, u"My Icons");
  EXPECT_EQ(again.fonts[1].key, u"");
  EXPECT_EQ(again.fonts[1].bundled, u"x.ttf");
  EXPECT_EQ(GlyphCodeOf(again, u"My Icons:E001"), 0xE000);
}

// Only a file with something in it that does not read is reported as
// unread: an empty or missing one loses nothing when written over.
TEST_F(GlyphFiles, LoadFallsBackToTheStockFonts) {
  GlyphFontsDoc doc;
  std::u16string unread = u"x";
  LoadGlyphsDoc(Put("appGlyphs/appGlyphs.vxglyphs", ""), doc, &unread);
  ASSERT_EQ(doc.fonts.size(), 5u);
  EXPECT_EQ(doc.fonts[4].key, u"Tabler");
  EXPECT_EQ(unread, u"");
  GlyphFontsDoc none;
  unread = u"x";
  LoadGlyphsDoc("", none, &unread);
  EXPECT_EQ(none.fonts.size(), 5u);
  EXPECT_EQ(unread, u"");
  GlyphFontsDoc broken;
  LoadGlyphsDoc(Put("appGlyphs/appGlyphs.vxglyphs", "format = 2\n[fonts]\nMine = { file = \"fonts/m.ttf\" }\n"),
                broken, &unread);
  EXPECT_EQ(broken.fonts.size(), 5u);
  EXPECT_EQ(unread, u"format 2 is not one this version reads (expected 1)");
}

TEST(GlyphFontKeys, MadeFromFileNames) {
  std::vector<GlyphFont> fonts;
  DefaultGlyphFonts(fonts);
  EXPECT_EQ(MakeGlyphFontKey(fonts, u"My Icons (v2)!"), u"MyIconsv2");
  EXPECT_EQ(MakeGlyphFontKey(fonts, u"3d"), u"Font3d");
  EXPECT_EQ(MakeGlyphFontKey(fonts, u"--"), u"Font");
  EXPECT_EQ(MakeGlyphFontKey(fonts, u"fluent"), u"fluent2");
  EXPECT_EQ(FindGlyphFont(fonts, u"LUCIDE"), 3);
  EXPECT_FALSE(IsGlyphFontKey(u"a_b"));
}

TEST(NumberGlyphs, NumbersFromE000PastTheHighestAndSkipsReservedCodes) {
  GlyphFontsDoc doc;
  EXPECT_TRUE(NumberGlyphs(doc, {u"Fluent:E824", u"fluent:e824", u"FLUENT:E710", u"Tabler:10"}));
  EXPECT_EQ(doc.codes, (ValueList{{u"Fluent:E824", u"E000", 0}, {u"FLUENT:E710", u"E001", 0}, {u"Tabler:0010", u"E002", 0}}));
  EXPECT_EQ(GlyphCodeOf(doc, u"fluent:e824"), 0xE000);
  EXPECT_FALSE(NumberGlyphs(doc, {u"Fluent:E824", u"not a spec"}));

  GlyphFontsDoc high;
  high.codes = {{u"Fluent:0001", u"F13C", 0}};
  EXPECT_TRUE(NumberGlyphs(high, {u"Fluent:0002"}));
  EXPECT_EQ(GlyphCodeOf(high, u"Fluent:0002"), 0xF13E) << "F13D is reserved";

  GlyphFontsDoc full;
  full.codes = {{u"Fluent:0001", u"F8FE", 0}};
  EXPECT_TRUE(NumberGlyphs(full, {u"Fluent:0002", u"Fluent:0003"}));
  EXPECT_EQ(GlyphCodeOf(full, u"Fluent:0002"), 0xF8FF);
  EXPECT_EQ(GlyphCodeOf(full, u"Fluent:0003"), 0);
  EXPECT_FALSE(NumberGlyphs(full, {u"Fluent:0004"}));
  EXPECT_EQ(ReservedGlyphCodes().size(), 38u);
}

// A hand-edited file may hold a spec in other letters with a value that is
// no code: the number goes there, where the lookup finds it, and the next
// build finds every glyph numbered.
TEST(NumberGlyphs, ASpecWhoseEntryHoldsNoCodeIsNumberedInPlace) {
  GlyphFontsDoc doc;
  doc.codes = {{u"fluent:e824", u"zz", 0}, {u"Fluent:E710", u"", 0}};
  EXPECT_TRUE(NumberGlyphs(doc, {u"Fluent:E824", u"Fluent:E710"}));
  EXPECT_EQ(doc.codes, (ValueList{{u"fluent:e824", u"E000", 0}, {u"Fluent:E710", u"E001", 0}}));
  EXPECT_EQ(GlyphCodeOf(doc, u"Fluent:E824"), 0xE000);
  EXPECT_FALSE(NumberGlyphs(doc, {u"Fluent:E824", u"Fluent:E710"}));
}

TEST_F(GlyphFiles, AddingAFontFileCopiesItUnderAFreeName) {
  const std::string folder = JoinPath(root_, "proj/appGlyphs");
  const std::string a = Put("in/Icons.TTF", "A");
  const std::string b = Put("other/Icons.TTF", "B");
  std::vector<GlyphFont> fonts;
  DefaultGlyphFonts(fonts);
  std::u16string failure;
  EXPECT_EQ(AddGlyphFontFile(fonts, folder, a, failure), 5);
  EXPECT_EQ(fonts[5].key, u"Icons");
  EXPECT_EQ(fonts[5].file, u"fonts/Icons.TTF");
  EXPECT_EQ(AddGlyphFontFile(fonts, folder, b, failure), 6);
  EXPECT_EQ(fonts[6].file, u"fonts/Icons2.TTF");
  EXPECT_EQ(fonts[6].key, u"Icons2");
  auto copied = ReadFileBytes(JoinPath(folder, "fonts/Icons2.TTF"));
  ASSERT_TRUE(static_cast<bool>(copied));
  EXPECT_EQ(copied.Value(), "B");
  // The file already in fonts/: nothing copied, a second entry.
  EXPECT_EQ(AddGlyphFontFile(fonts, folder, JoinPath(folder, "fonts/Icons.TTF"), failure), 7);
  EXPECT_EQ(fonts[7].file, u"fonts/Icons.TTF");
  EXPECT_EQ(fonts[7].key, u"Icons3");
  EXPECT_FALSE(PathExists(JoinPath(folder, "fonts/Icons3.TTF")));

  EXPECT_EQ(AddGlyphFontFile(fonts, folder, JoinPath(root_, "missing.woff"), failure), -1);
  EXPECT_EQ(failure, u"missing.woff: not a .ttf or .otf font");
  EXPECT_EQ(AddGlyphFontFile(fonts, folder, JoinPath(root_, "missing.otf"), failure), -1);
  EXPECT_EQ(failure, u"missing.otf: not found");
  EXPECT_EQ(fonts.size(), 8u);
}

TEST(GlyphFontPaths, OnlyPathsThatStayBelowTheirFolderAreConfined) {
  const std::pair<std::u16string_view, bool> rows[] = {
      {u"fonts/Mine.ttf", true},     {u"Mine.ttf", true},        {u"fonts\\Mine.ttf", true},
      {u"a/./b.ttf", true},          {u"..ttf", true},           {u"fonts/..x/a.ttf", true},
      {u"", false},                  {u"../x.ttf", false},       {u"fonts/../../x.ttf", false},
      {u"fonts\\..\\x.ttf", false},  {u"..", false},             {u"/etc/x.ttf", false},
      {u"\\\\server\\x.ttf", false}, {u"C:x.ttf", false},          {u"c:\\x.ttf", false},
  };
  for (const auto& [path, confined] : rows) EXPECT_EQ(IsConfinedRelativePath(path), confined) << U8(path);
}

// A file entry may not climb out of the glyph folder, even to another place
// inside the project: removing such a font would delete that file.
TEST_F(GlyphFiles, AFileEntryThatClimbsOutOfTheGlyphFolderNamesNoFont) {
  const std::string folder = JoinPath(root_, "proj/appGlyphs");
  Put("proj/other/Other.ttf", "O");
  EXPECT_EQ(ResolveGlyphFontPath({u"O", u"", u"../other/Other.ttf"}, folder, ""), "");
  GlyphFontsDoc doc;
  std::u16string failure;
  ASSERT_TRUE(ReadGlyphsToml(u"format = 1\n[fonts]\nO = { file = \"../other/Other.ttf\" }\n", doc, failure));
  ASSERT_EQ(doc.messages.size(), 1u);
  EXPECT_EQ(doc.messages[0], u"fonts.O: file is a path inside the glyph folder");
}

TEST_F(GlyphFiles, FontFilesAreFoundOnlyInTheProjectAndThePackage) {
  const std::string folder = JoinPath(root_, "proj/appGlyphs");
  const std::string mine = Put("proj/appGlyphs/fonts/Mine.ttf", "M");
  Put("secret.ttf", "S");
  Put("pkg/vendor/vxControls/fonts/lucide.ttf", "L");
  const std::string glyphStock = Put("pkg/vendor/vxControls/glyphfonts/lucide.ttf", "G");
  const std::string library = JoinPath(root_, "pkg");
  EXPECT_EQ(ResolveGlyphFontPath({u"Mine", u"", u"fonts/Mine.ttf"}, folder, library), mine);
  EXPECT_EQ(ResolveGlyphFontPath({u"Lucide", u"lucide.ttf", u""}, folder, library), glyphStock);
  EXPECT_EQ(ResolveGlyphFontPath({u"X", u"", u"../../secret.ttf"}, folder, library), "");
  EXPECT_EQ(ResolveGlyphFontPath({u"X", u"", U16(JoinPath(root_, "secret.ttf"))}, folder, library), "");
  EXPECT_EQ(ResolveGlyphFontPath({u"X", u"../../../secret.ttf", u""}, folder, library), "");
  EXPECT_EQ(ResolveGlyphFontPath({u"X", u"", u"fonts/None.ttf"}, folder, library), "");

  Put("pkg/vendor/vxControls/fonts/Lucide-LICENSE.txt", "licence");
  EXPECT_EQ(GlyphFontLicenceFile(JoinPath(root_, "pkg/vendor/vxControls/fonts/LUCIDE.ttf")),
            JoinPath(root_, "pkg/vendor/vxControls/fonts/Lucide-LICENSE.txt"));
  EXPECT_EQ(GlyphFontLicenceFile(mine), "");
}

// What glyphs.ttf is built from: the used glyphs a font is found for, at
// their codes, then the toolkit's own icons from Fluent at their own code
// points, with each font's licence once.
TEST_F(GlyphFiles, ThePlanTakesFoundFontsAndTheToolkitsIcons) {
  const std::string folder = JoinPath(root_, "proj/appGlyphs");
  const std::string library = JoinPath(root_, "pkg");
  const std::string fluent = Put("pkg/vendor/vxControls/fonts/FluentSystemIcons-Regular.ttf", "F");
  Put("pkg/vendor/vxControls/fonts/FluentSystemIcons-LICENSE.txt", "MIT");
  const std::string mine = Put("proj/appGlyphs/fonts/Mine.ttf", "M");
  GlyphFontsDoc doc;
  DefaultGlyphFonts(doc.fonts);
  doc.fonts.push_back({u"Mine", u"", u"fonts/Mine.ttf"});
  const std::vector<std::u16string> used = {u"Fluent:E824", u"Mine:0041", u"Lucide:E001", u"Nobody:0042",
                                            u"Fluent:F000"};
  ValueList_Set(doc.codes, u"Fluent:E824", u"E000", 0);
  ValueList_Set(doc.codes, u"Mine:0041", u"E001", 0);
  ValueList_Set(doc.codes, u"Lucide:E001", u"E002", 0);
  ValueList_Set(doc.codes, u"Nobody:0042", u"E003", 0);
  std::vector<SubsetGlyph> glyphs;
  std::vector<std::string> licences;
  PlanGlyphFont(doc, used, folder, library, glyphs, licences);
  // Lucide's file is missing, Nobody is no font, Fluent:F000 has no code.
  ASSERT_EQ(glyphs.size(), 2u + ReservedGlyphCodes().size());
  EXPECT_EQ(U8(glyphs[0].Font), fluent);
  EXPECT_EQ(glyphs[0].SourceCodePoint, 0xE824);
  EXPECT_EQ(glyphs[0].TargetCodePoint, 0xE000);
  EXPECT_EQ(glyphs[0].Quiet, 0);
  EXPECT_EQ(U8(glyphs[1].Font), mine);
  EXPECT_EQ(glyphs[1].SourceCodePoint, 0x41);
  EXPECT_EQ(glyphs[1].TargetCodePoint, 0xE001);
  for (size_t i = 0; i < ReservedGlyphCodes().size(); ++i) {
    const SubsetGlyph& g = glyphs[2 + i];
    EXPECT_EQ(U8(g.Font), fluent);
    EXPECT_EQ(g.SourceCodePoint, ReservedGlyphCodes()[i]);
    EXPECT_EQ(g.TargetCodePoint, ReservedGlyphCodes()[i]);
    EXPECT_EQ(g.Quiet, 1);
  }
  EXPECT_EQ(licences, std::vector<std::string>{JoinPath(root_, "pkg/vendor/vxControls/fonts/FluentSystemIcons-LICENSE.txt")});

  // Without the Fluent font the toolkit's icons are left out.
  PlanGlyphFont(doc, {u"Mine:0041"}, folder, "", glyphs, licences);
  ASSERT_EQ(glyphs.size(), 1u);
  EXPECT_TRUE(licences.empty());
}

// The toolchain lays every stock icon font a glyph file may name, each a
// real font with its licence beside it, so the Glyph Picker offers all five.
TEST(StockGlyphFonts, TheToolchainHasAllFiveWithTheirLicences) {
  const std::string library = std::string(VX_BINARY_DIR) + "/toolchain/pkg";
  const std::string stock = library + "/vendor/vxControls/fonts/";
  // A glyph each font draws: Fluent's close icon, Material's close icon,
  // Phosphor's first icon, Lucide's "activity", Tabler's "ad".
  const std::pair<std::u16string, int32_t> fonts[] = {
      {u"Fluent", 0xE824}, {u"Material", 0xE5CD}, {u"Phosphor", 0xE000}, {u"Lucide", 0xE038}, {u"Tabler", 0xEA02},
  };
  GlyphFontsDoc doc;
  LoadGlyphsDoc("", doc);
  ASSERT_EQ(doc.fonts.size(), std::size(fonts));
  for (size_t i = 0; i < doc.fonts.size(); ++i) {
    const GlyphFont& font = doc.fonts[i];
    EXPECT_EQ(font.key, fonts[i].first);
    const std::string path = ResolveGlyphFontPath(font, "", library);
    EXPECT_EQ(path, stock + U8(font.bundled)) << U8(font.key);
    EXPECT_TRUE(FontHasGlyph(U16(path), fonts[i].second)) << U8(font.key);
    EXPECT_NE(GlyphFontLicenceFile(path), "") << U8(font.key) << ": no licence beside " << path;
  }
}

// The toolchain lays the Material icon font and its licence beside the
// Fluent one, so a glyph file naming a Material glyph builds.
TEST_F(GlyphFiles, AMaterialGlyphBuildsFromTheToolchainsFont) {
  const std::string library = std::string(VX_BINARY_DIR) + "/toolchain/pkg";
  const std::string stock = library + "/vendor/vxControls/fonts/";
  const std::string folder = JoinPath(root_, "proj/appGlyphs");
  GlyphFontsDoc doc;
  LoadGlyphsDoc(Put("proj/appGlyphs/appGlyphs.vxglyphs",
                    "format = 1\n\n[fonts]\nMaterial = { bundled = \"MaterialIcons-Regular.ttf\" }\n"),
                doc);
  ASSERT_EQ(doc.fonts.size(), 1u);
  const std::string material = ResolveGlyphFontPath(doc.fonts[0], folder, library);
  ASSERT_EQ(material, stock + "MaterialIcons-Regular.ttf");
  EXPECT_EQ(GlyphFontLicenceFile(material), stock + "MaterialIcons-LICENSE.txt");
  EXPECT_TRUE(FontHasGlyph(U16(material), 0xE5CD)) << "Material's close icon";

  const std::vector<std::u16string> used = {u"Material:E5CD"};
  ASSERT_TRUE(NumberGlyphs(doc, used));
  EXPECT_EQ(WriteGlyphsToml(doc),
            u"format = 1\n\n[fonts]\nMaterial = { bundled = \"MaterialIcons-Regular.ttf\" }\n\n[codes]\n"
            u"\"Material:E5CD\" = \"E000\"\n");
  std::vector<SubsetGlyph> glyphs;
  std::vector<std::string> licences;
  PlanGlyphFont(doc, used, folder, library, glyphs, licences);
  ASSERT_FALSE(glyphs.empty());
  EXPECT_EQ(U8(glyphs[0].Font), material);
  EXPECT_EQ(licences, (std::vector<std::string>{stock + "MaterialIcons-LICENSE.txt", stock + "FluentSystemIcons-LICENSE.txt"}));
  std::string font;
  std::u16string message;
  ASSERT_TRUE(SubsetTrueTypeFont(glyphs, u"Proj Glyphs", font, message)) << U8(message);
  EXPECT_EQ(message, u"");
  const std::string built = Put("proj/appGlyphs/glyphs.ttf", font);
  EXPECT_TRUE(FontHasGlyph(U16(built), 0xE000));
  EXPECT_TRUE(FontHasGlyph(U16(built), 0xE824)) << "the toolkit's close icon from Fluent";
  EXPECT_FALSE(FontHasGlyph(U16(built), 0xE5CD)) << "the glyph sits at its new number only";
}

TEST(GenerateAppGlyphs, TheFixedModule) {
  const std::u16string text = u"format = 1\n\n[fonts]\n";
  EXPECT_EQ(GenerateAppGlyphs(text),
            u"' GENERATED by the vxEdit Form Designer from appGlyphs.vxglyphs. Do not edit.\n"
            u"' source-hash: " + SourceHash(text) + u"\n"
            u"#module \"appGlyphs\"\n"
            u"\n"
            u"#import \"vendor/vxControls/vxApp\"\n"
            u"\n"
            u"using vxApp\n"
            u"using vxHost\n"
            u"\n"
            u"' Every glyph the project's forms use, one font, numbered as appGlyphs.vxglyphs says.\n"
            u"#embed gGlyphs_ \"glyphs.ttf\"\n"
            u"\n"
            u"' Before vxApp_Init: the font by its name, and the GLYPH roles drawn in it.\n"
            u"public sub ApplyOptions( byref o as VXAPP_OPTIONS )\n"
            u"    vxHost_AddResourceData( \"res:appGlyphs\", @gGlyphs_( 0 ), ubound( gGlyphs_ ) + 1 )\n"
            u"    o.GlyphFontFile = \"res:appGlyphs\"\n"
            u"end sub\n");
  EXPECT_EQ(GenerateAppGlyphs(u"format = 1\r\n\r\n[fonts]\r\n"), GenerateAppGlyphs(text));
}

}  // namespace glyphs_test
}  // namespace vx
