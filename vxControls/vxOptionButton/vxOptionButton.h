// OptionButton: a round radio button with a one-line caption. Option buttons
// made under the same parent with the same group id form a group in which at
// most one is checked. A click or Space checks one (never unchecks it), the
// arrow keys move the focus and the check to the next member of the group
// (wrapping, skipping disabled and hidden ones), and Tab reaches exactly one
// member per group: the checked one, else the first enabled one, or the one
// with the focus. User changes call CheckChanged first for the member that
// lost the check, then for the one that gained it. Type name for styles:
// "OptionButton".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vxControls/vxControl/vxBasics.h"
#include "vxControls/vxInput/vxInput.h"
#include "vxControls/vxTooltip/vxTooltip.h"

struct VX_PAINT;

enum : int32_t { OPT_BOXALIGN_LEFT = 0, OPT_BOXALIGN_RIGHT = 1 };
enum : int32_t { OPT_TEXTALIGN_LEFT = 0, OPT_TEXTALIGN_CENTER = 1, OPT_TEXTALIGN_RIGHT = 2 };

// Colour slots: five blocks of four states (normal, Hot, Pressed, Disabled), then the focus ring.
struct VXOPTIONBUTTON_COLORS {
  uint32_t BackColor, BackColorHot, BackColorPressed, BackColorDisabled;
  uint32_t ForeColor, ForeColorHot, ForeColorPressed, ForeColorDisabled;
  uint32_t RingColor, RingColorHot, RingColorPressed, RingColorDisabled;
  uint32_t RingColorChecked, RingColorCheckedHot, RingColorCheckedPressed, RingColorCheckedDisabled;
  uint32_t DotColor, DotColorHot, DotColorPressed, DotColorDisabled;
  uint32_t FocusRingColor;
};
inline constexpr int32_t kOptionButtonColorSlots = 21;

struct VXOPTIONBUTTON_PAINTINFO {
  VX_WIDGET* hOptionButton;
  VX_PAINT* Painter;
  VXRECT Bounds, ContentRect, BoxRect, RingRect, DotRect, TextRect, FocusRect;
  uint8_t IsChecked, IsHot, IsPressed, IsEnabled, IsFocused;
  std::u16string Text;
  int32_t RingThickness, BoxAlign, TextAlign;
};

struct VXOPTIONBUTTON_MESSAGEINFO {
  VX_WIDGET* hOptionButton;
  int32_t Kind;
  float X, Y;
  int32_t Code;
};

using OPT_CheckChangedCallbackSub = void (*)(VX_WIDGET* hOptionButton, bool isChecked);
using OPT_PaintCallbackSub = void (*)(VXOPTIONBUTTON_PAINTINFO* info);
using OPT_TooltipCallbackFunc = std::u16string (*)(VX_WIDGET* hOptionButton);
using OPT_MessageCallbackFunc = bool (*)(VXOPTIONBUTTON_MESSAGEINFO* m);

struct VXOPTIONBUTTON_STATE {
  VX_WIDGET* widget;
  int32_t id;
  VX_WIDGET* groupParent;
  int32_t groupId;
  VXCONTROL_BASICS<OPT_PaintCallbackSub, OPT_MessageCallbackFunc, OPT_TooltipCallbackFunc> basics;
  std::u16string text;
  bool focusCurvatureSet;
  bool checked;
  uint8_t enabled, hot, focused, pressed;
  VXOPTIONBUTTON_COLORS colors;
  TTF_Font* font;
  int32_t boxAlign, textAlign;
  bool autoSize;
  int32_t padLeft, padTop, padRight, padBottom, boxGap, boxWidth, boxHeight, ringThickness, dotSize;
  int32_t focusGap, focusCurvature, focusThickness;
  int32_t textWidth, fontHeight, idealWidth, idealHeight, dotDiameter;
  VXRECT contentRect, boxRect, ringRect, dotRect, textRect, focusRect;
  bool layoutStale;
  OPT_CheckChangedCallbackSub onCheckChanged;
};

