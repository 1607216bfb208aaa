// The bits of a derive set: what a TYPE's derive clause asks for, as the
// parser records it and LookupDerive returns it.
#pragma once

#include <cstdint>

namespace vexa {

inline constexpr int32_t kDeriveSetEqual = 1, kDeriveSetOrder = 2, kDeriveSetHash = 4, kDeriveSetText = 8,
                         kDeriveSetFields = 16;

}  // namespace vexa
