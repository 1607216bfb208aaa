/*
 * Turns drawing calls in points into stored operations on the current page of a print document.
 * Shapes, lines and plain text are rounded to tenths of a point and sent to the painter inside the
 * page handle, whose recorder writes them to the page; page text, images and links are appended to
 * the page's list directly. Colours, line style and font wait on the handle until a draw reads
 * them, so they must be set first. Between vxPage_BeginPaint and vxPage_EndPaint a second painter
 * records through the same handle, with the handle's scale and offset changed to map its units.
 */
#include "vxControls/vxPrint/vxPage.h"

#include <SDL3/SDL.h>
#include <SDL3_ttf/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/text.h"
#include "vxControls/vxHost/vxResource.h"

namespace {

// The result points into the document's page vector, so it holds only until a page is added or the
// pages are cleared. A handle that is on no page has index -1 and gives null here.
StoredPage* DrawablePage(VX_PAGE* page) {
  if (!page || !page->Doc || page->PageIndex < 0 || page->PageIndex >= static_cast<int32_t>(page->Doc->Pages.size()))
    return nullptr;
  return &page->Doc->Pages[static_cast<size_t>(page->PageIndex)];
}

// A point value in the painter's tenths of a point.
int32_t Tenths(float v) { return static_cast<int32_t>(std::floor(static_cast<double>(v) * 10.0 + 0.5)); }

// Rounds the four edges, not the width and height, so rectangles that share an edge in points
// still share it in tenths. Left 10.04 and right 20.06 become 100 and 201.
VXRECT TenthsRect(const VXRECTF& r) { return VXRECT{Tenths(r.left), Tenths(r.top), Tenths(r.right), Tenths(r.bottom)}; }

// The line width in tenths; a positive width never vanishes.
int32_t LineTenths(const VX_PAGE* page) {
  // A width of 0.04 points gives 0.4 and rounds to 0, which the next line lifts to 1, the thinnest
  // line the painter's units can express.
  int32_t w = static_cast<int32_t>(std::nearbyint(page->LineWidth * 10.0f));
  if (w == 0 && page->LineWidth > 0) w = 1;
  return w;
}

// The key describes the font as requested, not the file it led to. Size 10 is written as
// 10.000000, so sizes that differ only beyond six decimals share one opened font.
std::string FontKey(const std::string& name, int32_t face, float size, bool bold, bool italic) {
  return name + "|" + std::to_string(face) + "|" + std::to_string(size) + "|" + (bold ? "1" : "0") + (italic ? "1" : "0");
}

// Stores the resolved size instead of the requested one, so a repeated request with size 0 is
// compared as 10 and matches. It copies page->Font, which the caller must therefore have set
// already.
void RememberFont(VX_PAGE* page, const PageFontSpec* spec, float size) {
  page->LastSpec = *spec;
  page->LastSpec.Size = size;
  page->LastFont = page->Font;
}

// Gives text calls a font when none was selected: a spec without a name leads vxPage_SetFont to
// the UI font, here at 10 points. On false the handle still has no font and the caller must not
// draw text.
bool EnsureFont(VX_PAGE* page) {
  if (page->Font) return true;
  PageFontSpec spec{};
  spec.Size = 10;
  return vxPage_SetFont(page, &spec);
}

// A polyline in the handle's dash; the painter goes back to solid after.
void DashedPolyline(VX_PAGE* page, const std::vector<VXPOINT>& pts) {
  vxPaint_SetDash(&page->Painter, page->Dash);
  vxPaint_Polyline(&page->Painter, pts.data(), static_cast<int32_t>(pts.size()), LineTenths(page));
  vxPaint_SetDash(&page->Painter, VX_DASH_SOLID);
}

}  // namespace

void vxRectF_Set(VXRECTF* r, float left, float top, float right, float bottom) {
  if (r) *r = VXRECTF{left, top, right, bottom};
}

void vxPage_SetFillColor(VX_PAGE* page, uint32_t argb) {
  if (page) page->FillColor = argb;
}
void vxPage_SetLineColor(VX_PAGE* page, uint32_t argb) {
  if (page) page->LineColor = argb;
}
void vxPage_SetTextColor(VX_PAGE* page, uint32_t argb) {
  if (page) page->TextColor = argb;
}
// The values are stored unchecked and judged at drawing time: a width of 0 or less makes the
// frame, line and polyline calls draw nothing.
void vxPage_SetLineStyle(VX_PAGE* page, float width, int32_t dash) {
  if (!page) return;
  page->LineWidth = width;
  page->Dash = dash;
}
TTF_Font* vxPage_Font(const VX_PAGE* page) { return page ? page->Font : nullptr; }

