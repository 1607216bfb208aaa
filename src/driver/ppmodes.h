// The compiler's front-end listing modes: "--dump-tokens raw", "--lex-only",
// "--pp-only" and "--dump-tokens pp". The driver's unit pipeline calls
// RunFrontEndListing first; it answers -1 when no such mode is asked for.
#pragma once

#include <cstdint>
#include <string>

namespace vexa {

struct CompilerContext;
// Runs the listing mode the options ask for over the loaded files, writes
// its text to `out` and returns the exit code, or -1 when no mode applies.
int32_t RunFrontEndListing(CompilerContext& c, std::string& out);

}  // namespace vexa
