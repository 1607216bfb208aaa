/* Records passed to C and back by value, one of each way the C calling
   convention carries them: floating-point and integer registers, both at
   once, memory, and a packed record whose int lies off its alignment. */
typedef struct { float x, y; } pair_f;
typedef struct { double d; int i; } mixed;
typedef struct { long a, b, c; } triple;
typedef struct { unsigned char r, g, b, a; } rgba8;
typedef struct __attribute__((packed)) { char tag; int value; short extra; } packed_rec;
typedef packed_rec (*packed_fn)(packed_rec);
pair_f pair_add(pair_f a, pair_f b);
mixed mixed_make(double d, int i);
long triple_sum(triple t);
rgba8 rgba_invert(rgba8 c);
int packed_sum(packed_rec p);
packed_rec packed_make(char tag, int value, short extra);
int packed_through(packed_fn f, packed_rec p);
