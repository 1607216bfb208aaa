// The built-in functions of the expression language at run time. The
// compiler has checked the argument kinds; a function that fails leaves an
// empty value and the run goes on.
#include <locale.h>
#include <wctype.h>

#include <cmath>
#include <limits>

#include "vxControls/expressions/expressions.h"

namespace {

constexpr int64_t kMinWhole = std::numeric_limits<int64_t>::min();
// In UTF-16 code units. It bounds how far Pad and ReplaceAll can grow a text: Pad then returns the
// text as it was, ReplaceAll stops replacing and copies the rest.
constexpr size_t kMaxTextLength = 1048576;

// Each id is its row's number, so that the ids run from 0 to kBuiltinCount - 1.
constexpr bool BuiltinIdsAreRows() {
  // Each line of the .def file expands to one test against the running row, so a row inserted or
  // moved without renumbering stops the build. The third row, for example, must hold id 2.
  int32_t row = 0;
#define VX_BUILTIN_ID(name, id) \
  if (name != row++) return false;
#include "vxControls/expressions/builtin_ids.def"
#undef VX_BUILTIN_ID
  return row == kBuiltinCount;
}
static_assert(BuiltinIdsAreRows());

constexpr const char16_t* kMonthNames[12] = {u"January", u"February", u"March",     u"April",   u"May",      u"June",
                                             u"July",    u"August",   u"September", u"October", u"November", u"December"};
constexpr const char16_t* kMonthShortNames[12] = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                                  u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};

// A number used as a count, position or part of a date: truncated toward
// zero; NaN and values outside 64 bits give the smallest whole number.
int64_t TruncToWhole(double x) {
  // The test is negated so that NaN, which fails both comparisons, ends up here too. The lower
  // literal rounds to -2^63 as a double, so -2^63 itself takes this path and still gets its right
  // value.
  if (!(x > -9223372036854775809.0 && x < 9223372036854775808.0)) return kMinWhole;
  return int64_t(std::trunc(x));
}

int64_t FloorToWhole(double x) {
  // Rounds down before the range test: -2.5 becomes -3, where TruncToWhole gives -2. NaN fails the
  // negated test and gives kMinWhole.
  double f = std::floor(x);
  if (!(f >= -9223372036854775808.0 && f < 9223372036854775808.0)) return kMinWhole;
  return int64_t(f);
}

// Kinds other than a number keep their value in whole: day numbers, seconds and truth values pass
// unchanged, while a number such as 2.9 gives 2.
int64_t AsWhole(const EvalValue& v) { return v.kind == kKindNumber ? TruncToWhole(v.number) : v.whole; }
double AsNumber(const EvalValue& v) { return v.kind == kKindNumber ? v.number : double(v.whole); }

// Rounds toward minus infinity, where C++ division rounds toward zero. For -1 and 12 the quotient
// 0 is lowered to -1, and FloorMod then gives 11, which is what month and clock wrapping need. b
// must not be zero.
__int128 FloorDiv(__int128 a, __int128 b) {
  __int128 q = a / b;
  if (a % b != 0 && ((a < 0) != (b < 0))) --q;
  return q;
}

__int128 FloorMod(__int128 a, __int128 b) { return a - FloorDiv(a, b) * b; }

// The text comes by value, so it is complete before r changes; callers may therefore build it from
// r itself.
void SetText(EvalValue& r, std::u16string text) {
  r.kind = kKindText;
  r.text = std::move(text);
}

void SetWhole(EvalValue& r, int64_t n) {
  r.kind = kKindWhole;
  r.whole = n;
}

void SetNumber(EvalValue& r, double x) {
  r.kind = kKindNumber;
  r.number = x;
}

void SetTruth(EvalValue& r, bool truth) {
  r.kind = kKindBool;
  r.whole = truth ? 1 : 0;
}

// A day number, or empty when its year leaves 1..9999.
void SetDateDays(EvalValue& r, __int128 days) {
  // The sum arrives in 128 bits and is tested before it is narrowed, so a huge day count gives
  // empty instead of wrapping into a valid date.
  if (days < kFirstDayNumber || days > kLastDayNumber) {
    r.kind = kKindEmpty;
    return;
  }
  r.kind = kKindDate;
  r.whole = int64_t(days);
}

