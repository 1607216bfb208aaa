/*
 * Checks the registry of embedded files: reading through the bundled: prefix, exact lookup,
 * replacing an entry, the choice between disk and embedded copies, and export to a folder. The
 * fixture registers a small table before each test and makes a temporary folder for the disk side.
 * The registry outlives a single test, so the names share a dftest prefix and totals are compared
 * with the current list, not with fixed numbers.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "core/datafiles/datafiles.h"
#include "platform/fs.h"

namespace vx {
namespace datafiles_test {

constexpr char kGerman[] = "format = 1\nname = \"Deutsch\"\n";
constexpr char kCodetips[] = "Print\n";
constexpr char kUtf32[] = "\xFF\xFE\0\0x\0\0\0";

class DataFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char tmpl[] = "/tmp/vxdata.XXXXXX";
    dir_ = mkdtemp(tmpl);
    // Only the array is local; the names and bytes it points to last for the whole run. Sizes are
    // passed explicitly, without the closing zero, because one entry has zeros inside.
    const DataFileEntry table[] = {
        {"dftest/lang/de.toml", kGerman, sizeof kGerman - 1},
        {"dftest/keywords/codetips.txt", kCodetips, sizeof kCodetips - 1},
        {"dftest/bad/u32.txt", kUtf32, sizeof kUtf32 - 1},
    };
    RegisterDataFiles(table, std::size(table));
  }
  void TearDown() override { (void)std::system(("rm -rf '" + dir_ + "'").c_str()); }
  std::string dir_;
};

TEST_F(DataFiles, BundledPathsReadLikeFiles) {
  EXPECT_EQ(ReadAllText("bundled:dftest/lang/de.toml").Value(), u"format = 1\nname = \"Deutsch\"\n");
  FsError e;
  auto missing = ReadAllText("bundled:dftest/lang/xx.toml", &e);
  ASSERT_TRUE(missing.IsFailed());
  EXPECT_EQ(e.kind, FsErrorKind::NotFound);
  // Without the prefix the name is a relative disk path.
  EXPECT_TRUE(ReadAllText("dftest/lang/de.toml").IsFailed());
  auto bad = ReadAllText("bundled:dftest/bad/u32.txt", &e);
  ASSERT_TRUE(bad.IsFailed());
  // A file that exists but cannot be decoded is told apart from a missing one, and the error also
  // names the operation.
  EXPECT_EQ(e.kind, FsErrorKind::InvalidData);
  EXPECT_EQ(e.op, "ReadAllText");
  EXPECT_EQ(ReadDataText("bundled:dftest/lang/de.toml").Value().encoding, StreamEncoding::Utf8);
}

TEST_F(DataFiles, LookupsAreExact) {
  std::string_view bytes;
  EXPECT_TRUE(FindDataFile("bundled:dftest/lang/de.toml", &bytes));
  EXPECT_EQ(bytes.size(), sizeof kGerman - 1);
  EXPECT_TRUE(FindDataFile("dftest/lang/de.toml", nullptr));
  EXPECT_FALSE(FindDataFile("dftest/lang/DE.toml", nullptr));
  // The prefix is matched by case too; a name without a proper prefix gives an empty string.
  EXPECT_EQ(DataFileName("Bundled:dftest/lang/de.toml"), "");
  EXPECT_EQ(DataFileName("bundled:x"), "x");
  EXPECT_EQ(ListDataFiles("dftest/lang"), (std::vector<std::string>{"dftest/lang/de.toml"}));
  // A folder matches by its whole name, so lan does not pick up files in lang.
  EXPECT_TRUE(ListDataFiles("dftest/lan").empty());
  // Doubled, leading and trailing slashes are all dropped from the joined part.
  EXPECT_EQ(JoinDataPath("/base", "//a//b/"), "/base/a/b");
}

TEST_F(DataFiles, ReRegisteringKeepsOneEntryWithTheNewBytes) {
  // Static, so the bytes stay valid after the test even if the registry keeps just a pointer.
  static constexpr char kOther[] = "x";
  const size_t before = ListDataFiles("").size();
  RegisterDataFile("dftest/keywords/codetips.txt", kOther, 1);
  EXPECT_EQ(ListDataFiles("").size(), before);
  EXPECT_EQ(ReadAllText("bundled:dftest/keywords/codetips.txt").Value(), u"x");
  // Puts the fixture's text back under the same name.
  RegisterDataFile("dftest/keywords/codetips.txt", kCodetips, sizeof kCodetips - 1);
}

TEST_F(DataFiles, UserCopyWinsOverTheBuiltInOne) {
  EXPECT_EQ(LocateDataFile("dftest/keywords/codetips.txt", dir_), "bundled:dftest/keywords/codetips.txt");
  ASSERT_TRUE(CreateDirAll(dir_ + "/dftest/keywords").Ok());
  ASSERT_TRUE(WriteAtomic(dir_ + "/dftest/keywords/codetips.txt", "mine").Ok());
  EXPECT_EQ(LocateDataFile("dftest/keywords/codetips.txt", dir_), dir_ + "/dftest/keywords/codetips.txt");
  // A name found nowhere gives an empty path, not an error.
  EXPECT_EQ(LocateDataFile("dftest/keywords/extra.txt", ""), "");
  ASSERT_TRUE(CreateDirAll(dir_ + "/prog/dftest/keywords").Ok());
  ASSERT_TRUE(WriteAtomic(dir_ + "/prog/dftest/keywords/extra.txt", "p").Ok());
  // This file is neither embedded nor in the user's folder, so it is found only through the third
  // argument, the program's folder.
  EXPECT_EQ(LocateDataFile("dftest/keywords/extra.txt", dir_, dir_ + "/prog"), dir_ + "/prog/dftest/keywords/extra.txt");
  EXPECT_EQ(LocateDataFile("dftest/keywords/codetips.txt", dir_, dir_ + "/prog"),
            dir_ + "/dftest/keywords/codetips.txt");
}

TEST_F(DataFiles, ExportWritesEveryFileAndOverwritesOnASecondRun) {
  // Starts at -1 so that the 0 expected below can only come from the call.
  int failures = -1;
  const int n = ExportDataFiles(dir_ + "/out", &failures);
  // Each registered file is either written or counted as a failure, including those other tests
  // have registered.
  EXPECT_EQ(n + failures, static_cast<int>(ListDataFiles("").size()));
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(ReadFileBytes(dir_ + "/out/dftest/lang/de.toml").Value(), kGerman);
  ASSERT_TRUE(WriteAtomic(dir_ + "/out/dftest/lang/de.toml", "changed").Ok());
  // The same count as before shows that existing files are replaced, not skipped; the changed text
  // is gone afterwards.
  EXPECT_EQ(ExportDataFiles(dir_ + "/out", &failures), n);
  EXPECT_EQ(ReadFileBytes(dir_ + "/out/dftest/lang/de.toml").Value(), kGerman);
  // A disk source never replaces an existing file.
  EXPECT_FALSE(CopyDataFile(dir_ + "/out/dftest/lang/de.toml", dir_ + "/out/dftest/keywords/codetips.txt"));
  EXPECT_TRUE(CopyDataFile(dir_ + "/out/dftest/lang/de.toml", dir_ + "/copy.toml"));
}

}  // namespace datafiles_test
}  // namespace vx
