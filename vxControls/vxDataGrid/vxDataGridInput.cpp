// Input on the body node: pointer gestures (drag-selection with auto-scroll,
// column resizing and moving, header clicks), the wheel, hover and tooltips,
// the keyboard map, the selection operations, the context menu, and copying
// and pasting tab-separated text.
#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "vxControls/vxDataGrid/vxDataGridInternal.h"
#include "vxControls/vxHost/vxImage.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace vxdg {

namespace {

// SDL modifier masks cover the left and the right key, so either one gives a nonzero result here.
bool ShiftHeld(int32_t mods) { return (mods & SDL_KMOD_SHIFT) != 0; }
// The GUI key counts as Ctrl, so Command works for the same shortcuts and clicks on macOS.
bool CtrlHeld(int32_t mods) { return (mods & (SDL_KMOD_CTRL | SDL_KMOD_GUI)) != 0; }
int32_t CurrentMods() { return int32_t(SDL_GetModState()); }
constexpr int32_t kHeldModifiers = SDL_KMOD_SHIFT | SDL_KMOD_CTRL | SDL_KMOD_ALT | SDL_KMOD_GUI;

// Needs the ranges sorted and disjoint, as AddRowRange and RemoveRowFromRanges leave them. The
// search finds the first range starting after the row, so the one before it is the sole candidate.
// With 2-4 and 8-9 and row 5 it finds 8-9, steps back to 2-4 and answers false, because 5 is past
// 4.
bool RowInRanges(const GridSelection& sel, int64_t row) {
  auto it = std::upper_bound(sel.rowRanges.begin(), sel.rowRanges.end(), row,
                             [](int64_t r, const RowRange& rr) { return r < rr.first; });
  if (it == sel.rowRanges.begin()) return false;
  --it;
  return row >= it->first && row <= it->last;
}

// Takes one model row out of the ranges. They don't overlap, so the first range that holds the row
// is the last one to look at. An end row shortens its range, while an inner row splits it: row 5
// out of 3-8 leaves 3-4 and 6-8.
void RemoveRowFromRanges(GridSelection& sel, int64_t row) {
  for (size_t i = 0; i < sel.rowRanges.size(); ++i) {
    RowRange& r = sel.rowRanges[i];
    if (row < r.first || row > r.last) continue;
    if (r.first == r.last) sel.rowRanges.erase(sel.rowRanges.begin() + int64_t(i));
    else if (row == r.first) ++r.first;
    else if (row == r.last) --r.last;
    else {
      // The tail is copied before r.last changes, and r must not be used after the insert, which
      // may move the vector's storage.
      const RowRange tail{row + 1, r.last};
      r.last = row - 1;
      sel.rowRanges.insert(sel.rowRanges.begin() + int64_t(i) + 1, tail);
    }
    return;
  }
}

// Rectangles hold view rows and display positions, not model rows and column indexes, so callers
// convert first. The corners may come in any order. Rectangles are appended without merging and
// may overlap.
void AddRect(GridSelection& sel, int64_t r0, int64_t r1, int64_t c0, int64_t c1) {
  sel.rects.push_back({std::min(r0, r1), std::max(r0, r1), std::min(c0, c1), std::max(c0, c1)});
}

// Marks where a later extension starts and saves the present selection as the part that extension
// keeps. Call it after the selection has been changed, or ExtendTo will go back to the older one.
void SetAnchor(DataGridState* s, int64_t row, int64_t pos, bool rows) {
  s->sel.anchorRow = row;
  s->sel.anchorColumn = pos;
  s->sel.anchorRows = rows;
  s->sel.baseSelection = s->sel.selection;
}

// Whole rows between two view rows, as runs of consecutive model rows.
void AddViewRows(DataGridState* s, int64_t v0, int64_t v1) {
  if (v0 > v1) std::swap(v0, v1);
  // With prev at -2, model row 0 is not taken for the continuation of a run. Had it started at -1,
  // row 0 would match prev + 1 and runStart would stay negative.
  int64_t runStart = -1, prev = -2;
  for (int64_t v = v0; v <= v1; ++v) {
    const int64_t r = ViewToModel(s, v);
    if (r < 0) continue;
    // A jump in the model rows closes the run. A sorted view showing model rows 3, 4, 7 gives the
    // ranges 3-4 and 7-7.
    if (r != prev + 1) {
      if (runStart >= 0) AddRowRange(s->sel.selection, runStart, prev);
      runStart = r;
    }
    prev = r;
  }
  if (runStart >= 0) AddRowRange(s->sel.selection, runStart, prev);
}

// Each call starts again from baseSelection and adds the area between anchor and target, so a drag
// that comes back gives up the cells it had passed. With no anchor yet, the target becomes the
// anchor.
void ExtendTo(DataGridState* s, int64_t row, int64_t pos) {
  if (s->sel.anchorRow < 0) SetAnchor(s, row, pos, s->sel.selectionUnit == VXDG_SEL_ROW);
  s->sel.selection = s->sel.baseSelection;
  const int64_t va = ModelToView(s, s->sel.anchorRow), vt = ModelToView(s, row);
  // By now the selection is already back at its base, so an anchor or target outside the view
  // leaves just that base.
  if (va < 0 || vt < 0) return;
  if (s->sel.anchorRows || s->sel.selectionUnit == VXDG_SEL_ROW) AddViewRows(s, va, vt);
  else if (s->sel.anchorColumn >= 0 && pos >= 0) AddRect(s->sel.selection, va, vt, s->sel.anchorColumn, pos);
}

// Ctrl+click: adds an unselected cell or row, or takes a selected one out, and moves the anchor
// there. It doesn't set the current cell or raise events; LeftDown does both afterwards.
void ToggleCell(DataGridState* s, int64_t row, int64_t pos, bool rowHeader) {
  // A set "all" flag can't have a hole in it, so it is first written out as the range 0 to
  // rowCount - 1, from which one row or cell can then be removed.
  if (s->sel.selection.all) {
    s->sel.selection.all = 0;
    s->sel.selection.rowRanges.clear();
    if (s->data.rowCount > 0) AddRowRange(s->sel.selection, 0, s->data.rowCount - 1);
  }
  if (s->sel.selectionUnit == VXDG_SEL_ROW || rowHeader) {
    if (RowInRanges(s->sel.selection, row)) RemoveRowFromRanges(s->sel.selection, row);
    else AddRowRange(s->sel.selection, row, row);
    s->sel.anchorRow = row, s->sel.anchorColumn = pos, s->sel.anchorRows = 1;
    s->sel.baseSelection = s->sel.selection;
    return;
  }
  const int64_t col = ColumnAtPos(s, pos);
  const int64_t v = ModelToView(s, row);
  if (v < 0 || pos < 0) return;
  if (!IsCellSelected(s, row, col)) {
    // The base keeps the selection without the new cell, because ExtendTo adds the anchor cell
    // again as part of its rectangle. Ctrl+click on view row 2 and then Shift+click on row 4 gives
    // one rectangle for rows 2-4 on top of the earlier selection.
    const GridSelection before = s->sel.selection;
    AddRect(s->sel.selection, v, v, pos, pos);
    s->sel.anchorRow = row, s->sel.anchorColumn = pos, s->sel.anchorRows = 0;
    s->sel.baseSelection = before;
    return;
  }
  // A cell selected through its whole row needs the row turned into a rectangle over the visible
  // positions. The loop below can then cut the one cell out and leave the rest of the row
  // selected.
  if (RowInRanges(s->sel.selection, row)) {
    RemoveRowFromRanges(s->sel.selection, row);
    const int64_t f = FirstVisiblePos(s), l = LastVisiblePos(s);
    if (f >= 0) AddRect(s->sel.selection, v, v, f, l);
  }
  // Rectangles may overlap, so the cell is cut out of all that contain it; one left whole would
  // keep it selected. Each falls into at most four parts. Cell (2, 1) out of rows 1-3, positions
  // 0-4 leaves row 1 and row 3 in full, and in row 2 the positions 0-0 and 2-4.
  std::vector<CellRect> out;
  for (const CellRect& r : s->sel.selection.rects) {
    if (v < r.row0 || v > r.row1 || pos < r.col0 || pos > r.col1) {
      out.push_back(r);
      continue;
    }
    if (r.row0 < v) out.push_back({r.row0, v - 1, r.col0, r.col1});
    if (v < r.row1) out.push_back({v + 1, r.row1, r.col0, r.col1});
    if (r.col0 < pos) out.push_back({v, v, r.col0, pos - 1});
    if (pos < r.col1) out.push_back({v, v, pos + 1, r.col1});
  }
  s->sel.selection.rects = std::move(out);
  s->sel.anchorRow = row, s->sel.anchorColumn = pos, s->sel.anchorRows = 0;
  s->sel.baseSelection = s->sel.selection;
}

void StartCapture(DataGridState* s) { vxWidget_SetCapture(s->nodes.bodyNode); }
// Releases the capture just when the body holds it, so a capture taken meanwhile by another widget
// is left alone.
void EndCapture(DataGridState* s) {
  if (s->nodes.bodyNode->host && vxHost_Capture(s->nodes.bodyNode->host) == s->nodes.bodyNode)
    vxHost_ReleaseCapture(s->nodes.bodyNode->host);
}

// Resets the drag fields and stops auto-scrolling, but undoes nothing: a selection or column width
// changed during the drag stays. LeftUp calls it after acting on the gesture, while a lost capture
// calls it directly, so then nothing is sorted or moved.
void EndGesture(DataGridState* s) {
  s->pointer.dragState = kDragNone;
  s->pointer.dragColumn = -1;
  s->pointer.dropPosition = -1;
  vxWidget_KillTimer(s->nodes.bodyNode, kDataGridAutoScrollTimerId);
  RepaintBody(s);
}

// Offers the event to the program's onMessage, where true means the program has dealt with it.
// BodyHandler obeys that for left presses, right releases and the wheel, and PointerMove for plain
// moves. For leave, left release and right press the answer is ignored. Moves during a drag are
// not offered.
bool CallMessage(DataGridState* s, const VX_EVENT* e, const HitResult& h) {
  if (!s->basics.onMessage) return false;
  VXDATAGRID_MESSAGEINFO m{s->nodes.gridNode, uint32_t(e->kind), e->x, e->y, e->clicks, e->wheelX, e->wheelY,
                           e->kind == VX_EV_WHEEL ? e->modifiers : CurrentMods(), h.part, h.row, h.col};
  return s->basics.onMessage(&m);
}

// Row -1 stands for a column header and a smaller row for no target. Every new target gets a new
// generation number as its tooltip item, so two neighbouring cells count as different items, and
// TooltipText can turn down a request for a target already left.
void SetTipTarget(DataGridState* s, int64_t row, int64_t col) {
  if (row == s->pointer.tipRow && col == s->pointer.tipColumn) return;
  s->pointer.tipRow = row;
  s->pointer.tipColumn = col;
  // The counter goes from 2^30 - 1 back to 1, so it neither overflows nor reaches -1, the item
  // that means none.
  s->pointer.tipGeneration = s->pointer.tipGeneration >= (1 << 30) - 1 ? 1 : s->pointer.tipGeneration + 1;
  if (row < -1) vxTooltip_SetHotItem(&s->basics.tooltip, -1), vxTooltip_Hide(&s->basics.tooltip);
  else vxTooltip_SetHotItem(&s->basics.tooltip, s->pointer.tipGeneration);
}

// Compares the three highlights with the stored ones and repaints on a difference, so moving the
// pointer inside one cell costs no painting.
void Hover(DataGridState* s, const HitResult& h) {
  const int64_t hot = (h.part == kPartCell || h.part == kPartRowHeader) ? h.row : -1;
  const int64_t hh = h.part == kPartHeader ? h.col : -1;
  const int64_t hg = h.part == kPartGrip ? h.col : -1;
  if (hot != s->pointer.hotRow || hh != s->pointer.hotHeaderColumn || hg != s->pointer.hotGripColumn) {
    s->pointer.hotRow = hot, s->pointer.hotHeaderColumn = hh, s->pointer.hotGripColumn = hg;
    RepaintBody(s);
  }
  vxWidget_SetCursor(s->nodes.bodyNode, h.part == kPartGrip ? VX_CURSOR_SIZEWE : VX_CURSOR_ARROW);
  if (h.part == kPartHeader) SetTipTarget(s, -1, h.col);
  else if (h.part == kPartCell) SetTipTarget(s, h.row, h.col);
  else SetTipTarget(s, -2, -1);
}

// Extends the selection to the pointer. A pointer outside the cells is pulled to the nearest edge,
// so the drag goes on there, and the auto-scroll timer runs as long as the pointer stays out.
// AutoScrollTick calls this again after each scroll step. The current cell is not moved.
void ExtendDrag(DataGridState* s, int64_t x, int64_t y) {
  const Metrics m = GetMetrics(s);
  const int64_t rowsTop = m.HH + m.FH, rowsBottom = m.FooterTop() - 1;
  // In a very low grid rowsBottom can lie above rowsTop, and std::clamp is undefined when its
  // upper bound is below the lower one; the std::max prevents that.
  const int64_t cy = std::clamp(y, rowsTop, std::max(rowsTop, rowsBottom));
  int64_t d = RowAtY(s, m, cy);
  const int64_t vc = ViewCount(s);
  // With rows in the view, the drag ends at the last of them, at ViewCount - 1. An empty view
  // gives index 0 if a new row is available and otherwise -1.
  d = vc > 0 ? std::clamp<int64_t>(d, 0, vc - 1) : (NewRowAvailable(s) ? 0 : -1);
  const int64_t row = ViewToModel(s, d);
  int64_t pos = -1;
  if (s->pointer.dragState == kDragCells && FirstVisiblePos(s) >= 0) {
    int64_t cx = std::min<int64_t>(std::max(x, m.RW), m.W - 1);
    const int64_t col = ColumnAtX(s, m, cx);
    // Next to or between columns ColumnAtX may find none. The side then decides: left of the
    // frozen edge means the first visible position, anything else the last.
    if (col >= 0) pos = DisplayPosOf(s, col);
    else pos = cx < m.RW + s->layout.frozenWidth ? FirstVisiblePos(s) : LastVisiblePos(s);
  } else {
    pos = s->sel.anchorColumn >= 0 ? s->sel.anchorColumn : FirstVisiblePos(s);
  }
  if (row >= 0) {
    const GridSelection before = s->sel.selection;
    ExtendTo(s, row, pos);
    // Pointer moves come far more often than the selection changes, so repainting and onSelChange
    // wait for a real difference.
    if (!(before == s->sel.selection)) {
      RepaintBody(s);
      if (s->events.onSelChange) s->events.onSelChange(s->nodes.gridNode);
    }
  }
  // A pointer above the scrolled rows counts as outside while scrollY is not 0, so dragging
  // upwards over the rows that stay put scrolls back. At scroll 0 nothing is left in that
  // direction and those rows are selected normally. The test for x treats the frozen columns
  // alike.
  const bool yInside = y >= rowsTop && y < m.FooterTop() && (y >= m.ScrolledRowsTop() || s->layout.scrollY == 0);
  const bool xInside = s->pointer.dragState != kDragCells ||
                       (x < m.W && (x >= m.RW + s->layout.frozenWidth || s->layout.scrollX == 0));
  // A timer already running is not set again, so a steady stream of pointer moves can't put off
  // its next tick.
  if (yInside && xInside) vxWidget_KillTimer(s->nodes.bodyNode, kDataGridAutoScrollTimerId);
  else if (!vxWidget_HasTimer(s->nodes.bodyNode, kDataGridAutoScrollTimerId))
    vxWidget_SetTimer(s->nodes.bodyNode, kDataGridAutoScrollTimerId, 50);
}

// A pointer held still outside the body sends no moves, so each tick works from the last position
// stored by BodyHandler. It scrolls by one row height up or down, and in a cell drag by 16 scaled
// units sideways.
void AutoScrollTick(DataGridState* s) {
  if (s->pointer.dragState != kDragCells && s->pointer.dragState != kDragRows) {
    vxWidget_KillTimer(s->nodes.bodyNode, kDataGridAutoScrollTimerId);
    return;
  }
  const Metrics m = GetMetrics(s);
  int64_t dy = 0, dx = 0;
  if (s->pointer.pointerY < m.ScrolledRowsTop()) dy = -m.RH;
  else if (s->pointer.pointerY >= m.FooterTop()) dy = m.RH;
  if (s->pointer.dragState == kDragCells) {
    if (s->pointer.pointerX >= m.W) dx = Scale(s, 16);
    else if (s->pointer.pointerX < m.RW + s->layout.frozenWidth) dx = -Scale(s, 16);
  }
  // Scroll first, then extend: ExtendDrag looks up the row and column under the pointer by the new
  // scroll offset, and also decides whether the timer goes on.
  SetScroll(s, s->layout.scrollX + dx, s->layout.scrollY + dy);
  ExtendDrag(s, s->pointer.pointerX, s->pointer.pointerY);
}

// Gives the display position before which a dropped column would go, or Count(s) for behind the
// last one. The first column whose middle lies right of x is the answer; columns without width are
// passed over.
int64_t DropPositionAt(DataGridState* s, int64_t x) {
  const Metrics m = GetMetrics(s);
  const int64_t boundary = m.RW + s->layout.frozenWidth;
  for (size_t p = 0; p < s->data.displayOrder.size(); ++p) {
    const int64_t col = s->data.displayOrder[p];
    const DataGridColumn& c = s->data.columns[size_t(col)];
    if (c.pixelWidth <= 0) continue;
    const int64_t left = ColumnLeft(s, m, col), right = left + c.pixelWidth;
    int64_t mid;
    if (int64_t(p) < s->layout.frozenColumns) {
      mid = left + c.pixelWidth / 2;
    } else {
      // A scrolled column partly under the frozen ones is judged by the part still showing. With
      // its left at 80, its right at 180 and the boundary at 100, the middle is 140 and not 130. A
      // column wholly underneath is no target.
      if (right <= boundary) continue;
      const int64_t l = std::max(left, boundary);
      mid = l + (right - l) / 2;
    }
    if (x < mid) return int64_t(p);
  }
  return Count(s);
}

// x and y are relative to the body; adding the corner of its window rectangle moves them into that
// rectangle's coordinates. Row -1 is passed for a click in the header area.
void FireContextMenu(DataGridState* s, int64_t row, int64_t col, int64_t x, int64_t y, bool keyboard) {
  if (!s->events.onContextMenu) return;
  VXRECT wr{};
  vxWidget_WindowRect(s->nodes.bodyNode, &wr);
  s->events.onContextMenu(s->nodes.gridNode, row, col, int32_t(wr.left + x), int32_t(wr.top + y), keyboard);
}

// Places the menu under the current cell, or at the top left corner inside the headers if there is
// no valid cell or its rectangle can't be had. Without a callback it returns false, so the key
// counts as unhandled.
bool KeyboardContextMenu(DataGridState* s) {
  if (!s->events.onContextMenu) return false;
  const Metrics m = GetMetrics(s);
  int64_t row = -1, col = -1;
  if (ValidEditRow(s, s->sel.currentRow) && ValidColumn(s, s->sel.currentColumn))
    row = s->sel.currentRow, col = s->sel.currentColumn;
  VXRECT r{};
  int64_t x = s->layout.showRowHeaders ? m.RW : 0, y = s->layout.showHeader ? m.HH : 0;
  if (row >= 0 && vxDataGrid_GetCellRect(s->nodes.gridNode, row, col, &r)) x = r.left, y = r.bottom;
  FireContextMenu(s, row, col, x, y, true);
  return true;
}

// Handles a left press by the part that was hit. Selection changes happen at once, while header
// clicks and column moves wait for LeftUp. An open editor or a pending row edit is settled first,
// and if that is refused the press is swallowed with nothing else changed.
bool LeftDown(DataGridState* s, VX_EVENT* e, const HitResult& h, int64_t x) {
  const int32_t mods = CurrentMods();
  const bool ctrl = CtrlHeld(mods), shift = ShiftHeld(mods);
  if (s->edit.editing) {
    // A press on the cell being edited must not end its own edit.
    if (h.part == kPartCell && h.row == s->edit.editRow && h.col == s->edit.editColumn) return true;
    if (!DataGrid_EndEdit(s, true)) return true;
  }
  // Leaving a pending row for another one commits it. Presses on the header, a grip or the filter
  // row don't leave the row, so they don't come through here.
  if (s->edit.pendingRow >= 0 && (h.part == kPartCell || h.part == kPartRowHeader) && h.row != s->edit.pendingRow)
    if (!DataGrid_CommitPendingRow(s)) return true;
  switch (h.part) {
    case kPartFilter:
      OpenFilterEditor(s, h.col);
      return true;
    case kPartHeader:
      // The first press of a double click has already sorted or selected on its release. Starting
      // no drag for the second one keeps LeftUp from doing it again.
      if (e->clicks >= 2) return true;
      // Begins as a possible click. PointerMove turns it into a column move once the pointer has
      // gone far enough; otherwise LeftUp treats it as a click.
      s->pointer.dragState = kDragHeader;
      s->pointer.dragColumn = h.col;
      s->pointer.dragStartX = x;
      StartCapture(s);
      RepaintBody(s);
      return true;
    case kPartGrip:
      if (e->clicks >= 2) {
        AutoFitColumn(s, h.col);
        return true;
      }
      s->pointer.dragState = kDragResize;
      s->pointer.dragColumn = h.col;
      s->pointer.dragStartX = x;
      s->pointer.dragStartWidth = s->data.columns[size_t(h.col)].pixelWidth;
      StartCapture(s);
      return true;
    case kPartCell: {
      const DataGridColumn& c = s->data.columns[size_t(h.col)];
      if (e->clicks >= 2) {
        if (s->edit.editMode != VXDG_EDIT_PROGRAMMATIC && IsEditable(s, h.row, h.col) && OpensEditor(c.kind)) {
          const int64_t oldRow = s->sel.currentRow, oldCol = s->sel.currentColumn;
          // Old values are copied before the edit starts, so that FireChanges can report whatever
          // current cell or selection change comes with it.
          const GridSelection oldSel = s->sel.selection;
          DataGrid_BeginEdit(s, h.row, h.col, u"", false, s->edit.editSelectAll);
          FireChanges(s, oldRow, oldCol, oldSel);
          return true;
        }
        if (IsDataRow(s, h.row) && !IsEditable(s, h.row, h.col) && s->events.onCellActivate)
          s->events.onCellActivate(s->nodes.gridNode, h.row, h.col);
        return true;
      }
      const int64_t oldRow = s->sel.currentRow, oldCol = s->sel.currentColumn;
      const GridSelection oldSel = s->sel.selection;
      const int64_t pos = DisplayPosOf(s, h.col);
      // Ctrl wins when both keys are held. Without multiSelect neither counts and the press
      // selects a single cell.
      const bool ctrlActs = ctrl && s->sel.multiSelect, shiftActs = !ctrlActs && shift && s->sel.multiSelect;
      if (ctrlActs) ToggleCell(s, h.row, pos, false);
      else if (shiftActs) ExtendTo(s, h.row, pos);
      else SelectCell(s, h.row, pos);
      s->sel.currentRow = h.row;
      s->sel.currentColumn = h.col;
      EnsureVisible(s, h.row, h.col);
      FireChanges(s, oldRow, oldCol, oldSel);
      if (s->events.onCellClick) s->events.onCellClick(s->nodes.gridNode, h.row, h.col);
      // A press with Ctrl or Shift does nothing but select. A plain one may also toggle a check,
      // press a button or open an editor, and then returns before the drag starts, so moving the
      // pointer afterwards selects nothing more.
      if (!ctrlActs && !shiftActs) {
        if (c.kind == VXDG_COL_CHECK) {
          DataGrid_ToggleCheck(s, h.row, h.col);
          return true;
        }
        if ((c.kind == VXDG_COL_BUTTON || c.kind == VXDG_COL_LINK) && IsDataRow(s, h.row)) {
          if (s->events.onButtonClick) s->events.onButtonClick(s->nodes.gridNode, h.row, h.col);
          return true;
        }
        if (s->edit.editMode == VXDG_EDIT_ONENTER && IsDataRow(s, h.row) &&
            DataGrid_BeginEdit(s, h.row, h.col, u"", false, s->edit.editSelectAll))
          return true;
      }
      // No drag follows a Ctrl press: ExtendTo would rebuild the selection from the base and could
      // select again a cell just taken out.
      if (!ctrlActs) {
        s->pointer.dragState = (s->sel.anchorRows || s->sel.selectionUnit == VXDG_SEL_ROW) ? kDragRows : kDragCells;
        StartCapture(s);
      }
      return true;
    }
    case kPartRowHeader: {
      // A row header hit names no column, so a valid current column is needed for the anchor
      // position.
      EnsureCurrentCell(s);
      const int64_t oldRow = s->sel.currentRow, oldCol = s->sel.currentColumn;
      const GridSelection oldSel = s->sel.selection;
      const int64_t d = DisplayPosOf(s, s->sel.currentColumn);
      const bool ctrlActs = ctrl && s->sel.multiSelect;
      if (ctrlActs) {
        ToggleCell(s, h.row, d, true);
      } else if (shift && s->sel.multiSelect) {
        // An anchor left by a cell selection is turned into a row anchor, so ExtendTo adds whole
        // rows. SetAnchor also makes the cells selected so far part of the base, and they stay
        // selected.
        if (!s->sel.anchorRows) SetAnchor(s, s->sel.anchorRow >= 0 ? s->sel.anchorRow : s->sel.currentRow, d, true);
        ExtendTo(s, h.row, d);
      } else {
        s->sel.selection.Clear();
        AddRowRange(s->sel.selection, h.row, h.row);
        s->sel.anchorRow = h.row, s->sel.anchorColumn = d, s->sel.anchorRows = 1;
        s->sel.baseSelection.Clear();
      }
      s->sel.currentRow = h.row;
      EnsureVisible(s, h.row, -1);
      FireChanges(s, oldRow, oldCol, oldSel);
      if (!ctrlActs) {
        s->pointer.dragState = kDragRows;
        StartCapture(s);
      }
      return true;
    }
    case kPartCorner:
      if (s->sel.multiSelect) {
        const GridSelection oldSel = s->sel.selection;
        s->sel.selection.Clear();
        s->sel.selection.all = 1;
        s->sel.baseSelection = s->sel.selection;
        // A second press with everything already selected raises no event.
        if (!(oldSel == s->sel.selection)) {
          RepaintBody(s);
          if (s->events.onSelChange) s->events.onSelChange(s->nodes.gridNode);
        }
      }
      return true;
    default:
      return true;
  }
}

// Finishes the gesture by its state. Cell and row drags were applied while the pointer moved and
// have nothing left to do, so they fall to the default case.
void LeftUp(DataGridState* s) {
  const int32_t mods = CurrentMods();
  const int64_t col = s->pointer.dragColumn;
  switch (s->pointer.dragState) {
    case kDragMove:
      if (s->pointer.dropPosition >= 0 && ValidColumn(s, col)) {
        // dropPosition counts with the dragged column still in its place, and taking it out moves
        // the later ones down by one. A column at 1 dropped before position 4 ends at 3; dropped
        // before 1 or 2 it stays at 1, and nothing is reported.
        const int64_t present = s->data.columns[size_t(col)].displayIndex;
        const int64_t target =
            s->pointer.dropPosition > present ? s->pointer.dropPosition - 1 : s->pointer.dropPosition;
        if (target != present) {
          vxDataGrid_SetColumnDisplayIndex(s->nodes.gridNode, col, target);
          if (s->events.onColumnReordered) s->events.onColumnReordered(s->nodes.gridNode, col, target);
        }
      }
      break;
    case kDragHeader:
      // The column index dates from the press, so it is checked again before use, in case the
      // columns changed during the gesture.
      if (!ValidColumn(s, col)) break;
      if (s->events.onColumnClick) s->events.onColumnClick(s->nodes.gridNode, col);
      if (!s->sel.columnHeaderSelects) {
        ToggleSort(s, col, ShiftHeld(mods));
      } else if (s->sel.multiSelect && s->sel.selectionUnit != VXDG_SEL_ROW && ViewCount(s) > 0) {
        const int64_t oldRow = s->sel.currentRow, oldCol = s->sel.currentColumn;
        const GridSelection oldSel = s->sel.selection;
        const int64_t pos = DisplayPosOf(s, col);
        if (!CtrlHeld(mods)) s->sel.selection.Clear();
        AddRect(s->sel.selection, 0, ViewCount(s) - 1, pos, pos);
        // The anchor takes its row from the current row, so that must be set first. SetAnchor
        // comes after AddRect so that the base includes the new column.
        if (s->sel.currentRow < 0) s->sel.currentRow = ViewToModel(s, 0);
        SetAnchor(s, s->sel.currentRow, pos, false);
        s->sel.currentColumn = col;
        FireChanges(s, oldRow, oldCol, oldSel);
      }
      break;
    case kDragResize:
      if (ValidColumn(s, col) && s->events.onColumnResize)
        s->events.onColumnResize(s->nodes.gridNode, col, s->data.columns[size_t(col)].width, false);
      break;
    default:
      break;
  }
  // The gesture ends before the capture is released, so a VX_EV_CAPTURELOST that comes with the
  // release finds kDragNone and does nothing.
  EndGesture(s);
  EndCapture(s);
}

void PointerMove(DataGridState* s, VX_EVENT* e, int64_t x, int64_t y) {
  switch (s->pointer.dragState) {
    case kDragNone: {
      const HitResult h = HitTest(s, x, y);
      if (CallMessage(s, e, h)) return;
      Hover(s, h);
      return;
    }
    case kDragCells:
    case kDragRows:
      ExtendDrag(s, x, y);
      return;
    case kDragResize: {
      if (!ValidColumn(s, s->pointer.dragColumn)) return;
      DataGridColumn& c = s->data.columns[size_t(s->pointer.dragColumn)];
      // Worked out from the width and x at the press, not from the last move, so after hitting a
      // limit the edge meets the pointer again at the same place. Width 100 pressed at x 300 and
      // moved to 340 gives 140 pixels, which at a scale of 1.25 is stored as 112 units.
      int64_t w = std::max<int64_t>(x + s->pointer.dragStartWidth - s->pointer.dragStartX, Scale(s, c.minWidth));
      if (c.maxWidth > 0) w = std::min<int64_t>(w, Scale(s, c.maxWidth));
      float scale = s->nodes.gridNode->host ? s->nodes.gridNode->host->scale : 1.0f;
      if (scale <= 0) scale = 1;
      const int64_t units = std::llround(double(w) / double(scale));
      // Dragging also clears fillWeight, so a column that took its share of free space becomes one
      // of fixed width, even if the width in units is the same.
      if (units != c.width || c.fillWeight != 0) {
        c.width = units;
        c.fillWeight = 0;
        Invalidate(s);
        // The last argument is true while the drag goes on; LeftUp sends the closing call with
        // false.
        if (s->events.onColumnResize) s->events.onColumnResize(s->nodes.gridNode, s->pointer.dragColumn, units, true);
      }
      return;
    }
    case kDragHeader:
      // A tolerance of 4 scaled units lets an unsteady click still count as one. When reordering
      // is off the state stays kDragHeader, so a release at any distance is a click.
      if (s->pointer.allowColumnReorder && std::llabs(x - s->pointer.dragStartX) > Scale(s, 4)) {
        s->pointer.dragState = kDragMove;
        s->pointer.dropPosition = DropPositionAt(s, x);
        RepaintBody(s);
      }
      return;
    case kDragMove: {
      const int64_t p = DropPositionAt(s, x);
      if (p != s->pointer.dropPosition) s->pointer.dropPosition = p, RepaintBody(s);
      return;
    }
    default:
      return;
  }
}

// Scrolls in whole steps and saves the fractions that fine wheels and touchpads send. Three events
// of 0.4 add up to 1.2: the third scrolls one step and 0.2 remains. A step is three rows, or 48
// scaled units sideways.
bool Wheel(DataGridState* s, VX_EVENT* e) {
  float dx = e->wheelX, dy = e->wheelY;
  // With Shift the vertical wheel scrolls sideways. The sign is turned because positive x goes
  // right, while positive y goes up.
  if (dx == 0 && ShiftHeld(e->modifiers)) dx = -dy, dy = 0;
  s->layout.wheelRestX += dx;
  s->layout.wheelRestY += dy;
  const float nx = std::trunc(s->layout.wheelRestX), ny = std::trunc(s->layout.wheelRestY);
  s->layout.wheelRestX -= nx;
  s->layout.wheelRestY -= ny;
  // A saved fraction counts as handled though nothing has moved yet. A whole step that can't move
  // the scroll offset returns false further down.
  if (nx == 0 && ny == 0) return true;
  const Metrics m = GetMetrics(s);
  const int64_t oldX = s->layout.scrollX, oldY = s->layout.scrollY;
  SetScroll(s, s->layout.scrollX + int64_t(nx) * 3 * Scale(s, 16), s->layout.scrollY - int64_t(ny) * 3 * m.RH);
  return s->layout.scrollX != oldX || s->layout.scrollY != oldY;
}

// ---- Keyboard ----

void Move(DataGridState* s, int64_t viewRow, int64_t pos, bool extend) {
  const int64_t shown = ShownRowCount(s);
  viewRow = std::clamp<int64_t>(viewRow, 0, std::max<int64_t>(0, shown - 1));
  const int64_t row = ViewToModel(s, viewRow);
  const int64_t col = ColumnAtPos(s, pos);
  if (row < 0 || col < 0) return;
  const int64_t oldRow = s->sel.currentRow, oldCol = s->sel.currentColumn;
  const GridSelection oldSel = s->sel.selection;
  if (s->edit.pendingRow >= 0 && s->edit.pendingRow != row && !DataGrid_CommitPendingRow(s)) return;
  if (extend && s->sel.multiSelect) ExtendTo(s, row, pos);
  else SelectCell(s, row, pos);
  s->sel.currentRow = row;
  s->sel.currentColumn = col;
  EnsureVisible(s, row, col);
  // Coming onto the new-row line opens no editor of itself: an edit there adds
  // a row, and a user walking down the grid would leave empty rows behind. A
  // typed character, F2 or a double click there adds the row.
  if (!(extend && s->sel.multiSelect) && s->edit.editMode == VXDG_EDIT_ONENTER && IsDataRow(s, row))
    DataGrid_BeginEdit(s, row, col, u"", false, s->edit.editSelectAll);
  FireChanges(s, oldRow, oldCol, oldSel);
}

// Steps over hidden columns; step is 1 or -1. It returns -1 past either end, which Tab takes as
// the end of the line and the arrow keys as a reason to stay.
int64_t NextVisiblePos(DataGridState* s, int64_t pos, int64_t step) {
  for (int64_t p = pos + step; p >= 0 && p < int64_t(s->data.displayOrder.size()); p += step)
    if (s->data.columns[size_t(s->data.displayOrder[size_t(p)])].visible) return p;
  return -1;
}

// Counts whole rows, so 205 pixels with rows of 20 make 10. The minimum of 1 keeps the page keys
// moving in a grid too low for one full row.
int64_t PageRows(DataGridState* s) {
  const Metrics m = GetMetrics(s);
  return std::max<int64_t>(1, (m.FooterTop() - m.ScrolledRowsTop()) / m.RH);
}

}  // namespace

