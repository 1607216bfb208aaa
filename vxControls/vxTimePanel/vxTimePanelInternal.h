// What the time panel's model, view and input share inside the module.
#pragma once

#include "vxControls/vxTimePanel/vxTimePanel.h"

namespace vxtp {

// Kind and value as callbacks see them: 12-hour items as 24-hour hours.
void Reported(const VXTIMEPANEL_STATE* s, int32_t kind, int32_t value, int32_t* outKind, int32_t* outValue);
int32_t Scale(const VXTIMEPANEL_STATE* s, int32_t dp);
int32_t Inset(const VXTIMEPANEL_STATE* s);
float MaxScroll(const VXTIMEPANEL_STATE* s, const VXTIMEPANEL_COLUMN& c);
void ClampScroll(VXTIMEPANEL_STATE* s);
void Paint(VXTIMEPANEL_STATE* s, VX_PAINT* p);
void ApplyTheme(VXTIMEPANEL_STATE* s);
int32_t ShapeBorder(VX_WIDGET* node);

}  // namespace vxtp
