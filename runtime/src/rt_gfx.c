/* The graphics screen: SCREEN and SCREENRES modes, pages, palettes, VIEW,
 * WINDOW and PMAP, the screen lock, images, GET, PUT and POINT, and the
 * text console drawn into the window. Everything is drawn into a software
 * framebuffer; the SDL3 window (rt_gfxsdl.c) only shows it. */
#include "rt_gfx.h"

#include <math.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

VxGfx vxh_gfx;
#if VXRT_MT
pthread_mutex_t vxh_gfxLock = PTHREAD_RECURSIVE_MUTEX_INITIALIZER_NP;
#endif

#define G vxh_gfx

/* ---- palettes ---- */

static const uint32_t kEga16[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

void vxh_GfxResetPalette(void) {
  memset(G.palette, 0, sizeof G.palette);
  if (G.palSize == 2) {
    G.palette[1] = 0xFFFFFF;
  } else if (G.palSize == 4) {
    static const uint32_t cga[4] = {0x000000, 0x55FFFF, 0xFF55FF, 0xFFFFFF};
    memcpy(G.palette, cga, sizeof cga);
  } else {
    memcpy(G.palette, kEga16, sizeof kEga16);
    /* 256 colours: sixteen greys, then a 6x6x6 colour cube. */
    for (int i = 0; i < 16; ++i) G.palette[16 + i] = (uint32_t)(i * 17) * 0x010101u;
    for (int i = 0; i < 216; ++i) {
      const uint32_t r = (uint32_t)(i / 36) * 51, g = (uint32_t)(i / 6 % 6) * 51, b = (uint32_t)(i % 6) * 51;
      G.palette[32 + i] = (r << 16) | (g << 8) | b;
    }
  }
}

uint32_t vxh_GfxDefaultFg(void) {
  if (G.bpp == 4) return 0xFFFFFFFFu;
  if (G.bpp == 2) return 0xFFFF;
  return (uint32_t)(G.palSize < 16 ? G.palSize - 1 : 15);
}

uint32_t vxh_GfxPixelOf(const VxSurf* s, uint32_t c) {
  if (s->bpp == 4) return c;
  if (s->bpp == 2) return ((c >> 8) & 0xF800) | ((c >> 5) & 0x07E0) | ((c >> 3) & 0x001F);
  /* A screen of 2, 4 or 16 colours keeps the low bits of a colour number,
   * as the planes of those modes did. */
  if (s->screen && G.palSize < 256) return c & (uint32_t)(G.palSize - 1);
  return c & 0xFF;
}

uint32_t vxh_GfxRgbOf(int bpp, uint32_t p) {
  if (bpp == 4) return p;
  if (bpp == 2) {
    const uint32_t r = (p >> 11) & 31, g = (p >> 5) & 63, b = p & 31;
    return 0xFF000000u | ((r * 255 / 31) << 16) | ((g * 255 / 63) << 8) | (b * 255 / 31);
  }
  return 0xFF000000u | G.palette[p & 0xFF];
}

/* ---- surfaces and pixels ---- */

int vxh_GfxSurf(void* target, VxSurf* s) {
  memset(s, 0, sizeof *s);
  if (target) {
    VxImage* img = (VxImage*)target;
    if (img->type != VX_IMAGE_TYPE || (img->bpp != 1 && img->bpp != 2 && img->bpp != 4)) return 0;
    s->px = VX_IMAGE_PIXELS(img);
    s->w = (int)img->width, s->h = (int)img->height, s->pitch = (int)img->pitch, s->bpp = img->bpp;
    s->cx1 = 0, s->cy1 = 0, s->cx2 = s->w - 1, s->cy2 = s->h - 1;
    return 1;
  }
  if (!G.open) return 0;
  s->px = G.page[G.work];
  s->w = G.w, s->h = G.h, s->pitch = G.pitch, s->bpp = G.bpp;
  s->cx1 = G.vx1, s->cy1 = G.vy1, s->cx2 = G.vx2, s->cy2 = G.vy2;
  s->screen = 1;
  return 1;
}

void vxh_GfxPlot(const VxSurf* s, int x, int y, uint32_t p) {
  if (x < s->cx1 || x > s->cx2 || y < s->cy1 || y > s->cy2) return;
  uint8_t* d = s->px + (size_t)y * (size_t)s->pitch + (size_t)x * (size_t)s->bpp;
  if (s->bpp == 4) memcpy(d, &p, 4);
  else if (s->bpp == 2) {
    const uint16_t v = (uint16_t)p;
    memcpy(d, &v, 2);
  } else {
    *d = (uint8_t)p;
  }
}

uint32_t vxh_GfxRead(const VxSurf* s, int x, int y) {
  const uint8_t* d = s->px + (size_t)y * (size_t)s->pitch + (size_t)x * (size_t)s->bpp;
  if (s->bpp == 4) {
    uint32_t v;
    memcpy(&v, d, 4);
    return v;
  }
  if (s->bpp == 2) {
    uint16_t v;
    memcpy(&v, d, 2);
    return v;
  }
  return *d;
}

void vxh_GfxHLine(const VxSurf* s, int x1, int x2, int y, uint32_t p) {
  if (y < s->cy1 || y > s->cy2) return;
  if (x1 > x2) {
    int t = x1;
    x1 = x2;
    x2 = t;
  }
  if (x1 < s->cx1) x1 = s->cx1;
  if (x2 > s->cx2) x2 = s->cx2;
  if (x1 > x2) return;
  uint8_t* row = s->px + (size_t)y * (size_t)s->pitch;
  if (s->bpp == 1) {
    memset(row + x1, (int)(p & 0xFF), (size_t)(x2 - x1 + 1));
  } else if (s->bpp == 4) {
    uint32_t* d = (uint32_t*)(void*)(row) + x1;
    for (int x = x1; x <= x2; ++x) *d++ = p;
  } else {
    uint16_t* d = (uint16_t*)(void*)(row) + x1;
    for (int x = x1; x <= x2; ++x) *d++ = (uint16_t)p;
  }
}

/* Cuts the segment (x1, y1)-(x1 + dx, y1 + dy) to the clip rectangle
 * (widened by half a pixel): *t0 and *t1 are the parts of the way where it
 * enters and leaves; 0 when it misses the rectangle. */
static int ClipSpan(const VxSurf* s, double x1, double y1, double dx, double dy, double* t0, double* t1) {
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 - (s->cx1 - 0.5), (s->cx2 + 0.5) - x1, y1 - (s->cy1 - 0.5), (s->cy2 + 0.5) - y1};
  *t0 = 0, *t1 = 1;
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return 0;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      if (t > *t1) return 0;
      if (t > *t0) *t0 = t;
    } else {
      if (t < *t0) return 0;
      if (t < *t1) *t1 = t;
    }
  }
  return 1;
}

/* Bresenham; the style's bit 15 goes with the first pixel and the pattern
 * turns once per pixel. A line with an end outside the clip rectangle is
 * cut to it first, so a far-away end costs no time and cannot overflow the
 * stepping; the pattern keeps the phase it has at the cut. */
