/* Narrow dynamic strings: the descriptor, its temporaries and the core
 * operations that generated code calls for every assignment and
 * concatenation. */
#include "rt_internal.h"

#include <stdlib.h>
#include <string.h>

/* ---- allocation ---- */

void* vxh_Alloc(size_t n) {
  void* p = malloc(n ? n : 1);
  if (!p) vxh_Fatal(VX_ERR_OUT_OF_MEMORY, 0, NULL);
  return p;
}

void* vxh_Realloc(void* p, size_t n) {
  void* q = realloc(p, n ? n : 1);
  if (!q) vxh_Fatal(VX_ERR_OUT_OF_MEMORY, 0, NULL);
  return q;
}

/* ---- the pool of temporary descriptors ----
 * Results of string functions are descriptors the runtime hands out and the
 * consumer releases (an assignment takes their bytes over, a call that reads
 * a string operand frees it). They come from chunks of the pool so that a
 * release can tell them from descriptors in the caller's own storage (a
 * local temporary slot), which are only cleared. A temporary over bytes it
 * does not own (a literal, a zstring buffer) has capacity 0 and data set. */

/* Chunks double in size, so even many live temporaries make few chunks.
 * The chunk list only ever grows at its head and is read without the lock.
 * Behind a chunk's descriptors lies one tag per descriptor: the thread that
 * took it and that thread's count of temporaries taken so far, so that an
 * error can give back what its abandoned statements held (see
 * vxh_ReleaseTempsAfter). */
typedef struct PoolTag {
  const void* owner;
  uint64_t serial;
} PoolTag;

typedef struct PoolChunk {
  struct PoolChunk* next;
  size_t count;
  VxStr slot[];
} PoolChunk;

static PoolChunk* poolChunks;
static size_t poolNextCount = 256;
static VxStr* poolFree;  /* head of the free list, threaded through data */
static VxLock poolLock = VXRT_LOCK_INIT;
/* The temporaries this thread has taken; its address names the thread. */
static VXRT_TLS uint64_t tempsTaken;

static PoolTag* TagsOf(PoolChunk* c) { return (PoolTag*)(void*)(c->slot + c->count); }

static int InPool(const VxStr* d) {
  for (PoolChunk* c = __atomic_load_n(&poolChunks, __ATOMIC_ACQUIRE); c; c = c->next)
    if ((uintptr_t)d >= (uintptr_t)c->slot && (uintptr_t)d < (uintptr_t)(c->slot + c->count)) return 1;
  return 0;
}

static VxStr* PoolTake(void) {
  VxLockTake(&poolLock);
  VxStr* d = poolFree;
  if (!d) {
    size_t n = poolNextCount;
    if (poolNextCount < ((size_t)1 << 20)) poolNextCount *= 2;
    PoolChunk* c = (PoolChunk*)vxh_Alloc(sizeof(PoolChunk) + n * (sizeof(VxStr) + sizeof(PoolTag)));
    c->count = n;
    c->next = poolChunks;
    memset(TagsOf(c), 0, n * sizeof(PoolTag));
    for (size_t i = n; i-- > 0;) {
      c->slot[i].len = 0;
      c->slot[i].cap = -1;
      c->slot[i].data = (char*)poolFree;
      poolFree = &c->slot[i];
    }
    __atomic_store_n(&poolChunks, c, __ATOMIC_RELEASE);
    d = poolFree;
  }
  poolFree = (VxStr*)d->data;
  for (PoolChunk* c = poolChunks; c; c = c->next)
    if (d >= c->slot && d < c->slot + c->count) {
      PoolTag* tag = &TagsOf(c)[d - c->slot];
      tag->owner = &tempsTaken;
      tag->serial = ++tempsTaken;
      break;
    }
  VxLockGive(&poolLock);
  d->data = NULL;
  d->len = 0;
  d->cap = 0;
  return d;
}

static void PoolGive(VxStr* d) {
  VxLockTake(&poolLock);
  d->len = 0;
  d->cap = -1;  /* a freed slot: never mistaken for a live temporary */
  d->data = (char*)poolFree;
  poolFree = d;
  VxLockGive(&poolLock);
}

size_t vxh_StrLenOf(const VxStr* d) { return (size_t)((uint64_t)d->len & ~VX_TEMP_BIT); }

int vxh_IsTemp(const VxStr* d) { return d && ((uint64_t)d->len & VX_TEMP_BIT) != 0 && d->cap != -1; }

static int Borrowed(const VxStr* d) { return d->cap == 0 && d->data != NULL; }

