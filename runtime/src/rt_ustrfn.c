/* ustring functions. Operands are (pointer, size word) pairs as for the
 * narrow procedures, in UTF-16 units; results are temporary ustrings. */
#include "rt_internal.h"

#include <stdlib.h>
#include <string.h>

/* Copies out a clamped piece and then finishes the view, so callers must not touch t afterwards.
   From 5 units, from 3 and n 10 give the last 2. */
static VxStr* UPiece(VxUText* t, size_t from, size_t n) {
  if (from > t->n) from = t->n;
  /* Comparing with what remains, instead of adding from and n, can't overflow when n is huge. */
  if (n > t->n - from) n = t->n - from;
  VxStr* r = vxh_UTempFrom(t->p + from, n);
  vxh_UTextDone(t);
  return r;
}

/* Every letter with a one-to-one partner changes case; a surrogate pair
 * is mapped as the one character it stands for. */
static VxStr* UCase(const void* s, intptr_t size, int upper) {
  VxUText t = vxh_UTextOf(s, size);
  /* Case mapping here never changes the number of units, so the output has the input's length. */
  uint16_t* u = (uint16_t*)vxh_Alloc((t.n + 1) * 2);
  for (size_t i = 0; i < t.n; ++i) {
    uint32_t c = t.p[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < t.n && t.p[i + 1] >= 0xDC00 && t.p[i + 1] < 0xE000) {
      /* D801 DC28 joins to 0x10000 + 0x400 + 0x28 = U+10428. */
      const uint32_t cp = 0x10000 + ((c - 0xD800) << 10) + (t.p[i + 1] - 0xDC00u);
      uint32_t m = vxh_CaseOf(cp, upper);
      /* A partner below 0x10000 would need one unit instead of two, so the character stays as it
         is. */
      if (m < 0x10000 || m > 0x10FFFF) m = cp;
      u[i] = (uint16_t)(0xD800 + ((m - 0x10000) >> 10));
      u[i + 1] = (uint16_t)(0xDC00 + ((m - 0x10000) & 0x3FF));
      ++i;
      continue;
    }
    /* Unpaired surrogates pass through unmapped, and a partner too large for one unit is ignored
       on the next line. */
    uint32_t m = c >= 0xD800 && c < 0xE000 ? c : vxh_CaseOf(c, upper);
    u[i] = (uint16_t)(m < 0x10000 ? m : c);
  }
  VxStr* r = vxh_UTempFrom(u, t.n);
  free(u);
  vxh_UTextDone(&t);
  return r;
}

VxStr* vx_UStrUcase(const void* s, intptr_t size) { return UCase(s, size, 1); }
VxStr* vx_UStrLcase(const void* s, intptr_t size) { return UCase(s, size, 0); }

/* An empty set matches nothing, so trimming or searching with one finds no unit. */
static int UIn(uint16_t c, const VxUText* set) {
  for (size_t i = 0; i < set->n; ++i)
    if (set->p[i] == c) return 1;
  return 0;
}

/* Narrows the half-open range a to b and copies it once at the end. Mode 0 strips blanks (not
   tabs), 1 strips units found in set, and 2 strips whole repeats of set. */
static VxStr* UTrim(const void* s, intptr_t size, const void* set, intptr_t setSize, int left, int right, int mode) {
  static const uint16_t kBlank[1] = {' '};
  VxUText t = vxh_UTextOf(s, size);
  VxUText k = {kBlank, 1, NULL};
  if (mode) k = vxh_UTextOf(set, setSize);
  size_t a = 0, b = t.n;
  if (mode == 2) {  /* a whole pattern */
    /* An empty pattern would match without moving a or b, and the loops would never end. */
    if (k.n) {
      /* The left side goes first and the right side gets only what is left: "aaa" with pattern
         "aa" loses two units on the left and keeps "a". */
      if (left)
        while (b - a >= k.n && memcmp(t.p + a, k.p, k.n * 2) == 0) a += k.n;
      if (right)
        while (b - a >= k.n && memcmp(t.p + b - k.n, k.p, k.n * 2) == 0) b -= k.n;
    }
  } else {
    if (left)
      while (a < b && UIn(t.p[a], &k)) ++a;
    if (right)
      while (b > a && UIn(t.p[b - 1], &k)) --b;
  }
  if (mode) vxh_UTextDone(&k);
  return UPiece(&t, a, b - a);
}

