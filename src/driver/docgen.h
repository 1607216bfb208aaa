// --emit-doc: the API documentation of one module folder.
#pragma once

#include <cstdint>
#include <string>

namespace vexa {

struct CompilerContext;

// Writes <chain>.md and <chain>.html into `outDir` and <chain>.json and
// <chain>.idx into its ".parts" folder for the module the context built
// (its interface stored). 0 when all four were written, 5 after VXA1208.
int32_t GenerateApiDocs(CompilerContext& c, const std::string& outDir);

}  // namespace vexa
