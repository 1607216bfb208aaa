/* Forms: a program's windows, each with one client widget that fills it,
 * fonts by role, window callbacks and placement. A form's handle is its
 * VX_FORM record, which stays valid until the form is destroyed. */
#ifndef VXCAPI_VXFORMS_H
#define VXCAPI_VXFORMS_H

#include "vxcapi/vxcapi.h"
#include "vxcapi/vxApp.h"
#include "vxcapi/vxHost.h"
#include "vxcapi/vxLayout.h"
#include "vxcapi/vxPaint.h"

/* Lets a program open windows, react to them and tear them down. vxForm_Create gives the record
   that the other form calls take, and its Host and Widget lead on to the calls of vxHost.h. The
   callbacks receive the form but no user pointer, so a handler finds the program's own state
   through the form's Tag. A modal run hands its answer back as the return value of
   vxForm_ShowModal, passed in through vxForm_EndModal. */
VXCAPI_BEGIN

enum {
  VXFONT_UI = 0,
  VXFONT_UI_SMALL = 1,
  VXFONT_UI_BOLD = 2,
  VXFONT_UI_LARGE = 3,
  VXFONT_GLYPH = 4,
  VXFONT_GLYPH_LARGE = 5,
  VXFONT_MONO = 6,
};
enum { VXFORM_POS_DEFAULT = 0, VXFORM_POS_CENTER_SCREEN = 1, VXFORM_POS_CENTER_OWNER = 2 };
enum { VXFORM_STATE_NORMAL = 0, VXFORM_STATE_MAXIMIZED = 1, VXFORM_STATE_MINIMIZED = 2 };
/* A call on a form that is not live returns 0 as well, so a caller of vxForm_ShowModal can't tell
   that case from VXFORM_RESULT_NONE; real answers need other values. */
enum { VXFORM_RESULT_NONE = 0, VXFORM_RESULT_OK = 1, VXFORM_RESULT_CANCEL = 2 };

typedef void (*VXFORM_RESIZE_PROC)(VX_FORM* form, int32_t newWidth, int32_t newHeight);
typedef void (*VXFORM_PAINT_PROC)(VX_FORM* form, VX_PAINT* painter);
/* The result is a single byte: return a comparison rather than a masked int, since 0x100 cut down
   to int8_t becomes 0 and reads as false. */
typedef VXBOOL (*VXFORM_KEY_PROC)(VX_FORM* form, int32_t keyCode, int32_t mods);
typedef VXBOOL (*VXFORM_CLOSE_PROC)(VX_FORM* form);
typedef void (*VXFORM_PROC)(VX_FORM* form);

VXCAPI VX_FORM* vxForm_Create(const VXSTRING* caption, int32_t width, int32_t height, VX_FORM* owner);
VXCAPI void vxForm_Show(VX_FORM* form);
VXCAPI int32_t vxForm_ShowModal(VX_FORM* form);
VXCAPI void vxForm_EndModal(VX_FORM* form, int32_t result);
VXCAPI void vxForm_Close(VX_FORM* form);
VXCAPI void vxForm_Destroy(VX_FORM* form);
VXCAPI void vxForm_Invalidate(VX_FORM* form);
VXCAPI VX_HOST* vxForm_Host(VX_FORM* form);
VXCAPI VX_WIDGET* vxForm_Widget(VX_FORM* form);
VXCAPI VX_FORM* vxForm_FromHost(VX_HOST* host);
VXCAPI VX_FORM* vxForm_FromWidget(VX_WIDGET* widget);
VXCAPI int32_t vxForm_Scale(VX_FORM* form, int32_t value);
VXCAPI TTF_Font* vxForm_Font(VX_FORM* form, int32_t role);
VXCAPI void vxForm_SetStartPosition(VX_FORM* form, int32_t position);
VXCAPI void vxForm_SetWindowState(VX_FORM* form, int32_t state);
VXCAPI void vxForm_SetMinSize(VX_FORM* form, int32_t width, int32_t height);
VXCAPI void vxForm_SetMaxSize(VX_FORM* form, int32_t width, int32_t height);
VXCAPI void vxForm_SetResizable(VX_FORM* form, VXBOOL resizable);
VXCAPI void vxForm_SetAlwaysOnTop(VX_FORM* form, VXBOOL onTop);
VXCAPI VXBOOL vxForm_SetIcon(VX_FORM* form, const VXSTRING* name);
VXCAPI void vxForm_OnResize(VX_FORM* form, VXFORM_RESIZE_PROC proc);
VXCAPI void vxForm_OnPaint(VX_FORM* form, VXFORM_PAINT_PROC proc);
VXCAPI void vxForm_OnKeyDown(VX_FORM* form, VXFORM_KEY_PROC proc);
VXCAPI void vxForm_OnClose(VX_FORM* form, VXFORM_CLOSE_PROC proc);
VXCAPI void vxForm_OnDestroy(VX_FORM* form, VXFORM_PROC proc);
VXCAPI void vxForm_OnThemeChanged(VX_FORM* form, VXFORM_PROC proc);

VXCAPI void* vxForms_ObjectOf(VX_WIDGET* widget);
/* The text returned is a temporary that the caller's code has to release. */
VXCAPI VXSTRING* vxForms_Tr(const VXSTRING* key, const VXSTRING* text);

VXCAPI_END

#endif
