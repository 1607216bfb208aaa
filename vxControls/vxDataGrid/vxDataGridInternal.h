// The data grid's state record and the operations its source files share.
// Rows are model rows unless a name says "view" or "display"; columns are
// column indexes unless a name says "display position".
#pragma once

#include <string>
#include <vector>

#include "vxControls/vxControl/vxBasics.h"
#include "vxControls/vxDataGrid/vxDataGrid.h"
#include "vxControls/vxMask/vxMask.h"
#include "vxControls/vxSparkline/vxSparkline.h"
#include "vxControls/vxTooltip/vxTooltip.h"

struct VX_MENU;

// Own cells of one column: only the array of the column's kind is allocated.
struct ColumnStore {
  std::vector<std::u16string> texts;
  std::vector<int64_t> wholes;
  std::vector<double> numbers;
  std::vector<uint8_t> flags;
  std::vector<VXDATE> dates;
  std::vector<uint8_t> empty;
};

struct DataGridColumn : VXDATAGRID_COLUMN {
  ColumnStore store;
  int64_t x = 0;
  int64_t pixelWidth = 0;
  int64_t displayIndex = 0;
  std::vector<std::u16string> items;
  VXMASK maskState;
  std::u16string maskKey;
  uint8_t maskValid = 0;
  VXSPARK_SPEC spark;
};

struct RowRange {
  int64_t first, last;
  bool operator==(const RowRange&) const = default;
};
struct CellRect {
  int64_t row0, row1, col0, col1;  // view rows by display positions, lowest first
  bool operator==(const CellRect&) const = default;
};
struct GridSelection {
  uint8_t all = 0;
  std::vector<RowRange> rowRanges;  // sorted, disjoint, merged with neighbours
  std::vector<CellRect> rects;
  bool operator==(const GridSelection&) const = default;
  bool Empty() const { return !all && rowRanges.empty() && rects.empty(); }
  void Clear() { all = 0, rowRanges.clear(), rects.clear(); }
};

// Hit-test parts.
enum : int32_t {
  kPartOutside = 0,
  kPartHeader = 1,
  kPartGrip = 2,
  kPartCell = 3,
  kPartEmpty = 4,
  kPartRowHeader = 5,
  kPartCorner = 6,
  kPartFooter = 7,
  kPartFilter = 8,
};

enum : uint32_t { kDragNone = 0, kDragCells = 1, kDragRows = 2, kDragResize = 3, kDragHeader = 4, kDragMove = 5 };

struct HitResult {
  int32_t part = kPartOutside;
  int64_t row = -1;
  int64_t col = -1;
};

// The state record is grouped by concern; each part keeps its fields' names.
// `basics`, `colors`, `ownColors` and `font` stay in the record itself: the
// toolkit's shared accessors (vxControl/vxBasics.h) reach them by name.

// The grid's own nodes.
struct DataGridNodes {
  VX_WIDGET* gridNode = nullptr;
  VX_WIDGET* bodyNode = nullptr;
  VX_WIDGET* vScrollBar = nullptr;
  VX_WIDGET* hScrollBar = nullptr;
  VX_WIDGET* headerControl = nullptr;
};

// The data and its columns: where the values come from, how many rows there
// are, and the columns in index and display order.
struct DataGridData {
  std::vector<DataGridColumn> columns;
  std::vector<int64_t> displayOrder;
  uint32_t dataMode = 0;
  VXDATAGRID_SOURCE source;
  int64_t rowCount = 0;
  int64_t rowCapacity = 0;
  uint64_t changeCount = 0;
};

// The view over the model rows: sorting, filtering, the footer's summaries
// and the column chooser.
struct DataGridView {
  int32_t sortMode = VXDG_SORT_AUTO;
  std::vector<DataGridSortKey> sortKeys;
  uint8_t viewActive = 0;
  std::vector<int64_t> viewToRow, rowToView;
  int64_t viewRowCount = 0;
  uint8_t hostSortApplied = 0;
  // The program set the row count while the grid sorts itself: a refill,
  // whose cells come after the count. The view is rebuilt, sorted, before it
  // is next shown, used or read (SettleRefill); a single cell written later
  // keeps its place.
  uint8_t refillPending = 0;
  uint8_t columnChooser = 0;
  VX_MENU* chooserMenu = nullptr;
  int64_t chooserColumn = -1;
  std::u16string chooserTexts[3] = {u"Best fit", u"Best fit (all columns)", u"Show all columns"};
  uint32_t summaryScope = VXDG_SUMSCOPE_VIEW;
  uint8_t summariesValid = 0;
  std::vector<VXDG_VALUE> summaryValues;
  std::vector<std::u16string> summaryTexts;
  GridSelection summarySelection;
  std::vector<ColumnFilter> filters;
  std::vector<std::u16string> filterTexts;
  std::vector<uint8_t> filterInvalid;
  uint64_t filterGeneration = 0;
  int64_t appliedFilterGeneration = -1;
  uint8_t hostFilterActive = 0;
  VX_WIDGET* filterEditor = nullptr;
  int64_t filterColumn = -1;
  std::u16string filterOriginalText;
  uint8_t settingFilterText = 0;
};

