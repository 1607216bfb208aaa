/* A DataGrid as a report's data source. */
#ifndef VXCAPI_VXREPORTGRID_H
#define VXCAPI_VXREPORTGRID_H

#include "vxcapi/vxcapi.h"
#include "vxcapi/vxReportDef.h"

VXCAPI_BEGIN

/* Binds the source to the grid's rows as it shows them at each run (sorted
 * and filtered); a field takes the visible column of its name, else of its
 * header. The grid must outlive the report's runs; false for a source or
 * grid that is not there. */
VXCAPI VXBOOL vxReportGrid_BindDef(VX_REPORTDEF* def, const VXSTRING* name, VX_WIDGET* grid);

VXCAPI_END

#endif
