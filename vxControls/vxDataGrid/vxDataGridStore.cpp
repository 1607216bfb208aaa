// Where cells live: the own columnar storage, virtual-mode callbacks and a
// bound source; the mapping between view and model rows; the change
// notification that lays the grid out; and the cell and row-count interface.
#include <algorithm>

#include "vxControls/vxDataGrid/vxDataGridInternal.h"

namespace vxdg {

DataGridState* State(VX_WIDGET* grid) { return vxWidget_StateOf<DataGridState>(grid, vxDataGrid_Handler); }

// Starts at node itself and climbs the parent links, so it accepts the grid as well as any widget
// nested in it. Gives null when no ancestor has grid state.
DataGridState* StateFromInner(VX_WIDGET* node) {
  for (VX_WIDGET* n = node; n; n = n->parent)
    if (DataGridState* s = State(n)) return s;
  return nullptr;
}

int64_t Count(const DataGridState* s) { return int64_t(s->data.columns.size()); }
bool ValidColumn(const DataGridState* s, int64_t col) { return s && col >= 0 && col < Count(s); }
int32_t Scale(const DataGridState* s, int64_t units) { return vxControl_Scale(s->nodes.gridNode, int32_t(units)); }
TTF_Font* GridFont(const DataGridState* s) { return vxControl_Font(s->nodes.gridNode, s->font); }

// dataMode chooses where a value goes: 1 hands it to the onCellValuePushed event, 2 to the bound
// source's SetCell, and otherwise the grid's own column stores take it. The first two can store
// only when the host supplied the callback.
bool CanStoreValues(const DataGridState* s) {
  if (s->data.dataMode == 1) return s->events.onCellValuePushed != nullptr;
  if (s->data.dataMode == 2) return s->data.source.SetCell != nullptr;
  return true;
}

// The new row is an extra empty row after the data. A bound source needs InsertRows as well as
// SetCell, because AppendRow must create the row there before its cells can be written.
bool NewRowAvailable(const DataGridState* s) {
  if (!s->edit.allowAddRows || s->edit.readOnly) return false;
  if (s->data.dataMode == 1) return s->events.onCellValuePushed != nullptr;
  if (s->data.dataMode == 2) return s->data.source.SetCell && s->data.source.InsertRows;
  return true;
}

// Rows the current view shows, not counting the new row. Without an active view it equals the
// model row count.
int64_t ViewCount(const DataGridState* s) { return s->view.viewActive ? s->view.viewRowCount : s->data.rowCount; }
int64_t ShownRowCount(const DataGridState* s) { return ViewCount(s) + (NewRowAvailable(s) ? 1 : 0); }

// The new row has no entry in viewToRow, so it is mapped by hand: the view position just past the
// last shown row stands for model row rowCount. With 5 data rows of which 3 are shown, view 3
// gives model 5, and view 4 gives -1.
int64_t ViewToModel(const DataGridState* s, int64_t v) {
  const int64_t n = ViewCount(s);
  if (v >= 0 && v < n) return s->view.viewActive ? s->view.viewToRow[size_t(v)] : v;
  if (v == n && NewRowAvailable(s)) return s->data.rowCount;
  return -1;
}

// Inverse of ViewToModel for the new row too: with 5 data rows and 3 shown, model row 5 gives view
// 3. While a view is active, rowToView must hold an entry for each data row, since it is indexed
// without a size check.
int64_t ModelToView(const DataGridState* s, int64_t r) {
  if (r >= 0 && r < s->data.rowCount) return s->view.viewActive ? s->view.rowToView[size_t(r)] : r;
  if (r == s->data.rowCount && NewRowAvailable(s)) return ViewCount(s);
  return -1;
}

bool IsDataRow(const DataGridState* s, int64_t r) { return r >= 0 && r < s->data.rowCount; }
// Unlike IsDataRow this also accepts row rowCount, the new row, which has no stored cells yet.
// Code that reads or writes stores must test IsDataRow instead.
bool ValidEditRow(const DataGridState* s, int64_t r) {
  return IsDataRow(s, r) || (r == s->data.rowCount && NewRowAvailable(s));
}

// A hidden column yields -1 here even though it keeps its displayIndex; ColumnAtPos, going the
// other way, does return hidden columns.
int64_t DisplayPosOf(const DataGridState* s, int64_t col) {
  if (!ValidColumn(s, col) || !s->data.columns[size_t(col)].visible) return -1;
  return s->data.columns[size_t(col)].displayIndex;
}
int64_t ColumnAtPos(const DataGridState* s, int64_t pos) {
  if (pos < 0 || pos >= int64_t(s->data.displayOrder.size())) return -1;
  return s->data.displayOrder[size_t(pos)];
}
int64_t FirstVisiblePos(const DataGridState* s) {
  for (size_t p = 0; p < s->data.displayOrder.size(); ++p)
    if (s->data.columns[size_t(s->data.displayOrder[p])].visible) return int64_t(p);
  return -1;
}
int64_t LastVisiblePos(const DataGridState* s) {
  // The test compares p before decrementing it, so position 0 is still visited and the unsigned
  // counter ends the loop without wrapping into the body. An empty order skips the loop.
  for (size_t p = s->data.displayOrder.size(); p-- > 0;)
    if (s->data.columns[size_t(s->data.displayOrder[p])].visible) return int64_t(p);
  return -1;
}

namespace {

// Sizes the empty flags and the one value vector that matches valueType; the others stay unused.
// MoveCell and ZeroCell index that same vector, so valueType must not change unless
// StoreInitColumn rebuilds the store.
void ResizeStore(DataGridColumn& c, int64_t cap) {
  ColumnStore& st = c.store;
  const size_t n = size_t(cap);
  // Added slots start flagged as empty, while existing flags and values survive the resize.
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

// Text is moved rather than copied, so the source slot holds no dependable text afterwards and
// must be overwritten or passed to ZeroCell.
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

// Resets the value along with the flag, so a text cell does not keep its old string behind an
// empty flag.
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

// Drops whatever the column held, then sizes it to rowCapacity rather than rowCount, so that it
// matches its sibling columns and StoreInsertRows can use spare slots without resizing. In the
// other data modes the store stays empty.
void StoreInitColumn(DataGridState* s, DataGridColumn& c) {
  c.store = ColumnStore{};
  if (s->data.dataMode == 0) ResizeStore(c, s->data.rowCapacity);
}

// Opens a gap of n empty rows in front of row at, in each column alike. It changes only the stores
// and the count; callers pass the change on to the view and the selection.
void StoreInsertRows(DataGridState* s, int64_t at, int64_t n) {
  if (n <= 0) return;
  at = std::clamp<int64_t>(at, 0, s->data.rowCount);
  if (s->data.rowCount + n > s->data.rowCapacity) {
    // Capacity starts at 16 and doubles until the rows fit, which keeps repeated appends cheap.
    // With 16 rows in 16 slots, adding one gives 32; adding 20 needs 36 and gives 64.
    int64_t cap = s->data.rowCapacity < 17 ? 16 : s->data.rowCapacity;
    while (cap < s->data.rowCount + n) cap *= 2;
    s->data.rowCapacity = cap;
    for (auto& c : s->data.columns) ResizeStore(c, cap);
  }
  for (auto& c : s->data.columns) {
    // Runs from the last row down because the ranges can overlap: going upwards would overwrite
    // rows that have not been moved yet.
    for (int64_t r = s->data.rowCount - 1; r >= at; --r) MoveCell(c, size_t(r + n), size_t(r));
    // The gap still carries the flags and values of the rows that moved away, so it is emptied
    // explicitly.
    for (int64_t r = at; r < at + n; ++r) ZeroCell(c, size_t(r));
  }
  s->data.rowCount += n;
}

// Closes the gap from the front, the reverse direction of an insert, so each row is read before it
// is overwritten. Removing 2 rows at 3 out of 10 moves rows 5 to 9 into 3 to 7 and then empties 8
// and 9. Capacity is not reduced.
void StoreRemoveRows(DataGridState* s, int64_t at, int64_t n) {
  if (at < 0 || at >= s->data.rowCount) return;
  n = std::min(n, s->data.rowCount - at);
  if (n <= 0) return;
  for (auto& c : s->data.columns) {
    for (int64_t r = at + n; r < s->data.rowCount; ++r) MoveCell(c, size_t(r - n), size_t(r));
    for (int64_t r = s->data.rowCount - n; r < s->data.rowCount; ++r) ZeroCell(c, size_t(r));
  }
  s->data.rowCount -= n;
}

// Takes a model row, not a view row. A bad index, the new row, a missing callback or an empty cell
// all give the value as default-constructed, so callers cannot tell these cases apart.
VXDG_VALUE GetCellValue(DataGridState* s, int64_t row, int64_t col) {
  VXDG_VALUE v;
  if (!ValidColumn(s, col) || row < 0 || row >= s->data.rowCount) return v;
  if (s->data.dataMode == 1) {
    if (s->events.onCellValueNeeded) s->events.onCellValueNeeded(s->nodes.gridNode, row, col, &v);
    return v;
  }
  if (s->data.dataMode == 2) {
    if (s->data.source.GetCell) s->data.source.GetCell(s->data.source.pCtx, row, col, &v);
    return v;
  }
  const DataGridColumn& c = s->data.columns[size_t(col)];
  const ColumnStore& st = c.store;
  const size_t r = size_t(row);
  // The flag is what separates a cell without a value from one that holds 0, false or an empty
  // string.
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

// The value is taken by copy because ConvertValue rewrites it in place. Hosts and sources
// therefore receive either the column's kind or an empty value, and a value that cannot be
// converted never reaches them.
bool SetCellValue(DataGridState* s, int64_t row, int64_t col, VXDG_VALUE value) {
  // Set before the checks, so a refused write also makes the summaries stale and advances
  // changeCount.
  s->view.summariesValid = 0;
  ++s->data.changeCount;
  if (!ValidColumn(s, col) || row < 0 || row >= s->data.rowCount) return false;
  DataGridColumn& c = s->data.columns[size_t(col)];
  if (!ConvertValue(value, c.valueType)) return false;
  if (s->data.dataMode == 1)
    return s->events.onCellValuePushed && s->events.onCellValuePushed(s->nodes.gridNode, row, col, &value);
  if (s->data.dataMode == 2)
    return s->data.source.SetCell && s->data.source.SetCell(s->data.source.pCtx, row, col, &value);
  ColumnStore& st = c.store;
  const size_t r = size_t(row);
  if (r >= st.empty.size()) return false;
  // ConvertValue lets empty values through and turns blank text into one for the non-text kinds,
  // so writing spaces to a number column clears the cell.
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

// Run this after the row count and the view have been updated, since the final clamp reads both.
// Ranges and the anchor are dropped rather than shifted; only the current row is carried over.
void SelectionAfterRows(DataGridState* s, int64_t at, int64_t delta) {
  s->sel.selection.Clear();
  s->sel.baseSelection.Clear();
  s->sel.anchorRow = s->sel.anchorColumn = -1;
  s->sel.anchorRows = 0;
  if (s->sel.currentRow >= 0) {
    if (delta < 0) {
      const int64_t n = -delta;
      // After removing 2 rows at 3, current row 7 becomes 5, while row 4, itself removed, becomes
      // 3, the row that took its place.
      if (s->sel.currentRow >= at + n) s->sel.currentRow -= n;
      else if (s->sel.currentRow >= at) s->sel.currentRow = at;
    } else if (s->sel.currentRow >= at) {
      s->sel.currentRow += delta;
    }
    // The new row counts as a legal current row when it is available, so the limit is then
    // rowCount instead of rowCount - 1.
    const int64_t lastRow = NewRowAvailable(s) ? s->data.rowCount : s->data.rowCount - 1;
    if (ShownRowCount(s) == 0) s->sel.currentRow = s->sel.currentColumn = -1;
    else if (s->sel.currentRow > lastRow) s->sel.currentRow = lastRow;
  }
}

// Inside an update bracket (updateDepth above 0) it only records that a layout is due, so a batch
// of changes does not arrange the grid each time. The summaries and changeCount are still updated
// at once.
void Relayout(DataGridState* s) {
  s->view.summariesValid = 0;
  ++s->data.changeCount;
  if (s->layout.updateDepth > 0) {
    s->layout.relayoutPending = 1;
    return;
  }
  Arrange(s);
  vxWidget_Invalidate(s->nodes.gridNode);
}

void Invalidate(DataGridState* s) { Relayout(s); }

// Cheaper than Relayout: it redraws the body without arranging the grid or touching changeCount,
// which suits changes that leave row and column geometry alone.
void RepaintBody(DataGridState* s) { vxWidget_Invalidate(s->nodes.bodyNode); }

// Leaves the grid with no rows in the given mode, keeping the column definitions. It does no
// layout, so the caller sets the rows and then calls Relayout.
void ResetDataMode(DataGridState* s, uint32_t mode) {
  // Comes first so that pending edits are dropped while the old mode, source and rows are still in
  // place.
  DataGrid_AbandonEdits(s);
  s->data.dataMode = mode;
  s->data.source = VXDATAGRID_SOURCE{};
  // With capacity back at 0, the next insert into the own storage resizes all the column stores
  // again, which matches the stores emptied below.
  s->data.rowCount = s->data.rowCapacity = 0;
  for (auto& c : s->data.columns) c.store = ColumnStore{};
  s->view.viewActive = 0;
  s->view.viewToRow.clear();
  s->view.rowToView.clear();
  s->view.viewRowCount = 0;
  s->sel.selection.Clear();
  s->sel.baseSelection.Clear();
  s->sel.currentRow = -1;
  s->sel.anchorRow = s->sel.anchorColumn = -1;
  s->sel.anchorRows = 0;
  s->pointer.hotRow = -1;
  s->view.hostSortApplied = s->view.hostFilterActive = s->view.refillPending = 0;
  s->view.appliedFilterGeneration = -1;
  s->layout.scrollY = 0;
}

// In virtual mode only the count grows, as the host owns the data. A bound source must accept the
// insert first; if it refuses, neither count nor view changes.
bool AppendRow(DataGridState* s) {
  const int64_t at = s->data.rowCount;
  if (s->data.dataMode == 0) {
    StoreInsertRows(s, at, 1);
  } else if (s->data.dataMode == 1) {
    ++s->data.rowCount;
  } else {
    if (!s->data.source.InsertRows || !s->data.source.InsertRows(s->data.source.pCtx, at, 1)) return false;
    ++s->data.rowCount;
  }
  RowsInsertedOrRemoved(s, at, 1);
  return true;
}

// first is a model row, and a count running past the end is cut: 5 rows from row 8 of 10 removes
// 2. The view is told before SelectionAfterRows, which depends on the updated view count.
bool RemoveRows(DataGridState* s, int64_t first, int64_t count) {
  if (count <= 0 || first < 0 || first >= s->data.rowCount) return false;
  count = std::min(count, s->data.rowCount - first);
  if (s->data.dataMode == 0) {
    StoreRemoveRows(s, first, count);
  } else if (s->data.dataMode == 1) {
    s->data.rowCount = std::max<int64_t>(0, s->data.rowCount - count);
  } else {
    if (!s->data.source.DeleteRows || !s->data.source.DeleteRows(s->data.source.pCtx, first, count)) return false;
    s->data.rowCount = std::max<int64_t>(0, s->data.rowCount - count);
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
  // Checked here before SetCellValue, so that a bad index returns without marking the summaries
  // stale.
  if (!s || row < 0 || row >= s->data.rowCount || !ValidColumn(s, col)) return false;
  if (!SetCellValue(s, row, col, std::move(v))) return false;
  RepaintBody(s);
  return true;
}

// Reads and converts in one step for the typed getters. A value that does not convert comes back
// cleared, so a getter cannot report failure separately from an empty cell.
VXDG_VALUE CellAs(VX_WIDGET* grid, int64_t row, int64_t col, int32_t kind) {
  DataGridState* s = State(grid);
  if (!s || row < 0 || row >= s->data.rowCount || !ValidColumn(s, col)) return {};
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
  // Year 0 means no date, so v keeps its constructed state instead of becoming a date.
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
  // The kind must be tested because an empty cell passes conversion without turning into a date.
  return v.kind == kKindDate ? v.d : VXDATE{0, 0, 0, 0};
}

int64_t vxDataGrid_GetRowCount(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s ? s->data.rowCount : 0;
}

int64_t vxDataGrid_GetViewRowCount(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  // A postponed refill, such as the one vxDataGrid_SetRowCount requests, has to be carried out
  // first or the count would describe the old view.
  if (s) SettleRefill(s);
  return s ? ViewCount(s) : 0;
}

int64_t vxDataGrid_GetViewRow(VX_WIDGET* grid, int64_t view) {
  DataGridState* s = State(grid);
  if (s) SettleRefill(s);
  // The bound is ViewCount, not ShownRowCount, so the new row gives -1 here although ViewToModel
  // would map it to rowCount.
  return s && view >= 0 && view < ViewCount(s) ? ViewToModel(s, view) : -1;
}

VXDG_VALUE vxDataGrid_GetCellValue(VX_WIDGET* grid, int64_t row, int64_t col) {
  DataGridState* s = State(grid);
  return s ? GetCellValue(s, row, col) : VXDG_VALUE{};
}

// Grows or shrinks at the end only. In bound mode the source may refuse, and then the count stays
// as it was.
void vxDataGrid_SetRowCount(VX_WIDGET* grid, int64_t n) {
  DataGridState* s = State(grid);
  if (!s) return;
  DataGrid_AbandonEdits(s);
  n = std::max<int64_t>(n, 0);
  const int64_t old = s->data.rowCount;
  const int64_t d = n - old;
  if (s->data.dataMode == 1) {
    s->data.rowCount = n;
  } else if (s->data.dataMode == 0) {
    // Going from 10 rows to 8 gives d = -2, which removes 2 rows starting at row 8.
    if (d > 0) StoreInsertRows(s, old, d);
    else if (d < 0) StoreRemoveRows(s, n, -d);
  } else if (d > 0) {
    if (s->data.source.InsertRows && s->data.source.InsertRows(s->data.source.pCtx, old, d)) s->data.rowCount += d;
  } else if (d < 0) {
    if (s->data.source.DeleteRows && s->data.source.DeleteRows(s->data.source.pCtx, n, -d))
      s->data.rowCount = std::max<int64_t>(0, s->data.rowCount + d);
  }
  if (s->data.rowCount != old) {
    // Taken from the actual count rather than from d, because a source that refused has left the
    // count unchanged.
    const int64_t delta = s->data.rowCount - old;
    if (delta > 0) {
      RowsInsertedOrRemoved(s, old, delta);
      SelectionAfterRows(s, old, delta);
    } else {
      RowsInsertedOrRemoved(s, s->data.rowCount, delta);
      SelectionAfterRows(s, s->data.rowCount, delta);
    }
  }
  if (s->pointer.hotRow >= s->data.rowCount) s->pointer.hotRow = -1;
  // Internally sorted rows may belong elsewhere once the count changes, so the view is marked for
  // refilling before the layout.
  if (!s->view.sortKeys.empty() && EffectiveSortMode(s) == VXDG_SORT_INTERNAL) s->view.refillPending = 1;
  Relayout(s);
}

bool vxDataGrid_SetSource(VX_WIDGET* grid, const VXDATAGRID_SOURCE* source) {
  DataGridState* s = State(grid);
  if (!s) return false;
  ResetDataMode(s, 2);
  // The callback table is copied, but pCtx is handed back on later calls, so what it refers to
  // must stay valid while the source is bound. A null source leaves the grid bound to nothing,
  // with 0 rows.
  if (source) s->data.source = *source;
  // The source is asked for its count here, and a negative answer counts as 0; afterwards the grid
  // adjusts its own count as rows are added and removed.
  s->data.rowCount = s->data.source.RowCount ? std::max<int64_t>(0, s->data.source.RowCount(s->data.source.pCtx)) : 0;
  Relayout(s);
  return true;
}
