// The variadic-argument intrinsics (lowerva.cpp).
#pragma once

#include <cstdint>

#include "src/mir/mir.h"

namespace vexa {

struct Lowerer;

// The statement keywords of the intrinsics (the lexer keeps them among the
// statement keywords).
inline constexpr uint16_t kKeywordCvaCopy = 102;
inline constexpr uint16_t kKeywordCvaEnd = 103;
inline constexpr uint16_t kKeywordCvaStart = 104;

// cva_start(list, last), cva_copy(to, from) and cva_end(list); false when
// the statement is not lowered.
bool LowerCvaStatement(Lowerer& l, int32_t stmt, uint16_t keyword);
// cva_arg(list, type) in an expression; false for any other node.
bool LowerCvaArg(Lowerer& l, int32_t call, MirValue& out);

}  // namespace vexa
