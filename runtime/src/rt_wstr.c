/* wstring procedures: every wide operand is a pointer to NUL-terminated
 * wchar_t text (borrowed: never freed here); every wide result is a new
 * buffer that the caller releases with vx_WstrDelete. Destination sizes
 * count characters with the NUL (0: no bound). */
#include "rt_internal.h"

#include <stdarg.h>
#include <stdlib.h>
#include <string.h>
#include <wctype.h>
#include <wchar.h>

/* A null wide operand counts as empty text: W turns it into this array of one NUL, and vxh_WLen
   gives it length 0, so the two can be used side by side without a null check. */
static const wchar_t kNone[1] = {0};
static const wchar_t* W(const wchar_t* w) { return w ? w : kNone; }

/* The narrow operand (s, n) as wide text. */
static wchar_t* Widen(const void* s, intptr_t n, size_t* len) {
  /* The view t is given up only after vxh_Utf8ToW has read its bytes into a new buffer. The caller
     frees that buffer, and *len gets its character count without the NUL. */
  VxText t = vxh_TextOf(s, n);
  wchar_t* w = vxh_Utf8ToW(t.p, t.n, len);
  vxh_TextDone(&t);
  return w;
}

/* Cuts the text to what fits and ends it with a NUL. With size 4, "hello" is cut to n = 3 and
   stored as "hel"; a size of 0 or less sets no bound, so the caller must know that dst is large
   enough. memmove lets src overlap dst. */
static void StoreW(wchar_t* dst, intptr_t size, const wchar_t* src, size_t n) {
  if (!dst) return;
  if (size > 0 && n > (size_t)size - 1) n = (size_t)size - 1;
  memmove(dst, src, n * sizeof(wchar_t));
  dst[n] = 0;
}

wchar_t* vx_WstrAlloc(intptr_t n) { return vxh_WAlloc(n < 0 ? 0 : (size_t)n); }
void vx_WstrDelete(wchar_t* w) { free(w); }
intptr_t vx_WstrLen(const wchar_t* w) { return (intptr_t)vxh_WLen(w); }

wchar_t* vx_WstrAssign(wchar_t* dst, intptr_t size, const wchar_t* src) {
  StoreW(dst, size, W(src), vxh_WLen(src));
  return dst;
}

wchar_t* vx_WstrAssignFromA(wchar_t* dst, intptr_t size, const void* s, intptr_t n) {
  size_t len;
  /* The text is widened in full first, because the bound applies to wide characters and not to the
     bytes of the narrow operand. */
  wchar_t* w = Widen(s, n, &len);
  StoreW(dst, size, w, len);
  free(w);
  return dst;
}

/* Goes through a narrow temporary, so that vx_StrInit or vx_StrAssign deals with the destination's
   size and fill. The -1 goes with a VxStr operand here, as it does in vx_StrToWstr. */
static VxStr* ToNarrow(void* dst, intptr_t size, const wchar_t* w, int32_t fill, int init) {
  size_t n;
  char* a = vxh_WToUtf8(W(w), vxh_WLen(w), &n);
  VxStr* t = vxh_TempFrom(a, n);
  free(a);
  return init ? vx_StrInit(dst, size, t, -1, fill) : vx_StrAssign(dst, size, t, -1, fill);
}

/* Narrow text is UTF-8 in this runtime, so both forms convert the same. */
VxStr* vx_WstrAssignToA(void* dst, intptr_t size, const wchar_t* w, int32_t fill) { return ToNarrow(dst, size, w, fill, 0); }
VxStr* vx_WstrAssignToAUtf8(void* dst, intptr_t size, const wchar_t* w, int32_t fill) {
  return ToNarrow(dst, size, w, fill, 0);
}
VxStr* vx_WstrAssignToA_Init(void* dst, intptr_t size, const wchar_t* w, intptr_t fill) {
  return ToNarrow(dst, size, w, (int32_t)fill, 1);
}

int32_t vx_WstrCompare(const wchar_t* a, const wchar_t* b) {
  /* wcscmp promises no more than the sign of its result, so that is reduced to -1, 0 or 1. Null
     and empty text compare equal. */
  int r = wcscmp(W(a), W(b));
  return r < 0 ? -1 : r > 0;
}

/* an and bn come from the callers and must not count the NULs. The operands are not freed here: a
   caller that widened one of them frees it after the join. */
static wchar_t* Join(const wchar_t* a, size_t an, const wchar_t* b, size_t bn) {
  wchar_t* r = vxh_WAlloc(an + bn);
  memcpy(r, a, an * sizeof(wchar_t));
  memcpy(r + an, b, bn * sizeof(wchar_t));
  r[an + bn] = 0;
  return r;
}

