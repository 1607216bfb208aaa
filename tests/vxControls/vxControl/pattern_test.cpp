// The shared helpers of the control modules: the finaliser stack, rescaling
// of stored pixel metrics, colour slots from theme roles.
#include <vector>

#include "control_fixture.h"
#include "vxControls/vxControl/vxControl.h"
#include "vxControls/vxInput/vxInput.h"

namespace ctltest {
namespace pattern_test {

std::vector<int> g_order;
void FinA() { g_order.push_back(1); }
void FinB() { g_order.push_back(2); }

TEST(ControlPattern, FinalisersRunLastFirstAndTheStackHasAFixedSize) {
  vxControl_RunFinalisers();
  g_order.clear();
  EXPECT_TRUE(vxControl_PushFinaliser(FinA));
  EXPECT_TRUE(vxControl_PushFinaliser(FinB));
  vxControl_RunFinalisers();
  EXPECT_EQ(g_order, (std::vector<int>{2, 1}));
  EXPECT_EQ(vxControl_FinaliserCount(), 0);
  for (int i = 0; i < kFinaliserSlots; ++i) ASSERT_TRUE(vxControl_PushFinaliser(vxControl_NoFinaliser));
  EXPECT_FALSE(vxControl_PushFinaliser(FinA));  // full: skipped
  vxControl_RunFinalisers();
  EXPECT_EQ(g_order.size(), 2u);
  bool flag = false;
  EXPECT_TRUE(vxControl_BeginInit(&flag));
  EXPECT_FALSE(vxControl_BeginInit(&flag));
}

// One rounding rule for every stored metric, the one vxHost_Scale uses, so a
// metric rescaled to a scale equals the metric made at that scale.
TEST(ControlPattern, RescalingRoundsAsScalingDoes) {
  struct Case {
    int32_t value;
    float from, to;
    int32_t expected;
  } cases[] = {
      {12, 1.0f, 1.5f, 18}, {9, 1.0f, 1.5f, 14}, {5, 1.0f, 1.5f, 8},      // 13.5, 7.5: ties to even
      {3, 2.0f, 1.0f, 2},   {1, 1.0f, 2.5f, 2},  {7, 0.0f, 2.0f, 7},      // 1.5, 2.5; bad scale
      {2147483647, 1.0f, 2.0f, 0},                                         // would not fit
  };
  for (const Case& c : cases) EXPECT_EQ(vxControl_Rescale(c.value, c.from, c.to), c.expected) << c.value << " " << c.to;
  VX_HOST host{};
  for (float scale : {1.25f, 1.5f, 1.75f, 2.5f}) {
    host.scale = scale;
    for (int32_t du = 1; du < 40; ++du) EXPECT_EQ(vxControl_Rescale(du, 1.0f, scale), vxHost_Scale(&host, du)) << du;
  }
  EXPECT_EQ(vxInput_VisualState(false, true, true), VX_VS_DISABLED);
  EXPECT_EQ(vxInput_VisualState(true, true, false), VX_VS_PRESSED);
  EXPECT_EQ(vxInput_VisualState(true, false, true), VX_VS_HOT);
}

TEST(ControlPattern, SlotsTakeTheirRoles) {
  const VXTHEME_COLORS t = vxTheme_Light();
  const uint8_t roles[3] = {VXROLE_Error, VXROLE_Window, VXROLE_Error};
  uint32_t slots[3] = {};
  vxControl_FillColors(&t, roles, 3, slots);
  EXPECT_EQ(slots[0], t.Error);
  EXPECT_EQ(slots[1], t.Window);
  EXPECT_EQ(slots[2], t.Error);
}

}  // namespace pattern_test
}  // namespace ctltest
