// Definitions against the modifiers of their declarations, abstract
// methods (no body, no call through base), methods and procedures a unit
// declares and uses but never writes, non-static methods called through a
// type name, and values made without arguments (NEW targets and fields)
// that need a constructor taking none.
#include <algorithm>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>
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
#include "symbols/operators/operator_checks.h"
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

// The keyword a definition of the method opens with, as its declaration
// writes it.
const char* DefinitionKeyword(const DeclRecord& d) {
  switch (d.op) {
    case KW_FUNCTION: return "function";
    case KW_PROPERTY: return "property";
    case KW_OPERATOR: return "operator";
    case KW_CONSTRUCTOR: return "constructor";
    case KW_DESTRUCTOR: return "destructor";
    default: return "sub";
  }
}

bool IsStructor(const DeclRecord& d) { return d.op == KW_CONSTRUCTOR || d.op == KW_DESTRUCTOR; }

// The member as messages name it: a structor by its keyword, anything else
// by its name as declared.
std::string MemberName(Checker& k, int32_t s) {
  const DeclRecord& d = NodeDeclRecord(k, SymDeclNodeOf(k, s));
  return IsStructor(d) ? DefinitionKeyword(d) : Spelling(k, s);
}

// The declaration's line, trimmed, when it begins with DECLARE and holds
// the declaration alone (no comment, no continuation); else "".
std::string DeclareLine(Checker& k, int32_t decl) {
  if (!k.sourceTable) return "";
  int32_t line = 0;
  const int32_t file = LineAtOffset(*k.sourceTable, OffsetOf(k, decl), line);
  std::string text = SourceLineText(*k.sourceTable, file, line);
  const size_t first = text.find_first_not_of(" \t");
  const size_t last = text.find_last_not_of(" \t\r");
  if (first == std::string::npos) return "";
  text = text.substr(first, last - first + 1);
  if (AsciiLower(text).rfind("declare ", 0) != 0 || text.find('\'') != std::string::npos || text.back() == '_')
    return "";
  // OVERRIDE belongs to the declaration: a body that repeats it is refused.
  const std::string lower = AsciiLower(text);
  const std::string mark = " override";
  if (lower.size() > mark.size() && lower.compare(lower.size() - mark.size(), mark.size(), mark) == 0)
    text = text.substr(0, text.find_last_not_of(" \t", text.size() - mark.size()) + 1);
  return text;
}

// The first line of the missing definition: the declaration's own line
// without DECLARE and with the type's name where a definition writes it
// (before the method's name; after CONSTRUCTOR or DESTRUCTOR, which take
// the type's name in place of their own), so its parameters and result are
// there to copy. A line the declaration does not fill alone (a comment, a
// continuation) gives the bare shape instead.
std::string DefinitionLine(Checker& k, int32_t decl, const std::string& typeName, const std::string& member) {
  const DeclRecord& d = NodeDeclRecord(k, decl);
  const std::string keyword = DefinitionKeyword(d);
  const std::string bare =
      IsStructor(d) ? keyword + " " + typeName + "( )" : keyword + " " + typeName + "." + member;
  const std::string text = DeclareLine(k, decl);
  if (text.empty()) return bare;
  const std::string lower = AsciiLower(text);
  if (IsStructor(d) || d.op == KW_OPERATOR) {
    const size_t at = lower.find(keyword, 8);
    if (at == std::string::npos) return bare;
    size_t after = at + keyword.size();
    if (IsStructor(d)) return text.substr(8, after - 8) + " " + typeName + text.substr(after);
    while (after < text.size() && (text[after] == ' ' || text[after] == '\t')) ++after;
    return text.substr(8, after - 8) + typeName + "." + text.substr(after);
  }
  const size_t at = lower.find(AsciiLower(member), 8);
  if (at == std::string::npos) return bare;
  return text.substr(8, at - 8) + typeName + "." + text.substr(at);
}

bool DeclaredInFiles(Checker& k, int32_t offset, const std::vector<int32_t>& files) {
  int32_t file = 0;
  LocalOffset(*k.sourceTable, offset, file);
  return std::find(files.begin(), files.end(), file) != files.end();
}

