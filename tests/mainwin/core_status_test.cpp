// Status cells, window title and tab strip for real documents: the name
// with the count of other buffers and the modified mark, caret position,
// encoding and line ends read from the file, tooltips, and the tabs
// following the buffer list.
#include "mw_fixture.h"

#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/layout.h"
#include "mainwin/projects.h"
#include "mainwin/status.h"
#include "platform/version.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxStatusBar/vxStatusBar.h"
#include "vxControls/vxTabBar/vxTabBar.h"

namespace mwtest {
namespace core_status_test {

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

TEST_F(StatusAndTabs, AProjectWithoutAStoredBuildShowsTheBuildItUses) {
  const std::string project = WriteFile("p/project.toml", "[package]\nname = \"p\"\n");
  Create();
  ASSERT_TRUE(vx::OpenProject(window, project));
  ASSERT_TRUE(window.ProjectOpen);
  window.ProjectBuild.clear();
  vx::UpdateMainWindow(window);
  EXPECT_EQ(vx::GetStatusText(window, vx::kCellBuild), u"Debug");
  window.ProjectBuild = u"release";  // stored in other letter case
  vx::UpdateMainWindow(window);
  EXPECT_EQ(vx::GetStatusText(window, vx::kCellBuild), u"Release");
  // The title names the project's folder and file with this system's separator.
  const std::string main = WriteFile("p/main.vexa", "print 1\n");
  ASSERT_TRUE(vx::OpenFile(window, vx::U16(main)));
  vx::UpdateMainWindow(window);
  EXPECT_EQ(window.LastWindowTitle, vx::WindowTitle(vx::U16(main) + u" [p/project.toml]"));
}

TEST_F(StatusAndTabs, TheActiveTabIsAlwaysInViewWhenTabsOverflow) {
  Create();
  for (int i = 0; i < 14; ++i) {
    SCOPED_TRACE(i);
    const std::string path = WriteFile("a-rather-long-file-name-" + std::to_string(i) + ".vexa", "print 1\n");
    ASSERT_TRUE(vx::OpenFile(window, vx::U16(path)));
    vx::UpdateMainWindow(window);
    VX_WIDGET* strip = window.TabStrip;
    const int32_t sel = vxTabBar_GetCurSel(strip);
    ASSERT_GE(sel, 0);
    VXRECT tab{}, inner{}, text{}, icon{}, close{};
    ASSERT_TRUE(vxTabBar_GetTabRect(strip, sel, &tab));
    ASSERT_TRUE(vxTabBar_GetTabParts(strip, sel, &inner, &text, &icon, &close));
    EXPECT_GE(tab.left, 0);
    EXPECT_LE(tab.right, strip->width) << "the active tab ends inside the strip, not under the arrows";
    EXPECT_LE(close.right, strip->width);
  }
  EXPECT_TRUE(window.TabScrollButtons->visible) << "the tabs did overflow";
  Shot("tabs-overflow");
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

// A message longer than the bar has room for is cut short in its cell: the
// Project, Settings and Keys buttons and the cells after them stay where a
// click reaches them, and a wider window shows more of the message again.
TEST_F(StatusAndTabs, ALongMessageIsCutShortAndTheButtonsStay) {
  Create();
  vx::NewFile(window);
  std::u16string message = u"libapp.so is a library:";
  while (message.size() < 400) message += u" a program that uses it is what runs";
  vx::SetStickyStatusMessage(window, message);
  VX_WIDGET* bar = window.StatusBar1;
  const auto shownWidth = [&]() -> size_t {
    const std::u16string shown = vxStatusBar_GetPanelText(bar, vx::kCellMessage);
    EXPECT_LT(shown.size(), message.size());
    EXPECT_EQ(shown.back(), u'\u2026');
    EXPECT_EQ(message.rfind(shown.substr(0, shown.size() - 1), 0), 0u) << vx::U8(shown);
    for (int32_t cell : {vx::kCellProject, vx::kCellSettings, vx::kCellKeys, vx::kCellLineEnds}) {
      VXRECT r{};
      EXPECT_TRUE(vxStatusBar_GetPanelVisible(bar, cell)) << cell;
      EXPECT_TRUE(vxStatusBar_GetPanelRect(bar, cell, &r));
      EXPECT_GT(r.right, r.left) << cell;
      EXPECT_LE(r.right, bar->width) << cell;
    }
    return shown.size();
  };
  const size_t narrow = shownWidth();
  EXPECT_EQ(window.StatusMessage, message);
  SDL_SetWindowSize(Host()->window, 1400, 700);
  PumpFor(200);
  vx::LayoutMainWindow(window);
  EXPECT_GT(shownWidth(), narrow);
  // A short message again is shown whole.
  vx::SetStickyStatusMessage(window, u"done");
  EXPECT_EQ(vxStatusBar_GetPanelText(bar, vx::kCellMessage), u"done");
}

}  // namespace core_status_test
}  // namespace mwtest
