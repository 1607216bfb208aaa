// The Design menu opened with the mouse while a report's preview is in
// front: the rows that need no design (New Form, New Report, the project's
// theme, resources and languages) are enabled in the menu as it opens, and
// the rows that work on a layout are grey.
#include "x11_fixture.h"

#include <string>

#include "base/text.h"
#include "core/commands/commands.h"
#include "core/project/project.h"
#include "design/reportdesigner/reportsurface.h"
#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/commands.h"
#include "mainwin/designer_files.h"
#include "mainwin/projects.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"

namespace mwtest {
namespace design_menu_x11_test {

constexpr const char* kReport =
    "format = 1\n"
    "[report]\ntitle = \"Sales\"\n"
    "[[band]]\nid = \"title\"\nkind = \"report_header\"\nheight = 30\n"
    "[[item]]\nid = \"t\"\nband = \"title\"\nkind = \"text\"\ntext = \"Sales report\"\nrect = [10, 4, 200, 20]\n";

class DesignMenuX11 : public X11WindowTest {};

bool RowEnabled(VX_MENU* menu, int32_t id) {
  for (const PopupMenuItem& item : menu->items)
    if (item.id == id) return !item.disabled;
  return false;
}

TEST_F(DesignMenuX11, APreviewInFrontLeavesTheRowsThatNeedNoDesign) {
  const std::string project = WriteFile("App/project.toml", vx::U8(vx::NewGuiProjectToml(u"App")));
  const std::string report = WriteFile("App/Sales.vxreport", kReport);
  Create();
  ASSERT_TRUE(vx::OpenProject(window, project));
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(report)));
  PumpFor(200);
  vx::EditBuffer* b = vx::FindOpenBuffer(window, vx::U16(report));
  ASSERT_NE(b, nullptr);
  ASSERT_NE(b->ReportDesigner, nullptr);
  ASSERT_TRUE(vx::RunCommand(window, vx::kCmdFormToggleView));
  ASSERT_TRUE(b->ReportDesigner->preview);
  PumpFor(200);
  VX_MENU* menu = OpenMenuWithTheMouse(u"Design");
  ASSERT_NE(menu, nullptr);
  for (const int32_t id : {vx::kCmdFormNewForm, vx::kCmdFormNewReport, vx::kCmdFormTheme, vx::kCmdFormResources,
                           vx::kCmdFormLanguages})
    EXPECT_TRUE(RowEnabled(menu, id)) << "command " << id;
  for (const int32_t id : {vx::kCmdFormAlignLefts, vx::kCmdFormTest, vx::kCmdFormSnapToGrid})
    EXPECT_FALSE(RowEnabled(menu, id)) << "command " << id;
  Press(SDLK_ESCAPE);
  PumpUntil([&] { return !vxPopupMenu_IsOpen(menu); }, 2000);
}

}  // namespace design_menu_x11_test
}  // namespace mwtest
