/*
 * Forwards ring slices, smooth curves and float polylines to vxPaint_FillRing, vxPaint_Curve and
 * vxPaint_PolylineF with unchanged arguments, so a recorder receives the same operations whichever
 * name the caller uses.
 */
#include "vxControls/vxPaint/vxPaintShapes.h"

void vxPaint_FillRingSlice(VX_PAINT* p, const VXRECT* r, float innerRatio, float startAngle, float sweep,
                           int32_t width) {
  vxPaint_FillRing(p, r, innerRatio, startAngle, sweep, width);
}

void vxPaint_SmoothPolyline(VX_PAINT* p, const VXPOINT* points, int32_t count, int32_t width, float tension) {
  vxPaint_Curve(p, points, count, width, tension);
}

void vxPaint_StrokePolylineF(VX_PAINT* p, const VXPOINTF* points, int32_t count, float width, bool closed,
                             bool round) {
  vxPaint_PolylineF(p, points, count, width, closed, round);
}