// Adds rows and keeps the list sorted, disjoint and without touching neighbours, which RowInRanges
// relies on. Ranges that overlap or adjoin the new one are merged into it: 4-6 added to 1-3 and
// 7-9 gives 1-9.
void AddRowRange(GridSelection& sel, int64_t first, int64_t last) {
  if (first > last) std::swap(first, last);
  std::vector<RowRange> out;
  RowRange nr{first, last};
  bool placed = false;
  for (const RowRange& r : sel.rowRanges) {
    if (r.last + 1 < nr.first) {
      out.push_back(r);
    } else if (nr.last + 1 < r.first) {
      // The merged range goes in just before the first range that lies wholly after it, once,
      // which keeps the order. If there is none, it is appended after the loop.
      if (!placed) out.push_back(nr), placed = true;
      out.push_back(r);
    } else {
      nr.first = std::min(nr.first, r.first);
      nr.last = std::max(nr.last, r.last);
    }
  }
  if (!placed) out.push_back(nr);
  sel.rowRanges = std::move(out);
}

// Takes a model row and a column index. Row ranges hold model rows and are tested directly;
// rectangles need both values converted first, so they come last. A row or column not on display
// can't match a rectangle.
bool IsCellSelected(const DataGridState* s, int64_t row, int64_t col) {
  const GridSelection& sel = s->sel.selection;
  if (sel.all) return true;
  if (RowInRanges(sel, row)) return true;
  if (sel.rects.empty()) return false;
  const int64_t v = ModelToView(s, row), p = DisplayPosOf(s, col);
  if (v < 0 || p < 0) return false;
  for (const CellRect& r : sel.rects)
    if (v >= r.row0 && v <= r.row1 && p >= r.col0 && p <= r.col1) return true;
  return false;
}

