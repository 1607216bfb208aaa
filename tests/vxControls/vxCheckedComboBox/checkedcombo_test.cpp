// CheckedComboBox: the summary texts as a table, and through real SDL events
// the dropdown with and without the OK/Cancel bar, typing into the filter,
// Delete (which asks ItemCheck and reports only a change), a click while the
// list is open, the keyboard alone, and screenshots in both themes.
#include <string>
#include <vector>

#include "../vxControl/control_fixture.h"
#include "base/text.h"
#include "vxControls/vxCheckedComboBox/vxCheckedComboBox.h"
#include "vxControls/vxHost/vxVirtual.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxPaint/vxPaint.h"

namespace ctltest {
namespace checkedcombo_test {

// Collects what the combo's callbacks report, in order, so one comparison covers both the calls
// and their sequence. SetUp empties it for each test.
std::vector<std::string> g_log;
// The answer OnItemCheck gives. SetUp puts it back to true so that a refusal in one test cannot
// reach the next.
bool g_allow = true;
void OnChanged(VX_WIDGET*) { g_log.push_back("changed"); }
void OnDrop(VX_WIDGET*, bool open) { g_log.push_back(open ? "open" : "close"); }
// Logs before answering, so a refused change shows up too, as a "check" entry with no "changed"
// after it. The index is -1 when Delete unchecks everything.
bool OnItemCheck(VX_WIDGET*, int32_t index, bool on) {
  g_log.push_back("check " + std::to_string(index) + (on ? " on" : " off"));
  return g_allow;
}

// Holds one combo with the items Red, Green and Blue. Whether in-window popups are available is
// kept in a flag instead of skipping in SetUp, because the summary, placeholder and Delete tests
// run without a dropdown.
class CheckedCombos : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    g_log.clear();
    g_allow = true;
    popups = UseInWindowPopups();
    vxVirtual_InitModule();
    h = MakeHost(400, 400);
    cc = vxCheckedCombo_Create(vxHost_Root(h), 3);
    vxWidget_SetBounds(cc, 20, 20, 180, 28);
    for (const char16_t* t : {u"Red", u"Green", u"Blue"}) vxCheckedCombo_AddItem(cc, t, u"", 0, nullptr);
    vxCheckedCombo_SetCheckedChangedCallback(cc, OnChanged);
    vxCheckedCombo_SetDropDownCallback(cc, OnDrop);
    vxCheckedCombo_SetItemCheckCallback(cc, OnItemCheck);
  }
  // Reads the combo's internal state, so the cast holds only for a widget made by
  // vxCheckedCombo_Create.
  CheckedComboState* St() { return static_cast<CheckedComboState*>(cc->state); }
  // The popup is part of the combo's state, but its Host and List are to be used only while the
  // dropdown is open.
  CheckListPopup& Pop() { return St()->Popup; }
  // Middle of a list row in window coordinates: the popup's top, the list's offset in it, the rows
  // above and half a row. Needs an open dropdown and a list that is not scrolled.
  float RowY(int32_t row) {
    const int32_t px = int32_t(vxListTree_GetRowHeightPx(Pop().List));
    return float(Pop().Host->y + Pop().List->y + px * row + px / 2);
  }
  float CheckX() { return float(Pop().Host->x + Pop().BorderPx + 10); }
  bool popups = false;
  VX_HOST* h = nullptr;
  VX_WIDGET* cc = nullptr;
};

