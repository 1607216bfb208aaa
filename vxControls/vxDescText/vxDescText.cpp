/*
 * Splits description texts into items, reads numbers out of them and writes numbers back as text.
 * vxDesc_Items cuts the raw text first and leaves trimming, lower-casing and decoding to the
 * helpers, so an escaped separator stays inside its value. vxDesc_Val accepts any text and falls
 * back to 0, and vxDesc_Flag builds on it. The number writers check range before converting to an
 * integer type, because an out-of-range conversion is undefined in C++.
 */
#include "vxControls/vxDescText/vxDescText.h"

#include "base/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The largest magnitude whose whole part an int64 holds exactly enough for
// our digit writer; beyond it the value is written by the C library.
constexpr double kInt64Limit = 9.2e18;

}  // namespace

std::u16string_view vxDesc_TrimSpaces(std::u16string_view t) {
  while (!t.empty() && t.front() == u' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == u' ') t.remove_suffix(1);
  return t;
}

std::u16string vxDesc_Lower(std::u16string_view t) {
  std::u16string out(t);
  for (char16_t& c : out)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  return out;
}

std::u16string vxDesc_DecodePercent(std::u16string_view t) {
  std::u16string out;
  out.reserve(t.size());
  for (size_t i = 0; i < t.size(); ++i) {
    // A "%" without two hexadecimal digits after it is kept as it stands. "%3B" gives 3 * 16 + 11
    // = 59, a semicolon.
    if (t[i] == u'%' && i + 2 < t.size()) {
      const int hi = HexDigit(t[i + 1]), lo = HexDigit(t[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out.push_back(static_cast<char16_t>(hi * 16 + lo));
        i += 2;
        continue;
      }
    }
    out.push_back(t[i]);
  }
  return out;
}

std::vector<VXDESC_ITEM> vxDesc_Items(std::u16string_view text) {
  std::vector<VXDESC_ITEM> items;
  size_t start = 0;
  // The "<=" allows one last empty item at the end of the text; start then passes size() and the
  // loop ends. Splitting is at the first "=", so "a=b=c" has the value "b=c". Repeated keys are
  // all kept.
  while (start <= text.size()) {
    size_t end = text.find(u';', start);
    if (end == std::u16string_view::npos) end = text.size();
    const std::u16string_view item = text.substr(start, end - start);
    const size_t eq = item.find(u'=');
    if (eq != std::u16string_view::npos) {
      VXDESC_ITEM it;
      it.Key = vxDesc_Lower(vxDesc_TrimSpaces(item.substr(0, eq)));
      // Trimmed before decoding, so a space written as "%20" at either end survives.
      it.Value = vxDesc_DecodePercent(vxDesc_TrimSpaces(item.substr(eq + 1)));
      items.push_back(std::move(it));
    }
    start = end + 1;
  }
  return items;
}

double vxDesc_Val(std::u16string_view t) {
  size_t i = 0;
  while (i < t.size() && t[i] == u' ') ++i;
  if (i + 1 < t.size() && t[i] == u'&' && (t[i + 1] == u'h' || t[i + 1] == u'H')) {
    double v = 0;
    bool any = false;
    // Summed in a double, so long digit runs lose precision instead of wrapping. "&H1F" gives 1 *
    // 16 + 15 = 31.
    for (size_t k = i + 2; k < t.size() && HexDigit(t[k]) >= 0; ++k) {
      v = v * 16 + HexDigit(t[k]);
      any = true;
    }
    return any ? v : 0;
  }
  std::string num;
  size_t k = i;
  if (k < t.size() && (t[k] == u'+' || t[k] == u'-')) num.push_back(static_cast<char>(t[k++]));
  bool digits = false;
  while (k < t.size() && IsDigit(t[k])) num.push_back(static_cast<char>(t[k++])), digits = true;
  if (k < t.size() && t[k] == u'.') {
    num.push_back('.');
    ++k;
    while (k < t.size() && IsDigit(t[k])) num.push_back(static_cast<char>(t[k++])), digits = true;
  }
  if (!digits) return 0;
  // The exponent is gathered apart and added only if it has digits, so "2e" and "2e+" both read as
  // 2.
  if (k < t.size() && (t[k] == u'e' || t[k] == u'E')) {
    size_t e = k + 1;
    std::string exp = "e";
    if (e < t.size() && (t[e] == u'+' || t[e] == u'-')) exp.push_back(static_cast<char>(t[e++]));
    bool expDigits = false;
    while (e < t.size() && IsDigit(t[e])) exp.push_back(static_cast<char>(t[e++])), expDigits = true;
    if (expDigits) num += exp;
  }
  return std::strtod(num.c_str(), nullptr);
}

bool vxDesc_Flag(std::u16string_view value) {
  return vxDesc_Val(value) != 0 || vxDesc_Lower(vxDesc_TrimSpaces(value)) == u"true";
}

int32_t vxDesc_RoundInt(double x) {
  if (std::isnan(x)) return 0;
  // Both ends are tested before the cast; in between, 2.5 gives 2 and 3.5 gives 4.
  if (x >= 2147483647.0) return 2147483647;
  if (x <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int32_t>(std::nearbyint(x));
}

std::u16string vxDesc_ShortestNumber(double x) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, x);
  std::string s(buf, r.ptr);
  return vx::U16(s);
}

// Scales to a whole number and splits it again. For 2.05 with decimals -1, d is 2, n is 205, p is
// 100: "2", then "05", giving "2.05".
std::u16string vxDesc_FormatNumber(double x, int32_t decimals) {
  const int32_t d = decimals < 0 ? 2 : std::min<int32_t>(decimals, 9);
  const double scaled = x * std::pow(10.0, d);
  std::string s;
  if (!std::isfinite(scaled) || std::fabs(scaled) >= kInt64Limit) {
    // Too large for whole-number arithmetic: the C library writes the value
    // itself, so 1e30 prints as a large number and never as a wrapped one.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", d, x);
    s = buf;
    // The point must be present before zeros are dropped, or a whole number would lose its own.
    if (decimals < 0 && s.find('.') != std::string::npos) {
      while (!s.empty() && s.back() == '0') s.pop_back();
      if (!s.empty() && s.back() == '.') s.pop_back();
    }
    return vx::U16(s);
  }
  const int64_t n = static_cast<int64_t>(std::nearbyint(scaled));
  // Negating n + 1 and adding 1 afterwards avoids signed overflow even at the lowest int64.
  const uint64_t m = n < 0 ? static_cast<uint64_t>(-(n + 1)) + 1 : static_cast<uint64_t>(n);
  uint64_t p = 1;
  for (int32_t i = 0; i < d; ++i) p *= 10;
  if (n < 0) s.push_back('-');
  s += std::to_string(m / p);
  if (d > 0) {
    std::string frac = std::to_string(m % p);
    // Restores the zeros that to_string leaves out: a remainder of 5 with d = 2 becomes "05".
    frac.insert(0, static_cast<size_t>(d) - frac.size(), '0');
    if (decimals < 0)
      while (!frac.empty() && frac.back() == '0') frac.pop_back();
    if (!frac.empty()) s += "." + frac;
  }
  return vx::U16(s);
}
