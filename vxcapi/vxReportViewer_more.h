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

/* Shows the definition, with its parameter strip, and makes its running
 * report; the definition must outlive the viewer's use of it (null, or a
 * definition not live, shows nothing). */
VXCAPI void vxReportViewer_SetReportDef(VX_WIDGET* viewer, VX_REPORTDEF* def);

/* Rows of the viewer's own list report (a header of its fields' captions,
 * vxReportViewer_AddField, and a line a row): ClearRows empties them,
 * AddRow adds an empty row and gives its number (-1 for a viewer that is
 * not live). Cell is the value of a field of a row (null outside the
 * rows and fields) for the program to set (vxBind_ToValue, the value's
 * setters); it stays where it is until ClearRows. RefreshReport shows the
 * rows as they are then. */
VXCAPI void vxReportViewer_ClearRows(VX_WIDGET* viewer);
VXCAPI int32_t vxReportViewer_AddRow(VX_WIDGET* viewer);
VXCAPI VX_VALUE* vxReportViewer_Cell(VX_WIDGET* viewer, int32_t row, int32_t field);
VXCAPI void vxReportViewer_RefreshReport(VX_WIDGET* viewer);

/* Asked before the viewer prints: false prints nothing. */
typedef VXBOOL (*RV_BeforePrintFunc)(VX_WIDGET* viewer, VXPRINTJOB* job);
/* Told of the list report the viewer made of its rows, before it runs:
 * the handler may set the running report's handlers and user data. */
typedef void (*RV_BuildReportSub)(VX_WIDGET* viewer, VX_REPORT* report);
VXCAPI void vxReportViewer_SetBeforePrintCallback(VX_WIDGET* viewer, RV_BeforePrintFunc callback);
VXCAPI void vxReportViewer_SetBuildReportCallback(VX_WIDGET* viewer, RV_BuildReportSub callback);

VXCAPI_END

#endif
