#include "vxControls/vxCatalog/vxCatalogLimits.h"

#include <cstdint>
#include <iterator>

#include "vxControls/vxCatalog/vxCatalogApi.h"

// Setter, argument, smallest and largest value passed on.
const SetterLimitRow kSetterLimitRows[] = {
    // The colour matrix holds cols x rows cells.
    {"vxColorPicker_SetMatrixSize", 1, INT32_MIN, 256},
    {"vxColorPicker_SetMatrixSize", 2, INT32_MIN, 256},
    // One slot per cached page, allocated at once.
    {"vxPrintPreview_SetCacheSize", 1, INT32_MIN, 256},
    // The encoder hands zint the QR mask times 256 as an int32.
    {"vxBarcode_SetMask", 1, INT32_MIN, INT32_MAX / 256},
};
const int32_t kSetterLimitRowCount = static_cast<int32_t>(std::size(kSetterLimitRows));

void ClampSetterArguments(std::string_view setApi, ApiValue* args) {
  for (int32_t k = 0; k < kSetterLimitRowCount; ++k) {
    const SetterLimitRow& row = kSetterLimitRows[k];
    if (row.setApi != setApi || row.argument < 1 || row.argument >= kApiMaxArgs) continue;
    ApiValue& v = args[row.argument];
    if (v.i < row.min) v.i = row.min;
    if (v.i > row.max) v.i = row.max;
    v.d = static_cast<double>(v.i);
  }
}
