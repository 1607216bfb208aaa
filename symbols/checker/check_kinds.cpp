// The indexes of the Checker that the checks share: the nodes and symbols
// of each kind, the fields of each scope and the procedure facts summed
// over the unit; the REDIM survey that the subscript rules read, and the
// lookups of base and owner types that many checks share.
#include <algorithm>
#include <initializer_list>
#include <string>

#include "src/base/diag_ids.h"
#include "src/base/diagnostics.h"
#include "src/base/interner.h"
#include "src/base/types.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/checker/check_gates.h"
#include "symbols/checker/checker.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

// The number of bounds a REDIM item writes and the dynamic array it
// resizes; 0 when the item writes none or names no dynamic array.
int32_t RedimItemDims(Checker& k, int32_t item, int32_t scope, int32_t& symbol) {
  symbol = 0;
  if (KindOf(k, item) != N_VAR_ITEM) return 0;
  const DeclRecord& d = NodeDeclRecord(k, item);
  const int32_t dims = ListCount(k, d.c);
  if (dims <= 0) return 0;
  int32_t s = SymOf(k, item);
  if (s == 0 && d.name != 0) s = LookupName(*k.symbols, scope, LowerIdOf(k, static_cast<int32_t>(d.name)));
  if (s == 0) return 0;
  const int32_t t = Unqual(k, SymTypeOf(k, s));
  if (TypeKindAt(k, t) != kTkArray || !TypeIsDynArray(*k.types, t)) return 0;
  symbol = s;
  return dims;
}

// Hands `visit` the kind of every id from `from` to `to` of a table, block
// by block of the table, which keeps each block's records in one array.
template <typename T, typename KindOfRecord, typename Visit>
void VisitKinds(const StableVector<T>& table, int32_t from, int32_t to, KindOfRecord kindOf, Visit visit) {
  ForEachRecord(table, static_cast<size_t>(from), static_cast<size_t>(to),
                [&](size_t id, const T& record) { visit(static_cast<int32_t>(id), kindOf(record)); });
}

// Lists the ids from index.covered + 1 to count (more than covered) under
// their kinds, for the kinds the index keeps. The first time, the kinds
// `leftOut` names are not kept, and the ids are counted by kind before
// they are listed, so that each kind's list is allocated once at its exact
// size.
template <typename T, typename KindOfRecord>
void ExtendKindIndex(KindIndex& index, const StableVector<T>& table, int32_t count, size_t kinds, KindOfRecord kindOf,
                     std::initializer_list<size_t> leftOut = {}) {
  if (index.byKind.size() < kinds) {
    index.byKind.resize(kinds);
    index.listed.assign(kinds, 1);
    for (size_t kind : leftOut) index.listed[kind] = 0;
  }
  const uint8_t* const listed = index.listed.data();
  if (index.covered > 0) {
    VisitKinds(table, index.covered + 1, count, kindOf, [&](int32_t id, size_t kind) {
      if (kind < kinds && listed[kind]) index.byKind[kind].push_back(id);
    });
    index.covered = count;
    return;
  }
  // Reading the records twice costs less than keeping their kinds in a
  // fresh array between the two passes.
  std::vector<uint32_t> counts(kinds, 0);
  uint32_t* const countOf = counts.data();
  VisitKinds(table, 1, count, kindOf, [&](int32_t, size_t kind) {
    if (kind < kinds) ++countOf[kind];
  });
  std::vector<int32_t*> out(kinds, nullptr);
  for (size_t kind = 0; kind < kinds; ++kind) {
    if (counts[kind] == 0 || !listed[kind]) continue;
    index.byKind[kind].resize(counts[kind]);
    out[kind] = index.byKind[kind].data();
  }
  int32_t** const outOf = out.data();
  VisitKinds(table, 1, count, kindOf, [&](int32_t id, size_t kind) {
    if (kind < kinds && outOf[kind]) *outOf[kind]++ = id;
  });
  index.covered = count;
}

