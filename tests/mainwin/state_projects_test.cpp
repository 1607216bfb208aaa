// The project's source-file list and the build a project's session names.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "base/text.h"
#include "mainwin/projects.h"
#include "platform/fs.h"
#include "platform/path.h"

namespace vx {
namespace state_projects_test {

// Builds small folder trees in a temporary directory and checks which files CollectSourceFiles
// lists, in what order, and where it stops. File creates an empty file with its parent folders,
// and Collected returns the list as paths relative to dir_. The last test needs no folders: it
// checks how the build name a session holds is matched against the profiles in the settings.
class SourceLists : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vx-state-projects-XXXXXX";
    dir_ = mkdtemp(tmpl);
  }
  void TearDown() override { (void)system(("rm -rf '" + dir_ + "'").c_str()); }
  void File(const std::string& rel) {
    const std::string p = JoinPath(dir_, rel);
    ASSERT_TRUE(CreateDirAll(ParentDir(p)));
    ASSERT_TRUE(WriteAtomic(p, ""));
  }
  std::vector<std::string> Collected() {
    std::vector<std::u16string> list;
    CollectSourceFiles(dir_, list, 0);
    std::vector<std::string> out;
    // The extra 1 drops the slash after dir_.
    for (const auto& p : list) out.push_back(U8(p).substr(dir_.size() + 1));
    return out;
  }
  std::string dir_;
};

TEST_F(SourceLists, SourcesOfTheFolderComeBeforeThoseOfItsSubfoldersAndHiddenAndOutAreSkipped) {
  // Both out and Out are skipped, yet output is walked, so the whole folder name counts and its
  // case does not. The extension .VE is accepted in capitals, notes.txt is not a source, and four
  // files remain.
  for (const char* f : {"main.vexa", "sub/b.bas", ".git/x.vexa", "out/y.vexa", "Out/z.vexa", "output/w.VE",
                        "notes.txt", "lib.vh"})
    File(f);
  auto got = Collected();
  // The iterators at begin() + 2 below need this size to hold.
  ASSERT_EQ(got.size(), 4u);
  // Within one folder the listing decides the order; the folder's own files come first.
  std::vector<std::string> top(got.begin(), got.begin() + 2);
  std::sort(top.begin(), top.end());
  EXPECT_EQ(top, (std::vector<std::string>{"lib.vh", "main.vexa"}));
  std::vector<std::string> below(got.begin() + 2, got.end());
  std::sort(below.begin(), below.end());
  EXPECT_EQ(below, (std::vector<std::string>{"output/w.VE", "sub/b.bas"}));
}

TEST_F(SourceLists, TwelveLevelsDownAreScannedThirteenAreNot) {
  std::string deep;
  // Pass i puts one file i folders below dir_, so f13.vexa is the only one too deep.
  for (int i = 1; i <= 13; ++i) {
    deep += "d" + std::to_string(i) + "/";
    File(deep + "f" + std::to_string(i) + ".vexa");
  }
  const auto got = Collected();
  ASSERT_EQ(got.size(), 12u);
  // A folder's own files precede its subfolders, which makes the deepest file listed the last one.
  EXPECT_NE(got.back().find("f12.vexa"), std::string::npos);
}

TEST_F(SourceLists, TheListStopsAtFiveThousand) {
  // The top folder alone exceeds the limit by three, and the file in sub must not be added on top.
  for (int i = 0; i < 5003; ++i) std::ofstream(JoinPath(dir_, "s" + std::to_string(i) + ".vexa")).put('\n');
  File("sub/late.vexa");
  EXPECT_EQ(Collected().size(), 5000u);
}

// Links among the folders list each file once, under the first path the
// walk meets it by; a link to a folder outside is followed.
TEST_F(SourceLists, FoldersReachedAgainThroughLinksAreWalkedOnce) {
  File("main.vexa");
  File("a/x.vexa");
  File("b/y.vexa");
  // This folder lies outside dir_, so TearDown does not reach it and the test removes it itself.
  char outsideTmpl[] = "/tmp/vx-state-outside-XXXXXX";
  const std::string outside = mkdtemp(outsideTmpl);
  ASSERT_TRUE(WriteAtomic(JoinPath(outside, "lib.vexa"), ""));
  for (const auto& [link, target] : std::vector<std::pair<std::string, std::string>>{
           {"self1", dir_}, {"self2", dir_}, {"a/up", dir_}, {"a/tob", JoinPath(dir_, "b")},
           {"b/toa", JoinPath(dir_, "a")}, {"ext", outside}})
    ASSERT_EQ(symlink(target.c_str(), JoinPath(dir_, link).c_str()), 0) << link;
  // Only the bare names are compared, because the listing order decides whether y.vexa is met
  // under b or through a/tob. Sorting keeps duplicates, so a folder walked twice would show.
  std::vector<std::string> names;
  for (const auto& p : Collected()) names.push_back(p.substr(p.rfind('/') + 1));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"lib.vexa", "main.vexa", "x.vexa", "y.vexa"}));
  (void)system(("rm -rf '" + outside + "'").c_str());
}

TEST(ProjectBuilds, TheSessionsBuildAsTheSettingsSpellItElseTheDefault) {
  Settings s = DefaultSettings();
  struct Case {
    const char16_t* chosen;
    const char16_t* expected;
  };
  // The name matches in any case and comes back as the settings spell it; an empty or unknown one
  // gives Debug.
  for (const Case& c : {Case{u"release", u"Release"}, Case{u"Release", u"Release"}, Case{u"", u"Debug"},
                        Case{u"Gone", u"Debug"}})
    EXPECT_EQ(ProjectBuildNameFor(s, c.chosen), c.expected) << U8(c.chosen);
}

}  // namespace state_projects_test
}  // namespace vx
