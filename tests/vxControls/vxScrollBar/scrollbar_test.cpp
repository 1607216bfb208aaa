// Scroll bar: range clamping, thumb geometry, callbacks only for user
// scrolling, thumb drags and paging through real SDL events, wheel
// accumulation and colours.
#include "vxControls/vxScrollBar/vxScrollBar.h"

#include <vector>

#include "../vxControl/control_fixture.h"

namespace ctltest {
namespace scrollbar_test {

using ScrollBar = ControlTest;

// Outlives each test, so tests that install OnScroll clear it before the moves they check; entries
// left from an earlier test would break the exact comparisons.
std::vector<int64_t> g_moves;
void OnScroll(VX_WIDGET*, int64_t pos) { g_moves.push_back(pos); }

SDL_Event Wheel(VX_HOST* h, float x, float y, float dx, float dy) {
  SDL_Event e{};
  e.type = SDL_EVENT_MOUSE_WHEEL;
  e.wheel.windowID = h->windowId;
  e.wheel.x = dx;
  e.wheel.y = dy;
  e.wheel.mouse_x = x;
  e.wheel.mouse_y = y;
  return e;
}

TEST_F(ScrollBar, RangeClampsAndThumbHasAMinimumLength) {
  EXPECT_EQ(vxScrollBar_GetPos(nullptr), 0);
  VXRECT none = vxScrollBar_GetThumbRect(nullptr);
  EXPECT_EQ(none.bottom, 0);
  VX_HOST* h = MakeHost();
  VX_WIDGET* b = vxVScrollBar_Create(vxHost_Root(h), 5);
  vxWidget_SetBounds(b, 0, 0, 12, 100);
  // The last valid position is total minus page, 100 - 10 = 90, so 95 is cut to 90.
  vxScrollBar_SetRange(b, 100, 10, 95);
  EXPECT_EQ(vxScrollBar_GetPos(b), 90);
  // A negative total counts as 0 while the page is kept, so nothing can scroll and the position
  // drops to 0.
  vxScrollBar_SetRange(b, -5, 3, 7);
  EXPECT_EQ(vxScrollBar_GetTotal(b), 0);
  EXPECT_EQ(vxScrollBar_GetPage(b), 3);
  EXPECT_EQ(vxScrollBar_GetPos(b), 0);
  EXPECT_FALSE(vxScrollBar_IsScrollable(b));
  EXPECT_EQ(vxScrollBar_GetThumbRect(b).bottom, 0);
  // In proportion the thumb would be 100 x 100 / 1000 = 10 long, so the minimum of 20 applies; at
  // position 900 it must still end exactly at 100.
  vxScrollBar_SetRange(b, 1000, 100, 0);
  VXRECT t = vxScrollBar_GetThumbRect(b);
  EXPECT_EQ(t.bottom - t.top, 20);
  vxScrollBar_SetPos(b, 900);
  t = vxScrollBar_GetThumbRect(b);
  EXPECT_EQ(t.bottom, 100);
  // A track of 15 is shorter than the minimum, so the thumb fills it.
  vxWidget_SetBounds(b, 0, 0, 12, 15);
  t = vxScrollBar_GetThumbRect(b);
  EXPECT_EQ(t.bottom - t.top, 15);
}

TEST_F(ScrollBar, DraggingTheThumbReportsEachChangeOnce) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* b = vxVScrollBar_Create(vxHost_Root(h), 5);
  vxWidget_SetBounds(b, 10, 10, 12, 200);
  vxScrollBar_SetRange(b, 1000, 100, 0);
  vxScrollBar_SetScrollCallback(b, OnScroll);
  g_moves.clear();
  vxScrollBar_SetPos(b, 10);
  // Puts the position back to 0, so the drag starts with the thumb at the top.
  vxScrollBar_SetRange(b, 1000, 100, 0);
  EXPECT_TRUE(g_moves.empty());
  const VXRECT t = vxScrollBar_GetThumbRect(b);  // 0..20
  // The thumb rectangle is relative to the bar, hence the added 10; the grab point 5 below its top
  // stays part of the later moves.
  MoveTo(h, 15, 10 + t.top + 5);
  Down(h, 15, 10 + t.top + 5);
  EXPECT_TRUE(vxScrollBar_IsTracking(b));
  // 90 of 180 is half of the position range 0..900, which gives 450.
  MoveTo(h, 15, 10 + 90 + 5);  // thumb start 90 of a free 180
  EXPECT_EQ(vxScrollBar_GetPos(b), 450);
  MoveTo(h, 15, 10 + 90 + 5);
  MoveTo(h, 15, 500);
  EXPECT_EQ(vxScrollBar_GetPos(b), 900);
  Up(h, 15, 500);
  EXPECT_FALSE(vxScrollBar_IsTracking(b));
  EXPECT_EQ(g_moves, (std::vector<int64_t>{450, 900}));
  EXPECT_EQ(vxHost_Capture(h), nullptr);
}

TEST_F(ScrollBar, HoldingTheTrackPagesUntilTheThumbArrives) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* b = vxVScrollBar_Create(vxHost_Root(h), 5);
  vxWidget_SetBounds(b, 0, 0, 12, 200);
  vxScrollBar_SetRange(b, 1000, 100, 0);
  vxScrollBar_SetScrollCallback(b, OnScroll);
  g_moves.clear();
  MoveTo(h, 5, 150);
  Down(h, 5, 150);
  EXPECT_EQ(g_moves, (std::vector<int64_t>{100}));
  // The thumb reaches the pointer at 150 after a few repeats and stops there.
  EXPECT_TRUE(PumpUntil(h, [&] { return !vxScrollBar_IsTracking(b); }, 3000));
  // Each page of 100 moves the thumb by 20. At position 700 it covers 140..160 and holds 150, so
  // tracking ends with the button still down.
  const VXRECT t = vxScrollBar_GetThumbRect(b);
  EXPECT_LE(t.top, 150);
  EXPECT_GT(t.bottom, 150);
  EXPECT_GE(g_moves.size(), 3u);
  Up(h, 5, 150);
  // Hiding while paging stops the timer.
  Down(h, 5, 5);
  // The thumb now rests near 150, so the press at 5 hits the track before it and pages back.
  EXPECT_TRUE(vxScrollBar_IsTracking(b));
  vxWidget_SetVisible(b, false);
  EXPECT_FALSE(vxScrollBar_IsTracking(b));
  EXPECT_FALSE(vxWidget_HasTimer(b, kScrollBarRepeatTimerId));
}

