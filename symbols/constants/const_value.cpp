/*
 * Folded integers up to 64 bits wide are computed here in plain 64-bit words, and an operation
 * with a 128-bit operand is handed to a second set of rules built on the compiler's 128-bit type.
 * In the 64-bit path an operand is read by its width and flag, computed with wraparound, then cut
 * back to the width of the operation. A failed operand or an operator without a rule gives a
 * failed value, so callers can chain operations and test the flag once at the end. The two
 * conversion functions at the end work on the low word, except where a named type widens to 128
 * bits.
 */
#include "symbols/constants/const_value.h"

#include "src/base/types.h"
#include "src/lexer/tokens.h"

namespace vexa {

namespace {

using U128 = unsigned __int128;

U128 ToU(Int128 v) { return (static_cast<U128>(v.hi) << 64) | v.lo; }
Int128 FromU(U128 v) { return Int128{static_cast<uint64_t>(v), static_cast<uint64_t>(v >> 64)}; }
bool Negative(Int128 v) { return (v.hi >> 63) != 0; }

// Takes bit 31 as the sign: 0xFFFFFFFF gives -1, 0x7FFFFFFF stays 2147483647.
int64_t Sext32(uint64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }

// The value as a 64-bit number by the reading rule.
uint64_t Read64(const ConstValue& v) {
  // MakeConst32 stores even an unsigned value sign-extended, so the upper half has to be dropped
  // here: a stored unsigned 0xFFFFFFFF reads as 4294967295, not as 2^64 - 1.
  if (v.width == 32) return v.isUnsigned ? static_cast<uint32_t>(v.lo) : static_cast<uint64_t>(Sext32(v.lo));
  return v.lo;
}

ConstValue Cut(uint64_t v, int32_t width, bool isUnsigned) {
  return width == 32 ? MakeConst32(Sext32(v), isUnsigned) : MakeConst64(v, isUnsigned);
}

// Squares the base once per exponent bit and multiplies it in where the bit is set, wrapping
// modulo 2^64. For 3 to the 5th (binary 101) the result goes 3, then 3 * 81 = 243. Exponent 0
// gives 1 for every base, 0 included.
uint64_t Power(uint64_t base, uint64_t exponent) {
  uint64_t result = 1;
  while (exponent != 0) {
    if (exponent & 1) result *= base;
    base *= base;
    exponent >>= 1;
  }
  return result;
}

}  // namespace

Int128 MakeInt128(uint64_t lo, uint64_t hi) { return Int128{lo, hi}; }

Int128 NegateInt128(Int128 v) {
  Int128 r;
  r.lo = ~v.lo + 1;
  // The +1 carries into the high word only when the low word is 0, because only then does ~lo + 1
  // wrap. Negating 1 gives two words of all ones; negating 2^64 (low 0, high 1) gives low 0 and
  // high all ones.
  r.hi = v.lo != 0 ? ~v.hi : ~v.hi + 1;
  return r;
}

ConstValue ConstFailed() { return ConstValue{}; }

ConstValue MakeConst32(int64_t v, bool isUnsigned) {
  ConstValue c;
  c.ok = 1;
  c.isUnsigned = isUnsigned;
  c.width = 32;
  c.lo = static_cast<uint64_t>(Sext32(static_cast<uint64_t>(v)));
  return c;
}

ConstValue MakeConst64(uint64_t v, bool isUnsigned) {
  ConstValue c;
  c.ok = 1;
  c.isUnsigned = isUnsigned;
  c.width = 64;
  c.lo = v;
  return c;
}

ConstValue MakeConst128(Int128 v, bool isUnsigned) {
  ConstValue c;
  c.ok = 1;
  c.isUnsigned = isUnsigned;
  c.width = 128;
  c.lo = v.lo;
  c.hi = v.hi;
  return c;
}

// True has all bits set (-1), so the bitwise KW_NOT turns it into 0. The width is 64 whatever the
// operands of the comparison were.
ConstValue MakeTruth(bool v) { return MakeConst64(v ? ~uint64_t{0} : 0, false); }

Int128 ConstToInt128(const ConstValue& v) {
  if (v.width == 128) return Int128{v.lo, v.hi};
  uint64_t lo = Read64(v);
  // An unsigned 32-bit value comes out of Read64 with bit 63 clear, but an unsigned 64-bit one may
  // have it set, so the flag must be tested too.
  bool extend = !v.isUnsigned && (lo >> 63) != 0;
  return Int128{lo, extend ? ~uint64_t{0} : 0};
}

// The source's own flag decides how it is extended; the parameter only labels the result. A signed
// -1 widened as unsigned therefore has all 128 bits set.
ConstValue WidenConstTo128(const ConstValue& v, bool isUnsigned) {
  if (!v.ok) return v;
  return MakeConst128(ConstToInt128(v), isUnsigned);
}

ConstValue RefuseWide128(const ConstValue& v) {
  if (!v.ok || v.width != 128) return v;
  // The value fits when its high word merely repeats bit 63 of the low word. 2^63 has high word 0
  // but bit 63 set, so it fails. A value that passes keeps width 128.
  uint64_t sign = (v.lo >> 63) != 0 ? ~uint64_t{0} : 0;
  if (v.hi != sign) return ConstFailed();
  // An unsigned value with a high word of all ones passes the test above although it is close to
  // 2^128, so it is refused here.
  if (v.isUnsigned && (v.lo >> 63) != 0) return ConstFailed();
  return v;
}

ConstValue ConstUnaryOp(int32_t op, const ConstValue& v, int32_t intWidth) {
  if (!v.ok) return ConstFailed();
  if (v.width == 128) return ConstUnary128(op, v);
  int32_t w = v.width == 0 ? 64 : v.width;
  int32_t width = (intWidth > w ? intWidth : w) <= 32 ? 32 : 64;
  uint64_t x = Read64(v);
  switch (op) {
    case TK_PLUS: break;
    case TK_MINUS: x = ~x + 1; break;
    case KW_NOT: x = ~x; break;
    default: return ConstFailed();
  }
  // An operand narrower than `integer` is promoted to signed. With a 64-bit `integer`, negating an
  // unsigned 32-bit 1 gives a signed -1; an unsigned 64-bit 1 stays unsigned and gives 2^64 - 1.
  return Cut(x, width, v.isUnsigned && w >= intWidth);
}

ConstValue ConstBinaryOp(int32_t op, const ConstValue& l, const ConstValue& r, int32_t intWidth) {
  if (!l.ok || !r.ok) return ConstFailed();
  if (l.width == 128 || r.width == 128) return ConstBinary128(op, l, r);
  int32_t lw = l.width == 0 ? 64 : l.width, rw = r.width == 0 ? 64 : r.width;
  // W is the widest of both operands and `integer`, so nothing is computed narrower than
  // `integer`.
  int32_t W = intWidth;
  if (lw > W) W = lw;
  if (rw > W) W = rw;
  const int32_t width = W <= 32 ? 32 : 64;
  // An unsigned operand makes the operation unsigned only if it already has the common width. A
  // narrower one was zero-extended and fits the signed range: unsigned 32-bit 1 minus signed
  // 64-bit 2 is -1.
  const bool isUnsigned = (r.isUnsigned && rw == W) || (l.isUnsigned && lw == W);
  uint64_t a = Read64(l), b = Read64(r);
  if (width == 32) {
    // A 32-bit operation sees only the low 32 bits of each operand.
    a = isUnsigned ? static_cast<uint32_t>(a) : static_cast<uint64_t>(Sext32(a));
    b = isUnsigned ? static_cast<uint32_t>(b) : static_cast<uint64_t>(Sext32(b));
  }
  const int64_t sa = static_cast<int64_t>(a), sb = static_cast<int64_t>(b);
  uint64_t x = 0;
  switch (op) {
    case TK_EQ: return MakeTruth(a == b);
    case TK_NE: return MakeTruth(a != b);
    case TK_LT: return MakeTruth(isUnsigned ? a < b : sa < sb);
    case TK_LE: return MakeTruth(isUnsigned ? a <= b : sa <= sb);
    case TK_GT: return MakeTruth(isUnsigned ? a > b : sa > sb);
    case TK_GE: return MakeTruth(isUnsigned ? a >= b : sa >= sb);
    // Both sides are already folded here, so there is no short circuit, and an operand that failed
    // to fold has failed the whole operation above.
    case KW_ANDALSO: return MakeTruth(a != 0 && b != 0);
    case KW_ORELSE: return MakeTruth(a != 0 || b != 0);
    case TK_PLUS: x = a + b; break;
    case TK_MINUS: x = a - b; break;
    case TK_STAR: x = a * b; break;
    case TK_BACKSLASH:
      if (b == 0) return ConstFailed();
      if (isUnsigned) x = a / b;
      else if (sa == INT64_MIN && sb == -1) x = 0;
      else x = static_cast<uint64_t>(sa / sb);
      break;
    case KW_MOD:
      if (b == 0) return ConstFailed();
      // Any remainder by -1 is 0, and it is answered without dividing because INT64_MIN % -1
      // overflows in C++.
      if (isUnsigned) x = a % b;
      else if (sb == -1) x = 0;
      else x = static_cast<uint64_t>(sa % sb);
      break;
    case TK_CARET:
      if (!isUnsigned && sb < 0) x = 0;
      else x = Power(a, b);
      break;
    case KW_AND: x = a & b; break;
    case KW_OR: x = a | b; break;
    case KW_XOR: x = a ^ b; break;
    case KW_EQV: x = ~(a ^ b); break;
    case KW_IMP: x = b | ~a; break;
    case KW_SHL:
    case KW_SHR: {
      unsigned count = static_cast<unsigned>(b & (W == 32 && sb >= 0 ? 31u : 63u));
      if (op == KW_SHL) x = a << count;
      else if (isUnsigned) x = a >> count;
      else if (W == 32) x = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(a) >> (count & 31u)));
      else x = static_cast<uint64_t>(sa >> count);
      break;
    }
    default: return ConstFailed();
  }
  return Cut(x, width, isUnsigned);
}

