// The design surface's widget tree, loading a form, the viewport with its
// scroll bars and component tray, and the handlers of the surface's own
// widgets.
#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "base/text.h"
#include "design/formcheck/formcheck.h"
#include "design/formfile/formtoml.h"
#include "design/surface/clipboard.h"
#include "vxControls/vxHost/vxImage.h"
#include "design/formfile/tables.h"
#include "design/surface/surface.h"
#include "design/surface/surface_internal.h"
#include "vxControls/vxCatalog/vxCatalog.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxLayout/vxLayout.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxScrollBar/vxScrollBar.h"
#include "vxControls/vxTabContainer/vxTabContainer.h"
#include "vxControls/vxScrollPanel/vxScrollPanel.h"
#include "vxControls/vxTheme/vxTheme.h"

using namespace surface_detail;

namespace surface_detail {

// The cast is unchecked: it holds only for widgets that were created with the surface as their
// state, as the surface and canvas widgets are in CreateSurfaceWidgets.
DesignSurface* SurfaceOf(VX_WIDGET* node) { return node ? static_cast<DesignSurface*>(node->state) : nullptr; }

// The result is above zero in each case, with 1 standing in when there is no widget, no host or no
// positive scale yet, so ToDesign can divide by it.
float ScaleFactor(const DesignSurface* surface) {
  if (!surface || !surface->SurfaceWidget || !surface->SurfaceWidget->host) return 1.0f;
  const float s = surface->SurfaceWidget->host->scale;
  return s > 0 ? s : 1.0f;
}

// nearbyint follows the current rounding mode, which by default sends ties to the even neighbour:
// 2.5 gives 2 and 3.5 gives 4. The value must fit an int32_t, since the cast does not clamp.
int32_t RoundHalfEven(double value) { return static_cast<int32_t>(std::nearbyint(value)); }

// Turns device pixels into the units the form document stores. At a scale of 1.5, 45 pixels become
// 30.
int32_t ToDesign(const DesignSurface* surface, double pixels) {
  return RoundHalfEven(pixels / static_cast<double>(ScaleFactor(surface)));
}

bool SameName(std::u16string_view a, std::u16string_view b) { return FormUtil_EqualNoCase(a, b); }

bool ListHasNameNoCase(const std::vector<std::u16string>& names, std::u16string_view name) {
  for (const std::u16string& n : names)
    if (SameName(n, name)) return true;
  return false;
}

const ControlDef* DefOf(const vx::FormControl& control) { return vx::LookupControlType(control.type); }

// A type the catalogue does not know counts as no container.
ContainerType ContainerKindOf(const vx::FormControl& control) {
  const ControlDef* def = DefOf(control);
  return def ? def->ContainerKind : CONTAINER_NONE;
}

bool IsComponent(const vx::FormControl& control) { return vx::IsComponentType(control.type); }

// Gives -1 for an index outside the list and for a control that sits directly on the form (empty
// parent name), so callers treat a negative result as "the form itself".
int32_t ParentIndex(const vx::FormDoc& form, int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(form.controls.size())) return -1;
  const std::u16string& parent = form.controls[static_cast<size_t>(index)].parent;
  if (parent.empty()) return -1;
  return NamedList_IndexOf(form, parent);
}

bool HasParentCycle(const vx::FormDoc& form) { return FormDoc_FirstInParentCycle(form, FormNameIndex(form)) >= 0; }

// LiveWidgets runs parallel to Form.controls: the same index means the same control. The check is
// against the widget list, so a control that has no live widget yet gives null instead of reading
// past the end.
VX_WIDGET* LiveAt(const DesignSurface* surface, int32_t index) {
  if (!surface || index < 0 || index >= static_cast<int32_t>(surface->LiveWidgets.size())) return nullptr;
  return surface->LiveWidgets[static_cast<size_t>(index)];
}

// Walks from the widget up to the form widget and stops at the first hidden one. The form widget's
// own visible flag is not looked at. For a tray label only the tray's flag counts, not the label's
// own. A widget under neither of the two is not reachable. The surface itself must not be null.
bool IsReachable(const DesignSurface* surface, VX_WIDGET* widget) {
  if (!widget || !surface->FormWidget) return false;
  if (surface->TrayWidget && widget->parent == surface->TrayWidget) return surface->TrayWidget->visible != 0;
  for (VX_WIDGET* n = widget; n; n = n->parent) {
    if (n == surface->FormWidget) return true;
    if (!n->visible) return false;
  }
  return false;
}

