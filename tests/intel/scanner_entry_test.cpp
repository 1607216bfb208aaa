// The scanner entry points as a foreign program meets them: looked up by
// name in the running executable, called with C records, answering with a
// block whose layout, pool and rows are checked here.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "intel/scanner_entry.h"
#include "platform/fs.h"

namespace scanner_entry_test {

// Looks the scanner's four entry points up by name and calls them through plain function pointers,
// so a missing export shows as a null pointer. A scan hands back one block holding file, symbol
// and diagnostic rows, whose texts are offsets into a shared pool of UTF-16 units. The tests read
// those offsets through one helper, compare the rows with small programs written inline, and then
// pass the block to the free entry point. Names, types and row pointers taken from a block must be
// used or copied before that call. The later cases check the pool's decoding directly and scan
// generated sources of many thousand lines.
struct Entry {
  VexaParserVersionProc version = nullptr;
  VexaParserScanProc scan = nullptr;
  VexaParserScanTextProc scanText = nullptr;
  VexaParserFreeProc free = nullptr;
};

// Keeps the linker from dropping the entry points of the static library.
[[maybe_unused]] const void* const kKeep[] = {reinterpret_cast<const void*>(&VEXAPARSER_VERSION),
                                              reinterpret_cast<const void*>(&VEXAPARSER_SCAN),
                                              reinterpret_cast<const void*>(&VEXAPARSER_SCAN_TEXT),
                                              reinterpret_cast<const void*>(&VEXAPARSER_FREE)};

// A null file name makes dlopen return a handle on the running program itself. dlsym answers null
// for a name that is not exported, so a lost export leaves its field null.
Entry Lookup() {
  void* self = dlopen(nullptr, RTLD_NOW);
  Entry e;
  e.version = reinterpret_cast<VexaParserVersionProc>(dlsym(self, "VEXAPARSER_VERSION"));
  e.scan = reinterpret_cast<VexaParserScanProc>(dlsym(self, "VEXAPARSER_SCAN"));
  e.scanText = reinterpret_cast<VexaParserScanTextProc>(dlsym(self, "VEXAPARSER_SCAN_TEXT"));
  e.free = reinterpret_cast<VexaParserFreeProc>(dlsym(self, "VEXAPARSER_FREE"));
  return e;
}

// Copies the pool text from offset up to its zero unit. A negative offset, which stands for no
// text, or one at or past poolLength gives an empty string; both bounds are tested before the pool
// is read.
std::u16string Str(const ScanResult& b, int32_t offset) {
  std::u16string s;
  for (int32_t i = offset; i >= 0 && i < b.poolLength && b.pool[i] != 0; ++i) s += b.pool[i];
  return s;
}

// Only a pointer is passed on, without a length, so the text ends at its first zero unit.
std::string Utf8(const std::u16string& s) { return vx::Utf8FromUtf16Z(s.c_str()); }

TEST(ScannerEntryTest, TheEntryPointsAreExportedByName) {
  const Entry e = Lookup();
  ASSERT_NE(e.version, nullptr);
  ASSERT_NE(e.scan, nullptr);
  ASSERT_NE(e.scanText, nullptr);
  ASSERT_NE(e.free, nullptr);
  EXPECT_EQ(e.version(), 5);
}

TEST(ScannerEntryTest, ArgumentChecksComeInOrder) {
  const Entry e = Lookup();
  EXPECT_EQ(e.scan(u"a.vexa", nullptr, nullptr), -1);
  // A non-null marker that is never dereferenced: finding null afterwards proves that the failed
  // call itself cleared the result.
  ScanResult* out = reinterpret_cast<ScanResult*>(0x1);
  EXPECT_EQ(e.scan(u"", nullptr, &out), -1);
  EXPECT_EQ(out, nullptr);
  // The nearest versions on either side of 4 and 5, which the other cases pass with success.
  for (int32_t version : {3, 6}) {
    ScanOptions o{};
    o.version = version;
    out = reinterpret_cast<ScanResult*>(0x1);
    // Both the path and the version are bad here, so -2 instead of -1 shows which check ran first.
    EXPECT_EQ(e.scan(nullptr, &o, &out), -2) << "the version is checked before the path";
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(e.scanText("dim x as integer\n", nullptr, &o, &out), -2);
  }
  EXPECT_EQ(e.scanText(nullptr, nullptr, nullptr, &out), -1);
  EXPECT_EQ(e.scanText("x", nullptr, nullptr, nullptr), -1);
  // Freeing null must simply return, so a caller can free after a scan that gave no block.
  e.free(nullptr);
}

TEST(ScannerEntryTest, ATextScanListsDeclarationsWithTheirFilesAndBodies) {
  const Entry e = Lookup();
  const char* text =
      "type Point\n"
      "  x as integer\n"
      "  y as integer\n"
      "end type\n"
      "function Area(byref p as Point, scale as double = 1) as double\n"
      "  dim total as double\n"
      "  total = p.x * scale\n"
      "  return total\n"
      "end function\n"
      "dim shared origin as Point\n";
  ScanResult* b = nullptr;
  ASSERT_EQ(e.scanText(text, u"/tmp/scan/Main.vexa", nullptr, &b), 0);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->version, 5);
  ASSERT_EQ(b->fileCount, 1);
  EXPECT_EQ(Str(*b, b->files[0]), u"/tmp/scan/Main.vexa") << "paths keep their case and separators";
  ASSERT_NE(b->pool, nullptr);
  // The closing zero lies at index poolLength, just outside the counted units, so the pool holds
  // poolLength + 1 of them.
  EXPECT_EQ(b->pool[b->poolLength], 0);

