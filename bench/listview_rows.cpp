// A ListTree of 100,000 rows in a real offscreen window: filling it inside
// one update batch, and scrolling by a page with the repaint that follows
// (Page Down as a real key event dispatched by the host, which also presents
// the window, then a full frame). Every frame is presented: a renderer only
// queues drawing until then, so a frame that is not presented measures the
// recording of its commands, not their drawing. The goal for scroll plus
// repaint is under 5 ms; scroll_ms and paint_ms split the first figure.
#include <SDL3/SDL.h>
#include <benchmark/benchmark.h>

#include <string>

#include "bench/offscreen_window.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "bench/verdict.h"

namespace {

constexpr int kRows = 100000;

struct Window {
  VX_HOST* host = nullptr;
  VX_WIDGET* list = nullptr;
  Window() {
    host = benchwin::OpenOffscreenHost(800, 600);
    list = vxListTree_Create(vxHost_Root(host), 10);
    vxWidget_SetBounds(list, 0, 0, 800, 600);
    vxListTree_SetPaintCallback(list, vxListTree_PaintRowDefault);
  }
};

Window& W() {
  static Window w;
  return w;
}

void Fill(VX_WIDGET* list) {
  vxListTree_BeginUpdate(list);
  for (int i = 0; i < kRows; ++i) {
    const std::string t = "Row " + std::to_string(i);
    vxListTree_AddString(list, std::u16string(t.begin(), t.end()), static_cast<uint64_t>(i), 0);
  }
  vxListTree_EndUpdate(list);
}

void BM_FillRows(benchmark::State& state) {
  Window& w = W();
  for (auto _ : state) {
    vxListTree_Clear(w.list);
    Fill(w.list);
  }
  state.counters["rows"] = kRows;
}
BENCHMARK(BM_FillRows)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PageDownAndRepaint(benchmark::State& state) {
  Window& w = W();
  if (vxListTree_GetCount(w.list) != kRows) {
    vxListTree_Clear(w.list);
    Fill(w.list);
  }
  vxListTree_SetCurSel(w.list, 0);
  VX_WIDGET* rows = vxListTree_GetRowsWidget(w.list);
  vxHost_SetFocus(w.host, rows);
  vxHost_Render(w.host, true);
  double scrollMs = 0, paintMs = 0;
  for (auto _ : state) {
    if (vxListTree_GetCurSel(w.list) > kRows - 100) vxListTree_SetCurSel(w.list, 0);
    SDL_Event e{};
    e.type = SDL_EVENT_KEY_DOWN;
    e.key.windowID = w.host->windowId;
    e.key.key = SDLK_PAGEDOWN;
    e.key.down = true;
    SDL_PushEvent(&e);
    const Uint64 t0 = SDL_GetPerformanceCounter();
    vxHost_PumpEvents(w.host);
    const Uint64 t1 = SDL_GetPerformanceCounter();
    vxHost_Render(w.host, true);
    const Uint64 t2 = SDL_GetPerformanceCounter();
    scrollMs += static_cast<double>(t1 - t0) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    paintMs += static_cast<double>(t2 - t1) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
  }
  state.counters["scroll_ms"] = scrollMs / static_cast<double>(state.iterations());
  state.counters["paint_ms"] = paintMs / static_cast<double>(state.iterations());
  state.counters["top"] = static_cast<double>(vxListTree_GetTopItem(w.list));
}
BENCHMARK(BM_PageDownAndRepaint)->Unit(benchmark::kMillisecond);

// The same page step handed straight to the rows area, then one frame drawn
// and presented: the control's own share of the cost.
void BM_PageDownHandlerAndFrame(benchmark::State& state) {
  Window& w = W();
  if (vxListTree_GetCount(w.list) != kRows) {
    vxListTree_Clear(w.list);
    Fill(w.list);
  }
  vxListTree_SetCurSel(w.list, 0);
  VX_WIDGET* rows = vxListTree_GetRowsWidget(w.list);
  for (auto _ : state) {
    if (vxListTree_GetCurSel(w.list) > kRows - 100) vxListTree_SetCurSel(w.list, 0);
    VX_EVENT e{};
    e.kind = VX_EV_KEYDOWN;
    e.key = SDLK_PAGEDOWN;
    vxWidget_Send(rows, &e);
    vxHost_Render(w.host, true);
  }
}
BENCHMARK(BM_PageDownHandlerAndFrame)->Unit(benchmark::kMillisecond);

void BM_RepaintOnly(benchmark::State& state) {
  Window& w = W();
  for (auto _ : state) {
    vxWidget_Invalidate(w.list);
    vxHost_Render(w.host, true);
  }
}
BENCHMARK(BM_RepaintOnly)->Unit(benchmark::kMillisecond);

// The cost of dispatching one key the list ignores, for comparison.
void BM_IgnoredKeyAndRepaint(benchmark::State& state) {
  Window& w = W();
  for (auto _ : state) {
    SDL_Event e{};
    e.type = SDL_EVENT_KEY_DOWN;
    e.key.windowID = w.host->windowId;
    e.key.key = SDLK_F12;
    e.key.down = true;
    SDL_PushEvent(&e);
    vxHost_PumpEvents(w.host);
    vxHost_Render(w.host, true);
  }
}
BENCHMARK(BM_IgnoredKeyAndRepaint)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHVERDICT_GOAL_MS(BM_PageDownAndRepaint, 5);

VX_BENCHMARK_MAIN();
