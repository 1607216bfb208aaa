// Operations of call typing, argument costs, user-defined conversions and
// builtin typing that the typing pass's statement phases call. They are
// answered here by stand-ins ("nothing found", "nothing to do") until their
// own modules provide them; each such module then takes over the name and
// its stand-in below is removed.
#pragma once

#include <cstdint>
#include <vector>

namespace vexa {

struct Typer;

// Chooses the overload a procedure reference stands for where a procedure
// pointer type is expected, and records it as the reference's decision.
void BindProcToTargetType(Typer& t, int32_t node, int32_t targetType);
// Checks a constructor-style call with one string argument that found no
// constructor.
void CheckStringCtorArgument(Typer& t, int32_t call, int32_t udt, int32_t firstCtor);
// Checks that a user-defined-type argument converts to a parameter of a
// user-defined type without ambiguity.
void CheckUdtArgumentConversion(Typer& t, int32_t argument, int32_t paramType);
// -1, 0, 1 or 2: 2 when two or more pointer 'operator cast' overloads of the
// argument's type share the best score for the target.
int32_t PointerCastCheck(Typer& t, int32_t udt, int32_t target);
// The single, non-generic procedure when every argument converts to its
// parameter as a scalar; 0 otherwise.
int32_t ScalarOverloadMatch(Typer& t, int32_t procedure, const std::vector<int32_t>& argTypes);
// A whole array passed by its name with empty parentheses (or a cva_list the
// target passes specially): an argument no conversion cost applies to.
bool IsUncostableArgument(Typer& t, int32_t node);
// Whether an expression has a wstring / ustring part.
bool HasWstringPart(Typer& t, int32_t node);
bool HasUstringPart(Typer& t, int32_t node);
// Types the variables, constants and fields declared without a type.
void TypeInferredSymbols(Typer& t);
// The checks of for-each loops and tuple destructuring.
void TypeForEach(Typer& t);

}  // namespace vexa