void vxh_GfxLineTo(const VxSurf* s, int x1, int y1, int x2, int y2, uint32_t p, uint32_t style) {
  style &= 0xFFFF;
  if (y1 == y2 && style == 0xFFFF) {
    vxh_GfxHLine(s, x1, x2, y1, p);
    return;
  }
  uint32_t bit = 0x8000;
  if (x1 < s->cx1 || x1 > s->cx2 || y1 < s->cy1 || y1 > s->cy2 || x2 < s->cx1 || x2 > s->cx2 || y2 < s->cy1 ||
      y2 > s->cy2) {
    const double dx = (double)x2 - x1, dy = (double)y2 - y1;
    double t0, t1;
    if (!ClipSpan(s, x1, y1, dx, dy, &t0, &t1)) return;
    const int nx1 = (int)lround(x1 + t0 * dx), ny1 = (int)lround(y1 + t0 * dy);
    const int nx2 = (int)lround(x1 + t1 * dx), ny2 = (int)lround(y1 + t1 * dy);
    const int64_t ax = llabs((int64_t)nx1 - x1), ay = llabs((int64_t)ny1 - y1);
    const int skipped = (int)((ax > ay ? ax : ay) % 16);
    for (int i = 0; i < skipped; ++i) bit = bit == 1 ? 0x8000 : bit >> 1;
    x1 = nx1, y1 = ny1, x2 = nx2, y2 = ny2;
  }
  int dx = abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  int dy = -abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  int e = dx + dy;
  for (;;) {
    if (style & bit) vxh_GfxPlot(s, x1, y1, p);
    bit = bit == 1 ? 0x8000 : bit >> 1;
    if (x1 == x2 && y1 == y2) break;
    const int e2 = 2 * e;
    if (e2 >= dy) {
      e += dy;
      x1 += sx;
    }
    if (e2 <= dx) {
      e += dx;
      y1 += sy;
    }
  }
}

/* ---- coordinates ---- */

void vxh_GfxSortClip(int* x1, int* y1, int* x2, int* y2, int w, int h) {
  if (*x1 > *x2) {
    const int t = *x1;
    *x1 = *x2;
    *x2 = t;
  }
  if (*y1 > *y2) {
    const int t = *y1;
    *y1 = *y2;
    *y2 = t;
  }
  if (w <= 0 || h <= 0) return;
  if (*x1 < 0) *x1 = 0;
  if (*y1 < 0) *y1 = 0;
  if (*x2 >= w) *x2 = w - 1;
  if (*y2 >= h) *y2 = h - 1;
}

static void ViewSize(const VxSurf* s, int* w, int* h) {
  if (s->screen) {
    *w = G.vx2 - G.vx1 + 1;
    *h = G.vy2 - G.vy1 + 1;
  } else {
    *w = s->w;
    *h = s->h;
  }
}

/* Logical coordinates to the viewport's own pixels (0,0 its top left). */
static void ToView(const VxSurf* s, float x, float y, float* vx, float* vy) {
  if (s->screen && G.window && G.wx2 != G.wx1 && G.wy2 != G.wy1) {
    int w, h;
    ViewSize(s, &w, &h);
    *vx = (x - G.wx1) * (float)(w - 1) / (G.wx2 - G.wx1);
    *vy = G.windowScreen ? (y - G.wy1) * (float)(h - 1) / (G.wy2 - G.wy1)
                         : (G.wy2 - y) * (float)(h - 1) / (G.wy2 - G.wy1);
  } else {
    *vx = x;
    *vy = y;
  }
}

int vxh_GfxPixelCoord(float v) {
  const float lim = 536870912.0f;
  if (!(v > -lim)) return v != v ? 0 : -(int)lim;
  if (v >= lim) return (int)lim;
  return (int)lrintf(v);
}

void vxh_GfxToPhys(const VxSurf* s, float x, float y, int* px, int* py) {
  float vx, vy;
  ToView(s, x, y, &vx, &vy);
  if (s->screen && !G.viewScreen) {
    vx += (float)G.vx1;
    vy += (float)G.vy1;
  }
  *px = vxh_GfxPixelCoord(vx);
  *py = vxh_GfxPixelCoord(vy);
}

void vxh_GfxToLogical(const VxSurf* s, float px, float py, float* x, float* y) {
  if (s->screen && !G.viewScreen) {
    px -= (float)G.vx1;
    py -= (float)G.vy1;
  }
  if (s->screen && G.window && G.wx2 != G.wx1 && G.wy2 != G.wy1) {
    int w, h;
    ViewSize(s, &w, &h);
    *x = G.wx1 + px * (G.wx2 - G.wx1) / (float)(w > 1 ? w - 1 : 1);
    *y = G.windowScreen ? G.wy1 + py * (G.wy2 - G.wy1) / (float)(h > 1 ? h - 1 : 1)
                        : G.wy2 - py * (G.wy2 - G.wy1) / (float)(h > 1 ? h - 1 : 1);
  } else {
    *x = px;
    *y = py;
  }
}

/* PMAP(c, 0|1): logical x|y to the viewport's pixels; 2|3 the reverse. */
float vx_GfxPMap(float c, int32_t fn) {
  GFX_ENTER();
  VxSurf s;
  float r = 0;
  if (!vxh_GfxSurf(NULL, &s)) {
    vxh_SetError(VX_ERR_ILLEGAL_CALL);
  } else if (fn == 0 || fn == 1) {
    float vx, vy;
    ToView(&s, c, c, &vx, &vy);
    r = rintf(fn == 0 ? vx : vy);
  } else if (fn == 2 || fn == 3) {
    float x, y;
    const float off = G.viewScreen ? 0.0f : (float)(fn == 2 ? G.vx1 : G.vy1);
    vxh_GfxToLogical(&s, c + off, c + off, &x, &y);
    r = fn == 2 ? x : y;
  } else {
    vxh_SetError(VX_ERR_ILLEGAL_CALL);
  }
  GFX_LEAVE();
  return r;
}

/* POINT(n): the graphics cursor; 0 and 1 in the viewport's pixels, 2 and 3
 * in logical coordinates. */
float vx_GfxCursor(int32_t n) {
  GFX_ENTER();
  VxSurf s;
  float r = 0;
  if (vxh_GfxSurf(NULL, &s)) {
    if (n == 2) r = G.lastX;
    else if (n == 3) r = G.lastY;
    else if (n == 0 || n == 1) {
      float vx, vy;
      ToView(&s, G.lastX, G.lastY, &vx, &vy);
      r = rintf(n == 0 ? vx : vy);
    }
  }
  GFX_LEAVE();
  return r;
}

