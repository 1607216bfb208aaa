// The data grid and the list tree as report sources. A source's declared
// fields name the control's columns; each run reads the rows the control
// holds at that moment, so the control must outlive the binding. Either
// control can feed a report's main source or the detail source of a
// detail_report band: as a detail source it gives, under every master row,
// the rows its `filter` keeps ([Lines.Order] = [Orders.Id]), all of them
// without one, in the order of its `sort`.
#pragma once

#include <string_view>

#include "vxControls/vxReportDef/vxReportDef.h"

struct VX_WIDGET;

// The grid's rows as it shows them (sorted and filtered, without the new-row
// line); a field takes the visible column whose name, else whose header,
// equals the field's name, and its cells converted to the field's kind.
bool vxReportGrid_BindDef(VX_REPORTDEF* def, std::u16string_view name, VX_WIDGET* grid);
// Every row of the list tree in its order, collapsed branches included; a
// field takes the column whose header text equals the field's name (column
// 0 the row text, column c its cell c), as text.
bool vxReportListTree_BindDef(VX_REPORTDEF* def, std::u16string_view name, VX_WIDGET* list);
