/* Dynamic arrays behind their descriptor: REDIM with and without PRESERVE,
 * ERASE, clearing fixed-size arrays, LBOUND and UBOUND. Element
 * constructors and destructors take the element's address. */
#include "rt_internal.h"

#include <stdarg.h>
#include <stdlib.h>
#include <string.h>

typedef void (*ElemProc)(void*);

enum { PLAIN = 0, STRINGS = 1, USTRINGS = 2 };

static size_t Room(const VxArray* a) { return (size_t)(a->flags & VX_ARRAY_ROOM_MASK); }

static size_t Count(const VxArray* a) {
  if (!a->ptr || a->element_len <= 0) return 0;
  return (size_t)a->size / (size_t)a->element_len;
}

/* Destroys elements [from, to) of the storage. */
static void DestroyRange(VxArray* a, size_t from, size_t to, int strings, ElemProc dtor) {
  char* p = (char*)a->ptr;
  size_t e = (size_t)a->element_len;
  for (size_t i = from; i < to; ++i) {
    if (dtor) dtor(p + i * e);
    else if (strings) vx_StrDelete((VxStr*)(p + i * e));
  }
}

/* `zeroed`: the bytes are fresh from calloc, already the zero fill; writing
 * them again would only touch every page of a large array before the
 * program does. */
static void ConstructRange(char* p, size_t e, size_t from, size_t to, int fill, ElemProc ctor, int zeroed) {
  if (to <= from) return;
  if (fill == VX_FILL_USPACES && e >= 2) {
    /* A ustring * N element: its units but the last are spaces, the last its NUL. */
    for (size_t i = from; i < to; ++i) {
      uint16_t* u = (uint16_t*)(p + i * e);
      for (size_t k = 0; k + 1 < e / 2; ++k) u[k] = ' ';
      u[e / 2 - 1] = 0;
    }
  } else if (fill == 32 || !zeroed) {
    memset(p + from * e, fill == 32 ? ' ' : 0, (to - from) * e);
  }
  if (ctor)
    for (size_t i = from; i < to; ++i) ctor(p + i * e);
}

static void FreeStorage(VxArray* a, int strings, ElemProc dtor) {
  DestroyRange(a, 0, Count(a), strings, dtor);
  free(a->ptr);
  a->ptr = a->data = NULL;
  a->size = 0;
}

/* The new shape: counts per dimension and their product, checked for
 * reversed bounds and overflow. */
typedef struct Shape {
  size_t n;
  intptr_t lo[8], hi[8];
  size_t ext[8];
  size_t count, bytes;
} Shape;

static int32_t ReadShape(Shape* s, size_t elen, intptr_t ndims, va_list ap) {
  if (ndims < 1 || ndims > 8) return VX_ERR_ILLEGAL_CALL;
  s->n = (size_t)ndims;
  s->count = 1;
  for (size_t k = 0; k < s->n; ++k) {
    s->lo[k] = va_arg(ap, intptr_t);
    s->hi[k] = va_arg(ap, intptr_t);
  }
  for (size_t k = 0; k < s->n; ++k) {
    if (s->hi[k] < s->lo[k]) return VX_ERR_OUT_OF_BOUNDS;
    uintptr_t ext = (uintptr_t)s->hi[k] - (uintptr_t)s->lo[k] + 1;
    if (ext == 0 || ext > (uintptr_t)INTPTR_MAX) return VX_ERR_OUT_OF_MEMORY;
    s->ext[k] = (size_t)ext;
    if (__builtin_mul_overflow(s->count, s->ext[k], &s->count)) return VX_ERR_OUT_OF_MEMORY;
  }
  if (__builtin_mul_overflow(s->count, elen, &s->bytes) || s->bytes > (size_t)INTPTR_MAX)
    return VX_ERR_OUT_OF_MEMORY;
  return 0;
}

/* Linear index (row-major) of a multi-index within a shape. */
static size_t LinearOf(const intptr_t* idx, const intptr_t* lo, const size_t* ext, size_t n) {
  size_t v = 0;
  for (size_t k = 0; k < n; ++k) v = v * ext[k] + (size_t)(idx[k] - lo[k]);
  return v;
}

