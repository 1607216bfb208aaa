// Dock and anchor layout: the placement computation with worked numbers, and
// applied layouts reacting to a docked child being hidden and shown.
#include "vxControls/vxLayout/vxLayout.h"

#include <gtest/gtest.h>

#include "../vxControl/control_fixture.h"

namespace ctltest {
namespace vxLayout_layout_test {

// The anchors and dock values go in unchecked; every item starts out not collapsed and with both
// pointers null, so a test that needs a collapsed item sets the flag afterwards.
LayoutItem Item(int32_t l, int32_t t, int32_t w, int32_t h, int32_t anchors, int32_t dock) {
  return {l, t, w, h, anchors, dock, false, nullptr, nullptr};
}

// Compares edges, not sizes, so two empty rectangles at different places differ: {300, 0, 300,
// 200} is not {0, 0, 0, 200}.
bool Eq(const VXRECT& a, const VXRECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(LayoutCompute, DockedStripsFollowOrderAndFillTakesTheRest) {
  // A top strip uses only its height; the zero width is ignored because the strip spans the free
  // rectangle. The first takes 0 to 30, the second 30 to 70, and the fill gets 70 to 200.
  const LayoutItem items[] = {Item(0, 0, 0, 30, 3, VX_DOCK_TOP), Item(0, 0, 0, 40, 3, VX_DOCK_TOP),
                              Item(0, 0, 0, 0, 3, VX_DOCK_FILL)};
  // The sizes are the designed one, then the shown one, then the rectangle to lay out in, and last
  // the scale. Results come back in item order.
  const auto r = vxLayout_Compute(items, 3, 300, 200, 300, 200, {0, 0, 300, 200}, 1.0f);
  EXPECT_TRUE(Eq(r[0], {0, 0, 300, 30}));
  EXPECT_TRUE(Eq(r[1], {0, 30, 300, 70}));
  EXPECT_TRUE(Eq(r[2], {0, 70, 300, 200}));
}

TEST(LayoutCompute, OversizedDocksAreCutAtTheFreeRectangle) {
  // A height of 500 is cut to the 200 available.
  const LayoutItem items[] = {Item(0, 0, 0, 500, 3, VX_DOCK_TOP), Item(0, 0, 900, 0, 3, VX_DOCK_LEFT)};
  const auto r = vxLayout_Compute(items, 2, 300, 200, 300, 200, {0, 0, 300, 200}, 1.0f);
  EXPECT_TRUE(Eq(r[0], {0, 0, 300, 200}));
  // The left dock asks for 900 and uses up all 300, so the right dock is left with an empty strip
  // at x = 300 rather than one with a negative width.
  const LayoutItem left[] = {Item(0, 0, 900, 0, 3, VX_DOCK_LEFT), Item(0, 0, 50, 0, 3, VX_DOCK_RIGHT)};
  const auto r2 = vxLayout_Compute(left, 2, 300, 200, 300, 200, {0, 0, 300, 200}, 1.0f);
  EXPECT_TRUE(Eq(r2[0], {0, 0, 300, 200}));
  EXPECT_TRUE(Eq(r2[1], {300, 0, 300, 200}));
}

TEST(LayoutCompute, AnchorsOfAFormShownWiderThanDesigned) {
  struct Case {
    int32_t anchors;
    int32_t left, right;
  } cases[] = {
      {VX_ANCHOR_RIGHT | VX_ANCHOR_TOP, 400, 480},
      {VX_ANCHOR_LEFT | VX_ANCHOR_RIGHT | VX_ANCHOR_TOP, 300, 480},
      {VX_ANCHOR_TOP, 350, 430},
      {VX_ANCHOR_LEFT | VX_ANCHOR_TOP, 300, 380},
  };
  for (const Case& c : cases) {
    // The form grows by 100 (400 to 500) and the item spans 300 to 380. Right alone shifts both
    // edges by 100, left with right moves only the right edge, neither shifts by half the growth
    // (50), and left alone stays. The height does not grow, so top and bottom hold in each case.
    const LayoutItem it = Item(300, 10, 80, 20, c.anchors, VX_DOCK_NONE);
    const auto r = vxLayout_Compute(&it, 1, 400, 300, 500, 300, {0, 0, 500, 300}, 1.0f);
    EXPECT_EQ(r[0].left, c.left) << c.anchors;
    EXPECT_EQ(r[0].right, c.right) << c.anchors;
    EXPECT_EQ(r[0].top, 10);
    EXPECT_EQ(r[0].bottom, 30);
  }
}

TEST(LayoutCompute, ScaleAppliesToDesignValues) {
  // Edges are scaled: 10 becomes 15, 10 + 80 becomes 135 and 10 + 24 becomes 51. The shown size is
  // exactly 1.5 times the design, so there is no growth to share out.
  const LayoutItem it = Item(10, 10, 80, 24, VX_ANCHOR_LEFT | VX_ANCHOR_TOP, VX_DOCK_NONE);
  const auto r = vxLayout_Compute(&it, 1, 200, 100, 300, 150, {0, 0, 300, 150}, 1.5f);
  EXPECT_TRUE(Eq(r[0], {15, 15, 135, 51}));
}

TEST(LayoutCompute, CollapsedItemsTakeNoSpace) {
  LayoutItem items[] = {Item(0, 0, 0, 30, 3, VX_DOCK_TOP), Item(0, 0, 0, 40, 3, VX_DOCK_BOTTOM),
                        Item(0, 0, 0, 0, 3, VX_DOCK_FILL)};
  // The collapsed strip still has a result at its index, with no height, so the fill starts at 0
  // and ends at 160, where the bottom strip begins.
  items[0].Collapsed = true;
  const auto r = vxLayout_Compute(items, 3, 300, 200, 300, 200, {0, 0, 300, 200}, 1.0f);
  EXPECT_TRUE(Eq(r[0], {0, 0, 300, 0}));
  EXPECT_TRUE(Eq(r[1], {0, 160, 300, 200}));
  EXPECT_TRUE(Eq(r[2], {0, 0, 300, 160}));
}

using Layout = ControlTest;

bool NoHandler(VX_WIDGET*, VX_EVENT*) { return false; }

TEST_F(Layout, HidingADockedChildMovesTheOthersAndShowingBringsThemBack) {
  VX_HOST* h = MakeHost(300, 200);
  VX_WIDGET* form = vxWidget_Create(vxHost_Root(h), 1, NoHandler, nullptr);
  vxWidget_SetBounds(form, 0, 0, 300, 200);
  VX_WIDGET* bar = vxWidget_Create(form, 2, NoHandler, nullptr);
  VX_WIDGET* body = vxWidget_Create(form, 3, NoHandler, nullptr);
  VX_WIDGET* button = vxWidget_Create(form, 4, NoHandler, nullptr);
  VX_LAYOUT* l = vxLayout_Create();
  vxLayout_AddContainer(l, form, 300, 200, nullptr);
  vxLayout_Add(l, bar, 0, 0, 0, 30, 3, VX_DOCK_TOP);
  vxLayout_Add(l, body, 0, 0, 0, 0, 3, VX_DOCK_FILL);
  vxLayout_Add(l, button, 200, 150, 80, 20, VX_ANCHOR_RIGHT | VX_ANCHOR_BOTTOM);
  // Adding a node again replaces its design rectangle instead of adding an entry, hence three
  // children below and not four.
  vxLayout_Add(l, button, 210, 160, 80, 20, VX_ANCHOR_RIGHT | VX_ANCHOR_BOTTOM);  // updates
  EXPECT_EQ(l->Children.size(), 3u);
  vxLayout_Apply(l);
  EXPECT_EQ(body->y, 30);
  EXPECT_EQ(body->height, 170);
  // No vxLayout_Apply follows here: the change of visibility itself must lay the form out again.
  vxWidget_SetVisible(bar, false);
  EXPECT_EQ(body->y, 0);
  EXPECT_EQ(body->height, 200);
  vxWidget_SetVisible(button, false);  // anchored: keeps its rectangle
  EXPECT_EQ(button->x, 210);
  vxWidget_SetVisible(bar, true);
  EXPECT_EQ(body->y, 30);
  vxWidget_SetVisible(button, true);
  // The form grows by 50 and 60, so the button goes from 210, 160 to 260, 220.
  vxWidget_SetBounds(form, 0, 0, 350, 260);
  vxLayout_Apply(l);
  EXPECT_EQ(button->x, 260);
  EXPECT_EQ(button->y, 220);
  vxLayout_Remove(l, bar);
  EXPECT_EQ(l->Children.size(), 2u);
  // Removing the first entry shifts the later ones down, so any remembered position must be
  // corrected.
  EXPECT_EQ(l->Children[0].Node, body);
  // Look-ups after a removal and an append find the entries where they are.
  EXPECT_EQ(vxLayout_FindChild(l, bar), nullptr);
  ASSERT_NE(vxLayout_FindChild(l, button), nullptr);
  // This is the design value, not the 260 at which the button now stands.
  EXPECT_EQ(vxLayout_FindChild(l, button)->Left, 210);
  // The bar now comes after the fill in the list, yet docks before it: the fill still gets 40 to
  // 260.
  vxLayout_Add(l, bar, 0, 0, 0, 40, 3, VX_DOCK_TOP);
  ASSERT_NE(vxLayout_FindChild(l, bar), nullptr);
  EXPECT_EQ(vxLayout_FindChild(l, bar)->Height, 40);
  EXPECT_EQ(l->Children.size(), 3u);
  vxLayout_Apply(l);
  EXPECT_EQ(body->y, 40);  // the fill takes what the docked bar leaves
  EXPECT_EQ(body->height, 220);
  // Compared with the count just before, so other layouts still alive do not matter.
  const int32_t before = vxLayout_Count();
  vxLayout_Free(l);
  EXPECT_EQ(vxLayout_Count(), before - 1);
}

TEST_F(Layout, PlacingOneChildPutsItWhereApplyingAllWould) {
  VX_HOST* h = MakeHost(300, 200);
  VX_WIDGET* form = vxWidget_Create(vxHost_Root(h), 1, NoHandler, nullptr);
  vxWidget_SetBounds(form, 0, 0, 360, 240);  // shown larger than designed
  VX_WIDGET* bar = vxWidget_Create(form, 2, NoHandler, nullptr);
  VX_WIDGET* fill = vxWidget_Create(form, 3, NoHandler, nullptr);
  VX_WIDGET* button = vxWidget_Create(form, 4, NoHandler, nullptr);
  VX_WIDGET* box = vxWidget_Create(form, 5, NoHandler, nullptr);
  VX_WIDGET* inner = vxWidget_Create(box, 6, NoHandler, nullptr);
  VX_LAYOUT* l = vxLayout_Create();
  vxLayout_AddContainer(l, form, 300, 200, nullptr);
  // The box is both a child of the form and a container; its design size of 100 by 80 is what the
  // inner child's growth is measured from.
  vxLayout_AddContainer(l, box, 100, 80, nullptr);
  vxLayout_Add(l, bar, 0, 0, 0, 30, 3, VX_DOCK_TOP);
  vxLayout_Add(l, fill, 0, 0, 0, 0, 3, VX_DOCK_FILL);
  vxLayout_Add(l, button, 200, 150, 80, 20, VX_ANCHOR_RIGHT | VX_ANCHOR_BOTTOM);
  vxLayout_Add(l, box, 10, 40, 100, 80, VX_ANCHOR_LEFT | VX_ANCHOR_TOP);
  vxLayout_Add(l, inner, 0, 0, 100, 80, VX_ANCHOR_LEFT | VX_ANCHOR_TOP | VX_ANCHOR_RIGHT | VX_ANCHOR_BOTTOM);
  vxLayout_Apply(l);
  // Each child's new rectangle placed alone, then everything laid out again:
  // nothing may move the second time.
  struct Case {
    VX_WIDGET* child;
    int32_t left, top, width, height;
  } cases[] = {
      {button, 150, 120, 80, 20},  // anchored right and bottom: follows the growth
      {box, 20, 50, 100, 80},      // a move: what lies inside goes with it
      {box, 20, 50, 140, 90},      // a new size: the anchored child inside follows
      {bar, 0, 0, 0, 50},          // docked: the fill below takes what it leaves
  };
  // The cases build on each other, as the layout keeps each new design rectangle.
  for (const Case& c : cases) {
    vxLayout_SetBounds(l, c.child, c.left, c.top, c.width, c.height);
    vxLayout_PlaceChild(l, c.child);
    VX_WIDGET* all[] = {bar, fill, button, box, inner};
    VXRECT placed[5];
    // Window rectangles show the inner child moving along with the box even when its place inside
    // the box is unchanged.
    for (int k = 0; k < 5; ++k) vxWidget_WindowRect(all[k], &placed[k]);
    vxLayout_Apply(l);
    for (int k = 0; k < 5; ++k) {
      VXRECT again{};
      vxWidget_WindowRect(all[k], &again);
      EXPECT_TRUE(Eq(placed[k], again)) << c.child->id << " moved child " << all[k]->id;
    }
  }
  // Fixed numbers as well, since the comparison above would also hold if neither call moved
  // anything: 150 plus the growth of 60 gives 210.
  EXPECT_EQ(button->x, 210);
  EXPECT_EQ(fill->y, 50);
  EXPECT_EQ(inner->width, 140);
  vxLayout_Free(l);
}

}  // namespace vxLayout_layout_test
}  // namespace ctltest