// The selection, the current cell and the keyboard's rules for moving it.
struct DataGridSelect {
  uint32_t selectionUnit = VXDG_SEL_CELLORROW;
  uint8_t multiSelect = 1;
  GridSelection selection, baseSelection;
  int64_t currentRow = -1, currentColumn = -1;
  int64_t anchorRow = -1, anchorColumn = -1;
  uint8_t anchorRows = 0;
  uint8_t tabWraps = 0, columnHeaderSelects = 0;
};

// Cell editing and the row being edited.
struct DataGridEditing {
  uint32_t editMode = VXDG_EDIT_ONKEYSTROKEORF2;
  uint8_t readOnly = 0, allowAddRows = 0, allowDeleteRows = 1, editSelectAll = 0;
  uint8_t editing = 0, endingEdit = 0;
  uint8_t focusLeaving = 0;  // a commit as the focus leaves: a refused value keeps the focus where it went
  int64_t editRow = -1, editColumn = -1;
  VX_WIDGET* activeEditor = nullptr;
  VX_WIDGET* textEditor = nullptr;
  VX_WIDGET* maskEditor = nullptr;
  VX_WIDGET* comboEditor = nullptr;
  VX_WIDGET* dateEditor = nullptr;
  std::u16string editError;
  std::u16string dateRefused;  // typed text the date editor's picker gave back on losing the focus
  uint8_t editorShowsError = 0;
  uint8_t swallowText = 0;
  int64_t pendingRow = -1;
  uint8_t pendingRowIsNew = 0;
  std::vector<VXDG_VALUE> pendingRowValues;
  uint8_t validatingRow = 0;  // RowValidating is running; not asked again meanwhile
};

// Sizes, scrolling, frozen parts and when the layout runs again.
struct DataGridLayout {
  int64_t rowHeight = 24, headerHeight = 26, scrollBarWidth = 12;
  uint8_t showHeader = 1;
  int64_t scrollX = 0, scrollY = 0;
  int64_t contentWidth = 0;
  uint8_t vBarShown = 0, hBarShown = 0;
  float wheelRestX = 0, wheelRestY = 0;
  int64_t frozenColumns = 0, frozenRows = 0;
  uint8_t showFooter = 0, showFilterRow = 0;
  int64_t frozenWidth = 0;
  uint8_t showRowHeaders = 0;
  int64_t rowHeaderWidth = 24;
  int64_t updateDepth = 0;
  uint8_t relayoutPending = 0;
  // Counts of the layouts run; tests and the benchmark read them.
  uint64_t layoutCount = 0;
};

// The pointer: hot parts, column drags and the cell tooltip.
struct DataGridPointer {
  int64_t hotRow = -1, hotHeaderColumn = -1, hotGripColumn = -1;
  uint8_t allowColumnResize = 1, allowColumnReorder = 1;
  uint32_t dragState = kDragNone;
  int64_t dragColumn = -1, dragStartX = 0, dragStartWidth = 0, dropPosition = -1;
  int64_t pointerX = 0, pointerY = 0;
  int64_t tipRow = -2, tipColumn = -1;
  int32_t tipGeneration = 0;
};

// How the grid is drawn, beyond its colours and font.
struct DataGridLook {
  uint32_t gridLines = VXDG_GRID_BOTH;
  uint8_t alternateRows = 0;
  uint8_t borderWidthSet = 0;
  int64_t borderWidth = 0;
};

// The program's event procedures.
struct DataGridEvents {
  DG_CellSub onCurrentCellChanged = nullptr;
  DG_GridSub onSelChange = nullptr;
  DG_CellSub onCellClick = nullptr;
  DG_CellSub onCellActivate = nullptr;
  DG_CellSub onCellValueChanged = nullptr;
  DG_CellSub onButtonClick = nullptr;
  DG_ColumnSub onColumnClick = nullptr;
  DG_ColumnResizeSub onColumnResize = nullptr;
  DG_ColumnReorderedSub onColumnReordered = nullptr;
  DG_GridSub onSortChanged = nullptr;
  DG_GridSub onFilterChanged = nullptr;
  DG_ColumnVisibleSub onColumnVisibilityChanged = nullptr;
  DG_SummarySub onSummaryFormatting = nullptr;
  DG_ContextMenuSub onContextMenu = nullptr;
  DG_CellBeginEditFunc onCellBeginEdit = nullptr;
  DG_CellEndEditSub onCellEndEdit = nullptr;
  DG_RowFunc onRowValidating = nullptr;
  DG_RowSub onRowCommitted = nullptr;
  DG_RowSub onCancelRowEdit = nullptr;
  DG_RowSub onRowAdded = nullptr;
  DG_RowsDeletingFunc onRowsDeleting = nullptr;
  DG_CellValueNeededSub onCellValueNeeded = nullptr;
  DG_CellValuePushedFunc onCellValuePushed = nullptr;
  DG_CellFormattingSub onCellFormatting = nullptr;
  DG_CellPaintFunc onCellPaint = nullptr;
  HDR_PaintCallbackSub onHeaderPaint = nullptr;
};

