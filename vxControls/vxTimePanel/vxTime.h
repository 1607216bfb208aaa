// Times of day and date-times, their empty forms, checks, counts of
// milliseconds, comparison and the clock; and the pattern language that
// formats them (H h m s f t, with date letters also y M d, quoted literals),
// the tolerant parser of typed times, ISO dates with an optional time, the
// English month and weekday names and the digit of a key press. The time
// panel and the time and date-time pickers share all of it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Plain records handed to generated programs; field order is part of the
// interface. The empty time is Hour -1 with the other fields 0.
struct VXTIME {
  int32_t Hour;
  int32_t Minute;
  int32_t Second;
  int32_t Millisecond;
};

// The empty date-time is all zero. DayOfWeek (0 Sunday) is computed, never tested.
struct VXDATETIME {
  int32_t Year;
  int32_t Month;
  int32_t DayOfWeek;
  int32_t Day;
  int32_t Hour;
  int32_t Minute;
  int32_t Second;
  int32_t Millisecond;
};

// Token kinds of a pattern.
enum : int32_t {
  VXTF_LITERAL = 0,
  VXTF_HOUR24 = 1,
  VXTF_HOUR12 = 2,
  VXTF_MINUTE = 3,
  VXTF_SECOND = 4,
  VXTF_FRACTION = 5,
  VXTF_AMPM = 6,
  VXTF_YEAR = 7,
  VXTF_MONTH = 8,
  VXTF_MONTHNAME = 9,
  VXTF_DAY = 10,
  VXTF_WEEKDAY = 11,
};

struct VXTIMEFORMAT_TOKEN {
  int32_t Kind;
  int32_t Width;  // letter repeats after the adjustments; 0 for literals
  std::u16string Text;  // literals only
};

// 12 month names, 12 abbreviations, 7 weekday names (Sunday first), 7 abbreviations.
struct VXDATETIME_NAMES {
  std::u16string Names[38];
};
inline constexpr int kNamesMonthAbbrev = 12;
inline constexpr int kNamesWeekday = 24;
inline constexpr int kNamesWeekdayAbbrev = 31;

inline constexpr int32_t kMsPerDay = 86400000;

// ---- Times ------------------------------------------------------------------
void vxTime_Empty(VXTIME* out);
bool vxTime_IsValid(const VXTIME& t);
// The empty time unless every value is in range.
VXTIME vxTime_Make(int32_t hour, int32_t minute, int32_t second, int32_t millisecond);
// Milliseconds since midnight; -1 for an invalid time.
int32_t vxTime_ToMs(const VXTIME& t);
VXTIME vxTime_FromMs(int32_t ms);
// Sign of the difference; an invalid time sorts before every valid one.
int32_t vxTime_Compare(const VXTIME& a, const VXTIME& b);
bool vxTime_Equal(const VXTIME& a, const VXTIME& b);
// Local time of day; 12:00 when the clock cannot be read.
VXTIME vxTime_Now();

// ---- Date-times ---------------------------------------------------------------
// 28..31; 0 for a month outside 1..12.
int32_t vxDateTime_DaysInMonth(int32_t year, int32_t month);
void vxDateTime_Empty(VXDATETIME* out);
bool vxDateTime_IsValid(const VXDATETIME& d);
// The empty date-time unless the seven values make a valid one.
VXDATETIME vxDateTime_Make(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                           int32_t millisecond);
VXTIME vxDateTime_TimePart(const VXDATETIME& d);
// Milliseconds since 0001-01-01 00:00; -1 when invalid.
int64_t vxDateTime_ToMs(const VXDATETIME& d);
VXDATETIME vxDateTime_FromMs(int64_t ms);
int32_t vxDateTime_Compare(const VXDATETIME& a, const VXDATETIME& b);
bool vxDateTime_Equal(const VXDATETIME& a, const VXDATETIME& b);
// Local date and time; 2026-01-01 12:00 when the clock cannot be read.
VXDATETIME vxDateTime_Now();
// 0 Sunday .. 6 Saturday.
int32_t vxDateTime_DayOfWeek(int32_t year, int32_t month, int32_t day);

// ---- Patterns -------------------------------------------------------------------
// Refills the array; the number of tokens.
int32_t vxTimeFormat_Tokenize(std::u16string_view pattern, std::vector<VXTIMEFORMAT_TOKEN>& tokens,
                              bool dateLetters);
std::u16string vxTime_FormatToken(int32_t kind, int32_t width, const VXTIME& t, std::u16string_view amText,
                                  std::u16string_view pmText);
// Empty for an invalid time.
std::u16string vxTime_Format(const VXTIME& t, std::u16string_view pattern, std::u16string_view amText,
                             std::u16string_view pmText);
std::u16string vxDateTime_FormatToken(int32_t kind, int32_t width, const VXDATETIME& d, std::u16string_view amText,
                                      std::u16string_view pmText, const VXDATETIME_NAMES* names);
std::u16string vxDateTime_Format(const VXDATETIME& d, std::u16string_view pattern, std::u16string_view amText,
                                 std::u16string_view pmText, const VXDATETIME_NAMES* names);
const VXDATETIME_NAMES& vxDateTime_DefaultNames();
void vxDateTime_CopyNames(VXDATETIME_NAMES* out, const VXDATETIME_NAMES& in);

// ---- Parsing ----------------------------------------------------------------------
// Typed times: "9", "930", "9:30 pm", "21:30:15.5" ...; the out record is
// left alone on failure.
bool vxTime_Parse(std::u16string_view text, VXTIME* out, std::u16string_view amText, std::u16string_view pmText);
// "yyyy-mm-dd" at the start of the text; true when it is a real day.
bool vxDateTime_ParseIsoDate(std::u16string_view text, int32_t* year, int32_t* month, int32_t* day);
// An ISO date, then optionally "T" or blanks and a time.
bool vxDateTime_Parse(std::u16string_view text, VXDATETIME* out, std::u16string_view amText,
                      std::u16string_view pmText);
// 0..9 from the key code, the keypad or the digit row's scancode; else -1.
int32_t vxKey_DigitValue(int32_t key, int32_t scancode);

// Small text helpers the date and time controls share.
std::u16string vxTime_Digits(int32_t value, int32_t width);
std::u16string vxTime_Trim(std::u16string_view s);
