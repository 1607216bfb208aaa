/*
 * Turns raw pointer, focus and enabled events into changes of the flags that the control lends
 * through pointers, and reports when a press has become an activation. The control calls in first
 * and acts on the returned code itself. Its message hook sees most of these events, but only its
 * answer to a left press changes what happens.
 */
#include "vxControls/vxInput/vxInputPress.h"

namespace {

// Repaints only on a real change, so a stream of mouse moves inside the control costs no redraw.
void Set(VX_WIDGET* node, uint8_t* flag, bool value) {
  if ((*flag != 0) == value) return;
  *flag = value;
  vxWidget_Invalidate(node);
}

}  // namespace

int32_t vxInput_PressEvent(VX_WIDGET* node, const VX_EVENT* e, const VX_PRESSFLAGS& f, VX_PRESS_MESSAGE message,
                           void* state) {
  if (!node || !e) return VX_PRESS_NOT_MINE;
  auto tell = [&] { return message && message(state, e); };
  switch (e->kind) {
    case VX_EV_MOUSEMOVE:
      if (!*f.enabled) return VX_PRESS_HANDLED;
      Set(node, f.hot, vxControl_Inside(node, e->x, e->y));
      tell();
      return VX_PRESS_HANDLED;
    case VX_EV_LEAVE:
      // While a press is on, leaving keeps the hot flag; the release decides it from the pointer
      // position.
      if (!*f.pressed) {
        vxTooltip_Hide(f.tooltip);
        Set(node, f.hot, false);
      }
      tell();
      return VX_PRESS_HANDLED;
    case VX_EV_LBUTTONDOWN:
      if (!*f.enabled) return VX_PRESS_HANDLED;
      vxHost_SetFocus(node->host, node);
      vxTooltip_Hide(f.tooltip);
      // Focus has moved by now even if the hook takes the press; only the capture and the pressed
      // flag are skipped.
      if (tell()) return VX_PRESS_HANDLED;
      vxWidget_SetCapture(node);
      *f.pressed = 1;
      *f.hot = 1;
      vxWidget_Invalidate(node);
      return VX_PRESS_HANDLED;
    case VX_EV_LBUTTONUP: {
      // Read before the release: giving the capture back clears pressed.
      const bool wasPressed = *f.pressed;
      if (vxHost_Capture(node->host) == node) vxHost_ReleaseCapture(node->host);
      const bool inside = vxControl_Inside(node, e->x, e->y);
      *f.pressed = 0;
      if (!inside) *f.hot = 0;
      vxWidget_Invalidate(node);
      tell();
      return wasPressed && inside && *f.enabled ? VX_PRESS_ACTIVATE : VX_PRESS_HANDLED;
    }
    case VX_EV_RBUTTONDOWN:
    case VX_EV_RBUTTONUP:
      tell();
      return VX_PRESS_HANDLED;
    case VX_EV_CAPTURELOST:
      *f.pressed = 0;
      vxWidget_Invalidate(node);
      return VX_PRESS_HANDLED;
    case VX_EV_FOCUSIN:
    case VX_EV_FOCUSOUT:
      Set(node, f.focused, e->kind == VX_EV_FOCUSIN);
      tell();
      return VX_PRESS_HANDLED;
    case VX_EV_ENABLED:
      *f.enabled = e->flag;
      // Disabling clears pressed, so a release that arrives later cannot activate the control.
      if (!*f.enabled) {
        *f.hot = 0;
        *f.pressed = 0;
        vxTooltip_Hide(f.tooltip);
      }
      vxWidget_Invalidate(node);
      return VX_PRESS_HANDLED;
    default:
      return VX_PRESS_NOT_MINE;
  }
}
