#include "vxControls/vxOptionButton/vxOptionButton.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <vector>

#include "vxControls/vxInput/vxInputPress.h"
#include "vxControls/vxPaint/vxPaint.h"

namespace {

bool g_init = false;

constexpr uint8_t kRoles[kOptionButtonColorSlots] = {
    VXROLE_Window,       VXROLE_Window,       VXROLE_Window,       VXROLE_Window,       VXROLE_Text,
    VXROLE_TextHot,      VXROLE_TextStrong,   VXROLE_TextDisabled, VXROLE_TextDim,      VXROLE_Text,
    VXROLE_TextHot,      VXROLE_TextDisabled, VXROLE_Accent,       VXROLE_AccentHot,    VXROLE_AccentHot,
    VXROLE_Border,       VXROLE_SelectedText, VXROLE_SelectedText, VXROLE_SelectedText, VXROLE_Window,
    VXROLE_FocusRing,
};
constexpr int32_t kDefaultCurvatureDp = 4;

// Every living option button in creation order: a group is the members with
// one parent and group id, in this order.
std::vector<VXOPTIONBUTTON_STATE*>& Members() {
  static std::vector<VXOPTIONBUTTON_STATE*> members;
  return members;
}

VXOPTIONBUTTON_STATE* State(VX_WIDGET* node) {
  return vxWidget_StateOf<VXOPTIONBUTTON_STATE>(node, vxOptionButton_Handler);
}

uint32_t* Slots(VXOPTIONBUTTON_STATE* s) { return reinterpret_cast<uint32_t*>(&s->colors); }

std::vector<VXOPTIONBUTTON_STATE*> Group(VX_WIDGET* parent, int32_t groupId) {
  std::vector<VXOPTIONBUTTON_STATE*> g;
  for (VXOPTIONBUTTON_STATE* m : Members())
    if (m->groupParent == parent && m->groupId == groupId) g.push_back(m);
  return g;
}

void TabStopRule(VX_WIDGET* parent, int32_t groupId) {
  const std::vector<VXOPTIONBUTTON_STATE*> g = Group(parent, groupId);
  if (g.empty()) return;
  VXOPTIONBUTTON_STATE* chosen = nullptr;
  for (VXOPTIONBUTTON_STATE* m : g)
    if (m->checked) {
      if (m->enabled) chosen = m;
      break;
    }
  if (!chosen)
    for (VXOPTIONBUTTON_STATE* m : g)
      if (m->enabled) {
        chosen = m;
        break;
      }
  if (!chosen) chosen = g.front();
  for (VXOPTIONBUTTON_STATE* m : g)
    if (m->widget->host && vxHost_Focus(m->widget->host) == m->widget) {
      chosen = m;
      break;
    }
  for (VXOPTIONBUTTON_STATE* m : g) m->widget->tabStop = m == chosen;
}

int32_t VisualState(const VXOPTIONBUTTON_STATE* s) {
  return vxInput_VisualState(s->enabled, s->pressed && s->hot, s->hot);
}

void Layout(VXOPTIONBUTTON_STATE* s) {
  s->layoutStale = false;
  TTF_Font* font = vxControl_Font(s->widget, s->font);
  s->fontHeight = vxFont_Height(font);
  s->textWidth = s->text.empty() ? 0 : vxFont_UTextWidth(font, s->text);
  const int32_t d = s->focusGap + s->focusThickness;
  s->idealWidth = s->padLeft + s->boxWidth + s->padRight + 2 * d + (s->text.empty() ? 0 : s->textWidth + s->boxGap);
  s->idealHeight = s->padTop + s->padBottom + 2 * d +
                   (s->text.empty() ? s->boxHeight : std::max(s->boxHeight, s->fontHeight));
  VX_WIDGET* w = s->widget;
  if (w->width <= 0 || w->height <= 0) {
    s->layoutStale = true;
    return;
  }
  s->contentRect = VXRECT{d, d, w->width - d, w->height - d};
  const VXRECT& c = s->contentRect;
  const int32_t ch = c.bottom - c.top;
  const int32_t boxTop = c.top + (ch - s->boxHeight) / 2;
  const int32_t boxLeft = s->boxAlign == OPT_BOXALIGN_LEFT ? c.left + s->padLeft : c.right - s->padRight - s->boxWidth;
  s->boxRect = VXRECT{boxLeft, boxTop, boxLeft + s->boxWidth, boxTop + s->boxHeight};
  const int32_t side = std::max(0, std::min(s->boxWidth, s->boxHeight));
  const int32_t rl = boxLeft + (s->boxWidth - side) / 2, rt = boxTop + (s->boxHeight - side) / 2;
  s->ringRect = VXRECT{rl, rt, rl + side, rt + side};
  int32_t dd = s->dotSize > 0 ? s->dotSize : side * 40 / 100;
  if (dd < 3) dd = 2;
  if (std::min(s->boxWidth, s->boxHeight) < dd) dd = side;
  s->dotDiameter = dd;
  const int32_t off = (side - dd) / 2;
  s->dotRect = VXRECT{rl + off, rt + off, rl + off + dd, rt + off + dd};
  if (s->text.empty()) {
    vxRect_Clear(&s->textRect);
  } else {
    int32_t left, right;
    if (s->boxAlign == OPT_BOXALIGN_LEFT) {
      left = s->boxRect.right + s->boxGap;
      right = c.right - s->padRight;
    } else {
      left = c.left + s->padLeft;
      right = s->boxRect.left - s->boxGap;
    }
    if (right < left) right = left;
    const int32_t top = c.top + (ch - s->fontHeight) / 2;
    s->textRect = VXRECT{left, top, right, top + s->fontHeight};
  }
  s->focusRect = VXRECT{0, 0, w->width, w->height};
}

void Relayout(VXOPTIONBUTTON_STATE* s) {
  s->layoutStale = true;
  vxWidget_Invalidate(s->widget);
  if (s->autoSize) {
    Layout(s);
    vxInput_ApplyAutoSize(s->widget, true, s->idealWidth, s->idealHeight);
  }
}

void SyncShape(VXOPTIONBUTTON_STATE* s) {
  if (s->focusCurvatureSet) return;
  if (vxInput_SyncShape(s->widget, kDefaultCurvatureDp, 0, &s->focusCurvature, nullptr)) vxWidget_Invalidate(s->widget);
}

// The check rule; with callbacks for user actions.
void SetCheck(VXOPTIONBUTTON_STATE* s, bool on, bool notify) {
  if (s->checked == on) return;
  VXOPTIONBUTTON_STATE* lost = nullptr;
  if (on)
    for (VXOPTIONBUTTON_STATE* m : Group(s->groupParent, s->groupId))
      if (m != s && m->checked) {
        m->checked = false;
        vxWidget_Invalidate(m->widget);
        lost = m;
        break;
      }
  s->checked = on;
  vxWidget_Invalidate(s->widget);
  TabStopRule(s->groupParent, s->groupId);
  if (!notify) return;
  if (lost && lost->onCheckChanged) lost->onCheckChanged(lost->widget, false);
  if (s->onCheckChanged) s->onCheckChanged(s->widget, s->checked);
}

void Click(VXOPTIONBUTTON_STATE* s) {
  if (s->enabled && !s->checked) SetCheck(s, true, true);
}

void Arrow(VXOPTIONBUTTON_STATE* s, int32_t delta) {
  if (!s->enabled) return;
  const std::vector<VXOPTIONBUTTON_STATE*> g = Group(s->groupParent, s->groupId);
  const int32_t n = static_cast<int32_t>(g.size());
  if (n < 2) return;
  const int32_t j = static_cast<int32_t>(std::find(g.begin(), g.end(), s) - g.begin());
  for (int32_t l = 1; l < n; ++l) {
    VXOPTIONBUTTON_STATE* c = g[static_cast<size_t>(((j + delta * l) % n + n) % n)];
    if (!c->enabled || !vxWidget_IsVisible(c->widget)) continue;
    vxHost_SetFocus(c->widget->host, c->widget);
    if (c->enabled && !c->checked) SetCheck(c, true, true);
    return;
  }
}

bool Message(VXOPTIONBUTTON_STATE* s, const VX_EVENT* e) {
  if (!s->basics.onMessage) return false;
  VXOPTIONBUTTON_MESSAGEINFO m{s->widget, e->kind, e->x, e->y, e->kind == VX_EV_KEYDOWN ? e->key : 0};
  return s->basics.onMessage(&m);
}

bool PressMessage(void* state, const VX_EVENT* e) { return Message(static_cast<VXOPTIONBUTTON_STATE*>(state), e); }

void Paint(VXOPTIONBUTTON_STATE* s, VX_PAINT* p) {
  if (s->layoutStale) Layout(s);
  VX_WIDGET* w = s->widget;
  const int32_t st = VisualState(s);
  const uint32_t* c = Slots(s);
  const VXRECT all{0, 0, w->width, w->height};
  vxPaint_SetFillColor(p, c[st]);
  vxPaint_FillRect(p, &all);
  VXOPTIONBUTTON_PAINTINFO info{w, p, all, s->contentRect, s->boxRect, s->ringRect, s->dotRect, s->textRect,
                                s->focusRect, s->checked, s->hot, s->pressed && s->hot, s->enabled, s->focused,
                                s->text, s->ringThickness, s->boxAlign, s->textAlign};
  if (s->basics.onPaint) {
    s->basics.onPaint(&info);
    return;
  }
  if (vxRect_IsEmpty(&s->contentRect)) return;
  const uint32_t back = c[st], fore = c[4 + st], ring = c[(s->checked ? 12 : 8) + st], dot = c[16 + st];
  if (!vxRect_IsEmpty(&s->ringRect)) {
    if (s->checked) {
      vxPaint_SetFillColor(p, ring);
      vxPaint_FillEllipse(p, &s->ringRect, 0);
      if (!vxRect_IsEmpty(&s->dotRect)) {
        vxPaint_SetFillColor(p, dot);
        vxPaint_FillEllipse(p, &s->dotRect, 0);
      }
    } else {
      vxPaint_SetFillColor(p, back);
      vxPaint_SetLineColor(p, ring);
      vxPaint_FillEllipse(p, &s->ringRect, s->ringThickness);
    }
  }
  if (!vxRect_IsEmpty(&s->textRect)) {
    if (TTF_Font* font = vxControl_Font(w, s->font)) vxPaint_SetFont(p, font);
    vxPaint_SetColors(p, fore, back);
    vxPaint_DrawText(p, s->text, &s->textRect, VX_TEXT_ELLIPSIS | s->textAlign);
  }
  if (s->focused && s->focusThickness > 0) {
    vxPaint_SetLineColor(p, s->colors.FocusRingColor);
    vxPaint_FrameRoundRect(p, &s->focusRect, s->focusCurvature, s->focusThickness);
  }
}

}  // namespace

