// Designer texts: list values and their schemas, and the conversions of the
// property adapters (numbers, colours, floats, enum maps).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "vxControls/vxCatalog/vxCatalog.h"

namespace vxCatalog_values_test {

// Blank text holds no items, but each comma splits off one more item even when nothing stands
// beside it, so "," counts 2 and "a,,b" counts 3.
TEST(CatalogLists, CountingAndPickingItems) {
  EXPECT_EQ(CountListItems(u""), 0);
  EXPECT_EQ(CountListItems(u"   "), 0);
  EXPECT_EQ(CountListItems(u"x"), 1);
  EXPECT_EQ(CountListItems(u"a,,b"), 3);
  EXPECT_EQ(CountListItems(u","), 2);
  EXPECT_EQ(CountListItems(u"\t"), 1);  // only blanks are trimmed
  // Indexes start at 0, and the blanks around an item are dropped.
  EXPECT_EQ(ListItemAt(u"a, b ,c", 1), u"b");
  EXPECT_EQ(ListItemAt(u"a, b ,c", 2), u"c");
  // An index past either end gives the same empty text as an item that is empty, like the second
  // one of "a,". Only CountListItems tells the two apart.
  EXPECT_EQ(ListItemAt(u"a, b ,c", 3), u"");
  EXPECT_EQ(ListItemAt(u"a, b ,c", -1), u"");
  // The outer blanks go, but the tab stops the trimming and stays part of the item.
  EXPECT_EQ(ListItemAt(u" \ta ", 0), u"\ta");
  EXPECT_EQ(ListItemAt(u"a,", 1), u"");
  EXPECT_EQ(CompactList(u"4, 8 ,4"), u"4,8,4");
  EXPECT_EQ(CompactList(u"1, 2,3 "), u"1,2,3");
  EXPECT_EQ(CompactList(u"   "), u"");
}

// A schema item is split at its first colon into name and type, which is why "A:b:c" has the type
// "b:c".
TEST(CatalogLists, Schemas) {
  EXPECT_EQ(ListSchemaNames(u"Left:int,Top:int"), u"Left, Top");
  // Without a colon the name is empty, while ListSchemaType takes the whole item as the type.
  EXPECT_EQ(ListSchemaNames(u"Left:int,Top"), u"Left, ");
  EXPECT_EQ(ListSchemaNames(u""), u"");
  EXPECT_EQ(ListSchemaType(u"Left:int,Top:float", 1), u"float");
  // The type keeps its leading blank, so " int" does not equal "int". CheckListValue below
  // therefore accepts "anything" for "Left : int".
  EXPECT_EQ(ListSchemaType(u"Left: int", 0), u" int");
  EXPECT_EQ(ListSchemaType(u"Left", 0), u"Left");
  EXPECT_EQ(ListSchemaType(u"Left:int", 1), u"");
  EXPECT_EQ(ListSchemaType(u"A:b:c", 0), u"b:c");
}

// An empty message means the value is accepted. "1,2,3," passes the count with 4 items and then
// fails at Bottom, because its last item is empty; an empty text item is accepted. Floats are held
// to a stricter form than ReadDesignerNumber reads: "1e5" is refused here, although exponents
// convert there.
TEST(CatalogLists, CheckListValue) {
  const std::u16string rect = u"Left:int,Top:int,Right:int,Bottom:int";
  struct Case {
    std::u16string value, schema, message;
  } cases[] = {
      {u"1,2,3,4", rect, u""},
      {u"1,2", rect, u"needs 4 values: Left, Top, Right, Bottom"},
      {u"x,2,3,4", rect, u"needs int for Left"},
      {u"-1, 2 ,3,4", rect, u""},
      {u"--1,2,3,4", rect, u"needs int for Left"},
      {u"1,-,3,4", rect, u"needs int for Top"},
      {u"1,2,3,", rect, u"needs int for Bottom"},
      {u"5", u"Left:int,Top:int", u"needs 2 values: Left, Top"},
      {u"", u"", u""},
      {u"5", u"", u"needs 0 values: "},
      {u"2024, x, 1", u"Year:int,Month:int,Day:int", u"needs int for Month"},
      {u"&H80FF0000, &h1, true", u"Back:color,Fore:color,Show:bool", u""},
      {u"&hGG", u"Back:color", u"needs color for Back"},
      {u"&h", u"Back:color", u"needs color for Back"},
      {u"&h123456789", u"Back:color", u"needs color for Back"},
      {u"&h12345678", u"Back:color", u""},
      {u"#FF0000", u"Back:color", u"needs color for Back"},
      {u"True", u"Show:bool", u"needs bool for Show"},
      {u"false", u"Show:bool", u""},
      {u"1.5", u"F:float", u""},
      {u"-0.25", u"F:float", u""},
      {u".5", u"F:float", u""},
      {u"5.", u"F:float", u""},
      {u"1.2.3", u"F:float", u"needs float for F"},
      {u"1e5", u"F:float", u"needs float for F"},
      {u".", u"F:float", u"needs float for F"},
      {u"-", u"F:float", u"needs float for F"},
      {u"anything", u"Left : int", u""},
      {u", x", u"A:text,B:text", u""},
      {u"x", u"Left :int", u"needs int for Left "},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CheckListValue(c.value, c.schema), c.message)
        << std::string(c.value.begin(), c.value.end()) << " / " << std::string(c.schema.begin(), c.schema.end());
}

// The longest numeric start of the text counts and the rest is ignored: "12px" gives 12, "&B102"
// stops at the 2 and gives binary 10, which is 2, and "0x10" stops at the x and gives 0. Halves go
// to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
TEST(CatalogConvert, IntTexts) {
  struct Case {
    const char16_t* text;
    // INT32_MIN also stands for nan and for numbers that do not fit. "&hFFFFFFFF" is read as
    // 4294967295 and so ends there, not at -1.
    int32_t value;
  } cases[] = {
      {u"2.5", 2},         {u"3.5", 4},          {u"-0.5", 0},     {u"&h10", 16},
      {u"0x10", 0},        {u"0X10", 0},         {u"1e3", 1000},   {u"99999999999", INT32_MIN},
      {u"2147483647", 2147483647}, {u"2147483648", INT32_MIN}, {u"-2147483648", INT32_MIN},
      {u"-2147483647", -2147483647}, {u"12px", 12}, {u"1.5d3", 1500}, {u"1.5D3", 1500},
      {u"abc", 0},         {u"", 0},             {u"   ", 0},      {u"  7", 7},
      {u"&H1f", 31},       {u"&o17", 15},        {u"&17", 15},     {u"&b101", 5},
      {u"&B102", 2},       {u"&hZ", 0},          {u"&", 0},        {u"&hFFFFFFFF", INT32_MIN},
      {u"&h7FFFFFFF", 2147483647}, {u"nan", INT32_MIN}, {u"3000000000", INT32_MIN},
      {u"&hFFFFFFFFFFFFFFFFFFFF", INT32_MIN}, {u"\u0661", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReadDesignerInt(c.text), c.value) << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
}

TEST(CatalogConvert, FloatAndColourTexts) {
  EXPECT_DOUBLE_EQ(ReadDesignerNumber(u"0.12"), 0.12);
  EXPECT_DOUBLE_EQ(ReadDesignerNumber(u"-1.5e2"), -150);
  EXPECT_DOUBLE_EQ(ReadDesignerNumber(u"&h10"), 16);
  // The C hexadecimal form is not read: the number ends before the x.
  EXPECT_DOUBLE_EQ(ReadDesignerNumber(u"0x1p3"), 0);
  struct Case {
    const char16_t* text;
    // Unlike the int reader, colours keep the low 32 bits of a larger number: 4294967297 is 2^32 +
    // 1 and gives 1, and -1 sets all bits.
    uint32_t value;
  } colors[] = {
      {u"&hFF336699", 0xFF336699u}, {u"&h00000000", 0},  {u"#336699", 0},
      {u"-1", 0xFFFFFFFFu},         {u"16", 16},         {u"  &h10", 16},
      {u"&h1FF336699", 0xFF336699u}, {u"4294967297", 1}, {u"", 0},
  };
  for (const auto& c : colors) EXPECT_EQ(ReadDesignerColor(c.text), c.value);
  EXPECT_EQ(FormatDesignerColor(0), u"&h00000000");
  EXPECT_EQ(FormatDesignerColor(0xFF336699u), u"&hFF336699");
  EXPECT_EQ(FormatDesignerColor(0xabcdefu), u"&h00ABCDEF");
  EXPECT_EQ(FormatDesignerFloat(0.1, false), u"0.1");
  // With true the text is as short as single precision allows; 0.1f widened to double is about
  // 0.10000000149.
  EXPECT_EQ(FormatDesignerFloat(0.1f, true), u"0.1");
  EXPECT_EQ(FormatDesignerFloat(0.12f, true), u"0.12");
  EXPECT_EQ(FormatDesignerFloat(1.25, true), u"1.25");
  EXPECT_EQ(FormatDesignerFloat(5, false), u"5");
  // The sign of a nan is dropped.
  EXPECT_EQ(FormatDesignerFloat(-std::nan(""), false), u"nan");
  EXPECT_EQ(FormatDesignerFloat(1e20, false), u"1e+20");
}

TEST(CatalogConvert, EnumMaps) {
  // The constants here equal the positions in the map, so Center is 1.
  const char16_t* align = u"Left=LBL_ALIGN_LEFT,Center=LBL_ALIGN_CENTER,Right=LBL_ALIGN_RIGHT";
  int32_t v = 99;
  EXPECT_TRUE(EnumConstantOf(align, u"Center", &v));
  EXPECT_EQ(v, 1);
  // 99 is no constant of this map, so it shows that a failed lookup leaves the output as it was.
  v = 99;
  EXPECT_FALSE(EnumConstantOf(align, u"center", &v));
  EXPECT_EQ(v, 99);
  EXPECT_FALSE(EnumConstantOf(align, u"", &v));
  EXPECT_EQ(EnumNameOf(align, 2), u"Right");
  EXPECT_EQ(EnumNameOf(align, 3), u"");
  EXPECT_EQ(EnumNameOf(align, -1), u"");
  // Whole names only: Suggest is a prefix of SuggestAppend.
  const char16_t* mode = u"Suggest=A,Append=B,SuggestAppend=C";
  EXPECT_TRUE(EnumConstantOf(mode, u"SuggestAppend", &v));
  EXPECT_EQ(v, 2);

  // Maps whose constants are not their positions.
  auto constant = [](const char16_t* control, const char16_t* prop, const char16_t* name) {
    // 1000 matches none of the constants expected below, so a failed lookup cannot pass for a
    // right one.
    int32_t value = 1000;
    EXPECT_TRUE(EnumConstantOf(FindPropertyDef(FindControlDef(control), prop)->EnumMap, name, &value));
    return value;
  };
  // Here -1 is a real constant with a name of its own, whereas the align map above has no name for
  // it.
  EXPECT_EQ(constant(u"DataGrid", u"SortMode", u"Auto"), -1);
  EXPECT_EQ(constant(u"DataGrid", u"SortMode", u"Host"), 2);
  EXPECT_EQ(constant(u"Avatar", u"Presence", u"None"), -1);
  EXPECT_EQ(constant(u"Avatar", u"Presence", u"Busy"), 2);
  EXPECT_EQ(constant(u"Avatar", u"Presence", u"OutOfOffice"), 5);
  EXPECT_EQ(constant(u"Badge", u"Presence", u"OutOfOffice"), 5);
  EXPECT_EQ(constant(u"Badge", u"Kind", u"Presence"), 4);
  EXPECT_EQ(constant(u"Chip", u"Status", u"Neutral"), 5);
  EXPECT_EQ(constant(u"Chip", u"Status", u"Accent"), 0);
  EXPECT_EQ(constant(u"MaskEdit", u"MaskKind", u"Fixed"), 1);
  EXPECT_EQ(constant(u"MaskEdit", u"MaskKind", u"Regex"), 6);
  // Fixed starts at 1, so 0 has no name even though the map has a first item.
  EXPECT_EQ(EnumNameOf(FindPropertyDef(FindControlDef(u"MaskEdit"), u"MaskKind")->EnumMap, 0), u"");
  EXPECT_EQ(EnumNameOf(FindPropertyDef(FindControlDef(u"Avatar"), u"Presence")->EnumMap, -1), u"None");
  EXPECT_EQ(EnumNameOf(FindPropertyDef(FindControlDef(u"DataGrid"), u"SortMode")->EnumMap, -1), u"Auto");
  // The Presence map of Badge has no None, unlike that of Avatar, although both give OutOfOffice
  // as 5.
  EXPECT_FALSE(EnumConstantOf(FindPropertyDef(FindControlDef(u"Badge"), u"Presence")->EnumMap, u"None", &v));
}

}  // namespace vxCatalog_values_test
