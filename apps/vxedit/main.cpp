// vxedit: the IDE's process entry. Starts the toolkit, opens the main window
// and runs the event loop until the window is asked to close (its close
// button, or a quit request such as SIGTERM).
#include <SDL3/SDL.h>
#include <SDL3_ttf/SDL_ttf.h>

#include <cstdio>
#include <cstring>
#include <iostream>

#include "core/datafiles/datafiles.h"
#include "vxControls/vxAssets/vxAssets.h"
#include "vxControls/vxHost/vxHost.h"

int main(int argc, char** argv) {
  // The embedded files are known by name before any font, picture or data
  // file is looked up.
  RegisterAssets();
  vx::RegisterBuiltInDataFiles();
  // Modes that need no window: options count only as the first argument.
  if (argc > 1 && std::strcmp(argv[1], "--export-resources") == 0)
    return RunExportResourcesMode(argc > 2 ? argv[2] : "", std::cout);
  if (argc > 1 && std::strcmp(argv[1], "--licences") == 0) return RunLicencesMode(std::cout);
  if (!SDL_Init(SDL_INIT_VIDEO)) {
    std::fprintf(stderr, "vxedit: cannot start SDL: %s\n", SDL_GetError());
    return 1;
  }
  if (!TTF_Init()) {
    std::fprintf(stderr, "vxedit: cannot start SDL_ttf: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  VX_HOST* main = vxHost_Create(u"vxEdit", 960, 640, u"", 0.0f);
  if (!main) {
    std::fprintf(stderr, "vxedit: cannot open the main window: %s\n", SDL_GetError());
    TTF_Quit();
    SDL_Quit();
    return 1;
  }
  vxHost_Show(main);
  for (;;) {
    vxHost_PumpEvents(main);
    if (main->closeRequested) break;
    SDL_Event e;
    if (SDL_WaitEvent(&e)) {
      vxHost_DispatchEvent(main, &e);
      vxHost_DestroyClosed();
    }
    if (main->closeRequested) break;
  }
  vxHost_Destroy(main);
  TTF_Quit();
  SDL_Quit();
  return 0;
}
