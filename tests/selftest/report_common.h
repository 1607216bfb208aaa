// What the report self-tests share: the canvas's points-to-pixels rule, the
// selection as one text, the item-rectangle rule, the fixture writer and
// the texts a print document draws.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "design/reportdesigner/reportpalettes.h"

struct ReportSurface;
struct VX_PRINTDOC;
struct VX_REPORTDEF;
struct VXREPORTDEF_ITEM;
struct VXREPORTDEF_BAND;

namespace vx::selftest {

// A length in points on a canvas at the UI scale: points x scale x
// 1.3333334 in single precision, rounded to the nearest pixel, halves to even.
int32_t ReportPx(float scale, float points);
// The selected ids in selection order, separated by blanks ("fld lbl1").
std::u16string ReportSelectionText(const ReportSurface* surface);
// Whether the item's canvas rectangle is its band's origin plus its points;
// false when the surface's report has no such item.
bool ReportItemRectMatches(const ReportSurface* surface, std::u16string_view id, float scale);
// The item or band of that id in a definition, null when there is none.
VXREPORTDEF_ITEM* FindReportItem(VX_REPORTDEF* def, std::u16string_view id);
VXREPORTDEF_BAND* FindReportBand(VX_REPORTDEF* def, std::u16string_view id);
// Writes the report writer's text of the fixture (not the fixture itself).
void WriteReportFixture(const std::string& path, std::string_view fixture);
// Every page produced, each text drawn followed by "|" (page texts with
// their placeholders expanded); "" for no document.
std::string PrintDocTexts(VX_PRINTDOC* doc);
// The texts drawn on the first page only, each followed by "|".
std::string FirstPageTexts(VX_PRINTDOC* doc);

// The main window's report palettes; null for a window that has none.
template <class Window>
::ReportPalettes* PalettesOf(Window& window) {
  if constexpr (requires { window.ReportPalettes; }) return &window.ReportPalettes;
  else return nullptr;
}

}  // namespace vx::selftest