TEST_F(CheckedCombos, SummaryTexts) {
  TTF_Font* font = h->defaultFont;
  // The limits for the fitted summary are measured with the host's own font, so the cases test the
  // exact pixel where the text changes whatever the font's widths are.
  const int32_t redBlue = vxFont_UTextWidth(font, u"Red, Blue");
  const int32_t redMore = vxFont_UTextWidth(font, u"Red +1");
  struct Case {
    uint32_t mode;
    // The first letters of the items to check, so "RB" means Red and Blue.
    const char* checked;
    const char16_t* placeholder;
    const char16_t* all;
    const char16_t* count;
    int32_t width;
    const char16_t* text;
    bool isPlaceholder;
    // How many items the text names and how many it folds into the "+n" part. Both are 0 for the
    // placeholder, all and count texts.
    int32_t shown, more;
  };
  // The all text wins in each mode, even at width 1, and Join ignores the width. Fit names both
  // items at exactly their width, drops to "Red +1" one pixel below it and to "+2" when that is
  // too wide as well, while width 0 sets no limit. A count format has just its first {n} replaced,
  // so "{n} {n}" gives "2 {n}".
  const Case cases[] = {
      {CCB_SUMMARY_JOIN, "", u"Pick colours", u"", u"{n} selected", 100, u"Pick colours", true, 0, 0},
      {CCB_SUMMARY_JOIN, "RGB", u"", u"All colours", u"{n} selected", 100, u"All colours", false, 0, 0},
      {CCB_SUMMARY_COUNT, "RGB", u"", u"All colours", u"{n} selected", 100, u"All colours", false, 0, 0},
      {CCB_SUMMARY_FIT, "RGB", u"", u"All colours", u"{n} selected", 1, u"All colours", false, 0, 0},
      {CCB_SUMMARY_COUNT, "RG", u"", u"", u"{n} of {total}", 100, u"2 of 3", false, 0, 0},
      {CCB_SUMMARY_COUNT, "RG", u"", u"", u"{n} {n}", 100, u"2 {n}", false, 0, 0},
      {CCB_SUMMARY_JOIN, "RB", u"", u"", u"", 10, u"Red, Blue", false, 2, 0},
      {CCB_SUMMARY_FIT, "RB", u"", u"", u"", redBlue, u"Red, Blue", false, 2, 0},
      {CCB_SUMMARY_FIT, "RB", u"", u"", u"", redBlue - 1, u"Red +1", false, 1, 1},
      {CCB_SUMMARY_FIT, "RB", u"", u"", u"", redMore - 1, u"+2", false, 0, 2},
      {CCB_SUMMARY_FIT, "RB", u"", u"", u"", 0, u"Red, Blue", false, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(vx::U8(c.text));
    // Writes the flag of every item, set or cleared, so no check carries over from the case
    // before. For "RB", Green's G is not found and it ends unchecked.
    for (CheckedComboItem& it : St()->Items) it.Checked = std::string(c.checked).find(char(it.Text[0])) != std::string::npos;
    vxCheckedCombo_SetSummaryMode(cc, c.mode);
    vxCheckedCombo_SetPlaceholderText(cc, c.placeholder);
    vxCheckedCombo_SetAllText(cc, c.all);
    vxCheckedCombo_SetCountFormat(cc, c.count);
    const CheckedComboSummary s = vxCheckedCombo_Summary(cc, c.width);
    EXPECT_EQ(s.Text, c.text);
    EXPECT_EQ(s.IsPlaceholder, c.isPlaceholder);
    EXPECT_EQ(s.ShownCount, c.shown);
    EXPECT_EQ(s.MoreCount, c.more);
  }
  // Mode 3 does not take: the mode still reads Fit, as the last case left it.
  vxCheckedCombo_SetSummaryMode(cc, 3);
  EXPECT_EQ(vxCheckedCombo_GetSummaryMode(cc), uint32_t(CCB_SUMMARY_FIT));
  vxCheckedCombo_SetListMaxRows(cc, 0);
  // A row limit of 0 ends up as 12.
  EXPECT_EQ(St()->ListMaxRows, 12);
  // Names are trimmed, the unknown Pink is dropped, and the text read back follows the order of
  // the items, not the order given.
  vxCheckedCombo_SetCheckedText(cc, u"Blue; Red ;Pink");
  EXPECT_EQ(vxCheckedCombo_GetCheckedText(cc), u"Red;Blue");
}

TEST_F(CheckedCombos, PlaceholderIsPaintedInItsColour) {
  vxCheckedCombo_SetPlaceholderText(cc, u"Pick colours");
  vxHost_Render(h, false);
  const uint32_t colour = St()->Colors.ForeColorPlaceholder;
  // The rectangle is the combo's own bounds. Nothing is checked, so the placeholder is the text
  // shown, and at least one pixel must have its exact colour.
  EXPECT_GT(CountColor(h, VXRECT{20, 20, 200, 48}, colour), 0);
  Shot(h, "checkedcombo_placeholder");
}

TEST_F(CheckedCombos, WithoutButtonsEachCheckReportsAtOnce) {
  if (!popups) GTEST_SKIP() << "needs in-window popups";
  vxHost_SetFocus(h, cc);
  Press(h, SDLK_RETURN);
  ASSERT_TRUE(vxCheckedCombo_IsDropDownOpen(cc));
  Click(h, CheckX(), RowY(1));
  EXPECT_TRUE(St()->Items[1].Checked);
  // The log has no "close", as a check leaves the list open. ItemCheck is asked before the change
  // is reported.
  EXPECT_EQ(g_log, (std::vector<std::string>{"open", "check 1 on", "changed"}));
  EXPECT_EQ(vxCheckedCombo_GetCheckedText(cc), u"Green");
}

TEST_F(CheckedCombos, ButtonsHoldChangesUntilOk) {
  if (!popups) GTEST_SKIP() << "needs in-window popups";
  vxCheckedCombo_SetShowButtons(cc, true);
  vxHost_SetFocus(h, cc);
  Press(h, SDLK_SPACE);
  ASSERT_TRUE(vxCheckedCombo_IsDropDownOpen(cc));
  Press(h, SDLK_SPACE);  // checks the current row, Red
  // The popup works on its own copy of the items. The check is in the copy while the combo's item
  // is still unchecked.
  EXPECT_TRUE(Pop().Items[0].Checked);
  EXPECT_FALSE(St()->Items[0].Checked);
  Press(h, SDLK_ESCAPE);
  EXPECT_FALSE(St()->Items[0].Checked);
  // ItemCheck is asked when the box is checked, not when OK is pressed. Cancelling therefore
  // leaves a "check" entry but no "changed".
  EXPECT_EQ(g_log, (std::vector<std::string>{"open", "check 0 on", "close"}));
  g_log.clear();
  Press(h, SDLK_F4);
  // Logs "check 0 on" again, which shows that the cancelled check was gone when the list reopened.
  Press(h, SDLK_SPACE);
  VX_WIDGET* ok = Pop().OkButton;
  ASSERT_NE(ok, nullptr);
  // The button's position is relative to the popup, so the popup's own position is added to reach
  // its middle in the window.
  Click(h, float(Pop().Host->x + ok->x + ok->width / 2), float(Pop().Host->y + ok->y + ok->height / 2));
  EXPECT_FALSE(vxCheckedCombo_IsDropDownOpen(cc));
  EXPECT_TRUE(St()->Items[0].Checked);
  // On OK the change is reported before the close.
  EXPECT_EQ(g_log, (std::vector<std::string>{"open", "check 0 on", "changed", "close"}));
}

TEST_F(CheckedCombos, TypingOpensTheFilteredList) {
  if (!popups) GTEST_SKIP() << "needs in-window popups";
  vxCheckedCombo_SetShowFilter(cc, true);
  // Text must reach the combo itself while the list is still closed, since the first letter typed
  // is what opens it.
  EXPECT_EQ(cc->acceptsText, 1);
  vxHost_SetFocus(h, cc);
  Send(h, sdltest::TextEvent(h->windowId, "g"));
  ASSERT_TRUE(vxCheckedCombo_IsDropDownOpen(cc));
  // The letter that opened the list is not lost but becomes the filter text.
  EXPECT_EQ(Pop().FilterText, u"g");
  ASSERT_EQ(Pop().VisibleCount, 1);
  // Visible maps the rows left by the filter to item indexes; here its one entry leads to Green.
  // The lower-case "g" matches the capital G.
  EXPECT_EQ(Pop().Items[size_t(Pop().Visible[0])].Text, u"Green");
  vxHost_Render(h, false);
  Shot(h, "checkedcombo_filter_dark");
}

TEST_F(CheckedCombos, DeleteAsksFirstAndReportsOnlyAChange) {
  vxHost_SetFocus(h, cc);
  // With nothing checked, Delete does not even ask ItemCheck.
  Press(h, SDLK_DELETE);
  EXPECT_TRUE(g_log.empty());
  // Only a disabled item is checked: nothing changes, nothing is reported.
  St()->Items[2].Checked = true;
  St()->Items[2].Enabled = false;
  Press(h, SDLK_DELETE);
  EXPECT_TRUE(g_log.empty());
  St()->Items[0].Checked = true;
  g_allow = false;
  // Refused: the question is logged once with -1, Red stays checked and no change is reported.
  Press(h, SDLK_DELETE);
  EXPECT_TRUE(St()->Items[0].Checked);
  EXPECT_EQ(g_log, (std::vector<std::string>{"check -1 off"}));
  g_allow = true;
  g_log.clear();
  Press(h, SDLK_DELETE);
  EXPECT_FALSE(St()->Items[0].Checked);
  EXPECT_TRUE(St()->Items[2].Checked);
  EXPECT_EQ(g_log, (std::vector<std::string>{"check -1 off", "changed"}));
}

TEST_F(CheckedCombos, ClickWhileOpenOnlyCloses) {
  if (!popups) GTEST_SKIP() << "needs in-window popups";
  Click(h, 100, 34);
  ASSERT_TRUE(vxCheckedCombo_IsDropDownOpen(cc));
  // The same point on the combo, which spans 20 to 200 by 20 to 48. The click must not close the
  // list and open it again at once, which would add a second "open" to the log.
  Click(h, 100, 34);
  EXPECT_FALSE(vxCheckedCombo_IsDropDownOpen(cc));
  EXPECT_EQ(g_log, (std::vector<std::string>{"open", "close"}));
  // Disabling closes an open list.
  Click(h, 100, 34);
  vxWidget_SetEnabled(cc, false);
  EXPECT_FALSE(vxCheckedCombo_IsDropDownOpen(cc));
}

TEST_F(CheckedCombos, ScreenshotsInBothThemes) {
  if (!popups) GTEST_SKIP() << "needs in-window popups";
  vxCheckedCombo_SetShowSelectAll(cc, true);
  vxCheckedCombo_SetShowButtons(cc, true);
  vxCheckedCombo_SetCheckedText(cc, u"Red;Blue");
  // A narrower combo with all three items checked, so the pictures also show the fitted summary.
  VX_WIDGET* fit = vxCheckedCombo_Create(vxHost_Root(h), 4);
  vxWidget_SetBounds(fit, 220, 20, 110, 28);
  for (const char16_t* t : {u"Red", u"Green", u"Blue"}) vxCheckedCombo_AddItem(fit, t, u"", 0, nullptr);
  vxCheckedCombo_SetSummaryMode(fit, CCB_SUMMARY_FIT);
  vxCheckedCombo_SetCheckedText(fit, u"Red;Green;Blue");
  vxHost_SetFocus(h, cc);
  // Opens the list so that the dropdown and its buttons are in the pictures too.
  Press(h, SDLK_RETURN);
  vxHost_Render(h, false);
  Shot(h, "checkedcombo_dark");
  const VXTHEME_COLORS light = vxTheme_Light();
  vxTheme_SetCurrent(&light);
  vxHost_Render(h, false);
  // The combo's stored colours have followed the theme switch while its list was open.
  EXPECT_EQ(St()->Colors.BackColor, vxCheckedCombo_ThemeColors(&light).BackColor);
  Shot(h, "checkedcombo_light");
}

// From the keyboard alone: Space opens the list (its typed space checking
// nothing), Space checks, Down moves, Enter closes; Alt+Down opens it again
// and Escape closes it keeping the checks, as there is no OK button.
TEST_F(CheckedCombos, SpaceAndArrowsCheckInTheList) {
  if (!popups) GTEST_SKIP() << "needs in-window popups";
  vxHost_SetFocus(h, cc);
  TypeFast(h, " ");
  ASSERT_TRUE(vxCheckedCombo_IsDropDownOpen(cc));
  EXPECT_EQ(vxCheckedCombo_GetCheckedText(cc), u"");
  TypeFast(h, " ");
  // Two steps down from Red, the row the list opens on, reach Blue.
  Press(h, SDLK_DOWN);
  Press(h, SDLK_DOWN);
  TypeFast(h, " ");
  EXPECT_EQ(vxCheckedCombo_GetCheckedText(cc), u"Red;Blue");
  Press(h, SDLK_RETURN);
  EXPECT_FALSE(vxCheckedCombo_IsDropDownOpen(cc));
  EXPECT_EQ(g_log, (std::vector<std::string>{"open", "check 0 on", "changed", "check 2 on", "changed", "close"}));
  g_log.clear();
  Press(h, SDLK_DOWN, SDL_KMOD_LALT);
  ASSERT_TRUE(vxCheckedCombo_IsDropDownOpen(cc));
  // The list was closed on Blue but reopens on Red, so this Space unchecks Red, as "check 0 off"
  // in the log confirms.
  TypeFast(h, " ");
  Press(h, SDLK_ESCAPE);
  EXPECT_FALSE(vxCheckedCombo_IsDropDownOpen(cc));
  EXPECT_EQ(vxCheckedCombo_GetCheckedText(cc), u"Blue");
  EXPECT_EQ(g_log, (std::vector<std::string>{"open", "check 0 off", "changed", "close"}));
  // Closed, Down does nothing.
  Press(h, SDLK_DOWN);
  EXPECT_FALSE(vxCheckedCombo_IsDropDownOpen(cc));
}

}  // namespace checkedcombo_test
}  // namespace ctltest
