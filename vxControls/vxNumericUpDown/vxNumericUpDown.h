// NumericUpDown: a spin box for a floating-point value, a value box between a
// decrement button (minus glyph, left) and an increment button (plus glyph,
// right). The value is always rounded to DecimalPlaces (halves away from
// zero) and held inside [Min, Max]. An inner single-line TextBox in numeric
// mode shows and edits the text; the control paints the frame, buttons and
// dividers, steps by buttons, wheel, arrow and page keys and by the
// auto-repeat of a held button (widget timer 901), and reports changes made
// by the user through ValueChanged. Type name for styles: "NumericUpDown".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vxControls/vxControl/vxBasics.h"
#include "vxControls/vxControl/vxControl.h"
#include "vxControls/vxTooltip/vxTooltip.h"

struct TTF_Font;

inline constexpr int32_t kNumericUpDownRepeatTimerId = 901;
enum : int32_t { NUD_PART_NONE = 0, NUD_PART_DOWN = 1, NUD_PART_UP = 3 };

struct VXNUMERICUPDOWN_COLORS {
  uint32_t BackColor;               // Window (behind the rounded frame)
  uint32_t BorderColor;             // Border
  uint32_t FocusBorderColor;        // FocusRing
  uint32_t BorderColorDisabled;     // BorderDisabled
  uint32_t DividerColor;            // Divider
  uint32_t DividerColorDisabled;    // BorderDisabled
  uint32_t ValueBackColor;          // Surface
  uint32_t ValueForeColor;          // Text
  uint32_t ValueBackColorDisabled;  // SurfaceDisabled
  uint32_t ValueForeColorDisabled;  // TextDisabled
  uint32_t ButtonBackColor;         // Surface
  uint32_t ButtonBackColorHot;      // SurfaceHot
  uint32_t ButtonBackColorPressed;  // Selected
  uint32_t ButtonBackColorDisabled; // SurfaceDisabled
  uint32_t GlyphColor;              // Text
  uint32_t GlyphColorHot;           // TextHot
  uint32_t GlyphColorPressed;       // SelectedText
  uint32_t GlyphColorDisabled;      // TextDisabled
};
inline constexpr int32_t kNumericUpDownColorSlots = 18;

struct VXNUMERICUPDOWN_PAINTINFO {
  VX_WIDGET* hCtrl;
  VX_PAINT* Painter;
  VXRECT Bounds;
  VXRECT Whole, DownButton, DownDivider, ValueArea, UpDivider, UpButton, MinusBar, PlusBarH, PlusBarV;
  int32_t HotPart;
  int32_t PressedPart;  // only while it is also the hot part
  uint8_t Enabled, Focused, AtMin, AtMax;
  double Value;
};

struct VXNUMERICUPDOWN_MESSAGEINFO {
  VX_WIDGET* hCtrl;  // the up-down control, also for events of the value box
  int32_t Kind;
  float X, Y;
  int32_t Key;
  int32_t Modifiers;
  float Wheel;
};

using NUD_ValueChangedCallbackSub = void (*)(VX_WIDGET* hCtrl, double value);
using NUD_PaintCallbackSub = void (*)(VXNUMERICUPDOWN_PAINTINFO* info);
using NUD_MessageCallbackFunc = bool (*)(VXNUMERICUPDOWN_MESSAGEINFO* info);

struct NumericUpDownState {
  VX_WIDGET* Widget;
  int32_t Id;
  VX_WIDGET* ValueBox;
  uint8_t ShapeSetByProgram;
  VXNUMERICUPDOWN_COLORS Colors;
  TTF_Font* Font;
  double Value;
  double Min, Max;
  double Increment;
  double LargeIncrement;
  int32_t DecimalPlaces;
  uint8_t ReadOnly;
  uint8_t Enabled;
  uint8_t Focused;
  int32_t HotPart;
  int32_t PressedPart;
  uint8_t RepeatRunning;
  int32_t RepeatDelay;
  int32_t RepeatInterval;
  float WheelRemainder;
  int32_t ButtonWidth;
  int32_t PadLeft, PadRight;
  int32_t PadVert;
  int32_t CornerRadius;
  int32_t BorderThickness;
  int32_t DividerThickness;
  int32_t GlyphLength;
  int32_t GlyphThickness;
  VXRECT Whole, DownButton, DownDivider, ValueArea, UpDivider, UpButton, MinusBar, PlusBarH, PlusBarV;
  uint8_t LayoutDirty;
  VXCONTROL_BASICS<NUD_PaintCallbackSub, NUD_MessageCallbackFunc, VX_NOCALLBACK> basics;
  NUD_ValueChangedCallbackSub ValueChangedCallback;
};

