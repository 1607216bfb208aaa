/*
 * Turns the editor's 0xRRGGBB colours and the interface theme into opaque colours, with the raised
 * chrome and the muted text both mixed by EditorColors_Blend.
 */
#include "vxControls/vxCodeEdit/vxEditorConfig.h"

#include <cmath>

void EditorConfig_Copy(EditorConfig* destination, const EditorConfig* source) {
  if (destination && source && destination != source) *destination = *source;
}

uint32_t EditorColors_Opaque(int32_t rgb) { return 0xFF000000u | (static_cast<uint32_t>(rgb) & 0xFFFFFFu); }

uint32_t EditorColors_Blend(uint32_t a, uint32_t b, float t) {
  uint32_t out = 0xFF000000u;
  for (int shift = 0; shift <= 16; shift += 8) {
    const float ca = static_cast<float>(a >> shift & 0xFF), cb = static_cast<float>(b >> shift & 0xFF);
    // From 0x10 to 0x20 with t 0.25 this is 16 + 16 * 0.25 = 20; a tie such as 20.5 also gives 20.
    const float v = std::nearbyint(ca + (cb - ca) * t);  // default rounding: to nearest, ties to even
    out |= (static_cast<uint32_t>(v) & 0xFF) << shift;
  }
  return out;
}

uint32_t EditorColors_MutedText(const VXTHEME_COLORS* theme) {
  // Without a theme the result is opaque black.
  return theme ? EditorColors_Blend(theme->TextDim, theme->Popup, 0.25f) : 0xFF000000u;
}

EditorChrome EditorColors_Chrome(int32_t editorBg, int32_t editorFg, const VXTHEME_COLORS* theme) {
  EditorChrome c;
  c.Background = EditorColors_Opaque(editorBg);
  c.Raised = EditorColors_Blend(c.Background, EditorColors_Opaque(editorFg), 0.2f);
  c.Border = theme ? (theme->Border | 0xFF000000u) : 0xFF000000u;
  return c;
}