VXOPTIONBUTTON_COLORS vxOptionButton_ThemeColors(const VXTHEME_COLORS* theme) {
  VXOPTIONBUTTON_COLORS c{};
  vxControl_FillColors(theme, kRoles, kOptionButtonColorSlots, reinterpret_cast<uint32_t*>(&c));
  return c;
}

VX_WIDGET* vxOptionButton_Create(VX_WIDGET* parent, int32_t id, int32_t groupId) {
  if (!parent) return nullptr;
  vxOptionButton_InitModule();
  auto* s = new VXOPTIONBUTTON_STATE{};
  vxBasics_Init(s);
  auto px = [&](int32_t dp) { return vxControl_Scale(parent, dp); };
  s->id = id;
  s->groupParent = parent;
  s->groupId = groupId;
  s->enabled = true;
  s->padLeft = s->padRight = px(4);
  s->padTop = s->padBottom = px(2);
  s->boxGap = px(8);
  s->boxWidth = s->boxHeight = px(16);
  s->ringThickness = 1;
  s->focusGap = px(2);
  s->focusCurvature = px(kDefaultCurvatureDp);
  s->focusThickness = 1;
  s->layoutStale = true;
  VX_WIDGET* node = vxWidget_Create(parent, id, vxOptionButton_Handler, s);
  if (!node) {
    delete s;
    return nullptr;
  }
  s->widget = node;
  node->tabStop = 0;
  vxControl_CreateColors(node, kRoles, kOptionButtonColorSlots, Slots(s), "OptionButton");
  vxTooltip_Attach(&s->basics.tooltip, node, vxBasics_TooltipProc<VXOPTIONBUTTON_STATE, State>);
  Members().push_back(s);
  TabStopRule(parent, groupId);
  SyncShape(s);
  return node;
}

