// Link names of procedures: a deterministic spelling of a procedure's
// enclosing namespaces and types, its name and its parameter list, so that a
// declaration and its definition spell alike and two overloads differ.
#pragma once

#include <cstdint>
#include <string>

namespace vexa {

struct NodeInfo;
struct StringInterner;
struct SymbolTable;
struct SyntaxTree;
struct TypeTable;

// "_ZN", the enclosing namespace and type names, the procedure's name, "E",
// then one code per parameter ("v" for none); "_Z" and the name at top level.
// `scope` is the scope the procedure is declared in. Empty for a node that is
// not a procedure declaration.
std::string MangleProcName(const SyntaxTree& tree, int32_t procNode, const SymbolTable& symbols,
                           const TypeTable& types, const StringInterner& names, const NodeInfo& info, int32_t scope);

}  // namespace vexa
