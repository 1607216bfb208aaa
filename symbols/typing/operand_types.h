// Small questions expression typing and call resolution ask about operands:
// the type an address-of or a `this` operand stands for, calls through
// procedure values, members of enum values, the overload a bare procedure
// name means, which user-defined types convert only to scalars or can be
// constructed from a value, and comparisons of types that derive them.
#pragma once

#include <cstdint>
#include <vector>

namespace vexa {

struct Typer;

// The derive set written on the UDT the type denotes (through byref and
// typedef layers), 0 when none; `depth` receives the layers looked through.
int32_t DerivedTypeChain(Typer& t, int32_t type, int32_t* depth);
// A comparison of two values of one UDT that derives it: true, with
// `result` = boolean.
bool DerivedCompareType(Typer& t, int32_t op, int32_t left, int32_t right, int32_t* result);

// The type of `@node` for an operand of type `type`.
int32_t AddressOfType(Typer& t, int32_t node, int32_t type);
// The `this` parameter stands for its object: its pointee; otherwise `type`.
int32_t ThisOperandType(Typer& t, int32_t node, int32_t type);
// A call through a value of procedure type (or a pointer to one).
bool IsProcValueCall(Typer& t, int32_t node, int32_t type);
// Reports a member access on a value of an enum type (once per position);
// true when the rule applies.
bool CheckEnumValueMember(Typer& t, int32_t node, int32_t type);
bool IsGenericInstanceMethod(Typer& t, int32_t node);
// The one overload callable without arguments that a bare name means,
// rebinding the node to it; otherwise the symbol itself.
int32_t PickParameterlessOverload(Typer& t, int32_t symbol, int32_t node);
bool CastsOnlyToScalars(Typer& t, int32_t type);
bool CanConstructFrom(Typer& t, int32_t value, int32_t target);
bool ScalarCastsAvailable(Typer& t, const std::vector<int32_t>& types);
bool IsFlaggedPropertyMember(Typer& t, int32_t node, int32_t symbol);

}  // namespace vexa
