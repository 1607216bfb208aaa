// Small pieces the designer dialogs (items editor, Colors dialog) share:
// the record a dialog's widget serves, raising the owner's window when a
// dialog ends, and bounds that never go negative.
#pragma once

#include <SDL3/SDL.h>

#include <algorithm>
#include <cstdint>

#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"

namespace vx {

// The record in the user slot of the form that owns the widget, or none.
template <class Record>
Record* DialogRecordOf(VX_WIDGET* widget) {
  VX_FORM* form = vxForm_FromWidget(widget);
  return form ? static_cast<Record*>(form->Tag) : nullptr;
}

// What closing or ending a designer dialog does first.
inline void RaiseDialogOwner(VX_FORM* form) {
  if (form && form->Owner && form->Owner->Host && form->Owner->Host->window)
    SDL_RaiseWindow(form->Owner->Host->window);
}

inline void PlaceWidget(VX_WIDGET* widget, int32_t x, int32_t y, int32_t w, int32_t h) {
  if (widget) vxWidget_SetBounds(widget, x, y, std::max(w, 0), std::max(h, 0));
}

}  // namespace vx
