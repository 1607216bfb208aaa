/*
 * Prices conversions between types and works out the result types of operators, reading nothing
 * but the type table. ConversionCost is the main path: it settles slices, qualifiers, interfaces
 * and texts in that order, passes pointers and class types to PointerConversionCost and
 * UdtConversionCost, and prices enums, booleans and numbers itself. The order matters, since later
 * steps rely on earlier cases being gone. BinaryResultType decays fixed-length texts and turns
 * enums into integer, then lets BuiltinPairResultType decide by kind. NumericRank underlies both
 * halves, so its numbering cannot change alone.
 */
#include "symbols/types/conversion_costs.h"

#include <cstdlib>

#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "symbols/slices/slices.h"

namespace vexa {

namespace {

int64_t SizeOf(const TypeTable& types, int32_t builtin) { return TypeSizeOf(types, BuiltinTypeId(builtin)); }

int32_t Unq(TypeTable& types, int32_t t) { return TypeUnqualified(types, t); }

bool IsFixedText(TypeTable& types, int32_t t) { return FixedStringBase(types, t) != 0; }

// Through one byref layer, unqualified.
int32_t ThroughByref(TypeTable& types, int32_t t) {
  // Qualifiers come off before the byref test and again after it, so a const reference and a
  // reference to const both reach the bare type.
  int32_t u = Unq(types, t);
  if (TypeKindOf(types, u) == kTkByref) u = Unq(types, TypeBaseOf(types, u));
  return u;
}

bool IsInterface(TypeTable& types, int32_t t) { return t != 0 && TypeFlagBit6(types, t); }

// Relies on the comparison tokens being numbered without gaps from TK_EQ to TK_GE.
bool IsComparison(int32_t op) { return op >= TK_EQ && op <= TK_GE; }

}  // namespace

// Integers take 1 to 12 with signed kinds odd and unsigned even, which IsUnsignedKind and the
// sign-pair test in ConversionCost depend on. 0 means not a number, and boolean falls there too.
int32_t NumericRank(int32_t b) {
  switch (b) {
    case kTyByte: return 1;
    case kTyUbyte: return 2;
    case kTyShort: return 3;
    case kTyUshort: return 4;
    case kTyLong: return 5;
    case kTyUlong: return 6;
    case kTyInteger: return 7;
    case kTyUinteger: return 8;
    case kTyLongint: return 9;
    case kTyUlongint: return 10;
    case kTyInt128: return 11;
    case kTyUint128: return 12;
    case kTySingle: return 13;
    case kTyDouble: return 14;
    default: return 0;
  }
}

int32_t SignPartner(int32_t b) {
  switch (b) {
    case kTyByte: return kTyUbyte;
    case kTyUbyte: return kTyByte;
    case kTyShort: return kTyUshort;
    case kTyUshort: return kTyShort;
    case kTyLong: return kTyUlong;
    case kTyUlong: return kTyLong;
    case kTyInteger: return kTyUinteger;
    case kTyUinteger: return kTyInteger;
    case kTyLongint: return kTyUlongint;
    case kTyUlongint: return kTyLongint;
    case kTyInt128: return kTyUint128;
    case kTyUint128: return kTyInt128;
    default: return 0;
  }
}

bool IsIntegerKind(int32_t b) { return NumericRank(b) >= 1 && NumericRank(b) <= 12; }
bool IsFloatKind(int32_t b) { return b == kTySingle || b == kTyDouble; }
bool IsStringKind(int32_t b) { return b == kTyString || b == kTyZstring || b == kTyWstring || b == kTyUstring; }
bool IsUnsignedKind(int32_t b) { return IsIntegerKind(b) && NumericRank(b) % 2 == 0; }
// Depends on the target: with 64-bit pointers integer, uinteger, longint and ulongint qualify;
// with 32-bit pointers integer, uinteger, long and ulong do.
bool IsPointerSizedInteger(const TypeTable& types, int32_t b) {
  return IsIntegerKind(b) && SizeOf(types, b) == types.layout.pointerBits / 8;
}

// The distance is the position of q in the row of p, so 0 marks the preferred target and not the
// same kind: string to zstring gives 0, string to string 1. A kind that is not text gives -1.
int32_t StringKindDistance(int32_t p, int32_t q) {
  static constexpr int32_t kOrders[4][4] = {
      {kTyZstring, kTyString, kTyUstring, kTyWstring},  // from string
      {kTyString, kTyUstring, kTyZstring, kTyWstring},  // from zstring
      {kTyWstring, kTyUstring, kTyString, kTyZstring},  // from wstring
      {kTyZstring, kTyUstring, kTyString, kTyWstring},  // from ustring
  };
  if (!IsStringKind(p) || !IsStringKind(q)) return -1;
  int row = p == kTyString ? 0 : p == kTyZstring ? 1 : p == kTyWstring ? 2 : 3;
  for (int i = 0; i < 4; ++i)
    if (kOrders[row][i] == q) return i;
  return -1;
}

namespace {

// The size of an integer kind as the type table gives it, 0 for any other
// kind: only integer and uinteger follow the target, the rest are fixed.
// Every binary operator of the unit promotes, so this reads no table entry.
int64_t IntegerKindSize(const TypeTable& types, int32_t b) {
  switch (b) {
    case kTyByte: case kTyUbyte: return 1;
    case kTyShort: case kTyUshort: return 2;
    case kTyLong: case kTyUlong: return 4;
    case kTyInteger: case kTyUinteger: return types.layout.pointerBits / 8;
    case kTyLongint: case kTyUlongint: return 8;
    case kTyInt128: case kTyUint128: return 16;
    default: return 0;
  }
}

}  // namespace

// The result is never narrower than integer. Operands that are not integers, such as floats and
// booleans, have no say in width or sign, so two doubles give integer.
int32_t IntegerPromote(const TypeTable& types, int32_t x, int32_t y) {
  const int64_t integerSize = types.layout.pointerBits / 8;
  const bool xInteger = IsIntegerKind(x), yInteger = IsIntegerKind(y);
  const int64_t xSize = IntegerKindSize(types, x), ySize = IntegerKindSize(types, y);
  int64_t W = integerSize;
  if (xInteger && xSize > W) W = xSize;
  if (yInteger && ySize > W) W = ySize;
  // Only an operand as wide as the result can make it unsigned. With 64-bit pointers ulong and
  // integer give integer, since 4 bytes fit in 8; with 32-bit pointers the same pair gives
  // uinteger.
  bool isUnsigned = (xInteger && xSize == W && IsUnsignedKind(x)) || (yInteger && ySize == W && IsUnsignedKind(y));
  // Tested before longint, so where integer has 8 bytes two longints promote to integer. The
  // longint kinds come out only when integer is narrower.
  if (W == integerSize) return isUnsigned ? kTyUinteger : kTyInteger;
  if (W > 15) return isUnsigned ? kTyUint128 : kTyInt128;
  return isUnsigned ? kTyUlongint : kTyLongint;
}

// A ustring and a wstring have no common type and give 0. Otherwise the wider text kind wins, and
// two zstrings still make a string.
int32_t StringConcatType(int32_t x, int32_t y) {
  if ((x == kTyUstring && y == kTyWstring) || (x == kTyWstring && y == kTyUstring)) return 0;
  if (x == kTyUstring || y == kTyUstring) return kTyUstring;
  if (x == kTyWstring || y == kTyWstring) return kTyWstring;
  return kTyString;
}

// The plain kind is returned as a type id, so a const on the fixed-length text is dropped as well.
int32_t DecayFixedString(TypeTable& types, int32_t type) {
  int32_t base = FixedStringBase(types, type);
  switch (TypeBuiltinOf(types, base)) {
    case kTyFixstr: return kTyString;
    case kTyFixustr: return kTyUstring;
    case kTyZstring: return kTyZstring;
    case kTyWstring: return kTyWstring;
    default: return type;
  }
}

// The cost grows with the distance: a direct base costs 100, the next one 102. Adding const on the
// way makes the direct base cost 166.
int32_t UdtConversionCost(TypeTable& types, int32_t source, int32_t target) {
  int32_t d = TypeDerivationDepth(types, source, target);
  if (d <= 0) return kNoConversion;
  if (TypeIsConst(types, target) && !TypeIsConst(types, source)) return 165 + d;
  return 98 + 2 * d;
}

// The caller has already found at least one side to be a pointer. Without strict, unrelated
// pointers still convert at 400 and a pointer fits a pointer-sized integer at 50000; strict
// refuses both.
int32_t PointerConversionCost(TypeTable& types, int32_t S, int32_t T, bool sp, bool tp, bool strict) {
  if (sp && tp) {
    int32_t PS = TypeBaseOf(types, Unq(types, S)), PT = TypeBaseOf(types, Unq(types, T));
    int32_t ps = Unq(types, PS), pt = Unq(types, PT);
    bool addsConst = TypeIsConst(types, PT) && !TypeIsConst(types, PS);
    int fixedBase = TypeBuiltinOf(types, FixedStringBase(types, ps));
    // A pointer to a fixed-length buffer passes as a pointer to plain text of the same kind, at
    // nearly no cost.
    if ((fixedBase == kTyZstring || fixedBase == kTyWstring) && TypeBuiltinOf(types, pt) == fixedBase &&
        TypeKindOf(types, pt) == kTkBuiltin)
      return addsConst ? 51 : 50;
    if (ps == pt && addsConst) return TypeKindOf(types, ps) == kTkUdt ? 165 : 1;
    int bs = TypeBuiltinOf(types, ps), bt = TypeBuiltinOf(types, pt);
    // Giving up the pointee type (200) is cheaper than claiming one from an any pointer (250).
    if (bt == kTyAny) return 200;
    if (bs == kTyAny) return 250;
    int32_t d = TypeDerivationDepth(types, ps, pt);
    if (d > 0) return addsConst ? 165 + d : 98 + 2 * d;
    // Pointees of equal size and the same class, integer or float, convert even in strict mode.
    // Long to ulong costs 255 as sign partners; with 64-bit pointers uinteger to longint costs 260
    // and integer to longint 250.
    if (bs != 0 && bt != 0 && IsFloatKind(bs) == IsFloatKind(bt) && SizeOf(types, bs) > 0 &&
        SizeOf(types, bs) == SizeOf(types, bt)) {
      if (IsIntegerKind(bs) && IsIntegerKind(bt) && IsUnsignedKind(bs) != IsUnsignedKind(bt))
        return bt == SignPartner(bs) ? 255 : 260;
      return 250;
    }
    return strict ? kNoConversion : 400;
  }
  if (sp) {
    if (strict) return kNoConversion;
    int bt = TypeBuiltinOf(types, Unq(types, T));
    return IsPointerSizedInteger(types, bt) ? 50000 : kNoConversion;
  }
  int32_t su = Unq(types, S);
  if (TypeKindOf(types, su) != kTkBuiltin) return kNoConversion;
  int bs = TypeBuiltinOf(types, su);
  // Text converts only to zstring and wstring pointers. The same kind costs 50, string to a
  // wstring pointer 160 and the other accepted pairs 150.
  if (IsStringKind(bs)) {
    int pt = TypeBuiltinOf(types, Unq(types, TypeBaseOf(types, Unq(types, T))));
    if (pt != kTyZstring && pt != kTyWstring) return kNoConversion;
    if (bs == kTyUstring && pt == kTyZstring && strict) return kNoConversion;
    if (bs == pt) return 50;
    if (bs == kTyString && pt == kTyWstring) return 160;
    return 150;
  }
  return IsPointerSizedInteger(types, bs) ? 50000 : kNoConversion;
}

// The costs fall into bands: below 100 for near matches, hundreds for texts, classes, pointers and
// interfaces, 10000 and up for numbers, enums and booleans, and 50000 between pointers and
// integers.
int32_t ConversionCost(TypeTable& types, int32_t S, int32_t T, bool strict) {
  if (S == 0 || T == 0) return kNoConversion;
  if (S == T) return 0;
  int32_t slice = SliceConversionCost(types, S, T);
  if (slice >= 0) return slice;
  int32_t su = Unq(types, S), tu = Unq(types, T);
  // The types differ in qualifiers alone. Adding const costs 1, or 165 for a class; dropping it
  // costs nothing.
  if (su == tu) {
    if (TypeIsConst(types, T) && !TypeIsConst(types, S)) return TypeKindOf(types, tu) == kTkUdt ? 165 : 1;
    return 0;
  }
  // Mirrors CheckInterfaceConversion: a class or a pointer to one is accepted, a pointer to an
  // interface is not. A table entry of 1 costs 302.
  int32_t T1 = ThroughByref(types, T);
  if (IsInterface(types, T1)) {
    int32_t S1 = ThroughByref(types, S);
    if (S1 == T1) return 0;
    if (TypeKindOf(types, S1) == kTkPointer) {
      S1 = Unq(types, TypeBaseOf(types, S1));
      if (IsInterface(types, S1)) return kNoConversion;
    }
    int32_t d = TypePairCacheFind(types, S1, T1);
    return d >= 0 ? 300 + 2 * d : kNoConversion;
  }
  if (IsInterface(types, ThroughByref(types, S))) return kNoConversion;
  // Must run before the decay below, after which a fixed-length ustring looks like a plain one and
  // would find a price as text.
  if ((TypeKindOf(types, tu) == kTkPointer || TypeBuiltinOf(types, tu) == kTyZstring ||
       TypeBuiltinOf(types, tu) == kTyWstring) &&
      TypeBuiltinOf(types, FixedStringBase(types, su)) == kTyFixustr)
    return kNoConversion;
  int32_t S2 = DecayFixedString(types, S), T2 = DecayFixedString(types, T);
  if (S2 == T2) return 0;
  int bs2 = TypeBuiltinOf(types, S2), bt2 = TypeBuiltinOf(types, T2);
  if (bs2 != 0 && bt2 != 0) {
    // These two override the distance table, which would give 102 and 103.
    if (bs2 == kTyString && bt2 == kTyUstring) return 156;
    if (bs2 == kTyString && bt2 == kTyWstring) return 157;
    int32_t d = StringKindDistance(bs2, bt2);
    if (d >= 0) return 100 + d;
  }
  bool sp = TypeKindOf(types, Unq(types, S2)) == kTkPointer, tp = TypeKindOf(types, Unq(types, T2)) == kTkPointer;
  if (sp || tp) return PointerConversionCost(types, S2, T2, sp, tp, strict);
  if (TypeKindOf(types, Unq(types, S2)) == kTkUdt && TypeKindOf(types, Unq(types, T2)) == kTkUdt)
    return UdtConversionCost(types, S2, T2);
  bool sEnum = TypeKindOf(types, Unq(types, S2)) == kTkEnum, tEnum = TypeKindOf(types, Unq(types, T2)) == kTkEnum;
  // Enums are priced as integer. Enum to integer or to another enum costs 10100, integer to enum
  // 20100, so leaving an enum is preferred to entering one.
  int32_t S3 = sEnum ? kTyInteger : Unq(types, S2), T3 = tEnum ? kTyInteger : Unq(types, T2);
  if (S3 == T3) {
    if (tEnum && !sEnum) return 20100;
    if (sEnum) return 10100;
    return 0;
  }
  if (tEnum && !sEnum && TypeKindOf(types, S3) != kTkUdt) return 20100;
  if (TypeKindOf(types, S3) != kTkBuiltin || TypeKindOf(types, T3) != kTkBuiltin) return kNoConversion;
  int p = TypeBuiltinOf(types, S3), q = TypeBuiltinOf(types, T3);
  if (p == q) return 0;
  if (IsStringKind(p) != IsStringKind(q)) return kNoConversion;
  // With boolean as the target the rank is 0 and the cost 20001. From boolean, numbers closest to
  // one byte are cheapest: byte costs 20001, ubyte 20010, and an 8-byte integer 20000 + 112 + 7 -
  // 3 = 20116.
  if (p == kTyBoolean || q == kTyBoolean) {
    int32_t v = NumericRank(q);
    if (v == 0) return 20001;
    int64_t cost = IsFloatKind(q) ? 21000 : 20000;
    cost += 16 * std::llabs(SizeOf(types, q) - 1);
    if (IsUnsignedKind(q)) cost += 8;
    cost += v;
    if (q == kTyInteger || q == kTyUinteger) cost -= 3;
    return static_cast<int32_t>(cost);
  }
  int32_t u = NumericRank(p), v = NumericRank(q);
  if (u == 0 || v == 0) return kNoConversion;
  bool classChanges = IsFloatKind(p) != IsFloatKind(q);
  // Example with 64-bit pointers, long to integer: 10000, plus 64 * 4 + 100 for widening, 16 for
  // not being a sign pair, 4 for two ranks apart, 7 for the target rank, less 8, gives 10375. Long
  // to longint gives 10389, so integer wins.
  int64_t cost = classChanges ? 15000 : 10000;
  int64_t sp2 = SizeOf(types, p), sq = SizeOf(types, q);
  // By size alone any widening beats any narrowing: 1 to 16 bytes adds 1060, while 2 to 1 byte
  // adds 1064.
  if (sq > sp2) cost += 64 * (sq - sp2) + 100;
  else if (sq < sp2) cost += 64 * (sp2 - sq) + 1000;
  // The XOR is 1 just for neighbours in a rank pair: long and ulong give 6 ^ 7 = 1. Single and
  // double pass too, as 14 ^ 15 is 1.
  if (u != v && ((u + 1) ^ (v + 1)) != 1) cost += 16;
  if (IsUnsignedKind(p) != IsUnsignedKind(q)) cost += 32;
  if (!classChanges) cost += 2 * std::abs(u - v);
  cost += v;
  if (q == kTyInteger || q == kTyUinteger) cost -= 8;
  return static_cast<int32_t>(cost);
}

namespace {

// The result of a binary operator over two builtin kinds, once fixed-length
// texts have decayed; `lText` and `rText` tell a zstring or wstring that is
// a character string rather than a fixed-length buffer.
int32_t BuiltinPairResultType(const TypeTable& types, int32_t op, int lb, int rb, bool lText, bool rText) {
  auto charCode = [&](int b) -> int {
    if (b == kTyZstring) return kTyUbyte;
    return types.layout.wcharBytes == 4 ? kTyUlong : kTyUshort;
  };
  auto isCharacter = [&](bool text, int b) { return (b == kTyZstring || b == kTyWstring) && text; };
  // Beside a number, character text counts as a character code, so a zstring plus an integer is
  // integer arithmetic. Beside another text it stays text.
  if (isCharacter(lText, lb) && NumericRank(rb) != 0) lb = charCode(lb);
  else if (isCharacter(rText, rb) && NumericRank(lb) != 0) rb = charCode(rb);
  // Text that was not turned into a code pairs only with text: string plus integer gives 0.
  if (IsStringKind(lb) || IsStringKind(rb)) {
    if (!IsStringKind(lb) || !IsStringKind(rb)) return 0;
    if (IsComparison(op)) return kTyInteger;
    if (op == TK_PLUS) return StringConcatType(lb, rb);
    return 0;
  }
  bool lbool = lb == kTyBoolean, rbool = rb == kTyBoolean;
  auto boolOrNumeric = [](int b) { return b == kTyBoolean || NumericRank(b) != 0; };
  switch (op) {
    case TK_EQ:
    case TK_NE: return lbool && rbool ? kTyBoolean : kTyInteger;
    case TK_LT:
    case TK_LE:
    case TK_GT:
    // Booleans can be tested for equality but have no order.
    case TK_GE: return lbool || rbool ? 0 : kTyInteger;
    case KW_AND:
    case KW_OR:
    case KW_XOR:
    case KW_EQV:
    case KW_IMP:
      if (lbool && rbool) return kTyBoolean;
      if (!boolOrNumeric(lb) || !boolOrNumeric(rb)) return 0;
      // A boolean beside a number adds no width, so boolean and long give integer, or uinteger if
      // the number is unsigned and full width.
      return IntegerPromote(types, lb, rb);
    case KW_ANDALSO:
    case KW_ORELSE:
      if (lbool && rbool) return kTyBoolean;
      if (!boolOrNumeric(lb) || !boolOrNumeric(rb)) return 0;
      return kTyInteger;
    default: break;
  }
  // Boolean has rank 0, so arithmetic on it stops at this line.
  if (NumericRank(lb) == 0 || NumericRank(rb) == 0) return 0;
  switch (op) {
    case KW_MOD:
    case KW_SHL:
    case KW_SHR:
    // These give an integer kind even for float operands, since IntegerPromote ignores floats.
    case TK_BACKSLASH: return IntegerPromote(types, lb, rb);
    case TK_SLASH: return lb == kTySingle && rb == kTySingle ? kTySingle : kTyDouble;
    case TK_CARET: return kTyDouble;
    case TK_PLUS:
    case TK_MINUS:
    case TK_STAR:
      if (lb == kTyDouble || rb == kTyDouble) return kTyDouble;
      if (lb == kTySingle || rb == kTySingle) return kTySingle;
      return IntegerPromote(types, lb, rb);
    default: return 0;
  }
}

}  // namespace

int32_t BinaryResultType(TypeTable& types, int32_t op, int32_t L, int32_t R) {
  if (L == 0 || R == 0) return 0;
  // Two plain builtin types (the common case: numbers) are no interface,
  // no enum, no pointer and no fixed-length text, so only their builtin
  // kinds decide.
  const TypeEntry* le = TypeEntryOrNull(types, L);
  const TypeEntry* re = TypeEntryOrNull(types, R);
  // Has to stay the same bit that IsInterface reads through TypeFlagBit6, or interfaces would slip
  // into the shortcut.
  constexpr uint16_t kInterfaceFlag = 64;
  if (le && re && le->kind == kTkBuiltin && re->kind == kTkBuiltin &&
      !((le->flags | re->flags) & (kTfConst | kInterfaceFlag))) {
    if (op == TK_AMP) return kTyString;
    return BuiltinPairResultType(types, op, le->builtin, re->builtin, true, true);
  }
  // Comes before the general rules, which would find no builtin kind on an interface and answer 0.
  if ((op == TK_EQ || op == TK_NE) && (IsInterface(types, ThroughByref(types, L)) || IsInterface(types, ThroughByref(types, R))))
    return kTyInteger;
  if (op == TK_AMP) return kTyString;
  auto norm = [&](int32_t t) {
    int32_t d = DecayFixedString(types, t);
    return TypeKindOf(types, Unq(types, d)) == kTkEnum ? static_cast<int32_t>(kTyInteger) : d;
  };
  int32_t L2 = norm(L), R2 = norm(R);
  bool lp = TypeKindOf(types, Unq(types, L2)) == kTkPointer, rp = TypeKindOf(types, Unq(types, R2)) == kTkPointer;
  if (IsComparison(op) && (lp || rp)) return kTyInteger;
  int lb = TypeBuiltinOf(types, Unq(types, L2)), rb = TypeBuiltinOf(types, Unq(types, R2));
  if (lp || rp) {
    if (op == KW_ANDALSO || op == KW_ORELSE) return kTyInteger;
    if (op == TK_PLUS) {
      // The pointer's own type is returned as it came in, qualifiers included. An integer may
      // stand on either side of '+', but only on the right of '-'.
      if (lp && !rp && IsIntegerKind(rb)) return L;
      if (rp && !lp && IsIntegerKind(lb)) return R;
      return 0;
    }
    if (op == TK_MINUS) {
      if (lp && rp) return kTyInteger;
      if (lp && IsIntegerKind(rb)) return L;
      return 0;
    }
    return 0;
  }
  if (TypeKindOf(types, Unq(types, L2)) != kTkBuiltin || TypeKindOf(types, Unq(types, R2)) != kTkBuiltin) return 0;
  // Asks L and R, not L2 and R2: after the decay a fixed-length buffer can no longer be told from
  // character text.
  const bool lText = (lb == kTyZstring || lb == kTyWstring) && !IsFixedText(types, L);
  const bool rText = (rb == kTyZstring || rb == kTyWstring) && !IsFixedText(types, R);
  return BuiltinPairResultType(types, op, lb, rb, lText, rText);
}

// Unlike '+', two numbers are not promoted: byte and short give short, where '+' gives integer. At
// equal size the unsigned one wins. Other pairs get the type '+' would give them.
int32_t CommonValueType(TypeTable& types, int32_t a, int32_t b) {
  int32_t ua = Unq(types, a), ub = Unq(types, b);
  int ba = TypeBuiltinOf(types, ua), bb = TypeBuiltinOf(types, ub);
  if (NumericRank(ba) != 0 && NumericRank(bb) != 0) {
    if (IsFloatKind(ba) || IsFloatKind(bb)) return ba == kTyDouble || bb == kTyDouble ? kTyDouble : kTySingle;
    int64_t sa = SizeOf(types, ba), sb = SizeOf(types, bb);
    if (sa != sb) return sa > sb ? ua : ub;
    return IsUnsignedKind(bb) && !IsUnsignedKind(ba) ? ub : ua;
  }
  return BinaryResultType(types, TK_PLUS, a, b);
}

int32_t AssignmentVerdict(TypeTable& types, int32_t value, int32_t target) {
  if (value == 0 || target == 0 || value == target) return 0;
  int32_t v = Unq(types, value), t = Unq(types, target);
  bool vp = TypeKindOf(types, v) == kTkPointer, tp = TypeKindOf(types, t) == kTkPointer;
  if (vp && tp) {
    int32_t pv = TypeBaseOf(types, v), pt = TypeBaseOf(types, t);
    // The pointees are compared with their qualifiers, so a difference in const alone gives 1.
    if (pv == pt || TypeBuiltinOf(types, Unq(types, pv)) == kTyAny || TypeBuiltinOf(types, Unq(types, pt)) == kTyAny)
      return 0;
    return 1;
  }
  if (!vp && !tp) {
    int bv = TypeBuiltinOf(types, v), bt = TypeBuiltinOf(types, t);
    // Of two values that are not pointers, just text against another builtin kind is rejected.
    // Classes have no builtin kind and pass with 0.
    return bv != 0 && bt != 0 && IsStringKind(bv) != IsStringKind(bt) ? 2 : 0;
  }
  // One side is a pointer: the other gives 1 if it is an integer of pointer size, else 2.
  int other = TypeBuiltinOf(types, vp ? t : v);
  return IsPointerSizedInteger(types, other) ? 1 : 2;
}

std::string OperandTypesNote(const TypeTable& types, int32_t op, int32_t left, int32_t right) {
  return OperandTypesNote(types, op, left, right, TypeSpelling(types, left), TypeSpelling(types, right));
}

std::string OperandTypesNote(const TypeTable& types, int32_t op, int32_t left, int32_t right,
                             const std::string& leftSpelling, const std::string& rightSpelling) {
  auto builtin = [&](int32_t ty) { return TypeKindOf(types, ty) == kTkBuiltin ? TypeBuiltinOf(types, ty) : 0; };
  auto isString = [&](int32_t ty) {
    const int b = builtin(ty);
    // Relies on the text kinds from kTyString to kTyFixstr being numbered together; kTyFixustr
    // lies outside that range.
    return (b >= kTyString && b <= kTyFixstr) || b == kTyFixustr;
  };
  auto isNumber = [&](int32_t ty) {
    const int b = builtin(ty);
    return (b >= kTyByte && b <= kTyDouble) || b == kTyInt128 || b == kTyUint128 || TypeKindOf(types, ty) == kTkEnum;
  };
  std::string text =
      "the left operand is '" + leftSpelling + "', the right '" + rightSpelling + "'";
  if (op == TK_PLUS && ((isString(left) && isNumber(right)) || (isNumber(left) && isString(right))))
    text += "; to join text and a number, write '&' in place of '+'";
  return text;
}

}  // namespace vexa