wchar_t* vx_WstrConcat(const wchar_t* a, const wchar_t* b) { return Join(W(a), vxh_WLen(a), W(b), vxh_WLen(b)); }

wchar_t* vx_WstrConcatWA(const wchar_t* a, const void* s, intptr_t n) {
  size_t bn;
  wchar_t* b = Widen(s, n, &bn);
  wchar_t* r = Join(W(a), vxh_WLen(a), b, bn);
  free(b);
  return r;
}

wchar_t* vx_WstrConcatAW(const void* s, intptr_t n, const wchar_t* b) {
  size_t an;
  wchar_t* a = Widen(s, n, &an);
  wchar_t* r = Join(a, an, W(b), vxh_WLen(b));
  free(a);
  return r;
}

wchar_t* vx_WstrConcatAssign(wchar_t* dst, intptr_t size, const wchar_t* src) {
  if (!dst) return dst;
  /* Both lengths are measured before anything is written, so appending a buffer to itself adds the
     old text once. */
  size_t old = wcslen(dst), n = vxh_WLen(src);
  if (size > 0) {
    /* One place is kept for the NUL: size 10 with 6 characters held leaves room for 3. A buffer
       that is full, or holds more than size, gets 0 instead of a difference that wraps around. */
    size_t room = (size_t)size > old + 1 ? (size_t)size - old - 1 : 0;
    if (n > room) n = room;
  }
  memmove(dst + old, W(src), n * sizeof(wchar_t));
  dst[old + n] = 0;
  return dst;
}

void vx_WstrSwap(wchar_t* a, intptr_t an, wchar_t* b, intptr_t bn) {
  if (!a || !b) return;
  /* a is overwritten first, so its old text has to be kept in a copy for the second store. Each
     text is cut to the bound of the buffer it moves into, so a swap between unequal buffers can
     shorten one. */
  wchar_t* t = vxh_WFrom(a, wcslen(a));
  StoreW(a, an, b, wcslen(b));
  StoreW(b, bn, t, wcslen(t));
  free(t);
}

/* ---- conversions ---- */

wchar_t* vx_StrToWstr(VxStr* s) {
  size_t n;
  return Widen(s, -1, &n);
}

VxStr* vx_WstrToStr(const wchar_t* w) {
  size_t n;
  char* a = vxh_WToUtf8(W(w), vxh_WLen(w), &n);
  VxStr* r = vxh_TempFrom(a, n);
  free(a);
  return r;
}

/* A narrow temporary result turned wide (and released). */
static wchar_t* FromTemp(VxStr* t) {
  size_t n;
  /* A temporary without a data pointer is read as "". The conversion has to come before the
     release, since it reads the temporary's own bytes. */
  wchar_t* w = vxh_Utf8ToW(t->data ? t->data : "", vxh_StrLenOf(t), &n);
  vxh_ReleaseTemp(t);
  return w;
}

/* The formatting is left to the narrow procedures, so a change made there shows in these wide
   forms too. */
wchar_t* vx_BoolToWstr(int8_t v) { return FromTemp(vx_BoolToStr(v)); }
wchar_t* vx_IntToWstr(int32_t v) { return FromTemp(vx_IntToStr(v)); }
wchar_t* vx_UIntToWstr(uint32_t v) { return FromTemp(vx_UIntToStr(v)); }
wchar_t* vx_LongintToWstr(int64_t v) { return FromTemp(vx_LongintToStr(v)); }
wchar_t* vx_ULongintToWstr(uint64_t v) { return FromTemp(vx_ULongintToStr(v)); }
wchar_t* vxa_Int128ToWstr(uint64_t lo, uint64_t hi) { return FromTemp(vxa_Int128ToStr(lo, hi)); }
wchar_t* vxa_UInt128ToWstr(uint64_t lo, uint64_t hi) { return FromTemp(vxa_UInt128ToStr(lo, hi)); }
wchar_t* vx_FloatToWstr(float v) { return FromTemp(vx_FloatToStr(v)); }
wchar_t* vx_DoubleToWstr(double v) { return FromTemp(vx_DoubleToStr(v)); }
wchar_t* vxa_WHEX128(uint64_t lo, uint64_t hi, int32_t d) { return FromTemp(vxa_HEX128(lo, hi, d)); }
wchar_t* vxa_WOCT128(uint64_t lo, uint64_t hi, int32_t d) { return FromTemp(vxa_OCT128(lo, hi, d)); }
wchar_t* vxa_WBIN128(uint64_t lo, uint64_t hi, int32_t d) { return FromTemp(vxa_BIN128(lo, hi, d)); }

