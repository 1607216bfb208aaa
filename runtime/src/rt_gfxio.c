/* Graphics files and the rest of the graphics family: BSAVE and BLOAD
 * (BMP files, or raw memory with a 7-byte header), SCREENLIST, row
 * conversion, the VGA palette and retrace ports, SCREENEVENT, and the
 * procedures that answer "not available" here (joystick, GL). */
#include "rt_gfx.h"

#include <stdlib.h>
#include <string.h>
#include <strings.h>

#define G vxh_gfx

static int IsBmp(const char* name, size_t n) { return n >= 4 && strncasecmp(name + n - 4, ".bmp", 4) == 0; }

/* A file name as C text; null for an empty name. */
static char* CName(VxStr* s, size_t* n) {
  VxText t = vxh_TextOf(s, -1);
  char* c = t.n ? malloc(t.n + 1) : NULL;
  if (c) {
    memcpy(c, t.p, t.n);
    c[t.n] = 0;
  }
  *n = t.n;
  vxh_TextDone(&t);
  return c;
}

static void Put16(uint8_t* p, uint32_t v) { p[0] = (uint8_t)v, p[1] = (uint8_t)(v >> 8); }
static void Put32(uint8_t* p, uint32_t v) { Put16(p, v), Put16(p + 2, v >> 16); }
static uint32_t Get16(const uint8_t* p) { return (uint32_t)p[0] | (uint32_t)p[1] << 8; }
static uint32_t Get32(const uint8_t* p) { return Get16(p) | Get16(p + 2) << 16; }

/* Writes a surface as a 24-bit BMP. */
static int32_t SaveBmp(const char* name, const VxSurf* s) {
  const uint32_t rowBytes = ((uint32_t)s->w * 3 + 3) & ~3u;
  const uint32_t size = 54 + rowBytes * (uint32_t)s->h;
  uint8_t hdr[54];
  memset(hdr, 0, sizeof hdr);
  hdr[0] = 'B', hdr[1] = 'M';
  Put32(hdr + 2, size);
  Put32(hdr + 10, 54);
  Put32(hdr + 14, 40);
  Put32(hdr + 18, (uint32_t)s->w);
  Put32(hdr + 22, (uint32_t)s->h);
  Put16(hdr + 26, 1);
  Put16(hdr + 28, 24);
  Put32(hdr + 34, rowBytes * (uint32_t)s->h);
  FILE* f = fopen(name, "wbe");
  if (!f) return VX_ERR_FILE_NOT_FOUND;
  int ok = fwrite(hdr, 1, sizeof hdr, f) == sizeof hdr;
  uint8_t* row = calloc(1, rowBytes);
  for (int y = s->h - 1; ok && row && y >= 0; --y) {
    for (int x = 0; x < s->w; ++x) {
      const uint32_t c = vxh_GfxRgbOf(s->bpp, vxh_GfxRead(s, x, y));
      row[x * 3] = (uint8_t)c, row[x * 3 + 1] = (uint8_t)(c >> 8), row[x * 3 + 2] = (uint8_t)(c >> 16);
    }
    ok = fwrite(row, 1, rowBytes, f) == rowBytes;
  }
  free(row);
  if (fclose(f) != 0) ok = 0;
  return ok ? 0 : VX_ERR_FILE_IO;
}

/* The colour a BMP pixel becomes on a surface: an index keeps its value on
 * an indexed surface when the BMP is indexed too. */
static uint32_t PixelFromRgb(const VxSurf* s, uint32_t rgb) {
  if (s->bpp != 1) return vxh_GfxPixelOf(s, 0xFF000000u | rgb);
  int best = 0;
  uint32_t bestD = 0xFFFFFFFFu;
  for (int i = 0; i < G.palSize; ++i) {
    const uint32_t p = G.palette[i];
    const int dr = (int)((p >> 16) & 255) - (int)((rgb >> 16) & 255), dg = (int)((p >> 8) & 255) - (int)((rgb >> 8) & 255),
              db = (int)(p & 255) - (int)(rgb & 255);
    const uint32_t d = (uint32_t)(dr * dr + dg * dg + db * db);
    if (d < bestD) bestD = d, best = i;
  }
  return (uint32_t)best;
}

