/* Report definitions for programs: what the generated half of a report
 * (<report>.design.vexa) calls to load its embedded .vxreport file, set its
 * parameters, bind its data sources and make its print document. A
 * definition handle is live from vxReportDef_LoadBytes until
 * vxReportDef_Destroy; any other pointer makes a call do nothing. */
#ifndef VXCAPI_VXREPORTDEF_H
#define VXCAPI_VXREPORTDEF_H

#include "vxcapi/vxcapi.h"
#include "vxcapi/vxBind.h"
#include "vxcapi/vxCalendar.h"
#include "vxcapi/vxPaint.h"
#include "vxcapi/vxPrint.h"
#include "vxcapi/vxReport.h"
#include "vxcapi/vxTimePanel.h"

/* Turns a loaded definition into a print document fed with the program's data. The definition
   takes its parameters and row callbacks first, then vxReportDef_CreateDoc makes the document that
   vxPrintDoc_Generate lays out. Rows arrive in one of three ways: by row number, by row number
   under a master row, or from a VXREPORT_SOURCE stepped through with Next. The value callbacks
   return nothing and answer by filling the VX_VALUE they are given. */
VXCAPI_BEGIN

typedef struct VX_REPORTDEF VX_REPORTDEF;

typedef void (*RPTDEF_MadeSub)(VX_REPORTDEF* def, VX_REPORT* report, void* user);
typedef int32_t (*RPTDEF_CountFunc)(void* rows);
typedef void (*RPTDEF_ValueSub)(void* rows, int32_t row, int32_t fieldIndex, VX_VALUE* v);
typedef int32_t (*RPTDEF_ChildCountFunc)(void* rows, int32_t master);
/* The row number has meaning only together with master, because the count is asked for per master:
   with 3 rows under one master and 2 under another, row 1 names a different record in each. */
typedef void (*RPTDEF_ChildValueSub)(void* rows, int32_t master, int32_t row, int32_t fieldIndex, VX_VALUE* v);

typedef int32_t (*RPTSRC_FieldCountFunc)(void* p);
typedef VXUSTRING* (*RPTSRC_FieldNameFunc)(void* p, int32_t fieldIndex);
typedef int32_t (*RPTSRC_FieldKindFunc)(void* p, int32_t fieldIndex);
typedef int64_t (*RPTSRC_RowCountFunc)(void* p);
typedef VXBOOL (*RPTSRC_NextFunc)(void* p);
/* No row number is passed, unlike in RPTDEF_ValueSub, so the source itself has to remember the row
   that Next moved to. */
typedef void (*RPTSRC_ValueSub)(void* p, int32_t fieldIndex, VX_VALUE* v);
typedef VXBOOL (*RPTSRC_OpenFunc)(void* p);
typedef VXBOOL (*RPTSRC_SortFunc)(void* p, const int32_t* keys /* by pointer */, int32_t count);
typedef VXUSTRING* (*RPTSRC_ErrorFunc)(void* p);

typedef struct VXREPORT_SOURCE {
  /* Goes to the callbacks below as their first argument, so what it points to must outlive the
     last call of them. */
  void* p;
  RPTSRC_FieldCountFunc FieldCount;
  RPTSRC_FieldNameFunc FieldName;
  RPTSRC_FieldKindFunc FieldKind;
  RPTSRC_RowCountFunc RowCount;
  RPTSRC_NextFunc Next;
  RPTSRC_ValueSub Value;
  RPTSRC_OpenFunc Open;
  RPTSRC_SortFunc Sort;
  RPTSRC_ErrorFunc Error;
} VXREPORT_SOURCE;

VXCAPI VX_REPORTDEF* vxReportDef_LoadBytes(const void* bytes, int64_t count, VXUSTRING* errors);
VXCAPI void vxReportDef_Destroy(VX_REPORTDEF* def);
/* Reads by index, whereas vxReportDef_SetParam writes by name, so a caller doing both has to keep
   the two matched. */
VXCAPI VXBOOL vxReportDef_GetParam(VX_REPORTDEF* def, int32_t index, VX_VALUE* v);
VXCAPI void vxReportDef_SetParam(VX_REPORTDEF* def, const VXSTRING* name, const VX_VALUE* v);
VXCAPI VXBOOL vxReportDef_BindArray(VX_REPORTDEF* def, const VXSTRING* name, void* rows, RPTDEF_CountFunc count, RPTDEF_ValueSub value);
VXCAPI VXBOOL vxReportDef_BindArrayChild(VX_REPORTDEF* def, const VXSTRING* name, void* rows, RPTDEF_ChildCountFunc count, RPTDEF_ChildValueSub value);
VXCAPI VXBOOL vxReportDef_BindSource(VX_REPORTDEF* def, const VXSTRING* name, const VXREPORT_SOURCE* source);
/* The user pointer comes back as the callback's last argument. */
VXCAPI void vxReportDef_SetReportMadeCallback(VX_REPORTDEF* def, RPTDEF_MadeSub callback, void* user);
VXCAPI VX_PRINTDOC* vxReportDef_CreateDoc(VX_REPORTDEF* def, VXUSTRING* errors);
VXCAPI VX_REPORT* vxReportDef_GetReport(VX_REPORTDEF* def);

VXCAPI_END

#endif
