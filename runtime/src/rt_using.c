/* PRINT USING. The format is used from the left and again from its start
 * when it runs out of fields; literal text between fields is printed as it
 * comes. Numeric fields: # digit, . decimal point, , thousands (before the
 * point), leading or trailing + sign, trailing -, ** blank fill with
 * asterisks, $$ floating dollar (also **$), ^^^^ or ^^^^^ exponent. String
 * fields: ! first character, \ n blanks \ fixed width, & the whole text.
 * _ prints the next character as it is. A number too wide for its field is
 * printed whole after a %. */
#include "rt_chan.h"

#include <math.h>
#include <stdlib.h>
#include <string.h>

typedef struct Using {
  char* fmt;
  size_t n, at;
  int items;
  int ended;  /* the trailing literal and line end were written */
} Using;

static VXRT_TLS Using u;

enum { F_NONE, F_NUM, F_FIRST, F_FIXED, F_WHOLE };

typedef struct Field {
  int kind;
  int width;       /* string fields */
  int plusLead, plusTrail, minusTrail, stars, dollar, comma, exp;
  int intDigits, decimals;
  int hasPoint;
} Field;

int32_t vx_PrintUsingInit(VxStr* fmt) {
  VxText t = vxh_TextOf(fmt, -1);
  free(u.fmt);
  /* Copied by count: the format is read up to its length, and a NUL in
   * it is a literal character like any other. */
  u.fmt = (char*)malloc(t.n + 1);
  if (u.fmt) {
    memcpy(u.fmt, t.p, t.n);
    u.fmt[t.n] = 0;
  }
  u.n = u.fmt ? t.n : 0;
  u.at = 0;
  u.items = 0;
  u.ended = 0;
  vxh_TextDone(&t);
  return u.fmt ? 0 : vxh_SetError(VX_ERR_OUT_OF_MEMORY);
}

int32_t vx_LPrintUsingInit(VxStr* fmt) { return vx_PrintUsingInit(fmt); }

/* Tries to read a field at position i; returns its length (0: none). */
static size_t ParseField(const char* p, size_t n, size_t i, Field* f) {
  memset(f, 0, sizeof *f);
  if (i >= n) return 0;
  char c = p[i];
  if (c == '!') return f->kind = F_FIRST, 1;
  if (c == '&') return f->kind = F_WHOLE, 1;
  if (c == '\\') {
    size_t j = i + 1;
    while (j < n && p[j] == ' ') ++j;
    if (j < n && p[j] == '\\') {
      f->kind = F_FIXED;
      f->width = (int)(j - i + 1);
      return j - i + 1;
    }
    return 0;
  }
  size_t j = i;
  if (p[j] == '+') f->plusLead = 1, ++j;
  if (j + 1 < n && p[j] == '*' && p[j + 1] == '*') {
    f->stars = 1;
    j += 2;
    f->intDigits += 2;
    if (j < n && p[j] == '$') f->dollar = 1, ++j;
  } else if (j + 1 < n && p[j] == '$' && p[j + 1] == '$') {
    f->dollar = 1;
    f->intDigits += 1;
    j += 2;
  }
  int digits = 0;
  /* A comma is a thousands mark only inside a field, after a digit
   * position: one that would start a field is literal text. */
  while (j < n && (p[j] == '#' || (p[j] == ',' && (digits || f->stars || f->dollar)))) {
    if (p[j] == ',') f->comma = 1;
    ++f->intDigits;  /* a comma's column holds a digit or a separator */
    ++digits;
    ++j;
  }
  if (j < n && p[j] == '.' && (digits || f->stars || f->dollar || (j + 1 < n && p[j + 1] == '#'))) {
    f->hasPoint = 1;
    ++j;
    while (j < n && p[j] == '#') ++f->decimals, ++j;
  }
  if (!digits && !f->decimals && !f->stars && !f->dollar) return 0;
  if (j + 3 < n && !strncmp(p + j, "^^^^", 4)) {
    f->exp = j + 4 < n && p[j + 4] == '^' ? 5 : 4;
    j += (size_t)f->exp;
  }
  if (!f->plusLead && j < n && (p[j] == '+' || p[j] == '-')) {
    if (p[j] == '+') f->plusTrail = 1;
    else f->minusTrail = 1;
    ++j;
  }
  f->kind = F_NUM;
  return j - i;
}

static void Out(VxChan* c, const char* p, size_t n) { vxh_ChanWrite(c, p, n); }

/* Whether the format holds a field anywhere (an escaped character is no
 * field's start). */
static int HasField(void) {
  Field f;
  for (size_t i = 0; i < u.n; i += u.fmt[i] == '_' ? 2 : 1)
    if (ParseField(u.fmt, u.n, i, &f)) return 1;
  return 0;
}

