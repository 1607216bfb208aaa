// The Explorer used from the keyboard in the real main window: reached
// with a click, moved in with the arrows, a row opened with Enter, while the
// window's own refreshes (its one-second timer among them) go on; and the
// rows of the project's folder as the IDE writes, makes and renames files.
#include <algorithm>
#include <string>
#include <vector>

#include "base/text.h"
#include "core/commands/commands.h"
#include "core/project/project.h"
#include "dialogs/project_options_dialog.h"
#include "mainwin/buffer_save.h"
#include "mainwin/buffers.h"
#include "mainwin/project_dialogs.h"
#include "mainwin/session.h"
#include "panels/explorer.h"
#include "platform/fs.h"
#include "tests/mainwin/mw_fixture.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxToggle/vxToggle.h"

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
  // Opens the project file with Ctrl+O, as the user does.
  void OpenProjectByKeys(const std::string& project) {
    fileAnswers.push_back(U16(project));
    Ctrl(SDLK_O);
    ASSERT_TRUE(window.ProjectOpen) << U8(window.StatusMessage);
  }
  // A click on the free space below the rows: the keys go to the Explorer
  // and no row opens.
  void ClickBelowTheRows() {
    const VXRECT last = RowRect(Tree(), vxListTree_GetCount(Tree()) - 1);
    Click(static_cast<float>(last.left + 30), static_cast<float>(last.bottom + 40));
    ASSERT_TRUE(ExplorerFocused());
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

// What the IDE itself writes into the project is listed at once: a new
// file saved into a folder the user folded (which stays folded), a form
// made from the New picker (its new folder unfolded, its row chosen), the
// resource files that Project Options writes. The form's files and the
// resource files were left out until the window next regained the focus.
TEST_F(ExplorerJourney, FilesTheIdeWritesIntoTheProjectAreListedAtOnce) {
  const std::string project = WriteFile("Demo/project.toml", U8(NewProjectToml(u"Demo", u"main", u"Main.vexa")));
  WriteFile("Demo/Main.vexa", "Print 1\n");
  WriteFile("Demo/Lib/Util.vexa", "Sub Util()\nEnd Sub\n");
  Create();
  OpenProjectByKeys(project);
  ASSERT_EQ(Rows(), (std::vector<std::string>{"Lib", "Util.vexa", "Main.vexa", "project.toml"}));
  ClickRow(Tree(), 0);
  ASSERT_TRUE(vxListTree_IsCollapsed(Tree(), 0));

  Ctrl(SDLK_N);  // the New picker; Enter takes its empty file
  Press(SDLK_RETURN);
  Type("Print 2");
  fileAnswers.push_back(U16(Root() + "/Demo/Lib/New Thing.vexa"));
  Ctrl(SDLK_S);
  ASSERT_EQ(ReadFile(Root() + "/Demo/Lib/New Thing.vexa"), "Print 2");
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Lib", "New Thing.vexa", "Util.vexa", "Main.vexa", "project.toml"}));
  EXPECT_TRUE(vxListTree_IsCollapsed(Tree(), 0)) << "the user's fold stays";
  EXPECT_EQ(Selected(), 1);

  Ctrl(SDLK_N);
  for (int i = 0; i < 4; ++i) Press(SDLK_DOWN);  // "Form..."
  fileAnswers.push_back(U16(Root() + "/Demo/frmMain.vxform"));
  Press(SDLK_RETURN);
  ASSERT_EQ(GetActivePath(window), U16(Root() + "/Demo/frmMain/frmMain.vxform"));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"frmMain", "frmMain.vexa", "frmMain.vxform", "Lib", "New Thing.vexa",
                                              "Util.vexa", "Main.vexa", "project.toml"}));
  EXPECT_FALSE(vxListTree_IsCollapsed(Tree(), 0));
  EXPECT_TRUE(vxListTree_IsCollapsed(Tree(), 3));
  EXPECT_EQ(Selected(), 2);

  // Project Options: Space on the resource switch, then on OK.
  OpenProjectOptions(window);
  ASSERT_NE(window.ProjectOptionsDialog, nullptr);
  ProjectOptionsDialog& d = *window.ProjectOptionsDialog;
  const auto space = [&](VX_WIDGET* on) {
    vxHost_SetFocus(d.form->Host, on);
    for (bool down : {true, false}) Push(sdltest::KeyEvent(d.form->Host->windowId, down, SDLK_SPACE, SDL_KMOD_NONE));
  };
  space(d.resourceToggle);
  Pump();
  ASSERT_TRUE(vxToggle_GetChecked(d.resourceToggle));
  space(d.okButton);
  ASSERT_TRUE(RunProjectOptions(d));
  FinishProjectOptions(window, true);
  ASSERT_TRUE(IsRegularFile(Root() + "/Demo/resource.rc"));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"frmMain", "frmMain.vexa", "frmMain.vxform", "Lib", "New Thing.vexa",
                                              "Util.vexa", "Main.vexa", "manifest.xml", "project.toml", "resource.rc"}));
  Shot("explorer_files_the_ide_wrote");
}

