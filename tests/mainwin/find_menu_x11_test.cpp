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
namespace find_menu_x11_test {

class FindMenuX11 : public X11WindowTest {};

TEST_F(FindMenuX11, AFindRowPickedWithTheMouseGivesItsFieldTheKeys) {
  const std::string code = "Dim total As Integer\nPrint total\n";
  const std::string source = WriteFile("app/main.vexa", code);
  const std::string project = WriteFile("app/project.toml", vx::U8(vx::NewProjectToml(u"app", u"main", u"main.vexa")));
  Create();
  ASSERT_TRUE(vx::OpenProject(window, project));
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(source)));
  PumpFor(200);
  vx::EditBuffer* b = vx::GetActiveBuffer(window);
  ASSERT_NE(b, nullptr);
  for (const int32_t id : {vx::kCmdFind, vx::kCmdFindInProject}) {
    SCOPED_TRACE(id);
    // "total" of the first line is selected in the code, as after a double click.
    CodeView_Focus(&b->View);
    CodeView_GotoLine(&b->View, 0, 4, 5);
    Pump();
    VX_MENU* menu = OpenMenuWithTheMouse(u"Search");
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(QueueMenuRowClick(menu, id));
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

}  // namespace find_menu_x11_test
}  // namespace mwtest
