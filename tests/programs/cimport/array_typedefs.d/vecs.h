/* Types made by typedefs of arrays, as C graphics and maths code uses
   them: in a record, as a variable, and as parameters. */
typedef float vec3[3];
typedef char name_t[8];
typedef vec3 tri_t[3];
struct obj { vec3 pos; name_t name; tri_t tri; name_t tags[2]; int id; };
extern vec3 origin;
float obj_sum(const struct obj *o);
float dot(const vec3 a, const vec3 b);
void scale(vec3 v, float k);