static void Describe(VxArray* a, const Shape* s, void* storage, size_t elen) {
  a->ptr = storage;
  a->size = (intptr_t)s->bytes;
  a->element_len = (intptr_t)elen;
  a->dimensions = (intptr_t)s->n;
  /* data: the address the all-zero index would have (may lie outside). */
  uintptr_t v = (uintptr_t)s->lo[0];
  for (size_t k = 1; k < s->n; ++k) v = v * (uintptr_t)s->ext[k] + (uintptr_t)s->lo[k];
  a->data = (void*)((uintptr_t)storage - v * (uintptr_t)elen);
  for (size_t k = 0; k < s->n; ++k) {
    a->dimtb[k].elements = (intptr_t)s->ext[k];
    a->dimtb[k].lbound = s->lo[k];
    a->dimtb[k].ubound = s->hi[k];
  }
}

/* Whether the new shape differs from the array's only in the upper bound
 * of the first dimension: row-major, the elements both shapes hold are
 * then the storage's common prefix, at the same places. */
static int OnlyLastRowsChange(const VxArray* a, const Shape* s) {
  for (size_t k = 0; k < s->n; ++k) {
    if (a->dimtb[k].lbound != s->lo[k]) return 0;
    if (k > 0 && a->dimtb[k].ubound != s->hi[k]) return 0;
  }
  return 1;
}

/* PRESERVE that grows or shrinks the storage at its end (the common
 * REDIM PRESERVE a(UBOUND(a) + 1) of a loop): the storage is reallocated
 * in place of a copy element by element, so that growing an array one
 * element at a time does not take time that grows with the square of its
 * length. */
static int32_t ResizeRows(VxArray* a, const Shape* s, size_t elen, int fill, int strings, ElemProc ctor,
                          ElemProc dtor) {
  size_t oldCount = Count(a);
  if (s->count < oldCount) DestroyRange(a, s->count, oldCount, strings, dtor);
  char* p = (char*)realloc(a->ptr, s->bytes);
  if (!p) {
    if (s->count > oldCount) return vxh_SetError(VX_ERR_OUT_OF_MEMORY);
    p = (char*)a->ptr; /* a shrink that could not move keeps the larger block */
  }
  if (s->count > oldCount) ConstructRange(p, elen, oldCount, s->count, fill, ctor, 0);
  Describe(a, s, p, elen);
  return 0;
}

static int32_t Redim(VxArray* a, size_t elen, int fill, int strings, ElemProc ctor, ElemProc dtor, int preserve,
                     intptr_t ndims, va_list ap) {
  if (!a) return vxh_SetError(VX_ERR_NULL_POINTER);
  if (a->flags & VX_ARRAY_FIXED_LEN) return vxh_SetError(VX_ERR_ILLEGAL_CALL);
  if (ndims < 1 || (size_t)ndims > Room(a)) return vxh_SetError(VX_ERR_ILLEGAL_CALL);
  if (a->dimensions != 0 && a->dimensions != ndims) return vxh_SetError(VX_ERR_ILLEGAL_CALL);
  if (elen == 0) return vxh_SetError(VX_ERR_ILLEGAL_CALL);
  Shape s;
  int32_t e = ReadShape(&s, elen, ndims, ap);
  if (e) return vxh_SetError(e);
  if (preserve && a->ptr && (size_t)a->dimensions == s.n && (size_t)a->element_len == elen &&
      OnlyLastRowsChange(a, &s))
    return ResizeRows(a, &s, elen, fill, strings, ctor, dtor);
  char* fresh = (char*)calloc(s.count, elen);
  if (!fresh) return vxh_SetError(VX_ERR_OUT_OF_MEMORY);

  if (!preserve || !a->ptr || (size_t)a->dimensions != s.n || (size_t)a->element_len != elen) {
    if (a->ptr) FreeStorage(a, strings, dtor);
    ConstructRange(fresh, elen, 0, s.count, fill, ctor, 1);
    Describe(a, &s, fresh, elen);
    return 0;
  }

  /* PRESERVE: elements whose indexes exist in both shapes keep their value
   * (moved bytewise); the others of the old shape are destroyed, the new
   * ones constructed. */
  Shape old;
  old.n = s.n;
  for (size_t k = 0; k < s.n; ++k) {
    old.lo[k] = a->dimtb[k].lbound;
    old.hi[k] = a->dimtb[k].ubound;
    old.ext[k] = (size_t)a->dimtb[k].elements;
  }
  size_t oldCount = Count(a);
  unsigned char* kept = (unsigned char*)calloc(oldCount ? oldCount : 1, 1);
  unsigned char* filled = (unsigned char*)calloc(s.count, 1);
  if (!kept || !filled) {
    free(kept);
    free(filled);
    free(fresh);
    return vxh_SetError(VX_ERR_OUT_OF_MEMORY);
  }
  intptr_t idx[8];
  for (size_t k = 0; k < s.n; ++k) idx[k] = s.lo[k];
  for (size_t i = 0; i < s.count; ++i) {
    int inside = 1;
    for (size_t k = 0; k < s.n && inside; ++k) inside = idx[k] >= old.lo[k] && idx[k] <= old.hi[k];
    if (inside) {
      size_t j = LinearOf(idx, old.lo, old.ext, s.n);
      memcpy(fresh + i * elen, (char*)a->ptr + j * elen, elen);
      kept[j] = 1;
      filled[i] = 1;
    }
    for (size_t k = s.n; k-- > 0;) {  /* next multi-index, last fastest */
      if (idx[k] < s.hi[k]) {
        ++idx[k];
        break;
      }
      idx[k] = s.lo[k];
    }
  }
  for (size_t j = 0; j < oldCount; ++j)
    if (!kept[j]) DestroyRange(a, j, j + 1, strings, dtor);
  for (size_t i = 0; i < s.count; ++i)
    if (!filled[i]) ConstructRange(fresh, elen, i, i + 1, fill, ctor, 1);
  free(a->ptr);
  free(kept);
  free(filled);
  Describe(a, &s, fresh, elen);
  return 0;
}

