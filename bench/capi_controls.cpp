// 10,000 labels created on one form and one frame painted, through the C++
// toolkit: the figure scripts/bench_capi.sh sets beside the same done by a
// vexa program through the C interface (bench/capi/controls10k.vexa).
#include <SDL3/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "base/text.h"
#include "vxControls/vxApp/vxApp.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "bench/verdict.h"

namespace {

void BM_TenThousandLabelsAndAFrame(benchmark::State& state) {
  SDL_SetHint(SDL_HINT_VIDEO_DRIVER, "offscreen");
  VXAPP_OPTIONS options{};
  if (!vxApp_Init(options)) {
    state.SkipWithError("no video");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    VX_FORM* form = vxForm_Create(u"Bench", 1280, 800, nullptr, 0.0f);
    VX_WIDGET* root = vxForm_Widget(form);
    vxForm_Show(form);
    vxApp_DoEvents();
    state.ResumeTiming();
    for (int32_t k = 0; k < 10000; ++k) {
      VX_WIDGET* w = vxLabel_Create(root, k + 1);
      vxLabel_SetText(w, u"Item " + vx::U16(std::to_string(k)));
      vxWidget_SetBounds(w, (k % 100) * 12, (k / 100) * 8, 60, 16);
    }
    vxApp_DoEvents();
    state.PauseTiming();
    vxForm_Destroy(form);
    vxApp_DoEvents();
    state.ResumeTiming();
  }
  vxApp_Quit();
}
BENCHMARK(BM_TenThousandLabelsAndAFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// The form of 10,000 labels and its frame within half a second.
BENCHVERDICT_GOAL_MS(BM_TenThousandLabelsAndAFrame, 500);

VX_BENCHMARK_MAIN();
