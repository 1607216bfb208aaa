// Find bar: heights per mode, the seed text and the in-selection switch on
// opening, key handling in both boxes, typing, toolbar clicks, the search
// switches, the label column and the status text, through real SDL events.
#include "panels/find_bar.h"

#include <vector>

#include "core/i18n/i18n.h"
#include "panel_fixture.h"
#include "vxControls/vxTextBox/vxTextBox.h"
#include "vxControls/vxToolbar/vxToolbar.h"

namespace paneltest {
namespace find_bar_test {

// Builds the find bar in a live form, opens it in modes 0 to 4, drives it with SDL events and
// reads back text, focus, geometry and the numbers it sends out. The bar reports through a plain
// function pointer that cannot capture a fixture, so those numbers collect in a vector shared by
// the whole namespace. SetUp empties that vector, and tests that loop over cases empty it again
// right before the input they measure. Opening the bar sets mode, text and focus together, so a
// test opens it first and then changes text or focus.
std::vector<int32_t> g_actions;
void OnAction(vx::MainWindow*, int32_t action) { g_actions.push_back(action); }

class FindBarTest : public PanelTest {
 protected:
  // The base SetUp must run first, because Client() reads the form it creates. Action is set after
  // creation, and OnAction ignores its window argument, so the null owner passed here does no
  // harm. If the node assertion fails, gtest does not run the test body.
  void SetUp() override {
    PanelTest::SetUp();
    g_actions.clear();
    vx::CreateFindBar(&bar_, Client(), 104, nullptr);
    ASSERT_NE(bar_.Node, nullptr);
    bar_.Action = OnAction;
    // 52 pixels hold the two rows of 26 that replace mode needs at scale 1.
    vxWidget_SetBounds(bar_.Node, 0, 0, 640, 52);
    Pump();
  }
  // The language table belongs to the process, not to a bar. Without putting the default back, the
  // texts installed by the label test would still be there for a later test in the same process.
  void TearDown() override {
    vx::SetLanguage(vx::LanguageTable{});
    PanelTest::TearDown();
  }
  // Toolbar calls take a position, so the button id 13 (the one captioned Sel) is turned into an
  // index first.
  bool SelEnabled() { return vxToolbar_IsButtonEnabled(bar_.OptionsBar, vxToolbar_IndexOf(bar_.OptionsBar, 13)); }
  // The button rectangle is relative to the toolbar while mouse events use window pixels, hence
  // the added origin. The click lands in the middle of the button. The helper returns void because
  // gtest's ASSERT macros need that, and a failed one leaves only this helper, not the calling
  // test.
  void ClickTool(VX_WIDGET* toolbar, int32_t id) {
    VXRECT r{};
    ASSERT_TRUE(vxToolbar_GetButtonRect(toolbar, vxToolbar_IndexOf(toolbar, id), &r));
    const VXPOINT o = Origin(toolbar);
    Click(Host(), static_cast<float>(o.x + (r.left + r.right) / 2), static_cast<float>(o.y + (r.top + r.bottom) / 2));
  }
  vx::FindBar bar_;
};

TEST_F(FindBarTest, CreatedHiddenWithNegativeIdAndItsControls) {
  // The panel id is stored negated on the node; the child controls have small positive ids of
  // their own.
  EXPECT_EQ(bar_.Node->id, -104);
  EXPECT_FALSE(bar_.Node->visible);
  EXPECT_FALSE(bar_.Visible);
  EXPECT_EQ(bar_.FindBox->id, 1);
  EXPECT_EQ(bar_.ReplaceBox->id, 2);
  EXPECT_EQ(bar_.OptionsBar->id, 3);
  EXPECT_EQ(bar_.ReplaceBar->id, 4);
  const int32_t ids[] = {10, 11, 12, 13, 14, 15, 16};
  // A negative index counts as "no such button", and the id is printed to tell which one is
  // absent.
  for (int32_t id : ids) EXPECT_GE(vxToolbar_IndexOf(bar_.OptionsBar, id), 0) << id;
  EXPECT_EQ(vxToolbar_GetButtonText(bar_.OptionsBar, vxToolbar_IndexOf(bar_.OptionsBar, 13)), u"Sel");
  EXPECT_EQ(vxToolbar_GetButtonText(bar_.ReplaceBar, vxToolbar_IndexOf(bar_.ReplaceBar, 17)), u"Replace");
  EXPECT_EQ(vxToolbar_GetButtonText(bar_.ReplaceBar, vxToolbar_IndexOf(bar_.ReplaceBar, 18)), u"All");
}

TEST_F(FindBarTest, HeightFollowsVisibilityAndMode) {
  // The node already has bounds 52 high, yet the height is 0: it is worked out from visibility and
  // mode, not from the bounds.
  EXPECT_EQ(vx::FindBarHeight(&bar_), 0);
  struct Case {
    int64_t mode;
    int32_t height;
    bool options, replace;
  } cases[] = {{0, 26, true, false}, {1, 52, true, true}, {2, 26, false, false}, {3, 26, true, false}, {4, 26, false, false}};
  // The bar stays open between cases, so each one also tests the change from the mode before.
  // Going from 1 to 2 has to hide the replace row and the options bar, and going on to 3 has to
  // bring the options bar back.
  for (const Case& c : cases) {
    vx::OpenFindBar(&bar_, c.mode, u"", false);
    EXPECT_EQ(vx::FindBarHeight(&bar_), c.height) << c.mode;
    EXPECT_EQ(bar_.OptionsBar->visible != 0, c.options) << c.mode;
    EXPECT_EQ(bar_.ReplaceBox->visible != 0, c.replace) << c.mode;
    EXPECT_EQ(bar_.ReplaceBar->visible != 0, c.replace) << c.mode;
    // Checked without pumping: opening moves the focus within the call itself.
    EXPECT_TRUE(vx::FindBarHasFocus(&bar_));
  }
  vx::HideFindBar(&bar_);
  EXPECT_EQ(vx::FindBarHeight(&bar_), 0);
  EXPECT_FALSE(bar_.Node->visible);
  EXPECT_FALSE(vx::FindBarHasFocus(&bar_));
}

TEST_F(FindBarTest, ReplaceModeIsTwoWholeRowsAtEveryScale) {
  // At 1.75 one row is 46 pixels (45.5 rounded to even); 52 units scaled at
  // once would give 91 and cut the second row by a pixel.
  VX_FORM* big = vxForm_Create(u"scaled", 640, 400, nullptr, 1.75f);
  ASSERT_NE(big, nullptr);
  vxForm_Show(big);
  vx::FindBar bar;
  vx::CreateFindBar(&bar, vxForm_Widget(big), 105, nullptr);
  ASSERT_NE(bar.Node, nullptr);
  // One row is taken from the host's own scaling, so the expectation follows its rounding. Here it
  // is 46, and replace mode must give 92.
  const int32_t row = vxHost_Scale(vxForm_Host(big), 26);
  vx::OpenFindBar(&bar, 0, u"", false);
  EXPECT_EQ(vx::FindBarHeight(&bar), row);
  vx::OpenFindBar(&bar, 1, u"", false);
  EXPECT_EQ(vx::FindBarHeight(&bar), 2 * row);
  vxForm_Destroy(big);
}

// The steps share one bar and their order matters. The "foo" expected in steps two to four was put
// there by step one, and the empty text after modes 2 and 4 depends on which mode came before.
TEST_F(FindBarTest, OpeningSeedsTheTextAndOffersInSelection) {
  struct Step {
    int64_t mode;
    const char16_t* seed;
    bool multiline;
    const char16_t* text;
    bool sel;
  } steps[] = {
      {0, u"foo", false, u"foo", false},       // a one-line selection becomes the search text
      {0, u"a\nb", true, u"foo", true},        // several lines: the text stays, Sel is offered and on
      {0, u"a\rb", true, u"foo", true},        // lines that end in a carriage return alone
      {3, u"x\ny", true, u"foo", false},       // never in find-in-files mode
      {2, u"ignored", false, u"", false},      // go to line starts empty
      {0, u"", false, u"", false},             // back from go to line: no line number left behind
      {4, u"--fast", false, u"--fast", false}, // arguments: the seed as it is
      {1, u"", false, u"", false},             // back from arguments: emptied
      {1, u"bar", false, u"bar", false},
  };
  for (const Step& s : steps) {
    vx::OpenFindBar(&bar_, s.mode, s.seed, s.multiline);
    EXPECT_EQ(vx::GetFindText(&bar_), s.text) << s.mode;
    EXPECT_EQ(SelEnabled(), s.sel) << s.mode;
    // Enabled and switched on are separate states. Opening without a multi-line selection must
    // also switch Sel off, or a search would stay limited to a selection that is gone.
    EXPECT_EQ(vx::GetFindOptions(&bar_).InSelection != 0, s.sel) << s.mode;
  }
}

TEST_F(FindBarTest, OpeningClearsTheStatusAndSelectsTheText) {
  vx::OpenFindBar(&bar_, 0, u"needle", false);
  vx::SetFindStatus(&bar_, u"3 of 9");
  EXPECT_EQ(bar_.StatusText, u"3 of 9");
  vx::OpenFindBar(&bar_, 0, u"", false);
  EXPECT_EQ(bar_.StatusText, u"");
  // Starting at -1 shows up a call that leaves its outputs untouched. The kept text "needle" has
  // six characters, so a full selection is 0 to 6.
  int32_t a = -1, b = -1;
  vxTextBox_GetSel(bar_.FindBox, &a, &b);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 6);
  // Tab to the replacement kept from the last time: typing replaces it.
  vx::SetReplaceText(&bar_, u"old");
  vx::OpenFindBar(&bar_, 1, u"", false);
  Pump();
  Press(Host(), SDLK_TAB);
  // Fatal on purpose: typed text goes to the focused control, so with the focus elsewhere the last
  // check would say nothing about the replacement box.
  ASSERT_EQ(vxHost_Focus(Host()), bar_.ReplaceBox);
  Type(Host(), "new");
  EXPECT_EQ(vx::GetReplaceText(&bar_), u"new");
}

// Enter in the find box depends on the mode: 1 in find, 5, 6 and 7 in modes 2, 3 and 4. In the
// replace box it sends 3, and with Ctrl+Alt 4 from either box. Escape sends 8.
TEST_F(FindBarTest, KeysInTheBoxesSendTheirActions) {
  const SDL_Keymod primaryAlt = static_cast<SDL_Keymod>(SDL_KMOD_LCTRL | SDL_KMOD_LALT);
  struct Case {
    int64_t mode;
    bool replaceBox;
    SDL_Keycode key;
    SDL_Keymod mod;
    std::vector<int32_t> actions;
  } cases[] = {
      {0, false, SDLK_RETURN, SDL_KMOD_NONE, {1}},
      {0, false, SDLK_RETURN, SDL_KMOD_LSHIFT, {2}},
      {0, false, SDLK_KP_ENTER, SDL_KMOD_NONE, {1}},
      {0, false, SDLK_RETURN, primaryAlt, {}},  // replace all only in replace mode
      {0, false, SDLK_ESCAPE, SDL_KMOD_NONE, {8}},
      {1, false, SDLK_RETURN, primaryAlt, {4}},
      {1, true, SDLK_RETURN, primaryAlt, {4}},
      {1, true, SDLK_RETURN, SDL_KMOD_NONE, {3}},
      {1, true, SDLK_RETURN, SDL_KMOD_LSHIFT, {3}},  // Shift makes no difference there
      {1, true, SDLK_ESCAPE, SDL_KMOD_NONE, {8}},
      {2, false, SDLK_RETURN, SDL_KMOD_NONE, {5}},
      {3, false, SDLK_RETURN, SDL_KMOD_NONE, {6}},
      {4, false, SDLK_KP_ENTER, SDL_KMOD_NONE, {7}},
  };
  for (const Case& c : cases) {
    vx::OpenFindBar(&bar_, c.mode, u"", false);
    vx::SetFindText(&bar_, u"ab");
    vx::SetReplaceText(&bar_, u"cd");
    vxHost_SetFocus(Host(), c.replaceBox ? bar_.ReplaceBox : bar_.FindBox);
    // Cleared last, so that anything sent while opening the bar or setting the texts is not
    // counted as the key's doing.
    g_actions.clear();
    Press(Host(), c.key, c.mod);
    EXPECT_EQ(g_actions, c.actions) << "mode " << c.mode << " key " << c.key << " mod " << c.mod;
    // The keys never edit the text.
    EXPECT_EQ(vx::GetFindText(&bar_), u"ab");
    EXPECT_EQ(vx::GetReplaceText(&bar_), u"cd");
  }
}

TEST_F(FindBarTest, TypingSearchesOnlyInFindAndReplaceModes) {
  struct Case {
    int64_t mode;
    size_t sent;
  } cases[] = {{0, 2}, {1, 2}, {2, 0}, {3, 0}, {4, 0}};
  for (const Case& c : cases) {
    vx::OpenFindBar(&bar_, c.mode, u"", false);
    vx::SetFindText(&bar_, u"");
    g_actions.clear();
    Type(Host(), "12");
    EXPECT_EQ(vx::GetFindText(&bar_), u"12") << c.mode;
    // Two typed characters give two zeros, one search per character. The parentheses matter: they
    // mean "this many zeros", while braces would mean a list holding the count and a zero.
    EXPECT_EQ(g_actions, std::vector<int32_t>(c.sent, 0)) << c.mode;
  }
}

// A switch flipped in find or replace searches again (the count and the
// marks follow it); in the other modes it only flips, read when Enter runs.
TEST_F(FindBarTest, ToolbarButtonsSendActionsAndSwitchesSearchAgain) {
  vx::OpenFindBar(&bar_, 1, u"", false);
  Pump();
  ClickTool(bar_.OptionsBar, 14);
  ClickTool(bar_.OptionsBar, 15);
  ClickTool(bar_.ReplaceBar, 17);
  ClickTool(bar_.ReplaceBar, 18);
  ClickTool(bar_.OptionsBar, 16);
  // The numbers follow the order of the clicks, and button order is not action order: 14 sends 2
  // and 15 sends 1. Button 16 sends 8, as Escape does, and the bar stays open for the clicks below
  // because hiding it is left to the callback.
  EXPECT_EQ(g_actions, (std::vector<int32_t>{2, 1, 3, 4, 8}));
  g_actions.clear();
  ClickTool(bar_.OptionsBar, 10);
  ClickTool(bar_.OptionsBar, 12);
  // A flipped switch sends the same action 0 as typing does.
  EXPECT_EQ(g_actions, (std::vector<int32_t>{0, 0}));
  const SearchOptions o = vx::GetFindOptions(&bar_);
  EXPECT_TRUE(o.MatchCase);
  EXPECT_FALSE(o.WholeWord);
  EXPECT_TRUE(o.Regex);
  EXPECT_FALSE(o.InSelection);
  g_actions.clear();
  vx::OpenFindBar(&bar_, 3, u"", false);
  Pump();
  ClickTool(bar_.OptionsBar, 11);
  EXPECT_TRUE(g_actions.empty());
  EXPECT_TRUE(vx::GetFindOptions(&bar_).WholeWord);
}

// Runs through the 16 combinations of four switches; bits 5, for instance, is MatchCase and Regex
// on, the others off. The positions go in as 5 and 9 so that zeros coming out prove the bar does
// not keep them. Whoever needs a range has to fill it in after reading the options.
TEST_F(FindBarTest, OptionsRoundTripWithZeroPositions) {
  for (int bits = 0; bits < 16; ++bits) {
    SearchOptions in;
    in.MatchCase = bits & 1;
    in.WholeWord = (bits >> 1) & 1;
    in.Regex = (bits >> 2) & 1;
    in.InSelection = (bits >> 3) & 1;
    in.RangeStart = 5;
    in.RangeEnd = 9;
    vx::SetFindOptions(&bar_, in);
    const SearchOptions out = vx::GetFindOptions(&bar_);
    EXPECT_EQ(out.MatchCase, in.MatchCase);
    EXPECT_EQ(out.WholeWord, in.WholeWord);
    EXPECT_EQ(out.Regex, in.Regex);
    EXPECT_EQ(out.InSelection, in.InSelection);
    EXPECT_EQ(out.RangeStart, 0);
    EXPECT_EQ(out.RangeEnd, 0);
  }
}

// The keys must neither reach the text nor call through the null pointer. Escape also leaves the
// bar visible, since the bar does not hide itself.
TEST_F(FindBarTest, WithoutAnActionCallbackKeysAreStillConsumed) {
  bar_.Action = nullptr;
  vx::OpenFindBar(&bar_, 0, u"x", false);
  Press(Host(), SDLK_RETURN);
  Press(Host(), SDLK_ESCAPE);
  EXPECT_EQ(vx::GetFindText(&bar_), u"x");
  EXPECT_TRUE(bar_.Visible);
}

TEST_F(FindBarTest, LabelColumnIsAtLeast84AndGrowsWithTheLongestLabel) {
  vx::OpenFindBar(&bar_, 0, u"", false);
  EXPECT_GE(bar_.LabelWidth, 84);
  const int32_t before = bar_.LabelWidth;
  EXPECT_EQ(bar_.FindBox->x, bar_.LabelWidth + 6);
  vx::LanguageTable table;
  table.code = u"xx";
  table.texts[u"find.label_line"] = u"A much longer line label than any other:";
  table.texts[u"find.tool_sel"] = u"Auswahl";
  vx::SetLanguage(table);
  vx::TranslateFindBar(&bar_);
  // The bar is open in find mode, yet the longer go-to-line label widens the column. Labels not on
  // show are measured too, so the box keeps its place when the mode changes.
  EXPECT_GT(bar_.LabelWidth, before);
  EXPECT_EQ(bar_.FindBox->x, bar_.LabelWidth + 6);
  EXPECT_EQ(vxToolbar_GetButtonText(bar_.OptionsBar, vxToolbar_IndexOf(bar_.OptionsBar, 13)), u"Auswahl");
}

TEST_F(FindBarTest, BoxWidthIsHalfANarrowBar) {
  vxWidget_SetBounds(bar_.Node, 0, 0, 400, 52);
  vx::OpenFindBar(&bar_, 0, u"", false);
  // Half of 400 is 200. Half of 900 would be 450, so there the limit of 280 applies.
  EXPECT_EQ(bar_.FindBox->width, 200);
  vxWidget_SetBounds(bar_.Node, 0, 0, 900, 52);
  // Neither reopened nor pumped in between: setting the node's bounds is enough to lay the
  // controls out again.
  EXPECT_EQ(bar_.FindBox->width, 280);
  EXPECT_EQ(bar_.OptionsBar->x, bar_.FindBox->x + 280 + 6);
  Pump();  // painted: every button fits, none moved into an overflow menu
  EXPECT_FALSE(vxToolbar_HasChevron(bar_.OptionsBar));
  EXPECT_FALSE(vxToolbar_HasChevron(bar_.ReplaceBar));
}

TEST_F(FindBarTest, StatusStartsRightAfterTheBoxInGoToLineMode) {
  const uint32_t dim = vxTheme_Current().TextDim;
  vx::OpenFindBar(&bar_, 2, u"", false);
  vx::SetFindStatus(&bar_, u"1 - 120");
  Pump();
  // The options bar is hidden in this mode, so the status begins 6 pixels after the box. Dimmed
  // text must turn up in the first 50 pixels of that row.
  const int32_t x = bar_.FindBox->x + bar_.FindBox->width + 6;
  EXPECT_GT(CountColor(Host(), VXRECT{x, 0, x + 50, 26}, dim), 0);
  Shot(Host(), "find_bar_goto");
  vx::OpenFindBar(&bar_, 1, u"needle", false);
  vx::SetFindStatus(&bar_, u"2 of 5");
  Pump();
  Shot(Host(), "find_bar_replace");
}

}  // namespace find_bar_test
}  // namespace paneltest
