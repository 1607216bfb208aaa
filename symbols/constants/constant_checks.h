// The checks of CONST and #assert, cycles among a module's constants, and
// the inputs constant evaluation reads off the checker.
#pragma once

#include <cstdint>

#include "symbols/checker/checker.h"

namespace vexa {

struct ConstEvalInput;

// ---- Constant initialisers (check_constants.cpp) ----
ConstEvalInput ConstInputs(Checker& k);
void CheckConstantInitializer(Checker& k, int32_t constNode);
// Items of a DATA statement that are not constants.
void CheckDataItems(Checker& k, int32_t intrinsicNode);

// Cycles among a module file's constants, cut where they close (check_const_cycles.cpp).
void CheckConstCycles(Checker& k);

void CheckTypeAssert(Checker& k, int32_t node);  // check_assert.cpp

}  // namespace vexa
