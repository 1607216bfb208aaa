// Design rows for the report designer's preview (see samplerows.h).

#include "design/reportdesigner/samplerows.h"

#include <sqlite3.h>

#include "base/text.h"
#include "base/toml/tomlget.h"
#include "design/reportdesigner/reportedit.h"
#include "platform/fs.h"
#include "vxControls/vxReportDef/vxReportDef.h"
#include "vxControls/vxReportSqlite/vxReportSqlite.h"

namespace {

// Puts a zero in front and keeps the last two characters, so 7 gives "07" and 10 goes through
// "010" to "10".
std::u16string TwoDigits(int64_t n) {
  const std::u16string s = u"0" + DecimalText(n);
  return s.substr(s.size() - 2);
}

// The leading whole number of a piece of text; 0 when it starts with none.
int32_t WholeOf(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  // The index steps past either sign, but only a minus sets the flag.
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  int64_t n = 0;
  // The limit is tested before each digit is taken in, so n ends at 999999999 at most, which fits
  // int32_t with either sign. Digits after that are ignored.
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9' && n < 100000000; ++i) n = n * 10 + (s[i] - '0');
  return int32_t(negative ? -n : n);
}

// substr throws when the start lies past the end, so a text that is too short yields an empty
// piece here, which WholeOf turns into 0.
std::string_view Piece(std::string_view s, size_t from, size_t count) {
  return from < s.size() ? s.substr(from, count) : std::string_view();
}

// A node whose TOML kind does not fit the field's kind gives zero, false or empty text instead of
// an error. Dates and times are read from quoted strings only.
VX_VALUE ReadValue(const vx::TomlNode* node, int32_t kind) {
  VX_VALUE v;
  if (!node) return v;  // a declared field the row does not name is empty
  const std::string text = node && node->kind == vx::TomlKind::String ? node->text : std::string();
  switch (kind) {
    case kKindWhole: v.SetInt(node && node->kind == vx::TomlKind::Integer ? node->integer : 0); break;
    case kKindNumber:
      // A whole number is accepted for a number field as well: 12 in the file becomes 12.0.
      v.SetFloat(node && node->kind == vx::TomlKind::Float     ? node->number
                 : node && node->kind == vx::TomlKind::Integer ? double(node->integer)
                                                               : 0.0);
      break;
    case kKindBool: v.SetBool(node && node->kind == vx::TomlKind::Boolean && node->boolean); break;
    case kKindDate:
      // The pieces are cut at fixed offsets and the separators are not checked: "2026-01-05" gives
      // 2026, 1 and 5. The day is the fourth member, after a 0.
      v.SetDate(VXDATE{WholeOf(Piece(text, 0, 4)), WholeOf(Piece(text, 5, 2)), 0, WholeOf(Piece(text, 8, 2))});
      break;
    case kKindTime:
      v.SetTime(VXTIME{WholeOf(Piece(text, 0, 2)), WholeOf(Piece(text, 3, 2)), WholeOf(Piece(text, 6, 2)), 0});
      break;
    default: v.SetText(vx::Utf16FromUtf8(text)); break;
  }
  return v;
}

SampleRows* RowsOf(void* p) { return static_cast<SampleRows*>(p); }

bool NamesDesignDb(const VXREPORTDEF_SOURCE& source) { return source.kind == u"sqlite" && !source.design_db.empty(); }

bool IsFile(const std::u16string& path) { return !path.empty() && vx::IsRegularFile(vx::Utf8FromUtf16(path)); }

// The design database's file: a relative name found first in the report's
// folder, then in the project's, and never outside the project (nor outside
// the report's folder when there is no project). A report file may come
// from anywhere, and its preview must not open whatever path it names.
std::string DesignDbFile(const VXREPORTDEF_SOURCE& source, std::u16string_view folder, std::u16string_view project) {
  std::u16string file = project.empty() ? u"" : DesignDatabasePathWithin(folder, source.design_db, project);
  // Each further look-up runs only when the one before gave no existing file. Without a project
  // the first is skipped, and the report's folder is the only place tried.
  if (!IsFile(file)) file = DesignDatabasePath(folder, source.design_db);
  if (!IsFile(file) && !project.empty()) file = DesignDatabasePath(project, source.design_db);
  return IsFile(file) ? vx::Utf8FromUtf16(file) : std::string();
}

// Walks up the chain of masters by calling itself for the parent. The depth limit ends a chain
// that loops: with two sources naming each other, depths 0 to 2 run and depth 3 returns false.
bool CanUseDesignDbAt(const VX_REPORTDEF* def, int32_t index, std::u16string_view folder, std::u16string_view project,
                      int32_t depth) {
  if (!def || index < 0 || size_t(index) >= def->sources.size() || depth > int32_t(def->sources.size())) return false;
  const VXREPORTDEF_SOURCE& source = def->sources[size_t(index)];
  if (!NamesDesignDb(source)) return false;
  if (DesignDbFile(source, folder, project).empty()) return false;
  if (!source.parent.empty() &&
      !CanUseDesignDbAt(def, vxReportDef_FindSource(def, source.parent), folder, project, depth + 1))
    return false;
  // Sample rows of a child refer to their master by row number in the master's sample rows. Those
  // numbers would not fit rows read from a database, so one child without a design database keeps
  // this source on sample rows too.
  for (const VXREPORTDEF_SOURCE& other : def->sources)
    if (SameReportName(other.parent, source.name) && !NamesDesignDb(other)) return false;
  return true;
}

// The index of the n-th row under a master row, or -1.
int32_t ChildRow(const SampleRows* rows, int32_t master, int32_t n) {
  // n counts down only on rows of the wanted master, because && skips the decrement for the
  // others. With masterRows 0, 0, 1, 1, master 1 and n 1, row 2 lowers n to 0 and row 3 is
  // returned.
  for (int32_t r = 0; r < int32_t(rows->masterRows.size()); ++r)
    if (rows->masterRows[size_t(r)] == master && n-- == 0) return r;
  return -1;
}

}  // namespace

