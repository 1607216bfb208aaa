/*
 * Chooses the kind of a numeric literal and maps that kind to its bit width, signedness and
 * builtin type number, so callers pass the kind along instead of judging the literal again. A
 * separate helper appends value pairs to the tree's attachment list.
 */
#include "symbols/constants/literal_kinds.h"

#include "src/base/types.h"
#include "src/parse/ast.h"

namespace vexa {

// The suffix is judged before the value, so a suffixed literal keeps its kind however large it is.
uint8_t IntLiteralKind(int32_t suffix, int32_t radix, uint64_t low, bool floating, bool integer64, uint64_t high) {
  if (suffix == 7) return kLitSingle;
  if (suffix == 8 || floating) return kLitDouble;
  static constexpr uint8_t kBySuffix[] = {0, kLitInteger, kLitLong, kLitUinteger, kLitUlong, kLitLongint, kLitUlongint};
  if (suffix >= 1 && suffix <= 6) return kBySuffix[suffix];
  bool decimal = radix == 0 || radix == 10;
  if (high != 0) {
    if (!decimal) return kLitInt128;
    // Read as signed, a high word above 0 means the value is below 2^127; from there on only the
    // unsigned kind holds it.
    return static_cast<int64_t>(high) > 0 ? kLitInt128 : kLitUint128;
  }
  if (!decimal) return low < (uint64_t{1} << 32) || integer64 ? kLitInteger : kLitLongint;
  if (low < (uint64_t{1} << 31)) return kLitInteger;
  // Decimal 3000000000 lands here and is unsigned on both targets, while 5000000000 is signed
  // again.
  if (low < (uint64_t{1} << 32)) return kLitUinteger;
  if (low >= (uint64_t{1} << 63)) return integer64 ? kLitUinteger : kLitUlongint;
  return integer64 ? kLitInteger : kLitLongint;
}

int32_t IntKindBits(uint8_t kind, int32_t integerWidth) {
  switch (kind) {
    case kLitInteger:
    case kLitUinteger: return integerWidth;
    case kLitLong:
    case kLitUlong: return 32;
    case kLitLongint:
    case kLitUlongint: return 64;
    case kLitInt128:
    case kLitUint128: return 128;
    default: return 0;
  }
}

bool IntKindUnsigned(uint8_t kind) {
  return kind == kLitUinteger || kind == kLitUlong || kind == kLitUlongint || kind == kLitUint128;
}

int32_t LiteralKindBuiltin(uint8_t kind) {
  switch (kind) {
    case kLitInteger: return kTyInteger;
    case kLitUinteger: return kTyUinteger;
    case kLitLong: return kTyLong;
    case kLitUlong: return kTyUlong;
    case kLitLongint: return kTyLongint;
    case kLitUlongint: return kTyUlongint;
    case kLitSingle: return kTySingle;
    case kLitDouble: return kTyDouble;
    case kLitInt128: return kTyInt128;
    case kLitUint128: return kTyUint128;
    default: return 0;
  }
}

void AttachToNode(SyntaxTree& tree, int32_t node, int32_t first, int32_t second) {
  if (node == 0) return;
  // Entries are three numbers long with the node first; NodeAttachment relies on that stride and
  // reads the third.
  for (int32_t v : {node, first, second}) tree.attachments.push_back(v);
}


}  // namespace vexa
