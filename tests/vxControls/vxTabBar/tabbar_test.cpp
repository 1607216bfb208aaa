// Tab bar: widths, scrolling the selection into view, close buttons and
// middle clicks, drag reordering with its threshold, insertion keeping the
// selection, the wheel and the keys, all through real SDL events.
#include "vxControls/vxTabBar/vxTabBar.h"

#include <vector>

#include "../vxControl/control_fixture.h"
#include "vxControls/vxPaint/vxPaint.h"

namespace ctltest {
namespace tabbar_test {

using TabBar = ControlTest;

// Builds tab bars in a test host, works them with setters, pointer, wheel and keys, and compares
// the selection, order and reported calls with exact values. The callbacks append to the global g,
// which MakeBar empties after the tabs are added and the callbacks set, so a test sees just its
// own calls. Setters change the selection silently, while clicks and keys report the old and new
// index. Most tests give the tabs a minimum width of 100, so the tab under a pointer position can
// be read from its x.
struct Log {
  std::vector<std::pair<int32_t, int32_t>> sel, reorder;
  std::vector<int32_t> close;
} g;
void OnSel(VX_WIDGET*, int32_t a, int32_t b) { g.sel.push_back({a, b}); }
void OnReorder(VX_WIDGET*, int32_t a, int32_t b) { g.reorder.push_back({a, b}); }
void OnClose(VX_WIDGET*, int32_t i) { g.close.push_back(i); }

// Each tab's data is its starting index, which lets a test follow a tab after it has moved. The
// titles are empty, so the minimum widths set later decide the layout, and no tab is selected yet.
VX_WIDGET* MakeBar(VX_HOST* h, int32_t width, int n) {
  VX_WIDGET* b = vxTabBar_Create(vxHost_Root(h), 4);
  vxWidget_SetBounds(b, 0, 0, width, 30);
  for (int i = 0; i < n; ++i) vxTabBar_AddTab(b, u"", static_cast<uint64_t>(i));
  vxTabBar_SetSelChangeCallback(b, OnSel);
  vxTabBar_SetReorderCallback(b, OnReorder);
  vxTabBar_SetCloseCallback(b, OnClose);
  g = {};
  return b;
}

VXRECT Rect(VX_WIDGET* b, int32_t i) {
  VXRECT r{};
  vxTabBar_GetTabRect(b, i, &r);
  return r;
}

TEST_F(TabBar, TabWidthsAndSelectionBroughtIntoView) {
  VX_HOST* h = MakeHost(400, 100);
  VX_WIDGET* b = MakeBar(h, 350, 10);
  vxTabBar_SetTabText(b, 0, u"Document.vx");
  const int32_t text = vxFont_UTextWidth(h->defaultFont, u"Document.vx");
  // Each tab adds 2 * 29 = 58 pixels to its text width.
  EXPECT_EQ(Rect(b, 0).right - Rect(b, 0).left, text + 2 * (8 + 20 + 1));
  vxTabBar_SetTabMinWidth(b, 0, 400);
  // A tab may be wider than the bar: it keeps its 400 pixels in a bar of 350.
  EXPECT_EQ(Rect(b, 0).right, 400);
  // The title is cleared so that the minimum of 100 sets this tab's width again.
  vxTabBar_SetTabText(b, 0, u"");
  for (int i = 0; i < 10; ++i) vxTabBar_SetTabMinWidth(b, i, 100);
  vxTabBar_SetCurSel(b, 9);
  // Tabs 7, 8 and 9 end at 300 and fit into 350; starting at tab 6 would put the end of tab 9 at
  // 400.
  EXPECT_EQ(vxTabBar_GetFirstVisible(b), 7);
  EXPECT_EQ(Rect(b, 9).left, 200);
  EXPECT_EQ(Rect(b, 2).right, 0);  // scrolled off: empty
  EXPECT_TRUE(g.sel.empty());
  EXPECT_FALSE(vxTabBar_CanScroll(b, 1));
  EXPECT_TRUE(vxTabBar_CanScroll(b, -1));
}

SDL_Event Wheel(VX_HOST* h, float x, float y, float dy) {
  SDL_Event e{};
  e.type = SDL_EVENT_MOUSE_WHEEL;
  // The window id and the position in mouse_x and mouse_y tie the event to a host and a place in
  // it. A negative dy scrolls towards later tabs.
  e.wheel.windowID = h->windowId;
  e.wheel.y = dy;
  e.wheel.mouse_x = x;
  e.wheel.mouse_y = y;
  return e;
}

TEST_F(TabBar, WheelScrollsOnlyWhileTabsStickOut) {
  VX_HOST* h = MakeHost(400, 100);
  VX_WIDGET* b = MakeBar(h, 350, 5);
  for (int i = 0; i < 5; ++i) vxTabBar_SetTabMinWidth(b, i, 100);
  // Five tabs take 500 pixels in a bar of 350. From tab 1 on they still need 400, from tab 2 on
  // 300, so the scrolling stops at 2.
  Send(h, Wheel(h, 10, 10, -1));
  EXPECT_EQ(vxTabBar_GetFirstVisible(b), 1);
  Send(h, Wheel(h, 10, 10, -1));
  EXPECT_EQ(vxTabBar_GetFirstVisible(b), 2);
  Send(h, Wheel(h, 10, 10, -1));  // the last tab fits now
  EXPECT_EQ(vxTabBar_GetFirstVisible(b), 2);
  Send(h, Wheel(h, 10, 10, 1));
  EXPECT_EQ(vxTabBar_GetFirstVisible(b), 1);
}

TEST_F(TabBar, ClickSelectsAndCloseButtonOnlyReports) {
  VX_HOST* h = MakeHost(400, 100);
  VX_WIDGET* b = MakeBar(h, 400, 3);
  for (int i = 0; i < 3; ++i) vxTabBar_SetTabMinWidth(b, i, 100);
  Click(h, 150, 15);
  EXPECT_EQ(vxTabBar_GetCurSel(b), 1);
  ASSERT_EQ(g.sel.size(), 1u);
  // The old index is -1, as nothing was selected before.
  EXPECT_EQ(g.sel[0], std::make_pair(-1, 1));
  VXRECT close{};
  // Only the close button's rectangle is wanted; the other parts may be null.
  vxTabBar_GetTabParts(b, 2, nullptr, nullptr, nullptr, &close);
  const float cx = static_cast<float>(close.left + close.right) / 2, cy = static_cast<float>(close.top + close.bottom) / 2;
  Click(h, cx, cy);
  EXPECT_EQ(vxTabBar_GetCurSel(b), 1);  // not selected by its close button
  EXPECT_EQ(g.close, (std::vector<int32_t>{2}));
  EXPECT_EQ(vxTabBar_GetCount(b), 3);  // nothing removed
  MoveTo(h, cx, cy);
  Down(h, cx, cy);
  // x 210 is still in tab 2, which spans 200 to 300. Closing needs the release on the button too,
  // so the log stays at one entry.
  MoveTo(h, 210, 15);
  Up(h, 210, 15);  // released off the button
  EXPECT_EQ(g.close.size(), 1u);
  // Middle click closes closable tabs only.
  Down(h, 50, 15, SDL_BUTTON_MIDDLE);
  Up(h, 50, 15, SDL_BUTTON_MIDDLE);
  EXPECT_EQ(g.close.back(), 0);
  vxTabBar_SetTabClosable(b, 0, false);
  Down(h, 50, 15, SDL_BUTTON_MIDDLE);
  Up(h, 50, 15, SDL_BUTTON_MIDDLE);
  // Still the two entries from before: the middle click on the tab that is no longer closable
  // added none.
  EXPECT_EQ(g.close.size(), 2u);
}

TEST_F(TabBar, DraggingReordersPastTheThreshold) {
  VX_HOST* h = MakeHost(400, 100);
  VX_WIDGET* b = MakeBar(h, 400, 3);
  for (int i = 0; i < 3; ++i) vxTabBar_SetTabMinWidth(b, i, 100);
  MoveTo(h, 50, 15);
  Down(h, 50, 15);
  // 3 pixels from the press at 50 are not yet a drag; the 4 pixels at 54 are.
  MoveTo(h, 53, 15);
  EXPECT_FALSE(vxTabBar_IsDragging(b));
  MoveTo(h, 54, 15);
  EXPECT_TRUE(vxTabBar_IsDragging(b));
  EXPECT_EQ(b->cursorKind, VX_CURSOR_MOVE);
  MoveTo(h, 150, 15);
  MoveTo(h, 250, 15);
  Up(h, 250, 15);
  EXPECT_FALSE(vxTabBar_IsDragging(b));
  EXPECT_EQ(b->cursorKind, VX_CURSOR_ARROW);
  // The order changes during the drag, one report for each neighbour passed, instead of a single
  // {0, 2} on release.
  EXPECT_EQ(g.reorder, (std::vector<std::pair<int32_t, int32_t>>{{0, 1}, {1, 2}}));
  // The tabs now carry the data 1, 2, 0.
  EXPECT_EQ(vxTabBar_GetTabData(b, 2), 0u);
  EXPECT_EQ(vxTabBar_GetTabData(b, 0), 1u);
  EXPECT_EQ(vxTabBar_GetCurSel(b), 2);  // the dragged tab stays selected
  Shot(h, "tabbar");
}

TEST_F(TabBar, InsertKeepsTheSelectedTabAndClearIsSilent) {
  VX_HOST* h = MakeHost(400, 100);
  VX_WIDGET* b = MakeBar(h, 400, 3);
  vxTabBar_SetCurSel(b, 1);
  vxTabBar_InsertTab(b, 0, u"new", 99);
  // Inserting in front shifts the selected tab from index 1 to 2; its data 1 shows that it is the
  // same tab.
  EXPECT_EQ(vxTabBar_GetCurSel(b), 2);
  EXPECT_EQ(vxTabBar_GetTabData(b, 2), 1u);
  vxTabBar_MoveTab(b, 2, 0);
  // The selection also follows the tab when MoveTab puts it first.
  EXPECT_EQ(vxTabBar_GetCurSel(b), 0);
  vxTabBar_Clear(b);
  EXPECT_EQ(vxTabBar_GetCurSel(b), -1);
  EXPECT_TRUE(g.sel.empty());
  // An empty bar has no index 0 to select, so the call is refused.
  EXPECT_FALSE(vxTabBar_SetCurSel(b, 0));
}

TEST_F(TabBar, KeysNeedTheKeyboardSwitchedOn) {
  VX_HOST* h = MakeHost(400, 100);
  VX_WIDGET* b = MakeBar(h, 400, 3);
  vxHost_SetFocus(h, b);
  Press(h, SDLK_RIGHT);
  EXPECT_EQ(vxTabBar_GetCurSel(b), -1);
  vxTabBar_SetKeyboard(b, true);
  // The focus is requested again after the switch, so the keys below don't rest on the request
  // made while the keyboard was off.
  vxHost_SetFocus(h, b);
  Press(h, SDLK_RIGHT);
  // With nothing selected, Right starts at the first tab.
  EXPECT_EQ(vxTabBar_GetCurSel(b), 0);
  Press(h, SDLK_RIGHT);
  Press(h, SDLK_RIGHT);
  // The third press finds tab 2 already selected and neither wraps round nor reports, and the same
  // goes for Left on the first tab below.
  Press(h, SDLK_RIGHT);
  EXPECT_EQ(vxTabBar_GetCurSel(b), 2);
  Press(h, SDLK_HOME);
  EXPECT_EQ(vxTabBar_GetCurSel(b), 0);
  Press(h, SDLK_LEFT);
  EXPECT_EQ(vxTabBar_GetCurSel(b), 0);
  Press(h, SDLK_END);
  EXPECT_EQ(g.sel.back(), std::make_pair(0, 2));
  EXPECT_EQ(g.sel.size(), 5u);  // none->0, 0->1, 1->2, Home, End
}

}  // namespace tabbar_test
}  // namespace ctltest
