// The pointer, focus and enabled pattern that the push-like input controls
// (Button, CheckBox, OptionButton) share: hover follows the pointer, a left
// press takes the focus and the capture (unless the message hook takes it),
// a release inside after a press on the control activates it, losing the
// capture or being disabled ends a press, and the tooltip hides on a press,
// on leaving and on disabling.
#pragma once

#include <cstdint>

#include "vxControls/vxTooltip/vxTooltip.h"

// The control's own flags, which the pattern reads and writes.
struct VX_PRESSFLAGS {
  uint8_t* enabled;
  uint8_t* hot;
  uint8_t* pressed;
  uint8_t* focused;
  VX_TOOLTIPSLOT* tooltip;
};

// The control's message hook: true means the control skips its own handling
// (looked at for the left press only).
using VX_PRESS_MESSAGE = bool (*)(void* state, const VX_EVENT* event);

enum : int32_t { VX_PRESS_NOT_MINE = 0, VX_PRESS_HANDLED = 1, VX_PRESS_ACTIVATE = 2 };

// Handles mouse move, leave, left and right buttons, capture lost, focus in
// and out and enabled changed: VX_PRESS_ACTIVATE when a release inside ends
// a press on the enabled control, VX_PRESS_HANDLED for the other handled
// events, VX_PRESS_NOT_MINE for every other kind.
int32_t vxInput_PressEvent(VX_WIDGET* node, const VX_EVENT* event, const VX_PRESSFLAGS& flags,
                           VX_PRESS_MESSAGE message, void* state);
