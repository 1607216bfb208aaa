// What the input controls (Button, CheckBox and the others) share beyond the
// control pattern: the colour block of the visual state, the theme shape
// sync, rescaling with ties to even, AutoSize, the tooltip text rule and
// the start of every message-info record.
#pragma once

#include <cstdint>
#include <string>

#include "vxControls/vxControl/vxControl.h"

// Visual states, also the index of a four-member colour block.
enum : int32_t { VX_VS_NORMAL = 0, VX_VS_HOT = 1, VX_VS_PRESSED = 2, VX_VS_DISABLED = 3 };

// Disabled, else pressed, else hot, else normal.
int32_t vxInput_VisualState(bool enabled, bool pressed, bool hot);

// Theme shape in force for the node: curvature = scaled 2 x CornerRadius
// (or the scaled default when negative), border = BorderWidth pixels (or
// the default when negative). Values that differ are stored (negatives as
// 0); true when anything changed. A null border pointer syncs curvature only.
bool vxInput_SyncShape(VX_WIDGET* node, int32_t defaultCurvatureDp, int32_t defaultBorder,
                       int32_t* curvature, int32_t* border);

// Resizes the node to the ideal size when both dimensions are positive.
void vxInput_ApplyAutoSize(VX_WIDGET* node, bool autoSize, int32_t idealWidth, int32_t idealHeight);

// The control's own text, else the callback's, else empty.
std::u16string vxInput_TooltipText(const std::u16string& own, std::u16string (*callback)(VX_WIDGET*),
                                   VX_WIDGET* node);
