// Type predicates that several conversion and initialiser checks share:
// whether a TYPE must be constructed rather than filled field by field,
// the declared type of a declaration, and which field or nested TYPE stops
// a value list from filling a TYPE. Only CheckInitializerNeedsCtor reports;
// the rest answer, with the neutral answer when a symbol or scope is missing.
#include <functional>
#include <string>

#include "src/base/diag_ids.h"
#include "src/base/types.h"
#include "src/parse/ast.h"
#include "symbols/checker/checker.h"
#include "symbols/conversions/conversion_checks.h"
#include "symbols/tables/symtab.h"
#include "symbols/types/type_checks.h"

namespace vexa {

namespace {

// Nesting of TYPE fields the predicates follow; a damaged or endless chain
// stops there with the answer that reports nothing.
constexpr int32_t kFieldDepth = 9;
constexpr int32_t kScopeSymbols = 10000;

bool IsVarLenArray(Checker& k, int32_t t) { return TypeKindAt(k, t) == kTkArray && TypeIsDynArray(*k.types, t); }

}  // namespace

bool ChainDeclares(Checker& k, int32_t type, std::string_view member) {
  int32_t t = Unqual(k, type);
  for (int32_t steps = 0; t != 0 && steps <= kCheckBaseSteps; ++steps, t = BaseTypeOf(k, t))
    if (FindTypeMember(k, t, member) != 0) return true;
  return false;
}

int32_t ForEachField(Checker& k, int32_t type, const std::function<bool(int32_t field)>& visit) {
  const Scope* sc = ScopeAt(*k.symbols, SymMemberScope(k, UdtTypeSymbol(k, type)));
  int32_t m = sc ? sc->first : 0;
  for (int32_t steps = 0; m != 0 && steps < kScopeSymbols; ++steps) {
    const Symbol* ms = SymbolAt(*k.symbols, m);
    if (!ms) break;
    const int32_t next = ms->nextInScope;
    if (ms->kind == kDeclField && visit(m)) return m;
    m = next;
  }
  return 0;
}

bool TypeNeedsConstruction(Checker& k, int32_t type, int32_t depth) {
  const int32_t t = Unqual(k, type);
  if (depth >= kFieldDepth || TypeKindAt(k, t) != kTkUdt) return false;
  if (FindTypeMember(k, t, "__ctor") != 0) return true;
  if (TypeNameOf(*k.types, t) == 0) return false;
  if (LowerIdOf(k, TypeNameOf(*k.types, t)) == LowerIdOfText(k, "object")) return true;
  return MemoizedTypeWalk(k, TypeWalk::kNeedsConstruction, t, depth, [&] {
           return ForEachField(k, t, [&](int32_t field) {
             const int32_t f = Unqual(k, SymTypeOf(k, field));
             const int b = TypeKindAt(k, f) == kTkBuiltin ? BuiltinOf(k, f) : -1;
             return IsVarLenArray(k, f) || b == kTyString || b == kTyUstring || TypeNeedsConstruction(k, f, depth + 1);
           });
         }) != 0;
}

int32_t DeclaredTypeOf(Checker& k, int32_t node) {
  if (!HasDeclOf(k, node)) return 0;
  const DeclRecord& d = NodeDeclRecord(k, node);
  if ((d.declFlags & kModVarLenResult) && SymOf(k, node) != 0) return SymTypeOf(k, SymOf(k, node));
  return TypeOfNode(k, d.a);
}

int32_t FindVarLenStringField(Checker& k, int32_t type, int32_t depth, bool withUstring) {
  if (depth >= kFieldDepth) return 0;
  const int32_t c = StripByref(k, type);
  if (TypeKindAt(k, c) != kTkUdt || IsTupleType(k, c) || FindTypeMember(k, c, "__ctor") != 0 || BaseTypeOf(k, c) != 0)
    return 0;
  int32_t found = 0;
  ForEachField(k, c, [&](int32_t field) {
    const int32_t g = Unqual(k, SymTypeOf(k, field));
    if (TypeKindAt(k, g) == kTkBuiltin) {
      const int b = BuiltinOf(k, g);
      if (b == kTyString || (withUstring && b == kTyUstring)) found = field;
    } else if (TypeKindAt(k, g) == kTkUdt) {
      found = FindVarLenStringField(k, g, depth + 1, withUstring);
    }
    return found != 0;
  });
  return found;
}

int32_t FindInitializerBlocker(Checker& k, int32_t type, int32_t depth) {
  if (depth >= kFieldDepth) return 0;
  int32_t r = Unqual(k, type);
  if (TypeKindAt(k, r) == kTkArray) r = Unqual(k, TypeBaseOf(*k.types, r));
  if (TypeKindAt(k, r) != kTkUdt || IsTupleType(k, r)) return 0;
  // A constructor call, not a value list, builds such a value.
  if (ChainDeclares(k, r, "__ctor")) return 0;
  if (ExtendsObject(k, r)) return r;
  int32_t blocker = 0;
  ForEachField(k, r, [&](int32_t field) {
    const int32_t f = SymTypeOf(k, field);
    if (f != 0 && FindInitializerBlocker(k, f, depth + 1) != 0) blocker = f;
    return blocker != 0;
  });
  return blocker;
}

bool CheckInitializerNeedsCtor(Checker& k, int32_t target, int32_t value) {
  if (target == 0 || value == 0) return false;
  int32_t v = value;
  for (int32_t steps = 0; KindOf(k, v) == N_PAREN && ListCount(k, v) == 1 && steps < kCheckParenSteps; ++steps)
    v = ListItem(k, v, 0);
  if (KindOf(k, v) != N_TUPLE) return false;
  if ((FlagsOf(k, v) & NF_TYPE_FORM) && ListHead(k, v) != 0) return false;
  const int32_t c = StripByref(k, target);
  const int32_t d = FindInitializerBlocker(k, c, 0);
  if (d == 0) return false;
  ReportSpellingType(k, d == c ? kVXA0912 : kVXA0965, v, c);
  return true;
}

}  // namespace vexa
