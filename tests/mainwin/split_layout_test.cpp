// The window's chrome in split view and in the light theme, drawn for real
// in the offscreen driver: each pane's status bar lies inside its pane's
// width with every cell in view, and the pane scroll bars take the light
// theme's colours from the start.
#include "mw_fixture.h"

#include <functional>

#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "vxControls/vxTabBar/vxTabBar.h"
#include "design/formdesigner/palettes.h"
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

namespace mwtest {
namespace split_layout_test {

// The designers' palettes belong to the pane the user works in: when the
// focus goes to the other pane (Next Pane, a click in its editor or on its
// form or report, its tab), the form's or the report's palettes follow that
// pane's document, or go when it shows code, and sit inside that pane.
TEST_F(SplitLayout, TheDesignerPalettesFollowThePaneThatTakesTheFocus) {
  WriteFile("F/frmA/frmA.vxform", "format = 1\n\n[form]\ncaption = \"A\"\nwidth = 200\nheight = 120\n");
  WriteFile("R/Sales.vxreport",
            "format = 1\n[report]\ntitle = \"Sales\"\n[[band]]\nid = \"title\"\nkind = \"report_header\"\n"
            "height = 30\n[[item]]\nid = \"t\"\nband = \"title\"\nkind = \"text\"\ntext = \"Sales\"\n"
            "rect = [10, 4, 200, 20]\n");
  Create();
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(WriteFile("code.vexa", "print 1\n"))));
  vx::EditBuffer* code = vx::GetActiveBuffer(window);
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(Root() + "/R/Sales.vxreport")));
  vx::EditBuffer* report = vx::GetActiveBuffer(window);
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(Root() + "/F/frmA/frmA.vxform")));
  vx::EditBuffer* form = vx::GetActiveBuffer(window);
  ASSERT_NE(form->FormDesigner, nullptr);
  ASSERT_NE(report->ReportDesigner, nullptr);
  Ctrl(SDLK_BACKSLASH);  // the form on the left, the report (used last before it) on the right, focused
  ASSERT_EQ(window.Docs.Pane1Buffer, form);
  ASSERT_EQ(window.Docs.Pane2Buffer, report);

  const auto tabOf = [&](vx::EditBuffer* buffer) {
    VXRECT r{}, s{};
    EXPECT_TRUE(vxTabBar_GetTabRect(window.TabStrip, vx::BufferIndex(window, buffer), &r));
    vxWidget_WindowRect(window.TabStrip, &s);
    Click(s.left + (r.left + r.right) / 2.0f, s.top + (r.top + r.bottom) / 2.0f);
  };
  enum Palettes { kNone, kForm, kReport };
  const struct Step {
    const char* how;
    std::function<void()> act;
    bool secondPane;
    Palettes shown;
  } steps[] = {
      {"Next Pane to the form", [&] { Ctrl(SDLK_GRAVE); }, false, kForm},
      {"Next Pane back to the report", [&] { Ctrl(SDLK_GRAVE); }, true, kReport},
      {"the form's tab", [&] { tabOf(form); }, false, kForm},
      {"a click on the report", [&] { ClickWidget(vx::DesignerFocusWidget(*report)); }, true, kReport},
      {"the report's pane given the code by its tab", [&] { tabOf(code); }, true, kNone},
      {"Next Pane to the form again", [&] { Ctrl(SDLK_GRAVE); }, false, kForm},
      {"a click in the code", [&] { ClickWidget(code->View.Editor); }, true, kNone},
      {"a click on the form", [&] { ClickWidget(vx::DesignerFocusWidget(*form)); }, false, kForm},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.how);
    s.act();
    // A focus moved from inside a canvas's or an editor's own event has the
    // palettes follow on the window's next turn (a 1 ms timer), which a
    // fast machine's few rounds of events can finish before.
    PumpUntil([&] {
      return (window.FormPalettes.Shown != 0) == (s.shown == kForm) &&
             (window.ReportPalettes.visible != 0) == (s.shown == kReport);
    }, 1000);
    EXPECT_EQ(window.Docs.SecondPaneFocused, s.secondPane);
    EXPECT_EQ(window.FormPalettes.Shown != 0, s.shown == kForm);
    EXPECT_EQ(window.ReportPalettes.visible, s.shown == kReport);
    if (s.shown == kNone) continue;
    if (s.shown == kForm) {
      EXPECT_EQ(window.FormPalettes.Surface, form->FormDesigner);
    } else {
      EXPECT_EQ(window.ReportPalettes.surface, report->ReportDesigner);
    }
    // The palettes and the designer sit inside the focused pane.
    VX_WIDGET* toolbox =
        s.shown == kForm ? window.FormPalettes.Palettes[0].Panel : window.ReportPalettes.containers[0];
    ASSERT_NE(toolbox, nullptr);
    VXRECT left{}, designer{};
    vxWidget_WindowRect(toolbox, &left);
    vxWidget_WindowRect(vx::BufferViewWidget(s.shown == kForm ? *form : *report), &designer);
    const int32_t split = window.SplitBar ? window.SplitBar->x : 0;
    const int32_t from = s.secondPane ? split : 0, to = s.secondPane ? Client()->width : split;
    EXPECT_GE(left.left, from);
    EXPECT_LE(left.right, to);
    EXPECT_GE(designer.left, from);
    EXPECT_LE(designer.right, to);
  }
}

}  // namespace split_layout_test
}  // namespace mwtest