void vx_GfxView(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t fill, int32_t border, int32_t flags) {
  GFX_ENTER();
  if (!G.open) {
    vxh_SetError(VX_ERR_ILLEGAL_CALL);
    GFX_LEAVE();
    return;
  }
  if (x1 == -32768 && y1 == -32768 && x2 == -32768 && y2 == -32768) {
    G.vx1 = 0, G.vy1 = 0, G.vx2 = G.w - 1, G.vy2 = G.h - 1;
    G.viewScreen = 0;
  } else if ((x1 < 0 && x2 < 0) || (y1 < 0 && y2 < 0) || (x1 >= G.w && x2 >= G.w) || (y1 >= G.h && y2 >= G.h)) {
    /* A viewport wholly off the screen would leave nothing to draw on. */
    vxh_SetError(VX_ERR_ILLEGAL_CALL);
  } else {
    vxh_GfxSortClip(&x1, &y1, &x2, &y2, G.w, G.h);
    G.vx1 = x1, G.vy1 = y1, G.vx2 = x2, G.vy2 = y2;
    G.viewScreen = flags & 1;
    VxSurf s;
    vxh_GfxSurf(NULL, &s);
    if (!(flags & 0x80000000u)) {
      const uint32_t p = vxh_GfxPixelOf(&s, (uint32_t)fill);
      for (int y = y1; y <= y2; ++y) vxh_GfxHLine(&s, x1, x2, y, p);
    }
    if (!(flags & 0x40000000u)) {
      s.cx1 = 0, s.cy1 = 0, s.cx2 = G.w - 1, s.cy2 = G.h - 1;
      const uint32_t p = vxh_GfxPixelOf(&s, (uint32_t)border);
      vxh_GfxLineTo(&s, x1 - 1, y1 - 1, x2 + 1, y1 - 1, p, 0xFFFF);
      vxh_GfxLineTo(&s, x1 - 1, y2 + 1, x2 + 1, y2 + 1, p, 0xFFFF);
      vxh_GfxLineTo(&s, x1 - 1, y1 - 1, x1 - 1, y2 + 1, p, 0xFFFF);
      vxh_GfxLineTo(&s, x2 + 1, y1 - 1, x2 + 1, y2 + 1, p, 0xFFFF);
    }
    vxh_GfxTouched();
  }
  GFX_LEAVE();
}

void vx_GfxWindow(float x1, float y1, float x2, float y2, int32_t flags) {
  GFX_ENTER();
  if (x1 == 0 && y1 == 0 && x2 == 0 && y2 == 0) {
    G.window = 0;
  } else if (x1 == x2 || y1 == y2) {
    vxh_SetError(VX_ERR_ILLEGAL_CALL);
  } else {
    G.window = 1;
    G.wx1 = x1 < x2 ? x1 : x2, G.wx2 = x1 < x2 ? x2 : x1;
    G.wy1 = y1 < y2 ? y1 : y2, G.wy2 = y1 < y2 ? y2 : y1;
    G.windowScreen = flags & 1;
  }
  GFX_LEAVE();
}

/* ---- showing the screen ---- */

static uint32_t* shown;
static size_t shownCap;

void vxh_GfxPresent(void) {
  if (!G.open) return;
  G.dirty = 0;
  G.lastPresent = vxh_NowMs();
  if (G.noWindow) return;
  const size_t n = (size_t)G.w * (size_t)G.h;
  if (shownCap < n) {
    free(shown);
    shown = malloc(n * 4);
    shownCap = shown ? n : 0;
    if (!shown) return;
  }
  const uint8_t* src = G.page[G.visible];
  for (int y = 0; y < G.h; ++y) {
    const uint8_t* row = src + (size_t)y * (size_t)G.pitch;
    uint32_t* out = shown + (size_t)y * (size_t)G.w;
    if (G.bpp == 4) {
      const uint32_t* p = (const uint32_t*)(const void*)row;
      for (int x = 0; x < G.w; ++x) out[x] = p[x] | 0xFF000000u;
    } else if (G.bpp == 1) {
      for (int x = 0; x < G.w; ++x) out[x] = 0xFF000000u | G.palette[row[x]];
    } else {
      const uint16_t* p = (const uint16_t*)(const void*)row;
      for (int x = 0; x < G.w; ++x) out[x] = vxh_GfxRgbOf(2, p[x]);
    }
  }
  vxh_WinShow(shown, G.w, G.h);
}

/* The window shows the visible page about sixty times a second while a
 * program draws, whenever it waits for keys, and when the lock ends. */
void vxh_GfxTouched(void) {
  G.dirty = 1;
  if (G.lock || G.noWindow) return;
  if ((++G.touches & 255) != 0 && G.touches > 256) return;
  if (vxh_NowMs() - G.lastPresent >= 16) {
    vxh_GfxPresent();
    vxh_WinPump();
  }
}

void vx_GfxLock(void) {
  GFX_ENTER();
  ++G.lock;
  GFX_LEAVE();
}

void vx_GfxUnlock(int32_t start, int32_t finish) {
  (void)start;
  (void)finish;
  GFX_ENTER();
  if (G.lock > 0) --G.lock;
  if (!G.lock && G.dirty) vxh_GfxPresent();
  GFX_LEAVE();
}

/* SCREENSYNC: waits for the next frame (1/60 s) and shows the screen. */
int32_t vx_GfxWaitVSync(void) {
  GFX_ENTER();
  const int64_t next = G.lastPresent + 16;
  const int64_t now = vxh_NowMs();
  GFX_LEAVE();
  if (next > now) {
    struct timespec ts = {0, (long)(next - now) * 1000000L};
    nanosleep(&ts, NULL);
  }
  GFX_ENTER();
  if (G.open && !G.lock) vxh_GfxPresent();
  vxh_WinPump();
  GFX_LEAVE();
  return 0;
}

void* vx_GfxScreenPtr(void) {
  GFX_ENTER();
  void* p = G.open ? G.page[G.work] : NULL;
  GFX_LEAVE();
  return p;
}

/* ---- the console inside the window ---- */

static int CellH(void) { return G.h >= 400 ? 16 : 8; }

static void DrawCell(int row, int col) {
  VxTextScreen* t = vxh_TextScreen();
  if (row < 1 || col < 1 || row > t->rows || col > t->cols) return;
  const VxCell* c = &t->cells[(size_t)(row - 1) * (size_t)t->cols + (size_t)(col - 1)];
  VxSurf s;
  if (!vxh_GfxSurf(NULL, &s)) return;
  s.cx1 = 0, s.cy1 = 0, s.cx2 = G.w - 1, s.cy2 = G.h - 1;
  const int ch = CellH(), x0 = (col - 1) * 8, y0 = (row - 1) * ch;
  const uint8_t* g = vxh_FontGlyph((unsigned char)c->ch);
  const uint32_t fg = vxh_GfxPixelOf(&s, G.fg), bg = vxh_GfxPixelOf(&s, G.bg);
  for (int y = 0; y < ch; ++y) {
    const uint8_t bits = g[ch == 16 ? y / 2 : y];
    for (int x = 0; x < 8; ++x) vxh_GfxPlot(&s, x0 + x, y0 + y, bits & (0x80 >> x) ? fg : bg);
  }
}

