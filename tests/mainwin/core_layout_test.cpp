// Geometry of the main window: menu bar, tab strip, editor area and status
// row; the explorer's and the output pane's bounds; the split view; and how
// it all scales.
#include "mw_fixture.h"

#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/layout.h"
#include "mainwin/status.h"
#include "panels/explorer.h"
#include "panels/output_pane.h"
#include "panels/start_page.h"

namespace mwtest {
namespace core_layout_test {

// Each test changes a stored size, setting or split mode, runs LayoutMainWindow and then reads
// positions back from the widgets. The expected numbers share one set of heights at scale 1: menu
// bar 26, tab strip 28, horizontal bar row 12, status row 24. In a 640 pixel high client the
// status row therefore starts at 616.
class MainWindowLayout : public MainWindowTest {
 protected:
  // A shown window with one document (the start page gone), no explorer,
  // at `scale`, with a client area of width x height pixels.
  void MakeDocumentWindow(float scale, int32_t width, int32_t height) {
    // The window has to exist before its settings, host and buffers can be used. The closing
    // layout call makes the assigned settings and the client size show in the widget bounds.
    Create(scale);
    vx::NewFile(window);
    window.Config.Settings.explorer = false;
    window.Config.Settings.show_menu = true;
    window.Config.Settings.tab_strip = true;
    vxHost_SetClientSize(Host(), width, height);
    Pump();
    vx::LayoutMainWindow(window);
  }
  static VXRECT Bounds(VX_WIDGET* w) { return VXRECT{w->x, w->y, w->x + w->width, w->y + w->height}; }
};

// Checks the vertical stack from top to bottom. For 960 x 640 at scale 1 the editor runs from 26 +
// 28 = 54 to 640 - 24 - 12 = 604; at scale 2 and 1280 high it runs from 108 to 1208.
TEST_F(MainWindowLayout, OnePaneFillsTheAreaBetweenTabStripAndStatusRow) {
  struct Case {
    float scale;
    int32_t width, height;
  } cases[] = {{1.0f, 960, 640}, {1.0f, 1200, 800}, {2.0f, 1920, 1280}};
  for (const Case& c : cases) {
    // Two cases share scale 1, so the width is traced as well to tell them apart in a failure.
    SCOPED_TRACE(c.scale);
    SCOPED_TRACE(c.width);
    MakeDocumentWindow(c.scale, c.width, c.height);
    ASSERT_FALSE(vx::IsStartPageShowing(window));
    const auto s = [&](int32_t v) { return static_cast<int32_t>(v * c.scale); };
    EXPECT_TRUE(window.Menus.MenuBar->visible);
    EXPECT_EQ(window.Menus.MenuBar->y, 0);
    EXPECT_EQ(window.Menus.MenuBar->height, s(26));
    EXPECT_EQ(window.Menus.MenuBar->width, c.width);
    EXPECT_TRUE(window.TabStrip->visible);
    EXPECT_EQ(window.TabStrip->y, s(26));
    EXPECT_EQ(window.TabStrip->height, s(28));
    EXPECT_EQ(window.StatusBar1->y, c.height - s(24));
    EXPECT_EQ(window.StatusBar1->height, s(24));
    EXPECT_EQ(window.StatusBar1->width, c.width);
    VX_WIDGET* editor = window.Docs.Pane1Buffer->View.Editor;
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->visible);
    EXPECT_EQ(editor->y, s(54));
    // The row of the horizontal bar is kept free below the editor.
    EXPECT_EQ(editor->y + editor->height, c.height - s(24) - s(12));
    EXPECT_FALSE(window.StatusBar2->visible);
    // MakeDocumentWindow creates a window on each pass, so this one goes first.
    Destroy();
  }
}

// The three cases are a width that fits, one too large and one too small. In a 960 pixel client
// 1000 is cut to 755, which with the 5 pixel gap leaves 200 for the editor; 50 is raised to the
// minimum of 120.
TEST_F(MainWindowLayout, ExplorerWidthIsClampedToWhatTheClientLeaves) {
  MakeDocumentWindow(1.0f, 960, 640);
  window.Config.Settings.explorer = true;
  struct Case {
    int32_t stored, shown;
  } cases[] = {{220, 220}, {1000, 755}, {50, 120}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    window.Panes.ExplorerWidth = c.stored;
    vx::LayoutMainWindow(window);
    EXPECT_EQ(vx::ComputeExplorerWidth(window), c.shown);
    VX_WIDGET* panel = window.ExplorerPanel->Panel;
    EXPECT_TRUE(panel->visible);
    EXPECT_EQ(panel->x, 0);
    EXPECT_EQ(panel->width, c.shown);
    EXPECT_EQ(panel->y, 26);                   // below the menu bar
    EXPECT_EQ(panel->y + panel->height, 616);  // down to the status row
    EXPECT_EQ(window.Docs.Pane1Buffer->View.Editor->x, c.shown + 5);
  }
  // On the right the editor column starts at 0.
  window.Panes.ExplorerWidth = 220;
  window.Config.Settings.explorer_side = true;
  vx::LayoutMainWindow(window);
  EXPECT_EQ(window.ExplorerPanel->Panel->x, 960 - 220);
  EXPECT_EQ(window.Docs.Pane1Buffer->View.Editor->x, 0);
}

// The largest height is 640 - 28 - 60 - 24 - 26 = 502. The pane's top is then at 616 - 502 = 114,
// exactly 60 pixels below the tab strip's lower edge at 54. A stored 20 is raised to 80.
TEST_F(MainWindowLayout, DockedOutputPaneKeepsItsBoundsAndLeavesTheEditorSixty) {
  MakeDocumentWindow(1.0f, 960, 640);
  window.Panes.OutputShown = true;
  struct Case {
    int32_t stored, shown;
  } cases[] = {{170, 170}, {20, 80}, {10000, 640 - 28 - 60 - 24 - 26}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    window.Panes.OutputPaneHeight = c.stored;
    vx::LayoutMainWindow(window);
    EXPECT_EQ(vx::ComputeOutputHeight(window), c.shown);
    VX_WIDGET* pane = window.OutputPane->Node;
    EXPECT_TRUE(pane->visible);
    EXPECT_EQ(pane->y + pane->height, 616);
    EXPECT_EQ(pane->height, c.shown);
    EXPECT_TRUE(window.Panes.OutputSplitter->visible);
    EXPECT_EQ(window.Panes.OutputSplitter->y, pane->y);
  }
  // Dragging the divider to the bottom gives the smallest pane.
  EXPECT_EQ(vx::OutputHeightForDivider(window, 640), 80);
  // The height is measured from the divider up from the status row's top at 616, not from the
  // client's bottom edge.
  EXPECT_EQ(vx::OutputHeightForDivider(window, 616 - 200), 200);
}

// The 5 pixel bar is taken off before the halves are shared out: 478 + 5 + 477 = 960. Asking for
// the same split mode a second time returns to one pane.
TEST_F(MainWindowLayout, SplitLeftRightDividesTheColumnAndRunsTheBarToTheBottom) {
  MakeDocumentWindow(1.0f, 960, 640);
  vx::SetSplitMode(window, vx::PaneSplit::LeftRight);
  vx::LayoutMainWindow(window);
  ASSERT_TRUE(vx::IsSplit(window));
  VX_WIDGET* left = window.Docs.Pane1Buffer->View.Editor;
  VX_WIDGET* right = window.Docs.Pane2Buffer->View.Editor;
  ASSERT_NE(window.SplitBar, nullptr);
  // 0.5 x 955 = 477.5 rounds to 478 (ties to even).
  EXPECT_EQ(window.SplitBar->x, 478);
  EXPECT_EQ(window.SplitBar->width, 5);
  EXPECT_EQ(window.SplitBar->y + window.SplitBar->height, 640);  // over the status row
  EXPECT_EQ(left->x, 0);
  // A pane's width includes its vertical bar, so the editor alone is narrower than its half.
  EXPECT_EQ(left->width + window.PaneVScroll[0]->width, 478);
  EXPECT_EQ(right->x, 483);
  EXPECT_EQ(right->width + window.PaneVScroll[1]->width, 477);
  EXPECT_TRUE(window.StatusBar2->visible);
  EXPECT_EQ(window.StatusBar1->width, 478);
  EXPECT_EQ(window.StatusBar2->x, 483);
  // Split views always show both vertical bars.
  EXPECT_TRUE(window.PaneVScroll[0]->visible);
  EXPECT_TRUE(window.PaneVScroll[1]->visible);
  Shot("mainwin_split_left_right");

  // Unsplitting hides the second pane's widgets again.
  vx::SetSplitMode(window, vx::PaneSplit::LeftRight);
  vx::LayoutMainWindow(window);
  EXPECT_FALSE(vx::IsSplit(window));
  EXPECT_FALSE(window.StatusBar2->visible);
}

// Stacked from the top: pane one's editor, its 12 pixel horizontal bar row, its 24 pixel status
// bar, the 5 pixel divider, then pane two's editor with no tab strip between. The second status
// bar takes the usual bottom row at 616.
TEST_F(MainWindowLayout, SplitTopBottomPutsPaneOnesStatusBarUnderIt) {
  MakeDocumentWindow(1.0f, 960, 640);
  vx::SetSplitMode(window, vx::PaneSplit::TopBottom);
  vx::LayoutMainWindow(window);
  ASSERT_TRUE(vx::IsSplit(window));
  VX_WIDGET* top = window.Docs.Pane1Buffer->View.Editor;
  EXPECT_EQ(window.StatusBar1->y, top->y + top->height + 12);
  EXPECT_EQ(window.StatusBar1->width, 960);
  EXPECT_EQ(window.SplitBar->y, window.StatusBar1->y + 24);
  EXPECT_EQ(window.StatusBar2->y, 616);
  EXPECT_EQ(window.Docs.Pane2Buffer->View.Editor->y, window.SplitBar->y + 5);
}

// No file is created here, since that would replace the start page. Pane one still has its buffer
// and editor, only hidden, and with a tab strip height of 0 the page begins directly under the
// menu bar.
TEST_F(MainWindowLayout, StartPageCoversTheEditorAreaWithoutTabStrip) {
  Create();
  ASSERT_TRUE(vx::IsStartPageShowing(window));
  EXPECT_EQ(vx::TabStripHeight(window), 0);
  EXPECT_FALSE(window.TabStrip->visible);
  EXPECT_TRUE(window.StartPage->Node->visible);
  EXPECT_FALSE(window.Docs.Pane1Buffer->View.Editor->visible);
  EXPECT_EQ(window.StartPage->Node->y, vx::MenuBarHeight(window));
  // Cells 0, 2, 7 and 8 are empty on the start page.
  for (int32_t cell : {vx::kCellName, vx::kCellPosition, vx::kCellEncoding, vx::kCellLineEnds})
    EXPECT_EQ(vx::GetStatusText(window, cell), u"") << cell;
}

// Moving c in a, b, c gives c, a, b; moving it again changes nothing and adds no second entry.
TEST_F(MainWindowLayout, RecentOrderPutsTheActivatedBufferFirstOnce) {
  Create();
  vx::EditBuffer a, b, c;
  window.Docs.RecentOrder = {&a, &b, &c};
  vx::MoveToRecentFront(window, &c);
  EXPECT_EQ(window.Docs.RecentOrder, (std::vector<vx::EditBuffer*>{&c, &a, &b}));
  vx::MoveToRecentFront(window, &c);
  EXPECT_EQ(window.Docs.RecentOrder, (std::vector<vx::EditBuffer*>{&c, &a, &b}));
  // The list points at this test's local buffers, which end with the test body while the fixture's
  // window lives on.
  window.Docs.RecentOrder.clear();
}

}  // namespace core_layout_test
}  // namespace mwtest
