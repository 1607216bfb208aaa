// Finding and clicking a command's row in the menu bar's drop-downs without
// row numbers of the tests' own: the rows follow from the command catalogue
// by the rules the main window fills its menus by (catalogue order, the
// commands with no menu row, separators, submenu groups).
#pragma once

#include <cstdint>

#include "mainwin/main_window.h"

struct VX_MENU;

namespace vx::selftest {

// For menu group `group` (0 File .. 7 Help) and command `id` (-1 for the
// count only): the command's row (in its submenu when it has one, -1 when
// the group has no row for it), the drop-down row of its submenu (-1 for
// none) and the drop-down's row count, separators included.
void CommandMenuRows(int32_t group, int32_t id, int32_t& row, int32_t& submenuRow, int32_t& rowCount);
// The row of a command in the group the catalogue names for it; -1 for an unknown id.
int32_t CommandMenuRow(int32_t id);
// Clicks the middle of a row of an open popup menu in the menu's own
// window; false, with nothing sent, when it is closed or has no such row.
bool ClickMenuRowOnce(VX_MENU* menu, int32_t row);
// Clicks the middle of a row of an open popup menu, then pumps the main
// window 60 ms (also when nothing could be clicked). The pump's time.
double ClickPopupRow(MainWindow& window, VX_MENU* menu, int32_t row);
// Clicks the way to a command in the drop-down of its own group: its
// submenu's row first when it sits in one, then its own row.
void ClickCommandPath(MainWindow& window, VX_MENU* dropDown, int32_t id);

}  // namespace vx::selftest
