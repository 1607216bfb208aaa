/* ustring: dynamic UTF-16 strings in the same descriptor as string (len and
 * capacity count 16-bit units), and the conversions between the kinds. */
#include "rt_internal.h"

#include <stdlib.h>
#include <string.h>

/* The bound is tested before the unit is read, so a full buffer with no NUL gives max and nothing
   past it is touched. */
static size_t ULen0(const uint16_t* p, size_t max) {
  size_t n = 0;
  while (n < max && p[n]) ++n;
  return n;
}

/* Gives a view, not a copy, and the size word picks how s is read: -1 is a descriptor, another
   negative value a fixed-length buffer, 0 text up to its NUL, a positive value a NUL search within
   that many units. p is never null when s is null or a descriptor has no data, so callers can copy
   from it unchecked. Pair each view with vxh_UTextDone, and stop using p after that. */
VxUText vxh_UTextOf(const void* s, intptr_t size) {
  static const uint16_t kEmpty[1] = {0};
  VxUText t = {kEmpty, 0, NULL};
  if (!s) return t;
  if (size == -1) {
    VxStr* d = (VxStr*)s;
    if (d->cap == -1) return t;
    if (d->data) {
      t.p = (const uint16_t*)d->data;
      t.n = vxh_StrLenOf(d);
    }
    /* The view remembers a temporary so that whoever finishes with the text releases it, or hands
       it on to a destination. */
    if (vxh_IsTemp(d)) t.temp = d;
    return t;
  }
  t.p = (const uint16_t*)s;
  /* A fixed-length buffer's units are all its text, a NUL among them too. */
  if (size < 0) t.n = (size_t)((uint64_t)size & ~VX_FIXED_BIT);
  else t.n = ULen0(t.p, size == 0 ? SIZE_MAX : (size_t)size);
  return t;
}

void vxh_UTextDone(VxUText* t) {
  if (t->temp) vxh_ReleaseTemp(t->temp);
  /* Clearing the pointer makes a second call on the same view do nothing. */
  t->temp = NULL;
}

VxStr* vxh_UTempFrom(const uint16_t* p, size_t n) {
  VxStr* d = vxh_TempAlloc(n * 2 + 1);
  if (n) memcpy(d->data, p, n * 2);
  ((uint16_t*)d->data)[n] = 0;
  /* Both counts are in 16-bit units, though the allocation above was asked for in bytes; cap
     includes the NUL and len does not. */
  d->len = (int64_t)(n | VX_TEMP_BIT);
  d->cap = (int64_t)(n + 1);
  return d;
}

/* ---- UTF-8 <-> UTF-16; bad bytes become U+FFFD ---- */

static uint32_t DecodeUtf8(const unsigned char* s, size_t n, size_t* i) {
  unsigned c = s[*i];
  if (c < 0x80) return (*i)++, c;
  int k = c >= 0xF0 && c < 0xF5 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 && c < 0xE0 ? 1 : -1;
  /* A stray or cut-off lead byte uses up just itself, so decoding resumes at the very next byte. */
  if (k < 0 || *i + (size_t)k >= n) return (*i)++, 0xFFFD;
  /* Keeps the payload bits of the lead byte: for E2 82 AC, k is 2 and the mask 0x0F, so v goes
     0x2, 0x82, 0x20AC. */
  uint32_t v = c & (0x3Fu >> k);
  for (int j = 1; j <= k; ++j) {
    unsigned b = s[*i + (size_t)j];
    if ((b & 0xC0) != 0x80) return (*i)++, 0xFFFD;
    v = (v << 6) | (b & 0x3F);
  }
  *i += (size_t)k + 1;
  /* Overlong forms and encoded surrogates are well-shaped, so the whole sequence has been consumed
     by now: ED A0 80 would be D800 and yields a single U+FFFD. */
  if ((k == 2 && v < 0x800) || (k == 3 && (v < 0x10000 || v > 0x10FFFF)) || (v >= 0xD800 && v < 0xE000))
    return 0xFFFD;
  return v;
}

