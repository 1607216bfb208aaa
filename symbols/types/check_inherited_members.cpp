// Members that dispatch through a virtual table need a type that extends
// 'object', operator new and delete are static and never virtual, and a
// derived type must reach its base's default constructor and destructor.
#include <string>

#include "src/base/diag_ids.h"
#include "src/base/interner.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/checker/checker.h"
#include "symbols/tables/symtab.h"
#include "symbols/types/type_checks.h"

namespace vexa {

namespace {

// Checks virtual and abstract procedures against their owner type, and derived types against their
// base's special members. Both exported checks sweep the symbol table independently and need no
// order between them. This helper places the base reports at the derived type's declaration, or at
// offset 0 when the symbol does not exist.
int32_t DeclOffsetOf(const Checker& k, int32_t symbol) {
  const Symbol* s = SymbolAt(*k.symbols, symbol);
  return s ? s->declOffset : 0;
}

}  // namespace

void CheckVirtualMembers(Checker& k) {
  // The union of all procedure flags spares the sweep when no procedure is abstract or virtual.
  if (!(ProcFlagsUnion(k) & (kModAbstract | kModVirtual))) return;
  for (int32_t s : SymbolsOfKind(k, kDeclProc)) {
    const int32_t decl = SymDeclNodeOf(k, s);
    if (KindOf(k, decl) != N_PROC || !(NodeDeclRecord(k, decl).declFlags & (kModAbstract | kModVirtual))) continue;
    std::string name = SymName(k, s);
    // Names are lowered first, so 'New' and 'DELETE[]' match too; such a member skips the owner
    // check.
    for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (name == "new" || name == "delete" || name == "new[]" || name == "delete[]") {
      ReportAt(k, kVXA0647, decl);
      continue;
    }
    const int32_t scope = SymScopeOf(k, s);
    if (ScopeKindAt(k, scope) != kScopeType) continue;
    const int32_t owner = SymTypeOf(k, ScopeOwnerAt(k, scope));
    if (owner != 0 && !ExtendsObject(k, owner)) ReportNamingSymbol(k, kVXA0645, decl, s);
  }
}

void CheckBasePrivateSpecials(Checker& k) {
  for (int32_t s : SymbolsOfKind(k, kDeclType)) {
    if (SymTypeOf(k, s) == 0) continue;
    const int32_t base = BaseTypeOf(k, SymTypeOf(k, s));
    if (base == 0) continue;
    int32_t c = FindTypeMember(k, base, "__ctor");
    for (int32_t steps = 0; c != 0 && steps < kCheckOverloadSteps; ++steps, c = SymNextOverload(k, c)) {
      const int32_t decl = SymDeclNodeOf(k, c);
      if (KindOf(k, decl) != N_PROC) break;
      // The first constructor callable without arguments decides. Given (integer) and then a
      // private one with no required parameters, the first is passed over and the second reports
      // VXA0662.
      if (RequiredParamCount(k, decl) > 0) continue;
      if (SymFlagsOf(k, c) & kSymPrivateMember) ReportAtOffset(k, kVXA0662, DeclOffsetOf(k, s), SymName(k, s));
      break;
    }
    const int32_t d = FindTypeMember(k, base, "__dtor");
    if (d != 0 && (SymFlagsOf(k, d) & kSymPrivateMember)) ReportAtOffset(k, kVXA0663, DeclOffsetOf(k, s), SymName(k, s));
  }
}

}  // namespace vexa
