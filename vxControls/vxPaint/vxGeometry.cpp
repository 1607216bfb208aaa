/*
 * Does rectangle arithmetic, hit tests and packed-colour mixing on values the caller owns, with no
 * state between calls. The rectangle functions accept null: those that write return without
 * effect, and those that query answer empty, zero or false. Colours are handled as four 8-bit
 * channels, masked before they are shifted into place.
 */
#include "vxControls/vxPaint/vxGeometry.h"

#include <algorithm>
#include <cmath>

void vxRect_Set(VXRECT* r, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (!r) return;
  *r = VXRECT{left, top, right, bottom};
}

void vxRect_Clear(VXRECT* r) {
  if (!r) return;
  *r = VXRECT{0, 0, 0, 0};
}

bool vxRect_IsEmpty(const VXRECT* r) {
  if (!r) return true;
  return r->left >= r->right || r->top >= r->bottom;
}

int32_t vxRect_Width(const VXRECT* r) { return r ? r->right - r->left : 0; }

int32_t vxRect_Height(const VXRECT* r) { return r ? r->bottom - r->top : 0; }

void vxRect_Inflate(VXRECT* r, int32_t dx, int32_t dy) {
  if (!r) return;
  // Nothing stops a negative amount from turning the rectangle inside out: {0, 0, 4, 4} inflated
  // by -3 becomes {3, 3, 1, 1}, which vxRect_IsEmpty reports as empty.
  r->left -= dx;
  r->top -= dy;
  r->right += dx;
  r->bottom += dy;
}

void vxRect_Offset(VXRECT* r, int32_t dx, int32_t dy) {
  if (!r) return;
  r->left += dx;
  r->right += dx;
  r->top += dy;
  r->bottom += dy;
}

bool vxRect_ContainsPoint(const VXRECT* r, float x, float y) {
  if (!r) return false;
  return static_cast<float>(r->left) <= x && x < static_cast<float>(r->right) &&
         static_cast<float>(r->top) <= y && y < static_cast<float>(r->bottom);
}

void vxRect_Intersect(VXRECT* out, const VXRECT* a, const VXRECT* b) {
  if (!out) return;
  if (!a || !b) {
    vxRect_Clear(out);
    return;
  }
  // The four edges are worked out before anything is written to out, which is what lets out be the
  // same object as a or b.
  const int32_t l = std::max(a->left, b->left);
  const int32_t r = std::min(a->right, b->right);
  const int32_t t = std::max(a->top, b->top);
  const int32_t bo = std::min(a->bottom, b->bottom);
  if (l < r && t < bo) {
    *out = VXRECT{l, t, r, bo};
  } else {
    vxRect_Clear(out);
  }
}

VXCOLOR vxColor_Rgb(uint32_t r, uint32_t g, uint32_t b) {
  return 0xFF000000u | (r & 0xFFu) << 16 | (g & 0xFFu) << 8 | (b & 0xFFu);
}

VXCOLOR vxColor_Rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  return (a & 0xFFu) << 24 | (r & 0xFFu) << 16 | (g & 0xFFu) << 8 | (b & 0xFFu);
}

VXCOLOR vxColor_WithAlpha(VXCOLOR c, uint32_t a) { return (c & 0x00FFFFFFu) | (a & 0xFFu) << 24; }

VXCOLOR vxColor_Blend(VXCOLOR c0, VXCOLOR c1, float t) {
  // NaN compares false both ways and falls through to the mix, where it would
  // produce garbage; treat it as "no change".
  if (!(t > 0.0f)) return c0;
  if (t >= 1.0f) return c1;
  // Each pass mixes one byte. Going from 0x00 to 0xFF at t = 0.5 gives 127.5, which rounds to the
  // even 128.
  VXCOLOR out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const float ch0 = static_cast<float>((c0 >> shift) & 0xFFu);
    const float ch1 = static_cast<float>((c1 >> shift) & 0xFFu);
    // nearbyintf follows the current rounding mode: nearest, ties to even.
    float v = std::nearbyintf(ch0 + (ch1 - ch0) * t);
    // Keeps the value within eight bits, so the shift below cannot spill into the next channel.
    v = std::clamp(v, 0.0f, 255.0f);
    out |= static_cast<VXCOLOR>(v) << shift;
  }
  return out;
}
