// Small text routines the compiler stands on: source encodings and their
// decoding to UTF-8, strict UTF-8 validation, display widths for columns,
// ASCII case mapping, the resolution of backslash escapes, FNV-1a digests
// in hexadecimal and JSON string literals. All of them are pure functions
// of their arguments.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vexa {

// How a source file's bytes were encoded when it was loaded.
enum SourceEncoding : int64_t {
  kEncUtf8 = 0,     // no mark, valid UTF-8 (also the empty file)
  kEncUtf8Bom = 1,  // EF BB BF
  kEncUtf16Le = 2,  // FF FE
  kEncUtf16Be = 3,  // FE FF
  kEncUtf32Le = 4,  // FF FE 00 00
  kEncUtf32Be = 5,  // 00 00 FE FF
  kEncBytes = 6,    // no mark and not valid UTF-8: the bytes are kept verbatim
};

SourceEncoding DetectEncoding(const uint8_t* bytes, int64_t length);
// "utf-8", "utf-8 (bom)", "utf-16le", "utf-16be", "utf-32le", "utf-32be", else "bytes".
std::string EncodingName(int64_t encoding);
// Offset of the lead byte of the first invalid sequence, or -1 when all is valid.
int32_t ValidateUtf8(const uint8_t* bytes, int64_t length);
// Replaces `out` by the UTF-8 form of the bytes read in `encoding`.
void DecodeToUtf8(std::string_view bytes, std::string& out, int64_t encoding);
// Appends UTF-16 units from byte 2 on (after the mark); unpaired surrogates are kept alone.
void DecodeUtf16(std::string_view bytes, std::string& out, bool bigEndian);
// Appends the UTF-8 form; surrogates and values above U+10FFFF become U+FFFD.
void AppendCodePoint(std::string& out, uint32_t cp);
// Decodes one character at the 0-based `pos` and advances it; 0 at the end.
uint32_t DecodeUtf8At(const uint8_t* bytes, int64_t length, int64_t& pos);
inline uint32_t DecodeUtf8At(std::string_view s, int64_t& pos) {
  return DecodeUtf8At(reinterpret_cast<const uint8_t*>(s.data()), static_cast<int64_t>(s.size()), pos);
}
// 0, 1 or 2 terminal columns.
int CharDisplayWidth(uint32_t cp);
// 1-based display column of `offset` in the line that begins at `lineStart`.
int32_t DisplayColumn(std::string_view text, int64_t lineStart, int64_t offset, int tabWidth);
// A scan of a line for display columns: the byte reached and the columns
// counted from the line's start up to it.
struct DisplayScan {
  int64_t at = 0;
  int64_t columns = 0;
};
// Moves the scan over one character, not past `end`.
void StepDisplayScan(std::string_view text, int64_t end, DisplayScan& scan, int tabWidth);
// DisplayColumn of `offset`, carrying on from a place a scan of the line
// reached on its way to `offset` or beyond.
int32_t DisplayColumnFrom(std::string_view text, DisplayScan scan, int64_t offset, int tabWidth);

void AsciiLowerBytes(const char* src, int64_t length, char* dst);
// Whether `text` lowered in ASCII is `lowerWord` (given in lower case),
// without building the lowered copy.
inline bool AsciiLowerEquals(std::string_view text, std::string_view lowerWord) {
  if (text.size() != lowerWord.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lowerWord[i]) return false;
  }
  return true;
}
std::string AsciiLower(std::string_view s);
std::string AsciiUpper(std::string_view s);
// Compiler texts are UTF-8 already on this host; kept for callers that hold UTF-16 paths.
std::string WideToUtf8(std::u16string_view s);

// Resolves the escapes of an escaped literal; "" with the flag set when a \u or \U appears.
std::string UnescapeString(std::string_view text, bool& hasUnicodeEscape);
// Value of the escape at the 1-based `pos` (on the backslash), or -1; moves `pos` past it.
int32_t ParseEscape(std::string_view text, int64_t& pos);
// Up to `maxDigits` digits of `radix` from the 1-based `pos`; capped at 255.
int32_t ParseEscapeDigits(std::string_view text, int64_t& pos, int radix, int maxDigits);

// FNV-1a 64-bit of the bytes as 16 lower-case hexadecimal digits.
std::string Fnv1aHex(std::string_view text);
std::string Fnv1aHexBytes(const void* data, size_t length);
// The bytes' count, a TAB and their Fnv1aHex: what a cache entry records of
// a text it was made from, or of a file it holds, to know it again.
std::string ContentStamp(std::string_view bytes);
// The text as a JSON string literal. Bytes that are not valid UTF-8 become
// U+FFFD escapes, so the result is always valid JSON.
std::string JsonString(std::string_view text);

// Writes the text to standard output and flushes it; false when it did not
// all get there (a full disk behind a redirection, a closed pipe). Each
// failure is counted, so that a run whose progress lines (-v, build events)
// were lost can say so at its end.
bool WriteToStdout(std::string_view text);
// How many writes to standard output have failed in this process.
uint64_t StdoutWriteFailures();

}  // namespace vexa
