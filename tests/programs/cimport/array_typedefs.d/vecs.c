/* Reads what vexa wrote into the records and arrays. */
#include "vecs.h"
#include <string.h>
vec3 origin = {1, 2, 3};
float obj_sum(const struct obj *o) {
  return o->pos[0] + o->pos[2] + o->tri[2][1] + (float)strlen(o->name) + o->tags[1][0] + o->id;
}
float dot(const vec3 a, const vec3 b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
void scale(vec3 v, float k) { for (int i = 0; i < 3; i++) v[i] *= k; }