/* Reads an uncompressed 8-, 24- or 32-bit BMP onto the screen (dest null)
 * or into an image buffer (which receives a header of the BMP's size). */
static int32_t LoadBmp(const char* name, void* dest, uint32_t* pal) {
  FILE* f = fopen(name, "rbe");
  if (!f) return VX_ERR_FILE_NOT_FOUND;
  uint8_t hdr[54];
  int32_t e = 0;
  uint8_t* data = NULL;
  if (fread(hdr, 1, sizeof hdr, f) != sizeof hdr || hdr[0] != 'B' || hdr[1] != 'M') {
    fclose(f);
    return VX_ERR_FILE_IO;
  }
  const uint32_t off = Get32(hdr + 10), hsize = Get32(hdr + 14);
  const int32_t w = (int32_t)Get32(hdr + 18), hraw = (int32_t)Get32(hdr + 22);
  const int bits = (int)Get16(hdr + 28);
  const uint32_t comp = Get32(hdr + 30);
  const int h = hraw < 0 ? -hraw : hraw;
  if (w <= 0 || h <= 0 || w > 32768 || h > 32768 || (bits != 8 && bits != 24 && bits != 32) ||
      (comp != 0 && comp != 3)) {
    fclose(f);
    return VX_ERR_FILE_IO;
  }
  uint32_t colours[256];
  memset(colours, 0, sizeof colours);
  if (bits == 8) {
    uint32_t n = Get32(hdr + 46);
    if (n == 0 || n > 256) n = 256;
    uint8_t quad[4];
    fseek(f, (long)(14 + hsize), SEEK_SET);
    for (uint32_t i = 0; i < n && fread(quad, 1, 4, f) == 4; ++i)
      colours[i] = (uint32_t)quad[2] << 16 | (uint32_t)quad[1] << 8 | quad[0];
  }
  const size_t rowBytes = (((size_t)w * (size_t)bits / 8) + 3) & ~(size_t)3;
  data = malloc(rowBytes * (size_t)h);
  if (!data || fseek(f, (long)off, SEEK_SET) != 0 || fread(data, rowBytes, (size_t)h, f) != (size_t)h) e = VX_ERR_FILE_IO;
  fclose(f);
  VxSurf s;
  if (!e) {
    if (dest) {
      if (!vxh_ImageReshape(dest, w, h, G.open ? G.bpp : 4)) e = VX_ERR_ILLEGAL_CALL;
    } else if (!G.open) {
      e = VX_ERR_ILLEGAL_CALL;
    }
  }
  if (!e && !vxh_GfxSurf(dest, &s)) e = VX_ERR_ILLEGAL_CALL;
  if (!e) {
    if (bits == 8 && s.bpp == 1 && !dest) {
      for (int i = 0; i < 256 && i < G.palSize; ++i) G.palette[i] = colours[i];
    }
    if (bits == 8 && pal)
      for (int i = 0; i < 256; ++i) pal[i] = colours[i];
    for (int y = 0; y < h && y < s.h; ++y) {
      const uint8_t* row = data + rowBytes * (size_t)(hraw < 0 ? y : h - 1 - y);
      for (int x = 0; x < w && x < s.w; ++x) {
        uint32_t p;
        if (bits == 8) p = s.bpp == 1 ? row[x] : vxh_GfxPixelOf(&s, 0xFF000000u | colours[row[x]]);
        else {
          const uint8_t* q = row + (size_t)x * (size_t)(bits / 8);
          const uint32_t rgb = (uint32_t)q[2] << 16 | (uint32_t)q[1] << 8 | q[0];
          p = PixelFromRgb(&s, rgb);
        }
        VxSurf whole = s;
        whole.cx1 = 0, whole.cy1 = 0, whole.cx2 = s.w - 1, whole.cy2 = s.h - 1;
        vxh_GfxPlot(&whole, x, y, p);
      }
    }
    if (!dest) vxh_GfxTouched();
  }
  free(data);
  return e;
}

