// Names that, where they are used, reach different declarations through
// more than one USING in effect (or through a USING and a header an
// '#import' read). Resolution takes the first it finds; the user has to
// qualify the name to say which one is meant.
#include <algorithm>
#include <unordered_set>
#include <utility>
#include <vector>

#include "src/base/diag_ids.h"
#include "src/base/diagnostics.h"
#include "src/base/source.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/checker/checker.h"
#include "symbols/resolve/resolve_checks.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

// Two passes over the node tree report names that two distinct declarations could answer. The
// first marks names after a member access and files each resolved USING under the scope it stands
// in. The second takes each remaining identifier or unqualified type name, looks outward for a
// plain declaration that settles it, and otherwise gathers candidates from the USINGs in effect.
// Both passes share one scan record, and they rely on the symbols and scopes that resolution left
// on the nodes.
constexpr int32_t kUsingParentSteps = 255;
// Depth starts at 0 and is tested with '>', so nine levels are searched. The limit also ends the
// recursion when namespaces use each other.
constexpr int32_t kUsingCollectDepth = 8;

struct UsingDirective {
  int32_t node = 0;
  int32_t members = 0;  // the namespace's member scope
  int32_t tag = 0;      // the source part of an imported module's USING, else 0
};

struct UsingScan {
  Checker& k;
  // By scope: the USING directives standing in it, in node order.
  std::vector<std::vector<UsingDirective>> byScope;
  std::vector<std::pair<int32_t, int32_t>> imported;  // interface header ranges, sorted
  std::unordered_set<int32_t> joinedNames;
};

// Ranges are half-open: with (100, 200), offset 100 is inside and 200 is not. INT32_MAX makes the
// search pass a range that starts exactly at the offset, so the step back lands on the last range
// starting at or before it.
bool InImportedText(const UsingScan& u, int32_t offset) {
  auto it = std::upper_bound(u.imported.begin(), u.imported.end(), std::make_pair(offset, INT32_MAX));
  if (it == u.imported.begin()) return false;
  --it;
  return offset >= it->first && offset < it->second;
}

// Gives 0 for a node the table does not cover, which the caller takes as matching every USING.
int32_t NodeTag(const UsingScan& u, int32_t node) {
  const SymbolTable& t = *u.k.symbols;
  if (node <= 0 || static_cast<size_t>(node) >= t.nodeFiles.size()) return 0;
  return t.nodeFiles[static_cast<size_t>(node)];
}

// Two distinct symbols already prove ambiguity, so the list stops there. One declaration reached
// by two routes counts once.
void AddCandidate(std::vector<int32_t>& list, int32_t s) {
  if (s == 0 || list.size() >= 2) return;
  if (std::find(list.begin(), list.end(), s) == list.end()) list.push_back(s);
}

// Searches the scope itself, then the targets of its own USING entries, even when the scope
// already had a match.
void CollectUsingDeclarers(UsingScan& u, int32_t scope, int32_t name, std::vector<int32_t>& list, int32_t depth,
                           int32_t use) {
  if (scope == 0 || depth > kUsingCollectDepth) return;
  SymbolTable& t = *u.k.symbols;
  const int32_t s = LookupInScope(t, scope, name);
  const uint32_t flags = SymFlagsOf(u.k, s);
  // An imported symbol that is not public cannot be what the user meant, so it makes no name
  // ambiguous unless non-public access is allowed.
  const bool hidden = (flags & kSymImported) && !(flags & kSymModulePublic) && !t.allowNonPublic;
  if (s != 0 && !hidden) AddCandidate(list, s);
  for (int32_t e = UsingHead(t, scope); e >= 0; e = t.usingNext[static_cast<size_t>(e)]) {
    if (!UsingFileMatches(t, t.usingFile[static_cast<size_t>(e)], use)) continue;
    CollectUsingDeclarers(u, t.usingTarget[static_cast<size_t>(e)], name, list, depth + 1, use);
  }
}

bool Examined(Checker& k, int32_t s) {
  switch (SymKindOf(k, s)) {
    case kDeclVar:
    case kDeclConst:
    case kDeclProc:
    case kDeclType:
    case kDeclEnum:
    case kDeclEnumConst:
    case kDeclTypedef: return true;
    default: return false;
  }
}

int32_t DeclOffset(Checker& k, int32_t s) {
  const Symbol* sym = SymbolAt(*k.symbols, s);
  return sym ? sym->declOffset : 0;
}

}  // namespace

