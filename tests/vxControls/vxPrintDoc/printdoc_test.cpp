// The page drawing window: refusals, the fit of a pixel drawing into a page
// rectangle (aspect kept, centred), and what the recording painter keeps.
#include <gtest/gtest.h>

#include "vxControls/vxPrintDoc/vxPrintDoc.h"

namespace {

TEST(PrintDoc, BeginDrawingRefusesAndFits) {
  VX_PRINTDOC doc;
  VX_PAINT p;
  EXPECT_FALSE(vxPrintDoc_BeginDrawing(&doc, 0, 0, 10, 10, 100, 100, 1, &p));  // no page
  vxPrintDoc_AddPage(&doc, 210, 297);
  EXPECT_FALSE(vxPrintDoc_BeginDrawing(&doc, 0, 0, 10, 10, 0, 100, 1, &p));
  EXPECT_FALSE(vxPrintDoc_BeginDrawing(&doc, 0, 5, 10, 5, 100, 100, 1, &p));
  // 200 x 100 pixels into 40 x 40 units: 0.2 units a pixel, centred vertically.
  ASSERT_TRUE(vxPrintDoc_BeginDrawing(&doc, 10, 20, 50, 60, 200, 100, 0, &p));
  EXPECT_FALSE(vxPrintDoc_BeginDrawing(&doc, 0, 0, 10, 10, 10, 10, 1, &p));  // one at a time
  EXPECT_DOUBLE_EQ(doc.UnitsPerPixel, 0.2);
  EXPECT_DOUBLE_EQ(doc.OriginX, 10);
  EXPECT_DOUBLE_EQ(doc.OriginY, 30);
  EXPECT_FLOAT_EQ(p.Scale, 1);  // not positive: 1
  EXPECT_EQ(p.Clip.right, 200);
  const VXPOINTF tri[3] = {{0, 0}, {10, 0}, {0, 10}};
  vxPaint_SetFillColor(&p, 0xFF112233);
  vxPaint_FillPolygonF(&p, tri, 3, 0);
  vxPrintDoc_EndDrawing(&doc);
  vxPaint_FillPolygonF(&p, tri, 3, 0);  // after the end nothing more is kept
  const auto& ops = doc.Pages[0].Ops;
  ASSERT_GE(ops.size(), 2u);
  EXPECT_EQ(ops.back().Op.Kind, static_cast<uint32_t>(VX_OP_FILLPOLYGON));
  EXPECT_EQ(ops.back().Op.Color, 0xFF112233u);
  EXPECT_GE(ops.back().Points.size(), 3u);
  EXPECT_DOUBLE_EQ(ops.back().OriginY, 30);
  int32_t w = 0, h = 0;
  EXPECT_TRUE(vxPrintDoc_DrawingSize(0, 0, 12.34f, 5, &w, &h));
  EXPECT_EQ(w, 123);
  EXPECT_EQ(h, 50);
  EXPECT_FALSE(vxPrintDoc_DrawingSize(0, 0, 0.04f, 5, &w, &h));
  EXPECT_FALSE(vxPrintDoc_DrawingSize(0, 0, 1e30f, 5, &w, &h));
}

}  // namespace
