// Gauge: a value against a scale, as a radial dial (arc with ticks, labels,
// coloured ranges, needle and hub) or a linear track, with further marker
// pointers, a caption and a value text; value changes may be animated
// (cubic ease-out on widget timer 1001 every 16 ms). One description record
// (VXGAUGE_SPEC), one layout and one painter serve the widget, drawing into
// any painter and printing onto a page; a whole gauge can also be described
// by one spec text ("shape=linear;min=0;max=10;ranges=...").
// Type name for styles: "Gauge".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vxControls/vxControl/vxBasics.h"
#include "vxControls/vxControl/vxControl.h"
#include "vxControls/vxTooltip/vxTooltip.h"

struct VX_PAINT;
struct VX_PRINTDOC;
struct TTF_Font;

enum : int32_t { VXGAUGE_RADIAL = 0, VXGAUGE_LINEAR = 1 };
enum : int32_t { VXGAUGE_HORIZONTAL = 0, VXGAUGE_VERTICAL = 1 };
enum : int32_t { VXGAUGE_PTR_NEEDLE = 0, VXGAUGE_PTR_BAR = 1, VXGAUGE_PTR_MARKER = 2 };
enum : int32_t { VXGAUGE_SCALE_INSIDE = 0, VXGAUGE_SCALE_OUTSIDE = 1, VXGAUGE_SCALE_NONE = 2, VXGAUGE_SCALE_BOTH = 3 };
enum : int32_t {
  VXGAUGE_VALUE_AUTO = 0,
  VXGAUGE_VALUE_CENTER = 1,
  VXGAUGE_VALUE_BELOW = 2,
  VXGAUGE_VALUE_NONE = 3,
  VXGAUGE_VALUE_END = 4,
};
inline constexpr int32_t kGaugeTimerId = 1001;
inline constexpr int32_t kGaugeAnimInterval = 16;  // ms

struct VXGAUGE_POINTER {
  int32_t Kind;
  double Value;    // in the widget: the displayed (possibly animated) value
  uint32_t Color;  // 0 = the colour record's colour for the kind
  float Size;
  bool Visible;
};

struct VXGAUGE_RANGE {
  double From, To;
  uint32_t Color;
  float StartThickness, EndThickness;
};

struct VXGAUGE_COLORS {
  uint32_t BackColor, FaceColor, TrackColor, TickColor, LabelColor, NeedleColor, HubColor, BarColor, MarkerColor,
      ValueTextColor, CaptionColor, ForeColorDisabled;
};
inline constexpr int32_t kGaugeColorSlots = 12;

struct VXGAUGE_SPEC {
  int32_t Shape = VXGAUGE_RADIAL;
  int32_t Orientation = VXGAUGE_HORIZONTAL;
  bool Reverse = false;
  double Min = 0, Max = 100;
  VXGAUGE_POINTER* Pointers = nullptr;
  int32_t PointerCount = 0;
  VXGAUGE_RANGE* Ranges = nullptr;
  int32_t RangeCount = 0;
  float Start = 135, Sweep = 270;
  double MajorStep = 0;
  int32_t TickHint = 5;
  int32_t MinorCount = 4;
  int32_t Decimals = -1;
  int32_t ScalePlacement = VXGAUGE_SCALE_INSIDE;
  float TrackWidth = 0.12f;
  bool ShowFace = false;
  bool HasOrigin = false;
  double Origin = 0;
  std::u16string Caption, Prefix, Suffix;
  std::u16string ValueText;
  int32_t ValueTextPos = VXGAUGE_VALUE_AUTO;
  int32_t Inset = 4;
  bool Enabled = true;
  TTF_Font* Font = nullptr;
  TTF_Font* ValueFont = nullptr;
  float Scale = 0;
  const VXGAUGE_COLORS* Colors = nullptr;
};

struct VXGAUGE_LAYOUT {
  bool Linear, Vertical;
  float MinPos, MaxPos;
  float TrackStart, TrackEnd;
  int32_t NearSign;
  bool NearTicks, FarTicks;
  float NearNeedle, FarNeedle;
  float NeedleLength, NeedleHalfWidth;
  VXRECT Face;
  float CentreX, CentreY, Radius, Thickness, InnerRadius, HubRadius, NeedleBase;
  double Step;
  int32_t LabelDecimals;
  int32_t TickCount;
  std::vector<double> Ticks;
  std::vector<VXRECT> LabelBoxes;
  std::vector<std::u16string> Labels;
  std::vector<bool> Shown;
  int32_t ShownCount;
  VXRECT ValueBox;
  std::u16string ValueText;
  VXRECT CaptionBox;
  float Scale;
};

