// Byte encodings of text: detection and lenient decoding of data files, and
// the Windows-1252 code page used as the ANSI encoding. In Windows-1252 the
// five bytes without a character (81, 8D, 8F, 90, 9D) stand for the C1
// controls of the same number, so every byte sequence round-trips.
#pragma once

#include <string>
#include <string_view>

#include "base/result.h"
#include "platform/fs.h"

namespace vx {

// How the bytes of a stream are decoded; a document's encoding code is
// another thing (TextEncoding, documents/).
enum class StreamEncoding { Utf8, Utf16LE, Utf16BE, Windows1252 };

// Text with the encoding it was found in.
struct DecodedText {
  std::u16string text;
  StreamEncoding encoding = StreamEncoding::Utf8;
};

// Detects the encoding (byte-order marks; strict UTF-8; else Windows-1252)
// and decodes leniently; UTF-32 byte-order marks fail with "encoding not supported".
Result<DecodedText> TextFromBytes(std::string_view bytes);
// Reads a file and TextFromBytes; an undecodable file fails with the kind
// "invalid data" and the operation "ReadText".
Result<DecodedText> ReadText(const std::string& path, FsError* error = nullptr);

// Lenient decoding with a known encoding: its byte-order mark is skipped,
// invalid UTF-8 becomes U+FFFD, an odd trailing UTF-16 byte is dropped.
std::u16string DecodeWith(std::string_view bytes, StreamEncoding encoding);
// Windows-1252 bytes for a text; characters it lacks become "?" and set `lossy`.
std::string EncodeWindows1252(std::u16string_view text, bool* lossy);

}  // namespace vx
