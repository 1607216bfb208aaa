// Toggle through real SDL events: clicks that flip once, releases outside
// that do not, held keys, the message hook, the knob geometry and Justify,
// the disabled look, rescaling, and screenshots in both themes.
#include <vector>

#include "../vxControl/control_fixture.h"
#include "vxControls/vxToggle/vxToggle.h"

namespace ctltest {
namespace toggle_test {

std::vector<bool> g_changes;
void OnChange(VX_WIDGET*, bool on) { g_changes.push_back(on); }
bool SwallowDown(VXTOGGLE_MESSAGEINFO* m) { return m->Kind == VX_EV_LBUTTONDOWN; }

class Toggles : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    g_changes.clear();
  }
  VX_WIDGET* Make(VX_HOST* h, int32_t x, int32_t y, int32_t w = 60, int32_t hh = 30) {
    VX_WIDGET* t = vxToggle_Create(vxHost_Root(h), 5);
    vxWidget_SetBounds(t, x, y, w, hh);
    vxToggle_SetCheckChangedCallback(t, OnChange);
    return t;
  }
};

TEST_F(Toggles, MouseAndKeysFlipOnceAndSettersStayQuiet) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* t = Make(h, 20, 20);
  Click(h, 50, 35);
  EXPECT_TRUE(vxToggle_GetChecked(t));
  EXPECT_EQ(g_changes, (std::vector<bool>{true}));
  // Released outside: nothing.
  Down(h, 50, 35);
  MoveTo(h, 300, 200);
  Up(h, 300, 200);
  EXPECT_TRUE(vxToggle_GetChecked(t));
  // Space held: one flip, repeats ignored but handled.
  Push(Key(h, true, SDLK_SPACE));
  Push(Key(h, true, SDLK_SPACE, true));
  Push(Key(h, true, SDLK_SPACE, true));
  Push(Key(h, false, SDLK_SPACE));
  vxHost_PumpEvents(h);
  EXPECT_FALSE(vxToggle_GetChecked(t));
  EXPECT_EQ(g_changes, (std::vector<bool>{true, false}));
  vxToggle_SetChecked(t, true);
  vxToggle_SetChecked(t, true);
  EXPECT_EQ(g_changes.size(), 2u);
  // A hook that takes the press: the release does not flip.
  vxToggle_SetMessageCallback(t, SwallowDown);
  Click(h, 50, 35);
  EXPECT_TRUE(vxToggle_GetChecked(t));
  vxToggle_SetMessageCallback(t, nullptr);
  // Disabled: clicks and keys do nothing.
  vxWidget_SetEnabled(t, false);
  Click(h, 50, 35);
  VX_EVENT key{};
  key.kind = VX_EV_KEYDOWN;
  key.key = SDLK_RETURN;
  EXPECT_FALSE(vxWidget_Send(t, &key));
  EXPECT_TRUE(vxToggle_GetChecked(t));
  EXPECT_EQ(g_changes.size(), 2u);
}

TEST_F(Toggles, GeometryOfTrackKnobAndJustify) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* t = Make(h, 0, 0, 100, 30);
  VXRECT track{}, knob{}, focus{};
  vxToggle_GetRects(t, &track, &knob, &focus);
  EXPECT_EQ(track.left, 30);  // centred
  EXPECT_EQ(vxRect_Width(&knob), 16);
  EXPECT_EQ(knob.left, 32);
  vxToggle_SetChecked(t, true);
  vxToggle_GetRects(t, &track, &knob, &focus);
  EXPECT_EQ(knob.right, track.right - 2);
  vxToggle_SetJustify(t, TOG_JUSTIFY_RIGHT);
  vxToggle_SetJustify(t, 3);
  EXPECT_EQ(vxToggle_GetJustify(t), TOG_JUSTIFY_RIGHT);
  EXPECT_EQ(vxToggle_GetJustify(nullptr), 1);
  vxToggle_GetRects(t, &track, nullptr, &focus);
  EXPECT_EQ(track.right, 100 - 4);
  vxToggle_SetKnobInset(t, 10);
  vxToggle_GetRects(t, nullptr, &knob, nullptr);
  EXPECT_EQ(vxRect_Width(&knob), 1);
  // Too narrow for Justify: the track starts at the ring margin.
  vxWidget_SetSize(t, 48, 30);
  vxToggle_GetRects(t, &track, nullptr, nullptr);
  EXPECT_EQ(track.left, 4);
  int32_t pw = 0, ph = 0;
  vxToggle_GetPreferredSize(t, &pw, &ph);
  EXPECT_EQ(pw, 48);
  EXPECT_EQ(ph, 28);
  VX_EVENT scale{};
  scale.kind = VX_EV_SCALE;
  scale.oldScale = 1.0f;
  scale.newScale = 1.5f;
  vxWidget_Send(t, &scale);
  vxToggle_GetPreferredSize(t, &pw, &ph);
  EXPECT_EQ(pw, 60 + 2 * (4 + 1));  // 40 -> 60, gap 3 -> 4.5 -> 4 (ties to even), thickness stays
}

TEST_F(Toggles, PaintsStatesInBothThemes) {
  VX_HOST* h = MakeHost(200, 100);
  Make(h, 10, 10);  // off
  VX_WIDGET* on = Make(h, 80, 10);
  VX_WIDGET* dis = Make(h, 10, 50);
  vxToggle_SetChecked(on, true);
  vxWidget_SetEnabled(dis, false);
  vxHost_SetFocus(h, on);
  vxHost_Render(h, false);
  VXTOGGLE_COLORS c{};
  vxToggle_GetColors(on, &c);
  // The track's colour left of the knob when on; the knob's colour in its middle.
  EXPECT_EQ(PixelAt(h, 80 + 18, 25) & 0xFFFFFF, c.TrackColorOn & 0xFFFFFF);
  EXPECT_EQ(PixelAt(h, 80 + 40, 25) & 0xFFFFFF, c.KnobColorOn & 0xFFFFFF);
  EXPECT_EQ(PixelAt(h, 10 + 40, 25) & 0xFFFFFF, c.TrackColorOff & 0xFFFFFF);
  EXPECT_EQ(PixelAt(h, 10 + 40, 65) & 0xFFFFFF, c.TrackColorOffDisabled & 0xFFFFFF);
  Shot(h, "toggle_dark");
  const VXTHEME_COLORS light = vxTheme_Light();
  vxTheme_SetCurrent(&light);
  vxHost_Render(h, false);
  vxToggle_GetColors(on, &c);
  EXPECT_EQ(c.TrackColorOn, light.Accent);
  EXPECT_EQ(PixelAt(h, 80 + 18, 25) & 0xFFFFFF, light.Accent & 0xFFFFFF);
  Shot(h, "toggle_light");
}

}  // namespace toggle_test
}  // namespace ctltest
