/*
 * Shows a paged document as sheets that can be scrolled, zoomed and clicked for links. Changes
 * mark the layout stale, and EnsureLayout rebuilds page rectangles, scroll limits and bars before
 * painting or input relies on them. Painting goes through a small least-recently-used texture
 * cache, with direct rendering as the fallback. An unfinished document is generated in short timer
 * slices, after which the layout is stale again. The widget's state holds everything shared here
 * and is freed on the destroy event, while the document is only borrowed.
 */
#include "vxControls/vxPrintPreview/vxPrintPreview.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "vxControls/vxControl/vxBasics.h"
#include "vxControls/vxPrint/vxPageRender.h"
#include "vxControls/vxPrint/vxPrintDoc.h"
#include "vxControls/vxScrollBar/vxScrollBar.h"

namespace {

bool g_init = false;

constexpr int32_t kGap = 12;
constexpr int32_t kStep = 48;
constexpr int32_t kShadow = 3;
// Longest page side, in pixels, that is kept as a cached texture; larger pages are drawn directly.
constexpr int32_t kMaxImage = 4096;

PrintPreviewState* State(VX_WIDGET* node) { return vxWidget_StateOf<PrintPreviewState>(node, vxPrintPreview_Handler); }

int32_t Px(const PrintPreviewState* s, int32_t designUnits) { return vxHost_Scale(s->Widget->host, designUnits); }

float HostScale(const PrintPreviewState* s) { return s->Widget->host ? s->Widget->host->scale : 1.0f; }

// Device pixels per page point. At zoom 1 and host scale 1 a page 612 points wide becomes 612 * 96
// / 72 = 816 pixels.
float PixelScale(const PrintPreviewState* s) { return s->Zoom * 96.0f / 72.0f * HostScale(s); }

int32_t PageCount(const PrintPreviewState* s) { return vxPrintDoc_PageCount(s->Doc); }

// The colours are handed to the style code as an array of four 32-bit values, so the struct has to
// stay four adjacent uint32_t fields.
void TakeColors(PrintPreviewState* s, bool recipe) {
  VXTHEME_COLORS t = vxWidget_Theme(s->Widget);
  if (recipe) t = vxWidget_RecipeTheme(s->Widget, &t);
  s->Colors = vxPrintPreview_ThemeColors(&t);
  vxTheme_ApplyStyles(s->Widget, &t, reinterpret_cast<uint32_t*>(&s->Colors), 4, "PrintPreview");
}

// Frees the textures but keeps the slots, so the number of slots does not change.
void EmptyCache(PrintPreviewState* s) {
  for (PageCacheEntry& e : s->Cache) {
    if (e.Texture) SDL_DestroyTexture(e.Texture);
    e.Texture = nullptr;
    e.Page = -1;
  }
}

// The Generating flag keeps this from setting the timer a second time while one is running.
void StartGenerating(PrintPreviewState* s) {
  if (s->Doc && !vxPrintDoc_IsComplete(s->Doc) && !s->Generating) {
    vxWidget_SetTimer(s->Widget, kPrintPreviewTimerId, 1);
    s->Generating = true;
  }
}

void StopGenerating(PrintPreviewState* s) {
  if (!s->Generating) return;
  vxWidget_KillTimer(s->Widget, kPrintPreviewTimerId);
  s->Generating = false;
}

// The pages laid out (and fitted): all of them, or the current page's row.
void LaidOutRange(const PrintPreviewState* s, int32_t* first, int32_t* last) {
  // Without pages the range is 0 to -1, so loops over it do nothing. In single view with two
  // columns, current page 5 gives first = (5 / 2) * 2 = 4 and last = 5, or less at the document's
  // end.
  const int32_t n = PageCount(s);
  *first = 0;
  *last = n - 1;
  if (s->ViewMode == VXPV_VIEW_SINGLE && n > 0) {
    *first = (std::clamp(s->CurrentPage, 0, n - 1) / s->Columns) * s->Columns;
    *last = std::min(*first + s->Columns - 1, n - 1);
  }
}

// Finds the zoom at which the widest row fits the view. Gaps do not grow with the zoom, so they
// are taken off the view first. One column of 612-point pages in an 840-pixel view with 12-pixel
// gaps gives (840 - 24) / (612 * 4 / 3) = 1.0.
void FitZoom(PrintPreviewState* s, int32_t viewW, int32_t viewH) {
  int32_t first = 0, last = -1;
  LaidOutRange(s, &first, &last);
  double W = 0, H = 0;
  for (int32_t row = first; row <= last; row += s->Columns) {
    double sum = 0;
    for (int32_t i = row; i < row + s->Columns && i <= last; ++i) {
      float w = 0, h = 0;
      vxPrintDoc_PageSize(s->Doc, i, &w, &h);
      sum += w;
      H = std::max<double>(H, h);
    }
    W = std::max(W, sum);
  }
  // With nothing to measure the previous zoom is kept, which also avoids dividing by zero.
  if (W <= 0) return;
  const double G = Px(s, kGap);
  const double k = HostScale(s) * 4.0 / 3.0;
  double z = (viewW - (s->Columns + 1) * G) / (W * k);
  // Fit page must satisfy the height too, measured against the tallest page laid out and with a
  // gap above and below.
  if (s->ZoomMode == VXPV_ZOOM_FITPAGE && H > 0) z = std::min(z, (viewH - 2 * G) / (H * k));
  s->Zoom = static_cast<float>(std::clamp(z, 0.1, 8.0));
}

// Places pages in content coordinates, before centring and scrolling. Pages outside the laid-out
// range keep an empty rectangle, which ScreenRect takes to mean "not shown". The vector only
// grows, so after a switch to a shorter document the extra entries are simply empty.
void LayOutPages(PrintPreviewState* s) {
  const int32_t n = PageCount(s);
  if (static_cast<int32_t>(s->PageRects.size()) < n) s->PageRects.resize(static_cast<size_t>(n));
  for (VXRECT& r : s->PageRects) r = VXRECT{0, 0, 0, 0};
  int32_t first = 0, last = -1;
  LaidOutRange(s, &first, &last);
  const int32_t G = Px(s, kGap);
  const float scale = PixelScale(s);
  int32_t y = G;
  s->ContentWidth = 0;
  for (int32_t row = first; row <= last; row += s->Columns) {
    int32_t x = G, rowHeight = 0;
    for (int32_t i = row; i < row + s->Columns && i <= last; ++i) {
      float w = 0, h = 0;
      vxPrintDoc_PageSize(s->Doc, i, &w, &h);
      // Sizes are rounded before x advances, so the gaps between pages are exactly G pixels
      // whatever the zoom.
      const int32_t pw = static_cast<int32_t>(std::floor(w * scale + 0.5f));
      const int32_t ph = static_cast<int32_t>(std::floor(h * scale + 0.5f));
      s->PageRects[static_cast<size_t>(i)] = VXRECT{x, y, x + pw, y + ph};
      x += pw + G;
      rowHeight = std::max(rowHeight, ph);
    }
    // x already includes the gap after the last page. Two pages 100 pixels wide with gaps of 12
    // give 12 + 112 + 112 = 236.
    s->ContentWidth = std::max(s->ContentWidth, x);
    y += rowHeight + G;
  }
  s->ContentHeight = y;
}

void ClampScroll(PrintPreviewState* s) {
  // When the content is smaller than the view the upper limit is negative; the outer max then
  // makes the position 0.
  s->ScrollX = std::max(0, std::min(s->ScrollX, s->ContentWidth - s->ViewWidth));
  s->ScrollY = std::max(0, std::min(s->ScrollY, s->ContentHeight - s->ViewHeight));
}

void SetBarPositions(PrintPreviewState* s) {
  vxScrollBar_SetPos(s->VScroll, s->ScrollY);
  vxScrollBar_SetPos(s->HScroll, s->ScrollX);
}

// Bars and content depend on each other: a vertical bar narrows the view, which can change a
// fitted zoom or call for a horizontal bar. The passes repeat until the bars assumed match the
// bars needed. The limit of three ends the case where showing a bar shrinks the pages until it is
// no longer needed, and hiding it brings the need back.
void DoLayout(PrintPreviewState* s) {
  const int32_t B = Px(s, kGap);
  const int32_t cw = s->Widget->width, ch = s->Widget->height;
  bool vbar = false, hbar = false;
  for (int pass = 0; pass < 3; ++pass) {
    s->ViewWidth = cw - (vbar ? B : 0);
    s->ViewHeight = ch - (hbar ? B : 0);
    if (s->ZoomMode != VXPV_ZOOM_CUSTOM) FitZoom(s, s->ViewWidth, s->ViewHeight);
    LayOutPages(s);
    const bool needV = s->ContentHeight > ch - (hbar ? B : 0);
    // This uses the fresh needV, not the vbar of the pass, so a newly needed vertical bar counts
    // at once.
    const bool needH = s->ContentWidth > cw - (needV ? B : 0);
    const bool same = needV == vbar && needH == hbar;
    vbar = needV;
    hbar = needH;
    if (same) break;
  }
  s->ViewWidth = cw - (vbar ? B : 0);
  s->ViewHeight = ch - (hbar ? B : 0);
  // Content narrower than the view is centred by this offset. ScrollX is clamped to 0 in that
  // case, so the two never add up.
  s->CentringOffset = s->ContentWidth < s->ViewWidth ? (s->ViewWidth - s->ContentWidth) / 2 : 0;
  ClampScroll(s);
  vxWidget_SetBounds(s->VScroll, s->ViewWidth, 0, B, s->ViewHeight);
  vxWidget_SetBounds(s->HScroll, 0, s->ViewHeight, s->ViewWidth, B);
  vxWidget_SetEnabled(s->VScroll, vbar);
  vxWidget_SetEnabled(s->HScroll, hbar);
  vxScrollBar_SetRange(s->VScroll, s->ContentHeight, s->ViewHeight, s->ScrollY);
  vxScrollBar_SetRange(s->HScroll, s->ContentWidth, s->ViewWidth, s->ScrollX);
  vxScrollBar_SetWheelStep(s->VScroll, Px(s, kStep));
  s->LayoutStale = false;
  // Remembering the revision lets EnsureLayout notice a document that changed without LayoutStale
  // being set.
  s->LayoutRevision = s->Doc ? vxPrintDoc_Revision(s->Doc) : -1;
}

void EnsureLayout(PrintPreviewState* s) {
  const int32_t revision = s->Doc ? vxPrintDoc_Revision(s->Doc) : -1;
  if (s->LayoutStale || revision != s->LayoutRevision) DoLayout(s);
}

// Turns a content rectangle into view coordinates. False means the page has no rectangle in the
// current layout; a page scrolled out of view still returns true.
bool ScreenRect(const PrintPreviewState* s, int32_t page, VXRECT* out) {
  if (page < 0 || page >= static_cast<int32_t>(s->PageRects.size())) return false;
  VXRECT r = s->PageRects[static_cast<size_t>(page)];
  if (vxRect_IsEmpty(&r)) return false;
  vxRect_Offset(&r, s->CentringOffset - s->ScrollX, -s->ScrollY);
  *out = r;
  return true;
}

// The laid-out page under a view point, and the point in page points.
int32_t PageAt(const PrintPreviewState* s, float x, float y, float* px, float* py) {
  // Right and bottom edges are exclusive. In a gap or on the background the result is -1 and px
  // and py are not written.
  const float scale = PixelScale(s);
  for (int32_t i = 0; i < PageCount(s); ++i) {
    VXRECT r;
    if (!ScreenRect(s, i, &r) || x < r.left || x >= r.right || y < r.top || y >= r.bottom) continue;
    *px = (x - static_cast<float>(r.left)) / scale;
    *py = (y - static_cast<float>(r.top)) / scale;
    return i;
  }
  return -1;
}

// Picks the last row whose top is at or above a line one third down the view, and returns that
// row's first page. With row tops at 12 and 800 and a view 600 high, ScrollY 500 puts the line at
// 700 and stays on the first row, while 650 puts it at 850 and reaches the second.
int32_t PageFromScroll(const PrintPreviewState* s) {
  if (s->ViewMode == VXPV_VIEW_SINGLE) return s->CurrentPage;
  const int32_t n = PageCount(s);
  if (n == 0) return 0;
  int32_t current = 0;
  const int32_t line = s->ScrollY + s->ViewHeight / 3;
  for (int32_t i = 0; i < n; i += s->Columns) {
    if (i >= static_cast<int32_t>(s->PageRects.size()) || s->PageRects[static_cast<size_t>(i)].top > line) break;
    current = i;
  }
  return current;
}

// Common ending for scroll changes by bar, wheel and keys: callers set ScrollX or ScrollY freely
// and the clamp happens here. CurrentPage is updated before the callback, so a handler that asks
// for the page gets the new one.
void Scrolled(PrintPreviewState* s) {
  ClampScroll(s);
  SetBarPositions(s);
  vxWidget_Invalidate(s->Widget);
  const int32_t page = PageFromScroll(s);
  if (page != s->CurrentPage) {
    s->CurrentPage = page;
    if (s->OnPageChanged) s->OnPageChanged(s->Widget, page);
  }
}

// Moves without calling OnPageChanged; callers that owe a notification compare CurrentPage before
// and after. The page number is clamped, and without a document or pages nothing happens.
void GoToPage(PrintPreviewState* s, int32_t page, float offsetY) {
  const int32_t n = PageCount(s);
  if (!s->Doc || n == 0) return;
  s->CurrentPage = std::clamp(page, 0, n - 1);
  if (s->ViewMode == VXPV_VIEW_SINGLE) {
    // CurrentPage decides which row gets rectangles in single view, so a new layout is needed
    // after it is set.
    s->LayoutStale = true;
    DoLayout(s);
    s->ScrollY = 0;
  } else {
    EnsureLayout(s);
    // Leaves one gap visible above the target. A page top at 824 with an offset of 36 points at
    // 4/3 pixels per point and a gap of 12 gives 824 + 48 - 12 = 860.
    s->ScrollY = s->PageRects[static_cast<size_t>(s->CurrentPage)].top +
                 static_cast<int32_t>(std::nearbyint(offsetY * PixelScale(s))) - Px(s, kGap);
  }
  ClampScroll(s);
  SetBarPositions(s);
  vxWidget_Invalidate(s->Widget);
}

// Goes to a page and says so when the current page changed.
void GoToPageNotify(PrintPreviewState* s, int32_t page, float offsetY) {
  const int32_t before = s->CurrentPage;
  GoToPage(s, page, offsetY);
  if (s->CurrentPage != before && s->OnPageChanged) s->OnPageChanged(s->Widget, s->CurrentPage);
}

// Zooms while keeping the page point under (ax, ay) in place. The zoom is held to 0.1 to 8, the
// same range as FitZoom, and the mode becomes custom so that the next layout does not fit it
// again.
void ZoomAt(PrintPreviewState* s, float z, float ax, float ay, bool notify) {
  z = std::max(0.1f, z);
  EnsureLayout(s);
  z = std::min(z, 8.0f);
  float px = 0, py = 0;
  // This has to come before the zoom changes, because PageAt reads the old rectangles and the old
  // scale.
  const int32_t page = PageAt(s, ax, ay, &px, &py);
  s->ZoomMode = VXPV_ZOOM_CUSTOM;
  s->CustomZoom = s->Zoom = z;
  s->LayoutStale = true;
  DoLayout(s);
  if (page >= 0) {
    const VXRECT& r = s->PageRects[static_cast<size_t>(page)];
    const float scale = PixelScale(s);
    // Solves for the scroll position that puts the same point back under the anchor. With left
    // edge 12, no centring, px 90, scale 2 and ax 100, ScrollX is 12 + 180 - 100 = 92.
    s->ScrollX = r.left + s->CentringOffset + static_cast<int32_t>(std::nearbyint(px * scale)) -
                 static_cast<int32_t>(std::nearbyint(ax));
    s->ScrollY = r.top + static_cast<int32_t>(std::nearbyint(py * scale)) - static_cast<int32_t>(std::nearbyint(ay));
    ClampScroll(s);
    // Run again so that the bars' ranges are set with the new scroll position. The zoom is custom
    // by now, so it stays as it is.
    DoLayout(s);
  }
  SetBarPositions(s);
  vxWidget_Invalidate(s->Widget);
  if (notify) {
    if (s->OnZoomChanged) s->OnZoomChanged(s->Widget, z);
    // The scroll position has moved, so another page may have become current; Scrolled works that
    // out and reports it after the zoom callback.
    Scrolled(s);
  }
}

// The anchor is the middle of the view without the bars, for zooming that has no pointer position.
void ZoomCentre(PrintPreviewState* s, float z, bool notify) {
  ZoomAt(s, z, static_cast<float>(s->ViewWidth) * 0.5f, static_cast<float>(s->ViewHeight) * 0.5f, notify);
}

void LinkClick(PrintPreviewState* s, float x, float y) {
  float px = 0, py = 0;
  const int32_t page = PageAt(s, x, y, &px, &py);
  if (page < 0) return;
  int32_t target = 0;
  float targetY = 0;
  std::u16string url;
  if (!vxPrintDoc_LinkAt(s->Doc, page, px, py, &target, &targetY, &url)) return;
  // The callback sees the link first, and returning true ends the handling here. Otherwise a
  // negative target means an address and a target of 0 or more is a page to jump to.
  if (s->OnLinkClick && s->OnLinkClick(s->Widget, page, url, target, targetY)) return;
  if (target < 0) {
    // A link comes from the printed document (a report file): only the
    // addresses a form's links may open.
    if (vxHost_IsOpenableUrl(url)) vxHost_OpenUrl(vx::Utf8FromUtf16(url).c_str());
    return;
  }
  GoToPageNotify(s, target, targetY);
}

// Runs on the timer and generates single pages until about 12 ms have passed, so that input and
// painting get their turn between ticks. A page under way is not interrupted, so a slow one can
// exceed the limit.
void GenerationTick(PrintPreviewState* s) {
  if (!s->Doc || vxPrintDoc_IsComplete(s->Doc)) {
    StopGenerating(s);
    return;
  }
  const uint64_t start = SDL_GetTicks();
  while (GeneratePages(s->Doc, 1) && SDL_GetTicks() - start < 12) {
  }
  if (vxPrintDoc_IsComplete(s->Doc)) StopGenerating(s);
  // New pages change the content height and, in the fit modes, possibly the zoom.
  s->LayoutStale = true;
  vxWidget_Invalidate(s->Widget);
}

// ---- Painting ----------------------------------------------------------------------

void DrawDirect(PrintPreviewState* s, VX_PAINT* p, const VXRECT& r, int32_t page, float scale) {
  // The page renderer is given positions with the painter's origin already added, unlike the
  // vxPaint calls, which take widget coordinates.
  RenderPage(s->Renderer, s->Doc, page, static_cast<float>(p->OriginX + r.left), static_cast<float>(p->OriginY + r.top),
             scale, &p->Clip);
  vxPaint_SetClip(p, nullptr);
}

// Returns the page's image from the cache, rendering it first on a miss. An entry counts only if
// page, document revision and zoom key agree, so an outdated image is never returned. The cache
// owns the texture, and null tells Paint to draw the page directly.
SDL_Texture* CachedImage(PrintPreviewState* s, VX_PAINT* p, int32_t page, int32_t w, int32_t h, float scale,
                         int32_t key) {
  if (static_cast<int32_t>(s->Cache.size()) != s->CacheSize) {
    EmptyCache(s);
    s->Cache.assign(static_cast<size_t>(std::max(0, s->CacheSize)), PageCacheEntry{});
  }
  if (s->Cache.empty()) return nullptr;
  const int32_t rev = vxPrintDoc_Revision(s->Doc);
  s->UseTick += 1;
  size_t victim = 0;
  for (size_t i = 0; i < s->Cache.size(); ++i) {
    PageCacheEntry& e = s->Cache[i];
    if (e.Page == page && e.Revision == rev && e.ZoomKey == key && e.Texture) {
      e.LastUse = s->UseTick;
      return e.Texture;
    }
    // Tracks the least recently used slot in case there is no hit. LastUse values of 7, 3 and 5
    // make the second slot the one to replace.
    if (e.LastUse < s->Cache[victim].LastUse) victim = i;
  }
  PageCacheEntry& v = s->Cache[victim];
  if (v.Texture) SDL_DestroyTexture(v.Texture);
  // Cleared before the new texture is created, so that a failed creation does not leave a pointer
  // to the destroyed one in the slot.
  v.Texture = nullptr;
  SDL_Texture* tex = SDL_CreateTexture(p->Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!tex) return nullptr;
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  // The page is drawn into the texture in the middle of painting the widget, so the previous
  // target is kept and put back afterwards.
  SDL_Texture* previous = SDL_GetRenderTarget(p->Renderer);
  SDL_SetRenderTarget(p->Renderer, tex);
  SDL_SetRenderClipRect(p->Renderer, nullptr);
  const uint32_t c = s->Colors.PaperColor;
  // Colours are packed as ARGB while SDL takes alpha last: 0x50102030 becomes red 0x10, green
  // 0x20, blue 0x30, alpha 0x50.
  SDL_SetRenderDrawColor(p->Renderer, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, (c >> 24) & 0xFF);
  SDL_RenderClear(p->Renderer);
  RenderPage(s->Renderer, s->Doc, page, 0, 0, scale, nullptr);
  SDL_SetRenderTarget(p->Renderer, previous);
  vxPaint_SetClip(p, nullptr);
  v.Page = page;
  v.Revision = rev;
  v.ZoomKey = key;
  v.Texture = tex;
  v.LastUse = s->UseTick;
  return tex;
}

// Without a document or an SDL renderer only the background is painted. The page renderer is
// created on the first paint that can use it, because it needs the painter's renderer and text
// engine.
void Paint(PrintPreviewState* s, VX_PAINT* p) {
  EnsureLayout(s);
  const VXRECT all{0, 0, s->Widget->width, s->Widget->height};
  vxPaint_SetFillColor(p, s->Colors.BackColor);
  vxPaint_FillRect(p, &all);
  if (!s->Doc || !p->Renderer) return;
  if (!s->Renderer) s->Renderer = PageRenderer_Create(p->Renderer, p->TextEngine);
  if (!s->Renderer) return;
  const VXRECT view{0, 0, s->ViewWidth, s->ViewHeight};
  vxPaint_PushClip(p, &view);
  const float scale = PixelScale(s);
  const int32_t d = Px(s, kShadow);
  // The scale as a whole number of 1/4096 steps, so cache lookups need not compare floats. A scale
  // of 4/3 gives 5461.
  const int32_t key = static_cast<int32_t>(std::nearbyint(scale * 4096.0f));
  for (int32_t i = 0; i < PageCount(s); ++i) {
    VXRECT r;
    if (!ScreenRect(s, i, &r)) continue;
    VXRECT visible;
    vxRect_Intersect(&visible, &r, &view);
    // Pages out of view are skipped before the cache is asked, so they neither cost rendering time
    // nor push out the image of a visible page.
    if (vxRect_IsEmpty(&visible)) continue;
    VXRECT shadow = r;
    vxRect_Offset(&shadow, d, d);
    vxPaint_SetFillColor(p, s->Colors.ShadowColor);
    vxPaint_FillRect(p, &shadow);
    vxPaint_SetFillColor(p, s->Colors.PaperColor);
    vxPaint_FillRect(p, &r);
    const int32_t w = r.right - r.left, h = r.bottom - r.top;
    SDL_Texture* image = nullptr;
    if (w >= 1 && h >= 1 && s->CacheSize >= 1 && w <= kMaxImage && h <= kMaxImage)
      image = CachedImage(s, p, i, w, h, scale, key);
    if (image) {
      const SDL_FRect dst{static_cast<float>(p->OriginX + r.left), static_cast<float>(p->OriginY + r.top),
                          static_cast<float>(w), static_cast<float>(h)};
      SDL_RenderTexture(p->Renderer, image, nullptr, &dst);
    } else {
      DrawDirect(s, p, r, i, scale);
    }
    // Drawn after the page image, so that the page's content cannot cover the border.
    vxPaint_SetLineColor(p, s->Colors.PageBorderColor);
    vxPaint_FrameRoundRect(p, &r, 0, 1);
  }
  vxPaint_PopClip(p);
}

// ---- Input ---------------------------------------------------------------------------

bool Wheel(PrintPreviewState* s, const VX_EVENT* e) {
  EnsureLayout(s);
  const int32_t mods = e->modifiers;
  if (mods & SDL_KMOD_CTRL) {
    // The factors are reciprocal (1.25 * 0.8 = 1), so one notch in and one notch out return to the
    // same zoom unless a limit was hit.
    ZoomAt(s, s->Zoom * (e->wheelY > 0 ? 1.25f : 0.8f), e->x, e->y, true);
    return true;
  }
  const float S = static_cast<float>(Px(s, kStep));
  const int32_t dx = static_cast<int32_t>(std::nearbyint(e->wheelX * S));
  const int32_t dy = static_cast<int32_t>(std::nearbyint(e->wheelY * S));
  const int32_t oldX = s->ScrollX, oldY = s->ScrollY;
  if (mods & SDL_KMOD_SHIFT) {
    s->ScrollX += dy;
  } else {
    s->ScrollX += dx;
    s->ScrollY -= dy;
  }
  ClampScroll(s);
  // At the end of the scroll range nothing moves, and the event is reported as not handled.
  if (s->ScrollX == oldX && s->ScrollY == oldY) return false;
  Scrolled(s);
  return true;
}

// Returns true for keys it takes, even when there is nothing left to move.
bool Key(PrintPreviewState* s, const VX_EVENT* e) {
  EnsureLayout(s);
  const int32_t n = PageCount(s);
  const bool ctrl = (e->modifiers & SDL_KMOD_CTRL) != 0;
  const int32_t S = Px(s, kStep);
  switch (e->key) {
    case SDLK_HOME:
      if (n >= 1) GoToPageNotify(s, 0, 0);
      return true;
    case SDLK_END:
      if (n >= 1) {
        const int32_t before = s->CurrentPage;
        // Goes to the first page of the last row: with five or six pages in two columns that is
        // page index 4.
        GoToPage(s, ((n - 1) / s->Columns) * s->Columns, 0);
        if (s->ViewMode == VXPV_VIEW_CONTINUOUS) {
          // Deliberately past the end; ClampScroll brings it back to the lowest valid position.
          s->ScrollY = s->ContentHeight;
          ClampScroll(s);
          SetBarPositions(s);
        }
        if (s->CurrentPage != before && s->OnPageChanged) s->OnPageChanged(s->Widget, s->CurrentPage);
      }
      return true;
    case SDLK_PAGEUP:
    case SDLK_PAGEDOWN: {
      const int32_t d = e->key == SDLK_PAGEUP ? -1 : 1;
      if (s->ViewMode == VXPV_VIEW_SINGLE) {
        // Moves by whole rows. From page 3 in two columns, down gives (3 / 2 + 1) * 2 = 4; from
        // page 1, up gives -2 and is ignored.
        const int32_t target = (s->CurrentPage / s->Columns + d) * s->Columns;
        if (target >= 0 && target < n) {
          GoToPage(s, target, 0);
          // No comparison is needed, since the target lies in another row and the page has
          // therefore changed.
          if (s->OnPageChanged) s->OnPageChanged(s->Widget, s->CurrentPage);
        }
      } else {
        s->ScrollY += d * s->ViewHeight;
        Scrolled(s);
      }
      return true;
    }
    case SDLK_LEFT:
    case SDLK_RIGHT:
      s->ScrollX += e->key == SDLK_LEFT ? -S : S;
      Scrolled(s);
      return true;
    case SDLK_UP:
    case SDLK_DOWN:
      s->ScrollY += e->key == SDLK_UP ? -S : S;
      Scrolled(s);
      return true;
    case SDLK_KP_PLUS:
    case SDLK_PLUS:
    case SDLK_EQUALS:
      ZoomCentre(s, s->Zoom * 1.25f, true);
      return true;
    case SDLK_KP_MINUS:
    case SDLK_MINUS:
      ZoomCentre(s, s->Zoom / 1.25f, true);
      return true;
    case SDLK_0:
      if (!ctrl) return false;
      s->ZoomMode = VXPV_ZOOM_FITWIDTH;
      s->LayoutStale = true;
      // Laid out at once, not at the next paint, so that the callback below receives the newly
      // fitted zoom.
      DoLayout(s);
      SetBarPositions(s);
      vxWidget_Invalidate(s->Widget);
      if (s->OnZoomChanged) s->OnZoomChanged(s->Widget, s->Zoom);
      return true;
    default:
      return false;
  }
}

void MouseMove(PrintPreviewState* s, float x, float y) {
  EnsureLayout(s);
  float px = 0, py = 0;
  const int32_t page = PageAt(s, x, y, &px, &py);
  bool over = false;
  // The null outputs ask only whether there is a link at this point.
  if (page >= 0) over = vxPrintDoc_LinkAt(s->Doc, page, px, py, nullptr, nullptr, nullptr);
  // The cursor is set only when the pointer enters or leaves a link, not on each move.
  if (over == s->OverLink) return;
  s->OverLink = over;
  vxWidget_SetCursor(s->Widget, over ? 2 : 0);
}

void OnBar(VX_WIDGET* bar, int64_t position) {
  // The bars are direct children of the preview, so the state is found through the bar's parent.
  PrintPreviewState* s = State(vxWidget_Parent(bar));
  if (!s) return;
  if (bar == s->VScroll) {
    s->ScrollY = static_cast<int32_t>(position);
  } else {
    s->ScrollX = static_cast<int32_t>(position);
  }
  Scrolled(s);
}

// The timer is stopped while the state still exists. The widget's state pointer is cleared before
// the delete, so nothing can reach the freed memory through it.
void Destroy(VX_WIDGET* node, PrintPreviewState* s) {
  StopGenerating(s);
  EmptyCache(s);
  PageRenderer_Destroy(s->Renderer);
  node->state = nullptr;
  delete s;
}

}  // namespace

