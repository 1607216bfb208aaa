// Chip: the layout of sizes, check slot, label limit and remove target, the
// three kinds by mouse and keys, and the drawing in both themes.
#include <string>
#include <vector>

#include "../vxControl/control_fixture.h"
#include "vxControls/vxChip/vxChip.h"

namespace ctltest {
namespace chip_test {

// Records clicks, selection changes and remove requests in one sequence, so a test can tell which
// of the three a given press caused.
std::vector<std::string> g_log;
void OnClick(VX_WIDGET*) { g_log.push_back("click"); }
void OnSel(VX_WIDGET*, bool on) { g_log.push_back(on ? "sel+" : "sel-"); }
void OnRemove(VX_WIDGET*) { g_log.push_back("remove"); }

class Chips : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    g_log.clear();
  }
  // Places a chip at x 10 in bounds of 300 by 40 and connects the three callbacks. Tests that aim
  // at a part of the chip must add this origin to its layout rectangles.
  VX_WIDGET* Make(VX_HOST* h, int32_t y = 10) {
    VX_WIDGET* c = vxChip_Create(vxHost_Root(h), 5);
    vxWidget_SetBounds(c, 10, y, 300, 40);
    vxChip_SetText(c, u"Design");
    vxChip_SetClickCallback(c, OnClick);
    vxChip_SetSelectedChangedCallback(c, OnSel);
    vxChip_SetRemoveRequestedCallback(c, OnRemove);
    return c;
  }
};

TEST_F(Chips, LayoutOfSizesChecksAndLabels) {
  VX_HOST* h = MakeHost();
  VXCHIP_ITEM it;
  it.Text = u"Tag";
  it.Font = h->defaultFont;
  it.LeadingKind = VXCHIP_LEAD_AVATAR;
  VXCHIP_LAYOUT l{};
  // Works from the item alone, with no widget, so the sizes can be checked before a chip is made.
  vxChip_LayoutItem(&it, 0, 0, &l);
  EXPECT_EQ(vxRect_Height(&l.ChipRect), 32);
  EXPECT_EQ(vxRect_Width(&l.LeadingRect), 24);
  it.Size = VXCHIP_SMALL;
  vxChip_LayoutItem(&it, 0, 0, &l);
  EXPECT_EQ(vxRect_Height(&l.ChipRect), 24);
  EXPECT_EQ(vxRect_Width(&l.LeadingRect), 16);
  it.Selected = true;
  vxChip_LayoutItem(&it, 0, 0, &l);
  EXPECT_EQ(l.CheckRect.left, l.LeadingRect.left);  // the check replaces the avatar
  // ReserveCheck keeps the label in place.
  VXCHIP_ITEM plain;
  plain.Text = u"Tag";
  plain.Font = h->defaultFont;
  plain.ReserveCheck = true;
  vxChip_LayoutItem(&plain, 0, 0, &l);
  // Measured while unselected, with the slot for the check already reserved. Selecting must not
  // shift the label.
  const int32_t left = l.LabelRect.left;
  plain.Selected = true;
  vxChip_LayoutItem(&plain, 0, 0, &l);
  EXPECT_EQ(l.LabelRect.left, left);
  plain.ReserveCheck = plain.Selected = false;
  vxChip_LayoutItem(&plain, 0, 0, &l);
  // With neither a check nor a reserved slot, the label starts at 12.
  EXPECT_EQ(l.LabelRect.left, 12);
  // The label limit, and the remove target bigger than the button.
  plain.Text = std::u16string(80, u'W');
  vxChip_LayoutItem(&plain, 0, 0, &l);
  EXPECT_TRUE(l.LabelTruncated);
  // The default label limit is 200. Setting it to 0 below removes the limit, so the same 80
  // letters are no longer cut.
  EXPECT_EQ(vxRect_Width(&l.LabelRect), 200);
  plain.MaxLabelWidth = 0;
  vxChip_LayoutItem(&plain, 0, 0, &l);
  EXPECT_FALSE(l.LabelTruncated);
  plain.Text = u"x";
  plain.Removable = true;
  vxChip_LayoutItem(&plain, 0, 0, &l);
  EXPECT_GT(vxRect_Width(&l.RemoveHitRect), vxRect_Width(&l.RemoveRect));
  VX_WIDGET* c = Make(h);
  vxChip_SetText(c, std::u16string(80, u'W'));
  // A chip whose label is cut offers the whole text as its tooltip.
  EXPECT_EQ(vxChip_GetTooltipShown(c), std::u16string(80, u'W'));
}

