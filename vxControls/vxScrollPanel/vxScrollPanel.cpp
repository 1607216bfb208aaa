#include "vxControls/vxScrollPanel/vxScrollPanel.h"

#include <algorithm>
#include <cmath>

#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxScrollBar/vxScrollBar.h"

namespace {

bool g_init = false;

VXSCROLLPANEL_STATE* State(VX_WIDGET* node) { return vxWidget_StateOf<VXSCROLLPANEL_STATE>(node, vxScrollPanel_Handler); }

// The content node has no state; it reaches the panel through its parent.
VXSCROLLPANEL_STATE* ContentState(VX_WIDGET* content) { return content ? State(content->parent) : nullptr; }

int32_t BarPx(VXSCROLLPANEL_STATE* s) { return vxControl_Scale(s->panel, s->barWidth); }
int32_t LinePx(VXSCROLLPANEL_STATE* s) { return std::max(vxControl_Scale(s->panel, s->lineHeight), 1); }
int32_t MaxPos(VXSCROLLPANEL_STATE* s) { return std::max(s->contentHeight - s->panel->height, 0); }

void PlaceContent(VXSCROLLPANEL_STATE* s) {
  const int32_t w = std::max(s->panel->width - BarPx(s), 0);
  vxWidget_SetBounds(s->content, 0, -s->position, w, std::max(s->contentHeight, s->panel->height));
}

bool Within(VX_WIDGET* container, VX_WIDGET* node) { return node && vxWidget_Contains(container, node); }

void VisibilityRule(VXSCROLLPANEL_STATE* s) {
  VX_HOST* h = s->panel->host;
  bool shown = false;
  if (h) {
    const bool taller = s->contentHeight > s->panel->height;
    shown = taller && (Within(s->panel, h->hover) || Within(s->panel, h->capture) || Within(s->content, h->focus));
    if (h->capture == s->bar) shown = true;
  }
  if (shown != s->barShown) {
    s->barShown = shown;
    vxWidget_SetVisible(s->bar, shown);
  }
}

void UpdateBar(VXSCROLLPANEL_STATE* s) {
  vxVScrollBar_SetRange(s->bar, s->contentHeight, s->panel->height, s->position);
  vxVScrollBar_SetWheelStep(s->bar, 3 * LinePx(s));
  const bool need = s->contentHeight > s->panel->height && vxWidget_IsVisible(s->panel);
  if (need && !s->timerRunning) {
    vxWidget_SetTimer(s->panel, kScrollPanelTimerId, 100);
    s->timerRunning = true;
  } else if (!need && s->timerRunning) {
    vxWidget_KillTimer(s->panel, kScrollPanelTimerId);
    s->timerRunning = false;
  }
  VisibilityRule(s);
}

bool ScrollStep(VXSCROLLPANEL_STATE* s, int32_t y, bool notify) {
  y = std::clamp(y, 0, MaxPos(s));
  if (y == s->position) return false;
  s->position = y;
  PlaceContent(s);
  if (vxVScrollBar_GetPos(s->bar) != y) vxVScrollBar_SetPos(s->bar, y);
  if (notify && s->onScroll) s->onScroll(s->panel, y);
  return true;
}

void Layout(VXSCROLLPANEL_STATE* s) {
  if (s->inLayout) return;
  PlaceContent(s);
  if (s->onLayout) {
    s->inLayout = true;
    const int32_t h = s->onLayout(s->content, std::max(s->panel->width - BarPx(s), 0));
    s->inLayout = false;
    if (h > 0) s->contentHeight = h;
  }
  s->position = std::clamp(s->position, 0, MaxPos(s));
  PlaceContent(s);
  vxWidget_SetBounds(s->bar, std::max(s->panel->width - BarPx(s), 0), 0, BarPx(s), s->panel->height);
  UpdateBar(s);
}

void OnBarScroll(VX_WIDGET* bar, int64_t pos) {
  VXSCROLLPANEL_STATE* s = bar ? State(bar->parent) : nullptr;
  if (!s) return;
  const int32_t y = static_cast<int32_t>(std::clamp<int64_t>(pos, 0, MaxPos(s)));
  ScrollStep(s, y, true);
  if (y != pos) vxVScrollBar_SetPos(bar, y);
}

bool BringIntoView(VXSCROLLPANEL_STATE* s, VX_WIDGET* w, int32_t m, bool notify) {
  if (!w || w == s->content || !vxWidget_Contains(s->content, w)) return false;
  int32_t sum = 0;
  for (VX_WIDGET* n = w; n && n != s->content; n = n->parent) sum += n->y;
  const int32_t top = sum - m;
  const int32_t bottom = sum + m + w->height;
  const int32_t view = s->panel->height;
  int32_t target = bottom - view;
  if (s->position + view >= bottom) target = s->position;
  if (top < s->position) target = top;
  if (bottom - top >= view) target = top;
  return ScrollStep(s, target, notify);
}

void ThemeRule(VXSCROLLPANEL_STATE* s) {
  if (s->ownColors) return;
  const VXTHEME_COLORS t = vxWidget_Theme(s->panel);
  s->colors = {t.Window, t.Text};
  vxVScrollBar_SetColors(s->bar, t.Window, t.Border, t.TextDisabled);
  // Theme colours are not the owner's: the bar keeps following themes.
  if (VXSCROLLBAR_STATE* b = vxScrollBar_State(s->bar)) b->ownColors = false;
  vxWidget_Invalidate(s->panel);
}

void FillBack(VX_PAINT* p, VX_WIDGET* node, uint32_t color) {
  vxPaint_FillRectF(p, static_cast<float>(p->OriginX), static_cast<float>(p->OriginY),
                    static_cast<float>(node->width), static_cast<float>(node->height), color);
}

// Pointer and wheel events of panel and content.
bool PointerEvent(VXSCROLLPANEL_STATE* s, VX_WIDGET* target, VX_EVENT* e) {
  switch (e->kind) {
    case VX_EV_WHEEL: {
      if (e->wheelY == 0.0f) return false;
      SCP_MESSAGEINFO info{s->panel, s->content, target, e->kind, e->x, e->y, e->wheelY};
      if (s->basics.onMessage && s->basics.onMessage(&info)) return true;
      vxScrollPanel_Wheel(s->panel, static_cast<int64_t>(std::nearbyint(e->wheelY * 120.0f)));
      return true;
    }
    case VX_EV_MOUSEMOVE:
    case VX_EV_LBUTTONDOWN:
    case VX_EV_LBUTTONUP:
    case VX_EV_RBUTTONDOWN:
    case VX_EV_RBUTTONUP: {
      SCP_MESSAGEINFO info{s->panel, s->content, target, e->kind, e->x, e->y, e->wheelY};
      if (s->basics.onMessage) s->basics.onMessage(&info);
      if (e->kind == VX_EV_MOUSEMOVE) VisibilityRule(s);
      return true;
    }
    case VX_EV_LEAVE:
      VisibilityRule(s);
      return false;
    default:
      return false;
  }
}

bool ContentHandler(VX_WIDGET* node, VX_EVENT* e) {
  VXSCROLLPANEL_STATE* s = ContentState(node);
  if (!s || !e || s->content != node) return false;
  if (e->kind == VX_EV_PAINT) {
    if (!e->painter) return true;
    if (s->basics.onPaint) {
      SCP_PAINTINFO info{s->panel, node, e->painter, {0, 0, node->width, node->height}, s->position};
      s->basics.onPaint(&info);
    } else {
      FillBack(e->painter, node, s->colors.BackColor);
    }
    return true;
  }
  return PointerEvent(s, node, e);
}

}  // namespace

