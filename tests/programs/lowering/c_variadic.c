// The C side of c_variadic.vexa: a variadic function that reads the records
// it is passed the way C code does, and functions taking and giving records.
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

// Each record type has a matching name in the shapes text of show_records, which is the type's own
// name without r_, so r_ci is read for "ci". The field order and types must equal those of the
// record the caller passes, because va_arg and the calling convention go by this layout alone.
typedef struct { signed char a; } r_c;
typedef struct { short a; } r_s;
typedef struct { int a; } r_i;
typedef struct { float a; } r_f;
typedef struct { double a; } r_d;
typedef struct { long long a; } r_l;
// With a 4-byte aligned int, three bytes of padding follow a, so b sits at offset 4 and the record
// takes 8 bytes.
typedef struct { signed char a; int b; } r_ci;
typedef struct { float a; float b; } r_ff;
typedef struct { float a; int b; } r_fi;
// The mirror of r_fi: under the x86-64 System V convention, either order puts both fields in one
// eightbyte, which travels in a general register because one of them is an int.
typedef struct { int a; float b; } r_if;
typedef struct { short a; short b; short c; } r_sss;
typedef struct { float a; float b; float c; } r_fff;
typedef struct { int a; int b; int c; } r_iii;
// Under that convention, a and b share the first eightbyte and c stands alone in the second, so
// the record is split between a general and a vector register.
typedef struct { int a; signed char b; float c; } r_icf;
typedef struct { float a; double b; } r_fd;
typedef struct { double a; float b; } r_df;
typedef struct { double a; double b; } r_dd;
typedef struct { long long a; double b; } r_ld;
typedef struct { double a; long long b; } r_dl;
typedef struct { signed char a; double b; } r_cd;
typedef struct { float a; float b; float c; float d; } r_ffff;
// At 24 bytes this is past the 16-byte limit for registers under x86-64 System V, so it is passed
// in memory, as r_lll and r_dddd are.
typedef struct { double a; double b; double c; } r_ddd;
typedef struct { long long a; long long b; long long c; } r_lll;
typedef struct { double a; double b; double c; double d; } r_dddd;