// One-to-one case mapping of each UTF-16 code unit; surrogates and mappings
// that leave the basic plane stay as they are.
}  // namespace

std::u16string MapTextCase(std::u16string_view text, bool upper) {
  // Created once, on the first call, and kept for the life of the process. If the locale can't be
  // had, the fallback below maps just the ASCII letters.
  static locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
  std::u16string out(text);
  for (char16_t& c : out) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    wint_t mapped;
    if (unicode != locale_t(0)) {
      mapped = upper ? towupper_l(wint_t(c), unicode) : towlower_l(wint_t(c), unicode);
    } else {
      mapped = (upper && c >= u'a' && c <= u'z') ? c - 32 : (!upper && c >= u'A' && c <= u'Z') ? c + 32 : c;
    }
    // One unit replaces one unit, so the text keeps its length and positions found in it stay
    // valid.
    if (mapped <= 0xFFFF && !(mapped >= 0xD800 && mapped <= 0xDFFF)) c = char16_t(mapped);
  }
  return out;
}

namespace {

// Tabs and line breaks are not trimmed.
bool IsTrimmed(char16_t c) { return c == u' ' || c == u'\0'; }

std::u16string TrimText(std::u16string_view text, bool leading, bool trailing) {
  // The kept part is text[a, b). The loops stop when a meets b, so a text of nothing but blanks
  // gives an empty result.
  size_t a = 0, b = text.size();
  while (leading && a < b && IsTrimmed(text[a])) ++a;
  while (trailing && b > a && IsTrimmed(text[b - 1])) --b;
  return std::u16string(text.substr(a, b - a));
}

// Positions are 1-based and 0 means not found, which is also the answer for an empty search text.
// In "banana", "an" sought from 3 is found at 4.
int64_t FindFrom(const std::u16string& text, const std::u16string& find, int64_t start) {
  if (find.empty()) return 0;
  // This has to come before the subtraction below: start may be kMinWhole, and taking 1 from that
  // would overflow.
  if (start < 1) start = 1;
  if (start > int64_t(text.size())) return 0;
  size_t at = text.find(find, size_t(start - 1));
  return at == std::u16string::npos ? 0 : int64_t(at) + 1;
}

// Goes left to right and doesn't search the inserted text again: "aaa" with "aa" replaced by "b"
// gives "ba". An empty search text would match without advancing, so it returns the text
// unchanged.
std::u16string ReplaceAll(const std::u16string& text, const std::u16string& find, const std::u16string& with) {
  if (find.empty()) return text;
  std::u16string out;
  size_t pos = 0;
  // The length is tested before each replacement, so the result can pass the limit by one
  // replacement and the remaining tail.
  while (out.size() < kMaxTextLength + 1) {
    size_t at = text.find(find, pos);
    if (at == std::u16string::npos) break;
    out.append(text, pos, at - pos);
    out.append(with);
    pos = at + find.size();
  }
  out.append(text, pos, std::u16string::npos);
  return out;
}

std::u16string Pad(const std::u16string& text, int64_t length, const EvalValue* pad, bool left) {
  // Negative lengths and texts that are already long enough return here, which keeps the
  // subtraction below from going under zero.
  if (length > int64_t(kMaxTextLength) || int64_t(text.size()) >= length) return text;
  char16_t fill = u' ';
  // Just the first code unit of the pad text is used; a missing or empty one means a space.
  if (pad != nullptr && pad->kind == kKindText && !pad->text.empty()) fill = pad->text[0];
  std::u16string padding(size_t(length) - text.size(), fill);
  return left ? padding + text : text + padding;
}

std::u16string LowerUnit(const std::u16string& unit) {
  std::u16string u = unit;
  for (char16_t& c : u)
    if (c >= u'A' && c <= u'Z') c = char16_t(c + 32);
  return u;
}

// Months to add for a month unit, 0 for a day unit, -1 for no unit.
int32_t UnitMonths(const std::u16string& unit, int64_t* dayFactor) {
  const std::u16string u = LowerUnit(unit);
  *dayFactor = 0;
  // The comma sets the factor and returns 0. The three units all count single days; "ww" counts
  // seven.
  if (u == u"d" || u == u"y" || u == u"w") return *dayFactor = 1, 0;
  if (u == u"ww") return *dayFactor = 7, 0;
  if (u == u"m") return 1;
  if (u == u"q") return 3;
  if (u == u"yyyy") return 12;
  return -1;
}

// RunBuiltin passes the same object as r and unit, so the unit's text is read before r is written.
void DateAdd(EvalValue& r, const EvalValue& unit, int64_t count, int64_t days) {
  int64_t dayFactor = 0;
  const int32_t months = UnitMonths(unit.text, &dayFactor);
  if (months < 0) {
    r.kind = kKindEmpty;
  } else if (months == 0) {
    SetDateDays(r, __int128(days) + __int128(count) * dayFactor);
  } else {
    const CivilDate c = DateFromDays(days);
    // Months counted from January of year 0. For 31 January 2023 plus 1 month the index is 24277,
    // which splits into year 2023 and month 2; the day is then lowered from 31 to 28.
    const __int128 index = __int128(c.year) * 12 + c.month - 1 + __int128(count) * months;
    const __int128 year = FloorDiv(index, 12);
    if (year < 1 || year > 9999) {
      r.kind = kKindEmpty;
      return;
    }
    const int32_t month = int32_t(FloorMod(index, 12)) + 1;
    int64_t day = c.day;
    while (!IsValidDate(int64_t(year), month, day) && day > 28) --day;
    SetDateDays(r, DaysFromDate(int64_t(year), month, day));
  }
}

void DateDiff(EvalValue& r, const EvalValue& unit, int64_t first, int64_t second) {
  int64_t dayFactor = 0;
  const int32_t months = UnitMonths(unit.text, &dayFactor);
  if (months < 0) {
    r.kind = kKindEmpty;
    return;
  }
  if (months == 0) {
    // Whole units, cut toward zero: 13 days in "ww" give 1, and -13 give -1. With a day unit the
    // factor is 1 or 7, so it can't be zero here.
    SetWhole(r, int64_t((__int128(second) - first) / dayFactor));
    return;
  }
  // Month, quarter and year units count the calendar borders crossed, not the time passed: from 31
  // December 2023 to 1 January 2024 each of them gives 1.
  const CivilDate a = DateFromDays(first), b = DateFromDays(second);
  __int128 n = 0;
  if (months == 1) n = (__int128(b.year) - a.year) * 12 + b.month - a.month;
  else if (months == 3) n = (__int128(b.year) - a.year) * 4 + (b.month - 1) / 3 - (a.month - 1) / 3;
  else n = __int128(b.year) - a.year;
  SetWhole(r, int64_t(n));
}

void DateSerial(EvalValue& r, int64_t year, int64_t month, int64_t day) {
  // Months outside 1 to 12 carry into the year: (2024, 14, 1) gives index 24301, so February 2025.
  const __int128 months = __int128(month) + __int128(year) * 12 - 1;
  const __int128 y = FloorDiv(months, 12);
  if (y < 1 || y > 9999) {
    r.kind = kKindEmpty;
    return;
  }
  const int64_t m = int64_t(FloorMod(months, 12)) + 1;
  // The day is an offset from the first of the month, so it may run over either end: (2024, 3, 0)
  // is 29 February 2024.
  SetDateDays(r, __int128(DaysFromDate(int64_t(y), m, 1)) + day - 1);
}

void Round(EvalValue& r, const EvalValue& x, const EvalValue* digitsArg) {
  int64_t digits = digitsArg ? AsWhole(*digitsArg) : 0;
  digits = digits < 0 ? 0 : (digits > 15 ? 15 : digits);
  const double v = AsNumber(x);
  const double scale = std::pow(10.0, double(digits));
  // Works on the absolute value and puts the sign back, so halves go away from zero: 2.5 gives 3
  // and -2.5 gives -3.
  const double rounded = std::floor(std::fabs(v) * scale + 0.5) / scale;
  SetNumber(r, std::signbit(v) ? -rounded : rounded);
}

}  // namespace

