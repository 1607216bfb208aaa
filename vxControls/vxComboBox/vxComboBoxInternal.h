// What the closed box and its drop-down list share inside the module.
#pragma once

#include "vxControls/vxComboBox/vxComboBox.h"

namespace vxcombo {

VXCOMBOBOX_STATE* State(VX_WIDGET* node);
void Layout(VXCOMBOBOX_STATE* s);
TTF_Font* Font(VXCOMBOBOX_STATE* s);
// The box shows text: editable, TextMode Always, or WhenSelected with a selection.
bool TextShown(const VXCOMBOBOX_STATE* s);
bool ItemEnabled(const VXCOMBOBOX_STATE* s, int32_t index);
// Selection made by the user: writes the edit field, relayouts and calls SelChange.
void SelectNotify(VXCOMBOBOX_STATE* s, int32_t index);
// Opening and closing of the drop-down list.
void OpenList(VXCOMBOBOX_STATE* s);
void CloseList(VXCOMBOBOX_STATE* s);
// The list forgets the box without telling anyone (destroy of the box).
void DetachList(VXCOMBOBOX_STATE* s);
// Recolours an open list after the palette changed.
void InvalidateList(VXCOMBOBOX_STATE* s);

}  // namespace vxcombo