struct VXGAUGE_MESSAGEINFO {
  VX_WIDGET* hGauge;
  int32_t Kind;
  float X, Y;
};

struct VXGAUGE_PAINTINFO {
  VX_WIDGET* hGauge;
  VX_PAINT* Painter;
  VXRECT Bounds;
  bool Enabled;
};

using GGE_ClickCallbackSub = void (*)(VX_WIDGET* hGauge, int32_t id);
using GGE_TooltipCallbackFunc = std::u16string (*)(VX_WIDGET* hGauge, double v);
using GGE_ValueFormatCallbackFunc = std::u16string (*)(VX_WIDGET* hGauge, double v);
using GGE_PaintCallbackSub = void (*)(VXGAUGE_PAINTINFO* p);
using GGE_MessageCallbackFunc = bool (*)(VXGAUGE_MESSAGEINFO* m);

struct VXGAUGE_STATE {
  VX_WIDGET* Widget;
  int32_t Id;
  VXGAUGE_SPEC Config;
  std::vector<VXGAUGE_POINTER> Pointers;
  std::vector<double> Targets, Froms;
  int32_t PointerCount;
  std::vector<VXGAUGE_RANGE> Ranges;
  int32_t RangeCount;
  VXGAUGE_COLORS Colors;
  TTF_Font* Font;
  TTF_Font* ValueFont;
  int32_t Animation;
  double AnimStart;
  bool TimerOn, Hidden;
  VXCONTROL_BASICS<GGE_PaintCallbackSub, GGE_MessageCallbackFunc, GGE_TooltipCallbackFunc> basics;
  bool Pressed;
  GGE_ClickCallbackSub OnClick;
  GGE_ValueFormatCallbackFunc OnValueFormat;
};

// ---- Control ----
VX_WIDGET* vxGauge_Create(VX_WIDGET* parent, int32_t id, int32_t shape);
void vxGauge_InitModule();
bool vxGauge_Handler(VX_WIDGET* node, VX_EVENT* event);
void vxGauge_SetRange(VX_WIDGET* g, double min, double max);
void vxGauge_GetRange(VX_WIDGET* g, double* min, double* max);
double vxGauge_GetMin(VX_WIDGET* g);
double vxGauge_GetMax(VX_WIDGET* g);
void vxGauge_SetValue(VX_WIDGET* g, double v);
double vxGauge_GetValue(VX_WIDGET* g);  // the target
// The value the main pointer shows now (moves during an animation).
double vxGauge_GetDisplayedValue(VX_WIDGET* g);
void vxGauge_SetValueKind(VX_WIDGET* g, int32_t kind);
int32_t vxGauge_GetValueKind(VX_WIDGET* g);
void vxGauge_SetAnimation(VX_WIDGET* g, int32_t ms);
int32_t vxGauge_GetAnimation(VX_WIDGET* g);
void vxGauge_SetRangesText(VX_WIDGET* g, std::u16string_view text);
std::u16string vxGauge_GetRangesText(VX_WIDGET* g);
void vxGauge_SetAngles(VX_WIDGET* g, float start, float sweep);
float vxGauge_GetStart(VX_WIDGET* g);
float vxGauge_GetSweep(VX_WIDGET* g);
void vxGauge_SetOrientation(VX_WIDGET* g, int32_t o);
int32_t vxGauge_GetOrientation(VX_WIDGET* g);
void vxGauge_SetReverse(VX_WIDGET* g, bool on);
bool vxGauge_GetReverse(VX_WIDGET* g);
void vxGauge_SetMajorStep(VX_WIDGET* g, double step);
double vxGauge_GetMajorStep(VX_WIDGET* g);
void vxGauge_SetMinorCount(VX_WIDGET* g, int32_t n);
int32_t vxGauge_GetMinorCount(VX_WIDGET* g);
void vxGauge_SetTickHint(VX_WIDGET* g, int32_t n);
int32_t vxGauge_GetTickHint(VX_WIDGET* g);
void vxGauge_SetDecimals(VX_WIDGET* g, int32_t n);
int32_t vxGauge_GetDecimals(VX_WIDGET* g);
void vxGauge_SetScalePlacement(VX_WIDGET* g, int32_t p);
int32_t vxGauge_GetScalePlacement(VX_WIDGET* g);
void vxGauge_SetTrackWidth(VX_WIDGET* g, float f);
float vxGauge_GetTrackWidth(VX_WIDGET* g);
void vxGauge_SetShowFace(VX_WIDGET* g, bool on);
bool vxGauge_GetShowFace(VX_WIDGET* g);
void vxGauge_SetCaption(VX_WIDGET* g, std::u16string_view text);
std::u16string vxGauge_GetCaption(VX_WIDGET* g);
void vxGauge_SetPrefix(VX_WIDGET* g, std::u16string_view text);
std::u16string vxGauge_GetPrefix(VX_WIDGET* g);
void vxGauge_SetSuffix(VX_WIDGET* g, std::u16string_view text);
std::u16string vxGauge_GetSuffix(VX_WIDGET* g);
void vxGauge_SetValueTextPos(VX_WIDGET* g, int32_t p);
int32_t vxGauge_GetValueTextPos(VX_WIDGET* g);
void vxGauge_SetFont(VX_WIDGET* g, TTF_Font* font);
TTF_Font* vxGauge_GetFont(VX_WIDGET* g);
void vxGauge_SetValueFont(VX_WIDGET* g, TTF_Font* font);
TTF_Font* vxGauge_GetValueFont(VX_WIDGET* g);
void vxGauge_SetTooltipText(VX_WIDGET* g, std::u16string_view text);
std::u16string vxGauge_GetTooltipText(VX_WIDGET* g);
VXGAUGE_COLORS vxGauge_ThemeColors(const VXTHEME_COLORS* theme);
void vxGauge_GetColors(VX_WIDGET* g, VXGAUGE_COLORS* out);
void vxGauge_SetClickCallback(VX_WIDGET* g, GGE_ClickCallbackSub cb);
void vxGauge_SetTooltipCallback(VX_WIDGET* g, GGE_TooltipCallbackFunc cb);
void vxGauge_SetValueFormatCallback(VX_WIDGET* g, GGE_ValueFormatCallbackFunc cb);
void vxGauge_SetPaintCallback(VX_WIDGET* g, GGE_PaintCallbackSub cb);
void vxGauge_SetMessageCallback(VX_WIDGET* g, GGE_MessageCallbackFunc cb);
// Appends a marker pointer heading for `value`; its index.
int32_t vxGauge_AddTarget(VX_WIDGET* g, double value);

