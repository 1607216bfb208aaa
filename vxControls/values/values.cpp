/*
 * Converts between VX_VALUE, which keeps dates and times as separate parts, and EvalValue, where a
 * date is a day number counted from 1970-01-01, a time is seconds since midnight and a boolean is
 * 0 or 1, all held in `whole`. ReadValueAs chains ToEvalValue and CoerceToKind, and FromEvalValue
 * leads back. The calendar and text-reading functions serve these conversions, and
 * FormatReportValue produces display text through FormatEvalValue. Unusable input mostly yields an
 * empty value or zero, not an error. Apart from this, a process-wide list maps widgets to
 * validators.
 */
#include "vxControls/values/values.h"

#include <stdlib.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>
#include <vector>

#include "base/text.h"

namespace {

constexpr int64_t kMinWhole = std::numeric_limits<int64_t>::min();
constexpr int64_t kMaxWhole = std::numeric_limits<int64_t>::max();

// Floor division and its non-negative remainder, in 128 bits so that no day
// number, however far out, overflows on the way.
__int128 FloorDiv128(__int128 a, __int128 b) {
  __int128 q = a / b;
  // C++ division truncates toward zero, so a negative inexact quotient is one too high: -1 / 400
  // gives 0 and is corrected to -1.
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

std::u16string LastChars(std::string digits, size_t count, char pad) {
  // Pads first, then keeps the last `count` characters: "7" with count 2 becomes "07". The text
  // needs at least one character, or the padded result would be shorter than `count`.
  digits.insert(0, count - 1, pad);
  return vx::U16(digits.substr(digits.size() - count));
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

int DigitValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'z') return c - u'a' + 10;
  if (c >= u'A' && c <= u'Z') return c - u'A' + 10;
  // Higher than any radix in use, so a character that is no digit ends the scan in ReadRadixWhole.
  return 99;
}

// The "&" forms: &H hexadecimal, &O octal, &B binary, & and digits octal.
// Digits past 64 bits keep every bit set (the texts are data, not code).
bool ReadRadixWhole(std::u16string_view text, int64_t* out) {
  // False means only that there is no "&" in front. Once it is there the text counts as read, even
  // without digits: "&" and "&H" give 0, "&H10" gives 16 and "&17" gives 15. Whatever follows the
  // digits is ignored.
  if (text.empty() || text[0] != u'&') return false;
  size_t p = 1;
  int radix = 8;
  if (p < text.size()) {
    char16_t c = text[p];
    if (c == u'H' || c == u'h') radix = 16, ++p;
    else if (c == u'O' || c == u'o') radix = 8, ++p;
    else if (c == u'B' || c == u'b') radix = 2, ++p;
  }
  uint64_t v = 0;
  bool over = false;
  for (; p < text.size() && DigitValue(text[p]) < radix; ++p) {
    // Tested before multiplying, since the unsigned product would wrap unnoticed. The wrapped `v`
    // no longer matters once `over` is set.
    if (v > (std::numeric_limits<uint64_t>::max() - uint64_t(DigitValue(text[p]))) / uint64_t(radix)) over = true;
    v = v * uint64_t(radix) + uint64_t(DigitValue(text[p]));
  }
  *out = over ? -1 : int64_t(v);
  return true;
}

std::u16string_view SkipLeadingSpaces(std::u16string_view text) {
  size_t p = 0;
  while (p < text.size() && text[p] == u' ') ++p;
  return text.substr(p);
}

std::u16string FromUtf8(const std::string& s) { return vx::U16(s); }

// The widget serves as a key compared by address; it is neither owned nor dereferenced here.
struct ValidatorEntry {
  VX_WIDGET* widget;
  VxValidator validator;
};

std::vector<ValidatorEntry>& Validators() {
  // Built on first use, so it is ready even for a caller that runs during static initialisation.
  static std::vector<ValidatorEntry> list;
  return list;
}

// The standard format-spec grammar: [[fill]align][sign][#][0][width][.precision][L][type].
bool IsStandardFormatSpec(std::u16string_view s, bool floating) {
  // Each optional part moves `p` forward, and the text passes only if nothing is left over.
  // ">8.2f" passes as floating but fails as integer, where a precision is not allowed.
  // "dd.MM.yyyy" fails both ways: "d" is no floating type, and as an integer type it leaves the
  // rest unread.
  auto isAlign = [](char16_t c) { return c == u'<' || c == u'>' || c == u'^'; };
  size_t p = 0;
  const size_t n = s.size();
  // The second character is tested first, so that in "<<8" the first "<" counts as the fill and
  // not as the alignment.
  if (n >= 2 && isAlign(s[1])) {
    if (s[0] == u'{' || s[0] == u'}') return false;
    p = 2;
  } else if (n >= 1 && isAlign(s[0])) {
    p = 1;
  }
  if (p < n && (s[p] == u'+' || s[p] == u'-' || s[p] == u' ')) ++p;
  if (p < n && s[p] == u'#') ++p;
  if (p < n && s[p] == u'0') ++p;
  while (p < n && IsDigit(s[p])) ++p;
  if (p < n && s[p] == u'.') {
    size_t start = ++p;
    while (p < n && IsDigit(s[p])) ++p;
    if (p == start || !floating) return false;
  }
  if (p < n && s[p] == u'L') ++p;
  if (p < n) {
    std::u16string_view types = floating ? u"aAeEfFgG" : u"bBcdoxX";
    if (types.find(s[p]) == std::u16string_view::npos) return false;
    ++p;
  }
  return p == n;
}

}  // namespace

