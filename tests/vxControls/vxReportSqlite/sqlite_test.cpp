// SQLite report sources: column kinds, values read back, parameters bound by
// name, sorting, child queries per master row, and the failures a report
// must show rather than hide (writing queries, a busy database, bad params).
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../vxControl/control_fixture.h"
#include "base/text.h"
#include "vxControls/vxReportSqlite/vxReportSqlite.h"

namespace ctltest {
namespace sqlite_test {

// Checks SQLite report sources at two levels. Some tests open a cursor with OpenSqliteQuery and
// call the function pointers of the VXREPORT_SOURCE it fills. Others load a report definition,
// bind its sources to a connection, create a document, generate its pages and read back the
// printed texts. The tables must exist before a query is opened or a report compiled, because a
// query naming a missing table is refused at that point. The fixture keeps one connection, one
// definition and one document, so a test that compiles repeatedly has to release the earlier ones
// itself.
class ReportSqlite : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
  }
  // The connection goes last: sqlite3_close refuses with SQLITE_BUSY while a statement prepared on
  // it is still alive, so the document and the definition bound to it are destroyed first. Tests
  // that destroy these early set the pointers to null, which keeps them from being destroyed twice
  // here.
  void TearDown() override {
    vxPrintDoc_Destroy(doc);
    vxReportDef_Destroy(def);
    sqlite3_close(db);
    ControlTest::TearDown();
  }
  // Runs every statement of a semicolon-separated script, stopping at the first that fails. The
  // ASSERT leaves only this helper, so after a failure the calling test still goes on.
  void Exec(const char* sql, sqlite3* on = nullptr) {
    char* message = nullptr;
    ASSERT_EQ(sqlite3_exec(on ? on : db, sql, nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
  }
  // One cursor over the query; its fields' kinds and first row.
  std::vector<VX_VALUE> FirstRow(const char* sql, std::vector<int32_t>* kinds = nullptr) {
    VXREPORT_SOURCE src;
    SqliteCursor* c = OpenSqliteQuery(db, vx::U16(sql), {}, &src);
    EXPECT_NE(c, nullptr) << sql;
    std::vector<VX_VALUE> row;
    if (!c) return row;
    // The kinds are asked for before Open and Next, so a source has to know them before the report
    // reads any row.
    if (kinds) {
      kinds->clear();
      for (int32_t i = 0; i < src.FieldCount(src.p); ++i) kinds->push_back(src.FieldKind(src.p, i));
    }
    EXPECT_TRUE(src.Open(src.p));
    EXPECT_TRUE(src.Next(src.p));
    row.resize(size_t(src.FieldCount(src.p)));
    // Values are copied out while the cursor still exists; src.p must not be used after
    // FreeSqliteCursor.
    for (size_t i = 0; i < row.size(); ++i) src.Value(src.p, int32_t(i), &row[i]);
    FreeSqliteCursor(c);
    return row;
  }
  // Loads the text, binds source q to db and creates the document. It overwrites def and doc
  // without releasing them, so a second call in one test needs them destroyed first. If the text
  // does not load, the load errors come back and doc is left as it was.
  std::u16string Compile(const std::string& text) {
    std::u16string errors;
    def = vxReportDef_LoadText(vx::U16(text), &errors);
    EXPECT_NE(def, nullptr) << vx::U8(errors);
    if (!def) return errors;
    EXPECT_TRUE(vxReportSqlite_BindDef(def, u"q", db));
    doc = vxReportDef_CreateDoc(def, &errors);
    return errors;
  }
  // Lists the text operations page by page, in the order they were placed on each page. Call it
  // after vxPrintDoc_Generate, when the pages exist.
  std::vector<std::string> Texts() {
    std::vector<std::string> out;
    for (int32_t p = 0; p < vxPrintDoc_PageCount(doc); ++p)
      for (int32_t i = 0; i < vxPrintDoc_OpCount(doc, p); ++i) {
        PageOpInfo op{};
        vxPrintDoc_GetOp(doc, p, i, &op);
        if (op.Kind == PageOpKind::Text) out.push_back(op.Text);
      }
    return out;
  }
  // A master m (select id, name from m, by id) printing its name, whose
  // detail q runs `childSql` with `params` and prints [what]; m reads `db`,
  // q reads `childDb` (db when null). The compile's errors.
  std::u16string CompileMasterAndDetail(const std::string& childSql, const std::string& params,
                                        sqlite3* childDb = nullptr) {
    // The parent key makes q run under m, and the band dr nested in d places its rows below each
    // master row. childSql goes unescaped between double quotes, so it must not contain one
    // itself, and params has to follow it directly to belong to source q.
    const std::string text =
        "format = 1\n[[source]]\nname = \"m\"\nkind = \"sqlite\"\nsql = \"select id, name from m order by id\"\n"
        "[[source]]\nname = \"q\"\nkind = \"sqlite\"\nparent = \"m\"\nsql = \"" +
        childSql + "\"\n" + params +
        "\n[[band]]\nid = \"d\"\nkind = \"detail\"\nsource = \"m\"\n[[item]]\nid = \"n\"\nband = \"d\"\n"
        "kind = \"field\"\nexpr = \"[name]\"\n[[band]]\nid = \"dr\"\nkind = \"detail_report\"\nparent = \"d\"\n"
        "source = \"q\"\n[[band]]\nid = \"cd\"\nkind = \"detail\"\nparent = \"dr\"\n[[item]]\nid = \"w\"\n"
        "band = \"cd\"\nkind = \"field\"\nexpr = \"[what]\"\n";
    std::u16string errors;
    def = vxReportDef_LoadText(vx::U16(text), &errors);
    EXPECT_NE(def, nullptr) << vx::U8(errors);
    if (!def) return errors;
    EXPECT_TRUE(vxReportSqlite_BindDef(def, u"m", db));
    // A separate connection for q lets a test lock the detail table while the master rows stay
    // readable.
    EXPECT_TRUE(vxReportSqlite_BindDef(def, u"q", childDb ? childDb : db));
    doc = vxReportDef_CreateDoc(def, &errors);
    return errors;
  }
  sqlite3* db = nullptr;
  VX_REPORTDEF* def = nullptr;
  VX_PRINTDOC* doc = nullptr;
};

const char* kReport =
    "format = 1\n[[source]]\nname = \"q\"\nkind = \"sqlite\"\nsql = \"%SQL%\"\n%PARAMS%\n"
    "[[band]]\nid = \"d\"\nkind = \"detail\"\n[[item]]\nid = \"v\"\nband = \"d\"\nkind = \"field\"\nexpr = \"%EXPR%\"\n";

// The replaced lengths 5, 8 and 6 are those of the placeholders %SQL%, %PARAMS% and %EXPR%, and
// must change with them. The extra text lands inside the source's section, so it can be a params
// line or [[source.field]] entries.
std::string Report(const std::string& sql, const std::string& expr, const std::string& extra = "") {
  std::string t = kReport;
  t.replace(t.find("%SQL%"), 5, sql);
  t.replace(t.find("%PARAMS%"), 8, extra);
  t.replace(t.find("%EXPR%"), 6, expr);
  return t;
}

TEST_F(ReportSqlite, DeclaredTypesChooseTheKinds) {
  Exec("create table t (a BOOLEAN, b BIGINT, c DOUBLE PRECISION, d DATETIME, e TIMESTAMP, f VARCHAR(20), g POINT, "
       "h DECIMAL(10,2), i BLOB); insert into t values (2, 5, 1.5, '2026-01-31 10:00', '2026-01-31 09:05:07', 'x', "
       "1, 2.5, 'b')");
  std::vector<int32_t> kinds;
  const std::vector<VX_VALUE> row = FirstRow("select * from t", &kinds);
  // The kind follows from words within the declared type, not from an exact list: POINT contains
  // INT and so counts as a whole number, just as in SQLite's own affinity rules. DATETIME becomes
  // a date but TIMESTAMP a time, and BLOB is read as text.
  EXPECT_EQ(kinds, (std::vector<int32_t>{kKindBool, kKindWhole, kKindNumber, kKindDate, kKindTime, kKindText,
                                         kKindWhole, kKindNumber, kKindText}));
  ASSERT_EQ(row.size(), 9u);
  // The stored value is 2, so truth does not depend on the column holding exactly 1.
  EXPECT_TRUE(row[0].b);
  EXPECT_EQ(row[3].kind, kKindDate);
  EXPECT_EQ(row[3].d.Day, 31);
  // A date-time column read as a time gives its time of day.
  ASSERT_EQ(row[4].kind, kKindTime);
  // Hour, minute and second are packed into one number: 9 * 10000 + 5 * 100 + 7 = 90507.
  EXPECT_EQ(row[4].t.Hour * 10000 + row[4].t.Minute * 100 + row[4].t.Second, 90507);
}

TEST_F(ReportSqlite, ComputedColumnsTakeTheirValuesStorageClass) {
  Exec("create table t (n int, x real); insert into t values (1, 1.5), (2, 2.5), (3, null)");
  std::vector<int32_t> kinds;
  // SQLite has no declared type for an expression, so these kinds have to come from the values
  // themselves. sum skips the null: 1.5 + 2.5 = 4.0, while count(*) includes that row and gives 3.
  const std::vector<VX_VALUE> row =
      FirstRow("select count(*), sum(x), cast(n as real), 'a' || n, max(n) from t", &kinds);
  EXPECT_EQ(kinds, (std::vector<int32_t>{kKindWhole, kKindNumber, kKindNumber, kKindText, kKindWhole}));
  EXPECT_EQ(row[0].i, 3);
  EXPECT_EQ(row[1].f, 4.0);
  // A report that declares them compiles.
  EXPECT_EQ(Compile(Report("select count(*) as c, sum(x) as s from t", "[c]",
                           "[[source.field]]\nname = \"c\"\nkind = \"int\"\n[[source.field]]\nname = \"s\"\n"
                           "kind = \"float\"\n")),
            u"");
}

TEST_F(ReportSqlite, DatesAndTimesAreValidatedAsTheyAreRead) {
  Exec("create table t (d date, t time)");
  // Three outcomes are told apart. A valid value becomes a date or time; one laid out differently,
  // such as 31/01/2026 or 9:05 without its leading zero, is kept as text; one with the right
  // layout but impossible parts, such as 2026-02-31 or 24:00, becomes empty. Seconds are accepted
  // but not shown: 09:05:07 prints as 09:05.
  struct Case {
    const char* d;
    const char* t;
    int32_t dKind, tKind;
    const char* dText;
    const char* tText;
  } cases[] = {
      {"2026-01-31", "09:05", kKindDate, kKindTime, "2026-01-31", "09:05"},
      {"31/01/2026", "09:05:07", kKindText, kKindTime, "31/01/2026", "09:05"},
      {"2026-02-31", "9:05", kKindEmpty, kKindText, "", "9:05"},
      {"2026-13-01", "99:99", kKindEmpty, kKindEmpty, "", ""},
      {"20x6-01-01", "24:00", kKindEmpty, kKindEmpty, "", ""},
  };
  for (const Case& c : cases) {
    // FirstRow reads just one row, so the previous case's row has to go first.
    Exec("delete from t");
    const std::string insert = std::string("insert into t values ('") + c.d + "', '" + c.t + "')";
    Exec(insert.c_str());
    const std::vector<VX_VALUE> row = FirstRow("select d, t from t");
    ASSERT_EQ(row.size(), 2u);
    EXPECT_EQ(row[0].kind, c.dKind) << c.d;
    EXPECT_EQ(row[1].kind, c.tKind) << c.t;
    EXPECT_EQ(vx::U8(FormatReportValue(row[0], u"", u"Yes|No")), c.dText) << c.d;
    EXPECT_EQ(vx::U8(FormatReportValue(row[1], u"", u"Yes|No")), c.tText) << c.t;
  }
  Exec("delete from t; insert into t values (null, null)");
  const std::vector<VX_VALUE> row = FirstRow("select d, t from t");
  EXPECT_EQ(row[0].kind, kKindEmpty);
  EXPECT_EQ(row[1].kind, kKindEmpty);
}

TEST_F(ReportSqlite, ValuesAreBoundInTheirTextForms) {
  VX_VALUE date, time, empty, truth;
  // The day is the fourth member of VXDATE, so this is 5 January 2026; the 0 before it plays no
  // part in the text bound.
  date.SetDate(VXDATE{2026, 1, 0, 5});
  time.SetTime(VXTIME{9, 5, 0, 0});
  truth.SetBool(true);
  VXREPORT_SOURCE src;
  // The values are bound by position. Testing ?3 with "is null" proves that an empty value arrives
  // as SQL NULL rather than as an empty text, and ?4 shows that true arrives as the integer 1.
  SqliteCursor* c = OpenSqliteQuery(db, u"select ?1, ?2, ?3 is null, ?4", {date, time, empty, truth}, &src);
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(src.Next(src.p));
  VX_VALUE v;
  src.Value(src.p, 0, &v);
  EXPECT_EQ(v.s, u"2026-01-05");
  src.Value(src.p, 1, &v);
  EXPECT_EQ(v.s, u"09:05:00");
  src.Value(src.p, 2, &v);
  EXPECT_EQ(v.i, 1);
  src.Value(src.p, 3, &v);
  EXPECT_EQ(v.i, 1);
  // Column numbers outside the row are answered, not read: -1 gives no name, and 4, one past the
  // last of four columns, gives kind 0.
  EXPECT_EQ(src.FieldName(src.p, -1), u"");
  EXPECT_EQ(src.FieldKind(src.p, 4), 0);
  // The query has one row, yet the count is -1: a reader must step with Next until it returns
  // false instead of relying on a count.
  EXPECT_EQ(src.RowCount(src.p), -1);
  FreeSqliteCursor(c);
}

TEST_F(ReportSqlite, NamedParametersBindFromParams) {
  Exec("create table t (y int, s text); insert into t values (2025, 'old'), (2026, 'new')");
  const std::string head = "format = 1\n[[parameter]]\nname = \"Year\"\ntype = \"int\"\ndefault = \"2026\"\n";
  // Two names are joined here: the key year supplies the SQL's :Year in spite of the different
  // case, and "@Year" takes the report parameter, whose default 2026 selects only the row 'new'.
  std::string text = Report("select s from t where y = :Year", "[s]", "params = { year = \"@Year\" }");
  // The first 11 characters are "format = 1" and its line break. The head repeats that line and
  // adds the parameter, so the format line stays first and appears once.
  text.replace(0, 11, head);
  EXPECT_EQ(Compile(text), u"");
  vxPrintDoc_Generate(doc);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"new"}));
}

