/* The drawing statements: PSET and PRESET, LINE (with box, fill and
 * style), CIRCLE (arcs, aspect, fill), PAINT (border colour and tile
 * patterns), DRAW and DRAW STRING. Points pass through WINDOW and VIEW; a
 * target image is drawn on in its own pixels. */
#include "rt_gfx.h"

#include <ctype.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>

#define G vxh_gfx
#define NO_COLOUR 0x80000000u
#define NO_BORDER 0x40000000u

/* The colour of a statement: its argument, or the current foreground. */
static uint32_t Colour(const VxSurf* s, int32_t colour, int32_t coord) {
  return vxh_GfxPixelOf(s, (uint32_t)coord & NO_COLOUR ? G.fg : (uint32_t)colour);
}

int vxh_GfxBegin(void* target, VxSurf* s) {
  GFX_ENTER();
  if (vxh_GfxSurf(target, s)) return 1;
  vxh_SetError(VX_ERR_ILLEGAL_CALL);
  GFX_LEAVE();
  return 0;
}

/* One point: coord bit 0 makes it relative to the graphics cursor. */
static void OnePoint(const VxSurf* s, float* x, float* y, int32_t coord, int* px, int* py) {
  if (coord & 1) {
    *x += G.lastX;
    *y += G.lastY;
  }
  if (s->screen) {
    G.lastX = *x;
    G.lastY = *y;
  }
  vxh_GfxToPhys(s, *x, *y, px, py);
}

static void Done(const VxSurf* s) {
  if (s->screen) vxh_GfxTouched();
}

void vx_GfxPset(void* target, float x, float y, int32_t colour, int32_t coord, int32_t preset) {
  VxSurf s;
  if (!vxh_GfxBegin(target, &s)) return;
  int px, py;
  OnePoint(&s, &x, &y, coord, &px, &py);
  const uint32_t p = (uint32_t)coord & NO_COLOUR ? vxh_GfxPixelOf(&s, preset ? G.bg : G.fg)
                                                  : vxh_GfxPixelOf(&s, (uint32_t)colour);
  vxh_GfxPlot(&s, px, py, p);
  Done(&s);
  GFX_LEAVE();
}

/* LINE: type 0 a line, 1 a box, 2 a filled box. */
void vx_GfxLine(void* target, float x1, float y1, float x2, float y2, int32_t colour, int32_t type, int32_t style,
                int32_t coord) {
  VxSurf s;
  if (!vxh_GfxBegin(target, &s)) return;
  const uint32_t p = Colour(&s, colour, coord);
  if (coord & 2) {
    x1 += G.lastX;
    y1 += G.lastY;
  }
  if (coord & 1) {
    x2 += x1;
    y2 += y1;
  }
  if (s.screen) {
    G.lastX = x2;
    G.lastY = y2;
  }
  int a, b, c, d;
  vxh_GfxToPhys(&s, x1, y1, &a, &b);
  vxh_GfxToPhys(&s, x2, y2, &c, &d);
  const uint32_t st = (uint32_t)style & 0xFFFF;
  if (type == 2) {
    /* Only the rows inside the clip rectangle are walked. */
    int top = b < d ? b : d, bottom = b < d ? d : b;
    if (top < s.cy1) top = s.cy1;
    if (bottom > s.cy2) bottom = s.cy2;
    for (int y = top; y <= bottom; ++y) vxh_GfxHLine(&s, a, c, y, p);
  } else if (type == 1) {
    vxh_GfxLineTo(&s, a, b, c, b, p, st);
    vxh_GfxLineTo(&s, c, b, c, d, p, st);
    vxh_GfxLineTo(&s, c, d, a, d, p, st);
    vxh_GfxLineTo(&s, a, d, a, b, p, st);
  } else {
    vxh_GfxLineTo(&s, a, b, c, d, p, st);
  }
  Done(&s);
  GFX_LEAVE();
}

/* A filled ellipse row by row; the outline by the midpoint method, four
 * symmetric points per step. */