  // Returns the first row with exactly this spelling, or null. The pointer leads into the block
  // and is good only until the block is freed.
  auto find = [&](const std::u16string& name) -> const ScanResultSymbol* {
    for (int32_t i = 0; i < b->symbolCount; ++i)
      if (Str(*b, b->symbols[i].name) == name) return &b->symbols[i];
    return nullptr;
  };
  const ScanResultSymbol* point = find(u"Point");
  const ScanResultSymbol* x = find(u"x");
  const ScanResultSymbol* area = find(u"Area");
  const ScanResultSymbol* p = find(u"p");
  const ScanResultSymbol* scale = find(u"scale");
  const ScanResultSymbol* total = find(u"total");
  const ScanResultSymbol* origin = find(u"origin");
  ASSERT_TRUE(point && x && area && p && scale && total && origin);
  EXPECT_EQ(point->kind, 4);
  // A type declaration has no type of its own, and -1 is the offset for that; 0 would not do, as
  // it is a valid place in the pool.
  EXPECT_EQ(point->type, -1);
  EXPECT_EQ(point->line, 1);
  EXPECT_EQ(x->kind, 6);
  // parent is an index into the same symbol array, so equal addresses mean the very same row, not
  // just an equal name.
  EXPECT_EQ(&b->symbols[x->parent], point);
  EXPECT_EQ(Str(*b, x->type), u"integer");
  EXPECT_EQ(area->kind, 2);
  // The body range includes the header line and the closing line, not only the statements between
  // them.
  EXPECT_EQ(area->bodyStart, 5);
  EXPECT_EQ(area->bodyEnd, 9);
  EXPECT_EQ(Str(*b, area->type), u"double");
  EXPECT_EQ(p->kind, 3);
  EXPECT_EQ(&b->symbols[p->parent], area);
  EXPECT_TRUE(p->flags & 0x001) << "byref";
  EXPECT_EQ(Str(*b, p->type), u"Point") << "the type as its declaration spells it";
  EXPECT_TRUE(scale->flags & 0x080) << "optional";
  EXPECT_EQ(total->kind, 9);
  EXPECT_TRUE(total->flags & 0x020) << "local";
  // The assignment is the one write and the return the one read; the dim line, having no initial
  // value, counts as neither.
  EXPECT_EQ(total->writes, 1);
  EXPECT_EQ(total->reads, 1);
  EXPECT_EQ(origin->flags & 0x002, 0x002) << "shared";
  EXPECT_EQ(origin->aliasFile, -1);
  EXPECT_EQ(origin->aliasLine, 0);
  e.free(b);
}

TEST(ScannerEntryTest, AFileScanReadsTheDiskAndReportsDiagnostics) {
  const std::string dir = ::testing::TempDir() + "scanner_entry_disk";
  (void)vx::CreateDirAll(dir);
  const std::string path = dir + "/prog.vexa";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the scan opens it. The expression breaks off after the plus sign, which gives the
  // scan something to report.
  std::ofstream(path) << "sub Main()\n  undefinedThing = 1 +\nend sub\n";
  const std::u16string wide(path.begin(), path.end());
  ScanOptions o{};
  o.version = 4;
  const Entry e = Lookup();
  ScanResult* b = nullptr;
  // Errors in the scanned program do not fail the call: it answers 0 and the errors come as
  // diagnostic rows.
  ASSERT_EQ(e.scan(wide.c_str(), &o, &b), 0);
  ASSERT_NE(b, nullptr);
  EXPECT_GE(b->diagCount, 1);
  ASSERT_NE(b->diags, nullptr);
  EXPECT_GT(b->diags[0].code, 0);
  EXPECT_FALSE(Str(*b, b->diags[0].message).empty());
  // The procedure must be listed although its body does not parse cleanly.
  bool main = false;
  for (int32_t i = 0; i < b->symbolCount; ++i) main |= Str(*b, b->symbols[i].name) == u"Main";
  EXPECT_TRUE(main);
  e.free(b);
}