TEST_F(ReportSqlite, QueriesThatCannotRunAreReported) {
  Exec("create table t (a int); insert into t values (1)");
  // Each refusal must come from the compile, before any page is made. A param naming an unknown
  // report parameter adds a second line that says which one, since the failed opening alone would
  // not tell.
  struct Case {
    const char* sql;
    const char* params;
    const char* errors;
  } cases[] = {
      {"select a from t where a = ?", "", "source 'q': its data did not open"},
      {"select a from t where a = :nobody", "", "source 'q': its data did not open"},
      {"select nothing from nowhere", "", "source 'q': its data did not open"},
      // A table or column renamed or dropped since the report was written.
      {"select a from nowhere", "", "source 'q': its data did not open"},
      {"select amount from t", "", "source 'q': its data did not open"},
      {"-- nothing but a comment", "", "source 'q': its data did not open"},
      // A report only reads: statements that would change the database never run.
      {"delete from t", "", "source 'q': its data did not open"},
      {"insert into t values (2) returning a", "", "source 'q': its data did not open"},
      {"select a from t where a = :a", "params = { a = \"@Nope\" }",
       "source 'q': its data did not open\nsource 'q': params.a: no parameter @Nope"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vx::U8(Compile(Report(c.sql, "[a]", c.params))), c.errors) << c.sql;
    // The next Compile overwrites def, so this one is released first.
    vxReportDef_Destroy(def);
    def = nullptr;
  }
  // Asks SQLite directly, without a report source in between, whether the table still holds the
  // single row inserted at the start.
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "select count(*) from t", -1, &st, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(st, 0), 1);
  sqlite3_finalize(st);
}

