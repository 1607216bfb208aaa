// Barcode: shows one barcode symbol for a text in one of twenty symbologies
// (linear EAN/UPC, ISBN, Code 128, GS1-128, Code 39, Code 93, ITF, Codabar;
// two-dimensional QR, Micro QR, Data Matrix, PDF417, Aztec). The zint library
// encodes the symbol into its vector form, which is copied into a
// BarcodeSymbol in modules; the layout turns it into pixels inside a
// rectangle (module size, stretched bar section, rotation, human-readable
// text) and paints it, or paints the encoding error. Encoding runs lazily, at
// the next paint or tooltip query after an option changed. The symbology is
// fixed at creation. Type name for styles: "Barcode".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vxControls/vxControl/vxBasics.h"
#include "vxControls/vxControl/vxControl.h"
#include "vxControls/vxTooltip/vxTooltip.h"

struct TTF_Font;

// Symbologies.
enum : int32_t {
  VXBC_EAN13 = 0,
  VXBC_EAN8 = 1,
  VXBC_UPCA = 2,
  VXBC_UPCE = 3,
  VXBC_ISBN = 4,
  VXBC_CODE128 = 5,
  VXBC_GS1_128 = 6,
  VXBC_CODE39 = 7,
  VXBC_CODE39_EXT = 8,
  VXBC_CODE93 = 9,
  VXBC_ITF = 10,
  VXBC_ITF14 = 11,
  VXBC_CODABAR = 12,
  VXBC_QR = 13,
  VXBC_MICRO_QR = 14,
  VXBC_DATAMATRIX = 15,
  VXBC_GS1_DATAMATRIX = 16,
  VXBC_PDF417 = 17,
  VXBC_PDF417_COMPACT = 18,
  VXBC_AZTEC = 19,
};
inline constexpr int32_t kBarcodeSymbologies = 20;

enum : int32_t { VXBC_TEXT_NONE = 0, VXBC_TEXT_BELOW = 1, VXBC_TEXT_ABOVE = 2 };
enum : int32_t { VXBC_FIT_NORMAL = 0, VXBC_FIT_FIT = 1, VXBC_FIT_PROPORTIONAL = 2, VXBC_FIT_STRETCH = 3 };
enum : int32_t { VXBC_ROT_0 = 0, VXBC_ROT_90 = 1, VXBC_ROT_180 = 2, VXBC_ROT_270 = 3 };
enum : int32_t { VXBC_BEARER_DEFAULT = 0, VXBC_BEARER_BOX = 1, VXBC_BEARER_TOPBOTTOM = 2, VXBC_BEARER_NONE = 3 };

// Encoding statuses: 0 encoded, 1 no data, 2-4 encoded with a warning,
// 16 and above failed (nothing to draw).
enum : int32_t {
  VXBC_STATUS_OK = 0,
  VXBC_STATUS_NO_DATA = 1,
  VXBC_STATUS_WARN_ECI = 2,
  VXBC_STATUS_WARN_OPTION = 3,
  VXBC_STATUS_WARN_NONCOMPLIANT = 4,
  VXBC_STATUS_TOO_LONG = 16,
  VXBC_STATUS_INVALID_DATA = 17,
  VXBC_STATUS_INVALID_CHECK = 18,
  VXBC_STATUS_INVALID_OPTION = 19,
  VXBC_STATUS_INVALID_GS1 = 20,
  VXBC_STATUS_CANNOT_ENCODE = 21,
};

// Everything that shapes the symbol.
struct BarcodeOptions {
  int32_t Symbology = VXBC_CODE128;
  int32_t EccLevel = 0;
  int32_t SymbolSize = 0;
  int32_t Mask = 0;
  bool SquareOnly = false;
  bool CheckDigit = false;
  bool Gs1 = false;
  bool Escapes = false;
  int32_t Eci = 0;
  int32_t Bearer = VXBC_BEARER_DEFAULT;
  bool QuietZone = true;
  int32_t TextMode = VXBC_TEXT_BELOW;
  std::u16string Caption;  // shown instead of the symbol's own text when not empty
  float BarHeight = 0;     // modules; 0 fills the height
};

struct BarcodeBar {
  float X, Y, Width, Height;
};
struct BarcodeHexagon {
  float X, Y, Diameter;
  int32_t Rotation;
};
struct BarcodeCircle {
  float X, Y, Diameter, Width;  // a ring when Width > 0
};
struct BarcodeText {
  float X, Y, FontSize;  // Y is the baseline
  int32_t HAlign;        // 0 centre, 1 left, 2 right
  std::u16string Text;
};

