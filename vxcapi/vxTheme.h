/* Themes: the colours of the roles that controls take their colours from. */
#ifndef VXCAPI_VXTHEME_H
#define VXCAPI_VXTHEME_H

#include "vxcapi/vxcapi.h"

VXCAPI_BEGIN

/* Colours are ARGB (0xAARRGGBB). */
typedef struct VXTHEME_COLORS {
  VXBOOL IsDark;
  uint32_t Window;
  uint32_t Surface;
  uint32_t SurfaceHot;
  uint32_t SurfaceDisabled;
  uint32_t Text;
  uint32_t TextHot;
  uint32_t TextStrong;
  uint32_t TextDim;
  uint32_t TextDisabled;
  uint32_t Accent;
  uint32_t AccentHot;
  uint32_t FocusRing;
  uint32_t Border;
  uint32_t BorderDisabled;
  uint32_t Divider;
  uint32_t Selected;
  uint32_t SelectedText;
  uint32_t Popup;
  uint32_t PopupText;
  uint32_t Track;
  uint32_t Success;
  uint32_t Warning;
  uint32_t Error;
} VXTHEME_COLORS;

/* The current theme's colours. */
VXCAPI void vxTheme_Current(VXTHEME_COLORS* out);
/* The name of role 0 to 22; the empty text for any other index. */
VXCAPI VXSTRING* vxTheme_RoleName(int32_t role);
/* The index of the role of that exact name, or -1. */
VXCAPI int32_t vxTheme_RoleIndex(const VXSTRING* name);

VXCAPI_END

#endif
