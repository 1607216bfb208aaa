// The current cell, the pending edit and the live source's context, as
// programs that bind a grid to their rows ask for them.
#include "vxControls/vxDataGrid/vxDataGridInternal.h"

using namespace vxdg;

void* vxDataGrid_GetSourceContext(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s && s->data.dataMode == 2 ? s->data.source.pCtx : nullptr;
}

void vxDataGrid_InvalidateCells(VX_WIDGET* grid, int64_t, int64_t, int64_t, int64_t) {
  // Cells are read from the data mode whenever they are painted, so drawing
  // the body again shows the new values; the range only says which cells
  // changed.
  if (DataGridState* s = State(grid)) RepaintBody(s);
}

bool vxDataGrid_GetCurrentCell(VX_WIDGET* grid, int64_t* row, int64_t* col) {
  DataGridState* s = State(grid);
  const bool has = s && IsDataRow(s, s->sel.currentRow) && ValidColumn(s, s->sel.currentColumn);
  if (row) *row = has ? s->sel.currentRow : -1;
  if (col) *col = has ? s->sel.currentColumn : -1;
  return has;
}

bool vxDataGrid_SetCurrentCell(VX_WIDGET* grid, int64_t row, int64_t col) {
  DataGridState* s = State(grid);
  if (!s || !IsDataRow(s, row) || ModelToView(s, row) < 0) return false;
  const int64_t pos = DisplayPosOf(s, col);
  if (pos < 0) return false;
  if (s->sel.currentRow == row && s->sel.currentColumn == col) return true;
  // Leaving a cell or a row being edited commits it, as moving there by hand does.
  if (s->edit.editing && !DataGrid_EndEdit(s, true)) return false;
  if (s->edit.pendingRow >= 0 && s->edit.pendingRow != row && !DataGrid_CommitPendingRow(s)) return false;
  const int64_t oldRow = s->sel.currentRow, oldCol = s->sel.currentColumn;
  const GridSelection oldSel = s->sel.selection;
  SelectCell(s, row, pos);
  s->sel.currentRow = row;
  s->sel.currentColumn = col;
  EnsureVisible(s, row, col);
  FireChanges(s, oldRow, oldCol, oldSel);
  return true;
}

bool vxDataGrid_IsEditing(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s && s->edit.editing;
}

bool vxDataGrid_EndEdit(VX_WIDGET* grid, bool commit) {
  DataGridState* s = State(grid);
  if (!s) return false;
  return commit ? DataGrid_EndEdit(s, true) && DataGrid_CommitPendingRow(s) : DataGrid_EndEdit(s, false);
}

bool vxDataGrid_SetColumnReadOnly(VX_WIDGET* grid, int64_t col, bool on) {
  DataGridState* s = State(grid);
  if (!s || !ValidColumn(s, col)) return false;
  if (on && s->edit.editing && s->edit.editColumn == col) DataGrid_EndEdit(s, false);
  s->data.columns[size_t(col)].readOnly = on;
  RepaintBody(s);
  return true;
}
