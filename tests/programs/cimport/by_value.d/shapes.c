/*
 * Takes records by value and returns new ones built from the copies, so the caller's own records
 * stay as they were.
 */
#include "shapes.h"
pair_f pair_add(pair_f a, pair_f b) { pair_f r = {a.x + b.x, a.y + b.y}; return r; }
mixed mixed_make(double d, int i) { mixed r = {d, i}; return r; }
long triple_sum(triple t) { return t.a + t.b + t.c; }
rgba8 rgba_invert(rgba8 c) { rgba8 r = {255 - c.r, 255 - c.g, 255 - c.b, c.a}; return r; }
int packed_sum(packed_rec p) { return p.tag + p.value + p.extra; }
packed_rec packed_make(char tag, int value, short extra) { packed_rec r = {tag, value, extra}; return r; }
/* The tag weighs a million: {2, 30, 4} coming back from f gives 2000034. */
int packed_through(packed_fn f, packed_rec p) { packed_rec q = f(p); return q.tag * 1000000 + q.value + q.extra; }
