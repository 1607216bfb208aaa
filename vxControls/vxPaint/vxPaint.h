// The painter: the drawing context every widget receives with its paint event.
// It wraps an SDL renderer with the widget's origin, a clip stack, three
// current colours, a dash style and a font. With a recorder installed every
// operation becomes a VX_PAINTOP record instead of drawing; print output and
// PDF pages are built from those records, so the record layout and the order
// in which multi-step operations record are an interface of their own.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "vxControls/vxPaint/vxGeometry.h"

struct SDL_Renderer;
struct SDL_Texture;
struct TTF_Font;
struct TTF_TextEngine;
struct VX_TEXTWIDTHS;

// ---- Types ----------------------------------------------------------------

// A linear two-colour gradient. Colours clamp before the start and beyond the end.
struct VXGRADIENT {
  uint8_t Enabled;  // 0 = the shape uses its plain colour
  float X0, Y0;     // start point, window pixels
  float X1, Y1;     // end point
  uint32_t Color0;  // ARGB at and before the start point
  uint32_t Color1;  // ARGB at and beyond the end point
};

// Kinds of recorded operations.
enum : uint32_t {
  VX_OP_FILLPOLYGON = 1,   // anti-aliased filled polygon (Color or Gradient)
  VX_OP_OUTLINE = 2,       // anti-aliased closed outline, Width, Color
  VX_OP_POLYLINE = 3,      // anti-aliased open polyline, Width, Color, Dash, Round
  VX_OP_FILLRECT = 4,      // solid rectangle X, Y, W, H in Color
  VX_OP_GRADIENTRECT = 5,  // rectangle X, Y, W, H with Gradient
  VX_OP_TEXT = 6,          // Text in Font and Color at TextX, TextY
  VX_OP_TEXTURE = 7,       // Texture (Src* or whole) into X, Y, W, H
  VX_OP_CLIP = 8,          // PointCount 1: clip to X, Y, W, H; below 1: reset to Bounds
};

// One recorded drawing operation; fields a kind does not use are zero. Points
// and Text belong to the painter and are valid only during the recorder call:
// a recorder copies what it keeps.
struct VX_PAINTOP {
  uint32_t Kind;
  const VXPOINTF* Points;  // kinds 1-3, window pixels
  int32_t PointCount;      // kinds 1-3; kind 8 as above
  uint32_t Color;          // kinds 1-4, 6
  float Width;             // kinds 2, 3
  int32_t Dash;            // kind 3
  uint8_t Round;           // kind 3: round joins and caps
  float X, Y, W, H;        // kinds 4, 5, 7, 8
  VXGRADIENT Gradient;     // kinds 1, 5
  TTF_Font* Font;          // kind 6
  const char* Text;        // kind 6, UTF-8, NUL-terminated
  float TextX, TextY;      // kind 6, top-left in window pixels
  float TextWidth;         // kind 6, measured width (0 without a font)
  SDL_Texture* Texture;    // kind 7
  float SrcX, SrcY, SrcW, SrcH;  // kind 7, all zero = whole texture
};

using VX_PAINT_RECORDER = void (*)(uint64_t recorderData, VX_PAINTOP* op);

// Dash styles of open lines.
enum : int32_t { VX_DASH_SOLID = 0, VX_DASH_DASH = 1, VX_DASH_DOT = 2, VX_DASH_DASHDOT = 3 };

// Texture fit modes; any other value acts as VX_FIT_ASPECT.
enum : int32_t { VX_FIT_ASPECT = 0, VX_FIT_STRETCH = 1, VX_FIT_CENTER = 2, VX_FIT_COVER = 3 };

// Gradient directions of vxPaint_FillGradient; any other value acts as vertical.
enum : int32_t {
  VX_GRADIENT_HORIZONTAL = 0,
  VX_GRADIENT_VERTICAL = 1,
  VX_GRADIENT_DIAGONAL = 2,
  VX_GRADIENT_ANTIDIAGONAL = 3,
};

// Text flags.
enum : int32_t {
  VX_TEXT_LEFT = 0,
  VX_TEXT_CENTER = 1,
  VX_TEXT_RIGHT = 2,
  VX_TEXT_ELLIPSIS = 4,
  VX_TEXT_TOP = 8,
  VX_TEXT_BOTTOM = 0x10,
  VX_TEXT_VCENTER = 0x20,
  VX_TEXT_WRAP = 0x40,
  VX_TEXT_NOCLIP = 0x80,
};

inline constexpr int kPaintClipStackSize = 8;