/* Scrolling moves the pixels of the VIEW PRINT lines up one text row. */
static void WinScroll(int top, int bottom) {
  const int ch = CellH();
  int y0 = (top - 1) * ch, y1 = bottom * ch;
  if (y1 > G.h) y1 = G.h;
  uint8_t* px = G.page[G.work];
  if (y1 - y0 > ch) memmove(px + (size_t)y0 * (size_t)G.pitch, px + (size_t)(y0 + ch) * (size_t)G.pitch,
                            (size_t)(y1 - y0 - ch) * (size_t)G.pitch);
  VxSurf s;
  vxh_GfxSurf(NULL, &s);
  s.cx1 = 0, s.cy1 = 0, s.cx2 = G.w - 1, s.cy2 = G.h - 1;
  const uint32_t bg = vxh_GfxPixelOf(&s, G.bg);
  for (int y = y1 - ch; y < y1; ++y) vxh_GfxHLine(&s, 0, G.w - 1, y, bg);
}

/* PRINT on a graphics screen: the text screen has drawn its cells. */
static int WinWrite(const char* p, size_t n) {
  (void)p;
  (void)n;
  vxh_GfxTouched();
  return 1;
}

static void WinCls(int mode) {
  GFX_ENTER();
  VxSurf s;
  if (!vxh_GfxSurf(NULL, &s)) {
    GFX_LEAVE();
    return;
  }
  if (mode != 2) {
    /* CLS 0 clears the whole screen; CLS 1 and CLS alone the viewport. */
    if (mode == 0) s.cx1 = 0, s.cy1 = 0, s.cx2 = G.w - 1, s.cy2 = G.h - 1;
    const uint32_t bg = vxh_GfxPixelOf(&s, G.bg);
    for (int y = s.cy1; y <= s.cy2; ++y) vxh_GfxHLine(&s, s.cx1, s.cx2, y, bg);
    G.lastX = G.lastY = 0;
    if (!G.window && !G.viewScreen) {
      G.lastX = (float)(G.vx2 - G.vx1) / 2;
      G.lastY = (float)(G.vy2 - G.vy1) / 2;
    }
    vxh_GfxTouched();
  } else if (mode == 2) {
    VxTextScreen* t = vxh_TextScreen();
    const uint32_t bg = vxh_GfxPixelOf(&s, G.bg);
    for (int y = (t->top - 1) * CellH(); y < t->bottom * CellH() && y < G.h; ++y) vxh_GfxHLine(&s, 0, G.w - 1, y, bg);
  }
  GFX_LEAVE();
}

static int32_t WinColor(int32_t fg, int32_t bg, int32_t omitted) {
  GFX_ENTER();
  const int32_t before = G.bpp == 1 ? (int32_t)((G.fg & 0xFF) | ((G.bg & 0xFF) << 16)) : (int32_t)G.fg;
  if (!(omitted & 1)) G.fg = (uint32_t)fg;
  if (!(omitted & 2)) G.bg = (uint32_t)bg;
  VxTextScreen* t = vxh_TextScreen();
  t->fg = G.fg;
  t->bg = G.bg;
  GFX_LEAVE();
  return before;
}

static void WinPumpHook(void) {
  GFX_ENTER();
  if (G.dirty && !G.lock) vxh_GfxPresent();
  vxh_WinPump();
  GFX_LEAVE();
}

static int WinMultikey(int sc) { return vxh_WinKeyDown(sc); }

static const VxScreenHooks kWinHooks = {WinWrite, DrawCell, WinScroll, WinCls, WinColor, WinPumpHook, WinMultikey,
                                        vxh_WinMouse, vxh_WinSetMouse, NULL};
/* A screen without a window: keys and the mouse come from the terminal. */
static const VxScreenHooks kMemoryHooks = {WinWrite, DrawCell, WinScroll, WinCls, WinColor, NULL, NULL,
                                           NULL, NULL, NULL};

/* ---- screen modes ---- */

static void FreePages(void) {
  if (G.page)
    for (int i = 0; i < G.pages; ++i) free(G.page[i]);
  free(G.page);
  G.page = NULL;
  G.pages = 0;
}

static void Shutdown(void) {
  GFX_ENTER();
  if (G.open && G.dirty && !G.noWindow) vxh_GfxPresent();
  vxh_WinClose();
  FreePages();
  G.open = 0;
  vxh_screen = NULL;
  GFX_LEAVE();
}

static void CloseScreen(void) {
  Shutdown();
  VxTextScreen* t = vxh_TextScreen();
  t->fg = 7, t->bg = 0;
  vxh_TextResize(80, 25);
}

/* Opens a w x h screen of depth bits per pixel; flags bit 0 asks for full
 * screen, -1 for no window at all (drawing in memory). */
static int32_t OpenScreen(int mode, int w, int h, int depth, int pages, int flags) {
  if (w < 1 || h < 1 || w > 16384 || h > 16384 || pages < 0 || pages > 64) return vxh_SetError(VX_ERR_ILLEGAL_CALL);
  int bpp;
  if (depth <= 8) bpp = 1;
  else if (depth <= 16) bpp = 2;
  else bpp = 4;
  if (depth != 1 && depth != 2 && depth != 4 && depth != 8 && depth != 15 && depth != 16 && depth != 24 && depth != 32)
    return vxh_SetError(VX_ERR_ILLEGAL_CALL);
  if (pages == 0) pages = 1;
  const int pitch = ((w * bpp) + 15) & ~15;
  uint8_t** page = calloc((size_t)pages, sizeof *page);
  if (!page) return vxh_SetError(VX_ERR_OUT_OF_MEMORY);
  for (int i = 0; i < pages; ++i) {
    page[i] = calloc((size_t)pitch, (size_t)h);
    if (!page[i]) {
      for (int k = 0; k < i; ++k) free(page[k]);
      free(page);
      return vxh_SetError(VX_ERR_OUT_OF_MEMORY);
    }
  }
  static int finaliser;
  if (!finaliser) {
    finaliser = 1;
    vx_hFinaliserPush(Shutdown);
  }
  FreePages();
  G.open = 1;
  G.mode = mode;
  G.w = w, G.h = h, G.depth = depth, G.bpp = bpp, G.pitch = pitch;
  G.page = page, G.pages = pages, G.work = 0, G.visible = 0;
  G.palSize = depth >= 8 ? 256 : 1 << depth;
  vxh_GfxResetPalette();
  G.fg = vxh_GfxDefaultFg();
  G.bg = 0;
  G.vx1 = 0, G.vy1 = 0, G.vx2 = w - 1, G.vy2 = h - 1, G.viewScreen = 0;
  G.window = 0;
  G.lastX = (float)w / 2, G.lastY = (float)h / 2;
  G.lock = 0;
  G.drawAngle = 0, G.drawScale = 1.0f;
  G.noWindow = flags == -1;
  int32_t e = 0;
  if (!G.noWindow) {
    e = vxh_WinOpen(w, h, flags & 1);
    if (e) G.noWindow = 1; /* the screen still works, in memory */
  }
  VxTextScreen* t = vxh_TextScreen();
  vxh_TextResize(w / 8, h / CellH());
  t->fg = G.fg, t->bg = G.bg;
  vxh_screen = G.noWindow ? &kMemoryHooks : &kWinHooks;
  vxh_GfxPresent();
  return e ? vxh_SetError(e) : 0;
}

