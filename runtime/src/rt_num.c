/* Numbers as text and text as numbers: STR, VAL, the radix texts and the
 * binary conversions CVx/MKx. Texts are locale-independent. */
#include "rt_internal.h"

#include <float.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

/* ---- formatting ---- */

/* STR of a number is in the hot path of programs that build text: the
 * digits are counted first, then written from the last, two at a time. */
static const char kDigitPairs[201] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

size_t vxh_FmtU64(char* buf, uint64_t v) {
  static const uint64_t kPow10[20] = {1ull,
                                      10ull,
                                      100ull,
                                      1000ull,
                                      10000ull,
                                      100000ull,
                                      1000000ull,
                                      10000000ull,
                                      100000000ull,
                                      1000000000ull,
                                      10000000000ull,
                                      100000000000ull,
                                      1000000000000ull,
                                      10000000000000ull,
                                      100000000000000ull,
                                      1000000000000000ull,
                                      10000000000000000ull,
                                      100000000000000000ull,
                                      1000000000000000000ull,
                                      10000000000000000000ull};
  size_t n = 1;
  while (n < 20 && v >= kPow10[n]) ++n;
  char* p = buf + n;
  *p = 0;
  while (v >= 100) {
    const unsigned r = (unsigned)(v % 100);
    v /= 100;
    p -= 2;
    memcpy(p, kDigitPairs + 2 * r, 2);
  }
  if (v >= 10) {
    memcpy(p - 2, kDigitPairs + 2 * v, 2);
  } else {
    p[-1] = (char)('0' + v);
  }
  return n;
}

size_t vxh_FmtI64(char* buf, int64_t v) {
  if (v < 0) {
    buf[0] = '-';
    return 1 + vxh_FmtU64(buf + 1, (uint64_t)0 - (uint64_t)v);
  }
  return vxh_FmtU64(buf, (uint64_t)v);
}

size_t vxh_FmtU128(char* buf, uint64_t lo, uint64_t hi) {
  unsigned __int128 v = ((unsigned __int128)hi << 64) | lo;
  char tmp[48];
  size_t n = 0;
  do {
    tmp[n++] = (char)('0' + (int)(v % 10));
    v /= 10;
  } while (v);
  for (size_t i = 0; i < n; ++i) buf[i] = tmp[n - 1 - i];
  buf[n] = 0;
  return n;
}

size_t vxh_FmtI128(char* buf, uint64_t lo, uint64_t hi) {
  if ((int64_t)hi < 0) {
    unsigned __int128 v = ((unsigned __int128)hi << 64) | lo;
    v = (unsigned __int128)0 - v;
    buf[0] = '-';
    return 1 + vxh_FmtU128(buf + 1, (uint64_t)v, (uint64_t)(v >> 64));
  }
  return vxh_FmtU128(buf, lo, hi);
}

/* "%.*g" with the special values spelt as the language's texts. */
static size_t FmtFloat(char* buf, double v, int digits) {
  if (isnan(v)) return (size_t)(strcpy(buf, "nan"), 3);
  if (isinf(v)) return v < 0 ? (strcpy(buf, "-inf"), 4u) : (strcpy(buf, "inf"), 3u);
  int n = snprintf(buf, 48, "%.*g", digits, v);
  if (n < 0) n = 0;
  /* %g never leaves a bare trailing point, but keep the text clean anyway. */
  if (n > 0 && buf[n - 1] == '.') buf[--n] = 0;
  return (size_t)n;
}

size_t vxh_FmtSingle(char* buf, float v) { return FmtFloat(buf, (double)v, 7); }
size_t vxh_FmtDouble(char* buf, double v) { return FmtFloat(buf, v, 16); }

/* WRITE's text of a number is data that INPUT reads back: the digits PRINT
 * shows, and more (up to all a single or double needs) when those would
 * read back as a neighbouring number. */
static size_t FmtFloatExact(char* buf, double v, int digits, int isSingle) {
  size_t n = FmtFloat(buf, v, digits);
  if (!isfinite(v)) return n;
  for (int most = isSingle ? 9 : 17; digits < most; n = FmtFloat(buf, v, ++digits)) {
    double back = strtod(buf, NULL);
    if (isSingle ? (float)back == (float)v : back == v) break;
  }
  return n;
}