int32_t vx_ArrayRedimEx(VxArray* a, intptr_t elen, int32_t fill, int32_t strflag, intptr_t ndims, ...) {
  va_list ap;
  va_start(ap, ndims);
  int32_t r = Redim(a, elen > 0 ? (size_t)elen : 0, fill, strflag ? STRINGS : PLAIN, NULL, NULL, 0, ndims, ap);
  va_end(ap);
  return r;
}

int32_t vx_ArrayRedimPresvEx(VxArray* a, intptr_t elen, int32_t fill, int32_t strflag, intptr_t ndims, ...) {
  va_list ap;
  va_start(ap, ndims);
  int32_t r = Redim(a, elen > 0 ? (size_t)elen : 0, fill, strflag ? STRINGS : PLAIN, NULL, NULL, 1, ndims, ap);
  va_end(ap);
  return r;
}

int32_t vx_ArrayRedimObj(VxArray* a, intptr_t elen, void* ctor, void* dtor, intptr_t ndims, ...) {
  va_list ap;
  va_start(ap, ndims);
  int32_t r = Redim(a, elen > 0 ? (size_t)elen : 0, -1, PLAIN, (ElemProc)ctor, (ElemProc)dtor, 0, ndims, ap);
  va_end(ap);
  return r;
}

int32_t vx_ArrayRedimPresvObj(VxArray* a, intptr_t elen, void* ctor, void* dtor, intptr_t ndims, ...) {
  va_list ap;
  va_start(ap, ndims);
  int32_t r = Redim(a, elen > 0 ? (size_t)elen : 0, -1, PLAIN, (ElemProc)ctor, (ElemProc)dtor, 1, ndims, ap);
  va_end(ap);
  return r;
}

/* Dimensions dst like src (same bounds, element size of dst or src). */
int32_t vx_ArrayRedimTo(VxArray* dst, const VxArray* src, int32_t strflag, void* ctor, void* dtor) {
  if (!dst || !src) return vxh_SetError(VX_ERR_NULL_POINTER);
  /* A record assigned to itself (a = a, or through a reference): the array
   * has its source's shape already, and freeing it would lose the elements
   * the copy is about to read. */
  if (dst == src) return 0;
  if (dst->flags & VX_ARRAY_FIXED_LEN) return vxh_SetError(VX_ERR_ILLEGAL_CALL);
  if (dst->ptr) FreeStorage(dst, strflag ? STRINGS : PLAIN, (ElemProc)dtor);
  if (!src->ptr || src->dimensions < 1 || src->dimensions > 8) return 0;
  if ((size_t)src->dimensions > Room(dst)) return vxh_SetError(VX_ERR_ILLEGAL_CALL);
  size_t elen = dst->element_len > 0 ? (size_t)dst->element_len : (size_t)src->element_len;
  Shape s;
  s.n = (size_t)src->dimensions;
  s.count = Count(src);
  for (size_t k = 0; k < s.n; ++k) {
    s.lo[k] = src->dimtb[k].lbound;
    s.hi[k] = src->dimtb[k].ubound;
    s.ext[k] = (size_t)src->dimtb[k].elements;
  }
  if (__builtin_mul_overflow(s.count, elen, &s.bytes)) return vxh_SetError(VX_ERR_OUT_OF_MEMORY);
  char* fresh = (char*)calloc(s.count ? s.count : 1, elen);
  if (!fresh) return vxh_SetError(VX_ERR_OUT_OF_MEMORY);
  ConstructRange(fresh, elen, 0, s.count, -1, (ElemProc)ctor, 1);
  Describe(dst, &s, fresh, elen);
  return 0;
}

