/* The window of the graphics screen, through SDL3 loaded with dlopen the
 * first time a program opens a graphics screen: programs that never do
 * need neither SDL3 nor a display. SDL3 is looked for in the toolchain's
 * library folder, beside the program, then where the system keeps it. Its
 * keyboard and mouse feed INKEY, GETKEY, MULTIKEY and GETMOUSE; the close
 * button arrives as the close key. */
#include "rt_gfx.h"

#include <SDL3/SDL.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#ifndef VXRT_TOOLCHAIN_LIB
#define VXRT_TOOLCHAIN_LIB ""
#endif
#ifndef VXRT_INSTALL_LIB
#define VXRT_INSTALL_LIB ""
#endif

/* Load fills this struct as if it were an array of pointers, taking the names from kNames in
   order. Each member must therefore be a function pointer and stand at the same position as its
   name; a new function goes into both lists at the same place. */
static struct {
  bool (*Init)(SDL_InitFlags);
  void (*QuitSubSystem)(SDL_InitFlags);
  const char* (*GetError)(void);
  SDL_Window* (*CreateWindow)(const char*, int, int, SDL_WindowFlags);
  void (*DestroyWindow)(SDL_Window*);
  bool (*SetWindowSize)(SDL_Window*, int, int);
  bool (*SetWindowFullscreen)(SDL_Window*, bool);
  bool (*SetWindowTitle)(SDL_Window*, const char*);
  SDL_Surface* (*GetWindowSurface)(SDL_Window*);
  bool (*UpdateWindowSurface)(SDL_Window*);
  SDL_Surface* (*CreateSurfaceFrom)(int, int, SDL_PixelFormat, void*, int);
  void (*DestroySurface)(SDL_Surface*);
  bool (*BlitSurfaceScaled)(SDL_Surface*, const SDL_Rect*, SDL_Surface*, const SDL_Rect*, SDL_ScaleMode);
  bool (*PollEvent)(SDL_Event*);
  bool (*StartTextInput)(SDL_Window*);
  bool (*WarpMouseInWindow)(SDL_Window*, float, float);
  bool (*ShowCursor)(void);
  bool (*HideCursor)(void);
  bool (*SetWindowMouseGrab)(SDL_Window*, bool);
  const char* (*GetCurrentVideoDriver)(void);
  SDL_DisplayID (*GetPrimaryDisplay)(void);
  SDL_DisplayMode** (*GetFullscreenDisplayModes)(SDL_DisplayID, int*);
  const SDL_DisplayMode* (*GetDesktopDisplayMode)(SDL_DisplayID);
  void (*free)(void*);
} sdl;

static const char* const kNames[] = {
    "SDL_Init", "SDL_QuitSubSystem", "SDL_GetError", "SDL_CreateWindow", "SDL_DestroyWindow", "SDL_SetWindowSize",
    "SDL_SetWindowFullscreen", "SDL_SetWindowTitle", "SDL_GetWindowSurface", "SDL_UpdateWindowSurface",
    "SDL_CreateSurfaceFrom", "SDL_DestroySurface", "SDL_BlitSurfaceScaled", "SDL_PollEvent", "SDL_StartTextInput",
    "SDL_WarpMouseInWindow", "SDL_ShowCursor", "SDL_HideCursor", "SDL_SetWindowMouseGrab",
    "SDL_GetCurrentVideoDriver", "SDL_GetPrimaryDisplay", "SDL_GetFullscreenDisplayModes",
    "SDL_GetDesktopDisplayMode", "SDL_free"};

static void* lib;
/* loadTried makes a failed load final for the run, while videoUp is set only after a successful
   Init, so a failed Init is tried again on the next call to Video. */
static int loadTried, videoUp;
/* The latest failure in words, written by Load, Video or vxh_WinOpen and printed by Complain. */
static char loadError[512];

static void* TryOpen(const char* dir) {
  if (!dir || !*dir) return NULL;
  char path[4096];
  /* A path that would not fit is given up, since a cut-off one would name some other file. */
  if (snprintf(path, sizeof path, "%s/libSDL3.so.0", dir) >= (int)sizeof path) return NULL;
  return dlopen(path, RTLD_NOW | RTLD_LOCAL);
}

/* The folder of the running program. */
static void* TryBesideProgram(void) {
  char exe[4096];
  /* readlink adds no terminating zero, so one byte of the buffer is kept back for it. */
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return NULL;
  exe[n] = 0;
  char* slash = strrchr(exe, '/');
  if (!slash) return NULL;
  *slash = 0;
  /* Cutting at the last slash turns /opt/app/prog into /opt/app; for /prog nothing remains and
     TryOpen returns null. */
  return TryOpen(exe);
}

