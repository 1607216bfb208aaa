// The texts of --version and --help.
#pragma once

#include <string>
#include <string_view>

namespace vexa {

inline constexpr int kVersionMajor = 0, kVersionMinor = 2, kVersionPatch = 0;

// Three lines: version, default target, the clang builds use.
std::string VersionText(std::string_view clangPath);
// The usage text, narrowed to the categories whose heading contains `category`.
std::string PrintUsage(std::string_view category);

}  // namespace vexa
