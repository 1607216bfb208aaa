/* Records whose layout a binding must match byte for byte: signed and
   wide bit-fields, a union of arrays and an unnamed struct, function
   pointers alone and in an array, const char ** and a 2-D char array,
   an anonymous union holding an anonymous struct; enums at both ends;
   enum, bool and long bit-fields, a packed record, arrays of pointers and of
   wchar_t, and a chain of callbacks that carry their own context. */
#include <stdbool.h>
#include <stdint.h>
#include <wchar.h>
struct sbits { int lo : 4; signed int mid : 7; unsigned hi : 21; int8_t tail : 3; uint64_t wide : 40; };
union num { int32_t i; uint8_t b[4]; struct { uint16_t lo, hi; } half; float f; };
typedef int (*binop)(int, int);
struct ops { const char *name; const char **aliases; binop fn; int (*table[2])(int, int); char tags[3][4]; };
struct outer { int kind; union { struct { short a, b; }; long long big; }; unsigned char flags[2]; };
enum wide_e { W_NEG = -3, W_BIG = 0x7fffffff };
enum uns_e { U_TOP = 0xffffffffu };
int sb_sum(const struct sbits *s);
void sb_set(struct sbits *s);
int ops_call(const struct ops *o, int which, int a, int b);
int ops_count_aliases(const struct ops *o);
long long outer_sum(const struct outer *o);
int num_first_byte(union num n);
enum mode { M_OFF, M_ON, M_AUTO };
struct mixbits { enum mode m : 2; bool on : 1; unsigned long long big : 50; long sl : 12; };
struct __attribute__((packed)) pk { char c; long long v; };
struct arrs { char *names[3]; const char *const *list; wchar_t wide[4]; signed char sc[2]; double m[2][2]; };
struct cb { double (*f)(double, void *); void *ctx; struct cb *next; };
int mb_get(const struct mixbits *b);
void mb_fill(struct mixbits *b);
long long pk_v(const struct pk *p);
int arrs_len(const struct arrs *a);
double cb_run(const struct cb *c, double x);
