// Colour values of form and theme files: the hexadecimal colours
// "#RRGGBB" and "#RRGGBBAA", role references "@Role" and dark/light pairs
// (two hexadecimal colours joined by "|", the dark one first), with their
// canonical spelling and the message for a refused one. An ARGB value holds
// the alpha in bits 24 to 31, then red, green and blue.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vx {

// Every character is a hexadecimal digit of either case; true for "".
bool IsHexDigits(std::u16string_view text);
// "#" and 6 digits (alpha FF) or 8 (RRGGBBAA); false and `argb` unset otherwise.
bool ParseHexColor(std::u16string_view text, uint32_t* argb);
// "#RRGGBB" in upper case, then the alpha digits only when the alpha is below FF.
std::u16string FormatHexColor(uint32_t argb);
// The canonical form of a colour text, or "" when it is not acceptable here.
// A role is never accepted inside a pair.
std::u16string NormalizeColorText(std::u16string_view text, bool allowRoles, bool allowPairs);
// The message for a text that NormalizeColorText refused.
std::u16string BadColorMessage(std::u16string_view text);

}  // namespace vx
