// Whether a scalar value can become a TYPE through a one-argument
// constructor or a let operator, for initialisers of variables, fields and
// array elements, and the elements of brace lists for arrays of TYPEs.
#include <string_view>

#include "src/base/diag_ids.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "symbols/checker/checker.h"
#include "symbols/conversions/conversion_checks.h"
#include "symbols/types/conversion_costs.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

constexpr int32_t kFitOverloads = 4096;
constexpr int32_t kBraceDepth = 16;
constexpr int32_t kArrayLevels = 16;

bool PointerArgFits(Checker& k, int32_t argPointer, int32_t paramPointer) {
  const int32_t ap = TypeBaseOf(*k.types, Unqual(k, argPointer)), pp = TypeBaseOf(*k.types, Unqual(k, paramPointer));
  const int32_t a = Unqual(k, ap), p = Unqual(k, pp);
  if (BuiltinOf(k, a) == kTyAny || BuiltinOf(k, p) == kTyAny) return true;
  if (TypeIsConst(*k.types, ap) && !TypeIsConst(*k.types, pp)) return false;
  if (a == p) return true;
  if (TypeKindAt(k, a) == kTkUdt && TypeKindAt(k, p) == kTkUdt) return TypeDerivationDepth(*k.types, a, p) >= 0;
  return PointerConversionCost(*k.types, argPointer, paramPointer, true, true, false) > 0;
}

// Whether a one-argument overload of the member takes the value by a
// built-in conversion: 0 one does, 1 none does, -1 undecided.
int32_t OneArgOverloadFit(Checker& k, int32_t type, int32_t value, std::string_view member) {
  int32_t o = FindTypeMember(k, type, member);
  if (o == 0) return member == "let" && BaseTypeOf(k, type) != 0 && ChainDeclares(k, type, "let") ? -1 : 1;
  const int32_t at = StripByref(k, TypeOfNode(k, value));
  for (int32_t steps = 0; o != 0 && steps < kFitOverloads; ++steps, o = SymNextOverload(k, o)) {
    const int32_t decl = SymDeclNodeOf(k, o);
    if (SymKindOf(k, o) != kDeclProc || KindOf(k, decl) != N_PROC || (NodeDeclRecord(k, decl).declFlags & kModGeneric))
      return -1;
    const DeclRecord& d = NodeDeclRecord(k, decl);
    int32_t firstParam = 0;
    bool others = true;
    for (int32_t i = 0; i < d.count; ++i) {
      const int32_t q = DeclItem(k, d, i);
      if (KindOf(k, q) != N_PARAM) continue;
      if (NodeDeclRecord(k, q).op == TK_ELLIPSIS) return -1;
      if (firstParam == 0) firstParam = q;
      else if (NodeDeclRecord(k, q).b == 0) others = false;
    }
    if (firstParam == 0 || !others) continue;
    if (FlagsOf(k, firstParam) & (NF_ARRAY | NF_VARIADIC)) return -1;
    int32_t P = TypeOfNode(k, NodeDeclRecord(k, firstParam).a);
    if (P == 0) return -1;
    const bool byref = (FlagsOf(k, firstParam) & NF_BYREF) != 0;
    if (byref) P = ByrefTo(*k.types, P);
    const int32_t pp = StripByref(k, P);
    const uint8_t kp = TypeKindAt(k, pp), ka = TypeKindAt(k, at);
    if (kp == kTkUdt) {
      if (pp == Unqual(k, type)) continue;  // the copy constructor takes no scalar
      return -1;
    }
    if (ArgDoesNotConvert(k, P, value)) continue;
    if (ka == kTkPointer) {
      if (kp == kTkPointer && PointerArgFits(k, at, pp)) return 0;
      continue;
    }
    if (kp == kTkEnum) {
      if (ka == kTkEnum && at == pp) return 0;
      continue;
    }
    if (kp == kTkPointer) {
      const int32_t ca = ValueClassOf(k, at);
      if (ka == kTkEnum) return 0;
      if (ca == 3) continue;
      if (ca != 2) return 0;
      if (IsFloatType(k, at)) continue;
      if (KindOf(k, value) == N_INT_LIT) return 0;
      if (TypeSizeOf(*k.types, pp) != TypeSizeOf(*k.types, at)) continue;
      return 0;
    }
    if (byref && ka == kTkEnum && at != pp && IsStorageNode(k, value)) continue;
    return 0;
  }
  return 1;
}

}  // namespace

bool IsScalarIntoUdt(Checker& k, int32_t type, int32_t value) {
  if (!IsPlainNamedUdt(k, Unqual(k, type)) || value == 0 || IsThisIdent(k, value)) return false;
  const int32_t v = StripByref(k, TypeOfNode(k, value));
  if (v == 0) return false;
  switch (TypeKindAt(k, v)) {
    case kTkBuiltin:
    case kTkPointer:
    case kTkEnum: return true;
    case kTkArray: return ValueClassOf(k, v) == 1;
    default: return false;
  }
}

// The TYPE's constructors exist and none of them takes the scalar. A TYPE
// that declares none while a base does has only the default and copy
// constructors made for it, neither of which takes a scalar: its value
// comes from the scalar only through a let operator.
bool UdtCtorRefusesScalar(Checker& k, int32_t type, int32_t value) {
  const int32_t t = Unqual(k, type);
  if (!IsScalarIntoUdt(k, t, value)) return false;
  if (FindTypeMember(k, t, "__ctor") != 0) return OneArgOverloadFit(k, t, value, "__ctor") == 1;
  return ChainDeclares(k, t, "__ctor") && OneArgOverloadFit(k, t, value, "let") == 1;
}

// A store of the scalar into the TYPE: no constructor (unless skipped)
// and no let operator takes it. Undecided answers never refuse.
bool UdtRefusesScalar(Checker& k, int32_t type, int32_t value, bool skipCtors) {
  const int32_t t = Unqual(k, type);
  return IsScalarIntoUdt(k, t, value) && (skipCtors || OneArgOverloadFit(k, t, value, "__ctor") == 1) &&
         OneArgOverloadFit(k, t, value, "let") == 1;
}

namespace {

void CheckBraceScalarsForUdt(Checker& k, int32_t list, int32_t element, int32_t depth) {
  if (depth > kBraceDepth) return;
  for (int32_t i = 0; i < ListCount(k, list); ++i) {
    const int32_t item = ListItem(k, list, i);
    const uint16_t kind = KindOf(k, item);
    if (kind == N_PAREN || kind == N_TUPLE || kind == N_ELIDED || item == 0) continue;
    if (kind == N_INITIALIZER) CheckBraceScalarsForUdt(k, item, element, depth + 1);
    else if (UdtCtorRefusesScalar(k, element, item)) ReportAt(k, kVXA0738, item);
  }
}

}  // namespace

void CheckArrayInitList(Checker& k, int32_t arrayType, int32_t init) {
  if (KindOf(k, init) != N_INITIALIZER) return;
  int32_t e = Unqual(k, arrayType);
  if (TypeKindAt(k, e) != kTkArray) return;
  for (int32_t level = 0; level < kArrayLevels && TypeKindAt(k, e) == kTkArray; ++level)
    e = Unqual(k, TypeBaseOf(*k.types, e));
  if (TypeKindAt(k, e) == kTkUdt) CheckBraceScalarsForUdt(k, init, e, 0);
}

}  // namespace vexa
