// A design surface filling a shown 1600 x 1000 window in the offscreen
// driver, for the Form Designer's benches.
#pragma once

#include "bench/offscreen_window.h"
#include "design/surface/surface.h"
#include "vxControls/vxHost/vxHost.h"

namespace benchwin {

struct SurfaceWindow {
  VX_HOST* host = nullptr;
  DesignSurface surface;
  SurfaceWindow() {
    host = OpenOffscreenHost(1600, 1000);
    InitDesignSurface(surface);
    CreateSurfaceWidgets(&surface, vxHost_Root(host), 1);
    vxWidget_SetBounds(surface.SurfaceWidget, 0, 0, 1600, 1000);
  }
};

}  // namespace benchwin
