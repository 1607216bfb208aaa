#include "vxControls/vxToggle/vxToggle.h"

#include <SDL3/SDL.h>

#include <algorithm>

#include "vxControls/vxPaint/vxPaint.h"

namespace {

bool g_init = false;

constexpr uint8_t kRoles[kToggleColorSlots] = {
    VXROLE_Window,       VXROLE_FocusRing,    VXROLE_Accent,          VXROLE_AccentHot,    VXROLE_Border,
    VXROLE_Accent,       VXROLE_AccentHot,    VXROLE_Border,          VXROLE_SelectedText, VXROLE_SelectedText,
    VXROLE_TextDisabled, VXROLE_Track,        VXROLE_SurfaceHot,      VXROLE_SurfaceDisabled, VXROLE_TextDim,
    VXROLE_Text,         VXROLE_TextDisabled, VXROLE_TextDim,         VXROLE_Text,         VXROLE_TextDisabled,
};

VXTOGGLE_STATE* State(VX_WIDGET* node) { return vxWidget_StateOf<VXTOGGLE_STATE>(node, vxToggle_Handler); }

uint32_t* Slots(VXTOGGLE_STATE* s) { return reinterpret_cast<uint32_t*>(&s->colors); }

void Layout(VXTOGGLE_STATE* s) {
  VX_WIDGET* w = s->widget;
  if (w->width <= 0 || w->height <= 0) return;
  const int32_t r = s->focusGap + s->focusThickness;
  int32_t left = r;
  if (2 * r + s->trackWidth < w->width) {
    if (s->justify == TOG_JUSTIFY_CENTER) left = (w->width - s->trackWidth) / 2;
    else if (s->justify == TOG_JUSTIFY_RIGHT) left = w->width - r - s->trackWidth;
  }
  const int32_t top = (w->height - s->trackHeight) / 2;
  vxRect_Set(&s->trackRect, left, top, left + s->trackWidth, top + s->trackHeight);
  const int32_t k = std::max(1, s->trackHeight - 2 * s->knobInset);
  const int32_t kl = s->checked ? s->trackRect.right - s->knobInset - k : left + s->knobInset;
  const int32_t kt = top + s->knobInset;
  vxRect_Set(&s->knobRect, kl, kt, kl + k, kt + k);
  s->focusRect = s->trackRect;
  vxRect_Inflate(&s->focusRect, r, r);
  s->relayout = false;
}

void Refresh(VXTOGGLE_STATE* s) {
  s->relayout = true;
  vxWidget_Invalidate(s->widget);
}

void SyncShape(VXTOGGLE_STATE* s) {
  if (s->shapeFixed) return;
  const VXTHEME_SHAPE shape = vxWidget_Shape(s->widget);
  const int32_t b = shape.BorderWidth < 0 ? 1 : shape.BorderWidth;
  if (b != s->borderThickness) {
    s->borderThickness = b;
    vxWidget_Invalidate(s->widget);
  }
}

bool Message(VXTOGGLE_STATE* s, const VX_EVENT* e) {
  if (!s->basics.onMessage) return false;
  VXTOGGLE_MESSAGEINFO m{s->widget, e->kind, e->x, e->y, e->kind == VX_EV_KEYDOWN ? e->key : 0};
  return s->basics.onMessage(&m);
}

void Flip(VXTOGGLE_STATE* s) {
  if (!s->enabled) return;
  s->checked = !s->checked;
  Refresh(s);
  if (s->onCheckChanged) s->onCheckChanged(s->widget, s->checked);
}

void Paint(VXTOGGLE_STATE* s, VX_PAINT* p) {
  if (s->relayout) Layout(s);
  VX_WIDGET* w = s->widget;
  VXTOGGLE_PAINTINFO info{w,         p,          {0, 0, w->width, w->height}, s->trackRect, s->knobRect,
                          s->focusRect, s->checked, s->hot, s->pressed && s->hot, s->enabled, s->focused};
  vxPaint_SetFillColor(p, s->colors.BackColor);
  vxPaint_FillRect(p, &info.Bounds);
  if (s->basics.onPaint) {
    s->basics.onPaint(&info);
    return;
  }
  if (vxRect_IsEmpty(&s->focusRect)) return;
  // Each of the six colour triples is normal, hot, disabled.
  const int32_t variant = !s->enabled ? 2 : (s->hot || s->pressed) ? 1 : 0;
  const uint32_t* c = Slots(s) + (s->checked ? 2 : 11);
  const uint32_t track = c[variant], border = c[3 + variant], knob = c[6 + variant];
  const int32_t pill = vxRect_Height(&s->trackRect);
  vxPaint_SetFillColor(p, track);
  if (s->borderThickness > 0) {
    vxPaint_SetLineColor(p, border);
    vxPaint_FillRoundRectFrame(p, &s->trackRect, pill, s->borderThickness);
  } else {
    vxPaint_FillRoundRect(p, &s->trackRect, pill);
  }
  vxPaint_SetFillColor(p, knob);
  vxPaint_FillEllipse(p, &s->knobRect, 0);
  if (s->focused && s->focusThickness > 0) {
    vxPaint_SetLineColor(p, s->colors.FocusRingColor);
    vxPaint_FrameRoundRect(p, &s->focusRect, vxRect_Height(&s->focusRect), s->focusThickness);
  }
}

}  // namespace

