/* Written by hand beside the generated vxToolbar.h (its vexa module takes
 * both): the drop-down callback, whose menu crosses as the popup menus'
 * handle. */
#ifndef VXCAPI_VXTOOLBAR_MORE_H
#define VXCAPI_VXTOOLBAR_MORE_H

#include "vxcapi/vxcapi.h"
#include "vxcapi/vxPopupMenu.h"

VXCAPI_BEGIN

typedef void (*TBR_DropDownCallbackSub)(VX_WIDGET* toolbar, int32_t index, VX_MENU* menu, VXBOOL isOpen);
VXCAPI void vxToolbar_SetDropDownCallback(VX_WIDGET* toolbar, TBR_DropDownCallbackSub callback);

VXCAPI_END

#endif
