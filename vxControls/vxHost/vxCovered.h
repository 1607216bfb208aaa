// Hover feedback such as tooltips must go when a window loses the focus, or
// another window (a modal dialog, a file chooser) comes over it: the hook
// hears of each such moment for the host concerned.
#pragma once

#include "vxControls/vxHost/vxHost.h"

using VX_COVERED_HOOK = void (*)(VX_HOST* host);
// Adds a hook (each kind of hover feedback has its own: the tooltip
// engine's, the code editor's pointer tips); a hook added twice is kept once.
void vxHost_AddCoveredHook(VX_COVERED_HOOK hook);
void vxHost_NotifyCovered(VX_HOST* host);
