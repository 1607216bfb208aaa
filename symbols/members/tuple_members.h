// Tuple elements and positional members: `x.__vxa_pos` N names the N-th
// field of a user-defined type, and a tuple value's element names (kept in
// the tuple type reference the value was declared with) name the fields
// "_1", "_2" ... of its "$tup:" type.
#pragma once

#include <cstdint>

namespace vexa {

struct Typer;

// The field a positional or named tuple member denotes on an object of the
// given type; the member node is renamed to the field's name. 0 when none.
int32_t FindTupleMember(Typer& t, int32_t objectType, int32_t object, int32_t member);
// The tuple type reference (the one written with parentheses) that a type
// reference leads to through pointer levels and typedefs; 0 when none.
int32_t TupleTypeRefOf(Typer& t, int32_t typeRef, int32_t depth);
// The tuple type reference a symbol was declared with; 0 when none.
int32_t DeclaredTupleOfSymbol(Typer& t, int32_t symbol, int32_t depth);
// The tuple type reference behind an expression's value; 0 when none.
int32_t DeclaredTupleOfExpr(Typer& t, int32_t node, int32_t depth);

}  // namespace vexa