// Replaces the selection with one cell, or its row in row mode, and puts the anchor there. The
// base is left empty so that an extension covers just anchor to target. Setting the current cell
// and reporting the change are left to the caller.
void SelectCell(DataGridState* s, int64_t row, int64_t pos) {
  s->sel.selection.Clear();
  const bool rows = s->sel.selectionUnit == VXDG_SEL_ROW;
  if (rows) {
    if (row >= 0) AddRowRange(s->sel.selection, row, row);
  } else {
    const int64_t v = ModelToView(s, row);
    if (v >= 0 && pos >= 0) AddRect(s->sel.selection, v, v, pos, pos);
  }
  s->sel.anchorRow = row;
  s->sel.anchorColumn = pos;
  s->sel.anchorRows = rows;
  s->sel.baseSelection.Clear();
}

// Keeps a valid current cell. A row not in the view sends it to the first row and first visible
// column, and a bad column alone changes just the column. An existing selection is kept. Without
// rows or visible columns nothing is set, so callers must still check.
void EnsureCurrentCell(DataGridState* s) {
  if (ShownRowCount(s) == 0 || FirstVisiblePos(s) < 0) return;
  const bool rowOk = ModelToView(s, s->sel.currentRow) >= 0;
  const bool colOk = DisplayPosOf(s, s->sel.currentColumn) >= 0;
  if (rowOk && colOk) return;
  if (!rowOk) {
    s->sel.currentRow = ViewToModel(s, 0);
    s->sel.currentColumn = ColumnAtPos(s, FirstVisiblePos(s));
  } else {
    s->sel.currentColumn = ColumnAtPos(s, FirstVisiblePos(s));
  }
  if (s->sel.selection.Empty()) SelectCell(s, s->sel.currentRow, DisplayPosOf(s, s->sel.currentColumn));
}

