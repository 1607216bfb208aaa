/* Written by hand beside the generated vxChip.h (its vexa module takes
 * both): the chip's paint callback, whose record holds the chip's layout.
 * The record has the toolkit's layout and is lent for the call; the handler
 * paints with its painter. */
#ifndef VXCAPI_VXCHIP_MORE_H
#define VXCAPI_VXCHIP_MORE_H

#include "vxcapi/vxcapi.h"

VXCAPI_BEGIN

typedef struct VXCHIP_LAYOUT {
  VXRECT ChipRect;
  VXRECT LeadingRect;
  VXRECT CheckRect;
  VXRECT LabelRect;
  VXRECT CountRect;
  VXRECT RemoveRect;
  VXRECT RemoveHitRect;
  VXBOOL LabelTruncated;
} VXCHIP_LAYOUT;

typedef struct VXCHIP_PAINTINFO {
  VX_WIDGET* hChip;
  VX_PAINT* Painter;
  VXRECT Bounds;
  VXCHIP_LAYOUT Layout;
  VXBOOL IsFocused;
} VXCHIP_PAINTINFO;

typedef void (*CHP_PaintCallbackSub)(VXCHIP_PAINTINFO* info /* by pointer */);
VXCAPI void vxChip_SetPaintCallback(VX_WIDGET* chip, CHP_PaintCallbackSub callback);

VXCAPI_END

#endif
