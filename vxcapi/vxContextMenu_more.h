/* Written by hand beside the generated vxContextMenu.h (its vexa module takes
 * both): the popup menu control's own menu, which generated forms fill. */
#ifndef VXCAPI_VXCONTEXTMENU_MORE_H
#define VXCAPI_VXCONTEXTMENU_MORE_H

#include "vxcapi/vxcapi.h"
#include "vxcapi/vxPopupMenu.h"

VXCAPI_BEGIN

VXCAPI VX_MENU* vxContextMenu_GetMenu(VX_WIDGET* component);

VXCAPI_END

#endif