// Call this last, with copies taken before the change. It compares them with the present state,
// repaints once and reports the current cell before the selection. Passing the present cell as the
// old one, as Ctrl+A does, limits the report to the selection.
void FireChanges(DataGridState* s, int64_t oldRow, int64_t oldCol, const GridSelection& oldSel) {
  const bool cellChanged = oldRow != s->sel.currentRow || oldCol != s->sel.currentColumn;
  const bool selChanged = !(oldSel == s->sel.selection);
  if (cellChanged || selChanged) RepaintBody(s);
  if (cellChanged && s->events.onCurrentCellChanged)
    s->events.onCurrentCellChanged(s->nodes.gridNode, s->sel.currentRow, s->sel.currentColumn);
  if (selChanged && s->events.onSelChange) s->events.onSelChange(s->nodes.gridNode);
}

// Check cells fail this test although they can be edited, since they toggle in place; IsEditable
// adds them itself.
bool OpensEditor(int32_t kind) {
  return kind == VXDG_COL_TEXT || kind == VXDG_COL_NUMBER || kind == VXDG_COL_COMBO || kind == VXDG_COL_DATE;
}

// Every level must agree: the grid, the row, the column and the data behind it. Button, link,
// progress and sparkline cells are never editable.
bool IsEditable(const DataGridState* s, int64_t row, int64_t col) {
  if (s->edit.readOnly || !ValidEditRow(s, row) || !ValidColumn(s, col)) return false;
  const DataGridColumn& c = s->data.columns[size_t(col)];
  if (!c.visible || c.readOnly || !CanStoreValues(s)) return false;
  return OpensEditor(c.kind) || c.kind == VXDG_COL_CHECK;
}

