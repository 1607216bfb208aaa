/* A header kept in a folder below the program's. */
#define SHAPE_SIDES 4
typedef struct shape { int w; int h; } shape;
enum shape_kind { SHAPE_BOX = 2, SHAPE_RING = 5 };
