/*
 * Writes numbers, truth values, dates and times as UTF-8 text. vxFormat_ParseNumber splits a
 * number pattern into a record that can be reused; vxFormat_Number then sets its prefix and suffix
 * around the digits from vxFormat_Fixed. Truth values, dates and times read their pattern on each
 * call. vxFormat_RoundedDigits stands apart: it nudges half-way values before rounding, which
 * vxFormat_Fixed does not. No state is kept between calls.
 */
#include "vxControls/vxFormat/vxFormat.h"

#include <cmath>
#include <cstdio>

#include "base/text.h"

namespace {

bool IsRunByte(char c) { return c == '#' || c == '0' || c == ',' || c == '.'; }

std::string General(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.16g", value);
  return buf;
}

// Works from the right so that the positions still to come stay valid: "1234567" becomes
// "1234,567", then "1,234,567". Expects whole digits only; sign and decimals are added by the
// caller afterwards.
void Group(std::string& digits) {
  for (size_t i = digits.size(); i > 3; i -= 3) digits.insert(i - 3, 1, ',');
}

// The last two characters of the number with a "0" in front: 7 -> "07", 123 -> "23".
std::string TwoDigits(int64_t n) {
  std::string s = "0" + std::to_string(n);
  return s.substr(s.size() - 2);
}

void ReplaceFirst(std::string& text, std::string_view token, const std::string& with) {
  size_t at = text.find(token);
  if (at != std::string::npos) text.replace(at, token.size(), with);
}

}  // namespace

VXNUMBER_FORMAT vxFormat_ParseNumber(std::u16string_view pattern) {
  VXNUMBER_FORMAT f;
  f.Pattern = std::u16string(pattern);
  // The run characters are ASCII and never occur inside a multi-byte UTF-8 sequence, so cutting at
  // them cannot split a character.
  std::string p = vx::Utf8FromUtf16(pattern);
  size_t start = 0;
  while (start < p.size() && !IsRunByte(p[start])) ++start;
  if (start == p.size()) return f;
  size_t end = start;
  while (end < p.size() && IsRunByte(p[end])) ++end;
  std::string_view run = std::string_view(p).substr(start, end - start);
  f.HasDigits = true;
  f.Prefix = vx::Utf16FromUtf8(p.substr(0, start));
  f.Suffix = vx::Utf16FromUtf8(p.substr(end));
  size_t point = run.find('.');
  // "#,##0.00" is a run of 8 with its point at 5, which gives 8 - 5 - 1 = 2 decimals.
  f.Decimals = point == std::string_view::npos ? 0 : int32_t(run.size() - point - 1);
  f.Grouping = run.find(',') != std::string_view::npos;
  f.Percent = p.find('%') != std::string::npos;
  return f;
}

std::string vxFormat_Number(double value, const VXNUMBER_FORMAT& format) {
  if (format.Pattern.empty()) return General(value);
  if (!format.HasDigits) return vx::Utf8FromUtf16(format.Pattern) + General(value);
  // The "%" itself stays in the prefix or suffix, so 0.5 under "0%" gives "50%".
  double v = format.Percent ? value * 100 : value;
  return vx::Utf8FromUtf16(format.Prefix) + vxFormat_Fixed(v, format.Decimals, format.Grouping) +
         vx::Utf8FromUtf16(format.Suffix);
}

std::string vxFormat_Fixed(double value, int32_t decimals, bool grouping) {
  int32_t d = decimals < 0 ? 0 : decimals;
  double scale = std::pow(10.0, d);
  double scaled = std::floor(std::fabs(value) * scale + 0.5);
  std::string text;
  if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value < 0 ? "-Infinity" : "Infinity");
  // int64_t ends just below 2^63 and iscale can hold 10^18 but not 10^19, so larger input must
  // leave before the cast.
  if (d > 18 || !(scaled < 9223372036854775808.0)) {
    // Beyond 64-bit integers: the C library's rounding of the same magnitude.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", d > 300 ? 300 : d, std::fabs(value));
    text = buf;
    size_t point = text.find('.');
    std::string whole = text.substr(0, point);
    if (grouping) Group(whole);
    text = whole + (point == std::string::npos ? "" : text.substr(point));
    bool zero = text.find_first_not_of("0.,") == std::string::npos;
    return (value < 0 && !zero) ? "-" + text : text;
  }
  int64_t n = int64_t(scaled);
  int64_t iscale = 1;
  for (int32_t i = 0; i < d; ++i) iscale *= 10;
  std::string whole = std::to_string(n / iscale);
  if (grouping) Group(whole);
  text = whole;
  if (d > 0) {
    // The remainder loses its leading zeros: 1.05 at two decimals has n = 105 and remainder 5,
    // padded back to "05".
    std::string frac = std::to_string(n % iscale);
    text += "." + std::string(size_t(d) - frac.size(), '0') + frac;
  }
  // Testing n as well keeps -0.004 at two decimals from becoming "-0.00".
  return (value < 0 && n != 0) ? "-" + text : text;
}

std::string vxFormat_RoundedDigits(double magnitude, int32_t places) {
  const int32_t d = places < 0 ? 0 : places;
  const double m = magnitude * std::pow(10.0, d);
  // The nudge lifts a half-way value that binary stored a hair below its
  // half (1.005, 2.675) over it. Grown with the value it would reach half a
  // unit from about 5e11 on and move whole numbers (1234567890123 became
  // ...124), so it stays at a millionth of a unit there.
  const double rounded = m + std::fmin(m * 1e-12, 1e-6) + 0.5;
  // The negated test also catches NaN; casting that, or 2^64 and above, to uint64_t would be
  // undefined.
  if (!(rounded < 18446744073709551616.0)) return {};
  std::string digits = std::to_string(static_cast<uint64_t>(rounded));
  if (d > 0) {
    // At least one digit must stand before the point: 0.05 at two places gives "5", padded to
    // "005", then "0.05".
    if (digits.size() <= static_cast<size_t>(d)) digits.insert(0, static_cast<size_t>(d) + 1 - digits.size(), '0');
    digits.insert(digits.end() - d, '.');
  }
  return digits;
}

std::string vxFormat_Bool(bool value, std::u16string_view pattern, std::u16string_view defaultPattern) {
  std::string p = vx::Utf8FromUtf16(pattern.empty() ? defaultPattern : pattern);
  size_t bar = p.find('|');
  // Without a bar the whole pattern stands for true and false gives empty text.
  if (bar == std::string::npos) return value ? p : std::string();
  return value ? p.substr(0, bar) : p.substr(bar + 1);
}

std::string vxFormat_Date(int64_t year, int64_t month, int64_t day, std::u16string_view pattern) {
  std::string text = pattern.empty() ? std::string("yyyy-mm-dd") : vx::Utf8FromUtf16(pattern);
  // The inserted text is numeric and so cannot form a later token. The year is not padded.
  ReplaceFirst(text, "yyyy", std::to_string(year));
  ReplaceFirst(text, "mm", TwoDigits(month));
  ReplaceFirst(text, "dd", TwoDigits(day));
  return text;
}

std::string vxFormat_Time(int64_t seconds, std::u16string_view pattern) {
  std::string text = pattern.empty() ? std::string("hh:nn") : vx::Utf8FromUtf16(pattern);
  // 3725 seconds under "hh:nn:ss" gives "01:02:05"; hours do not wrap at 24.
  ReplaceFirst(text, "hh", TwoDigits(seconds / 3600));
  ReplaceFirst(text, "nn", TwoDigits((seconds / 60) % 60));
  ReplaceFirst(text, "ss", TwoDigits(seconds % 60));
  return text;
}
