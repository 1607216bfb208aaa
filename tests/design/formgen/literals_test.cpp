// Literals and expressions of generated form code: string literals, the
// translation call, property value expressions, glyphs and glyph fonts.
#include <gtest/gtest.h>

#include "base/text.h"
#include "design/formfile/formdoc.h"
#include "design/formgen/fragments.h"
#include "vxControls/vxCatalog/vxCatalogData.h"

namespace vx {
namespace literals_test {

// A control character can't stand inside a literal, so it closes the literal, is joined on as chr(
// n ) and opens a new one. That is why a text that starts or ends with one, or has two side by
// side, gets empty "" pieces: "a\r\n" becomes "a", chr( 13 ), "", chr( 10 ), "". Code 127 counts
// as a control character, while letters beyond ASCII stay as they are.
TEST(FormGenLiterals, QuoteTextEscapesQuotesAndControlCharacters) {
  struct Case {
    std::u16string text;
    std::u16string quoted;
  };
  const Case cases[] = {
      {u"", u"\"\""},
      {u"\"", u"\"\"\"\""},
      {u"abc", u"\"abc\""},
      {u"a\nb", u"\"a\" & chr( 10 ) & \"b\""},
      {u"\n", u"\"\" & chr( 10 ) & \"\""},
      {u"a\r\n", u"\"a\" & chr( 13 ) & \"\" & chr( 10 ) & \"\""},
      {u"\t", u"\"\" & chr( 9 ) & \"\""},
      {std::u16string(1, char16_t(127)), u"\"\" & chr( 127 ) & \"\""},
      {u"\u00e9\u4e2d", u"\"\u00e9\u4e2d\""},
      {u"say \"hi\"", u"\"say \"\"hi\"\"\""},
  };
  for (const Case& c : cases) EXPECT_EQ(QuoteText(c.text), c.quoted);
}

// The translation key is the module name, a dot and the given property name, quoted by the same
// rules as the text. Blank means empty or made of spaces: three spaces stay a plain literal, but a
// lone tab still gets the call.
TEST(FormGenLiterals, TranslatedTextCallsTheTranslationOnlyForTranslatedNonBlankTexts) {
  FormDoc form;
  form.module_name = u"frmMain";
  EXPECT_EQ(TranslatedText(form, u"Caption", u"Hello"), u"\"Hello\"");
  form.translate = 1;
  EXPECT_EQ(TranslatedText(form, u"Caption", u"Hello"), u"vxForms_Tr( \"frmMain.Caption\", \"Hello\" )");
  EXPECT_EQ(TranslatedText(form, u"Caption", u"   "), u"\"   \"");
  EXPECT_EQ(TranslatedText(form, u"Caption", u""), u"\"\"");
  EXPECT_EQ(TranslatedText(form, u"x", u"\t"), u"vxForms_Tr( \"frmMain.x\", \"\" & chr( 9 ) & \"\" )");
  EXPECT_EQ(TranslatedText(form, u"a\"b", u"c\"d"), u"vxForms_Tr( \"frmMain.a\"\"b\", \"c\"\"d\" )");
}

TEST(FormGenLiterals, TheCollectionKeepsRawTextsAndSkipsBlankOnes) {
  FormDoc form;
  form.module_name = u"frmMain";
  form.translate = 1;
  // The collection outlives a single test, so whatever earlier calls left in it is taken out
  // first; otherwise the count of one below could fail.
  TakeCollectedTexts();
  SetTextCollection(true);
  TranslatedText(form, u"a\"b", u" c\"d ");
  TranslatedText(form, u"blank", u"   ");
  SetTextCollection(false);
  TranslatedText(form, u"after", u"off");
  // Of the three calls only the first is kept: the second text is blank and the third came after
  // collecting was switched off. The pair holds the key and text before quoting, outer spaces
  // included, and taking the pairs empties the collection.
  const TextPairs pairs = TakeCollectedTexts();
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs[0].first, u"frmMain.a\"b");
  EXPECT_EQ(pairs[0].second, u" c\"d ");
  EXPECT_TRUE(TakeCollectedTexts().empty());
}

// An enum value is looked up in the map by its whole name with exact case, so "right" and "Lef"
// both give 0. A name mapped to nothing gives an empty expression, not 0. A type with no name is
// quoted like text.
TEST(FormGenLiterals, ValueExpressionByType) {
  struct Case {
    std::u16string value, type, map, expr;
  };
  const Case cases[] = {
      {u"true", u"bool", u"", u"true"},
      {u"-12", u"int", u"", u"-12"},
      {u"1.5", u"float", u"", u"1.5"},
      {u"Right", u"enum", u"Left=A,Right=B", u"B"},
      {u"right", u"enum", u"Left=A,Right=B", u"0"},
      {u"Lef", u"enum", u"Left=A,Right=B", u"0"},
      {u"", u"enum", u"Left=A,Right=B", u"0"},
      {u"Left", u"enum", u"Left=,Right=B", u""},
      {u"&hFF336699", u"color", u"", u"&hFF336699ul"},
      {u"UI_BOLD", u"font", u"", u"vxForm_Font( Handle, VXFONT_UI_BOLD )"},
      {u"a\"b", u"text", u"", u"\"a\"\"b\""},
      {u"x.png", u"file", u"", u"\"x.png\""},
      {u"1,2", u"list", u"", u"\"1,2\""},
      {u"v", u"", u"", u"\"v\""},
  };
  for (const Case& c : cases) EXPECT_EQ(ValueExpression(c.value, PropTypeOf(c.type), c.map), c.expr) << U8(c.type) << " " << U8(c.value);
}

TEST(FormGenLiterals, GlyphExpressionsUseTheApplicationsCodesWhenTheTableHasThem) {
  // The table is shared state that ValueExpression reads. The key matches whatever the case of its
  // letters, and the table's code is written in upper case: f001 becomes &hF001.
  SetGlyphCodeTable({{u"SEGOE:E710", u"f001", 0}});
  EXPECT_EQ(ValueExpression(u"Segoe:e710", PROP_GLYPH, u""), u"wchr( &hF001 )");
  // With the table emptied, the cases below show the fallback, which writes the value's own
  // hexadecimal digits.
  SetGlyphCodeTable({});
  struct Case {
    std::u16string value, expr;
  };
  // Two, four and five digits are accepted; one or seven are not, nor a sign, a zero code or a
  // missing set name before the colon. Whatever is refused is quoted as ordinary text, so the
  // glyph property still gets a valid expression.
  const Case cases[] = {
      {u"Segoe:e710", u"wchr( &hE710 )"},
      {u"Segoe:1F600", u"wchr( &h1F600 )"},
      {u"Segoe:E7", u"wchr( &hE7 )"},
      {u":E710", u"\":E710\""},
      {u"Segoe:E", u"\"Segoe:E\""},
      {u"Segoe:1234567", u"\"Segoe:1234567\""},
      {u"Segoe:+E71", u"\"Segoe:+E71\""},
      {u"Segoe:00", u"\"Segoe:00\""},
      {u"\u2605", u"\"\u2605\""},
      {u"", u"\"\""},
  };
  for (const Case& c : cases) EXPECT_EQ(ValueExpression(c.value, PROP_GLYPH, u""), c.expr) << c.value.size();
}

// E7 is looked up as 00E7, but when the table gives no usable code the digits are written as
// typed, &hE7.
TEST(FormGenLiterals, ATwoDigitGlyphIsPaddedForTheTableLookupOnly) {
  SetGlyphCodeTable({{u"Icons:00E7", u"ABC", 0}});
  EXPECT_EQ(ValueExpression(u"Icons:E7", PROP_GLYPH, u""), u"wchr( &hABC )");
  // A table code that is not hexadecimal never reaches the source.
  SetGlyphCodeTable({{u"Icons:00E7", u"1 ) : x( ", 0}});
  EXPECT_EQ(ValueExpression(u"Icons:E7", PROP_GLYPH, u""), u"wchr( &hE7 )");
  // Empties the shared table again so that later tests don't see these codes.
  SetGlyphCodeTable({});
}

TEST(FormGenLiterals, GlyphFontRoleAndSize) {
  struct Case {
    std::u16string value;
    bool set;
    std::u16string role;
    int32_t size;
  };
  // A value made only of digits is a size and leaves the role at GLYPH; anything else must match a
  // role name with exact case. A sign or a leading space stops it being a number, and size 0 means
  // none was given.
  const Case cases[] = {
      {u"12", true, u"GLYPH", 12},      {u"GLYPH_LARGE", true, u"GLYPH_LARGE", 0},
      {u"glyph_large", true, u"GLYPH", 0}, {u"", false, u"GLYPH", 0},
      {u"+5", true, u"GLYPH", 0},       {u" 5", true, u"GLYPH", 0},
      {u"0", true, u"GLYPH", 0},
  };
  for (const Case& c : cases) {
    FormControl control;
    if (c.set) ValueList_Set(control.props, u"GlyphFont", c.value, 0);
    EXPECT_EQ(GlyphFontRole(control), c.role);
    EXPECT_EQ(GlyphFontSize(control), c.size);
  }
}

// Only an empty argument text shortens to "( )". A single space counts as an argument and is
// padded on both sides, giving three spaces.
TEST(FormGenLiterals, ParenArgs) {
  EXPECT_EQ(ParenArgs(u""), u"( )");
  EXPECT_EQ(ParenArgs(u" "), u"(   )");
  EXPECT_EQ(ParenArgs(u"a, b"), u"( a, b )");
}

}  // namespace literals_test
}  // namespace vx
