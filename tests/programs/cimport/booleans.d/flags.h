/* C's bool as a vexa program hands it over: through a pointer, in a
   record, and back as a result. A C bool that is true holds exactly 1. */
#include <stdbool.h>
typedef struct { bool on; int n; } flag_rec;
int bool_byte(const bool *b);
int rec_on_byte(const flag_rec *r);
int bytes_of(const bool *b, int count);
bool bool_not(bool b);
bool is_positive(int v);
