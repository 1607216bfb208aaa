// Typed values shared by the report engine and the data-entry controls: the
// value record host programs fill (VX_VALUE), the compact form expressions
// compute in (EvalValue), calendar arithmetic on day numbers, conversions
// between kinds, plain and formatted text, ordering, checks of display-format
// texts and the process-wide list of input validators.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "vxControls/vxCalendar/vxDate.h"
#include "vxControls/vxFormat/vxFormat.h"
#include "vxControls/vxTimePanel/vxTime.h"

struct VX_WIDGET;

// Value kinds; the same codes in values, field declarations, parameter types
// and compiled expressions.
enum : int32_t {
  kKindEmpty = 0,
  kKindText = 1,
  kKindWhole = 2,
  kKindNumber = 3,
  kKindBool = 4,
  kKindDate = 5,
  kKindTime = 6,
};

// Generated report code calls the setters and reads the fields directly, and
// the data grid's cell value shares this layout field by field.
struct VX_VALUE {
  int32_t kind = kKindEmpty;
  std::u16string s;
  int64_t i = 0;
  double f = 0;
  bool b = false;
  VXDATE d{0, 0, 0, 0};
  VXTIME t{-1, 0, 0, 0};

  void Clear();
  void SetText(std::u16string_view text);
  void SetInt(int64_t value);
  void SetFloat(double value);
  void SetBool(bool value);
  // A year of 0 leaves the value cleared; the weekday is kept as given.
  void SetDate(const VXDATE& date);
  // A negative hour leaves the value cleared.
  void SetTime(const VXTIME& time);
  // The whole number, the number, 1 or 0 for true/false; 0 for other kinds.
  double ToNumber() const;
};

// Only the fields of the kind mean anything: whole holds the whole number,
// 1/0 for true/false, the day number of a date, the seconds of a time.
struct EvalValue {
  int32_t kind = kKindEmpty;
  int64_t whole = 0;
  double number = 0;
  std::u16string text;
};

// The toolkit's parsed display format.
using ValueFormat = VXNUMBER_FORMAT;

struct CivilDate {
  int64_t year;
  int64_t month;
  int64_t day;
};

// ---- Calendar (proleptic Gregorian, day 0 = 1970-01-01) ----------------------
// No range check: months and days outside their ranges run on.
int64_t DaysFromDate(int64_t year, int64_t month, int64_t day);
// The exact inverse for every day number.
CivilDate DateFromDays(int64_t days);
// 0 Sunday .. 6 Saturday.
int32_t WeekdayOfDays(int64_t days);
// Years 1..9999, real months and days.
bool IsValidDate(int64_t year, int64_t month, int64_t day);

// ---- Conversions ----------------------------------------------------------------
EvalValue ToEvalValue(const VX_VALUE& value);
VX_VALUE FromEvalValue(const EvalValue& value);
std::u16string EvalValueText(const EvalValue& value);
std::u16string DateText(int64_t days);
std::u16string TimeText(int64_t seconds);
// "YYYY-MM-DD" after trimming spaces, anything after the tenth character ignored.
std::optional<int64_t> ParseDateText(std::u16string_view text);
bool ParseBoolText(std::u16string_view text);
// Leading spaces skipped; "&H", "&O", "&B" and "&" forms; stops at the first
// character that does not fit; 0 without digits. Saturates past 64 bits.
int64_t TextToWhole(std::u16string_view text);
// The same "&" forms, "0x" gives 0, else the longest decimal float prefix
// (exponent letter E, e, D or d); 0 when nothing reads.
double TextToNumber(std::u16string_view text);
// A decimal floating-point literal in ASCII, read with "." as the point.
double ReadDecimalNumber(const std::string& ascii);
// Spaces (U+0020) off both ends.
std::u16string_view TrimSpaces(std::u16string_view text);
// Round to nearest, ties to even; NaN and values outside 64 bits give INT64_MIN.
int64_t RoundToWhole(double x);
// The value becomes the wanted kind, or empty when it can't.
void CoerceToKind(EvalValue& value, int32_t wanted);
// The element of the list read as the wanted kind; empty without a list.
EvalValue ReadValueAs(const VX_VALUE* list, int32_t index, int32_t wanted);
void CopyEvalValue(EvalValue& to, const EvalValue& from);
// -1, 0, 1; -2 when either is empty or the kinds don't compare.
int32_t CompareValues(const EvalValue& a, const EvalValue& b);
// Empty for totals: kind 0, a date with year 0, a time with a negative hour.
bool IsEmptyForTotals(const VX_VALUE& value);

// ---- Display text ------------------------------------------------------------------
ValueFormat PrepareValueFormat(std::u16string_view format);
std::u16string FormatEvalValue(const EvalValue& value, const ValueFormat& format);
std::u16string FormatReportValue(const VX_VALUE& value, std::u16string_view format, std::u16string_view boolPair);

// ---- Format checks ---------------------------------------------------------------------
// A standard format-spec ("{:" + text + "}") that formats 1.5 or the whole number 1.
bool IsNumberFormat(std::u16string_view format);
bool LooksLikeDatePattern(std::u16string_view format);
bool IsValueFormat(std::u16string_view format);

// ---- Validators -----------------------------------------------------------------------------
// 0 for valid input, else a reason code with its message in the out text.
using VxValidator = int32_t (*)(VX_WIDGET* widget, std::u16string* message);
// Sets, replaces or (with null) removes the widget's validator.
void SetValidator(VX_WIDGET* widget, VxValidator validator);
inline void RegisterValidator(VX_WIDGET* widget, VxValidator validator) { SetValidator(widget, validator); }
// The widget's validator, null for none.
VxValidator ValidatorOf(VX_WIDGET* widget);
