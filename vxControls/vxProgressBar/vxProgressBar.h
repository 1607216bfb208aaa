// ProgressBar: progress along a horizontal or vertical track (fixed at
// creation). Determinate: the bar covers the part of the track that Position
// covers between Min and Max. Indeterminate: a chunk travels along the track
// on widget timer 903, bouncing or wrapping. State Normal, Paused or Error
// picks the bar colours; the bar is solid or a gradient, whole or in blocks;
// a centred text (percent, value or the program's) reads in one colour over
// the bar and another over the empty track. No input, never a tab stop.
// Type name for styles: "ProgressBar".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vxControls/vxControl/vxBasics.h"
#include "vxControls/vxControl/vxControl.h"
#include "vxControls/vxTooltip/vxTooltip.h"

struct VX_PAINT;

enum : int32_t { PRG_HORIZONTAL = 0, PRG_VERTICAL = 1 };
enum : int32_t { PRG_MODE_DETERMINATE = 0, PRG_MODE_INDETERMINATE = 1 };
enum : int32_t { PRG_STATE_NORMAL = 0, PRG_STATE_PAUSED = 1, PRG_STATE_ERROR = 2 };
enum : int32_t { PRG_FILL_SOLID = 0, PRG_FILL_GRADIENT = 1 };
enum : int32_t { PRG_TEXT_NONE = 0, PRG_TEXT_PERCENT = 1, PRG_TEXT_VALUE = 2, PRG_TEXT_CALLBACK = 3 };
enum : int32_t { PRG_MARQUEE_BOUNCE = 0, PRG_MARQUEE_WRAP = 1 };
// The bar's gradient directions under the names its GradientMode property
// gives them; the same numbers as the painter's VX_GRADIENT_DIAGONAL and
// VX_GRADIENT_ANTIDIAGONAL (horizontal 0 and vertical 1 are shared).
enum : int32_t { VX_GRADIENT_FDIAGONAL = 2, VX_GRADIENT_BDIAGONAL = 3 };
inline constexpr int32_t kProgressBarTimerId = 903;

struct VXPROGRESSBAR_COLORS {
  uint32_t BackColor, TrackColor, TrackBorderColor;
  uint32_t BarColor, BarColorEnd, BarColorPaused, BarColorPausedEnd, BarColorError, BarColorErrorEnd;
  uint32_t BarColorDisabled, BarColorDisabledEnd;
  uint32_t TextColor, TextColorOnBar, TextColorDisabled;
};
inline constexpr int32_t kProgressBarColorSlots = 14;

struct VXPROGRESSBAR_PAINTINFO {
  VX_WIDGET* hProgressBar;
  VX_PAINT* Painter;
  VXRECT Bounds, TrackRect, InnerRect, BarRect;
  int32_t Position, Min, Max, Percent;
  uint8_t IsIndeterminate, IsEnabled, IsReverse, IsSegmented;
  int32_t Orientation, State, FillStyle, Radius, BlockLen, BlockGap;
  std::u16string Text;
};

struct VXPROGRESSBAR_MESSAGEINFO {
  VX_WIDGET* hProgressBar;
  int32_t Kind;
  float X, Y;
  int32_t Code, TimerId;
  uint8_t Flag;
};

using PRG_PaintCallbackSub = void (*)(VXPROGRESSBAR_PAINTINFO* info);
using PRG_MessageCallbackFunc = bool (*)(VXPROGRESSBAR_MESSAGEINFO* m);
using PRG_TooltipCallbackFunc = std::u16string (*)(VX_WIDGET* hProgressBar);
using PRG_TextCallbackFunc = std::u16string (*)(VX_WIDGET* hProgressBar, int32_t nPos, int32_t nMin, int32_t nMax);

struct VXPROGRESSBAR_STATE {
  VX_WIDGET* widget;
  int32_t id;
  bool curvatureSet;
  VXCONTROL_BASICS<PRG_PaintCallbackSub, PRG_MessageCallbackFunc, PRG_TooltipCallbackFunc> basics;
  int32_t minimum, maximum, position, stepSize;
  bool enabled, reverse, segmented;
  int32_t orientation, mode, state, fillStyle, gradientMode, textMode;
  TTF_Font* font;
  int32_t marqueeStyle, marqueeInterval, marqueeStep, marqueeChunkPercent;
  int64_t marqueeTicks;
  bool timerRunning, hidden;
  int32_t thickness, barInset, blockLen, blockGap, borderThickness, curvature;
  VXRECT trackRect, innerRect, barRect;
  bool layoutStale;
  VXPROGRESSBAR_COLORS colors;
  PRG_TextCallbackFunc onText;
};