void vxOptionButton_InitModule() {
  if (!vxControl_BeginInit(&g_init)) return;
  vxTooltip_InitModule();
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}

void vxOptionButton_GetIdealSize(VX_WIDGET* ob, int32_t* width, int32_t* height) {
  VXOPTIONBUTTON_STATE* s = State(ob);
  if (s && s->layoutStale) Layout(s);
  if (width) *width = s ? s->idealWidth : 0;
  if (height) *height = s ? s->idealHeight : 0;
}

std::u16string vxOptionButton_GetText(VX_WIDGET* ob) {
  VXOPTIONBUTTON_STATE* s = State(ob);
  return s ? s->text : std::u16string();
}

void vxOptionButton_SetText(VX_WIDGET* ob, std::u16string_view text) {
  if (VXOPTIONBUTTON_STATE* s = State(ob)) {
    s->text = text;
    Relayout(s);
  }
}

bool vxOptionButton_GetChecked(VX_WIDGET* ob) {
  VXOPTIONBUTTON_STATE* s = State(ob);
  return s && s->checked;
}

void vxOptionButton_SetChecked(VX_WIDGET* ob, bool checked) {
  if (VXOPTIONBUTTON_STATE* s = State(ob)) SetCheck(s, checked, false);
}

int32_t vxOptionButton_GetGroupID(VX_WIDGET* ob) {
  VXOPTIONBUTTON_STATE* s = State(ob);
  return s ? s->groupId : 0;
}