struct DataGridState {
  DataGridNodes nodes;
  DataGridData data;
  DataGridView view;
  DataGridSelect sel;
  DataGridEditing edit;
  DataGridLayout layout;
  DataGridPointer pointer;
  DataGridLook look;
  DataGridEvents events;
  VXCONTROL_BASICS<VX_NOCALLBACK, DG_MessageFunc, DG_TooltipFunc> basics;  // tooltipText unused: the cell answers
  VXDATAGRID_COLORS colors;
  uint8_t ownColors = 0;
  TTF_Font* font = nullptr;
};

namespace vxdg {

DataGridState* State(VX_WIDGET* grid);
// The state of the grid whose body (or any node inside the body) this is.
DataGridState* StateFromInner(VX_WIDGET* node);
int64_t Count(const DataGridState* s);
bool ValidColumn(const DataGridState* s, int64_t col);
int32_t Scale(const DataGridState* s, int64_t units);
TTF_Font* GridFont(const DataGridState* s);
// Whether the keyboard focus is on `node` or inside it.
bool FocusWithin(VX_WIDGET* node);
// Puts a text box's caret after its last character, with nothing selected
// (a start of -1 in vxTextBox_SetSel is clamped to 0 and selects it all).
void CaretToEnd(VX_WIDGET* box);

// ---- Records and storage (vxDataGridStore.cpp) ----
bool NewRowAvailable(const DataGridState* s);
bool CanStoreValues(const DataGridState* s);
int64_t ViewCount(const DataGridState* s);
int64_t ShownRowCount(const DataGridState* s);
int64_t ViewToModel(const DataGridState* s, int64_t view);
int64_t ModelToView(const DataGridState* s, int64_t row);
bool ValidEditRow(const DataGridState* s, int64_t row);
bool IsDataRow(const DataGridState* s, int64_t row);
int64_t DisplayPosOf(const DataGridState* s, int64_t col);
int64_t FirstVisiblePos(const DataGridState* s);
int64_t LastVisiblePos(const DataGridState* s);
int64_t ColumnAtPos(const DataGridState* s, int64_t pos);
VXDG_VALUE GetCellValue(DataGridState* s, int64_t row, int64_t col);
bool SetCellValue(DataGridState* s, int64_t row, int64_t col, VXDG_VALUE value);
void StoreInsertRows(DataGridState* s, int64_t at, int64_t n);
void StoreRemoveRows(DataGridState* s, int64_t at, int64_t n);
void StoreInitColumn(DataGridState* s, DataGridColumn& c);
void SelectionAfterRows(DataGridState* s, int64_t at, int64_t delta);
void Invalidate(DataGridState* s);
void Relayout(DataGridState* s);
void RepaintBody(DataGridState* s);
bool ValuesEqual(const VXDG_VALUE& a, const VXDG_VALUE& b);
void ResetDataMode(DataGridState* s, uint32_t mode);
// Adds one row at the end for the new-row line; false when the source refuses.
bool AppendRow(DataGridState* s);
// Removes rows in the data mode's way; false when the source refuses.
bool RemoveRows(DataGridState* s, int64_t first, int64_t count);

// ---- Values (vxDataGridValues.cpp) ----
std::u16string ValueText(const VXDG_VALUE& v);
bool ConvertValue(VXDG_VALUE& v, int32_t kind);
int32_t CompareValue(const VXDG_VALUE& a, const VXDG_VALUE& b);
bool IsIntegerText(std::u16string_view t);
bool IsRealText(std::u16string_view t);
bool ParseDateCell(std::u16string_view t, VXDATE* out);
std::u16string LowerText(std::u16string_view t);
// The text of a double that reads back as the same double.
std::u16string NumberText(double x);

// ---- Geometry (vxDataGridLayout.cpp) ----
struct Metrics {
  int64_t RH, HH, FH, FO, RW, SB, B, N, F, W, H;
  int64_t ScrolledRowsTop() const { return HH + FH + F * RH; }
  int64_t FooterTop() const { return H - FO; }
};
Metrics GetMetrics(const DataGridState* s);
int64_t RowTop(const DataGridState* s, const Metrics& m, int64_t d);
int64_t RowAtY(const DataGridState* s, const Metrics& m, int64_t y);
int64_t ColumnLeft(const DataGridState* s, const Metrics& m, int64_t col);
int64_t ColumnAtX(const DataGridState* s, const Metrics& m, int64_t x);
int64_t ColumnLeftAtPos(const DataGridState* s, const Metrics& m, int64_t pos);
int64_t LastVisibleRow(const DataGridState* s, const Metrics& m);
int64_t FirstScrolledRow(const DataGridState* s, const Metrics& m);
HitResult HitTest(DataGridState* s, int64_t x, int64_t y);
void Arrange(DataGridState* s);
void ClampScroll(DataGridState* s);
void UpdateScrollBars(DataGridState* s);
void SetScroll(DataGridState* s, int64_t x, int64_t y);
void EnsureVisible(DataGridState* s, int64_t row, int64_t col);
int64_t BestFitWidth(DataGridState* s, int64_t col, int64_t rowLimit);
int32_t EffectiveAlign(const DataGridColumn& c);

// ---- Painting (vxDataGridPaint.cpp) ----
void PaintGrid(DataGridState* s, VX_PAINT* p);
void PaintBody(DataGridState* s, VX_PAINT* p);

// ---- Input and selection (vxDataGridInput.cpp) ----
bool BodyHandler(VX_WIDGET* node, VX_EVENT* e);
bool IsCellSelected(const DataGridState* s, int64_t row, int64_t col);
void SelectCell(DataGridState* s, int64_t row, int64_t pos);
void EnsureCurrentCell(DataGridState* s);
void FireChanges(DataGridState* s, int64_t oldRow, int64_t oldCol, const GridSelection& oldSel);
bool IsEditable(const DataGridState* s, int64_t row, int64_t col);
bool OpensEditor(int32_t kind);
std::u16string TooltipText(VX_TOOLTIP* tip, VX_WIDGET* owner, int32_t item);
bool BodyKey(DataGridState* s, int32_t key, int32_t mods);
void AddRowRange(GridSelection& sel, int64_t first, int64_t last);

// ---- Editing (vxDataGridEdit.cpp) ----
bool DataGrid_BeginEdit(DataGridState* s, int64_t row, int64_t col, std::u16string_view text, bool typed,
                        bool selectAll);
bool DataGrid_EndEdit(DataGridState* s, bool commit);
bool DataGrid_CommitPendingRow(DataGridState* s);
void DataGrid_CancelRowEdit(DataGridState* s);
bool DataGrid_SetCellFromUser(DataGridState* s, int64_t row, int64_t col, VXDG_VALUE value, bool startRowEdit);
bool DataGrid_ToggleCheck(DataGridState* s, int64_t row, int64_t col);
bool DataGrid_DeleteSelection(DataGridState* s);
std::u16string DataGrid_DisplayText(DataGridState* s, int64_t row, int64_t col);
std::u16string DisplayTextOfValue(DataGridState* s, int64_t row, int64_t col, VXDG_VALUE& value, bool format);
bool DataGrid_ParseCellText(DataGridState* s, int64_t col, std::u16string_view text, VXDG_VALUE* out,
                            std::u16string* message);
void DataGrid_AbandonEdits(DataGridState* s);
void StartRowEdit(DataGridState* s, int64_t row);
void PlaceEditor(DataGridState* s);
bool MaskUsable(DataGridState* s, DataGridColumn& c);
void EditTimerTick(DataGridState* s);

// ---- View, filter row, summaries, column chooser (vxDataGridView.cpp) ----
int32_t EffectiveSortMode(const DataGridState* s);
void ToggleSort(DataGridState* s, int64_t col, bool additive);
void RebuildView(DataGridState* s);
// Rebuilds the view once after a refill (DataGridView::refillPending).
void SettleRefill(DataGridState* s);
void RowsInsertedOrRemoved(DataGridState* s, int64_t first, int64_t count);
void SizeFilters(DataGridState* s);
void ApplyFilterText(DataGridState* s, int64_t col, std::u16string_view text, bool notify);
bool ParseFilter(DataGridState* s, int64_t col, std::u16string_view text, ColumnFilter* out);
bool RowPassesFilters(DataGridState* s, int64_t row);
void OpenFilterEditor(DataGridState* s, int64_t col);
void CloseFilterEditor(DataGridState* s, bool commit, bool refocus);
void PlaceFilterEditor(DataGridState* s);
bool FilterEditorKey(DataGridState* s, int32_t key, bool shift);
void ComputeSummaries(DataGridState* s);
bool OpenColumnChooser(DataGridState* s, int64_t col, int64_t x, int64_t y);
void ChooserCommand(int32_t id);
void ForgetChooser(DataGridState* s);
bool SetColumnVisible(DataGridState* s, int64_t col, bool visible);
void AutoFitColumn(DataGridState* s, int64_t col);

}  // namespace vxdg