ConstValue ConstUnary128(int32_t op, const ConstValue& v) {
  if (!v.ok) return ConstFailed();
  Int128 x = ConstToInt128(v);
  switch (op) {
    case TK_PLUS: return v;
    case TK_MINUS: return MakeConst128(NegateInt128(x), false);
    case KW_NOT: return MakeConst128(Int128{~x.lo, ~x.hi}, v.isUnsigned);
    default: return ConstFailed();
  }
}

// The quotient truncates toward zero and the remainder takes the dividend's sign: -7 by 2 gives -3
// and -1. A zero divisor returns false and leaves both outputs untouched. The most negative value
// divided by -1 wraps back to itself, as its magnitude 2^127 has the same bits.
bool DivModInt128(Int128 dividend, Int128 divisor, bool isSigned, Int128& quotient, Int128& remainder) {
  if (divisor.lo == 0 && divisor.hi == 0) return false;
  bool negDividend = isSigned && Negative(dividend);
  bool negDivisor = isSigned && Negative(divisor);
  // Magnitudes as unsigned numbers: the most negative value maps to 2^127.
  U128 n = ToU(negDividend ? NegateInt128(dividend) : dividend);
  U128 d = ToU(negDivisor ? NegateInt128(divisor) : divisor);
  U128 q = n / d, rem = n % d;
  quotient = FromU(q);
  remainder = FromU(rem);
  if (negDividend != negDivisor) quotient = NegateInt128(quotient);
  if (negDividend) remainder = NegateInt128(remainder);
  return true;
}

