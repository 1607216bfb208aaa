// SelectBar: a one-line row of text segments of which exactly one is
// selected (once there is one), like a segmented switch; the selected segment
// shows an indicator bar under its text. The user selects with a press and
// release on the same enabled segment, or with Home, End, Left and Right;
// each user selection calls SelChange. Segments may have tooltips. Type name
// for styles: "SelectBar".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vxControls/vxControl/vxBasics.h"
#include "vxControls/vxControl/vxControl.h"
#include "vxControls/vxTooltip/vxTooltip.h"

// Declares the data and calls of a segment row whose state keeps its segments in one vector and
// refers to them by index. Adding or changing segments affects measured widths and rectangles
// cached in each segment, and layoutDirty in the shared state marks that cache as stale.
// Selection, hover and press are separate indices, so a press can be remembered while the pointer
// is elsewhere. Painting and mouse messages reach the application through info structs passed by
// pointer, tooltips and selection changes through plain arguments.
struct VX_PAINT;

struct VXSELECTBAR_COLORS {
  uint32_t BackColor, ForeColor, BackColorHot, ForeColorHot, BackColorSelect, ForeColorSelect, ForeColorDisabled;
  uint32_t IndicatorColor, FocusRingColor;
};
// Equals the number of uint32_t fields in VXSELECTBAR_COLORS, seven on the first line plus two on
// the second, and must change together with them.
inline constexpr int32_t kSelectBarColorSlots = 9;

// Describes one segment per call: Index names it, and the three rectangles and five flags belong
// to that segment, not to the whole bar.
struct VXSELECTBAR_PAINTINFO {
  VX_WIDGET* hSelectBar;
  int32_t Index;
  VX_PAINT* Painter;
  VXRECT SegmentRect, TextRect, IndicatorRect;
  bool Hot, Selected, Pressed, Enabled, Focused;
  // Held by value, so changing it here does not touch the text stored in the segment.
  std::u16string Text;
};

struct VXSELECTBAR_MESSAGEINFO {
  VX_WIDGET* hSelectBar;
  int32_t Kind;
  float X, Y;
  int32_t Clicks;
  int32_t Index;
};

using SEL_SelChangeCallbackSub = void (*)(VX_WIDGET* hSelectBar, int32_t idxOld, int32_t idxNew);
using SEL_PaintPanelCallbackSub = void (*)(VXSELECTBAR_PAINTINFO* info);
using SEL_MessageCallbackFunc = bool (*)(VXSELECTBAR_MESSAGEINFO* info);
using SEL_TooltipCallbackFunc = std::u16string (*)(VX_WIDGET* hSelectBar, int32_t idx);

// Held by value in a vector, so adding a segment can move the others; keep an index across such a
// call, not a pointer or reference.
struct VXSELECTBAR_SEGMENT {
  std::u16string text, tooltipText;
  int32_t value;
  uint64_t userData;
  bool enabled;
  // Because -1 is the marker for inheriting, 0 is a real padding of no pixels.
  int32_t padLeft, padRight;  // -1: the control's
  int32_t textWidth, width;
  VXRECT segmentRect, textRect, indicatorRect;
};

struct VXSELECTBAR_STATE {
  VX_WIDGET* widget;
  int32_t id;
  bool ownColors;
  // The paint slot is VX_NOCALLBACK because painting has its own callback, onPaintPanel, which
  // takes this control's info struct.
  VXCONTROL_BASICS<VX_NOCALLBACK, SEL_MessageCallbackFunc, SEL_TooltipCallbackFunc> basics;
  std::vector<VXSELECTBAR_SEGMENT> segments;
  int32_t hoverTime;
  int32_t selected, hot, pressed;
  bool focused;
  VXSELECTBAR_COLORS colors;
  TTF_Font* font;
  int32_t padLeft, padRight, indicatorThickness, indicatorGap, focusInset;
  int32_t fontHeight, totalWidth;
  bool layoutDirty;
  SEL_PaintPanelCallbackSub onPaintPanel;
  SEL_SelChangeCallbackSub onSelChange;
};

VX_WIDGET* vxSelectBar_Create(VX_WIDGET* parent, int32_t id);
void vxSelectBar_InitModule();
bool vxSelectBar_Handler(VX_WIDGET* node, VX_EVENT* event);
int32_t vxSelectBar_AddItem(VX_WIDGET* sb, std::u16string_view text, int32_t value, uint64_t userData);
int32_t vxSelectBar_GetCount(VX_WIDGET* sb);
// Disabled segments stay shown but cannot be selected.
bool vxSelectBar_SetItemEnabled(VX_WIDGET* sb, int32_t index, bool enabled);
void vxSelectBar_SetItemTooltipText(VX_WIDGET* sb, int32_t index, std::u16string_view text);
int32_t vxSelectBar_GetCurSel(VX_WIDGET* sb);
bool vxSelectBar_SetCurSel(VX_WIDGET* sb, int32_t index);
void vxSelectBar_SetPadding(VX_WIDGET* sb, int32_t padLeft, int32_t padRight);
void vxSelectBar_GetPadding(VX_WIDGET* sb, int32_t* padLeft, int32_t* padRight);
void vxSelectBar_SetIndicator(VX_WIDGET* sb, int32_t thickness, int32_t gap);
void vxSelectBar_GetIndicator(VX_WIDGET* sb, int32_t* thickness, int32_t* gap);
TTF_Font* vxSelectBar_GetFont(VX_WIDGET* sb);
bool vxSelectBar_SetFont(VX_WIDGET* sb, TTF_Font* font);
void vxSelectBar_SetHoverTime(VX_WIDGET* sb, int32_t ms);
int32_t vxSelectBar_GetHoverTime(VX_WIDGET* sb);
void vxSelectBar_SetAutoPopTime(VX_WIDGET* sb, int32_t ms);
int32_t vxSelectBar_GetAutoPopTime(VX_WIDGET* sb);
void vxSelectBar_SetReshowTime(VX_WIDGET* sb, int32_t ms);
int32_t vxSelectBar_GetReshowTime(VX_WIDGET* sb);
void vxSelectBar_GetColors(VX_WIDGET* sb, VXSELECTBAR_COLORS* out);
// Takes only a theme and no widget, so colours can be worked out before a bar exists.
VXSELECTBAR_COLORS vxSelectBar_ThemeColors(const VXTHEME_COLORS* theme);
bool vxSelectBar_GetItemRect(VX_WIDGET* sb, int32_t index, VXRECT* out);
void vxSelectBar_SetSelChangeCallback(VX_WIDGET* sb, SEL_SelChangeCallbackSub callback);
void vxSelectBar_SetPaintPanelCallback(VX_WIDGET* sb, SEL_PaintPanelCallbackSub callback);
void vxSelectBar_SetMessageCallback(VX_WIDGET* sb, SEL_MessageCallbackFunc callback);
void vxSelectBar_SetTooltipCallback(VX_WIDGET* sb, SEL_TooltipCallbackFunc callback);
