/* A DataGrid as a report's data source. */
#ifndef VXCAPI_VXREPORTGRID_H
#define VXCAPI_VXREPORTGRID_H

#include "vxcapi/vxcapi.h"
#include "vxcapi/vxReportDef.h"

VXCAPI_BEGIN

VXCAPI VXBOOL vxReportGrid_BindDef(VX_REPORTDEF* def, const VXSTRING* name, VX_WIDGET* grid);

VXCAPI_END

#endif
