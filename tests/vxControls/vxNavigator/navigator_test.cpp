// Navigator through real SDL events: availability of the parts by count and
// position, moves the program allows or refuses, New and Delete, the label
// template, hidden buttons, press and release on different parts, and both
// themes.
#include <string>
#include <vector>

#include "../vxControl/control_fixture.h"
#include "vxControls/vxNavigator/vxNavigator.h"

namespace ctltest {
namespace navigator_test {

// Clicks the parts of a navigator at the rectangles it reports and checks the count, the position,
// the label and which parts are available. The navigate callback logs each request as
// "action:target" and answers with a global flag, so a test can allow or refuse moves. Both
// globals are reset before each test.
std::vector<std::string> g_log;
bool g_allow = true;
bool OnNavigate(VX_WIDGET*, int32_t action, int32_t target) {
  g_log.push_back(std::to_string(action) + ":" + std::to_string(target));
  return g_allow;
}

class Navigators : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    g_log.clear();
    g_allow = true;
  }
  // The height of 30 given here is what lets ClickPart aim at y 15, the middle of the bar.
  VX_WIDGET* Make(VX_HOST* h) {
    VX_WIDGET* nav = vxNavigator_Create(vxHost_Root(h), 6);
    vxWidget_SetBounds(nav, 0, 0, 300, 30);
    vxNavigator_SetNavigateCallback(nav, OnNavigate);
    return nav;
  }
  static void ClickPart(VX_HOST* h, VX_WIDGET* nav, int32_t part) {
    VXRECT r{};
    vxNavigator_GetPartRect(nav, part, &r);
    Click(h, static_cast<float>(r.left + r.right) / 2, 15);
  }
  // Asks for parts 0 to 5 in order; in the lists below, index 1 is Previous, 3 Last, 4 New and 5
  // Delete.
  static std::vector<bool> Avail(VX_WIDGET* nav) {
    std::vector<bool> a;
    for (int32_t p = 0; p < 6; ++p) a.push_back(vxNavigator_IsPartAvailable(nav, p));
    return a;
  }
};

TEST_F(Navigators, AvailabilityAndMoves) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* nav = Make(h);
  // With no records there is no position to show, and New is the one part available.
  EXPECT_EQ(vxNavigator_GetLabelText(nav), u"- of 0");
  EXPECT_EQ(Avail(nav), (std::vector<bool>{false, false, false, false, true, false}));
  // With no callback to ask, the navigator carries out the move itself.
  vxNavigator_SetNavigateCallback(nav, nullptr);
  ClickPart(h, nav, VXNAV_NEW);
  EXPECT_EQ(vxNavigator_GetCount(nav), 1);
  EXPECT_EQ(vxNavigator_GetPosition(nav), 0);
  EXPECT_EQ(vxNavigator_GetLabelText(nav), u"1 of 1");
  vxNavigator_SetNavigateCallback(nav, OnNavigate);
  vxNavigator_SetCount(nav, 3);
  // -1 means no current record: Previous and Delete have nothing to work from, yet the other parts
  // can still lead to a record.
  vxNavigator_SetPosition(nav, -1);
  EXPECT_EQ(Avail(nav), (std::vector<bool>{true, false, true, true, true, false}));
  vxNavigator_SetCount(nav, 12);
  vxNavigator_SetPosition(nav, 0);
  ClickPart(h, nav, VXNAV_LAST);
  EXPECT_EQ(vxNavigator_GetPosition(nav), 11);
  // Positions count from 0 and the label from 1, so position 11 reads 12.
  EXPECT_EQ(vxNavigator_GetLabelText(nav), u"12 of 12");
  EXPECT_FALSE(vxNavigator_IsPartAvailable(nav, VXNAV_NEXT));
  // A refused move changes nothing but reports action and target.
  g_allow = false;
  ClickPart(h, nav, VXNAV_PREVIOUS);
  ClickPart(h, nav, VXNAV_NEW);
  EXPECT_EQ(vxNavigator_GetPosition(nav), 11);
  g_allow = true;
  // Delete the last of five; delete the only record.
  vxNavigator_SetCount(nav, 5);
  // Deleting the last record moves the position back to the new last one, 4 to 3; deleting the
  // only record leaves -1.
  vxNavigator_SetPosition(nav, 4);
  ClickPart(h, nav, VXNAV_DELETE);
  EXPECT_EQ(vxNavigator_GetCount(nav), 4);
  EXPECT_EQ(vxNavigator_GetPosition(nav), 3);
  vxNavigator_SetCount(nav, 1);
  vxNavigator_SetPosition(nav, 0);
  ClickPart(h, nav, VXNAV_DELETE);
  EXPECT_EQ(vxNavigator_GetCount(nav), 0);
  EXPECT_EQ(vxNavigator_GetPosition(nav), -1);
  // Refused moves are logged too. The target of New is the index the record would get, 12 for a
  // count of 12, and that of Delete is the record removed. The first New is absent as no callback
  // was set, and setting count or position from code logs nothing.
  EXPECT_EQ(g_log, (std::vector<std::string>{"3:11", "1:10", "4:12", "5:4", "5:0"}));
}

