/* Widgets and windows: what every control module builds on. */
#ifndef VXCAPI_VXHOST_H
#define VXCAPI_VXHOST_H

#include "vxcapi/vxcapi.h"

/* Works on two kinds of handle, a widget and the host it sits in, with vxWidget_Host leading from
   the first to the second. Focus, fonts, scaling and event pumping go through the host, while
   bounds, visibility and cursor belong to the widget. The vxHost_Sim calls take mouse, key and
   text input as arguments, so a program can drive a window without a user. */
VXCAPI_BEGIN

enum {
  VX_CURSOR_ARROW = 0,
  VX_CURSOR_IBEAM = 1,
  VX_CURSOR_HAND = 2,
  VX_CURSOR_WAIT = 6,
};

typedef void (*VX_MouseMoveSub)(VX_WIDGET* node, int32_t x, int32_t y, int32_t buttons, int32_t mods);

VXCAPI VXBOOL vxWidget_IsLive(VX_WIDGET* node);
VXCAPI void vxWidget_Destroy(VX_WIDGET* node);
VXCAPI VX_WIDGET* vxWidget_Parent(VX_WIDGET* node);
VXCAPI void vxWidget_SetBounds(VX_WIDGET* node, int32_t x, int32_t y, int32_t width, int32_t height);
/* The result holds edges, while vxWidget_SetBounds takes sizes: a rectangle from left 10 to right
   110 is 100 wide, so right must not be passed on as a width. */
VXCAPI void vxWidget_WindowRect(VX_WIDGET* node, VXRECT* out);
VXCAPI int32_t vxWidget_Id(VX_WIDGET* node);
VXCAPI void vxWidget_SetEnabled(VX_WIDGET* node, VXBOOL enabled);
/* False also comes back for a widget that is not live; vxWidget_IsLive tells the two cases apart. */
VXCAPI VXBOOL vxWidget_IsEnabled(VX_WIDGET* node);
VXCAPI void vxWidget_SetVisible(VX_WIDGET* node, VXBOOL visible);
VXCAPI VXBOOL vxWidget_IsVisible(VX_WIDGET* node);
VXCAPI void vxWidget_SetTabIndex(VX_WIDGET* node, int32_t index);
VXCAPI void vxWidget_SetCursor(VX_WIDGET* node, int32_t kind);
VXCAPI void vxWidget_SetMouseMoveCallback(VX_WIDGET* node, VX_MouseMoveSub callback);
VXCAPI void vxWidget_Invalidate(VX_WIDGET* node);
VXCAPI VX_HOST* vxWidget_Host(VX_WIDGET* node);

VXCAPI VXBOOL vxHost_IsOpen(VX_HOST* host);
VXCAPI int32_t vxHost_Scale(VX_HOST* host, int32_t value);
VXCAPI VX_WIDGET* vxHost_Focus(VX_HOST* host);
VXCAPI void vxHost_SetFocus(VX_HOST* host, VX_WIDGET* node);
VXCAPI TTF_Font* vxHost_OpenFont(VX_HOST* host, const VXSTRING* face, double points);
VXCAPI void vxHost_AddFontData(const VXSTRING* name, const void* data, int64_t size);
VXCAPI void vxHost_AddResourceData(const VXSTRING* name, const void* data, int64_t size);
VXCAPI void vxHost_AddResourceFile(const VXSTRING* name, const VXSTRING* path);
VXCAPI int32_t vxHost_FontHeight(TTF_Font* font);
VXCAPI VXSTRING* vxHost_FontDir(void);
/* Takes a plain C string instead of a VXSTRING descriptor; no length goes along, so the bytes must
   end in a zero. */
VXCAPI VXBOOL vxHost_PathExists(const char* path);
VXCAPI void vxHost_PumpEvents(VX_HOST* host);
VXCAPI void vxHost_SimMouseMove(VX_HOST* host, double x, double y);
VXCAPI void vxHost_SimClick(VX_HOST* host, double x, double y, int32_t button, int32_t clicks);
VXCAPI void vxHost_SimKey(VX_HOST* host, int32_t key, int32_t mods, int32_t scancode);
VXCAPI void vxHost_SimText(VX_HOST* host, const VXSTRING* text);

VXCAPI_END

#endif
