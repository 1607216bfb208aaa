// Design rows of the report designer's preview: the made-up rows, reading a
// sample-rows text, and the array bindings they feed.

#include "design/reportdesigner/samplerows.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/text.h"
#include "tests/vxControls/vxControl/control_fixture.h"
#include "vxControls/vxReportDef/vxReportDef.h"

namespace samplerows_test {

constexpr char16_t kOrders[] =
    u"format = 1\n"
    u"[[source]]\nname = \"Orders\"\n"
    u"[[source.field]]\nname = \"Id\"\nkind = \"int\"\n"
    u"[[source.field]]\nname = \"Customer\"\n"
    u"[[source.field]]\nname = \"Total\"\nkind = \"float\"\n"
    u"[[source.field]]\nname = \"Paid\"\nkind = \"bool\"\n"
    u"[[source.field]]\nname = \"Day\"\nkind = \"date\"\n"
    u"[[source.field]]\nname = \"At\"\nkind = \"time\"\n"
    u"[[source]]\nname = \"Lines\"\nparent = \"Orders\"\n"
    u"[[source.field]]\nname = \"Qty\"\nkind = \"int\"\n"
    u"[[source.field]]\nname = \"Ship\"\nkind = \"date\"\n";

struct Fixture {
  explicit Fixture(std::u16string_view text) {
    std::u16string errors;
    def = vxReportDef_LoadText(text, &errors);
    EXPECT_NE(def, nullptr) << std::string(errors.begin(), errors.end());
  }
  ~Fixture() {
    vxReportDef_Destroy(def);
    ClearSampleRows(&state);
  }
  VX_VALUE Value(int32_t source, int32_t row, int32_t field) {
    VX_VALUE v;
    SampleRowValue(state.rows[size_t(source)], row, field, &v);
    return v;
  }
  VX_REPORTDEF* def = nullptr;
  SampleRowsState state;
};

TEST(SampleRows, MadeUpRowsOfEveryKind) {
  Fixture f(kOrders);
  std::u16string error;
  BindSampleRows(f.def, u"", u"", &f.state, &error);
  EXPECT_EQ(error, u"");
  ASSERT_EQ(f.state.rows.size(), 2u);
  ASSERT_EQ(SampleRowCount(f.state.rows[0]), 5);
  const char16_t* customers[] = {u"Customer 1", u"Customer 1", u"Customer 2", u"Customer 2", u"Customer 3"};
  for (int32_t r = 0; r < 5; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(f.Value(0, r, 0).i, 7 * (r + 1));
    EXPECT_EQ(f.Value(0, r, 1).s, customers[r]);
    EXPECT_DOUBLE_EQ(f.Value(0, r, 2).f, 2.5 + 2 * r);
    EXPECT_EQ(f.Value(0, r, 3).b, r % 2 == 0);
    const VX_VALUE day = f.Value(0, r, 4);
    EXPECT_EQ(day.kind, kKindDate);
    EXPECT_EQ(day.d.Year, 2026);
    EXPECT_EQ(day.d.Month, 1);
    EXPECT_EQ(day.d.Day, r + 1);
    const VX_VALUE at = f.Value(0, r, 5);
    EXPECT_EQ(at.t.Hour, 9);
    EXPECT_EQ(at.t.Minute, r + 1);
  }
  // Ten child rows, two under each order; the int runs to 70, the date to the 10th.
  EXPECT_EQ(SampleChildCount(f.state.rows[1], 0), 2);
  EXPECT_EQ(SampleChildCount(f.state.rows[1], 4), 2);
  VX_VALUE v;
  SampleChildValue(f.state.rows[1], 4, 1, 0, &v);
  EXPECT_EQ(v.i, 70);
  SampleChildValue(f.state.rows[1], 4, 1, 1, &v);
  EXPECT_EQ(v.d.Day, 10);
  const std::u16string text = WriteSampleRows(f.def);
  EXPECT_EQ(text.substr(0, text.find(u"\n\n")),
            u"# Design rows for the Report Designer's Preview: one [[Source]] table a row.\n"
            u"# A child source's rows name their master's row: _master = 1 is the first.");
  EXPECT_NE(text.find(u"\n[[Lines]]\n_master = 3\nQty = 35\nShip = \"2026-01-05\"\n"), std::u16string::npos);
}

TEST(SampleRows, ReadingAFile) {
  Fixture f(kOrders);
  std::u16string error;
  BindSampleRows(f.def, u"", u"[[Orders]]\nId = 4\nTotal = \"x\"\n[[Orders]]\nId = 5\n"
                             u"[[Lines]]\n_master = 2\nQty = 1\n[[Lines]]\n_master = 0\n[[Lines]]\n_master = \"a\"\n",
                 &f.state, &error);
  EXPECT_EQ(error, u"");
  EXPECT_EQ(SampleRowCount(f.state.rows[0]), 2);
  EXPECT_EQ(f.Value(0, 0, 0).i, 4);
  EXPECT_EQ(f.Value(0, 0, 2).kind, kKindNumber);
  EXPECT_DOUBLE_EQ(f.Value(0, 0, 2).f, 0);   // a string where a number belongs
  EXPECT_EQ(f.Value(0, 1, 2).kind, kKindEmpty);  // no key: empty
  EXPECT_EQ(SampleChildCount(f.state.rows[1], 1), 1);
  EXPECT_EQ(SampleChildCount(f.state.rows[1], 0), 1);  // not an integer: the first master row
  BindSampleRows(f.def, u"", u"[[Orders\n", &f.state, &error);
  EXPECT_NE(error, u"");
  EXPECT_TRUE(f.state.rows.empty());
}

// Names that need quotes in TOML (a blank, a full stop) were written bare,
// which made the made-up text unreadable or read as other tables.
TEST(SampleRows, NamesThatNeedQuotesRoundTrip) {
  Fixture f(u"format = 1\n[[source]]\nname = \"Order Lines\"\n"
            u"[[source.field]]\nname = \"Unit.Price\"\nkind = \"int\"\n");
  ASSERT_NE(f.def, nullptr);
  const std::u16string text = WriteSampleRows(f.def);
  EXPECT_NE(text.find(u"[[\"Order Lines\"]]\n\"Unit.Price\" = 7\n"), std::u16string::npos);
  std::u16string error;
  ReadSampleRows(f.def, text, &f.state, &error);
  EXPECT_EQ(error, u"");
  ASSERT_EQ(f.state.rows.size(), 1u);
  EXPECT_EQ(SampleRowCount(f.state.rows[0]), 5);
  EXPECT_EQ(f.Value(0, 4, 0).i, 35);
}

// A report folder with a design database beside the report: items.db holds
// two rows the made-up rows could never give.
class DesignDatabase : public ctltest::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    folder = std::filesystem::path(::testing::TempDir()) / ("designdb_" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    MakeDatabase(folder / "items.db");
  }
  void TearDown() override {
    Release();
    std::filesystem::remove_all(folder);
    ControlTest::TearDown();
  }
  static void MakeDatabase(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "create table items( name text, qty integer );"
                           "insert into items values( 'nut', 9 ), ( 'bolt', 3 );"
                           "create table parts( item text, part text );"
                           "insert into parts values( 'bolt', 'head' ), ( 'nut', 'thread' );",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  // Binds a report over Items (and, with a child, its Parts) and returns the
  // texts of its pages, in order.
  std::vector<std::string> Preview(const std::string& designDb, const std::string& child = "") {
    // A child source comes with a detail report of its own under each item.
    const std::string childBands =
        child.empty() ? ""
                      : "[[band]]\nid = \"dr\"\nkind = \"detail_report\"\nparent = \"d\"\nsource = \"Parts\"\n"
                        "[[band]]\nid = \"cd\"\nkind = \"detail\"\nparent = \"dr\"\n"
                        "[[item]]\nid = \"p\"\nband = \"cd\"\nkind = \"field\"\nexpr = \"[part]\"\n"
                        "rect = [0, 0, 100, 14]\n";
    Release();
    std::string text =
        "format = 1\n[[source]]\nname = \"Items\"\nkind = \"sqlite\"\n"
        "sql = \"" + sql + "\"\ndesign_db = \"" + designDb + "\"\n"
        "[[source.field]]\nname = \"name\"\n[[source.field]]\nname = \"qty\"\nkind = \"int\"\n" + child +
        "[[band]]\nid = \"d\"\nkind = \"detail\"\nsource = \"Items\"\n"
        "[[item]]\nid = \"n\"\nband = \"d\"\nkind = \"field\"\nexpr = \"[name]\"\nrect = [0, 0, 100, 14]\n"
        "[[item]]\nid = \"q\"\nband = \"d\"\nkind = \"field\"\nexpr = \"[qty]\"\nrect = [100, 0, 100, 14]\n" +
        childBands;
    std::u16string errors;
    def = vxReportDef_LoadText(vx::Utf16FromUtf8(text), &errors);
    EXPECT_NE(def, nullptr) << vx::Utf8FromUtf16(errors);
    if (!def) return {};
    BindSampleRows(def, vx::Utf16FromUtf8((reportFolder.empty() ? folder : reportFolder).string()), u"", &state,
                   &errors, vx::Utf16FromUtf8(project.string()));
    EXPECT_EQ(errors, u"");
    doc = vxReportDef_CreateDoc(def, &errors);
    EXPECT_NE(doc, nullptr) << vx::Utf8FromUtf16(errors);
    std::vector<std::string> out;
    if (!doc) return out;
    vxPrintDoc_Generate(doc);
    for (int32_t p = 0; p < vxPrintDoc_PageCount(doc); ++p)
      for (int32_t i = 0; i < vxPrintDoc_OpCount(doc, p); ++i) {
        PageOpInfo op{};
        vxPrintDoc_GetOp(doc, p, i, &op);
        if (op.Kind == PageOpKind::Text) out.push_back(op.Text);
      }
    return out;
  }
  // The order the surface keeps: the definition first, then the databases.
  void Release() {
    vxPrintDoc_Destroy(doc);
    doc = nullptr;
    vxReportDef_Destroy(def);
    def = nullptr;
    CloseDesignDatabases(&state);
    ClearSampleRows(&state);
  }
  std::filesystem::path folder;
  std::filesystem::path reportFolder;  // the folder when empty
  std::filesystem::path project;       // none when empty
  std::string sql = "select name, qty from items order by qty";
  VX_REPORTDEF* def = nullptr;
  VX_PRINTDOC* doc = nullptr;
  SampleRowsState state;
};

const std::vector<std::string> kMadeUp = {"name 1", "7", "name 1", "14", "name 2", "21", "name 2", "28", "name 3", "35"};

TEST_F(DesignDatabase, BesideTheReportItIsReadInsteadOfMadeUpRows) {
  EXPECT_EQ(Preview("items.db"), (std::vector<std::string>{"bolt", "3", "nut", "9"}));
  EXPECT_EQ(state.designSources, (std::vector<std::u16string>{u"Items"}));
  EXPECT_EQ(state.designDatabases.size(), 1u);
  EXPECT_TRUE(CanUseDesignDb(def, 0, vx::Utf16FromUtf8(folder.string())));
  // Opened read-only: the preview never writes to the user's data.
  ASSERT_EQ(state.designDatabases.size(), 1u);
  EXPECT_EQ(sqlite3_db_readonly(state.designDatabases[0], "main"), 1);
  Release();
  EXPECT_TRUE(state.designDatabases.empty());

  EXPECT_TRUE(state.notes.empty());
  // Renamed away, the preview falls back to the made-up rows, and says so.
  std::filesystem::rename(folder / "items.db", folder / "old.db");
  EXPECT_EQ(Preview("items.db"), kMadeUp);
  EXPECT_TRUE(state.designSources.empty());
  EXPECT_TRUE(state.designDatabases.empty());
  EXPECT_EQ(state.notes, (std::vector<std::u16string>{u"sample rows: no design database found"}));
}

// New Report puts a report in a folder of its own: its design database is
// looked for there, then in the project folder, and never outside the
// project.
TEST_F(DesignDatabase, TheProjectFolderIsSearchedAfterTheReportsOwn) {
  reportFolder = folder / "rptItems";
  std::filesystem::create_directories(reportFolder);
  EXPECT_EQ(Preview("items.db"), kMadeUp);  // no project known: the report's folder alone
  EXPECT_EQ(state.notes, (std::vector<std::u16string>{u"sample rows: no design database found"}));
  project = folder;
  EXPECT_EQ(Preview("items.db"), (std::vector<std::string>{"bolt", "3", "nut", "9"}));
  EXPECT_TRUE(state.notes.empty());
  EXPECT_TRUE(CanUseDesignDb(def, 0, vx::Utf16FromUtf8(reportFolder.string()), vx::Utf16FromUtf8(project.string())));
  EXPECT_EQ(Preview("../items.db"), (std::vector<std::string>{"bolt", "3", "nut", "9"}));
  // The report's own folder comes first.
  std::filesystem::copy_file(folder / "items.db", reportFolder / "items.db");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((reportFolder / "items.db").string().c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "update items set name = 'own ' || name;", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  EXPECT_EQ(Preview("items.db"), (std::vector<std::string>{"own bolt", "3", "own nut", "9"}));
  // Out of the project, by a relative path or a link, nothing opens.
  project = reportFolder;
  std::filesystem::create_directory_symlink(folder, reportFolder / "up");
  for (const char* name : {"../items.db", "up/items.db"}) {
    SCOPED_TRACE(name);
    std::filesystem::remove(reportFolder / "items.db");
    EXPECT_EQ(Preview(name), kMadeUp);
    EXPECT_TRUE(state.designDatabases.empty());
  }
}

// A report's query may only read its design database: ATTACH, DETACH,
// PRAGMA, load_extension and writes are refused when the query is
// prepared, so nothing outside the database is read or made, and the
// preview says why it shows sample rows instead.
TEST_F(DesignDatabase, AQueryThatDoesMoreThanReadIsRefusedWithAMessage) {
  const std::filesystem::path made = folder.parent_path() / ("attached_" + std::to_string(getpid()) + ".db");
  std::filesystem::remove(made);
  struct Case {
    std::string sql;
    std::u16string note;
  } cases[] = {
      {"attach database '" + made.string() + "' as other", u"ATTACH is refused"},
      {"detach database main", u"DETACH is refused"},
      {"pragma table_info(items)", u"PRAGMA table_info is refused"},
      {"select load_extension('./nothing')", u"load_extension is refused"},
      {"insert into items values( 'x', 1 )", u"writing is refused"},
      {"select name, qty from items where qty > 100; delete from items", u""},  // only the first statement runs
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    sql = c.sql;
    const std::vector<std::string> rows = Preview("items.db");
    if (c.note.empty()) {
      EXPECT_TRUE(rows.empty());
      EXPECT_TRUE(state.notes.empty());
      continue;
    }
    EXPECT_EQ(rows, kMadeUp);
    EXPECT_EQ(state.notes, (std::vector<std::u16string>{u"source 'Items': " + c.note +
                                                         u": a report only reads its database"}));
    EXPECT_FALSE(std::filesystem::exists(made));
  }
  // The database is as it was.
  sql = "select name, qty from items order by qty";
  EXPECT_EQ(Preview("items.db"), (std::vector<std::string>{"bolt", "3", "nut", "9"}));
}

TEST_F(DesignDatabase, TheFieldsOfADesignQuery) {
  const std::u16string here = vx::Utf16FromUtf8(folder.string());
  std::u16string problem;
  EXPECT_EQ(DesignQueryFields(u"select name, qty, qty * 1.5 as half from items", u"items.db", here, u"", &problem),
            u"name, qty:int, half:float");
  EXPECT_EQ(DesignQueryFields(u"select * from parts", u"items.db", here + u"/rptX", here, &problem), u"item, part");
  struct Case {
    std::u16string sql, db, problem;
  } cases[] = {
      {u"select name from items", u"gone.db", u"no design database found"},
      {u"select nothing from items", u"items.db", u"its query does not run on the design database"},
      {u"attach database 'x.db' as x", u"items.db", u"ATTACH is refused: a report only reads its database"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(vx::Utf8FromUtf16(c.sql));
    problem.clear();
    EXPECT_EQ(DesignQueryFields(c.sql, c.db, here, u"", &problem), u"");
    EXPECT_EQ(problem, c.problem);
  }
}

TEST_F(DesignDatabase, WhatIsNoUsableDatabaseFallsBackToDesignRows) {
  // A folder of that name, a file that is no database, and a query the
  // database cannot answer: each previews the made-up rows.
  std::filesystem::create_directory(folder / "dir.db");
  {
    std::FILE* f = std::fopen((folder / "text.db").string().c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("no database at all, just some text that is long enough to be read as a header", f);
    std::fclose(f);
  }
  for (const char* name : {"dir.db", "text.db", "missing.db"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Preview(name), kMadeUp);
    EXPECT_TRUE(state.designSources.empty());
  }
  // The handle of a database that cannot answer the query stays listed until
  // the preview ends, and is closed with the rest.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((folder / "other.db").string().c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "create table unrelated( x );", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  EXPECT_EQ(Preview("other.db"), kMadeUp);
  EXPECT_TRUE(state.designSources.empty());
  EXPECT_EQ(state.designDatabases.size(), 1u);
}

// A report file can come from anywhere; its preview opens only databases
// inside the report's own folder.
TEST_F(DesignDatabase, OnlyAFileInsideTheReportFolderIsOpened) {
  const std::filesystem::path outside = folder.parent_path() / ("outside_" + std::to_string(getpid()) + ".db");
  MakeDatabase(outside);
  for (const std::string& name : {std::string("../") + outside.filename().string(), outside.string()}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Preview(name), kMadeUp);
    EXPECT_TRUE(state.designDatabases.empty());
  }
  std::filesystem::remove(outside);
  std::filesystem::create_directories(folder / "data");
  std::filesystem::rename(folder / "items.db", folder / "data" / "items.db");
  EXPECT_EQ(Preview("data/items.db"), (std::vector<std::string>{"bolt", "3", "nut", "9"}));
}

TEST_F(DesignDatabase, AMasterAndItsChildReadTheirDatabasesTogetherOrNotAtAll) {
  const std::string partsSql = "sql = \"select part from parts where item = :name\"\n"
                               "params = { name = \"[Items.name]\" }\n[[source.field]]\nname = \"part\"\n";
  const std::string withDb = "[[source]]\nname = \"Parts\"\nparent = \"items\"\nkind = \"sqlite\"\n"
                             "design_db = \"items.db\"\n" + partsSql;
  const std::string withoutDb = "[[source]]\nname = \"Parts\"\nparent = \"Items\"\nkind = \"sqlite\"\n" + partsSql;
  EXPECT_EQ(Preview("items.db", withDb), (std::vector<std::string>{"bolt", "3", "head", "nut", "9", "thread"}));
  EXPECT_EQ(state.designSources, (std::vector<std::u16string>{u"Items", u"Parts"}));
  // The child without a database of its own keeps its master on design
  // rows too: a child's rows can only hang under a master bound like it.
  EXPECT_EQ(Preview("items.db", withoutDb),
            (std::vector<std::string>{"name 1", "7",  "part 1", "part 1", "name 1", "14", "part 2", "part 2",
                                      "name 2", "21", "part 3", "part 3", "name 2", "28", "part 4", "part 4",
                                      "name 3", "35", "part 5", "part 5"}));
  EXPECT_TRUE(state.designSources.empty());
  EXPECT_FALSE(CanUseDesignDb(def, 0, vx::Utf16FromUtf8(folder.string())));
  EXPECT_FALSE(CanUseDesignDb(def, 1, vx::Utf16FromUtf8(folder.string())));
  // And a child whose master has no usable database stays on design rows.
  (void)Preview("missing.db", withDb);
  EXPECT_TRUE(state.designSources.empty());
}

}  // namespace samplerows_test
