// What the qualifier of a definition names: the index of the unit's TYPE
// and namespace names by lower-cased name, which answers what a
// qualifier's parts are without a lookup per part.
#include <cstdint>
#include <string_view>
#include <vector>

#include "src/base/interner.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/checker/checker.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

// An id of 0 or one past the end of the list reads as 0, the same answer as a name with no entry,
// so callers can pass a lookup result straight in.
uint32_t IndexAt(const std::vector<uint32_t>& list, int32_t id) {
  return id > 0 && static_cast<size_t>(id) < list.size() ? list[static_cast<size_t>(id)] : 0;
}

// The namespace a dotted qualifier names from a scope; 0 when any part is
// not a namespace.
int32_t QualifierNamespace(Checker& k, int32_t scope, std::string_view path) {
  int32_t ns = 0;
  size_t from = 0;
  // The bound includes path.size(), so a trailing dot still yields one empty last part instead of
  // being dropped: "a." looks up "a", then "". A path with more than kPathParts parts runs out of
  // rounds and answers 0.
  for (int32_t part = 0; from <= path.size() && part < kPathParts; ++part) {
    size_t dot = path.find('.', from);
    if (dot == std::string_view::npos) dot = path.size();
    const int32_t name = LowerIdOfText(k, path.substr(from, dot - from));
    from = dot + 1;
    // Only the first part is searched for from the given scope; each later part must be a member
    // of the namespace just found.
    const int32_t s = part == 0 ? LookupName(*k.symbols, scope, name)
                                : LookupInScope(*k.symbols, SymMemberScope(k, ns), name);
    if (SymKindOf(k, s) != kDeclNamespace) return 0;
    ns = s;
    if (dot == path.size()) return ns;
  }
  return 0;
}

}  // namespace

std::string_view QualifierText(const Checker& k, int32_t qualifier) {
  return qualifier ? InternedView(*k.interner, qualifier) : std::string_view();
}

// Without a dot, find gives npos and substr returns the whole text; "a.b.c" gives "a".
std::string_view FirstPart(std::string_view q) { return q.substr(0, q.find('.')); }

void BuildTypeNameIndex(Checker& k) {
  const int32_t symbols = SymbolCount(*k.symbols);
  TypeNameIndex& x = k.index.typeIndex;
  // The symbol count is the only staleness test: a new symbol causes a full rebuild, while
  // changing an existing symbol in place does not.
  if (x.builtAt == symbols) return;
  // Ids index the lists directly, so the extra slot makes the highest id valid; slot 0 stays
  // unused.
  const size_t length = static_cast<size_t>(InternedCount(*k.interner)) + 1;
  x.namespaceCount.assign(length, 0);
  x.namespaceScope.assign(length, 0);
  x.typeCount.assign(length, 0);
  x.typeScope.assign(length, 0);
  x.named.assign(length, 0);
  for (int32_t s = 1; s <= symbols; ++s) {
    const Symbol* sym = SymbolAt(*k.symbols, s);
    if (!sym || (sym->kind != kDeclType && sym->kind != kDeclTypedef && sym->kind != kDeclNamespace)) continue;
    const int32_t id = LowerIdOf(k, sym->name);
    // The lists were sized before this loop, so an id beyond that length is skipped rather than
    // written out of bounds.
    if (id <= 0 || static_cast<size_t>(id) >= length) continue;
    const size_t i = static_cast<size_t>(id);
    x.named[i] = 1;
    // Typedefs, and types without a member scope, count only as named. The scope lists keep the
    // last symbol seen, so a scope is meaningful only where its count is 1.
    if (sym->kind == kDeclType && sym->memberScope != 0) {
      ++x.typeCount[i];
      x.typeScope[i] = static_cast<uint32_t>(sym->memberScope);
    } else if (sym->kind == kDeclNamespace) {
      ++x.namespaceCount[i];
      x.namespaceScope[i] = static_cast<uint32_t>(sym->memberScope);
    }
  }
  x.builtAt = symbols;
}

