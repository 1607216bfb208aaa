/* Macros of each kind the import turns into bindings: constants, struct
   values of an imported record, and aliases of imported functions, variables and types. */
struct span { int lo; int hi; double scale; };
int span_width(struct span s);
int mac_twice(int v);
extern int mac_counter;
typedef struct span span_t;
#define SPAN_UNIT ((struct span){2, 9, 0.5})
#define SPAN_NONE ((struct span){0})
#define TWICE mac_twice
#define width_of span_width
#define LIMIT (4 * 8)
#define FLAGS (1u << 31)
#define GREETING "hello"
#define HOME_DIR "C:\\vexa\\bin"
#define RATIO (1.0 / 4)
#define THE_LIMIT LIMIT
#define COUNTER mac_counter
#define SPAN_T span_t
