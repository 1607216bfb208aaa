#include "vxControls/vxReportSqlite/vxReportSqlite.h"

#include <sqlite3.h>

#include <algorithm>

#include "base/text.h"
#include "platform/fs.h"
#include "platform/os.h"
#include "platform/path.h"

namespace {

struct SqliteChildLink {
  SqliteCursor* cursor = nullptr;
  VX_REPORTDEF* def = nullptr;
  int32_t source = -1;
};

struct SqliteBinder {
  sqlite3* database = nullptr;
  std::vector<SqliteCursor*> cursors;
  std::vector<SqliteChildLink*> links;
};

SqliteCursor* C(void* p) { return static_cast<SqliteCursor*>(p); }

// A pass over a query's rows on a guarded connection may take this long in
// all; past it the progress handler stops the query (an endless recursive
// one would otherwise hold the preview for as long as the page limit
// lets it), and the report says why.
constexpr int64_t kGuardedPassMs = 10000;
// When the pass under way must end (0 while none is), and whose it is.
thread_local int64_t g_passDeadline = 0;
thread_local SqliteCursor* g_passCursor = nullptr;

// The watches of guarded connections (SetReportQueryWatch), kept by the
// thread that runs their queries.
struct QueryWatch {
  sqlite3* database = nullptr;
  ReportQueryWatch watch = nullptr;
  void* data = nullptr;
};
thread_local std::vector<QueryWatch> g_watches;

void StartPass(SqliteCursor* c) {
  g_passDeadline = vx::MonotonicMs() + kGuardedPassMs;
  g_passCursor = c;
}
void EndPass() {
  g_passDeadline = 0;
  g_passCursor = nullptr;
}

// The progress handler of a guarded connection (given the connection): it
// ends a pass past its deadline, or when the connection's watch says so.
int StopOverlongPass(void* database) {
  if (g_passDeadline == 0) return 0;
  const int64_t now = vx::MonotonicMs();
  if (now > g_passDeadline) return 1;
  for (const QueryWatch& w : g_watches) {
    if (w.database != database || !w.watch) continue;
    if (!w.watch(w.data, now - (g_passDeadline - kGuardedPassMs))) return 0;
    if (g_passCursor) g_passCursor->stoppedByWatch = true;
    return 1;
  }
  return 0;
}

bool Prepare(sqlite3* db, const std::string& sql, sqlite3_stmt** out) {
  *out = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), out, nullptr) != SQLITE_OK || !*out) {
    if (*out) sqlite3_finalize(*out);
    *out = nullptr;
    return false;
  }
  // A report file cannot change the host's database: only statements that
  // leave it as it is run.
  if (!sqlite3_stmt_readonly(*out)) {
    sqlite3_finalize(*out);
    *out = nullptr;
    return false;
  }
  return true;
}

int32_t SqFieldCount(void* p) { return C(p)->columnCount; }
std::u16string SqFieldName(void* p, int32_t f) {
  return f >= 0 && f < C(p)->columnCount ? C(p)->columnNames[size_t(f)] : std::u16string();
}
int32_t SqFieldKind(void* p, int32_t f) { return f >= 0 && f < C(p)->columnCount ? C(p)->columnKinds[size_t(f)] : 0; }
int64_t SqRowCount(void*) { return -1; }
bool SqNext(void* p) {
  SqliteCursor* c = C(p);
  if (g_passCursor != c) StartPass(c);
  const int rc = sqlite3_step(c->statement);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) c->stepError = rc;
  EndPass();
  return false;
}
void SqValue(void* p, int32_t f, VX_VALUE* out) { ReadSqliteValue(C(p), f, out); }
bool SqOpen(void* p) {
  C(p)->stepError = 0;
  C(p)->stoppedByWatch = false;
  StartPass(C(p));
  return sqlite3_reset(C(p)->statement) == SQLITE_OK;
}
std::u16string SqError(void* p) {
  const int32_t rc = C(p)->stepError;
  if (rc == 0) return u"";
  // The text of the result code: what a user can act on, without asking
  // the connection for its message.
  switch (rc & 0xFF) {
    case SQLITE_BUSY: return u"the database is busy (locked by another connection)";
    case SQLITE_LOCKED: return u"a table of the database is locked";
    case SQLITE_NOMEM: return u"out of memory while reading the database";
    case SQLITE_IOERR: return u"the database file could not be read";
    case SQLITE_CORRUPT: return u"the database file is damaged";
    case SQLITE_INTERRUPT:
      return C(p)->stoppedByWatch ? u"the query was stopped by the user"
                                  : u"the query ran for more than 10 s and was stopped";
    case SQLITE_NOTADB: return u"the file is not a database";
    default: return u"the database stopped with error " + vx::U16(std::to_string(rc));
  }
}