int32_t vx_GfxScreenRes(int32_t w, int32_t h, int32_t depth, int32_t pages, int32_t flags, int32_t rate) {
  (void)rate;
  GFX_ENTER();
  vxh_FlushAll();
  int32_t r = OpenScreen(-1, w, h, depth == 0 ? 8 : depth, pages, flags);
  GFX_LEAVE();
  return r;
}

/* The classic modes: size and colours. */
static const struct {
  int mode, w, h, depth;
} kModes[] = {{1, 320, 200, 2},  {2, 640, 200, 1},   {7, 320, 200, 4},   {8, 640, 200, 4},   {9, 640, 350, 4},
              {11, 640, 480, 1}, {12, 640, 480, 4},  {13, 320, 200, 8},  {14, 320, 240, 8},  {15, 400, 300, 8},
              {16, 512, 384, 8}, {17, 640, 400, 8},  {18, 640, 480, 8},  {19, 800, 600, 8},  {20, 1024, 768, 8},
              {21, 1280, 1024, 8}};

int32_t vx_GfxScreen(int32_t mode, int32_t depth, int32_t pages, int32_t flags, int32_t rate) {
  (void)rate;
  GFX_ENTER();
  vxh_FlushAll();
  int32_t r = 0;
  if (mode == 0) {
    if (G.open) CloseScreen();
  } else {
    r = vxh_SetError(VX_ERR_ILLEGAL_CALL);
    for (size_t i = 0; i < sizeof kModes / sizeof kModes[0]; ++i) {
      if (kModes[i].mode != mode) continue;
      /* The depth counts for the 256-colour modes, which may ask for more. */
      const int d = kModes[i].depth == 8 && depth > 8 ? depth : kModes[i].depth;
      r = OpenScreen(mode, kModes[i].w, kModes[i].h, d, pages, flags);
    }
  }
  GFX_LEAVE();
  return r;
}

int32_t vx_GfxScreenQB(int32_t mode, int32_t active, int32_t visible) {
  int32_t r = vx_GfxScreen(mode, 8, active > 0 || visible > 0 ? 2 + (active > visible ? active : visible) : 0, 0, 0);
  if (!r && (active > 0 || visible > 0)) vx_PageSet(active, visible);
  return r;
}

/* ---- pages ---- */

/* SCREENSET work, visible (-1 keeps one); the result is the pages before:
 * work in the low byte, visible in the next. */
int32_t vx_GfxPageSet(int32_t work, int32_t visible) {
  GFX_ENTER();
  int32_t before = G.open ? (G.work | (G.visible << 8)) : 0;
  if (!G.open || work >= G.pages || visible >= G.pages || work < -1 || visible < -1) {
    vxh_SetError(VX_ERR_ILLEGAL_CALL);
  } else {
    if (work >= 0) G.work = work;
    if (visible >= 0 && visible != G.visible) {
      G.visible = visible;
      vxh_GfxPresent();
    }
  }
  GFX_LEAVE();
  return before;
}

int32_t vx_PageSet(int32_t work, int32_t visible) {
  if (!vxh_gfx.open) return work <= 0 && visible <= 0 ? 0 : vxh_SetError(VX_ERR_ILLEGAL_CALL);
  return vx_GfxPageSet(work, visible);
}

/* PCOPY src, dst and SCREENCOPY/FLIP (src defaults to the work page, dst
 * to the visible one). */
static int32_t CopyPage(int32_t src, int32_t dst) {
  if (!G.open) return vxh_SetError(VX_ERR_ILLEGAL_CALL);
  if (src == -1) src = G.work;
  if (dst == -1) dst = G.visible;
  if (src < 0 || dst < 0 || src >= G.pages || dst >= G.pages) return vxh_SetError(VX_ERR_ILLEGAL_CALL);
  if (src != dst) memcpy(G.page[dst], G.page[src], (size_t)G.pitch * (size_t)G.h);
  if (dst == G.visible) vxh_GfxPresent();
  return 0;
}

int32_t vx_PageCopy(int32_t src, int32_t dst) {
  if (!vxh_gfx.open) return src <= 0 && dst <= 0 ? 0 : vxh_SetError(VX_ERR_ILLEGAL_CALL);
  GFX_ENTER();
  int32_t r = CopyPage(src, dst);
  GFX_LEAVE();
  return r;
}

int32_t vx_GfxFlip(int32_t src, int32_t dst) {
  GFX_ENTER();
  int32_t r = CopyPage(src, dst);
  GFX_LEAVE();
  return r;
}

/* ---- palettes ---- */

/* PALETTE: no arguments resets; index, colour (0xRRGGBB); index, r, g, b. */
void vx_GfxPalette(int32_t index, int32_t a, int32_t g, int32_t b) {
  GFX_ENTER();
  if (!G.open || G.bpp != 1) {
    if (!G.open) vxh_SetError(VX_ERR_ILLEGAL_CALL);
  } else if (index == -1 && a == -1) {
    vxh_GfxResetPalette();
    G.dirty = 1;
    vxh_GfxTouched();
  } else if (index < 0 || index >= G.palSize || a == -1) {
    vxh_SetError(VX_ERR_ILLEGAL_CALL);
  } else {
    G.palette[index] = g == -1 ? (uint32_t)a & 0xFFFFFF
                               : ((uint32_t)(a & 255) << 16) | ((uint32_t)(g & 255) << 8) | (uint32_t)(b & 255);
    vxh_GfxTouched();
  }
  GFX_LEAVE();
}

static void PaletteGet(int32_t index, void* p1, void* p2, void* p3, int wide) {
  GFX_ENTER();
  uint32_t c = 0;
  if (G.open && index >= 0 && index < G.palSize) c = G.palette[index];
  else vxh_SetError(VX_ERR_ILLEGAL_CALL);
  int64_t v[3] = {(int64_t)c, -1, -1};
  if (p2 || p3) v[0] = (c >> 16) & 255, v[1] = (c >> 8) & 255, v[2] = c & 255;
  void* p[3] = {p1, p2, p3};
  for (int i = 0; i < 3; ++i) {
    if (!p[i] || v[i] < 0) continue;
    if (wide) *(int64_t*)p[i] = v[i];
    else *(int32_t*)p[i] = (int32_t)v[i];
  }
  GFX_LEAVE();
}

void vx_GfxPaletteGet(int32_t index, int32_t* a, int32_t* g, int32_t* b) { PaletteGet(index, a, g, b, 0); }
void vx_GfxPaletteGet64(int32_t index, int64_t* a, int64_t* g, int64_t* b) { PaletteGet(index, a, g, b, 1); }

static void PaletteUsing(void* arr, int wide, int get) {
  GFX_ENTER();
  if (!G.open || !arr) {
    vxh_SetError(VX_ERR_ILLEGAL_CALL);
  } else {
    for (int i = 0; i < G.palSize; ++i) {
      if (get) {
        if (wide) ((int64_t*)arr)[i] = G.palette[i];
        else ((int32_t*)arr)[i] = (int32_t)G.palette[i];
      } else {
        const int64_t v = wide ? ((int64_t*)arr)[i] : ((int32_t*)arr)[i];
        if (v >= 0) G.palette[i] = (uint32_t)v & 0xFFFFFF;
      }
    }
    if (!get) vxh_GfxTouched();
  }
  GFX_LEAVE();
}

