// Where cells live: the own columnar storage, virtual-mode callbacks and a
// bound source; the mapping between view and model rows; the change
// notification that lays the grid out; and the cell and row-count interface.
#include <algorithm>

#include "vxControls/vxDataGrid/vxDataGridInternal.h"

namespace vxdg {

DataGridState* State(VX_WIDGET* grid) { return vxWidget_StateOf<DataGridState>(grid, vxDataGrid_Handler); }

DataGridState* StateFromInner(VX_WIDGET* node) {
  for (VX_WIDGET* n = node; n; n = n->parent)
    if (DataGridState* s = State(n)) return s;
  return nullptr;
}

int64_t Count(const DataGridState* s) { return int64_t(s->columns.size()); }
bool ValidColumn(const DataGridState* s, int64_t col) { return s && col >= 0 && col < Count(s); }
int32_t Scale(const DataGridState* s, int64_t units) { return vxControl_Scale(s->gridNode, int32_t(units)); }
TTF_Font* GridFont(const DataGridState* s) { return vxControl_Font(s->gridNode, s->font); }

bool CanStoreValues(const DataGridState* s) {
  if (s->dataMode == 1) return s->onCellValuePushed != nullptr;
  if (s->dataMode == 2) return s->source.SetCell != nullptr;
  return true;
}

bool NewRowAvailable(const DataGridState* s) {
  if (!s->allowAddRows || s->readOnly) return false;
  if (s->dataMode == 1) return s->onCellValuePushed != nullptr;
  if (s->dataMode == 2) return s->source.SetCell && s->source.InsertRows;
  return true;
}

int64_t ViewCount(const DataGridState* s) { return s->viewActive ? s->viewRowCount : s->rowCount; }
int64_t ShownRowCount(const DataGridState* s) { return ViewCount(s) + (NewRowAvailable(s) ? 1 : 0); }

int64_t ViewToModel(const DataGridState* s, int64_t v) {
  const int64_t n = ViewCount(s);
  if (v >= 0 && v < n) return s->viewActive ? s->viewToRow[size_t(v)] : v;
  if (v == n && NewRowAvailable(s)) return s->rowCount;
  return -1;
}

int64_t ModelToView(const DataGridState* s, int64_t r) {
  if (r >= 0 && r < s->rowCount) return s->viewActive ? s->rowToView[size_t(r)] : r;
  if (r == s->rowCount && NewRowAvailable(s)) return ViewCount(s);
  return -1;
}

bool IsDataRow(const DataGridState* s, int64_t r) { return r >= 0 && r < s->rowCount; }
bool ValidEditRow(const DataGridState* s, int64_t r) {
  return IsDataRow(s, r) || (r == s->rowCount && NewRowAvailable(s));
}

int64_t DisplayPosOf(const DataGridState* s, int64_t col) {
  if (!ValidColumn(s, col) || !s->columns[size_t(col)].visible) return -1;
  return s->columns[size_t(col)].displayIndex;
}
int64_t ColumnAtPos(const DataGridState* s, int64_t pos) {
  if (pos < 0 || pos >= int64_t(s->displayOrder.size())) return -1;
  return s->displayOrder[size_t(pos)];
}
int64_t FirstVisiblePos(const DataGridState* s) {
  for (size_t p = 0; p < s->displayOrder.size(); ++p)
    if (s->columns[size_t(s->displayOrder[p])].visible) return int64_t(p);
  return -1;
}
int64_t LastVisiblePos(const DataGridState* s) {
  for (size_t p = s->displayOrder.size(); p-- > 0;)
    if (s->columns[size_t(s->displayOrder[p])].visible) return int64_t(p);
  return -1;
}

namespace {

void ResizeStore(DataGridColumn& c, int64_t cap) {
  ColumnStore& st = c.store;
  const size_t n = size_t(cap);
  st.empty.resize(n, 1);
  switch (c.valueType) {
    case kKindText: st.texts.resize(n); break;
    case kKindWhole: st.wholes.resize(n, 0); break;
    case kKindNumber: st.numbers.resize(n, 0); break;
    case kKindBool: st.flags.resize(n, 0); break;
    case kKindDate: st.dates.resize(n, VXDATE{0, 0, 0, 0}); break;
    default: break;
  }
}

void MoveCell(DataGridColumn& c, size_t to, size_t from) {
  ColumnStore& st = c.store;
  st.empty[to] = st.empty[from];
  switch (c.valueType) {
    case kKindText: st.texts[to] = std::move(st.texts[from]); break;
    case kKindWhole: st.wholes[to] = st.wholes[from]; break;
    case kKindNumber: st.numbers[to] = st.numbers[from]; break;
    case kKindBool: st.flags[to] = st.flags[from]; break;
    case kKindDate: st.dates[to] = st.dates[from]; break;
    default: break;
  }
}

void ZeroCell(DataGridColumn& c, size_t at) {
  ColumnStore& st = c.store;
  st.empty[at] = 1;
  switch (c.valueType) {
    case kKindText: st.texts[at].clear(); break;
    case kKindWhole: st.wholes[at] = 0; break;
    case kKindNumber: st.numbers[at] = 0; break;
    case kKindBool: st.flags[at] = 0; break;
    case kKindDate: st.dates[at] = VXDATE{0, 0, 0, 0}; break;
    default: break;
  }
}

}  // namespace

void StoreInitColumn(DataGridState* s, DataGridColumn& c) {
  c.store = ColumnStore{};
  if (s->dataMode == 0) ResizeStore(c, s->rowCapacity);
}

void StoreInsertRows(DataGridState* s, int64_t at, int64_t n) {
  if (n <= 0) return;
  at = std::clamp<int64_t>(at, 0, s->rowCount);
  if (s->rowCount + n > s->rowCapacity) {
    int64_t cap = s->rowCapacity < 17 ? 16 : s->rowCapacity;
    while (cap < s->rowCount + n) cap *= 2;
    s->rowCapacity = cap;
    for (auto& c : s->columns) ResizeStore(c, cap);
  }
  for (auto& c : s->columns) {
    for (int64_t r = s->rowCount - 1; r >= at; --r) MoveCell(c, size_t(r + n), size_t(r));
    for (int64_t r = at; r < at + n; ++r) ZeroCell(c, size_t(r));
  }
  s->rowCount += n;
}

void StoreRemoveRows(DataGridState* s, int64_t at, int64_t n) {
  if (at < 0 || at >= s->rowCount) return;
  n = std::min(n, s->rowCount - at);
  if (n <= 0) return;
  for (auto& c : s->columns) {
    for (int64_t r = at + n; r < s->rowCount; ++r) MoveCell(c, size_t(r - n), size_t(r));
    for (int64_t r = s->rowCount - n; r < s->rowCount; ++r) ZeroCell(c, size_t(r));
  }
  s->rowCount -= n;
}

VXDG_VALUE GetCellValue(DataGridState* s, int64_t row, int64_t col) {
  VXDG_VALUE v;
  if (!ValidColumn(s, col) || row < 0 || row >= s->rowCount) return v;
  if (s->dataMode == 1) {
    if (s->onCellValueNeeded) s->onCellValueNeeded(s->gridNode, row, col, &v);
    return v;
  }
  if (s->dataMode == 2) {
    if (s->source.GetCell) s->source.GetCell(s->source.pCtx, row, col, &v);
    return v;
  }
  const DataGridColumn& c = s->columns[size_t(col)];
  const ColumnStore& st = c.store;
  const size_t r = size_t(row);
  if (r >= st.empty.size() || st.empty[r]) return v;
  switch (c.valueType) {
    case kKindText: v.SetText(st.texts[r]); break;
    case kKindWhole: v.SetInt(st.wholes[r]); break;
    case kKindNumber: v.SetFloat(st.numbers[r]); break;
    case kKindBool: v.SetBool(st.flags[r] != 0); break;
    case kKindDate: v.SetDate(st.dates[r]); break;
    default: break;
  }
  return v;
}

bool SetCellValue(DataGridState* s, int64_t row, int64_t col, VXDG_VALUE value) {
  s->summariesValid = 0;
  ++s->changeCount;
  if (!ValidColumn(s, col) || row < 0 || row >= s->rowCount) return false;
  DataGridColumn& c = s->columns[size_t(col)];
  if (!ConvertValue(value, c.valueType)) return false;
  if (s->dataMode == 1) return s->onCellValuePushed && s->onCellValuePushed(s->gridNode, row, col, &value);
  if (s->dataMode == 2) return s->source.SetCell && s->source.SetCell(s->source.pCtx, row, col, &value);
  ColumnStore& st = c.store;
  const size_t r = size_t(row);
  if (r >= st.empty.size()) return false;
  if (value.kind == kKindEmpty) {
    ZeroCell(c, r);
    return true;
  }
  st.empty[r] = 0;
  switch (c.valueType) {
    case kKindText: st.texts[r] = value.s; break;
    case kKindWhole: st.wholes[r] = value.i; break;
    case kKindNumber: st.numbers[r] = value.f; break;
    case kKindBool: st.flags[r] = value.b ? 1 : 0; break;
    case kKindDate: st.dates[r] = value.d; break;
    default: break;
  }
  return true;
}

void SelectionAfterRows(DataGridState* s, int64_t at, int64_t delta) {
  s->selection.Clear();
  s->baseSelection.Clear();
  s->anchorRow = s->anchorColumn = -1;
  s->anchorRows = 0;
  if (s->currentRow >= 0) {
    if (delta < 0) {
      const int64_t n = -delta;
      if (s->currentRow >= at + n) s->currentRow -= n;
      else if (s->currentRow >= at) s->currentRow = at;
    } else if (s->currentRow >= at) {
      s->currentRow += delta;
    }
    const int64_t lastRow = NewRowAvailable(s) ? s->rowCount : s->rowCount - 1;
    if (ShownRowCount(s) == 0) s->currentRow = s->currentColumn = -1;
    else if (s->currentRow > lastRow) s->currentRow = lastRow;
  }
}

void Relayout(DataGridState* s) {
  s->summariesValid = 0;
  ++s->changeCount;
  if (s->updateDepth > 0) {
    s->relayoutPending = 1;
    return;
  }
  Arrange(s);
  vxWidget_Invalidate(s->gridNode);
}

void Invalidate(DataGridState* s) { Relayout(s); }

void RepaintBody(DataGridState* s) { vxWidget_Invalidate(s->bodyNode); }

void ResetDataMode(DataGridState* s, uint32_t mode) {
  DataGrid_AbandonEdits(s);
  s->dataMode = mode;
  s->source = VXDATAGRID_SOURCE{};
  s->rowCount = s->rowCapacity = 0;
  for (auto& c : s->columns) c.store = ColumnStore{};
  s->viewActive = 0;
  s->viewToRow.clear();
  s->rowToView.clear();
  s->viewRowCount = 0;
  s->selection.Clear();
  s->baseSelection.Clear();
  s->currentRow = -1;
  s->anchorRow = s->anchorColumn = -1;
  s->anchorRows = 0;
  s->hotRow = -1;
  s->hostSortApplied = s->hostFilterActive = 0;
  s->appliedFilterGeneration = -1;
  s->scrollY = 0;
}

bool AppendRow(DataGridState* s) {
  const int64_t at = s->rowCount;
  if (s->dataMode == 0) {
    StoreInsertRows(s, at, 1);
  } else if (s->dataMode == 1) {
    ++s->rowCount;
  } else {
    if (!s->source.InsertRows || !s->source.InsertRows(s->source.pCtx, at, 1)) return false;
    ++s->rowCount;
  }
  RowsInsertedOrRemoved(s, at, 1);
  return true;
}

bool RemoveRows(DataGridState* s, int64_t first, int64_t count) {
  if (count <= 0 || first < 0 || first >= s->rowCount) return false;
  count = std::min(count, s->rowCount - first);
  if (s->dataMode == 0) {
    StoreRemoveRows(s, first, count);
  } else if (s->dataMode == 1) {
    s->rowCount = std::max<int64_t>(0, s->rowCount - count);
  } else {
    if (!s->source.DeleteRows || !s->source.DeleteRows(s->source.pCtx, first, count)) return false;
    s->rowCount = std::max<int64_t>(0, s->rowCount - count);
  }
  RowsInsertedOrRemoved(s, first, -count);
  SelectionAfterRows(s, first, -count);
  return true;
}

}  // namespace vxdg