// Reads the records and numbers that `shapes` names, in order, with va_arg
// as C reads its own variadic arguments, and prints them.
void show_records(const char *shapes, ...) {
  va_list ap;
  // From here the shapes text is the only guide to what was passed: each name must agree in type
  // and order with its argument.
  va_start(ap, shapes);
  for (const char *p = shapes; *p;) {
    // Zeroing all eight bytes supplies the terminator that memcpy does not copy.
    char name[8] = {0};
    size_t n = strcspn(p, ",");
    // At most seven characters are kept, so the last byte stays zero for strcmp.
    if (n >= sizeof name) n = sizeof name - 1;
    memcpy(name, p, n);
    // The full length is measured again because n may have been cut, and p must pass the whole
    // name. For "ci,D" p moves by 2 to the comma, then by 1 to "D".
    p += strcspn(p, ",");
    // The comma is skipped only if there is one; at the end of the text p stays on the terminator
    // and the loop stops.
    if (*p) ++p;
    // Case matters: "D" takes a bare double, while "d" takes the record r_d. An unmatched name, an
    // empty one included, ends the loop, since without a type the list cannot be advanced.
    if (!strcmp(name, "D")) printf("%g ", va_arg(ap, double));
    else if (!strcmp(name, "I")) printf("%d ", va_arg(ap, int));
    else if (!strcmp(name, "c")) { r_c v = va_arg(ap, r_c); printf("c{%d} ", (int)v.a); }
    else if (!strcmp(name, "s")) { r_s v = va_arg(ap, r_s); printf("s{%d} ", (int)v.a); }
    else if (!strcmp(name, "i")) { r_i v = va_arg(ap, r_i); printf("i{%d} ", v.a); }
    else if (!strcmp(name, "f")) { r_f v = va_arg(ap, r_f); printf("f{%g} ", (double)v.a); }
    else if (!strcmp(name, "d")) { r_d v = va_arg(ap, r_d); printf("d{%g} ", v.a); }
    else if (!strcmp(name, "l")) { r_l v = va_arg(ap, r_l); printf("l{%lld} ", v.a); }
    else if (!strcmp(name, "ci")) { r_ci v = va_arg(ap, r_ci); printf("ci{%d %d} ", (int)v.a, v.b); }
    else if (!strcmp(name, "ff")) { r_ff v = va_arg(ap, r_ff); printf("ff{%g %g} ", (double)v.a, (double)v.b); }
    else if (!strcmp(name, "fi")) { r_fi v = va_arg(ap, r_fi); printf("fi{%g %d} ", (double)v.a, v.b); }
    else if (!strcmp(name, "if")) { r_if v = va_arg(ap, r_if); printf("if{%d %g} ", v.a, (double)v.b); }
    else if (!strcmp(name, "sss")) { r_sss v = va_arg(ap, r_sss); printf("sss{%d %d %d} ", (int)v.a, (int)v.b, (int)v.c); }
    else if (!strcmp(name, "fff")) { r_fff v = va_arg(ap, r_fff); printf("fff{%g %g %g} ", (double)v.a, (double)v.b, (double)v.c); }
    else if (!strcmp(name, "iii")) { r_iii v = va_arg(ap, r_iii); printf("iii{%d %d %d} ", v.a, v.b, v.c); }
    else if (!strcmp(name, "icf")) { r_icf v = va_arg(ap, r_icf); printf("icf{%d %d %g} ", v.a, (int)v.b, (double)v.c); }
    else if (!strcmp(name, "fd")) { r_fd v = va_arg(ap, r_fd); printf("fd{%g %g} ", (double)v.a, v.b); }
    else if (!strcmp(name, "df")) { r_df v = va_arg(ap, r_df); printf("df{%g %g} ", v.a, (double)v.b); }
    else if (!strcmp(name, "dd")) { r_dd v = va_arg(ap, r_dd); printf("dd{%g %g} ", v.a, v.b); }
    else if (!strcmp(name, "ld")) { r_ld v = va_arg(ap, r_ld); printf("ld{%lld %g} ", v.a, v.b); }
    else if (!strcmp(name, "dl")) { r_dl v = va_arg(ap, r_dl); printf("dl{%g %lld} ", v.a, v.b); }
    else if (!strcmp(name, "cd")) { r_cd v = va_arg(ap, r_cd); printf("cd{%d %g} ", (int)v.a, v.b); }
    else if (!strcmp(name, "ffff")) { r_ffff v = va_arg(ap, r_ffff); printf("ffff{%g %g %g %g} ", (double)v.a, (double)v.b, (double)v.c, (double)v.d); }
    else if (!strcmp(name, "ddd")) { r_ddd v = va_arg(ap, r_ddd); printf("ddd{%g %g %g} ", v.a, v.b, v.c); }
    else if (!strcmp(name, "lll")) { r_lll v = va_arg(ap, r_lll); printf("lll{%lld %lld %lld} ", v.a, v.b, v.c); }
    else if (!strcmp(name, "dddd")) { r_dddd v = va_arg(ap, r_dddd); printf("dddd{%g %g %g %g} ", v.a, v.b, v.c, v.d); }
    else { printf("?%s ", name); break; }
  }
  // An unknown name leaves by break rather than return, so this runs on that path too.
  va_end(ap);
  printf("\n");
  fflush(stdout);
}

// Records by value as named parameters and as results: the record comes
// back with its first field raised by k and its last by the count.
r_c bump_c(int count, r_c v, double k) { v.a += (signed char)k; v.a += (signed char)count; return v; }
// The whole part of k must fit a signed char, as converting a double outside that range is
// undefined.
r_ci bump_ci(int count, r_ci v, double k) { v.a += (signed char)k; v.b += (int)count; return v; }
r_ff bump_ff(int count, r_ff v, double k) { v.a += (float)k; v.b += (float)count; return v; }
r_fi bump_fi(int count, r_fi v, double k) { v.a += (float)k; v.b += (int)count; return v; }
r_fd bump_fd(int count, r_fd v, double k) { v.a += (float)k; v.b += (double)count; return v; }
r_dd bump_dd(int count, r_dd v, double k) { v.a += (double)k; v.b += (double)count; return v; }
// The cast drops the fraction of k: 2.75 raises a by 2 here, but by 2.75 in bump_dd.
r_ld bump_ld(int count, r_ld v, double k) { v.a += (long long)k; v.b += (double)count; return v; }
// The middle field comes back as it was: {1, 2, 3} with count 10 and k 2.0 gives {3, 2, 13}.
r_iii bump_iii(int count, r_iii v, double k) { v.a += (int)k; v.c += (int)count; return v; }
r_fff bump_fff(int count, r_fff v, double k) { v.a += (float)k; v.c += (float)count; return v; }
r_ffff bump_ffff(int count, r_ffff v, double k) { v.a += (float)k; v.d += (float)count; return v; }
r_ddd bump_ddd(int count, r_ddd v, double k) { v.a += (double)k; v.c += (double)count; return v; }
r_lll bump_lll(int count, r_lll v, double k) { v.a += (long long)k; v.c += (long long)count; return v; }
