#include "src/toolchain/cache_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "platform/fs.h"
#include "platform/host.h"
#include "src/base/paths.h"
#include "src/toolchain/cache_trim.h"
#include "src/toolchain/events.h"

namespace vexa {
namespace cache_store_test {

TEST(CacheStore, Fnv1aHexOfKnownTexts) {
  EXPECT_EQ(Fnv1aHex(""), "cbf29ce484222325");
  EXPECT_EQ(Fnv1aHex("a"), "af63dc4c8601ec8c");
  EXPECT_EQ(Fnv1aHex("abc"), "e71fa2190541574b");
  EXPECT_EQ(Fnv1aHexBytes("abc", 3), Fnv1aHex("abc"));
}

TEST(CacheStore, JsonStringEscapesControlsAndInvalidUtf8) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"plain", "\"plain\""},
      {"a\"b\\c", "\"a\\\"b\\\\c\""},
      {"\t\n\r", "\"\\t\\n\\r\""},
      {std::string("\x01\x1f", 2), "\"\\u0001\\u001f\""},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\""},
      // A lone continuation byte, a truncated sequence, an overlong form
      // and an encoded surrogate are not text: each bad byte is replaced.
      {"a\x80z", "\"a\\ufffdz\""},
      {"\xe2\x82", "\"\\ufffd\\ufffd\""},
      {"\xc0\xaf", "\"\\ufffd\\ufffd\""},
      {"\xed\xa0\x80", "\"\\ufffd\\ufffd\\ufffd\""},
      {"/tmp/\xff/x", "\"/tmp/\\ufffd/x\""},
  };
  for (const Case& c : cases) EXPECT_EQ(JsonString(c.in), c.out) << c.in;
}

class CacheFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vexa-cache-XXXXXX";
    dir_ = mkdtemp(tmpl);
  }
  void TearDown() override { (void)std::system(("rm -rf '" + dir_ + "'").c_str()); }
  std::string dir_;
};

TEST_F(CacheFolderTest, CacheFoldersAreMadePrivateAndSharedOnesRefused) {
  std::string fresh = dir_ + "/a/b/vexa";
  EXPECT_EQ(PrepareCacheDir(fresh), "");
  EXPECT_EQ(vx::QueryFile(fresh).mode & 0777, 0700u);

  std::string open = dir_ + "/open";
  ASSERT_EQ(mkdir(open.c_str(), 0700), 0);
  ASSERT_EQ(chmod(open.c_str(), 0777), 0);
  EXPECT_NE(PrepareCacheDir(open).find("can be written by other users"), std::string::npos);

  std::string link = dir_ + "/link";
  ASSERT_EQ(symlink(fresh.c_str(), link.c_str()), 0);
  EXPECT_NE(PrepareCacheDir(link).find("is not a folder"), std::string::npos);

  // A cache home that is a file, however deep the cache lies below it.
  const std::string file = dir_ + "/file";
  std::ofstream(file) << "x";
  EXPECT_EQ(PrepareCacheDir(file + "/vexa"), "'" + file + "' is not a folder");
  EXPECT_EQ(PrepareCacheDir(file + "/vexa/modcache"), "'" + file + "' is not a folder");
  EXPECT_EQ(vx::ReadFileBytes(file).Value(), "x");
}

TEST_F(CacheFolderTest, RemoveTreeNeverFollowsLinksOutOfTheFolder) {
  std::string outside = dir_ + "/outside";
  ASSERT_EQ(mkdir(outside.c_str(), 0700), 0);
  std::ofstream(outside + "/keep.txt") << "keep";
  std::string tree = dir_ + "/tree";
  ASSERT_EQ(mkdir(tree.c_str(), 0700), 0);
  ASSERT_EQ(mkdir((tree + "/sub").c_str(), 0700), 0);
  std::ofstream(tree + "/sub/x.o") << "x";
  ASSERT_EQ(symlink(outside.c_str(), (tree + "/sub/out").c_str()), 0);
  ASSERT_EQ(symlink((outside + "/keep.txt").c_str(), (tree + "/file-link").c_str()), 0);

  EXPECT_TRUE(RemoveTree(tree));
  EXPECT_FALSE(vx::QueryFile(tree, false).exists);
  EXPECT_TRUE(vx::IsRegularFile(outside + "/keep.txt"));
}