// Starts from the widget's full rectangle and cuts it by each clipping ancestor up to and
// including the form widget, or the tray for a tray label. What remains is the part that can be
// seen, in canvas coordinates.
VXRECT ShownRectInCanvas(DesignSurface* surface, VX_WIDGET* widget) {
  VXRECT r = WidgetRectInCanvas(surface, widget);
  if (!widget) return r;
  VX_WIDGET* outermost = surface->TrayWidget && widget->parent == surface->TrayWidget ? surface->TrayWidget
                                                                                      : surface->FormWidget;
  // An overlay child is painted by its grandparent, so its parent does not clip it.
  for (VX_WIDGET *child = widget, *a = widget->parent; a; child = a, a = a->parent) {
    if (a->clipChildren && !child->overlay) {
      const VXRECT clip = WidgetRectInCanvas(surface, a);
      vxRect_Intersect(&r, &r, &clip);
    }
    if (a == outermost) break;
  }
  // Nothing left to see is reported as one fixed zero rectangle, not as whatever inverted or
  // shifted rectangle the cuts ended with.
  if (vxRect_IsEmpty(&r)) r = VXRECT{0, 0, 0, 0};
  return r;
}

// Left and top belong to the rectangle, right and bottom do not: with left 10 and right 20, x = 10
// is inside and x = 20 is outside, so two touching rectangles never both claim a point.
bool PointIn(const VXRECT& r, int32_t x, int32_t y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

void RepaintCanvas(DesignSurface* surface) {
  if (surface->CanvasWidget) vxWidget_Invalidate(surface->CanvasWidget);
}

void RepaintTray(DesignSurface* surface) {
  if (surface->TrayWidget) vxWidget_Invalidate(surface->TrayWidget);
}

void RunChange(DesignSurface* surface) {
  if (surface->ChangeCallback) surface->ChangeCallback(surface->ChangeData);
}

// The live widget is taken to be a tab control without a check, so the index must be that of a
// control whose container kind is CONTAINER_PAGES. Gives -1 when it has no live widget.
int32_t ShownPage(DesignSurface* surface, int32_t index) {
  VX_WIDGET* w = LiveAt(surface, index);
  return w ? vxTabControl_GetCurSel(w) : -1;
}

}  // namespace surface_detail

namespace {

void Fill(VX_PAINT* p, const VXRECT& r, uint32_t color) {
  vxPaint_SetFillColor(p, color);
  vxPaint_FillRect(p, &r);
}

// The surface's background; while controls move, not where the drag layer
// will be copied over it whole.
void PaintSurfaceBack(DesignSurface* s, VX_PAINT* p, VX_WIDGET* node) {
  const uint32_t back = SurfaceBackColor();
  const VXRECT all{0, 0, node->width, node->height};
  VXRECT covered{0, 0, 0, 0};
  // The form's and the layer's rectangles are both in window coordinates, so they are intersected
  // first and only then moved into the painter's own coordinates, where they can be cut to this
  // widget.
  if (s->Gesture == 2 && s->DragLayer.texture && s->FormWidget) {
    vxWidget_WindowRect(s->FormWidget, &covered);
    vxRect_Intersect(&covered, &covered, &s->DragLayer.rect);
    vxRect_Offset(&covered, -p->OriginX, -p->OriginY);
    vxRect_Intersect(&covered, &covered, &all);
  }
  if (vxRect_IsEmpty(&covered)) {
    Fill(p, all, back);
    return;
  }
  // Four strips fill what lies around the covered part without overlapping. For a 100 x 80 surface
  // with (20, 10)-(70, 50) covered, these are rows 0-10 and 50-80 at full width, then columns 0-20
  // and 70-100 between rows 10 and 50.
  Fill(p, VXRECT{0, 0, all.right, covered.top}, back);
  Fill(p, VXRECT{0, covered.bottom, all.right, all.bottom}, back);
  Fill(p, VXRECT{0, covered.top, covered.left, covered.bottom}, back);
  Fill(p, VXRECT{covered.right, covered.top, all.right, covered.bottom}, back);
}

bool SetScrollBars(DesignSurface* s, int32_t sw, int32_t vh, int32_t cw, int32_t ch, int32_t* sx, int32_t* sy,
                   int32_t* viewW, int32_t* viewH) {
  // Each bar takes room from the other direction, so one can make the other necessary. With t =
  // 12, a 100 x 100 area and content of 105 x 95, the height fits at first; the horizontal bar
  // then leaves 88 rows, less than 95, so the vertical bar is needed too. No third test is
  // required, because that last step happens only when the horizontal bar is already on.
  const int32_t t = SurfaceScale(s, 12);
  bool needV = ch > vh;
  const bool needH = sw - (needV ? t : 0) < cw;
  if (needH && vh - t < ch) needV = true;
  const int32_t vw = needV ? t : 0;
  const int32_t hh = needH ? t : 0;
  *viewW = std::max(0, sw - vw);
  *viewH = std::max(0, vh - hh);
  vxWidget_SetVisible(s->HScrollBar, needH);
  vxWidget_SetVisible(s->VScrollBar, needV);
  vxWidget_SetBounds(s->HScrollBar, 0, *viewH, *viewW, hh);
  vxWidget_SetBounds(s->VScrollBar, *viewW, 0, vw, *viewH);
  // The ranges are set before the positions are read back, so the offsets handed out are those the
  // bars hold for the new sizes. A bar that is not needed gives offset 0, whatever position it
  // still holds.
  vxScrollBar_SetRange(s->HScrollBar, cw, *viewW, vxScrollBar_GetPos(s->HScrollBar));
  vxScrollBar_SetRange(s->VScrollBar, ch, *viewH, vxScrollBar_GetPos(s->VScrollBar));
  *sx = needH ? static_cast<int32_t>(vxScrollBar_GetPos(s->HScrollBar)) : 0;
  *sy = needV ? static_cast<int32_t>(vxScrollBar_GetPos(s->VScrollBar)) : 0;
  return true;
}

}  // namespace