TEST_F(ReportSqlite, ABusyDatabaseIsAFailureNotAShorterReport) {
  // An in-memory database belongs to one connection, so a lock between two connections needs a
  // file. The process id in the name keeps parallel runs apart, and a leftover file is removed
  // before use.
  const std::string path = std::string(::testing::TempDir()) + "busy_" + std::to_string(getpid()) + ".db";
  std::filesystem::remove(path);
  sqlite3* writer = nullptr;
  sqlite3_close(db);
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_open(path.c_str(), &writer), SQLITE_OK);
  Exec("create table t (a int); insert into t values (1), (2)", writer);
  // Compiled while nothing is locked, so the failure that follows can only come from reading rows
  // during generation.
  EXPECT_EQ(Compile(Report("select a from t", "[a]", "[[source.field]]\nname = \"a\"\nkind = \"int\"\n")), u"");
  // In SQLite's default rollback-journal mode an exclusive transaction keeps other connections
  // from reading, so db gets SQLITE_BUSY. The lock must last until generation has ended.
  Exec("begin exclusive; insert into t values (3)", writer);
  vxPrintDoc_Generate(doc);
  EXPECT_NE(vxPrintDoc_Messages(doc).find(u"the report's data could not be read to the end: the database is busy"),
            std::u16string::npos)
      << vx::U8(vxPrintDoc_Messages(doc));
  Exec("rollback", writer);
  sqlite3_close(writer);
  vxPrintDoc_Destroy(doc);
  doc = nullptr;
  vxReportDef_Destroy(def);
  def = nullptr;
  std::filesystem::remove(path);
}

