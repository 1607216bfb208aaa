// What the semantic passes learn about each syntax-tree node of one unit:
// seven tables indexed by node id, kept the same length, plus a counter of
// the stores that changed a symbol, type or decision. Setters ignore ids
// beyond the tables; getters read 0 there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vexa {

// Classes of ambiguous statements (call or assignment).
enum StmtClass : uint8_t {
  kStmtUnclassified = 0, kStmtCall = 1, kStmtAssign = 2, kStmtPropertyAssign = 3, kStmtFunctionResult = 4,
  kStmtError = 5,
};

struct NodeInfo {
  std::vector<int32_t> symbol;
  std::vector<int32_t> type;
  std::vector<int32_t> scope;
  std::vector<uint8_t> stmtClass;
  std::vector<int32_t> instance;
  std::vector<int32_t> decision;
  std::vector<uint8_t> flag;
  uint32_t changes = 0;
};

// The getters run for nearly every node each pass reads, so they are inline.
template <typename T>
inline T NodeInfoGet(const std::vector<T>& v, const NodeInfo& n, int32_t node) {
  return node >= 0 && static_cast<size_t>(node) < n.symbol.size() ? v[static_cast<size_t>(node)] : T{};
}

// Grows every table to nodeCount + 1 zero entries; never shrinks.
void NodeInfoReserve(NodeInfo& n, int32_t nodeCount);
void SetNodeSymbol(NodeInfo& n, int32_t node, int32_t symbol);
inline int32_t NodeSymbol(const NodeInfo& n, int32_t node) { return NodeInfoGet(n.symbol, n, node); }
void SetNodeType(NodeInfo& n, int32_t node, int32_t type);
inline int32_t NodeType(const NodeInfo& n, int32_t node) { return NodeInfoGet(n.type, n, node); }
void SetNodeScope(NodeInfo& n, int32_t node, int32_t scope);
inline int32_t NodeScope(const NodeInfo& n, int32_t node) { return NodeInfoGet(n.scope, n, node); }
void SetNodeStmtClass(NodeInfo& n, int32_t node, uint8_t cls);
inline uint8_t NodeStmtClass(const NodeInfo& n, int32_t node) { return NodeInfoGet(n.stmtClass, n, node); }
void SetNodeInstance(NodeInfo& n, int32_t node, int32_t number);
inline int32_t NodeInstance(const NodeInfo& n, int32_t node) { return NodeInfoGet(n.instance, n, node); }
void SetNodeDecision(NodeInfo& n, int32_t node, int32_t symbol);
inline int32_t NodeDecision(const NodeInfo& n, int32_t node) { return NodeInfoGet(n.decision, n, node); }
void SetNodeFlag(NodeInfo& n, int32_t node, int32_t value);
inline bool NodeFlag(const NodeInfo& n, int32_t node) { return NodeInfoGet(n.flag, n, node) != 0; }
// The --resolve text of a statement class.
const char* StmtClassText(uint8_t cls);

// Rewrites of tree nodes in place; ids outside the tree are ignored.
struct SyntaxTree;
void MakeIdentNode(SyntaxTree& tree, int32_t node);
void SetNodePayload(SyntaxTree& tree, int32_t node, int32_t value);

}  // namespace vexa