VxStr* vx_UStrTrim(const void* s, intptr_t n) { return UTrim(s, n, NULL, 0, 1, 1, 0); }
VxStr* vx_UStrLTrim(const void* s, intptr_t n) { return UTrim(s, n, NULL, 0, 1, 0, 0); }
VxStr* vx_UStrRTrim(const void* s, intptr_t n) { return UTrim(s, n, NULL, 0, 0, 1, 0); }
VxStr* vx_UStrTrimAny(const void* s, intptr_t n, const void* k, intptr_t kn) { return UTrim(s, n, k, kn, 1, 1, 1); }
VxStr* vx_UStrLTrimAny(const void* s, intptr_t n, const void* k, intptr_t kn) { return UTrim(s, n, k, kn, 1, 0, 1); }
VxStr* vx_UStrRTrimAny(const void* s, intptr_t n, const void* k, intptr_t kn) { return UTrim(s, n, k, kn, 0, 1, 1); }
VxStr* vx_UStrTrimEx(const void* s, intptr_t n, const void* k, intptr_t kn) { return UTrim(s, n, k, kn, 1, 1, 2); }
VxStr* vx_UStrLTrimEx(const void* s, intptr_t n, const void* k, intptr_t kn) { return UTrim(s, n, k, kn, 1, 0, 2); }
VxStr* vx_UStrRTrimEx(const void* s, intptr_t n, const void* k, intptr_t kn) { return UTrim(s, n, k, kn, 0, 1, 2); }

VxStr* vx_UStrMid(const void* s, intptr_t size, intptr_t start, intptr_t len) {
  VxUText t = vxh_UTextOf(s, size);
  /* Positions count from 1. Even the empty result goes through UPiece, so that the view is
     finished. */
  if (start < 1 || (size_t)start > t.n || len == 0) return UPiece(&t, 0, 0);
  /* A negative len means the rest of the text; "hello" with start 2 and len 3 becomes offset 1 and
     gives "ell". */
  return UPiece(&t, (size_t)start - 1, len < 0 ? t.n : (size_t)len);
}

VxStr* vx_UStrLeftD(VxStr* s, intptr_t n) {
  VxUText t = vxh_UTextOf(s, -1);
  return UPiece(&t, 0, n < 0 ? 0 : (size_t)n);
}

VxStr* vx_UStrRightD(VxStr* s, intptr_t n) {
  VxUText t = vxh_UTextOf(s, -1);
  size_t k = n < 0 ? 0 : (size_t)n;
  /* Clamped before the subtraction below, which would otherwise wrap around for a count longer
     than the text. */
  if (k > t.n) k = t.n;
  return UPiece(&t, t.n - k, k);
}

/* Returns a position counted from 1, or 0 for no match, an empty pattern or a start out of range.
   With any set, p is a set of units instead of a pattern. */
static intptr_t UFind(intptr_t start, const void* s, intptr_t sn, const void* p, intptr_t pn, int any, int rev) {
  VxUText t = vxh_UTextOf(s, sn), k = vxh_UTextOf(p, pn);
  intptr_t r = 0;
  if (k.n && (rev ? (start == -1 || start >= 1) : start >= 1)) {
    if (!rev) {
      for (size_t i = (size_t)start - 1; i < t.n && !r; ++i) {
        if (any) {
          /* Storing the position also ends the loop, since a nonzero r fails its condition. */
          if (UIn(t.p[i], &k)) r = (intptr_t)i + 1;
        } else if (i + k.n <= t.n && memcmp(t.p + i, k.p, k.n * 2) == 0) {
          r = (intptr_t)i + 1;
        }
      }
    } else {
      /* Going backwards, start bounds where a match may end, and -1 or a start past the end means
         the whole text. In "abcabc", "abc" is found at 4 from start 6, but at 1 from start 5. */
      size_t last = start < 0 || (size_t)start > t.n ? t.n : (size_t)start;
      for (size_t i = last; i-- > 0 && !r;) {
        if (any) {
          if (UIn(t.p[i], &k)) r = (intptr_t)i + 1;
        } else if (i + k.n <= last && memcmp(t.p + i, k.p, k.n * 2) == 0) {
          r = (intptr_t)i + 1;
        }
      }
    }
  }
  vxh_UTextDone(&t);
  vxh_UTextDone(&k);
  return r;
}

intptr_t vx_UStrInstr(intptr_t start, const void* s, intptr_t sn, const void* p, intptr_t pn) {
  return UFind(start, s, sn, p, pn, 0, 0);
}
intptr_t vx_UStrInstrAny(intptr_t start, const void* s, intptr_t sn, const void* p, intptr_t pn) {
  return UFind(start, s, sn, p, pn, 1, 0);
}
intptr_t vx_UStrInstrRev(const void* s, intptr_t sn, const void* p, intptr_t pn, intptr_t start) {
  return UFind(start, s, sn, p, pn, 0, 1);
}
intptr_t vx_UStrInstrRevAny(const void* s, intptr_t sn, const void* p, intptr_t pn, intptr_t start) {
  return UFind(start, s, sn, p, pn, 1, 1);
}