/* Opens the library and resolves its functions; 1 once all of them are there. The first folder
   that yields a library wins, and later calls only report the outcome. */
static int Load(void) {
  if (lib) return 1;
  if (loadTried) return 0;
  loadTried = 1;
  lib = TryOpen(VXRT_TOOLCHAIN_LIB);
  if (!lib) lib = TryOpen(VXRT_INSTALL_LIB);
  if (!lib) lib = TryBesideProgram();
  /* A bare name without a slash leaves the search to the dynamic loader's own paths. */
  if (!lib) lib = dlopen("libSDL3.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    /* dlerror tells of the most recent failure, so the message concerns this last attempt and not
       the folders before it. */
    const char* e = dlerror();
    snprintf(loadError, sizeof loadError, "SDL3 could not be loaded: %s", e ? e : "not found");
    return 0;
  }
  void** slot = (void**)(void*)&sdl;
  for (size_t i = 0; i < sizeof kNames / sizeof kNames[0]; ++i) {
    slot[i] = dlsym(lib, kNames[i]);
    /* One missing function rejects the whole library: with lib null again and loadTried set, Video
       keeps failing and no half-filled table gets used. */
    if (!slot[i]) {
      snprintf(loadError, sizeof loadError, "SDL3 lacks %s", kNames[i]);
      dlclose(lib);
      lib = NULL;
      return 0;
    }
  }
  return 1;
}

static int Video(void) {
  if (videoUp) return 1;
  if (!Load()) return 0;
  if (!sdl.Init(SDL_INIT_VIDEO)) {
    snprintf(loadError, sizeof loadError, "no video: %s", sdl.GetError());
    return 0;
  }
  videoUp = 1;
  return 1;
}

static SDL_Window* win;
/* The size last asked for in vxh_WinOpen; the mouse functions scale between it and the size of the
   graphics screen. */
static int winW, winH;
/* Keys held and the mouse, as the window's events left them. */
static uint8_t held[128];
static float mouseX = -1, mouseY = -1;
/* mouseButtons is a bit mask and mouseWheel a running total, which only the creation of a new
   window sets back to 0. */
static int mouseIn, mouseButtons, mouseWheel;

/* Says once on standard error why there is no window. */
static void Complain(void) {
  static int said;
  if (said) return;
  said = 1;
  fprintf(stderr, "graphics: %s\n", loadError[0] ? loadError : "no window");
}

/* Creates the window on first use and adapts the existing one on later calls, so a change of
   screen mode keeps the same window. Gives 0 or an error code. */
int32_t vxh_WinOpen(int w, int h, int fullscreen) {
  if (!Video()) {
    Complain();
    return VX_ERR_ILLEGAL_CALL;
  }
  if (!win) {
    win = sdl.CreateWindow(vxh_gfx.title[0] ? vxh_gfx.title : "vexa", w, h, fullscreen ? SDL_WINDOW_FULLSCREEN : 0);
    if (!win) {
      snprintf(loadError, sizeof loadError, "no window: %s", sdl.GetError());
      Complain();
      return VX_ERR_ILLEGAL_CALL;
    }
    /* SDL3 sends text events only after this call, and printable characters reach the key queue
       through them alone. */
    sdl.StartTextInput(win);
    memset(held, 0, sizeof held);
    mouseX = mouseY = -1;
    mouseIn = mouseButtons = mouseWheel = 0;
  } else {
    sdl.SetWindowFullscreen(win, fullscreen != 0);
    if (!fullscreen) sdl.SetWindowSize(win, w, h);
  }
  winW = w, winH = h;
  return 0;
}

/* SDL stays loaded and its video running, so a later vxh_WinOpen only has to create a window. The
   null pointer turns the other window calls into no-ops. */
void vxh_WinClose(void) {
  if (win) sdl.DestroyWindow(win);
  win = NULL;
}

void vxh_WinShow(const uint32_t* argb, int w, int h) {
  if (!win) return;
  /* Fetched anew for each frame, because a resize makes an earlier window surface invalid. The
     window owns it, so only src is destroyed below. */
  SDL_Surface* dst = sdl.GetWindowSurface(win);
  /* The surface wraps the caller's pixels without copying them, which is why it must not outlive
     this call. A row is w * 4 bytes with no padding. */
  SDL_Surface* src = sdl.CreateSurfaceFrom(w, h, SDL_PIXELFORMAT_ARGB8888, (void*)argb, w * 4);
  if (dst && src) {
    sdl.BlitSurfaceScaled(src, NULL, dst, NULL, SDL_SCALEMODE_NEAREST);
    sdl.UpdateWindowSurface(win);
  }
  if (src) sdl.DestroySurface(src);
}

