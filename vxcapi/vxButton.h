/* Button: a push button with text, glyphs or pictures on either side. */
#ifndef VXCAPI_VXBUTTON_H
#define VXCAPI_VXBUTTON_H

#include "vxcapi/vxcapi.h"
#include "vxcapi/vxTheme.h"

/* Declares a C interface through which a program creates a button, reads and changes its settings,
   and hooks its events. Functions that act on an existing button take its VX_WIDGET handle first,
   so this header holds no state of its own. Settings go through plain get and set calls, colours
   travel as one whole record, and events come back through function pointers registered per
   button. The property tags after the declarations name the property a call serves; colour and
   callback calls carry none. */
VXCAPI_BEGIN

enum { BTN_ALIGN_LEFT = 0, BTN_ALIGN_CENTER = 1, BTN_ALIGN_RIGHT = 2 };

/* Four states (normal, hot, pressed, disabled) with four colours each, plus two that have no state
   variants: 4 x 4 + 2 = 18 values, 72 bytes. Callers compile this layout in, so reordering or
   inserting a field breaks those not rebuilt. */
typedef struct VXBUTTON_COLORS {
  uint32_t BackColor, ForeColor, BorderColor, IconColor;
  uint32_t BackColorHot, ForeColorHot, BorderColorHot, IconColorHot;
  uint32_t BackColorPressed, ForeColorPressed, BorderColorPressed, IconColorPressed;
  uint32_t BackColorDisabled, ForeColorDisabled, BorderColorDisabled, IconColorDisabled;
  uint32_t FocusRingColor;
  uint32_t DefaultBorderColor;
} VXBUTTON_COLORS;

/* No callback type here has a user data parameter. A handler shared by several buttons tells them
   apart by the handle, or here also by the id. */
typedef void (*BTN_ClickCallbackSub)(VX_WIDGET* hButton, int32_t id);
typedef struct VXBUTTON_MESSAGEINFO {
  VX_WIDGET* hButton;
  int32_t Kind;
  float X;
  float Y;
  int32_t Code;
} VXBUTTON_MESSAGEINFO;
/* Unlike the click and paint callbacks, this one returns a value, so a handler must return a
   VXBOOL on every path. */
typedef VXBOOL (*BTN_MessageCallbackFunc)(VXBUTTON_MESSAGEINFO* info /* by pointer */);
typedef VXUSTRING* (*BTN_TooltipCallbackFunc)(VX_WIDGET* button);
typedef struct VXBUTTON_PAINTINFO {
  VX_WIDGET* hButton;
  VX_PAINT* Painter;
  VXRECT Bounds;
  VXRECT ContentRect;
  VXRECT LeftIconRect;
  VXRECT TextRect;
  VXRECT RightIconRect;
  VXRECT FocusRect;
  /* The flags are single bytes, not VXBOOL as in the chip's paint record. A binding that declares
     them wider shifts every field from here on. */
  uint8_t IsHot;
  uint8_t IsPressed;
  uint8_t IsEnabled;
  uint8_t IsFocused;
  uint8_t IsDefault;
  VXUSTRING Text;
  VXUSTRING GlyphLeft;
  VXUSTRING GlyphRight;
  void* ImageLeft;
  void* ImageRight;
  int32_t TextAlign;
} VXBUTTON_PAINTINFO;
typedef void (*BTN_PaintCallbackSub)(VXBUTTON_PAINTINFO* info /* by pointer */);

/* The control: Button */
VXCAPI VX_WIDGET* vxButton_Create(VX_WIDGET* parent, int32_t id);
VXCAPI VXSTRING* vxButton_GetText(VX_WIDGET* button); /* property Text */
VXCAPI void vxButton_SetText(VX_WIDGET* button, const VXSTRING* text); /* property Text */
VXCAPI int32_t vxButton_GetTextAlign(VX_WIDGET* button); /* property TextAlign */
/* The alignment is a plain int32_t, so the compiler does not hold callers to the BTN_ALIGN_ values
   0 to 2. */
