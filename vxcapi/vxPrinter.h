/* Printing: the job a print goes out as. */
#ifndef VXCAPI_VXPRINTER_H
#define VXCAPI_VXPRINTER_H

#include "vxcapi/vxcapi.h"

VXCAPI_BEGIN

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
