/* INPUT and LINE INPUT, from the console or a file, and INPUT$. INPUT takes
 * comma-separated items: a quoted item ends at its closing quote (a doubled
 * quote inside it is one quote), others at a comma or the line's end; a
 * number reads as far as it goes. */
#include "rt_chan.h"

#include <stdlib.h>
#include <string.h>

/* Where the items of the current INPUT statement come from: the console
 * line read by vx_ConsoleInput, or a file channel. */
typedef struct InputState {
  int32_t fnum;   /* -1: the console line; -2: a file that can't be read */
  int32_t fail;   /* why, for fnum -2: each item reports it again */
  char* line;
  size_t n, at;
} InputState;

static VXRT_TLS InputState in = {-1, 0, NULL, 0, 0};

/* Whether a channel's mode lets the program read from it. */
static int Readable(const VxChan* c) {
  return c->mode == VX_MODE_INPUT || c->mode == VX_MODE_BINARY || c->mode == VX_MODE_RANDOM ||
         c->mode == VX_MODE_CONSOLE;
}

int32_t vx_ConsoleInput(VxStr* prompt, int32_t question, int32_t newline) {
  (void)newline;
  VxText t = vxh_TextOf(prompt, -1);
  int32_t e = 0;
  VxChan* c = vxh_ChanGet(0, &e);
  if (c) {
    if (t.n) vxh_ChanWrite(c, t.p, t.n);
    if (question) vxh_ChanWrite(c, "? ", 2);
    fflush(stdout);
    const char* l = "";
    size_t n = 0;
    e = vxh_ChanReadLine(c, &l, &n);
    /* The line's bytes as they came, NULs included: the items are read
     * by count, never by a terminator. */
    free(in.line);
    in.line = (char*)vxh_Alloc(n + 1);
    memcpy(in.line, l, n);
    in.line[n] = 0;
    in.n = n;
    in.at = 0;
    in.fnum = -1;
    /* The user's Enter ended the line on the terminal. */
    c->column = 0;
    vxh_ChanRelease(c);
  }
  vxh_TextDone(&t);
  return vxh_SetError(e);
}

int32_t vx_FileInput(int32_t fnum) {
  int32_t e = 0;
  VxChan* c = vxh_ChanGet(fnum, &e);
  if (c && !Readable(c)) e = VX_ERR_BAD_FILE_MODE;
  vxh_ChanRelease(c);
  /* The items then read as empty, each failing as the statement did. */
  in.fnum = e ? -2 : fnum;
  in.fail = e;
  return vxh_SetError(e);
}

/* The next raw item into a growing buffer; returns 0, or END_OF_FILE when
 * the file had nothing left. */
typedef struct Buf {
  char* p;
  size_t n, cap;
} Buf;

static void Push(Buf* b, char ch) {
  if (b->n + 2 > b->cap) {
    b->cap = b->cap ? b->cap * 2 : 64;
    b->p = (char*)vxh_Realloc(b->p, b->cap);
  }
  b->p[b->n++] = ch;
  b->p[b->n] = 0;
}

static int NextCh(VxChan* c) {
  if (!c) return in.at < in.n ? (unsigned char)in.line[in.at++] : -1;
  return vxh_ChanGetc(c);
}

static int32_t ReadItem(Buf* b, int number) {
  b->n = 0;
  if (b->p) b->p[0] = 0;
  if (in.fnum == -2) return in.fail;
  VxChan* c = NULL;
  int32_t e = 0;
  if (in.fnum >= 0) {
    c = vxh_ChanGet(in.fnum, &e);
    if (!c) return e;
  }
  int ch = NextCh(c);
  while (ch == ' ' || ch == '\t' || (c && (ch == '\r' || (ch == '\n' && number)))) ch = NextCh(c);
  if (ch < 0 && c) e = VX_ERR_END_OF_FILE;
  if (ch == '"') {
    /* Inside the quotes a doubled quote stands for one, as WRITE puts it.
     * WRITE puts a string's line breaks inside its quotes too, so in a file
     * the item goes on across them up to its closing quote. */
    for (;;) {
      while ((ch = NextCh(c)) >= 0 && ch != '"' && (ch != '\n' || c)) Push(b, (char)ch);
      if (ch != '"') break;
      ch = NextCh(c);
      if (ch != '"') break;
      Push(b, '"');
    }
    /* The item ends at its closing quote: what a hand-written line has
     * between that quote and the separator is no part of it, and must not
     * stand in for the separator and cut the next item short. */
    while (ch >= 0 && ch != ',' && ch != '\n') ch = NextCh(c);
  } else {
    while (ch >= 0 && ch != ',' && ch != '\n') {
      if (ch != '\r') Push(b, (char)ch);
      ch = NextCh(c);
      if (number && (ch == ' ' || ch == '\t')) {
        /* A blank ends a number; the separator after it is taken too. */
        while (ch == ' ' || ch == '\t') ch = NextCh(c);
        if (ch >= 0 && ch != ',' && ch != '\n') {
          if (c) vxh_ChanUngetc(c, ch);
          else --in.at;
          ch = ',';
        }
        break;
      }
    }
    while (b->n && (b->p[b->n - 1] == ' ' || b->p[b->n - 1] == '\t')) b->p[--b->n] = 0;
  }
  (void)ch;
  if (c) vxh_ChanRelease(c);
  return e;
}

