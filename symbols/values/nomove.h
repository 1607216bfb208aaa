// Whether a type may not be relocated by a byte copy: a record declared
// "nomove", or one that holds such a record by value (directly, in a fixed
// array or in a nested record). Works on the tree and tables alone.
#pragma once

#include <cstdint>

namespace vexa {

struct SymbolTable;
struct SyntaxTree;
struct TypeTable;

bool TypeIsNomove(const SyntaxTree& tree, SymbolTable& symbols, TypeTable& types, int32_t type);

}  // namespace vexa
