/*
 * Computes on records read through pointers, and keeps one counter that geo_bump raises by 2.
 */
#include "geo.h"
int geo_counter = 40;
int geo_add(int a, int b) { return a + b; }
int geo_sum(const struct point *p) { return p->x + p->y; }
double geo_area(const size2 *s) { return s->w * s->h; }
void geo_bump(void) { geo_counter += 2; }
const char *geo_name(enum color c) { return c == GREEN ? "green" : "other"; }
/* link must point to a record; only the label's first character counts. */
int geo_total(const struct labelled *l) {
  int t = l->i + l->link->x;
  for (int k = 0; k < 4; ++k) t += l->vals[k];
  return t + l->label[0];
}
