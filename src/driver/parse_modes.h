// The parser's listing modes of the compiler command: --parse-only,
// --dump-ast, --parse-expr (with --stats and --time-passes) and --dump-rtl.
#pragma once

#include <cstdint>
#include <string>

namespace vexa {

struct CompilerContext;

// Runs the listing the options ask for over the loaded files, appends its
// text to `out` and returns the exit code, or -1 when no such mode is asked.
int32_t RunParseListing(CompilerContext& c, std::string& out);

}  // namespace vexa
