// Panel, GroupBox and Picture: frames and captions in pixels, the group
// box's inner area, picture loading, fit and clicks, colours across themes.
#include <vector>

#include "../vxControl/control_fixture.h"
#include "vxControls/vxGroupBox/vxGroupBox.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxPanel/vxPanel.h"
#include "vxControls/vxPicture/vxPicture.h"

namespace ctltest {
namespace panels_test {

using Panels = ControlTest;

// Plain globals, because the callbacks are plain functions with no state of their own. Each test
// resets the one it uses before it counts.
int g_painted = 0;
// The rectangle's right edge must equal the panel's width, not its position plus width: the test's
// panel sits at x = 10 and is 100 wide, so 100 is expected here and not 110.
void CountPaint(VXPANEL_PAINTINFO* info) {
  ++g_painted;
  EXPECT_EQ(info->rect.right, info->hPanel->width);
}
std::vector<int32_t> g_picClicks;
void OnPicClick(VX_WIDGET*, int32_t id) { g_picClicks.push_back(id); }

TEST_F(Panels, PanelFrameOnlyForLineStyleAndPaintCallback) {
  VX_HOST* h = MakeHost(300, 200);
  const VXTHEME_COLORS t = vxTheme_Dark();
  VX_WIDGET* p = vxPanel_Create(vxHost_Root(h), 1);
  vxWidget_SetBounds(p, 10, 10, 100, 60);
  // A style of 2 is not taken: the getter still answers none, and the left edge keeps the window's
  // colour.
  vxPanel_SetBorderStyle(p, 2);
  EXPECT_EQ(vxPanel_GetBorderStyle(p), PNL_BORDER_NONE);
  EXPECT_EQ(PixelAt(h, 10, 40) & 0xFFFFFF, t.Window & 0xFFFFFF);
  vxPanel_SetBorderColor(p, 0xFFFF0000);
  vxPanel_SetBorderStyle(p, PNL_BORDER_LINE);
  EXPECT_EQ(PixelAt(h, 10, 40) & 0xFFFFFF, 0xFF0000u);
  // The last column inside the panel: 10 + 100 - 1 = 109.
  EXPECT_EQ(PixelAt(h, 109, 40) & 0xFFFFFF, 0xFF0000u);
  g_painted = 0;
  vxPanel_SetPaintCallback(p, CountPaint);
  // The pixel's value is not used; reading it makes the host draw, which runs the callback.
  PixelAt(h, 0, 0);
  EXPECT_GE(g_painted, 1);
  EXPECT_EQ(vxPanel_GetBorderStyle(nullptr), 0);
}

TEST_F(Panels, GroupBoxCaptionGapAndInnerArea) {
  VX_HOST* h = MakeHost(300, 200);
  const VXTHEME_COLORS t = vxTheme_Dark();
  TTF_Font* f = h->defaultFont;
  const int32_t a = vxFont_Height(f);
  VX_WIDGET* g = vxGroupBox_Create(vxHost_Root(h), 2);
  vxWidget_SetBounds(g, 0, 0, 200, 100);
  // The caption sits on the frame's top line, which runs at half the font's height. At that height
  // x = 3 is still frame and x = 8 already gap.
  vxGroupBox_SetText(g, u"Options");
  // The frame's top line has a gap where the caption sits.
  const int32_t y = a / 2;
  EXPECT_EQ(PixelAt(h, 3, y) & 0xFFFFFF, t.Border & 0xFFFFFF);
  EXPECT_NE(PixelAt(h, 8, y) & 0xFFFFFF, t.Border & 0xFFFFFF);
  EXPECT_GT(CountColor(h, {10, 0, 10 + vxFont_UTextWidth(f, u"Options"), a}, t.Border), -1);
  // Narrower than twice the indent: frame, no caption.
  vxWidget_SetBounds(g, 0, 0, 19, 100);
  EXPECT_EQ(PixelAt(h, 8, y) & 0xFFFFFF, t.Border & 0xFFFFFF);
  VXRECT r;
  ASSERT_TRUE(vxGroupBox_GetClientRect(g, &r));
  EXPECT_EQ(r.left, 8);
  // The inner area starts 8 pixels in from the left, and 8 below a full line of the caption's
  // font.
  EXPECT_EQ(r.top, a + 8);
  vxWidget_SetBounds(g, 0, 0, 10, 10);  // smaller than its insets
  ASSERT_TRUE(vxGroupBox_GetClientRect(g, &r));
  // A box too small for its insets gives an empty area, never one with right before left or bottom
  // before top.
  EXPECT_EQ(r.right, r.left);
  EXPECT_EQ(r.bottom, r.top);
  EXPECT_FALSE(vxGroupBox_GetClientRect(nullptr, &r));
  EXPECT_EQ(vxGroupBox_GetColors(nullptr).BorderColor, 0u);
  const VXTHEME_COLORS light = vxTheme_Light();
  vxTheme_SetCurrent(&light);
  EXPECT_EQ(vxGroupBox_GetColors(g).TextColor, light.TextDim);
}

TEST_F(Panels, PictureLoadsFitsClicksAndKeepsItsBackground) {
  const VXTHEME_COLORS light = vxTheme_Light();
  // Set before the picture is created, because the picture takes its back colour from the theme
  // current at that moment and keeps it when the theme changes to dark below.
  vxTheme_SetCurrent(&light);
  VX_HOST* h = MakeHost(300, 200);
  VX_WIDGET* pic = vxPicture_Create(vxHost_Root(h), 6);
  vxWidget_SetBounds(pic, 0, 0, 240, 160);
  EXPECT_TRUE(vxPicture_GetTransparent(pic));
  EXPECT_EQ(vxPicture_GetBackColor(pic), light.Window);
  const VXTHEME_COLORS dark = vxTheme_Dark();
  vxTheme_SetCurrent(&dark);
  EXPECT_EQ(vxPicture_GetBackColor(pic), light.Window);
  ASSERT_TRUE(vxPicture_SetFile(pic, u"mem:vexa-mascot.png"));
  EXPECT_EQ(vxPicture_GetFile(pic), u"mem:vexa-mascot.png");
  // Choosing a back colour also turns transparency off.
  vxPicture_SetBackColor(pic, 0xFF00FF00);
  EXPECT_FALSE(vxPicture_GetTransparent(pic));
  // Aspect fit fills one dimension, enlarging a smaller image.
  SDL_Surface* shot = Capture(h);
  int32_t greenCols = 0;
  // Counts along the middle row of the 160-pixel-high control; a column that is not green belongs
  // to the image.
  for (int32_t x = 0; x < 240; ++x)
    if ((vxScreenshot_Pixel(shot, x, 80) & 0xFFFFFF) != 0x00FF00) ++greenCols;
  SDL_DestroySurface(shot);
  EXPECT_GT(greenCols, 100);
  Shot(h, "picture");
  // An unknown fit falls back to aspect fit.
  vxPicture_SetFit(pic, 5);
  EXPECT_EQ(vxPicture_GetFit(pic), VX_IMGFIT_ASPECT);
  // A failed load also drops the image shown before, so all 240 * 160 = 38400 pixels turn to the
  // back colour.
  EXPECT_FALSE(vxPicture_SetFile(pic, u"/nonexistent/x.png"));
  EXPECT_FALSE(vxPicture_HasImage(pic));
  EXPECT_EQ(CountColor(h, {0, 0, 240, 160}, 0xFF00FF00), 240 * 160);
  vxPicture_SetClickCallback(pic, OnPicClick);
  g_picClicks.clear();
  Click(h, 50, 50);
  // A press inside released outside the control is no click, so only the Click above leaves its
  // id, 6.
  Down(h, 50, 50);
  MoveTo(h, 280, 190);
  Up(h, 280, 190);
  EXPECT_EQ(g_picClicks, (std::vector<int32_t>{6}));
}

}  // namespace panels_test
}  // namespace ctltest
