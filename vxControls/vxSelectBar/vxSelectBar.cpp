#include "vxControls/vxSelectBar/vxSelectBar.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>

#include "vxControls/vxPaint/vxPaint.h"

namespace {

bool g_init = false;

constexpr uint8_t kRoles[kSelectBarColorSlots] = {
    VXROLE_Window, VXROLE_TextDim, VXROLE_Window, VXROLE_TextHot, VXROLE_Window, VXROLE_TextStrong,
    VXROLE_TextDisabled, VXROLE_TextStrong, VXROLE_FocusRing,
};

VXSELECTBAR_STATE* State(VX_WIDGET* node) { return vxWidget_StateOf<VXSELECTBAR_STATE>(node, vxSelectBar_Handler); }

uint32_t* Slots(VXSELECTBAR_STATE* s) { return reinterpret_cast<uint32_t*>(&s->colors); }

int32_t Count(const VXSELECTBAR_STATE* s) { return static_cast<int32_t>(s->segments.size()); }

bool Selectable(const VXSELECTBAR_STATE* s, int32_t i) {
  return i >= 0 && i < Count(s) && s->segments[static_cast<size_t>(i)].enabled;
}

void Layout(VXSELECTBAR_STATE* s) {
  s->layoutDirty = false;
  s->totalWidth = 0;
  if (s->segments.empty()) return;
  TTF_Font* font = vxControl_Font(s->widget, s->font);
  s->fontHeight = vxFont_Height(font);
  for (VXSELECTBAR_SEGMENT& g : s->segments) {
    g.textWidth = g.text.empty() ? 0 : vxFont_UTextWidth(font, g.text);
    g.width = (g.padLeft >= 0 ? g.padLeft : s->padLeft) + (g.padRight >= 0 ? g.padRight : s->padRight) + g.textWidth;
    s->totalWidth += g.width;
  }
  VX_WIDGET* w = s->widget;
  if (w->width < 1 || w->height < 1) {
    for (VXSELECTBAR_SEGMENT& g : s->segments) {
      vxRect_Clear(&g.segmentRect);
      vxRect_Clear(&g.textRect);
      vxRect_Clear(&g.indicatorRect);
    }
    s->layoutDirty = true;
    return;
  }
  const int32_t h = w->height;
  const int32_t block = s->indicatorGap + s->fontHeight + s->indicatorThickness;
  const int32_t top = (h - block) / 2;
  int32_t x = 0;
  for (VXSELECTBAR_SEGMENT& g : s->segments) {
    const int32_t pl = g.padLeft >= 0 ? g.padLeft : s->padLeft;
    g.segmentRect = VXRECT{x, 0, x + g.width, h};
    g.textRect = VXRECT{x + pl, top, x + pl + g.textWidth, top + s->fontHeight};
    g.indicatorRect = VXRECT{g.textRect.left, g.textRect.bottom + s->indicatorGap, g.textRect.right,
                             g.textRect.bottom + s->indicatorGap + s->indicatorThickness};
    x += g.width;
  }
}

int32_t HitTest(VXSELECTBAR_STATE* s, float x, float y) {
  VX_WIDGET* w = s->widget;
  if (x < 0 || y < 0 || x >= w->width || y >= w->height) return -1;
  if (s->layoutDirty) Layout(s);
  const float fx = std::floor(x), fy = std::floor(y);
  for (int32_t i = 0; i < Count(s); ++i)
    if (vxRect_ContainsPoint(&s->segments[static_cast<size_t>(i)].segmentRect, fx, fy))
      return s->segments[static_cast<size_t>(i)].enabled ? i : -1;
  return -1;
}

void SetHot(VXSELECTBAR_STATE* s, int32_t hot) {
  if (hot == s->hot) return;
  s->hot = hot;
  vxTooltip_SetHotItem(&s->basics.tooltip, hot);
  vxWidget_Invalidate(s->widget);
}

void Select(VXSELECTBAR_STATE* s, int32_t i) {
  if (!Selectable(s, i) || i == s->selected) return;
  const int32_t old = s->selected;
  s->selected = i;
  vxWidget_Invalidate(s->widget);
  if (s->onSelChange) s->onSelChange(s->widget, old, i);
}

bool Message(VXSELECTBAR_STATE* s, const VX_EVENT* e, int32_t index) {
  if (!s->basics.onMessage) return false;
  VXSELECTBAR_MESSAGEINFO m{s->widget, e->kind, e->x, e->y, e->clicks, index};
  return s->basics.onMessage(&m);
}

std::u16string TooltipText(VX_TOOLTIP*, VX_WIDGET* owner, int32_t item) {
  VXSELECTBAR_STATE* s = State(owner);
  if (!s || item < 0 || item >= Count(s)) return std::u16string();
  const std::u16string& own = s->segments[static_cast<size_t>(item)].tooltipText;
  if (!own.empty()) return own;
  return s->basics.onTooltip ? s->basics.onTooltip(owner, item) : std::u16string();
}

void DefaultPaint(VXSELECTBAR_STATE* s, VXSELECTBAR_PAINTINFO* info) {
  VX_PAINT* p = info->Painter;
  const VXSELECTBAR_COLORS& c = s->colors;
  uint32_t fore = c.ForeColor, back = c.BackColor;
  if (!info->Enabled) fore = c.ForeColorDisabled;
  else if (info->Pressed || info->Hot) fore = c.ForeColorHot, back = c.BackColorHot;
  else if (info->Selected) fore = c.ForeColorSelect, back = c.BackColorSelect;
  vxPaint_SetColors(p, fore, back);
  vxPaint_FillRect(p, &info->SegmentRect);
  if (!info->Text.empty()) {
    if (TTF_Font* font = vxControl_Font(s->widget, s->font)) vxPaint_SetFont(p, font);
    vxPaint_DrawText(p, info->Text, &info->TextRect, VX_TEXT_CENTER);
  }
  if (info->Selected) {
    vxPaint_SetFillColor(p, c.IndicatorColor);
    vxPaint_FillRect(p, &info->IndicatorRect);
  }
  if (info->Focused) {
    VXRECT r = info->SegmentRect;
    vxRect_Inflate(&r, -s->focusInset, -s->focusInset);
    vxPaint_SetLineColor(p, c.FocusRingColor);
    vxPaint_FrameRoundRect(p, &r, 0, 1);
  }
}

void Paint(VXSELECTBAR_STATE* s, VX_PAINT* p) {
  if (s->layoutDirty) Layout(s);
  VX_WIDGET* w = s->widget;
  const VXRECT all{0, 0, w->width, w->height};
  vxPaint_SetFillColor(p, s->colors.BackColor);
  vxPaint_FillRect(p, &all);
  if (s->layoutDirty) return;
  const bool enabled = vxWidget_IsEnabled(w);
  for (int32_t i = 0; i < Count(s); ++i) {
    const VXSELECTBAR_SEGMENT& g = s->segments[static_cast<size_t>(i)];
    if (g.segmentRect.left >= w->width) break;
    VXSELECTBAR_PAINTINFO info{w,          i,
                               p,          g.segmentRect,
                               g.textRect, g.indicatorRect,
                               i == s->hot, i == s->selected,
                               i == s->pressed && i == s->hot, g.enabled && enabled,
                               i == s->selected && s->focused, g.text};
    if (s->onPaintPanel) s->onPaintPanel(&info);
    else DefaultPaint(s, &info);
  }
}

bool Keys(VXSELECTBAR_STATE* s, const VX_EVENT* e) {
  if (s->segments.empty()) return false;
  const int32_t n = Count(s);
  int32_t target = -1;
  switch (e->key) {
    case SDLK_HOME:
      for (int32_t i = 0; i < n && target < 0; ++i)
        if (Selectable(s, i)) target = i;
      break;
    case SDLK_END:
      for (int32_t i = n - 1; i >= 0 && target < 0; --i)
        if (Selectable(s, i)) target = i;
      break;
    case SDLK_RIGHT:
      for (int32_t i = std::max(0, s->selected + 1); i < n && target < 0; ++i)
        if (Selectable(s, i)) target = i;
      break;
    case SDLK_LEFT:
      for (int32_t i = s->selected - 1; i >= 0 && target < 0; --i)
        if (Selectable(s, i)) target = i;
      break;
    default:
      return false;
  }
  if (target >= 0) Select(s, target);
  return true;
}

}  // namespace