// A procedure declared without a body, not ABSTRACT, in a TYPE that no
// other unit can give a body: a TYPE of one of the module's own files
// (another module may not define it, and a header shared with other units
// is not looked at), or, in a program, a TYPE of the unit's own source
// file (headers are what a program's units share, so a TYPE declared in
// one may have its bodies in another unit). Its declaration node, or 0.
int32_t MethodOnlyThisUnitDefines(Checker& k, int32_t s) {
  const Symbol* sym = SymbolAt(*k.symbols, s);
  if (!sym || sym->kind != kDeclProc || (sym->flags & (kSymExtern | kSymImported | kSymGenericInstance))) return 0;
  if (sym->attrs.linkName != 0) return 0;  // an ALIAS may name a definition outside vexa
  const Scope* scope = ScopeAt(*k.symbols, sym->scope);
  if (!scope || scope->kind != kScopeType) return 0;
  const Symbol* owner = SymbolAt(*k.symbols, scope->owner);
  if (!owner || owner->kind != kDeclType || (owner->flags & (kSymImported | kSymGenericInstance))) return 0;
  if (IsInterfaceType(k, owner->type)) return 0;
  // A TYPE of an EXTERN "C++" (or C) block has its methods in that library.
  const int32_t ownerDecl = SymDeclNodeOf(k, scope->owner);
  if (KindOf(k, ownerDecl) == N_TYPE && (NodeDeclRecord(k, ownerDecl).declFlags & (kModCxx | kModForeign))) return 0;
  const int32_t decl = SymDeclNodeOf(k, s);
  if (KindOf(k, decl) != N_PROC) return 0;
  const DeclRecord& d = NodeDeclRecord(k, decl);
  if (HasProcBody(d) || (d.declFlags & (kModAbstract | kModGeneric | kModLib))) return 0;
  if (d.extra != 0 && d.op != KW_OPERATOR) return 0;  // so may an ALIAS written on the declaration
  if (d.op != KW_SUB && d.op != KW_FUNCTION && d.op != KW_PROPERTY && d.op != KW_OPERATOR && !IsStructor(d)) return 0;
  if (!k.sourceTable) return 0;
  if (!k.symbols->moduleNameParts.empty())
    return (owner->flags & kSymModuleOwn) && DeclaredInFiles(k, sym->declOffset, k.symbols->moduleFiles) ? decl : 0;
  if (k.symbols->unitFile == 0) return 0;
  const std::vector<int32_t> own{k.symbols->unitFile};
  return DeclaredInFiles(k, owner->declOffset, own) && DeclaredInFiles(k, sym->declOffset, own) ? decl : 0;
}

// A procedure of the unit's top level declared without a body that only
// this unit can give: declared in one of the module's files, or in a
// program that is one unit and links no library of its own. Everything
// that names a definition outside vexa is left to the linker: ALIAS, LIB,
// a calling convention, an EXTERN block, a library of #inclib or -l. Its
// declaration node, or 0.
int32_t ProcOnlyThisUnitDefines(Checker& k, int32_t s) {
  const Symbol* sym = SymbolAt(*k.symbols, s);
  if (!sym || sym->kind != kDeclProc || (sym->flags & (kSymExtern | kSymImported | kSymGenericInstance))) return 0;
  if (sym->attrs.linkName != 0 || k.symbols->linksLibraries || !k.sourceTable) return 0;
  const Scope* scope = ScopeAt(*k.symbols, sym->scope);
  if (!scope || (scope->kind != kScopeGlobal && scope->kind != kScopeModule)) return 0;
  const int32_t decl = SymDeclNodeOf(k, s);
  if (KindOf(k, decl) != N_PROC) return 0;
  const DeclRecord& d = NodeDeclRecord(k, decl);
  if (d.op != KW_SUB && d.op != KW_FUNCTION) return 0;
  if (HasProcBody(d) || d.extra != 0) return 0;
  if (d.declFlags & (kModGeneric | kModLib | kModForeign | kModCxx | kModCdecl | kModStdcall | kModPascal)) return 0;
  if (!k.symbols->moduleNameParts.empty()) return DeclaredInFiles(k, sym->declOffset, k.symbols->moduleFiles) ? decl : 0;
  if (k.symbols->unitFile == 0) return 0;
  return DeclaredInFiles(k, sym->declOffset, {k.symbols->unitFile}) ? decl : 0;
}

