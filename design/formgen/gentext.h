// Small text helpers that the fragment generators share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vx {

// A number in decimal, with a minus sign when negative.
std::u16string Num(int64_t value);
std::u16string AsciiLower(std::u16string_view text);
std::u16string AsciiUpper(std::u16string_view text);
// Spaces (only the space character) removed at both ends.
std::u16string_view TrimSpaces(std::u16string_view text);
// The text, spaces at both ends ignored, ends with ")": a call.
bool EndsWithCall(std::u16string_view text);
// The part after the last "/", the whole text without one.
std::u16string_view LastPathPart(std::u16string_view text);
bool Contains(std::u16string_view text, std::u16string_view part);

}  // namespace vx
