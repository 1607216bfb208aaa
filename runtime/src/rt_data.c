/* DATA, READ and RESTORE. A unit's DATA statements are tables of
 * (16-bit code, pointer) pairs: code = byte length of a narrow item's text,
 * length + 0x8000 for a wide (UTF-16) item, 0xFFFE for an address item and
 * 0xFFFF for the link to the unit's next table (null after the last).
 * An entry 0x7FFF leads a narrow item whose bytes are not its characters
 * as UTF-8 (from a source file read as bytes): it holds the characters, as
 * NUL-terminated UTF-8, for wide targets. */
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

#define DATA_CHARS 0x7FFF

/* The next item, following links; NULL past the last (ERR = out of data).
 * A leading characters entry is taken with its item, into *chars. */
static const DataEntry* TakeWithChars(const char** chars) {
  *chars = NULL;
  VxLockTake(&dataLock);
  while (next && next->code == 0xFFFF) next = (const DataEntry*)next->ref;
  if (next && next->code == DATA_CHARS) *chars = (const char*)(next++)->ref;
  const DataEntry* e = next ? next++ : NULL;
  VxLockGive(&dataLock);
  if (!e) vxh_SetError(VX_ERR_OUT_OF_DATA);
  return e;
}

static const DataEntry* Take(void) {
  const char* chars;
  return TakeWithChars(&chars);
}

/* The item's text as UTF-8 bytes in buf (or a pointer into the table). */
static const char* ItemText(const DataEntry* e, size_t* n, char** owned) {
  *owned = NULL;
  if (!e || e->code == 0xFFFE || e->code == DATA_CHARS || !e->ref) {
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

/* The next item as text for a wide target: its characters as UTF-8. */
static const char* TakeChars(size_t* n, char** owned) {
  const char* chars;
  const DataEntry* e = TakeWithChars(&chars);
  if (e && chars) {
    *owned = NULL;
    *n = strlen(chars);
    return chars;
  }
  return ItemText(e, n, owned);
}

/* fill: -1 fills a fixed-length string, 0 does not; 1 asks for the item's
 * characters as UTF-8 for a ustring, which the caller converts. */
void vx_DataReadStr(void* dst, intptr_t size, int32_t fill) {
  char* owned;
  size_t n;
  const char* p = fill == 1 ? TakeChars(&n, &owned) : ItemText(Take(), &n, &owned);
  VxStr* t = vx_StrAllocTempDescZEx(p, (intptr_t)n);
  vx_StrAssign(dst, size, t, -1, fill == 1 ? 0 : fill);
  free(owned);
}

void vx_DataReadWstr(wchar_t* dst, intptr_t len) {
  char* owned;
  size_t n;
  const char* p = TakeChars(&n, &owned);
  if (len > 0) vxh_StoreUtf8AsW(dst, len, p, n);
  free(owned);
}

/* Numbers: the item's text read as the language's literal; an address item
 * gives its address. */
static void ReadNumber(VxNumber* v) {
  const DataEntry* e = Take();
  if (!e) {
    memset(v, 0, sizeof *v);
    return;
  }
  if (e->code == 0xFFFE) {
    v->u64 = (uint64_t)(uintptr_t)e->ref;
    v->i64 = (int64_t)v->u64;
    v->i32 = (int32_t)v->u64;
    v->d = (double)v->u64;
    return;
  }
  char* owned;
  size_t n;
  const char* p = ItemText(e, &n, &owned);
  vxh_ParseNumber(p, n, v);
  free(owned);
}

/* As a compiled conversion of the value stores it: integers narrower than
 * 32 bits keep the low bits of the signed 32-bit reading, a ulong those of
 * the ulongint reading. */
#define READ_NUMBER(name, type, field) \
  void name(type* dst) {               \
    VxNumber v;                        \
    ReadNumber(&v);                    \
    if (dst) *dst = (type)v.field;     \
  }

READ_NUMBER(vx_DataReadByte, int8_t, i32)
READ_NUMBER(vx_DataReadUByte, uint8_t, i32)
READ_NUMBER(vx_DataReadShort, int16_t, i32)
READ_NUMBER(vx_DataReadUShort, uint16_t, i32)
READ_NUMBER(vx_DataReadInt, int32_t, i32)
READ_NUMBER(vx_DataReadUInt, uint32_t, u64)
READ_NUMBER(vx_DataReadLongint, int64_t, i64)
READ_NUMBER(vx_DataReadULongint, uint64_t, u64)
READ_NUMBER(vx_DataReadSingle, float, d)
READ_NUMBER(vx_DataReadDouble, double, d)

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
