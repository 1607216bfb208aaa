// Cell values: their text, conversion between kinds, the text checks behind
// the conversions, and their order.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/text.h"
#include "vxControls/vxDataGrid/vxDataGridInternal.h"
#include "vxControls/vxFilter/vxFilter.h"

namespace vxdg {

namespace {

bool Digit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Callers run IsIntegerText or IsRealText first, so the '?' substitute does not reach the number
// parsers.
std::string Ascii(std::u16string_view t) {
  std::string out;
  out.reserve(t.size());
  for (char16_t c : t) out.push_back(c < 128 ? char(c) : '?');
  return out;
}

// Doubles past the whole numbers' range have no whole value; the range check
// keeps the cast defined.
bool DoubleToWhole(double x, int64_t* out) {
  if (!std::isfinite(x)) return false;
  // In the default rounding mode halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
  const double r = std::nearbyint(x);
  // The upper bound is exclusive because 2 to the power 63 is exact as a double but one more than
  // the largest int64_t.
  if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) return false;
  *out = int64_t(r);
  return true;
}

}  // namespace

std::u16string LowerText(std::u16string_view t) { return vxFilter_Fold(t); }

// The fewest significant digits that read back as the same double, written
// in fixed form unless the decimal exponent is below -4 or at least 16, so
// that showing a number and reading the text back never changes it.
std::u16string NumberText(double x) {
  if (std::isnan(x)) return u"nan";
  if (std::isinf(x)) return x < 0 ? u"-inf" : u"inf";
  // Negative zero compares equal to 0, so the sign bit is needed to keep its sign in the text.
  if (x == 0) return std::signbit(x) ? u"-0" : u"0";
  char buf[64];
  int p = 1;
  // Tries 1 to 16 digits and stops at the first that reads back equal. Otherwise p ends at 17,
  // which is enough for any double.
  for (; p < 17; ++p) {
    std::snprintf(buf, sizeof buf, "%.*e", p - 1, x);
    if (std::strtod(buf, nullptr) == x) break;
  }
  std::snprintf(buf, sizeof buf, "%.*e", p - 1, x);
  const char* e = std::strchr(buf, 'e');
  // The exponent is read from the rounded text, so it agrees with the digits printed there.
  const int exp = std::atoi(e + 1);
  std::string out;
  if (exp < -4 || exp >= 16) {
    std::string mant(static_cast<const char*>(buf), e);
    if (mant.find('.') != std::string::npos) {
      while (!mant.empty() && mant.back() == '0') mant.pop_back();
      if (!mant.empty() && mant.back() == '.') mant.pop_back();
    }
    char ex[16];
    std::snprintf(ex, sizeof ex, "e%c%02d", exp < 0 ? '-' : '+', std::abs(exp));
    out = mant + ex;
  } else {
    // p significant digits need p - 1 - exp decimals. For 0.1, p is 1 and exp is -1, giving 1
    // decimal; for 1500, p is 2 and exp is 3, giving 0.
    const int decimals = std::max(0, p - 1 - exp);
    std::snprintf(buf, sizeof buf, "%.*f", decimals, x);
    out = buf;
    // Without a decimal point the trailing zeros are part of the number: 1500 must not be cut to
    // 15.
    if (out.find('.') != std::string::npos) {
      while (!out.empty() && out.back() == '0') out.pop_back();
      if (!out.empty() && out.back() == '.') out.pop_back();
    }
  }
  return vx::U16(out);
}

std::u16string ValueText(const VXDG_VALUE& v) {
  char buf[40];
  switch (v.kind) {
    case kKindText:
      return v.s;
    case kKindWhole:
      std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(v.i));
      return vx::U16(buf);
    case kKindNumber:
      return NumberText(v.f);
    case kKindBool:
      return v.b ? u"true" : u"false";
    case kKindDate:
      // Year 0 marks a missing date and shows as nothing.
      if (v.d.Year == 0) return {};
      std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", v.d.Year, v.d.Month, v.d.Day);
      return vx::U16(buf);
    default:
      return {};
  }
}

// Checks the form only; a number too large for 64 bits passes here and is caught in ConvertValue.
bool IsIntegerText(std::u16string_view t) {
  size_t p = 0;
  if (p < t.size() && (t[p] == u'+' || t[p] == u'-')) ++p;
  if (p >= t.size()) return false;
  for (; p < t.size(); ++p)
    if (!Digit(t[p])) return false;
  return true;
}

// Stricter than strtod, which would also take hex, "inf" and "nan". It accepts "5.", ".5" and
// "-1e+5", and rejects ".", "1e" and a second point.
bool IsRealText(std::u16string_view t) {
  size_t p = 0;
  if (p < t.size() && (t[p] == u'+' || t[p] == u'-')) ++p;
  int digits = 0, points = 0;
  for (; p < t.size() && (Digit(t[p]) || t[p] == u'.'); ++p) {
    if (t[p] == u'.') {
      if (++points > 1) return false;
    } else {
      ++digits;
    }
  }
  if (digits == 0) return false;
  if (p == t.size()) return true;
  if (t[p] != u'e' && t[p] != u'E') return false;
  ++p;
  if (p < t.size() && (t[p] == u'+' || t[p] == u'-')) ++p;
  if (p >= t.size()) return false;
  for (; p < t.size(); ++p)
    if (!Digit(t[p])) return false;
  return true;
}

