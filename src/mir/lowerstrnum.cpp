// The decimal text of a floating-point constant, formed from its bit
// pattern with exact integer arithmetic, so that folded text is the same
// on every host: 16 significant digits rounded half to even, trailing
// zeros dropped, laid out as C's "%.16g" would.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "src/mir/lowerer.h"

namespace vexa {

namespace {

// Nine decimal digits per limb, so a limb times a multiplier below 2^30, plus carry, stays well
// inside 64 bits.
constexpr uint32_t kLimbBase = 1000000000u;
constexpr int kMaxLimbs = 96;

// An unsigned integer with its least significant limb first; limbs at or past count carry no
// value.
struct BigDecimal {
  uint32_t limb[kMaxLimbs] = {};
  int count = 1;
};

// A 64-bit float needs at most 86 limbs; running out is a compiler fault.
[[noreturn]] void DecimalOverflow() {
  std::fputs("vexa-lang: internal error: decimal buffer overflow in StrOf*\n", stdout);
  std::fflush(stdout);
  std::exit(4);
}

// Multiplies in place, growing the number by a limb when a carry is left over. A limb array of
// {999999999} times 2 becomes {999999998, 1}.
void DecimalLimbsMultiply(BigDecimal& big, uint64_t m) {
  uint64_t carry = 0;
  for (int i = 0; i < big.count; ++i) {
    const uint64_t product = static_cast<uint64_t>(big.limb[i]) * m + carry;
    big.limb[i] = static_cast<uint32_t>(product % kLimbBase);
    carry = product / kLimbBase;
  }
  while (carry != 0) {
    if (big.count >= kMaxLimbs) DecimalOverflow();
    big.limb[big.count++] = static_cast<uint32_t>(carry % kLimbBase);
    carry /= kLimbBase;
  }
}

}  // namespace

std::string FloatBitsToDecimal(uint64_t bits, int fractionBits, int exponentBits, int digits) {
  const uint64_t exponentMask = (uint64_t{1} << exponentBits) - 1;
  int64_t x = static_cast<int64_t>((bits >> fractionBits) & exponentMask);
  uint64_t f = bits & ((uint64_t{1} << fractionBits) - 1);
  const bool negative = ((bits >> (fractionBits + exponentBits)) & 1) != 0;
  // An all-ones exponent marks the non-finite values; a nan loses its sign here, while zero
  // further down keeps it as "-0".
  if (static_cast<uint64_t>(x) == exponentMask) return f != 0 ? "nan" : negative ? "-inf" : "inf";
  const std::string sign = negative ? "-" : "";
  int64_t g = -(int64_t{1} << (exponentBits - 1));
  if (x != 0) {
    f |= uint64_t{1} << fractionBits;
    g += 1;
  } else if (f != 0) {
    // Subnormals have no implicit leading bit but share the exponent of the smallest normals: for
    // a double 2 - 1024 equals 1 - 1023.
    x = 2;
  } else {
    return sign + "0";
  }
  BigDecimal big;
  big.count = 0;
  for (uint64_t v = f; v != 0; v /= kLimbBase) big.limb[big.count++] = static_cast<uint32_t>(v % kLimbBase);
  if (big.count == 0) big.count = 1;
  // The value is now exactly f * 2^e2, with f an integer.
  const int64_t e2 = x + g - fractionBits;
  int64_t exponent10 = 0;
  // Since 2^-r equals 5^r / 10^r, multiplying by 5^r keeps the digits exact and leaves only a
  // decimal shift. For 0.5, f is 2^52 and e2 is -53, giving the digits of 5 * 10^52.
  if (e2 < 0) {
    int64_t r = -e2;
    for (; r >= 12; r -= 12) DecimalLimbsMultiply(big, 244140625u);  // 5^12
    if (r > 0) {
      uint64_t m = 1;
      for (int64_t i = 0; i < r / 8; ++i) m *= 390625u;  // 5^8
      for (int64_t i = 0; i < r % 8; ++i) m *= 5u;
      DecimalLimbsMultiply(big, m);
    }
    exponent10 = e2;
  } else {
    int64_t r = e2;
    for (; r >= 29; r -= 29) DecimalLimbsMultiply(big, uint64_t{1} << 29);
    if (r > 0) DecimalLimbsMultiply(big, uint64_t{1} << r);
  }
  std::string t = std::to_string(big.limb[big.count - 1]);
  for (int i = big.count - 2; i >= 0; --i) {
    char part[16];
    // Lower limbs keep their leading zeros: limbs {5, 1} read "1000000005".
    std::snprintf(part, sizeof part, "%09u", static_cast<unsigned>(big.limb[i]));
    t += part;
  }
  // The power of ten of the first digit; 0.5 has 53 digits and a shift of -53, so d is -1.
  int64_t d = static_cast<int64_t>(t.size()) + exponent10 - 1;
  const size_t n = static_cast<size_t>(digits);
  if (t.size() > n) {
    const char next = t[n];
    bool up = next > '5';
    if (next == '5') {
      // A 5 is a tie only if zeros alone follow; a tie rounds up only when the last kept digit is
      // odd.
      const bool exactHalf = t.find_first_not_of('0', n + 1) == std::string::npos;
      up = !exactHalf || ((t[n - 1] - '0') & 1) != 0;
    }
    t.resize(n);
    if (up) {
      size_t i = n;
      while (i > 0 && t[i - 1] == '9') t[--i] = '0';
      // All kept digits were nines, so 99.. becomes 10.. and the exponent rises by one.
      if (i == 0) {
        t = "1" + std::string(n - 1, '0');
        d += 1;
      } else {
        t[i - 1] = static_cast<char>(t[i - 1] + 1);
      }
    }
  }
  const size_t last = t.find_last_not_of('0');
  t.resize(last == std::string::npos ? 1 : last + 1);
  std::string out = sign;
  // Tested after rounding, because a carry can move d across either limit.
  if (d < -4 || d >= digits) {
    out += t[0];
    if (t.size() > 1) out += "." + t.substr(1);
    const int64_t magnitude = d < 0 ? -d : d;
    out += d < 0 ? "e-" : "e+";
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
  } else if (d >= 0) {
    const size_t whole = static_cast<size_t>(d) + 1;
    // Restores integer zeros dropped above: 100 has t "1" and whole 3, giving "100".
    if (t.size() <= whole) {
      out += t + std::string(whole - t.size(), '0');
    } else {
      out += t.substr(0, whole) + "." + t.substr(whole);
    }
  } else {
    out += "0." + std::string(static_cast<size_t>(-d - 1), '0') + t;
  }
  return out;
}

std::string DoubleToDecimalText(double v) {
  uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  return FloatBitsToDecimal(bits, 52, 11, 16);
}

}  // namespace vexa
