// A project's folders as the IDE lists them when links and other programs
// change them: the Explorer's rows and the project's source list, reached
// through a project opened with Ctrl+O in the real main window.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "base/text.h"
#include "core/project/project.h"
#include "mainwin/designer_reports.h"
#include "mainwin/designer_resources.h"
#include "mainwin/window_state.h"
#include "panels/explorer.h"
#include "tests/mainwin/mw_fixture.h"
#include "vxControls/vxListTree/vxListTree.h"

namespace explorer_folders_test {

using namespace vx;

class ExplorerFolders : public mwtest::MainWindowTest {
 protected:
  // Opens the project file P (below Root()) as a user does: Ctrl+O and its path.
  void OpenProjectByKeys(const std::string& p) {
    fileAnswers.push_back(U16(Root() + "/" + p));
    Ctrl(SDLK_O);
    ASSERT_TRUE(window.ProjectOpen) << U8(window.StatusMessage);
  }
  // The Explorer's rows as the tree shows them: indented by level, folders ending in "/".
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    VX_WIDGET* tree = window.ExplorerPanel->Tree;
    for (int64_t i = 0; i < vxListTree_GetCount(tree); ++i) {
      const bool folder = window.ExplorerPanel->Entries[static_cast<size_t>(i)].IsFolder;
      rows.push_back(std::string(static_cast<size_t>(2 * vxListTree_GetItemLevel(tree, i)), ' ') +
                     U8(vxListTree_GetItemText(tree, i)) + (folder ? "/" : ""));
    }
    return rows;
  }
  // The project's source files, relative to FOLDER, sorted (the listing's order is the system's).
  std::vector<std::string> Sources(const std::string& folder) {
    std::vector<std::string> out;
    for (const std::u16string& p : ProjectSourceFiles(window, false)) {
      const std::string s = U8(p);
      out.push_back(s.rfind(folder + "/", 0) == 0 ? s.substr(folder.size() + 1) : s);
    }
    std::sort(out.begin(), out.end());
    return out;
  }
};

// A link that leads back up into the project would repeat the project below
// itself at every level: the lists filled with copies (and, with a few
// folders, the source scan ran for hours) while the real files after it were
// cut off. A link to a folder elsewhere is still shown with its contents.
TEST_F(ExplorerFolders, ALinkBackUpIsShownWithoutRepeatingTheProject) {
  namespace fs = std::filesystem;
  WriteFile("p/project.toml", U8(NewProjectToml(u"p", u"main", u"main.vexa")));
  WriteFile("p/main.vexa", "Print 1\n");
  WriteFile("p/src/util.vexa", "Sub Util()\nEnd Sub\n");
  WriteFile("shared/lib.vexa", "Sub Lib()\nEnd Sub\n");
  fs::create_directory_symlink(Root() + "/p", Root() + "/p/again");
  fs::create_directory_symlink("..", Root() + "/p/src/up");
  fs::create_directory_symlink(Root() + "/shared", Root() + "/p/shared");
  Create();
  OpenProjectByKeys("p/project.toml");
  EXPECT_EQ(Rows(), (std::vector<std::string>{"again/", "shared/", "  lib.vexa", "src/", "  up/", "  util.vexa",
                                              "main.vexa", "project.toml"}));
  EXPECT_EQ(Sources(Root() + "/p"), (std::vector<std::string>{"main.vexa", "shared/lib.vexa", "src/util.vexa"}));
}

// The designers walk the project for the forms and themes that use a
// resource and for the reports a form may name: a link back up is not
// walked again (each file counts once), one to a folder elsewhere is.
TEST_F(ExplorerFolders, DesignerWalksTakeEachFileOnceThroughLinks) {
  namespace fs = std::filesystem;
  for (const char* f : {"p/frm/frm.vxform", "p/rpt/rpt.vxreport", "p/a/b/c.vxtheme", "shared/s.vxreport",
                        "shared/s.vxform"})
    WriteFile(f, "");
  fs::create_directory_symlink(Root() + "/p", Root() + "/p/again");
  fs::create_directory_symlink("../..", Root() + "/p/a/b/up");
  fs::create_directory_symlink(Root() + "/shared", Root() + "/p/shared");
  const std::string p = Root() + "/p";
  const auto relative = [&](std::vector<std::string> paths) {
    for (std::string& s : paths) s = s.substr(p.size() + 1);
    std::sort(paths.begin(), paths.end());
    return paths;
  };
  std::vector<std::string> designs;
  ListDesignFiles(p, designs, 0);
  EXPECT_EQ(relative(designs), (std::vector<std::string>{"a/b/c.vxtheme", "frm/frm.vxform", "shared/s.vxform"}));
  std::vector<std::u16string> reports;
  CollectReportFiles(U16(p), reports, 0);
  std::vector<std::string> reportPaths;
  for (const std::u16string& r : reports) reportPaths.push_back(U8(r));
  EXPECT_EQ(relative(reportPaths), (std::vector<std::string>{"rpt/rpt.vxreport", "shared/s.vxreport"}));
}

}  // namespace explorer_folders_test