void vxh_WinTitle(const char* title) {
  if (win) sdl.SetWindowTitle(win, title);
}

const char* vxh_WinDriver(void) {
  if (!videoUp) return "SDL3";
  /* The result points into this buffer, which the next call overwrites. */
  static char name[64];
  const char* d = sdl.GetCurrentVideoDriver();
  snprintf(name, sizeof name, "SDL3 %s", d ? d : "");
  return name;
}

/* ---- input ---- */

/* Classic PC scan codes of SDL's (USB) scan codes 0..231. */
static const uint8_t kScan[232] = {
    [SDL_SCANCODE_A] = 30, [SDL_SCANCODE_B] = 48, [SDL_SCANCODE_C] = 46, [SDL_SCANCODE_D] = 32,
    [SDL_SCANCODE_E] = 18, [SDL_SCANCODE_F] = 33, [SDL_SCANCODE_G] = 34, [SDL_SCANCODE_H] = 35,
    [SDL_SCANCODE_I] = 23, [SDL_SCANCODE_J] = 36, [SDL_SCANCODE_K] = 37, [SDL_SCANCODE_L] = 38,
    [SDL_SCANCODE_M] = 50, [SDL_SCANCODE_N] = 49, [SDL_SCANCODE_O] = 24, [SDL_SCANCODE_P] = 25,
    [SDL_SCANCODE_Q] = 16, [SDL_SCANCODE_R] = 19, [SDL_SCANCODE_S] = 31, [SDL_SCANCODE_T] = 20,
    [SDL_SCANCODE_U] = 22, [SDL_SCANCODE_V] = 47, [SDL_SCANCODE_W] = 17, [SDL_SCANCODE_X] = 45,
    [SDL_SCANCODE_Y] = 21, [SDL_SCANCODE_Z] = 44, [SDL_SCANCODE_1] = 2, [SDL_SCANCODE_2] = 3,
    [SDL_SCANCODE_3] = 4, [SDL_SCANCODE_4] = 5, [SDL_SCANCODE_5] = 6, [SDL_SCANCODE_6] = 7,
    [SDL_SCANCODE_7] = 8, [SDL_SCANCODE_8] = 9, [SDL_SCANCODE_9] = 10, [SDL_SCANCODE_0] = 11,
    [SDL_SCANCODE_RETURN] = 28, [SDL_SCANCODE_ESCAPE] = 1, [SDL_SCANCODE_BACKSPACE] = 14, [SDL_SCANCODE_TAB] = 15,
    [SDL_SCANCODE_SPACE] = 57, [SDL_SCANCODE_MINUS] = 12, [SDL_SCANCODE_EQUALS] = 13,
    [SDL_SCANCODE_LEFTBRACKET] = 26, [SDL_SCANCODE_RIGHTBRACKET] = 27, [SDL_SCANCODE_BACKSLASH] = 43,
    [SDL_SCANCODE_SEMICOLON] = 39, [SDL_SCANCODE_APOSTROPHE] = 40, [SDL_SCANCODE_GRAVE] = 41,
    [SDL_SCANCODE_COMMA] = 51, [SDL_SCANCODE_PERIOD] = 52, [SDL_SCANCODE_SLASH] = 53, [SDL_SCANCODE_CAPSLOCK] = 58,
    [SDL_SCANCODE_F1] = 59, [SDL_SCANCODE_F2] = 60, [SDL_SCANCODE_F3] = 61, [SDL_SCANCODE_F4] = 62,
    [SDL_SCANCODE_F5] = 63, [SDL_SCANCODE_F6] = 64, [SDL_SCANCODE_F7] = 65, [SDL_SCANCODE_F8] = 66,
    [SDL_SCANCODE_F9] = 67, [SDL_SCANCODE_F10] = 68, [SDL_SCANCODE_F11] = 87, [SDL_SCANCODE_F12] = 88,
    [SDL_SCANCODE_INSERT] = 82, [SDL_SCANCODE_HOME] = 71, [SDL_SCANCODE_PAGEUP] = 73, [SDL_SCANCODE_DELETE] = 83,
    [SDL_SCANCODE_END] = 79, [SDL_SCANCODE_PAGEDOWN] = 81, [SDL_SCANCODE_RIGHT] = 77, [SDL_SCANCODE_LEFT] = 75,
    [SDL_SCANCODE_DOWN] = 80, [SDL_SCANCODE_UP] = 72, [SDL_SCANCODE_LCTRL] = 29, [SDL_SCANCODE_LSHIFT] = 42,
    [SDL_SCANCODE_LALT] = 56, [SDL_SCANCODE_RCTRL] = 29, [SDL_SCANCODE_RSHIFT] = 54, [SDL_SCANCODE_RALT] = 56,
};


