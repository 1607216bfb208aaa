// ProgressBar: the bar's extent by range, direction and orientation, the
// marquee's bounce and wrap, blocks, the texts, the message hook and both
// themes.
#include <string>

#include "../vxControl/control_fixture.h"
#include "vxControls/vxProgressBar/vxProgressBar.h"

namespace ctltest {
namespace progressbar_test {

// True tells the bar that the event has been dealt with, so its own handling, painting included,
// is left out.
bool SwallowAll(VXPROGRESSBAR_MESSAGEINFO*) { return true; }

class ProgressBars : public ControlTest {
 protected:
  // Timer events are sent straight to the widget, so the marquee moves an exact number of steps
  // without waiting for a clock.
  static void Ticks(VX_WIDGET* pb, int n) {
    VX_EVENT t{};
    t.kind = VX_EV_TIMER;
    t.timerId = kProgressBarTimerId;
    for (int i = 0; i < n; ++i) vxWidget_Send(pb, &t);
  }
};

TEST_F(ProgressBars, ExtentByRangeDirectionAndOrientation) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* pb = vxProgressBar_Create(vxHost_Root(h), 1, PRG_HORIZONTAL);
  vxWidget_SetBounds(pb, 0, 0, 200, 22);
  vxProgressBar_SetPos(pb, 50);
  VXRECT bar{};
  vxProgressBar_GetRects(pb, nullptr, nullptr, &bar);
  EXPECT_EQ(bar.left, 0);
  // Half of the default range 0 to 100 on a width of 200.
  EXPECT_EQ(bar.right, 100);
  vxProgressBar_SetReverse(pb, true);
  vxProgressBar_GetRects(pb, nullptr, nullptr, &bar);
  // Reversed, the same length is measured from the right edge.
  EXPECT_EQ(bar.left, 100);
  EXPECT_EQ(bar.right, 200);
  VX_WIDGET* v = vxProgressBar_Create(vxHost_Root(h), 2, PRG_VERTICAL);
  vxWidget_SetBounds(v, 250, 0, 22, 200);
  vxProgressBar_SetPos(v, 25);
  vxProgressBar_GetRects(v, nullptr, nullptr, &bar);
  EXPECT_EQ(bar.bottom, 200);
  // A vertical bar grows from the bottom: 25% of 200 is 50, so its top is at 200 - 50 = 150.
  // Reversed, it hangs from the top.
  EXPECT_EQ(bar.top, 150);
  vxProgressBar_SetReverse(v, true);
  vxProgressBar_GetRects(v, nullptr, nullptr, &bar);
  EXPECT_EQ(bar.top, 0);
  // Ranges and texts.
  vxProgressBar_SetRange(pb, 100, 0);
  // Bounds given the wrong way round are swapped, and a position past the end is held at the
  // maximum.
  EXPECT_EQ(vxProgressBar_GetMin(pb), 0);
  EXPECT_EQ(vxProgressBar_GetMax(pb), 100);
  vxProgressBar_SetPos(pb, 150);
  EXPECT_EQ(vxProgressBar_GetPos(pb), 100);
  vxProgressBar_SetTextMode(pb, PRG_TEXT_PERCENT);
  EXPECT_EQ(vxProgressBar_GetText(pb), u"100%");
  // A range with no width must not lead to a division by zero: the bar is empty and the text says
  // 0%.
  vxProgressBar_SetRange(pb, 10, 10);
  vxProgressBar_GetRects(pb, nullptr, nullptr, &bar);
  EXPECT_TRUE(vxRect_IsEmpty(&bar));
  EXPECT_EQ(vxProgressBar_GetText(pb), u"0%");
  vxProgressBar_SetTextMode(pb, PRG_TEXT_CALLBACK);
  // Callback mode with no callback set gives an empty text.
  EXPECT_EQ(vxProgressBar_GetText(pb), u"");
  vxProgressBar_SetTextMode(pb, 9);
  // A mode that does not exist falls back to no text.
  EXPECT_EQ(vxProgressBar_GetTextMode(pb), PRG_TEXT_NONE);
  // The getter accepts a null widget and answers with 1.
  EXPECT_EQ(vxProgressBar_GetGradientMode(nullptr), 1);
  EXPECT_FALSE(pb->tabStop);
}

TEST_F(ProgressBars, MarqueeBouncesAndWraps) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* pb = vxProgressBar_Create(vxHost_Root(h), 1, PRG_HORIZONTAL);
  vxWidget_SetBounds(pb, 0, 0, 200, 22);
  // The step is 2 pixels a tick, so the positions below follow from the tick count. The 1000 is
  // only the interval, which Ticks passes over.
  vxProgressBar_SetMarqueeSpeed(pb, 1000, 2);
  vxProgressBar_SetMode(pb, PRG_MODE_INDETERMINATE);
  EXPECT_TRUE(vxWidget_HasTimer(pb, kProgressBarTimerId));
  Ticks(pb, 75);
  VXRECT bar{};
  vxProgressBar_GetRects(pb, nullptr, nullptr, &bar);
  // 75 ticks * 2 = 150; the marquee is 50 wide, so it now touches the right end.
  EXPECT_EQ(bar.left, 150);
  EXPECT_EQ(bar.right, 200);
  Ticks(pb, 25);
  vxProgressBar_GetRects(pb, nullptr, nullptr, &bar);
  // It has turned round at the end: 25 ticks * 2 = 50 pixels back from 150.
  EXPECT_EQ(bar.left, 100);
  vxProgressBar_SetMarqueeStyle(pb, PRG_MARQUEE_WRAP);
  vxProgressBar_GetRects(pb, nullptr, nullptr, &bar);
  EXPECT_TRUE(vxRect_IsEmpty(&bar));  // entirely before the start
  Ticks(pb, 5);
  vxProgressBar_GetRects(pb, nullptr, nullptr, &bar);
  // Wrapping starts with the 50 pixels hidden left of the bar. Five ticks bring in 10 of them, and
  // the rectangle is clipped to the visible part.
  EXPECT_EQ(bar.left, 0);
  EXPECT_EQ(bar.right, 10);
  vxWidget_SetEnabled(pb, false);
  EXPECT_FALSE(vxWidget_HasTimer(pb, kProgressBarTimerId));
  // Enabled again before the mode changes, so that the missing timer below is due to the
  // determinate mode and not to the disabled state.
  vxWidget_SetEnabled(pb, true);
  vxProgressBar_SetMode(pb, PRG_MODE_DETERMINATE);
  EXPECT_FALSE(vxWidget_HasTimer(pb, kProgressBarTimerId));
}

