/*
 * Works out where a command sits in the menus by walking the catalogue in order, and clicks its
 * way there. CommandMenuRows does the counting and the other helpers build on it; each call builds
 * its own catalogue, so nothing is kept between calls. The clicks need the drop-down to be open
 * already, and a submenu has to be opened by its row before a row in it can be clicked.
 */
#include "tests/selftest/menu_rows.h"

#include <vector>

#include "core/commands/commands.h"
#include "mainwin/menus.h"
#include "tests/selftest/test_input.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"

namespace vx::selftest {

void CommandMenuRows(int32_t group, int32_t id, int32_t& row, int32_t& submenuRow, int32_t& rowCount) {
  row = -1;
  submenuRow = -1;
  CommandCatalogue catalogue;
  BuildCommandCatalogue(catalogue);
  int32_t n = 0, current = 0, k = 0, r = -1;
  for (int64_t each : MenuCommandIds(catalogue, group)) {
    const int32_t cmd = static_cast<int32_t>(each);
    if (!IsCommandInMenuBar(cmd)) continue;
    const int32_t g = CommandSubmenu(cmd);
    const bool s = CommandById(catalogue, cmd).separatorBefore;
    int32_t own = -1;
    bool inSubmenu = false;
    if (g == 0) {
      // A separator takes a row of its own, except before the first row. With n = 3 it gets row 3,
      // the command row 4, and n becomes 5.
      own = s && n > 0 ? n + 1 : n;
      n = own + 1;
      current = 0;
    } else {
      // A run of commands in one submenu takes a single drop-down row, r, while k counts the rows
      // inside. A direct row in between ends the run.
      if (g != current) {
        r = s && n > 0 ? n + 1 : n;
        n = r + 1;
        current = g;
        k = 0;
      }
      own = s && k > 0 ? k + 1 : k;
      k = own + 1;
      inSubmenu = true;
    }
    if (cmd == id) {
      row = own;
      if (inSubmenu) submenuRow = r;
    }
  }
  rowCount = n;
}

int32_t CommandMenuRow(int32_t id) {
  CommandCatalogue catalogue;
  BuildCommandCatalogue(catalogue);
  // Unknown ids are turned away before CommandById is asked.
  if (!catalogue.byId.count(id)) return -1;
  int32_t row = -1, submenuRow = -1, count = 0;
  CommandMenuRows(static_cast<int32_t>(CommandById(catalogue, id).menu), id, row, submenuRow, count);
  return row;
}

bool ClickMenuRowOnce(VX_MENU* menu, int32_t row) {
  VX_HOST* popup = menu ? vxPopupMenu_GetWindow(menu) : nullptr;
  VXRECT r{0, 0, 0, 0};
  if (!popup || !vxPopupMenu_GetItemRect(menu, row, &r)) return false;
  SimClick(popup, float((r.left + r.right) / 2), float((r.top + r.bottom) / 2), 1, 1);
  return true;
}

double ClickPopupRow(MainWindow& window, VX_MENU* menu, int32_t row) {
  (void)ClickMenuRowOnce(menu, row);
  return PumpEventsFor(window.MainForm ? vxForm_Host(window.MainForm) : nullptr, 60);
}

void ClickCommandPath(MainWindow& window, VX_MENU* dropDown, int32_t id) {
  CommandCatalogue catalogue;
  BuildCommandCatalogue(catalogue);
  int32_t row = -1, submenuRow = -1, count = 0;
  CommandMenuRows(static_cast<int32_t>(CommandById(catalogue, id).menu), id, row, submenuRow, count);
  VX_MENU* menu = dropDown;
  if (submenuRow >= 0) {
    ClickPopupRow(window, dropDown, submenuRow);
    menu = dropDown ? vxPopupMenu_GetItemSubMenu(dropDown, kSubmenuIdBase + CommandSubmenu(id)) : nullptr;
  }
  if (menu) ClickPopupRow(window, menu, row);
}

}  // namespace vx::selftest
