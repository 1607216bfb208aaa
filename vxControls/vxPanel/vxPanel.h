// Panel: a plain container with an optional background, an optional
// one-pixel frame and a paint callback drawn over it (children paint after).
// It handles no input. Type name for styles: "Panel".
#pragma once

#include <cstdint>

#include "vxControls/vxControl/vxBasics.h"
#include "vxControls/vxControl/vxControl.h"

struct VX_PAINT;

enum : int32_t { PNL_BORDER_NONE = 0, PNL_BORDER_LINE = 1 };

struct VXPANEL_COLORS {
  uint32_t BackColor;    // Window
  uint32_t BorderColor;  // Border
};

struct VXPANEL_PAINTINFO {
  VX_WIDGET* hPanel;
  VX_PAINT* painter;
  VXRECT rect;
};

using PNL_PaintCallbackSub = void (*)(VXPANEL_PAINTINFO* info);

struct VXPANEL_STATE {
  VX_WIDGET* node;
  VXPANEL_COLORS colors;
  uint8_t ownColors;
  uint8_t transparent;
  int32_t borderStyle;
  VXCONTROL_BASICS<PNL_PaintCallbackSub, VX_NOCALLBACK, VX_NOCALLBACK> basics;
};

VX_WIDGET* vxPanel_Create(VX_WIDGET* parent, int32_t id);
uint32_t vxPanel_GetBackColor(VX_WIDGET* panel);
void vxPanel_SetBackColor(VX_WIDGET* panel, uint32_t color);
uint32_t vxPanel_GetBorderColor(VX_WIDGET* panel);
void vxPanel_SetBorderColor(VX_WIDGET* panel, uint32_t color);
int32_t vxPanel_GetBorderStyle(VX_WIDGET* panel);
// 1 draws the frame; every other value means none.
void vxPanel_SetBorderStyle(VX_WIDGET* panel, int32_t style);
bool vxPanel_GetTransparent(VX_WIDGET* panel);
void vxPanel_SetTransparent(VX_WIDGET* panel, bool on);
VXPANEL_COLORS vxPanel_ThemeColors(const VXTHEME_COLORS* theme);
void vxPanel_GetColors(VX_WIDGET* panel, VXPANEL_COLORS* out);
void vxPanel_SetPaintCallback(VX_WIDGET* panel, PNL_PaintCallbackSub callback);
bool vxPanel_Handler(VX_WIDGET* node, VX_EVENT* event);
void vxPanel_ApplyTheme(VX_WIDGET* panel, const VXTHEME_COLORS* theme);
void vxPanel_InitModule();
