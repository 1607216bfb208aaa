/* Message boxes: the toolkit's modal message window over a form, with a
 * title, a word-wrapped text, an icon of its kind and up to three buttons,
 * each ending it with a result of the program's choosing. Enter presses the
 * default button; Escape, the close button and the window's close request
 * end it with the cancel result. */
#ifndef VXCAPI_VXMESSAGEBOX_H
#define VXCAPI_VXMESSAGEBOX_H

#include "vxcapi/vxcapi.h"

VXCAPI_BEGIN

/* The kinds: the icon beside the text (none, information, warning, error,
   question). */
enum { VX_MSGBOX_NONE = 0, VX_MSGBOX_INFO = 1, VX_MSGBOX_WARNING = 2, VX_MSGBOX_ERROR = 3, VX_MSGBOX_QUESTION = 4 };

/* A message box over the form, hidden until vxMessageBox_ShowModal, in the
 * form's fonts; null when the form is not open. */
VXCAPI VX_WIDGET* vxMessageBox_Create(VX_FORM* form);
VXCAPI void vxMessageBox_SetTitle(VX_WIDGET* box, const VXSTRING* title);
VXCAPI void vxMessageBox_SetText(VX_WIDGET* box, const VXSTRING* text);
/* One of VX_MSGBOX_NONE ... VX_MSGBOX_QUESTION; other values are ignored. */
VXCAPI void vxMessageBox_SetKind(VX_WIDGET* box, int32_t kind);
/* Adds a button, left to right, that ends the box with result; false once
 * three exist. */
VXCAPI VXBOOL vxMessageBox_AddButton(VX_WIDGET* box, const VXSTRING* text, int32_t result);
/* The button (0 the first) that Enter presses and that has the focus; -1 none. */
VXCAPI void vxMessageBox_SetDefaultButton(VX_WIDGET* box, int32_t index);
/* The result of Escape and of closing the window; without one, the last
 * button's result (0 with no buttons). */
VXCAPI void vxMessageBox_SetCancelResult(VX_WIDGET* box, int32_t result);
/* Shows the box modally over its form until a button, Enter, Escape or the
 * close button ends it; returns that result. The box is gone afterwards. */
VXCAPI int32_t vxMessageBox_ShowModal(VX_WIDGET* box);
/* Frees a box that is never shown. */
VXCAPI void vxMessageBox_Destroy(VX_WIDGET* box);

VXCAPI_END

#endif
