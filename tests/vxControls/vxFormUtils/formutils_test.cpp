// Form utilities: ids, value lists, anchor and dock words, glyph
// specifications (including refused code points) and tab order.
#include "vxControls/vxFormUtils/vxFormUtils.h"

#include <gtest/gtest.h>

namespace formutils_test {

// The functions under test accept these local structs and reach into them by member name, so the
// names here have to match what the utilities use.
struct Item {
  int32_t id;
};
struct Control {
  // The parent is given by name, not by index; an empty one puts the control directly on the form.
  std::u16string name, parent;
  int32_t page = 0, tabindex = 0;
  std::vector<std::u16string> pages;
  std::vector<int32_t> page_ids;
  std::vector<Item> items;
};
struct Form {
  std::vector<Control> controls;
};

// The first use of an id that is not negative is kept, 0 included; duplicates and negative ids are
// replaced. With true they get the lowest free number from 1 up, so 3, 3, -1, 0 becomes 3, 1, 2,
// 0. With false they continue after the highest id, which gives 4 and 5.
TEST(FormUtils, NormalizeIdsKeepsValidIdsAndFillsTheRest) {
  std::vector<int32_t> a{3, 3, -1, 0};
  NormalizeIds(a, true);
  EXPECT_EQ(a, (std::vector<int32_t>{3, 1, 2, 0}));
  std::vector<int32_t> b{3, 3, -1, 0};
  NormalizeIds(b, false);
  EXPECT_EQ(b, (std::vector<int32_t>{3, 4, 5, 0}));
  Control c;
  c.items = {{5}, {5}};
  c.pages = {u"a", u"b", u"c"};
  // Fewer ids than pages: the list is filled up to one id per page.
  c.page_ids = {7};
  NormalizeControlIds(c, true);
  EXPECT_EQ(c.items[1].id, 1);
  EXPECT_EQ(c.page_ids, (std::vector<int32_t>{7, 1, 2}));
  // There is no id for a page 9, so the number itself comes back.
  EXPECT_EQ(PageIdOrIndex(c, 9), 9);
  EXPECT_EQ(FormControl_PageName(c, 3), u"");
  EXPECT_EQ(FormControl_PageName(c, 1), u"b");
}

// Keys are case-sensitive, so "a" and "A" are two entries. Setting a key again replaces value and
// kind in place, which keeps the entry at index 0.
TEST(FormUtils, ValueListSetsAndGets) {
  ValueList v;
  ValueList_Set(v, u"a", u"1", 0);
  ValueList_Set(v, u"A", u"2", 0);
  ValueList_Set(v, u"a", u"3", 9);
  EXPECT_EQ(v.size(), 2u);
  EXPECT_EQ(ValueList_Get(v, u"a", u"x"), u"3");
  EXPECT_EQ(v[0].kind, 9);
  EXPECT_EQ(ValueList_Get(v, u"b", u"x"), u"x");
  EXPECT_EQ(ValueList_IndexOf(v, u"A"), 1);
}

// Anchors are a sum of bits: left 1, top 2, right 4, bottom 8, so left and right give 5.
TEST(FormUtils, AnchorAndDockWords) {
  int32_t a = -1;
  EXPECT_TRUE(ParseAnchorText(u"left  right", &a));
  EXPECT_EQ(a, 5);
  // A failed parse still writes its output: 3, left and top, for anchors, and 0 for docking
  // further down. An empty anchor text is valid and means 0.
  EXPECT_FALSE(ParseAnchorText(u"left middle", &a));
  EXPECT_EQ(a, 3);
  EXPECT_TRUE(ParseAnchorText(u"", &a));
  EXPECT_EQ(a, 0);
  EXPECT_FALSE(ParseAnchorText(u"Left", &a));
  EXPECT_EQ(AnchorText(0), u"none");
  EXPECT_EQ(AnchorText(3), u"left top");
  EXPECT_EQ(AnchorText(15), u"left top right bottom");
  int32_t d = -1;
  EXPECT_TRUE(ParseDockText(u"fill", &d));
  EXPECT_EQ(d, 5);
  EXPECT_FALSE(ParseDockText(u"Fill", &d));
  EXPECT_EQ(d, 0);
  EXPECT_EQ(DockText(2), u"bottom");
  EXPECT_EQ(DockText(9), u"none");
}

// A specification is a font name, a colon and a hexadecimal code. If any part does not fit, the
// code is 0, the font is empty and the whole input is returned as plain text. A code above FFFF
// comes out as a surrogate pair.
TEST(FormUtils, GlyphSpecifications) {
  struct Case {
    std::u16string spec;
    int32_t code;
    std::u16string font, text;
  } cases[] = {
      {u"Fluent:e8a5", 0xE8A5, u"Fluent", u"\uE8A5"},
      {u":E8A5", 0, u"", u":E8A5"},
      {u"E8A5", 0, u"", u"E8A5"},
      {u"Fluent:E8A5G", 0, u"", u"Fluent:E8A5G"},
      {u"Fluent:1F600", 0x1F600, u"Fluent", u"\U0001F600"},
      {u"Fluent:10FFFF", 0x10FFFF, u"Fluent", u"\U0010FFFF"},
      // Not characters: refused, so no broken UTF-16 comes out.
      {u"Fluent:110000", 0, u"", u"Fluent:110000"},
      {u"Fluent:FFFFFF", 0, u"", u"Fluent:FFFFFF"},
      {u"Fluent:D800", 0, u"", u"Fluent:D800"},
      {u"Fluent:DFFF", 0, u"", u"Fluent:DFFF"},
  };
  for (const Case& c : cases) {
    // Copying unit by unit into a narrow string for the message works because the specifications
    // are plain ASCII.
    EXPECT_EQ(GlyphSpec_Code(c.spec), c.code) << std::string(c.spec.begin(), c.spec.end());
    EXPECT_EQ(GlyphSpec_Font(c.spec), c.font);
    EXPECT_EQ(GlyphSpec_Text(c.spec), c.text);
  }
  EXPECT_EQ(GlyphSpec_CodeText(u"Icons:e8a5"), u"e8a5");
  EXPECT_EQ(GlyphSpec_Format(u"Fluent", 0x41), u"Fluent:0041");
  EXPECT_EQ(GlyphSpec_Format(u"Fluent", 0x1F600), u"Fluent:1F600");
  EXPECT_EQ(ParseHexCode(u"f"), 0);
  EXPECT_EQ(ParseHexCode(u"0f0b"), 0xF0B);
  // The input is trimmed, "u+" is dropped, the digits become capitals padded to four, and the
  // missing font is taken from the second argument, or is Fluent if that is empty. A font in the
  // input wins. Text that is no valid code, such as "OK" or "D800", stays as it is.
  EXPECT_EQ(GlyphSpec_Normalize(u" u+e8a5 ", u"Fluent:E700"), u"Fluent:E8A5");
  EXPECT_EQ(GlyphSpec_Normalize(u"f0b", u""), u"Fluent:0F0B");
  EXPECT_EQ(GlyphSpec_Normalize(u"Icons:e8a5", u"Fluent:E700"), u"Icons:E8A5");
  EXPECT_EQ(GlyphSpec_Normalize(u"ab", u"Icons:E700"), u"Icons:00AB");
  EXPECT_EQ(GlyphSpec_Normalize(u"OK", u"Fluent:E700"), u"OK");
  EXPECT_EQ(GlyphSpec_Normalize(u"D800", u"Fluent:E700"), u"D800");
  EXPECT_EQ(GlyphSpec_Normalize(u"  ", u"Fluent:E700"), u"");
}

TEST(FormUtils, TabOrderOfSiblingGroups) {
  Form f;
  auto make = [](const char16_t* name, const char16_t* parent, int32_t tab) {
    Control c;
    c.name = name;
    c.parent = parent;
    c.tabindex = tab;
    return c;
  };
  f.controls = {make(u"A", u"", 5), make(u"B", u"", 0), make(u"C", u"", 2), make(u"D", u"Panel", 1)};
  // Positions count from 1 within each parent. A tab index of 0 sorts last, so C with 2 comes
  // first, A with 5 second and B third, while D is alone in its panel.
  EXPECT_EQ(ComputeTabOrder(f), (std::vector<int32_t>{2, 3, 1, 1}));
  // Moving B to the front renumbers its siblings and leaves D alone. A position past the end, such
  // as 99 below, becomes the last one, 3.
  FormDoc_SetTabPosition(f, u"b", 1);
  EXPECT_EQ(f.controls[1].tabindex, 1);
  EXPECT_EQ(f.controls[2].tabindex, 2);
  EXPECT_EQ(f.controls[0].tabindex, 3);
  EXPECT_EQ(f.controls[3].tabindex, 1);
  FormDoc_SetTabPosition(f, u"A", 99);
  EXPECT_EQ(f.controls[0].tabindex, 3);
  FormDoc_SetTabPosition(f, u"nobody", 1);
  EXPECT_EQ(NamedList_IndexOf(f, u"c"), 2);
  EXPECT_EQ(NamedList_IndexOf(f, u"Z"), -1);
}

}  // namespace formutils_test