// ---- Events, animation, texts ----
std::u16string vxGauge_ValueText(VXGAUGE_STATE* s, double v);
std::u16string vxGauge_TooltipText(VX_WIDGET* g);
void vxGauge_StartAnimation(VXGAUGE_STATE* s);
void vxGauge_UpdateAnimation(VXGAUGE_STATE* s);
void vxGauge_AnimateStep(VXGAUGE_STATE* s);

// ---- Texts ----
// Fills spec, ranges and pointers from a spec text; false when an item had an
// unknown key or word (the other items still apply).
bool vxGauge_ParseSpec(std::u16string_view text, VXGAUGE_SPEC* spec, std::vector<VXGAUGE_RANGE>* ranges,
                       std::vector<VXGAUGE_POINTER>* pointers);
int32_t vxGauge_ParseRanges(std::u16string_view text, std::vector<VXGAUGE_RANGE>* ranges);
std::u16string vxGauge_FormatRanges(const VXGAUGE_RANGE* ranges, int32_t count);
std::u16string vxGauge_FormatNumber(double x, int32_t decimals);

// ---- Layout and painting ----
void vxGauge_Layout(const VXGAUGE_SPEC* spec, const VXRECT* rect, float scale, VXGAUGE_LAYOUT* out);
void vxGauge_ThinLabels(VXGAUGE_LAYOUT* layout);
VXGAUGE_SPEC vxGauge_MakeSpec(VXGAUGE_STATE* s);
void vxGauge_DefaultPaint(VXGAUGE_STATE* s, VXGAUGE_PAINTINFO* info);
void vxGauge_DrawSpec(VX_PAINT* p, const VXRECT* rect, const VXGAUGE_SPEC* spec);
bool vxGauge_PrintSpec(VX_PRINTDOC* doc, float x0, float y0, float x1, float y1, const VXGAUGE_SPEC* spec);
void vxGauge_PaintSpec(VX_PAINT* p, const VXGAUGE_SPEC* spec, const VXGAUGE_LAYOUT* layout);
// The angle (radial) of a value on a laid-out gauge, or its position along the track (linear).
float vxGauge_ValueAngle(const VXGAUGE_SPEC* spec, double v);
float vxGauge_ValuePos(const VXGAUGE_SPEC* spec, const VXGAUGE_LAYOUT* layout, double v);
