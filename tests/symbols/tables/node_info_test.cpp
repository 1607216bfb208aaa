// Per-node tables: growth, out-of-range ids and the change counter.
#include <gtest/gtest.h>

#include <functional>

#include "symbols/tables/node_info.h"

#include "src/parse/ast.h"

namespace vexa {
namespace node_info_test {

TEST(NodeInfoTest, ReserveGrowsAllTablesTogether) {
  NodeInfo n;
  NodeInfoReserve(n, 10);
  for (size_t size : {n.symbol.size(), n.type.size(), n.scope.size()}) EXPECT_EQ(size, 11u);
  // The other tables take room at their first nonzero store.
  for (size_t size : {n.stmtClass.size(), n.instance.size(), n.decision.size(), n.flag.size()}) EXPECT_EQ(size, 0u);
  NodeInfoReserve(n, 5);
  EXPECT_EQ(n.type.size(), 11u);
  for (int32_t i = 0; i <= 10; ++i) {
    EXPECT_EQ(NodeType(n, i), 0);
    EXPECT_EQ(NodeStmtClass(n, i), 0);
    EXPECT_EQ(NodeInstance(n, i), 0);
    EXPECT_EQ(NodeDecision(n, i), 0);
    EXPECT_FALSE(NodeFlag(n, i));
  }
}

// A table that takes its room at its first nonzero store: a 0 stored
// before takes none, the first other value takes room for the whole tree,
// which reads 0 elsewhere, and from then on the table grows with the tree
// and keeps its entries. Only a decision that changes is counted.
TEST(NodeInfoTest, RarelyWrittenTablesTakeRoomAtTheirFirstValue) {
  struct Row {
    const char* table;
    std::function<void(NodeInfo&, int32_t, int32_t)> store;
    std::function<int32_t(const NodeInfo&, int32_t)> read;
    std::function<size_t(const NodeInfo&)> size;
    int32_t value;   // stored
    int32_t reads;   // read back
    uint32_t counted;  // changes the first value adds
  };
  const Row rows[] = {
      {"stmtClass", [](NodeInfo& n, int32_t node, int32_t v) { SetNodeStmtClass(n, node, static_cast<uint8_t>(v)); },
       [](const NodeInfo& n, int32_t node) { return static_cast<int32_t>(NodeStmtClass(n, node)); },
       [](const NodeInfo& n) { return n.stmtClass.size(); }, kStmtAssign, kStmtAssign, 0},
      {"instance", [](NodeInfo& n, int32_t node, int32_t v) { SetNodeInstance(n, node, v); },
       [](const NodeInfo& n, int32_t node) { return NodeInstance(n, node); },
       [](const NodeInfo& n) { return n.instance.size(); }, -1, -1, 0},
      {"decision", [](NodeInfo& n, int32_t node, int32_t v) { SetNodeDecision(n, node, v); },
       [](const NodeInfo& n, int32_t node) { return NodeDecision(n, node); },
       [](const NodeInfo& n) { return n.decision.size(); }, 12, 12, 1},
      {"flag", [](NodeInfo& n, int32_t node, int32_t v) { SetNodeFlag(n, node, v); },
       [](const NodeInfo& n, int32_t node) { return NodeFlag(n, node) ? 1 : 0; },
       [](const NodeInfo& n) { return n.flag.size(); }, 5, 1, 0},
  };
  for (const Row& row : rows) {
    NodeInfo n;
    NodeInfoReserve(n, 20);
    row.store(n, 4, 0);
    row.store(n, 21, row.value);
    row.store(n, -1, row.value);
    EXPECT_EQ(row.size(n), 0u) << row.table;
    EXPECT_EQ(n.changes, 0u) << row.table;
    row.store(n, 7, row.value);
    EXPECT_EQ(row.size(n), 21u) << row.table;
    EXPECT_EQ(n.changes, row.counted) << row.table;
    for (int32_t i = 0; i <= 21; ++i) EXPECT_EQ(row.read(n, i), i == 7 ? row.reads : 0) << row.table << " " << i;
    NodeInfoReserve(n, 300);
    EXPECT_EQ(row.size(n), 301u) << row.table;
    row.store(n, 300, row.value);
    EXPECT_EQ(row.read(n, 7), row.reads) << row.table;
    EXPECT_EQ(row.read(n, 300), row.reads) << row.table;
    EXPECT_EQ(row.read(n, 299), 0) << row.table;
    row.store(n, 7, 0);
    EXPECT_EQ(row.read(n, 7), 0) << row.table;
    EXPECT_EQ(row.read(n, 301), 0) << row.table;
  }
}

// A tree that gains nodes a few at a time (generic instances) keeps what
// was stored, and the tables grow by doubling rather than by each step.
TEST(NodeInfoTest, GrowingInStepsKeepsEntries) {
  NodeInfo n;
  NodeInfoReserve(n, 1000);
  SetNodeType(n, 7, 70);
  SetNodeFlag(n, 1000, 1);
  SetNodeStmtClass(n, 3, kStmtAssign);
  size_t reallocations = 0;
  const int32_t* data = n.type.data();
  for (int32_t count = 1001; count <= 5000; ++count) {
    NodeInfoReserve(n, count);
    if (n.type.data() != data) ++reallocations;
    data = n.type.data();
  }
  EXPECT_EQ(n.flag.size(), 5001u);
  EXPECT_LE(reallocations, 4u);
  EXPECT_EQ(NodeType(n, 7), 70);
  EXPECT_TRUE(NodeFlag(n, 1000));
  EXPECT_EQ(NodeStmtClass(n, 3), kStmtAssign);
  EXPECT_EQ(NodeType(n, 5000), 0);
}

// The tables take zeroed memory instead of writing zeros: every step of
// growth, within the room already taken or beyond it, reads 0 at its new
// entries and keeps the old ones; a copy keeps the entries and owns them.
TEST(NodeInfoTest, GrownEntriesReadZeroAndCopiesOwnTheirEntries) {
  struct Step {
    size_t size;
    bool withinRoom;  // no new room: the entries come from the last doubling
  };
  const Step steps[] = {{1, false},  {5, false}, {8, false}, {9, true},   {10, true}, {11, false},
                        {16, true}, {20, true}, {41, false}, {60, false}, {82, true}};
  NodeTable<int32_t> table;
  size_t room = 0;
  for (const Step& step : steps) {
    const size_t before = table.size();
    table.GrowZeroed(step.size);
    EXPECT_EQ(table.size(), step.size);
    EXPECT_EQ(table.capacity() == room, step.withinRoom) << step.size;
    room = table.capacity();
    for (size_t i = 0; i < before; ++i) EXPECT_EQ(table[i], static_cast<int32_t>(i) + 1) << step.size;
    for (size_t i = before; i < step.size; ++i) EXPECT_EQ(table[i], 0) << step.size;
    for (size_t i = 0; i < step.size; ++i) table[i] = static_cast<int32_t>(i) + 1;
  }
  NodeTable<int32_t> copy = table;
  table[3] = 99;
  EXPECT_EQ(copy.size(), table.size());
  EXPECT_EQ(copy[3], 4);
  NodeTable<int32_t> moved = std::move(copy);
  EXPECT_EQ(moved[40], 41);
  EXPECT_TRUE(copy.empty());
  copy = moved;
  EXPECT_EQ(copy[0], 1);
}

TEST(NodeInfoTest, IdsBeyondTheTablesAreIgnored) {
  NodeInfo n;
  NodeInfoReserve(n, 10);
  SetNodeType(n, 11, 7);
  SetNodeSymbol(n, -1, 7);
  EXPECT_EQ(NodeType(n, 11), 0);
  EXPECT_EQ(NodeSymbol(n, -1), 0);
  EXPECT_EQ(n.type.size(), 11u);
  EXPECT_EQ(n.changes, 0u);
}

TEST(NodeInfoTest, OnlyChangingStoresCount) {
  NodeInfo n;
  NodeInfoReserve(n, 4);
  SetNodeSymbol(n, 2, 9);
  SetNodeSymbol(n, 2, 9);
  EXPECT_EQ(n.changes, 1u);
  SetNodeSymbol(n, 2, 8);
  SetNodeDecision(n, 3, 1);
  SetNodeType(n, 3, 4);
  EXPECT_EQ(n.changes, 4u);
  SetNodeScope(n, 3, 5);
  SetNodeInstance(n, 3, 5);
  SetNodeStmtClass(n, 3, kStmtCall);
  EXPECT_EQ(n.changes, 4u);
  EXPECT_EQ(NodeScope(n, 3), 5);
  EXPECT_EQ(NodeInstance(n, 3), 5);
}

// A node below the lowest one ever given an instance number reads 0 without
// the table being read: each store in turn, the number every node then reads.
TEST(NodeInfoTest, InstanceNumbersReadBackAfterEachStore) {
  struct Store {
    int32_t node, number;
    int32_t expected[8];  // nodes 0 to 7 after the store
  };
  const Store stores[] = {
      {5, 2, {0, 0, 0, 0, 0, 2, 0, 0}},  {7, 3, {0, 0, 0, 0, 0, 2, 0, 3}},
      {6, 0, {0, 0, 0, 0, 0, 2, 0, 3}},  {2, -1, {0, 0, -1, 0, 0, 2, 0, 3}},
      {5, 0, {0, 0, -1, 0, 0, 0, 0, 3}}, {2, 0, {0, 0, 0, 0, 0, 0, 0, 3}},
      {9, 4, {0, 0, 0, 0, 0, 0, 0, 3}},  {1, 6, {0, 6, 0, 0, 0, 0, 0, 3}},
  };
  NodeInfo n;
  NodeInfoReserve(n, 7);
  EXPECT_EQ(NodeInstance(n, 3), 0);
  for (const Store& store : stores) {
    SetNodeInstance(n, store.node, store.number);
    for (int32_t node = 0; node < 8; ++node)
      EXPECT_EQ(NodeInstance(n, node), store.expected[node]) << store.node << " " << store.number << " " << node;
  }
  EXPECT_EQ(NodeInstance(n, 9), 0);
  EXPECT_EQ(NodeInstance(n, -1), 0);
  NodeInfo copy = n;
  EXPECT_EQ(NodeInstance(copy, 1), 6);
  EXPECT_EQ(NodeInstance(copy, 7), 3);
}

TEST(NodeInfoTest, FlagsAndClassTexts) {
  NodeInfo n;
  NodeInfoReserve(n, 3);
  SetNodeFlag(n, 1, 7);
  EXPECT_TRUE(NodeFlag(n, 1));
  EXPECT_EQ(n.flag[1], 1);
  EXPECT_FALSE(NodeFlag(n, 2));
  EXPECT_STREQ(StmtClassText(NodeStmtClass(n, 2)), "?");
  EXPECT_STREQ(StmtClassText(kStmtPropertyAssign), "?");
  EXPECT_STREQ(StmtClassText(kStmtFunctionResult), "function-result");
  EXPECT_STREQ(StmtClassText(kStmtError), "error");
}

// A member node rewritten into a name takes the kind and payload given and
// keeps its flags and offset; ids outside the tree change nothing.
TEST(NodeInfoTest, NodesAreRewrittenInPlace) {
  SyntaxTree tree;
  InitSyntaxTree(tree);
  AstPushNode(tree, AstNode{N_MEMBER, NF_ARROW, 40, 3});
  const int32_t node = static_cast<int32_t>(tree.nodes.size()) - 1;
  MakeIdentNode(tree, node);
  SetNodePayload(tree, node, 9);
  EXPECT_EQ(NodeKindAt(tree, node), N_IDENT);
  EXPECT_EQ(NodeAt(tree, node).payload, 9);
  EXPECT_EQ(NodeFlagsAt(tree, node), NF_ARROW);
  EXPECT_EQ(NodeOffsetAt(tree, node), 40u);
  const size_t count = tree.nodes.size();
  for (int32_t outside : {0, -1, node + 1}) {
    MakeIdentNode(tree, outside);
    SetNodePayload(tree, outside, 5);
  }
  EXPECT_EQ(tree.nodes.size(), count);
  EXPECT_EQ(NodeKindAt(tree, 0), N_NONE);
}

}  // namespace node_info_test
}  // namespace vexa