VXTOGGLE_COLORS vxToggle_ThemeColors(const VXTHEME_COLORS* theme) {
  VXTOGGLE_COLORS c{};
  vxControl_FillColors(theme, kRoles, kToggleColorSlots, reinterpret_cast<uint32_t*>(&c));
  return c;
}

VX_WIDGET* vxToggle_Create(VX_WIDGET* parent, int32_t id) {
  if (!parent) return nullptr;
  vxToggle_InitModule();
  auto* s = new VXTOGGLE_STATE{};
  vxBasics_Init(s);
  s->id = id;
  s->enabled = true;
  s->trackWidth = vxControl_Scale(parent, 40);
  s->trackHeight = vxControl_Scale(parent, 20);
  s->knobInset = vxControl_Scale(parent, 2);
  s->borderThickness = 1;
  s->focusGap = vxControl_Scale(parent, 3);
  s->focusThickness = 1;
  s->justify = TOG_JUSTIFY_CENTER;
  s->relayout = true;
  VX_WIDGET* node = vxWidget_Create(parent, id, vxToggle_Handler, s);
  if (!node) {
    delete s;
    return nullptr;
  }
  s->widget = node;
  node->tabStop = 1;
  vxControl_CreateColors(node, kRoles, kToggleColorSlots, Slots(s), "Toggle");
  vxTooltip_Attach(&s->basics.tooltip, node, vxBasics_TooltipProc<VXTOGGLE_STATE, State>);
  SyncShape(s);
  return node;
}

void vxToggle_InitModule() {
  if (!vxControl_BeginInit(&g_init)) return;
  vxTooltip_InitModule();
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}

bool vxToggle_GetChecked(VX_WIDGET* t) {
  VXTOGGLE_STATE* s = State(t);
  return s && s->checked;
}

void vxToggle_SetChecked(VX_WIDGET* t, bool checked) {
  VXTOGGLE_STATE* s = State(t);
  if (!s || s->checked == checked) return;
  s->checked = checked;
  Refresh(s);
}

void vxToggle_SetTrackSize(VX_WIDGET* t, int32_t width, int32_t height) {
  if (VXTOGGLE_STATE* s = State(t)) {
    s->trackWidth = std::max(1, width);
    s->trackHeight = std::max(1, height);
    Refresh(s);
  }
}
void vxToggle_GetTrackSize(VX_WIDGET* t, int32_t* width, int32_t* height) {
  const auto* s = State(t);
  if (width) *width = s ? s->trackWidth : 0;
  if (height) *height = s ? s->trackHeight : 0;
}

int32_t vxToggle_GetKnobInset(VX_WIDGET* t) {
  VXTOGGLE_STATE* s = State(t);
  return s ? s->knobInset : 0;
}

void vxToggle_SetKnobInset(VX_WIDGET* t, int32_t pixels) {
  if (VXTOGGLE_STATE* s = State(t)) {
    s->knobInset = std::max(0, pixels);
    Refresh(s);
  }
}