size_t vxh_FmtSingleExact(char* buf, float v) { return FmtFloatExact(buf, (double)v, 7, 1); }
size_t vxh_FmtDoubleExact(char* buf, double v) { return FmtFloatExact(buf, v, 16, 0); }

VxStr* vx_BoolToStr(int8_t v) { return v ? vxh_TempFrom("true", 4) : vxh_TempFrom("false", 5); }

#define TEXT_OF(call)      \
  char buf[64];            \
  size_t n = (call);       \
  return vxh_TempFrom(buf, n)

VxStr* vx_IntToStr(int32_t v) { TEXT_OF(vxh_FmtI64(buf, v)); }
VxStr* vx_UIntToStr(uint32_t v) { TEXT_OF(vxh_FmtU64(buf, v)); }
VxStr* vx_LongintToStr(int64_t v) { TEXT_OF(vxh_FmtI64(buf, v)); }
VxStr* vx_ULongintToStr(uint64_t v) { TEXT_OF(vxh_FmtU64(buf, v)); }
VxStr* vxa_Int128ToStr(uint64_t lo, uint64_t hi) { TEXT_OF(vxh_FmtI128(buf, lo, hi)); }
VxStr* vxa_UInt128ToStr(uint64_t lo, uint64_t hi) { TEXT_OF(vxh_FmtU128(buf, lo, hi)); }
VxStr* vx_FloatToStr(float v) { TEXT_OF(vxh_FmtSingle(buf, v)); }
VxStr* vx_DoubleToStr(double v) { TEXT_OF(vxh_FmtDouble(buf, v)); }

/* ---- parsing: the language's literal forms ---- */

static int DigitOf(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return 99;
}

/* Leading blanks and tabs, then an optional sign. */
static size_t SkipLead(const char* p, size_t n, size_t i, int* neg) {
  while (i < n && (p[i] == ' ' || p[i] == '\t')) ++i;
  *neg = 0;
  if (i < n && (p[i] == '-' || p[i] == '+')) *neg = p[i++] == '-';
  return i;
}

/* &H, &O, &B (and bare &) prefixes: the radix and the digits' start. */
static int RadixPrefix(const char* p, size_t n, size_t* i) {
  if (*i >= n || p[*i] != '&') return 10;
  size_t j = *i + 1;
  int radix = 8;
  if (j < n) {
    char c = p[j];
    if (c == 'h' || c == 'H') radix = 16, ++j;
    else if (c == 'o' || c == 'O') radix = 8, ++j;
    else if (c == 'b' || c == 'B') radix = 2, ++j;
  }
  *i = j;
  return radix;
}

/* A double's whole part as a 64-bit integer, the way a compiled CLNGINT
 * converts it: a value outside the signed range, and a NaN, give the lowest
 * value. Converting such a double with a plain cast is undefined. */
static int64_t WholeToI64(double d) {
  if (d >= -9223372036854775808.0 && d < 9223372036854775808.0) return (int64_t)d;
  return INT64_MIN;
}

/* The same as CULNGINT converts it: from 2^63 up to below 2^64 the value
 * itself, at or above 2^64 and for a NaN 0, and below 2^63 the signed
 * answer, so a negative value wraps. */
static uint64_t WholeToU64(double d) {
  if (!(d < 9223372036854775808.0)) return d < 18446744073709551616.0 ? (uint64_t)d : 0;
  return (uint64_t)WholeToI64(d);
}

/* The 32-bit form, as CLNG converts it: the lowest long outside the signed
 * range and for a NaN. (CULNG keeps the low 32 bits of the CULNGINT
 * answer, so the unsigned reading needs no form of its own.) */
static int32_t WholeToI32(double d) {
  if (d >= -2147483648.0 && d < 2147483648.0) return (int32_t)d;
  return INT32_MIN;
}

/* A decimal text may have a fraction or exponent: then its value is read as
 * a double, whose integer part the caller takes, so that "1e3" reads as
 * 1000. */
