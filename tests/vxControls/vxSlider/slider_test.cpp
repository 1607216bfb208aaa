// Slider: the value model (snapping, ticks, value text, non-finite input
// clamped), the geometry, and input through real SDL events (dragging with
// the range rules, page clicks with auto-repeat, Escape, keys by orientation,
// the wheel), with screenshots in both themes.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "../vxControl/control_fixture.h"
#include "vxControls/vxSlider/vxSlider.h"

namespace ctltest {
namespace slider_test {

// Builds a slider on a test host, drives it through setters, sent events or simulated mouse and
// keys, and checks the values, rectangles and pixels that come back. Make hooks up both callbacks,
// so changes and commits made by input become lines of text in g_log, which the drag and page
// tests compare in order. The log is shared by the whole file, so SetUp empties it. Rectangles
// from vxSlider_GetLayout are relative to the widget, so a test that reads host pixels adds the
// widget's offset.
std::vector<std::string> g_log;
// The cast drops the fraction, so 70.0 and 70.9 would both log as 70. t is the thumb: 0 for the
// value, 1 for the upper value.
void OnChanged(VX_WIDGET*, int32_t t, double v) { g_log.push_back("changed " + std::to_string(t) + " " + std::to_string(static_cast<int>(v))); }
void OnCommitted(VX_WIDGET*, int32_t t, double v) {
  g_log.push_back("committed " + std::to_string(t) + " " + std::to_string(static_cast<int>(v)));
}

class Sliders : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    // The log outlives a single test; left uncleared, g_log.front() in the page test could read an
    // older entry.
    g_log.clear();
  }
  // hh is the height because h is already the host. At the default width of 160 the track runs
  // from 12 to 148.
  VX_WIDGET* Make(VX_HOST* h, int32_t x, int32_t y, int32_t w = 160, int32_t hh = 32) {
    VX_WIDGET* sl = vxSlider_Create(vxHost_Root(h), 4);
    vxWidget_SetBounds(sl, x, y, w, hh);
    vxSlider_SetValueChangedCallback(sl, OnChanged);
    vxSlider_SetValueCommittedCallback(sl, OnCommitted);
    return sl;
  }
};

TEST_F(Sliders, SnappingTicksAndValueText) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* sl = Make(h, 10, 10);
  // Halves round up (42.5 gives 43). With step 3 the maximum counts as a stop although 100 is no
  // multiple of 3: 99.6 is nearer to 100, 99.4 nearer to 99. Values outside 0..100 are clamped.
  struct Case {
    double step, in, want;
  } cases[] = {{1, 42.4, 42}, {1, 42.5, 43}, {3, 99.6, 100}, {3, 99.4, 99}, {1, -5, 0}, {1, 250, 100}};
  for (const Case& c : cases) {
    vxSlider_SetStep(sl, c.step);
    vxSlider_SetValue(sl, c.in);
    EXPECT_EQ(vxSlider_GetValue(sl), c.want) << c.step << " " << c.in;
  }
  vxSlider_SetStep(sl, 1);
  vxSlider_SetTickFrequency(sl, 30);
  // The maximum is added as a last tick even though 90 + 30 passes it.
  EXPECT_EQ(vxSlider_GetTicks(sl), (std::vector<double>{0, 30, 60, 90, 100}));
  vxSlider_SetSnapToTicks(sl, true);
  // The last interval is only 10 wide, so its middle is 95. The exact tie goes to the lower tick,
  // and 95.5 goes to the maximum.
  vxSlider_SetValue(sl, 95);
  EXPECT_EQ(vxSlider_GetValue(sl), 90);
  vxSlider_SetValue(sl, 95.5);
  EXPECT_EQ(vxSlider_GetValue(sl), 100);
  // This frequency would need about 100,000 ticks over 0..100; the list comes back empty instead.
  vxSlider_SetTickFrequency(sl, 0.001);
  EXPECT_TRUE(vxSlider_GetTicks(sl).empty());
  vxSlider_SetSnapToTicks(sl, false);
  vxSlider_SetDecimalPlaces(sl, 2);
  // A value that rounds to zero loses its minus sign, so "-0.00" is not shown.
  EXPECT_EQ(vxSlider_FormatValue(sl, -0.004, 0), u"0.00");
  EXPECT_EQ(vxSlider_FormatValue(sl, -0.05, 0), u"-0.05");
  EXPECT_EQ(vxSlider_FormatValue(sl, 5, 1), u"5.00");
  EXPECT_EQ(vxSlider_GetLabelEvery(nullptr), 1);
  EXPECT_EQ(vxSlider_GetValue(nullptr), 0.0);
}

