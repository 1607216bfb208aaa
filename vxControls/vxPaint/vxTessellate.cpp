/*
 * Turns polygons, outlines and polylines in window pixels into triangle meshes whose edges fade to
 * alpha 0, and hands them to SDL_RenderGeometry. PrepareMesh comes first because its snapped flag
 * decides how wide the builders make the fade; the builders then append to the VxMesh, and
 * RenderMesh submits it last. Fills, closed strokes and joined lines drop repeated points and
 * offset their corners along miter normals. The dropping works in the caller's array, so point
 * buffers may come back changed. RoundRectPoints and ArcPoints produce outlines for such buffers.
 */
#include "vxControls/vxPaint/vxTessellate.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr float kPi = 3.14159265358979323846f;

// alphaFactor scales the colour's own alpha and leaves red, green and blue alone, so a fading edge
// keeps its hue: 0x80FFFFFF at factor 0.5 gives alpha 128 / 255 * 0.5, about 0.25.
SDL_FColor ToFColor(uint32_t argb, float alphaFactor) {
  SDL_FColor c;
  c.r = static_cast<float>((argb >> 16) & 0xFF) / 255.0f;
  c.g = static_cast<float>((argb >> 8) & 0xFF) / 255.0f;
  c.b = static_cast<float>(argb & 0xFF) / 255.0f;
  c.a = static_cast<float>((argb >> 24) & 0xFF) / 255.0f * alphaFactor;
  return c;
}

void PushVertex(VxMesh& mesh, float x, float y, uint32_t color, float alpha) {
  if (mesh.vertices.capacity() == 0) mesh.vertices.reserve(64);
  SDL_Vertex v;
  v.position.x = x;
  v.position.y = y;
  v.color = ToFColor(color, alpha);
  v.tex_coord.x = 0;
  v.tex_coord.y = 0;
  mesh.vertices.push_back(v);
}

void PushTriangle(VxMesh& mesh, int a, int b, int c) {
  if (mesh.indices.capacity() == 0) mesh.indices.reserve(192);
  mesh.indices.push_back(a);
  mesh.indices.push_back(b);
  mesh.indices.push_back(c);
}

// Shoelace sum, in double because large coordinates would swamp a small area in float. With y
// pointing down, +1 means clockwise on screen: (0,0), (10,0), (10,10) sums to 100. Zero area also
// gives +1, so the result can always be used as a factor.
float SignedAreaSign(const VXPOINTF* p, int n) {
  double s = 0;
  for (int i = 0; i < n; ++i) {
    int j = (i + 1) % n;
    s += static_cast<double>(p[i].x) * p[j].y - static_cast<double>(p[i].y) * p[j].x;
  }
  return s / 2 >= 0 ? 1.0f : -1.0f;
}

// Half width and coverage: a stroke thinner than a pixel is drawn one pixel
// wide with its alpha scaled by its width.
void HalfWidthAndCoverage(float w, float* h, float* c) {
  if (w < 1) {
    *h = 0.5f;
    *c = w;
  } else {
    *h = w / 2;
    *c = 1;
  }
}

// Twice the signed area of a, b, p: the sign tells on which side of the line through a and b the
// point p lies, and 0 means it is on the line.
float EdgeFunction(VXPOINTF a, VXPOINTF b, VXPOINTF p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

}  // namespace

// Must run before a builder, which reads snapped to choose its feathers. Only SDL's software
// renderer sets it; a null renderer leaves the mesh unsnapped.
void PrepareMesh(SDL_Renderer* renderer, VxMesh& mesh) {
  const char* name = renderer ? SDL_GetRendererName(renderer) : nullptr;
  mesh.snapped = name && std::strcmp(name, SDL_SOFTWARE_RENDERER) == 0;
}

// Half the width of the fade across an edge. On a snapped mesh an axis-aligned edge gets none,
// because rounding would make it lopsided: edges at 10 and 20 would fade over 9.5..10.5 and
// 19.5..20.5, which round to 10..11 and 20..21, pushing the shape right.
float EdgeFeather(const VxMesh& mesh, VXPOINTF a, VXPOINTF b) {
  if (mesh.snapped && (std::fabs(a.x - b.x) < 0.01f || std::fabs(a.y - b.y) < 0.01f)) return 0;
  return 0.5f;
}

