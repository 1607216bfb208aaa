#include "symbols/node_info.h"

#include <cstddef>

#include "platform/host.h"
#include "src/parse/ast.h"

namespace vexa {

namespace {

bool In(const NodeInfo& n, int32_t node) { return node >= 0 && static_cast<size_t>(node) < n.symbol.size(); }

void Counted(NodeInfo& n, NodeTable<int32_t>& v, int32_t node, int32_t value) {
  if (!In(n, node)) return;
  int32_t& slot = v[static_cast<size_t>(node)];
  if (slot != value) ++n.changes;
  slot = value;
}

}  // namespace

// The passes read and write the tables at random nodes: large tables are
// laid out on huge pages before they are first written.
template <typename T>
void NodeTable<T>::AdviseRoom() {
  vx::AdviseHugePages(data_, capacity_ * sizeof(T));
}
template class NodeTable<int32_t>;
template class NodeTable<uint8_t>;

void NodeInfoReserve(NodeInfo& n, int32_t nodeCount) {
  if (nodeCount < 0) return;
  size_t want = static_cast<size_t>(nodeCount) + 1;
  if (n.symbol.size() >= want) return;
  n.symbol.GrowZeroed(want);
  n.type.GrowZeroed(want);
  n.scope.GrowZeroed(want);
  n.stmtClass.GrowZeroed(want);
  n.instance.GrowZeroed(want);
  n.decision.GrowZeroed(want);
  n.flag.GrowZeroed(want);
}

void SetNodeSymbol(NodeInfo& n, int32_t node, int32_t symbol) { Counted(n, n.symbol, node, symbol); }
void SetNodeType(NodeInfo& n, int32_t node, int32_t type) { Counted(n, n.type, node, type); }
void SetNodeScope(NodeInfo& n, int32_t node, int32_t scope) {
  if (In(n, node)) n.scope[static_cast<size_t>(node)] = scope;
}
void SetNodeStmtClass(NodeInfo& n, int32_t node, uint8_t cls) {
  if (In(n, node)) n.stmtClass[static_cast<size_t>(node)] = cls;
}
void SetNodeInstance(NodeInfo& n, int32_t node, int32_t number) {
  if (In(n, node)) n.instance[static_cast<size_t>(node)] = number;
}
void SetNodeDecision(NodeInfo& n, int32_t node, int32_t symbol) { Counted(n, n.decision, node, symbol); }
void SetNodeFlag(NodeInfo& n, int32_t node, int32_t value) {
  if (In(n, node)) n.flag[static_cast<size_t>(node)] = value != 0 ? 1 : 0;
}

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