VX_WIDGET* vxScrollPanel_Create(VX_WIDGET* parent, int32_t id) {
  if (!parent) return nullptr;
  vxScrollPanel_InitModule();
  auto* s = new VXSCROLLPANEL_STATE{};
  s->id = id;
  s->barWidth = 12;
  s->lineHeight = 20;
  s->autoScrollToFocus = true;
  s->colors = {0xFF21252B, 0xFFD7DAE0};
  VX_WIDGET* panel = vxWidget_Create(parent, id, vxScrollPanel_Handler, s);
  if (!panel) {
    delete s;
    return nullptr;
  }
  s->panel = panel;
  s->content = vxWidget_Create(panel, id + 1, ContentHandler, nullptr);
  s->bar = vxVScrollBar_Create(panel, id + 2);
  vxWidget_SetVisible(s->bar, false);
  vxVScrollBar_SetScrollCallback(s->bar, OnBarScroll);
  ThemeRule(s);
  return panel;
}

VX_WIDGET* vxScrollPanel_GetContent(VX_WIDGET* node) {
  VXSCROLLPANEL_STATE* s = State(node);
  return s ? s->content : nullptr;
}
VX_WIDGET* vxScrollPanel_GetScrollBar(VX_WIDGET* node) {
  VXSCROLLPANEL_STATE* s = State(node);
  return s ? s->bar : nullptr;
}