static size_t EncodeUtf8(char* o, uint32_t c) {
  if (c < 0x80) return o[0] = (char)c, 1;
  if (c < 0x800) return o[0] = (char)(0xC0 | c >> 6), o[1] = (char)(0x80 | (c & 0x3F)), 2;
  if (c < 0x10000) {
    o[0] = (char)(0xE0 | c >> 12);
    o[1] = (char)(0x80 | ((c >> 6) & 0x3F));
    o[2] = (char)(0x80 | (c & 0x3F));
    return 3;
  }
  o[0] = (char)(0xF0 | c >> 18);
  o[1] = (char)(0x80 | ((c >> 12) & 0x3F));
  o[2] = (char)(0x80 | ((c >> 6) & 0x3F));
  o[3] = (char)(0x80 | (c & 0x3F));
  return 4;
}

uint16_t* vxh_Utf8ToUtf16(const char* s, size_t n, size_t* outLen) {
  /* One unit per input byte is enough, because a unit or a bad sequence uses at least one byte and
     a surrogate pair uses four. The caller frees the result. */
  uint16_t* o = (uint16_t*)vxh_Alloc((n + 1) * 2);
  size_t k = 0, i = 0;
  while (i < n) {
    uint32_t c = DecodeUtf8((const unsigned char*)s, n, &i);
    if (c >= 0x10000) {
      c -= 0x10000;
      /* U+1F600 leaves 0xF600 after the subtraction: the top bits 0x3D give D83D and the low ten
         bits 0x200 give DE00. */
      o[k++] = (uint16_t)(0xD800 + (c >> 10));
      o[k++] = (uint16_t)(0xDC00 + (c & 0x3FF));
    } else {
      o[k++] = (uint16_t)c;
    }
  }
  o[k] = 0;
  *outLen = k;
  return o;
}

char* vxh_Utf16ToUtf8(const uint16_t* s, size_t n, size_t* outLen) {
  /* Three bytes per unit is the worst case, since the four-byte form comes from two units. A lone
     surrogate becomes U+FFFD, which also takes three. */
  char* o = (char*)vxh_Alloc(n * 3 + 1);
  size_t k = 0;
  for (size_t i = 0; i < n; ++i) {
    uint32_t c = s[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00u);
      ++i;
    } else if (c >= 0xD800 && c < 0xE000) {
      c = 0xFFFD;
    }
    k += EncodeUtf8(o + k, c);
  }
  o[k] = 0;
  *outLen = k;
  return o;
}

/* ---- storage ---- */

static int UBorrowed(const VxStr* d) { return d->cap == 0 && d->data != NULL; }

/* Makes room for need units plus a NUL and keeps the old text, but writes neither len nor the
   terminator; callers do both. With geometric set, capacity grows by half, so repeated appends
   don't reallocate each time: cap 100 and need 100 ask for 101 and get 150. */
static void UReserve(VxStr* d, size_t need, int geometric) {
  size_t cap = d->cap > 0 ? (size_t)d->cap : 0;
  if (need + 1 <= cap && d->data) return;
  size_t want = need + 1;
  if (geometric && want < cap + cap / 2) want = cap + cap / 2;
  if (want < 8) want = 8;
  /* Borrowed storage isn't ours to reallocate, so its text is copied into a fresh buffer and the
     old one is left alone. */
  if (UBorrowed(d)) {
    uint16_t* n = (uint16_t*)vxh_Alloc(want * 2);
    size_t old = vxh_StrLenOf(d);
    memcpy(n, d->data, (old < want ? old : want - 1) * 2);
    d->data = (char*)n;
  } else {
    d->data = (char*)vxh_Realloc(d->data, want * 2);
  }
  d->cap = (int64_t)want;
}

static void USet(VxStr* d, const uint16_t* p, size_t n) {
  /* Borrowed storage is dropped without being freed, so p may still point into it. */
  if (UBorrowed(d)) d->data = NULL, d->cap = 0;
  uint16_t* old = NULL;
  /* When p lies in the descriptor's own buffer, reallocating could free the source before it is
     copied. The buffer is detached here and freed only at the end. */
  if (d->data && (const char*)p >= d->data && (const char*)p < d->data + d->cap * 2) {
    old = (uint16_t*)d->data;  /* aliasing: copy out of the old buffer */
    d->data = NULL;
    d->cap = 0;
  }
  d->len = 0;
  if (n) {
    UReserve(d, n, 0);
    memcpy(d->data, p, n * 2);
    ((uint16_t*)d->data)[n] = 0;
  } else if (d->data) {
    ((uint16_t*)d->data)[0] = 0;
  }
  /* A plain count also leaves the temporary mark off the destination. */
  d->len = (int64_t)n;
  free(old);
}

