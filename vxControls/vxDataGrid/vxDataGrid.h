// DataGrid: a table of rows and typed columns with an optional header, row
// headers, a filter row and a footer of summaries. Cells hold typed values
// (VXDG_VALUE) kept by the grid itself, asked of the program on demand
// (virtual mode) or read from a bound source (VXDATAGRID_SOURCE). The user
// selects cells and rows, moves the current cell, resizes and moves columns,
// sorts by header clicks, filters through the filter row, copies and pastes
// tab-separated text and edits cells in place (text, combo, date and masked
// editors), with row-level validation. Rows in the interface are model rows
// (the order of the data) and columns are column indexes (creation order);
// the view and the display order only change what is shown where. Type name
// for styles: "DataGrid".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vxControls/values/values.h"
#include "vxControls/vxColumnHeader/vxColumnHeader.h"
#include "vxControls/vxControl/vxControl.h"

struct VX_PAINT;
struct TTF_Font;

// The grid's cell value is the toolkit-wide value record, field by field.
using VXDG_VALUE = VX_VALUE;

// Column kinds.
enum : int32_t {
  VXDG_COL_TEXT = 0,
  VXDG_COL_NUMBER = 1,
  VXDG_COL_CHECK = 2,
  VXDG_COL_COMBO = 3,
  VXDG_COL_DATE = 4,
  VXDG_COL_BUTTON = 5,
  VXDG_COL_LINK = 6,
  VXDG_COL_PROGRESS = 8,
  VXDG_COL_SPARKLINE = 10,
};

enum : int32_t {
  VXDG_EDIT_ONENTER = 0,
  VXDG_EDIT_ONF2 = 1,
  VXDG_EDIT_ONKEYSTROKE = 2,
  VXDG_EDIT_ONKEYSTROKEORF2 = 3,
  VXDG_EDIT_PROGRAMMATIC = 4,
};
enum : int32_t { VXDG_SEL_CELL = 0, VXDG_SEL_ROW = 1, VXDG_SEL_CELLORROW = 2 };
enum : int32_t { VXDG_GRID_NONE = 0, VXDG_GRID_HORZ = 1, VXDG_GRID_VERT = 2, VXDG_GRID_BOTH = 3 };
enum : int32_t { VXDG_SORT_AUTO = -1, VXDG_SORT_NONE = 0, VXDG_SORT_INTERNAL = 1, VXDG_SORT_HOST = 2 };
enum : int32_t { VXDG_SUMSCOPE_VIEW = 0, VXDG_SUMSCOPE_SELECTION = 1 };
enum : int32_t {
  VXDG_SUM_NONE = 0,
  VXDG_SUM_SUM = 1,
  VXDG_SUM_COUNT = 2,
  VXDG_SUM_AVG = 3,
  VXDG_SUM_MIN = 4,
  VXDG_SUM_MAX = 5,
};
enum : int32_t { VXDG_ALIGN_AUTO = -1, VXDG_ALIGN_LEFT = 0, VXDG_ALIGN_CENTER = 1, VXDG_ALIGN_RIGHT = 2 };

// Widget timers of the body node.
inline constexpr int32_t kDataGridAutoScrollTimerId = 902;
inline constexpr int32_t kDataGridRowCommitTimerId = 1010;
inline constexpr int32_t kDataGridFilterTimerId = 1011;

// One column as the interface describes it (GetColumnInfo / SetColumnInfo).
struct VXDATAGRID_COLUMN {
  std::u16string name;
  std::u16string header;
  int32_t kind = VXDG_COL_TEXT;
  int32_t valueType = 1;  // VXDG_VALUE kind stored, 1 to 5
  int64_t width = 100;    // design units
  int64_t minWidth = 24;
  int64_t maxWidth = 0;   // 0: no limit
  int64_t fillWeight = 0; // share of spare width; 0 or less: fixed
  int32_t align = VXDG_ALIGN_AUTO;
  uint8_t readOnly = 0;
  uint8_t visible = 1;
  uint8_t sortable = 1;
  uint8_t resizable = 1;
  int32_t summary = VXDG_SUM_NONE;
  int32_t maskKind = 0;  // 0 none, else a vxMask kind
  std::u16string mask;
};

