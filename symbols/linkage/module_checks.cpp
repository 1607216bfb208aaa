/*
 * Keeps module membership and visibility as flag bits on symbols and reports declarations that
 * break the module rules. RecordUnitModule stores the unit's files and name pieces in the symbol
 * table and has to come first, because both checks return 0 while the file count is zero.
 * CheckModuleFile then sets kSymModuleOwn from declaration positions and has MarkModuleVisibility
 * add the public or private bit from the syntax tree. ModuleLinkageOf, ModulePrivateTypeIn and
 * CheckPublicSignatures read those bits, so they depend on that marking. MarkImportedSymbols runs
 * the same visibility pass for interface files, with kSymImported as the mark.
 */
#include "symbols/linkage/module_checks.h"

#include <optional>
#include <string>

#include "src/base/diag_catalogue.h"
#include "src/base/diagnostics.h"
#include "src/base/interner.h"
#include "src/base/source.h"
#include "src/base/types.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

// Bounds the nesting that ModulePrivateTypeIn follows, which ends the recursion on very deep or
// self-referring types.
constexpr int32_t kTypeDepth = 16;

// True when all the given bits are set, so asking for own and public together rejects a symbol
// that is own but not public.
bool Has(const Symbol& s, uint32_t bits) { return (s.flags & bits) == bits; }

}  // namespace

void RecordUnitModule(SymbolTable& symbols, const std::vector<int32_t>& files, std::string_view moduleName) {
  symbols.moduleFileCount = static_cast<int32_t>(files.size());
  symbols.moduleFiles = files;
  symbols.moduleName = moduleName;
  symbols.moduleNameParts.clear();
  size_t from = 0;
  while (from <= moduleName.size()) {
    size_t dot = moduleName.find('.', from);
    // The last piece has no dot after it, so the end of the name stands in; from then becomes size
    // + 1 and ends the loop. "app.Net" gives APP and NET, and the empty piece in "a..b" is
    // dropped.
    if (dot == std::string_view::npos) dot = moduleName.size();
    std::string piece(moduleName.substr(from, dot - from));
    for (char& c : piece)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!piece.empty()) symbols.moduleNameParts.push_back(piece);
    from = dot + 1;
  }
}

int32_t ModuleScope(const SymbolTable& symbols) {
  for (int32_t s = 1; s <= ScopeCount(symbols); ++s)
    if (ScopeAt(symbols, s)->kind == kScopeModule) return s;
  return 1;
}

// Looks at the symbol and then, if it carries neither mark, at the type directly holding it, so a
// field of a module's type counts. The walk goes no further out than that one type.
bool IsModuleLevelSymbol(const SymbolTable& symbols, int32_t symbol) {
  const Symbol* s = SymbolAt(symbols, symbol);
  for (int32_t step = 0; s && step < 2; ++step) {
    // A variable with neither kSymShared nor kSymExtern does not count, even when it is marked.
    if (s->flags & (kSymModuleOwn | kSymImported))
      return !(s->kind == kDeclVar && !(s->flags & (kSymShared | kSymExtern)));
    const Scope* scope = ScopeAt(symbols, s->scope);
    if (!scope || scope->kind != kScopeType) return false;
    s = SymbolAt(symbols, scope->owner);
  }
  return false;
}

void CopyModuleBits(SymbolTable& symbols, int32_t target, int32_t source) {
  Symbol* t = SymbolAt(symbols, target);
  const Symbol* s = SymbolAt(symbols, source);
  if (t && s) t->flags |= s->flags & (kSymModuleOwn | kSymModulePublic | kSymModulePrivate);
}

// The three flags are updated in place and keep the caller's values on an early return, so they
// must be initialised before the call. A symbol that is not own is judged by the type holding it.
// An own symbol with neither visibility bit sets isImplicit and clears isPublic, while a public
// one leaves all three alone.
void ModuleLinkageOf(const SymbolTable& symbols, int32_t symbol, bool& isPrivate, bool& isPublic, bool& isImplicit) {
  const Symbol* s = SymbolAt(symbols, symbol);
  if (!s) return;
  if (!(s->flags & kSymModuleOwn)) {
    const Scope* scope = ScopeAt(symbols, s->scope);
    const Symbol* owner = scope && scope->kind == kScopeType ? SymbolAt(symbols, scope->owner) : nullptr;
    if (!owner || !(owner->flags & kSymModuleOwn)) return;
    s = owner;
  }
  if (isPrivate) return;
  if (s->flags & kSymModulePrivate) {
    isPrivate = true;
  } else if (!(s->flags & kSymModulePublic)) {
    isImplicit = true;
    isPublic = false;
  }
}