static void Ellipse(const VxSurf* s, int cx, int cy, int rx, int ry, uint32_t p, int fill) {
  if (fill || rx == 0 || ry == 0) {
    /* Only the rows inside the clip rectangle are walked. */
    const int64_t lo = (int64_t)s->cy1 - cy, hi = (int64_t)s->cy2 - cy;
    const int y0 = lo > -ry ? (int)lo : -ry, y1 = hi < ry ? (int)hi : ry;
    for (int y = y0; y <= y1; ++y) {
      const double f = ry ? 1.0 - ((double)y * y) / ((double)ry * ry) : 1.0;
      const int half = (int)lrint(rx * sqrt(f > 0 ? f : 0));
      if (fill || rx == 0 || ry == 0) vxh_GfxHLine(s, cx - half, cx + half, cy + y, p);
    }
    return;
  }
  const double a2 = (double)rx * rx, b2 = (double)ry * ry;
  int x = 0, y = ry;
  double d1 = b2 - a2 * ry + 0.25 * a2;
  double dx = 2 * b2 * x, dy = 2 * a2 * y;
  while (dx < dy) {
    vxh_GfxPlot(s, cx + x, cy + y, p);
    vxh_GfxPlot(s, cx - x, cy + y, p);
    vxh_GfxPlot(s, cx + x, cy - y, p);
    vxh_GfxPlot(s, cx - x, cy - y, p);
    if (d1 < 0) {
      ++x;
      dx += 2 * b2;
      d1 += dx + b2;
    } else {
      ++x;
      --y;
      dx += 2 * b2;
      dy -= 2 * a2;
      d1 += dx - dy + b2;
    }
  }
  double d2 = b2 * (x + 0.5) * (x + 0.5) + a2 * (y - 1) * (y - 1) - a2 * b2;
  while (y >= 0) {
    vxh_GfxPlot(s, cx + x, cy + y, p);
    vxh_GfxPlot(s, cx - x, cy + y, p);
    vxh_GfxPlot(s, cx + x, cy - y, p);
    vxh_GfxPlot(s, cx - x, cy - y, p);
    if (d2 > 0) {
      --y;
      dy -= 2 * a2;
      d2 += a2 - dy;
    } else {
      --y;
      ++x;
      dx += 2 * b2;
      dy -= 2 * a2;
      d2 += dx - dy + a2;
    }
  }
}

/* Past this radius an outline is drawn as chords: the pixel walk would take
 * one step per pixel of a circle mostly off the surface. */
static const float kArcLimit = 65536.0f;
static const int kArcChords = 65536;

void vx_GfxEllipse(void* target, float x, float y, float radius, int32_t colour, float aspect, float start, float end,
                   int32_t fill, int32_t coord) {
  VxSurf s;
  if (!vxh_GfxBegin(target, &s)) return;
  const uint32_t p = Colour(&s, colour, coord);
  int cx, cy;
  OnePoint(&s, &x, &y, coord, &cx, &cy);
  /* The radius is in logical x units. */
  float r = fabsf(radius);
  if (s.screen && G.window) {
    int ax, ay, bx, by;
    vxh_GfxToPhys(&s, 0, 0, &ax, &ay);
    vxh_GfxToPhys(&s, r, 0, &bx, &by);
    r = fabsf((float)(bx - ax));
  }
  if (aspect <= 0) aspect = 1.0f;
  float rx = r, ry = r;
  if (aspect < 1) ry = r * aspect;
  else rx = r / aspect;
  const float full = 6.283185307f;
  const int whole = start == 0 && end >= full - 0.0001f && end <= full + 0.001f;
  if (whole && rx <= kArcLimit && ry <= kArcLimit) {
    Ellipse(&s, cx, cy, (int)lrintf(rx), (int)lrintf(ry), p, fill != 0);
  } else if (whole && fill) {
    Ellipse(&s, cx, cy, vxh_GfxPixelCoord(rx), vxh_GfxPixelCoord(ry), p, 1);
  } else {
    /* An arc from start to end (counter-clockwise); a negative angle also
     * draws the radius to it. About one chord per pixel of the way round,
     * and no more than kArcChords in all: a huge radius mostly runs off
     * the surface. */
    float a0 = fabsf(start), a1 = fabsf(end);
    if (whole) a0 = 0, a1 = full;
    if (a1 < a0) a1 += full;
    const float big = rx > ry ? (rx > 1 ? rx : 1) : (ry > 1 ? ry : 1);
    const double want = ceil((double)(a1 - a0) * big);
    const int chords = want < 1 ? 1 : want > kArcChords ? kArcChords : (int)want;
    int px = cx + vxh_GfxPixelCoord(rx * cosf(a0)), py = cy - vxh_GfxPixelCoord(ry * sinf(a0));
    if (start < 0) vxh_GfxLineTo(&s, cx, cy, px, py, p, 0xFFFF);
    for (int i = 1; i <= chords; ++i) {
      const float a = i == chords ? a1 : a0 + (a1 - a0) * (float)i / (float)chords;
      const int nx = cx + vxh_GfxPixelCoord(rx * cosf(a)), ny = cy - vxh_GfxPixelCoord(ry * sinf(a));
      vxh_GfxLineTo(&s, px, py, nx, ny, p, 0xFFFF);
      px = nx, py = ny;
    }
    if (end < 0) vxh_GfxLineTo(&s, cx, cy, px, py, p, 0xFFFF);
  }
  Done(&s);
  GFX_LEAVE();
}

