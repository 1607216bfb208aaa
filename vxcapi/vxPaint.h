/* Painting inside paint callbacks: the painter a callback receives draws in
 * the widget's pixels. */
#ifndef VXCAPI_VXPAINT_H
#define VXCAPI_VXPAINT_H

#include "vxcapi/vxcapi.h"

VXCAPI_BEGIN

VXCAPI void vxPaint_SetColors(VX_PAINT* painter, uint32_t textColor, uint32_t fillColor);
VXCAPI void vxPaint_FillRect(VX_PAINT* painter, const VXRECT* rect);

VXCAPI_END

#endif
