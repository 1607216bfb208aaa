// Compile-time evaluation of integer constant expressions straight from the
// syntax tree: literals, named constants and enum members (also through
// dotted paths), unary and binary operators, parentheses and one-element
// type constructions. Never reports and never changes state: a node that
// does not fold gives a failed value and the caller decides what that means.
#pragma once

#include <cstdint>

#include "symbols/constants/const_value.h"

namespace vexa {

struct NodeInfo;
struct StringInterner;
struct SymbolTable;
struct SyntaxTree;
struct TypeTable;
struct SourceTable;

// Operator nesting deeper than this fails instead of exhausting the stack.
inline constexpr int32_t kConstExprNesting = 1000;

struct ConstEvalInput {
  const SyntaxTree* tree = nullptr;
  StringInterner* interner = nullptr;
  int32_t intWidth = 64;              // bit width of `integer` on the target
  SymbolTable* symbols = nullptr;     // without one, names do not fold
  TypeTable* types = nullptr;         // optional
  const NodeInfo* info = nullptr;     // optional
  const SourceTable* sources = nullptr;  // optional; string literals need it
};

ConstValue EvalIntConstNode(const ConstEvalInput& in, int32_t node, int32_t scope, int32_t depth);
// As EvalIntConstNode inside an evaluation already `nesting` levels deep, so
// that calls folded inside expressions share one stack limit.
ConstValue EvalIntConstNested(const ConstEvalInput& in, int32_t node, int32_t scope, int32_t depth, int32_t nesting);
// As EvalIntConstNode, refusing a 128-bit result outside the signed 64-bit range.
ConstValue EvalIntConst(const ConstEvalInput& in, int32_t node, int32_t scope, int32_t depth);
ConstValue ConvertConstToType(const SyntaxTree& tree, int32_t typeNode, const ConstValue& v, int32_t intWidth,
                              StringInterner& interner);
// 0 neither, 1 int128, 2 uint128.
int32_t Int128KindOfTypeNode(const SyntaxTree& tree, int32_t node, StringInterner& interner, TypeTable* types,
                             const NodeInfo* info);
int32_t ScopeOfConstPath(const ConstEvalInput& in, int32_t scope, int32_t node, int32_t depth);

}  // namespace vexa