VX_WIDGET* vxProgressBar_Create(VX_WIDGET* parent, int32_t id, int32_t orientation);
void vxProgressBar_InitModule();
bool vxProgressBar_Handler(VX_WIDGET* node, VX_EVENT* event);
void vxProgressBar_SetRange(VX_WIDGET* pb, int32_t minimum, int32_t maximum);
void vxProgressBar_GetRange(VX_WIDGET* pb, int32_t* min, int32_t* max);
int32_t vxProgressBar_GetMin(VX_WIDGET* pb);
int32_t vxProgressBar_GetMax(VX_WIDGET* pb);
int32_t vxProgressBar_GetPos(VX_WIDGET* pb);
void vxProgressBar_SetPos(VX_WIDGET* pb, int32_t position);
int32_t vxProgressBar_GetStep(VX_WIDGET* pb);
void vxProgressBar_SetStep(VX_WIDGET* pb, int32_t step);
int32_t vxProgressBar_GetMode(VX_WIDGET* pb);
void vxProgressBar_SetMode(VX_WIDGET* pb, int32_t mode);
int32_t vxProgressBar_GetState(VX_WIDGET* pb);
void vxProgressBar_SetState(VX_WIDGET* pb, int32_t state);
int32_t vxProgressBar_GetMarqueeStyle(VX_WIDGET* pb);
void vxProgressBar_SetMarqueeStyle(VX_WIDGET* pb, int32_t style);
void vxProgressBar_SetMarqueeSpeed(VX_WIDGET* pb, int32_t intervalMs, int32_t stepPx);
int32_t vxProgressBar_GetMarqueeChunkPercent(VX_WIDGET* pb);
void vxProgressBar_SetMarqueeChunkPercent(VX_WIDGET* pb, int32_t percent);
int32_t vxProgressBar_GetFillStyle(VX_WIDGET* pb);
void vxProgressBar_SetFillStyle(VX_WIDGET* pb, int32_t style);
int32_t vxProgressBar_GetGradientMode(VX_WIDGET* pb);  // 1 without a progress bar
void vxProgressBar_SetGradientMode(VX_WIDGET* pb, int32_t mode);
bool vxProgressBar_GetSegmented(VX_WIDGET* pb);
void vxProgressBar_SetSegmented(VX_WIDGET* pb, bool on);
void vxProgressBar_SetBlockMetrics(VX_WIDGET* pb, int32_t blockLen, int32_t blockGap);
int32_t vxProgressBar_GetThickness(VX_WIDGET* pb);
void vxProgressBar_SetThickness(VX_WIDGET* pb, int32_t pixels);
int32_t vxProgressBar_GetBarInset(VX_WIDGET* pb);
void vxProgressBar_SetBarInset(VX_WIDGET* pb, int32_t pixels);
int32_t vxProgressBar_GetBorderThickness(VX_WIDGET* pb);
void vxProgressBar_SetBorderThickness(VX_WIDGET* pb, int32_t pixels);
int32_t vxProgressBar_GetCurvature(VX_WIDGET* pb);
void vxProgressBar_SetCurvature(VX_WIDGET* pb, int32_t pixels);
bool vxProgressBar_GetReverse(VX_WIDGET* pb);
void vxProgressBar_SetReverse(VX_WIDGET* pb, bool on);
int32_t vxProgressBar_GetTextMode(VX_WIDGET* pb);
void vxProgressBar_SetTextMode(VX_WIDGET* pb, int32_t mode);
TTF_Font* vxProgressBar_GetFont(VX_WIDGET* pb);
void vxProgressBar_SetFont(VX_WIDGET* pb, TTF_Font* font);
void vxProgressBar_GetColors(VX_WIDGET* pb, VXPROGRESSBAR_COLORS* out);
VXPROGRESSBAR_COLORS vxProgressBar_ThemeColors(const VXTHEME_COLORS* theme);
std::u16string vxProgressBar_GetTooltipText(VX_WIDGET* pb);
void vxProgressBar_SetTooltipText(VX_WIDGET* pb, std::u16string_view text);
void vxProgressBar_SetHoverTime(VX_WIDGET* pb, int32_t ms);
int32_t vxProgressBar_GetHoverTime(VX_WIDGET* pb);
void vxProgressBar_SetAutoPopTime(VX_WIDGET* pb, int32_t ms);
int32_t vxProgressBar_GetAutoPopTime(VX_WIDGET* pb);
void vxProgressBar_SetReshowTime(VX_WIDGET* pb, int32_t ms);
int32_t vxProgressBar_GetReshowTime(VX_WIDGET* pb);
void vxProgressBar_SetPaintCallback(VX_WIDGET* pb, PRG_PaintCallbackSub callback);
void vxProgressBar_SetMessageCallback(VX_WIDGET* pb, PRG_MessageCallbackFunc callback);
void vxProgressBar_SetTooltipCallback(VX_WIDGET* pb, PRG_TooltipCallbackFunc callback);
void vxProgressBar_SetTextCallback(VX_WIDGET* pb, PRG_TextCallbackFunc callback);
// The laid-out track, bar area and bar (laid out first when stale), and the text shown.
void vxProgressBar_GetRects(VX_WIDGET* pb, VXRECT* track, VXRECT* inner, VXRECT* bar);
std::u16string vxProgressBar_GetText(VX_WIDGET* pb);
