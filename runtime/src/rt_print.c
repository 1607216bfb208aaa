/* PRINT, LPRINT and WRITE items. The mask after each item: 1 ends the line,
 * 2 moves to the next print zone (PRINT) or writes the field separator
 * (WRITE), 0 does neither. */
#include "rt_chan.h"

#include <stdlib.h>
#include <string.h>

#define VX_ZONE 14

/* Blanks, line ends and zones are written like the text itself: a write
 * that fails there (a full disk) is the statement's error too. */
static int32_t Spaces(VxChan* c, int64_t n) {
  static const char kBlank[64] = "                                                                ";
  while (n > 0) {
    size_t k = n > 64 ? 64 : (size_t)n;
    int32_t e = vxh_ChanWrite(c, kBlank, k);
    if (e) return e;
    n -= (int64_t)k;
  }
  return 0;
}

static int32_t PrintMask(VxChan* c, int32_t mask) {
  if (mask & 1) return vxh_ChanWrite(c, "\n", 1);
  if (mask & 2) {
    int64_t col = c->column;
    int64_t next = col + (VX_ZONE - col % VX_ZONE);
    if (c->width > 0 && next >= c->width) return vxh_ChanWrite(c, "\n", 1);
    return Spaces(c, next - col);
  }
  return 0;
}

/* Writes one item and its mask to a file number; errors become ERR. */
static void PrintItem(int32_t fnum, const char* p, size_t n, int32_t mask) {
  int32_t e = 0;
  VxChan* c = vxh_ChanGet(fnum, &e);
  if (!c) {
    vxh_SetError(e);
    return;
  }
  e = vxh_ChanWrite(c, p, n);
  if (!e) e = PrintMask(c, mask);
  vxh_ChanRelease(c);
  vxh_SetError(e);
}

/* A number PRINTed has a blank in front when it is not negative. */
static void PrintNumber(int32_t fnum, char* buf, size_t n, int32_t mask) {
  if (buf[1] == '-') PrintItem(fnum, buf + 1, n, mask);
  else PrintItem(fnum, buf, n + 1, mask);
}

#define PRINT_NUM(fmt)         \
  char buf[64];                \
  buf[0] = ' ';                \
  size_t n = (fmt);            \
  PrintNumber(fnum, buf, n, mask)

void vx_PrintVoid(int32_t fnum, int32_t mask) { PrintItem(fnum, "", 0, mask); }

void vx_PrintString(int32_t fnum, VxStr* s, int32_t mask) {
  VxText t = vxh_TextOf(s, -1);
  PrintItem(fnum, t.p, t.n, mask);
  vxh_TextDone(&t);
}

void vx_PrintByte(int32_t fnum, int8_t v, int32_t mask) { PRINT_NUM(vxh_FmtI64(buf + 1, v)); }
void vx_PrintUByte(int32_t fnum, uint8_t v, int32_t mask) { PRINT_NUM(vxh_FmtU64(buf + 1, v)); }
void vx_PrintShort(int32_t fnum, int16_t v, int32_t mask) { PRINT_NUM(vxh_FmtI64(buf + 1, v)); }
void vx_PrintUShort(int32_t fnum, uint16_t v, int32_t mask) { PRINT_NUM(vxh_FmtU64(buf + 1, v)); }
void vx_PrintInt(int32_t fnum, int32_t v, int32_t mask) { PRINT_NUM(vxh_FmtI64(buf + 1, v)); }
void vx_PrintUInt(int32_t fnum, uint32_t v, int32_t mask) { PRINT_NUM(vxh_FmtU64(buf + 1, v)); }
void vx_PrintLongint(int32_t fnum, int64_t v, int32_t mask) { PRINT_NUM(vxh_FmtI64(buf + 1, v)); }
void vx_PrintULongint(int32_t fnum, uint64_t v, int32_t mask) { PRINT_NUM(vxh_FmtU64(buf + 1, v)); }
void vxa_PrintInt128(int32_t fnum, uint64_t lo, uint64_t hi, int32_t mask) { PRINT_NUM(vxh_FmtI128(buf + 1, lo, hi)); }
void vxa_PrintUInt128(int32_t fnum, uint64_t lo, uint64_t hi, int32_t mask) { PRINT_NUM(vxh_FmtU128(buf + 1, lo, hi)); }
void vx_PrintSingle(int32_t fnum, float v, int32_t mask) { PRINT_NUM(vxh_FmtSingle(buf + 1, v)); }
void vx_PrintDouble(int32_t fnum, double v, int32_t mask) { PRINT_NUM(vxh_FmtDouble(buf + 1, v)); }

void vx_PrintBool(int32_t fnum, int8_t v, int32_t mask) {
  if (v) PrintItem(fnum, "true", 4, mask);
  else PrintItem(fnum, "false", 5, mask);
}

void vx_PrintUStr(int32_t fnum, VxStr* s, int32_t mask) {
  VxUText t = vxh_UTextOf(s, -1);
  size_t n = 0;
  char* u = vxh_Utf16ToUtf8(t.p, t.n, &n);
  vxh_UTextDone(&t);
  PrintItem(fnum, u, n, mask);
  free(u);
}

void vx_PrintWstr(int32_t fnum, const wchar_t* s, int32_t mask) {
  size_t n = 0;
  char* u = vxh_WToUtf8(s, s ? vxh_WLen(s) : 0, &n);
  PrintItem(fnum, u, n, mask);
  free(u);
}