void vxScrollPanel_SetContentHeight(VX_WIDGET* node, int32_t height) {
  VXSCROLLPANEL_STATE* s = State(node);
  if (!s) return;
  height = std::max(height, 0);
  if (height == s->contentHeight) return;
  s->contentHeight = height;
  if (s->inLayout) return;
  s->position = std::clamp(s->position, 0, MaxPos(s));
  PlaceContent(s);
  UpdateBar(s);
}

int32_t vxScrollPanel_GetContentHeight(VX_WIDGET* node) {
  VXSCROLLPANEL_STATE* s = State(node);
  return s ? s->contentHeight : 0;
}
int32_t vxScrollPanel_GetScrollPos(VX_WIDGET* node) {
  VXSCROLLPANEL_STATE* s = State(node);
  return s ? s->position : 0;
}

void vxScrollPanel_SetLineHeight(VX_WIDGET* node, int32_t designUnits) {
  VXSCROLLPANEL_STATE* s = State(node);
  if (!s) return;
  s->lineHeight = std::max(designUnits, 1);
  UpdateBar(s);
}
int32_t vxScrollPanel_GetLineHeight(VX_WIDGET* node) {
  VXSCROLLPANEL_STATE* s = State(node);
  return s ? s->lineHeight : 0;
}

void vxScrollPanel_SetAutoScrollToFocus(VX_WIDGET* node, bool on) {
  if (VXSCROLLPANEL_STATE* s = State(node)) s->autoScrollToFocus = on;
}
bool vxScrollPanel_GetAutoScrollToFocus(VX_WIDGET* node) {
  VXSCROLLPANEL_STATE* s = State(node);
  return s && s->autoScrollToFocus;
}

void vxScrollPanel_SetScrollBarWidth(VX_WIDGET* node, int32_t designUnits) {
  VXSCROLLPANEL_STATE* s = State(node);
  if (!s) return;
  designUnits = std::max(designUnits, 0);
  if (designUnits == s->barWidth) return;
  s->barWidth = designUnits;
  Layout(s);
}
int32_t vxScrollPanel_GetScrollBarWidth(VX_WIDGET* node) {
  if (const auto* s = State(node)) return s->barWidth;
  return 0;
}

void vxScrollPanel_SetColors(VX_WIDGET* node, uint32_t back, uint32_t fore) {
  VXSCROLLPANEL_STATE* s = State(node);
  if (!s) return;
  const uint32_t oldBack = s->colors.BackColor;
  const VXSCROLLPANEL_COLORS colors{back, fore};
  vxBasics_SetColors(node, s, &colors);
  // The bar's track takes a new background; its thumb colours stay.
  if (back == oldBack) return;
  if (VXSCROLLBAR_STATE* b = vxScrollBar_State(s->bar)) vxVScrollBar_SetColors(s->bar, back, b->Fore, b->ForeHot);
}

void vxScrollPanel_SetScrollBarColors(VX_WIDGET* node, uint32_t back, uint32_t fore, uint32_t foreHot) {
  VXSCROLLPANEL_STATE* s = State(node);
  if (!s) return;
  vxVScrollBar_SetColors(s->bar, back, fore, foreHot);
  s->ownColors = true;
}

void vxScrollPanel_ScrollTo(VX_WIDGET* node, int32_t y) {
  if (VXSCROLLPANEL_STATE* s = State(node)) ScrollStep(s, y, false);
}

bool vxScrollPanel_ScrollIntoView(VX_WIDGET* node, VX_WIDGET* widget, int32_t margin) {
  VXSCROLLPANEL_STATE* s = State(node);
  return s && BringIntoView(s, widget, margin, false);
}