TEST(ScannerEntryTest, AMissingFileIsADiagnosticNotAFailure) {
  const Entry e = Lookup();
  ScanResult* b = nullptr;
  ASSERT_EQ(e.scan(u"/nonexistent/dir/none.vexa", nullptr, &b), 0);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->symbolCount, 0);
  // With no symbols the array pointer is null, so readers must go by the count before touching it.
  EXPECT_EQ(b->symbols, nullptr);
  EXPECT_GE(b->diagCount, 1);
  // No file was read, so the diagnostic carries -1 instead of an index into the file rows.
  EXPECT_EQ(b->diags[0].file, -1);
  e.free(b);
}

TEST(ScannerEntryTest, AnOverlayReplacesAnIncludedFile) {
  const std::string dir = ::testing::TempDir() + "scanner_entry_overlay";
  (void)vx::CreateDirAll(dir);
  // The disk file and the overlay declare different names, so the symbol found tells which of the
  // two texts was read.
  std::ofstream(dir + "/lib.vh") << "declare sub OnDisk()\n";
  const std::string main = "#include \"" + dir + "/lib.vh\"\nOnDisk()\n";
  const std::u16string name = u"/x/main.vexa";
  const std::string lib = dir + "/lib.vh";
  const std::u16string libWide(lib.begin(), lib.end());
  // The two arrays run in parallel, one name and one text for each overlay. They hold bare
  // pointers, so the strings behind them must outlive both scans.
  const char16_t* names[] = {libWide.c_str()};
  const char* texts[] = {"declare sub Unsaved()\n"};
  ScanOptions o{};
  o.version = 5;
  o.overlayCount = 1;
  o.overlayNames = names;
  o.overlayTexts = texts;
  const Entry e = Lookup();
  ScanResult* b = nullptr;
  ASSERT_EQ(e.scanText(main.c_str(), name.c_str(), &o, &b), 0);
  bool unsaved = false, onDisk = false;
  for (int32_t i = 0; i < b->symbolCount; ++i) {
    unsaved |= Str(*b, b->symbols[i].name) == u"Unsaved";
    onDisk |= Str(*b, b->symbols[i].name) == u"OnDisk";
  }
  EXPECT_TRUE(unsaved);
  EXPECT_FALSE(onDisk);
  e.free(b);
  // Version 4 options carry no overlays.
  o.version = 4;
  // The overlay fields are still filled in, so getting the disk's name back shows that the version
  // decides whether they are read.
  ASSERT_EQ(e.scanText(main.c_str(), name.c_str(), &o, &b), 0);
  onDisk = false;
  for (int32_t i = 0; i < b->symbolCount; ++i) onDisk |= Str(*b, b->symbols[i].name) == u"OnDisk";
  EXPECT_TRUE(onDisk);
  e.free(b);
}

TEST(ScannerEntryTest, PoolDecodingKeepsBrokenBytesAsUnits) {
  std::u16string pool;
  // The result is the offset where the text begins. "ab" and its zero fill units 0 to 2, so the
  // next text starts at 3.
  EXPECT_EQ(vx::ScanPoolAppend(pool, "ab"), 0);
  // C3 opens a two-byte sequence but 28 cannot continue it, so each byte is kept as a unit of its
  // own.
  EXPECT_EQ(vx::ScanPoolAppend(pool, "\xC3\x28"), 3);
  EXPECT_EQ(pool.substr(3), std::u16string({0x00C3, 0x0028, 0}));
  pool.clear();
  // A four-byte character lies beyond one UTF-16 unit: U+1F600 less 0x10000 is 0xF600, which
  // splits into D83D and DE00.
  vx::ScanPoolAppend(pool, "\xF0\x9F\x98\x80");
  EXPECT_EQ(pool, std::u16string({0xD83D, 0xDE00, 0}));
  pool.clear();
  vx::ScanPoolAppend(pool, "\xE2\x82");  // cut short at the end
  EXPECT_EQ(pool, std::u16string({0xE2, 0x82, 0}));
  EXPECT_EQ(Utf8(std::u16string({0xD83D, 0xDE00})), "\xF0\x9F\x98\x80");
  EXPECT_EQ(Utf8(std::u16string({0xD800})), "\xED\xA0\x80") << "a lone surrogate keeps its value";
  EXPECT_EQ(vx::Utf8FromUtf16Z(nullptr), "");
}

