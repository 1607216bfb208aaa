// The data grid and the list tree as report sources, through real controls:
// which rows a run reads and in what order, how declared fields find their
// columns, the kinds the values take, and the failures a compile must show.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../vxControl/control_fixture.h"
#include "base/text.h"
#include "vxControls/vxDataGrid/vxDataGrid.h"
#include "vxControls/vxDataGrid/vxDataGridInternal.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxReportGrid/vxReportGrid.h"

namespace ctltest {
namespace reportgrid_test {

// One source "s" with the given fields (TOML tables) and sort, one detail
// band showing `expr`.
std::string Report(const std::string& fields, const std::string& expr, const std::string& sort = "") {
  // The expression stands between single quotes, a TOML literal string, so its own double quotes
  // need no escaping; it must not contain a single quote. The fields text has to end with a line
  // break, because [[band]] follows it directly.
  return "format = 1\n[[source]]\nname = \"s\"\nkind = \"grid\"\n" + (sort.empty() ? "" : "sort = \"" + sort + "\"\n") +
         fields + "[[band]]\nid = \"d\"\nkind = \"detail\"\n[[item]]\nid = \"v\"\nband = \"d\"\nkind = \"field\"\n" +
         "expr = '" + expr + "'\n";
}

// "QTY" is spelt differently from the column header "Qty" on purpose, since columns are found
// without regard to case. The field fruit declares no kind, QTY asks for whole numbers.
const char* kFruitFields =
    "[[source.field]]\nname = \"fruit\"\n[[source.field]]\nname = \"QTY\"\nkind = \"int\"\n";

// Holds one definition and the document made from it at a time. Run fills both members, the text
// helpers read the document, and Drop releases the two; a test that calls Run again has to release
// the first pair before that.
class ReportGrid : public ControlTest {
 protected:
  void TearDown() override {
    // The definition is bound to a control, so it goes before the base fixture cleans up.
    Drop();
    ControlTest::TearDown();
  }
  // The document was made from the definition and goes first. Both pointers are cleared because a
  // test may call this itself and TearDown calls it again.
  void Drop() {
    vxPrintDoc_Destroy(doc);
    vxReportDef_Destroy(def);
    doc = nullptr;
    def = nullptr;
  }
  // Loads the report and binds its source with `bind`; the compile's errors.
  std::u16string Run(const std::string& text, const std::function<bool(VX_REPORTDEF*)>& bind,
                     const std::function<void()>& after = nullptr) {
    std::u16string errors;
    def = vxReportDef_LoadText(vx::U16(text), &errors);
    EXPECT_NE(def, nullptr) << vx::U8(errors);
    if (!def) return errors;
    EXPECT_TRUE(bind(def));
    // Runs between the binding and the compile, so a test can change the control there and see
    // whether the run reads it as it is now or as it was when bound.
    if (after) after();
    // When the compile fails, doc is null and errors says why; tests of failures look at both.
    doc = vxReportDef_CreateDoc(def, &errors);
    return errors;
  }
  // Every page laid out, then its texts.
  std::vector<std::string> GeneratedTexts() {
    // The call in the condition does the work, a batch of pages at a time, until it reports that
    // none are left; the body has nothing to do.
    while (doc && GeneratePages(doc, 10)) {
    }
    return Texts();
  }
  // Collects the text operations page by page in drawing order and skips the other kinds. Without
  // a document the list is empty.
  std::vector<std::string> Texts() {
    std::vector<std::string> out;
    for (int32_t p = 0; doc && p < vxPrintDoc_PageCount(doc); ++p)
      for (int32_t i = 0; i < vxPrintDoc_OpCount(doc, p); ++i) {
        PageOpInfo op{};
        vxPrintDoc_GetOp(doc, p, i, &op);
        if (op.Kind == PageOpKind::Text) out.push_back(op.Text);
      }
    return out;
  }
  // Columns fruit (its name; header "Fruit"), Qty (header only, numbers)
  // and a hidden Secret; rows pear 3, apple 1, fig 2.
  VX_WIDGET* FruitGrid(VX_HOST* h) {
    VX_WIDGET* g = vxDataGrid_Create(vxHost_Root(h), 40);
    vxWidget_SetBounds(g, 0, 0, 300, 200);
    // Used for two columns, so what the first one set stays in it: the name has to be emptied
    // again before the hidden column goes in, or that would be called "fruit" as well.
    VXDATAGRID_COLUMN c;
    c.name = u"fruit";
    c.header = u"Fruit";
    vxDataGrid_InsertColumn(g, 0, &c);
    // Has a header and no name of its own, so a field can find it by the header alone.
    vxDataGrid_AddColumnEx(g, u"Qty", VXDG_COL_NUMBER, 60);
    c.name = u"";
    c.header = u"Secret";
    c.visible = 0;
    vxDataGrid_InsertColumn(g, 2, &c);
    vxDataGrid_SetRowCount(g, 3);
    const char16_t* names[] = {u"pear", u"apple", u"fig"};
    const double qty[] = {3, 1, 2};
    for (int r = 0; r < 3; ++r) {
      vxDataGrid_SetCellText(g, r, 0, names[r]);
      vxDataGrid_SetCellFloat(g, r, 1, qty[r]);
      // The hidden column gets values too, so a report that can't use it fails for its being
      // hidden and not for want of data.
      vxDataGrid_SetCellText(g, r, 2, u"x");
    }
    vxHost_PumpEvents(h);
    return g;
  }
  VX_REPORTDEF* def = nullptr;
  VX_PRINTDOC* doc = nullptr;
};

TEST_F(ReportGrid, ReadsTheRowsAsTheGridShowsThem) {
  struct Case {
    const char* name;
    std::function<void(VX_WIDGET*)> change;  // after binding, before the run
    std::string sort;
    std::vector<std::string> texts;
  };
  // The rows are pear 3, apple 1, fig 2. The grid's sort on column 0 gives apple, fig, pear. The
  // filter >1 on column 1 drops apple and leaves the other two in their order. The report's own
  // sort, qty desc, gives 3, 2, 1.
  const Case cases[] = {
      {"model order", nullptr, "", {"pear 3", "apple 1", "fig 2"}},
      {"the grid's sort", [](VX_WIDGET* g) { vxdg::ToggleSort(vxdg::State(g), 0, false); }, "",
       {"apple 1", "fig 2", "pear 3"}},
      {"the grid's filter", [](VX_WIDGET* g) { vxdg::ApplyFilterText(vxdg::State(g), 1, u">1", false); }, "",
       {"pear 3", "fig 2"}},
      {"the report's sort", nullptr, "qty desc", {"pear 3", "fig 2", "apple 1"}},
      {"rows added after binding", [](VX_WIDGET* g) {
         // The new row gets a name and no quantity, so its text ends after the space: "kiwi ".
         vxDataGrid_SetRowCount(g, 4);
         vxDataGrid_SetCellText(g, 3, 0, u"kiwi");
       }, "", {"pear 3", "apple 1", "fig 2", "kiwi "}},
      {"no rows", [](VX_WIDGET* g) { vxDataGrid_SetRowCount(g, 0); }, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VX_HOST* h = MakeHost();
    VX_WIDGET* g = FruitGrid(h);
    // The source is declared as "s" and bound as "S", which must find it all the same.
    const std::u16string errors =
        Run(Report(kFruitFields, "[fruit] & \" \" & [qty]", c.sort),
            [&](VX_REPORTDEF* d) { return vxReportGrid_BindDef(d, u"S", g); },
            [&] { if (c.change) c.change(g); });
    EXPECT_EQ(errors, u"");
    EXPECT_EQ(GeneratedTexts(), c.texts);
    // The next round's Run overwrites both members, and the definition is still bound to a grid of
    // this host, so it is released before the host goes.
    Drop();
    vxHost_Destroy(h);
  }
}

TEST_F(ReportGrid, FieldsTakeTheKindsTheyDeclare) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* g = FruitGrid(h);
  // The multiplication needs a number and Len a text: pear with 3 gives 3 * 2 = 6 and four
  // letters, "6 4"; apple gives "2 5" and fig "4 3".
  EXPECT_EQ(Run(Report(kFruitFields, "[qty] * 2 & \" \" & Len([fruit])"),
                [&](VX_REPORTDEF* d) { return vxReportGrid_BindDef(d, u"s", g); }),
            u"");
  ASSERT_NE(doc, nullptr);
  while (GeneratePages(doc, 10)) {
  }
  EXPECT_EQ(Texts(), (std::vector<std::string>{"6 4", "2 5", "4 3"}));
}

TEST_F(ReportGrid, AFieldWithoutAShownColumnStopsTheRun) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* g = FruitGrid(h);
  // The hidden column is not one of the grid's fields.
  const std::u16string errors = Run(Report("[[source.field]]\nname = \"fruit\"\n[[source.field]]\nname = \"secret\"\n",
                                           "[fruit]"),
                                    [&](VX_REPORTDEF* d) { return vxReportGrid_BindDef(d, u"s", g); });
  EXPECT_EQ(doc, nullptr);
  // Two lines belong together: the general one that the source did not open, then the grid's own
  // reason, which names the field as the report spells it. They are searched for, so other
  // messages may stand around them.
  EXPECT_NE(errors.find(u"source 's': its data did not open\nsource 's': the grid has no column 'secret'"),
            std::u16string::npos)
      << vx::U8(errors);
}

TEST_F(ReportGrid, BindingNeedsTheRightControlAndASource) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* g = FruitGrid(h);
  VX_WIDGET* list = vxListTree_Create(vxHost_Root(h), 41);
  std::u16string errors;
  // Kept in the member so that TearDown releases it, even when an assertion ends the test early.
  def = vxReportDef_LoadText(vx::U16(Report(kFruitFields, "[fruit]")), &errors);
  ASSERT_NE(def, nullptr);
  // Each of these has one thing wrong: a list tree given as a grid, a grid given as a list tree, a
  // source the report doesn't have, no definition, no control.
  EXPECT_FALSE(vxReportGrid_BindDef(def, u"s", list));
  EXPECT_FALSE(vxReportListTree_BindDef(def, u"s", g));
  EXPECT_FALSE(vxReportGrid_BindDef(def, u"none", g));
  EXPECT_FALSE(vxReportGrid_BindDef(nullptr, u"s", g));
  EXPECT_FALSE(vxReportGrid_BindDef(def, u"s", nullptr));
  EXPECT_TRUE(vxReportGrid_BindDef(def, u"s", g));
  // Binding again replaces the first binding.
  EXPECT_TRUE(vxReportGrid_BindDef(def, u"s", g));
}