// Overwrites the widget pointers along with everything else and destroys nothing, so a surface
// that has widgets must go through DestroySurfaceWidgets first.
void InitDesignSurface(DesignSurface& surface) {
  surface = DesignSurface{};
  vx::InitFormDoc(surface.Form);
}

// The view may point into the surface's own string, so it must not be kept across a call of
// SetSurfaceModuleName.
std::u16string_view SurfaceModuleName(const DesignSurface* surface) {
  if (!surface || surface->ModuleName.empty()) return vx::kUnsavedFormModule;
  return surface->ModuleName;
}

void SetSurfaceModuleName(DesignSurface* surface, std::u16string_view name) {
  // The comparison is exact, so a name that differs only in case is still taken over and makes the
  // form be checked again.
  if (!surface || surface->ModuleName == name) return;
  surface->ModuleName = std::u16string(name);
  // A control may now be named like its form: the next check looks at all.
  surface->FormSound = false;
}

void InitDesignSurfaceModule() {
  static bool done = false;
  if (done) return;
  done = true;
  // The catalogue is built on first use; asking for it here keeps that first
  // build out of the first paint.
  (void)ControlDefCount();
}

// Builds the fixed frame only: surface, canvas, the two bars and the layout object. The form and
// tray widgets are not made here, and LayoutViewport does nothing until there is a form widget.
bool CreateSurfaceWidgets(DesignSurface* surface, VX_WIDGET* parent, int32_t id) {
  if (!surface || !parent) return false;
  InitDesignSurfaceModule();
  surface->SurfaceWidget = vxWidget_Create(parent, id, SurfaceHandler, surface);
  if (!surface->SurfaceWidget) return false;
  surface->CanvasWidget = vxWidget_Create(surface->SurfaceWidget, kCanvasId, CanvasHandler, surface);
  surface->CanvasWidget->tabStop = 1;
  surface->HScrollBar = vxScrollBar_Create(surface->SurfaceWidget, kHScrollId, false);
  surface->VScrollBar = vxScrollBar_Create(surface->SurfaceWidget, kVScrollId, true);
  // Both bars share one callback, which finds the surface through the bar's parent. They must
  // therefore stay direct children of the surface widget.
  vxScrollBar_SetScrollCallback(surface->HScrollBar, SurfaceScrolled);
  vxScrollBar_SetScrollCallback(surface->VScrollBar, SurfaceScrolled);
  // Hidden until LayoutViewport has compared the content with the room there is.
  vxWidget_SetVisible(surface->HScrollBar, false);
  vxWidget_SetVisible(surface->VScrollBar, false);
  surface->Layout = vxLayout_Create();
  return true;
}

