// Arguments of procedure calls beyond plain values: copies of string values
// in temporaries for by-value string parameters, by-reference string
// arguments that need a temporary and the write-back of a temporary into
// the variable it stood for, character pointers, slices and spans; and
// THREADCALL, which passes its arguments as a described list.
#pragma once

#include <cstdint>
#include <vector>

#include "src/mir/mir.h"

namespace vexa {

struct Lowerer;

// The string temporaries of one call that stand for a buffer variable:
// after the call each temporary's text is stored back into its variable.
struct CallWriteBacks {
  std::vector<int32_t> nodes, slots;
};
// Marks a write-back slot whose node is a property, written through its
// setter rather than stored.
inline constexpr int32_t kPropertyWriteBack = 0x20000000;
// Marks a write-back slot whose characters a C procedure got through a
// character pointer: what it left there is C text, which ends at its first
// NUL, not at the copy's length.
inline constexpr int32_t kCharsWriteBack = 0x10000000;

// A variable, parameter, field, array element or dereference: storage the
// callee may use as its own.
bool IsStorageExpr(Lowerer& l, int32_t node);
// Storage an address can point into: IsStorageExpr without the properties
// it counts as places for a write-back, whose getter's result (unless
// returned by reference) is a value of the expression.
bool HasOwnStorage(Lowerer& l, int32_t node);
// Whether a parameter of this declared type receives an address: by
// reference, or a dynamic string passed by value (the caller's copy).
bool ParamTakesAddress(const Lowerer& l, int32_t paramType);
// Copies a string expression into a new, cleared string temporary of the
// dynamic string type `stringType`; `slot` the temporary (-1 none). The
// caller registers the temporary.
bool CopyStringToNewTemp(Lowerer& l, int32_t node, int32_t stringType, MirValue& out, int32_t& slot);
// A settable property that a statement writes through an address (INPUT,
// LINE INPUT, READ, LSET, RSET) has none of its own: the statement writes
// a temporary holding its value, which then goes to the setter, as a
// byref argument's copy does.
struct PropertyStandIn {
  int32_t node = 0;
  int32_t slot = -1;
  int32_t type = 0;
};
// Makes the temporary for `node` when it is such a property; false for
// any other node, or when the temporary cannot be made.
bool StandInForProperty(Lowerer& l, int32_t node, PropertyStandIn& p);
// Hands what the statement left in the temporary to the property's
// setter; true with no temporary.
bool StoreStandIn(Lowerer& l, const PropertyStandIn& p);
// A new string temporary released with the statement's temporaries.
void RegisterStringTemp(Lowerer& l, int32_t slot, int32_t stringType);
// The argument of a by-value dynamic string parameter: the address of a
// copy released at the end of the statement.
bool LowerStringValueArgument(Lowerer& l, int32_t arg, int32_t paramType, MirValue& out);
// The argument of a by-reference dynamic string parameter: a string
// variable's own descriptor, or a temporary copy (written back after the
// call when it stands for a fixed-length string or zstring buffer).
bool LowerStringRefArgument(Lowerer& l, int32_t arg, int32_t paramType, CallWriteBacks& writeBacks, MirValue& out);
// The characters of a narrow descriptor, never null.
MirValue DescriptorChars(Lowerer& l, MirValue descriptor);
// A string given for a zstring ptr or wstring ptr parameter (or a zstring
// or wstring by reference): a pointer to
// its characters (of a copy where the string has none of that width; a
// fixed-length string's copy is written back after the call). False when
// the parameter or the argument is of another type; `out` empty when the
// form applies but failed.
bool LowerCharPtrArgument(Lowerer& l, int32_t arg, int32_t paramType, CallWriteBacks& writeBacks, MirValue& out);
// The argument of a string-slice parameter: the slice value (by value) or
// its address (by reference); a string argument is viewed whole.
MirValue LowerSliceArgument(Lowerer& l, int32_t arg, int32_t paramType);
// Stores each write-back temporary into the buffer it stands for, or hands
// it to the setter of the property it stands for.
void EmitStringWriteBacks(Lowerer& l, const CallWriteBacks& writeBacks);

// The parameters of a procedure symbol's declaration: (node, declared
// type) in order; false when the symbol is no procedure with a declaration.
bool ProcParameters(Lowerer& l, int32_t symbol, std::vector<int32_t>& nodes, std::vector<int32_t>& types);
// The address of a procedure's code; the empty value when it has none.
MirValue EmitProcAddress(Lowerer& l, int32_t symbol);
// THREADCALL proc(arguments): starts a thread running the SUB with copies
// of the arguments; out the thread's handle.
bool LowerThreadCall(Lowerer& l, int32_t node, MirValue& out);

}  // namespace vexa
