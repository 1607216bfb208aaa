// Raw memory built-ins, addresses of variables, strings and procedures, and
// the MID statement.
#pragma once

#include <cstdint>

#include "src/mir/mir.h"

namespace vexa {

struct Lowerer;

// POKE [type,] address, value: a store of the element type (ubyte when
// none is named).
bool LowerPoke(Lowerer& l, int32_t stmt);
// peek([type,] address): the loaded value, or with `wantAddress` the address.
bool LowerPeek(Lowerer& l, int32_t call, bool wantAddress, MirValue& out);
// The address of a runtime procedure, declared in the module once.
MirValue EmitRtlProcAddress(Lowerer& l, uint32_t id);
// procptr(proc), procptr(proc, ProcType) and procptr(obj.method, virtual):
// a procedure's address (a built-in's runtime procedure, null for an
// abstract method) or a virtual-table slot.
bool LowerProcPtr(Lowerer& l, int32_t call, MirValue& out);
// peek, varptr, strptr, sadd and procptr calls.
bool LowerPointerBuiltin(Lowerer& l, int32_t call, MirValue& out);
// mid(dest, start[, length]) = source on a narrow string, zstring or
// fixed-length string; false for any other target.
bool LowerMidAssign(Lowerer& l, int32_t target, int32_t value);

}  // namespace vexa
