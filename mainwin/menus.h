// The menu bar generated from the command catalogue (menus, separators,
// submenus and shortcut texts), the four context menus (editor, tabs, form
// designer, report designer) with their translated rows, and the fallback
// fonts that let the interface draw Chinese text.
#pragma once

#include <cstdint>
#include <string>

#include "mainwin/main_window.h"
#include "mainwin/window_state.h"

struct VX_MENU;
struct VX_WIDGET;

namespace vx {

inline constexpr int32_t kSubmenuIdBase = 32512;  // a submenu row's id: this plus the submenu number

// The submenu a command sits in within the menu bar, 0 for none.
int32_t CommandSubmenu(int32_t id);
// False for the few commands reachable only through key bindings.
bool IsCommandInMenuBar(int32_t id);
// Translated caption of menu 0..7; the catalogue's menu name for any other number.
std::u16string MenuBarCaption(int64_t menu);
// Translated caption of a submenu, "" for an unknown number.
std::u16string SubmenuCaption(int32_t submenu);
// The short caption used inside a submenu, "" when the command has none.
std::u16string SubmenuShortCaption(int32_t id);

void BuildMenuBar(MainWindow& window);
// The drop-down menu of menu 0..7, or null.
VX_MENU* MenuBarMenu(const MainWindow& window, int32_t menu);
void UpdateDesignMenuLabels(MainWindow& window);
// Rows enabled, the Close All and Debug captions and the Design checks for
// a menu that opens.
void UpdateMenuStates(MainWindow& window, int32_t menu, VX_MENU* popup);

// The four context menus with their rows (captions filled by the relabels).
void CreateContextMenus(MainWindow& window);
void DestroyContextMenus(MainWindow& window);
void RelabelEditMenu(MainWindow& window);
void RelabelTabMenu(MainWindow& window);
void RelabelFormDesignMenu(MainWindow& window);
void RelabelReportDesignMenu(MainWindow& window);
// The four, in that order.
void RelabelContextMenus(MainWindow& window);
// The menu bar's handler as a menu opens: UpdateMenuStates for it.
void OnMenuItemState(VX_WIDGET* bar, int32_t menu, VX_MENU* popup);
// A choice of the tab menu: the Close rows, else the command of the id.
void OnTabMenuCommand(VX_MENU* menu, int32_t id);
// The edit context menu for a right click at (x, y) in a code editor.
void ShowEditorMenu(MainWindow& window, VX_WIDGET* editor, int32_t x, int32_t y);

// Each interface font role gets the embedded Chinese subset and the
// system's CJK font as fallbacks (those that exist); the system font is
// opened when a text first needs it.
void AddCjkFallbackFonts(MainWindow& window);

}  // namespace vx
