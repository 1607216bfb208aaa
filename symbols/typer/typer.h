// The state of one run of the typing pass (the Typer) and the unit's
// context it starts from: what expression typing, call typing, conversion
// costs, member lookup and user operators all read and update.
#pragma once

#include <algorithm>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "symbols/tables/node_info.h"

namespace vexa {

struct DiagnosticSink;
struct InterfaceTable;
struct NodeInfo;
struct StringInterner;
struct SymbolTable;
struct SyntaxTree;
struct TypeTable;

// Statistics of one run, owned by the caller and printed by TypingStats.
struct TypingCounters {
  int32_t typed = 0;
  int32_t untyped = 0;
  int32_t badOperandPairs = 0;
  int32_t callsResolved = 0;
  int32_t ambiguous = 0;
  std::vector<int32_t> untypedArgKinds;  // indexed by node kind
  std::vector<int32_t> untypedArgNames;  // name ids, at most kUntypedNameLimit
};

inline constexpr size_t kUntypedNameLimit = 200000;
// Deeper nesting of TypeExpression calls leaves the rest untyped and is
// reported once per run, so a huge expression cannot exhaust the stack.
inline constexpr int32_t kTypingNesting = 1000;
inline constexpr int32_t kOverloadSteps = 4095;

// One remembered answer about a pair of builtin types: `key` is the
// operator, or for a conversion cost -1 (lenient) or -2 (strict); a slot
// with `left` 0 is empty.
struct BuiltinPairSlot {
  int32_t left = 0;
  int32_t right = 0;
  int32_t key = 0;
  int32_t value = 0;
};
inline constexpr size_t kBuiltinPairSlots = 64;

// The last failure of one node to type outside the statement walk: the
// NodeInfo change counter then.
struct FailureRecord {
  int32_t node = 0;
  uint32_t changes = 0;
};

// The context of one run of the pass; dropped at its end.
struct Typer {
  SyntaxTree* tree = nullptr;
  SymbolTable* symbols = nullptr;
  TypeTable* types = nullptr;
  StringInterner* names = nullptr;
  DiagnosticSink* diags = nullptr;
  NodeInfo* info = nullptr;
  TypingCounters* counters = nullptr;
  int32_t initDepth = 0;
  int32_t exprDepth = 0;
  int32_t generation = 0;
  // The nodes that failed to type in the generation `failedGeneration`; a
  // failure of an older generation no longer counts. A bit by node tells
  // whether a node failed, `failedNodes` lists the nodes whose bit is set so
  // that a new generation clears only those, and outside the statement walk
  // (where a failure counts only while NodeInfo is unchanged) a small
  // open-addressing table holds each failed node's NodeInfo change counter.
  // Few nodes fail, so a large unit clears a bit table 64 times smaller than
  // two tables of records by node would be.
  std::vector<uint64_t> failedBits;
  std::vector<int32_t> failedNodes;
  std::vector<FailureRecord> failedChanges;  // node 0: an empty slot
  size_t failedChangeCount = 0;
  int32_t failedGeneration = 0;
  bool nestingReported = false;
  // Set while the statement walk types the nodes in order: the walk is one
  // generation, so a node that failed is not typed again from each of its
  // ancestors (a long chain with an untyped leaf stays linear).
  bool walkGeneration = false;
  // Once-only marks of call nodes, asked on every call typed: two bits a
  // node, four nodes a byte (a byte a node took more room than any other
  // table of typing on a large unit), bit kCallReported once the call was
  // reported, kCallUntypedNoted once its untyped arguments were counted
  // (see MarkCallOnce).
  NodeTable<uint8_t> callMarks;
  std::unordered_set<int32_t> reportedOperators;  // operator nodes reported as taking no operands
  std::vector<int32_t> moduleScopes;  // filled on first use by operator lookup
  bool moduleScopesKnown = false;
  // The for-each, closure and variable or ambiguous statement nodes in node
  // order, found by one sweep before the phases that take only them, so
  // that those phases do not each read every node of the unit. A phase
  // reads every node when the sweep has not run or the tree has grown since
  // (see RareKindsValid).
  int32_t rareKindsNodeCount = -1;
  std::vector<int32_t> forEachNodes;
  std::vector<int32_t> closureNodes;
  std::vector<int32_t> varOrAmbiguousNodes;
  // Calls and NEW expressions (which choose a constructor as calls do).
  std::vector<int32_t> callNodes;
  // Whether the sweep met a tuple node: without one no statement assigns
  // to a tuple of targets.
  bool anyTupleNode = false;
  // Whether the sweep met the declaration of a PROPERTY procedure: without
  // one no symbol is a property (see NoPropertyProcs).
  bool anyPropertyProc = false;
  // Whether a procedure's name has a further overload, by symbol (0: not
  // asked yet, 1: no, 2: yes), asked by two of the call phases of each
  // call; valid while the symbol count is `overloadAnswersCount`, since
  // overloads are chained as their symbols are added.
  std::vector<uint8_t> overloadAnswers;
  int32_t overloadAnswersCount = -1;
  // The lower-case ids of "cast" and "__ctor", which the conversion costs
  // ask for at every argument of every call typed; 0 until first asked, and
  // valid for the interner they were taken from.
  const StringInterner* memberNamesOf = nullptr;
  int32_t castNameId = 0;
  int32_t ctorNameId = 0;
  // Answers that depend on two builtin types alone (an operator's result
  // type, a conversion's cost), which nearly every arithmetic expression
  // and call argument asks for the same few pairs of; empty until first
  // asked, and valid for the type table they were taken from.
  const TypeTable* builtinPairsOf = nullptr;
  std::vector<BuiltinPairSlot> builtinPairs;
  // Whether a call head's name as written is a builtin call's name, by its
  // interned id (0: not asked yet, 1: no, 2: yes), asked at every call
  // typed; valid for the interner it was taken from.
  const StringInterner* builtinNamesOf = nullptr;
  std::vector<uint8_t> builtinNameAnswers;
};

inline constexpr uint8_t kCallReported = 1;
inline constexpr uint8_t kCallUntypedNoted = 2;
static_assert(kCallReported < 4 && kCallUntypedNoted < 4, "a call node's marks take two bits");

// Whether the lists of the rare-kind sweep stand for the tree as it is.
bool RareKindsValid(const Typer& t);
// Whether the unit is known to declare no PROPERTY procedure, so that no
// symbol is a property and no getter or property head is looked for.
inline bool NoPropertyProcs(const Typer& t) { return !t.anyPropertyProc && RareKindsValid(t); }

// Sets `mark` on a call node; true when it was not set before.
inline bool MarkCallOnce(Typer& t, int32_t node, uint8_t mark) {
  const size_t id = node > 0 ? static_cast<size_t>(node) : 0;
  const size_t at = id >> 2;
  const uint8_t bits = static_cast<uint8_t>(mark << ((id & 3) * 2));
  if (at >= t.callMarks.size()) t.callMarks.GrowZeroed(std::max(at + 1, 2 * t.callMarks.size()));
  if (t.callMarks[at] & bits) return false;
  t.callMarks[at] |= bits;
  return true;
}

// The unit's context for one run.
struct TypingInput {
  SyntaxTree* tree = nullptr;
  SymbolTable* symbols = nullptr;
  TypeTable* types = nullptr;
  StringInterner* names = nullptr;
  DiagnosticSink* diags = nullptr;
  NodeInfo* info = nullptr;
  // The unit's interface tables, kept for later passes; a temporary table
  // is used when none is given.
  InterfaceTable* interfaces = nullptr;
};

// Points a fresh Typer at the unit's tables and the counters.
void InitTyper(Typer& t, const TypingInput& in, TypingCounters& counters);

}  // namespace vexa
