/*
 * Builds the version text from the three version constants, and the window title, which falls back
 * to that version.
 */
#include "platform/version.h"

#include "base/text.h"

namespace vx {

std::u16string AppVersionText() {
  return U16(std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) + "." +
             std::to_string(kVersionPatch));
}

std::u16string WindowTitle(std::u16string_view name) {
  if (!name.empty()) return u"vxEdit - " + std::u16string(name);
  return u"vxEdit " + AppVersionText();
}

}  // namespace vx