struct DataGridSortKey {
  int64_t column;
  uint8_t descending;
};

// Operators: 0 none, 1 contains, 2 starts with, 3 =, 4 <>, 5 <, 6 <=, 7 >,
// 8 >=, 9 between (both ends), 10 is empty, 11 is not empty.
struct ColumnFilter {
  int32_t op = 0;
  VXDG_VALUE first;
  VXDG_VALUE second;
};

// A bound data source; the grid keeps a copy. Null functions are "not supported".
struct VXDATAGRID_SOURCE {
  void* pCtx = nullptr;
  int64_t (*RowCount)(void* pCtx) = nullptr;
  void (*GetCell)(void* pCtx, int64_t row, int64_t col, VXDG_VALUE* value) = nullptr;
  bool (*SetCell)(void* pCtx, int64_t row, int64_t col, VXDG_VALUE* value) = nullptr;
  bool (*InsertRows)(void* pCtx, int64_t row, int64_t n) = nullptr;
  bool (*DeleteRows)(void* pCtx, int64_t row, int64_t n) = nullptr;
  bool (*Sort)(void* pCtx, const DataGridSortKey* keys, int64_t count) = nullptr;
  bool (*Summary)(void* pCtx, int64_t col, int32_t kind, VXDG_VALUE* value) = nullptr;
  bool (*Filter)(void* pCtx, const ColumnFilter* filters, int64_t count) = nullptr;
};

// 23 colours in the order of the DataGrid's colour slots.
struct VXDATAGRID_COLORS {
  uint32_t BackColor, AltBackColor, ForeColor, GridLineColor, HotBackColor, SelBackColor, SelForeColor,
      SelBackInactive, CurrentBorder, ReadOnlyForeColor, FrozenLineColor, AccentColor, LinkColor, ButtonBackColor,
      ButtonForeColor, BorderColor, RowHeaderBackColor, RowHeaderForeColor, DropMarkColor, ErrorColor,
      FooterBackColor, FooterForeColor, FilterBackColor;
};
inline constexpr int32_t kDataGridColorSlots = 23;

struct VXDATAGRID_FORMATINFO {
  VX_WIDGET* hGrid;
  int64_t row;
  int64_t col;
  VXDG_VALUE* value;
  std::u16string text;
  uint32_t foreColor;
  uint32_t backColor;
  uint32_t alignment;  // 0 left, 1 centre, 2 right
};

struct VXDATAGRID_CELLPAINTINFO {
  VX_WIDGET* hGrid;
  int64_t row;
  int64_t col;
  uint32_t kind;
  VX_PAINT* painter;
  int32_t left, top, right, bottom;
  VXDG_VALUE* value;
  std::u16string text;
  uint32_t foreColor, backColor;
  uint32_t alignment;
  uint8_t alternateRow, hotRow, selected, currentCell, gridFocused;
};

struct VXDATAGRID_MESSAGEINFO {
  VX_WIDGET* hGrid;
  uint32_t kind;
  float x, y;
  int32_t clicks;
  float wheelX, wheelY;
  int32_t mods;
  int32_t part;
  int64_t row;
  int64_t col;
};

