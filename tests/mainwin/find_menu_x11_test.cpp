// Search > Find... and Search > Find in Project... picked with the mouse
// (popup menus need a real display): the keys typed next go into the find
// bar's field, never into the code whose selection they would overwrite.
#include "x11_fixture.h"

#include <string>

#include "base/text.h"
#include "core/commands/commands.h"
#include "core/project/project.h"
#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/commands.h"
#include "mainwin/layout.h"
#include "mainwin/projects.h"
#include "panels/find_bar.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxMenuBar/vxMenuBar.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"

namespace mwtest {
namespace {

class FindMenuX11 : public X11WindowTest {};

TEST_F(FindMenuX11, AFindRowPickedWithTheMouseGivesItsFieldTheKeys) {
  const std::string code = "Dim total As Integer\nPrint total\n";
  const std::string source = WriteFile("app/main.vexa", code);
  const std::string project = WriteFile("app/project.toml", vx::U8(vx::NewProjectToml(u"app", u"main", u"main.vexa")));
  Create();
  ASSERT_TRUE(vx::OpenProject(window, project));
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(source)));
  window.Config.Settings.show_menu = true;
  vx::LayoutMainWindow(window);
  PumpFor(200);
  vx::EditBuffer* b = vx::GetActiveBuffer(window);
  ASSERT_NE(b, nullptr);
  VX_WIDGET* bar = window.Menus.MenuBar;
  int32_t search = -1;
  for (int32_t i = 0; i < vxMenuBar_GetCount(bar); ++i)
    if (vxMenuBar_GetItemText(bar, i) == u"Search") search = i;
  ASSERT_GE(search, 0);
  VX_MENU* menu = vxMenuBar_GetItemMenu(bar, search);
  for (const int32_t id : {vx::kCmdFind, vx::kCmdFindInProject}) {
    SCOPED_TRACE(id);
    // "total" of the first line is selected in the code, as after a double click.
    CodeView_Focus(&b->View);
    CodeView_GotoLine(&b->View, 0, 4, 5);
    Pump();
    VXRECT r{}, barRect{};
    ASSERT_TRUE(vxMenuBar_GetItemRect(bar, search, &r));
    vxWidget_WindowRect(bar, &barRect);
    Click(barRect.left + (r.left + r.right) / 2.0f, barRect.top + (r.top + r.bottom) / 2.0f);
    ASSERT_TRUE(PumpUntil([&] { return vxPopupMenu_IsOpen(menu); }, 2000));
    const int32_t row = vxPopupMenu_IndexOf(menu, id);
    ASSERT_GE(row, 0);
    VXRECT item{};
    ASSERT_TRUE(vxPopupMenu_GetItemRect(menu, row, &item));
    VX_HOST* popup = vxPopupMenu_GetWindow(menu);
    ASSERT_NE(popup, nullptr);
    const float x = (item.left + item.right) / 2.0f, y = (item.top + item.bottom) / 2.0f;
    sdltest::Push(sdltest::MotionEvent(popup->windowId, x, y));
    for (bool down : {true, false}) sdltest::Push(sdltest::ButtonEvent(popup->windowId, down, SDL_BUTTON_LEFT, x, y));
    ASSERT_TRUE(PumpUntil([&] { return !vxPopupMenu_IsOpen(menu) && window.FindBar->Visible; }, 3000));
    PumpFor(300);  // the popup's window is gone and the main window has the keyboard again
    Type("Count");
    EXPECT_EQ(vx::U8(vx::GetFindText(window.FindBar.get())), "Count") << "the keys went elsewhere";
    EXPECT_EQ(vx::U8(CodeView_GetText(&b->View)), code) << "the keys overwrote the code";
    Press(SDLK_ESCAPE);
    EXPECT_FALSE(window.FindBar->Visible);
    if (vx::U8(CodeView_GetText(&b->View)) != code) CodeView_ReplaceAllText(&b->View, vx::U16(code));
  }
}

}  // namespace
}  // namespace mwtest
