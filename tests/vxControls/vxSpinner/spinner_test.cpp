// Spinner: geometry and thickness rules, clamped properties, the phase
// advancing only while running, enabled and shown, and the drawn ring.
#include "vxControls/vxSpinner/vxSpinner.h"

#include "../vxControl/control_fixture.h"

namespace ctltest {
namespace spinner_test {

using Spinner = ControlTest;

// Checks the spinner's drawing square, its property limits, and the timer that moves its phase.
// The geometry test resizes one widget and reads the square and thickness back, while the phase
// test first sends timer events by hand for exact sums and then lets the real timer run.
TEST_F(Spinner, GeometryAndClampedProperties) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* s = vxSpinner_Create(vxHost_Root(h), 3, 9);
  // The square takes the shorter side and is centred: (40 - 20) / 2 = 10.
  vxWidget_SetBounds(s, 0, 0, 40, 20);
  VXRECT sq{};
  int32_t t = 0;
  vxSpinner_Geometry(s, &sq, &t);
  EXPECT_EQ(sq.left, 10);
  EXPECT_EQ(sq.right - sq.left, 20);
  EXPECT_EQ(t, 2);
  vxWidget_SetBounds(s, 0, 0, 24, 24);
  // A thickness of 10 is too much for a 24 px square and is cut to 8.
  vxSpinner_SetThickness(s, 10);
  vxSpinner_Geometry(s, &sq, &t);
  EXPECT_EQ(t, 8);
  // All three values lie below their minimum and are raised to it.
  vxSpinner_SetCount(s, 1);
  vxSpinner_SetFrameMs(s, 5);
  vxSpinner_SetPeriod(s, 20);
  EXPECT_EQ(vxSpinner_GetCount(s), 3);
  EXPECT_EQ(vxSpinner_GetFrameMs(s), 10);
  EXPECT_EQ(vxSpinner_GetPeriod(s), 50);
  EXPECT_TRUE(vxSpinner_GetTransparent(nullptr));
  EXPECT_FALSE(s->tabStop);
}

TEST_F(Spinner, PhaseAdvancesOnlyWhileRunningEnabledAndShown) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* s = vxSpinner_Create(vxHost_Root(h), 3, SPN_STYLE_RING);
  vxWidget_SetBounds(s, 10, 10, 64, 64);
  VX_EVENT tick{};
  tick.kind = VX_EV_TIMER;
  tick.timerId = kSpinnerTimerId;
  vxWidget_Send(s, &tick);
  // A tick sent by hand moves the phase even though the spinner is not running and has no timer.
  EXPECT_NEAR(vxSpinner_GetPhase(s), 0.016f, 1e-5f);
  // With the first tick this makes 63 steps, 1.008 in all, which wraps to 0.008. The tolerance is
  // wider because rounding errors add up.
  for (int i = 0; i < 62; ++i) vxWidget_Send(s, &tick);
  EXPECT_NEAR(vxSpinner_GetPhase(s), 0.008f, 1e-4f);  // 63 x 0.016 wraps
  EXPECT_FALSE(vxWidget_HasTimer(s, kSpinnerTimerId));
  vxSpinner_SetRunning(s, true);
  EXPECT_TRUE(vxWidget_HasTimer(s, kSpinnerTimerId));
  vxWidget_SetEnabled(s, false);
  EXPECT_FALSE(vxWidget_HasTimer(s, kSpinnerTimerId));
  vxWidget_SetEnabled(s, true);
  vxWidget_SetVisible(s, false);
  EXPECT_FALSE(vxWidget_HasTimer(s, kSpinnerTimerId));
  vxWidget_SetVisible(s, true);
  // Running was set once, before disabling and hiding. The phase moving again shows that the
  // setting survived both and the timer came back by itself.
  const float before = vxSpinner_GetPhase(s);
  EXPECT_TRUE(PumpUntil(h, [&] { return vxSpinner_GetPhase(s) != before; }, 1000));
  vxSpinner_SetRunning(s, false);
  VXSPINNER_COLORS c{};
  vxSpinner_GetColors(s, &c);
  vxHost_Render(h, true);
  Shot(h, "spinner");
  // The ring's track shows at the left edge of the square's middle row.
  EXPECT_EQ(PixelAt(h, 10 + 2, 10 + 32) & 0xFFFFFF, c.TrackColor & 0xFFFFFF);
}

}  // namespace spinner_test
}  // namespace ctltest
