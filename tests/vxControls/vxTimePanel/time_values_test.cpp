// Time and date-time values, the pattern tokenizer, formatters and parsers,
// and the digit of a key.
#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "base/text.h"
#include "vxControls/vxTimePanel/vxTime.h"

namespace time_values_test {

// Any negative hour prints as "empty", whatever the other fields hold, so one string comparison
// covers both the value and its emptiness.
std::string Show(const VXTIME& t) {
  char buf[32];
  SDL_snprintf(buf, sizeof buf, "%02d:%02d:%02d.%03d", t.Hour, t.Minute, t.Second, t.Millisecond);
  return t.Hour < 0 ? "empty" : buf;
}

// DayOfWeek is left out of the text, so a test that cares about the weekday has to compare it
// separately.
std::string Show(const VXDATETIME& d) {
  char buf[48];
  SDL_snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", d.Year, d.Month, d.Day, d.Hour, d.Minute,
               d.Second, d.Millisecond);
  return buf;
}

TEST(TimeValues, MakeFromMsCompare) {
  EXPECT_EQ(Show(vxTime_Make(24, 0, 0, 0)), "empty");
  EXPECT_EQ(Show(vxTime_Make(10, 60, 0, 0)), "empty");
  // A day has 24 * 3600 * 1000 = 86400000 ms, so valid counts end at 86399999. The count one past
  // that yields an empty time and does not wrap to midnight.
  EXPECT_EQ(Show(vxTime_FromMs(86400000)), "empty");
  EXPECT_EQ(Show(vxTime_FromMs(-5)), "empty");
  EXPECT_EQ(Show(vxTime_FromMs(86399999)), "23:59:59.999");
  // 1 * 3600000 + 2 * 60000 + 3 * 1000 + 4 = 3723004.
  EXPECT_EQ(vxTime_ToMs(vxTime_Make(1, 2, 3, 4)), 3723004);
  VXTIME empty{};
  vxTime_Empty(&empty);
  EXPECT_EQ(vxTime_ToMs(empty), -1);
  // Empty counts as -1 ms and midnight as 0, so an empty time sorts before midnight.
  EXPECT_EQ(vxTime_Compare(empty, vxTime_Make(0, 0, 0, 0)), -1);
  // Two empty times are equal even when their leftover fields differ; the negative hour alone
  // decides.
  EXPECT_TRUE(vxTime_Equal(empty, VXTIME{-3, 7, 0, 0}));
  EXPECT_TRUE(vxTime_IsValid(vxTime_Now()));
}

TEST(DateTimeValues, ValidityDaysAndWeekdays) {
  // Gregorian leap rule: 2000 divides by 400 and is a leap year, 1900 divides only by 100 and is
  // not. A month outside 1 to 12 has 0 days, which leaves no day valid in it.
  EXPECT_EQ(vxDateTime_DaysInMonth(2000, 2), 29);
  EXPECT_EQ(vxDateTime_DaysInMonth(1900, 2), 28);
  EXPECT_EQ(vxDateTime_DaysInMonth(2024, 2), 29);
  EXPECT_EQ(vxDateTime_DaysInMonth(2023, 13), 0);
  EXPECT_EQ(vxDateTime_DaysInMonth(2023, 0), 0);
  EXPECT_FALSE(vxDateTime_IsValid(vxDateTime_Make(2024, 2, 30, 0, 0, 0, 0)));
  // Weekdays count from Sunday = 0: this date is a Thursday, the next one a Saturday.
  EXPECT_EQ(vxDateTime_Make(2026, 1, 1, 12, 0, 0, 0).DayOfWeek, 4);
  EXPECT_EQ(vxDateTime_Make(2000, 1, 1, 0, 0, 0, 0).DayOfWeek, 6);
  VXDATETIME odd = vxDateTime_Make(2024, 5, 5, 0, 0, 0, 0);
  // DayOfWeek follows from the date, so a wrong value there does not make the date invalid.
  odd.DayOfWeek = 9;
  EXPECT_TRUE(vxDateTime_IsValid(odd));
  EXPECT_FALSE(vxDateTime_IsValid(VXDATETIME{10000, 1, 0, 1, 0, 0, 0, 0}));
}