// The result of the last encoding; lengths in modules, y downwards.
struct BarcodeSymbol {
  int32_t Status = VXBC_STATUS_NO_DATA;
  std::u16string ErrorText;  // zint's own text of the last encoding
  float Width = 0, Height = 0;
  uint8_t Is2D = 0;
  uint8_t IsEanUpc = 0;
  float BearerWidth = 0;  // linear only
  float BarsHeight = 0;   // linear only: height of the bar section
  std::vector<BarcodeBar> Bars;
  std::vector<BarcodeHexagon> Hexagons;
  std::vector<BarcodeCircle> Circles;
  std::vector<BarcodeText> Texts;
};

// ARGB slots in this order; the symbol's own colours don't follow the theme.
struct VXBARCODE_COLORS {
  uint32_t BackColor;       // white
  uint32_t BarColor;        // black
  uint32_t TextColor;       // black
  uint32_t BorderColor;     // Border
  uint32_t ErrorColor;      // Error
  uint32_t ErrorBackColor;  // Window
};
inline constexpr int32_t kBarcodeColorSlots = 6;

// Painting options beside the symbol and its options.
struct BarcodeStyle {
  int32_t FitMode = VXBC_FIT_NORMAL;
  int32_t ModulePx = 1;  // pixels per module for the normal and fit modes
  int32_t Rotation = VXBC_ROT_0;
  uint8_t ShowErrors = 1;
  uint8_t Border = 0;
  const VXBARCODE_COLORS* Colors = nullptr;
  TTF_Font* Font = nullptr;
};

// Content coordinates are those of the unrotated symbol (ContentW x ContentH
// pixels); Rect is where they land on the painter.
struct BarcodeLayout {
  int32_t Valid = 0;
  float ScaleX = 0, ScaleY = 0;
  float BarsPx = 0;
  float OffsetX = 0;
  float Top = 0;
  int32_t ContentW = 0, ContentH = 0;
  VXRECT Rect{0, 0, 0, 0};
  uint8_t ShowText = 0, TextAbove = 0;
  float TextY = 0;
  int32_t TextHeight = 0;
  int32_t Rotation = 0;
};

struct VXBARCODE_PAINTINFO {
  VX_WIDGET* hBarcode;
  VX_PAINT* Painter;
  VXRECT Bounds;
  int32_t Status;
  uint8_t Enabled;
};

struct VXBARCODE_MESSAGEINFO {
  VX_WIDGET* hBarcode;
  int32_t Kind;
  float X, Y;
  int32_t Reserved;  // always 0
};

using BC_ClickCallbackSub = void (*)(VX_WIDGET* hBarcode, int32_t id);
using BC_PaintCallbackSub = void (*)(VXBARCODE_PAINTINFO* info);
using BC_MessageCallbackFunc = bool (*)(VXBARCODE_MESSAGEINFO* info);

struct BarcodeState {
  VX_WIDGET* Widget;
  int32_t Id;
  BarcodeOptions Options;
  std::u16string Data;
  BarcodeSymbol Symbol;
  uint8_t NeedsEncode;
  VXBARCODE_COLORS Colors;
  int32_t ModuleWidth;  // design units
  int32_t FitMode;
  int32_t Rotation;
  uint8_t ShowErrors;
  uint8_t Border;
  TTF_Font* Font;
  float XDimension;
  float BarHeightMm;
  VXCONTROL_BASICS<BC_PaintCallbackSub, BC_MessageCallbackFunc, VX_NOCALLBACK> basics;
  uint8_t Pressed;
  BC_ClickCallbackSub ClickCallback;
};

// ---- Encoding, layout and painting (usable without a control) ----

// Encodes `data` under the options with zint; never fails loudly.
BarcodeSymbol vxBarcode_Encode(const BarcodeOptions& options, std::u16string_view data);
// The control's message of a status of 16 or more; empty below.
std::u16string_view vxBarcode_StatusMessage(int32_t status);
// Whether anything can be drawn into `rect`.
bool vxBarcode_Layout(const BarcodeSymbol& symbol, const BarcodeOptions& options, const BarcodeStyle& style,
                      const VXRECT& rect, BarcodeLayout* out);
// A content rectangle of the layout turned into painter coordinates.
VXRECT vxBarcode_RotateRect(const BarcodeLayout& layout, float x0, float y0, float x1, float y1);
// Symbol y (modules) to content pixels, with only the bar section stretched.
float vxBarcode_MapY(const BarcodeSymbol& symbol, const BarcodeLayout& layout, float y);
void vxBarcode_Paint(VX_PAINT* painter, const VXRECT& rect, const BarcodeSymbol& symbol,
                     const BarcodeOptions& options, const BarcodeStyle& style);

// ---- The control ----