void vx_PrintSPC(int32_t fnum, intptr_t n) {
  int32_t e = 0;
  VxChan* c = vxh_ChanGet(fnum, &e);
  if (!c) {
    vxh_SetError(e);
    return;
  }
  if (c->width > 0 && n > c->width) n %= c->width;
  e = Spaces(c, n);
  vxh_ChanRelease(c);
  vxh_SetError(e);
}

/* TAB(n) moves to column n (from 1); a column already passed starts a new
 * line first. */
void vx_PrintTab(int32_t fnum, int32_t col) {
  int32_t e = 0;
  VxChan* c = vxh_ChanGet(fnum, &e);
  if (!c) {
    vxh_SetError(e);
    return;
  }
  int64_t want = col < 1 ? 0 : (int64_t)col - 1;
  if (c->width > 0 && want >= c->width) want %= c->width;
  if (c->column > want) e = vxh_ChanWrite(c, "\n", 1);
  if (!e) e = Spaces(c, want - c->column);
  vxh_ChanRelease(c);
  vxh_SetError(e);
}

/* LPRINT goes to the printer; there is none here, so its text goes to the
 * standard output like PRINT without a file number. */

/* ---- WRITE: fields separated by commas, strings quoted (a quote inside
 * doubled), numbers bare ---- */

static void WriteField(int32_t fnum, const char* p, size_t n, int quote, int32_t mask) {
  int32_t e = 0;
  VxChan* c = vxh_ChanGet(fnum, &e);
  if (!c) {
    vxh_SetError(e);
    return;
  }
  if (quote) {
    /* A quote inside the text is written twice, so INPUT reads the field
     * back whole instead of ending it there. */
    e = vxh_ChanWrite(c, "\"", 1);
    size_t from = 0;
    for (size_t i = 0; !e && i < n; ++i) {
      if (p[i] != '"') continue;
      e = vxh_ChanWrite(c, p + from, i + 1 - from);
      from = i;
    }
    if (!e) e = vxh_ChanWrite(c, p + from, n - from);
    if (!e) e = vxh_ChanWrite(c, "\"", 1);
  } else {
    e = vxh_ChanWrite(c, p, n);
  }
  if (!e) {
    if (mask & 1) e = vxh_ChanWrite(c, "\n", 1);
    else if (mask & 2) e = vxh_ChanWrite(c, ",", 1);
  }
  vxh_ChanRelease(c);
  vxh_SetError(e);
}

#define WRITE_NUM(fmt)  \
  char buf[64];         \
  size_t n = (fmt);     \
  WriteField(fnum, buf, n, 0, mask)

void vx_WriteVoid(int32_t fnum, int32_t mask) { WriteField(fnum, "", 0, 0, mask); }
void vx_WriteBool(int32_t fnum, int8_t v, int32_t mask) { WriteField(fnum, v ? "true" : "false", v ? 4 : 5, 0, mask); }
void vx_WriteByte(int32_t fnum, int8_t v, int32_t mask) { WRITE_NUM(vxh_FmtI64(buf, v)); }
void vx_WriteUByte(int32_t fnum, uint8_t v, int32_t mask) { WRITE_NUM(vxh_FmtU64(buf, v)); }
void vx_WriteShort(int32_t fnum, int16_t v, int32_t mask) { WRITE_NUM(vxh_FmtI64(buf, v)); }
void vx_WriteUShort(int32_t fnum, uint16_t v, int32_t mask) { WRITE_NUM(vxh_FmtU64(buf, v)); }
void vx_WriteInt(int32_t fnum, int32_t v, int32_t mask) { WRITE_NUM(vxh_FmtI64(buf, v)); }
void vx_WriteUInt(int32_t fnum, uint32_t v, int32_t mask) { WRITE_NUM(vxh_FmtU64(buf, v)); }
void vx_WriteLongint(int32_t fnum, int64_t v, int32_t mask) { WRITE_NUM(vxh_FmtI64(buf, v)); }
void vx_WriteULongint(int32_t fnum, uint64_t v, int32_t mask) { WRITE_NUM(vxh_FmtU64(buf, v)); }
void vxa_WriteInt128(int32_t fnum, uint64_t lo, uint64_t hi, int32_t mask) { WRITE_NUM(vxh_FmtI128(buf, lo, hi)); }
void vxa_WriteUInt128(int32_t fnum, uint64_t lo, uint64_t hi, int32_t mask) { WRITE_NUM(vxh_FmtU128(buf, lo, hi)); }
void vx_WriteSingle(int32_t fnum, float v, int32_t mask) { WRITE_NUM(vxh_FmtSingleExact(buf, v)); }
void vx_WriteDouble(int32_t fnum, double v, int32_t mask) { WRITE_NUM(vxh_FmtDoubleExact(buf, v)); }

void vx_WriteString(int32_t fnum, VxStr* s, int32_t mask) {
  VxText t = vxh_TextOf(s, -1);
  WriteField(fnum, t.p, t.n, 1, mask);
  vxh_TextDone(&t);
}

void vx_WriteUStr(int32_t fnum, VxStr* s, int32_t mask) {
  VxUText t = vxh_UTextOf(s, -1);
  size_t n = 0;
  char* u = vxh_Utf16ToUtf8(t.p, t.n, &n);
  vxh_UTextDone(&t);
  WriteField(fnum, u, n, 1, mask);
  free(u);
}

void vx_WriteWstr(int32_t fnum, const wchar_t* s, int32_t mask) {
  size_t n = 0;
  char* u = vxh_WToUtf8(s, s ? vxh_WLen(s) : 0, &n);
  WriteField(fnum, u, n, 1, mask);
  free(u);
}
