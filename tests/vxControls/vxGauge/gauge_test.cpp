// Gauge through real SDL events: accessor clamps, the eased animation on a
// driven clock, clicks and the message hook, tooltip texts, pixels of both
// shapes in both themes, and drawing without a widget and onto a page
// compared with the widget's own painting.
#include <SDL3_ttf/SDL_ttf.h>

#include <cmath>
#include <string>
#include <vector>

#include "../vxControl/control_fixture.h"
#include "../vxPrint/canvas_fixture.h"
#include "tests/support/fake_clock.h"
#include "vxControls/vxGauge/vxGauge.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxPrint/vxPageRender.h"

namespace ctltest {
namespace gauge_test {

std::vector<int32_t> g_clicks;
void OnClick(VX_WIDGET*, int32_t id) { g_clicks.push_back(id); }
bool SwallowUp(VXGAUGE_MESSAGEINFO* m) { return m->Kind == VX_EV_LBUTTONUP || m->Kind == VX_EV_PAINT; }

class Gauges : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    g_clicks.clear();
  }
  static VXGAUGE_STATE* St(VX_WIDGET* g) { return static_cast<VXGAUGE_STATE*>(g->state); }
};

TEST_F(Gauges, AccessorsClampAndIgnore) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* g = vxGauge_Create(vxHost_Root(h), 1, VXGAUGE_RADIAL);
  vxGauge_SetRange(g, 100, 0);
  EXPECT_EQ(vxGauge_GetMin(g), 0);
  EXPECT_EQ(vxGauge_GetMax(g), 100);
  vxGauge_SetAngles(g, 0, 0.5f);
  EXPECT_FLOAT_EQ(vxGauge_GetSweep(g), 270);
  vxGauge_SetAngles(g, 90, 500);
  EXPECT_FLOAT_EQ(vxGauge_GetStart(g), 90);
  EXPECT_FLOAT_EQ(vxGauge_GetSweep(g), 360);
  vxGauge_SetDecimals(g, -7);
  EXPECT_EQ(vxGauge_GetDecimals(g), -1);
  vxGauge_SetMinorCount(g, 50);
  EXPECT_EQ(vxGauge_GetMinorCount(g), 20);
  vxGauge_SetTickHint(g, 7);
  vxGauge_SetTickHint(g, 0);
  EXPECT_EQ(vxGauge_GetTickHint(g), 7);
  vxGauge_SetTrackWidth(g, 0.9f);
  EXPECT_FLOAT_EQ(vxGauge_GetTrackWidth(g), 0.5f);
  vxGauge_SetValueKind(g, 5);
  EXPECT_EQ(vxGauge_GetValueKind(g), VXGAUGE_PTR_NEEDLE);
  vxGauge_SetRangesText(g, u"0..60=#2E7D32;60..85=#F9A825;85..100=#C62828");
  EXPECT_EQ(vxGauge_GetRangesText(g), u"0..60=#2E7D32;60..85=#F9A825;85..100=#C62828");
  EXPECT_EQ(vxGauge_GetValueKind(vxGauge_Create(vxHost_Root(h), 2, VXGAUGE_LINEAR)), VXGAUGE_PTR_BAR);
  VX_WIDGET* two = vxGauge_Create(vxHost_Root(h), 3, 2);
  EXPECT_EQ(St(two)->Config.Shape, VXGAUGE_RADIAL);
  EXPECT_EQ(vxGauge_GetTickHint(nullptr), 5);
  EXPECT_EQ(vxGauge_GetCaption(nullptr), u"");
}

TEST_F(Gauges, AnimationEasesOutOnTheTimer) {
  sdltest::FakeClock clock;
  VX_HOST* h = MakeHost();
  VX_WIDGET* g = vxGauge_Create(vxHost_Root(h), 1, VXGAUGE_RADIAL);
  vxWidget_SetBounds(g, 0, 0, 160, 160);
  vxGauge_SetAnimation(g, 300);
  vxGauge_SetValue(g, 80);
  EXPECT_EQ(vxGauge_GetValue(g), 80);  // the target, while the needle still moves
  EXPECT_EQ(vxGauge_GetDisplayedValue(g), 0);
  EXPECT_TRUE(St(g)->TimerOn);
  clock.Advance(h, 150);
  // 80 x (1 - 0.5^3) = 70 at half time; the tick that shows it may come a frame late.
  EXPECT_NEAR(vxGauge_GetDisplayedValue(g), 70, 3);
  clock.Advance(h, 170);
  EXPECT_EQ(vxGauge_GetDisplayedValue(g), 80);
  EXPECT_FALSE(St(g)->TimerOn);
  // A new target, then the duration set to 0: every pointer jumps there.
  vxGauge_SetValue(g, 20);
  clock.Advance(h, 40);
  vxGauge_SetAnimation(g, 0);
  EXPECT_EQ(vxGauge_GetDisplayedValue(g), 20);
  EXPECT_FALSE(St(g)->TimerOn);
  // Hidden: nothing moves; shown again it animates from the old place.
  vxGauge_SetAnimation(g, 300);
  vxWidget_SetVisible(g, false);
  vxGauge_SetValue(g, 60);
  clock.Advance(h, 400);
  EXPECT_EQ(vxGauge_GetDisplayedValue(g), 20);
  vxWidget_SetVisible(g, true);
  EXPECT_TRUE(St(g)->TimerOn);
  clock.Advance(h, 20);
  const double mid = vxGauge_GetDisplayedValue(g);
  EXPECT_GT(mid, 20);
  EXPECT_LT(mid, 60);
  clock.Advance(h, 400);
  EXPECT_EQ(vxGauge_GetDisplayedValue(g), 60);
  VX_EVENT other{};
  other.kind = VX_EV_TIMER;
  other.timerId = 7;
  EXPECT_FALSE(vxWidget_Send(g, &other));
}