VXCAPI void vxButton_SetTextAlign(VX_WIDGET* button, int32_t align); /* property TextAlign */
VXCAPI VXBOOL vxButton_GetAutoSize(VX_WIDGET* button); /* property AutoSize */
VXCAPI void vxButton_SetAutoSize(VX_WIDGET* button, VXBOOL on); /* property AutoSize */
VXCAPI VXBOOL vxButton_GetDefault(VX_WIDGET* button); /* property Default */
VXCAPI void vxButton_SetDefault(VX_WIDGET* button, VXBOOL isDefault); /* property Default */
VXCAPI VXBOOL vxButton_GetCancel(VX_WIDGET* button); /* property Cancel */
VXCAPI void vxButton_SetCancel(VX_WIDGET* button, VXBOOL isCancel); /* property Cancel */
VXCAPI int32_t vxButton_GetCornerCurvature(VX_WIDGET* button); /* property CornerCurvature */
VXCAPI void vxButton_SetCornerCurvature(VX_WIDGET* button, int32_t pixels); /* property CornerCurvature */
VXCAPI VXSTRING* vxButton_GetTooltipText(VX_WIDGET* button); /* property TooltipText */
VXCAPI void vxButton_SetTooltipText(VX_WIDGET* button, const VXSTRING* text); /* property TooltipText */
VXCAPI VXSTRING* vxButton_GetGlyphLeft(VX_WIDGET* button); /* property GlyphLeft */
VXCAPI void vxButton_SetGlyphLeft(VX_WIDGET* button, const VXSTRING* glyph); /* property GlyphLeft */
VXCAPI VXSTRING* vxButton_GetGlyphRight(VX_WIDGET* button); /* property GlyphRight */
VXCAPI void vxButton_SetGlyphRight(VX_WIDGET* button, const VXSTRING* glyph); /* property GlyphRight */
VXCAPI TTF_Font* vxButton_GetFont(VX_WIDGET* button); /* property Font */
VXCAPI void vxButton_SetFont(VX_WIDGET* button, TTF_Font* font); /* property Font */
/* Takes the picture by name and reports a VXBOOL result, whereas the paint record carries pictures
   as untyped pointers. */
VXCAPI VXBOOL vxButton_SetImageLeft(VX_WIDGET* button, const VXSTRING* name); /* property ImageLeft */
VXCAPI VXBOOL vxButton_SetImageRight(VX_WIDGET* button, const VXSTRING* name); /* property ImageRight */
VXCAPI void vxButton_SetGlyphFont(VX_WIDGET* button, TTF_Font* font); /* property GlyphFont */
VXCAPI int32_t vxButton_GetHoverTime(VX_WIDGET* button); /* property HoverTime */
VXCAPI void vxButton_SetHoverTime(VX_WIDGET* button, int32_t ms); /* property HoverTime */
VXCAPI int32_t vxButton_GetAutoPopTime(VX_WIDGET* button); /* property AutoPopTime */
VXCAPI void vxButton_SetAutoPopTime(VX_WIDGET* button, int32_t ms); /* property AutoPopTime */
VXCAPI int32_t vxButton_GetReshowTime(VX_WIDGET* button); /* property ReshowTime */
VXCAPI void vxButton_SetReshowTime(VX_WIDGET* button, int32_t ms); /* property ReshowTime */
/* Sets all four sides in one call, so changing one side means passing the other three again. */
VXCAPI void vxButton_SetPadding(VX_WIDGET* button, int32_t left, int32_t top, int32_t right, int32_t bottom); /* property Padding */
VXCAPI int32_t vxButton_GetIconGap(VX_WIDGET* button); /* property IconGap */
VXCAPI void vxButton_SetIconGap(VX_WIDGET* button, int32_t pixels); /* property IconGap */
VXCAPI void vxButton_SetIconSize(VX_WIDGET* button, int32_t width, int32_t height); /* property IconSize */
VXCAPI void vxButton_SetFocusRing(VX_WIDGET* button, int32_t gap, int32_t thickness); /* property FocusRing */
VXCAPI int32_t vxButton_GetBorderWidth(VX_WIDGET* button); /* property BorderWidth */
VXCAPI void vxButton_SetBorderWidth(VX_WIDGET* button, int32_t pixels); /* property BorderWidth */
VXCAPI void vxButton_GetColors(VX_WIDGET* button, VXBUTTON_COLORS* out);
/* Takes the full record. To change one colour, fill a record with vxButton_GetColors, edit that
   field and pass it back, or the other 17 values are replaced too. */
VXCAPI void vxButton_SetColors(VX_WIDGET* button, const VXBUTTON_COLORS* colors);
/* Has no button parameter: it derives a record from the theme, which reaches a button only through
   vxButton_SetColors. */
VXCAPI void vxButton_ThemeColors(const VXTHEME_COLORS* theme, VXBUTTON_COLORS* out);
VXCAPI void vxButton_SetClickCallback(VX_WIDGET* button, BTN_ClickCallbackSub callback);
VXCAPI void vxButton_SetMessageCallback(VX_WIDGET* button, BTN_MessageCallbackFunc callback);
VXCAPI void vxButton_SetTooltipCallback(VX_WIDGET* button, BTN_TooltipCallbackFunc callback);
VXCAPI void vxButton_SetPaintCallback(VX_WIDGET* button, BTN_PaintCallbackSub callback);

VXCAPI_END

#endif