/* Keys that INKEY sees as extended keys: the navigation and function keys. */
static int Extended(int sc) {
  return (sc >= 59 && sc <= 68) || sc == 87 || sc == 88 || (sc >= 71 && sc <= 83 && sc != 74 && sc != 78);
}

/* Marks the key as held and queues what INKEY should see. Repeats are not filtered out, so a key
   held down queues again with each repeat event. Ctrl with a letter gives its control code: Ctrl+C
   is 'c' - 'a' + 1 = 3. */
static void OnKeyDown(const SDL_KeyboardEvent* k) {
  /* Scan code 0 means the key has no classic code: it is not tracked as held, but may still queue
     a character below. */
  const int sc = k->scancode < 232 ? kScan[k->scancode] : 0;
  if (sc) held[sc] = 1;
  if (!k->down) return;
  if (sc && Extended(sc)) {
    vxh_KeyPush(VX_KEY_EXT | sc);
    return;
  }
  /* Printable characters come with the text events; these don't. */
  if (k->key == SDLK_RETURN || k->key == SDLK_KP_ENTER) vxh_KeyPush(13);
  else if (k->key == SDLK_ESCAPE) vxh_KeyPush(27);
  else if (k->key == SDLK_BACKSPACE) vxh_KeyPush(8);
  else if (k->key == SDLK_TAB) vxh_KeyPush(9);
  else if ((k->mod & SDL_KMOD_CTRL) && k->key >= 'a' && k->key <= 'z') vxh_KeyPush((int)(k->key - 'a' + 1));
}

/* Empties SDL's event queue. Held keys, buttons and wheel follow the real devices only as often as
   this runs. */
void vxh_WinPump(void) {
  if (!win) return;
  SDL_Event e;
  while (sdl.PollEvent(&e)) {
    switch (e.type) {
      case SDL_EVENT_QUIT:
      case SDL_EVENT_WINDOW_CLOSE_REQUESTED:
        vxh_KeyPush(VX_KEY_EXT | VX_SC_CLOSE);
        break;
      case SDL_EVENT_KEY_DOWN:
        OnKeyDown(&e.key);
        break;
      case SDL_EVENT_KEY_UP: {
        const int sc = e.key.scancode < 232 ? kScan[e.key.scancode] : 0;
        if (sc) held[sc] = 0;
        break;
      }
      case SDL_EVENT_TEXT_INPUT:
        /* The text is UTF-8; bytes from 128 up are dropped, so "aé" queues just the a. */
        for (const unsigned char* p = (const unsigned char*)e.text.text; p && *p; ++p)
          if (*p < 128) vxh_KeyPush(*p);
        break;
      case SDL_EVENT_MOUSE_MOTION:
        mouseX = e.motion.x, mouseY = e.motion.y, mouseIn = 1;
        break;
      case SDL_EVENT_WINDOW_MOUSE_LEAVE:
        mouseIn = 0;
        break;
      case SDL_EVENT_MOUSE_BUTTON_DOWN:
      case SDL_EVENT_MOUSE_BUTTON_UP: {
        /* Other buttons get 0, which leaves the mask unchanged. Left and middle together read as 1
           + 4 = 5. */
        const int bit = e.button.button == SDL_BUTTON_LEFT ? 1 : e.button.button == SDL_BUTTON_RIGHT ? 2
                        : e.button.button == SDL_BUTTON_MIDDLE ? 4 : 0;
        if (e.type == SDL_EVENT_MOUSE_BUTTON_DOWN) mouseButtons |= bit;
        else mouseButtons &= ~bit;
        mouseX = e.button.x, mouseY = e.button.y, mouseIn = 1;
        break;
      }
      case SDL_EVENT_MOUSE_WHEEL:
        /* One step per event whatever its size: a y of 3 adds 1, a purely horizontal scroll adds
           0. */
        mouseWheel += e.wheel.y > 0 ? 1 : e.wheel.y < 0 ? -1 : 0;
        break;
      default:
        break;
    }
  }
}

