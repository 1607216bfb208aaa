#include "symbols/collect/decl_collect.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "src/base/diag_catalogue.h"
#include "src/base/diagnostics.h"
#include "src/base/interner.h"
#include "src/base/source.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"
#include "symbols/collect/decl_collect_internal.h"

namespace vexa {

using namespace collect;

namespace {

// Builtin type numbers of the predeclared names, taken from the type table
// itself so they cannot drift from it.
constexpr int kBooleanType = kTyBoolean;
constexpr int kLongType = kTyLong;
constexpr int kZstringType = kTyZstring;

constexpr uint32_t kSymCallerInfo = 0x80000000u;
constexpr uint32_t kSymDefinedAfterExtern = 0x400000;
constexpr uint32_t kSymExternImport = 0x8000000;
constexpr uint32_t kSymEnumRedeclared = 0x20000000;
// The declaration flags of a TYPE that its type-table record leaves out.
constexpr uint32_t kTypeAuxDropped = kModForeign | kModCxx | kModPublic | kModModulePrivate | kModExternC;

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& ch : out)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return out;
}

// The `length` bytes at a global offset; shorter when they run past their file.
std::string_view SourceTextAt(const SourceTable& t, int32_t global, int32_t length) {
  int32_t file = 0;
  int32_t local = LocalOffset(t, global, file);
  const SourceFile* f = SourceFileAt(t, file);
  if (!f || local < 0 || length < 0 || local > f->length()) return {};
  std::string_view all(f->text);
  return all.substr(static_cast<size_t>(local), static_cast<size_t>(length));
}

// The keyword whose lower-case id is `name`, as a token kind; 0 when the name is no keyword.
int32_t KeywordKind(DeclCollector& c, int32_t name) {
  if (name < 1 || name > kKeywordIds) return 0;
  int32_t kind = name + kFirstKeywordKind - 1;
  return Lower(TokenKindSpelling(static_cast<uint64_t>(kind))) == Text(c, name) ? kind : 0;
}

bool IsTypeDeclNode(DeclCollector& c, int32_t node) {
  uint16_t k = node > 0 && node <= NodeCount(*c.tree) ? NodeKindAt(*c.tree, node) : 0;
  return k == N_TYPE || k == N_INTERFACE;
}

// Whether a member scope holds something a local of the same name would hide.
bool HasValueMembers(DeclCollector& c, int32_t scope) {
  const Scope* s = ScopeAt(*c.symbols, scope);
  int32_t steps = 0;
  for (int32_t m = s ? s->first : 0; m != 0 && steps < 65536; ++steps) {
    const Symbol* sym = SymbolAt(*c.symbols, m);
    if (!sym) break;
    uint8_t k = sym->kind;
    if (k == kDeclVar || k == kDeclConst || k == kDeclProc || k == kDeclEnum || k == kDeclEnumConst) return true;
    m = sym->nextInScope;
  }
  return false;
}

bool IsGenericProcSymbol(DeclCollector& c, const Symbol* s) {
  if (!s || s->kind != kDeclProc) return false;
  int32_t node = static_cast<int32_t>(s->payload);
  if (node <= 0 || node > NodeCount(*c.tree) || NodeKindAt(*c.tree, node) != N_PROC) return false;
  return (Decl(c, node).declFlags & kModGeneric) != 0;
}

// FindOuterValueClash for the symbol the lookup of the name in the scope
// found, or 0: the local clash test has made that lookup already.
int32_t OuterValueClashFrom(DeclCollector& c, int32_t found) {
  for (int round = 0; round < 2 && found != 0; ++round) {
    const Symbol* s = SymbolAt(*c.symbols, found);
    if (!s) return 0;
    bool kindOk = s->kind == kDeclConst || s->kind == kDeclProc || s->kind == kDeclNamespace;
    if (kindOk && !(s->flags & kSymImported) && !InPseudoFile(c, s->declOffset) && !IsGenericProcSymbol(c, s))
      return found;
    found = s->twin;
  }
  return 0;
}

// Whether the walk out of `scope` meets a generic procedure's scope at or
// before scope `last`, where a local clashes with nothing.
bool InGenericProcUpTo(DeclCollector& c, int32_t scope, int32_t last) {
  int32_t d = scope;
  for (int32_t visits = 0; d != 0 && visits < 65535; ++visits) {
    if (ScopeKindOf(c, d) == kScopeProc &&
        IsGenericProcSymbol(c, SymbolAt(*c.symbols, ScopeAt(*c.symbols, d)->owner)))
      return true;
    if (d == last) return false;
    d = ScopeParent(c, d);
  }
  return false;
}

// FindLocalClash without the generic procedures' exemption.
int32_t FindLocalClashAnywhere(DeclCollector& c, int32_t scope, int32_t name, uint8_t kind, int32_t declared,
                               int32_t& at) {
  int32_t d = scope;
  for (int32_t visits = 0; d != 0 && visits < 65535; ++visits) {
    at = d;
    int32_t dk = ScopeKindOf(c, d);
    // The new local itself, of its own kind and without a twin, is no type
    // and no enum: its scope forbids nothing.
    if (d == scope && declared != 0) {
      if (dk != kScopeProc && dk != kScopeBlock) return 0;
      d = ScopeParent(c, d);
      continue;
    }
    // A scope of any other kind than a procedure's or a block's ends the
    // walk, and without a key of the name in such a scope every lookup
    // below answers 0, so the walk ends with no clash: nearly every local's
    // name is declared only in procedures and blocks.
    if (dk != kScopeProc && dk != kScopeBlock && !NameMayBeOutsideLocals(*c.symbols, name)) return 0;
    // One lookup answers both questions below: the type-space answer is the
    // symbol found or its twin, and a name the scope does not hold has
    // neither, which is the common case for a new local.
    const int32_t e = LookupInScope(*c.symbols, d, name);
    const Symbol* es = SymbolAt(*c.symbols, e);
    int32_t ty = e;
    if (es && !IsTypeSpaceKind(es->kind) && SymbolAt(*c.symbols, es->twin))
      ty = LookupInScopeAs(*c.symbols, d, name, true);
    const Symbol* ts = SymbolAt(*c.symbols, ty);
    if (ts && IsTypeSpaceKind(ts->kind) && ts->kind == kDeclType && !(ts->flags & kSymGenericInstance) &&
        !InPseudoFile(c, ts->declOffset)) {
      int32_t decl = static_cast<int32_t>(ts->payload);
      DeclRecord r = IsTypeDeclNode(c, decl) ? Decl(c, decl) : DeclRecord{};
      bool clash = false;
      if (IsTypeDeclNode(c, decl) && NodeKindAt(*c.tree, decl) == N_TYPE && r.c != 0) clash = true;
      else if (r.b == 0 && HasValueMembers(c, ts->memberScope)) clash = true;
      if (clash) return ty;
    }
    if (kind == kDeclVar && es && es->kind == kDeclEnum) return e;
    if (dk == kScopeProc || dk == kScopeBlock) {
      d = ScopeParent(c, d);
      continue;
    }
    if (d == scope) return 0;
    if (dk == kScopeGlobal || dk == kScopeModule || dk == kScopeNamespace) return e != 0 ? OuterValueClashFrom(c, e) : 0;
    if (dk == kScopeType) {
      int32_t m = LookupInScope(*c.symbols, d, name);
      const Symbol* ms = SymbolAt(*c.symbols, m);
      if (ms && (ms->kind == kDeclProc || ms->kind == kDeclConst)) return m;
    }
    return 0;
  }
  return 0;
}