// Pointers, byrefs and arrays are followed to their base, and a procedure type to its base and
// parameters, so a pointer to an array of a non-public type yields that type's symbol. A named
// type ends the search: its members are not examined.
int32_t ModulePrivateTypeIn(SymbolTable& symbols, TypeTable& types, StringInterner& interner, int32_t type,
                            int32_t depth) {
  if (type == 0 || depth > kTypeDepth) return 0;
  int32_t u = TypeUnqualified(types, type);
  switch (TypeKindOf(types, u)) {
    case kTkPointer:
    case kTkByref:
    case kTkArray:
      if (depth > kTypeDepth - 1) return 0;
      return ModulePrivateTypeIn(symbols, types, interner, TypeBaseOf(types, u), depth + 1);
    case kTkProc: {
      if (int32_t r = ModulePrivateTypeIn(symbols, types, interner, TypeBaseOf(types, u), depth + 1)) return r;
      for (int32_t i = 0; i < TypeParamCount(types, u); ++i)
        if (int32_t r = ModulePrivateTypeIn(symbols, types, interner, TypeParamAt(types, u, i), depth + 1)) return r;
      return 0;
    }
    case kTkUdt:
    case kTkEnum:
    case kTkTypedef:
    case kTkForward: {
      int32_t name = TypeNameOf(types, u);
      if (name == 0) return 0;
      // The type gives a name and a scope, not a symbol, so the symbol is found again by
      // lower-cased name in that scope.
      int32_t sym = LookupInScopeAs(symbols, TypeScopeOf(types, u), InternedLowerId(interner, name), true);
      const Symbol* s = SymbolAt(symbols, sym);
      return s && (s->flags & kSymModuleOwn) && !(s->flags & kSymModulePublic) ? sym : 0;
    }
    default: return 0;
  }
}

int32_t CheckPublicSignatures(SymbolTable& symbols, TypeTable& types, StringInterner& interner,
                              DiagnosticSink& sink) {
  if (symbols.moduleFileCount <= 0) return 0;
  const int row = kVXA0868;
  // useNode stays at -1 during the lookups below and is put back before returning; a new early
  // return inside the loop would have to restore it too.
  int32_t saved = symbols.useNode;
  symbols.useNode = -1;
  int32_t reported = 0;
  const uint32_t kPublicHere = kSymModuleOwn | kSymModulePublic;
  for (int32_t id = 1; id <= SymbolCount(symbols); ++id) {
    const Symbol s = *SymbolAt(symbols, id);
    if (s.flags & kSymGenericInstance) continue;
    if (s.kind != kDeclVar && s.kind != kDeclConst && s.kind != kDeclField && s.kind != kDeclProc &&
        s.kind != kDeclTypedef)
      continue;
    std::string display;
    if (Has(s, kPublicHere)) {
      display = InternedText(interner, s.name);
    } else {
      const Scope* scope = ScopeAt(symbols, s.scope);
      const Symbol* owner = scope && scope->kind == kScopeType ? SymbolAt(symbols, scope->owner) : nullptr;
      // A member without both bits of its own is judged through its type: it counts when the type
      // is own and public and the member is neither private nor protected.
      if (!owner || owner->kind != kDeclType || !Has(*owner, kPublicHere) ||
          (s.flags & (kSymPrivateMember | kSymProtectedMember)))
        continue;
      display = InternedText(interner, owner->name) + "." + InternedText(interner, s.name);
    }
    int32_t checked = s.type;
    // ModulePrivateTypeIn checks a typedef by name and does not look behind it, so one level is
    // peeled off here to examine what the alias stands for.
    if (s.kind == kDeclTypedef && TypeKindOf(types, TypeUnqualified(types, checked)) == kTkTypedef)
      checked = TypeBaseOf(types, TypeUnqualified(types, checked));
    int32_t found = ModulePrivateTypeIn(symbols, types, interner, checked, 0);
    if (found == 0 && s.kind == kDeclProc) {
      const Scope* params = ScopeAt(symbols, s.memberScope);
      int32_t steps = 0;
      // The search ends at the first hit, so a procedure gets at most one diagnostic. The step
      // count keeps a looped nextInScope chain from running forever.
      for (int32_t p = params ? params->first : 0; p != 0 && found == 0 && steps <= SymbolCount(symbols); ++steps) {
        const Symbol* ps = SymbolAt(symbols, p);
        if (!ps) break;
        if (ps->kind == kDeclParam) found = ModulePrivateTypeIn(symbols, types, interner, ps->type, 0);
        p = ps->nextInScope;
      }
    }
    if (found == 0) continue;
    ReportDiag(sink, row, SpanAt(s.declOffset), InternedText(interner, SymbolAt(symbols, found)->name), display);
    ++reported;
  }
  symbols.useNode = saved;
  return reported;
}

}  // namespace vexa