// A writer that locks the database while one master row's detail query
// runs, and lets it go before the next one: that master prints without its
// detail rows, and the report says its data was not read to the end,
// although later masters read theirs again.
sqlite3* g_lockingWriter = nullptr;
// Row 1's header is printed after its own detail rows were read and before row 2's query runs, so
// a lock taken there hits only row 2. It is released at row 2's header, in time for row 3. row[0]
// is the id, the first column of the master's select.
bool LockAroundMasterTwo(VX_REPORT*, VX_RBAND* band, VX_VALUE* row) {
  if (band->kind != kBandGroupHeader || !row || !g_lockingWriter) return true;
  if (row[0].i == 1) sqlite3_exec(g_lockingWriter, "begin exclusive", nullptr, nullptr, nullptr);
  if (row[0].i == 2) sqlite3_exec(g_lockingWriter, "rollback", nullptr, nullptr, nullptr);
  return true;
}

TEST_F(ReportSqlite, ADetailQueryStoppedByALockIsToldAfterLaterMasters) {
  const std::string path = std::string(::testing::TempDir()) + "lines_" + std::to_string(getpid()) + ".db";
  std::filesystem::remove(path);
  sqlite3* lines = nullptr;
  // Three connections take part: db holds the masters in memory, lines reads the details from the
  // file, and the writer locks that file. The masters are therefore never blocked.
  ASSERT_EQ(sqlite3_open(path.c_str(), &lines), SQLITE_OK);
  ASSERT_EQ(sqlite3_open(path.c_str(), &g_lockingWriter), SQLITE_OK);
  Exec("create table m (id int, name text); insert into m values (1, 'one'), (2, 'two'), (3, 'three')");
  Exec("create table l (mid int, what text); insert into l values (1, 'a'), (2, 'b'), (3, 'c')", g_lockingWriter);
  ASSERT_EQ(vx::U8(CompileMasterAndDetail("select what from l where mid = :id", "params = { id = \"[m.id]\" }", lines)),
            "");
  // The callback belongs to the report that the compile built, so it is set after compiling and
  // before generating.
  vxReport_SetBeforePrintCallback(vxReportDef_GetReport(def), LockAroundMasterTwo);
  vxPrintDoc_Generate(doc);
  // The missing "b" is the detail of master 2, whose query met the lock; "c" shows that reading
  // works again for master 3. The message checked next must survive that later success.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"one", "a", "two", "three", "c"}));
  EXPECT_NE(vxPrintDoc_Messages(doc).find(u"the report's data could not be read to the end: the database is busy"),
            std::u16string::npos)
      << vx::U8(vxPrintDoc_Messages(doc));
  // Document and definition go before the connection their detail query uses is closed. Clearing
  // g_lockingWriter afterwards turns the callback into a no-op.
  vxPrintDoc_Destroy(doc);
  doc = nullptr;
  vxReportDef_Destroy(def);
  def = nullptr;
  sqlite3_close(g_lockingWriter);
  g_lockingWriter = nullptr;
  sqlite3_close(lines);
  std::filesystem::remove(path);
}

