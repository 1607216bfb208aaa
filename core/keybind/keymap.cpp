// The bridge from bindings to the toolkit's key map.
#include "core/keybind/keybind.h"
#include "vxControls/vxKeys/vxKeys.h"

namespace vx {

void FillKeyMap(const KeyBindings& bindings, VX_KEYMAP* map) {
  if (!map) return;
  vxKeys_MapClear(map);
  for (const auto& b : bindings.bindings) {
    const std::u16string text = EffectiveShortcut(b);
    VX_CHORD chord;
    if (text.empty() || !vxKeys_Parse(text, &chord)) continue;
    if (vxKeys_MapGet(map, chord) != 0) continue;
    vxKeys_MapSet(map, chord, static_cast<int32_t>(b.commandId));
  }
}

}  // namespace vx
