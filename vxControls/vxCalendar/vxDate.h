// Calendar dates and the arithmetic the date controls share: month lengths,
// a linear day number (days since 1970-01-01, which was a Thursday), dates
// with their weekday, moving by months or days, and today's local date. The
// calendar is the proleptic Gregorian one, without time zones or locale; the
// controls keep dates between 0001-01-01 and 9999-12-31.
#pragma once

#include <cstdint>

// Plain record handed to generated programs: four int32 in this order. The
// empty date is all zero (Year 0). Weekday (0 Sunday .. 6 Saturday) is
// recomputed by every operation that makes a date and read by none.
struct VXDATE {
  int32_t Year;
  int32_t Month;
  int32_t Weekday;
  int32_t Day;
};

inline constexpr int64_t kFirstDayNumber = -719162;  // 0001-01-01
inline constexpr int64_t kLastDayNumber = 2932896;   // 9999-12-31
inline constexpr int32_t kFirstMonthIndex = 12;      // January 0001 as year x 12 + month - 1
inline constexpr int32_t kLastMonthIndex = 119999;   // December 9999

bool vxDate_IsLeapYear(int32_t year);
// 28..31; 30 for a month outside 1..12.
int32_t vxDate_DaysInMonth(int32_t year, int32_t month);
// Days since 1970-01-01; days outside the month simply count on.
int64_t vxDate_DayNumber(int32_t year, int32_t month, int32_t day);
// 0 Sunday .. 6 Saturday of a day number.
int32_t vxDate_WeekdayOf(int64_t dayNumber);
// The three fields as given, weekday computed; nothing is validated.
VXDATE vxDate_Make(int32_t year, int32_t month, int32_t day);
VXDATE vxDate_FromDayNumber(int64_t dayNumber);
// Day clamped to the target month's length.
VXDATE vxDate_AddMonths(const VXDATE& date, int32_t months);
VXDATE vxDate_AddDays(const VXDATE& date, int64_t days);
// Today's local date; 1 January 2026 when the clock cannot be read.
VXDATE vxDate_Today();
// Same year, month and day (weekday ignored).
bool vxDate_SameDay(const VXDATE& a, const VXDATE& b);
int64_t vxDate_Number(const VXDATE& d);
