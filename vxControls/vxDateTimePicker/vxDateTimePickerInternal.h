// What the date-time picker's field and its drop-down share inside the module.
#pragma once

#include "vxControls/vxDateTimePicker/vxDateTimePicker.h"

namespace vxdtm {

VXDATETIMEPICKER_STATE* State(VX_WIDGET* node);
VXDATETIME Now(const VXDATETIMEPICKER_STATE* s);
void FireChanged(VXDATETIMEPICKER_STATE* s);
void OpenDropDown(VXDATETIMEPICKER_STATE* s);
void CloseDropDown(VXDATETIMEPICKER_STATE* s);

}  // namespace vxdtm
