// Sparkline: its texts and layout as tables, and the control through real
// SDL events (hover, clicks, the message hook), pixels of every kind in both
// themes, and drawing into a grid cell and onto a page compared with the
// widget's own painting.
#include <SDL3_ttf/SDL_ttf.h>

#include <string>
#include <vector>

#include "../vxControl/control_fixture.h"
#include "../vxPrint/canvas_fixture.h"
#include "base/text.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxPrint/vxPageRender.h"
#include "vxControls/vxSparkline/vxSparkline.h"

namespace ctltest {
namespace sparkline_test {

// Checks the sparkline from its text formats up to its pixels. Data turns a text into values and
// presence flags, LayOut runs the layout on them without a widget, and the Sparklines fixture does
// the same for a live widget through LayoutOf. The widget tests use that layout to find where to
// point the mouse or read a pixel, so bounds and data must be set before it is taken. The last
// test draws one spec by widget, cell and printed page and compares the pixels.
struct Data {
  std::vector<double> v;
  // Runs parallel to v: 1 for a present point, 0 for a missing one, whose value is stored as 0.
  std::vector<uint8_t> p;
  int32_t n;
  // Everything is parsed into the vectors here and no view of the text is kept, so a temporary
  // string may be passed.
  explicit Data(std::u16string_view t) { n = vxSparkline_ParseData(t, &v, &p); }
};

TEST(SparkText, DataText) {
  // A comma with blanks around it is one separator, while two commas enclose a missing point and a
  // trailing comma adds one. Unreadable text such as n/a is missing too, but a lone "-" is a
  // present 0. Text of blanks only gives no points.
  const struct {
    const char16_t* text;
    std::vector<double> values;
    std::vector<uint8_t> present;
  } cases[] = {
      {u"1 2 3", {1, 2, 3}, {1, 1, 1}},
      {u"1, 2;3", {1, 2, 3}, {1, 1, 1}},
      {u"1,,3", {1, 0, 3}, {1, 0, 1}},
      {u"1,2,", {1, 2, 0}, {1, 1, 0}},
      {u"5,n/a,-,.5,1e3", {5, 0, 0, 0.5, 1000}, {1, 0, 1, 1, 1}},
      {u" \t\r\n ", {}, {}},
      {u"  7\t\n8  ", {7, 8}, {1, 1}},
  };
  for (const auto& c : cases) {
    Data d(c.text);
    EXPECT_EQ(d.v, c.values) << vx::U8(c.text);
    EXPECT_EQ(d.p, c.present) << vx::U8(c.text);
  }
  // The middle 0 is flagged missing, so it is written as an empty field and not as "0".
  const double v[3] = {1, 0, 2.5};
  const uint8_t p[3] = {1, 0, 1};
  EXPECT_EQ(vxSparkline_FormatData(v, p, 3), u"1,,2.5");
  // 0.1 + 0.2 is 0.30000000000000004 as a double, so a text with fewer digits would read back as
  // another number. The comparison below is exact for that reason.
  const double tricky[2] = {0.1 + 0.2, 1.0 / 3};
  const uint8_t both[2] = {1, 1};
  Data back(vxSparkline_FormatData(tricky, both, 2));
  EXPECT_EQ(back.v[0], tricky[0]);  // written so that it reads back the same
  EXPECT_EQ(back.v[1], tricky[1]);
}

TEST(SparkText, MarkersSpecAndNumbers) {
  // Names are matched without regard to case and blanks after the comma are ignored. A blank does
  // not separate names, so "high low" is one unknown name and gives no marker.
  EXPECT_EQ(vxSparkline_ParseMarkers(u"High, LAST"), VXSPARK_MARK_HIGH | VXSPARK_MARK_LAST);
  EXPECT_EQ(vxSparkline_ParseMarkers(u"high low"), 0);
  EXPECT_EQ(vxSparkline_FormatMarkers(1 | 8 | 32), u"high,last,all");
  VXSPARK_SPEC s;
  EXPECT_TRUE(vxSparkline_ParseSpec(u"kind=column;min=0;max=10", &s));
  EXPECT_EQ(s.Kind, VXSPARK_COLUMN);
  EXPECT_FALSE(s.AutoRange);
  EXPECT_EQ(s.RangeMax, 10);
  // A fixed range needs both ends, so max alone leaves AutoRange on. It was off after the parse
  // above, which shows that each parse starts from defaults and not from the old contents of s.
  EXPECT_TRUE(vxSparkline_ParseSpec(u"kind=column;max=10", &s));
  EXPECT_TRUE(s.AutoRange);
  EXPECT_TRUE(vxSparkline_ParseSpec(u"band=20..10", &s));
  EXPECT_EQ(s.BandLow, 10);
  EXPECT_EQ(s.BandHigh, 20);
  // A band without ".." makes the parse fail and also leaves no band behind from the previous
  // text.
  EXPECT_FALSE(vxSparkline_ParseSpec(u"band=15", &s));
  EXPECT_FALSE(s.HasBand);
  // Pairs are split at semicolons, which leaves the comma free for the list of markers.
  EXPECT_TRUE(vxSparkline_ParseSpec(u"markers=high,low;last=true;dec=1", &s));
  EXPECT_EQ(s.Markers, VXSPARK_MARK_HIGH | VXSPARK_MARK_LOW);
  EXPECT_TRUE(s.ShowLastValue);
  EXPECT_EQ(s.Decimals, 1);
  // The unknown kind makes the result false, yet the axis setting after it is still applied.
  EXPECT_FALSE(vxSparkline_ParseSpec(u"kind=pie;axis=1", &s));
  EXPECT_TRUE(s.ShowAxis);
  // -1 asks for automatic decimals, here two. With 0 decimals exact halves go to the even digit,
  // so 2.5 and 1.5 both print as 2.
  EXPECT_EQ(vxSparkline_FormatNumber(3.14159, -1), u"3.14");
  EXPECT_EQ(vxSparkline_FormatNumber(2.5, 0), u"2");
  EXPECT_EQ(vxSparkline_FormatNumber(1.5, 0), u"2");
}

// The spec only points into d, so d must live through the layout call. A temporary Data in the
// argument does, as it lasts to the end of the caller's full expression.
VXSPARK_LAYOUT LayOut(const Data& d, int32_t kind, VXRECT r = {0, 0, 100, 30}) {
  VXSPARK_SPEC s;
  s.Kind = kind;
  s.Values = d.v.data();
  s.Present = d.p.data();
  s.Count = d.n;
  VXSPARK_LAYOUT L;
  vxSparkline_Layout(&s, &r, 1.0f, &L);
  return L;
}

TEST(SparkLayout, RangesAndIndexes) {
  // Flat data is widened so that High - Low is never 0: 5,5,5 gives 4.5..5.5 and zeros give -1..1.
  // The baseline is zero pulled into the range: 3 for 3..5, 0 for -1..1 and -1 for -3..-1.
  const struct {
    const char16_t* data;
    double low, high, baseline;
  } cases[] = {{u"3,5,4", 3, 5, 3}, {u"5,5,5", 4.5, 5.5, 4.5}, {u"0,0,0", -1, 1, 0}, {u"-3,-1", -3, -1, -1}};
  for (const auto& c : cases) {
    const VXSPARK_LAYOUT L = LayOut(Data(c.data), VXSPARK_LINE);
    EXPECT_DOUBLE_EQ(L.Low, c.low) << vx::U8(c.data);
    EXPECT_DOUBLE_EQ(L.High, c.high) << vx::U8(c.data);
    EXPECT_DOUBLE_EQ(L.Baseline, c.baseline) << vx::U8(c.data);
  }
  const VXSPARK_LAYOUT L = LayOut(Data(u"1,9,9,4"), VXSPARK_LINE);
  // The two 9s tie and the first one wins.
  EXPECT_EQ(L.HighIndex, 1);
  EXPECT_EQ(L.LastIndex, 3);
  EXPECT_EQ(L.LowIndex, 0);
}

TEST(SparkLayout, HoverIndexRules) {
  Data ten(u"0,1,2,3,4,5,6,7,8,9");
  VXSPARK_SPEC s;
  s.Values = ten.v.data();
  s.Present = ten.p.data();
  s.Count = ten.n;
  // The layout is filled in by hand to get round numbers. Ten points over 5..95 lie 10 px apart,
  // so x = 50 is index 4.5 and 51 is 4.6; -100 is clamped to the first point.
  VXSPARK_LAYOUT L{};
  L.PlotLeft = 5, L.PlotRight = 95;
  EXPECT_EQ(vxSparkline_HitTest(&s, &L, 50), 4);  // 4.5 goes to the even neighbour
  EXPECT_EQ(vxSparkline_HitTest(&s, &L, 51), 5);
  EXPECT_EQ(vxSparkline_HitTest(&s, &L, -100), 0);
  Data five(u"1,2,3,4,5");
  s.Values = five.v.data(), s.Present = five.p.data(), s.Count = five.n, s.Kind = VXSPARK_COLUMN;
  // Columns are found by Step: x = 1 lies before the first column and is clamped to 0, while 95
  // gives (95 - 2) / 10 = 9.3 and is clamped to 4.
  L.PlotLeft = 2, L.Step = 10;
  EXPECT_EQ(vxSparkline_HitTest(&s, &L, 1), 0);
  EXPECT_EQ(vxSparkline_HitTest(&s, &L, 95), 4);
  Data gap(u"1,,3");
  s.Values = gap.v.data(), s.Present = gap.p.data(), s.Count = gap.n;
  // x = 13 falls in column 1, which has no value. As a gap it cannot be hit; drawn as zero it can.
  EXPECT_EQ(vxSparkline_HitTest(&s, &L, 13), -1);
  s.EmptyMode = VXSPARK_EMPTY_ZERO;
  EXPECT_EQ(vxSparkline_HitTest(&s, &L, 13), 1);
}

// Ids of clicked widgets in order. It is global because the click lambda captures nothing.
std::vector<int32_t> g_clicks;

class Sparklines : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    g_clicks.clear();
  }
  // The cast is unchecked, so w must be a sparkline.
  static VXSPARK_STATE* St(VX_WIDGET* w) { return static_cast<VXSPARK_STATE*>(w->state); }
  // Recomputes the layout from the widget's current state and size. The rectangle starts at 0,0,
  // so callers add the widget's position to reach host pixels.
  static VXSPARK_LAYOUT LayoutOf(VX_WIDGET* w) {
    const VXSPARK_SPEC spec = vxSparkline_MakeSpec(St(w));
    const VXRECT r{0, 0, w->width, w->height};
    VXSPARK_LAYOUT L;
    vxSparkline_Layout(&spec, &r, spec.Scale, &L);
    return L;
  }
};

