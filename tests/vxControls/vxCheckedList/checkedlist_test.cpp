// CheckedList through real SDL events: insertion at clamped indexes, the
// value separator, the ItemCheck veto and rewrite, CheckedChanged, the
// checked text both ways, focus handed to the list, Space and the arrows,
// and screenshots.
#include <string>
#include <vector>

#include "../vxControl/control_fixture.h"
#include "vxControls/vxCheckedList/vxCheckedList.h"
#include "vxControls/vxListTree/vxListTree.h"

namespace ctltest {
namespace checkedlist_test {

// Shared by the three callbacks, so the order between a question, a change and a selection move
// can be compared. A test sees entries only from the callbacks it has set.
std::vector<std::string> g_log;
int g_answer = 0;  // 0 allow, 1 refuse, 2 allow but leave unchecked
// Logs the state asked for before changing it. The reference lets the callback rewrite the new
// state: with answer 2 it returns true yet leaves the box unchecked, which differs from refusing
// with false.
bool OnItemCheck(VX_WIDGET*, int32_t index, bool& checked) {
  g_log.push_back("check " + std::to_string(index) + (checked ? " on" : " off"));
  if (g_answer == 2) checked = false;
  return g_answer != 1;
}
void OnChanged(VX_WIDGET*) { g_log.push_back("changed"); }
void OnSel(VX_WIDGET*, int32_t index) { g_log.push_back("sel " + std::to_string(index)); }

// Holds an empty CheckedList and the list widget inside it. Changes go through the control, while
// rows, checks and the selection are read from the inner list.
class CheckedLists : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    g_log.clear();
    g_answer = 0;
    h = MakeHost(260, 200);
    cl = vxCheckedList_Create(vxHost_Root(h), 4);
    vxWidget_SetBounds(cl, 10, 10, 200, 160);
    list = vxCheckedList_GetList(cl);
  }
  int32_t Check(int32_t row) { return vxListTree_GetItemCheckState(list, row); }
  // Middle of a row, where 10 is the control's top in the window. With rows of 20 pixels, row 1
  // gives 10 + 20 + 10 = 40. Counts on a list that is not scrolled.
  float RowY(int32_t row) {
    const float px = float(vxListTree_GetRowHeightPx(list));
    return 10 + px * float(row) + px / 2;
  }
  VX_HOST* h = nullptr;
  VX_WIDGET* cl = nullptr;
  VX_WIDGET* list = nullptr;
};

TEST_F(CheckedLists, InsertClampsAndTheCheckedTextRoundTrips) {
  EXPECT_EQ(vxCheckedList_AddItem(cl, u"Red", u"r", 1, nullptr), 0);
  EXPECT_EQ(vxCheckedList_AddItem(cl, u"Green", u"", 2, nullptr), 1);
  // An index below 0 becomes 0, so the order is now Blue, Red, Green. The 99 below becomes 3, the
  // end of the list.
  EXPECT_EQ(vxCheckedList_InsertItem(cl, -5, u"Blue", u"b", 3, nullptr), 0);
  EXPECT_EQ(vxCheckedList_InsertItem(cl, 99, u"Pink", u"p", 4, nullptr), 3);
  EXPECT_EQ(vxListTree_GetItemText(list, 0), u"Blue");
  EXPECT_EQ(vxListTree_GetItemText(list, 3), u"Pink");
  auto* s = static_cast<CheckedListState*>(cl->state);
  EXPECT_EQ(s->Items[1].ItemData, 1);  // items moved with their rows
  EXPECT_EQ(vxCheckedList_GetValueSeparator(cl), u";");
  // An empty separator does not take effect; the getter still gives ";".
  vxCheckedList_SetValueSeparator(cl, u"");
  EXPECT_EQ(vxCheckedList_GetValueSeparator(cl), u";");
  // Entries are trimmed and matched by value or by text: "r" is the value of Red, while Green has
  // no value and is found by its text. Unknown and empty entries are ignored.
  vxCheckedList_SetCheckedText(cl, u" r ; Green;nothing;;");
  EXPECT_EQ(Check(0), 0);
  EXPECT_EQ(Check(1), 1);
  EXPECT_EQ(Check(2), 1);
  // An item gives its value if it has one, otherwise its text.
  EXPECT_EQ(vxCheckedList_GetCheckedText(cl), u"r;Green");
  vxCheckedList_SetValueSeparator(cl, u", ");
  // A new separator changes how the text is joined, not which rows are checked.
  EXPECT_EQ(vxCheckedList_GetCheckedText(cl), u"r, Green");
  EXPECT_TRUE(g_log.empty());
  vxCheckedList_Clear(cl);
  EXPECT_EQ(vxListTree_GetCount(list), 0);
  EXPECT_EQ(vxCheckedList_GetCheckedText(cl), u"");
  // Without a control the getter gives the default separator, and adding returns -1 instead of an
  // index.
  EXPECT_EQ(vxCheckedList_GetValueSeparator(nullptr), u";");
  EXPECT_EQ(vxCheckedList_AddItem(nullptr, u"x", u"", 0, nullptr), -1);
}

