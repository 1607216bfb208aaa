// Status bar: one row of text panels laid out left to right with 1-pixel
// dividers; expanding panels share the spare width. Clickable panels light
// up under the pointer; a click reports the panel and the click count; each
// panel has a tooltip (its text unless a tooltip procedure says otherwise);
// resting the pointer sends a delayed hover message (kind 1001). The bar
// never takes the capture. Type name for styles: "StatusBar".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vxControls/vxControl/vxBasics.h"
#include "vxControls/vxControl/vxControl.h"
#include "vxControls/vxTooltip/vxTooltip.h"

inline constexpr int32_t kStatusBarHoverTimerId = 904;
inline constexpr int32_t kStatusBarHoverMessage = 1001;

struct VXSTATUSBAR_COLORS {
  uint32_t BackColor;     // Window
  uint32_t BackColorHot;  // SurfaceHot
  uint32_t ForeColor;     // TextDim
  uint32_t ForeColorHot;  // TextHot
  uint32_t DividerColor;  // Divider
};
inline constexpr int32_t kStatusBarColorSlots = 5;

struct VXSTATUSBAR_PANEL {
  std::u16string text;
  uint64_t userData;
  int32_t fixedWidth;
  bool hidden;
  bool expand;
  VXRECT rect;
};

struct VXSTATUSBAR_PAINTINFO {
  VX_WIDGET* hStatusBar;
  int32_t index;
  VX_PAINT* painter;
  VXRECT rect;
  bool hot;
  std::u16string text;
};

struct VXSTATUSBAR_MESSAGEINFO {
  VX_WIDGET* hStatusBar;
  int32_t kind;
  float x, y;
  int32_t clicks;
  int32_t index;
};

using SB_ClickCallbackSub = void (*)(VX_WIDGET* hStatusBar, int32_t idx, int32_t clicks);
using SB_TooltipCallbackFunc = std::u16string (*)(VX_WIDGET* hStatusBar, int32_t idx);
using SB_PaintCallbackSub = void (*)(VXSTATUSBAR_PAINTINFO* info);
using SB_MessageCallbackFunc = bool (*)(VXSTATUSBAR_MESSAGEINFO* info);

struct VXSTATUSBAR_STATE {
  VX_WIDGET* node;
  int32_t id;
  VXCONTROL_BASICS<SB_PaintCallbackSub, SB_MessageCallbackFunc, SB_TooltipCallbackFunc> basics;
  std::vector<VXSTATUSBAR_PANEL> panels;
  int32_t hot;
  int32_t hoverTime;
  float lastX, lastY;
  bool enabled;
  bool ownColors;
  VXSTATUSBAR_COLORS colors;
  TTF_Font* font;
  int32_t padding, dividerMargin;
  bool layoutDirty;
  SB_ClickCallbackSub onClick;
};

VX_WIDGET* vxStatusBar_Create(VX_WIDGET* parent, int32_t id);
int32_t vxStatusBar_AddPanel(VX_WIDGET* node, std::u16string_view text, uint64_t userData);
int32_t vxStatusBar_GetCount(VX_WIDGET* node);
std::u16string vxStatusBar_GetPanelText(VX_WIDGET* node, int32_t index);
bool vxStatusBar_SetPanelText(VX_WIDGET* node, int32_t index, std::u16string_view text);
bool vxStatusBar_GetPanelVisible(VX_WIDGET* node, int32_t index);
bool vxStatusBar_SetPanelVisible(VX_WIDGET* node, int32_t index, bool visible);
bool vxStatusBar_SetPanelWidth(VX_WIDGET* node, int32_t index, int32_t pixels);
bool vxStatusBar_GetPanelExpand(VX_WIDGET* node, int32_t index);
bool vxStatusBar_SetPanelExpand(VX_WIDGET* node, int32_t index, bool expand);
int32_t vxStatusBar_GetExpandPanel(VX_WIDGET* node);
bool vxStatusBar_SetExpandPanel(VX_WIDGET* node, int32_t index);
bool vxStatusBar_GetPanelRect(VX_WIDGET* node, int32_t index, VXRECT* out);
int32_t vxStatusBar_GetPadding(VX_WIDGET* node);
void vxStatusBar_SetPadding(VX_WIDGET* node, int32_t pixels);
uint32_t vxStatusBar_GetBackColor(VX_WIDGET* node);
// Returns the previous colour.
uint32_t vxStatusBar_SetBackColor(VX_WIDGET* node, uint32_t color);
void vxStatusBar_GetColors(VX_WIDGET* node, VXSTATUSBAR_COLORS* out);
void vxStatusBar_SetColors(VX_WIDGET* node, const VXSTATUSBAR_COLORS* colors);
VXSTATUSBAR_COLORS vxStatusBar_ThemeColors(const VXTHEME_COLORS* theme);
void vxStatusBar_ApplyTheme(VX_WIDGET* node, const VXTHEME_COLORS* theme);
bool vxStatusBar_SetFont(VX_WIDGET* node, TTF_Font* font);
TTF_Font* vxStatusBar_GetFont(VX_WIDGET* node);
void vxStatusBar_SetHoverTime(VX_WIDGET* node, int32_t ms);
int32_t vxStatusBar_GetHoverTime(VX_WIDGET* node);
void vxStatusBar_SetAutoPopTime(VX_WIDGET* node, int32_t ms);
int32_t vxStatusBar_GetAutoPopTime(VX_WIDGET* node);
void vxStatusBar_SetReshowTime(VX_WIDGET* node, int32_t ms);
int32_t vxStatusBar_GetReshowTime(VX_WIDGET* node);
int32_t vxStatusBar_GetHotPanel(VX_WIDGET* node);
// The panel under a point in node pixels, or -1.
int32_t vxStatusBar_HitTest(VX_WIDGET* node, float x, float y);
void vxStatusBar_SetClickCallback(VX_WIDGET* node, SB_ClickCallbackSub callback);
void vxStatusBar_SetTooltipCallback(VX_WIDGET* node, SB_TooltipCallbackFunc callback);
void vxStatusBar_SetPaintCallback(VX_WIDGET* node, SB_PaintCallbackSub callback);
void vxStatusBar_SetMessageCallback(VX_WIDGET* node, SB_MessageCallbackFunc callback);
bool vxStatusBar_Handler(VX_WIDGET* node, VX_EVENT* event);
void vxStatusBar_InitModule();
