/*
 * Backs the header's alias macros with two functions and a counter.
 */
#include "mac.h"
/* SPAN_UNIT gives (9 - 2) * 0.5 * 10 = 35. */
int span_width(struct span s) { return (int)((s.hi - s.lo) * s.scale * 10); }
int mac_twice(int v) { return 2 * v; }
int mac_counter = 7;
