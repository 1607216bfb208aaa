// The group table: levels as header and footer bands, and the main
// source's sort kept in step with them.

#include "design/reportdesigner/grouptable.h"

#include <gtest/gtest.h>

#include "vxControls/vxReportDef/vxReportDef.h"

namespace grouptable_test {

struct Report {
  explicit Report(std::u16string_view bands, std::u16string_view sort = u"[Amount]") {
    std::u16string errors;
    def = vxReportDef_LoadText(u"format = 1\n[[source]]\nname = \"Orders\"\nsort = \"" + std::u16string(sort) +
                                   u"\"\n[[band]]\nid = \"detail\"\nkind = \"detail\"\nsource = \"orders\"\n" +
                                   std::u16string(bands),
                               &errors);
    EXPECT_NE(def, nullptr) << std::string(errors.begin(), errors.end());
    InitGroupTable(&table, def);
  }
  ~Report() { vxReportDef_Destroy(def); }
  std::u16string Sort() const { return def->sources[0].sort; }
  VX_REPORTDEF* def = nullptr;
  ReportTableEdit table;
};

constexpr char16_t kCustomerLevel[] =
    u"[[band]]\nid = \"gh\"\nkind = \"group_header\"\ngroup = \"[Customer]\"\n"
    u"[[band]]\nid = \"gf\"\nkind = \"group_footer\"\n"
    u"[[item]]\nid = \"t\"\nband = \"gf\"\nkind = \"text\"\n";

TEST(GroupTable, AddingALevelAndItsSort) {
  Report r(u"");
  EXPECT_EQ(GroupTableRowCount(&r.table), 0);
  EXPECT_EQ(GetGroupTableValue(&r.table, -1, u"sort"), u"[Amount]");
  EXPECT_EQ(AddGroupTableEntry(&r.table), u"");
  EXPECT_GE(vxReportDef_FindBand(r.def, u"groupHeader1"), 0);
  EXPECT_GE(vxReportDef_FindBand(r.def, u"groupFooter1"), 0);
  EXPECT_EQ(r.Sort(), u"[Amount]");
  EXPECT_EQ(SetGroupTableValue(&r.table, 0, u"group", u"[Customer]"), u"");
  EXPECT_EQ(r.Sort(), u"[Customer], [Amount]");
  EXPECT_EQ(SetGroupTableValue(&r.table, 0, u"descending", u" TRUE"), u"");
  EXPECT_EQ(r.Sort(), u"[Customer] desc, [Amount]");
  EXPECT_EQ(GroupTableEntryLabel(&r.table, 0), u"1  [Customer]");
  EXPECT_EQ(SetGroupTableValue(&r.table, 3, u"group", u"x"), u"?");
  EXPECT_EQ(SetGroupTableValue(&r.table, -1, u"group", u"x"), u"?");
}

// A level grouped on an expression (the year of a date) can't be handed to
// the data source as a sort key: written into the sort it made the report
// refuse to run ("sort names no field"). The sort stops at that level and
// keeps the extra keys, which the user points at the field behind it.
TEST(GroupTable, ALevelOnAnExpressionLeavesTheSortToTheExtraKeys) {
  Report r(u"", u"[Shipped]");
  ASSERT_EQ(AddGroupTableEntry(&r.table), u"");
  EXPECT_EQ(SetGroupTableValue(&r.table, 0, u"group", u"Year([Shipped])"), u"");
  EXPECT_EQ(r.Sort(), u"[Shipped]");
  ASSERT_EQ(AddGroupTableEntry(&r.table), u"");
  EXPECT_EQ(SetGroupTableValue(&r.table, 1, u"group", u"[Customer]"), u"");
  EXPECT_EQ(r.Sort(), u"[Shipped]") << "a key after the expression would sort ahead of it";
  // Field keys as the sort text takes them still go in, in level order.
  EXPECT_EQ(SetGroupTableValue(&r.table, 0, u"group", u"[Orders.Region]"), u"");
  EXPECT_EQ(r.Sort(), u"[Orders.Region], [Customer], [Shipped]");
  EXPECT_EQ(SetGroupTableValue(&r.table, 1, u"group", u"[Customer] & [City]"), u"");
  EXPECT_EQ(r.Sort(), u"[Orders.Region], [Shipped]");
  // A source that declares its fields: a calculated field is no key of its
  // data either, a declared field in other letters is.
  Report d(u"", u"[Day]");
  d.def->sources[0].fields = {VXREPORTDEF_FIELD{u"Customer", 1}, VXREPORTDEF_FIELD{u"Day", 5}};
  ASSERT_EQ(AddGroupTableEntry(&d.table), u"");
  EXPECT_EQ(SetGroupTableValue(&d.table, 0, u"group", u"[Month]"), u"");
  EXPECT_EQ(d.Sort(), u"[Day]");
  EXPECT_EQ(SetGroupTableValue(&d.table, 0, u"group", u"[orders.CUSTOMER]"), u"");
  EXPECT_EQ(d.Sort(), u"[orders.CUSTOMER], [Day]");
}

// The order of a level on an expression is that of the extra key standing
// in for it, which the report keeps: reopening the table shows the level
// as the user left it, and the levels inside it take no extra key as theirs.
TEST(GroupTable, ALevelOnAnExpressionKeepsItsOrderInTheKeyStandingInForIt) {
  Report r(u"", u"[Shipped], [Amount]");
  ASSERT_EQ(AddGroupTableEntry(&r.table), u"");
  ASSERT_EQ(SetGroupTableValue(&r.table, 0, u"group", u"Year([Shipped])"), u"");
  ASSERT_EQ(AddGroupTableEntry(&r.table), u"");
  ASSERT_EQ(SetGroupTableValue(&r.table, 1, u"group", u"[Amount]"), u"");
  EXPECT_EQ(SetGroupTableValue(&r.table, 0, u"descending", u"true"), u"");
  EXPECT_EQ(r.Sort(), u"[Shipped] desc, [Amount]");
  InitGroupTable(&r.table, r.def);
  EXPECT_EQ(GetGroupTableValue(&r.table, 0, u"descending"), u"true");
  EXPECT_EQ(GetGroupTableValue(&r.table, -1, u"sort"), u"[Shipped] desc, [Amount]");
  EXPECT_EQ(SetGroupTableValue(&r.table, 1, u"repeat", u"true"), u"");
  EXPECT_EQ(r.Sort(), u"[Shipped] desc, [Amount]");
  // The key typed with its direction gives the level that order.
  EXPECT_EQ(SetGroupTableValue(&r.table, -1, u"sort", u"[shipped] ASC, [Amount]"), u"");
  EXPECT_EQ(GetGroupTableValue(&r.table, 0, u"descending"), u"false");
  EXPECT_EQ(SetGroupTableValue(&r.table, 0, u"descending", u"false"), u"");
  EXPECT_EQ(r.Sort(), u"[shipped], [Amount]");
  InitGroupTable(&r.table, r.def);
  EXPECT_EQ(GetGroupTableValue(&r.table, 0, u"descending"), u"false");
  // A key like an inner level's is one of the extra keys, not that level's.
  EXPECT_EQ(SetGroupTableValue(&r.table, -1, u"sort", u"[Amount], [Shipped]"), u"");
  InitGroupTable(&r.table, r.def);
  EXPECT_EQ(SetGroupTableValue(&r.table, 1, u"repeat", u"false"), u"");
  EXPECT_EQ(r.Sort(), u"[Amount], [Shipped]");
  // With no key to stand in, the level's rows follow no sort.
  EXPECT_EQ(SetGroupTableValue(&r.table, -1, u"sort", u""), u"");
  EXPECT_EQ(SetGroupTableValue(&r.table, 0, u"descending", u"true"), u"");
  EXPECT_EQ(r.Sort(), u"");
  EXPECT_EQ(GetGroupTableValue(&r.table, 0, u"descending"), u"false");
}

TEST(GroupTable, BindingReadsTheSort) {
  struct Case {
    std::u16string sort;
    bool descending;
    std::u16string extra, next;
  };
  const Case cases[] = {
      {u"[customer] DESC, [Amount]", true, u"[Amount]", u"[Customer] desc, [Amount]"},
      {u"[Amount], [Customer]", false, u"[Amount], [Customer]", u"[Customer], [Amount], [Customer]"},
      {u"[Customer]  desc", false, u"[Customer]  desc", u"[Customer], [Customer]  desc"},
      {u"[Customer] asc", false, u"", u"[Customer]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sort.begin(), c.sort.end()));
    Report r(kCustomerLevel, c.sort);
    EXPECT_EQ(GetGroupTableValue(&r.table, 0, u"descending"), c.descending ? u"true" : u"false");
    EXPECT_EQ(r.table.extraSort, c.extra);
    SetGroupTableValue(&r.table, 0, u"repeat", u"true");
    EXPECT_EQ(r.Sort(), c.next);
  }
}

TEST(GroupTable, FootersAndDeletion) {
  Report r(std::u16string(kCustomerLevel) +
           u"[[band]]\nid = \"gh2\"\nkind = \"group_header\"\nlevel = 1\ngroup = \"[Day]\"\n"
           u"[[band]]\nid = \"gf2\"\nkind = \"group_footer\"\nlevel = 1\n");
  ASSERT_EQ(GroupTableRowCount(&r.table), 2);
  SetGroupTableValue(&r.table, 1, u"descending", u"true");
  EXPECT_EQ(r.Sort(), u"[Customer], [Day] desc, [Amount]");
  EXPECT_EQ(DeleteGroupTableEntry(&r.table, 0), u"");
  EXPECT_LT(vxReportDef_FindBand(r.def, u"gh"), 0);
  EXPECT_LT(vxReportDef_FindItem(r.def, u"t"), 0);
  EXPECT_EQ(r.def->bands[size_t(vxReportDef_FindBand(r.def, u"gh2"))].level, 0);
  EXPECT_EQ(r.def->bands[size_t(vxReportDef_FindBand(r.def, u"gf2"))].level, 0);
  EXPECT_EQ(GetGroupTableValue(&r.table, 0, u"descending"), u"true");
  EXPECT_EQ(r.Sort(), u"[Day] desc, [Amount]");
  // A footer switched on while another band has the id gets a suffix.
  Report s(u"[[band]]\nid = \"gh\"\nkind = \"group_header\"\ngroup = \"[Customer]\"\n"
           u"[[band]]\nid = \"groupFooter1\"\nkind = \"report_footer\"\n");
  EXPECT_EQ(SetGroupTableValue(&s.table, 0, u"footer", u"true"), u"");
  EXPECT_GE(vxReportDef_FindBand(s.def, u"groupFooter1_2"), 0);
  EXPECT_EQ(SetGroupTableValue(&s.table, 0, u"footer", u"false"), u"");
  EXPECT_LT(vxReportDef_FindBand(s.def, u"groupFooter1_2"), 0);
}

TEST(GroupTable, MovingSwapsLevelsAndFlags) {
  Report r(std::u16string(kCustomerLevel) +
           u"[[band]]\nid = \"gh2\"\nkind = \"group_header\"\nlevel = 1\ngroup = \"[Day]\"\n");
  SetGroupTableValue(&r.table, 0, u"descending", u"true");
  EXPECT_TRUE(MoveGroupTableEntry(&r.table, 0, 1));
  EXPECT_EQ(r.Sort(), u"[Day], [Customer] desc, [Amount]");
  EXPECT_EQ(r.def->bands[size_t(vxReportDef_FindBand(r.def, u"gf"))].level, 1);
  EXPECT_FALSE(MoveGroupTableEntry(&r.table, 1, 1));
}

// Headers past a missing level were left out of the table without a word.
TEST(GroupTable, AGapInTheLevelsIsReported) {
  Report r(std::u16string(kCustomerLevel) +
           u"[[band]]\nid = \"gh3\"\nkind = \"group_header\"\nlevel = 2\ngroup = \"[Day]\"\n");
  EXPECT_EQ(GroupTableRowCount(&r.table), 1);
  EXPECT_EQ(GroupLevelGaps(&r.table), u"band 'gh3': group level 3 is not shown, level 2 has no group header");
  Report ok(kCustomerLevel);
  EXPECT_EQ(GroupLevelGaps(&ok.table), u"");
}

TEST(GroupTable, NoMainSourceNoSort) {
  std::u16string errors;
  VX_REPORTDEF* def = vxReportDef_LoadText(
      u"format = 1\n[[source]]\nname = \"S\"\nsort = \"[A]\"\n[[band]]\nid = \"d\"\nkind = \"detail\"\n"
      u"[[band]]\nid = \"dr\"\nkind = \"detail_report\"\nparent = \"d\"\nsource = \"S\"\n",
      &errors);
  ASSERT_NE(def, nullptr) << std::string(errors.begin(), errors.end());
  ReportTableEdit t;
  InitGroupTable(&t, def);
  EXPECT_EQ(AddGroupTableEntry(&t), u"");
  SetGroupTableValue(&t, 0, u"group", u"[B]");
  EXPECT_EQ(def->sources[0].sort, u"[A]");
  vxReportDef_Destroy(def);
}

}  // namespace grouptable_test
