/* Written by hand, added to the generated vxReportViewer module: the
 * definition the viewer shows, the rows a generated form shows in it, and
 * the handlers whose records do not cross as C of themselves. */
#ifndef VXCAPI_VXREPORTVIEWER_MORE_H
#define VXCAPI_VXREPORTVIEWER_MORE_H

#include "vxcapi/vxcapi.h"
#include "vxcapi/vxPrinter.h"
#include "vxcapi/vxReport.h"
#include "vxcapi/vxReportDef.h"

VXCAPI_BEGIN

VXCAPI void vxReportViewer_SetReportDef(VX_WIDGET* viewer, VX_REPORTDEF* def);

VXCAPI void vxReportViewer_ClearRows(VX_WIDGET* viewer);
VXCAPI int32_t vxReportViewer_AddRow(VX_WIDGET* viewer);
VXCAPI VX_VALUE* vxReportViewer_Cell(VX_WIDGET* viewer, int32_t row, int32_t field);
VXCAPI void vxReportViewer_RefreshReport(VX_WIDGET* viewer);

typedef VXBOOL (*RV_BeforePrintFunc)(VX_WIDGET* viewer, VXPRINTJOB* job);
typedef void (*RV_BuildReportSub)(VX_WIDGET* viewer, VX_REPORT* report);
VXCAPI void vxReportViewer_SetBeforePrintCallback(VX_WIDGET* viewer, RV_BeforePrintFunc callback);
VXCAPI void vxReportViewer_SetBuildReportCallback(VX_WIDGET* viewer, RV_BuildReportSub callback);

VXCAPI_END

#endif
