/*
 * Converts times and date-times to millisecond counts and back, and reads the local clock.
 * Comparison and equality run on the counts rather than on the fields, so an invalid value,
 * counted as -1, sorts first and equals any other invalid value. Records built from parts or from
 * the clock pass the validity check and come out empty when it fails.
 */
#include "vxControls/vxTimePanel/vxTime.h"

#include <SDL3/SDL.h>

namespace {

constexpr int32_t kMonthStarts[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

bool Leap(int32_t y) { return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0); }

// Days from 0001-01-01 to the first day of the year: 0 for year 1, and 4 * 365 + 1 = 1461 for year
// 5, because year 4 was a leap year.
int64_t DaysBeforeYear(int64_t year) {
  const int64_t y = year - 1;
  return 365 * y + y / 4 - y / 100 + y / 400;
}

}  // namespace

void vxTime_Empty(VXTIME* out) {
  if (out) *out = VXTIME{-1, 0, 0, 0};
}

bool vxTime_IsValid(const VXTIME& t) {
  return t.Hour >= 0 && t.Hour <= 23 && t.Minute >= 0 && t.Minute <= 59 && t.Second >= 0 && t.Second <= 59 &&
         t.Millisecond >= 0 && t.Millisecond <= 999;
}

VXTIME vxTime_Make(int32_t hour, int32_t minute, int32_t second, int32_t millisecond) {
  const VXTIME t{hour, minute, second, millisecond};
  return vxTime_IsValid(t) ? t : VXTIME{-1, 0, 0, 0};
}

int32_t vxTime_ToMs(const VXTIME& t) {
  if (!vxTime_IsValid(t)) return -1;
  return ((t.Hour * 60 + t.Minute) * 60 + t.Second) * 1000 + t.Millisecond;
}

VXTIME vxTime_FromMs(int32_t ms) {
  // Counts outside one day give the empty time, so the hour below stays within 0..23; 77415500
  // becomes 21:30:15.500.
  if (ms < 0 || ms >= kMsPerDay) return VXTIME{-1, 0, 0, 0};
  return VXTIME{ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms % 1000};
}

int32_t vxTime_Compare(const VXTIME& a, const VXTIME& b) {
  const int32_t x = vxTime_ToMs(a), y = vxTime_ToMs(b);
  return x < y ? -1 : x > y ? 1 : 0;
}

bool vxTime_Equal(const VXTIME& a, const VXTIME& b) { return vxTime_ToMs(a) == vxTime_ToMs(b); }

namespace {

// The last argument asks SDL for local time instead of UTC.
bool ReadClock(SDL_DateTime* dt) {
  SDL_Time now = 0;
  return SDL_GetCurrentTime(&now) && SDL_TimeToDateTime(now, dt, true);
}

}  // namespace

VXTIME vxTime_Now() {
  SDL_DateTime dt{};
  if (!ReadClock(&dt)) return VXTIME{12, 0, 0, 0};
  return vxTime_Make(dt.hour, dt.minute, dt.second, dt.nanosecond / 1000000);
}

int32_t vxDateTime_DaysInMonth(int32_t year, int32_t month) {
  if (month < 1 || month > 12) return 0;
  if (month == 2) return Leap(year) ? 29 : 28;
  return (month == 4 || month == 6 || month == 9 || month == 11) ? 30 : 31;
}

void vxDateTime_Empty(VXDATETIME* out) {
  if (out) *out = VXDATETIME{};
}

bool vxDateTime_IsValid(const VXDATETIME& d) {
  return d.Year >= 1 && d.Year <= 9999 && d.Month >= 1 && d.Month <= 12 && d.Day >= 1 &&
         d.Day <= vxDateTime_DaysInMonth(d.Year, d.Month) &&
         vxTime_IsValid(VXTIME{d.Hour, d.Minute, d.Second, d.Millisecond});
}

// January and February count with the previous year, so a leap day shifts only the dates after it.
// For 2026-01-01: 2025 + 506 - 20 + 5 + 0 + 1 = 2517, and 2517 % 7 = 4, a Thursday. The month must
// be at least 1.
int32_t vxDateTime_DayOfWeek(int32_t year, int32_t month, int32_t day) {
  static constexpr int32_t t[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  const int32_t y = month <= 2 ? year - 1 : year;
  return (y + y / 4 - y / 100 + y / 400 + t[(month - 1) % 12] + day) % 7;
}

VXDATETIME vxDateTime_Make(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                           int32_t millisecond) {
  VXDATETIME d{year, month, 0, day, hour, minute, second, millisecond};
  // Checked before the weekday is computed, which needs a real month for its table.
  if (!vxDateTime_IsValid(d)) return VXDATETIME{};
  d.DayOfWeek = vxDateTime_DayOfWeek(year, month, day);
  return d;
}

VXTIME vxDateTime_TimePart(const VXDATETIME& d) {
  if (!vxDateTime_IsValid(d)) return VXTIME{-1, 0, 0, 0};
  return VXTIME{d.Hour, d.Minute, d.Second, d.Millisecond};
}

int64_t vxDateTime_ToMs(const VXDATETIME& d) {
  if (!vxDateTime_IsValid(d)) return -1;
  // The month table is for common years, so dates after February add the leap day: 2024-03-01 lies
  // 59 + 1 days into its year.
  int64_t days = DaysBeforeYear(d.Year) + kMonthStarts[d.Month - 1] + (d.Month > 2 && Leap(d.Year) ? 1 : 0) +
                 d.Day - 1;
  return days * kMsPerDay + vxTime_ToMs(VXTIME{d.Hour, d.Minute, d.Second, d.Millisecond});
}

VXDATETIME vxDateTime_FromMs(int64_t ms) {
  if (ms < 0) return VXDATETIME{};
  const int64_t days = ms / kMsPerDay;
  // The remainder is below one day, so it fits 32 bits and gives a valid time.
  const VXTIME t = vxTime_FromMs(static_cast<int32_t>(ms % kMsPerDay));
  // The year whose first day is at or before the count: estimate, then correct.
  int64_t year = days * 400 / 146097 + 1;
  while (year > 1 && DaysBeforeYear(year) > days) --year;
  while (DaysBeforeYear(year + 1) <= days) ++year;
  if (year > 9999) return VXDATETIME{};
  int64_t rest = days - DaysBeforeYear(year);
  int32_t month = 1;
  // Takes whole months off the day count; in a leap year 59 leaves 28 after January, which is
  // February 29.
  while (month < 12 && rest >= vxDateTime_DaysInMonth(static_cast<int32_t>(year), month)) {
    rest -= vxDateTime_DaysInMonth(static_cast<int32_t>(year), month);
    ++month;
  }
  return vxDateTime_Make(static_cast<int32_t>(year), month, static_cast<int32_t>(rest) + 1, t.Hour, t.Minute,
                         t.Second, t.Millisecond);
}

int32_t vxDateTime_Compare(const VXDATETIME& a, const VXDATETIME& b) {
  const int64_t x = vxDateTime_ToMs(a), y = vxDateTime_ToMs(b);
  return x < y ? -1 : x > y ? 1 : 0;
}

bool vxDateTime_Equal(const VXDATETIME& a, const VXDATETIME& b) { return vxDateTime_ToMs(a) == vxDateTime_ToMs(b); }

VXDATETIME vxDateTime_Now() {
  SDL_DateTime dt{};
  if (!ReadClock(&dt)) return vxDateTime_Make(2026, 1, 1, 12, 0, 0, 0);
  return vxDateTime_Make(dt.year, dt.month, dt.day, dt.hour, dt.minute, dt.second, dt.nanosecond / 1000000);
}
