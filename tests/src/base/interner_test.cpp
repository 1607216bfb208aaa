#include "src/base/interner.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "src/base/arena.h"
#include "src/base/fatal.h"

namespace vexa {
namespace interner_test {

TEST(InternerTest, IdsAreDenseAndStable) {
  StringInterner in;
  InitStringInterner(in);
  int32_t foo = InternName(in, "Foo");
  int32_t lower = InternName(in, "foo");
  EXPECT_EQ(foo, 1);
  EXPECT_EQ(lower, 2);
  int64_t bytes = InternedBytes(in);
  EXPECT_EQ(InternName(in, "Foo"), foo);
  EXPECT_EQ(InternedBytes(in), bytes) << "a known text must not grow the arena";
  EXPECT_EQ(InternedLowerId(in, foo), lower);
  EXPECT_EQ(InternedLowerId(in, lower), lower);
  EXPECT_EQ(InternedLowerId(in, 0), 0);
  int32_t empty = InternBytes(in, "", 0);
  EXPECT_GE(empty, 1);
  EXPECT_EQ(InternedText(in, empty), "");
  EXPECT_EQ(InternedLowerId(in, empty), empty);
  EXPECT_EQ(InternedText(in, 0), "");
  int32_t withNul = InternBytes(in, "ab\0c", 4);
  EXPECT_NE(withNul, InternName(in, "ab"));
  EXPECT_EQ(InternedText(in, withNul), std::string("ab\0c", 4));
  int32_t accent = InternName(in, "\xC3\x89X");
  EXPECT_EQ(InternedText(in, InternedLowerId(in, accent)), "\xC3\x89x");
  FreeStringInterner(in);
}

TEST(InternerTest, GrowsAt70PercentAndKeepsEveryId) {
  StringInterner in;
  InitStringInterner(in);
  std::vector<int32_t> ids;
  for (int i = 0; i < 2867; ++i) ids.push_back(InternName(in, "n" + std::to_string(i)));
  EXPECT_EQ(in.slots.size(), 4096u);
  ids.push_back(InternName(in, "n2867"));
  EXPECT_EQ(in.slots.size(), 8192u);
  for (int i = 0; i < 20000; ++i) ids.push_back(InternName(in, "m" + std::to_string(i)));
  for (int i = 0; i < 2868; ++i) EXPECT_EQ(InternedText(in, ids[static_cast<size_t>(i)]), "n" + std::to_string(i));
  for (int i = 0; i < 20000; ++i) EXPECT_EQ(InternName(in, "m" + std::to_string(i)), ids[static_cast<size_t>(2868 + i)]);
  EXPECT_EQ(InternedCount(in), 22868);
  FreeStringInterner(in);
}

uint64_t WordOf(const std::string& text) {
  uint64_t word = 0;
  std::memcpy(&word, text.data(), text.size());
  return word;
}

int32_t InternAsWord(StringInterner& in, const std::string& text) {
  return InternWord(in, WordOf(text), static_cast<int32_t>(text.size()), text.data());
}

// The cache of short texts must answer exactly what InternBytes answers:
// for texts that share a slot, that differ only in length or in a byte
// beyond a shorter one, and after the interner has been freed and reused.
TEST(InternerTest, ShortTextsThroughTheWordCacheKeepTheirIds) {
  StringInterner in;
  InitStringInterner(in);
  std::vector<std::string> texts = {"a", "ab", "abc", "abcdefgh", "abcdefg", "b", "ba", "A", "x1", "x_"};
  for (int i = 0; i < 5000; ++i) texts.push_back("n" + std::to_string(i));  // more texts than slots
  std::vector<int32_t> ids;
  for (const std::string& t : texts) ids.push_back(InternAsWord(in, t));
  for (size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(InternName(in, texts[i]), ids[i]) << texts[i];
    EXPECT_EQ(InternAsWord(in, texts[i]), ids[i]) << texts[i];
    EXPECT_EQ(InternedText(in, ids[i]), texts[i]);
  }
  EXPECT_EQ(InternedCount(in), static_cast<int32_t>(texts.size()));
  // Started again, whether freed first or not, the interner has no ids to
  // answer from before.
  for (bool freed : {false, true}) {
    InternAsWord(in, "abc");  // in the cache now, whatever it held before
    if (freed) FreeStringInterner(in);
    InitStringInterner(in);
    EXPECT_EQ(InternName(in, "zz"), 1);
    EXPECT_EQ(InternAsWord(in, "abc"), 2) << "an id from before was answered";
    EXPECT_EQ(InternAsWord(in, "zz"), 1);
    EXPECT_EQ(InternedText(in, 2), "abc");
  }
  FreeStringInterner(in);
}

int32_t InternAsPair(StringInterner& in, const std::string& text) {
  char buffer[16] = {};
  std::memcpy(buffer, text.data(), text.size());
  uint64_t low, high;
  std::memcpy(&low, buffer, 8);
  std::memcpy(&high, buffer + 8, 8);
  return InternPair(in, low, high, static_cast<int32_t>(text.size()), text.data());
}

// The cache of texts of nine to sixteen bytes answers as InternBytes does:
// for texts that differ only in their first or last byte or in length, at
// both ends of the lengths, with more texts than slots, and after the
// interner is started again.
TEST(InternerTest, LongerTextsThroughTheirCacheKeepTheirIds) {
  StringInterner in;
  InitStringInterner(in);
  std::vector<std::string> texts = {"abcdefghi",        "abcdefghij",       "bbcdefghi",       "abcdefghj",
                                    "abcdefghijklmnop", "abcdefghijklmnoq", "abcdefghijklmno", "Abcdefghi",
                                    "abcdefgh\x01",     "abcdefgh"};
  for (int i = 0; i < 5000; ++i) texts.push_back("name_" + std::to_string(i * 7919));  // more texts than slots
  std::vector<int32_t> ids;
  for (const std::string& t : texts)
    ids.push_back(t.size() >= 9 && t.size() <= 16 ? InternAsPair(in, t) : InternName(in, t));
  for (size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(InternName(in, texts[i]), ids[i]) << texts[i];
    if (texts[i].size() >= 9 && texts[i].size() <= 16) {
      EXPECT_EQ(InternAsPair(in, texts[i]), ids[i]) << texts[i];
    }
    EXPECT_EQ(InternedText(in, ids[i]), texts[i]);
  }
  EXPECT_EQ(InternedCount(in), static_cast<int32_t>(texts.size()));
  for (bool freed : {false, true}) {
    InternAsPair(in, "abcdefghij");
    if (freed) FreeStringInterner(in);
    InitStringInterner(in);
    EXPECT_EQ(InternName(in, "zz"), 1);
    EXPECT_EQ(InternAsPair(in, "abcdefghij"), 2) << "an id from before was answered";
    EXPECT_EQ(InternedText(in, 2), "abcdefghij");
  }
  FreeStringInterner(in);
}

// The lower-case id read from the table of ids with capitals must be what
// lower-casing the text and interning it gives: for texts with a capital
// at either end or none, with bytes above ASCII, empty, and for ids on
// both sides of each 64-id word of the table, also after the interner has
// been started again.
TEST(InternerTest, LowerIdsFollowTheCapitalsOfEveryText) {
  StringInterner in;
  InitStringInterner(in);
  const std::vector<std::string> shapes = {"abc", "Abc", "abC", "ABC", "a_1", "_Z", "", "\xC3\x89", "\xC3\x89X",
                                           "@[`{", "abcdefghijklmnopqrstuvwxyzQ"};
  for (int round = 0; round < 2; ++round) {
    std::vector<std::string> texts;
    for (int i = 0; i < 200; ++i) texts.push_back(shapes[static_cast<size_t>(i) % shapes.size()] + std::to_string(i / 3));
    std::vector<int32_t> ids;
    for (const std::string& t : texts) ids.push_back(InternName(in, t));
    for (size_t i = 0; i < texts.size(); ++i) {
      std::string lower = texts[i];
      for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
      const int32_t expected = InternName(in, lower);
      EXPECT_EQ(InternedLowerId(in, ids[i]), expected) << texts[i];
      EXPECT_EQ(InternedLowerId(in, ids[i]), expected) << texts[i] << " (asked again)";
      EXPECT_EQ(InternedLowerId(in, expected), expected) << lower;
    }
    FreeStringInterner(in);
    InitStringInterner(in);
  }
  FreeStringInterner(in);
}

TEST(InternerTest, Fnv1a32KnownValues) {
  EXPECT_EQ(Fnv1a32("", 0), 0x811C9DC5u);
  EXPECT_EQ(Fnv1a32("a", 1), 0xE40C292Cu);
  EXPECT_EQ(Fnv1a32("foobar", 6), 0xBF9CF968u);
}

TEST(ArenaTest, BlocksPaddingAndCounts) {
  Arena a;
  void* p0 = ArenaAlloc(a, 0, 1);
  void* p1 = ArenaAlloc(a, 0, 1);
  EXPECT_NE(p0, p1);
  EXPECT_EQ(a.handedOut, 2);
  EXPECT_EQ(a.reserved, kArenaBlockSize);
  // Bring the cursor to 3 past a multiple of 8, then ask for 8 aligned to 8.
  while (reinterpret_cast<uintptr_t>(a.cursor) % 8 != 3) ArenaAlloc(a, 1, 1);
  int64_t before = a.handedOut;
  int32_t remaining = a.remaining;
  void* q = ArenaAlloc(a, 8, 8);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(q) % 8, 0u);
  EXPECT_EQ(a.handedOut, before + 8);
  EXPECT_EQ(a.remaining, remaining - 13);
  ArenaAlloc(a, 70000, 1);
  EXPECT_EQ(a.reserved, kArenaBlockSize + 70001);
  FreeArena(a);
  EXPECT_EQ(a.reserved, 0);
  EXPECT_EQ(a.handedOut, 0);
  EXPECT_NE(ArenaAlloc(a, 4, 4), nullptr);  // usable again
  FreeArena(a);
}

TEST(StableStoreTest, AddressesSurviveGrowth) {
  StableStore s;
  InitStableStore(s);
  s.elementSize = sizeof(int64_t);
  std::vector<int64_t*> addresses;
  for (int64_t i = 0; i < 4096; ++i) {
    StableStorePush(s, &i);
    addresses.push_back(static_cast<int64_t*>(StableStoreAt(s, static_cast<int32_t>(i))));
  }
  EXPECT_EQ(s.chunkCount, 1);
  int64_t more = 4096;
  StableStorePush(s, &more);
  EXPECT_EQ(s.chunkCount, 2);
  for (int64_t i = 0; i < 4096; ++i) {
    EXPECT_EQ(addresses[static_cast<size_t>(i)], StableStoreAt(s, static_cast<int32_t>(i)));
    EXPECT_EQ(*addresses[static_cast<size_t>(i)], i);
  }
  EXPECT_EQ(*static_cast<int64_t*>(StableStoreAt(s, 4096)), 4096);
  FreeStableStore(s);
}

}  // namespace interner_test
}  // namespace vexa

namespace vexa {
namespace interner_test {

TEST(ArenaDeathTest, ExhaustedMemoryEndsTheCommandWithStatus4) {
  EXPECT_EXIT(
      {
        Arena a;
        ArenaAlloc(a, int64_t{1} << 60, 1);
      },
      ::testing::ExitedWithCode(4), "");
}

TEST(ArenaTest, ExhaustedMemoryInAHostedRunEndsOnlyThatRun) {
  SetFatalStopsUnwind(true);
  Arena a;
  try {
    ArenaAlloc(a, int64_t{1} << 60, 1);
    ADD_FAILURE() << "no stop";
  } catch (const CompilerStop& stop) {
    EXPECT_EQ(stop.status, 4);
    EXPECT_EQ(stop.message.rfind("vexa-lang: internal error: out of memory allocating  ", 0), 0u) << stop.message;
  }
  SetFatalStopsUnwind(false);
  FreeArena(a);
}

}  // namespace interner_test
}  // namespace vexa
