/* Painting inside paint callbacks: the painter a callback receives draws in
 * the widget's pixels. */
#ifndef VXCAPI_VXPAINT_H
#define VXCAPI_VXPAINT_H

#include "vxcapi/vxcapi.h"

VXCAPI_BEGIN

/* The text and fill colours later drawing uses (ARGB). */
VXCAPI void vxPaint_SetColors(VX_PAINT* painter, uint32_t textColor, uint32_t fillColor);
/* Fills the rectangle with the fill colour. */
VXCAPI void vxPaint_FillRect(VX_PAINT* painter, const VXRECT* rect);

VXCAPI_END

#endif
