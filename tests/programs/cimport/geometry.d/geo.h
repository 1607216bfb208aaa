/* The C side of the program: a record, a bit-field record, an enum, a
   typedef, a variable and functions of each shape the binding writes. */
typedef int coord_t;
struct point { coord_t x; coord_t y; };
typedef struct { double w, h; } size2;
enum color { RED, GREEN = 5, BLUE };
struct flags { unsigned a : 3; unsigned b : 5; int c; };
struct labelled { char label[16]; int vals[4]; union { int i; float f; }; struct point *link; };
extern int geo_counter;
int geo_add(int a, int b);
int geo_sum(const struct point *p);
double geo_area(const size2 *s);
void geo_bump(void);
const char *geo_name(enum color c);
int geo_total(const struct labelled *l);
