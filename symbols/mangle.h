// Link names of procedures: a deterministic spelling of a procedure's
// enclosing namespaces and types, its name and its parameter list, so that a
// declaration and its definition spell alike and two overloads differ.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

// Records, once per instance name (the lower-case interned id; a second call
// for the same name does nothing), the base name a generic instance is
// mangled under and its type arguments. Span instances use the base name
// "VXASPAN".
void MangleTypeSubst(TypeTable& types, int32_t instanceName, int32_t baseName, const std::vector<int32_t>& args);

// Records for a tuple type the name it is mangled under: "VXTUPLE", the
// element count and the element types. Nothing for type 0 or no elements.
void MangleTuple(TypeTable& types, StringInterner& names, int32_t tupleType, const std::vector<int32_t>& elements);

}  // namespace vexa
