// What the report designer's palettes list and what a pick in them does on
// the design surface.

#include "design/reportdesigner/palettelists.h"

#include "tests/design/reportdesigner/reportsurface_fixture.h"

namespace rdtest {
namespace palettelists_test {

// Fills the palettes' row lists from the fixture's report and feeds chosen rows or their data
// numbers back into the pick functions. A pick can arm a drawing tool, change the selection, or
// return a status line or a dialog name, and the tests read these back from the surface and the
// two strings. Steps share one surface, so the order of picks matters: a later check depends on
// the tool an earlier pick left.
TEST_F(ReportSurfaceTest, ToolboxPicks) {
  MakeSurface();
  std::vector<PaletteRow> rows;
  FillToolbox(&rows);
  // The pointer is row 0, nine tools fill rows 1 to 9, nine "+" band rows fill 10 to 18, and five
  // dialog rows start at 19. So row 18 is the last band row.
  ASSERT_EQ(rows.size(), 1u + 9u + 9u + 5u);
  EXPECT_EQ(rows[0].text, u"Pointer");
  EXPECT_EQ(rows[9].text, u"sparkline");
  EXPECT_EQ(rows[10].text, u"+ report_header");
  EXPECT_EQ(rows[18].data, 108);
  EXPECT_EQ(rows[20].text, u"Parameters...");
  std::u16string status, dialog;
  ToolboxPicked(&surface, 3, &status, &dialog);
  EXPECT_EQ(surface.tool, u"line");
  ToolboxPicked(&surface, 101, &status, &dialog);
  EXPECT_EQ(status, u"page_header: the report has one already");
  // The refused band pick still drops the line tool armed just before.
  EXPECT_EQ(surface.tool, u"");
  ToolboxPicked(&surface, 108, &status, &dialog);
  EXPECT_EQ(status, u"detail_report: the selected detail's source has no child source left to show");
  ToolboxPicked(&surface, 106, &status, &dialog);
  EXPECT_EQ(status, u"");
  EXPECT_EQ(surface.selected_band, u"pageFooter");
  EXPECT_EQ(rec.texts.size(), 1u);
  ToolboxPicked(&surface, 201, &status, &dialog);
  EXPECT_EQ(dialog, u"params");
  EXPECT_EQ(surface.tool, u"");
}

TEST_F(ReportSurfaceTest, FieldsAndObjectTreePicks) {
  MakeSurface();
  std::vector<FieldListRow> entries;
  std::vector<PaletteRow> rows;
  FillFieldList(Def(), &entries, &rows);
  ASSERT_EQ(rows.size(), 3u + 6u);
  EXPECT_EQ(rows[2].text, u"Total");
  // A parent is an index into the same list, so both fields hang under row 0.
  EXPECT_EQ(rows[2].parent, 0);
  EXPECT_EQ(rows[3].text, u"Built-in");
  FieldPicked(&surface, entries, rows[2].data);
  EXPECT_EQ(surface.tool, u"field:f|Orders|Total");
  FieldPicked(&surface, entries, rows[3].data);
  // A heading such as "Built-in" carries no field, so picking it clears the armed tool.
  EXPECT_EQ(surface.tool, u"");
  FieldPicked(&surface, entries, rows[4].data);
  EXPECT_EQ(surface.tool, u"field:b||PageNumber");

  FillObjectTree(Def(), &rows);
  ASSERT_EQ(rows.size(), 1u + 6u + 8u);
  EXPECT_EQ(rows[0].text, u"report");
  EXPECT_EQ(rows[1].text, u"report_header");
  EXPECT_EQ(rows[1].second, u"reportHeader");
  EXPECT_EQ(rows[2].second, u"title");
  EXPECT_EQ(rows[2].parent, 1);
  TreePicked(&surface, rows[2]);
  EXPECT_EQ(surface.selected_items, ReportIdList{u"title"});
  TreePicked(&surface, rows[1]);
  EXPECT_EQ(surface.selected_band, u"reportHeader");
  TreePicked(&surface, rows[0]);
  EXPECT_FALSE(ReportSurface_HasSelection(&surface));
}

}  // namespace palettelists_test
}  // namespace rdtest