// Form and Selection are left alone; only the widgets and what points to them go. A second call
// returns at once, because SurfaceWidget is null by then.
void DestroySurfaceWidgets(DesignSurface* surface) {
  if (!surface || !surface->SurfaceWidget) return;
  if (surface->Layout) vxLayout_Free(surface->Layout);
  surface->Layout = nullptr;
  // The surface must still be intact here: FormWidgetHandler answers VX_EV_DESTROY by releasing
  // the drag layer through it. The pointers are cleared only afterwards, since they would
  // otherwise name widgets that are gone.
  vxWidget_Destroy(surface->SurfaceWidget);
  surface->SurfaceWidget = nullptr;
  surface->CanvasWidget = nullptr;
  surface->FormWidget = nullptr;
  surface->TrayWidget = nullptr;
  surface->TrayInputWidget = nullptr;
  surface->HScrollBar = nullptr;
  surface->VScrollBar = nullptr;
  surface->LiveWidgets.clear();
}

// Reads into a document of its own and puts it in place only after the last check, so a refused
// text leaves the open form, the selection and the live controls as they were. The first reason
// found goes to why, which may be null.
bool LoadFormText(DesignSurface* surface, std::u16string_view text, std::u16string* why) {
  if (!surface) return false;
  const auto refuse = [why](std::u16string reason) {
    if (why) *why = std::move(reason);
    return false;
  };
  vx::FormDoc doc;
  vx::InitFormDoc(doc);
  std::u16string error;
  if (!vx::ParseFormToml(text, doc, error)) return refuse(std::move(error));
  if (!doc.problems.empty()) return refuse(doc.problems.front());
  const FormNameIndex names(doc);
  for (size_t i = 0; i < doc.controls.size(); ++i) {
    const vx::FormControl& c = doc.controls[i];
    // A control without a name is told by its place in the file: a table
    // written [control] instead of [[control]] reads as such controls,
    // and a message that began with the empty name would name nothing.
    const std::u16string who = c.name.empty() ? u"control #" + vx::U16(std::to_string(i + 1)) : c.name;
    if (c.type.empty()) return refuse(who + u" has no type");
    if (!vx::LookupControlType(c.type)) return refuse(who + u": unknown control type '" + c.type + u"'");
    // An empty parent is valid and means the control sits directly on the form.
    if (!c.parent.empty() && names.Find(c.parent) < 0)
      return refuse(who + u": parent '" + c.parent + u"' doesn't exist");
  }
  // A chain of parents that comes back to where it started has no place on
  // the form; the preview and every walk up the chain need it to end.
  const int32_t ring = FormDoc_FirstInParentCycle(doc, names);
  // The loop above cannot catch this: if A names B as its parent and B names A, both parents
  // exist.
  if (ring >= 0) return refuse(ParentRingMessage(doc.controls[static_cast<size_t>(ring)]));
  surface->Form = std::move(doc);
  // The form is checked and its text compared with the writer's once
  // here, with the rest of the work of opening it, so that an edit checks
  // and hands on only what it changes.
  TakeLoadedText(surface, text);
  // Problems found here do not refuse the form; they only leave FormSound false.
  surface->FormSound = vx::FormProblems(surface->Form, SurfaceModuleName(surface)).empty();
  // The selection is held by name, so it outlives a reload as far as the names still exist. The
  // order is kept, because the first entry is the primary control that centring and the thicker
  // tray frame go by.
  std::vector<std::u16string> kept;
  for (const std::u16string& name : surface->Selection)
    if (names.Find(name) >= 0) kept.push_back(name);
  surface->Selection = std::move(kept);
  // A gesture notes controls by their places in the old list, which mean nothing in the new one,
  // so it ends before the live controls are rebuilt.
  surface->Gesture = 0;
  BuildLiveControls(surface);
  return true;
}

