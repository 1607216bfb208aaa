// Toggle: an on/off switch, a pill-shaped track with a round knob at the left
// (off) or the right (on). A press and release inside it, or Return, Space or
// keypad Enter while it has the focus (not a held key's repeats), flips it and
// calls CheckChanged; SetChecked never does. The knob is drawn at its end
// position at once, without animation. Type name for styles: "Toggle".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vxControls/vxControl/vxBasics.h"
#include "vxControls/vxControl/vxControl.h"
#include "vxControls/vxTooltip/vxTooltip.h"

struct VX_PAINT;

enum : int32_t { TOG_JUSTIFY_LEFT = 0, TOG_JUSTIFY_CENTER = 1, TOG_JUSTIFY_RIGHT = 2 };

struct VXTOGGLE_COLORS {
  uint32_t BackColor, FocusRingColor;
  uint32_t TrackColorOn, TrackColorOnHot, TrackColorOnDisabled;
  uint32_t TrackBorderColorOn, TrackBorderColorOnHot, TrackBorderColorOnDisabled;
  uint32_t KnobColorOn, KnobColorOnHot, KnobColorOnDisabled;
  uint32_t TrackColorOff, TrackColorOffHot, TrackColorOffDisabled;
  uint32_t TrackBorderColorOff, TrackBorderColorOffHot, TrackBorderColorOffDisabled;
  uint32_t KnobColorOff, KnobColorOffHot, KnobColorOffDisabled;
};
inline constexpr int32_t kToggleColorSlots = 20;

struct VXTOGGLE_PAINTINFO {
  VX_WIDGET* hToggle;
  VX_PAINT* Painter;
  VXRECT Bounds, TrackRect, KnobRect, FocusRect;
  bool Checked, Hot, Pressed, Enabled, Focused;
};

struct VXTOGGLE_MESSAGEINFO {
  VX_WIDGET* hToggle;
  int32_t Kind;
  float X, Y;
  int32_t Key;
};

using TOG_CheckChangedCallbackSub = void (*)(VX_WIDGET* hToggle, bool isChecked);
using TOG_PaintCallbackSub = void (*)(VXTOGGLE_PAINTINFO* info);
using TOG_MessageCallbackFunc = bool (*)(VXTOGGLE_MESSAGEINFO* info);

struct VXTOGGLE_STATE {
  VX_WIDGET* widget;
  int32_t id;
  bool shapeFixed;
  VXCONTROL_BASICS<TOG_PaintCallbackSub, TOG_MessageCallbackFunc, VX_NOCALLBACK> basics;
  bool checked, enabled, hot, focused, pressed;
  VXTOGGLE_COLORS colors;
  int32_t trackWidth, trackHeight, knobInset, borderThickness, focusGap, focusThickness;
  int32_t justify;
  VXRECT trackRect, knobRect, focusRect;
  bool relayout;
  TOG_CheckChangedCallbackSub onCheckChanged;
};

VX_WIDGET* vxToggle_Create(VX_WIDGET* parent, int32_t id);
void vxToggle_InitModule();
bool vxToggle_Handler(VX_WIDGET* node, VX_EVENT* event);
bool vxToggle_GetChecked(VX_WIDGET* t);
void vxToggle_SetChecked(VX_WIDGET* t, bool checked);
void vxToggle_SetTrackSize(VX_WIDGET* t, int32_t width, int32_t height);
void vxToggle_GetTrackSize(VX_WIDGET* t, int32_t* width, int32_t* height);
int32_t vxToggle_GetKnobInset(VX_WIDGET* t);
void vxToggle_SetKnobInset(VX_WIDGET* t, int32_t pixels);
int32_t vxToggle_GetBorderThickness(VX_WIDGET* t);
void vxToggle_SetBorderThickness(VX_WIDGET* t, int32_t pixels);
void vxToggle_SetFocusRing(VX_WIDGET* t, int32_t gap, int32_t thickness);
void vxToggle_GetFocusRing(VX_WIDGET* t, int32_t* gap, int32_t* thickness);
int32_t vxToggle_GetJustify(VX_WIDGET* t);  // 1 (centre) without a toggle
void vxToggle_SetJustify(VX_WIDGET* t, int32_t justify);
std::u16string vxToggle_GetTooltipText(VX_WIDGET* t);
void vxToggle_SetTooltipText(VX_WIDGET* t, std::u16string_view text);
void vxToggle_SetHoverTime(VX_WIDGET* t, int32_t ms);
int32_t vxToggle_GetHoverTime(VX_WIDGET* t);
void vxToggle_SetAutoPopTime(VX_WIDGET* t, int32_t ms);
int32_t vxToggle_GetAutoPopTime(VX_WIDGET* t);
void vxToggle_SetReshowTime(VX_WIDGET* t, int32_t ms);
int32_t vxToggle_GetReshowTime(VX_WIDGET* t);
// The track plus the focus-ring margin on every side.
void vxToggle_GetPreferredSize(VX_WIDGET* t, int32_t* width, int32_t* height);
void vxToggle_GetColors(VX_WIDGET* t, VXTOGGLE_COLORS* out);
VXTOGGLE_COLORS vxToggle_ThemeColors(const VXTHEME_COLORS* theme);
void vxToggle_SetCheckChangedCallback(VX_WIDGET* t, TOG_CheckChangedCallbackSub callback);
void vxToggle_SetPaintCallback(VX_WIDGET* t, TOG_PaintCallbackSub callback);
void vxToggle_SetMessageCallback(VX_WIDGET* t, TOG_MessageCallbackFunc callback);
// The rectangles the layout gives (laid out first when stale).
void vxToggle_GetRects(VX_WIDGET* t, VXRECT* track, VXRECT* knob, VXRECT* focus);
