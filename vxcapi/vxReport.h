/* Running reports: what a report's generated module hands the program's
 * event handlers. A running report is made from a definition for each run
 * and lives until the next run or until the definition is destroyed; its
 * bands, items and pages are only handed to the handlers while they run. */
#ifndef VXCAPI_VXREPORT_H
#define VXCAPI_VXREPORT_H

#include "vxcapi/vxcapi.h"
#include "vxcapi/vxPrint.h"

VXCAPI_BEGIN

typedef struct VX_REPORT VX_REPORT;
typedef struct VX_RBAND VX_RBAND;
typedef struct VXREPORT_ITEM VXREPORT_ITEM;

/* Band kinds (vxRBand_GetKind). */
enum {
  VXRBAND_REPORT_HEADER = 0,
  VXRBAND_PAGE_HEADER = 1,
  VXRBAND_GROUP_HEADER = 2,
  VXRBAND_DETAIL = 3,
  VXRBAND_GROUP_FOOTER = 4,
  VXRBAND_REPORT_FOOTER = 5,
  VXRBAND_PAGE_FOOTER = 6,
  VXRBAND_NO_DATA = 7
};

typedef VXBOOL (*RPT_BeforePrintFunc)(VX_REPORT* report, VX_RBAND* band, VX_VALUE* row /* by pointer */);
typedef void (*RPT_PaintItemSub)(VX_REPORT* report, VXREPORT_ITEM* item, VX_PAGE* page, VXRECTF* rect, VX_VALUE* row /* by pointer */);

VXCAPI void* vxReport_GetUserData(VX_REPORT* report);
VXCAPI void vxReport_SetUserData(VX_REPORT* report, void* data);
VXCAPI void vxReport_SetBeforePrintCallback(VX_REPORT* report, RPT_BeforePrintFunc callback);
VXCAPI void vxReport_SetPaintItemCallback(VX_REPORT* report, RPT_PaintItemSub callback);

VXCAPI int32_t vxRBand_GetKind(VX_RBAND* band);
VXCAPI VXSTRING* vxReportItem_GetId(VXREPORT_ITEM* item);

VXCAPI_END

#endif
