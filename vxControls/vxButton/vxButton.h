// Button: a push button with a caption, an optional icon on each side (a
// glyph of the icon font or a small image), four colour states, a focus ring
// and a default-button look. It clicks when the left button is released over
// it after a press on it, or when Return, Space or keypad Enter is pressed
// while it has the focus (once per press: a held key's repeats do not click
// again). Type name for styles: "Button".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vxControls/vxControl/vxBasics.h"
#include "vxControls/vxInput/vxInput.h"
#include "vxControls/vxTooltip/vxTooltip.h"

struct SDL_Texture;
struct TTF_Font;
struct VX_PAINT;

enum : int32_t { BTN_ALIGN_LEFT = 0, BTN_ALIGN_CENTER = 1, BTN_ALIGN_RIGHT = 2 };

// Colour slots in slot order: state blocks normal, Hot, Pressed, Disabled.
struct VXBUTTON_COLORS {
  uint32_t BackColor, ForeColor, BorderColor, IconColor;
  uint32_t BackColorHot, ForeColorHot, BorderColorHot, IconColorHot;
  uint32_t BackColorPressed, ForeColorPressed, BorderColorPressed, IconColorPressed;
  uint32_t BackColorDisabled, ForeColorDisabled, BorderColorDisabled, IconColorDisabled;
  uint32_t FocusRingColor;
  uint32_t DefaultBorderColor;
};
inline constexpr int32_t kButtonColorSlots = 18;

struct VXBUTTON_PAINTINFO {
  VX_WIDGET* hButton;
  VX_PAINT* Painter;
  VXRECT Bounds, ContentRect, LeftIconRect, TextRect, RightIconRect, FocusRect;
  uint8_t IsHot, IsPressed, IsEnabled, IsFocused, IsDefault;
  std::u16string Text, GlyphLeft, GlyphRight;
  SDL_Texture* ImageLeft;
  SDL_Texture* ImageRight;
  int32_t TextAlign;
};

struct VXBUTTON_MESSAGEINFO {
  VX_WIDGET* hButton;
  int32_t Kind;
  float X, Y;
  int32_t Code;
};

using BTN_ClickCallbackSub = void (*)(VX_WIDGET* button, int32_t id);
using BTN_PaintCallbackSub = void (*)(VXBUTTON_PAINTINFO* info);
using BTN_MessageCallbackFunc = bool (*)(VXBUTTON_MESSAGEINFO* info);
using BTN_TooltipCallbackFunc = std::u16string (*)(VX_WIDGET* button);

struct VXBUTTON_STATE {
  VX_WIDGET* node;
  int32_t id;
  std::u16string text, glyphLeft, glyphRight;
  SDL_Texture* imageLeft;
  SDL_Texture* imageRight;
  VXCONTROL_BASICS<BTN_PaintCallbackSub, BTN_MessageCallbackFunc, BTN_TooltipCallbackFunc> basics;
  uint8_t ownColors, shapeFixed, enabled, hover, focused, pressed, isDefault, isCancel;
  VXBUTTON_COLORS colors;
  TTF_Font* font;
  TTF_Font* glyphFont;
  int32_t textAlign;
  uint8_t autoSize;
  int32_t padLeft, padRight, padTop, padBottom, iconGap, iconWidth, iconHeight, curvature;
  int32_t borderWidth, focusGap, focusThickness;
  int32_t textWidth, fontHeight, idealWidth, idealHeight;
  VXRECT content, leftIcon, textRect, rightIcon, focusRect;
  uint8_t layoutDirty;
  BTN_ClickCallbackSub onClick;
};

