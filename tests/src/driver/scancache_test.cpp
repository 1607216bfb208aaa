/*
 * Takes scan records through a temporary cache folder and checks which are kept, refused or lost.
 * The tests load a ScanCache, store records built from texts in the fixture's source table, and
 * look at the names it holds; the round trip also saves it and reads it into a second cache. A
 * lookup needs both the name and the stamp, a size and a time parted by a tab.
 */
#include "src/driver/modscan/scancache.h"

#include <gtest/gtest.h>

#include <fstream>

#include "src/base/interner.h"
#include "src/base/paths.h"
#include "src/base/source.h"

namespace vexa {
namespace scancache_test {

class ScanCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X characters in place, so the template must be a writable array.
    char tmpl[] = "/tmp/vexa-scan-XXXXXX";
    root_ = mkdtemp(tmpl);
    InitStringInterner(in_);
    InitSourceTable(t_);
    // The table is given the interner here, and teardown frees the table before it.
    SetSourceTableInterner(t_, &in_);
  }
  void TearDown() override {
    FreeSourceTable(t_);
    FreeStringInterner(in_);
    (void)std::system(("rm -rf '" + root_ + "'").c_str());
  }
  // A stamp old enough to be recorded.
  static std::string OldStamp(int size) { return std::to_string(size) + "\t100"; }
  std::string root_;
  StringInterner in_;
  SourceTable t_;
};

TEST_F(ScanCacheTest, RecordsSurviveARoundTrip) {
  ScanCache c;
  LoadScanCache(c, root_, "/work/Mod");
  ASSERT_FALSE(c.cachePath.empty());
  EXPECT_EQ(ParentDir(c.cachePath), root_ + "/scans");
  const SourceFile* a = SourceFileAt(t_, AddSourceText(t_, "a.vexa", "#import \"std/x\"\n"));
  FileImports imports;
  imports.valid = true;
  imports.imports.push_back(FileImport{"std/x", "", 0, 1, 0});
  imports.imports.push_back(FileImport{"gfx", "", 0, 2, 0});
  StoreScanRecord(c, "a.vexa", OldStamp(16), a, imports, true);
  StoreScanRecord(c, "A.vexa", OldStamp(16), a, imports, true);
  // The save lists two names, so this third record is dropped.
  StoreScanRecord(c, "gone.vexa", OldStamp(1), a, imports, true);
  SaveScanCache(c, {"a.vexa", "A.vexa"});

  ScanCache again;
  LoadScanCache(again, root_, "/work/Mod");
  EXPECT_EQ(again.names, (std::vector<std::string>{"a.vexa", "A.vexa"}));
  FileImports found;
  std::string fp;
  ASSERT_TRUE(FindScanRecord(again, "a.vexa", OldStamp(16), fp, found));
  EXPECT_EQ(fp, FileFingerprint(a));
  ASSERT_EQ(found.imports.size(), 2u);
  EXPECT_EQ(found.imports[1].module, "gfx");
  EXPECT_EQ(found.imports[1].linkage, 2);
  FileImports miss;
  // Names match by exact letter case, and stamps match whole: 17 bytes against the stored 16 is a
  // miss.
  EXPECT_FALSE(FindScanRecord(again, "a.VEXA", OldStamp(16), fp, miss));
  EXPECT_FALSE(FindScanRecord(again, "a.vexa", OldStamp(17), fp, miss));
}

TEST_F(ScanCacheTest, FreshFilesAndOddTextsAreNotRecorded) {
  ScanCache c;
  LoadScanCache(c, root_, "/work/m");
  const SourceFile* a = SourceFileAt(t_, AddSourceText(t_, "a", "x"));
  FileImports ok;
  ok.valid = true;
  // The time is 9223372036854775807, as far from old as it gets.
  StoreScanRecord(c, "now.vexa", "1\t" + std::to_string(~0ull >> 1), a, ok, true);
  StoreScanRecord(c, "tab\tname", OldStamp(1), a, ok, true);
  StoreScanRecord(c, "notscanned", OldStamp(1), a, ok, false);
  // The length 4 keeps the final NUL byte, and the split literal stops \xFE from taking in the
  // 'a'.
  const SourceFile* wide = SourceFileAt(t_, AddSourceText(t_, "w", std::string("\xFF\xFE" "a\0", 4)));
  StoreScanRecord(c, "wide.vexa", OldStamp(4), wide, ok, true);
  EXPECT_TRUE(c.names.empty());
  EXPECT_FALSE(c.dirty);
}

TEST_F(ScanCacheTest, ADamagedFileGivesAnEmptyCache) {
  ScanCache c;
  LoadScanCache(c, root_, "/work/m");
  std::string path = c.cachePath;
  (void)std::system(("mkdir -p '" + ParentDir(path) + "'").c_str());
  // One line without a linkage field empties the whole cache, although the record above it is well
  // formed.
  std::ofstream(path) << c.header << "file a.vexa\t1\t100\t1 00\nimport 1\tstd/x\nimport nolinkage\n";
  ScanCache damaged;
  LoadScanCache(damaged, root_, "/work/m");
  EXPECT_TRUE(damaged.names.empty());
  std::ofstream(path) << "scan-record 2\n";
  ScanCache foreign;
  LoadScanCache(foreign, root_, "/work/m");
  EXPECT_TRUE(foreign.names.empty());
  ScanCache off;
  LoadScanCache(off, "", "/work/m");
  EXPECT_EQ(off.cachePath, "");
}

TEST_F(ScanCacheTest, Fingerprints) {
  const SourceFile* a = SourceFileAt(t_, AddSourceText(t_, "a", "hello"));
  // Byte count, a space, then the 64-bit FNV-1a hash in hex.
  EXPECT_EQ(FileFingerprint(a), "5 a430d84680aabd0b");
  EXPECT_EQ(FileFingerprint(nullptr), "");
  EXPECT_EQ(Fnv1aHex(""), "cbf29ce484222325");
  EXPECT_TRUE(HasControlChars("a\rb"));
  EXPECT_FALSE(HasControlChars("a b"));
}

}  // namespace scancache_test
}  // namespace vexa
