// Definitions against the modifiers of their declarations, abstract
// methods (no body, no call through base), non-static methods called
// through a type name, and values made without arguments (NEW targets and
// fields) that need a constructor taking none.
#include <string>

#include "src/base/diag_ids.h"
#include "src/base/interner.h"
#include "src/base/types.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/check/check.h"
#include "symbols/check/check_gates.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

constexpr uint16_t kNewUninitialised = 0x4, kNewArray = 0x40, kNewPlacement = 0x1000;

}  // namespace

bool HasDefaultConstructor(Checker& k, int32_t type, bool redim) {
  int32_t c = FindTypeMember(k, type, "__ctor");
  if (c == 0) return true;
  for (int32_t steps = 0; c != 0 && steps < 1000; ++steps, c = SymNextOverload(k, c)) {
    const int32_t decl = SymDeclNodeOf(k, c);
    if (KindOf(k, decl) != N_PROC) return true;
    if (!redim && RequiredParamCount(k, decl) == 0) return true;
    if (redim && ParamCount(k, decl) == 0 && !(NodeDeclRecord(k, decl).declFlags & (kModStdcall | kModPascal)))
      return true;
  }
  return false;
}

void CheckDefinitionModifiers(Checker& k, int32_t d) {
  const DeclRecord& def = NodeDeclRecord(k, d);
  if (!HasProcBody(def)) return;
  const int32_t s = SymOf(k, d);
  const int32_t c = SymDeclNodeOf(k, s);
  if (s == 0 || c == 0 || c == d || KindOf(k, c) != N_PROC) return;
  const uint32_t dm = def.declFlags, cm = NodeDeclRecord(k, c).declFlags;
  if ((dm & kModStatic) && !(cm & kModStatic)) ReportAt(k, kVXA0696, d, "STATIC");
  if ((dm & kModConst) && !(cm & kModConst)) ReportAt(k, kVXA0696, d, "CONST");
  if ((dm & kModVirtual) && !(cm & (kModVirtual | kModAbstract))) ReportAt(k, kVXA0696, d, "VIRTUAL");
  if ((dm & kModAbstract) && !(cm & kModAbstract)) ReportAt(k, kVXA0696, d, "ABSTRACT");
  if ((cm & kModAbstract) && !(dm & kModAbstract)) ReportNamingSymbol(k, kVXA0646, d, s);
}

void CheckBaseAbstractCall(Checker& k, int32_t m) {
  const int32_t object = NodeBinaryLeft(k, m);
  if (KindOf(k, object) != N_IDENT || LowerIdOf(k, IdentNameId(k, object)) != k.baseNameId) return;
  const int32_t s = SymOf(k, m);
  const int32_t decl = SymDeclNodeOf(k, s);
  if (SymKindOf(k, s) == kDeclProc && KindOf(k, decl) == N_PROC && (NodeDeclRecord(k, decl).declFlags & kModAbstract))
    ReportNamingSymbol(k, kVXA0717, m, s);
}

namespace {

// A call through a member, out of line: the rule runs for every call and
// statement, and the others then set up no frame for the tests below.
[[gnu::noinline]] void CheckStaticMemberCallee(Checker& k, int32_t n, int32_t callee) {
  const int32_t object = NodeBinaryLeft(k, callee);
  if (KindOf(k, object) != N_IDENT && KindOf(k, object) != N_MEMBER) return;
  const uint8_t ok = SymKindOf(k, SymOf(k, object));
  if (ok != kDeclType && ok != kDeclTypedef) return;
  int32_t p = SymOf(k, n);
  if (p == 0) p = SymOf(k, callee);
  if (p == 0) p = SymOf(k, NodeBinaryRight(k, callee));
  const int32_t decl = SymDeclNodeOf(k, p);
  if (SymKindOf(k, p) != kDeclProc || KindOf(k, decl) != N_PROC) return;
  if ((NodeDeclRecord(k, decl).declFlags & kModStatic) || (SymFlagsOf(k, p) & kSymStatic)) return;
  // An instance of a generic method is declared by a copy of its
  // definition; STATIC stays on the template's declaration in the type.
  const std::string_view name = InternedView(*k.interner, SymNameOf(k, p));
  const size_t angle = name.find('<');
  if (angle != std::string_view::npos) {
    int32_t t = LookupInScope(*k.symbols, SymScopeOf(k, p), LowerIdOfText(k, name.substr(0, angle)));
    for (int32_t steps = 0; t != 0 && steps < kCheckOverloadSteps; ++steps, t = SymNextOverload(k, t)) {
      const int32_t td = SymDeclNodeOf(k, t);
      if (KindOf(k, td) == N_PROC && (NodeDeclRecord(k, td).declFlags & kModStatic)) return;
    }
  }
  ReportNamingSymbol(k, kVXA0999, callee, p);
}

}  // namespace

