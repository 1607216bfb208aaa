/*
 * Lets a data grid or a list tree feed a report by wrapping the control in a small heap record
 * that BindOwnedArray receives with prepare, count and value callbacks. The prepare step matches
 * the declared fields to the control's columns and stores the map in the record. The value
 * callbacks then use that map to read one cell at a time from the live control and convert it, so
 * prepare has to succeed before values are read.
 */
#include "vxControls/vxReportGrid/vxReportGrid.h"

#include <vector>

#include "vxControls/vxDataGrid/vxDataGrid.h"
#include "vxControls/vxListTree/vxListTree.h"

namespace {

// The control behind a source and, for the run, the column each declared
// field reads.
struct ControlRows {
  // Borrowed: FreeRows deletes this record but not the control.
  VX_WIDGET* control = nullptr;
  // Entry i here and in kinds belongs to declared field i; MapFields fills both in step.
  std::vector<int64_t> columns;
  std::vector<int32_t> kinds;
};

ControlRows* R(void* rows) { return static_cast<ControlRows*>(rows); }

void FreeRows(void* rows) { delete R(rows); }

// Fills the field map with `FindColumn`'s answer for each declared field;
// false with the first field that has no column.
template <typename FindColumn>
bool MapFields(ControlRows* rows, const VXREPORTDEF_SOURCE& source, std::u16string_view what,
               std::u16string* why, FindColumn find) {
  // The record serves many runs, so the map of an earlier one has to go first.
  rows->columns.clear();
  rows->kinds.clear();
  for (const VXREPORTDEF_FIELD& f : source.fields) {
    const int64_t column = find(f.name);
    if (column < 0) {
      *why = std::u16string(what) + u" has no column '" + f.name + u"'";
      return false;
    }
    rows->columns.push_back(column);
    rows->kinds.push_back(f.kind);
  }
  return true;
}

bool PrepareGrid(void* p, const VXREPORTDEF_SOURCE& source, std::u16string* why) {
  ControlRows* rows = R(p);
  // Hidden columns are skipped, so a place in shown is not a grid column number; index translates
  // it. With column 1 of 3 hidden, index is {0, 2} and a match at place 1 gives column 2.
  std::vector<VXDATAGRID_COLUMN> shown;
  std::vector<int64_t> index;
  for (int64_t c = 0; c < vxDataGrid_GetColumnCount(rows->control); ++c) {
    VXDATAGRID_COLUMN info;
    if (vxDataGrid_GetColumnInfo(rows->control, c, &info) && info.visible) {
      shown.push_back(info);
      index.push_back(c);
    }
  }
  return MapFields(rows, source, u"the grid", why, [&](std::u16string_view name) -> int64_t {
    // All names are tried before any header, so a column whose header happens to equal another
    // column's name cannot take its field.
    for (size_t k = 0; k < shown.size(); ++k)
      if (SameReportName(shown[k].name, name)) return index[k];
    for (size_t k = 0; k < shown.size(); ++k)
      if (SameReportName(shown[k].header, name)) return index[k];
    return -1;
  });
}

int32_t GridRowCount(void* p) {
  const int64_t n = vxDataGrid_GetViewRowCount(R(p)->control);
  // Clamped because narrowing a larger count could turn it negative.
  return n > INT32_MAX ? INT32_MAX : int32_t(n);
}

void GridValue(void* p, int32_t row, int32_t field, VX_VALUE* out) {
  ControlRows* rows = R(p);
  out->Clear();
  if (field < 0 || size_t(field) >= rows->columns.size()) return;
  // The report counts rows as the grid shows them, while cells are read by model row. A negative
  // answer leaves the value empty.
  const int64_t model = vxDataGrid_GetViewRow(rows->control, row);
  if (model < 0) return;
  *out = vxDataGrid_GetCellValue(rows->control, model, rows->columns[size_t(field)]);
  ConvertToKind(out, rows->kinds[size_t(field)]);
}

bool PrepareList(void* p, const VXREPORTDEF_SOURCE& source, std::u16string* why) {
  ControlRows* rows = R(p);
  const int64_t count = vxListTree_GetColumnCount(rows->control);
  std::vector<std::u16string> captions;
  for (int64_t c = 0; c < count; ++c) captions.push_back(vxListTree_GetColumnText(rows->control, c));
  return MapFields(rows, source, u"the list tree", why, [&](std::u16string_view name) -> int64_t {
    // When captions repeat, the leftmost column wins.
    for (size_t c = 0; c < captions.size(); ++c)
      if (SameReportName(captions[c], name)) return int64_t(c);
    return -1;
  });
}

int32_t ListRowCount(void* p) {
  const int64_t n = vxListTree_GetCount(R(p)->control);
  return n > INT32_MAX ? INT32_MAX : int32_t(n);
}

void ListValue(void* p, int32_t row, int32_t field, VX_VALUE* out) {
  ControlRows* rows = R(p);
  out->Clear();
  // The row is checked against the control's present count on each read, not against the count the
  // run began with.
  if (field < 0 || size_t(field) >= rows->columns.size() || row < 0 || row >= ListRowCount(p)) return;
  out->SetText(vxListTree_GetCellText(rows->control, row, rows->columns[size_t(field)]));
  ConvertToKind(out, rows->kinds[size_t(field)]);
}

bool BindControl(VX_REPORTDEF* def, std::u16string_view name, VX_WIDGET* control, ArrayCountFunc count,
                 ArrayValueSub value, ArrayPrepareFunc prepare) {
  ControlRows* rows = new ControlRows;
  rows->control = control;
  // BindOwnedArray frees the record through FreeRows even when it makes no binding, so deleting it
  // here on failure would free it twice. The final true lets the rows serve a detail band as well.
  return BindOwnedArray(def, name, rows, count, value, prepare, FreeRows, true);
}

}  // namespace

bool vxReportGrid_BindDef(VX_REPORTDEF* def, std::u16string_view name, VX_WIDGET* grid) {
  // The callbacks make data grid calls on this widget, so another kind of control is turned away
  // before a record is made.
  if (!def || !grid || vxWidget_KindHandler(grid) != vxDataGrid_Handler) return false;
  return BindControl(def, name, grid, GridRowCount, GridValue, PrepareGrid);
}

bool vxReportListTree_BindDef(VX_REPORTDEF* def, std::u16string_view name, VX_WIDGET* list) {
  if (!def || !list || vxWidget_KindHandler(list) != vxListTree_Handler) return false;
  return BindControl(def, name, list, ListRowCount, ListValue, PrepareList);
}