TEST_F(ReportGrid, AListTreeGivesEveryRowInOrderAsText) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* list = vxListTree_Create(vxHost_Root(h), 41);
  vxWidget_SetBounds(list, 0, 0, 300, 200);
  vxListTree_AddColumn(list, u"Name", 120, 20, 0);
  vxListTree_AddColumn(list, u"Colour", 80, 20, 0);
  vxListTree_AddColumn(list, u"Count", 80, 20, 0);
  const int64_t fruit = vxListTree_AddString(list, u"fruit", 0, 0);
  const int64_t apple = vxListTree_InsertChild(list, fruit, u"apple", 0, 0);
  vxListTree_SetCellText(list, apple, 1, u"red");
  vxListTree_SetCellText(list, apple, 2, u"12");
  const int64_t fig = vxListTree_InsertChild(list, fruit, u"fig", 0, 0);
  vxListTree_SetCellText(list, fig, 2, u"3");
  const int64_t nut = vxListTree_AddString(list, u"nut", 0, 0);
  vxListTree_SetCellText(list, nut, 1, u"brown");
  // Collapsing fruit hides apple and fig on the screen, yet both must still be in the report:
  // unlike the grid, the list tree gives its rows whether they are shown or not.
  vxListTree_SetCollapsed(list, fruit, true);
  vxHost_PumpEvents(h);
  // The cells hold text. Declaring count as int is what turns "12" into a number the expression
  // can add to.
  const std::string fields =
      "[[source.field]]\nname = \"name\"\n[[source.field]]\nname = \"colour\"\n"
      "[[source.field]]\nname = \"count\"\nkind = \"int\"\n";
  EXPECT_EQ(Run(Report(fields, "[name] & \"/\" & [colour] & \"/\" & ([count] + 1)"),
                [&](VX_REPORTDEF* d) { return vxReportListTree_BindDef(d, u"s", list); }),
            u"");
  ASSERT_NE(doc, nullptr);
  while (GeneratePages(doc, 10)) {
  }
  // An empty count adds up as 0, so fruit and nut show 0 + 1 = 1; apple has 12 + 1 = 13 and fig 3
  // + 1 = 4. A missing colour leaves nothing between the slashes.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"fruit//1", "apple/red/13", "fig//4", "nut/brown/1"}));
  // A field that names no column.
  vxPrintDoc_Destroy(doc);
  // Run below stores a new definition and document in the same members, so the first pair is
  // released by hand.
  vxReportDef_Destroy(def);
  doc = nullptr;
  const std::u16string errors = Run(Report("[[source.field]]\nname = \"size\"\n", "[size]"),
                                    [&](VX_REPORTDEF* d) { return vxReportListTree_BindDef(d, u"s", list); });
  EXPECT_NE(errors.find(u"source 's': the list tree has no column 'size'"), std::u16string::npos) << vx::U8(errors);
}

