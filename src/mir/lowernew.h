// NEW and DELETE of values and plain records.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>

#include "src/mir/mir.h"

namespace vexa {

struct Lowerer;

// NEW T, NEW T(value), NEW T[n] (with or without {ANY}), each also in the
// placement form NEW (p) ...; the empty value for forms left to the object
// lowering (constructors, elements that need releasing).
MirValue LowerNewExpr(Lowerer& l, int32_t node);

// The call that obtains or releases heap memory for NEW, NEW[] and DELETE:
// free, malloc or calloc (`id`), or the procedure the program defines in
// their place (deallocate, allocate, callocate) taking the same numbers.
MirValue EmitAllocCall(Lowerer& l, uint32_t id, std::initializer_list<MirValue> args);

// The block a NEW[] of `count` elements gets from `allocate`, or null
// without asking for memory when the count is negative: no size is made
// of such a count (times the element size, plus a count kept in front, it
// may wrap to a small one), and the value is null at every optimisation
// level, where an allocation only compared with null may be taken as made.
MirValue AllocateForCount(Lowerer& l, MirValue count, const std::function<MirValue()>& allocate);

// The arguments of a NEW after its placement address, and that address as
// a pointer (the empty value without placement).
struct NewArguments {
  int32_t start = 0, count = 0;
  MirValue place;
};
// False when the placement address does not lower.
bool SplitNewArguments(Lowerer& l, int32_t node, NewArguments& out);
// Placement storage starts as zeros, as allocated storage does: bytes
// zeros at p, when p is not null.
void ZeroPlacement(Lowerer& l, MirValue p, MirValue bytes);
// DELETE p and DELETE[] p: the pointee's strings released, then the block
// freed; nothing for a null pointer.
bool LowerDelete(Lowerer& l, int32_t stmt);

}  // namespace vexa
