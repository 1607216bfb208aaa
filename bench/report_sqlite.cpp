// A report of 100,000 rows read from SQLite, grouped on one level with a
// group total and a report total: the time to compile it, to lay out every
// page, and to write the PDF. The goal is under 2 s for the whole and under
// 1 s without the PDF.
#include <SDL3/SDL.h>
#include <SDL3_ttf/SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "base/text.h"
#include "vxControls/vxAssets/vxAssets.h"
#include "vxControls/vxPdf/vxPdf.h"
#include "vxControls/vxReportSqlite/vxReportSqlite.h"
#include "bench/verdict.h"

namespace {

// Times one report in three separately clocked stages over an in-memory SQLite table that is
// filled once. Database() sets up SDL, the text library, the assets and the PDF module, then hands
// back the same filled connection on later calls. The benchmark loads the report text, binds that
// connection to its source, creates the document, lays out the pages and writes the PDF into a
// string. The stage times end as counters and as two verdicts, which the main at the end turns
// into the exit code.
constexpr int kRows = 100000;

// The source name "o" is the key that the bind call below uses, and the selected columns must
// match the table made in Database(). Rows are inserted with the regions interleaved, so the sort
// on region and id is what brings each group's rows together.
const char* kReport =
    "format = 1\n[report]\ntitle = \"Orders\"\npaper = \"a4\"\n"
    "[[source]]\nname = \"o\"\nkind = \"sqlite\"\nsql = \"select region, id, amount, placed from orders\"\n"
    "sort = \"region, id\"\n"
    "[[source.field]]\nname = \"region\"\n[[source.field]]\nname = \"id\"\nkind = \"int\"\n"
    "[[source.field]]\nname = \"amount\"\nkind = \"float\"\n[[source.field]]\nname = \"placed\"\nkind = \"date\"\n"
    "[[band]]\nid = \"ph\"\nkind = \"page_header\"\n[[band]]\nid = \"gh\"\nkind = \"group_header\"\n"
    "group = \"[region]\"\n[[band]]\nid = \"d\"\nkind = \"detail\"\nheight = 14\n"
    "[[band]]\nid = \"gf\"\nkind = \"group_footer\"\n[[band]]\nid = \"rf\"\nkind = \"report_footer\"\n"
    "[[band]]\nid = \"pf\"\nkind = \"page_footer\"\n"
    "[[item]]\nid = \"t\"\nband = \"ph\"\ntext = \"{title}\"\n"
    "[[item]]\nid = \"r\"\nband = \"gh\"\nkind = \"field\"\nexpr = \"[region]\"\n"
    "[[item]]\nid = \"gs\"\nband = \"gh\"\nrect = [200, 0, 200, 14]\ntext = \"total {Sum([amount])}\"\n"
    "[[item]]\nid = \"i\"\nband = \"d\"\nkind = \"field\"\nexpr = \"[id]\"\nrect = [0, 0, 60, 14]\n"
    "[[item]]\nid = \"a\"\nband = \"d\"\nkind = \"field\"\nexpr = \"[amount]\"\nformat = \"#,##0.00\"\n"
    "rect = [60, 0, 100, 14]\nalign = \"right\"\n"
    "[[item]]\nid = \"p\"\nband = \"d\"\nkind = \"field\"\nexpr = \"[placed]\"\nrect = [180, 0, 100, 14]\n"
    "[[item]]\nid = \"f\"\nband = \"gf\"\nkind = \"field\"\nexpr = \"Sum([amount])\"\nformat = \"#,##0.00\"\n"
    "[[item]]\nid = \"n\"\nband = \"rf\"\nkind = \"field\"\nexpr = \"Count() & \\\" rows\\\"\"\n"
    "[[item]]\nid = \"pn\"\nband = \"pf\"\ntext = \"Page {p} of {n}\"\n";

// The connection is kept in a static and stays open until the process ends.
sqlite3* Database() {
  static sqlite3* db = nullptr;
  if (db) return db;
  // SDL picks its video driver during SDL_Init, so the hint has to come first.
  SDL_SetHint(SDL_HINT_VIDEO_DRIVER, "offscreen");
  SDL_Init(SDL_INIT_VIDEO);
  TTF_Init();
  RegisterAssets();
  InitPdfModule();
  sqlite3_open(":memory:", &db);
  sqlite3_exec(db, "create table orders (region text, id integer, amount real, placed date)", nullptr, nullptr,
               nullptr);
  // One transaction around all the inserts; otherwise SQLite would commit each row on its own.
  sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "insert into orders values (?, ?, ?, ?)", -1, &st, nullptr);
  static const char* regions[] = {"North", "South", "East", "West", "Central"};
  for (int i = 0; i < kRows; ++i) {
    // The names are string literals that outlive the statement, so SQLite need not copy them. Five
    // names in turn give 20,000 rows per region.
    sqlite3_bind_text(st, 1, regions[i % 5], -1, SQLITE_STATIC);
    sqlite3_bind_int(st, 2, i + 1);
    // Amounts run from 0.00 to 99.99: row 271 gives 10027 % 10000 = 27, so 0.27. The largest
    // product, 99999 * 37, still fits an int.
    sqlite3_bind_double(st, 3, (i * 37 % 10000) / 100.0);
    char date[16];
    // Days stop at 28 so that every month has them; i = 30 gives 2026-07-03.
    std::snprintf(date, sizeof date, "2026-%02d-%02d", i % 12 + 1, i % 28 + 1);
    // The buffer is overwritten on the next pass, so SQLite must take its own copy.
    sqlite3_bind_text(st, 4, date, -1, SQLITE_TRANSIENT);
    sqlite3_step(st);
    // A stepped statement must be reset before it can take new bindings.
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
  return db;
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void BM_Report100kRows(benchmark::State& state) {
  // Called before the loop, so filling the table is in none of the figures.
  sqlite3* db = Database();
  double compile = 0, layout = 0, pdf = 0;
  int32_t pages = 0;
  for (auto _ : state) {
    std::u16string errors;
    auto t0 = std::chrono::steady_clock::now();
    VX_REPORTDEF* def = vxReportDef_LoadText(vx::U16(kReport), &errors);
    vxReportSqlite_BindDef(def, u"o", db);
    VX_PRINTDOC* doc = vxReportDef_CreateDoc(def, &errors);
    // Returning here records no verdict, so the bench then exits with 1.
    if (!doc) {
      state.SkipWithError(vx::U8(errors).c_str());
      vxReportDef_Destroy(def);
      return;
    }
    compile = Seconds(t0);
    auto t1 = std::chrono::steady_clock::now();
    // The work is all in the condition: it repeats until the call returns false, and only then is
    // the page count read.
    while (GeneratePages(doc, 100)) {
    }
    layout = Seconds(t1);
    pages = vxPrintDoc_PageCount(doc);
    auto t2 = std::chrono::steady_clock::now();
    std::string out;
    WritePdf(doc, out, nullptr);
    pdf = Seconds(t2);
    benchmark::DoNotOptimize(out.data());
    // Both are released after the last clock reading, the document before the definition it was
    // created from.
    vxPrintDoc_Destroy(doc);
    vxReportDef_Destroy(def);
  }
  state.counters["pages"] = pages;
  state.counters["compile_ms"] = compile * 1000;
  state.counters["layout_ms"] = layout * 1000;
  state.counters["pdf_ms"] = pdf * 1000;
  std::printf("compile %.1f ms, run and paginate %.1f ms (%d pages), PDF %.1f ms; without the PDF %.1f ms, whole %.1f ms\n",
              compile * 1000, layout * 1000, pages, pdf * 1000, (compile + layout) * 1000,
              (compile + layout + pdf) * 1000);
  std::printf("goals: without the PDF under 1000 ms: %s; whole under 2000 ms: %s\n",
              compile + layout < 1.0 ? "holds" : "misses", compile + layout + pdf < 2.0 ? "holds" : "misses");
  benchverdict::AtMost("report of 100,000 rows without the PDF", (compile + layout) * 1000, 1000, "ms");
  benchverdict::AtMost("report of 100,000 rows with the PDF", (compile + layout + pdf) * 1000, 2000, "ms");
}
// Each pass overwrites the stage times, so a single iteration makes the figures those of the one
// run.
BENCHMARK(BM_Report100kRows)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

VX_BENCHMARK_MAIN();