// Orders and their lines, each from a control: a detail_report band shows,
// under each order, the lines its filter keeps, in the order of its sort.
std::string OrdersAndLines(const std::string& linesKind, const std::string& filter, const std::string& sort) {
  // The nesting is what matters: Lines names Orders as its parent, band dr hangs under the detail
  // band d and shows Lines, and ld inside dr prints one line. An empty filter or sort leaves its
  // key out altogether. linesKind has to suit the control the test binds to Lines.
  return "format = 1\n[[source]]\nname = \"Orders\"\nkind = \"grid\"\n"
         "[[source.field]]\nname = \"id\"\nkind = \"int\"\n[[source.field]]\nname = \"customer\"\n"
         "[[source]]\nname = \"Lines\"\nkind = \"" + linesKind + "\"\nparent = \"Orders\"\n" +
         (filter.empty() ? "" : "filter = '" + filter + "'\n") + (sort.empty() ? "" : "sort = \"" + sort + "\"\n") +
         "[[source.field]]\nname = \"order\"\nkind = \"int\"\n[[source.field]]\nname = \"item\"\n"
         "[[band]]\nid = \"d\"\nkind = \"detail\"\nsource = \"Orders\"\n"
         "[[item]]\nid = \"c\"\nband = \"d\"\nkind = \"field\"\nexpr = \"[customer]\"\n"
         "[[band]]\nid = \"dr\"\nkind = \"detail_report\"\nparent = \"d\"\nsource = \"Lines\"\n"
         "[[band]]\nid = \"ld\"\nkind = \"detail\"\nparent = \"dr\"\n"
         "[[item]]\nid = \"i\"\nband = \"ld\"\nkind = \"field\"\nexpr = '\"- \" & [item]'\n";
}

