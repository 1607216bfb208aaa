// The window's chrome in split view and in the light theme, drawn for real
// in the offscreen driver: each pane's status bar lies inside its pane's
// width with every cell in view, and the pane scroll bars take the light
// theme's colours from the start.
#include "mw_fixture.h"

#include "mainwin/buffers.h"
#include "mainwin/layout.h"
#include "mainwin/status.h"
#include "vxControls/vxStatusBar/vxStatusBar.h"

namespace mwtest {
namespace split_layout_test {

class SplitLayout : public MainWindowTest {
 protected:
  void OpenTwo() {
    std::string lines;
    for (int i = 0; i < 300; ++i) lines += "print " + std::to_string(i) + "\n";
    ASSERT_TRUE(vx::OpenDocument(window, vx::U16(WriteFile("left.vexa", lines))));
    ASSERT_TRUE(vx::OpenDocument(window, vx::U16(WriteFile("right.vexa", lines))));
  }
};

TEST_F(SplitLayout, EachPanesStatusBarStaysInsideItsPaneWithItsCellsInView) {
  Create();
  OpenTwo();
  vx::SetSplitMode(window, vx::PaneSplit::LeftRight);
  vx::LayoutMainWindow(window);
  vx::UpdateMainWindow(window);
  Pump();
  Shot("split-status-bars");
  const int32_t W = Client()->width;
  for (VX_WIDGET* bar : {window.StatusBar1, window.StatusBar2}) {
    ASSERT_NE(bar, nullptr);
    SCOPED_TRACE(bar == window.StatusBar1 ? "pane 1" : "pane 2");
    EXPECT_TRUE(bar->visible);
    EXPECT_GE(bar->x, 0);
    EXPECT_LE(bar->x + bar->width, W);
    for (int32_t cell : {vx::kCellName, vx::kCellPosition, vx::kCellEncoding, vx::kCellLineEnds}) {
      VXRECT r{};
      ASSERT_TRUE(vxStatusBar_GetPanelRect(bar, cell, &r));
      EXPECT_LE(r.right, bar->width) << "cell " << cell << " runs off its bar";
    }
  }
  EXPECT_LE(window.StatusBar1->x + window.StatusBar1->width, window.StatusBar2->x);
}

TEST_F(SplitLayout, PaneScrollBarsAreLightInTheLightTheme) {
  ASSERT_TRUE(vx::WriteAtomic(ConfigDir() + "/settings.toml", "[ui]\ntheme_mode = 'light'\n").Ok());
  Create();
  OpenTwo();
  vx::LayoutMainWindow(window);
  Pump();
  Shot("light-scroll-bars");
  VX_WIDGET* v = window.PaneVScroll[0];
  ASSERT_NE(v, nullptr);
  ASSERT_TRUE(v->visible) << "300 lines need a scroll bar";
  VXRECT r{};
  vxWidget_WindowRect(v, &r);
  // The track near the bottom, below the thumb at the top.
  const uint32_t px = PixelAt((r.left + r.right) / 2, r.bottom - 6);
  const int lum = static_cast<int>((px >> 16 & 0xFF) + (px >> 8 & 0xFF) + (px & 0xFF)) / 3;
  EXPECT_GT(lum, 160) << std::hex << px;
}

}  // namespace split_layout_test
}  // namespace mwtest
