// Storing and reading unit cache entries on a real folder: entries are made
// in private folders, never through a link planted in them, and an entry
// whose files changed after they were stored is a miss.
#include "src/toolchain/unit_cache.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "platform/fs.h"
#include "src/base/paths.h"
#include "src/base/text.h"
#include "src/run/context.h"

namespace vexa {
namespace unit_cache_test {

class UnitCacheStore : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vexa-units-XXXXXX";
    dir_ = mkdtemp(tmpl);
    plan_.cacheDir = dir_ + "/cache/units";
    ASSERT_EQ(mkdir((dir_ + "/cache").c_str(), 0700), 0);
    object_ = Put("build/u1.o", "OBJECT BYTES");
    victim_ = Put("victim.txt", "precious\n");
    InitCompilerContext(c_);
  }
  void TearDown() override {
    FreeCompilerContext(c_);
    (void)std::system(("rm -rf '" + dir_ + "'").c_str());
  }

  std::string Put(const std::string& relative, const std::string& bytes) {
    const std::string path = dir_ + "/" + relative;
    (void)vx::CreateDirAll(ParentDir(path));
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  static std::string Read(const std::string& path) {
    auto bytes = vx::ReadFileBytes(path);
    return bytes ? bytes.Value() : "<missing>";
  }
  std::string EntryDir() const { return plan_.cacheDir + "/" + Fnv1aHex(kKey); }
  // Notes the unit and stores it; gives the link inputs afterwards.
  TextList Store() {
    NoteUnitForStore(plan_, dir_ + "/u1.vexa", kKey, object_, "", "lib\tm\n");
    TextList inputs = {object_};
    StoreUnitCacheEntries(c_, plan_, inputs);
    return inputs;
  }

  static constexpr const char* kKey = "unit-format 1\nunit /p/u1.vexa\n";
  std::string dir_, object_, victim_;
  UnitPlan plan_;
  CompilerContext c_;
};

TEST_F(UnitCacheStore, APlantedLinkIsReplacedNotWrittenThrough) {
  ASSERT_EQ(mkdir(plan_.cacheDir.c_str(), 0700), 0);
  ASSERT_EQ(mkdir(EntryDir().c_str(), 0700), 0);
  for (const char* name : {"obj.o", "key.txt", "libs.txt"})
    ASSERT_EQ(symlink(victim_.c_str(), (EntryDir() + "/" + name).c_str()), 0);
  const TextList inputs = Store();
  EXPECT_EQ(Read(victim_), "precious\n");
  const vx::FileFacts object = vx::QueryFile(EntryDir() + "/obj.o", false);
  EXPECT_TRUE(object.isRegular);
  EXPECT_EQ(object.mode & 0777, 0600u);
  EXPECT_EQ(Read(EntryDir() + "/obj.o"), "OBJECT BYTES");
  EXPECT_EQ(inputs, TextList{EntryDir() + "/obj.o"});
  // The run that stored it goes on linking its own object.
  EXPECT_EQ(LinkedObjectPath(c_, inputs[0]), object_);
  EXPECT_TRUE(UnitEntryValid(plan_, kKey));
  std::string libs;
  EXPECT_TRUE(ReadUnitEntryFile(plan_, kKey, "libs.txt", libs));
  EXPECT_EQ(libs, "lib\tm\n");
}

TEST_F(UnitCacheStore, FoldersAreMadePrivateAndForeignOnesRefused) {
  // A folder of entries left open to others by an older build is narrowed.
  ASSERT_EQ(mkdir(plan_.cacheDir.c_str(), 0700), 0);
  ASSERT_EQ(chmod(plan_.cacheDir.c_str(), 0755), 0);
  Store();
  EXPECT_EQ(vx::QueryFile(plan_.cacheDir).mode & 0777, 0700u);
  EXPECT_EQ(vx::QueryFile(EntryDir()).mode & 0777, 0700u);
  EXPECT_TRUE(UnitEntryValid(plan_, kKey));

  // An entry folder that is a link to elsewhere gets nothing.
  ASSERT_EQ(std::system(("rm -rf '" + EntryDir() + "'").c_str()), 0);
  const std::string elsewhere = dir_ + "/elsewhere";
  ASSERT_EQ(mkdir(elsewhere.c_str(), 0700), 0);
  ASSERT_EQ(symlink(elsewhere.c_str(), EntryDir().c_str()), 0);
  Store();
  EXPECT_EQ(vx::ListDirectory(elsewhere).Value().size(), 0u);
  EXPECT_FALSE(UnitEntryValid(plan_, kKey));

  // Nor does one that belongs to another user.
  ASSERT_EQ(unlink(EntryDir().c_str()), 0);
  ASSERT_EQ(mkdir(EntryDir().c_str(), 0700), 0);
  ASSERT_EQ(chown(EntryDir().c_str(), 65534, 65534), 0);
  Store();
  EXPECT_EQ(vx::ListDirectory(EntryDir()).Value().size(), 0u);
}

TEST_F(UnitCacheStore, AnEntryChangedAfterItWasStoredIsAMiss) {
  Store();
  ASSERT_TRUE(UnitEntryValid(plan_, kKey));
  const std::string object = EntryDir() + "/obj.o";
  struct Case {
    const char* what;
    void (*change)(const std::string& object, const std::string& copy);
  } cases[] = {
      {"other bytes of the same length",
       [](const std::string& o, const std::string&) { std::ofstream(o, std::ios::binary) << "OTHER  BYTES"; }},
      {"a link to a file with the same bytes",
       [](const std::string& o, const std::string& copy) {
         ASSERT_EQ(unlink(o.c_str()), 0);
         ASSERT_EQ(symlink(copy.c_str(), o.c_str()), 0);
       }},
      {"no object", [](const std::string& o, const std::string&) { ASSERT_EQ(unlink(o.c_str()), 0); }},
  };
  const std::string copy = Put("copy.o", "OBJECT BYTES");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change(object, copy);
    EXPECT_FALSE(UnitEntryValid(plan_, kKey));
    ASSERT_EQ(std::system(("rm -rf '" + EntryDir() + "'").c_str()), 0);
    Store();
    ASSERT_TRUE(UnitEntryValid(plan_, kKey));
  }
  // A changed list of libraries is not taken either.
  std::ofstream(EntryDir() + "/libs.txt", std::ios::binary) << "lib\tevil\n";
  std::string libs;
  EXPECT_FALSE(ReadUnitEntryFile(plan_, kKey, "libs.txt", libs));
  EXPECT_FALSE(UnitEntryValid(plan_, kKey));
}

}  // namespace unit_cache_test
}  // namespace vexa
