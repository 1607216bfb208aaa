// The C side of c_variadic_objects.vexa: reads records of one 32-bit field
// from its "..." tail and prints them.
#include <stdarg.h>
#include <stdio.h>

typedef struct { int n; } tracked;

void show_tracked(int count, ...) {
  va_list ap;
  va_start(ap, count);
  for (int i = 0; i < count; ++i) printf("c{%d}\n", va_arg(ap, tracked).n);
  va_end(ap);
  fflush(stdout);
}
