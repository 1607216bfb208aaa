// The stores of variable initialisers, swept over every variable with an
// initialiser and every qualified definition of one: some conversion must
// take the value, a scalar must fit one of the TYPE's constructors, and the
// source's 'operator cast' must be in reach from where the variable is
// declared.
#include "src/base/diag_ids.h"
#include "src/base/types.h"
#include "src/parse/ast.h"
#include "symbols/checker/checker.h"
#include "symbols/conversions/conversion_checks.h"
#include "symbols/members/member_checks.h"
#include "symbols/operators/operator_checks.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

[[gnu::always_inline]] inline bool IsNonEmptyGroup(Checker& k, int32_t node) {
  const uint16_t kind = KindOf(k, node);
  return (kind == N_PAREN || kind == N_TUPLE) && ListCount(k, node) > 0;
}

// The store of an initialiser into its variable: some conversion must take
// it, a scalar must fit one of the TYPE's constructors, and the source's
// 'operator cast' must be in reach from where the variable is declared.
void CheckInitializerStore(Checker& k, int32_t symbol, int32_t decl, int32_t init) {
  const int32_t type = SymTypeOf(k, symbol), initType = TypeOfNode(k, init);
  const int32_t T = StripByref(k, type), U = StripByref(k, initType);
  // A value of the variable's own type that is no TYPE needs no conversion
  // and fits no constructor: none of the three rules below can tell it.
  if (T == U && TypeKindAt(k, Unqual(k, type)) != kTkUdt) return;
  CheckUserConversion(k, decl, type, initType, false);
  if (UdtCtorRefusesScalar(k, type, init)) ReportAt(k, kVXA0738, decl);
  if (T != 0 && U != 0 && T != U && TypeKindAt(k, T) != kTkUdt)
    CheckOperatorReach(k, U, "cast", EnclosingTypeOfScope(k, SymScopeOf(k, symbol)), init);
}

// The initialiser a variable's own declaration gives it, when its store is
// checked: with a written type, not by reference, and not 'this'.
[[gnu::always_inline]] inline int32_t CheckedOwnInitializer(Checker& k, int32_t symbol) {
  const Symbol* sym = SymbolAt(*k.symbols, symbol);
  if (!sym || sym->kind != kDeclVar || (sym->flags & kSymByref) || sym->type == 0) return 0;
  const int32_t decl = SymDeclNodeOf(k, symbol);
  if (KindOf(k, decl) != N_VAR_ITEM) return 0;
  const DeclRecord& d = NodeDeclRecord(k, decl);
  return d.a != 0 && d.b != 0 && !IsThisIdent(k, d.b) ? d.b : 0;
}

// The variable a qualified item defines: what the item resolved to, or else
// the member of that name of the single type its qualifier names.
int32_t QualifiedItemSymbol(Checker& k, int32_t item) {
  if (const int32_t s = SymOf(k, item)) return s;
  const DeclRecord& d = NodeDeclRecord(k, item);
  const int32_t scope = UniqueTypeScopeOf(k, static_cast<int32_t>(d.qualifier));
  if (scope == 0 || d.name == 0) return 0;
  return LookupInScope(*k.symbols, scope, LowerIdOf(k, static_cast<int32_t>(d.name)));
}

}  // namespace

void CheckVarInitConversions(Checker& k) {
  for (int32_t s : SymbolsOfKind(k, kDeclVar)) {
    const int32_t init = CheckedOwnInitializer(k, s);
    if (init == 0) continue;
    if (IsNonEmptyGroup(k, init)) {
      // '= (n - 1)' of a TYPE with constructors is the value in
      // parentheses, which a constructor must take as it must 'n - 1': no
      // list fills such a TYPE field by field, and the build had nothing
      // to make of it.
      const int32_t value = ListItem(k, init, 0);
      if (KindOf(k, init) == N_PAREN && ListCount(k, init) == 1 &&
          FindTypeMember(k, Unqual(k, StripByref(k, SymTypeOf(k, s))), "__ctor") != 0 &&
          UdtCtorRefusesScalar(k, SymTypeOf(k, s), value))
        ReportAt(k, kVXA0738, SymDeclNodeOf(k, s));
      // '= (m)' into a number or a text is the value in parentheses: it
      // converts as the value does, where a record with no conversion
      // reached the build untold.
      else if (KindOf(k, init) == N_PAREN && ListCount(k, init) == 1 &&
               TypeKindAt(k, Unqual(k, StripByref(k, SymTypeOf(k, s)))) == kTkBuiltin)
        CheckInitializerStore(k, s, SymDeclNodeOf(k, s), value);
      continue;
    }
    // A brace list is checked element by element, and only that.
    if (KindOf(k, init) == N_INITIALIZER) CheckArrayInitList(k, SymTypeOf(k, s), init);
    else CheckInitializerStore(k, s, SymDeclNodeOf(k, s), init);
  }
  // Qualified definitions whose variable is declared by another item.
  for (int32_t n : QualifiedVarItems(k)) {
    const int32_t init = NodeDeclRecord(k, n).b;
    if (init == 0) continue;
    const int32_t s = QualifiedItemSymbol(k, n);
    if (SymKindOf(k, s) != kDeclVar || SymTypeOf(k, s) == 0) continue;
    if (IsNonEmptyGroup(k, init) || KindOf(k, init) == N_INITIALIZER) continue;
    // Checked above when the item is the variable's own declaration.
    if (SymDeclNodeOf(k, s) == n && CheckedOwnInitializer(k, s) == init) continue;
    CheckInitializerStore(k, s, n, init);
  }
}

}  // namespace vexa