int vxh_WinKeyDown(int sc) { return sc > 0 && sc < 128 && held[sc]; }

/* The mouse in screen pixels; 1 (and -1 everywhere) when it is outside
 * the window or there is none. */
int vxh_WinMouse(int* x, int* y, int* wheel, int* buttons, int* clip) {
  /* Past this check the position is scaled from window to screen: at x 100 in a window 640 wide, a
     screen 320 wide gives 50. */
  if (!win || !mouseIn || mouseX < 0) {
    *x = *y = *wheel = *buttons = *clip = -1;
    return 1;
  }
  *x = winW ? (int)(mouseX * (float)vxh_gfx.w / (float)winW) : (int)mouseX;
  *y = winH ? (int)(mouseY * (float)vxh_gfx.h / (float)winH) : (int)mouseY;
  *wheel = mouseWheel;
  *buttons = mouseButtons;
  *clip = 0;
  return 0;
}

/* SETMOUSE x, y, cursor, clip: a coordinate of &h80000000 keeps it. */
int vxh_WinSetMouse(int x, int y, int cursor, int clip) {
  if (!win) return 1;
  /* The pointer moves only when both coordinates are given. This is the reverse of the scaling in
     vxh_WinMouse: x 50 on a screen 320 wide becomes 100 in a window 640 wide. */
  if (x != (int)0x80000000 && y != (int)0x80000000) {
    sdl.WarpMouseInWindow(win, (float)x * (float)winW / (float)vxh_gfx.w, (float)y * (float)winH / (float)vxh_gfx.h);
    /* Stored at once, so vxh_WinMouse gives the new place before any motion event has been pumped. */
    mouseX = (float)x * (float)winW / (float)vxh_gfx.w, mouseY = (float)y * (float)winH / (float)vxh_gfx.h;
    mouseIn = 1;
  }
  if (cursor == 0) sdl.HideCursor();
  else if (cursor == 1) sdl.ShowCursor();
  /* Values other than 0 and 1 leave the grab as it is, just as with the cursor above. */
  if (clip == 0 || clip == 1) sdl.SetWindowMouseGrab(win, clip == 1);
  return 0;
}

/* ---- the display ---- */

static SDL_DisplayMode** modes;
/* modeAt is the index of the next mode to look at and carries the listing from one call to the
   next. */
static int modeCount, modeAt;

int32_t vxh_WinModes(int first) {
  if (first) {
    /* SDL hands over the array as one block that the caller frees. It is non-null only after Video
       succeeded, so sdl.free is set here. */
    if (modes) sdl.free(modes);
    modes = NULL;
    modeCount = modeAt = 0;
    if (!Video()) return 0;
    modes = sdl.GetFullscreenDisplayModes(sdl.GetPrimaryDisplay(), &modeCount);
    if (!modes) modeCount = 0;
    /* A display that lists no modes still has its desktop mode. */
    if (!modeCount) {
      int w, h, rate;
      /* The desktop size is the whole list then: modeCount stays 0, so the next call gives 0. 1920
         by 1080 is packed as 1920 * 65536 + 1080 = 125830200. With first equal to 2 the fallback
         is left out. */
      if (vxh_WinDesktop(&w, &h, &rate)) return first == 2 ? 0 : (w << 16) | h;
    }
  }
  while (modeAt < modeCount) {
    const SDL_DisplayMode* m = modes[modeAt++];
    int dup = 0;
    /* Modes that differ only in refresh rate or the like share a size, so each is compared with
       all before it. After 1920x1080 at 60 Hz, the same size at 50 Hz is skipped. */
    for (int i = 0; i < modeAt - 1; ++i) dup |= modes[i]->w == m->w && modes[i]->h == m->h;
    if (!dup) return (m->w << 16) | m->h;
  }
  return 0;
}

/* Gives 1 and fills the three values, or 0 and leaves them untouched. */
int vxh_WinDesktop(int* w, int* h, int* rate) {
  if (!Video()) return 0;
  const SDL_DisplayMode* m = sdl.GetDesktopDisplayMode(sdl.GetPrimaryDisplay());
  /* The mode belongs to SDL and is not freed. Its rate is rounded to the nearest whole number:
     59.94 becomes 60. */
  if (!m) return 0;
  *w = m->w, *h = m->h, *rate = (int)(m->refresh_rate + 0.5f);
  return 1;
}
