#include <gtest/gtest.h>

#include <vector>

#include "src/mir/lowerer.h"

namespace vexa {
namespace lower_inline_words_test {

// The words a list holds, as a vector.
template <size_t N>
std::vector<int32_t> Words(const InlineWords<N>& list) {
  return std::vector<int32_t>(list.begin(), list.end());
}

// A list keeps the same words whether they fit in place or have moved to
// the heap: pushes, appends of another list and of its own words, copies.
TEST(InlineWords, KeepTheirWordsInPlaceAndOnTheHeap) {
  struct Case {
    int32_t pushed;      // words 0 .. pushed - 1
    int32_t ownAppends;  // then the first `ownAppends` words appended again
  };
  const Case cases[] = {{0, 0}, {3, 0}, {4, 4}, {3, 2}, {4, 1}, {5, 5}, {17, 3}, {40, 40}};
  for (const Case& c : cases) {
    InlineWords<4> list;
    std::vector<int32_t> want;
    for (int32_t i = 0; i < c.pushed; ++i) {
      list.push_back(i);
      want.push_back(i);
    }
    list.insert(list.end(), list.begin(), list.begin() + c.ownAppends);
    want.insert(want.end(), want.begin(), want.begin() + c.ownAppends);
    EXPECT_EQ(Words(list), want) << c.pushed << " words, " << c.ownAppends << " appended again";
    EXPECT_EQ(list.size(), want.size());
    const InlineWords<4> copy = list;
    EXPECT_EQ(Words(copy), want);
    InlineWords<4> assigned;
    assigned.push_back(99);
    assigned = list;
    EXPECT_EQ(Words(assigned), want);
    InlineWords<4> other;
    other.insert(other.end(), list.begin(), list.end());
    EXPECT_EQ(Words(other), want);
    list.clear();
    EXPECT_TRUE(list.empty());
    list.push_back(7);
    EXPECT_EQ(Words(list), std::vector<int32_t>{7});
  }
}

}  // namespace lower_inline_words_test
}  // namespace vexa
