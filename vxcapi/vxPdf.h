/* PDF output of print documents. */
#ifndef VXCAPI_VXPDF_H
#define VXCAPI_VXPDF_H

#include "vxcapi/vxcapi.h"
#include "vxcapi/vxPrint.h"

VXCAPI_BEGIN

VXCAPI VXBOOL vxPrintDoc_ExportPdf(VX_PRINTDOC* doc, const VXUSTRING* path);

VXCAPI_END

#endif
