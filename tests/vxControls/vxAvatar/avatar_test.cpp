// Avatar: initials from names, colours chosen from the name or key, the
// presence marker's place, clicks, and the drawing in both themes.
#include <string>

#include "../vxControl/control_fixture.h"
#include "vxControls/vxAvatar/vxAvatar.h"

namespace ctltest {
namespace avatar_test {

int g_clicks = 0;
void OnClick(VX_WIDGET*) { ++g_clicks; }

class Avatars : public ControlTest {};

TEST_F(Avatars, InitialsFromNames) {
  struct Case {
    const char16_t* name;
    int32_t max;
    const char16_t* want;
  } cases[] = {
      {u"Ada Lovelace", 2, u"AL"},        {u"grace", 2, u"G"},
      {u"Jean Paul Sartre (JP)", 2, u"JS"}, {u"Anne-Marie Dupont", 2, u"AD"},
      {u"12345", 2, u""},                 {u"\u738B\u5C0F\u660E", 2, u""},
      {u"Ada Lovelace", 1, u"A"},         {u"\u00E9mile zola", 2, u"\u00C9Z"},
      {u"  ", 2, u""},                    {u"[team] Bob", 2, u"B"},
  };
  for (const Case& c : cases) EXPECT_EQ(vxAvatar_InitialsFromName(c.name, c.max), c.want) << (int)c.name[0];
}

TEST_F(Avatars, ColoursPresenceAndClicks) {
  uint32_t b1 = 0, i1 = 0, b2 = 0, i2 = 0;
  vxAvatar_ColorfulColors(true, 3, &b1, &i1);
  vxAvatar_ColorfulColors(true, 3, &b2, &i2);
  EXPECT_EQ(b1, b2);
  vxAvatar_ColorfulColors(false, 3, &b2, &i2);
  EXPECT_NE(b1, b2);
  EXPECT_EQ(i2, 0xFF000000u);  // light backs take black ink
  // Presence on a circle: centre on the outline; on a square: inside the corner.
  const VXRECT sq{0, 0, 48, 48};
  VXRECT pr{};
  vxAvatar_PresenceRect(&sq, VXAVATAR_CIRCLE, 1.0f, &pr);
  EXPECT_NEAR((pr.left + pr.right) / 2.0, 48 - 7, 1.0);
  vxAvatar_PresenceRect(&sq, VXAVATAR_SQUARE, 1.0f, &pr);
  EXPECT_LE(pr.right, 48);
  EXPECT_LE(pr.bottom, 48);
  VX_HOST* h = MakeHost();
  VX_WIDGET* a = vxAvatar_Create(vxHost_Root(h), 1);
  vxWidget_SetBounds(a, 10, 10, 56, 56);
  EXPECT_EQ(vxAvatar_GetPresence(nullptr), -1);
  vxAvatar_SetPresence(a, 9);
  EXPECT_EQ(vxAvatar_GetPresence(a), -1);
  // No click without Clickable or a callback; one with.
  Click(h, 38, 38);
  vxAvatar_SetClickCallback(a, OnClick);
  Click(h, 38, 38);
  Down(h, 38, 38);
  Up(h, 200, 200);
  EXPECT_EQ(g_clicks, 1);
  vxAvatar_SetSize(a, 1000);
  EXPECT_EQ(vxAvatar_GetSize(a), 256);
}

TEST_F(Avatars, DrawsInitialsSilhouetteAndPresenceInBothThemes) {
  VX_HOST* h = MakeHost(260, 80);
  VX_WIDGET* named = vxAvatar_Create(vxHost_Root(h), 1);
  vxWidget_SetBounds(named, 10, 10, 56, 56);
  vxAvatar_SetDisplayName(named, u"Ada Lovelace");
  vxAvatar_SetPresence(named, 0);
  VX_WIDGET* anon = vxAvatar_Create(vxHost_Root(h), 2);
  vxWidget_SetBounds(anon, 80, 10, 56, 56);
  vxAvatar_SetShape(anon, VXAVATAR_ROUNDED);
  vxAvatar_SetActive(anon, VXAVATAR_ACTIVE_ACTIVE);
  VX_WIDGET* group = vxAvatar_Create(vxHost_Root(h), 3);
  vxWidget_SetBounds(group, 150, 10, 56, 56);
  vxAvatar_SetIsGroup(group, true);
  vxAvatar_SetColorMode(group, VXAVATAR_ACCENT);
  vxHost_Render(h, false);
  VXAVATAR_COLORS c{};
  vxAvatar_GetColors(anon, &c);
  // The anonymous avatar's neutral back at its top-left inside the rounding.
  EXPECT_EQ(PixelAt(h, 80 + 4 + 24, 10 + 4 + 3) & 0xFFFFFF, c.NeutralBack & 0xFFFFFF);
  Shot(h, "avatar_dark");
  const VXTHEME_COLORS light = vxTheme_Light();
  vxTheme_SetCurrent(&light);
  vxHost_Render(h, false);
  EXPECT_EQ(PixelAt(h, 80 + 4 + 24, 10 + 4 + 3) & 0xFFFFFF, light.Surface & 0xFFFFFF);
  Shot(h, "avatar_light");
}

}  // namespace avatar_test
}  // namespace ctltest