std::u16string TooltipText(VX_TOOLTIP*, VX_WIDGET* owner, int32_t item) {
  DataGridState* s = StateFromInner(owner);
  // A request made for an earlier target carries an old generation number and gets no text.
  if (!s || item != s->pointer.tipGeneration || s->pointer.tipRow < -1) return {};
  const int64_t row = s->pointer.tipRow, col = s->pointer.tipColumn;
  if (!ValidColumn(s, col)) return {};
  // A program callback decides alone. Without one, a header or cell gives its text just when that
  // is wider than the column less its padding.
  if (s->basics.onTooltip) return s->basics.onTooltip(s->nodes.gridNode, row, col);
  const DataGridColumn& c = s->data.columns[size_t(col)];
  if (row == -1) {
    TTF_Font* f = vxColumnHeader_GetFont(s->nodes.headerControl);
    if (!f) f = vxControl_Font(s->nodes.gridNode, nullptr);
    return vxFont_UTextWidth(f, c.header) > c.pixelWidth - 2 * vxColumnHeader_GetPadding(s->nodes.headerControl)
               ? c.header
               : std::u16string();
  }
  if (!IsDataRow(s, row) || c.kind == VXDG_COL_CHECK || c.kind == VXDG_COL_PROGRESS || c.kind == VXDG_COL_SPARKLINE)
    return {};
  std::u16string text = DataGrid_DisplayText(s, row, col);
  return vxFont_UTextWidth(GridFont(s), text) > c.pixelWidth - 2 * Scale(s, 6) ? text : std::u16string();
}