// BindSampleRows feeds this text back through ReadSampleRows, so the keys and value forms written
// here must stay readable by ReadValue.
std::u16string WriteSampleRows(const VX_REPORTDEF* def) {
  std::u16string out =
      u"# Design rows for the Report Designer's Preview: one [[Source]] table a row.\n"
      u"# A child source's rows name their master's row: _master = 1 is the first.\n";
  if (!def) return out;
  for (const VXREPORTDEF_SOURCE& source : def->sources) {
    const bool child = !source.parent.empty();
    const int32_t count = child ? 10 : 5;
    for (int32_t n = 1; n <= count; ++n) {
      // Names go through the key form: a name with a blank or a full stop
      // would otherwise make a table header that reads as something else.
      out += u"\n[[" + ReportTomlKey(source.name) + u"]]\n";
      // Two child rows go to each master: rows 1 and 2 get 1, rows 9 and 10 get 5, which matches
      // the five rows written for a source without a parent.
      if (child) out += u"_master = " + DecimalText((n + 1) / 2) + u"\n";
      for (const VXREPORTDEF_FIELD& field : source.fields) {
        std::u16string value;
        // Row 3 gets 21, 6.5, true, "2026-01-03" and "09:03:00". Texts change every second row, so
        // rows 1 and 2 of a field Customer both read "Customer 1" and row 3 "Customer 2".
        switch (field.kind) {
          case kKindWhole: value = DecimalText(7 * n); break;
          case kKindNumber: value = DecimalText(2 * n) + u".5"; break;
          case kKindBool: value = n % 2 ? u"true" : u"false"; break;
          case kKindDate: value = u"\"2026-01-" + TwoDigits(n) + u"\""; break;
          case kKindTime: value = u"\"09:" + TwoDigits(n) + u":00\""; break;
          default: value = vx::QuoteTomlText(field.name + u" " + DecimalText((n - 1) / 2 + 1)); break;
        }
        out += ReportTomlKey(field.name) + u" = " + value + u"\n";
      }
    }
  }
  return out;
}

bool CanUseDesignDb(const VX_REPORTDEF* def, int32_t source, std::u16string_view folder,
                    std::u16string_view projectFolder) {
  return CanUseDesignDbAt(def, source, folder, projectFolder, 0);
}