int32_t vxToggle_GetBorderThickness(VX_WIDGET* t) {
  VXTOGGLE_STATE* s = State(t);
  return s ? s->borderThickness : 0;
}

void vxToggle_SetBorderThickness(VX_WIDGET* t, int32_t pixels) {
  if (vxBasics_StoreShape(State(t), &VXTOGGLE_STATE::borderThickness, pixels)) vxWidget_Invalidate(t);
}

void vxToggle_SetFocusRing(VX_WIDGET* t, int32_t gap, int32_t thickness) {
  VXTOGGLE_STATE* s = State(t);
  if (vxBasics_StoreFocusRing(s, gap, thickness)) Refresh(s);
}
void vxToggle_GetFocusRing(VX_WIDGET* t, int32_t* gap, int32_t* thickness) {
  vxBasics_GetFocusRing(State(t), gap, thickness);
}

int32_t vxToggle_GetJustify(VX_WIDGET* t) {
  VXTOGGLE_STATE* s = State(t);
  return s ? s->justify : TOG_JUSTIFY_CENTER;
}

void vxToggle_SetJustify(VX_WIDGET* t, int32_t justify) {
  VXTOGGLE_STATE* s = State(t);
  if (!s || justify < 0 || justify > 2) return;
  s->justify = justify;
  Refresh(s);
}

std::u16string vxToggle_GetTooltipText(VX_WIDGET* t) { return vxBasics_GetTooltipText(State(t)); }

void vxToggle_SetTooltipText(VX_WIDGET* t, std::u16string_view text) { vxBasics_SetTooltipText(State(t), text); }

void vxToggle_SetHoverTime(VX_WIDGET* t, int32_t ms) { vxBasics_SetTooltipTime(State(t), VX_TIPTIME_HOVER, ms); }
int32_t vxToggle_GetHoverTime(VX_WIDGET* t) { return vxBasics_GetTooltipTime(State(t), VX_TIPTIME_HOVER); }
void vxToggle_SetAutoPopTime(VX_WIDGET* t, int32_t ms) { vxBasics_SetTooltipTime(State(t), VX_TIPTIME_AUTOPOP, ms); }
int32_t vxToggle_GetAutoPopTime(VX_WIDGET* t) { return vxBasics_GetTooltipTime(State(t), VX_TIPTIME_AUTOPOP); }
void vxToggle_SetReshowTime(VX_WIDGET* t, int32_t ms) { vxBasics_SetTooltipTime(State(t), VX_TIPTIME_RESHOW, ms); }
int32_t vxToggle_GetReshowTime(VX_WIDGET* t) { return vxBasics_GetTooltipTime(State(t), VX_TIPTIME_RESHOW); }

void vxToggle_GetPreferredSize(VX_WIDGET* t, int32_t* width, int32_t* height) {
  VXTOGGLE_STATE* s = State(t);
  const int32_t r = s ? 2 * (s->focusGap + s->focusThickness) : 0;
  if (width) *width = s ? s->trackWidth + r : 0;
  if (height) *height = s ? s->trackHeight + r : 0;
}

void vxToggle_GetColors(VX_WIDGET* t, VXTOGGLE_COLORS* out) { vxBasics_GetColors(State(t), out); }

void vxToggle_SetCheckChangedCallback(VX_WIDGET* t, TOG_CheckChangedCallbackSub callback) {
  if (VXTOGGLE_STATE* s = State(t)) s->onCheckChanged = callback;
}
void vxToggle_SetPaintCallback(VX_WIDGET* t, TOG_PaintCallbackSub callback) { vxBasics_SetPaintCallback(State(t), callback); }
void vxToggle_SetMessageCallback(VX_WIDGET* t, TOG_MessageCallbackFunc callback) { vxBasics_SetMessageCallback(State(t), callback); }

void vxToggle_GetRects(VX_WIDGET* t, VXRECT* track, VXRECT* knob, VXRECT* focus) {
  VXTOGGLE_STATE* s = State(t);
  if (!s) return;
  if (s->relayout) Layout(s);
  if (track) *track = s->trackRect;
  if (knob) *knob = s->knobRect;
  if (focus) *focus = s->focusRect;
}

