// vxedit: the IDE's process entry. Starts the toolkit, opens the main window
// and runs the application loop until the window is closed (its close
// button, or a quit request such as SIGTERM, which asks it to close first).
#include <cstdio>
#include <cstring>
#include <iostream>

#include <SDL3/SDL.h>

#include "core/datafiles/datafiles.h"
#include "vxControls/vxApp/vxApp.h"
#include "vxControls/vxAssets/vxAssets.h"
#include "vxControls/vxForms/vxForms.h"

int main(int argc, char** argv) {
  // The embedded files are known by name before any font, picture or data
  // file is looked up.
  RegisterAssets();
  vx::RegisterBuiltInDataFiles();
  // Modes that need no window: options count only as the first argument.
  if (argc > 1 && std::strcmp(argv[1], "--export-resources") == 0)
    return RunExportResourcesMode(argc > 2 ? argv[2] : "", std::cout);
  if (argc > 1 && std::strcmp(argv[1], "--licences") == 0) return RunLicencesMode(std::cout);

  VXAPP_OPTIONS options;
  options.FontDir = u"mem:";
  options.FontMonoFile = u"JetBrainsMono-Regular.ttf";
  options.GlyphFontFile = u"QmIcons.ttf";
  options.ThemeMode = VXAPP_THEME_OWN;
  if (!vxApp_Init(options)) {
    std::fprintf(stderr, "vxedit: cannot start the toolkit: %s\n", SDL_GetError());
    return 1;
  }
  VX_FORM* main = vxForm_Create(u"vxEdit", 960, 640, nullptr, 0.0f);
  if (!main) {
    std::fprintf(stderr, "vxedit: cannot open the main window: %s\n", SDL_GetError());
    return 1;
  }
  vxForm_Show(main);
  return vxApp_Run(main);
}