// Treats the points as a closed ring. A corner takes the smaller feather of its two edges, so on a
// snapped mesh one axis-aligned edge is enough to make it 0.
std::vector<float> VertexFeathers(const VxMesh& mesh, const VXPOINTF* points, int count) {
  std::vector<float> out(static_cast<size_t>(std::max(count, 0)), 0.5f);
  if (!mesh.snapped) return out;
  for (int i = 0; i < count; ++i) {
    const VXPOINTF& prev = points[(i + count - 1) % count];
    const VXPOINTF& next = points[(i + 1) % count];
    out[i] = std::min(EdgeFeather(mesh, prev, points[i]), EdgeFeather(mesh, points[i], next));
  }
  return out;
}

// A snapped mesh is rewritten here, both positions and indices, so it should be submitted once and
// not extended afterwards.
void RenderMesh(SDL_Renderer* renderer, SDL_Texture* texture, VxMesh& mesh) {
  if (!renderer || mesh.vertices.empty() || mesh.indices.empty()) return;
  if (mesh.snapped) {
    for (SDL_Vertex& v : mesh.vertices) {
      // Halves go the same way on both sides of zero (-0.5 to 0, 0.5 to 1), so widths do not
      // change where a shape crosses the origin.
      v.position.x = std::floor(v.position.x + 0.5f);
      v.position.y = std::floor(v.position.y + 0.5f);
    }
    // Snapping flattens most feather and core bands of thin strokes (two
    // thirds of a dense line's triangles): they cover no pixel, yet the
    // renderer would queue every corner of them.
    size_t kept = 0;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      const SDL_FPoint& a = mesh.vertices[static_cast<size_t>(mesh.indices[i])].position;
      const SDL_FPoint& b = mesh.vertices[static_cast<size_t>(mesh.indices[i + 1])].position;
      const SDL_FPoint& c = mesh.vertices[static_cast<size_t>(mesh.indices[i + 2])].position;
      // Equal products mean the triangle has no area. The exact comparison is sound because the
      // snapped coordinates are whole numbers.
      if ((b.x - a.x) * (c.y - a.y) == (c.x - a.x) * (b.y - a.y)) continue;
      // kept never passes i, so compacting in place does not overwrite a triangle still to be
      // read. Vertices no longer used stay where they are, since removing them would shift the
      // remaining indices.
      mesh.indices[kept++] = mesh.indices[i];
      mesh.indices[kept++] = mesh.indices[i + 1];
      mesh.indices[kept++] = mesh.indices[i + 2];
    }
    mesh.indices.resize(kept);
    if (mesh.indices.empty()) return;
  }
  SDL_RenderGeometry(renderer, texture, mesh.vertices.data(), static_cast<int>(mesh.vertices.size()),
                     mesh.indices.data(), static_cast<int>(mesh.indices.size()));
}

// Compacts the array in place and returns the new count. Each point is compared with the last one
// kept, not with its input neighbour, so tiny steps add up: x = 0, 0.006, 0.012 keeps 0 and 0.012.
int RemoveDuplicatePoints(VXPOINTF* points, int count) {
  if (!points || count <= 1) return count < 0 ? 0 : count;
  int kept = 1;
  for (int i = 1; i < count; ++i) {
    const VXPOINTF& last = points[kept - 1];
    if (std::fabs(points[i].x - last.x) > 0.01f || std::fabs(points[i].y - last.y) > 0.01f) {
      points[kept++] = points[i];
    }
  }
  if (kept < 3) return kept;
  // Drops trailing points that repeat the first, as an explicitly closed ring has. (0,0), (10,0),
  // (0,0) comes down to 2, which the polygon fill then rejects.
  while (std::fabs(points[kept - 1].x - points[0].x) <= 0.01f &&
         std::fabs(points[kept - 1].y - points[0].y) <= 0.01f) {
    --kept;
    if (kept < 3) return 2;
  }
  return kept;
}

