// Lexical path operations on native UTF-8 paths ("/" separated). They touch
// no disk. Paths compare case-sensitively here.
#pragma once

#include <string>
#include <string_view>

#include "base/result.h"

namespace vx {

inline constexpr char kPathSeparator = '/';

// Repeated separators collapsed, "." and ".." resolved ("/.." stays "/"; a
// relative path keeps its leading ".."), no trailing separator but the root.
std::string NormalisePath(std::string_view path);
// Two paths name the same file: equal after NormalisePath.
bool SamePath(std::string_view a, std::string_view b);
bool IsAbsolutePath(std::string_view path);
// `b` appended to `a` with one separator; an absolute `b` or an empty `a` gives `b`.
std::string JoinPath(std::string_view a, std::string_view b);
// The part before the last separator ("" when there is none, "/" for a root file).
std::string ParentDir(std::string_view path);
// The part after the last separator, trailing separators ignored.
std::string LastName(std::string_view path);
// `path` relative to `base`, both made normal; none when one is absolute and
// the other not. Gives "." for equal paths.
Optional<std::string> RelativePath(std::string_view base, std::string_view path);
// Backslashes turned into "/", the native separator, then repeated separators collapsed.
std::string NativeSeparators(std::string_view path);

}  // namespace vx
