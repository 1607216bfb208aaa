// Text of the pages as embedded Type0 font text where possible; icon glyphs
// of private-use code points as filled outlines; text that needs shaping,
// and fonts that can't be embedded, as images rendered at 300 dpi.
#include <SDL3/SDL.h>
#include <SDL3_ttf/SDL_ttf.h>

#include <cmath>
#include <cstdio>

#include "vxControls/vxHost/vxResource.h"
#include "vxControls/vxPdf/vxPdfWriter.h"
#include "vxControls/vxPrint/vxPrintDoc.h"

namespace {

bool IsPrivateUse(uint32_t cp) { return (cp >= 0xE000 && cp <= 0xF8FF) || cp >= 0xF0000; }

bool NeedsShaping(uint32_t cp) {
  return (cp >= 0x0590 && cp <= 0x109F) || (cp >= 0x1780 && cp <= 0x17FF) || (cp >= 0xFB1D && cp <= 0xFDFF) ||
         (cp >= 0xFE70 && cp <= 0xFEFF);
}

// Unicode's default-ignorable code points: soft hyphen, zero-width space,
// joiners and direction marks, word joiner, byte order mark, variation
// selectors, Hangul fillers, tags. Text on the screen shows none of them.
bool IsDefaultIgnorable(uint32_t cp) {
  static constexpr uint32_t kRanges[][2] = {
      {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x061C, 0x061C},   {0x115F, 0x1160}, {0x17B4, 0x17B5},
      {0x180B, 0x180F},   {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x206F}, {0x3164, 0x3164},
      {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3},
      {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
  };
  for (const auto& r : kRanges)
    if (cp >= r[0] && cp <= r[1]) return true;
  return false;
}

// Four upper-case hexadecimal digits; written by hand, as every glyph of
// every text passes here.
std::string Hex4(uint32_t v) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  return std::string{kDigits[(v >> 12) & 0xF], kDigits[(v >> 8) & 0xF], kDigits[(v >> 4) & 0xF], kDigits[v & 0xF]};
}

// A code point as UTF-16 hexadecimal: four digits, or eight for a pair.
std::string Utf16Hex(uint32_t cp) {
  if (cp >= 0x10000) return Hex4(((cp - 0x10000) >> 10) + 0xD800) + Hex4((cp & 0x3FF) | 0xDC00);
  return Hex4(cp);
}

std::string Rounded(double v) { return std::to_string(static_cast<int64_t>(std::nearbyint(v))); }

}  // namespace

// The PDF draws what the preview and the printout show. A font may have no
// glyph for the characters SDL_ttf leaves out, and glyph 0 would print its
// box where the screen shows nothing: after a line read with its CR LF end,
// beside an emoji's variation selector; a byte order mark would even make
// the whole text an image, as text that needs shaping.
std::vector<uint32_t> DrawnCodePoints(std::string_view utf8) {
  std::vector<uint32_t> cps = DecodePdfUtf8(utf8);
  std::erase_if(cps, IsDefaultIgnorable);
  while (!cps.empty() && cps.back() == '\r') cps.pop_back();
  return cps;
}

PdfFont* GetPdfFont(PdfWriter& w, int32_t index) {
  if (!w.Doc || index < 0 || index >= static_cast<int32_t>(w.Doc->Fonts.size())) return nullptr;
  if (w.Fonts.size() < w.Doc->Fonts.size()) w.Fonts.resize(w.Doc->Fonts.size());
  std::unique_ptr<PdfFont>& slot = w.Fonts[static_cast<size_t>(index)];
  if (slot) return slot.get();
  const FontRef& ref = w.Doc->Fonts[static_cast<size_t>(index)];
  slot = std::make_unique<PdfFont>();
  slot->Name = ref.Name;
  slot->Face = ref.Face;
  slot->Style = ref.Style;
  slot->ResourceName = "F" + std::to_string(index);
  const void* data = nullptr;
  int64_t size = 0;
  bool owned = false;
  if (vxHost_ResourceBytes(ref.Name, &data, &size, &owned) && data && size > 0) {
    slot->Data = static_cast<const uint8_t*>(data);
    slot->Length = size;
    slot->Owned = owned;
    ParseTrueTypeFont(*slot);
  } else if (owned && data) {
    SDL_free(const_cast<void*>(data));
  }
  return slot.get();
}