void vxOptionButton_SetGroupID(VX_WIDGET* ob, int32_t groupId) {
  VXOPTIONBUTTON_STATE* s = State(ob);
  if (!s || s->groupId == groupId) return;
  if (s->checked)
    for (VXOPTIONBUTTON_STATE* m : Group(s->groupParent, groupId))
      if (m->checked) {
        s->checked = false;
        vxWidget_Invalidate(ob);
        break;
      }
  const int32_t old = s->groupId;
  s->groupId = groupId;
  TabStopRule(s->groupParent, old);
  TabStopRule(s->groupParent, groupId);
}

int32_t vxOptionButton_GetBoxAlign(VX_WIDGET* ob) {
  VXOPTIONBUTTON_STATE* s = State(ob);
  return s ? s->boxAlign : 0;
}

void vxOptionButton_SetBoxAlign(VX_WIDGET* ob, int32_t align) {
  VXOPTIONBUTTON_STATE* s = State(ob);
  if (!s || align < 0 || align > 1) return;
  s->boxAlign = align;
  s->layoutStale = true;
  vxWidget_Invalidate(ob);
}

int32_t vxOptionButton_GetTextAlign(VX_WIDGET* ob) {
  VXOPTIONBUTTON_STATE* s = State(ob);
  return s ? s->textAlign : 0;
}

void vxOptionButton_SetTextAlign(VX_WIDGET* ob, int32_t align) {
  VXOPTIONBUTTON_STATE* s = State(ob);
  if (!s || align < 0 || align > 2) return;
  s->textAlign = align;
  s->layoutStale = true;
  vxWidget_Invalidate(ob);
}

void vxOptionButton_SetPadding(VX_WIDGET* ob, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  VXOPTIONBUTTON_STATE* s = State(ob);
  if (vxBasics_StorePadding(s, left, top, right, bottom)) Relayout(s);
}
void vxOptionButton_GetPadding(VX_WIDGET* ob, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) {
  vxBasics_GetPadding(State(ob), left, top, right, bottom);
}

int32_t vxOptionButton_GetBoxGap(VX_WIDGET* ob) {
  VXOPTIONBUTTON_STATE* s = State(ob);
  return s ? s->boxGap : 0;
}

void vxOptionButton_SetBoxGap(VX_WIDGET* ob, int32_t px) {
  if (VXOPTIONBUTTON_STATE* s = State(ob)) {
    s->boxGap = std::max(0, px);
    Relayout(s);
  }
}

