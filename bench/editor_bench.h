// What the editor and main-window benches share: the toolkit started as the
// IDE starts it, in SDL's offscreen driver on the software renderer; a large
// vexa source of many small functions; and keys pushed through SDL's event
// queue.
#pragma once

#include <SDL3/SDL.h>

#include <string>

#include "core/datafiles/datafiles.h"
#include "vxControls/vxApp/vxApp.h"
#include "vxControls/vxAssets/vxAssets.h"
#include "vxControls/vxHost/vxHost.h"

namespace benchedit {

inline bool StartToolkit() {
  static bool started = false;
  if (started) return true;
  SDL_SetHint(SDL_HINT_VIDEO_DRIVER, "offscreen");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  RegisterAssets();
  vx::RegisterBuiltInDataFiles();
  VXAPP_OPTIONS options;
  options.FontDir = u"mem:";
  options.FontMonoFile = u"JetBrainsMono-Regular.ttf";
  options.GlyphFontFile = u"QmIcons.ttf";
  options.ThemeMode = VXAPP_THEME_OWN;
  started = vxApp_Init(options);
  return started;
}

// About `lines` lines (a multiple of eight), as UTF-8.
inline std::string VexaSource(int lines) {
  std::string text;
  text.reserve(static_cast<size_t>(lines) * 40);
  for (int proc = 0, line = 0; line < lines; ++proc, line += 8) {
    text += "Function Compute" + std::to_string(proc) + "(a As Integer, b As String) As Integer\n";
    text += "    Dim total As Integer = a * 2 + &HFF ' running sum\n";
    text += "    If Len(b) > 3 Then\n";
    text += "        total = total + Len(b) - 1.5e+2\n";
    text += "        Print \"value: \"; total\n";
    text += "    End If\n";
    text += "    Return total\n";
    text += "End Function\n";
  }
  return text;
}

inline void PushKey(VX_HOST* host, SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_EVENT_KEY_DOWN;
  e.key.windowID = host->windowId;
  e.key.key = key;
  e.key.down = true;
  SDL_PushEvent(&e);
  e.type = SDL_EVENT_KEY_UP;
  e.key.down = false;
  SDL_PushEvent(&e);
}

}  // namespace benchedit
