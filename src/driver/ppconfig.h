// The driver's side of a preprocessing run: the configuration every run of a
// compile context starts from.
#pragma once

#include <cstdint>

#include "src/pp/preprocessor.h"

namespace vexa {

struct CompilerContext;

// Whether the unit rooted at `file` (the run's `unitIndex`-th unit, from 1)
// holds the program's main procedure.
bool UnitHoldsMain(const CompilerContext& c, int32_t file, int32_t unitIndex);
// The configuration of a run over the unit rooted at `file`, the run's
// `unitIndex`-th unit. `notFirstFile`, the header-scan settings and
// `moduleFiles` are left clear for the caller.
PpConfig PpConfigFor(CompilerContext& c, int32_t file, int32_t unitIndex);
// Preprocesses the unit rooted at `file` (the run's `unitIndex`-th unit) to
// the end into a freshly initialised `result`, which the caller frees.
void PpDrainUnit(CompilerContext& c, int32_t file, int32_t unitIndex, PpOutput& result);

}  // namespace vexa