static int DecimalHasFraction(const char* p, size_t n, size_t i) {
  while (i < n && p[i] >= '0' && p[i] <= '9') ++i;
  return i < n && (p[i] == '.' || p[i] == 'e' || p[i] == 'E' || p[i] == 'd' || p[i] == 'D');
}

/* Integer texts in every radix; radix digits past 64 bits wrap, as the bit
 * pattern they spell. *whole is set and 1 returned instead when the text is
 * a decimal with a fraction, or a decimal past 64 bits: such a value is read
 * as the double it spells, so that "99999999999999999999" reads as "1e20"
 * does rather than as its low 64 bits. */
static int ParseWhole(const char* p, size_t n, size_t* used, uint64_t* value, double* whole) {
  int neg;
  size_t i = SkipLead(p, n, 0, &neg);
  int radix = RadixPrefix(p, n, &i);
  if (radix == 10 && DecimalHasFraction(p, n, i)) {
    *whole = vxh_ParseDouble(p, n, used);
    return 1;
  }
  uint64_t v = 0;
  size_t start = i;
  while (i < n) {
    int d = DigitOf(p[i]);
    if (d >= radix) break;
    if (radix == 10 && v > (UINT64_MAX - (uint64_t)d) / 10) {
      *whole = vxh_ParseDouble(p, n, used);
      return 1;
    }
    v = v * (uint64_t)radix + (uint64_t)d;
    ++i;
  }
  if (used) *used = i > start ? i : 0;
  *value = neg ? (uint64_t)0 - v : v;
  return 0;
}

uint64_t vxh_ParseU64(const char* p, size_t n, size_t* used) {
  uint64_t v;
  double d;
  return ParseWhole(p, n, used, &v, &d) ? WholeToU64(d) : v;
}

int64_t vxh_ParseI64(const char* p, size_t n, size_t* used) {
  uint64_t v;
  double d;
  return ParseWhole(p, n, used, &v, &d) ? WholeToI64(d) : (int64_t)v;
}

int32_t vxh_ParseI32(const char* p, size_t n, size_t* used) {
  uint64_t v;
  double d;
  return ParseWhole(p, n, used, &v, &d) ? WholeToI32(d) : (int32_t)v;
}

void vxh_ParseNumber(const char* p, size_t n, VxNumber* out) {
  /* One reading of the text gives every integer form; a value read as a
   * double already is the double reading. INPUT and READ store it into an
   * integer as an assignment of that double would: rounded to the nearest
   * whole number, ties to even, so 1.9 typed or read gives 2 as `a = 1.9`
   * does (VALINT and its kin keep the whole part, which is theirs). */
  uint64_t v;
  double whole;
  if (ParseWhole(p, n, NULL, &v, &whole)) {
    const double nearest = nearbyint(whole);
    out->d = whole;
    out->i64 = WholeToI64(nearest);
    out->u64 = WholeToU64(nearest);
    out->i32 = WholeToI32(nearest);
    return;
  }
  out->d = vxh_ParseDouble(p, n, NULL);
  out->i64 = (int64_t)v;
  out->u64 = v;
  out->i32 = (int32_t)v;
}

/* Whether the digits, '.' and 'e' exponent of `buf` spell a value no larger
 * than the largest double as 16 significant digits write it,
 * 1.797693134862316e308: the value taken as 0.D times 10^E, D compared digit
 * by digit, so no rounding takes part. The compiler's lexer reads float
 * literals by the same rule. */
static int AtMostLargestPrinted(const char* buf) {
  static const char kLargest[] = "1797693134862316";
  char digits[400];
  size_t k = 0;
  long e = 0;
  int fraction = 0;
  const char* q = buf;
  for (; *q && *q != 'e'; ++q) {
    if (*q == '.') fraction = 1;
    else if (k == 0 && *q == '0') e -= fraction ? 1 : 0;
    else {
      if (k < sizeof digits - 1) digits[k++] = *q;
      if (!fraction) ++e;
    }
  }
  if (*q == 'e') {
    int negative = q[1] == '-';
    long x = 0;
    for (q += (q[1] == '+' || q[1] == '-') ? 2 : 1; *q >= '0' && *q <= '9'; ++q) x = x < 1000000 ? x * 10 + (*q - '0') : x;
    e += negative ? -x : x;
  }
  while (k > 0 && digits[k - 1] == '0') --k;
  digits[k] = 0;
  if (k == 0 || e != 309) return k == 0 || e < 309;
  return strcmp(digits, kLargest) <= 0;
}