void vxh_ReleaseTemp(VxStr* d) {
  if (!vxh_IsTemp(d)) return;
  if (!Borrowed(d)) free(d->data);
  d->data = NULL;
  d->len = 0;
  d->cap = 0;
  if (InPool(d)) PoolGive(d);
}

uint64_t vxh_TempsTaken(void) { return tempsTaken; }

void vxh_ReleaseTempsAfter(uint64_t note) {
  if (tempsTaken <= note) return;
  VxLockTake(&poolLock);
  for (PoolChunk* c = poolChunks; c; c = c->next) {
    PoolTag* tags = TagsOf(c);
    for (size_t i = 0; i < c->count; ++i) {
      VxStr* d = &c->slot[i];
      if (tags[i].owner != &tempsTaken || tags[i].serial <= note || !vxh_IsTemp(d)) continue;
      if (!Borrowed(d)) free(d->data);
      d->len = 0;
      d->cap = -1;
      d->data = (char*)poolFree;
      poolFree = d;
    }
  }
  VxLockGive(&poolLock);
}

VxStr* vxh_TempAlloc(size_t n) {
  VxStr* d = PoolTake();
  d->data = (char*)vxh_Alloc(n + 1);
  d->data[n] = 0;
  d->len = (int64_t)(n | VX_TEMP_BIT);
  d->cap = (int64_t)(n + 1);
  return d;
}

VxStr* vxh_TempFrom(const char* p, size_t n) {
  VxStr* d = vxh_TempAlloc(n);
  if (n) memcpy(d->data, p, n);
  return d;
}

/* ---- operands ---- */

/* strnlen's vector setup costs more than the scan of a short literal. */
static size_t BoundedLen(const char* p, size_t max) {
  if (max > 32) return strnlen(p, max);
  size_t i = 0;
  while (i < max && p[i]) ++i;
  return i;
}

/* Size words: -1 a descriptor; bit 63 (other than -1) a fixed-length buffer
 * of that many bytes, all of them its text (a NUL among them is one of its
 * characters, as it is in the text stored there); anything else a
 * NUL-terminated buffer, bounded by the size word when it is above 0. */
VxText vxh_TextOf(const void* s, intptr_t size) {
  VxText t = {"", 0, NULL};
  if (!s) return t;
  if (size == -1) {
    VxStr* d = (VxStr*)s;
    if (d->cap == -1) return t;  /* a released pool slot */
    t.p = d->data ? d->data : "";
    t.n = d->data ? vxh_StrLenOf(d) : 0;
    if (vxh_IsTemp(d)) t.temp = d;
    return t;
  }
  t.p = (const char*)s;
  if (size < 0) t.n = (size_t)((uint64_t)size & ~VX_FIXED_BIT);
  else if (size == 0) t.n = strlen(t.p);
  else t.n = BoundedLen(t.p, (size_t)size);
  return t;
}

void vxh_TextDone(VxText* t) {
  if (t->temp) vxh_ReleaseTemp(t->temp);
  t->temp = NULL;
}

/* ---- descriptor storage ---- */

static void Reserve(VxStr* d, size_t need, int geometric) {
  size_t cap = d->cap > 0 ? (size_t)d->cap : 0;
  if (need + 1 <= cap && d->data) return;
  size_t want = need + 1;
  if (geometric && want < cap + cap / 2) want = cap + cap / 2;
  if (want < 16) want = 16;
  want = (want + 15) & ~(size_t)15;
  if (Borrowed(d)) {
    char* n = (char*)vxh_Alloc(want);
    size_t old = vxh_StrLenOf(d);
    memcpy(n, d->data, old < want ? old : want - 1);
    d->data = n;
  } else {
    d->data = (char*)vxh_Realloc(d->data, want);
  }
  d->cap = (int64_t)want;
}

static void SetLen(VxStr* d, size_t n) {
  uint64_t mark = (uint64_t)d->len & VX_TEMP_BIT;
  d->len = (int64_t)(n | mark);
  if (d->data) d->data[n] = 0;
}

void vxh_StrSet(VxStr* d, const char* p, size_t n) {
  if (n == 0) {
    if (d->data && !Borrowed(d)) d->data[0] = 0;
    else d->data = NULL, d->cap = 0;
    d->len = 0;
    return;
  }
  if (d->data && !Borrowed(d) && p >= d->data && p < d->data + (d->cap > 0 ? d->cap : 0)) {
    /* The source lies inside the destination's own bytes. */
    memmove(d->data, p, n);
    d->len = (int64_t)n;
    d->data[n] = 0;
    return;
  }
  if (Borrowed(d)) d->data = NULL, d->cap = 0;
  d->len = 0;
  Reserve(d, n, 0);
  memcpy(d->data, p, n);
  d->len = (int64_t)n;
  d->data[n] = 0;
}

