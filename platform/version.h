// The IDE's version text and main-window title.
#pragma once

#include <string>
#include <string_view>

namespace vx {

inline constexpr int kVersionMajor = 0;
inline constexpr int kVersionMinor = 2;
inline constexpr int kVersionPatch = 0;

// "0.2.0".
std::u16string AppVersionText();
// "vxEdit - <name>", or "vxEdit 0.2.0" for an empty name.
std::u16string WindowTitle(std::u16string_view name);

}  // namespace vx
