/* Written by hand beside the generated vxMenuBar.h (its vexa module takes
 * both): the bar's items and the drop-down menus generated forms hang on them. */
#ifndef VXCAPI_VXMENUBAR_MORE_H
#define VXCAPI_VXMENUBAR_MORE_H

#include "vxcapi/vxcapi.h"
#include "vxcapi/vxPopupMenu.h"

VXCAPI_BEGIN

VXCAPI int32_t vxMenuBar_AddItem(VX_WIDGET* bar, const VXSTRING* caption, int32_t id);
VXCAPI VXBOOL vxMenuBar_SetDropDown(VX_WIDGET* bar, int32_t index, VX_MENU* menu);
VXCAPI VX_MENU* vxMenuBar_GetItemMenu(VX_WIDGET* bar, int32_t index);

typedef void (*MB_InitPopupCallbackSub)(VX_WIDGET* bar, int32_t index, VX_MENU* menu);
VXCAPI void vxMenuBar_SetInitPopupCallback(VX_WIDGET* bar, MB_InitPopupCallbackSub callback);

VXCAPI_END

#endif