// The symbol of a local's name that an enclosing scope forbids, or 0.
// `declared`, when not 0, is the new local itself, which took its key's
// slot without a twin and is what a lookup of the name in `scope` answers.
// A local of a generic procedure clashes with nothing from that procedure's
// scope out; whether one was passed is asked only of a clash found, which
// is rare, instead of at every procedure scope of every walk.
int32_t FindLocalClash(DeclCollector& c, int32_t scope, int32_t name, uint8_t kind, int32_t declared) {
  int32_t at = 0;
  const int32_t clash = FindLocalClashAnywhere(c, scope, name, kind, declared, at);
  return clash != 0 && InGenericProcUpTo(c, scope, at) ? 0 : clash;
}

void ReportLocalClash(DeclCollector& c, int32_t clash, int32_t name, int32_t offset) {
  const Symbol* s = SymbolAt(*c.symbols, clash);
  int id = kVXA0777;
  if (s->kind == kDeclConst || s->kind == kDeclProc) id = kVXA0945;
  else if (s->kind == kDeclEnum) id = kVXA0834;
  else if (s->kind == kDeclNamespace) id = kVXA0961;
  ++c.errors;
  ReportDiag(*c.diags, id, SpanAt(offset), WrittenName(c, name, offset));
  NoteAt(c, s->declOffset);
}

[[gnu::always_inline]] inline void CollectNodeOfKind(DeclCollector& c, int32_t node, uint16_t kind, int32_t scope);

// CollectDeclarations written out where the walk goes from a node to its
// children and items: most of them are expressions, which only take their
// scope, and a call for each cost as much as that store.
[[gnu::always_inline]] inline void VisitNode(DeclCollector& c, int32_t node, int32_t scope) {
  if (node <= 0 || node > NodeCount(*c.tree)) return;
  SetNodeScope(*c.info, node, scope);
  uint16_t kind = NodeKindAt(*c.tree, node);
  if (kind < N_TYPEREF) return;
  CollectNodeOfKind(c, node, kind, scope);
}

// Children of a statement node: three children and an item run for
// declaration-shaped nodes, the child list for list-shaped ones.
void CollectChildren(DeclCollector& c, int32_t node, int32_t scope) {
  uint16_t kind = NodeKindAt(*c.tree, node);
  if (IsDeclStore(kind)) {
    DeclRecord r = DeclOfNode(*c.tree, node);
    VisitNode(c, r.a, scope);
    VisitNode(c, r.b, scope);
    VisitNode(c, r.c, scope);
    CollectList(c, r.start, r.count, scope);
  } else if (NodeKindStore(kind) == 5) {
    ListHeader h = ListOfNode(*c.tree, node);
    CollectList(c, h.start, h.count, scope);
  }
}

void OpenBlock(DeclCollector& c, int32_t node, int32_t scope) {
  int32_t block = NewScope(*c.symbols, kScopeBlock, scope, 0);
  SetNodeScope(*c.info, node, block);
  uint16_t kind = NodeKindAt(*c.tree, node);
  if ((kind == N_FOREACH || kind == N_FOR) && IsDeclStore(kind)) {
    DeclRecord r = DeclOfNode(*c.tree, node);
    if ((kind == N_FOREACH || r.c != 0) && r.a > 0 && NodeKindAt(*c.tree, r.a) == N_IDENT)
      DeclareChecked(c, block, LowerName(c, IdentOfNode(*c.tree, r.a).name), kDeclVar, Offset(c, r.a));
  }
  CollectChildren(c, node, block);
}

int32_t EarliestNode(const DeclRecord& r, int32_t item) {
  int32_t best = item;
  for (int32_t n : {r.a, r.b, r.c})
    if (n > 0 && (best == 0 || n < best)) best = n;
  return best;
}

bool IsDimKeyword(uint16_t op) { return op == KW_DIM; }

// Whether the item's symbol found by a DIM is a COMMON array whose DIM turns into a REDIM.
bool DimBecomesRedim(DeclCollector& c, int32_t item, int32_t scope, int32_t name) {
  // Only an array item can become a REDIM; the item says so before any
  // lookup, and most items of a DIM are no arrays.
  if (!(NodeFlagsAt(*c.tree, item) & NF_ARRAY)) return false;
  int32_t found = LookupInScopeAs(*c.symbols, scope, name, false);
  int32_t d = scope;
  bool passedProc = false;
  for (int32_t steps = 0; found == 0 && steps < 64; ++steps) {
    int32_t dk = ScopeKindOf(c, d);
    if (dk != kScopeProc && dk != kScopeBlock) break;
    if (dk == kScopeProc) passedProc = true;
    d = ScopeParent(c, d);
    if (d == 0) break;
    if (ScopeKindOf(c, d) == kScopeProc || ScopeKindOf(c, d) == kScopeBlock) {
      found = LookupInScopeAs(*c.symbols, d, name, false);
    } else if (passedProc && d != scope) {
      found = LookupInScopeAs(*c.symbols, d, name, false);
      break;
    }
  }
  const Symbol* s = SymbolAt(*c.symbols, found);
  if (!s || !(s->flags & kSymCommon)) return false;
  return !IsDynamicArrayItem(c, item, scope);
}

// True when a REDIM item only re-dimensions something already declared.
bool RedimReuses(DeclCollector& c, int32_t item, int32_t scope, int32_t name) {
  DeclRecord r = Decl(c, item);
  int32_t found = LookupNameAs(*c.symbols, scope, name, false);
  Symbol* s = SymbolAt(*c.symbols, found);
  if (!s) return false;
  int32_t decl = static_cast<int32_t>(s->payload);
  bool declOk = decl > 0 && decl <= NodeCount(*c.tree);
  if (s->kind == kDeclVar && declOk && (IsDynamicArrayItem(c, decl, scope) || (s->flags & kSymRedim)) &&
      SameWrittenType(c, Decl(c, decl).a, r.a)) {
    int32_t sk = ScopeKindOf(c, scope);
    if ((sk == kScopeModule || sk == kScopeNamespace) && (s->flags & kSymExtern)) {
      s->flags &= ~kSymExtern;
      s->flags |= kSymDefinedAfterExtern | kSymShared;
    }
    return true;
  }
  if (!declOk) return false;
  uint16_t dk = NodeKindAt(*c.tree, decl);
  if (s->kind == kDeclField && dk == N_FIELD) return SameWrittenType(c, Decl(c, decl).a, r.a);
  if (dk == N_PARAM && (NodeFlagsAt(*c.tree, decl) & NF_ARRAY)) {
    int32_t pa = Decl(c, decl).a;
    if (pa <= 0 || r.a <= 0 || NodeKindAt(*c.tree, pa) != N_TYPEREF || NodeKindAt(*c.tree, r.a) != N_TYPEREF)
      return false;
    DeclRecord x = Decl(c, pa), y = Decl(c, r.a);
    return x.op == y.op && x.name == y.name && SameWrittenType(c, pa, r.a);
  }
  return false;
}

