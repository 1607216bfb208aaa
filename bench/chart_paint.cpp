// Data visuals on SDL's software renderer in the offscreen driver: a line
// chart of 10 series with 100,000 points in all repainted (layout included,
// as after a data change, and paint only), and a data-grid column of 10,000
// sparkline cells drawn without widgets. The goal is a frame under 16 ms,
// which the line charts' labels tell beside their mean.
#include <SDL3/SDL.h>
#include <SDL3_ttf/SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/frame_goal.h"
#include "bench/offscreen_window.h"
#include "vxControls/vxChart/vxChart.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxHost/vxResource.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxSparkline/vxSparkline.h"

namespace {

constexpr int32_t kSeries = 10;
constexpr int32_t kPointsPerSeries = 10000;
constexpr int32_t kCells = 10000;
constexpr double kFrameGoalMs = 16.0;

struct Window {
  VX_HOST* host = nullptr;
  VX_WIDGET* chart = nullptr;
  Window() {
    host = benchwin::OpenOffscreenHost(1280, 720);
    chart = vxChart_Create(vxHost_Root(host), 1, VXCHART_TYPE_LINE);
    vxWidget_SetBounds(chart, 0, 0, 1280, 720);
    vxChart_SetTitle(chart, u"100,000 points");
    vxChart_BeginUpdate(chart);
    for (int32_t s = 0; s < kSeries; ++s) {
      const int32_t k = vxChart_AddSeries(chart, u"Series " + std::u16string(1, static_cast<char16_t>(u'A' + s)));
      for (int32_t i = 0; i < kPointsPerSeries; ++i)
        vxChart_AddPoint(chart, k, u"", 100 * std::sin(i * 0.001 * (s + 1)) + s * 20);
    }
    vxChart_EndUpdate(chart);
    vxHost_Render(host, true);
  }
};

Window& W() {
  static Window w;
  return w;
}

void BM_LineChart100kPointsRelayoutAndRepaint(benchmark::State& state) {
  Window& w = W();
  benchgoal::FrameTimer timer;
  for (auto _ : state) {
    timer.Start();
    vxChart_SetPointValue(w.chart, 0, 0, 1.0 * state.iterations());  // a data change: layout again
    vxHost_Render(w.host, false);
    timer.Stop();
  }
  state.SetLabel(timer.Verdict("line chart of 100k points: relayout and repaint", kFrameGoalMs));
}
BENCHMARK(BM_LineChart100kPointsRelayoutAndRepaint)->Unit(benchmark::kMillisecond);

void BM_LineChart100kPointsRepaint(benchmark::State& state) {
  Window& w = W();
  benchgoal::FrameTimer timer;
  for (auto _ : state) {
    timer.Start();
    vxWidget_Invalidate(w.chart);
    vxHost_Render(w.host, false);
    timer.Stop();
  }
  state.SetLabel(timer.Verdict("line chart of 100k points: repaint", kFrameGoalMs));
}
BENCHMARK(BM_LineChart100kPointsRepaint)->Unit(benchmark::kMillisecond);

// A grid column: 10,000 cells of 120 x 24 pixels (the whole column, arg 0)
// or the 40 of one screenful (arg 1), each drawn into its own rectangle of
// a canvas 40 rows high.
void BM_GridColumnOf10kSparklines(benchmark::State& state) {
  const int32_t cells = state.range(0) == 0 ? kCells : 40;
  W();
  SDL_Surface* surface = SDL_CreateSurface(120, 24 * 40, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  TTF_TextEngine* engine = TTF_CreateRendererTextEngine(renderer);
  std::vector<std::vector<double>> values(kCells);
  std::vector<std::vector<uint8_t>> present(kCells);
  for (int32_t i = 0; i < kCells; ++i)
    for (int32_t k = 0; k < 24; ++k) {
      values[static_cast<size_t>(i)].push_back(std::sin(k * 0.5 + i) * 10 + k % 5);
      present[static_cast<size_t>(i)].push_back(k % 11 != 7);
    }
  VXSPARK_SPEC spec;
  spec.Kind = VXSPARK_LINE;
  spec.Markers = VXSPARK_MARK_HIGH | VXSPARK_MARK_LOW;
  for (auto _ : state) {
    VX_PAINT p;
    vxPaint_Init(&p, renderer, engine, 1.0f, nullptr);
    vxPaint_Begin(&p, 0, 0, surface->w, surface->h, nullptr);
    for (int32_t i = 0; i < cells; ++i) {
      spec.Values = values[static_cast<size_t>(i)].data();
      spec.Present = present[static_cast<size_t>(i)].data();
      spec.Count = 24;
      spec.Kind = i % 4;
      const int32_t row = i % 40;
      const VXRECT cell{0, row * 24, 120, row * 24 + 24};
      vxSparkline_DrawSpec(&p, &cell, &spec);
    }
    SDL_FlushRenderer(renderer);
  }
  TTF_DestroyRendererTextEngine(engine);
  SDL_DestroyRenderer(renderer);
  SDL_DestroySurface(surface);
}
BENCHMARK(BM_GridColumnOf10kSparklines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

VX_BENCHMARK_MAIN();
