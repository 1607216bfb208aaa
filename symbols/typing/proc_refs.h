// What a name that denotes a procedure stands for in an expression: the
// getter of a property, the head of a property's overloads, and the
// procedure-pointer type that `@` on a procedure yields.
#pragma once

#include <cstdint>

namespace vexa {

struct Typer;

// For a property: the first symbol of its name in its scope; otherwise the
// symbol itself.
int32_t PropertyHeadOf(Typer& t, int32_t symbol);
// For a property: the overload with a result type and no parameters, else
// the first with a result type, else the symbol itself.
int32_t PropertyGetterOf(Typer& t, int32_t symbol);
// A pointer to the procedure type of a procedure (a method takes its object
// by reference first); 0 when a parameter is untyped.
int32_t ProcPointerType(Typer& t, int32_t symbol);

}  // namespace vexa