double ReadDecimalNumber(const std::string& ascii) {
  // The C locale's decimal point, whatever locale the program runs in.
  static locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
  // Should the "C" locale be unobtainable, the number is read under the program's current locale.
  return c != locale_t(0) ? strtod_l(ascii.c_str(), nullptr, c) : std::strtod(ascii.c_str(), nullptr);
}

// ---- VX_VALUE -------------------------------------------------------------------

void VX_VALUE::Clear() {
  kind = kKindEmpty;
  s.clear();
  i = 0;
  f = 0;
  b = false;
  d = VXDATE{0, 0, 0, 0};
  // Hour 0 is midnight, so "no time" needs -1; for a date, year 0 does the same job.
  t = VXTIME{-1, 0, 0, 0};
}

// `text` must not be a view of this value's own `s`, because Clear empties that before the copy.
void VX_VALUE::SetText(std::u16string_view text) {
  Clear();
  kind = kKindText;
  s.assign(text);
}

void VX_VALUE::SetInt(int64_t value) {
  Clear();
  kind = kKindWhole;
  i = value;
}

void VX_VALUE::SetFloat(double value) {
  Clear();
  kind = kKindNumber;
  f = value;
}

void VX_VALUE::SetBool(bool value) {
  Clear();
  kind = kKindBool;
  b = value;
}

void VX_VALUE::SetDate(const VXDATE& date) {
  Clear();
  // Clear has already made the value empty, so a date without a year stores no kind. SetTime
  // treats a negative hour alike.
  if (date.Year == 0) return;
  kind = kKindDate;
  d = date;
}

void VX_VALUE::SetTime(const VXTIME& time) {
  Clear();
  if (time.Hour < 0) return;
  kind = kKindTime;
  t = time;
}

// Text is not parsed here: it counts as 0, like dates, times and empty values. CoerceToKind is the
// way to read a number out of text.
double VX_VALUE::ToNumber() const {
  switch (kind) {
    case kKindWhole: return double(i);
    case kKindNumber: return f;
    case kKindBool: return b ? 1 : 0;
    default: return 0;
  }
}

// ---- Calendar ----------------------------------------------------------------------