// Gives each corner of a closed ring an outward vector scaled so that moving the corner by d times
// it moves both adjoining edges by d. The area sign makes it outward for either winding. A
// clockwise square's top right corner has edge normals (0,-1) and (1,0) and gets (1,-1), not the
// unit diagonal.
void ComputeMiterNormals(const VXPOINTF* p, int n, std::vector<float>& nx, std::vector<float>& ny) {
  nx.assign(static_cast<size_t>(std::max(n, 0)), 0.0f);
  ny.assign(static_cast<size_t>(std::max(n, 0)), 0.0f);
  if (n <= 0) return;
  const float s = SignedAreaSign(p, n);
  for (int i = 0; i < n; ++i) {
    const VXPOINTF& prev = p[(i - 1 + n) % n];
    const VXPOINTF& cur = p[i];
    const VXPOINTF& next = p[(i + 1) % n];
    float ax = cur.x - prev.x, ay = cur.y - prev.y;
    float bx = next.x - cur.x, by = next.y - cur.y;
    float la = std::sqrt(ax * ax + ay * ay), lb = std::sqrt(bx * bx + by * by);
    float nax = 0, nay = 0, nbx = 0, nby = 0;
    if (la > 0) {
      nax = s * ay / la;
      nay = s * -ax / la;
    }
    if (lb > 0) {
      nbx = s * by / lb;
      nby = s * -bx / lb;
    }
    // An edge of no length has no direction, so it borrows the normal of the other edge.
    if (la <= 0) {
      nax = nbx;
      nay = nby;
    }
    if (lb <= 0) {
      nbx = nax;
      nby = nay;
    }
    float mx = nax + nbx, my = nay + nby;
    float lm = std::sqrt(mx * mx + my * my);
    // The edge normals cancel where the outline folds straight back on itself; the sum has no
    // direction to normalise, so the incoming edge's normal stands in.
    if (lm < 0.0001f) {
      nx[i] = nax;
      ny[i] = nay;
      continue;
    }
    float ux = mx / lm, uy = my / lm;
    float dot = nax * ux + nay * uy;
    // Miter limit: dot is the cosine of half the turn, and 1 / dot grows without bound at sharp
    // tips. The cap of 4 meets 1 / 0.25 exactly, so the length does not jump at the limit.
    float f = dot > 0.25f ? 1.0f / dot : 4.0f;
    nx[i] = ux * f;
    ny[i] = uy * f;
  }
}

// Ear clipping: repeatedly cuts off a convex corner whose triangle holds no other remaining
// vertex. Concave outlines work in either winding. base is the mesh index of p[0], and the n
// vertices must already lie there in the same order.
void TriangulatePolygon(VxMesh& mesh, const VXPOINTF* p, int n, int base) {
  if (n < 3) return;
  if (n == 3) {
    PushTriangle(mesh, base + 0, base + 1, base + 2);
    return;
  }
  const float sign = SignedAreaSign(p, n);
  std::vector<int> work(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) work[i] = i;
  // A pass removes one entry or returns, so this bound is only a ceiling on the loop.
  const long long cap = static_cast<long long>(n) * n;
  for (long long rep = 0; rep < cap; ++rep) {
    const int m = static_cast<int>(work.size());
    bool removed = false;
    for (int pos = 0; pos < m; ++pos) {
      int ip = work[(pos - 1 + m) % m], ic = work[pos], in = work[(pos + 1) % m];
      const VXPOINTF &a = p[ip], &b = p[ic], &c = p[in];
      float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
      // A corner on a nearly straight line adds no area, so it leaves the list without a triangle.
      if (std::fabs(cross) < 0.0001f) {
        work.erase(work.begin() + pos);
        removed = true;
        break;
      }
      // Turning the same way as the whole outline makes the corner convex; only such a corner can
      // be an ear.
      if (cross * sign >= 0) {
        bool blocked = false;
        for (int k = 0; k < m && !blocked; ++k) {
          int iv = work[k];
          if (iv == ip || iv == ic || iv == in) continue;
          float d1 = EdgeFunction(a, b, p[iv]), d2 = EdgeFunction(b, c, p[iv]), d3 = EdgeFunction(c, a, p[iv]);
          bool neg = d1 < 0 || d2 < 0 || d3 < 0, posi = d1 > 0 || d2 > 0 || d3 > 0;
          // Mixed signs put the vertex outside the ear. A vertex on the ear's edge has no mixed
          // signs and blocks it too.
          if (!(neg && posi)) blocked = true;
        }
        if (!blocked) {
          PushTriangle(mesh, base + ip, base + ic, base + in);
          work.erase(work.begin() + pos);
          removed = true;
          break;
        }
      }
    }
    // No corner could be cut, as can happen with a self-crossing outline. Stopping leaves the
    // remainder unfilled instead of repeating the same search.
    if (!removed) {
      if (work.size() == 3) PushTriangle(mesh, base + work[0], base + work[1], base + work[2]);
      return;
    }
    if (work.size() == 3) {
      PushTriangle(mesh, base + work[0], base + work[1], base + work[2]);
      return;
    }
    if (work.size() < 3) return;
  }
}

