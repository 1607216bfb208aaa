// Fuzz target: the report designer takes definitions from disk and item
// texts from the clipboard, which any program may have filled, so neither
// may crash or hang it. The input is a definition, then a line "%%", then
// the clipboard's text (without the line, the input is both). The designer
// loads the definition as its surface does, lists it as its palettes do,
// pastes the clipboard into every band and arranges what it pasted; the
// definition that results must still write a text that reads again and
// writes the same, or the next save would lose the report. The made-up
// design rows of the preview must read back as five rows a source (ten for
// a child), whatever the names of the sources and fields.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/text.h"
#include "design/reportdesigner/fieldlist.h"
#include "design/reportdesigner/palettelists.h"
#include "design/reportdesigner/reportedit.h"
#include "design/reportdesigner/reportpalettes.h"
#include "design/reportdesigner/reportsurface.h"
#include "design/reportdesigner/samplerows.h"
#include "vxControls/vxReportDef/vxReportDef.h"

namespace {

constexpr char16_t kBase[] =
    u"format = 1\n[report]\ntitle = \"R\"\n[[source]]\nname = \"S\"\n[[source.field]]\nname = \"F\"\n"
    u"[[band]]\nid = \"h\"\nkind = \"page_header\"\n[[band]]\nid = \"d\"\nkind = \"detail\"\nsource = \"S\"\n";

// The text must read again and write itself unchanged.
void MustRoundTrip(const VX_REPORTDEF* def) {
  const std::u16string text = vxReportDef_ToText(def);
  std::u16string errors;
  VX_REPORTDEF* again = vxReportDef_LoadText(text, &errors);
  if (!again) __builtin_trap();
  if (vxReportDef_ToText(again) != text) __builtin_trap();
  vxReportDef_Destroy(again);
}

// What the palettes read of a surface.
void ListLikeThePalettes(ReportSurface* s) {
  (void)FieldListSignature(s);
  (void)StructureSignature(s);
  (void)SelectionSignature(s);
  std::vector<FieldListRow> entries;
  std::vector<PaletteRow> rows;
  FillFieldList(s->def, &entries, &rows);
  for (int32_t data = 0; data <= int32_t(entries.size()) + 1; ++data) FieldPicked(s, entries, data);
  s->tool.clear();
  rows.clear();
  FillObjectTree(s->def, &rows);
  for (const PaletteRow& row : rows) TreePicked(s, row);
}

void MadeUpRowsReadBack(const VX_REPORTDEF* def) {
  SampleRowsState state;
  std::u16string error;
  ReadSampleRows(def, WriteSampleRows(def), &state, &error);
  if (!error.empty() || state.rows.size() != def->sources.size()) __builtin_trap();
  for (size_t i = 0; i < state.rows.size(); ++i)
    if (SampleRowCount(state.rows[i]) != (def->sources[i].parent.empty() ? 5 : 10)) __builtin_trap();
  ClearSampleRows(&state);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::u16string input = vx::U16(std::string_view(reinterpret_cast<const char*>(data), size));
  std::u16string definition = input, clip = input;
  const size_t cut = input.find(u"\n%%\n");
  if (cut != std::u16string::npos) {
    definition = input.substr(0, cut + 1);
    clip = input.substr(cut + 4);
  }
  ReportSurface surface;
  std::u16string errors;
  surface.def = vxReportDef_LoadText(definition, &errors);
  if (!surface.def) surface.def = vxReportDef_LoadText(kBase, &errors);
  if (!surface.def) __builtin_trap();
  MustRoundTrip(surface.def);
  MadeUpRowsReadBack(surface.def);
  ListLikeThePalettes(&surface);

  if (IsReportItemsText(clip)) {
    std::vector<std::u16string> bands;
    for (const VXREPORTDEF_BAND& b : surface.def->bands) bands.push_back(b.id);
    bands.push_back(u"no-such-band");
    const float g = ReportGridStep(surface.def);
    for (size_t i = 0; i < bands.size() && i < 6; ++i) {
      ReportIdList added;
      if (!PasteReportItemsText(surface.def, clip, bands[i], g, g, &added)) continue;
      for (const std::u16string& id : added)
        if (vxReportDef_FindItem(surface.def, id) < 0) __builtin_trap();
      MustRoundTrip(surface.def);
      // Copying what was pasted gives a text the designer pastes again.
      const std::u16string copied = CopyReportItemsText(surface.def, added);
      if (!added.empty() && !IsReportItemsText(copied)) __builtin_trap();
      surface.selected_items = added;
      for (int32_t mode = 0; mode < 9; mode += 4) AlignReportItems(surface.def, added, mode);
      SpaceReportItemsEqually(surface.def, added, i % 2 == 0);
      BringReportItemsToFront(surface.def, added);
      MustRoundTrip(surface.def);
      ListLikeThePalettes(&surface);
    }
  }
  // Every band kind the Toolbox offers, added beside the first band.
  for (int32_t kind = 0; kind < 9; ++kind) {
    const std::u16string band = surface.def->bands.empty() ? u"" : surface.def->bands.front().id;
    if (CanAddBand(surface.def, BandKindName(kind), band)) (void)AddReportBand(surface.def, BandKindName(kind), band);
  }
  MustRoundTrip(surface.def);
  ListLikeThePalettes(&surface);
  ReportSurface_Destroy(&surface);
  return 0;
}
