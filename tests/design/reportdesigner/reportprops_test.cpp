// The report property sheet model: rows per element, values as text, and
// typed values checked and written.

#include "design/reportdesigner/reportprops.h"

#include <gtest/gtest.h>

#include "vxControls/vxReportDef/vxReportDef.h"

namespace reportprops_test {

// Owns one small definition, so every test starts from fresh values. Tests index into it by file
// order: items[0] is a, items[1] is b, bands[3] is lines. New bands and items belong after these,
// or the indexes move. A copy would destroy def twice.
struct Def {
  Def() {
    std::u16string errors;
    def = vxReportDef_LoadText(
        u"format = 1\n[[source]]\nname = \"Orders\"\n[[source]]\nname = \"Lines\"\nparent = \"Orders\"\n"
        u"[[band]]\nid = \"d\"\nkind = \"detail\"\nsource = \"Orders\"\n"
        u"[[band]]\nid = \"gh\"\nkind = \"group_header\"\ngroup = \"[Customer]\"\n"
        u"[[band]]\nid = \"pf\"\nkind = \"page_footer\"\n"
        u"[[band]]\nid = \"lines\"\nkind = \"detail_report\"\nparent = \"d\"\nsource = \"Lines\"\n"
        u"[[item]]\nid = \"a\"\nband = \"d\"\nkind = \"line\"\n"
        u"[[item]]\nid = \"b\"\nband = \"d\"\nkind = \"custom\"\n"
        u"[[item]]\nid = \"c\"\nband = \"d\"\nkind = \"image\"\n",
        &errors);
    EXPECT_NE(def, nullptr) << std::string(errors.begin(), errors.end());
  }
  ~Def() { vxReportDef_Destroy(def); }
  VX_REPORTDEF* def;
};

// An element that is not found yields an empty list, as item:nothing shows below, so a check that
// a key is absent means something only for an element that exists.
std::vector<std::u16string> Keys(const VX_REPORTDEF* def, std::u16string_view sel) {
  std::vector<ReportPropertyRow> rows;
  BuildPropertyRows(def, sel, &rows);
  std::vector<std::u16string> keys;
  for (const ReportPropertyRow& r : rows) keys.push_back(r.key);
  return keys;
}

bool Has(const std::vector<std::u16string>& keys, std::u16string_view k) {
  return std::find(keys.begin(), keys.end(), k) != keys.end();
}

TEST(ReportProps, RowsPerElement) {
  Def d;
  EXPECT_EQ(Keys(d.def, u""), (std::vector<std::u16string>{u"title", u"paper", u"landscape", u"margin_left",
                                                           u"margin_top", u"margin_right", u"margin_bottom",
                                                           u"units", u"data_module", u"bool_text"}));
  // The text sets no margins, so this is the default: 20 mm is 20 * 72 / 25.4 = 56.69 points.
  EXPECT_EQ(GetPropertyText(d.def, u"", u"margin_left"), u"56.69");
  EXPECT_EQ(GetPropertyText(d.def, u"", u"landscape"), u"false");
  std::vector<ReportPropertyRow> rows;
  BuildPropertyRows(d.def, u"band:D", &rows);
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(rows[2].key, u"source");
  EXPECT_EQ(rows[2].choices, u"Orders,Lines");
  EXPECT_TRUE(Has(Keys(d.def, u"band:gh"), u"group"));
  EXPECT_TRUE(Has(Keys(d.def, u"band:gh"), u"repeat"));
  EXPECT_TRUE(Has(Keys(d.def, u"band:pf"), u"print_on_first_page"));
  EXPECT_FALSE(Has(Keys(d.def, u"band:d"), u"parent"));
  EXPECT_FALSE(Has(Keys(d.def, u"band:d"), u"level"));
  EXPECT_FALSE(Has(Keys(d.def, u"item:a"), u"back"));
  EXPECT_TRUE(Has(Keys(d.def, u"item:c"), u"expr"));
  EXPECT_FALSE(Has(Keys(d.def, u"item:c"), u"back"));
  BuildPropertyRows(d.def, u"item:b", &rows);
  ASSERT_GE(rows.size(), 7u);
  EXPECT_EQ(rows[6].key, u"tag");
  EXPECT_EQ(rows[6].editor, kEditNumber);
  EXPECT_TRUE(Keys(d.def, u"item:nothing").empty());
}

TEST(ReportProps, NumbersFlagsAndTexts) {
  Def d;
  // Blanks around the number are dropped, and a measure is kept to two decimals: 12.345 is stored
  // and shown as 12.35.
  EXPECT_EQ(SetPropertyText(d.def, u"", u"margin_left", u" 12.345 "), u"");
  EXPECT_FLOAT_EQ(d.def->margins[0], 12.35f);
  EXPECT_EQ(GetPropertyText(d.def, u"", u"margin_left"), u"12.35");
  // The 12.35 written above differs from the default of 56.69, so a refusal that reset the margin
  // instead of leaving it would show.
  for (std::u16string_view bad : {u"1e3", u"12,5", u"+3", u"-", u"1.2.3", u"", u"1 2"}) {
    SCOPED_TRACE(std::string(bad.begin(), bad.end()));
    EXPECT_EQ(SetPropertyText(d.def, u"", u"margin_left", bad), u"a number, please");
    EXPECT_FLOAT_EQ(d.def->margins[0], 12.35f);
  }
  EXPECT_EQ(SetPropertyText(d.def, u"", u"margin_top", u"-4"), u"");
  EXPECT_FLOAT_EQ(d.def->margins[1], -4);
  EXPECT_EQ(SetPropertyText(d.def, u"", u"margin_top", u"7."), u"");
  EXPECT_FLOAT_EQ(d.def->margins[1], 7);
  EXPECT_EQ(SetPropertyText(d.def, u"", u"landscape", u" TRUE "), u"");
  EXPECT_TRUE(d.def->landscape);
  // The word yes is not refused but read as false. The flag was set just above, so the change can
  // be seen.
  EXPECT_EQ(SetPropertyText(d.def, u"", u"landscape", u"yes"), u"");
  EXPECT_FALSE(d.def->landscape);
  // A tag is a whole number, and halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  EXPECT_EQ(SetPropertyText(d.def, u"item:b", u"tag", u"2.5"), u"");
  EXPECT_EQ(d.def->items[1].tag, 2);
  EXPECT_EQ(SetPropertyText(d.def, u"item:b", u"tag", u"3.5"), u"");
  EXPECT_EQ(d.def->items[1].tag, 4);
  EXPECT_EQ(SetPropertyText(d.def, u"band:d", u"kind", u"x"), u"?");
  EXPECT_EQ(SetPropertyText(d.def, u"band:d", u"nothing", u"x"), u"?");
  EXPECT_EQ(SetPropertyText(d.def, u"item:zz", u"x", u"1"), u"?");
}

// Tags past 2^24 went through a 32-bit float and came back changed.
TEST(ReportProps, LargeTagsKeepTheirDigits) {
  Def d;
  // This is 2^24 + 1, the first whole number a 32-bit float cannot hold; it would come back as
  // 16777216. The next value is also beyond a 32-bit integer.
  EXPECT_EQ(SetPropertyText(d.def, u"item:b", u"tag", u"16777217"), u"");
  EXPECT_EQ(d.def->items[1].tag, 16777217);
  EXPECT_EQ(SetPropertyText(d.def, u"item:b", u"tag", u"123456789012"), u"");
  EXPECT_EQ(GetPropertyText(d.def, u"item:b", u"tag"), u"123456789012");
}

// A number too large for its property (a 32-bit measure, a 64-bit tag)
// used to be stored as infinite or to wrap round to a negative tag; it is
// refused, and the value stays.
TEST(ReportProps, NumbersTooLargeForTheirPropertyAreRefused) {
  // About 1e40, where a 32-bit float ends near 3.4e38. The first tag below is 2^63, one more than
  // a signed 64-bit integer can hold.
  const std::u16string huge(40, u'9');
  struct Case {
    const char16_t* key;
    const char16_t* name;
    std::u16string value;
    const char16_t* kept;
  } cases[] = {
      {u"", u"margin_left", huge, u"56.69"},
      {u"band:d", u"height", huge, u"20"},
      {u"item:a", u"x", huge, u"0"},
      {u"item:a", u"size", u"-" + huge, u"10"},
      {u"item:b", u"tag", u"9223372036854775808", u"0"},
      {u"item:b", u"tag", u"99999999999999999999999", u"0"},
  };
  for (const Case& c : cases) {
    // A new definition for each case makes kept the untouched starting value of that property.
    Def d;
    SCOPED_TRACE(std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name)));
    EXPECT_EQ(SetPropertyText(d.def, c.key, c.name, c.value), u"a number, please");
    EXPECT_EQ(GetPropertyText(d.def, c.key, c.name), c.kept);
  }
  Def d;
  EXPECT_EQ(SetPropertyText(d.def, u"item:b", u"tag", u"-9000000000000000000"), u"");
  EXPECT_EQ(GetPropertyText(d.def, u"item:b", u"tag"), u"-9000000000000000000");
  // 1e20 is past the 64-bit range but well inside a float's, so a height takes it where a tag
  // would not: the limit follows the property's type.
  EXPECT_EQ(SetPropertyText(d.def, u"band:d", u"height", u"100000000000000000000"), u"");
}