// Projects the point onto the gradient axis: from (0,0) to (100,0), x = 25 gives t = 2500 / 10000
// = 0.25 whatever y is. Coinciding end points would divide by zero, so they yield Color0. t is
// passed on unlimited and may lie outside 0..1.
uint32_t GradientColorAt(const VXGRADIENT& g, float x, float y) {
  float dx = g.X1 - g.X0, dy = g.Y1 - g.Y0;
  float len = dx * dx + dy * dy;
  if (len <= 0) return g.Color0;
  float t = ((x - g.X0) * dx + (y - g.Y0) * dy) / len;
  return vxColor_Blend(g.Color0, g.Color1, t);
}

// Lays down n opaque inner vertices, then n transparent outer ones, fills the inner ring and joins
// the two with a band of quads. The true edge lies midway in the fade: a square over 10..20 is
// solid over 10.5..19.5 and gone at 9.5 and 20.5. Gradient colours are taken at the vertices and
// interpolated between them.
void BuildFillPolygonAA(VxMesh& mesh, VXPOINTF* points, int count, uint32_t color,
                        const VXGRADIENT* gradient) {
  int n = RemoveDuplicatePoints(points, count);
  if (n < 3) return;
  std::vector<float> nx, ny;
  ComputeMiterNormals(points, n, nx, ny);
  const bool grad = gradient && gradient->Enabled;
  const int base = static_cast<int>(mesh.vertices.size());
  std::vector<VXPOINTF> inner(static_cast<size_t>(n));
  const std::vector<float> feather = VertexFeathers(mesh, points, n);
  for (int i = 0; i < n; ++i) {
    const float f = feather[i];
    float x = points[i].x - nx[i] * f, y = points[i].y - ny[i] * f;
    inner[i] = {x, y};
    PushVertex(mesh, x, y, grad ? GradientColorAt(*gradient, x, y) : color, 1.0f);
  }
  for (int i = 0; i < n; ++i) {
    const float f = feather[i];
    float x = points[i].x + nx[i] * f, y = points[i].y + ny[i] * f;
    PushVertex(mesh, x, y, grad ? GradientColorAt(*gradient, x, y) : color, 0.0f);
  }
  TriangulatePolygon(mesh, inner.data(), n, base);
  // The inner ring starts at base and the outer at base + n, so i and n + i are the two sides of
  // one corner. Where the feather is 0 these quads have no area, and RenderMesh drops them.
  for (int i = 0; i < n; ++i) {
    int j = (i + 1) % n;
    PushTriangle(mesh, base + i, base + n + i, base + n + j);
    PushTriangle(mesh, base + i, base + n + j, base + j);
  }
}

