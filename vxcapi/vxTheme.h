/* Themes: the colours of the roles that controls take their colours from. */
#ifndef VXCAPI_VXTHEME_H
#define VXCAPI_VXTHEME_H

#include "vxcapi/vxcapi.h"

/* Describes a theme as one colour per role, plus records that tell controls where else to take a
   colour from. A VXCOLOR_SRC names a target and a kind of source; the vxTheme_Src calls build one
   for each kind except VXSRC_NONE, and arrays of them make up styles, type recipes and the sources
   given to a single widget. The colour fields, the role indices and the length of a style's array
   have to change together. */
VXCAPI_BEGIN

typedef struct VXTHEME_COLORS {
  /* Not a role, so role 0 is the field after it. Its one byte and 3 of padding put role n at byte
     4 + 4 * n: Text, role 4, at 20 and Error, role 22, at 92. */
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

/* Role indices, in the order of the fields above. */
enum {
  VXROLE_Window = 0,
  VXROLE_Surface = 1,
  VXROLE_SurfaceHot = 2,
  VXROLE_SurfaceDisabled = 3,
  VXROLE_Text = 4,
  VXROLE_TextHot = 5,
  VXROLE_TextStrong = 6,
  VXROLE_TextDim = 7,
  VXROLE_TextDisabled = 8,
  VXROLE_Accent = 9,
  VXROLE_AccentHot = 10,
  VXROLE_FocusRing = 11,
  VXROLE_Border = 12,
  VXROLE_BorderDisabled = 13,
  VXROLE_Divider = 14,
  VXROLE_Selected = 15,
  VXROLE_SelectedText = 16,
  VXROLE_Popup = 17,
  VXROLE_PopupText = 18,
  VXROLE_Track = 19,
  VXROLE_Success = 20,
  VXROLE_Warning = 21,
  VXROLE_Error = 22,
};

/* Kinds of colour source. */
enum {
  /* Being 0, it is the kind of any entry cleared to zeros. */
  VXSRC_NONE = 0,
  VXSRC_ROLE = 1,
  VXSRC_FIXED = 2,
  VXSRC_FIXED2 = 3,
  VXSRC_DERIVE = 4,
};

/* How a derived colour follows its source. */
enum {
  VXDERIVE_SAME = 0,
  VXDERIVE_HOT = 1,
  VXDERIVE_PRESSED = 2,
  VXDERIVE_DISABLED = 3,
};

typedef struct VXCOLOR_SRC {
  uint16_t Target;
  uint8_t Kind;
  uint8_t Arg;
  uint32_t Value;
  /* A second colour is needed for VXSRC_FIXED2, which carries one for dark and one for light
     themes. */
  uint32_t Value2;
} VXCOLOR_SRC;

typedef struct VXTHEME_STYLE {
  /* Has room for one entry per role, 0 to 22; a further role needs a longer array. */
  VXCOLOR_SRC remap[23];
  char Name[32];
} VXTHEME_STYLE;

typedef struct VXTHEME_TYPERECIPE {
  char TypeName[32];
  char StyleName[32];
  /* The record holds only this pointer and the count n, not the entries, so the array must stay in
     place as long as the recipe is read. */
  const VXCOLOR_SRC* pSrc;
  int32_t n;
} VXTHEME_TYPERECIPE;

typedef struct VXTHEME_SHAPE {
  int32_t CornerRadius;
  int32_t BorderWidth;
} VXTHEME_SHAPE;

VXCAPI void vxTheme_Current(VXTHEME_COLORS* out);
VXCAPI VXSTRING* vxTheme_RoleName(int32_t role);
VXCAPI int32_t vxTheme_RoleIndex(const VXSTRING* name);

VXCAPI VXTHEME_COLORS vxTheme_Dark(void);
VXCAPI VXTHEME_COLORS vxTheme_Light(void);
/* The base comes by value, so the caller's own colours stay as they are and the result is a new
   set. */
VXCAPI VXTHEME_COLORS vxTheme_Derive(VXTHEME_COLORS base, uint32_t accent);
VXCAPI VXCOLOR_SRC vxTheme_SrcRole(uint16_t target, uint8_t role);
VXCAPI VXCOLOR_SRC vxTheme_SrcFixed(uint16_t target, uint32_t color);
VXCAPI VXCOLOR_SRC vxTheme_SrcFixed2(uint16_t target, uint32_t dark, uint32_t light);
VXCAPI VXCOLOR_SRC vxTheme_SrcDerive(uint16_t target, uint8_t mode, uint32_t source);
VXCAPI void vxTheme_SetShape(VXTHEME_SHAPE shape);
VXCAPI void vxTheme_SetStyles(const VXTHEME_STYLE* styles, int32_t count);
VXCAPI void vxTheme_SetTypeRecipes(const VXTHEME_TYPERECIPE* recipes, int32_t count);
VXCAPI void vxTheme_SetRecipeNamed(VX_WIDGET* widget, const VXSTRING* styleName, const VXCOLOR_SRC* sources, int32_t count);

VXCAPI_END

#endif
