// One step of folding a value into a 64-bit key, for the lookup keys the
// semantic passes build from several fields (signatures, parameter lists).
// Equal inputs give equal keys; different ones may collide, so a key only
// narrows what is then compared in full.
#pragma once

#include <cstdint>

namespace vexa {

inline uint64_t MixKey(uint64_t h, uint64_t v) { return h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2)); }

}  // namespace vexa