// Resize and scale events only drop the images and mark the layout stale; the work waits for the
// next paint or input, so a run of resizes does not lay out the pages each time.
bool vxPrintPreview_Handler(VX_WIDGET* node, VX_EVENT* e) {
  PrintPreviewState* s = State(node);
  if (!s || !e) return false;
  switch (e->kind) {
    case VX_EV_PAINT:
      if (e->painter) Paint(s, e->painter);
      return true;
    case VX_EV_RESIZED:
    case VX_EV_SCALE:
      EmptyCache(s);
      s->LayoutStale = true;
      return true;
    case VX_EV_MOUSEMOVE:
      MouseMove(s, e->x, e->y);
      return true;
    case VX_EV_LBUTTONDOWN:
      vxHost_SetFocus(node->host, node);
      // The hit test reads the page rectangles, which may be out of date if no paint has happened
      // since the last change.
      EnsureLayout(s);
      LinkClick(s, e->x, e->y);
      return true;
    case VX_EV_WHEEL:
      return Wheel(s, e);
    case VX_EV_KEYDOWN:
      return Key(s, e);
    case VX_EV_TEXT: {
      const std::string t = e->text ? e->text : "";
      // The zoom was already done on the key-down event. The characters are only claimed here, so
      // that they are not treated as unhandled text.
      return t == "+" || t == "-" || t == "=";
    }
    case VX_EV_TIMER:
      if (e->timerId != kPrintPreviewTimerId) return false;
      GenerationTick(s);
      return true;
    case VX_EV_THEME:
      TakeColors(s, true);
      // Cached images have the paper colour painted into them, so they cannot outlive a theme
      // change.
      EmptyCache(s);
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_DESTROY:
      Destroy(node, s);
      return true;
    default:
      return false;
  }
}

