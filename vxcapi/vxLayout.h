/* Dock and anchor layout of a form's and its containers' children. */
#ifndef VXCAPI_VXLAYOUT_H
#define VXCAPI_VXLAYOUT_H

#include "vxcapi/vxcapi.h"

/* Collects containers with their design sizes and children with their design rectangles in one
   layout, which vxLayout_Apply then places by dock and anchor. */
VXCAPI_BEGIN

enum {
  /* Anchors are bits to combine: left and right together are 1 + 4 = 5. */
  VX_ANCHOR_NONE = 0,
  VX_ANCHOR_LEFT = 1,
  VX_ANCHOR_TOP = 2,
  VX_ANCHOR_RIGHT = 4,
  VX_ANCHOR_BOTTOM = 8,
};
enum {
  /* Dock values are single choices, not bits: 1 | 2 gives 3, which is VX_DOCK_LEFT and not top
     with bottom. */
  VX_DOCK_NONE = 0,
  VX_DOCK_TOP = 1,
  VX_DOCK_BOTTOM = 2,
  VX_DOCK_LEFT = 3,
  VX_DOCK_RIGHT = 4,
  VX_DOCK_FILL = 5,
};

typedef void (*VXLAYOUT_CLIENTRECTPROC)(VX_WIDGET* container, VXRECT* rect);

VXCAPI VX_LAYOUT* vxLayout_Create(void);
VXCAPI void vxLayout_Free(VX_LAYOUT* layout);
VXCAPI void vxLayout_AddContainer(VX_LAYOUT* layout, VX_WIDGET* container, int32_t designWidth, int32_t designHeight, VXLAYOUT_CLIENTRECTPROC clientRect /* = 0 */);
VXCAPI void vxLayout_Add(VX_LAYOUT* layout, VX_WIDGET* child, int32_t left, int32_t top, int32_t width, int32_t height, int32_t anchors /* = VX_ANCHOR_LEFT or VX_ANCHOR_TOP */, int32_t dock /* = VX_DOCK_NONE */);
VXCAPI void vxLayout_Remove(VX_LAYOUT* layout, VX_WIDGET* child);
VXCAPI void vxLayout_Apply(VX_LAYOUT* layout);

VXCAPI_END

#endif