TEST_F(Gauges, ClicksAndTheMessageHook) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* g = vxGauge_Create(vxHost_Root(h), 42, VXGAUGE_RADIAL);
  vxWidget_SetBounds(g, 10, 10, 100, 100);
  vxGauge_SetClickCallback(g, OnClick);
  Click(h, 50, 50);
  EXPECT_EQ(g_clicks, std::vector<int32_t>{42});
  // Press, leave, release: no click.
  MoveTo(h, 50, 50);
  Down(h, 50, 50);
  MoveTo(h, 200, 200);
  Up(h, 200, 200);
  EXPECT_EQ(g_clicks.size(), 1u);
  // A hook that takes the release does not stop the click.
  vxGauge_SetMessageCallback(g, SwallowUp);
  Click(h, 50, 50);
  EXPECT_EQ(g_clicks.size(), 2u);
  vxGauge_SetMessageCallback(g, nullptr);
  vxWidget_SetEnabled(g, false);
  Click(h, 50, 50);
  EXPECT_EQ(g_clicks.size(), 2u);
}

TEST_F(Gauges, TooltipTexts) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* g = vxGauge_Create(vxHost_Root(h), 1, VXGAUGE_RADIAL);
  vxGauge_SetPrefix(g, u"$");
  vxGauge_SetSuffix(g, u" km");
  vxGauge_SetAnimation(g, 500);
  vxGauge_SetValue(g, 12.5);
  EXPECT_EQ(vxGauge_TooltipText(g), u"$12.5 km");  // of the target, not of the moving needle
  vxGauge_SetTooltipCallback(g, [](VX_WIDGET*, double v) { return v > 10 ? std::u16string(u"high") : std::u16string(); });
  EXPECT_EQ(vxGauge_TooltipText(g), u"high");
  vxGauge_SetTooltipText(g, u"fixed");
  EXPECT_EQ(vxGauge_TooltipText(g), u"fixed");
}

