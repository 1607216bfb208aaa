/* The graphics screen's private state, shared by its sources: the software
 * framebuffer and its drawing (rt_gfx.c, rt_gfxdraw.c, rt_gfxio.c) and the
 * SDL3 window that shows it (rt_gfxsdl.c). */
#ifndef VXRT_GFX_H
#define VXRT_GFX_H

#include "rt_screen.h"

/* Header of an image buffer (IMAGECREATE, GET, PUT); the pixels follow it,
 * row after row, pitch bytes apart. */
typedef struct VxImage {
  uint32_t type;   /* VX_IMAGE_TYPE */
  int32_t bpp;     /* bytes per pixel: 1, 2 or 4 */
  uint32_t width, height, pitch;
  uint8_t reserved[12];
} VxImage;
#define VX_IMAGE_TYPE 7u
#define VX_IMAGE_PIXELS(img) ((uint8_t*)(img) + sizeof(VxImage))

/* The bytes of pixels an image buffer holds, UINT64_MAX when it does not
 * say (not made by IMAGECREATE). */
uint64_t vxh_ImageRoom(const void* buffer);
/* Writes the header of a w x h picture into a buffer; 0 (nothing written)
 * when the buffer says it has no room for it. */
int vxh_ImageReshape(void* buffer, int w, int h, int bpp);

/* A surface to draw on: the screen's work page or an image. */
typedef struct VxSurf {
  uint8_t* px;
  int w, h, pitch, bpp;
  int cx1, cy1, cx2, cy2; /* clip rectangle, inclusive */
  int screen;             /* 1 for the screen: VIEW and WINDOW apply */
} VxSurf;

typedef struct VxGfx {
  int open;
  int mode;
  int w, h, depth, bpp, pitch;
  int pages, work, visible;
  uint8_t** page;
  uint32_t palette[256];
  int palSize;
  uint32_t fg, bg;
  float lastX, lastY;           /* the graphics cursor, logical */
  int vx1, vy1, vx2, vy2;       /* viewport, physical */
  int viewScreen;               /* VIEW SCREEN: coordinates are absolute */
  int window;                   /* WINDOW set */
  float wx1, wy1, wx2, wy2;
  int windowScreen;             /* WINDOW SCREEN: y grows downwards */
  int lock;
  int dirty;
  int64_t lastPresent;
  unsigned touches;
  int noWindow;                 /* drawing in memory only */
  int drawAngle;                /* DRAW TA, in degrees */
  float drawScale;              /* DRAW S / 4 */
  char title[256];
} VxGfx;

extern VxGfx vxh_gfx;

/* The surface a statement draws on: the work page for a null target. */
int vxh_GfxSurf(void* target, VxSurf* s);
/* A colour argument as a pixel value of the surface's depth. */
uint32_t vxh_GfxPixelOf(const VxSurf* s, uint32_t colour);
/* A pixel value as a 0xAARRGGBB colour (palette looked up). */
uint32_t vxh_GfxRgbOf(int bpp, uint32_t pixel);
void vxh_GfxPlot(const VxSurf* s, int x, int y, uint32_t pixel);
uint32_t vxh_GfxRead(const VxSurf* s, int x, int y);
void vxh_GfxHLine(const VxSurf* s, int x1, int x2, int y, uint32_t pixel);
void vxh_GfxLineTo(const VxSurf* s, int x1, int y1, int x2, int y2, uint32_t pixel, uint32_t style);
/* Orders a rectangle's corners and clips them to 0..w-1, 0..h-1 (not
 * when w or h is 0). */
void vxh_GfxSortClip(int* x1, int* y1, int* x2, int* y2, int w, int h);
/* The surface of a drawing statement, with the graphics lock taken; 0
 * (ERR set, lock released) when there is none. */
int vxh_GfxBegin(void* target, VxSurf* s);
/* A coordinate or a length as whole pixels, held to +-2^29 so that sums
 * of two stay in range. */
int vxh_GfxPixelCoord(float v);
/* Logical to physical (surface) coordinates and back. */
void vxh_GfxToPhys(const VxSurf* s, float x, float y, int* px, int* py);
void vxh_GfxToLogical(const VxSurf* s, float px, float py, float* x, float* y);
/* After drawing on the screen: shows the work page now and then. */
void vxh_GfxTouched(void);
void vxh_GfxPresent(void);
uint32_t vxh_GfxDefaultFg(void);
void vxh_GfxResetPalette(void);
void vxh_FloodFill(const VxSurf* s, int x, int y, uint32_t fill, uint32_t border, const uint8_t* tile, int tileRows);
const uint8_t* vxh_FontGlyph(unsigned char ch);
/* Blits the (sx, sy, w, h) part of an image at (dx, dy) of a surface
 * through a PUT handler, clipped to the surface's clip rectangle. */
void vxh_GfxBlit(const VxSurf* d, int dx, int dy, const VxImage* img, int sx, int sy, int w, int h, void* handler,
                 int32_t alpha, void* blender, void* param);

/* The window (rt_gfxsdl.c). */
/* Opens or resizes the window for the screen; 0 or an error number. */
int32_t vxh_WinOpen(int w, int h, int fullscreen);
void vxh_WinClose(void);
/* Shows 32-bit pixels (w x h, pitch w * 4) in the window. */
void vxh_WinShow(const uint32_t* argb, int w, int h);
void vxh_WinPump(void);
int vxh_WinKeyDown(int scancode);
int vxh_WinMouse(int* x, int* y, int* wheel, int* buttons, int* clip);
int vxh_WinSetMouse(int x, int y, int cursor, int clip);
void vxh_WinTitle(const char* title);
const char* vxh_WinDriver(void);
/* The display's modes of a depth, one per call (start with first = 1);
 * 0 after the last. */
int32_t vxh_WinModes(int first);
int vxh_WinDesktop(int* w, int* h, int* rate);

#if VXRT_MT
extern pthread_mutex_t vxh_gfxLock;
#define GFX_ENTER() pthread_mutex_lock(&vxh_gfxLock)
#define GFX_LEAVE() pthread_mutex_unlock(&vxh_gfxLock)
#else
#define GFX_ENTER() ((void)0)
#define GFX_LEAVE() ((void)0)
#endif

#endif