using namespace vxdg;

namespace {

bool SetCellFromApi(VX_WIDGET* grid, int64_t row, int64_t col, VXDG_VALUE v) {
  DataGridState* s = State(grid);
  if (!s || row < 0 || row >= s->rowCount || !ValidColumn(s, col)) return false;
  if (!SetCellValue(s, row, col, std::move(v))) return false;
  RepaintBody(s);
  return true;
}

VXDG_VALUE CellAs(VX_WIDGET* grid, int64_t row, int64_t col, int32_t kind) {
  DataGridState* s = State(grid);
  if (!s || row < 0 || row >= s->rowCount || !ValidColumn(s, col)) return {};
  VXDG_VALUE v = GetCellValue(s, row, col);
  if (!ConvertValue(v, kind)) v.Clear();
  return v;
}

}  // namespace

bool vxDataGrid_SetCellText(VX_WIDGET* grid, int64_t row, int64_t col, std::u16string_view text) {
  VXDG_VALUE v;
  v.SetText(text);
  return SetCellFromApi(grid, row, col, std::move(v));
}
bool vxDataGrid_SetCellFloat(VX_WIDGET* grid, int64_t row, int64_t col, double value) {
  VXDG_VALUE v;
  v.SetFloat(value);
  return SetCellFromApi(grid, row, col, std::move(v));
}
bool vxDataGrid_SetCellBool(VX_WIDGET* grid, int64_t row, int64_t col, bool value) {
  VXDG_VALUE v;
  v.SetBool(value);
  return SetCellFromApi(grid, row, col, std::move(v));
}
bool vxDataGrid_SetCellDate(VX_WIDGET* grid, int64_t row, int64_t col, VXDATE date) {
  VXDG_VALUE v;
  if (date.Year != 0) v.SetDate(date);
  return SetCellFromApi(grid, row, col, std::move(v));
}