// A file of the project opened from the Explorer with Enter, edited, then
// renamed from the File menu to a name with a blank and capitals: the edits
// stay unsaved in the tab and reach the new file at the next save, the row
// follows the file, Enter on it shows that tab again, a rename onto another
// file of the project asks and Cancel keeps both, and the next start brings
// the project back with the renamed file in front and its row chosen.
TEST_F(ExplorerJourney, AnEditedFileRenamedFromTheMenuKeepsItsEditsItsRowAndItsTab) {
  const std::string project = WriteFile("Demo/project.toml", U8(NewProjectToml(u"Demo", u"main", u"main.vexa")));
  const std::string oldPath = WriteFile("Demo/main.vexa", "Print 1\n");
  const std::string notes = WriteFile("Demo/notes.txt", "keep me\n");
  const std::string newPath = Root() + "/Demo/Main Program.vexa";
  Create();
  OpenProjectByKeys(project);
  ASSERT_EQ(Rows(), (std::vector<std::string>{"main.vexa", "notes.txt", "project.toml"}));
  ClickBelowTheRows();
  Press(SDLK_HOME);
  Press(SDLK_RETURN);
  ASSERT_EQ(GetActivePath(window), U16(oldPath));
  EditBuffer* b = GetActiveBuffer(window);
  Type("' edited");
  Press(SDLK_RETURN);
  const size_t tabs = window.Docs.Buffers.size();

  const auto renameFromTheMenu = [&](const std::string& answer) {
    fileAnswers.push_back(U16(answer));
    VX_MENU* menu = OpenMenuWithTheMouse(u"File");
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(QueueMenuRowClick(menu, kCmdFileRename));
    Pump();
    ASSERT_TRUE(fileAnswers.empty()) << "no file dialog was asked";
  };
  renameFromTheMenu(newPath);
  EXPECT_EQ(b->Path, U16(newPath));
  EXPECT_EQ(CodeView_GetText(&b->View), u"' edited\nPrint 1\n");
  EXPECT_TRUE(IsBufferModified(*b));
  EXPECT_EQ(ReadFile(newPath), "Print 1\n");
  EXPECT_FALSE(PathExists(oldPath));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Main Program.vexa", "notes.txt", "project.toml"}));
  EXPECT_EQ(Selected(), 0);

  ClickBelowTheRows();
  Press(SDLK_HOME);
  Press(SDLK_RETURN);
  EXPECT_EQ(GetActiveBuffer(window), b);
  EXPECT_EQ(window.Docs.Buffers.size(), tabs) << "the renamed file's own tab, not a second one";

  askAnswers = {kIdCancel};
  renameFromTheMenu(notes);
  ASSERT_EQ(asks.size(), 1u);
  EXPECT_EQ(asks[0].buttons, kAskOkCancel);
  EXPECT_NE(asks[0].text.find(u"notes.txt"), std::u16string::npos) << U8(asks[0].text);
  EXPECT_EQ(b->Path, U16(newPath));
  EXPECT_EQ(ReadFile(notes), "keep me\n");
  EXPECT_EQ(ReadFile(newPath), "Print 1\n");

  Ctrl(SDLK_S);
  EXPECT_EQ(ReadFile(newPath), "' edited\nPrint 1\n");
  EXPECT_FALSE(PathExists(oldPath));
  RequestClose();
  Destroy();
  InitMainWindowRecord(window);
  Create();
  RestoreWindowSession(window, true);
  Pump();
  ASSERT_TRUE(window.ProjectOpen);
  EXPECT_EQ(GetActivePath(window), U16(newPath));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Main Program.vexa", "notes.txt", "project.toml"}));
  EXPECT_EQ(Selected(), 0);
  const std::vector<std::u16string>& recent = window.Docs.RecentFiles.paths;
  EXPECT_NE(std::find(recent.begin(), recent.end(), U16(newPath)), recent.end());
  EXPECT_EQ(std::find(recent.begin(), recent.end(), U16(oldPath)), recent.end());
}

}  // namespace explorer_journey_test
