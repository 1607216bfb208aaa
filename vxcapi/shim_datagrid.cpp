// The data grid's column record (vxDataGrid_more.h).
#include <cstdlib>
#include <cstring>

#include "base/text.h"
#include "vxControls/vxDataGrid/vxDataGrid.h"
#include "vxcapi/shim.h"

namespace capi {
#include "vxcapi/vxDataGrid_more.h"
}  // namespace capi

// The layout programs are compiled against.
static_assert(sizeof(capi::VXDATAGRID_COLUMN) == 128 && offsetof(capi::VXDATAGRID_COLUMN, header) == 24 &&
              offsetof(capi::VXDATAGRID_COLUMN, kind) == 48 && offsetof(capi::VXDATAGRID_COLUMN, width) == 56 &&
              offsetof(capi::VXDATAGRID_COLUMN, fillWeight) == 80 && offsetof(capi::VXDATAGRID_COLUMN, align) == 88 &&
              offsetof(capi::VXDATAGRID_COLUMN, readOnly) == 92 && offsetof(capi::VXDATAGRID_COLUMN, resizable) == 95 &&
              offsetof(capi::VXDATAGRID_COLUMN, summary) == 96 && offsetof(capi::VXDATAGRID_COLUMN, maskKind) == 100 &&
              offsetof(capi::VXDATAGRID_COLUMN, mask) == 104);

// The constants must be the toolkit's.
constexpr int32_t I(int32_t v) { return v; }
static_assert(I(capi::VXDG_COL_PROGRESS) == I(::VXDG_COL_PROGRESS) &&
              I(capi::VXDG_COL_SPARKLINE) == I(::VXDG_COL_SPARKLINE) && I(capi::VXDG_COL_LINK) == I(::VXDG_COL_LINK) &&
              I(capi::VXDG_ALIGN_AUTO) == I(::VXDG_ALIGN_AUTO) && I(capi::VXDG_ALIGN_RIGHT) == I(::VXDG_ALIGN_RIGHT) &&
              I(capi::VXDG_SUM_MAX) == I(::VXDG_SUM_MAX));

using namespace vxcapi;

namespace {

// Puts a text into a descriptor the program's record owns: its buffer, if it
// had one of its own, is freed first; the new one is the runtime's kind (malloc).
void PutText(capi::VXSTRING& field, std::u16string_view text) {
  if (field.data && field.cap > 0) std::free(field.data);
  field = capi::VXSTRING{};
  const std::string utf8 = vx::Utf8FromUtf16(text);
  if (utf8.empty()) return;
  field.data = static_cast<char*>(std::malloc(utf8.size() + 1));
  if (!field.data) return;
  std::memcpy(field.data, utf8.c_str(), utf8.size() + 1);
  field.len = static_cast<int64_t>(utf8.size());
  field.cap = static_cast<int64_t>(utf8.size() + 1);
}

}  // namespace

namespace capi {

VXBOOL vxDataGrid_GetColumnInfo(VX_WIDGET* grid, int64_t col, VXDATAGRID_COLUMN* out) {
  ::VXDATAGRID_COLUMN c;
  if (!out || !::vxDataGrid_GetColumnInfo(W(grid), col, &c)) return R(false);
  PutText(out->name, c.name);
  PutText(out->header, c.header);
  out->kind = c.kind;
  out->valueType = c.valueType;
  out->width = c.width;
  out->minWidth = c.minWidth;
  out->maxWidth = c.maxWidth;
  out->fillWeight = c.fillWeight;
  out->align = c.align;
  out->readOnly = R(c.readOnly != 0);
  out->visible = R(c.visible != 0);
  out->sortable = R(c.sortable != 0);
  out->resizable = R(c.resizable != 0);
  out->summary = c.summary;
  out->maskKind = c.maskKind;
  PutText(out->mask, c.mask);
  return R(true);
}

VXBOOL vxDataGrid_SetColumnInfo(VX_WIDGET* grid, int64_t col, const VXDATAGRID_COLUMN* column) {
  if (!column) return R(false);
  ::VXDATAGRID_COLUMN c;
  c.name = In(&column->name);
  c.header = In(&column->header);
  c.kind = column->kind;
  c.valueType = column->valueType;
  c.width = column->width;
  c.minWidth = column->minWidth;
  c.maxWidth = column->maxWidth;
  c.fillWeight = column->fillWeight;
  c.align = column->align;
  c.readOnly = B(column->readOnly);
  c.visible = B(column->visible);
  c.sortable = B(column->sortable);
  c.resizable = B(column->resizable);
  c.summary = column->summary;
  c.maskKind = column->maskKind;
  c.mask = In(&column->mask);
  return R(::vxDataGrid_SetColumnInfo(W(grid), col, &c));
}

}  // namespace capi
