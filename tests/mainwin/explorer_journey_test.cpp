// The Explorer used from the keyboard in the real main window: reached
// with a click, moved in with the arrows, a row opened with Enter, while the
// window's own refreshes (its one-second timer among them) go on.
#include <string>
#include <vector>

#include "base/text.h"
#include "core/project/project.h"
#include "mainwin/buffer_save.h"
#include "mainwin/buffers.h"
#include "panels/explorer.h"
#include "tests/mainwin/mw_fixture.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxListTree/vxListTree.h"

namespace explorer_journey_test {

using namespace vx;

class ExplorerJourney : public mwtest::MainWindowTest {
 protected:
  VX_WIDGET* Tree() { return window.ExplorerPanel->Tree; }
  int64_t Selected() { return vxListTree_GetCurSel(Tree()); }
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (int64_t i = 0; i < vxListTree_GetCount(Tree()); ++i) rows.push_back(U8(vxListTree_GetItemText(Tree(), i)));
    return rows;
  }
  bool ExplorerFocused() {
    VX_WIDGET* f = vxHost_Focus(Host());
    return f && (f == window.ExplorerWidget || vxWidget_Contains(window.ExplorerWidget, f));
  }
};

// Without a project the Explorer lists the tabs. A row reached with the
// arrows stayed chosen only until the next refresh of the window, the timer's
// within a second: the selection jumped back to the active tab and Enter
// showed that tab instead of the one the user had moved to.
TEST_F(ExplorerJourney, ARowReachedWithTheArrowsOutlivesTheWindowsRefreshes) {
  const std::string a = WriteFile("Alpha.vexa", "Print 1\n");
  const std::string b = WriteFile("sub/Beta.vexa", "Print 2\n");
  const std::string c = WriteFile("Gamma.vexa", "Print 3\n");
  Create();
  for (const std::string* f : {&a, &b, &c}) ASSERT_TRUE(OpenFile(window, U16(*f)));
  ASSERT_EQ(Rows(), (std::vector<std::string>{"Alpha.vexa", "Beta.vexa", "Gamma.vexa"}));
  EXPECT_EQ(Selected(), 2);

  // A click on a row shows its tab and gives that tab the keys; one on the
  // free space below the rows leaves them with the Explorer.
  VXRECT below = RowRect(Tree(), 2);
  Click(static_cast<float>(below.left + 30), static_cast<float>(below.bottom + 40));
  ASSERT_TRUE(ExplorerFocused());
  ASSERT_EQ(GetActivePath(window), U16(c));
  Press(SDLK_UP);
  Press(SDLK_UP);
  ASSERT_EQ(Selected(), 0);
  CheckFilesOnDisk(window);  // what the window's timer runs every second
  Pump();
  EXPECT_EQ(Selected(), 0);
  EXPECT_TRUE(ExplorerFocused());
  Press(SDLK_DOWN);
  EXPECT_EQ(Selected(), 1);
  CheckFilesOnDisk(window);
  Pump();
  Press(SDLK_RETURN);
  EXPECT_EQ(GetActivePath(window), U16(b));
  EXPECT_FALSE(ExplorerFocused()) << "Enter hands the keys to the tab it showed";

  // The selection still follows the active tab when that changes.
  Press(SDLK_TAB, SDL_KMOD_LCTRL);
  EXPECT_EQ(GetActivePath(window), U16(c));
  EXPECT_EQ(Selected(), 2);
  // And a tab whose mark changes is found again in the rebuilt rows.
  Type("x");
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Alpha.vexa", "Beta.vexa", "Gamma.vexa *"}));
  EXPECT_EQ(Selected(), 2);
}

