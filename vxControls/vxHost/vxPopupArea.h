// Small host services of the popup controls: the area a popup of a window may
// use, and freeing the windows that closed.
#pragma once

#include "vxControls/vxHost/vxHost.h"

// The usable display area in the window's pixels, -1000000..1000000 on each
// axis when it cannot be known.
VXRECT vxHost_PopupArea(VX_HOST* host);
// Frees the hosts marked closed, unless an event dispatch is under way.
void vxHost_PurgeClosed();