TEST_F(CacheFolderTest, AtomicWritesReplaceWholeAndLeaveNoTemporary) {
  std::string p = dir_ + "/entry.txt";
  ASSERT_TRUE(vx::WriteAtomic(p, "one").Ok());
  ASSERT_TRUE(vx::WriteAtomic(p, "two").Ok());
  std::string text;
  ASSERT_TRUE(ReadWholeFile(p, text));
  EXPECT_EQ(text, "two");
  std::vector<vx::FolderEntry> entries;
  ASSERT_TRUE(vx::ListFolder(dir_, entries));
  EXPECT_EQ(entries.size(), 1u);
  EXPECT_FALSE(vx::WriteAtomic(dir_ + "/missing/x", "t").Ok());
  std::string unchanged = "old";
  EXPECT_FALSE(ReadWholeFile(dir_ + "/none", unchanged));
  EXPECT_EQ(unchanged, "old");
}

TEST_F(CacheFolderTest, FileStampIsSizeAndTicksOfRegularFilesOnly) {
  std::ofstream(dir_ + "/f") << "12345";
  std::string stamp = FileStamp(dir_ + "/f");
  ASSERT_EQ(stamp.substr(0, 2), "5\t");
  EXPECT_GT(std::stoull(stamp.substr(2)), 0u);
  EXPECT_EQ(FileStamp(dir_), "");
  EXPECT_EQ(FileStamp(dir_ + "/none"), "");
}

// A compiler installed over another by a copy that keeps times, of the
// same size (a reproducible build): the write time and size are the old
// ones, the compiler is not, and its entries must not be the old one's.
TEST_F(CacheFolderTest, AnExecutablePutInPlaceWithTheOldSizeAndTimeHasANewStamp) {
  const std::string exe = dir_ + "/vexa", next = dir_ + "/vexa.new";
  std::ofstream(exe) << "compiler one";
  const std::string before = ExecutableStamp(exe), times = FileStamp(exe);
  ASSERT_EQ(before.substr(0, exe.size() + 1), exe + "\t");
  std::ofstream(next) << "compiler two";
  struct stat old {};
  ASSERT_EQ(stat(exe.c_str(), &old), 0);
  const struct timespec kept[2] = {old.st_atim, old.st_mtim};
  ASSERT_EQ(utimensat(AT_FDCWD, next.c_str(), kept, 0), 0);
  ASSERT_EQ(rename(next.c_str(), exe.c_str()), 0);
  ASSERT_EQ(FileStamp(exe), times) << "the case is a file of the old size and time";
  EXPECT_NE(ExecutableStamp(exe), before);
  // Nothing changed: the same stamp.
  EXPECT_EQ(ExecutableStamp(exe), ExecutableStamp(exe));
  for (const std::string& none : {std::string(), dir_, dir_ + "/none"}) EXPECT_EQ(ExecutableStamp(none), "") << none;
}

TEST_F(CacheFolderTest, EntriesUnusedForAWeekAreTrimmedAtMostOnceADay) {
  auto entry = [&](const std::string& kind, const std::string& hash, const char* keyAge, const char* usedAge) {
    const std::string e = dir_ + "/" + kind + "/" + hash;
    EXPECT_TRUE(vx::CreateDirAll(e));
    std::ofstream(e + "/key.txt") << "key";
    std::ofstream(e + "/obj.o") << "o";
    EXPECT_EQ(std::system(("touch -d '" + std::string(keyAge) + "' '" + e + "/key.txt'").c_str()), 0);
    if (usedAge) {
      std::ofstream(e + "/used");
      EXPECT_EQ(std::system(("touch -d '" + std::string(usedAge) + "' '" + e + "/used'").c_str()), 0);
    }
    return e;
  };
  const std::string stale = entry("modules", "0123456789abcdef", "8 days ago", nullptr);
  const std::string fresh = entry("modules", "1123456789abcdef", "2 days ago", nullptr);
  const std::string reused = entry("units", "2123456789abcdef", "30 days ago", "1 day ago");
  const std::string staleUnit = entry("units", "3123456789abcdef", "30 days ago", "9 days ago");
  // What is not an entry folder is never the trim's to remove.
  EXPECT_TRUE(vx::CreateDirAll(dir_ + "/modules/names"));
  EXPECT_EQ(std::system(("touch -d '30 days ago' '" + dir_ + "/modules/names'").c_str()), 0);

  TrimModCache(dir_, NowFileTicks());
  EXPECT_FALSE(vx::PathExists(stale));
  EXPECT_FALSE(vx::PathExists(staleUnit));
  EXPECT_TRUE(vx::IsRegularFile(fresh + "/obj.o"));
  EXPECT_TRUE(vx::IsRegularFile(reused + "/obj.o"));
  EXPECT_TRUE(vx::IsDirectory(dir_ + "/modules/names"));
  EXPECT_TRUE(vx::IsRegularFile(dir_ + "/trim.txt"));

  // Trimmed today: a second stale entry waits for tomorrow's trim.
  const std::string later = entry("modules", "4123456789abcdef", "8 days ago", nullptr);
  TrimModCache(dir_, NowFileTicks());
  EXPECT_TRUE(vx::PathExists(later));
  EXPECT_EQ(std::system(("touch -d '2 days ago' '" + dir_ + "/trim.txt'").c_str()), 0);
  TrimModCache(dir_, NowFileTicks());
  EXPECT_FALSE(vx::PathExists(later));

  // A hit marks its entry, so a week-old key is kept while builds use it.
  NoteCacheEntryUsed(fresh, NowFileTicks());
  EXPECT_TRUE(vx::IsRegularFile(fresh + "/used"));
}

