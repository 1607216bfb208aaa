// The print document: a page setup and a list of stored pages, each page
// the drawing operations recorded while it was drawn, in points (1/72 inch,
// origin at the page's top-left, y downward), plus the document's font and
// image tables those operations refer to. The preview, printing and the PDF
// writer all replay this one format.
//
// Pages are produced on demand by a page callback that the owner installs
// (GeneratePages, a batch at a time), or appended directly. Drawing goes
// through the document's one page handle (VX_PAGE, vxPage.h), whose
// painter records every painter command as page operations.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vxControls/vxPaint/vxPaint.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct TTF_Font;
struct VX_PRINTDOC;

// ---- Page setup -------------------------------------------------------------

// Paper kinds; the report file names 1 to 9 in this order.
enum : int32_t {
  VXPAPER_LOCALE = 0,  // resolved to A4 or Letter
  VXPAPER_A4 = 1,
  VXPAPER_LETTER = 2,
  VXPAPER_LEGAL = 3,
  VXPAPER_A3 = 4,
  VXPAPER_A5 = 5,
  VXPAPER_B5 = 6,
  VXPAPER_TABLOID = 7,
  VXPAPER_EXECUTIVE = 8,
  VXPAPER_CUSTOM = 9,
};

struct PaperSize {
  int32_t Kind;
  const char* Name;
  float Width, Height;  // points, portrait
};
// Kinds 1 to 8 in kind order.
extern const PaperSize kPaperSizes[8];

// The page settings of a document; copied by value.
struct PageSetup {
  int32_t PaperKind;
  float Width, Height;  // the paper before orientation
  bool Landscape;       // pages as wide as the paper is high
  float MarginLeft, MarginTop, MarginRight, MarginBottom;  // do not turn with the orientation
};

inline constexpr float kDefaultMargin = 56.69f;  // 20 mm

// Fills in the size of a named kind; kind 0 becomes the locale's paper;
// Custom and unknown kinds keep themselves with a size of A4 where theirs is
// not positive.
void PageSetup_Resolve(PageSetup* setup);
// Width and height, swapped when landscape.
void PageSetup_OrientedSize(const PageSetup* setup, float* width, float* height);
// 2 (Letter) for the countries that use it, else 1 (A4).
int32_t DefaultPaperForLocale();
// The same for a country code (any case); empty gives A4.
int32_t PaperForCountry(std::string_view country);

// ---- Recorded operations ------------------------------------------------------

// Kinds of recorded operations, as PageOpKind::FillRect and so on.
struct PageOpKind {
  enum : int32_t {
    FillPolygon = 1,
    StrokePolygon = 2,
    Polyline = 3,
    FillRect = 4,
    GradientRect = 5,
    Text = 6,
    Image = 7,
    Clip = 8,
    PageText = 100,
    Link = 101,
  };
};

// One recorded operation in page points; fields a kind does not use are zero.
struct PageOp {
  int32_t Kind;
  uint32_t Color;
  float Width;
  int32_t Dash;
  bool Round;
  int32_t First;  // first point (kinds 1-3) or string index (6, 100, 101)
  int32_t Count;  // points; Clip: >= 1 clips, < 1 ends clipping; Link: page, < 0 a URI
  float X, Y, W, H;
  int32_t Gradient;
  float GradX1, GradY1, GradX2, GradY2;  // Link: GradY1 is the destination y
  uint32_t GradColor1, GradColor2;
  int32_t Font;
  float Size;
  float TextWidth;
  float Ascent;  // top of the line box to the baseline
  int32_t Image;
  float SrcX, SrcY, SrcW, SrcH;  // image pixels; SrcW <= 0 the whole image
  uint32_t Flags;  // PageText placement: bits 0-1 horizontal, 0x08 top, 0x10 bottom
};

// An entry of the document's font table; consumers open the font themselves.
struct FontRef {
  std::string Name;  // file path or registered resource name
  int32_t Face;
  int32_t Style;  // SDL_ttf style bits: 1 bold, 2 italic
};

struct StoredPage {
  float Width, Height;  // after orientation
  int32_t PaperKind;
  float PaperWidth, PaperHeight;  // before orientation
  bool Landscape;
  float MarginLeft, MarginTop, MarginRight, MarginBottom;
  std::vector<PageOp> Ops;
  std::vector<VXPOINTF> Points;
  std::vector<std::string> Strings;
};

// A copy of one operation as the tests and tools read it.
struct PageOpInfo {
  int32_t Kind;
  uint32_t Color;
  float Width;
  int32_t Count;
  float X, Y, W, H;
  float PointX, PointY;  // first point of kinds 1-3
  float Size;
  float TextWidth;
  std::string Text;      // kinds 6, 100, 101
  std::string FontName;  // kinds 6, 100, 101
};

// ---- The page handle -------------------------------------------------------------

struct VXRECTF {
  float left, top, right, bottom;
};
void vxRectF_Set(VXRECTF* r, float left, float top, float right, float bottom);

// A font description; the report engine keeps one per item.
struct PageFontSpec {
  std::string Name;  // file path, registered resource name, or empty for the UI font
  int32_t Face;
  float Size;  // points; 0 or less is 10
  bool Bold, Italic;
};

// The one drawing handle of a document, pointed at the page just added.
struct VX_PAGE {
  VX_PRINTDOC* Doc;
  int32_t PageIndex;  // -1 none
  VX_PAINT Painter;   // records in tenths of a point
  TTF_Font* Font;
  float FontSize;
  uint32_t FillColor, LineColor, TextColor;
  float LineWidth;
  int32_t Dash;
  float UnitScale;  // points per painter unit
  float OffsetX, OffsetY;
  SDL_Renderer* ReadBack;  // reads textures drawn on this page back; set by the owner
  bool Nested;
  float SavedUnitScale, SavedOffsetX, SavedOffsetY;
  PageFontSpec LastSpec;  // the font selected last, and what it gave (one of the document's open fonts)
  TTF_Font* LastFont;
};