/* Every store ends here, and it takes over src: the view's temporary is released or adopted on
   each path, a null destination included, so callers must not finish the view again. */
static void UStore(void* dst, intptr_t dstSize, VxUText* src, int initialised) {
  if (!dst) {
    vxh_UTextDone(src);
    return;
  }
  if (dstSize == -1) {
    VxStr* d = (VxStr*)dst;
    /* An uninitialised descriptor holds garbage, which the steps below would take for a buffer to
       reuse or free. */
    if (!initialised) d->data = NULL, d->len = 0, d->cap = 0;
    if (vxh_AdoptTemp(d, &src->temp)) return;
    USet(d, src->p, src->n);
    vxh_UTextDone(src);
    return;
  }
  uint16_t* b = (uint16_t*)dst;
  if (dstSize < 0) {
    /* A fixed-length ustring of N units holds N - 1 characters and a NUL. */
    size_t cap = (size_t)((uint64_t)dstSize & ~VX_FIXED_BIT);
    /* Cuts or pads with blanks to exactly cap units, then writes a NUL after them: "ab" into 5
       gives "ab", three blanks and a NUL in the sixth unit. */
    size_t n = src->n < cap ? src->n : cap;
    memmove(b, src->p, n * 2);
    for (size_t i = n; i < cap; ++i) b[i] = ' ';
    b[cap] = 0;
  } else {
    size_t n = src->n;
    /* A size of 10 keeps at most 9 units and the NUL. Size 0 means no limit, so the caller must
       have provided the room. */
    if (dstSize > 0 && n > (size_t)dstSize - 1) n = (size_t)dstSize - 1;
    memmove(b, src->p, n * 2);
    b[n] = 0;
  }
  vxh_UTextDone(src);
}

VxStr* vx_UStrInit(void* dst, intptr_t dstSize, const void* src, intptr_t srcSize, int32_t fill) {
  (void)fill;
  VxUText t = vxh_UTextOf(src, srcSize);
  UStore(dst, dstSize, &t, 0);
  return (VxStr*)dst;
}

VxStr* vx_UStrAssign(void* dst, intptr_t dstSize, const void* src, intptr_t srcSize, int32_t fill) {
  (void)fill;
  /* Assigning a descriptor to itself has nothing to copy, and the general path could treat the
     destination as its own source temporary. */
  if (dst == src && dstSize == -1 && srcSize == -1) {
    VxStr* d = (VxStr*)dst;
    if (d && d->cap != -1) d->len = (int64_t)vxh_StrLenOf(d);
    return d;
  }
  VxUText t = vxh_UTextOf(src, srcSize);
  UStore(dst, dstSize, &t, 1);
  return (VxStr*)dst;
}

static void UAppend(VxStr* d, const uint16_t* p, size_t n) {
  size_t old = d->data ? vxh_StrLenOf(d) : 0;
  if (!n) return;
  int inside = d->data && (const char*)p >= d->data && (const char*)p < d->data + old * 2;
  /* Growing may move the buffer, so a source inside it (s += s) is kept as an offset and turned
     back into a pointer afterwards. */
  size_t off = inside ? (size_t)(p - (const uint16_t*)d->data) : 0;
  UReserve(d, old + n, 1);
  if (inside) p = (const uint16_t*)d->data + off;
  memmove((uint16_t*)d->data + old, p, n * 2);
  ((uint16_t*)d->data)[old + n] = 0;
  /* The new length replaces the old count but carries over the temporary mark. */
  d->len = (int64_t)((old + n) | ((uint64_t)d->len & VX_TEMP_BIT));
}

