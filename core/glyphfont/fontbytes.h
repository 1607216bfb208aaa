// Big-endian reads that check every position: outside the bytes reads 0,
// so a damaged font gives wrong numbers but never a read outside its data.
#pragma once

#include <cstdint>
#include <string>

namespace glyphfont {

inline uint32_t U8(const std::string& b, int64_t at) {
  return at >= 0 && at < static_cast<int64_t>(b.size()) ? static_cast<uint8_t>(b[static_cast<size_t>(at)]) : 0;
}
inline uint32_t U16(const std::string& b, int64_t at) { return (U8(b, at) << 8) | U8(b, at + 1); }
inline int32_t S16(const std::string& b, int64_t at) { return static_cast<int16_t>(U16(b, at)); }
inline uint32_t U32(const std::string& b, int64_t at) { return (U16(b, at) << 16) | U16(b, at + 2); }

}  // namespace glyphfont