// Looks in three places, cheapest first: the spec selected last, the document's opened fonts, then
// the font file. When the file can't be opened it returns false and the font that was current
// before stays current.
bool vxPage_SetFont(VX_PAGE* page, const PageFontSpec* spec) {
  if (!page || !page->Doc || !spec) return false;
  VX_PRINTDOC* doc = page->Doc;
  // Written as a test for "above 0", so a negative size and one that is no number also become 10.
  const float size = spec->Size > 0 ? spec->Size : 10.0f;
  // Report items select their font before every text, most often the one
  // selected just before.
  const PageFontSpec& last = page->LastSpec;
  if (page->LastFont && last.Size == size && last.Face == spec->Face && last.Bold == spec->Bold &&
      last.Italic == spec->Italic && last.Name == spec->Name) {
    page->Font = page->LastFont;
    page->FontSize = size;
    return true;
  }
  const std::string key = FontKey(spec->Name, spec->Face, size, spec->Bold, spec->Italic);
  // These fonts stay open until the document is destroyed; clearing the pages leaves them alone,
  // so a font on the handle remains usable when the pages are generated again.
  for (const auto& entry : doc->OpenFonts) {
    if (entry.first == key) {
      page->Font = entry.second;
      page->FontSize = size;
      RememberFont(page, spec, size);
      return true;
    }
  }
  std::string file = spec->Name;
  int style = 0;
  if (!file.empty()) {
    // A named file is opened as it is, and bold or italic is then added by SDL_ttf on top of
    // whatever the file contains.
    style = (spec->Bold ? TTF_STYLE_BOLD : 0) | (spec->Italic ? TTF_STYLE_ITALIC : 0);
  } else {
    const std::string dir = vx::Utf8FromUtf16(vxHost_FontDir());
    if (spec->Bold) {
      file = dir + "Inter-Bold.ttf";
      // Bold italic is the bold file slanted by SDL_ttf. The other three combinations have a file
      // of their own and need no added style.
      if (spec->Italic) style = TTF_STYLE_ITALIC;
    } else {
      file = dir + (spec->Italic ? "Inter-Italic.ttf" : "Inter-Regular.ttf");
    }
  }
  TTF_Font* font = vxHost_CreateFont(file, size, spec->Face);
  if (!font) {
    vxPrintDoc_AddMessage(doc, "font not found: " + file);
    return false;
  }
  // One pixel per tenth of a point, the handle painter's unit.
  TTF_SetFontSizeDPI(font, 10.0f * size, 72, 72);
  if (style != 0) TTF_SetFontStyle(font, static_cast<TTF_FontStyleFlags>(style));
  // From here the document owns the font and closes it in vxPrintDoc_Destroy. The handle holds
  // only a borrowed pointer.
  doc->OpenFonts.emplace_back(key, font);
  page->Font = font;
  page->FontSize = size;
  RememberFont(page, spec, size);
  return true;
}

// Width and height are those of the page as turned, so landscape needs no extra step. A page 612
// wide with margins of 36 gives left 36 and right 576. Margins wider than the page give a right
// edge left of the left one.
VXRECTF vxPage_ContentRect(const VX_PAGE* page) {
  StoredPage* sp = DrawablePage(const_cast<VX_PAGE*>(page));
  if (!sp) return VXRECTF{0, 0, 0, 0};
  return VXRECTF{sp->MarginLeft, sp->MarginTop, sp->Width - sp->MarginRight, sp->Height - sp->MarginBottom};
}

void vxPage_FillRect(VX_PAGE* page, const VXRECTF* r) {
  if (!DrawablePage(page) || !r) return;
  const VXRECT t = TenthsRect(*r);
  // The setters change only the handle, so each draw passes its colour on first. The painter is
  // restarted for every page, and this is how a colour chosen on one page still applies on the
  // next.
  vxPaint_SetFillColor(&page->Painter, page->FillColor);
  vxPaint_FillRect(&page->Painter, &t);
}

void vxPage_FrameRect(VX_PAGE* page, const VXRECTF* r) {
  if (!DrawablePage(page) || !r || page->LineWidth <= 0) return;
  const VXRECT t = TenthsRect(*r);
  vxPaint_SetLineColor(&page->Painter, page->LineColor);
  // The corner radius 0 gives square corners. Only the width of the line style is passed on, not
  // the dash.
  vxPaint_FrameRoundRect(&page->Painter, &t, 0, LineTenths(page));
}

