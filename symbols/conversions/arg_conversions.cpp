// Whether an argument's value converts to a parameter's type at all: the
// value classes of types (text, numbers, boolean), the storage an argument
// names, and the pairs no conversion joins, which the checks of calls,
// constructor calls and scalar stores share.
#include <string_view>

#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/checker/checker.h"
#include "symbols/conversions/conversion_checks.h"
#include "symbols/conversions/user_conversion_costs.h"
#include "symbols/slices/slices.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"
#include "symbols/typer/check_typer.h"

namespace vexa {

namespace {

// A user type or one of its bases (17 types at most) has the member.
bool ChainHasMember(Checker& k, int32_t type, std::string_view member) {
  int32_t t = Unqual(k, type);
  for (int32_t steps = 0; t != 0 && steps < 17; ++steps) {
    if (FindTypeMember(k, t, member) != 0) return true;
    t = Unqual(k, TypeParentOf(*k.types, t));
  }
  return false;
}

}  // namespace

bool IsStringElement(int b) { return b == kTyZstring || b == kTyWstring || b == kTyFixstr || b == kTyFixustr; }

int32_t ValueClassOf(Checker& k, int32_t type) {
  const int32_t t = Unqual(k, type);
  if (TypeKindAt(k, t) == kTkArray) return IsStringElement(BuiltinOf(k, Unqual(k, TypeBaseOf(*k.types, t)))) ? 1 : 0;
  const int b = BuiltinOf(k, t);
  if (b == kTyBoolean) return 3;
  if (IsStringBuiltin(b)) return 1;
  if ((b >= kTyByte && b <= kTyDouble) || b == kTyInt128 || b == kTyUint128) return 2;
  return 0;
}

bool IsFloatType(Checker& k, int32_t type) {
  const int b = BuiltinOf(k, Unqual(k, type));
  return b == kTySingle || b == kTyDouble;
}

bool IsStorageNode(Checker& k, int32_t a) {
  const uint16_t kind = KindOf(k, a);
  if (kind == N_INDEX || kind == N_DEREF) return true;
  if (kind == N_IDENT || kind == N_MEMBER) {
    int32_t s = SymOf(k, a);
    if (s == 0 && kind == N_MEMBER) s = SymOf(k, NodeBinaryRight(k, a));
    const uint8_t sk = SymKindOf(k, s);
    return sk == kDeclVar || sk == kDeclParam || sk == kDeclField;
  }
  if (kind == N_CALL) {
    const int32_t s = SymOf(k, ListHead(k, a));
    return SymKindOf(k, s) == kDeclVar && TypeKindAt(k, Unqual(k, SymTypeOf(k, s))) == kTkArray;
  }
  return false;
}

bool ArgDoesNotConvert(Checker& k, int32_t P, int32_t a) {
  const int32_t A = TypeOfNode(k, a);
  if (P == 0 || A == 0) return false;
  // A number always converts to a number parameter taken by value.
  if (IsPlainNumberType(k, P) && IsPlainNumberType(k, A)) return false;
  uint16_t op = 0;
  if (KindOf(k, a) == N_UNARY && (NodeUnaryOperand(k, a, &op), op == KW_BYVAL)) return false;
  const bool byref = TypeKindAt(k, Unqual(k, P)) == kTkByref;
  const int32_t p = StripByref(k, P), t = StripByref(k, A);
  const uint8_t kp = TypeKindAt(k, p), kt = TypeKindAt(k, t);
  const int32_t cp = ValueClassOf(k, p), ct = ValueClassOf(k, t);
  if (kp == kTkUdt) {
    if (ct == 2) return !ChainHasMember(k, p, "__ctor");
    // A truth value, an enum's member or an address makes a TYPE of the
    // program's only through a constructor that takes it (THIS is typed as
    // its object's address, and passes as the object; the views and the
    // types the compiler makes have conversions of their own).
    if (IsSyntheticUdt(k, p) || IsSpanOrSliceType(*k.types, p)) return false;
    if (ct == 3 || kt == kTkEnum || (kt == kTkPointer && !IsThisIdent(k, a))) return !CtorTakesValue(k, p, t);
    return false;
  }
  // A tuple converts to no number, text or address; a record gives an
  // enum's value or an address only through a cast, as it gives a number's.
  if (kt == kTkUdt && IsTupleRecord(k, t)) return true;
  if (kt == kTkUdt) {
    // A number comes of a record only through a cast that gives a number;
    // one whose casts all give text or addresses has none to call.
    if ((cp == 2 || cp == 3) && ChainHasMember(k, t, "cast")) {
      CheckTyper typer(k);
      return HasCastTo(typer.t, t, 0) == 0;
    }
    return (!(cp == 0 || cp == 1) || kp == kTkEnum || kp == kTkPointer) && !ChainHasMember(k, t, "cast");
  }
  if (ct == 1) {
    const int pb = BuiltinOf(k, p);
    const int32_t fixedBase = FixedStringBase(*k.types, t);
    if (byref && kp == kTkBuiltin && (pb == kTyZstring || pb == kTyWstring) && fixedBase != 0)
      return BuiltinOf(k, fixedBase) == kTyFixustr;
    if (cp == 2 || cp == 3 || kp == kTkEnum) return true;
    if (kp == kTkPointer) {
      const int b = BuiltinOf(k, Unqual(k, TypeBaseOf(*k.types, p)));
      if (b != kTyZstring && b != kTyWstring) return true;
      // A text worked out for the call, s & "!" or Trim(s), has no pointer
      // a ByRef pointer parameter could be given the address of: the build
      // stopped at a joined text, and a function's text was read as the
      // wrong characters.
      if (!byref) return false;
      const uint16_t ka = KindOf(k, a);
      if (ka == N_BINARY || ka == N_STRCAT) return true;
      return ka == N_CALL && !IsStorageNode(k, a) &&
             !(KindOf(k, ListHead(k, a)) == N_IDENT && IdentIs(k, ListHead(k, a), "iif"));
    }
    return false;
  }
  if (cp == 1) {
    // A truth value or an enum's member is no text, as a number is none: no
    // conversion makes one of it, and a call that took it would have
    // nothing to pass.
    if (ct == 2 || ct == 3 || kt == kTkEnum) return true;
    if (kt == kTkPointer) return BuiltinOf(k, p) == kTyString;
    return false;
  }
  if (byref && cp != 0 && ct != 0 && IsStorageNode(k, a))
    return cp != ct || IsFloatType(k, p) != IsFloatType(k, t) || TypeSizeOf(*k.types, p) != TypeSizeOf(*k.types, t);
  return false;
}

}  // namespace vexa
