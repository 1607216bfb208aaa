// Rating through real SDL events: the value under the pointer for each
// precision, clicks that set and clear, the hover preview held back after a
// click, keys, clamps, and the shapes in both themes.
#include <string>
#include <vector>

#include "../vxControl/control_fixture.h"
#include "vxControls/vxRating/vxRating.h"

namespace ctltest {
namespace rating_test {

// OnValue is a plain function with no state of its own, so the reported values collect here; SetUp
// empties the list, and no test sees the values of the one before.
std::vector<double> g_values;
void OnValue(VX_WIDGET*, double v) { g_values.push_back(v); }

class Ratings : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    g_values.clear();
  }
  // Sits at x 0 of the root, so an x inside the widget is also an x of the host; tests that move
  // the pointer rely on that and keep y at 0.
  VX_WIDGET* Make(VX_HOST* h, int32_t y = 0) {
    VX_WIDGET* r = vxRating_Create(vxHost_Root(h), 2);
    vxWidget_SetBounds(r, 0, y, 160, 30);
    vxRating_SetValueChangedCallback(r, OnValue);
    return r;
  }
  // Measured from the item's left edge, so a negative px lands in the gap before it.
  static float Into(VX_WIDGET* r, int32_t item, int32_t px) {
    VXRECT rc{};
    vxRating_GetItemRect(r, item, &rc);
    return static_cast<float>(rc.left + px);
  }
};

TEST_F(Ratings, ValueUnderThePointerAndClicks) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* r = Make(h);
  vxRating_SetPrecision(r, VXRATING_HALF);
  // Two whole items lie before item 2, so its first half reads 2.5 and its second half, 15 px in,
  // reads 3.
  MoveTo(h, Into(r, 2, 5), 15);
  EXPECT_DOUBLE_EQ(vxRating_GetHover(r), 2.5);
  MoveTo(h, Into(r, 2, 15), 15);
  EXPECT_DOUBLE_EQ(vxRating_GetHover(r), 3);
  vxRating_SetPrecision(r, VXRATING_TENTH);
  MoveTo(h, Into(r, 0, 4), 15);
  EXPECT_DOUBLE_EQ(vxRating_GetHover(r), 0.3);
  // The left edge itself already counts as the first tenth, not as 0.
  MoveTo(h, Into(r, 0, 0), 15);
  EXPECT_DOUBLE_EQ(vxRating_GetHover(r), 0.1);
  // In the gap before the third item: 2 on both sides of the middle.
  MoveTo(h, Into(r, 2, -3), 15);
  EXPECT_DOUBLE_EQ(vxRating_GetHover(r), 2);
  MoveTo(h, Into(r, 2, -1), 15);
  EXPECT_DOUBLE_EQ(vxRating_GetHover(r), 2);
  // Click sets; the preview of the set value stays back until the value under the pointer changes.
  vxRating_SetPrecision(r, VXRATING_FULL);
  Click(h, Into(r, 3, 10), 15);
  EXPECT_DOUBLE_EQ(vxRating_GetValue(r), 4);
  EXPECT_DOUBLE_EQ(vxRating_GetHover(r), -1);
  // Two pixels on, the value under the pointer is still 4, so the preview stays off (-1); item 2
  // below gives 3 and brings it back.
  MoveTo(h, Into(r, 3, 12), 15);
  EXPECT_DOUBLE_EQ(vxRating_GetHover(r), -1);
  MoveTo(h, Into(r, 2, 12), 15);
  EXPECT_DOUBLE_EQ(vxRating_GetHover(r), 3);
  // Clicking the current value clears it with AllowClear; not without.
  Click(h, Into(r, 3, 10), 15);
  EXPECT_DOUBLE_EQ(vxRating_GetValue(r), 0);
  vxRating_SetValue(r, 3);
  vxRating_SetAllowClear(r, false);
  Click(h, Into(r, 2, 10), 15);
  EXPECT_DOUBLE_EQ(vxRating_GetValue(r), 3);
  // Neither vxRating_SetValue(r, 3) nor the refused click adds an entry: the callback saw the
  // first click's 4 and the clearing 0.
  EXPECT_EQ(g_values, (std::vector<double>{4, 0}));
}