void vxPage_Line(VX_PAGE* page, float x1, float y1, float x2, float y2) {
  if (!DrawablePage(page) || page->LineWidth <= 0) return;
  vxPaint_SetLineColor(&page->Painter, page->LineColor);
  // vxPaint_Line receives no dash, so the dashes 1 to 3 go through a polyline of two points. Any
  // other value, solid included, takes the plain line.
  if (page->Dash >= 1 && page->Dash <= 3) {
    DashedPolyline(page, {{Tenths(x1), Tenths(y1)}, {Tenths(x2), Tenths(y2)}});
  } else {
    vxPaint_Line(&page->Painter, LineTenths(page), Tenths(x1), Tenths(y1), Tenths(x2), Tenths(y2));
  }
}

void vxPage_Polyline(VX_PAGE* page, const VXPOINTF* points, int32_t count) {
  if (!DrawablePage(page) || !points || count < 2 || page->LineWidth <= 0) return;
  std::vector<VXPOINT> pts(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) pts[static_cast<size_t>(i)] = {Tenths(points[i].x), Tenths(points[i].y)};
  vxPaint_SetLineColor(&page->Painter, page->LineColor);
  DashedPolyline(page, pts);
}

// A null rectangle pushes nothing, while vxPage_PopClip pops whenever the handle is on a page.
// Such a push must therefore not be paired with a pop.
void vxPage_PushClip(VX_PAGE* page, const VXRECTF* r) {
  if (!DrawablePage(page) || !r) return;
  const VXRECT t = TenthsRect(*r);
  vxPaint_PushClip(&page->Painter, &t);
}

void vxPage_PopClip(VX_PAGE* page) {
  if (DrawablePage(page)) vxPaint_PopClip(&page->Painter);
}

// Returns the height used so that a caller can place what comes next below it. Without a page, a
// rectangle, a text or a font it is 0 and nothing is recorded.
float vxPage_DrawText(VX_PAGE* page, std::u16string_view text, const VXRECTF* r, int32_t flags) {
  if (!DrawablePage(page) || !r || text.empty()) return 0;
  if (!EnsureFont(page)) return 0;
  VX_PAINT* p = &page->Painter;
  vxPaint_SetFont(p, page->Font);
  vxPaint_SetTextColor(p, page->TextColor);
  const VXRECT t = TenthsRect(*r);
  // A line break in the text forces the wrapped path even when wrapping wasn't asked for.
  if (!(flags & VX_TEXT_WRAP) && text.find(u'\n') == std::u16string_view::npos) {
    vxPaint_DrawText(p, text, &t, flags);
    // The font is sized so that one of its pixels is a tenth of a point; a height of 145 pixels is
    // returned as 14.5 points.
    return static_cast<float>(vxFont_Height(page->Font)) / 10.0f;
  }
  vxPaint_DrawTextWrapped(p, text, &t, flags);
  // Without the wrap flag the limit is made so wide that only the text's own line breaks start new
  // lines.
  const int32_t wrap = (flags & VX_TEXT_WRAP) ? t.right - t.left : 0x3FFFFFFF;
  return static_cast<float>(vxFont_TextHeightWrapped(page->Font, text, wrap)) / 10.0f;
}

// Needs a font but no current page, so text can be measured before the first page is added. It
// selects no default font: without one the answer is 0, so call vxPage_SetFont or
// vxPage_DefaultFont first.
float vxPage_TextHeight(VX_PAGE* page, std::u16string_view text, float width) {
  if (!page || !page->Font) return 0;
  const int32_t w = static_cast<int32_t>(std::nearbyint(width * 10.0f));
  return static_cast<float>(vxFont_TextHeightWrapped(page->Font, text, w)) / 10.0f;
}

// Stores the text with its slots still in it, because the number of pages isn't known while they
// are being made. Box and flags are stored too, since alignment depends on the filled-in text and
// is worked out by RenderPage.
void vxPage_DrawPageText(VX_PAGE* page, const VXRECTF* r, std::u16string_view text, int32_t flags) {
  StoredPage* sp = DrawablePage(page);
  if (!sp || !r || text.empty() || !EnsureFont(page)) return;
  PageOp op{};
  op.Kind = PageOpKind::PageText;
  op.Color = page->TextColor;
  op.Flags = static_cast<uint32_t>(flags);
  op.Font = vxPrintDoc_FontIndex(page->Doc, page->Font);
  // FontPointSize answers in the painter's tenths: a 12-point font reports 120 and is stored as
  // 12.
  op.Size = FontPointSize(page->Font) / 10.0f;
  op.Ascent = static_cast<float>(TTF_GetFontAscent(page->Font)) / 10.0f;
  op.X = r->left;
  op.Y = r->top;
  op.W = r->right - r->left;
  op.H = r->bottom - r->top;
  // Must be read before the push below, as the current length is the index the new string will
  // get.
  op.First = static_cast<int32_t>(sp->Strings.size());
  sp->Strings.push_back(vx::Utf8FromUtf16(text));
  sp->Ops.push_back(op);
}