TEST_F(Sparklines, AccessorsAndTrimming) {
  VX_HOST* h = MakeHost();
  // Kind 9 does not exist, and the widget falls back to a line.
  VX_WIDGET* w = vxSparkline_Create(vxHost_Root(h), 1, 9);
  EXPECT_EQ(vxSparkline_GetKind(w), VXSPARK_LINE);
  // Ends given in the wrong order are swapped, and setting a range turns the automatic one off.
  // Turning it on again keeps the stored ends.
  vxSparkline_SetRange(w, 10, 0);
  EXPECT_EQ(vxSparkline_GetRangeMin(w), 0);
  EXPECT_EQ(vxSparkline_GetRangeMax(w), 10);
  EXPECT_FALSE(vxSparkline_GetAutoRange(w));
  vxSparkline_SetAutoRange(w, true);
  EXPECT_EQ(vxSparkline_GetRangeMax(w), 10);
  // The limit drops the oldest points from the front. It works on data set later as well as on
  // data already held, so 3,4,5 becomes 4,5 when the limit falls to 2.
  vxSparkline_SetMaxPoints(w, 3);
  vxSparkline_SetDataText(w, u"1,2,3,4,5");
  EXPECT_EQ(vxSparkline_GetDataText(w), u"3,4,5");
  vxSparkline_SetMaxPoints(w, 2);
  EXPECT_EQ(vxSparkline_GetDataText(w), u"4,5");
  vxSparkline_SetNormalBandText(w, u" 20..10 ");
  EXPECT_EQ(vxSparkline_GetNormalBandText(w), u"10..20");
  // A band with one end missing clears the band set before.
  vxSparkline_SetNormalBandText(w, u"..20");
  EXPECT_EQ(vxSparkline_GetNormalBandText(w), u"");
  vxSparkline_SetReferenceText(w, u"2.5");
  EXPECT_EQ(vxSparkline_GetReferenceText(w), u"2.5");
  vxSparkline_SetReferenceText(w, u"   ");
  EXPECT_EQ(vxSparkline_GetReferenceText(w), u"");
  // A width of 0 gives the 1.5 default, whereas a negative gap is clamped to 0.
  vxSparkline_SetLineWidth(w, 0);
  EXPECT_FLOAT_EQ(vxSparkline_GetLineWidth(w), 1.5f);
  vxSparkline_SetColumnGap(w, -3);
  EXPECT_EQ(vxSparkline_GetColumnGap(w), 0);
  vxSparkline_SetDataText(w, u"   ");
  EXPECT_EQ(vxSparkline_GetDataText(w), u"");
  EXPECT_EQ(vxSparkline_GetDecimals(nullptr), -1);
}

