// The layers of the PDF writer below the document: the run state, objects
// and streams, number, colour and text-string forms, the TrueType reader,
// embedded fonts and text, images and text drawn as images, and the content
// of one page. Everything here lives for one WritePdf run.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Surface;
struct VX_PRINTDOC;
struct PageOp;

// One font of the document as the writer reads it from the font's bytes.
struct PdfFont {
  std::string Name;
  int32_t Face = 0;
  int32_t Style = 0;  // SDL_ttf style bits: 1 bold, 2 italic
  const uint8_t* Data = nullptr;
  int64_t Length = 0;
  bool Owned = false;  // Data came from a file for this record (SDL_free)
  bool Parsed = false;
  bool Cff = false;
  bool Restricted = false;
  uint32_t DirectoryOffset = 0;
  int32_t UnitsPerEm = 1000;
  int32_t Ascender = 0, Descender = 0;
  int32_t XMin = 0, YMin = 0, XMax = 0, YMax = 0;
  int32_t GlyphCount = 0;
  int32_t HMetricsCount = 0;
  int32_t Hmtx = -1, Loca = -1, Glyf = -1;
  bool LongLoca = false;
  int32_t Format4 = -1, Format12 = -1;
  std::string PostScriptName;
  std::vector<int32_t> LatinGlyphs;  // glyphs of code points below 256, looked up on first use
  std::vector<uint8_t> UsedGlyphs;
  std::vector<int32_t> CodePoints;
  std::string ResourceName;
  int32_t Type0Object = 0;
  ~PdfFont();
};

struct PdfWriter {
  VX_PRINTDOC* Doc = nullptr;
  std::string Out;
  std::vector<int64_t> Offsets;  // by object number; entry 0 unused
  int32_t ObjectCount = 0;
  bool Compress = true;
  std::vector<std::unique_ptr<PdfFont>> Fonts;  // by document font index
  std::vector<int32_t> ImageNumbers;            // by document image index; 0 unused so far
  std::vector<std::pair<SDL_Surface*, int32_t>> TextImages;  // surface, reserved number
  std::array<bool, 256> UsedOpacities{};
  std::string Shadings;
  int32_t ShadingCount = 0;
  ~PdfWriter();
};

struct PdfPageContent {
  std::string Text;
  float PageHeight = 0;
  int32_t Opacity = 255;
  bool ClipOpen = false;
  int32_t OpacityAtClip = 255;  // what Q restores
};

// ---- Objects, streams and forms ----

int32_t NewObjectNumber(PdfWriter& w);
void AppendBytes(PdfWriter& w, std::string_view bytes);
void WritePdfObject(PdfWriter& w, int32_t number, std::string_view body);
void WritePdfStream(PdfWriter& w, int32_t number, std::string_view entries, const uint8_t* data, size_t length,
                    bool compress);
// At most three decimals, no trailing zeros, halves to even: 0.0625 is 0.062.
std::string FormatPdfNumber(double v);
// "r g b" of an ARGB colour, alpha left out.
std::string FormatPdfColor(uint32_t argb);
// <FEFF...>: UTF-16BE with a byte order mark, upper-case hexadecimal.
std::string PdfTextString(std::string_view utf8);
// The code points of UTF-8 text; a bad sequence is one U+FFFD.
std::vector<uint32_t> DecodePdfUtf8(std::string_view utf8);
// The code points of a text that the screen draws, in order: those of
// DecodePdfUtf8 without the default-ignorable characters and without a
// carriage return that ends the text (what a CR LF line end leaves).
std::vector<uint32_t> DrawnCodePoints(std::string_view utf8);
void SetPdfOpacity(PdfWriter& w, PdfPageContent& page, int32_t opacity);
void PlaceXObject(PdfPageContent& page, std::string_view name, float x, float y, float width, float height);

// ---- TrueType ----

bool ParseTrueTypeFont(PdfFont& font);
// Offset (-1 when absent) and length of a table.
void FindFontTable(const PdfFont& font, const char tag[4], int32_t* offset, uint32_t* length);
int32_t GlyphForCodePoint(const PdfFont& font, uint32_t codePoint);
// The same through the font's table of Latin glyphs: the character map is
// searched segment by segment, and every glyph of every text asks.
int32_t TextGlyph(PdfFont& font, uint32_t codePoint);
int32_t GlyphAdvance(const PdfFont& font, int32_t glyph);
// The glyph's outline as path operators under the matrix (a b c d e f).
void AppendGlyphOutline(const PdfFont& font, int32_t glyph, const double m[6], std::string& out, int32_t depth);

// ---- Fonts, text and images ----

PdfFont* GetPdfFont(PdfWriter& w, int32_t index);
void DrawPdfText(PdfWriter& w, PdfPageContent& page, int32_t font, float size, float x, float y, float ascent,
                 float expectedWidth, uint32_t color, std::string_view text);
void WriteFontObjects(PdfWriter& w, PdfFont& font);
void DrawTextAsImage(PdfWriter& w, PdfPageContent& page, const PdfFont& font, float size, float x, float y,
                     uint32_t color, std::string_view text);
void WriteImageXObject(PdfWriter& w, int32_t number, SDL_Surface* surface);

// The header line and its binary comment.
void WritePdfHeader(PdfWriter& w);
// The cross-reference table of every object so far and the trailer, with
// catalog 1 and information 3.
void WritePdfTrailer(PdfWriter& w);
// The information dictionary's body.
std::string PdfInfoBody(std::u16string_view title, std::u16string_view author, std::u16string_view subject);
// A finished file saved where the user named it, as the editor saves a
// document: a file there that the user may not write is refused and left
// as it is. False with the reason in `why` (when given) otherwise.
bool SavePdfFile(std::u16string_view path, std::string_view bytes, std::u16string* why);

// ---- Pages ----

// The content stream text and the link annotations of one page.
void WritePageContent(PdfWriter& w, int32_t page, std::string* content, std::string* annotations);