#include <algorithm>
#include <unordered_map>

#include "src/parse/ast.h"
#include "symbols/tables/node_info.h"

namespace vexa {

namespace {

// Offset 0 is treated as no source position and belongs to no file.
bool InFiles(const SourceTable& sources, int32_t offset, const std::vector<int32_t>& files) {
  if (offset == 0) return false;
  int32_t file = 0;
  LocalOffset(sources, offset, file);
  return std::find(files.begin(), files.end(), file) != files.end();
}

// Walking outward through namespace scopes reaches a module scope.
bool ReachesModuleScope(const SymbolTable& symbols, int32_t scope) {
  for (int32_t steps = 0; steps < 65536; ++steps) {
    const Scope* s = ScopeAt(symbols, scope);
    if (!s) return false;
    if (s->kind == kScopeModule) return true;
    // A type or procedure scope on the way out ends the walk, so members and locals do not count
    // as module-level here.
    if (s->kind != kScopeNamespace) return false;
    scope = s->parent;
  }
  return false;
}

// Packs the scope into the high half and the name into the low half: scope 3 and name 7 give
// 0x0000000300000007. The casts through uint32_t keep a negative name from sign-extending over the
// scope.
uint64_t Key(int32_t scope, int32_t name) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(scope)) << 32) | static_cast<uint32_t>(name);
}

std::optional<DeclRecord> DeclOf(const SyntaxTree& tree, int32_t node) {
  if (node <= 0 || static_cast<size_t>(node) >= tree.nodes.size()) return std::nullopt;
  int32_t p = tree.nodes[static_cast<size_t>(node)].payload;
  if (p < 0 || static_cast<size_t>(p) >= tree.decls.size()) return std::nullopt;
  return DeclAt(tree, p);
}

// Adds in 64 bits so that start + i cannot overflow, and returns 0 when out of range, which DeclOf
// turns into nullopt.
int32_t ItemOf(const SyntaxTree& tree, const DeclRecord& d, int32_t i) {
  int64_t at = static_cast<int64_t>(d.start) + i;
  return at >= 0 && static_cast<size_t>(at) < tree.items.size() ? tree.items[static_cast<size_t>(at)] : 0;
}

}  // namespace

// Works in two steps: the tree walk collects bits by scope and name, then one sweep over the
// symbols applies them. Procedures with a symbol of their own are flagged directly, so overloads
// that share a name can differ in visibility.
void MarkModuleVisibility(const SyntaxTree& tree, SymbolTable& symbols, StringInterner& interner,
                          const NodeInfo& info, const SourceTable& sources, const std::vector<int32_t>& files) {
  std::unordered_map<uint64_t, uint32_t> bits;
  std::vector<std::pair<int32_t, uint32_t>> procs;
  auto lower = [&](uint32_t name) { return name == 0 ? 0 : InternedLowerId(interner, static_cast<int32_t>(name)); };
  for (int32_t node = 1; static_cast<size_t>(node) < tree.nodes.size(); ++node) {
    uint16_t kind = tree.nodes[static_cast<size_t>(node)].kind;
    if (kind != N_VAR && kind != N_CONST && kind != N_TYPE && kind != N_ENUM && kind != N_TYPEDEF && kind != N_PROC &&
        kind != N_NAMESPACE && kind != N_INTERFACE)
      continue;
    const std::optional<DeclRecord> d = DeclOf(tree, node);
    // A declaration written with neither modifier adds nothing; ModuleLinkageOf later reports an
    // own symbol without either bit as implicit.
    if (!d || !(d->declFlags & (kModPublic | kModModulePrivate))) continue;
    int32_t offset = static_cast<int32_t>(tree.nodes[static_cast<size_t>(node)].offset);
    if (!files.empty() && !InFiles(sources, offset, files)) continue;
    uint32_t bit = (d->declFlags & kModPublic) ? kSymModulePublic : kSymModulePrivate;
    int32_t name = lower(d->name);
    int32_t scope = NodeScope(info, node);
    const Scope* sc = ScopeAt(symbols, scope);
    if (sc) {
      const Symbol* owner = SymbolAt(symbols, sc->owner);
      // If the scope's owner has the declaration's own name, the node was given the scope it
      // opens, so the parent is where its symbol is declared.
      if (owner && owner->name == name) scope = sc->parent;
    }
    if (!ReachesModuleScope(symbols, scope)) continue;
    if (kind == N_VAR || kind == N_CONST) {
      for (int32_t i = 0; i < d->count; ++i) {
        int32_t item = ItemOf(tree, *d, i);
        const std::optional<DeclRecord> id = DeclOf(tree, item);
        if (id && tree.nodes[static_cast<size_t>(item)].kind == N_VAR_ITEM) bits[Key(scope, lower(id->name))] |= bit;
      }
    } else if (kind == N_ENUM) {
      bits[Key(scope, name)] |= bit;
      const Symbol* e = SymbolAt(symbols, LookupInScopeAs(symbols, scope, name, false));
      int32_t members = e ? e->memberScope : 0;
      for (int32_t i = 0; i < d->count; ++i) {
        int32_t item = ItemOf(tree, *d, i);
        const std::optional<DeclRecord> id = DeclOf(tree, item);
        if (!id || tree.nodes[static_cast<size_t>(item)].kind != N_ENUM_ITEM) continue;
        // An enumerator can be held in the scope around the enum and in the enum's member scope,
        // so the bit is keyed under both.
        bits[Key(scope, lower(id->name))] |= bit;
        if (members) bits[Key(members, lower(id->name))] |= bit;
      }
    } else if (kind == N_PROC) {
      const Symbol* own = SymbolAt(symbols, NodeSymbol(info, node));
      if (own && own->kind == kDeclProc && own->scope == scope)
        procs.emplace_back(NodeSymbol(info, node), bit);
      else
        bits[Key(scope, name)] |= bit;
    } else {
      bits[Key(scope, name)] |= bit;
    }
  }
  for (auto& [sym, bit] : procs) SymbolAt(symbols, sym)->flags |= bit;
  if (bits.empty()) return;
  for (int32_t id = 1; id <= SymbolCount(symbols); ++id) {
    Symbol& s = *SymbolAt(symbols, id);
    auto it = bits.find(Key(s.scope, s.name));
    if (it != bits.end()) s.flags |= it->second;
  }
}

