#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxPaint/vxGeometry.h"
#include "vxControls/vxTheme/vxTheme.h"

TEST(ThemeRoles, NamesIndicesAndPresets) {
  EXPECT_EQ(vxTheme_RoleIndex("window"), -1);
  EXPECT_EQ(vxTheme_RoleIndex("Error"), 22);
  EXPECT_EQ(vxTheme_RoleIndex("Window"), 0);
  EXPECT_EQ(vxTheme_RoleName(23), "");
  EXPECT_EQ(vxTheme_RoleName(VXROLE_PopupText), "PopupText");
  VXTHEME_COLORS d = vxTheme_Dark(), l = vxTheme_Light();
  EXPECT_TRUE(d.IsDark);
  EXPECT_FALSE(l.IsDark);
  EXPECT_EQ(vxTheme_GetRole(&d, VXROLE_Window), 0xFF21252Bu);
  EXPECT_EQ(vxTheme_GetRole(&l, VXROLE_Error), 0xFFC42B1Cu);
  EXPECT_EQ(d.Track, 0xFF33373Fu);
  EXPECT_EQ(vxTheme_GetRole(&d, 23), 0u);
  VXTHEME_COLORS copy = d;
  vxTheme_SetRole(&copy, 23, 0x12345678);
  EXPECT_TRUE(vxTheme_Equal(&copy, &d));
  vxTheme_SetRole(&copy, VXROLE_Warning, 0xFF000001);
  EXPECT_EQ(copy.Warning, 0xFF000001u);
  EXPECT_FALSE(vxTheme_Equal(&copy, &d));
}

TEST(ThemeContrast, WcagRatios) {
  EXPECT_NEAR(vxTheme_Contrast(0xFF000000, 0xFFFFFFFF), 21.0, 1e-9);
  EXPECT_NEAR(vxTheme_Contrast(0xFFFFFFFF, 0xFF000000), 21.0, 1e-9);
  EXPECT_NEAR(vxTheme_Contrast(0xFF569CD6, 0xFF569CD6), 1.0, 1e-12);
  // Half-transparent black over white is measured as the blended grey.
  uint32_t grey = vxColor_WithAlpha(vxColor_Blend(0xFFFFFFFF, 0xFF000000, 128.0f / 255.0f), 0xFF);
  EXPECT_DOUBLE_EQ(vxTheme_Contrast(0x80000000, 0xFFFFFFFF), vxTheme_Contrast(grey, 0xFFFFFFFF));
}

TEST(ThemeDerive, AccentPushedTowardsReadability) {
  VXTHEME_COLORS light = vxTheme_Light();
  VXTHEME_COLORS t = vxTheme_Derive(&light, 0xFFFFFF00);
  EXPECT_EQ(t.Accent, 0xFF878700u);
  EXPECT_EQ(t.FocusRing, 0xFF878700u);
  EXPECT_EQ(t.Selected, 0xFF878700u);
  EXPECT_NEAR(vxTheme_Contrast(t.Accent, light.Window), 3.44, 0.01);
  EXPECT_EQ(t.AccentHot, vxColor_Blend(0xFF878700, light.TextStrong, 0.2f));
  EXPECT_EQ(t.Window, light.Window);
  EXPECT_FALSE(t.IsDark);

  VXTHEME_COLORS dark = vxTheme_Dark();
  VXTHEME_COLORS u = vxTheme_Derive(&dark, 0x00000080);  // alpha is forced opaque
  EXPECT_EQ(u.Accent, 0xFF6969B3u);
  EXPECT_EQ(u.Selected, vxColor_Blend(0xFF6969B3, 0xFF21252B, 0.55f));
  EXPECT_EQ(u.SelectedText, 0xFFFFFFFFu);
  // The dark Surface is lighter than its Window: an accent that reads on the
  // Window at once (Ocean's, 3.2:1) needs one more step for the ring.
  VXTHEME_COLORS ocean = vxTheme_Derive(&dark, 0xFF0277BD);
  EXPECT_EQ(ocean.Accent, 0xFF0277BDu);
  EXPECT_EQ(ocean.FocusRing, 0xFF1B85C4u);
  EXPECT_GE(vxTheme_Contrast(ocean.FocusRing, dark.Surface), 3.0);
  EXPECT_LT(vxTheme_Contrast(ocean.Accent, dark.Surface), 3.0);
  VXTHEME_COLORS odd = light;
  odd.Window = 0xFF000000;  // a light base pushes towards black: contrast 3 is never reached
  VXTHEME_COLORS w = vxTheme_Derive(&odd, 0xFF101010);
  uint32_t expect = 0xFF101010;
  for (int i = 0; i < 10; ++i) expect = vxColor_Blend(expect, 0xFF000000, 0.1f);
  EXPECT_EQ(w.Accent, expect);
}