TEST_F(Gauges, PixelsInBothThemes) {
  VX_HOST* h = MakeHost(420, 220);
  VX_WIDGET* dial = vxGauge_Create(vxHost_Root(h), 1, VXGAUGE_RADIAL);
  vxWidget_SetBounds(dial, 0, 0, 200, 200);
  vxGauge_SetRangesText(dial, u"0..60=#2E7D32;60..85=#F9A825;85..100=#C62828");
  vxGauge_SetCaption(dial, u"Speed");
  vxGauge_SetSuffix(dial, u" km/h");
  vxGauge_SetValue(dial, 0);
  VX_WIDGET* bar = vxGauge_Create(vxHost_Root(h), 2, VXGAUGE_LINEAR);
  vxWidget_SetBounds(bar, 210, 20, 200, 70);
  vxGauge_SetValue(bar, 60);
  VX_WIDGET* vert = vxGauge_Create(vxHost_Root(h), 3, VXGAUGE_LINEAR);
  vxWidget_SetBounds(vert, 210, 100, 200, 110);
  vxGauge_SetOrientation(vert, VXGAUGE_VERTICAL);
  vxGauge_SetValueKind(vert, VXGAUGE_PTR_NEEDLE);
  vxGauge_AddTarget(vert, 75);
  vxGauge_SetValue(vert, 30);
  vxHost_Render(h, false);
  VXGAUGE_COLORS c{};
  vxGauge_GetColors(dial, &c);
  // The needle at 0 points to the bottom left (135 degrees).
  const VXGAUGE_SPEC spec = vxGauge_MakeSpec(St(dial));
  VXGAUGE_LAYOUT L;
  const VXRECT r{0, 0, 200, 200};
  vxGauge_Layout(&spec, &r, spec.Scale, &L);
  const float d = L.Radius * 0.5f;
  EXPECT_EQ(PixelAt(h, static_cast<int32_t>(L.CentreX - d * 0.7071f), static_cast<int32_t>(L.CentreY + d * 0.7071f)) & 0xFFFFFF,
            c.NeedleColor & 0xFFFFFF);
  EXPECT_EQ(PixelAt(h, static_cast<int32_t>(L.CentreX + d * 0.7071f), static_cast<int32_t>(L.CentreY + d * 0.7071f)) & 0xFFFFFF,
            c.BackColor & 0xFFFFFF);
  // The red range along the outer edge of the track near Max (angle about 40 degrees past 360).
  const double a = (135 + 270 * 0.95) * 3.14159265358979 / 180;
  const float rr = L.Radius - L.Thickness / 2;
  EXPECT_EQ(PixelAt(h, static_cast<int32_t>(L.CentreX + rr * std::cos(a)), static_cast<int32_t>(L.CentreY + rr * std::sin(a))) & 0xFFFFFF,
            0xC62828u);
  Shot(h, "gauge_dark");
  const VXTHEME_COLORS light = vxTheme_Light();
  vxTheme_SetCurrent(&light);
  vxHost_Render(h, false);
  vxGauge_GetColors(dial, &c);
  EXPECT_EQ(c.BackColor, light.Window);
  EXPECT_EQ(PixelAt(h, 3, 3) & 0xFFFFFF, light.Window & 0xFFFFFF);
  // Disabled: the range is blended 70% towards the track, the needle takes the disabled colour.
  vxWidget_SetEnabled(dial, false);
  vxHost_Render(h, false);
  EXPECT_EQ(PixelAt(h, static_cast<int32_t>(L.CentreX + rr * std::cos(a)), static_cast<int32_t>(L.CentreY + rr * std::sin(a))) & 0xFFFFFF,
            vxColor_Blend(0xFFC62828u, c.TrackColor, 0.7f) & 0xFFFFFF);
  EXPECT_EQ(PixelAt(h, static_cast<int32_t>(L.CentreX - d * 0.7071f), static_cast<int32_t>(L.CentreY + d * 0.7071f)) & 0xFFFFFF,
            c.ForeColorDisabled & 0xFFFFFF);
  Shot(h, "gauge_light");
}

// A centred value text is read below the hub, not under it and the needle's
// foot: a full circle centres it (Auto), and so does Center on any dial.
TEST_F(Gauges, ACentredValueTextStaysOffTheHub) {
  VX_HOST* h = MakeHost(240, 240);
  VX_WIDGET* g = vxGauge_Create(vxHost_Root(h), 1, VXGAUGE_RADIAL);
  vxWidget_SetBounds(g, 0, 0, 240, 240);
  vxGauge_SetValue(g, 42);
  VXGAUGE_STATE* s = St(g);
  const VXRECT r{0, 0, 240, 240};
  for (const float sweep : {360.0f, 270.0f}) {
    s->Config.Sweep = sweep;
    s->Config.ValueTextPos = sweep == 360 ? VXGAUGE_VALUE_AUTO : VXGAUGE_VALUE_CENTER;
    const VXGAUGE_SPEC spec = vxGauge_MakeSpec(s);
    VXGAUGE_LAYOUT L;
    vxGauge_Layout(&spec, &r, spec.Scale, &L);
    ASSERT_GT(L.ValueBox.bottom, L.ValueBox.top) << sweep;
    EXPECT_GE(L.ValueBox.top, L.CentreY + L.HubRadius) << sweep;
    EXPECT_LE(L.ValueBox.bottom, L.CentreY + L.InnerRadius) << sweep;
  }
}

