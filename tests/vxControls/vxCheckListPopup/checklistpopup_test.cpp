// The check-list dropdown through real SDL events on an in-window popup:
// row counts and the select-all row, the filter bar, the MaxChecked limit,
// disabled items under select all, pick mode's keys, closing by a click
// outside and detaching without callbacks.
#include <string>
#include <vector>

#include "../vxControl/control_fixture.h"
#include "base/text.h"
#include "vxControls/vxCheckListPopup/vxCheckListPopup.h"
#include "vxControls/vxHost/vxVirtual.h"
#include "vxControls/vxListTree/vxListTree.h"

namespace ctltest {
namespace checklistpopup_test {

// The callbacks all write to this one log, so comparing the whole vector checks which ran, with
// what arguments and in what order. SetUp empties it, and tests clear it again midway to drop
// entries from an earlier step.
std::vector<std::string> g_log;
// Returns true each time, so nothing is vetoed here. An item of -1 stands for a select-all change,
// as in "check -1 off" after Ctrl+A.
bool OnItemCheck(uint64_t, int32_t item, bool on) {
  g_log.push_back("check " + std::to_string(item) + (on ? " on" : " off"));
  return true;
}
void OnChanged(uint64_t) { g_log.push_back("changed"); }
void OnActivate(uint64_t, int32_t item) { g_log.push_back("activate " + std::to_string(item)); }
void OnClosed(uint64_t, bool accepted) { g_log.push_back(accepted ? "closed ok" : "closed cancel"); }
// Gets the keys that the popup does not use itself: in PickModeKeys, Home and Space arrive here
// while Down and Return do not. The first number logged is the event's kind, the second its key
// code.
bool OnKey(uint64_t, VX_EVENT* e) {
  g_log.push_back("key " + std::to_string(e->kind) + " " + std::to_string(e->key));
  return true;
}
bool g_clickedThrough = false;
// Notes a press but returns false. The flag tells whether a click outside the popup also reached
// the widget under it.
bool BehindHandler(VX_WIDGET*, VX_EVENT* e) {
  if (e->kind == VX_EV_LBUTTONDOWN) g_clickedThrough = true;
  return false;
}

class CheckListPopups : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    g_log.clear();
    g_clickedThrough = false;
    // The skip returns from SetUp before any widget exists. The test body is then not run but
    // TearDown still is, so the detach there must cope with a popup that was never opened.
    if (!UseInWindowPopups()) GTEST_SKIP() << "needs a process of its own (in-window popups)";
    vxVirtual_InitModule();
    h = MakeHost(400, 420);
    behind = vxWidget_Create(vxHost_Root(h), 9, BehindHandler, nullptr);
    vxWidget_SetBounds(behind, 300, 300, 80, 80);
    anchor = vxWidget_Create(vxHost_Root(h), 5, [](VX_WIDGET*, VX_EVENT*) { return false; }, nullptr);
    // Both tab stops matter: PickModeKeys presses Tab in the popup and expects the focus to land
    // on the widget after the anchor.
    anchor->tabStop = 1;
    vxWidget_SetBounds(anchor, 20, 20, 150, 28);
    next = vxWidget_Create(vxHost_Root(h), 6, [](VX_WIDGET*, VX_EVENT*) { return false; }, nullptr);
    next->tabStop = 1;
    vxWidget_SetBounds(next, 200, 20, 50, 28);
    vxHost_SetFocus(h, anchor);
  }
  void TearDown() override {
    // Comes before the base tear-down because some tests, such as PickModeKeys, end with the popup
    // still open over the host.
    CheckListPopup_Detach(&p);
    ControlTest::TearDown();
  }
  // Resets the items and callbacks but leaves the other options alone. MaxChecked, for one,
  // survives a second Fill within the same test. OnActivate is not set here either; the test that
  // needs it sets it.
  void Fill(int32_t n, bool checkMode = true) {
    p.Items.clear();
    // Items start unchecked and enabled. With ten of them the names run from "Item 0" to "Item 9",
    // so the filter "1" matches a single item; an eleventh, "Item 10", would match as well.
    for (int32_t i = 0; i < n; ++i) p.Items.push_back({u"Item " + vx::U16(std::to_string(i)), false, true});
    p.ItemCount = n;
    p.CheckMode = checkMode;
    p.SelectAllText = u"(Select all)";
    p.OnItemCheck = OnItemCheck;
    p.OnCheckedChanged = OnChanged;
    p.OnClosed = OnClosed;
    p.OnKey = OnKey;
  }
  // Whole rows that fit in the list's height, not the number of rows it holds: ten items with
  // MaxRows 4 give 4. It is 0 when there is no list.
  int32_t Rows() { return p.List ? p.List->height / int32_t(vxListTree_GetRowHeightPx(p.List)) : 0; }
  // Takes a row, not an item. With the select-all row shown, item i sits in row i + 1.
  int32_t RowState(int32_t row) { return vxListTree_GetItemCheckState(p.List, row); }
  // Window point of a row's check box.
  float RowX() { return float(p.Host->x + p.BorderPx + 10); }
  // Middle of a row in window coordinates. With the host at y 48, the list at 1 inside it and rows
  // of 24, row 2 gives 48 + 1 + 48 + 12 = 109. Scrolling is not counted, so it suits rows in view
  // of an unscrolled list.
  float RowY(int32_t row) {
    return float(p.Host->y + p.List->y + int32_t(vxListTree_GetRowHeightPx(p.List)) * row +
                 int32_t(vxListTree_GetRowHeightPx(p.List)) / 2);
  }
  // Sends the text event alone, with no key press, so a typed space can be tested apart from the
  // Space key.
  void Type(const char* text) { Send(h, sdltest::TextEvent(h->windowId, text)); }
  CheckListPopup p;
  VX_HOST* h = nullptr;
  VX_WIDGET* anchor = nullptr;
  VX_WIDGET* next = nullptr;
  VX_WIDGET* behind = nullptr;
};

