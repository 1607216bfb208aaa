// The C side of nomove_c_results.vexa: functions that take and give records
// by value the way C does, and a caller of the program's own C functions.
#include <stdio.h>

typedef struct { int a; int b; } pair_t;
typedef struct { long long a, b, c, d, e; } wide_t;

pair_t c_pair(int n) {
  pair_t p = {n, n * 2};
  return p;
}

wide_t c_wide(int n) {
  wide_t w = {n, n + 1, n + 2, n + 3, n + 4};
  return w;
}

void c_use(pair_t (*make)(int), wide_t (*wide)(int)) {
  pair_t p = make(7);
  wide_t w = wide(10);
  printf("c got %d %d and %lld %lld %lld\n", p.a, p.b, w.a, w.b, w.e);
  fflush(stdout);
}

long long c_sum(pair_t p, wide_t w) { return p.a + p.b + w.a + w.e; }

void c_apply(long long (*f)(pair_t, wide_t)) {
  pair_t p = {1, 2};
  wide_t w = {100, 0, 0, 0, 200};
  printf("c applied %lld\n", f(p, w));
  fflush(stdout);
}
