/* wstring basics: wchar_t text (UTF-32 here), NUL-terminated, malloc'd. */
#include "rt_internal.h"

#include <stdlib.h>
#include <string.h>

size_t vxh_WLen(const wchar_t* w) { return w ? wcslen(w) : 0; }

/* n leaves out the NUL. Both ends are terminated, so the buffer reads as empty text at once, and a
   caller that fills all n characters needs no NUL of its own. */
wchar_t* vxh_WAlloc(size_t n) {
  wchar_t* w = (wchar_t*)vxh_Alloc((n + 1) * sizeof(wchar_t));
  w[0] = 0;
  w[n] = 0;
  return w;
}

wchar_t* vxh_WFrom(const wchar_t* p, size_t n) {
  wchar_t* w = vxh_WAlloc(n);
  /* With n = 0, p is not read and may be null. */
  if (n) memcpy(w, p, n * sizeof(wchar_t));
  w[n] = 0;
  return w;
}

wchar_t* vxh_Utf8ToW(const char* s, size_t n, size_t* outLen) {
  size_t un;
  uint16_t* u = vxh_Utf8ToUtf16(s, n, &un);
  wchar_t* w = vxh_WAlloc(un);
  size_t k = 0;
  for (size_t i = 0; i < un; ++i) {
    uint32_t c = u[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < un && u[i + 1] >= 0xDC00 && u[i + 1] < 0xE000) {
      /* Joins a surrogate pair: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600. An
         unpaired half is copied as it stands. */
      c = 0x10000 + ((c - 0xD800) << 10) + (u[i + 1] - 0xDC00u);
      ++i;
    }
    w[k++] = (wchar_t)c;
  }
  w[k] = 0;
  free(u);
  *outLen = k;
  return w;
}

char* vxh_WToUtf8(const wchar_t* w, size_t n, size_t* outLen) {
  /* Room for two 16-bit units per character, the most the loop writes. */
  uint16_t* u = (uint16_t*)vxh_Alloc((n * 2 + 1) * 2);
  size_t k = 0;
  for (size_t i = 0; i < n; ++i) {
    uint32_t c = (uint32_t)w[i];
    /* A negative wchar_t becomes a large unsigned value here, so it too turns into U+FFFD. */
    if (c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) c = 0xFFFD;
    if (c >= 0x10000) {
      c -= 0x10000;
      u[k++] = (uint16_t)(0xD800 + (c >> 10));
      u[k++] = (uint16_t)(0xDC00 + (c & 0x3FF));
    } else {
      u[k++] = (uint16_t)c;
    }
  }
  char* a = vxh_Utf16ToUtf8(u, k, outLen);
  free(u);
  return a;
}

void vxh_StoreUtf8AsW(wchar_t* dst, intptr_t len, const char* p, size_t n) {
  if (!dst) return;
  size_t wn;
  wchar_t* w = vxh_Utf8ToW(p, n, &wn);
  /* A buffer of len characters keeps one of them for the NUL. */
  if (len > 0 && wn > (size_t)len - 1) wn = (size_t)len - 1;
  memcpy(dst, w, wn * sizeof(wchar_t));
  dst[wn] = 0;
  free(w);
}