int64_t DaysFromDate(int64_t year, int64_t month, int64_t day) {
  // Eras of 400 years; the year shifted to start in March puts the leap day last.
  const __int128 y = __int128(year) - (month < 3 ? 1 : 0);
  // Flooring keeps the year within its era at 0 to 399 for years before 0 as well.
  const __int128 era = FloorDiv128(y, 400);
  const __int128 yoe = y - era * 400;
  const __int128 mp = month < 3 ? __int128(month) + 9 : __int128(month) - 3;
  // Days before the month in a year that starts in March: April (1) gives 155 / 5 = 31, May (2)
  // gives 308 / 5 = 61. The day is simply added, so one outside the month runs into its neighbour:
  // day 0 is the last day of the month before.
  const __int128 doy = (153 * mp + 2) / 5 + day - 1;
  const __int128 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 years have 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01. For
  // 1970-01-01 the era is 4 and the day of the era 135080, so the sum is 584388 + 135080 - 719468
  // = 0.
  return int64_t(era * 146097 + doe - 719468);
}

// The inverse of DaysFromDate, through the same March-based years and eras.
CivilDate DateFromDays(int64_t days) {
  const __int128 z = __int128(days) + 719468;
  const __int128 era = FloorDiv128(z, 146097);
  const __int128 doe = z - era * 146097;
  // Removes the leap days gathered so far, so that dividing by 365 gives the year. For day 0 this
  // is (135080 - 92 + 3 - 0) / 365 = 369.
  const __int128 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const __int128 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const __int128 mp = (5 * doy + 2) / 153;
  const int64_t d = int64_t(doy - (153 * mp + 2) / 5 + 1);
  const int64_t m = int64_t(mp < 10 ? mp + 3 : mp - 9);
  // January and February close the March-based year, so they belong to the next calendar year: 369
  // + 1600 + 1 = 1970.
  const int64_t y = int64_t(yoe + era * 400 + (m <= 2 ? 1 : 0));
  return CivilDate{y, m, d};
}

int32_t WeekdayOfDays(int64_t days) {
  int64_t r = days % 7;
  if (r < 0) r += 7;
  // Sunday is 0. Day 0 was a Thursday, hence the 4; day -1 has remainder 6 and gives 3, Wednesday.
  return int32_t((r + 4) % 7);
}

bool IsValidDate(int64_t year, int64_t month, int64_t day) {
  // The month is checked before it indexes the table below.
  if (month < 1 || month > 12 || year < 1 || year > 9999 || day < 1) return false;
  static constexpr int8_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int64_t last = kDays[month - 1];
  // Century years are leap years only when divisible by 400: 2000 has a 29 February, 1900 has
  // none.
  if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) last = 29;
  return day <= last;
}

// ---- Conversions ---------------------------------------------------------------------

EvalValue ToEvalValue(const VX_VALUE& value) {
  EvalValue e;
  switch (value.kind) {
    case kKindText:
      e.kind = kKindText;
      e.text = value.s;
      break;
    case kKindWhole:
      e.kind = kKindWhole;
      e.whole = value.i;
      break;
    case kKindNumber:
      e.kind = kKindNumber;
      e.number = value.f;
      break;
    case kKindBool:
      e.kind = kKindBool;
      e.whole = value.b ? 1 : 0;
      break;
    case kKindDate:
      // A year of 0 means no date, so the result keeps its default kind instead of a day number
      // far in the past. The time case does the same for a negative hour.
      if (value.d.Year == 0) break;
      e.kind = kKindDate;
      e.whole = DaysFromDate(value.d.Year, value.d.Month, value.d.Day);
      break;
    case kKindTime:
      if (value.t.Hour < 0) break;
      e.kind = kKindTime;
      // 01:02:03 becomes 3723. Parts finer than a second are dropped.
      e.whole = int64_t(value.t.Hour) * 3600 + int64_t(value.t.Minute) * 60 + value.t.Second;
      break;
    default: break;
  }
  return e;
}