// Gives the usable size in pixels of the display the window is on, or a scaled 1920 x 1080 when
// that can't be found. Either output pointer may be null.
void DisplayLimit(DesignSurface* surface, int32_t* width, int32_t* height) {
  int32_t w = SurfaceScale(surface, 1920), h = SurfaceScale(surface, 1080);
  VX_HOST* host = surface && surface->SurfaceWidget ? surface->SurfaceWidget->host : nullptr;
  if (host && host->window) {
    const SDL_DisplayID display = SDL_GetDisplayForWindow(host->window);
    SDL_Rect usable{};
    if (display && SDL_GetDisplayUsableBounds(display, &usable) && usable.w > 0 && usable.h > 0) {
      // SDL reports the bounds in window units, and the pixel density turns them into pixels: 1440
      // x 875 at density 2 becomes 2880 x 1750.
      float density = SDL_GetWindowPixelDensity(host->window);
      if (density <= 0) density = 1.0f;
      w = RoundHalfEven(usable.w * static_cast<double>(density));
      h = RoundHalfEven(usable.h * static_cast<double>(density));
    }
  }
  if (width) *width = w;
  if (height) *height = h;
}

// Flows the component labels in rows from left to right and gives the height the tray takes from
// the viewport: 0 without components or in interactive mode. LayoutViewport needs that height
// before it can size the scroll bars.
int32_t LayoutTray(DesignSurface* s) {
  if (!s || !s->TrayWidget || !s->SurfaceWidget) return 0;
  const int32_t sw = s->SurfaceWidget->width, sh = s->SurfaceWidget->height;
  const int32_t g = SurfaceScale(s, 8), lh = SurfaceScale(s, 20), p = SurfaceScale(s, 8);
  int32_t x = g, y = g, count = 0;
  for (size_t i = 0; i < s->LiveWidgets.size() && i < s->Form.controls.size(); ++i) {
    VX_WIDGET* label = s->LiveWidgets[i];
    // Controls that live on the form have another parent and are passed over, so the tray's labels
    // keep the order of the form's list.
    if (!label || label->parent != s->TrayWidget) continue;
    TTF_Font* font = vxLabel_GetFont(label);
    if (!font && label->host) font = label->host->defaultFont;
    int32_t width = 2 * p + (font ? vxFont_UTextWidth(font, s->Form.controls[i].name) : 0);
    width = std::min(width, sw - 2 * g);
    // The first label does not wrap, however wide, or the tray would start with an empty row. At
    // scale 1 and a surface 200 wide, two labels of 100 don't share a row: the second would start
    // at 116 and end at 216, past 192, so it moves to x = 8, y = 36.
    if (count > 0 && x + width > sw - g) {
      x = g;
      y += lh + g;
    }
    vxWidget_SetBounds(label, x, y, width, lh);
    x += width + g;
    ++count;
  }
  // The tray takes at most half of the surface, so that many components can't push the form out of
  // view.
  const int32_t height = count == 0 ? 0 : std::min(y + lh + g, sh / 2);
  vxWidget_SetVisible(s->TrayWidget, count > 0 && !s->Interactive);
  if (count > 0) {
    vxWidget_SetBounds(s->TrayWidget, 0, sh - height, sw, height);
    // The input widget covers the whole tray, so the mouse reaches TrayInputHandler and not the
    // labels.
    if (s->TrayInputWidget) vxWidget_SetBounds(s->TrayInputWidget, 0, 0, sw, height);
  }
  return s->Interactive ? 0 : height;
}

// Places the form, canvas, bars and tray from the surface's size and the bars' positions. It runs
// again on a resize, a scroll or a turn of the wheel, and keeps no offsets of its own between
// calls.
void LayoutViewport(DesignSurface* s) {
  if (!s || !s->SurfaceWidget || !s->FormWidget) return;
  const int32_t sw = s->SurfaceWidget->width, sh = s->SurfaceWidget->height;
  // In interactive mode the form fills the surface and the canvas is hidden, so the mouse reaches
  // the live controls and not the designer.
  if (s->Interactive) {
    vxWidget_SetVisible(s->HScrollBar, false);
    vxWidget_SetVisible(s->VScrollBar, false);
    vxWidget_SetVisible(s->CanvasWidget, false);
    if (s->TrayWidget) vxWidget_SetVisible(s->TrayWidget, false);
    vxWidget_SetBounds(s->FormWidget, 0, 0, sw, sh);
    vxLayout_Apply(s->Layout);
    return;
  }
  vxWidget_SetVisible(s->CanvasWidget, true);
  const int32_t m = SurfaceScale(s, 16);
  const int32_t fw = SurfaceScale(s, s->Form.width), fh = SurfaceScale(s, s->Form.height);
  int32_t dw = 0, dh = 0;
  DisplayLimit(s, &dw, &dh);
  // The scrolled area is as large as the display or the form, whichever is larger, plus a margin
  // on both sides. At scale 1, an 800 x 600 form on a 1920 x 1040 display gives 1952 x 1072.
  const int32_t cw = std::max(fw, dw) + 2 * m, ch = std::max(fh, dh) + 2 * m;
  const int32_t vh = sh - LayoutTray(s);
  int32_t sx = 0, sy = 0, viewW = 0, viewH = 0;
  SetScrollBars(s, sw, vh, cw, ch, &sx, &sy, &viewW, &viewH);
  // Scrolling moves the form under a canvas that stays at the origin with the size of the view.
  // With a margin of 16 and a scroll position of 40, the form's left edge is at -24. Canvas
  // coordinates are thus view coordinates, and form positions must be taken relative to
  // FormRectInCanvas.
  vxWidget_SetBounds(s->FormWidget, m - sx, m - sy, fw, fh);
  vxWidget_SetBounds(s->CanvasWidget, 0, 0, viewW, viewH);
  vxLayout_Apply(s->Layout);
  vxWidget_Invalidate(s->SurfaceWidget);
}

