// Chart through real SDL events: hot item and its callback, hit order of
// bubbles and combination charts, click-to-inspect, tooltip texts, scale and
// theme changes, the paint and message hooks, and pixels of every kind in
// both themes (with screenshots).
#include <string>
#include <utility>
#include <vector>

#include "../vxControl/control_fixture.h"
#include "vxControls/vxChart/vxChart.h"
#include "vxControls/vxPaint/vxPaint.h"

namespace ctltest {
namespace chart_test {

// OnHot receives no user data, so what it records lives at namespace level. Each call appends one
// (series, point) pair, so the vector also shows the order and the number of calls, not just the
// last item.
std::vector<std::pair<int32_t, int32_t>> g_hot;
void OnHot(VX_WIDGET*, int32_t s, int32_t p) { g_hot.emplace_back(s, p); }
// Holds the data of the latest OnPaint call only and is not reset between tests, so check g_paints
// before reading it.
VXCHART_PAINTINFO g_info;
int32_t g_paints = 0;
// Copies the struct so that a test can read it after the render has returned. It draws nothing
// itself, and PaintAndMessageHooks counts on that when it expects a chart of pure background.
void OnPaint(VXCHART_PAINTINFO* p) {
  g_info = *p;
  ++g_paints;
}

// Fixture for charts driven through a host. The recording globals outlive a test, so SetUp empties
// them; otherwise pairs from an earlier test would show up in the exact comparison of g_hot.
class ChartEvents : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    g_hot.clear();
    g_paints = 0;
  }
  // Gives writable access to the state, which the tests use to call the hit test and tooltip
  // functions directly and to set a hot item by hand. The widget must be a chart, since the cast
  // is unchecked.
  static VXCHART_STATE* St(VX_WIDGET* c) { return static_cast<VXCHART_STATE*>(c->state); }
  // With the default position at 0, 0, chart coordinates equal host coordinates, so Bounds can be
  // fed straight to MoveTo, Click and PixelAt. A chart placed elsewhere needs its x and y added
  // first.
  static VX_WIDGET* Make(VX_HOST* h, int32_t type, int32_t x = 0, int32_t y = 0, int32_t w = 400, int32_t ht = 300) {
    VX_WIDGET* c = vxChart_Create(vxHost_Root(h), 1, type);
    vxWidget_SetBounds(c, x, y, w, ht);
    return c;
  }
  // Dividing by 2.0f keeps the half pixel: edges 8 and 23 give 15.5, not 15.
  static void Centre(const VXRECT& r, float* x, float* y) {
    *x = (r.left + r.right) / 2.0f;
    *y = (r.top + r.bottom) / 2.0f;
  }
};

TEST_F(ChartEvents, HotItemFollowsThePointer) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* c = Make(h, VXCHART_TYPE_COLUMN);
  const int32_t s = vxChart_AddSeries(c, u"Sales");
  for (double v : {3.0, 7.0, 12.0}) vxChart_AddPoint(c, s, u"", v);
  vxChart_SetHotChangeCallback(c, OnHot);
  // The column rectangles come from the layout, so it has to run before Bounds is read for the
  // pointer positions.
  vxChart_UpdateLayout(c);
  const VXCHART_SERIES* se = vxChart_GetSeries(c, s);
  float x = 0, y = 0;
  Centre(se->Points[1].Bounds, &x, &y);
  MoveTo(h, x, y);
  MoveTo(h, x + 1, y + 1);  // within the same column: nothing
  Centre(se->Points[2].Bounds, &x, &y);
  MoveTo(h, x, y);
  MoveTo(h, 450, 350);  // out of the control
  // Four moves give three calls: the move inside column 1 adds none, and leaving the control
  // reports -1, -1.
  EXPECT_EQ(g_hot, (std::vector<std::pair<int32_t, int32_t>>{{0, 1}, {0, 2}, {-1, -1}}));
  // Disabled: the hot item clears and the pointer changes nothing.
  MoveTo(h, x, y);
  // The move before this made column 2 hot again. The next one, a pixel to the left, is still over
  // that column, so -1 shows that a disabled chart ignores the pointer.
  vxWidget_SetEnabled(c, false);
  MoveTo(h, x - 1, y);
  int32_t hs = 0, hp = 0;
  vxChart_GetHotItem(c, &hs, &hp);
  EXPECT_EQ(hp, -1);
}