VX_WIDGET* vxOptionButton_Create(VX_WIDGET* parent, int32_t id, int32_t groupId);
void vxOptionButton_InitModule();
bool vxOptionButton_Handler(VX_WIDGET* node, VX_EVENT* event);
void vxOptionButton_GetIdealSize(VX_WIDGET* ob, int32_t* width, int32_t* height);
std::u16string vxOptionButton_GetText(VX_WIDGET* ob);
void vxOptionButton_SetText(VX_WIDGET* ob, std::u16string_view text);
bool vxOptionButton_GetChecked(VX_WIDGET* ob);
void vxOptionButton_SetChecked(VX_WIDGET* ob, bool checked);
int32_t vxOptionButton_GetGroupID(VX_WIDGET* ob);
void vxOptionButton_SetGroupID(VX_WIDGET* ob, int32_t groupId);
int32_t vxOptionButton_GetBoxAlign(VX_WIDGET* ob);
void vxOptionButton_SetBoxAlign(VX_WIDGET* ob, int32_t align);
int32_t vxOptionButton_GetTextAlign(VX_WIDGET* ob);
void vxOptionButton_SetTextAlign(VX_WIDGET* ob, int32_t align);
void vxOptionButton_SetPadding(VX_WIDGET* ob, int32_t left, int32_t top, int32_t right, int32_t bottom);
void vxOptionButton_GetPadding(VX_WIDGET* ob, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom);
int32_t vxOptionButton_GetBoxGap(VX_WIDGET* ob);
void vxOptionButton_SetBoxGap(VX_WIDGET* ob, int32_t pixels);
void vxOptionButton_SetBoxSize(VX_WIDGET* ob, int32_t width, int32_t height);
void vxOptionButton_GetBoxSize(VX_WIDGET* ob, int32_t* width, int32_t* height);
int32_t vxOptionButton_GetRingThickness(VX_WIDGET* ob);
void vxOptionButton_SetRingThickness(VX_WIDGET* ob, int32_t pixels);
int32_t vxOptionButton_GetDotSize(VX_WIDGET* ob);
void vxOptionButton_SetDotSize(VX_WIDGET* ob, int32_t pixels);
void vxOptionButton_SetFocusRing(VX_WIDGET* ob, int32_t gap, int32_t thickness);
void vxOptionButton_GetFocusRing(VX_WIDGET* ob, int32_t* gap, int32_t* thickness);
int32_t vxOptionButton_GetFocusCurvature(VX_WIDGET* ob);
void vxOptionButton_SetFocusCurvature(VX_WIDGET* ob, int32_t pixels);
bool vxOptionButton_GetAutoSize(VX_WIDGET* ob);
void vxOptionButton_SetAutoSize(VX_WIDGET* ob, bool on);
void vxOptionButton_GetColors(VX_WIDGET* ob, VXOPTIONBUTTON_COLORS* out);
VXOPTIONBUTTON_COLORS vxOptionButton_ThemeColors(const VXTHEME_COLORS* theme);
TTF_Font* vxOptionButton_GetFont(VX_WIDGET* ob);
void vxOptionButton_SetFont(VX_WIDGET* ob, TTF_Font* font);
std::u16string vxOptionButton_GetTooltipText(VX_WIDGET* ob);
void vxOptionButton_SetTooltipText(VX_WIDGET* ob, std::u16string_view text);
void vxOptionButton_SetHoverTime(VX_WIDGET* ob, int32_t ms);
int32_t vxOptionButton_GetHoverTime(VX_WIDGET* ob);
void vxOptionButton_SetAutoPopTime(VX_WIDGET* ob, int32_t ms);
int32_t vxOptionButton_GetAutoPopTime(VX_WIDGET* ob);
void vxOptionButton_SetReshowTime(VX_WIDGET* ob, int32_t ms);
int32_t vxOptionButton_GetReshowTime(VX_WIDGET* ob);
void vxOptionButton_SetCheckChangedCallback(VX_WIDGET* ob, OPT_CheckChangedCallbackSub callback);
void vxOptionButton_SetPaintCallback(VX_WIDGET* ob, OPT_PaintCallbackSub callback);
void vxOptionButton_SetTooltipCallback(VX_WIDGET* ob, OPT_TooltipCallbackFunc callback);
void vxOptionButton_SetMessageCallback(VX_WIDGET* ob, OPT_MessageCallbackFunc callback);
