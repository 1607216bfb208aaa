/* A C program that shows the binding's message box twice over an open form,
 * each ended by Escape from a timer; exits 0 when both calls report the box
 * shown. Run under valgrind by tests/vxcapi/c_programs_test.cpp. */
#include <SDL3/SDL.h>
#include <string.h>
#include "vxcapi/vxApp.h"
#include "vxcapi/vxForms.h"
#include "vxcapi/vxBind.h"

/* A key event of no window goes to the modal window that runs. */
static Uint32 PressEscape(void* unused, SDL_TimerID id, Uint32 interval) {
  (void)unused; (void)id; (void)interval;
  for (int down = 1; down >= 0; --down) {
    SDL_Event e;
    memset(&e, 0, sizeof e);
    e.type = down ? SDL_EVENT_KEY_DOWN : SDL_EVENT_KEY_UP;
    e.key.key = SDLK_ESCAPE;
    e.key.scancode = SDL_SCANCODE_ESCAPE;
    e.key.down = down;
    SDL_PushEvent(&e);
  }
  return 0;
}

static VXSTRING Text(const char* s) {
  VXSTRING t = {(char*)s, (int64_t)strlen(s), 0};
  return t;
}

int main(void) {
  VXAPP_OPTIONS o;
  memset(&o, 0, sizeof o);
  if (!vxApp_Init(&o)) return 98;
  VXSTRING caption = Text("Bound"), title = Text("Check"), text = Text("The name is empty.");
  VX_FORM* fm = vxForm_Create(&caption, 300, 200, 0);
  vxForm_Show(fm);
  vxApp_DoEvents();
  int shown = 0;
  for (int i = 0; i < 2; ++i) {
    SDL_AddTimer(200, PressEscape, 0);
    if (vxBind_ShowMessage(fm, &title, &text)) ++shown;
  }
  vxForm_Destroy(fm);
  vxApp_Quit();
  return shown == 2 ? 0 : 1;
}