// Resolves a path without a starting scope, so the first part must be the name of exactly one
// namespace symbol in the whole unit.
int32_t NamespaceScopeOfPath(Checker& k, int32_t qualifier) {
  if (qualifier == 0) return 0;
  BuildTypeNameIndex(k);
  const std::string_view q = QualifierText(k, qualifier);
  const int32_t first = LowerIdOfText(k, FirstPart(q));
  if (IndexAt(k.index.typeIndex.namespaceCount, first) != 1) return 0;
  int32_t scope = static_cast<int32_t>(IndexAt(k.index.typeIndex.namespaceScope, first));
  size_t from = q.find('.');
  for (int32_t part = 1; from != std::string_view::npos && part < kPathParts; ++part) {
    const size_t next = q.find('.', from + 1);
    // For "a.b.c", from = 1 and next = 3 give "b"; then from = 3 and next = npos give "c".
    const std::string_view name = q.substr(from + 1, next == std::string_view::npos ? next : next - from - 1);
    if (name.empty() || scope == 0) return 0;
    const int32_t s = LookupInScope(*k.symbols, scope, LowerIdOfText(k, name));
    if (SymKindOf(k, s) != kDeclNamespace) return 0;
    scope = SymMemberScope(k, s);
    from = next;
  }
  // A dot still pending means the part limit stopped the walk, and the scope of a mere prefix must
  // not be returned.
  return from == std::string_view::npos ? scope : 0;
}

bool FirstComponentIsTypeOrNs(Checker& k, int32_t qualifier) {
  // No qualifier counts as a yes here, whereas the scope lookups answer 0 for it.
  if (qualifier == 0) return true;
  BuildTypeNameIndex(k);
  const int32_t id = LowerIdOfText(k, FirstPart(QualifierText(k, qualifier)));
  return id > 0 && static_cast<size_t>(id) < k.index.typeIndex.named.size() && k.index.typeIndex.named[static_cast<size_t>(id)];
}

int32_t UniqueTypeScopeOf(Checker& k, int32_t qualifier) {
  if (qualifier == 0) return 0;
  const std::string_view q = QualifierText(k, qualifier);
  if (q.find_first_of(".(") != std::string_view::npos) return 0;
  BuildTypeNameIndex(k);
  const int32_t id = LowerIdOfText(k, q);
  return IndexAt(k.index.typeIndex.typeCount, id) == 1 ? static_cast<int32_t>(IndexAt(k.index.typeIndex.typeScope, id)) : 0;
}

int32_t QualifiedExternTarget(Checker& k, int32_t line, int32_t item) {
  if (KindOf(k, line) != N_VAR || KindOf(k, item) != N_VAR_ITEM || !(FlagsOf(k, item) & NF_QUALIFIED)) return 0;
  const uint16_t op = NodeDeclRecord(k, line).op;
  if (op == KW_COMMON || op == KW_EXTERN) return 0;
  const int32_t scope = NodeScope(*k.nodeInfo, line);
  const DeclRecord& d = NodeDeclRecord(k, item);
  if (scope == 0 || d.qualifier == 0) return 0;
  // REDIM ns.a( ... ) without a type resizes the array ns declares; it
  // defines nothing, or the array would be split in two.
  if (d.declFlags == static_cast<uint32_t>(KW_REDIM) && d.a == 0) return 0;
  const int32_t ns = QualifierNamespace(k, scope, QualifierText(k, static_cast<int32_t>(d.qualifier)));
  const int32_t members = SymMemberScope(k, ns);
  if (members == 0) return 0;
  const int32_t v = LookupNameAs(*k.symbols, members, LowerIdOf(k, static_cast<int32_t>(d.name)), false);
  const Symbol* s = SymbolAt(*k.symbols, v);
  // An imported module's variable is that module's to define: storage
  // made here would hide what the module keeps in it.
  if (!s || s->kind != kDeclVar || (s->flags & kSymImported)) return 0;
  // An item already recorded as the definition gets the same answer when asked again, even if the
  // symbol is no longer flagged extern; any other item needs that flag.
  const bool bound = (s->flags & kSymQualifiedDefinition) && s->payload == item;
  return bound || (s->flags & kSymExtern) ? v : 0;
}

}  // namespace vexa
