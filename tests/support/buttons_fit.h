// The buttons of a window whose texts do not fit them, for tests that hold a
// dialog to showing every caption whole in each language of the interface.
#pragma once

#include <string>
#include <vector>

#include "base/text.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxHost/vxHost.h"

namespace sdltest {

// Each shown button with a text below `node` that is narrower than its ideal
// width (text, glyphs and padding), as "caption: width < ideal".
inline std::vector<std::string> CutButtons(VX_WIDGET* node) {
  std::vector<std::string> cut;
  if (!node || !node->visible) return cut;
  if (node->handler == vxButton_Handler && !vxButton_GetText(node).empty()) {
    int32_t ideal = 0, height = 0;
    vxButton_GetIdealSize(node, &ideal, &height);
    if (node->width < ideal)
      cut.push_back(vx::U8(vxButton_GetText(node)) + ": " + std::to_string(node->width) + " < " + std::to_string(ideal));
  }
  for (VX_WIDGET* child = node->lastChild; child; child = child->prev)
    for (std::string& c : CutButtons(child)) cut.push_back(std::move(c));
  return cut;
}

}  // namespace sdltest