TEST_F(ChartEvents, HitOrderOfBubblesAndCombinations) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* b = Make(h, VXCHART_TYPE_BUBBLE);
  const int32_t s0 = vxChart_AddSeries(b, u"");
  const int32_t s1 = vxChart_AddSeries(b, u"");
  vxChart_AddXYPoint(b, s0, 1, 1, 4);
  vxChart_AddXYPoint(b, s1, 1.1, 1.1, 4);
  // The far point stretches both axes to at least 1 to 5, so the centres at 1 and 1.1 land only a
  // few pixels apart and the two large bubbles overlap. The midpoint tested below then lies inside
  // both.
  vxChart_AddXYPoint(b, s0, 5, 5, 1);
  vxChart_UpdateLayout(b);
  const VXCHART_POINT& p0 = vxChart_GetSeries(b, s0)->Points[0];
  const VXCHART_POINT& p1 = vxChart_GetSeries(b, s1)->Points[0];
  int32_t hs = 0, hp = 0;
  vxChart_HitTest(St(b), (p0.AnchorX + p1.AnchorX) / 2, (p0.AnchorY + p1.AnchorY) / 2, &hs, &hp);
  EXPECT_EQ(hs, s1);  // the bubble drawn last wins
  vxWidget_Destroy(b);

  VX_WIDGET* c = Make(h, VXCHART_TYPE_COMBO);
  const int32_t col = vxChart_AddSeries(c, u"Columns");
  const int32_t line = vxChart_AddSeries(c, u"Line");
  // SetSeriesStyle takes a whole series struct, so the test starts from a copy and changes one
  // field; the others keep their values. The second series keeps its default kind, which has to
  // act as a line here.
  VXCHART_SERIES style = *vxChart_GetSeries(c, col);
  style.Kind = CHT_SERIES_COLUMN;
  vxChart_SetSeriesStyle(c, col, &style);
  for (double v : {10.0, 20.0, 30.0}) vxChart_AddPoint(c, col, u"", v);
  // Each line value is half of its column's: in category 1 the line point at 10 sits inside the
  // column reaching 20, so both compete for the hit. One pixel below the column's top is well away
  // from the line point, and the column wins there.
  for (double v : {5.0, 10.0, 15.0}) vxChart_AddPoint(c, line, u"", v);
  vxChart_UpdateLayout(c);
  const VXCHART_POINT& lp = vxChart_GetSeries(c, line)->Points[1];
  vxChart_HitTest(St(c), lp.AnchorX, lp.AnchorY, &hs, &hp);
  EXPECT_EQ(hs, line);  // the line point over the column
  const VXRECT& cb = vxChart_GetSeries(c, col)->Points[1].Bounds;
  vxChart_HitTest(St(c), (cb.left + cb.right) / 2, cb.top + 1, &hs, &hp);
  EXPECT_EQ(hs, col);
}

TEST_F(ChartEvents, ClickInspectAndTooltipTexts) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* c = Make(h, VXCHART_TYPE_COLUMN);
  const int32_t a = vxChart_AddSeries(c, u"Sales");
  const int32_t b = vxChart_AddSeries(c, u"Costs");
  vxChart_AddPoint(c, a, u"Feb", 1000);
  vxChart_AddPoint(c, a, u"Mar", 1234.5);
  vxChart_AddPoint(c, b, u"Feb", 800);
  vxChart_AddPoint(c, b, u"Mar", 900);
  vxChart_SetValueFormat(c, 1, true);
  vxChart_SetClickInspect(c, true);
  vxChart_SetHotChangeCallback(c, OnHot);
  vxChart_UpdateLayout(c);
  float x = 0, y = 0;
  Centre(vxChart_GetSeries(c, a)->Points[1].Bounds, &x, &y);
  MoveTo(h, x, y);  // hovering changes nothing in this mode
  EXPECT_TRUE(g_hot.empty());
  Click(h, x, y);
  EXPECT_EQ(g_hot.back(), std::make_pair(a, 1));
  EXPECT_EQ(vxChart_TooltipTextOf(St(c)), u"Mar: Sales 1,234.5");
  Click(h, x, y);  // the same point again clears the choice
  EXPECT_EQ(g_hot.back(), std::make_pair(-1, -1));
  // Empty plot above the columns: the horizontally nearest point.
  const VXCHART_STATE* s = vxChart_GetState(c);
  // The second click left nothing chosen, so this one starts fresh. Its x is still the centre of
  // the Mar column of Sales, which makes index 1 the nearest point; only the point index is
  // checked.
  Click(h, x, static_cast<float>(s->PlotRect.top + 2));
  EXPECT_EQ(g_hot.back().second, 1);
  vxChart_SetTooltipCallback(c, [](VX_WIDGET*) { return std::u16string(u"from callback"); });
  EXPECT_EQ(vxChart_TooltipTextOf(St(c)), u"from callback");
  // Each text source is added without removing the one before, which tests their rank: the fixed
  // text beats the callback, and the callback beats the text composed from the chosen point.
  vxChart_SetTooltipText(c, u"fixed");
  EXPECT_EQ(vxChart_TooltipTextOf(St(c)), u"fixed");

  VX_WIDGET* hl = Make(h, VXCHART_TYPE_HLOC);
  const int32_t ps = vxChart_AddSeries(hl, u"");
  // The prices go in as open, high, low, close, the order in which the tooltip lists them. The
  // unnamed series adds nothing between the label and the prices.
  vxChart_AddPricePoint(hl, ps, u"Mon", 10, 12, 9, 11);
  vxChart_SetValueFormat(hl, 0, true);
  VXCHART_STATE* hs = St(hl);
  vxChart_UpdateLayout(hl);
  // Sets the hot item directly in the state, so no pointer position is needed for the tooltip.
  hs->HotSeries = 0, hs->HotPoint = 0;
  EXPECT_EQ(vxChart_TooltipTextOf(hs), u"Mon: O 10  H 12  L 9  C 11");
  hs->HotPoint = 5;  // a stale index gives nothing
  EXPECT_EQ(vxChart_TooltipTextOf(hs), u"");
}