// Builds four rings of n vertices across the stroke, with alpha 0, full, full, 0. Width 3 with
// feather 0.5 puts them at 2, 1, -1 and -2 from the outline, so the stroke is centred on it.
void BuildStrokeClosedAA(VxMesh& mesh, VXPOINTF* points, int count, float w, uint32_t color) {
  int n = RemoveDuplicatePoints(points, count);
  if (n < 2 || w <= 0) return;
  std::vector<float> nx, ny;
  ComputeMiterNormals(points, n, nx, ny);
  float h, c;
  HalfWidthAndCoverage(w, &h, &c);
  const float alphas[4] = {0, c, c, 0};
  const int base = static_cast<int>(mesh.vertices.size());
  const std::vector<float> feather = VertexFeathers(mesh, points, n);
  for (int k = 0; k < 4; ++k) {
    for (int i = 0; i < n; ++i) {
      const float f = feather[i];
      const float offsets[4] = {h + f, h - f, -(h - f), -(h + f)};
      PushVertex(mesh, points[i].x + nx[i] * offsets[k], points[i].y + ny[i] * offsets[k], color, alphas[k]);
    }
  }
  for (int r = 0; r < 3; ++r) {
    // At one pixel or less the two middle rings coincide and the core band has no area. A snapped
    // mesh still needs it: with feather 0 on straight edges, the core is the whole stroke.
    if (r == 1 && !mesh.snapped && h - 0.5f <= 0.001f) continue;
    for (int i = 0; i < n; ++i) {
      int j = (i + 1) % n;
      PushTriangle(mesh, base + r * n + i, base + (r + 1) * n + i, base + (r + 1) * n + j);
      PushTriangle(mesh, base + r * n + i, base + (r + 1) * n + j, base + r * n + j);
    }
  }
}

void AddSegmentAA(VxMesh& mesh, VXPOINTF p0, VXPOINTF p1, float w, uint32_t color) {
  float dx = p1.x - p0.x, dy = p1.y - p0.y;
  float len = std::sqrt(dx * dx + dy * dy);
  if (len < 0.0001f) return;
  float ux = dx / len, uy = dy / len;
  float px = uy, py = -ux;
  float h, c;
  HalfWidthAndCoverage(w, &h, &c);
  const float f = EdgeFeather(mesh, p0, p1);
  float r = h + f, o = h - f;
  float stations[4] = {-f, f, len - f, len + f};
  // On a segment shorter than both fades the inner columns would change places and fold the grid
  // over; they meet in the middle instead.
  if (len < 2 * f) stations[1] = stations[2] = len / 2;
  const int base = static_cast<int>(mesh.vertices.size());
  for (int s = 0; s < 4; ++s) {
    float qx = p0.x + ux * stations[s], qy = p0.y + uy * stations[s];
    float mid = (s == 1 || s == 2) ? c : 0.0f;
    PushVertex(mesh, qx + px * r, qy + py * r, color, 0);
    PushVertex(mesh, qx + px * o, qy + py * o, color, mid);
    PushVertex(mesh, qx - px * o, qy - py * o, color, mid);
    PushVertex(mesh, qx - px * r, qy - py * r, color, 0);
  }
  for (int k = 0; k < 3; ++k) {
    for (int m = 0; m < 3; ++m) {
      int b = base + 4 * k + m;
      PushTriangle(mesh, b, b + 4, b + 5);
      PushTriangle(mesh, b, b + 5, b + 1);
    }
  }
}

