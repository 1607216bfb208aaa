// Every control reaches its state through one checked accessor: an operation
// given a node of another kind does nothing, and the node's own state is
// untouched.
#include <string>

#include "control_fixture.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxScrollBar/vxScrollBar.h"
#include "vxControls/vxScrollPanel/vxScrollPanel.h"
#include "vxControls/vxSplitter/vxSplitter.h"
#include "vxControls/vxStatusBar/vxStatusBar.h"
#include "vxControls/vxTabBar/vxTabBar.h"
#include "vxControls/vxTabContainer/vxTabContainer.h"
#include "vxControls/vxTimer/vxTimer.h"

namespace ctltest {
namespace checked_state_test {

class CheckedState : public ControlTest {};

bool IgnoreAll(VX_WIDGET*, VX_EVENT*) { return false; }
bool InFront(VX_WIDGET*, VX_EVENT*) { return false; }

TEST_F(CheckedState, AnOperationOnAnotherKindOfNodeDoesNothing) {
  VX_HOST* host = MakeHost();
  ASSERT_NE(host, nullptr);
  struct Kind {
    const char* name;
    VX_WIDGET* (*create)(VX_WIDGET*, int32_t);
  } kinds[] = {
      {"label", vxLabel_Create},         {"tab bar", vxTabBar_Create},         {"status bar", vxStatusBar_Create},
      {"timer", vxTimer_Create},         {"scroll panel", vxScrollPanel_Create}, {"list", vxListTree_Create},
      {"tab control", vxTabControl_Create}, {"scroll bar", vxVScrollBar_Create}, {"button", vxButton_Create},
  };
  // A plain node whose state is a record of its creator's: no control may write it.
  std::string foreign(256, 'z');
  VX_WIDGET* plain = vxWidget_Create(host->root, 99, IgnoreAll, foreign.data());
  for (const Kind& k : kinds) {
    VX_WIDGET* node = k.create(host->root, 1);
    ASSERT_NE(node, nullptr) << k.name;
    const std::string name = k.name;
    for (VX_WIDGET* n : {node, plain}) {
      if (name != "label" || n == plain) {
        vxLabel_SetText(n, u"x");
        EXPECT_EQ(vxLabel_GetText(n), u"") << k.name;
      }
      if (name != "tab bar" || n == plain) {
        EXPECT_EQ(vxTabBar_AddTab(n, u"t", 0), -1) << k.name;
      }
      if (name != "status bar" || n == plain) {
        EXPECT_EQ(vxStatusBar_AddPanel(n, u"p", 0), -1) << k.name;
      }
      if (name != "timer" || n == plain) {
        vxTimer_SetInterval(n, 77);
        EXPECT_EQ(vxTimer_GetInterval(n), 0) << k.name;
      }
      if (name != "scroll bar" || n == plain) {
        EXPECT_EQ(vxScrollBar_State(n), nullptr) << k.name;
      }
    }
  }
  EXPECT_EQ(foreign, std::string(256, 'z'));
}

TEST_F(CheckedState, AHandlerPutInFrontKeepsTheNodesKind) {
  VX_HOST* host = MakeHost();
  ASSERT_NE(host, nullptr);
  VX_WIDGET* timer = vxTimer_Create(host->root, 1);
  const VX_HANDLER own = timer->handler;
  EXPECT_EQ(vxWidget_PutHandlerInFront(timer, InFront), own);
  EXPECT_EQ(timer->handler, InFront);
  EXPECT_EQ(vxWidget_KindHandler(timer), own);
  vxTimer_SetInterval(timer, 40);
  EXPECT_EQ(vxTimer_GetInterval(timer), 40);
  // A second front handler still answers the kind the node was made with.
  vxWidget_PutHandlerInFront(timer, IgnoreAll);
  EXPECT_EQ(vxWidget_KindHandler(timer), own);
  timer->handler = own;  // so the timer frees its state when destroyed
  vxWidget_Destroy(timer);
}

}  // namespace checked_state_test
}  // namespace ctltest
