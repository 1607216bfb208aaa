/* C that reads and writes the records, so both sides must agree. */
#include "lay.h"
#include <string.h>
int sb_sum(const struct sbits *s){ return s->lo + s->mid + (int)s->hi + s->tail + (int)(s->wide >> 20); }
/* Signed fields get their lowest value, unsigned ones have all bits set; sb_sum then gives
   3145650. */
void sb_set(struct sbits *s){ s->lo=-8; s->mid=-64; s->hi=0x1fffff; s->tail=-4; s->wide=0xffffffffffULL; }
/* A negative which picks fn; otherwise it must be 0 or 1. */
int ops_call(const struct ops *o, int which, int a, int b){ return which < 0 ? o->fn(a,b) : o->table[which](a,b); }
int ops_count_aliases(const struct ops *o){ int n=0; while(o->aliases[n]) n++; return n; }
long long outer_sum(const struct outer *o){ return o->kind + o->a + o->b + o->flags[1]; }
int num_first_byte(union num n){ return n.b[0]; }
/* After mb_fill this is 2000 + 100 + 7 - 2048 = 59. */
int mb_get(const struct mixbits *b){ return b->m*1000 + b->on*100 + (int)(b->big % 97) + (int)b->sl; }
void mb_fill(struct mixbits *b){ b->m=M_AUTO; b->on=true; b->big=(1ULL<<49)+5; b->sl=-2048; }
long long pk_v(const struct pk *p){ return p->v + p->c; }
/* names needs three real strings; list ends at a null pointer, and each entry before it adds 100. */
int arrs_len(const struct arrs *a){ int n = 0; for (int i=0;i<3;i++) n += strlen(a->names[i]); for (int i=0;a->list[i];i++) n += 100; return n + a->wide[3] + a->sc[1] + (int)a->m[1][0]; }
/* Each callback's result feeds the next one; an empty chain returns x. */
double cb_run(const struct cb *c, double x){ double r = x; for (; c; c = c->next) r = c->f(r, c->ctx); return r; }