int vxh_AdoptTemp(VxStr* d, VxStr** temp) {
  VxStr* t = *temp;
  if ((uint64_t)d->len & VX_TEMP_BIT) d->len = (int64_t)vxh_StrLenOf(d);
  if (t == d) {
    /* Assigning a temporary to itself: it simply stops being one. */
    *temp = NULL;
    return 1;
  }
  if (!t || Borrowed(t) || !t->data) return 0;
  if (d->data && !Borrowed(d)) free(d->data);
  d->data = t->data;
  d->len = (int64_t)vxh_StrLenOf(t);
  d->cap = t->cap;
  t->data = NULL;
  t->len = 0;
  t->cap = 0;
  if (InPool(t)) PoolGive(t);
  *temp = NULL;
  return 1;
}

/* Stores bytes into a destination of any kind; for a descriptor, a source
 * temporary that owns its bytes is taken over instead of copied. */
static void StoreText(void* dst, intptr_t dstSize, VxText* src, int initialised) {
  if (!dst) {
    vxh_TextDone(src);
    return;
  }
  if (dstSize == -1) {
    VxStr* d = (VxStr*)dst;
    if (!initialised) d->data = NULL, d->len = 0, d->cap = 0;
    if (vxh_AdoptTemp(d, &src->temp)) return;
    vxh_StrSet(d, src->p, src->n);
    vxh_TextDone(src);
    return;
  }
  char* b = (char*)dst;
  if (dstSize < 0) {
    size_t cap = (size_t)((uint64_t)dstSize & ~VX_FIXED_BIT);
    size_t n = src->n < cap ? src->n : cap;
    memmove(b, src->p, n);
    memset(b + n, ' ', cap - n);
  } else {
    size_t n = src->n;
    if (dstSize > 0 && n > (size_t)dstSize - 1) n = (size_t)dstSize - 1;
    memmove(b, src->p, n);
    b[n] = 0;
  }
  vxh_TextDone(src);
}

VxStr* vx_StrInit(void* dst, intptr_t dstSize, const void* src, intptr_t srcSize, int32_t fill) {
  (void)fill;
  VxText t = vxh_TextOf(src, srcSize);
  StoreText(dst, dstSize, &t, 0);
  return (VxStr*)dst;
}

VxStr* vx_StrAssign(void* dst, intptr_t dstSize, const void* src, intptr_t srcSize, int32_t fill) {
  (void)fill;
  if (dst == src && dstSize == srcSize && dstSize == -1) {
    VxStr* d = (VxStr*)dst;
    if (d && d->cap != -1) d->len = (int64_t)vxh_StrLenOf(d);
    return d;
  }
  VxText t = vxh_TextOf(src, srcSize);
  StoreText(dst, dstSize, &t, 1);
  return (VxStr*)dst;
}

/* Every case of an append; vx_StrConcatAssign below takes the commonest
 * one in a loop without a call. */
__attribute__((noinline)) static VxStr* ConcatAssignText(void* dst, intptr_t dstSize, const void* src,
                                                         intptr_t srcSize) {
  VxText t = vxh_TextOf(src, srcSize);
  if (!dst) {
    vxh_TextDone(&t);
    return NULL;
  }
  if (dstSize == -1) {
    VxStr* d = (VxStr*)dst;
    if (d->cap == -1) {
      vxh_TextDone(&t);
      return d;
    }
    size_t old = d->data ? vxh_StrLenOf(d) : 0;
    if (t.n) {
      /* The source may lie inside the destination, which Reserve moves. */
      const char* p = t.p;
      size_t off = 0;
      int inside = d->data && p >= d->data && p < d->data + old;
      if (inside) off = (size_t)(p - d->data);
      Reserve(d, old + t.n, 1);
      if (inside) p = d->data + off;
      memmove(d->data + old, p, t.n);
      SetLen(d, old + t.n);
    }
    vxh_TextDone(&t);
    return d;
  }
  char* b = (char*)dst;
  if (dstSize < 0) {
    size_t cap = (size_t)((uint64_t)dstSize & ~VX_FIXED_BIT);
    size_t old = strnlen(b, cap);
    size_t n = t.n < cap - old ? t.n : cap - old;
    memmove(b + old, t.p, n);
    memset(b + old + n, ' ', cap - old - n);
  } else {
    size_t old = strlen(b);
    size_t n = t.n;
    if (dstSize > 0) {
      size_t room = (size_t)dstSize > old + 1 ? (size_t)dstSize - old - 1 : 0;
      if (n > room) n = room;
    }
    memmove(b + old, t.p, n);
    b[old + n] = 0;
  }
  vxh_TextDone(&t);
  return (VxStr*)dst;
}