/* Each use defines ten functions: four operand widths and a pointer form, then the same five with
   an extra argument d that is passed on. WIDE_RADIX(Hex, HEX) builds vx_WstrHex_b on vx_HEX_b and
   vx_WstrHexEx_b on vx_HEXEx_b. */
#define WIDE_RADIX(stem, narrow)                                                              \
  wchar_t* vx_Wstr##stem##_b(uint8_t v) { return FromTemp(vx_##narrow##_b(v)); }               \
  wchar_t* vx_Wstr##stem##_s(uint16_t v) { return FromTemp(vx_##narrow##_s(v)); }              \
  wchar_t* vx_Wstr##stem##_i(uint32_t v) { return FromTemp(vx_##narrow##_i(v)); }              \
  wchar_t* vx_Wstr##stem##_l(uint64_t v) { return FromTemp(vx_##narrow##_l(v)); }              \
  wchar_t* vx_Wstr##stem##_p(const void* v) { return FromTemp(vx_##narrow##_p(v)); }           \
  wchar_t* vx_Wstr##stem##Ex_b(uint8_t v, int32_t d) { return FromTemp(vx_##narrow##Ex_b(v, d)); }   \
  wchar_t* vx_Wstr##stem##Ex_s(uint16_t v, int32_t d) { return FromTemp(vx_##narrow##Ex_s(v, d)); }  \
  wchar_t* vx_Wstr##stem##Ex_i(uint32_t v, int32_t d) { return FromTemp(vx_##narrow##Ex_i(v, d)); }  \
  wchar_t* vx_Wstr##stem##Ex_l(uint64_t v, int32_t d) { return FromTemp(vx_##narrow##Ex_l(v, d)); }  \
  wchar_t* vx_Wstr##stem##Ex_p(const void* v, int32_t d) { return FromTemp(vx_##narrow##Ex_p(v, d)); }

WIDE_RADIX(Hex, HEX)
WIDE_RADIX(Oct, OCT)
WIDE_RADIX(Bin, BIN)

/* VAL of wide text: through its UTF-8 form. */
static VxStr* NarrowTemp(const wchar_t* w) { return vx_WstrToStr(w); }
double vx_WstrVal(const wchar_t* w) { return vx_VAL(NarrowTemp(w)); }
int32_t vx_WstrValInt(const wchar_t* w) { return vx_VALINT(NarrowTemp(w)); }
uint32_t vx_WstrValUInt(const wchar_t* w) { return vx_VALUINT(NarrowTemp(w)); }
int64_t vx_WstrValLng(const wchar_t* w) { return vx_VALLNG(NarrowTemp(w)); }
uint64_t vx_WstrValULng(const wchar_t* w) { return vx_VALULNG(NarrowTemp(w)); }
int8_t vx_WstrValBool(const wchar_t* w) { return vx_VALBOOL(NarrowTemp(w)); }

/* ---- functions ---- */

static wchar_t* Piece(const wchar_t* w, size_t from, size_t n) {
  /* from is clamped before the subtraction, so len - from cannot wrap below zero. For "hello" with
     from 3 and n 10, n becomes 2 and the result is "lo". */
  size_t len = vxh_WLen(w);
  if (from > len) from = len;
  if (n > len - from) n = len - from;
  return vxh_WFrom(W(w) + from, n);
}

wchar_t* vx_WstrLeft(const wchar_t* w, intptr_t n) { return Piece(w, 0, n < 0 ? 0 : (size_t)n); }

wchar_t* vx_WstrRight(const wchar_t* w, intptr_t n) {
  size_t len = vxh_WLen(w), k = n < 0 ? 0 : (size_t)n;
  /* Clamping k first keeps len - k from wrapping; asking for more than the text holds returns a
     copy of all of it. */
  if (k > len) k = len;
  return Piece(w, len - k, k);
}

wchar_t* vx_WstrMid(const wchar_t* w, intptr_t start, intptr_t n) {
  size_t len = vxh_WLen(w);
  /* Positions count from 1. A start outside the text yields a new empty buffer and not null, so
     the caller releases it like any other result. */
  if (start < 1 || (size_t)start > len || n == 0) return vxh_WAlloc(0);
  /* A negative n asks for the rest of the text: len is passed and Piece cuts it down. With "hello"
     and start 2, n = 3 gives "ell" and n = -1 gives "ello". */
  return Piece(w, (size_t)start - 1, n < 0 ? len : (size_t)n);
}