VXPRINTPREVIEW_COLORS vxPrintPreview_ThemeColors(const VXTHEME_COLORS* theme) {
  // Paper and shadow do not depend on the theme: opaque white, and black at alpha 0x50, about 31
  // percent. Background and border stay 0 when there is no theme.
  VXPRINTPREVIEW_COLORS c{0, 0xFFFFFFFFu, 0x50000000u, 0};
  if (theme) {
    c.BackColor = theme->Track;
    c.PageBorderColor = theme->Border;
  }
  return c;
}

VX_WIDGET* vxPrintPreview_Create(VX_WIDGET* parent, int32_t id) {
  if (!parent) return nullptr;
  InitPrintPreviewModule();
  auto* s = new PrintPreviewState{};
  s->Id = id;
  VX_WIDGET* node = vxWidget_Create(parent, id, vxPrintPreview_Handler, s);
  if (!node) {
    // The widget takes over the state only if it was created; until then the state must be freed
    // here. Later the destroy event does it.
    delete s;
    return nullptr;
  }
  s->Widget = node;
  node->tabStop = 1;
  s->VScroll = vxScrollBar_Create(node, id, true);
  s->HScroll = vxScrollBar_Create(node, id, false);
  vxScrollBar_SetScrollCallback(s->VScroll, OnBar);
  vxScrollBar_SetScrollCallback(s->HScroll, OnBar);
  // The bars start disabled, and DoLayout enables them once the content is larger than the view.
  vxWidget_SetEnabled(s->VScroll, false);
  vxWidget_SetEnabled(s->HScroll, false);
  s->Cache.assign(static_cast<size_t>(s->CacheSize), PageCacheEntry{});
  TakeColors(s, false);
  return node;
}

