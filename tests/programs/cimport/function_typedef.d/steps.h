/* Procedures reached through a typedef of a function type, as C libraries
   often write their callbacks. */
typedef int step_fn(int);
extern step_fn *step_default;
int step_run(step_fn *f, int v, int times);
struct stepper { step_fn *each; int times; };
int stepper_run(const struct stepper *s, int v);