VXSELECTBAR_COLORS vxSelectBar_ThemeColors(const VXTHEME_COLORS* theme) {
  VXSELECTBAR_COLORS c{};
  vxControl_FillColors(theme, kRoles, kSelectBarColorSlots, reinterpret_cast<uint32_t*>(&c));
  return c;
}

VX_WIDGET* vxSelectBar_Create(VX_WIDGET* parent, int32_t id) {
  if (!parent) return nullptr;
  vxSelectBar_InitModule();
  auto* s = new VXSELECTBAR_STATE{};
  vxBasics_Init(s);
  auto px = [&](int32_t dp) { return vxControl_Scale(parent, dp); };
  s->id = id;
  s->hoverTime = 250;
  s->selected = s->hot = s->pressed = -1;
  s->padLeft = s->padRight = px(12);
  s->indicatorThickness = px(2);
  s->indicatorGap = px(4);
  s->focusInset = px(2);
  s->layoutDirty = true;
  VX_WIDGET* node = vxWidget_Create(parent, id, vxSelectBar_Handler, s);
  if (!node) {
    delete s;
    return nullptr;
  }
  s->widget = node;
  node->tabStop = 1;
  vxControl_CreateColors(node, kRoles, kSelectBarColorSlots, Slots(s), "SelectBar");
  vxTooltip_Attach(&s->basics.tooltip, node, TooltipText);
  vxTooltip_SetDelay(&s->basics.tooltip, 0, s->hoverTime);
  return node;
}

