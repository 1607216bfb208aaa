// Folded integer arithmetic: widths, signedness and the 128-bit operations.
#include <gtest/gtest.h>

#include <cstdint>

#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "symbols/constants/const_value.h"

namespace vexa {
namespace const_value_test {

// Checks the arithmetic on folded integers, where a value carries its bits in two 64-bit words
// together with a width, a signedness flag and an ok flag. Short constructors make operands of 32,
// 64 or 128 bits; the operators then settle a common width and signedness, compute, and return a
// new value or a failed one. The 128-bit division, the conversions to a type and the refusal of
// wide results are also called directly.
ConstValue U32(uint32_t v) { return MakeConst32(static_cast<int32_t>(v), true); }
ConstValue S32(int32_t v) { return MakeConst32(v, false); }
ConstValue S64(int64_t v) { return MakeConst64(static_cast<uint64_t>(v), false); }
ConstValue S128(int64_t v) { return WidenConstTo128(S64(v), false); }
// The operand is sign-extended and only the result is marked unsigned, so U128(-1) is 2^128 - 1.
ConstValue U128(int64_t v) { return WidenConstTo128(S64(v), true); }

// Signed 32-bit results are expected sign-extended in lo, so INT32_MIN reads back as a negative
// number here.
int64_t Low(const ConstValue& v) { return static_cast<int64_t>(v.lo); }

// Shift counts wrap at the operation width: 33 becomes 1 in 32 bits, giving 2, but stays 33 in 64
// bits. Comparisons, ANDALSO and ORELSE give -1 for true, and a comparison is 64 bits wide even
// for a 32-bit target. 0xFFFFFFFF unsigned plus 1 in 64 bits is 0x100000000, because the operand
// is zero-extended; sign extension would give 0. The remainder of INT64_MIN by -1 is not tested,
// but its quotient has no 64-bit result and is expected to be 0.
TEST(ConstValueTest, BinaryOperatorsFollowWidthAndSignRules) {
  struct Case {
    const char* what;
    int32_t op;
    ConstValue l, r;
    int32_t intWidth;
    bool ok;
    int32_t width;
    bool isUnsigned;
    int64_t value;
  } cases[] = {
      {"32-bit sum on a 64-bit target", TK_PLUS, S32(1), S32(2), 64, true, 64, false, 3},
      {"32-bit sum on a 32-bit target", TK_PLUS, S32(0x7FFFFFFF), S32(1), 32, true, 32, false, INT32_MIN},
      {"unsigned operand of the operation width", TK_PLUS, U32(1), S32(2), 32, true, 32, true, 3},
      {"32-bit unsigned zero-extended in 64", TK_PLUS, U32(0xFFFFFFFFu), S64(1), 64, true, 64, false, 0x100000000},
      {"division by zero", TK_BACKSLASH, S64(5), S64(0), 64, false, 0, false, 0},
      {"mod by zero", KW_MOD, S64(5), S64(0), 64, false, 0, false, 0},
      {"most negative by -1", TK_BACKSLASH, S64(INT64_MIN), S64(-1), 64, true, 64, false, 0},
      {"mod -1", KW_MOD, S64(17), S64(-1), 64, true, 64, false, 0},
      {"truncated quotient", TK_BACKSLASH, S64(-7), S64(2), 64, true, 64, false, -3},
      {"remainder keeps the dividend's sign", KW_MOD, S64(-7), S64(2), 64, true, 64, false, -1},
      {"power with negative exponent", TK_CARET, S64(2), S64(-1), 64, true, 64, false, 0},
      {"power zero", TK_CARET, S64(2), S64(0), 64, true, 64, false, 1},
      {"power wraps", TK_CARET, S64(2), S64(64), 64, true, 64, false, 0},
      {"power", TK_CARET, S64(3), S64(4), 64, true, 64, false, 81},
      {"shl 33 in 32 bits", KW_SHL, S32(1), S32(33), 32, true, 32, false, 2},
      {"shl 33 in 64 bits", KW_SHL, S32(1), S32(33), 64, true, 64, false, int64_t{1} << 33},
      {"arithmetic shr in 32 bits", KW_SHR, S32(-8), S32(1), 32, true, 32, false, -4},
      {"logical shr unsigned", KW_SHR, U32(0x80000000u), S32(31), 32, true, 32, true, 1},
      {"signed less", TK_LT, S64(-1), S64(1), 64, true, 64, false, -1},
      {"unsigned less", TK_LT, U32(0xFFFFFFFFu), U32(1), 32, true, 64, false, 0},
      {"eqv", KW_EQV, S64(0), S64(0), 64, true, 64, false, -1},
      {"imp", KW_IMP, S64(-1), S64(0), 64, true, 64, false, 0},
      {"andalso", KW_ANDALSO, S64(3), S64(0), 64, true, 64, false, 0},
      {"orelse", KW_ORELSE, S64(3), S64(0), 64, true, 64, false, -1},
      {"slash never folds", TK_SLASH, S64(6), S64(3), 64, false, 0, false, 0},
      {"ampersand never folds", TK_AMP, S64(6), S64(3), 64, false, 0, false, 0},
      {"failed operand", TK_PLUS, ConstFailed(), S64(3), 64, false, 0, false, 0},
  };
  for (const Case& c : cases) {
    ConstValue v = ConstBinaryOp(c.op, c.l, c.r, c.intWidth);
    SCOPED_TRACE(c.what);
    EXPECT_EQ(v.ok != 0, c.ok);
    EXPECT_EQ(v.width, c.width);
    EXPECT_EQ(v.isUnsigned != 0, c.isUnsigned);
    EXPECT_EQ(Low(v), c.value);
    // A failed value must be zero in both words, and hi is not covered by the checks above.
    if (!c.ok) {
      EXPECT_EQ(v.lo | v.hi, 0u);
    }
  }
}

TEST(ConstValueTest, UnaryOperators) {
  // Negation widens first: 4294967295 is zero-extended to 64 bits and becomes -4294967295, which
  // 32 bits could not hold.
  ConstValue n = ConstUnaryOp(TK_MINUS, U32(0xFFFFFFFFu), 64);
  EXPECT_EQ(n.width, 64);
  EXPECT_FALSE(n.isUnsigned);
  EXPECT_EQ(Low(n), -4294967295LL);
  ConstValue k = ConstUnaryOp(KW_NOT, U32(0), 32);
  EXPECT_EQ(k.width, 32);
  EXPECT_TRUE(k.isUnsigned);
  EXPECT_EQ(static_cast<uint32_t>(k.lo), 0xFFFFFFFFu);
  EXPECT_FALSE(ConstUnaryOp(TK_STAR, S32(1), 32).ok);
  ConstValue m = ConstUnaryOp(TK_MINUS, U128(5), 64);
  EXPECT_EQ(m.width, 128);
  EXPECT_FALSE(m.isUnsigned);
  EXPECT_EQ(Low(m), -5);
  EXPECT_EQ(m.hi, ~uint64_t{0});
}

TEST(ConstValueTest, WideArithmetic) {
  ConstValue big = MakeConst128(MakeInt128(0, 1), false);  // 2^64
  // MakeInt128 takes the low word first. All ones plus 1 clears lo and must carry 1 into hi; the
  // subtraction after it borrows the other way.
  ConstValue sum = ConstBinaryOp(TK_PLUS, MakeConst128(MakeInt128(~uint64_t{0}, 0), false), S64(1), 64);
  EXPECT_EQ(sum.lo, 0u);
  EXPECT_EQ(sum.hi, 1u);
  ConstValue diff = ConstBinaryOp(TK_MINUS, big, S64(1), 64);
  EXPECT_EQ(diff.lo, ~uint64_t{0});
  EXPECT_EQ(diff.hi, 0u);
  ConstValue product = ConstBinaryOp(TK_STAR, big, big, 64);  // 2^128 wraps to 0
  EXPECT_EQ(product.lo | product.hi, 0u);
  EXPECT_EQ(Low(ConstBinaryOp(TK_LT, S128(-1), S128(1), 64)), -1);
  EXPECT_EQ(ConstBinaryOp(TK_LT, S128(-1), S128(1), 64).width, 64);
  // One unsigned operand makes the comparison unsigned: 2^128 - 1 is not below 1, though as signed
  // -1 it would be.
  EXPECT_EQ(Low(ConstBinaryOp(TK_LT, U128(-1), S128(1), 64)), 0);
  ConstValue shl = ConstBinaryOp(KW_SHL, S128(1), S64(129), 64);  // count modulo 128
  EXPECT_EQ(shl.lo, 2u);
  ConstValue shr = ConstBinaryOp(KW_SHR, S128(-256), S64(4), 64);
  EXPECT_EQ(Low(shr), -16);
  EXPECT_EQ(shr.hi, ~uint64_t{0});
  ConstValue ushr = ConstBinaryOp(KW_SHR, U128(-1), S64(127), 64);
  EXPECT_EQ(ushr.lo, 1u);
  EXPECT_TRUE(ushr.isUnsigned);
  EXPECT_FALSE(ConstBinaryOp(KW_MOD, big, S128(0), 64).ok);
}

TEST(ConstValueTest, DivisionOfMagnitudes) {
  Int128 q, r;
  // -7 needs a high word of all ones. The magnitudes give 7 / 2 = 3 remainder 1; the quotient is
  // then negated because the signs differ, and the remainder takes the dividend's sign.
  ASSERT_TRUE(DivModInt128(MakeInt128(static_cast<uint64_t>(-7), ~uint64_t{0}), MakeInt128(2, 0), true, q, r));
  EXPECT_EQ(static_cast<int64_t>(q.lo), -3);
  EXPECT_EQ(static_cast<int64_t>(r.lo), -1);
  Int128 minimum = MakeInt128(0, uint64_t{1} << 63);
  ASSERT_TRUE(DivModInt128(minimum, NegateInt128(MakeInt128(1, 0)), true, q, r));  // wraps, no trap
  EXPECT_EQ(q.hi, uint64_t{1} << 63);
  EXPECT_FALSE(DivModInt128(minimum, MakeInt128(0, 0), false, q, r));
  // 3 goes 3 times into the high word 10, and the remainder 1 carries on into the low word.
  ASSERT_TRUE(DivModInt128(MakeInt128(0, 10), MakeInt128(3, 0), false, q, r));
  EXPECT_EQ(q.hi, 3u);
}

TEST(ConstValueTest, WideResultsMustFitSixtyFourBits) {
  EXPECT_FALSE(RefuseWide128(MakeConst128(MakeInt128(0, 1), false)).ok);
  // Read as signed this would be -1 and fit; its unsigned mark makes it far too large.
  EXPECT_FALSE(RefuseWide128(U128(-1)).ok);
  ConstValue small = RefuseWide128(S128(-5));
  EXPECT_TRUE(small.ok);
  EXPECT_EQ(small.width, 128);
  EXPECT_EQ(RefuseWide128(S32(7)).width, 32);
}

TEST(ConstValueTest, Conversions) {
  ConstValue u = ConvertConstToNamedType(S32(300), kTyUbyte, 64);
  EXPECT_EQ(u.lo, 44u);
  EXPECT_TRUE(u.isUnsigned);
  EXPECT_EQ(u.width, 32);
  EXPECT_EQ(Low(ConvertConstToNamedType(S32(200), kTyByte, 64)), -56);
  EXPECT_EQ(ConvertConstToNamedType(S32(-1), kTyInteger, 64).width, 64);
  EXPECT_EQ(ConvertConstToNamedType(S32(-1), kTyInteger, 32).width, 32);
  EXPECT_EQ(ConvertConstToNamedType(S32(5), kTyInt128, 64).width, 128);
  EXPECT_EQ(Low(ConvertConstToNamedType(S32(5), kTyBoolean, 64)), -1);
  EXPECT_EQ(ConvertConstToNamedType(S32(5), kTyDouble, 64).width, 32);
  // Cutting to a byte keeps the 64-bit width of the input, while the conversion to kTyLong below
  // narrows the width to 32 as well.
  EXPECT_EQ(Low(ConvertConstToBuiltin(S64(0x1FF), kTyUbyte)), 0xFF);
  EXPECT_EQ(ConvertConstToBuiltin(S64(0x1FF), kTyUbyte).width, 64);
  EXPECT_EQ(ConvertConstToBuiltin(S64(0x1FFFFFFFF), kTyLong).width, 32);
  EXPECT_EQ(Low(ConvertConstToBuiltin(S64(0x1FFFFFFFF), kTyLong)), -1);
  ConstValue wide = ConvertConstToBuiltin(U128(9), kTyUlongint);
  EXPECT_EQ(wide.width, 64);
  EXPECT_TRUE(wide.isUnsigned);
}

}  // namespace const_value_test
}  // namespace vexa
