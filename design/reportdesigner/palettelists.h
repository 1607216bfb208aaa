// What the report designer's palettes list and what a pick in them does:
// the Toolbox (pointer, item kinds, band kinds, the report's dialogs), the
// Fields list and the Object Tree of bands and items. The rows are data; the
// palette frame that shows them in list views beside the canvas is the
// host's. A pick acts on the design surface it is given.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "design/reportdesigner/fieldlist.h"

struct VX_REPORTDEF;
struct ReportSurface;

struct PaletteRow {
  std::u16string text;    // first column
  std::u16string second;  // second column (Object Tree: the id)
  int32_t parent = -1;    // index of the row it nests under; -1 at the top
  int32_t kind = 0;       // Object Tree: 0 report, 1 band, 2 item
  int32_t data = 0;       // Toolbox: the row data; Fields: entry + 1; Object Tree: the band or item index
};

std::u16string BandKindName(int32_t n);  // 0 .. 8
std::u16string ItemKindName(int32_t n);  // 1 .. 9

void FillToolbox(std::vector<PaletteRow>* rows);
// A Toolbox pick: arms a tool, adds a band (a refusal goes to *status), or
// names the dialog to open in *dialog ("sources", "params", "groups",
// "page", "calcs"); the others stay empty. A row `walked` to with the arrow
// keys only arms its item's tool (a band or dialog row none) and leaves the
// keyboard in the list, so that the next key walks on; Enter then picks it.
void ToolboxPicked(ReportSurface* surface, int32_t data, std::u16string* status, std::u16string* dialog,
                   bool walked = false);
void FillFieldList(const VX_REPORTDEF* def, std::vector<FieldListRow>* entries, std::vector<PaletteRow>* rows);
// A Fields pick arms the field's tool; walked to, it leaves the keyboard in the list.
void FieldPicked(ReportSurface* surface, const std::vector<FieldListRow>& entries, int32_t data, bool walked = false);
void FillObjectTree(const VX_REPORTDEF* def, std::vector<PaletteRow>* rows);
void TreePicked(ReportSurface* surface, const PaletteRow& row);