std::u16string DesignQueryFields(std::u16string_view sql, std::u16string_view designDb, std::u16string_view folder,
                                 std::u16string_view projectFolder, std::u16string* problem) {
  auto fail = [&](std::u16string text) {
    if (problem) *problem = std::move(text);
    return std::u16string();
  };
  // A temporary source carries the arguments, so that the file is looked up by the same code as
  // for the preview.
  VXREPORTDEF_SOURCE source;
  source.kind = u"sqlite";
  source.design_db = std::u16string(designDb);
  source.sql = std::u16string(sql);
  const std::string file = NamesDesignDb(source) ? DesignDbFile(source, folder, projectFolder) : std::string();
  if (file.empty()) return fail(u"no design database found");
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // SQLite usually hands out a connection even when opening fails, and it has to be closed;
    // closing null does nothing.
    sqlite3_close(db);
    return fail(u"the design database does not open");
  }
  GuardReportDatabase(db);
  std::u16string out;
  const std::u16string refused = ReportQueryProblem(db, sql);
  SqliteCursor cursor;
  const std::string text = vx::Utf8FromUtf16(sql);
  // A refused query is never prepared. An empty or comment-only text prepares without error but
  // leaves a null statement, hence the last test.
  if (refused.empty() &&
      sqlite3_prepare_v2(db, text.c_str(), int(text.size()), &cursor.statement, nullptr) == SQLITE_OK &&
      cursor.statement) {
    ReadSqliteColumns(&cursor);
    static constexpr const char16_t* kWords[] = {u"text", u"text", u"int", u"float", u"bool", u"date", u"time"};
    for (int32_t i = 0; i < cursor.columnCount; ++i) {
      const int32_t kind = cursor.columnKinds[size_t(i)];
      if (!out.empty()) out += u", ";
      out += cursor.columnNames[size_t(i)];
      // The range test also keeps the index inside kWords; a kind outside it leaves the bare
      // column name.
      if (kind > kKindText && kind <= kKindTime) out += std::u16string(u":") + kWords[kind];
    }
  }
  // The statement goes before the connection, since sqlite3_close fails while a statement is still
  // open. Finalizing null is harmless.
  sqlite3_finalize(cursor.statement);
  sqlite3_close(db);
  if (!refused.empty()) return fail(refused);
  if (out.empty()) return fail(u"its query gives no columns on the design database");
  return out;
}

// sqlite3_close does not close a connection that still has open statements, so whatever was bound
// to these databases must have let go of them first. The emptied list makes a second call
// harmless.
void CloseDesignDatabases(SampleRowsState* state) {
  if (!state) return;
  for (sqlite3* db : state->designDatabases) {
    SetReportQueryWatch(db, nullptr, nullptr);
    sqlite3_close(db);
  }
  state->designDatabases.clear();
}

// BindSampleRows hands these same pointers to the definition, which must not read its rows again
// until it is bound anew.
void ClearSampleRows(SampleRowsState* state) {
  if (!state) return;
  for (SampleRows* rows : state->rows) delete rows;
  state->rows.clear();
}

void ReadSampleRows(const VX_REPORTDEF* def, std::u16string_view text, SampleRowsState* state,
                    std::u16string* error) {
  ClearSampleRows(state);
  if (!def || !state) return;
  auto parsed = vx::ParseToml(vx::Utf8FromUtf16(text));
  if (!parsed) {
    if (error) *error = vx::TomlErrorText(parsed.Failure());
    return;
  }
  const vx::TomlNode& root = parsed.Value();
  for (const VXREPORTDEF_SOURCE& source : def->sources) {
    // A source missing from the text still gets an entry, with no rows, so that state->rows[i]
    // belongs to def->sources[i] as BindSampleRows expects.
    SampleRows* rows = new SampleRows;
    rows->name = source.name;
    rows->fieldCount = int32_t(source.fields.size());
    const vx::TomlNode* list = root.Find(vx::Utf8FromUtf16(source.name));
    std::vector<const vx::TomlNode*> tables;
    // A single [Source] table counts as one row, just like a list of one.
    if (list && list->IsArray())
      for (const vx::TomlNode& t : list->items) tables.push_back(&t);
    else if (list)
      tables.push_back(list);
    for (const vx::TomlNode* row : tables) {
      // Exactly one value per declared field is added, even for an item that is no table;
      // SampleRowValue finds its values by that fixed stride.
      for (const VXREPORTDEF_FIELD& field : source.fields)
        rows->values.push_back(ReadValue(row->IsTable() ? row->Find(vx::Utf8FromUtf16(field.name)) : nullptr,
                                         field.kind));
      // The file counts masters from 1, the state from 0: _master = 2 is stored as 1. A missing
      // key or a number below 1 ends as -1, and a value that is not a whole number as the first
      // master.
      int32_t master = -1;
      if (const vx::TomlNode* m = row->IsTable() ? row->Find("_master") : nullptr)
        master = m->kind == vx::TomlKind::Integer ? int32_t(m->integer) - 1 : 0;
      rows->masterRows.push_back(master < 0 ? -1 : master);
      ++rows->rowCount;
    }
    state->rows.push_back(rows);
  }
}