TEST(DateTimeValues, MillisecondCountsRoundTrip) {
  EXPECT_EQ(vxDateTime_ToMs(vxDateTime_Make(1, 1, 1, 0, 0, 0, 0)), 0);
  // Counts start at 0 for 0001-01-01. A negative count gives all-zero fields, which is no real
  // date.
  EXPECT_EQ(Show(vxDateTime_FromMs(-1)), "0000-00-00 00:00:00.000");
  // The samples take both ends of the range, a leap day in a century year, the day after February
  // in a century year without one, and the last day of a leap year.
  const VXDATETIME samples[] = {vxDateTime_Make(1, 1, 1, 0, 0, 0, 0),       vxDateTime_Make(1600, 2, 29, 1, 2, 3, 4),
                                vxDateTime_Make(1900, 3, 1, 23, 59, 59, 999), vxDateTime_Make(2024, 12, 31, 12, 0, 0, 0),
                                vxDateTime_Make(9999, 12, 31, 23, 59, 59, 999)};
  for (const VXDATETIME& d : samples) {
    const VXDATETIME back = vxDateTime_FromMs(vxDateTime_ToMs(d));
    EXPECT_EQ(Show(back), Show(d));
    EXPECT_EQ(back.DayOfWeek, d.DayOfWeek);
  }
  // 0001-01-01 to 9999-12-31 spans 3652059 days. The step of 331 lands on shifting months and days
  // without visiting each date, and the extra 5 ms shows that the time part survives. ASSERT stops
  // at the first bad day instead of reporting thousands.
  for (int64_t day = 0; day < 3652059; day += 331) {
    const VXDATETIME d = vxDateTime_FromMs(day * 86400000LL + 5);
    ASSERT_TRUE(vxDateTime_IsValid(d)) << day;
    ASSERT_EQ(vxDateTime_ToMs(d), day * 86400000LL + 5);
  }
  const VXDATETIME a = vxDateTime_Make(2024, 1, 1, 0, 0, 0, 0), b = vxDateTime_Make(2024, 1, 1, 0, 0, 0, 1);
  EXPECT_EQ(vxDateTime_Compare(a, b), -1);
  EXPECT_EQ(vxDateTime_Compare(b, a), 1);
  EXPECT_TRUE(vxDateTime_Equal(a, a));
  EXPECT_TRUE(vxDateTime_IsValid(vxDateTime_Now()));
}

std::string Tokens(const std::u16string& pattern, bool dateLetters) {
  std::vector<VXTIMEFORMAT_TOKEN> t;
  vxTimeFormat_Tokenize(pattern, t, dateLetters);
  std::string out;
  for (const VXTIMEFORMAT_TOKEN& k : t) {
    if (!out.empty()) out += " ";
    // Kind 0 is literal text, shown in brackets so that blanks stay visible; other tokens print as
    // kind/width.
    out += k.Kind == 0 ? "[" + vx::Utf8FromUtf16(k.Text) + "]" : std::to_string(k.Kind) + "/" + std::to_string(k.Width);
  }
  return out;
}