// Files written while the clock was set ahead (and then put back) carry
// times still to come. The trim does not wait for that day: the mark and
// the entries dated more than a day ahead count as of no known time, while
// a few hours' difference between clocks is no reason to remove anything.
TEST_F(CacheFolderTest, TimesStillToComeDoNotStopTheTrim) {
  auto dated = [&](const std::string& path, const char* when) {
    EXPECT_TRUE(vx::CreateDirAll(ParentDir(path)));
    std::ofstream(path) << "x";
    EXPECT_EQ(std::system(("touch -d '" + std::string(when) + "' '" + path + "'").c_str()), 0);
  };
  dated(dir_ + "/trim.txt", "1 year");
  struct Entry {
    const char* hash;
    const char* keyTime;
    const char* usedTime;  // nullptr: no used file
    bool stays;
  };
  const Entry entries[] = {
      {"0123456789abcdef", "1 year", nullptr, false},       // written under the clock set ahead
      {"1123456789abcdef", "30 days ago", "1 year", false},  // last used then
      {"2123456789abcdef", "3 hours", nullptr, true},       // another clock a little ahead
      {"3123456789abcdef", "2 days ago", nullptr, true},    // used this week
  };
  for (const Entry& e : entries) {
    dated(dir_ + "/units/" + e.hash + "/key.txt", e.keyTime);
    if (e.usedTime) dated(dir_ + "/units/" + e.hash + "/used", e.usedTime);
  }
  const uint64_t now = NowFileTicks();
  TrimModCache(dir_, now);
  for (const Entry& e : entries) EXPECT_EQ(vx::PathExists(dir_ + "/units/" + e.hash), e.stays) << e.hash;
  // The mark now tells of this trim, so the next one is tomorrow's.
  EXPECT_LE(vx::QueryFile(dir_ + "/trim.txt").writeTicks, NowFileTicks());

  // A hit on an entry marked as used in a year marks it used now.
  const std::string hit = dir_ + "/units/4123456789abcdef";
  dated(hit + "/key.txt", "2 days ago");
  dated(hit + "/used", "1 year");
  NoteCacheEntryUsed(hit, NowFileTicks());
  EXPECT_LE(vx::QueryFile(hit + "/used").writeTicks, NowFileTicks());
}

TEST(BuildEvents, OneJsonObjectPerLineAndEachRuntimeFileOnce) {
  std::string lines;
  BuildEventSink sink;
  sink.jsonLines = true;
  sink.capture = &lines;
  EventPlan(&sink, 3);
  EventUnit(&sink, "root", "main", "compiled");
  EventRuntimeLib(&sink, "out/libfoo.so");
  EventRuntimeLib(&sink, "out/libfoo.so");
  EventArtifact(&sink, "exe", "out/a\xff");
  EXPECT_EQ(lines,
            "{\"event\":\"plan\",\"units\":3}\n"
            "{\"event\":\"unit\",\"kind\":\"root\",\"unit\":\"main\",\"status\":\"compiled\"}\n"
            "{\"event\":\"runtime-lib\",\"path\":\"out/libfoo.so\"}\n"
            "{\"event\":\"artifact\",\"kind\":\"exe\",\"path\":\"out/a\\ufffd\"}\n");
  SetBuildOutcome(&sink, 1, 2, 5);
  EXPECT_TRUE(sink.finished);
  EXPECT_EQ(sink.exitCode, 5);
  EXPECT_EQ(sink.errorCount, 1);
  EXPECT_EQ(sink.warningCount, 2);
  SetBuildOutcome(nullptr, 1, 2, 3);
  EventArtifact(nullptr, "exe", "x");
}

}  // namespace cache_store_test
}  // namespace vexa
