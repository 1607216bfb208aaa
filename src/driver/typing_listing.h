// The --check and --dump-decisions listings of the compiler command.
#pragma once

#include <cstdint>
#include <string>

namespace vexa {

struct CompilerContext;

// Runs the typing listing over the loaded files, appends its text to `out`
// and returns the exit code, or -1 when neither mode is asked for.
int32_t RunTypingListing(CompilerContext& c, std::string& out);

}  // namespace vexa