namespace formutils_test {

Form FormOf(std::initializer_list<std::pair<const char16_t*, const char16_t*>> controls) {
  Form f;
  for (const auto& [name, parent] : controls) {
    Control c;
    c.name = name;
    c.parent = parent;
    f.controls.push_back(c);
  }
  return f;
}

// The index has to agree with the plain search, also for letters outside ASCII, repeated names and
// the empty name. A control without a parent and an index off the form both give -1.
TEST(FormUtils, TheNameIndexFindsWhatTheListWalkFinds) {
  const Form f = FormOf({{u"pnlMain", u""}, {u"btnOK", u"pnlmain"}, {u"BTNok", u""}, {u"Ä", u""}});
  const FormNameIndex names(f);
  for (const char16_t* name : {u"pnlMain", u"PNLMAIN", u"btnok", u"Btnok", u"ä", u"Ä", u"none", u""})
    EXPECT_EQ(names.Find(name), NamedList_IndexOf(f, name));
  EXPECT_EQ(names.Find(u"btnok"), 1);  // the first of two spellings
  EXPECT_EQ(FormNameIndex_ParentOf(names, f, 1), 0);
  EXPECT_EQ(FormNameIndex_ParentOf(names, f, 0), -1);
  EXPECT_EQ(FormNameIndex_ParentOf(names, f, 9), -1);
}

// Only a control that is itself on the ring counts, and the lowest index wins. In the tail case t
// leads to r2, then r1, then r2 again without coming back to t, so the answer is 1, not 0.
TEST(FormUtils, TheFirstControlOnARingOfParents) {
  struct Case {
    const char* why;
    Form form;
    int32_t first;
  } cases[] = {
      {"no parents", FormOf({{u"a", u""}, {u"b", u""}}), -1},
      {"a chain that ends at the form", FormOf({{u"c", u"b"}, {u"b", u"a"}, {u"a", u""}}), -1},
      {"a parent not on the form ends the chain", FormOf({{u"a", u"gone"}, {u"b", u"a"}}), -1},
      {"its own parent, letter case ignored", FormOf({{u"a", u""}, {u"b", u"B"}}), 1},
      {"a ring of two", FormOf({{u"x", u""}, {u"p", u"q"}, {u"q", u"p"}}), 1},
      {"a tail that leads into a ring is not on it", FormOf({{u"t", u"r2"}, {u"r1", u"r2"}, {u"r2", u"r1"}}), 1},
      {"the ring's first member in form order", FormOf({{u"r3", u"r1"}, {u"r1", u"r2"}, {u"r2", u"r3"}}), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(FormDoc_FirstInParentCycle(c.form, FormNameIndex(c.form)), c.first);
  }
}

}  // namespace formutils_test