void FillSource(SqliteCursor* c, VXREPORT_SOURCE* out) {
  *out = VXREPORT_SOURCE{};
  out->p = c;
  out->FieldCount = SqFieldCount;
  out->FieldName = SqFieldName;
  out->FieldKind = SqFieldKind;
  out->RowCount = SqRowCount;
  out->Next = SqNext;
  out->Value = SqValue;
  out->Open = SqOpen;
  out->Sort = BuildSortedQuery;
  out->Error = SqError;
}

std::string Digits(int64_t v, size_t keep, const char* pad) {
  const std::string s = pad + std::to_string(v);
  return s.substr(s.size() > keep ? s.size() - keep : 0);
}

bool AllDigits(const std::string& s, size_t from, size_t count) {
  for (size_t i = from; i < from + count; ++i)
    if (i >= s.size() || s[i] < '0' || s[i] > '9') return false;
  return true;
}

int32_t Num(const std::string& s, size_t from, size_t count) { return std::stoi(s.substr(from, count)); }

// "HH:MM" or "HH:MM:SS" at `at`; false when the shape is not there, true
// with a cleared value when it is but names no time of day.
bool ReadTimeAt(const std::string& s, size_t at, VX_VALUE* out) {
  if (s.size() < at + 5 || s[at + 2] != ':') return false;
  if (!AllDigits(s, at, 2) || !AllDigits(s, at + 3, 2)) return true;
  const int32_t h = Num(s, at, 2), m = Num(s, at + 3, 2);
  int32_t sec = 0;
  if (s.size() >= at + 8) {
    if (s[at + 5] != ':' || !AllDigits(s, at + 6, 2)) return true;
    sec = Num(s, at + 6, 2);
  }
  if (h > 23 || m > 59 || sec > 59) return true;
  out->SetTime(VXTIME{h, m, sec, 0});
  return true;
}

}  // namespace

int32_t SqliteKindOfDeclaredType(const char* declared) {
  if (!declared || !*declared) return 0;
  std::string t(declared);
  for (char& c : t)
    if (c >= 'a' && c <= 'z') c = char(c - 32);
  auto has = [&](const char* w) { return t.find(w) != std::string::npos; };
  if (has("BOOL")) return kKindBool;
  if (has("INT")) return kKindWhole;
  if (has("REAL") || has("FLOA") || has("DOUB") || has("NUM") || has("DEC")) return kKindNumber;
  if (has("DATE")) return kKindDate;
  if (has("TIME")) return kKindTime;
  return kKindText;
}

void ReadSqliteColumns(SqliteCursor* c, const std::vector<VXREPORTDEF_FIELD>* declared) {
  c->columnCount = sqlite3_column_count(c->statement);
  c->columnNames.assign(size_t(c->columnCount), std::u16string());
  c->columnKinds.assign(size_t(c->columnCount), kKindText);
  bool stepped = false, haveRow = false;
  for (int32_t i = 0; i < c->columnCount; ++i) {
    const char* name = sqlite3_column_name(c->statement, i);
    c->columnNames[size_t(i)] = name ? vx::U16(name) : std::u16string();
    int32_t kind = SqliteKindOfDeclaredType(sqlite3_column_decltype(c->statement, i));
    if (kind == 0 && declared) {
      // A computed column (count(*), sum(...), CAST) has no declared type:
      // the kind the report declares for it stands.
      for (const VXREPORTDEF_FIELD& f : *declared)
        if (SameReportName(f.name, c->columnNames[size_t(i)])) kind = f.kind;
    }
    if (kind == 0) {
      // Otherwise its values' storage class in the first row decides.
      if (!stepped) {
        stepped = true;
        StartPass(c);
        haveRow = sqlite3_step(c->statement) == SQLITE_ROW;
      }
      if (haveRow) {
        switch (sqlite3_column_type(c->statement, i)) {
          case SQLITE_INTEGER: kind = kKindWhole; break;
          case SQLITE_FLOAT: kind = kKindNumber; break;
          default: kind = kKindText; break;
        }
      } else {
        kind = kKindText;
      }
    }
    c->columnKinds[size_t(i)] = kind;
  }
  if (stepped) {
    sqlite3_reset(c->statement);
    EndPass();
  }
}