using DG_CellSub = void (*)(VX_WIDGET* grid, int64_t row, int64_t col);
using DG_GridSub = void (*)(VX_WIDGET* grid);
using DG_ColumnSub = void (*)(VX_WIDGET* grid, int64_t col);
using DG_ColumnResizeSub = void (*)(VX_WIDGET* grid, int64_t col, int64_t nWidth, bool bLive);
using DG_ColumnReorderedSub = void (*)(VX_WIDGET* grid, int64_t col, int64_t dispPos);
using DG_ColumnVisibleSub = void (*)(VX_WIDGET* grid, int64_t col, bool bVisible);
using DG_SummarySub = void (*)(VX_WIDGET* grid, int64_t col, int32_t kind, VXDG_VALUE* value, std::u16string* text);
using DG_ContextMenuSub = void (*)(VX_WIDGET* grid, int64_t row, int64_t col, int32_t x, int32_t y, bool bKeyboard);
using DG_CellBeginEditFunc = bool (*)(VX_WIDGET* grid, int64_t row, int64_t col);
using DG_CellEndEditSub = void (*)(VX_WIDGET* grid, int64_t row, int64_t col, bool bCommitted);
using DG_RowFunc = bool (*)(VX_WIDGET* grid, int64_t row);
using DG_RowSub = void (*)(VX_WIDGET* grid, int64_t row);
using DG_RowsDeletingFunc = bool (*)(VX_WIDGET* grid, int64_t row, int64_t count);
using DG_CellValueNeededSub = void (*)(VX_WIDGET* grid, int64_t row, int64_t col, VXDG_VALUE* value);
using DG_CellValuePushedFunc = bool (*)(VX_WIDGET* grid, int64_t row, int64_t col, VXDG_VALUE* value);
using DG_TooltipFunc = std::u16string (*)(VX_WIDGET* grid, int64_t row, int64_t col);
using DG_CellFormattingSub = void (*)(VXDATAGRID_FORMATINFO* info);
using DG_CellPaintFunc = bool (*)(VXDATAGRID_CELLPAINTINFO* info);
using DG_MessageFunc = bool (*)(VXDATAGRID_MESSAGEINFO* info);

// ---- Creation, theme, update batching ----
VX_WIDGET* vxDataGrid_Create(VX_WIDGET* parent, int32_t id);
bool vxDataGrid_Handler(VX_WIDGET* node, VX_EVENT* event);
void vxDataGrid_InitModule();
VXDATAGRID_COLORS vxDataGrid_ThemeColors(const VXTHEME_COLORS* theme);
void vxDataGrid_GetColors(VX_WIDGET* grid, VXDATAGRID_COLORS* out);
uint32_t vxDataGrid_GetBackColor(VX_WIDGET* grid);
void vxDataGrid_SetBackColor(VX_WIDGET* grid, uint32_t color);
void vxDataGrid_BeginUpdate(VX_WIDGET* grid);
void vxDataGrid_EndUpdate(VX_WIDGET* grid);

// ---- Columns ----
// -1 for a value type outside 1..5; else the new column's index.
int64_t vxDataGrid_InsertColumn(VX_WIDGET* grid, int64_t position, const VXDATAGRID_COLUMN* column);
// A negative value type is picked from the kind.
int64_t vxDataGrid_AddColumnEx(VX_WIDGET* grid, std::u16string_view caption, int32_t kind, int64_t width,
                               int32_t valueType = -1);
int64_t vxDataGrid_GetColumnCount(VX_WIDGET* grid);
bool vxDataGrid_GetColumnInfo(VX_WIDGET* grid, int64_t col, VXDATAGRID_COLUMN* out);
bool vxDataGrid_SetColumnInfo(VX_WIDGET* grid, int64_t col, const VXDATAGRID_COLUMN* column);
bool vxDataGrid_SetColumnDisplayIndex(VX_WIDGET* grid, int64_t col, int64_t position);
// The choices of a COMBO column, separated by "|".
bool vxDataGrid_SetColumnItems(VX_WIDGET* grid, int64_t col, std::u16string_view items);

