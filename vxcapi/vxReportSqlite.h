/* SQLite databases as report sources: what the generated SetDatabase of a
 * report with sqlite sources calls, once for each of them, with the
 * connection the program opened (vendor/sqlite3). */
#ifndef VXCAPI_VXREPORTSQLITE_H
#define VXCAPI_VXREPORTSQLITE_H

#include "vxcapi/vxcapi.h"
#include "vxcapi/vxReportDef.h"

VXCAPI_BEGIN

/* An open connection of the SQLite library: vendor/sqlite3's sqlite3_db,
 * which the report modules name sqlite3 as the C library does. */
struct sqlite3;

VXCAPI VXBOOL vxReportSqlite_BindDef(VX_REPORTDEF* def, const VXSTRING* name, struct sqlite3* db);

VXCAPI_END

#endif
