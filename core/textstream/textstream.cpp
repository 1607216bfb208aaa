/*
 * Turns raw bytes into UTF-16 text, and text back into Windows-1252 bytes. ReadText loads a file
 * and hands its bytes to TextFromBytes, which picks an encoding from the byte-order mark or,
 * without one, from whether the bytes are valid UTF-8. DecodeWith then converts them and strips
 * the mark itself, so detection leaves it in place.
 */
#include "core/textstream/textstream.h"

#include "base/text.h"

namespace vx {

namespace {

bool StartsWith(std::string_view b, std::string_view p) { return b.substr(0, p.size()) == p; }

std::u16string DecodeUtf16(std::string_view b, bool bigEndian) {
  std::u16string out;
  out.reserve(b.size() / 2);
  for (size_t i = 0; i + 1 < b.size(); i += 2) {
    const auto lo = static_cast<unsigned char>(b[i + (bigEndian ? 1 : 0)]);
    const auto hi = static_cast<unsigned char>(b[i + (bigEndian ? 0 : 1)]);
    // Surrogate halves pass through unchecked: little-endian bytes 3D D8 give the unit 0xD83D.
    out += static_cast<char16_t>(lo | hi << 8);
  }
  return out;
}

}  // namespace

std::string EncodeWindows1252(std::u16string_view text, bool* lossy) {
  std::string out;
  out.reserve(text.size());
  bool lost = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    // These code points equal their Windows-1252 byte. The bytes 0x80 to 0x9F need the search
    // below, where U+20AC yields 0x80.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      out += static_cast<char>(c);
      continue;
    }
    int found = -1;
    for (int j = 0x80; j < 0xA0; ++j)
      if (Windows1252Char(static_cast<unsigned char>(j)) == c) found = j;
    if (found >= 0) {
      out += static_cast<char>(found);
      continue;
    }
    // A surrogate pair is one character and so one replacement.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) ++i;
    out += '?';
    lost = true;
  }
  if (lossy) *lossy = lost;
  return out;
}

std::u16string DecodeWith(std::string_view bytes, StreamEncoding encoding) {
  switch (encoding) {
    case StreamEncoding::Utf8:
      if (StartsWith(bytes, "\xEF\xBB\xBF")) bytes.remove_prefix(3);
      return Utf16FromUtf8(bytes);
    case StreamEncoding::Utf16LE:
      if (StartsWith(bytes, "\xFF\xFE")) bytes.remove_prefix(2);
      return DecodeUtf16(bytes, false);
    case StreamEncoding::Utf16BE:
      if (StartsWith(bytes, "\xFE\xFF")) bytes.remove_prefix(2);
      return DecodeUtf16(bytes, true);
    case StreamEncoding::Windows1252: {
      std::u16string out;
      out.reserve(bytes.size());
      for (char c : bytes) out += Windows1252Char(static_cast<unsigned char>(c));
      return out;
    }
  }
  return {};
}

Result<DecodedText> TextFromBytes(std::string_view bytes) {
  DecodedText out;
  if (StartsWith(bytes, "\xEF\xBB\xBF")) {
    out.encoding = StreamEncoding::Utf8;
  } else if (StartsWith(bytes, std::string_view("\xFF\xFE\0\0", 4)) ||
             StartsWith(bytes, std::string_view("\0\0\xFE\xFF", 4))) {
    // Tested before the UTF-16 marks, because FF FE 00 00 also starts with FF FE and would pass
    // for UTF-16LE. The explicit length 4 keeps the zero bytes, at which a plain literal would
    // end.
    return Failed{std::u16string(u"encoding not supported")};
  } else if (StartsWith(bytes, "\xFF\xFE")) {
    out.encoding = StreamEncoding::Utf16LE;
  } else if (StartsWith(bytes, "\xFE\xFF")) {
    out.encoding = StreamEncoding::Utf16BE;
  } else if (IsValidUtf8(bytes)) {
    out.encoding = StreamEncoding::Utf8;
  } else {
    // Every byte maps to one character here, so this last choice takes any input.
    out.encoding = StreamEncoding::Windows1252;
  }
  out.text = DecodeWith(bytes, out.encoding);
  return out;
}

Result<DecodedText> ReadText(const std::string& path, FsError* error) {
  auto bytes = ReadFileBytes(path, error);
  if (!bytes) return Failed{U16(bytes.Failure())};
  auto text = TextFromBytes(bytes.Value());
  if (!text) {
    // Only a UTF-32 mark leads here; the caller gets this failure with the path instead of the
    // message from TextFromBytes.
    FsError e{FsErrorKind::InvalidData, "ReadText", path};
    if (error) *error = e;
    return Failed{U16(FsFailureText(e))};
  }
  return std::move(text).Value();
}

}  // namespace vx
