// SWAP (lowerswap.cpp).
#pragma once

#include <cstdint>

namespace vexa {

struct Lowerer;

// The SWAP statement's keyword (the lexer keeps it among the statement keywords).
inline constexpr uint16_t kKeywordSwap = 256;

// False when the statement is not lowered.
bool LowerSwap(Lowerer& l, int32_t stmt);

}  // namespace vexa