TEST_F(CheckedLists, ItemCheckMayRefuseOrRewriteAClick) {
  for (const char16_t* t : {u"Red", u"Green", u"Blue"}) vxCheckedList_AddItem(cl, t, u"", 0, nullptr);
  vxCheckedList_SetItemCheckCallback(cl, OnItemCheck);
  vxCheckedList_SetCheckedChangedCallback(cl, OnChanged);
  Click(h, 18, RowY(1));  // on the check box
  EXPECT_EQ(Check(1), 1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"check 1 on", "changed"}));
  g_log.clear();
  g_answer = 1;
  // The row is checked, so this click asks for "off". The refusal keeps the check and reports no
  // change.
  Click(h, 18, RowY(1));
  EXPECT_EQ(Check(1), 1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"check 1 off"}));
  g_log.clear();
  g_answer = 2;
  Click(h, 18, RowY(2));
  EXPECT_EQ(Check(2), 0);
  // The callback allowed the click but set the state back to unchecked. Nothing changed in the
  // end, so "changed" does not follow.
  EXPECT_EQ(g_log, (std::vector<std::string>{"check 2 on"}));
}

TEST_F(CheckedLists, FocusGoesToTheListSoKeysWorkAtOnce) {
  for (const char16_t* t : {u"Red", u"Green", u"Blue"}) vxCheckedList_AddItem(cl, t, u"", 0, nullptr);
  vxCheckedList_SetSelChangeCallback(cl, OnSel);
  vxCheckedList_SetCheckedChangedCallback(cl, OnChanged);
  vxHost_SetFocus(h, cl);
  // Focus set on the outer control ends up in the inner list, or else the arrows and Space below
  // would not reach it.
  EXPECT_TRUE(vxWidget_Contains(list, vxHost_Focus(h)));
  Press(h, SDLK_DOWN);
  Press(h, SDLK_DOWN);
  Press(h, SDLK_SPACE);
  const int64_t cur = vxListTree_GetCurSel(list);
  // Without a selection the index would be negative and no row to look up.
  ASSERT_GE(cur, 0);
  EXPECT_EQ(Check(int32_t(cur)), 1);
  EXPECT_EQ(g_log.back(), "changed");
  // Tests that the first entry begins with "sel ": the arrows moved the selection before Space
  // changed a check.
  EXPECT_EQ(g_log.front().rfind("sel ", 0), 0u);
}

TEST_F(CheckedLists, ScreenshotsInBothThemes) {
  for (const char16_t* t : {u"Red", u"Green", u"Blue", u"Cyan"}) vxCheckedList_AddItem(cl, t, u"", 0, nullptr);
  vxCheckedList_SetCheckedText(cl, u"Green;Cyan");
  vxHost_Render(h, false);
  Shot(h, "checkedlist_dark");
  const uint32_t darkBackground = sdltest::PixelAt(h, 100, 150);  // below the last row
  const VXTHEME_COLORS light = vxTheme_Light();
  vxTheme_SetCurrent(&light);
  vxHost_Render(h, false);
  Shot(h, "checkedlist_light");
  EXPECT_NE(sdltest::PixelAt(h, 100, 150), darkBackground);
  // The theme changes the look, never the checks.
  EXPECT_NE(Check(1), Check(0));
  EXPECT_EQ(Check(1), Check(3));
}

// Home, End and the arrows move; Space typed at full speed checks the row
// once, its typed space doing nothing more.
TEST_F(CheckedLists, SpaceAndArrowsCheckRows) {
  for (const char16_t* t : {u"Red", u"Green", u"Blue", u"Cyan"}) vxCheckedList_AddItem(cl, t, u"", 0, nullptr);
  vxCheckedList_SetCheckedChangedCallback(cl, OnChanged);
  vxHost_SetFocus(h, cl);
  // The checks add up from step to step. Red, Green and Cyan get checked in turn, the second Home
  // unchecks Red, and Up on the first row stays there, so Space checks Red again.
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
  // Five presses of Space give five changes. A typed space that toggled the row again would add
  // more, and the moves themselves add none.
  EXPECT_EQ(g_log, std::vector<std::string>(5, "changed"));
}

}  // namespace checkedlist_test
}  // namespace ctltest