void vxOptionButton_SetBoxSize(VX_WIDGET* ob, int32_t width, int32_t height) {
  if (VXOPTIONBUTTON_STATE* s = State(ob)) {
    s->boxWidth = std::max(0, width);
    s->boxHeight = std::max(0, height);
    Relayout(s);
  }
}
void vxOptionButton_GetBoxSize(VX_WIDGET* ob, int32_t* width, int32_t* height) {
  const auto* s = State(ob);
  if (width) *width = s ? s->boxWidth : 0;
  if (height) *height = s ? s->boxHeight : 0;
}

int32_t vxOptionButton_GetRingThickness(VX_WIDGET* ob) {
  VXOPTIONBUTTON_STATE* s = State(ob);
  return s ? s->ringThickness : 0;
}

void vxOptionButton_SetRingThickness(VX_WIDGET* ob, int32_t px) {
  if (VXOPTIONBUTTON_STATE* s = State(ob)) {
    s->ringThickness = std::max(0, px);
    vxWidget_Invalidate(ob);
  }
}

int32_t vxOptionButton_GetDotSize(VX_WIDGET* ob) {
  VXOPTIONBUTTON_STATE* s = State(ob);
  return s ? s->dotSize : 0;
}

void vxOptionButton_SetDotSize(VX_WIDGET* ob, int32_t px) {
  if (VXOPTIONBUTTON_STATE* s = State(ob)) {
    s->dotSize = std::max(0, px);
    s->layoutStale = true;
    vxWidget_Invalidate(ob);
  }
}

void vxOptionButton_SetFocusRing(VX_WIDGET* ob, int32_t gap, int32_t thickness) {
  VXOPTIONBUTTON_STATE* s = State(ob);
  if (vxBasics_StoreFocusRing(s, gap, thickness)) Relayout(s);
}
void vxOptionButton_GetFocusRing(VX_WIDGET* ob, int32_t* gap, int32_t* thickness) {
  vxBasics_GetFocusRing(State(ob), gap, thickness);
}

int32_t vxOptionButton_GetFocusCurvature(VX_WIDGET* ob) {
  VXOPTIONBUTTON_STATE* s = State(ob);
  return s ? s->focusCurvature : 0;
}

void vxOptionButton_SetFocusCurvature(VX_WIDGET* ob, int32_t px) {
  if (VXOPTIONBUTTON_STATE* s = State(ob)) {
    s->focusCurvature = std::max(0, px);
    s->focusCurvatureSet = true;
    vxWidget_Invalidate(ob);
  }
}

bool vxOptionButton_GetAutoSize(VX_WIDGET* ob) {
  VXOPTIONBUTTON_STATE* s = State(ob);
  return s && s->autoSize;
}

void vxOptionButton_SetAutoSize(VX_WIDGET* ob, bool on) {
  VXOPTIONBUTTON_STATE* s = State(ob);
  if (vxBasics_StoreAutoSize(s, on)) Relayout(s);
}

void vxOptionButton_GetColors(VX_WIDGET* ob, VXOPTIONBUTTON_COLORS* out) { vxBasics_GetColors(State(ob), out); }

TTF_Font* vxOptionButton_GetFont(VX_WIDGET* ob) {
  VXOPTIONBUTTON_STATE* s = State(ob);
  return s ? s->font : nullptr;
}

void vxOptionButton_SetFont(VX_WIDGET* ob, TTF_Font* font) {
  VXOPTIONBUTTON_STATE* s = State(ob);
  if (vxBasics_StoreFont(s, font)) Relayout(s);
}

std::u16string vxOptionButton_GetTooltipText(VX_WIDGET* ob) { return vxBasics_GetTooltipText(State(ob)); }

void vxOptionButton_SetTooltipText(VX_WIDGET* ob, std::u16string_view text) { vxBasics_SetTooltipText(State(ob), text); }

