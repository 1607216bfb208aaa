// One frame of 1,000 rounded rectangles and 1,000 short texts on the software
// renderer (the reported time is the frame time), and measuring 100,000
// strings: the costs a busy window pays.
#include <SDL3/SDL.h>
#include <SDL3_ttf/SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cstdint>

#include <string>
#include <vector>

#include "vxControls/vxAssets/vxAssets.h"
#include "vxControls/vxHost/vxResource.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "bench/verdict.h"

namespace {

// Times painting a full frame and measuring text, both on one shared Target that draws into a
// memory surface. T() builds it on first use and keeps it until the process exits; both benchmarks
// fetch it before their loops, so its setup is not timed. The frame benchmark uses the renderer,
// text engine and font, the measuring one the font alone.
struct Target {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  TTF_TextEngine* engine = nullptr;
  TTF_Font* font = nullptr;
  Target() {
    TTF_Init();
    RegisterAssets();
    surface = SDL_CreateSurface(1280, 800, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    engine = TTF_CreateRendererTextEngine(renderer);
    font = vxHost_CreateFont("mem:Inter-Regular.ttf", 10, 0);
  }
  // Releases in reverse order of creation: the text engine needs its renderer, and the renderer
  // draws into the surface.
  ~Target() {
    vxHost_CloseFont(font);
    TTF_DestroyRendererTextEngine(engine);
    SDL_DestroyRenderer(renderer);
    SDL_DestroySurface(surface);
  }
};

Target& T() {
  static Target t;
  return t;
}

// Holds 1,000 entries but 26 different texts: 0, 26 and 52 all give "Item A #". The first call
// builds them, inside the first timed frame.
const std::vector<std::u16string>& Labels() {
  static std::vector<std::u16string> labels = [] {
    std::vector<std::u16string> v;
    for (int i = 0; i < 1000; ++i) v.push_back(u"Item " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)) + u" #");
    return v;
  }();
  return labels;
}

void BM_FrameOfRoundRectsAndTexts(benchmark::State& state) {
  Target& t = T();
  for (auto _ : state) {
    VX_PAINT p;
    vxPaint_Init(&p, t.renderer, t.engine, 1.0f, t.font);
    vxPaint_Begin(&p, 0, 0, 1280, 800, nullptr);
    SDL_SetRenderDrawColor(t.renderer, 33, 37, 43, 255);
    SDL_RenderClear(t.renderer);
    for (int i = 0; i < 1000; ++i) {
      // 25 columns by 40 rows of 50 x 20 cells; the last, i = 999, starts at 1200, 780 and still
      // fits the surface.
      const int x = (i % 25) * 50, y = (i / 25) * 20;
      VXRECT r{x + 2, y + 2, x + 48, y + 18};
      // Seven shades; the brightest, at i % 7 = 6, is 0xFF686D76, so no channel carries into the
      // next.
      vxPaint_SetFillColor(&p, 0xFF2C313A + static_cast<uint32_t>(i % 7) * 0x000A0A0A);
      vxPaint_FillRoundRect(&p, &r, 6);
      vxPaint_DrawText(&p, Labels()[i], &r, VX_TEXT_CENTER);
    }
    // SDL queues draw calls, so without the flush the rasterising could fall outside the iteration
    // that asked for it.
    SDL_FlushRenderer(t.renderer);
  }
}
BENCHMARK(BM_FrameOfRoundRectsAndTexts)->Unit(benchmark::kMillisecond);

void BM_Measure100kStrings(benchmark::State& state) {
  Target& t = T();
  std::vector<std::string> words;
  for (int i = 0; i < 1000; ++i) words.push_back("identifier_" + std::to_string(i * 7919));
  for (auto _ : state) {
    int64_t sum = 0;
    // Each of the 1,000 words is measured 100 times per iteration.
    for (int i = 0; i < 100000; ++i) sum += vxFont_TextWidth(t.font, words[i % 1000]);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_Measure100kStrings)->Unit(benchmark::kMillisecond);

}  // namespace

// One frame at 60 Hz.
BENCHVERDICT_GOAL_MS(BM_FrameOfRoundRectsAndTexts, 16);

VX_BENCHMARK_MAIN();