void DrawPdfText(PdfWriter& w, PdfPageContent& page, int32_t index, float size, float x, float y, float ascent,
                 float expectedWidth, uint32_t color, std::string_view text) {
  const std::vector<uint32_t> cps = DrawnCodePoints(text);
  // Nothing to draw: no text object, so no font resource is named that
  // might never be written.
  if (cps.empty()) return;
  PdfFont* font = GetPdfFont(w, index);
  if (!font || !font->Parsed) {
    vxPrintDoc_AddMessage(w.Doc, "text in a font that could not be read was left out of the PDF");
    return;
  }
  bool privateUse = false, shaping = false;
  for (uint32_t cp : cps) {
    privateUse = privateUse || IsPrivateUse(cp);
    shaping = shaping || NeedsShaping(cp);
  }
  if (shaping) {
    vxPrintDoc_AddMessage(w.Doc, "text that needs shaping (Arabic, Hebrew, Indic ...) is an image in the PDF");
    DrawTextAsImage(w, page, *font, size, x, y, color, text);
    return;
  }
  if (font->Cff || font->DirectoryOffset != 0 || font->Restricted) {
    vxPrintDoc_AddMessage(
        w.Doc, "a font that cannot be embedded (CFF, collection, or restricted) is an image in the PDF: " + font->Name);
    DrawTextAsImage(w, page, *font, size, x, y, color, text);
    return;
  }
  SetPdfOpacity(w, page, static_cast<int32_t>(color >> 24));
  const std::string rgb = FormatPdfColor(color);
  page.Text += rgb;
  page.Text += " rg\n";
  const double s = static_cast<double>(size) / font->UnitsPerEm;
  double pen = x;
  const double baseline = static_cast<double>(page.PageHeight) - (static_cast<double>(y) + ascent);
  if (privateUse) {
    for (uint32_t cp : cps) {
      const int32_t g = GlyphForCodePoint(*font, cp);
      const double m[6] = {s, 0, 0, s, pen, baseline};
      AppendGlyphOutline(*font, g, m, page.Text, 0);
      pen += GlyphAdvance(*font, g) * s;
    }
    page.Text += "f\n";
    return;
  }
  std::string glyphs;
  glyphs.reserve(4 * cps.size());
  double natural = 0;
  bool missing = false;
  for (uint32_t cp : cps) {
    int32_t g = TextGlyph(*font, cp);
    // A map can name glyphs the font doesn't have; they show as glyph 0.
    if (g < 0 || g >= font->GlyphCount) g = 0;
    if (g < font->GlyphCount) {
      font->UsedGlyphs[static_cast<size_t>(g)] = 1;
      // Glyph 0 stands for every character the font lacks: a code point
      // recorded for it would turn all of them into that one character.
      if (g == 0) missing = true;
      else if (font->CodePoints[static_cast<size_t>(g)] == 0)
        font->CodePoints[static_cast<size_t>(g)] = static_cast<int32_t>(cp);
    }
    glyphs += Hex4(static_cast<uint32_t>(g));
    natural += GlyphAdvance(*font, g) * s;
  }
  double t = 100;
  if (natural > 0 && expectedWidth > 0) {
    const double k = expectedWidth * 100.0 / natural;
    if (k >= 95 && k <= 105) t = k;
  }
  // Appended piece by piece: a report writes hundreds of thousands of these.
  std::string& out = page.Text;
  // Text with glyphs the font lacks carries its characters along, so that
  // it still searches and copies as what was printed.
  if (missing) {
    out += "/Span << /ActualText <FEFF";
    for (uint32_t cp : cps) out += Utf16Hex(cp);
    out += "> >> BDC\n";
  }
  out += "BT /";
  out += font->ResourceName;
  out += ' ';
  out += FormatPdfNumber(size);
  out += " Tf ";
  out += FormatPdfNumber(t);
  out += " Tz ";
  out += (font->Style & 2) ? "1 0 0.2126 1 " : "1 0 0 1 ";
  out += FormatPdfNumber(pen);
  out += ' ';
  out += FormatPdfNumber(baseline);
  out += " Tm";
  if (font->Style & 1) {
    out += " 2 Tr ";
    out += FormatPdfNumber(size * 0.03);
    out += " w ";
    out += rgb;
    out += " RG";
  } else {
    out += " 0 Tr";
  }
  out += " <";
  out += glyphs;
  out += "> Tj ET\n";
  if (missing) out += "EMC\n";
}

