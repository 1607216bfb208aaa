#include <stdbool.h>
typedef struct { bool on; int n; } flag_rec;
/* The byte the caller stored, read as it lies in memory. */
int bool_byte(const bool *b) { return *(const unsigned char *)b; }
int rec_on_byte(const flag_rec *r) { return *(const unsigned char *)&r->on; }
int bytes_of(const bool *b, int count) {
  int t = 0;
  for (int i = 0; i < count; ++i) t = t * 10 + ((const unsigned char *)b)[i];
  return t;
}
bool bool_not(bool b) { return !b; }
bool is_positive(int v) { return v > 0; }