// Starts keeping the list of a kind the index left out: its ids among those
// covered, found by one sweep.
template <typename T, typename KindOfRecord>
void ListLeftOutKind(KindIndex& index, const StableVector<T>& table, size_t wanted, KindOfRecord kindOf) {
  std::vector<int32_t>& ids = index.byKind[wanted];
  VisitKinds(table, 1, index.covered, kindOf, [&](int32_t id, size_t kind) {
    if (kind == wanted) ids.push_back(id);
  });
  index.listed[wanted] = 1;
}

KindIds IdsOfKind(const KindIndex& index, size_t kind) {
  if (kind >= index.byKind.size()) return KindIds(nullptr, 0);
  const std::vector<int32_t>& ids = index.byKind[kind];
  return KindIds(&ids, ids.size());
}

// The index extensions out of line: nearly every ask finds its index
// covering the table and only reads it, which then saves no registers.
size_t KindOfNode(const AstNode& n) { return size_t{n.kind}; }

// Names, operators, number and text literals, blocks and parentheses are
// most of a tree's nodes (seven in ten on a typical program), and no check
// sweeps them by kind.
[[gnu::noinline]] void ExtendNodeKinds(Checker& k, int32_t count) {
  ExtendKindIndex(k.index.nodeKinds, k.tree->nodes, count, kNodeKindCount, KindOfNode,
                  {N_IDENT, N_BINARY, N_INT_LIT, N_FLOAT_LIT, N_STRING_LIT, N_BLOCK, N_PAREN});
}
[[gnu::noinline]] void ListLeftOutNodeKind(Checker& k, uint16_t kind) {
  ListLeftOutKind(k.index.nodeKinds, k.tree->nodes, kind, KindOfNode);
}
[[gnu::noinline]] void ExtendSymbolKinds(Checker& k, int32_t count) {
  ExtendKindIndex(k.index.symbolKinds, k.symbols->symbols, count, 256, [](const Symbol& s) { return size_t{s.kind}; });
}

}  // namespace

KindIds NodesOfKind(Checker& k, uint16_t kind) {
  const int32_t count = NodeCount(*k.tree);
  if (count > k.index.nodeKinds.covered) ExtendNodeKinds(k, count);
  if (kind < k.index.nodeKinds.listed.size() && !k.index.nodeKinds.listed[kind]) ListLeftOutNodeKind(k, kind);
  return IdsOfKind(k.index.nodeKinds, kind);
}

KindIds SymbolsOfKind(Checker& k, uint8_t kind) {
  const int32_t count = SymbolCount(*k.symbols);
  if (count > k.index.symbolKinds.covered) ExtendSymbolKinds(k, count);
  return IdsOfKind(k.index.symbolKinds, kind);
}

// The ids the lists give for each kind, merged in id order.
template <typename Kind, typename ListOf>
std::vector<int32_t> MergedIds(std::initializer_list<Kind> kinds, ListOf listOf) {
  std::vector<int32_t> ids;
  for (Kind kind : kinds) {
    const size_t mark = ids.size();
    for (int32_t id : listOf(kind)) ids.push_back(id);
    std::inplace_merge(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(mark), ids.end());
  }
  return ids;
}

std::vector<int32_t> NodesOfKinds(Checker& k, std::initializer_list<uint16_t> kinds) {
  return MergedIds(kinds, [&](uint16_t kind) { return NodesOfKind(k, kind); });
}

std::vector<int32_t> SymbolsOfKinds(Checker& k, std::initializer_list<uint8_t> kinds) {
  return MergedIds(kinds, [&](uint8_t kind) { return SymbolsOfKind(k, kind); });
}

KindIds QualifiedVarItems(Checker& k) {
  const KindIds items = NodesOfKind(k, N_VAR_ITEM);
  for (size_t i = k.index.qualifiedItemsListed; i < items.size(); ++i)
    if (FlagsOf(k, items[i]) & NF_QUALIFIED) k.index.qualifiedItems.push_back(items[i]);
  k.index.qualifiedItemsListed = items.size();
  return KindIds(&k.index.qualifiedItems, k.index.qualifiedItems.size());
}