TEST_F(ChartEvents, ScaleAndThemeChanges) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* c = Make(h, VXCHART_TYPE_LINE);
  const int32_t s = vxChart_AddSeries(c, u"");
  VXCHART_SERIES style = *vxChart_GetSeries(c, s);
  // An odd size exposes the rounding: 1 * 1.5 = 1.5 must become 2, where truncation would leave 1.
  // The padding goes from 10 to 15.
  style.MarkerSize = 1;
  vxChart_SetSeriesStyle(c, s, &style);
  VX_EVENT e{};
  e.kind = VX_EV_SCALE;
  e.oldScale = 1.0f;
  e.newScale = 1.5f;
  EXPECT_TRUE(vxWidget_Send(c, &e));
  EXPECT_EQ(St(c)->Padding, 15);
  EXPECT_EQ(vxChart_GetSeries(c, s)->MarkerSize, 2);
  VXCHART_COLORS fixed{};
  vxChart_GetColors(c, &fixed);
  fixed.BackColor = 0xFF123456;
  vxChart_SetColors(c, &fixed);
  const VXTHEME_COLORS light = vxTheme_Light();
  vxTheme_SetCurrent(&light);
  VXCHART_COLORS now{};
  vxChart_GetColors(c, &now);
  EXPECT_EQ(now.BackColor, 0xFF123456u);
  // Created after the switch, so this checks the colours a new chart starts with. Existing charts
  // following a switch are covered by EveryKindInBothThemes.
  VX_WIDGET* other = Make(h, VXCHART_TYPE_LINE);
  vxChart_GetColors(other, &now);
  EXPECT_EQ(now.BackColor, light.Window);
}

