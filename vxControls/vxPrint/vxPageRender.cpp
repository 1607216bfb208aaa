/*
 * Draws recorded pages on an SDL renderer. RenderPage walks a page's operations in their stored
 * order, turns each from points into a paint command in device pixels and replays it through a
 * temporary painter. Fonts and textures are opened when an operation first needs them and kept in
 * the PageRenderer for later pages and calls. Flushing closes them all, so a font obtained from
 * PageRenderer_Font must not be used after a flush, including the one that happens when the font
 * cache is full.
 */
#include "vxControls/vxPrint/vxPageRender.h"

#include <SDL3/SDL.h>
#include <SDL3_ttf/SDL_ttf.h>

#include <cmath>
#include <cstring>

#include "vxControls/vxHost/vxResource.h"

namespace {

void DropFonts(PageRenderer* pr) {
  for (PageRendererFont& f : pr->Fonts) vxHost_CloseFont(f.Font);
  pr->Fonts.clear();
}

void DropTextures(PageRenderer* pr) {
  for (PageRendererTexture& t : pr->Textures) SDL_DestroyTexture(t.Texture);
  pr->Textures.clear();
}

SDL_Texture* ImageTexture(PageRenderer* pr, const VX_PRINTDOC* doc, int32_t image) {
  SDL_Surface* surface = doc->Images[static_cast<size_t>(image)].Surface;
  // The surface pointer is part of the match because an index can name another image once the
  // pages have been generated again. A failed upload isn't remembered and is tried again at the
  // next draw.
  for (const PageRendererTexture& t : pr->Textures)
    if (t.Doc == doc && t.Image == image && t.Surface == surface) return t.Texture;
  SDL_Texture* tex = SDL_CreateTextureFromSurface(pr->Renderer, surface);
  if (!tex) return nullptr;
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  pr->Textures.push_back(PageRendererTexture{doc, image, surface, tex});
  return tex;
}

float Snap(float v) { return std::floor(v + 0.5f); }

}  // namespace

PageRenderer* PageRenderer_Create(SDL_Renderer* renderer, TTF_TextEngine* engine) {
  if (!renderer) return nullptr;
  auto* pr = new PageRenderer{};
  pr->Renderer = renderer;
  pr->Engine = engine;
  if (!engine) {
    pr->Engine = TTF_CreateRendererTextEngine(renderer);
    // If no engine could be created the renderer is still returned, with a null engine that it
    // doesn't own.
    pr->OwnsEngine = pr->Engine != nullptr;
  }
  return pr;
}

void PageRenderer_Flush(PageRenderer* pr) {
  if (!pr) return;
  DropFonts(pr);
  DropTextures(pr);
}

void PageRenderer_Destroy(PageRenderer* pr) {
  if (!pr) return;
  PageRenderer_Flush(pr);
  // An engine passed in by the caller is left alone. The fonts are closed by the flush above
  // before an owned engine goes.
  if (pr->OwnsEngine) TTF_DestroyRendererTextEngine(pr->Engine);
  delete pr;
}

namespace {

// Pages are recorded at ten painter pixels a point (tenths of a point).
constexpr float kRecordedScale = 10.0f;

// A font of the document at a pixel size. Text was measured with the font
// fully hinted at its recorded size, and drawn at that size it keeps those
// widths exactly (`asMeasured`). At any other size full hinting fits each
// glyph to that size's pixel grid and makes a line several percent wider or
// narrower than the page laid it out, so that a line filling its box would
// lose its last letters to the box's edge; light hinting keeps the widths.
TTF_Font* FontAt(PageRenderer* pr, const VX_PRINTDOC* doc, int32_t font, float pixelSize, bool asMeasured) {
  if (!pr || !doc || font < 0 || font >= static_cast<int32_t>(doc->Fonts.size()) || !(pixelSize > 0)) return nullptr;
  const FontRef& ref = doc->Fonts[static_cast<size_t>(font)];
  // Sizes are matched as whole 64ths of a pixel, so tiny differences in zoom reuse a font: 13.33
  // pixels becomes 853. At least 1 is used, as a size of 0 couldn't be opened.
  const int32_t size64 = std::max(1, static_cast<int32_t>(std::floor(pixelSize * 64.0f + 0.5f)));
  for (const PageRendererFont& f : pr->Fonts)
    if (f.Size64 == size64 && f.AsMeasured == asMeasured && f.Face == ref.Face && f.Style == ref.Style &&
        f.Name == ref.Name)
      return f.Font;
  // Empties the whole cache, textures included. RenderPage fetches the font or texture for one
  // operation and replays it before fetching the next, so it holds none across this point.
  if (pr->Fonts.size() >= kPageRendererFonts) PageRenderer_Flush(pr);
  TTF_Font* opened = vxHost_CreateFont(ref.Name, 12.0f, ref.Face);
  if (!opened) return nullptr;
  // One point of font size is one device pixel.
  TTF_SetFontSizeDPI(opened, static_cast<float>(size64) / 64.0f, 72, 72);
  if (!asMeasured) TTF_SetFontHinting(opened, TTF_HINTING_LIGHT);
  if (ref.Style != 0) TTF_SetFontStyle(opened, static_cast<TTF_FontStyleFlags>(ref.Style));
  pr->Fonts.push_back(PageRendererFont{ref.Name, ref.Face, ref.Style, size64, asMeasured, opened});
  return opened;
}

}  // namespace