TEST_F(Gauges, LinearBarFromTheOriginAndNeedleAboveTheTrack) {
  VX_HOST* h = MakeHost(300, 100);
  VX_WIDGET* g = vxGauge_Create(vxHost_Root(h), 1, VXGAUGE_LINEAR);
  vxWidget_SetBounds(g, 0, 0, 300, 80);
  VXGAUGE_STATE* s = St(g);
  s->Config.HasOrigin = true;
  s->Config.Origin = 50;
  vxGauge_SetValue(g, 20);
  vxHost_Render(h, false);
  const VXGAUGE_SPEC spec = vxGauge_MakeSpec(s);
  VXGAUGE_LAYOUT L;
  const VXRECT r{0, 0, 300, 80};
  vxGauge_Layout(&spec, &r, spec.Scale, &L);
  const int32_t y = static_cast<int32_t>((L.TrackStart + L.TrackEnd) / 2);
  const float p20 = vxGauge_ValuePos(&spec, &L, 20), p50 = vxGauge_ValuePos(&spec, &L, 50);
  EXPECT_EQ(PixelAt(h, static_cast<int32_t>((p20 + p50) / 2), y) & 0xFFFFFF, s->Colors.BarColor & 0xFFFFFF);
  EXPECT_EQ(PixelAt(h, static_cast<int32_t>(p50 + 10), y) & 0xFFFFFF, s->Colors.TrackColor & 0xFFFFFF);
  // Inside placement: ticks and labels below the track, a needle would sit above it.
  EXPECT_TRUE(L.NearTicks);
  EXPECT_GT(L.LabelBoxes[0].top, L.TrackEnd);
  vxGauge_SetValueKind(g, VXGAUGE_PTR_NEEDLE);
  const VXGAUGE_SPEC spec2 = vxGauge_MakeSpec(s);
  vxGauge_Layout(&spec2, &r, spec2.Scale, &L);
  EXPECT_GT(L.FarNeedle, 0);
  vxHost_Render(h, false);
  const float pv = vxGauge_ValuePos(&spec2, &L, 20);
  EXPECT_EQ(PixelAt(h, static_cast<int32_t>(pv), static_cast<int32_t>(L.TrackStart - 3)) & 0xFFFFFF,
            s->Colors.NeedleColor & 0xFFFFFF);
  Shot(h, "gauge_linear");
}

TEST_F(Gauges, DrawingAndPrintingMatchTheWidget) {
  VX_HOST* h = MakeHost(220, 220);
  VX_WIDGET* g = vxGauge_Create(vxHost_Root(h), 1, VXGAUGE_RADIAL);
  vxWidget_SetBounds(g, 10, 10, 180, 180);
  vxGauge_SetRangesText(g, u"0..50=#2E7D32;50..100=#C62828");
  vxGauge_SetCaption(g, u"Load");
  vxGauge_SetValue(g, 64);
  vxHost_Render(h, false);
  VXGAUGE_SPEC spec = vxGauge_MakeSpec(St(g));
  {
    Canvas c(180, 180, h->defaultFont);
    c.Fill(St(g)->Colors.BackColor);
    const VXRECT r{0, 0, 180, 180};
    vxGauge_DrawSpec(&c.p, &r, &spec);
    c.Flush();
    EXPECT_EQ(HostDifferences(h, 10, 10, c), 0);
  }
  // A page: the recording replayed at ten pixels a point equals drawing at the print scale.
  VX_PRINTDOC* doc = NewPrintDoc(u"gauge");
  doc->Page.Font = h->defaultFont;  // printed in the widget's font
  EXPECT_FALSE(vxGauge_PrintSpec(doc, 0, 0, 20, 20, &spec));  // no page yet
  vxPrintDoc_AddPage(doc, nullptr);
  EXPECT_FALSE(vxGauge_PrintSpec(doc, 5, 5, 5, 30, &spec));  // no width
  EXPECT_EQ(vxPrintDoc_OpCount(doc, 0), 1);  // only the page's own clip
  spec.Colors = nullptr;
  spec.Font = nullptr;
  ASSERT_TRUE(vxGauge_PrintSpec(doc, 10, 10, 70, 70, &spec));
  EXPECT_GT(vxPrintDoc_OpCount(doc, 0), 2);
  // Replayed at ten pixels a point from the rectangle's corner.
  Canvas replay(600, 600, h->defaultFont);
  replay.Fill(0xFFFFFFFF);
  PageRenderer* renderer = PageRenderer_Create(replay.renderer, replay.engine);
  ASSERT_TRUE(RenderPage(renderer, doc, 0, -100, -100, 10, nullptr));
  replay.Flush();
  PageRenderer_Destroy(renderer);
  vxPrintDoc_Destroy(doc);
  Canvas direct(600, 600, h->defaultFont);
  direct.Fill(0xFFFFFFFF);
  VXGAUGE_SPEC printed = spec;
  printed.Scale = 7.5f;
  printed.Font = h->defaultFont;
  const VXTHEME_COLORS lightTheme = vxTheme_Light();
  const VXGAUGE_COLORS light = vxGauge_ThemeColors(&lightTheme);
  printed.Colors = &light;
  const VXRECT pr{0, 0, 600, 600};
  vxGauge_DrawSpec(&direct.p, &pr, &printed);
  direct.Flush();
  // Page points are 32-bit floats: an edge pixel's coverage may round one level apart.
  EXPECT_EQ(CanvasDifferences(replay, direct, 1), 0);
  EXPECT_GT(Inked(replay, 0xFFFFFFFF), 20000);
  vxScreenshot_SavePng(replay.surface, std::string(VX_BINARY_DIR) + "/screenshots/gauge_printed.png");
}

}  // namespace gauge_test
}  // namespace ctltest