namespace {

// Places the document's image `image` in `r` as vxPage_DrawSurface does.
bool PlaceImage(VX_PAGE* page, StoredPage* sp, int32_t image, const VXRECTF* r, int32_t fit) {
  const float rw = r->right - r->left, rh = r->bottom - r->top;
  const SDL_Surface* surface = page->Doc->Images[static_cast<size_t>(image)].Surface;
  const float iw = static_cast<float>(surface->w), ih = static_cast<float>(surface->h);
  float w = rw, h = rh;
  if (fit == 2) {
    w = iw;
    h = ih;
  } else if (fit != 1) {
    // The smaller ratio makes both sides fit. An image of 200 by 100 in a rectangle of 100 by 100
    // gets k = 0.5, becomes 100 by 50 and is centred 25 points below the top.
    const float k = std::min(rw / iw, rh / ih);
    w = iw * k;
    h = ih * k;
  }
  const VXRECT t = TenthsRect(*r);
  // With fit 2 the image may be larger than its rectangle, so it is clipped. Replay follows the
  // order of the list: the clip has to be set before the image is appended and lifted after.
  vxPaint_SetClip(&page->Painter, &t);
  PageOp op{};
  op.Kind = PageOpKind::Image;
  op.Image = image;
  op.X = r->left + (rw - w) / 2;
  op.Y = r->top + (rh - h) / 2;
  op.W = w;
  op.H = h;
  sp->Ops.push_back(op);
  vxPaint_SetClip(&page->Painter, nullptr);
  return true;
}

bool DrawableRect(const VXRECTF* r) { return r && r->right - r->left > 0 && r->bottom - r->top > 0; }

// The resolution an image drawn to fit its rectangle is kept at: enough for
// print; a larger picture is decoded at that size, so a photo on every row
// of a report does not hold its full size in memory.
constexpr float kKeptImageDpi = 300.0f;

}  // namespace

bool vxPage_DrawSurface(VX_PAGE* page, SDL_Surface* surface, const VXRECTF* r, int32_t fit) {
  StoredPage* sp = DrawablePage(page);
  if (!sp || !surface || !DrawableRect(r) || surface->w < 1 || surface->h < 1) return false;
  // The document converts the surface into a copy of its own, so the caller keeps and frees the
  // one passed in. Each call adds another copy.
  const int32_t image = vxPrintDoc_AddImage(page->Doc, surface, nullptr);
  if (image < 0) return false;
  return PlaceImage(page, sp, image, r, fit);
}

bool vxPage_DrawImage(VX_PAGE* page, std::u16string_view name, const VXRECTF* r, int32_t fit) {
  StoredPage* sp = DrawablePage(page);
  if (!sp) return false;
  // One file drawn on many rows or pages is read and decoded once: the
  // document keeps the first decoding under its name. A copy reduced to
  // the size a fitted draw needs serves fitted draws only.
  std::vector<PrintImage>& images = page->Doc->Images;
  // Entries with a Source were read from textures and are passed over. A reduced copy serves fit 0
  // alone, since only the proportions matter there; other fits load the file again and add a
  // second entry.
  for (size_t i = 0; i < images.size(); ++i)
    if (!images[i].Source && images[i].Name == name && (fit == 0 || !images[i].Reduced))
      return DrawableRect(r) && PlaceImage(page, sp, static_cast<int32_t>(i), r, fit);
  std::string failure;
  // A fitted draw needs no more pixels than its rectangle at kKeptImageDpi.
  const bool fitted = fit == 0 && DrawableRect(r);
  // About 4.17 pixels a point: a fitted rectangle 72 points wide asks for 300 pixels. The other
  // fits pass 0 for both limits.
  const float perPoint = kKeptImageDpi / 72.0f;
  bool reduced = false;
  SDL_Surface* s = vxHost_LoadImageWithin(name, fitted ? (r->right - r->left) * perPoint : 0,
                                          fitted ? (r->bottom - r->top) * perPoint : 0, &reduced, &failure);
  if (!s) {
    // A file that is there but can't be drawn says why; a missing one is "not found".
    const bool missing = failure.empty() || failure.ends_with(": no such file or directory");
    vxPrintDoc_AddMessage(page->Doc, missing ? u"image not found: " + std::u16string(name)
                                             : u"image not drawn: " + vx::Utf16FromUtf8(failure));
    return false;
  }
  const int32_t image = s->w >= 1 && s->h >= 1 ? vxPrintDoc_AddImage(page->Doc, s, nullptr) : -1;
  SDL_DestroySurface(s);
  if (image < 0) return false;
  // Named even if the rectangle turns out to be undrawable below, so the next draw of this name
  // finds the image without reading the file.
  images[static_cast<size_t>(image)].Name = std::u16string(name);
  images[static_cast<size_t>(image)].Reduced = reduced;
  return DrawableRect(r) && PlaceImage(page, sp, image, r, fit);
}