namespace {

// A solid line of several segments as one strip: a column of four vertices at each point, plus a
// transparent column beyond each end. Neighbouring segments share their column, so separate
// segment ends do not overlap and blend twice at the joins.
void BuildJoinedStrip(VxMesh& mesh, VXPOINTF* points, int count, float w, uint32_t color) {
  int m = RemoveDuplicatePoints(points, count);
  if (m <= 1) return;
  auto unit = [](VXPOINTF a, VXPOINTF b) {
    float dx = b.x - a.x, dy = b.y - a.y;
    float l = std::sqrt(dx * dx + dy * dy);
    return l > 0 ? VXPOINTF{dx / l, dy / l} : VXPOINTF{0, 0};
  };
  std::vector<VXPOINTF> normals(static_cast<size_t>(m));
  for (int i = 0; i < m; ++i) {
    // The last point has no outgoing segment and the first no incoming one; each uses its only
    // segment for both, which makes the end square to the line.
    VXPOINTF b = i + 1 < m ? unit(points[i], points[i + 1]) : unit(points[i - 1], points[i]);
    VXPOINTF a = i > 0 ? unit(points[i - 1], points[i]) : b;
    float sx = a.x + b.x, sy = a.y + b.y;
    float ls = std::sqrt(sx * sx + sy * sy);
    // Same miter rule and cap of 4 as in ComputeMiterNormals. Where the line doubles back the
    // directions cancel, and the normal of the outgoing segment is used.
    if (ls >= 0.0001f) {
      float ex = sx / ls, ey = sy / ls;
      float dot = b.x * ex + b.y * ey;
      float f = dot > 0.25f ? 1.0f / dot : 4.0f;
      normals[i] = {-ey * f, ex * f};
    } else {
      normals[i] = {-b.y, b.x};
    }
  }
  VXPOINTF d0 = unit(points[0], points[1]);
  VXPOINTF d1 = unit(points[m - 2], points[m - 1]);
  auto segLen = [](VXPOINTF a, VXPOINTF b) { return std::hypot(b.x - a.x, b.y - a.y); };
  float l0 = segLen(points[0], points[1]), l1 = segLen(points[m - 2], points[m - 1]);
  const float f0 = EdgeFeather(mesh, points[0], points[1]), f1 = EdgeFeather(mesh, points[m - 2], points[m - 1]);
  // The end columns move inwards by the feather so that the fade is centred on the true end, but
  // by no more than half the segment, or they could pass the neighbouring point.
  float move0 = l0 < 2 * f0 ? l0 / 2 : f0, move1 = l1 < 2 * f1 ? l1 / 2 : f1;
  struct Column {
    VXPOINTF p, n;
    bool real;
    float feather;
  };
  std::vector<Column> cols;
  cols.reserve(static_cast<size_t>(m) + 2);
  cols.push_back({{points[0].x - d0.x * f0, points[0].y - d0.y * f0}, normals[0], false, f0});
  for (int i = 0; i < m; ++i) {
    VXPOINTF q = points[i];
    if (i == 0) q = {q.x + d0.x * move0, q.y + d0.y * move0};
    if (i == m - 1) q = {q.x - d1.x * move1, q.y - d1.y * move1};
    const float f = i == 0       ? f0
                    : i == m - 1 ? f1
                                 : std::min(EdgeFeather(mesh, points[i - 1], points[i]),
                                            EdgeFeather(mesh, points[i], points[i + 1]));
    cols.push_back({q, normals[i], true, f});
  }
  cols.push_back({{points[m - 1].x + d1.x * f1, points[m - 1].y + d1.y * f1}, normals[m - 1], false, f1});
  float h, c;
  HalfWidthAndCoverage(w, &h, &c);
  const int base = static_cast<int>(mesh.vertices.size());
  // A long line (a chart's series) would otherwise grow the mesh by doubling,
  // copying it again at each step.
  mesh.vertices.reserve(mesh.vertices.size() + 4 * cols.size());
  // Each gap between columns takes 3 quads, that is 6 triangles or 18 indices.
  mesh.indices.reserve(mesh.indices.size() + 18 * (cols.size() - 1));
  for (const Column& col : cols) {
    const float f = col.feather;
    const float offsets[4] = {-(h + f), -(h - f), h - f, h + f};
    for (int k = 0; k < 4; ++k) {
      float a = (col.real && (k == 1 || k == 2)) ? c : 0.0f;
      PushVertex(mesh, col.p.x + col.n.x * offsets[k], col.p.y + col.n.y * offsets[k], color, a);
    }
  }
  for (int j = 0; j + 1 < static_cast<int>(cols.size()); ++j) {
    for (int b = 0; b < 3; ++b) {
      int bs = base + 4 * j + b;
      PushTriangle(mesh, bs, bs + 4, bs + 5);
      PushTriangle(mesh, bs, bs + 5, bs + 1);
    }
  }
}

}  // namespace

