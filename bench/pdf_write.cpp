// A 100-page document of text, shapes and a picture written as PDF in
// memory: the time of WritePdf and the size of the file. The goal is under
// 300 ms for the whole document. Drawn on every page, the picture is a new
// image each time and its compression takes most of the time.
#include <SDL3/SDL.h>
#include <SDL3_ttf/SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <string>

#include "vxControls/vxAssets/vxAssets.h"
#include "vxControls/vxPdf/vxPdf.h"
#include "vxControls/vxPrint/vxPage.h"
#include "bench/verdict.h"

namespace {

// The picture on every page (a logo in the corner) or on the first only.
VX_PRINTDOC* Document(bool pictureOnEveryPage) {
  static VX_PRINTDOC* docs[2] = {};
  VX_PRINTDOC*& doc = docs[pictureOnEveryPage ? 1 : 0];
  if (doc) return doc;
  static bool started = false;
  if (!started) {
    SDL_SetHint(SDL_HINT_VIDEO_DRIVER, "offscreen");
    SDL_Init(SDL_INIT_VIDEO);
    TTF_Init();
    RegisterAssets();
    InitPdfModule();
    started = true;
  }
  doc = NewPrintDoc(u"Benchmark");
  SDL_Surface* picture = SDL_CreateSurface(200, 120, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < picture->h; ++y)
    for (int x = 0; x < picture->w; ++x)
      static_cast<uint32_t*>(picture->pixels)[y * picture->pitch / 4 + x] =
          0xFF000000u | static_cast<uint32_t>((x * 255 / 200) << 16 | (y * 255 / 120) << 8 | 0x80);
  for (int p = 0; p < 100; ++p) {
    VX_PAGE* pg = vxPrintDoc_AddPage(doc, nullptr);
    PageFontSpec font{"", 0, 10, false, false};
    vxPage_SetFont(pg, &font);
    for (int line = 0; line < 50; ++line) {
      const VXRECTF r{56, 60.0f + line * 14.0f, 540, 74.0f + line * 14.0f};
      vxPage_DrawText(pg, u"Row " + std::u16string(1, static_cast<char16_t>(u'A' + line % 26)) +
                              u" of the benchmark report, with a total of 1,234.56 in it.", &r, 0);
      vxPage_SetLineStyle(pg, 0.5f, line % 3);
      vxPage_Line(pg, 56, 74.0f + line * 14.0f, 540, 74.0f + line * 14.0f);
    }
    vxPage_SetFillColor(pg, 0x802E7D32);
    const VXRECTF box{400, 700, 540, 780};
    vxPage_FillRect(pg, &box);
    if (pictureOnEveryPage || p == 0) vxPage_DrawSurface(pg, picture, &box, 0);
    const VXRECTF foot{56, 800, 540, 820};
    vxPage_DrawPageText(pg, &foot, u"Page {p} of {n}", 1);
  }
  SDL_DestroySurface(picture);
  return doc;
}

void BM_WritePdf100Pages(benchmark::State& state) {
  VX_PRINTDOC* doc = Document(state.range(0) != 0);
  size_t size = 0;
  for (auto _ : state) {
    std::string out;
    WritePdf(doc, out, nullptr);
    size = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(size);
}
// Argument 1: the picture on every page; 0: on the first page only.
BENCHMARK(BM_WritePdf100Pages)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHVERDICT_GOAL_MS(BM_WritePdf100Pages, 300);

VX_BENCHMARK_MAIN();
