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

}  // namespace stable_vector_test
}  // namespace vexa