VX_VALUE FromEvalValue(const EvalValue& value) {
  VX_VALUE v;
  switch (value.kind) {
    case kKindText: v.SetText(value.text); break;
    case kKindWhole: v.SetInt(value.whole); break;
    case kKindNumber: v.SetFloat(value.number); break;
    case kKindBool: v.SetBool(value.whole != 0); break;
    case kKindDate: {
      CivilDate c = DateFromDays(value.whole);
      // The weekday is computed afresh from the day number. A day falling in year 0 comes out
      // empty, since SetDate takes that year as no date.
      v.SetDate(VXDATE{int32_t(c.year), int32_t(c.month), WeekdayOfDays(value.whole), int32_t(c.day)});
      break;
    }
    case kKindTime: {
      // A time before midnight is no time at all.
      if (value.whole < 0) break;
      int64_t hour = value.whole / 3600;
      int64_t minute = value.whole / 60 - hour * 60;
      // Hours are not wrapped at 24: 90000 seconds give hour 25.
      v.SetTime(VXTIME{int32_t(hour), int32_t(minute), int32_t(value.whole % 60), 0});
      break;
    }
    default: break;
  }
  return v;
}

// Writes year, month and day in the form ParseDateText reads back for years 1 to 9999.
std::u16string DateText(int64_t days) {
  CivilDate c = DateFromDays(days);
  return LastChars(std::to_string(c.year), 4, '0') + u"-" + LastChars(std::to_string(c.month), 2, '0') + u"-" +
         LastChars(std::to_string(c.day), 2, '0');
}

std::u16string TimeText(int64_t seconds) {
  int64_t hours = seconds / 3600;
  return LastChars(std::to_string(hours), 2, '0') + u":" +
         LastChars(std::to_string(seconds / 60 - hours * 60), 2, '0') + u":" +
         LastChars(std::to_string(seconds % 60), 2, '0');
}

std::u16string EvalValueText(const EvalValue& value) {
  switch (value.kind) {
    case kKindText: return value.text;
    case kKindWhole: return FromUtf8(std::to_string(value.whole));
    case kKindNumber: {
      if (std::isnan(value.number)) return u"nan";
      if (std::isinf(value.number)) return value.number < 0 ? u"-inf" : u"inf";
      char buf[40];
      // Sixteen significant digits hide the usual binary rounding residue: 0.1 + 0.2 prints as
      // 0.3, where seventeen would show 0.30000000000000004.
      std::snprintf(buf, sizeof buf, "%.16g", value.number);
      return FromUtf8(buf);
    }
    case kKindBool: return value.whole != 0 ? u"true" : u"false";
    case kKindDate: return DateText(value.whole);
    case kKindTime: return TimeText(value.whole);
    default: return std::u16string();
  }
}

std::u16string_view TrimSpaces(std::u16string_view text) {
  size_t a = 0, b = text.size();
  while (a < b && text[a] == u' ') ++a;
  while (b > a && text[b - 1] == u' ') --b;
  return text.substr(a, b - a);
}

std::optional<int64_t> ParseDateText(std::u16string_view text) {
  std::u16string_view t = TrimSpaces(text);
  // Only the first ten characters are read, so a time after the date does no harm: "2024-03-05
  // 10:00" is 5 March 2024.
  if (t.size() < 10 || t[4] != u'-' || t[7] != u'-') return std::nullopt;
  int64_t year = TextToWhole(t.substr(0, 4));
  int64_t month = TextToWhole(t.substr(5, 2));
  int64_t day = TextToWhole(t.substr(8, 2));
  // Catches days such as 30 February, and also parts that do not begin with a number, which
  // TextToWhole reads as 0.
  if (!IsValidDate(year, month, day)) return std::nullopt;
  return DaysFromDate(year, month, day);
}

// Anything outside the listed words is false, including empty text; there is no signal for an
// unknown word.
bool ParseBoolText(std::u16string_view text) {
  std::u16string t(TrimSpaces(text));
  for (char16_t& c : t)
    if (c >= u'A' && c <= u'Z') c = char16_t(c + 32);
  return t == u"true" || t == u"1" || t == u"-1" || t == u"yes" || t == u"on";
}

