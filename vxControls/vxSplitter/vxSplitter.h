// Splitter: a thin bar the user drags to resize the panes beside it. It moves
// its own node along one axis within a range and reports each position with
// a phase (0 started, 1 moving, 2 ended); the owner lays out the panes. Its
// position is the node's x (vertical bar) or y (horizontal bar). No tooltip,
// no tab stop, no keys. Type name for styles: "Splitter".
#pragma once

#include <cstdint>

#include "vxControls/vxControl/vxBasics.h"
#include "vxControls/vxControl/vxControl.h"

enum : int32_t { VXSPLITTER_VERTICAL = 0, VXSPLITTER_HORIZONTAL = 1 };

struct VXSPLITTER_COLORS {
  uint32_t BackColor;  // Divider
  uint32_t HotColor;   // TextDisabled
};
inline constexpr int32_t kSplitterColorSlots = 2;

struct VXSPLITTER_PAINTINFO {
  VX_WIDGET* hSplitter;
  VX_PAINT* painter;
  VXRECT rect;
  int32_t orientation;
  bool hot;
  bool dragging;
};

struct VXSPLITTER_MESSAGEINFO {
  VX_WIDGET* hSplitter;
  int32_t kind;
  float x, y;
  int32_t clicks;
};

using SPL_PosChangedCallbackSub = void (*)(VX_WIDGET* hSplitter, int32_t newPos, int32_t nPhase);
using SPL_MessageCallbackFunc = bool (*)(VXSPLITTER_MESSAGEINFO* info);
using SPL_PaintCallbackSub = void (*)(VXSPLITTER_PAINTINFO* info);

struct VXSPLITTER_STATE {
  VX_WIDGET* node;
  bool ownColors;
  bool movesAlongY;
  int32_t position;
  int32_t minimum, maximum;
  bool hot;
  bool dragging;
  int32_t dragOffset;
  VXSPLITTER_COLORS colors;
  VXCONTROL_BASICS<SPL_PaintCallbackSub, SPL_MessageCallbackFunc, VX_NOCALLBACK> basics;
  SPL_PosChangedCallbackSub onPosChanged;
};

VX_WIDGET* vxSplitter_Create(VX_WIDGET* parent, int32_t id, int32_t orientation);
int32_t vxSplitter_GetPos(VX_WIDGET* node);
void vxSplitter_SetPos(VX_WIDGET* node, int32_t position);
void vxSplitter_SetRange(VX_WIDGET* node, int32_t minimum, int32_t maximum);
void vxSplitter_GetRange(VX_WIDGET* node, int32_t* min, int32_t* max);
bool vxSplitter_IsDragging(VX_WIDGET* node);
bool vxSplitter_IsHot(VX_WIDGET* node);
void vxSplitter_SetColors(VX_WIDGET* node, uint32_t backColor, uint32_t hotColor);
void vxSplitter_GetColors(VX_WIDGET* node, VXSPLITTER_COLORS* out);
VXSPLITTER_COLORS vxSplitter_ThemeColors(const VXTHEME_COLORS* theme);
void vxSplitter_ApplyTheme(VX_WIDGET* node, const VXTHEME_COLORS* theme);
void vxSplitter_SetPosChangedCallback(VX_WIDGET* node, SPL_PosChangedCallbackSub callback);
void vxSplitter_SetMessageCallback(VX_WIDGET* node, SPL_MessageCallbackFunc callback);
void vxSplitter_SetPaintCallback(VX_WIDGET* node, SPL_PaintCallbackSub callback);
bool vxSplitter_Handler(VX_WIDGET* node, VX_EVENT* event);
void vxSplitter_InitModule();
