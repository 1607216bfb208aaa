// What the semantic passes learn about each syntax-tree node of one unit:
// seven tables indexed by node id, plus a counter of the stores that
// changed a symbol, type or decision. The symbol, type and scope tables,
// which every unit fills, cover the whole tree; the others take their room
// at their first nonzero store. Setters ignore ids beyond the tree; getters
// read 0 wherever a table has no entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace vexa {

// Classes of ambiguous statements (call or assignment).
enum StmtClass : uint8_t {
  kStmtUnclassified = 0, kStmtCall = 1, kStmtAssign = 2, kStmtPropertyAssign = 3, kStmtFunctionResult = 4,
  kStmtError = 5,
};

// One value per node, 0 until written. The memory comes zeroed from calloc,
// which maps a large block afresh where it can and then writes nothing: in
// a fresh process growing a table to a large tree touches no page, and a
// table few nodes are written in (instance numbers, flags) costs only the
// pages those nodes fall on. It offers what the passes use of std::vector:
// reads and writes by index, size and data.
template <typename T>
class NodeTable {
  static_assert(std::is_trivially_copyable_v<T>, "entries are copied and zeroed as bytes");

 public:
  using value_type = T;
  NodeTable() = default;
  NodeTable(const NodeTable& other) { *this = other; }
  NodeTable(NodeTable&& other) noexcept { Swap(other); }
  NodeTable& operator=(const NodeTable& other) {
    if (this == &other) return *this;
    Release();
    if (other.size_ != 0) {
      Allocate(other.size_);
      std::memcpy(data_, other.data_, other.size_ * sizeof(T));
      size_ = other.size_;
    }
    return *this;
  }
  NodeTable& operator=(NodeTable&& other) noexcept {
    if (this != &other) {
      Release();
      Swap(other);
    }
    return *this;
  }
  ~NodeTable() { Release(); }

  size_t size() const { return size_; }
  size_t capacity() const { return capacity_; }
  bool empty() const { return size_ == 0; }
  T& operator[](size_t i) { return data_[i]; }
  const T& operator[](size_t i) const { return data_[i]; }
  T* data() { return data_; }
  const T* data() const { return data_; }
  T* begin() { return data_; }
  T* end() { return data_ + size_; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }

  // Grows to `want` entries, the new ones 0; never shrinks. Growth beyond
  // the room doubles the room, as a vector would.
  void GrowZeroed(size_t want) {
    if (want <= size_) return;
    if (want > capacity_) {
      NodeTable fresh;
      fresh.Allocate(capacity_ == 0 ? want : (want > 2 * capacity_ ? want : 2 * capacity_));
      if (size_ != 0) std::memcpy(fresh.data_, data_, size_ * sizeof(T));
      fresh.size_ = size_;
      Swap(fresh);
    } else {
      std::memset(static_cast<void*>(data_ + size_), 0, (want - size_) * sizeof(T));
    }
    size_ = want;
  }

 private:
  // Room for `count` entries, all 0.
  void Allocate(size_t count) {
    void* p = std::calloc(count, sizeof(T));
    if (p == nullptr) throw std::bad_alloc();
    data_ = static_cast<T*>(p);
    capacity_ = count;
    AdviseRoom();
  }
  void AdviseRoom();
  void Release() {
    std::free(data_);
    data_ = nullptr;
    size_ = capacity_ = 0;
  }
  void Swap(NodeTable& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
  }

