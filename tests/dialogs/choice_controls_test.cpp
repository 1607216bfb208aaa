// The dialogs' switch, drop-down list and number field: what the user's
// clicks and keys do, what they report, and that the program's own writes
// never report.
#include "dialogs/choice_controls.h"

#include <SDL3/SDL.h>

#include "dialog_fixture.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"

namespace dlgtest {
namespace {

// A global, because the change callback is a plain function that gets only the widget. SetUp sets
// it back to zero, as the tests of one process share it.
int g_reports = 0;
void Report(VX_WIDGET*) { ++g_reports; }

class ChoiceControls : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    g_reports = 0;
    client = vxForm_Widget(owner);
  }
  VX_WIDGET* client = nullptr;
};

TEST_F(ChoiceControls, SwitchFlipsOnClickSpaceAndEnter) {
  VX_WIDGET* t = DlgToggle_Create(client, 12);
  DlgToggle_SetChangeCallback(t, Report);
  int32_t w = 0, h = 0;
  DlgToggle_GetIdealSize(t, &w, &h);
  EXPECT_EQ(w, 42);
  EXPECT_EQ(h, 24);
  vxWidget_SetBounds(t, 10, 10, w, h);
  // The program's own write turns the switch on without a report, so the click below turns it off
  // and is the first one counted.
  DlgToggle_SetChecked(t, true);
  EXPECT_TRUE(DlgToggle_GetChecked(t));
  EXPECT_EQ(g_reports, 0);
  Click(t);
  EXPECT_FALSE(DlgToggle_GetChecked(t));
  // The click must also take the focus, because the Space and Return that follow go to the host
  // and reach the switch only through it.
  EXPECT_EQ(vxHost_Focus(owner->Host), t);
  Key(owner->Host, SDLK_SPACE);
  EXPECT_TRUE(DlgToggle_GetChecked(t));
  Key(owner->Host, SDLK_RETURN);
  EXPECT_FALSE(DlgToggle_GetChecked(t));
  EXPECT_EQ(g_reports, 3);
  // Other nodes are not switches.
  EXPECT_FALSE(DlgToggle_GetChecked(client));
  // Has no check of its own: the call just has to return without harm on a widget of another kind.
  DlgToggle_SetChecked(client, true);
}

TEST_F(ChoiceControls, DropDownChoosesWithArrowKeysAndReportsOnlyUserChoices) {
  VX_WIDGET* c = DlgCombo_Create(client, 1);
  vxWidget_SetBounds(c, 10, 10, 200, 28);
  for (const char16_t* item : {u"Bookmark", u"Breakpoint", u"Both"}) DlgCombo_AddItem(c, item, 0, nullptr);
  DlgCombo_SetChangeCallback(c, Report);
  // Set after the callback is in place, so a report from this write would put every count in the
  // table one too high.
  DlgCombo_SetCurSel(c, 0);
  Focus(c);
  struct Case {
    SDL_Keycode key;
    int32_t sel;
    int reports;
  } cases[] = {
      {SDLK_DOWN, 1, 1}, {SDLK_DOWN, 2, 2}, {SDLK_DOWN, 2, 2},  // the last item stays
      {SDLK_HOME, 0, 3}, {SDLK_UP, 0, 3},   {SDLK_END, 2, 4},
  };
  // The counts are running totals. Down on the last item and Up on the first keep both the
  // selection and the total, so a key that changes nothing reports nothing.
  for (const Case& k : cases) {
    Key(owner->Host, k.key);
    EXPECT_EQ(DlgCombo_GetCurSel(c), k.sel) << k.key;
    EXPECT_EQ(g_reports, k.reports) << k.key;
  }
  DlgCombo_Clear(c);
  EXPECT_EQ(DlgCombo_GetCurSel(c), -1);
  EXPECT_EQ(DlgCombo_GetCount(c), 0);
  EXPECT_FALSE(DlgCombo_OpenList(c));  // nothing to show
  EXPECT_EQ(DlgCombo_AddItem(client, u"x", 0, nullptr), -1);  // not a drop-down list
}

