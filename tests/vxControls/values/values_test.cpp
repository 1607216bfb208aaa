/*
 * Checks the two value forms reports use, the stored VX_VALUE and the EvalValue used in
 * calculation, along with the conversions between them. Dates travel as day numbers counted from
 * 1970-01-01 and times as seconds since midnight, so most cases compare a plain integer with its
 * text or calendar form. The later tests build on that: parsing feeds coercion, and coercion feeds
 * reading list elements as a wanted kind. The last test covers the validators attached to widgets,
 * whose list is shared by the whole process and therefore has to be emptied again.
 */
#include "vxControls/values/values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/text.h"

namespace values_values_test {

// The fields are kind, whole, number and text; those the kind does not use stay zero or empty, as
// the comparisons below expect.
EvalValue Whole(int64_t n) { return EvalValue{kKindWhole, n, 0, u""}; }
EvalValue Number(double x) { return EvalValue{kKindNumber, 0, x, u""}; }
EvalValue Text(const char16_t* s) { return EvalValue{kKindText, 0, 0, s}; }
EvalValue Date(int64_t y, int64_t m, int64_t d) { return EvalValue{kKindDate, DaysFromDate(y, m, d), 0, u""}; }
EvalValue Empty() { return EvalValue{}; }

TEST(ReportValues, SettersClearTheWholeValueAndRefuseEmptyDatesAndTimes) {
  VX_VALUE v;
  v.SetText(u"abc");
  // The number must also wipe "abc", or stale text would remain behind a whole value.
  v.SetInt(5);
  EXPECT_EQ(v.kind, kKindWhole);
  EXPECT_EQ(v.s, u"");
  // The order is year, month, weekday, day. Year 0 means no date, so the setter leaves an empty
  // value instead of a date kind.
  v.SetDate(VXDATE{0, 3, 1, 4});
  EXPECT_EQ(v.kind, kKindEmpty);
  EXPECT_EQ(v.i, 0);
  v.SetTime(VXTIME{-1, 3, 0, 0});
  EXPECT_EQ(v.kind, kKindEmpty);
  // An hour of -1 marks the absence of a time, and it stays readable after the refusal.
  EXPECT_EQ(v.t.Hour, -1);
  v.SetDate(VXDATE{2024, 2, 6, 29});  // 2024-02-29 was a Thursday: the weekday is kept as given
  EXPECT_EQ(v.kind, kKindDate);
  EXPECT_EQ(v.d.Weekday, 6);
  v.SetBool(true);
  EXPECT_EQ(v.ToNumber(), 1);
  v.SetText(u"7");
  // ToNumber does not parse text, so "7" counts as 0; TextToNumber is the function that reads
  // digits.
  EXPECT_EQ(v.ToNumber(), 0);
}

TEST(ReportValues, DayNumbersRoundTripAndMatchTheirDates) {
  const struct {
    int64_t y, m, d, days;
    const char16_t* text;
  } cases[] = {
      {1970, 1, 1, 0, u"1970-01-01"},   {1969, 12, 31, -1, u"1969-12-31"}, {1, 1, 1, -719162, u"0001-01-01"},
      {9999, 12, 31, 2932896, u"9999-12-31"}, {2024, 2, 29, 19782, u"2024-02-29"}, {45, 6, 7, DaysFromDate(45, 6, 7), u"0045-06-07"},
  };
  // Each row is checked in both directions. The year 45 row takes its day number from DaysFromDate
  // itself, so it tests only the inverse and the padding of the year to four digits.
  for (const auto& c : cases) {
    EXPECT_EQ(DaysFromDate(c.y, c.m, c.d), c.days) << c.y;
    CivilDate back = DateFromDays(c.days);
    EXPECT_EQ(back.year, c.y);
    EXPECT_EQ(back.month, c.m);
    EXPECT_EQ(back.day, c.d);
    EXPECT_EQ(DateText(c.days), c.text);
  }
  // Weekdays count from Sunday as 0. Day 0 was a Thursday, 4, and four days earlier was a Sunday.
  EXPECT_EQ(WeekdayOfDays(0), 4);
  EXPECT_EQ(WeekdayOfDays(-4), 0);
  EXPECT_EQ(DaysFromDate(2024, 3, 0), DaysFromDate(2024, 2, 29));  // day 0 runs into the month before
  // Far-out day numbers neither trap nor lose the inverse.
  for (int64_t n : {int64_t(1) << 40, -(int64_t(1) << 40), std::numeric_limits<int64_t>::max(),
                    std::numeric_limits<int64_t>::min()}) {
    CivilDate c = DateFromDays(n);
    EXPECT_GE(c.month, 1);
    EXPECT_LE(c.day, 31);
    // Beyond 2^50 days only the ranges of month and day are checked; the inverse is required just
    // for the two values of size 2^40.
    if (n > -(int64_t(1) << 50) && n < (int64_t(1) << 50)) {
      EXPECT_EQ(DaysFromDate(c.year, c.month, c.day), n);
    }
  }
  EXPECT_EQ(TimeText(0), u"00:00:00");
  EXPECT_EQ(TimeText(86399), u"23:59:59");
  EXPECT_TRUE(IsValidDate(2024, 2, 29));
  EXPECT_FALSE(IsValidDate(2023, 2, 29));
  // 1900 divides by 100 but not by 400, so it has no leap day, while 2000 has one.
  EXPECT_FALSE(IsValidDate(1900, 2, 29));
  EXPECT_TRUE(IsValidDate(2000, 2, 29));
  EXPECT_FALSE(IsValidDate(10000, 1, 1));
}

TEST(ReportValues, EvalFormRoundTripDropsMilliseconds) {
  VX_VALUE v;
  v.SetTime(VXTIME{23, 59, 59, 999});
  EvalValue e = ToEvalValue(v);
  EXPECT_EQ(e.kind, kKindTime);
  // 23 * 3600 + 59 * 60 + 59 = 86399; the 999 milliseconds have no place in whole seconds.
  EXPECT_EQ(e.whole, 86399);
  VX_VALUE back = FromEvalValue(e);
  EXPECT_EQ(back.t.Hour, 23);
  EXPECT_EQ(back.t.Second, 59);
  EXPECT_EQ(back.t.Millisecond, 0);
  EXPECT_EQ(FromEvalValue(EvalValue{kKindTime, -5, 0, u""}).kind, kKindEmpty);
  VX_VALUE d = FromEvalValue(Date(2024, 2, 29));
  // The day number carries no weekday, so it is worked out on the way back: Thursday is 4,
  // whatever SetDate had been given.
  EXPECT_EQ(d.d.Weekday, 4);
  EXPECT_EQ(d.d.Day, 29);
  VX_VALUE record;  // a date written field by field with year 0 reads as empty
  record.kind = kKindDate;
  EXPECT_EQ(ToEvalValue(record).kind, kKindEmpty);
}

TEST(ReportValues, PlainText) {
  const struct {
    EvalValue v;
    const char16_t* text;
  } cases[] = {
      {Number(0.1), u"0.1"},   {Number(1e16), u"1e+16"}, {Number(100), u"100"},
      {Number(NAN), u"nan"},   {Number(-INFINITY), u"-inf"}, {Number(INFINITY), u"inf"},
      {Whole(-42), u"-42"},    {EvalValue{kKindBool, 1, 0, u""}, u"true"}, {Empty(), u""},
      {Date(2024, 2, 29), u"2024-02-29"}, {EvalValue{kKindTime, 3661, 0, u""}, u"01:01:01"},
  };
  // Numbers print without needless digits: 100 has no decimal point and 0.1 stays 0.1. The time
  // 3661 is one hour, one minute and one second.
  for (const auto& c : cases) EXPECT_EQ(EvalValueText(c.v), c.text);
}

TEST(ReportValues, ParsingTexts) {
  EXPECT_EQ(ParseDateText(u" 2024-02-29 "), 19782);
  EXPECT_FALSE(ParseDateText(u"2024-02-30"));
  EXPECT_FALSE(ParseDateText(u"2026-02-31"));
  // Month and day need two digits each. Surrounding spaces are ignored, and so is a time that
  // follows the date after a T.
  EXPECT_FALSE(ParseDateText(u"2024-2-29"));
  EXPECT_EQ(ParseDateText(u"2024-02-29T10:00"), 19782);
  for (const char16_t* t : {u" Yes ", u"ON", u"true", u"1", u"-1"}) EXPECT_TRUE(ParseBoolText(t)) << vx::U8(t);
  // Words outside the accepted list read as false rather than as an error, "y" included.
  for (const char16_t* t : {u"y", u"", u"0", u"no"}) EXPECT_FALSE(ParseBoolText(t)) << vx::U8(t);
  const struct {
    const char16_t* text;
    int64_t whole;
  } wholes[] = {
      {u" 42abc", 42}, {u"&HFF", 255}, {u"&o17", 15}, {u"&17", 15}, {u"&B101", 5}, {u"-12", -12}, {u"x", 0},
      {u"99999999999999999999", std::numeric_limits<int64_t>::max()},
      {u"-9223372036854775808", std::numeric_limits<int64_t>::min()},
      {u"-99999999999999999999", std::numeric_limits<int64_t>::min()},
  };
  // Reading stops at the first character that does not fit, so " 42abc" gives 42. A bare & means
  // octal like &o: &17 is 1 * 8 + 7 = 15. Digits beyond the 64-bit range stop at the nearest limit
  // instead of wrapping.
  for (const auto& c : wholes) EXPECT_EQ(TextToWhole(c.text), c.whole) << vx::U8(c.text);
  const struct {
    const char16_t* text;
    double number;
  } numbers[] = {{u" 1.5e2x", 150}, {u"2D3", 2000}, {u"0x10", 0}, {u"&H10", 16}, {u".5", 0.5}, {u"1e", 1}, {u"inf", 0}, {u"-", 0}};
  // D works as an exponent letter like E. "0x10" stops at the x and gives 0, and "1e" keeps the 1
  // because its exponent has no digits.
  for (const auto& c : numbers) EXPECT_EQ(TextToNumber(c.text), c.number) << vx::U8(c.text);
}

// Halves go to the even neighbour here, 2.5 to 2 and 3.5 to 4, unlike the rounding in
// FormatReportNumber. A number outside the whole range, or NaN, becomes the smallest int64,
// whereas text that is too large stops at the limit on its own side. Pairs with no conversion,
// such as a time to a whole number or a text to a time, end up empty.
TEST(ReportValues, CoercionTable) {
  const struct {
    EvalValue from;
    int32_t wanted;
    EvalValue to;
  } cases[] = {
      {Number(2.5), kKindWhole, Whole(2)},
      {Number(3.5), kKindWhole, Whole(4)},
      {Number(-2.5), kKindWhole, Whole(-2)},
      {Number(1e19), kKindWhole, Whole(std::numeric_limits<int64_t>::min())},
      {Number(NAN), kKindWhole, Whole(std::numeric_limits<int64_t>::min())},
      {Text(u" 42abc"), kKindWhole, Whole(42)},
      {Text(u"&HFF"), kKindWhole, Whole(255)},
      {EvalValue{kKindTime, 60, 0, u""}, kKindWhole, Empty()},
      {Whole(3), kKindNumber, Number(3)},
      {Text(u" 2.5 "), kKindNumber, Number(2.5)},
      {Number(NAN), kKindBool, EvalValue{kKindBool, 1, 0, u""}},
      {Text(u"on"), kKindBool, EvalValue{kKindBool, 1, 0, u""}},
      {Text(u"2024-02-29"), kKindDate, Date(2024, 2, 29)},
      {Text(u"2023-02-29"), kKindDate, Empty()},
      {Whole(5), kKindDate, Empty()},
      {Text(u"10:00"), kKindTime, Empty()},
      {Whole(7), kKindText, Text(u"7")},
      {Date(2024, 1, 2), kKindText, Text(u"2024-01-02")},
  };
  for (const auto& c : cases) {
    // CoerceToKind changes its argument in place, so it works on a copy.
    EvalValue v = c.from;
    CoerceToKind(v, c.wanted);
    ASSERT_EQ(v.kind, c.to.kind) << vx::U8(EvalValueText(c.from));
    // Only the field that belongs to the kind is compared; whole numbers, booleans, dates and
    // times all share the whole field.
    if (v.kind == kKindNumber) {
      EXPECT_EQ(v.number, c.to.number);
    } else if (v.kind == kKindText) {
      EXPECT_EQ(v.text, c.to.text);
    } else if (v.kind != kKindEmpty) {
      EXPECT_EQ(v.whole, c.to.whole);
    }
  }
}

TEST(ReportValues, ReadingListElementsAsAKind) {
  VX_VALUE row[3];
  row[0].SetText(u"12");
  row[1].SetTime(VXTIME{1, 0, 0, 0});
  // A missing list reads as empty, whatever kind is asked for.
  EXPECT_EQ(ReadValueAs(nullptr, 0, kKindWhole).kind, kKindEmpty);
  EXPECT_EQ(ReadValueAs(row, 0, kKindWhole).whole, 12);
  EXPECT_EQ(ReadValueAs(row, 1, kKindTime).whole, 3600);
  // A time cannot serve as a date, so the element reads as empty.
  EXPECT_EQ(ReadValueAs(row, 1, kKindDate).kind, kKindEmpty);
  EXPECT_EQ(ReadValueAs(row, 2, kKindText).kind, kKindEmpty);
}

// The result -2 means the two cannot be compared, as with text against a number or two empty
// values. CompareReportValues, which has to order everything, gives 0 for two empty values, so the
// two functions are not interchangeable.
TEST(ReportValues, Comparison) {
  const struct {
    EvalValue a, b;
    int32_t c;
  } cases[] = {
      {Text(u"a"), Text(u"B"), 1},     {Text(u"ab"), Text(u"abc"), -1}, {Whole(2), Number(2.0), 0},
      {Text(u"1"), Whole(1), -2},      {Empty(), Empty(), -2},          {Number(NAN), Number(1), 1},
      {Date(2024, 1, 1), Date(2024, 1, 2), -1}, {EvalValue{kKindBool, 0, 0, u""}, EvalValue{kKindBool, 1, 0, u""}, -1},
      {Whole(3), Whole(3), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(CompareValues(c.a, c.b), c.c) << vx::U8(EvalValueText(c.a));
}

TEST(ReportValues, FormattedText) {
  EXPECT_EQ(FormatEvalValue(Whole(1234), PrepareValueFormat(u"#,##0.00")), u"1,234.00");
  EXPECT_EQ(FormatEvalValue(Whole(1234), PrepareValueFormat(u"")), u"1234");
  EXPECT_EQ(FormatEvalValue(EvalValue{kKindBool, 0, 0, u""}, PrepareValueFormat(u"")), u"No");
  EXPECT_EQ(FormatEvalValue(Date(2024, 3, 5), PrepareValueFormat(u"dd.mm.yyyy")), u"05.03.2024");
  // 3723 seconds is 01:02:03; the default time format leaves out the seconds.
  EXPECT_EQ(FormatEvalValue(EvalValue{kKindTime, 3723, 0, u""}, PrepareValueFormat(u"")), u"01:02");
  VX_VALUE v;
  v.SetBool(true);
  EXPECT_EQ(FormatReportValue(v, u"", u"On|Off"), u"On");
  // The value's own format wins over the yes/no pair in the third argument, which applies only
  // when the format is empty.
  EXPECT_EQ(FormatReportValue(v, u"Y|N", u"On|Off"), u"Y");
  v.SetBool(false);
  // A pair without a bar has no text for false, so the result is empty.
  EXPECT_EQ(FormatReportValue(v, u"", u"Yes"), u"");
  v.Clear();
  EXPECT_EQ(FormatReportValue(v, u"0.00", u"Yes|No"), u"");
  v.SetFloat(0.125);
  // The percent sign multiplies by 100 first: 0.125 becomes 12.5.
  EXPECT_EQ(FormatReportValue(v, u"0.0%", u"Yes|No"), u"12.5%");
}

TEST(ReportValues, FormatChecks) {
  for (const char16_t* t : {u".2f", u"dd/MM/yyyy", u">10", u"+08.3e", u"x", u"*^12d"}) EXPECT_TRUE(IsValueFormat(t)) << vx::U8(t);
  // A precision dot needs digits after it, and a brace is refused as the fill character.
  for (const char16_t* t : {u"abc", u"", u".f", u"{<5"}) EXPECT_FALSE(IsValueFormat(t)) << vx::U8(t);
  EXPECT_TRUE(IsNumberFormat(u".2f"));
  EXPECT_FALSE(IsNumberFormat(u"yyyy"));
  EXPECT_FALSE(LooksLikeDatePattern(u".2f"));
  EXPECT_TRUE(LooksLikeDatePattern(u"yyyy"));
  // Letter case matters: only the lower-case year letters mark a date pattern.
  EXPECT_FALSE(LooksLikeDatePattern(u"YYYY"));
}

int32_t ValidA(VX_WIDGET*, std::u16string*) { return 0; }
int32_t ValidB(VX_WIDGET*, std::u16string* m) {
  *m = u"is not valid";
  return 1;
}

TEST(ReportValues, ValidatorListAddsReplacesAndRemoves) {
  // These addresses point at no real widget. They work because the list uses widgets only as keys;
  // reading through one would crash the test.
  auto* w1 = reinterpret_cast<VX_WIDGET*>(0x1000);
  auto* w2 = reinterpret_cast<VX_WIDGET*>(0x2000);
  SetValidator(w1, nullptr);  // nothing to remove
  EXPECT_EQ(ValidatorOf(w1), nullptr);
  SetValidator(w1, ValidA);
  // RegisterValidator fills the same list as SetValidator, so ValidatorOf finds its entry too.
  RegisterValidator(w2, ValidA);
  SetValidator(w1, ValidB);
  EXPECT_EQ(ValidatorOf(w1), ValidB);
  SetValidator(w1, nullptr);
  EXPECT_EQ(ValidatorOf(w1), nullptr);
  // Removing the first widget's entry must not disturb the second's.
  EXPECT_EQ(ValidatorOf(w2), ValidA);
  SetValidator(w2, nullptr);
  EXPECT_EQ(ValidatorOf(w2), nullptr);
}

}  // namespace values_values_test
