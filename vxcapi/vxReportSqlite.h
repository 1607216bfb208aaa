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

/* Binds the source to the database: at each run the source's sql text (the
 * report file's) runs on it as the source's query, and only a query that
 * leaves the database as it is; the report's parameters it names (@Name,
 * :Name) are bound to it as values. The connection stays the program's, to
 * keep open while the definition lives (sqlite3_close refuses it while the
 * report holds a query of it); false for a definition that is not live, no
 * source of that name or a null connection. */
VXCAPI VXBOOL vxReportSqlite_BindDef(VX_REPORTDEF* def, const VXSTRING* name, struct sqlite3* db);

VXCAPI_END

#endif