TEST_F(ChartEvents, PaintAndMessageHooks) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* c = Make(h, VXCHART_TYPE_LINE);
  const int32_t s = vxChart_AddSeries(c, u"");
  // Values on both sides of 0 put the zero line inside the plot, which the pixel checks further
  // down need.
  for (double v : {-5.0, 5.0, 10.0}) vxChart_AddPoint(c, s, u"", v);
  vxChart_SetPaintCallback(c, OnPaint);
  vxWidget_SetEnabled(c, false);
  vxHost_Render(h, false);
  ASSERT_GT(g_paints, 0);
  EXPECT_FALSE(g_info.Enabled);
  EXPECT_EQ(g_info.HotPoint, -1);
  EXPECT_EQ(g_info.PointCount, 3);
  EXPECT_EQ(g_info.ChartType, VXCHART_TYPE_LINE);
  // The hook draws nothing: only the background.
  VXCHART_COLORS col{};
  vxChart_GetColors(c, &col);
  // The count must equal the chart's whole area, so a single pixel of axis, grid or line drawn
  // beside the hook would fail it.
  EXPECT_EQ(CountColor(h, VXRECT{0, 0, 400, 300}, col.BackColor), 400 * 300);
  vxChart_SetPaintCallback(c, nullptr);
  vxWidget_SetEnabled(c, true);
  // A zero line across the plot in the axis colour for a range through 0.
  vxHost_Render(h, false);
  const VXCHART_STATE* st = vxChart_GetState(c);
  EXPECT_GT(st->BaselineY, st->PlotRect.top);
  // The mask drops the top byte, so only red, green and blue are compared.
  EXPECT_EQ(PixelAt(h, st->PlotRect.left + 3, st->BaselineY) & 0xFFFFFF, col.AxisColor & 0xFFFFFF);
  // A message hook that takes paints: nothing but the window's own background.
  vxChart_SetMessageCallback(c, [](VXCHART_MESSAGEINFO* m) { return m->Kind == VX_EV_PAINT; });
  vxHost_Render(h, false);
  // This is the pixel that held the zero line in the last frame, so a leftover of that frame would
  // fail as well.
  EXPECT_EQ(PixelAt(h, st->PlotRect.left + 3, st->BaselineY) & 0xFFFFFF, h->background & 0xFFFFFF);
}

// One chart of every kind, for pixels and a look by eye.
void Fill(VX_WIDGET* c, int32_t type) {
  const char16_t* months[6] = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun"};
  const double a[6] = {12, 19, 8, 15, 22, 17}, b[6] = {7, 11, 14, 9, 13, 16};
  if (type == VXCHART_TYPE_SCATTER || type == VXCHART_TYPE_BUBBLE) {
    for (int32_t k = 0; k < 2; ++k) {
      const int32_t s = vxChart_AddSeries(c, k ? u"East" : u"West");
      // The second series is shifted in x, y and size: for i = 2, West gets 3, 8, 14 and East gets
      // 4, 3, 18.
      for (int32_t i = 0; i < 6; ++i) vxChart_AddXYPoint(c, s, i * 1.5 + k, a[i] - k * 5, b[i] + k * 4);
    }
    return;
  }
  if (type == VXCHART_TYPE_HLOC || type == VXCHART_TYPE_CANDLESTICK) {
    const int32_t s = vxChart_AddSeries(c, u"Price");
    // Odd points close 4 below their open and even ones 3 above, so both directions occur. Point 1
    // opens at 19 and closes at 15; the candle colour check relies on that fall.
    for (int32_t i = 0; i < 6; ++i) vxChart_AddPricePoint(c, s, months[i], a[i], a[i] + 5, b[i] - 2, i % 2 ? a[i] - 4 : a[i] + 3);
    return;
  }
  const int32_t s0 = vxChart_AddSeries(c, u"Sales"), s1 = vxChart_AddSeries(c, u"Costs");
  for (int32_t i = 0; i < 6; ++i) {
    vxChart_AddPoint(c, s0, months[i], a[i]);
    // For the area chart the second series becomes -3, 1, 4, -1, 3, 6, so its values cross zero.
    vxChart_AddPoint(c, s1, months[i], type == VXCHART_TYPE_AREA ? b[i] - 10 : b[i]);
  }
  if (type == VXCHART_TYPE_COMBO) {
    VXCHART_SERIES st = *vxChart_GetSeries(c, s0);
    st.Kind = CHT_SERIES_COLUMN;
    vxChart_SetSeriesStyle(c, s0, &st);
    st = *vxChart_GetSeries(c, s1);
    st.Axis = 1;
    st.MarkerShape = 1;
    vxChart_SetSeriesStyle(c, s1, &st);
  }
  if (type == VXCHART_TYPE_LINE) {
    VXCHART_SERIES st = *vxChart_GetSeries(c, s0);
    st.MarkerShape = 3;
    st.Smooth = true;
    vxChart_SetSeriesStyle(c, s0, &st);
    vxChart_AddBand(c, s0, s1, 0xFF569CD6, 60);
  }
}

