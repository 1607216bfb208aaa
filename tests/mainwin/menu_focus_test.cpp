// A menu of the menu bar opened with the mouse and closed with Escape gives
// the keys back to the panel that had them: the Results list, the find
// bar's field or the explorer, not the code. The popups are drawn in the
// window here; the menu's own keys reach it through its popup host.
#include <string>

#include "base/text.h"
#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/layout.h"
#include "panels/explorer.h"
#include "panels/find_bar.h"
#include "panels/output_pane.h"
#include "tests/mainwin/mw_fixture.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"

namespace mwtest {
namespace menu_focus_test {

class MenuFocus : public MainWindowTest {
 protected:
  // Puts the keys in panel 0 (the Results list), 1 (the find field) or 2
  // (the explorer) as a user does; the widget that has them.
  VX_WIDGET* PutTheKeysIn(int32_t panel) {
    if (panel == 0) {
      ClickWidget(window.OutputPane->ResultsList);
    } else if (panel == 1) {
      Ctrl(SDLK_F);
    } else {
      VXRECT r{};
      vxWidget_WindowRect(window.ExplorerPanel->Tree, &r);
      Click(r.left + 20.0f, r.bottom - 10.0f);  // below its rows: nothing opens
    }
    return vxHost_Focus(Host());
  }
  // Escape typed while the menu is open: it goes to the menu's own host.
  void EscapeIn(VX_MENU* menu) {
    VX_HOST* popup = vxPopupMenu_GetWindow(menu);
    ASSERT_NE(popup, nullptr);
    for (bool down : {true, false}) Push(sdltest::KeyEvent(popup->windowId, down, SDLK_ESCAPE, SDL_KMOD_NONE));
    PumpFor(50);
  }
};

TEST_F(MenuFocus, EscapeAfterAMouseOpenedMenuLeavesTheKeysWithThePanel) {
  const std::string source = WriteFile("main.vexa", "Print 1\n");
  window.Config.Settings.show_menu = true;
  Create();
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(source)));
  window.Panes.OutputShown = true;
  vx::LayoutMainWindow(window);
  PumpFor(50);
  vx::EditBuffer* b = vx::GetActiveBuffer(window);
  ASSERT_NE(b, nullptr);
  const char* const panels[] = {"Results list", "find field", "explorer"};
  for (int32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(panels[i]);
    VX_WIDGET* panel = PutTheKeysIn(i);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel, b->View.Editor) << "the panel has the keys before the menu opens";
    VX_MENU* menu = OpenMenuWithTheMouse(u"File");
    ASSERT_NE(menu, nullptr);
    EscapeIn(menu);
    EXPECT_FALSE(vxPopupMenu_IsOpen(menu));
    EXPECT_EQ(vxHost_Focus(Host()), panel);
    EXPECT_TRUE(window.Panes.OutputShown) << "the Escape was the menu's, not the window's";
  }
  EXPECT_TRUE(window.FindBar->Visible);
}

}  // namespace menu_focus_test
}  // namespace mwtest
