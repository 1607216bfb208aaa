// The compile-time symbol query built-in.
#pragma once

#include <cstdint>

#include "src/mir/mir.h"

namespace vexa {

struct Lowerer;

// __vx_query_symbol__(selector, name) as an i64 constant; false, with
// nothing emitted, for any other call or an unknown selector.
bool TryLowerSymbolQuery(Lowerer& l, int32_t call, MirValue& out);

}  // namespace vexa
