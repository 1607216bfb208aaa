/*
 * Detects how source bytes are encoded, turns them into UTF-8 and works on the resulting text:
 * display columns, ASCII case, backslash escapes, digests and JSON literals. DetectEncoding yields
 * the code that DecodeToUtf8 acts on, and UTF-16 and UTF-32 input both end in AppendCodePoint.
 * DisplayColumn falls back to a scan that steps through the line with DecodeUtf8At. The escape
 * parsers share a 1-based position that moves past what they read. The one piece of shared state
 * is the atomic count of failed writes.
 */
#include "src/base/text.h"

#include <atomic>
#include <cstdio>
#include <cstring>

#include "base/text.h"

namespace vexa {

std::string EncodingName(int64_t encoding) {
  switch (encoding) {
    case kEncUtf8: return "utf-8";
    case kEncUtf8Bom: return "utf-8 (bom)";
    case kEncUtf16Le: return "utf-16le";
    case kEncUtf16Be: return "utf-16be";
    case kEncUtf32Le: return "utf-32le";
    case kEncUtf32Be: return "utf-32be";
    default: return "bytes";
  }
}

static SourceEncoding ByValidity(const uint8_t* b, int64_t n) {
  return ValidateUtf8(b, n) < 0 ? kEncUtf8 : kEncBytes;
}

SourceEncoding DetectEncoding(const uint8_t* b, int64_t n) {
  // The length is settled first so that no mark test reads past the end. Empty input counts as
  // valid UTF-8.
  if (n <= 1) return ByValidity(b, n);
  if (n == 2) {
    if (b[0] == 0xFF && b[1] == 0xFE) return kEncUtf16Le;
    if (b[0] == 0xFE && b[1] == 0xFF) return kEncUtf16Be;
    return ByValidity(b, n);
  }
  if (b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) return kEncUtf8Bom;
  if (n == 3) {
    if (b[0] == 0xFF && b[1] == 0xFE) return kEncUtf16Le;
    if (b[0] == 0xFE && b[1] == 0xFF) return kEncUtf16Be;
    return ByValidity(b, n);
  }
  if (b[0] == 0x00) {
    if (b[1] == 0x00 && b[2] == 0xFE && b[3] == 0xFF) return kEncUtf32Be;
  } else if (b[0] == 0xFF) {
    // FF FE also opens the UTF-32 little-endian mark, so the four-byte test has to come first; the
    // other way round such a file would be taken for UTF-16.
    if (b[1] == 0xFE && b[2] == 0x00 && b[3] == 0x00) return kEncUtf32Le;
    if (b[1] == 0xFE) return kEncUtf16Le;
  } else if (b[0] == 0xFE) {
    if (b[1] == 0xFF) return kEncUtf16Be;
  }
  return ByValidity(b, n);
}

int32_t ValidateUtf8(const uint8_t* b, int64_t n) {
  int64_t i = 0;
  while (i < n) {
    // ASCII runs are the common case; skip them a word at a time.
    while (i + 8 <= n) {
      uint64_t w;
      // memcpy reads the word without needing alignment. The mask tests the top bit of all eight
      // bytes at once, so byte order does not matter.
      std::memcpy(&w, b + i, 8);
      if (w & 0x8080808080808080ull) break;
      i += 8;
    }
    if (i >= n) break;
    uint8_t c = b[i];
    if (c < 0x80) { ++i; continue; }
    int extra;
    uint32_t v;
    if (c >= 0xC0 && c <= 0xDF) { extra = 1; v = c & 0x1F; }
    else if (c >= 0xE0 && c <= 0xEF) { extra = 2; v = c & 0x0F; }
    else if (c >= 0xF0 && c <= 0xF7) { extra = 3; v = c & 0x07; }
    else return static_cast<int32_t>(i);
    if (i + extra >= n) return static_cast<int32_t>(i);  // cut off by the end
    for (int k = 1; k <= extra; ++k) {
      uint8_t cc = b[i + k];
      if (cc < 0x80 || cc > 0xBF) return static_cast<int32_t>(i);
      v = (v << 6) | (cc & 0x3F);
    }
    // The smallest value that needs this many continuation bytes. It rejects overlong forms: C0 80
    // decodes to 0, below the 0x80 a two-byte sequence must reach.
    static const uint32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    if (v < kMin[extra] || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return static_cast<int32_t>(i);
    i += extra + 1;
  }
  return -1;
}

void AppendCodePoint(std::string& out, uint32_t cp) {
  if (cp >= 0x110000 || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

void DecodeUtf16(std::string_view bytes, std::string& out, bool bigEndian) {
  const auto* b = reinterpret_cast<const uint8_t*>(bytes.data());
  size_t n = bytes.size();
  auto unit = [&](size_t at) -> uint32_t {
    return bigEndian ? (uint32_t(b[at]) << 8) | b[at + 1] : (uint32_t(b[at + 1]) << 8) | b[at];
  };
  // Skips two bytes without looking at them. A single odd byte at the end is dropped by the loop
  // condition.
  size_t i = 2;
  while (i + 1 < n) {
    uint32_t u = unit(i);
    i += 2;
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n) {
      uint32_t lo = unit(i);
      if (lo >= 0xDC00 && lo <= 0xDFFF) {
        i += 2;
        // Each half carries 10 bits: D83D DE00 gives 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600.
        AppendCodePoint(out, 0x10000 + (u - 0xD800) * 0x400 + (lo - 0xDC00));
        continue;
      }
    }
    // An unpaired surrogate arrives here too, and AppendCodePoint writes it as U+FFFD. The unit
    // after it was just peeked at, so the next round reads it again.
    AppendCodePoint(out, u);
  }
}

void DecodeToUtf8(std::string_view bytes, std::string& out, int64_t encoding) {
  // `bytes` must not view `out`, which is emptied before the input is read.
  out.clear();
  const auto* b = reinterpret_cast<const uint8_t*>(bytes.data());
  size_t n = bytes.size();
  switch (encoding) {
    case kEncUtf8Bom:
      if (n >= 3) out.assign(bytes.substr(3));
      return;
    case kEncUtf16Le:
    case kEncUtf16Be:
      out.reserve(n);
      DecodeUtf16(bytes, out, encoding == kEncUtf16Be);
      return;
    case kEncUtf32Le:
    case kEncUtf32Be: {
      if (n < 4) return;
      bool be = encoding == kEncUtf32Be;
      auto unit = [&](size_t at) -> uint32_t {
        return be ? (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | b[at + 3]
                  : (uint32_t(b[at + 3]) << 24) | (uint32_t(b[at + 2]) << 16) | (uint32_t(b[at + 1]) << 8) | b[at];
      };
      uint32_t first = unit(0);
      // A leading mark is dropped, but a different first unit is kept as text. One to three bytes
      // left over at the end are ignored.
      if (first != 0xFEFF) AppendCodePoint(out, first);
      for (size_t i = 4; i + 4 <= n; i += 4) AppendCodePoint(out, unit(i));
      return;
    }
    default:
      out.assign(bytes);
      return;
  }
}

uint32_t DecodeUtf8At(const uint8_t* b, int64_t n, int64_t& pos) {
  // A NUL byte also returns 0 but moves `pos`, so a caller can tell it from the end by whether
  // `pos` changed.
  if (pos >= n || pos < 0) return 0;
  uint8_t c = b[pos];
  if (c < 0x80) { ++pos; return c; }
  int extra;
  uint32_t v;
  if (c >= 0xC0 && c <= 0xDF) { extra = 1; v = c & 0x1F; }
  else if (c >= 0xE0 && c <= 0xEF) { extra = 2; v = c & 0x0F; }
  else if (c >= 0xF0 && c <= 0xF7) { extra = 3; v = c & 0x07; }
  else { ++pos; return 0xFFFD; }
  // A sequence that is cut off or broken gives U+FFFD for its lead byte alone, and decoding
  // resumes at the very next byte.
  if (pos + extra >= n) { ++pos; return 0xFFFD; }
  for (int k = 1; k <= extra; ++k) {
    uint8_t cc = b[pos + k];
    if (cc < 0x80 || cc > 0xBF) { ++pos; return 0xFFFD; }
    v = (v << 6) | (cc & 0x3F);
  }
  pos += extra + 1;
  // The sequence had its full length here, so `pos` is already past all of it, unlike the one-byte
  // step after a broken one.
  if (v >= 0x110000 || (v >= 0xD800 && v <= 0xDFFF)) return 0xFFFD;
  return v;
}

int CharDisplayWidth(uint32_t cp) {
  if (cp == 0 || (cp >= 0x300 && cp <= 0x36F) || (cp >= 0x200B && cp <= 0x200F)) return 0;
  if ((cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) || (cp >= 0xAC00 && cp <= 0xD7A3) ||
      (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE6F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
      (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x1F300 && cp <= 0x1F64F) || (cp >= 0x1F900 && cp <= 0x1F9FF) ||
      (cp >= 0x20000 && cp <= 0x3FFFD))
    return 2;
  return 1;
}

int32_t DisplayColumn(std::string_view text, int64_t lineStart, int64_t offset, int tabWidth) {
  if (offset <= lineStart) return 1;
  const auto* b = reinterpret_cast<const uint8_t*>(text.data());
  int64_t end = offset < static_cast<int64_t>(text.size()) ? offset : static_cast<int64_t>(text.size());
  if (lineStart < 0) lineStart = 0;
  bool plain = true;
  for (int64_t i = lineStart; i < end; ++i) {
    uint8_t c = b[i];
    if (c >= 0x80 || c == '\t' || c == 0) { plain = false; break; }
  }
  // ASCII without tabs or NULs takes one column per byte, so a subtraction is enough: lineStart 10
  // and offset 14 give column 5. An offset past the text goes to the scan, which stops at the end
  // of the text.
  if (plain && end == offset) return static_cast<int32_t>(offset - lineStart + 1);
  return DisplayColumnFrom(text, DisplayScan{lineStart, 0}, offset, tabWidth);
}

// Reads the byte at scan.at without a bounds test, so the caller must keep it below the size of
// the text, as the loop in DisplayColumnFrom does.
void StepDisplayScan(std::string_view text, int64_t end, DisplayScan& scan, int tabWidth) {
  if (tabWidth <= 0) tabWidth = 8;
  const auto* b = reinterpret_cast<const uint8_t*>(text.data());
  const int64_t i = scan.at;
  const uint8_t c = b[i];
  if (c == '\t') {
    // Moves to the next tab stop: with a width of 8, 3 columns become 8 and 8 become 16.
    scan.columns = (scan.columns / tabWidth + 1) * tabWidth;
    ++scan.at;
  } else if (c == 0) {
    ++scan.at;
  } else if (c < 0x80) {
    ++scan.columns;
    ++scan.at;
  } else {
    // Only a sequence that ends before `end` counts as its character.
    int64_t p = i;
    uint32_t cp = DecodeUtf8At(b, end, p);
    // A real U+FFFD in the text takes three bytes, so one that moved `p` by a single byte marks a
    // broken sequence.
    if (cp == 0xFFFD && p == i + 1) {
      scan.columns += 1;
      scan.at += 1;
    } else {
      scan.columns += CharDisplayWidth(cp);
      scan.at = p;
    }
  }
}

int32_t DisplayColumnFrom(std::string_view text, DisplayScan scan, int64_t offset, int tabWidth) {
  const int64_t end = offset < static_cast<int64_t>(text.size()) ? offset : static_cast<int64_t>(text.size());
  if (scan.at < 0) scan = DisplayScan{};
  while (scan.at < end) StepDisplayScan(text, end, scan, tabWidth);
  return static_cast<int32_t>(scan.columns + 1);
}

// `src` and `dst` may be the same buffer, as in AsciiLower, because each byte is read before it is
// written. Bytes outside A to Z pass through, so UTF-8 sequences stay intact.
void AsciiLowerBytes(const char* src, int64_t length, char* dst) {
  for (int64_t i = 0; i < length; ++i) {
    char c = src[i];
    dst[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
  }
}

std::string AsciiLower(std::string_view s) {
  std::string r(s);
  AsciiLowerBytes(r.data(), static_cast<int64_t>(r.size()), r.data());
  return r;
}

std::string AsciiUpper(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return r;
}

std::string WideToUtf8(std::u16string_view s) { return vx::Utf8FromUtf16(s); }

static int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Returns 0 without moving when the first character is no digit of the radix. Digits up to
// `maxDigits` are consumed even after the value has passed 255: 999 goes 9, 99, 256 and returns
// 255.
int32_t ParseEscapeDigits(std::string_view text, int64_t& pos, int radix, int maxDigits) {
  int64_t value = 0;
  int digits = 0;
  while (pos >= 1 && pos <= static_cast<int64_t>(text.size()) && digits < maxDigits) {
    int d = DigitValue(text[pos - 1]);
    if (d < 0 || d >= radix) break;
    value = value * radix + d;
    if (value > 255) value = 256;  // keeps the running value small; capped below
    ++pos;
    ++digits;
  }
  return static_cast<int32_t>(value > 255 ? 255 : value);
}

int32_t ParseEscape(std::string_view text, int64_t& pos) {
  const int64_t n = static_cast<int64_t>(text.size());
  ++pos;  // past the backslash
  if (pos > n) return 92;
  char c = text[pos - 1];
  switch (c) {
    case '"': ++pos; return 34;
    case '\'': ++pos; return 39;
    case '\\': ++pos; return 92;
    case 'a': ++pos; return 7;
    case 'b': ++pos; return 8;
    case 'f': ++pos; return 12;
    case 'n': ++pos; return 10;
    case 'r': ++pos; return 13;
    case 't': ++pos; return 9;
    case 'v': ++pos; return 11;
    default: break;
  }
  // `pos` still rests on the first digit here. Plain digits are decimal, so 065 after the
  // backslash is 65, the letter A.
  if (c >= '0' && c <= '9') return ParseEscapeDigits(text, pos, 10, 3);
  if (c == 'x' || c == 'X') { ++pos; return ParseEscapeDigits(text, pos, 16, 2); }
  if (c == '&') {
    ++pos;
    if (pos > n) return -1;
    char k = text[pos - 1];
    if (k == 'B' || k == 'b') { ++pos; return ParseEscapeDigits(text, pos, 2, 8); }
    if (k == 'H' || k == 'h') { ++pos; return ParseEscapeDigits(text, pos, 16, 2); }
    if (k == 'O' || k == 'o') { ++pos; return ParseEscapeDigits(text, pos, 8, 3); }
    // `pos` stays on the character after the ampersand, which UnescapeString then reads next.
    return -1;
  }
  ++pos;
  // The cast keeps a byte of 0x80 or more positive; UnescapeString drops negative values.
  return static_cast<unsigned char>(c);
}

std::string UnescapeString(std::string_view text, bool& hasUnicodeEscape) {
  hasUnicodeEscape = false;
  const int64_t n = static_cast<int64_t>(text.size());
  for (int64_t p = 1; p <= n - 1; ++p) {
    if (text[p - 1] == '\\') {
      char next = text[p];
      if (next == 'u' || next == 'U') {
        hasUnicodeEscape = true;
        return "";
      }
      // Steps over the escaped character, so an escaped backslash followed by u is not taken for a
      // Unicode escape.
      ++p;
    }
  }
  std::string out;
  out.reserve(text.size());
  int64_t p = 1;
  while (p <= n) {
    if (text[p - 1] == '\\') {
      int32_t v = ParseEscape(text, p);
      if (v >= 0) out.push_back(static_cast<char>(v));
    } else {
      out.push_back(text[p - 1]);
      ++p;
    }
  }
  return out;
}

std::string Fnv1aHex(std::string_view text) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(vx::Fnv1a64(text)));
  return buf;
}

std::string ContentStamp(std::string_view bytes) { return std::to_string(bytes.size()) + "\t" + Fnv1aHex(bytes); }

std::string Fnv1aHexBytes(const void* data, size_t length) {
  return Fnv1aHex(std::string_view(static_cast<const char*>(data), length));
}

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  const unsigned char* s = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  for (size_t i = 0; i < n;) {
    unsigned char ch = s[i];
    switch (ch) {
      case '"': out += "\\\""; ++i; continue;
      case '\\': out += "\\\\"; ++i; continue;
      case '\n': out += "\\n"; ++i; continue;
      case '\r': out += "\\r"; ++i; continue;
      case '\t': out += "\\t"; ++i; continue;
      default: break;
    }
    if (ch < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", ch);
      out += buf;
      ++i;
      continue;
    }
    if (ch < 0x80) {
      out += static_cast<char>(ch);
      ++i;
      continue;
    }
    // A well-formed UTF-8 sequence (no overlongs, no surrogates) is copied;
    // any other byte becomes one replacement character.
    size_t len = ch >= 0xF0 ? 4 : ch >= 0xE0 ? 3 : ch >= 0xC2 ? 2 : 0;
    // C0, C1 and stray continuation bytes were given length 0 above, and leads over F4 would pass
    // U+10FFFF.
    bool ok = len != 0 && ch <= 0xF4 && i + len <= n;
    for (size_t k = 1; ok && k < len; ++k) ok = (s[i + k] & 0xC0) == 0x80;
    if (ok && len == 3) {
      // The second byte decides these: below A0 after E0 is overlong, and from A0 on after ED is a
      // surrogate.
      if (ch == 0xE0 && s[i + 1] < 0xA0) ok = false;
      if (ch == 0xED && s[i + 1] >= 0xA0) ok = false;
    }
    if (ok && len == 4) {
      // Below 90 after F0 is overlong; from 90 on after F4 lies above U+10FFFF.
      if (ch == 0xF0 && s[i + 1] < 0x90) ok = false;
      if (ch == 0xF4 && s[i + 1] >= 0x90) ok = false;
    }
    if (!ok) {
      out += "\\ufffd";
      // Moves one byte at a time: a cut-off E2 82 at the end yields two replacement escapes.
      ++i;
      continue;
    }
    out.append(reinterpret_cast<const char*>(s + i), len);
    i += len;
  }
  return out + "\"";
}

namespace {
// Progress lines are written from the build's worker threads too.
std::atomic<uint64_t> gStdoutFailures{0};
}  // namespace

bool WriteToStdout(std::string_view text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  // fflush stands first in the condition so that it runs even after a short write. Buffered output
  // may fail at this point, so a complete fwrite alone does not prove success.
  const bool ok = std::fflush(stdout) == 0 && written;
  if (!ok) gStdoutFailures.fetch_add(1);
  return ok;
}

uint64_t StdoutWriteFailures() { return gStdoutFailures.load(); }

}  // namespace vexa