double vxh_ParseDouble(const char* p, size_t n, size_t* used) {
  int neg;
  size_t i = SkipLead(p, n, 0, &neg);
  if (i < n && p[i] == '&') {
    int radix = RadixPrefix(p, n, &i);
    uint64_t v = 0;
    while (i < n && DigitOf(p[i]) < radix) v = v * (uint64_t)radix + (uint64_t)DigitOf(p[i++]);
    if (used) *used = i;
    /* Radix literals are bit patterns: &HFFFFFFFFFFFFFFFF is -1. */
    double d = (double)(int64_t)v;
    return neg ? -d : d;
  }
  /* Up to 380 significant digits are kept, far more than a double's
   * rounding needs; the digits after them are still read (whole ones count
   * as powers of ten), so that a long text keeps its magnitude and its
   * exponent. Leading zeros are not kept. */
  char buf[400];
  const size_t keep = 380;
  size_t k = 0, seen = 0;
  long shift = 0;
  while (i < n && p[i] == '0') ++i, ++seen;
  for (; i < n && p[i] >= '0' && p[i] <= '9'; ++i, ++seen)
    if (k < keep) buf[k++] = p[i];
    else ++shift;
  if (i < n && p[i] == '.') {
    ++i;
    /* Without a whole digit kept, the zeros after the point only place
     * the first digit: they count as powers of ten. */
    if (k == 0)
      for (; i < n && p[i] == '0'; ++i, ++seen) --shift;
    const size_t point = k;
    buf[k++] = '.';
    for (; i < n && p[i] >= '0' && p[i] <= '9'; ++i, ++seen)
      if (k < keep) buf[k++] = p[i];
    if (k == point + 1) --k; /* no digit kept after the point */
  }
  if (seen == 0) {
    if (used) *used = 0;
    return 0.0;
  }
  if (k == 0) buf[k++] = '0';
  if (i < n && (p[i] == 'e' || p[i] == 'E' || p[i] == 'd' || p[i] == 'D')) {
    size_t j = i + 1;
    int eneg = 0;
    if (j < n && (p[j] == '+' || p[j] == '-')) eneg = p[j++] == '-';
    size_t ds = j;
    long e = 0;
    for (; j < n && p[j] >= '0' && p[j] <= '9'; ++j)
      if (e < 100000) e = e * 10 + (p[j] - '0');
    if (j > ds) {
      shift += eneg ? -e : e;
      i = j;
    }
  }
  if (shift != 0) k += (size_t)snprintf(buf + k, sizeof buf - k, "e%ld", shift);
  buf[k] = 0;
  if (used) *used = i;
  double d = strtod(buf, NULL);
  /* What PRINT writes for the largest double reads back as that double. */
  if (isinf(d) && AtMostLargestPrinted(buf)) d = DBL_MAX;
  return neg ? -d : d;
}

static VxText ValText(VxStr* s) { return vxh_TextOf(s, -1); }

double vx_VAL(VxStr* s) {
  VxText t = ValText(s);
  double d = vxh_ParseDouble(t.p, t.n, NULL);
  vxh_TextDone(&t);
  return d;
}

int64_t vx_VALLNG(VxStr* s) {
  VxText t = ValText(s);
  int64_t v = vxh_ParseI64(t.p, t.n, NULL);
  vxh_TextDone(&t);
  return v;
}

uint64_t vx_VALULNG(VxStr* s) {
  VxText t = ValText(s);
  uint64_t v = vxh_ParseU64(t.p, t.n, NULL);
  vxh_TextDone(&t);
  return v;
}

int32_t vx_VALINT(VxStr* s) {
  VxText t = ValText(s);
  int32_t v = vxh_ParseI32(t.p, t.n, NULL);
  vxh_TextDone(&t);
  return v;
}

uint32_t vx_VALUINT(VxStr* s) { return (uint32_t)vx_VALULNG(s); }

