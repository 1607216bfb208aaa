// Slider: a number on a scale from Min to Max, chosen by moving a thumb along
// a track by dragging it, clicking the track (jump or page with auto-repeat,
// timer 901), the keyboard and the wheel. In Range mode two thumbs choose a
// lower (Value) and an upper value (UpperValue) at least MinDistance apart
// while the user moves them. Values snap to a step or to tick marks; tick
// marks and their labels are thinned where they would crowd each other; a
// value tip (a second tooltip) shows the value while it changes. Every value
// stays finite inside [Min, Max]: NaN and infinities given to the setters are
// clamped, never converted unchecked. Type name for styles: "Slider".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vxControls/vxControl/vxBasics.h"
#include "vxControls/vxControl/vxControl.h"
#include "vxControls/vxTooltip/vxTooltip.h"

struct VX_PAINT;

enum : int32_t { VXSL_MODE_SINGLE = 0, VXSL_MODE_RANGE = 1 };
enum : int32_t { VXSL_HORIZONTAL = 0, VXSL_VERTICAL = 1 };
enum : int32_t { VXSL_CLICK_JUMP = 0, VXSL_CLICK_PAGE = 1 };
enum : int32_t { VXSL_WHEEL_FOCUSED = 0, VXSL_WHEEL_HOVER = 1, VXSL_WHEEL_NEVER = 2 };
enum : int32_t { VXSL_FILL_MIN = 0, VXSL_FILL_NONE = 1, VXSL_FILL_ORIGIN = 2 };
enum : int32_t { VXSL_TICKS_NONE = 0, VXSL_TICKS_TOPLEFT = 1, VXSL_TICKS_BOTTOMRIGHT = 2, VXSL_TICKS_BOTH = 3 };
enum : int32_t { VXSL_TIP_NONE = 0, VXSL_TIP_DRAG = 1, VXSL_TIP_FOCUSED = 2 };
enum : int32_t { VXSL_THUMB_ROUND = 0, VXSL_THUMB_RECT = 1 };
inline constexpr int32_t kSliderRepeatTimerId = 901;

struct VXSLIDER_COLORS {
  uint32_t BackColor, FocusRingColor, TrackColor, TrackColorDisabled, FillColor, FillColorHot, FillColorDisabled;
  uint32_t ThumbColor, ThumbColorHot, ThumbColorPressed, ThumbColorDisabled;
  uint32_t ThumbBorderColor, ThumbBorderColorHot, ThumbBorderColorDisabled;
  uint32_t TickColor, TickColorDisabled, LabelColor, LabelColorDisabled;
};
inline constexpr int32_t kSliderColorSlots = 18;

struct VXSLIDER_PAINTINFO {
  VX_WIDGET* hSlider;
  VX_PAINT* Painter;
  VXRECT Bounds, TrackRect, FillRect, ThumbRect, FocusRect;
  int32_t HotThumb, PressedThumb;
  bool Enabled, Focused, ReadOnly;
  int32_t Orientation;
  bool Reversed;
  int32_t ThumbShape;
  double Value;
  int32_t ThumbCount;
  VXRECT UpperThumbRect;
  double UpperValue;
  int32_t KeyboardThumb;
};

struct VXSLIDER_MESSAGEINFO {
  VX_WIDGET* hSlider;
  int32_t Kind;
  float X, Y;
  int32_t Code, Modifiers;
  float WheelX, WheelY;
};

using SL_ValueCallbackSub = void (*)(VX_WIDGET* hSlider, int32_t nThumb, double nValue);
using SL_FormatValueFunc = std::u16string (*)(VX_WIDGET* hSlider, double nValue, int32_t nWhere);
using SL_PaintCallbackSub = void (*)(VXSLIDER_PAINTINFO* info);
using SL_MessageCallbackFunc = bool (*)(VXSLIDER_MESSAGEINFO* info);

// Rectangles of the layout, by index.
enum : int32_t {
  SL_R_TRACK, SL_R_FILL, SL_R_THUMB0, SL_R_HIT0, SL_R_THUMB1, SL_R_HIT1, SL_R_BAND, SL_R_TICKS_BEFORE,
  SL_R_TICKS_AFTER, SL_R_LABELS, SL_R_COUNT
};

