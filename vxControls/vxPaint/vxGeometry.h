// Geometry and colour values: the integer rectangle, points and 32-bit ARGB
// colours that layout, hit testing, invalidation, themes and the painter share.
// Pure functions, no state. The records are plain C layouts (generated vexa
// programs and the painter's operation records depend on them).
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

// An integer rectangle in pixels; right and bottom are exclusive. Nothing keeps
// it normalised: width or height may be negative, and such a rectangle is empty.
struct VXRECT {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
};

struct VXPOINT {
  int32_t x;
  int32_t y;
};

struct VXPOINTF {
  float x;
  float y;
};

static_assert(std::is_standard_layout_v<VXRECT> && std::is_trivially_copyable_v<VXRECT> && sizeof(VXRECT) == 16 &&
              offsetof(VXRECT, left) == 0 && offsetof(VXRECT, top) == 4 && offsetof(VXRECT, right) == 8 &&
              offsetof(VXRECT, bottom) == 12);
static_assert(std::is_standard_layout_v<VXPOINT> && sizeof(VXPOINT) == 8 && offsetof(VXPOINT, y) == 4);
static_assert(std::is_standard_layout_v<VXPOINTF> && sizeof(VXPOINTF) == 8 && offsetof(VXPOINTF, y) == 4);

// Colours are 0xAARRGGBB; alpha 0xFF is opaque.
using VXCOLOR = uint32_t;

void vxRect_Set(VXRECT* r, int32_t left, int32_t top, int32_t right, int32_t bottom);
void vxRect_Clear(VXRECT* r);
// True when left >= right or top >= bottom.
bool vxRect_IsEmpty(const VXRECT* r);
int32_t vxRect_Width(const VXRECT* r);
int32_t vxRect_Height(const VXRECT* r);
// Grows by dx on the left and right and dy on the top and bottom; negative shrinks.
void vxRect_Inflate(VXRECT* r, int32_t dx, int32_t dy);
void vxRect_Offset(VXRECT* r, int32_t dx, int32_t dy);
// left <= x < right and top <= y < bottom, compared in float.
bool vxRect_ContainsPoint(const VXRECT* r, float x, float y);
// The overlap of a and b; the all-zero rectangle when they do not overlap
// (rectangles that only touch do not overlap). `out` may alias a or b.
void vxRect_Intersect(VXRECT* out, const VXRECT* a, const VXRECT* b);

// Each input is masked to 8 bits.
VXCOLOR vxColor_Rgb(uint32_t r, uint32_t g, uint32_t b);
VXCOLOR vxColor_Rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a);
// The colour's low 24 bits with `a` as alpha.
VXCOLOR vxColor_WithAlpha(VXCOLOR c, uint32_t a);
// Per-channel mix (alpha included) c0 + (c1 - c0) * t in float, rounded to
// nearest with ties to even; t <= 0 gives c0 and t >= 1 gives c1 bit for bit.
VXCOLOR vxColor_Blend(VXCOLOR c0, VXCOLOR c1, float t);
