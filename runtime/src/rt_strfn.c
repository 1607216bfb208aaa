/* Narrow string functions: MID, LEFT, RIGHT, the TRIM family, case, SPACE,
 * STRING, CHR, ASC, INSTR, INSTRREV, MID statement, LSET and RSET. Every
 * string operand is a descriptor that is released after use when it is a
 * temporary; positions count from 1; out-of-range positions and lengths are
 * clamped, never read outside the text. */
#include "rt_internal.h"

#include <stdarg.h>
#include <stdlib.h>
#include <string.h>

static VxText Arg(VxStr* s) { return vxh_TextOf(s, -1); }

/* A piece of an operand as a new temporary, then the operand released. */
static VxStr* Piece(VxText* t, size_t from, size_t n) {
  if (from > t->n) from = t->n;
  if (n > t->n - from) n = t->n - from;
  VxStr* r = vxh_TempFrom(t->p + from, n);
  vxh_TextDone(t);
  return r;
}

VxStr* vx_StrMid(VxStr* s, intptr_t start, intptr_t len) {
  VxText t = Arg(s);
  if (start < 1 || (size_t)start > t.n || len == 0) return Piece(&t, 0, 0);
  size_t n = len < 0 ? t.n : (size_t)len;
  return Piece(&t, (size_t)start - 1, n);
}

VxStr* vx_LEFT(VxStr* s, intptr_t n) {
  VxText t = Arg(s);
  return Piece(&t, 0, n < 0 ? 0 : (size_t)n);
}

VxStr* vx_RIGHT(VxStr* s, intptr_t n) {
  VxText t = Arg(s);
  size_t k = n < 0 ? 0 : (size_t)n;
  if (k > t.n) k = t.n;
  return Piece(&t, t.n - k, k);
}

void vx_LEFTSELF(VxStr* s, intptr_t n) {
  if (!s || s->cap == -1 || n < 0) return;
  size_t len = vxh_StrLenOf(s);
  if ((size_t)n >= len) return;
  VxText t = Arg(s);
  VxStr tmp = {NULL, 0, 0};
  vxh_StrSet(&tmp, t.p, (size_t)n);
  int temp = vxh_IsTemp(s);
  vx_StrDelete(s);
  *s = tmp;
  if (temp) s->len = (int64_t)((uint64_t)s->len | VX_TEMP_BIT);
}

/* ---- TRIM: blanks; Any: any byte of a set; Ex: a whole pattern ---- */

static int InSet(char c, const VxText* set) { return set->n && memchr(set->p, c, set->n) != NULL; }

static VxStr* TrimSet(VxStr* s, VxStr* setDesc, int left, int right, int blanks) {
  VxText t = Arg(s);
  VxText set = {" ", 1, NULL};
  if (!blanks) set = Arg(setDesc);
  size_t a = 0, b = t.n;
  if (left)
    while (a < b && InSet(t.p[a], &set)) ++a;
  if (right)
    while (b > a && InSet(t.p[b - 1], &set)) --b;
  if (!blanks) vxh_TextDone(&set);
  return Piece(&t, a, b - a);
}

static VxStr* TrimPattern(VxStr* s, VxStr* patDesc, int left, int right) {
  VxText t = Arg(s);
  VxText pat = Arg(patDesc);
  size_t a = 0, b = t.n;
  if (pat.n) {
    if (left)
      while (b - a >= pat.n && memcmp(t.p + a, pat.p, pat.n) == 0) a += pat.n;
    if (right)
      while (b - a >= pat.n && memcmp(t.p + b - pat.n, pat.p, pat.n) == 0) b -= pat.n;
  }
  vxh_TextDone(&pat);
  return Piece(&t, a, b - a);
}

VxStr* vx_TRIM(VxStr* s) { return TrimSet(s, NULL, 1, 1, 1); }
VxStr* vx_LTRIM(VxStr* s) { return TrimSet(s, NULL, 1, 0, 1); }
VxStr* vx_RTRIM(VxStr* s) { return TrimSet(s, NULL, 0, 1, 1); }
VxStr* vx_TrimAny(VxStr* s, VxStr* set) { return TrimSet(s, set, 1, 1, 0); }
VxStr* vx_LTrimAny(VxStr* s, VxStr* set) { return TrimSet(s, set, 1, 0, 0); }
VxStr* vx_RTrimAny(VxStr* s, VxStr* set) { return TrimSet(s, set, 0, 1, 0); }
VxStr* vx_TrimEx(VxStr* s, VxStr* pat) { return TrimPattern(s, pat, 1, 1); }
VxStr* vx_LTrimEx(VxStr* s, VxStr* pat) { return TrimPattern(s, pat, 1, 0); }
VxStr* vx_RTrimEx(VxStr* s, VxStr* pat) { return TrimPattern(s, pat, 0, 1); }

