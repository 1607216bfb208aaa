/*
 * Grows the per-node tables to fit the tree, names statement classes, and patches single tree
 * nodes by id. The symbol table's length stands for the whole tree's.
 */
#include "symbols/tables/node_info.h"

#include <cstddef>

#include "platform/host.h"
#include "src/parse/ast.h"

namespace vexa {

// The passes read and write the tables at random nodes: large tables are
// laid out on huge pages before they are first written.
template <typename T>
void NodeTable<T>::AdviseRoom() {
  vx::AdviseHugePages(data_, capacity_ * sizeof(T));
}
// AdviseRoom is defined only here, so a table of another entry type needs its own line to link.
template class NodeTable<int32_t>;
template class NodeTable<uint8_t>;

void NodeInfoReserve(NodeInfo& n, int32_t nodeCount) {
  if (nodeCount < 0) return;
  // Ids index the tables directly: a count of 10 needs entries 0 to 10, eleven in all.
  size_t want = static_cast<size_t>(nodeCount) + 1;
  if (n.symbol.size() >= want) return;
  n.symbol.GrowZeroed(want);
  n.type.GrowZeroed(want);
  n.scope.GrowZeroed(want);
  if (!n.stmtClass.empty()) n.stmtClass.GrowZeroed(want);
  if (!n.instance.empty()) n.instance.GrowZeroed(want);
  if (!n.decision.empty()) n.decision.GrowZeroed(want);
  if (!n.flag.empty()) n.flag.GrowZeroed(want);
}

template <typename T>
void NodeInfoTakeRoom(NodeInfo& n, NodeTable<T>& v) {
  // NodeInfoSparseSlot checked its id against this same length, so its index then lies inside v.
  v.GrowZeroed(n.symbol.size());
}
template void NodeInfoTakeRoom<int32_t>(NodeInfo&, NodeTable<int32_t>&);
template void NodeInfoTakeRoom<uint8_t>(NodeInfo&, NodeTable<uint8_t>&);

const char* StmtClassText(uint8_t cls) {
  switch (cls) {
    case kStmtCall: return "call";
    case kStmtAssign: return "assign";
    case kStmtFunctionResult: return "function-result";
    case kStmtError: return "error";
    default: return "?";
  }
}

namespace {

AstNode* TreeNode(SyntaxTree& tree, int32_t node) {
  // Node 0 is refused like a negative id: with 5 nodes, only 1 to 4 give a pointer.
  return node > 0 && static_cast<size_t>(node) < tree.nodes.size() ? &tree.nodes[static_cast<size_t>(node)] : nullptr;
}

}  // namespace

void MakeIdentNode(SyntaxTree& tree, int32_t node) {
  if (AstNode* n = TreeNode(tree, node)) n->kind = N_IDENT;
}

void SetNodePayload(SyntaxTree& tree, int32_t node, int32_t value) {
  if (AstNode* n = TreeNode(tree, node)) n->payload = value;
}

}  // namespace vexa
