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

VXCAPI_BEGIN

typedef struct VX_REPORTDEF VX_REPORTDEF;

/* Told of each running report made from the definition, before it runs. */
typedef void (*RPTDEF_MadeSub)(VX_REPORTDEF* def, VX_REPORT* report, void* user);
/* The rows of an array source: their number, and field f of row number row
 * into v (both counted from 0, the fields in the source's order). */
typedef int32_t (*RPTDEF_CountFunc)(void* rows);
typedef void (*RPTDEF_ValueSub)(void* rows, int32_t row, int32_t fieldIndex, VX_VALUE* v);
/* The rows of a child source, given the master's rows: the number of child
 * rows of master row m, and field f of child row row of master row m. */
typedef int32_t (*RPTDEF_ChildCountFunc)(void* rows, int32_t master);
typedef void (*RPTDEF_ChildValueSub)(void* rows, int32_t master, int32_t row, int32_t fieldIndex, VX_VALUE* v);

/* A source the program reads itself: p goes to every procedure first.
 * FieldCount, FieldName, FieldKind (VX_VALUE kinds) describe the fields;
 * Open goes back before the first row, Next moves to the next row (false
 * after the last), Value gives field f of the current row; RowCount may give
 * -1 when it does not know. Sort (null: the report sorts nothing itself)
 * orders the rows by count keys of two int32 each (field, 1 descending or
 * 0); Error (may be null) says why the rows ended early. */
typedef int32_t (*RPTSRC_FieldCountFunc)(void* p);
typedef VXUSTRING* (*RPTSRC_FieldNameFunc)(void* p, int32_t fieldIndex);
typedef int32_t (*RPTSRC_FieldKindFunc)(void* p, int32_t fieldIndex);
typedef int64_t (*RPTSRC_RowCountFunc)(void* p);
typedef VXBOOL (*RPTSRC_NextFunc)(void* p);
typedef void (*RPTSRC_ValueSub)(void* p, int32_t fieldIndex, VX_VALUE* v);
typedef VXBOOL (*RPTSRC_OpenFunc)(void* p);
typedef VXBOOL (*RPTSRC_SortFunc)(void* p, const int32_t* keys /* by pointer */, int32_t count);
typedef VXUSTRING* (*RPTSRC_ErrorFunc)(void* p);

typedef struct VXREPORT_SOURCE {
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

/* The definition read from the bytes of a .vxreport file (borrowed for the
 * call), or null with the reader's messages in errors. */
VXCAPI VX_REPORTDEF* vxReportDef_LoadBytes(const void* bytes, int64_t count, VXUSTRING* errors);
/* Frees the definition with its running report and bindings; null and
 * pointers not live are ignored. */
VXCAPI void vxReportDef_Destroy(VX_REPORTDEF* def);
/* Parameter number index (from 0) into v: the value set last, else its
 * default; false (v emptied) for an index outside the list. */
VXCAPI VXBOOL vxReportDef_GetParam(VX_REPORTDEF* def, int32_t index, VX_VALUE* v);
/* Sets the parameter of that name (letter case ignored) for later runs. */
VXCAPI void vxReportDef_SetParam(VX_REPORTDEF* def, const VXSTRING* name, const VX_VALUE* v);
/* Binds an array source: the definition keeps rows (the program's, which
 * must outlive the report's runs) and reads it through the procedures.
 * false when the definition has no source of that name. */
VXCAPI VXBOOL vxReportDef_BindArray(VX_REPORTDEF* def, const VXSTRING* name, void* rows, RPTDEF_CountFunc count, RPTDEF_ValueSub value);
VXCAPI VXBOOL vxReportDef_BindArrayChild(VX_REPORTDEF* def, const VXSTRING* name, void* rows, RPTDEF_ChildCountFunc count, RPTDEF_ChildValueSub value);
/* Binds a source to the program's procedures (the record is copied; p must
 * outlive the report's runs). */
VXCAPI VXBOOL vxReportDef_BindSource(VX_REPORTDEF* def, const VXSTRING* name, const VXREPORT_SOURCE* source);
/* callback( def, report, user ) for each running report made from now on;
 * null removes it. */
VXCAPI void vxReportDef_SetReportMadeCallback(VX_REPORTDEF* def, RPTDEF_MadeSub callback, void* user);
/* Compiles the definition and makes the print document of a run (its pages
 * not laid out yet), or null with the problems in errors. The document is
 * the program's, to free with vxPrintDoc_Destroy. */
VXCAPI VX_PRINTDOC* vxReportDef_CreateDoc(VX_REPORTDEF* def, VXUSTRING* errors);
/* The definition's running report, null when none has been made. */
VXCAPI VX_REPORT* vxReportDef_GetReport(VX_REPORTDEF* def);

VXCAPI_END

#endif