TEST_F(Sparklines, HoverClicksAndTooltip) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* w = vxSparkline_Create(vxHost_Root(h), 7, VXSPARK_COLUMN);
  vxWidget_SetBounds(w, 0, 0, 104, 30);
  vxSparkline_SetDataText(w, u"1,,0.125,4,5,6,7,8,9,10");
  vxSparkline_SetClickCallback(w, [](VX_WIDGET*, int32_t id) { g_clicks.push_back(id); });
  const VXSPARK_LAYOUT L = LayoutOf(w);
  // 2.5 steps from the left is the middle of column 2. Its value 0.125 is an exact half at two
  // decimals and rounds to the even digit, giving 0.12.
  MoveTo(h, L.PlotLeft + L.Step * 2.5f, 15);
  EXPECT_EQ(vxSparkline_GetHotIndex(w), 2);
  EXPECT_EQ(vxSparkline_TooltipText(w), u"0.12");
  MoveTo(h, L.PlotLeft + L.Step * 1.5f, 15);  // a missing point in gap mode
  EXPECT_EQ(vxSparkline_GetHotIndex(w), -1);
  EXPECT_EQ(vxSparkline_TooltipText(w), u"");
  MoveTo(h, L.PlotLeft + L.Step * 8.5f, 15);
  EXPECT_EQ(vxSparkline_GetHotIndex(w), 8);
  // Index 8 no longer exists among three points, so the hot index must be dropped without any
  // mouse move.
  vxSparkline_SetDataText(w, u"1,2,3");  // the hovered point went away
  EXPECT_EQ(vxSparkline_GetHotIndex(w), -1);
  MoveTo(h, 200, 200);
  Click(h, 50, 15);
  EXPECT_EQ(g_clicks, std::vector<int32_t>{7});
  // The hook takes the release, yet the click is still reported: the count goes from one to two.
  vxSparkline_SetMessageCallback(w, [](VXSPARK_MESSAGEINFO* m) { return m->Kind == VX_EV_LBUTTONUP; });
  Click(h, 50, 15);
  EXPECT_EQ(g_clicks.size(), 2u);
  vxSparkline_SetMessageCallback(w, nullptr);
  // A disabled widget neither tracks the pointer nor reports clicks, so the count stays at two.
  vxWidget_SetEnabled(w, false);
  MoveTo(h, 10, 15);
  EXPECT_EQ(vxSparkline_GetHotIndex(w), -1);
  Click(h, 50, 15);
  EXPECT_EQ(g_clicks.size(), 2u);
}