void CheckUsingAmbiguity(Checker& k) {
  const int32_t count = NodeCount(*k.tree);
  if (count < 2 || UsingEntryCount(*k.symbols) == 0) return;
  UsingScan u{k, {}, k.symbols->interfaceRanges, {}};
  // Filled before any name is judged, so the order of a member node and its name does not matter.
  // Nodes count from 1, hence the extra slot.
  std::vector<uint8_t> memberName(static_cast<size_t>(count) + 1, 0);
  bool any = false;
  for (int32_t n = 1; n <= count; ++n) {
    const uint16_t kind = NodeKindAt(*k.tree, n);
    if (kind == N_MEMBER) {
      const int32_t m = NodeBinaryRight(k, n);
      if (m > 0 && m <= count) memberName[static_cast<size_t>(m)] = 1;
      continue;
    }
    if (kind != N_USING) continue;
    const DeclRecord& d = NodeDeclRecord(k, n);
    std::vector<int32_t> named{n};
    for (int32_t i = 0; i < d.count; ++i) named.push_back(DeclItem(k, NodeDeclRecord(k, n), i));
    for (int32_t item : named) {
      const int32_t ns = SymOf(k, item);
      const int32_t members = SymMemberScope(k, ns);
      const int32_t scope = NodeScope(*k.nodeInfo, item);
      if (SymKindOf(k, ns) != kDeclNamespace || members == 0 || scope <= 0) continue;
      if (static_cast<size_t>(scope) >= u.byScope.size()) u.byScope.resize(static_cast<size_t>(scope) + 1);
      u.byScope[static_cast<size_t>(scope)].push_back(
          UsingDirective{item, members, UsingTargetModule(*k.symbols, item, members)});
      any = true;
    }
  }
  if (!any) return;
  for (int32_t copy : k.symbols->joinedCopies) u.joinedNames.insert(LowerIdOf(k, SymNameOf(k, copy)));
  int32_t nextScoped = 0, nextScope = 0;
  for (int32_t x = 1; x <= count; ++x) {
    const uint16_t kind = NodeKindAt(*k.tree, x);
    int32_t name = 0;
    if (kind == N_IDENT && !memberName[static_cast<size_t>(x)]) name = IdentNameId(k, x);
    else if (kind == N_TYPEREF && NodeDeclRecord(k, x).qualifier == 0) name = static_cast<int32_t>(NodeDeclRecord(k, x).name);
    if (name == 0 || InImportedText(u, OffsetOf(k, x))) continue;
    const int32_t S = SymOf(k, x);
    const int32_t sScope = SymScopeOf(k, S);
    if (!Examined(k, S) || sScope == 0) continue;
    // A symbol outside namespace scope and declared in the program's own text, such as a local,
    // needs no check.
    if (ScopeKindAt(k, sScope) != kScopeNamespace && !InImportedText(u, DeclOffset(k, S))) continue;
    int32_t use = NodeScope(*k.nodeInfo, x);
    if (use == 0) {
      // A node without a scope borrows that of the next node that has one. If nodes 5 to 7 have
      // none and 8 has scope 3, node 5 scans to 8, and 6 and 7 reuse the answer.
      if (nextScoped <= x) {
        nextScoped = x + 1;
        while (nextScoped <= count && NodeScope(*k.nodeInfo, nextScoped) == 0) ++nextScoped;
        nextScope = nextScoped <= count ? NodeScope(*k.nodeInfo, nextScoped) : 0;
      }
      use = nextScope;
    }
    if (use == 0) continue;
    const int32_t lower = LowerIdOf(k, name);
    int32_t plain = 0;
    bool settled = false;
    for (int32_t sc = use, steps = 0; sc != 0 && steps <= kUsingParentSteps; sc = ScopeParentAt(k, sc), ++steps) {
      const int32_t found = LookupInScope(*k.symbols, sc, lower);
      const Symbol* f = SymbolAt(*k.symbols, found);
      // A declaration at or after the use is passed over and the walk goes on outward; declaredAt
      // 0 means no position to compare.
      if (!f || (f->declaredAt != 0 && f->declaredAt >= x)) continue;
      // A plain declaration in the program's own text wins over USINGs. One from an imported
      // header only becomes a candidate, unless its name is among the joined copies.
      if (!InImportedText(u, f->declOffset) || u.joinedNames.count(lower)) settled = true;
      else plain = found;
      break;
    }
    if (settled) continue;
    std::vector<int32_t> list;
    AddCandidate(list, plain);
    const int32_t tagX = NodeTag(u, x);
    // Starts again from the innermost scope, since USINGs of enclosing scopes are in effect too.
    for (int32_t sc = use, steps = 0; sc != 0 && steps <= kUsingParentSteps && list.size() < 2;
         sc = ScopeParentAt(k, sc), ++steps) {
      if (static_cast<size_t>(sc) >= u.byScope.size()) continue;
      for (const UsingDirective& d : u.byScope[static_cast<size_t>(sc)]) {
        // Stopping here relies on the list being in node order: a USING after the name does not
        // affect it.
        if (d.node >= x || list.size() >= 2) break;
        // Only two different nonzero tags exclude a USING: 3 against 5 is skipped, 0 against 5 is
        // kept.
        if (d.tag != 0 && tagX != 0 && d.tag != tagX) continue;
        CollectUsingDeclarers(u, d.members, lower, list, 0, x);
      }
    }
    if (list.size() < 2) continue;
    ReportWithWrittenName(k, kVXA0919, x, name);
    // Points at the header's declaration when that is one of the two candidates.
    if (plain != 0) ReportAtOffset(k, kVXA0866, DeclOffset(k, plain), NameText(k, name));
  }
}

}  // namespace vexa
