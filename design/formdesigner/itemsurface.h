// What the items editor asks of the design surface of its form: the font of
// a glyph family for the preview and the glyph picker. Without a surface
// (or a surface without the font or the picker) the answers are none.
#pragma once

#include <string>
#include <string_view>

struct TTF_Font;

struct DesignSurface;

namespace vx {

// The surface's font of the family at the interface size, or none.
TTF_Font* SurfaceGlyphFont(DesignSurface* surface, std::u16string_view family);
// Runs the surface's glyph picker from the current glyph text; true with the
// chosen glyph text in `picked`, false when there is no picker or it was cancelled.
bool SurfacePickGlyph(DesignSurface* surface, const std::u16string& current, std::u16string& picked);

}  // namespace vx
