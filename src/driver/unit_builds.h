// The unit builds that run the compiler itself: missed units built by
// child compilers, and the link record that lets an unchanged program skip
// its link. The unit cache they stand on is src/toolchain/unit_cache.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/toolchain/unit_cache.h"

namespace vexa {

// Builds the units that miss the cache in parallel child compilers (at most
// JobCount at a time, oldest waited for first; their output discarded, so
// the parent reports every diagnostic). `units` are file ids in unit order;
// `skip` marks each unit: 1 when its job crashed (the unit is left out), 2
// when a job built it. The exit code: 6 after a
// crash (VXA0167), else 0.
int32_t RunUnitJobs(CompilerContext& c, const UnitPlan& plan, const std::vector<int32_t>& units,
                    std::vector<uint8_t>& skip);

// The link record of the run's output, "" when the run keeps none.
std::string LinkRecordText(CompilerContext& c, const UnitPlan& plan, const TextList& arguments,
                           const TextList& linkInputs);
// Where the record of an output is stored: <root>/links/<hash>.link.
std::string LinkRecordPath(CompilerContext& c, const std::string& output);
bool LinkIsUpToDate(CompilerContext& c, const std::string& record);
void StoreLinkRecord(CompilerContext& c, const std::string& record, bool linkSucceeded);

}  // namespace vexa
