// A shown window in SDL's offscreen driver with software rendering and the
// bundled fonts, for the benchmarks that time painting and input.
#pragma once

#include <SDL3/SDL.h>
#include <SDL3_ttf/SDL_ttf.h>

#include "vxControls/vxAssets/vxAssets.h"
#include "vxControls/vxHost/vxHost.h"

namespace benchwin {

inline VX_HOST* OpenOffscreenHost(int32_t width, int32_t height) {
  SDL_SetHint(SDL_HINT_VIDEO_DRIVER, "offscreen");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_Init(SDL_INIT_VIDEO);
  TTF_Init();
  RegisterAssets();
  VX_HOST* host = vxHost_Create(u"bench", width, height, u"mem:Inter-Regular.ttf", 1.0f);
  vxHost_Show(host);
  vxHost_PumpEvents(host);
  return host;
}

}  // namespace benchwin