std::u16string vxDataGrid_GetCellText(VX_WIDGET* grid, int64_t row, int64_t col) {
  return CellAs(grid, row, col, kKindText).s;
}
double vxDataGrid_GetCellFloat(VX_WIDGET* grid, int64_t row, int64_t col) {
  return CellAs(grid, row, col, kKindNumber).f;
}
bool vxDataGrid_GetCellBool(VX_WIDGET* grid, int64_t row, int64_t col) {
  return CellAs(grid, row, col, kKindBool).b;
}
VXDATE vxDataGrid_GetCellDate(VX_WIDGET* grid, int64_t row, int64_t col) {
  const VXDG_VALUE v = CellAs(grid, row, col, kKindDate);
  return v.kind == kKindDate ? v.d : VXDATE{0, 0, 0, 0};
}

int64_t vxDataGrid_GetRowCount(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s ? s->rowCount : 0;
}

int64_t vxDataGrid_GetViewRowCount(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s ? ViewCount(s) : 0;
}

int64_t vxDataGrid_GetViewRow(VX_WIDGET* grid, int64_t view) {
  DataGridState* s = State(grid);
  return s && view >= 0 && view < ViewCount(s) ? ViewToModel(s, view) : -1;
}

VXDG_VALUE vxDataGrid_GetCellValue(VX_WIDGET* grid, int64_t row, int64_t col) {
  DataGridState* s = State(grid);
  return s ? GetCellValue(s, row, col) : VXDG_VALUE{};
}

