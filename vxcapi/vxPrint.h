/* Print documents: the pages a report lays out, which programs generate,
 * export (vxPdf) and free. A document handle is live from the call that
 * made it until vxPrintDoc_Destroy; any other pointer makes a call do
 * nothing. */
#ifndef VXCAPI_VXPRINT_H
#define VXCAPI_VXPRINT_H

#include "vxcapi/vxcapi.h"

VXCAPI_BEGIN

typedef struct VX_PRINTDOC VX_PRINTDOC;
/* The page being drawn, as a report's paint handler gets it. */
typedef struct VX_PAGE VX_PAGE;

/* A rectangle on a page, in points. */
typedef struct VXRECTF {
  float left;
  float top;
  float right;
  float bottom;
} VXRECTF;

/* Lays out every page again; the page count (0 for a document not live). */
VXCAPI int32_t vxPrintDoc_Generate(VX_PRINTDOC* doc);
/* The pages laid out so far. */
VXCAPI int32_t vxPrintDoc_PageCount(VX_PRINTDOC* doc);
/* The problems noted while the pages were laid out, one a line. */
VXCAPI VXSTRING* vxPrintDoc_Messages(VX_PRINTDOC* doc);
/* Frees the document with its pages; a pointer not live is ignored. */
VXCAPI void vxPrintDoc_Destroy(VX_PRINTDOC* doc);

VXCAPI_END

#endif
