/* Written by hand, added to the generated vxReportViewer module: the
 * definition the viewer shows. */
#ifndef VXCAPI_VXREPORTVIEWER_MORE_H
#define VXCAPI_VXREPORTVIEWER_MORE_H

#include "vxcapi/vxcapi.h"
#include "vxcapi/vxReportDef.h"

VXCAPI_BEGIN

/* Shows the definition, with its parameter strip, and makes its running
 * report; the definition must outlive the viewer's use of it (null, or a
 * definition not live, shows nothing). */
VXCAPI void vxReportViewer_SetReportDef(VX_WIDGET* viewer, VX_REPORTDEF* def);

VXCAPI_END

#endif