bool vxToggle_Handler(VX_WIDGET* node, VX_EVENT* e) {
  VXTOGGLE_STATE* s = State(node);
  if (!s || !e) return false;
  switch (e->kind) {
    case VX_EV_PAINT:
      if (e->painter) Paint(s, e->painter);
      return true;
    case VX_EV_MOUSEMOVE: {
      if (!s->enabled) return true;
      const bool inside = vxControl_Inside(node, e->x, e->y);
      if (inside != s->hot) {
        s->hot = inside;
        vxWidget_Invalidate(node);
      }
      Message(s, e);
      return true;
    }
    case VX_EV_LEAVE:
      if (!s->pressed && s->hot) {
        s->hot = false;
        vxWidget_Invalidate(node);
      }
      Message(s, e);
      return true;
    case VX_EV_LBUTTONDOWN:
      if (!s->enabled) return true;
      vxTooltip_Hide(&s->basics.tooltip);
      vxHost_SetFocus(node->host, node);
      if (Message(s, e)) return true;
      vxWidget_SetCapture(node);
      s->pressed = true;
      s->hot = true;
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_LBUTTONUP: {
      // Read before the release: giving the capture back clears pressed.
      const bool wasPressed = s->pressed;
      if (vxHost_Capture(node->host) == node) vxHost_ReleaseCapture(node->host);
      const bool inside = vxControl_Inside(node, e->x, e->y);
      s->pressed = false;
      if (inside) {
        if (!node->host || node->host->hover != node) s->hot = false;
      } else {
        s->hot = false;
      }
      vxWidget_Invalidate(node);
      Message(s, e);
      if (inside && wasPressed) Flip(s);
      return true;
    }
    case VX_EV_RBUTTONDOWN:
    case VX_EV_RBUTTONUP:
      Message(s, e);
      return true;
    case VX_EV_CAPTURELOST:
      s->pressed = false;
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_FOCUSIN:
    case VX_EV_FOCUSOUT: {
      const bool focused = e->kind == VX_EV_FOCUSIN;
      if (focused != s->focused) {
        s->focused = focused;
        vxWidget_Invalidate(node);
      }
      Message(s, e);
      return true;
    }
    case VX_EV_KEYDOWN: {
      if (!s->enabled) return false;
      const bool handled = Message(s, e);
      if (e->key == SDLK_RETURN || e->key == SDLK_SPACE || e->key == SDLK_KP_ENTER) {
        if (!handled && !e->flag) Flip(s);
        return true;
      }
      return handled;
    }
    case VX_EV_ENABLED:
      s->enabled = e->flag != 0;
      if (!s->enabled) {
        s->hot = false;
        s->pressed = false;
        vxTooltip_Hide(&s->basics.tooltip);
      }
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_VISIBLE:
      if (!e->flag) s->hot = s->pressed = false;
      return true;
    case VX_EV_RESIZED:
      Refresh(s);
      return true;
    case VX_EV_SCALE:
      if (vxControl_ScaleUsable(e) && e->oldScale != e->newScale) {
        s->trackWidth = std::max(1, vxControl_Rescale(s->trackWidth, e->oldScale, e->newScale));
        s->trackHeight = std::max(1, vxControl_Rescale(s->trackHeight, e->oldScale, e->newScale));
        s->knobInset = vxControl_Rescale(s->knobInset, e->oldScale, e->newScale);
        s->focusGap = vxControl_Rescale(s->focusGap, e->oldScale, e->newScale);
      }
      Refresh(s);
      return true;
    case VX_EV_THEME: {
      SyncShape(s);
      const VXTHEME_COLORS theme = vxWidget_Theme(node);
      vxControl_ThemeColors(node, &theme, kRoles, kToggleColorSlots, Slots(s), "Toggle");
      vxWidget_Invalidate(node);
      return true;
    }
    case VX_EV_DESTROY:
      vxTooltip_Detach(&s->basics.tooltip);
      node->state = nullptr;
      delete s;
      return true;
    default:
      return false;
  }
}