TEST(ReportProps, RenamingBandsAndItems) {
  Def d;
  EXPECT_EQ(SetPropertyText(d.def, u"band:d", u"id", u"1d"), u"1d: not a name");
  EXPECT_EQ(SetPropertyText(d.def, u"band:d", u"id", u"GH"), u"GH: a band has that id");
  // A rename carries the references along: the band's items and its child band must name Detail_1
  // too, or they would point at nothing.
  EXPECT_EQ(SetPropertyText(d.def, u"band:d", u"id", u"Detail_1"), u"");
  EXPECT_EQ(d.def->items[0].band, u"Detail_1");
  EXPECT_EQ(d.def->bands[3].parent, u"Detail_1");
  // An item's own id is not a clash, so its case may change; item:a still finds it afterwards.
  EXPECT_EQ(SetPropertyText(d.def, u"item:a", u"id", u"A"), u"");
  EXPECT_EQ(d.def->items[0].id, u"A");
  EXPECT_EQ(SetPropertyText(d.def, u"item:a", u"id", u"b"), u"b: an item has that id");
  bool noTotals = true;
  // No definition is passed, so the answer rests on the kind of element and the key; x need not
  // exist. The call sets noTotals: true for a band's group, false for an item's expr.
  EXPECT_TRUE(IsExpressionProperty(u"band:x", u"group", &noTotals));
  EXPECT_TRUE(noTotals);
  EXPECT_TRUE(IsExpressionProperty(u"item:x", u"expr", &noTotals));
  EXPECT_FALSE(noTotals);
  EXPECT_FALSE(IsExpressionProperty(u"", u"title", &noTotals));
}

}  // namespace reportprops_test
