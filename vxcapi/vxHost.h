/* Widgets and windows: what every control module builds on. */
#ifndef VXCAPI_VXHOST_H
#define VXCAPI_VXHOST_H

#include "vxcapi/vxcapi.h"

VXCAPI_BEGIN

enum {
  VX_CURSOR_ARROW = 0,
  VX_CURSOR_IBEAM = 1,
  VX_CURSOR_HAND = 2,
  VX_CURSOR_WAIT = 6,
};

typedef void (*VX_MouseMoveSub)(VX_WIDGET* node, int32_t x, int32_t y, int32_t buttons, int32_t mods);

/* True while the handle names a widget that exists. */
VXCAPI VXBOOL vxWidget_IsLive(VX_WIDGET* node);
/* Destroys the widget and its children; their handles stop being live. */
VXCAPI void vxWidget_Destroy(VX_WIDGET* node);
VXCAPI VX_WIDGET* vxWidget_Parent(VX_WIDGET* node);
VXCAPI void vxWidget_SetBounds(VX_WIDGET* node, int32_t x, int32_t y, int32_t width, int32_t height);
/* The widget's rectangle in window pixels. */
VXCAPI void vxWidget_WindowRect(VX_WIDGET* node, VXRECT* out);
VXCAPI int32_t vxWidget_Id(VX_WIDGET* node);
VXCAPI void vxWidget_SetEnabled(VX_WIDGET* node, VXBOOL enabled);
VXCAPI VXBOOL vxWidget_IsEnabled(VX_WIDGET* node);
VXCAPI void vxWidget_SetVisible(VX_WIDGET* node, VXBOOL visible);
VXCAPI VXBOOL vxWidget_IsVisible(VX_WIDGET* node);
VXCAPI void vxWidget_SetTabIndex(VX_WIDGET* node, int32_t index);
VXCAPI void vxWidget_SetCursor(VX_WIDGET* node, int32_t kind);
VXCAPI void vxWidget_SetMouseMoveCallback(VX_WIDGET* node, VX_MouseMoveSub callback);
VXCAPI void vxWidget_Invalidate(VX_WIDGET* node);
VXCAPI VX_HOST* vxWidget_Host(VX_WIDGET* node);

VXCAPI VXBOOL vxHost_IsOpen(VX_HOST* host);
/* Design units to pixels at the window's scale. */
VXCAPI int32_t vxHost_Scale(VX_HOST* host, int32_t value);
VXCAPI VX_WIDGET* vxHost_Focus(VX_HOST* host);
VXCAPI void vxHost_SetFocus(VX_HOST* host, VX_WIDGET* node);
/* A font file (a path, or a name the application resolves) at a point size, owned by the window. */
VXCAPI TTF_Font* vxHost_OpenFont(VX_HOST* host, const VXSTRING* face, double points);
/* Registers a font's bytes under a name (as "mem:Inter-Regular.ttf") that
 * font options and vxHost_OpenFont then accept. The bytes are borrowed: they
 * must stay (a program's embedded data does). No data or a size of 0 or less
 * registers nothing. */
VXCAPI void vxHost_AddFontData(const VXSTRING* name, const void* data, int64_t size);
/* Registers any resource's bytes under a name ("res:logo") that images and
 * fonts then open; the bytes are borrowed like a font's. */
VXCAPI void vxHost_AddResourceData(const VXSTRING* name, const void* data, int64_t size);
/* Registers a resource that is the file at the path. */
VXCAPI void vxHost_AddResourceFile(const VXSTRING* name, const VXSTRING* path);
/* The height of a font's lines in pixels (generated forms size icons by the glyph font's). */
VXCAPI int32_t vxHost_FontHeight(TTF_Font* font);
/* The folder the program runs from, ending with a separator; empty when it can't be told. */
VXCAPI VXSTRING* vxHost_FontDir(void);
/* Whether something (a file, a folder) is at the path, a UTF-8 text ended by a zero byte. */
VXCAPI VXBOOL vxHost_PathExists(const char* path);
/* Dispatches the pending events of every window and repaints them. */
VXCAPI void vxHost_PumpEvents(VX_HOST* host);
/* Synthetic input for tests and automation, delivered as the window's own events. */
VXCAPI void vxHost_SimMouseMove(VX_HOST* host, double x, double y);
VXCAPI void vxHost_SimClick(VX_HOST* host, double x, double y, int32_t button, int32_t clicks);
VXCAPI void vxHost_SimKey(VX_HOST* host, int32_t key, int32_t mods, int32_t scancode);
VXCAPI void vxHost_SimText(VX_HOST* host, const VXSTRING* text);

VXCAPI_END

#endif