// Each symbol gets its own copy of its name in the pool, so different offsets do not mean
// different names; compare the texts.
TEST(ScannerEntryTest, TwoEqualNamesAreStoredTwice) {
  const Entry e = Lookup();
  ScanResult* b = nullptr;
  ASSERT_EQ(e.scanText("sub a()\n  dim v as integer\nend sub\nsub b()\n  dim v as integer\nend sub\n", nullptr,
                       nullptr, &b),
            0);
  int32_t first = -1, second = -1;
  // The first match fills first and a later one second. This works because real offsets are never
  // negative, so first stays below 0 only until it is set.
  for (int32_t i = 0; i < b->symbolCount; ++i)
    if (Str(*b, b->symbols[i].name) == u"v") (first < 0 ? first : second) = b->symbols[i].name;
  EXPECT_GE(first, 0);
  EXPECT_GE(second, 0);
  EXPECT_NE(first, second);
  const std::u16string file = Str(*b, b->files[0]);
  // The ending is 13 characters long; whatever folder the scanner puts before it is left
  // unchecked.
  EXPECT_EQ(file.substr(file.size() - 13), u"/unnamed.vexa") << "a text without a name";
  e.free(b);
}

// A large file's block gives its pages back as it is freed: the heap it
// came from stays sound, and the next large scan answers in full.
TEST(ScannerEntryTest, LargeBlocksFreedOneAfterAnotherLeaveTheHeapSound) {
  const Entry e = Lookup();
  // Each line declares one symbol, so this count passes the threshold by 500 and also serves as
  // the expected number of rows.
  const int32_t lines = static_cast<int32_t>(vx::kScanSymbolsToGiveBack) + 500;
  std::string text;
  for (int32_t i = 0; i < lines; ++i) text += "dim v" + std::to_string(i) + " as integer\n";
  // Later rounds allocate after an earlier block was freed, which is when a damaged heap would
  // show.
  for (int round = 0; round < 3; ++round) {
    ScanResult* b = nullptr;
    ASSERT_EQ(e.scanText(text.c_str(), u"/tmp/scan/Big.vexa", nullptr, &b), 0) << "round " << round;
    ASSERT_EQ(b->symbolCount, lines) << "round " << round;
    const ScanResultSymbol& last = b->symbols[lines - 1];
    const std::string lastName = "v" + std::to_string(lines - 1);
    EXPECT_EQ(Str(*b, last.name), std::u16string(lastName.begin(), lastName.end())) << "round " << round;
    EXPECT_EQ(Str(*b, last.type), u"integer") << "round " << round;
    EXPECT_EQ(last.line, lines) << "round " << round;
    e.free(b);
  }
}