/* Writes literal text up to the next field; returns the field found. With
 * wrap set, the format starts again at its end when it holds a field. */
static int ToField(VxChan* c, Field* f, size_t* len, int wrap) {
  int wrapped = 0;
  for (;;) {
    if (u.at >= u.n) {
      if (!wrap || wrapped || u.n == 0 || !HasField()) return 0;
      u.at = 0;
      wrapped = 1;
    }
    size_t k = ParseField(u.fmt, u.n, u.at, f);
    if (k) {
      *len = k;
      return 1;
    }
    char ch = u.fmt[u.at];
    if (ch == '_' && u.at + 1 < u.n) {
      Out(c, u.fmt + u.at + 1, 1);
      u.at += 2;
    } else {
      Out(c, &ch, 1);
      ++u.at;
    }
    if (wrapped && u.at >= u.n) return 0;
  }
}

static void Pad(VxChan* c, char ch, int n) {
  for (int i = 0; i < n; ++i) Out(c, &ch, 1);
}

/* The bytes of the first `chars` characters of the text (UTF-8: a
 * character is a byte other than a continuation byte and the continuation
 * bytes after it, as the channel's column counts them); *got is how many
 * characters that is. A field never cuts a character in two. */
static size_t CharBytes(const char* p, size_t n, size_t chars, size_t* got) {
  size_t i = 0, k = 0;
  while (i < n && k < chars) {
    ++i;
    while (i < n && ((unsigned char)p[i] & 0xC0) == 0x80) ++i;
    ++k;
  }
  *got = k;
  return i;
}

static void FormatString(VxChan* c, const Field* f, const char* p, size_t n) {
  size_t k;
  if (f->kind == F_FIRST) {
    if (n) Out(c, p, CharBytes(p, n, 1, &k));
    else Out(c, " ", 1);
  } else if (f->kind == F_FIXED) {
    Out(c, p, CharBytes(p, n, (size_t)f->width, &k));
    Pad(c, ' ', f->width - (int)k);
  } else if (f->kind == F_WHOLE) {
    Out(c, p, n);
  } else {
    /* A string in a numeric field: right-aligned in its width. */
    int w = f->intDigits + f->decimals + f->hasPoint + f->plusLead + f->plusTrail + f->minusTrail;
    CharBytes(p, n, (size_t)w, &k);
    if ((int)k < w) Pad(c, ' ', w - (int)k);
    Out(c, p, n);
  }
}

/* `whole`, when not null, is the exact digits of an integer v's magnitude:
 * a 128-bit integer has more digits than a long double holds. */