void ReadSqliteValue(SqliteCursor* c, int32_t column, VX_VALUE* out) {
  out->Clear();
  if (!c || column < 0 || column >= c->columnCount) return;
  if (sqlite3_column_type(c->statement, column) == SQLITE_NULL) return;
  const int32_t kind = c->columnKinds[size_t(column)];
  if (kind == kKindWhole) {
    out->SetInt(sqlite3_column_int64(c->statement, column));
    return;
  }
  if (kind == kKindNumber) {
    out->SetFloat(sqlite3_column_double(c->statement, column));
    return;
  }
  if (kind == kKindBool) {
    out->SetBool(sqlite3_column_int64(c->statement, column) != 0);
    return;
  }
  const unsigned char* raw = sqlite3_column_text(c->statement, column);
  const std::string s = raw ? reinterpret_cast<const char*>(raw) : "";
  if (kind == kKindDate && s.size() >= 10 && s[4] == '-') {
    // Dates are validated: "2026-02-31" is no date and leaves the value empty.
    if (s[7] != '-' || !AllDigits(s, 0, 4) || !AllDigits(s, 5, 2) || !AllDigits(s, 8, 2)) return;
    const int32_t y = Num(s, 0, 4), m = Num(s, 5, 2), d = Num(s, 8, 2);
    if (IsValidDate(y, m, d)) out->SetDate(VXDATE{y, m, 0, d});
    return;
  }
  if (kind == kKindTime) {
    // A date-time ("2026-01-31 09:05:07", "T" between) gives its time of day.
    if (s.size() >= 16 && s[4] == '-' && s[7] == '-' && (s[10] == ' ' || s[10] == 'T')) {
      ReadTimeAt(s, 11, out);
      return;
    }
    if (ReadTimeAt(s, 0, out)) return;
  }
  out->SetText(vx::U16(s));
}

void BindSqliteValue(sqlite3_stmt* st, int32_t position, const VX_VALUE& v) {
  switch (v.kind) {
    case kKindText: {
      const std::string s = vx::U8(v.s);
      sqlite3_bind_text(st, position, s.c_str(), -1, SQLITE_TRANSIENT);
      return;
    }
    case kKindWhole: sqlite3_bind_int64(st, position, v.i); return;
    case kKindNumber: sqlite3_bind_double(st, position, v.f); return;
    case kKindBool: sqlite3_bind_int(st, position, v.b ? 1 : 0); return;
    case kKindDate: {
      const std::string s = Digits(v.d.Year, 4, "000") + "-" + Digits(v.d.Month, 2, "0") + "-" + Digits(v.d.Day, 2, "0");
      sqlite3_bind_text(st, position, s.c_str(), -1, SQLITE_TRANSIENT);
      return;
    }
    case kKindTime: {
      const std::string s =
          Digits(v.t.Hour, 2, "0") + ":" + Digits(v.t.Minute, 2, "0") + ":" + Digits(v.t.Second, 2, "0");
      sqlite3_bind_text(st, position, s.c_str(), -1, SQLITE_TRANSIENT);
      return;
    }
    default: sqlite3_bind_null(st, position); return;
  }
}