TEST_F(Sparklines, KindsInBothThemes) {
  VX_HOST* h = MakeHost(260, 200);
  const struct {
    int32_t kind;
    const char16_t* data;
  } rows[] = {{VXSPARK_LINE, u"1,3,2,5,4,6,,7,3"},
              {VXSPARK_AREA, u"2,-1,3,1,-2,4,2"},
              {VXSPARK_COLUMN, u"1,-1,2,3,-2,4"},
              {VXSPARK_WINLOSS, u"2,0,-3,1,1,-1"}};
  std::vector<VX_WIDGET*> ws;
  for (int32_t i = 0; i < 4; ++i) {
    VX_WIDGET* w = vxSparkline_Create(vxHost_Root(h), i, rows[i].kind);
    // Rows are 45 px apart, so row 2 starts at y = 100 and row 3 at y = 145, the offsets used in
    // the pixel checks.
    vxWidget_SetBounds(w, 10, 10 + 45 * i, 240, 36);
    vxSparkline_SetDataText(w, rows[i].data);
    ws.push_back(w);
  }
  vxSparkline_SetMarkersText(ws[0], u"high,low,last");
  vxSparkline_SetShowLastValue(ws[0], true);
  vxSparkline_SetNormalBandText(ws[0], u"2..4");
  vxSparkline_SetShowAxis(ws[1], true);
  vxHost_Render(h, false);
  VXSPARK_COLORS c{};
  vxSparkline_GetColors(ws[2], &c);
  // Columns: the -1 column below the zero baseline in the negative colour.
  const VXSPARK_LAYOUT L = LayoutOf(ws[2]);
  // Host-free y of the zero line. The data runs from -2 to 4, so zero lies a third of the plot
  // height above the bottom.
  const float y0 = L.PlotBottom - (L.PlotBottom - L.PlotTop) * static_cast<float>((0 - L.Low) / (L.High - L.Low));
  EXPECT_EQ(PixelAt(h, 10 + static_cast<int32_t>(L.PlotLeft + L.Step * 1.4f), 100 + static_cast<int32_t>(y0 + 2)) & 0xFFFFFF,
            c.NegativeColor & 0xFFFFFF);
  // 3.4 steps is inside column 3, whose value 3 rises above the zero line, so a point 2 px above
  // it has the line colour.
  EXPECT_EQ(PixelAt(h, 10 + static_cast<int32_t>(L.PlotLeft + L.Step * 3.4f), 100 + static_cast<int32_t>(y0 - 2)) & 0xFFFFFF,
            c.LineColor & 0xFFFFFF);
  // Win/loss: an upper bar, nothing for 0, a lower bar.
  const VXSPARK_LAYOUT W = LayoutOf(ws[3]);
  EXPECT_EQ(PixelAt(h, 10 + static_cast<int32_t>(W.PlotLeft + W.Step * 0.4f), 145 + static_cast<int32_t>(W.PlotTop + 2)) & 0xFFFFFF,
            c.LineColor & 0xFFFFFF);
  // Column 1 has the value 0 and draws no bar, so the background shows where column 0 has its bar.
  EXPECT_EQ(PixelAt(h, 10 + static_cast<int32_t>(W.PlotLeft + W.Step * 1.4f), 145 + static_cast<int32_t>(W.PlotTop + 2)) & 0xFFFFFF,
            c.BackColor & 0xFFFFFF);
  EXPECT_EQ(PixelAt(h, 10 + static_cast<int32_t>(W.PlotLeft + W.Step * 2.4f), 145 + static_cast<int32_t>(W.PlotBottom - 2)) & 0xFFFFFF,
            c.NegativeColor & 0xFFFFFF);
  Shot(h, "sparkline_dark");
  const VXTHEME_COLORS light = vxTheme_Light();
  vxTheme_SetCurrent(&light);
  vxHost_Render(h, false);
  // c is a copy of the earlier theme's colours and must be read again. L and y0 stay valid, since
  // the theme does not move the plot.
  vxSparkline_GetColors(ws[2], &c);
  EXPECT_EQ(c.LineColor, light.Accent);
  EXPECT_EQ(c.FillColor, vxColor_WithAlpha(light.Accent, 0x40));
  EXPECT_EQ(PixelAt(h, 10 + static_cast<int32_t>(L.PlotLeft + L.Step * 3.4f), 100 + static_cast<int32_t>(y0 - 2)) & 0xFFFFFF,
            light.Accent & 0xFFFFFF);
  Shot(h, "sparkline_light");
}