PrintPreviewState* vxPrintPreview_State(VX_WIDGET* preview) { return State(preview); }

// Takes a null document as "show nothing". The old document is not freed, so the caller keeps
// ownership and must keep the new one alive while it is shown. Page and scroll position return to
// 0 without a page callback.
void vxPrintPreview_SetDocument(VX_WIDGET* preview, VX_PRINTDOC* doc) {
  PrintPreviewState* s = State(preview);
  if (!s) return;
  // Stopping first clears Generating; otherwise StartGenerating would take the old document's
  // timer for its own.
  StopGenerating(s);
  s->Doc = doc;
  EmptyCache(s);
  PageRenderer_Flush(s->Renderer);
  s->CurrentPage = s->ScrollX = s->ScrollY = 0;
  s->LayoutStale = true;
  StartGenerating(s);
  vxWidget_Invalidate(preview);
}

// For a document whose content changed in place: unlike vxPrintPreview_SetDocument it keeps the
// current page and scroll position.
void vxPrintPreview_Reload(VX_WIDGET* preview) {
  PrintPreviewState* s = State(preview);
  if (!s) return;
  EmptyCache(s);
  PageRenderer_Flush(s->Renderer);
  s->LayoutStale = true;
  StartGenerating(s);
  vxWidget_Invalidate(preview);
}