VX_WIDGET* vxButton_Create(VX_WIDGET* parent, int32_t id);
std::u16string vxButton_GetText(VX_WIDGET* b);
void vxButton_SetText(VX_WIDGET* b, std::u16string_view text);
std::u16string vxButton_GetGlyphLeft(VX_WIDGET* b);
std::u16string vxButton_GetGlyphRight(VX_WIDGET* b);
// A non-empty glyph drops that side's image.
void vxButton_SetGlyphLeft(VX_WIDGET* b, std::u16string_view glyph);
void vxButton_SetGlyphRight(VX_WIDGET* b, std::u16string_view glyph);
// Loads a file or resource image for the side (empty clears); whether one is loaded now.
bool vxButton_SetImageLeft(VX_WIDGET* b, std::u16string_view name);
bool vxButton_SetImageRight(VX_WIDGET* b, std::u16string_view name);
// The value handed to the click callback; the node's own id stays.
void vxButton_SetId(VX_WIDGET* b, int32_t id);
int32_t vxButton_GetId(VX_WIDGET* b);
// The default button is drawn as such, and its form presses it on an Enter
// that the focused control does not use itself.
bool vxButton_GetDefault(VX_WIDGET* b);
void vxButton_SetDefault(VX_WIDGET* b, bool isDefault);
// The cancel button: its form presses it on an Escape that the focused
// control does not use itself. Drawn as any button.
bool vxButton_GetCancel(VX_WIDGET* b);
void vxButton_SetCancel(VX_WIDGET* b, bool isCancel);
int32_t vxButton_GetTextAlign(VX_WIDGET* b);  // Center without a button
void vxButton_SetTextAlign(VX_WIDGET* b, int32_t align);
void vxButton_SetPadding(VX_WIDGET* b, int32_t left, int32_t top, int32_t right, int32_t bottom);
int32_t vxButton_GetIconGap(VX_WIDGET* b);
void vxButton_SetIconGap(VX_WIDGET* b, int32_t pixels);
void vxButton_SetIconSize(VX_WIDGET* b, int32_t width, int32_t height);
void vxButton_SetFocusRing(VX_WIDGET* b, int32_t gap, int32_t thickness);
int32_t vxButton_GetBorderWidth(VX_WIDGET* b);
void vxButton_SetBorderWidth(VX_WIDGET* b, int32_t pixels);
int32_t vxButton_GetCornerCurvature(VX_WIDGET* b);
void vxButton_SetCornerCurvature(VX_WIDGET* b, int32_t pixels);
bool vxButton_GetAutoSize(VX_WIDGET* b);
void vxButton_SetAutoSize(VX_WIDGET* b, bool on);
void vxButton_GetIdealSize(VX_WIDGET* b, int32_t* width, int32_t* height);
void vxButton_GetColors(VX_WIDGET* b, VXBUTTON_COLORS* out);
void vxButton_SetColors(VX_WIDGET* b, const VXBUTTON_COLORS* colors);
VXBUTTON_COLORS vxButton_ThemeColors(const VXTHEME_COLORS* theme);
// Takes the colours from the theme again unless they are the program's.
void vxButton_ApplyTheme(VX_WIDGET* b, const VXTHEME_COLORS* theme);
TTF_Font* vxButton_GetFont(VX_WIDGET* b);
void vxButton_SetFont(VX_WIDGET* b, TTF_Font* font);
void vxButton_SetGlyphFont(VX_WIDGET* b, TTF_Font* font);
std::u16string vxButton_GetTooltipText(VX_WIDGET* b);
void vxButton_SetTooltipText(VX_WIDGET* b, std::u16string_view text);
void vxButton_SetHoverTime(VX_WIDGET* b, int32_t ms);
int32_t vxButton_GetHoverTime(VX_WIDGET* b);
void vxButton_SetAutoPopTime(VX_WIDGET* b, int32_t ms);
int32_t vxButton_GetAutoPopTime(VX_WIDGET* b);
void vxButton_SetReshowTime(VX_WIDGET* b, int32_t ms);
int32_t vxButton_GetReshowTime(VX_WIDGET* b);
void vxButton_SetClickCallback(VX_WIDGET* b, BTN_ClickCallbackSub callback);
void vxButton_SetPaintCallback(VX_WIDGET* b, BTN_PaintCallbackSub callback);
void vxButton_SetMessageCallback(VX_WIDGET* b, BTN_MessageCallbackFunc callback);
void vxButton_SetTooltipCallback(VX_WIDGET* b, BTN_TooltipCallbackFunc callback);
void vxButton_DefaultPaint(VX_PAINT* painter, VXBUTTON_PAINTINFO* info);
bool vxButton_Handler(VX_WIDGET* node, VX_EVENT* event);
void vxButton_InitModule();