TEST_F(Sparklines, CellDrawingAndPrintingMatchTheWidget) {
  VX_HOST* h = MakeHost(200, 60);
  VX_WIDGET* w = vxSparkline_Create(vxHost_Root(h), 1, VXSPARK_AREA);
  vxWidget_SetBounds(w, 20, 10, 150, 40);
  vxSparkline_SetDataText(w, u"3,5,4,-2,6,8,2");
  vxSparkline_SetMarkersText(w, u"high,low");
  vxSparkline_SetShowLastValue(w, true);
  vxHost_Render(h, false);
  VXSPARK_SPEC spec = vxSparkline_MakeSpec(St(w));
  Canvas cell(150, 40, h->defaultFont);
  // The cell starts from the widget's own background, so that soft edges blend to the same colours
  // in both pictures.
  cell.Fill(St(w)->Colors.BackColor);
  const VXRECT r{0, 0, 150, 40};
  vxSparkline_DrawSpec(&cell.p, &r, &spec);
  cell.Flush();
  EXPECT_EQ(HostDifferences(h, 20, 10, cell), 0);

  VX_PRINTDOC* doc = NewPrintDoc(u"sparkline");
  doc->Page.Font = h->defaultFont;  // printed in the widget's font
  vxPrintDoc_AddPage(doc, nullptr);
  // Without colours and font of its own the spec prints in light theme colours and the page font,
  // whatever theme the screen uses. The direct drawing below sets both explicitly.
  spec.Colors = nullptr;
  spec.Font = nullptr;
  EXPECT_FALSE(vxSparkline_PrintSpec(doc, 0, 0, 30, 0, &spec));  // no height
  ASSERT_TRUE(vxSparkline_PrintSpec(doc, 0, 0, 60, 15, &spec));
  // The printed area of 60 by 15 units at 10 pixels per unit fills exactly 600 by 150 pixels.
  Canvas replay(600, 150, h->defaultFont);
  replay.Fill(0xFFFFFFFF);
  PageRenderer* renderer = PageRenderer_Create(replay.renderer, replay.engine);
  ASSERT_TRUE(RenderPage(renderer, doc, 0, 0, 0, 10, nullptr));
  replay.Flush();
  PageRenderer_Destroy(renderer);
  vxPrintDoc_Destroy(doc);
  Canvas direct(600, 150, h->defaultFont);
  direct.Fill(0xFFFFFFFF);
  VXSPARK_SPEC printed = spec;
  const VXTHEME_COLORS lightTheme = vxTheme_Light();
  const VXSPARK_COLORS light = vxSparkline_ThemeColors(&lightTheme);
  printed.Colors = &light;
  // Must equal the scale that the printed page works out to, or line widths and text would differ
  // between the two canvases.
  printed.Scale = 7.5f;
  printed.Font = h->defaultFont;
  const VXRECT pr{0, 0, 600, 150};
  vxSparkline_DrawSpec(&direct.p, &pr, &printed);
  direct.Flush();
  EXPECT_EQ(CanvasDifferences(replay, direct), 0);
  // Two blank canvases would also compare equal, so this makes sure that something was drawn.
  EXPECT_GT(Inked(replay, 0xFFFFFFFF), 5000);
  vxScreenshot_SavePng(replay.surface, std::string(VX_BINARY_DIR) + "/screenshots/sparkline_printed.png");
}

}  // namespace sparkline_test
}  // namespace ctltest