class ChoiceControlsPopup : public ChoiceControls {
 protected:
  void SetUp() override {
    // The offscreen driver makes no popup windows: menus are in-window hosts.
    SDL_SetEnvironmentVariable(SDL_GetEnvironment(), "VX_VIRTUAL", "1", true);
    // The variable has to be set before this question is asked. If the process still uses real
    // popup windows, the skip leaves SetUp at once and the test body doesn't run.
    if (!vxHost_IsVirtual()) GTEST_SKIP() << "needs a process of its own (in-window popups)";
    ChoiceControls::SetUp();
  }
};

TEST_F(ChoiceControlsPopup, TheListOpensOnAClickAndAChoiceIsReported) {
  VX_WIDGET* c = DlgCombo_Create(client, 1);
  vxWidget_SetBounds(c, 10, 10, 200, 28);
  for (const char16_t* item : {u"Left", u"Right"}) DlgCombo_AddItem(c, item, 0, nullptr);
  DlgCombo_SetCurSel(c, 0);
  DlgCombo_SetChangeCallback(c, Report);
  Click(c);
  VX_MENU* menu = vxPopupMenu_OpenRoot();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(vxPopupMenu_GetCount(menu), 2);
  // The open list has a host of its own, so its keys go to menu->popup and not to the owner's
  // host.
  Key(menu->popup, SDLK_DOWN);
  Key(menu->popup, SDLK_DOWN);
  Key(menu->popup, SDLK_RETURN);
  EXPECT_EQ(vxPopupMenu_OpenRoot(), nullptr);
  EXPECT_EQ(DlgCombo_GetCurSel(c), 1);
  EXPECT_EQ(g_reports, 1);
  // Escape closes the list without a choice.
  Key(owner->Host, SDLK_F4);
  // F4 went to the owner's host and reached the drop-down list, which opens from the keyboard as
  // well as by a click.
  menu = vxPopupMenu_OpenRoot();
  ASSERT_NE(menu, nullptr);
  Key(menu->popup, SDLK_ESCAPE);
  EXPECT_EQ(vxPopupMenu_OpenRoot(), nullptr);
  EXPECT_EQ(DlgCombo_GetCurSel(c), 1);
  EXPECT_EQ(g_reports, 1);
}

TEST_F(ChoiceControls, NumberFieldButtonsStepWithinTheRange) {
  VX_WIDGET* n = DlgNumber_Create(client, 1);
  vxWidget_SetBounds(n, 10, 10, 120, 28);
  DlgNumber_SetRange(n, 16, 1);  // the bounds are ordered
  DlgNumber_SetValue(n, 15);
  VX_WIDGET* up = nullptr;
  VX_WIDGET* down = nullptr;
  // The field keeps its buttons as child widgets, found here by their ids: 2 steps up and 3 steps
  // down.
  for (VX_WIDGET* w = n->firstChild; w; w = w->next) {
    if (w->id == 2) up = w;
    if (w->id == 3) down = w;
  }
  ASSERT_NE(up, nullptr);
  ASSERT_NE(down, nullptr);
  EXPECT_EQ(up->x + up->width, 120);
  // The first click goes from 15 to 16, and the second is held at the upper bound.
  Click(up);
  Click(up);
  EXPECT_EQ(DlgNumber_GetValue(n), 16);
  DlgNumber_SetIncrement(n, 5);
  // Steps by the new increment: 16 - 5 = 11.
  Click(down);
  EXPECT_EQ(DlgNumber_GetValue(n), 11);
  // A value written by the program is held to the range too, so -3 becomes the lower bound 1.
  DlgNumber_SetValue(n, -3);
  EXPECT_EQ(DlgNumber_GetValue(n), 1);
}

}  // namespace
}  // namespace dlgtest