void vx_GfxPaletteUsing(int32_t* arr) { PaletteUsing(arr, 0, 0); }
void vx_GfxPaletteUsing64(int64_t* arr) { PaletteUsing(arr, 1, 0); }
void vx_GfxPaletteGetUsing(int32_t* arr) { PaletteUsing(arr, 0, 1); }
void vx_GfxPaletteGetUsing64(int64_t* arr) { PaletteUsing(arr, 1, 1); }

/* ---- images ---- */

/* IMAGECREATE notes in the header's reserved bytes how many bytes of pixels
 * it allocated (8 bytes, then a 4-byte tag), so that GET and BLOAD, which
 * write a new header into a buffer, can refuse a picture that would not
 * fit. A buffer of another making (an array, the program's own memory) has
 * no note: its size is the program's business. */
static const uint8_t kRoomTag[4] = {'v', 'x', 'r', 'm'};

uint64_t vxh_ImageRoom(const void* buffer) {
  const VxImage* img = (const VxImage*)buffer;
  if (img->type != VX_IMAGE_TYPE || memcmp(img->reserved + 8, kRoomTag, 4) != 0) return UINT64_MAX;
  uint64_t n;
  memcpy(&n, img->reserved, 8);
  return n;
}

int vxh_ImageReshape(void* buffer, int w, int h, int bpp) {
  VxImage* img = (VxImage*)buffer;
  const uint32_t pitch = ((uint32_t)(w * bpp) + 15u) & ~15u;
  const uint64_t room = vxh_ImageRoom(img);
  if ((uint64_t)pitch * (uint64_t)h > room) return 0;
  img->type = VX_IMAGE_TYPE;
  img->bpp = bpp;
  img->width = (uint32_t)w;
  img->height = (uint32_t)h;
  img->pitch = pitch;
  if (room == UINT64_MAX) memset(img->reserved, 0, sizeof img->reserved);
  return 1;
}

/* The images IMAGECREATE made that IMAGEDESTROY has not freed yet, so that
 * destroying anything else (an image a second time, a GET array) is
 * refused instead of handing free() memory it does not own. An open-
 * addressed set of pointers; freed slots keep a tombstone until it grows. */
static const void** live;
static size_t liveCap, liveUsed;
#define LIVE_GONE ((const void*)1)

static size_t LiveSlot(const void* p, size_t cap) {
  return (size_t)(((uint64_t)(uintptr_t)p >> 4) * 0x9E3779B97F4A7C15ull >> 20) & (cap - 1);
}

static int LiveAdd(const void* p) {
  if ((liveUsed + 1) * 2 > liveCap) {
    const size_t cap = liveCap ? liveCap * 2 : 64;
    const void** more = calloc(cap, sizeof *more);
    if (!more) return 0;
    size_t used = 0;
    for (size_t i = 0; i < liveCap; ++i) {
      if (!live[i] || live[i] == LIVE_GONE) continue;
      size_t k = LiveSlot(live[i], cap);
      while (more[k]) k = (k + 1) & (cap - 1);
      more[k] = live[i], ++used;
    }
    free(live);
    live = more, liveCap = cap, liveUsed = used;
  }
  size_t k = LiveSlot(p, liveCap);
  while (live[k] && live[k] != LIVE_GONE) k = (k + 1) & (liveCap - 1);
  if (!live[k]) ++liveUsed;
  live[k] = p;
  return 1;
}

/* Takes p out of the set; 0 when it was not in it. */
static int LiveRemove(const void* p) {
  if (!liveCap) return 0;
  for (size_t k = LiveSlot(p, liveCap); live[k]; k = (k + 1) & (liveCap - 1)) {
    if (live[k] == p) {
      live[k] = LIVE_GONE;
      return 1;
    }
  }
  return 0;
}

static VxImage* NewImage(int w, int h, int bpp) {
  if (w < 1 || h < 1 || w > 32768 || h > 32768) return NULL;
  const uint32_t pitch = ((uint32_t)(w * bpp) + 15u) & ~15u;
  const uint64_t room = (uint64_t)pitch * (uint64_t)h;
  VxImage* img = calloc(1, sizeof(VxImage) + (size_t)room);
  if (!img) return NULL;
  if (!LiveAdd(img)) {
    free(img);
    return NULL;
  }
  memcpy(img->reserved, &room, 8);
  memcpy(img->reserved + 8, kRoomTag, 4);
  img->type = VX_IMAGE_TYPE;
  vxh_ImageReshape(img, w, h, bpp);
  return img;
}

/* IMAGECREATE(w, h[, colour][, depth]): flags bit 31 when no colour was
 * given (the image is then filled with the transparent colour). The depth
 * defaults to the screen's. */
void* vx_GfxImageCreate(int32_t w, int32_t h, int32_t colour, int32_t depth, int32_t flags) {
  GFX_ENTER();
  int bpp = G.open ? G.bpp : 4;
  if (depth > 0) bpp = depth <= 8 ? 1 : depth <= 16 ? 2 : 4;
  VxImage* img = NewImage(w, h, bpp);
  if (!img) {
    vxh_SetError(VX_ERR_ILLEGAL_CALL);
  } else {
    VxSurf s;
    vxh_GfxSurf(img, &s);
    uint32_t c;
    if (flags & (int32_t)0x80000000u) c = bpp == 4 ? 0xFFFF00FFu : bpp == 2 ? 0xF81Fu : 0;
    else c = vxh_GfxPixelOf(&s, (uint32_t)colour);
    for (int y = 0; y < h; ++y) vxh_GfxHLine(&s, 0, w - 1, y, c);
  }
  GFX_LEAVE();
  return img;
}

void* vx_GfxImageCreateQB(int32_t w, int32_t h, int32_t colour, int32_t depth, int32_t flags) {
  return vx_GfxImageCreate(w, h, colour, depth, flags);
}

/* IMAGEDESTROY of a null pointer does nothing; of anything IMAGECREATE
 * did not make, or made and has freed, it is refused with ERR 1. */
void vx_GfxImageDestroy(const void* img) {
  if (!img) return;
  GFX_ENTER();
  const int ours = LiveRemove(img);
  GFX_LEAVE();
  if (ours) free((void*)img);
  else vxh_SetError(VX_ERR_ILLEGAL_CALL);
}

static int ImageInfo(const void* p, int64_t v[6]) {
  const VxImage* img = (const VxImage*)p;
  if (!img || img->type != VX_IMAGE_TYPE) return 1;
  v[0] = img->width, v[1] = img->height, v[2] = img->bpp, v[3] = img->pitch;
  v[4] = (int64_t)(intptr_t)VX_IMAGE_PIXELS(img);
  v[5] = (int64_t)sizeof(VxImage) + (int64_t)img->pitch * img->height;
  return 0;
}

int32_t vx_GfxImageInfo32(const void* img, int32_t* w, int32_t* h, int32_t* bpp, int32_t* pitch, void** px,
                          int32_t* size) {
  int64_t v[6] = {0, 0, 0, 0, 0, 0};
  const int r = ImageInfo(img, v);
  if (w) *w = (int32_t)v[0];
  if (h) *h = (int32_t)v[1];
  if (bpp) *bpp = (int32_t)v[2];
  if (pitch) *pitch = (int32_t)v[3];
  if (px) *px = (void*)(intptr_t)v[4];
  if (size) *size = (int32_t)v[5];
  return r;
}