/* ---- ERASE ---- */

static int32_t Erase(VxArray* a, int strings, ElemProc ctor, ElemProc dtor) {
  if (!a) return vxh_SetError(VX_ERR_NULL_POINTER);
  if (a->flags & VX_ARRAY_FIXED_LEN) {
    /* Storage the descriptor does not own is cleared, not freed. */
    size_t n = Count(a), e = (size_t)a->element_len;
    DestroyRange(a, 0, n, strings, dtor);
    if (a->ptr) ConstructRange((char*)a->ptr, e, 0, n, -1, ctor, 0);
    return 0;
  }
  if (a->ptr) FreeStorage(a, strings, dtor);
  a->ptr = a->data = NULL;
  a->size = 0;
  size_t room = Room(a);
  if (room > 8) room = 8;
  memset(a->dimtb, 0, room * sizeof(VxArrayDim));
  if (!(a->flags & VX_ARRAY_RANK_FIXED)) a->dimensions = 0;
  return 0;
}

int32_t vx_ArrayErase(VxArray* a) { return Erase(a, PLAIN, NULL, NULL); }
void vx_ArrayStrErase(VxArray* a) { Erase(a, STRINGS, NULL, NULL); }
void vx_ArrayUStrErase(VxArray* a) { Erase(a, STRINGS, NULL, NULL); }
/* Elements of storage the descriptor does not own (a fixed array passed
   as an array parameter) are ended and built again, as ERASE of the fixed
   array itself does: zeroed objects would lose their table pointers. */
int32_t vx_ArrayEraseObj(VxArray* a, void* ctor, void* dtor) { return Erase(a, PLAIN, (ElemProc)ctor, (ElemProc)dtor); }

/* ---- fixed-size arrays (temporary descriptors over their elements) ---- */

int32_t vx_ArrayClear(VxArray* a) {
  if (!a) return vxh_SetError(VX_ERR_NULL_POINTER);
  if (a->ptr && a->size > 0) memset(a->ptr, 0, (size_t)a->size);
  return 0;
}

int32_t vx_ArrayClearObj(VxArray* a, void* ctor, void* dtor) {
  if (!a) return vxh_SetError(VX_ERR_NULL_POINTER);
  size_t n = Count(a);
  DestroyRange(a, 0, n, PLAIN, (ElemProc)dtor);
  if (a->ptr) ConstructRange((char*)a->ptr, (size_t)a->element_len, 0, n, -1, (ElemProc)ctor, 0);
  return 0;
}

void vx_ArrayDestructStr(VxArray* a) {
  if (a) DestroyRange(a, 0, Count(a), STRINGS, NULL);
}

void vx_ArrayDestructUStr(VxArray* a) { vx_ArrayDestructStr(a); }

void vx_ArrayDestructObj(VxArray* a, void* dtor) {
  if (a) DestroyRange(a, 0, Count(a), PLAIN, (ElemProc)dtor);
}

int32_t vx_ArrayFill(VxArray* a, int32_t byte) {
  if (!a) return vxh_SetError(VX_ERR_NULL_POINTER);
  /* ERASE of a fixed array of ustring * N leaves each element as REDIM
     makes a new one: spaces up to its NUL, not a byte pattern. */
  if (byte == VX_FILL_USPACES) ConstructRange((char*)a->ptr, (size_t)a->element_len, 0, Count(a), byte, NULL, 0);
  else if (a->ptr && a->size > 0) memset(a->ptr, byte & 0xFF, (size_t)a->size);
  return 0;
}

/* ---- LBOUND, UBOUND: dimension 0 asks for the rank ---- */

intptr_t vx_ArrayLBound(const VxArray* a, intptr_t dim) {
  if (dim == 0) return 1;
  if (!a || dim < 0 || !a->ptr || dim > a->dimensions || dim > 8) return 0;
  return a->dimtb[dim - 1].lbound;
}

intptr_t vx_ArrayUBound(const VxArray* a, intptr_t dim) {
  if (!a || dim < 0) return -1;
  if (dim == 0) return a->ptr ? a->dimensions : 0;
  if (!a->ptr || dim > a->dimensions || dim > 8) return -1;
  return a->dimtb[dim - 1].ubound;
}
