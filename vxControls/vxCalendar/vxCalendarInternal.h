// What the calendar's model, view and input share inside the module.
#pragma once

#include "vxControls/vxCalendar/vxCalendar.h"

namespace vxcal {

VXCALENDAR_STATE* State(VX_WIDGET* node);
int32_t PanelCount(const VXCALENDAR_STATE* s);
void EnsureLayout(VXCALENDAR_STATE* s);
void Stale(VXCALENDAR_STATE* s);
VXCALENDAR_HITINFO HitTest(VXCALENDAR_STATE* s, float x, float y);
// Panel and cell that show the date, its own panel first; false when not shown.
bool CellOf(const VXCALENDAR_STATE* s, const VXDATE& d, int32_t* panel, int32_t* cell);
VXDATE CellDate(const VXCALENDAR_STATE* s, int32_t panel, int32_t cell);
std::u16string Title(VXCALENDAR_STATE* s);
void Paint(VXCALENDAR_STATE* s, VX_PAINT* p);

bool InRange(const VXCALENDAR_STATE* s, const VXDATE& d);
// Whether cell i of the Years view stands for a year of the calendar: the
// cells beside the first and the last decade would be years 0, -1 and 10000.
bool YearCellReal(const VXCALENDAR_STATE* s, int32_t i);
bool PrevDisabled(const VXCALENDAR_STATE* s);
bool NextDisabled(const VXCALENDAR_STATE* s);
void ScrollIntoView(VXCALENDAR_STATE* s, const VXDATE& d);
void SetAnchorIndex(VXCALENDAR_STATE* s, int64_t monthIndex);
void Click(VXCALENDAR_STATE* s, float x, float y, bool dbl);
void Wheel(VXCALENDAR_STATE* s, float dy);
bool Key(VXCALENDAR_STATE* s, int32_t key, bool ctrl);
void Hover(VXCALENDAR_STATE* s, float x, float y);
void HideTooltip(VXCALENDAR_STATE* s);
std::u16string Num(int64_t v);

}  // namespace vxcal