class ThemeTree : public ::testing::Test {
 protected:
  static std::vector<VX_WIDGET*>* log;
  static bool Handler(VX_WIDGET* node, VX_EVENT* ev) {
    if (ev->kind == VX_EV_THEME) log->push_back(node);
    return false;
  }
  void SetUp() override {
    ASSERT_TRUE(SDL_Init(SDL_INIT_VIDEO));
    log = &events;
    host = vxHost_Create(u"theme", 200, 100, u"", 1.0f);
    ASSERT_NE(host, nullptr);
    root = vxHost_Root(host);
    a = vxWidget_Create(root, 1, Handler, nullptr);
    a1 = vxWidget_Create(a, 2, Handler, nullptr);
    b = vxWidget_Create(root, 3, Handler, nullptr);
  }
  void TearDown() override {
    vxTheme_SetStyles(nullptr, 0);
    vxTheme_SetTypeRecipes(nullptr, 0);
    vxTheme_SetShape({-1, -1});
    vxHost_Destroy(host);
  }
  std::vector<VX_WIDGET*> events;
  VX_HOST* host = nullptr;
  VX_WIDGET *root = nullptr, *a = nullptr, *a1 = nullptr, *b = nullptr;
};
std::vector<VX_WIDGET*>* ThemeTree::log = nullptr;

TEST_F(ThemeTree, SetCurrentNotifiesOnceAndForcesOpaqueWindow) {
  VXTHEME_COLORS base = vxTheme_Current();  // stores a theme if none was set
  VXTHEME_COLORS c = base;
  c.Accent ^= 0x00010101;
  c.Window = vxColor_WithAlpha(c.Window, 0x80);
  vxTheme_SetCurrent(&c);
  EXPECT_EQ(events, (std::vector<VX_WIDGET*>{a, a1, b}));  // creation order, each subtree after its node
  EXPECT_EQ(vxTheme_Current().Window >> 24, 0xFFu);
  EXPECT_EQ(host->background, vxTheme_Current().Window);
  events.clear();
  c.Window = vxColor_WithAlpha(c.Window, 0xFF);
  vxTheme_SetCurrent(&c);
  EXPECT_TRUE(events.empty());
  c.IsDark = !c.IsDark;
  vxTheme_SetCurrent(&c);
  EXPECT_EQ(events.size(), 3u);
  vxTheme_SetCurrent(&base);
}

TEST_F(ThemeTree, OverrideScopesColoursShapeAndEvents) {
  VXTHEME_COLORS light = vxTheme_Light();
  vxTheme_SetShape({6, 2});
  events.clear();
  vxWidget_SetTheme(a, &light, nullptr, nullptr, 0, nullptr, 0);
  EXPECT_EQ(events, (std::vector<VX_WIDGET*>{a, a1}));
  EXPECT_EQ(vxWidget_Theme(a1).Window, light.Window);
  EXPECT_EQ(vxWidget_Theme(b).Window, vxTheme_Current().Window);
  EXPECT_EQ(vxWidget_Shape(a1).CornerRadius, -1);  // the override has no shape
  EXPECT_EQ(vxWidget_Shape(b).CornerRadius, 6);
  events.clear();
  vxTheme_SetShape({6, 2});
  EXPECT_TRUE(events.empty());
  vxTheme_SetShape({4, 1});
  EXPECT_EQ(events, (std::vector<VX_WIDGET*>{b}));  // the overridden subtree keeps its colours
}

