// What a TYPE's derive clause asks for, read straight from the unit's
// tables so that name resolution, the checks and lowering share one answer.
// Byref and typedef layers (at most 64) are looked through; nothing here
// reports or changes anything.
#pragma once

#include <cstdint>
#include <vector>

#include "src/parse/derive_set.h"

namespace vexa {

struct StringInterner;
struct SymbolTable;
struct SyntaxTree;
struct TypeTable;


// The type without const, byref and typedef layers.
int32_t DeriveLayersRemoved(TypeTable& types, int32_t type);
// The symbol declaring a named TYPE: looked up in its declaring scope, then
// outward from there, in the type-name space; 0 for any other type.
int32_t NamedTypeSymbol(SymbolTable& symbols, TypeTable& types, StringInterner& interner, int32_t type);
// The derive words of a TYPE and, when asked, the clause node; 0 when none.
int32_t DeriveSetOf(SyntaxTree& tree, SymbolTable& symbols, TypeTable& types, StringInterner& interner,
                    int32_t type, int32_t* clause = nullptr);
// The fields a derived member walks, in declaration order, with their types
// (layers removed); the base part inherited from `object` is left out.
void CollectDeriveFields(SymbolTable& symbols, TypeTable& types, StringInterner& interner, int32_t type,
                         std::vector<int32_t>& fields, std::vector<int32_t>& fieldTypes);

}  // namespace vexa
