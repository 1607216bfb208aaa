// The surface's two paint procedures: the form area beneath the live
// controls (background in the previewed theme and the grid dots) and the
// overlay on the canvas above them (form frame and handles, selection
// frames and handles, tab-order badges, the rubber band). The overlay uses
// the IDE's theme; the form area the preview's.
#include <SDL3/SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/text.h"
#include "design/surface/surface.h"
#include "design/surface/surface_internal.h"
#include "vxControls/vxHost/vxHost.h"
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

}  // namespace

void PaintFormGrid(DesignSurface* s, VX_PAINT* p) {
  if (!s || !s->FormWidget || !p) return;
  VX_WIDGET* f = s->FormWidget;
  const VXTHEME_COLORS theme = vxWidget_Theme(f);
  vxPaint_SetFillColor(p, theme.Window);
  const VXRECT all{0, 0, f->width, f->height};
  vxPaint_FillRect(p, &all);
  const int32_t g = SurfaceScale(s, s->GridSize);
  if (s->Interactive || !s->SnapToGrid || g < 4) return;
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
