// The Resource Center's edits: which files a removal deletes (only copies
// the project made in the session, never a user's file taken in place),
// renames recorded once per resource, and the name rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "base/text.h"
#include "design/resources/resources.h"
#include "platform/fs.h"
#include "platform/path.h"

namespace vx {
namespace resedit_test {

class ResEdits : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = ::testing::TempDir() + "resedit_" + std::to_string(std::random_device{}());
    folder_ = JoinPath(root_, "appResources");
    ASSERT_TRUE(static_cast<bool>(CreateDirAll(JoinPath(folder_, "files"))));
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  void Put(const std::string& path) {
    ASSERT_TRUE(static_cast<bool>(CreateDirAll(ParentDir(path))));
    ASSERT_TRUE(static_cast<bool>(WriteAtomic(path, "bytes")));
  }
  std::string Files(std::string_view name) { return JoinPath(JoinPath(folder_, "files"), name); }
  std::string root_, folder_;
  ResourceDoc doc_;
  ResourceEdits edits_;
  std::u16string message_;
};

TEST_F(ResEdits, RemovingACopyMadeInTheSessionDeletesItAtOnce) {
  Put(JoinPath(root_, "pics/logo.png"));
  const int32_t at = AddResourceFile(doc_, edits_, folder_, JoinPath(root_, "pics/logo.png"), message_);
  ASSERT_EQ(at, 0);
  EXPECT_EQ(edits_.addedFiles, (std::vector<std::u16string>{u"logo.png"}));
  RemoveResource(doc_, edits_, folder_, at);
  EXPECT_FALSE(PathExists(Files("logo.png")));
  EXPECT_TRUE(IsRegularFile(JoinPath(root_, "pics/logo.png")));
  EXPECT_TRUE(edits_.addedFiles.empty());
  EXPECT_TRUE(edits_.removedFiles.empty());
}

// The user's own file that already lay in files/ is taken without a copy;
// removing its entry again must leave it, now and after saving.
TEST_F(ResEdits, RemovingAFileTakenInPlaceDeletesNothing) {
  Put(Files("mine.png"));
  const int32_t at = AddResourceFile(doc_, edits_, folder_, Files("mine.png"), message_);
  ASSERT_EQ(at, 0);
  EXPECT_TRUE(edits_.addedFiles.empty());
  RemoveResource(doc_, edits_, folder_, at);
  EXPECT_TRUE(IsRegularFile(Files("mine.png")));
  EXPECT_TRUE(FilesToDelete(doc_, edits_).empty());
}

// The file of an older resource, picked again from files/ as a second
// resource: it is not a file of the user's that the project never used.
// With both resources removed, in either order, it goes with the save, as
// the older resource's file does; a copy the session made goes at once.
TEST_F(ResEdits, AFileTakenAgainGoesWithTheLastResourceNamingIt) {
  const struct {
    const char* what;
    bool olderFirst;  // the older resource removed before the new one
    bool copy;        // the older resource is itself a copy made now
  } cases[] = {
      {"new one first", false, false},
      {"older one first", true, false},
      {"a copy, taken again, new one first", false, true},
      {"a copy, taken again, copy first", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    doc_ = ResourceDoc{};
    edits_ = ResourceEdits{};
    Put(JoinPath(root_, "pics/blue.bmp"));
    if (c.copy) {
      ASSERT_EQ(AddResourceFile(doc_, edits_, folder_, JoinPath(root_, "pics/blue.bmp"), message_), 0);
    } else {
      Put(Files("blue.bmp"));
      doc_.entries = {{u"blue", u"image", u"blue.bmp", true}};
    }
    ASSERT_EQ(AddResourceFile(doc_, edits_, folder_, Files("blue.bmp"), message_), 1);
    EXPECT_EQ(doc_.entries[1].file, u"blue.bmp");
    RemoveResource(doc_, edits_, folder_, c.olderFirst ? 0 : 1);
    EXPECT_TRUE(IsRegularFile(Files("blue.bmp"))) << "the other resource still names it";
    RemoveResource(doc_, edits_, folder_, 0);
    ASSERT_TRUE(doc_.entries.empty());
    if (c.copy) {
      EXPECT_FALSE(PathExists(Files("blue.bmp")));
      EXPECT_TRUE(FilesToDelete(doc_, edits_).empty());
    } else {
      EXPECT_EQ(FilesToDelete(doc_, edits_), (std::vector<std::u16string>{u"blue.bmp"}));
    }
    std::error_code ignored;
    std::filesystem::remove(Files("blue.bmp"), ignored);
  }
}

TEST_F(ResEdits, AnOlderResourceIsLeftToTheSaveAndTheIconGoesWithIt) {
  doc_.entries = {{u"red", u"image", u"red.bmp", true}, {u"red2", u"image", u"red.bmp", true},
                  {u"blue", u"image", u"blue.bmp", true}, {u"bad", u"image", u"../../project.toml", true}};
  doc_.appIcon = u"BLUE";
  RemoveResource(doc_, edits_, folder_, 2);
  EXPECT_EQ(doc_.appIcon, u"");
  EXPECT_EQ(edits_.removedFiles, (std::vector<std::u16string>{u"blue.bmp"}));
  RemoveResource(doc_, edits_, folder_, 0);  // red2 still names red.bmp
  RemoveResource(doc_, edits_, folder_, 1);  // not a file name in files/
  EXPECT_EQ(edits_.removedFiles, (std::vector<std::u16string>{u"blue.bmp"}));
  edits_.removedFiles.push_back(u"red.bmp");
  edits_.removedFiles.push_back(u"../x.png");
  EXPECT_EQ(FilesToDelete(doc_, edits_), (std::vector<std::u16string>{u"blue.bmp"}));
}

TEST_F(ResEdits, RenamesAreRecordedOncePerResourceThatExisted) {
  doc_.entries = {{u"red", u"image", u"red.bmp", true}};
  doc_.appIcon = u"red";
  EXPECT_EQ(CommitResourceName(doc_, edits_, 0, u" brand "), u"");
  EXPECT_EQ(doc_.appIcon, u"brand");
  EXPECT_EQ(CommitResourceName(doc_, edits_, 0, u"logo"), u"");
  using Pair = std::pair<std::u16string, std::u16string>;
  EXPECT_EQ(edits_.renames, (std::vector<Pair>{{u"red", u"logo"}}));
  EXPECT_EQ(NameInDesignFiles(edits_, u"LOGO"), u"red");
  EXPECT_EQ(CommitResourceName(doc_, edits_, 0, u"Logo"), u"");  // a change of case is a rename
  EXPECT_EQ(doc_.entries[0].name, u"Logo");

  Put(JoinPath(root_, "new.png"));
  const int32_t added = AddResourceFile(doc_, edits_, folder_, JoinPath(root_, "new.png"), message_);
  EXPECT_EQ(CommitResourceName(doc_, edits_, added, u"fresh"), u"");
  EXPECT_EQ(edits_.renames.size(), 1u);
}

// A picture that lay in files/ already, for the resource red, added again
// as a second resource: the new one has no references yet, but red has,
// and renaming red must still take them along. A name a removed new
// resource had, taken by red later, is red's rename too.
TEST_F(ResEdits, ARenameOfAnOlderResourceIsRecordedWhenANewOneSharesItsFile) {
  Put(Files("red.bmp"));
  doc_.entries = {{u"red", u"image", u"red.bmp", true}, {u"blue", u"image", u"blue.bmp", true}};
  const int32_t added = AddResourceFile(doc_, edits_, folder_, Files("red.bmp"), message_);
  ASSERT_EQ(added, 2);
  EXPECT_EQ(doc_.entries[2].name, u"red2");
  EXPECT_EQ(CommitResourceName(doc_, edits_, 2, u"second"), u"");
  EXPECT_TRUE(edits_.renames.empty()) << "the new resource has no references";
  EXPECT_EQ(CommitResourceName(doc_, edits_, 0, u"brand"), u"");
  using Pair = std::pair<std::u16string, std::u16string>;
  EXPECT_EQ(edits_.renames, (std::vector<Pair>{{u"red", u"brand"}}));

  RemoveResource(doc_, edits_, folder_, 2);  // "second" goes again
  EXPECT_EQ(CommitResourceName(doc_, edits_, 1, u"Second"), u"");
  EXPECT_EQ(edits_.renames, (std::vector<Pair>{{u"red", u"brand"}, {u"blue", u"Second"}}));
  EXPECT_TRUE(IsRegularFile(Files("red.bmp")));
}

TEST_F(ResEdits, NameProblems) {
  doc_.entries = {{u"red", u"image", u"r.bmp", true}, {u"blue", u"image", u"b.bmp", true}};
  EXPECT_EQ(ResourceNameProblem(doc_, 0, u"a b"), u"Letters, digits and underscores only");
  EXPECT_EQ(ResourceNameProblem(doc_, 0, u"1a"), u"Start with a letter");
  EXPECT_EQ(ResourceNameProblem(doc_, 0, u""), u"Start with a letter");
  EXPECT_EQ(ResourceNameProblem(doc_, 0, u"ok_1"), u"");
  EXPECT_EQ(ResourceNameProblem(doc_, 0, u"BLUE"), u"BLUE is taken");
  EXPECT_EQ(ResourceNameProblem(doc_, 1, u"BLUE"), u"");
  EXPECT_EQ(CommitResourceName(doc_, edits_, 0, u"Blue"), u"Blue is taken");
  EXPECT_EQ(doc_.entries[0].name, u"red");
  EXPECT_TRUE(edits_.renames.empty());
}

}  // namespace resedit_test
}  // namespace vx