/* Scanline flood fill from (x, y) over every pixel that is not the border
 * colour, inside the clip rectangle. A tile (8 pixels wide, tileRows
 * rows) replaces the fill colour when given. */
void vxh_FloodFill(const VxSurf* s, int x, int y, uint32_t fill, uint32_t border, const uint8_t* tile, int tileRows) {
  if (x < s->cx1 || x > s->cx2 || y < s->cy1 || y > s->cy2) return;
  const int w = s->cx2 - s->cx1 + 1, h = s->cy2 - s->cy1 + 1;
  uint8_t* seen = calloc((size_t)w, (size_t)h);
  size_t cap = 1024, n = 0;
  int* stack = malloc(cap * 2 * sizeof(int));
  if (!seen || !stack) {
    free(seen);
    free(stack);
    vxh_SetError(VX_ERR_OUT_OF_MEMORY);
    return;
  }
#define SEEN(X, Y) seen[(size_t)((Y) - s->cy1) * (size_t)w + (size_t)((X) - s->cx1)]
#define OPEN(X, Y) (!SEEN(X, Y) && vxh_GfxRead(s, X, Y) != border)
  stack[n * 2] = x, stack[n * 2 + 1] = y, ++n;
  while (n) {
    --n;
    int sx = stack[n * 2];
    const int sy = stack[n * 2 + 1];
    if (!OPEN(sx, sy)) continue;
    int l = sx, r = sx;
    while (l > s->cx1 && OPEN(l - 1, sy)) --l;
    while (r < s->cx2 && OPEN(r + 1, sy)) ++r;
    for (int i = l; i <= r; ++i) {
      SEEN(i, sy) = 1;
      uint32_t p = fill;
      if (tile) {
        const uint8_t* t = tile + ((size_t)(sy % tileRows) * 8 + (size_t)(i % 8)) * (size_t)s->bpp;
        p = s->bpp == 4 ? (uint32_t)t[0] | (uint32_t)t[1] << 8 | (uint32_t)t[2] << 16 | (uint32_t)t[3] << 24
            : s->bpp == 2 ? (uint32_t)t[0] | (uint32_t)t[1] << 8 : t[0];
      }
      vxh_GfxPlot(s, i, sy, p);
    }
    for (int dir = -1; dir <= 1; dir += 2) {
      const int ny = sy + dir;
      if (ny < s->cy1 || ny > s->cy2) continue;
      for (int i = l; i <= r; ++i) {
        if (!OPEN(i, ny)) continue;
        if (n == cap) {
          cap *= 2;
          int* more = realloc(stack, cap * 2 * sizeof(int));
          if (!more) {
            n = 0;
            break;
          }
          stack = more;
        }
        stack[n * 2] = i, stack[n * 2 + 1] = ny, ++n;
        while (i < r && OPEN(i + 1, ny)) ++i;
      }
    }
  }
#undef OPEN
#undef SEEN
  free(seen);
  free(stack);
}

/* PAINT (x, y), colour or tile, border. A tile is a string of rows of 8
 * pixels, each pixel in the surface's bytes; the border defaults to the
 * fill colour. */
void vx_GfxPaint(void* target, float x, float y, int32_t colour, int32_t border, VxStr* pattern, int32_t patMode,
                 int32_t coord) {
  VxText t = vxh_TextOf(pattern, -1);
  VxSurf s;
  /* A tile of no rows has nothing to paint with. */
  if (patMode == 1 && t.n == 0) {
    vxh_SetError(VX_ERR_ILLEGAL_CALL);
  } else if (vxh_GfxBegin(target, &s)) {
    int px, py;
    OnePoint(&s, &x, &y, coord & 1, &px, &py);
    const uint32_t fill = Colour(&s, colour, coord);
    uint8_t* tile = NULL;
    int rows = 0;
    if (patMode == 1 && t.n) {
      const size_t rowBytes = (size_t)8 * (size_t)s.bpp;
      rows = (int)((t.n + rowBytes - 1) / rowBytes);
      if (rows > 64) rows = 64;
      tile = calloc((size_t)rows, rowBytes);
      if (tile) memcpy(tile, t.p, t.n < (size_t)rows * rowBytes ? t.n : (size_t)rows * rowBytes);
      else vxh_SetError(VX_ERR_OUT_OF_MEMORY);
    }
    const uint32_t b = (uint32_t)coord & NO_BORDER ? (patMode == 1 ? vxh_GfxPixelOf(&s, G.fg) : fill)
                                                    : vxh_GfxPixelOf(&s, (uint32_t)border);
    if (patMode != 1 || tile) vxh_FloodFill(&s, px, py, fill, b, tile, rows);
    free(tile);
    Done(&s);
    GFX_LEAVE();
  }
  vxh_TextDone(&t);
}

