/* PDF output of print documents. */
#ifndef VXCAPI_VXPDF_H
#define VXCAPI_VXPDF_H

#include "vxcapi/vxcapi.h"
#include "vxcapi/vxPrint.h"

VXCAPI_BEGIN

/* Writes the document's pages (laid out first when none are) as a PDF file
 * at the path, through an atomic write: true when the file was written;
 * false, leaving any earlier file as it was, for a document that is not
 * live or has no pages, and when the file can't be written. */
VXCAPI VXBOOL vxPrintDoc_ExportPdf(VX_PRINTDOC* doc, const VXUSTRING* path);

VXCAPI_END

#endif