KindIds RedimLines(Checker& k) {
  const KindIds lines = NodesOfKind(k, N_VAR);
  for (size_t i = k.index.redimLinesListed; i < lines.size(); ++i) {
    const uint16_t op = NodeDeclRecord(k, lines[i]).op;
    if (op == KW_REDIM) k.index.redimLines.push_back(lines[i]);
    if (op >= k.index.varLineOps.size()) k.index.varLineOps.resize(static_cast<size_t>(op) + 1, 0);
    k.index.varLineOps[op] = 1;
  }
  k.index.redimLinesListed = lines.size();
  return KindIds(&k.index.redimLines, k.index.redimLines.size());
}

bool AnyVarLineOp(Checker& k, uint16_t op) {
  RedimLines(k);
  return op < k.index.varLineOps.size() && k.index.varLineOps[op] != 0;
}

int32_t FirstArgumentCall(Checker& k, int32_t node) {
  CheckIndex& x = k.index;
  const KindIds calls = NodesOfKind(k, N_CALL);
  for (size_t at = x.argumentCallsListed; at < calls.size(); ++at) {
    const int32_t call = calls[at];
    const int32_t n = ListCount(k, call);
    for (int32_t position = 0; position < n; ++position) {
      const int32_t item = ListItem(k, call, position);
      const int32_t entry = static_cast<int32_t>(x.argumentCalls.size());
      x.argumentCalls.push_back(CheckIndex::ArgumentCall{call, position, -1});
      const auto [last, fresh] = x.lastArgumentCall.try_emplace(item, entry);
      if (fresh) {
        x.firstArgumentCall.emplace(item, entry);
      } else {
        x.argumentCalls[static_cast<size_t>(last->second)].next = entry;
        last->second = entry;
      }
    }
  }
  x.argumentCallsListed = calls.size();
  const auto first = x.firstArgumentCall.find(node);
  return first == x.firstArgumentCall.end() ? -1 : first->second;
}

namespace {

// The value `of` holds for `node`, after listing the nodes of `kind` past
// the first `listed`: `add` puts each one's key in `of`.
template <typename Add>
int32_t ParentListed(Checker& k, uint16_t kind, size_t& listed, std::unordered_map<int32_t, int32_t>& of,
                     int32_t node, Add add) {
  const KindIds ids = NodesOfKind(k, kind);
  for (size_t at = listed; at < ids.size(); ++at) add(ids[at]);
  listed = ids.size();
  const auto it = of.find(node);
  return it == of.end() ? 0 : it->second;
}

}  // namespace

int32_t MemberOfObject(Checker& k, int32_t node) {
  CheckIndex& x = k.index;
  return ParentListed(k, N_MEMBER, x.membersOfObjectsListed, x.memberOfObject, node,
                      [&](int32_t n) { x.memberOfObject.insert_or_assign(NodeBinaryLeft(k, n), n); });
}

int32_t ParenOfItem(Checker& k, int32_t node) {
  CheckIndex& x = k.index;
  return ParentListed(k, N_PAREN, x.parensOfItemsListed, x.parenOfItem, node, [&](int32_t n) {
    if (ListCount(k, n) == 1) x.parenOfItem.insert_or_assign(ListItem(k, n, 0), n);
  });
}

bool IsTypeofOperand(Checker& k, int32_t node) {
  CheckIndex& x = k.index;
  const KindIds refs = NodesOfKind(k, N_TYPEREF);
  for (size_t at = x.typeofsListed; at < refs.size(); ++at) {
    const DeclRecord& d = NodeDeclRecord(k, refs[at]);
    if (d.op == KW_TYPEOF) x.typeofOperands.insert(d.b);
  }
  x.typeofsListed = refs.size();
  return x.typeofOperands.count(node) != 0;
}

