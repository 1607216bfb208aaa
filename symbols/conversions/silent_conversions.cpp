// When a value of one type may silently become another: strings meeting
// numbers or pointers, the elements of a tuple value, TYPE values passed
// for a TYPE of another kind, and constructors taking a value. These are
// questions only; the checks that ask them report.
#include <string>

#include "src/base/interner.h"
#include "src/base/types.h"
#include "src/parse/ast.h"
#include "symbols/checker/checker.h"
#include "symbols/conversions/conversion_checks.h"
#include "symbols/types/conversion_costs.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

constexpr int32_t kLetOverloadSteps = 255;
constexpr int32_t kCtorOverloadSteps = 1000;
constexpr int32_t kTupleFieldLimit = 256;
constexpr int32_t kTupleSpellingDepth = 16;

// The type without const and one byref layer, without const again.
int32_t NoByref(Checker& k, int32_t t) {
  t = Unqual(k, t);
  if (TypeKindAt(k, t) == kTkByref) t = Unqual(k, TypeBaseOf(*k.types, t));
  return t;
}

// One level of array or fixed-length string taken off: its element.
int32_t ElementOrSelf(Checker& k, int32_t t) {
  return TypeKindAt(k, t) == kTkArray ? Unqual(k, TypeBaseOf(*k.types, t)) : t;
}

bool IsScalarBuiltin(int b) {
  return (b >= kTyByte && b <= kTyBoolean) || b == kTyInt128 || b == kTyUint128;
}

bool IsScalarLike(Checker& k, int32_t t) {
  t = Unqual(k, t);
  return (TypeKindAt(k, t) == kTkBuiltin && IsScalarBuiltin(BuiltinOf(k, t))) || TypeKindAt(k, t) == kTkEnum;
}

bool IsCharacterString(int b) {
  return b == kTyZstring || b == kTyWstring || b == kTyUstring || b == kTyFixstr || b == kTyFixustr;
}

bool IsDerefOrIndex(Checker& k, int32_t n) { return n != 0 && (KindOf(k, n) == N_DEREF || KindOf(k, n) == N_INDEX); }

// The first parameter's type of a procedure declaration, byref removed; 0
// when it lists none.
int32_t FirstParamType(Checker& k, int32_t decl, bool* present) {
  const DeclRecord& d = NodeDeclRecord(k, decl);
  for (int32_t i = 0; i < d.count; ++i) {
    const int32_t p = DeclItem(k, NodeDeclRecord(k, decl), i);
    if (KindOf(k, p) != N_PARAM) continue;
    *present = true;
    return NoByref(k, TypeOfNode(k, NodeDeclRecord(k, p).a));
  }
  *present = false;
  return 0;
}

std::string DisplayName(Checker& k, int32_t t, int32_t depth) {
  const int32_t u = Unqual(k, t);
  if (depth >= kTupleSpellingDepth || !IsTupleType(k, u) || UdtTypeSymbol(k, u) == 0)
    return TypeSpelling(*k.types, t);
  std::string out = "(";
  int32_t n = 0;
  ForEachField(k, u, [&](int32_t field) {
    if (n > 0) out += ", ";
    out += DisplayName(k, SymTypeOf(k, field), depth + 1);
    return ++n >= kTupleFieldLimit;
  });
  return n == 0 ? TypeSpelling(*k.types, t) : out + ")";
}

}  // namespace

bool IsNumberType(Checker& k, int32_t type) {
  const int32_t t = Unqual(k, type);
  const int b = TypeKindAt(k, t) == kTkBuiltin ? BuiltinOf(k, t) : 0;
  return (b >= kTyByte && b <= kTyDouble) || b == kTyInt128 || b == kTyUint128;
}

bool IsStringLikeType(Checker& k, int32_t type) {
  const int32_t t = ElementOrSelf(k, Unqual(k, type));
  return TypeKindAt(k, t) == kTkBuiltin && IsStringBuiltin(BuiltinOf(k, t));
}

std::string TypeDisplayName(Checker& k, int32_t type) { return DisplayName(k, type, 0); }

bool LetOperatorAccepts(Checker& k, int32_t T, int32_t s) {
  s = Unqual(k, s);
  int32_t o = FindTypeMember(k, T, "let");
  for (int32_t steps = 0; o != 0 && steps <= kLetOverloadSteps; ++steps, o = SymNextOverload(k, o)) {
    const int32_t decl = SymDeclNodeOf(k, o);
    if (decl == 0 || KindOf(k, decl) != N_PROC) continue;
    bool present = false;
    const int32_t p = FirstParamType(k, decl, &present);
    if (!present) continue;
    if (p == 0 || p == s) return true;
    if (IsStringLikeType(k, p) && IsScalarLike(k, s)) continue;
    if (IsScalarLike(k, p) && IsStringLikeType(k, s)) continue;
    if (TypeKindAt(k, p) != kTkUdt) return true;
    if (TypeKindAt(k, s) == kTkUdt && IsDerivedFrom(k, s, p)) return true;
  }
  return false;
}