/* BSAVE name, source, size[, palette]: a .bmp name saves the screen (null
 * source) or an image; any other name writes size bytes of memory (the
 * screen's work page for a null source) after a 7-byte header. */
int32_t vx_GfxBsave(VxStr* file, void* src, int32_t size, void* pal) {
  (void)pal;
  size_t n;
  char* name = CName(file, &n);
  if (!name) return vxh_SetError(VX_ERR_ILLEGAL_CALL);
  GFX_ENTER();
  int32_t e = 0;
  VxSurf s;
  if (IsBmp(name, n)) {
    e = vxh_GfxSurf(src, &s) ? SaveBmp(name, &s) : VX_ERR_ILLEGAL_CALL;
  } else {
    const uint8_t* p = src ? (const uint8_t*)src : G.open ? G.page[G.work] : NULL;
    /* An image from IMAGECREATE says how much there is to save of it. */
    const uint64_t room = src && size >= (int32_t)sizeof(VxImage) ? vxh_ImageRoom(src) : UINT64_MAX;
    if (!p || size < 0 || (!src && size > G.pitch * G.h) ||
        (room != UINT64_MAX && (uint64_t)size > sizeof(VxImage) + room)) {
      e = VX_ERR_ILLEGAL_CALL;
    } else {
      FILE* f = fopen(name, "wbe");
      if (!f) {
        e = VX_ERR_FILE_NOT_FOUND;
      } else {
        uint8_t hdr[7] = {0xFD, 0, 0, 0, 0, 0, 0};
        Put16(hdr + 5, (uint32_t)size);
        if (fwrite(hdr, 1, 7, f) != 7 || fwrite(p, 1, (size_t)size, f) != (size_t)size) e = VX_ERR_FILE_IO;
        if (fclose(f) != 0) e = VX_ERR_FILE_IO;
      }
    }
  }
  GFX_LEAVE();
  free(name);
  return e ? vxh_SetError(e) : 0;
}

/* The length of a raw BSAVE file's data. The header holds only its low 16
 * bits, so a longer save (a whole screen page) says less than it holds:
 * when the bytes after the header agree with the header in their low 16
 * bits, they are all the data. */
static size_t RawLength(FILE* f, uint32_t said) {
  const long at = ftell(f);
  if (at < 0 || fseek(f, 0, SEEK_END) != 0) return said;
  const long end = ftell(f);
  if (fseek(f, at, SEEK_SET) != 0) return said;
  const size_t rest = end > at ? (size_t)(end - at) : 0;
  return rest > 0xFFFF && (rest & 0xFFFF) == said ? rest : said;
}