void CheckStaticMemberCall(Checker& k, int32_t n, uint16_t kind) {
  int32_t callee = 0;
  if (kind == N_CALL) {
    callee = ListHead(k, n);
  } else if (kind == N_AMBIGUOUS) {
    const DeclRecord& d = NodeDeclRecord(k, n);
    if (!HasNoAssignOp(d)) return;
    callee = d.a;
  } else {
    return;
  }
  if (KindOf(k, callee) != N_MEMBER) return;
  CheckStaticMemberCallee(k, n, callee);
}

void CheckNewTarget(Checker& k, int32_t w) {
  const int32_t t = Unqual(k, TypeOfNode(k, ListHead(k, w)));
  if (t == 0) return;
  const uint16_t flags = FlagsOf(k, w);
  const int32_t placement = (flags & kNewPlacement) ? 1 : 0;
  const int32_t args = ListCount(k, w);
  if (IsInterfaceType(k, t)) {
    ReportSpellingType(k, kVXA1007, w, t);
    return;
  }
  if (TypeKindAt(k, t) == kTkUdt) {
    if (!(flags & kNewArray) && args - placement > 0) return;
    if (!HasDefaultConstructor(k, t, false)) ReportWithName(k, kVXA0657, w, TypeNameOf(*k.types, t));
    return;
  }
  if (TypeKindAt(k, t) == kTkArray) {
    const int b = BuiltinOf(k, Unqual(k, TypeBaseOf(*k.types, t)));
    if (b == kTyZstring || b == kTyWstring || b == kTyFixstr || b == kTyFixustr) ReportAt(k, kVXA0706, w);
    return;
  }
  const int b = BuiltinOf(k, t);
  if (b == kTyZstring || b == kTyWstring) {
    ReportAt(k, kVXA0705, w);
    return;
  }
  if (b != kTyString) return;
  if (flags & kNewUninitialised) {
    ReportAt(k, kVXA0885, w);
    return;
  }
  if (!(flags & kNewArray) && args == placement + 1 && IdentIs(k, ListItem(k, w, placement), "any"))
    ReportAt(k, kVXA0885, w);
}

void CheckFieldDefaultCtors(Checker& k) {
  const int32_t baseExact = InternName(*k.interner, "base");
  for (int32_t s : SymbolsOfKind(k, kDeclField)) {
    if ((SymFlagsOf(k, s) & kSymStatic) || SymNameOf(k, s) == baseExact) continue;
    if (SymTypeOf(k, s) == 0) continue;
    // Only a field of a TYPE (or an array of one) can lack its constructor:
    // that is told first, from the field's own record.
    int32_t t = Unqual(k, SymTypeOf(k, s));
    for (int32_t steps = 0; TypeKindAt(k, t) == kTkArray && steps < 16; ++steps) t = Unqual(k, TypeBaseOf(*k.types, t));
    if (TypeKindAt(k, t) != kTkUdt) continue;
    const int32_t decl = SymDeclNodeOf(k, s);
    const Symbol* sym = SymbolAt(*k.symbols, s);
    int32_t anchor = 0;
    const int32_t scope = SymScopeOf(k, s);
    const int32_t owner = ScopeOwnerAt(k, scope);
    if (decl != 0) {
      if (KindOf(k, decl) != N_FIELD || NodeDeclRecord(k, decl).c != 0) continue;
      anchor = OffsetOf(k, decl);
    } else {
      if (InternedView(*k.interner, SymNameOf(k, owner)).find('<') == std::string_view::npos) continue;
      anchor = sym ? sym->declOffset : 0;
    }
    if (ScopeAt(*k.symbols, scope) == nullptr) continue;
    if (SymKindOf(k, owner) == kDeclType && (SymFlagsOf(k, owner) & kSymUnion)) continue;
    if (HasDefaultConstructor(k, t, false)) continue;
    ReportAtOffset(k, kVXA0657, anchor, SymName(k, s));
  }
}

}  // namespace vexa