/* Case: ASCII letters only (mode is reserved for other alphabets). */
static VxStr* Case(VxStr* s, int upper) {
  VxText t = Arg(s);
  VxStr* r = vxh_TempFrom(t.p, t.n);
  vxh_TextDone(&t);
  for (size_t i = 0; i < vxh_StrLenOf(r); ++i) {
    char c = r->data[i];
    if (upper && c >= 'a' && c <= 'z') r->data[i] = (char)(c - 32);
    if (!upper && c >= 'A' && c <= 'Z') r->data[i] = (char)(c + 32);
  }
  return r;
}

VxStr* vx_StrUcase2(VxStr* s, int32_t mode) { (void)mode; return Case(s, 1); }
VxStr* vx_StrLcase2(VxStr* s, int32_t mode) { (void)mode; return Case(s, 0); }

/* ---- SPACE, STRING, CHR, ASC ---- */

/* Counts are clamped to what memory allows: a negative count is empty. */
static VxStr* Fill(intptr_t n, int ch) {
  size_t k = n < 0 ? 0 : (size_t)n;
  VxStr* r = vxh_TempAlloc(k);
  memset(r->data, ch, k);
  return r;
}

VxStr* vx_SPACE(intptr_t n) { return Fill(n, ' '); }
VxStr* vx_StrFill1(intptr_t n, int32_t ch) { return Fill(n, ch & 0xFF); }

/* The fill is the text's first byte, a NUL too; an empty text fills
 * nothing. */
VxStr* vx_StrFill2(intptr_t n, VxStr* s) {
  VxText t = Arg(s);
  size_t have = t.n;
  int ch = have ? (unsigned char)t.p[0] : 0;
  vxh_TextDone(&t);
  return Fill(have ? n : 0, ch);
}

VxStr* vx_CHR(int32_t count, ...) {
  if (count < 0) count = 0;
  VxStr* r = vxh_TempAlloc((size_t)count);
  va_list ap;
  va_start(ap, count);
  for (int32_t i = 0; i < count; ++i) r->data[i] = (char)(va_arg(ap, int) & 0xFF);
  va_end(ap);
  return r;
}

int32_t vx_ASC(VxStr* s, intptr_t pos) {
  VxText t = Arg(s);
  int32_t r = 0;
  if (pos >= 1 && (size_t)pos <= t.n) r = (unsigned char)t.p[pos - 1];
  vxh_TextDone(&t);
  return r;
}

/* ---- INSTR, INSTRREV ---- */

static intptr_t Find(const VxText* t, const VxText* pat, size_t from) {
  if (pat->n == 0 || pat->n > t->n) return 0;
  for (size_t i = from; i + pat->n <= t->n; ++i) {
    const char* hit = memchr(t->p + i, pat->p[0], t->n - pat->n - i + 1);
    if (!hit) return 0;
    i = (size_t)(hit - t->p);
    if (memcmp(hit, pat->p, pat->n) == 0) return (intptr_t)i + 1;
  }
  return 0;
}

intptr_t vx_StrInstr(intptr_t start, VxStr* s, VxStr* pat) {
  VxText t = Arg(s), p = Arg(pat);
  intptr_t r = start >= 1 && p.n ? Find(&t, &p, (size_t)start - 1) : 0;
  vxh_TextDone(&t);
  vxh_TextDone(&p);
  return r;
}

intptr_t vx_StrInstrAny(intptr_t start, VxStr* s, VxStr* set) {
  VxText t = Arg(s), p = Arg(set);
  intptr_t r = 0;
  if (start >= 1 && p.n)
    for (size_t i = (size_t)start - 1; i < t.n && !r; ++i)
      if (memchr(p.p, t.p[i], p.n)) r = (intptr_t)i + 1;
  vxh_TextDone(&t);
  vxh_TextDone(&p);
  return r;
}