// The painter record. A plain record on its creator's stack for one paint; it
// owns nothing. Creators zero it and set Renderer, TextEngine, Scale, Font,
// FillColor 0xFF000000, TextColor and LineColor 0xFFFFFFFF (see vxPaint_Init).
struct VX_PAINT {
  SDL_Renderer* Renderer;      // absent in a recording painter
  TTF_TextEngine* TextEngine;  // renderer text engine for text objects
  float Scale;                 // UI scale of the window
  int32_t OriginX, OriginY;    // widget's top-left in window pixels
  VXRECT Bounds;               // widget rectangle intersected with the parent clip
  VXRECT Clip;                 // current clip, window pixels
  VXRECT ClipStack[kPaintClipStackSize];
  int32_t ClipDepth;           // pushes not yet popped; may exceed the stack size
  uint32_t FillColor;
  uint32_t TextColor;
  uint32_t LineColor;
  int32_t Dash;
  TTF_Font* Font;
  VX_PAINT_RECORDER Recorder;  // when set, operations are recorded instead of drawn
  uint64_t RecorderData;       // passed back to the recorder unchanged
  VX_TEXTWIDTHS* Widths;       // when set, widths of texts drawn before are taken from it; not owned
};

// Some callers say "painter" for the record.
using VX_PAINTER = VX_PAINT;

// ---- State ----------------------------------------------------------------

// Zeroes the record and sets the creator defaults listed above.
void vxPaint_Init(VX_PAINT* p, SDL_Renderer* renderer, TTF_TextEngine* engine, float scale,
                  TTF_Font* font);
// Sets the origin and bounds for one widget and applies (or records) the clip.
void vxPaint_Begin(VX_PAINT* p, int32_t x, int32_t y, int32_t width, int32_t height,
                   const VXRECT* parentClip);
void vxPaint_SetFillColor(VX_PAINT* p, uint32_t color);
void vxPaint_SetTextColor(VX_PAINT* p, uint32_t color);
void vxPaint_SetLineColor(VX_PAINT* p, uint32_t color);
void vxPaint_SetColors(VX_PAINT* p, uint32_t textColor, uint32_t fillColor);
// A null font is ignored.
void vxPaint_SetFont(VX_PAINT* p, TTF_Font* font);
// Styles outside 1..3 set solid.
void vxPaint_SetDash(VX_PAINT* p, int32_t style);
// Applies a temporary clip (origin-relative rectangle narrowed by Clip), or
// re-applies Clip when the rectangle is null. Clip itself does not change.
void vxPaint_SetClip(VX_PAINT* p, const VXRECT* rect);
void vxPaint_PushClip(VX_PAINT* p, const VXRECT* rect);
void vxPaint_PopClip(VX_PAINT* p);

// ---- Drawing --------------------------------------------------------------
// Integer rectangles and points are relative to the origin; the F forms with
// "window coordinates" are not offset. Corner sizes are diameters.

void vxPaint_FillRectF(VX_PAINT* p, float x, float y, float w, float h, uint32_t color);
void vxPaint_FillGradientRectF(VX_PAINT* p, float x0, float y0, float x1, float y1,
                               const VXGRADIENT* gradient);
void vxPaint_FillRect(VX_PAINT* p, const VXRECT* r);
void vxPaint_FillRectFrame(VX_PAINT* p, const VXRECT* r, int32_t width);
void vxPaint_FillRoundRect(VX_PAINT* p, const VXRECT* r, int32_t corner);
void vxPaint_FrameRoundRect(VX_PAINT* p, const VXRECT* r, int32_t corner, int32_t width);
void vxPaint_FillRoundRectFrame(VX_PAINT* p, const VXRECT* r, int32_t corner, int32_t width);
void vxPaint_FillGradient(VX_PAINT* p, const VXRECT* r, uint32_t color0, uint32_t color1,
                          int32_t direction, int32_t corner);
void vxPaint_FillEllipse(VX_PAINT* p, const VXRECT* r, int32_t width);
void vxPaint_FillPolygon(VX_PAINT* p, const VXPOINT* points, int32_t count, int32_t width);
void vxPaint_FillPolygonF(VX_PAINT* p, const VXPOINTF* points, int32_t count, int32_t width);
void vxPaint_FillPie(VX_PAINT* p, const VXRECT* r, float startAngle, float sweep, int32_t width);
void vxPaint_FillRing(VX_PAINT* p, const VXRECT* r, float innerRatio, float startAngle,
                      float sweep, int32_t width);
void vxPaint_Polyline(VX_PAINT* p, const VXPOINT* points, int32_t count, int32_t width);
void vxPaint_PolylineF(VX_PAINT* p, const VXPOINTF* points, int32_t count, float width,
                       bool closed, bool round);