// ---- Cells and rows ----
bool vxDataGrid_SetCellText(VX_WIDGET* grid, int64_t row, int64_t col, std::u16string_view text);
bool vxDataGrid_SetCellFloat(VX_WIDGET* grid, int64_t row, int64_t col, double value);
bool vxDataGrid_SetCellBool(VX_WIDGET* grid, int64_t row, int64_t col, bool value);
bool vxDataGrid_SetCellDate(VX_WIDGET* grid, int64_t row, int64_t col, VXDATE date);
// The cell's value in that form: its text, its number (0 when it has none),
// its truth, its date (year 0 when it has none).
std::u16string vxDataGrid_GetCellText(VX_WIDGET* grid, int64_t row, int64_t col);
double vxDataGrid_GetCellFloat(VX_WIDGET* grid, int64_t row, int64_t col);
bool vxDataGrid_GetCellBool(VX_WIDGET* grid, int64_t row, int64_t col);
VXDATE vxDataGrid_GetCellDate(VX_WIDGET* grid, int64_t row, int64_t col);
void vxDataGrid_SetRowCount(VX_WIDGET* grid, int64_t rows);
int64_t vxDataGrid_GetRowCount(VX_WIDGET* grid);
// The rows as the grid shows them, sorted and filtered, without the new-row
// line; and the model row at a view position (-1 outside the view).
int64_t vxDataGrid_GetViewRowCount(VX_WIDGET* grid);
int64_t vxDataGrid_GetViewRow(VX_WIDGET* grid, int64_t view);
// The cell's value with the kind it holds; empty outside the rows and columns.
VXDG_VALUE vxDataGrid_GetCellValue(VX_WIDGET* grid, int64_t row, int64_t col);
// Installs a copy of the source (null: an empty source) and selects source mode.
bool vxDataGrid_SetSource(VX_WIDGET* grid, const VXDATAGRID_SOURCE* source);
bool vxDataGrid_GetCellRect(VX_WIDGET* grid, int64_t row, int64_t col, VXRECT* out);
// The live source's pCtx as it was handed over; null when the grid shows no
// live source.
void* vxDataGrid_GetSourceContext(VX_WIDGET* grid);
// Redraws the cells from (row0, col0) to (row1, col1), the values read anew
// (a live source's rows that changed in place); -1 stands for every row or
// every column.
void vxDataGrid_InvalidateCells(VX_WIDGET* grid, int64_t row0, int64_t col0, int64_t row1, int64_t col1);

// ---- Current cell and editing ----
// The current cell (model row, column); false, with -1 in both, when the
// grid has none.
bool vxDataGrid_GetCurrentCell(VX_WIDGET* grid, int64_t* row, int64_t* col);
// Makes the cell current and selects it, as a click does (the change
// callbacks run); false for a row or column the grid does not show, or when
// the row being edited refuses to be committed.
bool vxDataGrid_SetCurrentCell(VX_WIDGET* grid, int64_t row, int64_t col);
// Whether a cell editor is open.
bool vxDataGrid_IsEditing(VX_WIDGET* grid);
// Ends the pending edit: with commit, the open editor's text goes into its
// cell and the row being edited is committed; false when either is refused
// (a refused text keeps its editor open, a refused row stays the row being
// edited). Without commit, the open editor's text is thrown away.
bool vxDataGrid_EndEdit(VX_WIDGET* grid, bool commit);
// One column's read-only flag; false for a column the grid does not have.
bool vxDataGrid_SetColumnReadOnly(VX_WIDGET* grid, int64_t col, bool on);

// ---- Clipboard ----
bool vxDataGrid_CopyToClipboard(VX_WIDGET* grid, bool includeHeaders);
int64_t vxDataGrid_PasteFromClipboard(VX_WIDGET* grid);

// ---- Appearance ----
int64_t vxDataGrid_GetRowHeight(VX_WIDGET* grid);
void vxDataGrid_SetRowHeight(VX_WIDGET* grid, int64_t units);
int64_t vxDataGrid_GetHeaderHeight(VX_WIDGET* grid);
void vxDataGrid_SetHeaderHeight(VX_WIDGET* grid, int64_t units);
void vxDataGrid_ShowHeader(VX_WIDGET* grid, bool on);
bool vxDataGrid_IsHeaderVisible(VX_WIDGET* grid);
void vxDataGrid_SetGridLines(VX_WIDGET* grid, int32_t lines);
int32_t vxDataGrid_GetGridLines(VX_WIDGET* grid);
void vxDataGrid_SetAlternateRows(VX_WIDGET* grid, bool on);
bool vxDataGrid_GetAlternateRows(VX_WIDGET* grid);
void vxDataGrid_SetScrollBarWidth(VX_WIDGET* grid, int64_t units);
int64_t vxDataGrid_GetScrollBarWidth(VX_WIDGET* grid);
int64_t vxDataGrid_GetBorderWidth(VX_WIDGET* grid);
void vxDataGrid_SetBorderWidth(VX_WIDGET* grid, int64_t pixels);
void vxDataGrid_SetFont(VX_WIDGET* grid, TTF_Font* font);
TTF_Font* vxDataGrid_GetFont(VX_WIDGET* grid);
void vxDataGrid_SetHeaderFont(VX_WIDGET* grid, TTF_Font* font);
TTF_Font* vxDataGrid_GetHeaderFont(VX_WIDGET* grid);