TEST_F(Ratings, KeysAndClamps) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* r = Make(h);
  vxHost_SetFocus(h, r);
  vxRating_SetPrecision(r, VXRATING_TENTH);
  vxRating_SetValue(r, 2.3);
  Press(h, SDLK_RIGHT);
  EXPECT_DOUBLE_EQ(vxRating_GetValue(r), 2.4);
  Press(h, SDLK_LEFT);
  Press(h, SDLK_LEFT);
  EXPECT_DOUBLE_EQ(vxRating_GetValue(r), 2.2);
  vxRating_SetPrecision(r, VXRATING_FULL);
  vxRating_SetValue(r, 2);
  vxRating_SetAllowClear(r, false);
  // With AllowClear off the first press goes from 2 to 1 and the second stays there, since 0 would
  // clear the rating.
  Press(h, SDLK_LEFT);
  Press(h, SDLK_LEFT);
  EXPECT_DOUBLE_EQ(vxRating_GetValue(r), 1);
  // Sent straight to the widget because the return value is the point here: a digit it can't use
  // is reported as not handled.
  VX_EVENT key{};
  key.kind = VX_EV_KEYDOWN;
  key.key = SDLK_7;
  EXPECT_FALSE(vxWidget_Send(r, &key));
  key.key = SDLK_0;
  EXPECT_FALSE(vxWidget_Send(r, &key));
  Press(h, SDLK_4);
  EXPECT_DOUBLE_EQ(vxRating_GetValue(r), 4);
  // Fewer items pull the value down with them: 4.5 becomes 3. The item count itself stops at 20.
  vxRating_SetValue(r, 4.5);
  vxRating_SetItemCount(r, 3);
  EXPECT_DOUBLE_EQ(vxRating_GetValue(r), 3);
  vxRating_SetItemCount(r, 25);
  EXPECT_EQ(vxRating_GetItemCount(r), 20);
  vxRating_SetValue(r, -2);
  EXPECT_DOUBLE_EQ(vxRating_GetValue(r), 0);
  EXPECT_EQ(vxRating_GetSize(nullptr), -1);
}

TEST_F(Ratings, ShapesInBothThemes) {
  VX_HOST* h = MakeHost(200, 170);
  const int32_t shapes[4] = {VXRATING_STAR, VXRATING_HEART, VXRATING_CIRCLE, VXRATING_DIAMOND};
  std::vector<VX_WIDGET*> rs;
  for (int32_t i = 0; i < 4; ++i) {
    VX_WIDGET* r = Make(h, 10 + 40 * i);
    vxRating_SetShape(r, shapes[i]);
    vxRating_SetValue(r, 2.5);
    rs.push_back(r);
  }
  vxRating_SetPlaceholderValue(rs[3], 3.5);
  vxRating_SetValue(rs[3], 0);
  vxHost_Render(h, false);
  VXRATING_COLORS c{};
  vxRating_GetColors(rs[2], &c);
  VXRECT first{};
  vxRating_GetItemRect(rs[2], 0, &first);
  // Item rectangles are relative to the widget, so its own y is added: row 2 sits at 10 + 40 * 2 =
  // 90. With 2.5 set, the first circle is full and its middle shows the fill colour; the mask
  // drops alpha.
  EXPECT_EQ(PixelAt(h, (first.left + first.right) / 2, 90 + (first.top + first.bottom) / 2) & 0xFFFFFF,
            c.FillColor & 0xFFFFFF);
  Shot(h, "rating_dark");
  const VXTHEME_COLORS light = vxTheme_Light();
  vxTheme_SetCurrent(&light);
  vxHost_Render(h, false);
  EXPECT_EQ(PixelAt(h, (first.left + first.right) / 2, 90 + (first.top + first.bottom) / 2) & 0xFFFFFF,
            light.Warning & 0xFFFFFF);
  Shot(h, "rating_light");
}

}  // namespace rating_test
}  // namespace ctltest
