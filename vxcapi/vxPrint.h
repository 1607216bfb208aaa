/* Print documents: the pages a report lays out, which programs generate,
 * export (vxPdf) and free. A document handle is live from the call that
 * made it until vxPrintDoc_Destroy; any other pointer makes a call do
 * nothing. */
#ifndef VXCAPI_VXPRINT_H
#define VXCAPI_VXPRINT_H

#include "vxcapi/vxcapi.h"

VXCAPI_BEGIN

typedef struct VX_PRINTDOC VX_PRINTDOC;
typedef struct VX_PAGE VX_PAGE;

typedef struct VXRECTF {
  float left;
  float top;
  float right;
  float bottom;
} VXRECTF;

VXCAPI int32_t vxPrintDoc_Generate(VX_PRINTDOC* doc);
VXCAPI int32_t vxPrintDoc_PageCount(VX_PRINTDOC* doc);
VXCAPI VXSTRING* vxPrintDoc_Messages(VX_PRINTDOC* doc);
/* What a laid-out page records, in drawing order: the operations of page
 * number page (from 0; 0 for a page not laid out), the kind of operation
 * op (0 outside the list; lines, boxes and images have kinds of their own)
 * and its text: a text's own, a page text ("Page {p} of {n}") with its
 * page's number and the document's page count filled in; empty for the
 * other kinds. */
enum {
  VXPAGEOP_TEXT = 6,
  VXPAGEOP_PAGETEXT = 100
};
VXCAPI int32_t vxPrintDoc_OpCount(VX_PRINTDOC* doc, int32_t page);
VXCAPI int32_t vxPrintDoc_OpKind(VX_PRINTDOC* doc, int32_t page, int32_t op);
VXCAPI VXSTRING* vxPrintDoc_OpText(VX_PRINTDOC* doc, int32_t page, int32_t op);
VXCAPI void vxPrintDoc_Destroy(VX_PRINTDOC* doc);

VXCAPI_END

#endif