// Gives the widget that the children of a container sit in, which for pages and scroll panels is
// an inner one. The page matters only for CONTAINER_PAGES. LiveAt checks the index against the
// live widgets alone, so this relies on the form's list being in step with them.
VX_WIDGET* ClientWidget(DesignSurface* surface, int32_t index, int32_t page) {
  VX_WIDGET* w = LiveAt(surface, index);
  if (!w) return nullptr;
  switch (ContainerKindOf(surface->Form.controls[static_cast<size_t>(index)])) {
    case CONTAINER_PAGES: return vxTabControl_GetPage(w, page);
    case CONTAINER_SCROLLPANEL: return vxScrollPanel_GetContent(w);
    default: return w;
  }
}

VX_WIDGET* ControlWidget(DesignSurface* surface, std::u16string_view name) {
  if (!surface) return nullptr;
  return LiveAt(surface, NamedList_IndexOf(surface->Form, name));
}

bool IsSelected(const DesignSurface* surface, std::u16string_view name) {
  return surface && ListHasNameNoCase(surface->Selection, name);
}

// Both rectangles are taken in window coordinates and subtracted: a widget at 350 and a canvas at
// 300 give 50. A null widget gives the zero rectangle; without a canvas the result stays in window
// coordinates.
VXRECT WidgetRectInCanvas(DesignSurface* surface, VX_WIDGET* widget) {
  VXRECT r{0, 0, 0, 0}, c{0, 0, 0, 0};
  if (!widget) return r;
  vxWidget_WindowRect(widget, &r);
  if (surface && surface->CanvasWidget) vxWidget_WindowRect(surface->CanvasWidget, &c);
  return VXRECT{r.left - c.left, r.top - c.top, r.right - c.left, r.bottom - c.top};
}

VXRECT FormRectInCanvas(DesignSurface* surface) {
  return WidgetRectInCanvas(surface, surface ? surface->FormWidget : nullptr);
}

int32_t SurfaceScale(DesignSurface* surface, int32_t length) {
  return vxHost_Scale(surface && surface->SurfaceWidget ? surface->SurfaceWidget->host : nullptr, length);
}

uint32_t SurfaceBackColor() {
  return vxTheme_Current().IsDark ? 0xFF121214u : 0xFFFAF9F6u;
}

bool CanPasteControls() {
  return vxClipboard_HasText() && vx::IsControlsText(vxClipboard_GetText());
}

// ---- Handlers ------------------------------------------------------------------------

bool SurfaceHandler(VX_WIDGET* node, VX_EVENT* e) {
  DesignSurface* s = SurfaceOf(node);
  if (!s) return false;
  switch (e->kind) {
    case VX_EV_PAINT:
      if (e->painter) PaintSurfaceBack(s, e->painter, node);
      return true;
    case VX_EV_RESIZED: LayoutViewport(s); return true;
    case VX_EV_SCALE: BuildLiveControls(s); return true;
    case VX_EV_THEME:
      // The preview follows the IDE between light and dark until the user
      // picks a variant of their own.
      if (!s->PreviewVariantSet && s->FormWidget && vxWidget_Theme(s->FormWidget).IsDark != PreviewIsDark(s))
        ApplyPreviewTheme(s);
      vxWidget_Invalidate(node);
      return false;
    default: return false;
  }
}

