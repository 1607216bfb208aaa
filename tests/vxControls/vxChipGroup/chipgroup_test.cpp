// ChipGroup: the two texts, selection by mode, removal with a veto, the
// overflow chip and its tooltip, wrapped rows with vertical keys, drag
// reordering, and both themes.
#include <string>
#include <vector>

#include "../vxControl/control_fixture.h"
#include "base/text.h"
#include "vxControls/vxChipGroup/vxChipGroup.h"

namespace ctltest {
namespace chipgroup_test {

// Drives a chip group through its public calls and through simulated mouse and key input, then
// compares keys, focus index and callback records with what is expected. The callbacks get no
// context of their own, so they share two globals: an event log that they append to, and a flag
// that answers the removal question. The fixture's setup resets both before a test, and Make
// attaches the callbacks to a new group under the host's root. A log check thus covers everything
// since setup or the last clear.
std::vector<std::string> g_log;
bool g_allowRemove = true;
void OnSel(VX_WIDGET*, int32_t i, bool on) { g_log.push_back("sel " + std::to_string(i) + (on ? "+" : "-")); }
bool OnRemoving(VX_WIDGET*, int32_t) { return g_allowRemove; }
void OnRemoved(VX_WIDGET*, const std::u16string& key) { g_log.push_back("removed " + vx::Utf8FromUtf16(key)); }
void OnMoved(VX_WIDGET*, int32_t a, int32_t b) { g_log.push_back("moved " + std::to_string(a) + ">" + std::to_string(b)); }
void OnOverflow(VX_WIDGET*) { g_log.push_back("overflow"); }

class ChipGroups : public ControlTest {
 protected:
  void SetUp() override {
    // The globals outlive a test, so a veto or log entry left by one would otherwise leak into the
    // next.
    ControlTest::SetUp();
    g_log.clear();
    g_allowRemove = true;
  }
  VX_WIDGET* Make(VX_HOST* h, int32_t w = 380, int32_t hh = 120) {
    VX_WIDGET* g = vxChipGroup_Create(vxHost_Root(h), 3);
    vxWidget_SetBounds(g, 0, 0, w, hh);
    vxChipGroup_SetSelChangeCallback(g, OnSel);
    vxChipGroup_SetItemRemovingCallback(g, OnRemoving);
    vxChipGroup_SetItemRemovedCallback(g, OnRemoved);
    vxChipGroup_SetItemMovedCallback(g, OnMoved);
    vxChipGroup_SetOverflowClickCallback(g, OnOverflow);
    return g;
  }
  // Reads the rectangle at click time, so the index means the chip's place in the current layout,
  // even after items were added or moved.
  static void ClickItem(VX_HOST* h, VX_WIDGET* g, int32_t i) {
    const VXRECT r = vxChipGroup_GetItemRect(g, i);
    Click(h, r.left + 10.0f, (r.top + r.bottom) / 2.0f);
  }
};

TEST_F(ChipGroups, TextsSelectionAndRemoval) {
  VX_HOST* h = MakeHost(400, 200);
  VX_WIDGET* g = Make(h);
  // The empty entry and the second "a" are dropped: five parts give three items.
  vxChipGroup_SetItemsText(g, u"a;b;;a;c");
  EXPECT_EQ(vxChipGroup_GetItemsText(g), u"a;b;c");
  vxChipGroup_SetSelectedKeys(g, u"b;zz");
  EXPECT_EQ(vxChipGroup_GetSelectedKeys(g), u"b");
  // "zz" was selected before it had an item; the getter hid it, but the group remembered it, so
  // the added chip comes up selected.
  vxChipGroup_AddItem(g, -1, u"zz", u"");
  EXPECT_EQ(vxChipGroup_GetSelectedKeys(g), u"b;zz");
  vxChipGroup_SetSelectedKeys(g, u"c;a");
  // Narrowing to one selection keeps the first selected chip in item order, so "a" survives
  // although "c" was named first.
  vxChipGroup_SetSelectionMode(g, VXCHIPGRP_SINGLE);
  EXPECT_EQ(vxChipGroup_GetSelectedKeys(g), u"a");
  ClickItem(h, g, 0);  // Single: the selected one again changes nothing
  ClickItem(h, g, 2);
  // The old chip is reported off before the new one is reported on. The selection changes made by
  // calls above left no entry.
  EXPECT_EQ(g_log, (std::vector<std::string>{"sel 0-", "sel 2+"}));
  vxChipGroup_SetSelectionMode(g, VXCHIPGRP_SINGLE_OR_NONE);
  ClickItem(h, g, 2);
  EXPECT_EQ(vxChipGroup_GetSelectedKeys(g), u"");
  // Removal by keys with and without the veto; the focus stays on the same chip.
  g_log.clear();
  vxChipGroup_SetRemovable(g, true);
  vxHost_SetFocus(h, g);
  // End focuses "zz", the last of four chips, which Delete then acts on.
  Press(h, SDLK_END);
  g_allowRemove = false;
  Press(h, SDLK_DELETE);
  EXPECT_EQ(vxChipGroup_GetCount(g), 4);
  g_allowRemove = true;
  Press(h, SDLK_DELETE);
  EXPECT_EQ(vxChipGroup_GetItemsText(g), u"a;b;c");
  // The removed chip was the last, so focus falls back from index 3 to 2.
  EXPECT_EQ(vxChipGroup_GetFocusIndex(g), 2);
  EXPECT_EQ(g_log, (std::vector<std::string>{"removed zz"}));
  vxChipGroup_SetKeySeparator(g, u",");
  vxChipGroup_AddItem(g, -1, u"x,y", u"x,y");  // refused: holds the separator
  EXPECT_EQ(vxChipGroup_GetCount(g), 3);
  EXPECT_EQ(vxChipGroup_GetKeySeparator(nullptr), u";");
}

TEST_F(ChipGroups, OverflowWrapAndKeys) {
  VX_HOST* h = MakeHost(400, 240);
  VX_WIDGET* g = Make(h, 260, 60);
  vxChipGroup_SetWrap(g, false);
  vxChipGroup_SetItemsText(g, u"alpha;beta;gamma;delta;epsilon;zeta;eta;theta;iota;kappa;lambda;mu;nu;xi");
  const int32_t shown = vxChipGroup_GetVisibleCount(g);
  EXPECT_LT(shown, 14);
  const VXRECT over = vxChipGroup_GetOverflowRect(g);
  EXPECT_FALSE(vxRect_IsEmpty(&over));
  const int32_t hidden = 14 - shown;
  const std::u16string tip = vxChipGroup_TooltipFor(g, kChipGroupOverflow);
  // The tooltip lists at most ten hidden chips plus one closing line if there are more: 12 hidden
  // give 11 lines, hence 10 line breaks.
  const int32_t lines = std::min(hidden, 10) + (hidden > 10 ? 1 : 0);
  EXPECT_EQ(std::count(tip.begin(), tip.end(), u'\n'), lines - 1);
  vxHost_SetFocus(h, g);
  // The overflow chip is the last stop for the keys, after the visible chips.
  Press(h, SDLK_END);
  EXPECT_EQ(vxChipGroup_GetFocusIndex(g), kChipGroupOverflow);
  Press(h, SDLK_RETURN);
  EXPECT_EQ(g_log, (std::vector<std::string>{"overflow"}));
  // Wrapped rows: Down goes to the chip below with the nearest middle.
  VX_WIDGET* w = Make(h, 200, 160);
  // Moves the second group below the first, which ends at y 60, so the two don't overlap.
  vxWidget_SetBounds(w, 0, 70, 200, 160);
  vxChipGroup_SetItemsText(w, u"one;two;three;four;five;six");
  const VXRECT r0 = vxChipGroup_GetItemRect(w, 0);
  int32_t firstOfRow2 = -1;
  for (int32_t i = 1; i < 6 && firstOfRow2 < 0; ++i)
    if (vxChipGroup_GetItemRect(w, i).top > r0.top) firstOfRow2 = i;
  // Must stop the test here, since -1 would be used as an item index below.
  ASSERT_GT(firstOfRow2, 0);
  EXPECT_EQ(vxChipGroup_GetItemRect(w, firstOfRow2).left, r0.left);
  vxHost_SetFocus(h, w);
  Press(h, SDLK_HOME);
  Press(h, SDLK_DOWN);
  EXPECT_EQ(vxChipGroup_GetFocusIndex(w), firstOfRow2);
}

TEST_F(ChipGroups, DragReordersAndEscapeCancels) {
  VX_HOST* h = MakeHost(400, 200);
  VX_WIDGET* g = Make(h);
  vxChipGroup_SetItemsText(g, u"a;b;c");
  vxChipGroup_SetAllowReorder(g, true);
  const VXRECT ra = vxChipGroup_GetItemRect(g, 0), rc = vxChipGroup_GetItemRect(g, 2);
  const float y = (ra.top + ra.bottom) / 2.0f;
  // A small move still clicks; none here selects since the mode is None.
  Down(h, ra.left + 5.0f, y);
  // Three pixels are too few to start a drag.
  MoveTo(h, ra.left + 8.0f, y);
  Up(h, ra.left + 8.0f, y);
  EXPECT_EQ(vxChipGroup_GetItemsText(g), u"a;b;c");
  Down(h, ra.left + 5.0f, y);
  MoveTo(h, rc.right - 2.0f, y);
  Up(h, rc.right - 2.0f, y);
  EXPECT_EQ(vxChipGroup_GetItemsText(g), u"b;c;a");
  // "b" now stands first; the old rectangle still serves, as the first chip starts at the same
  // left edge.
  Down(h, ra.left + 5.0f, y);
  MoveTo(h, rc.right - 2.0f, y);
  // Escape has to come before the release, which would otherwise drop the chip.
  Press(h, SDLK_ESCAPE);
  Up(h, rc.right - 2.0f, y);
  EXPECT_EQ(vxChipGroup_GetItemsText(g), u"b;c;a");
  vxHost_SetFocus(h, g);
  Press(h, SDLK_HOME);
  Press(h, SDLK_RIGHT, SDL_KMOD_LSHIFT);
  EXPECT_EQ(vxChipGroup_GetItemsText(g), u"c;b;a");
  // The second number is the index after the move: "a" ends at 2 of 0 to 2. The cancelled drag
  // logs nothing.
  EXPECT_EQ(g_log, (std::vector<std::string>{"moved 0>2", "moved 0>1"}));
}

TEST_F(ChipGroups, PaintsInBothThemes) {
  VX_HOST* h = MakeHost(400, 120);
  VX_WIDGET* g = Make(h, 400, 120);
  vxChipGroup_SetSelectionMode(g, VXCHIPGRP_MULTI);
  vxChipGroup_SetItemsText(g, u"Red;Green;Blue;Cyan;Magenta;Yellow;Black");
  vxChipGroup_SetSelectedKeys(g, u"Green;Cyan");
  vxChipGroup_SetRemovable(g, true);
  vxHost_SetFocus(h, g);
  vxHost_Render(h, false);
  VXCHIP_COLORS c{};
  vxChipGroup_GetColors(g, &c);
  const VXRECT r = vxChipGroup_GetItemRect(g, 1);
  // Samples "Green", a selected chip, off its middle line; the mask leaves the top byte out of the
  // comparison.
  EXPECT_EQ(PixelAt(h, r.right - 30, (r.top + r.bottom) / 2 - 8) & 0xFFFFFF, c.FillColorSelected & 0xFFFFFF);
  Shot(h, "chipgroup_dark");
  const VXTHEME_COLORS light = vxTheme_Light();
  vxTheme_SetCurrent(&light);
  vxHost_Render(h, false);
  Shot(h, "chipgroup_light");
  vxChipGroup_GetColors(g, &c);
  // The group existed before the theme switch, so this shows that it takes its colours from the
  // current theme.
  EXPECT_EQ(c.FillColorSelected, light.Selected);
}

}  // namespace chipgroup_test
}  // namespace ctltest
