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
#include "mainwin/build_cmds.h"
#include "mainwin/commands.h"
#include "mainwin/projects.h"
#include "core/commands/commands.h"
#include "platform/fs.h"
#include "platform/platform.h"
#include "vxControls/vxCodeEdit/vxCodeEdit.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "mainwin/status.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxStatusBar/vxStatusBar.h"
#include "vxControls/vxTooltip/vxTooltip.h"

namespace mwtest {
namespace tooltip_x11_test {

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

// Stopped in the debugger, the pointer resting on a variable in the code
// shows its value as a tip; the tip goes once the pointer leaves the window.
TEST_F(TooltipX11, TheValueTipOverTheCodeGoesWhenThePointerLeavesTheWindow) {
  if (!vx::IsRegularFile(VEXA_EXE)) GTEST_SKIP() << "the compiler is not built";
  if (vx::FindLldbDap("").empty()) VX_SKIP_FOR_TOOL("no lldb-dap");
  setenv("XDG_CACHE_HOME", (Root() + "/cache").c_str(), 1);
  const std::string source = WriteFile("Gui/main.vexa", "Dim count As Integer = 21\nPrint count\nEnd 0\n");
  const std::string project =
      WriteFile("Gui/project.toml", "[package]\nname = 'Gui'\n\n[target.app]\nmain = 'main.vexa'\nsubsystem = 'gui'\n");
  Create();
  window.Config.Settings.vexa = vx::U16(VEXA_EXE);
  ASSERT_TRUE(vx::OpenProject(window, project));
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(source)));
  PumpFor(200);
  vx::EditBuffer* b = vx::GetActiveBuffer(window);
  ASSERT_NE(b, nullptr);
  vx::ToggleBreakpoint(window, b, 1);  // Print count
  Press(SDLK_F6);
  ASSERT_TRUE(PumpUntil([&] { return window.Debug.DebugActive && window.Debug.DebugStopped; }, 60000))
      << vx::U8(window.StickyStatusMessage) << "\n" << vx::U8(window.Build.BuildLog);
  if (window.Debug.DebugStatus.find(u"main.vexa:2") == std::u16string::npos) {
    Press(SDLK_F6);  // from the entry stop on to the breakpoint
    ASSERT_TRUE(PumpUntil([&] { return window.Debug.DebugStopped || !window.Debug.DebugActive; }, 20000));
  }
  ASSERT_NE(window.Debug.DebugStatus.find(u"main.vexa:2"), std::u16string::npos) << vx::U8(window.Debug.DebugStatus);
  // The middle of "count" in "Print count", in the editor's window pixels.
  VX_WIDGET* editor = CodeView_GetEditor(&b->View);
  constexpr uint32_t kPositionFromLine = 2167, kPointX = 2164, kPointY = 2165, kTextHeight = 2279;
  const int64_t at = vxCodeEdit_Send(editor, kPositionFromLine, 1) + 8;
  VXRECT r{};
  vxWidget_WindowRect(editor, &r);
  const int64_t x = r.left + vxCodeEdit_Send(editor, kPointX, 0, at);
  const int64_t y = r.top + vxCodeEdit_Send(editor, kPointY, 0, at) + vxCodeEdit_Send(editor, kTextHeight, 1) / 2;
  RunWhilePumping({"/usr/bin/xdotool", "mousemove", "--window", WindowNumber(), std::to_string(x), std::to_string(y)});
  ASSERT_TRUE(PumpUntil([&] { return CodeView_IsCallTipActive(&b->View); }, 4000)) << "no value tip";
  EXPECT_EQ(vx::U8(window.Debug.ValueTip).rfind("count = 21", 0), 0u) << vx::U8(window.Debug.ValueTip);
  RunWhilePumping({"/usr/bin/xdotool", "mousemove", "1275", "895"});
  EXPECT_TRUE(PumpUntil([&] { return !CodeView_IsCallTipActive(&b->View); }, 2000)) << "the value tip stayed";
  PumpFor(1000);
  EXPECT_FALSE(CodeView_IsCallTipActive(&b->View)) << "the value tip came back with the pointer outside";
  // Back on the variable, then another window comes to the front.
  RunWhilePumping({"/usr/bin/xdotool", "mousemove", "--window", WindowNumber(), std::to_string(x), std::to_string(y)});
  ASSERT_TRUE(PumpUntil([&] { return CodeView_IsCallTipActive(&b->View); }, 4000)) << "no value tip the second time";
  VX_FORM* other = vxForm_Create(u"Other", 300, 200, nullptr, 1.0f);
  ASSERT_NE(other, nullptr);
  vxForm_Show(other);
  EXPECT_TRUE(PumpUntil([&] { return !CodeView_IsCallTipActive(&b->View); }, 2000)) << "the value tip stayed in front";
  PumpFor(1000);
  EXPECT_FALSE(CodeView_IsCallTipActive(&b->View)) << "the value tip came back over the other window";
  vxForm_Destroy(other);
  vx::RunCommand(window, vx::kCmdStopDebugging);
  PumpUntil([&] { return !window.Debug.DebugActive; }, 10000);
}

}  // namespace tooltip_x11_test
}  // namespace mwtest