TEST_F(ScrollBar, WheelAccumulatesPartialNotches) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* v = vxVScrollBar_Create(vxHost_Root(h), 5);
  vxWidget_SetBounds(v, 0, 0, 12, 200);
  vxScrollBar_SetRange(v, 1000, 100, 50);
  vxScrollBar_SetScrollCallback(v, OnScroll);
  g_moves.clear();
  Send(h, Wheel(h, 5, 50, 0, -0.5f));  // toward the user: forward
  // Half a notch at the default step of 3 is 1.5: 1 is applied and 0.5 kept, so the next half
  // gives 2.
  EXPECT_EQ(vxScrollBar_GetPos(v), 51);
  Send(h, Wheel(h, 5, 50, 0, -0.5f));
  EXPECT_EQ(vxScrollBar_GetPos(v), 53);
  Send(h, Wheel(h, 5, 50, 0, 1.0f));
  EXPECT_EQ(vxScrollBar_GetPos(v), 50);
  vxScrollBar_SetWheelStep(v, 10);
  EXPECT_TRUE(vxScrollBar_Wheel(v, -120));
  EXPECT_EQ(vxScrollBar_GetPos(v), 60);
  EXPECT_FALSE(vxScrollBar_Wheel(v, -6));  // 6 x 10 < 120: kept
  // Setting the same step again must not drop the kept 60; the next -6 completes 120 and moves by
  // 1.
  vxScrollBar_SetWheelStep(v, 10);
  EXPECT_TRUE(vxScrollBar_Wheel(v, -6));
  EXPECT_EQ(vxScrollBar_GetPos(v), 61);
  VX_WIDGET* hb = vxHScrollBar_Create(vxHost_Root(h), 6);
  vxWidget_SetBounds(hb, 100, 250, 200, 12);
  vxScrollBar_SetRange(hb, 1000, 100, 0);
  // Sideways, a positive delta goes forward, the reverse of the vertical sign.
  Send(h, Wheel(h, 150, 255, 1.0f, 0));
  EXPECT_EQ(vxScrollBar_GetPos(hb), 3);
}

TEST_F(ScrollBar, OwnColoursSurviveThemeChangesAndPaint) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* b = vxVScrollBar_Create(vxHost_Root(h), 5);
  vxWidget_SetBounds(b, 0, 0, 12, 200);
  vxScrollBar_SetRange(b, 400, 100, 0);
  const VXTHEME_COLORS dark = vxTheme_Dark();
  EXPECT_EQ(vxScrollBar_State(b)->Fore, dark.Border);
  vxHost_Render(h, true);
  // The thumb covers 0..50 (200 x 100 / 400), so y = 10 hits it and y = 150 the bare track; the
  // mask leaves out alpha.
  EXPECT_EQ(PixelAt(h, 6, 10) & 0xFFFFFF, dark.Border & 0xFFFFFF);
  EXPECT_EQ(PixelAt(h, 6, 150) & 0xFFFFFF, dark.Window & 0xFFFFFF);
  vxScrollBar_SetColors(b, 0xFF000010, 0xFF00FF00, 0xFF0000FF);
  const VXTHEME_COLORS light = vxTheme_Light();
  vxTheme_SetCurrent(&light);
  EXPECT_EQ(vxScrollBar_State(b)->Fore, 0xFF00FF00u);
  vxHost_Render(h, true);
  EXPECT_EQ(PixelAt(h, 6, 10) & 0xFFFFFF, 0x00FF00u);
}

}  // namespace scrollbar_test
}  // namespace ctltest