// An endless recursive query that never yields a row would hold the
// preview for good: on a guarded connection it is stopped, and the report
// says why instead of looking like a report of no rows.
TEST_F(ReportSqlite, AnEndlessQueryIsStoppedAndSaysSo) {
  GuardReportDatabase(db);
  // x starts at 1 and only grows, so the condition x < 0 never holds and SQLite keeps working
  // inside a single step without returning a row.
  const char* endless = "with recursive c(x) as (select 1 union all select x + 1 from c) select x from c where x < 0";
  EXPECT_EQ(Compile(Report(endless, "[x]", "[[source.field]]\nname = \"x\"\nkind = \"int\"\n")), u"");
  // This returns only once the guard has stopped the query, so the test needs the guard's 10
  // seconds to run.
  vxPrintDoc_Generate(doc);
  EXPECT_NE(vxPrintDoc_Messages(doc).find(
                u"the report's data could not be read to the end: the query ran for more than 10 s and was stopped"),
            std::u16string::npos)
      << vx::U8(vxPrintDoc_Messages(doc));
}

TEST_F(ReportSqlite, SortingWrapsTheQueryWithQuotedColumns) {
  // The column's name is we"ird. Inside a quoted SQL name a double quote is written twice, and the
  // sort has to do the same when it names the column.
  Exec("create table t (\"we\"\"ird\" int, b text); insert into t values (1, 'x'), (3, 'y'), (2, 'z')");
  VXREPORT_SOURCE src;
  SqliteCursor* c = OpenSqliteQuery(db, u"select * from t", {}, &src);
  ASSERT_NE(c, nullptr);
  // A sort key is a column number and whether to sort descending. The table has columns 0 and 1,
  // so 2 is refused, and the cursor must remain usable for the valid key after it.
  const VXREPORT_SORTKEY bad{2, false};
  EXPECT_FALSE(src.Sort(src.p, &bad, 1));
  const VXREPORT_SORTKEY key{0, true};
  ASSERT_TRUE(src.Sort(src.p, &key, 1));
  // sqlite3_sql returns the text the statement was prepared from, which shows that Sort replaced
  // the statement with one wrapping the original query.
  EXPECT_EQ(std::string(sqlite3_sql(c->statement)), "select * from ( select * from t ) order by \"we\"\"ird\" desc");
  std::vector<int64_t> got;
  // Sort comes before Open, so the rows read are those of the wrapped query.
  src.Open(src.p);
  while (src.Next(src.p)) {
    VX_VALUE v;
    src.Value(src.p, 0, &v);
    got.push_back(v.i);
  }
  EXPECT_EQ(got, (std::vector<int64_t>{3, 2, 1}));
  FreeSqliteCursor(c);
}