// Runs longer than a field allows are split: "fffff" becomes widths 3 and 2, "MMMMM" a month name
// of width 4 and a month number of width 1. Year runs are widened instead, "y" to 2 and "yyy" to
// 4. Quoted text merges with neighbouring literals, a doubled quote gives one apostrophe, and
// without dateLetters the date letters are plain text.
TEST(TimePatterns, Tokenizer) {
  struct Case {
    const char16_t* pattern;
    bool dates;
    const char* tokens;
  } cases[] = {
      {u"HH:mm", false, "1/2 [:] 3/2"},
      {u"'at' h:mm tt", false, "[at ] 2/1 [:] 3/2 [ ] 6/2"},
      {u"o''clock h", false, "[o'clock ] 2/1"},
      {u"'unterminated", false, "[unterminated]"},
      {u"yyyy-MM-dd", false, "[yyyy-MM-dd]"},
      {u"yyyy-MM-dd", true, "7/4 [-] 8/2 [-] 10/2"},
      {u"fffff", false, "5/3 5/2"},
      {u"MMMMM", true, "9/4 8/1"},
      {u"HHH", false, "1/2 1/1"},
      {u"y yyy ddd d", true, "7/2 [ ] 7/4 [ ] 11/3 [ ] 10/1"},
      {u"HH' h 'mm", false, "1/2 [ h ] 3/2"},
      {u"", false, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Tokens(c.pattern, c.dates), c.tokens) << vx::Utf8FromUtf16(c.pattern);
}

TEST(TimePatterns, Formatting) {
  const VXTIME t = vxTime_Make(14, 5, 9, 250);
  EXPECT_EQ(vxTime_Format(t, u"hh:mm tt", u"AM", u"PM"), u"02:05 PM");
  // Fractions are cut, not rounded: 250 ms gives "25" for ff and "2" for f.
  EXPECT_EQ(vxTime_Format(t, u"H.m.s.ff", u"AM", u"PM"), u"14.5.9.25");
  EXPECT_EQ(vxTime_Format(t, u"HH:mm:ss.f t", u"am", u"pm"), u"14:05:09.2 p");
  EXPECT_EQ(vxTime_Format(vxTime_Make(0, 0, 0, 0), u"h tt", u"AM", u"PM"), u"12 AM");
  VXTIME empty{};
  vxTime_Empty(&empty);
  EXPECT_EQ(vxTime_Format(empty, u"HH:mm", u"AM", u"PM"), u"");
  EXPECT_EQ(vxDateTime_Format(vxDateTime_Make(2024, 3, 7, 9, 5, 0, 0), u"ddd, d MMM yyyy HH:mm", u"AM", u"PM",
                              nullptr),
            u"Thu, 7 Mar 2024 09:05");
  EXPECT_EQ(vxDateTime_Format(vxDateTime_Make(987, 1, 2, 0, 0, 0, 0), u"yyyy / yy", u"AM", u"PM", nullptr),
            u"0987 / 87");
  EXPECT_EQ(vxDateTime_Format(vxDateTime_Make(2024, 3, 7, 0, 0, 0, 0), u"dddd MMMM", u"", u"", nullptr),
            u"Thursday March");
  VXDATETIME_NAMES names;
  // The copy fills the whole table, so replacing one entry leaves the other names usable. Month
  // names start at index 0, which puts March at 2.
  vxDateTime_CopyNames(&names, vxDateTime_DefaultNames());
  names.Names[2] = u"Maerz";
  EXPECT_EQ(vxDateTime_Format(vxDateTime_Make(2024, 3, 7, 0, 0, 0, 0), u"MMMM", u"", u"", &names), u"Maerz");
  EXPECT_EQ(vxDateTime_DefaultNames().Names[kNamesWeekdayAbbrev + 6], u"Sat");
}

// Without separators, 1, 3, 4 or 6 digits work: "930" is 9 and 30, while "12345" fails. After a
// separator, minutes and seconds need two digits. Fraction digits past the third are dropped, and
// a designator needs an hour from 1 to 12.
TEST(TimeParsing, TypedTimes) {
  struct Case {
    const char16_t* text;
    const char* result;
  } cases[] = {
      {u"9", "09:00:00.000"},         {u"930", "09:30:00.000"},        {u"0930", "09:30:00.000"},
      {u"093015", "09:30:15.000"},    {u"9:30 pm", "21:30:00.000"},    {u"9:30pm", "21:30:00.000"},
      {u"9:30 p.m.", "21:30:00.000"}, {u"12 am", "00:00:00.000"},      {u"12:15 PM", "12:15:00.000"},
      {u"9.30", "09:30:00.000"},      {u"21:30:15.5", "21:30:15.500"}, {u"7:05:03.0042", "07:05:03.004"},
      {u"  9 A ", "09:00:00.000"},    {u"", "fail"},                   {u"pm", "fail"},
      {u"13 pm", "fail"},             {u"0 am", "fail"},               {u"9:5", "fail"},
      {u"12345", "fail"},             {u"9:30:5", "fail"},             {u"9:30:15.", "fail"},
      {u"24:00", "fail"},             {u"9 : 30", "fail"},             {u"9:3x", "fail"},
      {u"\u0669:30", "fail"},
  };
  for (const Case& c : cases) {
    // The preset value shows that a failed parse leaves the output untouched.
    VXTIME out{1, 2, 3, 4};
    const bool ok = vxTime_Parse(c.text, &out, u"AM", u"PM");
    EXPECT_EQ(ok ? Show(out) : std::string("fail"), c.result) << vx::Utf8FromUtf16(c.text);
    if (!ok) {
      EXPECT_EQ(Show(out), "01:02:03.004");
    }
  }
  // The program's designators come first.
  VXTIME out{};
  EXPECT_TRUE(vxTime_Parse(u"9 nachm.", &out, u"vorm.", u"nachm."));
  EXPECT_EQ(Show(out), "21:00:00.000");
}

// Month and day need two digits. The time may follow a blank, "T" or "t" and takes the same loose
// forms as a time alone, such as "0930"; without one the result is midnight.
TEST(TimeParsing, IsoDatesAndDateTimes) {
  struct Case {
    const char16_t* text;
    const char* result;
  } cases[] = {
      {u"2024-02-29", "2024-02-29 00:00:00.000"},      {u"2024-02-29T13:45", "2024-02-29 13:45:00.000"},
      {u"2024-02-29 1:45 pm", "2024-02-29 13:45:00.000"}, {u" 2024-02-29t0930 ", "2024-02-29 09:30:00.000"},
      {u"2023-02-29", "fail"},                          {u"2024-02-29 25:00", "fail"},
      {u"2024-2-29", "fail"},                           {u"0000-01-01", "fail"},
  };
  for (const Case& c : cases) {
    VXDATETIME out{};
    const bool ok = vxDateTime_Parse(c.text, &out, u"AM", u"PM");
    EXPECT_EQ(ok ? Show(out) : std::string("fail"), c.result) << vx::Utf8FromUtf16(c.text);
  }
  int32_t y = 0, m = 0, d = 0;
  EXPECT_FALSE(vxDateTime_ParseIsoDate(u"2023-02-29", &y, &m, &d));
  EXPECT_EQ(y, 2023);  // the parts are stored even for a day that does not exist
  EXPECT_EQ(d, 29);
}

TEST(TimeParsing, KeyDigits) {
  EXPECT_EQ(vxKey_DigitValue(SDLK_7, 0), 7);
  EXPECT_EQ(vxKey_DigitValue(SDLK_KP_0, 0), 0);
  EXPECT_EQ(vxKey_DigitValue(SDLK_KP_9, 0), 9);
  // The key code comes first; the scancode is the fallback for layouts whose digit row produces
  // other characters.
  EXPECT_EQ(vxKey_DigitValue(SDLK_A, SDL_SCANCODE_1), 1);
  // SDL numbers the 0 key after 9, so subtracting from the scancode of 1 would not give 0 here.
  EXPECT_EQ(vxKey_DigitValue(SDLK_A, SDL_SCANCODE_0), 0);
  EXPECT_EQ(vxKey_DigitValue(SDLK_A, SDL_SCANCODE_A), -1);
}

}  // namespace time_values_test
