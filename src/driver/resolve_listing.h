// The --resolve listing of the compiler command.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vexa {

struct CompilerContext;
struct TokenPayload;
struct TokenList;

// Runs the listing over the loaded files, appends its text to `out` and
// returns the exit code, or -1 when --resolve is not asked for.
int32_t RunResolveListing(CompilerContext& c, std::string& out);

}  // namespace vexa