// The arguments are the top argc stack entries and top is the index of the last one. The result
// overwrites the first, and top moves down to it: with 3 arguments and top 7, the result is at 5.
// The stack must not be resized while arg points into it.
void RunBuiltin(int32_t id, int32_t argc, std::vector<EvalValue>& stack, int32_t* top) {
  const int32_t base = *top - argc + 1;
  *top = base;
  EvalValue* arg = stack.data() + base;
  EvalValue& r = arg[0];
  // An empty argument makes the result empty, except for these four, which handle empty values
  // themselves.
  if (id != kFnIsEmpty && id != kFnChoose && id != kFnStr && id != kFnFormat) {
    for (int32_t k = 0; k < argc; ++k) {
      if (arg[k].kind == kKindEmpty) {
        r.kind = kKindEmpty;
        return;
      }
    }
  }
  // Null when the argument was left out. Functions that use a1 or a2 without a test rely on the
  // argument count checked by the compiler.
  const EvalValue* a1 = argc > 1 ? &arg[1] : nullptr;
  const EvalValue* a2 = argc > 2 ? &arg[2] : nullptr;
  switch (id) {
    case kFnIsEmpty: SetTruth(r, r.kind == kKindEmpty); return;
    case kFnChoose: {
      // NaN and numbers past 64 bits truncate to the smallest whole number.
      const int64_t index = r.kind == kKindEmpty ? 0 : AsWhole(r);
      // arg[0] is the index, so the choices run from 1 to argc - 1; an empty index became 0 and is
      // refused with the rest.
      if (index < 1 || index > argc - 1) {
        r.kind = kKindEmpty;
        return;
      }
      CopyEvalValue(r, arg[index]);
      return;
    }
    case kFnBetween: {
      const int32_t low = CompareValues(r, *a1), high = CompareValues(r, *a2);
      // Tests exact codes, so a comparison result other than -1, 0 or 1 makes the answer false.
      // Both bounds are included.
      SetTruth(r, (low == 0 || low == 1) && (high == -1 || high == 0));
      return;
    }
    // Counts UTF-16 code units, so a character outside the basic plane counts as 2.
    case kFnLen: SetWhole(r, int64_t(r.text.size())); return;
    case kFnLeft:
    case kFnRight: {
      const int64_t n = AsWhole(*a1);
      const size_t size = r.text.size();
      if (n < 1) r.text.clear();
      else if (uint64_t(n) < size) r.text = id == kFnLeft ? r.text.substr(0, size_t(n)) : r.text.substr(size - size_t(n));
      return;
    }
    case kFnMid: {
      int64_t start = AsWhole(*a1);
      if (start < 1) start = 1;
      if (uint64_t(start) > r.text.size()) {
        r.text.clear();
        return;
      }
      int64_t length = a2 ? AsWhole(*a2) : int64_t(r.text.size());
      // Without this a negative length would turn into a huge size_t and return the whole rest of
      // the text. A length that is too large is cut by substr.
      if (length < 0) length = 0;
      r.text = r.text.substr(size_t(start - 1), size_t(length));
      return;
    }
    case kFnUCase:
    case kFnLCase: r.text = MapTextCase(r.text, id == kFnUCase); return;
    case kFnTrim: r.text = TrimText(r.text, true, true); return;
    case kFnLTrim: r.text = TrimText(r.text, true, false); return;
    case kFnRTrim: r.text = TrimText(r.text, false, true); return;
    case kFnInStr: SetWhole(r, FindFrom(r.text, a1->text, 1)); return;
    // With a start given, the start comes first: r holds the position, a1 the text to search and
    // a2 the text to find.
    case kFnInStrFrom: SetWhole(r, FindFrom(a1->text, a2->text, AsWhole(r))); return;
    case kFnReplace: r.text = ReplaceAll(r.text, a1->text, a2->text); return;
    case kFnStr:
      if (r.kind == kKindEmpty) SetText(r, std::u16string());
      else CoerceToKind(r, kKindText);
      return;
    case kFnVal: SetNumber(r, TextToNumber(TrimSpaces(r.text))); return;
    case kFnFormat: {
      if (r.kind == kKindEmpty) {
        SetText(r, std::u16string());
        return;
      }
      // Reached for patterns computed at run time; the compiler turns a literal pattern into a
      // FormatPrepared instruction. The pattern may be empty here, as Format is exempt from the
      // empty test above.
      const ValueFormat format = PrepareValueFormat(a1->kind == kKindText ? std::u16string_view(a1->text) : u"");
      SetText(r, FormatEvalValue(r, format));
      return;
    }
    case kFnPadLeft:
    case kFnPadRight: r.text = Pad(r.text, AsWhole(*a1), a2, id == kFnPadLeft); return;
    case kFnAbs:
      if (r.kind == kKindNumber) r.number = std::fabs(r.number);
      else if (r.whole < 0 && r.whole != kMinWhole) r.whole = -r.whole;
      return;
    case kFnInt:
      if (r.kind == kKindNumber) SetWhole(r, FloorToWhole(r.number));
      return;
    case kFnFix:
      if (r.kind == kKindNumber) SetWhole(r, TruncToWhole(r.number));
      return;
    case kFnRound: Round(r, r, a1); return;
    case kFnSgn: {
      // NaN answers false to both comparisons and would give 0, so it is singled out and gives -1.
      if (r.kind == kKindNumber) SetWhole(r, std::isnan(r.number) ? -1 : (r.number > 0) - (r.number < 0));
      else SetWhole(r, (r.whole > 0) - (r.whole < 0));
      return;
    }
    case kFnSqr: {
      const double x = AsNumber(r);
      // NaN is not below zero, so it goes on to sqrt and stays NaN.
      if (x < 0) r.kind = kKindEmpty;
      else SetNumber(r, std::sqrt(x));
      return;
    }
    case kFnMin:
      // Equal values keep the first argument.
      if (CompareValues(r, *a1) == 1) CopyEvalValue(r, *a1);
      return;
    case kFnMax:
      if (CompareValues(r, *a1) < 0) CopyEvalValue(r, *a1);
      return;
    case kFnYear: SetWhole(r, DateFromDays(r.whole).year); return;
    case kFnMonth: SetWhole(r, DateFromDays(r.whole).month); return;
    case kFnDay: SetWhole(r, DateFromDays(r.whole).day); return;
    case kFnWeekday: SetWhole(r, WeekdayOfDays(r.whole) + 1); return;
    // A time is the number of seconds since midnight: 3725 gives hour 1, minute 2 and second 5.
    case kFnHour: SetWhole(r, r.whole / 3600); return;
    case kFnMinute: SetWhole(r, r.whole / 60 - (r.whole / 3600) * 60); return;
    case kFnSecond: SetWhole(r, r.whole % 60); return;
    case kFnDateAdd: DateAdd(r, r, AsWhole(*a1), a2->whole); return;
    case kFnDateDiff: DateDiff(r, r, a1->whole, a2->whole); return;
    case kFnDateSerial: DateSerial(r, AsWhole(r), AsWhole(*a1), AsWhole(*a2)); return;
    case kFnTimeSerial: {
      // Parts outside their usual range carry over and the sum wraps within one day: (25, 0, 0)
      // gives 3600, or 01:00, and (0, 0, -1) gives 86399, or 23:59:59.
      const __int128 s = __int128(AsWhole(r)) * 3600 + __int128(AsWhole(*a1)) * 60 + AsWhole(*a2);
      r.kind = kKindTime;
      r.whole = int64_t(FloorMod(s, 86400));
      return;
    }
    case kFnMonthName: {
      const int64_t month = AsWhole(r);
      if (month < 1 || month > 12) {
        r.kind = kKindEmpty;
        return;
      }
      const bool shortName = a1 != nullptr && a1->kind == kKindBool && a1->whole != 0;
      SetText(r, (shortName ? kMonthShortNames : kMonthNames)[month - 1]);
      return;
    }
    case kFnCInt: CoerceToKind(r, kKindWhole); return;
    case kFnCFloat: CoerceToKind(r, kKindNumber); return;
    case kFnCBool: CoerceToKind(r, kKindBool); return;
    case kFnCDate: CoerceToKind(r, kKindDate); return;
    default: r.kind = kKindEmpty; return;
  }
}
