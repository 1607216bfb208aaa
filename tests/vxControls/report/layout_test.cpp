// Running reports laid out page by page: rows per page with and without page
// header and footer, the no-data layout, page numbers, repeated group
// headers, deferred totals, master and detail rows, and the compile's
// structural messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../vxControl/control_fixture.h"
#include "base/text.h"
#include "vxControls/vxReportDef/vxReportDef.h"

namespace ctltest {
namespace report_layout_test {

struct Row {
  std::u16string g;
  int64_t n;
};

int32_t CountRows(void* rows) { return int32_t(static_cast<std::vector<Row>*>(rows)->size()); }
void RowValue(void* rows, int32_t row, int32_t field, VX_VALUE* out) {
  const Row& r = (*static_cast<std::vector<Row>*>(rows))[size_t(row)];
  if (field == 0) out->SetText(r.g);
  else out->SetInt(r.n);
}

// Child rows: master row m has m % 3 children (0, 1, 2 ...), numbered m*10 + k.
int32_t CountChildren(void*, int32_t master) { return master % 3 == 1 ? 0 : 2; }
void ChildValue(void*, int32_t master, int32_t row, int32_t, VX_VALUE* out) { out->SetInt(master * 10 + row); }

const char* kHead =
    "format = 1\n[report]\ntitle = \"T\"\npaper = \"custom\"\npaper_size = [200, 300]\nmargins = [0, 0, 0, 0]\n"
    "[[source]]\nname = \"S\"\nkind = \"array\"\n[[source.field]]\nname = \"G\"\n[[source.field]]\nname = \"N\"\n"
    "kind = \"int\"\n";
const char* kDetail =
    "[[band]]\nid = \"d\"\nkind = \"detail\"\n[[item]]\nid = \"v\"\nband = \"d\"\nkind = \"field\"\n"
    "expr = \"\\\"row \\\" & [N]\"\n";
const char* kPageBands =
    "[[band]]\nid = \"ph\"\nkind = \"page_header\"\n[[band]]\nid = \"pf\"\nkind = \"page_footer\"\n"
    "[[item]]\nid = \"pn\"\nband = \"pf\"\ntext = \"{p} of {n} {title}\"\n";

class ReportLayout : public ControlTest {
 protected:
  void TearDown() override {
    vxPrintDoc_Destroy(doc);
    vxReportDef_Destroy(def);
    ControlTest::TearDown();
  }
  // Drops the document and definition of a run before the next one.
  void Forget() {
    vxPrintDoc_Destroy(doc);
    doc = nullptr;
    vxReportDef_Destroy(def);
    def = nullptr;
  }
  // Loads, binds to `rows`, compiles and lays out every page.
  void Run(const std::string& text) {
    std::u16string errors;
    def = vxReportDef_LoadText(vx::U16(text), &errors);
    ASSERT_NE(def, nullptr) << vx::U8(errors);
    ASSERT_TRUE(vxReportDef_BindArray(def, u"S", &rows, CountRows, RowValue));
    doc = vxReportDef_CreateDoc(def, &errors);
    ASSERT_NE(doc, nullptr) << vx::U8(errors);
    vxPrintDoc_Generate(doc);
  }
  void Fill(int32_t count, const char* group = "A") {
    for (int32_t i = 1; i <= count; ++i) rows.push_back(Row{vx::U16(group), i});
  }
  // The texts drawn on a page, page texts with their slots filled in.
  std::vector<std::string> Texts(int32_t page) {
    std::vector<std::string> out;
    const int32_t count = vxPrintDoc_PageCount(doc);
    for (int32_t i = 0; i < vxPrintDoc_OpCount(doc, page); ++i) {
      PageOpInfo op{};
      vxPrintDoc_GetOp(doc, page, i, &op);
      if (op.Kind == PageOpKind::Text) out.push_back(op.Text);
      if (op.Kind == PageOpKind::PageText) out.push_back(ExpandPageText(op.Text, page, count, doc));
    }
    return out;
  }
  int32_t DetailsOn(int32_t page) {
    int32_t n = 0;
    for (const std::string& t : Texts(page)) n += t.rfind("row ", 0) == 0;
    return n;
  }
  std::vector<int32_t> DetailsPerPage() {
    std::vector<int32_t> out;
    for (int32_t p = 0; p < vxPrintDoc_PageCount(doc); ++p) out.push_back(DetailsOn(p));
    return out;
  }
  std::vector<Row> rows;
  VX_REPORTDEF* def = nullptr;
  VX_PRINTDOC* doc = nullptr;
};

TEST_F(ReportLayout, RowsFillPagesOfTheirHeight) {
  Fill(31);
  Run(std::string(kHead) + kDetail);
  EXPECT_EQ(DetailsPerPage(), (std::vector<int32_t>{15, 15, 1}));
  EXPECT_EQ(vxPrintDoc_Messages(doc), u"");
}

TEST_F(ReportLayout, PageHeaderAndFooterTakeTheirShare) {
  Fill(31);
  Run(std::string(kHead) + kDetail + kPageBands);
  EXPECT_EQ(DetailsPerPage(), (std::vector<int32_t>{13, 13, 5}));
}

TEST_F(ReportLayout, PageNumberAndCountFillInAtOutput) {
  Fill(60);  // 13 a page: five pages
  Run(std::string(kHead) + kDetail + kPageBands);
  ASSERT_EQ(vxPrintDoc_PageCount(doc), 5);
  const std::vector<std::string> t = Texts(1);
  ASSERT_FALSE(t.empty());
  EXPECT_EQ(t.back(), "2 of 5 T");
}

TEST_F(ReportLayout, DataHoldingPageFieldsIsPrintedAsWritten) {
  Fill(3);
  std::string text = std::string(kHead) + kDetail + kPageBands;
  text.replace(text.find("title = \"T\""), 11, "title = \"{n}\"");
  Run(text);
  const std::vector<std::string> t = Texts(0);
  ASSERT_FALSE(t.empty());
  EXPECT_EQ(t.back(), "1 of 1 {n}");
}

// A group's key that holds the marks the document fills in at output (a
// slot's "{s:0}", "{p}", "{n}") prints as written in every text that shows
// it, the deferred total of its header and the page count of its footer.
TEST_F(ReportLayout, DataHoldingSlotMarksIsPrintedAsWritten) {
  rows = {{u"{s:0} {p}/{n}", 1}, {u"{s:0} {p}/{n}", 2}};
  Run(std::string(kHead) +
      "[[band]]\nid = \"rh\"\nkind = \"report_header\"\n"
      "[[item]]\nid = \"all\"\nband = \"rh\"\nkind = \"field\"\nexpr = \"\\\"all \\\" & Sum([N])\"\n"
      "[[band]]\nid = \"gh\"\nkind = \"group_header\"\ngroup = \"[G]\"\n"
      "[[item]]\nid = \"sum\"\nband = \"gh\"\nkind = \"field\"\nexpr = \"[G] & \\\" sum \\\" & Sum([N])\"\n" +
      kDetail + "[[band]]\nid = \"pf\"\nkind = \"page_footer\"\n"
      "[[item]]\nid = \"pn\"\nband = \"pf\"\ntext = \"{[G]} page {p} of {n}\"\n");
  EXPECT_EQ(Texts(0), (std::vector<std::string>{"all 3", "{s:0} {p}/{n} sum 3", "row 1", "row 2",
                                                "{s:0} {p}/{n} page 1 of 1"}));
}

TEST_F(ReportLayout, NoRowsGiveOnePageWithHeaderNoDataAndFooter) {
  Run(std::string(kHead) + kDetail +
      "[[band]]\nid = \"rh\"\nkind = \"report_header\"\n[[item]]\nid = \"a\"\nband = \"rh\"\ntext = \"head\"\n"
      "[[band]]\nid = \"nd\"\nkind = \"no_data\"\n[[item]]\nid = \"b\"\nband = \"nd\"\ntext = \"nothing\"\n"
      "[[band]]\nid = \"rf\"\nkind = \"report_footer\"\n[[item]]\nid = \"c\"\nband = \"rf\"\ntext = \"end\"\n");
  ASSERT_EQ(vxPrintDoc_PageCount(doc), 1);
  EXPECT_EQ(Texts(0), (std::vector<std::string>{"head", "nothing", "end"}));
}

TEST_F(ReportLayout, RepeatedGroupHeaderShowsTheGroupItContinues) {
  Fill(14, "A");
  for (int32_t i = 15; i <= 20; ++i) rows.push_back(Row{u"B", i});
  Run(std::string(kHead) + kDetail +
      "[[band]]\nid = \"gh\"\nkind = \"group_header\"\ngroup = \"[G]\"\nrepeat = true\n"
      "[[item]]\nid = \"k\"\nband = \"gh\"\nkind = \"field\"\nexpr = \"[G]\"\n"
      "[[item]]\nid = \"s\"\nband = \"gh\"\nrect = [100, 0, 100, 14]\ntext = \"sum {Sum([N])}\"\n"
      "[[band]]\nid = \"gf\"\nkind = \"group_footer\"\n"
      "[[item]]\nid = \"e\"\nband = \"gf\"\ntext = \"end {[G]}\"\n");
  ASSERT_EQ(vxPrintDoc_PageCount(doc), 2);
  EXPECT_EQ(DetailsOn(0), 14);
  const std::vector<std::string> t = Texts(1);
  ASSERT_GE(t.size(), 5u);
  // Page 2 starts with group A's header again (its footer follows), not with
  // the header of the row read ahead, B; the header's sum is its group's.
  EXPECT_EQ(t[0], "A");
  EXPECT_EQ(t[1], "sum 105");
  EXPECT_EQ(t[2], "end A");
  EXPECT_EQ(t[3], "B");
  EXPECT_EQ(t[4], "sum 105");  // 15 + ... + 20
  EXPECT_EQ(Texts(0)[1], "sum 105");  // 1 + ... + 14
}

TEST_F(ReportLayout, MasterRowsWithoutChildrenStillPrint) {
  Fill(3);
  std::string text = std::string(kHead) +
                     "[[source]]\nname = \"L\"\nparent = \"S\"\nkind = \"array\"\n[[source.field]]\nname = \"K\"\n"
                     "kind = \"int\"\n" + kDetail +
                     "[[band]]\nid = \"dr\"\nkind = \"detail_report\"\nparent = \"d\"\nsource = \"L\"\n"
                     "[[band]]\nid = \"ch\"\nkind = \"report_header\"\nparent = \"dr\"\n"
                     "[[item]]\nid = \"h\"\nband = \"ch\"\ntext = \"lines\"\n"
                     "[[band]]\nid = \"cd\"\nkind = \"detail\"\nparent = \"dr\"\n"
                     "[[item]]\nid = \"x\"\nband = \"cd\"\nkind = \"field\"\nexpr = \"\\\"line \\\" & [K]\"\n"
                     "[[band]]\nid = \"cf\"\nkind = \"report_footer\"\nparent = \"dr\"\n"
                     "[[item]]\nid = \"f\"\nband = \"cf\"\ntext = \"done\"\n";
  std::u16string errors;
  def = vxReportDef_LoadText(vx::U16(text), &errors);
  ASSERT_NE(def, nullptr) << vx::U8(errors);
  ASSERT_TRUE(vxReportDef_BindArray(def, u"S", &rows, CountRows, RowValue));
  ASSERT_TRUE(vxReportDef_BindArrayChild(def, u"L", nullptr, CountChildren, ChildValue));
  doc = vxReportDef_CreateDoc(def, &errors);
  ASSERT_NE(doc, nullptr) << vx::U8(errors);
  vxPrintDoc_Generate(doc);
  EXPECT_EQ(Texts(0), (std::vector<std::string>{"row 1", "lines", "line 0", "line 1", "done", "row 2", "row 3",
                                                "lines", "line 20", "line 21", "done"}));
}

// Where pages break around bands that do not fit (the page is 300 high, no
// margins, a detail 20): a band taller than the page is placed alone and
// cut, and said once; a group taller than the page breaks before each part
// that no longer fits, its header never alone at a page's foot; a page
// break before the first band of a page makes no empty page.
TEST_F(ReportLayout, PagesBreakAroundBandsThatDoNotFit) {
  const std::string header = "[[band]]\nid = \"gh\"\nkind = \"group_header\"\ngroup = \"[G]\"\n%H%"
                             "[[item]]\nid = \"k\"\nband = \"gh\"\nkind = \"field\"\nexpr = \"[G]\"\n";
  auto withHeader = [&](const std::string& extra) {
    std::string t = header;
    t.replace(t.find("%H%"), 3, extra);
    return t;
  };
  using Pages = std::vector<std::vector<std::string>>;
  struct Case {
    const char* what;
    std::vector<Row> rows;
    std::string bands;
    Pages pages;
    const char16_t* messages;
  } cases[] = {
      {"a detail taller than the page",
       {{u"A", 1}, {u"A", 2}, {u"A", 3}},
       std::string("[[band]]\nid = \"d\"\nkind = \"detail\"\nheight = 500\n[[item]]\nid = \"v\"\nband = \"d\"\n"
                   "kind = \"field\"\nexpr = \"\\\"row \\\" & [N]\"\n") + kPageBands,
       {{"row 1", "1 of 3 T"}, {"row 2", "2 of 3 T"}, {"row 3", "3 of 3 T"}},
       u"a band taller than the page was cut"},
      {"a group header and details taller than the page together",
       {{u"A", 1}, {u"A", 2}, {u"B", 3}},
       withHeader("height = 200\n") +
           "[[band]]\nid = \"d\"\nkind = \"detail\"\nheight = 150\n[[item]]\nid = \"v\"\nband = \"d\"\n"
           "kind = \"field\"\nexpr = \"\\\"row \\\" & [N]\"\n",
       {{"A"}, {"row 1", "row 2"}, {"B"}, {"row 3"}},
       u""},
      {"a group header whose first detail does not fit",
       {{u"A", 1}, {u"A", 2}, {u"A", 3}, {u"A", 4}, {u"A", 5}, {u"A", 6}, {u"A", 7}, {u"A", 8}, {u"A", 9},
        {u"A", 10}, {u"A", 11}, {u"A", 12}, {u"A", 13}, {u"B", 14}},
       withHeader("") + kDetail,
       {{"A", "row 1", "row 2", "row 3", "row 4", "row 5", "row 6", "row 7", "row 8", "row 9", "row 10", "row 11",
         "row 12", "row 13"},
        {"B", "row 14"}},
       u""},
      {"a page break before every group",
       {{u"A", 1}, {u"B", 2}},
       withHeader("page_break_before = true\n") + kDetail,
       {{"A", "row 1"}, {"B", "row 2"}},
       u""},
  };
  for (const Case& c : cases) {
    Forget();
    rows = c.rows;
    Run(std::string(kHead) + c.bands);
    ASSERT_NE(doc, nullptr) << c.what;
    Pages got;
    for (int32_t p = 0; p < vxPrintDoc_PageCount(doc); ++p) got.push_back(Texts(p));
    EXPECT_EQ(got, c.pages) << c.what;
    EXPECT_EQ(vxPrintDoc_Messages(doc), c.messages) << c.what;
  }
}

// A report footer printed at the bottom sits on the page's foot; when it no
// longer fits below the last detail it goes to a page of its own, at the
// foot there too.
TEST_F(ReportLayout, AReportFooterAtTheBottomSitsOnThePagesFoot) {
  const std::string footer =
      "[[band]]\nid = \"rf\"\nkind = \"report_footer\"\nprint_at_bottom = true\n"
      "[[item]]\nid = \"e\"\nband = \"rf\"\ntext = \"end\"\n";
  for (const int32_t count : {3, 15}) {
    Forget();
    rows.clear();
    Fill(count);
    Run(std::string(kHead) + kDetail + footer);
    const int32_t last = vxPrintDoc_PageCount(doc) - 1;
    EXPECT_EQ(last, count == 3 ? 0 : 1) << count;
    EXPECT_EQ(DetailsOn(0), count);
    bool found = false;
    for (int32_t i = 0; i < vxPrintDoc_OpCount(doc, last); ++i) {
      PageOpInfo op{};
      vxPrintDoc_GetOp(doc, last, i, &op);
      if (op.Kind != PageOpKind::Text || op.Text != "end") continue;
      found = true;
      // The 20 high footer ends at the page's foot, 300: its text lies in
      // the item's box, 280 to 294.
      EXPECT_GE(op.Y, 280.0f) << count;
      EXPECT_LT(op.Y, 294.0f) << count;
    }
    EXPECT_TRUE(found) << count;
  }
}

// Texts that wait for the page count, alone or after their group's end,
// are filled in once the last page is laid out: a page footer's field with
// PageCount, and a group header's sum that also names the page count.
TEST_F(ReportLayout, TextsWaitingForThePageCountAndTheirGroupGetBoth) {
  Fill(20, "A");
  for (int32_t i = 21; i <= 25; ++i) rows.push_back(Row{u"B", i});
  Run(std::string(kHead) + kDetail +
      "[[band]]\nid = \"gh\"\nkind = \"group_header\"\ngroup = \"[G]\"\n"
      "[[item]]\nid = \"k\"\nband = \"gh\"\nkind = \"field\"\n"
      "expr = \"[G] & \\\" \\\" & SUM([N]) & \\\" of page count \\\" & pagecount\"\n"
      "[[band]]\nid = \"pf\"\nkind = \"page_footer\"\n"
      "[[item]]\nid = \"pn\"\nband = \"pf\"\nkind = \"field\"\n"
      "expr = \"\\\"page \\\" & PageNumber & \\\" of \\\" & PageCount\"\n");
  ASSERT_EQ(vxPrintDoc_PageCount(doc), 2);
  std::vector<std::string> first{"A 210 of page count 2"};
  for (int32_t i = 1; i <= 13; ++i) first.push_back("row " + std::to_string(i));
  first.push_back("page 1 of 2");
  EXPECT_EQ(Texts(0), first);
  std::vector<std::string> second;
  for (int32_t i = 14; i <= 20; ++i) second.push_back("row " + std::to_string(i));
  second.push_back("B 115 of page count 2");
  for (int32_t i = 21; i <= 25; ++i) second.push_back("row " + std::to_string(i));
  second.push_back("page 2 of 2");
  EXPECT_EQ(Texts(1), second);
}

// The child rows of one master, as a detail report sorts them by its
// source's sort: K is the key, I the host's row number.
struct Children {
  std::vector<int64_t> keys;  // empty: `count` rows keyed (count - row) / 2
  int32_t count = 0;
};
int32_t CountSorted(void* rows, int32_t) {
  const Children& c = *static_cast<Children*>(rows);
  return c.keys.empty() ? c.count : int32_t(c.keys.size());
}
void SortedValue(void* rows, int32_t, int32_t row, int32_t field, VX_VALUE* out) {
  const Children& c = *static_cast<Children*>(rows);
  if (field == 1) out->SetInt(row);
  else out->SetInt(c.keys.empty() ? (c.count - row) / 2 : c.keys[size_t(row)]);
}

// Rows with equal keys keep the host's order, and a master row with as many
// child rows as a large report has rows still sorts them (in n log n steps,
// not n squared, which would hang the layout for minutes).
TEST_F(ReportLayout, ChildRowsSortStablyHoweverManyAMasterHas) {
  Fill(1);
  // `child` ends the child detail band: its keys and items.
  auto layout = [&](Children& children, const char* sort, const char* child) {
    Forget();
    const std::string text = std::string(kHead) + "[[source]]\nname = \"L\"\nparent = \"S\"\nkind = \"array\"\nsort = \"" +
                             sort + "\"\n[[source.field]]\nname = \"K\"\nkind = \"int\"\n[[source.field]]\nname = \"I\"\n"
                             "kind = \"int\"\n[[band]]\nid = \"d\"\nkind = \"detail\"\nheight = 0\n"
                             "[[band]]\nid = \"dr\"\nkind = \"detail_report\"\nparent = \"d\"\nsource = \"L\"\n"
                             "[[band]]\nid = \"cd\"\nkind = \"detail\"\nparent = \"dr\"\n" + child +
                             "[[band]]\nid = \"cf\"\nkind = \"report_footer\"\nparent = \"dr\"\n"
                             "[[item]]\nid = \"f\"\nband = \"cf\"\nkind = \"field\"\n"
                             "expr = \"First([I]) & \\\" \\\" & Last([I]) & \\\" of \\\" & Count()\"\n";
    std::u16string errors;
    def = vxReportDef_LoadText(vx::U16(text), &errors);
    ASSERT_NE(def, nullptr) << vx::U8(errors);
    ASSERT_TRUE(vxReportDef_BindArray(def, u"S", &rows, CountRows, RowValue));
    ASSERT_TRUE(vxReportDef_BindArrayChild(def, u"L", &children, CountSorted, SortedValue));
    doc = vxReportDef_CreateDoc(def, &errors);
    ASSERT_NE(doc, nullptr) << vx::U8(errors);
    vxPrintDoc_Generate(doc);
  };
  const char* shown = "[[item]]\nid = \"x\"\nband = \"cd\"\nkind = \"field\"\nexpr = \"[K] & \\\"/\\\" & [i]\"\n";
  Children few{{2, 1, 2, 1, 0, 1}, 0};
  layout(few, "k", shown);
  EXPECT_EQ(Texts(0), (std::vector<std::string>{"0/4", "1/1", "1/3", "1/5", "2/0", "2/2", "4 2 of 6"}));
  layout(few, "[K] DESC", shown);
  EXPECT_EQ(Texts(0), (std::vector<std::string>{"2/0", "2/2", "1/1", "1/3", "1/5", "0/4", "0 4 of 6"}));
  // Keys 150000 down to 0, two rows to a key: the last host row comes
  // first, the first one last.
  Children many{{}, 300000};
  layout(many, "K", "height = 0\n");
  EXPECT_EQ(Texts(vxPrintDoc_PageCount(doc) - 1), (std::vector<std::string>{"299999 0 of 300000"}));
}

TEST_F(ReportLayout, CompileMessages) {
  struct Case {
    const char* bands;
    const char* errors;
  } cases[] = {
      {"[[band]]\nid = \"a\"\nkind = \"detail\"\n[[band]]\nid = \"b\"\nkind = \"detail\"\n",
       "band 'b': one top-level detail band only"},
      {"[[band]]\nid = \"f\"\nkind = \"group_footer\"\nlevel = 1\n[[band]]\nid = \"h\"\nkind = \"group_header\"\n"
       "group = \"[G]\"\n",
       "group 1 has no group_header to say what it groups on"},
      {"[[band]]\nid = \"h\"\nkind = \"group_header\"\n", "band 'h': a group_header needs its group expression"},
      {"[[band]]\nid = \"d\"\nkind = \"detail\"\n[[item]]\nid = \"i\"\nband = \"d\"\nkind = \"field\"\n"
       "expr = \"[N] < [N] < [N]\"\n",
       "detail item 'i': one comparison at a time: join two with 'and' (column 11 of [N] < [N] < [N])"},
      {"[[band]]\nid = \"d\"\nkind = \"detail\"\n[[item]]\nband = \"d\"\nid = \"t\"\ntext = \"{p\"\n",
       "detail item 't': a { is not closed in {p"},
  };
  for (const Case& c : cases) {
    std::string text = std::string(kHead) + c.bands;
    std::u16string errors;
    VX_REPORTDEF* d = vxReportDef_LoadText(vx::U16(text), &errors);
    ASSERT_NE(d, nullptr) << vx::U8(errors);
    vxReportDef_BindArray(d, u"S", &rows, CountRows, RowValue);
    VX_PRINTDOC* pd = vxReportDef_CreateDoc(d, &errors);
    EXPECT_EQ(pd, nullptr);
    vxPrintDoc_Destroy(pd);
    EXPECT_EQ(vx::U8(errors), c.errors) << c.bands;
    vxReportDef_Destroy(d);
  }
}

TEST_F(ReportLayout, UnboundAndUnopenableSourcesAreReported) {
  std::u16string errors;
  def = vxReportDef_LoadText(vx::U16(std::string(kHead) + kDetail), &errors);
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(vxReportDef_CreateDoc(def, &errors), nullptr);
  EXPECT_EQ(errors, u"source 'S' is not bound to any data");
  vxReportDef_ClearSourceFields(def, 0);
  ASSERT_TRUE(vxReportDef_BindArray(def, u"S", &rows, CountRows, RowValue));
  EXPECT_EQ(vxReportDef_CreateDoc(def, &errors), nullptr);
  EXPECT_EQ(errors, u"source 'S': its data did not open");
}

TEST_F(ReportLayout, SourceParamsEvaluateAgainstReportParameters) {
  std::u16string errors;
  def = vxReportDef_LoadText(u"format = 1\n[[parameter]]\nname = \"Year\"\ntype = \"int\"\n[[source]]\nname = \"Q\"\n"
                             u"params = { y = \"@Year + 1\" }\n[[source]]\nname = \"R\"\nparams = { z = \"[Nope]\" }\n",
                             &errors);
  ASSERT_NE(def, nullptr) << vx::U8(errors);
  VX_VALUE v;
  v.SetInt(2024);
  vxReportDef_SetParam(def, u"year", v);
  std::vector<std::u16string> names;
  std::vector<VX_VALUE> values;
  ASSERT_EQ(vxReportDef_SourceParams(def, 0, &names, &values, &errors), 1);
  EXPECT_EQ(names[0], u"y");
  EXPECT_EQ(values[0].kind, kKindWhole);
  EXPECT_EQ(values[0].i, 2025);
  errors.clear();
  EXPECT_EQ(vxReportDef_SourceParams(def, 1, &names, &values, &errors), -1);
  EXPECT_EQ(errors.rfind(u"source 'R': params.z: ", 0), 0u) << vx::U8(errors);
}

}  // namespace report_layout_test
}  // namespace ctltest
