#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/fs.h"

namespace vx {
namespace {

class AtomicWrite : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vxfs.XXXXXX";
    dir_ = mkdtemp(tmpl);
  }
  void TearDown() override { (void)std::system(("rm -rf '" + dir_ + "'").c_str()); }
  std::string dir_;
};

TEST_F(AtomicWrite, ReplacesContentAndLeavesNoTemporary) {
  const std::string f = dir_ + "/a.txt";
  ASSERT_TRUE(WriteAtomic(f, "one").Ok());
  ASSERT_TRUE(WriteAtomic(f, "two").Ok());
  EXPECT_EQ(ReadFileBytes(f).Value(), "two");
  EXPECT_FALSE(PathExists(f + ".tmp"));
}

TEST_F(AtomicWrite, KeepsModeOfExistingFile) {
  const std::string f = dir_ + "/run.sh";
  ASSERT_TRUE(WriteAtomic(f, "#!/bin/sh\n").Ok());
  ASSERT_EQ(chmod(f.c_str(), 0750), 0);
  ASSERT_TRUE(WriteAtomic(f, "#!/bin/sh\necho\n").Ok());
  struct stat st;
  ASSERT_EQ(stat(f.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0750u);
}

TEST_F(AtomicWrite, WritesThroughSymlinkToItsTarget) {
  ASSERT_TRUE(CreateDirAll(dir_ + "/real/deep").Ok());
  const std::string target = dir_ + "/real/deep/t.txt";
  ASSERT_TRUE(WriteAtomic(target, "old").Ok());
  ASSERT_EQ(symlink("real/deep/t.txt", (dir_ + "/link").c_str()), 0);
  ASSERT_TRUE(WriteAtomic(dir_ + "/link", "new").Ok());
  struct stat st;
  ASSERT_EQ(lstat((dir_ + "/link").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(ReadFileBytes(target).Value(), "new");
}

TEST_F(AtomicWrite, FailureNamesFileAndReason) {
  auto r = WriteAtomic(dir_ + "/missing/x.txt", "x");
  ASSERT_TRUE(r.IsFailed());
  EXPECT_EQ(r.Failure(), "x.txt: no such file or directory");
  FsError e;
  auto read = ReadFileBytes(dir_ + "/nothing.txt", &e);
  ASSERT_TRUE(read.IsFailed());
  EXPECT_EQ(read.Failure(), "nothing.txt: no such file or directory");
  EXPECT_EQ(e.kind, FsErrorKind::NotFound);
}

}  // namespace
}  // namespace vx