namespace {

// An event that carries no modifiers falls back to the current keyboard state, so a key held down
// is still noticed when the event left it out.
int32_t ModifiersOf(const VX_EVENT* e) { return e->modifiers ? e->modifiers : static_cast<int32_t>(SDL_GetModState()); }

// Indexed directly by the edges value of a handle. The 13 entries match the range check in
// SetCursorFromHandle, so a change to one needs a change to the other.
constexpr int32_t kEdgeCursors[13] = {0, 3, 4, 7, 3, 0, 8, 0, 4, 8, 0, 0, 7};

void SetCursorFromHandle(DesignSurface* s, int32_t x, int32_t y) {
  // A control's handle wins over the form's where both lie under the pointer.
  int32_t edges = ControlHandleAt(s, x, y);
  if (edges == 0) edges = FormHandleAt(s, x, y);
  vxWidget_SetCursor(s->CanvasWidget, edges >= 1 && edges <= 12 ? kEdgeCursors[edges] : 0);
}

void Wheel(DesignSurface* s, const VX_EVENT* e) {
  const int32_t step = SurfaceScale(s, 24);
  float dx = e->wheelX, dy = e->wheelY;
  // Shift turns a vertical wheel into a horizontal one, but only if the wheel reported no
  // horizontal movement itself. The signs differ below: at scale 1, dy = 1 takes the vertical
  // position from 100 to 76, while dx = 1 takes the horizontal one from 100 to 124. A hidden bar
  // is not moved.
  if (dx == 0 && (ModifiersOf(e) & SDL_KMOD_SHIFT)) {
    dx = -dy;
    dy = 0;
  }
  if (dy != 0 && s->VScrollBar->visible)
    vxScrollBar_SetPos(s->VScrollBar, vxScrollBar_GetPos(s->VScrollBar) - RoundHalfEven(dy * step));
  if (dx != 0 && s->HScrollBar->visible)
    vxScrollBar_SetPos(s->HScrollBar, vxScrollBar_GetPos(s->HScrollBar) + RoundHalfEven(dx * step));
}

}  // namespace

bool CanvasHandler(VX_WIDGET* node, VX_EVENT* e) {
  DesignSurface* s = SurfaceOf(node);
  if (!s) return false;
  const int32_t x = RoundHalfEven(e->x), y = RoundHalfEven(e->y);
  switch (e->kind) {
    case VX_EV_PAINT:
      if (e->painter) PaintSurfaceOverlay(s, e->painter);
      return true;
    case VX_EV_MOUSEMOVE:
      s->MouseX = x;
      s->MouseY = y;
      s->MouseInside = true;
      // A running gesture gets the movement, and the cursor it began with stays; handles are
      // looked up only when nothing is being dragged.
      if (s->Gesture != 0) PointerDragged(s, x, y, ModifiersOf(e));
      else SetCursorFromHandle(s, x, y);
      return true;
    case VX_EV_LEAVE: s->MouseInside = false; return true;
    case VX_EV_LBUTTONDOWN:
      vxHost_SetFocus(node->host, node);
      // Ctrl or Shift clicks that come quickly one after another toggle a
      // control in and out of the selection; only a plain double click
      // opens the handler.
      if (e->clicks < 2 || !s->PlaceType.empty() || s->TabOrderMode || (ModifiersOf(e) & kExtendKeys)) {
        vxWidget_SetCapture(node);
        PointerPressed(s, x, y, ModifiersOf(e));
      } else {
        SurfaceDoubleClick(s, x, y);
      }
      return true;
    case VX_EV_LBUTTONUP: {
      // The capture goes first: a release may open a modal dialog (the
      // confirmation of a drop into a container), whose loop must not find
      // the canvas still holding the mouse. The gesture is taken before, so
      // that losing the capture here does not cancel it.
      const int32_t gesture = s->Gesture;
      s->Gesture = 0;
      if (vxHost_Capture(node->host) == node) vxHost_ReleaseCapture(node->host);
      s->Gesture = gesture;
      PointerReleased(s, x, y);
      return true;
    }
    case VX_EV_RBUTTONDOWN:
      vxHost_SetFocus(node->host, node);
      RightPressed(s, x, y);
      return true;
    case VX_EV_RBUTTONUP:
    case VX_EV_TEXT: return true;
    case VX_EV_WHEEL:
      Wheel(s, e);
      // The form is placed from the bars' positions, so it must be laid out again once the wheel
      // has changed them.
      LayoutViewport(s);
      return true;
    case VX_EV_CAPTURELOST: CancelPointerGesture(s); return true;
    case VX_EV_FOCUSIN:
    case VX_EV_FOCUSOUT: vxWidget_Invalidate(node); return false;
    case VX_EV_KEYDOWN: return SurfaceKeyDown(s, e->key, e->modifiers);
    default: return false;
  }
}