/* wcschr also finds the terminating NUL of the set, so a zero character has to be ruled out
   separately. */
static int InSetW(wchar_t c, const wchar_t* set) { return wcschr(set, c) != NULL && c != 0; }

/* Moves the bounds a and b inward and copies what lies between them. With pattern nonzero, set is
   one word removed as a unit, otherwise a list of single characters. The left end is done first
   and the right end sees what remains: "ababa" with the word "aba" loses its first three
   characters and keeps "ba". */
static wchar_t* TrimW(const wchar_t* w, const wchar_t* set, int left, int right, int pattern) {
  size_t a = 0, b = vxh_WLen(w);
  w = W(w);
  set = W(set);
  size_t pn = wcslen(set);
  if (pattern) {
    /* An empty word would match without moving a or b, and the loops below would not end. */
    if (pn) {
      if (left)
        while (b - a >= pn && wmemcmp(w + a, set, pn) == 0) a += pn;
      if (right)
        while (b - a >= pn && wmemcmp(w + b - pn, set, pn) == 0) b -= pn;
    }
  } else {
    if (left)
      while (a < b && InSetW(w[a], set)) ++a;
    if (right)
      while (b > a && InSetW(w[b - 1], set)) --b;
  }
  return vxh_WFrom(w + a, b - a);
}

wchar_t* vx_WstrTrim(const wchar_t* w) { return TrimW(w, L" ", 1, 1, 0); }
wchar_t* vx_WstrLTrim(const wchar_t* w) { return TrimW(w, L" ", 1, 0, 0); }
wchar_t* vx_WstrRTrim(const wchar_t* w) { return TrimW(w, L" ", 0, 1, 0); }
wchar_t* vx_WstrTrimAny(const wchar_t* w, const wchar_t* s) { return TrimW(w, s, 1, 1, 0); }
wchar_t* vx_WstrLTrimAny(const wchar_t* w, const wchar_t* s) { return TrimW(w, s, 1, 0, 0); }
wchar_t* vx_WstrRTrimAny(const wchar_t* w, const wchar_t* s) { return TrimW(w, s, 0, 1, 0); }
wchar_t* vx_WstrTrimEx(const wchar_t* w, const wchar_t* s) { return TrimW(w, s, 1, 1, 1); }
wchar_t* vx_WstrLTrimEx(const wchar_t* w, const wchar_t* s) { return TrimW(w, s, 1, 0, 1); }
wchar_t* vx_WstrRTrimEx(const wchar_t* w, const wchar_t* s) { return TrimW(w, s, 0, 1, 1); }

/* Case: ASCII letters always; mode 0 also every other letter with a
 * one-to-one partner (mode 1 is the ASCII-only mapping). */
static wchar_t* CaseW(const wchar_t* w, int upper, int32_t mode) {
  wchar_t* r = vxh_WFrom(W(w), vxh_WLen(w));
  for (wchar_t* p = r; *p; ++p) {
    uint32_t c = (uint32_t)*p;
    if (c < 128 || mode == 0) {
      uint32_t m = vxh_CaseOf(c, upper);
      /* A partner that does not fit in wchar_t is dropped and the letter stays as it is. */
      if (m <= (uint32_t)WCHAR_MAX) *p = (wchar_t)m;
    }
  }
  return r;
}

wchar_t* vx_WstrUcase2(const wchar_t* w, int32_t mode) { return CaseW(w, 1, mode); }
wchar_t* vx_WstrLcase2(const wchar_t* w, int32_t mode) { return CaseW(w, 0, mode); }

wchar_t* vx_WstrSpace(intptr_t n) { return vx_WstrFill1(n, ' '); }

wchar_t* vx_WstrFill1(intptr_t n, int32_t ch) {
  size_t k = n < 0 ? 0 : (size_t)n;
  /* vxh_WAlloc has already put the NUL at r[k], so the loop writes just the k characters. */
  wchar_t* r = vxh_WAlloc(k);
  for (size_t i = 0; i < k; ++i) r[i] = (wchar_t)ch;
  return r;
}

wchar_t* vx_WstrFill2(intptr_t n, const wchar_t* s) {
  /* One character is repeated, the first of s; null or empty s gives an empty result whatever n
     is. */
  if (!s || !*s) return vxh_WAlloc(0);
  return vx_WstrFill1(n, (int32_t)s[0]);
}

