// A tooltip of the main window on a real X server, the pointer moved by
// xdotool as a person moves it: it shows where the pointer rests and goes
// once the pointer leaves the window, or once another window takes the
// focus, instead of staying over whatever is there.
#include "x11_fixture.h"

#include <SDL3/SDL.h>

#include <string>

#include "base/text.h"
#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/status.h"
#include "vxControls/vxStatusBar/vxStatusBar.h"
#include "vxControls/vxTooltip/vxTooltip.h"

namespace mwtest {
namespace {

class TooltipX11 : public X11WindowTest {
 protected:
  std::string WindowNumber() {
    const SDL_PropertiesID props = SDL_GetWindowProperties(Host()->window);
    return std::to_string(SDL_GetNumberProperty(props, SDL_PROP_WINDOW_X11_WINDOW_NUMBER, 0));
  }
  // Rests the pointer on the name cell of the status bar until its tip shows.
  bool ShowNameCellTip() {
    VXRECT bar{}, cell{};
    vxWidget_WindowRect(window.StatusBar1, &bar);
    if (!vxStatusBar_GetPanelRect(window.StatusBar1, vx::kCellName, &cell)) return false;
    const int32_t x = bar.left + (cell.left + cell.right) / 2, y = bar.top + (cell.top + cell.bottom) / 2;
    RunWhilePumping({"/usr/bin/xdotool", "mousemove", "--window", WindowNumber(), std::to_string(x),
                     std::to_string(y)});
    return PumpUntil([&] { return vxTooltip_Current() != nullptr; }, 4000);
  }
};

TEST_F(TooltipX11, ATipGoesWhenThePointerLeavesTheWindow) {
  const std::string source = WriteFile("main.vexa", "Dim n As Integer\nPrint n\n");
  Create();
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(source)));
  PumpFor(300);
  ASSERT_TRUE(ShowNameCellTip()) << "no tip over the name cell";
  // Straight out of the window, to the screen's far corner.
  RunWhilePumping({"/usr/bin/xdotool", "mousemove", "1275", "895"});
  EXPECT_TRUE(PumpUntil([&] { return vxTooltip_Current() == nullptr; }, 2000)) << "the tip stayed";
  PumpFor(1000);
  EXPECT_EQ(vxTooltip_Current(), nullptr) << "the tip came back with the pointer outside";
}

// Test Form opens its window in front of the main one while the tip shows:
// the tip goes with the focus, and does not come back over the form.
TEST_F(TooltipX11, ATipGoesWhenTestFormOpensInFront) {
  const std::string form =
      WriteFile("frmA/frmA.vxform", "format = 1\n\n[form]\ncaption = \"Tried\"\nwidth = 300\nheight = 200\n");
  WriteFile("frmA/frmA.vexa", "#module \"frmA\"\n");
  Create();
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(form)));
  PumpFor(300);
  ASSERT_TRUE(ShowNameCellTip()) << "no tip over the name cell";
  Press(SDLK_F5, SDL_KMOD_LALT);  // Test Form
  ASSERT_NE(window.TestFormWindow, nullptr);
  EXPECT_TRUE(PumpUntil([&] { return vxTooltip_Current() == nullptr; }, 2000)) << "the tip stayed";
  PumpFor(1000);
  EXPECT_EQ(vxTooltip_Current(), nullptr) << "the tip came back over the form";
  // Moved on to another cell, the pointer gets that cell's tip.
  VXRECT bar{}, cell{};
  vxWidget_WindowRect(window.StatusBar1, &bar);
  ASSERT_TRUE(vxStatusBar_GetPanelRect(window.StatusBar1, vx::kCellSettings, &cell));
  RunWhilePumping({"/usr/bin/xdotool", "mousemove", "--window", WindowNumber(),
                   std::to_string(bar.left + (cell.left + cell.right) / 2),
                   std::to_string(bar.top + (cell.top + cell.bottom) / 2)});
  EXPECT_TRUE(PumpUntil([&] { return vxTooltip_Current() != nullptr; }, 4000)) << "no tip after the pointer moved on";
}

}  // namespace
}  // namespace mwtest