/* ---- DRAW ---- */

typedef struct DrawPen {
  const VxSurf* s;
  float x, y; /* physical */
  uint32_t colour;
} DrawPen;

static int ReadNumber(const char** p, const char* end, double* v) {
  const char* q = *p;
  while (q < end && *q == ' ') ++q;
  int sign = 1;
  if (q < end && (*q == '+' || *q == '-')) sign = *q++ == '-' ? -1 : 1;
  if (q >= end || (!isdigit((unsigned char)*q) && *q != '.')) return 0;
  double n = 0, scale = 0;
  while (q < end && (isdigit((unsigned char)*q) || *q == '.')) {
    if (*q == '.') scale = 1;
    else if (scale) n += (*q - '0') * (scale /= 10);
    else n = n * 10 + (*q - '0');
    ++q;
  }
  *v = sign * n;
  *p = q;
  return 1;
}

static void PenMove(DrawPen* d, float dx, float dy, int draw, int back) {
  /* TA degrees turn counter-clockwise; S scales (4 is one pixel). */
  const double a = G.drawAngle * 3.14159265358979 / 180.0;
  const float rx = (float)(dx * cos(a) + dy * sin(a)) * G.drawScale;
  const float ry = (float)(-dx * sin(a) + dy * cos(a)) * G.drawScale;
  const float nx = d->x + rx, ny = d->y + ry;
  if (draw)
    vxh_GfxLineTo(d->s, vxh_GfxPixelCoord(d->x), vxh_GfxPixelCoord(d->y), vxh_GfxPixelCoord(nx),
                  vxh_GfxPixelCoord(ny), d->colour, 0xFFFF);
  if (!back) d->x = nx, d->y = ny;
}

void vx_GfxDraw(void* target, VxStr* cmd) {
  VxText t = vxh_TextOf(cmd, -1);
  VxSurf s;
  if (!vxh_GfxBegin(target, &s)) {
    vxh_TextDone(&t);
    return;
  }
  DrawPen d = {&s, 0, 0, vxh_GfxPixelOf(&s, G.fg)};
  int px, py;
  vxh_GfxToPhys(&s, G.lastX, G.lastY, &px, &py);
  d.x = (float)px, d.y = (float)py;
  const char* p = t.p;
  const char* end = t.p + t.n;
  int noDraw = 0, back = 0;
  while (p < end) {
    const char c = (char)toupper((unsigned char)*p++);
    double n = 1;
    switch (c) {
      case 'B': noDraw = 1; continue;
      case 'N': back = 1; continue;
      case 'U': case 'D': case 'L': case 'R': case 'E': case 'F': case 'G': case 'H': {
        if (!ReadNumber(&p, end, &n)) n = 1;
        static const char dirs[] = "UDLREFGH";
        static const float vx[8] = {0, 0, -1, 1, 1, 1, -1, -1}, vy[8] = {-1, 1, 0, 0, -1, 1, 1, -1};
        const int k = (int)(strchr(dirs, c) - dirs);
        PenMove(&d, vx[k] * (float)n, vy[k] * (float)n, !noDraw, back);
        break;
      }
      case 'M': {
        while (p < end && *p == ' ') ++p;
        const int rel = p < end && (*p == '+' || *p == '-');
        double mx = 0, my = 0;
        if (!ReadNumber(&p, end, &mx)) goto bad;
        while (p < end && (*p == ' ' || *p == ',')) ++p;
        if (!ReadNumber(&p, end, &my)) goto bad;
        if (rel) {
          PenMove(&d, (float)mx, (float)my, !noDraw, back);
        } else {
          int ax, ay;
          vxh_GfxToPhys(&s, (float)mx, (float)my, &ax, &ay);
          if (!noDraw)
            vxh_GfxLineTo(&s, vxh_GfxPixelCoord(d.x), vxh_GfxPixelCoord(d.y), ax, ay, d.colour, 0xFFFF);
          if (!back) d.x = (float)ax, d.y = (float)ay;
        }
        break;
      }
      case 'C':
        if (!ReadNumber(&p, end, &n)) goto bad;
        d.colour = vxh_GfxPixelOf(&s, (uint32_t)(int64_t)n);
        break;
      case 'S':
        if (!ReadNumber(&p, end, &n) || n < 0) goto bad;
        G.drawScale = (float)(n / 4.0);
        break;
      case 'A':
        if (!ReadNumber(&p, end, &n) || n < 0 || n > 3) goto bad;
        G.drawAngle = (int)n * 90;
        break;
      case 'T':
        if (p >= end || toupper((unsigned char)*p) != 'A') goto bad;
        ++p;
        if (!ReadNumber(&p, end, &n)) goto bad;
        G.drawAngle = (int)n % 360;
        break;
      case 'P': {
        double f = 0, b = 0;
        if (!ReadNumber(&p, end, &f)) goto bad;
        while (p < end && (*p == ' ' || *p == ',')) ++p;
        if (!ReadNumber(&p, end, &b)) goto bad;
        vxh_FloodFill(&s, vxh_GfxPixelCoord(d.x), vxh_GfxPixelCoord(d.y), vxh_GfxPixelOf(&s, (uint32_t)(int64_t)f),
                      vxh_GfxPixelOf(&s, (uint32_t)(int64_t)b), NULL, 0);
        break;
      }
      case ' ': case ';': continue;
      default: goto bad;
    }
    noDraw = back = 0;
  }
  goto done;
bad:
  vxh_SetError(VX_ERR_ILLEGAL_CALL);
done:
  if (s.screen) vxh_GfxToLogical(&s, d.x, d.y, &G.lastX, &G.lastY);
  Done(&s);
  GFX_LEAVE();
  vxh_TextDone(&t);
}

