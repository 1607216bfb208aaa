#include "design/formdesigner/itemsurface.h"

namespace vx {

TTF_Font* SurfaceGlyphFont(DesignSurface*, std::u16string_view) { return nullptr; }

bool SurfacePickGlyph(DesignSurface*, const std::u16string&, std::u16string&) { return false; }

}  // namespace vx