int32_t vx_InputString(void* dst, intptr_t size, int32_t fill) {
  Buf b = {NULL, 0, 0};
  int32_t e = ReadItem(&b, 0);
  VxStr* t = vxh_TempFrom(b.p ? b.p : "", b.n);
  vx_StrAssign(dst, size, t, -1, fill);
  free(b.p);
  return vxh_SetError(e);
}

int32_t vx_InputUStr(VxStr* dst) {
  Buf b = {NULL, 0, 0};
  int32_t e = ReadItem(&b, 0);
  vx_UStrAssignFromA(dst, -1, b.p ? b.p : "", 0, 0, 0);
  free(b.p);
  return vxh_SetError(e);
}

int32_t vx_InputWstr(wchar_t* dst, int32_t len) {
  Buf b = {NULL, 0, 0};
  int32_t e = ReadItem(&b, 0);
  vxh_StoreUtf8AsW(dst, len, b.p ? b.p : "", b.n);
  free(b.p);
  return vxh_SetError(e);
}

static int32_t ReadNumber(VxNumber* v) {
  Buf b = {NULL, 0, 0};
  int32_t e = ReadItem(&b, 1);
  vxh_ParseNumber(b.p ? b.p : "", b.n, v);
  free(b.p);
  return vxh_SetError(e);
}

/* As a compiled conversion of the value stores it: integers narrower than
 * 32 bits keep the low bits of the signed 32-bit reading, a ulong those of
 * the ulongint reading. */
#define INPUT_INT(name, type, field) \
  int32_t name(type* dst) {          \
    VxNumber v;                      \
    int32_t e = ReadNumber(&v);      \
    if (dst) *dst = (type)v.field;   \
    return e;                        \
  }

INPUT_INT(vx_InputByte, int8_t, i32)
INPUT_INT(vx_InputUbyte, uint8_t, i32)
INPUT_INT(vx_InputShort, int16_t, i32)
INPUT_INT(vx_InputUshort, uint16_t, i32)
INPUT_INT(vx_InputInt, int32_t, i32)
INPUT_INT(vx_InputUint, uint32_t, u64)
INPUT_INT(vx_InputLongint, int64_t, i64)
INPUT_INT(vx_InputUlongint, uint64_t, u64)
INPUT_INT(vx_InputSingle, float, d)
INPUT_INT(vx_InputDouble, double, d)

int32_t vx_InputBool(int8_t* dst) {
  Buf b = {NULL, 0, 0};
  int32_t e = ReadItem(&b, 1);
  int8_t v = vx_VALBOOL(vxh_TempFrom(b.p ? b.p : "", b.n));
  if (dst) *dst = v;
  free(b.p);
  return vxh_SetError(e);
}

int32_t vxa_InputInt128(void* dst) {
  Buf b = {NULL, 0, 0};
  int32_t e = ReadItem(&b, 1);
  unsigned __int128 v = 0;
  size_t k = 0;
  const char* p = b.p ? b.p : "";
  int neg = k < b.n && p[k] == '-';
  if (k < b.n && (p[k] == '-' || p[k] == '+')) ++k;
  while (k < b.n && p[k] >= '0' && p[k] <= '9') v = v * 10 + (unsigned)(p[k++] - '0');
  if (neg) v = (unsigned __int128)0 - v;
  if (dst) memcpy(dst, &v, sizeof v);
  free(b.p);
  return vxh_SetError(e);
}

/* ---- LINE INPUT ---- */

/* A line is all of its bytes, a NUL among them: handed over as a counted
 * temporary, not as a buffer whose length a NUL would end. */
static void StoreLine(void* dst, intptr_t size, const char* p, size_t n, int32_t fill) {
  vx_StrAssign(dst, size, vxh_TempFrom(p, n), -1, fill);
}

static int32_t FileLine(int32_t fnum, const char** p, size_t* n, VxChan** held) {
  int32_t e = 0;
  VxChan* c = vxh_ChanGet(fnum, &e);
  *held = c;
  if (!c) return e;
  if (!Readable(c)) return VX_ERR_BAD_FILE_MODE;
  return vxh_ChanReadLine(c, p, n);
}

int32_t vx_FileLineInput(int32_t fnum, void* dst, intptr_t size, int32_t fill) {
  const char* p = "";
  size_t n = 0;
  VxChan* c;
  int32_t e = FileLine(fnum, &p, &n, &c);
  if (e) p = "", n = 0;
  StoreLine(dst, size, p, n, fill);
  vxh_ChanRelease(c);
  return vxh_SetError(e);
}

