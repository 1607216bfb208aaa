// Drawing on the current page of a print document through its page handle,
// in points. Every function does nothing (false or 0) without a valid page.
// Values go to the handle's painter in tenths of a point; controls that
// paint themselves onto a painter print through a nested painter
// (vxPage_BeginPaint) that maps their own units into a rectangle.
#pragma once

#include <cstdint>
#include <string_view>

#include "vxControls/vxPrint/vxPrintDoc.h"

struct SDL_Surface;

void vxPage_SetFillColor(VX_PAGE* page, uint32_t argb);
void vxPage_SetLineColor(VX_PAGE* page, uint32_t argb);
void vxPage_SetTextColor(VX_PAGE* page, uint32_t argb);
void vxPage_SetLineStyle(VX_PAGE* page, float width, int32_t dash);
TTF_Font* vxPage_Font(const VX_PAGE* page);
// Selects a font (shared through the document's opened-font cache); true
// when a font is current afterwards. A missing file leaves a message.
bool vxPage_SetFont(VX_PAGE* page, const PageFontSpec* spec);
// The page inside its margins; all 0 without a page.
VXRECTF vxPage_ContentRect(const VX_PAGE* page);
void vxPage_FillRect(VX_PAGE* page, const VXRECTF* r);
void vxPage_FrameRect(VX_PAGE* page, const VXRECTF* r);
void vxPage_Line(VX_PAGE* page, float x1, float y1, float x2, float y2);
void vxPage_Polyline(VX_PAGE* page, const VXPOINTF* points, int32_t count);
void vxPage_PushClip(VX_PAGE* page, const VXRECTF* r);
void vxPage_PopClip(VX_PAGE* page);
// Draws text in the rectangle by the VX_TEXT_ flags; the height used, points.
float vxPage_DrawText(VX_PAGE* page, std::u16string_view text, const VXRECTF* r, int32_t flags);
// The height the text takes wrapped at the width (points).
float vxPage_TextHeight(VX_PAGE* page, std::u16string_view text, float width);
// A text with "{p}", "{n}" and "{s:N}" slots, filled in when replayed.
void vxPage_DrawPageText(VX_PAGE* page, const VXRECTF* r, std::u16string_view text, int32_t flags);
// fit: 1 stretch, 2 pixels as points, else fit keeping proportions.
bool vxPage_DrawSurface(VX_PAGE* page, SDL_Surface* surface, const VXRECTF* r, int32_t fit);
bool vxPage_DrawImage(VX_PAGE* page, std::u16string_view name, const VXRECTF* r, int32_t fit);
// A clickable rectangle: to a page (index, y in points from its top), or,
// with a non-empty URI, to that address.
void vxPage_AddLink(VX_PAGE* page, const VXRECTF* r, int32_t destPage, float destY, std::string_view uri);
// Prepares `painter` to paint in units 0..width, 0..height, landing scaled
// uniformly and centred in the rectangle; false while another is open.
bool vxPage_BeginPaint(VX_PAGE* page, const VXRECTF* r, int32_t width, int32_t height, float scale,
                       VX_PAINT* painter);
void vxPage_EndPaint(VX_PAGE* page);
// The nested painter size for a rectangle, its sides in tenths of a point
// (rounded); false when either is 0 or less, or absurdly large.
bool vxPage_PaintSize(const VXRECTF* r, int32_t* width, int32_t* height);
// The current font, the UI font selected first when there is none.
TTF_Font* vxPage_DefaultFont(VX_PAGE* page);