struct VXSLIDER_STATE {
  VX_WIDGET* widget;
  int32_t id;
  bool ownColors, ownBorder;
  VXCONTROL_BASICS<SL_PaintCallbackSub, SL_MessageCallbackFunc, VX_NOCALLBACK> basics;
  VX_TOOLTIPSLOT valueTip;
  bool valueTipShown, valueTipAttached;
  VXSLIDER_COLORS colors;
  TTF_Font* font;
  double minimum, maximum, value, upper;
  int32_t mode;
  double minDistance;
  bool allowRangeDrag;
  double step, smallChange, largeChange;
  int32_t decimalPlaces;
  bool snapToTicks;
  double tickFrequency;
  std::vector<double> ticks;
  bool ticksDirty;
  std::vector<int32_t> tickPos;
  std::vector<uint8_t> tickDrawn, labelShown;
  std::vector<VXRECT> labelRects;
  std::vector<std::u16string> labelTexts;
  int32_t tickPlacement;
  bool showTickLabels;
  int32_t labelEvery;
  bool enabled, readOnly, focused;
  int32_t orientation;
  bool reversed;
  int32_t trackClick, fillMode;
  double fillOrigin;
  int32_t thumbShape, showValueTip, wheelMode;
  int32_t wheelRemainder;
  int32_t repeatDelay, repeatInterval;
  int32_t keyboardThumb;
  bool dragging;
  int32_t dragKind;
  bool repeating;
  int32_t repeatThumb, repeatDirection;
  int32_t grabOffset;
  double pressValue[2];
  int32_t hotThumb;
  float lastX, lastY;
  int32_t trackSize, thumbAlong, thumbAcross, borderThickness, focusGap, focusThickness;
  int32_t tickLength, tickGap, labelGap;
  bool layoutDirty;
  int32_t trackStart, trackEnd;
  VXRECT rects[SL_R_COUNT];
  SL_ValueCallbackSub onValueChanged, onValueCommitted;
  SL_FormatValueFunc onFormatValue;
};

VX_WIDGET* vxSlider_Create(VX_WIDGET* parent, int32_t id);
void vxSlider_InitModule();
bool vxSlider_Handler(VX_WIDGET* node, VX_EVENT* event);