// Reads the number at the front and ignores the rest: "12abc" gives 12 and "abc" gives 0. Leading
// spaces are skipped, and the "&" forms are tried first.
int64_t TextToWhole(std::u16string_view text) {
  text = SkipLeadingSpaces(text);
  int64_t radix = 0;
  if (ReadRadixWhole(text, &radix)) return radix;
  size_t p = 0;
  bool negative = false;
  if (p < text.size() && (text[p] == u'+' || text[p] == u'-')) negative = text[p++] == u'-';
  // Accumulated as a negative number, whose range reaches INT64_MIN; past
  // the range the reading saturates.
  int64_t v = 0;
  bool over = false;
  for (; p < text.size() && IsDigit(text[p]); ++p) {
    int digit = text[p] - u'0';
    // Division truncates upward for negative numbers, which makes the limit exact. At
    // -922337203685477580 a further 8 still fits and reaches INT64_MIN, while a 9 sets `over`.
    if (v < (kMinWhole + digit) / 10) over = true;
    else v = v * 10 - digit;
  }
  if (over) return negative ? kMinWhole : kMaxWhole;
  if (negative) return v;
  // Negating INT64_MIN would overflow, so 9223372036854775808 without a minus becomes the largest
  // whole number.
  return v == kMinWhole ? kMaxWhole : -v;
}

double TextToNumber(std::u16string_view text) {
  text = SkipLeadingSpaces(text);
  int64_t radix = 0;
  if (ReadRadixWhole(text, &radix)) return double(radix);
  if (text.size() >= 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')) return 0;
  // Collects only the characters of a plain decimal number, so the library parser never sees its
  // other spellings such as "inf", "nan" or hexadecimal.
  std::string ascii;
  size_t p = 0;
  if (p < text.size() && (text[p] == u'+' || text[p] == u'-')) ascii += char(text[p++]);
  size_t digits = 0;
  while (p < text.size() && IsDigit(text[p])) ascii += char(text[p++]), ++digits;
  if (p < text.size() && text[p] == u'.') {
    ascii += '.';
    ++p;
    while (p < text.size() && IsDigit(text[p])) ascii += char(text[p++]), ++digits;
  }
  // One digit before or after the point is enough: "5." and ".5" are numbers, while "." and "-"
  // give 0.
  if (digits == 0) return 0;
  if (p < text.size() && (text[p] == u'e' || text[p] == u'E' || text[p] == u'd' || text[p] == u'D')) {
    size_t q = p + 1;
    // Every exponent mark is rewritten as "e", so "1.5D3" is 1500. The exponent is gathered apart
    // and added only if it has a digit: "2e+" reads as 2.
    std::string exp = "e";
    if (q < text.size() && (text[q] == u'+' || text[q] == u'-')) exp += char(text[q++]);
    if (q < text.size() && IsDigit(text[q])) {
      while (q < text.size() && IsDigit(text[q])) exp += char(text[q++]);
      ascii += exp;
    }
  }
  return ReadDecimalNumber(ascii);
}

int64_t RoundToWhole(double x) {
  if (std::isnan(x)) return kMinWhole;
  // Follows the current rounding mode, by default halves to even: 2.5 gives 2 and 3.5 gives 4.
  double r = std::nearbyint(x);
  // The upper bound is exclusive because 2^63 is a double but not an int64_t, and converting it
  // would be undefined. Values out of range share the NaN result.
  if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) return kMinWhole;
  return int64_t(r);
}