int32_t vx_FileLineInputWstr(int32_t fnum, wchar_t* dst, intptr_t len) {
  const char* p = "";
  size_t n = 0;
  VxChan* c;
  int32_t e = FileLine(fnum, &p, &n, &c);
  if (e) p = "", n = 0;
  vxh_StoreUtf8AsW(dst, len, p, n);
  vxh_ChanRelease(c);
  return vxh_SetError(e);
}

int32_t vx_FileLineInputUStr(int32_t fnum, VxStr* dst) {
  const char* p = "";
  size_t n = 0;
  VxChan* c;
  int32_t e = FileLine(fnum, &p, &n, &c);
  if (e) p = "", n = 0;
  vx_UStrAssignFromA(dst, -1, vxh_TempFrom(p, n), -1, 0, 0);
  vxh_ChanRelease(c);
  return vxh_SetError(e);
}

static int32_t ConsoleLine(VxStr* prompt, const wchar_t* wprompt, int32_t question, const char** p, size_t* n,
                           VxChan** held) {
  int32_t e = 0;
  VxChan* c = vxh_ChanGet(0, &e);
  *held = c;
  VxText t = vxh_TextOf(prompt, -1);
  if (c) {
    if (t.n) vxh_ChanWrite(c, t.p, t.n);
    if (wprompt && *wprompt) {
      size_t k;
      char* u = vxh_WToUtf8(wprompt, wcslen(wprompt), &k);
      vxh_ChanWrite(c, u, k);
      free(u);
    }
    if (question) vxh_ChanWrite(c, "? ", 2);
    fflush(stdout);
    e = vxh_ChanReadLine(c, p, n);
    c->column = 0;
  }
  vxh_TextDone(&t);
  return e;
}

int32_t vx_LineInput(VxStr* prompt, void* dst, intptr_t size, int32_t fill, int32_t question, int32_t newline) {
  (void)newline;
  const char* p = "";
  size_t n = 0;
  VxChan* c;
  int32_t e = ConsoleLine(prompt, NULL, question, &p, &n, &c);
  if (e) p = "", n = 0;
  StoreLine(dst, size, p, n, fill);
  vxh_ChanRelease(c);
  return vxh_SetError(e);
}

int32_t vx_LineInputWstr(const wchar_t* prompt, wchar_t* dst, intptr_t len, int32_t question, int32_t newline) {
  (void)newline;
  const char* p = "";
  size_t n = 0;
  VxChan* c;
  int32_t e = ConsoleLine(NULL, prompt, question, &p, &n, &c);
  if (e) p = "", n = 0;
  vxh_StoreUtf8AsW(dst, len, p, n);
  vxh_ChanRelease(c);
  return vxh_SetError(e);
}

/* INPUT$(n[, #f]): n bytes (fewer at the end of the file). */
VxStr* vx_FileStrInput(intptr_t count, int32_t fnum) {
  int32_t e = 0;
  size_t want = count < 0 ? 0 : (size_t)count;
  VxChan* c = vxh_ChanGet(fnum, &e);
  if (c && !Readable(c)) e = VX_ERR_BAD_FILE_MODE;
  if (e || want == 0) {
    vxh_ChanRelease(c);
    vxh_SetError(e);
    return vxh_TempFrom("", 0);
  }
  Buf b = {NULL, 0, 0};
  int ch;
  while (b.n < want && (ch = vxh_ChanGetc(c)) >= 0) Push(&b, (char)ch);
  vxh_ChanRelease(c);
  VxStr* r = vxh_TempFrom(b.p ? b.p : "", b.n);
  free(b.p);
  return r;
}

/* WINPUT(n[, #f]): n characters of the UTF-8 text, each as many bytes as
 * its first byte announces (fewer at the end of the file), so that no
 * character is cut in two. */
wchar_t* vx_FileWstrInput(intptr_t count, int32_t fnum) {
  int32_t e = 0;
  size_t want = count < 0 ? 0 : (size_t)count;
  VxChan* c = vxh_ChanGet(fnum, &e);
  if (c && !Readable(c)) {
    vxh_ChanRelease(c);
    c = NULL;
    e = VX_ERR_BAD_FILE_MODE;
  }
  Buf b = {NULL, 0, 0};
  int ch;
  for (size_t chars = 0; c && chars < want && (ch = vxh_ChanGetc(c)) >= 0; ++chars) {
    Push(&b, (char)ch);
    int more = ch >= 0xF0 && ch < 0xF8 ? 3 : ch >= 0xE0 && ch < 0xF0 ? 2 : ch >= 0xC0 && ch < 0xE0 ? 1 : 0;
    while (more-- > 0 && (ch = vxh_ChanGetc(c)) >= 0) Push(&b, (char)ch);
  }
  vxh_ChanRelease(c);
  vxh_SetError(e);
  size_t wn;
  wchar_t* w = vxh_Utf8ToW(b.p ? b.p : "", b.n, &wn);
  free(b.p);
  return w;
}
