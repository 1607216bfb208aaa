// Finding the members of user-defined types (through embedded bases), the
// types bit fields and literals read as, and the small type predicates that
// expression typing applies to operands.
#pragma once

#include <cstdint>
#include <string_view>

namespace vexa {

struct StringInterner;
struct SymbolTable;
struct SyntaxTree;
struct Typer;
struct TypeTable;

// The type's own member named `name` (lower-case id), else one of its bases'.
// "constructor" and "destructor" name the members "__ctor" and "__dtor".
int32_t FindMemberById(SymbolTable& symbols, TypeTable& types, StringInterner& interner, int32_t type, int32_t name);
int32_t FindMemberNamed(SymbolTable& symbols, TypeTable& types, StringInterner& interner, int32_t type,
                        std::string_view name);
// As above, and when neither the type nor its bases have the member: an
// interface's member inherited from its parent interfaces, or a generic
// instance's member that only its generic declaration's scope holds.
int32_t FindMemberById(Typer& t, int32_t type, int32_t name);
int32_t FindMemberNamed(Typer& t, int32_t type, std::string_view name);
// The member scope of a UDT's symbol, 0 when none.
int32_t UdtMemberScope(SymbolTable& symbols, TypeTable& types, StringInterner& interner, int32_t type);
int32_t BitFieldReadType(TypeTable& types, int32_t fieldType, int32_t objectType);
// The type of a literal node: string for string literals and their
// concatenations, else by its literal kind; 0 for other nodes.
int32_t LiteralType(const SyntaxTree& tree, const TypeTable& types, int32_t node);
// Literal kind (1..10) to its builtin type; unknown kinds read as integer.
int32_t LiteralKindType(uint8_t kind);

bool IsDescriptorString(TypeTable& types, int32_t type);
bool IsCharStringType(TypeTable& types, int32_t type);
bool IsNumericType(TypeTable& types, int32_t type);
bool IsStringOrZstring(TypeTable& types, int32_t type);
bool IsTextType(TypeTable& types, int32_t type);
bool IsIntegerLike(TypeTable& types, int32_t type);
bool IsUdtType(TypeTable& types, int32_t type);
bool IsPlainUdtWithout(SymbolTable& symbols, TypeTable& types, StringInterner& interner, int32_t type,
                       std::string_view a, std::string_view b);

}  // namespace vexa