void MarkImportedSymbols(const SyntaxTree& tree, SymbolTable& symbols, StringInterner& interner,
                         const NodeInfo& info, const SourceTable& sources, const std::vector<int32_t>& files) {
  // MarkModuleVisibility takes an empty list to mean no file filter, so going on would mark
  // declarations from everywhere.
  if (files.empty()) return;
  for (int32_t id = 1; id <= SymbolCount(symbols); ++id) {
    Symbol& s = *SymbolAt(symbols, id);
    if (ReachesModuleScope(symbols, s.scope) && InFiles(sources, s.declOffset, files)) s.flags |= kSymImported;
  }
  MarkModuleVisibility(tree, symbols, interner, info, sources, files);
}

int32_t CheckModuleFile(const SyntaxTree& tree, SymbolTable& symbols, StringInterner& interner, const NodeInfo& info,
                        const SourceTable& sources, DiagnosticSink& sink) {
  if (symbols.moduleFileCount <= 0) return 0;
  int32_t reported = 0;
  const int rowCommon = kVXA0366;
  const int rowName = kVXA0870;
  for (int32_t id = 1; id <= SymbolCount(symbols); ++id) {
    Symbol& s = *SymbolAt(symbols, id);
    if (!ReachesModuleScope(symbols, s.scope) || !InFiles(sources, s.declOffset, symbols.moduleFiles)) continue;
    s.flags |= kSymModuleOwn;
    if (s.flags & kSymCommon) {
      ReportDiag(sink, rowCommon, SpanAt(s.declOffset), "'common'");
      ++reported;
    }
  }
  // Has to come before the name check below, which looks for the public bit. The empty list lets
  // in declarations of other files too, which is why that check also asks for kSymModuleOwn.
  MarkModuleVisibility(tree, symbols, interner, info, sources, {});
  if (symbols.moduleNameParts.empty()) return reported;
  const std::string& last = symbols.moduleNameParts.back();
  std::string lastLower = last;
  for (char& c : lastLower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  for (int32_t id = 1; id <= SymbolCount(symbols); ++id) {
    const Symbol& s = *SymbolAt(symbols, id);
    const Scope* scope = ScopeAt(symbols, s.scope);
    if (!Has(s, kSymModuleOwn | kSymModulePublic) || !scope || scope->kind != kScopeModule) continue;
    std::string text = InternedText(interner, s.name);
    std::string upper = text;
    for (char& c : upper)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // Only the last name piece counts: in a module "App.Net" a public "net" placed directly in the
    // module scope becomes NET, matches and is reported, while "app" is not.
    if (upper != last) continue;
    ReportDiag(sink, rowName, SpanAt(s.declOffset), text, lastLower);
    ++reported;
  }
  return reported;
}

}  // namespace vexa
