// Replays stored pages onto an SDL renderer at any scale: the preview, the
// report viewer and the printer's bands all draw pages this way. Each
// operation goes back through the painter as one command in device pixels,
// so screen, printer and recording share one drawing implementation. A
// renderer keeps the fonts and textures it opened between calls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vxControls/vxPrint/vxPrintDoc.h"

struct TTF_TextEngine;

struct PageRendererFont {
  std::string Name;
  int32_t Face;
  int32_t Style;
  int32_t Size64;  // 1/64 pixel
  bool AsMeasured;  // hinted as the page's fonts were when it was laid out
  TTF_Font* Font;
};

struct PageRendererTexture {
  const VX_PRINTDOC* Doc;
  int32_t Image;
  SDL_Surface* Surface;
  SDL_Texture* Texture;
};

struct PageRenderer {
  SDL_Renderer* Renderer;  // not owned
  TTF_TextEngine* Engine;
  bool OwnsEngine;
  std::vector<PageRendererFont> Fonts;  // at most kPageRendererFonts
  std::vector<PageRendererTexture> Textures;
};

inline constexpr size_t kPageRendererFonts = 128;

// Null without a renderer; a null engine is created (and owned) here.
PageRenderer* PageRenderer_Create(SDL_Renderer* renderer, TTF_TextEngine* engine);
// Closes the cached fonts and destroys the cached textures; for another
// document or regenerated pages.
void PageRenderer_Flush(PageRenderer* pr);
void PageRenderer_Destroy(PageRenderer* pr);
// The font of a document font entry at a pixel size; null when it can't be opened.
TTF_Font* PageRenderer_Font(PageRenderer* pr, const VX_PRINTDOC* doc, int32_t font, float pixelSize);
// Draws a page with its top-left at device pixel (x, y), `scale` pixels per
// point, inside `clip` (device pixels, or null). Leaves the renderer unclipped.
bool RenderPage(PageRenderer* pr, const VX_PRINTDOC* doc, int32_t page, float x, float y, float scale,
                const VXRECT* clip);
