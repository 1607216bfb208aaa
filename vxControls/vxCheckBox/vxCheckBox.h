// CheckBox: a box with a check mark and a one-line caption. A click, Space,
// Return or keypad Enter flips Checked and reports it through CheckChanged;
// the program's own SetChecked never reports. The box painter is shared with
// the tree/list view, which also draws the mixed state. Type name: "CheckBox".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vxControls/vxControl/vxBasics.h"
#include "vxControls/vxInput/vxInput.h"
#include "vxControls/vxTooltip/vxTooltip.h"

struct TTF_Font;
struct VX_PAINT;

enum : int32_t { CHK_BOXSTYLE_VECTOR = 0, CHK_BOXSTYLE_GLYPH = 1 };
enum : int32_t { CHK_BOXALIGN_LEFT = 0, CHK_BOXALIGN_RIGHT = 1 };
enum : int32_t { CHK_TEXTALIGN_LEFT = 0, CHK_TEXTALIGN_CENTER = 1, CHK_TEXTALIGN_RIGHT = 2 };
// Check states of vxCheckBox_DrawBox.
enum : int32_t { CHK_UNCHECKED = 0, CHK_CHECKED = 1, CHK_MIXED = 2 };

// 17 slots in slot order; groups of four by visual state.
struct VXCHECKBOX_COLORS {
  uint32_t BackColor, BackColorHot, BackColorPressed, BackColorDisabled;
  uint32_t TextColor, TextColorHot, TextColorPressed, TextColorDisabled;
  uint32_t BoxColor, BoxColorHot, BoxColorPressed, BoxColorDisabled;
  uint32_t BoxColorChecked, BoxColorCheckedHot, BoxColorCheckedPressed, BoxColorCheckedDisabled;
  uint32_t FocusRingColor;
};
inline constexpr int32_t kCheckBoxColorSlots = 17;

struct VXCHECKBOX_PAINTINFO {
  VX_WIDGET* hCheckBox;
  VX_PAINT* Painter;
  VXRECT Bounds, ContentRect, BoxRect, TextRect, FocusRect;
  uint8_t IsChecked, IsHot, IsPressed, IsEnabled, IsFocused;
  std::u16string Text;
  std::u16string Glyph;
  int32_t BoxAlign, TextAlign, BoxStyle;
};

struct VXCHECKBOX_MESSAGEINFO {
  VX_WIDGET* hCheckBox;
  int32_t Kind;
  float X, Y;
  int32_t Code;
};

using CHK_CheckChangedCallbackSub = void (*)(VX_WIDGET* box, bool checked);
using CHK_PaintCallbackSub = void (*)(VXCHECKBOX_PAINTINFO* info);
using CHK_MessageCallbackFunc = bool (*)(VXCHECKBOX_MESSAGEINFO* info);
using CHK_TooltipCallbackFunc = std::u16string (*)(VX_WIDGET* box);

struct VXCHECKBOX_STATE {
  VX_WIDGET* node;
  int32_t id;
  VXCONTROL_BASICS<CHK_PaintCallbackSub, CHK_MessageCallbackFunc, CHK_TooltipCallbackFunc> basics;
  std::u16string text, glyphUnchecked, glyphChecked;
  uint8_t focusCurvatureSet, checked, enabled, hot, focused, pressed;
  VXCHECKBOX_COLORS colors;
  TTF_Font* font;
  TTF_Font* glyphFont;
  int32_t boxStyle, boxAlign, textAlign;
  uint8_t autoSize;
  int32_t padLeft, padTop, padRight, padBottom, boxGap, boxWidth, boxHeight, focusGap;
  int32_t focusCurvature, focusThickness;
  int32_t textWidth, fontHeight, idealWidth, idealHeight;
  VXRECT content, box, textRect, focusRect;
  uint8_t layoutStale;
  CHK_CheckChangedCallbackSub onCheckChanged;
};

VX_WIDGET* vxCheckBox_Create(VX_WIDGET* parent, int32_t id);
void vxCheckBox_GetIdealSize(VX_WIDGET* box, int32_t* width, int32_t* height);
// The box alone, for the check box and the tree/list view's rows.
void vxCheckBox_DrawBox(VX_PAINT* painter, const VXRECT* rect, int32_t checkState,
                        const VXCHECKBOX_COLORS* colors, int32_t visualState, int32_t boxStyle,
                        TTF_Font* glyphFont, std::u16string_view glyphUnchecked,
                        std::u16string_view glyphChecked);