void vxSelectBar_InitModule() {
  if (!vxControl_BeginInit(&g_init)) return;
  vxTooltip_InitModule();
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}

int32_t vxSelectBar_AddItem(VX_WIDGET* sb, std::u16string_view text, int32_t value, uint64_t userData) {
  VXSELECTBAR_STATE* s = State(sb);
  if (!s) return -1;
  VXSELECTBAR_SEGMENT g{};
  g.text = text;
  g.value = value;
  g.userData = userData;
  g.enabled = true;
  g.padLeft = g.padRight = -1;
  s->segments.push_back(std::move(g));
  if (s->segments.size() == 1) s->selected = 0;
  s->layoutDirty = true;
  vxWidget_Invalidate(sb);
  return Count(s) - 1;
}

int32_t vxSelectBar_GetCount(VX_WIDGET* sb) {
  VXSELECTBAR_STATE* s = State(sb);
  return s ? Count(s) : 0;
}

bool vxSelectBar_SetItemEnabled(VX_WIDGET* sb, int32_t index, bool enabled) {
  VXSELECTBAR_STATE* s = State(sb);
  if (!s || index < 0 || index >= Count(s)) return false;
  s->segments[static_cast<size_t>(index)].enabled = enabled;
  vxWidget_Invalidate(sb);
  return true;
}

void vxSelectBar_SetItemTooltipText(VX_WIDGET* sb, int32_t index, std::u16string_view text) {
  VXSELECTBAR_STATE* s = State(sb);
  if (s && index >= 0 && index < Count(s)) s->segments[static_cast<size_t>(index)].tooltipText = text;
}

int32_t vxSelectBar_GetCurSel(VX_WIDGET* sb) {
  VXSELECTBAR_STATE* s = State(sb);
  return s ? s->selected : -1;
}

bool vxSelectBar_SetCurSel(VX_WIDGET* sb, int32_t index) {
  VXSELECTBAR_STATE* s = State(sb);
  if (!s || !Selectable(s, index)) return false;
  if (index != s->selected) {
    s->selected = index;
    vxWidget_Invalidate(sb);
  }
  return true;
}

