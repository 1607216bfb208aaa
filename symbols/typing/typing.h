// The typing pass: gives every expression of a unit its type and records
// the decisions later passes need (the overload a call binds to, the
// operator procedure of a compound assignment), plus the two listings of
// the compiler's development modes (--check and --dump-decisions).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "symbols/typer/typer.h"

namespace vexa {

struct SourceTable;

// Runs the pass; returns the bad-operand-pair count.
int32_t RunTypingPass(const TypingInput& in, TypingCounters& counters);
// The statement-level walks over every node.
void TypeStatements(Typer& t);
// Binds the operator procedure of one compound assignment statement.
void TypeCompoundAssign(Typer& t, int32_t node);
// A node's type (0 if none), stored in NodeInfo.
int32_t TypeExpression(Typer& t, int32_t node);
// TypeExpression for a node of the tree that has no type yet, for the
// statement walk, which has told both already.
int32_t TypeUntypedExpression(Typer& t, int32_t node);
// Chooses an overload for a call and returns the call's type (0 if none).
// `callNode` is the N_CALL node, or for a call statement its callee; the
// arguments are the `argCount` items of the shared item list from position
// `firstArg` on; `symbol` is the head of the overload chain.
int32_t TypeCall(Typer& t, int32_t callNode, int32_t symbol, int32_t firstArg, int32_t argCount);
// BinaryResultType and ConversionCost for two types of builtin kind, from
// the Typer's table of pairs asked before: over builtin kinds both answers
// depend on the two type ids alone.
int32_t CachedBuiltinResultType(Typer& t, int32_t op, int32_t left, int32_t right);
int32_t CachedBuiltinConversionCost(Typer& t, int32_t source, int32_t target, bool strict);

// The --check listing.
std::string TypingStats(SyntaxTree& tree, const SourceTable& sources, TypeTable& types, StringInterner& names,
                        const NodeInfo& info, const TypingCounters& counters, int32_t intWidth);
// The --dump-decisions listing.
std::string DumpDecisions(SyntaxTree& tree, const SourceTable& sources, StringInterner& names,
                          const SymbolTable& symbols, const NodeInfo& info);
// Appends to a listing buffer, growing its capacity from 64 KiB by doubling.
void ListingAppend(std::string& buffer, std::string_view text);

}  // namespace vexa
