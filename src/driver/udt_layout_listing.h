// The layout listings of the compiler command: --dump-udt, --dump-vtable and
// --dump-itable. Each loaded file is run as a unit of its own through
// declaration collection and name resolution, then through the layout passes
// up to the one listed.
#pragma once

#include <cstdint>
#include <string>

namespace vexa {

struct CompilerContext;

// Appends the listings asked for to `out` and returns the exit code; -1 when
// none of the three modes is asked for.
int32_t RunLayoutListing(CompilerContext& c, std::string& out);

}  // namespace vexa
