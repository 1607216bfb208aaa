// Member reach: which symbol a name stands for once a call chose its
// overload, whether a private or protected member is reachable from where
// it is used, who may assign an init-only property, and whether the
// parameterless constructor or destructor a statement needs is reachable.
#include <algorithm>
#include <string>

#include "src/base/diag_ids.h"
#include "src/base/interner.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/checker/checker.h"
#include "symbols/members/member_checks.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"
#include "symbols/types/type_checks.h"

namespace vexa {

namespace {

constexpr uint16_t kMemberAccessExempt = 0x2;

bool ReachableFrom(Checker& k, uint32_t flags, int32_t declaringType, int32_t fromType) {
  if ((flags & (kSymPrivateMember | kSymProtectedMember)) == 0) return true;
  if (fromType == 0) return false;
  if (flags & kSymPrivateMember) return Unqual(k, fromType) == Unqual(k, declaringType);
  return IsDerivedFrom(k, fromType, declaringType);
}

}  // namespace

void CollectCallTargets(Checker& k) {
  // Every entry is a node's: the table is sized once for the whole tree,
  // not grown call by call, at its first entry. Readers take an entry past
  // the end as 0, and StandingSymbol an entry of 0 as the node's own
  // symbol, which no check changes before the last reader: a callee whose
  // own symbol is its call's, as it is but for an overload chosen, needs
  // no entry, and a unit without such a choice sizes no table.
  for (int32_t i : NodesOfKind(k, N_CALL)) {
    const int32_t s = SymOf(k, i);
    if (s == 0) continue;
    const int32_t head = ListHead(k, i);
    const uint16_t hk = KindOf(k, head);
    if ((hk != N_IDENT && hk != N_MEMBER) || SymOf(k, head) == s) continue;
    if (k.symbolOverride.size() < static_cast<size_t>(NodeCount(*k.tree)) + 1)
      k.symbolOverride.resize(static_cast<size_t>(NodeCount(*k.tree)) + 1, 0);
    ListSetAt(k.symbolOverride, head, s);
  }
}

bool CanAccessMember(Checker& k, int32_t member, int32_t declaringType, int32_t fromType) {
  return ReachableFrom(k, SymFlagsOf(k, member), declaringType, fromType);
}

void CheckMemberAccess(Checker& k, int32_t node, int32_t ownerType, int32_t s) {
  if (s == 0 || !SymbolAt(*k.symbols, s)) return;
  const uint32_t flags = SymFlagsOf(k, s);
  if ((flags & (kSymPrivateMember | kSymProtectedMember)) == 0) return;
  if (KindOf(k, node) == N_MEMBER && (FlagsOf(k, node) & kMemberAccessExempt)) return;
  const int32_t owner = OwnerTypeOfMember(k, s);
  if (owner == 0) return;
  if (!CanAccessMember(k, s, owner, ownerType)) ReportNamingSymbol(k, kVXA0625, node, s);
}

void CheckInitOnlyProperty(Checker& k, int32_t node, int32_t ownerType, int32_t s) {
  // Asked for every name: the unit's procedures tell at once whether any
  // property is declared init-only.
  if (!(ProcFlagsUnion(k) & kModInitOnly) || !IsInitOnlyProperty(k, s)) return;
  const int32_t owner = OwnerTypeOfMember(k, s);
  const std::string ownerName = owner ? TypeNameAsWritten(*k.types, Unqual(k, owner)) : "";
  const bool isStatic = IsStaticProperty(k, s);
  if (k.currentProc != 0 && owner != 0 && Unqual(k, ownerType) == Unqual(k, owner)) {
    if (isStatic) {
      ReportNamingSymbol(k, kVXA0590, node, s);
    } else if (NodeDeclRecord(k, k.currentProc).op != KW_CONSTRUCTOR) {
      ReportAt(k, kVXA0596, node, SymName(k, s), ownerName);
    }
    return;
  }
  if (isStatic) ReportNamingSymbol(k, kVXA0590, node, s);
  else ReportAt(k, kVXA0596, node, SymName(k, s), ownerName);
}

void CheckMemberUse(Checker& k, int32_t node, int32_t ownerType) {
  if (KindOf(k, node) == N_MEMBER && CheckInterfaceMemberAmbiguity(k, node)) return;
  const int32_t s = StandingSymbol(k, node);
  const int32_t c = ListGetAt(k.compoundSetter, node);
  // Most names are of public symbols in a unit without init-only
  // properties: neither rule below can report on them.
  if (c == 0 && !(SymFlagsOf(k, s) & (kSymPrivateMember | kSymProtectedMember)) && !(ProcFlagsUnion(k) & kModInitOnly))
    return;
  const int32_t e = ErrorsSoFar(k);
  CheckMemberAccess(k, node, ownerType, s);
  if (ErrorsSoFar(k) == e) CheckInitOnlyProperty(k, node, ownerType, s);
  if (c != 0 && ErrorsSoFar(k) == e) {
    CheckMemberAccess(k, node, ownerType, c);
    if (ErrorsSoFar(k) == e) CheckInitOnlyProperty(k, node, ownerType, c);
  }
}

bool MemberUseRulesApply(Checker& k) {
  if (!k.compoundSetter.empty() || (ProcFlagsUnion(k) & kModInitOnly)) return true;
  // The records are read in place, block by block of the symbol table.
  const StableVector<Symbol>& table = k.symbols->symbols;
  if (table.size() < 2) return false;
  return !ForEachRecord(table, 1, table.size() - 1, [](size_t, const Symbol& s) {
    return (s.flags & (kSymPrivateMember | kSymProtectedMember)) == 0;
  });
}

int32_t EnclosingTypeOfScope(Checker& k, int32_t scope) {
  for (int32_t steps = 0; scope != 0 && steps < kCheckScopeSteps; ++steps) {
    const int32_t kind = ScopeKindAt(k, scope);
    if (kind < 0) return 0;
    const int32_t owner = ScopeOwnerAt(k, scope);
    if (kind == kScopeType) return SymTypeOf(k, owner);
    if (kind == kScopeProc) return OwnerTypeOfMember(k, owner);
    scope = ScopeParentAt(k, scope);
  }
  return 0;
}

void CheckSpecialMemberAccess(Checker& k, int32_t type, std::string_view member, int32_t fromType, int32_t offset,
                              int32_t nameId) {
  int32_t s = FindTypeMember(k, type, member);
  if (s == 0) return;
  bool closedSeen = false;
  for (int32_t steps = 0; s != 0 && steps < kCheckOverloadSteps; ++steps, s = SymNextOverload(k, s)) {
    const int32_t required = RequiredParamCount(k, SymDeclNodeOf(k, s));
    if (required != 0 && required != -1) continue;
    if (ReachableFrom(k, SymFlagsOf(k, s), type, fromType)) return;
    closedSeen = true;
  }
  if (!closedSeen) return;
  const std::string what = nameId ? NameText(k, nameId) : TypeSpelling(*k.types, Unqual(k, type));
  ReportAtOffset(k, kVXA0633, offset, what);
}

}  // namespace vexa