/* ---- DRAW STRING ---- */

/* DRAW STRING (x, y), text[, colour][, font[, mode[, alpha | blender[,
 * parameter]]]]. Without a font the built-in 8x8 font is drawn in the
 * colour. A font image keeps its glyphs side by side from its second row
 * down; its first row holds a version byte (0), the first and the last
 * character, then each character's width. With ALPHA and ADD the colour
 * argument carries the alpha value. The result is 0. */
intptr_t vx_GfxDrawString(void* target, float x, float y, int32_t coord, VxStr* text, int32_t colour, void* font,
                          int32_t mode, void* handler, void* blender, void* param) {
  VxText t = vxh_TextOf(text, -1);
  VxSurf s;
  if (!vxh_GfxBegin(target, &s)) {
    vxh_TextDone(&t);
    return 0;
  }
  int px, py;
  OnePoint(&s, &x, &y, coord & 1, &px, &py);
  const VxImage* f = (const VxImage*)font;
  if (!f) {
    const uint32_t p = Colour(&s, colour, coord);
    for (size_t i = 0; i < t.n; ++i) {
      const uint8_t* g = vxh_FontGlyph((unsigned char)t.p[i]);
      for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
          if (g[r] & (0x80 >> c)) vxh_GfxPlot(&s, px + (int)i * 8 + c, py + r, p);
    }
  } else if (f->type != VX_IMAGE_TYPE || f->height < 2 || f->bpp != s.bpp) {
    vxh_SetError(VX_ERR_ILLEGAL_CALL);
  } else {
    const uint8_t* hdr = VX_IMAGE_PIXELS(f);
    const size_t hdrBytes = (size_t)f->width * (size_t)f->bpp;
    const int first = hdrBytes > 1 ? hdr[1] : 0, last = hdrBytes > 2 ? hdr[2] : -1;
    const int32_t alpha = mode == 6 || mode == 7 || mode == 9 ? colour : -1;
    int cx = px;
    for (size_t i = 0; i < t.n; ++i) {
      const int ch = (unsigned char)t.p[i];
      if (ch < first || ch > last) continue;
      int gx = 0;
      for (int k = first; k < ch; ++k) gx += (size_t)(3 + k - first) < hdrBytes ? hdr[3 + k - first] : 0;
      const int gw = (size_t)(3 + ch - first) < hdrBytes ? hdr[3 + ch - first] : 0;
      if (gx + gw > (int)f->width) break;
      vxh_GfxBlit(&s, cx, py, f, gx, 1, gw, (int)f->height - 1, handler, alpha, blender, param);
      cx += gw;
    }
  }
  Done(&s);
  GFX_LEAVE();
  vxh_TextDone(&t);
  return 0;
}
