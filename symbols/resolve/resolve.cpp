// The name-resolution pass: its fixed phase order, the checks that need the
// whole unit resolved (types with methods inside procedures, duplicate
// overloads joined from elsewhere or declared in a module), the pre-binding
// of module-level 'using' statements and typedefs, and the --resolve text.
#include "symbols/resolve/resolve.h"

#include "src/lexer/tokens.h"
#include "symbols/linkage/module_checks.h"
#include "symbols/resolve/resolve_util.h"

namespace vexa {

using namespace resolve;

bool HasReparseTokens(const ReparseContext* reparse) {
  return reparse && reparse->tokens;
}

// The result is null only when the unit kept no stream. A kept stream with nothing packed comes
// back as an empty vector, so callers need to handle both.
std::vector<Token>* ReparseTokens(ReparseContext* reparse) {
  if (!HasReparseTokens(reparse)) return nullptr;
  // The emptiness test makes unpacking happen once: later calls find the vector filled, and a
  // module's unit, which keeps its whole stream, never gets here.
  if (reparse->tokens->empty() && reparse->packed && reparse->packed->count > 0)
    UnpackTokens(*reparse->packed, *reparse->tokens);
  return reparse->tokens;
}

// Assigning a fresh Resolver drops every queue, memo and cache of an earlier use. The re-parse
// context, the root and the instantiation depth limit keep their defaults here; ResolveNames sets
// them afterwards.
void InitResolver(Resolver& r, const ResolvePassInput& in, ResolveStats& stats) {
  r = Resolver{};
  r.tree = in.tree;
  r.symbols = in.symbols;
  r.types = in.types;
  r.interner = in.interner;
  r.sources = in.sources;
  r.diags = in.diags;
  r.info = in.info;
  r.stats = &stats;
  r.intWidth = in.intWidth;
}

namespace {

bool UnitHasModulesOrImports(const Resolver& r) {
  return r.symbols->moduleFileCount > 0 || !r.symbols->importedModules.empty();
}

// Step 9: a type that needs methods may not be declared inside a procedure.
void CheckTypesInsideProcedures(Resolver& r) {
  // The memos start empty so that the answers rest on the types as they stand after instantiation
  // and alias resolution.
  r.needsMembersMemo.clear();
  r.needsLifetimeMemo.clear();
  const int32_t count = SymbolCount(*r.symbols);
  for (int32_t id = 1; id <= count; ++id) {
    const Symbol* s = SymbolAt(*r.symbols, id);
    if (!s || s->kind != kDeclType || s->scope == 0) continue;
    bool inProc = false;
    int32_t scope = s->scope;
    // Any procedure further out counts, not just the direct parent, so a type nested in another
    // type inside a procedure is caught too.
    for (int32_t steps = 0; scope != 0 && steps < 1000; ++steps) {
      if (ScopeKindOf(r, scope) == kScopeProc) {
        inProc = true;
        break;
      }
      scope = ScopeParent(r, scope);
    }
    if (inProc && TypeNeedsMembers(r, id, 0))
      Report(r, kVXA0619, s->declOffset, Text(r, s->name));
  }
}

// The procedure chain of `name` in `scope`, starting from the value-space
// symbol (the twin when the first hit is not a procedure).
int32_t ProcChainHead(Resolver& r, int32_t scope, int32_t name) {
  int32_t head = LookupInScope(*r.symbols, scope, name);
  const Symbol* h = SymbolAt(*r.symbols, head);
  // One scope can hold a type and a procedure of the same name, linked as twins; the overload
  // chain hangs on the procedure.
  if (h && h->kind != kDeclProc) head = h->twin;
  return SymKind(r, head) == kDeclProc ? head : 0;
}

// Ids are compared in order and number, so (integer, string) differs from (string, integer), and
// two procedures without parameters match.
bool SameParamTypes(const std::vector<int32_t>& a, const std::vector<int32_t>& b) { return a == b; }

// Step 10: overloads joined into the module scope from elsewhere.
void CheckJoinedOverloads(Resolver& r) {
  SymbolTable& t = *r.symbols;
  if (t.joinedCopies.empty()) return;
  int32_t module = ModuleScope(t);
  std::vector<int32_t> copyTypes, otherTypes;
  // The two lists run in parallel: entry i of joinedSources is the origin of copy i.
  for (size_t i = 0; i < t.joinedCopies.size() && i < t.joinedSources.size(); ++i) {
    Symbol* copy = SymbolAt(t, t.joinedCopies[i]);
    const Symbol* source = SymbolAt(t, t.joinedSources[i]);
    if (!copy) continue;
    // A copy joined before its source was resolved still has type 0 and takes over the source's
    // type now.
    if (copy->type == 0 && source) copy->type = source->type;
    if (!ProcParamTypes(r, t.joinedCopies[i], copyTypes)) continue;
    int32_t member = ProcChainHead(r, module, copy->name);
    for (int32_t steps = 0; member != 0 && steps < 100000; ++steps) {
      // Stopping at the copy compares it only with members ahead of it in the chain. If copies A
      // and B clash and A comes first, A's walk ends at once and B's walk meets A, so the pair is
      // reported once, at B.
      if (member == t.joinedCopies[i]) break;
      const Symbol* m = SymbolAt(t, member);
      if (!m || m->kind != kDeclProc) break;
      // A member with the copy's own payload is no rival. The parameter lists are built last, as
      // that is the costly part, and a list that cannot be told counts as no clash.
      if (m->visibleTo == 0 && m->payload != copy->payload && ProcParamTypes(r, member, otherTypes) &&
          SameParamTypes(copyTypes, otherTypes)) {
        Report(r, kVXA0677, copy->declOffset, Text(r, copy->name));
        NoteDeclaredHere(r, m->declOffset);
        break;
      }
      member = m->nextSameName;
    }
  }
}

// Step 11: a module's own OVERLOAD against one declared outside its files.
void CheckModuleOverloads(Resolver& r) {
  SymbolTable& t = *r.symbols;
  if (t.moduleFileCount <= 0) return;
  int32_t module = ModuleScope(t);
  std::vector<int32_t> mine, other;
  const int32_t count = SymbolCount(t);
  for (int32_t id = 1; id <= count; ++id) {
    const Symbol* s = SymbolAt(t, id);
    if (!s || s->kind != kDeclProc || s->scope != module || s->visibleTo != 0 || !(s->flags & kSymModuleOwn)) continue;
    int32_t decl = SymDeclNode(r, id);
    if (Kind(r, decl) != N_PROC || !(Decl(r, decl).declFlags & kModOverload)) continue;
    if (!ProcParamTypes(r, id, mine)) continue;
    int32_t member = ProcChainHead(r, module, s->name);
    // The walk does not stop at the symbol itself, unlike the one for joined copies: a rival is
    // never one of the module's own, so the pair cannot be met again from the other side.
    for (int32_t steps = 0; member != 0 && steps < 100000; ++steps) {
      const Symbol* m = SymbolAt(t, member);
      if (!m || m->kind != kDeclProc) break;
      bool builtin = r.sources && IsBuiltinOffset(*r.sources, m->declOffset);
      if (member != id && m->visibleTo == 0 && !(m->flags & (kSymModuleOwn | kSymImported)) && !builtin &&
          ProcParamTypes(r, member, other) && SameParamTypes(mine, other)) {
        Report(r, kVXA0677, s->declOffset, Text(r, s->name));
        NoteDeclaredHere(r, m->declOffset);
        break;
      }
      member = m->nextSameName;
    }
  }
}

}  // namespace

void ResolveNames(const ResolvePassInput& in, ResolveStats& stats, ReparseContext* reparse, int32_t instDepthLimit) {
  // Only `sources` and `reparse` may be null; without one of the others nothing is resolved and
  // the figures stay untouched.
  if (!in.tree || !in.symbols || !in.types || !in.interner || !in.diags || !in.info) return;
  Resolver r;
  InitResolver(r, in, stats);
  r.reparse = reparse;
  r.root = in.root;
  r.instDepthLimit = instDepthLimit;
  NodeInfoReserve(*r.info, NodeCount(*r.tree));
  const bool modular = UnitHasModulesOrImports(r);
  if (modular) BindUsings(r);
  ResolveStatements(r, in.root);
  if (modular) BindUsings(r);
  ResolveNode(r, in.root, 1);
  // The late phases belong to no single place in the source, so they must not look names up as
  // seen from the last node walked.
  r.symbols->useNode = -1;
  InstantiateTypeMembers(r);
  InstantiateQueuedProcs(r);
  ResolveTypeAliases(r);
  // The checks run last because they compare parameter types and look into types that
  // instantiation and the pending lists may still have been filling in.
  CheckTypesInsideProcedures(r);
  CheckJoinedOverloads(r);
  CheckModuleOverloads(r);
}

void BindUsings(Resolver& r) {
  SymbolTable& t = *r.symbols;
  const int32_t firstEntry = UsingEntryCount(t);
  // Taken once, so nodes appended while types are being resolved are not scanned by the loops
  // below.
  const int32_t nodes = NodeCount(*r.tree);
  if (t.moduleFileCount > 0) {
    for (int32_t node = 1; node <= nodes; ++node) {
      if (Kind(r, node) != N_USING) continue;
      int32_t scope = NodeScope(*r.info, node);
      int32_t k = ScopeKindOf(r, scope);
      // This range test relies on the order of the scope kind enumerators; a 'using' in a scope
      // outside the range is left to the main walk.
      if (k < kScopeGlobal || k > kScopeNamespace) continue;
      DeclRecord d = Decl(r, node);
      // The statement node can carry a name itself as well as through its items, so both are
      // gathered and those without a name are skipped.
      std::vector<int32_t> named{node};
      for (int32_t i = 0; i < d.count; ++i) named.push_back(Item(r, d.start, i));
      for (int32_t item : named) {
        int32_t name = static_cast<int32_t>(Decl(r, item).name);
        if (name == 0) continue;
        int32_t savedContext = t.contextNode;
        t.contextNode = item;
        int32_t ns = ResolveNamespacePath(r, scope, name);
        t.contextNode = savedContext;
        const Symbol* s = SymbolAt(t, ns);
        if (s && s->kind == kDeclNamespace) AddUsing(t, scope, s->memberScope, item);
      }
    }
  }
  const int32_t savedUse = t.useNode;
  t.useNode = -1;
  // Typedefs may name later ones, so the loop repeats until nothing changes, at most 8 times. Take
  // A as B, B as C, C as integer, in that order, where a reference gives a typedef type until its
  // target is settled: pass 1 settles C, pass 2 B, pass 3 A, and pass 4 changes nothing and ends
  // the loop.
  for (int32_t pass = 0; pass < 8; ++pass) {
    bool changed = false;
    for (int32_t node = 1; node <= nodes; ++node) {
      if (Kind(r, node) != N_TYPEDEF) continue;
      DeclRecord d = Decl(r, node);
      if (d.name == 0) continue;
      int32_t sym = LookupInScopeAs(t, NodeScope(*r.info, node), Lower(r, static_cast<int32_t>(d.name)), true);
      Symbol* s = SymbolAt(t, sym);
      if (!s || s->kind != kDeclTypedef || !IsModuleLevelSymbol(t, sym)) continue;
      int32_t savedContext = t.contextNode;
      t.contextNode = d.a;
      int32_t type = ResolveTypeRef(r, d.a, NodeScope(*r.info, node));
      t.contextNode = savedContext;
      // Resolving the type may declare symbols, so the record is fetched again rather than used
      // through the earlier pointer.
      s = SymbolAt(t, sym);
      // A result that is still a typedef is not stored; a later pass may see through it.
      if (type != 0 && type != s->type && TypeKindOf(*r.types, type) != kTkTypedef) {
        s->type = type;
        changed = true;
      }
    }
    if (!changed) break;
  }
  t.useNode = savedUse;
  // The range starts at the count taken on entry, so 'using' entries that were there before this
  // call are left alone.
  TrimUsings(t, firstEntry, UsingEntryCount(t));
}

// Turns a REDIM that had declared a new local into a use of an outer dynamic array with the same
// element type. It has to run before the local is given its type, as a typed local is refused. On
// false nothing has been changed.
bool RetractRedimLocal(Resolver& r, int32_t scope, int32_t node, int32_t name, int32_t elementType) {
  SymbolTable& t = *r.symbols;
  int32_t local = LookupInScope(t, scope, name);
  const Symbol* l = SymbolAt(t, local);
  if (!l || !(l->flags & kSymRedim) || l->type != 0) return false;
  int32_t parent = ScopeParent(r, scope);
  if (parent == 0) return false;
  // The search starts in the parent scope, since from `scope` itself it would find the local
  // again.
  int32_t outer = LookupName(t, parent, name);
  const Symbol* o = SymbolAt(t, outer);
  if (!o || outer == local || o->kind != kDeclVar || o->type == 0) return false;
  int32_t ot = TypeUnqualified(*r.types, o->type);
  if (TypeKindOf(*r.types, ot) != kTkArray || !TypeIsDynArray(*r.types, ot)) return false;
  // Qualifiers are stripped on both sides, so they alone do not keep the element types apart.
  if (TypeUnqualified(*r.types, TypeBaseOf(*r.types, ot)) != TypeUnqualified(*r.types, elementType)) return false;
  SetNodeSymbol(*r.info, node, outer);
  EndSymbolRange(t, scope, name, 1);
  return true;
}

// Collects the parameter type ids in order. False means the list cannot be compared, and `out` may
// then hold the first few types; a procedure without parameters gives true and an empty list.
bool ProcParamTypes(Resolver& r, int32_t procSymbol, std::vector<int32_t>& out) {
  out.clear();
  int32_t decl = SymDeclNode(r, procSymbol);
  if (Kind(r, decl) != N_PROC) return false;
  DeclRecord d = Decl(r, decl);
  for (int32_t i = 0; i < d.count; ++i) {
    int32_t p = Item(r, d.start, i);
    if (Kind(r, p) != N_PARAM) continue;
    DeclRecord pd = Decl(r, p);
    if (pd.op == TK_ELLIPSIS) return false;
    // The node id is checked against the size of the type table before it is used as an index; a
    // parameter with no written type node, or one past the table, counts as untyped.
    int32_t type = pd.a > 0 && pd.a < static_cast<int32_t>(r.info->type.size()) ? NodeType(*r.info, pd.a) : 0;
    if (type == 0) return false;
    out.push_back(type);
  }
  return true;
}

namespace {

// Grows as the report asks: to 64 KiB first, then by doubling.
struct TextBuilder {
  std::string buffer;
  size_t used = 0;
  void Append(std::string_view s) {
    if (used + s.size() > buffer.size()) {
      // The buffer's size is the capacity and `used` the length of the text. Appending 200000
      // bytes to an empty builder goes from 65536 through 131072 to 262144.
      size_t capacity = buffer.size() * 2 <= 65536 ? 65536 : buffer.size() * 2;
      while (capacity < used + s.size()) capacity *= 2;
      buffer.resize(capacity);
    }
    // Replaces as many bytes as it writes, so the buffer keeps its size and nothing behind has to
    // move.
    buffer.replace(used, s.size(), s);
    used += s.size();
  }
  // Cuts off the unused filler behind the text.
  std::string Take() { return buffer.substr(0, used); }
};

const char* ReportClassText(uint8_t cls) {
  switch (cls) {
    case kStmtCall: return "call";
    case kStmtAssign: return "assign";
    case kStmtFunctionResult: return "function-result";
    case kStmtError: return "error";
    default: return "?";
  }
}

}  // namespace

std::string ResolveReport(const SyntaxTree& tree, const SymbolTable&, const TypeTable& types,
                          const StringInterner& interner, const NodeInfo& info, const ResolveStats& stats) {
  TextBuilder out;
  out.Append("resolved: " + std::to_string(stats.references) + " references, " + std::to_string(stats.builtins) +
             " builtins, " + std::to_string(stats.unresolved) + " unresolved, " + std::to_string(stats.typeRefs) +
             " type refs, " + std::to_string(stats.calls) + " calls, " + std::to_string(stats.assignments) +
             " assignments\n");
  for (int32_t name : stats.unresolvedNames) out.Append("  unresolved: " + InternedText(interner, name) + "\n");
  const int32_t count = NodeCount(tree);
  // The listing follows node ids, so nodes added by instantiation come after those of the first
  // parse, wherever they belong in the source.
  for (int32_t node = 1; node <= count; ++node) {
    uint16_t kind = NodeKindAt(tree, node);
    if (kind == N_TYPEREF) {
      int32_t type = NodeType(info, node);
      // A type reference that was not resolved gets no line here, while an ambiguous statement
      // always gets one, with "?" when it has no known class.
      if (type != 0) out.Append("  typeref #" + std::to_string(node) + " -> " + TypeListingSpelling(types, type) + "\n");
    } else if (kind == N_AMBIGUOUS) {
      out.Append("  stmt #" + std::to_string(node) + " -> " + ReportClassText(NodeStmtClass(info, node)) + "\n");
    }
  }
  return out.Take();
}

}  // namespace vexa
