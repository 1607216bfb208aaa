// The MIR listing of the driver's --dump-ir and --dump-ir-pre-abi modes for
// runs that write no IR, assembly or object: each loaded file is built,
// typed, lowered, pruned and verified as a unit, and its MIR text, the
// verification line and the lowering summary with its report are listed.
// It stands in for the per-unit compile step until the build pipeline
// lowers units itself.
#pragma once

#include <cstdint>
#include <string>

namespace vexa {

struct CompilerContext;

// -1 when the options ask for no MIR listing; else the exit code.
int32_t RunLoweringListing(CompilerContext& c, std::string& out);

}  // namespace vexa