// Solid lines become a joined strip, or a single segment for two points. A dash pattern is walked
// along the line, even entries drawn and odd ones skipped, and any unknown style is solid. The
// strip compacts the points array; the other paths leave it alone.
void BuildStrokePolylineAA(VxMesh& mesh, VXPOINTF* points, int count, float w, uint32_t color,
                           int dash) {
  if (!points || count < 2 || w <= 0) return;
  static const float kDash[] = {4, 3};
  static const float kDot[] = {1, 2.5f};
  static const float kDashDot[] = {4, 2.5f, 1, 2.5f};
  const float* pattern = nullptr;
  int patternLen = 0;
  if (dash == VX_DASH_DASH) {
    pattern = kDash;
    patternLen = 2;
  } else if (dash == VX_DASH_DOT) {
    pattern = kDot;
    patternLen = 2;
  } else if (dash == VX_DASH_DASHDOT) {
    pattern = kDashDot;
    patternLen = 4;
  }
  if (!pattern && count >= 3) {
    BuildJoinedStrip(mesh, points, count, w, color);
    return;
  }
  if (!pattern) {
    for (int i = 0; i + 1 < count; ++i) AddSegmentAA(mesh, points[i], points[i + 1], w, color);
    return;
  }
  // Pattern lengths are in line widths, at least 1 px each: a dash of width 2 draws 8 px and skips
  // 6.
  const float unitLen = std::max(w, 1.0f);
  bool down = true;
  int index = 0;
  // Kept outside the segment loop so the pattern runs on round corners. With width 1, a 5 px
  // segment draws 0..4 and skips 1 px; the next one skips 2 more and draws from 2 to 6.
  float remaining = pattern[0] * unitLen;
  for (int i = 0; i + 1 < count; ++i) {
    VXPOINTF a = points[i], b = points[i + 1];
    float dx = b.x - a.x, dy = b.y - a.y;
    float len = std::sqrt(dx * dx + dy * dy);
    if (len == 0) continue;
    float ux = dx / len, uy = dy / len;
    float pos = 0;
    for (;;) {
      float step = std::min(remaining, len - pos);
      if (down) {
        AddSegmentAA(mesh, {a.x + ux * pos, a.y + uy * pos}, {a.x + ux * (pos + step), a.y + uy * (pos + step)}, w,
                     color);
      }
      remaining -= step;
      // The tolerance absorbs rounding left over from the subtraction, which would otherwise
      // produce a sliver of a step before the pattern moves on.
      if (remaining <= 0.0001f) {
        index = (index + 1) % patternLen;
        down = index % 2 == 0;
        remaining = pattern[index] * unitLen;
      }
      if (!(pos + step < len)) break;
      pos += step;
    }
  }
}

void FillPolygonAA(SDL_Renderer* renderer, VXPOINTF* points, int count, uint32_t color,
                   const VXGRADIENT* gradient) {
  VxMesh mesh;
  PrepareMesh(renderer, mesh);
  BuildFillPolygonAA(mesh, points, count, color, gradient);
  RenderMesh(renderer, nullptr, mesh);
}

void StrokeClosedAA(SDL_Renderer* renderer, VXPOINTF* points, int count, float width, uint32_t color) {
  VxMesh mesh;
  PrepareMesh(renderer, mesh);
  BuildStrokeClosedAA(mesh, points, count, width, color);
  RenderMesh(renderer, nullptr, mesh);
}