int32_t vxPrintPreview_GetPageCount(VX_WIDGET* preview) {
  PrintPreviewState* s = State(preview);
  return s ? PageCount(s) : 0;
}

int32_t vxPrintPreview_GetPage(VX_WIDGET* preview) {
  PrintPreviewState* s = State(preview);
  return s ? s->CurrentPage : 0;
}

void vxPrintPreview_SetPage(VX_WIDGET* preview, int32_t page) {
  if (PrintPreviewState* s = State(preview)) GoToPage(s, page, 0);
}

float vxPrintPreview_GetZoom(VX_WIDGET* preview) {
  PrintPreviewState* s = State(preview);
  if (!s) return 1.0f;
  // In the fit modes the zoom is a result of the layout, so a stale layout would give an old
  // value.
  EnsureLayout(s);
  return s->Zoom;
}

// Switches to custom zoom and keeps the middle of the view in place. It calls neither the zoom nor
// the page callback.
void vxPrintPreview_SetZoom(VX_WIDGET* preview, float zoom) {
  PrintPreviewState* s = State(preview);
  if (!s) return;
  EnsureLayout(s);
  ZoomCentre(s, zoom, false);
}

int32_t vxPrintPreview_GetZoomMode(VX_WIDGET* preview) {
  PrintPreviewState* s = State(preview);
  return s ? s->ZoomMode : VXPV_ZOOM_FITWIDTH;
}

