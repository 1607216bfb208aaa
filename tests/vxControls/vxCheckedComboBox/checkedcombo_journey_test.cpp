// A CheckedList and a CheckedComboBox worked from the keyboard alone: the
// arrows, Home and End move, Space checks (its typed space doing nothing
// more), and the combo's list opens, closes and keeps its checks.
#include <string>
#include <vector>

#include "../vxControl/control_fixture.h"
#include "vxControls/vxCheckedComboBox/vxCheckedComboBox.h"
#include "vxControls/vxCheckedList/vxCheckedList.h"
#include "vxControls/vxHost/vxVirtual.h"
#include "vxControls/vxListTree/vxListTree.h"

namespace ctltest {
namespace checkedcombo_journey_test {

std::vector<std::string> g_log;
void OnChanged(VX_WIDGET*) { g_log.push_back("changed"); }
void OnDrop(VX_WIDGET*, bool open) { g_log.push_back(open ? "open" : "close"); }

class CheckedJourney : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    g_log.clear();
    popups = UseInWindowPopups();
    vxVirtual_InitModule();
    h = MakeHost(400, 400);
    cc = vxCheckedCombo_Create(vxHost_Root(h), 3);
    vxWidget_SetBounds(cc, 20, 20, 180, 28);
    cl = vxCheckedList_Create(vxHost_Root(h), 4);
    vxWidget_SetBounds(cl, 220, 20, 160, 160);
    for (const char16_t* t : {u"Red", u"Green", u"Blue", u"Cyan"}) {
      vxCheckedCombo_AddItem(cc, t, u"", 0, nullptr);
      vxCheckedList_AddItem(cl, t, u"", 0, nullptr);
    }
    vxCheckedCombo_SetCheckedChangedCallback(cc, OnChanged);
    vxCheckedCombo_SetDropDownCallback(cc, OnDrop);
    vxCheckedList_SetCheckedChangedCallback(cl, OnChanged);
  }
  bool popups = false;
  VX_HOST* h = nullptr;
  VX_WIDGET* cc = nullptr;
  VX_WIDGET* cl = nullptr;
};

using Log = std::vector<std::string>;

TEST_F(CheckedJourney, CheckedListBySpaceAndArrows) {
  vxHost_SetFocus(h, cl);
  VX_WIDGET* list = vxCheckedList_GetList(cl);
  struct Step {
    SDL_Keycode key;
    int64_t current;
    const char16_t* checked;  // after Space on that row
  } steps[] = {{SDLK_HOME, 0, u"Red"},        {SDLK_DOWN, 1, u"Red;Green"}, {SDLK_END, 3, u"Red;Green;Cyan"},
               {SDLK_HOME, 0, u"Green;Cyan"}, {SDLK_UP, 0, u"Red;Green;Cyan"}};
  for (const Step& st : steps) {
    Press(h, st.key);
    EXPECT_EQ(vxListTree_GetCurSel(list), st.current) << SDL_GetKeyName(st.key);
    TypeFast(h, " ");
    EXPECT_EQ(vxCheckedList_GetCheckedText(cl), st.checked) << SDL_GetKeyName(st.key);
  }
  EXPECT_EQ(g_log, Log(5, "changed"));
}

TEST_F(CheckedJourney, CheckedComboBySpaceAndArrows) {
  if (!popups) GTEST_SKIP() << "needs in-window popups";
  vxHost_SetFocus(h, cc);
  // Space opens the list; its typed space checks nothing.
  TypeFast(h, " ");
  ASSERT_TRUE(vxCheckedCombo_IsDropDownOpen(cc));
  EXPECT_EQ(vxCheckedCombo_GetCheckedText(cc), u"");
  // Space on the first row, then two rows down.
  TypeFast(h, " ");
  Press(h, SDLK_DOWN);
  Press(h, SDLK_DOWN);
  TypeFast(h, " ");
  EXPECT_EQ(vxCheckedCombo_GetCheckedText(cc), u"Red;Blue");
  Press(h, SDLK_RETURN);
  EXPECT_FALSE(vxCheckedCombo_IsDropDownOpen(cc));
  // Alt+Down opens it again on the first row; Space there unchecks Red;
  // Escape closes, and without an OK button the change stays.
  SDL_SetModState(SDL_KMOD_LALT);
  Press(h, SDLK_DOWN, SDL_KMOD_LALT);
  SDL_SetModState(SDL_KMOD_NONE);
  ASSERT_TRUE(vxCheckedCombo_IsDropDownOpen(cc));
  TypeFast(h, " ");
  Press(h, SDLK_ESCAPE);
  EXPECT_FALSE(vxCheckedCombo_IsDropDownOpen(cc));
  EXPECT_EQ(vxCheckedCombo_GetCheckedText(cc), u"Blue");
  EXPECT_EQ(g_log, (Log{"open", "changed", "changed", "close", "open", "changed", "close"}));
  // Closed, Down does nothing and Delete unchecks everything.
  g_log.clear();
  Press(h, SDLK_DOWN);
  EXPECT_FALSE(vxCheckedCombo_IsDropDownOpen(cc));
  Press(h, SDLK_DELETE);
  EXPECT_EQ(vxCheckedCombo_GetCheckedText(cc), u"");
  EXPECT_EQ(g_log, (Log{"changed"}));
}

}  // namespace checkedcombo_journey_test
}  // namespace ctltest
