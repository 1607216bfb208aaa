/*
 * Drives the bridge between the editor and the scanner with a fake scanner whose four functions
 * are handed over as entry points. A request is queued, a worker thread calls the fake, the block
 * it returns is turned into FileSymbols, and the test polls until the outcome can be collected.
 * The fake is one global shared by the test thread and the worker; its hold flag freezes a scan,
 * so tests can build up a queue or stop the bridge at a known moment. Entry points have to be set
 * before the bridge is started.
 */
#include "core/parserbridge/parser_bridge.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>

namespace vx {
namespace parser_bridge_test {

// A scanner of its own: it records what it was given and answers with a
// block made here, so the bridge's side of the interface is seen alone.
struct FakeScanner {
  // Held by the worker while it records a call. Tests read the recorded fields after they
  // collected the outcome, when that scan has returned.
  std::mutex lock;
  int32_t version = 5;
  int32_t code = 0;
  // -1 stands for a scan that was given no options, apart from a count of 0.
  int32_t includeCount = -1;
  int32_t overlayCount = -1;
  std::u16string lastName;
  std::string lastText;
  int32_t scans = 0;
  std::atomic<bool> hold{false};  // keeps a scan running until released
  std::atomic<int32_t> entered{0};  // scans the worker has begun
};
// Global because the entry points are plain functions with no argument that could carry an object.
FakeScanner g_fake;

std::u16string Wide(const char16_t* s) { return s ? std::u16string(s) : std::u16string(); }

int32_t FakeVersion() { return g_fake.version; }

// Offsets count char16_t units: the path fills 0 to 8 with its terminator at 9, Foo starts at 10,
// integer at 14, and the pool has 22 units.
ScanResult* MakeBlock() {
  // Pool: "/p/a.vexa\0Foo\0integer\0"
  const std::u16string pool = std::u16string(u"/p/a.vexa") + u'\0' + u"Foo" + u'\0' + u"integer" + u'\0';
  // Allocated with calloc to match the free calls in FakeFree. The zero fill also leaves diags
  // null, which free accepts.
  auto* b = static_cast<ScanResult*>(std::calloc(1, sizeof(ScanResult)));
  b->version = 5;
  b->fileCount = 1;
  // The single entry stays 0, the pool offset of the path.
  b->files = static_cast<int32_t*>(std::calloc(1, sizeof(int32_t)));
  b->symbolCount = 4;
  b->symbols = static_cast<ScanResultSymbol*>(std::calloc(4, sizeof(ScanResultSymbol)));
  // The third value is the name's offset, the fourth the type's, the sixth the file index and the
  // seventh the line. This row is fully valid; the next has -1 for type and file, and the one
  // after has offset 999 beyond the pool and file index 1 with just one file.
  b->symbols[0] = {9, 0x200, 10, 14, -1, 0, 3, 5, 0, 0, 1, 1, -1, 0};
  b->symbols[1] = {9, 0, 10, -1, -1, -1, 4, 1, 0, 0, 0, 0, -1, 0};
  b->symbols[2] = {9, 0, 10, 999, -1, 1, 5, 1, 0, 0, 0, 0, -1, 0};
  // Repeats the type and file of the first row, so the test can see that equal texts are stored
  // once.
  b->symbols[3] = {9, 0, 10, 14, -1, 0, 6, 1, 0, 0, 0, 0, -1, 0};
  b->poolLength = static_cast<int32_t>(pool.size());
  b->pool = static_cast<char16_t*>(std::calloc(pool.size() + 1, sizeof(char16_t)));
  std::memcpy(b->pool, pool.data(), pool.size() * sizeof(char16_t));
  return b;
}

int32_t Record(const char16_t* name, const ScanOptions* o, ScanResult** out) {
  // Counted before the wait, while scans is counted after it: entered says that a scan has begun,
  // scans that it got past the hold.
  ++g_fake.entered;
  while (g_fake.hold) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Taken after the wait, so a held scan does not sit on the lock.
  std::lock_guard<std::mutex> hold(g_fake.lock);
  ++g_fake.scans;
  g_fake.lastName = Wide(name);
  g_fake.includeCount = o ? o->includeCount : -1;
  g_fake.overlayCount = o ? o->overlayCount : -1;
  // On failure the out pointer is left alone and there is no block to free.
  if (g_fake.code != 0) return g_fake.code;
  *out = MakeBlock();
  return 0;
}

int32_t FakeScan(const char16_t* path, const ScanOptions* o, ScanResult** out) { return Record(path, o, out); }
int32_t FakeScanText(const char* text, const char16_t* name, const ScanOptions* o, ScanResult** out) {
  {
    // The inner scope releases the lock before Record takes it again; std::mutex is not recursive,
    // and holding it across the call would deadlock.
    std::lock_guard<std::mutex> hold(g_fake.lock);
    g_fake.lastText = text;
  }
  return Record(name, o, out);
}
void FakeFree(ScanResult* b) {
  if (!b) return;
  std::free(b->symbols);
  std::free(b->files);
  std::free(b->diags);
  std::free(b->pool);
  std::free(b);
}

class ParserBridgeTest : public ::testing::Test {
 protected:
  // The fake outlives the tests, so what one test changed is set back before the next.
  void SetUp() override {
    g_fake.version = 5;
    g_fake.code = 0;
    g_fake.scans = 0;
    g_fake.hold = false;
    g_fake.entered = 0;
    ParserBridge_SetEntryPoints(bridge, {FakeVersion, FakeScan, FakeScanText, FakeFree});
  }
  void TearDown() override {
    // The hold has to go first: Stop waits for the running scan, and a held one would not end.
    g_fake.hold = false;
    ParserBridge_Stop(bridge);
  }
  // Collects until `count` outcomes arrived (the worker is asynchronous).
  std::vector<ScanOutcome> WaitFor(size_t count) {
    // Outcomes add up over several collects. After 5000 rounds the list is returned as it is, so
    // callers check its size before they index it.
    std::vector<ScanOutcome> out;
    for (int i = 0; i < 5000 && out.size() < count; ++i) {
      ParserBridge_CollectResults(bridge, out);
      if (out.size() < count) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return out;
  }
  // Polls `done` for up to ten seconds; the worker may be slow to be scheduled.
  static bool PollUntil(const std::function<bool()>& done) {
    // The condition is asked once more after the loop, so a change during the last sleep still
    // counts.
    for (int i = 0; i < 10000 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return done();
  }
  ParserBridge bridge;
};

TEST_F(ParserBridgeTest, AnotherScannerVersionIsRefusedWithBothNumbers) {
  g_fake.version = 6;
  EXPECT_FALSE(ParserBridge_Start(bridge, ""));
  EXPECT_EQ(ParserBridge_Error(bridge), u"the scanner linked in is version 6, this editor reads 5");
  EXPECT_EQ(ParserBridge_ScannerVersion(bridge), 0);
  // The refused start left no worker to take this request.
  ParserBridge_Request(bridge, u"/p/a.vexa", "", false, {}, 1);
  EXPECT_EQ(ParserBridge_PendingCount(bridge), 0) << "a request before the start is dropped";
  // A refusal is not final: the same bridge starts once the version fits.
  g_fake.version = 5;
  EXPECT_TRUE(ParserBridge_Start(bridge, ""));
  EXPECT_TRUE(ParserBridge_Start(bridge, "")) << "a second start keeps the one worker";
  EXPECT_EQ(ParserBridge_ScannerVersion(bridge), 5);
}

TEST_F(ParserBridgeTest, NoEntryPointsMeansNotLoaded) {
  // A bridge of its own, because the fixture's already has entry points.
  ParserBridge empty;
  EXPECT_FALSE(ParserBridge_Start(empty, ""));
  EXPECT_EQ(ParserBridge_Error(empty), u"vexaParser is not loaded");
  EXPECT_EQ(ScanToSymbols(empty, u"/a", "", false, {}).error, u"vexaParser is not loaded");
}

TEST_F(ParserBridgeTest, AScanBecomesARecordWithFilesAndTypes) {
  ASSERT_TRUE(ParserBridge_Start(bridge, ""));
  std::vector<ScanOutcome> none;
  EXPECT_EQ(ParserBridge_CollectResults(bridge, none), 0);
  ScanRequestOptions options;
  // Nine folders, /inc0 to /inc8, one more than the bridge passes on.
  for (int i = 0; i < 9; ++i) options.includes.push_back(u"/inc" + std::u16string(1, static_cast<char16_t>(u'0' + i)));
  options.overlayNames = {u"/p/x.vh", u"/p/y.vh"};
  options.overlayTexts = {u"one", u"two"};
  ParserBridge_Request(bridge, u"/p/a.vexa", "dim Foo as integer", true, options, 7);
  // The worker may already be done here, so the count must fall with the collecting and not with
  // the end of the scan.
  EXPECT_EQ(ParserBridge_PendingCount(bridge), 1);
  std::vector<ScanOutcome> done = WaitFor(1);
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(ParserBridge_PendingCount(bridge), 0);
  const ScanOutcome& o = done[0];
  EXPECT_TRUE(o.ok);
  EXPECT_EQ(o.token, 7);
  EXPECT_EQ(g_fake.includeCount, 8) << "at most eight include folders";
  EXPECT_EQ(g_fake.overlayCount, 1) << "only the first overlay";
  EXPECT_EQ(g_fake.lastText, "dim Foo as integer");
  const FileSymbols& r = o.result;
  ASSERT_EQ(r.symbols.size(), 4u);
  EXPECT_EQ(r.name, u"/p/a.vexa");
  EXPECT_EQ(FileSymbols_Name(r, r.symbols[0]), u"Foo");
  EXPECT_EQ(FileSymbols_Type(r, r.symbols[0]), u"integer");
  EXPECT_EQ(FileSymbols_File(r, r.symbols[0]), u"/p/a.vexa");
  EXPECT_EQ(r.symbols[0].line, 3);
  EXPECT_EQ(FileSymbols_Type(r, r.symbols[1]), u"") << "type offset -1";
  EXPECT_EQ(FileSymbols_File(r, r.symbols[1]), u"") << "file index -1";
  EXPECT_EQ(FileSymbols_Type(r, r.symbols[2]), u"") << "an offset outside the pool";
  EXPECT_EQ(FileSymbols_File(r, r.symbols[2]), u"") << "a file index equal to the count";
  EXPECT_EQ(FileSymbols_Type(r, r.symbols[3]), u"integer");
  EXPECT_EQ(FileSymbols_File(r, r.symbols[3]), u"/p/a.vexa");
  // Symbols 0 and 3 share both texts, which leaves two entries instead of four; the name Foo is
  // not among them.
  EXPECT_EQ(r.texts.size(), 2u) << "the path and the type once each, however many symbols hold them";
}

TEST_F(ParserBridgeTest, AFailedScanCarriesTheCode) {
  ASSERT_TRUE(ParserBridge_Start(bridge, ""));
  g_fake.code = -2;
  ParserBridge_Request(bridge, u"/p/a.vexa", "", false, {}, 1);
  std::vector<ScanOutcome> done = WaitFor(1);
  ASSERT_EQ(done.size(), 1u);
  EXPECT_FALSE(done[0].ok);
  EXPECT_EQ(done[0].error, u"vexaParser: error -2");
}

TEST_F(ParserBridgeTest, AWaitingRequestOfTheSameFileIsSuperseded) {
  ASSERT_TRUE(ParserBridge_Start(bridge, ""));
  // Set before the request, otherwise the worker could finish the scan before the others are
  // queued.
  g_fake.hold = true;
  ParserBridge_Request(bridge, u"/p/busy.vexa", "", false, {}, 1);
  // Wait until the worker is inside that scan, so the next ones queue.
  ASSERT_TRUE(PollUntil([] { return g_fake.entered == 1; }));
  // Tokens 2 to 100 are 99 requests for one file; each takes the place of the one still waiting,
  // so token 100 alone remains.
  for (int32_t token = 2; token <= 100; ++token) ParserBridge_Request(bridge, u"/p/a.vexa", "v", true, {}, token);
  ParserBridge_Request(bridge, u"/p/b.vexa", "", false, {}, 101);
  EXPECT_EQ(ParserBridge_PendingCount(bridge), 3) << "one running, one per waiting file";
  g_fake.hold = false;
  std::vector<ScanOutcome> done = WaitFor(3);
  ASSERT_EQ(done.size(), 3u);
  EXPECT_EQ(done[1].token, 100) << "the newest text of a file is the one scanned";
  EXPECT_EQ(done[2].token, 101);
  EXPECT_EQ(ParserBridge_PendingCount(bridge), 0);
}

TEST_F(ParserBridgeTest, StoppingWaitsForTheRunningScanAndReleasesTheRest) {
  ASSERT_TRUE(ParserBridge_Start(bridge, ""));
  g_fake.hold = true;
  for (int32_t k = 0; k < 3; ++k)
    ParserBridge_Request(bridge, u"/p/f" + std::u16string(1, static_cast<char16_t>(u'0' + k)), "", false, {}, k);
  ASSERT_TRUE(PollUntil([] { return g_fake.entered == 1; }));
  // Let the running scan end only once the stop has begun: it is the stop
  // that must wait for it and drop the two still waiting.
  std::thread release([this] {
    PollUntil([this] {
      // The flag belongs to the bridge and is changed by the thread that stops it, so it is read
      // under the bridge's lock. If it did not show up, the poll would give up and the hold would
      // still be lifted, ending the test instead of hanging it.
      std::lock_guard<std::mutex> hold(bridge.lock);
      return bridge.stopping;
    });
    g_fake.hold = false;
  });
  ParserBridge_Stop(bridge);
  release.join();
  EXPECT_FALSE(bridge.started);
  EXPECT_EQ(ParserBridge_PendingCount(bridge), 0);
  EXPECT_EQ(g_fake.scans, 1) << "the scan that ran finished; the waiting ones were dropped";
  std::vector<ScanOutcome> none;
  // The one scan that finished leaves no outcome to collect after the stop either.
  EXPECT_EQ(ParserBridge_CollectResults(bridge, none), 0);
}

TEST(ScanResultStringTest, ReadsOnlyInsideThePool) {
  char16_t pool[] = {u'a', u'b', 0, u'c', 0};
  ScanResult b{};
  b.pool = pool;
  // Offset 5 equals the length and is the first one outside. Offset 3 starts behind the terminator
  // of "ab".
  b.poolLength = 5;
  EXPECT_EQ(ScanResult_String(b, 0), u"ab");
  EXPECT_EQ(ScanResult_String(b, 3), u"c");
  EXPECT_EQ(ScanResult_String(b, 5), u"");
  EXPECT_EQ(ScanResult_String(b, -1), u"");
}

}  // namespace parser_bridge_test
}  // namespace vx
