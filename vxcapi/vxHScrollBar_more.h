/* Written by hand beside the generated vxHScrollBar.h (its vexa module takes
 * both): the horizontal bar's paint record under its own name, the record
 * both scroll bars paint with. */
#ifndef VXCAPI_VXHSCROLLBAR_MORE_H
#define VXCAPI_VXHSCROLLBAR_MORE_H

#include "vxcapi/vxVScrollBar.h"

VXCAPI_BEGIN

typedef VXVSCROLLBAR_PAINTINFO VXHSCROLLBAR_PAINTINFO;

VXCAPI_END

#endif