// Asks for light hinting even at the recorded scale, so it can return another font than RenderPage
// uses there.
TTF_Font* PageRenderer_Font(PageRenderer* pr, const VX_PRINTDOC* doc, int32_t font, float pixelSize) {
  return FontAt(pr, doc, font, pixelSize, false);
}

bool RenderPage(PageRenderer* pr, const VX_PRINTDOC* doc, int32_t index, float x, float y, float scale,
                const VXRECT* clip) {
  if (!pr || !doc || index < 0 || index >= static_cast<int32_t>(doc->Pages.size()) || !(scale > 0)) return false;
  const StoredPage& page = doc->Pages[static_cast<size_t>(index)];
  VX_PAINT p;
  vxPaint_Init(&p, pr->Renderer, pr->Engine, 1.0f, nullptr);
  // The painted area is widened to whole pixels on both sides. A page 100 pixels wide at x = 10.5
  // starts at 10 and ends at 111, so its width is 101 and neither half-covered column is lost.
  const int32_t left = static_cast<int32_t>(std::floor(x)), top = static_cast<int32_t>(std::floor(y));
  const int32_t width = static_cast<int32_t>(std::ceil(page.Width * scale + x)) - left;
  const int32_t height = static_cast<int32_t>(std::ceil(page.Height * scale + y)) - top;
  vxPaint_Begin(&p, left, top, width, height, clip);
  // The page lies wholly outside the clip. That counts as success, and the renderer is still left
  // unclipped.
  if (vxRect_IsEmpty(&p.Clip)) {
    SDL_SetRenderClipRect(pr->Renderer, nullptr);
    return true;
  }
  auto X = [&](float v) { return v * scale + x; };
  auto Y = [&](float v) { return v * scale + y; };
  std::vector<VXPOINTF> points;
  const int32_t pageCount = static_cast<int32_t>(doc->Pages.size());
  for (const PageOp& op : page.Ops) {
    VX_PAINTOP c;
    // Fields an operation doesn't set must reach the painter as 0, since the struct starts with
    // whatever was in memory.
    std::memset(&c, 0, sizeof c);
    c.Kind = static_cast<uint32_t>(op.Kind);
    c.Color = op.Color;
    c.Width = op.Width * scale;
    c.Dash = op.Dash;
    c.Round = op.Round ? 1 : 0;
    c.PointCount = op.Count;
    c.X = X(op.X);
    c.Y = Y(op.Y);
    c.W = op.W * scale;
    c.H = op.H * scale;
    if (op.Gradient) {
      c.Gradient.Enabled = 1;
      c.Gradient.X0 = X(op.GradX1);
      c.Gradient.Y0 = Y(op.GradY1);
      c.Gradient.X1 = X(op.GradX2);
      c.Gradient.Y1 = Y(op.GradY2);
      c.Gradient.Color0 = op.GradColor1;
      c.Gradient.Color1 = op.GradColor2;
    }
    switch (op.Kind) {
      case PageOpKind::FillPolygon:
      case PageOpKind::StrokePolygon:
      case PageOpKind::Polyline: {
        // An operation whose points don't all lie in the page's list is skipped before anything is
        // read.
        if (op.Count < 1 || op.First < 0 || static_cast<size_t>(op.First) + static_cast<size_t>(op.Count) > page.Points.size())
          continue;
        points.resize(static_cast<size_t>(op.Count));
        for (int32_t i = 0; i < op.Count; ++i) {
          const VXPOINTF& pt = page.Points[static_cast<size_t>(op.First + i)];
          points[static_cast<size_t>(i)] = {X(pt.x), Y(pt.y)};
        }
        // The buffer is shared by all operations. It stays unchanged until the replay after the
        // switch has used it.
        c.Points = points.data();
        break;
      }
      case PageOpKind::FillRect: {
        // Thin rules stay at least a pixel thick at any zoom.
        const float l = Snap(c.X), t = Snap(c.Y);
        float r = Snap(c.X + c.W), b = Snap(c.Y + c.H);
        // Edges are snapped, not sizes, so touching rectangles leave no gap. A rule from 10.6 to
        // 10.9 snaps to 11 at both edges and is then extended to 12.
        if (c.W > 0 && r <= l) r = l + 1;
        if (c.H > 0 && b <= t) b = t + 1;
        c.X = l;
        c.Y = t;
        c.W = r - l;
        c.H = b - t;
        // SDL fills an empty rectangle as a line of pixels; an empty one draws nothing.
        if (c.W <= 0 || c.H <= 0) continue;
        break;
      }
      case PageOpKind::GradientRect:
      case PageOpKind::Clip:
        break;
      case PageOpKind::Text:
      case PageOpKind::PageText: {
        // Sizes are stored in points: 12 points at scale 2 needs a font of 24 pixels. Only at
        // exactly the recorded scale is the font hinted as it was for measuring.
        TTF_Font* font = FontAt(pr, doc, op.Font, op.Size * scale, scale == kRecordedScale);
        if (!font || op.First < 0 || op.First >= static_cast<int32_t>(page.Strings.size())) continue;
        c.Kind = VX_OP_TEXT;
        c.Font = font;
        // The command holds a bare pointer into this local string, so text is replayed inside this
        // case and not after the switch, where the string would be gone.
        std::string text = page.Strings[static_cast<size_t>(op.First)];
        if (op.Kind == PageOpKind::Text) {
          c.TextX = X(op.X);
          c.TextY = Y(op.Y);
        } else {
          // Filled in at every replay, so the count is that of the pages existing now and a
          // changed string slot shows without recording the page again.
          text = ExpandPageText(text, index, pageCount, doc);
          const float tw = static_cast<float>(vxFont_TextWidth(font, text));
          const float th = static_cast<float>(TTF_GetFontHeight(font));
          float tx = X(op.X);
          // The low two flag bits choose the side: 1 centres, 2 aligns right, anything else stays
          // left.
          if ((op.Flags & 3) == 1) tx += (op.W * scale - tw) / 2;
          if ((op.Flags & 3) == 2) tx += op.W * scale - tw;
          const float top0 = Y(op.Y);
          // Centred in height unless a flag says otherwise: text 14 pixels high in a box of 20
          // starts 3 below its top. When both flags are set, bottom (0x10) wins over top (0x08).
          float ty = top0 + (op.H * scale - th) / 2;
          if (op.Flags & 0x10) {
            ty = top0 + op.H * scale - th;
          } else if (op.Flags & 0x08) {
            ty = top0;
          }
          c.TextX = Snap(tx);
          c.TextY = Snap(ty);
        }
        c.Text = text.c_str();
        vxPaint_Replay(&p, &c);
        continue;
      }
      case PageOpKind::Image: {
        if (op.Image < 0 || op.Image >= static_cast<int32_t>(doc->Images.size())) continue;
        c.Texture = ImageTexture(pr, doc, op.Image);
        if (!c.Texture) continue;
        if (op.SrcW > 0) {
          c.SrcX = op.SrcX;
          c.SrcY = op.SrcY;
          c.SrcW = op.SrcW;
          c.SrcH = op.SrcH;
        }
        break;
      }
      // Links end up here too: they draw nothing and serve only vxPrintDoc_LinkAt.
      default:
        continue;
    }
    vxPaint_Replay(&p, &c);
  }
  SDL_SetRenderClipRect(pr->Renderer, nullptr);
  return true;
}
