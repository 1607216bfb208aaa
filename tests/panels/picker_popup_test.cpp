// Picker popup: filtering and ranking, the popup's size, keyboard moves,
// commits by key and mouse, Escape and the close and switch chords, reopening
// and the check-mark cell, through real SDL events. Popups are in-window
// hosts here (the offscreen driver makes no popup windows).
#include "panels/picker_popup.h"

#include <cmath>
#include <vector>

#include "base/text.h"
#include "panel_fixture.h"
#include "vxControls/vxFilter/vxFuzzy.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace paneltest {
namespace picker_popup_test {

// Opens the picker popup over the form, types, presses keys and clicks in it, and checks which
// rows are shown, which one is selected and which callback runs. Commits, dismissals and switches
// go into separate lists, so a test can also prove that a callback did not run. Events go to the
// popup's own host, and the picker's pointers to it are good only while it is open. Opening again
// replaces the open popup, which lets tests with a table of cases reuse one picker, and settings
// such as the filter or the chords are made before opening.
struct Calls {
  std::vector<int32_t> commits, dismissals, switches;
} g_calls;

void OnCommit(void*, int32_t v) { g_calls.commits.push_back(v); }
void OnDismiss(void*, int32_t v) { g_calls.dismissals.push_back(v); }
void OnSwitch(void*, int32_t v) { g_calls.switches.push_back(v); }

// Values start at 100 so that they cannot be mistaken for row numbers: the third name gets 102 and
// keeps it wherever filtering moves its row.
std::vector<vx::PickerItem> Items(std::initializer_list<const char16_t*> names) {
  std::vector<vx::PickerItem> items;
  int32_t value = 100;
  for (const char16_t* n : names) {
    vx::PickerItem item;
    item.Cells = {n};
    item.Value = value++;
    items.push_back(item);
  }
  return items;
}

class PickerTest : public PanelTest {
 protected:
  void SetUp() override {
    // Asked before the toolkit starts, because the popup mode is read once per process and cannot
    // be changed later. GTEST_SKIP leaves SetUp, and gtest then skips the test body.
    if (!UseInWindowPopups()) GTEST_SKIP() << "needs a process of its own (in-window popups)";
    PanelTest::SetUp();
    g_calls = {};
    picker_.OnCommit = OnCommit;
    // OnSwitch is left unset, since one test depends on how the chord behaves without it.
    picker_.OnDismiss = OnDismiss;
  }
  bool Open(const std::vector<vx::PickerItem>& items, int32_t initialRow = 0) {
    const bool ok = vx::ShowPickerPopup(&picker_, Host(), items, 20, 20, 300, initialRow);
    Pump();
    return ok;
  }
  // Reads the rows from the list control rather than from the items passed in, so it sees the
  // result of filtering and ranking.
  std::vector<std::u16string> Shown() {
    std::vector<std::u16string> out;
    for (int64_t r = 0; r < vxListTree_GetCount(picker_.List); ++r) out.push_back(vxListTree_GetItemText(picker_.List, r));
    return out;
  }
  // Hides the fixture's Key, which builds an event; in these tests the name means a full press and
  // release sent to the popup. It needs an open popup, as Popup is null after closing.
  void Key(SDL_Keycode key, SDL_Keymod mod = SDL_KMOD_NONE) { Press(picker_.Popup, key, mod); }
  int64_t Selected() { return vxListTree_GetCurSel(picker_.List); }
  // The result is in the popup's pixels, not the main window's, and is right only while the list
  // is not scrolled.
  VXPOINT RowPoint(int32_t row) {
    const VXPOINT o = Origin(vxListTree_GetRowsWidget(picker_.List));
    return VXPOINT{o.x + 60, o.y + row * 22 + 11};
  }
  vx::PickerPopup picker_;
};

TEST_F(PickerTest, EmptyFilterShowsEveryItemInOrderWithTheFirstSelected) {
  ASSERT_TRUE(Open(Items({u"b.vexa", u"a.vexa", u"c.vexa"})));
  EXPECT_TRUE(vx::IsPickerOpen(&picker_));
  EXPECT_EQ(Shown(), (std::vector<std::u16string>{u"b.vexa", u"a.vexa", u"c.vexa"}));
  EXPECT_EQ(vx::GetPickerCount(&picker_), 3);
  EXPECT_EQ(Selected(), 0);
  EXPECT_EQ(vx::GetPickerSelectedValue(&picker_), 100);
  // The filter box has the focus from the start, so typing filters without a click.
  EXPECT_EQ(vxHost_Focus(picker_.Popup), picker_.FilterBox);
}

TEST_F(PickerTest, MatchesRankByScoreAndEqualScoresKeepTheCallersOrder) {
  struct Score {
    const char16_t* key;
    double score;
  } scores[] = {{u"mwin.vexa", 1.865}, {u"main_window.vexa", 1.61}, {u"MainWindow.vexa", 1.52}};
  // These scores explain the first case below: 1.865, 1.61 and 1.52 give the expected order, which
  // is the reverse of the order in which the three items are passed in.
  for (const Score& c : scores) EXPECT_NEAR(vxFuzzy_Score(u"mw", c.key), c.score, 1e-3) << vx::U8(c.key);
  struct Case {
    const char* query;
    std::vector<std::u16string> shown;
  } cases[] = {
      {"mw", {u"mwin.vexa", u"main_window.vexa", u"MainWindow.vexa"}},
      {"x.v", {u"x.v", u"xa.v", u"xb.v"}},  // the exact key first, then equal scores in item order
      {"mwin.vexaa", {}},                    // longer than every key
  };
  for (const Case& c : cases) {
    picker_.InitialFilter = vx::U16(c.query);
    ASSERT_TRUE(Open(Items({u"MainWindow.vexa", u"xa.v", u"main_window.vexa", u"xb.v", u"mwin.vexa", u"x.v"})));
    std::vector<std::u16string> shown = Shown();
    // Compares only the top three rows for this query. Should fewer be shown, resize adds empty
    // strings and the comparison fails as it should.
    if (std::string(c.query) == "x.v") shown.resize(3);
    EXPECT_EQ(shown, c.shown) << c.query;
    EXPECT_EQ(vx::GetPickerFilterText(&picker_), vx::U16(c.query));
  }
}

TEST_F(PickerTest, SearchTextIsMatchedInsteadOfTheFirstCell) {
  auto items = Items({u"one", u"two"});
  // Only the first item gets a search text; the second is still matched by its first cell. The row
  // goes on showing "one", although "zeb" was found in "zebra".
  items[0].SearchText = u"zebra";
  ASSERT_TRUE(Open(items));
  Type(picker_.Popup, "zeb");
  EXPECT_EQ(Shown(), std::vector<std::u16string>{u"one"});
  Type(picker_.Popup, "q");
  EXPECT_TRUE(Shown().empty());
  // With no row left there is no selection, and -1 stands for that.
  EXPECT_EQ(vx::GetPickerSelectedValue(&picker_), -1);
}

// Height is 22 per row, 26 for the filter box and a fixed 4: three rows give 96. An empty list
// still gets the room of one row (52), and 20 items stop at 12 rows (294). Without the filter,
// three rows take 70.
TEST_F(PickerTest, PopupHeightFollowsTheRowsShown) {
  struct Case {
    size_t items;
    bool filter;
    int32_t height;
  } cases[] = {{3, true, 3 * 22 + 26 + 4}, {0, true, 22 + 26 + 4}, {20, true, 12 * 22 + 26 + 4}, {3, false, 3 * 22 + 4}};
  for (const Case& c : cases) {
    picker_.ShowFilter = c.filter;
    std::vector<vx::PickerItem> items(c.items);
    for (auto& item : items) item.Cells = {u"row"};
    ASSERT_TRUE(Open(items));
    int32_t w = 0, h = 0;
    vxHost_ClientSize(picker_.Popup, &w, &h);
    EXPECT_EQ(h, c.height) << c.items;
    EXPECT_EQ(w, 300);
    EXPECT_EQ(picker_.FilterBox != nullptr, c.filter);
  }
}

// The selection carries over from step to step. Up at the first row and Down at the last stay put,
// and a page move in a list of five stops at its end. The last step leaves row 1, which is why
// Enter commits 101.
TEST_F(PickerTest, KeysMoveWithoutWrapping) {
  struct Step {
    SDL_Keycode key;
    SDL_Keymod mod;
    int64_t row;
  } steps[] = {
      {SDLK_UP, SDL_KMOD_NONE, 0},         {SDLK_PAGEDOWN, SDL_KMOD_NONE, 4}, {SDLK_DOWN, SDL_KMOD_NONE, 4},
      {SDLK_TAB, SDL_KMOD_LSHIFT, 3},      {SDLK_TAB, SDL_KMOD_NONE, 4},      {SDLK_PAGEUP, SDL_KMOD_NONE, 0},
      {SDLK_DOWN, SDL_KMOD_NONE, 1},
  };
  ASSERT_TRUE(Open(Items({u"a", u"b", u"c", u"d", u"e"})));
  for (const Step& s : steps) {
    Key(s.key, s.mod);
    EXPECT_EQ(Selected(), s.row) << s.key;
  }
  Key(SDLK_RETURN);
  EXPECT_EQ(g_calls.commits, std::vector<int32_t>{101});
  EXPECT_FALSE(vx::IsPickerOpen(&picker_));
  EXPECT_TRUE(g_calls.dismissals.empty());
  // Closing clears the pointers, so nothing is left that refers to controls of a closed popup.
  EXPECT_EQ(picker_.Popup, nullptr);
  EXPECT_EQ(picker_.List, nullptr);
}

TEST_F(PickerTest, InitialRowIsUsedOnlyWhenInRange) {
  struct Case {
    // Three items make 0 to 2 valid; 3 is the first value past the end. Values outside fall back
    // to row 0 instead of being moved to the nearest valid row.
    int32_t initial;
    int64_t row;
  } cases[] = {{2, 2}, {0, 0}, {-1, 0}, {3, 0}, {9, 0}};
  for (const Case& c : cases) {
    ASSERT_TRUE(Open(Items({u"a", u"b", u"c"}), c.initial));
    EXPECT_EQ(Selected(), c.row) << c.initial;
  }
}

// The one way of closing tested here that calls neither callback, so an owner must not rely on
// hearing from one of them each time.
TEST_F(PickerTest, EnterWithNoRowsClosesWithoutCommitOrDismiss) {
  ASSERT_TRUE(Open({}));
  Key(SDLK_KP_ENTER);
  EXPECT_FALSE(vx::IsPickerOpen(&picker_));
  EXPECT_TRUE(g_calls.commits.empty());
  EXPECT_TRUE(g_calls.dismissals.empty());
}

TEST_F(PickerTest, EscapeAndTheCloseChordDismissWithoutCommit) {
  ASSERT_TRUE(Open(Items({u"a"})));
  Key(SDLK_ESCAPE);
  EXPECT_FALSE(vx::IsPickerOpen(&picker_));
  EXPECT_EQ(g_calls.dismissals, std::vector<int32_t>{-1});
  picker_.CloseChord = VX_CHORD{'p', VX_MOD_CTRL};
  ASSERT_TRUE(Open(Items({u"a"})));
  Key(SDLK_P, SDL_KMOD_LCTRL);
  EXPECT_FALSE(vx::IsPickerOpen(&picker_));
  EXPECT_EQ(g_calls.dismissals.size(), 2u);
  EXPECT_TRUE(g_calls.commits.empty());
}

// A chord without a handler is treated as an ordinary key, so Tab moves down. With a handler the
// same key is used up: the selection stays and the popup remains open.
TEST_F(PickerTest, TheSwitchChordCallsOnSwitchInsteadOfMoving) {
  picker_.SwitchChord = VX_CHORD{SDLK_TAB, 0};
  ASSERT_TRUE(Open(Items({u"a", u"b"})));
  Key(SDLK_TAB);  // no OnSwitch installed: Tab moves
  EXPECT_EQ(Selected(), 1);
  picker_.OnSwitch = OnSwitch;
  Key(SDLK_TAB);
  EXPECT_EQ(g_calls.switches, std::vector<int32_t>{0});
  EXPECT_EQ(Selected(), 1);
  EXPECT_TRUE(vx::IsPickerOpen(&picker_));
}

TEST_F(PickerTest, ReopeningClosesTheOldPopupFirst) {
  ASSERT_TRUE(Open(Items({u"a"})));
  VX_HOST* first = picker_.Popup;
  ASSERT_TRUE(Open(Items({u"x", u"y"})));
  EXPECT_NE(picker_.Popup, nullptr);
  // The owner hears that the first popup was dismissed, with -1, although the same picker is open
  // again by the time the call returns.
  EXPECT_EQ(g_calls.dismissals, std::vector<int32_t>{-1});
  EXPECT_EQ(Shown(), (std::vector<std::u16string>{u"x", u"y"}));
  (void)first;
  vx::ClosePicker(&picker_);
  EXPECT_FALSE(vx::IsPickerOpen(&picker_));
  EXPECT_EQ(g_calls.dismissals.size(), 2u);
}

TEST_F(PickerTest, NoOwnerOpensNothing) {
  EXPECT_FALSE(vx::ShowPickerPopup(&picker_, nullptr, Items({u"a"}), 0, 0, 100, 0));
  EXPECT_FALSE(vx::IsPickerOpen(&picker_));
}

TEST_F(PickerTest, AClickCommitsTheRowUnderTheRelease) {
  ASSERT_TRUE(Open(Items({u"a", u"b", u"c"})));
  const VXPOINT a = RowPoint(0), c = RowPoint(2);
  // Points are in the popup's own pixels, so the events go to its window id.
  Down(picker_.Popup, static_cast<float>(a.x), static_cast<float>(a.y));
  Up(picker_.Popup, static_cast<float>(c.x), static_cast<float>(c.y));
  // Pressed on row 0 and released on row 2: the release counts, so 102 is committed and not 100.
  EXPECT_EQ(g_calls.commits, std::vector<int32_t>{102});
  EXPECT_FALSE(vx::IsPickerOpen(&picker_));
}

TEST_F(PickerTest, TypingRefiltersAndKeepsTheFirstRowSelected) {
  ASSERT_TRUE(Open(Items({u"alpha", u"beta", u"gamma"})));
  // Moves off row 0 first, so that finding row 0 selected after typing proves a reset and not an
  // untouched selection.
  Key(SDLK_DOWN);
  Type(picker_.Popup, "ma");
  EXPECT_EQ(Shown(), std::vector<std::u16string>{u"gamma"});
  EXPECT_EQ(Selected(), 0);
  EXPECT_EQ(vx::GetPickerSelectedValue(&picker_), 102);
}

TEST_F(PickerTest, ACheckMarkCellIsDrawnCentredInItsColumn) {
  picker_.Columns = {30, 200};
  auto items = Items({u"\u2713", u" "});
  items[0].Cells.push_back(u"UTF-8");
  items[1].Cells.push_back(u"ANSI");
  items[0].Separator = true;
  // Runs once without a glyph font and once with the form's, as the mark has to be centred either
  // way.
  for (TTF_Font* glyphs : {static_cast<TTF_Font*>(nullptr), vxForm_Font(form_, VXFONT_GLYPH)}) {
    picker_.GlyphFont = glyphs;
    ASSERT_TRUE(Open(items, 1));  // row 1 selected: row 0 is drawn on the popup background
    VXPOINT o = Origin(vxListTree_GetRowsWidget(picker_.List));
    o.x += picker_.Popup->x;  // the in-window popup's place in the main window
    o.y += picker_.Popup->y;
    vxHost_Render(Host(), false);
    SDL_Surface* s = vxScreenshot_Capture(Host());
    ASSERT_NE(s, nullptr);
    // A pixel near the row's corner gives the background colour; whatever differs from it in the
    // column counts as part of the mark.
    const uint32_t back = vxScreenshot_Pixel(s, o.x + 2, o.y + 2) & 0xFFFFFF;
    int64_t sum = 0, n = 0;
    for (int32_t y = o.y; y < o.y + 20; ++y)
      for (int32_t x = o.x; x < o.x + 30; ++x)
        if ((vxScreenshot_Pixel(s, x, y) & 0xFFFFFF) != back) sum += x - o.x, ++n;
    // The captured surface belongs to the test and is freed before the next assertion, which could
    // leave the function early.
    SDL_DestroySurface(s);
    // Guards the division below and catches a mark that was not drawn at all.
    ASSERT_GT(n, 0);
    // The mean horizontal offset of the mark's pixels must be near the middle of the 30-pixel
    // column: pixels evenly spread from 12 to 18 average 15. The 3 pixels of tolerance allow for
    // an uneven shape.
    EXPECT_NEAR(static_cast<double>(sum) / static_cast<double>(n), 15.0, 3.0);
    Shot(Host(), glyphs ? "picker_glyph" : "picker_plain");
  }
}

}  // namespace picker_popup_test
}  // namespace paneltest