bool FormWidgetHandler(VX_WIDGET* node, VX_EVENT* e) {
  DesignSurface* s = SurfaceOf(node);
  if (!s) return false;
  if (e->kind == VX_EV_DESTROY) {
    ReleaseDragLayer(s);  // before the renderer that made it goes
    return false;
  }
  if (e->kind != VX_EV_PAINT || !e->painter) return false;
  // As long as this succeeds the form is painted from the drag layer. The first ordinary paint
  // afterwards drops the layer, so an old picture of the form is not kept past the move.
  if (PaintFormWhileMoving(s, e->painter)) return true;
  ReleaseDragLayer(s);
  PaintFormGrid(s, e->painter);
  return true;
}

bool TrayPaintHandler(VX_WIDGET* node, VX_EVENT* e) {
  DesignSurface* s = SurfaceOf(node);
  if (!s || e->kind != VX_EV_PAINT || !e->painter) return false;
  VX_PAINT* p = e->painter;
  const VXTHEME_COLORS theme = vxTheme_Current();
  Fill(p, VXRECT{0, 0, node->width, node->height}, theme.Window);
  Fill(p, VXRECT{0, 0, node->width, 1}, theme.Border);
  VXRECT tray{0, 0, 0, 0};
  vxWidget_WindowRect(node, &tray);
  const int32_t grow = SurfaceScale(s, 2);
  for (size_t k = 0; k < s->Selection.size(); ++k) {
    VX_WIDGET* w = ControlWidget(s, s->Selection[k]);
    // Selected controls on the form itself are skipped; the tray marks only its own labels.
    if (!w || w->parent != node) continue;
    VXRECT r{0, 0, 0, 0};
    vxWidget_WindowRect(w, &r);
    // Moved from window to tray coordinates and grown so that the frame shows around the label.
    // With the tray at 100, a label from 108 to 208 and a growth of 2, it runs from 6 to 110.
    const VXRECT frame{r.left - tray.left - grow, r.top - tray.top - grow, r.right - tray.left + grow,
                       r.bottom - tray.top + grow};
    vxPaint_SetLineColor(p, theme.Accent);
    vxPaint_FrameRoundRect(p, &frame, 0, k == 0 ? 2 : 1);
  }
  return true;
}

bool TrayInputHandler(VX_WIDGET* node, VX_EVENT* e) {
  DesignSurface* s = SurfaceOf(node);
  if (!s || !s->CanvasWidget) return false;
  switch (e->kind) {
    // Claims the paint and draws nothing, so the labels under this widget stay visible.
    case VX_EV_PAINT: return true;
    // Passed on without moving its position, because the canvas only clears MouseInside on it.
    case VX_EV_LEAVE: return CanvasHandler(s->CanvasWidget, e);
    case VX_EV_MOUSEMOVE:
    case VX_EV_LBUTTONDOWN:
    case VX_EV_LBUTTONUP:
    case VX_EV_RBUTTONDOWN:
    case VX_EV_RBUTTONUP:
    case VX_EV_WHEEL: {
      VXRECT mine{0, 0, 0, 0}, canvas{0, 0, 0, 0};
      vxWidget_WindowRect(node, &mine);
      vxWidget_WindowRect(s->CanvasWidget, &canvas);
      // The canvas expects its own coordinates, so a copy is shifted and the caller's event stays
      // as it was. With the tray at 500 and the canvas at 0 in the window, y = 10 becomes 510.
      VX_EVENT copy = *e;
      copy.x += static_cast<float>(mine.left - canvas.left);
      copy.y += static_cast<float>(mine.top - canvas.top);
      // The canvas takes the capture of a press; the tray's own widget holds
      // it while the pointer stays over the tray.
      return CanvasHandler(s->CanvasWidget, &copy);
    }
    default: return false;
  }
}

// The new position is ignored, because LayoutViewport reads both bars itself.
void SurfaceScrolled(VX_WIDGET* bar, int64_t) {
  if (!bar || !bar->parent) return;
  LayoutViewport(SurfaceOf(bar->parent));
}
