// The painter's shape operations under the names the input controls call
// them by: a ring slice, a smooth curve through points and a stroked float
// polyline. Each is the painter's own operation (see vxPaint.h).
#pragma once

#include "vxControls/vxPaint/vxPaint.h"

// The ring segment between the inscribed ellipse and an inner one of ratio
// (0..0.9) times its radii; a pie wedge when the inner radius is below 1 px.
void vxPaint_FillRingSlice(VX_PAINT* p, const VXRECT* r, float innerRatio, float startAngle, float sweep,
                           int32_t width);
// A smooth curve through the points (tension 0..1); two points or fewer as a polyline.
void vxPaint_SmoothPolyline(VX_PAINT* p, const VXPOINT* points, int32_t count, int32_t width, float tension);
// A polyline of float points (origin-relative), width times the painter scale, at least 1 px.
void vxPaint_StrokePolylineF(VX_PAINT* p, const VXPOINTF* points, int32_t count, float width, bool closed,
                             bool round);
