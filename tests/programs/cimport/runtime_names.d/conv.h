/* C names that vexa's runtime library also uses: a macro, a variable and
   enumerators keep to themselves under a changed name, while a function
   may take the runtime's name again. */
#define VAL 5
extern int valint;
enum { VALLNG = 7, Valulng = 8 };
int valuint(int x);
