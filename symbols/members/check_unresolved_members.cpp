// Member accesses that name resolution left unresolved, explained by what
// the object is: a builtin value has no members, an enum named directly has
// only its constants, a tuple has its fields and the positional _1, _2 ...,
// and a TYPE is searched through its declaration, its member scope and its
// bases before the member is called missing. When the object is a
// procedure whose name hides a namespace, a note says how to reach it.
#include <string>
#include <string_view>

#include "src/base/diag_ids.h"
#include "src/base/diagnostics.h"
#include "src/base/interner.h"
#include "src/base/source.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/checker/check_gates.h"
#include "symbols/checker/checker.h"
#include "symbols/members/member_checks.h"
#include "symbols/tables/symtab.h"
#include "symbols/types/type_checks.h"

namespace vexa {

namespace {

constexpr int32_t kChainTypes = 64;
constexpr int32_t kHidingScopes = 65536;
constexpr int32_t kTwinSteps = 3;
constexpr int32_t kTupleMembers = 256;
constexpr int32_t kScopeMembers = 100000;
// Spellings of nested tuples stop growing here.
constexpr size_t kSpellingChars = 4096;

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

std::string LowerAscii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// The fields of a tuple record in order, at most kTupleMembers looked at.
template <typename Visit>
void ForTupleFields(Checker& k, int32_t type, Visit visit) {
  const Scope* sc = ScopeAt(*k.symbols, SymMemberScope(k, UdtTypeSymbol(k, type)));
  int32_t m = sc ? sc->first : 0;
  for (int32_t steps = 0; m != 0 && steps < kTupleMembers; ++steps) {
    const Symbol* s = SymbolAt(*k.symbols, m);
    if (!s) return;
    if (s->kind == kDeclField) visit(m);
    m = s->nextInScope;
  }
}


// A tuple's elements are named by their own names (resolved earlier) or
// by position: _1 up to the field count.
void CheckTupleMember(Checker& k, int32_t tuple, int32_t receiver, int32_t member) {
  if (KindOf(k, member) != N_IDENT) return;
  if (KindOf(k, receiver) == N_IDENT && StartsWith(IdentText(k, receiver), "$")) return;
  int32_t fields = 0;
  ForTupleFields(k, tuple, [&](int32_t) { ++fields; });
  if (fields == 0) return;
  const std::string name = IdentText(k, member);
  if (name.size() >= 2 && name.size() <= 4 && name[0] == '_') {
    int32_t n = 0;
    bool digits = true;
    for (size_t i = 1; i < name.size(); ++i) {
      digits = digits && name[i] >= '0' && name[i] <= '9';
      n = n * 10 + (name[i] - '0');
    }
    if (digits && n >= 1 && n <= fields) return;
  }
  ReportAt(k, kVXA0739, member, TupleSpelling(k, tuple, 0), name);
}

// Whether the member scope holds a member with that lower name, or a field
// of an unnamed TYPE through which nested members are reached.
bool ScopeHoldsMember(Checker& k, int32_t scope, int32_t lowerId) {
  const Scope* sc = ScopeAt(*k.symbols, scope);
  int32_t m = sc ? sc->first : 0;
  for (int32_t steps = 0; m != 0 && steps < kScopeMembers; ++steps) {
    const Symbol* sym = SymbolAt(*k.symbols, m);
    if (!sym) return false;
    if (LowerIdOf(k, sym->name) == lowerId) return true;
    if (sym->kind == kDeclField) {
      const int32_t ft = Unqual(k, sym->type);
      if (TypeKindAt(k, ft) == kTkUdt && TypeNameOf(*k.types, ft) == 0) return true;
    }
    m = sym->nextInScope;
  }
  return false;
}

void ExplainUdtMember(Checker& k, int32_t node, int32_t W, int32_t object, int32_t member) {
  std::string name = NameText(k, TypeNameOf(*k.types, W));
  if (name.find('(') != std::string::npos || IsSyntheticUdt(k, W)) {
    CheckTupleMember(k, W, object, member);
    return;
  }
  if (const size_t angle = name.find('<'); angle != std::string::npos) name.resize(angle);
  const std::string lower = LowerAscii(IdentText(k, member));
  if (lower == "constructor" || lower == "destructor") return;
  // 'ToText' of a type that derives text is its derived member; the rules
  // of derived members judge it.
  if (lower == "totext" && CheckToTextUse(k, node, W)) return;
  const int32_t lowerId = LowerIdOfText(k, lower);
  int32_t t = W;
  for (int32_t visited = 0; t != 0 && visited < kChainTypes; ++visited, t = BaseTypeOf(k, t)) {
    const int32_t sym = UdtTypeSymbol(k, t);
    const int32_t scope = SymMemberScope(k, sym);
    if (sym == 0 || scope == 0) return;
    if (TypeDeclaresMember(k, sym, lowerId) || ScopeHoldsMember(k, scope, lowerId)) return;
  }
  if (StartsWith(lower, "__vxa_pos")) return;
  ReportAt(k, kVXA0739, member, name, lower);
}

}  // namespace

std::string TupleSpelling(Checker& k, int32_t type, int32_t depth) {
  const int32_t t = Unqual(k, type);
  if (depth > kCheckBaseSteps || !IsTupleType(k, t)) return TypeSpelling(*k.types, t);
  std::string fields;
  ForTupleFields(k, t, [&](int32_t field) {
    if (fields.size() > kSpellingChars) return;
    if (!fields.empty()) fields += ", ";
    fields += TupleSpelling(k, SymTypeOf(k, field), depth + 1);
  });
  return fields.empty() ? TypeSpelling(*k.types, t) : "(" + fields + ")";
}

bool TypeDeclaresMember(Checker& k, int32_t typeSymbol, int32_t lowerId) {
  const int32_t decl = SymDeclNodeOf(k, typeSymbol);
  if (KindOf(k, decl) != N_TYPE) return false;
  const int32_t count = NodeDeclRecord(k, decl).count;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t child = DeclItem(k, NodeDeclRecord(k, decl), i);
    const uint16_t ck = KindOf(k, child);
    if (ck != N_VAR && ck != N_CONST && ck != N_TYPE && ck != N_FIELD && ck != N_ENUM && ck != N_PROC) continue;
    if (LowerIdOf(k, static_cast<int32_t>(NodeDeclRecord(k, child).name)) == lowerId) return true;
  }
  return false;
}