// A file large enough that the scan frees the front end's tables it no
// longer reads before the records are made, and gives those pages back:
// every procedure keeps its body's lines, parameters, locals and counts,
// and a second scan in the same process gives the same rows.
TEST(ScannerEntryTest, ALargeFileScannedTwiceGivesTheSameRows) {
  const Entry e = Lookup();
  constexpr int32_t kGroups = 10000;
  // Four lines of type, six of function and one shared variable. The line checks below depend on
  // this count, so it must change with the text.
  constexpr int32_t kLinesPerGroup = 11;
  std::string text;
  for (int32_t i = 0; i < kGroups; ++i) {
    const std::string n = std::to_string(i);
    text += "TYPE Rec" + n + "\n  a AS INTEGER\n  name AS STRING\nEND TYPE\n";
    text += "Function Calc" + n + "(ByRef r As Rec" + n + ", scale As Double = 1) As Double\n";
    text += "  Dim total As Double\n  total = r.a * scale\n  total = total + " + n + "\n";
    text += "  Return total\nEnd Function\n";
    text += "dim shared g" + n + " as integer = " + n + " * 3 + 7\n";
  }
  // Holds a row with its texts copied out, since the block is freed before the two scans are
  // compared.
  struct Row {
    ScanResultSymbol row;
    std::u16string name, type;
    bool operator==(const Row& o) const {
      // Comparing the raw bytes takes in pool offsets and parent indexes too, so the second scan
      // must lay out its pool and rows in the same way.
      return std::memcmp(&row, &o.row, sizeof row) == 0 && name == o.name && type == o.type;
    }
  };
  std::vector<Row> first;
  for (int round = 0; round < 2; ++round) {
    ScanResult* b = nullptr;
    ASSERT_EQ(e.scanText(text.c_str(), u"/tmp/scan/Large.vexa", nullptr, &b), 0) << "round " << round;
    EXPECT_EQ(b->diagCount, 0) << "round " << round;
    std::vector<Row> rows;
    for (int32_t i = 0; i < b->symbolCount; ++i)
      rows.push_back({b->symbols[i], Str(*b, b->symbols[i].name), Str(*b, b->symbols[i].type)});
    e.free(b);
    if (round == 1) {
      EXPECT_TRUE(rows == first) << "the second scan differs";
      break;
    }
    // From here on first must not grow or be reordered: byName points into it, and row indexes are
    // worked out from its start.
    first = std::move(rows);
  }
  // Rows by name; each group declares its names once.
  std::map<std::u16string, const Row*> byName;
  std::map<int32_t, int32_t> locals;  // procedure row -> its "total" row
  for (size_t i = 0; i < first.size(); ++i) {
    const Row& r = first[i];
    // Every group has a local called total, so it is filed under its procedure's row index; the
    // other names that repeat in each group are left out of byName.
    if (r.name == u"total") locals[r.row.parent] = static_cast<int32_t>(i);
    else if (r.name != u"r" && r.name != u"scale" && r.name != u"a" && r.name != u"name") byName[r.name] = &r;
  }
  const auto wide = [](const std::string& s) { return std::u16string(s.begin(), s.end()); };
  int32_t checked = 0;
  for (int32_t i = 0; i < kGroups; i += 97) {
    const std::string n = std::to_string(i);
    const int32_t top = i * kLinesPerGroup + 1;  // the TYPE line
    // Indexing the map with an unknown name yields a null pointer, which the assertion below
    // catches before any use.
    const Row* calc = byName[wide("Calc" + n)];
    const Row* g = byName[wide("g" + n)];
    const Row* rec = byName[wide("Rec" + n)];
    ASSERT_TRUE(calc && g && rec) << n;
    EXPECT_EQ(rec->row.line, top) << n;
    EXPECT_EQ(calc->row.kind, 2) << n;
    EXPECT_EQ(calc->row.line, top + 4) << n;
    EXPECT_EQ(calc->row.bodyStart, top + 4) << n;
    EXPECT_EQ(calc->row.bodyEnd, top + 9) << n;
    EXPECT_EQ(calc->type, u"double") << n;
    // The distance from the start of first is the row's index, the same number that its parameters
    // and locals carry as parent.
    const int32_t self = static_cast<int32_t>(calc - first.data());
    ASSERT_TRUE(locals.count(self)) << n;
    const Row& total = first[static_cast<size_t>(locals[self])];
    EXPECT_EQ(total.row.line, top + 5) << n;
    EXPECT_TRUE(total.row.flags & 0x020) << "local " << n;
    // The two assignments are the writes; the second one's right side and the return are the
    // reads.
    EXPECT_EQ(total.row.writes, 2) << n;
    EXPECT_EQ(total.row.reads, 2) << n;
    int32_t params = 0;
    // This walks all the rows for each group checked, which is why only every 97th group is
    // sampled.
    for (const Row& r : first)
      if (r.row.parent == self && r.row.kind == 3) {
        ++params;
        if (r.name == u"r") {
          EXPECT_EQ(r.type, wide("Rec" + n)) << n;
          EXPECT_TRUE(r.row.flags & 0x001) << "byref " << n;
        } else {
          EXPECT_EQ(r.name, u"scale") << n;
          EXPECT_TRUE(r.row.flags & 0x080) << "optional " << n;
        }
      }
    EXPECT_EQ(params, 2) << n;
    EXPECT_EQ(g->row.line, top + 10) << n;
    EXPECT_EQ(g->row.flags & 0x002, 0x002) << "shared " << n;
    EXPECT_EQ(g->type, u"integer") << n;
    ++checked;
  }
  // Division rounded up: 10096 / 97 gives 104 groups, from 0 to 9991, so a loop that ended early
  // would be noticed.
  EXPECT_EQ(checked, (kGroups + 96) / 97);
}

}  // namespace scanner_entry_test