double vxSlider_GetValue(VX_WIDGET* sl);
void vxSlider_SetValue(VX_WIDGET* sl, double value);
double vxSlider_GetUpperValue(VX_WIDGET* sl);
void vxSlider_SetUpperValue(VX_WIDGET* sl, double value);
int32_t vxSlider_GetMode(VX_WIDGET* sl);
void vxSlider_SetMode(VX_WIDGET* sl, int32_t mode);
double vxSlider_GetMinDistance(VX_WIDGET* sl);
void vxSlider_SetMinDistance(VX_WIDGET* sl, double distance);
bool vxSlider_GetAllowRangeDrag(VX_WIDGET* sl);
void vxSlider_SetAllowRangeDrag(VX_WIDGET* sl, bool on);
// The smaller argument becomes Min; NaN keeps the bound, infinities become +-1e300.
void vxSlider_SetRange(VX_WIDGET* sl, double minimum, double maximum);
void vxSlider_GetRange(VX_WIDGET* sl, double* min, double* max);
double vxSlider_GetMin(VX_WIDGET* sl);
double vxSlider_GetMax(VX_WIDGET* sl);
double vxSlider_GetStep(VX_WIDGET* sl);
void vxSlider_SetStep(VX_WIDGET* sl, double step);
double vxSlider_GetSmallChange(VX_WIDGET* sl);
void vxSlider_SetSmallChange(VX_WIDGET* sl, double change);
double vxSlider_GetLargeChange(VX_WIDGET* sl);
void vxSlider_SetLargeChange(VX_WIDGET* sl, double change);
int32_t vxSlider_GetDecimalPlaces(VX_WIDGET* sl);
void vxSlider_SetDecimalPlaces(VX_WIDGET* sl, int32_t places);
double vxSlider_GetTickFrequency(VX_WIDGET* sl);
void vxSlider_SetTickFrequency(VX_WIDGET* sl, double frequency);
bool vxSlider_GetSnapToTicks(VX_WIDGET* sl);
void vxSlider_SetSnapToTicks(VX_WIDGET* sl, bool on);
int32_t vxSlider_GetTickPlacement(VX_WIDGET* sl);
void vxSlider_SetTickPlacement(VX_WIDGET* sl, int32_t placement);
bool vxSlider_GetShowTickLabels(VX_WIDGET* sl);
void vxSlider_SetShowTickLabels(VX_WIDGET* sl, bool on);
int32_t vxSlider_GetLabelEvery(VX_WIDGET* sl);  // 1 without a slider
void vxSlider_SetLabelEvery(VX_WIDGET* sl, int32_t every);
int32_t vxSlider_GetOrientation(VX_WIDGET* sl);
void vxSlider_SetOrientation(VX_WIDGET* sl, int32_t orientation);
bool vxSlider_GetReversed(VX_WIDGET* sl);
void vxSlider_SetReversed(VX_WIDGET* sl, bool on);
int32_t vxSlider_GetTrackClick(VX_WIDGET* sl);
void vxSlider_SetTrackClick(VX_WIDGET* sl, int32_t click);
int32_t vxSlider_GetFillMode(VX_WIDGET* sl);
void vxSlider_SetFillMode(VX_WIDGET* sl, int32_t mode);
double vxSlider_GetFillOrigin(VX_WIDGET* sl);
void vxSlider_SetFillOrigin(VX_WIDGET* sl, double origin);
int32_t vxSlider_GetThumbShape(VX_WIDGET* sl);
void vxSlider_SetThumbShape(VX_WIDGET* sl, int32_t shape);
int32_t vxSlider_GetShowValueTip(VX_WIDGET* sl);
void vxSlider_SetShowValueTip(VX_WIDGET* sl, int32_t mode);
bool vxSlider_GetReadOnly(VX_WIDGET* sl);
void vxSlider_SetReadOnly(VX_WIDGET* sl, bool on);
int32_t vxSlider_GetWheelMode(VX_WIDGET* sl);
void vxSlider_SetWheelMode(VX_WIDGET* sl, int32_t mode);
void vxSlider_SetAutoRepeat(VX_WIDGET* sl, int32_t delayMs, int32_t intervalMs);
int32_t vxSlider_GetTrackSize(VX_WIDGET* sl);
void vxSlider_SetTrackSize(VX_WIDGET* sl, int32_t pixels);
void vxSlider_SetThumbSize(VX_WIDGET* sl, int32_t along, int32_t across);
void vxSlider_GetThumbSize(VX_WIDGET* sl, int32_t* along, int32_t* across);
void vxSlider_SetTickSize(VX_WIDGET* sl, int32_t length, int32_t gap, int32_t labelGap);
void vxSlider_GetTickSize(VX_WIDGET* sl, int32_t* length, int32_t* gap, int32_t* labelGap);
int32_t vxSlider_GetBorderThickness(VX_WIDGET* sl);
void vxSlider_SetBorderThickness(VX_WIDGET* sl, int32_t pixels);
void vxSlider_SetFocusRing(VX_WIDGET* sl, int32_t gap, int32_t thickness);
void vxSlider_GetFocusRing(VX_WIDGET* sl, int32_t* gap, int32_t* thickness);
TTF_Font* vxSlider_GetFont(VX_WIDGET* sl);
void vxSlider_SetFont(VX_WIDGET* sl, TTF_Font* font);
std::u16string vxSlider_GetTooltipText(VX_WIDGET* sl);
void vxSlider_SetTooltipText(VX_WIDGET* sl, std::u16string_view text);
void vxSlider_SetHoverTime(VX_WIDGET* sl, int32_t ms);
int32_t vxSlider_GetHoverTime(VX_WIDGET* sl);
void vxSlider_SetAutoPopTime(VX_WIDGET* sl, int32_t ms);
int32_t vxSlider_GetAutoPopTime(VX_WIDGET* sl);
void vxSlider_SetReshowTime(VX_WIDGET* sl, int32_t ms);
int32_t vxSlider_GetReshowTime(VX_WIDGET* sl);
void vxSlider_GetColors(VX_WIDGET* sl, VXSLIDER_COLORS* out);
VXSLIDER_COLORS vxSlider_ThemeColors(const VXTHEME_COLORS* theme);
void vxSlider_SetValueChangedCallback(VX_WIDGET* sl, SL_ValueCallbackSub callback);
void vxSlider_SetValueCommittedCallback(VX_WIDGET* sl, SL_ValueCallbackSub callback);
void vxSlider_SetFormatValueCallback(VX_WIDGET* sl, SL_FormatValueFunc callback);
void vxSlider_SetPaintCallback(VX_WIDGET* sl, SL_PaintCallbackSub callback);
void vxSlider_SetMessageCallback(VX_WIDGET* sl, SL_MessageCallbackFunc callback);

// The value text: the FormatValue callback's, else DecimalPlaces digits
// after the point, halves away from zero, no negative zero.
std::u16string vxSlider_FormatValue(VX_WIDGET* sl, double value, int32_t where);
// The built-in value text of a number (finite or not) with d decimal places.
std::u16string vxSlider_DefaultValueText(double value, int32_t decimalPlaces);
// The computed tick values and the laid-out rectangles (laid out first when stale).
std::vector<double> vxSlider_GetTicks(VX_WIDGET* sl);
void vxSlider_GetLayout(VX_WIDGET* sl, int32_t* trackStart, int32_t* trackEnd, VXRECT* rects);
