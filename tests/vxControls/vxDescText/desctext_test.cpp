// The description-text helpers shared by gauges and sparklines: Val-style
// number reading, items with escapes, the shortest number text that reads
// back unchanged, and the number format with its range checks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "base/text.h"
#include "vxControls/vxDescText/vxDescText.h"

namespace desctext_test {

TEST(DescText, ValReadsTheLeadingNumber) {
  const struct {
    const char16_t* text;
    double value;
  } cases[] = {
      {u"  12.5abc", 12.5}, {u"-3", -3},       {u"+.5", 0.5}, {u"1e3", 1000}, {u"2e", 2},  {u"1e+2x", 100},
      {u"&hFF", 255},       {u"&h", 0},        {u"x5", 0},    {u"", 0},       {u"-", 0},   {u".", 0},
      {u"5.", 5},           {u"1e999", HUGE_VAL},
  };
  for (const auto& c : cases) EXPECT_EQ(vxDesc_Val(c.text), c.value) << vx::U8(c.text);
}

TEST(DescText, ItemsSplitTrimAndDecode) {
  const auto items = vxDesc_Items(u" Caption = Speed%3A km%2Fh ;;noequals; x=a=b ;%=100%;pct=50%4");
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].Key, u"caption");
  EXPECT_EQ(items[0].Value, u"Speed: km/h");
  EXPECT_EQ(items[1].Key, u"x");
  EXPECT_EQ(items[1].Value, u"a=b");  // only the first "=" splits
  EXPECT_EQ(items[2].Key, u"%");
  EXPECT_EQ(items[2].Value, u"100%");  // a "%" without two characters after it stays
  EXPECT_EQ(items[3].Value, u"50%4");
  EXPECT_EQ(vxDesc_TrimSpaces(u"\t a \t"), u"\t a \t");  // only spaces are trimmed
  EXPECT_TRUE(vxDesc_Flag(u"2.5"));
  EXPECT_TRUE(vxDesc_Flag(u"TRUE"));
  EXPECT_FALSE(vxDesc_Flag(u"yes"));
}

TEST(DescText, ShortestNumberReadsBackTheSameDouble) {
  // "%.16g" changes these; the shortest round-trip text does not.
  const double values[] = {0.1 + 0.2, 1.0 / 3, 5e-324, 1.7976931348623157e308, -0.0, 123456789012345678.0, 0.5, 100};
  for (double v : values) {
    const std::u16string t = vxDesc_ShortestNumber(v);
    EXPECT_EQ(vxDesc_Val(t), v) << vx::U8(t);
  }
  EXPECT_EQ(vxDesc_ShortestNumber(100), u"100");
  EXPECT_EQ(vxDesc_ShortestNumber(0.5), u"0.5");
}

TEST(DescText, FormatNumberRoundsHalfToEvenAndChecksRange) {
  const struct {
    double x;
    int32_t decimals;
    const char16_t* text;
  } cases[] = {
      {2.5, 0, u"2"},         {1.5, 0, u"2"},          {12.5, -1, u"12.5"},     {100, -1, u"100"},
      {3, 2, u"3.00"},        {-0.001, 2, u"0.00"},    {3.14159, -1, u"3.14"},  {0.125, -1, u"0.12"},
      {-2.75, 1, u"-2.8"},    {1.23456789012, 20, u"1.234567890"},
      {1e30, 0, u"1000000000000000019884624838656"},  // beyond 64 bits: the value, not a wrapped number
      {-1e30, -1, u"-1000000000000000019884624838656"},
      {-9223372036854775808.0, 0, u"-9223372036854775808"},
  };
  for (const auto& c : cases) EXPECT_EQ(vxDesc_FormatNumber(c.x, c.decimals), c.text) << c.x << " " << c.decimals;
  EXPECT_EQ(vxDesc_RoundInt(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(vxDesc_RoundInt(1e300), INT32_MAX);
  EXPECT_EQ(vxDesc_RoundInt(-1e300), INT32_MIN);
  EXPECT_EQ(vxDesc_RoundInt(2.5), 2);
}

}  // namespace desctext_test