ConstValue ConstBinary128(int32_t op, const ConstValue& l, const ConstValue& r) {
  if (!l.ok || !r.ok) return ConstFailed();
  Int128 a = ConstToInt128(l), b = ConstToInt128(r);
  // Only an operand that is itself 128 bits wide can make the operation unsigned. A narrower
  // unsigned operand was zero-extended, so its value is intact under signed rules.
  const bool isUnsigned = (l.width == 128 && l.isUnsigned) || (r.width == 128 && r.isUnsigned);
  const U128 ua = ToU(a), ub = ToU(b);
  auto less = [&]() {
    if (isUnsigned) return ua < ub;
    if (Negative(a) != Negative(b)) return Negative(a);
    return ua < ub;  // same sign: words compared unsigned
  };
  auto result = [&](U128 x) { return MakeConst128(FromU(x), isUnsigned); };
  switch (op) {
    case TK_EQ: return MakeTruth(ua == ub);
    case TK_NE: return MakeTruth(ua != ub);
    case TK_LT: return MakeTruth(less());
    case TK_LE: return MakeTruth(less() || ua == ub);
    case TK_GT: return MakeTruth(!less() && ua != ub);
    case TK_GE: return MakeTruth(!less());
    case KW_ANDALSO: return MakeTruth(ua != 0 && ub != 0);
    case KW_ORELSE: return MakeTruth(ua != 0 || ub != 0);
    case TK_PLUS: return result(ua + ub);
    case TK_MINUS: return result(ua - ub);
    case TK_STAR: return result(ua * ub);
    case TK_BACKSLASH:
    case KW_MOD: {
      Int128 q, rem;
      if (!DivModInt128(a, b, !isUnsigned, q, rem)) return ConstFailed();
      return MakeConst128(op == TK_BACKSLASH ? q : rem, isUnsigned);
    }
    case KW_AND: return result(ua & ub);
    case KW_OR: return result(ua | ub);
    case KW_XOR: return result(ua ^ ub);
    case KW_EQV: return result(~(ua ^ ub));
    case KW_IMP: return result(ub | ~ua);
    case KW_SHL:
    case KW_SHR: {
      // Seven bits of the count are kept, so 129 shifts by 1; shifting a 128-bit number by 128 or
      // more is undefined in C++.
      unsigned count = static_cast<unsigned>(b.lo & 127u);
      // A shift takes its signedness from the left operand alone, so an unsigned count does not
      // change how the value is shifted.
      bool leftUnsigned = l.width == 128 && l.isUnsigned;
      U128 x;
      if (op == KW_SHL) {
        x = ua << count;
      } else {
        x = ua >> count;
        // ua is unsigned, so the shift brought in zeros; for a negative signed value the top
        // `count` bits are set again. With count 4 the mask covers just the four highest bits.
        if (Negative(a) && !leftUnsigned && count != 0) x |= ~(~static_cast<U128>(0) >> count);
      }
      return MakeConst128(FromU(x), leftUnsigned);
    }
    default: return ConstFailed();
  }
}