TEST_F(Sliders, NonFiniteInputIsClamped) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* sl = Make(h, 10, 10);
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  vxSlider_SetValue(sl, 50);
  // NaN falls to the minimum. The 50 set before proves that the value really moved and was not
  // just left alone.
  vxSlider_SetValue(sl, nan);
  EXPECT_EQ(vxSlider_GetValue(sl), 0);
  vxSlider_SetValue(sl, inf);
  EXPECT_EQ(vxSlider_GetValue(sl), 100);
  vxSlider_SetValue(sl, -inf);
  EXPECT_EQ(vxSlider_GetValue(sl), 0);
  // The NaN minimum becomes 0. For the infinite maximum only finiteness is required, not a certain
  // number.
  vxSlider_SetRange(sl, nan, inf);
  EXPECT_EQ(vxSlider_GetMin(sl), 0);
  EXPECT_TRUE(std::isfinite(vxSlider_GetMax(sl)));
  vxSlider_SetValue(sl, 1e299);
  EXPECT_TRUE(std::isfinite(vxSlider_GetValue(sl)));
  // Numbers beyond 64 bits are printed, not converted.
  EXPECT_EQ(vxSlider_DefaultValueText(1e20, 0), u"100000000000000000000");
  EXPECT_EQ(vxSlider_DefaultValueText(-inf, 2), u"-inf");
  EXPECT_EQ(vxSlider_DefaultValueText(nan, 2), u"NaN");
  // 1e300 written out in full is 301 digits long, with no exponent.
  EXPECT_EQ(vxSlider_DefaultValueText(1e300, 0).size(), 301u);
  // Large whole numbers and half-way values keep their own digits.
  EXPECT_EQ(vxSlider_DefaultValueText(1234567890123, 0), u"1234567890123");
  EXPECT_EQ(vxSlider_DefaultValueText(-123456789012345, 2), u"-123456789012345.00");
  // As a double, 2.675 lies slightly below its decimal text, so plain printf-style rounding would
  // give 2.67. The expected 2.68 follows the decimal digits.
  EXPECT_EQ(vxSlider_DefaultValueText(2.675, 2), u"2.68");
  vxSlider_SetStep(sl, nan);
  EXPECT_EQ(vxSlider_GetStep(sl), 0);
  vxSlider_SetTickFrequency(sl, inf);
  // At most the two ends of the range can remain as ticks.
  EXPECT_TRUE(vxSlider_GetTicks(sl).size() <= 2);
  vxHost_Render(h, false);  // paints with a huge range
}

TEST_F(Sliders, GeometryOfTrackAndThumbs) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* sl = Make(h, 10, 10);
  int32_t start = 0, end = 0;
  VXRECT r[SL_R_COUNT];
  vxSlider_GetLayout(sl, &start, &end, r);
  // The thumb is 16 px wide and centred on the value's position, so it reaches 8 px past the
  // track's end: 12 - 8 = 4 and 12 + 8 = 20.
  EXPECT_EQ(start, 12);
  EXPECT_EQ(end, 148);
  EXPECT_EQ(r[SL_R_THUMB0].left, 4);
  EXPECT_EQ(r[SL_R_THUMB0].right, 20);
  vxSlider_SetValue(sl, 100);
  vxSlider_GetLayout(sl, nullptr, nullptr, r);
  EXPECT_EQ(r[SL_R_THUMB0].left, 140);
  EXPECT_EQ(r[SL_R_THUMB0].right, 156);
  // Reversing swaps the ends, so the minimum now sits where 100 was before.
  vxSlider_SetReversed(sl, true);
  vxSlider_SetValue(sl, 0);
  vxSlider_GetLayout(sl, nullptr, nullptr, r);
  EXPECT_EQ(r[SL_R_THUMB0].right, 156);
  vxSlider_SetReversed(sl, false);
  // The fill runs between the origin and the value, and is empty where they meet. On the 136 px
  // track 50 lies at 12 + 68, and 20 at 12 + 27.2, cut to 27.
  vxSlider_SetFillMode(sl, VXSL_FILL_ORIGIN);
  vxSlider_SetFillOrigin(sl, 50);
  vxSlider_SetValue(sl, 50);
  vxSlider_GetLayout(sl, nullptr, nullptr, r);
  EXPECT_TRUE(vxRect_IsEmpty(&r[SL_R_FILL]));
  vxSlider_SetValue(sl, 20);
  vxSlider_GetLayout(sl, nullptr, nullptr, r);
  EXPECT_EQ(r[SL_R_FILL].left, 12 + 27);
  EXPECT_EQ(r[SL_R_FILL].right, 12 + 68);
}

