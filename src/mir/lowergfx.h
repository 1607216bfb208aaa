// The graphics statements (CIRCLE, DRAW, DRAW STRING, GET, LINE, PAINT,
// PALETTE, PRESET, PSET, PUT, SCREEN, VIEW, WINDOW) and the imagecreate
// and point functions: one runtime call each.
#pragma once

#include <cstdint>
#include <string>

#include "src/mir/mir.h"

namespace vexa {

struct Lowerer;

// Whether a statement keyword is one of the graphics statements; LINE, GET
// and PUT only in their graphics form (flag 0x2).
bool IsGraphicsStatement(uint16_t keyword, uint32_t flags);
// Lowers one graphics statement; false when it was refused.
bool LowerGraphicsStatement(Lowerer& l, int32_t stmt);
// imagecreate(...) and point(...); false when the call is not one of them.
bool TryLowerGraphicsFunction(Lowerer& l, int32_t call, const std::string& name, MirValue& out);

}  // namespace vexa