namespace {

// Orders `values` (when given) by the statement's parameters, each taking
// the value of the first param named as it is (the prefix and ASCII letter
// case aside); false when a parameter has no name or no param names it.
bool MapParams(sqlite3_stmt* st, const std::vector<std::u16string>& names, const std::vector<VX_VALUE>* values,
               std::vector<VX_VALUE>* ordered) {
  if (ordered) ordered->clear();
  const int n = sqlite3_bind_parameter_count(st);
  if (n == 0) return true;
  if (ordered) ordered->assign(size_t(n), VX_VALUE{});
  auto lower = [](std::string s) {
    for (char& c : s)
      if (c >= 'A' && c <= 'Z') c = char(c + 32);
    return s;
  };
  for (int k = 1; k <= n; ++k) {
    const char* name = sqlite3_bind_parameter_name(st, k);
    if (!name || std::string_view(name).size() < 2) return false;
    const std::string key = lower(std::string(name + 1));
    size_t found = names.size();
    for (size_t i = 0; i < names.size() && found == names.size(); ++i)
      if (lower(vx::U8(names[i])) == key) found = i;
    if (found == names.size() || (values && found >= values->size())) return false;
    if (ordered && values) (*ordered)[size_t(k - 1)] = (*values)[found];
  }
  return true;
}

}  // namespace

bool MapQueryParams(sqlite3_stmt* st, const std::vector<std::u16string>& names, const std::vector<VX_VALUE>& values,
                    std::vector<VX_VALUE>* ordered) {
  return MapParams(st, names, &values, ordered);
}

SqliteCursor* OpenSqliteQuery(sqlite3* db, std::u16string_view query, const std::vector<VX_VALUE>& values,
                              VXREPORT_SOURCE* out, const std::vector<VXREPORTDEF_FIELD>* declared) {
  if (!db) return nullptr;
  const std::string sql = vx::U8(query);
  sqlite3_stmt* st = nullptr;
  if (!Prepare(db, sql, &st)) return nullptr;
  if (size_t(sqlite3_bind_parameter_count(st)) != values.size()) {
    sqlite3_finalize(st);
    return nullptr;
  }
  for (size_t i = 0; i < values.size(); ++i) BindSqliteValue(st, int32_t(i) + 1, values[i]);
  SqliteCursor* c = new SqliteCursor;
  c->statement = st;
  c->database = db;
  c->query = sql;
  c->values = values;
  c->valueCount = int32_t(values.size());
  ReadSqliteColumns(c, declared);
  if (out) FillSource(c, out);
  return c;
}

void FreeSqliteCursor(SqliteCursor* c) {
  if (!c) return;
  sqlite3_finalize(c->statement);
  delete c;
}

namespace {

// The query as the inner part of the sorting wrapper. Only its first
// statement ever runs, so what follows that statement's ";" (a comment, a
// second statement) is left out, and so is the ";" itself, which may not
// stand inside the brackets; a "--" comment that ends the text would swallow
// the wrapper's ")", so a line end closes it. A query with none of these is
// wrapped as written.
std::string SortableQuery(sqlite3* db, const std::string& query) {
  std::string first = query;
  sqlite3_stmt* st = nullptr;
  const char* tail = nullptr;
  if (sqlite3_prepare_v2(db, query.c_str(), int(query.size()), &st, &tail) == SQLITE_OK && tail &&
      tail >= query.c_str() && tail <= query.c_str() + query.size())
    first.resize(size_t(tail - query.c_str()));
  sqlite3_finalize(st);
  const auto blank = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; };
  while (!first.empty() && blank(first.back())) first.pop_back();
  if (!first.empty() && first.back() == ';') {
    first.pop_back();
    while (!first.empty() && blank(first.back())) first.pop_back();
  }
  if (first.find("--") != std::string::npos) first += "\n";
  return first;
}

}  // namespace

bool BuildSortedQuery(void* p, const VXREPORT_SORTKEY* keys, int32_t count) {
  SqliteCursor* c = C(p);
  if (count < 1) return true;
  if (!c || !c->database) return false;
  std::string order;
  for (int32_t k = 0; k < count; ++k) {
    if (keys[k].field < 0 || keys[k].field >= c->columnCount) return false;
    if (k) order += ", ";
    std::string name = vx::U8(c->columnNames[size_t(keys[k].field)]);
    std::string quoted = "\"";
    for (char ch : name) {
      quoted += ch;
      if (ch == '"') quoted += '"';
    }
    order += quoted + "\"";
    if (keys[k].desc) order += " desc";
  }
  const std::string sql = "select * from ( " + SortableQuery(c->database, c->query) + " ) order by " + order;
  sqlite3_stmt* st = nullptr;
  if (!Prepare(c->database, sql, &st)) return false;
  for (size_t i = 0; i < c->values.size(); ++i) BindSqliteValue(st, int32_t(i) + 1, c->values[i]);
  sqlite3_finalize(c->statement);
  c->statement = st;
  return true;
}

