// Timer component: no ticks until an interval is set, negative intervals,
// pausing through the enabled flag, and staying hidden.
#include "vxControls/vxTimer/vxTimer.h"

#include "../vxControl/control_fixture.h"

namespace ctltest {
namespace timer_test {

using Timer = ControlTest;

int g_ticks = 0;
void OnTick(VX_WIDGET*) { ++g_ticks; }

TEST_F(Timer, TicksOnlyWhileEnabledWithAnInterval) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* t = vxTimer_Create(vxHost_Root(h), 4);
  vxTimer_SetTickCallback(t, OnTick);
  g_ticks = 0;
  EXPECT_FALSE(t->visible);
  PumpFor(h, 60);
  EXPECT_EQ(g_ticks, 0);
  vxTimer_SetInterval(t, 10);
  EXPECT_TRUE(PumpUntil(h, [] { return g_ticks >= 3; }, 2000));
  vxWidget_SetEnabled(t, false);
  EXPECT_FALSE(vxWidget_HasTimer(t, kTimerComponentId));
  EXPECT_EQ(vxTimer_GetInterval(t), 10);
  vxWidget_SetEnabled(t, true);
  EXPECT_TRUE(vxWidget_HasTimer(t, kTimerComponentId));
  vxTimer_SetInterval(t, -5);
  EXPECT_EQ(vxTimer_GetInterval(t), 0);
  EXPECT_FALSE(vxWidget_HasTimer(t, kTimerComponentId));
  vxWidget_SetVisible(t, true);
  EXPECT_FALSE(t->visible);
  EXPECT_EQ(vxTimer_GetInterval(nullptr), 0);
}

}  // namespace timer_test
}  // namespace ctltest
