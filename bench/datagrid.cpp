// DataGrid in a real offscreen window. A virtual-mode grid of 1,000,000
// rows by 10 columns: Page Down handed to the body with the frame drawn and
// presented after it, and an internal sort of all rows by one column (every
// cell read once through CellValueNeeded). An own-storage grid of 100,000
// rows: filling it inside one update batch, sorting it and filtering it.
// Goals: page down plus repaint under 5 ms, the sort of 1,000,000 rows
// under 400 ms.
#include <SDL3/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <string>

#include "bench/offscreen_window.h"
#include "vxControls/vxDataGrid/vxDataGrid.h"
#include "vxControls/vxDataGrid/vxDataGridInternal.h"
#include "vxControls/vxHost/vxHost.h"
#include "bench/verdict.h"

namespace {

constexpr int64_t kVirtualRows = 1000000;
constexpr int64_t kOwnRows = 100000;
constexpr int kColumns = 10;

// A fixed pseudo-random number per cell, so that sorting has work to do.
void Needed(VX_WIDGET*, int64_t row, int64_t col, VXDG_VALUE* v) {
  uint64_t x = uint64_t(row) * 0x9E3779B97F4A7C15ull + uint64_t(col);
  x ^= x >> 29;
  v->SetInt(int64_t(x % 1000003));
}

struct Window {
  VX_HOST* host = nullptr;
  VX_WIDGET* virt = nullptr;
  VX_WIDGET* own = nullptr;
  Window() {
    host = benchwin::OpenOffscreenHost(1000, 600);
    virt = vxDataGrid_Create(vxHost_Root(host), 10);
    vxWidget_SetBounds(virt, 0, 0, 1000, 600);
    for (int c = 0; c < kColumns; ++c)
      vxDataGrid_AddColumnEx(virt, u"C" + std::u16string(1, char16_t(u'0' + c)), VXDG_COL_NUMBER, 90, kKindWhole);
    vxDataGrid_SetVirtual(virt, true);
    vxDataGrid_SetCellValueNeededCallback(virt, Needed);
    vxDataGrid_SetRowCount(virt, kVirtualRows);
    own = vxDataGrid_Create(vxHost_Root(host), 20);
    vxWidget_SetBounds(own, 0, 0, 1000, 600);
    vxWidget_SetVisible(own, false);
    vxDataGrid_AddColumnEx(own, u"Name", VXDG_COL_TEXT, 120);
    vxDataGrid_AddColumnEx(own, u"Value", VXDG_COL_NUMBER, 90);
  }
};

Window& W() {
  static Window w;
  return w;
}

double Ms(Uint64 a, Uint64 b) { return double(b - a) * 1000.0 / double(SDL_GetPerformanceFrequency()); }

void BM_VirtualPageDownAndRepaint(benchmark::State& state) {
  Window& w = W();
  DataGridState* s = vxdg::State(w.virt);
  vxHost_SetFocus(w.host, s->nodes.bodyNode);
  vxHost_Render(w.host, true);
  double keyMs = 0, paintMs = 0;
  // The process's CPU time beside the wall clock: on a loaded machine the
  // wall clock also counts the time the process waited for a core.
  const std::clock_t cpu0 = std::clock();
  for (auto _ : state) {
    if (s->sel.currentRow > kVirtualRows - 100) s->sel.currentRow = 0;
    VX_EVENT e{};
    e.kind = VX_EV_KEYDOWN;
    e.key = SDLK_PAGEDOWN;
    const Uint64 t0 = SDL_GetPerformanceCounter();
    vxWidget_Send(s->nodes.bodyNode, &e);
    const Uint64 t1 = SDL_GetPerformanceCounter();
    vxHost_Render(w.host, true);
    const Uint64 t2 = SDL_GetPerformanceCounter();
    keyMs += Ms(t0, t1);
    paintMs += Ms(t1, t2);
  }
  const double n = double(state.iterations());
  const double cpuMs = double(std::clock() - cpu0) * 1000.0 / CLOCKS_PER_SEC / n;
  state.counters["key_ms"] = keyMs / n;
  state.counters["paint_ms"] = paintMs / n;
  state.counters["cpu_ms"] = cpuMs;
  std::printf("virtual 1,000,000 x 10: page down %.3f ms + repaint %.3f ms (goal: under 5 ms together: %s); "
              "CPU %.3f ms\n",
              keyMs / n, paintMs / n, (keyMs + paintMs) / n < 5 ? "holds" : "misses", cpuMs);
  benchverdict::AtMost("virtual 1,000,000 x 10: page down and repaint", (keyMs + paintMs) / n, 5.0, "ms");
}
BENCHMARK(BM_VirtualPageDownAndRepaint)->Unit(benchmark::kMillisecond);

void BM_VirtualInternalSort(benchmark::State& state) {
  Window& w = W();
  DataGridState* s = vxdg::State(w.virt);
  vxDataGrid_SetSortMode(w.virt, VXDG_SORT_INTERNAL);
  double total = 0;
  for (auto _ : state) {
    s->view.sortKeys.clear();
    const Uint64 t0 = SDL_GetPerformanceCounter();
    vxdg::ToggleSort(s, 3, false);
    total += Ms(t0, SDL_GetPerformanceCounter());
  }
  state.counters["rows"] = double(s->view.viewRowCount);
  std::printf("virtual internal sort of 1,000,000 rows: %.1f ms (goal: under 400 ms)\n",
              total / double(state.iterations()));
  benchverdict::AtMost("virtual internal sort of 1,000,000 rows", total / double(state.iterations()), 400, "ms");
}
BENCHMARK(BM_VirtualInternalSort)->Unit(benchmark::kMillisecond)->Iterations(3);

void FillOwn(VX_WIDGET* g) {
  vxDataGrid_BeginUpdate(g);
  vxDataGrid_SetRowCount(g, 0);
  vxDataGrid_SetRowCount(g, kOwnRows);
  for (int64_t r = 0; r < kOwnRows; ++r) {
    const std::string name = "Row " + std::to_string((r * 7919) % kOwnRows);
    vxDataGrid_SetCellText(g, r, 0, std::u16string(name.begin(), name.end()));
    vxDataGrid_SetCellFloat(g, r, 1, double((r * 104729) % 100003) / 7.0);
  }
  vxDataGrid_EndUpdate(g);
}

void BM_OwnFillSortFilter(benchmark::State& state) {
  Window& w = W();
  DataGridState* s = vxdg::State(w.own);
  double fill = 0, sort = 0, filter = 0;
  for (auto _ : state) {
    vxdg::ApplyFilterText(s, 1, u"", false);
    s->view.sortKeys.clear();
    const Uint64 t0 = SDL_GetPerformanceCounter();
    FillOwn(w.own);
    const Uint64 t1 = SDL_GetPerformanceCounter();
    vxdg::ToggleSort(s, 0, false);
    const Uint64 t2 = SDL_GetPerformanceCounter();
    vxdg::ApplyFilterText(s, 1, u"100..5000", false);
    const Uint64 t3 = SDL_GetPerformanceCounter();
    fill += Ms(t0, t1), sort += Ms(t1, t2), filter += Ms(t2, t3);
  }
  const double n = double(state.iterations());
  state.counters["fill_ms"] = fill / n;
  state.counters["sort_ms"] = sort / n;
  state.counters["filter_ms"] = filter / n;
  std::printf("own storage 100,000 rows: fill %.1f ms, sort by text %.1f ms, filter and re-sort %.1f ms (%lld rows kept)\n",
              fill / n, sort / n, filter / n, static_cast<long long>(s->view.viewRowCount));
}
BENCHMARK(BM_OwnFillSortFilter)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

VX_BENCHMARK_MAIN();
