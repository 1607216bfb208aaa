// Scroll bar: a flat track with one proportional thumb and no arrow buttons,
// vertical or horizontal. The owner sets the range (Total), the visible
// amount (Page) and the position and hears of user scrolling through one
// scroll callback; setters never call it. The bar takes three theme roles
// directly (no colour record, recipe or styles), shows no tooltip, is no tab
// stop and handles no keys. The vertical and horizontal wrappers fix the
// orientation; they are the designable "VScrollBar" and "HScrollBar".
#pragma once

#include <cstdint>

#include "vxControls/vxControl/vxControl.h"

inline constexpr int32_t kScrollBarRepeatTimerId = 901;

// Same layout for both orientations; the node comes last.
struct VXVSCROLLBAR_PAINTINFO {
  VX_PAINT* painter;
  VXRECT rect;
  VXRECT thumb;
  bool hot;
  bool dragging;
  VX_WIDGET* hScrollBar;
};
using VXHSCROLLBAR_PAINTINFO = VXVSCROLLBAR_PAINTINFO;

using VScrollCallbackSub = void (*)(VX_WIDGET* hSB, int64_t newPos);
using HScrollCallbackSub = VScrollCallbackSub;
using VScrollPaintCallbackSub = void (*)(VXVSCROLLBAR_PAINTINFO* info);
using HScrollPaintCallbackSub = VScrollPaintCallbackSub;

struct VXSCROLLBAR_STATE {
  VX_WIDGET* node;
  bool vertical;
  bool ownColors;
  int64_t total;
  int64_t page;
  int64_t position;
  VXRECT thumb;
  int64_t thumbLength;
  bool dragging;
  int64_t dragOffset;
  bool hot;
  bool repeating;
  int64_t direction;
  int64_t wheelRemainder;
  int64_t wheelStep;
  uint32_t Back, Fore, ForeHot;
  bool dividerShown;
  uint32_t dividerColor;
  float lastX, lastY;
  VScrollPaintCallbackSub onPaint;
  VScrollCallbackSub onScroll;
};

VX_WIDGET* vxScrollBar_Create(VX_WIDGET* parent, int32_t id, bool vertical);
VXSCROLLBAR_STATE* vxScrollBar_State(VX_WIDGET* node);
void vxScrollBar_SetRange(VX_WIDGET* node, int64_t total, int64_t page, int64_t position);
int64_t vxScrollBar_GetPos(VX_WIDGET* node);
void vxScrollBar_SetPos(VX_WIDGET* node, int64_t position);
int64_t vxScrollBar_GetTotal(VX_WIDGET* node);
int64_t vxScrollBar_GetPage(VX_WIDGET* node);
bool vxScrollBar_IsScrollable(VX_WIDGET* node);
bool vxScrollBar_IsTracking(VX_WIDGET* node);
VXRECT vxScrollBar_GetThumbRect(VX_WIDGET* node);
void vxScrollBar_SetColors(VX_WIDGET* node, uint32_t back, uint32_t fore, uint32_t foreHot);
void vxScrollBar_SetDividerColor(VX_WIDGET* node, uint32_t color, bool show);
void vxScrollBar_ApplyTheme(VX_WIDGET* node, const VXTHEME_COLORS* theme);
void vxScrollBar_SetScrollCallback(VX_WIDGET* node, VScrollCallbackSub callback);
void vxScrollBar_SetPaintCallback(VX_WIDGET* node, VScrollPaintCallbackSub callback);
void vxScrollBar_SetWheelStep(VX_WIDGET* node, int64_t step);
int64_t vxScrollBar_GetWheelStep(VX_WIDGET* node);
// Amount in 1/120-notch units; true when the position moved.
bool vxScrollBar_Wheel(VX_WIDGET* node, int64_t amount);
bool vxScrollBar_Handler(VX_WIDGET* node, VX_EVENT* event);
void vxScrollBar_InitModule();

VX_WIDGET* vxVScrollBar_Create(VX_WIDGET* parent, int32_t id);
void vxVScrollBar_SetRange(VX_WIDGET* node, int64_t total, int64_t page, int64_t position);
// The range as set: the total, the page and the position.
void vxVScrollBar_GetRange(VX_WIDGET* node, int64_t* total, int64_t* page, int64_t* position);
int64_t vxVScrollBar_GetPos(VX_WIDGET* node);
void vxVScrollBar_SetPos(VX_WIDGET* node, int64_t position);
int64_t vxVScrollBar_GetWheelStep(VX_WIDGET* node);
void vxVScrollBar_SetWheelStep(VX_WIDGET* node, int64_t step);
void vxVScrollBar_SetColors(VX_WIDGET* node, uint32_t back, uint32_t fore, uint32_t foreHot);
void vxVScrollBar_SetDividerColor(VX_WIDGET* node, uint32_t color, bool show);
void vxVScrollBar_SetScrollCallback(VX_WIDGET* node, VScrollCallbackSub callback);
void vxVScrollBar_SetPaintCallback(VX_WIDGET* node, VScrollPaintCallbackSub callback);
bool vxVScrollBar_Wheel(VX_WIDGET* node, int64_t amount);
bool vxVScrollBar_IsScrollable(VX_WIDGET* node);
void vxVScrollBar_InitModule();

VX_WIDGET* vxHScrollBar_Create(VX_WIDGET* parent, int32_t id);
void vxHScrollBar_SetRange(VX_WIDGET* node, int64_t total, int64_t page, int64_t position);
// The range as set: the total, the page and the position.
void vxHScrollBar_GetRange(VX_WIDGET* node, int64_t* total, int64_t* page, int64_t* position);
int64_t vxHScrollBar_GetPos(VX_WIDGET* node);
void vxHScrollBar_SetPos(VX_WIDGET* node, int64_t position);
int64_t vxHScrollBar_GetWheelStep(VX_WIDGET* node);
void vxHScrollBar_SetWheelStep(VX_WIDGET* node, int64_t step);
void vxHScrollBar_SetColors(VX_WIDGET* node, uint32_t back, uint32_t fore, uint32_t foreHot);
void vxHScrollBar_SetScrollCallback(VX_WIDGET* node, HScrollCallbackSub callback);
void vxHScrollBar_SetPaintCallback(VX_WIDGET* node, HScrollPaintCallbackSub callback);
void vxHScrollBar_InitModule();