bool ConvertsPlainly(Checker& k, int32_t t, int32_t s) {
  const int32_t c = Unqual(k, t), d = NoByref(k, s);
  if (c == 0 || d == 0 || c == d) return true;
  if (IsStringLikeType(k, c) && IsScalarLike(k, d)) return false;
  if (IsScalarLike(k, c) && IsStringLikeType(k, d)) return false;
  if (TypeKindAt(k, c) != kTkUdt) return true;
  if (IsTupleType(k, c)) return !IsTupleType(k, d);
  if (TypeKindAt(k, d) == kTkUdt && IsDerivedFrom(k, d, c)) return true;
  if (FindTypeMember(k, c, "let") != 0) return LetOperatorAccepts(k, c, d);
  return !TypeNeedsConstruction(k, c, 0);
}

bool UdtConversionRefused(Checker& k, int32_t t, int32_t s) {
  const int32_t e = NoByref(k, t), f = NoByref(k, s);
  if (TypeKindAt(k, e) != kTkUdt || TypeKindAt(k, f) != kTkUdt || e == f) return false;
  const bool te = IsTupleType(k, e), tf = IsTupleType(k, f);
  if (te && tf) return true;
  if (te != tf) return false;
  if (IsDerivedFrom(k, f, e)) return false;
  if (FindTypeMember(k, f, "cast") != 0 || FindTypeMember(k, e, "__ctor") != 0) return false;
  return FindTypeMember(k, e, "let") == 0;
}

bool CtorTakesValue(Checker& k, int32_t T, int32_t v) {
  int32_t o = FindTypeMember(k, T, "__ctor");
  const int32_t value = NoByref(k, v);
  for (int32_t steps = 0; o != 0 && steps < kCtorOverloadSteps; ++steps, o = SymNextOverload(k, o)) {
    const int32_t decl = SymDeclNodeOf(k, o);
    // A constructor the compiler made, or one the pass cannot read, may
    // take the value: the choice is typing's.
    if (KindOf(k, decl) != N_PROC) return true;
    if (RequiredParamCount(k, decl) > 1 || ParamCount(k, decl) < 1) continue;
    bool present = false;
    const int32_t p = FirstParamType(k, decl, &present);
    if (p == 0 || p == value) return true;
    if (TypeKindAt(k, p) == kTkUdt && TypeKindAt(k, value) == kTkUdt && IsDerivedFrom(k, value, p)) return true;
    if (ConversionCost(*k.types, value, p, false) < kNoConversion) return true;
  }
  return false;
}

bool StringNumberMismatch(Checker& k, int32_t t, int32_t s, int32_t tn, int32_t sn) {
  if (t == 0 || s == 0) return false;
  const int32_t a = ElementOrSelf(k, NoByref(k, t)), b = ElementOrSelf(k, NoByref(k, s));
  if (TypeKindAt(k, a) != kTkBuiltin || TypeKindAt(k, b) != kTkBuiltin) return false;
  // Both are builtins without const (NoByref and ElementOrSelf take it off):
  // a string is a string builtin, and most pairs are both numbers.
  const bool sa = IsStringBuiltin(BuiltinOf(k, a)), sb = IsStringBuiltin(BuiltinOf(k, b));
  if (sa == sb) return false;
  if (IsDerefOrIndex(k, tn) && IsCharacterString(BuiltinOf(k, a))) return false;
  if (IsDerefOrIndex(k, sn) && IsCharacterString(BuiltinOf(k, b))) return false;
  return IsNumberType(k, sb ? a : b);
}

bool StringIntoBooleanOrEnum(Checker& k, int32_t t, int32_t s, int32_t sn) {
  if (t == 0 || s == 0) return false;
  const int32_t f = NoByref(k, t);
  if (BuiltinOf(k, f) != kTyBoolean && TypeKindAt(k, f) != kTkEnum) return false;
  // A boolean and an enum meet a string as a number does (an enum given a
  // text kept the text's address); a character read out of a string is a
  // number already.
  return StringNumberMismatch(k, BuiltinTypeId(kTyInteger), s, 0, sn);
}

bool StringToPointer(Checker& k, int32_t t, int32_t s, int32_t sn) {
  if (t == 0 || s == 0) return false;
  const int32_t f = NoByref(k, t);
  int32_t g = NoByref(k, s);
  if (TypeKindAt(k, f) != kTkPointer || !IsAnyStringType(k, g)) return false;
  g = ElementOrSelf(k, g);
  if (sn == 0) return true;
  if (IsDerefOrIndex(k, sn) && TypeKindAt(k, g) == kTkBuiltin) return !IsCharacterString(BuiltinOf(k, g));
  return true;
}

bool PointerToString(Checker& k, int32_t t, int32_t s, int32_t tn) {
  if (t == 0 || s == 0) return false;
  const int32_t f = NoByref(k, t), g = NoByref(k, s);
  if (TypeKindAt(k, g) != kTkPointer || !IsAnyStringType(k, f)) return false;
  // One character written through '*' or an index is a number's place.
  const int32_t e = ElementOrSelf(k, f);
  return !(IsDerefOrIndex(k, tn) && TypeKindAt(k, e) == kTkBuiltin && IsCharacterString(BuiltinOf(k, e)));
}

bool IsCharAccessOfString(Checker& k, int32_t n, int32_t t) {
  return IsDerefOrIndex(k, n) && TypeKindAt(k, t) == kTkBuiltin && IsCharacterString(BuiltinOf(k, t));
}

int32_t BuiltinKindOfNode(Checker& k, int32_t node) {
  int32_t t = StripByref(k, TypeOfNode(k, node));
  if (t == 0) return 0;
  if (const int32_t base = FixedStringBase(*k.types, t)) t = base;
  return BuiltinOf(k, t);
}

}  // namespace vexa
