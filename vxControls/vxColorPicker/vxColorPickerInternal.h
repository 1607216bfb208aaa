// What the parts of the colour picker module share.
#pragma once

#include "vxControls/vxColorPicker/vxColorPicker.h"

namespace vxclr {

VXCOLORPICKER_STATE* State(VX_WIDGET* node);
TTF_Font* Font(VXCOLORPICKER_STATE* s);
int32_t Px(VXCOLORPICKER_STATE* s, int32_t designUnits);
// Cells of the active tab and the colour of one (false when it has none).
int32_t CellCount(const VXCOLORPICKER_STATE* s);
bool CellColor(const VXCOLORPICKER_STATE* s, int32_t cell, uint32_t* color);
int32_t FindCell(const VXCOLORPICKER_STATE* s, uint32_t color);
void SetColorStep(VXCOLORPICKER_STATE* s, uint32_t color, uint8_t alpha, bool notify, int32_t phase);
void InvalidateSurface(VXCOLORPICKER_STATE* s);
void SwitchTab(VXCOLORPICKER_STATE* s, int32_t tab);
void Finish(VXCOLORPICKER_STATE* s, bool ok);

// Layout and painting (vxColorPickerPaint.cpp).
void Layout(VXCOLORPICKER_STATE* s);
void Prepare(VXCOLORPICKER_STATE* s);
int32_t VisibleRows(const VXCOLORPICKER_STATE* s);
void PaintSurface(VXCOLORPICKER_STATE* s, VX_PAINT* p);
void ScrollMoved(VX_WIDGET* bar, int64_t pos);

// Surface input (vxColorPickerInput.cpp).
bool SurfaceHandler(VX_WIDGET* node, VX_EVENT* event);
void StartEdit(VXCOLORPICKER_STATE* s, int32_t field);
void CommitEdit(VXCOLORPICKER_STATE* s);
void StopEditing(VXCOLORPICKER_STATE* s);

}  // namespace vxclr
