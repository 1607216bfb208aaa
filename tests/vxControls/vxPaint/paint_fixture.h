// A software renderer on a plain surface: the painter's pixel output without
// a window. Screenshots go to the build folder for a look by eye.
#pragma once

#include <SDL3/SDL.h>
#include <SDL3_image/SDL_image.h>
#include <SDL3_ttf/SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vxControls/vxPaint/vxPaint.h"

// Each test gets its own painter p, at scale 1 and with bounds over the whole 200 by 120 surface,
// which starts out opaque black. What p draws lands in surface, where Pixel, Extent and Save read
// it back.
class SurfacePainter : public ::testing::Test {
 protected:
  static constexpr int kW = 200, kH = 120;
  void SetUp() override {
    ASSERT_TRUE(TTF_WasInit() || TTF_Init());
    surface = SDL_CreateSurface(kW, kH, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    engine = TTF_CreateRendererTextEngine(renderer);
    Clear(0xFF000000u);
    vxPaint_Init(&p, renderer, engine, 1.0f, nullptr);
    vxPaint_Begin(&p, 0, 0, kW, kH, nullptr);
  }
  // GoogleTest runs this even when an assertion in SetUp fails, hence the null checks. The text
  // engine goes before its renderer, and the renderer before the surface it draws into.
  void TearDown() override {
    if (font) TTF_CloseFont(font);
    if (engine) TTF_DestroyRendererTextEngine(engine);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_DestroySurface(surface);
  }
  void Clear(uint32_t argb) {
    SDL_SetRenderClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, (argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF, argb >> 24);
    SDL_RenderClear(renderer);
  }
  // SDL queues draw calls, so they are flushed before the memory is read. The pitch counts bytes,
  // hence the division by 4 for 32-bit pixels. Alpha is forced to 255 so that comparisons see
  // colour only. x and y must lie on the surface.
  uint32_t Pixel(int x, int y) {
    SDL_FlushRenderer(renderer);
    return static_cast<const uint32_t*>(surface->pixels)[y * (surface->pitch / 4) + x] | 0xFF000000u;
  }
  int Red(int x, int y) { return (Pixel(x, y) >> 16) & 0xFF; }
  int Green(int x, int y) { return (Pixel(x, y) >> 8) & 0xFF; }
  void Save(const std::string& name) {
    SDL_FlushRenderer(renderer);
    std::string path = std::string(VX_BINARY_DIR) + "/screenshots";
    SDL_CreateDirectory(path.c_str());
    IMG_SavePNG(surface, (path + "/" + name + ".png").c_str());
  }
  TTF_Font* OpenFont(float size) {
    font = TTF_OpenFont("/usr/share/fonts/truetype/jetbrains-mono/JetBrainsMono-Regular.ttf", size);
    if (!font) font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", size);
    return font;
  }
  // Columns/rows holding any pixel with red above a threshold.
  SDL_Rect Extent(int threshold = 40) {
    // A maximum of -1 means no pixel has passed yet. Both maxima are inclusive: hits in columns 10
    // and 12 give a width of 12 - 10 + 1 = 3.
    int minx = kW, miny = kH, maxx = -1, maxy = -1;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        if (Red(x, y) > threshold) {
          minx = std::min(minx, x), maxx = std::max(maxx, x);
          miny = std::min(miny, y), maxy = std::max(maxy, y);
        }
    return maxx < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{minx, miny, maxx - minx + 1, maxy - miny + 1};
  }
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  TTF_TextEngine* engine = nullptr;
  TTF_Font* font = nullptr;
  VX_PAINT p{};
};

// Records every operation with copies of its points and text.
struct RecordedOp {
  // Its Points member still holds the painter's own pointer; set it to points.data() before
  // replaying the operation.
  VX_PAINTOP op;
  std::vector<VXPOINTF> points;
  std::string text;
};

inline void RecordInto(uint64_t data, VX_PAINTOP* op) {
  auto* list = reinterpret_cast<std::vector<RecordedOp>*>(data);
  RecordedOp r{*op, {}, {}};
  if (op->Points) r.points.assign(op->Points, op->Points + op->PointCount);
  if (op->Text) r.text = op->Text;
  list->push_back(r);
}

// Only the address of the list is stored, so the list must outlive the drawing.
inline void InstallRecorder(VX_PAINT* p, std::vector<RecordedOp>* list) {
  p->Recorder = RecordInto;
  p->RecorderData = reinterpret_cast<uint64_t>(list);
}
