// The surface's two paint procedures: the form area beneath the live
// controls (background in the previewed theme and the grid dots) and the
// overlay on the canvas above them (form frame and handles, selection
// frames and handles, tab-order badges, the rubber band). The overlay uses
// the IDE's theme; the form area the preview's. While controls move, the
// form area comes from the drag layer, with only them painted afresh.
#include <SDL3/SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/text.h"
#include "design/surface/formedit.h"
#include "design/surface/surface.h"
#include "design/surface/surface_internal.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxHost/vxHostInternal.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxTheme/vxTheme.h"

using namespace surface_detail;

namespace {

// Whether the widget and its ancestors up to the form widget are visible; a
// tray label while the tray is.
bool IsShown(const DesignSurface* s, VX_WIDGET* w) { return IsReachable(s, w); }

void Handle(VX_PAINT* p, int32_t cx, int32_t cy, int32_t size, uint32_t fill, uint32_t frame) {
  const int32_t h = size / 2;
  const VXRECT r{cx - h, cy - h, cx - h + size, cy - h + size};
  vxPaint_SetFillColor(p, fill);
  vxPaint_SetLineColor(p, frame);
  vxPaint_FillRectFrame(p, &r, 1);
}

void Frame(VX_PAINT* p, const VXRECT& r, uint32_t color) {
  vxPaint_SetLineColor(p, color);
  vxPaint_FrameRoundRect(p, &r, 0, 1);
}

// Pixels between grid dots; 0 when the form shows none.
int32_t GridPixels(DesignSurface* s) {
  const int32_t g = SurfaceScale(s, s->GridSize);
  return s->Interactive || !s->SnapToGrid || g < 4 ? 0 : g;
}

bool SameRect(const VXRECT& a, const VXRECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool SameRects(const std::vector<VXRECT>& a, const std::vector<VXRECT>& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), SameRect);
}

bool IsMoving(const std::vector<VX_WIDGET*>& moving, VX_WIDGET* w) {
  return std::binary_search(moving.begin(), moving.end(), w);
}