TEST_F(Navigators, TemplateHiddenButtonsAndPresses) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* nav = Make(h);
  vxNavigator_SetCount(nav, 9);
  vxNavigator_SetPosition(nav, 2);
  // Only the first {1} is replaced; the second stays as written.
  vxNavigator_SetPositionText(nav, u"Record {1} / {2} ({1})");
  EXPECT_EQ(vxNavigator_GetLabelText(nav), u"Record 3 / 9 ({1})");
  VXRECT del{}, neu{};
  vxNavigator_GetPartRect(nav, VXNAV_NEW, &neu);
  vxNavigator_SetShowNew(nav, false);
  vxNavigator_GetPartRect(nav, VXNAV_DELETE, &del);
  // Hiding New closes the gap: Delete moves to the place New had, which was read before hiding it.
  EXPECT_EQ(del.left, neu.left);
  // Press Next, release over Last: nothing runs.
  VXRECT next{}, last{};
  vxNavigator_GetPartRect(nav, VXNAV_NEXT, &next);
  vxNavigator_GetPartRect(nav, VXNAV_LAST, &last);
  Down(h, static_cast<float>(next.left + 5), 15);
  Up(h, static_cast<float>(last.left + 5), 15);
  EXPECT_EQ(vxNavigator_GetPosition(nav), 2);
  // The bar is no tab stop, and pressing it with the mouse does not take the focus either.
  EXPECT_FALSE(nav->tabStop);
  EXPECT_NE(vxHost_Focus(h), nav);
}

TEST_F(Navigators, PaintsInBothThemes) {
  VX_HOST* h = MakeHost(320, 60);
  VX_WIDGET* nav = Make(h);
  vxNavigator_SetCount(nav, 12);
  vxNavigator_SetPosition(nav, 4);
  vxHost_Render(h, false);
  VXNAVIGATOR_COLORS c{};
  vxNavigator_GetColors(nav, &c);
  VXRECT first{};
  vxNavigator_GetPartRect(nav, VXNAV_FIRST, &first);
  // Position 4 of 12 makes First available, so its glyph is drawn in the normal colour until the
  // widget is disabled.
  EXPECT_GT(CountColor(h, first, c.GlyphColor), 10);
  Shot(h, "navigator_dark");
  vxWidget_SetEnabled(nav, false);
  vxHost_Render(h, false);
  EXPECT_GT(CountColor(h, first, c.GlyphColorDisabled), 10);
  const VXTHEME_COLORS light = vxTheme_Light();
  vxTheme_SetCurrent(&light);
  vxWidget_SetEnabled(nav, true);
  vxHost_Render(h, false);
  vxNavigator_GetColors(nav, &c);
  EXPECT_EQ(c.BackColor, light.Window);
  Shot(h, "navigator_light");
}

}  // namespace navigator_test
}  // namespace ctltest
