// Scroll panel: the bar shown only while the user works in the panel, wheel
// steps by line height and scale, thumb drags, bringing widgets into view and
// focus following, and the layout callback.
#include "vxControls/vxScrollPanel/vxScrollPanel.h"

#include <vector>

#include "../vxControl/control_fixture.h"
#include "vxControls/vxScrollBar/vxScrollBar.h"

namespace ctltest {
namespace scrollpanel_test {

using ScrollPanel = ControlTest;

std::vector<int32_t> g_scrolls;
void OnScroll(VX_WIDGET*, int32_t pos) { g_scrolls.push_back(pos); }

SDL_Event Wheel(VX_HOST* h, float x, float y, float dy) {
  SDL_Event e{};
  e.type = SDL_EVENT_MOUSE_WHEEL;
  e.wheel.windowID = h->windowId;
  e.wheel.y = dy;
  e.wheel.mouse_x = x;
  e.wheel.mouse_y = y;
  return e;
}

bool Focusable(VX_WIDGET*, VX_EVENT*) { return false; }

// The view is 100 high, which the expected positions below rely on: the last one is the content
// height minus 100. Clearing g_scrolls here lets each test compare the whole list.
VX_WIDGET* MakePanel(VX_HOST* h) {
  VX_WIDGET* p = vxScrollPanel_Create(vxHost_Root(h), 10);
  vxWidget_SetBounds(p, 0, 0, 200, 100);
  vxScrollPanel_SetScrollCallback(p, OnScroll);
  g_scrolls.clear();
  return p;
}

TEST_F(ScrollPanel, ShortContentShowsNoBarAndRunsNoTimer) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* p = MakePanel(h);
  vxScrollPanel_SetContentHeight(p, 80);
  MoveTo(h, 50, 50);
  EXPECT_FALSE(vxScrollPanel_IsScrollBarShown(p));
  EXPECT_FALSE(vxWidget_HasTimer(p, kScrollPanelTimerId));
  // The 12 pixels for the bar are kept free even while it is hidden, so 200 - 12 = 188 and showing
  // the bar does not change the content width.
  EXPECT_EQ(vxScrollPanel_GetContentWidth(p), 188);
  EXPECT_EQ(vxScrollPanel_GetContent(p)->width, 188);
  // Content of 80 is stretched to fill the view of 100.
  EXPECT_EQ(vxScrollPanel_GetContent(p)->height, 100);
}

TEST_F(ScrollPanel, WheelScrollsThreeLinesAndTheBarFollowsThePointer) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* p = MakePanel(h);
  vxScrollPanel_SetContentHeight(p, 1000);
  // The timer runs as soon as the content is taller than the view, before the pointer enters the
  // panel.
  EXPECT_TRUE(vxWidget_HasTimer(p, kScrollPanelTimerId));
  MoveTo(h, 50, 50);
  EXPECT_TRUE(vxScrollPanel_IsScrollBarShown(p));
  Send(h, Wheel(h, 50, 50, -1.0f));
  // One notch is three lines of 20, so 60, and the content widget moves up by the same amount.
  EXPECT_EQ(vxScrollPanel_GetScrollPos(p), 60);
  EXPECT_EQ(vxScrollPanel_GetContent(p)->y, -60);
  EXPECT_EQ(g_scrolls, (std::vector<int32_t>{60}));
  // Content cut below the view pulls the position back silently.
  vxScrollPanel_SetContentHeight(p, 130);
  // The new last position is 130 - 100 = 30; the list still holds just the wheel's entry.
  EXPECT_EQ(vxScrollPanel_GetScrollPos(p), 30);
  EXPECT_EQ(g_scrolls.size(), 1u);
  MoveTo(h, 300, 250);
  EXPECT_FALSE(vxScrollPanel_IsScrollBarShown(p));
}

TEST_F(ScrollPanel, WheelStepFollowsTheScale) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* p = MakePanel(h);
  vxScrollPanel_SetContentHeight(p, 1000);
  h->scale = 1.5f;
  // Called directly, the wheel takes 120 units per notch. The step of 60 grows with the scale to
  // 60 x 1.5 = 90.
  EXPECT_TRUE(vxScrollPanel_Wheel(p, -120));
  EXPECT_EQ(vxScrollPanel_GetScrollPos(p), 90);
}

TEST_F(ScrollPanel, DraggingTheThumbKeepsTheBarShown) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* p = MakePanel(h);
  vxScrollPanel_SetContentHeight(p, 400);
  // The bar takes up x 188..200, so 195 is over it; it must be shown before the press can reach
  // its thumb.
  MoveTo(h, 195, 5);
  ASSERT_TRUE(vxScrollPanel_IsScrollBarShown(p));
  Down(h, 195, 5);  // thumb 0..25 of a 100 track
  // This is below the panel, yet the drag goes on: the thumb stops at the end of its track, which
  // is position 400 - 100 = 300, and the bar stays until the button is released and the pointer
  // moves away.
  MoveTo(h, 195, 300);
  EXPECT_TRUE(vxScrollPanel_IsScrollBarShown(p));
  EXPECT_EQ(vxScrollPanel_GetScrollPos(p), 300);
  EXPECT_EQ(g_scrolls.back(), 300);
  Up(h, 195, 300);
  MoveTo(h, 300, 250);
  EXPECT_FALSE(vxScrollPanel_IsScrollBarShown(p));
}

