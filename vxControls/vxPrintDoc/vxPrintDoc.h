// A paged print document as far as controls that print themselves need it:
// pages that keep recorded painter operations, and a drawing window that
// fits a pixel drawing into a rectangle of the current page. A control asks
// for a recording painter with vxPrintDoc_BeginDrawing, paints into it as
// into any painter, and ends with vxPrintDoc_EndDrawing. The recorded
// operations keep their pixel coordinates together with the placement
// (document units per pixel and the drawing's top-left on the page), so a
// page can be replayed at pixel scale or mapped into document units.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vxControls/vxPaint/vxPaint.h"

struct TTF_Font;

// One recorded operation with its own copies of points and text.
struct VX_PRINTOP {
  VX_PAINTOP Op;
  std::vector<VXPOINTF> Points;
  std::string Text;
  double UnitsPerPixel;  // document units per drawing pixel
  double OriginX, OriginY;  // the drawing's top-left on the page, document units
};

struct VX_PRINTPAGE {
  double Width, Height;  // document units
  std::vector<VX_PRINTOP> Ops;
};

struct VX_PRINTDOC {
  std::vector<VX_PRINTPAGE> Pages;
  int32_t Current = -1;  // index of the current page, -1 none
  TTF_Font* Font = nullptr;
  bool Drawing = false;
  double UnitsPerPixel = 1, OriginX = 0, OriginY = 0;
};

// Appends a page and makes it current.
void vxPrintDoc_AddPage(VX_PRINTDOC* doc, double width, double height);
// See the file comment. False without a current page, while a drawing is
// under way, for w or h not positive or a rectangle without width or height.
bool vxPrintDoc_BeginDrawing(VX_PRINTDOC* doc, float x0, float y0, float x1, float y1, int32_t w, int32_t h,
                             float scale, VX_PAINT* out);
void vxPrintDoc_EndDrawing(VX_PRINTDOC* doc);
// The pixel size of a drawing of ten pixels per document unit for a
// rectangle; false when either side rounds to 0 or less (or is absurdly large).
bool vxPrintDoc_DrawingSize(float x0, float y0, float x1, float y1, int32_t* w, int32_t* h);
TTF_Font* vxPrintDoc_DefaultFont(VX_PRINTDOC* doc);
// Replays a page's operations into a painter in drawing pixels (the
// placement is left out), for a look at what a drawing recorded.
void vxPrintDoc_ReplayPage(const VX_PRINTDOC* doc, int32_t page, VX_PAINT* p);
void InitPrintDocModule();