TEST_F(Chips, KindsByMouseAndKeys) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* c = Make(h);
  Click(h, 30, 30);
  vxChip_SetKind(c, VXCHIP_TOGGLE);
  Click(h, 30, 30);
  EXPECT_TRUE(vxChip_GetSelected(c));
  vxChip_SetKind(c, VXCHIP_INPUT);
  // The input kind makes the chip removable without a separate call.
  EXPECT_TRUE(vxChip_GetRemovable(c));
  Click(h, 30, 30);  // not selectable: a click
  VXCHIP_LAYOUT l{};
  vxChip_GetLayout(c, &l);
  // The layout is relative to the chip, so its origin of 10 is added to reach the middle of the
  // remove button in the window.
  const float rx = 10.0f + (l.RemoveRect.left + l.RemoveRect.right) / 2.0f;
  const float ry = 10.0f + (l.RemoveRect.top + l.RemoveRect.bottom) / 2.0f;
  Down(h, rx, ry);
  Up(h, 30, 30);  // released over the body: nothing
  Click(h, rx, ry);
  vxHost_SetFocus(h, c);
  // Two downs before the up, as a held key sends. Only the first asks for removal.
  Push(Key(h, true, SDLK_BACKSPACE));
  Push(Key(h, true, SDLK_BACKSPACE, true));
  Push(Key(h, false, SDLK_BACKSPACE));
  vxHost_PumpEvents(h);
  // The two "remove" entries are the full click on the button and the Backspace. The callback is
  // merely a request: the chip is still there to take focus after the first one.
  EXPECT_EQ(g_log, (std::vector<std::string>{"click", "sel+", "click", "remove", "remove"}));
}

TEST_F(Chips, DrawsInBothThemes) {
  VX_HOST* h = MakeHost(320, 140);
  // The three chips sit 40 pixels apart, which matches their height, so they do not overlap.
  VX_WIDGET* a = Make(h, 10);
  vxChip_SetLeadingAvatar(a, u"Ada Lovelace", nullptr);
  vxChip_SetCount(a, 7);
  VX_WIDGET* b = Make(h, 50);
  vxChip_SetKind(b, VXCHIP_TOGGLE);
  vxChip_SetSelected(b, true);
  vxChip_SetStatus(b, 2);
  VX_WIDGET* o = Make(h, 90);
  vxChip_SetKind(o, VXCHIP_INPUT);
  vxChip_SetAppearance(o, VXCHIP_OUTLINED);
  vxHost_Render(h, false);
  VXCHIP_COLORS c{};
  vxChip_GetColors(o, &c);
  VXCHIP_LAYOUT l{};
  vxChip_GetLayout(o, &l);
  // Outlined, unselected, neutral: BackColor inside the border.
  EXPECT_EQ(PixelAt(h, 10 + l.LabelRect.left - 3, 90 + (l.ChipRect.top + l.ChipRect.bottom) / 2) & 0xFFFFFF,
            c.BackColor & 0xFFFFFF);
  Shot(h, "chip_dark");
  const VXTHEME_COLORS light = vxTheme_Light();
  vxTheme_SetCurrent(&light);
  vxHost_Render(h, false);
  // The colours were copied into c under the dark theme, so they must be fetched again after the
  // switch.
  vxChip_GetColors(o, &c);
  EXPECT_EQ(c.BorderColor, light.Border);
  Shot(h, "chip_light");
}

}  // namespace chip_test
}  // namespace ctltest
