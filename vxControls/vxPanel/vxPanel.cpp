/*
 * Creates, colours and paints a panel widget whose settings live in a state object attached to its
 * node. The border and transparency setters change that state and invalidate the node, so the new
 * look appears when the handler next gets a paint event. Theme events refill both colours unless
 * the panel has been marked as having its own. The handler also ends the state's life, on the
 * destroy event.
 */
#include "vxControls/vxPanel/vxPanel.h"

#include "vxControls/vxPaint/vxPaint.h"

namespace {

bool g_init = false;
// The order must match the fields of VXPANEL_COLORS, because Slots hands that struct out as a
// plain uint32_t array: entry 0 belongs to BackColor, entry 1 to BorderColor.
constexpr uint8_t kRoles[2] = {VXROLE_Window, VXROLE_Border};

VXPANEL_STATE* State(VX_WIDGET* node) { return vxWidget_StateOf<VXPANEL_STATE>(node, vxPanel_Handler); }

uint32_t* Slots(VXPANEL_STATE* s) { return reinterpret_cast<uint32_t*>(&s->colors); }

}  // namespace

VXPANEL_COLORS vxPanel_ThemeColors(const VXTHEME_COLORS* theme) {
  VXPANEL_COLORS c{};
  vxControl_FillColors(theme, kRoles, 2, reinterpret_cast<uint32_t*>(&c));
  return c;
}

VX_WIDGET* vxPanel_Create(VX_WIDGET* parent, int32_t id) {
  if (!parent) return nullptr;
  vxPanel_InitModule();
  auto* s = new VXPANEL_STATE{};
  VX_WIDGET* node = vxWidget_Create(parent, id, vxPanel_Handler, s);
  // Without a node no destroy event will come to free the state, so a failed creation deletes it
  // here.
  if (!node) {
    delete s;
    return nullptr;
  }
  s->node = node;
  vxControl_CreateColors(node, kRoles, 2, Slots(s), "Panel");
  return node;
}

uint32_t vxPanel_GetBackColor(VX_WIDGET* panel) {
  VXPANEL_STATE* s = State(panel);
  return s ? s->colors.BackColor : 0;
}

void vxPanel_SetBackColor(VX_WIDGET* panel, uint32_t color) { vxBasics_SetBackColor(panel, State(panel), color); }

uint32_t vxPanel_GetBorderColor(VX_WIDGET* panel) {
  VXPANEL_STATE* s = State(panel);
  return s ? s->colors.BorderColor : 0;
}

void vxPanel_SetBorderColor(VX_WIDGET* panel, uint32_t color) {
  if (VXPANEL_STATE* s = State(panel)) {
    s->colors.BorderColor = color;
    // One flag covers both colours: once it is set, ApplyTheme returns early and a theme change
    // leaves the background alone too.
    s->ownColors = 1;
    vxWidget_Invalidate(panel);
  }
}

int32_t vxPanel_GetBorderStyle(VX_WIDGET* panel) {
  VXPANEL_STATE* s = State(panel);
  return s ? s->borderStyle : 0;
}

void vxPanel_SetBorderStyle(VX_WIDGET* panel, int32_t style) {
  if (VXPANEL_STATE* s = State(panel)) {
    s->borderStyle = style == PNL_BORDER_LINE ? PNL_BORDER_LINE : PNL_BORDER_NONE;
    vxWidget_Invalidate(panel);
  }
}

bool vxPanel_GetTransparent(VX_WIDGET* panel) {
  VXPANEL_STATE* s = State(panel);
  return s && s->transparent;
}

void vxPanel_SetTransparent(VX_WIDGET* panel, bool on) {
  if (VXPANEL_STATE* s = State(panel)) {
    s->transparent = on;
    vxWidget_Invalidate(panel);
  }
}

void vxPanel_GetColors(VX_WIDGET* panel, VXPANEL_COLORS* out) { vxBasics_GetColors(State(panel), out); }

void vxPanel_SetPaintCallback(VX_WIDGET* panel, PNL_PaintCallbackSub callback) { vxBasics_SetPaintCallback(State(panel), callback); }

void vxPanel_ApplyTheme(VX_WIDGET* panel, const VXTHEME_COLORS* theme) {
  VXPANEL_STATE* s = State(panel);
  if (!s || s->ownColors || !theme) return;
  vxControl_ThemeColors(panel, theme, kRoles, 2, Slots(s), "Panel");
  vxWidget_Invalidate(panel);
}

bool vxPanel_Handler(VX_WIDGET* node, VX_EVENT* e) {
  VXPANEL_STATE* s = State(node);
  if (!s || !e) return false;
  switch (e->kind) {
    case VX_EV_PAINT: {
      VX_PAINT* p = e->painter;
      if (!p) return true;
      const VXRECT all{0, 0, node->width, node->height};
      // Transparency skips only the fill; the frame and the callback still run.
      if (!s->transparent) {
        vxPaint_SetFillColor(p, s->colors.BackColor);
        vxPaint_FillRect(p, &all);
      }
      if (s->borderStyle == PNL_BORDER_LINE) {
        vxPaint_SetLineColor(p, s->colors.BorderColor);
        vxPaint_FrameRoundRect(p, &all, 0, 1);
      }
      if (s->basics.onPaint) {
        // The info lives on the stack, so the callback must not keep its pointer after returning.
        VXPANEL_PAINTINFO info{node, p, all};
        s->basics.onPaint(&info);
      }
      return true;
    }
    case VX_EV_THEME: {
      const VXTHEME_COLORS theme = vxWidget_Theme(node);
      vxPanel_ApplyTheme(node, &theme);
      return true;
    }
    case VX_EV_DESTROY:
      // Cleared before the delete so that the node is not left pointing at freed memory.
      node->state = nullptr;
      delete s;
      return true;
    default:
      return false;
  }
}

void vxPanel_InitModule() {
  if (!vxControl_BeginInit(&g_init)) return;
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}
