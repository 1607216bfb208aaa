// Status bar: panel widths with expanding panels, hidden panels, clicks with
// counts through real SDL events, hover lighting only with a click callback,
// and the delayed hover message.
#include "vxControls/vxStatusBar/vxStatusBar.h"

#include <vector>

#include "../vxControl/control_fixture.h"
#include "vxControls/vxPaint/vxPaint.h"

namespace ctltest {
namespace statusbar_test {

using StatusBar = ControlTest;

// Lays out status bars in a test host and checks panel rectangles, reported clicks, hover colours
// and hover messages. The callbacks record into the globals g_clicks and g_hovers, which outlive a
// single test, so a test that reads one resets it first. Most tests place the bar at y 76 to 100
// of a 400 by 100 window, so pointer positions with y 78 or 80 hit it and y 20 misses it. Fixed
// panel widths make the expected numbers independent of the font.
struct Click {
  int32_t idx, clicks;
};
std::vector<Click> g_clicks;
void OnClick(VX_WIDGET*, int32_t idx, int32_t clicks) { g_clicks.push_back({idx, clicks}); }
int g_hovers = 0;
// Messages of other kinds pass through uncounted.
bool OnMessage(VXSTATUSBAR_MESSAGEINFO* m) {
  if (m->kind == kStatusBarHoverMessage) ++g_hovers;
  return false;
}

int32_t Width(VX_WIDGET* b, int32_t i) {
  // Zeroed first, so a rectangle left unfilled reads as width 0.
  VXRECT r{};
  vxStatusBar_GetPanelRect(b, i, &r);
  return r.right - r.left;
}

TEST_F(StatusBar, ExpandingPanelsShareTheSpareWidth) {
  VX_HOST* h = MakeHost(400, 100);
  VX_WIDGET* b = vxStatusBar_Create(vxHost_Root(h), 9);
  vxWidget_SetBounds(b, 0, 76, 400, 24);
  // Fixed widths stand in for text widths 40, 60 and 20 plus the padding.
  for (int32_t w : {56, 76, 36}) vxStatusBar_SetPanelWidth(b, vxStatusBar_AddPanel(b, u"", 0), w);
  vxStatusBar_SetExpandPanel(b, 1);
  EXPECT_EQ(vxStatusBar_GetExpandPanel(b), 1);
  EXPECT_EQ(Width(b, 0), 56);
  // The spare 400 - 56 - 76 - 36 = 232 goes to the one expanding panel on top of its own width: 76
  // + 232 = 308.
  EXPECT_EQ(Width(b, 1), 308);
  EXPECT_EQ(Width(b, 2), 36);
  // This adds a second expanding panel; panel 1 keeps its share.
  vxStatusBar_SetPanelExpand(b, 0, true);
  // The width of 55 makes the spare odd, so the split shows that the extra pixel goes to the
  // earlier panel.
  vxStatusBar_SetPanelWidth(b, 0, 55);
  // 400 - 55 - 76 - 36 = 233 spare; 117 + 116.
  EXPECT_EQ(Width(b, 0), 55 + 117);
  EXPECT_EQ(Width(b, 1), 76 + 116);
  vxStatusBar_SetPanelVisible(b, 1, false);
  EXPECT_EQ(Width(b, 1), 0);
  VXRECT r0{}, r2{};
  vxStatusBar_GetPanelRect(b, 0, &r0);
  vxStatusBar_GetPanelRect(b, 2, &r2);
  // A hidden panel leaves no gap: panel 2 starts where panel 0 ends.
  EXPECT_EQ(r2.left, r0.right);
  EXPECT_FALSE(vxStatusBar_SetExpandPanel(b, 7));
  // Unlike the out-of-range 7, -1 is accepted and means that no panel expands.
  EXPECT_TRUE(vxStatusBar_SetExpandPanel(b, -1));
  EXPECT_EQ(vxStatusBar_GetExpandPanel(b), -1);
}

TEST_F(StatusBar, TextWidthsAndPadding) {
  VX_HOST* h = MakeHost(400, 100);
  VX_WIDGET* b = vxStatusBar_Create(vxHost_Root(h), 9);
  vxWidget_SetBounds(b, 0, 76, 400, 24);
  vxStatusBar_AddPanel(b, u"Ln 12, Col 4", 0);
  const int32_t text = vxFont_UTextWidth(h->defaultFont, u"Ln 12, Col 4");
  // The default padding adds 16 to the text width in all.
  EXPECT_EQ(Width(b, 0), text + 16);
  // A negative padding is stored as 0, which leaves the bare text width.
  vxStatusBar_SetPadding(b, -3);
  EXPECT_EQ(vxStatusBar_GetPadding(b), 0);
  EXPECT_EQ(Width(b, 0), text);
}

TEST_F(StatusBar, ClicksReportPanelAndCount) {
  VX_HOST* h = MakeHost(400, 100);
  VX_WIDGET* b = vxStatusBar_Create(vxHost_Root(h), 9);
  vxWidget_SetBounds(b, 0, 76, 400, 24);
  // The panels cover x 0 to 300, so 150 hits panel 1, 250 hits panel 2 and 350 hits none.
  for (int i = 0; i < 3; ++i) vxStatusBar_SetPanelWidth(b, vxStatusBar_AddPanel(b, u"x", 0), 100);
  g_clicks.clear();
  Click(h, 10, 80);  // no callback yet: nothing
  vxStatusBar_SetClickCallback(b, OnClick);
  Click(h, 150, 80);
  SDL_Event up = Button(h, false, SDL_BUTTON_LEFT, 250, 80);
  // The 2 is set on the release alone, and that is the count expected in the callback.
  up.button.clicks = 2;
  Push(Button(h, true, SDL_BUTTON_LEFT, 250, 80));
  Push(up);
  vxHost_PumpEvents(h);
  Click(h, 350, 80);  // beyond the last panel
  ASSERT_EQ(g_clicks.size(), 2u);
  EXPECT_EQ(g_clicks[0].idx, 1);
  EXPECT_EQ(g_clicks[0].clicks, 1);
  EXPECT_EQ(g_clicks[1].idx, 2);
  EXPECT_EQ(g_clicks[1].clicks, 2);
}

TEST_F(StatusBar, HoverLightsOnlyClickablePanels) {
  VX_HOST* h = MakeHost(400, 100);
  VX_WIDGET* b = vxStatusBar_Create(vxHost_Root(h), 9);
  vxWidget_SetBounds(b, 0, 76, 400, 24);
  vxStatusBar_SetPanelWidth(b, vxStatusBar_AddPanel(b, u"Ready", 0), 120);
  vxStatusBar_SetPanelWidth(b, vxStatusBar_AddPanel(b, u"UTF-8", 0), 120);
  VXSTATUSBAR_COLORS c{};
  vxStatusBar_GetColors(b, &c);
  MoveTo(h, 5, 78);
  // The hot panel is tracked even without a click callback; only the lighting depends on one.
  EXPECT_EQ(vxStatusBar_GetHotPanel(b), 0);
  vxHost_Render(h, true);
  EXPECT_EQ(PixelAt(h, 2, 78) & 0xFFFFFF, c.BackColor & 0xFFFFFF);
  vxStatusBar_SetClickCallback(b, OnClick);
  // The pointer has not moved since the last render, so the new callback alone changes the colour.
  vxHost_Render(h, true);
  EXPECT_EQ(PixelAt(h, 2, 78) & 0xFFFFFF, c.BackColorHot & 0xFFFFFF);
  // x 119 is the last column of the 120-wide first panel, where its divider is drawn.
  EXPECT_EQ(PixelAt(h, 119, 88) & 0xFFFFFF, c.DividerColor & 0xFFFFFF);
  Shot(h, "statusbar");
  MoveTo(h, 5, 20);
  EXPECT_EQ(vxStatusBar_GetHotPanel(b), -1);
}

TEST_F(StatusBar, RestingThePointerSendsOneHoverMessage) {
  VX_HOST* h = MakeHost(400, 100);
  VX_WIDGET* b = vxStatusBar_Create(vxHost_Root(h), 9);
  vxWidget_SetBounds(b, 0, 76, 400, 24);
  vxStatusBar_AddPanel(b, u"Ready", 0);
  vxStatusBar_SetMessageCallback(b, OnMessage);
  vxStatusBar_SetHoverTime(b, 60);
  g_hovers = 0;
  MoveTo(h, 5, 80);
  EXPECT_TRUE(PumpUntil(h, [] { return g_hovers == 1; }, 1000));
  // Waiting on for more than twice the hover time shows that a resting pointer gets no second
  // message.
  PumpFor(h, 150);
  EXPECT_EQ(g_hovers, 1);
}

}  // namespace statusbar_test
}  // namespace ctltest
