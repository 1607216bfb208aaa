// The current cell, the pending edit and the live source's context, as
// programs that bind a grid to their rows ask for them.
#include "vxControls/vxDataGrid/vxDataGridInternal.h"

using namespace vxdg;

void* vxDataGrid_GetSourceContext(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s && s->dataMode == 2 ? s->source.pCtx : nullptr;
}

void vxDataGrid_InvalidateCells(VX_WIDGET* grid, int64_t, int64_t, int64_t, int64_t) {
  // Cells are read from the data mode whenever they are painted, so drawing
  // the body again shows the new values; the range only says which cells
  // changed.
  if (DataGridState* s = State(grid)) RepaintBody(s);
}

bool vxDataGrid_GetCurrentCell(VX_WIDGET* grid, int64_t* row, int64_t* col) {
  DataGridState* s = State(grid);
  const bool has = s && IsDataRow(s, s->currentRow) && ValidColumn(s, s->currentColumn);
  if (row) *row = has ? s->currentRow : -1;
  if (col) *col = has ? s->currentColumn : -1;
  return has;
}

bool vxDataGrid_SetCurrentCell(VX_WIDGET* grid, int64_t row, int64_t col) {
  DataGridState* s = State(grid);
  if (!s || !IsDataRow(s, row) || ModelToView(s, row) < 0) return false;
  const int64_t pos = DisplayPosOf(s, col);
  if (pos < 0) return false;
  if (s->currentRow == row && s->currentColumn == col) return true;
  // Leaving a cell or a row being edited commits it, as moving there by hand does.
  if (s->editing && !DataGrid_EndEdit(s, true)) return false;
  if (s->pendingRow >= 0 && s->pendingRow != row && !DataGrid_CommitPendingRow(s)) return false;
  const int64_t oldRow = s->currentRow, oldCol = s->currentColumn;
  const GridSelection oldSel = s->selection;
  SelectCell(s, row, pos);
  s->currentRow = row;
  s->currentColumn = col;
  EnsureVisible(s, row, col);
  FireChanges(s, oldRow, oldCol, oldSel);
  return true;
}

bool vxDataGrid_IsEditing(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  return s && s->editing;
}

bool vxDataGrid_EndEdit(VX_WIDGET* grid, bool commit) {
  DataGridState* s = State(grid);
  if (!s) return false;
  return commit ? DataGrid_EndEdit(s, true) && DataGrid_CommitPendingRow(s) : DataGrid_EndEdit(s, false);
}

bool vxDataGrid_SetColumnReadOnly(VX_WIDGET* grid, int64_t col, bool on) {
  DataGridState* s = State(grid);
  if (!s || !ValidColumn(s, col)) return false;
  if (on && s->editing && s->editColumn == col) DataGrid_EndEdit(s, false);
  s->columns[size_t(col)].readOnly = on;
  RepaintBody(s);
  return true;
}