uint32_t StatementFlags(DeclCollector& c, int32_t stmt, int32_t item, const DeclRecord& sr, bool isConst) {
  uint16_t nf = NodeFlagsAt(*c.tree, stmt);
  uint32_t f = 0;
  if (nf & NF_SHARED) f |= kSymShared;
  if (nf & NF_STATIC) f |= kSymStatic;
  if ((nf & NF_BYREF) || (NodeFlagsAt(*c.tree, item) & NF_BYREF)) f |= kSymByref;
  if (sr.op == KW_EXTERN) f |= (sr.declFlags & kExternImport) ? (kSymExternImport | kSymExtern) : kSymExtern;
  else if (sr.op == KW_COMMON) f |= kSymCommon;
  if (isConst) f |= kSymConstant;
  if (sr.declFlags & kModPrivate) f |= kSymPrivateMember;
  if (sr.declFlags & kModProtected) f |= kSymProtectedMember;
  if (sr.op == KW_REDIM) f |= kSymRedim;
  return f;
}

int32_t ExternLinkName(DeclCollector& c, const DeclRecord& ir, const DeclRecord& sr) {
  if (ir.extra != 0) return ir.extra;
  if (sr.declFlags & kModForeign) return ir.extra2 != 0 ? static_cast<int32_t>(ir.extra2) : static_cast<int32_t>(ir.name);
  std::string base = Text(c, ir.extra2 != 0 ? static_cast<int32_t>(ir.extra2) : static_cast<int32_t>(ir.name));
  // Without the module-interface mangler the C++ name stays the written one, deterministically.
  if (sr.declFlags & kModCxx) return InternName(*c.names, base);
  return InternName(*c.names, Upper(Text(c, static_cast<int32_t>(ir.name))) + "$");
}

// Whether LookupName from `scope` can find the name. It cannot when no
// 'using' widens it, no key of the name was ever in a scope other than a
// procedure's or a block's, and the scopes its walk visits are all of
// other kinds, as they are for a procedure's own locals.
bool LookupNameMayFind(DeclCollector& c, int32_t scope, int32_t name) {
  const SymbolTable& t = *c.symbols;
  if (!t.usingScope.empty() || NameMayBeOutsideLocals(t, name)) return true;
  // As many scopes as LookupName's walk visits at most.
  for (int32_t steps = 0; scope != 0 && steps < 1024; ++steps) {
    const int32_t k = ScopeKindOf(c, scope);
    if (k == kScopeProc || k == kScopeBlock) return true;
    scope = ScopeParent(c, scope);
  }
  return false;
}

void CollectVariables(DeclCollector& c, int32_t stmt, int32_t scope) {
  const DeclRecord stmtRef = DeclOfNode(*c.tree, stmt);
  if (stmtRef.op == KW_EXTERN) c.noExternYet = false;
  bool isConst = NodeKindAt(*c.tree, stmt) == N_CONST;
  uint8_t kind = isConst ? kDeclConst : kDeclVar;
  if (stmtRef.op == KW_REDIM) {
    bool anyType = false;
    for (int32_t i = 0; i < stmtRef.count; ++i) {
      int32_t item = ItemAt(*c.tree, stmtRef.start + i);
      if (NodeKindAt(*c.tree, item) == N_VAR_ITEM && Decl(c, item).a != 0) anyType = true;
    }
    if (!anyType) return;
  }
  for (int32_t i = 0; i < DeclOfNode(*c.tree, stmt).count; ++i) {
    DeclRecord sr = DeclOfNode(*c.tree, stmt);
    int32_t item = ItemAt(*c.tree, sr.start + i);
    if (NodeKindAt(*c.tree, item) != N_VAR_ITEM || (NodeFlagsAt(*c.tree, item) & NF_QUALIFIED)) continue;
    DeclRecord ir = DeclOfNode(*c.tree, item);
    int32_t name = LowerName(c, ir.name);
    int32_t offset = Offset(c, item);
    if (isConst) {
      const Symbol* prev = SymbolAt(*c.symbols, LookupInScopeAs(*c.symbols, scope, name, false));
      if (prev && prev->kind == kDeclConst) {
        int32_t other = static_cast<int32_t>(prev->payload);
        if (other <= 0 || other > NodeCount(*c.tree)) other = 0;
        if (SameDeclaredShape(c, other, item) && (other == 0 || SameConstExpr(c, Decl(c, other).b, ir.b))) continue;
      }
    }
    // Both array tests answer no for an item that is no array, as most
    // are, which the item's flags tell before either is called.
    const bool array = (NodeFlagsAt(*c.tree, item) & NF_ARRAY) != 0;
    if ((sr.op == KW_REDIM || (array && IsDynamicArrayItem(c, item, scope))) && ir.b != 0 &&
        ir.declFlags != static_cast<uint32_t>(KW_REDIM))
      ReportDiag(*c.diags, kVXA0612, SpanAt(offset), Text(c, name));
    bool redim = sr.op == KW_REDIM;
    if (array && IsDimKeyword(sr.op) && DimBecomesRedim(c, item, scope, name)) {
      DeclEditor(*c.tree, stmt)->op = KW_REDIM;
      sr.op = KW_REDIM;
      redim = true;
    }
    if (redim && RedimReuses(c, item, scope, name)) continue;
    // An earlier declaration is taken over only by an EXTERN line or when
    // it was one.
    if (!isConst && !(c.noExternYet && sr.op != KW_EXTERN)) {
      Symbol* m = SymbolAt(*c.symbols, LookupInScopeAs(*c.symbols, scope, name, false));
      if (m && m->kind == kDeclVar && ((m->flags & kSymByref) != 0) == ((NodeFlagsAt(*c.tree, stmt) & NF_BYREF) != 0) &&
          ((m->flags & kSymExtern) || sr.op == KW_EXTERN)) {
        int32_t other = static_cast<int32_t>(m->payload);
        if (other <= 0 || other > NodeCount(*c.tree)) other = 0;
        if (SameDeclaredShape(c, other, item)) {
          if (NodeFlagsAt(*c.tree, stmt) & NF_SHARED) m->flags |= kSymShared;
          if (sr.op != KW_EXTERN) {
            if (m->flags & kSymExtern) m->flags |= kSymDefinedAfterExtern | kSymShared;
            m->flags &= ~kSymExtern;
            m->payload = item;
          }
          continue;
        }
      }
    }
    if (!(isConst && ScopeKindOf(c, scope) == kScopeType))
      if (MayNameKeyword(name))
        IsKeywordClash(c, scope, name, static_cast<int32_t>(ir.extra2), !isConst, offset,
                       isConst ? "a constant" : "a variable");
    int32_t sym = DeclareChecked(c, scope, name, kind, offset);
    if (sym == 0) continue;
    int32_t earliest = EarliestNode(ir, item);
    bool fromSource = (NodeFlagsAt(*c.tree, stmt) & NF_ARROW) != 0;
    if (isConst || fromSource) {
      Symbol* s = SymbolAt(*c.symbols, sym);
      if (c.sources && s->declaredAt == 0 && !NodeInPseudoFile(c, earliest)) s->declaredAt = earliest;
    }
    int32_t sk = ScopeKindOf(c, scope);
    if (!isConst && fromSource && (sk == kScopeProc || sk == kScopeBlock)) {
      const int32_t parent = ScopeParent(c, scope);
      const Symbol* outer =
          SymbolAt(*c.symbols, LookupNameMayFind(c, parent, name) ? LookupName(*c.symbols, parent, name) : 0);
      if (outer && (outer->kind == kDeclVar || outer->kind == kDeclParam || outer->kind == kDeclConst ||
                    outer->kind == kDeclEnumConst))
        SetSymbolDeclNode(*c.symbols, sym, earliest);
    }
    Symbol* s = SymbolAt(*c.symbols, sym);
    s->flags |= StatementFlags(c, stmt, item, sr, isConst);
    if (sr.op == KW_EXTERN) s->attrs.linkName = ExternLinkName(c, ir, sr);
    s->payload = item;
  }
}