int32_t vxCheckBox_VisualState(bool enabled, bool pressed, bool hot);
std::u16string vxCheckBox_GetText(VX_WIDGET* box);
void vxCheckBox_SetText(VX_WIDGET* box, std::u16string_view text);
std::u16string vxCheckBox_GetGlyphUnchecked(VX_WIDGET* box);
void vxCheckBox_SetGlyphUnchecked(VX_WIDGET* box, std::u16string_view glyph);
std::u16string vxCheckBox_GetGlyphChecked(VX_WIDGET* box);
void vxCheckBox_SetGlyphChecked(VX_WIDGET* box, std::u16string_view glyph);
int32_t vxCheckBox_GetBoxStyle(VX_WIDGET* box);
void vxCheckBox_SetBoxStyle(VX_WIDGET* box, int32_t style);
bool vxCheckBox_GetChecked(VX_WIDGET* box);
// Never reports CheckChanged.
void vxCheckBox_SetChecked(VX_WIDGET* box, bool checked);
int32_t vxCheckBox_GetBoxAlign(VX_WIDGET* box);
void vxCheckBox_SetBoxAlign(VX_WIDGET* box, int32_t align);
int32_t vxCheckBox_GetTextAlign(VX_WIDGET* box);
void vxCheckBox_SetTextAlign(VX_WIDGET* box, int32_t align);
void vxCheckBox_SetPadding(VX_WIDGET* box, int32_t left, int32_t top, int32_t right, int32_t bottom);
void vxCheckBox_GetPadding(VX_WIDGET* box, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom);
int32_t vxCheckBox_GetBoxGap(VX_WIDGET* box);
void vxCheckBox_SetBoxGap(VX_WIDGET* box, int32_t pixels);
void vxCheckBox_SetBoxSize(VX_WIDGET* box, int32_t width, int32_t height);
void vxCheckBox_GetBoxSize(VX_WIDGET* box, int32_t* width, int32_t* height);
void vxCheckBox_SetFocusRing(VX_WIDGET* box, int32_t gap, int32_t thickness);
void vxCheckBox_GetFocusRing(VX_WIDGET* box, int32_t* gap, int32_t* thickness);
int32_t vxCheckBox_GetFocusCurvature(VX_WIDGET* box);
void vxCheckBox_SetFocusCurvature(VX_WIDGET* box, int32_t pixels);
bool vxCheckBox_GetAutoSize(VX_WIDGET* box);
void vxCheckBox_SetAutoSize(VX_WIDGET* box, bool on);
void vxCheckBox_GetColors(VX_WIDGET* box, VXCHECKBOX_COLORS* out);
VXCHECKBOX_COLORS vxCheckBox_ThemeColors(const VXTHEME_COLORS* theme);
void vxCheckBox_SetFont(VX_WIDGET* box, TTF_Font* font);
void vxCheckBox_SetGlyphFont(VX_WIDGET* box, TTF_Font* font);
TTF_Font* vxCheckBox_GetFont(VX_WIDGET* box);
TTF_Font* vxCheckBox_GetGlyphFont(VX_WIDGET* box);
std::u16string vxCheckBox_GetTooltipText(VX_WIDGET* box);
void vxCheckBox_SetTooltipText(VX_WIDGET* box, std::u16string_view text);
void vxCheckBox_SetHoverTime(VX_WIDGET* box, int32_t ms);
int32_t vxCheckBox_GetHoverTime(VX_WIDGET* box);
void vxCheckBox_SetAutoPopTime(VX_WIDGET* box, int32_t ms);
int32_t vxCheckBox_GetAutoPopTime(VX_WIDGET* box);
void vxCheckBox_SetReshowTime(VX_WIDGET* box, int32_t ms);
int32_t vxCheckBox_GetReshowTime(VX_WIDGET* box);
void vxCheckBox_SetCheckChangedCallback(VX_WIDGET* box, CHK_CheckChangedCallbackSub callback);
void vxCheckBox_SetPaintCallback(VX_WIDGET* box, CHK_PaintCallbackSub callback);
void vxCheckBox_SetMessageCallback(VX_WIDGET* box, CHK_MessageCallbackFunc callback);
void vxCheckBox_SetTooltipCallback(VX_WIDGET* box, CHK_TooltipCallbackFunc callback);
void vxCheckBox_DefaultPaint(VXCHECKBOX_PAINTINFO* info);
bool vxCheckBox_Handler(VX_WIDGET* node, VX_EVENT* event);
void vxCheckBox_InitModule();