// The live widgets on the form that a move carries, sorted: those of the
// selection's top-level controls (their subtrees go with them). One that
// stays put (docked, locked) is merely painted afresh each step.
std::vector<VX_WIDGET*> MovingWidgets(DesignSurface* s) {
  std::vector<VX_WIDGET*> out;
  for (const std::u16string& name : vx::TopLevelNames(s->Form, s->Selection)) {
    VX_WIDGET* w = ControlWidget(s, name);
    if (w && w != s->FormWidget && vxWidget_Contains(s->FormWidget, w)) out.push_back(w);
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// Whether the widget lies on the form outside every moving subtree.
bool StaysInLayer(DesignSurface* s, const std::vector<VX_WIDGET*>& moving, VX_WIDGET* w) {
  for (VX_WIDGET* n = w; n; n = n->parent) {
    if (n == s->FormWidget) return true;
    if (IsMoving(moving, n)) return false;
  }
  return false;
}

// Where every live widget the layer shows stands: should one of them move
// or hide during the move, the layer is stale.
std::vector<VXRECT> LayerWidgetRects(DesignSurface* s, const std::vector<VX_WIDGET*>& moving) {
  std::vector<VXRECT> out;
  out.reserve(s->LiveWidgets.size());
  for (VX_WIDGET* w : s->LiveWidgets) {
    if (!w || !StaysInLayer(s, moving, w)) continue;
    VXRECT r{0, 0, 0, 0};
    if (w->visible) vxWidget_WindowRect(w, &r);
    out.push_back(r);
  }
  return out;
}

// Paints the form with the moving widgets hidden into a new texture the
// size of the painter's bounds, as the host would have painted it there.
bool MakeDragLayer(DesignSurface* s, VX_PAINT* p, const std::vector<VX_WIDGET*>& moving) {
  VX_WIDGET* f = s->FormWidget;
  SDL_Renderer* r = p->Renderer;
  const VXRECT b = p->Bounds;
  // The renderer's first texture format is its target's own, which copies
  // back without a conversion.
  const auto* formats = static_cast<const SDL_PixelFormat*>(
      SDL_GetPointerProperty(SDL_GetRendererProperties(r), SDL_PROP_RENDERER_TEXTURE_FORMATS_POINTER, nullptr));
  const SDL_PixelFormat format = formats && formats[0] != SDL_PIXELFORMAT_UNKNOWN ? formats[0] : SDL_PIXELFORMAT_ARGB8888;
  SDL_Texture* t = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_TARGET, b.right - b.left, b.bottom - b.top);
  if (!t) return false;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  SDL_Texture* before = SDL_GetRenderTarget(r);
  if (!SDL_SetRenderTarget(r, t)) {
    SDL_DestroyTexture(t);
    return false;
  }
  const uint32_t back = SurfaceBackColor();
  SDL_SetRenderClipRect(r, nullptr);
  SDL_SetRenderDrawColor(r, (back >> 16) & 0xFF, (back >> 8) & 0xFF, back & 0xFF, 0xFF);
  SDL_RenderClear(r);
  std::vector<uint8_t> shown;
  shown.reserve(moving.size());
  for (VX_WIDGET* w : moving) {
    shown.push_back(w->visible);
    w->visible = 0;  // for this paint only: no events, nothing else sees it
  }
  VX_PAINT q;
  vxPaint_Init(&q, r, p->TextEngine, p->Scale, f->host->defaultFont);
  const VXRECT all{0, 0, b.right - b.left, b.bottom - b.top};
  vxPaint_Begin(&q, p->OriginX - b.left, p->OriginY - b.top, f->width, f->height, &all);
  PaintFormGrid(s, &q);
  vxhost::PaintChildren(f->host, f, q.OriginX, q.OriginY, q.Bounds);
  for (size_t k = 0; k < moving.size(); ++k) moving[k]->visible = shown[k];
  SDL_SetRenderTarget(r, before);
  vxPaint_SetClip(p, nullptr);
  s->DragLayer.texture = t;
  s->DragLayer.renderer = r;
  s->DragLayer.rect = b;
  return true;
}

// Paints the moving widgets over the layer through the host's own paint of
// their parents, each parent's other children hidden meanwhile: the form's
// own children first, then those inside containers. The moving controls so
// show above everything that stays while they move.
void PaintMovingWidgets(DesignSurface* s, VX_PAINT* p, const std::vector<VX_WIDGET*>& moving) {
  VX_WIDGET* f = s->FormWidget;
  std::vector<VX_WIDGET*> parents;
  // Only those shown: a control on a page not shown moves along unseen.
  for (VX_WIDGET* w : moving)
    if (IsShown(s, w) && std::find(parents.begin(), parents.end(), w->parent) == parents.end())
      parents.push_back(w->parent);
  auto depth = [&](VX_WIDGET* w) {
    int32_t d = 0;
    for (; w && w != f; w = w->parent) ++d;
    return d;
  };
  std::stable_sort(parents.begin(), parents.end(), [&](VX_WIDGET* a, VX_WIDGET* b) { return depth(a) < depth(b); });
  VXRECT form{0, 0, 0, 0};
  vxWidget_WindowRect(f, &form);
  std::vector<VX_WIDGET*> hidden;
  for (VX_WIDGET* parent : parents) {
    // The parent's origin and clip in the painter's pixels, narrowed by
    // every clipping ancestor up to the form.
    VXRECT at{0, 0, 0, 0};
    vxWidget_WindowRect(parent, &at);
    vxRect_Offset(&at, p->OriginX - form.left, p->OriginY - form.top);
    VXRECT clip = p->Bounds;
    for (VX_WIDGET* a = parent; a && a != f; a = a->parent) {
      if (!a->clipChildren) continue;
      VXRECT r{0, 0, 0, 0};
      vxWidget_WindowRect(a, &r);
      vxRect_Offset(&r, p->OriginX - form.left, p->OriginY - form.top);
      vxRect_Intersect(&clip, &clip, &r);
    }
    if (vxRect_IsEmpty(&clip)) continue;
    hidden.clear();
    for (VX_WIDGET* c = parent->firstChild; c; c = c->next)
      if (c->visible && !c->overlay && !IsMoving(moving, c)) {
        c->visible = 0;  // for this paint only, as in MakeDragLayer
        hidden.push_back(c);
      }
    vxhost::PaintChildren(f->host, parent, at.left, at.top, clip);
    for (VX_WIDGET* c : hidden) c->visible = 1;
  }
  vxPaint_SetClip(p, nullptr);
}

}  // namespace

