// Fuzz target: .vxreport files come from disk and the clipboard, so no text
// may crash or hang the reader, and a definition it accepts must write back
// to a text that reads again and writes the same, then compile against a
// few rows and lay out its first pages without crashing or hanging.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/text.h"
#include "vxControls/vxReportDef/vxReportDef.h"

namespace {

int32_t CountRows(void*) { return 7; }
void RowValue(void*, int32_t row, int32_t field, VX_VALUE* out) {
  switch (field % 4) {
    case 0: out->SetInt(row * 3 - 5); break;
    case 1: out->SetText(row % 2 ? u"{n}{s:0}" : u""); break;
    case 2: out->SetFloat(row * 1e300); break;
    default: out->SetDate(VXDATE{2026, 2, 0, 28}); break;
  }
}
int32_t CountChildRows(void*, int32_t master) { return master % 3; }
void ChildValue(void*, int32_t, int32_t row, int32_t field, VX_VALUE* out) { RowValue(nullptr, row, field, out); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string errors;
  VX_REPORTDEF* def = vxReportDef_LoadBytes(data, int64_t(size), &errors);
  if (!def) return 0;
  const std::u16string text = vxReportDef_ToText(def);
  VX_REPORTDEF* again = vxReportDef_LoadText(text, &errors);
  if (!again || vxReportDef_ToText(again) != text) __builtin_trap();
  vxReportDef_Destroy(again);
  // Every source gets rows: as a child under its parent, else as a main source.
  for (const VXREPORTDEF_SOURCE& s : def->sources) {
    if (s.parent.empty()) vxReportDef_BindArray(def, s.name, nullptr, CountRows, RowValue);
    else vxReportDef_BindArrayChild(def, s.name, nullptr, CountChildRows, ChildValue);
  }
  VX_PRINTDOC* doc = vxReportDef_CreateDoc(def, &errors);
  if (doc) {
    GeneratePages(doc, 4);
    vxPrintDoc_Destroy(doc);
  }
  vxReportDef_Destroy(def);
  return 0;
}