void vxSelectBar_SetPadding(VX_WIDGET* sb, int32_t padLeft, int32_t padRight) {
  if (VXSELECTBAR_STATE* s = State(sb)) {
    s->padLeft = std::max(0, padLeft);
    s->padRight = std::max(0, padRight);
    s->layoutDirty = true;
    vxWidget_Invalidate(sb);
  }
}
void vxSelectBar_GetPadding(VX_WIDGET* sb, int32_t* padLeft, int32_t* padRight) {
  const auto* s = State(sb);
  if (padLeft) *padLeft = s ? s->padLeft : 0;
  if (padRight) *padRight = s ? s->padRight : 0;
}

void vxSelectBar_SetIndicator(VX_WIDGET* sb, int32_t thickness, int32_t gap) {
  if (VXSELECTBAR_STATE* s = State(sb)) {
    s->indicatorThickness = std::max(0, thickness);
    s->indicatorGap = std::max(0, gap);
    s->layoutDirty = true;
    vxWidget_Invalidate(sb);
  }
}
void vxSelectBar_GetIndicator(VX_WIDGET* sb, int32_t* thickness, int32_t* gap) {
  const auto* s = State(sb);
  if (thickness) *thickness = s ? s->indicatorThickness : 0;
  if (gap) *gap = s ? s->indicatorGap : 0;
}

TTF_Font* vxSelectBar_GetFont(VX_WIDGET* sb) {
  VXSELECTBAR_STATE* s = State(sb);
  return s ? s->font : nullptr;
}

bool vxSelectBar_SetFont(VX_WIDGET* sb, TTF_Font* font) {
  VXSELECTBAR_STATE* s = State(sb);
  if (!vxBasics_StoreFont(s, font)) return false;
  s->layoutDirty = true;
  vxWidget_Invalidate(sb);
  return true;
}

void vxSelectBar_SetHoverTime(VX_WIDGET* sb, int32_t ms) {
  if (VXSELECTBAR_STATE* s = State(sb)) {
    s->hoverTime = ms;
    vxBasics_SetTooltipTime(s, VX_TIPTIME_HOVER, ms);
  }
}
int32_t vxSelectBar_GetHoverTime(VX_WIDGET* sb) { return vxBasics_GetTooltipTime(State(sb), VX_TIPTIME_HOVER); }
void vxSelectBar_SetAutoPopTime(VX_WIDGET* sb, int32_t ms) { vxBasics_SetTooltipTime(State(sb), VX_TIPTIME_AUTOPOP, ms); }
int32_t vxSelectBar_GetAutoPopTime(VX_WIDGET* sb) { return vxBasics_GetTooltipTime(State(sb), VX_TIPTIME_AUTOPOP); }
void vxSelectBar_SetReshowTime(VX_WIDGET* sb, int32_t ms) { vxBasics_SetTooltipTime(State(sb), VX_TIPTIME_RESHOW, ms); }
int32_t vxSelectBar_GetReshowTime(VX_WIDGET* sb) { return vxBasics_GetTooltipTime(State(sb), VX_TIPTIME_RESHOW); }

void vxSelectBar_GetColors(VX_WIDGET* sb, VXSELECTBAR_COLORS* out) { vxBasics_GetColors(State(sb), out); }

bool vxSelectBar_GetItemRect(VX_WIDGET* sb, int32_t index, VXRECT* out) {
  if (out) vxRect_Clear(out);
  VXSELECTBAR_STATE* s = State(sb);
  if (!s || !out || index < 0 || index >= Count(s)) return false;
  if (s->layoutDirty) Layout(s);
  *out = s->segments[static_cast<size_t>(index)].segmentRect;
  return true;
}

