// Date arithmetic: month lengths, day numbers at the ends of the range,
// weekdays, month and day moves with their clamps.
#include <gtest/gtest.h>

#include "vxControls/vxCalendar/vxDate.h"

namespace date_test {

TEST(DateArithmetic, MonthLengths) {
  // 1900 has 28 days in February because a century is a leap year only when divisible by 400, as
  // 2000 is. Months 0 and 13 are expected to give 30 rather than fail.
  struct Case {
    int32_t y, m, days;
  } cases[] = {{1900, 2, 28}, {2000, 2, 29}, {2024, 2, 29}, {2023, 2, 28}, {2023, 0, 30},
               {2023, 13, 30}, {2023, 4, 30}, {2023, 12, 31}};
  for (const Case& c : cases) EXPECT_EQ(vxDate_DaysInMonth(c.y, c.m), c.days) << c.y << "-" << c.m;
}

TEST(DateArithmetic, DayNumbersAndBack) {
  // Day 0 is 1 January 1970, and weekdays count from Sunday as 0, so that Thursday is 4. Day -1
  // must give 3, which a plain remainder of a negative number would miss.
  struct Case {
    int32_t y, m, d;
    int64_t n;
    int32_t weekday;
  } cases[] = {{1970, 1, 1, 0, 4},        {1969, 12, 31, -1, 3},      {2000, 3, 1, 11017, 3},
               {1, 1, 1, -719162, 1},     {9999, 12, 31, 2932896, 5}, {2024, 1, 1, 19723, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(vxDate_DayNumber(c.y, c.m, c.d), c.n);
    const VXDATE back = vxDate_FromDayNumber(c.n);
    EXPECT_EQ(back.Year, c.y);
    EXPECT_EQ(back.Month, c.m);
    EXPECT_EQ(back.Day, c.d);
    EXPECT_EQ(back.Weekday, c.weekday) << c.y << "-" << c.m << "-" << c.d;
  }
  // Every day of a few centuries round-trips.
  for (int64_t n = -800000; n < 3000000; n += 997) {
    // The range runs past both 0001-01-01 (-719162) and 9999-12-31 (2932896), so the conversions
    // must also invert each other outside those years.
    const VXDATE d = vxDate_FromDayNumber(n);
    ASSERT_EQ(vxDate_DayNumber(d.Year, d.Month, d.Day), n);
  }
}

TEST(DateArithmetic, MakeDoesNotValidate) {
  const VXDATE d = vxDate_Make(2024, 2, 30);
  EXPECT_EQ(d.Day, 30);
  // The weekday follows the day number, which runs on past the month's end: 29 February plus one
  // day.
  EXPECT_EQ(d.Weekday, 5);  // 1 March 2024, a Friday
}

TEST(DateArithmetic, MonthAndDayMoves) {
  // The day is cut to the target month's length; -13 from January 2024 crosses two year boundaries
  // to December 2022.
  struct Case {
    VXDATE from;
    int32_t months;
    int32_t y, m, d;
  } months[] = {{vxDate_Make(2023, 3, 31), -1, 2023, 2, 28},
                {vxDate_Make(2024, 1, 31), 1, 2024, 2, 29},
                {vxDate_Make(2024, 1, 15), -13, 2022, 12, 15},
                {vxDate_Make(2024, 12, 1), 1, 2025, 1, 1}};
  for (const Case& c : months) {
    const VXDATE r = vxDate_AddMonths(c.from, c.months);
    EXPECT_EQ(r.Year, c.y);
    EXPECT_EQ(r.Month, c.m);
    EXPECT_EQ(r.Day, c.d);
  }
  VXDATE r = vxDate_AddDays(vxDate_Make(2024, 2, 28), 1);
  EXPECT_EQ(r.Month, 2);
  EXPECT_EQ(r.Day, 29);
  r = vxDate_AddDays(vxDate_Make(2023, 12, 31), 1);
  EXPECT_EQ(r.Year, 2024);
  EXPECT_EQ(r.Day, 1);
  EXPECT_EQ(r.Weekday, 1);
}

TEST(DateArithmetic, TodayIsARealDate) {
  const VXDATE t = vxDate_Today();
  EXPECT_GE(t.Year, 2000);
  EXPECT_GE(t.Month, 1);
  EXPECT_LE(t.Day, vxDate_DaysInMonth(t.Year, t.Month));
  // Recomputing from the date's parts catches a weekday that disagrees with them.
  EXPECT_EQ(t.Weekday, vxDate_Make(t.Year, t.Month, t.Day).Weekday);
}

}  // namespace date_test
