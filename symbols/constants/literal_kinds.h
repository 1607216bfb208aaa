// The type of a numeric literal from its suffix, radix and value, shared by
// constant folding, type estimates and literal typing so a literal has the
// same type everywhere; and the values a pass attaches to a tree node.
#pragma once

#include <cstdint>

#include "src/parse/ast.h"

namespace vexa {

enum LiteralKind : uint8_t {
  kLitInteger = 1, kLitUinteger = 2, kLitLong = 3, kLitUlong = 4, kLitLongint = 5, kLitUlongint = 6,
  kLitSingle = 7, kLitDouble = 8, kLitInt128 = 9, kLitUint128 = 10,
};

uint8_t IntLiteralKind(int32_t suffix, int32_t radix, uint64_t low, bool floating, bool integer64, uint64_t high);
// 0 for the floating kinds and unknown codes.
int32_t IntKindBits(uint8_t kind, int32_t integerWidth);
bool IntKindUnsigned(uint8_t kind);
// The builtin type number of a literal kind (integer, uinteger, long ...); 0 for unknown codes.
int32_t LiteralKindBuiltin(uint8_t kind);

// Attaches two values to a node (node 0: nothing); a later attachment of the
// same node replaces what NodeAttachment answers.
void AttachToNode(SyntaxTree& tree, int32_t node, int32_t first, int32_t second);
// The second value of the node's latest attachment; 0 for node 0 or none.
// In line: nearly every node has no attachment, which the index's test
// tells without a call.
inline int32_t NodeAttachment(SyntaxTree& tree, int32_t node) {
  if (node == 0) return 0;
  const int32_t at = KeyedIndexLookup(tree.attachmentIndex, tree.attachments, 3, node);
  return at < 0 ? 0 : tree.attachments[static_cast<size_t>(at) + 2];
}

}  // namespace vexa
