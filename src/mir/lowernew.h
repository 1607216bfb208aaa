// NEW and DELETE of values and plain records.
#pragma once

#include <cstdint>

#include "src/mir/mir.h"

namespace vexa {

struct Lowerer;

// NEW T, NEW T(value), NEW T[n] (with or without {ANY}); the empty value
// for forms left to the object lowering (constructors, placement, elements
// that need releasing).
MirValue LowerNewExpr(Lowerer& l, int32_t node);
// DELETE p and DELETE[] p: the pointee's strings released, then the block
// freed; nothing for a null pointer.
bool LowerDelete(Lowerer& l, int32_t stmt);

}  // namespace vexa
