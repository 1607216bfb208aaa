// --package-root against the folders of relative imports, through the
// `vexa` command: a root and the sources may be named one absolute and the
// other relative, and an import is inside the root or leaves it by where the
// folders are, not by how they were written.
#include <string>
#include <vector>

#include "tests/src/vexa_run.h"

namespace package_root_test {

using namespace vexatest;

struct RootCase {
  const char* what;
  const char* input;   // relative to the test folder, or "@" + the path for an absolute one
  const char* root;    // the same
  const char* leaves;  // the import that leaves the root, or null when it builds
  const char* from = "";  // the folder, in the test folder, that vexa runs in
};

class PackageRootTest : public VexaFolderTest, public ::testing::WithParamInterface<RootCase> {
 protected:
  void SetUp() override {
    VexaFolderTest::SetUp();
    ASSERT_EQ(std::system(("mkdir -p " + Quote(dir_ + "/app/m") + " " + Quote(dir_ + "/tools")).c_str()), 0);
    Write("app/m/m.vexa", "#module \"m\"\npublic function Five() as integer\n  return 5\nend function\n");
    Write("tools/tools.vexa", "#module \"tools\"\npublic function Six() as integer\n  return 6\nend function\n");
    Write("app/main.vexa", "#import \"./m\"\nprint m.Five()\n");
    Write("app/outside.vexa", "#import \"../tools\"\nprint tools.Six()\n");
  }
  std::string PathOf(const char* p) const { return p[0] == '@' ? dir_ + (p[1] ? "/" + std::string(p + 1) : "") : p; }
};

const RootCase kCases[] = {
    {"a relative input, an absolute root", "app/main.vexa", "@app", nullptr},
    {"a relative input, the absolute root above it", "app/main.vexa", "@", nullptr},
    {"an absolute input, a relative root", "@app/main.vexa", "app", nullptr},
    {"both relative", "app/main.vexa", "app", nullptr},
    {"both absolute", "@app/main.vexa", "@app", nullptr},
    {"an absolute root beside the import", "app/main.vexa", "@tools", "./m"},
    {"an import above an absolute root", "app/outside.vexa", "@app", "../tools"},
    {"an import above a relative root, absolute input", "@app/outside.vexa", "app", "../tools"},
    {"a relative input, the relative root above it", "main.vexa", "..", nullptr, "app"},
    {"an import above a relative root above the current folder", "../outside.vexa", "..", "../tools", "app/m"},
};

void PrintTo(const RootCase& c, std::ostream* os) { *os << c.what; }

TEST_P(PackageRootTest, AnImportLeavesTheRootOnlyWhereItDoes) {
  const RootCase& c = GetParam();
  const std::string root = PathOf(c.root);
  const std::string top = dir_;
  if (*c.from) dir_ += "/" + std::string(c.from);
  const Outcome b = Vexa({PathOf(c.input), "-o", "main", "--package-root", root}, "VEXA_CLANG=");
  const std::string built = dir_;
  dir_ = top;
  if (!c.leaves) {
    ASSERT_EQ(b.code, 0) << b.err;
    EXPECT_EQ(b.err.find("VXA0142"), std::string::npos) << b.err;
    const Outcome r = RunMain(built, "");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, " 5\n");
    return;
  }
  EXPECT_NE(b.code, 0);
  EXPECT_NE(b.err.find("error VXA0142: relative import '" + std::string(c.leaves) + "' leaves the package root '" +
                       root + "'"),
            std::string::npos)
      << b.err;
}

INSTANTIATE_TEST_SUITE_P(Roots, PackageRootTest, ::testing::ValuesIn(kCases));

// A file of a project checked or built from the project's sub-folder that
// holds it: the project's folder, above the current one, is the package
// root, and the file's own modules are inside it.
class ProjectSubFolderTest : public VexaFolderTest {};

TEST_F(ProjectSubFolderTest, AProjectFileImportsItsModulesFromItsOwnFolder) {
  ASSERT_EQ(std::system(("mkdir -p " + Quote(dir_ + "/src/Geo")).c_str()), 0);
  Write("project.toml", "[package]\nname = \"demo\"\n\n[target.app]\nmain = \"src/main.vexa\"\n");
  Write("src/Geo/Geo.vexa", "#Module \"Geo\"\nPublic Function Area( ByVal w As Integer, ByVal h As Integer ) As Integer\n"
                            "  Return w * h\nEnd Function\n");
  Write("src/main.vexa", "#Import \"./Geo\"\nPrint Geo.Area( 2, 3 )\n");
  const std::string top = dir_;
  dir_ += "/src";
  const Outcome check = Vexa({"--check", "main.vexa"});
  const Outcome build = Vexa({"main.vexa", "-o", "main"}, "VEXA_CLANG=");
  dir_ = top;
  EXPECT_EQ(check.code, 0) << check.err;
  ASSERT_EQ(build.code, 0) << build.err;
  const Outcome r = RunMain(dir_ + "/src", "");
  EXPECT_EQ(r.out, " 6\n");
}

}  // namespace package_root_test