// Handles a key for the filter editor first, then the cell editor, then the grid. False means the
// key was not used here.
bool BodyKey(DataGridState* s, int32_t key, int32_t mods) {
  // Cleared on each key press, so the flag set by Space can drop the text of that press but not of
  // a later one.
  s->edit.swallowText = 0;
  const bool shift = ShiftHeld(mods), ctrl = CtrlHeld(mods);
  if (s->view.filterColumn >= 0) return FilterEditorKey(s, key, shift);
  if (s->edit.editing) {
    if (key == SDLK_ESCAPE) {
      DataGrid_EndEdit(s, false);
      return true;
    }
    const bool commits = key == SDLK_TAB || key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_PAGEUP ||
                         key == SDLK_PAGEDOWN || key == SDLK_DOWN || key == SDLK_UP;
    // Keys such as Left, Home and letters belong to the open editor. The keys listed above commit
    // the edit and then go on to move in the grid; if the commit is refused, the key is used up
    // and there is no move.
    if (!commits) return false;
    if (!DataGrid_EndEdit(s, true)) return true;
  }
  if ((key == SDLK_F10 && shift) || key == SDLK_APPLICATION) return KeyboardContextMenu(s);
  if (ShownRowCount(s) == 0 || Count(s) == 0 || FirstVisiblePos(s) < 0) return false;
  EnsureCurrentCell(s);
  const int64_t row = s->sel.currentRow, col = s->sel.currentColumn;
  const int64_t v = ModelToView(s, row);
  const int64_t pos = DisplayPosOf(s, col);
  const int64_t first = FirstVisiblePos(s), last = LastVisiblePos(s);
  const int64_t lastRow = ShownRowCount(s) - 1;
  switch (key) {
    case SDLK_TAB: {
      // At the end of a line Tab goes on to the first visible column of the next one, and
      // Shift+Tab to the last of the one before. Beyond the last or first line it wraps to the
      // other end if tabWraps is set, and otherwise leaves the key unhandled.
      int64_t p = NextVisiblePos(s, pos, shift ? -1 : 1), r = v;
      if (p < 0) {
        p = shift ? last : first;
        r = v + (shift ? -1 : 1);
        if (r < 0 || r > lastRow) {
          if (!s->sel.tabWraps) return false;
          r = shift ? lastRow : 0;
        }
      }
      Move(s, r, p, false);
      return true;
    }
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      // Enter on an editable cell moves down, or up with Shift, and Move holds it at the edge. On
      // other data cells it presses the button or link, or activates the cell.
      if (IsEditable(s, row, col)) {
        Move(s, v + (shift ? -1 : 1), pos, false);
      } else if (IsDataRow(s, row)) {
        const int32_t kind = s->data.columns[size_t(col)].kind;
        if (kind == VXDG_COL_BUTTON || kind == VXDG_COL_LINK) {
          if (s->events.onButtonClick) s->events.onButtonClick(s->nodes.gridNode, row, col);
        } else if (s->events.onCellActivate) {
          s->events.onCellActivate(s->nodes.gridNode, row, col);
        }
      }
      return true;
    case SDLK_ESCAPE: {
      if (s->edit.pendingRow < 0) return false;
      // A new row taken back goes with its selection.
      const int64_t oldRow = s->sel.currentRow, oldCol = s->sel.currentColumn;
      const GridSelection oldSel = s->sel.selection;
      DataGrid_CancelRowEdit(s);
      FireChanges(s, oldRow, oldCol, oldSel);
      return true;
    }
    case SDLK_SPACE: {
      const int32_t kind = s->data.columns[size_t(col)].kind;
      // Shift+Space selects the row and Ctrl+Space the column. With both held, or when the
      // selection settings rule it out, the key is not handled.
      if (shift || ctrl) {
        const int64_t oldRow = s->sel.currentRow, oldCol = s->sel.currentColumn;
        const GridSelection oldSel = s->sel.selection;
        if (shift && !ctrl && s->sel.multiSelect) {
          s->sel.selection.Clear();
          AddRowRange(s->sel.selection, row, row);
          SetAnchor(s, row, pos, true);
        } else if (ctrl && !shift && s->sel.multiSelect && s->sel.selectionUnit != VXDG_SEL_ROW && ViewCount(s) > 0) {
          s->sel.selection.Clear();
          AddRect(s->sel.selection, 0, ViewCount(s) - 1, pos, pos);
          SetAnchor(s, row, pos, false);
        } else {
          return false;
        }
        // The same press of Space also arrives as text, which would start an edit with a blank;
        // the flag makes BodyHandler drop it.
        s->edit.swallowText = 1;
        FireChanges(s, oldRow, oldCol, oldSel);
        return true;
      }
      if (kind == VXDG_COL_CHECK) {
        DataGrid_ToggleCheck(s, row, col);
      } else if ((kind == VXDG_COL_BUTTON || kind == VXDG_COL_LINK) && IsDataRow(s, row)) {
        if (s->events.onButtonClick) s->events.onButtonClick(s->nodes.gridNode, row, col);
      } else {
        // Left unhandled so that the text event that follows can open an editor with the blank in
        // it.
        return false;
      }
      s->edit.swallowText = 1;
      return true;
    }
    case SDLK_HOME:
      Move(s, ctrl ? 0 : v, first, shift);
      return true;
    case SDLK_END:
      Move(s, ctrl ? lastRow : v, last, shift);
      return true;
    case SDLK_PAGEUP:
      Move(s, v - PageRows(s), pos, shift);
      return true;
    case SDLK_PAGEDOWN:
      Move(s, v + PageRows(s), pos, shift);
      return true;
    case SDLK_LEFT: {
      const int64_t p = ctrl ? first : NextVisiblePos(s, pos, -1);
      // At the edge Move is still called with the old position, so without Shift a larger
      // selection shrinks to the current cell.
      Move(s, v, p < 0 ? pos : p, shift);
      return true;
    }
    case SDLK_RIGHT: {
      const int64_t p = ctrl ? last : NextVisiblePos(s, pos, 1);
      Move(s, v, p < 0 ? pos : p, shift);
      return true;
    }
    case SDLK_UP:
      // Num Lock and Caps Lock are states, not keys held with Up.
      if (v == 0 && s->layout.showFilterRow && (mods & kHeldModifiers) == 0) {
        OpenFilterEditor(s, col);
        return true;
      }
      Move(s, ctrl ? 0 : v - 1, pos, shift);
      return true;
    case SDLK_DOWN:
      Move(s, ctrl ? lastRow : v + 1, pos, shift);
      return true;
    case SDLK_DELETE: {
      // Removed rows take the selection with them and move the current cell
      // (up with the rows under it, or to none): the program is told.
      const int64_t oldRow = s->sel.currentRow, oldCol = s->sel.currentColumn;
      const GridSelection oldSel = s->sel.selection;
      const bool changed = DataGrid_DeleteSelection(s);
      FireChanges(s, oldRow, oldCol, oldSel);
      return changed;
    }
    case SDLK_F2:
      if (s->edit.editMode == VXDG_EDIT_ONENTER || s->edit.editMode == VXDG_EDIT_ONF2 ||
          s->edit.editMode == VXDG_EDIT_ONKEYSTROKEORF2) {
        const int64_t oldRow = s->sel.currentRow, oldCol = s->sel.currentColumn;
        const GridSelection oldSel = s->sel.selection;
        DataGrid_BeginEdit(s, row, col, u"", false, s->edit.editSelectAll);
        FireChanges(s, oldRow, oldCol, oldSel);
        return true;
      }
      return false;
    case SDLK_A:
      // A plain A is no command and has to come back as typed text; the same holds for C and V.
      if (!ctrl) return false;
      if (s->sel.multiSelect) {
        const GridSelection oldSel = s->sel.selection;
        s->sel.selection.Clear();
        s->sel.selection.all = 1;
        s->sel.baseSelection = s->sel.selection;
        FireChanges(s, s->sel.currentRow, s->sel.currentColumn, oldSel);
      }
      return true;
    case SDLK_C:
      if (!ctrl) return false;
      vxDataGrid_CopyToClipboard(s->nodes.gridNode, false);
      return true;
    case SDLK_V:
      if (!ctrl) return false;
      vxDataGrid_PasteFromClipboard(s->nodes.gridNode);
      return true;
    default:
      return false;
  }
}

