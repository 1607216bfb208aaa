// Reports of many rows from an array: a million rows, each a group of its
// own with its sum in the header and "Page n of m" in the page footer (a
// text that waits for the page count on every page); and one master row
// with 300,000 child rows that its detail report sorts. The time to lay out
// every page grows with the rows, not with rows times pages: the goals are
// 3 s for the million and 1 s for the child rows.
#include <SDL3/SDL.h>
#include <SDL3_ttf/SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "base/text.h"
#include "vxControls/vxAssets/vxAssets.h"
#include "vxControls/vxReportDef/vxReportDef.h"
#include "bench/verdict.h"

namespace {

const char* kHead =
    "format = 1\n[report]\ntitle = \"Rows\"\npaper = \"a4\"\n"
    "[[source]]\nname = \"S\"\nkind = \"array\"\n[[source.field]]\nname = \"N\"\nkind = \"int\"\n";

const char* kGroups =
    "[[band]]\nid = \"gh\"\nkind = \"group_header\"\ngroup = \"[N]\"\nheight = 10\n"
    "[[item]]\nid = \"s\"\nband = \"gh\"\nkind = \"field\"\nexpr = \"Sum([N])\"\n"
    "[[band]]\nid = \"d\"\nkind = \"detail\"\nheight = 0\n"
    "[[band]]\nid = \"pf\"\nkind = \"page_footer\"\n"
    "[[item]]\nid = \"p\"\nband = \"pf\"\nkind = \"field\"\n"
    "expr = \"\\\"Page \\\" & PageNumber & \\\" of \\\" & PageCount\"\n";

const char* kChildren =
    "[[source]]\nname = \"L\"\nparent = \"S\"\nkind = \"array\"\nsort = \"K\"\n"
    "[[source.field]]\nname = \"K\"\nkind = \"int\"\n"
    "[[band]]\nid = \"d\"\nkind = \"detail\"\nheight = 0\n"
    "[[band]]\nid = \"dr\"\nkind = \"detail_report\"\nparent = \"d\"\nsource = \"L\"\n"
    "[[band]]\nid = \"cd\"\nkind = \"detail\"\nparent = \"dr\"\nheight = 0\n"
    "[[band]]\nid = \"cf\"\nkind = \"report_footer\"\nparent = \"dr\"\n"
    "[[item]]\nid = \"f\"\nband = \"cf\"\nkind = \"field\"\nexpr = \"First([K]) & \\\" \\\" & Last([K])\"\n";

int32_t Count(void* rows) { return *static_cast<int32_t*>(rows); }
void Value(void*, int32_t row, int32_t, VX_VALUE* out) { out->SetInt(row); }
int32_t ChildCount(void* rows, int32_t) { return *static_cast<int32_t*>(rows); }
// Keys in falling order: the sort has every row to move.
void ChildValue(void* rows, int32_t, int32_t row, int32_t, VX_VALUE* out) {
  out->SetInt(*static_cast<int32_t*>(rows) - row);
}

void Start() {
  static bool started = false;
  if (started) return;
  started = true;
  SDL_SetHint(SDL_HINT_VIDEO_DRIVER, "offscreen");
  SDL_Init(SDL_INIT_VIDEO);
  TTF_Init();
  RegisterAssets();
}

// Seconds to compile and lay out every page; 0 pages when it did not compile.
double LayOut(const std::string& text, int32_t rows, int32_t children, int32_t* pages) {
  Start();
  std::u16string errors;
  VX_REPORTDEF* def = vxReportDef_LoadText(vx::U16(text), &errors);
  *pages = 0;
  if (!def) return 0;
  int32_t master = 1;
  if (children > 0) {
    vxReportDef_BindArray(def, u"S", &master, Count, Value);
    vxReportDef_BindArrayChild(def, u"L", &children, ChildCount, ChildValue);
  } else {
    vxReportDef_BindArray(def, u"S", &rows, Count, Value);
  }
  const auto t0 = std::chrono::steady_clock::now();
  VX_PRINTDOC* doc = vxReportDef_CreateDoc(def, &errors);
  if (doc) *pages = vxPrintDoc_Generate(doc);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  vxPrintDoc_Destroy(doc);
  vxReportDef_Destroy(def);
  return seconds;
}

void BM_MillionGroupsWithPageCount(benchmark::State& state) {
  double seconds = 0;
  int32_t pages = 0;
  for (auto _ : state) seconds = LayOut(std::string(kHead) + kGroups, 1000000, 0, &pages);
  if (pages == 0) return state.SkipWithError("the report did not compile");
  state.counters["pages"] = pages;
  std::printf("a million groups, %d pages: %.0f ms (goal under 3000 ms: %s)\n", pages, seconds * 1000,
              seconds < 3.0 ? "holds" : "misses");
  benchverdict::AtMost("a million one-row groups with Page n of m", seconds * 1000, 3000, "ms");
}
BENCHMARK(BM_MillionGroupsWithPageCount)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SortedChildRows(benchmark::State& state) {
  double seconds = 0;
  int32_t pages = 0;
  for (auto _ : state) seconds = LayOut(std::string(kHead) + kChildren, 1, 300000, &pages);
  if (pages == 0) return state.SkipWithError("the report did not compile");
  std::printf("300,000 sorted child rows: %.0f ms (goal under 1000 ms: %s)\n", seconds * 1000,
              seconds < 1.0 ? "holds" : "misses");
  benchverdict::AtMost("300,000 child rows sorted under one master", seconds * 1000, 1000, "ms");
}
BENCHMARK(BM_SortedChildRows)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

VX_BENCHMARK_MAIN();