bool ParseDateCell(std::u16string_view t, VXDATE* out) {
  // The length is tested first, which makes the fixed positions used below valid.
  if (t.size() != 10 || t[4] != u'-' || t[7] != u'-') return false;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (!Digit(t[i])) return false;
  auto num = [&](size_t a, size_t n) {
    int v = 0;
    for (size_t i = a; i < a + n; ++i) v = v * 10 + (t[i] - u'0');
    return v;
  };
  const int y = num(0, 4), m = num(5, 2), d = num(8, 2);
  // The month is checked before vxDate_DaysInMonth is asked about it. 2023-02-29 fails here, and
  // so does year 0, which means no date elsewhere.
  if (y <= 0 || m < 1 || m > 12 || d < 1 || d > vxDate_DaysInMonth(y, m)) return false;
  *out = vxDate_Make(y, m, d);
  return true;
}

// Converts in place and leaves v unchanged on failure. An empty value succeeds and stays empty
// whatever the target, so callers must look at v.kind before relying on the requested kind.
bool ConvertValue(VXDG_VALUE& v, int32_t kind) {
  if (v.kind == kind || v.kind == kKindEmpty) return true;
  if (kind == kKindText) {
    // The text is built before Clear, which would wipe the value it is made from.
    const std::u16string text = ValueText(v);
    v.Clear();
    v.SetText(text);
    return true;
  }
  // Dates and times convert to text only, handled above, and a date can be made from text only.
  if (v.kind == kKindDate || v.kind == kKindTime) return false;
  if (kind == kKindDate && v.kind != kKindText) return false;
  if (v.kind == kKindText) {
    // t looks into v.s, so each case below finishes parsing before it clears v.
    const std::u16string_view t = TrimSpaces(v.s);
    if (t.empty()) {
      v.Clear();
      return true;
    }
    switch (kind) {
      case kKindWhole: {
        if (!IsIntegerText(t)) return false;
        // strtoll sets errno on overflow but does not reset it on success, so an old ERANGE would
        // otherwise reject a good number.
        errno = 0;
        const long long n = std::strtoll(Ascii(t).c_str(), nullptr, 10);
        if (errno == ERANGE) return false;
        v.Clear();
        v.SetInt(n);
        return true;
      }
      case kKindNumber: {
        if (!IsRealText(t)) return false;
        const double x = std::strtod(Ascii(t).c_str(), nullptr);
        // Text such as 1e999 is well formed but overflows to infinity, and is refused.
        if (!std::isfinite(x)) return false;
        v.Clear();
        v.SetFloat(x);
        return true;
      }
      case kKindBool: {
        const std::u16string l = LowerText(t);
        bool b;
        if (l == u"true" || l == u"1" || l == u"-1" || l == u"yes" || l == u"on") b = true;
        else if (l == u"false" || l == u"0" || l == u"no" || l == u"off") b = false;
        else return false;
        v.Clear();
        v.SetBool(b);
        return true;
      }
      case kKindDate: {
        VXDATE d;
        if (!ParseDateCell(t, &d)) return false;
        v.Clear();
        v.SetDate(d);
        return true;
      }
      default:
        return false;
    }
  }
  const double x = v.kind == kKindWhole ? double(v.i) : v.kind == kKindNumber ? v.f : (v.b ? 1.0 : 0.0);
  switch (kind) {
    case kKindWhole: {
      int64_t n;
      if (v.kind == kKindBool) n = v.b ? 1 : 0;
      else if (!DoubleToWhole(x, &n)) return false;
      v.Clear();
      v.SetInt(n);
      return true;
    }
    case kKindNumber:
      v.Clear();
      v.SetFloat(x);
      return true;
    case kKindBool: {
      if (std::isnan(x)) return false;
      // Whole numbers are tested as integers and not through x; any non-zero value, negative ones
      // included, is true.
      const bool b = v.kind == kKindWhole ? v.i != 0 : x != 0;
      v.Clear();
      v.SetBool(b);
      return true;
    }
    default:
      return false;
  }
}

// The kind of a decides how both are read, so both must have the same kind. Text is folded first,
// so case differences that folding removes compare as 0.
int32_t CompareValue(const VXDG_VALUE& a, const VXDG_VALUE& b) {
  auto sign = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
  switch (a.kind) {
    case kKindText: {
      const std::u16string x = LowerText(a.s), y = LowerText(b.s);
      return x < y ? -1 : (y < x ? 1 : 0);
    }
    case kKindWhole:
      return sign(a.i, b.i);
    case kKindNumber:
      return sign(a.f, b.f);
    case kKindBool:
      return sign(int(a.b), int(b.b));
    case kKindDate:
      // Year, month and day are packed into one sortable number: 2024-03-05 becomes 20240305.
      return sign(int64_t(a.d.Year) * 10000 + a.d.Month * 100 + a.d.Day,
                  int64_t(b.d.Year) * 10000 + b.d.Month * 100 + b.d.Day);
    default:
      return 0;
  }
}

// Exact where CompareValue is lenient: text differing only in case is unequal here. Values of
// different kinds are never equal, even whole 1 and number 1.0, while two empty values are.
bool ValuesEqual(const VXDG_VALUE& a, const VXDG_VALUE& b) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case kKindText:
      return a.s == b.s;
    case kKindWhole:
      return a.i == b.i;
    case kKindNumber:
      return a.f == b.f;
    case kKindBool:
      return bool(a.b) == bool(b.b);
    case kKindDate:
      return a.d.Year == b.d.Year && a.d.Month == b.d.Month && a.d.Day == b.d.Day;
    default:
      return true;
  }
}

}  // namespace vxdg
