// What the report self-tests share: the canvas's points-to-pixels rule with
// its halves to even, the selection as one text, and the texts of a print
// document with page texts expanded.
#include <gtest/gtest.h>

#include "design/reportdesigner/reportsurface.h"
#include "tests/selftest/report_common.h"
#include "vxControls/vxPrint/vxPrintDoc.h"

namespace selftest_report_test {

namespace st = vx::selftest;

TEST(SelfTestReportHelpers, PointsBecomePixelsAtTheScaleHalvesToEven) {
  struct Case {
    float scale, points;
    int32_t pixels;
  } const cases[] = {
      {1.0f, 30, 40}, {1.75f, 30, 70}, {1.0f, 20, 27}, {1.75f, 20, 47},
      {1.0f, 2.8346457f, 4}, {1.75f, 2.8346457f, 7},
      // 1.5 pt is exactly 2 px; 0.375 pt at 1 is 0.5 px: the even neighbour 0.
      {1.0f, 1.5f, 2}, {1.0f, 0.375f, 0}, {1.0f, 1.125f, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(st::ReportPx(c.scale, c.points), c.pixels) << c.scale << " " << c.points;
}

TEST(SelfTestReportHelpers, TheSelectionReadsInOrderWithTheAnchorFirst) {
  ReportSurface s;
  EXPECT_EQ(st::ReportSelectionText(&s), u"");
  EXPECT_EQ(st::ReportSelectionText(nullptr), u"");
  s.selected_items = {u"fld", u"lbl1"};
  EXPECT_EQ(st::ReportSelectionText(&s), u"fld lbl1");
  EXPECT_FALSE(st::ReportItemRectMatches(&s, u"fld", 1.0f));  // no report: no item
}

TEST(SelfTestReportHelpers, NoDocumentPrintsNothing) {
  EXPECT_EQ(st::PrintDocTexts(nullptr), "");
  EXPECT_EQ(st::FirstPageTexts(nullptr), "");
}

}  // namespace selftest_report_test