int32_t vx_GfxBload(VxStr* file, void* dest, void* pal) {
  size_t n;
  char* name = CName(file, &n);
  if (!name) return vxh_SetError(VX_ERR_ILLEGAL_CALL);
  GFX_ENTER();
  int32_t e = 0;
  if (IsBmp(name, n)) {
    e = LoadBmp(name, dest, (uint32_t*)pal);
  } else {
    FILE* f = fopen(name, "rbe");
    uint8_t hdr[7];
    if (!f) {
      e = VX_ERR_FILE_NOT_FOUND;
    } else {
      if (fread(hdr, 1, 7, f) != 7 || hdr[0] != 0xFD) {
        e = VX_ERR_FILE_IO;
      } else {
        const size_t size = RawLength(f, Get16(hdr + 5));
        uint8_t* p = dest ? (uint8_t*)dest : G.open ? G.page[G.work] : NULL;
        /* An image keeps its own note of its room whatever the file says;
         * the note is looked for only where a whole header is loaded. */
        const uint64_t room = dest && size >= sizeof(VxImage) ? vxh_ImageRoom(dest) : UINT64_MAX;
        uint8_t note[sizeof ((VxImage*)0)->reserved];
        if (room != UINT64_MAX) memcpy(note, ((VxImage*)dest)->reserved, sizeof note);
        if (!p || (!dest && size > (size_t)G.pitch * (size_t)G.h) ||
            (room != UINT64_MAX && size > sizeof(VxImage) + room))
          e = VX_ERR_ILLEGAL_CALL;
        else if (fread(p, 1, size, f) != size) e = VX_ERR_FILE_IO;
        if (room != UINT64_MAX) memcpy(((VxImage*)dest)->reserved, note, sizeof note);
        if (!e && !dest) vxh_GfxTouched();
      }
      fclose(f);
    }
  }
  GFX_LEAVE();
  free(name);
  return e ? vxh_SetError(e) : 0;
}

/* SCREENLIST(depth) starts the list of the display's sizes, SCREENLIST()
 * gives the next: width in the high 16 bits, height in the low ones; 0
 * after the last. */
int32_t vx_GfxScreenList(int32_t depth) {
  GFX_ENTER();
  int32_t r = vxh_WinModes(depth != 0 ? 1 : 0);
  GFX_LEAVE();
  return r;
}

/* IMAGECONVERTROW: w pixels from srcbpp to dstbpp bits (8, 16, 24, 32). */
void vx_GfxImageConvertRow(const void* src, int32_t srcbpp, void* dst, int32_t dstbpp, int32_t w, int32_t isrgba) {
  (void)isrgba;
  const uint8_t* s = (const uint8_t*)src;
  uint8_t* d = (uint8_t*)dst;
  if (!s || !d || w <= 0) return;
  for (int32_t i = 0; i < w; ++i) {
    uint32_t c;
    switch (srcbpp) {
      case 8: c = vxh_GfxRgbOf(1, s[i]); break;
      case 16: c = vxh_GfxRgbOf(2, (uint32_t)s[i * 2] | (uint32_t)s[i * 2 + 1] << 8); break;
      case 24: c = 0xFF000000u | (uint32_t)s[i * 3] | (uint32_t)s[i * 3 + 1] << 8 | (uint32_t)s[i * 3 + 2] << 16; break;
      case 32: memcpy(&c, s + i * 4, 4); break;
      default: return;
    }
    VxSurf fake;
    memset(&fake, 0, sizeof fake);
    switch (dstbpp) {
      case 8: fake.bpp = 1; d[i] = (uint8_t)PixelFromRgb(&fake, c & 0xFFFFFF); break;
      case 16: {
        fake.bpp = 2;
        const uint32_t p = vxh_GfxPixelOf(&fake, c);
        d[i * 2] = (uint8_t)p, d[i * 2 + 1] = (uint8_t)(p >> 8);
        break;
      }
      case 24: d[i * 3] = (uint8_t)c, d[i * 3 + 1] = (uint8_t)(c >> 8), d[i * 3 + 2] = (uint8_t)(c >> 16); break;
      case 32: memcpy(d + i * 4, &c, 4); break;
      default: return;
    }
  }
}

/* ---- ports: the VGA palette (&h3C7-&h3C9) and retrace (&h3DA) ---- */

static int palRead, palWrite, palPart;
static uint8_t palParts[3];

int32_t vx_In(uint16_t port) {
  if (port == 0x3DA) return (vxh_NowMs() % 16) == 0 ? 8 : 0;
  if (port == 0x3C9) {
    GFX_ENTER();
    const uint32_t c = G.palette[palRead & 255];
    const int v = (int)((c >> (16 - 8 * palPart)) & 255) >> 2;
    if (++palPart == 3) palPart = 0, ++palRead;
    GFX_LEAVE();
    return v;
  }
  return vxh_SetError(VX_ERR_ILLEGAL_CALL), -1;
}