// Queries as people write them end with a semicolon or a closing comment;
// the sort's wrapper must not break on them, or a grouped report would print
// its rows unsorted and its groups split.
TEST_F(ReportSqlite, SortingTakesQueriesEndedAsPeopleWriteThem) {
  Exec("create table t (a int, b text); insert into t values (1, 'x'), (3, 'y'), (2, 'z')");
  // Pasted unchanged into the wrapper's parentheses, a semicolon would end the statement early and
  // a closing line comment would swallow the parenthesis after it. The last query has -- inside a
  // string as well, so cutting the text at the first -- would damage it.
  const char* queries[] = {
      "select a, b from t;",
      "select a, b from t ;\n",
      "select a, b from t -- every row",
      "select a, b from t; -- every row",
      "select a, b from t /* every row */ ;",
      "select a, b from t where b <> '--'\n-- every row\n",
  };
  for (const char* query : queries) {
    SCOPED_TRACE(query);
    VXREPORT_SOURCE src;
    SqliteCursor* c = OpenSqliteQuery(db, vx::U16(query), {}, &src);
    ASSERT_NE(c, nullptr);
    const VXREPORT_SORTKEY key{0, true};
    EXPECT_TRUE(src.Sort(src.p, &key, 1));
    std::vector<int64_t> got;
    src.Open(src.p);
    while (src.Next(src.p)) {
      VX_VALUE v;
      src.Value(src.p, 0, &v);
      got.push_back(v.i);
    }
    // The rows were inserted as 1, 3, 2, so a sort that was silently skipped would show here.
    EXPECT_EQ(got, (std::vector<int64_t>{3, 2, 1}));
    FreeSqliteCursor(c);
  }
}

