// Colour values of design files: the "&h" form of the property adapters,
// colour sources and their generated-code expressions, role constants, and
// the state colours derived from a control's Normal ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "design/formfile/formfile.h"
#include "vxControls/vxCatalog/vxCatalog.h"

namespace vx {
namespace color_source_test {

// Text puts the alpha last and the number puts it first, so "#A0B0C080" becomes 0x80A0B0C0. Six
// digits mean an opaque colour with alpha FF. Lengths other than six or eight digits are refused.
TEST(ColorValues, HexColorsParseAndFormat) {
  struct Case {
    std::u16string_view text;
    bool ok;
    uint32_t argb;
  };
  const Case cases[] = {
      {u"#A0B0C0", true, 0xFFA0B0C0u}, {u"#A0B0C080", true, 0x80A0B0C0u}, {u"#aabbcc", true, 0xFFAABBCCu},
      {u"A0B0C0", false, 0},           {u"#", false, 0},                  {u"#A0B0C", false, 0},
      {u"#A0B0C0D", false, 0},         {u"#A0B0CG", false, 0},            {u"#A0B0C0FF00", false, 0},
  };
  for (const Case& c : cases) {
    // The start value is a marker: after a refused text it must still be there, which proves that
    // a failed parse does not write to the output.
    uint32_t argb = 0x12345678u;
    EXPECT_EQ(ParseHexColor(c.text, &argb), c.ok) << std::string(c.text.begin(), c.text.end());
    EXPECT_EQ(argb, c.ok ? c.argb : 0x12345678u);
  }
  // Alpha FF is left out of the text, while any other alpha, even 00, has to be written, or the
  // colour would read back as opaque.
  EXPECT_EQ(FormatHexColor(0xFFA0B0C0u), u"#A0B0C0");
  EXPECT_EQ(FormatHexColor(0x00A0B0C0u), u"#A0B0C000");
  EXPECT_EQ(FormatHexColor(0x7F000000u), u"#0000007F");
}

// The first flag allows "@Role" and the second allows a "dark|light" pair. An empty result means
// the text was refused. Accepted hex digits come back in upper case and without an FF alpha, so
// one colour has one spelling.
TEST(ColorValues, NormalizeAndMessages) {
  EXPECT_EQ(NormalizeColorText(u"#aabbcc", true, true), u"#AABBCC");
  EXPECT_EQ(NormalizeColorText(u"#AABBCCFF", true, true), u"#AABBCC");
  EXPECT_EQ(NormalizeColorText(u"@Accent", true, true), u"@Accent");
  // Role names are matched with their case, unlike hex digits.
  EXPECT_EQ(NormalizeColorText(u"@accent", true, true), u"");
  EXPECT_EQ(NormalizeColorText(u"@Accent", false, true), u"");
  EXPECT_EQ(NormalizeColorText(u"#111111|#eeeeee", true, true), u"#111111|#EEEEEE");
  EXPECT_EQ(NormalizeColorText(u"#111111|#eeeeee", true, false), u"");
  // Pairs are strict: no spaces around the bar, and, as the next line shows, hex colours on both
  // sides but no role.
  EXPECT_EQ(NormalizeColorText(u"#111111 | #eeeeee", true, true), u"");
  EXPECT_EQ(NormalizeColorText(u"@Text|#FFFFFF", true, true), u"");
  // The leading "@" chooses the message, and the role is named without it.
  EXPECT_EQ(BadColorMessage(u"@Foo"), u"'Foo' is not a theme role");
  EXPECT_EQ(BadColorMessage(u"#12"), u"'#12' is not a colour (#RRGGBB, #RRGGBBAA, @Role, or { dark, light })");
}

// The digits after "&h" run alpha, red, green, blue, so the first two move to the end:
// "&H80FF0000" gives "#FF000080".
TEST(ColorValues, AmpHColorsBecomeHexColors) {
  EXPECT_EQ(AmpHColorToHex(u"&hFFA0B0C0"), u"#A0B0C0");
  EXPECT_EQ(AmpHColorToHex(u"&H80FF0000"), u"#FF000080");
  // With six digits the top byte is zero, so the colour is fully transparent and its 00 must be
  // kept in the text.
  EXPECT_EQ(AmpHColorToHex(u"&h112233"), u"#11223300");
  EXPECT_EQ(AmpHColorToHex(u"&h"), u"");
  // Nine digits do not fit in 32 bits; the text is refused instead of being cut.
  EXPECT_EQ(AmpHColorToHex(u"&h123456789"), u"");
  EXPECT_EQ(AmpHColorToHex(u"&hXYZ"), u"");
  EXPECT_EQ(AmpHColorToHex(u"#112233"), u"");
}

TEST(ColorValues, SourcesAndTheirExpressions) {
  VXCOLOR_SRC s{};
  ASSERT_TRUE(ParseColorSource(u"@Accent", 3, &s));
  EXPECT_EQ(ColorSourceExpression(s, u"3"), u"vxTheme_SrcRole( 3, VXROLE_ACCENT )");
  ASSERT_TRUE(ParseColorSource(u"#112233", 0, &s));
  EXPECT_EQ(ColorSourceExpression(s, u"0"), u"vxTheme_SrcFixed( 0, &hFF112233ul )");
  ASSERT_TRUE(ParseColorSource(u"#11111180|#EEEEEE", 7, &s));
  EXPECT_EQ(s.Target, 7);
  EXPECT_EQ(ColorSourceExpression(s, u"7"), u"vxTheme_SrcFixed2( 7, &h80111111ul, &hFFEEEEEEul )");
  s = vxTheme_SrcDerive(4, VXDERIVE_HOT, 3);
  EXPECT_EQ(ColorSourceExpression(s, u"4"), u"vxTheme_SrcDerive( 4, VXDERIVE_HOT, 3 )");
  // The derivation 9 has no constant of its own, so the expression falls back to VXDERIVE_SAME and
  // the generated code still names something that exists.
  s = vxTheme_SrcDerive(4, 9, 3);
  EXPECT_EQ(ColorSourceExpression(s, u"4"), u"vxTheme_SrcDerive( 4, VXDERIVE_SAME, 3 )");
  // A source of kind 0 has no expression, and the empty text tells the caller so.
  s.Kind = 0;
  EXPECT_EQ(ColorSourceExpression(s, u"4"), u"");

  // The marker has target 9 while the failing calls pass target 1, so a partial write by
  // ParseColorSource would show.
  VXCOLOR_SRC untouched = vxTheme_SrcFixed(9, 0x01020304u);
  for (std::u16string_view bad : {u"@Nope", u"#12", u"#111111|@Text", u""}) {
    EXPECT_FALSE(ParseColorSource(bad, 1, &untouched));
    EXPECT_EQ(untouched.Target, 9);
  }
  EXPECT_EQ(RoleConstantName(0), u"VXROLE_WINDOW");
  EXPECT_EQ(RoleConstantName(2), u"VXROLE_SURFACEHOT");
  // 22 is the last role. Numbers past either end give the bare prefix instead of reading outside
  // the table.
  EXPECT_EQ(RoleConstantName(22), u"VXROLE_ERROR");
  EXPECT_EQ(RoleConstantName(23), u"VXROLE_");
  EXPECT_EQ(RoleConstantName(-1), u"VXROLE_");
}

// For the button, slot numbers go up by 4 from one state to the next: BackColor is 0 when Normal,
// 4 Hot, 8 Pressed and 12 Disabled, and ForeColor is 1, 5, 9 and 13.
TEST(ColorValues, StateColoursAreDerivedFromNormalOnes) {
  const ControlDef* button = FindControlDef(u"Button");
  ASSERT_NE(button, nullptr);
  ValueList colors;
  // ForeColor is set before BackColor on purpose: the recipe must follow the slot order, not the
  // order of this list.
  ValueList_Set(colors, u"ForeColor", u"#FFFFFF", 0);
  ValueList_Set(colors, u"BackColor", u"#112233", 0);
  // A name that matches no slot adds nothing, so two fixed and six derived entries remain.
  ValueList_Set(colors, u"NoSuchSlot", u"#000000", 0);
  std::vector<VXCOLOR_SRC> recipe;
  DeriveStateColors(colors, button, recipe);
  // Set colours in slot order first, then per Normal slot Hot, Pressed,
  // Disabled; a foreground keeps its colour on hover and press.
  struct Want {
    uint16_t target;
    uint8_t kind, arg;
    uint32_t value;
  };
  const Want want[] = {
      {0, VXSRC_FIXED, 0, 0xFF112233u},       {1, VXSRC_FIXED, 0, 0xFFFFFFFFu},
      {4, VXSRC_DERIVE, VXDERIVE_HOT, 0},     {8, VXSRC_DERIVE, VXDERIVE_PRESSED, 0},
      {12, VXSRC_DERIVE, VXDERIVE_DISABLED, 0}, {5, VXSRC_DERIVE, VXDERIVE_SAME, 1},
      {9, VXSRC_DERIVE, VXDERIVE_SAME, 1},    {13, VXSRC_DERIVE, VXDERIVE_DISABLED, 1},
  };
  ASSERT_EQ(recipe.size(), std::size(want));
  for (size_t i = 0; i < recipe.size(); ++i) {
    EXPECT_EQ(recipe[i].Target, want[i].target) << i;
    EXPECT_EQ(recipe[i].Kind, want[i].kind) << i;
    if (want[i].kind == VXSRC_DERIVE) {
      EXPECT_EQ(recipe[i].Arg, want[i].arg) << i;
    }
    // What Value holds depends on the kind: the colour itself for a fixed source, the number of
    // the Normal slot it starts from for a derived one.
    EXPECT_EQ(recipe[i].Value, want[i].value) << i;
  }

  recipe.clear();
  DeriveStateColors({}, button, recipe);
  EXPECT_TRUE(recipe.empty());
  DeriveStateColors(colors, nullptr, recipe);
  EXPECT_TRUE(recipe.empty());

  // A state colour the user set keeps its own source and nothing else.
  ValueList hotOnly;
  // Derivation starts from Normal slots alone, so a Hot colour by itself brings no Pressed or
  // Disabled entry.
  ValueList_Set(hotOnly, u"BackColorHot", u"@Accent", 0);
  DeriveStateColors(hotOnly, button, recipe);
  ASSERT_EQ(recipe.size(), 1u);
  EXPECT_EQ(recipe[0].Target, 4);
  EXPECT_EQ(recipe[0].Kind, VXSRC_ROLE);

  // A set Hot colour is not overridden by the one derived from Normal.
  recipe.clear();
  ValueList_Set(hotOnly, u"BackColor", u"#000000", 0);
  DeriveStateColors(hotOnly, button, recipe);
  // Two colours that were set, targets 0 and 4, and two derived ones, 8 and 12. The derived entry
  // for 4 is missing because the user's role already fills that slot.
  ASSERT_EQ(recipe.size(), 4u);
  EXPECT_EQ(recipe[0].Target, 0);
  EXPECT_EQ(recipe[1].Target, 4);
  EXPECT_EQ(recipe[1].Kind, VXSRC_ROLE);
  EXPECT_EQ(recipe[2].Target, 8);
  EXPECT_EQ(recipe[3].Target, 12);
}

}  // namespace color_source_test
}  // namespace vx
