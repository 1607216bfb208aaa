// The queue between a reader thread and the UI thread: bounded by the count
// of values and, for texts, by the characters they hold together.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "base/channel.h"

namespace vx {
namespace {

// Each step sends (a text of `send` characters) or, with send -1, takes
// the oldest; `ok` is whether the send found room or the take found a value.
struct Step {
  int send;
  bool ok;
};
struct Case {
  const char* name;
  size_t capacity, maxWeight;  // a text weighs its length plus one
  std::vector<Step> steps;
};

TEST(Channel, TextsWaitingAreBoundedByCountAndByCharacters) {
  const Case cases[] = {
      {"texts up to the characters' bound", 8, 10, {{3, true}, {4, true}, {0, true}, {0, false}}},
      {"a take makes room for as much as it held", 8, 10, {{3, true}, {5, true}, {2, false}, {-1, true}, {2, true}, {0, true}, {0, false}}},
      {"one text heavier than the bound passes alone", 8, 10, {{50, true}, {0, false}, {-1, true}, {0, true}}},
      {"the count still bounds short texts", 2, 100, {{1, true}, {1, true}, {1, false}, {-1, true}, {1, true}}},
      {"without a characters' bound only the count", 2, SIZE_MAX, {{100000, true}, {100000, true}, {0, false}}},
      {"an empty channel has nothing to take", 2, 10, {{-1, false}, {9, true}, {-1, true}, {-1, false}, {9, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Channel<std::string> channel(c.capacity, c.maxWeight);
    std::vector<std::string> sent, taken;
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      if (s.send >= 0) {
        const std::string text(static_cast<size_t>(s.send), static_cast<char>('a' + i));
        EXPECT_EQ(channel.TrySend(text), s.ok) << "step " << i;
        if (s.ok) sent.push_back(text);
      } else {
        auto value = channel.TryReceive();
        EXPECT_EQ(value.has_value(), s.ok) << "step " << i;
        if (value) taken.push_back(*value);
      }
    }
    while (auto value = channel.TryReceive()) taken.push_back(*value);
    EXPECT_EQ(taken, sent) << "every text that went in comes out, in order";
  }
}

// A sender that waits for room goes on once the receiver has taken enough,
// and a cleared channel has all its room again.
TEST(Channel, ASenderWaitingForCharactersGoesOnAfterATakeOrAClear) {
  Channel<std::u16string> channel(100, 10);
  ASSERT_TRUE(channel.TrySend(u"12345678"));
  std::thread sender([&] { channel.Send(u"abcd"); });
  const auto first = channel.Receive(10000);
  sender.join();
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(*first, u"12345678");
  EXPECT_EQ(channel.TryReceive().value_or(u""), u"abcd");

  ASSERT_TRUE(channel.TrySend(u"123456789"));
  EXPECT_FALSE(channel.TrySend(u""));
  channel.Clear();
  EXPECT_TRUE(channel.TrySend(u"123456789"));
  EXPECT_EQ(channel.Size(), 1u);
}

}  // namespace
}  // namespace vx