TEST_F(Sliders, DragKeepsTheRangeRulesAndEscapeRestores) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* sl = Make(h, 0, 0);
  vxSlider_SetMode(sl, VXSL_MODE_RANGE);
  vxSlider_SetValue(sl, 20);
  vxSlider_SetUpperValue(sl, 50);
  vxSlider_SetMinDistance(sl, 10);
  int32_t start = 0, end = 0;
  vxSlider_GetLayout(sl, &start, &end, nullptr);
  // Turns a value into a host x. It needs no offset because the widget sits at 0,0; for example
  // at(45) is 12 + 136 * 0.45 = 73.2.
  auto at = [&](double v) { return static_cast<float>(start + (end - start) * v / 100.0); };
  Down(h, at(20), 16);
  // The pointer asks for 45, but the lower thumb must stay 10 below the upper one at 50, so it
  // stops at 40.
  MoveTo(h, at(45), 16);
  EXPECT_EQ(vxSlider_GetValue(sl), 40);
  Up(h, at(45), 16);
  EXPECT_EQ(g_log.back(), "committed 0 40");
  // Keys on thumb 1 stop at 30 above... its lower limit is Value + MinDistance.
  vxSlider_SetValue(sl, 20);
  vxHost_SetFocus(h, sl);
  // Tab moves from thumb 0 to thumb 1 inside the slider. Thirty steps of 1 would take it from 50
  // to 20, but it stops at 20 + 10 = 30.
  Press(h, SDLK_TAB);
  for (int i = 0; i < 30; ++i) Press(h, SDLK_LEFT);
  EXPECT_EQ(vxSlider_GetUpperValue(sl), 30);
  // Escape during a drag restores both and commits nothing.
  g_log.clear();
  Down(h, at(30), 16);
  MoveTo(h, at(70), 16);
  EXPECT_EQ(vxSlider_GetUpperValue(sl), 70);
  Press(h, SDLK_ESCAPE);
  EXPECT_EQ(vxSlider_GetUpperValue(sl), 30);
  Up(h, at(70), 16);
  // Escape itself reports the change back to 30, and the later release adds neither a change nor a
  // commit.
  EXPECT_EQ(g_log, (std::vector<std::string>{"changed 1 70", "changed 1 30"}));
}

TEST_F(Sliders, PageClickRepeatsUntilTheThumbReachesThePointer) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* sl = Make(h, 0, 0);
  vxSlider_SetTrackClick(sl, VXSL_CLICK_PAGE);
  vxSlider_SetAutoRepeat(sl, 40, 10);
  int32_t start = 0, end = 0;
  vxSlider_GetLayout(sl, &start, &end, nullptr);
  // x is 86.8, the place of value 55. At 50 the thumb is centred on 80 and spans 72 to 88, so it
  // already covers the pointer.
  const float x = static_cast<float>(start + (end - start) * 0.55);
  Down(h, x, 16);
  EXPECT_EQ(vxSlider_GetValue(sl), 10);  // one page at once
  // The button stays down while events are pumped; the slider must end the repeat by itself.
  EXPECT_TRUE(PumpUntil(h, [&] { return !static_cast<VXSLIDER_STATE*>(sl->state)->repeating; }));
  Up(h, x, 16);
  EXPECT_GE(vxSlider_GetValue(sl), 40);
  EXPECT_LE(vxSlider_GetValue(sl), 60);
  EXPECT_EQ(g_log.front(), "changed 0 10");
  // The commit comes right after the first page. If it waited for the release, this entry would be
  // the change to 20.
  EXPECT_EQ(g_log[1], "committed 0 10");
}

