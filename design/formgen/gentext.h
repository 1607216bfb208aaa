// Small text helpers that the fragment generators share.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/textcase/textcase.h"

namespace vx {

// Appends the text and one line feed: one line of generated code.
void Line(std::u16string& out, std::u16string_view text);

// A number in decimal, with a minus sign when negative.
std::u16string Num(int64_t value);
std::u16string AsciiUpper(std::u16string_view text);
// The text, spaces at both ends ignored, ends with ")": a call.
bool EndsWithCall(std::u16string_view text);
// The part after the last "/", the whole text without one.
std::u16string_view LastPathPart(std::u16string_view text);
// The text equals one of the words.
bool IsOneOf(std::u16string_view text, std::initializer_list<std::u16string_view> words);
bool Contains(std::u16string_view text, std::u16string_view part);

// A file built into a program is named in a generated #embed line, whose
// quoted name takes no escapes: a double quote or a control character in
// the file's name can't be written there.
bool IsEmbedUnsafe(char16_t c);
bool CanBeEmbedded(std::u16string_view file);

}  // namespace vx
