// What the date picker's field and its popup share inside the module.
#pragma once

#include "vxControls/vxDatePicker/vxDatePicker.h"

namespace vxdtp {

VXDATEPICKER_STATE* State(VX_WIDGET* node);
VXDATE Clamp(const VXDATEPICKER_STATE* s, const VXDATE& d);
bool InLimits(const VXDATEPICKER_STATE* s, const VXDATE& d);
void WriteText(VXDATEPICKER_STATE* s);
// Takes the text in the field as the value (Enter, focus loss, opening the popup).
void CommitText(VXDATEPICKER_STATE* s);
std::u16string DateText(VXDATEPICKER_STATE* s, const VXDATE& d);
void OpenPopup(VXDATEPICKER_STATE* s);
void ClosePopup(VXDATEPICKER_STATE* s);
// Colours, range, today ring and font of an open popup after a setter.
void SyncPopup(VXDATEPICKER_STATE* s);
void SyncFooter(VXDATEPICKER_STATE* s);
// The calendar's colours from the picker's.
VXCALENDAR_COLORS CalendarColors(const VXDATEPICKER_STATE* s);

}  // namespace vxdtp
