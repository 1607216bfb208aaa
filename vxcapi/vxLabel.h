/* Label: text in a rectangle, one line or wrapped, aligned both ways, with
 * optional links. */
#ifndef VXCAPI_VXLABEL_H
#define VXCAPI_VXLABEL_H

#include "vxcapi/vxcapi.h"
#include "vxcapi/vxTheme.h"

VXCAPI_BEGIN

enum { LBL_ALIGN_LEFT = 0, LBL_ALIGN_CENTER = 1, LBL_ALIGN_RIGHT = 2 };
enum { LBL_VALIGN_TOP = 0, LBL_VALIGN_CENTER = 1, LBL_VALIGN_BOTTOM = 2 };

typedef struct VXLABEL_COLORS {
  uint32_t TextColor;
  uint32_t TextColorDisabled;
  uint32_t BackColor;
  uint32_t LinkColor;
  uint32_t LinkColorHot;
} VXLABEL_COLORS;

typedef void (*LBL_ClickCallbackSub)(VX_WIDGET* hLabel, int32_t id);
typedef VXBOOL (*LBL_LinkClickFunc)(VX_WIDGET* hLabel, int32_t id, int32_t index, VXUSTRING* url);

/* The control: Label */
VXCAPI VX_WIDGET* vxLabel_Create(VX_WIDGET* parent, int32_t id);
VXCAPI VXSTRING* vxLabel_GetText(VX_WIDGET* label); /* property Text */
VXCAPI void vxLabel_SetText(VX_WIDGET* label, const VXSTRING* text); /* property Text */
VXCAPI int32_t vxLabel_GetAlign(VX_WIDGET* label); /* property Align */
VXCAPI void vxLabel_SetAlign(VX_WIDGET* label, int32_t align); /* property Align */
VXCAPI int32_t vxLabel_GetVAlign(VX_WIDGET* label); /* property VAlign */
VXCAPI void vxLabel_SetVAlign(VX_WIDGET* label, int32_t align); /* property VAlign */
VXCAPI VXBOOL vxLabel_GetWordWrap(VX_WIDGET* label); /* property WordWrap */
VXCAPI void vxLabel_SetWordWrap(VX_WIDGET* label, VXBOOL on); /* property WordWrap */
VXCAPI VXBOOL vxLabel_GetEllipsis(VX_WIDGET* label); /* property Ellipsis */
VXCAPI void vxLabel_SetEllipsis(VX_WIDGET* label, VXBOOL on); /* property Ellipsis */
VXCAPI VXBOOL vxLabel_GetAutoSize(VX_WIDGET* label); /* property AutoSize */
VXCAPI void vxLabel_SetAutoSize(VX_WIDGET* label, VXBOOL on); /* property AutoSize */
VXCAPI uint32_t vxLabel_GetTextColor(VX_WIDGET* label); /* property TextColor */
VXCAPI void vxLabel_SetTextColor(VX_WIDGET* label, uint32_t color); /* property TextColor */
VXCAPI uint32_t vxLabel_GetBackColor(VX_WIDGET* label); /* property BackColor */
VXCAPI void vxLabel_SetBackColor(VX_WIDGET* label, uint32_t color); /* property BackColor */
VXCAPI VXBOOL vxLabel_GetTransparent(VX_WIDGET* label); /* property Transparent */
VXCAPI void vxLabel_SetTransparent(VX_WIDGET* label, VXBOOL on); /* property Transparent */
VXCAPI TTF_Font* vxLabel_GetFont(VX_WIDGET* label); /* property Font */
VXCAPI void vxLabel_SetFont(VX_WIDGET* label, TTF_Font* font); /* property Font */
VXCAPI VXSTRING* vxLabel_GetLinksText(VX_WIDGET* label); /* property Links */
VXCAPI void vxLabel_SetLinksText(VX_WIDGET* label, const VXSTRING* links); /* property Links */
VXCAPI uint32_t vxLabel_GetLinkColor(VX_WIDGET* label); /* property LinkColor */
VXCAPI void vxLabel_SetLinkColor(VX_WIDGET* label, uint32_t color, uint32_t hotColor /* = 0 */); /* property LinkColor */
VXCAPI uint32_t vxLabel_GetLinkColorHot(VX_WIDGET* label); /* property LinkColorHot */
VXCAPI void vxLabel_SetLinkColorHot(VX_WIDGET* label, uint32_t color); /* property LinkColorHot */
VXCAPI void vxLabel_GetColors(VX_WIDGET* label, VXLABEL_COLORS* out);
VXCAPI void vxLabel_ThemeColors(const VXTHEME_COLORS* theme, VXLABEL_COLORS* out);
VXCAPI void vxLabel_SetClickCallback(VX_WIDGET* label, LBL_ClickCallbackSub callback);
VXCAPI void vxLabel_SetLinkClickCallback(VX_WIDGET* label, LBL_LinkClickFunc callback);

VXCAPI_END

#endif