void ReleaseDragLayer(DesignSurface* s) {
  if (!s) return;
  SurfaceDragLayer& layer = s->DragLayer;
  if (layer.texture) SDL_DestroyTexture(layer.texture);
  layer = SurfaceDragLayer{};
}

bool PaintFormWhileMoving(DesignSurface* s, VX_PAINT* p) {
  if (!s || !s->FormWidget || !p || s->Gesture != 2 || !p->Renderer || p->Recorder) return false;
  VX_WIDGET* f = s->FormWidget;
  // The host paints the form's children inside the painter's bounds as the
  // handler leaves them (a clipping form widget's): emptied below, it paints
  // none of them.
  if (!f->host || f->host->renderer != p->Renderer || !f->clipChildren || vxRect_IsEmpty(&p->Bounds)) return false;
  std::vector<VX_WIDGET*> moving = MovingWidgets(s);
  if (moving.empty()) return false;
  std::vector<VXRECT> others = LayerWidgetRects(s, moving);
  const int32_t grid = GridPixels(s);
  SurfaceDragLayer& layer = s->DragLayer;
  if (!layer.texture || layer.renderer != p->Renderer || !SameRect(layer.rect, p->Bounds) || layer.moving != moving ||
      !SameRects(layer.others, others) || layer.grid != grid) {
    ReleaseDragLayer(s);
    if (!MakeDragLayer(s, p, moving)) return false;
    layer.moving = std::move(moving);
    layer.others = std::move(others);
    layer.grid = grid;
  }
  const VXRECT& b = layer.rect;
  const SDL_FRect to{static_cast<float>(b.left), static_cast<float>(b.top), static_cast<float>(b.right - b.left),
                     static_cast<float>(b.bottom - b.top)};
  SDL_RenderTexture(p->Renderer, layer.texture, nullptr, &to);
  PaintMovingWidgets(s, p, layer.moving);
  p->Bounds = VXRECT{0, 0, 0, 0};  // the layer holds every other child
  return true;
}

void PaintFormGrid(DesignSurface* s, VX_PAINT* p) {
  if (!s || !s->FormWidget || !p) return;
  VX_WIDGET* f = s->FormWidget;
  const VXTHEME_COLORS theme = vxWidget_Theme(f);
  vxPaint_SetFillColor(p, theme.Window);
  const VXRECT all{0, 0, f->width, f->height};
  vxPaint_FillRect(p, &all);
  const int32_t g = GridPixels(s);
  if (g == 0) return;
  // Only the dots inside the clip; a large form has tens of thousands.
  const int32_t x0 = std::max(g, (p->Clip.left - p->OriginX) / g * g);
  const int32_t y0 = std::max(g, (p->Clip.top - p->OriginY) / g * g);
  const int32_t x1 = std::min(f->width, p->Clip.right - p->OriginX + 1);
  const int32_t y1 = std::min(f->height, p->Clip.bottom - p->OriginY + 1);
  if (p->Renderer && !p->Recorder) {
    // One batch of points: drawing each dot as a rectangle costs the
    // software renderer a triangle pair per dot.
    thread_local std::vector<SDL_FPoint> dots;
    dots.clear();
    for (int32_t y = y0; y < y1; y += g)
      for (int32_t x = x0; x < x1; x += g)
        dots.push_back(SDL_FPoint{static_cast<float>(x + p->OriginX), static_cast<float>(y + p->OriginY)});
    const uint32_t c = theme.Divider;
    SDL_SetRenderDrawColor(p->Renderer, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, (c >> 24) & 0xFF);
    SDL_RenderPoints(p->Renderer, dots.data(), static_cast<int>(dots.size()));
    return;
  }
  vxPaint_SetFillColor(p, theme.Divider);
  for (int32_t y = y0; y < y1; y += g)
    for (int32_t x = x0; x < x1; x += g) {
      const VXRECT dot{x, y, x + 1, y + 1};
      vxPaint_FillRect(p, &dot);
    }
}

