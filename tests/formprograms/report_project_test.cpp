// A project with reports, the road a user takes in the IDE: the folder gets
// New Project's project.toml, the reports' generated halves come from the
// regeneration walk (as a save or `vxedit --generate-forms` writes them),
// `vexa build` builds the project and its program runs from its output
// folder. Its reports read an SQLite file the program makes and an array of
// its own records, and it prints the texts their pages draw.
#include <string>
#include <vector>

#include "base/text.h"
#include "core/project/project.h"
#include "design/formtree/formtree.h"
#include "tests/src/vexa_run.h"

namespace report_project_test {

using vexatest::Outcome;
using vexatest::Quote;
using vexatest::ReadAll;

const std::string kProject = std::string(VX_SOURCE_DIR) + "/tests/formprograms/report_project";

class ReportProject : public vexatest::VexaFolderTest {
 protected:
  // The program's output line that begins with `head`, without it.
  static std::string LineOf(const std::string& out, const std::string& head) {
    const size_t at = out.find(head);
    if (at == std::string::npos || (at > 0 && out[at - 1] != '\n')) return "(no line " + head + ")";
    const size_t end = out.find('\n', at);
    return out.substr(at + head.size(), end == std::string::npos ? std::string::npos : end - at - head.size());
  }
};

TEST_F(ReportProject, BuildsWithVexaBuildAndItsReportsPrint) {
  ASSERT_EQ(std::system(("cp -R " + Quote(kProject) + "/. " + Quote(dir_)).c_str()), 0);
  Write("project.toml", vx::U8(vx::NewProjectToml(u"shop", u"shop", u"main.vexa")));
  const vx::DesignFilesRun run = vx::RegenerateDesignFiles(dir_, true);
  std::string walk;
  for (const std::u16string& line : run.lines) walk += vx::U8(line) + "\n";
  ASSERT_EQ(run.problems, 0) << walk;
  for (const char* report : {"rptOrders", "rptItems", "rptSales"})
    ASSERT_NE(ReadAll(dir_ + "/" + report + "/" + report + ".design.vexa"), "") << report << "\n" << walk;

  const Outcome b = Vexa({"build"}, "VEXA_CLANG= VEXA_MODCACHE=" + Quote(dir_ + "/.modcache"));
  ASSERT_EQ(b.code, 0) << b.out << b.err;

  // Run from the project folder, where it makes its database; the libraries
  // come from beside the program, not from a library path.
  const std::string cmd = "cd " + Quote(dir_) +
                          " && env -u LD_LIBRARY_PATH SDL_VIDEO_DRIVER=offscreen SDL_RENDER_DRIVER=software "
                          "SDL_AUDIO_DRIVER=dummy ./out/shop </dev/null >.run 2>.runerr";
  const int status = std::system(cmd.c_str());
  const std::string out = ReadAll(dir_ + "/.run");
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out << ReadAll(dir_ + "/.runerr");

  // Grouped by customer in the query's order: each group's header with its
  // caption, its amounts, and the group's sum in the footer.
  EXPECT_EQ(LineOf(out, "orders: "), "|Avery|Amount|10|5|15|Blake|Amount|7|7|");
  // The rows as the query orders them.
  EXPECT_EQ(LineOf(out, "items: "), "|bolt|3|nut|9|");
  // The array report: its title with the parameter's default, the groups of
  // its sort with their counts, the grand count and the page numbers.
  const std::string sales = LineOf(out, "sales: ");
  for (const char* piece : {"|Sales  MinAmount: 0|", "|Customer 1|", "|Customer 3|", "|2 rows|", "|1 rows|",
                            "|5 rows in all|", "|Page 1 of 1|"})
    EXPECT_NE(sales.find(piece), std::string::npos) << piece << " in " << sales;
  // Customer 1 before Customer 2 before Customer 3, though the rows come otherwise.
  EXPECT_LT(sales.find("|Customer 1|"), sales.find("|Customer 2|")) << sales;
  EXPECT_LT(sales.find("|Customer 2|"), sales.find("|Customer 3|")) << sales;
  // The reports have ended: nothing of theirs holds the connection open.
  EXPECT_EQ(LineOf(out, "closed:"), " 0");
}

}  // namespace report_project_test