TEST_F(ChartEvents, EveryKindInBothThemes) {
  VX_HOST* h = MakeHost(960, 720);
  const int32_t types[11] = {VXCHART_TYPE_LINE,    VXCHART_TYPE_COLUMN, VXCHART_TYPE_HLOC,  VXCHART_TYPE_PIE,
                             VXCHART_TYPE_AREA,    VXCHART_TYPE_SCATTER, VXCHART_TYPE_BUBBLE, VXCHART_TYPE_DONUT,
                             VXCHART_TYPE_BAR,     VXCHART_TYPE_COMBO,  VXCHART_TYPE_CANDLESTICK};
  const char16_t* titles[11] = {u"Line", u"Column", u"HLOC", u"Pie", u"Area", u"Scatter", u"Bubble", u"Doughnut",
                                u"Bar", u"Combination", u"Candlestick"};
  std::vector<VX_WIDGET*> charts;
  for (int32_t i = 0; i < 11; ++i) {
    // Cells of 240 pixels, four to a row, with charts of 236 leaving a gap of 4. Index 7 starts at
    // 720, 240 and index 10 at 480, 480; the pixel checks below add these offsets to chart
    // coordinates.
    VX_WIDGET* c = Make(h, types[i], (i % 4) * 240, (i / 4) * 240, 236, 236);
    vxChart_SetTitle(c, titles[i]);
    Fill(c, types[i]);
    charts.push_back(c);
  }
  // The indexes follow the types array, so 4 is the area chart, 3 the pie and 2 the HLOC chart.
  // Reordering the array means changing them here and in the checks below.
  vxChart_SetColumnMode(charts[4], CHT_COL_STACKED);
  vxChart_SetPieLabelMode(charts[3], CHT_PIELABEL_PERCENT);
  vxChart_SetPointExplode(charts[3], 0, 1, 8);
  vxChart_SetHlocUpDownColors(charts[2], true);
  // No chart was laid out explicitly, so the rectangles read below depend on this render having
  // done it.
  vxHost_Render(h, false);
  // Column: the first column of the first series in palette entry 0.
  const VXCHART_STATE* col = vxChart_GetState(charts[1]);
  const VXRECT& cb = col->Series[0].Points[0].Bounds;
  EXPECT_EQ(PixelAt(h, 240 + (cb.left + cb.right) / 2, (cb.top + cb.bottom) / 2) & 0xFFFFFF, 0x569CD6u);
  // Bar: horizontal bars from the category axis on the left.
  const VXCHART_STATE* bar = vxChart_GetState(charts[8]);
  const VXRECT& bb = bar->Series[1].Points[2].Bounds;
  EXPECT_GT(bb.right - bb.left, bb.bottom - bb.top);
  EXPECT_EQ(PixelAt(h, (bb.left + bb.right) / 2, 480 + (bb.top + bb.bottom) / 2) & 0xFFFFFF, 0xE69F50u);
  // Candles: a falling candle in the down colour.
  const VXCHART_STATE* cs = vxChart_GetState(charts[10]);
  const VXCHART_POINT& down = cs->Series[0].Points[1];
  const int32_t yo = vxChart_ValueToY(cs, down.Open), yc = vxChart_ValueToY(cs, down.Close);
  // Samples halfway between open and close, inside the body, and two pixels off the candle's
  // centre line.
  EXPECT_EQ(PixelAt(h, 480 + down.AnchorX + 2, 480 + (yo + yc) / 2) & 0xFFFFFF, cs->Colors.DownColor & 0xFFFFFF);
  // Doughnut: the hole shows the background, the ring a palette colour.
  const VXCHART_STATE* dn = vxChart_GetState(charts[7]);
  const int32_t dcx = (dn->PieRect.left + dn->PieRect.right) / 2, dcy = (dn->PieRect.top + dn->PieRect.bottom) / 2;
  // Just right of 12 o'clock, where the first slice begins. Its 12 of 93 spans about 46 degrees
  // clockwise, so the sample falls inside it.
  EXPECT_EQ(PixelAt(h, 720 + dcx + 2, 240 + dn->PieRect.top + 4) & 0xFFFFFF, 0x569CD6u);
  EXPECT_NE(PixelAt(h, 720 + dcx - 25, 240 + dcy - 25) & 0xFFFFFF, 0x569CD6u);
  Shot(h, "chart_kinds_dark");
  const VXTHEME_COLORS light = vxTheme_Light();
  vxTheme_SetCurrent(&light);
  vxHost_Render(h, false);
  EXPECT_EQ(PixelAt(h, 2, 2) & 0xFFFFFF, light.Window & 0xFFFFFF);
  EXPECT_EQ(PixelAt(h, 240 + (cb.left + cb.right) / 2, (cb.top + cb.bottom) / 2) & 0xFFFFFF, 0x569CD6u);  // the palette stays
  Shot(h, "chart_kinds_light");
}

}  // namespace chart_test
}  // namespace ctltest
