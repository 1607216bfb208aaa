#include "base/text.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vx {

char32_t DecodeUtf8At(std::string_view s, size_t pos, size_t* len) {
  const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char c = b(pos);
  *len = 1;
  if (c < 0x80) return c;
  size_t need;
  char32_t cp, min;
  if (c >= 0xC2 && c <= 0xDF) { need = 1; cp = c & 0x1F; min = 0x80; }
  else if (c >= 0xE0 && c <= 0xEF) { need = 2; cp = c & 0x0F; min = 0x800; }
  else if (c >= 0xF0 && c <= 0xF4) { need = 3; cp = c & 0x07; min = 0x10000; }
  else return 0xFFFD;
  for (size_t i = 1; i <= need; ++i) {
    if (pos + i >= s.size() || (b(pos + i) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (b(pos + i) & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
  *len = need + 1;
  return cp;
}

namespace {

// Writes the UTF-8 bytes of a code point at `o` (room for 4), a bad one as
// U+FFFD; the number of bytes written.
size_t EncodeUtf8(char32_t cp, char* o) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    o[0] = static_cast<char>(cp);
    return 1;
  }
  if (cp < 0x800) {
    o[0] = static_cast<char>(0xC0 | (cp >> 6));
    o[1] = static_cast<char>(0x80 | (cp & 0x3F));
    return 2;
  }
  if (cp < 0x10000) {
    o[0] = static_cast<char>(0xE0 | (cp >> 12));
    o[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    o[2] = static_cast<char>(0x80 | (cp & 0x3F));
    return 3;
  }
  o[0] = static_cast<char>(0xF0 | (cp >> 18));
  o[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
  o[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  o[3] = static_cast<char>(0x80 | (cp & 0x3F));
  return 4;
}

}  // namespace

void AppendUtf8(std::string& out, char32_t cp) {
  char bytes[4];
  out.append(bytes, EncodeUtf8(cp, bytes));
}

void AppendUtf16(std::u16string& out, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x10000) {
    out += static_cast<char16_t>(cp);
  } else {
    cp -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (cp >> 10));
    out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
  }
}

namespace {

// The length of the run of ASCII at the start of [p, end), looked at a
// 64-bit word at a time: eight bytes, or four UTF-16 units.
template <typename Unit>
size_t AsciiRun(const Unit* p, const Unit* end) {
  constexpr uint64_t kNotAscii = sizeof(Unit) == 1 ? 0x8080808080808080ull : 0xFF80FF80FF80FF80ull;
  constexpr std::ptrdiff_t kPerWord = 8 / sizeof(Unit);
  const Unit* start = p;
  while (end - p >= kPerWord) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    if (word & kNotAscii) break;
    p += kPerWord;
  }
  while (p < end && *p < 0x80) ++p;
  return static_cast<size_t>(p - start);
}

}  // namespace

std::u16string Utf16FromUtf8(std::string_view s) {
  // Never more UTF-16 units than bytes: the text is written straight into a
  // buffer of that size, runs of ASCII a block at a time, and cut to length.
  std::u16string out(s.size(), u'\0');
  char16_t* o = out.data();
  const auto* bytes = reinterpret_cast<const unsigned char*>(s.data());
  const unsigned char* end = bytes + s.size();
  size_t i = 0;
  while (i < s.size()) {
    const size_t run = AsciiRun(bytes + i, end);
    for (size_t k = 0; k < run; ++k) o[k] = bytes[i + k];
    o += run;
    i += run;
    if (i >= s.size()) break;
    size_t len;
    char32_t cp = DecodeUtf8At(s, i, &len);
    i += len;
    if (cp < 0x10000) {
      *o++ = static_cast<char16_t>(cp);
    } else {
      cp -= 0x10000;
      *o++ = static_cast<char16_t>(0xD800 + (cp >> 10));
      *o++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
  }
  out.resize(static_cast<size_t>(o - out.data()));
  return out;
}

std::string Utf8FromUtf16(std::u16string_view s) {
  // Runs of ASCII, most of most texts, are found four units at a time and
  // copied a run at a time; the other letters are encoded one by one.
  std::string out;
  out.reserve(s.size());
  const char16_t* p = s.data();
  const char16_t* const end = p + s.size();
  while (p < end) {
    const size_t run = AsciiRun(p, end);
    if (run > 0) {
      const size_t at = out.size();
      out.resize(at + run);
      char* o = out.data() + at;
      for (size_t k = 0; k < run; ++k) o[k] = static_cast<char>(p[k]);
      p += run;
      if (p >= end) break;
    }
    char32_t c = *p++;
    if (c >= 0xD800 && c <= 0xDBFF && p < end && *p >= 0xDC00 && *p <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (*p++ - 0xDC00);
    } else if (c >= 0xDC80 && c <= 0xDCFF) {
      out += static_cast<char>(0x80 + (c - 0xDC80));  // a byte of a file name, as it was
      continue;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    AppendUtf8(out, c);
  }
  return out;
}

std::u16string PathFromNative(std::string_view bytes) {
  if (IsValidUtf8(bytes)) return Utf16FromUtf8(bytes);
  std::u16string out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    size_t len;
    const char32_t cp = DecodeUtf8At(bytes, i, &len);
    if (cp == 0xFFFD && len == 1) out += static_cast<char16_t>(0xDC80 + (static_cast<unsigned char>(bytes[i]) - 0x80));
    else AppendUtf16(out, cp);
    i += len;
  }
  return out;
}

namespace {
// 0x80 to 0x9F; the rest of the code page equals Latin-1.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
}  // namespace

char16_t Windows1252Char(unsigned char byte) {
  return byte >= 0x80 && byte < 0xA0 ? kWindows1252High[byte - 0x80] : static_cast<char16_t>(byte);
}

bool IsValidUtf8(std::string_view s) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(s.data());
  for (size_t i = 0; i < s.size();) {
    i += AsciiRun(bytes + i, bytes + s.size());
    if (i >= s.size()) break;
    size_t len;
    char32_t cp = DecodeUtf8At(s, i, &len);
    if (cp == 0xFFFD && len == 1) return false;
    i += len;
  }
  return true;
}

uint32_t Fnv1a32(std::string_view bytes) {
  uint32_t h = 2166136261u;
  for (unsigned char c : bytes) { h ^= c; h *= 16777619u; }
  return h;
}

uint64_t Fnv1a64(std::string_view bytes, uint64_t from) {
  uint64_t h = from;
  for (unsigned char c : bytes) { h ^= c; h *= 1099511628211ull; }
  return h;
}

}  // namespace vx
