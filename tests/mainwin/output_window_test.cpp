// The output pane in the main window: shown and hidden, floated into a
// window of its own and docked again (the floating window keeps its
// position and size), its Debug tab, and the Next Pane walk.
#include "mw_fixture.h"

#include "core/commands/commands.h"
#include "mainwin/buffer_save.h"
#include "mainwin/buffers.h"
#include "mainwin/build_cmds.h"
#include "documents/documents.h"
#include "mainwin/commands.h"
#include "mainwin/layout.h"
#include "mainwin/output_window.h"
#include "panels/output_pane.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxToolbar/vxToolbar.h"

namespace mwtest {
namespace output_window_test {

// Puts the output pane through its hidden, docked and floating states in a real main window and
// checks widgets, focus and stored geometry after the steps. Tests act through commands, direct
// calls or SDL events, pump the event loop where work is queued, then read window.Panes and
// window.OutputPane. Floating moves the pane's root widget to another host and docking moves it
// back, so the helpers look up the host and focus afresh on each call.
class OutputWindow : public MainWindowTest {
 protected:
  VX_WIDGET* PaneRoot() const { return window.OutputPane->Node; }
  // Null while no floating window exists. Don't keep the result across Float(), because docking
  // destroys that window.
  VX_HOST* FloatHost() const {
    return window.Panes.OutputFloatWindow ? vxForm_Host(window.Panes.OutputFloatWindow) : nullptr;
  }
  VX_WIDGET* Focus() const { return vxHost_Focus(Host()); }
  VX_WIDGET* ActiveEditor() const { return CodeView_GetEditor(vx::GetActiveEditor(window)); }
  // The focus may sit on the editor widget itself or on a child of it, and both count. No focus at
  // all gives false.
  bool FocusInEditor() const {
    VX_WIDGET* f = Focus();
    return f && (f == ActiveEditor() || vxWidget_Contains(ActiveEditor(), f));
  }
  // The command is a toggle: it floats a docked or hidden pane and docks a floating one, so the
  // result depends on the state before the call.
  void Float() {
    vx::RunCommand(window, vx::kCmdOutputFloat);
    Pump();
  }
};

TEST_F(OutputWindow, OutputTwiceShowsThenHidesWithTheFocusBackInTheEditor) {
  Create();
  vx::NewFile(window);
  Ctrl(SDLK_F9);
  EXPECT_TRUE(window.Panes.OutputShown);
  EXPECT_TRUE(PaneRoot()->visible);
  EXPECT_GT(PaneRoot()->height, 0);
  // Move the focus into the pane first, so that hiding it has a focus to hand back to the editor.
  vx::FocusOutputTab(window.OutputPane.get());
  EXPECT_TRUE(vx::IsOutputPaneFocused(window));
  Ctrl(SDLK_F9);
  EXPECT_FALSE(window.Panes.OutputShown);
  EXPECT_FALSE(PaneRoot()->visible);
  EXPECT_TRUE(FocusInEditor());
  EXPECT_FALSE(vx::IsOutputPaneFocused(window));
}

TEST_F(OutputWindow, FloatWhileHiddenShowsItInItsWindowAndFloatAgainDocksIt) {
  Create();
  ASSERT_FALSE(window.Panes.OutputShown);
  Float();
  EXPECT_TRUE(window.Panes.OutputShown);
  EXPECT_TRUE(window.Panes.OutputFloating);
  ASSERT_NE(FloatHost(), nullptr);
  EXPECT_EQ(PaneRoot()->host, FloatHost());
  EXPECT_EQ(PaneRoot()->width, vxForm_Widget(window.Panes.OutputFloatWindow)->width);
  // Button 0 shows the action it would perform next: Dock while floating, Float once docked.
  EXPECT_EQ(vxToolbar_GetButtonGlyph(window.OutputPane->Toolbar, 0), std::u16string(1, vx::kGlyphDock));
  // The panel's toolbars draw with the floating window's icon font.
  EXPECT_EQ(vxToolbar_GetGlyphFont(window.OutputPane->Debug.Toolbar),
            vxForm_Font(window.Panes.OutputFloatWindow, VXFONT_GLYPH));
  EXPECT_EQ(window.Panes.OutputSplitter->visible, 0);  // no docked pane, no divider
  Shot("output_floating_main");
  vxHost_Render(FloatHost(), false);
  sdltest::SaveShot(FloatHost(), "output_floating_window");
  // Keys pressed in the floating window reach the main window: Output hides the pane.
  for (bool down : {true, false}) {
    // The window id is what makes this a key of the floating window instead of the main one.
    SDL_Event e = sdltest::KeyEvent(FloatHost()->windowId, down, SDLK_F9, SDL_KMOD_LCTRL);
    e.key.scancode = SDL_SCANCODE_F9;
    Push(e);
  }
  Pump();
  EXPECT_FALSE(window.Panes.OutputShown);
  // Showing brings the pane back still floating. If it came back docked, the next Float() would
  // float it and the checks below would fail.
  vx::ShowOutputPane(window, true);
  Float();
  EXPECT_FALSE(window.Panes.OutputFloating);
  EXPECT_EQ(window.Panes.OutputFloatWindow, nullptr);
  EXPECT_TRUE(window.Panes.OutputShown);
  EXPECT_EQ(PaneRoot()->host, Host());
  EXPECT_EQ(PaneRoot()->parent, Client());
  EXPECT_GT(PaneRoot()->height, 0);
  EXPECT_EQ(vxToolbar_GetGlyphFont(window.OutputPane->Debug.Toolbar), vxForm_Font(window.MainForm, VXFONT_GLYPH));
  EXPECT_EQ(vxToolbar_GetButtonGlyph(window.OutputPane->Toolbar, 0), std::u16string(1, vx::kGlyphFloat));
}

TEST_F(OutputWindow, TheFloatingWindowKeepsItsLastUsefulGeometry) {
  Create();
  Float();
  ASSERT_NE(FloatHost(), nullptr);
  SDL_SetWindowSize(FloatHost()->window, 520, 210);
  // Size requests can be asynchronous. Without the wait, hiding could record the old size.
  SDL_SyncWindow(FloatHost()->window);
  vx::ShowOutputPane(window, false);
  EXPECT_EQ(window.Panes.OutputFloatGeometry.Width, 520);
  EXPECT_EQ(window.Panes.OutputFloatGeometry.Height, 210);
  vx::ShowOutputPane(window, true);
  SDL_SetWindowSize(FloatHost()->window, 40, 30);  // too small to keep
  SDL_SyncWindow(FloatHost()->window);
  vx::ShowOutputPane(window, false);
  // The 40 by 30 size was dropped, so the width from the first round still stands.
  EXPECT_EQ(window.Panes.OutputFloatGeometry.Width, 520);
  // Docking destroys the window; the next one opens with the stored size.
  vx::ShowOutputPane(window, true);
  SDL_SetWindowSize(FloatHost()->window, 520, 210);
  SDL_SyncWindow(FloatHost()->window);
  // The first call docks and the second opens a new window, which is why the host is fetched again
  // below.
  Float();
  Float();
  ASSERT_NE(FloatHost(), nullptr);
  int w = 0, h = 0;
  SDL_GetWindowSize(FloatHost()->window, &w, &h);
  EXPECT_EQ(w, 520);
  EXPECT_EQ(h, 210);
}

TEST_F(OutputWindow, APositionOnNoDisplayIsNotUsed) {
  Create();
  // Only the position is unusable. The size of 430 by 190 must still be honoured.
  window.Panes.OutputFloatGeometry = {-90000, -90000, 430, 190};
  Float();
  ASSERT_NE(FloatHost(), nullptr);
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(FloatHost()->window, &x, &y);
  SDL_GetWindowSize(FloatHost()->window, &w, &h);
  EXPECT_NE(x, -90000);
  EXPECT_EQ(w, 430);
  EXPECT_EQ(h, 190);
}

TEST_F(OutputWindow, ClosingTheFloatingWindowDocksThePane) {
  Create();
  Float();
  ASSERT_NE(FloatHost(), nullptr);
  SDL_Event e{};
  e.type = SDL_EVENT_WINDOW_CLOSE_REQUESTED;
  // Addresses the close request to the floating window, not the main one.
  e.window.windowID = FloatHost()->windowId;
  Push(e);
  Pump();
  EXPECT_EQ(window.Panes.OutputFloatWindow, nullptr);
  EXPECT_FALSE(window.Panes.OutputFloating);
  EXPECT_TRUE(window.Panes.OutputShown);
  EXPECT_EQ(PaneRoot()->host, Host());
  // The pane's own Dock/Float button floats it again, from the event loop.
  ClickWidget(window.OutputPane->Toolbar);
  Pump();
  EXPECT_TRUE(window.Panes.OutputFloating);
  EXPECT_NE(FloatHost(), nullptr);
}

TEST_F(OutputWindow, NextPaneWalksTheEditorsAndThePane) {
  Create();
  vx::NewFile(window);
  vx::ShowOutputPane(window, true);
  vx::SelectOutputTab(window.OutputPane.get(), vx::kOutputTabLog);
  vx::FocusOutputTab(window.OutputPane.get());
  ASSERT_EQ(Focus(), window.OutputPane->LogBox);
  vx::SetSplitMode(window, vx::PaneSplit::LeftRight);
  // Start the walk from the pane, whatever the split did to the focus. The order is then first
  // editor, second editor, pane.
  vx::FocusOutputTab(window.OutputPane.get());
  vx::RunCommand(window, vx::kCmdCycleFocus);
  EXPECT_FALSE(window.Docs.SecondPaneFocused);
  EXPECT_TRUE(FocusInEditor());
  vx::RunCommand(window, vx::kCmdCycleFocus);
  EXPECT_TRUE(window.Docs.SecondPaneFocused);
  EXPECT_TRUE(FocusInEditor());
  vx::RunCommand(window, vx::kCmdCycleFocus);
  EXPECT_TRUE(vx::IsOutputPaneFocused(window));
  EXPECT_EQ(Focus(), window.OutputPane->LogBox);
  // On the Debug tab the focus goes to the panel's list of its left tab.
  vx::SelectDebugLeftTab(&window.OutputPane->Debug, 2);
  vx::SelectOutputTab(window.OutputPane.get(), vx::kOutputTabDebug);
  vx::FocusOutputTab(window.OutputPane.get());
  EXPECT_EQ(Focus(), vxListTree_GetRowsWidget(window.OutputPane->Debug.Lists[vx::kDebugListWatch]));
}

TEST_F(OutputWindow, SelectingTheDebugTabAgainRefreshesItsToolbar) {
  Create();
  vx::DebugPanel& panel = window.OutputPane->Debug;
  // Static because the lambda captures nothing. It is reset below since its value would survive a
  // repeated run in one process.
  static int asked;
  asked = 0;
  panel.AskCommandEnabled = [](vx::MainWindow*, int32_t) {
    ++asked;
    return true;
  };
  vx::SelectOutputTab(window.OutputPane.get(), vx::kOutputTabDebug);
  // The number of queries per refresh is measured, not assumed: if the first selection asks 7
  // times, the total after the second must be 14. A selection skipped as unchanged would leave it
  // at 7.
  const int once = asked;
  EXPECT_GT(once, 0);
  vx::SelectOutputTab(window.OutputPane.get(), vx::kOutputTabDebug);
  EXPECT_EQ(asked, 2 * once);
  EXPECT_TRUE(panel.Node->visible);
  vx::SelectOutputTab(window.OutputPane.get(), vx::kOutputTabLog);
  EXPECT_FALSE(panel.Node->visible);
}

}  // namespace output_window_test
}  // namespace mwtest