void CoerceToKind(EvalValue& value, int32_t wanted) {
  // Empty stays empty whatever is wanted; it never turns into 0, false or "".
  if (value.kind == kKindEmpty || value.kind == wanted) return;
  const int32_t from = value.kind;
  const bool dateOrTime = from == kKindDate || from == kKindTime;
  // Set up front, so each early return below leaves an empty value for a conversion that does not
  // exist.
  value.kind = kKindEmpty;
  switch (wanted) {
    case kKindText:
      // EvalValueText chooses by kind, so the old kind must be back while the text is made.
      value.kind = from;
      value.text = EvalValueText(value);
      value.kind = kKindText;
      return;
    case kKindWhole:
      if (dateOrTime) return;
      // Text and numbers differ here: the text "12.7" stops at the point and gives 12, while the
      // number 12.7 is rounded to 13.
      if (from == kKindText) value.whole = TextToWhole(TrimSpaces(value.text));
      else if (from == kKindNumber) value.whole = RoundToWhole(value.number);
      value.kind = kKindWhole;  // true/false already holds 1 or 0
      return;
    case kKindNumber:
      if (dateOrTime) return;
      value.number = from == kKindText ? TextToNumber(TrimSpaces(value.text)) : double(value.whole);
      value.kind = kKindNumber;
      return;
    case kKindBool:
      if (dateOrTime) return;
      if (from == kKindText) value.whole = ParseBoolText(value.text) ? 1 : 0;
      else if (from == kKindNumber) value.whole = value.number != 0 ? 1 : 0;
      else value.whole = value.whole != 0 ? 1 : 0;
      value.kind = kKindBool;
      return;
    case kKindDate:
      // Only text can become a date. Other kinds, and text that is no valid date, end up empty.
      if (from == kKindText) {
        if (std::optional<int64_t> days = ParseDateText(value.text)) {
          value.whole = *days;
          value.kind = kKindDate;
        }
      }
      return;
    // No kind converts to a time; the value is already empty here unless it was a time to begin
    // with.
    default: return;
  }
}

// A null list reads as empty. The index is not checked, so it must lie within the list.
EvalValue ReadValueAs(const VX_VALUE* list, int32_t index, int32_t wanted) {
  if (list == nullptr) return EvalValue{};
  EvalValue e = ToEvalValue(list[index]);
  if (e.kind != wanted) CoerceToKind(e, wanted);
  return e;
}

void CopyEvalValue(EvalValue& to, const EvalValue& from) {
  to.kind = from.kind;
  to.whole = from.whole;
  to.number = from.number;
  // Copying the string only for text spares the other kinds the cost. `to.text` may keep older
  // content, so it is meaningful only when the kind is text.
  if (from.kind == kKindText) to.text = from.text;
}

int32_t CompareValues(const EvalValue& a, const EvalValue& b) {
  // -2 means the two cannot be compared, as with an empty value or a text against a number.
  // Callers must tell it from -1 before taking a negative result as "less". CompareReportValues,
  // by contrast, ranks such pairs.
  if (a.kind == kKindEmpty || b.kind == kKindEmpty) return -2;
  if (a.kind == b.kind) {
    switch (a.kind) {
      case kKindText: {
        int c = a.text.compare(b.text);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
      }
      case kKindNumber:
        // NaN compares false both ways and would fall through to 0; returning 1 keeps it from
        // passing as equal.
        if (std::isnan(a.number) || std::isnan(b.number)) return 1;
        return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
      default: return a.whole < b.whole ? -1 : (a.whole > b.whole ? 1 : 0);
    }
  }
  const bool aNum = a.kind == kKindWhole || a.kind == kKindNumber;
  const bool bNum = b.kind == kKindWhole || b.kind == kKindNumber;
  if (!aNum || !bNum) return -2;
  double x = a.kind == kKindWhole ? double(a.whole) : a.number;
  double y = b.kind == kKindWhole ? double(b.whole) : b.number;
  if (std::isnan(x) || std::isnan(y)) return 1;
  return x < y ? -1 : (x > y ? 1 : 0);
}

