// Big-endian reads of font data that check every position: outside the
// bytes reads 0, so a damaged font gives wrong numbers but never a read
// outside its data. Also the one reader of TrueType composite-glyph records,
// which both the glyph outlines and the PDF writer's outlines walk.
#pragma once

#include <cstdint>
#include <string_view>

namespace glyphfont {

inline uint32_t U8(std::string_view b, int64_t at) {
  return at >= 0 && at < static_cast<int64_t>(b.size()) ? static_cast<uint8_t>(b[static_cast<size_t>(at)]) : 0;
}
inline uint32_t U16(std::string_view b, int64_t at) { return (U8(b, at) << 8) | U8(b, at + 1); }
inline int32_t S16(std::string_view b, int64_t at) { return static_cast<int16_t>(U16(b, at)); }
inline uint32_t U32(std::string_view b, int64_t at) { return (U16(b, at) << 16) | U16(b, at + 2); }

// One component of a composite glyph: the glyph it places, its placement
// combined with the parent's matrix m (a, b, c, d, e, f), and where the
// next record starts; More is false after the last record.
struct GlyphComponent {
  int32_t Glyph = 0;
  double M[6] = {1, 0, 0, 1, 0, 0};
  int64_t Next = 0;
  bool More = false;
};

inline GlyphComponent ReadGlyphComponent(std::string_view b, int64_t at, const double m[6]) {
  GlyphComponent c;
  const uint32_t flags = U16(b, at) & 0xFF;
  c.Glyph = static_cast<int32_t>(U16(b, at + 2));
  at += 4;
  double dx = 0, dy = 0;
  if (flags & 0x01) {  // 16-bit arguments
    if (flags & 0x02) {  // ... that are offsets, not point numbers
      dx = S16(b, at);
      dy = S16(b, at + 2);
    }
    at += 4;
  } else {
    if (flags & 0x02) {
      dx = static_cast<int8_t>(U8(b, at));
      dy = static_cast<int8_t>(U8(b, at + 1));
    }
    at += 2;
  }
  double xs = 1, s01 = 0, s10 = 0, ys = 1;
  if (flags & 0x08) {
    xs = ys = S16(b, at) / 16384.0;
    at += 2;
  } else if (flags & 0x40) {
    xs = S16(b, at) / 16384.0;
    ys = S16(b, at + 2) / 16384.0;
    at += 4;
  } else if (flags & 0x80) {
    xs = S16(b, at) / 16384.0;
    s01 = S16(b, at + 2) / 16384.0;
    s10 = S16(b, at + 4) / 16384.0;
    ys = S16(b, at + 6) / 16384.0;
    at += 8;
  }
  c.M[0] = m[0] * xs + m[2] * s01;
  c.M[1] = m[1] * xs + m[3] * s01;
  c.M[2] = m[0] * s10 + m[2] * ys;
  c.M[3] = m[1] * s10 + m[3] * ys;
  c.M[4] = m[0] * dx + m[2] * dy + m[4];
  c.M[5] = m[1] * dx + m[3] * dy + m[5];
  c.Next = at;
  c.More = (flags & 0x20) != 0;
  return c;
}

}  // namespace glyphfont