// With a project open the Explorer is the project's folder: a click on a
// folder folds it and leaves the keys with the Explorer, Right unfolds it,
// Enter on a file opens it. The row of the tab in front is chosen; one in
// front that has no row (an untitled tab, the start page) left the row of
// the file shown before it chosen, as if that file were still in front.
TEST_F(ExplorerJourney, TheChosenRowIsTheTabInFrontOrNone) {
  WriteFile("Demo/project.toml", U8(NewProjectToml(u"Demo", u"main", u"Main.vexa")));
  WriteFile("Demo/Main.vexa", "Print 1\n");
  const std::string util = WriteFile("Demo/Lib/Util.vexa", "Sub Util()\nEnd Sub\n");
  Create();
  fileAnswers.push_back(U16(Root() + "/Demo/project.toml"));
  Ctrl(SDLK_O);
  ASSERT_TRUE(window.ProjectOpen) << U8(window.StatusMessage);
  ASSERT_EQ(Rows(), (std::vector<std::string>{"Lib", "Util.vexa", "Main.vexa", "project.toml"}));
  EXPECT_EQ(Selected(), 3);  // project.toml, opened by Ctrl+O, is in front

  ClickRow(Tree(), 0);
  ASSERT_TRUE(ExplorerFocused());
  EXPECT_TRUE(vxListTree_IsCollapsed(Tree(), 0));
  Press(SDLK_RIGHT);
  EXPECT_FALSE(vxListTree_IsCollapsed(Tree(), 0));
  Press(SDLK_DOWN);
  EXPECT_EQ(Selected(), 1);
  Press(SDLK_RETURN);
  ASSERT_EQ(GetActivePath(window), U16(util));
  EXPECT_FALSE(ExplorerFocused());
  EXPECT_EQ(Selected(), 1);

  Ctrl(SDLK_N);  // the New picker; Enter takes its first row, an empty file
  Press(SDLK_RETURN);
  ASSERT_TRUE(IsUntitled(*GetActiveBuffer(window)));
  EXPECT_EQ(Selected(), -1);
  Ctrl(SDLK_W);
  ASSERT_EQ(GetActivePath(window), U16(util));
  EXPECT_EQ(Selected(), 1);
  for (int i = 0; i < 3; ++i) Ctrl(SDLK_W);  // Util.vexa, project.toml, Main.vexa
  ASSERT_TRUE(window.ProjectOpen);
  ASSERT_EQ(window.Docs.Buffers.size(), 1u);
  EXPECT_EQ(Selected(), -1) << "the start page has no row";
}

// A double click on a file row, from habit, opened the file but left the
// keys with the Explorer (the tree takes them at every press): what the
// user typed next went nowhere. It acts as one click, in both modes.
TEST_F(ExplorerJourney, TypingAfterADoubleClickOnAFileGoesIntoThatFile) {
  const std::string a = WriteFile("Alpha.vexa", "Print 1\n");
  const std::string b = WriteFile("Beta.vexa", "Print 2\n");
  WriteFile("Demo/project.toml", U8(NewProjectToml(u"Demo", u"main", u"Main.vexa")));
  const std::string main = WriteFile("Demo/Main.vexa", "Print 3\n");
  const std::string other = WriteFile("Demo/Other.vexa", "Print 4\n");
  // A double click on ROW opens PATH, and what is typed then goes into it.
  const auto doubleClickAndType = [&](int64_t row, const std::string& path, const std::u16string& typed) {
    ClickRow(Tree(), row);
    ClickRow(Tree(), row, 2);
    ASSERT_EQ(GetActivePath(window), U16(path));
    EXPECT_FALSE(ExplorerFocused());
    Type("' typed");
    EXPECT_EQ(CodeView_GetText(&FindOpenBuffer(window, U16(path))->View), typed);
  };
  Create();
  for (const std::string* f : {&a, &b}) ASSERT_TRUE(OpenFile(window, U16(*f)));
  ASSERT_EQ(Rows(), (std::vector<std::string>{"Alpha.vexa", "Beta.vexa"}));
  doubleClickAndType(0, a, u"' typedPrint 1\n");

  askAnswers = {kIdDontSave};
  fileAnswers.push_back(U16(Root() + "/Demo/project.toml"));
  Ctrl(SDLK_O);
  ASSERT_TRUE(window.ProjectOpen) << U8(window.StatusMessage);
  ASSERT_EQ(Rows(), (std::vector<std::string>{"Main.vexa", "Other.vexa", "project.toml"}));
  doubleClickAndType(1, other, u"' typedPrint 4\n");
  EXPECT_EQ(ReadFile(main), "Print 3\n");
  // A folder row still folds once and keeps the keys.
  WriteFile("Demo/Lib/Util.vexa", "Sub Util()\nEnd Sub\n");
  RefreshExplorer(window.ExplorerPanel.get());
  ASSERT_EQ(Rows().front(), "Lib");
  ClickRow(Tree(), 0);
  ClickRow(Tree(), 0, 2);
  EXPECT_TRUE(vxListTree_IsCollapsed(Tree(), 0));
  EXPECT_TRUE(ExplorerFocused());
}

}  // namespace explorer_journey_test
