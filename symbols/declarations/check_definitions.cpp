// Definitions against the modifiers of their declarations, abstract
// methods (no body, no call through base), methods a module declares and
// uses but never writes, non-static methods called through a type name,
// and values made without arguments (NEW targets and fields) that need a
// constructor taking none.
#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "src/base/diag_ids.h"
#include "src/base/interner.h"
#include "src/base/source.h"
#include "src/base/text.h"
#include "src/base/types.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/checker/check_gates.h"
#include "symbols/checker/checker.h"
#include "symbols/declarations/declaration_checks.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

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

// A symbol's name as its declaration writes it.
std::string Spelling(Checker& k, int32_t s) {
  const std::string lower = InternedText(*k.interner, SymNameOf(k, s));
  const Symbol* sym = SymbolAt(*k.symbols, s);
  return k.sourceTable && sym ? DeclaredSpelling(*k.sourceTable, lower, sym->declOffset) : lower;
}

// The keyword a definition of the method opens with.
const char* DefinitionKeyword(const DeclRecord& d) { return d.op == KW_FUNCTION ? "function" : "sub"; }

// The first line of the missing definition: the declaration's own line
// without DECLARE and with the type's name before the method's, so its
// parameters and result are there to copy. A line the declaration does not
// fill alone (a comment, a continuation) gives the bare shape instead.
std::string DefinitionLine(Checker& k, int32_t decl, const std::string& typeName, const std::string& member) {
  const std::string bare = std::string(DefinitionKeyword(NodeDeclRecord(k, decl))) + " " + typeName + "." + member;
  if (!k.sourceTable) return bare;
  int32_t line = 0;
  const int32_t file = LineAtOffset(*k.sourceTable, OffsetOf(k, decl), line);
  std::string text = SourceLineText(*k.sourceTable, file, line);
  const size_t first = text.find_first_not_of(" \t");
  const size_t last = text.find_last_not_of(" \t\r");
  if (first == std::string::npos) return bare;
  text = text.substr(first, last - first + 1);
  const std::string lower = AsciiLower(text);
  if (lower.rfind("declare ", 0) != 0 || text.find('\'') != std::string::npos || text.back() == '_') return bare;
  const size_t at = lower.find(AsciiLower(member), 8);
  if (at == std::string::npos) return bare;
  return text.substr(8, at - 8) + typeName + "." + text.substr(at);
}

// The SUB or FUNCTION declared without a body, not ABSTRACT, in a TYPE of
// one of the module's own files: no other unit can give it a body (another
// module may not define it, and a header shared with other units is not
// looked at). Its declaration node, or 0.
int32_t MethodOnlyThisModuleDefines(Checker& k, int32_t s) {
  const Symbol* sym = SymbolAt(*k.symbols, s);
  if (!sym || sym->kind != kDeclProc || (sym->flags & (kSymExtern | kSymImported | kSymGenericInstance))) return 0;
  if (sym->attrs.linkName != 0) return 0;  // an ALIAS may name a definition outside vexa
  const Scope* scope = ScopeAt(*k.symbols, sym->scope);
  if (!scope || scope->kind != kScopeType) return 0;
  const Symbol* owner = SymbolAt(*k.symbols, scope->owner);
  if (!owner || owner->kind != kDeclType || !(owner->flags & kSymModuleOwn) || (owner->flags & kSymImported)) return 0;
  if (IsInterfaceType(k, owner->type)) return 0;
  const int32_t decl = SymDeclNodeOf(k, s);
  if (KindOf(k, decl) != N_PROC) return 0;
  const DeclRecord& d = NodeDeclRecord(k, decl);
  if (HasProcBody(d) || (d.op != KW_SUB && d.op != KW_FUNCTION) || (d.declFlags & (kModAbstract | kModGeneric))) return 0;
  if (!k.sourceTable) return 0;
  int32_t file = 0;
  LocalOffset(*k.sourceTable, sym->declOffset, file);
  const std::vector<int32_t>& files = k.symbols->moduleFiles;
  return std::find(files.begin(), files.end(), file) != files.end() ? decl : 0;
}

}  // namespace

void CheckMethodsWithoutBodies(Checker& k) {
  if (k.symbols->moduleNameParts.empty()) return;
  // The methods that need a body from here, and the names of the bodies the
  // module writes: a body whose parameters match no declaration has its own
  // report already, which says more than this one would.
  std::unordered_set<int32_t> defined, bodyNames;
  for (int32_t n : NodesOfKind(k, N_PROC)) {
    const DeclRecord& d = NodeDeclRecord(k, n);
    if (!HasProcBody(d)) continue;
    defined.insert(SymOf(k, n));
    bodyNames.insert(LowerIdOf(k, static_cast<int32_t>(d.name)));
  }
  std::vector<int32_t> wanted;
  for (int32_t s = 1; s <= SymbolCount(*k.symbols); ++s) {
    if (defined.count(s) || !MethodOnlyThisModuleDefines(k, s) || bodyNames.count(LowerIdOf(k, SymNameOf(k, s))))
      continue;
    wanted.push_back(s);
  }
  if (wanted.empty()) return;
  // Only a use makes the missing body an error: the linker asks for nothing
  // else, and a declaration kept for later is the module's own affair.
  std::unordered_set<int32_t> candidates(wanted.begin(), wanted.end()), used;
  for (int32_t n = 1; n <= NodeCount(*k.tree); ++n) {
    const int32_t s = SymOf(k, n);
    if (s != 0 && candidates.count(s) && SymDeclNodeOf(k, s) != n) used.insert(s);
  }
  for (int32_t s : wanted) {
    if (!used.count(s)) continue;
    const int32_t decl = SymDeclNodeOf(k, s);
    const Scope* scope = ScopeAt(*k.symbols, SymScopeOf(k, s));
    const std::string typeName = Spelling(k, scope->owner), member = Spelling(k, s);
    ReportAt(k, kVXA1320, decl, typeName + "." + member, k.symbols->moduleName,
             DefinitionLine(k, decl, typeName, member));
  }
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
  const int32_t placement = (flags & NF_PLACEMENT) ? 1 : 0;
  const int32_t args = ListCount(k, w);
  if (IsInterfaceType(k, t)) {
    ReportSpellingType(k, kVXA1007, w, t);
    return;
  }
  if (TypeKindAt(k, t) == kTkUdt) {
    if (!(flags & NF_ARRAY) && args - placement > 0) return;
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
  if (flags & NF_NEW_ANY) {
    ReportAt(k, kVXA0885, w);
    return;
  }
  if (!(flags & NF_ARRAY) && args == placement + 1 && IdentIs(k, ListItem(k, w, placement), "any"))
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
