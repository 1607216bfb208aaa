// What the time picker's field and its drop-down share inside the module.
#pragma once

#include "vxControls/vxTimePicker/vxTimePicker.h"

namespace vxtpk {

VXTIMEPICKER_STATE* State(VX_WIDGET* node);
// The time on the fixed date the field keeps it on, and back.
VXDATETIME OnFieldDate(const VXTIME& t);
VXTIME TimeOf(const VXDATETIME& d);
void FireChanged(VXTIMEPICKER_STATE* s);
void Open(VXTIMEPICKER_STATE* s);
void Close(VXTIMEPICKER_STATE* s);

}  // namespace vxtpk
