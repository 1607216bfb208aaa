/* A C program that draws a button captioned with its argument and tells
 * whether the characters from U+2E80 up (the CJK blocks) come out as glyphs:
 * it draws the caption again with each of them replaced by U+0378, which no
 * font has, and compares the window's pixels. A character no font of the
 * window draws is the same missing-glyph box as U+0378, so the two pictures
 * are alike ("box"); one drawn by a fallback font differs ("glyph"). Run by
 * tests/vxcapi/c_programs_test.cpp. */
#include <SDL3/SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include "vxcapi/vxApp.h"
#include "vxcapi/vxButton.h"
#include "vxcapi/vxForms.h"
#include "vxcapi/vxHost.h"

static VXSTRING Text(const char* s) {
  VXSTRING t = {(char*)s, (int64_t)strlen(s), 0};
  return t;
}

/* The caption with every character from U+2E80 up (three or four bytes in
 * UTF-8, lead byte 0xE2 with 0xBA or more, or 0xE3 and above) made U+0378. */
static char* Boxed(const char* s) {
  char* out = malloc(strlen(s) + 1);
  size_t n = 0;
  for (const unsigned char* p = (const unsigned char*)s; *p;) {
    const int len = *p >= 0xF0 ? 4 : *p >= 0xE0 ? 3 : *p >= 0xC0 ? 2 : 1;
    const int wide = *p >= 0xE3 || (*p == 0xE2 && p[1] >= 0xBA);
    if (wide) {
      out[n++] = (char)0xCD;
      out[n++] = (char)0xB8;
    } else {
      memcpy(out + n, p, (size_t)len);
      n += (size_t)len;
    }
    p += len;
  }
  out[n] = 0;
  return out;
}

/* The window's pixels after the toolkit has painted the caption. */
static SDL_Surface* Draw(VX_WIDGET* button, const char* caption) {
  VXSTRING t = Text(caption);
  vxButton_SetText(button, &t);
  vxApp_DoEvents();
  int count = 0;
  SDL_Window** windows = SDL_GetWindows(&count);
  SDL_Surface* s = NULL;
  if (windows && count == 1) s = SDL_RenderReadPixels(SDL_GetRenderer(windows[0]), NULL);
  SDL_free(windows);
  return s;
}

static long Differing(SDL_Surface* a, SDL_Surface* b) {
  if (!a || !b || a->w != b->w || a->h != b->h) return -1;
  long n = 0;
  for (int y = 0; y < a->h; ++y)
    for (int x = 0; x < a->w; ++x) {
      Uint8 r1, g1, b1, a1, r2, g2, b2, a2;
      SDL_ReadSurfacePixel(a, x, y, &r1, &g1, &b1, &a1);
      SDL_ReadSurfacePixel(b, x, y, &r2, &g2, &b2, &a2);
      if (r1 != r2 || g1 != g2 || b1 != b2) ++n;
    }
  return n;
}

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  VXAPP_OPTIONS o;
  memset(&o, 0, sizeof o);
  if (!vxApp_Init(&o)) return 98;
  VXSTRING caption = Text("Han");
  VX_FORM* fm = vxForm_Create(&caption, 320, 80, 0);
  VX_WIDGET* button = vxButton_Create(vxForm_Widget(fm), 1);
  vxWidget_SetBounds(button, 10, 20, 300, 40);
  vxForm_Show(fm);
  char* boxed = Boxed(argv[1]);
  SDL_Surface* empty = Draw(button, "");
  SDL_Surface* box = Draw(button, boxed);
  SDL_Surface* text = Draw(button, argv[1]);
  const long ink = Differing(box, empty), changed = Differing(text, box);
  int rc = 0;
  if (ink <= 0 || changed < 0) {
    printf("cannot read the window's pixels\n");
    rc = 1;
  } else {
    printf("%s\n", changed > 0 ? "glyph" : "box");
  }
  SDL_DestroySurface(empty);
  SDL_DestroySurface(box);
  SDL_DestroySurface(text);
  free(boxed);
  vxForm_Destroy(fm);
  vxApp_Quit();
  return rc;
}
