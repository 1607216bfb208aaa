/*
 * Checks number, truth value, date and time formatting against fixed expected texts. A number
 * pattern is parsed first and the result is then applied to the value, so the two steps are tested
 * together in a table and the parser also alone. Patterns are UTF-16 and results are UTF-8, which
 * is why the euro sign is expected as three bytes.
 */
#include "vxControls/vxFormat/vxFormat.h"

#include <gtest/gtest.h>

namespace format_test {

struct NumberCase {
  const char16_t* pattern;
  double value;
  const char* text;
};

// Halves round away from zero, and a result that rounds to zero loses its minus sign. A percent
// sign multiplies by 100 even before the digits. Without a digit run the pattern is put in front
// of the plain number.
const NumberCase kNumberCases[] = {
    {u"#,##0.00", 1234567.891, "1,234,567.89"},
    {u"0.0%", 0.1234, "12.3%"},
    {u"$ #,##0", -1234.5, "$ -1,235"},
    {u"0", 2.5, "3"},
    {u"0", -2.5, "-3"},
    {u"0.00", -0.001, "0.00"},
    {u"0.00", 1.005, "1.00"},  // 1.005 * 100 is just below 100.5
    {u"", 0.1, "0.1"},
    {u"", 100, "100"},
    {u"", 1e20, "1e+20"},
    {u"abc", 2.5, "abc2.5"},
    {u"0 and 0", 7, "7 and 0"},
    {u"%0", 0.5, "%50"},
    {u"#,#", 1234567, "1,234,567"},
    {u"0.0#", 3.14159, "3.14"},
    {u"0.", 3.7, "4"},
    {u"0.0.0", 1.5, "1.500"},
    {u"#,##0.00 \u20ac", 1000, "1,000.00 \xe2\x82\xac"},
    {u"0", 0, "0"},
    {u"#,##0", 999, "999"},
    {u"#,##0", -1000, "-1,000"},
};

TEST(FormatNumber, PatternTable) {
  for (const NumberCase& c : kNumberCases) {
    EXPECT_EQ(vxFormat_Number(c.value, vxFormat_ParseNumber(c.pattern)), c.text)
        << "case #" << (&c - kNumberCases);
  }
}

TEST(FormatNumber, ParseFindsTheFirstDigitRun) {
  VXNUMBER_FORMAT f = vxFormat_ParseNumber(u"$ #,##0.00 net%");
  EXPECT_TRUE(f.HasDigits);
  EXPECT_EQ(f.Prefix, u"$ ");
  EXPECT_EQ(f.Suffix, u" net%");
  EXPECT_EQ(f.Decimals, 2);
  EXPECT_TRUE(f.Grouping);
  EXPECT_TRUE(f.Percent);

  VXNUMBER_FORMAT none = vxFormat_ParseNumber(u"abc%");
  EXPECT_FALSE(none.HasDigits);
  EXPECT_EQ(none.Pattern, u"abc%");
  EXPECT_TRUE(none.Prefix.empty());
  EXPECT_FALSE(none.Percent);  // nothing but Pattern is set without a digit run

  VXNUMBER_FORMAT empty = vxFormat_ParseNumber(u"");
  EXPECT_FALSE(empty.HasDigits);
  EXPECT_TRUE(empty.Pattern.empty());
}

// 1e19 does not fit a signed 64-bit integer, and 0.5 with 20 decimals would scale to 5e19.
TEST(FormatFixed, OutsideTheIntegerRangeStillGivesDigits) {
  EXPECT_EQ(vxFormat_Fixed(1e19, 0, true), "10,000,000,000,000,000,000");
  EXPECT_EQ(vxFormat_Fixed(-1e19, 0, false), "-10000000000000000000");
  EXPECT_EQ(vxFormat_Fixed(0.5, 20, false), "0.50000000000000000000");
  EXPECT_EQ(vxFormat_Fixed(-0.0, 2, false), "0.00");
  EXPECT_EQ(vxFormat_Fixed(1.0 / 0.0, 2, false), "Infinity");
}

// The split is at the first bar, so the rest may hold another. The second pattern is used only
// when the first is empty.
TEST(FormatBool, TwoPartPatterns) {
  EXPECT_EQ(vxFormat_Bool(true, u"On|Off", u"Yes|No"), "On");
  EXPECT_EQ(vxFormat_Bool(false, u"On|Off", u"Yes|No"), "Off");
  EXPECT_EQ(vxFormat_Bool(true, u"Yes", u"Yes|No"), "Yes");
  EXPECT_EQ(vxFormat_Bool(false, u"Yes", u"Yes|No"), "");
  EXPECT_EQ(vxFormat_Bool(true, u"", u"Yes|No"), "Yes");
  EXPECT_EQ(vxFormat_Bool(false, u"", u"Yes|No"), "No");
  EXPECT_EQ(vxFormat_Bool(false, u"a|b|c", u""), "b|c");
}

TEST(FormatDateTime, TokensReplacedOnce) {
  EXPECT_EQ(vxFormat_Date(2024, 3, 7, u"dd.mm.yyyy"), "07.03.2024");
  EXPECT_EQ(vxFormat_Date(33, 1, 1, u"yyyy"), "33");
  EXPECT_EQ(vxFormat_Date(2024, 3, 7, u""), "2024-03-07");
  EXPECT_EQ(vxFormat_Date(2024, 12, 25, u"dd/dd YYYY-MM"), "25/dd YYYY-MM");
  EXPECT_EQ(vxFormat_Date(-44, 3, 15, u"yyyy"), "-44");
  // The time is in seconds since midnight: 3725 is 3600 + 2 * 60 + 5. Minutes are nn, so mm stays
  // as text.
  EXPECT_EQ(vxFormat_Time(3725, u"hh:nn:ss"), "01:02:05");
  EXPECT_EQ(vxFormat_Time(3725, u""), "01:02");
  EXPECT_EQ(vxFormat_Time(3725, u"hh:mm"), "01:mm");
  EXPECT_EQ(vxFormat_Time(86399, u"hh nn ss"), "23 59 59");
}

}  // namespace format_test