VX_WIDGET* vxNumericUpDown_Create(VX_WIDGET* parent, int32_t id);
double vxNumericUpDown_GetValue(VX_WIDGET* node);
void vxNumericUpDown_SetValue(VX_WIDGET* node, double value);
void vxNumericUpDown_SetRange(VX_WIDGET* node, double a, double b);
void vxNumericUpDown_GetRange(VX_WIDGET* node, double* min, double* max);
double vxNumericUpDown_GetIncrement(VX_WIDGET* node);
void vxNumericUpDown_SetIncrement(VX_WIDGET* node, double step);
double vxNumericUpDown_GetLargeIncrement(VX_WIDGET* node);
void vxNumericUpDown_SetLargeIncrement(VX_WIDGET* node, double step);
int32_t vxNumericUpDown_GetDecimalPlaces(VX_WIDGET* node);
void vxNumericUpDown_SetDecimalPlaces(VX_WIDGET* node, int32_t places);
void vxNumericUpDown_SetAutoRepeat(VX_WIDGET* node, int32_t delayMs, int32_t intervalMs);
bool vxNumericUpDown_GetReadOnly(VX_WIDGET* node);
void vxNumericUpDown_SetReadOnly(VX_WIDGET* node, bool on);
void vxNumericUpDown_SetFont(VX_WIDGET* node, TTF_Font* font);
TTF_Font* vxNumericUpDown_GetFont(VX_WIDGET* node);
int32_t vxNumericUpDown_GetButtonWidth(VX_WIDGET* node);
void vxNumericUpDown_SetButtonWidth(VX_WIDGET* node, int32_t pixels);
void vxNumericUpDown_SetValuePadding(VX_WIDGET* node, int32_t left, int32_t right, int32_t vert);
int32_t vxNumericUpDown_GetCornerRadius(VX_WIDGET* node);
void vxNumericUpDown_SetCornerRadius(VX_WIDGET* node, int32_t pixels);
int32_t vxNumericUpDown_GetBorderThickness(VX_WIDGET* node);
void vxNumericUpDown_SetBorderThickness(VX_WIDGET* node, int32_t pixels);
int32_t vxNumericUpDown_GetDividerThickness(VX_WIDGET* node);
void vxNumericUpDown_SetDividerThickness(VX_WIDGET* node, int32_t pixels);
void vxNumericUpDown_SetGlyphSize(VX_WIDGET* node, int32_t length, int32_t thickness);
void vxNumericUpDown_SetTooltipText(VX_WIDGET* node, std::u16string_view text);
std::u16string vxNumericUpDown_GetTooltipText(VX_WIDGET* node);
void vxNumericUpDown_SetHoverTime(VX_WIDGET* node, int32_t ms);
int32_t vxNumericUpDown_GetHoverTime(VX_WIDGET* node);
void vxNumericUpDown_SetAutoPopTime(VX_WIDGET* node, int32_t ms);
int32_t vxNumericUpDown_GetAutoPopTime(VX_WIDGET* node);
void vxNumericUpDown_SetReshowTime(VX_WIDGET* node, int32_t ms);
int32_t vxNumericUpDown_GetReshowTime(VX_WIDGET* node);
void vxNumericUpDown_GetColors(VX_WIDGET* node, VXNUMERICUPDOWN_COLORS* out);
VXNUMERICUPDOWN_COLORS vxNumericUpDown_ThemeColors(const VXTHEME_COLORS* theme);
VX_WIDGET* vxNumericUpDown_GetValueBox(VX_WIDGET* node);
void vxNumericUpDown_SetValueChangedCallback(VX_WIDGET* node, NUD_ValueChangedCallbackSub cb);
void vxNumericUpDown_SetPaintCallback(VX_WIDGET* node, NUD_PaintCallbackSub cb);
void vxNumericUpDown_SetMessageCallback(VX_WIDGET* node, NUD_MessageCallbackFunc cb);
bool vxNumericUpDown_Handler(VX_WIDGET* node, VX_EVENT* event);
void vxNumericUpDown_InitModule();