void ExplainHiddenProcedure(Checker& k, int32_t symbol, int32_t node, const std::string& text) {
  const int32_t lowerName = LowerIdOf(k, SymNameOf(k, symbol));
  int32_t scope = SymScopeOf(k, symbol);
  for (int32_t steps = 0; scope != 0 && steps < kHidingScopes; ++steps, scope = ScopeParentAt(k, scope)) {
    int32_t found = LookupInScope(*k.symbols, scope, lowerName);
    for (int32_t twin = 0; found != 0 && twin <= kTwinSteps; ++twin) {
      const Symbol* s = SymbolAt(*k.symbols, found);
      if (!s) break;
      if (s->kind == kDeclNamespace) {
        std::string proc = SymName(k, symbol);
        const int32_t owner = ScopeOwnerAt(k, SymScopeOf(k, symbol));
        if (SymKindOf(k, owner) == kDeclType) proc = SymName(k, owner) + "." + proc;
        const int32_t ownScope = s->memberScope;
        const int32_t ownNamespace = ScopeOwnerAt(k, ownScope);
        const bool imported = SymKindOf(k, ownNamespace) == kDeclNamespace && IsImportedModuleSymbol(*k.symbols, ownNamespace);
        const std::string hint = imported ? "the imported module '" + text +
                                                "'; to reach it, alias the import (#import \"...\" as <name>) or "
                                                "rename the procedure"
                                          : "the namespace '" + text + "'; to reach it, rename the procedure";
        AddRelatedNote(*k.sink, kVXA0865, SpanAt(OffsetOf(k, node)), text, proc, hint);
        return;
      }
      found = s->twin;
    }
  }
}

