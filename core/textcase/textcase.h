// Unicode case mapping of UTF-16 texts (full mappings, locale-independent).
#pragma once

#include <string>
#include <string_view>

namespace vx {

// Full lower-casing ("İ" becomes "i̇", "K" (Kelvin) becomes "k").
std::u16string LowerText(std::u16string_view text);
// Full upper-casing ("ß" becomes "SS").
std::u16string UpperText(std::u16string_view text);
// Lower-casing of A to Z only.
std::u16string LowerAscii(std::u16string_view text);
std::string LowerAscii(std::string_view text);
// Spaces (only U+0020) removed at both ends.
std::u16string TrimSpaces(std::u16string_view text);
// Blanks and tabs removed at both ends.
std::u16string TrimBlanks(std::u16string_view text);

}  // namespace vx
