// What the semantic passes learn about each syntax-tree node of one unit:
// seven tables indexed by node id, kept the same length, plus a counter of
// the stores that changed a symbol, type or decision. Setters ignore ids
// beyond the tables; getters read 0 there.
#pragma once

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

// Grows every table to nodeCount + 1 zero entries; never shrinks.
void NodeInfoReserve(NodeInfo& n, int32_t nodeCount);
void SetNodeSymbol(NodeInfo& n, int32_t node, int32_t symbol);
int32_t NodeSymbol(const NodeInfo& n, int32_t node);
void SetNodeType(NodeInfo& n, int32_t node, int32_t type);
int32_t NodeType(const NodeInfo& n, int32_t node);
void SetNodeScope(NodeInfo& n, int32_t node, int32_t scope);
int32_t NodeScope(const NodeInfo& n, int32_t node);
void SetNodeStmtClass(NodeInfo& n, int32_t node, uint8_t cls);
uint8_t NodeStmtClass(const NodeInfo& n, int32_t node);
void SetNodeInstance(NodeInfo& n, int32_t node, int32_t number);
int32_t NodeInstance(const NodeInfo& n, int32_t node);
void SetNodeDecision(NodeInfo& n, int32_t node, int32_t symbol);
int32_t NodeDecision(const NodeInfo& n, int32_t node);
void SetNodeFlag(NodeInfo& n, int32_t node, int32_t value);
bool NodeFlag(const NodeInfo& n, int32_t node);
// The --resolve text of a statement class.
const char* StmtClassText(uint8_t cls);

// Rewrites of tree nodes in place; ids outside the tree are ignored.
struct SyntaxTree;
void MakeIdentNode(SyntaxTree& tree, int32_t node);
void SetNodePayload(SyntaxTree& tree, int32_t node, int32_t value);

}  // namespace vexa