// ---- Sorting, filter row, footer ----
void vxDataGrid_SetSortMode(VX_WIDGET* grid, int32_t mode);
int32_t vxDataGrid_GetSortMode(VX_WIDGET* grid);
void vxDataGrid_ShowFilterRow(VX_WIDGET* grid, bool on);
bool vxDataGrid_IsFilterRowVisible(VX_WIDGET* grid);
void vxDataGrid_ShowFooter(VX_WIDGET* grid, bool on);
bool vxDataGrid_IsFooterVisible(VX_WIDGET* grid);
void vxDataGrid_SetSummaryScope(VX_WIDGET* grid, int32_t scope);
int32_t vxDataGrid_GetSummaryScope(VX_WIDGET* grid);

// ---- Behaviour ----
void vxDataGrid_SetEditMode(VX_WIDGET* grid, int32_t mode);
int32_t vxDataGrid_GetEditMode(VX_WIDGET* grid);
void vxDataGrid_SetReadOnly(VX_WIDGET* grid, bool on);
bool vxDataGrid_GetReadOnly(VX_WIDGET* grid);
void vxDataGrid_SetAllowAddRows(VX_WIDGET* grid, bool on);
bool vxDataGrid_GetAllowAddRows(VX_WIDGET* grid);
void vxDataGrid_SetAllowDeleteRows(VX_WIDGET* grid, bool on);
bool vxDataGrid_GetAllowDeleteRows(VX_WIDGET* grid);
void vxDataGrid_SetEditSelectAll(VX_WIDGET* grid, bool on);
bool vxDataGrid_GetEditSelectAll(VX_WIDGET* grid);
void vxDataGrid_SetVirtual(VX_WIDGET* grid, bool on);
bool vxDataGrid_IsVirtual(VX_WIDGET* grid);
void vxDataGrid_SetSelectionUnit(VX_WIDGET* grid, int32_t unit);
int32_t vxDataGrid_GetSelectionUnit(VX_WIDGET* grid);
void vxDataGrid_SetMultiSelect(VX_WIDGET* grid, bool on);
bool vxDataGrid_GetMultiSelect(VX_WIDGET* grid);
void vxDataGrid_SetTabWraps(VX_WIDGET* grid, bool on);
bool vxDataGrid_GetTabWraps(VX_WIDGET* grid);
void vxDataGrid_SetColumnHeaderSelects(VX_WIDGET* grid, bool on);
bool vxDataGrid_GetColumnHeaderSelects(VX_WIDGET* grid);
void vxDataGrid_SetAllowColumnResize(VX_WIDGET* grid, bool on);
bool vxDataGrid_GetAllowColumnResize(VX_WIDGET* grid);
void vxDataGrid_SetAllowColumnReorder(VX_WIDGET* grid, bool on);
bool vxDataGrid_GetAllowColumnReorder(VX_WIDGET* grid);
void vxDataGrid_SetFrozenColumns(VX_WIDGET* grid, int64_t count);
int64_t vxDataGrid_GetFrozenColumns(VX_WIDGET* grid);
void vxDataGrid_SetFrozenRows(VX_WIDGET* grid, int64_t count);
int64_t vxDataGrid_GetFrozenRows(VX_WIDGET* grid);
void vxDataGrid_ShowRowHeaders(VX_WIDGET* grid, bool on);
bool vxDataGrid_AreRowHeadersVisible(VX_WIDGET* grid);
void vxDataGrid_SetRowHeaderWidth(VX_WIDGET* grid, int64_t units);
int64_t vxDataGrid_GetRowHeaderWidth(VX_WIDGET* grid);
void vxDataGrid_SetColumnChooser(VX_WIDGET* grid, bool on);
bool vxDataGrid_GetColumnChooser(VX_WIDGET* grid);
void vxDataGrid_SetHoverTime(VX_WIDGET* grid, int32_t ms);
int32_t vxDataGrid_GetHoverTime(VX_WIDGET* grid);

