// Tab container: the first page shown without a callback, page indexes kept
// through insertion and tab reordering, geometry and refused selections.
#include "vxControls/vxTabContainer/vxTabContainer.h"

#include <vector>

#include "../vxControl/control_fixture.h"
#include "vxControls/vxTabBar/vxTabBar.h"

namespace ctltest {
namespace tabcontainer_test {

using TabContainer = ControlTest;

std::vector<std::pair<int32_t, int32_t>> g_sel;
void OnSel(VX_WIDGET*, int32_t a, int32_t b) { g_sel.push_back({a, b}); }
std::vector<int32_t> g_close;
void OnClose(VX_WIDGET*, int32_t p) { g_close.push_back(p); }

TEST_F(TabContainer, PagesFollowTheirTabs) {
  VX_HOST* h = MakeHost(400, 300);
  VX_WIDGET* c = vxTabControl_Create(vxHost_Root(h), 20);
  vxWidget_SetBounds(c, 0, 0, 400, 300);
  vxTabControl_SetSelChangeCallback(c, OnSel);
  vxTabControl_SetCloseCallback(c, OnClose);
  g_sel.clear();
  g_close.clear();
  EXPECT_EQ(vxTabControl_AddPage(c, u"One"), 0);
  EXPECT_EQ(vxTabControl_AddPage(c, u"Two"), 1);
  EXPECT_EQ(vxTabControl_AddPage(c, u"Three"), 2);
  EXPECT_TRUE(g_sel.empty());
  EXPECT_EQ(vxTabControl_GetCurSel(c), 0);
  EXPECT_TRUE(vxTabControl_GetPage(c, 0)->visible);
  EXPECT_FALSE(vxTabControl_GetPage(c, 1)->visible);
  EXPECT_EQ(vxTabControl_GetPage(c, 1)->y, 30);
  EXPECT_EQ(vxTabControl_GetPage(c, 1)->height, 270);
  VX_WIDGET* oldZero = vxTabControl_GetPage(c, 0);
  EXPECT_EQ(vxTabControl_InsertPage(c, 0, u"Zero"), 0);
  EXPECT_EQ(vxTabControl_GetPage(c, 1), oldZero);
  EXPECT_EQ(vxTabControl_GetCurSel(c), 1);  // still the page "One"
  VX_WIDGET* bar = vxTabControl_GetTabBar(c);
  EXPECT_EQ(vxTabBar_GetTabText(bar, 0), u"Zero");
  EXPECT_EQ(vxTabBar_GetTabData(bar, 3), 3u);
  // The user drags the third tab to the front, then clicks it.
  for (int i = 0; i < 4; ++i) vxTabBar_SetTabMinWidth(bar, i, 80);
  MoveTo(h, 200, 15);
  Down(h, 200, 15);
  MoveTo(h, 150, 15);
  MoveTo(h, 70, 15);
  MoveTo(h, 10, 15);
  Up(h, 10, 15);
  EXPECT_EQ(vxTabBar_GetTabText(bar, 0), u"Two");
  EXPECT_EQ(vxTabControl_GetCurSel(c), 2);
  EXPECT_TRUE(vxTabControl_GetPage(c, 2)->visible);
  EXPECT_FALSE(vxTabControl_GetPage(c, 1)->visible);
  ASSERT_FALSE(g_sel.empty());
  EXPECT_EQ(g_sel[0], std::make_pair(1, 2));
  EXPECT_FALSE(vxTabControl_SetCurSel(c, -1));
  EXPECT_FALSE(vxTabControl_SetCurSel(c, 4));
  EXPECT_TRUE(vxTabControl_SetCurSel(c, 0));
  EXPECT_EQ(vxTabBar_GetCurSel(bar), 1);
  EXPECT_EQ(g_sel.size(), 1u);
  vxTabControl_SetClosable(c, true);
  Down(h, 10, 15, SDL_BUTTON_MIDDLE);
  Up(h, 10, 15, SDL_BUTTON_MIDDLE);
  EXPECT_EQ(g_close, (std::vector<int32_t>{2}));
  vxTabControl_SetTabHeight(c, 500);
  EXPECT_EQ(bar->height, 300);
  EXPECT_EQ(vxTabControl_GetPage(c, 0)->height, 0);
}

}  // namespace tabcontainer_test
}  // namespace ctltest