void WriteFontObjects(PdfWriter& w, PdfFont& f) {
  const int32_t t = f.Type0Object;
  const int32_t cid = NewObjectNumber(w), desc = NewObjectNumber(w), file = NewObjectNumber(w),
                toUnicode = NewObjectNumber(w);
  std::string name = f.PostScriptName.empty() ? "VxFont" + std::to_string(t) : f.PostScriptName;
  if (f.Style != 0) name += "-S" + std::to_string(f.Style);
  const double k = 1000.0 / f.UnitsPerEm;
  std::string widths, blocks, entries;
  int32_t inBlock = 0;
  auto flush = [&]() {
    if (inBlock == 0) return;
    blocks += std::to_string(inBlock) + " beginbfchar\n" + entries + "endbfchar\n";
    entries.clear();
    inBlock = 0;
  };
  for (int32_t g = 0; g < f.GlyphCount; ++g) {
    if (!f.UsedGlyphs[static_cast<size_t>(g)]) continue;
    widths += std::to_string(g) + " [" + Rounded(GlyphAdvance(f, g) * k) + "] ";
    if (g == 0) continue;  // .notdef stands for no one character
    entries += "<" + Hex4(static_cast<uint32_t>(g)) + "> <" +
               Utf16Hex(static_cast<uint32_t>(f.CodePoints[static_cast<size_t>(g)])) + ">\n";
    if (++inBlock == 100) flush();
  }
  flush();
  const std::string ref = " 0 R";
  WritePdfObject(w, t,
                 "<< /Type /Font /Subtype /Type0 /BaseFont /" + name + " /Encoding /Identity-H /DescendantFonts [" +
                     std::to_string(cid) + ref + "] /ToUnicode " + std::to_string(toUnicode) + ref + " >>");
  WritePdfObject(w, cid,
                 "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name +
                     " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor " +
                     std::to_string(desc) + ref + " /DW 1000 /W [" + widths + "] /CIDToGIDMap /Identity >>");
  WritePdfObject(w, desc,
                 "<< /Type /FontDescriptor /FontName /" + name + " /Flags 4 /FontBBox [" + Rounded(f.XMin * k) + " " +
                     Rounded(f.YMin * k) + " " + Rounded(f.XMax * k) + " " + Rounded(f.YMax * k) +
                     "] /ItalicAngle 0 /Ascent " + Rounded(f.Ascender * k) + " /Descent " + Rounded(f.Descender * k) +
                     " /CapHeight " + Rounded(f.Ascender * k) + " /StemV 80 /FontFile2 " + std::to_string(file) + ref +
                     " >>");
  WritePdfStream(w, file, "/Length1 " + std::to_string(f.Length), f.Data, static_cast<size_t>(f.Length), w.Compress);
  const std::string cmap =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n1 begincodespacerange\n<0000> <FFFF>\n"
      "endcodespacerange\n" +
      blocks + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  WritePdfStream(w, toUnicode, "", reinterpret_cast<const uint8_t*>(cmap.data()), cmap.size(), w.Compress);
}

// ---- Images ----------------------------------------------------------------------

void WriteImageXObject(PdfWriter& w, int32_t number, SDL_Surface* surface) {
  SDL_Surface* s = surface ? SDL_ConvertSurface(surface, SDL_PIXELFORMAT_ARGB8888) : nullptr;
  if (!s) {
    WritePdfObject(w, number, "<< >>");
    return;
  }
  const size_t pixels = static_cast<size_t>(s->w) * static_cast<size_t>(s->h);
  std::string rgb, alpha;
  rgb.reserve(pixels * 3);
  alpha.reserve(pixels);
  bool translucent = false;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      const uint32_t c = row[x];
      rgb.push_back(static_cast<char>((c >> 16) & 0xFF));
      rgb.push_back(static_cast<char>((c >> 8) & 0xFF));
      rgb.push_back(static_cast<char>(c & 0xFF));
      alpha.push_back(static_cast<char>(c >> 24));
      translucent = translucent || (c >> 24) != 0xFF;
    }
  }
  const std::string size = " /Width " + std::to_string(s->w) + " /Height " + std::to_string(s->h);
  SDL_DestroySurface(s);
  std::string entries = "/Type /XObject /Subtype /Image" + size + " /ColorSpace /DeviceRGB /BitsPerComponent 8";
  if (translucent) {
    const int32_t mask = NewObjectNumber(w);
    entries += " /SMask " + std::to_string(mask) + " 0 R";
    WritePdfStream(w, number, entries, reinterpret_cast<const uint8_t*>(rgb.data()), rgb.size(), true);
    WritePdfStream(w, mask, "/Type /XObject /Subtype /Image" + size + " /ColorSpace /DeviceGray /BitsPerComponent 8",
                   reinterpret_cast<const uint8_t*>(alpha.data()), alpha.size(), true);
    return;
  }
  WritePdfStream(w, number, entries, reinterpret_cast<const uint8_t*>(rgb.data()), rgb.size(), true);
}

void DrawTextAsImage(PdfWriter& w, PdfPageContent& page, const PdfFont& f, float size, float x, float y,
                     uint32_t color, std::string_view text) {
  TTF_Font* font = vxHost_CreateFont(f.Name, 12.0f, f.Face);
  if (!font) return;
  // One pixel is 1/300 inch.
  TTF_SetFontSizeDPI(font, size * 300.0f / 72.0f, 72, 72);
  if (f.Style != 0) TTF_SetFontStyle(font, static_cast<TTF_FontStyleFlags>(f.Style));
  SDL_Surface* rendered = TTF_RenderText_Blended(font, text.data(), text.size(), SDL_Color{255, 255, 255, 255});
  vxHost_CloseFont(font);
  if (!rendered) return;
  SDL_Surface* s = SDL_ConvertSurface(rendered, SDL_PIXELFORMAT_ARGB8888);
  SDL_DestroySurface(rendered);
  if (!s) return;
  const uint32_t a = color >> 24, rgb = color & 0xFFFFFF;
  for (int row = 0; row < s->h; ++row) {
    auto* px = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + row * s->pitch);
    for (int col = 0; col < s->w; ++col) px[col] = (((px[col] >> 24) * a / 255) << 24) | rgb;
  }
  const int32_t number = NewObjectNumber(w);
  w.TextImages.emplace_back(s, number);
  SetPdfOpacity(w, page, 255);
  const float k = 0.24f;
  PlaceXObject(page, "Tx" + std::to_string(w.TextImages.size() - 1), x, y, static_cast<float>(s->w) * k,
               static_cast<float>(s->h) * k);
}
