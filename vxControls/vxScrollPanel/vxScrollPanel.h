// Scroll panel: a container that shows a tall content node through a window
// of its own height, with a vertical scroll bar at its right edge that is
// shown only while the user works in the panel (pointer over it, a drag, or
// the focus inside the content). Owners put widgets into the content node
// and set its height or let a layout callback compute it from the width.
// The content is always the panel's width minus the bar's, bar shown or not.
// While content is taller than the panel a 100 ms timer follows the focus
// and scrolls the focused widget into view.
#pragma once

#include <cstdint>

#include "vxControls/vxControl/vxBasics.h"
#include "vxControls/vxControl/vxControl.h"

inline constexpr int32_t kScrollPanelTimerId = 1000;

struct SCP_PAINTINFO {
  VX_WIDGET* hScrollPanel;
  VX_WIDGET* content;
  VX_PAINT* painter;
  VXRECT rect;
  int32_t scrollPos;
};

struct SCP_MESSAGEINFO {
  VX_WIDGET* hScrollPanel;
  VX_WIDGET* content;
  VX_WIDGET* target;
  int32_t kind;
  float x, y;
  float wheel;
};

// The panel's own colours; the bar's are the scroll bar's.
struct VXSCROLLPANEL_COLORS {
  uint32_t BackColor;  // Window
  uint32_t ForeColor;  // Text
};

using SCP_ScrollCallbackSub = void (*)(VX_WIDGET* hScrollPanel, int32_t newPos);
using SCP_PaintCallbackSub = void (*)(SCP_PAINTINFO* info);
using SCP_MessageCallbackFunc = bool (*)(SCP_MESSAGEINFO* info);
using SCP_LayoutCallbackFunc = int32_t (*)(VX_WIDGET* hPanel, int32_t cxPanel);

struct VXSCROLLPANEL_STATE {
  VX_WIDGET* panel;
  VX_WIDGET* content;
  VX_WIDGET* bar;
  int32_t id;
  bool ownColors;
  int32_t contentHeight;
  int32_t position;
  int32_t barWidth;    // design units
  int32_t lineHeight;  // design units
  bool barShown;
  bool autoScrollToFocus;
  VX_WIDGET* lastFocus;
  bool timerRunning;
  bool inLayout;
  VXSCROLLPANEL_COLORS colors;
  VXCONTROL_BASICS<SCP_PaintCallbackSub, SCP_MessageCallbackFunc, VX_NOCALLBACK> basics;
  SCP_LayoutCallbackFunc onLayout;
  SCP_ScrollCallbackSub onScroll;
};

VX_WIDGET* vxScrollPanel_Create(VX_WIDGET* parent, int32_t id);
VX_WIDGET* vxScrollPanel_GetContent(VX_WIDGET* node);
VX_WIDGET* vxScrollPanel_GetScrollBar(VX_WIDGET* node);
void vxScrollPanel_SetContentHeight(VX_WIDGET* node, int32_t height);
int32_t vxScrollPanel_GetContentHeight(VX_WIDGET* node);
int32_t vxScrollPanel_GetScrollPos(VX_WIDGET* node);
void vxScrollPanel_SetLineHeight(VX_WIDGET* node, int32_t designUnits);
int32_t vxScrollPanel_GetLineHeight(VX_WIDGET* node);
void vxScrollPanel_SetAutoScrollToFocus(VX_WIDGET* node, bool on);
bool vxScrollPanel_GetAutoScrollToFocus(VX_WIDGET* node);
void vxScrollPanel_SetScrollBarWidth(VX_WIDGET* node, int32_t designUnits);
int32_t vxScrollPanel_GetScrollBarWidth(VX_WIDGET* node);
void vxScrollPanel_SetColors(VX_WIDGET* node, uint32_t back, uint32_t fore);
void vxScrollPanel_SetScrollBarColors(VX_WIDGET* node, uint32_t back, uint32_t fore, uint32_t foreHot);
void vxScrollPanel_ScrollTo(VX_WIDGET* node, int32_t y);
// True when the position moved; false for a widget outside the content.
bool vxScrollPanel_ScrollIntoView(VX_WIDGET* node, VX_WIDGET* widget, int32_t margin);
bool vxScrollPanel_Wheel(VX_WIDGET* node, int64_t amount);
int32_t vxScrollPanel_GetContentWidth(VX_WIDGET* node);
bool vxScrollPanel_IsScrollBarShown(VX_WIDGET* node);
void vxScrollPanel_Relayout(VX_WIDGET* node);
void vxScrollPanel_SetScrollCallback(VX_WIDGET* node, SCP_ScrollCallbackSub callback);
void vxScrollPanel_SetPaintCallback(VX_WIDGET* node, SCP_PaintCallbackSub callback);
void vxScrollPanel_SetMessageCallback(VX_WIDGET* node, SCP_MessageCallbackFunc callback);
void vxScrollPanel_SetLayoutCallback(VX_WIDGET* node, SCP_LayoutCallbackFunc callback);
void vxScrollPanel_ApplyTheme(VX_WIDGET* node, const VXTHEME_COLORS* theme);
bool vxScrollPanel_Handler(VX_WIDGET* node, VX_EVENT* event);
void vxScrollPanel_InitModule();