void vxPrintPreview_SetZoomMode(VX_WIDGET* preview, int32_t mode) {
  PrintPreviewState* s = State(preview);
  if (!s || mode < 0 || mode > 2) return;
  s->ZoomMode = mode;
  // CustomZoom survives the fit modes, so going back to custom restores the last zoom that was set
  // explicitly.
  if (mode == VXPV_ZOOM_CUSTOM) s->Zoom = s->CustomZoom;
  s->LayoutStale = true;
  vxWidget_Invalidate(preview);
}

int32_t vxPrintPreview_GetViewMode(VX_WIDGET* preview) {
  PrintPreviewState* s = State(preview);
  return s ? s->ViewMode : VXPV_VIEW_CONTINUOUS;
}

void vxPrintPreview_SetViewMode(VX_WIDGET* preview, int32_t mode) {
  PrintPreviewState* s = State(preview);
  if (!s || mode < 0 || mode > 1) return;
  s->ViewMode = mode;
  s->LayoutStale = true;
  // Keeps the current page in view after the switch. Without a document this does nothing, and the
  // layout stays stale until it is needed.
  GoToPage(s, s->CurrentPage, 0);
}

int32_t vxPrintPreview_GetColumns(VX_WIDGET* preview) {
  PrintPreviewState* s = State(preview);
  return s ? s->Columns : 1;
}