TEST_F(Sliders, KeysFollowOrientationAndTheWheelNeedsFocus) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* sl = Make(h, 0, 0, 32, 160);
  vxSlider_SetOrientation(sl, VXSL_VERTICAL);
  vxSlider_SetValue(sl, 50);
  VX_EVENT wheel{};
  wheel.kind = VX_EV_WHEEL;
  // Half a notch. Two of them make one step of 1, and the half refused without focus is not saved
  // up, since the first focused one leaves the value at 50.
  wheel.wheelY = 0.5f;
  EXPECT_FALSE(vxWidget_Send(sl, &wheel));  // not focused
  vxHost_SetFocus(h, sl);
  EXPECT_TRUE(vxWidget_Send(sl, &wheel));
  EXPECT_EQ(vxSlider_GetValue(sl), 50);
  EXPECT_TRUE(vxWidget_Send(sl, &wheel));
  EXPECT_EQ(vxSlider_GetValue(sl), 51);
  Press(h, SDLK_UP);
  EXPECT_EQ(vxSlider_GetValue(sl), 52);
  // Reversing turns the arrow keys round (Up goes from 52 to 51), but PageUp still adds 10 and End
  // still goes to the maximum.
  vxSlider_SetReversed(sl, true);
  Press(h, SDLK_UP);
  EXPECT_EQ(vxSlider_GetValue(sl), 51);
  Press(h, SDLK_PAGEUP);
  EXPECT_EQ(vxSlider_GetValue(sl), 61);
  Press(h, SDLK_END);
  EXPECT_EQ(vxSlider_GetValue(sl), 100);
  vxSlider_SetReadOnly(sl, true);
  Press(h, SDLK_HOME);
  EXPECT_EQ(vxSlider_GetValue(sl), 100);
}

TEST_F(Sliders, PaintsTicksLabelsAndThumbsInBothThemes) {
  VX_HOST* h = MakeHost(400, 200);
  VX_WIDGET* a = Make(h, 20, 20, 360, 60);
  vxSlider_SetTickFrequency(a, 10);
  vxSlider_SetTickPlacement(a, VXSL_TICKS_BOTTOMRIGHT);
  vxSlider_SetShowTickLabels(a, true);
  vxSlider_SetValue(a, 40);
  VX_WIDGET* b = Make(h, 20, 100, 360, 40);
  vxSlider_SetMode(b, VXSL_MODE_RANGE);
  vxSlider_SetValue(b, 25);
  vxSlider_SetUpperValue(b, 75);
  vxSlider_SetThumbShape(b, VXSL_THUMB_RECT);
  // Focus goes to a, so b, whose pixel is sampled below, is painted without it.
  vxHost_SetFocus(h, a);
  vxHost_Render(h, false);
  VXSLIDER_COLORS c{};
  vxSlider_GetColors(a, &c);
  int32_t start = 0, end = 0;
  VXRECT r[SL_R_COUNT];
  vxSlider_GetLayout(b, &start, &end, r);
  // The middle of the fill lies between the two thumbs and clear of both. 20 and 100 are b's
  // offset in the host.
  const int32_t midFill = 20 + (r[SL_R_FILL].left + r[SL_R_FILL].right) / 2;
  const int32_t midY = 100 + (r[SL_R_FILL].top + r[SL_R_FILL].bottom) / 2;
  EXPECT_EQ(PixelAt(h, midFill, midY) & 0xFFFFFF, c.FillColor & 0xFFFFFF);
  Shot(h, "slider_dark");
  const VXTHEME_COLORS light = vxTheme_Light();
  vxTheme_SetCurrent(&light);
  vxHost_Render(h, false);
  // The same point is used again, because the theme changes colours and not geometry.
  EXPECT_EQ(PixelAt(h, midFill, midY) & 0xFFFFFF, light.Accent & 0xFFFFFF);
  Shot(h, "slider_light");
}

}  // namespace slider_test
}  // namespace ctltest
