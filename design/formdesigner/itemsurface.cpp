/*
 * Forwards font and glyph picker requests to the design surface, answering nullptr or false itself
 * when there is no surface or no PickGlyphHook.
 */
#include "design/formdesigner/itemsurface.h"

#include "design/surface/surface.h"

namespace vx {

TTF_Font* SurfaceGlyphFont(DesignSurface* surface, std::u16string_view family) {
  return surface ? PreviewGlyphFont(surface, family, false) : nullptr;
}

bool SurfacePickGlyph(DesignSurface* surface, const std::u16string& current, std::u16string& picked) {
  if (!surface || !surface->PickGlyphHook) return false;
  return surface->PickGlyphHook(surface->HookData, surface, current, picked);
}

}  // namespace vx
