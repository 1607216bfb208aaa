/* Written by hand beside the generated vxDataGrid.h (its vexa module takes
 * both): a column's settings as one record, which generated forms read,
 * change and write back for the columns they describe. */
#ifndef VXCAPI_VXDATAGRID_MORE_H
#define VXCAPI_VXDATAGRID_MORE_H

#include "vxcapi/vxcapi.h"

VXCAPI_BEGIN

/* Column kinds, alignments and summaries, as column records and generated
 * item code name them. */
enum {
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
enum { VXDG_ALIGN_AUTO = -1, VXDG_ALIGN_LEFT = 0, VXDG_ALIGN_CENTER = 1, VXDG_ALIGN_RIGHT = 2 };
enum { VXDG_SUM_NONE = 0, VXDG_SUM_SUM = 1, VXDG_SUM_COUNT = 2, VXDG_SUM_AVG = 3, VXDG_SUM_MIN = 4, VXDG_SUM_MAX = 5 };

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

VXCAPI_END

#endif