int32_t vx_GfxImageInfo64(const void* img, int64_t* w, int64_t* h, int64_t* bpp, int64_t* pitch, void** px,
                          int64_t* size) {
  int64_t v[6] = {0, 0, 0, 0, 0, 0};
  const int r = ImageInfo(img, v);
  if (w) *w = v[0];
  if (h) *h = v[1];
  if (bpp) *bpp = v[2];
  if (pitch) *pitch = v[3];
  if (px) *px = (void*)(intptr_t)v[4];
  if (size) *size = v[5];
  return r;
}

/* ---- POINT, GET and PUT ---- */

int32_t vx_GfxPoint(void* buffer, float x, float y) {
  if (y == -8388607.0f) return (int32_t)vx_GfxCursor((int32_t)x);
  GFX_ENTER();
  VxSurf s;
  int32_t r = -1;
  if (vxh_GfxSurf(buffer, &s)) {
    int px, py;
    vxh_GfxToPhys(&s, x, y, &px, &py);
    /* A 16-bit pixel reads as the RGB colour it shows, as colours are
     * given there; 8-bit pixels are indexes, 32-bit ones are colours. */
    if (px >= s.cx1 && px <= s.cx2 && py >= s.cy1 && py <= s.cy2) {
      const uint32_t v = vxh_GfxRead(&s, px, py);
      r = (int32_t)(s.bpp == 2 ? vxh_GfxRgbOf(2, v) : v);
    }
  }
  GFX_LEAVE();
  return r;
}

/* The two corners of a rectangle statement: coord bit 1 makes the first
 * point relative to the graphics cursor, bit 0 the second relative to the
 * first. The cursor ends at the second point. */
static void TwoPoints(const VxSurf* s, float* x1, float* y1, float* x2, float* y2, int32_t coord, int* p) {
  if (coord & 2) {
    *x1 += vxh_gfx.lastX;
    *y1 += vxh_gfx.lastY;
  }
  if (coord & 1) {
    *x2 += *x1;
    *y2 += *y1;
  }
  if (s->screen) {
    vxh_gfx.lastX = *x2;
    vxh_gfx.lastY = *y2;
  }
  vxh_GfxToPhys(s, *x1, *y1, &p[0], &p[1]);
  vxh_GfxToPhys(s, *x2, *y2, &p[2], &p[3]);
  vxh_GfxSortClip(&p[0], &p[1], &p[2], &p[3], 0, 0);
}

int32_t vx_GfxGet(void* target, float x1, float y1, float x2, float y2, void* buffer, int32_t coord, void* unused) {
  (void)unused;
  GFX_ENTER();
  VxSurf s;
  int32_t r = 0;
  int p[4];
  if (!buffer || !vxh_GfxSurf(target, &s)) {
    r = vxh_SetError(VX_ERR_ILLEGAL_CALL);
  } else {
    TwoPoints(&s, &x1, &y1, &x2, &y2, coord, p);
    const int lx = s.screen ? s.cx1 : 0, ly = s.screen ? s.cy1 : 0;
    const int hx = s.screen ? s.cx2 : s.w - 1, hy = s.screen ? s.cy2 : s.h - 1;
    if (p[0] < lx || p[1] < ly || p[2] > hx || p[3] > hy) {
      r = vxh_SetError(VX_ERR_ILLEGAL_CALL);
    } else {
      VxImage* img = (VxImage*)buffer;
      const int w = p[2] - p[0] + 1, h = p[3] - p[1] + 1;
      if (!vxh_ImageReshape(img, w, h, s.bpp)) r = vxh_SetError(VX_ERR_ILLEGAL_CALL);
      for (int y = 0; !r && y < h; ++y)
        memcpy(VX_IMAGE_PIXELS(img) + (size_t)y * img->pitch,
               s.px + (size_t)(p[1] + y) * (size_t)s.pitch + (size_t)p[0] * (size_t)s.bpp, (size_t)w * (size_t)s.bpp);
    }
  }
  GFX_LEAVE();
  return r;
}

/* The blit handlers copy a w x h block from src to dst, one mode each. The
 * fifth integer argument carries the bytes per pixel in its low byte and
 * the alpha value (0-255, or 0xFFFF for none) in its high half. */
typedef uint32_t (*VxBlender)(uint32_t src, uint32_t dst, void* param);

static uint32_t MaskOf(int bpp) { return bpp == 4 ? 0xFF00FFu : bpp == 2 ? 0xF81Fu : 0u; }

static uint32_t Get(const uint8_t* p, int bpp) {
  if (bpp == 4) {
    uint32_t v;
    memcpy(&v, p, 4);
    return v;
  }
  if (bpp == 2) {
    uint16_t v;
    memcpy(&v, p, 2);
    return v;
  }
  return *p;
}

static void Set(uint8_t* p, int bpp, uint32_t v) {
  if (bpp == 4) memcpy(p, &v, 4);
  else if (bpp == 2) {
    uint16_t s = (uint16_t)v;
    memcpy(p, &s, 2);
  } else {
    *p = (uint8_t)v;
  }
}

static int IsMask(uint32_t v, int bpp) { return bpp == 4 ? (v & 0xFFFFFF) == 0xFF00FF : v == MaskOf(bpp); }

static uint32_t Mix(uint32_t s, uint32_t d, uint32_t a) {
  uint32_t r = 0;
  for (int sh = 0; sh < 24; sh += 8) {
    const uint32_t cs = (s >> sh) & 255, cd = (d >> sh) & 255;
    r |= ((cs * a + cd * (255 - a)) / 255) << sh;
  }
  return r | (d & 0xFF000000u);
}

#define BLIT_LOOP(BODY)                                                         \
  const int bpp = packed & 0xFF;                                                \
  const uint32_t alpha = (uint32_t)packed >> 16;                                \
  (void)alpha;                                                                  \
  for (int32_t y = 0; y < h; ++y) {                                             \
    const uint8_t* sp = src + (size_t)y * (size_t)srcPitch;                     \
    uint8_t* dp = dst + (size_t)y * (size_t)dstPitch;                           \
    for (int32_t x = 0; x < w; ++x, sp += bpp, dp += bpp) {                     \
      const uint32_t s = Get(sp, bpp);                                          \
      const uint32_t d = Get(dp, bpp);                                          \
      (void)d;                                                                  \
      BODY                                                                      \
    }                                                                           \
  }

#define HANDLER(name, BODY)                                                                                   \
  void name(uint8_t* src, uint8_t* dst, int32_t w, int32_t h, int32_t srcPitch, int32_t dstPitch, int32_t packed, \
            void* blender, void* param) {                                                                     \
    (void)blender;                                                                                            \
    (void)param;                                                                                              \
    BLIT_LOOP(BODY)                                                                                           \
  }