void BindSampleRows(VX_REPORTDEF* def, std::u16string_view folder, std::u16string_view sampleText,
                    SampleRowsState* state, std::u16string* error, std::u16string_view projectFolder) {
  if (error) error->clear();
  if (!def || !state) return;
  CloseDesignDatabases(state);
  state->designSources.clear();
  state->notes.clear();
  const std::u16string text = sampleText.empty() ? WriteSampleRows(def) : std::u16string(sampleText);
  std::u16string failure;
  ReadSampleRows(def, text, state, &failure);
  // After a parse failure there are no rows to bind, so no source is bound by this call.
  if (!failure.empty()) {
    if (error) *error = failure;
    return;
  }
  bool notFound = false;
  for (size_t i = 0; i < def->sources.size() && i < state->rows.size(); ++i) {
    const VXREPORTDEF_SOURCE& source = def->sources[i];
    bool refused = false;
    if (CanUseDesignDb(def, int32_t(i), folder, projectFolder)) {
      sqlite3* db = nullptr;
      const std::string file = DesignDbFile(source, folder, projectFolder);
      if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        // Kept open even when the query does not bind: the list closes it.
        state->designDatabases.push_back(db);
        GuardReportDatabase(db);
        // The database opens lazily: only a query shows whether the file is
        // a database that can answer the source at all.
        const std::u16string problem = ReportQueryProblem(db, source.sql);
        // A query that passes the check but does not bind falls through to the sample rows and
        // counts as not found.
        if (problem.empty() && vxReportSqlite_BindDef(def, source.name, db)) {
          state->designSources.push_back(source.name);
          continue;
        }
        // A refused query gets its own note, and the flag keeps that source from also raising the
        // general one.
        if (!problem.empty()) {
          state->notes.push_back(u"source '" + source.name + u"': " + problem);
          refused = true;
        }
      } else if (db) {
        sqlite3_close(db);
      }
    }
    if (source.kind == u"sqlite" && !refused) notFound = true;
    // The same rows serve both ways of binding; a child's callbacks pick them by master row, the
    // others by plain row number.
    if (!source.parent.empty())
      vxReportDef_BindArrayChild(def, source.name, state->rows[i], SampleChildCount, SampleChildValue);
    else
      vxReportDef_BindArray(def, source.name, state->rows[i], SampleRowCount, SampleRowValue);
  }
  // Added once however many sources lack their database, and put ahead of the notes gathered in
  // the loop.
  if (notFound) state->notes.insert(state->notes.begin(), std::u16string(kNoDesignDatabaseNote));
}

int32_t SampleRowCount(void* p) {
  const SampleRows* rows = RowsOf(p);
  if (!rows) return 0;
  // A source without fields stores no values, so its rows can only be counted by rowCount; this
  // also avoids dividing by zero.
  if (rows->fieldCount <= 0) return rows->rowCount;
  return int32_t(rows->values.size() / size_t(rows->fieldCount));
}

void SampleRowValue(void* p, int32_t row, int32_t field, VX_VALUE* out) {
  const SampleRows* rows = RowsOf(p);
  if (!rows || !out || row < 0 || field < 0) return;
  // Values lie row after row: with three fields, row 2 and field 1 is value 7. Past the end, *out
  // keeps what it held.
  const int64_t at = int64_t(row) * rows->fieldCount + field;
  if (at < int64_t(rows->values.size())) *out = rows->values[size_t(at)];
}

int32_t SampleChildCount(void* p, int32_t master) {
  const SampleRows* rows = RowsOf(p);
  if (!rows) return 0;
  int32_t n = 0;
  for (int32_t m : rows->masterRows)
    if (m == master) ++n;
  return n;
}

// Turns the n-th child of a master into a row number of the whole list and reads that; when there
// is no such child, *out is left alone.
void SampleChildValue(void* p, int32_t master, int32_t n, int32_t field, VX_VALUE* out) {
  const int32_t row = ChildRow(RowsOf(p), master, n);
  if (row >= 0) SampleRowValue(p, row, field, out);
}
