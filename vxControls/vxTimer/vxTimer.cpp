/*
 * Backs the timer component with one widget timer on a hidden node. Changes of interval and of the
 * enabled flag both go through Rule, which starts or stops that timer, and the handler turns its
 * events into the tick callback.
 */
#include "vxControls/vxTimer/vxTimer.h"

#include <algorithm>

namespace {

bool g_init = false;

VXTIMER_STATE* State(VX_WIDGET* node) { return vxWidget_StateOf<VXTIMER_STATE>(node, vxTimer_Handler); }

// A new timer has interval 0, so it stays silent until an interval is set.
void Rule(VXTIMER_STATE* s) {
  if (s->node->enabled && s->interval > 0)
    vxWidget_SetTimer(s->node, kTimerComponentId, s->interval);
  else
    vxWidget_KillTimer(s->node, kTimerComponentId);
}

}  // namespace

VX_WIDGET* vxTimer_Create(VX_WIDGET* parent, int32_t id) {
  if (!parent) return nullptr;
  vxTimer_InitModule();
  auto* s = new VXTIMER_STATE{};
  VX_WIDGET* node = vxWidget_Create(parent, id, vxTimer_Handler, s);
  if (!node) {
    // The node takes the state over only if it was created, and frees it in its destroy event.
    delete s;
    return nullptr;
  }
  s->node = node;
  vxWidget_SetVisible(node, false);
  return node;
}

void vxTimer_SetInterval(VX_WIDGET* node, int32_t ms) {
  VXTIMER_STATE* s = State(node);
  if (!s) return;
  // A negative interval becomes 0, which stops the timer.
  s->interval = std::max(ms, 0);
  Rule(s);
}

int32_t vxTimer_GetInterval(VX_WIDGET* node) {
  VXTIMER_STATE* s = State(node);
  return s ? s->interval : 0;
}

void vxTimer_SetTickCallback(VX_WIDGET* node, TMR_TickCallbackSub cb) {
  if (VXTIMER_STATE* s = State(node)) s->onTick = cb;
}

bool vxTimer_Handler(VX_WIDGET* node, VX_EVENT* e) {
  VXTIMER_STATE* s = State(node);
  if (!s || !e) return false;
  switch (e->kind) {
    case VX_EV_ENABLED:
      Rule(s);
      return true;
    case VX_EV_VISIBLE:
      if (e->flag) vxWidget_SetVisible(node, false);
      return true;
    case VX_EV_TIMER:
      if (e->timerId != kTimerComponentId) return false;
      // Nothing here reads the state after the callback returns.
      if (s->onTick) s->onTick(node);
      return true;
    case VX_EV_DESTROY:
      vxWidget_KillTimer(node, kTimerComponentId);
      node->state = nullptr;
      delete s;
      return true;
    default:
      return false;
  }
}

void vxTimer_InitModule() {
  if (!vxControl_BeginInit(&g_init)) return;
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}