bool OpenSqliteSource(VX_REPORTDEF* def, int32_t source, void* data, VXREPORT_SOURCE* out) {
  SqliteBinder* b = static_cast<SqliteBinder*>(data);
  if (!def || !b || source < 0 || size_t(source) >= def->sources.size()) return false;
  const VXREPORTDEF_SOURCE& s = def->sources[size_t(source)];
  std::vector<std::u16string> names;
  std::vector<VX_VALUE> values;
  // A param that does not compile is the reason the source did not open:
  // the compile shows it below its own line.
  if (vxReportDef_SourceParams(def, source, &names, &values, &def->bindingErrors) < 0) return false;
  sqlite3_stmt* st = nullptr;
  const std::string sql = vx::U8(s.sql);
  if (sqlite3_prepare_v2(b->database, sql.c_str(), int(sql.size()), &st, nullptr) != SQLITE_OK || !st) {
    if (st) sqlite3_finalize(st);
    return false;
  }
  std::vector<VX_VALUE> ordered;
  const bool mapped = MapQueryParams(st, names, values, &ordered);
  sqlite3_finalize(st);
  if (!mapped) return false;
  SqliteCursor* c = OpenSqliteQuery(b->database, s.sql, ordered, out, &s.fields);
  if (!c) return false;
  b->cursors.push_back(c);
  return true;
}

namespace {

bool OpenSqliteForMaster(void* p, const VX_VALUE* master, int32_t count) {
  SqliteChildLink* link = static_cast<SqliteChildLink*>(p);
  std::vector<std::u16string> names;
  std::vector<VX_VALUE> values;
  if (vxReportDef_ChildSourceParams(link->def, link->source, master, count, &names, &values) < 0) return false;
  sqlite3_stmt* st = link->cursor->statement;
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  link->cursor->stepError = 0;
  std::vector<VX_VALUE> ordered;
  if (!MapQueryParams(st, names, values, &ordered)) return false;
  for (size_t i = 0; i < ordered.size(); ++i) BindSqliteValue(st, int32_t(i) + 1, ordered[i]);
  return true;
}

}  // namespace

bool OpenSqliteChild(VX_REPORTDEF* def, int32_t source, void* data, VXREPORT_CHILDSOURCE* out) {
  SqliteBinder* b = static_cast<SqliteBinder*>(data);
  if (!def || !b || source < 0 || size_t(source) >= def->sources.size()) return false;
  const VXREPORTDEF_SOURCE& s = def->sources[size_t(source)];
  sqlite3_stmt* st = nullptr;
  const std::string sql = vx::U8(s.sql);
  if (!Prepare(b->database, sql, &st)) return false;
  // The params are known before any master row is: a query parameter that
  // none of them names would leave every master row without its detail
  // rows, which would read as a report of masters that have none.
  if (!MapParams(st, s.paramNames, nullptr, nullptr)) {
    sqlite3_finalize(st);
    return false;
  }
  SqliteCursor* c = new SqliteCursor;
  c->statement = st;
  c->database = b->database;
  c->query = sql;
  ReadSqliteColumns(c, &s.fields);
  b->cursors.push_back(c);
  SqliteChildLink* link = new SqliteChildLink{c, def, source};
  b->links.push_back(link);
  FillSource(c, &out->source);
  out->p = link;
  out->OpenForMaster = OpenSqliteForMaster;
  return true;
}

void ReleaseSqliteBinder(void* data, bool final) {
  SqliteBinder* b = static_cast<SqliteBinder*>(data);
  if (!b) return;
  for (SqliteCursor* c : b->cursors) FreeSqliteCursor(c);
  b->cursors.clear();
  for (SqliteChildLink* l : b->links) delete l;
  b->links.clear();
  if (final) delete b;
}