// The first line of a top-level procedure's missing body: its declaration
// line without DECLARE, or the bare shape when the line holds more.
std::string ProcDefinitionLine(Checker& k, int32_t decl, const std::string& name) {
  const std::string text = DeclareLine(k, decl);
  return text.empty() ? std::string(DefinitionKeyword(NodeDeclRecord(k, decl))) + " " + name : text.substr(8);
}

// The owner as a definition at module level writes it: behind the
// namespaces around it, and with the type parameters of a generic
// (Geo.Box(of T)).
std::string WrittenOwner(Checker& k, int32_t owner) {
  std::string text = Spelling(k, owner);
  const int32_t decl = SymDeclNodeOf(k, owner);
  if (KindOf(k, decl) == N_TYPE && KindOf(k, NodeDeclRecord(k, decl).b) == N_BLOCK) {
    const int32_t params = NodeDeclRecord(k, decl).b;
    std::string list;
    for (int32_t i = 0; i < ListCount(k, params); ++i) {
      const int32_t item = ListItem(k, params, i);
      const int32_t name = IdentNameId(k, item);
      if (name == 0) continue;
      const std::string lower = InternedText(*k.interner, LowerIdOf(k, name));
      list += (list.empty() ? "" : ", ") +
              (k.sourceTable ? DeclaredSpelling(*k.sourceTable, lower, OffsetOf(k, item)) : lower);
    }
    if (!list.empty()) text += "(of " + list + ")";
  }
  const Scope* scope = ScopeAt(*k.symbols, SymScopeOf(k, owner));
  for (int32_t steps = 0; scope && scope->kind == kScopeNamespace && steps < 64; ++steps) {
    text = Spelling(k, scope->owner) + "." + text;
    scope = ScopeAt(*k.symbols, SymScopeOf(k, scope->owner));
  }
  return text;
}

// The TYPE that owns a member's scope.
int32_t OwnerTypeOf(Checker& k, int32_t s) {
  const Scope* scope = ScopeAt(*k.symbols, SymScopeOf(k, s));
  const Symbol* owner = scope ? SymbolAt(*k.symbols, scope->owner) : nullptr;
  return owner ? owner->type : 0;
}

// A value's type with byref, qualifiers and array layers taken off.
int32_t ValueTypeOf(Checker& k, int32_t t) {
  t = Unqual(k, StripByref(k, t));
  for (int32_t steps = 0; TypeKindAt(k, t) == kTkArray && steps < 16; ++steps) t = Unqual(k, TypeBaseOf(*k.types, t));
  return t;
}

// The TYPEs the unit makes values of: the types of its variables, fields,
// parameters and typed expressions. Such a value calls its constructor and
// destructor, and its virtual table names every virtual method, with no
// node naming them.
std::unordered_set<int32_t> TypesWithValues(Checker& k) {
  std::unordered_set<int32_t> types;
  for (int32_t s = 1; s <= SymbolCount(*k.symbols); ++s) {
    const uint8_t kind = SymKindOf(k, s);
    if (kind == kDeclVar || kind == kDeclField || kind == kDeclParam) types.insert(ValueTypeOf(k, SymTypeOf(k, s)));
  }
  // A type reference names a type without making a value; NEW makes one
  // behind the pointer it gives.
  for (int32_t n = 1; n <= NodeCount(*k.tree); ++n) {
    if (KindOf(k, n) == N_TYPEREF) continue;
    int32_t t = Unqual(k, TypeOfNode(k, n));
    if (KindOf(k, n) == N_NEW && TypeKindAt(k, t) == kTkPointer) t = TypeBaseOf(*k.types, t);
    types.insert(ValueTypeOf(k, t));
  }
  return types;
}

// The lower-case name of the TYPE that owns a member's scope.
std::string OwnerName(Checker& k, int32_t s) {
  const Scope* scope = ScopeAt(*k.symbols, SymScopeOf(k, s));
  const Symbol* owner = scope ? SymbolAt(*k.symbols, scope->owner) : nullptr;
  return owner ? AsciiLower(InternedText(*k.interner, owner->name)) : std::string();
}

}  // namespace