bool IsEmptyForTotals(const VX_VALUE& value) {
  // The kind alone does not settle it, since a value can be marked as a date or time while its
  // parts say there is none.
  return value.kind == kKindEmpty || (value.kind == kKindDate && value.d.Year == 0) ||
         (value.kind == kKindTime && value.t.Hour < 0);
}

// ---- Display text -----------------------------------------------------------------------

ValueFormat PrepareValueFormat(std::u16string_view format) { return vxFormat_ParseNumber(format); }

std::u16string FormatEvalValue(const EvalValue& value, const ValueFormat& format) {
  switch (value.kind) {
    case kKindText: return value.text;
    case kKindWhole:
      // Without a pattern every digit is kept. With one the value passes through double, which is
      // exact only up to 2^53.
      if (format.Pattern.empty()) return FromUtf8(std::to_string(value.whole));
      return FromUtf8(vxFormat_Number(double(value.whole), format));
    case kKindNumber: return FromUtf8(vxFormat_Number(value.number, format));
    case kKindBool: return FromUtf8(vxFormat_Bool(value.whole != 0, format.Pattern, u"Yes|No"));
    case kKindDate: {
      CivilDate c = DateFromDays(value.whole);
      return FromUtf8(vxFormat_Date(c.year, c.month, c.day, format.Pattern));
    }
    case kKindTime: return FromUtf8(vxFormat_Time(value.whole, format.Pattern));
    default: return std::u16string();
  }
}

std::u16string FormatReportValue(const VX_VALUE& value, std::u16string_view format, std::u16string_view boolPair) {
  // Handled before the general path because FormatEvalValue knows only the fixed "Yes|No" pair and
  // not the report's own words.
  if (value.kind == kKindBool) return FromUtf8(vxFormat_Bool(value.b, format, boolPair));
  // ToEvalValue would drop a date with year 0, so its parts go straight to the date formatter.
  if (value.kind == kKindDate && value.d.Year == 0)
    return FromUtf8(vxFormat_Date(value.d.Year, value.d.Month, value.d.Day, format));
  if (value.kind == kKindTime && value.t.Hour < 0) return std::u16string();
  return FormatEvalValue(ToEvalValue(value), PrepareValueFormat(format));
}

// ---- Format checks -------------------------------------------------------------------------

bool IsNumberFormat(std::u16string_view format) {
  if (format.empty()) return false;
  return IsStandardFormatSpec(format, true) || IsStandardFormatSpec(format, false);
}

bool LooksLikeDatePattern(std::u16string_view format) {
  // The number test comes first because some letters belong to both: "d" alone is an integer
  // format, although it is also a date letter.
  if (format.empty() || IsNumberFormat(format)) return false;
  return format.find_first_of(u"dMy") != std::u16string_view::npos;
}

bool IsValueFormat(std::u16string_view format) {
  if (IsNumberFormat(format)) return true;
  if (!LooksLikeDatePattern(format)) return false;
  // A fixed sample day makes the answer the same on every run. A pattern that produces no text for
  // it is refused.
  const VXDATETIME day = vxDateTime_Make(2026, 1, 2, 0, 0, 0, 0);
  return !vxDateTime_Format(day, format, u"AM", u"PM", &vxDateTime_DefaultNames()).empty();
}

// ---- Validators --------------------------------------------------------------------------------

void SetValidator(VX_WIDGET* widget, VxValidator validator) {
  std::vector<ValidatorEntry>& list = Validators();
  for (size_t k = 0; k < list.size(); ++k) {
    if (list[k].widget != widget) continue;
    if (validator != nullptr) {
      list[k].validator = validator;
    } else {
      // The last entry fills the gap, which avoids shifting the rest but does not keep the list in
      // order.
      list[k] = list.back();
      list.pop_back();
    }
    return;
  }
  if (validator != nullptr) list.push_back(ValidatorEntry{widget, validator});
}

VxValidator ValidatorOf(VX_WIDGET* widget) {
  for (const ValidatorEntry& e : Validators())
    if (e.widget == widget) return e.validator;
  return nullptr;
}