void CollectType(DeclCollector& c, int32_t node, int32_t scope) {
  DeclRecord r = DeclOfNode(*c.tree, node);
  int32_t name = LowerName(c, r.name);
  if (name == 0) {
    // A nested block without a name adds its fields to the enclosing type.
    if (ScopeKindOf(c, scope) == kScopeType) CollectAnonymousBlock(c, node, node, scope);
    return;
  }
  int32_t offset = Offset(c, node);
  ReportKeywordName(c, name, static_cast<int32_t>(r.extra2), kDeclType, offset);
  int32_t sym = DeclareChecked(c, scope, name, kDeclType, offset);
  if (sym != 0 && c.sources) {
    Symbol* s = SymbolAt(*c.symbols, sym);
    if (s->declaredAt == 0 && !NodeInPseudoFile(c, node)) s->declaredAt = node;
  }
  int32_t members = NewScope(*c.symbols, kScopeType, scope, sym);
  bool isUnion = (NodeFlagsAt(*c.tree, node) & NF_UNION) != 0;
  if (sym != 0) {
    Symbol* s = SymbolAt(*c.symbols, sym);
    s->memberScope = members;
    if (isUnion) s->flags |= kSymUnion;
    int32_t extra = (r.declFlags & (kModForeign | kModCxx)) ? static_cast<int32_t>(r.extra2) : 0;
    int32_t ty = InternType(*c.types, kTkUdt, name, scope, extra);
    NoteWrittenTypeName(*c.types, ty, WrittenName(c, name, offset));
    s = SymbolAt(*c.symbols, sym);
    s->type = ty;
    if (NodeKindAt(*c.tree, node) == N_INTERFACE) SetTypeFlagBit6(*c.types, ty);
    if (r.declFlags & kModExternC) SetTypeFlagBit5(*c.types, ty);
    // Linkage and layout-mode bits are recorded elsewhere; the rest (packing
    // in the low byte) stays with the type.
    // A FIELD = n alignment written in the record's op joins the low half.
    uint32_t kept = (r.declFlags & ~kTypeAuxDropped) | (NodeKindAt(*c.tree, node) == N_TYPE ? r.op : 0u);
    if (kept != 0) SetTypeAux(*c.types, ty, static_cast<int32_t>(kept));
    s->payload = node;
    SetNodeSymbol(*c.info, node, sym);
  }
  SetNodeScope(*c.info, node, members);
  // The layout state is saved field by field: the collector also holds the
  // list of procedure scopes, which a copy would copy.
  struct LayoutState {
    uint8_t inUnion, firstInBlock;
    int32_t anonDepth, blocksOpened;
    uint16_t unionMask;
    int32_t packValue, packDepth;
  };
  const LayoutState saved{c.inUnion, c.firstInBlock, c.anonDepth, c.blocksOpened, c.unionMask, c.packValue, c.packDepth};
  c.inUnion = isUnion ? 1 : 0;
  c.firstInBlock = 0;
  c.anonDepth = 0;
  c.blocksOpened = 0;
  c.unionMask = 0;
  c.packValue = 0;
  c.packDepth = 0;
  CollectList(c, r.start, r.count, members);
  c.inUnion = saved.inUnion;
  c.firstInBlock = saved.firstInBlock;
  c.anonDepth = saved.anonDepth;
  c.blocksOpened = saved.blocksOpened;
  c.unionMask = saved.unionMask;
  c.packValue = saved.packValue;
  c.packDepth = saved.packDepth;
}

void CollectEnum(DeclCollector& c, int32_t node, int32_t scope) {
  DeclRecord r = DeclOfNode(*c.tree, node);
  int32_t name = LowerName(c, r.name);
  int32_t offset = Offset(c, node);
  ReportKeywordName(c, name, static_cast<int32_t>(r.extra2), kDeclEnum, offset);
  int32_t sym = DeclareChecked(c, scope, name, kDeclEnum, offset);
  if (sym != 0) {
    Symbol* s = SymbolAt(*c.symbols, sym);
    if (c.sources && s->declaredAt == 0 && !NodeInPseudoFile(c, node)) s->declaredAt = node;
    if (r.declFlags & kModPrivate) s->flags |= kSymPrivateMember;
    if (r.declFlags & kModProtected) s->flags |= kSymProtectedMember;
  }
  int32_t savedScope = c.enumScope;
  uint8_t savedExplicit = c.enumExplicit;
  uint16_t savedAccess = c.enumAccess;
  c.enumAccess = static_cast<uint16_t>(r.declFlags & (kModPrivate | kModProtected));
  c.enumExplicit = (r.declFlags & kEnumExplicit) ? 1 : 0;
  c.enumScope = 0;
  if (sym != 0) {
    int32_t members = NewScope(*c.symbols, kScopeNamespace, scope, sym);
    c.enumScope = members;
    int32_t ty = InternType(*c.types, kTkEnum, name, scope, 0);
    NoteWrittenTypeName(*c.types, ty, WrittenName(c, name, offset));
    Symbol* s = SymbolAt(*c.symbols, sym);
    s->memberScope = members;
    s->type = ty;
  }
  CollectList(c, r.start, r.count, scope);
  c.enumScope = savedScope;
  c.enumExplicit = savedExplicit;
  c.enumAccess = savedAccess;
}

