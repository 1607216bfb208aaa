// The WCAG 2 contrast ratio of two colours given as 0x..RRGGBB (any alpha
// byte is ignored), for tests that check that something can be seen.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace sdltest {

inline double Contrast(uint32_t a, uint32_t b) {
  const auto luminance = [](uint32_t c) {
    const auto channel = [](uint32_t v) {
      const double s = v / 255.0;
      return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel((c >> 16) & 0xFF) + 0.7152 * channel((c >> 8) & 0xFF) + 0.0722 * channel(c & 0xFF);
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace sdltest