void PaintSurfaceOverlay(DesignSurface* s, VX_PAINT* p) {
  if (!s || !s->FormWidget || !p) return;
  const VXTHEME_COLORS theme = vxTheme_Current();
  const VXRECT form = FormRectInCanvas(s);
  Frame(p, form, theme.Border);
  const int32_t size = SurfaceScale(s, 7);
  Handle(p, form.right, (form.top + form.bottom) / 2, size, theme.Surface, theme.Border);
  Handle(p, (form.left + form.right) / 2, form.bottom, size, theme.Surface, theme.Border);
  Handle(p, form.right, form.bottom, size, theme.Surface, theme.Border);

  for (size_t k = 0; k < s->Selection.size(); ++k) {
    const int32_t i = NamedList_IndexOf(s->Form, s->Selection[k]);
    VX_WIDGET* w = LiveAt(s, i);
    if (!w || !IsShown(s, w)) continue;
    const vx::FormControl& c = s->Form.controls[static_cast<size_t>(i)];
    const VXRECT r = WidgetRectInCanvas(s, w);
    const uint32_t frame = c.locked ? theme.Warning : theme.Accent;
    Frame(p, r, frame);
    const uint32_t fill = k == 0 ? frame : theme.Window;
    const int32_t edges = ResizableEdges(s, i);
    const int32_t mx = (r.left + r.right) / 2, my = (r.top + r.bottom) / 2;
    if (edges == 15) {
      Handle(p, r.left, r.top, size, fill, frame);
      Handle(p, mx, r.top, size, fill, frame);
      Handle(p, r.right, r.top, size, fill, frame);
      Handle(p, r.left, my, size, fill, frame);
      Handle(p, r.right, my, size, fill, frame);
      Handle(p, r.left, r.bottom, size, fill, frame);
      Handle(p, mx, r.bottom, size, fill, frame);
      Handle(p, r.right, r.bottom, size, fill, frame);
    } else if (edges == 8) {
      Handle(p, mx, r.bottom, size, fill, frame);
    } else if (edges == 2) {
      Handle(p, mx, r.top, size, fill, frame);
    } else if (edges == 4) {
      Handle(p, r.right, my, size, fill, frame);
    } else if (edges == 1) {
      Handle(p, r.left, my, size, fill, frame);
    }
  }

  if (s->TabOrderMode) {
    const std::vector<int32_t> order = ComputeTabOrder(s->Form);
    if (s->CanvasWidget && s->CanvasWidget->host) vxPaint_SetFont(p, s->CanvasWidget->host->defaultFont);
    for (size_t i = 0; i < s->Form.controls.size() && i < order.size(); ++i) {
      VX_WIDGET* w = LiveAt(s, static_cast<int32_t>(i));
      if (!w || !IsShown(s, w)) continue;
      const std::u16string number = vx::Utf16FromUtf8(std::to_string(order[i]));
      const VXRECT r = WidgetRectInCanvas(s, w);
      const VXRECT badge{r.left, r.top, r.left + SurfaceScale(s, 7 * static_cast<int32_t>(number.size()) + 8),
                         r.top + SurfaceScale(s, 16)};
      vxPaint_SetFillColor(p, s->Form.controls[i].tabindex > 0 ? theme.Accent : theme.Border);
      vxPaint_FillRect(p, &badge);
      vxPaint_SetTextColor(p, theme.Window);
      vxPaint_DrawText(p, number, &badge, 1);
    }
  }

  if (s->Gesture == 5 || s->Gesture == 6) {
    const VXRECT band{std::min(s->PressX, s->DragX), std::min(s->PressY, s->DragY), std::max(s->PressX, s->DragX),
                      std::max(s->PressY, s->DragY)};
    Frame(p, band, theme.Accent);
  }
}
