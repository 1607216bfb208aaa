// Reading TrueType and CFF font files for single glyphs, and building a new
// TrueType font that holds only chosen glyphs renumbered to chosen code
// points: the project's icon font. Glyphs are copied as plain outlines (CFF
// cubics become quadratics), scaled to one em and centred in it, without
// hinting.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The header of a CFF INDEX: element i runs from DataBase + offset[i] to
// DataBase + offset[i + 1] (offsets are 1-based).
struct CffIndex {
  int32_t Count = 0;
  int32_t OffSize = 0;
  int32_t OffsetsStart = 0;
  int32_t DataBase = 0;
};

// One font file read whole.
struct FontFile {
  std::u16string Path;
  std::string Bytes;
  int32_t UnitsPerEm = 0;
  int32_t Ascender = 0, Descender = 0;
  bool LongLoca = false;
  int32_t NumGlyphs = 0;
  int32_t NumberOfHMetrics = 0;
  int32_t Glyf = -1, Loca = -1, Hmtx = -1, Cmap = -1;
  bool IsCff = false;
  bool IsCid = false;
  CffIndex CharStrings;
  CffIndex GlobalSubrs;
  std::vector<CffIndex> LocalSubrs;  // per Font DICT, in FDArray order
  int32_t FdSelect = -1;
};

// A glyph being copied, in the new font's units.
struct GlyphOutline {
  std::vector<int32_t> ContourEnds;
  std::vector<double> X, Y;
  std::vector<uint8_t> OnCurve;
};

// One wanted glyph.
struct SubsetGlyph {
  std::u16string Font;
  int32_t SourceCodePoint = 0;
  int32_t TargetCodePoint = 0;
  uint8_t Quiet = 0;  // a glyph missing from its font is skipped without a message
};

// A parsed CFF DICT: operators (12 b is 1200 + b), where each one's operands
// start, and the operands.
struct CffDict {
  std::vector<int32_t> Ops;
  std::vector<int32_t> First;  // one more entry than Ops
  std::vector<double> Operands;
};

// ---- Reading ----

// False with "<file name>: <reason>" in `message` when the font can't be used.
bool ReadFontFile(std::u16string_view path, FontFile& font, std::u16string& message);
// The glyph of a code point; 0 for none.
int32_t FontGlyphIndex(const FontFile& font, uint32_t codePoint);
bool FontHasGlyph(std::u16string_view path, uint32_t codePoint);
bool ParseCffTable(FontFile& font, int32_t at);
CffIndex ReadCffIndex(const std::string& bytes, int64_t at);
CffDict ParseCffDict(const std::string& bytes, int64_t at, int64_t length);
bool CffDictLookup(const CffDict& dict, int32_t op, double* first, double* second);
CffIndex ReadCffLocalSubrs(const std::string& bytes, int64_t cff, int64_t size, int64_t offset);
void InitFontSubsetModule();

// ---- Outlines ----

// Appends a TrueType glyph (simple or composite) under the matrix (a b c d e f).
void TrueTypeGlyphOutline(const FontFile& font, int32_t glyph, GlyphOutline& out, const double m[6], uint32_t depth);
// Appends a CFF glyph, cubic curves as quadratic runs within 1/1000 em.
void CffGlyphOutline(const FontFile& font, int32_t glyph, GlyphOutline& out, double scale);
// One simple glyf glyph; empty (and the box untouched) without points or contours.
void EncodeSimpleGlyph(const GlyphOutline& outline, std::string& out, int32_t* xMin, int32_t* yMin, int32_t* xMax,
                       int32_t* yMax);

// ---- Building ----

// The bytes of a TrueType font of the wanted glyphs; false ("no glyphs" or
// the first problem in `message`) when not one glyph could be added. A true
// result may still carry the first problem met.
bool SubsetTrueTypeFont(const std::vector<SubsetGlyph>& glyphs, std::u16string_view family, std::string& font,
                        std::u16string& message);
