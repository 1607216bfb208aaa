// AvatarGroup: how many avatars show and what the bubble counts, the bubble's
// tooltip, the leftmost avatar winning overlaps, clicks and keys of an
// interactive group, and both themes.
#include <string>
#include <vector>

#include "../vxControl/control_fixture.h"
#include "vxControls/vxAvatarGroup/vxAvatarGroup.h"

namespace ctltest {
namespace avatargroup_test {

// One log serves both callbacks. An item click stores the item's index and an overflow click
// stores -1, so a single vector comparison checks both the target and the order.
std::vector<int32_t> g_clicks;
void OnItem(VX_WIDGET*, int32_t idx) { g_clicks.push_back(idx); }
void OnOverflow(VX_WIDGET*) { g_clicks.push_back(-1); }

class AvatarGroups : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    // The log is a global that outlives each test, so indices left by the previous test would
    // break the comparisons.
    g_clicks.clear();
  }
  // Names repeat after eight items. The group sits at the window's origin, so item rectangles
  // serve directly as window coordinates for clicks and pixels.
  VX_WIDGET* Make(VX_HOST* h, int32_t items) {
    VX_WIDGET* g = vxAvatarGroup_Create(vxHost_Root(h), 4);
    vxWidget_SetBounds(g, 0, 0, 300, 44);
    const char16_t* names[] = {u"Ada Lovelace", u"Alan Turing", u"Grace Hopper", u"Edsger Dijkstra",
                               u"Barbara Liskov", u"Donald Knuth", u"John Backus", u"Niklaus Wirth"};
    for (int32_t i = 0; i < items; ++i) vxAvatarGroup_AddItem(g, names[i % 8], u"", nullptr);
    vxAvatarGroup_SetItemClickCallback(g, OnItem);
    vxAvatarGroup_SetOverflowClickCallback(g, OnOverflow);
    return g;
  }
};

TEST_F(AvatarGroups, VisibleCountsAndTooltips) {
  VX_HOST* h = MakeHost();
  struct Case {
    int32_t items, maxVisible, total, shown, hidden;
  } cases[] = {{7, 5, -1, 4, 3}, {3, 5, 20, 3, 17}, {10, 5, 20, 4, 16}, {2, 1, -1, 0, 2}, {3, 5, -1, 3, 0}};
  for (const Case& c : cases) {
    VX_WIDGET* g = Make(h, c.items);
    vxAvatarGroup_SetMaxVisible(g, c.maxVisible);
    vxAvatarGroup_SetTotal(g, c.total);
    int32_t shown = 0, hidden = 0;
    vxAvatarGroup_GetVisible(g, &shown, &hidden);
    EXPECT_EQ(shown, c.shown) << c.items << "/" << c.maxVisible << "/" << c.total;
    EXPECT_EQ(hidden, c.hidden);
    vxWidget_Destroy(g);
  }
  VX_WIDGET* g = Make(h, 16);
  vxAvatarGroup_SetMaxVisible(g, 3);
  const std::u16string tip = vxAvatarGroup_TooltipFor(g, kAvatarGroupBubble);
  // Ten line breaks make eleven lines, so the long list is cut and ends in dots.
  EXPECT_EQ(std::count(tip.begin(), tip.end(), u'\n'), 10);
  EXPECT_EQ(tip.substr(tip.size() - 3), u"...");
  vxWidget_Destroy(g);
  g = Make(h, 3);
  // The 17 missing members were never added and have no names, so the tooltip gives their number.
  vxAvatarGroup_SetTotal(g, 20);
  EXPECT_EQ(vxAvatarGroup_TooltipFor(g, kAvatarGroupBubble), u"17 more");
  EXPECT_EQ(vxAvatarGroup_TooltipFor(g, 1), u"Alan Turing");
}

TEST_F(AvatarGroups, OverlapsClicksAndKeys) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* g = Make(h, 7);
  const VXRECT a0 = vxAvatarGroup_ItemRect(g, 0), a1 = vxAvatarGroup_ItemRect(g, 1);
  // Where the first two overlap the leftmost wins.
  const float x = static_cast<float>(a1.left + 2);
  const float y = static_cast<float>((a0.top + a0.bottom) / 2);
  EXPECT_EQ(vxAvatarGroup_HitTest(g, x, y), 0);
  Click(h, x, y);
  // After the four visible avatars, index 4 is the bubble. The click lands near its right edge,
  // away from the side that an avatar to its left could cover.
  const VXRECT bubble = vxAvatarGroup_ItemRect(g, 4);
  Click(h, static_cast<float>(bubble.right - 6), y);
  EXPECT_EQ(g_clicks, (std::vector<int32_t>{0, -1}));
  // Not interactive: no focus, no keys.
  EXPECT_NE(vxHost_Focus(h), g);
  vxAvatarGroup_SetInteractive(g, true);
  vxHost_SetFocus(h, g);
  // End moves to the bubble, where Enter logs -1. Home and Right then move to index 1.
  Press(h, SDLK_END);
  EXPECT_EQ(vxAvatarGroup_GetFocusIndex(g), 4);
  Press(h, SDLK_RETURN);
  Press(h, SDLK_HOME);
  Press(h, SDLK_RIGHT);
  Push(Key(h, true, SDLK_RETURN));
  // The last argument marks a key repeat. The held Enter must add one 1 to the log, not two.
  Push(Key(h, true, SDLK_RETURN, true));
  Push(Key(h, false, SDLK_RETURN));
  vxHost_PumpEvents(h);
  EXPECT_EQ(g_clicks, (std::vector<int32_t>{0, -1, -1, 1}));
  vxAvatarGroup_SetInteractive(g, false);
  EXPECT_NE(vxHost_Focus(h), g);
}

TEST_F(AvatarGroups, PaintsInBothThemes) {
  VX_HOST* h = MakeHost(300, 100);
  VX_WIDGET* g = Make(h, 7);
  VX_WIDGET* spread = Make(h, 3);
  // Make gives both groups the same bounds, so the second is moved below the first.
  vxWidget_SetBounds(spread, 0, 50, 300, 44);
  vxAvatarGroup_SetLayout(spread, VXAVGROUP_SPREAD);
  vxAvatarGroup_SetShape(spread, VXAVATAR_ROUNDED);
  vxHost_Render(h, false);
  VXAVGROUP_COLORS c{};
  vxAvatarGroup_GetColors(g, &c);
  const VXRECT bubble = vxAvatarGroup_ItemRect(g, 4);
  EXPECT_EQ(PixelAt(h, bubble.right - 4, (bubble.top + bubble.bottom) / 2) & 0xFFFFFF, c.OverflowBack & 0xFFFFFF);
  Shot(h, "avatargroup_dark");
  const VXTHEME_COLORS light = vxTheme_Light();
  vxTheme_SetCurrent(&light);
  vxHost_Render(h, false);
  vxAvatarGroup_GetColors(g, &c);
  EXPECT_EQ(c.OverflowBack, light.Surface);
  Shot(h, "avatargroup_light");
}

}  // namespace avatargroup_test
}  // namespace ctltest
