/* The C side of the module fracs: a record passed by value and a limit. */
typedef struct { int num, den; } ratio;
int ratio_cmp(ratio a, ratio b);
#define FRAC_LIMIT 1000
