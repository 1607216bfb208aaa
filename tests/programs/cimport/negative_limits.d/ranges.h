/* Negative constants at the ends of C's ranges, as headers write them. */
#include <limits.h>
#include <stdint.h>
#define FAR_BELOW (-3000000000LL)
#define FAR_BELOW_D (-3e9)
struct range { int lo; double hi; };
#define FULL_RANGE ((struct range){INT_MIN, -3e9})
