// Anti-aliased tessellation for the painter. Every shape other than an
// axis-aligned rectangle becomes a triangle mesh whose edges carry a feather
// band about one pixel wide with alpha 0 on its outer vertices; the renderer's
// colour interpolation produces the soft edge. Coordinates are float window
// pixels, already offset by the painter's origin. The shape routines change
// the caller's point array (duplicate removal works in place).
#pragma once

#include <cstdint>
#include <vector>

#include "vxControls/vxPaint/vxPaint.h"

struct SDL_Vertex;
struct SDL_Renderer;
struct SDL_Texture;

// Vertices and indices of one mesh, three indices per triangle. A `snapped`
// mesh is for a renderer that keeps only whole-pixel vertex positions: its
// horizontal and vertical edges get no feather band, so they stay sharp.
struct VxMesh {
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  bool snapped = false;
};

// Drops consecutive points within 0.01 of each other and a closing point that
// repeats the first; returns the new count.
int RemoveDuplicatePoints(VXPOINTF* points, int count);
// Outward vertex normals of a closed polygon (miter factor capped at 4).
void ComputeMiterNormals(const VXPOINTF* points, int count, std::vector<float>& nx,
                         std::vector<float>& ny);
// Ear clipping; `base` is added to every emitted index.
void TriangulatePolygon(VxMesh& mesh, const VXPOINTF* points, int count, int base = 0);
// Colour of a gradient at a point; Color0 when the gradient has no length.
uint32_t GradientColorAt(const VXGRADIENT& g, float x, float y);

// Builders fill a mesh; the AA routines below build and render in one call.
void BuildFillPolygonAA(VxMesh& mesh, VXPOINTF* points, int count, uint32_t color,
                        const VXGRADIENT* gradient);
void BuildStrokeClosedAA(VxMesh& mesh, VXPOINTF* points, int count, float width, uint32_t color);
void AddSegmentAA(VxMesh& mesh, VXPOINTF p0, VXPOINTF p1, float width, uint32_t color);
// Builds the stroke body (joined strip or segments); round discs are separate.
void BuildStrokePolylineAA(VxMesh& mesh, VXPOINTF* points, int count, float width, uint32_t color,
                           int dash);

// SDL's software renderer drops the fraction of every vertex position, so a
// feather band on a pixel edge lands half a pixel off: a one-pixel frame
// comes out as two half-tone lines, one outside the shape. `mesh` is made
// snapped for that renderer.
void PrepareMesh(SDL_Renderer* renderer, VxMesh& mesh);
// Half width of the feather band along the edge a-b: none for a horizontal
// or vertical edge of a snapped mesh.
float EdgeFeather(const VxMesh& mesh, VXPOINTF a, VXPOINTF b);
// The feather at each vertex of a closed outline: the smaller of its two edges'.
std::vector<float> VertexFeathers(const VxMesh& mesh, const VXPOINTF* points, int count);
// Draws `mesh` on `renderer` (with `texture` when not null); a snapped mesh
// has its positions rounded to whole pixels first, and the triangles that
// rounding flattens (which cover no pixel) dropped from its indices.
void RenderMesh(SDL_Renderer* renderer, SDL_Texture* texture, VxMesh& mesh);

void FillPolygonAA(SDL_Renderer* renderer, VXPOINTF* points, int count, uint32_t color,
                   const VXGRADIENT* gradient);
void StrokeClosedAA(SDL_Renderer* renderer, VXPOINTF* points, int count, float width,
                    uint32_t color);
void StrokePolylineAA(SDL_Renderer* renderer, VXPOINTF* points, int count, float width,
                      uint32_t color, int dash, bool round);

// Outline of a rounded rectangle, clockwise on screen from the top-left corner.
int RoundRectPoints(float left, float top, float right, float bottom, float rx, float ry,
                    std::vector<VXPOINTF>& out);
// Points of an elliptic arc (angles in degrees, +x towards +y); appends n + 1 points.
int ArcPoints(float cx, float cy, float rx, float ry, float start, float sweep, bool reverse,
              std::vector<VXPOINTF>& out);