bool vxScrollPanel_Wheel(VX_WIDGET* node, int64_t amount) {
  VXSCROLLPANEL_STATE* s = State(node);
  if (!s) return false;
  vxVScrollBar_SetWheelStep(s->bar, 3 * LinePx(s));
  return vxVScrollBar_Wheel(s->bar, amount);
}

int32_t vxScrollPanel_GetContentWidth(VX_WIDGET* node) {
  VXSCROLLPANEL_STATE* s = State(node);
  return s ? std::max(s->panel->width - BarPx(s), 0) : 0;
}

bool vxScrollPanel_IsScrollBarShown(VX_WIDGET* node) {
  VXSCROLLPANEL_STATE* s = State(node);
  return s && s->barShown;
}

void vxScrollPanel_Relayout(VX_WIDGET* node) {
  VXSCROLLPANEL_STATE* s = State(node);
  if (!s) return;
  Layout(s);
  vxWidget_Invalidate(node);
}

void vxScrollPanel_SetScrollCallback(VX_WIDGET* node, SCP_ScrollCallbackSub cb) {
  if (VXSCROLLPANEL_STATE* s = State(node)) s->onScroll = cb;
}
void vxScrollPanel_SetPaintCallback(VX_WIDGET* node, SCP_PaintCallbackSub cb) { vxBasics_SetPaintCallback(State(node), cb); }
void vxScrollPanel_SetMessageCallback(VX_WIDGET* node, SCP_MessageCallbackFunc cb) { vxBasics_SetMessageCallback(State(node), cb); }
void vxScrollPanel_SetLayoutCallback(VX_WIDGET* node, SCP_LayoutCallbackFunc cb) {
  if (VXSCROLLPANEL_STATE* s = State(node)) s->onLayout = cb;
}

void vxScrollPanel_ApplyTheme(VX_WIDGET* node, const VXTHEME_COLORS*) {
  if (VXSCROLLPANEL_STATE* s = State(node)) ThemeRule(s);
}

bool vxScrollPanel_Handler(VX_WIDGET* node, VX_EVENT* e) {
  VXSCROLLPANEL_STATE* s = State(node);
  if (!s || !e) return false;
  switch (e->kind) {
    case VX_EV_PAINT:
      if (e->painter) FillBack(e->painter, node, s->colors.BackColor);
      return true;
    case VX_EV_RESIZED:
      Layout(s);
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_SCALE: {
      if (!vxControl_ScaleUsable(e)) return true;
      auto rescale = [&](int32_t v) {
        const double r = std::nearbyint(static_cast<double>(v) * e->newScale / e->oldScale);
        return (r < INT32_MIN || r > INT32_MAX) ? 0 : static_cast<int32_t>(r);
      };
      s->contentHeight = rescale(s->contentHeight);
      s->position = rescale(s->position);
      Layout(s);
      return true;
    }
    case VX_EV_TIMER: {
      if (e->timerId != kScrollPanelTimerId) return false;
      VX_WIDGET* focus = node->host ? node->host->focus : nullptr;
      if (focus != s->lastFocus) {
        s->lastFocus = focus;
        if (focus && s->autoScrollToFocus && focus != s->content && vxWidget_Contains(s->content, focus))
          BringIntoView(s, focus, 0, true);
      }
      VisibilityRule(s);
      return true;
    }
    case VX_EV_VISIBLE:
      if (e->flag) {
        UpdateBar(s);
      } else {
        if (s->timerRunning) vxWidget_KillTimer(node, kScrollPanelTimerId);
        s->timerRunning = false;
        s->barShown = false;
        vxWidget_SetVisible(s->bar, false);
      }
      return true;
    case VX_EV_THEME:
      ThemeRule(s);
      return true;
    case VX_EV_DESTROY:
      if (s->timerRunning) vxWidget_KillTimer(node, kScrollPanelTimerId);
      node->state = nullptr;
      delete s;
      return true;
    default:
      return PointerEvent(s, node, e);
  }
}

void vxScrollPanel_InitModule() {
  if (!vxControl_BeginInit(&g_init)) return;
  vxScrollBar_InitModule();
  vxVScrollBar_InitModule();
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}
