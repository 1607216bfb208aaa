// Spinner: a busy indicator in one of six animated styles drawn inside the
// largest centred square of its node. A phase in [0, 1) advances on widget
// timer 903 while it runs; every style is a pure function of the phase, the
// square and a few properties. Never a tab stop. Type name for styles:
// "Spinner".
#pragma once

#include <cstdint>

#include "vxControls/vxControl/vxBasics.h"
#include "vxControls/vxControl/vxControl.h"

enum : int32_t {
  SPN_STYLE_RING = 0,
  SPN_STYLE_ARC = 1,
  SPN_STYLE_DOTS = 2,
  SPN_STYLE_SPOKES = 3,
  SPN_STYLE_PULSE = 4,
  SPN_STYLE_BOUNCE = 5,
};
inline constexpr int32_t kSpinnerTimerId = 903;

struct VXSPINNER_COLORS {
  uint32_t BackColor;          // Window
  uint32_t ForeColor;          // Accent
  uint32_t TrackColor;         // Track
  uint32_t ForeColorDisabled;  // TextDisabled
};
inline constexpr int32_t kSpinnerColorSlots = 4;

struct VXSPINNER_PAINTINFO {
  VX_WIDGET* hSpinner;
  VX_PAINT* painter;
  VXRECT bounds;
  VXRECT square;
  int32_t style;
  float phase;
  int32_t count;
  int32_t thickness;
  uint32_t foreColor;
  uint32_t trackColor;
  bool running;
  bool enabled;
};

struct VXSPINNER_MESSAGEINFO {
  VX_WIDGET* hSpinner;
  int32_t kind;
  float x, y;
  int32_t value;
  bool flag;
};

using SPN_PaintCallbackSub = void (*)(VXSPINNER_PAINTINFO* info, int32_t thickness);
using SPN_MessageCallbackFunc = bool (*)(VXSPINNER_MESSAGEINFO* info, VX_EVENT* event, VX_WIDGET* node);

struct VXSPINNER_STATE {
  VX_WIDGET* node;
  int32_t style;
  bool running;
  int32_t period;
  int32_t frameMs;
  int32_t count;
  int32_t thickness;
  bool hideWhenStopped;
  bool transparent;
  float phase;
  VXSPINNER_COLORS colors;
  bool ownColors;
  bool hidden;
  bool timerOn;
  VXCONTROL_BASICS<SPN_PaintCallbackSub, SPN_MessageCallbackFunc, VX_NOCALLBACK> basics;
};

VX_WIDGET* vxSpinner_Create(VX_WIDGET* parent, int32_t id, int32_t style);
void vxSpinner_SetRunning(VX_WIDGET* node, bool on);
bool vxSpinner_IsRunning(VX_WIDGET* node);
void vxSpinner_SetPeriod(VX_WIDGET* node, int32_t ms);
int32_t vxSpinner_GetPeriod(VX_WIDGET* node);
void vxSpinner_SetFrameMs(VX_WIDGET* node, int32_t ms);
int32_t vxSpinner_GetFrameMs(VX_WIDGET* node);
void vxSpinner_SetCount(VX_WIDGET* node, int32_t count);
int32_t vxSpinner_GetCount(VX_WIDGET* node);
void vxSpinner_SetThickness(VX_WIDGET* node, int32_t designUnits);
int32_t vxSpinner_GetThickness(VX_WIDGET* node);
void vxSpinner_SetHideWhenStopped(VX_WIDGET* node, bool on);
bool vxSpinner_GetHideWhenStopped(VX_WIDGET* node);
void vxSpinner_SetTransparent(VX_WIDGET* node, bool on);
bool vxSpinner_GetTransparent(VX_WIDGET* node);
float vxSpinner_GetPhase(VX_WIDGET* node);
void vxSpinner_GetColors(VX_WIDGET* node, VXSPINNER_COLORS* out);
VXSPINNER_COLORS vxSpinner_ThemeColors(const VXTHEME_COLORS* theme);
void vxSpinner_SetPaintCallback(VX_WIDGET* node, SPN_PaintCallbackSub callback);
void vxSpinner_SetMessageCallback(VX_WIDGET* node, SPN_MessageCallbackFunc callback);
// The drawing square and stroke thickness for the node's current size.
void vxSpinner_Geometry(VX_WIDGET* node, VXRECT* square, int32_t* thickness);
bool vxSpinner_Handler(VX_WIDGET* node, VX_EVENT* event);
void vxSpinner_InitModule();