void vxSelectBar_SetSelChangeCallback(VX_WIDGET* sb, SEL_SelChangeCallbackSub cb) {
  if (VXSELECTBAR_STATE* s = State(sb)) s->onSelChange = cb;
}
void vxSelectBar_SetPaintPanelCallback(VX_WIDGET* sb, SEL_PaintPanelCallbackSub cb) {
  if (VXSELECTBAR_STATE* s = State(sb)) s->onPaintPanel = cb;
}
void vxSelectBar_SetMessageCallback(VX_WIDGET* sb, SEL_MessageCallbackFunc cb) { vxBasics_SetMessageCallback(State(sb), cb); }
void vxSelectBar_SetTooltipCallback(VX_WIDGET* sb, SEL_TooltipCallbackFunc cb) { vxBasics_SetTooltipCallback(State(sb), cb); }

bool vxSelectBar_Handler(VX_WIDGET* node, VX_EVENT* e) {
  VXSELECTBAR_STATE* s = State(node);
  if (!s || !e) return false;
  switch (e->kind) {
    case VX_EV_PAINT:
      if (e->painter) Paint(s, e->painter);
      return true;
    case VX_EV_RESIZED:
      s->layoutDirty = true;
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_MOUSEMOVE: {
      const int32_t i = HitTest(s, e->x, e->y);
      SetHot(s, i);
      Message(s, e, i);
      return true;
    }
    case VX_EV_LEAVE:
      SetHot(s, -1);
      Message(s, e, -1);
      return true;
    case VX_EV_LBUTTONDOWN: {
      const int32_t i = HitTest(s, e->x, e->y);
      if (Message(s, e, i) || i < 0) return true;
      vxTooltip_Hide(&s->basics.tooltip);
      vxWidget_SetCapture(node);
      s->pressed = i;
      SetHot(s, i);
      vxWidget_Invalidate(node);
      return true;
    }
    case VX_EV_LBUTTONUP: {
      const int32_t p = s->pressed;
      if (vxHost_Capture(node->host) == node) vxHost_ReleaseCapture(node->host);
      const int32_t i = HitTest(s, e->x, e->y);
      s->pressed = -1;
      SetHot(s, i);
      vxWidget_Invalidate(node);
      Message(s, e, i);
      if (p == i && i >= 0) Select(s, i);
      return true;
    }
    case VX_EV_RBUTTONDOWN:
    case VX_EV_RBUTTONUP:
      Message(s, e, HitTest(s, e->x, e->y));
      return true;
    case VX_EV_CAPTURELOST:
      s->pressed = -1;
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_FOCUSIN:
    case VX_EV_FOCUSOUT:
      s->focused = e->kind == VX_EV_FOCUSIN;
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_KEYDOWN:
      return Keys(s, e);
    case VX_EV_ENABLED:
      if (!e->flag) {
        s->pressed = -1;
        SetHot(s, -1);
        vxTooltip_Hide(&s->basics.tooltip);
      }
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_SCALE:
      if (vxControl_ScaleUsable(e)) {
        int32_t* metrics[] = {&s->padLeft, &s->padRight, &s->indicatorThickness, &s->indicatorGap, &s->focusInset};
        for (int32_t* v : metrics) *v = vxControl_Rescale(*v, e->oldScale, e->newScale);
        for (VXSELECTBAR_SEGMENT& g : s->segments) {
          if (g.padLeft > 0) g.padLeft = vxControl_Rescale(g.padLeft, e->oldScale, e->newScale);
          if (g.padRight > 0) g.padRight = vxControl_Rescale(g.padRight, e->oldScale, e->newScale);
        }
      }
      s->layoutDirty = true;
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_THEME: {
      if (s->ownColors) return true;
      const VXTHEME_COLORS theme = vxWidget_Theme(node);
      vxControl_ThemeColors(node, &theme, kRoles, kSelectBarColorSlots, Slots(s), "SelectBar");
      vxWidget_Invalidate(node);
      return true;
    }
    case VX_EV_DESTROY:
      if (vxHost_Capture(node->host) == node) vxHost_ReleaseCapture(node->host);
      vxTooltip_Detach(&s->basics.tooltip);
      node->state = nullptr;
      delete s;
      return true;
    default:
      return false;
  }
}
