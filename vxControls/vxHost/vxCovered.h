// Hover feedback such as tooltips must go when a window loses the focus, or
// another window (a modal dialog, a file chooser) comes over it: the hook
// hears of each such moment for the host concerned.
#pragma once

#include "vxControls/vxHost/vxHost.h"

using VX_COVERED_HOOK = void (*)(VX_HOST* host);
void vxHost_SetCoveredHook(VX_COVERED_HOOK hook);
void vxHost_NotifyCovered(VX_HOST* host);
