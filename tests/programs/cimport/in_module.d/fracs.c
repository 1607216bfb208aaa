/* Compares fractions by cross-multiplying in long: for positive denominators, 1/2 against 2/3
   compares 3 with 4 and gives -1. */
typedef struct { int num, den; } ratio;
int ratio_cmp(ratio a, ratio b) {
  long l = (long)a.num * b.den, r = (long)b.num * a.den;
  return (l > r) - (l < r);
}
