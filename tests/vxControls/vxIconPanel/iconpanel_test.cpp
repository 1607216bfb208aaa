// IconPanel through real SDL events: the strip's geometry with Justify and
// separators, toggle and command clicks, presses released elsewhere, the
// message hook, the marker bar, and both themes.
#include <string>
#include <vector>

#include "../vxControl/control_fixture.h"
#include "vxControls/vxIconPanel/vxIconPanel.h"

namespace ctltest {
namespace iconpanel_test {

// Both callbacks append to this one list, so a test checks their order as well as their arguments;
// a toggle writes "sel 0+" and a command "click 2 20", with the index before the id.
std::vector<std::string> g_log;
void OnClick(VX_WIDGET*, int32_t idx, int32_t id) { g_log.push_back("click " + std::to_string(idx) + " " + std::to_string(id)); }
void OnSel(VX_WIDGET*, int32_t idx, bool on) { g_log.push_back("sel " + std::to_string(idx) + (on ? "+" : "-")); }
// Returning true marks the message as handled, so the panel does not act on the left press; other
// messages go through.
bool SwallowPress(VXICONPANEL_MESSAGEINFO* m) { return m->Kind == VX_EV_LBUTTONDOWN; }

class IconPanels : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    // The log is global and outlives a test, so entries of an earlier test would break the exact
    // comparisons.
    g_log.clear();
  }
  VX_WIDGET* Make(VX_HOST* h, int32_t w = 240, int32_t hh = 40) {
    VX_WIDGET* ip = vxIconPanel_Create(vxHost_Root(h), 3);
    // At the host's top left corner, host coordinates and panel coordinates are the same, which
    // the clicks and pixel checks rely on.
    vxWidget_SetBounds(ip, 0, 0, w, hh);
    vxIconPanel_SetClickCallback(ip, OnClick);
    vxIconPanel_SetSelChangeCallback(ip, OnSel);
    return ip;
  }
};

TEST_F(IconPanels, GeometryJustifyAndSeparators) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* ip = Make(h);
  for (int i = 0; i < 3; ++i) vxIconPanel_AddItem(ip, IP_ITEM_COMMAND, u"A", i, 0);
  VXRECT item{}, icon{};
  vxIconPanel_GetItemRect(ip, 0, &item, &icon);
  EXPECT_EQ(vxRect_Width(&item), 28);
  EXPECT_EQ(icon.top, 10);
  vxIconPanel_SetJustify(ip, IP_JUSTIFY_CENTER);
  vxIconPanel_GetItemRect(ip, 0, &item, nullptr);
  // Three items take 3 * 28 = 84 of the 240 units: centred they start at (240 - 84) / 2 = 78,
  // right aligned at 240 - 84 = 156.
  EXPECT_EQ(item.left, 78);
  vxIconPanel_SetJustify(ip, IP_JUSTIFY_RIGHT);
  vxIconPanel_GetItemRect(ip, 0, &item, nullptr);
  EXPECT_EQ(item.left, 156);
  // An unknown justify value is ignored and the previous one stays.
  vxIconPanel_SetJustify(ip, 7);
  EXPECT_EQ(vxIconPanel_GetJustify(ip), IP_JUSTIFY_RIGHT);
  vxIconPanel_SetJustify(ip, IP_JUSTIFY_LEFT);
  vxIconPanel_AddItem(ip, IP_ITEM_SEPARATOR, u"", 9, 0);
  vxIconPanel_GetItemRect(ip, 3, &item, &icon);
  EXPECT_EQ(vxRect_Width(&item), 9);
  EXPECT_EQ(vxRect_Width(&icon), 1);
  EXPECT_EQ(vxRect_Height(&icon), 20);
  // Icons taller than the panel are limited to its height.
  vxWidget_SetSize(ip, 240, 16);
  vxIconPanel_GetItemRect(ip, 0, nullptr, &icon);
  EXPECT_EQ(vxRect_Height(&icon), 16);
}

TEST_F(IconPanels, ClicksOnToggleAndCommandItems) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* ip = Make(h);
  vxIconPanel_AddItem(ip, IP_ITEM_TOGGLE, u"B", 10, 0);
  vxIconPanel_AddItem(ip, IP_ITEM_SEPARATOR, u"", 0, 0);
  vxIconPanel_AddItem(ip, IP_ITEM_COMMAND, u"C", 20, 0);
  Click(h, 14, 20);
  Click(h, 14, 20);
  Click(h, 28 + 4, 20);  // the separator
  // The command item starts after the toggle and the separator, at 28 + 9 = 37; 14 more is its
  // middle.
  Click(h, 28 + 9 + 14, 20);
  EXPECT_EQ(g_log, (std::vector<std::string>{"sel 0+", "sel 0-", "click 2 20"}));
  EXPECT_FALSE(vxIconPanel_GetItemSelected(ip, 2));
  // Press and release on different items must log nothing for either.
  Down(h, 14, 20);
  Up(h, 28 + 9 + 14, 20);
  vxIconPanel_SetMessageCallback(ip, SwallowPress);
  Click(h, 14, 20);
  EXPECT_EQ(g_log.size(), 3u);
}

TEST_F(IconPanels, MarkerAndThemes) {
  VX_HOST* h = MakeHost(240, 60);
  VX_WIDGET* ip = Make(h);
  vxIconPanel_AddItem(ip, IP_ITEM_TOGGLE, u"X", 1, 0);
  vxIconPanel_AddItem(ip, IP_ITEM_COMMAND, u"Y", 2, 0);
  vxIconPanel_SetMarker(ip, 3, false);
  Click(h, 14, 20);
  // Below the 40 unit high panel, so that no hover colour mixes into the pixels.
  MoveTo(h, 200, 50);
  vxHost_Render(h, false);
  VXICONPANEL_COLORS c{};
  vxIconPanel_GetColors(ip, &c);
  // The marker is 3 units thick at the bottom edge, so row 38 of 40 lies inside it.
  EXPECT_EQ(PixelAt(h, 14, 38) & 0xFFFFFF, c.MarkerColor & 0xFFFFFF);
  EXPECT_EQ(PixelAt(h, 2, 20) & 0xFFFFFF, c.BackColor & 0xFFFFFF);  // no selection fill
  Shot(h, "iconpanel_dark");
  const VXTHEME_COLORS light = vxTheme_Light();
  vxTheme_SetCurrent(&light);
  vxHost_Render(h, false);
  EXPECT_EQ(PixelAt(h, 14, 38) & 0xFFFFFF, light.Accent & 0xFFFFFF);
  Shot(h, "iconpanel_light");
}

}  // namespace iconpanel_test
}  // namespace ctltest
