// --emit-doc: the API documentation of one module folder.
#pragma once

#include <cstdint>
#include <string>

namespace vexa {

struct CompilerContext;

// Builds the module of `moduleDir` as --emit-vxi does, then writes
// <chain>.md and <chain>.html into `outDir` and <chain>.json and <chain>.idx
// into its ".parts" folder. 0 when all four were written, 5 after VXA1208,
// the build's exit code when the module could not be built.
int32_t GenerateApiDocs(CompilerContext& c, const std::string& moduleDir, const std::string& outDir);

}  // namespace vexa