/* "true"/"false" in any letter case, else a number's truth. */
int8_t vx_VALBOOL(VxStr* s) {
  VxText t = ValText(s);
  size_t i = 0, n = t.n;
  while (i < n && (t.p[i] == ' ' || t.p[i] == '\t')) ++i;
  while (n > i && (t.p[n - 1] == ' ' || t.p[n - 1] == '\t')) --n;
  int8_t r;
  if (n - i == 4 && strncasecmp(t.p + i, "true", 4) == 0) r = -1;
  else if (n - i == 5 && strncasecmp(t.p + i, "false", 5) == 0) r = 0;
  else r = vxh_ParseDouble(t.p, t.n, NULL) != 0.0 ? -1 : 0;
  vxh_TextDone(&t);
  return r;
}

/* ---- FIX, FRAC, SGN ---- */

/* FIX gives a whole number, and a whole zero has no sign: the integer part
 * of -0.5 is 0, not the -0 that truncation leaves. */
double vx_FIXDouble(double v) {
  double r = trunc(v);
  return r == 0 ? 0.0 : r;
}
float vx_FIXSingle(float v) {
  float r = truncf(v);
  return r == 0 ? 0.0f : r;
}
double vx_FRACd(double v) { return v - trunc(v); }
float vx_FRACf(float v) { return v - truncf(v); }
int32_t vx_SGNl(int64_t v) { return v < 0 ? -1 : v > 0; }
int32_t vx_SGNDouble(double v) { return v < 0 ? -1 : v > 0; }
int32_t vx_SGNSingle(float v) { return v < 0 ? -1 : v > 0; }

/* ---- CVx / MKx: the bytes of a value as a string and back ---- */

static void BytesOf(VxStr* s, void* out, size_t n) {
  VxText t = vxh_TextOf(s, -1);
  memset(out, 0, n);
  memcpy(out, t.p, t.n < n ? t.n : n);
  vxh_TextDone(&t);
}

double vx_CVD(VxStr* s) { double v; BytesOf(s, &v, sizeof v); return v; }
float vx_CVS(VxStr* s) { float v; BytesOf(s, &v, sizeof v); return v; }
int16_t vx_CVSHORT(VxStr* s) { int16_t v; BytesOf(s, &v, sizeof v); return v; }
int32_t vx_CVL(VxStr* s) { int32_t v; BytesOf(s, &v, sizeof v); return v; }
int64_t vx_CVLONGINT(VxStr* s) { int64_t v; BytesOf(s, &v, sizeof v); return v; }
VxStr* vx_MKD(double v) { return vxh_TempFrom((const char*)&v, sizeof v); }
VxStr* vx_MKS(float v) { return vxh_TempFrom((const char*)&v, sizeof v); }
VxStr* vx_MKSHORT(int16_t v) { return vxh_TempFrom((const char*)&v, sizeof v); }
VxStr* vx_MKI(intptr_t v) { return vxh_TempFrom((const char*)&v, sizeof v); }
VxStr* vx_MKL(int32_t v) { return vxh_TempFrom((const char*)&v, sizeof v); }
VxStr* vx_MKLONGINT(int64_t v) { return vxh_TempFrom((const char*)&v, sizeof v); }
double vx_CVDFROMLONGINT(int64_t v) { double d; memcpy(&d, &v, sizeof d); return d; }
int32_t vx_CVLFROMS(float v) { int32_t r; memcpy(&r, &v, sizeof r); return r; }
int64_t vx_CVLONGINTFROMD(double v) { int64_t r; memcpy(&r, &v, sizeof r); return r; }
float vx_CVSFROML(int32_t v) { float r; memcpy(&r, &v, sizeof r); return r; }

/* ---- HEX, OCT, BIN ---- */

/* Digits of a value in a radix of 2^bits; digits > 0 pads or cuts to exactly
 * that many (the low ones), as the language's two-argument forms do. */
static size_t RadixText(char* buf, unsigned __int128 v, int bits, int digits) {
  static const char kDigits[] = "0123456789ABCDEF";
  char tmp[130];
  size_t n = 0;
  unsigned mask = (1u << bits) - 1;
  do {
    tmp[n++] = kDigits[(unsigned)v & mask];
    v >>= bits;
  } while (v && n < sizeof tmp);
  if (digits > 0) {
    if (digits > 128) digits = 128;
    while (n < (size_t)digits) tmp[n++] = '0';
    n = (size_t)digits;
  }
  for (size_t i = 0; i < n; ++i) buf[i] = tmp[n - 1 - i];
  buf[n] = 0;
  return n;
}

