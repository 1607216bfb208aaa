// The pages of a tab control replaced from the items editor's rows: order,
// glyphs and ids travel with each page, the controls on a page follow it,
// and a page that still holds controls or the last page is not dropped.
#include <gtest/gtest.h>

#include "design/surface/tabpages.h"
#include "tests/design/surface/ops_fixtures.h"

namespace vx {
namespace ops_tabpages_test {

// Tabs with pages A, B, C (glyphs gA gB gC, ids 10 11 12) and a button on
// every page but B, which holds a label instead; and an empty TabControl.
FormDoc TabsForm() {
  FormDoc doc;
  FormControl tabs = MakeControl(u"Tabs", u"TabControl", u"", 0, 0, 300, 200);
  tabs.pages = {u"A", u"B", u"C"};
  tabs.page_glyphs = {u"gA", u"gB", u"gC"};
  tabs.page_ids = {10, 11, 12};
  doc.controls.push_back(tabs);
  const std::u16string kids[] = {u"OnA", u"OnB", u"OnC"};
  for (int32_t p = 0; p < 3; ++p) {
    FormControl c = MakeControl(kids[p], u"Button", p == 1 ? u"TABS" : u"Tabs");
    c.page = p;
    doc.controls.push_back(c);
  }
  FormControl empty = MakeControl(u"Empty", u"TabControl");
  empty.pages = {u"X", u"Y"};
  empty.page_ids = {0, 1};
  doc.controls.push_back(empty);
  return doc;
}

FormItem Row(std::u16string text, std::u16string glyph, int32_t id, int32_t source) {
  FormItem row;
  row.text = std::move(text);
  row.glyph = std::move(glyph);
  row.id = id;
  row.number = source;
  return row;
}

int32_t PageOf(const FormDoc& doc, std::u16string_view name) {
  for (const FormControl& c : doc.controls)
    if (c.name == name) return c.page;
  return -99;
}

TEST(OpsTabPages, ReorderingMovesTheControlsAlong) {
  FormDoc doc = TabsForm();
  ASSERT_EQ(SetTabPages(doc, 0, {Row(u"C", u"gC", 12, 2), Row(u"A", u"gA", 10, 0), Row(u"B", u"gB", 11, 1)}), u"");
  const FormControl& tabs = doc.controls[0];
  EXPECT_EQ(tabs.pages, (std::vector<std::u16string>{u"C", u"A", u"B"}));
  EXPECT_EQ(tabs.page_glyphs, (std::vector<std::u16string>{u"gC", u"gA", u"gB"}));
  EXPECT_EQ(tabs.page_ids, (std::vector<int32_t>{12, 10, 11}));
  EXPECT_EQ(PageOf(doc, u"OnC"), 0);
  EXPECT_EQ(PageOf(doc, u"OnA"), 1);
  EXPECT_EQ(PageOf(doc, u"OnB"), 2);
}

TEST(OpsTabPages, NewPagesAndIdsAreMadeSound) {
  FormDoc doc = TabsForm();
  // Renamed pages keep their controls; a new row gets an id above the
  // largest; a duplicate id is replaced the same way.
  ASSERT_EQ(SetTabPages(doc, 0,
                        {Row(u"First", u"", 10, 0), Row(u"New", u"", -1, -1), Row(u"Second", u"gB", 10, 1),
                         Row(u"C", u"gC", 12, 2)}),
            u"");
  EXPECT_EQ(doc.controls[0].pages, (std::vector<std::u16string>{u"First", u"New", u"Second", u"C"}));
  EXPECT_EQ(doc.controls[0].page_ids, (std::vector<int32_t>{10, 13, 14, 12}));
  EXPECT_EQ(PageOf(doc, u"OnA"), 0);
  EXPECT_EQ(PageOf(doc, u"OnB"), 2);
  EXPECT_EQ(PageOf(doc, u"OnC"), 3);

  // The items' ids are made unique as well.
  FormDoc items = TabsForm();
  items.controls[0].items.resize(2);
  items.controls[0].items[0].id = 4;
  items.controls[0].items[1].id = 4;
  ASSERT_EQ(SetTabPages(items, 0, {Row(u"A", u"", 10, 0), Row(u"B", u"", 11, 1), Row(u"C", u"", 12, 2)}), u"");
  EXPECT_EQ(items.controls[0].items[0].id, 4);
  EXPECT_EQ(items.controls[0].items[1].id, 5);
}

TEST(OpsTabPages, PagesWithControlsAndTheLastPageStay) {
  struct Case {
    const char* what;
    int32_t index;
    std::vector<FormItem> rows;
    std::u16string_view error;
  };
  const Case cases[] = {
      {"dropping a page with a control",
       0,
       {Row(u"A", u"", 10, 0), Row(u"C", u"", 12, 2)},
       u"page 'B' still holds controls"},
      {"dropping every page reports the first that holds one", 0, {}, u"page 'A' still holds controls"},
      {"dropping every page of an empty control", 4, {}, u"a tab control needs a page"},
      {"a control index out of range", 9, {Row(u"A", u"", 0, 0)}, u"there is no such control"},
  };
  for (const Case& c : cases) {
    FormDoc doc = TabsForm();
    const FormDoc before = doc;
    EXPECT_EQ(SetTabPages(doc, c.index, c.rows), c.error) << c.what;
    EXPECT_EQ(doc, before) << c.what;
  }
  FormDoc doc = TabsForm();
  EXPECT_EQ(SetTabPages(doc, 4, {Row(u"Y", u"", 1, 1)}), u"");
  EXPECT_EQ(doc.controls[4].pages, (std::vector<std::u16string>{u"Y"}));
  EXPECT_EQ(doc.controls[4].page_ids, (std::vector<int32_t>{1}));
}

TEST(OpsTabPages, AChildOnNoPageDoesNotJoinANewPage) {
  FormDoc doc = TabsForm();
  FormControl loose = MakeControl(u"Loose", u"Button", u"Tabs");
  loose.page = -1;
  doc.controls.push_back(loose);
  ASSERT_EQ(
      SetTabPages(doc, 0,
                  {Row(u"New", u"", -1, -1), Row(u"A", u"", 10, 0), Row(u"B", u"", 11, 1), Row(u"C", u"", 12, 2)}),
      u"");
  EXPECT_EQ(PageOf(doc, u"Loose"), -1);
  EXPECT_EQ(PageOf(doc, u"OnA"), 1);
}

}  // namespace ops_tabpages_test
}  // namespace vx