// Draws page `index` through the handle; true when another page follows.
using PageCallback = bool (*)(VX_PRINTDOC* doc, VX_PAGE* page, int32_t index);

// ---- The document -------------------------------------------------------------

struct PrintImage {
  SDL_Surface* Surface;  // ARGB8888, owned
  SDL_Texture* Source;   // the texture it was read from, not owned; null for surfaces
  std::u16string Name;   // the file or resource vxPage_DrawImage read it from; empty otherwise
  bool Reduced;          // scaled down from the file's own size to the size it is drawn at
};

// A font already looked up in the font table: the same font, generation
// and style give the same entry until the table is emptied.
struct FontIndexMemo {
  TTF_Font* Font;
  uint32_t Generation;
  int32_t Style;
  int32_t Index;
};

struct VX_PRINTDOC {
  std::u16string Title;
  PageSetup Setup;
  std::vector<StoredPage> Pages;
  std::vector<FontRef> Fonts;
  std::vector<PrintImage> Images;
  std::vector<std::pair<std::string, TTF_Font*>> OpenFonts;  // owned
  VX_PAGE Page;
  PageCallback Callback;
  void* UserData;
  std::u16string Messages;
  int32_t Revision;
  int32_t NextPage;  // -1 while no generation is under way
  std::vector<std::string> Strings;
  VX_TEXTWIDTHS* Widths;  // owned; the widths of texts drawn on the pages, emptied with them
  std::vector<FontIndexMemo> FontIndexes;
};

inline constexpr int32_t kMaxPageIndex = 99999;

VX_PRINTDOC* NewPrintDoc(std::u16string_view title);
void vxPrintDoc_Destroy(VX_PRINTDOC* doc);
void vxPrintDoc_SetPageSetup(VX_PRINTDOC* doc, const PageSetup* setup);
PageSetup vxPrintDoc_GetPageSetup(const VX_PRINTDOC* doc);
void vxPrintDoc_SetPageCallback(VX_PRINTDOC* doc, PageCallback callback);
void vxPrintDoc_SetUserData(VX_PRINTDOC* doc, void* data);
void* vxPrintDoc_GetUserData(const VX_PRINTDOC* doc);
std::u16string vxPrintDoc_Title(const VX_PRINTDOC* doc);
// Appends a page sized from the setup and points the page handle at it.
VX_PAGE* vxPrintDoc_AddPage(VX_PRINTDOC* doc, const PageSetup* setup);
// Up to n (at least 1) further pages; true when that many came and another follows.
bool GeneratePages(VX_PRINTDOC* doc, int32_t n);
// Every page again through the callback; the page count.
int32_t vxPrintDoc_Generate(VX_PRINTDOC* doc);
// Discards the pages and arms generation from page 0 when a callback is set.
void vxPrintDoc_Restart(VX_PRINTDOC* doc);
bool vxPrintDoc_IsComplete(const VX_PRINTDOC* doc);
int32_t vxPrintDoc_Revision(const VX_PRINTDOC* doc);
int32_t vxPrintDoc_PageCount(const VX_PRINTDOC* doc);
bool vxPrintDoc_PageSize(const VX_PRINTDOC* doc, int32_t index, float* width, float* height);
// Frees the pages and images, empties the tables, strings and messages; the
// opened fonts stay open across regenerations.
void vxPrintDoc_ClearPages(VX_PRINTDOC* doc);
// A line unless the messages already contain the text anywhere.
void vxPrintDoc_AddMessage(VX_PRINTDOC* doc, std::u16string_view text);
void vxPrintDoc_AddMessage(VX_PRINTDOC* doc, std::string_view utf8);
std::u16string vxPrintDoc_Messages(const VX_PRINTDOC* doc);
// A new empty document string and its index (-1 without a document).
int32_t vxPrintDoc_AddString(VX_PRINTDOC* doc);
void vxPrintDoc_SetString(VX_PRINTDOC* doc, int32_t index, std::string_view text);
void InitPrintDocModule();

// ---- Recording and reading ---------------------------------------------------------

// The recording callback of every painter that draws into a page; the
// recorder data is the page handle.
void RecordPaintCommand(uint64_t page, VX_PAINTOP* command);
// Index of an opened font in the font table, added when new.
int32_t vxPrintDoc_FontIndex(VX_PRINTDOC* doc, TTF_Font* font);
// The font's size in painter pixels.
float FontPointSize(TTF_Font* font);
// A copy of the surface in ARGB8888 and its index; -1 when it can't be converted.
int32_t vxPrintDoc_AddImage(VX_PRINTDOC* doc, SDL_Surface* surface, SDL_Texture* texture);
// The image read back from a texture (once per texture); -1 when unreadable.
int32_t vxPrintDoc_TextureImage(VX_PRINTDOC* doc, SDL_Renderer* renderer, SDL_Texture* texture);
// A page text with "{s:N}", "{p}" and "{n}" replaced; without a document the
// string slots are left alone.
std::string ExpandPageText(std::string_view text, int32_t pageIndex, int32_t pageCount, const VX_PRINTDOC* doc);
// The link drawn last whose rectangle holds the point (points).
bool vxPrintDoc_LinkAt(const VX_PRINTDOC* doc, int32_t page, float x, float y, int32_t* destPage, float* destY,
                       std::u16string* uri);
int32_t vxPrintDoc_OpCount(const VX_PRINTDOC* doc, int32_t page);
bool vxPrintDoc_GetOp(const VX_PRINTDOC* doc, int32_t page, int32_t op, PageOpInfo* out);
