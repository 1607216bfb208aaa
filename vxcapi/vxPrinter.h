/* Printing: the job a print goes out as. */
#ifndef VXCAPI_VXPRINTER_H
#define VXCAPI_VXPRINTER_H

#include "vxcapi/vxcapi.h"

VXCAPI_BEGIN

/* A print job, as a report viewer's BeforePrint handler gets it: the printer
 * (empty: the default one), the copies, collation, the pages ("1-3,5";
 * empty: all), two-sided printing (0 one-sided, 1 long edge, 2 short
 * edge), colour, the document's name and a file to print into (empty:
 * the printer). What the handler leaves in it is printed. */
typedef struct VXPRINTJOB {
  VXUSTRING Printer;
  int32_t Copies;
  VXBOOL Collate;
  VXUSTRING PageRange;
  int32_t Duplex;
  VXBOOL Color;
  VXUSTRING DocumentName;
  VXUSTRING OutputFile;
} VXPRINTJOB;

VXCAPI_END

#endif