static int FormatNumber(VxChan* c, const Field* f, long double v, const char* whole) {
  int neg = v < 0 || (v == 0 && signbit(v) && 0);
  long double a = fabsl(v);
  char expText[16] = "";
  if (f->exp) {
    int lead = f->intDigits > 0 ? f->intDigits - (!f->plusLead && !f->plusTrail && !f->minusTrail) : 0;
    if (lead < 0) lead = 0;
    int e = 0;
    if (a != 0 && isfinite(a)) {
      e = (int)floorl(log10l(a)) - (lead > 0 ? lead - 1 : -1);
      a /= powl(10, e);
      /* Rounding may carry into one more digit. */
      long double limit = powl(10, lead > 0 ? lead : 0);
      long double r = roundl(a * powl(10, f->decimals)) / powl(10, f->decimals);
      if (r >= limit) a /= 10, ++e;
    }
    snprintf(expText, sizeof expText, "E%c%0*d", e < 0 ? '-' : '+', f->exp - 2, abs(e));
  }
  /* A picture may ask for hundreds of decimals and a double may have 309
   * integer digits: the digits and the body (which adds a separator per
   * three digits) are as long as they need to be. */
  char digitsRoom[512], bodyRoom[700];
  char* digits = digitsRoom;
  char* body = bodyRoom;
  size_t k = 0;
  if (!isfinite(a)) {
    /* No digits to place: the value's text stands alone in the field,
     * without a point, decimals or an exponent. */
    k = strlen(strcpy(body, isnan(a) ? "nan" : "inf"));
  } else {
    size_t need;
    if (whole && !f->exp) {
      need = strlen(whole) + (size_t)f->decimals + 2;
    } else {
      /* Halves round away from zero. */
      long double scale = powl(10, f->decimals);
      if (a * scale < 1e30L) a = roundl(a * scale) / scale;
      need = (size_t)snprintf(NULL, 0, "%.*Lf", f->decimals, a) + 1;
    }
    if (need > sizeof digitsRoom) {
      digits = malloc(need);
      body = malloc(need + need / 3 + sizeof expText + 2);
      if (!digits || !body) {
        free(digits);
        free(body);
        return VX_ERR_OUT_OF_MEMORY;
      }
    }
    if (whole && !f->exp) {
      size_t len = strlen(whole);
      memcpy(digits, whole, len);
      if (f->decimals) {
        digits[len++] = '.';
        memset(digits + len, '0', (size_t)f->decimals);
        len += (size_t)f->decimals;
      }
      digits[len] = 0;
    } else {
      snprintf(digits, need, "%.*Lf", f->decimals, a);
    }
    /* Split at the point and add thousands separators. */
    char* point = strchr(digits, '.');
    size_t intLen = point ? (size_t)(point - digits) : strlen(digits);
    if (f->exp && intLen == 1 && digits[0] == '0' && f->intDigits <= 1) intLen = 0;
    for (size_t i = 0; i < intLen; ++i) {
      if (f->comma && i > 0 && (intLen - i) % 3 == 0) body[k++] = ',';
      body[k++] = digits[i];
    }
    if (!f->exp && intLen == 1 && digits[0] == '0' && f->hasPoint && f->intDigits == 0) k = 0;
    if (f->hasPoint) {
      body[k++] = '.';
      if (point) {
        size_t d = strlen(point + 1);
        memcpy(body + k, point + 1, d);
        k += d;
      }
    }
    size_t el = strlen(expText);
    memcpy(body + k, expText, el);
    k += el;
    body[k] = 0;
  }
  int signInside = neg && !f->plusLead && !f->plusTrail && !f->minusTrail;
  int room = f->intDigits + f->decimals + f->hasPoint + f->dollar + (f->exp ? f->exp : 0);
  int used = (int)k + signInside + (f->dollar ? 1 : 0);
  char* shown = body;
  /* A lone leading zero gives way before the field overflows: -.50 */
  if (used > room && k > 1 && body[0] == '0' && body[1] == '.') ++shown, --k, --used;
  if (used > room) Out(c, "%", 1);
  /* A leading sign floats to the number, as a minus inside the field does. */
  if (used < room) Pad(c, f->stars ? '*' : ' ', room - used);
  if (f->plusLead) Out(c, neg ? "-" : "+", 1);
  if (signInside) Out(c, "-", 1);
  if (f->dollar) Out(c, "$", 1);
  Out(c, shown, k);
  if (f->plusTrail) Out(c, neg ? "-" : "+", 1);
  if (f->minusTrail) Out(c, neg ? "-" : " ", 1);
  if (digits != digitsRoom) free(digits);
  if (body != bodyRoom) free(body);
  return 0;
}

/* Trailing literal text after the last item, then the line end. */
static void Finish(VxChan* c, int newline) {
  Field f;
  size_t len;
  ToField(c, &f, &len, 0);
  if (newline) Out(c, "\n", 1);
  u.ended = 1;
}

typedef struct Item {
  int isText;
  const char* p; /* the text; for a number, the text PRINT writes for it */
  size_t n;
  long double v;
  const char* whole; /* exact digits of an integer item's magnitude, or null */
} Item;

static int32_t PrintUsingItem(int32_t fnum, const Item* it, int32_t mask) {
  int32_t e = 0;
  VxChan* c = vxh_ChanGet(fnum, &e);
  if (!c) return vxh_SetError(e);
  if (!u.fmt) {
    vxh_ChanRelease(c);
    return vxh_SetError(VX_ERR_ILLEGAL_CALL);
  }
  Field f;
  size_t len = 0;
  if (!ToField(c, &f, &len, 1)) {
    /* A format without any field cannot print an item. */
    vxh_ChanRelease(c);
    return vxh_SetError(VX_ERR_ILLEGAL_CALL);
  }
  u.at += len;
  ++u.items;
  if (it->isText || f.kind != F_NUM) {
    /* A number in a string field is its text, as its type prints it. */
    FormatString(c, &f, it->p, it->n);
  } else {
    const int32_t failed = FormatNumber(c, &f, it->v, it->whole);
    if (failed) {
      vxh_ChanRelease(c);
      return vxh_SetError(failed);
    }
  }
  if (mask & 1) {
    Finish(c, 1);
  } else {
    /* The text after the field goes out with the item, up to the next
     * field: a statement that ends in a separator, or a TAB or SPC that
     * follows, comes after it. */
    ToField(c, &f, &len, 0);
  }
  vxh_ChanRelease(c);
  return 0;
}

int32_t vx_PrintUsingStr(int32_t fnum, VxStr* s, int32_t mask) {
  VxText t = vxh_TextOf(s, -1);
  Item it = {1, t.p, t.n, 0, NULL};
  int32_t r = PrintUsingItem(fnum, &it, mask);
  vxh_TextDone(&t);
  return r;
}