/* Appending in a loop is how programs build text: a literal or another
 * short NUL-terminated buffer (at most 32 bytes by its size word) into a
 * descriptor whose buffer has room for all of them goes in with one scan
 * that copies as it goes and one length write. Growth being geometric, a
 * loop's appends nearly all find that room. A source inside the destination's
 * own buffer is left to the general path, which moves it safely. */
VxStr* vx_StrConcatAssign(void* dst, intptr_t dstSize, const void* src, intptr_t srcSize, int32_t fill) {
  (void)fill;
  if (dstSize == -1 && (uint64_t)srcSize - 1 < 32 && dst && src) {
    VxStr* d = (VxStr*)dst;
    char* const data = d->data;
    const int64_t len = d->len, cap = d->cap;
    const size_t old = (size_t)((uint64_t)len & ~VX_TEMP_BIT);
    const char* const p = (const char*)src;
    if (data && (int64_t)(old + (size_t)srcSize) < cap && (uintptr_t)p - (uintptr_t)data >= (uintptr_t)cap) {
      char* const to = data + old;
      char c = p[0];
      /* A one-character literal, the commonest append of all, goes in
       * without the scan's loop and its taken branches. */
      if (srcSize == 2 && c != 0 && p[1] == 0) {
        to[0] = c;
        to[1] = 0;
        d->len = len + 1;
        return d;
      }
      /* The first byte is stored before it is tested: a NUL there is the
       * end mark anyway. */
      size_t i = 0;
      to[0] = c;
      if (c != 0) {
        i = 1;
        while (i < (size_t)srcSize && (c = p[i]) != 0) to[i++] = c;
        to[i] = 0;
      }
      /* The length stays below the capacity, so the addition keeps the
       * temporary mark in bit 63 as it is. */
      d->len = len + (int64_t)i;
      return d;
    }
  }
  return ConcatAssignText(dst, dstSize, src, srcSize);
}

VxStr* vx_StrConcatByref(void* dst, intptr_t dstSize, const void* src, intptr_t srcSize, int32_t fill) {
  return vx_StrConcatAssign(dst, dstSize, src, srcSize, fill);
}

/* The assignment of a short chain, which generated code would otherwise
 * make as three calls. The steps are those calls in their order, so an
 * operand that is the destination's own descriptor reads what the step
 * before left there, and each temporary is consumed as they consume it. */
void vx_StrAssignJoin3(void* dst, intptr_t dstSize, const void* a, intptr_t aSize, const void* b, intptr_t bSize,
                       const void* c, intptr_t cSize) {
  vx_StrAssign(dst, dstSize, a, aSize, 0);
  vx_StrConcatAssign(dst, dstSize, b, bSize, 0);
  if (c) vx_StrConcatAssign(dst, dstSize, c, cSize, 0);
}

VxStr* vx_StrConcat(VxStr* dst, const void* a, intptr_t aSize, const void* b, intptr_t bSize) {
  VxText ta = vxh_TextOf(a, aSize);
  VxText tb = vxh_TextOf(b, bSize);
  if (!dst) {
    vxh_TextDone(&ta);
    vxh_TextDone(&tb);
    return NULL;
  }
  size_t n = ta.n + tb.n;
  char* p = (char*)vxh_Alloc(n + 1 < 16 ? 16 : n + 1);
  memcpy(p, ta.p, ta.n);
  memcpy(p + ta.n, tb.p, tb.n);
  p[n] = 0;
  vxh_TextDone(&ta);
  vxh_TextDone(&tb);
  /* The destination is a fresh temporary slot; it owns nothing yet. */
  dst->data = p;
  dst->len = (int64_t)(n | VX_TEMP_BIT);
  dst->cap = (int64_t)(n + 1 < 16 ? 16 : n + 1);
  return dst;
}

int32_t vx_StrCompare(const void* a, intptr_t aSize, const void* b, intptr_t bSize) {
  VxText ta = vxh_TextOf(a, aSize);
  VxText tb = vxh_TextOf(b, bSize);
  size_t n = ta.n < tb.n ? ta.n : tb.n;
  int r = n ? memcmp(ta.p, tb.p, n) : 0;
  if (r == 0) r = ta.n < tb.n ? -1 : ta.n > tb.n ? 1 : 0;
  vxh_TextDone(&ta);
  vxh_TextDone(&tb);
  return r < 0 ? -1 : r > 0 ? 1 : 0;
}