VX_WIDGET* vxBarcode_Create(VX_WIDGET* parent, int32_t id, int32_t symbology);
int32_t vxBarcode_GetSymbology(VX_WIDGET* node);
void vxBarcode_SetData(VX_WIDGET* node, std::u16string_view data);
std::u16string vxBarcode_GetData(VX_WIDGET* node);
void vxBarcode_SetCaption(VX_WIDGET* node, std::u16string_view caption);
std::u16string vxBarcode_GetCaption(VX_WIDGET* node);
void vxBarcode_SetTextMode(VX_WIDGET* node, int32_t mode);
int32_t vxBarcode_GetTextMode(VX_WIDGET* node);
void vxBarcode_SetQuietZone(VX_WIDGET* node, bool on);
bool vxBarcode_GetQuietZone(VX_WIDGET* node);
void vxBarcode_SetEccLevel(VX_WIDGET* node, int32_t value);
int32_t vxBarcode_GetEccLevel(VX_WIDGET* node);
void vxBarcode_SetSymbolSize(VX_WIDGET* node, int32_t value);
int32_t vxBarcode_GetSymbolSize(VX_WIDGET* node);
void vxBarcode_SetMask(VX_WIDGET* node, int32_t value);
int32_t vxBarcode_GetMask(VX_WIDGET* node);
void vxBarcode_SetEci(VX_WIDGET* node, int32_t value);
int32_t vxBarcode_GetEci(VX_WIDGET* node);
void vxBarcode_SetBearer(VX_WIDGET* node, int32_t value);
int32_t vxBarcode_GetBearer(VX_WIDGET* node);
void vxBarcode_SetSquareOnly(VX_WIDGET* node, bool on);
bool vxBarcode_GetSquareOnly(VX_WIDGET* node);
void vxBarcode_SetCheckDigit(VX_WIDGET* node, bool on);
bool vxBarcode_GetCheckDigit(VX_WIDGET* node);
void vxBarcode_SetGs1(VX_WIDGET* node, bool on);
bool vxBarcode_GetGs1(VX_WIDGET* node);
void vxBarcode_SetEscapes(VX_WIDGET* node, bool on);
bool vxBarcode_GetEscapes(VX_WIDGET* node);
void vxBarcode_SetBarHeight(VX_WIDGET* node, float modules);
float vxBarcode_GetBarHeight(VX_WIDGET* node);
void vxBarcode_SetFitMode(VX_WIDGET* node, int32_t mode);
int32_t vxBarcode_GetFitMode(VX_WIDGET* node);
void vxBarcode_SetRotation(VX_WIDGET* node, int32_t rotation);
int32_t vxBarcode_GetRotation(VX_WIDGET* node);
void vxBarcode_SetModuleWidth(VX_WIDGET* node, int32_t designUnits);
int32_t vxBarcode_GetModuleWidth(VX_WIDGET* node);
void vxBarcode_SetShowErrors(VX_WIDGET* node, bool on);
bool vxBarcode_GetShowErrors(VX_WIDGET* node);
void vxBarcode_SetBorder(VX_WIDGET* node, bool on);
bool vxBarcode_GetBorder(VX_WIDGET* node);
void vxBarcode_SetFont(VX_WIDGET* node, TTF_Font* font);
TTF_Font* vxBarcode_GetFont(VX_WIDGET* node);
// Stored for the program; the control's drawing does not use them.
void vxBarcode_SetXDimension(VX_WIDGET* node, float mm);
float vxBarcode_GetXDimension(VX_WIDGET* node);
void vxBarcode_SetBarHeightMm(VX_WIDGET* node, float mm);
float vxBarcode_GetBarHeightMm(VX_WIDGET* node);
void vxBarcode_SetTooltipText(VX_WIDGET* node, std::u16string_view text);
std::u16string vxBarcode_GetTooltipText(VX_WIDGET* node);
// The text the tooltip shows (encoding first when needed).
std::u16string vxBarcode_TooltipTextOf(VX_WIDGET* node);
// The symbol as last encoded, after encoding when needed; null without a control.
const BarcodeSymbol* vxBarcode_GetSymbol(VX_WIDGET* node);
// The pixel module size and font the default painting uses.
BarcodeStyle vxBarcode_StyleOf(VX_WIDGET* node);
void vxBarcode_GetColors(VX_WIDGET* node, VXBARCODE_COLORS* out);
VXBARCODE_COLORS vxBarcode_ThemeColors(const VXTHEME_COLORS* theme);
void vxBarcode_SetClickCallback(VX_WIDGET* node, BC_ClickCallbackSub cb);
void vxBarcode_SetPaintCallback(VX_WIDGET* node, BC_PaintCallbackSub cb);
void vxBarcode_SetMessageCallback(VX_WIDGET* node, BC_MessageCallbackFunc cb);
bool vxBarcode_Handler(VX_WIDGET* node, VX_EVENT* event);
void vxBarcode_InitModule();