static VxStr* Radix(unsigned __int128 v, int bits, int digits) {
  char buf[136];
  size_t n = RadixText(buf, v, bits, digits);
  return vxh_TempFrom(buf, n);
}

VxStr* vx_HEX_b(uint8_t v) { return Radix(v, 4, 0); }
VxStr* vx_HEX_s(uint16_t v) { return Radix(v, 4, 0); }
VxStr* vx_HEX_i(uint32_t v) { return Radix(v, 4, 0); }
VxStr* vx_HEX_l(uint64_t v) { return Radix(v, 4, 0); }
VxStr* vx_HEX_p(const void* v) { return Radix((uintptr_t)v, 4, 0); }
VxStr* vx_HEXEx_b(uint8_t v, int32_t d) { return Radix(v, 4, d); }
VxStr* vx_HEXEx_s(uint16_t v, int32_t d) { return Radix(v, 4, d); }
VxStr* vx_HEXEx_i(uint32_t v, int32_t d) { return Radix(v, 4, d); }
VxStr* vx_HEXEx_l(uint64_t v, int32_t d) { return Radix(v, 4, d); }
VxStr* vx_HEXEx_p(const void* v, int32_t d) { return Radix((uintptr_t)v, 4, d); }
VxStr* vx_OCT_b(uint8_t v) { return Radix(v, 3, 0); }
VxStr* vx_OCT_s(uint16_t v) { return Radix(v, 3, 0); }
VxStr* vx_OCT_i(uint32_t v) { return Radix(v, 3, 0); }
VxStr* vx_OCT_l(uint64_t v) { return Radix(v, 3, 0); }
VxStr* vx_OCT_p(const void* v) { return Radix((uintptr_t)v, 3, 0); }
VxStr* vx_OCTEx_b(uint8_t v, int32_t d) { return Radix(v, 3, d); }
VxStr* vx_OCTEx_s(uint16_t v, int32_t d) { return Radix(v, 3, d); }
VxStr* vx_OCTEx_i(uint32_t v, int32_t d) { return Radix(v, 3, d); }
VxStr* vx_OCTEx_l(uint64_t v, int32_t d) { return Radix(v, 3, d); }
VxStr* vx_OCTEx_p(const void* v, int32_t d) { return Radix((uintptr_t)v, 3, d); }
VxStr* vx_BIN_b(uint8_t v) { return Radix(v, 1, 0); }
VxStr* vx_BIN_s(uint16_t v) { return Radix(v, 1, 0); }
VxStr* vx_BIN_i(uint32_t v) { return Radix(v, 1, 0); }
VxStr* vx_BIN_l(uint64_t v) { return Radix(v, 1, 0); }
VxStr* vx_BIN_p(const void* v) { return Radix((uintptr_t)v, 1, 0); }
VxStr* vx_BINEx_b(uint8_t v, int32_t d) { return Radix(v, 1, d); }
VxStr* vx_BINEx_s(uint16_t v, int32_t d) { return Radix(v, 1, d); }
VxStr* vx_BINEx_i(uint32_t v, int32_t d) { return Radix(v, 1, d); }
VxStr* vx_BINEx_l(uint64_t v, int32_t d) { return Radix(v, 1, d); }
VxStr* vx_BINEx_p(const void* v, int32_t d) { return Radix((uintptr_t)v, 1, d); }

static unsigned __int128 U128(uint64_t lo, uint64_t hi) { return ((unsigned __int128)hi << 64) | lo; }
VxStr* vxa_HEX128(uint64_t lo, uint64_t hi, int32_t d) { return Radix(U128(lo, hi), 4, d); }
VxStr* vxa_OCT128(uint64_t lo, uint64_t hi, int32_t d) { return Radix(U128(lo, hi), 3, d); }
VxStr* vxa_BIN128(uint64_t lo, uint64_t hi, int32_t d) { return Radix(U128(lo, hi), 1, d); }