TEST_F(CheckListPopups, MaxRowsCapsTheListWithOrWithoutSelectAll) {
  Fill(10);
  p.MaxRows = 4;
  // Opening fails without an anchor, and again below while the popup is already open.
  EXPECT_FALSE(CheckListPopup_Open(&p, nullptr));
  ASSERT_TRUE(CheckListPopup_Open(&p, anchor));
  EXPECT_FALSE(CheckListPopup_Open(&p, anchor));
  EXPECT_EQ(Rows(), 4);
  EXPECT_EQ(vxListTree_GetCount(p.List), 10);
  CheckListPopup_Close(&p, false);
  p.ShowSelectAll = true;
  ASSERT_TRUE(CheckListPopup_Open(&p, anchor));
  EXPECT_EQ(Rows(), 4);
  // The select-all row adds to the count but not to the height: 11 rows, 4 of them in view.
  EXPECT_EQ(vxListTree_GetCount(p.List), 11);
  EXPECT_EQ(CheckListPopup_RowToItem(&p, 0), -1);
  EXPECT_EQ(CheckListPopup_RowToItem(&p, 1), 0);
  // Rows run from 0 to 10, with item 9 in row 10, so row 11 is past the end and gives -1 just as
  // the select-all row does.
  EXPECT_EQ(CheckListPopup_RowToItem(&p, 11), -1);
  EXPECT_GE(p.Host->width, anchor->width);
  p.ItemCount = 0;
  CheckListPopup_Close(&p, true);
  EXPECT_FALSE(CheckListPopup_Open(&p, anchor));
  // Two closes and nothing else: the refused opens called no callback.
  EXPECT_EQ(g_log, (std::vector<std::string>{"closed cancel", "closed ok"}));
}

TEST_F(CheckListPopups, FilterBarTypingBackspaceAndEscape) {
  Fill(10);
  p.ShowFilter = true;
  p.ShowSelectAll = true;
  // Set before opening to show that the popup filters by the text it is given from the start.
  p.FilterText = u"zzz";
  ASSERT_TRUE(CheckListPopup_Open(&p, anchor));
  EXPECT_EQ(p.VisibleCount, 0);
  EXPECT_EQ(vxListTree_GetCount(p.List), 0);  // no select-all row for an empty list
  // An empty list still keeps the height of one row.
  EXPECT_EQ(Rows(), 1);
  // Escape works in two stages. With filter text it clears the text and the popup stays open; with
  // none it closes the popup.
  Press(h, SDLK_ESCAPE);
  EXPECT_EQ(p.FilterText, u"");
  EXPECT_EQ(p.VisibleCount, 10);
  Type("1");
  EXPECT_EQ(p.FilterText, u"1");
  EXPECT_EQ(p.VisibleCount, 1);
  Type("x");
  Press(h, SDLK_BACKSPACE);
  EXPECT_EQ(p.FilterText, u"1");
  Type("\xF0\x9F\x98\x80");  // one emoji, two UTF-16 units
  // The "1" plus the two units of the emoji. Backspace must remove both units together, or half a
  // surrogate pair would stay in the text.
  EXPECT_EQ(p.FilterText.size(), 3u);
  Press(h, SDLK_BACKSPACE);
  EXPECT_EQ(p.FilterText, u"1");
  Type(" ");  // Space works through its key, never as filter text
  EXPECT_EQ(p.FilterText, u"1");
  Press(h, SDLK_ESCAPE);
  EXPECT_TRUE(CheckListPopup_IsOpen(&p));
  Press(h, SDLK_ESCAPE);
  EXPECT_FALSE(CheckListPopup_IsOpen(&p));
  EXPECT_EQ(g_log, (std::vector<std::string>{"closed cancel"}));
}

