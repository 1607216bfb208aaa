/* DATA, READ and RESTORE. A unit's DATA statements are tables of
 * (16-bit code, pointer) pairs: code = byte length of a narrow item's text,
 * length + 0x8000 for a wide (UTF-16) item, 0xFFFE for an address item and
 * 0xFFFF for the link to the unit's next table (null after the last). */
#include "rt_internal.h"

#include <math.h>
#include <stdlib.h>
#include <string.h>

typedef struct DataEntry {
  uint16_t code;
  const void* ref;
} DataEntry;

/* One READ position for the whole program, as RESTORE in any thread moves
 * it for all. */
static const DataEntry* next;
static VxLock dataLock = VXRT_LOCK_INIT;

void vx_DataRestore(const void* table) {
  VxLockTake(&dataLock);
  next = (const DataEntry*)table;
  VxLockGive(&dataLock);
}

/* The next item, following links; NULL past the last (ERR = out of data). */
static const DataEntry* Take(void) {
  VxLockTake(&dataLock);
  while (next && next->code == 0xFFFF) next = (const DataEntry*)next->ref;
  const DataEntry* e = next ? next++ : NULL;
  VxLockGive(&dataLock);
  if (!e) vxh_SetError(VX_ERR_OUT_OF_DATA);
  return e;
}

/* The item's text as UTF-8 bytes in buf (or a pointer into the table). */
static const char* ItemText(const DataEntry* e, size_t* n, char** owned) {
  *owned = NULL;
  if (!e || e->code == 0xFFFE || !e->ref) {
    *n = 0;
    return "";
  }
  if (e->code & 0x8000) {
    const uint16_t* w = (const uint16_t*)e->ref;
    size_t k = 0, max = e->code & 0x7FFF;
    while (k < max && w[k]) ++k;
    *owned = vxh_Utf16ToUtf8(w, k, n);
    return *owned;
  }
  *n = e->code;
  return (const char*)e->ref;
}

void vx_DataReadStr(void* dst, intptr_t size, int32_t fill) {
  char* owned;
  size_t n;
  const char* p = ItemText(Take(), &n, &owned);
  VxStr* t = vx_StrAllocTempDescZEx(p, (intptr_t)n);
  vx_StrAssign(dst, size, t, -1, fill);
  free(owned);
}

void vx_DataReadWstr(wchar_t* dst, intptr_t len) {
  char* owned;
  size_t n;
  const char* p = ItemText(Take(), &n, &owned);
  if (len > 0) vxh_StoreUtf8AsW(dst, len, p, n);
  free(owned);
}

/* Numbers: the item's text read as the language's literal; an address item
 * gives its address. */
static int ReadNumber(double* d, int64_t* i, uint64_t* u) {
  const DataEntry* e = Take();
  if (!e) {
    *d = 0, *i = 0, *u = 0;
    return 0;
  }
  if (e->code == 0xFFFE) {
    *u = (uint64_t)(uintptr_t)e->ref;
    *i = (int64_t)*u;
    *d = (double)*u;
    return 1;
  }
  char* owned;
  size_t n;
  const char* p = ItemText(e, &n, &owned);
  *d = vxh_ParseDouble(p, n, NULL);
  *i = vxh_ParseI64(p, n, NULL);
  *u = vxh_ParseU64(p, n, NULL);
  free(owned);
  return 1;
}

#define READ_INT(name, type)             \
  void name(type* dst) {                 \
    double d;                            \
    int64_t i;                           \
    uint64_t u;                          \
    ReadNumber(&d, &i, &u);              \
    if (dst) *dst = (type)i;             \
  }

READ_INT(vx_DataReadByte, int8_t)
READ_INT(vx_DataReadUByte, uint8_t)
READ_INT(vx_DataReadShort, int16_t)
READ_INT(vx_DataReadUShort, uint16_t)
READ_INT(vx_DataReadInt, int32_t)
READ_INT(vx_DataReadUInt, uint32_t)
READ_INT(vx_DataReadLongint, int64_t)

void vx_DataReadULongint(uint64_t* dst) {
  double d;
  int64_t i;
  uint64_t u;
  ReadNumber(&d, &i, &u);
  if (dst) *dst = u;
}

void vx_DataReadSingle(float* dst) {
  double d;
  int64_t i;
  uint64_t u;
  ReadNumber(&d, &i, &u);
  if (dst) *dst = (float)d;
}

void vx_DataReadDouble(double* dst) {
  double d;
  int64_t i;
  uint64_t u;
  ReadNumber(&d, &i, &u);
  if (dst) *dst = d;
}

void vx_DataReadBool(int8_t* dst) {
  const DataEntry* e = Take();
  char* owned;
  size_t n;
  const char* p = ItemText(e, &n, &owned);
  VxStr* t = vx_StrAllocTempDescZEx(p, (intptr_t)n);
  int8_t v = vx_VALBOOL(t);
  if (dst) *dst = v;
  free(owned);
}

void vxa_DataReadInt128(void* dst) {
  const DataEntry* e = Take();
  char* owned;
  size_t n;
  const char* p = ItemText(e, &n, &owned);
  unsigned __int128 v = 0;
  size_t k = 0;
  while (k < n && (p[k] == ' ' || p[k] == '\t')) ++k;
  int neg = k < n && p[k] == '-';
  if (k < n && (p[k] == '-' || p[k] == '+')) ++k;
  while (k < n && p[k] >= '0' && p[k] <= '9') v = v * 10 + (unsigned)(p[k++] - '0');
  if (neg) v = (unsigned __int128)0 - v;
  if (dst) memcpy(dst, &v, sizeof v);
  free(owned);
}