TEST_F(ProgressBars, BlocksTextsHookAndThemes) {
  VX_HOST* h = MakeHost(240, 120);
  VX_WIDGET* pb = vxProgressBar_Create(vxHost_Root(h), 1, PRG_HORIZONTAL);
  vxWidget_SetBounds(pb, 0, 0, 100, 22);
  // Square corners keep the sampled pixels clear of rounded, blended edges.
  vxProgressBar_SetCurvature(pb, 0);
  vxProgressBar_SetSegmented(pb, true);
  // Blocks of 10 with gaps of 3 start at 0, 13, 26 and 39. Position 45 fills 45 pixels, and the
  // fourth block would end at 49, so it is left out whole.
  vxProgressBar_SetBlockMetrics(pb, 10, 3);
  vxProgressBar_SetPos(pb, 45);
  VX_WIDGET* text = vxProgressBar_Create(vxHost_Root(h), 2, PRG_HORIZONTAL);
  vxWidget_SetBounds(text, 0, 40, 200, 22);
  vxProgressBar_SetTextMode(text, PRG_TEXT_PERCENT);
  vxProgressBar_SetPos(text, 40);
  VX_WIDGET* err = vxProgressBar_Create(vxHost_Root(h), 3, PRG_HORIZONTAL);
  vxWidget_SetBounds(err, 0, 80, 200, 22);
  vxProgressBar_SetState(err, PRG_STATE_ERROR);
  vxProgressBar_SetPos(err, 70);
  vxHost_Render(h, false);
  VXPROGRESSBAR_COLORS c{};
  vxProgressBar_GetColors(pb, &c);
  EXPECT_EQ(PixelAt(h, 5, 11) & 0xFFFFFF, c.BarColor & 0xFFFFFF);
  EXPECT_EQ(PixelAt(h, 11, 11) & 0xFFFFFF, c.TrackColor & 0xFFFFFF);  // a gap
  EXPECT_EQ(PixelAt(h, 30, 11) & 0xFFFFFF, c.BarColor & 0xFFFFFF);    // the third block
  EXPECT_EQ(PixelAt(h, 42, 11) & 0xFFFFFF, c.TrackColor & 0xFFFFFF);  // no fourth block
  // x 100 lies inside the filled part, 70% of 200 = 140, and y 90 inside the third bar, which
  // starts at 80.
  EXPECT_EQ(PixelAt(h, 100, 90) & 0xFFFFFF, c.BarColorError & 0xFFFFFF);
  Shot(h, "progressbar_dark");
  const VXTHEME_COLORS light = vxTheme_Light();
  vxTheme_SetCurrent(&light);
  vxHost_Render(h, false);
  // The bar was given no colours of its own, so it follows the theme and takes the new accent at
  // the next render.
  EXPECT_EQ(PixelAt(h, 5, 11) & 0xFFFFFF, light.Accent & 0xFFFFFF);
  Shot(h, "progressbar_light");
  // A hook that takes every event: nothing painted but the window behind.
  vxProgressBar_SetMessageCallback(err, SwallowAll);
  vxHost_Render(h, false);
  EXPECT_NE(PixelAt(h, 100, 90) & 0xFFFFFF, light.Error & 0xFFFFFF);
}

}  // namespace progressbar_test
}  // namespace ctltest
