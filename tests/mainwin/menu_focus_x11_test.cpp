// A menu of the menu bar opened with the mouse while the keys are in the
// floating Output window: the click takes them to the main window (the
// window manager hands the keyboard over), and Escape, closing the menu,
// gives them back to the Output window rather than leaving them with the
// code; keys that came from the code stay there. Showing the floating
// Output window leaves the keys where they were, and Next Pane takes them
// out of it. Real clicks and keys through xdotool on a private X server.
#include "x11_fixture.h"

#include <SDL3/SDL.h>

#include <string>

#include "base/text.h"
#include "core/commands/commands.h"
#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/commands.h"
#include "mainwin/layout.h"
#include "mainwin/output_window.h"
#include "panels/output_pane.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxMenuBar/vxMenuBar.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"

namespace mwtest {
namespace menu_focus_x11_test {

class MenuFocusX11 : public X11WindowTest {
 protected:
  static std::string WindowNumber(VX_HOST* host) {
    const SDL_PropertiesID props = SDL_GetWindowProperties(host->window);
    return std::to_string(SDL_GetNumberProperty(props, SDL_PROP_WINDOW_X11_WINDOW_NUMBER, 0));
  }
  // A real click in WIDGET, in its host's window: at its centre, or near its
  // top left corner (where a window floating over the middle leaves it bare).
  void ClickOnScreen(VX_WIDGET* widget, bool corner = false) {
    VXRECT r{};
    vxWidget_WindowRect(widget, &r);
    const float k = widget->host->density > 0 ? widget->host->density : 1.0f;
    const float cx = corner ? r.left + 60.0f : (r.left + r.right) / 2.0f;
    const float cy = corner ? r.top + 8.0f : (r.top + r.bottom) / 2.0f;
    const int x = static_cast<int>(cx / k), y = static_cast<int>(cy / k);
    RunWhilePumping({"/usr/bin/xdotool", "mousemove", "--window", WindowNumber(widget->host), std::to_string(x),
                     std::to_string(y), "click", "1"});
  }
  // A real click on the caption of the menu bar's first drop-down (File).
  void ClickFileCaption() {
    VX_WIDGET* bar = window.Menus.MenuBar;
    VXRECT item{}, b{};
    ASSERT_TRUE(vxMenuBar_GetItemRect(bar, 0, &item));
    vxWidget_WindowRect(bar, &b);
    const float k = Host()->density > 0 ? Host()->density : 1.0f;
    const int x = static_cast<int>((b.left + (item.left + item.right) / 2.0f) / k);
    const int y = static_cast<int>((b.top + (item.top + item.bottom) / 2.0f) / k);
    RunWhilePumping({"/usr/bin/xdotool", "mousemove", "--window", WindowNumber(Host()), std::to_string(x),
                     std::to_string(y), "click", "1"});
  }
  void Keys(const std::string& what) { RunWhilePumping({"/usr/bin/xdotool", "key", what}); }
  VX_HOST* FloatHost() const {
    return window.Panes.OutputFloatWindow ? vxForm_Host(window.Panes.OutputFloatWindow) : nullptr;
  }
  // main.vexa ("Print 1") open, the Output floated: its window's host.
  VX_HOST* OpenCodeWithTheOutputFloating() {
    const std::string source = WriteFile("main.vexa", "Print 1\n");
    Create();
    EXPECT_TRUE(vx::OpenDocument(window, vx::U16(source)));
    vx::RunCommand(window, vx::kCmdOutputFloat);
    PumpFor(500);
    return FloatHost();
  }
};

TEST_F(MenuFocusX11, EscapeAfterAMenuGivesTheKeysBackToTheFloatingOutput) {
  window.Config.Settings.show_menu = true;
  VX_HOST* output = OpenCodeWithTheOutputFloating();
  ASSERT_NE(output, nullptr);
  vx::EditBuffer* b = vx::GetActiveBuffer(window);
  ASSERT_NE(b, nullptr);
  VX_WIDGET* results = vxListTree_GetRowsWidget(window.OutputPane->ResultsList);
  ClickOnScreen(results);
  ASSERT_TRUE(PumpUntil([&] { return SDL_GetKeyboardFocus() == output->window; }, 3000))
      << "the click in the Output window did not give it the keys";
  ASSERT_TRUE(vx::IsOutputPaneFocused(window));

  ClickFileCaption();
  VX_MENU* file = vxMenuBar_GetItemMenu(window.Menus.MenuBar, 0);
  ASSERT_TRUE(PumpUntil([&] { return vxPopupMenu_IsOpen(file); }, 3000)) << "File did not open";
  PumpFor(300);
  Keys("Escape");
  EXPECT_TRUE(PumpUntil([&] { return !vxPopupMenu_IsOpen(file); }, 3000));
  EXPECT_TRUE(PumpUntil([&] { return SDL_GetKeyboardFocus() == output->window; }, 3000))
      << "the keys stayed in the main window";
  EXPECT_TRUE(vx::IsOutputPaneFocused(window));
  // What is typed next is the Output's, not the code's.
  Keys("x");
  PumpFor(200);
  EXPECT_EQ(vx::GetBufferText(*b), u"Print 1\n");
  EXPECT_TRUE(window.Panes.OutputShown);

  // With a click into the code between, the keys came from the code: the
  // menu's Escape leaves them there.
  ClickOnScreen(b->View.Editor, true);
  ASSERT_TRUE(PumpUntil([&] { return SDL_GetKeyboardFocus() == Host()->window; }, 3000));
  ClickFileCaption();
  ASSERT_TRUE(PumpUntil([&] { return vxPopupMenu_IsOpen(file); }, 3000));
  PumpFor(300);
  Keys("Escape");
  EXPECT_TRUE(PumpUntil([&] { return !vxPopupMenu_IsOpen(file); }, 3000));
  PumpFor(500);
  EXPECT_EQ(SDL_GetKeyboardFocus(), Host()->window);
  EXPECT_FALSE(vx::IsOutputPaneFocused(window));
}

// The window manager gives a window that appears the keys; Ctrl+F9 showing
// the floating Output must not take them from the code being typed in.
TEST_F(MenuFocusX11, ShowingTheFloatingOutputLeavesTheKeysInTheCode) {
  VX_HOST* output = OpenCodeWithTheOutputFloating();
  ASSERT_NE(output, nullptr);
  vx::EditBuffer* b = vx::GetActiveBuffer(window);
  ASSERT_NE(b, nullptr);
  ClickOnScreen(b->View.Editor, true);
  ASSERT_TRUE(PumpUntil([&] { return SDL_GetKeyboardFocus() == Host()->window; }, 3000));
  Keys("ctrl+F9");
  ASSERT_TRUE(PumpUntil([&] { return !window.Panes.OutputShown; }, 3000)) << "Ctrl+F9 did not hide the Output";
  Keys("ctrl+F9");
  ASSERT_TRUE(PumpUntil([&] { return window.Panes.OutputShown; }, 3000)) << "Ctrl+F9 did not show the Output";
  EXPECT_FALSE(SDL_GetWindowFlags(output->window) & SDL_WINDOW_HIDDEN);
  PumpFor(500);
  EXPECT_EQ(SDL_GetKeyboardFocus(), Host()->window) << "the shown Output window took the keys";
  Keys("ctrl+End");
  Keys("x");
  PumpFor(200);
  EXPECT_EQ(vx::GetBufferText(*b), u"Print 1\nx");

  // Next Pane walks into the Output window and back out to the code, the
  // keys going along each time.
  Keys("ctrl+grave");
  EXPECT_TRUE(PumpUntil([&] { return SDL_GetKeyboardFocus() == output->window; }, 3000))
      << "Next Pane left the keys in the main window";
  EXPECT_TRUE(vx::IsOutputPaneFocused(window));
  Keys("ctrl+grave");
  EXPECT_TRUE(PumpUntil([&] { return SDL_GetKeyboardFocus() == Host()->window; }, 3000))
      << "Next Pane left the keys in the Output window";
  EXPECT_FALSE(vx::IsOutputPaneFocused(window));
  Keys("y");
  PumpFor(200);
  EXPECT_EQ(vx::GetBufferText(*b), u"Print 1\nxy");
}

}  // namespace menu_focus_x11_test
}  // namespace mwtest