void vxPrintPreview_SetColumns(VX_WIDGET* preview, int32_t columns) {
  PrintPreviewState* s = State(preview);
  if (!s) return;
  // At least 1 is essential: Columns is a divisor and the step of the row loops, so 0 would divide
  // by zero or never end.
  s->Columns = std::clamp(columns, 1, 8);
  s->LayoutStale = true;
  GoToPage(s, s->CurrentPage, 0);
}

int32_t vxPrintPreview_GetCacheSize(VX_WIDGET* preview) {
  PrintPreviewState* s = State(preview);
  return s ? s->CacheSize : 0;
}

void vxPrintPreview_SetCacheSize(VX_WIDGET* preview, int32_t size) {
  PrintPreviewState* s = State(preview);
  if (!s) return;
  // The textures have to be freed before assign overwrites the entries that hold the only pointers
  // to them.
  EmptyCache(s);
  // A size of 0 turns caching off, because Paint asks for an image only when CacheSize is at least
  // 1.
  s->CacheSize = std::max(0, size);
  s->Cache.assign(static_cast<size_t>(std::max(1, size)), PageCacheEntry{});
  vxWidget_Invalidate(preview);
}

void vxPrintPreview_GetColors(VX_WIDGET* preview, VXPRINTPREVIEW_COLORS* out) { vxBasics_GetColors(State(preview), out); }

void vxPrintPreview_SetPageChangedCallback(VX_WIDGET* preview, PV_PageChangedSub callback) {
  if (PrintPreviewState* s = State(preview)) s->OnPageChanged = callback;
}
void vxPrintPreview_SetZoomChangedCallback(VX_WIDGET* preview, PV_ZoomChangedSub callback) {
  if (PrintPreviewState* s = State(preview)) s->OnZoomChanged = callback;
}
void vxPrintPreview_SetLinkClickCallback(VX_WIDGET* preview, PV_LinkClickFunc callback) {
  if (PrintPreviewState* s = State(preview)) s->OnLinkClick = callback;
}

void InitPrintPreviewModule() {
  // The guard makes repeated calls harmless, which matters because vxPrintPreview_Create calls
  // this each time.
  if (!vxControl_BeginInit(&g_init)) return;
  InitPrintDocModule();
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}