void vxDataGrid_SetRowCount(VX_WIDGET* grid, int64_t n) {
  DataGridState* s = State(grid);
  if (!s) return;
  DataGrid_AbandonEdits(s);
  n = std::max<int64_t>(n, 0);
  const int64_t old = s->rowCount;
  const int64_t d = n - old;
  if (s->dataMode == 1) {
    s->rowCount = n;
  } else if (s->dataMode == 0) {
    if (d > 0) StoreInsertRows(s, old, d);
    else if (d < 0) StoreRemoveRows(s, n, -d);
  } else if (d > 0) {
    if (s->source.InsertRows && s->source.InsertRows(s->source.pCtx, old, d)) s->rowCount += d;
  } else if (d < 0) {
    if (s->source.DeleteRows && s->source.DeleteRows(s->source.pCtx, n, -d))
      s->rowCount = std::max<int64_t>(0, s->rowCount + d);
  }
  if (s->rowCount != old) {
    const int64_t delta = s->rowCount - old;
    if (delta > 0) {
      RowsInsertedOrRemoved(s, old, delta);
      SelectionAfterRows(s, old, delta);
    } else {
      RowsInsertedOrRemoved(s, s->rowCount, delta);
      SelectionAfterRows(s, s->rowCount, delta);
    }
  }
  if (s->hotRow >= s->rowCount) s->hotRow = -1;
  Relayout(s);
}

bool vxDataGrid_SetSource(VX_WIDGET* grid, const VXDATAGRID_SOURCE* source) {
  DataGridState* s = State(grid);
  if (!s) return false;
  ResetDataMode(s, 2);
  if (source) s->source = *source;
  s->rowCount = s->source.RowCount ? std::max<int64_t>(0, s->source.RowCount(s->source.pCtx)) : 0;
  Relayout(s);
  return true;
}
