// Composite panels give their own node a negative id; a callback of a control
// inside finds its panel's record by walking up to the first such node.
#pragma once

#include "vxControls/vxHost/vxHost.h"

namespace vx {

// The state record of the nearest ancestor (or the node itself) with a
// negative id, as T; null when there is none or its state is empty.
template <class T>
T* FindCompositePanel(VX_WIDGET* node) {
  for (VX_WIDGET* n = node; n; n = n->parent)
    if (n->id < 0) return static_cast<T*>(n->state);
  return nullptr;
}

}  // namespace vx
