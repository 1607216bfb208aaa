// SelectBar through real SDL events: the first segment selected on adding,
// press and release on one segment, keys skipping disabled segments, the
// segment geometry, the hot look over the selected one, scaling and themes.
#include <string>
#include <vector>

#include "../vxControl/control_fixture.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxSelectBar/vxSelectBar.h"

namespace ctltest {
namespace selectbar_test {

std::vector<std::string> g_log;
void OnSel(VX_WIDGET*, int32_t o, int32_t n) { g_log.push_back(std::to_string(o) + ">" + std::to_string(n)); }
bool SwallowPress(VXSELECTBAR_MESSAGEINFO* m) { return m->Kind == VX_EV_LBUTTONDOWN; }

class SelectBars : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    g_log.clear();
  }
  VX_WIDGET* Make(VX_HOST* h) {
    VX_WIDGET* sb = vxSelectBar_Create(vxHost_Root(h), 8);
    vxWidget_SetBounds(sb, 10, 10, 300, 36);
    vxSelectBar_SetSelChangeCallback(sb, OnSel);
    return sb;
  }
  static float Mid(VX_WIDGET* sb, int32_t i) {
    VXRECT r{};
    vxSelectBar_GetItemRect(sb, i, &r);
    return 10.0f + static_cast<float>(r.left + r.right) / 2;
  }
};

TEST_F(SelectBars, SelectionByMouseAndKeys) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* sb = Make(h);
  EXPECT_EQ(vxSelectBar_GetCurSel(sb), -1);
  for (const char16_t* t : {u"A", u"BB", u"CCC", u"DDDD"}) vxSelectBar_AddItem(sb, t, 0, 0);
  EXPECT_EQ(vxSelectBar_GetCurSel(sb), 0);
  vxSelectBar_SetItemEnabled(sb, 2, false);
  EXPECT_FALSE(vxSelectBar_SetCurSel(sb, -1));
  EXPECT_FALSE(vxSelectBar_SetCurSel(sb, 2));
  EXPECT_EQ(vxSelectBar_GetCurSel(sb), 0);
  // Geometry: each segment 24 px wider than its text, from x = 0.
  TTF_Font* font = h->defaultFont;
  VXRECT r0{}, r1{};
  vxSelectBar_GetItemRect(sb, 0, &r0);
  vxSelectBar_GetItemRect(sb, 1, &r1);
  EXPECT_EQ(r0.left, 0);
  EXPECT_EQ(vxRect_Width(&r0), vxFont_UTextWidth(font, u"A") + 24);
  EXPECT_EQ(r1.left, r0.right);
  // Press on one segment, release on another: nothing.
  Down(h, Mid(sb, 1), 28);
  Up(h, Mid(sb, 3), 28);
  EXPECT_EQ(vxSelectBar_GetCurSel(sb), 0);
  Click(h, Mid(sb, 1), 28);
  Click(h, Mid(sb, 1), 28);  // the selected one again: no SelChange
  Click(h, Mid(sb, 2), 28);  // disabled
  EXPECT_EQ(g_log, (std::vector<std::string>{"0>1"}));
  vxHost_SetFocus(h, sb);
  Press(h, SDLK_RIGHT);  // skips the disabled third
  EXPECT_EQ(vxSelectBar_GetCurSel(sb), 3);
  Press(h, SDLK_RIGHT);
  Press(h, SDLK_HOME);
  Press(h, SDLK_LEFT);
  EXPECT_EQ(g_log, (std::vector<std::string>{"0>1", "1>3", "3>0"}));
  VX_EVENT key{};
  key.kind = VX_EV_KEYDOWN;
  key.key = SDLK_UP;
  EXPECT_FALSE(vxWidget_Send(sb, &key));
  // A hook that takes the press prevents the selection.
  vxSelectBar_SetMessageCallback(sb, SwallowPress);
  Click(h, Mid(sb, 1), 28);
  EXPECT_EQ(vxSelectBar_GetCurSel(sb), 0);
}

TEST_F(SelectBars, PaintsHotSelectedAndScales) {
  VX_HOST* h = MakeHost(340, 80);
  VX_WIDGET* sb = Make(h);
  for (const char16_t* t : {u"Design", u"Code", u"Both"}) vxSelectBar_AddItem(sb, t, 0, 0);
  vxHost_Render(h, false);
  VXSELECTBAR_COLORS c{};
  vxSelectBar_GetColors(sb, &c);
  auto* s = static_cast<VXSELECTBAR_STATE*>(sb->state);
  const VXRECT ind = s->segments[0].indicatorRect;
  EXPECT_EQ(PixelAt(h, 10 + (ind.left + ind.right) / 2, 10 + ind.top) & 0xFFFFFF, c.IndicatorColor & 0xFFFFFF);
  MoveTo(h, Mid(sb, 0), 28);
  vxHost_Render(h, false);
  Shot(h, "selectbar_dark");
  const VXTHEME_COLORS light = vxTheme_Light();
  vxTheme_SetCurrent(&light);
  vxHost_Render(h, false);
  Shot(h, "selectbar_light");
  vxSelectBar_GetColors(sb, &c);
  EXPECT_EQ(c.IndicatorColor, light.TextStrong);
  VX_EVENT scale{};
  scale.kind = VX_EV_SCALE;
  scale.oldScale = 1.0f;
  scale.newScale = 2.0f;
  vxWidget_Send(sb, &scale);
  EXPECT_EQ(s->padLeft, 24);
  EXPECT_EQ(s->focusInset, 4);
  EXPECT_EQ(vxSelectBar_AddItem(nullptr, u"x", 0, 0), -1);
}

}  // namespace selectbar_test
}  // namespace ctltest