namespace {

// Hands `add` the symbols of `kind` listed after the first `listed`.
template <typename Add>
void ListNewSymbols(Checker& k, uint8_t kind, size_t& listed, Add add) {
  const KindIds ids = SymbolsOfKind(k, kind);
  for (size_t i = listed; i < ids.size(); ++i) add(ids[i]);
  listed = ids.size();
}

}  // namespace

KindIds FieldsOfScope(Checker& k, int32_t scope) {
  ListNewSymbols(k, kDeclField, k.index.fieldsListed, [&](int32_t f) {
    const int32_t at = SymScopeOf(k, f);
    if (at > 0) k.index.fieldsByScope[at].push_back(f);
  });
  const auto it = scope > 0 ? k.index.fieldsByScope.find(scope) : k.index.fieldsByScope.end();
  if (it == k.index.fieldsByScope.end()) return KindIds(nullptr, 0);
  return KindIds(&it->second, it->second.size());
}

namespace {

uint64_t ScopeNameKey(Checker& k, int32_t s) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(SymScopeOf(k, s))) << 32) | static_cast<uint32_t>(SymNameOf(k, s));
}

}  // namespace

bool HasSameNamedProc(Checker& k, int32_t proc) {
  ListNewSymbols(k, kDeclProc, k.index.procsCounted, [&](int32_t p) { ++k.index.procsByScopeName[ScopeNameKey(k, p)]; });
  const auto it = k.index.procsByScopeName.find(ScopeNameKey(k, proc));
  return it != k.index.procsByScopeName.end() && it->second > 1;
}

int32_t FirstVarOfDecl(Checker& k, int32_t node) {
  ListNewSymbols(k, kDeclVar, k.index.varsListed, [&](int32_t s) {
    const int32_t decl = SymDeclNodeOf(k, s);
    if (decl <= 0) return;
    if (static_cast<size_t>(decl) >= k.index.varOfDecl.size()) k.index.varOfDecl.resize(static_cast<size_t>(decl) + 1, 0);
    if (k.index.varOfDecl[static_cast<size_t>(decl)] == 0) k.index.varOfDecl[static_cast<size_t>(decl)] = s;
  });
  return node > 0 && static_cast<size_t>(node) < k.index.varOfDecl.size() ? k.index.varOfDecl[static_cast<size_t>(node)] : 0;
}

void SumNewProcNodes(Checker& k) {
  // The tree only grows: with its node count unchanged, so are its N_PROCs.
  k.index.procsSummedNodes = NodeCount(*k.tree);
  const KindIds procs = NodesOfKind(k, N_PROC);
  if (procs.size() == k.index.procsSummed) return;
  size_t i = 0;
  for (int32_t n : procs) {
    if (i++ < k.index.procsSummed) continue;
    const DeclRecord& d = NodeDeclRecord(k, n);
    k.index.procFlagsUnion |= d.declFlags;
    k.index.procNodeFlagsUnion = static_cast<uint16_t>(k.index.procNodeFlagsUnion | FlagsOf(k, n));
    if (d.op >= k.index.procOps.size()) k.index.procOps.resize(static_cast<size_t>(d.op) + 1, 0);
    k.index.procOps[d.op] = 1;
  }
  k.index.procsSummed = procs.size();
}

bool AnyProcOp(Checker& k, uint16_t op) {
  SumProcNodes(k);
  return op < k.index.procOps.size() && k.index.procOps[op] != 0;
}

void SurveyRedims(Checker& k) {
  for (int32_t i : RedimLines(k)) {
    const DeclRecord& stmt = NodeDeclRecord(k, i);
    const int32_t scope = NodeScope(*k.nodeInfo, i);
    for (int32_t j = 0; j < stmt.count; ++j) {
      const int32_t item = DeclItem(k, stmt, j);
      int32_t symbol = 0;
      const int32_t dims = RedimItemDims(k, item, scope, symbol);
      if (dims <= 0 || RedimDimsOf(k, symbol) != 0) continue;
      const int32_t entry = static_cast<int32_t>(k.index.redimSymbols.size());
      k.index.redimBySymbol[symbol] = entry;
      k.index.redimByItem[item] = entry;
      k.index.redimSymbols.push_back(symbol);
      k.index.redimDims.push_back(dims);
      k.index.redimItems.push_back(item);
    }
  }
}

