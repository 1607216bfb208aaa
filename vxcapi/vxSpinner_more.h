/* Written by hand beside the generated vxSpinner.h (its vexa module takes
 * both): the spinner's paint and message callbacks, whose records come with
 * a further parameter. Both records have the toolkit's layout and are lent
 * for the call; a paint handler paints with the record's painter. */
#ifndef VXCAPI_VXSPINNER_MORE_H
#define VXCAPI_VXSPINNER_MORE_H

#include "vxcapi/vxcapi.h"

VXCAPI_BEGIN

typedef struct VXSPINNER_PAINTINFO {
  VX_WIDGET* hSpinner;
  VX_PAINT* painter;
  VXRECT bounds;
  VXRECT square;
  int32_t style;
  float phase;
  int32_t count;
  int32_t thickness;
  uint32_t foreColor;
  uint32_t trackColor;
  VXBOOL running;
  VXBOOL enabled;
} VXSPINNER_PAINTINFO;

typedef struct VXSPINNER_MESSAGEINFO {
  VX_WIDGET* hSpinner;
  int32_t kind;
  float x;
  float y;
  int32_t value;
  VXBOOL flag;
} VXSPINNER_MESSAGEINFO;

typedef void (*SPN_PaintCallbackSub)(VXSPINNER_PAINTINFO* info /* by pointer */, int32_t thickness);
typedef VXBOOL (*SPN_MessageCallbackFunc)(VXSPINNER_MESSAGEINFO* info /* by pointer */, VX_EVENT* event, VX_WIDGET* node);
VXCAPI void vxSpinner_SetPaintCallback(VX_WIDGET* spinner, SPN_PaintCallbackSub callback);
VXCAPI void vxSpinner_SetMessageCallback(VX_WIDGET* spinner, SPN_MessageCallbackFunc callback);

VXCAPI_END

#endif
