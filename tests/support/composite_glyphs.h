// A glyf and loca table pair of composite glyphs, as a damaged or hostile
// font would hold them, for the outline walks: the glyf table at offset 0 and
// a short loca table after it. Glyph i of `components` is a composite that
// places those glyphs (at no offset); a glyph with no components is a simple
// triangle of three points.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testfont {

struct CompositeFont {
  std::string bytes;
  int32_t loca = 0;  // offset of the short loca table; glyf is at 0
  int32_t glyphs = 0;
};

inline void PutU16(std::string& b, uint32_t v) {
  b += static_cast<char>((v >> 8) & 0xFF);
  b += static_cast<char>(v & 0xFF);
}

inline CompositeFont MakeCompositeFont(const std::vector<std::vector<int32_t>>& components) {
  CompositeFont f;
  std::vector<uint32_t> starts;
  for (const std::vector<int32_t>& parts : components) {
    starts.push_back(static_cast<uint32_t>(f.bytes.size()));
    if (parts.empty()) {
      PutU16(f.bytes, 1);  // one contour
      f.bytes.append(8, '\0');
      PutU16(f.bytes, 2);  // its last point
      PutU16(f.bytes, 0);  // no instructions
      f.bytes.append(3, '\x01');  // on-curve points, 16-bit deltas
      for (uint32_t d : {0u, 100u, 0u, 0u, 0u, 100u}) PutU16(f.bytes, d);
    } else {
      PutU16(f.bytes, 0xFFFF);  // a composite
      f.bytes.append(8, '\0');
      for (size_t i = 0; i < parts.size(); ++i) {
        PutU16(f.bytes, i + 1 < parts.size() ? 0x0020 : 0);  // more components follow; byte arguments
        PutU16(f.bytes, static_cast<uint32_t>(parts[i]));
        PutU16(f.bytes, 0);
      }
    }
    if (f.bytes.size() % 2) f.bytes += '\0';
  }
  starts.push_back(static_cast<uint32_t>(f.bytes.size()));
  f.loca = static_cast<int32_t>(f.bytes.size());
  for (uint32_t s : starts) PutU16(f.bytes, s / 2);
  f.glyphs = static_cast<int32_t>(components.size());
  return f;
}

// A glyph that names itself 23 times beside one triangle (glyph 1), and a
// chain of nine glyphs each placing the next 24 times, ending in a triangle:
// walked in full, either places billions of glyphs.
inline std::vector<std::vector<int32_t>> SelfNamingGlyph() {
  std::vector<int32_t> parts(23, 0);
  parts.push_back(1);
  return {parts, {}};
}
inline std::vector<std::vector<int32_t>> FanOutChain() {
  std::vector<std::vector<int32_t>> glyphs;
  for (int32_t g = 0; g < 8; ++g) glyphs.push_back(std::vector<int32_t>(24, g + 1));
  glyphs.push_back({});
  return glyphs;
}

}  // namespace testfont
