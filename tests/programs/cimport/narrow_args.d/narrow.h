/* Functions that take and return C's small integers. */
#include <stdbool.h>
int take_schar(signed char c);
int take_short(short s);
int take_uchar(unsigned char c);
int take_ushort(unsigned short s);
int take_bool(bool b);
long long take_mixed(signed char a, unsigned short b, short c, unsigned char d);
signed char give_schar(int v);
unsigned short give_ushort(int v);
