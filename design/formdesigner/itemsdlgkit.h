// Small pieces the designer dialogs (items editor, Colors dialog) share:
// the record a dialog's widget serves, raising the owner's window when a
// dialog ends, bounds that never go negative, and button widths that hold
// their translated captions.
#pragma once

#include <SDL3/SDL.h>

#include <algorithm>
#include <cstdint>

#include <initializer_list>

#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxButton/vxButton.h"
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

// One width for a group of buttons: `width`, or more where a caption needs
// it (German "Abbrechen" and "Zurücksetzen" outgrow the English sizes).
inline int32_t ButtonsWidth(int32_t width, std::initializer_list<VX_WIDGET*> buttons) {
  for (VX_WIDGET* b : buttons) {
    int32_t ideal = 0;
    if (b) vxButton_GetIdealSize(b, &ideal, nullptr);
    width = std::max(width, ideal);
  }
  return width;
}

}  // namespace vx
