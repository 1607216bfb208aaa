/*
 * Converts between calendar dates and a linear day count, and builds the other operations on that
 * pair. Moving by days turns a date into its count, adds and converts back, while moving by months
 * works on a month index and clamps the day. The weekday is derived from the count whenever a
 * record is made.
 */
#include "vxControls/vxCalendar/vxDate.h"

#include <SDL3/SDL.h>

namespace {

// C++ division truncates toward zero, so one is taken off when the signs differ and a remainder is
// left: FloorDiv(-1, 400) is -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
int64_t FloorMod(int64_t a, int64_t b) { return a - FloorDiv(a, b) * b; }

}  // namespace

bool vxDate_IsLeapYear(int32_t year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int32_t vxDate_DaysInMonth(int32_t year, int32_t month) {
  switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12: return 31;
    case 4: case 6: case 9: case 11: return 30;
    case 2: return vxDate_IsLeapYear(year) ? 29 : 28;
    default: return 30;
  }
}

int64_t vxDate_DayNumber(int32_t year, int32_t month, int32_t day) {
  // Eras of 400 years (146097 days), the shifted year starting in March so
  // that the leap day is the year's last.
  const int64_t y = static_cast<int64_t>(year) - (month <= 2 ? 1 : 0);
  const int64_t era = FloorDiv(y, 400);
  const int64_t yoe = y - era * 400;
  const int64_t mp = month > 2 ? month - 3 : month + 9;
  // Gives the days before month mp counted from March: 0, 31 for April, 61 for May.
  const int64_t doy = (153 * mp + 2) / 5 + day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 1970-01-01 has era 4 and doe 135080, and 584388 + 135080 - 719468 is 0.
  return era * 146097 + doe - 719468;
}

int32_t vxDate_WeekdayOf(int64_t n) { return static_cast<int32_t>((FloorMod(n, 7) + 4) % 7); }

VXDATE vxDate_Make(int32_t year, int32_t month, int32_t day) {
  return VXDATE{year, month, vxDate_WeekdayOf(vxDate_DayNumber(year, month, day)), day};
}

VXDATE vxDate_FromDayNumber(int64_t n) {
  const int64_t z = n + 719468;
  const int64_t era = FloorDiv(z, 146097);
  const int64_t doe = z - era * 146097;
  // Takes out the leap days before dividing; otherwise doe 1460, a 29 February, would give year 4
  // instead of 3.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  const int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
  return VXDATE{static_cast<int32_t>(y), static_cast<int32_t>(m), vxDate_WeekdayOf(n), static_cast<int32_t>(d)};
}

VXDATE vxDate_AddMonths(const VXDATE& date, int32_t months) {
  // 2024-01-31 plus one month gives k 24289, so February 2024, and the day becomes 29.
  const int64_t k = static_cast<int64_t>(date.Year) * 12 + (date.Month - 1) + months;
  const int32_t year = static_cast<int32_t>(FloorDiv(k, 12));
  const int32_t month = static_cast<int32_t>(FloorMod(k, 12)) + 1;
  const int32_t len = vxDate_DaysInMonth(year, month);
  return vxDate_Make(year, month, date.Day < len ? date.Day : len);
}

VXDATE vxDate_AddDays(const VXDATE& date, int64_t days) {
  return vxDate_FromDayNumber(vxDate_DayNumber(date.Year, date.Month, date.Day) + days);
}

VXDATE vxDate_Today() {
  SDL_Time now = 0;
  SDL_DateTime dt{};
  if (!SDL_GetCurrentTime(&now) || !SDL_TimeToDateTime(now, &dt, true)) return vxDate_Make(2026, 1, 1);
  return vxDate_Make(dt.year, dt.month, dt.day);
}

bool vxDate_SameDay(const VXDATE& a, const VXDATE& b) {
  return a.Year == b.Year && a.Month == b.Month && a.Day == b.Day;
}

int64_t vxDate_Number(const VXDATE& d) { return vxDate_DayNumber(d.Year, d.Month, d.Day); }