void CheckMethodsWithoutBodies(Checker& k) {
  if (k.symbols->moduleNameParts.empty() && k.symbols->unitFile == 0) return;
  // The methods that need a body from here, and the names of the bodies the
  // unit writes with a qualifier (Sub Acct.Show): one whose parameters match
  // no declaration has its own report already, which says more than this
  // one would. A plain body of the same name (Sub Show, the type's name
  // left out) is another procedure and leaves the method without one.
  // A top-level procedure with a body of its name that is not its own
  // (other parameters) is told about by that body's report.
  // The symbols with a body are marked by id.
  // A qualified body is known by its name and the last part of its
  // qualifier, the type it is written for: B.F lacks a body though A.F has
  // one.
  std::vector<uint8_t> defined(static_cast<size_t>(SymbolCount(*k.symbols)) + 1, 0);
  std::unordered_set<int32_t> anyBodyNames;
  std::set<std::pair<std::string, int32_t>> bodyNames;
  for (int32_t n : NodesOfKind(k, N_PROC)) {
    const DeclRecord& d = NodeDeclRecord(k, n);
    if (!HasProcBody(d)) continue;
    const int32_t s = SymOf(k, n);
    if (s > 0 && static_cast<size_t>(s) < defined.size()) defined[static_cast<size_t>(s)] = 1;
    const int32_t name = LowerIdOf(k, static_cast<int32_t>(d.name));
    if (d.qualifier != 0) {
      const std::string qualifier = AsciiLower(InternedText(*k.interner, static_cast<int32_t>(d.qualifier)));
      bodyNames.insert({qualifier.substr(qualifier.find_last_of('.') + 1), name});
    }
    anyBodyNames.insert(name);
  }
  std::vector<int32_t> wanted;
  std::unordered_set<int32_t> topLevel;
  // Both questions below are asked of procedures only, which the index of
  // symbols by kind lists in id order.
  for (int32_t s : SymbolsOfKind(k, kDeclProc)) {
    if (defined[static_cast<size_t>(s)]) continue;
    const int32_t name = LowerIdOf(k, SymNameOf(k, s));
    if (MethodOnlyThisUnitDefines(k, s) && !bodyNames.count({OwnerName(k, s), name})) {
      wanted.push_back(s);
    } else if (ProcOnlyThisUnitDefines(k, s) && !anyBodyNames.count(name)) {
      wanted.push_back(s);
      topLevel.insert(s);
    }
  }
  if (wanted.empty()) return;
  // Only a use makes the missing body an error: the linker asks for nothing
  // else, and a declaration kept for later is the unit's own affair. A
  // structor or a virtual method is used by every value of its type.
  std::unordered_set<int32_t> candidates(wanted.begin(), wanted.end()), used;
  for (int32_t n = 1; n <= NodeCount(*k.tree); ++n) {
    const int32_t s = SymOf(k, n);
    if (s != 0 && candidates.count(s) && SymDeclNodeOf(k, s) != n) used.insert(s);
    // DELETE ends the value behind its pointer, wherever the pointer came
    // from: the destructor is used though the unit may make no such value.
    if (KindOf(k, n) == N_DELETE_STMT) {
      const int32_t pointer = Unqual(k, StripByref(k, TypeOfNode(k, NodeDeclRecord(k, n).a)));
      if (TypeKindAt(k, pointer) != kTkPointer) continue;
      const int32_t dtor = FindTypeMember(k, ValueTypeOf(k, TypeBaseOf(*k.types, pointer)), "__dtor");
      if (candidates.count(dtor)) used.insert(dtor);
      continue;
    }
    // A store into a TYPE calls its own operator (LET, or the compound one)
    // with no symbol on the statement.
    if (s != 0 || KindOf(k, n) != N_AMBIGUOUS || NodeStmtClass(*k.nodeInfo, n) != kStmtAssign) continue;
    const DeclRecord& d = NodeDeclRecord(k, n);
    const int32_t target = Unqual(k, StripByref(k, TypeOfNode(k, d.a)));
    if (TypeKindAt(k, target) != kTkUdt) continue;
    const std::string op = d.op == TK_EQ ? "let" : CompoundOpSpelling(d.op);
    if (op.empty()) continue;
    for (int32_t m = FindTypeMember(k, target, op), steps = 0; m != 0 && steps < kCheckOverloadSteps;
         m = SymNextOverload(k, m), ++steps)
      if (candidates.count(m)) used.insert(m);
  }
  std::unordered_set<int32_t> valueTypes;
  bool valueTypesKnown = false;
  for (int32_t s : wanted) {
    const int32_t decl = SymDeclNodeOf(k, s);
    const DeclRecord& d = NodeDeclRecord(k, decl);
    if (!used.count(s)) {
      if (!IsStructor(d) && !(d.declFlags & (kModVirtual | kModOverride))) continue;
      if (!valueTypesKnown) valueTypes = TypesWithValues(k), valueTypesKnown = true;
      if (!valueTypes.count(Unqual(k, OwnerTypeOf(k, s)))) continue;
    }
    // A program's unit is named by its file, as a module is by its #module line.
    std::string unitName = k.symbols->moduleName;
    if (k.symbols->moduleNameParts.empty()) {
      unitName = SourceFileName(*k.sourceTable, k.symbols->unitFile);
      const size_t slash = unitName.find_last_of("/\\");
      if (slash != std::string::npos) unitName = unitName.substr(slash + 1);
      const size_t dot = unitName.rfind('.');
      if (dot != std::string::npos && dot > 0) unitName = unitName.substr(0, dot);
    }
    if (topLevel.count(s)) {
      const std::string name = Spelling(k, s);
      ReportAt(k, kVXA1320, decl, name, unitName, ProcDefinitionLine(k, decl, name));
      continue;
    }
    const Scope* scope = ScopeAt(*k.symbols, SymScopeOf(k, s));
    const std::string typeName = Spelling(k, scope->owner), member = MemberName(k, s);
    const std::string written = WrittenOwner(k, scope->owner);
    ReportAt(k, kVXA1320, decl, typeName + "." + member, unitName, DefinitionLine(k, decl, written, member));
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

namespace {

// Whether the member access, with the accesses it is the object of, is what
// a size or type built-in is asked about: sizeof( Pt.X ), len, typeof and
// offsetof take a field through its type's name, with no object.
bool AskedOfItsType(Checker& k, int32_t m) {
  int32_t top = m;
  for (int32_t steps = 0; steps < kCheckNesting; ++steps) {
    // Parentheses around the access are what holds it, before an access of
    // which it is the object.
    int32_t outer = ParenOfItem(k, top);
    if (outer == 0) outer = MemberOfObject(k, top);
    if (outer == 0) break;
    top = outer;
  }
  for (int32_t entry = FirstArgumentCall(k, top); entry >= 0;) {
    const CheckIndex::ArgumentCall a = k.index.argumentCalls[static_cast<size_t>(entry)];
    entry = a.next;
    const int32_t head = ListHead(k, a.call);
    if (KindOf(k, head) != N_IDENT) continue;
    if (IdentIs(k, head, "sizeof") || IdentIs(k, head, "len") || IdentIs(k, head, "typeof") ||
        IdentIs(k, head, "offsetof"))
      return true;
  }
  return IsTypeofOperand(k, top);
}

}  // namespace

void CheckFieldThroughType(Checker& k, int32_t m) {
  const int32_t object = NodeBinaryLeft(k, m);
  if (KindOf(k, object) != N_IDENT && KindOf(k, object) != N_MEMBER) return;
  const uint8_t ok = SymKindOf(k, SymOf(k, object));
  if (ok != kDeclType && ok != kDeclTypedef) return;
  int32_t f = SymOf(k, m);
  if (f == 0) f = SymOf(k, NodeBinaryRight(k, m));
  if (SymKindOf(k, f) != kDeclField || (SymFlagsOf(k, f) & kSymStatic)) return;
  if (AskedOfItsType(k, m)) return;
  ReportNamingSymbol(k, kVXA0999, m, f);
}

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
