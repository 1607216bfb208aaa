// Built-in functions called by name, EQV and IMP, compound assignment
// with word operators, and the runtime procedures called under other names.
// Each returns false (or the empty value) when it does not lower the
// construct; the caller records the skip site.
#pragma once

#include <cstdint>

#include "src/mir/mir.h"

namespace vexa {

struct Lowerer;

// A call of a built-in function by name: string, number, conversion,
// rgb/rgba, bit functions and the runtime procedures below.
bool LowerNamedBuiltinCall(Lowerer& l, int32_t call, MirType wanted, MirValue& out);
// a EQV b and a IMP b on integers (bitwise) and booleans.
MirValue LowerEqvImp(Lowerer& l, int32_t node, MirType t);
// target op= value for mod, shl, shr, and, or, xor, eqv, imp, andalso,
// orelse and ^; the target's address is taken once.
bool LowerCompoundAssign(Lowerer& l, int32_t target, int32_t value, uint16_t op);
// allocate, callocate, reallocate, deallocate, clear, assert ... called by
// name, as a statement or in an expression. `out` is empty for procedures
// without a result.
bool LowerNamedRuntimeCall(Lowerer& l, int32_t callee, int32_t firstArg, int32_t argCount, MirValue& out);
// A runtime function named alone, without parentheses, by an identifier
// that names nothing of the program's (x$ = dir, print width): true and
// its value.
bool LowerBareRuntimeName(Lowerer& l, int32_t ident, MirValue& out);
// The operand of hex, oct and bin (and their wide forms) as the procedures
// take it, and the form that prints it: 0 byte, 1 short, 2 integer, 3 long,
// 4 pointer. A single counts as an integer, a double as a long.
int32_t RadixOperand(Lowerer& l, MirValue& v);

}  // namespace vexa