bool vxReportSqlite_BindDef(VX_REPORTDEF* def, std::u16string_view sourceName, sqlite3* database) {
  if (!def || !database) return false;
  SqliteBinder* b = new SqliteBinder;
  b->database = database;
  SourceBinding sb;
  sb.data = b;
  sb.Open = OpenSqliteSource;
  sb.OpenChild = OpenSqliteChild;
  sb.Release = ReleaseSqliteBinder;
  if (!AttachSourceBinding(def, sourceName, sb)) {
    delete b;
    return false;
  }
  return true;
}

namespace {

// What the guard refused last; read right after a prepare on the UI thread.
thread_local std::string g_refused;

std::string ActionName(int action, const char* a, const char* b) {
  switch (action) {
    case SQLITE_ATTACH: return "ATTACH";
    case SQLITE_DETACH: return "DETACH";
    case SQLITE_PRAGMA: return std::string("PRAGMA ") + (a ? a : "");
    case SQLITE_FUNCTION: return b ? b : "a function";
    case SQLITE_INSERT: case SQLITE_UPDATE: case SQLITE_DELETE: return "writing";
    case SQLITE_TRANSACTION: case SQLITE_SAVEPOINT: return "a transaction";
    default: return "a statement that is not a SELECT";
  }
}

int GuardQuery(void*, int action, const char* a, const char* b, const char*, const char*) {
  switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_RECURSIVE:
      return SQLITE_OK;
    case SQLITE_FUNCTION:
      if (!b || sqlite3_stricmp(b, "load_extension") != 0) return SQLITE_OK;
      break;
    default:
      break;
  }
  if (g_refused.empty()) g_refused = ActionName(action, a, b);
  return SQLITE_DENY;
}

}  // namespace

void GuardReportDatabase(sqlite3* database) {
  if (!database) return;
  sqlite3_set_authorizer(database, GuardQuery, nullptr);
  sqlite3_limit(database, SQLITE_LIMIT_ATTACHED, 0);
  sqlite3_db_config(database, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
  sqlite3_db_config(database, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(database, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_progress_handler(database, 10000, StopOverlongPass, database);
}

void SetReportQueryWatch(sqlite3* database, ReportQueryWatch watch, void* data) {
  if (!database) return;
  std::erase_if(g_watches, [database](const QueryWatch& w) { return w.database == database; });
  if (watch) g_watches.push_back(QueryWatch{database, watch, data});
}

std::u16string ReportQueryProblem(sqlite3* database, std::u16string_view query) {
  if (!database) return u"no database";
  g_refused.clear();
  sqlite3_stmt* statement = nullptr;
  const std::string sql = vx::U8(query);
  const int rc = sqlite3_prepare_v2(database, sql.c_str(), int(sql.size()), &statement, nullptr);
  const bool readOnly = statement && sqlite3_stmt_readonly(statement);
  sqlite3_finalize(statement);
  std::string refused;
  refused.swap(g_refused);
  if (!refused.empty()) return vx::U16(refused) + u" is refused: a report only reads its database";
  if (rc != SQLITE_OK || !statement) return u"its query does not run on the design database";
  if (!readOnly) return u"its query would change the design database: a report only reads it";
  return u"";
}

std::u16string DesignDatabasePath(std::u16string_view projectFolder, std::u16string_view designDb) {
  return DesignDatabasePathWithin(projectFolder, designDb, projectFolder);
}

std::u16string DesignDatabasePathWithin(std::u16string_view base, std::u16string_view designDb,
                                        std::u16string_view within) {
  if (base.empty() || within.empty() || designDb.empty()) return u"";
  const std::string given = vx::U8(designDb);
  if (vx::IsAbsolutePath(given)) return u"";
  const std::string root = vx::ResolvedPath(vx::U8(within));
  // Links are followed, so a link inside the folder cannot lead out of it.
  const std::string full = vx::ResolvedPath(vx::JoinPath(vx::ResolvedPath(vx::U8(base)), given));
  const auto inside = vx::RelativePath(root, full);
  if (!inside) return u"";
  const std::string& rel = inside.Value();
  // The folder itself is no database, and ".." leads out of it.
  if (rel == "." || rel == ".." || rel.starts_with("../")) return u"";
  return vx::U16(full);
}
