// Constants at the top level of a module file may be initialised from one
// another in any order, so a chain can close on itself (A from B, B from C,
// C from A). A depth-first search over their initialisers reports each ring
// once with its chain of names and cuts it at the reference that closes it,
// so that later work on the constants never goes round.
//
// The search keeps its own stack: a chain of 100,000 constants is as deep
// as it is long.
#include <string>
#include <utility>
#include <vector>

#include "src/base/diag_ids.h"
#include "src/parse/ast.h"
#include "symbols/checker/checker.h"
#include "symbols/constants/constant_checks.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

constexpr int32_t kConstRefDepth = 64;

bool IsModuleConstant(const Checker& k, int32_t symbol) {
  return SymKindOf(k, symbol) == kDeclConst && (SymFlagsOf(k, symbol) & kSymModuleOwn) != 0;
}

// Appends (constant, referencing node) for every identifier of the
// expression that names a module constant. Operand chains deeper than
// kConstRefDepth are not searched.
void CollectConstRefs(Checker& k, int32_t node, int32_t scope, std::vector<std::pair<int32_t, int32_t>>& pairs,
                      int32_t depth) {
  for (; node != 0 && depth <= kConstRefDepth && IsNode(k, node); ++depth) {
    switch (KindOf(k, node)) {
      case N_IDENT: {
        int32_t s = SymOf(k, node);
        if (s == 0) s = LookupName(*k.symbols, scope, LowerIdOf(k, IdentNameId(k, node)));
        if (IsModuleConstant(k, s)) pairs.emplace_back(s, node);
        return;
      }
      case N_UNARY: node = NodeUnaryOperand(k, node); break;
      case N_BINARY:
        CollectConstRefs(k, NodeBinaryLeft(k, node), scope, pairs, depth + 1);
        node = NodeBinaryRight(k, node);
        break;
      case N_CALL:
      case N_PAREN:
      case N_TUPLE:
        for (int32_t i = 0; i < ListCount(k, node); ++i) CollectConstRefs(k, ListItem(k, node, i), scope, pairs, depth + 1);
        return;
      default: return;
    }
  }
}

std::vector<std::pair<int32_t, int32_t>> InitializerRefs(Checker& k, int32_t constant) {
  std::vector<std::pair<int32_t, int32_t>> pairs;
  const int32_t decl = SymDeclNodeOf(k, constant);
  if (KindOf(k, decl) != N_VAR_ITEM) return pairs;
  CollectConstRefs(k, NodeDeclRecord(k, decl).b, SymScopeOf(k, constant), pairs, 0);
  return pairs;
}

struct VisitFrame {
  int32_t constant;
  std::vector<std::pair<int32_t, int32_t>> pairs;
  size_t next = 0;
};

// The search from one starting constant; it ends at the first ring found.
void VisitConstForCycle(Checker& k, int32_t start, std::vector<uint8_t>& states) {
  std::vector<VisitFrame> frames;
  std::vector<int32_t> path;
  auto enter = [&](int32_t c) {
    states[static_cast<size_t>(c)] = 1;
    path.push_back(c);
    frames.push_back(VisitFrame{c, InitializerRefs(k, c), 0});
  };
  enter(start);
  bool stop = false;
  while (!frames.empty()) {
    VisitFrame& f = frames.back();
    if (stop || f.next >= f.pairs.size()) {
      states[static_cast<size_t>(f.constant)] = 2;
      path.pop_back();
      frames.pop_back();
      continue;
    }
    const auto [r, node] = f.pairs[f.next++];
    const uint8_t state = states[static_cast<size_t>(r)];
    if (state == 0) {
      enter(r);
    } else if (state == 1) {
      std::string chain;
      size_t from = 0;
      while (from < path.size() && path[from] != r) ++from;
      for (size_t i = from; i < path.size(); ++i) chain += SymName(k, path[i]) + " -> ";
      chain += SymName(k, r);
      const Symbol* sym = SymbolAt(*k.symbols, r);
      ReportAtOffset(k, kVXA0867, sym ? sym->declOffset : OffsetOf(k, node), chain);
      SetNodeSymbol(*k.nodeInfo, node, 0);
      stop = true;
    }
  }
}

}  // namespace

void CheckConstCycles(Checker& k) {
  const int32_t count = SymbolCount(*k.symbols);
  if (count <= 0) return;
  // Only constants start a search, in id order; a unit without any has
  // none to make.
  const KindIds constants = SymbolsOfKind(k, kDeclConst);
  if (constants.size() == 0) return;
  std::vector<uint8_t> states(static_cast<size_t>(count) + 1, 0);
  for (int32_t s : constants)
    if (s <= count && states[static_cast<size_t>(s)] == 0 && IsModuleConstant(k, s)) VisitConstForCycle(k, s, states);
}

}  // namespace vexa
