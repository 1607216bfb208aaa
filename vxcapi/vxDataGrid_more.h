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

VXCAPI VXBOOL vxDataGrid_SetSource(VX_WIDGET* grid, const VXDATAGRID_SOURCE* source /* by pointer */);
VXCAPI void* vxDataGrid_GetSourceContext(VX_WIDGET* grid);
VXCAPI void vxDataGrid_InvalidateCells(VX_WIDGET* grid, int64_t row0, int64_t col0, int64_t row1, int64_t col1);

VXCAPI VXBOOL vxDataGrid_GetCurrentCell(VX_WIDGET* grid, int64_t* row, int64_t* col);
VXCAPI VXBOOL vxDataGrid_SetCurrentCell(VX_WIDGET* grid, int64_t row, int64_t col);
VXCAPI VXBOOL vxDataGrid_IsEditing(VX_WIDGET* grid);
VXCAPI VXBOOL vxDataGrid_EndEdit(VX_WIDGET* grid, VXBOOL commit);
VXCAPI VXBOOL vxDataGrid_SetColumnReadOnly(VX_WIDGET* grid, int64_t col, VXBOOL readOnly);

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

typedef void (*DG_SummarySub)(VX_WIDGET* grid, int64_t col, int32_t kind, VXDG_VALUE* value, VXUSTRING* text);
VXCAPI void vxDataGrid_SetSummaryFormattingCallback(VX_WIDGET* grid, DG_SummarySub callback);

VXCAPI_END

#endif
