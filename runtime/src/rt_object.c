/* The root class's type-name record, run-time type tests and interface
 * casts over the class tables generated code emits, and hashing.
 *
 * Tables (pointer words): an object with a virtual table holds the table's
 * address point in its first word; the word before it is the type-name
 * record of the object's class and the one before that its class
 * descriptor. A type-name record is {null, mangled name, base record}. A
 * class descriptor is {type-name record, same again when the class has a
 * virtual table, then (interface descriptor, interface table address point)
 * pairs, then null, null}. An interface table's address point is preceded by
 * its interface's descriptor (AP - 2) and its class descriptor (AP - 1). An
 * interface descriptor is {mangled name}. Every module emits its own copies
 * of these records, so they are compared by their names. */
#include "rt_internal.h"

#include <math.h>
#include <string.h>

typedef void* Word;

/* The root class "object". */
Word __vx_ZTS6Object[3] = {NULL, (Word) "6Object", NULL};

static const char* NameOf(const Word* rec) { return rec ? (const char*)rec[1] : NULL; }

static int SameRecord(const Word* a, const Word* b) {
  if (a == b) return 1;
  if (!a || !b || !NameOf(a) || !NameOf(b)) return 0;
  return strcmp(NameOf(a), NameOf(b)) == 0;
}

/* Does the class of record `rec` (or one of its bases) equal `target`? */
static int Derives(const Word* rec, const Word* target) {
  for (int depth = 0; rec && depth < 1024; ++depth, rec = (const Word*)rec[2])
    if (SameRecord(rec, target)) return 1;
  return 0;
}

static const Word* VtableOf(const void* obj) { return obj ? *(const Word* const*)obj : NULL; }

int32_t vx_IsTypeOf(const void* obj, const void* record) {
  const Word* vt = VtableOf(obj);
  if (!vt || !record) return 0;
  return Derives((const Word*)vt[-1], (const Word*)record) ? -1 : 0;
}

static int SameIface(const Word* a, const Word* b) {
  if (a == b) return 1;
  if (!a || !b || !a[0] || !b[0]) return 0;
  return strcmp((const char*)a[0], (const char*)b[0]) == 0;
}

/* The address point of the class's table for an interface, or NULL. */
static void* FindInClass(const Word* cdesc, const void* idesc) {
  if (!cdesc || !idesc) return NULL;
  for (int k = 2; k < 2 + 2 * 4096; k += 2) {
    if (!cdesc[k] && !cdesc[k + 1]) break;
    if (SameIface((const Word*)cdesc[k], (const Word*)idesc)) return cdesc[k + 1];
  }
  return NULL;
}

static const Word* ClassOfObject(const void* obj) {
  const Word* vt = VtableOf(obj);
  return vt ? (const Word*)vt[-2] : NULL;
}

void* vxart_ObjIfaceFind(const void* obj, const void* idesc) { return obj ? FindInClass(ClassOfObject(obj), idesc) : NULL; }

void* vxart_IfaceFind(const void* obj, const void* itab, const void* idesc) {
  if (!obj || !itab) return NULL;
  const Word* ap = (const Word*)itab;
  if (SameIface((const Word*)ap[-2], (const Word*)idesc)) return (void*)itab;
  const Word* cdesc = (const Word*)ap[-1];
  /* A class with a virtual table may be more derived than the table says. */
  if (cdesc && cdesc[1]) {
    void* t = FindInClass(ClassOfObject(obj), idesc);
    if (t) return t;
  }
  return FindInClass(cdesc, idesc);
}

void vxart_IfaceTryCast(const void* obj, const void* itab, const void* idesc, void** result) {
  void* t = vxart_IfaceFind(obj, itab, idesc);
  if (!result) return;
  result[0] = t ? (void*)obj : NULL;
  result[1] = t;
}

void vxart_ObjIfaceTryCast(const void* obj, const void* idesc, void** result) {
  void* t = vxart_ObjIfaceFind(obj, idesc);
  if (!result) return;
  result[0] = t ? (void*)obj : NULL;
  result[1] = t;
}

void* vxart_IfaceTypeCast(const void* obj, const void* itab, const void* record) {
  if (!obj || !itab) return NULL;
  const Word* cdesc = (const Word*)((const Word*)itab)[-1];
  if (!cdesc) return NULL;
  if (cdesc[1]) return vx_IsTypeOf(obj, record) ? (void*)obj : NULL;
  return Derives((const Word*)cdesc[0], (const Word*)record) ? (void*)obj : NULL;
}

void* vxart_ObjTypeCast(const void* obj, const void* record) { return vx_IsTypeOf(obj, record) ? (void*)obj : NULL; }

/* ---- hashing: FNV-1a over bytes, finished with a 64-bit mixer ---- */

static uint64_t Mix(uint64_t x) {
  x ^= x >> 30;
  x *= 0xBF58476D1CE4E5B9u;
  x ^= x >> 27;
  x *= 0x94D049BB133111EBu;
  x ^= x >> 31;
  return x;
}

int64_t vxa_HashBytes(const void* p, intptr_t n) {
  uint64_t h = 0xCBF29CE484222325u;
  const unsigned char* b = (const unsigned char*)p;
  for (intptr_t i = 0; b && i < n; ++i) {
    h ^= b[i];
    h *= 0x100000001B3u;
  }
  return (int64_t)Mix(h ^ (uint64_t)(n > 0 ? n : 0));
}

int64_t vxa_HashZ(const char* z) { return vxa_HashBytes(z, z ? (intptr_t)strlen(z) : 0); }
int64_t vxa_HashW(const wchar_t* w) { return vxa_HashBytes(w, w ? (intptr_t)(wcslen(w) * sizeof(wchar_t)) : 0); }

int64_t vxa_HashStr(const void* s, intptr_t size) {
  VxText t = vxh_TextOf(s, size);
  int64_t h = vxa_HashBytes(t.p, (intptr_t)t.n);
  vxh_TextDone(&t);
  return h;
}

int64_t vxa_HashUStr(const void* s, intptr_t size) {
  VxUText t = vxh_UTextOf(s, size);
  int64_t h = vxa_HashBytes(t.p, (intptr_t)(t.n * 2));
  vxh_UTextDone(&t);
  return h;
}

int64_t vxa_HashInt(int64_t v) { return (int64_t)Mix((uint64_t)v + 0x9E3779B97F4A7C15u); }

/* Equal numbers hash equally: -0 as 0, every NaN alike. */
int64_t vxa_HashF64(double v) {
  if (v == 0) v = 0;
  if (isnan(v)) v = NAN;
  int64_t bits;
  memcpy(&bits, &v, sizeof bits);
  return vxa_HashInt(bits);
}

int64_t vxa_HashF32(float v) { return vxa_HashF64((double)v); }