// ---- Callbacks; null removes one ----
void vxDataGrid_SetCurrentCellChangedCallback(VX_WIDGET* grid, DG_CellSub cb);
void vxDataGrid_SetSelChangeCallback(VX_WIDGET* grid, DG_GridSub cb);
void vxDataGrid_SetCellClickCallback(VX_WIDGET* grid, DG_CellSub cb);
void vxDataGrid_SetCellActivateCallback(VX_WIDGET* grid, DG_CellSub cb);
void vxDataGrid_SetCellValueChangedCallback(VX_WIDGET* grid, DG_CellSub cb);
void vxDataGrid_SetButtonClickCallback(VX_WIDGET* grid, DG_CellSub cb);
void vxDataGrid_SetColumnClickCallback(VX_WIDGET* grid, DG_ColumnSub cb);
void vxDataGrid_SetColumnResizeCallback(VX_WIDGET* grid, DG_ColumnResizeSub cb);
void vxDataGrid_SetColumnReorderedCallback(VX_WIDGET* grid, DG_ColumnReorderedSub cb);
void vxDataGrid_SetSortChangedCallback(VX_WIDGET* grid, DG_GridSub cb);
void vxDataGrid_SetFilterChangedCallback(VX_WIDGET* grid, DG_GridSub cb);
void vxDataGrid_SetColumnVisibilityChangedCallback(VX_WIDGET* grid, DG_ColumnVisibleSub cb);
void vxDataGrid_SetSummaryFormattingCallback(VX_WIDGET* grid, DG_SummarySub cb);
void vxDataGrid_SetContextMenuCallback(VX_WIDGET* grid, DG_ContextMenuSub cb);
void vxDataGrid_SetCellBeginEditCallback(VX_WIDGET* grid, DG_CellBeginEditFunc cb);
void vxDataGrid_SetCellEndEditCallback(VX_WIDGET* grid, DG_CellEndEditSub cb);
void vxDataGrid_SetRowValidatingCallback(VX_WIDGET* grid, DG_RowFunc cb);
void vxDataGrid_SetRowCommittedCallback(VX_WIDGET* grid, DG_RowSub cb);
void vxDataGrid_SetCancelRowEditCallback(VX_WIDGET* grid, DG_RowSub cb);
void vxDataGrid_SetRowAddedCallback(VX_WIDGET* grid, DG_RowSub cb);
void vxDataGrid_SetRowsDeletingCallback(VX_WIDGET* grid, DG_RowsDeletingFunc cb);
void vxDataGrid_SetCellValueNeededCallback(VX_WIDGET* grid, DG_CellValueNeededSub cb);
void vxDataGrid_SetCellValuePushedCallback(VX_WIDGET* grid, DG_CellValuePushedFunc cb);
void vxDataGrid_SetTooltipCallback(VX_WIDGET* grid, DG_TooltipFunc cb);
void vxDataGrid_SetCellFormattingCallback(VX_WIDGET* grid, DG_CellFormattingSub cb);
void vxDataGrid_SetCellPaintCallback(VX_WIDGET* grid, DG_CellPaintFunc cb);
void vxDataGrid_SetHeaderPaintCallback(VX_WIDGET* grid, HDR_PaintCallbackSub cb);
void vxDataGrid_SetMessageCallback(VX_WIDGET* grid, DG_MessageFunc cb);