// Entry point for all events of the body. True means the event was handled. The state can be
// missing and events may come for another node, so both are checked before anything is touched.
bool BodyHandler(VX_WIDGET* node, VX_EVENT* e) {
  DataGridState* s = StateFromInner(node);
  if (!s || !e || node != s->nodes.bodyNode) return false;
  // The user sees and acts on the rows in the refilled order.
  if (e->kind != VX_EV_DESTROY) SettleRefill(s);
  const int64_t x = std::lround(e->x), y = std::lround(e->y);
  switch (e->kind) {
    case VX_EV_DESTROY:
      // The body and the editors inside it go before the grid itself; nothing
      // may reach them once the grid's own teardown runs.
      s->nodes.bodyNode = s->edit.activeEditor = s->edit.textEditor = s->edit.maskEditor = nullptr;
      s->edit.comboEditor = s->edit.dateEditor = s->view.filterEditor = nullptr;
      return true;
    case VX_EV_PAINT:
      if (e->painter) PaintBody(s, e->painter);
      return true;
    case VX_EV_MOUSEMOVE:
      s->pointer.pointerX = x, s->pointer.pointerY = y;
      PointerMove(s, e, x, y);
      return true;
    case VX_EV_LEAVE: {
      CallMessage(s, e, HitResult{});
      // During a drag the highlight stays, since the captured pointer may leave the body and
      // return.
      if (s->pointer.dragState == kDragNone &&
          (s->pointer.hotRow != -1 || s->pointer.hotHeaderColumn != -1 || s->pointer.hotGripColumn != -1)) {
        s->pointer.hotRow = s->pointer.hotHeaderColumn = s->pointer.hotGripColumn = -1;
        RepaintBody(s);
      }
      SetTipTarget(s, -2, -1);
      return true;
    }
    case VX_EV_LBUTTONDOWN: {
      // The focus first: a filter editor it leaves applies its text, and
      // the rows under the pointer are those of the view that leaves.
      if (node->host) vxHost_SetFocus(node->host, node);
      const HitResult h = HitTest(s, x, y);
      if (CallMessage(s, e, h)) return true;
      s->pointer.pointerX = x, s->pointer.pointerY = y;
      return LeftDown(s, e, h, x);
    }
    case VX_EV_LBUTTONUP: {
      const HitResult h = HitTest(s, x, y);
      // The answer is ignored on purpose of the drag state: a gesture that was begun must end
      // here, whatever the program returns.
      CallMessage(s, e, h);
      if (s->pointer.dragState != kDragNone) LeftUp(s);
      return true;
    }
    case VX_EV_RBUTTONDOWN: {
      if (node->host) vxHost_SetFocus(node->host, node);
      const HitResult h = HitTest(s, x, y);
      CallMessage(s, e, h);
      return true;
    }
    case VX_EV_RBUTTONUP: {
      const HitResult h = HitTest(s, x, y);
      if (CallMessage(s, e, h)) return true;
      const Metrics m = GetMetrics(s);
      // The header area also takes in the corner at header height and the empty space beside the
      // last column, so the same menu opens there.
      const bool onHeader = h.part == kPartHeader || h.part == kPartGrip ||
                            (h.part == kPartCorner && y < m.HH) ||
                            (h.part == kPartEmpty && s->layout.showHeader && y < m.HH);
      if (onHeader) {
        if (s->view.columnChooser) OpenColumnChooser(s, h.col, x, y);
        else FireContextMenu(s, -1, h.col, x, y, false);
      } else {
        FireContextMenu(s, h.row, h.col, x, y, false);
      }
      return true;
    }
    case VX_EV_WHEEL: {
      const HitResult h = HitTest(s, x, y);
      if (CallMessage(s, e, h)) return true;
      return Wheel(s, e);
    }
    case VX_EV_CAPTURELOST:
      if (s->pointer.dragState != kDragNone) EndGesture(s);
      return true;
    case VX_EV_FOCUSIN:
      EnsureCurrentCell(s);
      RepaintBody(s);
      return true;
    case VX_EV_FOCUSOUT:
      // The pending row is not committed inside the focus change; a timer hands it to
      // EditTimerTick 50 ms later. A timer already running is left as it is.
      if (s->edit.pendingRow >= 0 && !vxWidget_HasTimer(node, kDataGridRowCommitTimerId))
        vxWidget_SetTimer(node, kDataGridRowCommitTimerId, 50);
      RepaintBody(s);
      return true;
    case VX_EV_KEYDOWN:
      return BodyKey(s, e->key, e->modifiers);
    case VX_EV_TEXT: {
      if (s->edit.swallowText) {
        s->edit.swallowText = 0;
        return true;
      }
      const std::u16string text = e->text ? vx::U16(e->text) : std::u16string();
      // While an editor is open its text is not the body's business, so the event is passed on as
      // unhandled.
      if (s->edit.editing || text.empty()) return false;
      // Control characters, 127 and the two edit modes that don't start on typing use up the text
      // without effect.
      if (s->edit.editMode == VXDG_EDIT_ONF2 || s->edit.editMode == VXDG_EDIT_PROGRAMMATIC || text[0] < 32 ||
          text[0] == 127)
        return true;
      EnsureCurrentCell(s);
      if (s->sel.currentRow < 0 || !ValidColumn(s, s->sel.currentColumn)) return true;
      const int64_t oldRow = s->sel.currentRow, oldCol = s->sel.currentColumn;
      const GridSelection oldSel = s->sel.selection;
      const bool typed = s->data.columns[size_t(s->sel.currentColumn)].kind != VXDG_COL_COMBO;
      DataGrid_BeginEdit(s, s->sel.currentRow, s->sel.currentColumn, text, typed, false);
      FireChanges(s, oldRow, oldCol, oldSel);
      return true;
    }
    case VX_EV_TIMER:
      if (e->timerId == kDataGridAutoScrollTimerId) AutoScrollTick(s);
      else if (e->timerId == kDataGridRowCommitTimerId) EditTimerTick(s);
      else if (e->timerId == kDataGridFilterTimerId) {
        // Killing the timer makes it fire once per start. The filter editor may have closed in the
        // meantime, so column and editor are checked before its text is applied.
        vxWidget_KillTimer(node, kDataGridFilterTimerId);
        if (s->view.filterColumn >= 0 && s->view.filterEditor)
          ApplyFilterText(s, s->view.filterColumn, vxTextBox_GetText(s->view.filterEditor), true);
      }
      return true;
    default:
      return false;
  }
}

}  // namespace vxdg