void vxOptionButton_SetHoverTime(VX_WIDGET* ob, int32_t ms) { vxBasics_SetTooltipTime(State(ob), VX_TIPTIME_HOVER, ms); }
int32_t vxOptionButton_GetHoverTime(VX_WIDGET* ob) { return vxBasics_GetTooltipTime(State(ob), VX_TIPTIME_HOVER); }
void vxOptionButton_SetAutoPopTime(VX_WIDGET* ob, int32_t ms) { vxBasics_SetTooltipTime(State(ob), VX_TIPTIME_AUTOPOP, ms); }
int32_t vxOptionButton_GetAutoPopTime(VX_WIDGET* ob) { return vxBasics_GetTooltipTime(State(ob), VX_TIPTIME_AUTOPOP); }
void vxOptionButton_SetReshowTime(VX_WIDGET* ob, int32_t ms) { vxBasics_SetTooltipTime(State(ob), VX_TIPTIME_RESHOW, ms); }
int32_t vxOptionButton_GetReshowTime(VX_WIDGET* ob) { return vxBasics_GetTooltipTime(State(ob), VX_TIPTIME_RESHOW); }
void vxOptionButton_SetCheckChangedCallback(VX_WIDGET* ob, OPT_CheckChangedCallbackSub cb) {
  if (VXOPTIONBUTTON_STATE* s = State(ob)) s->onCheckChanged = cb;
}
void vxOptionButton_SetPaintCallback(VX_WIDGET* ob, OPT_PaintCallbackSub cb) { vxBasics_SetPaintCallback(State(ob), cb); }
void vxOptionButton_SetTooltipCallback(VX_WIDGET* ob, OPT_TooltipCallbackFunc cb) { vxBasics_SetTooltipCallback(State(ob), cb); }
void vxOptionButton_SetMessageCallback(VX_WIDGET* ob, OPT_MessageCallbackFunc cb) { vxBasics_SetMessageCallback(State(ob), cb); }

bool vxOptionButton_Handler(VX_WIDGET* node, VX_EVENT* e) {
  VXOPTIONBUTTON_STATE* s = State(node);
  if (!s || !e) return false;
  switch (e->kind) {
    case VX_EV_PAINT:
      if (e->painter) Paint(s, e->painter);
      return true;
    case VX_EV_RESIZED:
      s->layoutStale = true;
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_KEYDOWN:
      if (!s->enabled) return true;
      if (Message(s, e)) return true;
      switch (e->key) {
        case SDLK_RIGHT:
        case SDLK_DOWN:
          Arrow(s, 1);
          return true;
        case SDLK_LEFT:
        case SDLK_UP:
          Arrow(s, -1);
          return true;
        case SDLK_SPACE:
          Click(s);
          return true;
        default:
          return false;
      }
    case VX_EV_SCALE:
      if (vxControl_ScaleUsable(e)) {
        int32_t* metrics[] = {&s->padLeft,   &s->padTop,    &s->padRight, &s->padBottom, &s->boxGap,
                              &s->boxWidth,  &s->boxHeight, &s->dotSize,  &s->focusGap,  &s->focusCurvature};
        for (int32_t* v : metrics) *v = vxControl_Rescale(*v, e->oldScale, e->newScale);
        Relayout(s);
      }
      return true;
    case VX_EV_THEME: {
      SyncShape(s);
      const VXTHEME_COLORS theme = vxWidget_Theme(node);
      vxControl_ThemeColors(node, &theme, kRoles, kOptionButtonColorSlots, Slots(s), "OptionButton");
      vxWidget_Invalidate(node);
      return true;
    }
    case VX_EV_DESTROY: {
      auto& members = Members();
      members.erase(std::remove(members.begin(), members.end(), s), members.end());
      TabStopRule(s->groupParent, s->groupId);
      vxTooltip_Detach(&s->basics.tooltip);
      node->state = nullptr;
      delete s;
      return true;
    }
    default: {
      const VX_PRESSFLAGS flags{&s->enabled, &s->hot, &s->pressed, &s->focused, &s->basics.tooltip};
      const int32_t r = vxInput_PressEvent(node, e, flags, PressMessage, s);
      if (r == VX_PRESS_ACTIVATE) Click(s);
      // Focus and enabled changes move the group's tab stop.
      if (e->kind == VX_EV_FOCUSIN || e->kind == VX_EV_FOCUSOUT || e->kind == VX_EV_ENABLED)
        TabStopRule(s->groupParent, s->groupId);
      return r != VX_PRESS_NOT_MINE;
    }
  }
}
