// Splitter: range clamping, drag phases through real SDL events with the
// range as the panes' minimum sizes, hot state after release, hiding in a
// drag, and scale changes.
#include "vxControls/vxSplitter/vxSplitter.h"

#include <vector>

#include "../vxControl/control_fixture.h"

namespace ctltest {
namespace splitter_test {

using Splitter = ControlTest;

// Moves a splitter both by setters and by pointer events sent through a test host, and compares
// its position and its reported calls with exact values. OnPos takes no context argument, so it
// appends to the global g_calls, and the tests that read the list clear it after registering the
// callback. The phase runs from 0 for the press through 1 for each change of position to 2 for the
// end of the drag. A vertical bar's position is its x, a horizontal one's its y.
struct Call {
  int32_t pos, phase;
  bool operator==(const Call& o) const { return pos == o.pos && phase == o.phase; }
};
std::vector<Call> g_calls;
void OnPos(VX_WIDGET*, int32_t pos, int32_t phase) { g_calls.push_back({pos, phase}); }

TEST_F(Splitter, RangeClampsAndSettersAreSilent) {
  EXPECT_EQ(vxSplitter_GetPos(nullptr), 0);
  VX_HOST* h = MakeHost();
  VX_WIDGET* s = vxSplitter_Create(vxHost_Root(h), 3, VXSPLITTER_VERTICAL);
  EXPECT_EQ(s->cursorKind, VX_CURSOR_SIZEWE);
  vxWidget_SetBounds(s, 150, 0, 6, 300);
  vxSplitter_SetPosChangedCallback(s, OnPos);
  g_calls.clear();
  // A maximum below the minimum collapses the range to the minimum, so both 20 and 400 end at 100
  // below.
  vxSplitter_SetRange(s, 100, 50);  // the minimum alone
  EXPECT_EQ(vxSplitter_GetPos(s), 100);
  vxSplitter_SetPos(s, 20);
  EXPECT_EQ(vxSplitter_GetPos(s), 100);
  vxSplitter_SetPos(s, 400);
  EXPECT_EQ(s->x, 100);
  // Raising the minimum moves the bar from 100 to 120 at once, without a SetPos call.
  vxSplitter_SetRange(s, 120, 300);
  EXPECT_EQ(s->x, 120);
  EXPECT_TRUE(g_calls.empty());
  VX_WIDGET* hz = vxSplitter_Create(vxHost_Root(h), 4, VXSPLITTER_HORIZONTAL);
  EXPECT_EQ(hz->cursorKind, VX_CURSOR_SIZENS);
}

TEST_F(Splitter, DragStopsAtTheMinimumSizesOfBothPanes) {
  VX_HOST* h = MakeHost(400, 300);
  VX_WIDGET* s = vxSplitter_Create(vxHost_Root(h), 3, VXSPLITTER_VERTICAL);
  vxWidget_SetBounds(s, 200, 0, 6, 300);
  // Left pane at least 80, right pane at least 100 of a 400-wide window.
  vxSplitter_SetRange(s, 80, 400 - 100 - 6);
  vxSplitter_SetPosChangedCallback(s, OnPos);
  g_calls.clear();
  MoveTo(h, 202, 100);
  EXPECT_TRUE(vxSplitter_IsHot(s));
  // The press is 2 pixels inside the bar, and the drag keeps that offset: a pointer at 252 puts
  // the bar at 250.
  Down(h, 202, 100);
  EXPECT_TRUE(vxSplitter_IsDragging(s));
  MoveTo(h, 252, 100);
  EXPECT_EQ(s->x, 250);
  MoveTo(h, 390, 100);
  MoveTo(h, 395, 100);  // beyond the maximum: no further move
  EXPECT_EQ(s->x, 294);
  // 10 - 2 = 8 lies below the minimum, so the bar stops at 80.
  MoveTo(h, 10, 100);
  EXPECT_EQ(s->x, 80);
  Up(h, 10, 100);  // released outside the bar
  EXPECT_FALSE(vxSplitter_IsDragging(s));
  EXPECT_FALSE(vxSplitter_IsHot(s));
  // Moves that leave the bar where it is add no call, so 294 appears once although the pointer
  // went from 390 to 395. The end repeats the last position.
  EXPECT_EQ(g_calls, (std::vector<Call>{{200, 0}, {250, 1}, {294, 1}, {80, 1}, {80, 2}}));
  EXPECT_EQ(vxHost_Capture(h), nullptr);
  // A release over the bar leaves it hot.
  MoveTo(h, 82, 50);
  Down(h, 82, 50);
  // With the offset of 2 the bar goes to 90, so the release at 92 falls inside its 6 pixels.
  MoveTo(h, 92, 50);
  Up(h, 92, 50);
  EXPECT_EQ(s->x, 90);
  EXPECT_TRUE(vxSplitter_IsHot(s));
}

TEST_F(Splitter, HidingInADragStillEndsIt) {
  VX_HOST* h = MakeHost(400, 300);
  VX_WIDGET* s = vxSplitter_Create(vxHost_Root(h), 3, VXSPLITTER_HORIZONTAL);
  vxWidget_SetBounds(s, 0, 100, 400, 6);
  vxSplitter_SetPosChangedCallback(s, OnPos);
  g_calls.clear();
  MoveTo(h, 50, 102);
  Down(h, 50, 102);
  MoveTo(h, 50, 142);
  EXPECT_EQ(s->y, 140);
  // No button release is sent: hiding alone must end the drag and still report phase 2 at the last
  // position.
  vxWidget_SetVisible(s, false);
  EXPECT_FALSE(vxSplitter_IsDragging(s));
  ASSERT_FALSE(g_calls.empty());
  EXPECT_EQ(g_calls.back(), (Call{140, 2}));
}

TEST_F(Splitter, ScaleChangeScalesRangeAndPosition) {
  VX_HOST* h = MakeHost(800, 600);
  VX_WIDGET* s = vxSplitter_Create(vxHost_Root(h), 3, VXSPLITTER_VERTICAL);
  vxWidget_SetBounds(s, 200, 0, 6, 300);
  vxSplitter_SetRange(s, 100, 400);
  vxSplitter_SetPosChangedCallback(s, OnPos);
  g_calls.clear();
  VX_EVENT e{};
  e.kind = VX_EV_SCALE;
  e.oldScale = 1.0f;
  e.newScale = 1.5f;
  // Going from 1.0 to 1.5 turns position 200 into 300 and the range 100..400 into 150..600. The
  // far-off values 900 and 0 below land on the scaled limits.
  vxWidget_Send(s, &e);
  EXPECT_EQ(s->x, 300);
  vxSplitter_SetPos(s, 900);
  EXPECT_EQ(s->x, 600);
  vxSplitter_SetPos(s, 0);
  EXPECT_EQ(s->x, 150);
  EXPECT_TRUE(g_calls.empty());
}

TEST_F(Splitter, PaintsHotColourWhileDragging) {
  VX_HOST* h = MakeHost(400, 300);
  VX_WIDGET* s = vxSplitter_Create(vxHost_Root(h), 3, VXSPLITTER_VERTICAL);
  vxWidget_SetBounds(s, 200, 0, 6, 300);
  vxSplitter_SetColors(s, 0xFF102030, 0xFFA0B0C0);
  vxHost_Render(h, true);
  EXPECT_EQ(PixelAt(h, 202, 250) & 0xFFFFFF, 0x102030u);
  MoveTo(h, 202, 100);
  Down(h, 202, 100);
  vxHost_Render(h, true);
  // The pointer is at y 100 but the sample is at y 250, so the hot colour has to reach beyond the
  // spot under the pointer.
  EXPECT_EQ(PixelAt(h, 202, 250) & 0xFFFFFF, 0xA0B0C0u);
  Up(h, 202, 100);
}

}  // namespace splitter_test
}  // namespace ctltest
