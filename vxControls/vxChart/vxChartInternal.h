// What the chart's own files share beyond its interface.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "vxControls/vxChart/vxChart.h"

bool vxChart_IsStackable(int32_t type);
bool vxChart_IsPie(int32_t type);
bool vxChart_IsXY(int32_t type);
int32_t vxChart_MaxVisiblePoints(const VXCHART_STATE* s);
// Font, or the host's default font.
TTF_Font* vxChart_LabelFont(const VXCHART_STATE* s);
// The colour of point `point` of series `series`: its own, else the series'
// (pie kinds: the palette entry of the point index).
uint32_t vxChart_PointColor(const VXCHART_STATE* s, int32_t series, int32_t point);
// The slice label text of point i of the first series.
std::u16string vxChart_SliceLabel(VXCHART_STATE* s, int32_t i);
// Sum of |Value| over the first series.
double vxChart_PieTotal(const VXCHART_STATE* s);

// Nearest whole pixel (halves up), kept inside the int32 range; NaN gives 0.
inline int32_t vxChart_Near(double x) {
  if (std::isnan(x)) return 0;
  return static_cast<int32_t>(std::floor(std::clamp(x, -1e9, 1e9) + 0.5));
}
