// Theme documents: reading .vxtheme text with its failures and messages,
// the writer's exact text, and the live colours and shape of a document.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "base/toml/tomlget.h"
#include "design/formfile/formfile.h"
#include "design/theme/theme.h"

namespace vx {
namespace theme_doc_test {

// The text opens with the closing quote, so an expectation supplies the path, an opening quote and
// the refused text, then appends this. For example, "dark.Text: '#12" plus this constant gives the
// complete message for a two-digit colour.
const std::u16string kNotAColour = u"' is not a colour (#RRGGBB, #RRGGBBAA, @Role, or { dark, light })";

// Uses EXPECT because gtest's ASSERT macros return without a value and can't be used in a function
// that returns one. A failed read is therefore recorded and the caller still gets a document.
// Messages don't count as failure here; tests that care check doc.messages themselves.
ThemeDoc Read(const std::u16string& text) {
  ThemeDoc doc;
  std::u16string failure;
  EXPECT_TRUE(ReadThemeToml(text, doc, failure)) << U8(failure);
  return doc;
}

std::u16string Value(const ValueList& list, std::u16string_view name) { return ValueList_Get(list, name, u"<none>"); }

TEST(ThemeReader, FailsOnlyOnBadTomlOrAWrongFormatAndLeavesTheDocumentAlone) {
  struct Case {
    const char16_t* text;
    const char16_t* failure;  // a prefix for the TOML reader's own message
  };
  const Case cases[] = {
      {u"", u"format 0 is not one this version reads (expected 1)"},
      {u"name = \"x\"\n", u"format 0 is not one this version reads (expected 1)"},
      {u"format = \"1\"\n", u"format 0 is not one this version reads (expected 1)"},
      {u"format = 1.0\n", u"format 0 is not one this version reads (expected 1)"},
      {u"format = 2\nname = \"x\"\n", u"format 2 is not one this version reads (expected 1)"},
      {u"format = -3\n", u"format -3 is not one this version reads (expected 1)"},
      {u"format = 1\nname = \n", u"line 2, column "},
      {u"format = 1\n[dark\n", u"line 2, column "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(U8(c.text));
    ThemeDoc doc;
    // A marker that a failed read must not overwrite. The "format = 2" case also carries a name,
    // so it would catch a reader that stores fields before it has accepted the format.
    doc.name = u"kept";
    std::u16string failure;
    EXPECT_FALSE(ReadThemeToml(c.text, doc, failure));
    // Only as many characters as the expected text has are compared. A failure shorter than that
    // is taken whole by substr, and so fails the comparison instead of throwing.
    EXPECT_EQ(failure.substr(0, std::u16string(c.failure).size()), c.failure) << U8(failure);
    EXPECT_EQ(doc.name, u"kept");
    EXPECT_TRUE(doc.messages.empty());
  }
}

TEST(ThemeReader, EveryOtherFaultIsAMessageAndTheReadingGoesOn) {
  struct Case {
    const char16_t* body;  // after "format = 1\n"
    std::vector<std::u16string> messages;
  };
  // Each message starts with the path of the faulty key, and the whole vector is compared, so
  // count and order matter as well as wording. Role names are case-sensitive: "@accent" is refused
  // where "@Accent" is a role. A pair with no light half is joined as "#FFFFFF|", which is why
  // that message shows a bar before the closing quote.
  const Case cases[] = {
      {u"name = \"x\"\nglyphs = 1\n", {u"file: unknown key 'glyphs'"}},
      {u"accent = \"@Accent\"\n", {u"accent: 'Accent' is not a theme role"}},
      {u"accent = 5\n", {u"accent: not a colour"}},
      {u"accent = \"#111111|#EEEEEE\"\n", {u"accent: '#111111|#EEEEEE" + kNotAColour}},
      {u"[dark]\nWindo = \"#000000\"\n", {u"dark: 'Windo' is not a theme role"}},
      {u"[light]\naccent = \"@Accent\"\n", {u"light.accent: 'Accent' is not a theme role"}},
      {u"[dark]\nText = \"#000000|#FFFFFF\"\n", {u"dark.Text: '#000000|#FFFFFF" + kNotAColour}},
      // A table inside a variant is a sub-table kept as it is, not a pair.
      {u"[dark]\nText = { dark = \"#000000\", light = \"#FFFFFF\" }\n", {}},
      {u"[dark]\nText = \"#12\"\n", {u"dark.Text: '#12" + kNotAColour}},
      {u"[fonts]\nsize = 3\nui = { file = \"a.ttf\", italic = \"b.ttf\" }\nmono = { file = \"m.ttf\", bold = 1 }\n",
       {u"fonts: unknown key 'size'", u"fonts.ui: unknown key 'italic'", u"fonts.mono: unknown key 'bold'"}},
      {u"[shape]\nRadius = 3\n", {u"shape: unknown key 'Radius'"}},
      {u"[controls]\nLabel = \"#FFFFFF\"\n", {u"controls.Label: not a table"}},
      {u"[controls.Label]\nTextColor = { dark = \"#FFFFFF\" }\n",
       {u"controls.Label.TextColor: '#FFFFFF|" + kNotAColour}},
      {u"[controls.Label]\nTextColor = { dark = \"#FFFFFF\", light = \"#000000\", mid = \"#888888\" }\n",
       {u"controls.Label.TextColor: unknown key 'mid'"}},
      {u"[controls.Label]\nTextColor = \"@accent\"\nBackColor = true\n",
       {u"controls.Label.TextColor: 'accent' is not a theme role", u"controls.Label.BackColor: not a colour"}},
      {u"[styles]\nBad = 3\n", {u"styles.Bad: not a table"}},
      {u"[styles.Warm]\nFoo = \"#FF0000\"\nAccent = \"@Nope\"\n",
       {u"styles.Warm.Foo: 'Foo' is not a theme role", u"styles.Warm.Accent: 'Nope' is not a theme role"}},
      // A value where a table belongs is passed over in silence.
      {u"dark = 1\nfonts = \"x\"\nshape = true\ncontrols = 2\nstyles = \"s\"\n", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(U8(c.body));
    // The format line is put in front of each body because without it the read would fail outright
    // and give no messages to compare.
    EXPECT_EQ(Read(u"format = 1\n" + std::u16string(c.body)).messages, c.messages);
  }
}

TEST(ThemeReader, ColoursAreStoredCanonicalAndRefusedOnesLeftOut) {
  // Covers the three ways alpha is treated in a variant: Window loses its 80, Text loses an FF
  // that says nothing, and Border keeps its 44. Hex digits are stored in upper case.
  const ThemeDoc doc = Read(
      u"format = 1\nname = \"Sea\"\naccent = \"#0277bd\"\n"
      u"[dark]\nWindow = \"#10203080\"\nText = \"#d4d4d4ff\"\nBorder = \"#11223344\"\naccent = \"bad\"\n"
      u"[controls.Label]\nTextColor = { dark = \"#ffffff\", light = \"#000000\" }\n"
      u"[controls.Button]\nForeColor = \"#FFFFFF|#000000\"\nBackColor = \"@Accent\"\nBorderColor = \"#12\"\n");
  EXPECT_EQ(doc.name, u"Sea");
  EXPECT_EQ(doc.accent, u"#0277BD");
  EXPECT_EQ(Value(doc.dark.roles, u"Window"), u"#102030");  // a variant's Window is always opaque
  EXPECT_EQ(Value(doc.dark.roles, u"Text"), u"#D4D4D4");
  EXPECT_EQ(Value(doc.dark.roles, u"Border"), u"#11223344");
  EXPECT_EQ(doc.dark.accent, u"");
  ASSERT_EQ(doc.controls.size(), 2u);
  // A { dark, light } table and a "dark|light" string end up in the same stored form, dark half
  // first.
  EXPECT_EQ(Value(doc.controls[0].colors, u"TextColor"), u"#FFFFFF|#000000");
  EXPECT_EQ(Value(doc.controls[1].colors, u"ForeColor"), u"#FFFFFF|#000000");
  EXPECT_EQ(Value(doc.controls[1].colors, u"BackColor"), u"@Accent");
  // A refused colour leaves no entry at all, not one with an empty value, so the index is checked
  // here instead of the text.
  EXPECT_EQ(ValueList_IndexOf(doc.controls[1].colors, u"BorderColor"), -1);
  // One message is for dark.accent "bad", the other for controls.Button.BorderColor "#12".
  // Dropping the alpha of Window is not reported.
  EXPECT_EQ(doc.messages.size(), 2u);
}

TEST(ThemeReader, FontsShapeAndStylesAreRead) {
  const ThemeDoc doc = Read(
      u"format = 1\nname = \"F\"\n"
      u"[fonts]\nembed = \"yes\"\nglyph = { file = \"g.ttf\" }\nui = { file = \"u.ttf\", bold = \"b.ttf\", size = 11 }\n"
      u"mono = { file = \"m.ttf\" }\n"
      u"[shape]\nCornerRadius = 4\nBorderWidth = 1.5\n"
      u"[styles.Warm]\nAccent = \"#FF8800\"\nSurface = \"@Popup\"\n[styles.Warm.Button]\nBackColor = \"@Accent\"\n");
  // A known key with a value of the wrong type, such as embed = "yes" or BorderWidth = 1.5, falls
  // back to its default without a message. Unknown keys, by contrast, are reported.
  EXPECT_TRUE(doc.messages.empty());
  EXPECT_FALSE(doc.embed);  // only the Boolean true embeds
  EXPECT_EQ(doc.uiFontFile, u"u.ttf");
  EXPECT_EQ(doc.uiBoldFile, u"b.ttf");
  EXPECT_EQ(doc.uiFontSize, 11);
  EXPECT_EQ(doc.monoFontFile, u"m.ttf");
  EXPECT_EQ(doc.cornerRadius, 4);
  EXPECT_EQ(doc.borderWidth, -1);  // not an integer
  ASSERT_EQ(doc.styles.size(), 1u);
  EXPECT_EQ(doc.styles[0].name, u"Warm");
  EXPECT_EQ(Value(doc.styles[0].colors, u"Surface"), u"@Popup");
  // Inside a style, plain values are role colours, while a nested table such as
  // [styles.Warm.Button] is a control type with colours of its own.
  ASSERT_EQ(doc.styles[0].controls.size(), 1u);
  EXPECT_EQ(doc.styles[0].controls[0].type, u"Button");
  EXPECT_EQ(Value(doc.styles[0].controls[0].colors, u"BackColor"), u"@Accent");
}

// The [dark] and [light] headers are written even when they hold nothing. Fonts, shape, controls
// and styles appear only once they have content.
TEST(ThemeWriter, AFreshDocumentWithANameIsSixLines) {
  ThemeDoc doc;
  doc.name = u"My \"Sea\"";
  EXPECT_EQ(WriteThemeToml(doc), u"format = 1\nname = \"My \\\"Sea\\\"\"\n\n[dark]\n\n[light]\n");
}

// Only the roles of a variant are reordered: Window comes before Text, and Accent before Error.
// Controls and styles keep their input order, so Text stays ahead of Accent in [styles.Warm]. The
// raw table [dark.editor] isn't normalised, hence its lower-case "#1e1e1e". Unknown keys are
// dropped, and so are embed = false and BorderWidth = -1, since those equal the unset state;
// CornerRadius = -2 does not and is written.
TEST(ThemeWriter, ReadingAndWritingPutsRolesInOrderAndKeepsSubTables) {
  const std::u16string in =
      u"format = 1\nname = \"T\"\nunknown = 1\n"
      u"[dark]\nText = \"#eeeeee\"\nWindow = \"#101010\"\n"
      u"[dark.editor]\nbg = \"#1e1e1e\"\nbold = true\nsize = 12\nratio = 1.0\nlist = [1, \"a\"]\n"
      u"comment = { fg = \"#6a9955\", italic = true }\n"
      u"[light]\naccent = \"#0277BD\"\nError = \"#FF0000\"\nAccent = \"#0000FF\"\n"
      u"[fonts]\nembed = false\nglyph = \"g\"\n"
      u"[shape]\nCornerRadius = -2\nBorderWidth = -1\n"
      u"[controls.Label]\nTextColor = \"#FFFFFF|#000000\"\nBackColor = \"@Surface\"\n"
      u"[styles.Warm]\nText = \"#FF0000\"\nAccent = \"@Warning\"\n[styles.Warm.Label]\nTextColor = \"@Accent\"\n";
  EXPECT_EQ(WriteThemeToml(Read(in)),
            u"format = 1\nname = \"T\"\n"
            u"\n[dark]\nWindow = \"#101010\"\nText = \"#EEEEEE\"\n"
            u"\n[dark.editor]\nbg = \"#1e1e1e\"\nbold = true\nsize = 12\nratio = 1.0\nlist = [1, \"a\"]\n"
            u"comment = { fg = \"#6a9955\", italic = true }\n"
            u"\n[light]\naccent = \"#0277BD\"\nAccent = \"#0000FF\"\nError = \"#FF0000\"\n"
            u"\n[fonts]\nglyph = \"g\"\n"
            u"\n[shape]\nCornerRadius = -2\n"
            u"\n[controls.Label]\nTextColor = { dark = \"#FFFFFF\", light = \"#000000\" }\nBackColor = \"@Surface\"\n"
            u"\n[styles.Warm]\nText = \"#FF0000\"\nAccent = \"@Warning\"\n"
            u"\n[styles.Warm.Label]\nTextColor = \"@Accent\"\n");
}

TEST(ThemeWriter, FontsAreWrittenOnlyWhenSet) {
  ThemeDoc doc;
  doc.name = u"F";
  // Zero is the unset font size, so a negative size is still written, as the expected ui table
  // shows.
  doc.uiFontSize = -2;
  doc.monoFontFile = u"m.ttf";
  doc.embed = true;
  EXPECT_EQ(WriteThemeToml(doc), u"format = 1\nname = \"F\"\n\n[dark]\n\n[light]\n"
                                 u"\n[fonts]\nembed = true\nui = { size = -2 }\nmono = { file = \"m.ttf\" }\n");
  // With the size back at 0 and no regular file, the ui table holds just its bold key. The emptied
  // mono file takes the whole mono entry with it.
  doc.uiFontSize = 0;
  doc.uiBoldFile = u"b.ttf";
  doc.monoFontFile.clear();
  doc.embed = false;
  EXPECT_EQ(WriteThemeToml(doc),
            u"format = 1\nname = \"F\"\n\n[dark]\n\n[light]\n\n[fonts]\nui = { bold = \"b.ttf\" }\n");
}

TEST(ThemeWriter, WrittenTextReadsBackToTheSameDocument) {
  const ThemeDoc first = Read(
      u"format = 1\nname = \"Round\"\naccent = \"#336699\"\n[dark]\nSurface = \"#20202080\"\n[dark.x]\nk = \"v\"\n"
      u"[fonts]\nui = { file = \"a b.ttf\", size = 9 }\n[shape]\nBorderWidth = 2\n"
      u"[controls.Panel]\nBackColor = \"#010203|#040506\"\n[styles.Cold]\nSurface = \"#000000\"\n");
  const std::u16string text = WriteThemeToml(first);
  EXPECT_EQ(text.find(u'\r'), std::u16string::npos);
  // Documents are compared through their written text: if reading lost or changed something the
  // writer puts out, the second text would differ from the first.
  EXPECT_EQ(WriteThemeToml(Read(text)), text);
}

// Keys as read may need quotes, raw values may be dates or floats any digits
// long, and fonts.glyph is kept: the written text is valid TOML that reads
// back to the same document, and writes the same text again.
TEST(ThemeWriter, TrickyDocumentsRoundTrip) {
  // The [dark.nums] case is read again after the loop by its index, 2, so inserting a case before
  // it would break the number checks.
  const std::u16string cases[] = {
      u"format = 1\nname = \"K\"\n[dark.\"my table\"]\n\"a b\" = 1\n\"\" = 2\n\"x.y\" = \"dot\"\n"
      u"inl = { \"q k\" = 1, \"\u00e9\" = \"e\" }\n",
      u"format = 1\nname = \"D\"\n[light.when]\nday = 1979-05-27\nstamp = 1979-05-27T07:32:00Z\n"
      u"local = 1979-05-27T07:32:00.999\nclock = 07:32:00\noffset = 1979-05-27T00:32:00-07:00\n",
      u"format = 1\nname = \"F\"\n[dark.nums]\ntenth = 0.1\nsum = 0.30000000000000004\nthird = 0.3333333333333333\n"
      u"big = 1e300\ntiny = 5e-324\nneg = -0.0\nbad = nan\nhuge = -inf\nwhole = 3.0\n",
      u"format = 1\nname = \"G\"\n[fonts]\nglyph = { file = \"icons.ttf\", size = 14 }\n",
      u"format = 1\nname = \"G2\"\n[fonts]\nglyph = \"plain\"\nmono = { file = \"m.ttf\" }\n",
      u"format = 1\nname = \"C\"\n[controls.\"My Type\"]\n\"Odd Colour\" = \"#112233\"\n"
      u"[styles.\"two words\"]\nText = \"#FFFFFF\"\n[styles.\"two words\".\"x.y\"]\nBackColor = \"@Accent\"\n",
      u"format = 1\nname = \"A\"\n[dark.deep]\nlist = [[1, 2], [\"a\"], [{ k = 1 }]]\nt = { inner = { \"k k\" = true } }\n",
  };
  for (const std::u16string& in : cases) {
    SCOPED_TRACE(U8(in));
    const ThemeDoc first = Read(in);
    const std::u16string text = WriteThemeToml(first);
    ThemeDoc second;
    std::u16string failure;
    ASSERT_TRUE(ReadThemeToml(text, second, failure)) << U8(failure) << "\n" << U8(text);
    EXPECT_EQ(second.messages, first.messages);
    // Compared directly as well as through the text, so a glyph font lost by the first write can't
    // go unnoticed when the second write lacks it too.
    EXPECT_EQ(second.glyphFont, first.glyphFont);
    EXPECT_EQ(WriteThemeToml(second), text);
  }
  // The number itself comes back, not a neighbour of it.
  const ThemeDoc nums = Read(cases[2]);
  ThemeDoc back;
  std::u16string failure;
  ASSERT_TRUE(ReadThemeToml(WriteThemeToml(nums), back, failure));
  // The numbers have now been written twice. They are parsed as plain TOML so that the doubles
  // themselves can be compared, not their spelling.
  auto parsed = ParseTomlText(WriteThemeToml(back));
  ASSERT_TRUE(static_cast<bool>(parsed));
  const TomlNode table = GetTable(GetTable(parsed.Value(), "dark"), "nums");
  // Exact equality is intended: 0.1 + 0.2 is the double 0.30000000000000004, not the one nearest
  // 0.3, so a writer that rounded to fewer digits would fail here. The default of 0 makes a
  // missing key fail too.
  EXPECT_EQ(GetFloat(table, "sum", 0), 0.1 + 0.2);
  EXPECT_EQ(GetFloat(table, "third", 0), 1.0 / 3.0);
  EXPECT_EQ(GetFloat(table, "tiny", 0), 5e-324);
  EXPECT_EQ(Value(nums.dark.tables[0].entries, u"tenth"), u"0.1");
  // The ".0" has to stay, because TOML would read a bare 3 as an integer and the value would
  // change type.
  EXPECT_EQ(Value(nums.dark.tables[0].entries, u"whole"), u"3.0");
}

TEST(ThemeDocument, CopyCopiesDeeplyAndFreeEmpties) {
  // Foo = 1 is there to produce a message, so that the later comparison of messages works on a
  // list that isn't empty.
  ThemeDoc source = Read(u"format = 1\nname = \"A\"\n[controls.Label]\nTextColor = \"#FFFFFF\"\nFoo = 1\n");
  ThemeDoc target;
  CopyThemeDoc(target, source);
  // Changing the source after the copy shows whether the two share storage; the target must still
  // hold "#FFFFFF".
  source.controls[0].colors[0].value = u"#000000";
  EXPECT_EQ(Value(target.controls[0].colors, u"TextColor"), u"#FFFFFF");
  EXPECT_EQ(target.messages, source.messages);
  FreeThemeDoc(target);
  EXPECT_EQ(WriteThemeToml(target), WriteThemeToml(ThemeDoc{}));
  // Messages are not part of the written text, so the comparison above can't tell whether they
  // were cleared.
  EXPECT_TRUE(target.messages.empty());
  EXPECT_EQ(target.cornerRadius, -1);
}

TEST(TomlValueTexts, ValuesOfRawTablesSpelledAsTheWriterNeedsThem) {
  auto parsed = ParseTomlText(
      u"a = 1.0\nb = 0.1\nc = 1e300\nd = -0.0\ne = inf\nf = \"t\\u0001\\\\\"\ng = [ ]\nh = { }\n"
      u"i = 1979-05-27T07:32:00Z\nj = [[1, 2], { k = false }]\n");
  ASSERT_TRUE(parsed);
  const TomlNode& root = parsed.Value();
  // The spelling may differ from the input as long as it means the same: 1e300 becomes 1e+300, and
  // an empty inline table gets two spaces between its braces. The sign of -0.0 and the ".0" of 1.0
  // are kept.
  const std::vector<std::pair<const char*, std::u16string>> want = {
      {"a", u"1.0"},      {"b", u"0.1"}, {"c", u"1e+300"},        {"d", u"-0.0"},
      {"e", u"inf"},      {"f", u"\"t\\u0001\\\\\""},               {"g", u"[]"},
      {"h", u"{  }"},     {"i", u"1979-05-27T07:32:00Z"},           {"j", u"[[1, 2], { k = false }]"},
  };
  for (const auto& [key, text] : want) {
    SCOPED_TRACE(key);
    ASSERT_NE(root.Find(key), nullptr);
    EXPECT_EQ(TomlValueText(*root.Find(key)), text);
  }
}

TEST(QuoteTomlTexts, EscapesControlsQuoteAndBackslashOnly) {
  EXPECT_EQ(QuoteTomlText(u"a\tb\nc\rd\"e\\f\x01\x1F\x7F\u00E9\u4E2D"),
            u"\"a\\tb\\nc\\rd\\\"e\\\\f\\u0001\\u001F\\u007F\u00E9\u4E2D\"");
  EXPECT_EQ(QuoteTomlText(u""), u"\"\"");
}

TEST(ColourValues, ParsedNormalisedAndRefused) {
  uint32_t argb = 0;
  EXPECT_TRUE(ParseHexColor(u"#A0B0C0", &argb));
  EXPECT_EQ(argb, 0xFFA0B0C0u);
  EXPECT_TRUE(ParseHexColor(u"#a0b0c080", &argb));
  // Text puts alpha last while the packed value puts it first, so the final 80 moves to the top
  // byte. Six digits, as in the case before, mean alpha FF.
  EXPECT_EQ(argb, 0x80A0B0C0u);
  // Refused are a missing #, a digit that isn't hex, and any count other than six or eight: here
  // none, five, seven and ten.
  for (const char16_t* bad : {u"A0B0C0", u"#", u"#A0B0C", u"#A0B0C0D", u"#A0B0CG", u"#A0B0C0FF00", u""})
    EXPECT_FALSE(ParseHexColor(bad, &argb)) << U8(bad);
  // Alpha is left out of the text only when it is FF. A fully transparent colour must keep its 00,
  // or it would read back as opaque.
  EXPECT_EQ(FormatHexColor(0x00A0B0C0u), u"#A0B0C000");
  EXPECT_EQ(FormatHexColor(0x7F000000u), u"#0000007F");

  struct Case {
    const char16_t* text;
    bool roles, pairs;
    const char16_t* want;
  };
  // The flags say whether "@Role" and "dark|light" are allowed, and an empty result means refused.
  // Both halves of a pair must be plain hex colours: with both flags set, a role in one half,
  // spaces round the bar or an empty half are still refused.
  const Case cases[] = {
      {u"#aabbcc", false, false, u"#AABBCC"},           {u"#AABBCCFF", false, false, u"#AABBCC"},
      {u"@Accent", true, false, u"@Accent"},            {u"@accent", true, true, u""},
      {u"@Accent", false, true, u""},                   {u"#111111|#eeeeee", false, true, u"#111111|#EEEEEE"},
      {u"#111111|#eeeeee", true, false, u""},           {u"#111111 | #eeeeee", true, true, u""},
      {u"@Text|#FFFFFF", true, true, u""},              {u"#111111|", true, true, u""},
  };
  for (const auto& c : cases) EXPECT_EQ(NormalizeColorText(c.text, c.roles, c.pairs), c.want) << U8(c.text);
  EXPECT_EQ(BadColorMessage(u"@Foo"), u"'Foo' is not a theme role");
  EXPECT_EQ(BadColorMessage(u"#12"), u"'#12" + kNotAColour);
}

TEST(LiveTheme, AnEmptyDocumentGivesThePresetsWithWindowOpaque) {
  const ThemeDoc empty;
  for (bool dark : {true, false}) {
    VXTHEME_COLORS preset = dark ? vxTheme_Dark() : vxTheme_Light();
    // The built colours always have Window at alpha FF, so the expected preset is brought to the
    // same state before the two are compared.
    preset.Window |= 0xFF000000u;
    const VXTHEME_COLORS got = BuildThemeColors(empty, dark);
    EXPECT_TRUE(vxTheme_Equal(&got, &preset));
    EXPECT_EQ(got.IsDark, dark);
  }
  const VXTHEME_SHAPE shape = ThemeShape(empty);
  EXPECT_EQ(shape.CornerRadius, -1);
  EXPECT_EQ(shape.BorderWidth, -1);
}

TEST(LiveTheme, AccentsAndRolesOfTheVariantApply) {
  ThemeDoc doc = Read(
      u"format = 1\nname = \"X\"\naccent = \"#0277BD\"\n[light]\naccent = \"#C2185B\"\nSurface = \"#11223344\"\n"
      u"[shape]\nCornerRadius = 6\nBorderWidth = 0\n");
  const VXTHEME_COLORS presetDark = vxTheme_Dark(), presetLight = vxTheme_Light();
  // [dark] has no accent of its own, so the document's "#0277BD" applies to it, while [light]
  // overrides that with "#C2185B". The expected colours are derived from the preset first and the
  // variant's roles set on top.
  const VXTHEME_COLORS wantDark = vxTheme_Derive(&presetDark, 0xFF0277BDu);
  VXTHEME_COLORS wantLight = vxTheme_Derive(&presetLight, 0xFFC2185Bu);
  wantLight.Surface = 0x44112233u;  // a role other than Window keeps its alpha
  const VXTHEME_COLORS dark = BuildThemeColors(doc, true), light = BuildThemeColors(doc, false);
  EXPECT_TRUE(vxTheme_Equal(&dark, &wantDark));
  EXPECT_TRUE(vxTheme_Equal(&light, &wantLight));
  // Guards the comparisons above: if deriving left the accent as it was, they would pass even with
  // the document's accent ignored.
  EXPECT_NE(dark.Accent, presetDark.Accent);

  // Window is opaque even when a document was built by hand with an alpha.
  ValueList_Set(doc.dark.roles, u"Window", u"#10203040", 0);
  // The reader would have refused this name, so it is put in by hand to show that building the
  // colours copes with an unknown role.
  ValueList_Set(doc.dark.roles, u"Nonsense", u"#FFFFFF", 0);
  EXPECT_EQ(BuildThemeColors(doc, true).Window, 0xFF102030u);
  const VXTHEME_SHAPE shape = ThemeShape(doc);
  EXPECT_EQ(shape.CornerRadius, 6);
  // Zero is a width that was set, and must not be taken for the unset -1.
  EXPECT_EQ(shape.BorderWidth, 0);
}

}  // namespace theme_doc_test
}  // namespace vx