void vxPaint_Curve(VX_PAINT* p, const VXPOINT* points, int32_t count, int32_t width,
                   float tension);
void vxPaint_Line(VX_PAINT* p, int32_t width, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
void vxPaint_DrawTexture(VX_PAINT* p, SDL_Texture* texture, const VXRECT* r, int32_t fit);
void vxPaint_DrawTextureRounded(VX_PAINT* p, SDL_Texture* texture, const VXRECT* r,
                                int32_t corner, int32_t fit, int32_t opacity);
// Performs a recorded operation, or forwards it to this painter's recorder.
void vxPaint_Replay(VX_PAINT* p, const VX_PAINTOP* op);

// ---- Text -----------------------------------------------------------------
// Widths and offsets are in pixels and UTF-8 bytes. A missing font gives 0.

int32_t vxFont_Height(TTF_Font* font);
int32_t vxFont_LineSkip(TTF_Font* font);
int32_t vxFont_TextWidth(TTF_Font* font, std::string_view text);
int32_t vxFont_UTextWidth(TTF_Font* font, std::u16string_view text);
// Width of the first n bytes.
int32_t vxFont_TextWidthN(TTF_Font* font, std::string_view text, int32_t n);
// Byte offset of the character boundary nearest to pixel x.
int32_t vxFont_OffsetAtX(TTF_Font* font, std::string_view text, int32_t x);
// Breaks text into lines no wider than wrapWidth; fills byte starts and ends
// (end exclusive) and returns the number of lines.
int32_t vxFont_WrapLines(TTF_Font* font, std::string_view text, int32_t wrapWidth,
                         std::vector<int32_t>& starts, std::vector<int32_t>& ends);
int32_t vxFont_TextHeightWrapped(TTF_Font* font, std::u16string_view text, int32_t wrapWidth);

// Widths of texts already measured, by font and text, for a painter whose
// creator draws the same texts many times (a report's rows). A font is told
// apart by its generation, which changes with its size and style, so a font
// closed and another opened at the same address never share widths. Texts
// of digits and the signs of numbers and dates, which rarely repeat, are
// measured from their glyphs once a font has measured many, to the pixel
// what shaping gives.
VX_TEXTWIDTHS* vxTextWidths_New();
// The widths the windows' painting measures through, so that the texts a
// window draws frame after frame (a grid's rows of numbers, a chart's
// labels) are not shaped again each time. Never destroyed; UI thread only.
VX_TEXTWIDTHS* vxTextWidths_Shared();
void vxTextWidths_Destroy(VX_TEXTWIDTHS* widths);
void vxTextWidths_Clear(VX_TEXTWIDTHS* widths);
// The width of the text in the font, kept in the widths when they are given.
int32_t vxTextWidths_Get(VX_TEXTWIDTHS* widths, TTF_Font* font, std::string_view text);
// The width of the text in the painter's font, through its Widths when set.
int32_t vxPaint_TextWidth(VX_PAINT* p, std::string_view text);

// A fallback of the font that is opened only when a text first needs it: the
// first measure or draw of a text holding a character that neither the font
// nor its present fallbacks have calls the opener and adds the font it gives
// after the present fallbacks, so the text comes out as if the fallback had
// been added at once. A large system font costs tens of milliseconds to open
// and most texts never reach it. The opener is called at most once.
using VX_FONT_OPENER = std::function<TTF_Font*()>;
void vxFont_AddFallbackLater(TTF_Font* font, VX_FONT_OPENER open);
// Drops the deferred fallbacks of a font that is being closed.
void vxFont_ForgetFallbacksLater(TTF_Font* font);
// Adds the font's deferred fallbacks when the UTF-8 text needs them; every
// measure and draw of this module does this before it shapes a text.
void vxFont_PrepareText(TTF_Font* font, std::string_view text);

// One line with its top-left at (x, y).
void vxPaint_TextAt(VX_PAINT* p, std::string_view text, int32_t x, int32_t y);
// One line placed in the rectangle by the VX_TEXT_ flags.
void vxPaint_DrawText(VX_PAINT* p, std::u16string_view text, const VXRECT* r, int32_t flags);
// One line rotated 90 degrees counter-clockwise, reading bottom to top.
void vxPaint_DrawTextVertical(VX_PAINT* p, std::u16string_view text, const VXRECT* r,
                              int32_t flags);
void vxPaint_DrawTextWrapped(VX_PAINT* p, std::u16string_view text, const VXRECT* r,
                             int32_t flags);
// Left, vertically centred and unclipped, in the given colour.
void vxPaint_DrawTextColor(VX_PAINT* p, std::u16string_view text, const VXRECT* r,
                           uint32_t color);
