// Variables whose declaration constructs them without arguments, EXTERN and
// COMMON variables (defined elsewhere, so never initialised here), byref
// variables and what they are bound to, and unions initialised with nested
// groups.
#include <unordered_set>

#include "src/base/diag_ids.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/checker/checker.h"
#include "symbols/construction/construction_checks.h"
#include "symbols/declarations/declaration_checks.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

constexpr int32_t kArrayLayers = 16;

bool IsGroup(const Checker& k, int32_t node) {
  const uint16_t kind = KindOf(k, node);
  return kind == N_PAREN || kind == N_TUPLE || kind == N_INITIALIZER;
}

std::unordered_set<int32_t> RedimItems(Checker& k) {
  std::unordered_set<int32_t> items;
  for (int32_t n : RedimLines(k)) {
    const DeclRecord& d = NodeDeclRecord(k, n);
    for (int32_t i = 0; i < d.count; ++i) items.insert(DeclItem(k, NodeDeclRecord(k, n), i));
  }
  return items;
}

// Whether the rules below can tell nothing of a variable with these
// flags and type, whatever its declaration: it is no EXTERN or COMMON one
// and its elements are no TYPE. The entries are read as they are; a const
// layer (whose Unqual may make its plain twin) answers no.
bool ConstructsPlainly(const Checker& k, uint32_t flags, int32_t type) {
  if (flags & (kSymExtern | kSymCommon)) return false;
  const TypeEntry* e = TypeEntryOrNull(*k.types, type);
  for (int32_t i = 0; i < kArrayLayers && e && !(e->flags & kTfConst) && e->kind == kTkArray; ++i)
    e = TypeEntryOrNull(*k.types, e->base);
  return e && !(e->flags & kTfConst) && e->kind != kTkUdt;
}

}  // namespace

void CheckVariableConstruction(Checker& k) {
  const std::unordered_set<int32_t> redims = RedimItems(k);
  for (int32_t s : SymbolsOfKind(k, kDeclVar)) {
    if (ConstructsPlainly(k, SymFlagsOf(k, s), SymTypeOf(k, s))) continue;
    const int32_t item = SymDeclNodeOf(k, s);
    if (KindOf(k, item) != N_VAR_ITEM) continue;
    const uint32_t flags = SymFlagsOf(k, s);
    const int32_t init = NodeDeclRecord(k, item).b;
    if (init != 0) {
      if ((flags & (kSymExtern | kSymCommon)) && NodeDeclRecord(k, item).declFlags != KW_REDIM)
        ReportNamingSymbol(k, kVXA0656, item, s);
      continue;
    }
    if (flags & (kSymExtern | kSymImported | kSymByref)) continue;
    int32_t t = Unqual(k, SymTypeOf(k, s));
    bool forArray = false;
    if (TypeKindAt(k, t) == kTkArray) {
      for (int32_t i = 0; i < kArrayLayers && TypeKindAt(k, t) == kTkArray; ++i) t = Unqual(k, TypeBaseOf(*k.types, t));
      forArray = redims.count(item) != 0;
    }
    if (TypeKindAt(k, t) == kTkUdt && !HasDefaultConstructor(k, t, forArray)) ReportNamingSymbol(k, kVXA0657, item, s);
  }
}

// A byref variable is bound where it is declared, to something with an
// address: a literal, a computed value or a call's by-value result has none.
void CheckByrefVarInit(Checker& k) {
  for (int32_t s : SymbolsOfKind(k, kDeclVar)) {
    if (!(SymFlagsOf(k, s) & kSymByref)) continue;
    const int32_t item = SymDeclNodeOf(k, s);
    if (KindOf(k, item) != N_VAR_ITEM) continue;
    const int32_t init = NodeDeclRecord(k, item).b;
    if (init == 0) {
      if ((SymFlagsOf(k, s) & kSymExtern) || ScopeKindAt(k, SymScopeOf(k, s)) == kScopeType) continue;
      ReportNamingSymbol(k, kVXA0644, item, s);
      continue;
    }
    const uint16_t kind = KindOf(k, init);
    bool bound = !IsComputedValue(k, init);
    if (kind == N_INT_LIT || kind == N_FLOAT_LIT) {
      bound = false;
    } else if (kind == N_CALL && SymKindOf(k, SymOf(k, ListHead(k, init))) == kDeclProc) {
      bound = bound && IsByrefResultCall(k, init);
    }
    if (!bound) ReportNamingSymbol(k, kVXA0643, init, s);
  }
}

// A string and a number never convert into each other implicitly, so an
// initialiser on the other side of that line is refused; one character read
// through a string pointer is a number and passes.
void CheckStringInitAgreement(Checker& k) {
  for (int32_t s : SymbolsOfKinds(k, {kDeclVar, kDeclConst})) {
    const int32_t item = SymDeclNodeOf(k, s);
    if (KindOf(k, item) != N_VAR_ITEM) continue;
    const DeclRecord& d = NodeDeclRecord(k, item);
    if (d.a == 0 || d.b == 0) continue;
    // A type written as TYPEOF(expression) is known through the variable
    // (the select's value to send is declared so).
    const int32_t written = TypeOfNode(k, d.a);
    const int32_t declared = written ? written : SymTypeOf(k, s), given = TypeOfNode(k, d.b);
    // A value of the declared type itself is on the same side of the line.
    if (declared == 0 || given == 0 || declared == given) continue;
    if (TypeKindAt(k, Unqual(k, declared)) == kTkUdt || TypeKindAt(k, Unqual(k, given)) == kTkUdt) continue;
    if (IsAnyStringType(k, declared) == IsAnyStringType(k, given)) continue;
    const int32_t v = UnwrapParens(k, d.b);
    const uint16_t kind = KindOf(k, v);
    if (kind == N_INDEX || kind == N_DEREF) {
      const int32_t base = Unqual(k, TypeOfNode(k, kind == N_INDEX ? ListHead(k, v) : NodeUnaryOperand(k, v)));
      if (TypeKindAt(k, base) == kTkPointer) {
        const int b = BuiltinOf(k, Unqual(k, TypeBaseOf(*k.types, base)));
        if (b == kTyZstring || b == kTyWstring) continue;
      }
    }
    // A variable the compiler made holds a value the user gave elsewhere
    // (the value of a select's send case, for its channel): that value is
    // what does not convert, and the variable's name means nothing to them.
    if (SymName(k, s).rfind("__vxa", 0) == 0) {
      ReportAt(k, kVXA0698, d.b);
      continue;
    }
    ReportNamingSymbol(k, kVXA0653, item, s);
  }
}

void CheckUnionInitGroups(Checker& k) {
  for (int32_t s : SymbolsOfKind(k, kDeclVar)) {
    const int32_t t = Unqual(k, SymTypeOf(k, s));
    if (TypeKindAt(k, t) != kTkUdt || !(SymFlagsOf(k, UdtTypeSymbol(k, t)) & kSymUnion)) continue;
    const int32_t item = SymDeclNodeOf(k, s);
    if (KindOf(k, item) != N_VAR_ITEM) continue;
    const int32_t init = NodeDeclRecord(k, item).b;
    if (!IsGroup(k, init)) continue;
    for (int32_t i = 0; i < ListCount(k, init); ++i) {
      const int32_t e = ListItem(k, init, i);
      if (!IsGroup(k, e)) continue;
      ReportAt(k, kVXA0724, e);
      break;
    }
  }
}

}  // namespace vexa