// Narrow results come back as signed 64-bit constants that hold the converted value, with kTyLong
// at width 32 as the exception: 200 to kTyByte gives -56, 300 to kTyUbyte gives 44.
// ConvertConstToNamedType instead gives these types width 32 and flags the unsigned ones.
ConstValue ConvertConstToBuiltin(const ConstValue& v, int32_t builtin) {
  if (!v.ok) return v;
  uint64_t x = v.lo;
  switch (builtin) {
    case kTyByte: return MakeConst64(static_cast<uint64_t>(static_cast<int64_t>(static_cast<int8_t>(x))), false);
    case kTyShort: return MakeConst64(static_cast<uint64_t>(static_cast<int64_t>(static_cast<int16_t>(x))), false);
    case kTyUbyte: return MakeConst64(x & 0xFF, false);
    case kTyUshort: return MakeConst64(x & 0xFFFF, false);
    case kTyUlong: return MakeConst64(x & 0xFFFFFFFFu, false);
    case kTyLong: return MakeConst32(Sext32(x), false);
    case kTyBoolean: return MakeTruth(x != 0);
    case kTyInteger:
    case kTyLongint:
      return v.width == 128 ? MakeConst64(x, false) : v;
    case kTyUinteger:
    case kTyUlongint:
      return v.width == 128 ? MakeConst64(x, true) : v;
    default: return v;
  }
}

ConstValue ConvertConstToNamedType(const ConstValue& v, int32_t builtin, int32_t intWidth) {
  if (!v.ok) return v;
  if (builtin == kTyInt128) return WidenConstTo128(v, false);
  if (builtin == kTyUint128) return WidenConstTo128(v, true);
  uint64_t x = v.lo;
  // Keeps the low `bits` bits and, for a signed type, copies the top kept bit upward: 200 in 8
  // bits is 0xC8 with bit 7 set, so it becomes -56. The early return avoids a shift by 64, which
  // is undefined.
  auto low = [&](int bits, bool sign) -> uint64_t {
    if (bits >= 64) return x;
    uint64_t mask = (uint64_t{1} << bits) - 1;
    uint64_t m = x & mask;
    if (sign && (m >> (bits - 1)) & 1) m |= ~mask;
    return m;
  };
  switch (builtin) {
    case kTyBoolean: return MakeTruth(x != 0);
    case kTyByte: return MakeConst32(static_cast<int64_t>(low(8, true)), false);
    case kTyShort: return MakeConst32(static_cast<int64_t>(low(16, true)), false);
    case kTyLong: return MakeConst32(static_cast<int64_t>(low(32, true)), false);
    case kTyUbyte: {
      ConstValue c = MakeConst32(0, true);
      c.lo = low(8, false);
      return c;
    }
    case kTyUshort: {
      ConstValue c = MakeConst32(0, true);
      c.lo = low(16, false);
      return c;
    }
    case kTyUlong: {
      // The word is set by hand so that it stays zero-extended; MakeConst32 would store 0xFFFFFFFF
      // sign-extended. Both forms read the same under width 32, so code comparing constants must
      // not compare their raw low words.
      ConstValue c = MakeConst32(0, true);
      c.lo = low(32, false);
      return c;
    }
    case kTyInteger:
    case kTyUinteger: {
      bool isUnsigned = builtin == kTyUinteger;
      if (intWidth >= 64) return MakeConst64(x, isUnsigned);
      // An `integer` width below 1 is taken as 32.
      uint64_t m = low(intWidth < 1 ? 32 : intWidth, !isUnsigned);
      if (intWidth <= 32) {
        ConstValue c = MakeConst32(0, isUnsigned);
        c.lo = m;
        return c;
      }
      return MakeConst64(m, isUnsigned);
    }
    case kTyLongint: return MakeConst64(x, false);
    case kTyUlongint: return MakeConst64(x, true);
    default: return v;
  }
}

}  // namespace vexa
