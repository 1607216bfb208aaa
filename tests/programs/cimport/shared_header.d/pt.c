/*
 * Gives a point's squared distance from the origin, with no root taken: {3, 4} gives 25.
 */
#include "pt.h"
int pt_len2(pt p) { return p.x * p.x + p.y * p.y; }