int32_t vx_PrintUsingUStr(int32_t fnum, VxStr* s, int32_t mask) {
  VxUText t = vxh_UTextOf(s, -1);
  size_t n;
  char* a = vxh_Utf16ToUtf8(t.p, t.n, &n);
  vxh_UTextDone(&t);
  Item it = {1, a, n, 0, NULL};
  int32_t r = PrintUsingItem(fnum, &it, mask);
  free(a);
  return r;
}

int32_t vx_PrintUsingWstr(int32_t fnum, const wchar_t* w, int32_t mask) {
  size_t n;
  char* a = vxh_WToUtf8(w, w ? wcslen(w) : 0, &n);
  Item it = {1, a, n, 0, NULL};
  int32_t r = PrintUsingItem(fnum, &it, mask);
  free(a);
  return r;
}

static int32_t Num(int32_t fnum, long double v, const char* text, size_t n, int32_t mask) {
  Item it = {0, text, n, v, NULL};
  return PrintUsingItem(fnum, &it, mask);
}

/* A 128-bit integer: its value for the field's layout, its digits exact. */
static int32_t Num128(int32_t fnum, unsigned __int128 magnitude, int neg, int32_t mask) {
  char text[48];
  text[0] = '-';
  size_t n = vxh_FmtU128(text + 1, (uint64_t)magnitude, (uint64_t)(magnitude >> 64));
  Item it = {0, neg ? text : text + 1, neg ? n + 1 : n, neg ? -(long double)magnitude : (long double)magnitude,
             text + 1};
  return PrintUsingItem(fnum, &it, mask);
}

#define NUM_WITH_TEXT(fmt, value, mask) \
  char text[64];                        \
  size_t n = fmt(text, value);          \
  return Num(fnum, (long double)(value), text, n, mask)

int32_t vx_PrintUsingSingle(int32_t fnum, float v, int32_t mask) { NUM_WITH_TEXT(vxh_FmtSingle, v, mask); }
int32_t vx_PrintUsingDouble(int32_t fnum, double v, int32_t mask) { NUM_WITH_TEXT(vxh_FmtDouble, v, mask); }
/* Integers keep their digits exact, as 128-bit ones do: scaled by the
 * field's decimals in a long double, a value past 2^57 would round
 * (9223372036854775807 in "##.##" came out as ...806.50). */
int32_t vx_PrintUsingLongint(int32_t fnum, int64_t v, int32_t mask) {
  const uint64_t magnitude = v < 0 ? (uint64_t)0 - (uint64_t)v : (uint64_t)v;
  return Num128(fnum, magnitude, v < 0, mask);
}
int32_t vx_PrintUsingULongint(int32_t fnum, uint64_t v, int32_t mask) { return Num128(fnum, v, 0, mask); }
int32_t vxa_PrintUsingInt128(int32_t fnum, uint64_t lo, uint64_t hi, int32_t mask) {
  unsigned __int128 v = ((unsigned __int128)hi << 64) | lo;
  int neg = (int64_t)hi < 0;
  return Num128(fnum, neg ? (unsigned __int128)0 - v : v, neg, mask);
}
int32_t vxa_PrintUsingUInt128(int32_t fnum, uint64_t lo, uint64_t hi, int32_t mask) {
  return Num128(fnum, ((unsigned __int128)hi << 64) | lo, 0, mask);
}

/* A boolean prints as its text in a string field and as -1 or 0 in a
 * numeric one. */
int32_t vx_PrintUsingBoolean(int32_t fnum, int8_t v, int32_t mask) {
  int32_t e = 0;
  VxChan* c = vxh_ChanGet(fnum, &e);
  if (!c) return vxh_SetError(e);
  Field f;
  size_t at = u.at;
  int isText = 0;
  if (u.fmt) {
    for (size_t i = at, tries = 0; tries < 2 * u.n + 2; ++tries) {
      if (i >= u.n) i = 0;
      if (ParseField(u.fmt, u.n, i, &f)) {
        isText = f.kind != F_NUM;
        break;
      }
      i += u.fmt[i] == '_' ? 2 : 1;
    }
  }
  vxh_ChanRelease(c);
  if (isText) {
    Item it = {1, v ? "true" : "false", v ? 4u : 5u, 0, NULL};
    return PrintUsingItem(fnum, &it, mask);
  }
  return Num(fnum, v ? -1 : 0, v ? "-1" : "0", v ? 2u : 1u, mask);
}

/* The end of the statement: a format printed without items still shows its
 * literal text and ends the line. */
int32_t vx_PrintUsingEnd(int32_t fnum) {
  int32_t e = 0;
  VxChan* c = vxh_ChanGet(fnum, &e);
  if (!c) return vxh_SetError(e);
  if (u.fmt && !u.ended && u.items == 0) Finish(c, 1);
  vxh_ChanRelease(c);
  free(u.fmt);
  u.fmt = NULL;
  u.n = u.at = 0;
  return 0;
}