void DeclareEnumConst(DeclCollector& c, int32_t into, int32_t name, int32_t node) {
  int32_t sym = DeclareChecked(c, into, name, kDeclEnumConst, Offset(c, node));
  if (sym == 0) return;
  RecordDeclaredAt(c, sym, node);
  SymbolAt(*c.symbols, sym)->flags |= (static_cast<uint32_t>(c.enumAccess) << 7) & 0x60000u;
}

void CollectEnumItem(DeclCollector& c, int32_t node, int32_t scope) {
  int32_t name = LowerName(c, DeclOfNode(*c.tree, node).name);
  if (c.enumScope != 0) DeclareEnumConst(c, c.enumScope, name, node);
  if (c.enumExplicit && c.enumScope != 0) return;
  int32_t existing = LookupInScope(*c.symbols, scope, name);
  Symbol* s = SymbolAt(*c.symbols, existing);
  if (!s) DeclareEnumConst(c, scope, name, node);
  else if (s->kind == kDeclEnumConst && c.enumScope != 0) s->flags |= kSymEnumRedeclared;
}

void CollectTypedef(DeclCollector& c, int32_t node, int32_t scope) {
  DeclRecord r = DeclOfNode(*c.tree, node);
  int32_t name = LowerName(c, r.name);
  const Symbol* prev = SymbolAt(*c.symbols, LookupInScopeAs(*c.symbols, scope, name, true));
  bool same = prev && prev->kind == kDeclTypedef && SameWrittenType(c, static_cast<int32_t>(prev->payload), r.a);
  if (!same) {
    int32_t offset = Offset(c, node);
    ReportKeywordName(c, name, static_cast<int32_t>(r.extra2), kDeclTypedef, offset);
    NoteTypedefName(c, name);
    int32_t sym = DeclareChecked(c, scope, name, kDeclTypedef, offset);
    if (sym != 0) {
      RecordDeclaredAt(c, sym, node);
      int32_t ty = InternType(*c.types, kTkTypedef, name, scope, 0);
      NoteWrittenTypeName(*c.types, ty, WrittenName(c, name, offset));
      Symbol* s = SymbolAt(*c.symbols, sym);
      s->type = ty;
      s->payload = r.a;
    }
  }
  for (int32_t i = 0; i < r.count; ++i) CollectDeclarations(c, ItemAt(*c.tree, r.start + i), scope);
}

void CollectNamespace(DeclCollector& c, int32_t node, int32_t scope) {
  DeclRecord r = DeclOfNode(*c.tree, node);
  int32_t name = LowerName(c, r.name);
  if (name == 0) {
    int32_t members = NewScope(*c.symbols, kScopeNamespace, scope, 0);
    SetNodeScope(*c.info, node, members);
    CollectList(c, r.start, r.count, members);
    return;
  }
  int32_t sym = LookupInScope(*c.symbols, scope, name);
  const Symbol* found = SymbolAt(*c.symbols, sym);
  if (!found || found->kind != kDeclNamespace) {
    int32_t offset = Offset(c, node);
    ReportKeywordName(c, name, static_cast<int32_t>(r.extra2), kDeclNamespace, offset);
    sym = DeclareChecked(c, scope, name, kDeclNamespace, offset);
    if (sym == 0) return;
    RecordDeclaredAt(c, sym, node);
    Symbol* s = SymbolAt(*c.symbols, sym);
    // A duplicate of another kind keeps its member scope; a namespace needs one of its own.
    if (s->memberScope == 0 || s->kind != kDeclNamespace || ScopeKindOf(c, s->memberScope) != kScopeNamespace) {
      int32_t members = NewScope(*c.symbols, kScopeNamespace, scope, sym);
      SymbolAt(*c.symbols, sym)->memberScope = members;
    }
  }
  Symbol* s = SymbolAt(*c.symbols, sym);
  if (r.extra != 0) s->payload = r.extra;
  else if (r.extra2 != 0 && (r.declFlags & kModCxx)) s->payload = r.extra2;
  SetNodeScope(*c.info, node, s->memberScope);
  CollectList(c, r.start, r.count, s->memberScope);
}

void CollectUndef(DeclCollector& c, int32_t node, int32_t scope) {
  DeclEditor edit(*c.tree, node);
  DeclRecord& rec = *edit;
  int32_t name = LowerName(c, rec.name);
  if (name == 0) return;
  int32_t found = 0;
  if (rec.qualifier != 0) {
    int32_t ns = LookupDottedTypeName(c, scope, static_cast<int32_t>(rec.qualifier));
    const Symbol* n = SymbolAt(*c.symbols, ns);
    if (n && n->kind == kDeclNamespace && n->memberScope != 0) found = LookupViaUsing(*c.symbols, n->memberScope, name, 0);
  } else {
    int32_t savedUse = c.symbols->useNode;
    c.symbols->useNode = -1;
    int32_t d = scope;
    for (int32_t steps = 0; d != 0 && found == 0 && steps < 1024; ++steps) {
      found = LookupInScope(*c.symbols, d, name);
      d = ScopeParent(c, d);
    }
    c.symbols->useNode = savedUse;
    if (found == 0) rec.declFlags = kUndefUnknown;
  }
  const Symbol* s = SymbolAt(*c.symbols, found);
  if (s && ScopeKindOf(c, s->scope) == kScopeNamespace) {
    std::string text = Text(c, name);
    if (rec.qualifier != 0) text = Text(c, static_cast<int32_t>(rec.qualifier)) + "." + text;
    ReportDiag(*c.diags, kVXA0779, SpanAt(Offset(c, node)), text);
    NoteAt(c, s->declOffset);
    return;
  }
  if (rec.qualifier == 0) EndSymbolRange(*c.symbols, scope, name, node);
}

bool IsDeferred(DeclCollector& c, int32_t item, int32_t scope) {
  if (c.symbols->moduleFileCount <= 0 || NodeKindAt(*c.tree, item) != N_PROC) return false;
  int32_t sk = ScopeKindOf(c, scope);
  if (sk != kScopeModule && sk != kScopeNamespace) return false;
  if (NodeFlagsAt(*c.tree, item) & NF_QUALIFIED) return true;
  uint16_t op = DeclOfNode(*c.tree, item).op;
  return op == KW_CONSTRUCTOR || op == KW_DESTRUCTOR;
}

}  // namespace

