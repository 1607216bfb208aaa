// enumname, enumcount and enumvalue.
#pragma once

#include <cstdint>

#include "src/mir/mir.h"

namespace vexa {

struct Lowerer;

// One of the enum built-ins called under its own name (no user symbol).
bool LowerEnumBuiltinCall(Lowerer& l, int32_t call, MirValue& out);
// The body of the name helper of an enum type, once per unit.
void GenerateEnumNameHelper(Lowerer& l, int32_t type);

}  // namespace vexa
