// Chart model, scaling, stacking, number texts, layout and the fill-between
// splitting, checked on laid-out charts without events.
#include <string>
#include <vector>

#include "../vxControl/control_fixture.h"
#include "base/text.h"
#include "vxControls/vxChart/vxChart.h"
#include "vxControls/vxChart/vxChartInternal.h"
#include "vxControls/vxPaint/vxPaint.h"

inline bool operator==(const VXPOINT& a, const VXPOINT& b) { return a.x == b.x && a.y == b.y; }

namespace ctltest {
namespace chart_model_test {

class Charts : public ControlTest {
 protected:
  VX_HOST* host_ = nullptr;
  void SetUp() override {
    ControlTest::SetUp();
    host_ = MakeHost(500, 400);
  }
  VX_WIDGET* Make(int32_t type, const std::vector<double>& values = {}, int32_t w = 400, int32_t h = 300) {
    VX_WIDGET* c = vxChart_Create(vxHost_Root(host_), 1, type);
    vxWidget_SetBounds(c, 0, 0, w, h);
    if (!values.empty()) {
      const int32_t s = vxChart_AddSeries(c, u"A");
      for (double v : values) vxChart_AddPoint(c, s, u"", v);
    }
    return c;
  }
  static const VXCHART_STATE* Laid(VX_WIDGET* c) {
    EXPECT_TRUE(vxChart_UpdateLayout(c));
    return vxChart_GetState(c);
  }
  static VXCHART_STATE* Mut(VX_WIDGET* c) { return static_cast<VXCHART_STATE*>(c->state); }
};

TEST_F(Charts, PropertiesClampAndIgnore) {
  VX_WIDGET* c = Make(VXCHART_TYPE_LINE);
  vxChart_SetGroupGapPercent(c, 95);
  EXPECT_EQ(Mut(c)->GroupGapPercent, 90);
  vxChart_SetGroupGapPercent(c, -5);
  EXPECT_EQ(Mut(c)->GroupGapPercent, 0);
  vxChart_UpdateLayout(c);
  host_->dirty = 0;
  vxChart_SetLegendPosition(c, 4);
  EXPECT_EQ(Mut(c)->LegendPosition, CHT_LEGEND_BOTTOM);
  EXPECT_FALSE(Mut(c)->NeedsLayout);
  EXPECT_EQ(host_->dirty, 0);
  vxChart_SetTooltipText(c, u"tip");
  EXPECT_EQ(host_->dirty, 0);  // no repaint for the tooltip text
  EXPECT_TRUE(vxChart_SetColumnMode(c, 7));
  EXPECT_EQ(vxChart_GetColumnMode(c), CHT_COL_GROUPED);
  EXPECT_FALSE(vxChart_SetColumnMode(nullptr, 1));
  vxChart_SetDoughnutRatio(c, 1.5f);
  EXPECT_FLOAT_EQ(Mut(c)->DoughnutRatio, 0.9f);
  EXPECT_FLOAT_EQ(Mut(Make(VXCHART_TYPE_DONUT))->DoughnutRatio, 0.55f);
  EXPECT_EQ(Mut(Make(42))->ChartType, VXCHART_TYPE_LINE);
  EXPECT_EQ(vxChart_GetAxisLabelSkip(nullptr), 1);
  // A series without its own colour at index 13 takes palette entry 3.
  for (int32_t i = 0; i < 14; ++i) vxChart_AddSeries(c, u"");
  EXPECT_EQ(vxChart_SeriesColor(Mut(c), 13), 0xFFC586C0u);
  // Updates hold the repaint back until the last one ends.
  vxChart_UpdateLayout(c);
  host_->dirty = 0;
  vxChart_BeginUpdate(c);
  vxChart_AddPoint(c, 0, u"x", 1);
  EXPECT_EQ(host_->dirty, 0);
  vxChart_EndUpdate(c);
  EXPECT_EQ(host_->dirty, 1);
}

TEST_F(Charts, AxisScaling) {
  const struct {
    int32_t type;
    std::vector<double> values;
    int32_t mode;
    double min, max, step;
    int32_t decimals;
  } cases[] = {
      {VXCHART_TYPE_LINE, {3, 7, 12}, CHT_COL_GROUPED, 2, 12, 2, 0},
      {VXCHART_TYPE_COLUMN, {3, 7, 12}, CHT_COL_GROUPED, 0, 15, 5, 0},
      {VXCHART_TYPE_LINE, {5, 5, 5}, CHT_COL_GROUPED, 4.4, 5.6, 0.2, 1},
      {VXCHART_TYPE_LINE, {0, 0}, CHT_COL_GROUPED, -1, 1, 0.5, 1},
      {VXCHART_TYPE_COLUMN, {}, CHT_COL_STACKED, -1, 1, 0.5, 1},
      {VXCHART_TYPE_COLUMN, {1, 1, 2}, CHT_COL_PERCENT, 0, 100, 20, 0},
  };
  for (const auto& k : cases) {
    VX_WIDGET* c = Make(k.type, k.values);
    if (k.values.empty()) vxChart_AddSeries(c, u"A");
    vxChart_SetColumnMode(c, k.mode);
    const VXCHART_STATE* s = Laid(c);
    EXPECT_NEAR(s->AxisMin, k.min, 1e-9) << k.type;
    EXPECT_NEAR(s->AxisMax, k.max, 1e-9) << k.type;
    EXPECT_NEAR(s->AxisStep, k.step, 1e-9) << k.type;
    EXPECT_EQ(s->AxisDecimals, k.decimals) << k.type;
    vxWidget_Destroy(c);
  }
  VX_WIDGET* c = Make(VXCHART_TYPE_LINE, {1, 2});
  vxChart_SetValueRange(c, 10, 5);
  EXPECT_FALSE(vxChart_GetAutoScale(c));
  EXPECT_EQ(Laid(c)->AxisMin, 10);
  EXPECT_EQ(Laid(c)->AxisMax, 11);
  vxChart_SetValueRange(c, 5, 5);
  EXPECT_EQ(Laid(c)->AxisMax, 6);
  vxChart_SetAutoScale(c, true);
  EXPECT_EQ(Laid(c)->AxisMax, 2);
  EXPECT_EQ(Mut(c)->ValueLo, 5);  // the manual range stays stored
  // A combination chart with a series on the secondary axis.
  VX_WIDGET* combo = Make(VXCHART_TYPE_COMBO, {10, 20, 30});
  const int32_t s2 = vxChart_AddSeries(combo, u"B");
  for (double v : {0.1, 0.4, 0.2}) vxChart_AddPoint(combo, s2, u"", v);
  VXCHART_SERIES style = *vxChart_GetSeries(combo, s2);
  style.Axis = 1;
  vxChart_SetSeriesStyle(combo, s2, &style);
  const VXCHART_STATE* cs = Laid(combo);
  EXPECT_TRUE(cs->HasSecondary);
  EXPECT_NEAR(cs->Y2Step, 0.1, 1e-12);
  EXPECT_EQ(cs->Y2Decimals, 1);
  EXPECT_NEAR(cs->AxisStep, 5, 1e-12);
  EXPECT_FALSE(vxRect_IsEmpty(&cs->Y2LabelRect));
}

TEST_F(Charts, NumberTextsAndTicks) {
  const struct {
    double x;
    int32_t decimals;
    bool thousands;
    const char16_t* text;
  } cases[] = {
      {1234.5, 2, true, u"1,234.50"}, {-0.004, 2, false, u"0.00"}, {0.5, 0, false, u"1"},
      {999, 0, true, u"999"},         {1234567, 0, true, u"1,234,567"}, {1.5, 12, false, u"1.50000000"},
      {-2.5, 1, true, u"-2.5"},       {1e30, 0, true, u"1,000,000,000,000,000,019,884,624,838,656"},
  };
  for (const auto& k : cases)
    EXPECT_EQ(vxChart_FormatNumber(k.x, k.decimals, k.thousands), k.text) << k.x;
  EXPECT_EQ(vxChart_AutoDecimals(0.25), 2);
  EXPECT_EQ(vxChart_AutoDecimals(-1), 0);
  EXPECT_EQ(vxChart_Ticks(0, 1e9, 1).size(), 1000u);
  EXPECT_TRUE(vxChart_Ticks(0, 1, 0).empty());
  EXPECT_EQ(vxChart_Ticks(0, 10, 2.5), (std::vector<double>{0, 2.5, 5, 7.5, 10}));
  // A value-label callback's empty text leaves the chart's own format and "%".
  VX_WIDGET* c = Make(VXCHART_TYPE_COLUMN, {1, 1, 2});
  vxChart_SetColumnMode(c, CHT_COL_PERCENT);
  vxChart_SetValueLabelCallback(c, [](VX_WIDGET*, double v, int32_t) {
    return v > 50 ? std::u16string(u"big") : std::u16string();
  });
  Laid(c);
  EXPECT_EQ(vxChart_FormatValue(Mut(c), 40, CHT_CTX_AXIS, 0), u"40%");
  EXPECT_EQ(vxChart_FormatValue(Mut(c), 60, CHT_CTX_AXIS, 0), u"big");
  EXPECT_EQ(vxChart_FormatValue(Mut(c), 40, CHT_CTX_TOOLTIP, 0), u"40");
}

TEST_F(Charts, Stacking) {
  // One category holding 5, -3, 2 and -4 in four series.
  VX_WIDGET* c = Make(VXCHART_TYPE_COLUMN);
  for (double v : {5.0, -3.0, 2.0, -4.0}) vxChart_AddPoint(c, vxChart_AddSeries(c, u""), u"", v);
  vxChart_SetColumnMode(c, CHT_COL_STACKED);
  const VXCHART_STATE* s = Laid(c);
  const struct {
    double base, top;
  } want[4] = {{0, 5}, {0, -3}, {5, 7}, {-3, -7}};
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(s->Series[static_cast<size_t>(i)].Points[0].StackBase, want[i].base) << i;
    EXPECT_EQ(s->Series[static_cast<size_t>(i)].Points[0].StackTop, want[i].top) << i;
  }
  EXPECT_EQ(s->AxisMin, -10);
  EXPECT_EQ(s->AxisMax, 10);
  VX_WIDGET* p = Make(VXCHART_TYPE_COLUMN);
  for (double v : {1.0, 1.0, 2.0}) vxChart_AddPoint(p, vxChart_AddSeries(p, u""), u"", v);
  vxChart_SetColumnMode(p, CHT_COL_PERCENT);
  const VXCHART_STATE* ps = Laid(p);
  EXPECT_DOUBLE_EQ(ps->Series[1].Points[0].StackBase, 25);
  EXPECT_DOUBLE_EQ(ps->Series[1].Points[0].StackTop, 50);
  EXPECT_DOUBLE_EQ(ps->Series[2].Points[0].StackTop, 100);
}

TEST_F(Charts, LayoutRectangles) {
  VX_WIDGET* c = Make(VXCHART_TYPE_LINE, {1, 2, 3});
  vxChart_SetTitle(c, u"Title");
  const VXCHART_STATE* s = Laid(c);
  const int32_t fh = vxFont_Height(host_->defaultFont);
  EXPECT_EQ(s->TitleRect.top, 10);
  EXPECT_EQ(s->TitleRect.bottom, 10 + fh);
  EXPECT_EQ(s->PlotRect.top, 10 + fh + 6);
  EXPECT_EQ(s->LegendRect.bottom, 300 - 10);
  // A very long name on the left takes at most half of the width inside the padding.
  vxChart_AddSeries(c, std::u16string(200, u'W'));
  vxChart_AddPoint(c, 1, u"", 1);
  vxChart_SetLegendPosition(c, CHT_LEGEND_LEFT);
  s = Laid(c);
  EXPECT_EQ(s->LegendRect.right - s->LegendRect.left, (400 - 20) / 2);
  // No width: nothing laid out, and the layout waits for a size.
  VX_WIDGET* zero = Make(VXCHART_TYPE_LINE, {1, 2}, 0, 100);
  EXPECT_FALSE(vxChart_UpdateLayout(zero));
  EXPECT_TRUE(Mut(zero)->NeedsLayout);
  vxWidget_SetSize(zero, 200, 100);
  EXPECT_TRUE(vxChart_UpdateLayout(zero));
  // A hidden series keeps no stale geometry.
  vxChart_SetSeriesVisible(c, 0, false);
  s = Laid(c);
  EXPECT_TRUE(vxRect_IsEmpty(&s->Series[0].Points[0].Bounds));
  EXPECT_EQ(s->Series[0].Points[0].AnchorX, 0);
}

TEST_F(Charts, CategoryLabelSkipAndGroupedColumns) {
  VX_WIDGET* c = Make(VXCHART_TYPE_COLUMN, {}, 400, 300);
  for (int32_t i = 0; i < 3; ++i) {
    const int32_t s = vxChart_AddSeries(c, u"S");
    for (int32_t j = 0; j < 3; ++j) vxChart_AddPoint(c, s, u"", 10 + i + j);
  }
  // Make the plot exactly 180 pixels wide: a slot of 60.
  const VXCHART_STATE* s = Laid(c);
  vxWidget_SetSize(c, 400 + 180 - (s->PlotRect.right - s->PlotRect.left), 300);
  s = Laid(c);
  ASSERT_FLOAT_EQ(s->SlotSize, 60);
  // group 45, b = (45 - 2) / 3 = 14.33, c = 14; the columns start at 7.5, 22.83 and 38.17
  // past the slot's left edge, each to the nearest pixel.
  const int32_t left = s->PlotRect.left;
  EXPECT_EQ(s->Series[0].Points[0].Bounds.left, left + 8);
  EXPECT_EQ(s->Series[0].Points[0].Bounds.right, left + 22);
  EXPECT_EQ(s->Series[1].Points[0].Bounds.left, left + 23);
  EXPECT_EQ(s->Series[2].Points[0].Bounds.left, left + 38);
  // Twelve labels whose widest needs more than two slots: every third is drawn.
  VX_WIDGET* l = Make(VXCHART_TYPE_LINE);
  const int32_t ls = vxChart_AddSeries(l, u"");
  for (int32_t j = 0; j < 12; ++j) vxChart_AddPoint(l, ls, j == 4 ? u"A much longer label" : u"Jan", j);
  const VXCHART_STATE* lsState = Laid(l);
  const double need = vxFont_UTextWidth(host_->defaultFont, u"A much longer label") + 8;
  int32_t k = static_cast<int32_t>(need / lsState->SlotSize + 0.5);
  if (k * lsState->SlotSize < need) ++k;
  EXPECT_EQ(vxChart_GetAxisLabelSkip(l), std::max(1, k));
  EXPECT_GT(vxChart_GetAxisLabelSkip(l), 1);
  vxChart_SetAxisLabelSkip(l, 3);
  EXPECT_EQ(vxChart_GetAxisLabelSkip(l), 3);
}

TEST_F(Charts, BubblesAndPie) {
  VX_WIDGET* b = Make(VXCHART_TYPE_BUBBLE);
  const int32_t s = vxChart_AddSeries(b, u"");
  vxChart_AddXYPoint(b, s, 1, 1, 1);
  vxChart_AddXYPoint(b, s, 2, 2, 4);
  vxChart_AddXYPoint(b, s, 3, 3, 0);
  const VXCHART_STATE* bs = Laid(b);
  EXPECT_EQ(bs->Series[0].Points[0].Radius, 12);
  EXPECT_EQ(bs->Series[0].Points[1].Radius, 24);
  EXPECT_EQ(bs->Series[0].Points[2].Radius, 3);

  VX_WIDGET* p = Make(VXCHART_TYPE_PIE, {1, 1, 2});
  vxChart_SetPieLabelMode(p, CHT_PIELABEL_PERCENT);
  const VXCHART_STATE* ps = Laid(p);
  const auto& pts = ps->Series[0].Points;
  EXPECT_FLOAT_EQ(pts[0].StartAngle, -90);
  EXPECT_FLOAT_EQ(pts[0].SweepAngle, 90);
  EXPECT_FLOAT_EQ(pts[2].StartAngle, 90);
  EXPECT_FLOAT_EQ(pts[2].SweepAngle, 180);
  EXPECT_EQ(vxChart_SliceLabel(Mut(p), 0), u"25%");
  EXPECT_EQ(vxChart_SliceLabel(Mut(p), 2), u"50%");
  // Hit tests: the slice under the pointer, nothing outside or in a hole.
  const int32_t cx = (ps->PieRect.left + ps->PieRect.right) / 2, cy = (ps->PieRect.top + ps->PieRect.bottom) / 2;
  const int32_t r = (ps->PieRect.right - ps->PieRect.left) / 2;
  int32_t hs = 0, hp = 0;
  vxChart_PieHitTest(Mut(p), cx + r / 2, cy - r / 2, &hs, &hp);  // upper right: the first slice
  EXPECT_EQ(hp, 0);
  vxChart_PieHitTest(Mut(p), cx - r / 2, cy, &hs, &hp);  // left: the third
  EXPECT_EQ(hp, 2);
  vxChart_PieHitTest(Mut(p), cx + r + 3, cy, &hs, &hp);
  EXPECT_EQ(hp, -1);
  vxChart_SetDoughnutRatio(p, 0.3f);
  Laid(p);
  vxChart_PieHitTest(Mut(p), cx + 2, cy + 2, &hs, &hp);
  EXPECT_EQ(hp, -1);
  // Explode moves a slice and its hit area outward along its middle.
  vxChart_SetDoughnutRatio(p, 0);
  vxChart_SetPointExplode(p, 0, 0, 10);
  ps = Laid(p);
  const int32_t cx2 = (ps->PieRect.left + ps->PieRect.right) / 2, cy2 = (ps->PieRect.top + ps->PieRect.bottom) / 2;
  const int32_t r2 = (ps->PieRect.right - ps->PieRect.left) / 2;
  vxChart_PieHitTest(Mut(p), cx2 + 12, cy2 - r2 - 2, &hs, &hp);  // beyond the rim, inside the moved slice
  EXPECT_EQ(hp, 0);
  // A total of 0: no slice is drawn or hit; a hidden first series is still a pie.
  vxChart_SetSeriesVisible(p, 0, false);
  for (int32_t i = 0; i < 3; ++i) vxChart_SetPointValue(p, 0, i, 0);
  ps = Laid(p);
  EXPECT_FLOAT_EQ(ps->Series[0].Points[1].SweepAngle, 0);
  vxChart_PieHitTest(Mut(p), cx2 - r2 / 2, cy2, &hs, &hp);
  EXPECT_EQ(hp, -1);
  vxChart_SetPointValue(p, 0, 0, 3);
  ps = Laid(p);
  EXPECT_FLOAT_EQ(ps->Series[0].Points[0].SweepAngle, 360);
}

TEST_F(Charts, PieLabelsInsideOutsideAndHidden) {
  VX_WIDGET* p = Make(VXCHART_TYPE_PIE, {50, 1, 49});
  vxChart_SetPieLabelMode(p, CHT_PIELABEL_NAME);
  VXCHART_STATE* s = Mut(p);
  s->Series[0].Points[0].Label = u"Large";
  s->Series[0].Points[1].Label = u"A thin slice label";
  s->Series[0].Points[2].Label = u"Other";
  vxChart_SetPieLabelPlacement(p, CHT_PIEPLACE_INSIDE);
  Laid(p);
  EXPECT_TRUE(s->Series[0].Points[1].LabelHidden);
  EXPECT_FALSE(s->Series[0].Points[0].LabelHidden);
  vxChart_SetPieLabelPlacement(p, CHT_PIEPLACE_AUTO);
  Laid(p);
  const VXCHART_POINT& thin = s->Series[0].Points[1];
  EXPECT_TRUE(thin.LabelOutside);
  EXPECT_FALSE(s->Series[0].Points[0].LabelOutside);
  // The thin slice lies just past 6 o'clock, on the left half: its label's right edge
  // is at the computed point and the box grows away from the pie.
  EXPECT_LE(thin.Bounds.right, thin.AnchorX);
  EXPECT_GT(thin.Bounds.top, thin.AnchorY - 20);
}

TEST(FillBetween, SplitsAtCrossingsAndTouches) {
  std::vector<std::vector<VXPOINT>> polys;
  // A line from above the baseline to below it: two polygons meeting at the crossing.
  const VXPOINT a[2] = {{0, 0}, {10, 20}}, b[2] = {{0, 10}, {10, 10}};
  vxChart_FillBetween(nullptr, a, 2, b, 2, &polys);
  ASSERT_EQ(polys.size(), 2u);
  EXPECT_EQ(polys[0], (std::vector<VXPOINT>{{0, 0}, {5, 10}, {0, 10}}));
  EXPECT_EQ(polys[1], (std::vector<VXPOINT>{{5, 10}, {10, 20}, {10, 10}}));
  // Touching at the middle: a piece on each side.
  polys.clear();
  const VXPOINT t1[3] = {{0, 0}, {10, 5}, {20, 0}}, t2[3] = {{0, 10}, {10, 5}, {20, 10}};
  vxChart_FillBetween(nullptr, t1, 3, t2, 3, &polys);
  ASSERT_EQ(polys.size(), 2u);
  EXPECT_EQ(polys[0].size(), 4u);
  EXPECT_EQ(polys[1], (std::vector<VXPOINT>{{10, 5}, {20, 0}, {20, 10}, {10, 5}}));
  // Unequal lengths: the last piece takes the longer polyline's extra points.
  polys.clear();
  const VXPOINT l1[4] = {{0, 0}, {10, 0}, {20, 0}, {30, 0}}, l2[2] = {{0, 10}, {10, 10}};
  vxChart_FillBetween(nullptr, l1, 4, l2, 2, &polys);
  ASSERT_EQ(polys.size(), 1u);
  EXPECT_EQ(polys[0].size(), 6u);
  polys.clear();
  vxChart_FillBetween(nullptr, l1, 1, l2, 2, &polys);
  EXPECT_TRUE(polys.empty());
}

}  // namespace chart_model_test
}  // namespace ctltest
