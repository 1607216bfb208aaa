// UTF-8 / UTF-16 conversion at the boundary between the IDE and the compiler.
// The IDE and the toolkit hold text as std::u16string; files and the compiler
// use UTF-8 bytes. Invalid input becomes U+FFFD, never an exception.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vx {

// UTF-16 from UTF-8 bytes; each invalid or truncated sequence gives one U+FFFD.
std::u16string Utf16FromUtf8(std::string_view utf8);
// UTF-8 from UTF-16; an unpaired surrogate gives U+FFFD, except that one
// of U+DC80 to U+DCFF gives back the byte PathFromNative stood it for.
std::string Utf8FromUtf16(std::u16string_view utf16);
// UTF-16 of a file name or path as the system gave it. A name on Linux is
// bytes that need not be UTF-8 (a Latin-1 name from an old archive): each
// byte outside well-formed UTF-8 becomes U+DC80 + (byte - 0x80), a unit no
// text holds, so that Utf8FromUtf16 gives the same bytes back and the file
// is opened and saved under its own name.
std::u16string PathFromNative(std::string_view bytes);
// True when the bytes are well-formed UTF-8 (no overlongs, no surrogates, <= U+10FFFF).
bool IsValidUtf8(std::string_view bytes);
// The character a Windows-1252 byte stands for.
char16_t Windows1252Char(unsigned char byte);
// Decodes one code point at `pos`; sets `len` to the bytes used (1 for an invalid byte)
// and returns 0xFFFD for an invalid sequence.
char32_t DecodeUtf8At(std::string_view bytes, size_t pos, size_t* len);
// Appends the UTF-8 form of a code point (U+FFFD for values outside Unicode).
void AppendUtf8(std::string& out, char32_t cp);
// Appends the UTF-16 form of a code point (U+FFFD for surrogates or values outside Unicode).
void AppendUtf16(std::u16string& out, char32_t cp);

// Shorthand for literals and narrow texts at the boundaries.
inline std::u16string U16(std::string_view utf8) { return Utf16FromUtf8(utf8); }
inline std::string U8(std::u16string_view utf16) { return Utf8FromUtf16(utf16); }

// FNV-1a hashes, used for session file names and the compiler's tables.
uint32_t Fnv1a32(std::string_view bytes);
// `from` is the hash of the bytes before these, for a text read in pieces.
inline constexpr uint64_t kFnv1a64Start = 14695981039346656037ull;
uint64_t Fnv1a64(std::string_view bytes, uint64_t from = kFnv1a64Start);

}  // namespace vx
