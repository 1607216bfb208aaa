// The whole window as a user sees it, in the dark and the light theme: a
// vexa file open, the explorer and the output pane shown. The pictures go to
// the build folder's screenshots for a look; the checks make sure the panes
// are painted where the layout put them and the themes differ.
#include "mw_fixture.h"

#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/layout.h"
#include "mainwin/themes.h"
#include "panels/explorer.h"
#include "panels/output_pane.h"

namespace mwtest {
namespace core_screens_test {

class Screens : public MainWindowTest {};

TEST_F(Screens, DarkAndLightWindowWithFileExplorerAndOutput) {
  const std::string file = WriteFile("hello.vexa",
                                     "' A console program.\n\nsub Greet(name as string)\n"
                                     "    print \"Hello, \"; name\nend sub\n\nGreet(\"vexa\")\n");
  struct Case {
    const char* name;
    const char16_t* mode;
    bool dark;
  } cases[] = {{"mainwin_dark", u"dark", true}, {"mainwin_light", u"light", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vx::InitMainWindowRecord(window);
    Create();
    window.Config.Settings.theme_mode = c.mode;
    vx::ApplyTheme(window, false);
    ASSERT_TRUE(vx::OpenFile(window, vx::U16(file)));
    window.Config.Settings.explorer = true;
    window.Panes.OutputShown = true;
    vx::LayoutMainWindow(window);
    Pump();
    Shot(c.name);
    EXPECT_TRUE(window.ExplorerPanel->Panel->visible);
    EXPECT_TRUE(window.OutputPane->Node->visible);
    VX_WIDGET* editor = window.Docs.Pane1Buffer->View.Editor;
    ASSERT_TRUE(editor->visible);
    // The editor's background differs between the two themes.
    const uint32_t back = PixelAt(editor->x + editor->width - 20, editor->y + editor->height - 10) & 0xFFFFFF;
    const int brightness = ((back >> 16) & 0xFF) + ((back >> 8) & 0xFF) + (back & 0xFF);
    if (c.dark) EXPECT_LT(brightness, 3 * 128);
    else EXPECT_GT(brightness, 3 * 128);
    Destroy();
  }
}

}  // namespace core_screens_test
}  // namespace mwtest