/* start -1 (or beyond the text) searches from the end. */
intptr_t vx_StrInstrRev(VxStr* s, VxStr* pat, intptr_t start) {
  VxText t = Arg(s), p = Arg(pat);
  intptr_t r = 0;
  if (p.n && p.n <= t.n && start != 0 && start >= -1) {
    size_t last = start < 0 || (size_t)start > t.n ? t.n : (size_t)start;
    if (last >= p.n)
      for (size_t i = last - p.n + 1; i-- > 0;)
        if (memcmp(t.p + i, p.p, p.n) == 0) {
          r = (intptr_t)i + 1;
          break;
        }
  }
  vxh_TextDone(&t);
  vxh_TextDone(&p);
  return r;
}

intptr_t vx_StrInstrRevAny(VxStr* s, VxStr* set, intptr_t start) {
  VxText t = Arg(s), p = Arg(set);
  intptr_t r = 0;
  if (p.n && start != 0 && start >= -1) {
    size_t last = start < 0 || (size_t)start > t.n ? t.n : (size_t)start;
    for (size_t i = last; i-- > 0;)
      if (memchr(p.p, t.p[i], p.n)) {
        r = (intptr_t)i + 1;
        break;
      }
  }
  vxh_TextDone(&t);
  vxh_TextDone(&p);
  return r;
}

/* ---- MID statement, LSET, RSET: overwrite in place, length unchanged ---- */

void vx_StrAssignMid(VxStr* dst, intptr_t start, intptr_t len, VxStr* src) {
  VxText t = Arg(src);
  if (dst && dst->cap != -1 && dst->data && start >= 1) {
    size_t n = vxh_StrLenOf(dst);
    if ((size_t)start <= n) {
      size_t room = n - (size_t)start + 1;
      size_t k = t.n;
      if (len >= 0 && (size_t)len < k) k = (size_t)len;
      if (k > room) k = room;
      if (dst->cap == 0) {  /* borrowed bytes: make them ours first */
        VxStr tmp = {NULL, 0, 0};
        vxh_StrSet(&tmp, dst->data, n);
        tmp.len = dst->len;
        *dst = tmp;
      }
      memmove(dst->data + start - 1, t.p, k);
    }
  }
  vxh_TextDone(&t);
}

static void SetJustified(char* d, size_t n, const VxText* t, int right) {
  size_t k = t->n < n ? t->n : n;
  if (right) {
    memset(d, ' ', n - k);
    memmove(d + n - k, t->p, k);
  } else {
    memmove(d, t->p, k);
    memset(d + k, ' ', n - k);
  }
}

static void Justify(VxStr* dst, VxStr* src, int right) {
  VxText t = Arg(src);
  if (dst && dst->cap != -1 && dst->data) {
    size_t n = vxh_StrLenOf(dst);
    if (dst->cap == 0) {
      VxStr tmp = {NULL, 0, 0};
      vxh_StrSet(&tmp, dst->data, n);
      tmp.len = dst->len;
      *dst = tmp;
    }
    SetJustified(dst->data, n, &t, right);
  }
  vxh_TextDone(&t);
}

void vx_StrLset(VxStr* dst, VxStr* src) { Justify(dst, src, 0); }
void vx_StrRset(VxStr* dst, VxStr* src) { Justify(dst, src, 1); }

/* A buffer destination: a fixed-length string (marked size) or a zstring
 * buffer whose current text sets the width. */
static void JustifyBuffer(void* dst, intptr_t size, VxStr* src, int right) {
  VxText t = Arg(src);
  if (dst) {
    size_t n = size < 0 ? (size_t)((uint64_t)size & ~VX_FIXED_BIT) : strlen((char*)dst);
    if (size > 0 && n > (size_t)size - 1) n = (size_t)size - 1;
    SetJustified((char*)dst, n, &t, right);
  }
  vxh_TextDone(&t);
}

void vx_StrLsetANA(void* dst, intptr_t dstSize, VxStr* src) { JustifyBuffer(dst, dstSize, src, 0); }
void vx_StrRsetANA(void* dst, intptr_t dstSize, VxStr* src) { JustifyBuffer(dst, dstSize, src, 1); }