TEST_F(ReportSqlite, ChildQueryRunsPerMasterRow) {
  Exec("create table m (id int, name text); insert into m values (1, 'one'), (2, 'two'), (3, 'three');"
       "create table l (mid int, what text); insert into l values (1, 'a'), (1, 'b'), (3, 'c')");
  ASSERT_EQ(vx::U8(CompileMasterAndDetail("select what from l where mid = :id", "params = { id = \"[m.id]\" }")), "");
  vxPrintDoc_Generate(doc);
  // Master 2 has no rows in l and still prints its name, with nothing below it.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"one", "a", "b", "two", "three", "c"}));
  // Binding reports failure for a source name the definition does not have and for a null
  // connection.
  EXPECT_FALSE(vxReportSqlite_BindDef(def, u"nobody", db));
  EXPECT_FALSE(vxReportSqlite_BindDef(def, u"m", nullptr));
}

// A detail query whose parameter no param names, or which names a column
// the table no longer has, would leave every master row without its detail
// rows and look like a report of masters that have none: the compile
// refuses it.
TEST_F(ReportSqlite, ADetailQueryThatCannotRunIsReportedNotEmpty) {
  Exec("create table m (id int, name text); insert into m values (1, 'one');"
       "create table l (mid int, what text); insert into l values (1, 'a')");
  // In the accepted case one param feeds both $ID and @id: for master 1 the condition is mid = 1
  // or mid = 101, so its detail row is found.
  struct Case {
    const char* sql;
    const char* params;
    const char* errors;
  } cases[] = {
      {"select what from l where mid = :Master", "params = { id = \"[m.id]\" }", "source 'q': its data did not open"},
      {"select what from l where mid = ?", "params = { id = \"[m.id]\" }", "source 'q': its data did not open"},
      {"select item from l where mid = :id", "params = { id = \"[m.id]\" }", "source 'q': its data did not open"},
      // Letter case and the prefix do not matter, and a param may serve twice.
      {"select what from l where mid = $ID or mid = @id + 100", "params = { Id = \"[m.id]\" }", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vx::U8(CompileMasterAndDetail(c.sql, c.params)), c.errors) << c.sql;
    // A document exists exactly when no error is expected, so a refused query cannot leave a
    // report that prints masters alone.
    EXPECT_EQ(doc == nullptr, *c.errors != 0) << c.sql;
    vxPrintDoc_Destroy(doc);
    doc = nullptr;
    vxReportDef_Destroy(def);
    def = nullptr;
  }
}

TEST_F(ReportSqlite, DesignDatabasesStayInsideTheProjectFolder) {
  const std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / ("proj_" + std::to_string(getpid()));
  std::filesystem::create_directories(root / "data");
  const std::u16string folder = vx::U16(root.string());
  // The expected path starts from the resolved root because the temporary folder may itself be
  // reached through a link. sample.db is never created, so the path is given without the file
  // having to exist.
  EXPECT_EQ(DesignDatabasePath(folder, u"data/sample.db"), vx::U16((std::filesystem::weakly_canonical(root) / "data" /
                                                                    "sample.db").string()));
  // data/../../x.db begins inside the folder but ends one level above it, so the whole path has to
  // be worked out before it is judged; looking at its start is not enough.
  for (const char16_t* bad : {u"../sample.db", u"data/../../x.db", u"/etc/passwd", u"", u"."})
    EXPECT_EQ(DesignDatabasePath(folder, bad), u"") << vx::U8(bad);
  // out/x.db looks as if it were inside the project, but the link leads to /tmp. Only resolving
  // links before the comparison catches this.
  std::filesystem::create_directory_symlink("/tmp", root / "out");
  EXPECT_EQ(DesignDatabasePath(folder, u"out/x.db"), u"");
  // remove_all deletes the link itself and does not follow it, so /tmp is left untouched.
  std::filesystem::remove_all(root);
}

}  // namespace sqlite_test
}  // namespace ctltest