int32_t vx_UStrAsc(const void* s, intptr_t size, intptr_t pos) {
  VxUText t = vxh_UTextOf(s, size);
  /* Gives the unit's value, so half of a surrogate pair comes back as it is; a position outside
     the text gives 0. */
  int32_t r = pos >= 1 && (size_t)pos <= t.n ? t.p[pos - 1] : 0;
  vxh_UTextDone(&t);
  return r;
}

/* The writable units of a destination: a descriptor's own buffer (copied
 * out of borrowed storage first) or a buffer. */
static uint16_t* Units(void* dst, intptr_t size, size_t* n) {
  if (!dst) return NULL;
  if (size == -1) {
    VxStr* d = (VxStr*)dst;
    /* n is left unset on a null return, so callers must check the pointer first. */
    if (!d->data || d->cap == -1) return NULL;
    *n = vxh_StrLenOf(d);
    /* Borrowed text is copied, NUL included, before anyone writes, so that the storage it came
       from stays unchanged. */
    if (d->cap == 0) {
      uint16_t* own = (uint16_t*)vxh_Alloc((*n + 1) * 2);
      memcpy(own, d->data, (*n + 1) * 2);
      d->data = (char*)own;
      d->cap = (int64_t)(*n + 1);
    }
    return (uint16_t*)d->data;
  }
  uint16_t* b = (uint16_t*)dst;
  /* A positive size leaves one unit for the NUL, so 10 looks at no more than 9; size 0 searches
     without a limit. */
  size_t max = size < 0 ? (size_t)((uint64_t)size & ~VX_FIXED_BIT) : size ? (size_t)size - 1 : SIZE_MAX;
  size_t k = 0;
  while (k < max && b[k]) ++k;
  *n = k;
  return b;
}

void vx_UStrAssignMid(void* dst, intptr_t dstSize, intptr_t start, intptr_t len, const void* src, intptr_t srcSize) {
  VxUText t = vxh_UTextOf(src, srcSize);
  size_t n = 0;
  uint16_t* d = Units(dst, dstSize, &n);
  if (d && start >= 1 && (size_t)start <= n) {
    size_t k = t.n;
    /* A negative len sets no limit of its own. */
    if (len >= 0 && (size_t)len < k) k = (size_t)len;
    /* The destination never grows: "hello" at 4 with "XYZ" has room for 5 - 4 + 1 = 2 units and
       becomes "helXY". */
    if (k > n - (size_t)start + 1) k = n - (size_t)start + 1;
    memmove(d + start - 1, t.p, k * 2);
  }
  vxh_UTextDone(&t);
}

/* The destination keeps its current length n and blanks fill the rest: "ab" over 5 units gives "ab
   " or "   ab". A source that is too long loses its tail in both directions. */
static void UJustify(void* dst, intptr_t dstSize, const void* src, intptr_t srcSize, int right) {
  VxUText t = vxh_UTextOf(src, srcSize);
  size_t n = 0;
  uint16_t* d = Units(dst, dstSize, &n);
  if (d) {
    size_t k = t.n < n ? t.n : n;
    if (right) {
      for (size_t i = 0; i < n - k; ++i) d[i] = ' ';
      memmove(d + n - k, t.p, k * 2);
    } else {
      memmove(d, t.p, k * 2);
      for (size_t i = k; i < n; ++i) d[i] = ' ';
    }
  }
  vxh_UTextDone(&t);
}

void vx_UStrLset(void* dst, intptr_t dstSize, const void* src, intptr_t srcSize) { UJustify(dst, dstSize, src, srcSize, 0); }
void vx_UStrRset(void* dst, intptr_t dstSize, const void* src, intptr_t srcSize) { UJustify(dst, dstSize, src, srcSize, 1); }

/* The text in double quotes with backslash escapes: \" \\ \n \r \t, and
 * \u{hex} for the other control characters. */
VxStr* vxa_UStrQuote(const void* s, intptr_t size) {
  VxUText t = vxh_UTextOf(s, size);
  uint16_t* o = (uint16_t*)vxh_Alloc((t.n * 10 + 3) * 2);
  size_t k = 0;
  o[k++] = '"';
  for (size_t i = 0; i < t.n; ++i) {
    uint16_t c = t.p[i];
    const char* esc = c == '"' ? "\\\"" : c == '\\' ? "\\\\" : c == '\n' ? "\\n" : c == '\r' ? "\\r" : c == '\t' ? "\\t" : NULL;
    char buf[16];
    if (!esc && (c < 0x20 || c == 0x7F)) {
      snprintf(buf, sizeof buf, "\\u{%X}", c);
      esc = buf;
    }
    if (esc) {
      for (const char* p = esc; *p; ++p) o[k++] = (uint16_t)*p;
    } else {
      o[k++] = c;
    }
  }
  o[k++] = '"';
  vxh_UTextDone(&t);
  VxStr* r = vxh_UTempFrom(o, k);
  free(o);
  return r;
}