VxStr* vx_UStrConcatAssign(void* dst, intptr_t dstSize, const void* src, intptr_t srcSize, int32_t fill) {
  (void)fill;
  VxUText t = vxh_UTextOf(src, srcSize);
  if (!dst) {
    vxh_UTextDone(&t);
    return NULL;
  }
  if (dstSize == -1) {
    VxStr* d = (VxStr*)dst;
    if (d->cap != -1) UAppend(d, t.p, t.n);
    vxh_UTextDone(&t);
    return d;
  }
  /* A buffer destination: its current text plus the source, stored back. */
  VxUText cur = vxh_UTextOf(dst, dstSize);
  /* The joined text is built aside because the source may lie in the very buffer about to be
     overwritten. */
  VxStr tmp = {NULL, 0, 0};
  UAppend(&tmp, cur.p, cur.n);
  UAppend(&tmp, t.p, t.n);
  vxh_UTextDone(&t);
  /* If both texts are empty nothing was allocated, and cur.p serves as a non-null pointer for the
     zero-length copy. */
  VxUText all = {tmp.data ? (const uint16_t*)tmp.data : cur.p, vxh_StrLenOf(&tmp), NULL};
  UStore(dst, dstSize, &all, 1);
  free(tmp.data);
  return (VxStr*)dst;
}

/* Fills dst as a temporary without reading or freeing what it held, so it must be a slot that owns
   no buffer. */
static VxStr* UConcatInto(VxStr* dst, const uint16_t* a, size_t an, const uint16_t* b, size_t bn) {
  size_t n = an + bn;
  uint16_t* p = (uint16_t*)vxh_Alloc((n + 1) * 2);
  memcpy(p, a, an * 2);
  memcpy(p + an, b, bn * 2);
  p[n] = 0;
  dst->data = (char*)p;
  dst->len = (int64_t)(n | VX_TEMP_BIT);
  dst->cap = (int64_t)(n + 1);
  return dst;
}

VxStr* vx_UStrConcat(VxStr* dst, const void* a, intptr_t aSize, const void* b, intptr_t bSize) {
  VxUText ta = vxh_UTextOf(a, aSize);
  VxUText tb = vxh_UTextOf(b, bSize);
  if (dst) UConcatInto(dst, ta.p, ta.n, tb.p, tb.n);
  vxh_UTextDone(&ta);
  vxh_UTextDone(&tb);
  return dst;
}

/* Narrow operand first, ustring second, and the other way round. */
VxStr* vx_UStrConcatAU(VxStr* dst, const void* a, intptr_t aSize, const void* b, intptr_t bSize) {
  VxText ta = vxh_TextOf(a, aSize);
  VxUText tb = vxh_UTextOf(b, bSize);
  size_t an;
  /* The narrow text is decoded as UTF-8, so an may be smaller than ta.n; the joined length must
     use an. */
  uint16_t* ua = vxh_Utf8ToUtf16(ta.p, ta.n, &an);
  if (dst) UConcatInto(dst, ua, an, tb.p, tb.n);
  free(ua);
  vxh_TextDone(&ta);
  vxh_UTextDone(&tb);
  return dst;
}

VxStr* vx_UStrConcatUA(VxStr* dst, const void* a, intptr_t aSize, const void* b, intptr_t bSize) {
  VxUText ta = vxh_UTextOf(a, aSize);
  VxText tb = vxh_TextOf(b, bSize);
  size_t bn;
  uint16_t* ub = vxh_Utf8ToUtf16(tb.p, tb.n, &bn);
  if (dst) UConcatInto(dst, ta.p, ta.n, ub, bn);
  free(ub);
  vxh_UTextDone(&ta);
  vxh_TextDone(&tb);
  return dst;
}

int32_t vx_UStrCompare(const void* a, intptr_t aSize, const void* b, intptr_t bSize) {
  VxUText ta = vxh_UTextOf(a, aSize);
  VxUText tb = vxh_UTextOf(b, bSize);
  size_t n = ta.n < tb.n ? ta.n : tb.n;
  int r = 0;
  /* Order is by unit value, not by character: U+1F600 starts with D83D and so sorts before U+FF21.
     When one text is a prefix of the other, the shorter comes first. */
  for (size_t i = 0; i < n && !r; ++i) r = ta.p[i] < tb.p[i] ? -1 : ta.p[i] > tb.p[i] ? 1 : 0;
  if (!r) r = ta.n < tb.n ? -1 : ta.n > tb.n ? 1 : 0;
  vxh_UTextDone(&ta);
  vxh_UTextDone(&tb);
  return r;
}

