// Folded integer constants: the value every pass exchanges, and the 32-, 64-
// and 128-bit arithmetic that gives a folded constant the same bits as the
// value the program computes at run time. Pure functions; nothing reports.
#pragma once

#include <cstdint>

namespace vexa {

// A failed value has every field zero. Width 64 keeps its value in the low
// word (high word 0); width 32 reads only the low 32 bits and the flag.
struct ConstValue {
  uint8_t ok = 0;
  uint8_t isUnsigned = 0;
  int32_t width = 0;  // 32, 64 or 128
  uint64_t lo = 0;
  uint64_t hi = 0;
};

// Two's complement, low word first.
struct Int128 {
  uint64_t lo = 0;
  uint64_t hi = 0;
};

Int128 MakeInt128(uint64_t lo, uint64_t hi);
Int128 NegateInt128(Int128 v);

ConstValue ConstFailed();
ConstValue MakeConst32(int64_t v, bool isUnsigned);
ConstValue MakeConst64(uint64_t v, bool isUnsigned);
ConstValue MakeConst128(Int128 v, bool isUnsigned);
ConstValue MakeTruth(bool v);
// The reading rule: width 64 and 32 are sign- or zero-extended by the flag.
Int128 ConstToInt128(const ConstValue& v);
ConstValue WidenConstTo128(const ConstValue& v, bool isUnsigned);
// A width-128 value passes only when it fits the signed 64-bit range.
ConstValue RefuseWide128(const ConstValue& v);

// Unary and binary operators by token kind; `intWidth` is the bit width of
// `integer` on the target. Either operand of width 128 uses the 128-bit rules.
ConstValue ConstUnaryOp(int32_t op, const ConstValue& v, int32_t intWidth);
ConstValue ConstBinaryOp(int32_t op, const ConstValue& l, const ConstValue& r, int32_t intWidth);
ConstValue ConstUnary128(int32_t op, const ConstValue& v);
ConstValue ConstBinary128(int32_t op, const ConstValue& l, const ConstValue& r);
bool DivModInt128(Int128 dividend, Int128 divisor, bool isSigned, Int128& quotient, Int128& remainder);

// Conversion for a builtin-number argument of the conversion builtins.
ConstValue ConvertConstToBuiltin(const ConstValue& v, int32_t builtin);
// Conversion to a written type named by its builtin number (a CONST's "as"
// clause): 23/24 widen to 128 bits; types that are not integers keep the value.
ConstValue ConvertConstToNamedType(const ConstValue& v, int32_t builtin, int32_t intWidth);

}  // namespace vexa