void vx_StrDelete(VxStr* s) {
  if (!s || s->cap == -1) return;
  if (vxh_IsTemp(s)) {
    vxh_ReleaseTemp(s);
    return;
  }
  if (!Borrowed(s)) free(s->data);
  s->data = NULL;
  s->len = 0;
  s->cap = 0;
}

intptr_t vx_StrLen(const void* s, intptr_t size) {
  VxText t = vxh_TextOf(s, size);
  intptr_t n = (intptr_t)t.n;
  vxh_TextDone(&t);
  return n;
}

void vx_StrSwap(void* a, intptr_t aSize, int32_t aFill, void* b, intptr_t bSize, int32_t bFill) {
  (void)aFill;
  (void)bFill;
  if (!a || !b) return;
  if (aSize == -1 && bSize == -1) {
    VxStr t = *(VxStr*)a;
    *(VxStr*)a = *(VxStr*)b;
    *(VxStr*)b = t;
    return;
  }
  /* Mixed kinds: copy through a plain descriptor. */
  VxStr tmp = {NULL, 0, 0};
  VxText ta = vxh_TextOf(a, aSize);
  vxh_StrSet(&tmp, ta.p, ta.n);
  VxText tb = vxh_TextOf(b, bSize);
  StoreText(a, aSize, &tb, 1);
  VxText tt = {tmp.data ? tmp.data : "", vxh_StrLenOf(&tmp), NULL};
  StoreText(b, bSize, &tt, 1);
  free(tmp.data);
}

/* ---- temporary descriptors over existing bytes ---- */

VxStr* vx_StrAllocTempDescZEx(const char* p, intptr_t len) {
  VxStr* d = PoolTake();
  if (!p || len <= 0) {
    d->data = NULL;
    d->len = (int64_t)VX_TEMP_BIT;
    return d;
  }
  d->data = (char*)p;  /* borrowed: capacity 0 */
  d->len = (int64_t)((uint64_t)len | VX_TEMP_BIT);
  d->cap = 0;
  return d;
}

VxStr* vx_StrAllocTempDescZ(const char* p) { return vx_StrAllocTempDescZEx(p, p ? (intptr_t)strlen(p) : 0); }

VxStr* vx_StrAllocTempDescF(void* p, intptr_t size) {
  VxText t = vxh_TextOf(p, size == -1 ? 0 : size);
  /* A string's bytes end with a zero, which callers hand on as a C string;
   * a fixed-length buffer its text fills has none, and what follows it is
   * other data: such text is copied. */
  size_t room = size < 0 && size != -1 ? (size_t)((uint64_t)size & ~VX_FIXED_BIT) : (size_t)(size > 0 ? size : 0);
  if (room != 0 && t.n == room) return vxh_TempFrom(t.p, t.n);
  return vx_StrAllocTempDescZEx(t.p, (intptr_t)t.n);
}

VxStr* vx_StrAllocTempResult(VxStr* slot) {
  VxStr* d = PoolTake();
  if (!slot || slot->cap == -1) {
    d->len = (int64_t)VX_TEMP_BIT;
    return d;
  }
  d->data = slot->data;
  d->len = (int64_t)(vxh_StrLenOf(slot) | VX_TEMP_BIT);
  d->cap = slot->cap;
  if (InPool(slot)) PoolGive(slot);
  else slot->data = NULL, slot->len = 0, slot->cap = 0;
  return d;
}

int32_t vx_hStrDelTemp(VxStr* s) {
  if (!vxh_IsTemp(s)) return 0;
  vxh_ReleaseTemp(s);
  return 1;
}

/* ---- memory helpers ---- */

void vx_MemSwap(void* a, void* b, intptr_t n) {
  if (!a || !b || n <= 0 || a == b) return;
  unsigned char* x = (unsigned char*)a;
  unsigned char* y = (unsigned char*)b;
  for (intptr_t i = 0; i < n; ++i) {
    unsigned char t = x[i];
    x[i] = y[i];
    y[i] = t;
  }
}

void vx_MemCopyClear(void* dst, intptr_t dstSize, const void* src, intptr_t srcSize) {
  if (!dst || dstSize <= 0) return;
  intptr_t n = srcSize < dstSize ? srcSize : dstSize;
  if (n < 0 || !src) n = 0;
  if (n) memmove(dst, src, (size_t)n);
  memset((char*)dst + n, 0, (size_t)(dstSize - n));
}
