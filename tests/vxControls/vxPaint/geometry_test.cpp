/*
 * Checks the rectangle and colour helpers on plain values, with no window, host or theme involved.
 * Each test builds its own inputs, so the tests can run in any order. Rectangles are compared edge
 * by edge through one helper, colours as whole packed words with alpha in the top byte.
 */
#include "vxControls/vxPaint/vxGeometry.h"

#include <gtest/gtest.h>

namespace geometry_test {

// Compares raw edges, so an inverted rectangle and a cleared one differ although both count as
// empty.
bool Same(const VXRECT& a, const VXRECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(GeometryValues, IntersectTable) {
  struct Case {
    VXRECT a, b, want;
  } cases[] = {
      {{0, 0, 10, 10}, {5, 5, 20, 20}, {5, 5, 10, 10}},
      {{0, 0, 10, 10}, {10, 0, 20, 10}, {0, 0, 0, 0}},  // touching edges: no overlap
      {{0, 0, 10, 10}, {0, 10, 10, 20}, {0, 0, 0, 0}},
      {{0, 0, 10, 10}, {2, 2, 4, 4}, {2, 2, 4, 4}},      // contained
      {{0, 0, 10, 10}, {20, 20, 30, 30}, {0, 0, 0, 0}},  // apart
      {{-5, -5, 5, 5}, {-10, 0, 0, 10}, {-5, 0, 0, 5}},  // negative coordinates
      {{10, 10, 0, 0}, {0, 0, 20, 20}, {0, 0, 0, 0}},    // inverted input
  };
  for (const Case& c : cases) {
    // Non-zero start values make a call that leaves the result unwritten fail, even in rows
    // expecting all zeros.
    VXRECT out{1, 2, 3, 4};
    vxRect_Intersect(&out, &c.a, &c.b);
    EXPECT_TRUE(Same(out, c.want)) << out.left << "," << out.top << "," << out.right << "," << out.bottom;
  }
  // The result may overwrite an input.
  VXRECT a{0, 0, 10, 10}, b{5, 5, 20, 20};
  vxRect_Intersect(&a, &a, &b);
  EXPECT_TRUE(Same(a, VXRECT{5, 5, 10, 10}));
}

TEST(GeometryValues, EmptyWidthHeightInflateOffset) {
  VXRECT r;
  // Zero width alone makes it empty, despite a height of 4.
  vxRect_Set(&r, 5, 5, 5, 9);
  EXPECT_TRUE(vxRect_IsEmpty(&r));
  vxRect_Set(&r, 5, 5, 6, 6);
  EXPECT_FALSE(vxRect_IsEmpty(&r));

  vxRect_Set(&r, 0, 0, 10, 10);
  // A negative amount moves both sides inwards: left 0 + 6 = 6, right 10 - 6 = 4, hence width -2.
  vxRect_Inflate(&r, -6, 0);
  EXPECT_TRUE(Same(r, VXRECT{6, 0, 4, 10}));  // inverted, never normalised
  EXPECT_TRUE(vxRect_IsEmpty(&r));
  EXPECT_EQ(vxRect_Width(&r), -2);
  EXPECT_EQ(vxRect_Height(&r), 10);

  vxRect_Offset(&r, 3, -4);
  EXPECT_TRUE(Same(r, VXRECT{9, -4, 7, 6}));
  vxRect_Clear(&r);
  EXPECT_TRUE(Same(r, VXRECT{0, 0, 0, 0}));
}

TEST(GeometryValues, ContainsPointIsHalfOpenInFloat) {
  VXRECT r{0, 0, 10, 10};
  EXPECT_TRUE(vxRect_ContainsPoint(&r, 9.99f, 5));
  EXPECT_FALSE(vxRect_ContainsPoint(&r, 10.0f, 5));
  EXPECT_TRUE(vxRect_ContainsPoint(&r, -0.0f, 5));
  // Truncating to an integer would turn -0.01 into 0 and wrongly count it as inside.
  EXPECT_FALSE(vxRect_ContainsPoint(&r, -0.01f, 5));
  EXPECT_FALSE(vxRect_ContainsPoint(&r, 5, 10.0f));
}

TEST(GeometryValues, ColourPacking) {
  // 300 is 0x12C, so the mask keeps 0x2C; saturating would give 0xFF.
  EXPECT_EQ(vxColor_Rgb(300, 0, 0), 0xFF2C0000u);  // each input masked to 8 bits
  EXPECT_EQ(vxColor_Rgb(0x12, 0x34, 0x56), 0xFF123456u);
  EXPECT_EQ(vxColor_Rgba(0x12, 0x34, 0x56, 0x78), 0x78123456u);
  EXPECT_EQ(vxColor_Rgba(0, 0, 0, 0x1FF), 0xFF000000u);
  EXPECT_EQ(vxColor_WithAlpha(0x80ABCDEF, 0x20), 0x20ABCDEFu);
}

TEST(GeometryValues, BlendRoundsTiesToEvenAndClampsT) {
  EXPECT_EQ(vxColor_Blend(0xFF000000, 0xFFFFFFFF, 0.5f), 0xFF808080u);   // 127.5 -> 128
  EXPECT_EQ(vxColor_Blend(0xFF000000, 0xFFFFFFFF, 0.25f), 0xFF404040u);  // 63.75 -> 64
  // Adding a half and truncating would give 3 here, yet still 2 in the next line.
  EXPECT_EQ(vxColor_Blend(0x00000000, 0x05000000, 0.5f), 0x02000000u);   // alpha 2.5 -> 2
  EXPECT_EQ(vxColor_Blend(0x00000000, 0x03000000, 0.5f), 0x02000000u);   // alpha 1.5 -> 2
  // Four different bytes per colour would expose swapped channels.
  EXPECT_EQ(vxColor_Blend(0x12345678, 0x9ABCDEF0, -3.0f), 0x12345678u);
  EXPECT_EQ(vxColor_Blend(0x12345678, 0x9ABCDEF0, 7.0f), 0x9ABCDEF0u);
  EXPECT_EQ(vxColor_Blend(0x12345678, 0x9ABCDEF0, 0.0f), 0x12345678u);
  EXPECT_EQ(vxColor_Blend(0x12345678, 0x9ABCDEF0, 1.0f), 0x9ABCDEF0u);
  EXPECT_EQ(vxColor_Blend(0xFFFF0000, 0xFF0000FF, 0.5f), 0xFF800080u);  // 127.5 ->128 both ways
}

}  // namespace geometry_test