void vxPage_AddLink(VX_PAGE* page, const VXRECTF* r, int32_t destPage, float destY, std::string_view uri) {
  StoredPage* sp = DrawablePage(page);
  if (!sp || !r) return;
  PageOp op{};
  op.Kind = PageOpKind::Link;
  op.X = r->left;
  op.Y = r->top;
  op.W = r->right - r->left;
  op.H = r->bottom - r->top;
  if (!uri.empty()) {
    // A count of -1 marks a URI link, whose address is the string at First. vxPrintDoc_LinkAt
    // tells the two sorts of link apart by this sign.
    op.Count = -1;
    op.First = static_cast<int32_t>(sp->Strings.size());
    sp->Strings.emplace_back(uri);
  } else {
    // A negative page is raised to 0, or the link would be taken for a URI. The target height
    // travels in GradY1, which a link has no other use for.
    op.Count = std::max(destPage, 0);
    op.GradY1 = destY;
  }
  sp->Ops.push_back(op);
}

// The nested painter and the handle's own painter record through the same scale and offset. Until
// vxPage_EndPaint, drawing with the handle's shape and text calls would land in the nested units,
// so finish the nested painting first.
bool vxPage_BeginPaint(VX_PAGE* page, const VXRECTF* r, int32_t width, int32_t height, float scale,
                       VX_PAINT* painter) {
  if (!DrawablePage(page) || page->Nested || !r || !painter || width <= 0 || height <= 0) return false;
  const float rw = r->right - r->left, rh = r->bottom - r->top;
  if (!(rw > 0) || !(rh > 0)) return false;
  page->SavedUnitScale = page->UnitScale;
  page->SavedOffsetX = page->OffsetX;
  page->SavedOffsetY = page->OffsetY;
  page->Nested = true;
  // One scale for both directions keeps proportions. For 1000 by 1000 units in 200 by 100 points,
  // g is min(0.1, 0.2) = 0.1; the picture is 100 points wide and starts 50 points in from the
  // left.
  const float g = std::min(rh / static_cast<float>(height), rw / static_cast<float>(width));
  page->UnitScale = g;
  page->OffsetX = r->left + (rw - static_cast<float>(width) * g) / 2;
  page->OffsetY = r->top + (rh - static_cast<float>(height) * g) / 2;
  // While this is null, a texture the document hasn't already read is recorded as a grey box.
  page->ReadBack = nullptr;
  vxPaint_Init(painter, nullptr, nullptr, scale > 0 ? scale : 1.0f, page->Font);
  painter->Widths = page->Doc->Widths;
  painter->Recorder = RecordPaintCommand;
  painter->RecorderData = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(page));
  vxPaint_Begin(painter, 0, 0, width, height, nullptr);
  return true;
}

void vxPage_EndPaint(VX_PAGE* page) {
  if (!page || !page->Nested) return;
  page->UnitScale = page->SavedUnitScale;
  page->OffsetX = page->SavedOffsetX;
  page->OffsetY = page->SavedOffsetY;
  page->Nested = false;
  // The nested painter's last clip is still in force on the page, so it is lifted here. This comes
  // after the scale is restored, because the recorder converts the clip with the values it finds
  // on the handle.
  if (DrawablePage(page)) vxPaint_SetClip(&page->Painter, nullptr);
}

bool vxPage_PaintSize(const VXRECTF* r, int32_t* width, int32_t* height) {
  if (!r) return false;
  const double fw = std::nearbyint((static_cast<double>(r->right) - r->left) * 10);
  const double fh = std::nearbyint((static_cast<double>(r->bottom) - r->top) * 10);
  // The negated tests also turn away sides that are no number. The limit of 1e6 tenths is 100000
  // points and keeps the casts below within range.
  if (!(fw > 0) || !(fh > 0) || fw > 1e6 || fh > 1e6) return false;
  if (width) *width = static_cast<int32_t>(fw);
  if (height) *height = static_cast<int32_t>(fh);
  return true;
}

TTF_Font* vxPage_DefaultFont(VX_PAGE* page) {
  if (!page) return nullptr;
  EnsureFont(page);
  return page->Font;
}
