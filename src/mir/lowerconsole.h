// COLOR, SCREEN (the function), NAME, LOCK and UNLOCK.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/mir/mir.h"

namespace vexa {

struct Lowerer;

// Statement keywords of this group.
inline constexpr uint16_t kKeywordColor = 85, kKeywordLock = 178, kKeywordName = 194, kKeywordUnlock = 272;

// COLOR [foreground][, background]: "vx_Color" with the mask of omitted
// operands; its value is the colours before the change.
bool LowerColor(Lowerer& l, const std::vector<int32_t>& operands, MirValue& out);
// The narrow characters of a name the runtime takes as a C text (a file
// name, an encoding): null for the empty string and for text holding a
// NUL; empty when the expression cannot be lowered.
MirValue LowerNameChars(Lowerer& l, int32_t node);
// The COLOR, NAME, LOCK and UNLOCK statements.
bool LowerConsoleStatement(Lowerer& l, int32_t stmt, uint16_t keyword);
// color(...), screen(row, column[, flag]) and name(old, new) calls.
bool LowerConsoleCall(Lowerer& l, int32_t call, const std::string& name, MirValue& out);

}  // namespace vexa
