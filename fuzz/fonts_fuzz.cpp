// Fuzz target: font files are chosen by the user (the report designer's
// fonts, the icon font's source fonts) and may be damaged or hostile, so no
// bytes may crash or hang the PDF writer's TrueType reader or the icon-font
// builder's TrueType and CFF readers and its subsetter. A font the subsetter
// builds must read again.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/text.h"
#include "core/glyphfont/glyphfont.h"
#include "fuzz_files.h"
#include "vxControls/vxPdf/vxPdfWriter.h"

namespace {

const uint32_t kCodePoints[] = {'A', 'g', 0xE9, 0x20AC, 0x1F600};

void PdfReader(const uint8_t* data, size_t size) {
  PdfFont font;
  font.Data = data;
  font.Length = static_cast<int64_t>(size);
  if (!ParseTrueTypeFont(font)) return;
  const double m[6] = {0.01, 0, 0, 0.01, 0, 0};
  for (uint32_t cp : kCodePoints) {
    const int32_t glyph = TextGlyph(font, cp);
    (void)GlyphAdvance(font, glyph);
    std::string path;
    AppendGlyphOutline(font, glyph, m, path, 0);
  }
  for (int32_t glyph = 0; glyph < std::min(font.GlyphCount, 8); ++glyph) {
    std::string path;
    AppendGlyphOutline(font, glyph, m, path, 0);
  }
}

void IconFontReaders(const uint8_t* data, size_t size) {
  const std::u16string path = vx::U16(vxfuzz::PutFuzzFile("font.ttf", data, size));
  FontFile font;
  std::u16string message;
  if (!ReadFontFile(path, font, message)) {
    if (message.empty()) __builtin_trap();
    return;
  }
  const double m[6] = {1, 0, 0, 1, 0, 0};
  for (int32_t glyph = 0; glyph < std::min(font.NumGlyphs, 8); ++glyph) {
    GlyphOutline outline;
    if (font.IsCff) CffGlyphOutline(font, glyph, outline, 1.0);
    else TrueTypeGlyphOutline(font, glyph, outline, m, 0);
    std::string encoded;
    int32_t box[4] = {0, 0, 0, 0};
    EncodeSimpleGlyph(outline, encoded, &box[0], &box[1], &box[2], &box[3]);
  }
  std::vector<SubsetGlyph> wanted;
  int32_t target = 0xE000;
  for (uint32_t cp : kCodePoints) wanted.push_back({path, static_cast<int32_t>(cp), target++, 1});
  std::string built;
  if (!SubsetTrueTypeFont(wanted, u"Fuzz Icons", built, message)) return;
  const std::string copy = vxfuzz::PutFuzzFile("icons.ttf", reinterpret_cast<const uint8_t*>(built.data()),
                                               built.size());
  FontFile again;
  if (!ReadFontFile(vx::U16(copy), again, message)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  InitFontSubsetModule();
  PdfReader(data, size);
  IconFontReaders(data, size);
  return 0;
}
