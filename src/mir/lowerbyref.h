// Functions that return by reference (lowerbyref.cpp).
#pragma once

#include <cstdint>

#include "src/mir/mir.h"

namespace vexa {

struct Lowerer;

bool ProcReturnsByref(Lowerer& l, int32_t symbol);
// The procedure type of a call through a pointer to a function that
// returns by reference; 0 for any other call.
int32_t ByrefProcPointerType(Lowerer& l, int32_t call);
// Whether the call node calls a procedure that returns by reference, also
// through a pointer.
bool CallReturnsByref(Lowerer& l, int32_t call);
// Whether a by-reference result of this type is used through its address
// (strings, zstrings and wstrings) rather than loaded.
bool ByrefResultIsAddress(Lowerer& l, int32_t result);
// Whether a by-reference result of this type is read by a load.
bool ByrefResultIsScalar(Lowerer& l, int32_t result);
// What a call returning `address` by reference yields as a value of
// MIR type `wanted`: the loaded scalar, or the address for text results;
// empty for a result of another kind (records are reached by address).
MirValue ByrefResultValue(Lowerer& l, MirValue address, int32_t result, MirType wanted);
// The storage a call of a by-reference function stands for; empty when
// the call is of another procedure.
MirValue LowerByrefCallAddress(Lowerer& l, int32_t call);
// RETURN value / FUNCTION = value in a function that returns by
// reference: the value's address becomes the result; false when the value
// has no address.
bool LowerByrefResult(Lowerer& l, int32_t value);

}  // namespace vexa