int32_t DeclareUnit(SyntaxTree& tree, int32_t root, SymbolTable& symbols, StringInterner& names, TypeTable& types,
                    DiagnosticSink& diags, NodeInfo& info, SourceTable* sources) {
  DeclCollector c;
  c.sources = sources;
  c.tree = &tree;
  c.symbols = &symbols;
  c.diags = &diags;
  c.names = &names;
  c.types = &types;
  c.info = &info;
  c.keepProcScopes = info.scope.empty();
  c.typedefNamesKnown = true;
  c.noExternYet = true;
  for (size_t id = 1; id < symbols.symbols.size(); ++id) {
    if (symbols.symbols[id].kind == kDeclTypedef) c.typedefNamesKnown = false;
    if (symbols.symbols[id].flags & kSymExtern) c.noExternYet = false;
  }
  NodeInfoReserve(info, NodeCount(tree));
  // Statements and type references keep declaration records too: fewer
  // than one symbol comes per record, and about half of them take a key of
  // their own. A unit that declares more grows as before.
  const int32_t records = static_cast<int32_t>(tree.decls.size());
  ReserveSymbols(symbols, records, records / 2);
  struct Predeclared {
    const char* name;
    int32_t type;
    uint32_t flags;
    int64_t payload;
  };
  const Predeclared rows[] = {
      {"true", BuiltinTypeId(kBooleanType), kSymPredeclared, -1},
      {"false", BuiltinTypeId(kBooleanType), kSymPredeclared, 0},
      {"__function__", 0, kSymFunctionName, 0},
      {"__caller_line__", BuiltinTypeId(kLongType), kSymCallerInfo, 0},
      {"__caller_file__", PointerTo(types, BuiltinTypeId(kZstringType)), kSymCallerInfo, 0},
      {"__function_nq__", 0, 0, 0},
  };
  for (const Predeclared& p : rows) {
    int32_t sym = DeclareSymbol(symbols, 1, InternedLowerId(names, InternName(names, p.name)), kDeclConst, 0).symbol;
    Symbol* s = SymbolAt(symbols, sym);
    if (!s) continue;
    s->type = p.type;
    s->flags |= p.flags;
    s->payload = p.payload;
  }
  int32_t module = NewScope(symbols, kScopeModule, 1, 0);
  // Shared, so that procedures see them as well as the module's code.
  int32_t argc = DeclareSymbol(symbols, module, InternedLowerId(names, InternName(names, "__vx_argc__")), kDeclVar, 0).symbol;
  if (Symbol* s = SymbolAt(symbols, argc)) {
    s->type = BuiltinTypeId(kLongType);
    s->flags |= kSymShared;
  }
  int32_t argv = DeclareSymbol(symbols, module, InternedLowerId(names, InternName(names, "__vx_argv__")), kDeclVar, 0).symbol;
  if (Symbol* s = SymbolAt(symbols, argv)) s->flags |= kSymShared;
  CollectDeclarations(c, root, module);
  return c.errors;
}

int32_t DeclareSubtree(SyntaxTree& tree, int32_t node, int32_t scope, SymbolTable& symbols, StringInterner& names,
                       TypeTable& types, DiagnosticSink& diags, NodeInfo& info) {
  DeclCollector c;
  c.tree = &tree;
  c.symbols = &symbols;
  c.diags = &diags;
  c.names = &names;
  c.types = &types;
  c.info = &info;
  NodeInfoReserve(info, NodeCount(tree));
  CollectDeclarations(c, node, scope);
  return c.errors;
}

namespace {

// The declaration rules of the node's kind, written out in the walk's
// loops (see VisitNode), whose registers are saved once per list: a
// statement without rules, as most are, then costs no call at all.
[[gnu::always_inline]] inline void CollectNodeOfKind(DeclCollector& c, int32_t node, uint16_t kind, int32_t scope) {
  switch (kind) {
    case N_BLOCK:
    case N_MODULE:
    case N_EXTERN_BLOCK:
      CollectChildren(c, node, scope);
      break;
    case N_IF: case N_IF_BRANCH: case N_SELECT: case N_CASE: case N_FOR: case N_FOREACH: case N_DO: case N_WHILE:
    case N_WITH: case N_SCOPE: case N_SPAWN:
      OpenBlock(c, node, scope);
      break;
    case N_LABEL: DeclareLabel(c, scope, node); break;
    case N_UNDEF: CollectUndef(c, node, scope); break;
    case N_VAR:
    case N_CONST: CollectVariables(c, node, scope); break;
    case N_TYPE:
    case N_INTERFACE: CollectType(c, node, scope); break;
    case N_ENUM: CollectEnum(c, node, scope); break;
    case N_ENUM_ITEM: CollectEnumItem(c, node, scope); break;
    case N_TYPEDEF: CollectTypedef(c, node, scope); break;
    case N_NAMESPACE: CollectNamespace(c, node, scope); break;
    case N_PROC: CollectProcedure(c, node, scope); break;
    case N_PARAM: CollectParameter(c, node, scope); break;
    case N_FIELD: CollectField(c, node, scope); break;
    default: break;
  }
}

}  // namespace

void CollectDeclarations(DeclCollector& c, int32_t node, int32_t scope) { VisitNode(c, node, scope); }

void CollectList(DeclCollector& c, int32_t first, int32_t count, int32_t scope) {
  if (count <= 0) return;
  // Only a module unit defers anything; the others collect in one round.
  if (c.symbols->moduleFileCount <= 0) {
    for (int32_t i = 0; i < count; ++i) VisitNode(c, ItemAt(*c.tree, first + i), scope);
    return;
  }
  bool anyDeferred = false;
  for (int32_t i = 0; i < count; ++i) {
    int32_t item = ItemAt(*c.tree, first + i);
    if (IsDeferred(c, item, scope)) anyDeferred = true;
    else CollectDeclarations(c, item, scope);
  }
  if (!anyDeferred) return;
  for (int32_t i = 0; i < count; ++i) {
    int32_t item = ItemAt(*c.tree, first + i);
    if (IsDeferred(c, item, scope)) CollectDeclarations(c, item, scope);
  }
}

int32_t DeclareChecked(DeclCollector& c, int32_t scope, int32_t name, uint8_t kind, int32_t offset) {
  if (name == 0) return 0;
  SymbolTable& t = *c.symbols;
  const uint32_t mask = t.mask;
  DeclareResult r = DeclareSymbol(t, scope, name, kind, offset);
  if (r.duplicate) {
    Symbol* s = SymbolAt(*c.symbols, r.symbol);
    if (!s) return 0;
    bool newBuiltin = InPseudoFile(c, offset);
    bool oldBuiltin = InPseudoFile(c, s->declOffset);
    if (c.sources && newBuiltin && !oldBuiltin) return 0;
    if (c.sources && oldBuiltin && !newBuiltin) {
      s->kind = kind;
      s->declOffset = offset;
      s->payload = 0;
      s->type = 0;
      s->memberScope = 0;
      TruncateSymbolChain(*c.symbols, r.symbol);
      ++c.chainEdits;
      SymbolAt(*c.symbols, r.symbol)->flags = 0;
      return r.symbol;
    }
    ++c.errors;
    ReportDiag(*c.diags, kVXA0600, SpanAt(offset), WrittenName(c, name, offset));
    NoteAt(c, s->declOffset);
    return r.symbol;
  }
  bool checked = kind == kDeclVar || kind == kDeclConst || (kind == kDeclParam && !c.declOnly);
  if (checked && c.sources && !InPseudoFile(c, offset) && scope != 0) {
    // A new symbol that took the key's slot of its own (it is not chained
    // to an earlier one), in a hash not rebuilt since, is what the lookup of
    // its name in its scope answers while no closed range, declaration node
    // or import alias can make that lookup answer otherwise.
    const Symbol* ns = SymbolAt(t, r.symbol);
    const bool ownSlot = ns && !(ns->flags & kSymChained) && t.mask == mask && t.closedRanges == 0 &&
                         t.declNodesSet == 0 && t.aliasSymbols.empty();
    int32_t clash = FindLocalClash(c, scope, name, kind, ownSlot ? r.symbol : 0);
    if (clash != 0) ReportLocalClash(c, clash, name, offset);
  }
  return r.symbol;
}

