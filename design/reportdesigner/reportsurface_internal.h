// What the report design surface's own files share: repainting, raising the
// selection callback and the scaled fixed sizes of its layout.
#pragma once

#include <cstdint>

struct ReportSurface;

void ReportSurfaceRepaint(ReportSurface* s);
void ReportSurfaceRaiseSelection(ReportSurface* s);
int32_t ReportSurfaceRulerThickness(const ReportSurface* s);
int32_t ReportSurfaceGutterColumn(const ReportSurface* s);
