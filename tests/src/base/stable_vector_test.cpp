// The block array the passes' tables live in: addresses survive growth, and
// it behaves as the vector it replaces for indexing, copying and clearing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "src/base/stable_vector.h"

namespace vexa {
namespace stable_vector_test {

TEST(StableVectorTest, AddressesSurviveAHundredThousandAppends) {
  StableVector<int64_t> v;
  std::vector<const int64_t*> before;
  for (int64_t i = 0; i < 100; ++i) before.push_back(&v.emplace_back(i));
  for (int64_t i = 100; i < 100100; ++i) v.push_back(i);
  ASSERT_EQ(v.size(), 100100u);
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(before[i], &v[i]);
    EXPECT_EQ(*before[i], static_cast<int64_t>(i));
  }
  EXPECT_EQ(v[4095], 4095);
  EXPECT_EQ(v[4096], 4096);
  EXPECT_EQ(v.back(), 100099);
}

TEST(StableVectorTest, ReserveClearAndResizeKeepBlocks) {
  StableVector<int32_t, 4> v;  // 16 per block
  v.reserve(40);
  EXPECT_EQ(v.capacity(), 48u);
  EXPECT_TRUE(v.empty());
  v.resize(20);
  EXPECT_EQ(v[19], 0);
  const int32_t* first = &v[0];
  v.clear();
  v.push_back(7);
  EXPECT_EQ(&v[0], first);  // the blocks are reused
  v.resize(33);
  v.resize(2);
  EXPECT_EQ(v.size(), 2u);
  v.shrink_to_fit();
  EXPECT_EQ(v.capacity(), 16u);
  EXPECT_EQ(v.front(), 7);
  EXPECT_THROW(v.at(2), std::out_of_range);
}

TEST(StableVectorTest, CopiesMovesAndIterates) {
  StableVector<std::string, 2> a;
  for (int i = 0; i < 9; ++i) a.push_back(std::string(20, static_cast<char>('a' + i)));
  StableVector<std::string, 2> b = a;
  b[0] = "changed";
  EXPECT_EQ(a[0], std::string(20, 'a'));
  const std::string* third = &b[2];
  StableVector<std::string, 2> c = std::move(b);
  EXPECT_EQ(&c[2], third);  // moving hands the blocks over
  EXPECT_TRUE(b.empty());
  std::vector<std::string> seen(c.begin(), c.end());
  ASSERT_EQ(seen.size(), 9u);
  EXPECT_EQ(seen[0], "changed");
  EXPECT_EQ(seen[8], std::string(20, 'i'));
  EXPECT_EQ(std::count_if(a.begin(), a.end(), [](const std::string& s) { return s[0] > 'e'; }), 4);
  const auto& ca = a;
  EXPECT_EQ(ca.end() - ca.begin(), 9);
}

TEST(StableVectorTest, DestroysWhatItHolds) {
  auto counter = std::make_shared<int>(0);
  {
    StableVector<std::shared_ptr<int>, 3> v;
    for (int i = 0; i < 20; ++i) v.push_back(counter);
    EXPECT_EQ(counter.use_count(), 21);
    v.pop_back();
    EXPECT_EQ(counter.use_count(), 20);
  }
  EXPECT_EQ(counter.use_count(), 1);
}

// Past a few megabytes a table's blocks are cut from shared slabs; they
// must behave exactly as blocks of their own: addresses kept, capacity
// counted by block, blocks dropped and taken again across slab boundaries,
// every element destroyed.
TEST(StableVectorTest, LargeTablesKeepBlockSemanticsAcrossSlabs) {
  using Big = StableVector<int64_t, 10>;
  constexpr size_t kBlock = Big::kBlockSize;
  // Where the first and the second slab begin, in elements.
  constexpr size_t kSlab1 = stable_vector_detail::kSlabsFromBytes / sizeof(int64_t);
  constexpr size_t kSlab2 = kSlab1 + stable_vector_detail::kSlabBytes / sizeof(int64_t);
  constexpr size_t kCount = kSlab2 + kSlab2 / 10;
  Big v;
  std::vector<const int64_t*> marks;
  for (size_t i = 0; i < kCount; ++i) {
    const int64_t& e = v.emplace_back(static_cast<int64_t>(i) * 3);
    if (i % 50000 == 0) marks.push_back(&e);
  }
  ASSERT_EQ(v.size(), kCount);
  EXPECT_EQ(v.capacity(), (kCount + kBlock - 1) / kBlock * kBlock);
  for (size_t k = 0; k < marks.size(); ++k) {
    EXPECT_EQ(marks[k], &v[k * 50000]);
    EXPECT_EQ(*marks[k], static_cast<int64_t>(k * 50000) * 3);
  }
  // Elements of one block are contiguous wherever the block came from.
  for (size_t i : {size_t{0}, kSlab1, kSlab1 + kBlock, kSlab2 - kBlock, kSlab2}) {
    EXPECT_EQ(&v[i + kBlock - 1] - &v[i], static_cast<std::ptrdiff_t>(kBlock - 1)) << i;
  }
  int64_t sum = 0;
  for (int64_t x : v) sum += x;
  EXPECT_EQ(sum, static_cast<int64_t>(kCount) * static_cast<int64_t>(kCount - 1) / 2 * 3);

  // Shrinking within the second slab, to its first block, into the first
  // slab, to its first block, into the blocks of their own, then growing
  // again through all.
  for (size_t keep : {kCount - kBlock, kSlab2 + 1, kSlab2 - 1, kSlab1 + 1, kSlab1 / 2, size_t{1}}) {
    v.resize(keep);
    v.shrink_to_fit();
    EXPECT_EQ(v.capacity(), (keep + kBlock - 1) / kBlock * kBlock) << keep;
    EXPECT_EQ(v.back(), static_cast<int64_t>(keep - 1) * 3) << keep;
  }
  for (size_t i = 1; i < kCount; ++i) v.push_back(-static_cast<int64_t>(i));
  EXPECT_EQ(v[0], 0);
  EXPECT_EQ(v[kCount - 1], -static_cast<int64_t>(kCount - 1));

  Big moved = std::move(v);
  EXPECT_TRUE(v.empty());
  EXPECT_EQ(v.capacity(), 0u);
  EXPECT_EQ(moved[kSlab2 + 5], -static_cast<int64_t>(kSlab2 + 5));
  Big copy = moved;
  EXPECT_EQ(copy.size(), kCount);
  EXPECT_EQ(copy[kCount - 1], -static_cast<int64_t>(kCount - 1));
  EXPECT_NE(&copy[kCount - 1], &moved[kCount - 1]);
}

TEST(StableVectorTest, LargeTablesDestroyWhatTheirSlabsHold) {
  using Shared = std::shared_ptr<int>;
  constexpr size_t kSlab1 = stable_vector_detail::kSlabsFromBytes / sizeof(Shared);
  auto counter = std::make_shared<int>(0);
  {
    StableVector<Shared, 8> v;
    for (size_t i = 0; i < kSlab1 + kSlab1 / 2; ++i) v.push_back(counter);
    EXPECT_EQ(counter.use_count(), static_cast<long>(kSlab1 + kSlab1 / 2) + 1);
    v.resize(kSlab1 + 10);
    v.shrink_to_fit();
    EXPECT_EQ(counter.use_count(), static_cast<long>(kSlab1) + 11);
    v.resize(kSlab1 - 10);
    v.shrink_to_fit();
    EXPECT_EQ(counter.use_count(), static_cast<long>(kSlab1) - 9);
    for (int i = 0; i < 100; ++i) v.push_back(counter);  // into a new slab
  }
  EXPECT_EQ(counter.use_count(), 1);
}

}  // namespace stable_vector_test
}  // namespace vexa