intptr_t vx_UStrLen(const void* s, intptr_t size) {
  VxUText t = vxh_UTextOf(s, size);
  /* Counts units, so a surrogate pair adds 2. */
  intptr_t n = (intptr_t)t.n;
  vxh_UTextDone(&t);
  return n;
}

void vx_UStrDelete(VxStr* s) { vx_StrDelete(s); }

VxStr* vx_UStrAllocTempResult(VxStr* slot) { return vx_StrAllocTempResult(slot); }

void vx_UStrSwap(void* a, intptr_t aSize, void* b, intptr_t bSize) {
  if (!a || !b) return;
  if (aSize == -1 && bSize == -1) {
    /* Two descriptors just trade their fields; each buffer changes owner and no text is copied. */
    VxStr t = *(VxStr*)a;
    *(VxStr*)a = *(VxStr*)b;
    *(VxStr*)b = t;
    return;
  }
  VxUText ta = vxh_UTextOf(a, aSize);
  VxStr tmp = {NULL, 0, 0};
  /* The text of a must be saved before b is stored over it; the copy is then stored into b under
     b's own size rule. */
  UAppend(&tmp, ta.p, ta.n);
  VxUText tb = vxh_UTextOf(b, bSize);
  UStore(a, aSize, &tb, 1);
  VxUText tt = {tmp.data ? (const uint16_t*)tmp.data : ta.p, vxh_StrLenOf(&tmp), NULL};
  UStore(b, bSize, &tt, 1);
  free(tmp.data);
}

/* ---- conversions ---- */

VxStr* vx_StrToUStr(const void* s, intptr_t size) {
  VxText t = vxh_TextOf(s, size);
  size_t n;
  uint16_t* u = vxh_Utf8ToUtf16(t.p, t.n, &n);
  /* The view is needed until the conversion has finished, as its text may belong to the temporary
     released here. */
  vxh_TextDone(&t);
  VxStr* d = vxh_UTempFrom(u, n);
  free(u);
  return d;
}

VxStr* vx_UStrToStr(const void* s, intptr_t size) {
  VxUText t = vxh_UTextOf(s, size);
  size_t n;
  char* a = vxh_Utf16ToUtf8(t.p, t.n, &n);
  vxh_UTextDone(&t);
  VxStr* d = vxh_TempFrom(a, n);
  free(a);
  return d;
}

VxStr* vx_UStrAssignFromA(void* dst, intptr_t dstSize, const void* src, intptr_t srcSize, int32_t fill,
                          int32_t init) {
  /* The converted text is a temporary passed on as a descriptor, so the store adopts or releases
     it and nothing is freed here. */
  VxStr* u = vx_StrToUStr(src, srcSize);
  return init ? vx_UStrInit(dst, dstSize, u, -1, fill) : vx_UStrAssign(dst, dstSize, u, -1, fill);
}

VxStr* vx_UStrAssignToA(void* dst, intptr_t dstSize, const void* src, intptr_t srcSize, int32_t fill, int32_t init) {
  VxStr* a = vx_UStrToStr(src, srcSize);
  return init ? vx_StrInit(dst, dstSize, a, -1, fill) : vx_StrAssign(dst, dstSize, a, -1, fill);
}

VxStr* vx_UStrAssignToW(void* dst, intptr_t dstLen, const void* src, intptr_t srcSize) {
  VxUText t = vxh_UTextOf(src, srcSize);
  size_t n8;
  /* Goes through UTF-8 because the width of wchar_t differs between platforms. */
  char* a = vxh_Utf16ToUtf8(t.p, t.n, &n8);
  vxh_UTextDone(&t);
  vxh_StoreUtf8AsW((wchar_t*)dst, dstLen, a, n8);
  free(a);
  return (VxStr*)dst;
}

VxStr* vx_WstrToUStr(const wchar_t* w) {
  size_t n8;
  /* A null pointer is converted as a text of length 0. */
  char* a = vxh_WToUtf8(w, w ? vxh_WLen(w) : 0, &n8);
  size_t n;
  uint16_t* u = vxh_Utf8ToUtf16(a, n8, &n);
  free(a);
  VxStr* d = vxh_UTempFrom(u, n);
  free(u);
  return d;
}
