/*
 * Applies a callback repeatedly, each result becoming the next argument; a times of zero or less
 * returns v unchanged.
 */
#include "steps.h"
static int add_three(int v) { return v + 3; }
step_fn *step_default = add_three;
int step_run(step_fn *f, int v, int times) {
  for (int i = 0; i < times; i++) v = f(v);
  return v;
}
int stepper_run(const struct stepper *s, int v) { return step_run(s->each, v, s->times); }
