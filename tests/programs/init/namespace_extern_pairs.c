// The C side of namespace_extern_pairs.vexa: one variable C defines, one
// the program defines, both named by the program's ALIAS texts.
int vxt_shared_count = 7;
extern int vxt_owned;

int vxt_bump(void) {
  vxt_shared_count += 1;
  vxt_owned += 2;
  return vxt_shared_count + vxt_owned;
}