wchar_t* vx_WstrChr(int32_t count, ...) {
  if (count < 0) count = 0;
  wchar_t* r = vxh_WAlloc((size_t)count);
  va_list ap;
  va_start(ap, count);
  /* Each character is read as an int, so the caller must pass at least count values of that
     promoted type. */
  for (int32_t i = 0; i < count; ++i) r[i] = (wchar_t)va_arg(ap, int);
  va_end(ap);
  r[count] = 0;
  return r;
}

int32_t vx_WstrAsc(const wchar_t* w, intptr_t pos) {
  size_t len = vxh_WLen(w);
  /* The range check covers a null operand too: its length is 0, so no position passes and w is not
     read. */
  return pos >= 1 && (size_t)pos <= len ? (int32_t)w[pos - 1] : 0;
}

intptr_t vx_WstrInstr(intptr_t start, const wchar_t* w, const wchar_t* pat) {
  size_t len = vxh_WLen(w), pn = vxh_WLen(pat);
  if (start < 1 || !pn || pn > len) return 0;
  /* The result counts from the beginning of the text, not from start: "abcabc" with pattern "bc"
     and start 3 gives 5. */
  for (size_t i = (size_t)start - 1; i + pn <= len; ++i)
    if (wmemcmp(w + i, pat, pn) == 0) return (intptr_t)i + 1;
  return 0;
}

intptr_t vx_WstrInstrAny(intptr_t start, const wchar_t* w, const wchar_t* set) {
  size_t len = vxh_WLen(w);
  if (start < 1 || !set || !*set) return 0;
  for (size_t i = (size_t)start - 1; i < len; ++i)
    if (InSetW(w[i], set)) return (intptr_t)i + 1;
  return 0;
}

intptr_t vx_WstrInstrRev(const wchar_t* w, const wchar_t* pat, intptr_t start) {
  size_t len = vxh_WLen(w), pn = vxh_WLen(pat);
  if (!pn || pn > len || start == 0 || start < -1) return 0;
  /* start names the last character a match may cover; -1 or a value past the end stands for the
     whole text. */
  size_t last = start < 0 || (size_t)start > len ? len : (size_t)start;
  if (last < pn) return 0;
  /* The decrement sits in the test so that index 0 is still tried with an unsigned counter. For
     "abcabc" and "bc", start -1 tries index 4 first and returns 5; with start 5 that match would
     end too late, and the result is 2. */
  for (size_t i = last - pn + 1; i-- > 0;)
    if (wmemcmp(w + i, pat, pn) == 0) return (intptr_t)i + 1;
  return 0;
}

intptr_t vx_WstrInstrRevAny(const wchar_t* w, const wchar_t* set, intptr_t start) {
  size_t len = vxh_WLen(w);
  if (!set || !*set || start == 0 || start < -1) return 0;
  size_t last = start < 0 || (size_t)start > len ? len : (size_t)start;
  /* Tests the character at position last first and then goes back towards the beginning. */
  for (size_t i = last; i-- > 0;)
    if (InSetW(w[i], set)) return (intptr_t)i + 1;
  return 0;
}

/* MID statement on a wide buffer: overwrite in place, length unchanged. */
void vx_WstrAssignMid(wchar_t* dst, intptr_t size, intptr_t start, intptr_t len, const wchar_t* src) {
  (void)size;
  if (!dst || start < 1) return;
  size_t n = wcslen(dst);
  if ((size_t)start > n) return;
  size_t k = vxh_WLen(src);
  if (len >= 0 && (size_t)len < k) k = (size_t)len;
  /* The copy stops at the old end of the text, so the NUL is not touched: "abcdef" with start 5
     and "XYZ" has room for 2 and becomes "abcdXY". A negative len sets no limit of its own. */
  if (k > n - (size_t)start + 1) k = n - (size_t)start + 1;
  memmove(dst + start - 1, W(src), k * sizeof(wchar_t));
}

/* The width is the length of the text dst holds now, not its capacity, so an empty dst stays
   empty. A longer source loses its right end in both modes. At width 5, "abc" set right becomes
   two spaces and "abc". */
static void JustifyW(wchar_t* dst, const wchar_t* src, int right) {
  if (!dst) return;
  size_t n = wcslen(dst), k = vxh_WLen(src);
  if (k > n) k = n;
  if (right) {
    wmemset(dst, L' ', n - k);
    memmove(dst + n - k, W(src), k * sizeof(wchar_t));
  } else {
    memmove(dst, W(src), k * sizeof(wchar_t));
    wmemset(dst + k, L' ', n - k);
  }
}

void vx_WstrLset(wchar_t* dst, const wchar_t* src) { JustifyW(dst, src, 0); }
void vx_WstrRset(wchar_t* dst, const wchar_t* src) { JustifyW(dst, src, 1); }