TEST_F(CheckListPopups, MaxCheckedLimitsClicksAndSelectAll) {
  Fill(3);
  p.Items[0].Checked = p.Items[1].Checked = true;
  p.MaxChecked = 2;
  ASSERT_TRUE(CheckListPopup_Open(&p, anchor));
  // Two items are checked already, so a third would pass the limit. The empty log below shows that
  // the refusal comes before OnItemCheck is asked.
  Click(h, RowX(), RowY(2));
  EXPECT_FALSE(p.Items[2].Checked);
  EXPECT_EQ(RowState(2), 0);
  Press(h, SDLK_A, SDL_KMOD_CTRL);  // would exceed the limit
  EXPECT_FALSE(p.Items[2].Checked);
  EXPECT_TRUE(g_log.empty());
  CheckListPopup_Close(&p, false);
  // With every enabled visible item checked, Ctrl+A unchecks them.
  Fill(2);
  p.Items[0].Checked = p.Items[1].Checked = true;
  ASSERT_TRUE(CheckListPopup_Open(&p, anchor));
  // Drops the "closed cancel" left by the close above.
  g_log.clear();
  Press(h, SDLK_A, SDL_KMOD_CTRL);
  EXPECT_FALSE(p.Items[0].Checked);
  EXPECT_FALSE(p.Items[1].Checked);
  // Select all asks once with -1 and reports one change, not one per item. The limit of 2 still
  // holds here and does not hinder unchecking.
  EXPECT_EQ(g_log, (std::vector<std::string>{"check -1 off", "changed"}));
}

TEST_F(CheckListPopups, DisabledCheckedItemSurvivesSelectAll) {
  Fill(3);
  p.ShowSelectAll = true;
  p.Items[1].Checked = true;
  p.Items[1].Enabled = false;
  ASSERT_TRUE(CheckListPopup_Open(&p, anchor));
  EXPECT_EQ(RowState(0), 0);  // no enabled item is checked
  // Checks items 0 and 2. The disabled item 1 keeps its check both now and when the next Ctrl+A
  // unchecks the others.
  Press(h, SDLK_A, SDL_KMOD_CTRL);
  EXPECT_TRUE(p.Items[0].Checked && p.Items[1].Checked && p.Items[2].Checked);
  EXPECT_EQ(RowState(0), 1);
  Press(h, SDLK_A, SDL_KMOD_CTRL);
  EXPECT_FALSE(p.Items[0].Checked);
  EXPECT_TRUE(p.Items[1].Checked);
  EXPECT_EQ(RowState(2), 1);  // the disabled item's row shows its own state
  // A click on the select-all row cascades to the enabled rows only.
  Click(h, RowX(), RowY(0));
  EXPECT_TRUE(p.Items[0].Checked && p.Items[2].Checked);
  Click(h, RowX(), RowY(0));
  EXPECT_FALSE(p.Items[0].Checked || p.Items[2].Checked);
  EXPECT_TRUE(p.Items[1].Checked);
  EXPECT_EQ(RowState(2), 1);
}

TEST_F(CheckListPopups, PickModeKeys) {
  Fill(3, false);
  p.OnActivate = OnActivate;
  ASSERT_TRUE(CheckListPopup_Open(&p, anchor));
  // The popup opens on row 0, so one Down makes row 1 current.
  Press(h, SDLK_DOWN);
  Press(h, SDLK_RETURN);
  // Return activates the row but leaves the popup open.
  EXPECT_TRUE(CheckListPopup_IsOpen(&p));
  Press(h, SDLK_HOME);
  Press(h, SDLK_SPACE);
  EXPECT_EQ(g_log, (std::vector<std::string>{"activate 1", "key 16 " + std::to_string(SDLK_HOME),
                                             "key 16 " + std::to_string(SDLK_SPACE)}));
  g_log.clear();
  Press(h, SDLK_TAB);
  // Home did not move the current row, since Tab still activates row 1. Activation comes first,
  // then the accepted close.
  EXPECT_EQ(g_log, (std::vector<std::string>{"activate 1", "closed ok"}));
  EXPECT_EQ(vxHost_Focus(h), next);
  // A press on a row picks it.
  g_log.clear();
  ASSERT_TRUE(CheckListPopup_Open(&p, anchor));
  // The extra 30 pixels put the press to the right of the check box spot.
  Click(h, RowX() + 30, RowY(2));
  EXPECT_EQ(g_log, (std::vector<std::string>{"activate 2"}));
}

TEST_F(CheckListPopups, ClickOutsideClosesAndDetachIsSilent) {
  Fill(3);
  ASSERT_TRUE(CheckListPopup_Open(&p, anchor));
  // The point lies inside the widget behind, which covers 300 to 380 both ways. By default the
  // click closes the popup and is swallowed.
  Click(h, 340, 340);
  EXPECT_FALSE(CheckListPopup_IsOpen(&p));
  EXPECT_EQ(g_log, (std::vector<std::string>{"closed cancel"}));
  EXPECT_FALSE(g_clickedThrough);
  p.ClickThrough = true;
  ASSERT_TRUE(CheckListPopup_Open(&p, anchor));
  Click(h, 340, 340);
  EXPECT_TRUE(g_clickedThrough);
  g_log.clear();
  // Opening succeeds, which also proves that the click let through had closed the popup.
  ASSERT_TRUE(CheckListPopup_Open(&p, anchor));
  CheckListPopup_Detach(&p);
  EXPECT_FALSE(CheckListPopup_IsOpen(&p));
  EXPECT_TRUE(g_log.empty());
}

}  // namespace checklistpopup_test
}  // namespace ctltest