bool InPseudoFileSlow(DeclCollector& c, int32_t offset) {
  const bool inside = IsBuiltinOffset(*c.sources, offset);
  // The files' ranges are disjoint and sorted, as the files were added: the
  // offsets from the end of the last range starting at or before `offset`
  // to the start of the next one lie in no such file, those of that range
  // itself all in one.
  const std::vector<std::pair<int32_t, int32_t>>& ranges = c.sources->builtinRanges;
  auto next = std::upper_bound(ranges.begin(), ranges.end(), offset,
                               [](int32_t o, const std::pair<int32_t, int32_t>& r) { return o < r.first; });
  if (inside) {
    c.pseudoFrom = std::prev(next)->first;
    c.pseudoTo = std::prev(next)->second;
  } else {
    c.pseudoFrom = next == ranges.begin() ? INT32_MIN : std::prev(next)->second + 1;
    c.pseudoTo = next == ranges.end() ? INT32_MAX : next->first - 1;
  }
  c.pseudoInside = inside;
  c.pseudoRanges = ranges.size();
  return inside;
}

void RecordDeclaredAt(DeclCollector& c, int32_t symbol, int32_t node) {
  Symbol* s = SymbolAt(*c.symbols, symbol);
  if (!s || !c.sources || s->declaredAt != 0 || NodeInPseudoFile(c, node)) return;
  s->declaredAt = node;
}

void DeclareLabel(DeclCollector& c, int32_t scope, int32_t node) {
  int32_t labelName = 0;
  uint16_t kind = NodeKindAt(*c.tree, node);
  if (IsDeclStore(kind)) labelName = static_cast<int32_t>(DeclOfNode(*c.tree, node).name);
  else if (NodeKindStore(kind) == 4) labelName = static_cast<int32_t>(IdentOfNode(*c.tree, node).name);
  if (labelName == 0) return;
  int32_t d = scope;
  for (int32_t steps = 0; steps < 4096 && ScopeKindOf(c, d) == kScopeBlock && ScopeParent(c, d) != 0; ++steps)
    d = ScopeParent(c, d);
  int32_t lower = InternedLowerId(*c.names, labelName);
  int32_t key = InternName(*c.names, "$label:" + Text(c, lower));
  int32_t offset = Offset(c, node);
  DeclareResult r = DeclareSymbol(*c.symbols, d, key, kDeclLabel, offset);
  if (!r.duplicate) return;
  ++c.errors;
  ReportDiag(*c.diags, kVXA0600, SpanAt(offset), WrittenName(c, labelName, offset));
  if (const Symbol* s = SymbolAt(*c.symbols, r.symbol)) NoteAt(c, s->declOffset);
}

// Whether an error is already told on the source line of `offset`.
bool ErrorReportedOnLine(DeclCollector& c, int32_t offset) {
  const SourceTable* sources = c.diags->sourceTable;
  int32_t line = 0;
  const int32_t file = sources ? LineAtOffset(*sources, offset, line) : 0;
  if (file == 0) return false;
  for (const Diagnostic& d : c.diags->pending) {
    int32_t other = 0;
    if (d.severity == kSevError && d.hasRange && LineAtOffset(*sources, d.range.start, other) == file &&
        other == line)
      return true;
  }
  return false;
}

bool IsKeywordClash(DeclCollector& c, int32_t scope, int32_t name, int32_t spelling, bool isVariable, int32_t offset,
                    const char* what) {
  if (spelling != 0 || InPseudoFile(c, offset)) return false;
  int32_t kw = KeywordKind(c, name);
  if (kw == 0) return false;
  int cls = TokenKindClass(static_cast<uint64_t>(kw));
  bool clash = false;
  switch (ScopeKindOf(c, scope)) {
    case kScopeGlobal:
    case kScopeModule: clash = true; break;
    case kScopeNamespace: clash = isVariable || cls != 2; break;
    case kScopeType: clash = !isVariable && cls != 2; break;
    case kScopeProc:
    case kScopeBlock: clash = isVariable; break;
    default: break;
  }
  if (!clash) return false;
  // A line the parser could not read is told once: the keyword a macro
  // put where the name stood ('Sub Assert' built with -g) is no name the
  // user wrote.
  if (ErrorReportedOnLine(c, offset)) return true;
  // The name is free, the keyword takes it: saying so tells the user what
  // to change, where "already declared" would send them looking for a
  // declaration that is not there.
  ++c.errors;
  ReportDiag(*c.diags, kVXA0807, SpanAt(offset), WrittenName(c, name, offset), what);
  return true;
}

void ReportKeywordName(DeclCollector& c, int32_t name, int32_t spelling, uint8_t kind, int32_t offset) {
  if (spelling != 0 || InPseudoFile(c, offset)) return;
  int32_t kw = KeywordKind(c, name);
  if (kw == 0 || kw == KW_REM) return;
  if (TokenKindClass(static_cast<uint64_t>(kw)) == 2 && kind != kDeclNamespace) return;
  const char* what = kind == kDeclNamespace ? "a namespace" : kind == kDeclEnum ? "an enum" : "a type";
  ReportDiag(*c.diags, kVXA0807, SpanAt(offset), WrittenName(c, name, offset), what, "");
}

int32_t FindOuterValueClash(DeclCollector& c, int32_t scope, int32_t name) {
  return OuterValueClashFrom(c, LookupInScope(*c.symbols, scope, name));
}

bool IsDynamicArrayItem(DeclCollector& c, int32_t item, int32_t scope) {
  if (item <= 0 || !(NodeFlagsAt(*c.tree, item) & NF_ARRAY)) return false;
  int32_t bounds = Decl(c, item).c;
  if (bounds == 0) return true;
  if (NodeKindAt(*c.tree, bounds) != N_BLOCK) return false;
  ListHeader h = ListOfNode(*c.tree, bounds);
  for (int32_t i = 0; i < h.count; ++i) {
    int32_t b = ItemAt(*c.tree, h.start + i);
    if (NodeKindAt(*c.tree, b) != N_IDENT) return false;
    const Symbol* s =
        SymbolAt(*c.symbols, LookupNameAs(*c.symbols, scope, LowerName(c, IdentOfNode(*c.tree, b).name), false));
    if (s && (s->kind == kDeclConst || s->kind == kDeclEnumConst)) return false;
  }
  return true;
}

