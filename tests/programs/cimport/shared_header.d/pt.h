/* One C header that two modules make part of their interfaces. */
typedef struct { int x, y; } pt;
int pt_len2(pt p);
#define PT_SCALE 3
