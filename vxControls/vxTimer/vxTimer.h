// Timer component: an invisible node that calls its tick procedure every
// Interval ms while its own enabled flag is set. It stays hidden for its
// whole life; disabling pauses the ticks and enabling starts a fresh full
// interval. Widget timer id 1000.
#pragma once

#include <cstdint>

#include "vxControls/vxControl/vxControl.h"

inline constexpr int32_t kTimerComponentId = 1000;

using TMR_TickCallbackSub = void (*)(VX_WIDGET* hTimer);

struct VXTIMER_STATE {
  VX_WIDGET* node;
  int32_t interval;
  TMR_TickCallbackSub onTick;
};

VX_WIDGET* vxTimer_Create(VX_WIDGET* parent, int32_t id);
void vxTimer_SetInterval(VX_WIDGET* node, int32_t ms);
int32_t vxTimer_GetInterval(VX_WIDGET* node);
void vxTimer_SetTickCallback(VX_WIDGET* node, TMR_TickCallbackSub callback);
bool vxTimer_Handler(VX_WIDGET* node, VX_EVENT* event);
void vxTimer_InitModule();
