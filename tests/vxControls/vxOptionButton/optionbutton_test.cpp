// OptionButton through real SDL events: one checked member per group with
// CheckChanged for the loser first, independent groups, arrow keys that wrap
// and skip, the tab-stop rule, group moves, dot sizes, and both themes.
#include <string>
#include <vector>

#include "../vxControl/control_fixture.h"
#include "vxControls/vxOptionButton/vxOptionButton.h"

namespace ctltest {
namespace optionbutton_test {

std::vector<std::string> g_log;
void OnCheck(VX_WIDGET* ob, bool on) { g_log.push_back(std::to_string(ob->id) + (on ? "+" : "-")); }

class OptionButtons : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    g_log.clear();
  }
  std::vector<VX_WIDGET*> MakeGroup(VX_HOST* h, int32_t group, int32_t n, int32_t y0) {
    std::vector<VX_WIDGET*> out;
    for (int32_t i = 0; i < n; ++i) {
      VX_WIDGET* ob = vxOptionButton_Create(vxHost_Root(h), group * 10 + i + 1, group);
      vxOptionButton_SetText(ob, u"Option");
      vxWidget_SetBounds(ob, 10, y0 + 30 * i, 150, 26);
      vxOptionButton_SetCheckChangedCallback(ob, OnCheck);
      out.push_back(ob);
    }
    return out;
  }
  static std::vector<bool> Tabs(const std::vector<VX_WIDGET*>& g) {
    std::vector<bool> t;
    for (VX_WIDGET* w : g) t.push_back(w->tabStop);
    return t;
  }
};

TEST_F(OptionButtons, OneCheckedPerGroupAndClicksOnlyCheck) {
  VX_HOST* h = MakeHost();
  std::vector<VX_WIDGET*> g = MakeGroup(h, 1, 3, 10);
  std::vector<VX_WIDGET*> other = MakeGroup(h, 2, 2, 110);
  EXPECT_EQ(Tabs(g), (std::vector<bool>{true, false, false}));
  vxOptionButton_SetChecked(g[1], true);
  EXPECT_EQ(Tabs(g), (std::vector<bool>{false, true, false}));
  Click(h, 40, 10 + 60 + 13);
  EXPECT_EQ(g_log, (std::vector<std::string>{"12-", "13+"}));
  EXPECT_FALSE(vxOptionButton_GetChecked(g[1]));
  Click(h, 40, 10 + 60 + 13);  // already checked: nothing
  EXPECT_EQ(g_log.size(), 2u);
  // The other group is independent.
  vxOptionButton_SetChecked(other[0], true);
  EXPECT_TRUE(vxOptionButton_GetChecked(g[2]));
  // Setters call nothing; unchecking leaves no member checked.
  vxOptionButton_SetChecked(g[0], true);
  vxOptionButton_SetChecked(g[0], false);
  EXPECT_FALSE(vxOptionButton_GetChecked(g[2]));
  EXPECT_EQ(g_log.size(), 2u);
  // A press dragged out does not check.
  Down(h, 40, 23);
  MoveTo(h, 300, 250);
  Up(h, 300, 250);
  EXPECT_FALSE(vxOptionButton_GetChecked(g[0]));
  // Moving a checked member into a group with a checked one unchecks it.
  vxOptionButton_SetChecked(g[0], true);
  vxOptionButton_SetGroupID(g[0], 2);
  EXPECT_FALSE(vxOptionButton_GetChecked(g[0]));
  EXPECT_EQ(vxOptionButton_GetGroupID(g[0]), 2);
}

TEST_F(OptionButtons, ArrowsWrapSkipAndCheck) {
  VX_HOST* h = MakeHost();
  std::vector<VX_WIDGET*> g = MakeGroup(h, 1, 4, 10);
  vxWidget_SetEnabled(g[1], false);
  vxHost_SetFocus(h, g[3]);
  Press(h, SDLK_RIGHT);
  EXPECT_EQ(vxHost_Focus(h), g[0]);
  EXPECT_TRUE(vxOptionButton_GetChecked(g[0]));
  Press(h, SDLK_DOWN);  // skips the disabled second
  EXPECT_EQ(vxHost_Focus(h), g[2]);
  EXPECT_EQ(g_log, (std::vector<std::string>{"11+", "11-", "13+"}));
  Press(h, SDLK_SPACE);  // checked already
  EXPECT_EQ(g_log.size(), 3u);
  EXPECT_EQ(Tabs(g), (std::vector<bool>{false, false, true, false}));
  // A group of one ignores the arrows; destroying the checked member moves the tab stop.
  std::vector<VX_WIDGET*> single = MakeGroup(h, 5, 1, 200);
  vxHost_SetFocus(h, single[0]);
  Press(h, SDLK_RIGHT);
  EXPECT_FALSE(vxOptionButton_GetChecked(single[0]));
  vxWidget_Destroy(g[2]);
  EXPECT_TRUE(g[0]->tabStop);
}

TEST_F(OptionButtons, DotSizesAndBothThemes) {
  VX_HOST* h = MakeHost(200, 100);
  std::vector<VX_WIDGET*> g = MakeGroup(h, 1, 2, 10);
  vxOptionButton_SetChecked(g[0], true);
  vxHost_Render(h, false);
  auto* s = static_cast<VXOPTIONBUTTON_STATE*>(g[0]->state);
  EXPECT_EQ(s->dotDiameter, 6);
  VXOPTIONBUTTON_COLORS c{};
  vxOptionButton_GetColors(g[0], &c);
  const int32_t ring = 10 + (s->ringRect.left + s->ringRect.right) / 2 - 5;
  const int32_t midY = 10 + (s->ringRect.top + s->ringRect.bottom) / 2;
  EXPECT_EQ(PixelAt(h, ring, midY) & 0xFFFFFF, c.RingColorChecked & 0xFFFFFF);
  EXPECT_EQ(PixelAt(h, ring + 5, midY) & 0xFFFFFF, c.DotColor & 0xFFFFFF);
  Shot(h, "optionbutton_dark");
  vxOptionButton_SetDotSize(g[0], 20);
  vxHost_Render(h, false);
  EXPECT_EQ(s->dotDiameter, 16);
  const VXTHEME_COLORS light = vxTheme_Light();
  vxTheme_SetCurrent(&light);
  vxOptionButton_SetDotSize(g[0], 0);
  vxHost_Render(h, false);
  EXPECT_EQ(PixelAt(h, ring, midY) & 0xFFFFFF, light.Accent & 0xFFFFFF);
  Shot(h, "optionbutton_light");
  int32_t w = 0, hh = 0;
  vxOptionButton_GetIdealSize(g[1], &w, &hh);
  EXPECT_GT(w, 16 + 8);
  vxOptionButton_GetIdealSize(vxHost_Root(h), &w, &hh);
  EXPECT_EQ(w, 0);
}

}  // namespace optionbutton_test
}  // namespace ctltest
