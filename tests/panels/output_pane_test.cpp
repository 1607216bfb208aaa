// Output pane: tabs and their contents, the log text, the Dock/Float button,
// row activation of the Results and Search lists (double click, Enter and the
// Search list's single click) and the layout, through real SDL events.
#include "panels/output_pane.h"

#include <utility>
#include <vector>

#include "panel_fixture.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxTabBar/vxTabBar.h"
#include "vxControls/vxTextBox/vxTextBox.h"
#include "vxControls/vxToolbar/vxToolbar.h"

namespace paneltest {
namespace output_pane_test {

// Builds the output pane in the shared form, works its tabs, lists, log and toolbar with SDL
// events, and checks what the pane shows and what it reports to its owner. Both callbacks write
// into one global record, since plain function pointers carry no state, and SetUp resets it before
// each test. A row arrives as a pair of the list's tab number and the data the row was added with.
// The row tests fill a list, select its tab and pump before they aim at a row, because a hidden
// list cannot be clicked.
struct Calls {
  std::vector<std::pair<int32_t, uint64_t>> rows;
  int toolbar = 0;
  vx::MainWindow* owner = nullptr;
} g_calls;

// The kind equals the tab index of the list: 0 for Results, 2 for Search.
void OnRow(vx::MainWindow* owner, int32_t kind, uint64_t data) {
  g_calls.owner = owner;
  g_calls.rows.emplace_back(kind, data);
}
void OnToolbar(vx::MainWindow* owner) {
  g_calls.owner = owner;
  ++g_calls.toolbar;
}

// Gives a unique address to compare with, not a real window. The static makes every call return
// the same pointer. Code under test may pass it on but must not read through it.
vx::MainWindow* FakeOwner() {
  static int tag;
  return reinterpret_cast<vx::MainWindow*>(&tag);
}

class OutputPaneTest : public PanelTest {
 protected:
  // A new pane is hidden, so it is shown here before any clicks. It sits 100 pixels down the
  // window, which means that points relative to the pane must have their origin added. The
  // callbacks are set after creation and can be cleared again by a test.
  void SetUp() override {
    PanelTest::SetUp();
    g_calls = {};
    vx::CreateOutputPane(&pane_, Client(), 105, FakeOwner());
    ASSERT_NE(pane_.Node, nullptr);
    vxWidget_SetBounds(pane_.Node, 0, 100, 600, 200);
    vxWidget_SetVisible(pane_.Node, true);
    pane_.OnRowActivated = OnRow;
    pane_.OnToolbarClick = OnToolbar;
    Pump();
  }
  // Fills a list with three rows whose data is 100, 101, 102.
  static void Fill(VX_WIDGET* list) {
    // The data differs from the row index, so a callback that reported the index would be caught:
    // row 1 must arrive as 101.
    for (int i = 0; i < 3; ++i) vxListTree_AddString(list, u"row", static_cast<uint64_t>(100 + i), 0);
  }
  // Window position of a row's middle (rows are 22 px at scale 1).
  static VXPOINT RowPoint(VX_WIDGET* list, int row) {
    // Measured from the widget that holds the rows, not from the list around it. Row 2 gives 2 *
    // 22 + 11 = 55 pixels below the top. This holds only while the list is not scrolled.
    const VXPOINT o = Origin(vxListTree_GetRowsWidget(list));
    return VXPOINT{o.x + 40, o.y + row * 22 + 11};
  }
  vx::OutputPane pane_;
};

TEST_F(OutputPaneTest, CreatedHiddenOnResultsWithItsIdsAndCaptions) {
  // A second pane, because SetUp has already shown the fixture's own and changed its bounds and
  // callbacks.
  vx::OutputPane fresh;
  vx::CreateOutputPane(&fresh, Client(), 105, FakeOwner());
  EXPECT_FALSE(fresh.Node->visible);
  EXPECT_EQ(fresh.Node->id, -105);
  EXPECT_EQ(fresh.CurrentTab, 0);
  EXPECT_FALSE(fresh.Floating);
  EXPECT_EQ(fresh.Tabs->id, 1);
  EXPECT_EQ(fresh.ResultsList->id, 10);
  EXPECT_EQ(fresh.LogBox->id, 11);
  EXPECT_EQ(fresh.SearchList->id, 12);
  EXPECT_EQ(fresh.Toolbar->id, 14);
  EXPECT_TRUE(vxTextBox_GetReadOnly(fresh.LogBox));
  const char16_t* captions[] = {u"Results", u"Log", u"Search", u"Debug"};
  ASSERT_EQ(vxTabBar_GetCount(fresh.Tabs), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(vxTabBar_GetTabText(fresh.Tabs, i), captions[i]);
    EXPECT_FALSE(vxTabBar_GetTabClosable(fresh.Tabs, i));
  }
  EXPECT_EQ(vxTabBar_GetCurSel(fresh.Tabs), 0);
  EXPECT_EQ(vxToolbar_GetButtonTooltip(fresh.Toolbar, 0), u"Float");
  EXPECT_EQ(vxToolbar_GetButtonGlyph(fresh.Toolbar, 0), std::u16string(1, vx::kGlyphFloat));
}

TEST_F(OutputPaneTest, EachTabShowsOnlyItsContent) {
  struct Case {
    int32_t tab;
    bool results, log, search;
  } cases[] = {{1, false, true, false}, {2, false, false, true}, {0, true, false, false}, {3, false, false, false}};
  // Tab 0 is selected at the start, so it comes third, when selecting it is a real change. Tab 3
  // shows none of the three controls and comes last, which leaves 3 as the value that the
  // out-of-range call must keep.
  for (const Case& c : cases) {
    vx::SelectOutputTab(&pane_, c.tab);
    EXPECT_EQ(pane_.CurrentTab, c.tab);
    EXPECT_EQ(vxTabBar_GetCurSel(pane_.Tabs), c.tab);
    EXPECT_EQ(pane_.ResultsList->visible != 0, c.results) << c.tab;
    EXPECT_EQ(pane_.LogBox->visible != 0, c.log) << c.tab;
    EXPECT_EQ(pane_.SearchList->visible != 0, c.search) << c.tab;
  }
  // Out of range: nothing changes.
  vx::SelectOutputTab(&pane_, 7);
  EXPECT_EQ(pane_.CurrentTab, 3);
}

// Takes the other way in: here the tab strip changes its selection first and the pane has to
// follow, while SelectOutputTab starts at the pane. Both must end with the same control visible.
TEST_F(OutputPaneTest, ClickOnATabSelectsIt) {
  VXRECT tab{};
  ASSERT_TRUE(vxTabBar_GetTabRect(pane_.Tabs, 1, &tab));
  const VXPOINT o = Origin(pane_.Tabs);
  Click(Host(), static_cast<float>(o.x + (tab.left + tab.right) / 2), static_cast<float>(o.y + (tab.top + tab.bottom) / 2));
  EXPECT_EQ(pane_.CurrentTab, 1);
  EXPECT_TRUE(pane_.LogBox->visible);
  EXPECT_FALSE(pane_.ResultsList->visible);
}

TEST_F(OutputPaneTest, LogTextReadsBackExactly) {
  // Line breaks, a tab and a non-ASCII letter must come back unchanged, so the text box may not
  // convert line ends or drop control characters.
  const std::u16string text = u"line one\nline \u00e9two\n\tlast";
  vx::SetLogText(&pane_, text);
  EXPECT_EQ(vx::GetLogText(&pane_), text);
  vx::SetLogText(&pane_, u"");
  EXPECT_EQ(vx::GetLogText(&pane_), u"");
}

// Glyph and tooltip name what a click will do, not the present state: a floating pane offers Dock,
// a docked one Float.
TEST_F(OutputPaneTest, FloatingSwitchesGlyphAndTooltipEvenWhenUnchanged) {
  vx::SetOutputPaneFloating(&pane_, true);
  EXPECT_TRUE(pane_.Floating);
  EXPECT_EQ(vxToolbar_GetButtonGlyph(pane_.Toolbar, 0), std::u16string(1, vx::kGlyphDock));
  EXPECT_EQ(vxToolbar_GetButtonTooltip(pane_.Toolbar, 0), u"Dock");
  // The same state again still puts glyph and tooltip back.
  vxToolbar_SetButtonGlyph(pane_.Toolbar, 0, u"x");
  vxToolbar_SetButtonTooltip(pane_.Toolbar, 0, u"x");
  vx::SetOutputPaneFloating(&pane_, true);
  EXPECT_EQ(vxToolbar_GetButtonGlyph(pane_.Toolbar, 0), std::u16string(1, vx::kGlyphDock));
  EXPECT_EQ(vxToolbar_GetButtonTooltip(pane_.Toolbar, 0), u"Dock");
  vx::SetOutputPaneFloating(&pane_, false);
  EXPECT_EQ(vxToolbar_GetButtonGlyph(pane_.Toolbar, 0), std::u16string(1, vx::kGlyphFloat));
  EXPECT_EQ(vxToolbar_GetButtonTooltip(pane_.Toolbar, 0), u"Float");
}

TEST_F(OutputPaneTest, MovedIntoAnotherWindowItTakesThatWindowsFonts) {
  VX_FORM* floating = vxForm_Create(u"Output", 400, 200, nullptr, 1.0f);
  ASSERT_NE(floating, nullptr);
  vxWidget_SetParent(pane_.Node, vxForm_Widget(floating));
  // Fonts belong to a form, so after a move the pane has to fetch them again from the form it now
  // sits in. The unequal check below proves that the two forms really have different font objects;
  // without it the equal checks could pass with nothing done.
  vx::ApplyOutputPaneFonts(&pane_);
  EXPECT_EQ(vxToolbar_GetGlyphFont(pane_.Toolbar), vxForm_Font(floating, VXFONT_GLYPH));
  EXPECT_EQ(vxTextBox_GetFont(pane_.LogBox), vxForm_Font(floating, VXFONT_MONO));
  EXPECT_NE(vxTextBox_GetFont(pane_.LogBox), vxForm_Font(form_, VXFONT_MONO));
  // The pane goes back and takes the first form's fonts before the second form is destroyed.
  // Otherwise its controls would keep pointers to fonts of a form that no longer exists.
  vxWidget_SetParent(pane_.Node, Client());
  vx::ApplyOutputPaneFonts(&pane_);
  EXPECT_EQ(vxTextBox_GetFont(pane_.LogBox), vxForm_Font(form_, VXFONT_MONO));
  vxForm_Destroy(floating);
}

TEST_F(OutputPaneTest, DockFloatButtonCallsTheOwner) {
  VXRECT r{};
  ASSERT_TRUE(vxToolbar_GetButtonRect(pane_.Toolbar, 0, &r));
  const VXPOINT o = Origin(pane_.Toolbar);
  Click(Host(), static_cast<float>(o.x + (r.left + r.right) / 2), static_cast<float>(o.y + (r.top + r.bottom) / 2));
  EXPECT_EQ(g_calls.toolbar, 1);
  EXPECT_EQ(g_calls.owner, FakeOwner());
  pane_.OnToolbarClick = nullptr;  // an unset callback is skipped
  Click(Host(), static_cast<float>(o.x + (r.left + r.right) / 2), static_cast<float>(o.y + (r.top + r.bottom) / 2));
  EXPECT_EQ(g_calls.toolbar, 1);
}

// The toolbar ends 4 pixels before the right edge and the strip ends 4 pixels before the toolbar,
// hence the 8. In a pane 600 wide, a toolbar of 30 would cover 566 to 596 and the strip 0 to 562.
TEST_F(OutputPaneTest, LayoutKeepsTheToolbarRightOfTheStripAndWithinItsHeight) {
  const int32_t w = pane_.Node->width;
  EXPECT_EQ(pane_.Tabs->x, 0);
  EXPECT_EQ(pane_.Tabs->height, 26);
  EXPECT_EQ(pane_.Toolbar->x + pane_.Toolbar->width, w - 4);
  EXPECT_EQ(pane_.Tabs->width, w - pane_.Toolbar->width - 8);
  // The hidden log and search controls are checked as well: they get their bounds while out of
  // sight, so selecting a tab only has to switch visibility.
  for (VX_WIDGET* content : {pane_.ResultsList, pane_.LogBox, pane_.SearchList}) {
    EXPECT_EQ(content->y, 26);
    EXPECT_EQ(content->width, w);
    EXPECT_EQ(content->height, pane_.Node->height - 26);
  }
  // A toolbar that would be taller than the strip gets exactly its height.
  vxToolbar_SetPadding(pane_.Toolbar, 4, 4, 30, 30);
  vx::LayoutOutputPane(&pane_);
  // Padding of 30 is already more than the strip's 26, so the height must be cut to the strip,
  // with the top at 0 rather than above the pane.
  EXPECT_EQ(pane_.Toolbar->height, 26);
  EXPECT_EQ(pane_.Toolbar->y, 0);
}

TEST_F(OutputPaneTest, ResultsRowsActivateOnDoubleClickAndEnter) {
  Fill(pane_.ResultsList);
  vx::SelectOutputTab(&pane_, 0);
  Pump();
  const VXPOINT p = RowPoint(pane_.ResultsList, 1);
  Click(Host(), static_cast<float>(p.x), static_cast<float>(p.y));
  EXPECT_TRUE(g_calls.rows.empty());  // a single click on a Results row does nothing
  DoubleClick(Host(), static_cast<float>(p.x), static_cast<float>(p.y));
  // DoubleClick sends a complete single click before the second press, and still just one
  // activation may arrive.
  ASSERT_EQ(g_calls.rows.size(), 1u);
  EXPECT_EQ(g_calls.rows[0], std::make_pair(0, uint64_t{101}));
  // The clicks left row 1 current and the list focused, so Down moves to row 2 and Enter reports
  // its data, 102.
  Press(Host(), SDLK_DOWN);
  Press(Host(), SDLK_RETURN);
  ASSERT_EQ(g_calls.rows.size(), 2u);
  EXPECT_EQ(g_calls.rows[1], std::make_pair(0, uint64_t{102}));
  EXPECT_EQ(g_calls.owner, FakeOwner());
}

// A press on a row arms the click, and the release decides which row is reported. Both ends must
// be on a row, and every release disarms, whether or not it reported something.
TEST_F(OutputPaneTest, SearchRowsActivateOnASingleClickThatStartsAndEndsOnARow) {
  Fill(pane_.SearchList);
  vx::SelectOutputTab(&pane_, 2);
  Pump();
  const VXPOINT r0 = RowPoint(pane_.SearchList, 0), r2 = RowPoint(pane_.SearchList, 2);
  // The middle of a seventh row would be 143 pixels down. The three rows end at 66 and the list is
  // 174 high, so the point is inside the list but on no row.
  const VXPOINT empty = RowPoint(pane_.SearchList, 6);
  const auto at = [](VXPOINT p) { return std::make_pair(static_cast<float>(p.x), static_cast<float>(p.y)); };
  Click(Host(), at(r2).first, at(r2).second);
  ASSERT_EQ(g_calls.rows.size(), 1u);
  EXPECT_EQ(g_calls.rows[0], std::make_pair(2, uint64_t{102}));
  // Press on one row, release on another: the row under the release.
  Down(Host(), at(r0).first, at(r0).second);
  Up(Host(), at(r2).first, at(r2).second);
  ASSERT_EQ(g_calls.rows.size(), 2u);
  EXPECT_EQ(g_calls.rows[1].second, 102u);
  // Press on empty space, release on a row: nothing.
  Down(Host(), at(empty).first, at(empty).second);
  Up(Host(), at(r0).first, at(r0).second);
  EXPECT_EQ(g_calls.rows.size(), 2u);
  // Press on a row, release on empty space: nothing, and the armed press is gone.
  Down(Host(), at(r0).first, at(r0).second);
  Up(Host(), at(empty).first, at(empty).second);
  EXPECT_EQ(g_calls.rows.size(), 2u);
  Down(Host(), at(empty).first, at(empty).second);
  Up(Host(), at(r0).first, at(r0).second);
  EXPECT_EQ(g_calls.rows.size(), 2u);
  // Enter on the current row.
  Press(Host(), SDLK_RETURN);
  ASSERT_EQ(g_calls.rows.size(), 3u);
  // Only the list is checked here, because which row is current after the presses above is not
  // what this test is about.
  EXPECT_EQ(g_calls.rows[2].first, 2);
}

// Click and Enter are the gestures that report a Search row when a callback is set, so both paths
// have to check the pointer before calling.
TEST_F(OutputPaneTest, NothingIsRaisedWithoutACallback) {
  pane_.OnRowActivated = nullptr;
  Fill(pane_.SearchList);
  vx::SelectOutputTab(&pane_, 2);
  Pump();
  const VXPOINT p = RowPoint(pane_.SearchList, 0);
  Click(Host(), static_cast<float>(p.x), static_cast<float>(p.y));
  Press(Host(), SDLK_RETURN);
  EXPECT_TRUE(g_calls.rows.empty());
}

TEST_F(OutputPaneTest, LogBoxAndStripPaintInTheWindowColour) {
  const VXTHEME_COLORS theme = vxTheme_Current();
  vx::SetLogText(&pane_, u"build finished");
  vx::SelectOutputTab(&pane_, 1);
  Pump();
  const VXPOINT o = Origin(pane_.LogBox);
  // The point lies far below the single line of text but still within the box's 174 pixels, so it
  // shows plain background. The mask leaves the alpha byte out of the comparison.
  EXPECT_EQ(PixelAt(Host(), o.x + 300, o.y + 150) & 0xFFFFFF, theme.Window & 0xFFFFFF);
  // The selected tab has no accent line: no Accent pixel anywhere in the strip.
  const VXPOINT t = Origin(pane_.Tabs);
  EXPECT_EQ(CountColor(Host(), VXRECT{t.x, t.y, t.x + pane_.Tabs->width, t.y + 26}, theme.Accent), 0);
  Shot(Host(), "output_pane_log");
}

}  // namespace output_pane_test
}  // namespace paneltest
