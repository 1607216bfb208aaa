// The designer's field list, the expression pick list and the check of an
// expression as it is typed.

#include "design/reportdesigner/fieldlist.h"

#include <gtest/gtest.h>

#include "vxControls/vxReportDef/vxReportDef.h"

namespace fieldlist_test {

// Runs the field list, the expression pick list and the expression check over one small report:
// Orders with a calculated field, its child source Lines, a parameter, and a detail report nested
// in the detail band. Each test builds its own Report, which loads that text and destroys the
// definition at the end of the scope. Rows and entries are compared by position, so the order of
// declarations in the text matters.
struct Report {
  explicit Report(std::u16string_view extra = u"") {
    std::u16string errors;
    def = vxReportDef_LoadText(
        u"format = 1\n"
        u"[[parameter]]\nname = \"MinAmt\"\ntype = \"float\"\n"
        u"[[source]]\nname = \"Orders\"\n"
        u"[[source.field]]\nname = \"Customer\"\n[[source.field]]\nname = \"Amount\"\nkind = \"float\"\n"
        u"[[source]]\nname = \"Lines\"\nparent = \"Orders\"\n[[source.field]]\nname = \"Qty\"\nkind = \"int\"\n"
        u"[[calc]]\nsource = \"Orders\"\nname = \"Total\"\nexpr = \"[Amount] * 2\"\n"
        u"[[band]]\nid = \"detail\"\nkind = \"detail\"\nsource = \"Orders\"\n"
        u"[[band]]\nid = \"lines\"\nkind = \"detail_report\"\nparent = \"detail\"\nsource = \"Lines\"\n"
        u"[[band]]\nid = \"ld\"\nkind = \"detail\"\nparent = \"lines\"\n" + std::u16string(extra),
        &errors);
    EXPECT_NE(def, nullptr) << std::string(errors.begin(), errors.end());
  }
  ~Report() { vxReportDef_Destroy(def); }
  VX_REPORTDEF* def = nullptr;
};

TEST(FieldList, SourcesParametersAndReportValues) {
  Report r;
  ASSERT_NE(r.def, nullptr);
  std::vector<FieldListRow> rows;
  BuildFieldList(r.def, &rows);
  std::u16string listed;
  // Each row becomes a kind digit, a depth digit and its text: 12Qty is a field (1) at depth 2,
  // below Lines (01), which sits below Orders (00).
  for (const FieldListRow& row : rows)
    listed += std::u16string(1, char16_t(u'0' + row.kind)) + std::u16string(1, char16_t(u'0' + row.depth)) +
              row.text + u";";
  EXPECT_EQ(listed,
            u"00Orders;11Customer;11Amount;11Total;01Lines;12Qty;20;31MinAmt;40;51PageNumber;51PageCount;"
            u"51RowNumber;51GroupRowNumber;51PrintDate;");
  EXPECT_EQ(rows[5].source, u"Lines");
  EXPECT_EQ(rows[5].field, u"Qty");
  VX_REPORTDEF* empty = vxReportDef_Create();
  // Reusing the vector checks that old rows are replaced: 14 before, then one heading and its five
  // report values.
  BuildFieldList(empty, &rows);
  ASSERT_EQ(rows.size(), 6u);  // no parameters heading
  EXPECT_EQ(rows[0].kind, 4);
  vxReportDef_Destroy(empty);
}

TEST(FieldList, PickListFromABand) {
  Report r;
  std::vector<std::u16string> entries;
  BuildExpressionPickList(r.def, u"detail", &entries);
  ASSERT_EQ(entries.size(), 5u + 46u);
  EXPECT_EQ(std::vector<std::u16string>(entries.begin(), entries.begin() + 5),
            (std::vector<std::u16string>{u"[Customer]", u"[Amount]", u"[Lines.Qty]", u"[Total]", u"@MinAmt"}));
  EXPECT_EQ(entries[5], u"PageNumber");
  EXPECT_EQ(entries[10], u"ReportTitle");
  EXPECT_EQ(entries[11], u"Sum( )");
  EXPECT_EQ(entries.back(), u"CDate( )");
  // Band ld names no source and takes Lines from its parent, so Qty is bare here and the Orders
  // fields carry their source's name.
  BuildExpressionPickList(r.def, u"ld", &entries);
  EXPECT_EQ(entries[0], u"[Orders.Customer]");
  EXPECT_EQ(entries[2], u"[Qty]");
}

TEST(FieldList, CheckingAnExpression) {
  Report r;
  std::u16string kind;
  int32_t position = -1;
  EXPECT_EQ(CheckReportExpression(r.def, u"detail", false, u"[Amount] * 2", &kind, &position), u"");
  EXPECT_EQ(kind, u"float");
  EXPECT_EQ(position, 0);
  EXPECT_EQ(CheckReportExpression(r.def, u"detail", false, u"[Total] + 1", &kind, &position), u"");
  EXPECT_EQ(kind, u"float");
  // Qty belongs to the child source, so the detail band can't read it bare. Counted from 1 the
  // bracket is character 5; a passing expression gives 0.
  EXPECT_NE(CheckReportExpression(r.def, u"detail", false, u"1 + [Qty]", &kind, &position), u"");
  EXPECT_EQ(position, 5);
  EXPECT_EQ(CheckReportExpression(r.def, u"detail", false, u"Sum([Amount])", &kind, &position), u"");
  // The same text passed above with false, so the flag alone rules out the aggregate.
  EXPECT_NE(CheckReportExpression(r.def, u"detail", true, u"Sum([Amount])", &kind, &position), u"");
}

}  // namespace fieldlist_test
