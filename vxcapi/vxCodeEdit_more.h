/* Written by hand beside the generated vxCodeEdit.h (its vexa module takes
 * both): the editor's notifications as they come, one record each (the
 * editing component's fields), lent for the call. Its text (what was
 * inserted or deleted, the list item chosen) is a string descriptor over the
 * editor's UTF-8 bytes, valid for the call only and empty when the
 * notification has none; length is the component's own field. */
#ifndef VXCAPI_VXCODEEDIT_MORE_H
#define VXCAPI_VXCODEEDIT_MORE_H

#include "vxcapi/vxcapi.h"

VXCAPI_BEGIN

typedef struct VXCE_NOTIFICATION {
  int32_t code;
  int32_t pad0;
  int64_t position;
  int32_t ch;
  int32_t modifiers;
  int32_t modificationType;
  int32_t pad1;
  VXSTRING text;
  int64_t length;
  int64_t linesAdded;
  int32_t message;
  int32_t pad2;
  uint64_t wParam;
  int64_t lParam;
  int64_t line;
  int32_t foldLevelNow;
  int32_t foldLevelPrev;
  int32_t margin;
  int32_t listType;
  int32_t x;
  int32_t y;
  int32_t token;
  int32_t pad3;
  int64_t annotationLinesAdded;
  int32_t updated;
  int32_t listCompletionMethod;
} VXCE_NOTIFICATION;

typedef void (*VXCODEEDIT_NotifySub)(VX_WIDGET* node, const VXCE_NOTIFICATION* record /* by pointer */);
VXCAPI void vxCodeEdit_SetNotifyCallback(VX_WIDGET* node, VXCODEEDIT_NotifySub callback);

VXCAPI_END

#endif
