// SQLite queries as report sources. The host opens the database and keeps
// it open while the binding lives; a report only ever reads it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vxControls/vxReportDef/vxReportDef.h"

struct sqlite3;
struct sqlite3_stmt;

struct SqliteCursor {
  sqlite3_stmt* statement = nullptr;
  int32_t columnCount = 0;
  std::vector<std::u16string> columnNames;
  std::vector<int32_t> columnKinds;
  sqlite3* database = nullptr;
  std::string query;
  std::vector<VX_VALUE> values;
  int32_t valueCount = 0;
  int32_t stepError = 0;  // the result code that ended the rows early; 0 for none
  bool stoppedByWatch = false;  // the connection's watch stopped the query (SetReportQueryWatch)
};

bool vxReportSqlite_BindDef(VX_REPORTDEF* def, std::u16string_view sourceName, sqlite3* database);
bool OpenSqliteSource(VX_REPORTDEF* def, int32_t source, void* binder, VXREPORT_SOURCE* out);
bool OpenSqliteChild(VX_REPORTDEF* def, int32_t source, void* binder, VXREPORT_CHILDSOURCE* out);
void ReleaseSqliteBinder(void* binder, bool final);
// Null when the query does not prepare, writes to the database, or its
// parameter count differs from the values'. `declared` gives kinds for
// columns without a declared type (may be null).
SqliteCursor* OpenSqliteQuery(sqlite3* database, std::u16string_view query, const std::vector<VX_VALUE>& values,
                              VXREPORT_SOURCE* out, const std::vector<VXREPORTDEF_FIELD>* declared = nullptr);
void FreeSqliteCursor(SqliteCursor* cursor);
bool MapQueryParams(sqlite3_stmt* statement, const std::vector<std::u16string>& names,
                    const std::vector<VX_VALUE>& values, std::vector<VX_VALUE>* ordered);
void BindSqliteValue(sqlite3_stmt* statement, int32_t position, const VX_VALUE& value);
void ReadSqliteColumns(SqliteCursor* cursor, const std::vector<VXREPORTDEF_FIELD>* declared = nullptr);
void ReadSqliteValue(SqliteCursor* cursor, int32_t column, VX_VALUE* out);
bool BuildSortedQuery(void* cursor, const VXREPORT_SORTKEY* keys, int32_t count);
// The kind of a declared column type (BOOLEAN bool, BIGINT int, ...); 0 when none is declared.
int32_t SqliteKindOfDeclaredType(const char* declared);
// Makes a connection that a report's preview opened on a design database
// answer nothing but reading: an authorizer lets through only SELECT and
// the reads and functions it needs, on the databases already open, so a
// report file cannot ATTACH or DETACH a database, run a PRAGMA or call
// load_extension; no database may be attached, and the file's own schema
// is not trusted to call functions with side effects. The connection is
// the caller's, which should have opened it read-only.
void GuardReportDatabase(sqlite3* database);
// Called again and again while a query of a guarded connection runs, with
// the milliseconds its pass has taken so far; true stops the query, and the
// report then says that the user stopped it. A query runs on the thread
// that asks for the report's pages, so the watch is how that thread keeps
// its window drawn and hears the user while it waits.
using ReportQueryWatch = bool (*)(void* data, int64_t elapsedMs);
// Gives a guarded connection its watch (null drops it); a connection must
// drop its watch before it is closed.
void SetReportQueryWatch(sqlite3* database, ReportQueryWatch watch, void* data);
// "" when the query prepares on the guarded database, else the message for
// the user: what the query may not do ("ATTACH is refused: a report only
// reads its database"), or that it does not prepare.
std::u16string ReportQueryProblem(sqlite3* database, std::u16string_view query);
// A design database named relative to the project folder, as an absolute
// path; empty when it would lead outside that folder.
std::u16string DesignDatabasePath(std::u16string_view projectFolder, std::u16string_view designDb);
// The same for a name relative to `base` that must lead to a file inside
// `within` (base itself lies inside it): a report's own folder, within its
// project.
std::u16string DesignDatabasePathWithin(std::u16string_view base, std::u16string_view designDb,
                                        std::u16string_view within);