int32_t vx_Out(uint16_t port, uint8_t value) {
  GFX_ENTER();
  int32_t r = 0;
  if (port == 0x3C7) {
    palRead = value, palPart = 0;
  } else if (port == 0x3C8) {
    palWrite = value, palPart = 0;
  } else if (port == 0x3C9) {
    palParts[palPart] = (uint8_t)((value & 63) * 255 / 63);
    if (++palPart == 3) {
      palPart = 0;
      G.palette[palWrite & 255] = (uint32_t)palParts[0] << 16 | (uint32_t)palParts[1] << 8 | palParts[2];
      ++palWrite;
      if (G.open) vxh_GfxTouched();
    }
  } else {
    r = vxh_SetError(VX_ERR_ILLEGAL_CALL);
  }
  GFX_LEAVE();
  return r;
}

/* WAIT port, and[, xor]: until (IN(port) XOR xor) AND and is not zero. */
int32_t vx_Wait(uint16_t port, int32_t andMask, int32_t xorMask) {
  if (port != 0x3DA) return vxh_SetError(VX_ERR_ILLEGAL_CALL);
  const int64_t until = vxh_NowMs() + 1000;
  while (((vx_In(port) ^ xorMask) & andMask) == 0 && vxh_NowMs() < until) {
    if (vxh_screen && vxh_screen->pump) vxh_screen->pump();
  }
  return 0;
}

/* ---- events, joystick, GL, window control ---- */

/* SCREENEVENT(e): -1 when a key is waiting. With a record it takes the
 * key: type 1 (a press), then the scan code and the character. */
int32_t vx_GfxEvent(void* e) {
  VxStr* k = vx_Inkey();
  const int64_t n = vxh_StrLenOf(k);
  int32_t r = 0;
  if (n > 0) {
    r = -1;
    const unsigned char* p = (const unsigned char*)k->data;
    if (e) {
      int32_t* rec = (int32_t*)e;
      rec[0] = 1;
      rec[1] = n == 2 ? p[1] : vxh_ScancodeOfChar(p[0]);
      rec[2] = n == 2 ? 0 : p[0];
    } else {
      /* Looking only: the key stays for INKEY. */
      vxh_KeyPush(n == 2 ? VX_KEY_EXT | p[1] : p[0]);
    }
  }
  vxh_ReleaseTemp(k);
  return r;
}

int32_t vx_GfxGetJoystick(int32_t id, int64_t* buttons, float* a1, float* a2, float* a3, float* a4, float* a5,
                          float* a6, float* a7, float* a8) {
  (void)id;
  if (buttons) *buttons = -1;
  float* axes[8] = {a1, a2, a3, a4, a5, a6, a7, a8};
  for (int i = 0; i < 8; ++i)
    if (axes[i]) *axes[i] = -1000.0f;
  return 1;
}

void* vx_GfxGetGLProcAddress(const char* name) {
  (void)name;
  return NULL;
}

/* SCREENCONTROL: nothing of the window can be set or read this way here;
 * the values stay as they are and ERR says so. */
void vx_GfxControl_i32(int32_t item, int32_t* a, int32_t* b, int32_t* c, int32_t* d) {
  (void)item, (void)a, (void)b, (void)c, (void)d;
  vxh_SetError(VX_ERR_ILLEGAL_CALL);
}

void vx_GfxControl_i64(int32_t item, int64_t* a, int64_t* b, int64_t* c, int64_t* d) {
  (void)item, (void)a, (void)b, (void)c, (void)d;
  vxh_SetError(VX_ERR_ILLEGAL_CALL);
}

void vx_GfxControl_s(int32_t item, VxStr* s) {
  (void)item, (void)s;
  vxh_SetError(VX_ERR_ILLEGAL_CALL);
}