TEST_F(ScrollPanel, BringingWidgetsIntoView) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* p = MakePanel(h);
  vxScrollPanel_SetContentHeight(p, 1000);
  VX_WIDGET* c = vxScrollPanel_GetContent(p);
  VX_WIDGET* below = vxWidget_Create(c, 1, Focusable, nullptr);
  vxWidget_SetBounds(below, 0, 300, 50, 20);
  VX_WIDGET* tall = vxWidget_Create(c, 2, Focusable, nullptr);
  vxWidget_SetBounds(tall, 0, 500, 50, 150);
  EXPECT_TRUE(vxScrollPanel_ScrollIntoView(p, below, 0));
  // The widget ends at 320, and 320 - 100 = 220 is the smallest scroll that shows it whole. A
  // second call finds it in view and returns false.
  EXPECT_EQ(vxScrollPanel_GetScrollPos(p), 220);  // aligned to its bottom
  EXPECT_FALSE(vxScrollPanel_ScrollIntoView(p, below, 0));
  EXPECT_TRUE(vxScrollPanel_ScrollIntoView(p, tall, 0));
  EXPECT_EQ(vxScrollPanel_GetScrollPos(p), 500);  // taller: aligned to its top
  EXPECT_TRUE(vxScrollPanel_ScrollIntoView(p, below, 5));
  // The margin of 5 is left above the widget: 300 - 5 = 295.
  EXPECT_EQ(vxScrollPanel_GetScrollPos(p), 295);  // above: aligned to its top
  // Neither the content widget nor the panel itself is something to scroll to.
  EXPECT_FALSE(vxScrollPanel_ScrollIntoView(p, c, 0));
  EXPECT_FALSE(vxScrollPanel_ScrollIntoView(p, p, 0));
  // Scrolling asked for by the program does not call back, unlike the focus case in the next test.
  EXPECT_TRUE(g_scrolls.empty());
}

TEST_F(ScrollPanel, FocusFollowingScrollsAndNotifies) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* p = MakePanel(h);
  vxScrollPanel_SetContentHeight(p, 1000);
  VX_WIDGET* c = vxScrollPanel_GetContent(p);
  VX_WIDGET* w = vxWidget_Create(c, 1, Focusable, nullptr);
  w->tabStop = 1;
  vxWidget_SetBounds(w, 0, 600, 50, 20);
  vxHost_SetFocus(h, w);
  // The scroll comes while events are pumped, so the test waits for it. The widget ends at 620,
  // hence 620 - 100 = 520.
  EXPECT_TRUE(PumpUntil(h, [&] { return vxScrollPanel_GetScrollPos(p) == 520; }, 1000));
  EXPECT_EQ(g_scrolls, (std::vector<int32_t>{520}));
  EXPECT_TRUE(vxScrollPanel_IsScrollBarShown(p));
  vxScrollPanel_SetAutoScrollToFocus(p, false);
  vxScrollPanel_ScrollTo(p, 0);
  VX_WIDGET* w2 = vxWidget_Create(c, 2, Focusable, nullptr);
  w2->tabStop = 1;
  vxWidget_SetBounds(w2, 0, 800, 50, 20);
  vxHost_SetFocus(h, w2);
  // Gives a wrongly active follow time to show up before the position is checked.
  PumpFor(h, 250);
  EXPECT_EQ(vxScrollPanel_GetScrollPos(p), 0);
}

int32_t g_layoutResult = 0;
VX_WIDGET* g_layoutPanel = nullptr;
// Covers both ways to give a height: the return value, or a call to SetContentHeight from inside
// the callback.
int32_t Layout(VX_WIDGET*, int32_t width) {
  if (g_layoutPanel) vxScrollPanel_SetContentHeight(g_layoutPanel, width * 2);
  return g_layoutResult;
}

TEST_F(ScrollPanel, LayoutCallbackSetsTheHeight) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* p = MakePanel(h);
  vxScrollPanel_SetContentHeight(p, 300);
  vxScrollPanel_SetLayoutCallback(p, Layout);
  g_layoutResult = 0;
  g_layoutPanel = nullptr;
  vxScrollPanel_Relayout(p);
  // A result of 0 with nothing stored keeps the old height.
  EXPECT_EQ(vxScrollPanel_GetContentHeight(p), 300);
  g_layoutResult = 700;
  vxScrollPanel_Relayout(p);
  EXPECT_EQ(vxScrollPanel_GetContentHeight(p), 700);
  g_layoutResult = 0;
  g_layoutPanel = p;  // only stored while the callback runs
  vxScrollPanel_Relayout(p);
  // With a result of 0 the height stored during the callback stands: 188 x 2 = 376.
  EXPECT_EQ(vxScrollPanel_GetContentHeight(p), 376);
  // The global would otherwise keep pointing to this test's panel after the test ends.
  g_layoutPanel = nullptr;
}

}  // namespace scrollpanel_test
}  // namespace ctltest