using namespace vxdg;

namespace {

// Quotes a field that holds a tab, a line break or a quote, and doubles the quotes inside, so
// ParseClipboard reads it back as one field. The text 5" pipe becomes "5"" pipe".
std::u16string QuoteField(const std::u16string& f) {
  if (f.find_first_of(u"\t\n\r\"") == std::u16string::npos) return f;
  std::u16string out = u"\"";
  for (char16_t c : f) {
    if (c == u'"') out += u'"';
    out += c;
  }
  out += u'"';
  return out;
}

// Splits tab-separated text into rows of fields. A quote opens a quoted part just at the start of
// a field; elsewhere it is an ordinary character. Inside quotes tabs and line breaks are data, and
// a missing closing quote takes in the rest of the text.
std::vector<std::vector<std::u16string>> ParseClipboard(const std::u16string& t) {
  std::vector<std::vector<std::u16string>> rows;
  std::vector<std::u16string> row;
  std::u16string field;
  size_t i = 0;
  // An empty line gives a row with no fields, so a paste passes over one grid row there. A tab at
  // the end of a line still yields an empty last field.
  auto endRow = [&]() {
    if (!field.empty() || !row.empty()) row.push_back(field);
    rows.push_back(row);
    row.clear();
    field.clear();
  };
  while (i < t.size()) {
    const char16_t c = t[i];
    if (c == u'"' && field.empty()) {
      ++i;
      while (i < t.size()) {
        if (t[i] == u'"') {
          if (i + 1 < t.size() && t[i + 1] == u'"') field += u'"', i += 2;
          else {
            ++i;
            break;
          }
        } else {
          field += t[i++];
        }
      }
      continue;
    }
    if (c == u'\t') {
      row.push_back(field);
      field.clear();
      ++i;
    } else if (c == u'\r' || c == u'\n') {
      endRow();
      // A carriage return with a line feed is one line end; counted separately they would add an
      // empty row after each line.
      i += (c == u'\r' && i + 1 < t.size() && t[i + 1] == u'\n') ? 2 : 1;
    } else {
      field += c;
      ++i;
    }
  }
  // Catches a last line without a line end. Text that does end with one gets no extra row.
  if (!field.empty() || !row.empty()) endRow();
  return rows;
}

}  // namespace

// Writes the selection as a full table, rows in view order and columns in display order. It
// returns false without touching the clipboard when there is nothing to copy.
bool vxDataGrid_CopyToClipboard(VX_WIDGET* grid, bool includeHeaders) {
  DataGridState* s = State(grid);
  if (!s || s->data.rowCount == 0 || Count(s) == 0 || s->sel.selection.Empty()) return false;
  const GridSelection& sel = s->sel.selection;
  std::vector<int64_t> cols;
  // With rectangles alone, columns that none of them covers are left out. A selected row or "all"
  // brings in every visible column.
  const bool rectsOnly = !sel.all && sel.rowRanges.empty();
  for (size_t p = 0; p < s->data.displayOrder.size(); ++p) {
    const int64_t col = s->data.displayOrder[p];
    if (!s->data.columns[size_t(col)].visible) continue;
    if (rectsOnly) {
      bool covered = false;
      for (const CellRect& r : sel.rects)
        if (int64_t(p) >= r.col0 && int64_t(p) <= r.col1) covered = true;
      if (!covered) continue;
    }
    cols.push_back(col);
  }
  if (cols.empty()) return false;
  std::u16string out;
  if (includeHeaders) {
    for (size_t i = 0; i < cols.size(); ++i) {
      if (i) out += u'\t';
      out += QuoteField(s->data.columns[size_t(cols[i])].header);
    }
    out += u"\r\n";
  }
  bool anyRow = false;
  for (int64_t v = 0; v < ViewCount(s); ++v) {
    const int64_t row = ViewToModel(s, v);
    bool partly = false;
    for (int64_t col : cols)
      if (IsCellSelected(s, row, col)) {
        partly = true;
        break;
      }
    if (!partly) continue;
    anyRow = true;
    for (size_t i = 0; i < cols.size(); ++i) {
      if (i) out += u'\t';
      // An unselected cell inside the table leaves an empty field, so the columns stay aligned.
      // Two selected cells in different rows and columns give two lines of two fields, each with
      // one empty.
      if (IsCellSelected(s, row, cols[i])) out += QuoteField(DataGrid_DisplayText(s, row, cols[i]));
    }
    out += u"\r\n";
  }
  if (!anyRow) return false;
  vxClipboard_SetText(out);
  return true;
}

// Pastes from the current cell to the right and down, whatever is selected, and returns the number
// of cells stored. No rows or columns are added: what reaches past the last view row or last
// visible column is dropped.
int64_t vxDataGrid_PasteFromClipboard(VX_WIDGET* grid) {
  DataGridState* s = State(grid);
  if (!s || s->edit.readOnly || !IsDataRow(s, s->sel.currentRow) || DisplayPosOf(s, s->sel.currentColumn) < 0) return 0;
  if (!vxClipboard_HasText()) return 0;
  if (s->edit.editing) DataGrid_EndEdit(s, true);
  const auto rows = ParseClipboard(vxClipboard_GetText());
  const int64_t v0 = ModelToView(s, s->sel.currentRow);
  const int64_t p0 = DisplayPosOf(s, s->sel.currentColumn);
  int64_t stored = 0;
  for (size_t r = 0; r < rows.size(); ++r) {
    const int64_t v = v0 + int64_t(r);
    if (v >= ViewCount(s)) break;
    const int64_t row = ViewToModel(s, v);
    int64_t p = p0;
    for (size_t k = 0; k < rows[r].size(); ++k) {
      // The first field goes to the current column, and each later one to the next visible column,
      // so hidden columns use up no field. After the last one p is -1 and the rest of the line is
      // dropped.
      if (k > 0) p = p < 0 ? -1 : [&] {
        for (int64_t q = p + 1; q < int64_t(s->data.displayOrder.size()); ++q)
          if (s->data.columns[size_t(s->data.displayOrder[size_t(q)])].visible) return q;
        return int64_t(-1);
      }();
      if (p < 0) break;
      const int64_t col = ColumnAtPos(s, p);
      const DataGridColumn& c = s->data.columns[size_t(col)];
      // A cell that can't be edited still uses up its field, so the fields after it land in their
      // own columns.
      if (!IsEditable(s, row, col)) continue;
      const std::u16string& text = rows[r][k];
      if (c.kind == VXDG_COL_CHECK && text.empty()) continue;
      VXDG_VALUE value;
      std::u16string message;
      if (!DataGrid_ParseCellText(s, col, text, &value, &message)) continue;
      VXDG_VALUE present = GetCellValue(s, row, col);
      VXDG_VALUE converted = value;
      // Compared in the column's own value type. A cell that already holds the value is not stored
      // or counted, and so starts no row edit.
      if (ConvertValue(converted, c.valueType) && ValuesEqual(converted, present)) continue;
      // Every pasted row is a row edit of its own: the one before is
      // validated and committed first, and a refusal ends the paste with
      // that row still pending, as leaving it by a key would.
      if (s->edit.pendingRow >= 0 && s->edit.pendingRow != row && !DataGrid_CommitPendingRow(s)) return stored;
      if (DataGrid_SetCellFromUser(s, row, col, value, true)) ++stored;
    }
  }
  return stored;
}
