/* A C program that makes a main form, a form it owns and an owned form the
 * program makes fixed, and prints for each window whether the user can
 * resize it. Run by tests/vxcapi/c_programs_test.cpp. */
#include <SDL3/SDL.h>
#include <stdio.h>
#include <string.h>
#include "vxcapi/vxApp.h"
#include "vxcapi/vxForms.h"

static VXSTRING Text(const char* s) {
  VXSTRING t = {(char*)s, (int64_t)strlen(s), 0};
  return t;
}

int main(void) {
  VXAPP_OPTIONS o;
  memset(&o, 0, sizeof o);
  if (!vxApp_Init(&o)) return 98;
  VXSTRING main = Text("Main"), tools = Text("Tools"), fixed = Text("Fixed");
  VX_FORM* fm = vxForm_Create(&main, 300, 200, 0);
  VX_FORM* tl = vxForm_Create(&tools, 200, 150, fm);
  VX_FORM* fx = vxForm_Create(&fixed, 200, 150, fm);
  vxForm_SetResizable(fx, 0);
  vxForm_Show(fm);
  vxForm_Show(tl);
  vxForm_Show(fx);
  vxApp_DoEvents();
  const char* order[] = {"Main", "Tools", "Fixed"};
  int count = 0;
  SDL_Window** windows = SDL_GetWindows(&count);
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < count; ++i)
      if (strcmp(SDL_GetWindowTitle(windows[i]), order[k]) == 0)
        printf("%s %s\n", order[k], (SDL_GetWindowFlags(windows[i]) & SDL_WINDOW_RESIZABLE) ? "resizable" : "fixed");
  SDL_free(windows);
  vxForm_Destroy(fm);
  vxApp_Quit();
  return 0;
}