// A grid of two orders: 1 Avery, 2 Blake.
VX_WIDGET* OrdersGrid(VX_HOST* h) {
  VX_WIDGET* g = vxDataGrid_Create(vxHost_Root(h), 42);
  vxWidget_SetBounds(g, 0, 0, 300, 200);
  // The headers are the very names the report declares for Orders, and id is a number column so
  // that a filter can compare it.
  vxDataGrid_AddColumnEx(g, u"id", VXDG_COL_NUMBER, 60);
  vxDataGrid_AddColumnEx(g, u"customer", VXDG_COL_TEXT, 100);
  vxDataGrid_SetRowCount(g, 2);
  vxDataGrid_SetCellFloat(g, 0, 0, 1);
  vxDataGrid_SetCellText(g, 0, 1, u"Avery");
  vxDataGrid_SetCellFloat(g, 1, 0, 2);
  vxDataGrid_SetCellText(g, 1, 1, u"Blake");
  return g;
}

TEST_F(ReportGrid, AGridFeedsTheDetailRowsOfEachMasterRow) {
  struct Case {
    const char* name;
    std::string filter, sort;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {"filtered to the order", "[Lines.order] = [Orders.id]", "",
       {"Avery", "- bolt", "- nut", "Blake", "- washer"}},
      {"filtered and sorted", "[order] = [Orders.id]", "item desc", {"Avery", "- nut", "- bolt", "Blake", "- washer"}},
      {"without a filter every line under every order", "", "",
       {"Avery", "- bolt", "- washer", "- nut", "Blake", "- bolt", "- washer", "- nut"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VX_HOST* h = MakeHost();
    VX_WIDGET* orders = OrdersGrid(h);
    VX_WIDGET* lines = vxDataGrid_Create(vxHost_Root(h), 43);
    vxWidget_SetBounds(lines, 0, 100, 300, 100);
    vxDataGrid_AddColumnEx(lines, u"order", VXDG_COL_NUMBER, 60);
    vxDataGrid_AddColumnEx(lines, u"item", VXDG_COL_TEXT, 100);
    vxDataGrid_SetRowCount(lines, 3);
    const int32_t order[] = {1, 2, 1};
    const char16_t* item[] = {u"bolt", u"washer", u"nut"};
    for (int r = 0; r < 3; ++r) {
      vxDataGrid_SetCellFloat(lines, r, 0, order[r]);
      vxDataGrid_SetCellText(lines, r, 1, item[r]);
    }
    vxHost_PumpEvents(h);
    // Both sources have to be bound before the compile. If the master's binding fails, the second
    // isn't tried, and Run records the failure.
    const std::u16string errors = Run(OrdersAndLines("grid", c.filter, c.sort), [&](VX_REPORTDEF* d) {
      return vxReportGrid_BindDef(d, u"Orders", orders) && vxReportGrid_BindDef(d, u"Lines", lines);
    });
    EXPECT_EQ(errors, u"");
    EXPECT_EQ(GeneratedTexts(), c.texts);
    Drop();
    vxHost_Destroy(h);
  }
}

TEST_F(ReportGrid, AListTreeFeedsDetailRowsAndAGridItsFieldErrors) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* orders = OrdersGrid(h);
  VX_WIDGET* list = vxListTree_Create(vxHost_Root(h), 44);
  vxWidget_SetBounds(list, 0, 100, 300, 100);
  // The columns stand in the opposite order to the report's fields, order and item, so they have
  // to be matched by name and not by place.
  vxListTree_AddColumn(list, u"Item", 120, 20, 0);
  vxListTree_AddColumn(list, u"Order", 80, 20, 0);
  const int64_t bolt = vxListTree_AddString(list, u"bolt", 0, 0);
  // The order number is text in the list tree and a number in the grid. The declared kind int
  // makes the two comparable, so bolt ends up under Blake (2) and nut under Avery (1).
  vxListTree_SetCellText(list, bolt, 1, u"2");
  const int64_t nut = vxListTree_AddString(list, u"nut", 0, 0);
  vxListTree_SetCellText(list, nut, 1, u"1");
  vxHost_PumpEvents(h);
  EXPECT_EQ(Run(OrdersAndLines("listtree", "[Lines.order] = [Orders.id]", ""),
                [&](VX_REPORTDEF* d) {
                  return vxReportGrid_BindDef(d, u"Orders", orders) && vxReportListTree_BindDef(d, u"Lines", list);
                }),
            u"");
  EXPECT_EQ(GeneratedTexts(), (std::vector<std::string>{"Avery", "- nut", "Blake", "- bolt"}));
  // Releases the first report while its controls still exist and frees both members for the second
  // Run.
  Drop();
  // A detail grid without a column for a declared field stops the run and says which.
  VX_WIDGET* bare = vxDataGrid_Create(vxHost_Root(h), 45);
  // No column is called item, which the report declares for Lines.
  vxDataGrid_AddColumnEx(bare, u"order", VXDG_COL_NUMBER, 60);
  const std::u16string errors = Run(OrdersAndLines("grid", "", ""), [&](VX_REPORTDEF* d) {
    return vxReportGrid_BindDef(d, u"Orders", orders) && vxReportGrid_BindDef(d, u"Lines", bare);
  });
  // The missing column is found when the document is created, so the run stops there and doesn't
  // print orders without their lines. The message names the detail source, not its master.
  EXPECT_EQ(doc, nullptr);
  EXPECT_NE(errors.find(u"source 'Lines': its data did not open\nsource 'Lines': the grid has no column 'item'"),
            std::u16string::npos)
      << vx::U8(errors);
}

}  // namespace reportgrid_test
}  // namespace ctltest
