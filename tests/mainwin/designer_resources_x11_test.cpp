// The Design menu as a user opens it (popup menus need a real display): its
// Resource Center row, and the check marks of the designer's switches.
#include "x11_fixture.h"

#include <string>

#include "tests/dialogs/dialog_fixture.h"
#include "base/text.h"
#include "core/commands/commands.h"
#include "design/surface/surface.h"
#include "dialogs/resource_center.h"
#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/commands.h"
#include "mainwin/designer_files.h"
#include "mainwin/layout.h"
#include "mainwin/projects.h"
#include "vxControls/vxMenuBar/vxMenuBar.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"

namespace mwtest {
namespace designer_resources_x11_test {

using dlgtest::DialogTest;

class DesignerResourcesX11 : public X11WindowTest {
 protected:
  // While the dialog runs: a screenshot, then its Close button clicked,
  // again while it stays open (a window manager may map it late); after
  // five seconds its loop is ended so a fault fails the test, never hangs it.
  static void OnTick(int32_t, void* data) {
    auto* t = static_cast<DesignerResourcesX11*>(data);
    ResourceCenter* rc = t->window.ResourceCenterDialog;
    if (!rc || !rc->form) return;
    if (!t->shown) {
      t->shown = true;
      vxHost_Render(rc->form->Host, false);
      sdltest::SaveShot(rc->form->Host, "rescmds_center_from_menu");
    }
    if (++t->ticks > 100) {
      t->forced = true;
      vxHost_EndModal(rc->form->Host, 0);
      return;
    }
    if (t->ticks % 10 == 1) DialogTest::QueueClick(rc->closeButton);
  }
  bool shown = false, forced = false;
  int32_t ticks = 0;
};

TEST_F(DesignerResourcesX11, TheDesignMenusRowOpensTheResourceCenter) {
  WriteFile("app/project.toml", vx::U8(vx::NewGuiProjectToml(u"app")));
  Create();
  ASSERT_TRUE(vx::OpenProject(window, Root() + "/app/project.toml"));
  PumpFor(200);
  VX_MENU* menu = OpenMenuWithTheMouse(u"Design");
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(vxPopupMenu_IsItemEnabled(menu, vx::kCmdFormResources));
  const int32_t timer = vxApp_SetTimer(50, OnTick, this);
  ASSERT_TRUE(QueueMenuRowClick(menu, vx::kCmdFormResources));
  EXPECT_TRUE(PumpUntil([&] { return shown && !window.ResourceCenterDialog; }, 8000));
  vxApp_KillTimer(timer);
  EXPECT_FALSE(forced) << "the Close button did not end the dialog";
  EXPECT_EQ(ReadFile(Root() + "/app/appResources/appResources.vxres"), "format = 1\n");
}

// Lock Controls, Tab Order and Snap to Grid show the state of the form in
// front each time the Design menu opens.
TEST_F(DesignerResourcesX11, TheDesignMenuChecksTheDesignersSwitches) {
  const std::string form = WriteFile("F/frmA/frmA.vxform",
                                     "format = 1\n\n[form]\ncaption = \"A\"\nwidth = 300\nheight = 200\n\n"
                                     "[[control]]\nname = \"btnOK\"\ntype = \"Button\"\nx = 10\ny = 10\nw = 80\nh = 24\n");
  Create();
  window.Config.Settings.show_menu = true;
  vx::LayoutMainWindow(window);
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(form)));
  PumpFor(200);
  DesignSurface* s = vx::FindOpenBuffer(window, vx::U16(form))->FormDesigner;
  ASSERT_NE(s, nullptr);
  VX_WIDGET* bar = window.Menus.MenuBar;
  // Opens the menu with a click on its title and reads the three rows.
  auto checks = [&] {
    VX_MENU* menu = OpenMenuWithTheMouse(u"Design");
    EXPECT_NE(menu, nullptr);
    if (!menu) return std::string();
    std::string seen;
    for (int32_t id : {vx::kCmdFormLockControls, vx::kCmdFormTabOrder, vx::kCmdFormSnapToGrid}) {
      const int32_t row = vxPopupMenu_IndexOf(menu, id);
      seen += row >= 0 && menu->items[static_cast<size_t>(row)].checked ? "x" : "-";
    }
    vxMenuBar_CloseMenu(bar);
    PumpUntil([&] { return !vxPopupMenu_IsOpen(menu); }, 2000);
    return seen;
  };
  EXPECT_EQ(checks(), "--x") << "a new surface snaps to the grid";
  vx::RunCommand(window, vx::kCmdFormLockControls);
  vx::RunCommand(window, vx::kCmdFormSnapToGrid);
  EXPECT_EQ(checks(), "x--");
  vx::RunCommand(window, vx::kCmdFormTabOrder);
  EXPECT_TRUE(s->TabOrderMode);
  EXPECT_EQ(checks(), "xx-");
  vx::RunCommand(window, vx::kCmdFormLockControls);
  vx::RunCommand(window, vx::kCmdFormTabOrder);
  vx::RunCommand(window, vx::kCmdFormSnapToGrid);
  EXPECT_EQ(checks(), "--x");
}

// File > Close All closes the project too while one is open, and its row
// says so.
TEST_F(DesignerResourcesX11, CloseAllSaysWhenItClosesTheProject) {
  WriteFile("app/project.toml", vx::U8(vx::NewGuiProjectToml(u"app")));
  Create();
  window.Config.Settings.show_menu = true;
  vx::LayoutMainWindow(window);
  PumpFor(200);
  VX_WIDGET* bar = window.Menus.MenuBar;
  auto caption = [&] {
    VX_MENU* menu = OpenMenuWithTheMouse(u"File");
    EXPECT_NE(menu, nullptr);
    if (!menu) return std::string();
    const int32_t row = vxPopupMenu_IndexOf(menu, vx::kCmdFileCloseAll);
    const std::u16string text = row >= 0 ? menu->items[static_cast<size_t>(row)].text : u"";
    vxMenuBar_CloseMenu(bar);
    PumpUntil([&] { return !vxPopupMenu_IsOpen(menu); }, 2000);
    return vx::U8(text);
  };
  EXPECT_EQ(caption(), "Close All");
  ASSERT_TRUE(vx::OpenProject(window, Root() + "/app/project.toml"));
  PumpFor(100);
  EXPECT_EQ(caption(), "Close All and the Project");
  vx::RunCommand(window, vx::kCmdFileCloseAll);
  EXPECT_FALSE(window.ProjectOpen);
  EXPECT_EQ(caption(), "Close All");
}

}  // namespace designer_resources_x11_test
}  // namespace mwtest
