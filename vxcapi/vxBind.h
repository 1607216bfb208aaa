/* Binding: what the binding code of generated forms needs of the toolkit.
 * The conversions, checks and the error list are vexa code of the vxBind
 * module (Bind.vexa); only showing the errors needs a window. */
#ifndef VXCAPI_VXBIND_H
#define VXCAPI_VXBIND_H

#include "vxcapi/vxcapi.h"

VXCAPI_BEGIN

VXCAPI VXBOOL vxBind_ShowMessage(VX_FORM* form, const VXSTRING* title, const VXSTRING* text);

VXCAPI_END

#endif
