/* Message boxes: the toolkit's modal message window over a form, with a
 * title, a word-wrapped text, an icon of its kind and up to three buttons,
 * each ending it with a result of the program's choosing. Enter presses the
 * default button; Escape, the close button and the window's close request
 * end it with the cancel result. */
#ifndef VXCAPI_VXMESSAGEBOX_H
#define VXCAPI_VXMESSAGEBOX_H

#include "vxcapi/vxcapi.h"

VXCAPI_BEGIN

enum { VX_MSGBOX_NONE = 0, VX_MSGBOX_INFO = 1, VX_MSGBOX_WARNING = 2, VX_MSGBOX_ERROR = 3, VX_MSGBOX_QUESTION = 4 };

VXCAPI VX_WIDGET* vxMessageBox_Create(VX_FORM* form);
VXCAPI void vxMessageBox_SetTitle(VX_WIDGET* box, const VXSTRING* title);
VXCAPI void vxMessageBox_SetText(VX_WIDGET* box, const VXSTRING* text);
VXCAPI void vxMessageBox_SetKind(VX_WIDGET* box, int32_t kind);
VXCAPI VXBOOL vxMessageBox_AddButton(VX_WIDGET* box, const VXSTRING* text, int32_t result);
VXCAPI void vxMessageBox_SetDefaultButton(VX_WIDGET* box, int32_t index);
VXCAPI void vxMessageBox_SetCancelResult(VX_WIDGET* box, int32_t result);
VXCAPI int32_t vxMessageBox_ShowModal(VX_WIDGET* box);
VXCAPI void vxMessageBox_Destroy(VX_WIDGET* box);

VXCAPI_END

#endif
