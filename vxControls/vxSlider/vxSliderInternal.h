// What the parts of the slider module share: the value model, the layout
// and painting, and the input handling.
#pragma once

#include "vxControls/vxSlider/vxSlider.h"

namespace vxsl {

VXSLIDER_STATE* State(VX_WIDGET* node);
int32_t Px(VXSLIDER_STATE* s, int32_t designUnits);
TTF_Font* Font(VXSLIDER_STATE* s);

// Value model.
double Round(const VXSLIDER_STATE* s, double v);
double Eps(const VXSLIDER_STATE* s);
bool Differ(const VXSLIDER_STATE* s, double a, double b);
void RebuildTicks(VXSLIDER_STATE* s);
double Snap(VXSLIDER_STATE* s, double v);
double FloorSnap(VXSLIDER_STATE* s, double v);
double CeilSnap(VXSLIDER_STATE* s, double v);
double StepFrom(VXSLIDER_STATE* s, double target, double current);
double SmallStep(const VXSLIDER_STATE* s);
double PageStep(const VXSLIDER_STATE* s);
bool Flipped(const VXSLIDER_STATE* s);  // exactly one of Reversed and vertical
int32_t PositionOf(const VXSLIDER_STATE* s, double v);
double ValueAt(VXSLIDER_STATE* s, int32_t q);
double ThumbValue(const VXSLIDER_STATE* s, int32_t thumb);
void Dirty(VXSLIDER_STATE* s);
void ThemeChanged(VXSLIDER_STATE* s);

// Layout and painting.
void Layout(VXSLIDER_STATE* s);
void EnsureLayout(VXSLIDER_STATE* s);
void Paint(VXSLIDER_STATE* s, VX_PAINT* p);

// Input.
void UpdateTip(VXSLIDER_STATE* s);

}  // namespace vxsl
