/*
 * Wraps two host services for popup code.
 */
#include "vxControls/vxHost/vxPopupArea.h"

VXRECT vxHost_PopupArea(VX_HOST* host) {
  VXRECT r{};
  vxHost_PopupBounds(host, &r);
  return r;
}

void vxHost_PurgeClosed() {
  // Handlers still running may use a closed host.
  if (vxHost_DispatchDepth() <= 0) vxHost_DestroyClosed();
}