  T* data_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

extern template class NodeTable<int32_t>;
extern template class NodeTable<uint8_t>;

struct NodeInfo {
  NodeTable<int32_t> symbol;
  NodeTable<int32_t> type;
  NodeTable<int32_t> scope;
  NodeTable<uint8_t> stmtClass;
  NodeTable<int32_t> instance;
  NodeTable<int32_t> decision;
  NodeTable<uint8_t> flag;
  uint32_t changes = 0;
  // The lowest node ever given an instance number other than 0: generic
  // instances are rare, so a node below it reads 0 without touching the
  // instance table (the walks ask of nearly every node).
  int32_t firstInstanced = INT32_MAX;
};

// The getters run for nearly every node each pass reads, so they are inline.
// Each reads its own table's length, which lies beside the table's data.
template <typename T>
inline T NodeInfoGet(const NodeTable<T>& v, const NodeInfo&, int32_t node) {
  return node >= 0 && static_cast<size_t>(node) < v.size() ? v[static_cast<size_t>(node)] : T{};
}

// Grows the symbol, type and scope tables, and every other table that has
// taken room, to nodeCount + 1 entries, the new ones 0; never shrinks. A
// table that has taken none stays empty: at 22 bytes a node for all seven,
// zeroing tables most units never write (instance numbers, decisions,
// flags) cost as much memory traffic as filling the ones they do.
void NodeInfoReserve(NodeInfo& n, int32_t nodeCount);
// The setters run for nearly every node each pass writes, so they are
// inline too. A store of a symbol, type or decision that changes the entry
// is counted.
inline bool NodeInfoHas(const NodeInfo& n, int32_t node) {
  return node >= 0 && static_cast<size_t>(node) < n.symbol.size();
}
inline void NodeInfoCounted(NodeInfo& n, NodeTable<int32_t>& v, int32_t node, int32_t value) {
  if (!NodeInfoHas(n, node)) return;
  int32_t& slot = v[static_cast<size_t>(node)];
  if (slot != value) ++n.changes;
  slot = value;
}
// Gives a table without room the length of the whole-tree tables.
template <typename T>
void NodeInfoTakeRoom(NodeInfo& n, NodeTable<T>& v);
extern template void NodeInfoTakeRoom<int32_t>(NodeInfo&, NodeTable<int32_t>&);
extern template void NodeInfoTakeRoom<uint8_t>(NodeInfo&, NodeTable<uint8_t>&);
// The entry a store of `value` writes in a table that takes its room at
// its first nonzero store; null when the store changes nothing (an id
// beyond the tree, or a 0 where the table has no room and reads 0).
template <typename T>
inline T* NodeInfoSparseSlot(NodeInfo& n, NodeTable<T>& v, int32_t node, T value) {
  if (!NodeInfoHas(n, node)) return nullptr;
  if (static_cast<size_t>(node) >= v.size()) {
    if (value == T{}) return nullptr;
    NodeInfoTakeRoom(n, v);
  }
  return &v[static_cast<size_t>(node)];
}
inline void SetNodeSymbol(NodeInfo& n, int32_t node, int32_t symbol) { NodeInfoCounted(n, n.symbol, node, symbol); }
inline int32_t NodeSymbol(const NodeInfo& n, int32_t node) { return NodeInfoGet(n.symbol, n, node); }
inline void SetNodeType(NodeInfo& n, int32_t node, int32_t type) { NodeInfoCounted(n, n.type, node, type); }
inline int32_t NodeType(const NodeInfo& n, int32_t node) { return NodeInfoGet(n.type, n, node); }
inline void SetNodeScope(NodeInfo& n, int32_t node, int32_t scope) {
  if (NodeInfoHas(n, node)) n.scope[static_cast<size_t>(node)] = scope;
}
inline int32_t NodeScope(const NodeInfo& n, int32_t node) { return NodeInfoGet(n.scope, n, node); }
inline void SetNodeStmtClass(NodeInfo& n, int32_t node, uint8_t cls) {
  if (uint8_t* slot = NodeInfoSparseSlot(n, n.stmtClass, node, cls)) *slot = cls;
}
inline uint8_t NodeStmtClass(const NodeInfo& n, int32_t node) { return NodeInfoGet(n.stmtClass, n, node); }
inline void SetNodeInstance(NodeInfo& n, int32_t node, int32_t number) {
  if (int32_t* slot = NodeInfoSparseSlot(n, n.instance, node, number)) {
    *slot = number;
    if (number != 0 && node < n.firstInstanced) n.firstInstanced = node;
  }
}
inline int32_t NodeInstance(const NodeInfo& n, int32_t node) {
  return node < n.firstInstanced ? 0 : NodeInfoGet(n.instance, n, node);
}
inline void SetNodeDecision(NodeInfo& n, int32_t node, int32_t symbol) {
  int32_t* slot = NodeInfoSparseSlot(n, n.decision, node, symbol);
  if (!slot) return;
  if (*slot != symbol) ++n.changes;
  *slot = symbol;
}
inline int32_t NodeDecision(const NodeInfo& n, int32_t node) { return NodeInfoGet(n.decision, n, node); }
inline void SetNodeFlag(NodeInfo& n, int32_t node, int32_t value) {
  const uint8_t bit = value != 0 ? 1 : 0;
  if (uint8_t* slot = NodeInfoSparseSlot(n, n.flag, node, bit)) *slot = bit;
}
inline bool NodeFlag(const NodeInfo& n, int32_t node) { return NodeInfoGet(n.flag, n, node) != 0; }
// The --resolve text of a statement class.
const char* StmtClassText(uint8_t cls);

// Rewrites of tree nodes in place; ids outside the tree are ignored.
struct SyntaxTree;
void MakeIdentNode(SyntaxTree& tree, int32_t node);
void SetNodePayload(SyntaxTree& tree, int32_t node, int32_t value);

}  // namespace vexa
