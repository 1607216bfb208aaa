// The per-unit pipeline of a build and the unit loop around it: each unit
// goes through the front end, checking, lowering, the ABI pass and
// verification to LLVM IR, which becomes its object; then the run links.
#pragma once

#include <cstdint>
#include <string>

#include "src/run/options.h"

namespace vexa {

struct CompilerContext;

// The object path of one unit of a multi-unit -c build.
std::string UnitObjectPath(CompilerContext& c, int32_t unit, int32_t unitIndex, int32_t unitCount);

// Runs the pipeline over one unit (the file id `unit`, the `unitIndex`-th
// unit of `unitCount`). True when the run must restart with `restartWords`
// (a #cmdline); failures are diagnostics and `exitCode`.
bool CompileUnit(CompilerContext& c, int32_t unit, int32_t unitIndex, int32_t unitCount, int32_t restartApplied,
                 bool objectWanted, TextList& objectList, TextList& tempList, int32_t& exitCode,
                 TextList& restartWords);

// Whether the run asks for the compile path (objects, IR, assembly or the
// MIR listing) rather than a front-end listing.
bool WantsCompilePath(const CompilerOptions& o);
// The unit loop and the link of a run whose inputs are loaded: its exit code.
int32_t BuildProgram(CompilerContext& c, int32_t restartDepth);

}  // namespace vexa