TEST_F(ThemeTree, StylesRemapRolesInTwoPasses) {
  static VXTHEME_STYLE styles[1];
  std::memset(styles, 0, sizeof styles);
  std::strcpy(styles[0].Name, "Primary");
  styles[0].remap[VXROLE_Surface] = vxTheme_SrcRole(0, VXROLE_Accent);
  styles[0].remap[VXROLE_SurfaceHot] = vxTheme_SrcDerive(0, VXDERIVE_HOT, VXROLE_Surface);
  // Text derives from Border, which is itself derived later: it sees Border's old colour.
  styles[0].remap[VXROLE_Text] = vxTheme_SrcDerive(0, VXDERIVE_SAME, VXROLE_Border);
  styles[0].remap[VXROLE_Border] = vxTheme_SrcDerive(0, VXDERIVE_PRESSED, VXROLE_Accent);
  vxTheme_SetStyles(styles, 1);
  events.clear();
  vxTheme_SetRecipeNamed(b, "Primary", nullptr, 0);
  EXPECT_EQ(events, (std::vector<VX_WIDGET*>{b}));
  ASSERT_EQ(vxWidget_Style(b), &styles[0]);
  VXTHEME_COLORS base = vxWidget_Theme(b);
  VXTHEME_COLORS t = vxWidget_ControlTheme(b);
  EXPECT_EQ(t.Surface, base.Accent);
  // The accent mixed 12 % towards Text as it stood then (Text is derived later in role order).
  EXPECT_EQ(t.SurfaceHot, vxColor_WithAlpha(vxColor_Blend(base.Accent, base.Text, 0.12f), 0xFF));
  EXPECT_EQ(t.Text, base.Border);
  // A widget below an override without a style list finds no style.
  VXTHEME_COLORS light = vxTheme_Light();
  vxWidget_SetTheme(a, &light, nullptr, nullptr, 0, nullptr, 0);
  vxTheme_SetRecipeNamed(a1, "Primary", nullptr, 0);
  EXPECT_EQ(vxWidget_Style(a1), nullptr);
  // By index: 1-based, out of range gives none.
  vxTheme_SetRecipe(b, 1, "", nullptr, 0);
  EXPECT_EQ(vxWidget_Style(b), &styles[0]);
  vxTheme_SetRecipe(b, 2, "", nullptr, 0);
  EXPECT_EQ(vxWidget_Style(b), nullptr);
  vxTheme_SetRecipeNamed(b, "", nullptr, 0);
  EXPECT_EQ(b->typeRecipe, nullptr);
}

TEST_F(ThemeTree, TypeRecipesAndOwnSourcesFillSlots) {
  static VXTHEME_STYLE styles[1];
  std::memset(styles, 0, sizeof styles);
  std::strcpy(styles[0].Name, "Primary");
  static const VXCOLOR_SRC plain[] = {vxTheme_SrcFixed(0, 0xFF111111), vxTheme_SrcFixed(2, 0xFF222222),
                                      vxTheme_SrcDerive(2, VXDERIVE_DISABLED, 0)};
  static const VXCOLOR_SRC primary[] = {vxTheme_SrcRole(1, VXROLE_Accent), vxTheme_SrcDerive(3, VXDERIVE_SAME, 1),
                                        vxTheme_SrcFixed(3, 0xFF333333), vxTheme_SrcFixed(0x8000, 0xFFFFFFFF),
                                        vxTheme_SrcFixed(4, 0xFFFFFFFF), vxTheme_SrcDerive(0, 0, 9)};
  static VXTHEME_TYPERECIPE recipes[2];
  std::memset(recipes, 0, sizeof recipes);
  std::strcpy(recipes[0].TypeName, "Button");
  recipes[0].pSrc = plain;
  recipes[0].n = 3;
  std::strcpy(recipes[1].TypeName, "Button");
  std::strcpy(recipes[1].StyleName, "Primary");
  recipes[1].pSrc = primary;
  recipes[1].n = 6;
  vxTheme_SetStyles(styles, 1);
  vxTheme_SetTypeRecipes(recipes, 2);
  VXTHEME_COLORS t = vxTheme_Dark();
  uint32_t slots[4] = {1, 2, 3, 4};
  vxTheme_ApplyStyles(b, &t, slots, 4, "Button");  // no style chosen: the plain recipe only
  EXPECT_EQ(slots[0], 0xFF111111u);
  EXPECT_EQ(slots[2], vxTheme_DeriveColor(VXDERIVE_DISABLED, 0xFF111111, &t));  // the later derivation wins
  EXPECT_EQ(slots[1], 2u);
  VXCOLOR_SRC own = vxTheme_SrcFixed2(0, 0xFFABCDEF, 0xFF000000);
  vxTheme_SetRecipeNamed(b, "Primary", &own, 1);
  uint32_t s2[4] = {1, 2, 3, 4};
  vxTheme_ApplyStyles(b, &t, s2, 4, "Button");
  EXPECT_EQ(s2[1], t.Accent);
  EXPECT_EQ(s2[3], 0xFF333333u);     // a fixed colour after a derivation wins
  EXPECT_EQ(s2[0], 0xFFABCDEFu);     // own sources come last; dark theme picks the first colour
  vxTheme_SetRecipeNamed(b, "Missing", nullptr, 0);
  uint32_t s3[4] = {1, 2, 3, 4};
  vxTheme_ApplyStyles(b, &t, s3, 4, "Button");
  EXPECT_EQ(s3[1], 2u);  // a style not in the list brings only the plain recipe
  EXPECT_EQ(s3[0], 0xFF111111u);
}
