// A software canvas for tests that paint without a window: a surface with
// its own renderer, text engine and painter, read back pixel by pixel. Tests
// compare what a control drew in a window with what the same description
// drew here, or what a page recorded and replayed.
#pragma once

#include <SDL3/SDL.h>
#include <SDL3_ttf/SDL_ttf.h>

#include <cstdint>

#include "vxControls/vxHost/vxScreenshot.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxPrint/vxPrintDoc.h"

namespace ctltest {

// A print document on A4 whatever the test machine's locale.
inline VX_PRINTDOC* NewA4PrintDoc(std::u16string_view title) {
  VX_PRINTDOC* doc = NewPrintDoc(title);
  PageSetup s = vxPrintDoc_GetPageSetup(doc);
  s.PaperKind = VXPAPER_A4;
  vxPrintDoc_SetPageSetup(doc, &s);
  return doc;
}

struct Canvas {
  SDL_Surface* surface;
  SDL_Renderer* renderer;
  TTF_TextEngine* engine;
  VX_PAINT p;
  Canvas(int32_t w, int32_t h, TTF_Font* font) {
    surface = SDL_CreateSurface(w, h, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    engine = TTF_CreateRendererTextEngine(renderer);
    vxPaint_Init(&p, renderer, engine, 1.0f, font);
    vxPaint_Begin(&p, 0, 0, w, h, nullptr);
  }
  ~Canvas() {
    TTF_DestroyRendererTextEngine(engine);
    SDL_DestroyRenderer(renderer);
    SDL_DestroySurface(surface);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  void Fill(uint32_t argb) {
    const VXRECT r{0, 0, surface->w, surface->h};
    vxPaint_SetFillColor(&p, argb);
    vxPaint_FillRect(&p, &r);
  }
  // Call once after painting, before reading pixels.
  void Flush() { SDL_FlushRenderer(renderer); }
  // RGB of a pixel (alpha dropped).
  uint32_t At(int32_t x, int32_t y) const { return vxScreenshot_Pixel(surface, x, y) & 0xFFFFFF; }
};

// Pixels whose colours differ between two canvases of the same size.
// Pixels that differ by more than `tolerance` levels in some channel.
inline int32_t CanvasDifferences(const Canvas& a, const Canvas& b, int32_t tolerance = 0) {
  int32_t n = 0;
  for (int32_t y = 0; y < a.surface->h; ++y)
    for (int32_t x = 0; x < a.surface->w; ++x) {
      const uint32_t p = a.At(x, y), q = b.At(x, y);
      bool differs = false;
      for (int shift = 0; shift <= 16; shift += 8) {
        const int32_t d = static_cast<int32_t>((p >> shift) & 0xFF) - static_cast<int32_t>((q >> shift) & 0xFF);
        differs = differs || d > tolerance || -d > tolerance;
      }
      n += differs;
    }
  return n;
}

// Pixels of the canvas that differ from the host's client area from (x, y) on.
inline int32_t HostDifferences(VX_HOST* h, int32_t x0, int32_t y0, const Canvas& c) {
  SDL_Surface* shot = vxScreenshot_Capture(h);
  int32_t n = 0;
  for (int32_t y = 0; y < c.surface->h; ++y)
    for (int32_t x = 0; x < c.surface->w; ++x) n += (vxScreenshot_Pixel(shot, x + x0, y + y0) & 0xFFFFFF) != c.At(x, y);
  SDL_DestroySurface(shot);
  return n;
}

// Pixels of the canvas that are not `argb`.
inline int32_t Inked(const Canvas& c, uint32_t argb) {
  int32_t n = 0;
  for (int32_t y = 0; y < c.surface->h; ++y)
    for (int32_t x = 0; x < c.surface->w; ++x) n += c.At(x, y) != (argb & 0xFFFFFF);
  return n;
}

}  // namespace ctltest
