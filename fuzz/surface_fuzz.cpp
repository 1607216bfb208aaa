// Fuzz target: the form designer loads a .vxform text into its live surface
// each time a form opens, its text changes under it (undo, another program,
// version control) or the code half regenerates it, so no text may crash or
// hang the load, the live controls it builds or the painting of them. A text
// the surface refuses leaves its form and preview as they were; one it takes
// has one preview entry per control, and a second load of the same text
// builds the same form again.
//
// One window in SDL's offscreen driver holds one surface for the whole run.
#include <SDL3/SDL.h>
#include <SDL3_ttf/SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "design/surface/surface.h"
#include "vxControls/vxAssets/vxAssets.h"
#include "vxControls/vxHost/vxHost.h"

namespace {

struct Live {
  VX_HOST* host = nullptr;
  DesignSurface surface;
};

Live& Surface() {
  static Live* live = [] {
    SDL_setenv_unsafe("SDL_VIDEO_DRIVER", "offscreen", 1);
    SDL_setenv_unsafe("SDL_RENDER_DRIVER", "software", 1);
    SDL_setenv_unsafe("SDL_AUDIO_DRIVER", "dummy", 1);
    if (!SDL_Init(SDL_INIT_VIDEO) || !(TTF_WasInit() || TTF_Init())) std::abort();
    RegisterAssets();
    auto* made = new Live;
    made->host = vxHost_Create(u"surface", 800, 600, u"mem:Inter-Regular.ttf", 1.0f);
    if (!made->host) std::abort();
    vxHost_Show(made->host);
    InitDesignSurface(made->surface);
    if (!CreateSurfaceWidgets(&made->surface, vxHost_Root(made->host), 77)) std::abort();
    vxWidget_SetBounds(made->surface.SurfaceWidget, 0, 0, 800, 600);
    vxHost_PumpEvents(made->host);
    return made;
  }();
  return *live;
}

// The live entries must stay one per control of the form.
void CheckPreview(const DesignSurface& s) {
  if (s.LiveWidgets.size() != s.Form.controls.size()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Live& live = Surface();
  DesignSurface& s = live.surface;
  const std::u16string text = vx::U16(std::string_view(reinterpret_cast<const char*>(data), size));
  // Whatever the last input left: the selection keeps the names it can.
  if (!s.Form.controls.empty()) s.Selection = {s.Form.controls.front().name, u"gone"};
  const vx::FormDoc before = s.Form;
  const std::vector<VX_WIDGET*> preview = s.LiveWidgets;
  if (!LoadFormText(&s, text)) {
    if (!(s.Form == before) || s.LiveWidgets != preview) __builtin_trap();
    return 0;
  }
  CheckPreview(s);
  for (const std::u16string& name : s.Selection)
    if (NamedList_IndexOf(s.Form, name) < 0) __builtin_trap();
  vxHost_PumpEvents(live.host);
  vxHost_Render(live.host, false);
  const vx::FormDoc loaded = s.Form;
  if (!LoadFormText(&s, text) || !(s.Form == loaded)) __builtin_trap();
  CheckPreview(s);
  vxHost_Render(live.host, false);
  return 0;
}
