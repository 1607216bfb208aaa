// Badge: count captions, sizes by kind, the best ink over each status colour,
// tint, attaching over a corner of another control, and both themes.
#include <string>

#include "../vxControl/control_fixture.h"
#include "vxControls/vxBadge/vxBadge.h"
#include "vxControls/vxPaint/vxPaint.h"

namespace ctltest {
namespace badge_test {

class Badges : public ControlTest {};

TEST_F(Badges, CaptionsAndSizes) {
  // The arguments are the count, the maximum and whether zero is shown. A maximum of 0 means no
  // limit, as 120 stays "120".
  EXPECT_EQ(vxBadge_CountText(120, 99, false), u"99+");
  EXPECT_EQ(vxBadge_CountText(120, 0, false), u"120");
  EXPECT_EQ(vxBadge_CountText(0, 99, false), u"");
  EXPECT_EQ(vxBadge_CountText(0, 99, true), u"0");
  VX_HOST* h = MakeHost();
  VX_WIDGET* b = vxBadge_Create(vxHost_Root(h), 1);
  vxWidget_SetBounds(b, 10, 10, 200, 30);
  vxBadge_SetLabel(b, u"Inbox");
  // A count of zero has an empty caption, so the badge takes no room and the label starts at the
  // left edge.
  vxBadge_SetCount(b, 0);
  VXRECT badge{}, label{};
  vxBadge_GetRects(b, &badge, &label);
  EXPECT_TRUE(vxRect_IsEmpty(&badge));
  EXPECT_EQ(label.left, 0);
  vxBadge_SetCount(b, 7);
  vxBadge_GetRects(b, &badge, nullptr);
  EXPECT_EQ(vxRect_Width(&badge), vxRect_Height(&badge));  // one character: a circle
  EXPECT_EQ(vxRect_Height(&badge), 20);
  // Capped or not, this caption has more than one character, so the badge grows wider than its
  // height.
  vxBadge_SetCount(b, 1234);
  vxBadge_GetRects(b, &badge, nullptr);
  EXPECT_GT(vxRect_Width(&badge), vxRect_Height(&badge));
  // Setting a text also changes the kind, with no call to SetKind.
  vxBadge_SetText(b, u"new");
  EXPECT_EQ(vxBadge_GetKind(b), VXBADGE_KIND_TEXT);
  vxBadge_SetPresence(b, VXBADGE_PRESENCE_BUSY);
  vxBadge_GetRects(b, &badge, nullptr);
  EXPECT_EQ(vxRect_Width(&badge), 12);
  EXPECT_EQ(vxBadge_GetMaxCount(nullptr), 99);
  EXPECT_EQ(vxBadge_GetSize(nullptr), VXBADGE_MEDIUM);
}

TEST_F(Badges, InkTintAndThemes) {
  const VXTHEME_COLORS dark = vxTheme_Dark();
  VXBADGE_COLORS c = vxBadge_ThemeColors(&dark);
  for (uint32_t st = 0; st < 6; ++st) EXPECT_EQ(vxBadge_StatusInk(&c, st), dark.Window) << st;
  const VXTHEME_COLORS light = vxTheme_Light();
  c = vxBadge_ThemeColors(&light);
  // On the light theme the statuses do not share one ink: accent takes the strong text colour and
  // error the selected text colour.
  EXPECT_EQ(c.InkAccent, light.TextStrong);
  EXPECT_EQ(c.InkError, light.SelectedText);
  // Status 9 is out of range and falls back to the accent fill.
  EXPECT_EQ(vxBadge_StatusFill(&c, 9), c.FillAccent);
  // White has a relative luminance of 1 and black 0, so the ratio is (1 + 0.05) / (0 + 0.05) = 21.
  EXPECT_NEAR(vxBadge_ContrastRatio(0xFF000000, 0xFFFFFFFF), 21.0, 1e-9);
  VX_HOST* h = MakeHost(200, 120);
  VX_WIDGET* b = vxBadge_Create(vxHost_Root(h), 1);
  vxWidget_SetBounds(b, 10, 10, 100, 30);
  vxBadge_SetCount(b, 5);
  vxBadge_SetStatus(b, VXBADGE_ERROR);
  vxBadge_SetAppearance(b, VXBADGE_TINT);
  vxHost_Render(h, false);
  VXBADGE_COLORS own{};
  vxBadge_GetColors(b, &own);
  VXRECT badge{};
  vxBadge_GetRects(b, &badge, nullptr);
  // The tinted back is the error fill mixed at 0.2 into the badge's own back colour.
  const uint32_t want = vxColor_Blend(own.BackColor, own.FillError, 0.2f);
  // The badge rectangle is relative to its widget, so the widget's origin of 10, 10 is added.
  // Three pixels in from the left edge, the sample misses the digit.
  EXPECT_EQ(PixelAt(h, 10 + badge.left + 3, 10 + (badge.top + badge.bottom) / 2) & 0xFFFFFF, want & 0xFFFFFF);
  VX_WIDGET* p = vxBadge_Create(vxHost_Root(h), 2);
  vxWidget_SetBounds(p, 10, 50, 100, 30);
  vxBadge_SetPresence(p, VXBADGE_PRESENCE_AVAILABLE);
  vxBadge_SetSize(p, VXBADGE_LARGE);
  vxHost_Render(h, false);
  Shot(h, "badge_dark");
  vxTheme_SetCurrent(&light);
  vxHost_Render(h, false);
  Shot(h, "badge_light");
  vxBadge_GetColors(b, &own);
  EXPECT_EQ(own.FillError, light.Error);
}

TEST_F(Badges, AttachesOverACornerAndDetaches) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* panel = vxBadge_Create(vxHost_Root(h), 9);  // any widget serves as anchor
  vxWidget_SetBounds(panel, 100, 100, 48, 48);
  VX_WIDGET* b = vxBadge_Create(vxHost_Root(h), 1);
  vxBadge_SetKind(b, VXBADGE_KIND_DOT);
  // For a circle the badge centres on the outline at 45 degrees. With a radius of 24 that point
  // lies 24 - 24 * 0.7071, about 7 pixels, from the top and right sides.
  vxBadge_Attach(b, panel, VXBADGE_TOP_RIGHT, 0, 0, VXBADGE_OVERLAP_CIRCLE);
  EXPECT_EQ(vxBadge_AttachedTo(b), panel);
  // Attaching makes the badge a child of its anchor, so the x and y checked below are relative to
  // the panel.
  EXPECT_EQ(b->parent, panel);
  EXPECT_EQ(vxBadge_GetRing(b), 2);
  vxHost_Render(h, false);
  // The badge's centre sits about 7 px in from the top-right corner.
  EXPECT_NEAR(b->x + b->width / 2.0, 48 - 7, 1.5);
  EXPECT_NEAR(b->y + b->height / 2.0, 7, 1.5);
  // A null anchor detaches: the badge returns to the root and the ring that came with attaching
  // goes away.
  vxBadge_Attach(b, nullptr, 0, 0, 0, 0);
  EXPECT_EQ(b->parent, vxHost_Root(h));
  EXPECT_EQ(vxBadge_GetRing(b), 0);
  // This ring is set by the caller before attaching, so it must come back as 3 after the detach
  // instead of dropping to 0.
  vxBadge_SetRing(b, 3);
  vxBadge_Attach(b, panel, VXBADGE_BOTTOM_LEFT, 0, 0, VXBADGE_OVERLAP_RECT);
  vxBadge_Attach(b, b, 0, 0, 0, 0);  // itself: detaches
  EXPECT_EQ(vxBadge_AttachedTo(b), nullptr);
  EXPECT_EQ(vxBadge_GetRing(b), 3);
}

}  // namespace badge_test
}  // namespace ctltest