HANDLER(vx_hPutTrans, if (!IsMask(s, bpp)) Set(dp, bpp, s);)
HANDLER(vx_hPutPSet, Set(dp, bpp, s);)
HANDLER(vx_hPutPReset, Set(dp, bpp, bpp == 4 ? (~s & 0xFFFFFFu) | (s & 0xFF000000u) : ~s);)
HANDLER(vx_hPutAnd, Set(dp, bpp, s & d);)
HANDLER(vx_hPutOr, Set(dp, bpp, s | d);)
HANDLER(vx_hPutXor, Set(dp, bpp, bpp == 4 ? ((s ^ d) & 0xFFFFFFu) | (d & 0xFF000000u) : s ^ d);)
/* ALPHA without a value: each pixel's own alpha (32-bit images only); the
 * transparent colour is skipped as in every blending mode. */
HANDLER(vx_hPutAlpha, if (!IsMask(s, bpp)) Set(dp, bpp, bpp == 4 ? Mix(s, d, s >> 24) : s);)
HANDLER(vx_hPutBlend,
        if (!IsMask(s, bpp)) Set(dp, bpp, bpp == 4 ? Mix(s, d, alpha > 255 ? 255 : alpha) : s);)
HANDLER(vx_hPutAdd, if (!IsMask(s, bpp)) {
  if (bpp != 4) {
    Set(dp, bpp, s);
  } else {
    const uint32_t a = alpha > 255 ? 255 : alpha;
    uint32_t r = d & 0xFF000000u;
    for (int sh = 0; sh < 24; sh += 8) {
      uint32_t c = ((d >> sh) & 255) + ((s >> sh) & 255) * a / 255;
      r |= (c > 255 ? 255 : c) << sh;
    }
    Set(dp, bpp, r);
  }
})

void vx_hPutCustom(uint8_t* src, uint8_t* dst, int32_t w, int32_t h, int32_t srcPitch, int32_t dstPitch,
                   int32_t packed, void* blender, void* param) {
  VxBlender fn = (VxBlender)(uintptr_t)blender;
  if (!fn) return;
  BLIT_LOOP(Set(dp, bpp, fn(s, d, param));)
}

typedef void (*VxPutHandler)(uint8_t*, uint8_t*, int32_t, int32_t, int32_t, int32_t, int32_t, void*, void*);

void vxh_GfxBlit(const VxSurf* d, int dx, int dy, const VxImage* img, int sx, int sy, int w, int h, void* handler,
                 int32_t alpha, void* blender, void* param) {
  if (dx < d->cx1) {
    sx += d->cx1 - dx;
    w -= d->cx1 - dx;
    dx = d->cx1;
  }
  if (dy < d->cy1) {
    sy += d->cy1 - dy;
    h -= d->cy1 - dy;
    dy = d->cy1;
  }
  if (dx + w - 1 > d->cx2) w = d->cx2 - dx + 1;
  if (dy + h - 1 > d->cy2) h = d->cy2 - dy + 1;
  if (w <= 0 || h <= 0 || !handler) return;
  uint8_t* sp = VX_IMAGE_PIXELS(img) + (size_t)sy * img->pitch + (size_t)sx * (size_t)img->bpp;
  uint8_t* dp = d->px + (size_t)dy * (size_t)d->pitch + (size_t)dx * (size_t)d->bpp;
  const int32_t packed = d->bpp | (int32_t)((uint32_t)(alpha < 0 ? 0xFFFF : alpha & 0xFFFF) << 16);
  ((VxPutHandler)(uintptr_t)handler)(sp, dp, w, h, (int32_t)img->pitch, d->pitch, packed, blender, param);
}

int32_t vx_GfxPut(void* target, float x, float y, void* source, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                  int32_t coord, int32_t mode, void* handler, int32_t alpha, void* blender, void* param) {
  (void)mode;
  GFX_ENTER();
  VxSurf s;
  int32_t r = 0;
  const VxImage* img = (const VxImage*)source;
  if (!img || img->type != VX_IMAGE_TYPE || !vxh_GfxSurf(target, &s)) {
    r = vxh_SetError(VX_ERR_ILLEGAL_CALL);
  } else if (img->bpp != s.bpp) {
    r = vxh_SetError(VX_ERR_ILLEGAL_CALL);
  } else {
    if (coord & 2) {
      x += vxh_gfx.lastX;
      y += vxh_gfx.lastY;
    }
    int px, py;
    vxh_GfxToPhys(&s, x, y, &px, &py);
    int sx = 0, sy = 0, w = (int)img->width, h = (int)img->height;
    if (x1 != -65536) {
      if (coord & 1) {
        x2 += x1;
        y2 += y1;
      }
      vxh_GfxSortClip(&x1, &y1, &x2, &y2, w, h);
      sx = x1, sy = y1, w = x2 - x1 + 1, h = y2 - y1 + 1;
    }
    vxh_GfxBlit(&s, px, py, img, sx, sy, w, h, handler, alpha, blender, param);
    if (s.screen) vxh_GfxTouched();
  }
  GFX_LEAVE();
  return r;
}

/* ---- screen information ---- */

static void ScreenInfo(int64_t v[6], VxStr* driver) {
  GFX_ENTER();
  memset(v, 0, 6 * sizeof v[0]);
  if (G.open) {
    v[0] = G.w, v[1] = G.h, v[2] = G.depth, v[3] = G.bpp, v[4] = G.pitch, v[5] = 60;
  } else {
    int w = 0, h = 0, rate = 0;
    if (vxh_WinDesktop(&w, &h, &rate)) v[0] = w, v[1] = h, v[2] = 32, v[3] = 4, v[4] = (int64_t)w * 4, v[5] = rate;
  }
  if (driver) {
    const char* name = G.open && G.noWindow ? "null" : vxh_WinDriver();
    vxh_StrSet(driver, name, strlen(name));
  }
  GFX_LEAVE();
}

void vx_GfxScreenInfo32(int32_t* w, int32_t* h, int32_t* depth, int32_t* bpp, int32_t* pitch, int32_t* rate,
                        VxStr* driver) {
  int64_t v[6];
  ScreenInfo(v, driver);
  int32_t* out[6] = {w, h, depth, bpp, pitch, rate};
  for (int i = 0; i < 6; ++i)
    if (out[i]) *out[i] = (int32_t)v[i];
}

void vx_GfxScreenInfo64(int64_t* w, int64_t* h, int64_t* depth, int64_t* bpp, int64_t* pitch, int64_t* rate,
                        VxStr* driver) {
  int64_t v[6];
  ScreenInfo(v, driver);
  int64_t* out[6] = {w, h, depth, bpp, pitch, rate};
  for (int i = 0; i < 6; ++i)
    if (out[i]) *out[i] = v[i];
}

void vx_GfxSetWindowTitle(VxStr* title) {
  VxText t = vxh_TextOf(title, -1);
  GFX_ENTER();
  const size_t n = t.n < sizeof G.title - 1 ? t.n : sizeof G.title - 1;
  memcpy(G.title, t.p, n);
  G.title[n] = 0;
  vxh_WinTitle(G.title);
  GFX_LEAVE();
  vxh_TextDone(&t);
}