namespace mwtest {
namespace output_window_test {

class BreakpointRows : public MainWindowTest {};

// The debugger's breakpoint list follows the editors: lines that move, buffers that close.
TEST_F(BreakpointRows, FollowEditsAndClosedBuffers) {
  const std::string path = WriteFile("bp.vexa", "dim a as integer\nprint a\nprint 2\n");
  Create();
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(path)));
  Pump();
  vx::EditBuffer* b = vx::GetActiveBuffer(window);
  ASSERT_NE(b, nullptr);
  vx::ToggleBreakpoint(window, b, 1);
  const vx::DebugPanel& panel = window.OutputPane->Debug;
  ASSERT_EQ(panel.Breakpoints.size(), 1u);
  EXPECT_EQ(panel.Breakpoints[0].Line, 2);
  EXPECT_EQ(panel.Breakpoints[0].Text, u"print a");
  CodeView_InsertLineAfter(&b->View, 0, u"' a new line");
  Pump();
  ASSERT_EQ(panel.Breakpoints.size(), 1u);
  EXPECT_EQ(panel.Breakpoints[0].Line, 3);
  // Queue the answer before closing, because the inserted line makes CloseBuffer ask about saving.
  askAnswers.push_back(vx::kIdNo);  // close without saving the edit
  vx::CloseBuffer(window, b);
  Pump();
  EXPECT_EQ(asks.size(), 1u);
  EXPECT_TRUE(panel.Breakpoints.empty());
}

}  // namespace output_window_test
}  // namespace mwtest
