// Big-endian reads of font data that check every position: outside the
// bytes reads 0, so a damaged font gives wrong numbers but never a read
// outside its data. Also the one reader of TrueType composite-glyph records,
// which both the glyph outlines and the PDF writer's outlines walk, and the
// bounds of that walk.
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

// The bounds of one walk through a composite glyph and its components. A
// component that names the glyph itself or one of the glyphs it lies in is
// a cycle and is skipped; nesting stops at kMaxComponentDepth levels; and a
// walk places at most kMaxComponentVisits glyphs in all, so a damaged font
// whose components name one another many times over costs bounded work (a
// real composite places a few dozen at most) and at most kMaxWalkPoints
// outline points, four times what one glyph may hold.
inline constexpr int32_t kMaxComponentDepth = 9;
inline constexpr int32_t kMaxComponentVisits = 256;
inline constexpr int64_t kMaxWalkPoints = 4 * 65536;

struct ComponentWalk {
  int32_t Path[kMaxComponentDepth] = {};  // the glyphs being walked, outermost first
  int32_t Depth = 0;
  int32_t Visits = 0;
  int64_t Points = 0;
};

// Whether `glyph` may be walked next inside the glyphs on the walk's path;
// when true it is on the path until LeaveComponent.
inline bool EnterComponent(ComponentWalk& w, int32_t glyph) {
  if (w.Depth >= kMaxComponentDepth || w.Visits >= kMaxComponentVisits) return false;
  for (int32_t i = 0; i < w.Depth; ++i)
    if (w.Path[i] == glyph) return false;
  w.Path[w.Depth++] = glyph;
  ++w.Visits;
  return true;
}
inline void LeaveComponent(ComponentWalk& w) {
  if (w.Depth > 0) --w.Depth;
}
// Whether a simple glyph of `count` points still fits the walk's points;
// when true they are counted.
inline bool TakeWalkPoints(ComponentWalk& w, int64_t count) {
  if (count > kMaxWalkPoints - w.Points) return false;
  w.Points += count;
  return true;
}

}  // namespace glyphfont