void ExplainUnresolvedMember(Checker& k, int32_t node) {
  uint16_t op = 0;
  int32_t object = NodeBinaryLeft(k, node, &op);
  const int32_t member = NodeBinaryRight(k, node);
  if ((op != TK_DOT && op != TK_ARROW) || object == 0 || member == 0 || KindOf(k, member) != N_IDENT) return;
  if (!IsUnresolvedOrThisMember(k, object, SymOf(k, node), SymOf(k, member))) return;
  if (KindOf(k, object) == N_PAREN && KindOf(k, UnwrapParens(k, object)) == N_DEREF) object = UnwrapParens(k, object);
  int32_t os = SymOf(k, object);
  // An element of an array field (s.Bags(1).Laebl), or one reached
  // through a pointer (h[i].esq), names its variable through its head;
  // unexplained, the member reached the build unbound.
  if (os == 0 && (KindOf(k, object) == N_CALL || KindOf(k, object) == N_INDEX)) {
    const int32_t head = ListHead(k, object);
    int32_t named = SymOf(k, head);
    if (named == 0 && KindOf(k, head) == N_MEMBER) named = SymOf(k, NodeBinaryRight(k, head));
    const uint8_t nk = SymKindOf(k, named);
    if (nk == kDeclField || nk == kDeclVar || nk == kDeclParam) os = named;
  }
  // A list of values written in place names no symbol: its type tells
  // its members, as a variable's does. type( ... ) with no type to build
  // is told as that.
  const int32_t list = UnwrapParens(k, object);
  const bool listValue = os == 0 && KindOf(k, list) == N_TUPLE &&
                         (!(FlagsOf(k, list) & NF_TYPE_FORM) || ListHead(k, list) != 0);
  if (os == 0 && !listValue) {
    // A number or a text worked out in place ((0).x, (i + 1).x, Len(s).x)
    // names no symbol either, and its type has no members as a variable's
    // has none; unexplained, the member reached the lowering unbound.
    const int32_t t = Unqual(k, StripByref(k, TypeOfNode(k, object)));
    // A name in parentheses ((at).value) is the named value's, whose name
    // the parentheses hide; a name that names nothing is told as that.
    const bool unnamed = (KindOf(k, list) != N_IDENT && KindOf(k, list) != N_MEMBER) || SymOf(k, list) != 0;
    if (op == TK_DOT && unnamed &&
        (TypeKindAt(k, t) == kTkBuiltin || FixedStringBase(*k.types, t) != 0))
      ReportAt(k, kVXA0739, member, TypeSpelling(*k.types, t), WrittenIdent(k, member));
    // A TYPE worked out in place ((a + a).tga, mk(9).tga) has the members
    // its type declares; another one reached the build unbound.
    else if (op == TK_DOT && unnamed && KindOf(k, list) != N_TUPLE && IsPlainNamedUdt(k, t))
      ExplainUdtMember(k, node, t, object, member);
    return;
  }
  const uint8_t dk = listValue ? static_cast<uint8_t>(kDeclVar) : SymKindOf(k, os);
  const uint16_t ok = KindOf(k, object);
  // A named constant is explained as a variable of its type is: left
  // unexplained, `K.x` would reach the lowering with no member bound.
  if (dk == kDeclProc) {
    if (ok != N_CALL && ok != N_INDEX && ok != N_MEMBER && ok != N_DEREF && ok != N_IDENT) return;
  } else if (dk != kDeclVar && dk != kDeclParam && dk != kDeclField && dk != kDeclType && dk != kDeclEnum &&
             dk != kDeclTypedef && dk != kDeclConst) {
    return;
  }
  const int32_t objectType = StripByref(k, TypeOfNode(k, object));
  if (objectType == 0) return;
  int32_t W = objectType;
  if (TypeKindAt(k, W) == kTkPointer) W = Unqual(k, TypeBaseOf(*k.types, W));
  const uint8_t wk = TypeKindAt(k, W);
  // An array's members are its elements' only when one is chosen.
  if (NamesWholeArray(k, object, false)) {
    ReportAt(k, kVXA0649, object);
    return;
  }
  if (wk == kTkBuiltin || FixedStringBase(*k.types, W) != 0) {
    if (op != TK_DOT || TypeKindAt(k, objectType) == kTkPointer) return;
    if (ok == N_IDENT && StartsWith(IdentText(k, object), "$")) return;
    const int32_t named = ok == N_CALL ? ListHead(k, object) : object;
    const std::string spelled = TypeSpelling(*k.types, W);
    const std::string text = KindOf(k, named) == N_IDENT ? WrittenIdent(k, named) : spelled;
    ReportAt(k, kVXA0972, member, text, WrittenIdent(k, member), spelled);
    if (ok == N_IDENT && dk == kDeclProc) ExplainHiddenProcedure(k, os, object, text);
    return;
  }
  if (wk == kTkEnum) {
    if (dk == kDeclVar || dk == kDeclParam || dk == kDeclField || dk == kDeclProc) return;
    ReportAt(k, kVXA0739, member, TypeSpelling(*k.types, W), IdentText(k, member));
    return;
  }
  if (wk == 9) {
    CheckTupleMember(k, W, object, member);
    return;
  }
  if (wk == kTkUdt) ExplainUdtMember(k, node, W, object, member);
}

}  // namespace vexa
