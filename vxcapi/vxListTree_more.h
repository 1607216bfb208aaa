/* Written by hand beside the generated vxListTree.h (its vexa module takes
 * both): whether dragged rows may be dropped where the user lets go. The
 * record has the toolkit's layout and is lent for the call: Rows points to
 * RowCount row positions, and TargetItem to the toolkit's row under the drop
 * (opaque, null for none). */
#ifndef VXCAPI_VXLISTTREE_MORE_H
#define VXCAPI_VXLISTTREE_MORE_H

#include "vxcapi/vxcapi.h"

VXCAPI_BEGIN

typedef struct VXLISTTREE_DROPINFO {
  VX_WIDGET* hList;
  const int64_t* Rows;
  int64_t RowCount;
  int64_t DropIndex;
  uint8_t IntoGroup;
  int64_t TargetRow;
  const void* TargetItem;
} VXLISTTREE_DROPINFO;

typedef VXBOOL (*LT_CanDropCallbackFunc)(VXLISTTREE_DROPINFO* d /* by pointer */);
VXCAPI void vxListTree_SetCanDropCallback(VX_WIDGET* list, LT_CanDropCallbackFunc callback);

VXCAPI_END

#endif
