// Status cells, window title and tab strip for real documents: the name
// with the count of other buffers and the modified mark, caret position,
// encoding and line ends read from the file, tooltips, and the tabs
// following the buffer list.
#include "mw_fixture.h"

#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/layout.h"
#include "mainwin/status.h"
#include "platform/platform/version.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxStatusBar/vxStatusBar.h"
#include "vxControls/vxTabBar/vxTabBar.h"

namespace mwtest {
namespace {

class StatusAndTabs : public MainWindowTest {};

TEST_F(StatusAndTabs, CellsTitleAndTabsFollowTheDocuments) {
  const std::string one = WriteFile("one.vexa", "print 1\n");
  const std::string two = WriteFile("two.bas", std::string("\xEF\xBB\xBF") + "print 2\r\n");
  const std::string main = WriteFile("main.vexa", "print 3\rprint 4\r");
  Create();
  ASSERT_TRUE(vx::OpenFile(window, vx::U16(one)));
  vx::UpdateMainWindow(window);
  EXPECT_EQ(vx::GetStatusText(window, vx::kCellName), u"one.vexa");
  EXPECT_EQ(vx::GetStatusText(window, vx::kCellPosition), u"Ln 1, Col 1");
  EXPECT_EQ(vx::GetStatusText(window, vx::kCellEncoding), u"UTF-8");
  EXPECT_EQ(vx::GetStatusText(window, vx::kCellLineEnds), u"LF");
  ASSERT_TRUE(vx::OpenFile(window, vx::U16(two)));
  vx::UpdateMainWindow(window);
  EXPECT_EQ(vx::GetStatusText(window, vx::kCellEncoding), u"UTF-8 (BOM)");
  EXPECT_EQ(vx::GetStatusText(window, vx::kCellLineEnds), u"CRLF");
  ASSERT_TRUE(vx::OpenFile(window, vx::U16(main)));
  vx::UpdateMainWindow(window);
  EXPECT_EQ(vx::GetStatusText(window, vx::kCellName), u"main.vexa (+2 more)");
  EXPECT_EQ(vx::GetStatusText(window, vx::kCellLineEnds), u"CR");
  EXPECT_EQ(window.LastWindowTitle, vx::WindowTitle(vx::U16(main)));
  // The tab strip holds one tab per buffer in list order, the active one selected.
  ASSERT_EQ(vxTabBar_GetCount(window.TabStrip), static_cast<int32_t>(window.Docs.Buffers.size()));
  EXPECT_EQ(vxTabBar_GetTabText(window.TabStrip, vxTabBar_GetCurSel(window.TabStrip)), u"main.vexa");
  // A change marks the name, the tab and the title stays.
  CodeView* view = vx::GetActiveEditor(window);
  CodeView_GotoPos(view, 0);
  CodeView_Focus(view);
  Press(SDLK_TAB);
  vx::UpdateMainWindow(window);
  EXPECT_EQ(vx::GetStatusText(window, vx::kCellName), u"main.vexa * (+2 more)");
  EXPECT_EQ(vxTabBar_GetTabText(window.TabStrip, vxTabBar_GetCurSel(window.TabStrip)), u"main.vexa *");
  EXPECT_EQ(vx::GetStatusText(window, vx::kCellPosition), u"Ln 1, Col 5");  // a tab of four
  // Tooltips.
  EXPECT_EQ(vx::GetStatusTooltip(window, vx::kCellName, false), vx::U16(main));
  EXPECT_EQ(vx::GetStatusTooltip(window, vx::kCellProject, false), u"no project: a click makes one");
  EXPECT_EQ(vx::GetStatusTooltip(window, vx::kCellSettings, false), u"Ctrl+Comma");
}

TEST_F(StatusAndTabs, StickyMessageShowsOnlyInTheFocusedPanesBar) {
  Create();
  vx::NewFile(window);
  vx::SetSplitMode(window, vx::PaneSplit::LeftRight);
  ASSERT_TRUE(vx::IsSplit(window));
  vx::SetStickyStatusMessage(window, u"done");
  const bool second = window.Docs.SecondPaneFocused;
  VX_WIDGET* focused = second ? window.StatusBar2 : window.StatusBar1;
  VX_WIDGET* other = second ? window.StatusBar1 : window.StatusBar2;
  EXPECT_EQ(vxStatusBar_GetPanelText(focused, vx::kCellMessage), u"done");
  EXPECT_EQ(vxStatusBar_GetPanelText(other, vx::kCellMessage), u"");
}

}  // namespace
}  // namespace mwtest
