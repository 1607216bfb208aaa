/* Written by hand beside the generated vxDataGrid.h (its vexa module takes
 * both): a column's settings as one record, which generated forms read,
 * change and write back for the columns they describe. */
#ifndef VXCAPI_VXDATAGRID_MORE_H
#define VXCAPI_VXDATAGRID_MORE_H

#include "vxcapi/vxcapi.h"
#include "vxcapi/vxDataGrid.h"

VXCAPI_BEGIN

/* The column kinds, alignments and summaries a column record holds are the
 * VXDG_COL_, VXDG_ALIGN_ and VXDG_SUM_ constants of vxDataGrid.h. */

/* Texts are UTF-8; vxDataGrid_GetColumnInfo fills them with buffers of the
 * vexa runtime's (a vexa record frees its own string fields), replacing what
 * the fields held. */
typedef struct VXDATAGRID_COLUMN {
  VXSTRING name;
  VXSTRING header;
  int32_t kind;
  int32_t valueType;
  int64_t width;
  int64_t minWidth;
  int64_t maxWidth;
  int64_t fillWeight;
  int32_t align;
  VXBOOL readOnly;
  VXBOOL visible;
  VXBOOL sortable;
  VXBOOL resizable;
  int32_t summary;
  int32_t maskKind;
  VXSTRING mask;
} VXDATAGRID_COLUMN;

VXCAPI VXBOOL vxDataGrid_GetColumnInfo(VX_WIDGET* grid, int64_t col, VXDATAGRID_COLUMN* out);
VXCAPI VXBOOL vxDataGrid_SetColumnInfo(VX_WIDGET* grid, int64_t col, const VXDATAGRID_COLUMN* column);

/* A cell's value: the value record every control shares. */
typedef VX_VALUE VXDG_VALUE;

/* A live data source: the grid shows the program's rows as they are, asking
 * the program's procedures for the row count and each cell it shows, and
 * handing cells the user edits and rows the user adds or deletes to them
 * (pCtx, most often the program's array, goes to each as it is). A null
 * procedure is an operation the source does not offer. The grid keeps a
 * copy of the record. The value record a procedure gets is lent for the
 * call: GetCell fills it with its setters; SetCell reads it. */
typedef int64_t (*VXDG_RowCountFunc)(void* pCtx);
typedef void (*VXDG_GetCellSub)(void* pCtx, int64_t row, int64_t col, VXDG_VALUE* value);
typedef VXBOOL (*VXDG_SetCellFunc)(void* pCtx, int64_t row, int64_t col, VXDG_VALUE* value);
typedef VXBOOL (*VXDG_RowsFunc)(void* pCtx, int64_t row, int64_t n);
typedef struct VXDATAGRID_SOURCE {
  void* pCtx;
  VXDG_RowCountFunc RowCount;
  VXDG_GetCellSub GetCell;
  VXDG_SetCellFunc SetCell;
  VXDG_RowsFunc InsertRows;
  VXDG_RowsFunc DeleteRows;
} VXDATAGRID_SOURCE;

/* Shows the source's rows from now on (null: a source of no rows); false
 * for a handle that is no live grid. */
VXCAPI VXBOOL vxDataGrid_SetSource(VX_WIDGET* grid, const VXDATAGRID_SOURCE* source /* by pointer */);
/* The source's pCtx as the program handed it over; null when the grid
 * shows no live source of the program's. */
VXCAPI void* vxDataGrid_GetSourceContext(VX_WIDGET* grid);
/* Draws the cells from (row0, col0) to (row1, col1) again, their values read
 * anew from the source (rows the program changed in place); -1 stands for
 * every row or every column. */
VXCAPI void vxDataGrid_InvalidateCells(VX_WIDGET* grid, int64_t row0, int64_t col0, int64_t row1, int64_t col1);

/* The current cell; false, with -1 in both, when there is none. */
VXCAPI VXBOOL vxDataGrid_GetCurrentCell(VX_WIDGET* grid, int64_t* row, int64_t* col);
/* Makes a shown cell current and selects it, as a click does; false for a
 * cell the grid does not show or when the row being edited refuses to be
 * committed. */
VXCAPI VXBOOL vxDataGrid_SetCurrentCell(VX_WIDGET* grid, int64_t row, int64_t col);
/* Whether a cell editor is open. */
VXCAPI VXBOOL vxDataGrid_IsEditing(VX_WIDGET* grid);
/* Ends the pending edit: with commit the editor's text goes into its cell
 * and the row being edited is committed; false when either is refused (a
 * refused text keeps its editor open, a refused row stays the row being
 * edited). Without commit the editor's text is thrown away. */
VXCAPI VXBOOL vxDataGrid_EndEdit(VX_WIDGET* grid, VXBOOL commit);
/* One column's read-only flag; false for a column the grid does not have. */
VXCAPI VXBOOL vxDataGrid_SetColumnReadOnly(VX_WIDGET* grid, int64_t col, VXBOOL readOnly);

/* A cell about to be shown: its value (lent for the call) and the text,
 * colours and alignment (0 left, 1 centre, 2 right) it is shown with, which
 * the handler may change. */
typedef struct VXDATAGRID_FORMATINFO {
  VX_WIDGET* hGrid;
  int64_t row;
  int64_t col;
  VXDG_VALUE* value;
  VXUSTRING text;
  uint32_t foreColor;
  uint32_t backColor;
  uint32_t alignment;
} VXDATAGRID_FORMATINFO;
typedef void (*DG_CellFormattingSub)(VXDATAGRID_FORMATINFO* info /* by pointer */);
VXCAPI void vxDataGrid_SetCellFormattingCallback(VX_WIDGET* grid, DG_CellFormattingSub callback);

/* A cell to paint, with the painter lent for the call; a handler that
 * painted it returns true, else the grid paints it with what the handler
 * left in text, colours and alignment. */
typedef struct VXDATAGRID_CELLPAINTINFO {
  VX_WIDGET* hGrid;
  int64_t row;
  int64_t col;
  uint32_t kind;
  VX_PAINT* painter;
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
  VXDG_VALUE* value;
  VXUSTRING text;
  uint32_t foreColor;
  uint32_t backColor;
  uint32_t alignment;
  VXBOOL alternateRow;
  VXBOOL hotRow;
  VXBOOL selected;
  VXBOOL currentCell;
  VXBOOL gridFocused;
} VXDATAGRID_CELLPAINTINFO;
typedef VXBOOL (*DG_CellPaintFunc)(VXDATAGRID_CELLPAINTINFO* info /* by pointer */);
VXCAPI void vxDataGrid_SetCellPaintCallback(VX_WIDGET* grid, DG_CellPaintFunc callback);

/* A column's summary (kind VXDG_SUM_...) in the footer: its value and the
 * text shown, which the handler may replace. */
typedef void (*DG_SummarySub)(VX_WIDGET* grid, int64_t col, int32_t kind, VXDG_VALUE* value, VXUSTRING* text);
VXCAPI void vxDataGrid_SetSummaryFormattingCallback(VX_WIDGET* grid, DG_SummarySub callback);

VXCAPI_END

#endif
