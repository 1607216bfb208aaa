// --cimport-probe: what clang sees in one header, printed as plain text,
// for finding out why an import does not come out as expected.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vexa {

// 0 parsed without errors; 1 clang reported an error or made no unit;
// 3 libclang would not load.
int32_t CImportProbe(const std::string& clangPath, const std::string& header, const std::string& triple,
                     const std::vector<std::string>& includeDirs);

}  // namespace vexa
