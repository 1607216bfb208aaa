/* A C program with a text box and a key map of shortcuts that type a
 * character: Shift+Space, Shift+A and the Plus key. It presses keys the way
 * SDL reports a keyboard (the key down, the character it types, the key up),
 * a held key as a second down and character before the up, and prints each
 * command the map runs and the box's text after each press. Run by
 * tests/vxcapi/c_programs_test.cpp. */
#include <SDL3/SDL.h>
#include <stdio.h>
#include <string.h>
#include "vxcapi/vxApp.h"
#include "vxcapi/vxForms.h"
#include "vxcapi/vxHost.h"
#include "vxcapi/vxKeys.h"
#include "vxcapi/vxTextBox.h"

static VXSTRING Text(const char* s) {
  VXSTRING t = {(char*)s, (int64_t)strlen(s), 0};
  return t;
}

static void OnCommand(VX_HOST* host, int32_t command) {
  (void)host;
  printf("command %d\n", (int)command);
}

static SDL_WindowID window = 0;

static void PushKey(int down, SDL_Keycode key, SDL_Keymod mod, SDL_Scancode scan, int repeat) {
  SDL_Event e;
  memset(&e, 0, sizeof e);
  e.type = down ? SDL_EVENT_KEY_DOWN : SDL_EVENT_KEY_UP;
  e.key.windowID = window;
  e.key.key = key;
  e.key.mod = mod;
  e.key.scancode = scan;
  e.key.down = down;
  e.key.repeat = repeat;
  SDL_PushEvent(&e);
}

static void PushText(const char* typed) {
  SDL_Event e;
  memset(&e, 0, sizeof e);
  e.type = SDL_EVENT_TEXT_INPUT;
  e.text.windowID = window;
  e.text.text = typed;
  SDL_PushEvent(&e);
}

typedef struct Press {
  const char* name;
  SDL_Keycode key;
  SDL_Keymod mod;
  SDL_Scancode scan;
  const char* typed;
  int downs; /* more than one: the key held until it repeats */
} Press;

int main(void) {
  VXAPP_OPTIONS o;
  memset(&o, 0, sizeof o);
  if (!vxApp_Init(&o)) return 98;
  VXSTRING caption = Text("Shortcuts");
  VX_FORM* fm = vxForm_Create(&caption, 300, 120, 0);
  VX_WIDGET* box = vxTextBox_Create(vxForm_Widget(fm), 1, 0);
  vxWidget_SetBounds(box, 10, 10, 200, 24);
  vxForm_Show(fm);
  vxApp_DoEvents();
  int count = 0;
  SDL_Window** windows = SDL_GetWindows(&count);
  if (!windows || count != 1) return 97;
  window = SDL_GetWindowID(windows[0]);
  SDL_free(windows);
  VX_HOST* host = vxForm_Host(fm);
  vxHost_SetFocus(host, box);

  VX_KEYMAP* keys = vxKeys_MapCreate();
  const char* chords[] = {"Shift+Space", "Shift+A", "Plus"};
  for (int i = 0; i < 3; ++i) {
    VXSTRING chord = Text(chords[i]);
    if (!vxKeys_BindText(keys, &chord, i + 1)) return 96;
  }
  vxKeys_Attach(host, keys, OnCommand);

  const Press presses[] = {
      {"Shift+Space", SDLK_SPACE, SDL_KMOD_LSHIFT, SDL_SCANCODE_SPACE, " ", 1},
      {"Shift+A", SDLK_A, SDL_KMOD_RSHIFT, SDL_SCANCODE_A, "A", 1},
      {"Plus", SDLK_EQUALS, SDL_KMOD_NONE, SDL_SCANCODE_EQUALS, "=", 1},
      {"Shift+B", SDLK_B, SDL_KMOD_LSHIFT, SDL_SCANCODE_B, "B", 1},
      {"Shift+Space held", SDLK_SPACE, SDL_KMOD_LSHIFT, SDL_SCANCODE_SPACE, " ", 2},
      {"x", SDLK_X, SDL_KMOD_NONE, SDL_SCANCODE_X, "x", 1},
  };
  for (size_t i = 0; i < sizeof presses / sizeof presses[0]; ++i) {
    const Press* p = &presses[i];
    for (int d = 0; d < p->downs; ++d) {
      PushKey(1, p->key, p->mod, p->scan, d > 0);
      PushText(p->typed);
    }
    PushKey(0, p->key, p->mod, p->scan, 0);
    vxApp_DoEvents();
    VXSTRING* shown = vxTextBox_GetText(box);
    const int len = shown ? (int)(shown->len & INT64_MAX) : 0;
    printf("%s: [%.*s]\n", p->name, len, shown ? shown->data : "");
  }
  vxForm_Destroy(fm);
  vxApp_Quit();
  return 0;
}