int32_t RedimDimsOf(const Checker& k, int32_t symbol) {
  if (symbol == 0) return 0;
  auto it = k.index.redimBySymbol.find(symbol);
  return it == k.index.redimBySymbol.end() ? 0 : k.index.redimDims[static_cast<size_t>(it->second)];
}

int32_t BaseTypeOf(Checker& k, int32_t type) {
  const int32_t t = Unqual(k, type);
  if (TypeKindAt(k, t) != kTkUdt) return 0;
  const int32_t members = SymMemberScope(k, UdtTypeSymbol(k, t));
  if (members == 0) return 0;
  const int32_t base = LookupInScope(*k.symbols, members, k.baseNameId);
  if (SymKindOf(k, base) != kDeclField) return 0;
  return Unqual(k, SymTypeOf(k, base));
}

bool IsDerivedFrom(Checker& k, int32_t type, int32_t other) {
  int32_t t = Unqual(k, type);
  const int32_t o = Unqual(k, other);
  if (t == 0) return false;
  for (int32_t steps = 0; t != 0 && steps <= kCheckBaseSteps; ++steps) {
    if (t == o) return true;
    t = BaseTypeOf(k, t);
  }
  return false;
}

int32_t OwnerTypeOfMember(Checker& k, int32_t symbol) {
  const int32_t scope = SymScopeOf(k, symbol);
  if (ScopeKindAt(k, scope) != kScopeType) return 0;
  const int32_t owner = ScopeOwnerAt(k, scope);
  if (SymKindOf(k, owner) != kDeclType) return 0;
  return SymTypeOf(k, owner);
}

int32_t OwnerTypeOfProc(Checker& k, int32_t node) {
  const int32_t s = SymOf(k, node);
  return s ? OwnerTypeOfMember(k, s) : 0;
}

void ReportCheckNesting(Checker& k, int32_t node) {
  if (k.nestingReported) return;
  k.nestingReported = true;
  ReportAt(k, kVXA0991, node, "an expression nested more than " + std::to_string(kCheckNesting) + " levels deep");
}

// Calls whose value is not used (call statements, the call threadcall
// starts) and identifiers that are the callee of a call, built once a run.
void BuildCallMarks(Checker& k) {
  if (k.index.callMarksBuilt) return;
  k.index.callMarksBuilt = true;
  const int32_t count = NodeCount(*k.tree);
  k.index.callMarks.assign(static_cast<size_t>(count) / 4 + 1, 0);
  auto mark = [&](int32_t n, uint8_t bit) {
    if (n > 0 && n <= count)
      k.index.callMarks[static_cast<size_t>(n) >> 2] |= static_cast<uint8_t>(bit << ((n & 3) * 2));
  };
  // The marks are bits: the order the kinds are read in does not matter.
  for (int32_t i : NodesOfKind(k, N_AMBIGUOUS)) {
    const DeclRecord& d = NodeDeclRecord(k, i);
    if (d.op == 0 && KindOf(k, d.a) == N_CALL) mark(d.a, 1);
  }
  for (int32_t i : NodesOfKind(k, N_INTRINSIC)) {
    const DeclRecord& d = NodeDeclRecord(k, i);
    if (d.op == KW_THREADCALL) mark(DeclItem(k, d, 0), 1);
  }
  for (int32_t i : NodesOfKind(k, N_CALL)) mark(ListHead(k, i), 2);
}

uint8_t CallMarkOf(const Checker& k, int32_t node) {
  const size_t at = static_cast<size_t>(node) >> 2;
  if (node < 0 || at >= k.index.callMarks.size()) return 0;
  return static_cast<uint8_t>((k.index.callMarks[at] >> ((node & 3) * 2)) & 3);
}

}  // namespace vexa