namespace {

bool IsAnyIdent(DeclCollector& c, int32_t node) {
  return node > 0 && NodeKindAt(*c.tree, node) == N_IDENT &&
         Text(c, InternedLowerId(*c.names, static_cast<int32_t>(IdentOfNode(*c.tree, node).name))) == "any";
}

}  // namespace

bool SameDeclaredShape(DeclCollector& c, int32_t a, int32_t b) {
  if (a == 0 || b == 0) return true;
  if ((NodeFlagsAt(*c.tree, a) & NF_ARRAY) != (NodeFlagsAt(*c.tree, b) & NF_ARRAY)) return false;
  DeclRecord ra = Decl(c, a), rb = Decl(c, b);
  auto bounds = [&](int32_t list, std::vector<int32_t>& out) {
    if (list <= 0 || NodeKindAt(*c.tree, list) != N_BLOCK) return;
    ListHeader h = ListOfNode(*c.tree, list);
    for (int32_t i = 0; i < h.count; ++i) out.push_back(ItemAt(*c.tree, h.start + i));
  };
  std::vector<int32_t> ba, bb;
  bounds(ra.c, ba);
  bounds(rb.c, bb);
  auto allAny = [&](const std::vector<int32_t>& v) {
    if (v.empty()) return false;
    for (int32_t n : v)
      if (!IsAnyIdent(c, n)) return false;
    return true;
  };
  bool anyA = allAny(ba), anyB = allAny(bb);
  if (anyA != anyB) return false;
  if (anyA) {
    if (!ba.empty() && !bb.empty() && ba.size() != bb.size()) return false;
  } else {
    if (ba.size() != bb.size()) return false;
    for (size_t i = 0; i < ba.size(); ++i) {
      bool x = IsAnyIdent(c, ba[i]), y = IsAnyIdent(c, bb[i]);
      if (x != y) return false;
      if (x) continue;
      bool rangeA = NodeKindAt(*c.tree, ba[i]) == N_CASE_RANGE, rangeB = NodeKindAt(*c.tree, bb[i]) == N_CASE_RANGE;
      if (rangeA && rangeB) {
        DeclRecord xa = Decl(c, ba[i]), xb = Decl(c, bb[i]);
        if (!SameConstExpr(c, xa.a, xb.a) || !SameConstExpr(c, xa.b, xb.b)) return false;
      } else if (!rangeA && !rangeB && !SameConstExpr(c, ba[i], bb[i])) {
        return false;
      }
    }
  }
  return SameWrittenType(c, ra.a, rb.a);
}

bool SameConstExpr(DeclCollector& c, int32_t a, int32_t b) {
  if (a <= 0 || b <= 0) return true;
  uint16_t ka = NodeKindAt(*c.tree, a), kb = NodeKindAt(*c.tree, b);
  auto isNumber = [](uint16_t k) { return k == N_INT_LIT || k == N_FLOAT_LIT; };
  if (ka == N_STRING_LIT || kb == N_STRING_LIT) {
    if (ka == N_STRING_LIT && kb == N_STRING_LIT) {
      LiteralRecord la = LiteralOfNode(*c.tree, a), lb = LiteralOfNode(*c.tree, b);
      if (la.length != lb.length || la.stringKind != lb.stringKind) return false;
      if (!c.sources) return true;
      int32_t oa = Offset(c, a), ob = Offset(c, b);
      std::string_view ta = SourceTextAt(*c.sources, oa, la.length);
      std::string_view tb = SourceTextAt(*c.sources, ob, lb.length);
      if (ta.size() != static_cast<size_t>(la.length) || tb.size() != static_cast<size_t>(lb.length)) return true;
      return ta == tb;
    }
    return !isNumber(ka == N_STRING_LIT ? kb : ka);
  }
  if (ka == N_CALL && kb == N_CALL) {
    // f(x) and f(y) differ when x and y do; other calls are not compared.
    ListHeader ca = ListOfNode(*c.tree, a), cb = ListOfNode(*c.tree, b);
    if (ca.count != 1 || cb.count != 1) return true;
    if (!IsNodeOf(c, ca.head, N_IDENT) || !IsNodeOf(c, cb.head, N_IDENT)) return true;
    if (LowerName(c, IdentOfNode(*c.tree, ca.head).name) != LowerName(c, IdentOfNode(*c.tree, cb.head).name))
      return true;
    return SameConstExpr(c, ItemAt(*c.tree, ca.start), ItemAt(*c.tree, cb.start));
  }
  if (ka == N_FLOAT_LIT && kb == N_FLOAT_LIT) return LiteralOfNode(*c.tree, a).floatValue == LiteralOfNode(*c.tree, b).floatValue;
  if (ka == N_INT_LIT && kb == N_INT_LIT) {
    LiteralRecord la = LiteralOfNode(*c.tree, a), lb = LiteralOfNode(*c.tree, b);
    return la.intValue == lb.intValue && la.word2 == lb.word2;
  }
  return true;
}

bool SameWrittenType(DeclCollector& c, int32_t a, int32_t b) {
  for (int32_t depth = 0; depth < 64; ++depth) {
    if (a <= 0 || b <= 0 || a > NodeCount(*c.tree) || b > NodeCount(*c.tree)) return true;
    if (NodeKindAt(*c.tree, a) != N_TYPEREF || NodeKindAt(*c.tree, b) != N_TYPEREF) return true;
    if ((NodeFlagsAt(*c.tree, a) & NF_CONST_TYPE) != (NodeFlagsAt(*c.tree, b) & NF_CONST_TYPE)) return false;
    DeclRecord ra = Decl(c, a), rb = Decl(c, b);
    if (ra.op != TK_IDENT && rb.op != TK_IDENT && ra.op != rb.op) return false;
    auto fixed = [&](int32_t n) -> int64_t {
      return n > 0 && NodeKindAt(*c.tree, n) == N_INT_LIT ? static_cast<int64_t>(LiteralOfNode(*c.tree, n).intValue) : -1;
    };
    if (fixed(ra.c) != fixed(rb.c)) return false;
    a = ra.a;
    b = rb.a;
  }
  return true;
}

int32_t LookupDottedTypeName(DeclCollector& c, int32_t scope, int32_t name) {
  std::string text = Text(c, name);
  if (text.find('.') == std::string::npos)
    return LookupNameAs(*c.symbols, scope, InternedLowerId(*c.names, name), true);
  int32_t sym = 0;
  size_t from = 0;
  bool first = true;
  while (from <= text.size()) {
    size_t dot = text.find('.', from);
    if (dot == std::string::npos) dot = text.size();
    std::string part = Lower(text.substr(from, dot - from));
    if (part.empty()) return 0;
    int32_t id = InternName(*c.names, part);
    if (first) {
      sym = LookupNameAs(*c.symbols, scope, id, true);
      first = false;
    } else {
      const Symbol* s = SymbolAt(*c.symbols, sym);
      if (!s || s->memberScope == 0) return 0;
      sym = LookupInScopeAs(*c.symbols, s->memberScope, id, true);
    }
    if (sym == 0) return 0;
    from = dot + 1;
  }
  return sym;
}

}  // namespace vexa