// Round solid lines are drawn as separate segments with a disc of the line's width at each point,
// which forms both joins and caps. Up to 1.5 px wide the discs are left out, and dashed lines
// ignore round.
void StrokePolylineAA(SDL_Renderer* renderer, VXPOINTF* points, int count, float w, uint32_t color,
                      int dash, bool round) {
  if (!points || count < 2 || w <= 0) return;
  const bool solid = dash < VX_DASH_DASH || dash > VX_DASH_DASHDOT;
  // Round discs sit on the input points, which the joined strip may move.
  std::vector<VXPOINTF> discCentres;
  if (round && solid && w > 1.5f) discCentres.assign(points, points + count);
  VxMesh mesh;
  PrepareMesh(renderer, mesh);
  if (round && solid) {
    for (int i = 0; i + 1 < count; ++i) AddSegmentAA(mesh, points[i], points[i + 1], w, color);
  } else {
    BuildStrokePolylineAA(mesh, points, count, w, color, dash);
  }
  RenderMesh(renderer, nullptr, mesh);
  if (discCentres.empty()) return;
  // More sides for wider lines: width 4 gives 12, and the count stops at 64.
  int sides = std::min(static_cast<int>(std::nearbyint(w)) + 8, 64);
  std::vector<VXPOINTF> disc(static_cast<size_t>(sides));
  for (const VXPOINTF& c : discCentres) {
    for (int k = 0; k < sides; ++k) {
      float angle = 2 * kPi * static_cast<float>(k) / static_cast<float>(sides);
      disc[k] = {c.x + std::cos(angle) * w / 2, c.y + std::sin(angle) * w / 2};
    }
    FillPolygonAA(renderer, disc.data(), sides, color, nullptr);
  }
}

// Replaces the contents of out with the outline, clockwise on screen from the left edge. Radii are
// cut to half the size, so corners cannot overlap; at exactly half, neighbouring arcs share an end
// point, which the builders' duplicate removal takes out.
int RoundRectPoints(float left, float top, float right, float bottom, float rx, float ry,
                    std::vector<VXPOINTF>& out) {
  out.clear();
  rx = std::min(rx, (right - left) / 2);
  ry = std::min(ry, (bottom - top) / 2);
  if (rx < 0) rx = 0;
  if (ry < 0) ry = 0;
  if (rx < 0.5f || ry < 0.5f) {
    out.push_back({left, top});
    out.push_back({right, top});
    out.push_back({right, bottom});
    out.push_back({left, bottom});
    return 4;
  }
  // Steps per quarter circle, from the larger radius: 6 gives 6 / 1.5 + 2 = 6 steps, hence 7
  // points a corner and 28 in all.
  int n = std::min(static_cast<int>(std::nearbyint(std::max(rx, ry) / 1.5f)) + 2, 32);
  const float cx[4] = {left + rx, right - rx, right - rx, left + rx};
  const float cy[4] = {top + ry, top + ry, bottom - ry, bottom - ry};
  const float startAngle[4] = {180, 270, 0, 90};
  out.reserve(static_cast<size_t>(4 * (n + 1)));
  for (int corner = 0; corner < 4; ++corner) {
    for (int k = 0; k <= n; ++k) {
      float deg = startAngle[corner] + static_cast<float>(k) * 90.0f / static_cast<float>(n);
      float rad = deg * kPi / 180.0f;
      out.push_back({cx[corner] + std::cos(rad) * rx, cy[corner] + std::sin(rad) * ry});
    }
  }
  return static_cast<int>(out.size());
}

// Appends to out, unlike RoundRectPoints, so a second arc with reverse set can continue the first
// and close a ring. Angles are in degrees and grow clockwise on screen; a negative sweep runs the
// other way. Both ends are included, which is why n steps give n + 1 points.
int ArcPoints(float cx, float cy, float rx, float ry, float start, float sweep, bool reverse,
              std::vector<VXPOINTF>& out) {
  // Detail follows radius and sweep: radius 50 over 90 degrees gives (60 + 12) / 4 + 2 = 20 steps.
  int n = std::min(static_cast<int>(std::nearbyint((std::max(rx, ry) * 1.2f + 12) * std::fabs(sweep) / 360)) + 2,
                   180);
  for (int k = 0; k <= n; ++k) {
    float step = static_cast<float>(reverse ? n - k : k);
    float rad = (start + step * sweep / static_cast<float>(n)) * kPi / 180.0f;
    out.push_back({cx + std::cos(rad) * rx, cy + std::sin(rad) * ry});
  }
  return n + 1;
}
