/* Written by hand: the toolkit's popup menus (vxPopupMenu) for vexa programs,
 * as far as generated forms build menus: a menu made for a window, its items
 * and separators, and submenus hung on items. A menu belongs to what it is
 * given to (a menu bar's item, another menu's item, a popup menu control);
 * its handle stops working when that owner goes, and a menu that already has
 * an owner is not given to a second one. */
#ifndef VXCAPI_VXPOPUPMENU_H
#define VXCAPI_VXPOPUPMENU_H

#include "vxcapi/vxcapi.h"

VXCAPI_BEGIN

typedef struct VX_MENU VX_MENU;

VXCAPI VX_MENU* vxPopupMenu_Create(VX_HOST* host, int32_t id /* = 0 */);
VXCAPI int32_t vxPopupMenu_AddItem(VX_MENU* menu, int32_t id, const VXSTRING* text, const VXSTRING* shortcut /* = "" */, VXBOOL disabled /* = 0 */, VXBOOL checked /* = 0 */);
VXCAPI int32_t vxPopupMenu_AddSeparator(VX_MENU* menu);
VXCAPI int32_t vxPopupMenu_GetCount(VX_MENU* menu);
VXCAPI VXBOOL vxPopupMenu_SetItemSubMenu(VX_MENU* menu, int32_t id, VX_MENU* submenu);

typedef void (*PM_CommandCallbackSub)(VX_MENU* menu, int32_t id);
VXCAPI void vxPopupMenu_SetCommandCallback(VX_MENU* menu, PM_CommandCallbackSub callback);

VXCAPI_END

#endif
